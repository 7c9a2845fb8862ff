// The project, grade-line, cant and older section-library readers on randomly damaged files: bytes
// changed, dropped, doubled and cut, with a fixed seed. Every reading ends
// with a result, never a crash (the sanitizer build checks the memory too).
#include "models/peralte.h"
#include "tunnel/model/datos_tunel.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/trazado_tunel.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

#include <random>

namespace galerix {

namespace {

// Takes six sample texts in turn, damages a copy of each and writes it to one scratch file, which
// is then opened by the readers one after another, whatever format the sample had. The damage
// draws on the caller's generator, so a round depends on the seed and on all the draws before it;
// a new draw anywhere shifts the rounds that follow. No value read is checked: getting through the
// loop is the pass.
std::string muta(const std::string& original, std::mt19937& azar) {
    std::string s = original;
    const int cambios = 1 + static_cast<int>(azar() % 8);
    // Being a plain char array rather than a string literal, it has no hidden terminator, so
    // sizeof gives exactly the listed bytes, the leading zero byte included.
    const char especiales[] = {'\0', '\n', '\r', '=', '[', ']', '.', '-', 'e', ' ', '\t', '\\', '/', '\xff', 'B'};
    for (int k = 0; k < cambios && !s.empty(); ++k) {
        // The loop condition has ruled out an empty string, so the modulo never divides by zero
        // and p is a valid index.
        const size_t p = azar() % s.size();
        switch (azar() % 5) {
        case 0: s[p] = static_cast<char>(azar() % 256); break;
        case 1: s[p] = especiales[azar() % sizeof especiales]; break;
        // erase and substr clip their counts at the end of the string, so a p near the end needs
        // no check.
        case 2: s.erase(p, 1 + azar() % 8); break;
        case 3: s.insert(p, s.substr(p, 1 + azar() % 40)); break;
        default: s.resize(p);
        }
    }
    return s;
}

}  // namespace

TEST(LectoresDanados, NingunFicheroDañadoRompeLaLectura) {
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal obra;
    const std::string datos = QUORVEL_DATOS_TUNEL;
    const std::string ejemplos = std::string(QUORVEL_EJEMPLOS) + "/tunel/";
    const std::string semillas[] = {
        pruebas::leeTexto(datos + "/version5.prj"),
        pruebas::leeTexto(datos + "/version2.prj"),
        pruebas::leeTexto(ejemplos + "variante.ras"),
        pruebas::leeTexto(ejemplos + "variante.per"),
        "0 48 0 0 0 C\n100 50 2000 30 0.225 C\n200 49 0 0 0 C\n",
        "*Version 4\n#S1,Compleja,Cerrada,0.300,Avance,xE:0,yE:0,xR:1,yR:0,xP:0.5,yP:0,xC:0,"
        "yC:0,xD:0,yD:0,dVClaveARasante:6.5,dHRasanteAEje:0,dHEjeACentro:0,xCR:0,yCR:1,"
        "dRC:0.25,Mod:DRectaCurva\n 0 -5 0 0 0 0\n 10 5 0 100 0 -5\n"};
    std::mt19937 azar(4646);
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        // The 6 must match the number of samples; 3000 rounds give each one 500 damaged copies.
        const std::string& semilla = semillas[vuelta % 6];
        const std::string texto = muta(semilla, azar);
        const std::string ruta = obra.escribe("d.dat", texto);
        Proyecto p;
        Avisos avisos;
        p.abre(ruta, avisos);
        Aviso motivo;
        p.getInformacion(true, motivo);
        Rasante r;
        r.lee(ruta, motivo);
        double z;
        for (double pk : {-1.0, 0.0, 50.0, 100.0, 520.0, 1000.0, 2016.777})
            r.getCota(pk, &z);
        const EvaluadorRasante ev = creaEvaluadorRasante(ruta, motivo);
        ev.getCota(100.0);
        ev.proyecta(100.0, 50.0);
        Peralte pe;
        pe.lee(ruta, motivo);
        double i, d;
        pe.getPeralte(150.0, &i, &d);
        ejes::Peralte ep;
        ep.lee(ruta);
        CDatosTunel antiguo;
        antiguo.leeSecciones(ruta);
    }
    SUCCEED();
}

}  // namespace galerix
