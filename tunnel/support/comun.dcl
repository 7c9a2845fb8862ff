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

// Where a listing goes: title, page numbers, destination and its options.
// The printer, word processor, spreadsheet, drawing and PDF destinations and
// their set-up buttons stay disabled: this version writes text files and
// HTML pages only.
listado51 : dialog {
  label = "Listado";
  : text { key = "texto"; width = 60; }
  : edit_box { key = "titulo"; label = "Título:"; edit_width = 45; }
  : row {
    : toggle { key = "numpag"; label = "Numerar las páginas"; }
    : edit_box { key = "pag1"; label = "Primera página:"; edit_width = 6; }
  }
  : row {
    : boxed_radio_column {
      key = "destino";
      label = "Destino";
      : radio_button { key = "imp"; label = "Impresora"; }
      : radio_button { key = "fich"; label = "Fichero de texto"; }
      : radio_button { key = "word"; label = "Procesador de textos"; }
      : radio_button { key = "excel"; label = "Hoja de cálculo"; }
      : radio_button { key = "html"; label = "Página HTML"; }
      : radio_button { key = "dibujo"; label = "Tabla en el dibujo"; }
      : radio_button { key = "pdf"; label = "Documento PDF"; }
    }
    : boxed_column {
      label = "Fichero de texto";
      : edit_box { key = "fichero"; label = "Fichero:"; edit_width = 30; }
      : button { key = "elegirFichero"; label = "Elegir fichero..."; }
      : toggle { key = "concatenar"; label = "Añadir al final del fichero"; }
      : toggle { key = "editar"; label = "Abrir el fichero al terminar"; }
    }
  }
  : row {
    : text { key = "nombre_impresora"; width = 30; }
    : button { key = "impresora"; label = "Impresora..."; }
    : button { key = "seleccionar"; label = "Seleccionar..."; }
    : button { key = "detalles"; label = "Detalles..."; }
    : button { key = "configuracion"; label = "Configurar..."; }
  }
  : row {
    : button { key = "campos"; label = "Campos..."; }
    : toggle { key = "ocultar"; label = "No mostrar este diálogo"; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
  }
}

// Which fields a listing prints, and in which order.
camposlistado : dialog {
  label = "Campos del listado";
  : row {
    : list_box { key = "camposdis"; label = "Disponibles"; width = 24; height = 12; multiple_select = true; }
    : column {
      : button { key = "tododer"; label = ">>"; }
      : button { key = "der"; label = ">"; }
      : button { key = "izq"; label = "<"; }
      : button { key = "todoizq"; label = "<<"; }
    }
    : list_box { key = "camposinc"; label = "Incluidos"; width = 24; height = 12; multiple_select = true; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
  }
}
