#pragma once
// Reads a DXF file with Debian's ezdxf and prints it in a plain form that a
// test compares with what it wrote: the version, the layers (without the
// "Defpoints" layer that ezdxf adds on its own), then one line per entity.

#include "python_prueba.h"

#include <string>

namespace pruebas {

inline const char* kVolcadoDxf = R"PY(
import sys, ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode
doc = ezdxf.readfile(sys.argv[1])
def p(v, tres=True):
    return ('%.4f,%.4f,%.4f' % (v[0], v[1], v[2])) if tres else ('%.4f,%.4f' % (v[0], v[1]))
print(doc.dxfversion)
for l in doc.layers:
    if l.dxf.name != 'Defpoints':
        print('LAYER %s %d' % (l.dxf.name, l.dxf.color))
for e in doc.modelspace():
    t = e.dxftype()
    cabeza = '%s %s %d' % (t, e.dxf.layer, e.dxf.get('color', 256))
    if t == 'POINT':
        print(cabeza, p(e.dxf.location))
    elif t == 'LINE':
        print(cabeza, p(e.dxf.start), p(e.dxf.end))
    elif t == 'CIRCLE':
        print(cabeza, p(e.dxf.center, False), '%g' % e.dxf.radius)
    elif t == 'TEXT':
        extra = ''
        if e.dxf.hasattr('align_point'):
            extra = ' al=' + p(e.dxf.align_point)
        print(cabeza, p(e.dxf.insert), 'h=%g' % e.dxf.height, 'ang=%g' % e.dxf.get('rotation', 0),
              'halign=%d' % e.dxf.get('halign', 0) + extra, repr(decode_dxf_unicode(e.dxf.text)))
    elif t == 'POLYLINE':
        vs = ' '.join(p(v.dxf.location, e.is_3d_polyline) + ('' if e.is_3d_polyline else '/%g' % v.dxf.get('bulge', 0))
                      + '/%d' % v.dxf.flags for v in e.vertices)
        print(cabeza, 'flags=%d' % e.dxf.flags, vs)
    else:
        print(cabeza)
)PY";

// The plain form of the file, or "" with the reader's complaint in `salida`.
inline bool vuelcaDxf(const std::string& ruta, std::string& salida) {
    return ejecutaPython(kVolcadoDxf, {ruta}, salida) == 0;
}

}  // namespace pruebas
