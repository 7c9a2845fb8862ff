/*
 * Writes a listing as fixed-width text into a working file and hands that file on from the
 * destructor, to the text print job or into the target file. escribeCabeceraColumnas, which
 * iniciaListado calls, settles the indent, the gap between columns and the page width that
 * escribeFila relies on, so it comes before the rows. Widths are counted in characters, not bytes.
 * With conCabeceras_ off there are no page breaks or form feeds, and the rows follow one another
 * to the end.
 */
#include "tunnel/listados/impresora_texto.h"

#include "tunnel/listados/impresora_windows.h"

#include "platform/codificacion.h"
#include "platform/ficheros.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"

#include <cstdio>
#include <cstdlib>

namespace galerix {

namespace {

int largo(const std::string& t) { return static_cast<int>(codificacion::longitud(t)); }

// Steps over whole characters, so the cut does not split one of several bytes; a text shorter than
// n comes back whole.
std::string corta(const std::string& t, int n) {
    size_t pos = 0;
    for (int i = 0; i < n && pos < t.size(); ++i) {
        bool suelto = false;
        codificacion::siguienteCaracter(t, pos, suelto);
    }
    return t.substr(0, pos);
}

// A negative count gives no blanks; cast straight to size_t it would be huge and std::string would
// throw.
std::string blancos(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' '); }

}  // namespace

ImpresoraTexto::ImpresoraTexto(SalidaListado* salida) : ImpresoraFichero(salida) {
    columnasPagina_ = confImpresoraEntero("ColumnasImpresora", 80);
    // Page headings are left out only for a file target with the setting at 0, its default; other
    // destinations keep them.
    conCabeceras_ = !(salida_->destino == DESTINO_FICHERO && confImpresoraEntero("ImprimeTextoConCabeceras", 0) == 0);
    if (!conCabeceras_)
        salida_->numeraPaginas = 0;
}

ImpresoraTexto::~ImpresoraTexto() {
    try {
        termina();
    } catch (const errorLeve&) {
        // The user has been told; nothing else is done.
    } catch (...) {
        guardaFalloEjecucion();  // for the command to report
    }
}

void ImpresoraTexto::termina() {
    // The working file has to be closed first: printing and copying both open it again by its path
    // and would miss text still in the buffer.
    if (!trabajoAbierto() || !cierraTrabajo())
        return;
    if (salida_->destino == DESTINO_IMPRESORA) {
        imprimeListadoTexto(rutaTrabajo(), salida_->descripcion, salida_->contextoImpresora.get(),
                            salida_->nombreImpresora);
        return;
    }
    if (salida_->destino != DESTINO_FICHERO)
        return;
    // copiaFicheroTexto has told the user of a failure, so neither the message nor the editor
    // follows.
    if (!copiaFicheroTexto(salida_->ficheroDestino, rutaTrabajo(), salida_->concatenar))
        return;
    escribeMensaje(formateaMensaje(CAT_BASICO, 1, 11, salida_->ficheroDestino.c_str()).c_str());
    if (salida_->abrirEditor)
        abreConPrograma(confImpresoraTexto("Editor", "xdg-open"), salida_->ficheroDestino);
}

void ImpresoraTexto::iniciaListado(Listado* listado) {
    avisoMostrado_ = false;
    separacion_ = 0;
    lineaTitulos_.clear();
    lineaSubrayado_.clear();
    escribeCabeceraColumnas(listado);
}

void ImpresoraTexto::iniciaPagina() {
    compruebaInterrupcion();
    if (!fichero_)
        return;
    for (int i = 0; i < lineasMargenSuperior_; ++i)
        escribe("\n");
    if (salida_->numeraPaginas) {
        std::string t = formateaMensaje(CAT_BASICO, 1, 7, salida_->numeroPagina);
        // The number ends two columns before the edge: on 80 columns a text of 6 characters gets
        // 72 blanks.
        escribe(blancos(columnasPagina_ - largo(t) - 2) + t + "\n");
    } else {
        escribe("\n");
    }
    for (const std::string* t : {&salida_->cabecera, &salida_->descripcion, &salida_->titulo})
        if (!t->empty())
            escribeCentrado(t->c_str());
    if (confImpresoraEntero("ImpFecha", 1) != 0)
        escribeCentrado(getFecha());
}

