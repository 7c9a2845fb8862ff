#include "converter/landxml/alineacion.h"

#include "roadlib/angulos.h"
#include "roadlib/clotoide.h"
#include "roadlib/geometria.h"
#include "platform/texto.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace landxml {

namespace {

// A stated direction agrees when it is this close, or when its difference
// moves the element's end by no more than the position tolerance.
constexpr double TOLERANCIA_DIRECCION_GON = 0.001;
// Station equations and end stations compare with this.
constexpr double TOLERANCIA_PK = 1e-6;
// Beyond this size a value does not fit an axis file.
constexpr double VALOR_MAXIMO = 1e9;
// A spiral radius this large is a straight end.
constexpr double RADIO_RECTA = 1e8;

double distancia(const Punto2& a, const Punto2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Azimuth from a to b in radians, clockwise from north.
double azimut(const Punto2& a, const Punto2& b) { return std::atan2(b.x - a.x, b.y - a.y); }

// Into [0, 2pi).
double normaliza(double r) {
    r = std::fmod(r, angulos::DOS_PI_EXACTO);
    if (r < 0.0)
        r += angulos::DOS_PI_EXACTO;
    return r >= angulos::DOS_PI_EXACTO ? 0.0 : r;
}

// The smallest difference of two directions, radians.
double diferencia(double a, double b) {
    const double d = normaliza(a - b);
    return d > angulos::PI_EXACTO ? angulos::DOS_PI_EXACTO - d : d;
}

double aGon(double radianes) {
    const double g = normaliza(radianes) * angulos::RAD_A_GON_EXACTO;
    return g >= 400.0 ? 0.0 : g;
}

// One element of the alignment: start point and azimuth (radians), length,
// curvature at both ends (1/m, positive turning right) and, for a clothoid,
// its parameter.
struct Tramo {
    int tipo = 0;  // 0 straight, 1 curve, 2 clothoid
    Punto2 inicio, fin;
    double azInicio = 0.0;
    double azFin = 0.0;
    double longitud = 0.0;
    double curvaturaInicio = 0.0;
    double curvaturaFin = 0.0;
    double parametro = 0.0;
    double pkDado = NAN;  // the element's staStart, when the file gives one
};

double radioConSigno(double curvatura) { return curvatura == 0.0 ? 0.0 : 1.0 / curvatura; }

// How far off its tangent line a gap between two curves may lie and still
// be the straight that joins them.
constexpr double TOLERANCIA_RECTA_IMPLICITA = 0.001;

// The straight a file leaves out between two curves (it lists only its
// curves): from where one ends to where the next starts, when that gap lies
// ahead on both tangent lines, the end tangent of the first and the start
// tangent of the second, within TOLERANCIA_RECTA_IMPLICITA.
bool rectaImplicita(const Punto2& fin, double azFin, const Punto2& inicio, double azInicio, Tramo& recta) {
    const double largo = distancia(fin, inicio);
    if (!(largo > LONGITUD_NULA))
        return false;
    const double az = azimut(fin, inicio);
    for (double tangente : {azFin, azInicio}) {
        if (std::cos(az - tangente) <= 0.0 || std::fabs(largo * std::sin(az - tangente)) > TOLERANCIA_RECTA_IMPLICITA)
            return false;
    }
    recta = Tramo();
    recta.tipo = 0;
    recta.inicio = fin;
    recta.fin = inicio;
    recta.longitud = largo;
    recta.azInicio = recta.azFin = az;
    return true;
}

// A station equation inside the alignment: where it is (the internal
// station, staStart plus the distance along) and the file's stations just
// before and from there on.
struct Ecuacion {
    double interno = 0.0;
    double atras = NAN;  // NAN until known
    double adelante = 0.0;
};

class LectorAlineacion {
public:
    LectorAlineacion(const Documento& documento, pugi::xml_node alineacion, Avisos& avisos)
        : doc_(documento),
          alineacion_(alineacion),
          avisos_(avisos),
          nombre_(cita(alineacion.attribute("name").value())),
          prefijo_("Alineación " + nombre_) {}

    void lee(Eje& eje);

private:
    const Documento& doc_;
    pugi::xml_node alineacion_;
    Avisos& avisos_;
    std::string nombre_;
    std::string prefijo_;         // of the messages
    double inicioInterno_ = 0.0;  // staStart, metres
    std::vector<Tramo> tramos_;
    std::vector<Ecuacion> ecuaciones_;  // by internal station

    Punto2 puntoHijo(pugi::xml_node e, const char* nombre, const Contexto& ctx) const {
        const pugi::xml_node p = hijo(e, nombre);
        if (!p)
            throw Rechazo(ctx.texto() + ": falta el punto <" + std::string(nombre) + ">.");
        return doc_.punto(p, ctx);
    }
    int sentido(pugi::xml_node e, const Contexto& ctx) const;
    double confirmaLongitud(pugi::xml_node e, const char* atributo, double calculada, const Contexto& ctx) const;
    void confirmaDireccion(pugi::xml_node e, const char* atributo, double azimutRad, double longitud,
                           const Contexto& ctx) const;

    bool leeRecta(pugi::xml_node e, const Contexto& ctx, Tramo& t) const;
    bool leeCurva(pugi::xml_node e, const Contexto& ctx, Tramo& t) const;
    bool leeCurvaPorPI(pugi::xml_node e, pugi::xml_node siguiente, const Contexto& ctx, Tramo& t) const;
    bool leeClotoide(pugi::xml_node e, const Contexto& ctx, Tramo& t) const;
    double leeEcuaciones(double longitudTotal);
    bool pkConcuerda(double dado, double distancia, double pk0) const;
    void avisaEcuaciones(double pk0);
};

int LectorAlineacion::sentido(pugi::xml_node e, const Contexto& ctx) const {
    const pugi::xml_attribute rot = e.attribute("rot");
    if (!rot)
        throw Rechazo(faltaAtributo("rot", ctx));
    if (plataforma::igualesSinMayusculas(rot.value(), "cw"))
        return 1;
    if (plataforma::igualesSinMayusculas(rot.value(), "ccw"))
        return -1;
    throw Rechazo(ctx.texto() + ": el sentido rot=" + cita(rot.value()) + " no es cw ni ccw.");
}

// The length the file states when it agrees with the coordinates (it gives
// the stations the producer designed, free of the coordinates' rounding),
// else the one computed from them.
double LectorAlineacion::confirmaLongitud(pugi::xml_node e, const char* atributo, double calculada,
                                          const Contexto& ctx) const {
    double dada;
    if (!doc_.longitudOpcional(e, atributo, ctx, dada))
        return calculada;
    if (!(std::fabs(dada - calculada) <= TOLERANCIA_POSICION))
        throw Rechazo(ctx.texto() + ": el atributo " + atributo + "=" + cita(e.attribute(atributo).value()) +
                      " no concuerda con sus coordenadas (" + metros(calculada) + " m).");
    return dada;
}

// The file states directions in several ways (clockwise or counter-clockwise,
// from north or from east, in its direction unit or, when that is not
// declared right, in another): the direction confirms the coordinates when
// one reading of it agrees with them.
void LectorAlineacion::confirmaDireccion(pugi::xml_node e, const char* atributo, double azimutRad, double longitud,
                                         const Contexto& ctx) const {
    double valor;
    if (!realOpcional(e, atributo, ctx, valor))
        return;
    const Unidades& u = doc_.unidades();
    for (UnidadAngular unidad : {u.direccion, u.angular, UnidadAngular::RADIANES, UnidadAngular::GRADOS_CENTESIMALES,
                                 UnidadAngular::GRADOS, UnidadAngular::GRADOS_MINUTOS_SEGUNDOS}) {
        const double r = aRadianes(valor, unidad);
        for (double candidato : {r, -r, angulos::PI_MEDIOS_EXACTO - r, angulos::PI_MEDIOS_EXACTO + r}) {
            const double d = diferencia(candidato, azimutRad);
            if (d * angulos::RAD_A_GON_EXACTO <= TOLERANCIA_DIRECCION_GON || d * longitud <= TOLERANCIA_POSICION)
                return;
        }
    }
    throw Rechazo(ctx.texto() + ": la dirección " + atributo + "=" + cita(e.attribute(atributo).value()) +
                  " no concuerda con sus coordenadas (acimut " + plataforma::formatea("%.4f", aGon(azimutRad)) +
                  " g).");
}

bool LectorAlineacion::leeRecta(pugi::xml_node e, const Contexto& ctx, Tramo& t) const {
    t.tipo = 0;
    t.inicio = puntoHijo(e, "Start", ctx);
    t.fin = puntoHijo(e, "End", ctx);
    t.longitud = confirmaLongitud(e, "length", distancia(t.inicio, t.fin), ctx);
    if (t.longitud < LONGITUD_NULA)
        return false;
    t.azInicio = t.azFin = azimut(t.inicio, t.fin);
    confirmaDireccion(e, "dir", t.azInicio, t.longitud, ctx);
    return true;
}

bool LectorAlineacion::leeCurva(pugi::xml_node e, const Contexto& ctx, Tramo& t) const {
    t.tipo = 1;
    const int s = sentido(e, ctx);
    t.inicio = puntoHijo(e, "Start", ctx);
    const Punto2 centro = puntoHijo(e, "Center", ctx);
    t.fin = puntoHijo(e, "End", ctx);
    const double radio = distancia(centro, t.inicio);
    if (radio < LONGITUD_NULA)
        throw Rechazo(ctx.texto() + ": el centro coincide con el punto inicial.");
    if (std::fabs(distancia(centro, t.fin) - radio) > TOLERANCIA_POSICION)
        throw Rechazo(ctx.texto() + ": el punto final no está a la distancia " + metros(radio) + " m del centro.");
    // Clockwise the radial direction grows with the travel.
    const double aInicio = azimut(centro, t.inicio);
    const double aFin = azimut(centro, t.fin);
    double angulo = normaliza(s > 0 ? aFin - aInicio : aInicio - aFin);
    double dada;
    if (angulo * radio < LONGITUD_NULA && doc_.longitudOpcional(e, "length", ctx, dada) &&
        std::fabs(dada - angulos::DOS_PI_EXACTO * radio) <= TOLERANCIA_POSICION)
        angulo = angulos::DOS_PI_EXACTO;  // a whole circle
    double radioDado;
    if (doc_.longitudOpcional(e, "radius", ctx, radioDado) && std::fabs(radioDado - radio) > TOLERANCIA_POSICION)
        throw Rechazo(ctx.texto() + ": el radio radius=" + cita(e.attribute("radius").value()) +
                      " no concuerda con sus coordenadas (" + metros(radio) + " m).");
    t.longitud = confirmaLongitud(e, "length", angulo * radio, ctx);
    if (t.longitud < LONGITUD_NULA)
        return false;
    t.azInicio = aInicio + s * angulos::PI_MEDIOS_EXACTO;
    t.azFin = aFin + s * angulos::PI_MEDIOS_EXACTO;
    t.curvaturaInicio = t.curvaturaFin = s / radio;
    confirmaDireccion(e, "dirStart", t.azInicio, t.longitud, ctx);
    confirmaDireccion(e, "dirEnd", t.azFin, t.longitud, ctx);
    return true;
}

// A curve by its PI: the PI and the tangent directions give the tangent
// points at R tan(delta/2) from it. `siguiente` is the element after it.
bool LectorAlineacion::leeCurvaPorPI(pugi::xml_node e, pugi::xml_node siguiente, const Contexto& ctx, Tramo& t) const {
    t.tipo = 1;
    const int s = sentido(e, ctx);
    const Punto2 vertice = doc_.punto(hijo(e, "PI"), ctx);
    double radio;
    if (!doc_.longitudOpcional(e, "radius", ctx, radio))
        throw Rechazo(faltaAtributo("radius", ctx));
    radio = std::fabs(radio);  // the sense is rot's
    if (!(radio >= LONGITUD_NULA))
        throw Rechazo(ctx.texto() + ": el radio radius=" + cita(e.attribute("radius").value()) + " es nulo.");
    double longitud = 0.0;
    const bool hayLongitud = doc_.longitudOpcional(e, "length", ctx, longitud);
    const double direccionInicial = doc_.direccion(e, "dirStart", ctx);
    const double direccionFinal = doc_.direccion(e, "dirEnd", ctx);

    // Where the neighbours put its ends: the element before ends at its
    // start, the one after (when it states its start) begins at its end.
    Punto2 inicioSiguiente;
    bool haySiguiente = false;
    const std::string_view tipoSiguiente = siguiente ? nombreLocal(siguiente.name()) : std::string_view();
    const bool siguienteEsCurva = tipoSiguiente == "Curve" || tipoSiguiente == "Spiral";
    if (const pugi::xml_node p = hijo(siguiente, "Start")) {
        try {
            inicioSiguiente = doc_.punto(p, ctx);
            haySiguiente = true;
        } catch (const Rechazo&) {
            // That element's own reading says what is wrong with its point.
        }
    }

    // The readings of a direction value: azimuth = base + signo * value
    // (counter-clockwise from north, as the schema says, first).
    const struct {
        double base, signo;
    } lecturas[] = {{0.0, -1.0}, {0.0, 1.0}, {angulos::PI_MEDIOS_EXACTO, -1.0}, {angulos::PI_MEDIOS_EXACTO, 1.0}};
    struct Reconstruida {
        Punto2 inicio, fin;
        double azInicio = 0.0, azFin = 0.0, longitud = 0.0;
    };
    const Reconstruida* elegida = nullptr;
    const Reconstruida* situada = nullptr;  // the first that joins its neighbours
    const Reconstruida* primera = nullptr;
    Reconstruida curvas[4];
    for (size_t k = 0; k < 4; ++k) {
        Reconstruida& c = curvas[k];
        c.azInicio = lecturas[k].base + lecturas[k].signo * direccionInicial;
        c.azFin = lecturas[k].base + lecturas[k].signo * direccionFinal;
        const double angulo = normaliza(s > 0 ? c.azFin - c.azInicio : c.azInicio - c.azFin);
        if (angulo >= angulos::PI_EXACTO - 1e-9)
            continue;  // a tangent through a PI turns less than half a turn
        const double tangente = radio * std::tan(angulo / 2.0);
        c.inicio = Punto2{vertice.x - tangente * std::sin(c.azInicio), vertice.y - tangente * std::cos(c.azInicio)};
        c.fin = Punto2{vertice.x + tangente * std::sin(c.azFin), vertice.y + tangente * std::cos(c.azFin)};
        c.longitud = radio * angulo;
        if (primera == nullptr)
            primera = &c;
        // A straight the file leaves out between two curves joins them too.
        Tramo recta;
        const bool juntaAnterior = tramos_.empty() || distancia(tramos_.back().fin, c.inicio) <= TOLERANCIA_POSICION ||
                                   (tramos_.back().tipo != 0 && rectaImplicita(tramos_.back().fin, tramos_.back().azFin,
                                                                               c.inicio, c.azInicio, recta));
        const bool juntaSiguiente = !haySiguiente || distancia(c.fin, inicioSiguiente) <= TOLERANCIA_POSICION ||
                                    (siguienteEsCurva &&
                                     rectaImplicita(c.fin, c.azFin, inicioSiguiente, c.azFin, recta));
        const bool junta = juntaAnterior && juntaSiguiente;
        if (!junta)
            continue;
        if (situada == nullptr)
            situada = &c;
        if (!hayLongitud || std::fabs(c.longitud - longitud) <= TOLERANCIA_LONGITUD_PI) {
            elegida = &c;
            break;
        }
    }
    if (primera == nullptr)
        throw Rechazo(ctx.texto() + ": sus direcciones dirStart y dirEnd forman media vuelta, y una curva " +
                      "dada por su PI gira menos.");
    bool longitudDeLaGeometria = false;
    if (elegida == nullptr) {
        const Reconstruida& c = situada != nullptr ? *situada : *primera;
        if (hayLongitud && std::fabs(c.longitud - longitud) > TOLERANCIA_LONGITUD_PI) {
            // The PI, the directions and the radius are the curve; a length
            // that disagrees with them is the producer's slip, and is said.
            avisos_.push_back(ctx.texto() + ": la curva que dan su PI, sus direcciones y su radio mide " +
                              metros(c.longitud) + " m y su atributo length=" + cita(e.attribute("length").value()) +
                              " dice " + metros(longitud) + " m; se ha convertido con la longitud de su geometría (" +
                              metros(c.longitud) + " m).");
            longitudDeLaGeometria = true;
        }
        elegida = &c;  // when it does not join, the joints are refused with their gap
    }
    t.inicio = elegida->inicio;
    t.fin = elegida->fin;
    t.azInicio = elegida->azInicio;
    t.azFin = elegida->azFin;
    t.longitud = hayLongitud && !longitudDeLaGeometria ? longitud : elegida->longitud;
    t.curvaturaInicio = t.curvaturaFin = s / radio;
    return t.longitud >= LONGITUD_NULA;
}

// A spiral radius: "INF" (or 0, which no curve can have) is a straight end.
double curvatura(pugi::xml_node e, const char* atributo, double metrosPorUnidad, const Contexto& ctx) {
    const pugi::xml_attribute a = e.attribute(atributo);
    if (!a)
        throw Rechazo(faltaAtributo(atributo, ctx));
    std::string_view texto = a.value();
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '+'))
        texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    // "1.#INF" is how some Windows programs print an infinite value.
    if (plataforma::igualesSinMayusculas(texto, "INF") || plataforma::igualesSinMayusculas(texto, "infinity") ||
        plataforma::igualesSinMayusculas(texto.substr(0, 6), "1.#INF"))
        return 0.0;
    double r;
    if (!plataforma::leeReal(a.value(), r))
        throw Rechazo(ctx.texto() + ": el radio " + atributo + "=" + cita(a.value()) + " no es un número ni INF.");
    r = std::fabs(r) * metrosPorUnidad;
    // Other programs write a straight end as a huge radius.
    return r == 0.0 || r >= RADIO_RECTA ? 0.0 : 1.0 / r;
}

