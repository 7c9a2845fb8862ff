// Property tests over many generated alignments: after every successful edit
// (radius, length, turn, move) the chain is continuous, tangent, compatible
// in its radii and re-stationed, and the edited value is the one asked for;
// after every failed edit the alignment is exactly as it was.

#include "ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

using namespace pruebas_trazado;

namespace {

class Generador {
public:
    explicit Generador(unsigned semilla) : azar_(semilla) {}

    double uniforme(double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar_); }
    int entero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    double signo() { return entero(0, 1) == 0 ? -1.0 : 1.0; }

    // Blocks of curves and clothoids between straights; the alignment may
    // also start or end on a curve or a clothoid.
    void alineacion(Alineacion& a) {
        const Punto3D inicio = {uniforme(-1e5, 5e5), uniforme(4e6, 4.1e6)};
        Constructor c(a, inicio, uniforme(0.0, 400.0));
        const auto longitudCurva = [&](double radio) { return radio * uniforme(10.0, 70.0) * M_PI / 200.0; };
        const auto radio = [&]() { return uniforme(150.0, 900.0); };
        // A clothoid between two curves of one sense (an ovoid) of 20 to 80 m.
        const auto ovoide = [&](double r1, double r2) -> Constructor& {
            const double l = uniforme(20.0, 80.0);
            return c.clotoide(r1, r2, std::sqrt(l / std::fabs(1.0 / r2 - 1.0 / r1)));
        };
        switch (entero(0, 5)) {
            case 0: {
                const double r = radio();
                c.curva(signo() * r, longitudCurva(r));
                break;
            }
            case 1: {
                // A curve and the clothoid out of it.
                const double r = radio(), s = signo();
                c.curva(s * r, longitudCurva(r)).clotoide(s * r, 0.0, r * uniforme(0.3, 0.6));
                break;
            }
            case 2: {
                const double r = radio();
                c.clotoide(signo() * r, 0.0, r * uniforme(0.3, 0.6));
                break;
            }
            default: break;
        }
        c.recta(uniforme(60.0, 300.0));
        const int bloques = entero(1, 4);
        for (int b = 0; b < bloques; ++b) {
            const double s = signo();
            const double r = radio();
            const double r2 = radio();
            const double r3 = radio();
            switch (entero(0, 7)) {
                case 0: c.curva(s * r, longitudCurva(r)); break;
                case 1: c.grupo(s * r, r * uniforme(0.35, 0.8), longitudCurva(r), r * uniforme(0.35, 0.8)); break;
                case 2: c.curva(s * r, longitudCurva(r)).curva(signo() * r2, longitudCurva(r2)); break;
                case 3: {
                    const double rb = r * uniforme(0.4, 0.7);
                    c.curva(s * r, longitudCurva(r));
                    ovoide(s * r, s * rb).curva(s * rb, longitudCurva(rb));
                    break;
                }
                case 4:
                    // Reverse curves through two clothoids.
                    c.curva(s * r, longitudCurva(r))
                        .clotoide(s * r, 0.0, r * uniforme(0.3, 0.6))
                        .clotoide(0.0, -s * r2, r2 * uniforme(0.3, 0.6))
                        .curva(-s * r2, longitudCurva(r2));
                    break;
                case 5:
                    c.curva(s * r, longitudCurva(r)).curva(signo() * r2, longitudCurva(r2)).curva(signo() * r3,
                                                                                                  longitudCurva(r3));
                    break;
                case 6: {
                    // A curve before an ovoid: the middle curve has a curve behind and a clothoid ahead.
                    const double rb = r2 * uniforme(0.4, 0.7);
                    c.curva(signo() * r, longitudCurva(r)).curva(s * r2, longitudCurva(r2));
                    ovoide(s * r2, s * rb).curva(s * rb, longitudCurva(rb));
                    break;
                }
                default: {
                    // A curve after an ovoid: a clothoid behind and a curve ahead.
                    const double rb = r * uniforme(0.4, 0.7);
                    c.curva(s * r, longitudCurva(r));
                    ovoide(s * r, s * rb).curva(s * rb, longitudCurva(rb)).curva(signo() * r3, longitudCurva(r3));
                    break;
                }
            }
            c.recta(uniforme(60.0, 300.0));
            // Now and then a corner between two straights.
            if (entero(0, 3) == 0)
                c.esquina(uniforme(-30.0, 30.0)).recta(uniforme(60.0, 300.0));
        }
        switch (entero(0, 5)) {
            case 0: {
                const double r = radio();
                c.curva(signo() * r, longitudCurva(r));
                break;
            }
            case 1: {
                // A clothoid into a last curve.
                const double r = radio(), s = signo();
                c.clotoide(0.0, s * r, r * uniforme(0.3, 0.6)).curva(s * r, longitudCurva(r));
                break;
            }
            case 2: {
                const double r = radio();
                c.clotoide(0.0, signo() * r, r * uniforme(0.3, 0.6));
                break;
            }
            default: break;
        }
    }

private:
    std::mt19937 azar_;
};

