/*
 * Prints listings through a Dispositivo: a PDF put in a folder, one sent to a printer of the
 * system, or whatever a factory makes when one has been set. ContextoImpresora finds or asks for
 * the printer and owns the device; ImpresoraWindows borrows it, starts a document, draws lines and
 * cells in device pixels, and closes or drops the document in its destructor. activo_ guards the
 * drawing: after a failure nothing more is drawn and the document is dropped. The functions at the
 * end print a finished text file line by line on such a device, without ImpresoraWindows.
 */
#include "tunnel/listados/impresora_windows.h"

#include "platform/ficheros.h"
#include "platform/impresion/sistema.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/listados/estado_listados.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace galerix {

// Shown in the list of printers, compared in creaDispositivo and possibly stored in the setting
// "Impresora"; with another text here a stored one would no longer match.
const char* const kImpresoraFichero = "Fichero PDF";

namespace {

constexpr int kGrosorPluma = 2;

FabricaDispositivo& fabrica() { return estadoListados().fabrica; }

std::string carpetaImpresoraFichero() { return confImpresoraTexto("CarpetaImpresoraFichero", ""); }

// stat follows links, so a link to a folder counts. An empty setting is no folder, which takes the
// file printer out of the list.
bool esCarpeta(const std::string& ruta) {
    struct stat st;
    return !ruta.empty() && stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A name for the document's file in the folder: its characters but '/' and
// controls, then " (2)", " (3)"... when the name is taken.
std::string ficheroEnCarpeta(const std::string& carpeta, const std::string& documento) {
    std::string base;
    // The cast matters where char is signed: bytes from 0x80 up would be negative, pass for
    // controls and turn into '-'. "A/B" gives "A-B.pdf", then "A-B (2).pdf".
    for (char c : documento)
        base += c == '/' || (static_cast<unsigned char>(c) < 0x20) ? '-' : c;
    if (base.empty() || base == "." || base == "..")
        base = "Listado";
    std::string r = carpeta + "/" + base + ".pdf";
    for (int n = 2; existeFichero(r); ++n)
        r = carpeta + "/" + base + " (" + std::to_string(n) + ").pdf";
    return r;
}

bool copiaEn(const std::string& destino, const std::string& origen) {
    std::string bytes;
    FILE* f = std::fopen(origen.c_str(), "rb");
    if (!f)
        return false;
    char b[65536];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0)
        bytes.append(b, n);
    std::fclose(f);
    // Whole or not at all, and nothing left beside it when cut short.
    plataforma::FicheroSeguro g(destino);
    g.escribe(bytes);
    return g.termina(nullptr);
}

// What the print system said when it last refused a document (empty when
// it took it).
std::string& motivoEntrega() { return estadoListados().motivoEntrega; }

// The alert of a document that could not end: with the print system's own
// words when it was the one that refused it.
void avisaFinFallido() {
    std::string texto = formateaMensaje(CAT_BASICO, 102, 26, 0);
    if (!motivoEntrega().empty())
        texto += "\n" + motivoEntrega();
    // Emptied before the alert, so the words of this refusal do not turn up in a later one.
    motivoEntrega().clear();
    muestraAlerta(texto.c_str());
}

std::string rutaTrabajoPDF() {
    return rutaTrabajoListado("impresion-" + std::to_string(++estadoListados().trabajosPDF) + ".pdf");
}

// The device of a printer: the file printer, a printer of the print system,
// or none.
std::unique_ptr<impresion::Dispositivo> creaDispositivo(const std::string& nombre) {
    if (fabrica())
        return fabrica()(nombre);
    if (nombre.empty())
        return nullptr;
    impresion::Capacidades a4;
    if (nombre == kImpresoraFichero) {
        std::string carpeta = carpetaImpresoraFichero();
        if (!esCarpeta(carpeta))
            return nullptr;
        // The lambda keeps its own copy of the folder, as it runs after this function has
        // returned.
        return std::make_unique<impresion::DispositivoPDF>(
            a4, rutaTrabajoPDF(), [carpeta](const std::string& pdf, const std::string& documento) {
                return copiaEn(ficheroEnCarpeta(carpeta, documento), pdf);
            });
    }
    // Only a printer the system lists now is accepted; a stored name that has gone gives null, and
    // abreImpresora then asks the user.
    for (const auto& i : impresion::impresorasSistema())
        if (i == nombre)
            return std::make_unique<impresion::DispositivoPDF>(
                a4, rutaTrabajoPDF(), [nombre](const std::string& pdf, const std::string& documento) {
                    motivoEntrega() = impresion::enviaAImpresora(nombre, documento, pdf);
                    return motivoEntrega().empty();
                });
    return nullptr;
}

}  // namespace

