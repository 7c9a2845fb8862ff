#pragma once
// The cross-section files an editor keeps open at once: each one its path,
// display colour, modified flag and sections in P.K. order; and the list of
// them, shown as a two-column table ("Fichero", "Color").
//
// Stations are compared exactly, as the sections keep them (at the file's
// three decimals). A file never holds two sections at one P.K. through these
// operations: saved, the two would be read back as one.
//
// Paths are taken as given: a base name starts after the last '/' or '\'.

#include "appbase/serializable.h"
#include "cad/color.h"
#include "models/transversal.h"

#include <memory>
#include <string>
#include <vector>

// The text after the last '/' or '\' of a path; the whole text when it has none.
std::string nombreFichero(const std::string& ruta);
// The text before its last '.', when that '.' comes after the last '/' or
// '\' (or the text has neither); otherwise the whole text.
std::string nombreSinExtension(const std::string& texto);

class FicheroTransversales {
public:
    FicheroTransversales() = default;
    FicheroTransversales(const FicheroTransversales&) = delete;
    FicheroTransversales& operator=(const FicheroTransversales&) = delete;

    // Reads a `.tra` file into this object's sections (then in P.K. order);
    // on success the path becomes `ruta` and the flag is cleared. False, with
    // the reason in Spanish in `error`, when the file cannot be read or holds
    // no section line; nothing then changes. `aviso` receives what reading
    // could not keep as the file had it (lines of the same station joined, a
    // line that could not be read), empty when nothing.
    bool lee(const std::string& ruta, std::string* error = nullptr, std::string* aviso = nullptr);
    // Writes the sections to `ruta` (a temporary file beside it, then
    // renamed); the object's own path and flag do not change.
    bool guarda(const std::string& ruta, std::string* error = nullptr) const;

    const std::string& getRuta() const { return ruta_; }
    void setRuta(const std::string& ruta) { ruta_ = ruta; }
    // The path's text after its last '/' or '\'.
    std::string getNombre() const { return nombreFichero(ruta_); }
    ColorRGBA getColor() const { return color_; }
    void setColor(ColorRGBA color) { color_ = color; }
    bool estaModificado() const { return modificado_; }
    void setModificado(bool modificado) { modificado_ = modificado; }

    int getNumTransversales() const { return static_cast<int>(secciones_.size()); }
    // The section at an index in list order, for changing it: marks the file
    // modified. Null outside the range.
    Transversal* getTransversalEditable(int indice);
    // The same for reading only; the flag stays.
    const Transversal* getTransversal(int indice) const;
    const ListaTransversales& getTransversales() const { return secciones_; }

    // Appends a copy at the end, whatever its P.K.
    void anadeTransversal(const Transversal& seccion);
    // Puts a copy before the first section of a greater P.K. False, nothing
    // changed, when the file already holds a section at that P.K.
    bool insertaTransversal(const Transversal& seccion);
    // The index of the section at exactly that P.K.; -1 when none.
    int buscaPK(double pk) const;
    // Moves every station by the same amount, so that the first section gets
    // `pkInicial`; nothing for an empty file. The flag is not touched.
    void desplazaPK(double pkInicial);
    // Appends the P.K. of every section in list order.
    void getPKs(std::vector<double>& pks) const;
    // The smallest and largest P.K.; for a file without sections the
    // largest double and its negative.
    void getRangoPK(double& minimo, double& maximo) const;
    // Stable sort by increasing P.K.
    void ordena();

private:
    std::string ruta_;
    ColorRGBA color_{0xFFFFFFFFu};
    bool modificado_ = false;
    ListaTransversales secciones_;
};

class FicherosTransversales final : public Serializable {
public:
    enum Columna { FICHERO = 0, COLOR = 1 };

    FicherosTransversales() = default;
    virtual ~FicherosTransversales() = default;
    FicherosTransversales(const FicherosTransversales&) = delete;
    FicherosTransversales& operator=(const FicherosTransversales&) = delete;

    // The table: one row per open file. "Fichero" shows the name without
    // folder and extension and is not edited through the table (the path
    // behind it is where Save writes); "Color" is "#RRGGBB" and takes a new
    // colour in that form.
    void getDimensiones(int& filas, int& columnas) override;
    void describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) override;
    void setValor(int fila, int columna, const std::string& texto) override;
    std::string getValor(int fila, int columna) override;
    void borraFila(int fila) override;
    void borraTodo() override;

    int getNumFicheros() const { return static_cast<int>(ficheros_.size()); }
    // Null outside the range.
    FicheroTransversales* getFichero(int indice) const;
    // The list takes an object the caller made (an import); null is ignored.
    void anadeFichero(std::unique_ptr<FicheroTransversales> fichero);
    // Reads the file into a new entry of that colour; false (with the reason
    // in `error`) and nothing added when it cannot be read.
    bool abreFichero(const std::string& ruta, ColorRGBA color, std::string* error = nullptr,
                     std::string* aviso = nullptr);
    // Whether a file of exactly this path text is open (no case folding, no
    // normalisation of separators).
    bool estaAbierto(const std::string& ruta) const;
    void cierraFichero(int indice);
    void getPKs(int indice, std::vector<double>& pks) const;

private:
    std::vector<std::unique_ptr<FicheroTransversales>> ficheros_;
};
