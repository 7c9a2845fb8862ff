#include "models/rasante.h"

#include "platform/lectura.h"
#include "platform/ficheros.h"
#include "platform/registry/registro.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "roadlib/geometria.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr double SIN_COTA = -9999.0;
constexpr double MARGEN = 0.001;        // curve ends are evaluated on the straight grade
constexpr double CAMBIO_MINIMO = 1e-9;  // below it the grades do not change: no curve
constexpr double COINCIDENCIA_VERTICE = 0.0001;
constexpr size_t LARGO_LINEA = 255;  // characters of a `.ras` line that are read

// The grade line as the algorithms see it: n vertices reached by index.
struct VistaArray {
    const vrasante_t* v;
    int n;
    int size() const { return n; }
    const vrasante_t& operator[](int i) const { return v[i]; }
};

struct VistaVector {
    const Vector<vrasante_t>& r;
    int size() const { return r.getNumElementos(); }
    const vrasante_t& operator[](int i) const { return r.getElemento(i); }
};

template <class V>
double pendienteAnterior(const V& v, int i) {
    return i >= 1 ? pendienteEntre(v[i - 1], v[i]) : 0.0;
}

template <class V>
double pendienteSiguiente(const V& v, int i) {
    return i + 1 < v.size() ? pendienteEntre(v[i], v[i + 1]) : 0.0;
}

template <class V>
double diferencia(const V& v, int i) {
    if (i < 0 || i >= v.size())
        return 0.0;
    const double entrada = pendienteAnterior(v, i);
    if (i >= v.size() - 1)
        return -entrada;
    return pendienteSiguiente(v, i) - entrada;
}

template <class V>
int signo(const V& v, int i) {
    return diferencia(v, i) > 0.0 ? 1 : -1;
}

// The angles of the grades before and after vertex i (arc tangents), worked
// out when asked.
struct AngulosAlVuelo {
    template <class V>
    double anterior(const V& v, int i) const {
        return std::atan(pendienteAnterior(v, i));
    }
    template <class V>
    double siguiente(const V& v, int i) const {
        return std::atan(pendienteSiguiente(v, i));
    }
    template <class V>
    double cosenoAnterior(const V& v, int i) const {
        return std::cos(anterior(v, i));
    }
    template <class V>
    double cosenoSiguiente(const V& v, int i) const {
        return std::cos(siguiente(v, i));
    }
};

// The same angles read from tables made once for grade lines whose stations
// and elevations stay: the angle of stretch k (from vertex k to k + 1) and
// its cosine.
struct AngulosGuardados {
    const double* angulos;
    const double* cosenos;
    int n;
    template <class V>
    double anterior(const V&, int i) const {
        return i >= 1 ? angulos[i - 1] : std::atan(0.0);
    }
    template <class V>
    double siguiente(const V&, int i) const {
        return i + 1 < n ? angulos[i] : std::atan(0.0);
    }
    template <class V>
    double cosenoAnterior(const V&, int i) const {
        return i >= 1 ? cosenos[i - 1] : std::cos(std::atan(0.0));
    }
    template <class V>
    double cosenoSiguiente(const V&, int i) const {
        return i + 1 < n ? cosenos[i] : std::cos(std::atan(0.0));
    }
};

// Half the angle between the two grades at i, in radians.
template <class V, class A = AngulosAlVuelo>
double semiangulo(const V& v, int i, const A& angulos = A{}) {
    return (angulos.anterior(v, i) - angulos.siguiente(v, i)) / 2.0;
}

int leeAjusteTipoAcuerdo() {
    EnteroConf ajuste("Perfiles", "TipoAcuerdo", 0, 0, 0);
    return ajuste.getValor();
}

// How far the rounding of a `.ras` file's curve values (three decimals of
// Kv and Tangente) can move a vertex's distances from the two relations:
// half a unit of the third decimal on T, and on Kv times half the change of
// grade, which bounds the slope of either relation in Kv.
template <class V>
double holguraRedondeo(const V& v, int i) {
    constexpr double e = 0.0005;
    // A little more for the arithmetic of the relations themselves.
    return e + e * std::fabs(diferencia(v, i)) / 2.0 + 1e-9 * std::max(1.0, std::fabs(v[i].tangente));
}

