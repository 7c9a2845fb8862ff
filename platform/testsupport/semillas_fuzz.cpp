// Runs a fuzz target's entry point without libFuzzer, as a test: on every
// file named (or in every folder named) and on variations of each (its line
// ends as CRLF and as CR CR LF, every prefix, each line left out), so the
// normal test run goes over the seeds of the fuzzer. The target aborts on a
// fault; the exit status is 0 when it never did.

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n);

namespace {

void prueba(const std::string& datos) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(datos.data()), datos.size());
}

std::string cambiaFinesDeLinea(const std::string& texto, const std::string& fin) {
    std::string r;
    for (char c : texto) {
        if (c == '\n')
            r += fin;
        else
            r += c;
    }
    return r;
}

void pruebaConVariaciones(const std::string& texto) {
    prueba(texto);
    prueba(cambiaFinesDeLinea(texto, "\r\n"));
    prueba(cambiaFinesDeLinea(texto, "\r\r\n"));
    for (size_t n = 0; n < texto.size(); ++n)
        prueba(texto.substr(0, n));
    for (size_t inicio = 0; inicio < texto.size();) {
        size_t fin = texto.find('\n', inicio);
        fin = fin == std::string::npos ? texto.size() : fin + 1;
        prueba(texto.substr(0, inicio) + texto.substr(fin));
        inicio = fin;
    }
}

bool esCarpeta(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> ficheros;
    for (int i = 1; i < argc; ++i) {
        const std::string ruta = argv[i];
        if (!esCarpeta(ruta)) {
            ficheros.push_back(ruta);
            continue;
        }
        if (DIR* d = opendir(ruta.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.')
                    ficheros.push_back(ruta + "/" + e->d_name);
            closedir(d);
        }
    }
    if (ficheros.empty()) {
        std::fprintf(stderr, "uso: %s FICHERO_O_CARPETA...\n", argv[0]);
        return 2;
    }
    for (const std::string& f : ficheros) {
        std::ifstream entrada(f, std::ios::binary);
        if (!entrada) {
            std::fprintf(stderr, "no se puede leer %s\n", f.c_str());
            return 1;
        }
        std::ostringstream texto;
        texto << entrada.rdbuf();
        std::printf("%s\n", f.c_str());
        pruebaConVariaciones(texto.str());
    }
    std::printf("%zu ficheros probados\n", ficheros.size());
    return 0;
}
