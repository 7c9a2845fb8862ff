#include "converter/brelix/secciones.h"

#include "converter/brelix/inroads.h"
#include "converter/brelix/mxroad.h"
#include "converter/brelix/transversales.h"
#include "converter/brelix/utilidades.h"
#include "platform/texto.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

namespace {

constexpr double SIN_PK = 100000000.0;

bool anade(Vector<ptransver_t>& puntos, double pk, double desplazamiento, double cota, std::string codigo) {
    ptransver_t p;
    p.pk = pk;
    p.desplazamiento = desplazamiento;
    p.cota = cota;
    p.codigo = std::move(codigo);
    return puntos.anade(p) >= 0;
}

// Writes one point per line with the format; false (the output refused)
// when a point cannot be written.
bool escribePuntos(Escritura& salida, const Vector<ptransver_t>& puntos, const char* formato) {
    for (int i = 0; i < puntos.getNumElementos(); ++i) {
        const ptransver_t& p = puntos.getElemento(i);
        if (!escribePuntoSuite(salida, formato, i + 1, p.pk, p.desplazamiento, p.cota, p.codigo))
            return false;
    }
    return true;
}

// Feeds the pass with the points a reader of the suite's files takes from
// `linea`, one written point line: the lines it holds (a code may hold line
// ends), each without its line end. False when the pass cannot write them.
bool pasaLineaEscrita(const std::string& linea, PasadaDeEje& pasada) {
    ptransver_t punto;
    size_t inicio = 0;
    while (inicio < linea.size()) {
        size_t fin = linea.find('\n', inicio);
        if (fin == std::string::npos)
            fin = linea.size();
        std::string_view leida(linea.data() + inicio, fin - inicio);
        if (!leida.empty() && leida.back() == '\r')
            leida.remove_suffix(1);
        if (leePuntoSuite(leida, punto) && !pasada.anade(punto))
            return false;
        inicio = fin + 1;
    }
    return true;
}

}  // namespace

double leePKListado(const std::string& texto) {
    size_t inicio = 0;
    while (inicio < texto.size() && texto[inicio] == '+')
        ++inicio;
    const std::string resto = texto.substr(inicio);
    const size_t mas = resto.find('+');
    const std::string antes = resto.substr(0, mas);
    double pk = lectura::numeroOCero(antes.c_str()) * 1000.0;
    if (mas == std::string::npos)
        return pk;
    std::string despues = resto.substr(mas + 1);
    if (!despues.empty())
        pk += leeRealComa(despues);
    if (lectura::numeroOCero(antes.c_str()) == 0.0 && !antes.empty() && antes[0] == '-')
        pk = -pk;
    return pk;
}

bool contieneMas(const std::string& texto) { return !texto.empty() && texto.find('+') != std::string::npos; }

int cuentaPalabras(const std::string& linea) {
    // Counted on the first 256 characters, as the listings' lines are.
    return static_cast<int>(palabrasLinea(std::string_view(linea).substr(0, 256), " \t").size());
}

int escribeSeccionesSuite(const Vector<ptransver_t>& puntos, const char* salida) {
    const int n = puntos.getNumElementos();
    if (n == 0)
        return 0;
    // The output is what the axis-point pass writes from the suite file of
    // the points: each point line as it would be written (every line is
    // checked, as that file is written whole before the pass reads it: a
    // line that cannot be written is told even after the pass has failed)
    // and taken as the pass would read it back, its numbers at three
    // decimals and its code up to the first blank. Without an output only
    // the lines are checked.
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    constexpr size_t BLOQUE = 1 << 20;
    std::string texto, linea, motivo, falloPasada;
    ptransver_t leido;
    PasadaDeEje pasada(texto);
    for (int i = 0; i < n; ++i) {
        const ptransver_t& p = puntos.getElemento(i);
        // A code without blanks, line ends and NUL bytes is read back as
        // written, and the numbers as their decimals: the line read is the
        // line written, which the pass writes again.
        const bool comoSeEscribe = p.codigo.find_first_of(std::string_view(" \t\r\n\0", 5)) == std::string::npos;
        double leidos[3];
        linea.clear();
        if (!anadePuntoSuite(linea, i + 1, p.pk, p.desplazamiento, p.cota, p.codigo, motivo,
                             comoSeEscribe ? leidos : nullptr)) {
            avisa(motivo);
            return 0;
        }
        if (!destino || !falloPasada.empty())
            continue;
        if (comoSeEscribe) {
            leido.pk = leidos[0];
            leido.desplazamiento = leidos[1];
            leido.cota = leidos[2];
            if (!pasada.anade(leido, linea))
                falloPasada = pasada.motivo();
        } else if (!pasaLineaEscrita(linea, pasada)) {
            falloPasada = pasada.motivo();
        }
        if (texto.size() >= BLOQUE) {
            destino->escribe(texto);
            texto.clear();
        }
    }
    if (!destino || pasada.leidos() == 0)
        return 0;
    if (!falloPasada.empty()) {
        rechazaSalida(*destino, falloPasada);
        return 0;
    }
    destino->escribe(texto);
    return cierraFichero(destino) ? 1 : 0;
}

