#include "cad/texto.h"

#include "cad/manejadores.h"
#include "cad/registro.h"
#include "platform/paralelo.h"
#include "roadlib/angulos.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cmath>
#include <istream>
#include <mutex>
#include <ostream>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cad {

namespace {

// Characters of a UTF-8 line: every byte that does not continue a sequence.
size_t cuentaCaracteres(const std::string& linea) {
    return static_cast<size_t>(std::count_if(linea.begin(), linea.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

Texto::Texto() : Figura(TIPO_TEXTO) { creaManejadores(); }

Texto::Texto(const Punto3D& punto, const std::string& texto, double altura, int32_t alineacion)
    : Figura(TIPO_TEXTO), alineacion_(alineacion), punto_(punto), altura_(altura) {
    setTexto(texto);
    creaManejadores();
}

Texto::Texto(const Texto& otro)
    : Figura(otro),
      alineacion_(otro.alineacion_),
      alineacionVertical_(otro.alineacionVertical_),
      modo_(otro.modo_),
      angulo_(otro.angulo_),
      punto_(otro.punto_),
      dato_(otro.dato_),
      marco_(otro.marco_),
      holguraPixels_(otro.holguraPixels_),
      altura_(otro.altura_),
      alturaPixels_(otro.alturaPixels_),
      separacionPixels_(otro.separacionPixels_),
      segmento_(otro.segmento_),
      lineas_(otro.lineas_) {
    creaManejadores();
}

Texto& Texto::operator=(const Texto& otro) {
    if (this == &otro)
        return *this;
    Figura::operator=(otro);
    alineacion_ = otro.alineacion_;
    alineacionVertical_ = otro.alineacionVertical_;
    modo_ = otro.modo_;
    angulo_ = otro.angulo_;
    punto_ = otro.punto_;
    dato_ = otro.dato_;
    marco_ = otro.marco_;
    holguraPixels_ = otro.holguraPixels_;
    altura_ = otro.altura_;
    alturaPixels_ = otro.alturaPixels_;
    separacionPixels_ = otro.separacionPixels_;
    segmento_ = otro.segmento_;
    lineas_ = otro.lineas_;
    creaManejadores();
    return *this;
}

Texto::~Texto() {
    // The slots hold the members: the figure must not delete them.
    referencia_ = nullptr;
    selecciona_ = nullptr;
}

void Texto::creaManejadores() {
    // The slots were empty or held these already.
    referencia_ = &referenciaPropia_;
    selecciona_ = &seleccionaPropia_;
    marcaMedida_ = -1;
}

Figura* Texto::clona() const { return new Texto(*this); }

void Texto::traslada(const Punto3D& v) {
    punto_ += v;
    notifica();
}

bool Texto::calculaLimitesEnVentana(const Punto3D&, const Punto3D&, Punto3D&, Punto3D&) const { return false; }

void Texto::calculaLimites(Punto3D& min, Punto3D& max) const {
    min = punto_;
    max = punto_ + Punto3D(getAncho(), getAlto(), 0.0);
}

Punto3D Texto::getPuntoReferencia() const { return punto_; }

void Texto::intercambia(Figura& otra) {
    compruebaMismaClase(otra);
    Texto& o = static_cast<Texto&>(otra);
    Figura::intercambia(o);
    std::swap(alineacion_, o.alineacion_);
    std::swap(alineacionVertical_, o.alineacionVertical_);
    std::swap(modo_, o.modo_);
    std::swap(angulo_, o.angulo_);
    std::swap(punto_, o.punto_);
    std::swap(dato_, o.dato_);
    std::swap(marco_, o.marco_);
    std::swap(holguraPixels_, o.holguraPixels_);
    std::swap(altura_, o.altura_);
    std::swap(alturaPixels_, o.alturaPixels_);
    std::swap(separacionPixels_, o.separacionPixels_);
    std::swap(segmento_, o.segmento_);
    lineas_.swap(o.lineas_);
    marcaMedida_ = -1;
    o.marcaMedida_ = -1;
    notifica();
    o.notifica();
}

// Buffer body: point, angle, height (f64), pixel height, pixel separation,
// horizontal and vertical alignment, mode, data word (i32), frame (u8), then
// the byte length of the text (u32) and its bytes.
constexpr size_t TAMANO_CUERPO_TEXTO = 24 + 8 + 8 + 6 * 4 + 1 + 4;

size_t Texto::getTamanoDatos() const { return TAMANO_DATOS_BASE + TAMANO_CUERPO_TEXTO + getTexto().size(); }

void Texto::guardaDatos(EscritorBytes& escritor) const {
    Figura::guardaDatos(escritor);
    escritor.punto(punto_);
    escritor.f64(angulo_);
    escritor.f64(altura_);
    escritor.i32(alturaPixels_);
    escritor.i32(separacionPixels_);
    escritor.i32(alineacion_);
    escritor.i32(alineacionVertical_);
    escritor.i32(modo_);
    escritor.i32(dato_);
    escritor.u8(marco_);
    const std::string texto = getTexto();
    escritor.u32(static_cast<uint32_t>(texto.size()));
    escritor.bytes(texto.data(), texto.size());
}

bool Texto::leeDatos(LectorBytes& lector) {
    DatosBase base;
    Punto3D punto;
    double angulo = 0.0, altura = 0.0;
    int32_t pixels = 0, separacion = 0, alineacion = 0, vertical = 0, modo = 0, dato = 0;
    uint8_t marco = 0;
    uint32_t longitud = 0;
    if (!leeDatosBase(lector, base) || !lector.punto(punto) || !lector.f64(angulo) || !lector.f64(altura) ||
        !lector.i32(pixels) || !lector.i32(separacion) || !lector.i32(alineacion) || !lector.i32(vertical) ||
        !lector.i32(modo) || !lector.i32(dato) || !lector.u8(marco) || !lector.u32(longitud))
        return false;
    std::string texto;
    if (!lector.texto(longitud, texto))
        return false;
    aplicaDatosBase(base);
    punto_ = punto;
    angulo_ = angulo;
    altura_ = altura;
    alturaPixels_ = pixels;
    separacionPixels_ = separacion;
    alineacion_ = alineacion;
    alineacionVertical_ = vertical;
    modo_ = modo;
    dato_ = dato;
    marco_ = marco;
    setTexto(texto);  // splits the lines and notifies once
    return true;
}

void Texto::guarda(std::ostream& flujo) const { escribeCabeceraFigura(flujo, getTipo(), hayEtiquetas()); }

void Texto::lee(std::istream&) {}

double Texto::getAltoLinea() const { return 1.0; }

double Texto::getAlto() const { return static_cast<double>(lineas_.size()) * altura_; }

double Texto::getAncho() const {
    size_t mayor = 0;
    for (const std::string& linea : lineas_)
        mayor = std::max(mayor, cuentaCaracteres(linea));
    return static_cast<double>(mayor) * altura_;
}

void Texto::setTexto(const std::string& texto) {
    marcaMedida_ = -1;
    lineas_.clear();
    size_t inicio = 0;
    for (;;) {
        const size_t salto = texto.find('\n', inicio);
        if (salto == std::string::npos) {
            lineas_.push_back(texto.substr(inicio));
            break;
        }
        lineas_.push_back(texto.substr(inicio, salto - inicio));
        inicio = salto + 1;
    }
    notifica();
}

std::string Texto::getTexto() const {
    std::string texto;
    for (size_t i = 0; i < lineas_.size(); ++i) {
        if (i > 0)
            texto += '\n';
        texto += lineas_[i];
    }
    return texto;
}

void Texto::setPunto(const Punto3D& punto) {
    punto_ = punto;
    notifica();
}

void Texto::setAngulo(double grados) {
    angulo_ = grados;
    notifica();
}

void Texto::setAltura(double altura) {
    altura_ = altura > 0.0 && std::isfinite(altura) ? altura : 1.0;
    alturaPixels_ = 0;
    marcaMedida_ = -1;
    notifica();
}

void Texto::setAlturaPixels(int32_t pixels) {
    alturaPixels_ = pixels;
    marcaMedida_ = -1;
    notifica();
}

void Texto::setSeparacionPixels(int32_t pixels) {
    separacionPixels_ = pixels;
    notifica();
}

void Texto::setAlineacion(int32_t alineacion) {
    alineacion_ = alineacion;
    notifica();
}

void Texto::setAlineacionVertical(int32_t alineacion) {
    alineacionVertical_ = alineacion;
    notifica();
}

void Texto::setModo(int32_t modo) {
    modo_ = modo;
    notifica();
}

void Texto::calculaRectanguloPantalla(Punto2D& base, double escala, Punto2D& inferiorIzquierda,
                                      Punto2D& superiorDerecha) const {
    Punto3D min, max;
    calculaLimites(min, max);
    base = Punto2D(min.x, min.y);
    const double w = max.x - min.x;
    const double h = max.y - min.y;
    const double p = separacionPixels_;
    double x = min.x;
    switch (alineacion_) {
    case 0: x = min.x + p * escala; break;
    case 1: x = min.x + p * escala - escala * w / 2.0; break;
    case 2: x = min.x - p * escala - escala * w; break;
    default: break;
    }
    double y = min.y;
    if (alineacionVertical_ == 1)
        y = min.y - escala * h / 2.0;
    else if (alineacionVertical_ == 2)
        y = min.y - escala * h;
    const double g = escala * holguraPixels_;
    inferiorIzquierda = Punto2D(x - g, y - g);
    superiorDerecha = Punto2D(x + escala * w + g, y + escala * h + g);
}

void Texto::calculaEsquinasPantalla(double escala, Punto2D esquinas[4]) const {
    Punto2D ii, sd;
    calculaEsquinasPantalla(escala, esquinas, ii, sd);
}

void Texto::calculaEsquinasPantalla(double escala, Punto2D esquinas[4], Punto2D& ii, Punto2D& sd) const {
    Punto2D base;
    calculaRectanguloPantalla(base, escala, ii, sd);
    const Punto2D sinGirar[4] = {{ii.x, ii.y}, {sd.x, ii.y}, {ii.x, sd.y}, {sd.x, sd.y}};
    const double theta = angulo_ * angulos::PI_EXACTO / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    for (int i = 0; i < 4; ++i) {
        const double dx = sinGirar[i].x - base.x, dy = sinGirar[i].y - base.y;
        esquinas[i] = Punto2D(base.x + dx * c - dy * s, base.y + dx * s + dy * c);
    }
}

}  // namespace cad

// --- TextosPantalla ---

namespace {

void oculta(cad::Texto* texto) {
    texto->marca(cad::FIGURA_OCULTA);
    texto->marca(cad::FIGURA_EXAMINADA);
}

void muestra(cad::Texto* texto) {
    texto->desmarca(cad::FIGURA_OCULTA);
    texto->marca(cad::FIGURA_EXAMINADA);
}

bool oculto(const cad::Texto* texto) { return (texto->getFlags() & cad::FIGURA_OCULTA) != 0; }

bool entre(double v, double a, double b) { return v >= a && v <= b; }

// Calls f(i) once for every i in [0, n): side by side on several threads
// for the texts without a parent, whose bits are theirs alone; then, in
// order, for those with one (their marks go up to the parent, set and
// cleared by each of its texts in turn).
// Whether some text has a parent.
template <class T, class F>
bool porTexto(size_t n, T&& texto, F&& f) {
    std::atomic<bool> conPadre{false};
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        bool alguno = false;
        for (size_t i = desde; i < hasta; ++i) {
            if (texto(i)->getPadre() == nullptr)
                f(i);
            else
                alguno = true;
        }
        if (alguno)
            conPadre.store(true, std::memory_order_relaxed);
    });
    if (!conPadre.load(std::memory_order_relaxed))
        return false;
    for (size_t i = 0; i < n; ++i)
        if (texto(i)->getPadre() != nullptr)
            f(i);
    return true;
}

}  // namespace

void TextosPantalla::insertaTexto(double escala, cad::Texto* texto) {
    olvida();
    texto->desmarca(cad::FIGURA_OCULTA);
    TextoPantalla registro;
    registro.texto = texto;
    texto->calculaEsquinasPantalla(escala, registro.esquinas);
    textos_.push_back(registro);
}

void TextosPantalla::ponTextos(double escala, const std::vector<cad::Texto*>& textos) {
    olvida();
    textos_.clear();
    textos_.resize(textos.size());
    porTexto(
        textos.size(), [&](size_t i) { return textos[i]; },
        [&](size_t i) {
            cad::Texto* texto = textos[i];
            texto->desmarca(cad::FIGURA_OCULTA);
            TextoPantalla* registro = ::new (static_cast<void*>(&textos_[i])) TextoPantalla;
            registro->texto = texto;
            texto->calculaEsquinasPantalla(escala, registro->esquinas);
        });
}

namespace {

// Whether an unrotated screen rectangle reaches into the view.
bool enLaVista(const Punto2D& ii, const Punto2D& sd, const Rectangulo& vista) {
    const Rectangulo r(ii.x, ii.y, sd.x, sd.y);
    if (!vista.esValido() || !r.esValido())
        return false;
    const bool horizontal = entre(r.xmin, vista.xmin, vista.xmax) || entre(r.xmax, vista.xmin, vista.xmax);
    const bool vertical = entre(r.ymin, vista.ymin, vista.ymax) || entre(r.ymax, vista.ymin, vista.ymax);
    return horizontal && vertical;
}

}  // namespace

void TextosPantalla::ocultaFueraDeVista(double escala, const Rectangulo& vista) {
    porTexto(
        textos_.size(), [&](size_t i) { return textos_[i].texto; },
        [&](size_t i) {
            cad::Texto* texto = textos_[i].texto;
            Punto2D base, ii(0.0, 0.0), sd(-1.0, -1.0);
            texto->calculaRectanguloPantalla(base, escala, ii, sd);
            if (enLaVista(ii, sd, vista))
                muestra(texto);
            else
                oculta(texto);
        });
}

void TextosPantalla::resuelvePar(size_t i, size_t j) {
    // Only the second text's state is asked: a first text hidden by an
    // earlier pair of its round still hides the later texts it overlaps.
    const TextoPantalla& a = textos_[i];
    const TextoPantalla& b = textos_[j];
    if (oculto(b.texto) || !solapan(a, b))
        return;
    oculta(a.texto->getPrioridad() > b.texto->getPrioridad() ? a.texto : b.texto);
}

void TextosPantalla::ocultaSolapadosRecorriendo(double escala, const Rectangulo& vista) {
    olvida();
    ocultaFueraDeVista(escala, vista);
    std::vector<char> enVista(textos_.size());
    for (size_t i = 0; i < textos_.size(); ++i)
        enVista[i] = oculto(textos_[i].texto) ? 0 : 1;
    for (size_t i = 0; i < textos_.size(); ++i) {
        if (oculto(textos_[i].texto))
            continue;
        for (size_t j = i + 1; j < textos_.size(); ++j)
            resuelvePar(i, j);
    }
    // A text still shown over a hidden one of smaller priority goes too.
    std::vector<size_t> tambien;
    for (size_t v = 0; v < textos_.size(); ++v) {
        if (!enVista[v] || oculto(textos_[v].texto))
            continue;
        for (size_t h = 0; h < textos_.size(); ++h)
            if (enVista[h] && oculto(textos_[h].texto) &&
                textos_[h].texto->getPrioridad() < textos_[v].texto->getPrioridad() &&
                solapan(textos_[h], textos_[v])) {
                tambien.push_back(v);
                break;
            }
    }
    for (size_t v : tambien)
        oculta(textos_[v].texto);
}

namespace {

// What the grid knows of one text: the box of its corners and the box a
// text it could overlap must reach.
struct CajaTexto {
    double xmin, ymin, xmax, ymax;
    // The corners run counter-clockwise round a rectangle of some size, the
    // shape the overlap test was made for.
    bool regular;
    // All its corners are numbers.
    bool finita;
};

CajaTexto cajaDe(const TextoPantalla& t) {
    CajaTexto c{t.esquinas[0].x, t.esquinas[0].y, t.esquinas[0].x, t.esquinas[0].y, false, true};
    for (const Punto2D& q : t.esquinas) {
        c.finita = c.finita && std::isfinite(q.x) && std::isfinite(q.y);
        c.xmin = std::min(c.xmin, q.x);
        c.xmax = std::max(c.xmax, q.x);
        c.ymin = std::min(c.ymin, q.y);
        c.ymax = std::max(c.ymax, q.y);
    }
    const Punto2D& ii = t.esquinas[0];
    const Punto2D& id = t.esquinas[1];
    const Punto2D& si = t.esquinas[2];
    const double area = (id.x - ii.x) * (si.y - ii.y) - (id.y - ii.y) * (si.x - ii.x);
    c.regular = c.finita && area > 0.0;
    return c;
}

// How far the box of a text is widened to find the texts it may follow
// (of a finite box): its diagonal, with room for rounding in the corners and
// the test.
double holguraDe(const CajaTexto& c) {
    const double diagonal = std::hypot(c.xmax - c.xmin, c.ymax - c.ymin);
    return diagonal * (1.0 + 1e-9) +
           1e-9 * std::max({std::fabs(c.xmin), std::fabs(c.xmax), std::fabs(c.ymin), std::fabs(c.ymax), 1.0});
}

CajaTexto ensanchada(CajaTexto c, double holgura) {
    c.xmin -= holgura;
    c.ymin -= holgura;
    c.xmax += holgura;
    c.ymax += holgura;
    return c;
}

bool cortan(const CajaTexto& p, const CajaTexto& q) {
    return p.xmin <= q.xmax && q.xmin <= p.xmax && p.ymin <= q.ymax && q.ymin <= p.ymax;
}

// False when a pair (a first, b second) cannot overlap by its boxes; q is
// b's widened box.
bool cercaDe(const CajaTexto& a, const CajaTexto& b, const CajaTexto& q) {
    return !a.regular || !b.finita || cortan(a, q);
}

// A table whose elements are left unmade when it grows.
template <class T>
using Tabla = std::vector<T, AsignadorSinIniciar<T>>;

// Texts kept by their boxes in square cells over the area of the boxes, to
// find those near a box: each cell a chain of entries, its head in a table
// when the cells are few for the texts, else by key. A text without a box,
// or whose box covers very many cells, is found by every search; a search
// without a box finds every text.
class RejillaTextos {
public:
    RejillaTextos(double lado, const CajaTexto& area, size_t textos) {
        if (!(lado > 0.0) || !std::isfinite(lado) || !area.finita ||
            !(area.xmin <= area.xmax && area.ymin <= area.ymax))
            return;
        const double nx = std::floor((area.xmax - area.xmin) / lado) + 1.0;
        const double ny = std::floor((area.ymax - area.ymin) / lado) + 1.0;
        if (!(nx * ny < 1e15))
            return;
        lado_ = lado;
        x0_ = area.xmin;
        y0_ = area.ymin;
        nx_ = static_cast<int64_t>(nx);
        ny_ = static_cast<int64_t>(ny);
        if (nx * ny <= 2.0 * static_cast<double>(textos) + 1024.0)
            tabla_.assign(static_cast<size_t>(nx_ * ny_), NADA);
    }

