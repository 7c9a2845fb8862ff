/*
 * Keeps cell texts by position and writes them as a one-sheet .xlsx workbook. Texts stay as given
 * until guardaXlsx, where textoNumerico decides cell by cell whether a number or a string is
 * stored. The workbook is built in a temporary file, which goes to colocaPaquete only when every
 * step succeeded.
 */
#include "platform/ofimatica/hoja_calculo.h"

#include "platform/ofimatica/paquete.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <clocale>

namespace ofimatica {

// Both indices count from 0, and negative ones become 0. The letters have no zero digit, hence the
// c - 1 in each step: column 27 starts with c = 28, gives B, then c = 1 gives A, so row 4 makes
// "AB5".
std::string nombreCelda(int columna, int fila) {
    if (columna < 0)
        columna = 0;
    if (fila < 0)
        fila = 0;
    std::string letras;
    for (int c = columna + 1; c > 0; c = (c - 1) / 26)
        letras.insert(letras.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letras + std::to_string(fila + 1);
}

// Blanks around the number are ignored. When the result is false, valor keeps what it had.
bool textoNumerico(const std::string& texto, double& valor) {
    size_t a = texto.find_first_not_of(' ');
    if (a == std::string::npos)
        return false;
    std::string t = texto.substr(a, texto.find_last_not_of(' ') - a + 1);
    // Only what a number is written with: no "inf", "nan", hexadecimal or
    // locale-dependent forms.
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    size_t digitos = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
        ++i;
        ++digitos;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            ++i;
            ++digitos;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." does not.
    if (digitos == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        size_t exp = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            ++i;
            ++exp;
        }
        if (exp == 0)
            return false;
    }
    // Anything left over makes it a text, as in "1,5" or "12 m".
    if (i != t.size())
        return false;
    // The C notation whatever the process's locale.
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char* fin = nullptr;
    double v = strtod_l(t.c_str(), &fin, c);
    // An overflow such as "1e999" has the right form but no finite value, so it stays a text.
    if (!std::isfinite(v))
        return false;
    valor = v;
    return true;
}

// The key puts the row first, the reverse of the parameters. Writing to the same cell again
// replaces its text.
void HojaCalculo::escribe(int columna, int fila, const std::string& texto) {
    celdas_[{fila < 0 ? 0 : fila, columna < 0 ? 0 : columna}] = texto;
}

bool HojaCalculo::guardaXlsx(const std::string& ruta) const {
    // The library's own answer is not enough: a workbook cut short by a full
    // disk may still be reported as closed.
    const std::string temporal = temporalJunto(ruta);
    if (temporal.empty())
        return false;
    lxw_workbook* libro = workbook_new(temporal.c_str());
    if (!libro) {
        std::remove(temporal.c_str());
        return false;
    }
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    bool bien = hoja != nullptr;
    for (const auto& [posicion, texto] : celdas_) {
        if (!bien)
            break;
        auto fila = static_cast<lxw_row_t>(posicion.first);
        auto columna = static_cast<lxw_col_t>(posicion.second);
        double v = 0;
        lxw_error e = textoNumerico(texto, v) ? worksheet_write_number(hoja, fila, columna, v, nullptr)
                                              : worksheet_write_string(hoja, fila, columna, texto.c_str(), nullptr);
        bien = e == LXW_NO_ERROR;
    }
    // Close comes first in the condition because it also frees the workbook, so it must run even
    // after an earlier failure.
    bien = workbook_close(libro) == LXW_NO_ERROR && bien;
    if (!bien) {
        std::remove(temporal.c_str());
        return false;
    }
    return colocaPaquete(temporal, ruta);
}

}  // namespace ofimatica