void fijaFabricaDispositivo(FabricaDispositivo f) { fabrica() = std::move(f); }

std::vector<std::string> impresorasDisponibles() {
    std::vector<std::string> r = impresion::impresorasSistema();
    if (esCarpeta(carpetaImpresoraFichero()))
        r.push_back(kImpresoraFichero);
    return r;
}

// --- ContextoImpresora

void ContextoImpresora::liberaDC() { hdc.reset(); }

namespace {

std::string leeTileTexto(ads_hdlg h, const char* clave) {
    char b[TILE_STR_LIMIT + 1] = "";
    leeTile(h, clave, b, sizeof b);
    return b;
}

// Shared with the callback through the tile's client data. It lives in eligeImpresora, which stays
// in ads_start_dialog while the dialog is open.
struct EleccionImpresora {
    std::vector<std::string> impresoras;
    int elegida = -1;
};

void alAceptarImpresora(ads_callback_packet* p) {
    auto* e = static_cast<EleccionImpresora*>(p->client_data);
    int i = plataforma::prefijoEntero(leeTileTexto(p->dialog, "impresoras").c_str());
    // An empty tile is told apart from entry 0. Returning without ads_done_dialog leaves the
    // dialog open for another choice.
    if (leeTileTexto(p->dialog, "impresoras").empty() || i < 0 || i >= static_cast<int>(e->impresoras.size()))
        return;
    e->elegida = i;
    ads_done_dialog(p->dialog, 1);
}

}  // namespace

bool ContextoImpresora::eligeImpresora() {
    // Cleared first, so every early return leaves getNombreImpresora giving null.
    aceptado = false;
    EleccionImpresora e;
    e.impresoras = impresorasDisponibles();
    if (e.impresoras.empty())
        return false;
    std::string dcl = getRutaSoporte("comun.dcl");
    int id = -1;
    if (cargaDialogo(dcl.c_str(), &id) != RTNORM)
        return false;
    ads_hdlg h = nullptr;
    int estado = 0;
    if (creaDialogoPosicionado("impresoras", id, nullptr, -1, -1, &h) == RTNORM) {
        iniciaListaTile(h, "impresoras", LIST_NEW, 0);
        for (const auto& n : e.impresoras)
            anadeListaTile(n.c_str());
        ads_end_list();
        char predeterminada[256] = "";
        getImpresoraPredeterminada(predeterminada);
        // Entry 0 is set first and the default replaces it if found: with A, B, C and default B, 0
        // is set and then 1.
        for (size_t i = 0; i < e.impresoras.size(); ++i)
            if (e.impresoras[i] == predeterminada || i == 0)
                setTile(h, "impresoras", std::to_string(i).c_str());
        accionTile(h, "aceptar", alAceptarImpresora);
        datosClienteTile(h, "aceptar", &e);
        ads_start_dialog(h, &estado);
    }
    ads_unload_dialog(id);
    if (estado != 1 || e.elegida < 0)
        return false;
    elegida_ = e.impresoras[static_cast<size_t>(e.elegida)];
    hdc = creaDispositivo(elegida_);
    aceptado = hdc != nullptr;
    return aceptado;
}

// Only eligeImpresora changes aceptado, so a device that abreImpresora opens directly by name does
// not alter the answer. The pointer is into elegida_ and lasts until the next choice.
const char* ContextoImpresora::getNombreImpresora() const { return aceptado ? elegida_.c_str() : nullptr; }

bool ContextoImpresora::abreImpresora(const char* nombre) {
    hdc = creaDispositivo(nombre ? nombre : "");
    if (hdc)
        return true;
    return eligeImpresora();
}

// `nombre` must have room for 256 characters, the size passed on below. With no system default the
// file printer stands in when its folder exists; otherwise the name is empty and the result false.
bool ContextoImpresora::getImpresoraPredeterminada(char* nombre) {
    std::string n = impresion::impresoraPredeterminadaSistema();
    if (n.empty() && esCarpeta(carpetaImpresoraFichero()))
        n = kImpresoraFichero;
    copiaCaracteres(nombre, 256, n.c_str(), 255);
    return !n.empty();
}

