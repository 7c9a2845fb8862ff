// Opening a file and saving it with no edit gives back what the readers
// take: a second open–save cycle writes exactly the bytes of the first. Over
// every fixture of the four road files (axis, grade line, cant, cross
// sections), and over fixtures mutated at random with a fixed seed.

#include "ayuda_pruebas.h"
#include "models/peralte.h"
#include "models/rasante.h"
#include "models/transversal.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Formato { EJE, RAS, PER, TRA };

struct Fichero {
    Formato formato;
    std::string ruta;
};

std::string extension(Formato f) {
    switch (f) {
    case Formato::EJE: return ".eje";
    case Formato::RAS: return ".ras";
    case Formato::PER: return ".per";
    case Formato::TRA: return ".tra";
    }
    return "";
}

// Every fixture of the four formats, from this folder's data and the road
// library's.
std::vector<Fichero> fixtures() {
    std::vector<Fichero> lista;
    const std::string carpetas[] = {QUORVEL_TEST_DATA, std::string(QUORVEL_TEST_DATA) + "/../../../roadlib/tests/data"};
    for (const std::string& carpeta : carpetas) {
        DIR* d = opendir(carpeta.c_str());
        if (d == nullptr)
            continue;
        while (dirent* e = readdir(d)) {
            const std::string nombre = e->d_name;
            for (Formato f : {Formato::EJE, Formato::RAS, Formato::PER, Formato::TRA}) {
                const std::string ext = extension(f);
                if (nombre.size() > ext.size() && nombre.compare(nombre.size() - ext.size(), ext.size(), ext) == 0)
                    lista.push_back({f, carpeta + "/" + nombre});
            }
        }
        closedir(d);
    }
    std::sort(lista.begin(), lista.end(), [](const Fichero& a, const Fichero& b) { return a.ruta < b.ruta; });
    return lista;
}

enum class Resultado { NO_LEIDO, NO_GUARDADO, GUARDADO };

// Opens `entrada` with the format's reader and saves it, unedited, to `salida`.
Resultado abreYGuarda(Formato f, const std::string& entrada, const std::string& salida, std::string& error) {
    switch (f) {
    case Formato::EJE: {
        Eje eje;
        if (eje.lee(entrada.c_str()) == 0)
            return Resultado::NO_LEIDO;
        return eje.escribe(salida.c_str(), &error) ? Resultado::GUARDADO : Resultado::NO_GUARDADO;
    }
    case Formato::RAS: {
        Rasante r;
        if (r.lee(entrada) == 0)
            return Resultado::NO_LEIDO;
        return r.guarda(salida, &error) ? Resultado::GUARDADO : Resultado::NO_GUARDADO;
    }
    case Formato::PER: {
        ejes::Peralte p;
        if (!p.lee(entrada))
            return Resultado::NO_LEIDO;
        return p.guarda(salida, &error) ? Resultado::GUARDADO : Resultado::NO_GUARDADO;
    }
    case Formato::TRA: {
        ListaTransversales lista;
        if (!leeFicheroTransversales(entrada, lista))
            return Resultado::NO_LEIDO;
        return escribeFicheroTransversales(salida, lista, &error) ? Resultado::GUARDADO : Resultado::NO_GUARDADO;
    }
    }
    return Resultado::NO_LEIDO;
}

class IdaYVuelta : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;

    // Open–save twice; the second save must give the first one's bytes.
    // Answers what the first cycle gave.
    Resultado compruebaPuntoFijo(Formato f, const std::string& entrada, const std::string& contexto) {
        const std::string primera = tmp / ("primera" + extension(f));
        const std::string segunda = tmp / ("segunda" + extension(f));
        std::string error;
        const Resultado r = abreYGuarda(f, entrada, primera, error);
        if (r == Resultado::NO_GUARDADO) {
            EXPECT_FALSE(error.empty()) << "a refused save says why: " << contexto;
            return r;
        }
        if (r != Resultado::GUARDADO)
            return r;
        error.clear();
        EXPECT_EQ(abreYGuarda(f, primera, segunda, error), Resultado::GUARDADO)
            << "what was saved opens and saves again: " << contexto << " " << error;
        EXPECT_EQ(pruebas::leeTexto(segunda), pruebas::leeTexto(primera)) << contexto;
        return r;
    }
};

