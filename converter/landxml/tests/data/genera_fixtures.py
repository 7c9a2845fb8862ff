#!/usr/bin/env python3
"""Writes the LandXML fixtures of the import tests.

The files follow the element definitions of the LandXML 1.2 schema
(Alignments/Alignment/CoordGeom with Line, Curve and Spiral; Profile/ProfAlign
with PVI, ParaCurve and CircCurve; CrossSects/CrossSect/DesignCrossSectSurf
with CrossSectPnt). The geometry is computed here exactly: clothoids by
numerical integration of the heading (mpmath), curves in closed form, so
the coordinates the files state are an oracle independent of the suite's
clothoid series.

    python3 genera_fixtures.py      (writes the .xml files beside it)
"""

import math
import os

import mpmath

mpmath.mp.dps = 30
AQUI = os.path.dirname(os.path.abspath(__file__))


def integra_clotoide(e, n, az, k1, k2, L):
    """End point and azimuth of a clothoid whose curvature (1/m, positive to
    the right) runs linearly from k1 to k2 over L, from (e, n) at azimuth az
    (radians clockwise from north)."""
    def rumbo(s):
        return az + k1 * s + (k2 - k1) * s * s / (2 * L)
    de = mpmath.quad(lambda s: mpmath.sin(rumbo(s)), [0, L])
    dn = mpmath.quad(lambda s: mpmath.cos(rumbo(s)), [0, L])
    return float(e + de), float(n + dn), float(rumbo(L))


def corte_tangentes(p, a, q, b):
    """Where the line through p at azimuth a meets the line through q at b."""
    # p + t (sin a, cos a) = q + u (sin b, cos b)
    d = math.sin(a) * (-math.cos(b)) - math.cos(a) * (-math.sin(b))
    t = ((q[0] - p[0]) * (-math.cos(b)) - (q[1] - p[1]) * (-math.sin(b))) / d
    return p[0] + t * math.sin(a), p[1] + t * math.cos(a)


class Trazado:
    """Builds the elements one after another; each starts where the last ended."""

    def __init__(self, e, n, az_gon, pk):
        self.e, self.n, self.az, self.pk = e, n, az_gon * math.pi / 200, pk
        self.k = 0.0
        self.elementos = []

    def recta(self, L):
        e2 = self.e + L * math.sin(self.az)
        n2 = self.n + L * math.cos(self.az)
        self.elementos.append(dict(tipo='Line', pk=self.pk, L=L, ini=(self.e, self.n), fin=(e2, n2),
                                   az0=self.az, az1=self.az))
        self.e, self.n, self.pk = e2, n2, self.pk + L
        self.k = 0.0

    def curva(self, R, L, lado):  # lado +1 right (cw), -1 left
        c = (self.e + R * math.sin(self.az + lado * math.pi / 2), self.n + R * math.cos(self.az + lado * math.pi / 2))
        az1 = self.az + lado * L / R
        # The radial direction from the centre to the point.
        radial = az1 - lado * math.pi / 2
        e2, n2 = c[0] + R * math.sin(radial), c[1] + R * math.cos(radial)
        self.elementos.append(dict(tipo='Curve', pk=self.pk, L=L, R=R, lado=lado, ini=(self.e, self.n),
                                   fin=(e2, n2), centro=c, az0=self.az, az1=az1))
        self.e, self.n, self.az, self.pk = e2, n2, az1, self.pk + L
        self.k = lado / R

    def clotoide(self, R1, R2, L, lado, con_pi=True, con_a=True):  # R None: infinite
        k1 = 0.0 if R1 is None else lado / R1
        k2 = 0.0 if R2 is None else lado / R2
        e2, n2, az1 = integra_clotoide(self.e, self.n, self.az, k1, k2, L)
        pi = corte_tangentes((self.e, self.n), self.az, (e2, n2), az1) if con_pi else None
        A = math.sqrt(L / abs(k2 - k1))
        self.elementos.append(dict(tipo='Spiral', pk=self.pk, L=L, R1=R1, R2=R2, lado=lado, ini=(self.e, self.n),
                                   fin=(e2, n2), pi=pi, az0=self.az, az1=az1, A=A if con_a else None))
        self.e, self.n, self.az, self.pk = e2, n2, az1, self.pk + L
        self.k = k2


