/*
 * Keeps points sorted by x and builds the line that joins a cursor point to its neighbours;
 * insertion and band share one search, so the band shows the neighbours the point would get if
 * inserted.
 */
#include "canvas/banda_estaciones.h"

#include "cad/polilinea.h"
#include "cad/puntos.h"

#include <GL/gl.h>

int buscaPorEstacion(const cad::Puntos& puntos, double x) {
    // Bisection: the points are kept in station order.
    int bajo = 0, alto = puntos.getNumPuntos();
    // Points before bajo have a smaller x, and those from alto on do not. For x values 0, 10, 20
    // and x = 10, alto drops to 1, then bajo rises to 1, the answer.
    while (bajo < alto) {
        const int medio = bajo + (alto - bajo) / 2;
        if (puntos.getPunto(medio).x < x)
            bajo = medio + 1;
        else
            alto = medio;
    }
    return bajo;
}

int insertaPorEstacion(cad::Polilinea& polilinea, const Punto3D& p) {
    const int k = buscaPorEstacion(polilinea, p.x);
    polilinea.insertaVertice(k, p, 0.0);
    return k;
}

std::vector<Punto3D> puntosBandaEstaciones(const cad::Puntos& puntos, const Punto3D& r) {
    std::vector<Punto3D> banda;
    const int n = puntos.getNumPuntos();
    if (n == 0)
        return banda;
    const int k = buscaPorEstacion(puntos, r.x);
    // With k = 0 vertex 0 takes the place of the previous one, and the test on k below keeps it
    // from being added twice.
    banda.push_back(puntos.getPunto(k > 0 ? k - 1 : 0));
    banda.push_back(r);
    if (k >= 1 && k < n)
        banda.push_back(puntos.getPunto(k));
    return banda;
}

void dibujaBandaEstaciones(const cad::Puntos& puntos, const Punto3D& r, const Punto3D& origen) {
    const std::vector<Punto3D> banda = puntosBandaEstaciones(puntos, r);
    if (banda.size() < 2)
        return;
    glBegin(GL_LINE_STRIP);
    for (const Punto3D& p : banda)
        glVertex3d(p.x - origen.x, p.y - origen.y, p.z - origen.z);
    glEnd();
}
