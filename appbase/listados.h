#pragma once
// Listings of a table: aligned plain text, CSV with ';' and an HTML 4.01
// page. `IteradorSerializable::escribeTabla` walks any `Serializable` and calls
// the steps of a listing in a fixed order; each writer says what one step
// writes.
//
// Files are saved whole or not at all: the listing is put in place only when
// every byte reached the disk, and a failure leaves any earlier file as it
// was. Lines end in LF. The text and CSV listings are UTF-8; the HTML page is
// written in windows-1252, as its head declares.

#include "appbase/serializable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IteradorSerializable {
public:
    IteradorSerializable(const char* titulo, const char* subtitulo);
    virtual ~IteradorSerializable() = default;

    // Writes the listing of the columns `columnas` (all of them when empty;
    // always in the table's own order) into `fichero`. False, and nothing
    // changed on disk, when the file cannot be created or fully written.
    bool escribeTabla(Serializable* tabla, const std::vector<int>& columnas, const char* fichero);

    // The grade-line editor lists its header names translated (and measures
    // the columns on the translated names).
    void setTraduceCabeceras(bool traduce) { traduceCabeceras_ = traduce; }

    // The steps of a listing, in the order the driver calls them.
    virtual void inicioDocumento() = 0;
    virtual void finDocumento() = 0;
    virtual void titulo(const std::string& titulo, const std::string& subtitulo) = 0;
    virtual void inicioTabla() = 0;
    virtual void finTabla() = 0;
    virtual void inicioCabecera(int numColumnas) = 0;
    virtual void celdaCabecera(int columna, const std::string& nombre, int ancho) = 0;
    virtual void finCabecera() = 0;
    virtual void inicioFila(int fila) = 0;
    virtual void finFila(int fila) = 0;
    virtual void celda(int fila, int columna, const std::string& texto, int tipo) = 0;

    // What the steps wrote so far in this run (the bytes of the file).
    const std::string& getSalida() const { return salida_; }

protected:
    void escribe(const std::string& texto) { salida_ += texto; }
    void nuevaLinea() { salida_ += '\n'; }
    // Length of a text as the listing counts it: one per character.
    static int longitud(const std::string& texto);

    bool columnaSeleccionada(int columna) const;
    // Width of every column: its longest cell text or its name, the longer.
    std::vector<int> calculaAnchos(Serializable* tabla, int filas, int columnas);
    std::string nombreCabecera(const std::string& nombre) const;

    std::string titulo_;
    std::string subtitulo_;
    std::vector<int> columnas_;

private:
    std::string salida_;
    bool traduceCabeceras_ = false;
};

class IteradorSerializableTexto : public IteradorSerializable {
public:
    IteradorSerializableTexto(const char* titulo, const char* subtitulo) : IteradorSerializable(titulo, subtitulo) {}

    void inicioDocumento() override {}
    void finDocumento() override {}
    void titulo(const std::string& titulo, const std::string& subtitulo) override;
    void inicioTabla() override;
    void finTabla() override {}
    void inicioCabecera(int numColumnas) override;
    void celdaCabecera(int columna, const std::string& nombre, int ancho) override;
    void finCabecera() override;
    void inicioFila(int) override {}
    void finFila(int) override { nuevaLinea(); }
    void celda(int fila, int columna, const std::string& texto, int tipo) override;

    // Fitting of a text into `ancho` characters (never cut).
    static std::string alineaIzquierda(const std::string& texto, int ancho);
    static std::string alineaCentro(const std::string& texto, int ancho);
    static std::string alineaDerecha(const std::string& texto, int ancho);

private:
    std::vector<int> anchos_;  // per table column: its width plus 4
    int anchoTotal_ = 0;
};

class IteradorSerializableCsv : public IteradorSerializable {
public:
    IteradorSerializableCsv(const char* titulo, const char* subtitulo) : IteradorSerializable(titulo, subtitulo) {}

    void inicioDocumento() override {}
    void finDocumento() override {}
    void titulo(const std::string& titulo, const std::string& subtitulo) override;
    void inicioTabla() override {}
    void finTabla() override {}
    void inicioCabecera(int) override {}
    void celdaCabecera(int columna, const std::string& nombre, int ancho) override;
    void finCabecera() override { nuevaLinea(); }
    void inicioFila(int) override {}
    void finFila(int) override { nuevaLinea(); }
    void celda(int fila, int columna, const std::string& texto, int tipo) override;

    // A cell as it goes into the file. A text holding ';', '"' or a line break
    // is quoted, its quotes doubled, so it stays one cell. A text cell (not a
    // numeric one) starting with '=', '+', '-' or '@' that is not a number gets
    // a leading apostrophe, so a spreadsheet never runs it as a formula.
    static std::string textoCelda(const std::string& texto, bool numerica);
};

class IteradorSerializableHtml : public IteradorSerializable {
public:
    IteradorSerializableHtml(const char* titulo, const char* subtitulo);

    void inicioDocumento() override;
    void finDocumento() override;
    void titulo(const std::string& titulo, const std::string& subtitulo) override;
    void inicioTabla() override;
    void finTabla() override;
    void inicioCabecera(int numColumnas) override;
    void celdaCabecera(int columna, const std::string& nombre, int ancho) override;
    void finCabecera() override;
    void inicioFila(int fila) override;
    void finFila(int fila) override;
    void celda(int fila, int columna, const std::string& texto, int tipo) override;

    // 0 align="left", 1 align="center", 2 align="right"; any other code "".
    static std::string getAlineacion(int codigo);

    // The windows-1252 bytes of a UTF-8 text, each character of the entity
    // table replaced by its entity. A character that the code page lacks is
    // written as a numeric character reference.
    std::string codificaTexto(const std::string& texto) const;

private:
    std::vector<uint32_t> caracteres_;    // the entity table: characters ...
    std::vector<std::string> entidades_;  // ... and their entity texts
};

// The writer of an output code of the export dialog: 0 text, 1 CSV, 2 HTML;
// null for any other code.
std::unique_ptr<IteradorSerializable> creaIteradorSerializable(int codigo, const char* titulo, const char* subtitulo);