def num(v, decimales=6):
    return f'{v:.{decimales}f}'


def punto(nombre, p, escala=1.0):
    # LandXML points are "northing easting".
    return f'<{nombre}>{num(p[1] / escala)} {num(p[0] / escala)}</{nombre}>'


def coordgeom(t, direccion, escala=1.0, sangria='        ', con_dir=True):
    """The CoordGeom of a trazado; direccion(az_radians) gives the text of a direction."""
    lineas = [sangria + '<CoordGeom>']
    s = sangria + '  '
    for el in t.elementos:
        L = num(el['L'] / escala)
        sta = num(el['pk'] / escala)
        rot = 'cw' if el.get('lado', 1) > 0 else 'ccw'
        if el['tipo'] == 'Line':
            d = f' dir="{direccion(el["az0"])}"' if con_dir else ''
            lineas.append(f'{s}<Line staStart="{sta}" length="{L}"{d}>{punto("Start", el["ini"], escala)}'
                          f'{punto("End", el["fin"], escala)}</Line>')
        elif el['tipo'] == 'Curve':
            d = f' dirStart="{direccion(el["az0"])}" dirEnd="{direccion(el["az1"])}"' if con_dir else ''
            lineas.append(f'{s}<Curve rot="{rot}" staStart="{sta}" length="{L}" radius="{num(el["R"] / escala)}"{d}>'
                          f'{punto("Start", el["ini"], escala)}{punto("Center", el["centro"], escala)}'
                          f'{punto("End", el["fin"], escala)}</Curve>')
        else:
            r1 = 'INF' if el['R1'] is None else num(el['R1'] / escala)
            r2 = 'INF' if el['R2'] is None else num(el['R2'] / escala)
            a = f' constant="{num(el["A"] / escala)}"' if el['A'] else ''
            d = f' dirStart="{direccion(el["az0"])}" dirEnd="{direccion(el["az1"])}"' if con_dir else ''
            pi = punto('PI', el['pi'], escala) if el['pi'] else ''
            lineas.append(f'{s}<Spiral rot="{rot}" spiType="clothoid" staStart="{sta}" length="{L}" '
                          f'radiusStart="{r1}" radiusEnd="{r2}"{a}{d}>{punto("Start", el["ini"], escala)}{pi}'
                          f'{punto("End", el["fin"], escala)}</Spiral>')
    lineas.append(sangria + '</CoordGeom>')
    return '\n'.join(lineas)


def longitud_total(t):
    return sum(el['L'] for el in t.elementos)


def cabecera(version='1.2', unidades='', codificacion='UTF-8'):
    return (f'<?xml version="1.0" encoding="{codificacion}"?>\n'
            f'<LandXML xmlns="http://www.landxml.org/schema/LandXML-{version}" version="{version}" '
            f'date="2026-12-17" time="10:00:00">\n'
            f'  <Units>\n    {unidades}\n  </Units>\n'
            f'  <Project name="Pruebas de importación"/>\n')


def alineacion(nombre, t, direccion, escala=1.0, extra='', con_dir=True):
    return (f'    <Alignment name="{nombre}" length="{num(longitud_total(t) / escala)}" '
            f'staStart="{num(t.elementos[0]["pk"] / escala)}">\n'
            f'{coordgeom(t, direccion, escala, con_dir=con_dir)}\n{extra}    </Alignment>\n')


def gon_ccw_norte(az):
    return num((-az * 200 / math.pi) % 400, 10)


def grados_cw_norte(az):
    return num((az * 180 / math.pi) % 360, 10)


def radianes_ccw_este(az):
    return num((math.pi / 2 - az) % (2 * math.pi), 12)


def eje_principal():
    t = Trazado(452310.25, 4478120.5, 50.0, 1000.0)
    t.recta(120)
    t.clotoide(None, 300, 60, +1)
    t.curva(300, 150, +1)
    t.clotoide(300, None, 60, +1)
    t.recta(200)
    return t


