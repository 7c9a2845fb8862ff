// The printer set-up module. Its four functions set up the printer, the word
// processor, the drawing and the PDF outputs of the listings: each shows a
// dialog of the support file "comun" with the listing settings of its device
// and keeps them when the user accepts; each answers T.
#include "host/arx.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/despacho.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace galerix;

// Every setting of the four dialogs is read and written under this one section, so equal keys in
// two dialogs are the same setting.
constexpr const char* kSeccion = "Impresora";

// The kind decides how a tile is filled, whether its text is checked as a number and how it is
// stored. Switches and lists are stored as integers too.
enum Tipo { ENTERO, REAL, TEXTO, CONMUTADOR, LISTA };

// One setting shown in a tile: the tile, the setting, its kind, default and
// limits (equal limits: none), and for a list its entries (the value is the
// entry's position plus `base`).
struct Ajuste {
    const char* tile;
    const char* clave;
    Tipo tipo;
    // Held as a double for all the numeric kinds; the integer ones cast it, and the limits, when
    // the setting is read.
    double defecto;
    double minimo, maximo;
    // Used by TEXTO settings only, and null in the others.
    const char* textoDefecto;
    std::vector<const char*> entradas;
    // With base 1, the stored ModoImpresion 2 is position 1 of its list, "Tabla".
    int base;
};

// The position of an entry in the table is also the code of its function, used to define it,
// remove it and find it again when it is called.
struct Configuracion {
    const char* funcion;
    const char* dialogo;
    std::vector<Ajuste> ajustes;
};

// The stored value is the position in this list, so reordering it would change the font that saved
// settings mean. The limits 0 to 13 of the settings that use it must follow its 14 entries.
const std::vector<const char*> kFuentes = {
    "Courier",   "Courier negrita",   "Courier cursiva",   "Courier negrita cursiva",
    "Helvetica", "Helvetica negrita", "Helvetica cursiva", "Helvetica negrita cursiva",
    "Times",     "Times negrita",     "Times cursiva",     "Times negrita cursiva",
    "Símbolos",  "Dingbats"};

// Built once, at the first call, and kept for the life of the module, so pointers to its entries
// stay valid while a dialog is open. "ImpFecha" is in both the printer and the PDF dialogs: a
// change accepted in one shows in the other.
const std::vector<Configuracion>& configuraciones() {
    static const std::vector<Configuracion> c = {
        {"C:KVR5_CONF_IMP",
         "confimpresora",
         {{"modo", "ModoImpresion", LISTA, 2, 0, 0, nullptr, {"Texto", "Tabla"}, 1},
          {"pordefecto", "ImpresoraPorDefecto", CONMUTADOR, 1, 0, 0, nullptr, {}, 0},
          {"carpeta", "CarpetaImpresoraFichero", TEXTO, 0, 0, 0, "", {}, 0},
          {"izquierdo", "MargenIzqMM", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"superior", "MargenSupMM", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"derecho", "MargenDerMM", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"inferior", "MargenInfMM", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"letra", "TipoLetra", TEXTO, 0, 0, 0, "Courier New", {}, 0},
          {"altura", "AltLetra", ENTERO, -10, 0, 0, nullptr, {}, 0},
          {"tamano", "TamLetra", ENTERO, 10, 0, 0, nullptr, {}, 0},
          {"cuadricula", "Cuadricula", CONMUTADOR, 1, 0, 0, nullptr, {}, 0},
          {"lineas", "LineasImpresora", ENTERO, 50, 0, 0, nullptr, {}, 0},
          {"columnas", "ColumnasImpresora", ENTERO, 80, 0, 0, nullptr, {}, 0},
          {"fecha", "ImpFecha", CONMUTADOR, 1, 0, 0, nullptr, {}, 0}}},
        {"C:KVR5_CONF_IMP_WORD",
         "confword",
         {{"plantilla", "TemplateWord", TEXTO, 0, 0, 0, "listado.dot", {}, 0},
          {"titulo", "EstiloTituloWord", TEXTO, 0, 0, 0, "Título 1", {}, 0},
          {"normal", "EstiloNormalWord", TEXTO, 0, 0, 0, "Normal", {}, 0},
          {"cabecera", "EstiloCabeceraWord", TEXTO, 0, 0, 0, "Cabecera", {}, 0},
          {"listado", "EstiloListadoWord", TEXTO, 0, 0, 0, "Listado", {}, 0}}},
        {"C:KVR5_CONF_IMP_DIB",
         "confdibujo",
         {{"capa", "Capa", TEXTO, 0, 0, 0, "0", {}, 0},
          {"altura", "AlturaTextoDibujo", REAL, 1.0, 0, 0, nullptr, {}, 0},
          {"tablas", "Tablas2005", CONMUTADOR, 1, 0, 0, nullptr, {}, 0},
          {"cuadricula", "CuadriculaDibujo", CONMUTADOR, 1, 0, 0, nullptr, {}, 0}}},
        {"C:KVR5_CONF_IMP_PDF",
         "confpdf",
         {{"hoja", "PDF.Hoja", LISTA, 3, 0, 4, nullptr, {"Carta", "Legal", "A3", "A4", "A5"}, 0},
          {"orientacion", "PDF.Orientacion", LISTA, 1, 0, 1, nullptr, {"Vertical", "Apaisada"}, 0},
          {"superior", "PDF.MargenSup", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"inferior", "PDF.MargenInf", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"izquierdo", "PDF.MargenIzq", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"derecho", "PDF.MargenDer", ENTERO, 20, 0, 0, nullptr, {}, 0},
          {"fuentetitulo", "PDF.FontTitulo14", LISTA, 4, 0, 13, nullptr, kFuentes, 0},
          {"puntostitulo", "PDF.PuntosTitulo", ENTERO, 14, 0, 0, nullptr, {}, 0},
          {"fuentecabecera", "PDF.FontCabecera14", LISTA, 8, 0, 13, nullptr, kFuentes, 0},
          {"puntoscabecera", "PDF.PuntosCabecera", ENTERO, 12, 0, 0, nullptr, {}, 0},
          {"fuentelistado", "PDF.FontListado14", LISTA, 8, 0, 13, nullptr, kFuentes, 0},
          {"puntoslistado", "PDF.PuntosListado", ENTERO, 10, 0, 0, nullptr, {}, 0},
          {"cuadricula", "PDF.Cuadricula", CONMUTADOR, 1, 0, 0, nullptr, {}, 0},
          {"ver", "PDF.Ver", CONMUTADOR, 1, 0, 0, nullptr, {}, 0},
          {"fecha", "ImpFecha", CONMUTADOR, 1, 0, 0, nullptr, {}, 0}}},
    };
    return c;
}

