/*
 * Turns InRoads text reports into the suite's axis and grade-line files. Both readers first
 * collect the lines they take, in file order, and only then derive what depends on the neighbours,
 * because a spiral's parameter and a vertex's curve need the elements on either side. Stations go
 * through leePKInroads and other numbers through leeRealComa, so a decimal comma is accepted; the
 * alignment's length column is the exception. The two import functions open no output when the
 * reader fails or finds nothing.
 */
#include "converter/brelix/inroads.h"

#include "converter/brelix/formatos.h"
#include "converter/brelix/utilidades.h"
#include "platform/texto.h"
#include "roadlib/angulos.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

namespace {

constexpr double RADIO_NULO = 0.001;

// The kind of an element or report point named by its first word; -1 when
// the word names none.
int tipoAlineacion(const std::string& palabra) {
    if (plataforma::igualesSinMayusculas(palabra, "LIN"))
        return 0;
    if (plataforma::igualesSinMayusculas(palabra, "CIR"))
        return 1;
    if (plataforma::igualesSinMayusculas(palabra, "SPI"))
        return 2;
    return -1;
}

// The clothoid parameter of a spiral of length L between curves of radii
// r1 and r2 that turn the same way.
double parametroEntreCurvas(double longitud, double r1, double r2) {
    // A length of 50 between radii 200 and 100 gives sqrt(50 * 200 * 100 / 100) = 100. Nearly
    // equal radii are split off first because their difference is the divisor. Radii under
    // RADIO_NULO count as a straight, and then the other radius alone decides.
    if (std::fabs(r1) > RADIO_NULO && std::fabs(r2) > RADIO_NULO) {
        // Two curves of one radius have no spiral between them to speak of:
        // take the parameter of a spiral from that radius.
        if (std::fabs(r1 - r2) < RADIO_NULO)
            return std::sqrt(std::fabs(longitud * r1));
        return std::sqrt(std::fabs(longitud * r1 * r2 / (r1 - r2)));
    }
    if (std::fabs(r1) < RADIO_NULO)
        return std::sqrt(std::fabs(longitud * r2));
    if (std::fabs(r2) < RADIO_NULO)
        return std::sqrt(std::fabs(longitud * r1));
    return 0.0;
}

struct PuntoInroads {
    double estacion = 0.0;
    double cota = 0.0;
    double pendiente = 0.0;
    double tangente = 0.0;
    double valor = 0.0;
};

// Second point of the tangent, so that the crossing can be computed from points alone. The slope
// is a ratio, not a percentage: 0.02 from elevation 10 reaches 11.
Punto3D puntoEnPendiente(const PuntoInroads& p) { return {p.estacion + 50.0, p.cota + 50.0 * p.pendiente, 0.0}; }

}  // namespace

double leeRealComa(std::string& texto) {
    const size_t coma = texto.find(',');
    if (coma != std::string::npos)
        texto[coma] = '.';
    return lectura::numeroOCero(texto.c_str());
}

double leePKInroads(std::string texto) {
    size_t inicio = 0;
    while (inicio < texto.size() && texto[inicio] == '+')
        ++inicio;
    texto.erase(0, inicio);
    const size_t mas = texto.find('+');
    if (mas == std::string::npos)
        return leeRealComa(texto);
    std::string metros = texto.substr(mas + 1);
    const double kilometros = lectura::numeroOCero(texto.substr(0, mas).c_str()) * 1000.0;
    if (metros.empty())
        return kilometros;
    const double m = leeRealComa(metros);
    // The sign is looked up in the text because the zero kilometres of "-0" would not show it in a
    // comparison. "-2+300" gives -2000 - 300 = -2300.
    return texto[0] == '-' ? kilometros - m : kilometros + m;
}

