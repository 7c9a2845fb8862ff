/*
 * Loads a LandXML file into memory, parses it there and gives out its values in metres and
 * radians. The constructor sets the order: bytes, XML tree, root name, units, then the list of
 * named alignments, so the readers of points, lengths and directions find the units already
 * settled. Those readers take their numbers from the free functions, which apply no unit, and
 * multiply by the factor last. A required value that is absent or not a number throws Rechazo,
 * with its Contexto in the message. Points named by reference are indexed once, on first use.
 */
#include "converter/landxml/documento.h"

#include "platform/lectura.h"
#include "platform/texto.h"
#include "roadlib/angulos.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace landxml {

namespace {

// XML's own four blanks, compared directly so that neither the locale nor bytes above 0x7F matter.
bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct UnidadLineal {
    const char* nombre;
    // Metres in one unit, so 10 feet give 3.048. The survey foot, about 0.3048006, must stay a
    // separate entry: at a coordinate of 1,000,000 feet the two differ by some 0.6 m.
    double metros;
};

// The linear and elevation units of the schema (metric and imperial).
const UnidadLineal UNIDADES_LINEALES[] = {
    {"millimeter", 0.001}, {"centimeter", 0.01},
    {"meter", 1.0},        {"kilometer", 1000.0},
    {"foot", 0.3048},      {"feet", 0.3048},
    {"inch", 0.0254},      {"mile", 1609.344},
    {"miles", 1609.344},   {"USSurveyFoot", 1200.0 / 3937.0},
};

// A unit name as it is compared: runs of blanks as one, none at the ends.
std::string nombreDeUnidad(const char* nombre) {
    std::string r;
    for (const char* p = nombre; *p != '\0'; ++p) {
        // A blank is kept only after a non-blank, so leading ones vanish and at most one is left
        // at the end for the pop below.
        if (!esBlanco(*p))
            r += *p;
        else if (!r.empty() && r.back() != ' ')
            r += ' ';
    }
    if (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

double unidadLineal(const char* nombre, const char* atributo) {
    const std::string n = nombreDeUnidad(nombre);
    for (const UnidadLineal& u : UNIDADES_LINEALES) {
        if (plataforma::igualesSinMayusculas(n, u.nombre))
            return u.metros;
    }
    // No fall back to metres here: a wrong factor would scale every coordinate without a sign of
    // it.
    throw Rechazo("La unidad " + std::string(atributo) + "=" + cita(nombre) +
                  " del fichero no se conoce: no se puede convertir.");
}

// The angular unit of that name; false when it is not known.
bool unidadAngular(const char* nombre, UnidadAngular& unidad) {
    const struct {
        const char* nombre;
        UnidadAngular unidad;
    } conocidas[] = {{"radians", UnidadAngular::RADIANES},
                     {"grads", UnidadAngular::GRADOS_CENTESIMALES},
                     {"decimal degrees", UnidadAngular::GRADOS},
                     {"decimal dd.mm.ss", UnidadAngular::GRADOS_MINUTOS_SEGUNDOS}};
    const std::string n = nombreDeUnidad(nombre);
    for (const auto& c : conocidas) {
        if (plataforma::igualesSinMayusculas(n, c.nombre)) {
            unidad = c.unidad;
            return true;
        }
    }
    // `unidad` stays as it came; leeUnidades relies on this to keep radians for a unit that is not
    // known.
    return false;
}

// A whole plain file in one read (a device or a folder is no file to read).
bool leeTodo(const std::string& ruta, std::string& contenido) {
    FILE* f = ruta.empty() ? nullptr : std::fopen(ruta.c_str(), "rb");
    if (f == nullptr)
        return false;
    struct stat st;
    // Asked of the open handle, so type and size belong to the file being read even if the path is
    // replaced meanwhile.
    bool bien = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    if (bien) {
        contenido.resize(static_cast<size_t>(st.st_size));
        // A short read fails rather than passing on half a file. An empty file succeeds here and
        // is refused later by the constructor.
        bien = std::fread(contenido.data(), 1, contenido.size(), f) == contenido.size();
        // A file that grew meanwhile: take the rest too.
        char resto[65536];
        size_t n;
        while (bien && (n = std::fread(resto, 1, sizeof resto, f)) > 0)
            contenido.append(resto, n);
        // fread gives 0 both at the end and on an error; ferror tells them apart.
        bien = bien && std::ferror(f) == 0;
    }
    std::fclose(f);
    return bien;
}

}  // namespace

double aRadianes(double valor, UnidadAngular unidad) {
    switch (unidad) {
    case UnidadAngular::RADIANES: return valor;
    case UnidadAngular::GRADOS_CENTESIMALES: return valor * angulos::PI_EXACTO / 200.0;
    case UnidadAngular::GRADOS: return valor * angulos::PI_EXACTO / 180.0;
    case UnidadAngular::GRADOS_MINUTOS_SEGUNDOS: {
        // Split without the sign, because floor would take -45.3025 to -46 degrees.
        const double a = std::fabs(valor);
        const double grados = std::floor(a);
        const double resto = (a - grados) * 100.0;
        // The small addition absorbs binary rounding. For 45.30 the rest comes out just under 30;
        // a plain floor would give 29 minutes and nearly 100 seconds, that is 45.511 degrees
        // instead of 45.5.
        const double minutos = std::floor(resto + 1e-9);
        const double segundos = (resto - minutos) * 100.0;
        const double decimal = grados + minutos / 60.0 + segundos / 3600.0;
        // The sign comes from the value and not from the degrees, which are 0 in -0.30: that gives
        // -0.5 degrees before the change to radians.
        return std::copysign(decimal, valor) * angulos::PI_EXACTO / 180.0;
    }
    }
    return valor;
}

// The view points into `nombre` and lasts only as long as it does. "lx:Line" gives "Line".
std::string_view nombreLocal(const char* nombre) {
    std::string_view n(nombre);
    const auto dos = n.rfind(':');
    return dos == std::string_view::npos ? n : n.substr(dos + 1);
}

pugi::xml_node hijo(pugi::xml_node padre, std::string_view nombre) {
    // An empty `padre` has no children and gives an empty node, so calls can be chained without a
    // check between them.
    for (pugi::xml_node n = padre.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && nombreLocal(n.name()) == nombre)
            return n;
    }
    return {};
}

std::vector<pugi::xml_node> hijos(pugi::xml_node padre, std::string_view nombre) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node n = padre.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && nombreLocal(n.name()) == nombre)
            r.push_back(n);
    }
    return r;
}

