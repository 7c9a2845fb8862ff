#pragma once
// What the vertex tree of the grade-line editor shows, without the tree: the
// icon kinds that tell the grade at a vertex and how it changes there.

#include "models/rasante.h"


// The six icons of the grade-line tree, in the order they are appended to
// the tree's image list.
enum IconoRasante {
    ICONO_LLANO = 0,   // level grade
    ICONO_SUBIDA = 1,  // rising grade
    ICONO_BAJADA = 2,  // falling grade
    ICONO_VALLE = 3,   // sag: falling, then rising
    ICONO_CIMA = 4,    // crest: rising, then falling
    ICONO_COTA = 5,    // elevation
    NUM_ICONOS_RASANTE = 6,
};

// The grade at a vertex's own station (Rasante::getPendiente): inside a
// curve the slope of the curve there, else the grade of the stretch that
// ends at the vertex (the first stretch's at the first vertex); 0 when the
// grade line has no grade there.
double pendienteVertice(const Rasante& rasante, int i);

// The icon of a grade node: rising, level or falling.
int iconoPendiente(double pendiente);
// The icon of a vertex node from its grade and the previous vertex's (0
// before the first vertex).
int iconoVertice(double pendiente, double anterior);