TEST_F(IdaYVuelta, CadaFixtureEsUnPuntoFijo) {
    const std::vector<Fichero> lista = fixtures();
    int porFormato[4] = {};
    for (const Fichero& f : lista) {
        EXPECT_EQ(compruebaPuntoFijo(f.formato, f.ruta, f.ruta), Resultado::GUARDADO) << f.ruta;
        ++porFormato[static_cast<int>(f.formato)];
    }
    for (int n : porFormato)
        EXPECT_GE(n, 2) << "fixtures of every reader";
}

// Mutations a hand edit, a bad copy or another program might make: bytes
// changed, removed or added, lines repeated, dropped or swapped, numbers far
// out of range, characters of other encodings.
std::string muta(const std::string& original, std::mt19937& azar) {
    static const std::string BYTES = std::string("0123456789.-+eE \t\r\n*B,x") + "\xC3\xB1\xF1\x80";
    static const char* const INSERTOS[] = {"1e222",        "nan",      "-0",     "9999999999999999",
                                           "0.0000000001", "\xF1\xF1", "1e-300", "  ",
                                           "\r\n",         "*",        "B"};
    std::string s = original;
    const int cambios = 1 + static_cast<int>(azar() % 4);
    for (int c = 0; c < cambios; ++c) {
        const size_t n = s.size();
        const size_t pos = n > 0 ? azar() % n : 0;
        switch (azar() % 7) {
        case 0:
            if (n > 0)
                s[pos] = BYTES[azar() % BYTES.size()];
            break;
        case 1: s.insert(pos, 1, BYTES[azar() % BYTES.size()]); break;
        case 2:
            if (n > 0)
                s.erase(pos, 1 + azar() % 8);
            break;
        case 3: s.insert(pos, INSERTOS[azar() % (sizeof INSERTOS / sizeof INSERTOS[0])]); break;
        default: {
            // Line edits.
            std::vector<std::string> lineas;
            size_t inicio = 0;
            while (inicio < s.size()) {
                size_t fin = s.find('\n', inicio);
                fin = fin == std::string::npos ? s.size() : fin + 1;
                lineas.push_back(s.substr(inicio, fin - inicio));
                inicio = fin;
            }
            if (lineas.empty())
                break;
            const size_t a = azar() % lineas.size();
            const size_t b = azar() % lineas.size();
            const int cual = static_cast<int>(azar() % 3);
            if (cual == 0)
                lineas.insert(lineas.begin() + static_cast<long>(a), lineas[b]);
            else if (cual == 1)
                lineas.erase(lineas.begin() + static_cast<long>(a));
            else
                std::swap(lineas[a], lineas[b]);
            s.clear();
            for (const std::string& l : lineas)
                s += l;
        }
        }
    }
    return s;
}

TEST_F(IdaYVuelta, FicherosMutadosTambienSonPuntosFijos) {
    // A bounded run with a fixed seed, so that CI runs it every time (also in
    // the sanitizer build); QUORVEL_CASOS_MUTADOS runs more.
    const char* casos = std::getenv("QUORVEL_CASOS_MUTADOS");
    const int porFixture = casos != nullptr && std::atoi(casos) > 0 ? std::atoi(casos) : 150;
    std::mt19937 azar(20261217);
    int guardados = 0;
    int rechazados = 0;
    for (const Fichero& f : fixtures()) {
        const std::string original = pruebas::leeTexto(f.ruta);
        const std::string mutado = tmp / ("mutado" + extension(f.formato));
        for (int i = 0; i < porFixture; ++i) {
            const std::string contenido = muta(original, azar);
            ASSERT_TRUE(pruebas::escribeTexto(mutado, contenido));
            const Resultado r = compruebaPuntoFijo(f.formato, mutado, f.ruta + " caso " + std::to_string(i));
            guardados += r == Resultado::GUARDADO;
            rechazados += r == Resultado::NO_GUARDADO;
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "mutated content:\n" << contenido;
                return;
            }
        }
    }
    EXPECT_GT(guardados, 100) << "most mutations still read and save";
    EXPECT_GT(rechazados, 0) << "some values are refused by the writers";
}

}  // namespace