std::string nombreEnLista(const char* nombre) {
    std::string s = lectura::aUtf8(nombre != nullptr ? nombre : "");
    for (char& c : s) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below,
        // turning accented letters into blanks.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = ' ';
    }
    return s;
}

std::string cita(std::string_view texto) {
    // The copy adds the terminating zero that a token cut from a longer text lacks. The limit
    // counts bytes of the text as given, before its conversion.
    std::string t = nombreEnLista(std::string(texto.substr(0, 60)).c_str());
    if (texto.size() > 60)
        t += "...";
    return "\"" + t + "\"";
}

std::string metros(double valor) { return plataforma::formatea("%.3f", valor); }

std::string faltaAtributo(const char* atributo, const Contexto& contexto) {
    return contexto.texto() + ": falta el atributo " + atributo + ".";
}

// The prefix is held by reference and the element name as a view, so both strings must outlive the
// context.
std::string Contexto::texto() const {
    if (numero_ <= 0)
        return prefijo_;
    return prefijo_ + ", elemento " + std::to_string(numero_) + " <" + std::string(elemento_) + ">";
}

size_t numeros(const char* texto, double* valores, size_t maximo, const Contexto& contexto) {
    size_t n = 0;
    const char* p = texto;
    while (*p != '\0') {
        while (esBlanco(*p))
            ++p;
        if (*p == '\0')
            break;
        const char* inicio = p;
        while (*p != '\0' && !esBlanco(*p))
            ++p;
        double v;
        const std::string_view token(inicio, static_cast<size_t>(p - inicio));
        if (!plataforma::leeReal(token, v))
            throw Rechazo(contexto.texto() + ": " + cita(token) + " no es un número.");
        // Numbers beyond `maximo` are still checked and counted, which lets punto refuse "1 2 3
        // 4": it gets 4 with three values stored.
        if (n < maximo)
            valores[n] = v;
        ++n;
    }
    return n;
}

bool realOpcional(pugi::xml_node elemento, const char* atributo, const Contexto& contexto, double& valor) {
    const pugi::xml_attribute a = elemento.attribute(atributo);
    // Only absence answers false, with `valor` untouched; a malformed number throws, so it is
    // never taken for a missing one.
    if (!a)
        return false;
    if (!plataforma::leeReal(a.value(), valor))
        throw Rechazo(contexto.texto() + ": el atributo " + atributo + "=" + cita(a.value()) + " no es un número.");
    return true;
}

double real(pugi::xml_node elemento, const char* atributo, const Contexto& contexto) {
    double v;
    if (!realOpcional(elemento, atributo, contexto, v))
        throw Rechazo(faltaAtributo(atributo, contexto));
    return v;
}

Documento::Documento(const char* ruta) : ruta_(ruta != nullptr ? ruta : "") {
    if (!leeTodo(ruta_, contenido_))
        throw Rechazo("No se puede leer el fichero " + cita(ruta_) + ".");
    // Parsing in place rewrites contenido_, and the tree may point into it: the buffer must not
    // change while nodes are in use.
    const pugi::xml_parse_result r = xml_.load_buffer_inplace(contenido_.data(), contenido_.size(), pugi::parse_default,
                                                              pugi::encoding_auto);
    if (!r)
        throw Rechazo("El fichero " + cita(ruta_) + " no es un fichero XML válido (error cerca del byte " +
                      std::to_string(r.offset) + ").");
    const pugi::xml_node raiz = xml_.document_element();
    if (!raiz || nombreLocal(raiz.name()) != "LandXML")
        throw Rechazo("El fichero " + cita(ruta_) + " no es un fichero LandXML.");
    leeUnidades(raiz);
    for (pugi::xml_node grupo : hijos(raiz, "Alignments")) {
        for (pugi::xml_node a : hijos(grupo, "Alignment")) {
            // pugixml gives an empty text for a missing attribute, so this one test covers both no
            // name and an empty name.
            if (a.attribute("name").value()[0] != '\0')
                alineaciones_.push_back(a);
        }
    }
}

