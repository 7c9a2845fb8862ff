/*
 * Draws a listing into the current drawing, either as one AcDbTable or, when tables are off, as
 * loose texts with line frames. iniciaPagina must run first: it asks for the insertion point,
 * creates the table or sets the text position, and writes the headings. Later lines go to row
 * filaTabla_ or to posicionTexto_, and escribeLineasVacias moves both on. The table stays outside
 * the drawing until the destructor adds it to model space and fits it. If the point is cancelled,
 * the line writers do nothing.
 */
#include "tunnel/listados/impresora_dibujo.h"

#include "tunnel/listados/impresora_pdf.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/progreso.h"
#include "tunnel/base/textos.h"

#include <cstdlib>

namespace galerix {

ImpresoraDibujoAcad::ImpresoraDibujoAcad(SalidaListado* salida, Listado* listado, const char* capa, double altura)
    : ImplementacionImpresora(salida),
      capa_(capa ? std::string(capa).substr(0, 255) : ""),
      cuadricula_(confImpresoraEntero("CuadriculaDibujo", 1)),
      alturaTexto_(altura),
      usaTablas_(confImpresoraEntero("Tablas2005", 1)),
      capaActual_("CLAYER") {
    if (listado) {
        Vector<Campo>& c = *listado->columnas;
        numColumnas_ = c.getNumElementos();
        // The width in characters counts two extra for each column, the same step
        // escribeFilaCampos takes: columns of 10 and 6 give 12 + 8 = 20. Without a listing it
        // comes from the settings, 80 by default.
        anchoCaracteres_ = 0;
        for (int i = 0; i < numColumnas_; ++i)
            anchoCaracteres_ += c[i].ancho + 2;
    } else {
        anchoCaracteres_ = confImpresoraEntero("ColumnasImpresora", 80);
    }
}

// Nothing may be thrown out of a destructor, so each step catches what it raises. The table and
// the layer have separate blocks so that the layer is restored even when the table fails.
ImpresoraDibujoAcad::~ImpresoraDibujoAcad() {
    try {
        if (usaTablas_ && tabla_) {
            AcDbTable* tabla = tabla_;
            tabla_ = nullptr;
            if (anadeAEspacioModelo(acdbHostApplicationServices()->workingDatabase(), tabla) == Acad::eOk) {
                // Appending leaves the table open for writing, so it is adjusted here and closed
                // last. From then on the drawing owns it and it must not be deleted.
                tabla->setPosition(AcGePoint3d(puntoInsercion_[0], puntoInsercion_[1], puntoInsercion_[2]));
                ajustaAnchosColumna(tabla, 1.2);
                ajustaAltosFila(tabla, 1.2);
                tabla->recomputeTableBlock(true);
                tabla->close();
            } else {
                // Never handed to the drawing: it is ours to free.
                delete tabla;
            }
        }
    } catch (...) {
        guardaFalloEjecucion();  // for the command to report
    }
    try {
        capaActual_.restaura();
    } catch (const errorLeve&) {
        // The user has been told.
    } catch (...) {
        guardaFalloEjecucion();
    }
}

void ImpresoraDibujoAcad::iniciaPagina() {
    ads_point p;
    if (pidePunto(nullptr, getMensaje(CAT_BASICO, 107, 1), p) != RTNORM) {
        cancelado_ = true;
        return;
    }
    for (int i = 0; i < 3; ++i)
        puntoInsercion_[i] = p[i];
    if (existeCapa(capa_.c_str())) {
        activaCapa(capa_.c_str());
        capaActual_.setValor(capa_.c_str());
    }
    if (usaTablas_) {
        AcDbDatabase* bd = acdbHostApplicationServices()->workingDatabase();
        AcDbDictionary* estilos = nullptr;
        // Without the table styles the output falls back to texts and lines, so usaTablas_ is
        // cleared before anything is written.
        if (bd->getTableStyleDictionary(estilos, AcDb::kForRead) != Acad::eOk || !estilos) {
            usaTablas_ = 0;
        } else {
            // The first style found is used, or a null id when the dictionary is empty.
            AcDbDictionaryIterator* it = estilos->newIterator();
            AcDbObjectId estilo = it->done() ? AcDbObjectId() : it->objectId();
            delete it;
            estilos->close();
            // Means that no line is written yet: the first empiezaFila turns it into row 0, used
            // without inserting.
            filaTabla_ = -1;
            tabla_ = new AcDbTable;
            tabla_->setDatabaseDefaults();
            tabla_->setLayer(capa_.c_str(), true, false);
            tabla_->setTableStyle(estilo);
            tabla_->setNumColumns(numColumnas_ > 0 ? numColumnas_ : 1);
            tabla_->generateLayout();
        }
    }
    posicionTexto_[0] = p[0];
    posicionTexto_[1] = p[1] + separacion_;
    posicionTexto_[2] = p[2];
    if (!usaTablas_)
        escribeLineasVacias(1);
    for (const std::string* t : {&salida_->cabecera, &salida_->descripcion, &salida_->titulo})
        if (!t->empty())
            escribeCentrado(t->c_str());
    if (capa_.empty() && confImpresoraEntero("ImpFecha", 1) != 0)
        escribeCentrado(getFecha());
}

// Needs tabla_. The first line takes row 0 as it stands; from 1 on a row is inserted at
// filaTabla_, which is first held to numRows() so that it goes at the end at most.
void ImpresoraDibujoAcad::empiezaFila() {
    if (filaTabla_ < 1) {
        filaTabla_ = 0;
        return;
    }
    if (filaTabla_ > tabla_->numRows())
        filaTabla_ = tabla_->numRows();
    tabla_->insertRows(filaTabla_, alturaTexto_, 1);
    tabla_->generateLayout();
}

void ImpresoraDibujoAcad::escribeCabeceraColumnas(Listado* listado) { escribeFilaCampos(listado, true); }

void ImpresoraDibujoAcad::escribeFila(Listado* listado) { escribeFilaCampos(listado, false); }

void ImpresoraDibujoAcad::escribeFilaCampos(Listado* listado, bool titulos) {
    if (cancelado_)
        return;
    if (usaTablas_ && tabla_)
        empiezaFila();
    const double h = alturaTexto_;
    double x0 = posicionTexto_[0];
    // One text height of margin before the first column, the same that dibujaMarcoCelda takes off
    // with b = 1, so the frame starts at x0.
    posicionTexto_[0] += h;
    Vector<Campo>& c = *listado->columnas;
    for (int i = 0; i < c.getNumElementos(); ++i) {
        int w = c[i].ancho;
        std::string texto = titulos ? c[i].titulo : c[i].formatea(salida_);
        if (usaTablas_) {
            if (tabla_) {
                tabla_->setTextString(filaTabla_, i, quitaBlancos(texto).c_str());
                tabla_->setAlignment(filaTabla_, i,
                                     c[i].alineacion == ALINEA_DERECHA ? AcDb::kMiddleRight : AcDb::kMiddleLeft);
            }
        } else {
            if (cuadricula_)
                dibujaMarcoCelda(posicionTexto_, w, 1, i == 0, titulos);
            if (c[i].alineacion == ALINEA_DERECHA) {
                // Right-aligned text is anchored at the far end of the column's w characters, with
                // its blanks trimmed so that they do not push the figures left.
                ads_point a = {posicionTexto_[0] + w * h, posicionTexto_[1], posicionTexto_[2]};
                creaTextoAlineado(posicionTexto_, h, 0, quitaBlancos(texto).c_str(), 2, 0, a);
            } else {
                creaTexto(posicionTexto_, h, 0, texto.c_str());
            }
        }
        posicionTexto_[0] += (w + 2) * h;
    }
    posicionTexto_[0] = x0;
    escribeLineasVacias(1);
}

// a is the width in characters and b the margin at each side. With a = 10, b = 1 and h = 0.5 the
// box is 6 wide, the step to the next column, and 0.8 high, the step to the next line. Neighbours
// share edges, so the left and top ones are drawn only on request.
void ImpresoraDibujoAcad::dibujaMarcoCelda(const double p[3], int a, int b, bool izquierda, bool arriba) {
    const double h = alturaTexto_;
    double x0 = p[0] - b * h, y0 = p[1] - separacion_ * h, z = p[2];
    double y1 = y0 + 1.6 * h, x1 = x0 + (a + 2 * b) * h;
    ads_point ii = {x0, y0, z}, id = {x1, y0, z}, si = {x0, y1, z}, sd = {x1, y1, z};
    if (izquierda)
        creaLinea(ii, si);
    creaLinea(ii, id);
    creaLinea(id, sd);
    if (arriba)
        creaLinea(si, sd);
}

void ImpresoraDibujoAcad::escribeLinea(const char* texto) {
    if (cancelado_)
        return;
    if (usaTablas_) {
        if (tabla_) {
            empiezaFila();
            if (numColumnas_ > 1)
                tabla_->mergeCells(filaTabla_, filaTabla_, 0, numColumnas_ - 1);
            tabla_->setTextString(filaTabla_, 0, texto ? texto : "");
            tabla_->setAlignment(filaTabla_, 0, AcDb::kMiddleLeft);
            tabla_->recomputeTableBlock(true);
        }
    } else {
        if (cuadricula_)
            dibujaMarcoCelda(posicionTexto_, anchoCaracteres_, 0, true, true);
        creaTexto(posicionTexto_, alturaTexto_, 0, texto ? texto : "");
    }
    escribeLineasVacias(1);
}

void ImpresoraDibujoAcad::escribeCentrado(const char* texto) {
    if (cancelado_)
        return;
    if (usaTablas_) {
        if (tabla_) {
            empiezaFila();
            tabla_->mergeCells(filaTabla_, filaTabla_, 0, (numColumnas_ > 0 ? numColumnas_ : 1) - 1);
            tabla_->setTextString(filaTabla_, 0, texto ? texto : "");
            tabla_->recomputeTableBlock(true);
        }
    } else {
        if (cuadricula_)
            dibujaMarcoCelda(posicionTexto_, anchoCaracteres_, 0, true, true);
        ads_point a = {posicionTexto_[0] + (anchoCaracteres_ / 2) * alturaTexto_, posicionTexto_[1], posicionTexto_[2]};
        creaTextoAlineado(posicionTexto_, alturaTexto_, 0, texto ? texto : "", 1, 0, a);
    }
    escribeLineasVacias(1);
}

// One line only advances filaTabla_, and the next empiezaFila inserts the row; the writers end
// their lines this way. More than one inserts n rows here and merges them into a single blank
// cell. The y step is 1.6 text heights a line: n = 2 at height 0.5 goes down 1.6.
void ImpresoraDibujoAcad::escribeLineasVacias(int n) {
    if (usaTablas_ && tabla_) {
        if (n == 1) {
            ++filaTabla_;
        } else if (n > 1) {
            if (filaTabla_ > tabla_->numRows())
                filaTabla_ = tabla_->numRows();
            tabla_->insertRows(filaTabla_, alturaTexto_, n);
            tabla_->mergeCells(filaTabla_, filaTabla_ + n - 1, 0, (numColumnas_ > 0 ? numColumnas_ : 1) - 1);
            filaTabla_ += n;
        }
    }
    posicionTexto_[1] -= n * 1.6 * alturaTexto_;
}

// On success the entity is left open and the caller must close it; on failure it still belongs to
// the caller, who has to delete it.
Acad::ErrorStatus ImpresoraDibujoAcad::anadeAEspacioModelo(AcDbDatabase* bd, AcDbEntity* entidad) {
    if (!entidad)
        return Acad::eNullObjectPointer;
    AcDbBlockTable* bloques = nullptr;
    Acad::ErrorStatus e = bd->getSymbolTable(bloques, AcDb::kForRead);
    if (e != Acad::eOk)
        return e;
    AcDbBlockTableRecord* modelo = nullptr;
    Acad::ErrorStatus obtenido = bloques->getAt("*Model_Space", modelo, AcDb::kForWrite);
    Acad::ErrorStatus cerrado = bloques->close();
    if (obtenido != Acad::eOk || !modelo)
        return cerrado == Acad::eOk ? Acad::eKeyNotFound : cerrado;
    e = modelo->appendAcDbEntity(entidad);
    modelo->close();
    return e;
}

namespace {

// The extents of a cell's text in its style at its height.
AcGePoint2d extension(AcDbTable* t, int f, int c) {
    AcGiTextStyle estilo;
    fromAcDbTextStyle(estilo, t->textStyle(f, c));
    estilo.setTextSize(t->textHeight(f, c));
    char* texto = t->textString(f, c);
    AcGePoint2d r = estilo.extents(texto ? texto : "", true, -1, false, nullptr);
    std::free(texto);
    return r;
}

}  // namespace

// Merged cells are skipped because a title across all columns would widen its first column to the
// whole title. With a widest text of 3.5 and a factor of 1.2 the column becomes 4.2; one with
// merged cells only keeps its width.
void ImpresoraDibujoAcad::ajustaAnchosColumna(AcDbTable* t, double factor) {
    for (int c = 0; c < t->numColumns(); ++c) {
        double mayor = -1;
        for (int f = 0; f < t->numRows(); ++f)
            if (!t->isMergedCell(f, c))
                mayor = std::max(mayor, extension(t, f, c).x);
        if (mayor >= 0)
            t->setColumnWidth(c, mayor * factor);
    }
}

// The same by rows: a row of merged cells only, such as a title over several columns, keeps its
// height.
void ImpresoraDibujoAcad::ajustaAltosFila(AcDbTable* t, double factor) {
    for (int f = 0; f < t->numRows(); ++f) {
        double mayor = -1;
        for (int c = 0; c < t->numColumns(); ++c)
            if (!t->isMergedCell(f, c))
                mayor = std::max(mayor, extension(t, f, c).y);
        if (mayor >= 0)
            t->setRowHeight(f, mayor * factor);
    }
}

}  // namespace galerix
