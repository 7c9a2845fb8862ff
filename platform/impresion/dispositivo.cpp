/*
 * Draws pages described in device pixels, either as lines of a text log or as a PDF that a
 * callback receives. Both devices share the base class's font table, current font and stack of
 * saved fonts, and measure text with the same arithmetic font model, so a layout comes out alike
 * on either. In the PDF device, text needs an open page and a font that was created and then
 * selected. A libharu error raises a flag that stays up until the next abreDocumento, and the
 * calls that open or close a page or the document report it.
 */
#include "platform/impresion/dispositivo.h"

#include "platform/codificacion.h"
#include "platform/texto.h"

#include <hpdf.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace impresion {

namespace {
// The proportions of a fixed-pitch printer font (in thousandths of the em):
// the character cell holds the internal leading above the glyphs.
constexpr int kAscendente = 833, kDescendente = 300, kAncho = 600;

// The em of a font height (see metricasFuente).
double eme(int alto) { return alto >= 0 ? alto * 1000.0 / (kAscendente + kDescendente) : -alto; }

// Indexed by Alineacion, so the order must follow the values of that enum.
const char* const kAlineaciones[] = {"izquierda", "centro", "derecha"};
}  // namespace

int mulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product is taken in 64 bits, since two ints can overflow an int before the division
    // brings them back into range.
    long long p = static_cast<long long>(a) * b;
    long long q = c;
    // The sign moves to the numerator, so that half of q is a positive amount below.
    if (q < 0) {
        p = -p;
        q = -q;
    }
    // Integer division truncates towards zero, so half the divisor is added to the magnitude and
    // the sign put back: 5 × 1 / 2 gives (5 + 1) / 2 = 3, and -5 × 1 / 2 gives -3.
    long long r = p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q);
    return static_cast<int>(r);
}

// Height -100 is an em of 100: ascent 83, descent 30, widest 61, cell 113. Height 1133 is an em of
// 1000: 833, 300, 601 and 1133. The line spacing stays 0.
Metricas metricasFuente(int alto) {
    double e = eme(alto);
    Metricas m;
    m.ascendente = static_cast<int>(std::lround(e * kAscendente / 1000));
    m.descendente = static_cast<int>(std::lround(e * kDescendente / 1000));
    // The widest character reaches one pixel past the advance, as a glyph
    // does past its cell: a text of n characters never spans n widest.
    m.anchoMaximo = static_cast<int>(std::floor(e * kAncho / 1000)) + 1;
    m.alto = m.ascendente + m.descendente;
    return m;
}

// WinAnsiEncoding takes one byte per character, so the title and texts pass through here before
// they reach libharu.
std::string aWinAnsi(const std::string& t) {
    return codificacion::aWindows1252(
        t, [](uint32_t) { return std::string("?"); }, false);
}

// --- Dispositivo

int Dispositivo::creaFuente(int alto, int peso, bool cursiva, const std::string& cara) {
    if (alto == 0)
        return -1;
    // Fonts are only ever appended, so a number once given out stays valid for the device's
    // lifetime.
    fuentes_.push_back({alto, peso, cursiva, cara});
    return static_cast<int>(fuentes_.size()) - 1;
}

bool Dispositivo::seleccionaFuente(int f) {
    if (f < 0 || f >= static_cast<int>(fuentes_.size()))
        return false;
    actual_ = f;
    return true;
}

// Points into fuentes_, so the next creaFuente may invalidate it; null until a font has been
// selected.
const Dispositivo::Fuente* Dispositivo::fuente() const {
    return actual_ >= 0 ? &fuentes_[static_cast<size_t>(actual_)] : nullptr;
}

Metricas Dispositivo::metricas() const { return fuente() ? metricasFuente(fuente()->alto) : Metricas{}; }

int Dispositivo::extension(const std::string& t) const {
    if (!fuente())
        return 0;
    // The advance stays unrounded until the whole text is measured: at an em of 99 it is 59.4, so
    // ten characters span 594 pixels and not 590.
    double avance = eme(fuente()->alto) * kAncho / 1000;
    return static_cast<int>(std::lround(avance * static_cast<double>(codificacion::longitud(t))));
}