bool LectorAlineacion::leeClotoide(pugi::xml_node e, const Contexto& ctx, Tramo& t) const {
    t.tipo = 2;
    const int s = sentido(e, ctx);
    if (const pugi::xml_attribute tipo = e.attribute("spiType");
        tipo && !plataforma::igualesSinMayusculas(tipo.value(), "clothoid"))
        throw Rechazo(ctx.texto() + ": la transición spiType=" + cita(tipo.value()) +
                      " no es una clotoide y el eje solo admite clotoides.");
    const double k1 = curvatura(e, "radiusStart", doc_.unidades().metrosLineal, ctx);
    const double k2 = curvatura(e, "radiusEnd", doc_.unidades().metrosLineal, ctx);
    const double dk = std::fabs(k2 - k1);
    if (dk == 0.0)
        throw Rechazo(ctx.texto() + ": la clotoide empieza y acaba con el mismo radio.");
    double longitud = 0.0, parametro = 0.0;
    const bool hayLongitud = doc_.longitudOpcional(e, "length", ctx, longitud);
    const bool hayParametro = doc_.longitudOpcional(e, "constant", ctx, parametro);
    if (!hayLongitud && !hayParametro)
        throw Rechazo(faltaAtributo("length", ctx));
    if (!hayLongitud)
        longitud = parametro * parametro * dk;
    if (!(longitud >= 0.0))
        throw Rechazo(ctx.texto() + ": la longitud es negativa.");
    t.inicio = puntoHijo(e, "Start", ctx);
    t.fin = puntoHijo(e, "End", ctx);
    if (longitud < LONGITUD_NULA)
        return false;
    t.longitud = longitud;
    t.parametro = std::sqrt(longitud / dk);
    if (hayParametro && hayLongitud && std::fabs(std::fabs(parametro) - t.parametro) > 1e-4 * t.parametro)
        throw Rechazo(ctx.texto() + ": el parámetro constant=" + cita(e.attribute("constant").value()) +
                      " no concuerda con la longitud y los radios (A = " + metros(t.parametro) + ").");
    t.curvaturaInicio = s * k1;
    t.curvaturaFin = s * k2;
    const double rInicio = radioConSigno(t.curvaturaInicio);
    const double rFin = radioConSigno(t.curvaturaFin);

    // The start tangent runs to the PI; without one, it follows from the
    // chord of the clothoid as the axis computes it.
    const pugi::xml_node pi = hijo(e, "PI");
    const Punto2 vertice = pi ? doc_.punto(pi, ctx) : t.inicio;
    const bool hayPI = distancia(vertice, t.inicio) > LONGITUD_NULA;
    if (hayPI) {
        t.azInicio = azimut(t.inicio, vertice);
    } else {
        double az, x, y;
        puntoClotoideEntreRadios(rInicio, rFin, rFin, t.parametro, 0.0, 0.0, 0.0, az, x, y);
        t.azInicio = azimut(t.inicio, t.fin) - std::atan2(x, y);
    }
    // The tangent turns by the mean curvature times the length.
    t.azFin = t.azInicio + longitud * (t.curvaturaInicio + t.curvaturaFin) / 2.0;
    if (hayPI && distancia(vertice, t.fin) > LONGITUD_NULA &&
        diferencia(azimut(vertice, t.fin), t.azFin) * longitud > TOLERANCIA_POSICION)
        throw Rechazo(ctx.texto() +
                      ": la tangente final (del PI al punto final) no concuerda con la longitud y los radios.");
    double az, x, y;
    puntoClotoideEntreRadios(rInicio, rFin, rFin, t.parametro, aGon(t.azInicio), t.inicio.x, t.inicio.y, az, x, y);
    const double error = distancia(Punto2{x, y}, t.fin);
    if (!(error <= TOLERANCIA_POSICION))
        throw Rechazo(ctx.texto() + ": la clotoide no acaba en su punto final (le faltan " + metros(error) + " m).");
    confirmaDireccion(e, "dirStart", t.azInicio, longitud, ctx);
    confirmaDireccion(e, "dirEnd", t.azFin, longitud, ctx);
    return true;
}

