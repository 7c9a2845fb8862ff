/*
 * Draws surveyed points as separate POINT entities, or joined in their given order into a 3D
 * polyline. For a profile, dibujaPerfilMedido3D filters the points through anadeVertice3D and
 * hands the vertices to dibujaPolilinea3D, which writes header, vertices and end of sequence in
 * that order. Bits of banderas switch each drawing on.
 */
#include "tunnel/dibujo/perfiles_3d.h"

#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/progreso.h"

#include <cmath>

namespace galerix {

void dibujaPuntosMedidos3D(const PuntosPerfil& puntos, double a, double b, int banderas) {
    if (puntos.empty() || !(banderas & DIBUJA3D_PUNTOS_MEDIDOS))
        return;
    // Emptied only after the guard: a call without points or without the bit leaves the earlier
    // drawing, and a redraw piles up no duplicates.
    borraEntidadesCapa(CAPA_PUNTOS3D_MEDIDOS);
    creaCapa(CAPA_PUNTOS3D_MEDIDOS, 2);
    iniciaProgreso(getMensaje(CAT_TUNEL, 1, 50));
    const int total = static_cast<int>(puntos.size());
    for (const PuntoPerfil& p : puntos) {
        pasoProgreso(total);
        if (b >= a && p.pk >= a && p.pk <= b) {
            const ads_point q = {p.x, p.y, p.z};
            creaPunto(q);
        }
    }
    terminaProgreso();
}

double getPKMedioPuntos(const PuntosPerfil& puntos) {
    if (puntos.empty())
        return 0.0;
    double s = 0.0;
    for (const PuntoPerfil& p : puntos)
        s += p.pk;
    return s / static_cast<double>(puntos.size());
}

int anadeVertice3D(Polilinea& pl, double x, double y, double z) {
    // In space, not in plan: the vertices of a wall stand one above the other.
    const int n = pl.getNumElementos();
    // Looking back just two vertices lets a loop close: for A, B, C, A the last A is compared with
    // C and B only, and kept.
    for (int i = n - 1; i >= 0 && i >= n - 2; --i)
        if (std::fabs(pl[i].x - x) < TOLERANCIA_PLANO && std::fabs(pl[i].y - y) < TOLERANCIA_PLANO &&
            std::fabs(pl[i].z - z) < TOLERANCIA_PLANO)
            return -1;
    VerticePolilinea v;
    v.x = x;
    v.y = y;
    v.z = z;
    return pl.anade(v);
}

int dibujaPolilinea3D(const Polilinea& pl, const char* capa) {
    const int n = pl.getNumElementos();
    if (n < 2)
        return 0;
    const VerticePolilinea &a = pl[0], &b = pl[n - 1];
    const bool cerrada = n > 2 && std::fabs(a.x - b.x) < TOLERANCIA_PLANO && std::fabs(a.y - b.y) < TOLERANCIA_PLANO &&
                         std::fabs(a.z - b.z) < TOLERANCIA_PLANO;
    creaCabeceraPolilinea3D(cerrada, capa);
    // The closed flag supplies the last side, so the repeated end is skipped: A, B, C, A writes
    // three vertices.
    for (int i = 0; i < (cerrada ? n - 1 : n); ++i) {
        const ads_point p = {pl[i].x, pl[i].y, pl[i].z};
        creaVertice3D(p, 0, true);
    }
    creaFinSecuencia(capa);
    return 1;
}

int dibujaPerfilMedido3D(const PuntosPerfil& puntos, int banderas) {
    Polilinea pl;
    for (const PuntoPerfil& p : puntos)
        anadeVertice3D(pl, p.x, p.y, p.z);
    if (banderas & DIBUJA3D_PERFILES_MEDIDOS)
        dibujaPolilinea3D(pl, nullptr);
    // Counted even when the bit is off and nothing is written.
    return pl.getNumElementos();
}

}  // namespace galerix