void ImpresoraTexto::escribeCabeceraColumnas(Listado* listado) {
    lineaTitulos_.clear();
    lineaSubrayado_.clear();
    Vector<Campo>& columnas = *listado->columnas;
    int n = columnas.getNumElementos();
    // Without columns it leaves before the division by n below.
    if (n == 0)
        return;
    int s = 0;
    for (int i = 0; i < n; ++i)
        s += columnas[i].ancho;
    int t = s + n - 1;
    // On paper the page cannot grow: the user is told once and the lines are
    // cut at the page width. A file takes the table's width.
    const bool papel = salida_->destino == DESTINO_IMPRESORA;
    if (t >= columnasPagina_) {
        if (!papel)
            columnasPagina_ = t;
        else
            avisaAncho();
    }
    // Widths 10, 20 and 15 on 80 columns: s = 45, t = 47 with one blank per gap, (80 - 47) / 3 =
    // 11 is held at 4, so l = 53 and the indent is 13. A table wider than the page still gets a
    // gap of 1.
    separacion_ = std::min(4, std::max(1, (columnasPagina_ - t) / n));
    int l = s + (n - 1) * separacion_;
    sangria_ = (columnasPagina_ - l) / 2;
    if (papel && (l > columnasPagina_ || sangria_ < 0))
        avisaAncho();
    sangria_ = std::max(0, sangria_);
    for (int i = 0; i < n; ++i) {
        const Campo& c = columnas[i];
        if (i > 0) {
            lineaTitulos_ += blancos(separacion_);
            lineaSubrayado_ += blancos(separacion_);
        }
        std::string titulo = c.titulo;
        ajustaAncho(titulo, c.ancho);
        lineaTitulos_ += titulo;
        // Dashes go only under columns that have a title.
        lineaSubrayado_ += std::string(static_cast<size_t>(c.ancho), c.titulo.empty() ? ' ' : '-');
    }
    // The line end is added after the cut, so it is not lost, and escribeLinea adds none of its
    // own.
    lineaTitulos_ = corta(lineaTitulos_, columnasPagina_) + "\n";
    lineaSubrayado_ = corta(lineaSubrayado_, columnasPagina_) + "\n";
    escribeLineasVacias(1);
    for (const std::string* titulo : {&listado->titulo1, &listado->titulo2})
        if (!titulo->empty()) {
            escribeCentrado(titulo->c_str());
            escribeLineasVacias(1);
        }
    escribeLinea(lineaTitulos_.c_str());
    escribeLinea(lineaSubrayado_.c_str());
}

void ImpresoraTexto::avisaAncho() {
    if (avisoMostrado_)
        return;
    avisoMostrado_ = true;
    muestraAlerta(getMensaje(CAT_BASICO, 1, 1));
}

void ImpresoraTexto::escribeFila(Listado* listado) {
    Vector<Campo>& columnas = *listado->columnas;
    std::string fila;
    for (int i = 0; i < columnas.getNumElementos(); ++i) {
        if (i > 0)
            fila += blancos(separacion_);
        fila += columnas[i].formatea(salida_);
    }
    fila = corta(fila, columnasPagina_) + "\n";
    if (compruebaSaltoPagina(1))
        escribeCabeceraColumnas(listado);
    escribeLinea(fila.c_str());
}

bool ImpresoraTexto::compruebaSaltoPagina(int n) { return conCabeceras_ && ImpresoraFichero::compruebaSaltoPagina(n); }

void ImpresoraTexto::saltaPagina() {
    if (!fichero_)
        return;
    // The form feed opens its own line: imprimePaginaTexto looks for it in the first character and
    // drops that whole line.
    if (conCabeceras_)
        escribe("\f\n");
    ++salida_->numeroPagina;
    if (conCabeceras_)
        iniciaPagina();
}

void ImpresoraTexto::escribeLinea(const char* texto) {
    if (!fichero_)
        return;
    escribe(blancos(sangria_ + confImpresoraEntero("MargenImp", 0)));
    escribe(texto ? texto : "");
    ++lineas_;
}

void ImpresoraTexto::escribeCentrado(const char* texto) {
    if (!fichero_)
        return;
    std::string t = texto ? texto : "";
    if (largo(t) <= columnasPagina_)
        escribe(blancos((columnasPagina_ - largo(t)) / 2) + t + "\n");
    ++lineas_;
}

void ImpresoraTexto::escribeLineasVacias(int n) {
    for (int i = 0; i < n; ++i)
        escribeLinea("\n");
}

namespace {

bool anadeContenido(plataforma::FicheroSeguro& salida, const std::string& origen) {
    FILE* f = std::fopen(origen.c_str(), "rb");
    if (!f)
        return false;
    char b[8192];
    bool bien = true;
    size_t n;
    while (bien && (n = std::fread(b, 1, sizeof b, f)) > 0)
        bien = salida.escribe(b, n);
    // fread gives 0 at the end and on an error alike; ferror tells them apart.
    if (std::ferror(f))
        bien = false;
    std::fclose(f);
    return bien;
}

}  // namespace

bool copiaFicheroTexto(const std::string& destino, const std::string& origen, bool anadir) {
    // Through a link to the file it names; a read-only file is refused.
    plataforma::FicheroSeguro f(destino);
    bool bien = f.abierto();
    // The present contents go in first, read from the file the link leads to; a target that does
    // not exist yet is no error, and the new text starts it.
    if (bien && anadir && existeFichero(f.getDestino()))
        bien = anadeContenido(f, f.getDestino());
    if (bien)
        bien = anadeContenido(f, origen);
    // A copy cut short is marked as failed, so that termina does not put it in place of the
    // target.
    if (!bien)
        f.falla();
    if (!f.termina(nullptr)) {
        avisaNoGuardado(destino, f.getError());
        return false;
    }
    return true;
}

}  // namespace galerix
