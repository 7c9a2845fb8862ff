// The tunnel commands' dialogs.

// Creates or edits the tunnel project: title, author, the project's files
// and the editors of the road files.
Proyectos : dialog {
  label = "Proyecto de túnel";
  : boxed_column {
    label = "Proyecto";
    : edit_box { key = "nombreProyecto"; label = "Título:"; edit_width = 50; }
    : edit_box { key = "autor"; label = "Autor:"; edit_width = 50; }
    : text { key = "pathProyecto"; width = 70; }
  }
  : boxed_column {
    label = "Ficheros";
    : row {
      : button { key = "eje"; label = "Eje..."; width = 14; fixed_width = true; }
      : text { key = "nomfeje"; width = 28; }
      : text { key = "pkEje"; width = 24; }
      : button { key = "editarEje"; label = "Editar"; width = 10; fixed_width = true; }
    }
    : row {
      : button { key = "rasante"; label = "Rasante..."; width = 14; fixed_width = true; }
      : text { key = "nomfrasante"; width = 28; }
      : text { key = "pkRasante"; width = 24; }
      : button { key = "editarRasante"; label = "Editar"; width = 10; fixed_width = true; }
    }
    : row {
      : button { key = "peraltes"; label = "Peraltes..."; width = 14; fixed_width = true; }
      : text { key = "nomfperaltes"; width = 28; }
      : text { key = "pkPeraltes"; width = 24; }
      : button { key = "editarPeraltes"; label = "Editar"; width = 10; fixed_width = true; }
    }
    : row {
      : button { key = "perfiles"; label = "Perfiles..."; width = 14; fixed_width = true; }
      : text { key = "nomfperfiles"; width = 52; }
      : button { key = "editarPerfiles"; label = "Editar"; width = 10; fixed_width = true; }
    }
    : row {
      : button { key = "puntos"; label = "Puntos..."; width = 14; fixed_width = true; }
      : text { key = "nomfpuntos"; width = 28; }
      : text { key = "numPuntos"; width = 24; }
    }
    : row {
      : button { key = "bases"; label = "Bases..."; width = 14; fixed_width = true; }
      : text { key = "nomfbases"; width = 52; }
    }
    : row {
      : button { key = "secciones"; label = "Secciones..."; width = 14; fixed_width = true; }
      : text { key = "nomfsecciones"; width = 52; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// What the current project holds.
Informacion : dialog {
  label = "Información del proyecto";
  : boxed_column {
    label = "Proyecto";
    : row { : text { label = "Nombre:"; width = 12; } : text { key = "nombreProyecto"; width = 60; } }
    : row { : text { label = "Fichero:"; width = 12; } : text { key = "pathProyecto"; width = 60; } }
  }
  : boxed_column {
    label = "Eje";
    : text { key = "pathEje"; width = 72; }
    : row {
      : text { label = "P.K. inicial:"; width = 14; } : text { key = "pkInicialEje"; width = 14; }
      : text { label = "P.K. final:"; width = 14; } : text { key = "pkFinalEje"; width = 14; }
    }
  }
  : boxed_column {
    label = "Rasante";
    : text { key = "pathRasante"; width = 72; }
    : row {
      : text { label = "P.K. inicial:"; width = 14; } : text { key = "pkInicialRasante"; width = 14; }
      : text { label = "P.K. final:"; width = 14; } : text { key = "pkFinalRasante"; width = 14; }
    }
  }
  : boxed_column {
    label = "Puntos";
    : text { key = "pathPuntos"; width = 72; }
    : row { : text { label = "Líneas:"; width = 14; } : text { key = "numeroPuntos"; width = 14; } }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "accept"; label = "Aceptar"; is_default = true; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// Groups the survey points into measured profiles and writes them as the
// project's measured cross sections.
CalculaPerfiles : dialog {
  label = "Cálculo de perfiles medidos";
  : boxed_column {
    label = "Tramo";
    : row {
      : edit_box { key = "pkinicial"; label = "P.K. inicial:"; edit_width = 12; }
      : edit_box { key = "pkfinal"; label = "P.K. final:"; edit_width = 12; }
    }
  }
  : boxed_column {
    label = "Agrupación de los puntos";
    : row {
      : edit_box { key = "intervalopk"; label = "Intervalo de P.K.:"; edit_width = 10; }
      : edit_box { key = "tolpk"; label = "Tolerancia de P.K.:"; edit_width = 10; }
    }
    : row { : edit_box { key = "puntosminimos"; label = "Mínimo de puntos por perfil:"; edit_width = 6; } }
    : toggle { key = "perfilesmanuales"; label = "Perfiles por el código de los puntos (manuales)"; }
    : toggle { key = "redondeaPk"; label = "Redondear el P.K. de los perfiles al intervalo"; }
    : toggle { key = "nomultiplos"; label = "Incluir perfiles en P.K. que no son múltiplos del intervalo"; }
  }
  : boxed_column {
    label = "Perfiles";
    : toggle { key = "cerrado"; label = "Perfiles cerrados"; }
    : toggle { key = "inclinarPerfiles"; label = "Perfiles perpendiculares a la rasante"; }
  }
  : boxed_column {
    label = "Fichero de perfiles medidos";
    : row {
      : button { key = "perfiles"; label = "Fichero..."; width = 14; fixed_width = true; }
      : text { key = "ficheroPerfiles"; width = 44; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// Every surveyed point of the project with its chainage, offset, height
// above the grade line and distance from the theoretical section.
ListadoDePuntos : dialog {
  label = "Listado de puntos";
  : text { label = "Punto, X, Y, Z, P.K., desplazamiento, altura sobre la rasante, distancia a la sección teórica y código"; }
  : list_box { key = "lista"; width = 120; height = 20; tabs = "13 25 37 46 58 67 76 85"; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "imprimir"; label = "Imprimir..."; width = 12; }
    : button { key = "accept"; label = "Cerrar"; is_default = true; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// What the area listing lists: the measured profiles' file, the chainage
// range, the distance filter, the clipping level and the road surface.
ConfigListadoAreas : dialog {
  label = "Listado de áreas";
  : boxed_column {
    label = "Perfiles medidos";
    : row {
      : button { key = "botonFichero"; label = "Fichero..."; width = 14; fixed_width = true; }
      : text { key = "fichero"; width = 40; }
    }
    : row {
      : edit_box { key = "pkinicial"; label = "P.K. inicial:"; edit_width = 12; }
      : edit_box { key = "pkfinal"; label = "P.K. final:"; edit_width = 12; }
    }
  }
  : boxed_column {
    label = "Comparación con la sección teórica";
    : edit_box { key = "epsilonmaximo"; label = "Distancia máxima a la sección (m):"; edit_width = 10; }
    : edit_box { key = "cotaClip"; label = "Cota de recorte sobre la rasante (m):"; edit_width = 10; }
    : toggle { key = "incluirrodadura"; label = "Cerrar la sección por la rodadura"; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The same choices for the volume listing.
ListadoDeVolumenesET : dialog {
  label = "Listado de volúmenes";
  : boxed_column {
    label = "Perfiles medidos";
    : row {
      : button { key = "botonFichero"; label = "Fichero..."; width = 14; fixed_width = true; }
      : text { key = "fichero"; width = 40; }
    }
    : row {
      : edit_box { key = "pkinicial"; label = "P.K. inicial:"; edit_width = 12; }
      : edit_box { key = "pkfinal"; label = "P.K. final:"; edit_width = 12; }
    }
  }
  : boxed_column {
    label = "Comparación con la sección teórica";
    : edit_box { key = "epsilonmaximo"; label = "Distancia máxima a la sección (m):"; edit_width = 10; }
    : edit_box { key = "cotaClip"; label = "Cota de recorte sobre la rasante (m):"; edit_width = 10; }
    : toggle { key = "incluirrodadura"; label = "Cerrar la sección por la rodadura"; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// Developed perimeter of every profile and the surface between profiles.
ListadoAreas : dialog {
  label = "Perímetros y superficies";
  : text { label = "P.K., perímetro desarrollado (m) y, entre perfiles, superficie (m²)"; }
  : list_box { key = "lista"; width = 60; height = 20; tabs = "14 28"; }
  : text { key = "perimetroTotal"; width = 50; }
  : text { key = "areaTotal"; width = 50; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "imprimir"; label = "Imprimir..."; width = 12; }
    : button { key = "accept"; label = "Cerrar"; is_default = true; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// Over-break, under-break and excavated areas of every profile and the
// volumes between profiles.
ListadoDeVolumenes : dialog {
  label = "Áreas y volúmenes";
  : text { label = "P.K., áreas sobreexcavada, infraexcavada y excavada (m²) y, entre perfiles, sus volúmenes (m³)"; }
  : list_box { key = "lista"; width = 100; height = 20; tabs = "14 28 42 56 70 84"; }
  : text { key = "totalvsobreex"; width = 50; }
  : text { key = "totalvex"; width = 50; }
  : text { key = "totalexcavado"; width = 50; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "imprimir"; label = "Imprimir..."; width = 12; }
    : button { key = "accept"; label = "Cerrar"; is_default = true; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The section library: its sections, and new, edit and delete.
Secciones : dialog {
  label = "Biblioteca de secciones";
  : text { label = "Sección, clave a rasante, eje a centro, rasante a eje (m)"; }
  : list_box { key = "listaSecciones"; width = 60; height = 10; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "nuevaSeccion"; label = "Nueva..."; width = 12; }
    : button { key = "editarSeccion"; label = "Editar..."; width = 12; }
    : button { key = "borrarSeccion"; label = "Borrar"; width = 12; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// One section of the library: its name, reference distances (typed, or
// measured in the drawing with the "<" buttons) and placement mode.
DefinirSecciones : dialog {
  label = "Definición de la sección";
  : row {
    : image { key = "imagen"; width = 40; height = 17; }
    : column {
      : edit_box { key = "nombre"; label = "Nombre:"; edit_width = 16; }
      : row {
        : edit_box { key = "distVClaveARasante"; label = "Clave a rasante (vertical):"; edit_width = 10; }
        : button { key = "designarDistVClaveARasante"; label = "<"; width = 4; fixed_width = true; }
      }
      : row {
        : edit_box { key = "distHEjeACentro"; label = "Eje a centro (horizontal):"; edit_width = 10; }
        : button { key = "designarDistHEjeACentro"; label = "<"; width = 4; fixed_width = true; }
      }
      : row {
        : edit_box { key = "distHRasanteAEje"; label = "Rasante a eje (horizontal):"; edit_width = 10; }
        : button { key = "designarDistHRasanteAEje"; label = "<"; width = 4; fixed_width = true; }
      }
      : row {
        : edit_box { key = "espesor"; label = "Espesor:"; edit_width = 10; }
        : button { key = "designarEspesor"; label = "<"; width = 4; fixed_width = true; }
      }
      : edit_box { key = "distRectaCurva"; label = "Recta a curva:"; edit_width = 10; }
    }
  }
  : boxed_radio_column {
    key = "avanzado";
    label = "Colocación de la sección en el peralte";
    : radio_button { key = "0"; label = "Distancia fija de la clave a la rasante"; }
    : radio_button { key = "1"; label = "Distancia fija de la clave a la rodadura"; }
    : radio_button { key = "2"; label = "Distancia fija entre recta y curva"; }
    : radio_button { key = "3"; label = "Bascular la sección con el peralte"; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The sections along the axis: each assignment governs the stretch that
// ends at its chainage, with an optional forepoling umbrella.
AsignaSecciones : dialog {
  label = "Asignación de secciones";
  : row {
    : list_box { key = "listaSecciones"; label = "Secciones:"; width = 18; height = 10; }
    : list_box { key = "listaAsignaciones"; label = "P.K. final, sección, paraguas (longitud, ángulo):"; width = 50; height = 10; }
  }
  : boxed_column {
    label = "Asignación";
    : row { : text { label = "P.K. del eje:"; width = 14; } : text { key = "pkMaximo"; width = 30; } }
    : edit_box { key = "pkFinal"; label = "P.K. final del tramo:"; edit_width = 12; }
    : row {
      : toggle { key = "paraguas"; label = "Paraguas"; }
      : edit_box { key = "longParaguas"; label = "Longitud (m):"; edit_width = 8; }
      : edit_box { key = "angulo"; label = "Ángulo (grados):"; edit_width = 8; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "insertarAsignacion"; label = "Insertar"; width = 12; }
    : button { key = "editarAsignacion"; label = "Editar..."; width = 12; }
    : button { key = "borrarAsignacion"; label = "Borrar"; width = 12; }
    : button { key = "borrarTodo"; label = "Borrar todo"; width = 12; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// One assignment: its section, the chainage where its stretch ends and its
// umbrella.
EditaAsignacion : dialog {
  label = "Editar la asignación";
  : list_box { key = "seccion"; label = "Sección:"; width = 24; height = 6; }
  : edit_box { key = "pkFinal"; label = "P.K. final del tramo:"; edit_width = 12; }
  : toggle { key = "paraguas"; label = "Paraguas"; }
  : edit_box { key = "longParaguas"; label = "Longitud (m):"; edit_width = 8; }
  : edit_box { key = "angulo"; label = "Ángulo (grados):"; edit_width = 8; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// Draws measured or theoretical profiles, continuous or on framed sheets,
// with the live count of profiles and sheets.
DibujarPerfiles2 : dialog {
  label = "Dibujar perfiles";
  : boxed_column {
    label = "Perfiles medidos";
    : row {
      : button { key = "botonFichero"; label = "Fichero..."; width = 14; fixed_width = true; }
      : text { key = "fichero"; width = 40; }
    }
    : row {
      : edit_box { key = "pkInicial"; label = "P.K. inicial:"; edit_width = 12; }
      : edit_box { key = "pkFinal"; label = "P.K. final:"; edit_width = 12; }
    }
    : row {
      : edit_box { key = "incPk"; label = "Intervalo de P.K.:"; edit_width = 8; }
      : edit_box { key = "epsilonMaximo"; label = "Distancia máxima:"; edit_width = 8; }
    }
    : row {
      : edit_box { key = "cotaClip"; label = "Cota de corte:"; edit_width = 8; }
      : toggle { key = "incluirrodadura"; label = "Incluir la rodadura"; }
    }
  }
  : row {
    : boxed_column {
      label = "Textos";
      : toggle { key = "pk"; label = "P.K."; }
      : toggle { key = "cota"; label = "Cota de rasante"; }
      : toggle { key = "peralte"; label = "Peralte"; }
      : toggle { key = "coordenadas"; label = "Coordenadas"; }
      : toggle { key = "superficie"; label = "Superficies"; }
    }
    : boxed_column {
      label = "Puntos medidos";
      : toggle { key = "numpuntos"; label = "Nombre del punto"; }
      : toggle { key = "epsilon"; label = "Desviación"; }
      : toggle { key = "acotacion"; label = "Línea de acotación"; }
      : toggle { key = "cotaspuntos"; label = "Cota del punto"; }
    }
  }
  : boxed_column {
    label = "Hojas";
    : row {
      : popup_list { key = "dimpapel"; label = "Formato:"; edit_width = 14; }
      : popup_list { key = "escala"; label = "Escala 1:"; edit_width = 10; }
    }
    : row {
      : edit_box { key = "alttexto"; label = "Altura de texto:"; edit_width = 8; }
      : toggle { key = "rejilla"; label = "Rejilla"; }
    }
    : row {
      : text { label = "Perfiles:"; width = 10; } : text { key = "numPerfiles"; width = 10; }
      : text { label = "Hojas:"; width = 8; } : text { key = "numHojas"; width = 20; }
    }
    : row { : edit_box { key = "numColumnas"; label = "Columnas de hojas:"; edit_width = 6; fixed_width = true; } }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The tunnel in 3D: chainage range, grouping of the surveyed points into
// profiles, the step of the longitudinal lines and what is drawn.
DibujarPerfiles3D : dialog {
  label = "Dibujar el túnel en 3D";
  : boxed_column {
    label = "Tramo";
    : row {
      : edit_box { key = "pkinicial"; label = "P.K. inicial:"; edit_width = 12; }
      : edit_box { key = "pkfinal"; label = "P.K. final:"; edit_width = 12; }
    }
  }
  : boxed_column {
    label = "Perfiles medidos";
    : row {
      : edit_box { key = "intervalopk"; label = "Intervalo de P.K.:"; edit_width = 10; }
      : edit_box { key = "tolpk"; label = "Tolerancia de P.K.:"; edit_width = 10; }
    }
    : edit_box { key = "epsilonmaximo"; label = "Desviación máxima:"; edit_width = 10; }
    : toggle { key = "nomultiplos"; label = "Incluir perfiles fuera de los múltiplos del intervalo"; }
    : toggle { key = "perfilesmanuales"; label = "Perfiles por el código de los puntos"; }
    : toggle { key = "inclinarSecciones"; label = "Perfiles perpendiculares a la rasante"; }
  }
  : boxed_column {
    label = "Secciones teóricas";
    : edit_box { key = "intervalo"; label = "Paso de las líneas longitudinales:"; edit_width = 10; }
    : toggle { key = "incluirrodadura"; label = "Incluir la rodadura"; }
  }
  : boxed_row {
    label = "Dibujar";
    : column {
      : toggle { key = "puntosmed"; label = "Puntos medidos"; }
      : toggle { key = "perfilesmed"; label = "Perfiles medidos"; }
    }
    : column {
      : toggle { key = "puntosteo"; label = "Puntos teóricos"; }
      : toggle { key = "perfilesteo"; label = "Perfiles teóricos"; }
      : toggle { key = "lineaslongitudinalesteo"; label = "Líneas longitudinales teóricas"; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The centre deviation of the measured profiles: the file and the stretch.
DesviacionDialog : dialog {
  label = "Desplazamiento del centro de los perfiles";
  : boxed_column {
    label = "Perfiles medidos";
    : row {
      : button { key = "perfiles"; label = "Fichero..."; width = 14; fixed_width = true; }
      : text { key = "ficheroPerfiles"; width = 40; }
    }
    : row {
      : edit_box { key = "pkInicial"; label = "P.K. inicial:"; edit_width = 12; }
      : edit_box { key = "pkFinal"; label = "P.K. final:"; edit_width = 12; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The fitted centre of every measured profile.
ListadoDesviacionDialog : dialog {
  label = "Desplazamiento del centro de los perfiles";
  : text { label = "P.K.\tDesplazamiento\tAltura\tX centro\tY centro\tZ centro"; tabs = "12 28 40 54 68 82"; }
  : list_box { key = "lista"; width = 96; height = 16; tabs = "12 28 40 54 68 82"; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "imprimir"; label = "Imprimir..."; width = 12; }
    : button { key = "dibujar"; label = "Dibujar..."; width = 12; }
    : button { key = "cancel"; label = "Cerrar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The sheets of the centre-deviation drawing.
DibujaDesviacion : dialog {
  label = "Dibujar el desplazamiento del centro";
  : row {
    : boxed_column {
      label = "Hojas";
      : popup_list { key = "escala"; label = "Escala 1:"; edit_width = 10; }
      : edit_box { key = "alttexto"; label = "Altura de texto:"; edit_width = 8; }
      : popup_list { key = "dimpapel"; label = "Formato:"; edit_width = 14; }
      : toggle { key = "rejilla"; label = "Cuadrícula del perfil"; }
      : edit_box { key = "numColumnas"; label = "Columnas de hojas:"; edit_width = 6; }
      : row {
        : text { label = "Perfiles:"; width = 12; }
        : text { key = "numPerfiles"; width = 10; }
      }
      : row {
        : text { label = "Hojas:"; width = 12; }
        : text { key = "numHojas"; width = 34; }
      }
    }
    : boxed_column {
      label = "Rotular";
      : toggle { key = "pk"; label = "P.K."; }
      : toggle { key = "superficie"; label = "Superficie"; }
      : toggle { key = "desplazamiento"; label = "Desplazamiento del centro"; }
      : toggle { key = "coordenadas"; label = "Coordenadas del centro"; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// Two cross-section files of one tunnel compared: the files and the stretch.
ComparaTransversales : dialog {
  label = "Comparar transversales";
  : boxed_column {
    label = "Ficheros";
    : row {
      : button { key = "transversal1"; label = "Primero..."; width = 14; fixed_width = true; }
      : text { key = "fichero1"; width = 30; }
      : text { key = "rango1"; width = 26; }
    }
    : row {
      : button { key = "transversal2"; label = "Segundo..."; width = 14; fixed_width = true; }
      : text { key = "fichero2"; width = 30; }
      : text { key = "rango2"; width = 26; }
    }
  }
  : boxed_row {
    label = "Tramo común";
    : edit_box { key = "pkInicial"; label = "P.K. inicial:"; edit_width = 12; }
    : edit_box { key = "pkFinal"; label = "P.K. final:"; edit_width = 12; }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// Areas between the two files' profiles and the volumes between chainages.
VolumenTransversales : dialog {
  label = "Superficies y volúmenes entre transversales";
  : text { label = "P.K.\t   Sup. ext.\t   Sup. int.\t   Dif. P.K.\t   Vol. ext.\t   Vol. int."; tabs = "13 26 39 52 65 78"; }
  : list_box { key = "lista"; width = 96; height = 16; tabs = "13 26 39 52 65 78"; }
  : text { key = "totalvsobreex"; width = 60; }
  : text { key = "totalvex"; width = 60; }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "imprimir"; label = "Imprimir..."; width = 12; }
    : button { key = "dibujar"; label = "Dibujar..."; width = 12; }
    : button { key = "cancel"; label = "Cerrar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}

// The sheets of the comparison drawing.
DibujaTransversales : dialog {
  label = "Dibujar la comparación de transversales";
  : row {
    : boxed_column {
      label = "Hojas";
      : popup_list { key = "escala"; label = "Escala 1:"; edit_width = 10; }
      : edit_box { key = "alttexto"; label = "Altura de texto:"; edit_width = 8; }
      : popup_list { key = "dimpapel"; label = "Formato:"; edit_width = 14; }
      : toggle { key = "rejilla"; label = "Cuadrícula del perfil"; }
      : edit_box { key = "numColumnas"; label = "Columnas de hojas:"; edit_width = 6; }
      : row {
        : text { label = "Perfiles:"; width = 12; }
        : text { key = "numPerfiles"; width = 10; }
      }
      : row {
        : text { label = "Hojas:"; width = 12; }
        : text { key = "numHojas"; width = 34; }
      }
    }
    : boxed_column {
      label = "Rotular";
      : toggle { key = "pk"; label = "P.K."; }
      : toggle { key = "superficie"; label = "Superficies"; }
      : toggle { key = "epsilon"; label = "Diferencias de medición"; }
      : toggle { key = "acotacion"; label = "Líneas de acotación"; }
    }
  }
  : row {
    fixed_width = true;
    alignment = centered;
    : button { key = "aceptar"; label = "Aceptar"; is_default = true; width = 12; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; width = 12; }
    : button { key = "ayuda"; label = "Ayuda"; width = 12; }
  }
}