def eje_en_s():
    t = Trazado(452900.0, 4478300.0, 120.0, 0.0)
    t.recta(80)
    t.clotoide(None, 250, 50, -1, con_a=False)
    t.curva(250, 90, -1)
    t.clotoide(250, None, 50, -1, con_a=False)
    t.clotoide(None, 400, 70, +1, con_a=False)
    t.curva(400, 100, +1)
    t.clotoide(400, None, 70, +1, con_a=False)
    t.recta(60)
    return t


def eje_compuesto():
    t = Trazado(453500.0, 4477900.0, 310.0, 250.0)
    t.recta(50)
    t.clotoide(None, 600, 40, +1)
    t.curva(600, 80, +1)
    t.clotoide(600, 250, 45, +1)  # between two radii
    t.curva(250, 70, +1)
    t.clotoide(250, None, 55, +1, con_pi=False)  # no PI: the direction comes from the chord
    t.recta(40)
    return t


def escribe(nombre, texto, codificacion='utf-8', bom=False, crlf=False):
    if crlf:
        texto = texto.replace('\n', '\r\n')
    datos = texto.encode(codificacion)
    if bom:
        datos = b'\xef\xbb\xbf' + datos
    with open(os.path.join(AQUI, nombre), 'wb') as f:
        f.write(datos)


def fixture_clotoides():
    u = '<Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter" angularUnit="grads" directionUnit="grads"/>'
    texto = cabecera(unidades=u) + '  <Alignments name="Trazado">\n'
    texto += alineacion('Eje principal', eje_principal(), gon_ccw_norte)
    texto += alineacion('Eje en S', eje_en_s(), gon_ccw_norte)
    texto += alineacion('Eje compuesto', eje_compuesto(), gon_ccw_norte)
    texto += '  </Alignments>\n</LandXML>\n'
    escribe('eje_clotoides.xml', texto)


def fixture_grados():
    t = Trazado(300000.0, 4100000.0, 10.0, -150.0)
    t.recta(280)
    t.curva(500, 200, -1)
    t.recta(90)
    t.curva(120, 120 * 250 * math.pi / 200, +1)  # 250 gon: split in two on saving
    t.recta(75)
    u = '<Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter" angularUnit="decimal degrees" directionUnit="decimal degrees"/>'
    texto = cabecera(version='1.1', unidades=u) + '  <Alignments>\n'
    texto += alineacion('Ramal 2', t, grados_cw_norte)
    texto += '  </Alignments>\n</LandXML>\n'
    # Numbers as some producers write them: a bare decimal point.
    texto = texto.replace('staStart="-150.000000"', 'staStart="-150."').replace('length="280.000000"', 'length="280."')
    escribe('eje_grados.xml', texto)


def fixture_radianes():
    pie = 1200.0 / 3937.0
    t = Trazado(1500000 * pie, 600000 * pie, 230.0, 0.0)
    t.recta(100 * pie)
    t.clotoide(None, 800 * pie, 150 * pie, -1)
    t.curva(800 * pie, 300 * pie, -1)
    t.clotoide(800 * pie, None, 150 * pie, -1)
    t.recta(120 * pie)
    u = '<Imperial linearUnit="USSurveyFoot" areaUnit="squareFoot" volumeUnit="cubicFeet" angularUnit="radians" directionUnit="radians"/>'
    texto = cabecera(unidades=u, codificacion='ISO-8859-1') + '  <Alignments>\n'
    texto += alineacion('Variante de Peñíscola', t, radianes_ccw_este, escala=pie)
    texto += '  </Alignments>\n</LandXML>\n'
    escribe('eje_radianes.xml', texto, codificacion='latin-1')