    void inserta(size_t texto, const CajaTexto* caja) {
        todos_.push_back(texto);
        int64_t x0, y0, x1, y1;
        if (caja == nullptr || !celdas(*caja, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > MAXIMO) {
            siempre_.push_back(texto);
            return;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                size_t& cabeza = tabla_.empty() ? mapa_.emplace(clave(x, y), NADA).first->second : tabla_[clave(x, y)];
                entradas_.push_back({texto, cabeza});
                cabeza = entradas_.size() - 1;
            }
        ++enCeldas_;
    }

    // Calls f with the texts that may lie near the box (some more than
    // once, in no order) until it returns true; whether it did.
    template <class F>
    bool recorre(const CajaTexto* caja, F&& f) const {
        int64_t x0, y0, x1, y1;
        if (caja == nullptr || !celdas(*caja, x0, y0, x1, y1) ||
            static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) >
                4.0 * static_cast<double>(enCeldas_) + 16.0) {
            for (size_t t : todos_)
                if (f(t))
                    return true;
            return false;
        }
        for (size_t t : siempre_)
            if (f(t))
                return true;
        if (enCeldas_ == 0)
            return false;
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                size_t e = NADA;
                if (!tabla_.empty()) {
                    e = tabla_[clave(x, y)];
                } else {
                    const auto it = mapa_.find(clave(x, y));
                    if (it != mapa_.end())
                        e = it->second;
                }
                for (; e != NADA; e = entradas_[e].siguiente)
                    if (f(entradas_[e].texto))
                        return true;
            }
        return false;
    }

