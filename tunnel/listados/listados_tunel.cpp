/*
 * Builds the rows of the tunnel's listings, adds them up and lays them out twice: as tab-separated
 * lines for the dialogs' lists, and as fields sent to the listing framework. Area and volume rows
 * are appended one profile at a time, and each takes its interval figures from the row before it,
 * so callers append in the order of the chainage. The interval totals skip the first row, which
 * has no interval behind it. In both layouts an interval's figures stand between the two profiles
 * they belong to.
 */
#include "tunnel/listados/listados_tunel.h"

#include "platform/texto.h"
#include "tunnel/listados/listado.h"
#include "tunnel/base/catalogos.h"

#include <cmath>

namespace galerix {

namespace {

std::string mensaje(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }
std::string num(double v) { return plataforma::formatea("%11.3lf", v); }

}  // namespace

// The line is left open: the last point is not joined to the first. The points (0,0), (3,4) and
// (3,10) give 5 + 6 = 11; no points, or a single one, give 0.
double perimetroDesarrollado(const std::vector<std::pair<double, double>>& p) {
    double s = 0;
    for (size_t i = 1; i < p.size(); ++i)
        s += std::hypot(p[i].first - p[i - 1].first, p[i].second - p[i - 1].second);
    return s;
}

void anadeFilaArea(std::vector<FilaArea>& filas, double pk, double perimetro) {
    FilaArea f;
    f.pk = pk;
    f.perimetro = perimetro;
    // The first row keeps its surface of 0. After a perimeter of 10 at 100, one of 12 at 105 gives
    // (12 + 10) * 5 / 2 = 55. A chainage lower than the previous one makes the surface negative.
    if (!filas.empty())
        f.superficie = (perimetro + filas.back().perimetro) * (pk - filas.back().pk) / 2;
    filas.push_back(f);
}

void anadeFilaVolumen(std::vector<FilaVolumen>& filas, double pk, double fuera, double dentro, double excavada) {
    FilaVolumen f;
    f.pk = pk;
    f.areaFuera = fuera;
    f.areaDentro = dentro;
    f.areaExcavada = excavada;
    if (!filas.empty()) {
        // This reference points into the vector, so it must not be used after the push_back below,
        // which may move the rows.
        const FilaVolumen& p = filas.back();
        // Half the distance, shared by the three volumes. Areas of 20 and 24 that are 10 apart
        // give h = 5 and a volume of 44 * 5 = 220.
        double h = (pk - p.pk) / 2;
        f.volumenFuera = (fuera + p.areaFuera) * h;
        f.volumenDentro = (dentro + p.areaDentro) * h;
        f.volumenExcavado = (excavada + p.areaExcavada) * h;
    }
    filas.push_back(f);
}

double totalPerimetro(const std::vector<FilaArea>& filas) {
    double s = 0;
    // Row 0 counts here, unlike in the other totals, because a perimeter belongs to its profile
    // and not to an interval.
    for (const auto& f : filas)
        s += f.perimetro;
    return s;
}

double totalSuperficie(const std::vector<FilaArea>& filas) {
    double s = 0;
    for (size_t i = 1; i < filas.size(); ++i)
        s += filas[i].superficie;
    return s;
}

namespace {
// Adds up the field that campo picks from each row, starting at the second, so the three volume
// totals share one rule about the first row. Fewer than two rows give 0.
template <typename F>
double suma(const std::vector<FilaVolumen>& filas, F campo) {
    double s = 0;
    for (size_t i = 1; i < filas.size(); ++i)
        s += campo(filas[i]);
    return s;
}
}  // namespace

double totalVolumenFuera(const std::vector<FilaVolumen>& filas) {
    return suma(filas, [](const FilaVolumen& f) { return f.volumenFuera; });
}
double totalVolumenDentro(const std::vector<FilaVolumen>& filas) {
    return suma(filas, [](const FilaVolumen& f) { return f.volumenDentro; });
}
double totalVolumenExcavado(const std::vector<FilaVolumen>& filas) {
    return suma(filas, [](const FilaVolumen& f) { return f.volumenExcavado; });
}

std::string lineaListaPunto(const PuntoListado& p) {
    // A missing value becomes an empty text while its tab is still written, so every line has nine
    // fields and later values stay in their columns.
    auto v = [](bool hay, double x, const char* f) { return hay ? plataforma::formatea(f, x) : std::string(); };
    return plataforma::formatea("%-12s\t%11.3lf\t%11.3lf\t%8.3lf\t", p.nombre.c_str(), p.x, p.y, p.z) +
           v(p.enEje, p.pk, "%11.3lf") + "\t" + v(p.enEje, p.desplazamiento, "%8.3lf") + "\t" +
           v(p.enEje && p.conCota, p.difCota, "%8.3lf") + "\t" +
           v(p.enEje && p.conCota && p.conDesviacion, p.desviacion, "%8.3lf") + "\t" +
           plataforma::formatea("%14s", p.codigo.c_str());
}

std::vector<std::string> lineasListaAreas(const std::vector<FilaArea>& filas) {
    std::vector<std::string> l;
    for (size_t i = 0; i < filas.size(); ++i) {
        if (i > 0)
            l.push_back(plataforma::formatea("\t\t%12.3lf", filas[i].superficie));
        l.push_back(plataforma::formatea("%-12.3lf\t%12.3lf", filas[i].pk, filas[i].perimetro));
    }
    return l;
}

std::vector<std::string> lineasListaVolumenes(const std::vector<FilaVolumen>& filas) {
    std::vector<std::string> l;
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaVolumen& f = filas[i];
        // Four leading tabs skip the chainage and the three areas, so the volumes fall in columns
        // five to seven.
        if (i > 0)
            l.push_back(plataforma::formatea("\t\t\t\t%12.3lf\t%12.3lf\t%12.3lf", f.volumenFuera, f.volumenDentro,
                                             f.volumenExcavado));
        l.push_back(plataforma::formatea("%-12.3lf\t%12.3lf\t%12.3lf\t%12.3lf", f.pk, f.areaFuera, f.areaDentro,
                                         f.areaExcavada));
    }
    return l;
}

