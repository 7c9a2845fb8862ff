/*
 * Builds an R12 DXF file as a stream of group code and value pairs, gathered in pendiente_ and
 * handed to a FicheroSeguro in blocks. Layers collect in capas_ until the first selection or the
 * start of the entities writes the header, which fixes the list. Each entity then writes its name,
 * the cached layer group, an optional colour and its coordinates. Wrong call order throws, while
 * bad numbers and failed writes clear correcto_, which is never set back to true after a failure.
 * Only a drawing that ends with correcto_ still true is confirmed on the target.
 */
#include "appbase/exporta_dxf.h"

#include "platform/codificacion.h"
#include "platform/ficheros.h"
#include "platform/texto.h"
#include "roadlib/angulos.h"

#include <charconv>
#include <cmath>
#include <cstring>

// "EJE 1.A" becomes "EJE_1_A". Cleaning a clean name changes nothing, so the methods below can
// each apply it again without harm.
std::string limpiaNombreCapa(const std::string& nombre) {
    std::string limpio = nombre;
    for (char& c : limpio)
        if (c == ' ' || c == '.' || c == '\r' || c == '\n')
            c = '_';
    return limpio;
}

// --- writer ------------------------------------------------------------------

namespace {

// A text value in the code page of R12 files, on one line.
std::string textoDXF(const std::string& texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    size_t pos = 0;
    while (pos < texto.size()) {
        bool suelto = false;
        const uint32_t caracter = codificacion::siguienteCaracter(texto, pos, suelto);
        if (caracter == '\r' || caracter == '\n')
            continue;  // a line break inside a value would end the group early
        // A byte flagged as suelto is copied as it stands, without going through the code page
        // lookup.
        if (suelto) {
            resultado += static_cast<char>(caracter);
            continue;
        }
        // A negative answer means the code page has no such character, so it is spelled out: Greek
        // capital omega becomes \U+03A9.
        const int byte = codificacion::byteWindows1252(caracter);
        if (byte >= 0)
            resultado += static_cast<char>(byte);
        else
            resultado += plataforma::formatea("\\U+%04X", static_cast<unsigned>(caracter));
    }
    return resultado;
}

}  // namespace

// A null path is treated as an empty one. Failure to open does not throw; it shows in correcto()
// and in the answer of cierra().
ExportaDXF::ExportaDXF(const char* fichero)
    : fichero_(std::make_unique<plataforma::FicheroSeguro>(fichero != nullptr ? fichero : "")) {
    if (!fichero_->abierto())
        correcto_ = false;
    // Layer "0" can therefore be selected without defining it, and a later definition of it does
    // not change its colour.
    capas_.emplace_back("0", 7);
}

ExportaDXF::~ExportaDXF() {
    // A destructor must not throw: an unfinished or damaged drawing, or one
    // left by an exception, is dropped (the target keeps what it had); a
    // complete one is ended.
    if (cerrado_ || polilineaAbierta_ || entidadesAbiertas_ || !correcto_ ||
        std::uncaught_exceptions() > excepcionesAlCrear_)
        return;
    escribe("  0\nEOF\n");
    // Text still waiting in memory has to reach the file before it is confirmed.
    vuelca();
    if (correcto_)
        fichero_->confirma();
}

bool ExportaDXF::cierra() {
    if (cerrado_)
        return resultadoCierre_;
    // Thrown before anything is written or marked closed, so the caller can still finish the
    // polyline and the section and call again.
    if (polilineaAbierta_ || entidadesAbiertas_)
        throw "Polilinea/Seccion sin terminar en ExportaDXF::~ExportaDXF";
    escribe("  0\nEOF\n");
    vuelca();
    // Set only after the end marker has been written, because escribe refuses text once this is
    // true.
    cerrado_ = true;
    // After an earlier failure confirma is not called at all, so the target is not replaced.
    resultadoCierre_ = correcto_ && fichero_->confirma();
    correcto_ = resultadoCierre_;
    return resultadoCierre_;
}

namespace {
// The text is handed to the file in blocks of about this size.
constexpr size_t BLOQUE = size_t{1} << 16;
}  // namespace

void ExportaDXF::escribe(const std::string& texto) { escribe(texto.data(), texto.size()); }

void ExportaDXF::escribe(const char* texto, size_t n) {
    // Writing after the close changes correcto() but not the answer already kept in
    // resultadoCierre_.
    if (cerrado_ || !fichero_->abierto()) {
        correcto_ = false;
        return;
    }
    pendiente_.append(texto, n);
    if (pendiente_.size() >= BLOQUE)
        vuelca();
}

