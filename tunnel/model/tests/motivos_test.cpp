// What the model gives back instead of telling the user: the reason a data
// file could not be opened, from every reader that opens one, and what the
// project has to tell when it cannot be read or written. The commands show
// these; here no host is linked and nothing is shown.
#include "tunnel/comun/lector_texto.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/hojas.h"
#include "tunnel/model/peralte_tunel.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rasante_tunel.h"
#include "tunnel/model/trazado_tunel.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

#include <functional>

namespace galerix {

namespace {

class MotivosTest : public ::testing::Test {
protected:
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal obra;
    // The road files and the project of the example, in the scratch folder.
    std::string ejemplo(const std::string& nombre) {
        return obra.escribe(nombre, pruebas::leeTexto(std::string(QUORVEL_EJEMPLOS) + "/tunel/" + nombre));
    }
};

// The reason the test environment gives for a path it refuses to open, as a
// host does when its table of open files is full.
const Aviso RECHAZADO(AVISO_BASICO, 0, 2);

// One reader over one path: what it read and why it could not.
struct Lectura {
    int leido = 0;
    Aviso motivo;
};

struct Lector {
    const char* nombre;
    // Whether a missing file is a reason (otherwise it reads nothing, and
    // says nothing).
    bool faltaEsMotivo;
    std::function<Lectura(const std::string& ruta)> lee;
};

}  // namespace

// Every reader that opens a data file gives back the reason it could not:
// (0,0,4) with the path for a missing file (those that take a missing file
// as nothing to read say nothing), the environment's own reason for a file
// that is there and does not open. Nothing is read, and no file stays open.
TEST_F(MotivosTest, FicheroQueNoSeAbre) {
    const Lector lectores[] = {
        {"eje", true,
         [](const std::string& r) {
             Lectura l;
             Eje eje;
             l.leido = leeEje(eje, r, l.motivo);
             return l;
         }},
        {"rasante", false,
         [](const std::string& r) {
             Lectura l;
             Rasante rasante;
             rasante.vertices.push_back(vrasante_t{});
             l.leido = rasante.lee(r, l.motivo);
             EXPECT_EQ(rasante.getNumVertices(), 1) << "the grade line stays as it was";
             return l;
         }},
        {"evaluador de rasante", false,
         [](const std::string& r) {
             Lectura l;
             const EvaluadorRasante ev = creaEvaluadorRasante(r, l.motivo);
             l.leido = ev.contiene(0.0);
             return l;
         }},
        {"peraltes", true,
         [](const std::string& r) {
             Lectura l;
             Peralte peralte;
             peralte.filas.push_back(asigper_t{});
             l.leido = peralte.lee(r, l.motivo);
             EXPECT_EQ(peralte.getNumFilas(), 1) << "the rows stay as they were";
             return l;
         }},
        {"formatos de hoja", true,
         [](const std::string& r) {
             Lectura l;
             Vector<hoja_t> formatos;
             Avisos avisos;
             l.leido = leeFormatosHoja(formatos, r, avisos, l.motivo);
             EXPECT_TRUE(avisos.empty());
             return l;
         }},
        {"escalas", true,
         [](const std::string& r) {
             Lectura l;
             double escalas[MAX_ESCALAS];
             l.leido = leeEscalas(escalas, r, l.motivo);
             return l;
         }},
        {"lector de texto", false,
         [](const std::string& r) {
             Lectura l;
             LectorTexto lector(r, " ");
             l.leido = lector.hayFichero() + lector.leeLinea();
             l.motivo = lector.motivo();
             return l;
         }},
        {"informacion del proyecto", false,
         [](const std::string& r) {
             Lectura l;
             FicherosProyecto f;
             f[FP_RASANTE] = r;
             const InfoProyecto info = f.calculaInformacion(false, l.motivo);
             l.leido = info.pkFinalRasante != 0.0;
             return l;
         }},
    };
    const std::string falta = obra / "no_existe.dat";
    const std::string rechazado = obra.escribe("rechazado.dat", "0 100 0 0 0\n100 101 0 0 0\n");
    inst.interfaz.rechazados.insert(rechazado);
    for (const Lector& lector : lectores) {
        const Lectura sinFichero = lector.lee(falta);
        EXPECT_EQ(sinFichero.leido, 0) << lector.nombre;
        EXPECT_EQ(sinFichero.motivo, lector.faltaEsMotivo ? Aviso(AVISO_BASICO, 0, 4, {falta}) : Aviso())
            << lector.nombre;
        const Lectura sinAbrir = lector.lee(rechazado);
        EXPECT_EQ(sinAbrir.leido, 0) << lector.nombre;
        EXPECT_EQ(sinAbrir.motivo, RECHAZADO) << lector.nombre;
        EXPECT_EQ(inst.interfaz.abiertos, 0) << lector.nombre;
    }
}

// The three road files read together: a file that is there and does not
// open stops the reading with its reason (-1), not with the reason of an
// empty file; the files after it are not read.
TEST_F(MotivosTest, TrazadoConUnFicheroQueNoSeAbre) {
    const std::string eje = ejemplo("variante.eje"), ras = ejemplo("variante.ras"), per = ejemplo("variante.per");
    const struct {
        const char* rechazado;
        std::string ruta;
    } casos[] = {{"eje", eje}, {"rasante", ras}, {"peraltes", per}};
    for (const auto& c : casos) {
        inst.interfaz.rechazados = {c.ruta};
        TrazadoTunel t;
        EXPECT_EQ(t.lee(eje, ras, per), -1) << c.rechazado;
        EXPECT_EQ(t.motivo, RECHAZADO) << c.rechazado;
        EXPECT_EQ(t.peralte.getNumFilas(), 0) << c.rechazado;
        EXPECT_EQ(inst.interfaz.abiertos, 0) << c.rechazado;
    }
    // Read again once they open: the reason is forgotten.
    inst.interfaz.rechazados.clear();
    TrazadoTunel t;
    EXPECT_EQ(t.lee(eje, ras, per), 1);
    EXPECT_FALSE(t.motivo.hay());
}

// What the project has to tell, in the order it arose, beside what its
// operations answer: a file that cannot be read, a file section with keys of
// another version (once for each such section), a file that cannot be
// written (the measured profiles write twice, and tell it twice), and a key
// index of no file.
TEST_F(MotivosTest, LoQueElProyectoTieneQueDecir) {
    const Aviso noSeLee(AVISO_TUNEL, 1, 57), noSeEscribe(AVISO_TUNEL, 1, 58);
    const Aviso incompatible = Aviso::deTexto("Version del proyecto incompatible, hay campos que no corresponden");
    const std::string sinCarpeta = obra / "no/existe/x.prj";
    const struct {
        const char* nombre;
        std::function<int(Proyecto&, Avisos&)> haz;
        int respuesta;
        Avisos esperados;
    } casos[] = {
        {"se lee", [&](Proyecto& p, Avisos& a) { return p.abre(ejemplo("variante.prj"), a) ? 1 : 0; }, 1, {}},
        {"no se lee", [&](Proyecto& p, Avisos& a) { return p.abre(obra / "falta.prj", a) ? 1 : 0; }, 0, {noSeLee}},
        {"claves de otra version",
         [&](Proyecto& p, Avisos& a) {
             return p.leeFichero(obra.escribe("otra.prj",
                                              "[Ficheros]\nEJE=a.eje\nxyz=1\n\n[Ficheros]\nabc=2\n[Version]\n5\n"),
                                 a);
         },
         1,
         {incompatible, incompatible}},
        {"no se escribe", [&](Proyecto& p, Avisos& a) { return p.escribeFichero(sinCarpeta, a); }, 0, {noSeEscribe}},
        {"no se guarda como", [&](Proyecto& p, Avisos& a) { return p.guardaComo(sinCarpeta, 2, a); }, 0, {noSeEscribe}},
        {"fichero insertado sin escribirse",
         [&](Proyecto& p, Avisos& a) {
             p.ruta = sinCarpeta;
             return p.InsertarFichero("medidos.tra", 5, a);
         },
         1,
         {noSeEscribe}},
        {"perfiles medidos sin escribirse",
         [&](Proyecto& p, Avisos& a) {
             p.ruta = sinCarpeta;
             return p.guardaPerfilesMedidos("medidos.tra", a);
         },
         0,
         {noSeEscribe, noSeEscribe}},
        {"clave de ningun fichero",
         [&](Proyecto& p, Avisos& a) { return p.InsertarFichero("x.tra", 16, a); },
         0,
         {Aviso::deTexto("clave invalida en Proyecto::InsertarFichero")}},
    };
    for (const auto& c : casos) {
        Proyecto p;
        Avisos avisos;
        EXPECT_EQ(c.haz(p, avisos), c.respuesta) << c.nombre;
        EXPECT_EQ(avisos, c.esperados) << c.nombre;
    }
}

}  // namespace galerix
