/*
 * Turns a listing into an HTML page, written piece by piece to the working file as the calls
 * arrive. Fixed markup is written directly, while texts are escaped and then converted to the
 * page's code page. The table opened by the column headings stays open for the rows that follow,
 * and the closing tags are written only when the device is destroyed. At that point the file is
 * closed, copied to its final name and opened in a viewer, in that order.
 */
#include "tunnel/listados/impresora_html.h"

#include "platform/codificacion.h"
#include "platform/texto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"

#include <filesystem>
#include <system_error>

namespace galerix {

namespace {
// The markup of an empty line, written as it stands.
const char* const kLineaVacia = "<BR>\n";
}  // namespace

// Works byte by byte on UTF-8 text, because the four escaped characters are ASCII and never occur
// inside a multibyte sequence.
std::string escapaHTML(const std::string& t) {
    std::string r;
    for (char c : t) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

std::string aWindows1252(const std::string& t) {
    // The callback supplies the replacement for a missing character: code point 8804 becomes
    // "&#8804;".
    return codificacion::aWindows1252(t, [](uint32_t c) { return plataforma::formatea("&#%u;", c); });
}

std::string uriFichero(const std::string& ruta) {
    std::string r = "file://";
    // The unsigned type keeps bytes above 127 positive, so each gives two hexadecimal digits: a
    // space becomes %20 and the UTF-8 bytes C3 B1 become %C3%B1.
    for (unsigned char c : ruta) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/')
            r += static_cast<char>(c);
        else
            r += plataforma::formatea("%%%02X", c);
    }
    return r;
}

std::string ImpresoraHTML::rutaPagina() { return rutaTrabajoListado("xkelistado.html"); }

ImpresoraHTML::ImpresoraHTML(SalidaListado* salida) : ImpresoraFichero(salida) { escribe("<HTML>\n"); }

// No exception may leave a destructor, so both kinds of failure from termina stop here.
ImpresoraHTML::~ImpresoraHTML() {
    try {
        termina();
    } catch (const errorLeve&) {
        // The user has been told; nothing else is done.
    } catch (...) {
        guardaFalloEjecucion();  // for the command to report
    }
}

// Does nothing when the working file is no longer open. The file must be closed before the copy,
// so that buffered output is in it, and a failure to close or copy ends the work before the viewer
// is started.
void ImpresoraHTML::termina() {
    if (!trabajoAbierto())
        return;
    escribe("</TABLE>\n</CENTER>\n</BODY>\n</HTML>\n");
    if (!cierraTrabajo())
        return;
    const std::string trabajo = rutaTrabajo();
    std::string pagina = rutaPagina();
    std::error_code e;
    // The page is the working file itself (a link to it): nothing to copy.
    bool mismo = std::filesystem::exists(pagina, e) && std::filesystem::equivalent(pagina, trabajo, e);
    if (!mismo && !copiaFicheroSilencioso(pagina, trabajo)) {
        muestraAlerta(formateaMensaje(CAT_BASICO, 0, 11, pagina.c_str()).c_str());
        return;
    }
    abreConPrograma(confImpresoraTexto("NavegadorHTML", "xdg-open"), pagina);
}

// Escaping must come before the conversion: the other way round, the "&" of a reference such as
// "&#8804;" would itself be escaped and the reference would show as text.
void ImpresoraHTML::escribeTexto(const std::string& t) { escribe(aWindows1252(escapaHTML(t))); }

void ImpresoraHTML::iniciaPagina() {
    compruebaInterrupcion();
    if (!fichero_)
        return;
    escribe("<HEAD>");
    escribe("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n");
    escribe("<link rel=\"stylesheet\" href=\"");
    escribeTexto(uriFichero(getRutaDatos("quorvel.css")));
    escribe("\">\n</HEAD>\n<BODY>\n");
    // Writes one break more than the margin, so a margin of 0 still gives one.
    for (int i = 0; i <= lineasMargenSuperior_; ++i)
        escribe("<BR>\n");
    escribe("<H2 class=Titulo2>\n");
    if (!salida_->cabecera.empty())
        escribeCentrado(salida_->cabecera.c_str());
    escribe("</H2>\n<H1 class=Titulo1>\n");
    if (!salida_->descripcion.empty())
        escribeCentrado(salida_->descripcion.c_str());
    escribe("</H1>\n<H2 class=Titulo2>\n");
    bool fecha = confImpresoraEntero("ImpFecha", 1) != 0;
    // Title and date share one centred line when there is a title; without one the date stands
    // alone, and with ImpFecha at 0 it is left out of both.
    if (!salida_->titulo.empty()) {
        std::string t = "Título: " + salida_->titulo;
        if (fecha)
            t += std::string(" - Fecha: ") + getFecha();
        escribeCentrado(t.c_str());
    } else if (fecha) {
        escribeCentrado((std::string("Fecha: ") + getFecha()).c_str());
    }
    escribe("</H2>\n");
}

// Opens the table that escribeFila fills. Each "<TR>" comes after the cells and so starts the next
// row; the first row is opened implicitly by its first "<TD>". The listing titles span all n
// columns.
void ImpresoraHTML::escribeCabeceraColumnas(Listado* listado) {
    Vector<Campo>& columnas = *listado->columnas;
    int n = columnas.getNumElementos();
    escribe("<CENTER><TABLE border = 0 cellspacing = 5 cellpadding = 5 class=TablaTit>\n");
    for (const std::string* t : {&listado->titulo1, &listado->titulo2})
        if (!t->empty()) {
            escribe(plataforma::formatea("<TD colspan=\"%d\" align = CENTER class=TablaTit>", n));
            escribeTexto(*t);
            escribe(" <TR>\n");
        }
    for (int i = 0; i < n; ++i) {
        escribe("<TD align = CENTER class=Celda>");
        escribeTexto(columnas[i].titulo);
        escribe("\n");
    }
    escribe("<TR>\n");
}

void ImpresoraHTML::escribeFila(Listado* listado) {
    Vector<Campo>& columnas = *listado->columnas;
    for (int i = 0; i < columnas.getNumElementos(); ++i) {
        // Every alignment other than left is written as right, centred columns included.
        escribe(columnas[i].alineacion == ALINEA_IZQUIERDA ? "<TD align = LEFT class=CeldaCont>"
                                                           : "<TD align = RIGHT class=CeldaCont>");
        escribeTexto(columnas[i].formatea(salida_));
        escribe("\n");
    }
    escribe("<TR>\n");
}

// Writes a form feed, advances the page number and repeats the page headings within the same file.
void ImpresoraHTML::saltaPagina() {
    if (!fichero_)
        return;
    escribe("\f\n");
    ++salida_->numeroPagina;
    iniciaPagina();
}

void ImpresoraHTML::escribeLinea(const char* texto) {
    if (!fichero_)
        return;
    // The indent is the sum of the current indent and the margin setting, held to 255: 10 and 5
    // give 15 spaces. A sum of 0 or less writes none.
    int n = std::min(255, sangria_ + confImpresoraEntero("MargenImp", 0));
    if (n > 0)
        escribe(std::string(static_cast<size_t>(n), ' '));
    escribe("\t\t\t<FONT align=LEFT class=Lineavacia>\n");
    // Compares addresses, not contents: the file's own constant passes as markup, while other
    // texts are escaped.
    if (texto == kLineaVacia)
        escribe(texto);
    else
        escribeTexto(texto ? texto : "");
    escribe("</FONT>\n");
    ++lineas_;
}

void ImpresoraHTML::escribeCentrado(const char* texto) {
    if (!fichero_)
        return;
    escribe("<CENTER>\n");
    escribeTexto(texto ? texto : "");
    escribe("</CENTER>\n");
    ++lineas_;
}

// Goes through escribeLinea, so each empty line adds one to the count used for page breaks.
void ImpresoraHTML::escribeLineasVacias(int n) {
    for (int i = 0; i < n; ++i)
        escribeLinea(kLineaVacia);
}

}  // namespace galerix
