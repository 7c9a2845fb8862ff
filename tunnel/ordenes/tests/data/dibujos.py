"""Drawings of the plug-in's tests, made and read with ezdxf.

  dibujos.py crea DIBUJO BLOQUE   the drawing with its layers and the frame block file
  dibujos.py lee DIBUJO           what the saved drawing holds, one line an entity
"""
import sys
import ezdxf


def crea(dibujo, bloque):
    doc = ezdxf.new("R2000")
    doc.layers.add("TUNEL_B", color=2)
    helada = doc.layers.add("HELADA", color=4)
    helada.freeze()
    doc.layers.add("TUNEL_A", color=6)
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "TUNEL_B"})
    msp.add_line((0, 1), (1, 2), dxfattribs={"layer": "TUNEL_B"})
    doc.saveas(dibujo)

    marco = ezdxf.new("R2000")
    m = marco.modelspace()
    m.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
    etiquetas = ["ESCALA", "TITULO", "SUBTITULO", "HOJA", "HOJAS", "TIPO", "FECHA", "COMENTARIO"]
    for i, e in enumerate(etiquetas):
        m.add_attdef(e, (300, 10 + 8 * i), dxfattribs={"height": 3, "prompt": e.capitalize()})
    marco.saveas(bloque)


def lee(dibujo):
    doc = ezdxf.readfile(dibujo)
    for capa in doc.layers:
        print("CAPA %s color=%d" % (capa.dxf.name, capa.dxf.color))
    for e in doc.modelspace():
        t = e.dxftype()
        base = "%s capa=%s" % (t, e.dxf.layer)
        if t == "TEXT":
            print("%s texto=%s h=%d v=%d al=%s estilo=%s rot=%.1f" % (
                base, e.dxf.text, e.dxf.halign, e.dxf.valign,
                tuple(round(c, 3) for c in e.dxf.align_point) if e.dxf.hasattr("align_point") else None,
                e.dxf.style, e.dxf.rotation))
        elif t == "MTEXT":
            print("%s texto=%s adjunto=%d estilo=%s" % (base, e.text, e.dxf.attachment_point, e.dxf.style))
        elif t == "POLYLINE":
            print("%s banderas=%d elev=%.3f vertices=%s" % (
                base, e.dxf.flags, e.dxf.elevation[2],
                [(tuple(round(c, 3) for c in v.dxf.location), round(v.dxf.bulge, 3)) for v in e.vertices]))
        elif t == "INSERT":
            print("%s bloque=%s escala=%.4f,%.4f,%.4f atributos=%s" % (
                base, e.dxf.name, e.dxf.xscale, e.dxf.yscale, e.dxf.zscale,
                "|".join("%s=%s" % (a.dxf.tag, a.dxf.text) for a in e.attribs)))
        else:
            print(base)


if __name__ == "__main__":
    if sys.argv[1] == "crea":
        crea(sys.argv[2], sys.argv[3])
    else:
        lee(sys.argv[2])
