/*
 * Gives each navigation command its own event type, a number that holds only within one run.
 */
#include "editors/crosssection/ui/evento_navegacion.h"

const int kEVT_PRIMERO = wxNewEventType();
const int kEVT_ANTERIOR = wxNewEventType();
const int kEVT_RETROCEDER = wxNewEventType();
const int kEVT_PARAR = wxNewEventType();
const int kEVT_AVANZAR = wxNewEventType();
const int kEVT_SIGUIENTE = wxNewEventType();
const int kEVT_ULTIMO = wxNewEventType();
