#pragma once
// The drawing device that printing draws on: a document of pages in device
// pixels, fixed-pitch fonts by height, weight and slant with their metrics,
// texts on a baseline with an alignment, framed rectangles and saved states.
// Two devices: one that records every call (for tests) and one that renders
// the pages as a PDF at a fixed resolution, handed on when the document ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace impresion {

struct Capacidades {
    int anchoPx = 4960, altoPx = 7016;  // HORZRES, VERTRES
    int anchoMm = 210, altoMm = 297;    // HORZSIZE, VERTSIZE
    int ppp = 600;                      // pixels per inch (LOGPIXELSY)
};

struct Metricas {
    int ascendente = 0, descendente = 0, anchoMaximo = 0, alto = 0, interlineado = 0;
};

enum Alineacion { IZQUIERDA = 0, CENTRO = 1, DERECHA = 2 };

// a × b / c rounded to the nearest integer, halves away from zero; -1 when c
// is 0.
int mulDiv(int a, int b, int c);

// The metrics of the fixed-pitch font at a height: positive, the height of
// the character cell (ascent plus descent); negative, the character height
// (the em). The font's cell: ascent 833 and descent 300 thousandths of the
// em, every character advancing 600; the widest character is one pixel more
// than the advance.
Metricas metricasFuente(int alto);

class Dispositivo {
public:
    explicit Dispositivo(const Capacidades& c) : capacidades_(c) {}
    virtual ~Dispositivo() = default;
    Dispositivo(const Dispositivo&) = delete;
    Dispositivo& operator=(const Dispositivo&) = delete;

    virtual bool abreDocumento(const std::string& nombre) = 0;
    virtual bool abrePagina() = 0;
    virtual bool cierraPagina() = 0;
    // Ends the document and hands it on; false when that failed.
    virtual bool cierraDocumento() = 0;
    // Drops the document: nothing is handed on.
    virtual void abortaDocumento() = 0;

    const Capacidades& capacidades() const { return capacidades_; }
    // A font (its number, -1 when it cannot be made) and the one in use.
    virtual int creaFuente(int alto, int peso, bool cursiva, const std::string& cara);
    virtual bool seleccionaFuente(int fuente);
    // The metrics of the font in use.
    Metricas metricas() const;
    // The width of a text in the font in use.
    int extension(const std::string& texto) const;
    // The text with its baseline at y, its left end, centre or right end at x.
    virtual void texto(int x, int y, const std::string& texto, Alineacion alineacion) = 0;
    // The frame of a rectangle, no fill.
    virtual void rectangulo(int izquierda, int arriba, int derecha, int abajo, int grosor) = 0;
    virtual void guardaEstado();
    virtual void restauraEstado();

protected:
    struct Fuente {
        int alto, peso;
        bool cursiva;
        std::string cara;
    };
    const Fuente* fuente() const;
    Capacidades capacidades_;
    std::vector<Fuente> fuentes_;
    int actual_ = -1;
    std::vector<int> estados_;
};

// Records every call as one line of text.
class DispositivoGrabacion : public Dispositivo {
public:
    explicit DispositivoGrabacion(const Capacidades& c, std::vector<std::string>* registro = nullptr);
    bool abreDocumento(const std::string& nombre) override;
    bool abrePagina() override;
    bool cierraPagina() override;
    bool cierraDocumento() override;
    void abortaDocumento() override;
    int creaFuente(int alto, int peso, bool cursiva, const std::string& cara) override;
    bool seleccionaFuente(int fuente) override;
    void texto(int x, int y, const std::string& texto, Alineacion alineacion) override;
    void rectangulo(int izquierda, int arriba, int derecha, int abajo, int grosor) override;

    std::vector<std::string>& registro() { return *registro_; }
    // Calls that fail from then on (for tests): "documento", "pagina", "fin".
    std::string falla;

private:
    std::vector<std::string> propio_;
    std::vector<std::string>* registro_;
};

// Renders the pages as a PDF (standard Courier fonts) and, when the
// document ends, hands the file and the document's name to `entrega`, which
// says whether it took them; the file is removed afterwards.
class DispositivoPDF : public Dispositivo {
public:
    using Entrega = std::function<bool(const std::string& pdf, const std::string& documento)>;
    DispositivoPDF(const Capacidades& c, std::string rutaTemporal, Entrega entrega);
    ~DispositivoPDF() override;
    bool abreDocumento(const std::string& nombre) override;
    bool abrePagina() override;
    bool cierraPagina() override;
    bool cierraDocumento() override;
    void abortaDocumento() override;
    void texto(int x, int y, const std::string& texto, Alineacion alineacion) override;
    void rectangulo(int izquierda, int arriba, int derecha, int abajo, int grosor) override;
    void guardaEstado() override;
    void restauraEstado() override;

    const std::string& nombreDocumento() const { return nombre_; }

private:
    void libera();
    float puntos(int px) const;
    void* documento_ = nullptr;
    void* pagina_ = nullptr;
    bool error_ = false;
    std::string ruta_, nombre_;
    Entrega entrega_;
};

// The Windows ANSI bytes of a UTF-8 text, '?' for what the code page lacks.
std::string aWinAnsi(const std::string& texto);

}  // namespace impresion
