/*
 * Plays a text script in place of the person at the keyboard: it issues the script's commands and
 * answers the prompts they raise. carga splits the file into lines, then ejecuta queues the dialog
 * steps and walks the lines with cursor_. While a command runs, the prompt methods take their
 * answers through siguienteRespuesta from the lines just after it, moving the same cursor_.
 * Answers therefore have to follow their command in the order the prompts come. Picks by position
 * go through a nearest-entity search measured in plan.
 */
#include "host/guion.h"

#include "platform/ficheros.h"
#include "platform/procesos.h"
#include "platform/texto.h"
#include "roadlib/angulos.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

namespace anfitrion {

namespace {

// Plan distance from p to the segment a-b; z is ignored. The projection t is clamped to 0..1 so
// that points beyond an end measure to that end: for a=(0,0), b=(10,0), p=(12,5), t is 1.2,
// becomes 1, and the result is hypot(2,5), about 5.39. A zero-length segment gives t=0, the
// distance to a.
double distanciaSegmento(const Punto3& p, const Punto3& a, const Punto3& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance in plan to the segment a-b of a polyline with the bulge of a: along
// its arc when it has one.
double distanciaTramo(const Punto3& p, const Punto3& a, const Punto3& b, double bulge) {
    double cuerda = std::hypot(b.x - a.x, b.y - a.y);
    if (bulge == 0 || !std::isfinite(bulge) || cuerda == 0)
        return distanciaSegmento(p, a, b);
    // The bulge is the tangent of a quarter of the arc's angle. With a=(0,0), b=(10,0) and bulge
    // 1, theta is a half turn, the radius 5 and the centre (5,0), so the arc passes through
    // (5,-5).
    double theta = 4 * std::atan(bulge);
    double radio = cuerda / (2 * std::sin(std::fabs(theta) / 2));
    // The centre lies to the left of a->b for a positive bulge with an arc
    // under a half turn, on the other side beyond it.
    double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    double ux = -(b.y - a.y) / cuerda, uy = (b.x - a.x) / cuerda;  // left normal
    // At a half turn the radius equals half the chord and rounding can make the difference
    // slightly negative; the max keeps sqrt from returning NaN.
    double h = std::sqrt(std::max(0.0, radio * radio - cuerda * cuerda / 4));
    double lado = (std::fabs(theta) < angulos::PI_EXACTO ? 1 : -1) * (bulge > 0 ? 1 : -1);
    double cx = mx + lado * h * ux, cy = my + lado * h * uy;
    double a0 = std::atan2(a.y - cy, a.x - cx);
    double ap = std::atan2(p.y - cy, p.x - cx);
    // Sweep from a, counter-clockwise for a positive bulge.
    double barrido = bulge > 0 ? ap - a0 : a0 - ap;
    // The difference of two atan2 angles may be negative or reach past a turn; it is brought into
    // [0, 2π) to be comparable with the arc's angle.
    while (barrido < 0)
        barrido += angulos::DOS_PI_EXACTO;
    while (barrido >= angulos::DOS_PI_EXACTO)
        barrido -= angulos::DOS_PI_EXACTO;
    // Within the arc's sweep the nearest point lies on the radius through p. Outside it, the
    // nearest point is one of the two ends.
    if (barrido <= std::fabs(theta))
        return std::fabs(std::hypot(p.x - cx, p.y - cy) - radio);
    return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

}  // namespace

// Returns the name (index + 1) of the undeleted entity nearest to p in plan, or 0 when none lies
// within maxima, a limit that is itself accepted. A polyline is measured through the VERTEX and
// SEQEND entities that follow its header, so the loop carries the previous vertex, its bulge and
// the header's name from one entity to the next. The result is then the header, not a vertex.
int64_t entidadMasCercana(const BaseDatos& bd, const Punto3& p, double maxima) {
    int64_t mejor = 0, cabecera = 0;
    double dmin = std::numeric_limits<double>::infinity();
    Punto3 anterior, primero;
    double curvaturaAnterior = 0;
    bool hayAnterior = false, cerrada = false;
    const auto& es = bd.entidades();
    for (size_t i = 0; i < es.size(); ++i) {
        const Entidad& e = es[i];
        if (e.borrada)
            continue;
        int64_t nombre = static_cast<int64_t>(i + 1);
        double d = std::numeric_limits<double>::infinity();
        if (e.tipo == "POLYLINE") {
            cabecera = nombre;
            // Forgets the last vertex of the previous polyline; otherwise a false segment would
            // join the two.
            hayAnterior = false;
            cerrada = (e.entero(70) & 1) != 0;
            continue;
        }
        if (e.tipo == "SEQEND" && cerrada && hayAnterior) {
            // The closing segment of a closed polyline.
            d = distanciaTramo(p, anterior, primero, curvaturaAnterior);
            nombre = cabecera;
            cerrada = hayAnterior = false;
        } else if (e.tipo == "VERTEX") {
            Punto3 v = e.punto(10);
            // The segment ending here uses the bulge of the vertex it starts from, so the distance
            // is taken before anterior and curvaturaAnterior are replaced. The first vertex has no
            // segment yet and counts as a point.
            d = hayAnterior ? distanciaTramo(p, anterior, v, curvaturaAnterior) : std::hypot(p.x - v.x, p.y - v.y);
            if (!hayAnterior)
                primero = v;
            anterior = v;
            curvaturaAnterior = e.real(42);
            hayAnterior = true;
            nombre = cabecera;
        } else if (e.tipo == "LINE") {
            d = distanciaSegmento(p, e.punto(10), e.punto(11));
        } else if (e.tipo == "CIRCLE" || e.tipo == "ARC") {
            Punto3 c = e.punto(10);
            // Distance to the curve, not to the disc: a point at the centre of a circle of radius
            // 5 is 5 away.
            d = std::fabs(std::hypot(p.x - c.x, p.y - c.y) - e.real(40));
        } else if (e.tipo == "SEQEND" || e.tipo == "ATTRIB") {
            continue;
        } else {
            std::vector<Punto3> pts;
            puntosDeEntidad(e, pts);
            for (const auto& q : pts)
                d = std::min(d, std::hypot(p.x - q.x, p.y - q.y));
        }
        // The strict comparison keeps the earlier entity on a tie, and an entity that yielded no
        // points stays at infinity and cannot win.
        if (d < dmin && d <= maxima) {
            dmin = d;
            mejor = nombre;
        }
    }
    return mejor;
}

// Loads the script and rewinds it. If the file cannot be read, the lines already held stay as they
// were.
bool Guion::carga(const std::string& ruta, std::string& error) {
    std::string texto;
    if (!plataforma::leeFichero(ruta, texto)) {
        error = "No se puede leer el guion " + ruta;
        return false;
    }
    lineas_.clear();
    std::istringstream in(texto);
    std::string l;
    while (std::getline(in, l)) {
        // Files with CRLF endings leave a carriage return that would stick to the last word. Blank
        // lines are kept so that index + 1 is the line number shown in errors.
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lineas_.push_back(l);
    }
    cursor_ = 0;
    return true;
}

// Takes the next answer if its first word is one of tipos; "punto 10 20" gives tipo "punto" and
// args "10", "20". Blank lines, comments and interrumpe-en lines are passed over on the way. Any
// other line is left unconsumed and the result is false, so an unanswered prompt does not swallow
// the next command, which ejecuta still finds.
bool Guion::siguienteRespuesta(const std::vector<std::string>& tipos, std::string& tipo,
                               std::vector<std::string>& args) {
    while (cursor_ < lineas_.size()) {
        auto w = palabras(lineas_[cursor_]);
        if (w.empty() || w[0][0] == '#') {
            ++cursor_;
            continue;
        }
        if (w[0] == "interrumpe-en") {
            int n = 0;
            if (w.size() == 2 && plataforma::leeEntero(w[1], n))
                interrumpeEn_ = n;
            ++cursor_;
            continue;
        }
        for (const auto& t : tipos)
            if (w[0] == t) {
                tipo = t;
                args.assign(w.begin() + 1, w.end());
                ++cursor_;
                return true;
            }
        return false;
    }
    return false;
}

// Answers with a point (RTNORM), or with a keyword (RTKWORD) that is left in the session as the
// entered keyword. Malformed answers count as a cancel, and their line is consumed all the same.
int Guion::pidePunto(const Punto3*, const std::string&, Punto3& p) {
    std::string tipo;
    std::vector<std::string> a;
    if (!siguienteRespuesta({"punto", "opcion", "cancela"}, tipo, a))
        return RTCAN;  // nobody answers
    if (tipo == "cancela")
        return RTCAN;
    if (tipo == "opcion") {
        // This p is a local string that hides the point parameter; the caller's point is untouched
        // when a keyword is given.
        std::string p = a.size() == 1 ? sesion_.palabraDe(a[0]) : "";
        if (p.empty())
            return RTCAN;
        sesion_.fijaEntradaClave(p);
        return RTKWORD;
    }
    // A missing z stays 0: "punto 10 20" yields (10, 20, 0). The caller's point is written only
    // once every coordinate has parsed.
    double c[3] = {0, 0, 0};
    if (a.size() < 2 || a.size() > 3)
        return RTCAN;
    for (size_t i = 0; i < a.size(); ++i)
        if (!plataforma::leeReal(a[i], c[i]))
            return RTCAN;
    p = {c[0], c[1], c[2]};
    return RTNORM;
}

// Picks either by handle ("designa") or by the nearest entity to a plan position ("designa-en x
// y"). A missing answer or "cancela" gives RTCAN, while an answer that finds no entity gives
// RTERROR.
int Guion::designaEntidad(const std::string&, int64_t& nombre, Punto3& p) {
    std::string tipo;
    std::vector<std::string> a;
    if (!siguienteRespuesta({"designa", "designa-en", "cancela"}, tipo, a))
        return RTCAN;
    if (tipo == "cancela")
        return RTCAN;
    if (tipo == "designa") {
        uint64_t h = 0;
        if (a.size() != 1 || !leeManejador(a[0], h))
            return RTERROR;
        nombre = sesion_.bd().porManejador(h);
        const Entidad* e = sesion_.bd().entidad(nombre);
        if (!e)
            return RTERROR;
        // A pick by handle carries no position, so the entity's group 10 point stands for the
        // picked point.
        p = e->punto(10);
        return RTNORM;
    }
    if (a.size() != 2 || !plataforma::leeReal(a[0], p.x) || !plataforma::leeReal(a[1], p.y))
        return RTERROR;
    nombre = entidadMasCercana(sesion_.bd(), p);
    return nombre ? RTNORM : RTERROR;
}

// Unlike pidePunto, hands the keyword back through palabra. A word that palabraDe does not resolve
// gives RTERROR, not RTCAN.
int Guion::pidePalabra(const std::string&, const std::vector<std::string>&, std::string& palabra) {
    std::string tipo;
    std::vector<std::string> a;
    if (!siguienteRespuesta({"opcion", "cancela"}, tipo, a) || tipo == "cancela")
        return RTCAN;
    palabra = a.size() == 1 ? sesion_.palabraDe(a[0]) : "";
    return palabra.empty() ? RTERROR : RTNORM;
}

// Each call counts down once. After "interrumpe-en 3" the first two calls return false and the
// third true; the counter is then 0 and later calls return false until it is set again.
bool Guion::interrupcion() {
    if (interrumpeEn_ <= 0)
        return false;
    return --interrumpeEn_ == 0;
}

// Returns 1 for yes, 0 for no and -1 for cancel. Any other single word counts as no; with no
// "respuesta" line next, porDefecto is returned.
int Guion::pregunta(const std::string&, const std::string&, int porDefecto) {
    std::string tipo;
    std::vector<std::string> a;
    if (!siguienteRespuesta({"respuesta"}, tipo, a) || a.size() != 1)
        return porDefecto;
    if (a[0] == "cancela")
        return -1;
    return a[0] == "si" || a[0] == "sí" ? 1 : 0;
}

bool Guion::lanzaPrograma(const std::vector<std::string>& argv) { return plataforma::ejecutaPrograma(argv) >= 0; }

int Guion::eligeFichero(const PeticionFichero& p, std::string& ruta) {
    std::string tipo;
    std::vector<std::string> a;
    if (!siguienteRespuesta({"fichero", "cancela"}, tipo, a) || tipo == "cancela" || a.empty())
        return RTCAN;
    ruta = a[0];
    // The path was split into words; joining them with single spaces allows names such as "mi
    // plano.dxf".
    for (size_t i = 1; i < a.size(); ++i)
        ruta += " " + a[i];
    namespace fs = std::filesystem;
    // With an error code, the filesystem checks report failure as false instead of throwing.
    std::error_code ec;
    // What the window's dialog refuses, the script cannot choose either.
    if (p.modo == PeticionFichero::ABRIR) {
        if (!fs::is_regular_file(ruta, ec)) {
            registra("FICHERO: no existe " + ruta);
            return RTCAN;
        }
        return RTNORM;
    }
    fs::path carpeta = fs::path(ruta).parent_path();
    // A bare file name has no parent path, so there is no folder to check.
    if (!carpeta.empty() && !fs::is_directory(carpeta, ec)) {
        registra("FICHERO: no existe la carpeta " + carpeta.string());
        return RTCAN;
    }
    // The overwrite question reads its own "respuesta" line, which must follow the "fichero" line.
    // Without one the default 0 means no, and the existing file is not chosen.
    if (p.modo == PeticionFichero::GUARDAR && fs::exists(ruta, ec)) {
        std::string texto = ruta + " ya existe. ¿Desea reemplazarlo?";
        int r = pregunta(texto, p.titulo, 0);
        registra("PREGUNTA: " + texto + " -> " + (r == 1 ? "si" : r == 0 ? "no" : "cancela"));
        if (r != 1)
            return RTCAN;
    }
    return RTNORM;
}

// The variables that describe the host itself (which program, which
// release, whether the action recorder records): read-only for the modules,
// set by a script to try the modules' branches for other hosts.
bool Guion::fijaVariableDePrueba(const std::vector<std::string>& w, const std::string& linea) {
    if (w.size() < 3)
        return false;
    std::string nombre = w[1];
    for (auto& c : nombre)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The value is cut from the raw line, from the third word to the end, so its inner spaces
    // survive. The search for it starts after the name.
    std::string valor = linea.substr(linea.find(w[2], linea.find(w[1]) + w[1].size()));
    while (!valor.empty() && (valor.back() == ' ' || valor.back() == '\t'))
        valor.pop_back();
    if (nombre == "PROGRAM" || nombre == "ACADVER") {
        sesion_.variables().fuerzaTexto(nombre, valor);
    } else if (nombre == "ACTRECORDERSTATE") {
        int n = 0;
        if (w.size() != 3 || !plataforma::leeEntero(valor, n))
            return false;
        sesion_.variables().fuerzaEntero(nombre, n);
    } else {
        return false;
    }
    registra("VARIABLE " + nombre + " = " + valor + " (fijada por el guion)");
    return true;
}

// Runs the script to its end, or stops at the first invalid line with its number in error. Since
// dialog steps are parsed in a first pass, a bad one stops the script before any command has run.
bool Guion::ejecuta(std::string& error) {
    // Dialog steps wait in their dialog's queue, in the script's order, until
    // the dialog runs.
    for (size_t i = cursor_; i < lineas_.size(); ++i) {
        const std::string& linea = lineas_[i];
        auto w = palabras(linea);
        if (w.empty() || w[0] != "dialogo")
            continue;
        PasoDialogo p;
        // Finds where the step's text begins, after the dialog's name and one separator: in
        // "dialogo D pulsa" it starts at index 10. The min below keeps substr from throwing when
        // nothing follows.
        size_t ini = w.size() >= 3 ? linea.find(w[1], linea.find("dialogo") + 7) + w[1].size() + 1 : linea.size();
        if (w.size() < 3 || !leePasoDialogo(linea.substr(std::min(ini, linea.size())), p)) {
            error = "Línea " + std::to_string(i + 1) + " del guion no válida: " + linea;
            return false;
        }
        dialogos_.anade(w[1], p);
    }
    while (cursor_ < lineas_.size()) {
        size_t numero = cursor_ + 1;
        // The cursor moves on before the command runs, because its prompts read their answers from
        // cursor_ onwards. The line number is saved first, as those prompts may advance it
        // further.
        std::string linea = lineas_[cursor_++];
        auto w = palabras(linea);
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "orden") {
            // Passes on the rest of the line as written, less one separating space, so further
            // spaces reach the session.
            size_t ini = linea.find("orden") + 5;
            if (ini < linea.size() && linea[ini] == ' ')
                ++ini;
            sesion_.ejecutaLinea(linea.substr(ini));
        } else if (w[0] == "interrumpe-en") {
            int n = 0;
            if (w.size() != 2 || !plataforma::leeEntero(w[1], n)) {
                error = "Línea " + std::to_string(numero) + " del guion no válida: " + linea;
                return false;
            }
            interrumpeEn_ = n;
        } else if (w[0] == "tecla-control" && w.size() == 2 && (w[1] == "si" || w[1] == "no")) {
            control_ = w[1] == "si";
            registra(std::string("TECLA CONTROL ") + (control_ ? "pulsada" : "suelta"));
        } else if (w[0] == "fija-variable") {
            if (!fijaVariableDePrueba(w, linea)) {
                error = "Línea " + std::to_string(numero) + " del guion no válida: " + linea;
                return false;
            }
        } else if (w[0] == "dialogo") {
            // Queued before the run.
        } else if (w[0] == "guarda" && w.size() == 2) {
            std::string e;
            sesion_.guardaDibujo(w[1], e);
        } else if (w[0] == "abre" && w.size() <= 2) {
            std::string e;
            // A drawing that fails to open is noted in the transcript and the script goes on.
            if (!sesion_.abreDibujo(w.size() == 2 ? w[1] : "", e))
                registra("ERROR: " + e);
        } else if (w[0] == "punto" || w[0] == "designa" || w[0] == "designa-en" || w[0] == "cancela" ||
                   w[0] == "respuesta" || w[0] == "opcion") {
            // An answer that no prompt took is noted and skipped; it does not end the run.
            registra("SIN PETICION: " + linea);
        } else {
            error = "Línea " + std::to_string(numero) + " del guion no válida: " + linea;
            return false;
        }
    }
    return true;
}

std::string Guion::transcripcionTexto() const {
    std::string t;
    for (const auto& l : transcripcion_)
        t += l + "\n";
    return t;
}

}  // namespace anfitrion