def fixture_bom():
    """LandXML 1.0 with a prefix, a byte-order mark, CRLF, no stated
    directions and points given by reference."""
    t = Trazado(500000.0, 4000000.0, 0.0, 0.0)
    t.recta(100)
    t.curva(200, 150, -1)
    t.recta(50)
    e = t.elementos
    texto = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<lx:LandXML xmlns:lx="http://www.landxml.org/schema/LandXML-1.0" version="1.0">\n'
             '  <lx:Units><lx:Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"/></lx:Units>\n'
             '  <lx:CgPoints>\n'
             f'    <lx:CgPoint name="P1">{num(e[0]["ini"][1])} {num(e[0]["ini"][0])}</lx:CgPoint>\n'
             f'    <lx:CgPoint name="P2">{num(e[0]["fin"][1])} {num(e[0]["fin"][0])}</lx:CgPoint>\n'
             '  </lx:CgPoints>\n'
             '  <lx:Alignments>\n'
             f'    <lx:Alignment name="Camino" length="{num(longitud_total(t))}" staStart="0">\n'
             '      <lx:CoordGeom>\n'
             '        <lx:Line><lx:Start pntRef="P1"/><lx:End pntRef="P2"/></lx:Line>\n'
             f'        <lx:Curve rot="ccw">{punto("lx:Start", e[1]["ini"])}{punto("lx:Center", e[1]["centro"])}'
             f'{punto("lx:End", e[1]["fin"])}</lx:Curve>\n'
             '        <!-- the last straight -->\n'
             f'        <lx:Line>{punto("lx:Start", e[2]["ini"])}{punto("lx:End", e[2]["fin"])}</lx:Line>\n'
             '      </lx:CoordGeom>\n'
             '    </lx:Alignment>\n'
             '  </lx:Alignments>\n'
             '</lx:LandXML>\n')
    escribe('eje_bom.xml', texto, bom=True, crlf=True)


def fixture_rasantes():
    u = '<Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter" elevationUnit="meter"/>'
    texto = cabecera(unidades=u) + '  <Alignments>\n'
    t = eje_principal()
    perfiles = '''      <Profile name="Perfiles">
        <ProfSurf name="Terreno"><PntList2D>1000 590 1300 601 1590 596</PntList2D></ProfSurf>
        <ProfAlign name="Rasante parabólica">
          <PVI>1000.000 600.000</PVI>
          <ParaCurve length="120">1200.000 606.000</ParaCurve>
          <ParaCurve length="160.">1450.000 598.500</ParaCurve>
          <PVI>1590.000 602.700</PVI>
        </ProfAlign>
        <ProfAlign name="Rasante circular">
          <PVI>1000.000 600.000</PVI>
          <CircCurve length="219.773" radius="2000">1200.000 610.000</CircCurve>
          <CircCurve radius="1500">1400.000 598.000</CircCurve>
          <PVI>1590.000 603.700</PVI>
        </ProfAlign>
        <ProfAlign name="Rasante mixta">
          <PVI>1000 600</PVI>
          <ParaCurve length="100">1200 606</ParaCurve>
          <CircCurve radius="3000">1400 598</CircCurve>
          <PVI>1590 603.7</PVI>
        </ProfAlign>
      </Profile>
'''
    texto += alineacion('Eje principal', t, gon_ccw_norte, extra=perfiles)
    texto += '  </Alignments>\n</LandXML>\n'
    escribe('rasantes.xml', texto)


def fixture_secciones():
    u = '<Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter"/>'

    def seccion(sta, superficies):
        r = f'        <CrossSect sta="{sta}" name="PK {sta}">\n'
        for nombre, puntos in superficies:
            r += f'          <DesignCrossSectSurf name="{nombre}">\n'
            for codigo, d, z in puntos:
                c = f' code="{codigo}"' if codigo else ''
                r += f'            <CrossSectPnt{c} dataFormat="Offset Elevation">{d} {z}</CrossSectPnt>\n'
            r += '          </DesignCrossSectSurf>\n'
        return r + '        </CrossSect>\n'

    calzada = lambda z: [('BERMA', -4.5, z - 0.09), ('EJE', 0.0, z), ('', 3.5, z - 0.07), ('BERMA', 4.5, z - 0.09)]
    explanada = lambda z: [('', -5.0, z - 0.6), ('', 5.0, z - 0.6)]
    secciones = ('      <CrossSects>\n'
                 + seccion('1040.000', [('Calzada', calzada(601.2)), ('Explanada', explanada(601.2))])
                 + seccion('1020.000', [('Calzada', calzada(600.6)), ('Explanada', explanada(600.6))])
                 + seccion('1060.000', [('Calzada', calzada(601.8))])
                 + '      </CrossSects>\n')
    otras = ('      <CrossSects>\n'
             + seccion('10.000', [('Calzada', [('EJE', 0.0, 50.0), ('', 3.0, 49.94)])])
             + '      </CrossSects>\n')
    texto = cabecera(unidades=u) + '  <Alignments>\n'
    texto += alineacion('Eje principal', eje_principal(), gon_ccw_norte, extra=secciones)
    texto += alineacion('Eje en S', eje_en_s(), gon_ccw_norte, extra=otras)
    texto += '  </Alignments>\n</LandXML>\n'
    escribe('secciones.xml', texto)