    // Appends the texts that may lie near the box (some more than once).
    void consulta(const CajaTexto* caja, std::vector<size_t>& r) const {
        recorre(caja, [&r](size_t t) {
            r.push_back(t);
            return false;
        });
    }

private:
    static constexpr int64_t MAXIMO = 64;
    static constexpr size_t NADA = SIZE_MAX;
    struct Entrada {
        size_t texto;
        size_t siguiente;
    };

    size_t clave(int64_t x, int64_t y) const { return static_cast<size_t>(x * ny_ + y); }
    // The cells the box covers, clipped to the area; false when it has no
    // cells or the box is not on it.
    bool celdas(const CajaTexto& c, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const {
        if (!(lado_ > 0.0))
            return false;
        const double a = std::max(0.0, std::floor((c.xmin - x0_) / lado_));
        const double b = std::max(0.0, std::floor((c.ymin - y0_) / lado_));
        const double d = std::min(static_cast<double>(nx_ - 1), std::floor((c.xmax - x0_) / lado_));
        const double e = std::min(static_cast<double>(ny_ - 1), std::floor((c.ymax - y0_) / lado_));
        if (!(a <= d && b <= e))
            return false;
        x0 = static_cast<int64_t>(a);
        y0 = static_cast<int64_t>(b);
        x1 = static_cast<int64_t>(d);
        y1 = static_cast<int64_t>(e);
        return true;
    }

    double lado_ = 0.0, x0_ = 0.0, y0_ = 0.0;
    int64_t nx_ = 0, ny_ = 0;
    std::vector<size_t> tabla_;
    std::unordered_map<size_t, size_t> mapa_;
    std::vector<Entrada> entradas_;
    size_t enCeldas_ = 0;
    std::vector<size_t> siempre_;
    std::vector<size_t> todos_;
};

// A text that changed, as the incremental pass saw it: its corners, box,
// widened box and priority (from the last pass for a text taken out).
struct Cambio {
    TextoPantalla texto;
    CajaTexto caja, ancha;
    uint32_t prioridad;
};
// Changes in a grid by their boxes (a box of another shape found by
// every search), and the box round them all, to pass by most texts at
// once.
struct Cambios {
    Cambios(double lado, const CajaTexto& area, bool anchas) : rejilla(lado, area, 64), porAncha(anchas) {
        if (area.finita && area.xmin < area.xmax && area.ymin < area.ymax) {
            x0 = area.xmin;
            y0 = area.ymin;
            fx = LADOS / (area.xmax - area.xmin);
            fy = LADOS / (area.ymax - area.ymin);
            if (std::isfinite(fx) && std::isfinite(fy))
                mapa.assign(static_cast<size_t>(LADOS * LADOS), 0);
        }
    }
    void anade(Cambio c) {
        const CajaTexto& k = porAncha ? c.ancha : c.caja;
        const bool conCaja = porAncha ? c.caja.finita : c.caja.regular;
        rejilla.inserta(lista.size(), conCaja ? &k : nullptr);
        if (!conCaja)
            todas = true;
        else {
            caja.xmin = std::min(caja.xmin, k.xmin);
            caja.ymin = std::min(caja.ymin, k.ymin);
            caja.xmax = std::max(caja.xmax, k.xmax);
            caja.ymax = std::max(caja.ymax, k.ymax);
            if (!mapa.empty()) {
                int a, b, d, e;
                celdas(k, a, b, d, e);
                for (int x = a; x <= d; ++x)
                    std::fill_n(mapa.begin() + x * LADOS + b, e - b + 1, 1);
            }
        }
        lista.push_back(std::move(c));
    }
    // Calls f with the changes that may lie near the box (nullptr: any)
    // until it returns true.
    template <class F>
    bool recorre(const CajaTexto* q, F&& f) const {
        if (lista.empty() || (!todas && q != nullptr && !cortan(caja, *q)))
            return false;
        if (!todas && q != nullptr && !mapa.empty()) {
            int a, b, d, e;
            celdas(*q, a, b, d, e);
            bool alguna = false;
            for (int x = a; x <= d && !alguna; ++x)
                for (int y = b; y <= e && !alguna; ++y)
                    alguna = mapa[static_cast<size_t>(x * LADOS + y)] != 0;
            if (!alguna)
                return false;
        }
        if (lista.size() > 512)
            return rejilla.recorre(q, [&](size_t k) { return f(lista[k]); });
        // Few: each box tried.
        for (const Cambio& c : lista) {
            const bool conCaja = porAncha ? c.caja.finita : c.caja.regular;
            if ((q == nullptr || !conCaja || cortan(porAncha ? c.ancha : c.caja, *q)) && f(c))
                return true;
        }
        return false;
    }
    // A coarse map of the area, each cell marked when a change's box
    // reaches it (a box off the area on the cells of its edge).
    static constexpr int LADOS = 32;
    void celdas(const CajaTexto& c, int& a, int& b, int& d, int& e) const {
        const auto en = [](double v) {
            return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(LADOS - 1)));
        };
        a = en((c.xmin - x0) * fx);
        b = en((c.ymin - y0) * fy);
        d = en((c.xmax - x0) * fx);
        e = en((c.ymax - y0) * fy);
    }
    double x0 = 0.0, y0 = 0.0, fx = 0.0, fy = 0.0;
    std::vector<char> mapa;
    RejillaTextos rejilla;
    bool porAncha;
    std::vector<Cambio> lista;
    bool todas = false;
    CajaTexto caja{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, true, true};
};

}  // namespace

