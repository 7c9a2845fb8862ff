#pragma once
// The printer: the printer device of a listing output (from the print
// dialog of ours or a printer named), the printer destination's device that
// draws the listing as a table of cells in a fixed-pitch font page by page,
// and the print job that prints the text device's working file.
#include "platform/impresion/dispositivo.h"
#include "tunnel/listados/listado.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace galerix {

// The printer that writes each document as a PDF into the folder of setting
// "CarpetaImpresoraFichero" (offered only while that setting names one).
extern const char* const kImpresoraFichero;

// The printers one can print on: the print system's and the file printer.
std::vector<std::string> impresorasDisponibles();

// Who makes the device of a printer in place of the print system (tests):
// null when that printer cannot be opened.
using FabricaDispositivo = std::function<std::unique_ptr<impresion::Dispositivo>(const std::string& impresora)>;
void fijaFabricaDispositivo(FabricaDispositivo fabrica);

class ContextoImpresora {
public:
    ContextoImpresora() = default;
    void liberaDC();
    // The print dialog: whether a printer was chosen (its device is then
    // `hdc`).
    bool eligeImpresora();
    // The chosen printer's name when the dialog was accepted; null otherwise.
    const char* getNombreImpresora() const;
    // The device of the named printer; when it cannot be opened the print
    // dialog decides.
    bool abreImpresora(const char* nombre);
    // The print system's default printer (or the file printer); an empty
    // name and false when there is none.
    static bool getImpresoraPredeterminada(char* nombre);

    std::unique_ptr<impresion::Dispositivo> hdc;
    bool aceptado = false;

private:
    std::string elegida_;
};

// The printer to show and to use: the default printer when setting
// "ImpresoraPorDefecto" is on; otherwise "Impresora" (the default printer,
// written there, when it is empty).
std::string leeNombreImpresora();

class ImpresoraWindows : public ImplementacionImpresora {
public:
    ImpresoraWindows(SalidaListado* salida, ContextoImpresora* contexto, const char* nombreImpresora);
    ~ImpresoraWindows() override;

    void iniciaListado(Listado* listado) override;
    void iniciaPagina() override;
    void escribeCabeceraColumnas(Listado* listado) override;
    void escribeFila(Listado* listado) override;
    void saltaPagina() override;
    bool compruebaSaltoPagina(int n) override;
    void escribeLinea(const char* texto) override;
    void escribeCentrado(const char* texto) override;
    void escribeLineasVacias(int n) override;
    void setSangria(int) override {}
    void setNegrita(bool negrita) override;

    bool activo() const { return activo_; }
    bool cancelado() const { return cancelado_; }

private:
    bool iniciaDocumento();
    void alineaIzquierda();
    void centra();
    void alineaDerecha();
    void dibujaCelda(std::string texto, int c, int w, int alineacion, bool recuadro);
    void desactiva(int mensaje, int valor = 0);

    int lineasMargenSuperior_ = 0;
    bool activo_ = false, documentoAbierto_ = false;
    impresion::Dispositivo* hdc_ = nullptr;
    int fuenteNormal_ = -1, fuenteNegrita_ = -1;
    int anchoUtil_ = 0, limiteInferior_ = 0, margenIzquierdo_ = 0, margenSuperior_ = 0, xDerecha_ = 0;
    int x_ = 0, y_ = 0, ascendente_ = 0, descendente_ = 0, anchoMaximoCaracter_ = 0, altoLinea_ = 0;
    bool cuadricula_ = true, avisoMostrado_ = false, cancelado_ = false;
    int xTabla_ = 0;
    double unidades_ = -1;
    impresion::Alineacion alineacion_ = impresion::IZQUIERDA;
};

// Prints the text device's working file on the listing output's printer:
// the last printing result (positive when everything printed), -1 without a
// printer, -2 when the file cannot be read.
int imprimeListadoTexto(const std::string& ruta, const std::string& documento, ContextoImpresora* contexto,
                        const std::string& nombreImpresora);
int imprimeFicheroTexto(const std::string& ruta, const std::string& documento, ContextoImpresora* contexto,
                        const std::string& nombreImpresora);

}  // namespace galerix
