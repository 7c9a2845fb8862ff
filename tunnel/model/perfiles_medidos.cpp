/*
 * Turns a file of measured points into cross sections. The points are read by leePuntosPerfil and
 * given chainage and offset by calculaPKPuntos, which has to run before any grouping because both
 * groupings use the chainage. CalculadorPerfiles then gathers them into `perfiles`, by nearness of
 * chainage or by code, and puts each group in outline order. terminaCalculo reduces that same list
 * to the profiles nearest the multiples of the interval and writes out what is left.
 * setVentanaPorAnillos, if wanted, must be called before the calculation.
 */
#include "tunnel/model/perfiles_medidos.h"

#include "platform/texto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <string_view>

namespace galerix {

namespace {

bool esSeparador(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One line: id, x, y, z and an optional code.
bool parseaLinea(std::string_view linea, PuntoPerfil& p) {
    std::string_view piezas[5];
    int n = 0;
    size_t i = 0;
    while (n < 5) {
        // A run of separators counts as one, so an empty field cannot be expressed: "a,,b" gives
        // two pieces.
        while (i < linea.size() && esSeparador(linea[i]))
            ++i;
        if (i >= linea.size())
            break;
        const size_t j = i;
        while (i < linea.size() && !esSeparador(linea[i]))
            ++i;
        piezas[n++] = linea.substr(j, i - j);
    }
    // The code may be missing, but not the id or a coordinate; anything after the fifth piece is
    // ignored.
    if (n < 4)
        return false;
    // Always with '.' as the decimal point, whatever the locale.
    if (!plataforma::leeReal(piezas[1], p.x) || !plataforma::leeReal(piezas[2], p.y) ||
        !plataforma::leeReal(piezas[3], p.z))
        return false;
    p.nombre = std::string(piezas[0]);
    if (n == 5)
        p.codigo = std::string(piezas[4]);
    return true;
}

double dist2(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    const double dx = a.first - b.first;
    const double dy = a.second - b.second;
    return dx * dx + dy * dy;
}

}  // namespace

bool leePuntosPerfil(const char* ruta, PuntosPerfil& puntos) {
    // Opened as binary, since the loop below deals with the line ends itself. Points are added to
    // those already in `puntos`.
    FILE* f = ruta ? std::fopen(ruta, "rb") : nullptr;
    if (!f)
        return false;
    std::string linea;
    char bloque[4096];
    size_t leidos;
    bool primera = true;
    auto termina = [&]() {
        // A byte-order mark at the start of the file is not part of the
        // first id (the writer never starts an id with one).
        std::string_view v(linea);
        if (primera && v.substr(0, 3) == "\xEF\xBB\xBF")
            v.remove_prefix(3);
        primera = false;
        PuntoPerfil p;
        if (parseaLinea(v, p))
            puntos.push_back(std::move(p));
        linea.clear();
    };
    while ((leidos = std::fread(bloque, 1, sizeof bloque, f)) > 0) {
        for (size_t k = 0; k < leidos; ++k) {
            const char c = bloque[k];
            // Either character ends a line and empty lines are passed over, so the pair CR LF
            // counts as one end.
            if (c == '\n' || c == '\r') {
                if (!linea.empty())
                    termina();
            } else {
                linea.push_back(c);
            }
        }
    }
    // The last line may lack its line end.
    if (!linea.empty())
        termina();
    std::fclose(f);
    return true;
}

bool leePuntosPerfil(const std::string& ruta, PuntosPerfil& puntos) { return leePuntosPerfil(ruta.c_str(), puntos); }

void calculaPKPuntos(const EjeTransformado& eje, const EvaluadorRasante& rasante, bool inclinar, PuntosPerfil& puntos,
                     Avance& avance) {
    avance.inicia(Aviso(AVISO_TUNEL, 1, 37));
    const int total = static_cast<int>(puntos.size());
    for (int i = 0; i < total; ++i) {
        PuntoPerfil& p = puntos[static_cast<size_t>(i)];
        double pk = -1.0;
        double d = 0.0;
        if (eje.proyecta(p.x, p.y, pk, d)) {
            p.pk = pk;
            p.desplazamiento = d;
            // The difference in elevation is taken at the plan chainage, before `inclinar` may
            // replace the chainage by the one projected on the grade line.
            p.difCota = rasante.getCota(pk) - p.z;
            if (inclinar)
                p.pk = rasante.proyecta(pk, p.z);
        } else {
            // A point that does not project on the axis is marked by chainage -1; its offset and
            // elevation difference are left as they were.
            p.pk = -1.0;
        }
        avance.avanza(i, total);
    }
    avance.termina();
}

double redondeaAIntervalo(double valor, double intervalo) {
    // Without a positive interval there is nothing to round to, and the division below is avoided.
    if (!(intervalo > 0.0))
        return valor;
    const double q = valor / intervalo;
    const double arriba = std::ceil(q);
    const double abajo = std::floor(q);
    // A tie goes up: with an interval of 10, 24 gives 20 but 25 gives 30.
    return intervalo * ((arriba - q) <= (q - abajo) ? arriba : abajo);
}

// Orders loose (offset, elevation) points into an outline. An upper and a lower chain are joined
// into a ring, the points that fit neither chain are inserted where they lie closest, and an open
// profile is finally cut at its widest gap. The result holds one point more than the input,
// because the ring repeats its first point.
std::vector<std::pair<double, double>> ordenaPuntosPerfil(const std::vector<std::pair<double, double>>& puntos,
                                                          bool cerrado) {
    using P = std::pair<double, double>;
    if (puntos.empty())
        return {};
    std::vector<P> orden(puntos);
    std::stable_sort(orden.begin(), orden.end(), [](const P& a, const P& b) { return a.second < b.second; });
    std::reverse(orden.begin(), orden.end());

    // Upper chain, from the highest point down.
    std::deque<P> superior;
    std::vector<P> resto;
    double zMin = orden.front().second;
    double zMax = zMin;
    // A point joins the chain only if it lies further left or right than the whole chain so far.
    // From (0, 5), (-3, 4), (2, 4) and (1, 3), the first three form the chain and the last is left
    // over, as 1 lies between -3 and 2.
    for (const P& p : orden) {
        if (superior.empty()) {
            superior.push_back(p);
        } else if (p.first < superior.front().first) {
            superior.push_front(p);
        } else if (p.first > superior.back().first) {
            superior.push_back(p);
        } else {
            resto.push_back(p);
            continue;
        }
        zMin = std::min(zMin, p.second);
        zMax = std::max(zMax, p.second);
    }
    // Lower chain, from the lowest of the rest up.
    std::reverse(resto.begin(), resto.end());
    std::deque<P> inferior;
    std::vector<P> interiores;
    for (const P& p : resto) {
        // A leftover at a height already covered by the upper chain is not part of the floor; it
        // waits to be inserted in the ring.
        if (p.second >= zMin && p.second <= zMax)
            interiores.push_back(p);
        else if (inferior.empty())
            inferior.push_back(p);
        else if (p.first < inferior.front().first)
            inferior.push_front(p);
        else if (p.first > inferior.back().first)
            inferior.push_back(p);
        else
            interiores.push_back(p);
    }
    std::vector<P> anillo(superior.begin(), superior.end());
    // The upper chain runs from left to right, so the lower one is added from right to left and
    // the ring goes round in one direction.
    anillo.insert(anillo.end(), inferior.rbegin(), inferior.rend());

    // The ring grows with each insertion, so later points are placed against the earlier ones as
    // well.
    for (const P& q : interiores) {
        const size_t n = anillo.size();
        double dArista = std::numeric_limits<double>::infinity();
        size_t arista = 0;
        for (size_t i = 0; i < n; ++i) {
            const P& a = anillo[i];
            const P& b = anillo[(i + 1) % n];
            const double ux = b.first - a.first;
            const double uy = b.second - a.second;
            // pa and pb are negative when the foot of the perpendicular falls before `a` or past
            // `b`; such an edge is no candidate, as its line may pass near the point while the
            // edge itself is far away.
            const double pa = (q.first - a.first) * ux + (q.second - a.second) * uy;
            const double pb = (q.first - b.first) * -ux + (q.second - b.second) * -uy;
            if (pa < 0.0 || pb < 0.0)
                continue;
            const double l = std::sqrt(ux * ux + uy * uy);
            // The cross product divided by the edge's length is the distance to its line. An edge
            // between two equal points has no direction, so the distance to the point is used.
            const double d = l > 0.0 ? std::fabs(ux * (q.second - a.second) - uy * (q.first - a.first)) / l
                                     : std::sqrt(dist2(q, a));
            if (d < dArista) {
                dArista = d;
                arista = i;
            }
        }
        double dVertice = std::numeric_limits<double>::infinity();
        size_t v = 0;
        for (size_t i = 0; i < n; ++i) {
            const double d = std::sqrt(dist2(q, anillo[i]));
            if (d < dVertice) {
                dVertice = d;
                v = i;
            }
        }
        size_t pos;
        // The edge also wins a tie, and the point goes between its two ends.
        if (dVertice >= dArista) {
            pos = arista + 1;
        } else {
            const P& V = anillo[v];
            const P& Pr = anillo[(v + n - 1) % n];
            const P& N = anillo[(v + 1) % n];
            const double d = dVertice;
            // Next to a vertex the point may go before or after it, and the shorter way round is
            // taken, with the outer links squared and `d` equal on both sides. For Pr (0, 0), V
            // (10, 0), N (10, 10) and q (12, -1), going after V costs 100 + 125 and going before
            // it 145 + 100, so q goes after.
            pos = dist2(V, Pr) + d + dist2(q, N) > dist2(q, Pr) + d + dist2(V, N) ? v : v + 1;
        }
        anillo.insert(anillo.begin() + static_cast<std::ptrdiff_t>(pos), q);
    }
    anillo.push_back(anillo.front());
    if (cerrado)
        return anillo;

    // Open profile: it starts after its widest gap.
    size_t mayor = 0;
    // Starting below zero lets even a gap of length 0 be chosen, as happens with a single point.
    // Squared lengths are enough to compare gaps.
    double lMayor = -1.0;
    for (size_t i = 0; i + 1 < anillo.size(); ++i) {
        const double l = dist2(anillo[i], anillo[i + 1]);
        if (l > lMayor) {
            lMayor = l;
            mayor = i;
        }
    }
    // With the widest gap between places 2 and 3 of a ring of five, the order becomes 3, 4, 0, 1,
    // 2, leaving the gap between the two ends.
    std::vector<P> abierto(anillo.begin() + static_cast<std::ptrdiff_t>(mayor + 1), anillo.end());
    abierto.insert(abierto.end(), anillo.begin(), anillo.begin() + static_cast<std::ptrdiff_t>(mayor + 1));
    return abierto;
}

double getPKMedio(const PuntosPerfil& perfil) {
    double s = 0.0;
    for (const PuntoPerfil& p : perfil)
        s += p.pk;
    return perfil.empty() ? 0.0 : s / static_cast<double>(perfil.size());
}

CalculadorPerfiles::CalculadorPerfiles(double pkInicial_, double pkFinal_, uint32_t numeroPuntosMin_,
                                       bool incluirNoMultiplos_, bool perfilCerrado_)
    : pkInicial(pkInicial_),
      pkFinal(pkFinal_),
      numeroPuntosMin(numeroPuntosMin_),
      incluirNoMultiplos(incluirNoMultiplos_),
      perfilCerrado(perfilCerrado_) {}

// Walks the list from its start, so the cost grows with `i`, which must be below the number of
// profiles.
const PuntosPerfil& CalculadorPerfiles::getPerfil(int i) const {
    auto it = perfiles.begin();
    std::advance(it, i);
    return *it;
}

void CalculadorPerfiles::agrupaPorPK(const PuntosPerfil& puntos, double tolerancia) {
    // Each profile matches a point whose chainage is nearer than the
    // tolerance to the midpoint of its extreme chainages; of the matching
    // profiles the last in list order wins. The list is ordered by the
    // chainage of each profile's first point, a new profile going before the
    // profiles of the same first chainage. The profiles are searched by
    // their midpoint, so a point looks only at the profiles near it.
    struct Grupo {
        std::list<PuntosPerfil>::iterator perfil;
        double primero;   // chainage of the first point
        long long orden;  // creation order
        double minimo;
        double maximo;
    };
    perfiles.clear();
    std::vector<Grupo> grupos;
    std::multimap<double, size_t> porCentro;
    std::vector<std::multimap<double, size_t>::iterator> enCentro;
    std::multimap<double, std::list<PuntosPerfil>::iterator> porPrimero;
    const int total = static_cast<int>(puntos.size());
    for (int i = 0; i < total; ++i) {
        const PuntoPerfil& p = puntos[static_cast<size_t>(i)];
        // When the window applies to whole rings no point is dropped here; otherwise a ring lying
        // across a limit would lose part of its points and its mean would shift.
        if (!ventanaPorAnillos_ && !(p.pk >= pkInicial && p.pk <= pkFinal))
            continue;
        if (progreso)
            progreso(i, total);
        size_t elegido = grupos.size();
        // With a tolerance of 0 or less nothing matches, and each point starts a profile of its
        // own.
        if (tolerancia > 0.0) {
            // The band is wider than the tolerance and only narrows the search; the strict
            // comparison inside the loop decides.
            const double margen = 2.0 * tolerancia;
            for (auto it = porCentro.lower_bound(p.pk - margen); it != porCentro.end() && it->first <= p.pk + margen;
                 ++it) {
                if (!(std::fabs(it->first - p.pk) < tolerancia))
                    continue;
                const Grupo& g = grupos[it->second];
                if (elegido == grupos.size())
                    elegido = it->second;
                else {
                    const Grupo& e = grupos[elegido];
                    // This finds the last in list order without walking the list: the larger first
                    // chainage, and among equal ones the older group, since newer ones are
                    // inserted ahead of it.
                    if (g.primero > e.primero || (g.primero == e.primero && g.orden < e.orden))
                        elegido = it->second;
                }
            }
        }
        if (elegido < grupos.size()) {
            Grupo& g = grupos[elegido];
            g.perfil->push_back(p);
            g.minimo = std::min(g.minimo, p.pk);
            g.maximo = std::max(g.maximo, p.pk);
            // A key cannot be changed in place, so the group is entered again under its new
            // midpoint. With a tolerance of 1, points at 10 and 10.8 give 10.4; one at 11.3 then
            // joins and moves it to 10.65.
            porCentro.erase(enCentro[elegido]);
            enCentro[elegido] = porCentro.emplace((g.minimo + g.maximo) / 2.0, elegido);
        } else {
            // The first entry not below the chainage marks the place, which puts the new profile
            // ahead of its equals. List and map are given the same order, and the list iterators
            // kept in the groups survive the insertion.
            auto sitio = porPrimero.lower_bound(p.pk);
            auto antes = sitio == porPrimero.end() ? perfiles.end() : sitio->second;
            auto nuevo = perfiles.insert(antes, PuntosPerfil{p});
            porPrimero.emplace_hint(sitio, p.pk, nuevo);
            grupos.push_back({nuevo, p.pk, static_cast<long long>(grupos.size()), p.pk, p.pk});
            enCentro.push_back(porCentro.emplace(p.pk, grupos.size() - 1));
        }
    }
    // The window is applied before the ordering, which repeats a point and would make it weigh
    // twice in the mean.
    dejaAnillosDeLaVentana();
    ordenaPerfiles();
}

void CalculadorPerfiles::ordenaPerfiles() {
    for (PuntosPerfil& perfil : perfiles) {
        std::vector<std::pair<double, double>> planos;
        planos.reserve(perfil.size());
        std::map<std::pair<double, double>, size_t> primero;
        for (size_t i = 0; i < perfil.size(); ++i) {
            planos.emplace_back(perfil[i].desplazamiento, perfil[i].z);
            // The ordering returns bare pairs, and this map leads back to the full point. emplace
            // keeps the first index, so points with the same offset and elevation lead to the
            // first of them.
            primero.emplace(planos.back(), i);
        }
        PuntosPerfil nuevo;
        for (const auto& q : ordenaPuntosPerfil(planos, perfilCerrado))
            nuevo.push_back(perfil[primero.at(q)]);
        perfil.swap(nuevo);
    }
}

// Keeps, for each multiple of the interval counted from `origen`, the profile whose mean chainage
// is nearest. From 0 every 10, means of 18, 21 and 29 have the targets 20, 20 and 30, and 21 and
// 29 stay.
void CalculadorPerfiles::regularizaPK(double origen, double intervalo) {
    std::vector<double> medias;
    for (const PuntosPerfil& perfil : perfiles)
        medias.push_back(getPKMedio(perfil));
    // Sorting brings the means with the same target together, so one pass over each run is enough.
    std::sort(medias.begin(), medias.end());
    std::set<double> guardadas;
    size_t i = 0;
    while (i < medias.size()) {
        const double objetivo = origen + redondeaAIntervalo(std::fabs(medias[i] - origen), intervalo);
        double mejor = medias[i];
        double dMejor = std::fabs(medias[i] - objetivo);
        size_t j = i + 1;
        for (; j < medias.size() && origen + redondeaAIntervalo(std::fabs(medias[j] - origen), intervalo) == objetivo;
             ++j) {
            const double d = std::fabs(medias[j] - objetivo);
            // Strict, so of two means equally near the target the lower one stays.
            if (d < dMejor) {
                dMejor = d;
                mejor = medias[j];
            }
        }
        guardadas.insert(mejor);
        i = j;
    }
    // The means are computed again from unchanged points and come out identical, so an exact
    // lookup works. Profiles sharing a kept mean all stay.
    perfiles.remove_if([&](const PuntosPerfil& perfil) { return guardadas.count(getPKMedio(perfil)) == 0; });
}

void CalculadorPerfiles::generaTransversales(ListaTransversales& salida, double intervalo, bool redondear) const {
    bool hayAnterior = false;
    double anterior = 0.0;
    for (const PuntosPerfil& perfil : perfiles) {
        Transversal t;
        for (const PuntoPerfil& p : perfil) {
            PuntoTransversal q;
            q.desplazamiento = p.desplazamiento;
            q.cota = p.z;
            // The point's name and code travel together in the single code field of the section,
            // with a blank between them.
            q.codigo = p.nombre + " " + p.codigo;
            t.anadePunto(q);
        }
        const double media = getPKMedio(perfil);
        // Rounded means can coincide: with an interval of 10, both 19.8 and 20.3 give 20, and the
        // second profile is then left out.
        t.setPK(redondear ? redondeaAIntervalo(media, intervalo) : media);
        if (perfilCerrado && !perfil.empty())
            anadePuntoXY(t, t.getPunto(0));
        // Chainages are written with three decimals: two sections that
        // would be written at the same chainage would read back as one.
        if (hayAnterior && t.getPK() == anterior)
            continue;
        hayAnterior = true;
        anterior = t.getPK();
        salida.anadeTransversal(t);
    }
}

void CalculadorPerfiles::terminaCalculo(double intervalo, bool redondear, ListaTransversales& salida) {
    // Short profiles go first; otherwise one could be chosen for a multiple and push out a fuller
    // neighbour.
    perfiles.remove_if([&](const PuntosPerfil& perfil) { return perfil.size() < numeroPuntosMin; });
    if (perfiles.empty())
        return;
    // The first profile's mean rounded to a whole number is the origin of the series: a mean of
    // 12.6 gives 13.
    const double origen = std::floor(getPKMedio(perfiles.front()) + 0.5);
    regularizaPK(origen, intervalo);
    // The survivors are thinned once more against the multiples counted from 0, which removes one
    // only where two share the same multiple.
    if (!incluirNoMultiplos)
        regularizaPK(0.0, intervalo);
    generaTransversales(salida, intervalo, redondear);
}

void CalculadorPerfiles::calculaAutomaticos(const PuntosPerfil& puntos, double intervalo, double tolerancia,
                                            bool redondear, ListaTransversales& salida) {
    agrupaPorPK(puntos, tolerancia);
    if (perfiles.empty())
        return;
    terminaCalculo(intervalo, redondear, salida);
}

void CalculadorPerfiles::calculaManuales(const PuntosPerfil& puntos, double intervalo, bool redondear,
                                         ListaTransversales& salida) {
    agrupaPorNombre(puntos);
    if (perfiles.empty())
        return;
    terminaCalculo(intervalo, redondear, salida);
}

void CalculadorPerfiles::setVentanaPorAnillos(double intervalo, bool redondear) {
    // Only stored here; it takes effect when points are next grouped.
    ventanaPorAnillos_ = true;
    intervaloAnillos_ = intervalo;
    redondearAnillos_ = redondear;
}

// Repeats the rounding of generaTransversales so that the window judges a ring by the chainage it
// is written at. This holds only if the interval and flag given to setVentanaPorAnillos match
// those of the calculation.
double CalculadorPerfiles::getPKAnillo(const PuntosPerfil& perfil) const {
    const double media = getPKMedio(perfil);
    return redondearAnillos_ ? redondeaAIntervalo(media, intervaloAnillos_) : media;
}

bool CalculadorPerfiles::anilloEnVentana(const PuntosPerfil& perfil) const {
    return estaEnVentanaPK(getPKAnillo(perfil), pkInicial, pkFinal);
}

void CalculadorPerfiles::dejaAnillosDeLaVentana() {
    if (ventanaPorAnillos_)
        perfiles.remove_if([this](const PuntosPerfil& perfil) { return !anilloEnVentana(perfil); });
}

bool estaEnVentanaPK(double pk, double pkInicial, double pkFinal) {
    // Both limits are widened by the tolerance. The first test keeps a reversed window empty,
    // which the widening could otherwise open when the limits are very close.
    return pkFinal >= pkInicial && pk >= pkInicial - TOLERANCIA_VENTANA_PK && pk <= pkFinal + TOLERANCIA_VENTANA_PK;
}

void CalculadorPerfiles::agrupaPorNombre(const PuntosPerfil& puntos) {
    std::vector<size_t> orden(puntos.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    // This order serves only to list the codes by their lowest chainage. Points with code A at 30,
    // B at 10 and A at 5 give A before B.
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return puntos[a].pk < puntos[b].pk; });
    std::vector<std::string> nombres;
    std::map<std::string, std::vector<size_t>> porNombre;
    for (size_t i : orden)
        if (porNombre.find(puntos[i].codigo) == porNombre.end()) {
            // Creating the empty entry marks the code as seen, so it is listed once.
            porNombre[puntos[i].codigo];
            nombres.push_back(puntos[i].codigo);
        }
    // The groups are filled in reading order, not by chainage, so A above holds its point at 30
    // before the one at 5.
    for (size_t i = 0; i < puntos.size(); ++i)
        porNombre[puntos[i].codigo].push_back(i);
    perfiles.clear();
    const int total = static_cast<int>(nombres.size());
    for (int k = 0; k < total; ++k) {
        if (progreso)
            progreso(k, total);
        const std::vector<size_t>& indices = porNombre[nombres[static_cast<size_t>(k)]];
        // Counts the points as measured, before the ordering adds its repeated one.
        if (indices.size() < numeroPuntosMin)
            continue;
        PuntosPerfil perfil;
        for (size_t i : indices)
            perfil.push_back(puntos[i]);
        perfiles.push_back(std::move(perfil));
    }
    // Points were not checked against pkInicial and pkFinal on the way in, so those limits act
    // here only when the window by rings is on.
    dejaAnillosDeLaVentana();
    ordenaPerfiles();
}

}  // namespace galerix
