#include "converter/brelix/transversales.h"

#include "converter/brelix/utilidades.h"
#include "models/transversal.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

namespace {

constexpr double MISMO_PUNTO = 0.0001;
constexpr const char* FORMATO_PUNTO = "%9.3lf %8.3lf %8.3lf %s\n";

// The elevation at offset 0 on the line through two points of a section.
double cotaEnEje(const ptransver_t& izquierdo, const ptransver_t& derecho) {
    return izquierdo.cota + (derecho.cota - izquierdo.cota) * (0.0 - izquierdo.desplazamiento) /
                                (derecho.desplazamiento - izquierdo.desplazamiento);
}

void escribePunto(Escritura& salida, double pk, double desplazamiento, double cota, const std::string& codigo) {
    if (!finitos({pk, desplazamiento, cota})) {
        salida.falla();
        return;
    }
    escribeLinea(salida, FORMATO_PUNTO, pk, desplazamiento, cota, codigo.c_str());
}

}  // namespace

int leeTransversales(Vector<ptransver_t>& puntos, const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    LineaTransversal linea;
    bool usable = false;
    while (leeLineaTransversal(fuente->lector(), linea, usable)) {
        if (!usable)
            continue;
        ptransver_t p;
        p.pk = linea.pk;
        p.desplazamiento = linea.desplazamiento;
        p.cota = linea.cota;
        // The code is one word: the first of what follows the elevation.
        std::string_view codigo;
        size_t pos = 0;
        if (lectura::siguienteToken(linea.codigo, pos, " \t", codigo))
            p.codigo.assign(codigo.data(), codigo.size());
        if (puntos.anade(p) < 0)
            break;
    }
    return puntos.getNumElementos();
}

bool interpolaCotaEje(const char* fuente, const char* salida) {
    Vector<ptransver_t> puntos;
    if (leeTransversales(puntos, fuente) == 0)
        return false;
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    if (!destino)
        return false;
    for (int i = 0; i < puntos.getNumElementos(); ++i) {
        const ptransver_t& p = puntos.getElemento(i);
        if (i >= 1) {
            const ptransver_t& anterior = puntos.getElemento(i - 1);
            if (p.desplazamiento > 0.0 && anterior.pk == p.pk && anterior.desplazamiento < 0.0)
                escribePunto(*destino, p.pk, 0.0, cotaEnEje(anterior, p), "0");
        }
        escribePunto(*destino, p.pk, p.desplazamiento, p.cota, p.codigo);
    }
    return cierraFichero(destino);
}

void listaPKs(const Vector<ptransver_t>& puntos, Vector<double>& pks) {
    for (int i = 0; i < puntos.getNumElementos(); ++i) {
        const double pk = puntos.getElemento(i).pk;
        bool esta = false;
        // Consecutive points mostly share their station: look at the last first.
        for (int k = pks.getNumElementos() - 1; k >= 0 && !esta; --k)
            esta = pks.getElemento(k) == pk;
        if (!esta)
            pks.anade(pk);
    }
}

void listaPKsTabla(const ptransver_t* puntos, int n, Vector<double>& pks) {
    if (puntos == nullptr)
        return;
    for (int i = 0; i < n; ++i) {
        bool esta = false;
        for (int k = pks.getNumElementos() - 1; k >= 0 && !esta; --k)
            esta = pks.getElemento(k) == puntos[i].pk;
        if (!esta)
            pks.anade(puntos[i].pk);
    }
}

int puntosDePK(const Vector<ptransver_t>& puntos, double pk, Vector<ptransver_t>& seccion) {
    for (int i = 0; i < puntos.getNumElementos(); ++i) {
        const ptransver_t& p = puntos.getElemento(i);
        if (p.pk > pk)
            break;
        if (p.pk == pk)
            seccion.anade(p);
    }
    return seccion.getNumElementos();
}

int rangoPK(double pk, const ptransver_t* puntos, int n, int& primero, int& ultimo) {
    primero = ultimo = -1;
    for (int i = 0; puntos != nullptr && i < n; ++i) {
        if (puntos[i].pk == pk) {
            if (primero < 0)
                primero = i;
            ultimo = i;
        }
    }
    return primero < 0 ? 0 : ultimo - primero + 1;
}

double cotaEjeSeccion(const Vector<ptransver_t>& seccion) {
    double z = 0.0;
    const int n = seccion.getNumElementos();
    for (int i = 0; i < n; ++i) {
        const ptransver_t& p = seccion.getElemento(i);
        if (p.desplazamiento == 0.0) {
            z = p.cota;
        } else if (p.desplazamiento < 0.0) {
            if (i + 1 < n && seccion.getElemento(i + 1).desplazamiento > 0.0)
                return cotaEnEje(p, seccion.getElemento(i + 1));
            z = p.cota;
        }
    }
    return z;
}