// The curve-kind vote; `tipo` is the kind that stands on a tie. A vertex
// votes for the relation its curve values keep more closely. Over values
// read from a file (`redondeados`), it votes for the relation they keep
// within what the file's rounding explains when the other one does not;
// when neither does, for the nearer one; when both do, not at all: on
// gentle grades the two relations differ by less than the rounding, and the
// noise of the last decimal must not decide.
template <class V>
int votaTipo(const V& v, int tipo, bool redondeados = false) {
    if (v.size() < 3)
        return tipo;
    int parabolicos = 0;
    int circulares = 0;
    for (int i = 1; i < v.size() - 1; ++i) {
        const vrasante_t& p = v[i];
        if (p.kv == 0.0)
            continue;
        const double dg = diferencia(v, i);
        const double ep = std::fabs(std::fabs(dg * p.kv / 2.0) - p.tangente);
        const double ec = std::fabs(std::fabs(p.kv * std::tan(semiangulo(v, i))) - p.tangente);
        const double holgura = redondeados ? holguraRedondeo(v, i) : 0.0;
        const bool cabeParabolico = redondeados && ep <= holgura;
        const bool cabeCircular = redondeados && ec <= holgura;
        if (cabeParabolico != cabeCircular)
            ++(cabeParabolico ? parabolicos : circulares);
        else if (cabeParabolico)
            continue;
        else if (ep < ec)
            ++parabolicos;
        else if (!redondeados || ep != ec)
            ++circulares;
    }
    if (circulares > parabolicos)
        return Rasante::CIRCULAR;
    if (parabolicos > circulares)
        return Rasante::PARABOLICO;
    return tipo;
}

// The scan may start at `desde` when no earlier vertex can answer.
template <class V>
bool cotaPoligonalArray(const V& v, double pk, double& cota, int desde = 0) {
    cota = SIN_COTA;
    for (int i = desde; i + 1 < v.size(); ++i) {
        if (std::fabs(pk - v[i].pk) < COINCIDENCIA_VERTICE) {
            cota = v[i].cota;
            return true;
        }
        if (v[i].pk <= pk && pk <= v[i + 1].pk) {
            cota = interpolaLineal(v[i].pk, v[i].cota, v[i + 1].pk, v[i + 1].cota, pk);
            return true;
        }
    }
    return false;
}

template <class V>
double cotaTramo(const V& v, int i, double pk) {
    return interpolaLineal(v[i].pk, v[i].cota, v[i + 1].pk, v[i + 1].cota, pk);
}

// Start and end stations of the circular curve of vertex i: the tangent
// lengths run along the grades.
template <class V>
void extremosCirculares(const V& v, int i, double& s, double& e) {
    s = v[i].pk - std::cos(std::atan(pendienteAnterior(v, i))) * v[i].tangente;
    e = v[i].pk + std::cos(std::atan(pendienteSiguiente(v, i))) * v[i].tangente;
}

template <class V>
bool enCurvaParabolica(const V& v, int i, double pk) {
    const vrasante_t& p = v[i];
    return p.kv > 0.0 && p.pk - p.tangente + MARGEN <= pk && pk <= p.pk + p.tangente - MARGEN;
}

template <class V>
double correccionEn(const V& v, int i, double pk) {
    const vrasante_t& p = v[i];
    const double x = pk > p.pk ? (p.pk + p.tangente) - pk : pk - (p.pk - p.tangente);
    return signo(v, i) * x * x / (2.0 * p.kv);
}

template <class V>
double correccion(const V& v, double pk) {
    for (int i = 1; i < v.size() - 1; ++i) {
        if (enCurvaParabolica(v, i, pk))
            return correccionEn(v, i, pk);
    }
    return 0.0;
}

double azimutGon(double x0, double y0, double x1, double y1) {
    double r = std::atan2(x1 - x0, y1 - y0);
    if (r < 0.0)
        r += angulos::DOS_PI_EXACTO;
    return r * 200.0 / angulos::PI_EXACTO;
}

// The circle of the circular curve at interior vertex i: through its start
// and end on the grades and the point at Flecha from the vertex along the
// bisector. Also the start and end stations; false when the three points do
// not determine a circle.
template <class V>
bool circuloAcuerdo(const V& v, int i, double& s, double& e, double& cx, double& cy, double& radio) {
    extremosCirculares(v, i, s, e);
    const vrasante_t& p = v[i];
    const double zs = cotaTramo(v, i - 1, s);
    const double ze = cotaTramo(v, i, e);
    double azS = azimutGon(p.pk, p.cota, s, zs);
    double azE = azimutGon(p.pk, p.cota, e, ze);
    if (azE <= azS)
        azE += 400.0;
    double bisectriz = (azS + azE) / 2.0;
    if (signo(v, i) == -1)
        bisectriz += 200.0;  // a crest: the curve lies below the vertex
    const double b = bisectriz * angulos::PI_EXACTO / 200.0;
    const double xm = p.pk + p.flecha * std::sin(b);
    const double ym = p.cota + p.flecha * std::cos(b);
    return circuloTresPuntos(s, zs, xm, ym, e, ze, cx, cy, radio);
}

