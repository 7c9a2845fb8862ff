#pragma once
// The listings of the tunnel plug-in. A command describes its table as
// columns (`Campo`), opens a listing output (`SalidaListado`) with a
// description, ties both together in a `Listado` and adds rows, which are
// buffered. Destroying the `Listado` asks where the listing goes and which
// fields it shows, fits the widths to the values and sends everything to the
// device of the chosen destination; destroying the `SalidaListado` deletes
// the device, which finishes the output (copies the file, shows the page).
#include "tunnel/comun/vector.h"

#include <functional>
#include <memory>
#include <string>

namespace galerix {

// An owned text; empty when it holds nothing.
class TString {
public:
    TString() = default;
    TString(const char* texto) : texto_(texto ? texto : "") {}  // NOLINT(google-explicit-constructor)
    const char* getTexto() const { return texto_.c_str(); }

private:
    std::string texto_;
};

class SalidaListado;
class ContextoImpresora;

enum TipoCampo { CAMPO_ENTERO = 1, CAMPO_ENTERO2 = 2, CAMPO_REAL = 3, CAMPO_TEXTO = 4, CAMPO_CARACTER = 5 };
enum AlineacionCampo { ALINEA_IZQUIERDA = 1, ALINEA_DERECHA = 2, ALINEA_CENTRO = 3 };

// The value that means "no value" for `Campo::setValor`.
constexpr double SIN_VALOR = -999999.0;

// One column of a listing.
class Campo {
public:
    Campo() = default;
    // The width is never less than the title's length.
    Campo(const char* titulo, int ancho, const char* formato, int tipo, int alineacion, bool recuadro);

    // A real value; exactly SIN_VALOR marks it missing.
    void setValor(double valor);
    void setEntero(int valor);
    void setCaracter(char valor);
    // A text value, cut to 255 characters.
    void setTexto(const char* texto);

    // The text of the current value through the format (empty when missing).
    std::string textoValor() const;
    // The buffered text of the selected row (or the current value when
    // nothing is buffered), cut or filled with blanks to the width: after
    // the text for left alignment, before it otherwise. A cut warns once per
    // listing output on the command line (none when `salida` is null).
    std::string formatea(SalidaListado* salida) const;
    // Appends the current value's text, without outer blanks, to the buffer.
    void guardaValor();

    void setFila(int i) { fila_ = i; }
    int getNumValores() const { return valores.getNumElementos(); }
    void vaciaValores() { valores.vacia(); }

    std::string titulo;
    int ancho = 0;
    const char* formato = "%s";
    int tipo = CAMPO_TEXTO;
    int alineacion = ALINEA_DERECHA;
    bool sinValor = false;
    bool recuadro = true;
    Vector<TString> valores{128};

private:
    std::string encuadra(std::string texto, SalidaListado* salida) const;
    double real_ = 0;
    int entero_ = 0;
    char caracter_ = ' ';
    std::string texto_;
    int fila_ = 0;
};

// A listing: the columns in printing order and two table titles.
class Listado {
public:
    Listado(const char* titulo1, Vector<Campo>* columnas, SalidaListado* salida, const char* titulo2);
    // Produces the output (destination, fields, device and rows).
    virtual ~Listado();
    Listado(const Listado&) = delete;
    Listado& operator=(const Listado&) = delete;

    // Buffers the current value of every column.
    virtual void anadeFila();
    // Removes the first column titled `nombre` (case aside); nothing when none is.
    void eliminaColumna(const char* nombre);
    // Swaps the first column titled `nombre` with the one at `posicion`.
    void mueveColumna(int posicion, const char* nombre);
    // Each column holding values gets the width of its longest value or title.
    void ajustaAnchos();
    // Sends the column titles and every buffered row to the device, once.
    void imprime();

    Vector<Campo>* columnas;
    std::string titulo1, titulo2;
    SalidaListado* salida;
    bool impreso = false;
};

// The interface of the output devices. The framework calls iniciaPagina once,
// then escribeCabeceraColumnas once and escribeFila for every row, and
// deletes the device, whose destructor finishes the output.
class ImplementacionImpresora {
public:
    explicit ImplementacionImpresora(SalidaListado* salida) : salida_(salida) {}
    virtual ~ImplementacionImpresora() = default;
    ImplementacionImpresora(const ImplementacionImpresora&) = delete;
    ImplementacionImpresora& operator=(const ImplementacionImpresora&) = delete;