struct TextosPantalla::Estado {
    // Whether the tables hold the decisions of the last pass for the texts
    // of textos_, and what the pass was made for.
    bool valido = false;
    double escala = 0.0;
    Rectangulo vista;
    // Every text in view had one priority.
    bool bastaUno = false;
    bool conPadres = false;
    // The cells of its grids.
    double lado = 0.0;
    CajaTexto area{0.0, 0.0, -1.0, -1.0, false, false};
    // By text: its box (of a text in view), how far the box is widened, its
    // priority, whether it is in view, whether it was started, the round
    // that hid it before its own (see ocultaConRejilla), whether it was
    // hidden in its own round, whether it was hidden then (or out of view),
    // whether it was hidden afterwards over a hidden text of smaller
    // priority, and its serial number.
    Tabla<CajaTexto> cajas;
    Tabla<double> holguras;
    Tabla<uint32_t> prioridades;
    Tabla<char> enVista, empezado;
    Tabla<size_t> ocultadoPor;
    Tabla<char> ocultoEnSuRonda, ocultos, tapados;
    std::vector<uint64_t> series;
    // The tables of the pass before, filled again by the next incremental
    // pass (their pages are already the process's), and its own.
    ListaTextosPantalla textos2;
    Tabla<CajaTexto> cajas2;
    Tabla<double> holguras2;
    Tabla<uint32_t> prioridades2;
    Tabla<char> enVista2, empezado2;
    Tabla<size_t> ocultadoPor2;
    Tabla<char> ocultoEnSuRonda2, ocultos2, tapados2;
    std::vector<uint64_t> series2;
    Tabla<size_t> origen, destino;
};

TextosPantalla::TextosPantalla() = default;
TextosPantalla::~TextosPantalla() = default;
TextosPantalla::TextosPantalla(TextosPantalla&&) noexcept = default;
TextosPantalla& TextosPantalla::operator=(TextosPantalla&&) noexcept = default;

void TextosPantalla::olvida() {
    if (estado_)
        estado_->valido = false;
}

void TextosPantalla::vacia() {
    textos_.clear();
    olvida();
}

const std::vector<uint64_t>& TextosPantalla::getSeries() const {
    static const std::vector<uint64_t> ninguna;
    return estado_ && estado_->valido ? estado_->series : ninguna;
}

void TextosPantalla::ocultaSolapados(double escala, const Rectangulo& vista) {
    ocultaConRejilla(escala, vista, nullptr, nullptr);
}

void TextosPantalla::ocultaSolapados(double escala, const Rectangulo& vista, const std::vector<cad::Texto*>& textos,
                                     std::vector<uint64_t>* series) {
    ocultaConRejilla(escala, vista, &textos, series);
}

