/*
 * Ranks the rows of a table by how close they come to one search value per column. buscaSimilares
 * reads the kind of each column once, adds up a distance per row, drops the rows a choice column
 * rules out, then sorts the rest and counts the zeros at the front. distanciaTexto supplies the
 * share of the text columns. Nothing is kept between calls.
 */
#include "appbase/busqueda.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

// The kind starts as text, so a column whose description leaves it untouched is searched as text.
int getTipoColumna(Serializable& tabla, int columna) {
    std::string nombre, opciones;
    int tipo = Serializable::TEXTO;
    tabla.describeColumna(columna, nombre, tipo, opciones);
    return tipo;
}

std::vector<std::string> separaOpciones(const std::string& opciones) {
    std::vector<std::string> lista{std::string()};
    size_t inicio = 0;
    while (true) {
        const size_t salto = opciones.find('\n', inicio);
        if (salto == std::string::npos) {
            lista.push_back(opciones.substr(inicio));
            return lista;
        }
        lista.push_back(opciones.substr(inicio, salto - inicio));
        inicio = salto + 1;
    }
}

double distanciaTexto(const std::string& s, const std::string& t) {
    // Without this test an empty cell would share no positions with the search text, get distance
    // 0 and pass for a match.
    if (t.empty())
        return 10.0;
    double distancia = 0.0;
    const size_t n = std::min(s.size(), t.size());
    for (size_t i = 0; i < n; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(s[i]));
        const int b = std::tolower(static_cast<unsigned char>(t[i]));
        // Early differences weigh more: "pasa" against "casa" adds 1, while "casa" against "cama"
        // adds only 1/3.
        if (a != b)
            distancia += 1.0 / static_cast<double>(i + 1);
    }
    return distancia;
}

int buscaSimilares(Serializable& tabla, const std::vector<std::string>& valores, std::list<int>& resultado) {
    resultado.clear();
    const int filas = tabla.getNumFilas();
    const int columnas = std::min(tabla.getNumColumnas(), static_cast<int>(valores.size()));
    std::vector<int> tipos(static_cast<size_t>(std::max(columnas, 0)));
    for (int c = 0; c < columnas; ++c)
        tipos[static_cast<size_t>(c)] = getTipoColumna(tabla, c);

    std::vector<std::pair<double, int>> candidatas;
    for (int r = 0; r < filas; ++r) {
        double distancia = 0.0;
        bool descartada = false;
        for (int c = 0; c < columnas && !descartada; ++c) {
            const std::string& valor = valores[static_cast<size_t>(c)];
            if (valor.empty())
                continue;
            switch (tipos[static_cast<size_t>(c)]) {
            case Serializable::TEXTO: distancia += distanciaTexto(valor, tabla.getValor(r, c)); break;
            case Serializable::REAL:
                distancia += std::fabs(leeValorReal(valor) - leeValorReal(tabla.getValor(r, c)));
                break;
            // Setting the flag also ends the column loop, so the remaining cells of the row are
            // not read.
            case Serializable::OPCION: descartada = tabla.getValor(r, c) != valor; break;
            default:  // booleans and colours never rank
                break;
            }
        }
        if (!descartada)
            candidatas.emplace_back(distancia, r);
    }
    if (candidatas.empty())
        return -1;
    std::stable_sort(candidatas.begin(), candidatas.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int exactas = 0;
    for (const auto& [distancia, fila] : candidatas) {
        // resultado holds just the rows before this one, so the count grows only while the zeros
        // run unbroken from the front: 0, 0, 0.5 gives 2.
        if (distancia == 0.0 && exactas == static_cast<int>(resultado.size()))
            ++exactas;
        resultado.push_back(fila);
    }
    return exactas;
}
