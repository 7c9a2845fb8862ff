/*
 * Reads a grade line from text and answers the elevation at a chainage. Reading fills the vertices
 * and settles one curve kind for the whole line, from a letter in the file or else by a vote over
 * the vertices. A query first looks for a vertical curve of that kind covering the chainage, then
 * falls back to the vertices and the straight grades between them. The vertices keep the order of
 * the file, and the queries count on ascending chainage.
 */
#include "tunnel/model/rasante_tunel.h"

#include "platform/lectura.h"
#include "roadlib/angulos.h"
#include "roadlib/configuracion.h"
#include "tunnel/comun/entorno.h"
#include "tunnel/comun/palabras.h"

#include <cmath>
#include <cstdlib>

namespace galerix {

namespace {

constexpr double PI_TUNEL = angulos::PI_REDONDEADO;

double cotaTangente(const vrasante_t& a, const vrasante_t& b, double pk) {
    return interpolaLineal(a.pk, a.cota, b.pk, b.cota, pk);
}

// Azimuth in grads, clockwise from the elevation axis, chainage as the
// horizontal component; 0 when both differences are below 0.001.
double azimutGrados(double dx, double dy) {
    if (std::fabs(dx) < 0.001 && std::fabs(dy) < 0.001)
        return 0.0;
    double a = std::atan2(dx, dy) * 200.0 / PI_TUNEL;
    if (a < 0.0)
        a += 400.0;
    return a;
}

bool cotaCircular(const VectorTunel<vrasante_t>& v, double pk, double& cota) {
    const int n = static_cast<int>(v.size());
    for (int i = 1; i <= n - 2; ++i) {
        const double gIn = pendienteEntre(v[i - 1], v[i]);
        const double gOut = pendienteEntre(v[i], v[i + 1]);
        const double t = v[i].tangente;
        // Here the tangent is measured along the grade, so the cosine projects it onto the
        // chainage; cotaParabolica takes it as horizontal. With a tangent of 0 the margins leave
        // no chainage inside.
        const double s = v[i].pk - std::cos(std::atan(gIn)) * t;
        const double e = v[i].pk + std::cos(std::atan(gOut)) * t;
        if (!(s + 0.001 <= pk && pk <= e - 0.001))
            continue;
        const double zs = v[i].cota - gIn * (v[i].pk - s);
        const double ze = v[i].cota + gOut * (e - v[i].pk);
        const double a = azimutGrados(s - v[i].pk, zs - v[i].cota);
        const double b = azimutGrados(e - v[i].pk, ze - v[i].cota);
        // Bisector of the two tangents, seen from the vertex. The entry side lies near 300 grads
        // and the exit side near 100: 306 and 94 give (400 + 400) / 2 = 400, straight up, where a
        // sag curve lies. A crest lies below its vertex, hence the half turn.
        double d = a < b ? (a + b) / 2.0 : (a + b + 400.0) / 2.0;
        const bool cresta = !(gOut - gIn > 0.0);
        if (cresta)
            d -= 200.0;
        const double dr = d * PI_TUNEL / 200.0;
        // The circle's third point is the middle of the curve, flecha away from the vertex.
        const double xm = v[i].pk + v[i].flecha * std::sin(dr);
        const double zm = v[i].cota + v[i].flecha * std::cos(dr);
        double cx, cy, radio;
        if (!circuloTresPuntos(s, zs, xm, zm, e, ze, cx, cy, radio))
            continue;
        const double r2 = radio * radio - (pk - cx) * (pk - cx);
        if (r2 < 0.0)
            cota = 0.0;
        else
            cota = cresta ? cy + std::sqrt(r2) : cy - std::sqrt(r2);
        return true;
    }
    return false;
}

bool cotaParabolica(const VectorTunel<vrasante_t>& v, double pk, double& cota) {
    const int n = static_cast<int>(v.size());
    for (int i = 1; i <= n - 2; ++i) {
        const double t = v[i].tangente;
        if (v[i].kv == 0.0 || !(v[i].pk - t + 0.001 <= pk && pk <= v[i].pk + t - 0.001))
            continue;
        const double tangente = pk < v[i].pk ? cotaTangente(v[i - 1], v[i], pk) : cotaTangente(v[i], v[i + 1], pk);
        // Distance to the nearer curve end, where the offset from the tangent is 0. With Kv 1000
        // and tangent 20, at the vertex d = 20 and the curve passes 400 / 2000 = 0.2 above it in a
        // sag, below it in a crest.
        const double d = pk <= v[i].pk ? pk - (v[i].pk - t) : (v[i].pk + t) - pk;
        const double gIn = pendienteEntre(v[i - 1], v[i]);
        const double gOut = pendienteEntre(v[i], v[i + 1]);
        const double s = gOut - gIn > 0.0 ? 1.0 : -1.0;
        cota = tangente + d * d * s / (2.0 * v[i].kv);
        return true;
    }
    return false;
}

}  // namespace

int decideTipoAcuerdo(const vrasante_t* v, int n) {
    int circulares = 0, parabolicos = 0;
    for (int i = 1; i <= n - 2; ++i) {
        if (v[i].kv == 0.0)
            continue;
        const double gIn = pendienteEntre(v[i - 1], v[i]);
        const double gOut = pendienteEntre(v[i], v[i + 1]);
        // Kv is tried as a circle's radius (tc) and as a parabola's parameter (tp); the result
        // closer to the stored tangent gets the vote, circular when equally close. Kv 1000 between
        // grades 0 and 0.1 gives tc = 49.88 and tp = 50, so a stored 50 votes parabolic.
        const double tc = std::fabs(std::tan((std::atan(gIn) - std::atan(gOut)) / 2.0) * v[i].kv);
        const double tp = std::fabs(v[i].kv * (gOut - gIn) / 2.0);
        if (std::fabs(tp - v[i].tangente) >= std::fabs(tc - v[i].tangente))
            ++circulares;
        else
            ++parabolicos;
    }
    if (circulares > parabolicos)
        return Rasante::CIRCULAR;
    if (parabolicos > circulares)
        return Rasante::PARABOLICO;
    return EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 1).getValor() == 1 ? Rasante::CIRCULAR : Rasante::PARABOLICO;
}

