#pragma once
// The transition group between two straights: an entry clothoid, a circular
// curve and an exit clothoid. (The circular fillets between straights and
// curves are members of EtCurva: enlazaRectas, enlazaRectaCurva, enlazaCurvas.)
//
// Reference points: where a construction needs a point standing for a
// straight (to tell on which side of another line it lies, or which way it
// leaves the crossing V), it takes the straight's end farther from V. Where
// it ranks candidate arcs against a curve or straight it takes, unless the
// caller gives one, the neighbour's middle point; the re-fitting of an
// alignment gives the old tangent points instead.

#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_curva.h"
#include "roadlib/trazado/et_recta.h"

// Builds k1 (from s1), c and k2 (to s2) with radius radio (> 0) and the
// clothoid parameters a1, a2, tangent to the straights s1 and s2. With
// ajustaExtremos the straights' ends nearer their crossing move to it first;
// with exigeTangentes both clothoids must start on their straights, which
// are then cut there. On failure the three outputs carry the message and the
// straights may be left part-way changed: callers pass copies.
bool calculaCurvaConClotoides(EtRecta& s1, EtRecta& s2, double radio, double a1, double a2, bool exigeTangentes,
                              bool ajustaExtremos, EtClotoide& k1, EtCurva& c, EtClotoide& k2);