void Dispositivo::guardaEstado() { estados_.push_back(actual_); }

void Dispositivo::restauraEstado() {
    // A restore with no matching save leaves the current font alone.
    if (estados_.empty())
        return;
    actual_ = estados_.back();
    estados_.pop_back();
}

// --- DispositivoGrabacion

DispositivoGrabacion::DispositivoGrabacion(const Capacidades& c, std::vector<std::string>* r)
    : Dispositivo(c), registro_(r ? r : &propio_) {}

// The line is recorded before `falla` is looked at, so a call made to fail still shows in the log.
bool DispositivoGrabacion::abreDocumento(const std::string& nombre) {
    registro_->push_back("DOCUMENTO " + nombre);
    return falla != "documento";
}

bool DispositivoGrabacion::abrePagina() {
    registro_->push_back("PAGINA");
    return falla != "pagina";
}

bool DispositivoGrabacion::cierraPagina() {
    registro_->push_back("FIN_PAGINA");
    return falla != "fin";
}

bool DispositivoGrabacion::cierraDocumento() {
    registro_->push_back("FIN_DOCUMENTO");
    return falla != "fin";
}

void DispositivoGrabacion::abortaDocumento() { registro_->push_back("ABORTA"); }

int DispositivoGrabacion::creaFuente(int alto, int peso, bool cursiva, const std::string& cara) {
    // A refused font is recorded too, with number -1.
    int f = Dispositivo::creaFuente(alto, peso, cursiva, cara);
    Metricas m = metricasFuente(alto);
    registro_->push_back(plataforma::formatea("FUENTE %d %d %d %d %d %d %s", f, alto, peso, m.ascendente, m.descendente,
                                              m.anchoMaximo, cara.c_str()));
    return f;
}

bool DispositivoGrabacion::seleccionaFuente(int f) {
    registro_->push_back(plataforma::formatea("USA %d", f));
    return Dispositivo::seleccionaFuente(f);
}

void DispositivoGrabacion::texto(int x, int y, const std::string& t, Alineacion a) {
    registro_->push_back(plataforma::formatea("TEXTO %d %d %s ", x, y, kAlineaciones[a]) + t);
}

void DispositivoGrabacion::rectangulo(int i, int ar, int d, int ab, int g) {
    registro_->push_back(plataforma::formatea("RECUADRO %d %d %d %d %d", i, ar, d, ab, g));
}

// --- DispositivoPDF

namespace {
// Only raises the flag and returns, so the failing libharu call comes back to its caller, which
// has to look at error_.
void errorHaru(HPDF_STATUS, HPDF_STATUS, void* datos) { *static_cast<bool*>(datos) = true; }
}  // namespace

DispositivoPDF::DispositivoPDF(const Capacidades& c, std::string ruta, Entrega entrega)
    : Dispositivo(c), ruta_(std::move(ruta)), entrega_(std::move(entrega)) {}

DispositivoPDF::~DispositivoPDF() { libera(); }

// HPDF_Free also releases the document's pages, so the page pointer is cleared with it; calling
// this again does nothing.
void DispositivoPDF::libera() {
    if (documento_)
        HPDF_Free(static_cast<HPDF_Doc>(documento_));
    documento_ = nullptr;
    pagina_ = nullptr;
}

// A point is 1/72 inch: at 600 pixels per inch, 4960 pixels are 595.2 points.
float DispositivoPDF::puntos(int px) const {
    return static_cast<float>(px) * 72.0f / static_cast<float>(capacidades_.ppp);
}

bool DispositivoPDF::abreDocumento(const std::string& nombre) {
    libera();
    error_ = false;
    nombre_ = nombre;
    // libharu keeps the address of error_, which holds because the device cannot be copied.
    documento_ = HPDF_New(errorHaru, &error_);
    if (!documento_)
        return false;
    HPDF_SetCurrentEncoder(static_cast<HPDF_Doc>(documento_), "WinAnsiEncoding");
    HPDF_SetInfoAttr(static_cast<HPDF_Doc>(documento_), HPDF_INFO_TITLE, aWinAnsi(nombre).c_str());
    return !error_;
}

