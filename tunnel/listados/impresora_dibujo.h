#pragma once
// The listing as a table in the drawing, at a point the user picks: one
// table entity (titles as merged rows, a row of column titles, a row per
// listing row, widths and heights fitted to the texts), or, without table
// styles, single-line texts with frames of lines around the cells.
#include "host/objetos.h"
#include "tunnel/listados/listado.h"
#include "tunnel/base/variables.h"

#include <string>

namespace galerix {

class ImpresoraDibujoAcad : public ImplementacionImpresora {
public:
    ImpresoraDibujoAcad(SalidaListado* salida, Listado* listado, const char* capa, double alturaTexto);
    // Adds the table to the model space, placed and fitted; restores the
    // current layer.
    ~ImpresoraDibujoAcad() override;

    void iniciaPagina() override;
    void escribeCabeceraColumnas(Listado* listado) override;
    void escribeFila(Listado* listado) override;
    void saltaPagina() override {}
    bool compruebaSaltoPagina(int) override { return false; }
    void escribeLinea(const char* texto) override;
    void escribeCentrado(const char* texto) override;
    void escribeLineasVacias(int n) override;
    void setSangria(int) override {}
    void setNegrita(bool) override {}

    bool cancelado() const { return cancelado_; }
    bool usaTablas() const { return usaTablas_ != 0; }

    // The widths of the columns and the heights of the rows: `factor` times
    // the largest text of their cells that are not merged; a column or row
    // whose cells are all merged keeps its size.
    static void ajustaAnchosColumna(AcDbTable* tabla, double factor);
    static void ajustaAltosFila(AcDbTable* tabla, double factor);
    static Acad::ErrorStatus anadeAEspacioModelo(AcDbDatabase* bd, AcDbEntity* entidad);

private:
    void escribeFilaCampos(Listado* listado, bool titulos);
    void empiezaFila();
    void dibujaMarcoCelda(const double p[3], int ancho, int adelanto, bool izquierda, bool arriba);

    bool cancelado_ = false;
    std::string capa_;
    int anchoCaracteres_ = 0;
    int cuadricula_ = 1;
    double puntoInsercion_[3] = {0, 0, 0};
    double posicionTexto_[3] = {0, 0, 0};
    double alturaTexto_ = 1;
    double separacion_ = 0.3;
    int usaTablas_ = 1;
    int numColumnas_ = 0;
    int filaTabla_ = -1;
    AcDbTable* tabla_ = nullptr;
    GuardaVariableStr capaActual_;
};

}  // namespace galerix
