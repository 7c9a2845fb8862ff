/*
 * Surrounds a test with what it needs: scoped objects that make a folder or change the locale or
 * the settings store and undo it in their destructors, plus file access, polling and a numeric
 * reference for clothoids. The locale and the settings store belong to the whole process and each
 * object restores what it found, so nested scopes must end in reverse order.
 */
#include "platform/testsupport/soporte_pruebas.h"

#include "platform/ficheros.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <stdexcept>
#include <unistd.h>

namespace pruebas {

namespace {
// A nonzero result from remove makes nftw stop the walk there.
int borraEntrada(const char* ruta, const struct stat*, int, struct FTW*) { return remove(ruta); }
}  // namespace

CarpetaTemporal::CarpetaTemporal() {
    const char* tmp = std::getenv("TMPDIR");
    std::string plantilla = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/quorvel-prueba-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so the string holds the real name afterwards.
    if (mkdtemp(plantilla.data()) == nullptr)
        throw std::runtime_error("no se pudo crear una carpeta temporal");
    ruta_ = plantilla;
}

// FTW_DEPTH visits a folder after its contents, as remove only deletes an empty one; FTW_PHYS
// keeps the walk from following symbolic links.
CarpetaTemporal::~CarpetaTemporal() { nftw(ruta_.c_str(), borraEntrada, 16, FTW_DEPTH | FTW_PHYS); }

std::string CarpetaTemporal::escribe(const std::string& nombre, const std::string& contenido) const {
    const std::string ruta = *this / nombre;
    if (!escribeTexto(ruta, contenido))
        throw std::runtime_error("no se pudo escribir " + ruta);
    return ruta;
}

LocaleTemporal::LocaleTemporal(const char* nombre) {
    const char* actual = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale may overwrite the text that actual points to.
    anterior_ = actual != nullptr ? actual : "C";
    disponible_ = std::setlocale(LC_ALL, nombre) != nullptr;
}

LocaleTemporal::~LocaleTemporal() { std::setlocale(LC_ALL, anterior_.c_str()); }

RegistroDePrueba::RegistroDePrueba(bool maquinaEscribible)
    : anterior_(plataforma::instalaRegistro(plataforma::creaRegistroMemoria(maquinaEscribible))) {}

RegistroDePrueba::~RegistroDePrueba() { plataforma::instalaRegistro(std::move(anterior_)); }

std::string leeTexto(const std::string& ruta) {
    std::string t;
    plataforma::leeFichero(ruta, t);
    return t;
}

bool esperaCondicion(const std::function<bool()>& condicion, int milisegundos) {
    // Counts sleeps, not elapsed time: with 50 the condition is tried at 0, 20 and 40, and once
    // more at the end.
    for (int t = 0; t < milisegundos; t += 20) {
        if (condicion())
            return true;
        usleep(20000);
    }
    return condicion();
}

std::string esperaLineas(const std::string& ruta, size_t lineas) {
    std::string t;
    esperaCondicion([&] {
        t = leeTexto(ruta);
        return static_cast<size_t>(std::count(t.begin(), t.end(), '\n')) >= lineas;
    });
    return t;
}

bool escribeTexto(const std::string& ruta, const std::string& contenido) {
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool bien = std::fwrite(contenido.data(), 1, contenido.size(), f) == contenido.size();
    // fclose goes first so that it runs even after a short write; it also reports errors in
    // flushing the buffer.
    return (std::fclose(f) == 0) && bien;
}

void integralesFresnel(double a, double l, double& x, double& y) {
    // Simpson's rule needs an even number of intervals.
    const int n = 4000;
    const double h = l / n;
    x = y = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double s = i * h;
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        const double t = s * s / (2.0 * a * a);
        x += w * std::cos(t);
        y += w * std::sin(t);
    }
    x *= h / 3.0;
    y *= h / 3.0;
}

bool enIntegracionContinua() {
    const char* propia = std::getenv("QUORVEL_CI");
    const char* servicio = std::getenv("CI");
    // CI=1 alone does not count, while QUORVEL_CI=1 does.
    return (propia != nullptr && *propia != '\0' && std::string(propia) != "0") ||
           (servicio != nullptr && std::string(servicio) == "true");
}

}  // namespace pruebas
