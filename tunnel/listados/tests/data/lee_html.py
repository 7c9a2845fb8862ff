#!/usr/bin/env python3
"""Reads a listing page: its declared character set, the title line and the
table's cells, one row a line: python3 lee_html.py pagina.html"""
import re
import sys
from html.parser import HTMLParser

datos = open(sys.argv[1], "rb").read()
m = re.search(rb"charset=([-\w]+)", datos)
charset = m.group(1).decode()
texto = datos.decode(charset)


class Lector(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.filas, self.fila, self.celda, self.centro = [], [], None, None
        self.centrados = []

    def handle_starttag(self, tag, attrs):
        if tag == "td":
            self.cierra_celda()
            self.celda = ""
        elif tag == "tr":
            self.cierra_celda()
            self.filas.append(self.fila)
            self.fila = []
        elif tag == "center":
            self.centro = ""

    def handle_endtag(self, tag):
        if tag == "center" and self.centro is not None:
            self.centrados.append(self.centro.strip())
            self.centro = None

    def cierra_celda(self):
        if self.celda is not None:
            self.fila.append(self.celda.strip())
            self.celda = None

    def handle_data(self, d):
        if self.celda is not None:
            self.celda += d
        elif self.centro is not None:
            self.centro += d


l = Lector()
l.feed(texto)
print("charset", charset)
print("titulo", [c for c in l.centrados if c.startswith("Título")][0])
for f in l.filas:
    print("celdas", "|".join(f))