def solo_curvas():
    t = Trazado(312400.0, 4391200.0, 30.0, 1000.0)
    t.curva(300, 150, +1)
    t.recta(80)
    t.curva(400, 120, -1)
    t.recta(60)
    t.curva(250, 90, +1)
    return t


def fixture_solo_curvas():
    """Alignments that list only their curves, as some programs export them:
    the straights between the curves are left out. By their start, centre and
    end; by their PI only; and one whose gap is 5 mm off the tangents."""
    t = solo_curvas()
    curvas = [el for el in t.elementos if el['tipo'] == 'Curve']
    d = gon_ccw_norte

    def por_puntos(el, desvio=(0.0, 0.0)):
        mueve = lambda p: (p[0] + desvio[0], p[1] + desvio[1])
        rot = 'cw' if el['lado'] > 0 else 'ccw'
        return (f'        <lx:Curve rot="{rot}" staStart="{num(el["pk"])}" length="{num(el["L"])}" '
                f'radius="{num(el["R"])}" dirStart="{d(el["az0"])}" dirEnd="{d(el["az1"])}">'
                f'<lx:Start>{num(mueve(el["ini"])[1])} {num(mueve(el["ini"])[0])}</lx:Start>'
                f'<lx:Center>{num(mueve(el["centro"])[1])} {num(mueve(el["centro"])[0])}</lx:Center>'
                f'<lx:End>{num(mueve(el["fin"])[1])} {num(mueve(el["fin"])[0])}</lx:End></lx:Curve>\n')

    def por_pi(el):
        rot = 'cw' if el['lado'] > 0 else 'ccw'
        delta = abs(el['az1'] - el['az0'])
        tan = el['R'] * math.tan(delta / 2)
        pi = (el['ini'][0] + tan * math.sin(el['az0']), el['ini'][1] + tan * math.cos(el['az0']))
        return (f'        <lx:Curve rot="{rot}" staStart="{num(el["pk"])}" length="{num(el["L"])}" '
                f'radius="{num(el["R"])}" dirStart="{d(el["az0"])}" dirEnd="{d(el["az1"])}">'
                f'<lx:PI>{num(pi[1])} {num(pi[0])}</lx:PI></lx:Curve>\n')

    def alin(nombre, cuerpo):
        return (f'    <lx:Alignment name="{nombre}" length="{num(longitud_total(t))}" staStart="{num(t.elementos[0]["pk"])}">\n'
                f'      <lx:CoordGeom>\n{cuerpo}      </lx:CoordGeom>\n    </lx:Alignment>\n')

    # The third curve moved 5 mm square to the straight before it.
    az = curvas[1]['az1']
    desvio = (0.005 * math.cos(az), -0.005 * math.sin(az))
    texto = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<lx:LandXML xmlns:lx="http://www.landxml.org/schema/LandXML-1.2" version="1.2">\n'
             '  <lx:Units><lx:Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter" '
             'angularUnit="grads" directionUnit="grads"/></lx:Units>\n'
             '  <lx:Alignments>\n')
    texto += alin('Solo curvas', ''.join(por_puntos(el) for el in curvas))
    texto += alin('Solo curvas por su PI', ''.join(por_pi(el) for el in curvas))
    texto += alin('Hueco fuera de la tangente',
                  por_puntos(curvas[0]) + por_puntos(curvas[1]) + por_puntos(curvas[2], desvio))
    texto += '  </lx:Alignments>\n</lx:LandXML>\n'
    escribe('eje_solo_curvas.xml', texto, bom=True, crlf=True)


if __name__ == '__main__':
    fixture_clotoides()
    fixture_grados()
    fixture_radianes()
    fixture_bom()
    fixture_rasantes()
    fixture_secciones()
    fixture_solo_curvas()
