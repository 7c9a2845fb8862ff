#pragma once
// A spreadsheet of our own: texts in cells named as the spreadsheet names
// them ("B2", "AA7"), written as an .xlsx workbook of one worksheet.
#include <map>
#include <string>
#include <utility>

namespace ofimatica {

// The name of a cell from its 0-based column and row: columns A to Z, then
// AA, AB... ; a negative column or row counts as 0.
std::string nombreCelda(int columna, int fila);

// Whether the whole text reads as a finite number in the C notation (sign,
// digits, one '.', an exponent); leading and trailing blanks aside.
bool textoNumerico(const std::string& texto, double& valor);

class HojaCalculo {
public:
    // The text of a cell (the last one written stays).
    void escribe(int columna, int fila, const std::string& texto);
    const std::map<std::pair<int, int>, std::string>& celdas() const { return celdas_; }  // (row, column)
    // The workbook: a cell that reads wholly as a number is a number, any
    // other a text (never a formula). False when it cannot be written.
    bool guardaXlsx(const std::string& ruta) const;

private:
    std::map<std::pair<int, int>, std::string> celdas_;
};

}  // namespace ofimatica