// The buffer is emptied even when the write fails, so memory does not grow; the failure stays
// recorded in correcto_.
void ExportaDXF::vuelca() {
    if (pendiente_.empty())
        return;
    if (!fichero_->escribe(pendiente_))
        correcto_ = false;
    pendiente_.clear();
}

void ExportaDXF::grupo(int codigo, std::string_view valor) {
    // "%3d\n", the value and its line end.
    char texto[32];
    char* fin = std::to_chars(texto, texto + sizeof texto, codigo).ptr;
    const size_t n = static_cast<size_t>(fin - texto);
    // Codes are right-aligned to three columns: for 8, n is 1, the digit moves to position 2 and
    // two blanks go before it. With two digits source and target overlap, hence memmove.
    if (n < 3) {
        std::memmove(texto + 3 - n, texto, n);
        std::memset(texto, ' ', 3 - n);
        fin = texto + 3;
    }
    *fin++ = '\n';
    escribe(texto, static_cast<size_t>(fin - texto));
    escribe(valor.data(), valor.size());
    escribe("\n", 1);
}

void ExportaDXF::grupoEntero(int codigo, int valor) {
    char texto[16];
    const char* fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    grupo(codigo, std::string_view(texto, static_cast<size_t>(fin - texto)));
}

void ExportaDXF::grupoReal(int codigo, double valor) {
    if (!std::isfinite(valor)) {
        correcto_ = false;  // "nan" in a drawing would make it unreadable
        // The value is still written so that codes and values stay in pairs; the cleared flag is
        // what keeps the file from being confirmed.
        grupo(codigo, plataforma::formatea("%lf", valor));
        return;
    }
    // "%lf", without printf.
    char texto[400];
    // The longest finite double needs 317 characters here: a sign, 309 digits, the point and six
    // decimals. A negative answer falls back to the slower formatting.
    const int n = plataforma::formateaFijo(texto, sizeof texto, valor, 0, 6);
    if (n >= 0)
        grupo(codigo, std::string_view(texto, static_cast<size_t>(n)));
    else
        grupo(codigo, plataforma::formatea("%lf", valor));
}

// Reached from both the layer selection and inicioEntidades, whichever comes first; the flag makes
// later calls do nothing.
void ExportaDXF::escribeCabecera() {
    if (cabeceraEscrita_)
        return;
    cabeceraEscrita_ = true;
    escribe("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n");
    escribe("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n     1\n");
    for (const auto& capa : capas_) {
        escribe("  0\nLAYER\n  2\n" + textoDXF(capa.first) + "\n");
        escribe(" 70\n    0\n");
        escribe(" 62\n    " + plataforma::formatea("%d", capa.second) + "\n");
        escribe("  6\nCONTINUOUS\n");
    }
    escribe("  0\nENDTAB\n  0\nENDSEC\n");
}

void ExportaDXF::setCapa(const char* nombre, int color) {
    setCapa(std::string(nombre != nullptr ? nombre : ""), color);
}

void ExportaDXF::setCapa(const std::string& nombre, int color) {
    if (cabeceraEscrita_)
        throw "Cabecera escrita en ExportaDXF::setCapa";
    const std::string limpio = limpiaNombreCapa(nombre);
    if (!indiceValido(color, "la capa " + limpio))
        color = 7;  // the layer still exists for the calls that follow; the drawing is not kept
    // A repeated name is ignored here, though its colour index has already been checked and can
    // still spoil the drawing.
    if (!existeCapa(limpio))
        capas_.emplace_back(limpio, color);
}

bool ExportaDXF::indiceValido(int color, const std::string& donde) {
    if (color >= 0 && color <= POR_CAPA)
        return true;
    falla(plataforma::formatea("Índice de color %d fuera de 0 a 256 en %s", color, donde.c_str()));
    return false;
}

// Keeps only the first reason, and none if something had already failed without a message, so the
// text does not blame a later problem.
void ExportaDXF::falla(const std::string& mensaje) {
    if (correcto_ && mensaje_.empty())
        mensaje_ = mensaje;
    correcto_ = false;
}

void ExportaDXF::setCapa(const std::string& nombre, ColorRGBA color) { setCapa(nombre, indiceColorACI(color)); }

