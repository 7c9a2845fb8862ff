#!/usr/bin/env python3
"""Reads a tunnel section library file on its own and prints, per section,
its name, kind, closed word, number of outline vertices and mode word."""
import sys

secciones = []
with open(sys.argv[1], "rb") as f:
    datos = f.read().decode("utf-8")
lineas = datos.split("\n")
assert lineas[0] == "*Version 4", lineas[0]
for linea in lineas[1:]:
    if not linea:
        continue
    if linea.startswith("#"):
        items = linea[1:].split(",")
        etiquetados = {i.split(":")[0]: i.split(":")[1] for i in items if ":" in i}
        secciones.append([items[0], items[1], items[2], 0, etiquetados["Mod"]])
        for clave in ("xE", "yE", "dVClaveARasante", "xCR", "yCR", "dRC"):
            float(etiquetados[clave])
    else:
        valores = [float(v) for v in linea.split()]
        assert len(valores) == 6
        secciones[-1][3] += 1
for s in secciones:
    print(" ".join(str(x) for x in s))
