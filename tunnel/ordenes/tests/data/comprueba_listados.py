#!/usr/bin/env python3
"""Checks the printed tunnel listings against quantities computed here, from
the measured file and the section's polygon, with shapely (GEOS) and the
average-end-area rule.

  comprueba_listados.py celdas PAGINA.html
      the declared character set and the table's cells, one row a line
  comprueba_listados.py igual PAGINA.html TEXTO.txt
      the text listing's table holds the page's rows, token by token
  comprueba_listados.py cerrados PAGINA.html PERFILES.tra "x y x y ..." PK0 PK1
      closed profiles against the closed section: areas and volumes
  comprueba_listados.py anillos PAGINA.html PERFILES.tra RADIO_TEORICO PK0 PK1
      half rings over an open arch: areas within the chord error of the ring
Prints "BIEN" or the differences found."""
import math
import re
import sys
from html.parser import HTMLParser


def lee_pagina(ruta):
    datos = open(ruta, "rb").read()
    m = re.search(rb"charset=([-\w]+)", datos)
    charset = m.group(1).decode() if m else "ascii"
    texto = datos.decode(charset)

    class Lector(HTMLParser):
        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.filas, self.fila, self.celda = [], [], None

        def handle_starttag(self, tag, attrs):
            if tag == "td":
                self.cierra()
                self.celda = ""
            elif tag == "tr":
                self.cierra()
                self.filas.append(self.fila)
                self.fila = []

        def handle_endtag(self, tag):
            if tag == "table":
                self.cierra()
                if self.fila:
                    self.filas.append(self.fila)
                    self.fila = []

        def cierra(self):
            if self.celda is not None:
                self.fila.append(self.celda.strip())
                self.celda = None

        def handle_data(self, d):
            if self.celda is not None:
                self.celda += d

    lector = Lector()
    lector.feed(texto)
    lector.cierra()
    if lector.fila:
        lector.filas.append(lector.fila)
    return charset, [f for f in lector.filas if f]


def lee_tra(ruta, pk0, pk1):
    perfiles = {}
    for linea in open(ruta, encoding="latin-1"):
        p = linea.split()
        if len(p) < 3:
            continue
        pk, x, z = float(p[0]), float(p[1]), float(p[2])
        if pk0 <= pk <= pk1:
            perfiles.setdefault(pk, []).append((x, z - 100.0))
    return [(pk, perfiles[pk]) for pk in sorted(perfiles)]


def num(t):
    return float(t.split()[0])


def compara_volumenes(filas, esperadas, tolerancia, fallos):
    """filas: the page's rows after the titles; esperadas: (pk, fuera, dentro)."""
    datos = [f for f in filas[1:] if len(f) == 5]
    perfiles = [f for f in datos if f[0]]
    intervalos = [f for f in datos if not f[0] and f[3] and not f[3].startswith("Total")
                  and not f[3].endswith("m³")]
    if len(perfiles) != len(esperadas):
        fallos.append("perfiles %d, esperados %d" % (len(perfiles), len(esperadas)))
        return
    tf = td = 0.0
    for i, (f, (pk, fuera, dentro)) in enumerate(zip(perfiles, esperadas)):
        for nombre, v, e in (("pk", num(f[0]), pk), ("fuera", num(f[1]), fuera), ("dentro", num(f[2]), dentro)):
            if abs(v - e) > tolerancia:
                fallos.append("%s %.3f: %.6f, esperado %.6f" % (nombre, pk, v, e))
        if i > 0:
            p = esperadas[i - 1]
            h = (pk - p[0]) / 2
            vf, vd = (fuera + p[1]) * h, (dentro + p[2]) * h
            tf += vf
            td += vd
            g = intervalos[i - 1]
            for nombre, v, e in (("vol. fuera", num(g[3]), vf), ("vol. dentro", num(g[4]), vd)):
                if abs(v - e) > tolerancia * (pk - p[0]):
                    fallos.append("%s %.3f: %.6f, esperado %.6f" % (nombre, pk, v, e))
    totales = datos[-1]
    for nombre, v, e in (("total fuera", num(totales[3]), tf), ("total dentro", num(totales[4]), td)):
        if abs(v - e) > tolerancia * 100:
            fallos.append("%s: %.6f, esperado %.6f" % (nombre, v, e))
    if not (totales[3].endswith("m³") and totales[4].endswith("m³")):
        fallos.append("totales sin unidad: %r" % totales)


def main():
    modo, pagina = sys.argv[1], sys.argv[2]
    charset, filas = lee_pagina(pagina)
    fallos = []
    if modo == "celdas":
        print("charset", charset)
        for f in filas:
            print("|".join(f))
        return
    if modo == "igual":
        lineas = open(sys.argv[3], encoding="utf-8").read().split("\n")
        cuerpo = lineas[[i for i, l in enumerate(lineas) if l.strip().startswith("---")][0] + 1:]
        cuerpo = [l.split() for l in cuerpo if l.strip()]
        html = [" ".join(f).split() for f in filas[1:]]
        html = [f for f in html if f]
        if cuerpo != html:
            fallos.append("el texto y la página difieren:\n%r\n%r" % (cuerpo, html))
    elif modo == "cerrados":
        from shapely.geometry import Polygon
        v = [float(x) for x in sys.argv[4].split()]
        teorica = Polygon(list(zip(v[0::2], v[1::2])))
        esperadas = []
        for pk, puntos in lee_tra(sys.argv[3], float(sys.argv[5]), float(sys.argv[6])):
            m = Polygon(puntos)
            esperadas.append((pk, m.difference(teorica).area, teorica.difference(m).area))
        if len(esperadas) < 3 or not any(d > 0.1 for _, _, d in esperadas):
            fallos.append("los perfiles no infraexcavan: %r" % esperadas)
        compara_volumenes(filas, esperadas, 0.0015, fallos)
    elif modo == "anillos":
        r = float(sys.argv[4])
        esperadas = []
        for pk, puntos in lee_tra(sys.argv[3], float(sys.argv[5]), float(sys.argv[6])):
            rm = math.hypot(*puntos[0])
            n = len(puntos) - 1
            perdida = n * rm * rm / 2 * (math.pi / n - math.sin(math.pi / n))
            na = math.ceil(r * math.pi / 0.25)
            perdida_arco = na * r * r / 2 * (math.pi / na - math.sin(math.pi / na))
            anillo = math.pi * (rm * rm - r * r) / 2 - perdida
            # the listed area lies between the ring less the profile's chords
            # and that plus the arch's chords: the middle, within half of it
            esperadas.append((pk, anillo + perdida_arco / 2, 0.0))
            tolerancia = perdida_arco / 2 + 0.0015
        compara_volumenes(filas, esperadas, tolerancia, fallos)
    print("BIEN" if not fallos else "\n".join(fallos))


main()
