// Property tests over many generated alignments: after every successful edit
// (radius, length, turn, move) the chain is continuous, tangent, compatible
// in its radii and re-stationed, the edited value is the one asked for, and
// what the edit holds fixed stayed where it was (the far ends and lines of
// the neighbours, the circles and clothoid parameters the case keeps, the
// elements beyond the re-fitted ones); after every failed edit the alignment
// is exactly as it was.

#include "ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>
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
                c.curva(s * r, longitudCurva(r))
                    .curva(signo() * r2, longitudCurva(r2))
                    .curva(signo() * r3, longitudCurva(r3));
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

// What an edit may hold fixed of an element (not its station).
struct Estado {
    int tipo = 0;
    Punto3D inicio, fin, centro;
    double azimutInicial = 0, azimutFinal = 0, longitud = 0, radio = 0, parametro = 0;
};

std::vector<Estado> estados(const Alineacion& a) {
    std::vector<Estado> r;
    for (int k = 0; k < a.getNumElementos(); ++k) {
        const ElementoTrazado* e = a.getElementoTrazado(k);
        Estado s;
        s.tipo = e->getTipo();
        s.inicio = e->getPuntoInicial();
        s.fin = e->getPuntoFinal();
        s.azimutInicial = e->getAzimutInicial();
        s.azimutFinal = e->getAzimutFinal();
        s.longitud = e->getLongitud();
        if (s.tipo == 2) {
            s.centro = static_cast<const EtCurva*>(e)->getCentro();
            s.radio = static_cast<const EtCurva*>(e)->getRadioEje();
        } else if (s.tipo == 3) {
            s.parametro = static_cast<const EtClotoide*>(e)->getParametro();
        }
        r.push_back(s);
    }
    return r;
}

// Checks, element by element, what one edit holds fixed; answers the first
// thing that moved, or "".
class Fijos {
public:
    Fijos(const std::vector<Estado>& antes, const std::vector<Estado>& despues) : a_(antes), d_(despues) {}

    std::string fallo() const { return fallo_; }
    bool existe(int k) const { return k >= 0 && k < static_cast<int>(a_.size()); }
    int tipo(int k) const { return existe(k) ? a_[static_cast<size_t>(k)].tipo : 0; }

    void inicio(int k) { punto(k, a_[k].inicio, d_[k].inicio, "start"); }
    void fin(int k) { punto(k, a_[k].fin, d_[k].fin, "end"); }
    // A straight keeps its line, a curve its circle; with the far end fixed too.
    void lineaOCirculoDesdeInicio(int k) {
        inicio(k);
        apoyo(k);
    }
    void lineaOCirculoHastaFin(int k) {
        fin(k);
        apoyo(k);
    }
    void parametro(int k) {
        if (tipo(k) == 3 && std::fabs(a_[k].parametro - d_[k].parametro) > 1e-9 * a_[k].parametro)
            anota(k, "clothoid parameter");
    }
    // A straight's azimuth comes from its end points, which an edit holds to
    // 1e-6 m (see punto): on a short straight that much sideways turns it by
    // more than 1e-7 gon, so the check allows it.
    void azimutInicial(int k) {
        const double longitud = std::min(a_[k].longitud, d_[k].longitud);
        const double redondeo = longitud > 0 ? 1e-6 / longitud * 200.0 / M_PI : 0.0;
        if (trazado::difAzimut(a_[k].azimutInicial, d_[k].azimutInicial) > 1e-7 + redondeo)
            anota(k, "start azimuth");
    }
    void azimutFinal(int k) {
        if (trazado::difAzimut(a_[k].azimutFinal, d_[k].azimutFinal) > 1e-7)
            anota(k, "end azimuth");
    }
    void forma(int k) {
        if (std::fabs(a_[k].longitud - d_[k].longitud) > 1e-7 || a_[k].radio != d_[k].radio ||
            std::fabs(a_[k].parametro - d_[k].parametro) > 1e-9 * a_[k].parametro)
            anota(k, "shape");
    }
    // Every element outside [desde, hasta] exactly where it was.
    void fuera(int desde, int hasta) {
        for (int k = 0; k < static_cast<int>(a_.size()); ++k) {
            if (k >= desde && k <= hasta)
                continue;
            inicio(k);
            fin(k);
            azimutInicial(k);
            forma(k);
        }
    }
    // The fixed things of a radius change by its case (the table of the
    // nine re-fits), curve at k.
    void radio(const std::string& caso, int k) {
        // At an end of the alignment the curve keeps its inner end, or, after
        // a clothoid, the clothoid keeps its far end and its parameter.
        if (caso == "primera" && tipo(k + 1) == 3) {
            fin(k + 1);
            parametro(k + 1);
            fuera(k, k + 1);
        } else if (caso == "primera") {
            fin(k);
            fuera(k, k);
        } else if (caso == "ultima" && tipo(k - 1) == 3) {
            inicio(k - 1);
            parametro(k - 1);
            fuera(k - 1, k);
        } else if (caso == "ultima") {
            inicio(k);
            fuera(k, k);
        } else if (caso == "0" || caso == "1" || caso == "3" || caso == "4") {
            lineaOCirculoDesdeInicio(k - 1);
            lineaOCirculoHastaFin(k + 1);
            fuera(k - 1, k + 1);
        } else if (caso == "2" || caso == "5") {
            inicio(k - 2);
            azimutInicial(k - 2);
            parametro(k - 1);
            lineaOCirculoHastaFin(k + 1);
            fuera(k - 2, k + 1);
        } else if (caso == "6" || caso == "7") {
            fin(k + 2);
            azimutFinal(k + 2);
            parametro(k + 1);
            lineaOCirculoDesdeInicio(k - 1);
            fuera(k - 1, k + 2);
        } else if (caso == "8") {
            parametro(k - 1);
            parametro(k + 1);
            if (tipo(k - 2) == 1 && tipo(k + 2) == 1) {
                lineaOCirculoDesdeInicio(k - 2);
                lineaOCirculoHastaFin(k + 2);
            } else {
                if (existe(k - 2) && tipo(k - 2) != 3)
                    inicio(k - 2);
                if (existe(k + 2) && tipo(k + 2) != 3)
                    fin(k + 2);
            }
            fuera(k - 2, k + 2);
        }
    }

private:
    void apoyo(int k) {
        if (tipo(k) == 1) {
            azimutInicial(k);
        } else if (tipo(k) == 2) {
            punto(k, a_[k].centro, d_[k].centro, "centre");
            if (std::fabs(a_[k].radio - d_[k].radio) > 1e-9 * std::fabs(a_[k].radio))
                anota(k, "radius");
        }
    }
    void punto(int k, const Punto3D& p, const Punto3D& q, const char* que) {
        if (trazado::distancia(p, q) > 1e-6 || std::fabs(p.z - q.z) > 1e-6)
            anota(k, que);
    }
    void anota(int k, const char* que) {
        if (fallo_.empty())
            fallo_ = std::string(que) + " of element " + std::to_string(k) + " moved";
    }