// The station of the first vertex: staStart, or the one a station equation
// gives right at the start. The equations further on go to ecuaciones_.
double LectorAlineacion::leeEcuaciones(double longitudTotal) {
    const std::string& ctx = prefijo_;
    double inicio;
    if (!realOpcional(alineacion_, "staStart", ctx, inicio))
        throw Rechazo(faltaAtributo("staStart", ctx));
    inicio *= doc_.unidades().metrosLineal;
    inicioInterno_ = inicio;
    const double fin = inicio + longitudTotal;
    double pk = inicio;
    // Where the equation read last is and the station it gives, to place one
    // that states only its station back.
    double internoPrevio = inicio, pkPrevio = inicio;
    for (pugi::xml_node ecuacion : hijos(alineacion_, "StaEquation")) {
        const std::string c = prefijo_ + ", ecuación de P.K.";
        const double delante = doc_.longitud(ecuacion, "staAhead", c);
        double detras = 0.0;
        const bool hayDetras = doc_.longitudOpcional(ecuacion, "staBack", c, detras);
        double interno;
        if (!doc_.longitudOpcional(ecuacion, "staInternal", c, interno)) {
            if (!hayDetras)
                throw Rechazo(faltaAtributo("staInternal", c));
            interno = internoPrevio + (detras - pkPrevio);
        }
        // Some programs count the internal station from the alignment's
        // start: at internal station 0 of an alignment that starts at
        // another station, the equation is at its very start.
        if (std::fabs(interno) <= TOLERANCIA_PK && !(inicio - TOLERANCIA_PK <= 0.0 && 0.0 <= fin + TOLERANCIA_PK))
            interno = inicio;
        if (const pugi::xml_attribute sentido = ecuacion.attribute("staIncrement");
            sentido && plataforma::igualesSinMayusculas(sentido.value(), "decreasing"))
            throw Rechazo(prefijo_ + " tiene una ecuación de P.K. en el P.K. " + metros(interno) +
                          " tras la que los P.K. decrecen, y los de un eje crecen siempre.");
        internoPrevio = interno;
        pkPrevio = delante;
        if (hayDetras && std::fabs(delante - detras) <= TOLERANCIA_PK)
            continue;
        if (std::fabs(interno - inicio) <= TOLERANCIA_PK) {
            pk = delante;
            continue;
        }
        if (std::fabs(interno - fin) <= TOLERANCIA_PK)
            continue;  // no station follows it
        if (interno < inicio || interno > fin)
            throw Rechazo(prefijo_ + " tiene una ecuación de P.K. en el P.K. " + metros(interno) +
                          ", fuera de la alineación (del " + metros(inicio) + " al " + metros(fin) + ").");
        ecuaciones_.push_back({interno, hayDetras ? detras : NAN, delante});
    }
    std::stable_sort(ecuaciones_.begin(), ecuaciones_.end(),
                     [](const Ecuacion& a, const Ecuacion& b) { return a.interno < b.interno; });
    // The stations back that the file leaves out follow from the equation before.
    double internoAnterior = inicio, pkAnterior = pk;
    for (Ecuacion& q : ecuaciones_) {
        if (std::isnan(q.atras))
            q.atras = pkAnterior + (q.interno - internoAnterior);
        internoAnterior = q.interno;
        pkAnterior = q.adelante;
    }
    return pk;
}