    virtual void iniciaListado(Listado* listado) { escribeCabeceraColumnas(listado); }
    virtual void iniciaPagina() = 0;
    virtual void escribeCabeceraColumnas(Listado* listado) = 0;
    virtual void escribeFila(Listado* listado) = 0;
    virtual void saltaPagina() = 0;
    virtual bool compruebaSaltoPagina(int n) = 0;
    virtual void escribeLinea(const char* texto) = 0;
    virtual void escribeCentrado(const char* texto) = 0;
    virtual void escribeLineasVacias(int n) = 0;
    virtual void setSangria(int n) = 0;
    virtual void setNegrita(bool negrita) = 0;

protected:
    SalidaListado* salida_;
};

enum DestinoListado {
    DESTINO_IMPRESORA = 0,
    DESTINO_FICHERO = 1,
    DESTINO_WORD = 2,
    DESTINO_EXCEL = 3,
    DESTINO_HTML = 4,
    DESTINO_DIBUJO = 5,
    DESTINO_PDF = 6
};

// The listing output of one listing.
class SalidaListado {
public:
    explicit SalidaListado(const char* descripcion);
    // Produces the output when it has not been, then finishes it.
    ~SalidaListado();
    SalidaListado(const SalidaListado&) = delete;
    SalidaListado& operator=(const SalidaListado&) = delete;

    void asignaListado(Listado* l);
    // Asks for the destination and the fields, fits the widths, creates the
    // device, starts the page and prints the attached listing; once.
    void termina(bool ajustar);
    // The field lists applied to the attached listing's columns: the
    // available ones left out, the included ones put in their order.
    void aplicaCampos();

    std::string descripcion, titulo, ficheroDestino, cabecera;
    int numeraPaginas = 1;
    int numeroPagina = 1;
    bool avisoAncho = false;
    int destino = DESTINO_IMPRESORA;
    bool concatenar = false;
    bool abrirEditor = false;
    std::unique_ptr<ImplementacionImpresora> impresora;
    Listado* listado = nullptr;
    bool terminado = false;
    Vector<TString> camposDisponibles{128};
    Vector<TString> camposIncluidos{128};
    bool cancelado = false;
    // The printer of the printer destination (print dialog and device) and
    // the name of the printer to use.
    std::shared_ptr<ContextoImpresora> contextoImpresora;
    std::string nombreImpresora;

private:
    bool eligeDestino(bool ajustar);
    void creaImpresora();
};

// Who chooses the destination and the fields of a listing output in place of
// the destination dialog (a program that runs listings without a user):
// false cancels the listing. With none, the dialog asks; with setting
// "Dialogo" 0 (and no Control key held) nobody is asked and the listing goes
// to the stored destination.
using EleccionDestino = std::function<bool(SalidaListado& salida)>;
void fijaEleccionDestino(EleccionDestino eleccion);
// The destination of a setting text ("imp", "fich", "word", "excel", "html",
// "dibujo", "pdf"), the printer for an unknown text; and back.
int destinoDeTexto(const std::string& texto);
const char* textoDeDestino(int destino);

// The title and target file last confirmed, for the next listing.
std::string& ultimoTitulo();
std::string& ultimoFicheroDestino();

// Settings of section "Impresora", read at the moment of use.
int confImpresoraEntero(const char* clave, int defecto, int minimo = 0, int maximo = 0);
std::string confImpresoraTexto(const char* clave, const char* defecto);
void escribeConfImpresoraTexto(const char* clave, const std::string& valor);

// The program named by a setting (a name alone is looked up in PATH) started
// with the file as its one argument, never through a shell; false (after
// the alert with the program and the file) when it cannot be started.
bool abreConPrograma(const std::string& programa, const std::string& fichero);

// The alert of a listing file that was not saved (the one that was there
// stays): the file and, when known, why.
void avisaNoGuardado(const std::string& fichero, const std::string& motivo);
// The path of a working file of the host's private temporary folder; when
// that folder could not be made the command ends with a message (no listing
// file ever goes to the current folder).
std::string rutaTrabajoListado(const std::string& nombre);

}  // namespace galerix
