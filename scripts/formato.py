#!/usr/bin/env python3
"""Checks that every C and C++ source of the tree is laid out as .clang-format says.

Runs `clang-format --dry-run --Werror` (version 14, the one Debian 12 ships:
another version may lay the same style out differently) over the sources of
the tree given, with the style file at the root of this repository, and prints
every place it would change. Build folders and hidden folders are skipped.
With --corrige the files are formatted in place instead, pass after pass
until clang-format changes nothing more (a table with trailing comments may
take a second pass).
Exits 1 if a file is not formatted, or if clang-format is missing.
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

REPOSITORIO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ESTILO = os.path.join(REPOSITORIO, ".clang-format")
EXTENSIONES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")


def clang_format():
    for nombre in (os.environ.get("CLANG_FORMAT"), "clang-format-14", "clang-format"):
        if nombre and shutil.which(nombre):
            return shutil.which(nombre)
    return None


def fuentes(raiz):
    r = []
    for dirpath, dirnames, ficheros in os.walk(raiz):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith((".", "build")))
        r += [os.path.join(dirpath, f) for f in sorted(ficheros) if f.endswith(EXTENSIONES)]
    return r


def main(args):
    corrige = "--corrige" in args
    args = [a for a in args if a != "--corrige"]
    raiz = os.path.abspath(args[0] if args else REPOSITORIO)
    programa = clang_format()
    if not programa:
        print("clang-format is not installed (scripts/setup.sh installs it)")
        return 1
    ficheros = fuentes(raiz)
    if corrige:
        for _ in range(4):
            ejecuta(programa, ficheros, ["-i"])
            if not ejecuta(programa, ficheros, ["--dry-run", "--Werror"]):
                return 0
        print("clang-format does not settle on a layout of these sources:")
    informe = ejecuta(programa, ficheros, ["--dry-run", "--Werror"])
    if informe:
        sys.stdout.write(informe.replace(raiz + os.sep, ""))
        print("sources not formatted as .clang-format says; scripts/formato.py --corrige formats them")
    return 1 if informe else 0


def ejecuta(programa, ficheros, modo):
    """Runs clang-format over the files in batches; answers what it reported on the batches that failed."""
    lotes = [ficheros[i : i + 16] for i in range(0, len(ficheros), 16)]

    def lote(fs):
        p = subprocess.run([programa, "--style=file:" + ESTILO] + modo + fs, capture_output=True, text=True)
        if p.returncode == 0:
            return ""
        return p.stderr or "clang-format failed on " + " ".join(fs) + "\n"

    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 4)) as ex:
        return "".join(ex.map(lote, lotes))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
