#!/usr/bin/env python3
"""Checks that the folders include one another only downwards.

The libraries form layers: platform <- roadlib <- cad <- appkit <- canvas <-
editors, with the converter, the CAD host and the tunnel plug-in beside them.
A folder may include its own headers and those of the folders listed for it
below; a few subfolders are narrower still (no toolkit in the road geometry,
the toolkit-free half of the kit, the road models). Tests may also include
the helpers of the folders they check, so only the libraries are held to it.
Prints every include that runs against the order and exits 1 if there is any.
"""
import os
import re
import sys

BASE = ["platform", "roadlib", "cad"]
PERMITIDOS = {
    "platform": ["platform"],
    "roadlib": ["platform", "roadlib"],
    "cad": BASE,
    "appbase": BASE + ["appbase"],
    "models": BASE + ["appbase", "models"],
    "appkit": BASE + ["appbase", "appkit"],
    "canvas": BASE + ["appbase", "appkit", "canvas"],
    "editors": BASE + ["appbase", "models", "appkit", "canvas", "editors"],
    "converter": BASE + ["appbase", "models", "converter"],
    "host": BASE + ["appkit", "canvas", "host"],
    "tunnel": BASE + ["appkit", "canvas", "models", "host", "tunnel"],
    "bench": None,  # benchmarks measure any layer
}
# Subfolders with a narrower rule: (prefix, allowed include prefixes or None, toolkit allowed).
ESTRECHOS = [
    ("cad/wx/", None, True),
    ("appbase/", None, False),
    ("models/", None, False),
    ("roadlib/", None, False),
    ("platform/testsupport/", None, True),
    ("platform/", None, False),
    ("cad/", None, False),
    ("converter/", None, False),
]
TOOLKIT = re.compile(r'^\s*#\s*include\s*<(wx/|GL/|FTGL/)')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def permitido(prefijo_incluido, lista):
    return any(prefijo_incluido == p or prefijo_incluido.startswith(p + "/") for p in lista)


def revisa(raiz):
    faltas = []
    for carpeta, reglas in PERMITIDOS.items():
        dir_carpeta = os.path.join(raiz, carpeta)
        if not os.path.isdir(dir_carpeta):
            continue
        for dirpath, dirnames, ficheros in os.walk(dir_carpeta):
            dirnames[:] = [d for d in dirnames if d != "tests" and not d.startswith("build")]
            for nombre in ficheros:
                if not nombre.endswith((".h", ".hpp", ".cpp", ".cc", ".c")):
                    continue
                ruta = os.path.join(dirpath, nombre)
                rel = os.path.relpath(ruta, raiz)
                lista, toolkit = reglas, True
                for prefijo, estrecha, tk in ESTRECHOS:
                    if rel.startswith(prefijo):
                        if estrecha is not None:
                            lista = estrecha
                        toolkit = tk
                        break
                with open(ruta, encoding="utf-8", errors="replace") as f:
                    for n, linea in enumerate(f, 1):
                        if not toolkit and TOOLKIT.match(linea):
                            faltas.append(f"{rel}:{n}: toolkit or GL include in a toolkit-free folder: {linea.strip()}")
                            continue
                        m = INCLUDE.match(linea)
                        if not m or lista is None:
                            continue
                        destino = m.group(1)
                        if "/" not in destino:
                            continue  # a header of its own folder
                        if not permitido(destino.rsplit("/", 1)[0], lista):
                            faltas.append(f"{rel}:{n}: includes {destino}, above its layer")
    return faltas


def ejecuta(revisa, faltas_en, sin_faltas):
    """Runs a check of the tree named on the command line (by default the
    repository): prints each fault and a summary; 1 when there is any."""
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faltas = revisa(os.path.abspath(raiz))
    for f in faltas:
        print(f)
    if faltas:
        print(f"{len(faltas)} {faltas_en}")
        return 1
    print(sin_faltas)
    return 0


def main():
    return ejecuta(revisa, "includes against the layer order",
                   "Dependencies run one way: no include against the layer order")


if __name__ == "__main__":
    sys.exit(main())
