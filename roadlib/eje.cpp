// The vertex record, the norm block and the .eje file.

#include "roadlib/eje.h"

#include "platform/ficheros.h"
#include "platform/texto.h"
#include "roadlib/clotoide_nucleo.h"
#include "roadlib/configuracion.h"
#include "roadlib/geometria.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace geo;

namespace {

constexpr double VALOR_MAXIMO = 1e9;           // metres; anything larger in a file is malformed
constexpr double LIMITE_ARCO = 3.12588469073;  // 199 gon in radians

// Cuts a line copy into tokens at blanks, tabs and line ends, in place.
// Returns how many tokens there are; at most `max` are kept.
int separaTokens(char* linea, char* tokens[], int max) {
    int n = 0;
    char* p = linea;
    while (*p != '\0') {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (*p == '\0')
            break;
        if (n < max)
            tokens[n] = p;
        ++n;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            ++p;
        if (*p != '\0')
            *p++ = '\0';
    }
    return n;
}

// A number token read as C's atof would read it: the longest decimal prefix,
// 0 when there is none. A value that is not finite or beyond the largest
// sensible size is refused.
bool leeNumero(std::string_view token, double& valor) {
    double v;
    if (!lectura::leeNumeroInicial(token, v))
        v = plataforma::prefijoReal(std::string(token).c_str());  // no number (0), or one that is not finite
    if (!std::isfinite(v) || std::fabs(v) > VALOR_MAXIMO)
        return false;
    valor = v;
    return true;
}
bool leeNumero(const char* token, double& valor) {
    return leeNumero(std::string_view(token, std::strlen(token)), valor);
}

// Writes a formatted line; false when the stream refused it.
bool escribeLinea(FILE* f, const char* texto, int n) {
    return n >= 0 && std::fwrite(texto, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
}

// Lines of the file are read in pieces of at most this many characters.
constexpr size_t LARGO_LINEA = 255;

// A radius or parameter too small for the file's eight decimals is written
// with an exponent, so that it stays non-zero (and the element its kind).
bool necesitaExponente(double v) { return v != 0.0 && alDecimalDelFichero(v) == 0.0; }

double radioDelFichero(double v) {
    const double redondeado = alDecimalDelFichero(v);
    return v != 0.0 && redondeado == 0.0 ? plataforma::prefijoReal(plataforma::formatea("%.8le", v).c_str())
                                         : redondeado;
}

}  // namespace

double alDecimalDelFichero(double v) {
    // Beyond 2^53 / 1e8 a double holds no more than eight decimals anyway.
    if (!(std::fabs(v) < 9e7))
        return v;
    return std::round(v * 1e8) / 1e8;
}

// ---------------------------------------------------------------- VerticeEje

bool VerticeEje::lee(const char* linea) {
    if (linea == nullptr)
        return false;
    // The six numbers of a line, in the file's order.
    const auto asigna = [this](const double(&v)[6]) {
        PK = v[0];
        X = v[1];
        Y = v[2];
        azimut = v[3];
        parametro = v[4];
        radio = v[5];
        return true;
    };
    const size_t largo = std::strlen(linea);
    if (largo < 512) {
        // The tokens read in place (a longer line is cut to 511 characters
        // first, below), each number as it is found: a token that starts a
        // number (a digit, or a point or minus sign before one) and holds
        // nothing after it is read in the same pass that finds its end.
        const char* p = linea;
        const char* const fin = linea + largo;
        const auto separador = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        const auto cifra = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
        double v[6];
        int n = 0;
        for (;;) {
            while (p < fin && separador(*p))
                ++p;
            if (p == fin)
                break;
            if (n == 6)
                return false;
            double valor;
            const char* finToken = nullptr;
            if (cifra(*p) || (*p == '-' && p + 1 < fin && cifra(p[1]))) {
                const auto r = std::from_chars(p, fin, valor);
                if (r.ec == std::errc() && (r.ptr == fin || separador(*r.ptr)) && std::isfinite(valor) &&
                    std::fabs(valor) <= VALOR_MAXIMO)
                    finToken = r.ptr;
            }
            if (finToken == nullptr) {
                finToken = p;
                while (finToken < fin && !separador(*finToken))
                    ++finToken;
                if (!leeNumero(std::string_view(p, static_cast<size_t>(finToken - p)), valor))
                    return false;
            }
            v[n++] = valor;
            p = finToken;
        }
        if (n != 6)
            return false;
        return asigna(v);
    }
    char copia[512];
    plataforma::copiaAcotada(copia, sizeof copia, linea);
    char* tokens[6];
    if (separaTokens(copia, tokens, 6) != 6)
        return false;
    double v[6];
    for (int i = 0; i < 6; ++i)
        if (!leeNumero(tokens[i], v[i]))
            return false;
    return asigna(v);
}

bool VerticeEje::formatea(std::string& linea) const {
    // "%15.8lf %20.8lf %20.8lf %15.8lf %15.8lf %15.8lf\n", without printf:
    // axis files of a hundred thousand vertices are written often.
    const struct {
        double valor;
        int ancho;
        bool radio;  // a radius or parameter: non-zero stays non-zero
    } campos[] = {{PK, 15, false},     {X, 20, false},        {Y, 20, false},
                  {azimut, 15, false}, {parametro, 15, true}, {radio, 15, true}};
    char texto[6 * 400];
    size_t n = 0;
    linea.clear();
    for (const auto& c : campos) {
        // A value the reader would not read back is not written.
        if (!std::isfinite(c.valor) || std::fabs(c.valor) > VALOR_MAXIMO)
            return false;
        const size_t cabe = sizeof texto - n - 1;
        int m;
        if (c.radio && necesitaExponente(c.valor)) {
            m = plataforma::formateaEn(texto + n, cabe, "%*.8le", c.ancho, c.valor);
            if (m >= 0 && static_cast<size_t>(m) >= cabe)
                m = -1;
        } else {
            m = plataforma::formateaFijo(texto + n, cabe, c.valor, c.ancho, 8);
        }
        if (m < 0)
            return false;
        n += static_cast<size_t>(m);
        texto[n++] = ' ';
    }
    texto[n - 1] = '\n';
    linea.assign(texto, n);
    return true;
}

bool VerticeEje::escribe(FILE* f) const {
    std::string linea;
    if (f == nullptr || !formatea(linea))
        return false;
    return escribeLinea(f, linea.data(), static_cast<int>(linea.size()));
}

void VerticeEje::alPrecisionDelFichero() {
    PK = alDecimalDelFichero(PK);
    X = alDecimalDelFichero(X);
    Y = alDecimalDelFichero(Y);
    azimut = alDecimalDelFichero(azimut);
    parametro = radioDelFichero(parametro);
    radio = radioDelFichero(radio);
}

void VerticeEje::escribeEtiqueta(char* texto, size_t tam) const {
    if (texto == nullptr || tam == 0)
        return;
    texto[0] = '\0';
    double valor;
    int indiceEntero;
    switch (tipo) {
    case 0: plataforma::copiaAcotada(texto, tam, getTexto(1, 71, 2)); return;
    case 1:
        valor = std::fabs(radio);
        indiceEntero = 3;
        break;
    case 2:
        valor = parametro;
        indiceEntero = 5;
        break;
    default: return;
    }
    // A whole number is one equal to its value truncated to an integer.
    const char* formato = getTexto(1, 71, std::trunc(valor) == valor ? indiceEntero : indiceEntero + 1);
    plataforma::formateaEn(texto, tam, formato, valor);
}

std::string VerticeEje::getEtiqueta() const {
    char texto[64];
    escribeEtiqueta(texto, sizeof texto);
    return texto;
}

bool VerticeEje::getCentro(Punto3D& centro) const {
    if (tipo != 1)
        return false;
    centro = puntoPolar(getPunto(), std::fabs(radio), azimut + 100.0 * calculaSigno(radio));
    return true;
}

RegistroGeometria VerticeEje::getRegistro() const {
    RegistroGeometria r;
    r.tipo = tipo;
    r.PK = PK;
    r.X = X;
    r.Y = Y;
    r.Z = Z;
    r.azimut = azimut;
    r.radio = radio;
    r.parametro = parametro;
    r.longitud = longitud;
    return r;
}

// ---------------------------------------------------------------- NormaEje

NormaEje::NormaEje() {
    {
        StrConf f("Eje", "FicheroNorma", "ES-KVR3.DAT");
        plataforma::copiaAcotada(fichero, sizeof fichero, f.getValor());
    }
    velocidad = RealConf("Eje", "Velocidad", 80.0, 0.0, 1000.0).getValor();
    entero = 0;
}

bool NormaEje::lee(const char* linea) {
    if (linea == nullptr)
        return false;
    // Only a line whose first token starts with '*' is a header.
    const char* inicio = linea;
    while (*inicio == ' ' || *inicio == '\t' || *inicio == '\n' || *inicio == '\r')
        ++inicio;
    if (*inicio != '*')
        return false;
    char copia[512];
    plataforma::copiaAcotada(copia, sizeof copia, linea);
    char* tokens[4];
    const int n = separaTokens(copia, tokens, 4);
    if (n < 1 || tokens[0][0] != '*')
        return false;
    int siguiente;
    const char* nombre;
    if (tokens[0][1] != '\0') {
        nombre = tokens[0] + 1;
        siguiente = 1;
    } else {
        if (n < 2)
            return false;
        nombre = tokens[1];
        siguiente = 2;
    }
    plataforma::copiaAcotada(fichero, sizeof fichero, nombre);
    leido_ = fichero;
    double v;
    if (n < siguiente + 2 || !leeNumero(tokens[siguiente], v))
        return false;
    velocidad = alDecimalDelFichero(v);
    entero = plataforma::prefijoEntero(tokens[siguiente + 1]);
    return true;
}

bool NormaEje::formatea(std::string& linea) const {
    linea.clear();
    if (estaVacia())
        return false;
    // Without drive, folders and extension; a name read from a file is its
    // base name already and is written as read (taking an extension off again
    // would shorten a name with two dots at every save). A blank inside would
    // cut the name from its speed when the line is read again.
    std::string nombre = leido_ == fichero ? std::string(fichero) : std::string(getNombreBase(fichero));
    if (nombre.empty())
        return false;
    for (char& c : nombre)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            c = '_';
    std::string numero;
    if (std::fabs(velocidad) > VALOR_MAXIMO || !lectura::textoReleible("%8.3lf", velocidad, numero))
        return false;
    linea = plataforma::formatea("%c %s %s %d", '*', nombre.c_str(), numero.c_str(), entero);
    return linea.size() <= LARGO_LINEA;  // a longer line would be read in pieces
}

bool NormaEje::escribe(FILE* f) const {
    std::string linea;
    if (f == nullptr || !formatea(linea))
        return false;
    linea += "\n\n";
    return escribeLinea(f, linea.data(), static_cast<int>(linea.size()));
}

// ---------------------------------------------------------------- Eje

struct ConfiguracionEje {
    AcotacionConf acotacion;
    NormaEje norma;
};

namespace {
thread_local int ambitosConfiguracion = 0;
thread_local std::unique_ptr<ConfiguracionEje> configuracionFija;
thread_local uint64_t versionConfiguracion = 0;
thread_local std::string raizConfiguracion;

// The shared reading, read again when a setting was written or the roots
// changed since; null outside every ConfiguracionEjeFija.
const ConfiguracionEje* configuracionVigente() {
    if (ambitosConfiguracion == 0)
        return nullptr;
    if (!configuracionFija || versionConfiguracion != RegistroConf::getVersion() ||
        raizConfiguracion != RegistroConf::getClaveValores()) {
        // Reading writes the defaults of missing values: take the version after it.
        configuracionFija = std::make_unique<ConfiguracionEje>();
        versionConfiguracion = RegistroConf::getVersion();
        raizConfiguracion = RegistroConf::getClaveValores();
    }
    return configuracionFija.get();
}
}  // namespace

ConfiguracionEjeFija::ConfiguracionEjeFija() { ++ambitosConfiguracion; }

ConfiguracionEjeFija::~ConfiguracionEjeFija() {
    if (--ambitosConfiguracion == 0)
        configuracionFija.reset();
}

Eje::Eje() : Eje(configuracionVigente()) {}

Eje::Eje(const ConfiguracionEje* fija)
    : acotacion_(fija != nullptr ? fija->acotacion : AcotacionConf()),
      norma_(fija != nullptr ? fija->norma : NormaEje()) {}

Eje& Eje::operator=(const Eje& otro) {
    if (this == &otro)
        return *this;
    VectorOrdenable<VerticeEje>::operator=(otro);
    marcaCambio();
    realEditor = otro.realEditor;
    acotacion_ = otro.acotacion_;
    norma_ = otro.norma_;
    std::memcpy(nombre_, otro.nombre_, sizeof nombre_);
    datosEditor[0] = datosEditor[1] = 0;
    textoEditor[0] = '\0';
    return *this;
}

void Eje::setNombre(const char* nombre) { plataforma::copiaAcotada(nombre_, sizeof nombre_, nombre ? nombre : ""); }

int Eje::lee(const char* ruta, lectura::Diagnostico* informe) {
    lectura::Diagnostico propio;
    lectura::Diagnostico& diagnostico = informe != nullptr ? *informe : propio;
    diagnostico = lectura::Diagnostico();
    setNumElementos(0);
    // Only a plain file: a device such as /dev/zero would never end.
    lectura::FicheroLectura f(ruta);
    if (!f.abierto()) {
        diagnostico.motivo = f.motivo();
        return 0;
    }
    // Lines of at most 255 characters; a longer one is read as several.
    lectura::LectorLineas lector(f.get(), LARGO_LINEA, lectura::Exceso::PARTE);
    std::string linea;
    while (lector.siguiente(linea)) {
        if (linea.find_first_not_of(" \t\r") == std::string::npos)
            continue;  // an empty line
        if (norma_.lee(linea.c_str()))
            continue;
        VerticeEje v;
        if (v.lee(linea.c_str())) {
            v.alPrecisionDelFichero();
            anade(v);
        } else {
            diagnostico.lineaMal(lector.numero());
        }
    }
    if (lector.error()) {
        diagnostico.motivo = lectura::Diagnostico::NO_SE_PUEDE_LEER;
        diagnostico.linea = 0;
    }
    if (getNumElementos() == 0) {
        if (diagnostico.bien())
            diagnostico.motivo = lectura::Diagnostico::SIN_DATOS;
        return 0;
    }
    recalculaLongitudes();
    eliminaCurvasNulas();
    calculaTipos();
    recalculaCoordenadas(0);
    ajustaAzimutClotoides();
    acotacion_.dibujada = 0;
    return getNumElementos();
}

bool Eje::escribe(const char* ruta, std::string* error) {
    plataforma::FicheroSeguro f(ruta != nullptr ? ruta : "");
    const auto falla = [&](const std::string& motivo) {
        f.falla(motivo);
        return f.termina(error);
    };
    if (!f.abierto())
        return f.termina(error);
    if (!norma_.estaVacia()) {
        std::string cabecera;
        if (norma_.formatea(cabecera))
            f.escribe(cabecera + "\n\n");
        else if (!cabecera.empty())
            return falla("La cabecera del eje (fichero de norma y velocidad) no se puede guardar: es demasiado larga");
    }
    partirCurvas200(*this);
    const int n = getNumElementos();
    std::string linea;
    for (int i = 0; i < n; ++i) {
        if (!getElemento(i).formatea(linea))
            return falla(
                plataforma::formatea("El v\u00e9rtice %d del eje tiene un valor que no se puede guardar", i + 1));
        f.escribe(linea);
    }
    return f.termina(error);
}

void Eje::recalculaLongitudes() {
    const int n = getNumElementos();
    for (int i = 0; i + 1 < n; ++i)
        vertice(i).longitud = getElemento(i + 1).PK - getElemento(i).PK;
}

void Eje::eliminaCurvasNulas() {
    // Compacts in one pass. The record examined sits at index w of the axis
    // as the removals leave it: its previous neighbour is the last one kept,
    // its next the following one not yet examined.
    const int n = getNumElementos();
    if (n < 2)
        return;
    auto terminaEn = [](const VerticeEje& v, double radio) {
        return v.longitud != 0.0 && std::fabs(std::fabs(radio) - v.parametro * v.parametro / v.longitud) < TOLERANCIA;
    };
    int w = 0;
    for (int r = 0; r + 1 < n; ++r) {
        VerticeEje v = getElemento(r);
        if (v.longitud == 0.0) {
            if (v.radio != 0.0 && w > 0 && terminaEn(getElemento(w - 1), v.radio) &&
                terminaEn(getElemento(r + 1), v.radio))
                continue;
            v.radio = 0.0;
            v.parametro = 0.0;
        }
        vertice(w++) = v;
    }
    vertice(w++) = getElemento(n - 1);
    if (w != n)
        setNumElementos(w);
}

void Eje::calculaTipos() {
    const int n = getNumElementos();
    for (int i = 0; i < n; ++i) {
        VerticeEje& v = vertice(i);
        if (v.radio == 0.0 && v.parametro == 0.0)
            v.tipo = 0;
        else if (v.parametro != 0.0)
            v.tipo = 2;
        else
            v.tipo = 1;
    }
    if (n > 0 && getElemento(n - 1).tipo == 1) {
        vertice(n - 1).tipo = 0;
        vertice(n - 1).radio = 0.0;
    }
}

void Eje::recalculaCoordenadas(int k) {
    const int n = getNumElementos();
    for (int i = k + 1 > 1 ? k + 1 : 1; i < n; ++i) {
        const VerticeEje& p = getElemento(i - 1);
        VerticeEje& v = vertice(i);
        const double a = p.azimut * angulos::GON_A_RAD_REDONDEADO;
        // Points are kept as the file keeps them, so that reading a saved
        // axis computes every later point exactly as before.
        if (p.tipo == 0 || (p.tipo == 1 && p.radio == 0.0)) {
            v.X = alDecimalDelFichero(p.X + p.longitud * std::sin(a));
            v.Y = alDecimalDelFichero(p.Y + p.longitud * std::cos(a));
        } else if (p.tipo == 1 && p.longitud > TOLERANCIA) {
            const double h = p.longitud / p.radio * 0.5;
            const double cuerda = 2.0 * p.radio * std::sin(h);
            v.X = alDecimalDelFichero(p.X + cuerda * std::sin(a + h));
            v.Y = alDecimalDelFichero(p.Y + cuerda * std::cos(a + h));
        }
    }
}

void Eje::ajustaAzimutClotoides() {
    const int n = getNumElementos();
    for (int i = 0; i + 1 < n; ++i) {
        if (getElemento(i).tipo != 2)
            continue;
        // A correction is kept only when it brings the clothoid's end within
        // the tolerance: otherwise every reading would turn it further. The
        // stored azimuth then stays, and the tangency check shows the vertex.
        const double guardado = getElemento(i).azimut;
        for (int correcciones = 0;; ++correcciones) {
            const VerticeEje& v = getElemento(i);
            const VerticeEje& siguiente = getElemento(i + 1);
            PuntoEje p;
            bool llega = false;
            double d = 0.0;
            if (calculaPunto(v.PK + v.longitud - 0.01, 0.0, p)) {
                llega = std::hypot(p.punto.x - siguiente.X, p.punto.y - siguiente.Y) <= 0.02;
                d = calculaAzimut(v.getPunto(), p.punto) - calculaAzimut(v.getPunto(), siguiente.getPunto());
            }
            if (llega)
                break;
            if (correcciones == 3 || !(std::fabs(d) < 100.0) || d == 0.0) {
                vertice(i).azimut = guardado;
                break;
            }
            vertice(i).azimut = alDecimalDelFichero(normalizaAzimut(v.azimut - d));
        }
    }
}

// ---------------------------------------------------------------- partirCurvas200

namespace {

// A curve is split only up to some 2,000 halves (1,024 times the limit): one
// of more than 500 turns is no road, and is left whole rather than cut into
// millions of records.
constexpr double MAX_PIEZAS_CURVA = 1024.0;
// The axis never grows past this many records by splitting.
constexpr int MAX_VERTICES_PARTIDOS = 1 << 24;

bool excedeLimite(const VerticeEje& v) {
    return v.tipo == 1 && std::fabs(v.radio) > TOLERANCIA && v.longitud / std::fabs(v.radio) > LIMITE_ARCO;
}

}  // namespace

void partirCurvas200(Eje& eje) {
    if (EnteroConf("Eje", "Curvas200", 1, 0, 0).getValor() == 0)
        return;
    const int n = eje.getNumElementos();
    int primera = 0;
    while (primera < n && !excedeLimite(eje.getElemento(primera)))
        ++primera;
    if (primera == n)
        return;  // the usual case: nothing to split

    // Each curve is split on its own circle (from its start point, azimuth
    // and radius), whatever the stations of the other records, into a new
    // list: a half that still exceeds the limit is split again.
    std::vector<VerticeEje> hechos;
    hechos.reserve(static_cast<size_t>(n) + 16);
    for (int j = 0; j < primera; ++j)
        hechos.push_back(eje.getElemento(j));
    int total = n;
    std::vector<VerticeEje> pila;  // second halves not yet examined, the next on top
    for (int j = primera; j < n; ++j) {
        pila.push_back(eje.getElemento(j));
        const bool partible = excedeLimite(pila.back()) &&
                              pila.back().longitud / std::fabs(pila.back().radio) / LIMITE_ARCO <= MAX_PIEZAS_CURVA;
        while (!pila.empty()) {
            VerticeEje actual = pila.back();
            pila.pop_back();
            while (partible && excedeLimite(actual) && total < MAX_VERTICES_PARTIDOS) {
                const double pk = alDecimalDelFichero(actual.PK + actual.longitud * 0.5);
                const PuntoEje en = nucleo_eje::enCurva(actual, pk);
                VerticeEje nuevo;
                nuevo.PK = pk;
                nuevo.tipo = 1;
                nuevo.X = alDecimalDelFichero(en.punto.x);
                nuevo.Y = alDecimalDelFichero(en.punto.y);
                nuevo.Z = en.punto.z;
                nuevo.azimut = alDecimalDelFichero(en.azimut);
                nuevo.radio = actual.radio;
                nuevo.parametro = 0.0;
                nuevo.longitud = actual.PK + actual.longitud - pk;
                actual.longitud = pk - actual.PK;
                pila.push_back(nuevo);
                ++total;
            }
            hechos.push_back(actual);
        }
    }
    eje.setNumElementos(0);
    for (const VerticeEje& v : hechos)
        eje.anade(v);
    // The points after the first split as reading the saved file computes
    // them: from the halves, at the file's precision.
    eje.recalculaCoordenadas(primera);
}