int comparaPuntosTransversal(const ptransver_t& a, const ptransver_t& b) {
    const double dpk = std::fabs(a.pk - b.pk);
    if (dpk < MISMO_PUNTO && std::fabs(a.desplazamiento - b.desplazamiento) < MISMO_PUNTO)
        return 0;
    if (a.pk < b.pk && dpk >= MISMO_PUNTO)
        return -1;
    if (dpk >= MISMO_PUNTO)
        return 1;
    return a.desplazamiento >= b.desplazamiento ? 1 : -1;
}

void ordenaPuntosTransversal(Vector<ptransver_t>& puntos) {
    const int n = puntos.getNumElementos();
    std::vector<ptransver_t> copia;
    copia.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        copia.push_back(puntos.getElemento(i));
    std::stable_sort(copia.begin(), copia.end(), [](const ptransver_t& a, const ptransver_t& b) {
        if (a.pk != b.pk)
            return a.pk < b.pk;
        return a.desplazamiento < b.desplazamiento;
    });
    for (int i = 0; i < n; ++i)
        puntos[i] = std::move(copia[static_cast<size_t>(i)]);
}

namespace {

// What both exports start from: the points of the source, its stations and
// the output opened. False when the source holds no point or the output
// cannot be created.
bool abreExportacion(const char* entrada, const char* salida, Vector<ptransver_t>& puntos, Vector<double>& pks,
                     std::unique_ptr<Escritura>& destino) {
    if (leeTransversales(puntos, entrada) == 0)
        return false;
    listaPKs(puntos, pks);
    destino = abreEscritura(salida);
    return destino != nullptr;
}

}  // namespace

int exportaClipTrv(const char* entrada, const char* salida) {
    Vector<ptransver_t> puntos;
    Vector<double> pks;
    std::unique_ptr<Escritura> destino;
    if (!abreExportacion(entrada, salida, puntos, pks, destino))
        return 0;
    const double primera = pks.getElemento(0);
    const double ultima = pks.getElemento(pks.getNumElementos() - 1);
    escribeLinea(*destino, "*TRV\n");
    escribeLinea(*destino, "%s,%12.3lf,%12.3lf, 0\n", salida, primera, ultima);
    for (int k = 0; k < pks.getNumElementos(); ++k) {
        const double pk = pks.getElemento(k);
        Vector<ptransver_t> seccion;
        const int n = puntosDePK(puntos, pk, seccion);
        if (n == 0) {
            escribeLinea(*destino, "%12.3lf E,0\n", pk);
            continue;
        }
        escribeLinea(*destino, "%12.3lf  ,%d\n", pk, n);
        for (int i = 0; i < n; ++i) {
            const ptransver_t& p = seccion.getElemento(i);
            if (!finitos({p.desplazamiento, p.cota}))
                destino->falla();
            else if (p.codigo.empty())
                escribeLinea(*destino, "%9.3lf,%9.3lf\n", p.desplazamiento, p.cota);
            else
                escribeLinea(*destino, "%9.3lf,%9.3lf,%s\n", p.desplazamiento, p.cota, p.codigo.c_str());
        }
    }
    return cierraFichero(destino) ? 1 : 0;
}

int exportaTopsurv(const char* entrada, const char* salida) {
    Vector<ptransver_t> puntos;
    Vector<double> pks;
    std::unique_ptr<Escritura> destino;
    if (!abreExportacion(entrada, salida, puntos, pks, destino))
        return 0;
    for (int k = 0; k < pks.getNumElementos(); ++k) {
        const double pk = pks.getElemento(k);
        Vector<ptransver_t> seccion;
        puntosDePK(puntos, pk, seccion);
        const double z = cotaEjeSeccion(seccion);
        for (int i = 0; i < seccion.getNumElementos(); ++i) {
            const ptransver_t& p = seccion.getElemento(i);
            if (p.desplazamiento == 0.0)
                continue;
            const double distancia = std::fabs(p.desplazamiento);
            const double relativa = p.cota - z;
            if (!finitos({pk, distancia, relativa})) {
                destino->falla();
                break;
            }
            escribeLinea(*destino, p.desplazamiento < 0.0 ? "%0.3lf-I,%s,%0.3lf,%0.3lf\n" : "%0.3lf-D,%s,%0.3lf,%0.3lf\n",
                         pk, p.codigo.empty() ? "0" : p.codigo.c_str(), distancia, relativa);
        }
    }
    return cierraFichero(destino) ? 1 : 0;
}

}  // namespace brelix
