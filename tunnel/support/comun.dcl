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

// Where a listing goes: title, page numbers, destination and its options,
// the printer and the set-up of the destinations.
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
    : boxed_row {
      key = "impresora";
      label = "Impresora";
      : text { key = "nombre_impresora"; width = 30; }
      : button { key = "seleccionar"; label = "Seleccionar..."; }
    }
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

// The printer a listing is printed on.
impresoras : dialog {
  label = "Imprimir";
  : list_box { key = "impresoras"; label = "Impresora"; width = 40; height = 8; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
  }
}

// Set-up of the printer destination.
confimpresora : dialog {
  label = "Configuración de la impresora";
  : boxed_column {
    label = "Impresora";
    : toggle { key = "pordefecto"; label = "Usar la impresora predeterminada"; }
    : popup_list { key = "modo"; label = "Modo de impresión:"; width = 20; }
    : edit_box { key = "carpeta"; label = "Carpeta de la impresora a fichero PDF:"; edit_width = 30; }
  }
  : boxed_row {
    label = "Márgenes (mm)";
    : edit_box { key = "izquierdo"; label = "Izquierdo:"; edit_width = 5; }
    : edit_box { key = "superior"; label = "Superior:"; edit_width = 5; }
    : edit_box { key = "derecho"; label = "Derecho:"; edit_width = 5; }
    : edit_box { key = "inferior"; label = "Inferior:"; edit_width = 5; }
  }
  : boxed_column {
    label = "Letra";
    : edit_box { key = "letra"; label = "Tipo de letra:"; edit_width = 20; }
    : edit_box { key = "altura"; label = "Altura en la tabla (puntos; negativa: celda):"; edit_width = 5; }
    : edit_box { key = "tamano"; label = "Tamaño en modo texto (puntos):"; edit_width = 5; }
  }
  : boxed_column {
    label = "Página";
    : toggle { key = "cuadricula"; label = "Recuadrar las celdas"; }
    : toggle { key = "fecha"; label = "Imprimir la fecha"; }
    : edit_box { key = "lineas"; label = "Líneas por página (modo texto):"; edit_width = 5; }
    : edit_box { key = "columnas"; label = "Columnas por página (modo texto):"; edit_width = 5; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
  }
}

// Set-up of the word-processor destination.
confword : dialog {
  label = "Configuración del procesador de textos";
  : edit_box { key = "plantilla"; label = "Plantilla de estilos:"; edit_width = 30; }
  : boxed_column {
    label = "Estilos de párrafo";
    : edit_box { key = "titulo"; label = "Títulos:"; edit_width = 20; }
    : edit_box { key = "normal"; label = "Texto:"; edit_width = 20; }
    : edit_box { key = "cabecera"; label = "Títulos de columna:"; edit_width = 20; }
    : edit_box { key = "listado"; label = "Valores:"; edit_width = 20; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
  }
}

// Set-up of the table in the drawing.
confdibujo : dialog {
  label = "Configuración de la tabla en el dibujo";
  : edit_box { key = "capa"; label = "Capa:"; edit_width = 20; }
  : edit_box { key = "altura"; label = "Altura del texto:"; edit_width = 8; }
  : toggle { key = "tablas"; label = "Dibujar una tabla (si no, textos)"; }
  : toggle { key = "cuadricula"; label = "Recuadrar los textos"; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
  }
}

// Set-up of the PDF destination.
confpdf : dialog {
  label = "Configuración del documento PDF";
  : row {
    : popup_list { key = "hoja"; label = "Hoja:"; width = 16; }
    : popup_list { key = "orientacion"; label = "Orientación:"; width = 16; }
  }
  : boxed_row {
    label = "Márgenes (mm)";
    : edit_box { key = "izquierdo"; label = "Izquierdo:"; edit_width = 5; }
    : edit_box { key = "superior"; label = "Superior:"; edit_width = 5; }
    : edit_box { key = "derecho"; label = "Derecho:"; edit_width = 5; }
    : edit_box { key = "inferior"; label = "Inferior:"; edit_width = 5; }
  }
  : boxed_column {
    label = "Letras (puntos)";
    : row {
      : popup_list { key = "fuentetitulo"; label = "Títulos:"; width = 26; }
      : edit_box { key = "puntostitulo"; edit_width = 4; }
    }
    : row {
      : popup_list { key = "fuentecabecera"; label = "Columnas:"; width = 26; }
      : edit_box { key = "puntoscabecera"; edit_width = 4; }
    }
    : row {
      : popup_list { key = "fuentelistado"; label = "Valores:"; width = 26; }
      : edit_box { key = "puntoslistado"; edit_width = 4; }
    }
  }
  : toggle { key = "cuadricula"; label = "Recuadrar las celdas"; }
  : toggle { key = "fecha"; label = "Imprimir la fecha"; }
  : toggle { key = "ver"; label = "Abrir el documento al guardarlo"; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
  }
}