void TextosPantalla::ocultaConRejilla(double escala, const Rectangulo& vista, const std::vector<cad::Texto*>* nuevos,
                                      std::vector<uint64_t>* series) {
    // The pass over every pair, told text by text. Round i (for a text still
    // shown when its turn comes: "started") hides every later text it
    // overlaps whose priority is not smaller than its own, and is hidden
    // itself by a later text of smaller priority that is still shown then.
    // So, in order:
    // - a text is started when no earlier started text of no larger priority
    //   overlaps it; the first one that does is the round that hid it;
    // - a started text is hidden in its own round when a later text of
    //   smaller priority overlaps it and was not hidden by a round before
    //   its own.
    // Started texts are few in a crowded view (the crowd is what they hide),
    // so every text is tried against the started texts near it in a grid.
    // A pair can overlap only when the second text comes within its own
    // diagonal of the first (see cajaDe): the first is kept in the grid by
    // its box, the second asks with its box widened by its diagonal. Texts of
    // another shape are tried as first of a pair against everyone, and texts
    // whose corners are not numbers as second against everyone.
    if (nuevos != nullptr) {
        textos_.clear();
        textos_.resize(nuevos->size());
    }
    const size_t n = textos_.size();
    if (!estado_)
        estado_ = std::make_unique<Estado>();
    Estado& e = *estado_;
    e.valido = false;
    constexpr size_t NINGUNO = SIZE_MAX;
    // What is asked of every text, side by side in one visit: (when put
    // now, its corners, as ponTextos does) whether it is in view (its bits
    // set as the view test does), its priority, its box and how far its box
    // is widened. The tables are filled there, not made empty first: each
    // page of them is first touched by the thread that fills it.
    const auto tabla = [n](auto& t) {
        t.clear();
        t.resize(n);
        return t.data();
    };
    CajaTexto* const cajas = tabla(e.cajas);
    double* const holguras = tabla(e.holguras);
    uint32_t* const prioridades = tabla(e.prioridades);
    char* const enVista = tabla(e.enVista);
    char* const empezado = tabla(e.empezado);
    size_t* const ocultadoPor = tabla(e.ocultadoPor);
    char* const ocultoEnSuRonda = tabla(e.ocultoEnSuRonda);
    char* const ocultos = tabla(e.ocultos);
    char* const tapados = tabla(e.tapados);
    e.series.resize(n);
    e.conPadres = porTexto(
        n, [&](size_t i) { return nuevos != nullptr ? (*nuevos)[i] : textos_[i].texto; },
        [&](size_t i) {
            Punto2D base, ii(0.0, 0.0), sd(-1.0, -1.0);
            if (nuevos != nullptr) {
                cad::Texto* texto = (*nuevos)[i];
                texto->desmarca(cad::FIGURA_OCULTA);
                TextoPantalla* registro = ::new (static_cast<void*>(&textos_[i])) TextoPantalla;
                registro->texto = texto;
                texto->calculaEsquinasPantalla(escala, registro->esquinas, ii, sd);
            } else {
                textos_[i].texto->calculaRectanguloPantalla(base, escala, ii, sd);
            }
            cad::Texto* texto = textos_[i].texto;
            e.series[i] = texto->getSerie();
            const bool visible = enLaVista(ii, sd, vista);
            if (visible)
                muestra(texto);
            else
                oculta(texto);
            prioridades[i] = texto->getPrioridad();
            enVista[i] = visible ? 1 : 0;
            empezado[i] = 0;
            ocultadoPor[i] = NINGUNO;
            ocultoEnSuRonda[i] = 0;
            tapados[i] = 0;
            cajas[i] = CajaTexto{};
            holguras[i] = 0.0;
            if (!visible)
                return;
            const CajaTexto c = cajaDe(textos_[i]);
            cajas[i] = c;
            if (c.finita)
                holguras[i] = holguraDe(c);
        });
    if (series != nullptr)
        series->assign(e.series.begin(), e.series.end());
    // The box a text it follows must reach (of a text with a finite box).
    const auto ancha = [&](size_t i) { return ensanchada(cajas[i], holguras[i]); };
    double suma = 0.0;
    size_t medidas = 0;
    CajaTexto area{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, false, false};
    for (size_t i = 0; i < n; ++i)
        if (enVista[i] && cajas[i].finita) {
            const CajaTexto& c = cajas[i];
            suma += std::max(c.xmax - c.xmin, c.ymax - c.ymin);
            ++medidas;
            const CajaTexto a = ancha(i);
            area.xmin = std::min(area.xmin, a.xmin);
            area.ymin = std::min(area.ymin, a.ymin);
            area.xmax = std::max(area.xmax, a.xmax);
            area.ymax = std::max(area.ymax, a.ymax);
        }
    area.finita = medidas > 0;
    // Cells twice a text's own size: a widened box covers a few of them.
    const double lado = medidas > 0 ? 2.0 * suma / static_cast<double>(medidas) : 0.0;
    const auto prioridad = [&](size_t i) { return prioridades[i]; };
    // False when the pair (a first, b second) cannot overlap by its boxes;
    // q is b's widened box.
    const auto cerca = [&](size_t a, size_t b, const CajaTexto& q) { return cercaDe(cajas[a], cajas[b], q); };

    // Which round hid a text matters only to the started texts that a text
    // of smaller priority can hide: with one priority for every text in view
    // (a profile's labels) the first overlap found settles the text.
    uint32_t menorEnVista = UINT32_MAX, mayorEnVista = 0;
    for (size_t j = 0; j < n; ++j)
        if (enVista[j]) {
            menorEnVista = std::min(menorEnVista, prioridad(j));
            mayorEnVista = std::max(mayorEnVista, prioridad(j));
        }
    const bool bastaUno = menorEnVista == mayorEnVista;
    e.escala = escala;
    e.vista = vista;
    e.bastaUno = bastaUno;
    e.lado = lado;
    e.area = area;
    // The started texts go into a grid as they start; for every text,
    // ocultadoPor keeps the round that hid it before its own (NINGUNO for a
    // started text).
    RejillaTextos empezados(lado, area, n);
    std::vector<size_t> candidatos;
    // With one priority, the text that settled the last one is tried first:
    // the labels along a line come in order, and a crowd of them is hidden
    // by the same few.
    size_t ultimo = NINGUNO;
    for (size_t j = 0; j < n; ++j) {
        if (!enVista[j])
            continue;
        const CajaTexto q = cajas[j].finita ? ancha(j) : CajaTexto{};
        const CajaTexto* consulta = cajas[j].finita ? &q : nullptr;
        if (bastaUno) {
            if (ultimo != NINGUNO && cerca(ultimo, j, q) && solapan(textos_[ultimo], textos_[j])) {
                ocultadoPor[j] = ultimo;
            } else {
                empezados.recorre(consulta, [&](size_t i) {
                    if (!(cerca(i, j, q) && solapan(textos_[i], textos_[j])))
                        return false;
                    ocultadoPor[j] = i;
                    return true;
                });
            }
            ultimo = ocultadoPor[j] != NINGUNO ? ocultadoPor[j] : j;
        } else {
            candidatos.clear();
            empezados.consulta(consulta, candidatos);
            for (size_t i : candidatos)
                if (i < ocultadoPor[j] && prioridad(i) <= prioridad(j) && cerca(i, j, q) &&
                    solapan(textos_[i], textos_[j]))
                    ocultadoPor[j] = i;  // the first round that reaches it
        }
        if (ocultadoPor[j] != NINGUNO)
            continue;
        empezado[j] = 1;
        empezados.inserta(j, cajas[j].regular ? &cajas[j] : nullptr);
    }

    // Started texts that a later text of smaller priority can hide.
    const uint32_t menor = menorEnVista;
    // (The grids are made only when something goes into them: a grid over
    // many texts is a large table.)
    bool hayExpuestos = false;
    for (size_t j = 0; j < n && !hayExpuestos; ++j)
        hayExpuestos = empezado[j] && prioridad(j) > menor;
    if (hayExpuestos) {
        RejillaTextos expuestos(lado, area, n);
        for (size_t j = 0; j < n; ++j)
            if (empezado[j] && prioridad(j) > menor)
                expuestos.inserta(j, cajas[j].regular ? &cajas[j] : nullptr);
        // Every text asks on its own: side by side, each range keeping what
        // it finds until all have ended.
        std::mutex cierre;
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            std::vector<size_t> propios, hallados;
            std::vector<char> visto;
            for (size_t k = desde; k < hasta; ++k) {
                if (!enVista[k])
                    continue;
                propios.clear();
                const CajaTexto q = cajas[k].finita ? ancha(k) : CajaTexto{};
                expuestos.consulta(cajas[k].finita ? &q : nullptr, propios);
                for (size_t j : propios) {
                    if (!(j < k && prioridad(k) < prioridad(j) && (ocultadoPor[k] == NINGUNO || ocultadoPor[k] > j)))
                        continue;
                    if (visto.empty())
                        visto.assign(n, 0);
                    if (!visto[j] && cerca(j, k, q) && solapan(textos_[j], textos_[k])) {
                        visto[j] = 1;
                        hallados.push_back(j);
                    }
                }
            }
            const std::lock_guard<std::mutex> guarda(cierre);
            for (size_t j : hallados)
                ocultoEnSuRonda[j] = 1;
        });
    }
    // The texts' bits are set side by side, and kept in a table for what
    // follows.
    porTexto(
        n, [&](size_t j) { return textos_[j].texto; },
        [&](size_t j) {
            const bool ocultar = enVista[j] && (!empezado[j] || ocultoEnSuRonda[j]);
            if (ocultar)
                oculta(textos_[j].texto);
            ocultos[j] = !enVista[j] || ocultar ? 1 : 0;
        });

    // A text still shown over a hidden one of smaller priority goes too:
    // where a singular point's label had to give way, no plain station
    // label is left in its place.
    // Only a hidden text of smaller priority than some text still shown can
    // take one away: with one priority for all (a profile's labels), none.
    uint32_t mayorMostrada = 0;
    for (size_t j = 0; j < n; ++j)
        if (enVista[j] && !ocultos[j])
            mayorMostrada = std::max(mayorMostrada, prioridad(j));
    const auto tapa = [&](size_t j) { return enVista[j] && ocultos[j] && prioridad(j) < mayorMostrada; };
    bool hayOcultados = false;
    for (size_t j = 0; j < n && !hayOcultados; ++j)
        hayOcultados = tapa(j);
    if (!hayOcultados) {
        e.valido = true;
        return;
    }
    RejillaTextos ocultados(lado, area, n);
    for (size_t j = 0; j < n; ++j)
        if (tapa(j))
            ocultados.inserta(j, cajas[j].regular ? &cajas[j] : nullptr);
    std::vector<size_t> tambien, cerca2;
    for (size_t k = 0; k < n; ++k) {
        if (!enVista[k] || ocultos[k])
            continue;
        cerca2.clear();
        const CajaTexto q = cajas[k].finita ? ancha(k) : CajaTexto{};
        ocultados.consulta(cajas[k].finita ? &q : nullptr, cerca2);
        for (size_t h : cerca2)
            if (prioridad(h) < prioridad(k) && cerca(h, k, q) && solapan(textos_[h], textos_[k])) {
                tambien.push_back(k);
                break;
            }
    }
    for (size_t k : tambien) {
        oculta(textos_[k].texto);
        tapados[k] = 1;
    }
    e.valido = true;
}

bool TextosPantalla::solapan(const TextoPantalla& a, const TextoPantalla& b) {
    enum { II = 0, ID = 1, SI = 2, SD = 3 };
    const int lados[4][2] = {{II, ID}, {SD, SI}, {SI, II}, {ID, SD}};
    for (const auto& lado : lados) {
        const Punto2D& s = a.esquinas[lado[0]];
        const Punto2D e(a.esquinas[lado[1]].x - s.x, a.esquinas[lado[1]].y - s.y);
        bool todasFuera = true;
        for (const Punto2D& q : b.esquinas) {
            if ((q.x - s.x) * e.y - (q.y - s.y) * e.x <= 0.0) {
                todasFuera = false;
                break;
            }
        }
        if (todasFuera)
            return false;
    }
    return true;
}

