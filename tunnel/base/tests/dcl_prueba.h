#pragma once
// The test dialog "Proyectos" of the test dialog file "Tuneles". Its name
// edit box carries an action attribute that must never run.

namespace pruebas_galerix {

inline constexpr const char* kTuneles = R"dcl(// Test dialog.
Proyectos : dialog {
  label = "Proyecto";
  : edit_box { key = "nombre"; label = "Nombre"; edit_width = 30; action = "(command \"_.QUIT\")"; }
  : edit_box { key = "radio"; label = "Radio"; edit_width = 10; }
  : text { key = "area"; label = "Área"; width = 20; }
  : row {
    : button { key = "anidar"; label = "Otro"; }
    : button { key = "error"; label = "Error"; }
    : button { key = "revienta"; label = "Revienta"; }
  }
  : row {
    : button { key = "accept"; label = "Aceptar"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
    : button { key = "ayuda"; label = "Ayuda"; }
  }
}
)dcl";

}  // namespace pruebas_galerix