// Whether a station the file gives to the point at that distance from the
// start is right: counted from staStart, from the first vertex's station, or
// with the file's equations applied (at an equation, back or ahead).
bool LectorAlineacion::pkConcuerda(double dado, double distanciaDesdeInicio, double pk0) const {
    const auto cerca = [dado](double pk) { return std::fabs(dado - pk) <= TOLERANCIA_POSICION; };
    if (cerca(inicioInterno_ + distanciaDesdeInicio) || cerca(pk0 + distanciaDesdeInicio))
        return true;
    const double interno = inicioInterno_ + distanciaDesdeInicio;
    double pk = pk0 + distanciaDesdeInicio;
    for (const Ecuacion& q : ecuaciones_) {
        if (q.interno > interno + TOLERANCIA_POSICION)
            break;
        if (std::fabs(q.interno - interno) <= TOLERANCIA_POSICION && cerca(q.atras))
            return true;
        pk = q.adelante + (interno - q.interno);
    }
    return cerca(pk);
}

// One remark for all the equations the axis file cannot keep.
void LectorAlineacion::avisaEcuaciones(double pk0) {
    if (ecuaciones_.empty())
        return;
    const size_t n = ecuaciones_.size();
    std::string texto = "La alineación " + nombre_ + " tiene " +
                        (n == 1 ? std::string("una ecuación") : std::to_string(n) + " ecuaciones") +
                        " de P.K. y un eje tiene un solo P.K. continuo: se ha convertido con P.K. continuo.";
    for (const Ecuacion& q : ecuaciones_) {
        const double pkEje = pk0 + (q.interno - inicioInterno_);
        const double diferencia = pkEje - q.adelante;
        texto += " Ecuación del P.K. " + metros(pkEje) + " del eje (" + metros(q.atras) + " atrás, " +
                 metros(q.adelante) + " adelante): desde ese P.K., los del eje ";
        if (std::fabs(diferencia) < 0.0005)
            texto += "vuelven a ser los del fichero.";
        else
            texto += "son " + metros(std::fabs(diferencia)) + " m " + (diferencia > 0 ? "mayores" : "menores") +
                     " que los del fichero.";
    }
    avisos_.push_back(texto);
}

