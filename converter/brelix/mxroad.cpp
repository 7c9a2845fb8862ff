/*
 * Parses text listings of axes, grade lines and cross sections into the records of the suite.
 * Three of the readers pull words through LectorTexto, which holds one line and a cursor: leeLinea
 * loads a line and rewinds, cuentaPalabras decides from the word count whether the line is data,
 * and the leeXxx calls then consume its words from left to right. Element lines must also carry
 * the next expected number, which drops headings and page breaks. The readers append to what the
 * caller's container already holds, and the importa functions chain a reader to a writer. The
 * reader of counted pairs works on Lectura directly.
 */
#include "converter/brelix/mxroad.h"

#include "converter/brelix/formatos.h"
#include "converter/brelix/rasantes.h"
#include "converter/brelix/transversales.h"
#include "platform/texto.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

LectorTexto::LectorTexto(const char* ruta, const char* separadores)
    : fuente_(abreLectura(ruta)), separadores_(separadores != nullptr ? separadores : " ") {
    // A file that did not open counts like a failed line read; leeLinea then keeps answering
    // false.
    fallos_ = fuente_ ? 0 : 1;
}

bool LectorTexto::leeLinea() {
    // The failure is assumed first, so the end of the file and an unopened source both leave the
    // counter at 1.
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
    // The characters are copied, so the word outlives the next leeLinea, which replaces linea_.
    palabra.assign(p.data(), p.size());
    return true;
}

int LectorTexto::cuentaPalabras() const {
    int n = 0;
    // Counting uses its own cursor; pos_ stays where it was, so a line can be measured before its
    // words are read.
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
    // Without a word `valor` keeps what the caller put there, unlike leeReal, which sets it to 0
    // first.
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
// Reads the number a line starts with: true, and the next number expected,
// when it is the expected one.
bool numeroEsperado(LectorTexto& lector, int& esperado) {
    int numero = 0;
    lector.leeEntero(numero);
    if (numero != esperado)
        return false;
    // Advances on a match only, so a line with another number leaves the same element awaited.
    ++esperado;
    return true;
}

// The word count is tested before the number because numeroEsperado consumes the first word and
// may advance the count. After true, the next word read is the second of the line.
bool siguienteElemento(LectorTexto& lector, int palabras, int& esperado) {
    while (lector.leeLinea()) {
        if (lector.cuentaPalabras() == palabras && numeroEsperado(lector, esperado))
            return true;
    }
    return false;
}

}  // namespace

int leeEjeMxroad(Vector<eje_t>& eje, const char* ruta) {
    LectorTexto lector(ruta, " ");
    const int inicial = eje.getNumElementos();
    int esperado = 1;
    // Spiral codes found while reading, indexed from 0 for this call's vertices, hence the `i -
    // inicial` below. They wait for the second pass because a parameter needs the length and
    // sometimes the radius of the next vertex.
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
        // The first match wins. Type 1 changes nothing later: such a vertex keeps the radius it
        // was read with.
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
    // An element's length is the station gap to the next vertex: 100 and 140 give 40. The last
    // vertex has no next one and is left out.
    for (int i = inicial; i < n - 1; ++i)
        eje[i].longitud = eje[i + 1].PK - eje[i].PK;
    for (int i = inicial; i < n; ++i) {
        eje_t& v = eje[i];
        const int tipo = provisionales[static_cast<size_t>(i - inicial)];
        if (tipo == 2) {
            // From the clothoid relation A^2 = R * L: radius 250 and length 40 give a parameter of
            // 100. The radius must be used before it is cleared.
            v.parametro = std::fabs(std::sqrt(std::fabs(v.radio) * v.longitud));
            v.radio = 0.0;
        } else if (tipo == 3 && i < n - 1) {
            // This spiral takes the radius of the vertex it leads to. The loop runs forward, so
            // that radius is still the one read, even if vertex i + 1 is going to have its own
            // cleared.
            v.parametro = std::fabs(std::sqrt(std::fabs(eje[i + 1].radio) * v.longitud));
            v.radio = eje[i + 1].radio;
        }
        if (!std::isfinite(v.parametro))
            v.parametro = 0.0;  // stations that go back: no length to take a parameter from
        // The type is derived last, from the final radius and parameter.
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
    // Curve parameters, kept parallel to the vertices appended here and assigned once all of them
    // are in.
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
        // The sign of the parameter is dropped; the grade line gets its size alone.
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
    return guardaRasante(rasante, salida);
}

int leeTransversalesMxroad(Vector<ptransver_t>& puntos, const char* ruta) {
    LectorTexto lector(ruta, " ");
    const int inicial = puntos.getNumElementos();
    // Point lines before the first "P.K." line have no station and are skipped.
    bool enSeccion = false;
    double pk = 0.0;
    int esperado = 1;
    while (lector.leeLinea()) {
        const int palabras = lector.cuentaPalabras();
        if (palabras == 2) {
            std::string marca;
            lector.leeTexto(marca);
            if (plataforma::igualesSinMayusculas(marca, "P.K.")) {
                lector.leeReal(pk);
                enSeccion = true;
                // Point numbers start again at 1 in every section.
                esperado = 1;
            }
            continue;
        }
        // numeroEsperado must stay last in this test: it consumes a word and may advance the
        // expected number.
        if (palabras != 6 || !enSeccion || !numeroEsperado(lector, esperado))
            continue;
        ptransver_t p;
        double sinUso;
        std::string codigo;
        p.pk = pk;
        lector.leeReal(sinUso);
        lector.leeReal(sinUso);
        lector.leeReal(p.cota);
        lector.leeReal(p.desplazamiento);
        lector.leeTexto(codigo);
        p.codigo = codigo;
        // A failed append ends the reading, and the points already stored are still counted.
        if (puntos.anade(p) < 0)
            break;
    }
    return puntos.getNumElementos() - inicial;
}

int leeTransversalesMxroadPares(Vector<ptransver_t>& puntos, const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    const int inicial = puntos.getNumElementos();
    std::string linea;
    bool bien = true;
    while (bien && fuente->siguiente(linea)) {
        if (linea.empty() || linea[0] == ' ')
            continue;
        std::string_view cabecera[2];
        if (separaCampos(linea, " \t", cabecera, 2) < 2)
            continue;
        // Both heading fields become numbers here because the loop below reuses `linea`, the text
        // they were split from.
        const double pk = numeroCampo(cabecera[0]);
        const int n = plataforma::prefijoEntero(std::string(cabecera[1]).c_str());
        int leidos = 0;
        // The count is checked between lines: with N = 4 and two pairs a line, two lines are taken
        // and the next one is tried as a heading. An N of 0 or less takes none.
        while (bien && leidos < n && fuente->siguiente(linea)) {
            const std::vector<std::string> valores = palabrasLinea(linea, " ");
            // Words go in twos, offset then elevation; five words give two points and the warning.
            for (size_t k = 0; k < valores.size(); k += 2) {
                if (k + 1 >= valores.size()) {
                    avisa("Conversión incorrecta");  // the lone offset is dropped
                    break;
                }
                ptransver_t p;
                p.pk = pk;
                p.desplazamiento = numeroCampo(valores[k]);
                p.cota = numeroCampo(valores[k + 1]);
                p.codigo = "MOS";
                bien = puntos.anade(p) >= 0;
                ++leidos;
            }
        }
    }
    const int leidosTotal = puntos.getNumElementos() - inicial;
    // The whole vector is handed over for sorting, including points that were in it before the
    // call.
    if (leidosTotal > 0)
        ordenaPuntosTransversal(puntos);
    return leidosTotal;
}

}  // namespace brelix