int leeTransversalesInroadsTxt(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    Vector<ptransver_t> puntos;
    std::string linea;
    while (fuente->siguiente(linea)) {
        const std::vector<std::string> campos = palabrasLinea(linea, " \t");
        if (campos.size() < 6 || !contieneMas(campos[0]))
            continue;
        if (!anade(puntos, leePKListado(campos[0]), numeroCampo(campos[2]), numeroCampo(campos[5]),
                   std::string(campos[1])))
            return 0;
    }
    return escribeSeccionesSuite(puntos, salida);
}

int leeTransversalesInroads(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    Vector<ptransver_t> puntos;
    ptransver_t anterior;
    bool hayAnterior = false;
    std::string linea;
    while (fuente->siguiente(linea)) {
        std::string_view resto(linea);
        if (!resto.empty() && resto[0] == '*')
            resto.remove_prefix(1);
        std::string_view campos[3];
        size_t pos = 0;
        int n = 0;
        while (n < 3 && lectura::siguienteToken(resto, pos, " \t", campos[n]))
            ++n;
        if (n < 3 || campos[2][0] == 'N')
            continue;
        // The code is what follows the separator after the elevation.
        std::string codigo;
        if (pos < resto.size())
            codigo = std::string(resto.substr(pos + 1));
        std::string desplazamiento(campos[1]), cota(campos[2]);
        ptransver_t p;
        p.pk = leePKListado(std::string(campos[0]));
        p.desplazamiento = leeRealComa(desplazamiento);
        p.cota = leeRealComa(cota);
        p.codigo = std::move(codigo);
        // Only between two points of one section does the axis lie between them.
        if (hayAnterior && anterior.pk == p.pk && anterior.desplazamiento < 0.0 && p.desplazamiento > 0.0) {
            const double z = anterior.cota + (p.cota - anterior.cota) * (0.0 - anterior.desplazamiento) /
                                                 (p.desplazamiento - anterior.desplazamiento);
            if (!anade(puntos, p.pk, 0.0, z, std::string()))
                return 0;
        }
        if (puntos.anade(p) < 0)
            return 0;
        anterior = p;
        hayAnterior = true;
    }
    return escribeSeccionesSuite(puntos, salida);
}