template <class V>
bool cotaCircular(const V& v, int i, double pk, double& cota) {
    if (i < 1 || i > v.size() - 2)
        return false;
    double s, e, cx, cy, radio;
    if (!circuloAcuerdo(v, i, s, e, cx, cy, radio))
        return false;
    // y = cy + u with u^2 = R^2 - (pk - cx)^2: the same roots as the quadratic
    // in y, without cancelling cy^2 against itself.
    double u1, u2;
    if (!raicesCuadratica(1.0, 0.0, (pk - cx) * (pk - cx) - radio * radio, u1, u2))
        return false;
    cota = cy + (signo(v, i) == -1 ? u1 : u2);
    return std::isfinite(cota);
}

template <class V>
bool cotaConAcuerdos(const V& v, int tipo, double pk, double& cota) {
    cota = SIN_COTA;
    const int n = v.size();
    if (tipo == Rasante::CIRCULAR) {
        for (int i = 1; i < n - 1; ++i) {
            if (v[i].kv <= 0.0)
                continue;
            double s, e;
            extremosCirculares(v, i, s, e);
            if (s + MARGEN <= pk && pk <= e - MARGEN) {
                if (cotaCircular(v, i, pk, cota))
                    return true;
                // Start, mid point and end are collinear within the
                // tolerances: the curve is the straight grades.
                return cotaPoligonalArray(v, pk, cota);
            }
        }
    } else if (tipo == Rasante::PARABOLICO) {
        for (int i = 1; i < n - 1; ++i) {
            if (!enCurvaParabolica(v, i, pk))
                continue;
            const double recta = pk >= v[i].pk ? cotaTramo(v, i, pk) : cotaTramo(v, i - 1, pk);
            cota = recta + correccionEn(v, i, pk);
            return true;
        }
    }
    return cotaPoligonalArray(v, pk, cota);
}

// Derives the other two curve values from one, by the relations of the
// kind. A change of grade too small for a curve, or any value that would
// not be finite, leaves no curve: all three 0.
void relacionesCurva(int tipo, double dg, double a, int cual, double valor, double& kv, double& t, double& f) {
    valor = std::fabs(valor);
    kv = t = f = 0.0;
    if (!std::isfinite(valor) || std::fabs(dg) < CAMBIO_MINIMO)
        return;
    enum { T = 0, KV = 1, F = 2 };
    if (tipo == Rasante::PARABOLICO) {
        switch (cual) {
        case T:
            t = valor;
            kv = std::fabs(2.0 * t / dg);
            break;
        case KV:
            kv = valor;
            t = std::fabs(dg * kv / 2.0);
            break;
        default:
            f = valor;
            t = std::fabs(4.0 * f / dg);
            kv = std::fabs(2.0 * t / dg);
            break;
        }
        if (cual != F)
            f = std::fabs(dg * t / 4.0);
    } else {
        const double tanA = std::tan(a);
        switch (cual) {
        case T:
            t = valor;
            kv = std::fabs(t / tanA);
            break;
        case KV:
            kv = valor;
            t = std::fabs(kv * tanA);
            break;
        default:
            f = valor;
            kv = f / (1.0 / std::cos(a) - 1.0);
            t = std::fabs(kv * tanA);
            break;
        }
        if (cual != F)
            f = std::sqrt(kv * kv + t * t) - kv;
    }
    if (!std::isfinite(kv) || !std::isfinite(t) || !std::isfinite(f))
        kv = t = f = 0.0;
}

template <class V, class A = AngulosAlVuelo>
bool solapa(const V& v, int tipo, int i, const A& angulos = A{}) {
    const int n = v.size();
    if (i <= 0 || i >= n - 1)
        return false;
    const vrasante_t& a = v[i - 1];
    const vrasante_t& p = v[i];
    const vrasante_t& b = v[i + 1];
    if (p.pk < a.pk || p.pk > b.pk)
        return true;
    if (tipo == Rasante::CIRCULAR) {
        const double cEntrada = angulos.cosenoAnterior(v, i);
        const double cSalida = angulos.cosenoSiguiente(v, i);
        const double antes = (a.pk + cEntrada * a.tangente) - (p.pk - cEntrada * p.tangente);
        const double despues = (p.pk + cSalida * p.tangente) - (b.pk - cSalida * b.tangente);
        return std::fmax(antes, despues) > 0.0;
    }
    return (a.pk + a.tangente) - (p.pk - p.tangente) > 0.0 || (p.pk + p.tangente) - (b.pk - b.tangente) > 0.0;
}

// Whether a line holds nothing but blanks (no vertex, and no fault).
bool enBlanco(const std::string& linea) { return linea.find_first_not_of(" \t\r") == std::string::npos; }