// Besides selecting, this closes the list of layers, because it writes the header.
void ExportaDXF::setCapa(const std::string& nombre) {
    const std::string limpio = limpiaNombreCapa(nombre);
    if (!existeCapa(limpio))
        throw "La capa no existe en ExportaDXF::setCapa";
    escribeCabecera();
    // The layer group is written for every entity and vertex, so its converted text is cached and
    // rebuilt only on a change. The empty test covers the first selection.
    if (limpio != capaActual_ || grupoCapaActual_.empty()) {
        capaActual_ = limpio;
        grupoCapaActual_ = "  8\n" + textoDXF(limpio) + "\n";
    }
}

bool ExportaDXF::existeCapa(const std::string& nombre) const {
    const std::string limpio = limpiaNombreCapa(nombre);
    for (const auto& capa : capas_)
        if (capa.first == limpio)
            return true;
    return false;
}

void ExportaDXF::inicioEntidades() {
    if (entidadesAbiertas_)
        throw "Solo puede haber una seccion entidades en ExportaDXF::inicioEntidades";
    escribeCabecera();
    escribe("  0\nSECTION\n  2\nENTITIES\n");
    entidadesAbiertas_ = true;
}

void ExportaDXF::finEntidades() {
    if (!entidadesAbiertas_)
        throw "Fin entidades sin inicio en ExportaDXF::finEntidades";
    escribe("  0\nENDSEC\n");
    entidadesAbiertas_ = false;
}

// Called after the entity name has gone out. An empty current name counts as no selection, so a
// layer whose name is empty cannot be drawn on.
void ExportaDXF::grupoCapa() {
    if (capaActual_.empty()) {
        // What the entity wrote so far stays in the file: it can no longer
        // be a valid drawing, so it will not replace the target.
        correcto_ = false;
        throw "No se ha especificado en que capa se dibuja";
    }
    escribe(grupoCapaActual_);
}

// POR_CAPA writes nothing, which DXF reads as colour by layer. An index such as 300 also writes
// nothing, but records the failure, and the entity goes on.
void ExportaDXF::grupoColor(int color) {
    if (color != POR_CAPA && indiceValido(color, "una entidad de la capa " + capaActual_))
        grupoEntero(62, color);
}

// The caller passes the message so that the exception names the method that was misused. Entities
// check this before writing, so the refusal itself adds nothing to the file.
void ExportaDXF::compruebaSinPolilinea(const char* mensaje) const {
    if (polilineaAbierta_)
        throw mensaje;
}

void ExportaDXF::punto(double x, double y, int color) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::punto");
    escribe("  0\nPOINT\n");
    grupoCapa();
    grupoColor(color);
    grupoReal(10, x);
    grupoReal(20, y);
}

void ExportaDXF::punto(double x, double y, double z, int color) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::punto");
    escribe("  0\nPOINT\n");
    grupoCapa();
    grupoColor(color);
    grupoReal(10, x);
    grupoReal(20, y);
    grupoReal(30, z);
}

void ExportaDXF::circulo(double x, double y, double radio, int color) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::circulo");
    escribe("  0\nCIRCLE\n");
    grupoCapa();
    grupoColor(color);
    grupoReal(10, x);
    grupoReal(20, y);
    // The radius does not go through grupoReal, so its finite test has to be repeated here.
    if (!std::isfinite(radio))
        correcto_ = false;
    // Six significant digits, as a stream writes a double by default.
    grupo(40, plataforma::formatea("%g", radio));
}

void ExportaDXF::linea(double x1, double y1, double x2, double y2, int color) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::linea");
    escribe("  0\nLINE\n");
    grupoCapa();
    grupoColor(color);
    grupoReal(10, x1);
    grupoReal(20, y1);
    grupoReal(11, x2);
    grupoReal(21, y2);
}

void ExportaDXF::linea(double x1, double y1, double z1, double x2, double y2, double z2, int color) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::linea");
    escribe("  0\nLINE\n");
    grupoCapa();
    grupoColor(color);
    grupoReal(10, x1);
    grupoReal(20, y1);
    grupoReal(30, z1);
    grupoReal(11, x2);
    grupoReal(21, y2);
    grupoReal(31, z2);
}

// The value 1 in group 66 announces that vertices follow. The polyline counts as open only after
// grupoCapa, so a missing layer throws without leaving it open. The flags are kept for the vertex
// methods to check.
void ExportaDXF::inicioPolilinea(int banderas, int color) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::inicioPolilinea");
    escribe("  0\nPOLYLINE\n");
    grupoColor(color);
    escribe(" 66\n     1\n");
    escribe(" 70\n     " + plataforma::formatea("%d", banderas) + "\n");
    grupoCapa();
    polilineaAbierta_ = true;
    banderasPolilinea_ = banderas;
}

