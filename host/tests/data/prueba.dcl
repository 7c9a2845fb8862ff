// Dialogs of the host's tests: every kind of tile.
@include "comun.dcl"

Proyectos : dialog {
  label = "Proyecto de túnel";
  : boxed_column {
    label = "Datos del proyecto";
    : edit_box { key = "nombreProyecto"; label = "Título:"; edit_width = 30; }
    : edit_box { key = "autor"; label = "Autor:"; edit_width = 30; value = "Anónimo"; }
  }
  : row {
    : boton_editar { key = "editarEje"; label = "Editar eje"; action = "(command \"_.quit\")"; }
    : boton_editar { key = "editarRasante"; label = "Editar rasante"; }
  }
  : toggle { key = "contar"; label = "Contar puntos"; value = "1"; }
  : boxed_radio_row {
    key = "destino";
    label = "Destino";
    : radio_button { key = "imp"; label = "Impresora"; }
    : radio_button { key = "fich"; label = "Fichero"; value = "1"; }
    : radio_button { key = "html"; label = "HTML"; }
  }
  : row {
    : list_box { key = "secciones"; label = "Secciones"; height = 6; width = 24; multiple_select = true; }
    : column {
      : popup_list { key = "escala"; label = "Escala"; list = "1:100\n1:200\n1:500"; value = "1"; }
      : text { key = "numPuntos"; label = "Puntos: 0"; }
      : spacer { height = 1; }
    }
  }
  ok_cancel_help;
  errtile;
}

Esquema : dialog {
  label = "Esquema de la sección";
  : row {
    : image { key = "esquema"; width = 30; height = 10; color = 0; }
    : image_button { key = "boton_imagen"; width = 12; height = 5; }
  }
  : radio_column {
    key = "avanzado";
    label = "Modo";
    : radio_button { key = "0"; label = "Básico"; value = "1"; }
    : radio_button { key = "1"; label = "Avanzado"; }
  }
  : text { label = "Pulse la imagen para elegir el lado"; }
  ok_only;
}
