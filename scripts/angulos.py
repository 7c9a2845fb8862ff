#!/usr/bin/env python3
"""Checks that pi is written down in one header only.

roadlib/angulos.h owns every angle constant, one set per convention (the
rounded values the files were made with, the exact ones for geometry). Any
other source file of a library or program that writes a number close to pi,
a multiple of it or one of the usual conversion factors, or takes pi from
M_PI or acos(-1), is reported. Tests and benchmarks may use M_PI and quote
worked numbers as their own independent oracle, so tests/ and bench/ folders
are not held to it.
Prints every such place and exits 1 if there is any.
"""
import math
import os
import re
import sys

PROPIETARIO = "roadlib/angulos.h"
CARPETAS_EXCLUIDAS = {"tests", "bench", ".git", "capturas", "ejemplos"}
# pi times these factors (and their inverses) are angle constants.
FACTORES = [1, 2, 0.5, 1.5, 0.25, 1 / 180, 1 / 200, 1 / 360, 1 / 400]
VALORES = [math.pi * f for f in FACTORES] + [1 / (math.pi * f) for f in FACTORES]
NUMERO = re.compile(r"(?<![\w.])(\d+\.\d*|\.\d+)(?:[eE][-+]?\d+)?")
FUENTE = re.compile(r"\bM_PI\w*\b|\bacos\s*\(\s*-\s*1(\.0*)?\s*\)")


def es_angulo(literal):
    try:
        v = float(literal)
    except ValueError:
        return False
    cifras = len(re.sub(r"[^0-9]", "", literal.split("e")[0].split("E")[0]).lstrip("0"))
    if cifras < 5 or v == 0.0:
        return False
    return any(abs(v - a) <= 1e-4 * a for a in VALORES)


def sin_comentarios(texto):
    texto = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), texto, flags=re.S)
    texto = re.sub(r'"(\\.|[^"\\\n])*"', '""', texto)
    return re.sub(r"//[^\n]*", "", texto)


def revisa(raiz):
    faltas = []
    for dirpath, dirnames, ficheros in os.walk(raiz):
        dirnames[:] = sorted(d for d in dirnames if d not in CARPETAS_EXCLUIDAS and not d.startswith("build"))
        for nombre in sorted(ficheros):
            if not nombre.endswith((".h", ".hpp", ".cpp", ".cc", ".c")):
                continue
            ruta = os.path.join(dirpath, nombre)
            rel = os.path.relpath(ruta, raiz).replace(os.sep, "/")
            if rel == PROPIETARIO:
                continue
            with open(ruta, encoding="utf-8", errors="replace") as f:
                texto = sin_comentarios(f.read())
            for n, linea in enumerate(texto.split("\n"), 1):
                if FUENTE.search(linea):
                    faltas.append(f"{rel}:{n}: takes pi from the library: {linea.strip()}")
                    continue
                for m in NUMERO.finditer(linea):
                    if es_angulo(m.group(0)):
                        faltas.append(f"{rel}:{n}: angle constant {m.group(0)} outside {PROPIETARIO}")
    return faltas


def main():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from dependencias import ejecuta

    return ejecuta(revisa, f"angle constants outside {PROPIETARIO}", f"Every angle constant lives in {PROPIETARIO}")


if __name__ == "__main__":
    sys.exit(main())