bool TextosPantalla::ocultaSolapadosCambiados(double escala, const Rectangulo& vista,
                                              const std::vector<cad::Texto*>& nuevos, bool compruebaSeries,
                                              const std::vector<const cad::Figura*>& cambiados) {
    // What each text decides in the whole pass depends only on the texts
    // whose boxes reach its own: those before it that were started (whether
    // it starts, and which round hid it), those after it (whether it is
    // hidden in its own round), and the hidden ones (whether it goes
    // afterwards). The lists are matched text by text; the texts taken out
    // and put in, and those whose decisions change in turn, are followed in
    // the order of the pass, and every other text keeps its decisions.
    Estado* const e = estado_.get();
    if (e == nullptr || !e->valido || e->conPadres || !(escala == e->escala) || vista.xmin != e->vista.xmin ||
        vista.ymin != e->vista.ymin || vista.xmax != e->vista.xmax || vista.ymax != e->vista.ymax)
        return false;
    const size_t m = textos_.size(), n = nuevos.size();
    constexpr size_t NINGUNO = SIZE_MAX;
    // A text whose hider was taken out: decided again.
    constexpr size_t QUITADO = SIZE_MAX - 1;
    const size_t limite = std::max<size_t>(256, std::max(n, m) / 8);

    // The serial numbers of the new list, and the texts changed in place.
    std::vector<uint64_t> series;
    if (compruebaSeries) {
        series.resize(n);
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            for (size_t j = desde; j < hasta; ++j)
                series[j] = nuevos[j]->getSerie();
        });
    }
    std::vector<char> tocado;
    if (!cambiados.empty()) {
        if (cambiados.size() > limite)
            return false;
        std::vector<const cad::Figura*> orden(cambiados);
        std::sort(orden.begin(), orden.end());
        // A filter of the addresses first: most texts are not among them.
        std::vector<uint64_t> filtro(64, 0);
        const auto bit = [](const cad::Figura* f) {
            const uintptr_t a = reinterpret_cast<uintptr_t>(f);
            return static_cast<size_t>((a >> 4) ^ (a >> 16)) & 4095u;
        };
        for (const cad::Figura* f : orden)
            filtro[bit(f) >> 6] |= uint64_t{1} << (bit(f) & 63u);
        tocado.assign(n, 0);
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            for (size_t j = desde; j < hasta; ++j) {
                const cad::Figura* f = nuevos[j];
                if ((filtro[bit(f) >> 6] >> (bit(f) & 63u)) & 1u)
                    tocado[j] = std::binary_search(orden.begin(), orden.end(), f) ? 1 : 0;
            }
        });
    }
    const auto igual = [&](size_t i, size_t j) {
        return textos_[i].texto == nuevos[j] && (!compruebaSeries || e->series[i] == series[j]) &&
               (tocado.empty() || !tocado[j]);
    };

    // How many texts from i in the old list and j in the new one are the
    // same (at most `largo`), looked at side by side in blocks.
    const auto primeraDiferencia = [&](size_t i, size_t j, size_t largo) {
        constexpr size_t BLOQUE = 8192;
        std::atomic<size_t> primera{largo};
        plataforma::enParalelo(
            (largo + BLOQUE - 1) / BLOQUE,
            [&](size_t desde, size_t hasta) {
                for (size_t b = desde; b < hasta && b * BLOQUE < primera.load(std::memory_order_relaxed); ++b)
                    for (size_t t = b * BLOQUE; t < std::min(largo, (b + 1) * BLOQUE); ++t)
                        if (!igual(i + t, j + t)) {
                            size_t antes = primera.load(std::memory_order_relaxed);
                            while (t < antes && !primera.compare_exchange_weak(antes, t, std::memory_order_relaxed)) {
                            }
                            return;
                        }
            },
            4);
        return primera.load(std::memory_order_relaxed);
    };
    // The lists matched: runs of the same texts in the same order, and
    // between them the texts taken out of the old list and put in the new.
    struct Tramo {
        size_t viejo, quitados, nuevo, puestos;
    };
    std::vector<Tramo> tramos;
    {
        size_t i = 0, j = 0, cambios = 0;
        while (i < m || j < n) {
            const size_t iguales = primeraDiferencia(i, j, std::min(m - i, n - j));
            i += iguales;
            j += iguales;
            if (i == m && j == n)
                break;
            // The nearest text of the old list found again in the new one,
            // looked for in windows that grow.
            size_t i2 = m, j2 = n;
            std::unordered_map<const cad::Texto*, size_t> posicion;
            for (size_t w = 64;; w *= 8) {
                const size_t wn = std::min(w, n - j), wm = std::min(w, m - i);
                posicion.clear();
                for (size_t k = j; k < j + wn; ++k)
                    if (tocado.empty() || !tocado[k])
                        posicion.emplace(nuevos[k], k);
                bool hallado = false;
                for (size_t k = i; k < i + wm && !hallado; ++k) {
                    const auto it = posicion.find(textos_[k].texto);
                    if (it != posicion.end() && igual(k, it->second)) {
                        i2 = k;
                        j2 = it->second;
                        hallado = true;
                    }
                }
                if (hallado || (wn == n - j && wm == m - i) || w > limite)
                    break;
            }
            tramos.push_back({i, i2 - i, j, j2 - j});
            cambios += (i2 - i) + (j2 - j);
            if (cambios > limite)
                return false;
            i = i2;
            j = j2;
        }
    }
    if (tramos.empty())
        return true;

    // The new tables: the kept texts' entries copied, the new texts
    // measured (side by side; their bits are set at the end).
    const auto tabla = [n](auto& t) {
        t.clear();
        t.resize(n);
        return t.data();
    };
    size_t* const origen = tabla(e->origen);
    e->destino.clear();
    e->destino.resize(m);
    size_t* const destino = e->destino.data();
    ListaTextosPantalla& nt = e->textos2;
    tabla(nt);
    std::vector<uint64_t>& seriesT = e->series2;
    seriesT.resize(n);
    CajaTexto* const cajas = tabla(e->cajas2);
    double* const holguras = tabla(e->holguras2);
    uint32_t* const prioridades = tabla(e->prioridades2);
    char* const enVista = tabla(e->enVista2);
    char* const empezado = tabla(e->empezado2);
    size_t* const ocultadoPor = tabla(e->ocultadoPor2);
    char* const ocultoEnSuRonda = tabla(e->ocultoEnSuRonda2);
    char* const ocultos = tabla(e->ocultos2);
    char* const tapados = tabla(e->tapados2);
    std::vector<size_t> puestos;
    {
        // The runs kept: [desde, desde + largo) of the old list at `a` of
        // the new one.
        struct Copia {
            size_t viejo, nuevo, largo;
        };
        std::vector<Copia> copias;
        size_t vi = 0, nj = 0;
        for (size_t t = 0; t <= tramos.size(); ++t) {
            const Tramo tr = t < tramos.size() ? tramos[t] : Tramo{m, 0, n, 0};
            copias.push_back({vi, nj, tr.viejo - vi});
            for (size_t k = 0; k < tr.quitados; ++k)
                destino[tr.viejo + k] = NINGUNO;
            for (size_t k = 0; k < tr.puestos; ++k) {
                origen[tr.nuevo + k] = NINGUNO;
                puestos.push_back(tr.nuevo + k);
            }
            vi = tr.viejo + tr.quitados;
            nj = tr.nuevo + tr.puestos;
        }
        // Copied side by side, in pieces.
        std::vector<Copia> piezas;
        for (const Copia& c : copias)
            for (size_t k = 0; k < c.largo; k += 16384)
                piezas.push_back({c.viejo + k, c.nuevo + k, std::min<size_t>(16384, c.largo - k)});
        plataforma::enParalelo(
            piezas.size(),
            [&](size_t desde, size_t hasta) {
                for (size_t p = desde; p < hasta; ++p) {
                    const Copia& c = piezas[p];
                    for (size_t k = 0; k < c.largo; ++k) {
                        origen[c.nuevo + k] = c.viejo + k;
                        destino[c.viejo + k] = c.nuevo + k;
                    }
                }
            },
            4);
        plataforma::enParalelo(
            piezas.size(),
            [&](size_t desde, size_t hasta) {
                for (size_t p = desde; p < hasta; ++p) {
                    const Copia& c = piezas[p];
                    const auto copia = [&c](const auto& de, auto* a) {
                        std::copy(de.begin() + static_cast<std::ptrdiff_t>(c.viejo),
                                  de.begin() + static_cast<std::ptrdiff_t>(c.viejo + c.largo), a + c.nuevo);
                    };
                    copia(textos_, nt.data());
                    copia(e->cajas, cajas);
                    copia(e->holguras, holguras);
                    copia(e->prioridades, prioridades);
                    copia(e->enVista, enVista);
                    copia(e->empezado, empezado);
                    copia(e->ocultoEnSuRonda, ocultoEnSuRonda);
                    copia(e->ocultos, ocultos);
                    copia(e->tapados, tapados);
                    copia(e->series, seriesT.data());
                    for (size_t k = 0; k < c.largo; ++k) {
                        const size_t h = e->ocultadoPor[c.viejo + k];
                        ocultadoPor[c.nuevo + k] = h == NINGUNO            ? NINGUNO
                                                   : destino[h] == NINGUNO ? QUITADO
                                                                           : destino[h];
                    }
                }
            },
            4);
    }
    std::atomic<bool> conPadre{false};
    plataforma::enParalelo(puestos.size(), [&](size_t desde, size_t hasta) {
        for (size_t k = desde; k < hasta; ++k) {
            const size_t i = puestos[k];
            cad::Texto* texto = nuevos[i];
            if (texto->getPadre() != nullptr)
                conPadre.store(true, std::memory_order_relaxed);
            Punto2D ii(0.0, 0.0), sd(-1.0, -1.0);
            TextoPantalla* registro = ::new (static_cast<void*>(&nt[i])) TextoPantalla;
            registro->texto = texto;
            texto->calculaEsquinasPantalla(escala, registro->esquinas, ii, sd);
            seriesT[i] = texto->getSerie();
            const bool visible = enLaVista(ii, sd, vista);
            prioridades[i] = texto->getPrioridad();
            enVista[i] = visible ? 1 : 0;
            empezado[i] = 0;
            ocultadoPor[i] = NINGUNO;
            ocultoEnSuRonda[i] = 0;
            ocultos[i] = 1;
            tapados[i] = 0;
            cajas[i] = CajaTexto{};
            holguras[i] = 0.0;
            if (!visible)
                continue;
            const CajaTexto c = cajaDe(*registro);
            cajas[i] = c;
            if (c.finita)
                holguras[i] = holguraDe(c);
        }
    });
    if (conPadre.load(std::memory_order_relaxed))
        return false;
    uint32_t menorEnVista = UINT32_MAX, mayorEnVista = 0;
    for (size_t j = 0; j < n; ++j)
        if (enVista[j]) {
            menorEnVista = std::min(menorEnVista, prioridades[j]);
            mayorEnVista = std::max(mayorEnVista, prioridades[j]);
        }
    const bool bastaUno = menorEnVista == mayorEnVista;
    if (bastaUno != e->bastaUno)
        return false;

    const auto ancha = [&](size_t i) { return ensanchada(cajas[i], holguras[i]); };
    const auto cerca = [&](size_t a, size_t b, const CajaTexto& q) { return cercaDe(cajas[a], cajas[b], q); };
    const auto cambioNuevo = [&](size_t j) {
        return Cambio{nt[j], cajas[j], cajas[j].finita ? ancha(j) : CajaTexto{}, prioridades[j]};
    };
    const auto cambioViejo = [&](size_t i) {
        const CajaTexto& c = e->cajas[i];
        return Cambio{textos_[i], c, c.finita ? ensanchada(c, e->holguras[i]) : CajaTexto{}, e->prioridades[i]};
    };
    const size_t maximoDecisiones = std::max<size_t>(1024, n / 4);
    size_t decisiones = 0;

    // Who starts. The started texts in a grid (those no longer started are
    // left in it and passed over). In a view of many started texts, at
    // first only those in a zone round the texts taken out and put in go
    // in, the rest when a search reaches out of the zone.
    CajaTexto zona{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, true, true};
    bool completa = false;
    const auto abarca = [&](const CajaTexto& c, bool conCaja) {
        if (!conCaja) {
            completa = true;
            return;
        }
        zona.xmin = std::min(zona.xmin, c.xmin);
        zona.ymin = std::min(zona.ymin, c.ymin);
        zona.xmax = std::max(zona.xmax, c.xmax);
        zona.ymax = std::max(zona.ymax, c.ymax);
    };
    for (const Tramo& tr : tramos) {
        for (size_t i = tr.viejo; i < tr.viejo + tr.quitados; ++i)
            if (e->enVista[i])
                abarca(ensanchada(e->cajas[i], e->holguras[i]), e->cajas[i].finita);
        for (size_t j = tr.nuevo; j < tr.nuevo + tr.puestos; ++j)
            if (enVista[j])
                abarca(ancha(j), cajas[j].finita);
    }
    const double margen = 8.0 * e->lado;
    zona.xmin -= margen;
    zona.ymin -= margen;
    zona.xmax += margen;
    zona.ymax += margen;
    completa = completa || !(margen >= 0.0) || !std::isfinite(margen);
    const auto enZona = [&](size_t j) { return completa || !cajas[j].regular || cortan(cajas[j], zona); };
    std::vector<size_t> iniciales;
    for (size_t j = 0; j < n; ++j)
        if (empezado[j] && enZona(j))
            iniciales.push_back(j);
    RejillaTextos empezados(e->lado, e->area, iniciales.size() + puestos.size());
    for (size_t j : iniciales)
        empezados.inserta(j, cajas[j].regular ? &cajas[j] : nullptr);
    // Before a search: the grid made whole when the search reaches out of
    // the zone.
    const auto completaPara = [&](const CajaTexto* q) {
        if (completa || (q != nullptr && q->xmin >= zona.xmin && q->xmax <= zona.xmax && q->ymin >= zona.ymin &&
                         q->ymax <= zona.ymax))
            return;
        for (size_t j = 0; j < n; ++j)
            if (empezado[j] && !enZona(j))
                empezados.inserta(j, &cajas[j]);
        completa = true;
    };
    // Texts kept whose hider changed (for the rounds that follow).
    std::vector<size_t> otroOcultador;
    {
        Cambios arranques(e->lado, e->area, false);
        size_t siguiente = 0;
        for (size_t j = tramos.front().nuevo; j < n; ++j) {
            for (; siguiente < tramos.size() && tramos[siguiente].nuevo <= j; ++siguiente) {
                const Tramo& tr = tramos[siguiente];
                for (size_t i = tr.viejo; i < tr.viejo + tr.quitados; ++i)
                    if (e->empezado[i])
                        arranques.anade(cambioViejo(i));
            }
            if (!enVista[j])
                continue;
            const bool nuevo = origen[j] == NINGUNO;
            const CajaTexto q = cajas[j].finita ? ancha(j) : CajaTexto{};
            const CajaTexto* consulta = cajas[j].finita ? &q : nullptr;
            bool decide = nuevo || ocultadoPor[j] == QUITADO;
            if (!decide)
                decide = arranques.recorre(consulta, [&](const Cambio& c) {
                    return c.prioridad <= prioridades[j] && cercaDe(c.caja, cajas[j], q) && solapan(c.texto, nt[j]);
                });
            if (!decide)
                continue;
            if (++decisiones > maximoDecisiones)
                return false;
            size_t por = NINGUNO;
            completaPara(consulta);
            empezados.recorre(consulta, [&](size_t i) {
                if (i >= j || i >= por || !empezado[i] || prioridades[i] > prioridades[j] ||
                    !(cerca(i, j, q) && solapan(nt[i], nt[j])))
                    return false;
                por = i;
                return bastaUno;
            });
            const bool antes = !nuevo && empezado[j];
            const size_t porAntes = ocultadoPor[j];
            empezado[j] = por == NINGUNO ? 1 : 0;
            ocultadoPor[j] = por;
            if (empezado[j] && !antes)
                empezados.inserta(j, cajas[j].regular ? &cajas[j] : nullptr);
            if ((empezado[j] != 0) != antes && !(nuevo && !empezado[j]))
                arranques.anade(cambioNuevo(j));
            if (!nuevo && por != porAntes)
                otroOcultador.push_back(j);
        }
    }

    if (!bastaUno) {
        // Who is hidden in its own round: the started texts near a text
        // put in, taken out or hidden by another round, and those started
        // now, are asked again, all in one walk of the texts after them.
        std::vector<size_t> porMirar;
        std::vector<char> marcado(n, 0);
        const auto mira = [&](size_t i) {
            if (empezado[i] && !marcado[i]) {
                marcado[i] = 1;
                porMirar.push_back(i);
            }
        };
        // The started texts before `antes` that the changed text can hide
        // in their round (of larger priority, overlapped by it).
        const auto cercanos = [&](const Cambio& c, size_t antes) {
            completaPara(c.caja.finita ? &c.ancha : nullptr);
            empezados.recorre(c.caja.finita ? &c.ancha : nullptr, [&](size_t i) {
                if (i < antes && prioridades[i] > c.prioridad && cercaDe(cajas[i], c.caja, c.ancha) &&
                    solapan(nt[i], c.texto))
                    mira(i);
                return false;
            });
        };
        for (const Tramo& tr : tramos) {
            for (size_t i = tr.viejo; i < tr.viejo + tr.quitados; ++i)
                if (e->enVista[i])
                    cercanos(cambioViejo(i), tr.nuevo);
            for (size_t j = tr.nuevo; j < tr.nuevo + tr.puestos; ++j)
                if (enVista[j]) {
                    cercanos(cambioNuevo(j), j);
                    mira(j);
                }
        }
        for (size_t k : otroOcultador) {
            cercanos(cambioNuevo(k), k);
            mira(k);
        }
        for (size_t j = 0; j < n; ++j)
            if (!empezado[j])
                ocultoEnSuRonda[j] = 0;
        if (!porMirar.empty()) {
            if ((decisiones += porMirar.size()) > maximoDecisiones)
                return false;
            std::sort(porMirar.begin(), porMirar.end());
            Cambios mirados(e->lado, e->area, false);
            std::vector<size_t> cual;
            for (size_t i : porMirar) {
                ocultoEnSuRonda[i] = 0;
                mirados.anade(cambioNuevo(i));
                cual.push_back(i);
            }
            // Side by side, each range keeping what it finds.
            std::mutex cierre;
            const size_t desdeK = porMirar.front() + 1;
            plataforma::enParalelo(n - std::min(n, desdeK), [&](size_t desde, size_t hasta) {
                std::vector<char> hallado(porMirar.size(), 0);
                size_t quedan = porMirar.size();
                for (size_t k = desdeK + desde; k < desdeK + hasta && quedan > 0; ++k) {
                    if (!enVista[k])
                        continue;
                    const CajaTexto q = cajas[k].finita ? ancha(k) : CajaTexto{};
                    mirados.recorre(cajas[k].finita ? &q : nullptr, [&](const Cambio& c) {
                        const size_t a = static_cast<size_t>(&c - mirados.lista.data());
                        const size_t i = cual[a];
                        if (i < k && !hallado[a] && prioridades[k] < prioridades[i] &&
                            (ocultadoPor[k] == NINGUNO || ocultadoPor[k] > i) && cerca(i, k, q) &&
                            solapan(nt[i], nt[k])) {
                            hallado[a] = 1;
                            --quedan;
                        }
                        return false;
                    });
                }
                const std::lock_guard<std::mutex> guarda(cierre);
                for (size_t a = 0; a < hallado.size(); ++a)
                    if (hallado[a])
                        ocultoEnSuRonda[cual[a]] = 1;
            });
        }
    }
    // Hidden then: the texts whose state changed.
    Cambios ocultosCambiados(e->lado, e->area, false);
    std::vector<size_t> porTapar;
    {
        std::mutex cierre;
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            std::vector<size_t> propios;
            for (size_t j = desde; j < hasta; ++j) {
                const char o = !enVista[j] || !empezado[j] || ocultoEnSuRonda[j] ? 1 : 0;
                if (o != ocultos[j] || origen[j] == NINGUNO) {
                    propios.push_back(j);
                    ocultos[j] = o;
                }
                if (o)
                    tapados[j] = 0;
            }
            const std::lock_guard<std::mutex> guarda(cierre);
            porTapar.insert(porTapar.end(), propios.begin(), propios.end());
        });
        std::sort(porTapar.begin(), porTapar.end());
        if (!bastaUno)
            for (size_t j : porTapar)
                if (enVista[j])
                    ocultosCambiados.anade(cambioNuevo(j));
        porTapar.erase(std::remove_if(porTapar.begin(), porTapar.end(), [&](size_t j) { return ocultos[j] != 0; }),
                       porTapar.end());
    }
    if (!bastaUno) {
        for (const Tramo& tr : tramos)
            for (size_t i = tr.viejo; i < tr.viejo + tr.quitados; ++i)
                if (e->enVista[i] && e->ocultos[i])
                    ocultosCambiados.anade(cambioViejo(i));
        // Shown texts near one whose state changed, and those whose state
        // changed, are asked again whether a hidden text of smaller
        // priority lies under them.
        if (!ocultosCambiados.lista.empty()) {
            std::mutex cierre;
            plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
                std::vector<size_t> propios;
                for (size_t k = desde; k < hasta; ++k) {
                    if (!enVista[k] || ocultos[k])
                        continue;
                    const CajaTexto q = cajas[k].finita ? ancha(k) : CajaTexto{};
                    if (ocultosCambiados.recorre(cajas[k].finita ? &q : nullptr, [&](const Cambio& c) {
                            return c.prioridad < prioridades[k] && cercaDe(c.caja, cajas[k], q) &&
                                   solapan(c.texto, nt[k]);
                        }))
                        propios.push_back(k);
                }
                const std::lock_guard<std::mutex> guarda(cierre);
                porTapar.insert(porTapar.end(), propios.begin(), propios.end());
            });
        }
        std::sort(porTapar.begin(), porTapar.end());
        porTapar.erase(std::unique(porTapar.begin(), porTapar.end()), porTapar.end());
        if (!porTapar.empty()) {
            if ((decisiones += porTapar.size()) > maximoDecisiones)
                return false;
            Cambios mirados(e->lado, e->area, true);
            for (size_t k : porTapar) {
                tapados[k] = 0;
                mirados.anade(cambioNuevo(k));
            }
            std::mutex cierre;
            plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
                std::vector<char> hallado(porTapar.size(), 0);
                for (size_t h = desde; h < hasta; ++h) {
                    if (!enVista[h] || !ocultos[h])
                        continue;
                    mirados.recorre(cajas[h].regular ? &cajas[h] : nullptr, [&](const Cambio& c) {
                        const size_t a = static_cast<size_t>(&c - mirados.lista.data());
                        const size_t k = porTapar[a];
                        if (!hallado[a] && prioridades[h] < prioridades[k] && cerca(h, k, c.ancha) &&
                            solapan(nt[h], nt[k]))
                            hallado[a] = 1;
                        return false;
                    });
                }
                const std::lock_guard<std::mutex> guarda(cierre);
                for (size_t a = 0; a < hallado.size(); ++a)
                    if (hallado[a])
                        tapados[porTapar[a]] = 1;
            });
        }
    }

    // The bits of the texts put in and of those whose result changed (no
    // text has a parent: side by side).
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        for (size_t j = desde; j < hasta; ++j) {
            const bool oculto = ocultos[j] || tapados[j];
            const size_t i = origen[j];
            if (i != NINGUNO && oculto == (e->ocultos[i] || e->tapados[i]))
                continue;
            if (oculto)
                ::oculta(nt[j].texto);
            else
                muestra(nt[j].texto);
        }
    });
    textos_.swap(nt);
    e->cajas.swap(e->cajas2);
    e->holguras.swap(e->holguras2);
    e->prioridades.swap(e->prioridades2);
    e->enVista.swap(e->enVista2);
    e->empezado.swap(e->empezado2);
    e->ocultadoPor.swap(e->ocultadoPor2);
    e->ocultoEnSuRonda.swap(e->ocultoEnSuRonda2);
    e->ocultos.swap(e->ocultos2);
    e->tapados.swap(e->tapados2);
    e->series.swap(e->series2);
    return true;
}
