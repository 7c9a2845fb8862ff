// Axes built while a shared reading of their settings is held take the same
// values as axes that read the store, see a setting written meanwhile, and
// read the store again once the last holder is gone.
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Counts the store's reads, passing everything on to a store in memory.
class RegistroContado : public plataforma::AlmacenRegistro {
public:
    RegistroContado() : real_(plataforma::creaRegistroMemoria()) {}
    bool puedeEscribir(plataforma::RaizRegistro r, const std::string& c) override { return real_->puedeEscribir(r, c); }
    bool existeClave(plataforma::RaizRegistro r, const std::string& c) override { return real_->existeClave(r, c); }
    bool lee(plataforma::RaizRegistro r, const std::string& c, const std::string& n,
             plataforma::ValorRegistro& v) override {
        ++lecturas;
        return real_->lee(r, c, n, v);
    }
    bool escribe(plataforma::RaizRegistro r, const std::string& c, const std::string& n,
                 const plataforma::ValorRegistro& v) override {
        return real_->escribe(r, c, n, v);
    }
    bool borraValor(plataforma::RaizRegistro r, const std::string& c, const std::string& n) override {
        return real_->borraValor(r, c, n);
    }
    bool borraClave(plataforma::RaizRegistro r, const std::string& c) override { return real_->borraClave(r, c); }
    std::vector<std::string> subclaves(plataforma::RaizRegistro r, const std::string& c) override {
        return real_->subclaves(r, c);
    }
    std::vector<std::string> nombresValores(plataforma::RaizRegistro r, const std::string& c) override {
        return real_->nombresValores(r, c);
    }
    int lecturas = 0;

private:
    std::unique_ptr<plataforma::AlmacenRegistro> real_;
};

bool mismosAjustes(const Eje& a, const Eje& b) {
    const AcotacionConf &x = a.getAcotacion(), &y = b.getAcotacion();
    return x.acotaPS == y.acotaPS && x.marcaCorta == y.marcaCorta && x.marcaLarga == y.marcaLarga &&
           std::strcmp(x.capa, y.capa) == 0 && std::strcmp(x.estilo, y.estilo) == 0 &&
           a.getNorma().velocidad == b.getNorma().velocidad &&
           std::strcmp(a.getNorma().fichero, b.getNorma().fichero) == 0;
}

}  // namespace

TEST(ConfiguracionEjeFija, UnaLecturaPorOrdenConLosMismosValores) {
    auto propio = std::make_unique<RegistroContado>();
    RegistroContado* contado = propio.get();
    auto anterior = plataforma::instalaRegistro(std::move(propio));
    RealConf("Eje", "MarcaCorta", 10.0, 0, 0).setValor(25.0);
    const Eje leido;  // reads the store
    {
        ConfiguracionEjeFija fija;
        const Eje primero;
        const int tras = contado->lecturas;
        for (int i = 0; i < 100; ++i) {
            const Eje otro;
            EXPECT_TRUE(mismosAjustes(otro, leido));
        }
        EXPECT_EQ(contado->lecturas, tras);  // no read for the hundred axes
        // A setting written meanwhile is seen by the next axis.
        RealConf("Eje", "MarcaCorta", 10.0, 0, 0).setValor(40.0);
        const Eje despues;
        EXPECT_DOUBLE_EQ(despues.getAcotacion().marcaCorta, 40.0);
        EXPECT_DOUBLE_EQ(primero.getAcotacion().marcaCorta, 25.0);
    }
    // With no holder left every axis reads the store again.
    const int antes = contado->lecturas;
    const Eje suelto;
    EXPECT_GT(contado->lecturas, antes);
    EXPECT_DOUBLE_EQ(suelto.getAcotacion().marcaCorta, 40.0);
    plataforma::instalaRegistro(std::move(anterior));
}
