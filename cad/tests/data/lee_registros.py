#!/usr/bin/env python3
"""Reads figure records with Python's struct module, independently of the C++
readers, and prints one canonical line per file:

    <file> <field>=<value> ... resto=<bytes left>

Files ending in .buf are buffer records, files ending in .ugif stream
records. Reals are printed with '%.17g', labels between brackets."""

import struct
import sys


def real(v):
    return '%.17g' % v


def punto(datos, pos):
    x, y, z = struct.unpack_from('<3d', datos, pos)
    return '(%s,%s,%s)' % (real(x), real(y), real(z)), pos + 24


def puntos(datos, pos, campos):
    (n,) = struct.unpack_from('<I', datos, pos)
    pos += 4
    campos.append('n=%d' % n)
    lista = []
    for _ in range(n):
        p, pos = punto(datos, pos)
        lista.append(p)
    campos.append('puntos=' + ''.join(lista))
    return n, pos


def etiquetas(datos, pos, n, fin, campos):
    lista = []
    for _ in range(n):
        final = datos.index(fin, pos)
        lista.append(datos[pos:final].decode('utf-8'))
        pos = final + 1
    campos.append('etiquetas=[' + '|'.join(lista) + ']')
    return pos


def buffer(datos, campos):
    tipo, flags, atributo, color, indice = struct.unpack_from('<iIiIi', datos, 0)
    campos += ['tipo=%d' % tipo, 'flags=0x%x' % flags, 'atributo=%d' % atributo,
               'color=0x%08x' % color, 'indice=%d' % indice]
    pos = 20
    if tipo in (1, 3, 4, 5, 9):
        n, pos = puntos(datos, pos, campos)
        pos = etiquetas(datos, pos, n, b'\n', campos)
        if tipo == 9:
            (caras,) = struct.unpack_from('<I', datos, pos)
            pos += 4
            lista = []
            for _ in range(caras):
                lista.append(','.join('%d' % w for w in struct.unpack_from('<21I', datos, pos)))
                pos += 84
            campos.append('caras=[' + ';'.join(lista) + ']')
        if tipo in (4, 5):
            (grosor,) = struct.unpack_from('<f', datos, pos)
            pos += 4
            curvas = struct.unpack_from('<%dd' % n, datos, pos)
            pos += 8 * n
            (cerrada,) = struct.unpack_from('<B', datos, pos)
            pos += 1
            campos += ['grosor=' + real(grosor), 'curvaturas=[' + ','.join(real(b) for b in curvas) + ']',
                       'cerrada=%d' % cerrada]
    elif tipo == 2:
        for nombre in ('primero', 'segundo'):
            p, pos = punto(datos, pos)
            campos.append(nombre + '=' + p)
    elif tipo == 8:
        p, pos = punto(datos, pos)
        angulo, altura = struct.unpack_from('<2d', datos, pos)
        pos += 16
        pixels, separacion, alineacion, vertical, modo, dato = struct.unpack_from('<6i', datos, pos)
        pos += 24
        marco, longitud = struct.unpack_from('<BI', datos, pos)
        pos += 5
        texto = datos[pos:pos + longitud].decode('utf-8')
        pos += longitud
        campos += ['punto=' + p, 'angulo=' + real(angulo), 'altura=' + real(altura),
                   'pixels=%d' % pixels, 'separacion=%d' % separacion, 'alineacion=%d' % alineacion,
                   'vertical=%d' % vertical, 'modo=%d' % modo, 'dato=%d' % dato, 'marco=%d' % marco,
                   'texto=[' + texto + ']']
    elif tipo == 7:
        c, pos = punto(datos, pos)
        (r,) = struct.unpack_from('<d', datos, pos)
        pos += 8
        campos += ['centro=' + c, 'radio=' + real(r)]
    elif tipo == 6:
        nombres = ['inicio', 'fin', 'centro']
        for nombre in nombres:
            p, pos = punto(datos, pos)
            campos.append(nombre + '=' + p)
        (r,) = struct.unpack_from('<d', datos, pos)
        pos += 8
        campos.append('radio=' + real(r))
    return pos


def flujo(datos, campos):
    magia, tipo, hay = struct.unpack_from('<4sii', datos, 0)
    campos += ['magia=' + magia.decode('ascii'), 'tipo=%d' % tipo, 'etiquetas=%d' % hay]
    pos = 12
    if tipo in (1, 3, 4, 5):
        n, pos = puntos(datos, pos, campos)
        if hay:
            pos = etiquetas(datos, pos, n, b'\0', campos)
        if tipo in (4, 5):
            (m,) = struct.unpack_from('<I', datos, pos)
            pos += 4
            curvas = struct.unpack_from('<%dd' % m, datos, pos)
            pos += 8 * m
            (cerrada,) = struct.unpack_from('<B', datos, pos)
            pos += 1
            campos += ['m=%d' % m, 'curvaturas=[' + ','.join(real(b) for b in curvas) + ']',
                       'cerrada=%d' % cerrada]
    elif tipo == 2:
        for nombre in ('primero', 'segundo'):
            p, pos = punto(datos, pos)
            campos.append(nombre + '=' + p)
    elif tipo == 7:
        c, pos = punto(datos, pos)
        (r,) = struct.unpack_from('<d', datos, pos)
        pos += 8
        campos += ['centro=' + c, 'radio=' + real(r)]
    elif tipo == 6:
        for nombre in ('inicio', 'fin', 'centro'):
            p, pos = punto(datos, pos)
            campos.append(nombre + '=' + p)
    return pos


def main():
    for ruta in sys.argv[1:]:
        with open(ruta, 'rb') as f:
            datos = f.read()
        nombre = ruta.replace('\\', '/').split('/')[-1]
        campos = [nombre]
        pos = buffer(datos, campos) if nombre.endswith('.buf') else flujo(datos, campos)
        campos.append('resto=%d' % (len(datos) - pos))
        print(' '.join(campos))


if __name__ == '__main__':
    main()