int leeAlineacionInroads(Vector<eje_t>& eje, const char* ruta) {
    eje.setNumElementos(0);
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    std::vector<double> longitudes;  // the seventh word of each line taken
    std::vector<bool> espirales;
    int tipo = 0;
    std::string linea;
    while (fuente->siguiente(linea)) {
        // The line end counts among the twenty characters.
        if (linea.empty() || linea[0] == '*' || linea[0] == '{' || linea.size() + 1 < 20)
            continue;
        std::vector<std::string> p = palabrasLinea(linea, " \t");
        if (p.size() < 7 || p[1][0] == 'P' || p[1][0] == 'p' || p[1][0] == 'T')
            continue;
        // A line whose first word names no kind keeps the kind of the line taken before it, or
        // straight when there is none.
        const int nombrado = tipoAlineacion(p[0]);
        if (nombrado >= 0)
            tipo = nombrado;
        eje_t v;
        v.tipo = tipo;
        v.PK = leePKInroads(p[1]);
        v.radio = leeRealComa(p[2]);
        v.X = leeRealComa(p[3]);
        v.Y = leeRealComa(p[4]);
        v.azimut = leeRealComa(p[5]);
        if (eje.anade(v) < 0)
            return 0;
        // Entry i of both vectors belongs to vertex i, so a line must add to all three or to none.
        longitudes.push_back(lectura::numeroOCero(p[6].c_str()));
        espirales.push_back(tipo == 2);
    }
    const int n = eje.getNumElementos();
    const auto espiral = [&](int i) { return i >= 0 && i < n && espirales[static_cast<size_t>(i)]; };
    // A spiral has the radius of the element it leads into.
    for (int i = 0; i < n; ++i) {
        // Must finish before the parameters are worked out, since they read this radius. Going
        // forward, a spiral followed by another spiral takes that one's radius as it was read, not
        // one already copied.
        if (espiral(i))
            eje[i].radio = eje.getElemento(i + 1).radio;
    }
    for (int i = 0; i < n; ++i) {
        eje_t& v = eje[i];
        const double largo = eje.getElemento(i + 1).PK - v.PK;
        const eje_t& antes = eje.getElemento(i - 1);
        const eje_t& despues = eje.getElemento(i + 1);
        if (i >= 1 && i <= n - 2 && antes.tipo == 1 && espiral(i) && despues.tipo == 1) {
            v.longitud = largo;
            const double r1 = antes.radio, r2 = despues.radio;
            if (r1 * r2 >= 0.0) {
                v.parametro = parametroEntreCurvas(largo, r1, r2);
            } else {
                // Between curves that turn opposite ways the spiral belongs
                // to the curve whose deflection best matches the turn.
                const double giro = std::fabs(despues.azimut - v.azimut);
                // Deflection of a spiral of this length between a straight and the curve: L / 2R
                // radians, turned into gon. With length 60 and radii 200 and -300, t1 is about
                // 9.55 and t2 about 6.37; a turn of 6.5 picks the second curve, with parameter
                // sqrt(60 * 300) = 134.16. A tie also goes to the second.
                const double t1 = std::fabs(largo / (2.0 * r1)) * angulos::RAD_A_GON_REDONDEADO;
                const double t2 = std::fabs(largo / (2.0 * r2)) * angulos::RAD_A_GON_REDONDEADO;
                if (std::fabs(giro - t2) <= std::fabs(giro - t1)) {
                    v.parametro = std::sqrt(std::fabs(largo * r2));
                    v.radio = r2;
                } else {
                    v.parametro = std::sqrt(std::fabs(largo * r1));
                    v.radio = 0.0;
                }
            }
            continue;
        }
        if (i < n - 1)
            v.longitud = largo;
        // Only a spiral has a clothoid parameter: a curve or a straight with
        // one would read back as a clothoid.
        if (!espiral(i))
            continue;
        const double w7 = longitudes[static_cast<size_t>(i)];
        v.parametro = std::sqrt(std::fabs(v.radio * w7));
        // A spiral leading into a straight has copied radius 0, which makes the product vanish, so
        // the element before it supplies the radius: 250 with length 40 gives 100.
        if (v.parametro == 0.0 && i > 0)
            v.parametro = std::sqrt(std::fabs(antes.radio * w7));
    }
    return 1;
}

int importaEjeInroads(const char* entrada, const char* salida) {
    Vector<eje_t> eje;
    if (leeAlineacionInroads(eje, entrada) == 0 || eje.getNumElementos() == 0)
        return 0;
    return escribeEje(eje, salida);
}

bool compruebaCabeceraInroads(const std::string& linea) {
    static const char* const TITULOS[] = {"TYPE", "STATION", "ELEVATION", "SLOPE", "VC_LENGTH"};
    const std::vector<std::string> p = palabrasLinea(linea, " \t\n");
    if (p.size() < 6)
        return false;
    for (size_t k = 0; k < 5; ++k) {
        // The first word is not compared, so the brace must stand apart from TYPE: in "{TYPE
        // STATION" every title is one place early and the line is refused. Words after the fifth
        // title are ignored.
        if (!plataforma::igualesSinMayusculas(p[k + 1], TITULOS[k]))
            return false;
    }
    return true;
}