// Serves whole numbers, switches and lists alike, since all three are stored as integers.
int entero(const Ajuste& a) {
    return EnteroConf(kSeccion, a.clave, static_cast<int>(a.defecto), static_cast<int>(a.minimo),
                      static_cast<int>(a.maximo))
        .getValor();
}

// The whole text as a number ('.' for decimals): false for anything more.
// A number as the user types it (a decimal comma too), whole for an integer
// setting.
bool numero(const std::string& t, bool entero, double& v) {
    if (entero) {
        // Read into a separate int, so v keeps its value when the text is not a whole number.
        int i = 0;
        if (!plataforma::leeEnteroTecleado(t, i))
            return false;
        v = i;
        return true;
    }
    return plataforma::leeNumeroTecleado(t, v);
}

std::string leeTileTexto(ads_hdlg h, const char* clave) {
    // Room for the longest tile text and its terminator. It starts empty, so a read that writes
    // nothing gives an empty text.
    char b[TILE_STR_LIMIT + 1] = "";
    leeTile(h, clave, b, sizeof b);
    return b;
}

// Must run after the dialog is created and before it starts, so the user finds the current
// settings in the tiles.
void muestraAjustes(ads_hdlg h, const Configuracion& c) {
    for (const Ajuste& a : c.ajustes) {
        switch (a.tipo) {
        case ENTERO: setTile(h, a.tile, std::to_string(entero(a)).c_str()); break;
        // Any value other than zero shows the switch as on.
        case CONMUTADOR: setTile(h, a.tile, entero(a) ? "1" : "0"); break;
        case REAL:
            setTile(h, a.tile,
                    plataforma::formatea("%g", RealConf(kSeccion, a.clave, a.defecto, a.minimo, a.maximo).getValor())
                        .c_str());
            break;
        case TEXTO: setTile(h, a.tile, StrConf(kSeccion, a.clave, a.textoDefecto).getValor()); break;
        case LISTA: {
            // The entries go between the start and the end of the list, and the selection is set
            // only after them, once the positions exist.
            iniciaListaTile(h, a.tile, LIST_NEW, 0);
            for (const char* e : a.entradas)
                anadeListaTile(e);
            ads_end_list();
            int v = entero(a) - a.base;
            // A stored value outside the list, on either side, selects the last entry.
            // ModoImpresion 0 gives -1, which becomes 1, "Tabla".
            if (v < 0 || v >= static_cast<int>(a.entradas.size()))
                v = static_cast<int>(a.entradas.size()) - 1;
            setTile(h, a.tile, std::to_string(v).c_str());
            break;
        }
        }
    }
}