// Normally the current default printer is asked for each time. With "ImpresoraPorDefecto" at 0 the
// stored name counts; if it is empty, the default of the moment is stored, and later changes of
// the default no longer matter.
std::string leeNombreImpresora() {
    char n[256] = "";
    if (confImpresoraEntero("ImpresoraPorDefecto", 1) != 0) {
        ContextoImpresora::getImpresoraPredeterminada(n);
        return n;
    }
    std::string r = confImpresoraTexto("Impresora", "");
    if (r.empty()) {
        ContextoImpresora::getImpresoraPredeterminada(n);
        r = n;
        escribeConfImpresoraTexto("Impresora", r);
    }
    return r;
}

// --- ImpresoraWindows

ImpresoraWindows::ImpresoraWindows(SalidaListado* salida, ContextoImpresora* contexto, const char* nombre)
    : ImplementacionImpresora(salida) {
    // A device already open in the context is reused. The context keeps owning it, so it must
    // outlive this object, whose destructor still uses hdc_.
    if (contexto && (contexto->hdc || contexto->abreImpresora(nombre))) {
        hdc_ = contexto->hdc.get();
        iniciaDocumento();
        lineasMargenSuperior_ = confImpresoraEntero("MargenImpSup", 0);
        cuadricula_ = confImpresoraEntero("Cuadricula", 1) != 0;
        unidades_ = -1;
    } else {
        // Nothing can be printed: said once.
        muestraAlerta(getMensaje(CAT_BASICO, 1, 9));
    }
}

ImpresoraWindows::~ImpresoraWindows() {
    if (!documentoAbierto_)
        return;
    try {
        // The page is closed before the document; if that fails, the test below drops the document
        // instead of delivering it incomplete.
        if (activo_ && !hdc_->cierraPagina()) {
            muestraAlerta(formateaMensaje(CAT_BASICO, 102, 26, 0).c_str());
            activo_ = false;
        }
        // A document whose pages could not all be made is dropped too.
        if (cancelado_ || !activo_) {
            hdc_->abortaDocumento();
        } else if (!hdc_->cierraDocumento()) {
            avisaFinFallido();
        }
    } catch (const errorLeve&) {
        // The user has been told.
    } catch (...) {
        guardaFalloEjecucion();  // for the command to report
    }
}

void ImpresoraWindows::desactiva(int mensaje, int valor) {
    activo_ = false;
    muestraAlerta(formateaMensaje(CAT_BASICO, 102, mensaje, valor).c_str());
}

bool ImpresoraWindows::iniciaDocumento() {
    if (!hdc_->abreDocumento(salida_->descripcion)) {
        desactiva(27, 0);
        hdc_->abortaDocumento();
        return false;
    }
    // Set before the fonts: if one fails, the destructor finds the document open but inactive and
    // drops it.
    documentoAbierto_ = true;
    const impresion::Capacidades& k = hdc_->capacidades();
    auto mm = [](const char* clave) { return confImpresoraEntero(clave, 20); };
    // Millimetres to pixels: 20 mm on a page of 4960 pixels and 210 mm give 472.38, cut to 472.
    // The product is made in double, so the fraction is lost only at the end.
    margenIzquierdo_ = static_cast<int>(static_cast<double>(mm("MargenIzqMM")) * k.anchoPx / k.anchoMm);
    margenSuperior_ = static_cast<int>(static_cast<double>(mm("MargenSupMM")) * k.altoPx / k.altoMm);
    double derecho = static_cast<double>(mm("MargenDerMM")) * k.anchoPx / k.anchoMm;
    double inferior = static_cast<double>(mm("MargenInfMM")) * k.altoPx / k.altoMm;
    anchoUtil_ = static_cast<int>(k.anchoPx - margenIzquierdo_ - derecho);
    limiteInferior_ = static_cast<int>(k.altoPx - inferior);
    xDerecha_ = static_cast<int>(k.anchoPx - derecho);
    int h = -impresion::mulDiv(confImpresoraEntero("AltLetra", -10), k.ppp, 72);
    std::string cara = confImpresoraTexto("TipoLetra", "Courier New");
    bool cursiva = confImpresoraEntero("LetraItalica", 0) != 0;
    fuenteNormal_ = hdc_->creaFuente(h, confImpresoraEntero("PesoLetra", 400), cursiva, cara);
    if (fuenteNormal_ < 0) {
        desactiva(29);
        return false;
    }
    fuenteNegrita_ = hdc_->creaFuente(h, 700, cursiva, cara);
    if (fuenteNegrita_ < 0) {
        desactiva(30);
        return false;
    }
    if (!hdc_->seleccionaFuente(fuenteNormal_)) {
        desactiva(32);
        return false;
    }
    impresion::Metricas m = hdc_->metricas();
    ascendente_ = m.ascendente;
    descendente_ = m.descendente;
    anchoMaximoCaracter_ = m.anchoMaximo;
    altoLinea_ = m.ascendente + m.descendente;
    activo_ = true;
    return true;
}

