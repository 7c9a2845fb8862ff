#pragma once
// The word-processor and spreadsheet listing devices. Each writes through a
// small client (`MSWord`, `MSExcel`) that keeps the operations the devices
// use over a document of our own; when the device ends, the document is
// written into the private temporary folder and opened with the user's
// program, unsaved for the user to keep or discard.
#include "platform/ofimatica/documento_texto.h"
#include "platform/ofimatica/hoja_calculo.h"
#include "tunnel/listados/listado.h"

#include <string>

namespace galerix {

// Whether the word-processor and spreadsheet documents can be written.
bool hayWord();
bool hayExcel();

// The current cell of the spreadsheet: 0-based column and row.
class PosicionCelda {
public:
    PosicionCelda(int columna, int fila) : columna_(columna), fila_(fila) {}
    // "B2", ..., "Z9", "AA9": a negative column or row counts as 0.
    const char* getNombreCelda();
    void avanzaColumnas(int n) { columna_ += n; }
    void retrocedeColumnas(int n) { columna_ -= n; }
    void avanzaFilas(int n) { fila_ += n; }
    int columna() const { return columna_ < 0 ? 0 : columna_; }
    int fila() const { return fila_ < 0 ? 0 : fila_; }

private:
    int columna_, fila_;
    std::string nombre_;
};

class MSExcel {
public:
    MSExcel();
    virtual ~MSExcel() = default;
    MSExcel(const MSExcel&) = delete;
    MSExcel& operator=(const MSExcel&) = delete;

    // true writes the workbook and opens it; whether there is a workbook.
    bool setVisible(bool visible);
    bool creaLibro();
    void escribeCelda(const char* texto);
    void escribeCeldaYBaja(const char* texto);

    PosicionCelda posicion{1, 1};
    ofimatica::HojaCalculo hoja;
    // The file written by setVisible (true).
    std::string ruta;

private:
    bool libro_ = false;
};

class MSWord {
public:
    MSWord();
    virtual ~MSWord() = default;
    MSWord(const MSWord&) = delete;
    MSWord& operator=(const MSWord&) = delete;

    // true writes the document and opens it; whether there is a document.
    bool setVisible(bool visible);
    // A new document with the styles of the template (none: the default).
    bool nuevoDocumento(const char* plantilla);
    void desactivaEstilos() { usaEstilos_ = false; }
    // Bold switched at the insertion point (on when off and back).
    void cambiaNegrita();
    void setEstiloParrafo(const char* nombre);
    void setEstilo(const char* nombre) { estilo_ = nombre ? nombre : ""; }
    // 0 left, 1 centre, 2 right.
    void setAlineacion(int alineacion);
    void escribeTexto(const char* texto);
    void nuevoParrafo();
    void saltoPagina();
    // The insertion point to the end of the document, out of any table.
    void finDocumento();
    void creaTabla(int columnas);
    void anadeFila();
    void escribeCelda(int columna, const char* texto, int alineacion);

    ofimatica::DocumentoTexto documento;
    std::string ruta;

private:
    ofimatica::Parrafo& parrafo();
    bool hayDocumento_ = false;
    bool usaEstilos_ = true;
    bool negrita_ = false;
    bool enTabla_ = false;
    std::string estilo_ = "Normal";
    int fila_ = 0;
    int tabla_ = -1;  // block of the table being filled
};

class ImpresoraExcel : public ImplementacionImpresora {
public:
    explicit ImpresoraExcel(SalidaListado* salida);
    ~ImpresoraExcel() override;

    void iniciaPagina() override;
    void escribeCabeceraColumnas(Listado* listado) override;
    void escribeFila(Listado* listado) override;
    void saltaPagina() override {}
    bool compruebaSaltoPagina(int) override { return false; }
    void escribeLinea(const char* texto) override;
    void escribeCentrado(const char* texto) override;
    void escribeLineasVacias(int n) override { excel.posicion.avanzaFilas(n); }
    void setSangria(int) override {}
    void setNegrita(bool) override {}

    MSExcel excel;

private:
    bool libroCreado_ = false;
};

class ImpresoraWord : public ImplementacionImpresora {
public:
    explicit ImpresoraWord(SalidaListado* salida);
    ~ImpresoraWord() override;

    void iniciaPagina() override;
    void escribeCabeceraColumnas(Listado* listado) override;
    void escribeFila(Listado* listado) override;
    void saltaPagina() override;
    bool compruebaSaltoPagina(int) override { return false; }
    void escribeLinea(const char* texto) override;
    void escribeCentrado(const char* texto) override;
    void escribeLineasVacias(int n) override;
    void setSangria(int) override {}
    void setNegrita(bool negrita) override;

    MSWord word;

private:
    void saleTabla();
    void escribeTablaTitulos(Listado* listado, bool conTitulos);
    void estilo(const char* clave, const char* defecto, bool parrafo);
    bool documentoCreado_ = false;
    bool negrita_ = false;
    bool enTabla_ = false;
};

// The word-processor alignment of a column's alignment: right 2, centre 1,
// any other left 0.
int alineacionWord(int alineacion);

}  // namespace galerix
