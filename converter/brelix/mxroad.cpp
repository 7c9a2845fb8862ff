#include "converter/brelix/mxroad.h"

#include "converter/brelix/formatos.h"
#include "platform/texto.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

LectorTexto::LectorTexto(const char* ruta, const char* separadores)
    : fuente_(abreLectura(ruta)), separadores_(separadores != nullptr ? separadores : " ") {
    fallos_ = fuente_ ? 0 : 1;
}

bool LectorTexto::leeLinea() {
    fallos_ = 1;
    pos_ = 0;
    linea_.clear();
    if (fuente_ && fuente_->siguiente(linea_))
        fallos_ = 0;
    return fallos_ == 0;
}

bool LectorTexto::siguientePalabra(std::string& palabra) {
    std::string_view p;
    if (!lectura::siguienteToken(linea_, pos_, separadores_, p)) {
        ++fallos_;
        return false;
    }
    palabra.assign(p.data(), p.size());
    return true;
}

int LectorTexto::cuentaPalabras() const {
    int n = 0;
    size_t pos = 0;
    std::string_view p;
    while (lectura::siguienteToken(linea_, pos, separadores_, p))
        ++n;
    return n;
}

bool LectorTexto::leeEntero(int& valor) {
    std::string p;
    if (!siguientePalabra(p))
        return false;
    valor = plataforma::prefijoEntero(p.c_str());
    return true;
}

bool LectorTexto::leeReal(double& valor) {
    valor = 0.0;
    std::string p;
    if (!siguientePalabra(p))
        return false;
    valor = lectura::numeroOCero(p.c_str());
    return true;
}

bool LectorTexto::leeTexto(std::string& valor) { return siguientePalabra(valor); }

namespace {

// Moves to the next line of `palabras` words whose first word is the
// expected element number (then the next number is expected); false at the
// end of the file.
bool siguienteElemento(LectorTexto& lector, int palabras, int& esperado) {
    while (lector.leeLinea()) {
        if (lector.cuentaPalabras() != palabras)
            continue;
        int numero = 0;
        lector.leeEntero(numero);
        if (numero != esperado)
            continue;
        ++esperado;
        return true;
    }
    return false;
}

}  // namespace

int leeEjeMxroad(Vector<eje_t>& eje, const char* ruta) {
    LectorTexto lector(ruta, " ");
    const int inicial = eje.getNumElementos();
    int esperado = 1;
    std::vector<int> provisionales;
    while (siguienteElemento(lector, 11, esperado)) {
        eje_t v;
        double sinUso;
        std::string codigo;
        lector.leeReal(v.X);
        lector.leeReal(v.Y);
        lector.leeReal(sinUso);
        lector.leeReal(v.PK);
        lector.leeReal(v.azimut);
        lector.leeReal(v.radio);
        lector.leeReal(sinUso);
        lector.leeReal(sinUso);
        lector.leeTexto(codigo);
        // Spirals by their code: leaving a curve ("CS") or entering one ("SS").
        int tipo = 0;
        if (codigo.find("SC") != std::string::npos)
            tipo = 1;
        else if (codigo.find("CS") != std::string::npos)
            tipo = 2;
        else if (codigo.find("SS") != std::string::npos)
            tipo = 3;
        if (eje.anade(v) < 0)
            return 0;
        provisionales.push_back(tipo);
    }
    const int n = eje.getNumElementos();
    for (int i = inicial; i < n - 1; ++i)
        eje[i].longitud = eje[i + 1].PK - eje[i].PK;
    for (int i = inicial; i < n; ++i) {
        eje_t& v = eje[i];
        const int tipo = provisionales[static_cast<size_t>(i - inicial)];
        if (tipo == 2) {
            v.parametro = std::fabs(std::sqrt(std::fabs(v.radio) * v.longitud));
            v.radio = 0.0;
        } else if (tipo == 3 && i < n - 1) {
            v.parametro = std::fabs(std::sqrt(std::fabs(eje[i + 1].radio) * v.longitud));
            v.radio = eje[i + 1].radio;
        }
        if (!std::isfinite(v.parametro))
            v.parametro = 0.0;  // stations that go back: no length to take a parameter from
        v.tipo = tipoElemento(v.radio, v.parametro);
    }
    return n - inicial;
}

int importaEjeMxroad(const char* entrada, const char* salida) {
    Vector<eje_t> eje;
    if (leeEjeMxroad(eje, entrada) == 0)
        return 0;
    const eje_t* vertices = eje.contiguo();
    if (vertices == nullptr)
        return 0;
    return escribeEjeTabla(vertices, eje.getNumElementos(), salida);
}

int leeRasanteMxroad(Rasante& rasante, const char* ruta) {
    LectorTexto lector(ruta, " ");
    const int inicial = rasante.getNumElementos();
    int esperado = 1;
    Vector<double> valores;
    while (siguienteElemento(lector, 10, esperado)) {
        double sinUso, valor;
        vrasante_t v{};
        lector.leeReal(sinUso);
        lector.leeReal(sinUso);
        lector.leeReal(v.cota);
        lector.leeReal(v.pk);
        lector.leeReal(sinUso);
        lector.leeReal(valor);
        if (rasante.anade(v) < 0 || valores.anade(std::fabs(valor)) < 0)
            return 0;
    }
    const int n = rasante.getNumElementos();
    for (int i = inicial; i < n; ++i)
        rasante.setKv(i, valores.getElemento(i - inicial));
    return n - inicial;
}

int importaRasanteMxroad(const char* entrada, const char* salida) {
    Rasante rasante;
    if (leeRasanteMxroad(rasante, entrada) == 0)
        return 0;
    return rasante.guarda(salida) ? 1 : 0;
}

}  // namespace brelix