// x_ is the point the text hangs from and alineacion_ tells which part of the text touches it, so
// the three alignment methods change both together.
void ImpresoraWindows::alineaIzquierda() {
    if (!activo_)
        return;
    x_ = margenIzquierdo_;
    alineacion_ = impresion::IZQUIERDA;
}

void ImpresoraWindows::centra() {
    if (!activo_)
        return;
    x_ = anchoUtil_ / 2 + margenIzquierdo_;
    alineacion_ = impresion::CENTRO;
}

void ImpresoraWindows::alineaDerecha() {
    if (!activo_)
        return;
    x_ = xDerecha_;
    alineacion_ = impresion::DERECHA;
}

void ImpresoraWindows::setNegrita(bool b) {
    if (activo_)
        hdc_->seleccionaFuente(b ? fuenteNegrita_ : fuenteNormal_);
}

void ImpresoraWindows::iniciaListado(Listado* listado) {
    unidades_ = -1;
    escribeCabeceraColumnas(listado);
}

void ImpresoraWindows::iniciaPagina() {
    if (!activo_)
        return;
    x_ = margenIzquierdo_;
    y_ = margenSuperior_;
    alineacion_ = impresion::IZQUIERDA;
    if (!hdc_->abrePagina()) {
        desactiva(33, 0);
        return;
    }
    if (!hdc_->seleccionaFuente(fuenteNormal_)) {
        desactiva(36);
        return;
    }
    compruebaInterrupcion();
    escribeLineasVacias(lineasMargenSuperior_);
    if (salida_->numeraPaginas) {
        alineaDerecha();
        escribeLinea(formateaMensaje(CAT_BASICO, 1, 7, salida_->numeroPagina).c_str());
    } else {
        escribeLineasVacias(1);
    }
    setNegrita(true);
    centra();
    for (const std::string* t : {&salida_->cabecera, &salida_->descripcion, &salida_->titulo})
        if (!t->empty())
            escribeLinea(t->c_str());
    if (confImpresoraEntero("ImpFecha", 1) != 0)
        escribeCentrado(getFecha());
    // The headings leave centred bold behind; what follows starts from the left in the normal
    // font.
    alineaIzquierda();
    setNegrita(false);
}

void ImpresoraWindows::escribeCabeceraColumnas(Listado* listado) {
    Vector<Campo>& c = *listado->columnas;
    // Measured once for a listing: -1 asks for it, and headings repeated on later pages keep the
    // result.
    if (unidades_ < 0) {
        int s = 0;
        for (int i = 0; i < c.getNumElementos(); ++i)
            s += c[i].ancho;
        unidades_ = s;
        xTabla_ = 0;
        // f tells how many times the table, at the widest character, fits in the useful width. Up
        // to 1.2 the columns are fitted to the whole width; above it they keep their natural width
        // and are centred. With 4000 pixels, characters of 50 and s = 40, f is 2, xTabla_ 1000 and
        // unidades_ 80, so a unit is 4000 / 80 = 50 pixels.
        double f = s > 0 && anchoMaximoCaracter_ > 0
                       ? static_cast<double>(anchoUtil_) / (static_cast<double>(anchoMaximoCaracter_) * s)
                       : 1;
        if (f > 1.2) {
            xTabla_ = (anchoUtil_ - anchoMaximoCaracter_ * s) / 2;
            unidades_ = s * f;
        }
    }
    setNegrita(true);
    escribeLineasVacias(1);
    if (!listado->titulo1.empty()) {
        escribeCentrado(listado->titulo1.c_str());
        escribeLineasVacias(1);
    }
    if (!listado->titulo2.empty()) {
        escribeLinea(listado->titulo2.c_str());
        escribeLineasVacias(1);
    }
    bool titulos = false;
    for (int i = 0; i < c.getNumElementos(); ++i)
        titulos = titulos || !c[i].titulo.empty();
    if (titulos) {
        int u = 0;
        for (int i = 0; i < c.getNumElementos(); ++i) {
            dibujaCelda(c[i].titulo, u, c[i].ancho, ALINEA_CENTRO, c[i].recuadro);
            u += c[i].ancho;
        }
        escribeLineasVacias(1);
    }
    setNegrita(false);
}