void imprimeListadoPuntos(const std::vector<PuntoListado>& puntos) {
    Vector<Campo> c;
    // Kept in named strings so that the pointers given to Campo stay valid until the listing has
    // ended.
    std::string nombre = mensaje(1, 7), codigo = mensaje(1, 8);
    c.anade(Campo(nombre.c_str(), 10, "%10s", CAMPO_TEXTO, ALINEA_DERECHA, true));
    c.anade(Campo("Coord.X", 11, "%11.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    c.anade(Campo("Coord.Y", 11, "%11.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    c.anade(Campo("Coord.Z", 8, "%8.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    c.anade(Campo("P.K.", 11, "%11.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    c.anade(Campo("Desp.", 8, "%8.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    c.anade(Campo("Dif. Cota", 8, "%8.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    c.anade(Campo("Épsilon", 8, "%-14s", CAMPO_TEXTO, ALINEA_DERECHA, true));
    c.anade(Campo(codigo.c_str(), 14, "%-14s", CAMPO_TEXTO, ALINEA_IZQUIERDA, true));
    {
        // The listing gets the addresses of the fields and of this output. Being declared last, it
        // is destroyed first, while both still exist.
        SalidaListado salida(mensaje(1, 6).c_str());
        {
            Listado listado(nullptr, &c, &salida, nullptr);
            for (const auto& p : puntos) {
                bool cota = p.enEje && p.conCota;
                c[0].setTexto(p.nombre.c_str());
                c[1].setValor(p.x);
                c[2].setValor(p.y);
                c[3].setValor(p.z);
                // The indices follow the order in which the fields were added above. Passing p.pk
                // unchecked would list a point off the axis at chainage 0, as if that had been
                // measured.
                c[4].setValor(p.enEje ? p.pk : SIN_VALOR);
                c[5].setValor(p.enEje ? p.desplazamiento : SIN_VALOR);
                c[6].setValor(cota ? p.difCota : SIN_VALOR);
                // This column is text, so a missing deviation is an empty string and 0.05 is
                // passed as "0.050". The temporary string lives until setTexto returns.
                c[7].setTexto(cota && p.conDesviacion ? plataforma::formatea("%0.3lf", p.desviacion).c_str() : "");
                c[8].setTexto(p.codigo.c_str());
                listado.anadeFila();
            }
        }
    }
}

namespace {

// Five text columns; rows of five texts.
void imprimeCincoColumnas(const char* titulos[5], const std::vector<std::vector<std::string>>& filas) {
    Vector<Campo> c;
    for (int i = 0; i < 5; ++i)
        c.anade(Campo(titulos[i], 15, "%-15s", CAMPO_TEXTO, ALINEA_DERECHA, true));
    SalidaListado salida(mensaje(1, 11).c_str());
    {
        Listado listado(nullptr, &c, &salida, nullptr);
        for (const auto& f : filas) {
            // Each row must hold at least five texts, since the index is not checked.
            for (int i = 0; i < 5; ++i)
                c[i].setTexto(f[static_cast<size_t>(i)].c_str());
            listado.anadeFila();
        }
    }
}

}  // namespace

void imprimeListadoAreas(const std::vector<FilaArea>& filas) {
    std::vector<std::vector<std::string>> t;
    for (size_t i = 0; i < filas.size(); ++i) {
        if (i > 0)
            t.push_back({"", "", num(filas[i].superficie), "", ""});
        t.push_back({num(filas[i].pk), num(filas[i].perimetro), "", "", ""});
    }
    // A blank row, a row of labels and a row of totals close the table, in the last two columns,
    // which the profile and interval rows leave empty.
    t.push_back({"", "", "", "", ""});
    t.push_back({"", "", "", mensaje(1, 102), mensaje(1, 103)});
    t.push_back({"", "", "", num(totalPerimetro(filas)) + " m", num(totalSuperficie(filas)) + " m²"});
    std::string a = mensaje(1, 48), b = mensaje(1, 106), s = mensaje(1, 107), d = mensaje(1, 108), e = mensaje(1, 109);
    // The array holds bare pointers, so the strings above must outlive the call that prints the
    // table.
    const char* titulos[5] = {a.c_str(), b.c_str(), s.c_str(), d.c_str(), e.c_str()};
    imprimeCincoColumnas(titulos, t);
}

void imprimeListadoVolumenes(const std::vector<FilaVolumen>& filas) {
    std::vector<std::vector<std::string>> t;
    // The five columns hold the chainage, the outside and inside areas and their two volumes; the
    // excavated figures appear only in lineasListaVolumenes. The totals below stand under the
    // volumes they add.
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaVolumen& f = filas[i];
        if (i > 0)
            t.push_back({"", "", "", num(f.volumenFuera), num(f.volumenDentro)});
        t.push_back({num(f.pk), num(f.areaFuera), num(f.areaDentro), "", ""});
    }
    t.push_back({"", "", "", "", ""});
    t.push_back({"", "", "", mensaje(1, 83), mensaje(1, 84)});
    t.push_back({"", "", "", num(totalVolumenFuera(filas)) + " m³", num(totalVolumenDentro(filas)) + " m³"});
    std::string a = mensaje(1, 48), b = mensaje(1, 51), s = mensaje(1, 52), d = mensaje(1, 81), e = mensaje(1, 82);
    const char* titulos[5] = {a.c_str(), b.c_str(), s.c_str(), d.c_str(), e.c_str()};
    imprimeCincoColumnas(titulos, t);
}

}  // namespace galerix
