// The tunnel settings across projects, kept in settings files: another
// project sets the reset keys back to their defaults and leaves the others;
// the same project (in any letter case) changes nothing.
#include "platform/registry/registro.h"
#include "roadlib/configuracion.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/tests/ayuda_galerix.h"
#include "tunnel/ordenes/contexto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace galerix;

namespace {

class ConfiguracionTunelTest : public ::testing::Test {
protected:
    pruebas_galerix::Instalacion inst;
    pruebas::CarpetaTemporal ajustes;
    std::unique_ptr<plataforma::AlmacenRegistro> anterior;
    const ClaveTunel* claves = nullptr;
    int n = 0;

    void SetUp() override {
        anterior = plataforma::instalaRegistro(
            plataforma::creaRegistroFicheros(ajustes / "maquina", ajustes / "usuario"));
        claves = clavesTunel(n);
    }
    void TearDown() override { plataforma::instalaRegistro(std::move(anterior)); }

    double valor(const ClaveTunel& c) {
        if (c.real)
            return RealConf(SECCION_TUNEL, c.clave, c.defecto, 0, 0).getValor();
        return EnteroConf(SECCION_TUNEL, c.clave, static_cast<int>(c.defecto), 0, 0).getValor();
    }
    void cambiaTodas() {
        for (int i = 0; i < n; ++i) {
            if (claves[i].real)
                RealConf(SECCION_TUNEL, claves[i].clave, 0, 0, 0).setValor(claves[i].defecto + 7.25);
            else
                EnteroConf(SECCION_TUNEL, claves[i].clave, 0, 0, 0).setValor(static_cast<int>(claves[i].defecto) + 7);
        }
    }
    std::map<std::string, double> valores() {
        std::map<std::string, double> m;
        for (int i = 0; i < n; ++i)
            m[claves[i].clave] = valor(claves[i]);
        return m;
    }
    std::string ficheros() const {
        std::string t;
        for (const auto& e : std::filesystem::recursive_directory_iterator(ajustes.ruta()))
            if (e.is_regular_file())
                t += pruebas::leeTexto(e.path().string());
        return t;
    }
};

}  // namespace

TEST_F(ConfiguracionTunelTest, OtroProyectoVuelveALosValoresPorDefecto) {
    // Values stored by an earlier run, the accented key among them.
    EnteroConf(SECCION_TUNEL, CLAVE_DIBUJAR_DIF_MEDICION, 1, 0, 0).setValor(0);
    pruebas::CarpetaTemporal obras;
    const std::string a = obras.escribe("A.prj", "[Version]\n5\n[Ficheros]\n");
    const std::string b = obras.escribe("B.prj", "[Version]\n5\n[Ficheros]\n");
    int preguntas = 0;
    std::string elegido;
    fijaSelectorProyecto([&](const std::string&, const std::string&, std::string& ruta) {
        ++preguntas;
        ruta = elegido;
        return true;
    });
    elegido = a;
    ASSERT_TRUE(abreProyecto(true));
    cambiaTodas();
    elegido = b;
    ASSERT_TRUE(abreProyecto(true));
    int sobreviven = 0;
    for (int i = 0; i < n; ++i) {
        const double esperado = claves[i].reinicia ? claves[i].defecto
                                                   : claves[i].defecto + (claves[i].real ? 7.25 : 7);
        EXPECT_DOUBLE_EQ(valor(claves[i]), esperado) << claves[i].clave;
        sobreviven += !claves[i].reinicia;
    }
    EXPECT_EQ(sobreviven, 8);
    EXPECT_EQ(StrConf(SECCION_TUNEL, "UltimoProyecto", "").getValor(), b);
    // The accented key is the one the earlier run stored: one key, no twin.
    const std::string texto = ficheros();
    size_t veces = 0;
    for (size_t p = texto.find(CLAVE_DIBUJAR_DIF_MEDICION); p != std::string::npos;
         p = texto.find(CLAVE_DIBUJAR_DIF_MEDICION, p + 1))
        ++veces;
    EXPECT_GE(veces, 1u);
    EXPECT_EQ(texto.find("DibujarDifMedicion"), std::string::npos);
    // A again, written in other letter case: the values stay as they are.
    const auto trasB = valores();
    std::string otraCaja = a;
    otraCaja.replace(otraCaja.size() - 5, 5, "a.PRJ");
    std::filesystem::rename(a, otraCaja);
    elegido = otraCaja;
    ASSERT_TRUE(abreProyecto(true));
    EXPECT_EQ(valores(), trasB);
    // The same project in other letter case keeps what the user set.
    cambiaTodas();
    const auto cambiados = valores();
    std::string mayusculas = otraCaja;
    for (char& c : mayusculas)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    reiniciaConfiguracionTunel(mayusculas);
    EXPECT_EQ(valores(), cambiados);
    // Every later command reads the project again without asking.
    ASSERT_TRUE(abreProyecto(false));
    EXPECT_EQ(valores(), cambiados);
    EXPECT_EQ(preguntas, 3);
    fijaSelectorProyecto(nullptr);
    getProyecto().borra();
}