int Rasante::lee(const std::string& ruta, Aviso& motivo) {
    if (ruta.empty() || !entorno().existe(ruta))
        return 0;
    FILE* f = entorno().abreLectura(ruta, motivo);
    if (!f)
        return 0;
    VectorTunel<vrasante_t> leidos;
    char letra = '0';
    {
        lectura::LectorLineas lector(f, 4096, lectura::Exceso::DESCARTA);
        std::string linea;
        while (lector.siguiente(linea)) {
            if (linea.size() < 5)
                continue;
            std::string_view tokens[6];
            const int nt = primerosTokens(linea, " \t", tokens, 6);
            // Fields start at 0, so a missing or unreadable Kv stays 0 and keeps the vertex out of
            // the parabolic curves and the vote.
            vrasante_t r{};
            if (nt < 2 || !leeNumeroToken(tokens[0], r.pk) || !leeNumeroToken(tokens[1], r.cota))
                continue;
            double* opcionales[3] = {&r.kv, &r.tangente, &r.flecha};
            for (int k = 2; k < nt && k < 5; ++k) {
                double valor;
                if (leeNumeroToken(tokens[k], valor))
                    *opcionales[k - 2] = valor;
            }
            // Later accepted lines overwrite the letter, so the last sixth token decides; a letter
            // other than 'P' or 'C' leads to the vote.
            if (nt >= 6)
                letra = tokens[5][0];
            leidos.push_back(r);
        }
    }
    entorno().cierra(f);
    // The old vertices go even when no line was accepted: a 0 returned from here means an empty
    // grade line, not an untouched one.
    vertices = std::move(leidos);
    if (letra == 'P')
        TipoAcuerdo = PARABOLICO;
    else if (letra == 'C')
        TipoAcuerdo = CIRCULAR;
    else
        TipoAcuerdo = decideTipoAcuerdo(vertices.data(), getNumVertices());
    return getNumVertices();
}

bool Rasante::getCota(double pk, double* cota) const {
    double z = 0.0;
    bool hallada = TipoAcuerdo == CIRCULAR ? cotaCircular(vertices, pk, z) : cotaParabolica(vertices, pk, z);
    if (!hallada) {
        const int n = getNumVertices();
        // Tried before the straight grades, so a chainage less than 0.0001 beyond either end still
        // gets the end vertex's elevation.
        for (int i = 0; i < n && !hallada; ++i)
            if (std::fabs(vertices[i].pk - pk) < 0.0001) {
                z = vertices[i].cota;
                hallada = true;
            }
        for (int i = 0; i + 1 < n && !hallada; ++i)
            if (vertices[i].pk <= pk && pk <= vertices[i + 1].pk) {
                z = cotaTangente(vertices[i], vertices[i + 1], pk);
                hallada = true;
            }
    }
    if (!hallada || z == SIN_COTA) {
        *cota = SIN_COTA;
        return false;
    }
    *cota = z;
    return true;
}

EvaluadorRasante creaEvaluadorRasante(const std::string& ruta, Aviso& motivo) {
    Rasante leida;
    if (leida.lee(ruta, motivo) == 0)
        return EvaluadorRasante();
    ::Rasante r;
    // The editors' global Rasante receives the vertices only; the curve kind settled by lee is not
    // handed over.
    r.asigna(leida.getNumVertices(), leida.vertices.data());
    return EvaluadorRasante(r);
}

}  // namespace galerix
