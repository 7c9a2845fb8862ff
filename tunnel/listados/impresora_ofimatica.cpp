/*
 * Builds listings as a spreadsheet or a word-processor document held in memory, and writes the
 * file only when the device is destroyed. Each device turns listing calls into operations on its
 * client, which holds the document and the place where the next text goes. The spreadsheet device
 * moves a current cell down the sheet and returns to its first column after each row. The
 * word-processor device switches between paragraphs and tables, and must leave a table before
 * writing ordinary text, because the client ignores paragraph operations inside one. Both the
 * device and its client keep a flag for being in a table, and the two have to change together.
 */
#include "tunnel/listados/impresora_ofimatica.h"

#include "tunnel/listados/estado_listados.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"

namespace galerix {

namespace {

// A new file of the private temporary folder for one document.
std::string rutaDocumento(const char* extension) {
    std::string r;
    // The counter advances on each try, so names already present in the folder are passed over and
    // not overwritten.
    do
        r = rutaTrabajoListado("listado-" + std::to_string(++estadoListados().documentos) + "." + extension);
    while (existeFichero(r));
    return r;
}

std::string sinBlancosExtremos(std::string t) {
    recortaDerecha(t);
    recortaIzquierda(t);
    return t;
}

}  // namespace

// Constant, because the documents are produced by this program's own writers and no installed
// office program is consulted.
bool hayWord() { return true; }
bool hayExcel() { return true; }

int alineacionWord(int a) {
    switch (a) {
    case ALINEA_DERECHA: return 2;
    case ALINEA_CENTRO: return 1;
    default: return 0;
    }
}

// --- PosicionCelda and MSExcel

const char* PosicionCelda::getNombreCelda() {
    // The name is kept in the object, so the returned pointer holds only until the next call or
    // the end of the object.
    nombre_ = ofimatica::nombreCelda(columna_, fila_);
    return nombre_.c_str();
}

MSExcel::MSExcel() = default;

// Only marks the workbook as present; until then escribeCelda writes nothing and setVisible
// returns false.
bool MSExcel::creaLibro() {
    libro_ = true;
    return true;
}

// Writes at the current cell without moving it. The position starts at column 1, row 1, counted
// from 0, so the first text lands in B2.
void MSExcel::escribeCelda(const char* texto) {
    if (libro_)
        hoja.escribe(posicion.columna(), posicion.fila(), texto ? texto : "");
}

// The column stays the same, so successive calls fill one column downwards. The position moves
// down even when there is no workbook.
void MSExcel::escribeCeldaYBaja(const char* texto) {
    escribeCelda(texto);
    posicion.avanzaFilas(1);
}

// The result tells whether a workbook exists, not whether it was saved: a failed save alerts the
// user and still returns true, without opening anything.
bool MSExcel::setVisible(bool visible) {
    if (!libro_)
        return false;
    if (visible) {
        ruta = rutaDocumento("xlsx");
        if (!hoja.guardaXlsx(ruta)) {
            muestraAlerta(formateaMensaje(CAT_BASICO, 113, 2, ruta.c_str()).c_str());
            return true;
        }
        abreConPrograma("xdg-open", ruta);
    }
    return true;
}

// --- MSWord

MSWord::MSWord() = default;

bool MSWord::nuevoDocumento(const char* plantilla) {
    documento = ofimatica::DocumentoTexto();
    if (plantilla)
        documento.estilos = ofimatica::DocumentoTexto::leeEstilos(plantilla);
    // Gives the document an empty first paragraph as its insertion point.
    documento.bloques.emplace_back();
    hayDocumento_ = true;
    return true;
}

// Adds an empty paragraph when the document is empty or ends in a table, so calling it can change
// the document.
ofimatica::Parrafo& MSWord::parrafo() {
    // The insertion point lies in the last paragraph of the document.
    if (documento.bloques.empty() || documento.bloques.back().esTabla)
        documento.bloques.emplace_back();
    return documento.bloques.back().parrafo;
}

// A switch, not a setter: callers must know the current state, which ImpresoraWord::setNegrita
// tracks.
void MSWord::cambiaNegrita() { negrita_ = !negrita_; }

void MSWord::setEstiloParrafo(const char* nombre) {
    if (hayDocumento_ && usaEstilos_ && !enTabla_)
        parrafo().estilo = nombre ? nombre : "";
}

void MSWord::setAlineacion(int a) {
    if (hayDocumento_ && !enTabla_)
        parrafo().alineacion = a;
}

void MSWord::escribeTexto(const char* texto) {
    if (!hayDocumento_ || enTabla_ || !texto || !*texto)
        return;
    auto& p = parrafo();
    // Text with the same boldness joins the last run, and a change starts a new one: "a" and "b"
    // both plain give one run "ab", while a bold "b" gives two runs.
    if (!p.tramos.empty() && p.tramos.back().negrita == negrita_)
        p.tramos.back().texto += texto;
    else
        p.tramos.push_back({texto, negrita_});
}

void MSWord::nuevoParrafo() {
    if (!hayDocumento_ || enTabla_)
        return;
    // The new paragraph keeps the style and the alignment.
    ofimatica::Parrafo siguiente;
    // Both values are read before the new block is added, because parrafo() means the last block
    // and would then return the new paragraph.
    siguiente.estilo = parrafo().estilo;
    siguiente.alineacion = parrafo().alineacion;
    documento.bloques.emplace_back();
    documento.bloques.back().parrafo = siguiente;
}

// Marks the current paragraph with the break and continues in a new one. Unlike nuevoParrafo, it
// carries over the style but not the alignment.
void MSWord::saltoPagina() {
    if (!hayDocumento_ || enTabla_)
        return;
    if (usaEstilos_)
        parrafo().estilo = estilo_;
    parrafo().saltoPagina = true;
    ofimatica::Parrafo siguiente;
    siguiente.estilo = parrafo().estilo;
    documento.bloques.emplace_back();
    documento.bloques.back().parrafo = siguiente;
}

void MSWord::finDocumento() {
    if (!hayDocumento_ || !enTabla_)
        return;
    enTabla_ = false;
    tabla_ = -1;
    // Called for its effect: the last block is the table, so this adds the empty paragraph where
    // writing goes on.
    parrafo();
}

void MSWord::creaTabla(int columnas) {
    if (!hayDocumento_)
        return;
    // The table takes the place of the empty paragraph at the insertion
    // point, or follows the paragraph that holds text.
    auto& b = documento.bloques;
    // An empty paragraph that carries a page break is kept, since removing it would lose the
    // break.
    if (!b.empty() && !b.back().esTabla && b.back().parrafo.tramos.empty() && !b.back().parrafo.saltoPagina)
        b.pop_back();
    b.emplace_back();
    b.back().esTabla = true;
    b.back().tabla.columnas = columnas;
    // The table is born with its first row, which is why fila_ starts at 1 and anadeFila is needed
    // only from the second row on. A negative column count gives a row without cells.
    b.back().tabla.filas.emplace_back(static_cast<size_t>(columnas > 0 ? columnas : 0));
    tabla_ = static_cast<int>(b.size()) - 1;
    enTabla_ = true;
    fila_ = 1;
}

void MSWord::anadeFila() {
    if (tabla_ < 0)
        return;
    auto& t = documento.bloques[static_cast<size_t>(tabla_)].tabla;
    t.filas.emplace_back(static_cast<size_t>(t.columnas));
    ++fila_;
}

// Rows and columns count from 1 here and are shifted to 0-based indexes below; a cell outside the
// table is ignored. Text is added to what the cell holds, so writing "a" and then "b" leaves "ab",
// while the style and alignment are replaced.
void MSWord::escribeCelda(int columna, const char* texto, int alineacion) {
    if (tabla_ < 0)
        return;
    auto& t = documento.bloques[static_cast<size_t>(tabla_)].tabla;
    if (fila_ < 1 || fila_ > static_cast<int>(t.filas.size()) || columna < 1 || columna > t.columnas)
        return;
    auto& c = t.filas[static_cast<size_t>(fila_ - 1)][static_cast<size_t>(columna - 1)];
    c.texto += texto ? texto : "";
    if (usaEstilos_)
        c.estilo = estilo_;
    c.alineacion = alineacion;
}

// As with the spreadsheet, true means that a document exists, even if saving it failed.
bool MSWord::setVisible(bool visible) {
    if (!hayDocumento_)
        return false;
    if (visible) {
        ruta = rutaDocumento("docx");
        if (!documento.guardaDocx(ruta)) {
            muestraAlerta(formateaMensaje(CAT_BASICO, 113, 2, ruta.c_str()).c_str());
            return true;
        }
        abreConPrograma("xdg-open", ruta);
    }
    return true;
}

// --- ImpresoraExcel

ImpresoraExcel::ImpresoraExcel(SalidaListado* salida) : ImplementacionImpresora(salida) {
    // The document goes to the private temporary folder or nowhere.
    rutaTrabajoListado("listado.xlsx");
    libroCreado_ = excel.creaLibro();
    if (!libroCreado_)
        muestraAlerta("Error al crear un documento MS Excel");
}

// The finished workbook is written and opened here, as until now it exists only in memory.
// Exceptions are stopped because none may leave a destructor.
ImpresoraExcel::~ImpresoraExcel() {
    if (!libroCreado_)
        return;
    try {
        excel.setVisible(true);
    } catch (const std::exception&) {
        // Nothing more can be done here; the user has been told.
    } catch (...) {
    }
}

void ImpresoraExcel::iniciaPagina() {
    if (!libroCreado_)
        return;
    // Each text that is not empty takes its own cell, one below the other in the current column,
    // so an empty one leaves no gap.
    for (const std::string* t : {&salida_->cabecera, &salida_->descripcion, &salida_->titulo})
        if (!t->empty())
            excel.escribeCeldaYBaja(t->c_str());
    if (confImpresoraEntero("ImpFecha", 1) != 0)
        excel.escribeCeldaYBaja(getFecha());
}

void ImpresoraExcel::escribeCabeceraColumnas(Listado* listado) {
    if (!libroCreado_)
        return;
    for (const std::string* t : {&listado->titulo1, &listado->titulo2})
        if (!t->empty())
            excel.escribeCeldaYBaja(t->c_str());
    Vector<Campo>& c = *listado->columnas;
    // The row of column titles is written only if at least one title has text; in that case empty
    // titles still take their cell, to keep the columns in line.
    bool titulos = false;
    for (int i = 0; i < c.getNumElementos(); ++i)
        titulos = titulos || !c[i].titulo.empty();
    if (!titulos)
        return;
    for (int i = 0; i < c.getNumElementos(); ++i) {
        excel.escribeCelda(c[i].titulo.c_str());
        excel.posicion.avanzaColumnas(1);
    }
    // Undoes the advances of the loop so that the next row starts in the same column: with three
    // columns the position goes from 1 to 4 and back to 1.
    excel.posicion.retrocedeColumnas(c.getNumElementos());
    excel.posicion.avanzaFilas(1);
}

void ImpresoraExcel::escribeFila(Listado* listado) {
    if (!libroCreado_)
        return;
    Vector<Campo>& c = *listado->columnas;
    for (int i = 0; i < c.getNumElementos(); ++i) {
        // Blanks at both ends are removed, so the cell holds only the text of the field.
        excel.escribeCelda(sinBlancosExtremos(c[i].formatea(nullptr)).c_str());
        excel.posicion.avanzaColumnas(1);
    }
    excel.posicion.retrocedeColumnas(c.getNumElementos());
    excel.posicion.avanzaFilas(1);
}

void ImpresoraExcel::escribeLinea(const char* texto) {
    if (libroCreado_)
        excel.escribeCeldaYBaja(texto);
}

void ImpresoraExcel::escribeCentrado(const char* texto) {
    if (libroCreado_)
        excel.escribeCeldaYBaja(texto);
}

// --- ImpresoraWord

ImpresoraWord::ImpresoraWord(SalidaListado* salida) : ImplementacionImpresora(salida) {
    rutaTrabajoListado("listado.docx");
    std::string plantilla = confImpresoraTexto("TemplateWord", "listado.dot");
    // A template name without drive or folder is looked for in the data folder; one that has them
    // is used as it stands.
    if (getUnidadYCarpeta(plantilla).empty())
        plantilla = getRutaDatos(plantilla);
    if (existeFichero(plantilla)) {
        documentoCreado_ = word.nuevoDocumento(plantilla.c_str());
    } else {
        // Without the template its styles are not available, so style names are not applied to
        // paragraphs or cells.
        documentoCreado_ = word.nuevoDocumento(nullptr);
        word.desactivaEstilos();
    }
    if (!documentoCreado_)
        muestraAlerta(getMensaje(CAT_BASICO, 103, 1));
}

// Writes and opens the document, which until now exists only in memory.
ImpresoraWord::~ImpresoraWord() {
    if (!documentoCreado_)
        return;
    try {
        word.setVisible(true);
    } catch (...) {
        // The user has been told.
    }
}

void ImpresoraWord::setNegrita(bool b) {
    // The client can only toggle bold, so it is called just on a real change. Toggling the client
    // elsewhere would leave negrita_ reversed from then on.
    if (documentoCreado_ && b != negrita_) {
        negrita_ = b;
        word.cambiaNegrita();
    }
}

// Clears the client's table state and the device's together; the next listing row then starts a
// new table.
void ImpresoraWord::saleTabla() {
    word.finDocumento();
    enTabla_ = false;
}

void ImpresoraWord::escribeCentrado(const char* texto) {
    if (!documentoCreado_)
        return;
    if (enTabla_)
        saleTabla();
    word.setAlineacion(1);
    word.escribeTexto(texto);
    word.nuevoParrafo();
    // The new paragraph inherited the centring from the one just ended, so it is set back to left
    // for the text that follows.
    word.setAlineacion(0);
}

void ImpresoraWord::escribeLinea(const char* texto) {
    if (!documentoCreado_)
        return;
    if (enTabla_)
        saleTabla();
    word.escribeTexto(texto);
    word.nuevoParrafo();
}

// Ends the current paragraph n times, each new one keeping its style and alignment.
void ImpresoraWord::escribeLineasVacias(int n) {
    if (!documentoCreado_)
        return;
    if (enTabla_)
        saleTabla();
    for (int i = 0; i < n; ++i)
        word.nuevoParrafo();
}

// Sets the style used for later cells and page breaks, and with parrafo true also applies it to
// the current paragraph. The setting named by clave takes precedence over defecto.
void ImpresoraWord::estilo(const char* clave, const char* defecto, bool parrafo) {
    std::string e = confImpresoraTexto(clave, defecto);
    if (parrafo)
        word.setEstiloParrafo(e.c_str());
    word.setEstilo(e.c_str());
}

void ImpresoraWord::iniciaPagina() {
    if (!documentoCreado_)
        return;
    setNegrita(true);
    // Set before the first text, since each new paragraph copies its style from the previous one;
    // the normal style is then given to the paragraph left open after the headings.
    estilo("EstiloTituloWord", "Título 1", true);
    for (const std::string* t : {&salida_->cabecera, &salida_->descripcion, &salida_->titulo})
        if (!t->empty())
            escribeCentrado(t->c_str());
    if (confImpresoraEntero("ImpFecha", 1) != 0)
        escribeCentrado(getFecha());
    setNegrita(false);
    estilo("EstiloNormalWord", "Normal", true);
}

void ImpresoraWord::escribeCabeceraColumnas(Listado* listado) {
    if (!documentoCreado_)
        return;
    // Besides adding space, this leaves a table still open from earlier rows, so the title style
    // set below reaches a paragraph.
    escribeLineasVacias(1);
    setNegrita(true);
    estilo("EstiloTituloWord", "Título 1", true);
    for (const std::string* t : {&listado->titulo1, &listado->titulo2})
        if (!t->empty()) {
            escribeCentrado(t->c_str());
            escribeLineasVacias(1);
        }
    escribeTablaTitulos(listado, true);
}

// Creates a table only when titles are wanted and at least one has text, with the titles as its
// first row. In every case it ends by turning bold off and restoring the normal style.
void ImpresoraWord::escribeTablaTitulos(Listado* listado, bool conTitulos) {
    Vector<Campo>& c = *listado->columnas;
    bool titulos = false;
    for (int i = 0; i < c.getNumElementos(); ++i)
        titulos = titulos || !c[i].titulo.empty();
    if (conTitulos && titulos) {
        word.creaTabla(c.getNumElementos());
        estilo("EstiloCabeceraWord", "Cabecera", false);
        for (int i = 0; i < c.getNumElementos(); ++i)
            word.escribeCelda(i + 1, c[i].titulo.c_str(), alineacionWord(c[i].alineacion));
        enTabla_ = true;
    }
    setNegrita(false);
    estilo("EstiloNormalWord", "Normal", false);
}

void ImpresoraWord::escribeFila(Listado* listado) {
    if (!documentoCreado_)
        return;
    Vector<Campo>& c = *listado->columnas;
    // Without an open table a new one is made, and its built-in first row takes this listing row;
    // otherwise a row is added first. After a header with titles, the first listing row is
    // therefore row 2 of the table; without titles it is row 1.
    if (!enTabla_) {
        escribeTablaTitulos(listado, false);
        if (!enTabla_) {
            word.creaTabla(c.getNumElementos());
            enTabla_ = true;
        }
    } else {
        word.anadeFila();
    }
    // Chosen again for each row, because the title step leaves the normal style selected.
    estilo("EstiloListadoWord", "Listado", false);
    for (int i = 0; i < c.getNumElementos(); ++i)
        word.escribeCelda(i + 1, sinBlancosExtremos(c[i].formatea(nullptr)).c_str(), alineacionWord(c[i].alineacion));
}

void ImpresoraWord::saltaPagina() {
    if (!documentoCreado_)
        return;
    // The table has to be left first, as the client ignores a page break inside one. Rows after
    // the break go into a new table.
    if (enTabla_)
        saleTabla();
    word.saltoPagina();
}

}  // namespace galerix