void ImpresoraWindows::escribeFila(Listado* listado) {
    if (compruebaSaltoPagina(1))
        escribeCabeceraColumnas(listado);
    Vector<Campo>& c = *listado->columnas;
    int u = 0;
    for (int i = 0; i < c.getNumElementos(); ++i) {
        dibujaCelda(c[i].formatea(nullptr), u, c[i].ancho, c[i].alineacion, c[i].recuadro);
        u += c[i].ancho;
    }
    escribeLineasVacias(1);
}

void ImpresoraWindows::dibujaCelda(std::string texto, int c, int w, int alineacion, bool recuadro) {
    if (!activo_ || cancelado_ || unidades_ <= 0)
        return;
    // Both edges come from running totals in units, so the right edge of one cell is the left edge
    // of the next and rounding does not add up. With 50 pixels a unit and x0 = 1472, c = 10 and w
    // = 8 span 1972 to 2372.
    const double a = anchoUtil_, u = unidades_;
    const int x0 = margenIzquierdo_ + xTabla_;
    int izquierda = static_cast<int>(a * c / u) + x0;
    int derecha = static_cast<int>(a * (c + w) / u) + x0;
    int arriba = y_ - ascendente_ - static_cast<int>(descendente_ * 0.5);
    int abajo = y_ + descendente_;
    if (cuadricula_ && recuadro) {
        hdc_->rectangulo(izquierda, arriba, derecha, abajo, kGrosorPluma);
        // The extra half descent makes the frames meet. With ascent 60 and descent 20, this frame
        // runs from y_ - 70 to y_ + 20; the next row is 90 lower and its frame starts at y_ + 20.
        altoLinea_ = ascendente_ + descendente_ + static_cast<int>(descendente_ * 0.5);
    } else {
        altoLinea_ = ascendente_ + descendente_;
    }
    size_t p = texto.find_first_not_of(" \t");
    texto = p == std::string::npos ? "" : texto.substr(p, texto.find_last_not_of(" \t") - p + 1);
    int x;
    impresion::Alineacion al;
    switch (alineacion) {
    case ALINEA_DERECHA:
        x = static_cast<int>(a * (c + w - 0.5) / u) + x0;
        al = impresion::DERECHA;
        break;
    case ALINEA_CENTRO:
        x = static_cast<int>(a * (c + w / 2.0) / u) + x0;
        al = impresion::CENTRO;
        break;
    default: x = static_cast<int>(a * (c + 0.5) / u) + x0; al = impresion::IZQUIERDA;
    }
    hdc_->guardaEstado();
    hdc_->texto(x, y_, texto, al);
    hdc_->restauraEstado();
    if (hdc_->extension(texto) > derecha - izquierda && !avisoMostrado_) {
        // Asked once for the device. A yes stops further cells and makes the destructor drop the
        // document.
        avisoMostrado_ = true;
        bool si = true;
        preguntaSiNo(getMensaje(CAT_BASICO, 102, 40), si);
        if (si)
            cancelado_ = true;
    }
}

void ImpresoraWindows::saltaPagina() {
    if (!activo_)
        return;
    if (!hdc_->cierraPagina()) {
        desactiva(26, 0);
        return;
    }
    ++salida_->numeroPagina;
    iniciaPagina();
}

bool ImpresoraWindows::compruebaSaltoPagina(int n) {
    // With the limit at 6500, y_ at 6450 and lines of 90, one line stays (6450) and two do not
    // (6540). An inactive device answers false, so no headings are repeated.
    if (!activo_ || y_ + (n - 1) * altoLinea_ < limiteInferior_)
        return false;
    saltaPagina();
    return true;
}

void ImpresoraWindows::escribeLinea(const char* texto) {
    if (!activo_)
        return;
    hdc_->texto(x_, y_, texto ? texto : "", alineacion_);
    y_ += altoLinea_;
    // The taller height of a framed row counts for one step only.
    altoLinea_ = ascendente_ + descendente_;
}

void ImpresoraWindows::escribeCentrado(const char* texto) {
    centra();
    escribeLinea(texto);
}

