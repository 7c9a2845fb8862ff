# Times ezdxf reading and writing the file the host's benchmark writes
# (run host_dxf_bench first):  python3 ezdxf_tiempos.py /tmp/anfitrion-banco-1M.dxf
import sys
import time
import ezdxf

ruta = sys.argv[1]
t0 = time.perf_counter()
doc = ezdxf.readfile(ruta)
t1 = time.perf_counter()
n = len(doc.modelspace())
doc.saveas(ruta + ".ezdxf.dxf")
t2 = time.perf_counter()
print("ezdxf: lectura %.1f s, escritura %.1f s (%d entidades principales)" % (t1 - t0, t2 - t1, n))
