#!/usr/bin/env python3
"""Writes the survey of the example tunnel (ejemplos/tunel/variante.gsi) and
the points file made of it (variante.pun).

The survey is what a total station records in a GSI-16 file (lines start
with '*', words of 16 data characters, CRLF line ends, a blank after every
word): two station set-ups (station coordinates and heights, words 84 to 88)
and the profiles measured from them, every 2 m from chainage 100 to 160 on
the first straight of the example axis. Every point has its observations
(horizontal and zenith angles in gon, slope distance) and its coordinates in
millimetres; the profiles at multiples of 10 m carry their name in a remark
word (71), as surveyors type it.

Each profile lies on a known outline: the arch of the example's section S1
(radius 5 about a centre 1.5 m above the grade line) and its side walls down
to 2 m below that centre, pushed out by the over-break of the profile
(`sobreexcavacion`). The tests read these same figures.

    scripts/levantamiento_ejemplo.py [folder]   (default: ejemplos/tunel)
"""
import math
import os
import sys

# The example axis: its first straight, from chainage 0 to 320.
ORIGEN = (437250.0, 4474180.0)
AZIMUT = 62.5  # gon, clockwise from north
# The example grade line up to its first vertical curve (chainage 384).
COTA_0, PENDIENTE = 642.35, (654.15 - 642.35) / 520.0
# The outline: centre above the grade line, radius, wall depth below the centre.
ALTURA_CENTRO, RADIO, PROFUNDIDAD_HASTIALES = 1.5, 5.0, 2.0
PK_PERFILES = [100.0 + 2.0 * i for i in range(31)]
ESTACIONES = [("EST1", 95.0, PK_PERFILES[:16]), ("EST2", 128.0, PK_PERFILES[16:])]
ALTURA_APARATO = 1.6


def sobreexcavacion(pk):
    """Over-break of the profile at the chainage, in metres."""
    return 0.100 + 0.010 * (int(round(pk / 2.0)) % 7)


def cota_rasante(pk):
    return COTA_0 + PENDIENTE * pk


def direccion():
    a = AZIMUT * math.pi / 200.0
    return math.sin(a), math.cos(a)


def punto_eje(pk, desplazamiento):
    """Plan position at the chainage and offset (positive to the right)."""
    dx, dy = direccion()
    return ORIGEN[0] + pk * dx + desplazamiento * dy, ORIGEN[1] + pk * dy - desplazamiento * dx


def desplazamiento_de(x, y, pk):
    ex, ey = punto_eje(pk, 0.0)
    dx, dy = direccion()
    return (x - ex) * dy - (y - ey) * dx


def contorno(pk):
    """The outline's points (offset, height above the centre), left wall
    bottom first, over the arch, down the right wall."""
    r = RADIO + sobreexcavacion(pk)
    puntos = [(-r, -PROFUNDIDAD_HASTIALES), (-r, -PROFUNDIDAD_HASTIALES / 2)]
    for k in range(16):
        t = math.pi * (1.0 - k / 15.0)
        puntos.append((r * math.cos(t), r * math.sin(t)))
    puntos += [(r, -PROFUNDIDAD_HASTIALES / 2), (r, -PROFUNDIDAD_HASTIALES)]
    return puntos


def distancia_contorno(pk, desplazamiento, altura):
    """Distance of a point (offset, height above the centre) from the outline."""
    r = RADIO + sobreexcavacion(pk)
    if altura >= 0.0:
        return abs(math.hypot(desplazamiento, altura) - r)
    return abs(abs(desplazamiento) - r)


def mm(v):
    return int(math.floor(v * 1000.0 + 0.5))


def redondeo_cabe(pk, x, y, z):
    """Whether the point, rounded to the millimetre as the file keeps it and
    then to the millimetre again as the profile file keeps its offset and
    elevation, stays well within 1 mm of the outline."""
    xr, yr, zr = mm(x) / 1000.0, mm(y) / 1000.0, mm(z) / 1000.0
    o = round(desplazamiento_de(xr, yr, pk), 3)
    h = round(zr, 3) - (cota_rasante(pk) + ALTURA_CENTRO)
    return distancia_contorno(pk, o, h) < 0.0006