    const std::vector<Estado>& a_;
    const std::vector<Estado>& d_;
    std::string fallo_;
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
            const std::vector<Estado> estadoAntes = estados(a);
            const std::string textoAntes = describe(a);
            // What the edit holds fixed, checked on success.
            std::function<void(Fijos&)> fijos;
            const int n = a.getNumElementos();
            int i = g.entero(0, n - 1);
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
                const std::string caso = casoRadio(a, k);
                clase = "radio " + caso;
                fijos = [caso, k](Fijos& f) { f.radio(caso, k); };
                i = k;
                hecho = a.cambiaRadio(radio, c, false);
                if (hecho && std::fabs(c->getRadioAbsoluto() - std::fabs(radio)) > 1e-6)
                    fallo = "radius not applied";
                break;
            }
            case 1: {
                const double factor = e->getTipo() == 1 ? g.uniforme(0.5, 1.5) : g.uniforme(0.8, 1.25);
                const double longitud = e->getLongitud() * factor;
                clase = std::string("longitud ") + (e->getTipo() == 1   ? "recta"
                                                    : e->getTipo() == 2 ? "curva"
                                                                        : "clotoide");
                const int tipo = e->getTipo();
                const std::string caso = casoRadio(a, i);
                fijos = [tipo, caso, i, n](Fijos& f) {
                    if (i == 0) {
                        f.fin(0);  // the first element grows or shrinks at its start
                        f.fuera(0, 0);
                    } else if (i == n - 1) {
                        f.inicio(i);
                        f.fuera(i, i);
                    } else if (tipo == 1) {
                        // The next straight is re-aimed to keep its end.
                        f.inicio(i);
                        f.azimutInicial(i);
                        f.fin(i + 1);
                        f.fuera(i, i + 1);
                    } else if (tipo == 2) {
                        f.radio(caso, i);  // reached through the radius
                    } else {
                        // A clothoid of a group straight-clothoid-curve-clothoid-straight.
                        const int j = f.tipo(i - 1) == 1 ? i - 1 : i - 3;
                        f.lineaOCirculoDesdeInicio(j);
                        f.lineaOCirculoHastaFin(j + 4);
                        f.parametro(i == j + 1 ? j + 3 : j + 1);
                        f.fuera(j, j + 4);
                    }
                };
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
                const bool recta = e->getTipo() == 1;
                fijos = [recta, i, n](Fijos& f) {
                    f.inicio(i);  // the element turns about its start
                    for (int k = 0; k < n; ++k) {
                        // A straight followed only by straights re-aims the next one.
                        const bool reapuntada = recta && k == i + 1 && f.tipo(k) == 1 && f.tipo(i + 2) != 2 &&
                                                f.tipo(i + 2) != 3;
                        if (reapuntada)
                            f.fin(k);
                        else if (k != i || !recta)
                            f.forma(k);
                    }
                };
                hecho = e->giraA(azimut);
                if (hecho && trazado::difAzimut(e->getAzimutInicial(), azimut) > 1e-6)
                    fallo = "azimuth not applied";
                break;
            }
            default: {
                const Punto3D destino = e->getPuntoInicial() + Punto3D(g.uniforme(-500, 500), g.uniforme(-500, 500));
                clase = "traslado";
                fijos = [n](Fijos& f) {
                    for (int k = 0; k < n; ++k) {
                        f.forma(k);
                        f.azimutInicial(k);
                    }
                };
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
                EXPECT_EQ(defectosCadena(a), "")
                    << clase << " of element " << i << ", seed " << semilla << " edit " << edicion << "\nbefore:\n"
                    << textoAntes << "after:\n"
                    << describe(a);
                EXPECT_EQ(a.getModificado(), 1);
                const std::vector<Estado> estadoDespues = estados(a);
                ASSERT_EQ(estadoDespues.size(), estadoAntes.size());
                Fijos f(estadoAntes, estadoDespues);
                if (fijos)
                    fijos(f);
                EXPECT_EQ(f.fallo(), "") << clase << " of element " << i << ", seed " << semilla << " edit " << edicion
                                         << "\nbefore:\n"
                                         << textoAntes << "after:\n"
                                         << describe(a);
            } else {
                EXPECT_TRUE(foto(a) == antes)
                    << "failed " << clase << " changed the alignment, seed " << semilla << "\nbefore:\n"
                    << textoAntes << "after:\n"
                    << describe(a);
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
