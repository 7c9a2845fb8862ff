/*
 * Turns paragraphs and tables held in memory into a .docx package, and reads style definitions out
 * of a template. A caller fills the blocks and may put the result of leeEstilos into estilos
 * before saving. guardaDocx then builds the body as one XML string, asking idEstilo for the
 * identifier behind each style name, and adds the fixed parts that tie the package together. The
 * zip goes to a temporary file first, and colocaPaquete receives it with the target path once it
 * has closed without error.
 */
#include "platform/ofimatica/documento_texto.h"
#include "platform/ofimatica/paquete.h"

#include <zip.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ofimatica {

namespace {

const char* const kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Serves both element text and double-quoted attribute values, hence the quote among the escapes.
// The unsigned cast lets bytes from 0x80 up through, so UTF-8 characters stay whole. Line breaks
// are dropped with the other control characters: "a\nb" becomes "ab".
std::string escapaXML(const std::string& t) {
    std::string r;
    for (char c : t) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default:
            // Control characters have no place in XML 1.0.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                r += c;
        }
    }
    return r;
}

// A value outside the enum also gives "left", so the attribute is never empty.
const char* jc(int a) {
    switch (a) {
    case CENTRO: return "center";
    case DERECHA: return "right";
    default: return "left";
    }
}

// Stands in when estilos is empty. Its Normal is marked as the default, so paragraphs written
// without a style name fall under it.
const char* const kEstilosBase =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="20"/></w:rPr></w:rPrDefault></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
</w:styles>
)";

// The value of attribute `atributo` inside the tag that starts at `inicio`.
std::string atributo(const std::string& xml, size_t inicio, const std::string& nombre) {
    // The end of the tag bounds the search: a match beyond it belongs to a later element and
    // counts as absent.
    size_t fin = xml.find('>', inicio);
    size_t p = xml.find(nombre + "=\"", inicio);
    if (p == std::string::npos || p > fin)
        return "";
    // Steps over the name, the equals sign and the opening quote: for w:val that is 5 + 2 = 7
    // characters.
    p += nombre.size() + 2;
    size_t q = xml.find('"', p);
    return q == std::string::npos ? "" : xml.substr(p, q - p);
}

}  // namespace

