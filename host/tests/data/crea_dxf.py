# Writes a DXF with ezdxf holding every entity kind the host reads.
import sys
import ezdxf

version = sys.argv[2] if len(sys.argv) > 2 else "R2000"
doc = ezdxf.new(version)
doc.layers.add("EJES", color=1)
doc.layers.add("TÚNEL", color=3, linetype="DASHED") if "DASHED" in doc.linetypes else doc.layers.add("TÚNEL", color=3)
if version != "R12":
    doc.appids.new("KVR")
else:
    doc.appids.new("KVR")
msp = doc.modelspace()
msp.add_point((1.5, 2.25, 0.5), dxfattribs={"layer": "EJES"})
l = msp.add_line((0, 0, 0), (10.125, 5, 0), dxfattribs={"layer": "EJES", "color": 5})
l.set_xdata("KVR", [(1000, "eje"), (1040, 3.25), (1070, 7)])
msp.add_circle((5, 5), 2.5, dxfattribs={"layer": "TÚNEL"})
msp.add_arc((0, 0), 3, 30, 120)
msp.add_text("Sección 1+200", dxfattribs={"height": 0.5, "rotation": 15, "insert": (1, 1)})
t = msp.add_text("Centro", dxfattribs={"height": 0.25})
t.set_placement((4, 4), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
if version != "R12":
    msp.add_mtext("Línea uno\\PLínea dos", dxfattribs={"char_height": 0.3, "insert": (2, 8)})
    msp.add_lwpolyline([(0, 0, 0, 0, 0.41421356), (5, 0, 0, 0, 0), (5, 5, 0, 0, -1)], format="xyseb",
                       close=True, dxfattribs={"layer": "TÚNEL"})
msp.add_polyline2d([(0, 0), (1, 1), (2, 0)], close=False)
msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
blk = doc.blocks.new("CAJETIN")
blk.add_line((0, 0), (20, 0))
blk.add_attdef("OBRA", (1, 1), dxfattribs={"height": 0.4, "prompt": "Obra"})
blk.add_attdef("FECHA", (1, 2), dxfattribs={"height": 0.4, "prompt": "Fecha"})
ins = msp.add_blockref("CAJETIN", (100, 50), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2})
ins.add_auto_attribs({"OBRA": "Túnel de Vallirana", "FECHA": "17/12/26"})
doc.saveas(sys.argv[1])
