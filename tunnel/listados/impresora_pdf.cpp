/*
 * Lays a listing out on pages that libharu holds in memory and writes them to disk in one go when
 * the device is destroyed. The constructor reads the margins and adds the first page; iniciaPagina
 * then writes the headings, escribeCabeceraColumnas measures the columns and writes their titles,
 * and escribeFila fills the rows with those widths. They share the page, the current font and y_,
 * the baseline of the current line, which falls as lines are added because PDF counts heights from
 * the bottom. A line is as high as the font last selected, so the font is chosen before moving or
 * measuring.
 */
#include "tunnel/listados/impresora_pdf.h"

#include "platform/ficheros.h"
#include "platform/impresion/dispositivo.h"
#include "platform/texto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/selector_fichero.h"
#include "tunnel/base/textos.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace galerix {

namespace {

// Points per millimetre of the margins.
constexpr float kPuntosMM = 2.834f;

// The settings hold an index from 0 to 13 into this table, so its order is part of their meaning:
// a stored 8 is Times-Roman only while that name stays in place.
const char* const kFuentes[14] = {"Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
                                  "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                  "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
                                  "Symbol",      "ZapfDingbats"};

int conf(const char* clave, int defecto, int minimo = 0, int maximo = 0) {
    return confImpresoraEntero(clave, defecto, minimo, maximo);
}

}  // namespace

char* quitaBlancosIzquierda(char* t) {
    size_t n = 0;
    while (t[n] == ' ')
        ++n;
    // The two stretches overlap, hence memmove; the extra byte is the terminator. For "  ab", n is
    // 2 and three bytes move.
    if (n)
        std::memmove(t, t + n, std::strlen(t + n) + 1);
    return t;
}

char* quitaBlancosDerecha(char* t) {
    size_t n = std::strlen(t);
    while (n > 0 && t[n - 1] == ' ')
        t[--n] = '\0';
    return t;
}

char* quitaBlancos(char* t) { return quitaBlancosIzquierda(quitaBlancosDerecha(t)); }