std::string DocumentoTexto::leeEstilos(const std::string& ruta) {
    std::string contenido;
    int error = 0;
    // Whether the file opens as a zip decides how it is read: as a package here, as plain XML in
    // the other branch.
    if (zip_t* z = zip_open(ruta.c_str(), ZIP_RDONLY, &error)) {
        zip_stat_t st;
        // The size may be used only when its flag is set in st.valid. The limit of 1 << 24
        // (16777216 bytes) also bounds the memory taken by the resize below.
        if (zip_stat(z, "word/styles.xml", 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size < (1u << 24)) {
            if (zip_file_t* f = zip_fopen(z, "word/styles.xml", 0)) {
                contenido.resize(st.size);
                // A short or failed read leaves nothing, so a truncated styles part is never
                // returned.
                if (zip_fread(f, contenido.data(), st.size) != static_cast<zip_int64_t>(st.size))
                    contenido.clear();
                zip_fclose(f);
            }
        }
        zip_discard(z);
    } else {
        // A file that cannot be opened ends up here too; it yields an empty string and so an empty
        // result.
        std::ifstream f(ruta, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        contenido = s.str();
    }
    return contenido.find("<w:styles") != std::string::npos ? contenido : "";
}

std::string DocumentoTexto::idEstilo(const std::string& nombre) const {
    const std::string& xml = estilos;
    // The blank after the tag name keeps the root element w:styles from matching.
    for (size_t p = xml.find("<w:style "); p != std::string::npos; p = xml.find("<w:style ", p + 1)) {
        size_t fin = xml.find("</w:style>", p);
        size_t n = xml.find("<w:name ", p);
        // The name must come before this style's closing tag; otherwise a style without a name
        // would take that of the next one. The comparison is exact, case included.
        if (n != std::string::npos && n < fin && atributo(xml, n, "w:val") == nombre)
            return atributo(xml, p, "w:styleId");
    }
    // No style has that name: "List Bullet" gives "ListBullet".
    std::string id;
    for (char c : nombre)
        if (c != ' ')
            id += c;
    return id;
}

bool DocumentoTexto::guardaDocx(const std::string& ruta) const {
    // Shared by body paragraphs and table cells. Without a style name no w:pStyle is written and
    // the document's default applies; the alignment is always written, after the style as the
    // schema orders them.
    auto pPr = [this](const std::string& estilo, int alineacion) {
        std::string r = "<w:pPr>";
        if (!estilo.empty())
            r += "<w:pStyle w:val=\"" + escapaXML(idEstilo(estilo)) + "\"/>";
        return r + "<w:jc w:val=\"" + jc(alineacion) + "\"/></w:pPr>";
    };
    std::string cuerpo;
    for (size_t i = 0; i < bloques.size(); ++i) {
        const Bloque& b = bloques[i];
        if (!b.esTabla) {
            const Parrafo& p = b.parrafo;
            cuerpo += "<w:p>" + pPr(p.estilo, p.alineacion);
            for (const Tramo& t : p.tramos)
                cuerpo += std::string("<w:r>") + (t.negrita ? "<w:rPr><w:b/></w:rPr>" : "") +
                          "<w:t xml:space=\"preserve\">" + escapaXML(t.texto) + "</w:t></w:r>";
            // The break is a run of its own after the text, inside the same paragraph, so what
            // follows starts on the new page.
            if (p.saltoPagina)
                cuerpo += "<w:r><w:br w:type=\"page\"/></w:r>";
            cuerpo += "</w:p>\n";
            continue;
        }
        const Tabla& t = b.tabla;
        cuerpo += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"center\"/><w:tblBorders>";
        for (const char* lado : {"top", "left", "bottom", "right", "insideH", "insideV"})
            cuerpo += std::string("<w:") + lado + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
        cuerpo += "</w:tblBorders><w:tblLayout w:type=\"autofit\"/></w:tblPr><w:tblGrid>";
        for (int c = 0; c < t.columnas; ++c)
            cuerpo += "<w:gridCol/>";
        cuerpo += "</w:tblGrid>\n";
        for (const auto& fila : t.filas) {
            cuerpo += "<w:tr>";
            for (int c = 0; c < t.columnas; ++c) {
                // columnas rules the width of every row: with 3 columns, a row of 2 cells gets an
                // empty third one, and a row of 5 loses its last two.
                CeldaTabla celda = c < static_cast<int>(fila.size()) ? fila[static_cast<size_t>(c)] : CeldaTabla{};
                // The paragraph is written even for an empty text, because a table cell must
                // contain one.
                cuerpo += "<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr><w:p>" +
                          pPr(celda.estilo, celda.alineacion);
                if (!celda.texto.empty())
                    cuerpo += "<w:r><w:t xml:space=\"preserve\">" + escapaXML(celda.texto) + "</w:t></w:r>";
                cuerpo += "</w:p></w:tc>";
            }
            cuerpo += "</w:tr>\n";
        }
        cuerpo += "</w:tbl>\n";
        // A table is always followed by a paragraph (two tables in a row
        // would be read as one).
        if (i + 1 == bloques.size() || bloques[i + 1].esTabla)
            cuerpo += "<w:p/>\n";
    }
    std::string documento = std::string(
                                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
                                "xmlns:w=\"") +
                            kW + "\"><w:body>\n" + cuerpo +
                            "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" "
                            "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"708\" w:footer=\"708\" "
                            "w:gutter=\"0\"/></w:sectPr></w:body></w:document>\n";
    // Pairs of entry name and content. The names must agree with the content types and with the
    // relationship targets, through which a reader finds the document and then its styles.
    const std::string partes[][2] = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "</Types>\n"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>\n"},
        {"word/_rels/document.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
         "Target=\"styles.xml\"/></Relationships>\n"},
        {"word/document.xml", documento},
        {"word/styles.xml", estilos.empty() ? kEstilosBase : estilos},
    };
    const std::string temporal = temporalJunto(ruta);
    if (temporal.empty())
        return false;
    int error = 0;
    // ZIP_TRUNCATE ignores whatever the temporary file already holds.
    zip_t* z = zip_open(temporal.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) {
        unlink(temporal.c_str());
        return false;
    }
    bool bien = true;
    for (const auto& parte : partes) {
        // The last argument, 0, leaves the buffer with us: libzip does not copy it and reads it
        // only in zip_close. So partes must stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, parte[1].data(), parte[1].size(), 0);
        // Once added, the source belongs to the archive; when adding fails it is still ours and
        // has to be freed.
        if (!s || zip_file_add(z, parte[0].c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
            if (s)
                zip_source_free(s);
            bien = false;
            break;
        }
    }
    if (!bien) {
        zip_discard(z);
        unlink(temporal.c_str());
        return false;
    }
    // The compressing and writing happen here, so a full disk shows up at this point. A failed
    // close leaves the archive open, which is why it is discarded before the file is removed.
    if (zip_close(z) != 0) {
        zip_discard(z);
        unlink(temporal.c_str());
        return false;
    }
    return colocaPaquete(temporal, ruta);
}

}  // namespace ofimatica
