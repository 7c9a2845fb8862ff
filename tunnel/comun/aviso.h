#pragma once
// What a reader or a computation of the tunnel model has to tell the user:
// a message of the plug-in's catalogues, named by catalogue, group and
// number, with the values that fill its pattern in order, or, for what no
// catalogue has a message for, a plain text. The model never shows it: the
// commands turn it into their alert, with the text the catalogue gives (or
// the plain text).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace galerix {

// The catalogues the model's messages come from, by their number in the
// plug-in's table of catalogues.
constexpr int AVISO_BASICO = 0;
constexpr int AVISO_KVR = 1;
constexpr int AVISO_TUNEL = 28;

struct Aviso {
    using Valor = std::variant<std::string, long long>;

    int catalogo = AVISO_TUNEL;
    int grupo = 0;
    int numero = 0;
    std::vector<Valor> valores;
    // A text that is no message of the catalogues (number 0).
    std::string texto;

    Aviso() = default;
    Aviso(int c, int g, int n, std::vector<Valor> v = {}) : catalogo(c), grupo(g), numero(n), valores(std::move(v)) {}
    // A plain text to tell, as it is.
    static Aviso deTexto(std::string t) {
        Aviso a;
        a.texto = std::move(t);
        return a;
    }
    // Whether there is something to tell (a message number is never 0, a
    // plain text never empty).
    bool hay() const { return numero != 0 || !texto.empty(); }
    bool operator==(const Aviso& o) const {
        return catalogo == o.catalogo && grupo == o.grupo && numero == o.numero && valores == o.valores &&
               texto == o.texto;
    }
};

// Messages to tell, in the order they arose.
using Avisos = std::vector<Aviso>;

// A name refused on reading for a control character in it, (0,0,124): the
// file, its line and the name with its control characters shown as "^@",
// "^I"...
Aviso avisoNombreConControl(const std::string& fichero, long linea, std::string_view nombre);

}  // namespace galerix
