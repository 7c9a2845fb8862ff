#pragma once
// A drawing as other programs write it, made by ezdxf (the independent DXF
// library), and ezdxf's account of a saved drawing.
#include "host/procesos.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <string>

namespace pruebas_galerix {

// Entities on layers of their own: a closed light polyline with a bulge and
// an elevation, a quarter and a three-quarter arc, a circle, a heavy 2D
// polyline with a spline control vertex, a closed 3D polyline, a mirrored
// light polyline and arc (extrusion 0,0,-1) and a line. Prints "LAYER HANDLE"
// for each.
inline const char* const kCreaDibujo = R"(
import sys, ezdxf
doc = ezdxf.new('R2000')
msp = doc.modelspace()
lw = msp.add_lwpolyline([(0, 0, 0.5), (4, 0, 0), (4, 3, 0), (0, 3, 0)], format='xyb',
                        dxfattribs={'layer': 'LW', 'elevation': 2.5})
lw.closed = True
msp.add_arc((0, 0), 1, 0, 90, dxfattribs={'layer': 'ARCO'})
msp.add_arc((0, 0), 1, 0, 270, dxfattribs={'layer': 'ARCO34'})
msp.add_circle((10, 5), 2, dxfattribs={'layer': 'CIRCULO'})
p2 = msp.add_polyline2d([(0, 0), (1, 1), (2, 0), (3, 1)], dxfattribs={'layer': 'P2D'})
p2.vertices[1].dxf.flags = 16
msp.add_polyline3d([(0, 0, 0), (1, 0, 1), (1, 1, 2)], close=True, dxfattribs={'layer': 'P3D'})
msp.add_lwpolyline([(5, 0, 0.25), (6, 0, 0), (6, 1, 0)], format='xyb',
                   dxfattribs={'layer': 'ESPEJO', 'extrusion': (0, 0, -1)})
msp.add_arc((3, 0), 1, 0, 90, dxfattribs={'layer': 'ARCOESPEJO', 'extrusion': (0, 0, -1)})
msp.add_line((1, 2, 3), (4, 5, 6), dxfattribs={'layer': 'LINEA'})
doc.saveas(sys.argv[1])
for e in msp:
    print(e.dxf.layer, e.dxf.handle)
)";

// One line per entity: layer, type, colour, linetype, closed flag, the
// vertices (x y bulge) and the extended data (code value) in file order.
inline const char* const kVuelca = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditoria = doc.audit()
if auditoria.has_errors or auditoria.has_fixes:
    for e in auditoria.errors + auditoria.fixes:
        print('AUDITORIA: %s' % e.message)
    sys.exit(1)
for e in doc.modelspace():
    t = e.dxftype()
    partes = [e.dxf.layer, t, str(e.dxf.get('color', 256)), e.dxf.get('linetype', 'BYLAYER')]
    if t == 'POLYLINE':
        partes.append('cerrada' if e.is_closed else 'abierta')
        for v in e.vertices:
            r = lambda x: round(x, 6) + 0.0
            partes.append('%.4f %.4f %.4f %.5f' % (r(v.dxf.location[0]), r(v.dxf.location[1]), r(v.dxf.location[2]), r(v.dxf.get('bulge', 0))))
    for app in (['KVR', 'OTRA'] if e.xdata else []):
        if e.has_xdata(app):
            partes.append('xdata ' + app + ': ' + ' '.join('%d=%s' % (c, v) for c, v in e.get_xdata(app)))
    print('|'.join(partes))
    if t == 'POLYLINE':
        for v in e.vertices:
            if v.xdata and v.has_xdata('KVR'):
                print('VERTEX|xdata KVR: ' + ' '.join('%d=%s' % (c, val) for c, val in v.get_xdata('KVR')))
)";

inline std::string ejecutaPython(const pruebas::CarpetaTemporal& dir, const char* guion, const std::string& arg) {
    std::string ruta = dir / "guion.py";
    pruebas::escribeTexto(ruta, guion);
    std::string salida;
    int r = anfitrion::ejecutaPrograma({"/usr/bin/python3", ruta, arg}, &salida);
    return r == 0 ? salida : "FALLO " + salida;
}

inline bool hayEzdxf() {
    std::string salida;
    return anfitrion::ejecutaPrograma({"/usr/bin/python3", "-c", "import ezdxf"}, &salida) == 0;
}

}  // namespace pruebas_galerix