int leeRasanteInroads(Rasante& rasante, const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    std::vector<PuntoInroads> puntos;
    bool circular = false, sexta = false;
    double ultimaSexta = 0.0;
    std::string linea;
    while (fuente->siguiente(linea)) {
        if (!linea.empty() && linea[0] == '*')
            continue;
        if (!linea.empty() && linea[0] == '{') {
            if (!compruebaCabeceraInroads(linea))
                return 0;
            continue;
        }
        std::vector<std::string> p = palabrasLinea(linea, " \t");
        if (p.size() < 5)
            continue;
        // One CIR line makes the whole file circular, points already read included, as the flag is
        // used only in the final loop.
        if (plataforma::igualesSinMayusculas(p[0], "CIR"))
            circular = true;
        PuntoInroads punto;
        punto.estacion = leePKInroads(p[1]);
        punto.cota = leeRealComa(p[2]);
        punto.pendiente = leeRealComa(p[3]);
        punto.tangente = leeRealComa(p[4]) * 0.5;
        if (p.size() >= 6) {
            // A later line without a sixth word inherits this value.
            ultimaSexta = leeRealComa(p[5]);
            sexta = true;
        }
        punto.valor = sexta ? ultimaSexta : 0.0;
        puntos.push_back(punto);
    }
    const int inicial = rasante.getNumElementos();
    for (size_t i = 0; i < puntos.size();) {
        const PuntoInroads& p = puntos[i];
        if (p.tangente == 0.0) {
            vrasante_t v{};
            v.pk = p.estacion;
            v.cota = p.cota;
            rasante.anade(v);
            ++i;
            continue;
        }
        if (i + 1 >= puntos.size())
            break;
        const PuntoInroads& q = puntos[i + 1];
        Punto3D corte;
        // A curve from station 100, elevation 10, slope 0.02 to station 200, elevation 10, slope
        // -0.02 gives a vertex at station 150, elevation 11.
        if (!intersectaSegmentosLocal({p.estacion, p.cota}, puntoEnPendiente(p), {q.estacion, q.cota},
                                      puntoEnPendiente(q), false, false, corte)) {
            i += 2;  // parallel tangents: no vertex
            continue;
        }
        vrasante_t v{};
        v.pk = corte.x;
        v.cota = corte.y;
        v.tangente = p.tangente;
        v.kv = std::fabs(p.valor);
        rasante.anade(v);
        // A next point with a tangent of its own also opens the following curve, so it is visited
        // again; otherwise it only closed this one and is passed over.
        i += q.tangente != 0.0 ? 1 : 2;
    }
    const int n = rasante.getNumElementos();
    for (int i = inicial + 1; i < n - 1; ++i) {
        vrasante_t& v = rasante[i];
        if (!circular) {
            const double dg = cambioPendiente(rasante, i);
            // Parabolic curve: tangent 50 and grade change -0.04 give kv = 2 * 50 / 0.04 = 2500
            // and flecha = 0.04 * 50 / 4 = 0.5. This replaces the kv taken from the sixth word.
            v.kv = dg == 0.0 ? 0.0 : std::fabs(2.0 * v.tangente / dg);
            v.flecha = std::fabs(dg * v.tangente * 0.25);
        } else {
            const double g1 = pendienteEntre(rasante.getElemento(i - 1), v);
            const double g2 = pendienteEntre(v, rasante.getElemento(i + 1));
            const double t = std::tan((std::atan(g1) - std::atan(g2)) * 0.5);
            // For circular curves kv holds the radius: the sixth word if the file has one, else
            // the tangent length divided by the tangent of half the deflection. Radius 1000 with
            // tangent 50 gives a flecha of about 1.249.
            if (!sexta && t != 0.0)
                v.kv = std::fabs(v.tangente / t);
            v.flecha = std::sqrt(v.kv * v.kv + v.tangente * v.tangente) - v.kv;
        }
    }
    if (n > inicial) {
        // The outer vertices have no grade on one side, hence no curve. With a single new vertex
        // both indices are the same.
        for (int i : {inicial, n - 1}) {
            rasante[i].kv = rasante[i].tangente = rasante[i].flecha = 0.0;
        }
    }
    return 1;
}

int importaRasanteInroads(const char* entrada, const char* salida) {
    Rasante rasante;
    if (leeRasanteInroads(rasante, entrada) == 0 || rasante.getNumElementos() == 0)
        return 0;
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    if (!destino)
        return 0;
    for (int i = 0; i < rasante.getNumElementos(); ++i) {
        const vrasante_t& v = rasante.getElemento(i);
        // Read by the grade-line editor as a grade-line file.
        const std::string linea = plataforma::formatea("%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\n", v.pk, v.cota, v.kv,
                                                       v.tangente, v.flecha);
        if (!finitos({v.pk, v.cota, v.kv, v.tangente, v.flecha}) || !cabeEnLinea(linea)) {
            rechazaSalida(*destino,
                          plataforma::formatea("El vértice %d de la rasante tiene un valor que no se puede guardar",
                                               i + 1));
            break;
        }
        destino->escribe(linea);
    }
    return cierraFichero(destino) ? 1 : 0;
}

}  // namespace brelix