int importaClipTrv(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    std::string linea;
    if (!fuente->siguiente(linea) || !fuente->siguiente(linea))
        return 0;
    Vector<ptransver_t> puntos;
    while (fuente->siguiente(linea)) {
        const size_t coma = linea.find(',');
        if (coma == std::string::npos || coma == 0 || coma + 1 >= linea.size())
            continue;
        const double pk = numeroCampo(std::string_view(linea).substr(0, coma));
        const int n = plataforma::prefijoEntero(linea.c_str() + coma + 1);
        for (int i = 0; i < n; ++i) {
            if (!fuente->siguiente(linea))
                break;
            const size_t c1 = linea.find(',');
            if (c1 == std::string::npos)
                continue;
            const size_t c2 = linea.find(',', c1 + 1);
            const std::string_view texto(linea);
            const std::string_view cota = texto.substr(c1 + 1,
                                                       c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
            const std::string codigo = c2 == std::string::npos ? std::string() : std::string(texto.substr(c2 + 1));
            if (!anade(puntos, pk, numeroCampo(texto.substr(0, c1)), numeroCampo(cota), codigo))
                return 0;
        }
    }
    return escribeSeccionesSuite(puntos, salida);
}

int importaTransversalesMxroad(const char* entrada, const char* salida) {
    Vector<ptransver_t> puntos;
    if (leeTransversalesMxroad(puntos, entrada) == 0 && leeTransversalesMxroadPares(puntos, entrada) == 0)
        return 0;
    return escribeSeccionesSuite(puntos, salida);
}

int convierteSeccionesClip(const char* salida, const char* entrada, int tipo) {
    std::unique_ptr<Lectura> fuente;
    std::unique_ptr<Escritura> destino;
    if (!abreConversion(entrada, salida, fuente, destino))
        return 0;
    double pk = SIN_PK;
    int escritos = 0;
    bool bien = true;
    const auto escribe = [&](double desplazamiento, double cota) {
        bien = bien && escribePuntoSuite(*destino, "%8.3lf %8.3lf %8.3lf\n", escritos + 1, pk, desplazamiento, cota,
                                         std::string());
        ++escritos;
    };
    std::string linea;
    while (bien && fuente->siguiente(linea)) {
        if (linea.empty())
            continue;
        quitaBlancosFinales(linea);
        if (plataforma::igualesSinMayusculas(subcadenaSegura(linea, 6, 4), "P.K.")) {
            const std::string texto = subcadenaSegura(linea, 11, static_cast<int>(linea.size()));
            if (!texto.empty())
                pk = lectura::numeroOCero(texto.c_str());
            continue;
        }
        if (pk == SIN_PK)
            continue;
        double primero = SIN_PK;
        const std::string d1 = subcadenaSegura(linea, 6, 7), z1 = subcadenaSegura(linea, 14, 8);
        if (esNumero(d1)) {
            if (!esNumero(z1))
                continue;
            primero = lectura::numeroOCero(d1.c_str());
            escribe(primero, lectura::numeroOCero(z1.c_str()));
        }
        if (tipo != 0 && tipo != 1)
            continue;
        const std::string d2 = subcadenaSegura(linea, tipo == 0 ? 34 : 60, 7);
        const std::string z2 = subcadenaSegura(linea, tipo == 0 ? 42 : 68, 8);
        if (esNumero(d2) && esNumero(z2)) {
            const double desplazamiento = lectura::numeroOCero(d2.c_str());
            if (desplazamiento != primero)
                escribe(desplazamiento, lectura::numeroOCero(z2.c_str()));
        }
    }
    if (escritos == 0)
        return 0;
    return cierraFichero(destino) ? 1 : 0;
}

int importaSeccionesClip(const char* entrada, const char* salida, int tipo) {
    const CarpetaDeTrabajo carpeta;
    const std::string intermedio = carpeta.fichero("secciones_clip.txt");
    if (!carpeta.valida() || convierteSeccionesClip(intermedio.c_str(), entrada, tipo) == 0)
        return 0;
    return interpolaCotaEje(intermedio.c_str(), salida) ? 1 : 0;
}

int leeTransversalesDragados(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    // A line shorter than this (its line end counted) is no point.
    constexpr size_t LARGO_PUNTO = 10;
    Vector<ptransver_t> puntos;
    std::string linea;
    bool enBloque = false;
    double pk = 0.0;
    while (fuente->siguiente(linea)) {
        const bool corta = linea.size() + 1 < LARGO_PUNTO;
        std::string_view campos[2];
        const int n = separaCampos(linea, " \t", campos, 2);
        if (enBloque) {
            if (corta) {
                enBloque = false;  // the line that ends a block is no station
            } else if (!anade(puntos, pk, n > 0 ? numeroCampo(campos[0]) : 0.0, n > 1 ? numeroCampo(campos[1]) : 0.0,
                              std::string())) {
                return 0;
            }
            continue;
        }
        if (!corta || n == 0)
            continue;
        pk = numeroCampo(campos[0]);
        enBloque = pk != SIN_PK;
    }
    if (puntos.getNumElementos() == 0)
        return 0;
    return escribeTransversalesDragados(puntos, salida);
}

int escribeTransversalesDragados(const Vector<ptransver_t>& puntos, const char* salida) {
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    if (!destino)
        return 0;
    escribePuntos(*destino, puntos, "%8.3lf %8.3lf %8.3lf %s\n");
    return cierraFichero(destino) ? 1 : 0;
}

// The ISPOL cross-section listing as this import reads it (words separated
// by blanks or tabs):
//
//   - a section opens at a line of nine words: the section number, the
//     P.K., then seven words this import does not use (coordinates,
//     azimuth, elevations of the axis...);
//   - the line after it is a title and is skipped;
//   - the first later line of five words whose first word is 62 gives the
//     number of points left of the axis (word 2) and right of it (word 3);
//     words 4 and 5 are not used;
//   - then follow the points of the left side, from the axis outwards, and
//     then those of the right side, also from the axis outwards: pairs of
//     distance from the axis and elevation, any number of pairs a line,
//     until both counts are met. A lone distance at the end of a line has
//     no elevation and is dropped ("Conversión incorrecta").
//
// Distances are taken as unsigned: left points get negative offsets, right
// points positive ones. Each section is written from its leftmost point to
// its rightmost, so that the axis-point pass finds where it crosses the
// axis. The points get no code. A nine-word line met before a section is
// complete opens the next one (the points read so far are kept), and so
// does the end of the file.
int importaTransversalesIspol(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    constexpr int PALABRAS_CABECERA = 9;
    Vector<ptransver_t> puntos;
    std::vector<ptransver_t> izquierda, derecha;
    double pk = 0.0;
    int faltanIzquierda = 0, faltanDerecha = 0;
    enum class Estado { FUERA, TITULO, CUENTAS, PUNTOS } estado = Estado::FUERA;
    bool bien = true;
    const auto cierraSeccion = [&]() {
        for (auto p = izquierda.rbegin(); p != izquierda.rend(); ++p)
            bien = bien && puntos.anade(*p) >= 0;
        for (const ptransver_t& p : derecha)
            bien = bien && puntos.anade(p) >= 0;
        izquierda.clear();
        derecha.clear();
    };
    std::string linea;
    while (bien && fuente->siguiente(linea)) {
        const std::vector<std::string> palabras = palabrasLinea(linea, " \t");
        if (palabras.size() == PALABRAS_CABECERA) {
            cierraSeccion();
            pk = numeroCampo(palabras[1]);
            estado = Estado::TITULO;
            continue;
        }
        switch (estado) {
        case Estado::FUERA: break;
        case Estado::TITULO: estado = Estado::CUENTAS; break;
        case Estado::CUENTAS:
            if (palabras.size() == 5 && palabras[0] == "62") {
                faltanIzquierda = std::max(0, plataforma::prefijoEntero(palabras[1].c_str()));
                faltanDerecha = std::max(0, plataforma::prefijoEntero(palabras[2].c_str()));
                estado = faltanIzquierda + faltanDerecha > 0 ? Estado::PUNTOS : Estado::FUERA;
            }
            break;
        case Estado::PUNTOS:
            for (size_t k = 0; k < palabras.size() && faltanIzquierda + faltanDerecha > 0; k += 2) {
                if (k + 1 >= palabras.size()) {
                    avisa("Conversión incorrecta");
                    break;
                }
                ptransver_t p;
                p.pk = pk;
                p.desplazamiento = std::fabs(numeroCampo(palabras[k]));
                p.cota = numeroCampo(palabras[k + 1]);
                if (faltanIzquierda > 0) {
                    p.desplazamiento = -p.desplazamiento;
                    izquierda.push_back(p);
                    --faltanIzquierda;
                } else {
                    derecha.push_back(p);
                    --faltanDerecha;
                }
            }
            if (faltanIzquierda + faltanDerecha == 0)
                estado = Estado::FUERA;
            break;
        }
    }
    cierraSeccion();
    if (!bien)
        return 0;
    return escribeSeccionesSuite(puntos, salida);
}

}  // namespace brelix
