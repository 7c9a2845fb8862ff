#pragma once
// A word-processor document of our own: paragraphs of runs (bold or not)
// with a paragraph style and an alignment, tables whose cells hold a text
// with a style and an alignment, and page breaks; written as a .docx file.
#include <string>
#include <vector>

namespace ofimatica {

enum Alineacion { IZQUIERDA = 0, CENTRO = 1, DERECHA = 2 };

struct Tramo {
    std::string texto;
    bool negrita = false;
};

struct Parrafo {
    std::vector<Tramo> tramos;
    std::string estilo;  // empty: the document's default
    int alineacion = IZQUIERDA;
    bool saltoPagina = false;  // a page break ends it
};

struct CeldaTabla {
    std::string texto, estilo;
    int alineacion = IZQUIERDA;
};

struct Tabla {
    int columnas = 0;
    std::vector<std::vector<CeldaTabla>> filas;
};

// One block of the body: a paragraph or a table.
struct Bloque {
    bool esTabla = false;
    Parrafo parrafo;
    Tabla tabla;
};

class DocumentoTexto {
public:
    std::vector<Bloque> bloques;
    // The styles part of the template (a WordprocessingML <w:styles>
    // document); empty: a plain "Normal" style only.
    std::string estilos;

    // The styles part of a template file: the file itself when it is a
    // styles part, or "word/styles.xml" of a .docx/.dotx package. Empty
    // when the file holds neither.
    static std::string leeEstilos(const std::string& ruta);
    // The .docx package; false when it cannot be written.
    bool guardaDocx(const std::string& ruta) const;
    // The identifier of a style name in the styles part ("Título 1" in a
    // part that names it so), or the name without blanks when none has it.
    std::string idEstilo(const std::string& nombre) const;
};

}  // namespace ofimatica
