/*
 * Chooses two cross-section files with a chainage range, then computes, lists and prints the areas
 * and volumes between them. In the first dialog a chosen file sets a path and a changed flag, and
 * actualiza turns these into loaded lists, range texts and a proposed common range; acepta reads
 * the final range back. The second dialog takes that kind of range and two lists by pointer, fills
 * resultados before it opens, and builds its lines, totals and printout from those rows. Callbacks
 * reach their object through client_data, and the closing status is what muestra returns.
 */
#include "tunnel/dibujo/avance_anfitrion.h"
#include "tunnel/ordenes/dialogos_comparacion.h"

#include "tunnel/listados/listado.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/selector_fichero.h"

#include <algorithm>
#include <cstdio>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

DialogoComparaTransversales* compara(ads_callback_packet* p) {
    return static_cast<DialogoComparaTransversales*>(p->client_data);
}
void eligeFichero1(ads_callback_packet* p) {
    CallBackDCL c(p);
    compara(p)->eligeFichero(c, 1);
}
void eligeFichero2(ads_callback_packet* p) {
    CallBackDCL c(p);
    compara(p)->eligeFichero(c, 2);
}
void aceptarCompara(ads_callback_packet* p) {
    CallBackDCL c(p);
    if (compara(p)->acepta(c))
        c.terminaDialogo(1);
}
void imprimeVolumenes(ads_callback_packet* p) {
    static_cast<const DialogoVolumenTransversales*>(p->client_data)->imprime();
}
void dibujarVolumenes(ads_callback_packet* p) { CallBackDCL(p).terminaDialogo(2); }

std::string rango(const std::pair<double, double>& r) {
    char t[100];
    std::snprintf(t, sizeof t, "[%0.3lf - %0.3lf]", r.first, r.second);
    return t;
}

}  // namespace

