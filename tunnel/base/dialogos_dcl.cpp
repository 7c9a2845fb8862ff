/*
 * Finds and loads dialog layouts, opens the dialogs, routes their tile events and remembers where
 * they were closed. Constructing a DialogoDCL does the loading, creates the dialog and pushes it
 * on a stack kept in estadoBase(); setAccion then binds tiles and ejecuta runs it. Events of bound
 * tiles enter through despachaAccionDCL, which reaches the handler through the AccionDCL in the
 * packet. A handler closes its dialog with CallBackDCL, which looks at the top of the stack to
 * learn under which keys the position is saved, so dialogs must be destroyed in the reverse order
 * of their creation.
 */
#include "tunnel/base/dialogos_dcl.h"

#include "platform/texto.h"

#include "host/arx.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/variables.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace galerix {

namespace {

constexpr int MAX_PILA = EstadoBase::Dialogos::MAX_PILA;
constexpr int TAM_NUMERO = 30;   // numeric reads: 29 characters
constexpr int TAM_TEXTO = 1000;  // text reads: 999 characters
const char* const kSeccion = "Dialogos";

EstadoBase::Dialogos& dialogos() { return estadoBase().dialogos; }

// Beyond MAX_PILA only the count grows, which keeps desapila balanced. With 20 places, a 21st open
// dialog makes cima answer null, and once it is gone the 20th is the top again.
void apila(DialogoDCL* d) {
    if (dialogos().abiertos < MAX_PILA)
        dialogos().pila[dialogos().abiertos] = d;
    ++dialogos().abiertos;
}

void desapila() {
    if (dialogos().abiertos > 0)
        --dialogos().abiertos;
}

// The top dialog, when it is one of those remembered.
DialogoDCL* cima() {
    return dialogos().abiertos > 0 && dialogos().abiertos <= MAX_PILA ? dialogos().pila[dialogos().abiertos - 1]
                                                                      : nullptr;
}

std::string minusculas(std::string t) {
    for (auto& c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The one function the host calls for every bound tile.
void despachaAccionDCL(ads_callback_packet* paquete) {
    // The earlier value is restored rather than cleared, because an action may open another dialog
    // whose own actions run inside it; the outer one must still count as running afterwards.
    const bool antes = dialogos().enCallback;
    dialogos().enCallback = true;
    auto* accion = static_cast<AccionDCL*>(paquete->client_data);
    if (accion && accion->funcion) {
        // The packet arrives with the entry that setAccion attached; the handler gets its own
        // pointer in that place instead.
        paquete->client_data = accion->usuario;
        try {
            accion->funcion(paquete);
        } catch (const errorLeve&) {
            // lanzaError has told the user and terminated every dialog.
        } catch (...) {
            // Unlike errorLeve, any other exception has not closed the dialogs or told the user
            // yet, so both happen here and nothing travels on into the host.
            terminaDialogos();
            muestraDialogoSoporte();
        }
    }
    dialogos().enCallback = antes;
}

void muestraAyudaDialogo(ads_callback_packet*) {
    DialogoDCL* d = cima();
    if (!d || !d->ficheroAyuda() || !*d->ficheroAyuda() || !d->claveAyuda() || !*d->claveAyuda())
        return;
    std::string base = d->rutaFicheroAyuda();
    // The map beside the help file turns the dialog's key into a topic: a topic "intro" opens
    // "intro.html" in the help folder.
    std::string tema = buscaTemaAyuda(base + ".txt", d->claveAyuda());
    std::string carpeta = getRutaAyuda("");
    if (!tema.empty()) {
        std::string pagina = carpeta;
        anadeARuta(pagina, tema + ".html");
        anfitrionMuestraAyuda(pagina.c_str(), tema.c_str());
    } else {
        // The help file's contents page, at its first context.
        anfitrionMuestraAyuda((base + ".html").c_str(), "1");
    }
}

}  // namespace

void fijaSelectorFicheroDCL(SelectorFicheroDCL selector) { dialogos().selector = std::move(selector); }
bool estaEnCallbackDCL() { return dialogos().enCallback; }
int numeroDialogosAbiertos() { return dialogos().abiertos; }

// --- ImplDialogoDCL

ImplDialogoDCL::~ImplDialogoDCL() {
    // Only an object that loaded a file has an id here. A CallBackDCL keeps -1, so its end does
    // not unload the layout of the dialog it serves.
    if (idDCL_ >= 0)
        ads_unload_dialog(idDCL_);
}

// The status speaks only of reading the tile: RTNORM also comes back when the text was rejected
// and `valor` kept.
int ImplDialogoDCL::leeEntero(int& valor, const char* clave) {
    char b[TAM_NUMERO];
    int r = leeTile(dialogo_, clave, b, sizeof b);
    // A text that is no whole number leaves the value as it was.
    if (r == RTNORM)
        plataforma::leeEnteroTecleado(b, valor);
    return r;
}

int ImplDialogoDCL::leeReal(double& valor, const char* clave) {
    char b[TAM_NUMERO];
    int r = leeTile(dialogo_, clave, b, sizeof b);
    // A decimal comma as a point; a text that is not one finite number
    // ("12a", "1e999", "") leaves the value as it was.
    if (r == RTNORM)
        plataforma::leeNumeroTecleado(b, valor);
    return r;
}

int ImplDialogoDCL::leeTexto(std::string& valor, const char* clave) {
    // Room for 999 characters of up to 4 bytes, cut on a character boundary.
    std::vector<char> b(4 * TAM_TEXTO), t(4 * TAM_TEXTO);
    int r = ads_get_tile(dialogo_, clave, b.data(), static_cast<int>(b.size()));
    if (r == RTNORM) {
        copiaCaracteres(t.data(), t.size(), b.data(), TAM_TEXTO);
        valor = t.data();
    }
    return r;
}

int ImplDialogoDCL::leeTextoLimitado(char* valor, int tam, const char* clave) {
    return leeTile(dialogo_, clave, valor, tam);
}

int ImplDialogoDCL::getEntero(const char* clave) {
    // A tile that cannot be read and a text that is no whole number both give 0.
    int v = 0;
    leeEntero(v, clave);
    return v;
}

int ImplDialogoDCL::escribeEntero(const char* clave, int valor) {
    return setTile(dialogo_, clave, std::to_string(valor).c_str());
}

int ImplDialogoDCL::escribeReal(const char* clave, double valor, const char* formato) {
    if (!std::isfinite(valor))
        return setTile(dialogo_, clave, "-");
    char b[TAM_NUMERO * 4];
    // The pattern must hold exactly one conversion, for a double, as that is what is passed. The
    // result is cut to 119 characters.
    std::snprintf(b, sizeof b, formato ? formato : "%g", valor);
    return setTile(dialogo_, clave, b);
}

int ImplDialogoDCL::escribeTexto(const char* clave, const char* texto) { return setTile(dialogo_, clave, texto); }
int ImplDialogoDCL::cambiaModo(const char* clave, short modo) { return modoTile(dialogo_, clave, modo); }
int ImplDialogoDCL::activa(const char* clave, bool activo) {
    return modoTile(dialogo_, clave, activo ? MODE_ENABLE : MODE_DISABLE);
}
int ImplDialogoDCL::iniciaLista(const char* clave, short operacion, short indice) {
    return iniciaListaTile(dialogo_, clave, operacion, indice);
}
int ImplDialogoDCL::anadeLista(const char* texto) { return anadeListaTile(texto); }
int ImplDialogoDCL::terminaLista() { return ads_end_list(); }

// File "Tunel" and dialog "Seccion" give "tunel_seccion_x" and "tunel_seccion_y"; lower case makes
// names that differ only in case share one position. A CallBackDCL has neither name and gets
// false, which is why terminaDialogo asks the top dialog instead.
bool ImplDialogoDCL::clavesPosicion(std::string& x, std::string& y) const {
    if (!ficheroDCL_ || !*ficheroDCL_ || !nombreDialogo_ || !*nombreDialogo_)
        return false;
    std::string base = minusculas(std::string(ficheroDCL_) + "_" + nombreDialogo_);
    x = base + "_x";
    y = base + "_y";
    return true;
}

std::string ImplDialogoDCL::rutaFicheroAyuda() const { return getRutaAyuda(ficheroAyuda_ ? ficheroAyuda_ : ""); }

// --- DCL files

std::string buscaFicheroDCL(const char* nombre) {
    std::string n = nombre ? nombre : "";
    if (n.empty())
        return "";
    std::string ruta;
    if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos) {
        // A path given whole.
        ruta = normalizaSeparadores(n);
        // "a/b" becomes "a/b.dcl", while a path that already has an extension is kept. When this
        // file does not exist the folders below are not tried; the user is asked next.
        if (getExtension(ruta).empty())
            ruta += ".dcl";
        if (existeFichero(ruta))
            return ruta;
    } else {
        const std::string fichero = n + ".dcl";
        std::vector<std::string> lugares;
        // The support folder (the user's copy first, then the installation's),
        // then the module folder.
        lugares.push_back(getRutaSoporte(fichero));
        std::string enModulo = carpetaModulo();
        anadeARuta(enModulo, fichero);
        lugares.push_back(enModulo);
        // The order of the list decides: the first existing file wins, so a user's copy hides the
        // installed one.
        for (const auto& l : lugares)
            if (!l.empty() && existeFichero(l))
                return l;
        // The host's support search path.
        char b[TAM_TEXTO_HOST];
        if (buscaFicheroHost(fichero.c_str(), b, sizeof b) == RTNORM && existeFichero(b))
            return b;
    }
    // The user is asked where it is; a chosen file that does not exist is no choice.
    std::string elegida;
    // An unset selector tests false, so without one the search goes straight to the alert.
    if (dialogos().selector && dialogos().selector(formateaMensaje(CAT_BASICO, 5, 3, n.c_str()), elegida) &&
        existeFichero(elegida))
        return elegida;
    muestraAlerta(formateaMensaje(CAT_BASICO, 5, 2, n.c_str()).c_str());
    return "";
}

std::string buscaTemaAyuda(const std::string& rutaMapa, const char* clave) {
    std::ifstream f(rutaMapa, std::ios::binary);
    if (!f || !clave)
        return "";
    // The equals sign separates words just as a blank does, so "cota = tema2" and "cota tema2"
    // both give "cota" and "tema2". The carriage return is included because the binary read leaves
    // it at the end of CRLF lines.
    const char* separadores = " \t\r\n=";
    std::string linea;
    bool primera = true;
    while (std::getline(f, linea)) {
        // A byte-order mark would otherwise stick to the first key and keep it from matching.
        if (primera && linea.compare(0, 3, "\xEF\xBB\xBF") == 0)
            linea.erase(0, 3);
        primera = false;
        std::vector<std::string> palabras;
        size_t i = 0;
        while (i < linea.size() && palabras.size() < 2) {
            i = linea.find_first_not_of(separadores, i);
            if (i == std::string::npos)
                break;
            size_t fin = linea.find_first_of(separadores, i);
            if (fin == std::string::npos)
                fin = linea.size();
            palabras.push_back(linea.substr(i, fin - i));
            i = fin;
        }
        // The first line with the key ends the search, even when it has no topic and the answer is
        // empty.
        if (!palabras.empty() && comparaTextoAncho(clave, palabras[0].c_str()) == 0)
            return palabras.size() > 1 ? palabras[1] : "";
    }
    return "";
}

// --- DialogoDCL

DialogoDCL::DialogoDCL(const char* ficheroDCL, const char* nombreDialogo, const char*) {
    // Help starts out under the dialog's own file and name; the setters can replace both later.
    ficheroDCL_ = ficheroAyuda_ = ficheroDCL;
    nombreDialogo_ = claveAyuda_ = nombreDialogo;
    std::string ruta = buscaFicheroDCL(ficheroDCL);
    if (ruta.empty())
        return;
    if (cargaDialogo(ruta.c_str(), &idDCL_) != RTNORM)
        idDCL_ = -1;
    if (idDCL_ >= 0)
        creaDialogo();
}

DialogoDCL::~DialogoDCL() {
    // A dialog that was never created was never pushed; popping for it would take another dialog
    // off the stack.
    if (creado_)
        desapila();
}

void DialogoDCL::creaDialogo() {
    std::string ver = getVariableTexto("ACADVER");
    // The notice appears only when the version text begins with "17.2" and ACTRECORDERSTATE is 1.
    // The dialog is created either way.
    if (ver.compare(0, 4, "17.2") == 0 && getVariableEntera("ACTRECORDERSTATE") == 1) {
        std::string texto = std::string(getMensaje(CAT_BASICO, 117, 2)) + getMensaje(CAT_BASICO, 117, 3);
        anfitrionAviso(texto.c_str(), getMensaje(CAT_BASICO, 117, 1));
    }
    int x = -1, y = -1;
    std::string cx, cy;
    if (clavesPosicion(cx, cy)) {
        x = EnteroConf(kSeccion, cx.c_str(), -1, 0, 0).getValor();
        y = EnteroConf(kSeccion, cy.c_str(), -1, 0, 0).getValor();
    }
    creado_ = creaDialogoPosicionado(nombreDialogo_, idDCL_, nullptr, x, y, &dialogo_) == RTNORM;
    if (!creado_)
        return;
    // Pushed before the dialog runs, because the help button and terminaDialogo find it through
    // cima.
    apila(this);
    if (claveAyuda_ && *claveAyuda_)
        accionTile(dialogo_, "ayuda", muestraAyudaDialogo);
}

int DialogoDCL::setAccion(const char* clave, CLIENTFUNC funcion, void* usuario) {
    if (nAcciones_ >= MAX_ACCIONES)
        return RTERROR;
    AccionDCL* a = nullptr;
    // A binding may be given in halves: ("ok", f, null) followed by ("ok", null, p) leaves one
    // entry holding f and p. When both come together the search is skipped and a new entry is
    // taken, even for a key already bound.
    if (!funcion || !usuario) {
        for (int i = 0; i < nAcciones_ && !a; ++i)
            if (acciones_[i].clave && clave && comparaTextoAncho(clave, acciones_[i].clave) == 0)
                a = &acciones_[i];
        if (a) {
            if (funcion)
                a->funcion = funcion;
            if (usuario)
                a->usuario = usuario;
        }
    }
    if (!a) {
        // Entries live in the array inside this object, so the address handed to the host stays
        // good as long as the dialog object does. The key is kept as a pointer, not copied, and
        // must last as long.
        a = &acciones_[nAcciones_++];
        a->clave = clave;
        a->funcion = funcion;
        a->usuario = usuario;
    }
    // The host is given the common dispatcher, not the caller's function, which travels in the
    // client data set next.
    accionTile(dialogo_, clave, despachaAccionDCL);
    return datosClienteTile(dialogo_, clave, a);
}

int DialogoDCL::ejecuta(int& estado) {
    estado = 0;
    terminadoPorError_ = false;
    if (!creado_)
        return 0;
    int e = 0;
    // The counter is compared across the run instead of being reset, so closings from before this
    // dialog do not count, while one made from a nested dialog does.
    const int antes = getVecesTerminaDialogos();
    int r = ads_start_dialog(dialogo_, &e);
    terminadoPorError_ = getVecesTerminaDialogos() != antes;
    estado = e;
    return r;
}

// --- CallBackDCL

CallBackDCL::CallBackDCL(const ads_callback_packet* paquete) { dialogo_ = paquete ? paquete->dialog : nullptr; }

int CallBackDCL::terminaDialogo(int estado) {
    int x = -1, y = -1;
    int r = ads_done_positioned_dialog(dialogo_, estado, &x, &y);
    DialogoDCL* d = cima();
    std::string cx, cy;
    // The position is saved only if the host really closed the dialog. The values go under the
    // keys of the top dialog, which holds the names this object lacks.
    if (r == RTNORM && d && d->clavesPosicion(cx, cy)) {
        EnteroConf(kSeccion, cx.c_str(), -1, 0, 0).setValor(x);
        EnteroConf(kSeccion, cy.c_str(), -1, 0, 0).setValor(y);
    }
    return r;
}

}  // namespace galerix
