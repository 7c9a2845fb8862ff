#pragma once
// The destination dialog of a listing ("listado51" of "comun.dcl") and its
// field choice ("camposlistado").
#include "tunnel/listados/listado.h"

#include "host/dialogos.h"

namespace galerix {

// Runs "listado51" until it is accepted or cancelled: the final status
// (0 cancelled, 1 accepted); the field choice is applied when accepted.
int muestraDialogoListado(SalidaListado& salida, bool ajustar);
// Reads the tiles on a closing action into the listing output and the
// settings; false (after telling why) keeps the dialog open.
bool leeDialogoListado(SalidaListado* salida, ads_hdlg dialogo);
// Each column to the available fields when every buffered value is blank,
// else to the included ones.
void preparaCampos(SalidaListado& salida);
// Runs "camposlistado" on the two field lists.
void muestraDialogoCampos(SalidaListado& salida);

}  // namespace galerix
