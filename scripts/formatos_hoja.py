#!/usr/bin/python3
"""Makes the frame blocks of the sheet formats of the tunnel plug-in.

  scripts/formatos_hoja.py

Reads tunnel/instalacion/datos/secciones/hojas.dat and writes, for every
format, tunnel/instalacion/bloques/FORMATOS/<NAME>.dxf: the sheet's edge, the
drawing area's border and a title block whose attribute definitions stand
in the order in which the plug-in answers them. The sixth format is the
profile-grid sheet (one profile a sheet): its title block carries the
profile's chainage, grade elevation and areas.
"""
import os
import sys

import ezdxf

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tunnel", "instalacion")

# (tag, caption) in the order of the answers.
HOJA = [("ESCALA", "Escala"), ("TITULO", "Obra"), ("SUBTITULO", "Plano"), ("HOJA", "Hoja"),
        ("HOJAS", "De"), ("TIPO", "Dibujo"), ("FECHA", "Fecha"), ("COMENTARIO", "Autor")]
PERFIL = [("FECHA", "Fecha"), ("TITULO", "Obra"), ("PK", "P.K."), ("COTA", "Cota rasante"),
          ("LONGITUD2", "Longitud"), ("LONGITUD3", "Longitud"), ("SOBREEXCAVACION", "Sobreexcavación"),
          ("INFRAEXCAVACION", "Infraexcavación"), ("AREATEORICA", "Área teórica"),
          ("AREAMEDIDA", "Área medida"), ("COMENTARIO", "Autor")]


def formatos():
    with open(os.path.join(RAIZ, "datos", "secciones", "hojas.dat"), encoding="ascii") as f:
        for linea in f:
            p = linea.split()
            if len(p) == 11:
                yield p[0], [float(x) for x in p[1:]]


def marco(nombre, v, atributos):
    w, h, x1, y1, mr, mt = v[:6]
    x2, y2 = w - mr, h - mt
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4  # millimetres
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (w, 0), (w, h), (0, h)], close=True, dxfattribs={"color": 8})
    msp.add_lwpolyline([(x1, 10), (x2, 10), (x2, y2), (x1, y2)], close=True, dxfattribs={"lineweight": 50})
    # The title block: one row of caption and value per attribute, at the
    # lower right, under the drawing area.
    fila = 5.0
    ancho = 150.0
    xb = x2 - ancho
    alto = fila * len(atributos)
    yb = 10.0
    msp.add_lwpolyline([(xb, yb), (x2, yb), (x2, yb + alto), (xb, yb + alto)], close=True)
    msp.add_line((xb + 40, yb), (xb + 40, yb + alto))
    for i, (etiqueta, rotulo) in enumerate(atributos):
        y = yb + alto - fila * (i + 1)
        if i:
            msp.add_line((xb, y + fila), (x2, y + fila))
        msp.add_text(rotulo, dxfattribs={"height": 2.5, "insert": (xb + 2, y + 1.25)})
        msp.add_attdef(etiqueta, (xb + 42, y + 1.25), dxfattribs={"height": 2.5, "prompt": rotulo})
    destino = os.path.join(RAIZ, "bloques", "FORMATOS", nombre + ".dxf")
    doc.saveas(destino)
    return destino


def main():
    for i, (nombre, v) in enumerate(formatos()):
        print(marco(nombre, v, PERFIL if i == 5 else HOJA))
    return 0


if __name__ == "__main__":
    sys.exit(main())