std::string quitaBlancos(const std::string& t) {
    size_t a = t.find_first_not_of(' ');
    // An all-blank text must leave here: substr from npos would throw std::out_of_range.
    if (a == std::string::npos)
        return "";
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

void ImpresoraPDF::errorPDF(HPDF_STATUS error, HPDF_STATUS detalle, void* datos) {
    auto* d = static_cast<ImpresoraPDF*>(datos);
    if (!d || d->errorMostrado_)
        return;
    d->errorMostrado_ = true;
    muestraAlerta(plataforma::formatea("PDF ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(error),
                                       static_cast<unsigned>(detalle))
                      .c_str());
}

ImpresoraPDF::ImpresoraPDF(SalidaListado* salida) : ImplementacionImpresora(salida) {
    documento_ = HPDF_New(&ImpresoraPDF::errorPDF, this);
    if (documento_) {
        HPDF_SetCurrentEncoder(documento_, "WinAnsiEncoding");
        // The margins come before nuevaPagina, which places the first line from them. The default
        // 20 mm gives 20 * 2.834 = 56.68 points.
        margenSuperior_ = static_cast<float>(conf("PDF.MargenSup", 20)) * kPuntosMM;
        margenInferior_ = static_cast<float>(conf("PDF.MargenInf", 20)) * kPuntosMM;
        margenIzquierdo_ = static_cast<float>(conf("PDF.MargenIzq", 20)) * kPuntosMM;
        margenDerecho_ = static_cast<float>(conf("PDF.MargenDer", 20)) * kPuntosMM;
        nuevaPagina();
    }
    rutaPDF_.clear();
    cuadricula_ = conf("PDF.Cuadricula", 1);
}

ImpresoraPDF::~ImpresoraPDF() {
    if (!documento_)
        return;
    // An exception that left a destructor would end the program, so both kinds stop here and
    // HPDF_Free below is still reached.
    try {
        guarda();
    } catch (const errorLeve&) {
        // The user has been told.
    } catch (...) {
        guardaFalloEjecucion();  // for the command to report
    }
    HPDF_Free(documento_);
}

void ImpresoraPDF::guarda() {
    if (errorMostrado_)
        return;
    std::string ruta = rutaPDF_;
    if (!pideFicheroGuardar(getMensaje(CAT_BASICO, 113, 1), ruta, "pdf"))
        return;
    bool bien = false;
    std::string motivo;
    if (HPDF_SaveToStream(documento_) == HPDF_OK && !errorMostrado_) {
        std::string bytes(HPDF_GetStreamSize(documento_), '\0');
        HPDF_UINT32 n = static_cast<HPDF_UINT32>(bytes.size());
        HPDF_STATUS e = HPDF_ReadFromStream(documento_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &n);
        // Reading up to the end of the stream may come back as HPDF_STREAM_EOF, which is no
        // failure here; n then holds the bytes really read.
        if (e == HPDF_OK || e == HPDF_STREAM_EOF) {
            bytes.resize(n);
            // Through a link to the file it names; a read-only file is
            // refused; a failed write leaves the file that was there whole.
            plataforma::FicheroSeguro f(ruta);
            f.escribe(bytes);
            bien = f.termina(&motivo);
        }
    }
    if (!bien) {
        if (!errorMostrado_)
            avisaNoGuardado(ruta, motivo);
        return;
    }
    if (conf("PDF.Ver", 1) != 0)
        abreConPrograma("xdg-open", ruta);
}

void ImpresoraPDF::nuevaPagina() {
    if (!documento_)
        return;
    pagina_ = HPDF_AddPage(documento_);
    HPDF_Page_SetSize(pagina_, static_cast<HPDF_PageSizes>(conf("PDF.Hoja", 3, 0, 4)),
                      static_cast<HPDF_PageDirection>(conf("PDF.Orientacion", 1, 0, 1)));
    // Read after the size and direction are set, as both change them. With the defaults, A4
    // landscape, the page is about 842 by 595 points and y_ starts near 595 - 57 = 538.
    altoPagina_ = HPDF_Page_GetHeight(pagina_);
    anchoPagina_ = HPDF_Page_GetWidth(pagina_);
    xLinea_ = margenIzquierdo_;
    y_ = altoPagina_ - margenSuperior_;
    margenCelda_ = 5;
    // The font of the page before goes on on this one.
    if (fuente_)
        HPDF_Page_SetFontAndSize(pagina_, fuente_, tamanoFuente_);
}

// `nombre` is one of the three font members, taken by reference: the first call fills it from the
// settings and later calls keep it, while the size in points is read each time. The limits 0 and
// 13 match kFuentes.
void ImpresoraPDF::usaFuente(const char*& nombre, const char* claveFuente, int defecto, const char* clavePuntos,
                             int puntosDefecto) {
    if (!documento_)
        return;
    if (!nombre)
        nombre = kFuentes[conf(claveFuente, defecto, 0, 13)];
    fuente_ = HPDF_GetFont(documento_, nombre, "WinAnsiEncoding");
    tamanoFuente_ = static_cast<float>(conf(clavePuntos, puntosDefecto));
    HPDF_Page_SetFontAndSize(pagina_, fuente_, tamanoFuente_);
}

void ImpresoraPDF::usaFuenteTitulo() { usaFuente(fuenteTitulo_, "PDF.FontTitulo14", 4, "PDF.PuntosTitulo", 14); }
void ImpresoraPDF::usaFuenteCabecera() {
    usaFuente(fuenteCabecera_, "PDF.FontCabecera14", 8, "PDF.PuntosCabecera", 12);
}
void ImpresoraPDF::usaFuenteListado() { usaFuente(fuenteListado_, "PDF.FontListado14", 8, "PDF.PuntosListado", 10); }

// The position starts from (0, 0) in each BeginText block, so x and y are page coordinates. Frames
// have to be drawn outside the block, as dibujaCelda does.
void ImpresoraPDF::escribeEn(float x, float y, const std::string& texto) {
    if (!documento_)
        return;
    HPDF_Page_BeginText(pagina_);
    HPDF_Page_MoveTextPos(pagina_, x, y);
    HPDF_Page_ShowText(pagina_, impresion::aWinAnsi(texto).c_str());
    HPDF_Page_EndText(pagina_);
}

// Measures with the font now set on the page, so it must be selected first. The text is converted
// as in escribeEn so that the width matches what is drawn.
float ImpresoraPDF::anchoTexto(const std::string& texto) {
    return documento_ ? HPDF_Page_TextWidth(pagina_, impresion::aWinAnsi(texto).c_str()) : 0;
}

void ImpresoraPDF::iniciaPagina() {
    if (salida_->numeraPaginas) {
        usaFuenteListado();
        std::string t = formateaMensaje(CAT_BASICO, 1, 7, salida_->numeroPagina);
        escribeEn(anchoPagina_ - margenDerecho_ - anchoTexto(t), y_, t);
        escribeLineasVacias(1);
    }
    usaFuenteTitulo();
    if (!salida_->cabecera.empty()) {
        escribeCentrado(salida_->cabecera.c_str());
        proponeNombreFichero(salida_->cabecera);
    }
    if (!salida_->descripcion.empty()) {
        escribeCentrado(salida_->descripcion.c_str());
        proponeNombreFichero(salida_->descripcion);
    }
    if (!salida_->titulo.empty())
        escribeCentrado(salida_->titulo.c_str());
    if (conf("ImpFecha", 1) != 0)
        escribeCentrado(getFecha());
}

void ImpresoraPDF::escribeCentrado(const char* texto) {
    if (!documento_)
        return;
    std::string t = texto ? texto : "";
    escribeEn((anchoPagina_ - anchoTexto(t)) / 2, y_, t);
    escribeLineasVacias(1);
}

void ImpresoraPDF::escribeLinea(const char* texto) {
    escribeEn(xLinea_, y_, texto ? texto : "");
    escribeLineasVacias(1);
}

void ImpresoraPDF::escribeLineasVacias(int n) { y_ -= static_cast<float>(n) * tamanoFuente_; }

bool ImpresoraPDF::compruebaSaltoPagina(int n) {
    // With a bottom margin of 56.68 and a 10 point font, y_ = 70 leaves room for one line (60), y_
    // = 65 does not (55).
    if (y_ - static_cast<float>(n) * tamanoFuente_ < margenInferior_) {
        saltaPagina();
        return true;
    }
    return false;
}

void ImpresoraPDF::saltaPagina() {
    ++salida_->numeroPagina;
    nuevaPagina();
    iniciaPagina();
}

float ImpresoraPDF::xCelda(float x, float w, float t, int alineacion) const {
    switch (alineacion) {
    case ALINEA_DERECHA: return x + w - t - margenCelda_;
    case ALINEA_CENTRO: return x + margenCelda_ + (w - t) / 2;
    default: return x + margenCelda_;
    }
}

void ImpresoraPDF::escribeCabeceraColumnas(Listado* listado) {
    usaFuenteTitulo();
    escribeLineasVacias(1);
    if (!listado->titulo1.empty())
        escribeCentrado(listado->titulo1.c_str());
    if (!listado->titulo2.empty())
        escribeCentrado(listado->titulo2.c_str());
    Vector<Campo>& c = *listado->columnas;
    // Measuring goes through all the values, so it is repeated only for another listing or another
    // number of columns; headings on later pages reuse the widths.
    if (anchosColumna_.getNumElementos() != c.getNumElementos() || listado != listadoMedido_)
        calculaColumnas(listado);
    compruebaSaltoPagina(1);
    // Chosen after the page check, because a new page leaves the title font selected.
    usaFuenteCabecera();
    float x = xTabla_;
    for (int i = 0; i < c.getNumElementos(); ++i) {
        float w = anchosColumna_[i];
        c[i].titulo = quitaBlancos(c[i].titulo);
        if (cuadricula_)
            dibujaCelda(x, w);
        escribeEn(xCelda(x, w, anchoTexto(c[i].titulo), c[i].alineacion), y_, c[i].titulo);
        x += w;
    }
}

void ImpresoraPDF::escribeFila(Listado* listado) {
    if (compruebaSaltoPagina(1))
        escribeCabeceraColumnas(listado);
    usaFuenteListado();
    // Moves down before writing: the line above, titles or row, left y_ on its own baseline.
    escribeLineasVacias(1);
    Vector<Campo>& c = *listado->columnas;
    float x = xTabla_;
    // The second bound covers rows written before the columns were measured: with no widths
    // nothing is drawn.
    for (int i = 0; i < c.getNumElementos() && i < anchosColumna_.getNumElementos(); ++i) {
        float w = anchosColumna_[i];
        std::string t = c[i].formatea(salida_);
        if (cuadricula_)
            dibujaCelda(x, w);
        escribeEn(xCelda(x, w, anchoTexto(t), c[i].alineacion), y_, t);
        x += w;
    }
}

void ImpresoraPDF::dibujaCelda(float x, float w) {
    if (!documento_)
        return;
    HPDF_Page_SetLineWidth(pagina_, 0.1f);
    // The frame starts a tenth of the font size under the baseline: at 10 points it goes from y_ -
    // 1 to y_ + 9.
    HPDF_Page_Rectangle(pagina_, x, y_ - tamanoFuente_ / 10, w, tamanoFuente_);
    HPDF_Page_Stroke(pagina_);
}

// Each column gets the wider of its title, in the heading font, and its widest value, in the
// listing font; the table is then scaled and centred on the page. Measuring leaves the columns on
// the last row read.
void ImpresoraPDF::calculaColumnas(Listado* listado) {
    listadoMedido_ = listado;
    anchosColumna_.vacia();
    Vector<Campo>& c = *listado->columnas;
    usaFuenteCabecera();
    for (int i = 0; i < c.getNumElementos(); ++i)
        anchosColumna_.anade(anchoTexto(c[i].titulo));
    int filas = c.getNumElementos() > 0 ? c[0].getNumValores() : 0;
    if (filas > 0) {
        usaFuenteListado();
        for (int i = 0; i < c.getNumElementos(); ++i)
            for (int f = 0; f < c[i].getNumValores(); ++f) {
                c[i].setFila(f);
                float w = anchoTexto(c[i].formatea(salida_));
                if (w > anchosColumna_[i])
                    anchosColumna_[i] = w;
            }
    }
    float total = 0;
    for (int i = 0; i < anchosColumna_.getNumElementos(); ++i)
        total += anchosColumna_[i] + 2 * margenCelda_;
    // Two columns 100 and 190 wide make 310 with their margins; in 728 points the factor would be
    // 2.35, is held at 1.5 and gives cells of 165 and 300. A total over 728 gives a factor under 1
    // and narrower cells. Without columns the total is 0, and the test avoids dividing by it.
    float factor = total > 0 ? (anchoPagina_ - margenIzquierdo_ - margenDerecho_) / total : 1;
    if (factor > 1.5f)
        factor = 1.5f;
    for (int i = 0; i < anchosColumna_.getNumElementos(); ++i)
        anchosColumna_[i] = (anchosColumna_[i] + 2 * margenCelda_) * factor;
    xTabla_ = anchoPagina_ / 2 - total * factor / 2;
}

void ImpresoraPDF::proponeNombreFichero(const std::string& texto) {
    if (!rutaPDF_.empty())
        return;
    std::string r = getRutaDibujo();
    quitaExtension(r);
    // A title is a file name here: a '/' in it would name a folder.
    std::string nombre = texto;
    for (char& c : nombre)
        if (c == '/')
            c = '-';
    rutaPDF_ = r + " - " + nombre;
}

}  // namespace galerix