bool DispositivoPDF::abrePagina() {
    if (!documento_)
        return false;
    pagina_ = HPDF_AddPage(static_cast<HPDF_Doc>(documento_));
    if (!pagina_)
        return false;
    HPDF_Page_SetWidth(static_cast<HPDF_Page>(pagina_), puntos(capacidades_.anchoPx));
    HPDF_Page_SetHeight(static_cast<HPDF_Page>(pagina_), puntos(capacidades_.altoPx));
    return !error_;
}

bool DispositivoPDF::cierraPagina() {
    bool bien = pagina_ && !error_;
    pagina_ = nullptr;
    return bien;
}

bool DispositivoPDF::cierraDocumento() {
    if (!documento_)
        return false;
    // The flag is read again after saving, since writing can raise it.
    bool bien = !error_ && HPDF_SaveToFile(static_cast<HPDF_Doc>(documento_), ruta_.c_str()) == HPDF_OK && !error_;
    libera();
    if (bien && entrega_)
        bien = entrega_(ruta_, nombre_);
    // Removed whether or not it was taken, so `entrega` must be done with the file when it
    // returns.
    unlink(ruta_.c_str());
    return bien;
}

void DispositivoPDF::abortaDocumento() { libera(); }

void DispositivoPDF::texto(int x, int y, const std::string& t, Alineacion a) {
    const Fuente* f = fuente();
    if (!pagina_ || !f)
        return;
    auto p = static_cast<HPDF_Page>(pagina_);
    // Weight and slant alone choose the font; `cara` plays no part here.
    const char* nombre = f->peso >= 600 ? (f->cursiva ? "Courier-BoldOblique" : "Courier-Bold")
                                        : (f->cursiva ? "Courier-Oblique" : "Courier");
    HPDF_Font h = HPDF_GetFont(static_cast<HPDF_Doc>(documento_), nombre, "WinAnsiEncoding");
    if (!h)
        return;
    int ancho = extension(t);
    // With x = 1000 and a width of 360, centred text starts at 820 and right-aligned text at 640.
    int x0 = a == CENTRO ? x - ancho / 2 : a == DERECHA ? x - ancho : x;
    HPDF_Page_BeginText(p);
    HPDF_Page_SetFontAndSize(p, h, puntos(1) * static_cast<float>(eme(f->alto)));
    // PDF heights grow upwards from the bottom edge, so y is flipped: 100 on a page of 7016
    // becomes 6916.
    HPDF_Page_MoveTextPos(p, puntos(x0), puntos(capacidades_.altoPx - y));
    HPDF_Page_ShowText(p, aWinAnsi(t).c_str());
    HPDF_Page_EndText(p);
}

void DispositivoPDF::rectangulo(int i, int ar, int d, int ab, int g) {
    if (!pagina_)
        return;
    auto p = static_cast<HPDF_Page>(pagina_);
    HPDF_Page_SetLineWidth(p, puntos(g));
    // PDF places a rectangle by its lower left corner, hence the flipped bottom edge.
    HPDF_Page_Rectangle(p, puntos(i), puntos(capacidades_.altoPx - ab), puntos(d - i), puntos(ab - ar));
    HPDF_Page_Stroke(p);
}

// Pair each save with a restore on the same page: libharu's stack belongs to the page, the base
// class's to the whole device.
void DispositivoPDF::guardaEstado() {
    Dispositivo::guardaEstado();
    if (pagina_)
        HPDF_Page_GSave(static_cast<HPDF_Page>(pagina_));
}

void DispositivoPDF::restauraEstado() {
    Dispositivo::restauraEstado();
    if (pagina_)
        HPDF_Page_GRestore(static_cast<HPDF_Page>(pagina_));
}

}  // namespace impresion
