#pragma once
// A LandXML file (1.0, 1.1 or 1.2) loaded for conversion: its elements, its
// units and the readers of the values the conversions take from it.
//
// The file is parsed by pugixml from memory: a DOCTYPE is skipped and no
// entity other than XML's five and character references is expanded, so no
// other file is ever opened. Element names are compared without their
// namespace prefix. Texts come out as UTF-8 (a file declared ISO-8859-1 is
// converted; bytes that are not UTF-8 are taken as windows-1252).
//
// Units: lengths, stations and coordinates in the file's linear unit,
// elevations in its elevation unit (the linear one when none is given),
// angles in its angular and direction units. Every reader here answers
// metres, and radians for angles. Points are "northing easting [elevation]".
// Unit names are compared ignoring case, with runs of blanks taken as one
// ("decimal  dd.mm.ss"). An unknown linear or elevation unit refuses the
// whole file; an unknown direction unit refuses only the values that need
// it (`direccion`), so profiles, sections and alignments whose geometry
// comes from coordinates still convert. No value the conversion needs is in
// the angular unit: an unknown one is left aside.
//
// Anything the conversion cannot take is refused by throwing `Rechazo` with
// a message in Spanish for the user; the six functions turn it into a zero
// result and a message through the message hook. What converts with a
// remark for the engineer (a value read in a way the file does not state
// outright) adds a message to `Avisos`.

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace landxml {

class Rechazo : public std::runtime_error {
public:
    explicit Rechazo(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

// Where a value was read, for messages: a text, or a text and the number
// and name of an element under it. The message is built only when needed.
class Contexto {
public:
    Contexto(const std::string& texto) : prefijo_(texto) {}  // NOLINT: a text is a context
    Contexto(const std::string& prefijo, int numero, std::string_view elemento)
        : prefijo_(prefijo), numero_(numero), elemento_(elemento) {}
    std::string texto() const;

private:
    const std::string& prefijo_;
    int numero_ = 0;
    std::string_view elemento_;
};

// A point of the plane: x easting, y northing, metres.
struct Punto2 {
    double x = 0.0;
    double y = 0.0;
};

enum class UnidadAngular { RADIANES, GRADOS_CENTESIMALES, GRADOS, GRADOS_MINUTOS_SEGUNDOS };

struct Unidades {
    double metrosLineal = 1.0;  // metres per linear unit
    double metrosCota = 1.0;    // metres per elevation unit
    UnidadAngular angular = UnidadAngular::RADIANES;
    UnidadAngular direccion = UnidadAngular::RADIANES;
    // The direction unit as written when it is not known (`direccion` then
    // keeps the default, radians); empty when known.
    std::string direccionDesconocida;
};

// Remarks on a conversion that succeeds, one message each, in Spanish.
using Avisos = std::vector<std::string>;

// An angle in the given unit, in radians ("decimal dd.mm.ss": 45.3025 is
// 45 degrees 30 minutes 25 seconds).
double aRadianes(double valor, UnidadAngular unidad);

// The name of an element or attribute without its namespace prefix.
std::string_view nombreLocal(const char* nombre);
// The first child element with that local name (an empty node when none).
pugi::xml_node hijo(pugi::xml_node padre, std::string_view nombre);
// Every child element with that local name, in file order.
std::vector<pugi::xml_node> hijos(pugi::xml_node padre, std::string_view nombre);

// A name from the file as a line of a list: UTF-8, control characters
// (line ends, tabs) turned into blanks.
std::string nombreEnLista(const char* nombre);

class Documento {
public:
    // Reads and parses the file; Rechazo when it cannot be read, is not XML
    // or is not LandXML, or declares a unit that is not known.
    explicit Documento(const char* ruta);
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;

    const Unidades& unidades() const { return unidades_; }
    // The alignments that have a name, in file order.
    const std::vector<pugi::xml_node>& alineaciones() const { return alineaciones_; }

    // The values of a point element: its text, or the CgPoint its pntRef names.
    // x easting and y northing in metres.
    Punto2 punto(pugi::xml_node elemento, const Contexto& contexto) const;

    // A required real attribute in the linear unit, in metres.
    double longitud(pugi::xml_node elemento, const char* atributo, const Contexto& contexto) const;
    // An optional one: false when absent; Rechazo when present and not a number.
    bool longitudOpcional(pugi::xml_node elemento, const char* atributo, const Contexto& contexto,
                          double& metros) const;
    // A required direction attribute in the file's direction unit, in
    // radians; where it is measured from and which way is the caller's to
    // decide. Rechazo when absent, not a number, or when the file's direction
    // unit is not known.
    double direccion(pugi::xml_node elemento, const char* atributo, const Contexto& contexto) const;

private:
    std::string ruta_;
    std::string contenido_;
    pugi::xml_document xml_;
    Unidades unidades_;
    std::vector<pugi::xml_node> alineaciones_;
    mutable std::unordered_map<std::string, pugi::xml_node> puntosCg_;
    mutable bool puntosLeidos_ = false;

    void leeUnidades(pugi::xml_node raiz);
};

// The numbers of a text separated by blanks, into `valores`: how many there
// are (counting beyond `maximo` too, without storing them); Rechazo for
// anything that is not a number.
size_t numeros(const char* texto, double* valores, size_t maximo, const Contexto& contexto);
// A real attribute as written (no unit applied); Rechazo when absent or not a number.
double real(pugi::xml_node elemento, const char* atributo, const Contexto& contexto);
bool realOpcional(pugi::xml_node elemento, const char* atributo, const Contexto& contexto, double& valor);

// Message texts shared by the readers.
std::string faltaAtributo(const char* atributo, const Contexto& contexto);
std::string cita(std::string_view texto);  // the text in quotes, shortened when long
// Stations and lengths for messages: "%.3f" in the C locale.
std::string metros(double valor);

}  // namespace landxml
