#!/usr/bin/env python3
"""Reads the message-catalogue caches (.MSB) with Python's struct, apart from
the plug-in's own reader, and compares each with what this script reads from
the catalogue text (.MSG) beside it.

    msb.py FICHERO.MSB [FICHERO.MSG]   prints the cache; compares it with the text
    msb.py --carpeta CARPETA           every .MSB below the folder against its .MSG

The cache (little-endian): i16 magic 7354, i16 version, i16 G, G x (i16 group,
i32 first slot, i32 highest number), i16 M, M x (i16 slot, i16 L, L bytes: the
text and its terminating 0). Exits 1 when a cache cannot be read or differs.
"""
import os
import re
import struct
import sys


def lee_msb(ruta):
    with open(ruta, "rb") as f:
        d = f.read()
    p = 0

    def toma(formato):
        nonlocal p
        n = struct.calcsize(formato)
        if p + n > len(d):
            raise ValueError("fichero cortado en el byte %d" % p)
        v = struct.unpack_from(formato, d, p)
        p += n
        return v

    magia, version, g = toma("<hhh")
    if magia != 7354 or version > 1:
        raise ValueError("cabecera no válida: %d %d" % (magia, version))
    grupos = {}
    for _ in range(g):
        grupo, primero, mayor = toma("<hii")
        grupos[grupo] = (primero, mayor)
    (m,) = toma("<h")
    textos = {}
    for _ in range(m):
        slot, largo = toma("<hh")
        (b,) = toma("<%ds" % largo)
        if not b.endswith(b"\0"):
            raise ValueError("texto sin final en la posición %d" % slot)
        textos[slot] = b[:-1].decode("utf-8")
    if p != len(d):
        raise ValueError("bytes de más al final")
    return grupos, textos


ESCAPES = {'"': '"', "\\": "\\", "b": "\b", "n": "\n", "t": "\t"}


def lee_msg(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    if datos.startswith(b"\xef\xbb\xbf"):
        datos = datos[3:]
    grupos, textos, siguiente = {}, {}, 0
    for numero, bruta in enumerate(re.split(rb"\r?\n", datos), 1):
        try:
            linea = bruta.decode("utf-8")
        except UnicodeDecodeError:
            linea = bruta.decode("cp1252", errors="replace")
        if len(linea) + 1 < 5:
            continue
        a, b, resto = linea.split(",", 2)
        grupo, num = int(re.match(r"\s*[-+]?\d+", a).group()), int(re.match(r"\s*[-+]?\d+", b).group())
        crudo = resto[1:resto.rindex('"')]
        texto, i = "", 0
        while i < len(crudo):
            if crudo[i] == "\\" and i + 1 < len(crudo):
                texto += ESCAPES[crudo[i + 1]]
                i += 2
            else:
                texto += crudo[i]
                i += 1
        primero = grupos[grupo][0] if grupo in grupos else siguiente
        grupos[grupo] = (primero, num)
        textos[primero + num - 1] = texto
        siguiente = primero + num
    return grupos, textos


def compara(msb, msg):
    c = lee_msb(msb)
    t = lee_msg(msg)
    if c != t:
        print("DISTINTO: %s frente a %s" % (msb, msg))
        for nombre, a, b in (("grupos", c[0], t[0]), ("textos", c[1], t[1])):
            for k in sorted(set(a) | set(b)):
                if a.get(k) != b.get(k):
                    print("  %s %d: cache %r, texto %r" % (nombre, k, a.get(k), b.get(k)))
        return False
    print("IGUAL: %s (%d grupos, %d textos)" % (msb, len(c[0]), len(c[1])))
    return True


def main(args):
    if len(args) == 2 and args[0] == "--carpeta":
        pares = []
        for raiz, _, ficheros in os.walk(args[1]):
            for f in ficheros:
                if f.upper().endswith(".MSB"):
                    base = os.path.join(raiz, f[:-4])
                    msg = next((base + e for e in (".MSG", ".msg") if os.path.exists(base + e)), None)
                    pares.append((os.path.join(raiz, f), msg))
        if not pares:
            print("No hay ningún .MSB en %s" % args[1])
            return 1
        bien = True
        for msb, msg in sorted(pares):
            if msg is None:
                print("SIN TEXTO: %s" % msb)
                bien = False
                continue
            try:
                bien = compara(msb, msg) and bien
            except (ValueError, struct.error, UnicodeDecodeError) as e:
                print("ILEGIBLE: %s: %s" % (msb, e))
                bien = False
        return 0 if bien else 1
    if len(args) in (1, 2):
        try:
            if len(args) == 2:
                return 0 if compara(args[0], args[1]) else 1
            grupos, textos = lee_msb(args[0])
        except (ValueError, struct.error, UnicodeDecodeError) as e:
            print("ILEGIBLE: %s: %s" % (args[0], e))
            return 1
        for g in sorted(grupos):
            primero, mayor = grupos[g]
            for n in range(1, mayor + 1):
                if primero + n - 1 in textos:
                    print("%d,%d,%r" % (g, n, textos[primero + n - 1]))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