// One `.ras` line: false when it holds no vertex. `letra` receives the first
// character of a sixth token (the curve-kind letter some programs add), and
// stays as it was on a line without one.
bool leeLineaRasante(const std::string& linea, vrasante_t& v, char& letra) {
    // The line must reach 5 characters counting its line end (taken as one).
    if (linea.size() + 1 < 5)
        return false;
    std::string_view texto(linea);
    size_t pos = 0;
    std::string_view pk, cota;
    if (!lectura::siguienteToken(texto, pos, " \t", pk) || !lectura::siguienteToken(texto, pos, " \t", cota))
        return false;
    v = vrasante_t{};
    v.pk = lectura::numeroOCero(pk);
    v.cota = lectura::numeroOCero(cota);
    double* opcionales[] = {&v.kv, &v.tangente, &v.flecha};
    int leidos = 0;
    for (double* campo : opcionales) {
        std::string_view token;
        if (!lectura::siguienteToken(texto, pos, " \t\n", token))
            break;
        *campo = lectura::numeroOCero(token);
        ++leidos;
    }
    std::string_view sexto;
    if (leidos == 3 && lectura::siguienteToken(texto, pos, " \t\n\r", sexto) && !sexto.empty())
        letra = sexto[0];
    return true;
}

// Reads the vertices of a `.ras` file in one pass; `anade` answers false to
// stop. False when the file cannot be opened or a read fails; `diagnostico`
// says why, or which line first held no vertex.
template <class F>
bool recorreFicheroRasante(const char* ruta, lectura::Diagnostico& diagnostico, F&& anade, char* letra = nullptr) {
    lectura::FicheroLectura fichero(ruta);
    if (!fichero.abierto()) {
        diagnostico.motivo = fichero.motivo();
        return false;
    }
    lectura::LectorLineas lector(fichero.get(), LARGO_LINEA, lectura::Exceso::DESCARTA);
    std::string linea;
    char ignorada = 0;
    bool hayAnterior = false;
    double pkAnterior = 0.0;
    while (lector.siguiente(linea)) {
        vrasante_t v;
        if (leeLineaRasante(linea, v, letra != nullptr ? *letra : ignorada)) {
            if (hayAnterior && v.pk < pkAnterior)
                diagnostico.desordenada(lector.numero(), v.pk);
            hayAnterior = true;
            pkAnterior = v.pk;
            if (!anade(v))
                return true;
        } else if (!enBlanco(linea)) {
            diagnostico.lineaMal(lector.numero());
        }
    }
    if (lector.error()) {
        diagnostico.motivo = lectura::Diagnostico::NO_SE_PUEDE_LEER;
        diagnostico.linea = 0;
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Free functions

double pendienteEntre(const vrasante_t& a, const vrasante_t& b) {
    if (b.pk == a.pk)
        return 1e8 * calculaSigno(b.cota - a.cota);
    return (b.cota - a.cota) / (b.pk - a.pk);
}

double diferenciaPendientes(const Rasante& rasante, int i) { return diferencia(VistaVector{rasante}, i); }

double diferenciaPendientes(int n, const vrasante_t* v, int i) {
    return v != nullptr ? diferencia(VistaArray{v, n}, i) : 0.0;
}

int signoAcuerdo(const Rasante& rasante, int i) { return signo(VistaVector{rasante}, i); }

int signoAcuerdo(int n, const vrasante_t* v, int i) { return v != nullptr ? signo(VistaArray{v, n}, i) : -1; }

bool haySolapamiento(const Rasante& rasante, int i) { return solapa(VistaVector{rasante}, rasante.TipoAcuerdo, i); }

bool cotaRasante(int n, const vrasante_t* v, double pk, double& cota) {
    if (v == nullptr || n <= 0) {
        cota = SIN_COTA;
        return false;
    }
    const VistaArray vista{v, n};
    return cotaConAcuerdos(vista, votaTipo(vista, leeAjusteTipoAcuerdo()), pk, cota);
}

bool cotaPoligonal(int n, const vrasante_t* v, double pk, double& cota) {
    if (v == nullptr || n <= 0) {
        cota = SIN_COTA;
        return false;
    }
    return cotaPoligonalArray(VistaArray{v, n}, pk, cota);
}

double correccionParabolica(int n, const vrasante_t* v, double pk) {
    return v != nullptr ? correccion(VistaArray{v, n}, pk) : 0.0;
}

bool cotaAcuerdoCircular(int n, const vrasante_t* v, int i, double pk, double& cota) {
    return v != nullptr && cotaCircular(VistaArray{v, n}, i, pk, cota);
}

double interpolaLineal(double x0, double y0, double x1, double y1, double x) {
    if (x1 == x0)
        return (y0 + y1) / 2.0;
    return y0 + (y1 - y0) / (x1 - x0) * (x - x0);
}

bool circuloTresPuntos(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                       double& radio) {
    // Relative to the first point, the centre (u, w) solves
    // 2 a u + 2 b w = a^2 + b^2 for the other two points (a, b).
    const double a1 = x2 - x1, b1 = y2 - y1;
    const double a2 = x3 - x1, b2 = y3 - y1;
    const double determinante = a1 * b2 - a2 * b1;
    if (std::fabs(determinante) < 0.0001)
        return false;
    double f1[3] = {2.0 * a1, 2.0 * b1, a1 * a1 + b1 * b1};
    double f2[3] = {2.0 * a2, 2.0 * b2, a2 * a2 + b2 * b2};
    if (std::fabs(f1[0]) < std::fabs(f2[0]))
        std::swap(f1, f2);
    if (f1[0] == 0.0)
        return false;
    const double factor = f2[0] / f1[0];
    const double pivote = f2[1] - factor * f1[1];
    if (std::fabs(pivote) < 0.00001)
        return false;
    const double w = (f2[2] - factor * f1[2]) / pivote;
    const double u = (f1[2] - f1[1] * w) / f1[0];
    cx = x1 + u;
    cy = y1 + w;
    radio = std::sqrt(u * u + w * w);
    return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(radio);
}

bool raicesCuadratica(double a, double b, double c, double& r1, double& r2) {
    r1 = r2 = 0.0;
    const double d = b * b - 4.0 * a * c;
    if (a == 0.0 || d < 0.0 || !std::isfinite(d))
        return false;
    const double raiz = std::sqrt(d);
    r1 = (-b + raiz) / (2.0 * a);
    r2 = (-b - raiz) / (2.0 * a);
    if (r1 < r2)
        std::swap(r1, r2);
    return true;
}

int leeVerticesRasante(int& tipo, const char* ruta, vrasante_t* vertices, int capacidad) {
    if (vertices == nullptr || capacidad < 0)
        capacidad = 0;
    int n = 0;
    lectura::Diagnostico diagnostico;
    const bool bien = recorreFicheroRasante(ruta, diagnostico, [&](const vrasante_t& v) {
        if (n >= capacidad)
            return false;
        vertices[n++] = v;
        return true;
    });
    if (!bien)
        return 0;
    tipo = votaTipo(VistaArray{vertices, n}, leeAjusteTipoAcuerdo(), true);
    return n;
}

// ---------------------------------------------------------------------------
// Rasante

Rasante::Rasante() = default;

Rasante::Rasante(const Rasante& otra) : Vector<vrasante_t>(), variante_(otra.variante_) { *this = otra; }

Rasante& Rasante::operator=(const Rasante& otra) {
    if (this == &otra)
        return *this;
    setNumElementos(0);
    for (int i = 0; i < otra.getNumElementos(); ++i) {
        const vrasante_t& o = otra.getElemento(i);
        vrasante_t v{};
        v.pk = o.pk;
        v.cota = o.cota;
        v.kv = o.kv;
        v.tangente = o.tangente;
        v.flecha = o.flecha;
        anade(v);
    }
    TipoAcuerdo = otra.TipoAcuerdo;
    letraTipo_ = otra.letraTipo_;
    return *this;
}

int Rasante::lee(const char* ruta, lectura::Diagnostico* diagnostico) {
    // One pass straight into the blocks: nothing is counted beforehand, so
    // a file that grows while it is read cannot overrun anything.
    setNumElementos(0);
    bool sinMemoria = false;
    lectura::Diagnostico d;
    char letra = 0;
    const bool bien = recorreFicheroRasante(
        ruta, d,
        [&](const vrasante_t& v) {
            sinMemoria = anade(v) < 0;
            return !sinMemoria;
        },
        &letra);
    if (bien && !sinMemoria && getNumElementos() == 0 && d.bien())
        d.motivo = lectura::Diagnostico::SIN_DATOS;
    if (sinMemoria)
        d.motivo = lectura::Diagnostico::NO_SE_PUEDE_LEER;
    if (diagnostico != nullptr)
        *diagnostico = d;
    if (!bien || sinMemoria) {
        setNumElementos(0);
        return 0;
    }
    TipoAcuerdo = votaTipo(VistaVector{*this}, leeAjusteTipoAcuerdo(), true);
    letraTipo_ = (letra == 'P' || letra == 'C') ? letra : 0;
    return getNumElementos();
}

bool Rasante::guarda(const char* ruta, std::string* error) const {
    plataforma::FicheroSeguro fichero(ruta != nullptr ? ruta : "");
    if (!fichero.abierto())
        return fichero.termina(error);
    // "%10.3lf %8.3lf %9.3lf %8.3lf %8.6lf\n" (Flecha with the build's
    // decimals), each field checked to read back as written (finite), the
    // lines gathered into blocks for the file.
    const int ANCHOS[] = {10, 8, 9, 8, 8};
    const int DECIMALES[] = {3, 3, 3, 3, variante_.decimalesFlecha};
    constexpr size_t BLOQUE = size_t{1} << 16;
    std::string bloque;
    bloque.reserve(BLOQUE + 2 * LARGO_LINEA);
    for (int i = 0; i < getNumElementos(); ++i) {
        const vrasante_t& v = getElemento(i);
        const double valores[] = {v.pk, v.cota, v.kv, v.tangente, v.flecha};
        const size_t inicio = bloque.size();
        bool bien = true;
        for (int k = 0; k < 5 && bien; ++k) {
            if (k > 0)
                bloque += ' ';
            bien = lectura::anadeFijo(bloque, valores[k], ANCHOS[k], DECIMALES[k]);
        }
        if (!bien || bloque.size() - inicio > LARGO_LINEA) {
            fichero.falla(
                plataforma::formatea("El v\u00e9rtice %d de la rasante tiene un valor que no se puede guardar", i + 1));
            return fichero.termina(error);
        }
        if (letraTipo_ != 0) {
            bloque += ' ';
            bloque += letraTipo_;
        }
        bloque += '\n';
        if (bloque.size() >= BLOQUE) {
            fichero.escribe(bloque);
            bloque.clear();
        }
    }
    fichero.escribe(bloque);
    return fichero.termina(error);
}

void Rasante::asigna(int n, const vrasante_t* vertices) {
    setNumElementos(0);
    if (vertices == nullptr)
        return;
    for (int i = 0; i < n; ++i)
        anade(vertices[i]);
}

vrasante_t* Rasante::getDatos() {
    marcaCambio();  // the caller may write through the pointer
    return contiguo();
}

void Rasante::preparaCotas() const {
    const void* almacen = &plataforma::registro();
    const uint64_t version = RegistroConf::getVersion();
    if (tipoCotas_ != SIN_DECIDIR && version == versionAjustes_ && almacen == almacenAjustes_)
        return;
    const VistaVector v{*this};
    tipoCotas_ = votaTipo(v, leeAjusteTipoAcuerdo());
    versionAjustes_ = version;
    almacenAjustes_ = almacen;

    // Each curve's stations and circle, computed once by the very functions
    // the scan of cotaConAcuerdos calls, so that the results are the same.
    const int n = v.size();
    const double infinito = std::numeric_limits<double>::infinity();
    curvas_.assign(static_cast<size_t>(n > 0 ? n : 0), CurvaCota{infinito, -infinito});
    for (int i = 1; i < n - 1; ++i) {
        CurvaCota& c = curvas_[static_cast<size_t>(i)];
        const vrasante_t& p = v[i];
        c.signo = signo(v, i);
        if (tipoCotas_ == CIRCULAR && !(p.kv <= 0.0)) {
            double s0, e0;
            c.circulo = circuloAcuerdo(v, i, s0, e0, c.cx, c.cy, c.radio);
            c.desde = s0 + MARGEN;
            c.hasta = e0 - MARGEN;
        } else if (tipoCotas_ == PARABOLICO && p.kv > 0.0) {
            c.desde = p.pk - p.tangente + MARGEN;
            c.hasta = p.pk + p.tangente - MARGEN;
        }
        if (std::isnan(c.desde) || std::isnan(c.hasta)) {
            c.desde = infinito;  // holds no station, as the comparisons with NaN
            c.hasta = -infinito;
        }
    }
    hastaMaximo_.assign(curvas_.size(), -infinito);
    desdeMinimo_.assign(curvas_.size() + 1, infinito);
    for (size_t i = 1; i < curvas_.size(); ++i)
        hastaMaximo_[i] = std::max(hastaMaximo_[i - 1], curvas_[i].hasta);
    for (size_t i = curvas_.size(); i-- > 0;)
        desdeMinimo_[i] = std::min(desdeMinimo_[i + 1], curvas_[i].desde);
    enOrden_ = true;
    for (int i = 0; i + 1 < n && enOrden_; ++i)
        enOrden_ = v[i].pk <= v[i + 1].pk;
}

int Rasante::curvaEn(double pk) const {
    const int n = static_cast<int>(curvas_.size());
    if (n < 3)
        return -1;
    // No curve before the first whose `hasta` (or an earlier one's) reaches
    // pk holds it; none from where every `desde` lies beyond it.
    const auto primero = std::lower_bound(hastaMaximo_.begin() + 1, hastaMaximo_.begin() + (n - 1), pk);
    for (int i = static_cast<int>(primero - hastaMaximo_.begin()); i < n - 1; ++i) {
        if (desdeMinimo_[static_cast<size_t>(i)] > pk)
            break;
        const CurvaCota& c = curvas_[static_cast<size_t>(i)];
        if (c.desde <= pk && pk <= c.hasta)
            return i;
    }
    return -1;
}

bool Rasante::cotaPoligonalRapida(double pk, double& cota) const {
    const VistaVector v{*this};
    const int n = v.size();
    int i = 0;
    if (enOrden_ && n > 2) {
        // Stations in order: every vertex more than 2e-4 before pk but the
        // last of them is neither at pk nor starts a stretch that holds it.
        int bajo = 0, alto = n;
        const double limite = pk - 2.0 * COINCIDENCIA_VERTICE;
        while (bajo < alto) {
            const int medio = (bajo + alto) / 2;
            if (v[medio].pk < limite)
                bajo = medio + 1;
            else
                alto = medio;
        }
        i = bajo > 0 ? bajo - 1 : 0;
    }
    return cotaPoligonalArray(v, pk, cota, i);
}

bool Rasante::getCota(double pk, double& cota) const {
    if (getNumElementos() == 0) {
        cota = SIN_COTA;
        return false;
    }
    // What cotaConAcuerdos answers, from the curves prepared once.
    preparaCotas();
    const VistaVector v{*this};
    cota = SIN_COTA;
    if (tipoCotas_ == CIRCULAR || tipoCotas_ == PARABOLICO) {
        const int i = curvaEn(pk);
        if (i >= 0) {
            const CurvaCota& c = curvas_[static_cast<size_t>(i)];
            if (tipoCotas_ == PARABOLICO) {
                const vrasante_t& p = v[i];
                const double recta = pk >= p.pk ? cotaTramo(v, i, pk) : cotaTramo(v, i - 1, pk);
                const double x = pk > p.pk ? (p.pk + p.tangente) - pk : pk - (p.pk - p.tangente);
                cota = recta + c.signo * x * x / (2.0 * p.kv);
                return true;
            }
            double u1, u2;
            if (c.circulo && raicesCuadratica(1.0, 0.0, (pk - c.cx) * (pk - c.cx) - c.radio * c.radio, u1, u2)) {
                cota = c.cy + (c.signo == -1 ? u1 : u2);
                if (std::isfinite(cota))
                    return true;
            }
        }
    }
    return cotaPoligonalRapida(pk, cota);
}

bool Rasante::getCotaPoligonal(double pk, double& cota) const {
    cota = SIN_COTA;
    for (int i = 0; i + 1 < getNumElementos(); ++i) {
        const vrasante_t& a = getElemento(i);
        const vrasante_t& b = getElemento(i + 1);
        if (a.pk <= pk && pk <= b.pk) {
            cota = interpolaLineal(a.pk, a.cota, b.pk, b.cota, pk);
            return true;
        }
    }
    return false;
}

bool Rasante::getPendiente(double pk, double& pendiente) const {
    const int n = getNumElementos();
    pendiente = 0.0;
    if (n == 0)
        return false;
    const VistaVector v{*this};
    pendiente = pendienteSiguiente(v, 0);
    if (pk <= v[0].pk)
        return true;
    for (int i = 1; i < n - 1; ++i) {
        const vrasante_t& p = v[i];
        if (p.kv > 0.0 && p.pk - p.tangente <= pk && pk <= p.pk + p.tangente) {
            pendiente = pendienteAnterior(v, i) + signo(v, i) * (pk - (p.pk - p.tangente)) / p.kv;
            return true;
        }
    }
    for (int j = 0; j + 1 < n; ++j) {
        if (v[j].pk <= pk && pk <= v[j + 1].pk) {
            pendiente = pendienteEntre(v[j], v[j + 1]);
            return true;
        }
    }
    return false;
}

double Rasante::getPKInicial() const { return getNumElementos() > 0 ? getElemento(0).pk : 0.0; }

double Rasante::getPKFinal() const { return getNumElementos() > 0 ? getElemento(getNumElementos() - 1).pk : 0.0; }

int Rasante::buscaVerticeCercano(double pk) const {
    int mejor = -1;
    double distancia = 0.0;
    for (int i = 0; i < getNumElementos(); ++i) {
        const double d = std::fabs(pk - getElemento(i).pk);
        if (mejor < 0 || d < distancia) {
            mejor = i;
            distancia = d;
        }
    }
    return mejor;
}

void Rasante::desplazaCotas(double dz) {
    for (int i = 0; i < getNumElementos(); ++i)
        (*this)[i].cota += dz;
}

void Rasante::actualizaAcuerdos() { TipoAcuerdo = votaTipo(VistaVector{*this}, leeAjusteTipoAcuerdo()); }

void Rasante::calculaKvYFlecha() {
    if (TipoAcuerdo != PARABOLICO && TipoAcuerdo != CIRCULAR)
        return;
    const VistaVector vista{*this};
    for (int i = 1; i < getNumElementos(); ++i) {
        vrasante_t& p = (*this)[i];
        relacionesCurva(TipoAcuerdo, diferencia(vista, i), semiangulo(vista, i), 0, p.tangente, p.kv, p.tangente,
                        p.flecha);
    }
}

void Rasante::calculaTangenteYFlecha() { calculaTangenteYFlecha(0, getNumElementos() - 1); }

void Rasante::calculaTangenteYFlecha(int desde, int hasta) {
    if (TipoAcuerdo != PARABOLICO && TipoAcuerdo != CIRCULAR)
        return;
    const VistaVector vista{*this};
    const int fin = std::min(variante_.tangenteEnUltimo ? getNumElementos() : getNumElementos() - 1, hasta + 1);
    for (int i = std::max(desde, 1); i < fin; ++i) {
        vrasante_t& p = (*this)[i];
        relacionesCurva(TipoAcuerdo, diferencia(vista, i), semiangulo(vista, i), 1, p.kv, p.kv, p.tangente, p.flecha);
    }
}

namespace {

// Sets one curve value of vertex i of the grade line `vista` (`p` is that
// vertex, to write) and derives the other two; `columna` 0 tangent, 1 Kv,
// 2 external distance. REFUSADO, and the vertex restored byte for byte,
// when its curve overlaps a neighbour's.
template <class V, class A>
int fijaCurva(const V& vista, vrasante_t& p, int tipo, int i, int columna, double valor, const A& angulos) {
    const vrasante_t copia = p;
    if (columna == 1 && i == 0) {
        p.kv = p.tangente = p.flecha = 0.0;
    } else if (tipo == Rasante::PARABOLICO || tipo == Rasante::CIRCULAR) {
        double kv, t, f;
        // Only a circular curve needs the half angle.
        const double a = tipo == Rasante::CIRCULAR ? semiangulo(vista, i, angulos) : 0.0;
        relacionesCurva(tipo, diferencia(vista, i), a, columna, valor, kv, t, f);
        p.kv = kv;
        p.tangente = t;
        p.flecha = f;
    } else {
        // An unknown curve kind stores the value and derives nothing.
        (columna == 0 ? p.tangente : columna == 1 ? p.kv : p.flecha) = valor;
    }
    if (solapa(vista, tipo, i, angulos)) {
        std::memcpy(&p, &copia, sizeof p);
        return Rasante::REFUSADO;
    }
    return 1;
}

}  // namespace

int Rasante::fijaValorCurva(int i, Valor cual, double valor) {
    if (i < 0 || i >= getNumElementos())
        return REFUSADO;
    vrasante_t& p = (*this)[i];
    const int columna = cual == Valor::TANGENTE ? 0 : cual == Valor::KV ? 1 : 2;
    return fijaCurva(VistaVector{*this}, p, TipoAcuerdo, i, columna, valor, AngulosAlVuelo{});
}

CopiaCurvas::CopiaCurvas(const Rasante& rasante) : tipo_(rasante.TipoAcuerdo) {
    const int n = rasante.getNumElementos();
    vertices_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        vertices_[static_cast<size_t>(i)] = rasante.getElemento(i);
    if (tipo_ != Rasante::CIRCULAR || n < 2)
        return;
    angulos_.resize(static_cast<size_t>(n) - 1);
    cosenos_.resize(static_cast<size_t>(n) - 1);
    const VistaArray vista{vertices_.data(), n};
    for (int k = 0; k + 1 < n; ++k) {
        angulos_[static_cast<size_t>(k)] = AngulosAlVuelo{}.siguiente(vista, k);
        cosenos_[static_cast<size_t>(k)] = std::cos(angulos_[static_cast<size_t>(k)]);
    }
}

int CopiaCurvas::setKv(int i, double valor) {
    const int n = getNumElementos();
    if (i < 0 || i >= n)
        return Rasante::REFUSADO;
    const AngulosGuardados angulos{angulos_.data(), cosenos_.data(), n};
    return fijaCurva(VistaArray{vertices_.data(), n}, vertices_[static_cast<size_t>(i)], tipo_, i, 1, valor, angulos);
}

int Rasante::setTangente(int i, double valor) { return fijaValorCurva(i, Valor::TANGENTE, valor); }

int Rasante::setKv(int i, double valor) { return fijaValorCurva(i, Valor::KV, valor); }

int Rasante::setFlecha(int i, double valor) { return fijaValorCurva(i, Valor::FLECHA, valor); }

bool Rasante::calculaPuntoPaso(double pk, double cota, int i, double& kv, double& tangente, double& flecha) const {
    if (i < 0 || i >= getNumElementos())
        return false;
    double recta;
    if (!getCotaPoligonal(pk, recta))
        return false;
    const double desvio = std::fabs(cota - recta);
    const double g = diferenciaPendientes(*this, i);
    if (desvio == 0.0 || g == 0.0)
        return false;  // no curve of this vertex passes through the point
    const double a = 1.0 / (2.0 * desvio);
    const double b = -2.0 / g;
    const double c = (pk - getElemento(i).pk) * (2.0 / g);
    const double d = b * b + std::fabs(4.0 * a * c);
    const double x = g >= 0.0 ? (std::sqrt(d) - b) / (2.0 * a) : (-b - std::sqrt(d)) / (2.0 * a);
    const double k = x * x / (2.0 * desvio);
    const double t = std::fabs(g * k / 2.0);
    const double f = std::fabs(g * t / 4.0);
    if (!std::isfinite(k) || !std::isfinite(t) || !std::isfinite(f))
        return false;
    kv = k;
    tangente = t;
    flecha = f;
    return true;
}