int DialogoComparaTransversales::muestra() {
    DialogoDCL d("Tuneles", "ComparaTransversales");
    d.setClaveAyuda("ComparaTransversales");
    d.setAccion("transversal1", eligeFichero1, this);
    d.setAccion("transversal2", eligeFichero2, this);
    d.setAccion("aceptar", aceptarCompara, this);
    // With both flags down the call below reads no file; it shows the lists already in memory, for
    // instance from an earlier run of the same object.
    cambiado1 = cambiado2 = false;
    actualiza(d);
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

// The path and its flag must be set before actualiza, which uses the flag to decide what to read.
// The other file's flag stays down, so its list is not read again.
void DialogoComparaTransversales::eligeFichero(ImplDialogoDCL& d, int cual) {
    std::string ruta = "*.tra";
    if (!pideFicheroAbrir(msg(6, 1), ruta, "tra"))
        return;
    (cual == 1 ? fichero1 : fichero2) = ruta;
    (cual == 1 ? cambiado1 : cambiado2) = true;
    actualiza(d);
}

void DialogoComparaTransversales::actualiza(ImplDialogoDCL& d) {
    d.escribeTexto("fichero1", fichero1.empty() ? "" : getNombreFichero(fichero1).c_str());
    d.escribeTexto("fichero2", fichero2.empty() ? "" : getNombreFichero(fichero2).c_str());
    // An inverted range stands for "no profiles": its start is the largest double and its end the
    // most negative. Combined with a real range by max and min it stays inverted, so the test a <=
    // b below fails and no range is proposed.
    const auto vacio = std::make_pair(std::numeric_limits<double>::max(), -std::numeric_limits<double>::max());
    auto carga = [&](const std::string& fichero, bool cambiado, ListaTransversales& lista, const char* tile) {
        auto r = vacio;
        if (!fichero.empty() && cambiado) {
            lista.borra();
            lista.lee(fichero);
        }
        if (!lista.estaVacia()) {
            // Takes the first and last profiles as the ends of the range, which relies on the list
            // being in chainage order.
            r = {lista.getTransversal(0).getPK(), lista.getTransversal(lista.getNumTransversales() - 1).getPK()};
            d.escribeTexto(tile, rango(r).c_str());
        }
        return r;
    };
    const auto r1 = carga(fichero1, cambiado1, transversales1, "rango1");
    const auto r2 = carga(fichero2, cambiado2, transversales2, "rango2");
    // The overlap of both ranges: 0 to 100 and 40 to 160 give 40 to 100. It remains the proposal
    // when the lists have no pairs.
    double a = std::max(r1.first, r2.first), b = std::min(r1.second, r2.second);
    // The first file's chainages that have a partner in the second: two
    // surveys a little apart compare from their first pair on, which the
    // overlap of the two ranges would leave out.
    if (!transversales1.estaVacia() && !transversales2.estaVacia()) {
        const auto pares = transversales1.buscaPKComunes(transversales2, TOLERANCIA_PK_COMUNES);
        if (!pares.empty()) {
            a = pares.front().first;
            b = pares.back().first;
        }
    }
    // Ranges that don't meet, such as 0 to 50 and 80 to 120, give a = 80 and b = 50; the tiles
    // then keep what they had.
    if (a <= b) {
        d.escribeReal("pkInicial", a, "%.3lf");
        d.escribeReal("pkFinal", b, "%.3lf");
    }
    // Looks at the paths alone; whether the files hold profiles is checked later by acepta.
    d.activa("aceptar", !fichero1.empty() && !fichero2.empty());
    // The new files have been read by now; a flag left up would make the next refresh read its
    // file again.
    cambiado1 = cambiado2 = false;
}

bool DialogoComparaTransversales::acepta(ImplDialogoDCL& d) {
    // Nothing can be compared with a file without profiles.
    const std::pair<const std::string*, const ListaTransversales*> ficheros[] = {{&fichero1, &transversales1},
                                                                                 {&fichero2, &transversales2}};
    for (const auto& [fichero, lista] : ficheros)
        if (lista->estaVacia()) {
            muestraAlerta(formateaMensaje(CAT_TUNEL, 1, 126, getNombreFichero(*fichero).c_str()).c_str());
            return false;
        }
    d.leeReal(pkInicial, "pkInicial");
    d.leeReal(pkFinal, "pkFinal");
    return true;
}

// The volumes of row i belong to the stretch between rows i - 1 and i, so their line goes in
// before that row and the first row has none. Rows at 0, 20 and 50 give five lines, with steps of
// 20 and 50 - 20 = 30.
std::vector<std::string> DialogoVolumenTransversales::lineasLista() const {
    std::vector<std::string> l;
    char t[300];
    for (size_t i = 0; i < resultados.size(); ++i) {
        const FilaComparacion& f = resultados[i];
        if (i > 0) {
            std::snprintf(t, sizeof t, "\t\t\t%12.3lf\t%12.3lf\t%12.3lf", f.pk - resultados[i - 1].pk, f.volumenFuera,
                          f.volumenDentro);
            l.push_back(t);
        }
        std::snprintf(t, sizeof t, "%-12.3lf\t%12.3lf\t%12.3lf", f.pk, f.areaFuera, f.areaDentro);
        l.push_back(t);
    }
    return l;
}

// Starts at row 1 for the same reason, so the total covers exactly the volumes that are listed.
// With no rows or a single one it is 0.
double DialogoVolumenTransversales::totalVolumenFuera() const {
    double s = 0;
    for (size_t i = 1; i < resultados.size(); ++i)
        s += resultados[i].volumenFuera;
    return s;
}

double DialogoVolumenTransversales::totalVolumenDentro() const {
    double s = 0;
    for (size_t i = 1; i < resultados.size(); ++i)
        s += resultados[i].volumenDentro;
    return s;
}

// Clearing first keeps rows of an earlier run from surviving when either list is null; the dialog
// then opens with an empty list and zero totals. The lists are not owned, so the caller must keep
// them alive during this call.
int DialogoVolumenTransversales::muestra() {
    resultados.clear();
    if (transversales1 && transversales2) {
        AvanceAnfitrion avance;
        resultados = comparaTransversales(*transversales1, *transversales2, pkInicial, pkFinal, avance);
    }
    DialogoDCL d("Tuneles", "VolumenTransversales");
    d.setClaveAyuda("VolumenTransversales");
    d.setAccion("imprimir", imprimeVolumenes, this);
    d.setAccion("dibujar", dibujarVolumenes, this);
    d.iniciaLista("lista", 3, 0);
    for (const std::string& l : lineasLista())
        d.anadeLista(l.c_str());
    d.terminaLista();
    char t[300];
    std::snprintf(t, sizeof t, "%s: %0.3lf m³", msg(1, 85), totalVolumenFuera());
    d.escribeTexto("totalvsobreex", t);
    std::snprintf(t, sizeof t, "%s: %0.3lf m³", msg(1, 86), totalVolumenDentro());
    d.escribeTexto("totalvex", t);
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

// The listing works on c through a pointer, so a line is made by changing the values in c and then
// calling anadeFila. Profile rows and volume rows share the six columns, with SIN_VALOR in those
// that don't apply.
void DialogoVolumenTransversales::imprime() const {
    Vector<Campo> c;
    const std::string pk = msg(1, 48);
    const char* titulos[] = {pk.c_str(), "Sup Ext", "Sup Int", "Dif Pk", "Vol Ext", "Vol Int"};
    for (const char* t : titulos)
        c.anade(Campo(t, 15, "%11.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    auto fila = [&](const double v[6]) {
        for (int i = 0; i < 6; ++i)
            c[i].setValor(v[i]);
    };
    SalidaListado salida(msg(1, 11));
    {
        Listado listado(nullptr, &c, &salida, nullptr);
        for (size_t i = 0; i < resultados.size(); ++i) {
            const FilaComparacion& f = resultados[i];
            if (i > 0) {
                const double v[6] = {SIN_VALOR,      SIN_VALOR,      SIN_VALOR, f.pk - resultados[i - 1].pk,
                                     f.volumenFuera, f.volumenDentro};
                fila(v);
                listado.anadeFila();
            }
            const double v[6] = {f.pk, f.areaFuera, f.areaDentro, SIN_VALOR, SIN_VALOR, SIN_VALOR};
            fila(v);
            listado.anadeFila();
        }
        const double vacia[6] = {SIN_VALOR, SIN_VALOR, SIN_VALOR, SIN_VALOR, SIN_VALOR, SIN_VALOR};
        fila(vacia);
        listado.anadeFila();
        // The two volume columns turn into text for one line, to carry the captions of the totals.
        for (int i : {4, 5}) {
            c[i].tipo = CAMPO_TEXTO;
            c[i].formato = "%-15s";
        }
        fila(vacia);
        c[4].setTexto("Vol Total Ext");
        c[5].setTexto("Vol Total Int");
        listado.anadeFila();
        // They must be numeric again before the totals are set, or the text format would still
        // apply to them.
        for (int i : {4, 5}) {
            c[i].tipo = CAMPO_REAL;
            c[i].formato = "%11.3lf";
        }
        fila(vacia);
        c[4].setValor(totalVolumenFuera());
        c[5].setValor(totalVolumenDentro());
        listado.anadeFila();
    }
}

}  // namespace galerix