// The case of a radius change: first, last, or the code of the neighbours
// (previous: curve 1, clothoid 2; next: curve 3, clothoid 6; straights 0).
std::string casoRadio(const Alineacion& a, int i) {
    if (i == 0)
        return "primera";
    if (i == a.getNumElementos() - 1)
        return "ultima";
    const int anterior = a.getElementoTrazado(i - 1)->getTipo();
    const int siguiente = a.getElementoTrazado(i + 1)->getTipo();
    const int codigo = (anterior == 2 ? 1 : anterior == 3 ? 2 : 0) + (siguiente == 2 ? 3 : siguiente == 3 ? 6 : 0);
    return std::to_string(codigo);
}

struct Recuento {
    int intentos = 0;
    int hechos = 0;
};

}  // namespace

TEST(PropiedadesAlineacion, CadenaContinuaTrasCadaEdicionYSinCambiosTrasCadaFallo) {
    pruebas::RegistroDePrueba registro;
    std::map<std::string, Recuento> recuentos;
    for (unsigned semilla = 1; semilla <= 300; ++semilla) {
        Generador g(semilla);
        Alineacion a;
        g.alineacion(a);
        ASSERT_EQ(defectosCadena(a), "") << "generated alignment, seed " << semilla << "\n" << describe(a);
        for (int edicion = 0; edicion < 25; ++edicion) {
            const Foto antes = foto(a);
            const std::string textoAntes = describe(a);
            const int n = a.getNumElementos();
            const int i = g.entero(0, n - 1);
            ElementoTrazado* e = a.getElementoTrazado(i);
            std::string clase;
            bool hecho = false;
            std::string fallo;
            switch (g.entero(0, 4)) {
                case 0: {
                    // A radius change of some curve.
                    std::vector<int> curvas;
                    for (int k = 0; k < n; ++k)
                        if (a.getElementoTrazado(k)->getTipo() == 2)
                            curvas.push_back(k);
                    if (curvas.empty())
                        continue;
                    const int k = curvas[g.entero(0, static_cast<int>(curvas.size()) - 1)];
                    auto* c = static_cast<EtCurva*>(a.getElementoTrazado(k));
                    const double radio = c->getRadioEje() * g.uniforme(0.7, 1.4);
                    clase = "radio " + casoRadio(a, k);
                    hecho = a.cambiaRadio(radio, c, false);
                    if (hecho && std::fabs(c->getRadioAbsoluto() - std::fabs(radio)) > 1e-6)
                        fallo = "radius not applied";
                    break;
                }
                case 1: {
                    const double factor = e->getTipo() == 1 ? g.uniforme(0.5, 1.5) : g.uniforme(0.8, 1.25);
                    const double longitud = e->getLongitud() * factor;
                    clase = std::string("longitud ") + (e->getTipo() == 1 ? "recta" : e->getTipo() == 2 ? "curva" : "clotoide");
                    hecho = e->cambiaMedida(longitud);
                    const double tolerancia = e->getTipo() == 2 ? 1e-3 : 1e-6;
                    if (hecho && std::fabs(e->getLongitud() - longitud) > tolerancia)
                        fallo = "length not applied";
                    break;
                }
                case 2:
                case 3: {
                    const double azimut = trazado::reduceAzimut(e->getAzimutInicial() + g.uniforme(-8.0, 8.0));
                    clase = e->getTipo() == 1 ? "giro recta" : "giro";
                    hecho = e->giraA(azimut);
                    if (hecho && trazado::difAzimut(e->getAzimutInicial(), azimut) > 1e-6)
                        fallo = "azimuth not applied";
                    break;
                }
                default: {
                    const Punto3D destino = e->getPuntoInicial() + Punto3D(g.uniforme(-500, 500), g.uniforme(-500, 500));
                    clase = "traslado";
                    hecho = e->trasladaA(destino);
                    if (hecho && trazado::distancia(e->getPuntoInicial(), destino) > 1e-6)
                        fallo = "move not applied";
                    break;
                }
            }
            Recuento& r = recuentos[clase];
            ++r.intentos;
            if (hecho) {
                ++r.hechos;
                EXPECT_EQ(fallo, "") << clase << " seed " << semilla << " edit " << edicion << "\n" << textoAntes;
                EXPECT_EQ(defectosCadena(a), "") << clase << " of element " << i << ", seed " << semilla << " edit "
                                                 << edicion << "\nbefore:\n" << textoAntes << "after:\n" << describe(a);
                EXPECT_EQ(a.getModificado(), 1);
            } else {
                EXPECT_TRUE(foto(a) == antes) << "failed " << clase << " changed the alignment, seed " << semilla
                                              << "\nbefore:\n" << textoAntes << "after:\n" << describe(a);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // Each kind of edit, and each of the nine ways of a radius change, must
    // have succeeded often enough for the checks above to mean something.
    for (const auto& [clase, r] : recuentos) {
        SCOPED_TRACE(clase);
        EXPECT_GT(r.hechos, r.intentos / 5) << r.hechos << " of " << r.intentos;
    }
}
