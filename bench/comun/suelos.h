#pragma once
// The floors that the readers and writers of files are timed against in the
// same run: reading a file's bytes and parsing every number in it with
// std::from_chars, and writing given bytes made with std::to_chars and
// syncing them to the disk as the writers do.

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>

namespace suelos {

using Reloj = std::chrono::steady_clock;

inline double segundosDesde(Reloj::time_point inicio) {
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// Reads the whole file and parses every token (split at blanks, tabs, line
// ends and commas) with from_chars; tokens that are no number are skipped.
// Answers the seconds it took.
inline double lectura(const std::string& ruta) {
    const auto inicio = Reloj::now();
    std::string datos;
    FILE* f = std::fopen(ruta.c_str(), "rb");
    if (f == nullptr)
        return 0.0;
    std::fseek(f, 0, SEEK_END);
    datos.resize(static_cast<size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    const size_t leidos = std::fread(datos.data(), 1, datos.size(), f);
    std::fclose(f);
    datos.resize(leidos);
    const char* p = datos.data();
    const char* fin = p + datos.size();
    double suma = 0.0;
    auto separador = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; };
    while (p < fin) {
        while (p < fin && separador(*p))
            ++p;
        const char* token = p;
        while (p < fin && !separador(*p))
            ++p;
        double v;
        if (token < p && std::from_chars(token, p, v).ec == std::errc())
            suma += v;
    }
    benchmark::DoNotOptimize(suma);
    return segundosDesde(inicio);
}

// "%*.*f" with to_chars.
inline void fijo(std::string& salida, double v, int ancho, int decimales) {
    char texto[400];
    const auto r = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed, decimales);
    const int n = static_cast<int>(r.ptr - texto);
    if (n < ancho)
        salida.append(static_cast<size_t>(ancho - n), ' ');
    salida.append(texto, static_cast<size_t>(n));
}

using Volcado = std::function<void(std::string&)>;

// Makes the text, writes it to a file and syncs it. Answers the seconds it took.
inline double escritura(const std::string& ruta, const Volcado& volcado, size_t reserva) {
    const auto inicio = Reloj::now();
    std::string texto;
    texto.reserve(reserva);
    volcado(texto);
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return 0.0;
    size_t hecho = 0;
    while (hecho < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
        if (n <= 0)
            break;
        hecho += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    return segundosDesde(inicio);
}

// Times the project and its floor alternately, the floor first; the
// project's time is the benchmark's. Counters: "suelo_ms" the floor's time
// per iteration, "razon" the ratio of the two, "MB" the size of the file.
inline void compara(benchmark::State& estado, const std::function<double()>& suelo,
                    const std::function<bool()>& proyecto, long bytes) {
    double totalSuelo = 0.0, totalProyecto = 0.0;
    for (auto _ : estado) {
        totalSuelo += suelo();
        const auto inicio = Reloj::now();
        if (!proyecto()) {
            estado.SkipWithError("el fichero no se pudo leer o escribir");
            return;
        }
        const double t = segundosDesde(inicio);
        totalProyecto += t;
        estado.SetIterationTime(t);
    }
    const double n = static_cast<double>(estado.iterations());
    estado.counters["suelo_ms"] = totalSuelo / n * 1000.0;
    estado.counters["razon"] = totalSuelo > 0 ? totalProyecto / totalSuelo : 0.0;
    estado.counters["MB"] = static_cast<double>(bytes) / 1e6;
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * bytes);
}

}  // namespace suelos
