/*
 * Builds a listing of a table in one string and saves it at the end of the run. The driver opens
 * the target, measures the columns, then calls the steps of the concrete writer from document
 * start to document end. Each step appends to `salida_`, which goes to the file in one write. The
 * text writer carries state between steps, since its header cells record the widths that later
 * cells pad to; the CSV and HTML writers ignore widths. Cells of listed columns are read twice, to
 * measure and to write, so the table must not change during a run.
 */
#include "appbase/listados.h"

#include "platform/codificacion.h"
#include "platform/ficheros.h"
#include "platform/texto.h"
#include "platform/traduccion.h"

#include <algorithm>

// --- driver ------------------------------------------------------------------

IteradorSerializable::IteradorSerializable(const char* titulo, const char* subtitulo)
    : titulo_(titulo != nullptr ? titulo : ""), subtitulo_(subtitulo != nullptr ? subtitulo : "") {}

// Counts characters, not bytes: an accented letter takes two bytes in UTF-8 but one position on
// the line, so padding by `size()` would shift the columns.
int IteradorSerializable::longitud(const std::string& texto) { return static_cast<int>(codificacion::longitud(texto)); }

// A membership test only: the order of `columnas_` and repeated entries have no effect, because
// the driver walks the columns in table order.
bool IteradorSerializable::columnaSeleccionada(int columna) const {
    return columnas_.empty() || std::find(columnas_.begin(), columnas_.end(), columna) != columnas_.end();
}

std::string IteradorSerializable::nombreCabecera(const std::string& nombre) const {
    return traduceCabeceras_ ? plataforma::traduce(nombre.c_str()) : nombre;
}

// Measures unselected columns too, so the result can be indexed by table column. Cells "5.000" and
// "12.500" under the name "P.K." give 6; without rows the name alone decides.
std::vector<int> IteradorSerializable::calculaAnchos(Serializable* tabla, int filas, int columnas) {
    std::vector<int> anchos(static_cast<size_t>(columnas), 0);
    for (int c = 0; c < columnas; ++c) {
        int ancho = 0;
        for (int r = 0; r < filas; ++r)
            ancho = std::max(ancho, longitud(tabla->getValor(r, c)));
        std::string nombre, opciones;
        int tipo = 0;
        tabla->describeColumna(c, nombre, tipo, opciones);
        // The name is measured as it will be printed, so a translation longer than the original
        // name still fits.
        anchos[static_cast<size_t>(c)] = std::max(ancho, longitud(nombreCabecera(nombre)));
    }
    return anchos;
}

bool IteradorSerializable::escribeTabla(Serializable* tabla, const std::vector<int>& columnas, const char* fichero) {
    if (tabla == nullptr || fichero == nullptr || *fichero == '\0')
        return false;
    // Opened before the table is asked for anything, so a path that cannot be created costs no
    // measuring pass.
    plataforma::FicheroSeguro salida(fichero);
    if (!salida.abierto())
        return false;

    // A writer may be run again: without this the previous listing would precede the new one.
    salida_.clear();
    columnas_ = columnas;
    int filas = 0, numColumnas = 0;
    tabla->getDimensiones(filas, numColumnas);
    // A negative count cast to `size_t` would ask for an enormous vector of widths, hence the
    // clamp on both dimensions.
    filas = std::max(filas, 0);
    numColumnas = std::max(numColumnas, 0);
    const std::vector<int> anchos = calculaAnchos(tabla, filas, numColumnas);

    inicioDocumento();
    titulo(titulo_, subtitulo_);
    inicioTabla();
    // Receives the count of all table columns, not of the selected ones, because the later steps
    // name columns by their table index.
    inicioCabecera(numColumnas);
    for (int c = 0; c < numColumnas; ++c) {
        std::string nombre, opciones;
        int tipo = 0;
        tabla->describeColumna(c, nombre, tipo, opciones);
        if (columnaSeleccionada(c))
            celdaCabecera(c, nombreCabecera(nombre), anchos[static_cast<size_t>(c)]);
    }
    finCabecera();
    for (int r = 0; r < filas; ++r) {
        inicioFila(r);
        for (int c = 0; c < numColumnas; ++c) {
            if (!columnaSeleccionada(c))
                continue;
            std::string nombre, opciones;
            int tipo = 0;
            tabla->describeColumna(c, nombre, tipo, opciones);
            celda(r, c, tabla->getValor(r, c), tipo);
        }
        finFila(r);
    }
    finTabla();
    finDocumento();

    // The short circuit matters: `confirma` is reached only after a complete write, so a failed
    // one is never put in place.
    return salida.escribe(salida_) && salida.confirma();
}

// --- text --------------------------------------------------------------------

std::string IteradorSerializableTexto::alineaIzquierda(const std::string& texto, int ancho) {
    const int p = ancho - longitud(texto);
    return p > 0 ? texto + std::string(static_cast<size_t>(p), ' ') : texto;
}

// An odd blank goes to the right: "PK" centred in 7 gets 2 blanks before and 3 after.
std::string IteradorSerializableTexto::alineaCentro(const std::string& texto, int ancho) {
    const int p = std::max(ancho - longitud(texto), 0);
    return std::string(static_cast<size_t>(p / 2), ' ') + texto + std::string(static_cast<size_t>(p - p / 2), ' ');
}

