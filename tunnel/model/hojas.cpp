#include "tunnel/model/hojas.h"

#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/module/capas.h"
#include "tunnel/module/bloques.h"
#include "tunnel/module/catalogos.h"
#include "tunnel/module/ficheros.h"
#include "tunnel/module/lector_texto.h"
#include "tunnel/module/llamadas.h"
#include "tunnel/module/progreso.h"
#include "tunnel/module/rutas.h"
#include "tunnel/module/textos.h"
#include "tunnel/module/variables.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace galerix {

namespace {

// A missing file ends the command with the file error, as opening it does.
void exigeFichero(const std::string& ruta) {
    if (!existeFichero(ruta)) {
        FILE* f = abreFicheroLectura(ruta);  // ends the command
        cierraFichero(f);
    }
}

// The leading number of a word, always with '.' as the decimal point.
bool leeNumero(const std::string& palabra, double& valor) {
    size_t usados = 0;
    valor = plataforma::prefijoReal(palabra.c_str(), &usados);
    return usados > 0 && std::isfinite(valor);
}

void punto(ads_point p, double x, double y) {
    p[0] = x;
    p[1] = y;
    p[2] = 0.0;
}

void texto(double x, double y, double h, const char* t, int horizontal, int vertical) {
    ads_point p;
    punto(p, x, y);
    creaTextoAlineado(p, h, 0.0, t, horizontal, vertical, p);
}

void linea(double x1, double y1, double x2, double y2) {
    ads_point a, b;
    punto(a, x1, y1);
    punto(b, x2, y2);
    creaLinea(a, b);
}

}  // namespace

// --- ColumnaTextos

void ColumnaTextos::escribeLinea(const char* t, int justificacion) {
    if (!capa.empty()) {
        if (!existeCapa(capa.c_str()))
            creaCapa(capa.c_str(), colorCapa);
        else
            fijaCapaActual(capa.c_str());
    }
    if (t && *t) {
        if (justificacion < 0 || justificacion > 2)
            justificacion = 0;
        ads_point p = {x, y, z};
        creaTextoAlineado(p, altura, 0.0, t, justificacion, 2, p);
    }
    y -= 2 * altura;
}

// --- sheet formats

int leeFormatosHoja(Vector<hoja_t>& formatos, const std::string& ruta) {
    formatos.vacia();
    exigeFichero(ruta);
    LectorTexto lector(ruta, " \t");
    while (lector.leeLinea()) {
        hoja_t h;
        std::string nombre, palabra;
        if (!lector.leeTexto(nombre))
            continue;
        double v[10];
        bool completa = true;
        for (double& x : v)
            if (!lector.leeTexto(palabra) || !leeNumero(palabra, x)) {
                completa = false;
                break;
            }
        if (!completa)
            continue;
        // A sheet is between a millimetre and a hundred metres, its margins
        // and places within that: a format of another size would make the
        // counts of sheets along a drawing overflow.
        bool medida = v[0] >= 1.0 && v[0] <= MAXIMO_MEDIDA_HOJA && v[1] >= 1.0 && v[1] <= MAXIMO_MEDIDA_HOJA;
        for (double x : v)
            medida = medida && std::isfinite(x) && std::fabs(x) <= MAXIMO_MEDIDA_HOJA;
        if (!medida) {
            muestraAlerta(formateaMensaje(CAT_BASICO, 0, 125, ruta.c_str(), nombre.c_str()).c_str());
            continue;
        }
        std::snprintf(h.nombre, sizeof h.nombre, "%s", nombre.c_str());
        h.puntos[0] = {v[0], v[1], 0};
        h.puntos[1] = {v[2], v[3], 0};
        h.puntos[2] = {v[0] - v[4], v[1] - v[5], 0};
        h.puntos[3] = {v[6], v[7], 0};
        h.puntos[4] = {v[8], v[9], 0};
        formatos.anade(h);
    }
    return formatos.getNumElementos();
}

int leeFormatosHoja(Vector<hoja_t>& formatos) {
    StrConf nombre("Perfiles", "FichHojas", "hojas.dat");
    return leeFormatosHoja(formatos, getRutaSubcarpeta3(nombre.getValor()));
}

FormatosHoja::FormatosHoja() { leeFormatosHoja(*this); }

std::string FormatosHoja::carpetaFormatos() {
    PathStrConf dir("General", "DirBloques", getMensaje(CAT_DIR, 2, 1));
    std::string r = dir.getValor();
    anadeARuta(r, "FORMATOS");
    return r;
}

bool FormatosHoja::inserta(const ads_point p, const std::vector<std::string>& respuestas) {
    GuardaVariable eco("CMDECHO");
    eco.setValor(0);
    if (formato <= 0)
        return false;
    const hoja_t& h = getHoja(formato - 1);
    if (!insertaBloque(carpetaFormatos().c_str(), h.nombre, p, escala / 1000.0))
        return false;
    for (const std::string& r : respuestas)
        ejecutaComando(r.c_str());
    return true;
}

