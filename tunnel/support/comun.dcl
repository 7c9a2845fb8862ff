// Dialogs shared by the plug-in's commands.

// The support dialog shown after an error.
alert2 : dialog {
  label = "Galerix";
  : column {
    : text { key = "texto1"; width = 70; }
    : text { key = "texto2"; width = 70; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "accept"; label = "Aceptar"; is_default = true; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}