void ExportaDXF::inicioPolilinea(int banderas, ColorRGBA color) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::inicioPolilinea");
    escribe("  0\nPOLYLINE\n");
    // Unlike the index overload, this goes past grupoColor, so the group is written whatever index
    // results.
    grupoEntero(62, indiceColorACI(color));
    escribe(" 66\n     1\n");
    escribe(" 70\n     " + plataforma::formatea("%d", banderas) + "\n");
    grupoCapa();
    polilineaAbierta_ = true;
    banderasPolilinea_ = banderas;
}

void ExportaDXF::verticePolilinea(double x, double y, double curvatura) {
    if (!polilineaAbierta_)
        throw "Polilinea sin crear en ExportaDXF::verticePolilinea";
    if (banderasPolilinea_ & TRES_D)
        throw "Polilinea no creada como polilinea2D en ExportaDXF::verticePolilinea(x, y)";
    escribe("  0\nVERTEX\n 70\n     0\n");
    grupoCapa();
    grupoReal(10, x);
    grupoReal(20, y);
    grupoReal(42, curvatura);
}

void ExportaDXF::verticePolilinea3D(double x, double y, double z) {
    if (!polilineaAbierta_)
        throw "Polilinea sin crear en ExportaDXF::verticePolilinea";
    if (!(banderasPolilinea_ & TRES_D))
        throw "Polilinea no creada como polilinea3D en ExportaDXF::verticePolilinea(x, y, z)";
    // In DXF the vertex flag 32 marks a vertex of a 3D polyline, matching the TRES_D flag required
    // above.
    escribe("  0\nVERTEX\n 70\n    32\n");
    grupoCapa();
    grupoReal(10, x);
    grupoReal(20, y);
    grupoReal(30, z);
}

// SEQEND closes the list of vertices; until this call the other entities, the texts and cierra()
// refuse to work.
void ExportaDXF::finPolilinea() {
    if (!polilineaAbierta_)
        throw "Polilinea sin crear en ExportaDXF::finPolilinea";
    escribe("  0\nSEQEND\n");
    polilineaAbierta_ = false;
}

void ExportaDXF::textoLinea(const std::string& linea, double x, double y, double z, double altura, double angulo,
                            int alineacion) {
    const std::string valor = textoDXF(linea);
    // The test is on the converted text, so a line holding just a carriage return is skipped too.
    // texto still moves on by one row, which keeps the gap of a blank line.
    if (valor.empty())
        return;
    escribe("  0\nTEXT\n");
    grupoCapa();
    grupoReal(10, x);
    grupoReal(20, y);
    grupoReal(30, z);
    if (alineacion != 0) {
        // A centred or right-aligned text stands on its alignment point, which
        // is the point asked for.
        grupoReal(11, x);
        grupoReal(21, y);
        grupoReal(31, z);
    }
    grupoReal(40, altura);
    grupoEntero(72, alineacion);
    // Group 50 is left out for horizontal text, since DXF takes a missing angle as 0.
    if (angulo != 0.0)
        grupoReal(50, angulo);
    grupo(1, valor);
}

void ExportaDXF::texto(const std::string& texto, double x, double y, double z, double altura, double angulo,
                       int alineacion) {
    compruebaSinPolilinea("Polilinea sin terminar en ExportaDXF::texto");
    if (texto.empty())
        return;
    std::vector<std::string> lineas;
    size_t inicio = 0;
    for (size_t fin; (fin = texto.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
        lineas.push_back(texto.substr(inicio, fin - inicio));
    // The piece after the last break counts even when empty: "A\nB\n" gives three lines, and B
    // stands one height above the given point.
    lineas.push_back(texto.substr(inicio));
    if (lineas.size() == 1) {
        textoLinea(lineas[0], x, y, z, altura, angulo, alineacion);
        return;
    }
    // The lines stack along the text's own upward direction, (-sin a, cos a)
    // for a baseline along (cos a, sin a), so they read in order at any angle.
    const double a = angulo * angulos::GRADOS_A_RAD_TEXTO_DXF;
    const double arribaX = -std::sin(a), arribaY = std::cos(a);
    const double n = static_cast<double>(lineas.size());
    // Starts at the top line. Three lines of height 2 at (10, 5) with angle 0 start at y = 5 + 2 *
    // 2 = 9, then go to 7 and 5.
    double px = x + (n - 1.0) * altura * arribaX;
    double py = y + (n - 1.0) * altura * arribaY;
    for (const auto& linea : lineas) {
        textoLinea(linea, px, py, z, altura, angulo, alineacion);
        px -= altura * arribaX;
        py -= altura * arribaY;
    }
}