bool FormatosHoja::insertaMarco(const ads_point p, int hoja, const char* tipoDibujo) {
    return inserta(p, {plataforma::formatea("Escala 1:%d", escala), titulo, "", std::to_string(hoja),
                       std::to_string(numHojas), tipoDibujo ? tipoDibujo : "", getFecha(), comentario});
}

bool FormatosHoja::insertaMarcoPerfil(const ads_point p, double pk, const double longitudes[3], const double areas[4]) {
    std::vector<std::string> r = {getFecha(), titulo, plataforma::formatea("%0.3lf", pk)};
    for (int i = 0; i < 3; ++i)
        r.push_back(longitudes[i] == LONGITUD_SIN_VALOR ? std::string()
                                                        : plataforma::formatea("%0.3lf m", longitudes[i]));
    for (int i = 0; i < 4; ++i)
        r.push_back(plataforma::formatea("%0.3lf m2", areas[i]));
    r.push_back(comentario);
    return inserta(p, r);
}

// --- scales

int leeEscalas(double* escalas, const std::string& ruta) {
    exigeFichero(ruta);
    LectorTexto lector(ruta, " \t");
    int n = 0;
    std::string palabra;
    while (n < MAX_ESCALAS && lector.leeLinea()) {
        double v = 0;
        if (lector.leeTexto(palabra) && leeNumero(palabra, v))
            escalas[n++] = v;
    }
    return n;
}

int leeEscalas(double* escalas) { return leeEscalas(escalas, getRutaDatos("ESCALAS.DAT")); }

void rellenaListaEscalas(ads_hdlg dialogo, double escala, const double* escalas, int numEscalas) {
    iniciaListaTile(dialogo, "escala", 3, 0);
    for (int i = 0; i < numEscalas; ++i)
        anadeListaTile(plataforma::formatea("%0.0lf", escalas[i]).c_str());
    ads_end_list();
    int elegida = 0;
    for (int i = 0; i < numEscalas; ++i)
        if (escalas[i] == escala) {
            elegida = i;
            break;
        }
    setTile(dialogo, "escala", std::to_string(elegida).c_str());
}

// --- profile grid

void RejillaPerfil::preparaCapa() const {
    if (!existeCapa(capa.c_str()))
        creaCapa(capa.c_str(), 7);
    else
        fijaCapaActual(capa.c_str());
}

void RejillaPerfil::dibujaEjes(const Punto3D& o, const Extension& b, double e) const {
    const double h = alturaTexto;
    preparaCapa();
    const Punto3D a{o.x + b.xmin - distanciaEjeVertical, o.y + b.ymax, 0};
    const Punto3D c0{a.x, o.y + b.ymin - distanciaEjeHorizontal, 0};
    const Punto3D c1{o.x + b.xmax + distanciaEjeHorizontal, c0.y, 0};
    linea(a.x, a.y, c0.x, c0.y);
    linea(c0.x, c0.y, c1.x, c1.y);
    texto(a.x, a.y + 2 * h, h, getMensaje(CAT_TUNEL, 1, 76), 1, 2);
    linea(c0.x - marcaVertical, o.y, c0.x + marcaVertical, o.y);
    texto(c0.x - 2 * h, o.y, h, getMensaje(CAT_TUNEL, 1, 44), 2, 2);
    texto((c0.x + c1.x) / 2, c0.y - 4 * h, h, getMensaje(CAT_TUNEL, 1, 75), 1, 2);
    linea(o.x, c0.y - marcaHorizontal, o.x, c0.y + marcaHorizontal);
    texto(o.x, c0.y - 2 * h, h, "0", 1, 2);
    dibujaEscalaVertical(o, a, c0, {marcaVertical / 2, 0, 0}, e);
    dibujaEscalaHorizontal(o, c0, c1, {0, marcaHorizontal / 2, 0});
}

void RejillaPerfil::dibujaEscalaVertical(const Punto3D& o, const Punto3D& a, const Punto3D& c, const Punto3D& t,
                                         double e) const {
    const Punto3D& l = a.y <= c.y ? a : c;
    const Punto3D& u = a.y <= c.y ? c : a;
    for (double y = o.y - (e - std::floor(e)) - std::floor(u.y - l.y); y < u.y; y += 1.0) {
        if (!(y > l.y))
            continue;
        ads_point p = {l.x - t.x, y - t.y, l.z - t.z}, q = {l.x + t.x, y + t.y, l.z + t.z};
        creaLinea(p, q);
        const std::string etiqueta = std::to_string(static_cast<long long>(std::floor(y - o.y + e + 0.5)));
        creaTextoAlineado(p, alturaTexto, 0.0, etiqueta.c_str(), 2, 2, p);
    }
}

