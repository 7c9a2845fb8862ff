# Prints what ezdxf finds in a DXF file, one line per entity, in a form that
# does not depend on the file's version (light and heavy polylines alike).
import sys
import ezdxf

def n(v):
    return "%.9g" % v

def p(v):
    return "(" + ",".join(n(c) for c in tuple(v)[:3]) + ")"

def xdata(e):
    out = []
    if e.xdata:
        for app in sorted(e.xdata.data.keys()):
            tags = e.get_xdata(app)
            vals = []
            for t in tags:
                v = t.value
                vals.append("%d:%s" % (t.code, p(v) if isinstance(v, tuple) else (n(v) if isinstance(v, float) else v)))
            out.append(app + "[" + " ".join(vals) + "]")
    return (" xdata=" + ";".join(out)) if out else ""

def entidad(e):
    t = e.dxftype()
    d = e.dxf
    base = "%s capa=%s color=%s tl=%s" % (t, d.layer, d.get("color", 256), d.get("linetype", "BYLAYER"))
    if t == "POINT":
        s = "p=" + p(d.location)
    elif t == "LINE":
        s = "a=%s b=%s" % (p(d.start), p(d.end))
    elif t == "CIRCLE":
        s = "c=%s r=%s" % (p(d.center), n(d.radius))
    elif t == "ARC":
        s = "c=%s r=%s a0=%s a1=%s" % (p(d.center), n(d.radius), n(d.start_angle), n(d.end_angle))
    elif t in ("TEXT", "ATTRIB", "ATTDEF"):
        s = "p=%s h=%s rot=%s txt=%r estilo=%s h72=%s v73=%s" % (p(d.insert), n(d.height), n(d.get("rotation", 0)),
              d.text, d.get("style", "Standard"), d.get("halign", 0), d.get("valign", 0))
        if t != "TEXT":
            s += " tag=" + d.tag
        if d.get("halign", 0) or d.get("valign", 0):
            s += " al=" + p(d.align_point)
    elif t == "MTEXT":
        s = "p=%s h=%s txt=%r att=%s" % (p(d.insert), n(d.char_height), e.text, d.get("attachment_point", 1))
    elif t == "LWPOLYLINE":
        t = "POLILINEA"
        vs = [(x, y, d.elevation, b) for (x, y, s0, e0, b) in e.get_points()]
        s = "cerrada=%s v=%s" % (int(e.closed), " ".join("(%s,%s,%s|%s)" % tuple(n(c) for c in v) for v in vs))
        base = "%s capa=%s color=%s tl=%s" % (t, d.layer, d.get("color", 256), d.get("linetype", "BYLAYER"))
    elif t == "POLYLINE":
        t = "POLILINEA"
        vs = [(v.dxf.location[0], v.dxf.location[1], v.dxf.location[2], v.dxf.get("bulge", 0)) for v in e.vertices]
        s = "cerrada=%s v=%s" % (int(e.is_closed), " ".join("(%s,%s,%s|%s)" % tuple(n(c) for c in v) for v in vs))
        base = "%s capa=%s color=%s tl=%s" % (t, d.layer, d.get("color", 256), d.get("linetype", "BYLAYER"))
    elif t == "INSERT":
        s = "bloque=%s p=%s esc=%s,%s,%s atr=%s" % (d.name, p(d.insert), n(d.xscale), n(d.yscale), n(d.zscale),
              ",".join("%s=%s" % (a.dxf.tag, a.dxf.text) for a in e.attribs))
    else:
        s = ""
    return base + " " + s + xdata(e)

doc = ezdxf.readfile(sys.argv[1])
# A file that ezdxf's audit must repair (or cannot) is not a good file: its
# account goes to the output and the dump fails.
auditoria = doc.audit()
if auditoria.has_errors or auditoria.has_fixes:
    for e in auditoria.errors + auditoria.fixes:
        print("AUDITORIA: %s" % e.message)
    sys.exit(1)
for capa in doc.layers:
    print("CAPA %s color=%d tl=%s" % (capa.dxf.name, capa.dxf.color, capa.dxf.linetype))
for tl in doc.linetypes:
    if tl.dxf.name.upper() not in ("BYBLOCK", "BYLAYER"):
        print("TIPOLINEA %s" % tl.dxf.name)
for b in doc.blocks:
    if b.name.lower().startswith("*model_space") or b.name.lower().startswith("*paper_space"):
        continue
    print("BLOQUE %s" % b.name)
    for e in b:
        print("  " + entidad(e))
for e in doc.modelspace():
    print(entidad(e))