void LectorAlineacion::lee(Eje& eje) {
    eje.setNumElementos(0);
    const pugi::xml_node geometria = hijo(alineacion_, "CoordGeom");
    if (!geometria)
        throw Rechazo("La alineación " + nombre_ + " no tiene geometría en planta (CoordGeom).");
    std::vector<pugi::xml_node> elementos;
    for (pugi::xml_node e = geometria.first_child(); e; e = e.next_sibling()) {
        if (e.type() == pugi::node_element)
            elementos.push_back(e);
    }
    const auto esGeometria = [](pugi::xml_node e) {
        const std::string_view tipo = nombreLocal(e.name());
        return tipo == "Line" || tipo == "Curve" || tipo == "Spiral";
    };
    for (size_t k = 0; k < elementos.size(); ++k) {
        const pugi::xml_node e = elementos[k];
        const int numero = static_cast<int>(k) + 1;
        const std::string_view tipo = nombreLocal(e.name());
        const Contexto ctx(prefijo_, numero, tipo);
        Tramo t;
        bool valido;
        if (tipo == "Line") {
            valido = leeRecta(e, ctx, t);
        } else if (tipo == "Curve" && !hijo(e, "Start") && !hijo(e, "Center") && !hijo(e, "End") && hijo(e, "PI")) {
            pugi::xml_node siguiente;
            for (size_t j = k + 1; j < elementos.size() && !siguiente; ++j) {
                if (esGeometria(elementos[j]))
                    siguiente = elementos[j];
            }
            valido = leeCurvaPorPI(e, siguiente, ctx, t);
        } else if (tipo == "Curve") {
            valido = leeCurva(e, ctx, t);
        } else if (tipo == "Spiral")
            valido = leeClotoide(e, ctx, t);
        else if (tipo == "Feature")
            continue;  // the producer's own properties, no geometry
        else
            throw Rechazo(ctx.texto() + ": este elemento no se puede convertir a un eje.");
        if (!tramos_.empty()) {
            const double hueco = distancia(tramos_.back().fin, t.inicio);
            Tramo recta;
            if (hueco > TOLERANCIA_POSICION) {
                // Between two curves, a gap along both tangents is the
                // straight the file leaves out.
                if (!valido || t.tipo == 0 || tramos_.back().tipo == 0 ||
                    !rectaImplicita(tramos_.back().fin, tramos_.back().azFin, t.inicio, t.azInicio, recta))
                    throw Rechazo(ctx.texto() + ": no empieza donde acaba el elemento anterior (hay " + metros(hueco) +
                                  " m).");
                tramos_.push_back(recta);
            }
        }
        if (!valido)
            continue;
        double pkDado;
        if (doc_.longitudOpcional(e, "staStart", ctx, pkDado))
            t.pkDado = pkDado;
        if (t.tipo == 2) {
            // The axis starts a clothoid at the radius the record before it ends at.
            const double anterior = tramos_.empty() ? 0.0 : tramos_.back().curvaturaFin;
            const double r0 = radioConSigno(anterior), r1 = radioConSigno(t.curvaturaInicio);
            if ((r0 == 0.0) != (r1 == 0.0) || std::fabs(r0 - r1) > 1e-4 * std::fabs(r1) + 0.001)
                throw Rechazo(ctx.texto() + ": la clotoide empieza con radio " +
                              (r1 == 0.0 ? std::string("infinito") : metros(std::fabs(r1))) +
                              " y el elemento anterior no acaba con ese radio.");
        }
        tramos_.push_back(t);
    }
    if (tramos_.empty())
        throw Rechazo("La alineación " + nombre_ + " no tiene ningún elemento en planta.");

    double total = 0.0;
    for (const Tramo& t : tramos_)
        total += t.longitud;
    // The stations the file gives its elements must follow from the lengths,
    // counted from staStart or from the station the start equation gives.
    const double pk0 = leeEcuaciones(total);
    double interno = 0.0;
    for (const Tramo& t : tramos_) {
        if (!std::isnan(t.pkDado) && !pkConcuerda(t.pkDado, interno, pk0))
            throw Rechazo(prefijo_ + ": el elemento que empieza en el P.K. " + metros(t.pkDado) +
                          " no está donde lo ponen las longitudes de los anteriores (" + metros(pk0 + interno) + ").");
        interno += t.longitud;
    }
    double pk = pk0;
    for (size_t i = 0; i <= tramos_.size(); ++i) {
        VerticeEje v;
        v.PK = pk;
        if (i < tramos_.size()) {
            const Tramo& t = tramos_[i];
            v.tipo = t.tipo;
            v.X = t.inicio.x;
            v.Y = t.inicio.y;
            v.azimut = aGon(t.azInicio);
            v.radio = radioConSigno(t.curvaturaFin);
            v.parametro = t.parametro;
            v.longitud = t.longitud;
            pk += t.longitud;
        } else {
            const Tramo& t = tramos_.back();
            v.X = t.fin.x;
            v.Y = t.fin.y;
            v.azimut = aGon(t.azFin);
        }
        for (double valor : {v.PK, v.X, v.Y, v.radio, v.parametro}) {
            if (!(std::fabs(valor) <= VALOR_MAXIMO))
                throw Rechazo("La alineación " + nombre_ + " tiene valores demasiado grandes para un eje (" +
                              plataforma::formatea("%g", valor) + ").");
        }
        eje.anade(v);
    }
    avisaEcuaciones(pk0);
}

}  // namespace

void leeAlineacion(const Documento& documento, pugi::xml_node alineacion, Eje& eje, Avisos& avisos) {
    LectorAlineacion(documento, alineacion, avisos).lee(eje);
}

}  // namespace landxml