void RejillaPerfil::dibujaEscalaHorizontal(const Punto3D& o, const Punto3D& c0, const Punto3D& c1,
                                           const Punto3D& t) const {
    const double n = std::floor(c1.x - c0.x) / 2;
    const Punto3D pm{o.x, (c0.y + c1.y) / 2, (c0.z + c1.z) / 2};
    const double margen = getMargenTexto().y;
    for (int k = 1; k < n; ++k)
        for (int s : {1, -1}) {
            const double x = pm.x + s * k;
            ads_point p = {x - t.x, pm.y - t.y, pm.z - t.z}, q = {x + t.x, pm.y + t.y, pm.z + t.z};
            creaLinea(p, q);
            ads_point r = {x, pm.y - margen, pm.z};
            creaTextoAlineado(r, alturaTexto, 0.0, std::to_string(s * k).c_str(), 1, 2, r);
        }
}

void RejillaPerfil::dibujaCuadricula(const Punto3D& o, const Extension& b, double e) const {
    preparaCapa();
    const int nx = static_cast<int>(anchoExtension(b));
    const int ny = static_cast<int>(altoExtension(b));
    const double f = e - std::trunc(e);
    for (int i = -ny; i <= ny; ++i)
        for (int j = -nx; j <= nx; ++j) {
            const Punto3D p{o.x + j, o.y - f + i, 0};
            if (b.contiene({p.x - o.x, p.y - o.y, 0})) {
                ads_point q = {p.x, p.y, 0};
                creaPunto(q);
            }
        }
}

Extension RejillaPerfil::getMarco(const Extension& b) const {
    const double h = alturaTexto;
    return {b.xmin - distanciaEjeVertical - marcaVertical - 2 * h,
            b.ymin - distanciaEjeHorizontal - marcaHorizontal - 2 * h, b.xmax, b.ymax + 2 * h};
}

// --- cells on a sheet

double anchoExtension(const Extension& e) { return e.estaVacia() ? 0.0 : e.xmax - e.xmin; }
double altoExtension(const Extension& e) { return e.estaVacia() ? 0.0 : e.ymax - e.ymin; }

void DistribucionHoja::centraCelda(double ancho, double alto, const Extension& caja) {
    setCelda(ancho, alto);
    hoja = caja;
    filas = columnas = 1;
    margenX = (anchoExtension(caja) - ancho) / 2;
    margenY = (altoExtension(caja) - alto) / 2;
}

void DistribucionHoja::ajustaCeldas(double ancho, double alto, const Extension& caja) {
    setCelda(ancho, alto);
    hoja = caja;
    columnas = ancho > 0 ? std::trunc(anchoExtension(caja) / ancho) : 0.0;
    filas = alto > 0 ? std::trunc(altoExtension(caja) / alto) : 0.0;
    // No cell fits: no margins either.
    margenX = columnas > 0 ? (anchoExtension(caja) - ancho * columnas) / (2 * columnas) : 0.0;
    margenY = filas > 0 ? (altoExtension(caja) - alto * filas) / (2 * filas) : 0.0;
}

bool DistribucionHoja::cabe(int celda) const {
    return celda < static_cast<long long>(filas) * static_cast<long long>(columnas);
}

void DistribucionHoja::getFilaColumna(int celda, int& fila, int& columna) const {
    fila = columna = 0;
    if (orden == 1) {
        const int c = static_cast<int>(columnas);
        if (c != 0) {
            fila = celda / c;
            columna = celda % c;
        }
    } else {
        const int r = static_cast<int>(filas);
        if (r != 0) {
            columna = celda / r;
            fila = celda % r;
        }
    }
}

Punto3D DistribucionHoja::getCentroCelda(int celda) const {
    int r = 0, c = 0;
    getFilaColumna(celda, r, c);
    double x = (c + 0.5) * (2 * margenX + anchoCelda);
    double y = (r + 0.5) * (2 * margenY + altoCelda);
    x = espejoX == 1 && static_cast<int>(columnas) > 1 ? hoja.xmax - x : x + hoja.xmin;
    y = espejoY == 1 ? hoja.ymax - y : y + hoja.ymin;
    return {x, y, 0};
}

Punto3D DistribucionHoja::getPosicionCelda(int celda) const {
    int r = 0, c = 0;
    getFilaColumna(celda, r, c);
    double x = margenX + c * (2 * margenX + anchoCelda);
    double y = margenY + r * (2 * margenY + altoCelda);
    if (espejoX == 1)
        x = -x;
    if (espejoY == 1)
        y = -y;
    return {x, y, 0};
}

}  // namespace galerix
