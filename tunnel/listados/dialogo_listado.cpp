/*
 * Runs the dialog that asks where a listing goes and the one that picks its columns, both loaded
 * from "comun.dcl". The callbacks get the SalidaListado as client data; the closing ones call
 * leeDialogoListado, which copies the tiles into it and into the "Impresora" settings, then end
 * the dialog with a status. muestraDialogoListado loops on that status: above 2 it runs a side
 * task with the dialog unloaded and opens it again. preparaCampos fills the field lists once,
 * before the loop, so a choice made in one round lasts until aplicaCampos.
 */
#include "tunnel/listados/dialogo_listado.h"

#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/listados/impresora_ofimatica.h"
#include "tunnel/listados/impresora_windows.h"
#include "tunnel/base/bloques.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/selector_fichero.h"

#include <sstream>

namespace galerix {

namespace {

constexpr const char* kSeccion = "Impresora";

std::string lee(ads_hdlg h, const char* clave) {
    char b[TILE_STR_LIMIT + 1] = "";
    leeTile(h, clave, b, sizeof b);
    return b;
}

void activa(ads_hdlg h, const char* clave, bool si) { modoTile(h, clave, si ? MODE_ENABLE : MODE_DISABLE); }

bool iguales(const std::string& a, const char* b) { return plataforma::igualesSinMayusculas(a, b); }

// The seven destinations, by name (case aside).
bool destinoDisponible(const std::string& d) {
    // DESTINO_PDF is taken as the last destination: one numbered after it would be refused until
    // this bound moves.
    for (int i = 0; i <= DESTINO_PDF; ++i)
        if (iguales(d, textoDeDestino(i)))
            return true;
    return false;
}

// Enables only the controls that serve destination d. It runs when the dialog is filled and again
// from alDestino, so both moments agree: with "fich" the file tiles are on, and "impresora",
// "seleccionar" and "detalles" are off.
void ajustaDestino(ads_hdlg h, const std::string& d) {
    bool fich = iguales(d, "fich");
    activa(h, "fichero", fich);
    activa(h, "elegirFichero", fich);
    activa(h, "concatenar", fich);
    activa(h, "editar", fich);
    activa(h, "impresora", iguales(d, "imp"));
    activa(h, "seleccionar", iguales(d, "imp"));
    activa(h, "detalles", iguales(d, "word") || iguales(d, "dibujo") || iguales(d, "pdf"));
}

SalidaListado* salidaDe(ads_callback_packet* p) { return static_cast<SalidaListado*>(p->client_data); }

void alNumpag(ads_callback_packet* p) { activa(p->dialog, "pag1", lee(p->dialog, "numpag") == "1"); }
void alDestino(ads_callback_packet* p) { ajustaDestino(p->dialog, p->value ? p->value : ""); }
void alCampos(ads_callback_packet* p) { muestraDialogoCampos(*salidaDe(p)); }
// The target file through the file chooser, from the one shown.
void alElegirFichero(ads_callback_packet* p) {
    std::string ruta = lee(p->dialog, "fichero");
    if (pideFicheroGuardarSinAviso(getMensaje(CAT_BASICO, 1, 6), ruta, "PRN"))
        setTile(p->dialog, "fichero", ruta.c_str());
}
// The dialog closes only when leeDialogoListado accepts the tiles. Status 1 ends the loop of
// muestraDialogoListado; 3, 4 and 5 from the next callbacks ask it for the printer choice, the
// destination's details and the configuration command.
void alAceptar(ads_callback_packet* p) {
    if (leeDialogoListado(salidaDe(p), p->dialog))
        ads_done_dialog(p->dialog, 1);
}
void alSeleccionar(ads_callback_packet* p) {
    if (leeDialogoListado(salidaDe(p), p->dialog))
        ads_done_dialog(p->dialog, 3);
}
void alDetalles(ads_callback_packet* p) {
    if (leeDialogoListado(salidaDe(p), p->dialog))
        ads_done_dialog(p->dialog, 4);
}
void alConfiguracion(ads_callback_packet* p) {
    if (leeDialogoListado(salidaDe(p), p->dialog))
        ads_done_dialog(p->dialog, 5);
}

// --- field choice

void llenaLista(ads_hdlg h, const char* clave, const Vector<TString>& v) {
    iniciaListaTile(h, clave, LIST_NEW, 0);
    for (int i = 0; i < v.getNumElementos(); ++i)
        anadeListaTile(v[i].getTexto());
    ads_end_list();
}

// Called after each move, since both tiles must show the new lists. Accepting is barred while no
// field is included.
void llenaListas(ads_hdlg h, SalidaListado& s) {
    llenaLista(h, "camposdis", s.camposDisponibles);
    llenaLista(h, "camposinc", s.camposIncluidos);
    activa(h, "aceptar", s.camposIncluidos.getNumElementos() > 0);
}

// The selected entries of `de` (the tile's positions) moved, in list order,
// to the end of `a`.
void mueveSeleccion(ads_hdlg h, const char* clave, Vector<TString>& de, Vector<TString>& a) {
    // A list tile gives its selection as positions parted by blanks. Marking them first keeps list
    // order whatever the order of the text: "2 0" on four fields moves fields 0 and 2 to `a` and
    // leaves 1 and 3.
    std::istringstream es(lee(h, clave));
    std::vector<bool> elegido(static_cast<size_t>(de.getNumElementos()), false);
    int i;
    while (es >> i)
        if (i >= 0 && i < de.getNumElementos())
            elegido[static_cast<size_t>(i)] = true;
    Vector<TString> queda;
    for (int k = 0; k < de.getNumElementos(); ++k)
        (elegido[static_cast<size_t>(k)] ? a : queda).anade(de[k]);
    de = queda;
}

// `de` and `a` must be different vectors: adding to the one being walked would never reach its
// end.
void mueveTodo(Vector<TString>& de, Vector<TString>& a) {
    for (int k = 0; k < de.getNumElementos(); ++k)
        a.anade(de[k]);
    de.vacia();
}

void alTodoDer(ads_callback_packet* p) {
    mueveTodo(salidaDe(p)->camposDisponibles, salidaDe(p)->camposIncluidos);
    llenaListas(p->dialog, *salidaDe(p));
}
void alTodoIzq(ads_callback_packet* p) {
    mueveTodo(salidaDe(p)->camposIncluidos, salidaDe(p)->camposDisponibles);
    llenaListas(p->dialog, *salidaDe(p));
}
void alDer(ads_callback_packet* p) {
    mueveSeleccion(p->dialog, "camposdis", salidaDe(p)->camposDisponibles, salidaDe(p)->camposIncluidos);
    llenaListas(p->dialog, *salidaDe(p));
}
void alIzq(ads_callback_packet* p) {
    mueveSeleccion(p->dialog, "camposinc", salidaDe(p)->camposIncluidos, salidaDe(p)->camposDisponibles);
    llenaListas(p->dialog, *salidaDe(p));
}
void alListaDis(ads_callback_packet* p) {
    if (p->reason == CBR_DOUBLE_CLICK)
        alDer(p);
}
void alListaInc(ads_callback_packet* p) {
    if (p->reason == CBR_DOUBLE_CLICK)
        alIzq(p);
}

void enlaza(ads_hdlg h, const char* clave, CLIENTFUNC f, SalidaListado* s) {
    accionTile(h, clave, f);
    datosClienteTile(h, clave, s);
}

}  // namespace

// Title and destination are saved before the checks, so a refused destination still reaches the
// settings; muestraDialogoListado opens with "fich" when it reads a name it does not know. The
// page, joining and editor values are stored only once the checks pass.
bool leeDialogoListado(SalidaListado* s, ads_hdlg h) {
    s->titulo = lee(h, "titulo");
    StrConf(kSeccion, "Titulo", "").setValor(s->titulo.c_str());
    std::string d = lee(h, "destino");
    StrConf(kSeccion, "Destino", "").setValor(d.c_str());
    if (!destinoDisponible(d)) {
        muestraAlerta(getMensaje(CAT_BASICO, 1, 4));
        return false;
    }
    s->destino = destinoDeTexto(d);
    if (s->destino == DESTINO_FICHERO) {
        s->ficheroDestino = lee(h, "fichero");
        // Trailing blanks go first, so that a path made of blanks counts as empty and is refused.
        while (!s->ficheroDestino.empty() && s->ficheroDestino.back() == ' ')
            s->ficheroDestino.pop_back();
        if (s->ficheroDestino.empty()) {
            muestraAlerta(getMensaje(CAT_BASICO, 1, 5));
            return false;
        }
    }
    ultimoFicheroDestino() = s->ficheroDestino;
    ultimoTitulo() = s->titulo;
    EnteroConf numera(kSeccion, "NumeraPaginas", 1, 0, 1);
    // The listing takes what the setting holds after the store, not the raw tile text.
    numera.setValor(plataforma::prefijoEntero(lee(h, "numpag").c_str()));
    s->numeraPaginas = numera.getValor();
    EnteroConf primera(kSeccion, "PrimeraPagina", 1, 1, 100000);
    // A text that is no whole number keeps the page stored.
    int pagina = 0;
    if (plataforma::leeEnteroTecleado(lee(h, "pag1"), pagina))
        primera.setValor(pagina);
    s->numeroPagina = primera.getValor();
    s->concatenar = lee(h, "concatenar") == "1";
    EnteroConf(kSeccion, "ConcatenarFichero", 0, 0, 0).setValor(s->concatenar ? 1 : 0);
    s->abrirEditor = lee(h, "editar") == "1";
    EnteroConf(kSeccion, "AbrirEditor", 0, 0, 0).setValor(s->abrirEditor ? 1 : 0);
    // The tile says hide and the setting says show, so a ticked box stores 0.
    EnteroConf(kSeccion, "Dialogo", 1, 0, 0).setValor(lee(h, "ocultar") == "1" ? 0 : 1);
    return true;
}

void preparaCampos(SalidaListado& s) {
    s.camposDisponibles.vacia();
    s.camposIncluidos.vacia();
    if (!s.listado)
        return;
    Vector<Campo>& c = *s.listado->columnas;
    for (int i = 0; i < c.getNumElementos(); ++i) {
        // A column with no buffered values starts as not blank and goes to the included fields.
        // The loop stops at the first value with something in it: a blank row and then "3.5" make
        // the column included after two rows.
        bool vacia = c[i].getNumValores() > 0;
        for (int f = 0; vacia && f < c[i].getNumValores(); ++f) {
            c[i].setFila(f);
            std::string t = c[i].formatea(nullptr);
            vacia = t.find_first_not_of(' ') == std::string::npos;
        }
        (vacia ? s.camposDisponibles : s.camposIncluidos).anade(TString(c[i].titulo.c_str()));
    }
}

// The buttons change the lists of s as they are pressed, so nothing is copied back at the end and
// the status is not used. If the dialog file cannot be loaded, the lists stay as they are.
void muestraDialogoCampos(SalidaListado& s) {
    std::string dcl = getRutaSoporte("comun.dcl");
    int id = -1;
    if (cargaDialogo(dcl.c_str(), &id) != RTNORM)
        return;
    ads_hdlg h = nullptr;
    if (creaDialogoPosicionado("camposlistado", id, nullptr, -1, -1, &h) == RTNORM) {
        llenaListas(h, s);
        enlaza(h, "tododer", alTodoDer, &s);
        enlaza(h, "todoizq", alTodoIzq, &s);
        enlaza(h, "der", alDer, &s);
        enlaza(h, "izq", alIzq, &s);
        enlaza(h, "camposdis", alListaDis, &s);
        enlaza(h, "camposinc", alListaInc, &s);
        int estado = 0;
        ads_start_dialog(h, &estado);
    }
    ads_unload_dialog(id);
}

// Gives 0 also when the dialog cannot be loaded or created, so the caller sees a cancellation.
int muestraDialogoListado(SalidaListado& s, bool ajustar) {
    std::string impresora = leeNombreImpresora();
    preparaCampos(s);
    // The drawing cannot take a table while another dialog is open.
    bool dibujo = !estaEnCallbackDCL();
    int estado = 0;
    // Each round loads, fills, runs and unloads the dialog. Title, page numbering and destination
    // come back from the settings, and the file with its two flags from s, so what
    // leeDialogoListado kept reappears after a side task.
    do {
        std::string dcl = getRutaSoporte("comun.dcl");
        int id = -1;
        if (cargaDialogo(dcl.c_str(), &id) != RTNORM)
            return 0;
        // Reset each round: if creation failed after a status 3, 4 or 5, the old value would
        // repeat the side task and the loop.
        estado = 0;
        ads_hdlg h = nullptr;
        if (creaDialogoPosicionado("listado51", id, nullptr, -1, -1, &h) == RTNORM) {
            activa(h, "campos", ajustar);
            setTile(h, "texto", s.descripcion.c_str());
            std::string titulo = StrConf(kSeccion, "Titulo", "").getValor();
            setTile(h, "titulo", titulo.c_str());
            modoTile(h, "titulo", MODE_SETFOCUS);
            int numera = EnteroConf(kSeccion, "NumeraPaginas", 1, 0, 1).getValor();
            setTile(h, "numpag", numera ? "1" : "0");
            setTile(h, "pag1", std::to_string(EnteroConf(kSeccion, "PrimeraPagina", 1, 1, 100000).getValor()).c_str());
            activa(h, "pag1", numera != 0);
            setTile(h, "nombre_impresora", impresora.c_str());
            std::string d = StrConf(kSeccion, "Destino", "imp").getValor();
            // A stored name that is unknown, or the drawing while it is barred, opens as a file.
            if (!destinoDisponible(d) || (!dibujo && iguales(d, "dibujo")))
                d = "fich";
            activa(h, "word", hayWord());
            activa(h, "excel", hayExcel());
            activa(h, "dibujo", dibujo);
            setTile(h, "destino", d.c_str());
            setTile(h, "fichero", s.ficheroDestino.c_str());
            setTile(h, "concatenar", s.concatenar ? "1" : "0");
            setTile(h, "editar", s.abrirEditor ? "1" : "0");
            ajustaDestino(h, d);
            setTile(h, "ocultar", EnteroConf(kSeccion, "Dialogo", 1, 0, 0).getValor() == 0 ? "1" : "0");
            enlaza(h, "numpag", alNumpag, &s);
            enlaza(h, "destino", alDestino, &s);
            enlaza(h, "campos", alCampos, &s);
            enlaza(h, "elegirFichero", alElegirFichero, &s);
            enlaza(h, "aceptar", alAceptar, &s);
            enlaza(h, "seleccionar", alSeleccionar, &s);
            enlaza(h, "detalles", alDetalles, &s);
            enlaza(h, "configuracion", alConfiguracion, &s);
            ads_start_dialog(h, &estado);
        }
        ads_unload_dialog(id);
        // The dialog is already unloaded here, so the printer chooser and the configuration
        // commands do not run on top of it.
        switch (estado) {
        case 3:
            if (s.contextoImpresora->eligeImpresora())
                impresora = s.contextoImpresora->getNombreImpresora();
            break;
        case 5: invocaConfiguracion("C:KVR4_CONF_IMP", false); break;
        case 4:
            // leeDialogoListado has just set s.destino through alDetalles, so the command matches
            // the destination chosen on screen.
            switch (s.destino) {
            case DESTINO_WORD: invocaConfiguracion("C:KVR4_CONF_IMP_WORD", false); break;
            case DESTINO_DIBUJO: invocaConfiguracion("C:KVR4_CONF_IMP_DIB", false); break;
            case DESTINO_PDF: invocaConfiguracion("C:KVR5_CONF_IMP_PDF", false); break;
            default: break;
            }
            break;
        default: break;
        }
    } while (estado > 2);
    if (estado != 0)
        s.aplicaCampos();
    return estado;
}

}  // namespace galerix
