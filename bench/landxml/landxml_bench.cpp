// Speed of the LandXML import: the conversion of an alignment of 100,000
// elements (straights, clothoids and curves) by the real library, side by
// side with a plain pugixml parse of the same file. Both report bytes per
// second of the LandXML file.
//
//   ./build/bench/landxml_bench

#include "converter/landxml/landxml.h"
#include "platform/ficheros.h"
#include "platform/texto.h"
#include "roadlib/clotoide.h"
#include "roadlib/eje.h"
#include "roadlib/tests/eje_prueba.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int ELEMENTOS = 100000;

// A winding alignment (pruebas::ejeSinuoso): straight 100 m, clothoid A 100
// into a curve of 200 (50 m), curve 60 m, clothoid back to a straight,
// turning right and left in turn. Each end comes from the axis core, so the
// file is consistent.
std::string creaLandXML() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">\n<Units><Metric "
        "linearUnit=\"meter\" angularUnit=\"radians\" directionUnit=\"radians\"/></Units>\n"
        "<Alignments><Alignment name=\"Grande\" staStart=\"0\" length=\"0\"><CoordGeom>\n";
    const Eje eje = pruebas::ejeSinuoso(ELEMENTOS + 1);
    auto punto = [](const char* nombre, double x, double y) {
        return plataforma::formatea("<%s>%.6f %.6f</%s>", nombre, y, x, nombre);
    };
    for (int i = 0; i < ELEMENTOS; ++i) {
        const VerticeEje& v = eje.getElemento(i);
        const VerticeEje& fin = eje.getElemento(i + 1);
        const double lado = (i / 4) % 2 == 0 ? 1.0 : -1.0;
        const char* rot = lado > 0 ? "cw" : "ccw";
        const std::string ini = punto("Start", v.X, v.Y), end = punto("End", fin.X, fin.Y);
        if (i % 4 == 0) {
            xml += "<Line length=\"100\">" + ini + end + "</Line>\n";
        } else if (i % 4 == 2) {
            const double a = (v.azimut + 100 * lado) * M_PI / 200;
            xml += plataforma::formatea("<Curve rot=\"%s\" radius=\"200\" length=\"60\">", rot) + ini +
                   punto("Center", v.X + 200 * std::sin(a), v.Y + 200 * std::cos(a)) + end + "</Curve>\n";
        } else {
            // The PI: where the start and end tangents meet.
            const double a0 = v.azimut * M_PI / 200, a1 = fin.azimut * M_PI / 200;
            const double dx = fin.X - v.X, dy = fin.Y - v.Y;
            const double t = (dx * std::cos(a1) - dy * std::sin(a1)) / std::sin(a0 - a1);
            xml += plataforma::formatea(
                       "<Spiral rot=\"%s\" spiType=\"clothoid\" length=\"50\" radiusStart=\"%s\" "
                       "radiusEnd=\"%s\">",
                       rot, i % 4 == 1 ? "INF" : "200", i % 4 == 1 ? "200" : "INF") +
                   ini + punto("PI", v.X + t * std::sin(a0), v.Y + t * std::cos(a0)) + end + "</Spiral>\n";
        }
    }
    return xml + "</CoordGeom></Alignment></Alignments>\n</LandXML>\n";
}

struct Fichero {
    std::string carpeta, xml, eje;
    size_t bytes = 0;
    Fichero() {
        char plantilla[] = "/tmp/landxml-bench-XXXXXX";
        carpeta = mkdtemp(plantilla);
        xml = carpeta + "/grande.xml";
        eje = carpeta + "/grande.eje";
        const std::string texto = creaLandXML();
        bytes = texto.size();
        FILE* f = std::fopen(xml.c_str(), "wb");
        std::fwrite(texto.data(), 1, texto.size(), f);
        std::fclose(f);
    }
    ~Fichero() {
        std::remove(xml.c_str());
        std::remove(eje.c_str());
        rmdir(carpeta.c_str());
    }
};

const Fichero& fichero() {
    static Fichero f;
    return f;
}

void BM_LecturaPugixml(benchmark::State& estado) {
    const Fichero& f = fichero();
    for (auto _ : estado) {
        pugi::xml_document d;
        if (!d.load_file(f.xml.c_str()))
            estado.SkipWithError("pugixml no lee el fichero");
        benchmark::DoNotOptimize(d.first_child());
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * f.bytes));
}

void BM_ConversionEje(benchmark::State& estado) {
    const Fichero& f = fichero();
    for (auto _ : estado) {
        if (MyDll_alandxml2gtsWCE(0, f.xml.c_str(), f.eje.c_str(), "") == 0)
            estado.SkipWithError("la conversión ha fallado");
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * f.bytes));
}

BENCHMARK(BM_LecturaPugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConversionEje)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