void Documento::leeUnidades(pugi::xml_node raiz) {
    // Without <Units> (which the schema requires) the suite's own metres are assumed.
    const pugi::xml_node unidades = hijo(raiz, "Units");
    // Without <Units> this node is empty too, and the single return below serves both cases.
    // <Metric> wins when both are present.
    pugi::xml_node sistema = hijo(unidades, "Metric");
    const bool metrico = bool(sistema);
    if (!sistema)
        sistema = hijo(unidades, "Imperial");
    if (!sistema)
        return;
    // Metric without a linear unit keeps the default factor of 1; imperial has no such default,
    // since its units differ widely.
    const pugi::xml_attribute lineal = sistema.attribute("linearUnit");
    if (lineal)
        unidades_.metrosLineal = unidadLineal(lineal.value(), "linearUnit");
    else if (!metrico)
        throw Rechazo("El fichero no indica su unidad lineal (linearUnit): no se puede convertir.");
    // Comes after the linear unit because it falls back on it: feet with no elevation unit give
    // 0.3048 for both.
    const pugi::xml_attribute cota = sistema.attribute("elevationUnit");
    unidades_.metrosCota = cota ? unidadLineal(cota.value(), "elevationUnit") : unidades_.metrosLineal;
    if (const pugi::xml_attribute a = sistema.attribute("angularUnit"))
        unidadAngular(a.value(), unidades_.angular);  // an unknown one keeps radians: no value needs it
    if (const pugi::xml_attribute a = sistema.attribute("directionUnit");
        a && !unidadAngular(a.value(), unidades_.direccion))
        unidades_.direccionDesconocida = a.value();
}

Punto2 Documento::punto(pugi::xml_node elemento, const Contexto& contexto) const {
    pugi::xml_node fuente = elemento;
    // Coordinates written in the element itself win over its reference.
    if (const pugi::xml_attribute ref = elemento.attribute("pntRef"); ref && elemento.text().empty()) {
        if (!puntosLeidos_) {
            // A flag and not a test for an empty map, so a file without points is searched only
            // once. This const method fills the index, so two threads must not call it at once on
            // one document.
            puntosLeidos_ = true;
            for (pugi::xml_node grupo : hijos(xml_.document_element(), "CgPoints")) {
                for (pugi::xml_node p : hijos(grupo, "CgPoint")) {
                    if (const char* n = p.attribute("name").value(); *n != '\0')
                        puntosCg_.emplace(n, p);
                }
            }
        }
        const auto it = puntosCg_.find(ref.value());
        if (it == puntosCg_.end())
            throw Rechazo(contexto.texto() + ": no hay ningún punto (CgPoint) con el nombre " + cita(ref.value()) +
                          ".");
        fuente = it->second;
    }
    double v[3];
    const size_t n = numeros(fuente.text().get(), v, 3, contexto);
    if (n < 2 || n > 3)
        throw Rechazo(contexto.texto() + ": el punto <" + std::string(nombreLocal(elemento.name())) +
                      "> no tiene dos o tres coordenadas.");
    // The file puts northing first, so the two are swapped: "1000 500" in feet gives x 152.4 and y
    // 304.8. A third value is accepted and dropped.
    return Punto2{v[1] * unidades_.metrosLineal, v[0] * unidades_.metrosLineal};
}

bool Documento::longitudOpcional(pugi::xml_node elemento, const char* atributo, const Contexto& contexto,
                                 double& metros) const {
    double v;
    if (!realOpcional(elemento, atributo, contexto, v))
        return false;
    metros = v * unidades_.metrosLineal;
    return true;
}

double Documento::longitud(pugi::xml_node elemento, const char* atributo, const Contexto& contexto) const {
    return real(elemento, atributo, contexto) * unidades_.metrosLineal;
}

double Documento::direccion(pugi::xml_node elemento, const char* atributo, const Contexto& contexto) const {
    // Read before the unit is looked at, so an absent or malformed attribute is reported as such
    // even when the direction unit is unknown.
    const double valor = real(elemento, atributo, contexto);
    if (!unidades_.direccionDesconocida.empty())
        throw Rechazo(contexto.texto() + ": su dirección " + atributo +
                      " no se puede leer porque la unidad directionUnit=" + cita(unidades_.direccionDesconocida) +
                      " del fichero no se conoce.");
    return aRadianes(valor, unidades_.direccion);
}

}  // namespace landxml
