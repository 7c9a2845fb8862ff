#!/usr/bin/env python3
"""The text listing a layout description should give, written from the page
layout rules alone: python3 texto_esperado.py descripcion.json salida.txt"""
import json
import sys


def main():
    d = json.load(open(sys.argv[1], encoding="utf-8"))
    cols = d["columnas"]
    filas = [[v.strip() for v in f] for f in d["filas"]][: d.get("cortar_en", len(d["filas"]))]
    anchos = [max(c["ancho"], len(c["titulo"])) for c in cols]
    if d["filas"]:
        anchos = [max([len(c["titulo"])] + [len(f[i].strip()) for f in d["filas"]]) for i, c in enumerate(cols)]
    pagina_ancho = d.get("ancho", 80)
    margen = d.get("margen", 0)
    sup = d.get("margen_sup", 0)
    por_pagina = d.get("lineas", 50)
    con_cabeceras = d.get("cabeceras", False)
    numera = con_cabeceras and d.get("numera", True)
    pagina = d.get("primera", 1)
    out = []
    estado = {"lineas": 0, "sangria": 0, "ancho": pagina_ancho}

    def linea(t):
        out.append(" " * (estado["sangria"] + margen) + t)
        estado["lineas"] += 1

    def centrado(t):
        if len(t) <= estado["ancho"]:
            out.append(" " * ((estado["ancho"] - len(t)) // 2) + t + "\n")
        estado["lineas"] += 1

    def cabeza():
        out.append("\n" * sup)
        if numera:
            t = d["formato_pagina"] % pagina
            out.append(" " * max(0, estado["ancho"] - len(t) - 2) + t + "\n")
        else:
            out.append("\n")
        for t in (d.get("cabecera", ""), d.get("descripcion", ""), d.get("titulo", "")):
            if t:
                centrado(t)
        if d.get("fecha"):
            centrado(d["fecha"])

    def titulos():
        n = len(cols)
        s = sum(anchos)
        t = s + n - 1
        if t >= estado["ancho"]:
            estado["ancho"] = t
        sep = min(4, max(1, int((estado["ancho"] - t) / n)))
        l = s + (n - 1) * sep
        estado["sangria"] = max(0, int((estado["ancho"] - l) / 2))
        estado["sep"] = sep
        tit = (" " * sep).join(c["titulo"][:w].ljust(w) for c, w in zip(cols, anchos))
        sub = (" " * sep).join(("-" if c["titulo"] else " ") * w for c, w in zip(cols, anchos))
        linea("\n")
        for t in (d.get("titulo1", ""), d.get("titulo2", "")):
            if t:
                centrado(t)
                linea("\n")
        linea(tit[: estado["ancho"]] + "\n")
        linea(sub[: estado["ancho"]] + "\n")

    cabeza()
    if filas:
        titulos()
        for f in filas:
            celdas = []
            for v, c, w in zip(f, cols, anchos):
                v = v[:w]
                celdas.append(v.ljust(w) if c.get("izquierda") else v.rjust(w))
            texto = (" " * estado["sep"]).join(celdas)[: estado["ancho"]] + "\n"
            if con_cabeceras and estado["lineas"] >= por_pagina:
                out.append("\f\n")
                pagina += 1
                cabeza()
                estado["lineas"] = 0
                titulos()
            linea(texto)
    previo = d.get("previo", "")
    with open(sys.argv[2], "w", encoding="utf-8", newline="") as f:
        f.write(previo + "".join(out))


main()
