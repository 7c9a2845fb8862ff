#pragma once
// The PDF listing device: the listing laid out on pages in memory with
// libharu (the 14 standard fonts in the WinAnsi encoding), then saved where
// the user says and opened with the desktop's viewer.
#include "tunnel/listados/listado.h"

#include <hpdf.h>

#include <string>

namespace galerix {

class ImpresoraPDF : public ImplementacionImpresora {
public:
    explicit ImpresoraPDF(SalidaListado* salida);
    // Asks for the file, saves the document (unless libharu reported an
    // error) and opens it; frees the document in every case.
    ~ImpresoraPDF() override;

    void iniciaPagina() override;
    void escribeCabeceraColumnas(Listado* listado) override;
    void escribeFila(Listado* listado) override;
    void saltaPagina() override;
    bool compruebaSaltoPagina(int n) override;
    void escribeLinea(const char* texto) override;
    void escribeCentrado(const char* texto) override;
    void escribeLineasVacias(int n) override;
    void setSangria(int) override {}
    void setNegrita(bool) override {}

    // libharu's error handler; `datos` is the device.
    static void errorPDF(HPDF_STATUS error, HPDF_STATUS detalle, void* datos);

    bool hayDocumento() const { return documento_ != nullptr; }
    bool errorMostrado() const { return errorMostrado_; }
    const std::string& rutaPDF() const { return rutaPDF_; }

private:
    // Asks for the file, saves and opens it.
    void guarda();
    void nuevaPagina();
    void usaFuenteTitulo();
    void usaFuenteCabecera();
    void usaFuenteListado();
    void usaFuente(const char*& nombre, const char* claveFuente, int fuenteDefecto, const char* clavePuntos,
                   int puntosDefecto);
    void calculaColumnas(Listado* listado);
    void dibujaCelda(float x, float ancho);
    void proponeNombreFichero(const std::string& texto);
    // The text in the WinAnsi code page at (x, y).
    void escribeEn(float x, float y, const std::string& texto);
    float anchoTexto(const std::string& texto);
    float xCelda(float x, float ancho, float anchoTexto, int alineacion) const;

    bool errorMostrado_ = false;
    int cuadricula_ = 1;
    HPDF_Doc documento_ = nullptr;
    HPDF_Page pagina_ = nullptr;
    float altoPagina_ = 0, anchoPagina_ = 0;
    float xLinea_ = 0, y_ = 0, tamanoFuente_ = 10, xTabla_ = 0, margenCelda_ = 5;
    HPDF_Font fuente_ = nullptr;
    float margenSuperior_ = 0, margenInferior_ = 0, margenIzquierdo_ = 0, margenDerecho_ = 0;
    const char* fuenteCabecera_ = nullptr;
    const char* fuenteTitulo_ = nullptr;
    const char* fuenteListado_ = nullptr;
    Listado* listadoMedido_ = nullptr;
    Vector<float> anchosColumna_{128};
    std::string rutaPDF_;
};

// Leading, trailing and both kinds of blanks (' ' only) removed in place;
// each returns the text.
char* quitaBlancosIzquierda(char* texto);
char* quitaBlancosDerecha(char* texto);
char* quitaBlancos(char* texto);
std::string quitaBlancos(const std::string& texto);

}  // namespace galerix