// Reads and checks every tile first; writes the settings only when all are
// valid. False (after telling the user) keeps the dialog open.
bool guardaAjustes(ads_hdlg h, const Configuracion& c) {
    // One text for each setting, in the order of c.ajustes, so the second loop can pair them by
    // index.
    std::vector<std::string> valores;
    for (const Ajuste& a : c.ajustes) {
        std::string v = leeTileTexto(h, a.tile);
        recortaDerecha(v);
        recortaIzquierda(v);
        double n = 0;
        // Only numbers are checked; texts, switches and lists pass as they are. The bound of a
        // million, of either sign, also keeps the later cast to int in range. The setting's own
        // limits are not compared here.
        if ((a.tipo == ENTERO || a.tipo == REAL) && (!numero(v, a.tipo == ENTERO, n) || std::fabs(n) > 1e6)) {
            muestraAlerta(formateaMensaje(CAT_BASICO, 1, 10, v.c_str()).c_str());
            // Takes the user back to the tile whose text was refused, with that text selected.
            modoTile(h, a.tile, MODE_SETSEL);
            return false;
        }
        valores.push_back(v);
    }
    for (size_t i = 0; i < c.ajustes.size(); ++i) {
        const Ajuste& a = c.ajustes[i];
        const std::string& v = valores[i];
        double n = 0;
        // Reads again a text that the first loop accepted. For the other kinds the result is
        // ignored and n is not used.
        numero(v, a.tipo == ENTERO, n);
        switch (a.tipo) {
        case ENTERO:
            EnteroConf(kSeccion, a.clave, static_cast<int>(a.defecto), static_cast<int>(a.minimo),
                       static_cast<int>(a.maximo))
                .setValor(static_cast<int>(n));
            break;
        case CONMUTADOR: EnteroConf(kSeccion, a.clave, 0, 0, 0).setValor(v == "1" ? 1 : 0); break;
        case LISTA:
            // The reverse of what muestraAjustes does: position 0 of "modo" is stored as 0 + 1 =
            // 1, "Texto".
            EnteroConf(kSeccion, a.clave, static_cast<int>(a.defecto), 0, 0)
                .setValor(plataforma::prefijoEntero(v.c_str()) + a.base);
            break;
        case REAL: RealConf(kSeccion, a.clave, a.defecto, a.minimo, a.maximo).setValor(n); break;
        case TEXTO: StrConf(kSeccion, a.clave, a.textoDefecto).setValor(v.c_str()); break;
        }
    }
    return true;
}

// The configuration whose dialog is on screen, null at other times. The callback receives only the
// packet of the dialog and learns from here which settings to store.
const Configuracion* abierta = nullptr;

// Closes the dialog only when everything was stored; after a refused tile it stays open for the
// user to correct it.
void alAceptar(ads_callback_packet* p) {
    if (abierta && guardaAjustes(p->dialog, *abierta))
        ads_done_dialog(p->dialog, 1);
}

void muestraConfiguracion(const Configuracion& c) {
    std::string dcl = getRutaSoporte("comun.dcl");
    int id = -1;
    // Nothing was loaded, so there is nothing to unload.
    if (cargaDialogo(dcl.c_str(), &id) != RTNORM)
        return;
    ads_hdlg h = nullptr;
    if (creaDialogoPosicionado(c.dialogo, id, nullptr, -1, -1, &h) == RTNORM) {
        muestraAjustes(h, c);
        // Set before the dialog starts, because alAceptar runs inside ads_start_dialog.
        abierta = &c;
        accionTile(h, "aceptar", alAceptar);
        int estado = 0;
        // Returns when the dialog is closed. The settings were already stored by alAceptar if the
        // user accepted, so estado needs no look.
        ads_start_dialog(h, &estado);
        abierta = nullptr;
    }
    // Also reached when the dialog could not be created, since the file was loaded all the same.
    ads_unload_dialog(id);
}

}  // namespace

// The host finds the module by this exported C name and sends it each message here; all of them
// are answered with 0.
extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void* app) {
    const auto& c = configuraciones();
    switch (mensaje) {
    case AcRx::kInitAppMsg:
        // Unlocked, the module can be unloaded by the host; the next call declares that it can
        // work with several drawings open.
        acrxUnlockApplication(app);
        acrxRegisterAppMDIAware(app);
        fijaRaicesConfiguracion();
        break;
    case AcRx::kLoadDwgMsg:
        // Functions are defined for each drawing as it loads, with the table index as code; the
        // unload message removes them with the same pairs.
        for (size_t i = 0; i < c.size(); ++i)
            acedDefun(c[i].funcion, static_cast<int>(i));
        break;
    case AcRx::kUnloadDwgMsg:
        for (size_t i = 0; i < c.size(); ++i)
            acedUndef(c[i].funcion, static_cast<int>(i));
        break;
    case AcRx::kInvkSubrMsg: {
        int codigo = acedGetFunCode();
        // The code indexes the table, so one outside it is ignored.
        if (codigo >= 0 && codigo < static_cast<int>(c.size())) {
            // Keeps errorLeve from leaving through the entry point into the host.
            try {
                // Checked at each call and before any text is asked for, so catalogues of the
                // former language are dropped first.
                if (cambioIdioma())
                    descargaCatalogos();
                muestraConfiguracion(c[static_cast<size_t>(codigo)]);
            } catch (const errorLeve&) {
                // The user has been told; the set-up is kept as it was.
            }
            // Placed after the try block, so the function answers T as well when the user cancels
            // or an error ended the set-up.
            acedRetT();
        }
        break;
    }
    default: break;
    }
    return 0;
}