std::string IteradorSerializableTexto::alineaDerecha(const std::string& texto, int ancho) {
    const int p = std::max(ancho - longitud(texto), 0);
    return std::string(static_cast<size_t>(p), ' ') + texto;
}

void IteradorSerializableTexto::titulo(const std::string& titulo, const std::string& subtitulo) {
    escribe(titulo);
    nuevaLinea();
    nuevaLinea();
    escribe(subtitulo);
    nuevaLinea();
    nuevaLinea();
}

// Clears what an earlier run left; otherwise the rule under the header would grow with each
// listing.
void IteradorSerializableTexto::inicioTabla() {
    anchos_.clear();
    anchoTotal_ = 0;
}

void IteradorSerializableTexto::inicioCabecera(int numColumnas) {
    anchos_.resize(static_cast<size_t>(std::max(numColumnas, 0)), 0);
}

void IteradorSerializableTexto::celdaCabecera(int columna, const std::string& nombre, int ancho) {
    // A column of width 4 takes 7 characters for the name plus the bar, 8 in all. That total is
    // what `anchos_` keeps for the cells below.
    escribe(alineaCentro(nombre, ancho + 3));
    escribe("|");
    if (columna >= 0 && static_cast<size_t>(columna) < anchos_.size())
        anchos_[static_cast<size_t>(columna)] = ancho + 4;
    anchoTotal_ += ancho + 4;
}

// The rule spans the selected columns only, since `anchoTotal_` grows in `celdaCabecera`: widths 4
// and 10 give 8 + 14 = 22 dashes.
void IteradorSerializableTexto::finCabecera() {
    nuevaLinea();
    escribe(std::string(static_cast<size_t>(std::max(anchoTotal_, 0)), '-'));
    nuevaLinea();
}

void IteradorSerializableTexto::celda(int, int columna, const std::string& texto, int tipo) {
    // One less than the stored width, because the blank written after the text stands under the
    // header's bar. A column outside the header gets 0, which prints the text unpadded.
    const int ancho = columna >= 0 && static_cast<size_t>(columna) < anchos_.size()
                          ? anchos_[static_cast<size_t>(columna)] - 1
                          : 0;
    escribe(tipo == Serializable::REAL ? alineaDerecha(texto, ancho) : alineaIzquierda(texto, ancho));
    escribe(" ");
}

// --- CSV ---------------------------------------------------------------------

std::string IteradorSerializableCsv::textoCelda(const std::string& texto, bool numerica) {
    std::string celda = texto;
    // The number test lets "-12.5" through unchanged, while "-abc" becomes "'-abc". Real columns
    // skip it altogether.
    if (!numerica && !celda.empty() && (celda[0] == '=' || celda[0] == '+' || celda[0] == '-' || celda[0] == '@')) {
        double numero;
        if (!plataforma::leeReal(celda, numero))
            celda.insert(celda.begin(), '\'');
    }
    // Runs after the apostrophe is added, so the apostrophe ends up inside the quotes: the text
    // =A1;B1 is written as "'=A1;B1".
    if (celda.find_first_of(";\"\r\n") != std::string::npos) {
        std::string citada = "\"";
        for (char c : celda) {
            if (c == '"')
                citada += '"';
            citada += c;
        }
        citada += '"';
        celda.swap(citada);
    }
    return celda;
}

void IteradorSerializableCsv::titulo(const std::string& titulo, const std::string& subtitulo) {
    escribe(textoCelda(titulo, false));
    nuevaLinea();
    escribe(textoCelda(subtitulo, false));
    nuevaLinea();
}

void IteradorSerializableCsv::celdaCabecera(int, const std::string& nombre, int) {
    escribe(textoCelda(nombre, false));
    // Every cell is followed by ';', the last one included. `celda` does the same, so header and
    // rows have equal numbers of fields.
    escribe(";");
}

void IteradorSerializableCsv::celda(int, int, const std::string& texto, int tipo) {
    escribe(textoCelda(texto, tipo == Serializable::REAL));
    escribe(";");
}

// --- HTML --------------------------------------------------------------------

IteradorSerializableHtml::IteradorSerializableHtml(const char* titulo, const char* subtitulo)
    : IteradorSerializable(titulo, subtitulo) {
    // Code points paired with their entities. Both vectors are filled in the same order, and
    // `codificaTexto` relies on that to use one index for the two.
    static const struct {
        uint32_t caracter;
        const char* entidad;
    } tabla[] = {
        {'"', "&quot;"},    {'&', "&amp;"},     {'<', "&lt;"},      {'>', "&gt;"},      {0xA1, "&iexcl;"},
        {0xBF, "&iquest;"}, {0xD1, "&Ntilde;"}, {0xF1, "&ntilde;"}, {0xF3, "&oacute;"}, {0xC1, "&Aacute;"},
        {0xC9, "&Eacute;"}, {0xCD, "&Iacute;"}, {0xD3, "&Oacute;"}, {0xDA, "&Uacute;"}, {0xE1, "&aacute;"},
        {0xE9, "&eacute;"}, {0xED, "&iacute;"}, {0xFA, "&uacute;"},
    };
    for (const auto& e : tabla) {
        caracteres_.push_back(e.caracter);
        entidades_.push_back(e.entidad);
    }
}

