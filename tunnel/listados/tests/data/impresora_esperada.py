#!/usr/bin/env python3
"""The drawing calls of a listing on the printer, computed from the layout
rules: margins from millimetres, the table centred when narrow and fitted to
the width when wide, framed cells, page breaks at the bottom margin.

Reads a JSON description (printer, font metrics, listing) and writes the
expected calls, one a line, as the recording device writes them."""
import json
import sys

d = json.load(open(sys.argv[1], encoding='utf-8'))
W, H, Wmm, Hmm = d['ancho_px'], d['alto_px'], d['ancho_mm'], d['alto_mm']
asc, desc, maxw = d['ascendente'], d['descendente'], d['ancho_maximo']
mm = d['margen_mm']

ml = int(mm * W / Wmm)
mt = int(mm * H / Hmm)
r = mm * W / Wmm
b = mm * H / Hmm
util = int(W - ml - r)
limite = int(H - b)
xder = int(W - r)

out = []
s = {'x': ml, 'y': mt, 'al': 'izquierda', 'alto': asc + desc, 'pagina': d['primera_pagina']}


def linea(t):
    out.append('TEXTO %d %d %s %s' % (s['x'], s['y'], s['al'], t))
    s['y'] += s['alto']
    s['alto'] = asc + desc


def centra():
    s['x'] = util // 2 + ml
    s['al'] = 'centro'


def pagina():
    s['x'], s['y'], s['al'] = ml, mt, 'izquierda'
    out.append('PAGINA')
    if d['numera']:
        s['x'], s['al'] = xder, 'derecha'
        linea(d['formato_pagina'] % s['pagina'])
    else:
        linea('')
    centra()
    for t in (d['cabecera'], d['descripcion'], d['titulo']):
        if t:
            linea(t)
    centra()
    linea(d['fecha'])
    s['x'], s['al'] = ml, 'izquierda'


cols = d['columnas']
S = sum(c['ancho'] for c in cols)
f = util / (maxw * S)
if f > 1.2:
    xt = int(int(util - maxw * S) / 2)
    U = S * f
else:
    xt, U = 0, S
X0 = ml + xt


def celda(t, c, w, al):
    izq = int(util * c / U) + X0
    der = int(util * (c + w) / U) + X0
    arriba = s['y'] - asc - int(desc * 0.5)
    abajo = s['y'] + desc
    out.append('RECUADRO %d %d %d %d 2' % (izq, arriba, der, abajo))
    s['alto'] = asc + desc + int(desc * 0.5)
    t = t.strip()
    if al == 2:
        x, nombre = int(util * (c + w - 0.5) / U) + X0, 'derecha'
    elif al == 3:
        x, nombre = int(util * (c + w / 2) / U) + X0, 'centro'
    else:
        x, nombre = int(util * (c + 0.5) / U) + X0, 'izquierda'
    out.append('TEXTO %d %d %s %s' % (x, s['y'], nombre, t))


def cabecera():
    linea('')
    if d['titulo1']:
        centra()
        linea(d['titulo1'])
        linea('')
    c = 0
    for k in cols:
        celda(k['titulo'], c, k['ancho'], 3)
        c += k['ancho']
    linea('')


pagina()
cabecera()
for fila in d['filas']:
    if s['y'] >= limite:
        out.append('FIN_PAGINA')
        s['pagina'] += 1
        pagina()
        cabecera()
    c = 0
    for k, v in zip(cols, fila):
        celda(v, c, k['ancho'], k['alineacion'])
        c += k['ancho']
    linea('')
out.append('FIN_PAGINA')
out.append('FIN_DOCUMENTO')
open(sys.argv[2], 'w', encoding='utf-8').write('\n'.join(out) + '\n')
