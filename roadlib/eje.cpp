// The vertex record, the norm block and the .eje file.

#include "roadlib/eje.h"

#include "platform/ficheros.h"
#include "platform/texto.h"
#include "roadlib/clotoide_nucleo.h"
#include "roadlib/configuracion.h"
#include "roadlib/geometria.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <vector>

using namespace geo;

namespace {

constexpr double VALOR_MAXIMO = 1e9;  // metres; anything larger in a file is malformed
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
bool leeNumero(const char* token, double& valor) {
    const double v = plataforma::prefijoReal(token);
    if (!std::isfinite(v) || std::fabs(v) > VALOR_MAXIMO)
        return false;
    valor = v;
    return true;
}

bool finitos(std::initializer_list<double> valores) {
    for (double v : valores)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Writes a formatted line; false when the stream refused it.
bool escribeLinea(FILE* f, const char* texto, int n) {
    return n >= 0 && std::fwrite(texto, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
}

}  // namespace

// ---------------------------------------------------------------- VerticeEje

bool VerticeEje::lee(const char* linea) {
    if (linea == nullptr)
        return false;
    char copia[512];
    plataforma::copiaAcotada(copia, sizeof copia, linea);
    char* tokens[6];
    if (separaTokens(copia, tokens, 6) != 6)
        return false;
    double v[6];
    for (int i = 0; i < 6; ++i)
        if (!leeNumero(tokens[i], v[i]))
            return false;
    PK = v[0];
    X = v[1];
    Y = v[2];
    azimut = v[3];
    parametro = v[4];
    radio = v[5];
    return true;
}

bool VerticeEje::escribe(FILE* f) const {
    if (f == nullptr || !finitos({PK, X, Y, azimut, parametro, radio}))
        return false;
    // "%15.8lf %20.8lf %20.8lf %15.8lf %15.8lf %15.8lf\n", without printf:
    // axis files of a hundred thousand vertices are written often.
    const struct {
        double valor;
        int ancho;
    } campos[] = {{PK, 15}, {X, 20}, {Y, 20}, {azimut, 15}, {parametro, 15}, {radio, 15}};
    char linea[6 * 400];
    size_t n = 0;
    for (const auto& c : campos) {
        const int m = plataforma::formateaFijo(linea + n, sizeof linea - n - 1, c.valor, c.ancho, 8);
        if (m < 0)
            return false;
        n += static_cast<size_t>(m);
        linea[n++] = ' ';
    }
    linea[n - 1] = '\n';
    return escribeLinea(f, linea, static_cast<int>(n));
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
    double v;
    if (n < siguiente + 2 || !leeNumero(tokens[siguiente], v))
        return false;
    velocidad = v;
    entero = plataforma::prefijoEntero(tokens[siguiente + 1]);
    return true;
}

bool NormaEje::escribe(FILE* f) const {
    if (f == nullptr || estaVacia() || !std::isfinite(velocidad))
        return false;
    // Without drive, folders and extension; a blank inside would cut the name
    // from its speed when the line is read again.
    std::string nombre = getNombreBase(fichero);
    if (nombre.empty())
        return false;
    for (char& c : nombre)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            c = '_';
    const std::string linea = plataforma::formatea("%c %s %8.3lf %d\n\n", '*', nombre.c_str(), velocidad, entero);
    return escribeLinea(f, linea.data(), static_cast<int>(linea.size()));
}

// ---------------------------------------------------------------- Eje

Eje::Eje() = default;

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

int Eje::lee(const char* ruta) {
    setNumElementos(0);
    // Only a plain file: a device such as /dev/zero would never end.
    struct stat datos;
    if (ruta == nullptr || stat(ruta, &datos) != 0 || !S_ISREG(datos.st_mode))
        return 0;
    FILE* f = abreFicheroLectura(ruta);
    if (f == nullptr)
        return 0;
    // Lines of at most 255 characters; a longer one is read as several.
    char linea[256];
    while (std::fgets(linea, sizeof linea, f) != nullptr) {
        if (linea[0] == '\n' || linea[0] == '\0')
            continue;
        if (norma_.lee(linea))
            continue;
        VerticeEje v;
        if (v.lee(linea))
            anade(v);
    }
    cierraFichero(f);
    if (getNumElementos() == 0)
        return 0;
    recalculaLongitudes();
    eliminaCurvasNulas();
    calculaTipos();
    recalculaCoordenadas(0);
    ajustaAzimutClotoides();
    acotacion_.dibujada = 0;
    return getNumElementos();
}

bool Eje::escribe(const char* ruta) {
    if (ruta == nullptr)
        return false;
    plataforma::FicheroSeguro f(ruta);
    if (!f.abierto())
        return false;
    if (!norma_.estaVacia())
        norma_.escribe(f.get());
    partirCurvas200(*this);
    const int n = getNumElementos();
    for (int i = 0; i < n; ++i) {
        if (!getElemento(i).escribe(f.get())) {
            f.falla();
            return false;
        }
    }
    return f.confirma();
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
        const double a = p.azimut * GON_A_RAD;
        if (p.tipo == 0 || (p.tipo == 1 && p.radio == 0.0)) {
            v.X = p.X + p.longitud * std::sin(a);
            v.Y = p.Y + p.longitud * std::cos(a);
        } else if (p.tipo == 1 && p.longitud > TOLERANCIA) {
            const double h = p.longitud / p.radio * 0.5;
            const double cuerda = 2.0 * p.radio * std::sin(h);
            v.X = p.X + cuerda * std::sin(a + h);
            v.Y = p.Y + cuerda * std::cos(a + h);
        }
    }
}

void Eje::ajustaAzimutClotoides() {
    const int n = getNumElementos();
    for (int i = 0; i + 1 < n; ++i) {
        if (getElemento(i).tipo != 2)
            continue;
        for (int correcciones = 0;; ++correcciones) {
            const VerticeEje& v = getElemento(i);
            const VerticeEje& siguiente = getElemento(i + 1);
            PuntoEje p;
            if (!calculaPunto(v.PK + v.longitud - 0.01, 0.0, p))
                break;
            if (std::hypot(p.punto.x - siguiente.X, p.punto.y - siguiente.Y) <= 0.02 || correcciones == 3)
                break;
            const double d = calculaAzimut(v.getPunto(), p.punto) - calculaAzimut(v.getPunto(), siguiente.getPunto());
            if (!(std::fabs(d) < 100.0))
                break;
            vertice(i).azimut = normalizaAzimut(v.azimut - d);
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

// The axis while curves are being split, without moving the records that
// follow: the records done, the one being examined, the second halves not yet
// examined (a stack whose top comes first) and the original records left.
struct EjeEnPartes {
    const std::vector<VerticeEje>& hechos;
    const VerticeEje& actual;
    const std::vector<VerticeEje>& pila;
    const Eje& original;
    int siguiente;  // first original record not yet taken

    int numero() const {
        return static_cast<int>(hechos.size()) + 1 + static_cast<int>(pila.size()) +
               (original.getNumElementos() - siguiente);
    }
    const VerticeEje& operator[](int i) const {
        const int h = static_cast<int>(hechos.size());
        if (i < h)
            return hechos[static_cast<size_t>(i)];
        if (i == h)
            return actual;
        const int p = static_cast<int>(pila.size());
        if (i - h - 1 < p)
            return pila[static_cast<size_t>(p - 1 - (i - h - 1))];
        return original.getElemento(siguiente + (i - h - 1 - p));
    }
};

}  // namespace

void partirCurvas200(Eje& eje) {
    if (EnteroConf("Eje", "Curvas200", 1, 0, 0).getValor() == 0)
        return;
    const int n = eje.getNumElementos();
    int i = 0;
    while (i < n && !excedeLimite(eje.getElemento(i)))
        ++i;
    if (i == n)
        return;  // the usual case: nothing to split

    // Whether the stations of the original records from j on never decrease,
    // so that the point searches may halve instead of scanning.
    std::vector<char> colaOrdenada(static_cast<size_t>(n) + 1, 1);
    for (int j = n - 2; j >= 0; --j)
        colaOrdenada[static_cast<size_t>(j)] =
            colaOrdenada[static_cast<size_t>(j) + 1] && eje.getElemento(j).PK <= eje.getElemento(j + 1).PK;

    std::vector<VerticeEje> hechos;
    hechos.reserve(static_cast<size_t>(n) + 16);
    bool hechosOrdenados = true;
    for (int j = 0; j < i; ++j) {
        const VerticeEje& v = eje.getElemento(j);
        if (!hechos.empty() && !(hechos.back().PK <= v.PK))
            hechosOrdenados = false;
        hechos.push_back(v);
    }
    std::vector<VerticeEje> pila;
    int siguiente = i;
    int total = n;
    while (!pila.empty() || siguiente < n) {
        VerticeEje actual;
        if (pila.empty()) {
            actual = eje.getElemento(siguiente++);
        } else {
            actual = pila.back();
            pila.pop_back();
        }
        // A curve is split only when its pieces stay within bounds.
        const bool partible =
            excedeLimite(actual) && actual.longitud / std::fabs(actual.radio) / LIMITE_ARCO <= MAX_PIEZAS_CURVA;
        while (partible && excedeLimite(actual) && total < MAX_VERTICES_PARTIDOS) {
            const EjeEnPartes vista{hechos, actual, pila, eje, siguiente};
            const int h = static_cast<int>(hechos.size());
            const int p = static_cast<int>(pila.size());
            bool ordenado = hechosOrdenados && colaOrdenada[static_cast<size_t>(siguiente)] &&
                            (h == 0 || hechos.back().PK <= actual.PK);
            for (int k = h; ordenado && k <= h + p && k + 1 < vista.numero(); ++k)
                ordenado = vista[k].PK <= vista[k + 1].PK;
            PuntoEje en;
            if (!nucleo_eje::puntoEnPK(vista.numero(), vista, actual.PK + actual.longitud * 0.5, 0.0, ordenado, en))
                break;
            VerticeEje nuevo;
            nuevo.PK = actual.PK + actual.longitud * 0.5;
            nuevo.tipo = 1;
            nuevo.X = en.punto.x;
            nuevo.Y = en.punto.y;
            nuevo.Z = en.punto.z;
            nuevo.azimut = en.azimut;
            nuevo.radio = en.radio;
            nuevo.parametro = 0.0;
            nuevo.longitud = actual.longitud * 0.5;
            actual.longitud *= 0.5;
            pila.push_back(nuevo);  // the record right after the one examined
            ++total;
        }
        if (!hechos.empty() && !(hechos.back().PK <= actual.PK))
            hechosOrdenados = false;
        hechos.push_back(actual);
    }
    eje.setNumElementos(0);
    for (const VerticeEje& v : hechos)
        eje.anade(v);
}