std::string IteradorSerializableHtml::getAlineacion(int codigo) {
    switch (codigo) {
    case 0: return "align=\"left\"";
    case 1: return "align=\"center\"";
    case 2: return "align=\"right\"";
    default: return "";
    }
}

// Encodes in a single pass over the input, so the '&' of an inserted entity is not encoded again.
// "A<B" gives "A&lt;B".
std::string IteradorSerializableHtml::codificaTexto(const std::string& texto) const {
    std::string resultado;
    resultado.reserve(texto.size());
    size_t pos = 0;
    while (pos < texto.size()) {
        bool suelto = false;
        const uint32_t caracter = codificacion::siguienteCaracter(texto, pos, suelto);
        if (suelto) {
            resultado += static_cast<char>(caracter);  // already a windows-1252 byte
            continue;
        }
        // The entity table is consulted before the code page: 'ñ' leaves as "&ntilde;" although it
        // has a byte of its own, while 'ü', absent from the table, leaves as its byte.
        const auto it = std::find(caracteres_.begin(), caracteres_.end(), caracter);
        if (it != caracteres_.end()) {
            resultado += entidades_[static_cast<size_t>(it - caracteres_.begin())];
            continue;
        }
        // A negative answer means the code page has no such character: a capital omega, U+03A9, is
        // written as "&#937;".
        const int byte = codificacion::byteWindows1252(caracter);
        if (byte >= 0)
            resultado += static_cast<char>(byte);
        else
            resultado += plataforma::formatea("&#%u;", static_cast<unsigned>(caracter));
    }
    return resultado;
}

void IteradorSerializableHtml::inicioDocumento() {
    escribe("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"");
    nuevaLinea();
    escribe("\t\"http://www.w3.org/TR/html4/loose.dtd\">");
    nuevaLinea();
    // The page title is fixed; the caller's title appears in the body, through `titulo`. The
    // charset declared below must match the bytes that `codificaTexto` produces.
    escribe("<HTML><HEAD><TITLE>Listado</TITLE>");
    nuevaLinea();
    escribe(
        "<META http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"
        "<META content=\"MSHTML 6.00.2900.3199\" name=GENERATOR></HEAD><BODY>");
    nuevaLinea();
}

void IteradorSerializableHtml::finDocumento() {
    escribe("</BODY></HTML>");
    nuevaLinea();
}

void IteradorSerializableHtml::titulo(const std::string& titulo, const std::string& subtitulo) {
    // Only the caller's text is encoded; encoding the joined string would turn the tags themselves
    // into visible text.
    escribe("<H3 " + getAlineacion(1) + ">" + codificaTexto(titulo) + "</H3>");
    nuevaLinea();
    escribe("<H4 " + getAlineacion(1) + ">" + codificaTexto(subtitulo) + "</H4>");
    nuevaLinea();
}

void IteradorSerializableHtml::inicioTabla() {
    escribe("<TABLE BORDER cellSpacing=1 cellpadding=8 border=1 " + getAlineacion(1) + ">");
    nuevaLinea();
}

void IteradorSerializableHtml::finTabla() {
    escribe("</TABLE>");
    nuevaLinea();
}

void IteradorSerializableHtml::inicioCabecera(int) {
    escribe("<TR>");
    nuevaLinea();
}

void IteradorSerializableHtml::celdaCabecera(int, const std::string& nombre, int) {
    escribe("\t<TD " + getAlineacion(1) + "><B>" + codificaTexto(nombre) + "</B></TD>");
    nuevaLinea();
}

void IteradorSerializableHtml::finCabecera() {
    escribe("</TR>");
    nuevaLinea();
}

void IteradorSerializableHtml::inicioFila(int) {
    escribe("<TR>");
    nuevaLinea();
}

void IteradorSerializableHtml::finFila(int) {
    escribe("</TR>");
    nuevaLinea();
}

void IteradorSerializableHtml::celda(int, int, const std::string& texto, int tipo) {
    // Alignment codes are not column kinds: real numbers map to 2 (right), every other kind to 0
    // (left).
    escribe("\t<TD " + getAlineacion(tipo == Serializable::REAL ? 2 : 0) + ">" + codificaTexto(texto) + "</TD>");
    nuevaLinea();
}

// The caller owns the writer and must check for null before using it. Null titles are accepted, as
// the base constructor turns them into empty texts.
std::unique_ptr<IteradorSerializable> creaIteradorSerializable(int codigo, const char* titulo, const char* subtitulo) {
    switch (codigo) {
    case 0: return std::make_unique<IteradorSerializableTexto>(titulo, subtitulo);
    case 1: return std::make_unique<IteradorSerializableCsv>(titulo, subtitulo);
    case 2: return std::make_unique<IteradorSerializableHtml>(titulo, subtitulo);
    default: return nullptr;
    }
}