void ImpresoraWindows::escribeLineasVacias(int n) {
    for (int i = 0; i < n; ++i)
        escribeLinea("");
}

// --- the text print job

namespace {

// fgets takes at most this many characters, so a longer line is printed in pieces on lines of
// their own: 200 characters give 127 and 73.
constexpr size_t kCaracteresLinea = 127;

// One page of the file: lines from (0, 0) down, until a form feed, the
// bottom or the end. The line that no longer fits is carried to the next
// page through `pendiente`.
bool imprimePaginaTexto(impresion::Dispositivo& dc, int alto, FILE* f, std::string& pendiente, bool& hayPendiente) {
    impresion::Metricas m = dc.metricas();
    int altoLinea = m.alto + m.interlineado;
    int y = 0;
    char b[kCaracteresLinea + 1];
    dc.guardaEstado();
    for (;;) {
        std::string linea;
        if (hayPendiente) {
            linea = pendiente;
            hayPendiente = false;
        } else if (std::fgets(b, sizeof b, f)) {
            linea = b;
        } else {
            break;
        }
        // This is where saltaPagina of the text device wrote its form feed: the line is dropped
        // and the next page starts after it.
        if (!linea.empty() && linea[0] == '\f')
            break;
        // With 7000 pixels and lines of 100, a line is printed while y is under 6900; the one
        // already read when y gets there would be lost without `pendiente`.
        if (y >= alto - altoLinea) {
            pendiente = linea;
            hayPendiente = true;
            break;
        }
        while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r'))
            linea.pop_back();
        dc.texto(0, y + m.ascendente, linea, impresion::IZQUIERDA);
        y += altoLinea;
    }
    dc.restauraEstado();
    return true;
}

}  // namespace

int imprimeListadoTexto(const std::string& ruta, const std::string& documento, ContextoImpresora* contexto,
                        const std::string& nombreImpresora) {
    int r = imprimeFicheroTexto(ruta, documento, contexto, nombreImpresora);
    if (r == -1)
        muestraAlerta(getMensaje(CAT_BASICO, 1, 9));
    return r;
}

// Gives 1 when the document is delivered, 0 when the device fails, -1 without a printer and -2
// when the text file cannot be opened.
int imprimeFicheroTexto(const std::string& ruta, const std::string& documento, ContextoImpresora* contexto,
                        const std::string& nombreImpresora) {
    if (!contexto || (!contexto->hdc && !contexto->abreImpresora(nombreImpresora.c_str())))
        return -1;
    impresion::Dispositivo& dc = *contexto->hdc;
    int h = -impresion::mulDiv(confImpresoraEntero("TamLetra", 10), dc.capacidades().ppp, 72);
    dc.seleccionaFuente(dc.creaFuente(h, 0, false, confImpresoraTexto("TipoLetra", "Courier New")));
    FILE* f = std::fopen(ruta.c_str(), "r");
    if (!f) {
        muestraAlerta(getMensaje(CAT_BASICO, 0, 74));
        return -2;
    }
    int alto = dc.capacidades().altoPx;
    if (!dc.abreDocumento(documento)) {
        std::fclose(f);
        dc.abortaDocumento();
        muestraAlerta("Error 0 en StartDoc");
        return 0;
    }
    escribeMensaje(formateaMensaje(CAT_BASICO, 0, 75, documento.c_str()).c_str());
    std::string pendiente;
    bool hayPendiente = false;
    bool bien = true;
    // feof turns true only after a read has met the end, so the test alone is not enough; a
    // character is read ahead and put back with ungetc. A carried line means a page is due without
    // looking.
    for (int p = 1; bien && (hayPendiente || !std::feof(f)); ++p) {
        // A file that ends right after a page: no empty page more.
        int c = hayPendiente ? 0 : std::fgetc(f);
        if (c == EOF)
            break;
        if (!hayPendiente)
            std::ungetc(c, f);
        bien = dc.abrePagina();
        if (!bien)
            break;
        imprimePaginaTexto(dc, alto, f, pendiente, hayPendiente);
        bien = dc.cierraPagina();
    }
    std::fclose(f);
    if (!bien) {
        // Never left open: a started document that failed is dropped.
        dc.abortaDocumento();
        muestraAlerta("Error 0 en StartDoc");
        return 0;
    }
    if (!dc.cierraDocumento()) {
        avisaFinFallido();
        return 0;
    }
    return 1;
}

}  // namespace galerix