def puntos_perfil(pk):
    """The measured points of the profile: (x, y, z), each moved along the
    tunnel (by less than 1 cm) until its rounded coordinates fit."""
    centro = cota_rasante(pk) + ALTURA_CENTRO
    salida = []
    for o, h in contorno(pk):
        for paso in range(200):
            d = (paso // 2 + paso % 2) * 0.0001 * (1 if paso % 2 else -1)
            x, y = punto_eje(pk + d, o)
            if redondeo_cabe(pk, x, y, centro + h):
                salida.append((x, y, centro + h))
                break
        else:
            raise SystemExit("no point fits at chainage %.3f" % pk)
    return salida


def palabra(indice, info, valor):
    """A GSI-16 word: index, four information characters, sign and 16 data
    characters (numbers right-aligned with zeros)."""
    if isinstance(valor, int):
        signo = "-" if valor < 0 else "+"
        datos = "%016d" % abs(valor)
    else:
        signo, datos = "+", valor.rjust(16, "0")
    return "%02d%s%s%s" % (indice, info, signo, datos)


def linea(palabras):
    return "*" + " ".join(palabras) + " \r\n"


def observaciones(estacion, x, y, z):
    """Horizontal angle and zenith angle (gon) and slope distance (m) from
    the instrument to the point."""
    ex, ey, ez = estacion
    dx, dy, dz = x - ex, y - ey, z - ez
    hz = math.atan2(dx, dy) * 200.0 / math.pi % 400.0
    horizontal = math.hypot(dx, dy)
    v = math.atan2(horizontal, dz) * 200.0 / math.pi
    return hz, v, math.sqrt(horizontal * horizontal + dz * dz)


def genera():
    lineas, puntos = [], []
    bloque, numero = 1, 1
    for nombre, pk_estacion, perfiles in ESTACIONES:
        ex, ey = punto_eje(pk_estacion, 0.0)
        suelo = cota_rasante(pk_estacion) - 0.5
        lineas.append(linea([palabra(11, "%04d" % bloque, nombre), palabra(84, "..10", mm(ex)),
                             palabra(85, "..10", mm(ey)), palabra(86, "..10", mm(suelo)),
                             palabra(88, "..10", mm(ALTURA_APARATO))]))
        bloque += 1
        instrumento = (mm(ex) / 1000.0, mm(ey) / 1000.0, mm(suelo) / 1000.0 + ALTURA_APARATO)
        for n, pk in enumerate(perfiles):
            medidos = puntos_perfil(pk)
            # The surveyor goes back and forth across the tunnel.
            if n % 2:
                medidos.reverse()
            for x, y, z in medidos:
                xr, yr, zr = mm(x), mm(y), mm(z)
                hz, v, sd = observaciones(instrumento, xr / 1000.0, yr / 1000.0, zr / 1000.0)
                w = [palabra(11, "%04d" % bloque, str(numero)), palabra(21, ".102", int(round(hz * 100000))),
                     palabra(22, ".102", int(round(v * 100000))), palabra(31, "..00", mm(sd)),
                     palabra(81, "..00", xr), palabra(82, "..00", yr), palabra(83, "..00", zr),
                     palabra(87, "..10", 0)]
                if int(pk) % 10 == 0:
                    w.append(palabra(71, "....", "PK%d" % int(pk)))
                lineas.append(linea(w))
                puntos.append("%s %0.3f %0.3f %0.3f  \n" % (numero, xr / 1000.0, yr / 1000.0, zr / 1000.0))
                bloque += 1
                numero += 1
    return lineas, puntos


def main():
    carpeta = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "ejemplos", "tunel")
    lineas, puntos = genera()
    with open(os.path.join(carpeta, "variante.gsi"), "w", newline="") as f:
        f.write("".join(lineas))
    with open(os.path.join(carpeta, "variante.pun"), "w", newline="") as f:
        f.write("".join(puntos))


if __name__ == "__main__":
    main()
