/*
 * Keeps the live state of modal dialogs built from DCL definitions and serves it to applications
 * through the C functions at the end. Loading a file yields an id, creating a dialog from that id
 * flattens its tile tree into an indexed list, and starting it hands control to a driver until
 * something marks it as ended. User input is checked, stored as the tile's value and then
 * dispatched to a callback or to the standard accept and cancel behaviour. List and image edits
 * work on buffers in the single shared manager, so they must follow the order start, add, end. The
 * scripted driver here replays queued steps instead of showing a window.
 */
#include "host/dialogos.h"

#include "host/sesion.h"
#include "platform/ficheros.h"
#include "platform/texto.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace anfitrion {

namespace fs = std::filesystem;

namespace {

// Indexes of a list's selection ("" none, "2", "0 3 4").
bool seleccionValida(const std::string& valor, size_t n, bool multiple) {
    // An empty text yields no words and so passes as "no selection". With n = 3, "0 2" passes only
    // for a multiple list, and "3" fails because indexes start at 0. Order and repeated indexes
    // are not checked.
    auto w = palabras(valor);
    if (w.size() > 1 && !multiple)
        return false;
    for (const auto& x : w) {
        int i = 0;
        if (!plataforma::leeEntero(x, i) || i < 0 || static_cast<size_t>(i) >= n)
            return false;
    }
    return true;
}

void registra(const std::string& l) { sesion().registra(l); }

// Runs the callbacks as the modal loop does, never letting an exception out.
struct EnCallback {
    // Refers to the manager's own counter, so nested callbacks raise it further. The destructor
    // lowers it again when the callback throws, which a plain decrement after the call would miss.
    int& n;
    explicit EnCallback(int& c) : n(c) { ++n; }
    ~EnCallback() { --n; }
};

}  // namespace

void TeselaViva::dimensiones(short& ancho, short& alto) const {
    // Sizes are converted at 8 pixels per unit of width and 16 per unit of height, so the defaults
    // of 10 and 3 give 80 by 48.
    double w = 10, h = 3;
    if (def) {
        plataforma::leeReal(def->atributo("width", "10"), w);
        plataforma::leeReal(def->atributo("height", "3"), h);
    }
    // Clamping happens in double before the cast, so the result fits in a short: a width of 300
    // would be 2400 pixels and becomes 2000.
    ancho = static_cast<short>(std::clamp(w * 8, 8.0, 2000.0));
    alto = static_cast<short>(std::clamp(h * 16, 16.0, 2000.0));
}

TeselaViva* Dialogo::tesela(const std::string& clave) {
    // Tiles without a key store an empty one, so an empty search would otherwise hit the first of
    // them. With duplicate keys the first in definition order wins. The result points into
    // `teselas` and must not outlive a change in its size.
    if (clave.empty())
        return nullptr;
    for (auto& t : teselas)
        if (t.clave == clave)
            return &t;
    return nullptr;
}

bool TeselaViva::visible() const {
    // Leaf kinds that count as visible; containers are covered by esContenedor. A kind in neither
    // group is out of reach for the user even when it has a key.
    static const char* const kVisibles[] = {"edit_box",     "button",     "toggle", "radio_button",
                                            "list_box",     "popup_list", "text",   "image",
                                            "image_button", "text_part",  "errtile"};
    bool si = esContenedor(tipo);
    for (const char* k : kVisibles)
        si = si || tipo == k;
    return si;
}

bool Dialogo::alAlcance(const TeselaViva& t) const {
    if (!t.visible())
        return false;
    // Climbs from the tile to the root, so one disabled ancestor blocks everything below it. The
    // root's parent is the largest size_t, which fails the range test and ends the climb.
    for (const TeselaViva* x = &t;; x = &teselas[x->padre]) {
        if (!x->activa)
            return false;
        if (x->padre >= teselas.size())
            return true;
    }
}

// Returns an empty text when the step may run, otherwise the reason for the log. Waiting, closing
// and moving are not bound by a tile's state, so a script can still check the value of a disabled
// tile.
std::string rechazoPaso(const Dialogo& d, const PasoDialogo& p) {
    if (p.tipo != PasoDialogo::Pon && p.tipo != PasoDialogo::Pulsa && p.tipo != PasoDialogo::Imagen)
        return "";
    const TeselaViva* t = nullptr;
    for (const auto& x : d.teselas)
        if (!p.clave.empty() && x.clave == p.clave) {
            t = &x;
            break;
        }
    if (!t)
        return "la tesela " + p.clave + " no existe";
    // The order of the tests picks the most direct reason: the tile's own switch first, then an
    // ancestor's. A tile that is enabled and visible yet out of reach can only be blocked by a
    // group above it.
    const auto inaccesible = [&](const TeselaViva& x) {
        const char* porque = !x.activa     ? " está desactivada"
                             : x.visible() ? " está en un grupo desactivado"
                                           : " no se ve";
        return "la tesela " + x.clave + porque;
    };
    if (!d.alAlcance(*t))
        return inaccesible(*t);
    // Choosing in a radio cluster is pressing the button named.
    if (p.tipo == PasoDialogo::Pon && t->esGrupoRadio())
        for (const auto& b : d.teselas)
            if (b.tipo == "radio_button" && b.clave == p.valor && !p.valor.empty() && !d.alAlcance(b))
                return inaccesible(b);
    return "";
}

// The name also serves when the root tile has no label.
std::string Dialogo::titulo() const { return raiz ? raiz->atributo("label", nombre) : nombre; }

// Turns one script line into a step. The kind is stored before the arguments are checked, so `p`
// may be half filled when this returns false and must then be dropped.
bool leePasoDialogo(const std::string& texto, PasoDialogo& p) {
    auto w = palabras(texto);
    if (w.empty())
        return false;
    if (w[0] == "pon" && w.size() >= 2) {
        p.tipo = PasoDialogo::Pon;
        p.clave = w[1];
        // The value is cut from the raw text, not joined from words, so its inner spaces survive.
        // The search starts after the verb because the key may occur inside it: in "pon on 1" the
        // key "on" is found at 4, not at 1, and the value starts at 7.
        size_t ini = texto.find(w[1], texto.find("pon") + 3) + w[1].size();
        // Exactly one separator is skipped. When the line ends at the key the value is empty,
        // which is how a script clears a field.
        p.valor = ini < texto.size() ? texto.substr(ini + 1) : "";
        return true;
    }
    if (w[0] == "espera" && w.size() >= 2) {
        p.tipo = PasoDialogo::Espera;
        p.clave = w[1];
        // Same cut as for "pon", with the start moved past the six letters of "espera".
        size_t ini = texto.find(w[1], texto.find("espera") + 6) + w[1].size();
        p.valor = ini < texto.size() ? texto.substr(ini + 1) : "";
        return true;
    }
    if (w[0] == "pulsa" && (w.size() == 2 || w.size() == 3)) {
        p.tipo = PasoDialogo::Pulsa;
        p.clave = w[1];
        // A press without a third word is a plain selection; an unknown third word rejects the
        // whole line.
        p.razon = CBR_SELECT;
        if (w.size() == 3) {
            if (w[2] == "doble")
                p.razon = CBR_DOUBLE_CLICK;
            else if (w[2] == "foco")
                p.razon = CBR_LOST_FOCUS;
            else
                return false;
        }
        return true;
    }
    if (w[0] == "cierra" && w.size() == 2) {
        p.tipo = PasoDialogo::Cierra;
        // The number travels in `p.x` and becomes the dialog's closing status.
        return plataforma::leeEntero(w[1], p.x);
    }
    if (w[0] == "mueve" && w.size() == 3) {
        p.tipo = PasoDialogo::Mueve;
        return plataforma::leeEntero(w[1], p.x) && plataforma::leeEntero(w[2], p.y);
    }
    if (w[0] == "imagen" && w.size() == 4) {
        p.tipo = PasoDialogo::Imagen;
        p.clave = w[1];
        return plataforma::leeEntero(w[2], p.x) && plataforma::leeEntero(w[3], p.y);
    }
    return false;
}

// --- scripted driver

void ConductorGuionDialogos::ejecuta(Dialogo& d) {
    // Steps are queued by dialog name, so two dialogs with the same name draw from one queue.
    auto& cola = pasos_[d.nombre];
    while (!d.terminado) {
        if (cola.empty()) {
            // Nobody answers: the user closes the dialog.
            registra("DIALOGO " + d.nombre + ": sin más pasos, se cancela");
            // The cancel tile's callback may decide not to close the dialog. With no steps left
            // nothing else would end it, so it is then closed by force.
            dialogos().cancela(d);
            if (!d.terminado)
                dialogos().termina(&d, DLGCANCEL, nullptr, nullptr);
            break;
        }
        // The step is copied and removed before it runs, because its callback can start another
        // dialog of this name, which must continue with the next step and not repeat this one.
        PasoDialogo p = cola.front();
        cola.pop_front();
        TeselaViva* t = d.tesela(p.clave);
        // What the window does not let a user do, the script may not either.
        const std::string rechazo = rechazoPaso(d, p);
        if (!rechazo.empty()) {
            // A refused step is recorded as a failure and skipped; the dialog goes on with the
            // following one.
            fallos_.push_back(d.nombre + ": " + rechazo);
            registra("DIALOGO " + fallos_.back());
            continue;
        }
        switch (p.tipo) {
        case PasoDialogo::Pon:
            registra("DIALOGO " + d.nombre + ": pon " + p.clave + " " + p.valor);
            // An edit box reports when the user leaves it, so its value arrives with the
            // lost-focus reason; other kinds report a selection.
            dialogos().usuario(d, p.clave, &p.valor, t && t->tipo == "edit_box" ? CBR_LOST_FOCUS : CBR_SELECT);
            break;
        case PasoDialogo::Pulsa:
            registra("DIALOGO " + d.nombre + ": pulsa " + p.clave);
            dialogos().usuario(d, p.clave, nullptr, p.razon);
            break;
        case PasoDialogo::Imagen: dialogos().usuario(d, p.clave, nullptr, CBR_SELECT, p.x, p.y); break;
        case PasoDialogo::Espera: {
            // A missing tile gives a fixed text instead of a value, so the mismatch shows up in
            // the recorded failure.
            std::string v = t ? t->valor : "(no existe)";
            if (v != p.valor) {
                fallos_.push_back(d.nombre + ": " + p.clave + " vale '" + v + "', se esperaba '" + p.valor + "'");
                registra("DIALOGO " + fallos_.back());
            }
            break;
        }
        // Ends the dialog directly with the given status, running no tile callback.
        case PasoDialogo::Cierra: dialogos().termina(&d, p.x, nullptr, nullptr); break;
        case PasoDialogo::Mueve:
            d.x = p.x;
            d.y = p.y;
            break;
        }
    }
}

void ConductorGuionDialogos::posicion(Dialogo& d, int& x, int& y) {
    // One negative coordinate replaces both: (-1, 50) becomes (312, 184). The result is stored in
    // the dialog, so later calls report the same place.
    if (d.x < 0 || d.y < 0) {  // centred on the host's window
        d.x = 312;
        d.y = 184;
    }
    x = d.x;
    y = d.y;
}

// --- the manager

GestorDialogos::GestorDialogos() : porDefecto_(new ConductorGuionDialogos), conductor_(porDefecto_.get()) {}

// The manager keeps a bare pointer, so a driver passed in must outlive its use here. Null goes
// back to the scripted driver, which the manager owns.
void GestorDialogos::fijaConductor(ConductorDialogos* c) { conductor_ = c ? c : porDefecto_.get(); }

int GestorDialogos::carga(const std::string& fichero, int& id) {
    // Set first so that every failure below leaves an id that no loaded file has.
    id = -1;
    // A bare name is looked for only in the support folders (never in the
    // current folder nor the drawing's).
    std::string ruta;
    if (!sesion().buscaFichero(fichero, ruta)) {
        registra("ERROR: no se encuentra el fichero DCL " + fichero);
        return RTERROR;
    }
    auto def = std::make_shared<DefinicionDcl>();
    std::string error;
    // These folders serve the includes; the session's support paths stand in when the manager has
    // none of its own.
    std::vector<std::string> carpetas = carpetas_.empty() ? sesion().rutasSoporte() : carpetas_;
    if (!leeDcl(ruta, *def, error, carpetas)) {
        registra("ERROR: " + error);
        sesion().interfaz().escribe(error);
        return RTERROR;
    }
    // The id is taken only after a successful parse, so a failed load leaves no entry behind.
    id = siguienteId_++;
    ficheros_[id] = def;
    return RTNORM;
}

int GestorDialogos::descarga(int id) { return ficheros_.erase(id) ? RTNORM : RTERROR; }

// Builds a dialog without running it: tiles get their initial values here, and the caller can
// still attach actions and fill lists before ejecuta. The handle stays null on failure.
int GestorDialogos::crea(const std::string& nombre, int id, CLIENTFUNC porDefecto, int x, int y, ads_hdlg& h) {
    h = nullptr;
    auto it = ficheros_.find(id);
    if (it == ficheros_.end())
        return RTERROR;
    const Tesela* raiz = it->second->dialogo(nombre);
    if (!raiz)
        return RTERROR;
    auto d = std::make_unique<Dialogo>();
    d->nombre = nombre;
    d->dcl = id;
    // Sharing the definition keeps the tiles that `raiz` and `def` point to alive when the file is
    // unloaded while the dialog is open.
    d->definicion = it->second;
    d->raiz = raiz;
    d->porDefecto = porDefecto;
    d->x = x;
    d->y = y;
    // The tiles in definition order, each knowing its parent.
    std::vector<std::pair<const Tesela*, size_t>> pila{{raiz, static_cast<size_t>(-1)}};
    // Walks the tree with an explicit stack, parents before children, so a parent's index is known
    // when its children are pushed. Index -1, the largest size_t, marks the root as having no
    // parent.
    while (!pila.empty()) {
        auto [t, padre] = pila.back();
        pila.pop_back();
        TeselaViva v;
        v.def = t;
        v.tipo = t->tipo;
        v.clave = t->atributo("key");
        v.etiqueta = t->atributo("label");
        v.valor = t->atributo("value");
        v.padre = padre;
        // Only the exact text "false" disables a tile; a missing attribute leaves it enabled.
        v.activa = t->atributo("is_enabled") != "false";
        if (v.tipo == "toggle" && v.valor.empty())
            v.valor = "0";
        if (v.tipo == "radio_button" && v.valor.empty())
            v.valor = "0";
        // The items come as one text split at line breaks: "a\nb" gives two. An initial selection
        // that does not fit them is dropped, so the value agrees with the list from the start.
        if (v.esLista()) {
            std::string l = t->atributo("list");
            std::istringstream in(l);
            std::string item;
            while (std::getline(in, item, '\n'))
                v.lista.push_back(item);
            if (!seleccionValida(v.valor, v.lista.size(), v.multiple()))
                v.valor = "";
        }
        size_t indice = d->teselas.size();
        d->teselas.push_back(std::move(v));
        // Children are pushed in reverse so that they are popped in definition order: for a, b the
        // stack receives b, then a, and a comes out first.
        for (auto c = t->hijos.rbegin(); c != t->hijos.rend(); ++c)
            pila.push_back({&*c, indice});
    }
    // A radio cluster's value is the key of its button that is on.
    for (auto& t : d->teselas)
        if (t.tipo == "radio_button" && t.valor == "1" && t.padre < d->teselas.size())
            d->teselas[t.padre].valor = t.clave;
    // Applying the cluster's value switches its other buttons off. When several start as on, the
    // last in definition order has set the value and stays on. The driver hears of these changes
    // before the dialog is in `abiertos_`, so looking it up by handle would still fail there.
    for (auto& t : d->teselas)
        if (t.esGrupoRadio() && !t.valor.empty())
            fijaValor(*d, t, t.valor);
    h = d.get();
    abiertos_.push_back(std::move(d));
    return RTNORM;
}

Dialogo* GestorDialogos::dialogo(ads_hdlg h) {
    // The handle is only compared with the addresses of open dialogs, not dereferenced, so one
    // that has been closed simply is not found.
    for (auto& d : abiertos_)
        if (d.get() == h)
            return d.get();
    return nullptr;
}

// Runs the dialog to its end and then destroys it, so the handle is dead once this returns. A
// dialog already running is refused, which keeps a callback from starting its own dialog again.
int GestorDialogos::ejecuta(ads_hdlg h, int& estado) {
    estado = DLGCANCEL;
    Dialogo* d = dialogo(h);
    if (!d || d->enMarcha)
        return RTERROR;
    d->enMarcha = true;
    registra("DIALOGO " + d->nombre + " abierto");
    // The dialog may have been ended between creation and start; the driver is then skipped and
    // the stored status returned.
    if (!d->terminado)
        conductor_->ejecuta(*d);
    estado = d->estado;
    registra("DIALOGO " + d->nombre + " cerrado: estado " + std::to_string(estado));
    // The entry is searched again by address because callbacks may have opened or closed other
    // dialogs meanwhile. The status was read before, since this frees `d`.
    abiertos_.erase(std::remove_if(abiertos_.begin(), abiertos_.end(),
                                   [&](const std::unique_ptr<Dialogo>& p) { return p.get() == d; }),
                    abiertos_.end());
    return RTNORM;
}

// Only marks the dialog as ended; ejecuta frees it after the driver returns. A callback can
// therefore still read its tiles after this call. A second call fails and keeps the first status.
int GestorDialogos::termina(ads_hdlg h, int estado, int* x, int* y) {
    Dialogo* d = dialogo(h);
    if (!d || d->terminado)
        return RTERROR;
    int px, py;
    conductor_->posicion(*d, px, py);
    d->terminado = true;
    d->estado = estado;
    if (x)
        *x = px;
    if (y)
        *y = py;
    return RTNORM;
}

int GestorDialogos::terminaTodos() {
    // Every level closes, and with status 0: half-entered data is no acceptance.
    for (auto& d : abiertos_) {
        if (d->terminado)
            continue;
        int px, py;
        conductor_->posicion(*d, px, py);
        d->terminado = true;
        d->estado = DLGCANCEL;
    }
    return RTNORM;
}

// Checks a value against the tile's kind, stores it and tells the driver. It runs no callback, so
// values set by the application do not trigger its own actions.
int GestorDialogos::fijaValor(Dialogo& d, TeselaViva& t, const std::string& valor) {
    if (t.esGrupoRadio()) {
        // The buttons point to their parent by index, so the cluster's index is worked out from
        // its address; `t` must be an element of `d.teselas`. Only direct children count as its
        // buttons.
        size_t yo = static_cast<size_t>(&t - d.teselas.data());
        // An empty value is accepted and switches all the cluster's buttons off.
        bool hay = valor.empty();
        for (auto& b : d.teselas)
            if (b.tipo == "radio_button" && b.padre == yo) {
                b.valor = b.clave == valor ? "1" : "0";
                hay = hay || b.clave == valor;
                conductor_->teselaCambiada(d, b);
            }
        if (!hay)
            return RTERROR;
        t.valor = valor;
    } else if (t.tipo == "radio_button") {
        if (valor != "0" && valor != "1")
            return RTERROR;
        // Turning a button on is passed to its cluster, so both stay in step: with a on, setting b
        // to "1" gives a "0", b "1" and the cluster the value "b".
        if (valor == "1" && t.padre < d.teselas.size() && d.teselas[t.padre].esGrupoRadio())
            return fijaValor(d, d.teselas[t.padre], t.clave);
        t.valor = valor;
    } else if (t.tipo == "toggle") {
        if (valor != "0" && valor != "1")
            return RTERROR;
        t.valor = valor;
    } else if (t.esLista()) {
        if (!seleccionValida(valor, t.lista.size(), t.multiple()))
            return RTERROR;
        t.valor = valor;
    } else {
        t.valor = valor;
    }
    conductor_->teselaCambiada(d, t);
    return RTNORM;
}

// Entry point for what the user does. The value is stored before dispatching so that the callback
// already sees it, and a refused value ends here without a callback. A null `valor` means a press
// that changes nothing by itself.
void GestorDialogos::usuario(Dialogo& d, const std::string& clave, const std::string* valor, int razon, long x,
                             long y) {
    TeselaViva* t = d.tesela(clave);
    if (!t || !d.alAlcance(*t) || d.terminado)
        return;
    if (valor && fijaValor(d, *t, *valor) != RTNORM)
        return;
    despacha(d, *t, razon, x, y);
}

// Goes through the cancel tile when there is one, so its callback gets its say; otherwise the
// dialog closes directly. The callback may leave the dialog open, which the caller has to check.
void GestorDialogos::cancela(Dialogo& d) {
    for (auto& t : d.teselas)
        if (t.clave == "cancel" || (t.def && t.def->verdadero("is_cancel"))) {
            despacha(d, t, CBR_SELECT, 0, 0);
            return;
        }
    termina(&d, DLGCANCEL, nullptr, nullptr);
}

void GestorDialogos::despacha(Dialogo& d, TeselaViva& t, int razon, long x, long y) {
    TeselaViva* objetivo = &t;
    // A radio button without an action of its own reports to its cluster.
    if (!t.accion && t.tipo == "radio_button" && t.padre < d.teselas.size() && d.teselas[t.padre].esGrupoRadio())
        objetivo = &d.teselas[t.padre];
    // The tile's action comes first, then the dialog's default callback. The standard behaviour
    // applies only when neither is set, so a callback on the accept tile must end the dialog
    // itself.
    CLIENTFUNC f = objetivo->accion ? objetivo->accion : d.porDefecto;
    if (!f) {
        accionEstandar(d, t);
        return;
    }
    // The packet points into these copies, since the callback may set the tile's value and so
    // invalidate a pointer into it.
    std::string clave = objetivo->clave, valor = objetivo->valor;
    ads_callback_packet p{&d, clave.data(), valor.data(), objetivo->datos, razon, x, y};
    EnCallback guarda(enCallback_);
    try {
        f(&p);
    } catch (...) {
        registra("FALLO DE EJECUCION en la acción de " + clave);
    }
}

void GestorDialogos::accionEstandar(Dialogo& d, TeselaViva& t) {
    if (t.clave == "accept" || (t.def && t.def->verdadero("is_default")))
        termina(&d, DLGOK, nullptr, nullptr);
    else if (t.clave == "cancel" || (t.def && t.def->verdadero("is_cancel")))
        termina(&d, DLGCANCEL, nullptr, nullptr);
}

// Opens an edit on a copy of the items; the tile keeps its old list until terminaLista. A new list
// starts empty, while changing and appending start from the present items. Only one edit is held,
// so starting another replaces it.
int GestorDialogos::iniciaLista(ads_hdlg h, const std::string& clave, short op, short indice) {
    Dialogo* d = dialogo(h);
    TeselaViva* t = d ? d->tesela(clave) : nullptr;
    if (!t || !t->esLista() || op < LIST_CHANGE || op > LIST_NEW)
        return RTERROR;
    if (op == LIST_CHANGE && (indice < 0 || static_cast<size_t>(indice) >= t->lista.size()))
        return RTERROR;
    dLista_ = d;
    cLista_ = clave;
    opLista_ = op;
    indiceLista_ = indice;
    nuevos_ = op == LIST_NEW ? std::vector<std::string>() : t->lista;
    return RTNORM;
}

int GestorDialogos::anadeLista(const std::string& texto) {
    if (!dLista_ || !dialogo(dLista_))
        return RTERROR;
    if (opLista_ == LIST_CHANGE) {
        if (indiceLista_ < 0 || static_cast<size_t>(indiceLista_) >= nuevos_.size())
            return RTERROR;
        // Each text replaces one item and moves on: starting at index 1 in a list of three, two
        // calls replace items 1 and 2 and a third returns RTERROR.
        nuevos_[static_cast<size_t>(indiceLista_++)] = texto;
    } else {
        nuevos_.push_back(texto);
    }
    return RTNORM;
}

int GestorDialogos::terminaLista() {
    Dialogo* d = dLista_ ? dialogo(dLista_) : nullptr;
    // Cleared first, so that a second end without a start fails. The tile is looked up again by
    // key because the dialog may have closed since the start.
    dLista_ = nullptr;
    TeselaViva* t = d ? d->tesela(cLista_) : nullptr;
    if (!t)
        return RTERROR;
    t->lista = std::move(nuevos_);
    nuevos_.clear();
    // A shorter list can leave the selection out of range: "4" with three items left is reset to
    // none.
    if (!seleccionValida(t->valor, t->lista.size(), t->multiple()))
        t->valor = "";
    conductor_->teselaCambiada(*d, *t);
    return RTNORM;
}

int GestorDialogos::iniciaImagen(ads_hdlg h, const std::string& clave) {
    Dialogo* d = dialogo(h);
    TeselaViva* t = d ? d->tesela(clave) : nullptr;
    if (!t || (t->tipo != "image" && t->tipo != "image_button"))
        return RTERROR;
    dImagen_ = d;
    cImagen_ = clave;
    // Drawing starts from the present picture, so new operations are added on top of it.
    ops_ = t->imagen;
    return RTNORM;
}

int GestorDialogos::anadeImagen(const OpImagen& op) {
    if (!dImagen_)
        return RTERROR;
    // Limits how far one picture can grow, counting the operations it already had.
    if (ops_.size() >= 100000)
        return RTERROR;
    ops_.push_back(op);
    return RTNORM;
}

int GestorDialogos::diapositiva(int x, int y, int ancho, int alto, const std::string& nombre) {
    if (!dImagen_)
        return RTERROR;
    std::string ruta;
    if (!sesion().buscaFichero(nombre, ruta))
        return RTERROR;  // draws nothing
    // Parsed into a local list first, so a malformed file adds nothing to the picture.
    std::vector<OpImagen> ops;
    if (!leeDiapositiva(ruta, ops))
        return RTERROR;
    // Slide coordinates are thousandths of the target area: with x = 10 and ancho = 200, the
    // coordinate 500 lands at 10 + 100 = 110.
    auto px = [&](int v) { return x + static_cast<int>(static_cast<long>(v) * ancho / 1000); };
    auto py = [&](int v) { return y + static_cast<int>(static_cast<long>(v) * alto / 1000); };
    for (auto op : ops) {
        if (op.tipo == OpImagen::Vector) {
            op = {OpImagen::Vector, px(op.x1), py(op.y1), px(op.x2), py(op.y2), op.color};
        } else {
            // The last two numbers of a fill are a width and a height, so they are scaled without
            // the offset: 250 of 200 pixels is 50.
            op = {OpImagen::Relleno,
                  px(op.x1),
                  py(op.y1),
                  static_cast<int>(static_cast<long>(op.x2) * ancho / 1000),
                  static_cast<int>(static_cast<long>(op.y2) * alto / 1000),
                  op.color};
        }
        if (anadeImagen(op) != RTNORM)
            return RTERROR;
    }
    return RTNORM;
}

int GestorDialogos::terminaImagen() {
    Dialogo* d = dImagen_ ? dialogo(dImagen_) : nullptr;
    dImagen_ = nullptr;
    TeselaViva* t = d ? d->tesela(cImagen_) : nullptr;
    if (!t)
        return RTERROR;
    t->imagen = std::move(ops_);
    ops_.clear();
    conductor_->teselaCambiada(*d, *t);
    return RTNORM;
}

// Reads a text slide with one operation per line, a kind and five integers; blank lines and those
// starting with # are skipped. On false `ops` may already hold the lines before the bad one.
bool leeDiapositiva(const std::string& ruta, std::vector<OpImagen>& ops) {
    std::string texto;
    if (!plataforma::leeFichero(ruta, texto) || texto.size() > 1024 * 1024)
        return false;
    std::istringstream in(texto);
    std::string linea;
    while (std::getline(in, linea)) {
        auto w = palabras(linea);
        if (w.empty() || w[0][0] == '#')
            continue;
        int v[5];
        if (w.size() != 6)
            return false;
        for (int i = 0; i < 5; ++i)
            if (!plataforma::leeEntero(w[static_cast<size_t>(i) + 1], v[i]))
                return false;
        if (w[0] == "vector")
            ops.push_back({OpImagen::Vector, v[0], v[1], v[2], v[3], v[4]});
        else if (w[0] == "relleno")
            ops.push_back({OpImagen::Relleno, v[0], v[1], v[2], v[3], v[4]});
        else
            return false;
    }
    return true;
}

GestorDialogos& dialogos() {
    // Built on first use and shared by the C functions and the scripted driver.
    static GestorDialogos g;
    return g;
}

}  // namespace anfitrion

using anfitrion::dialogos;

namespace {
// The tile of a live dialog (null when either is unknown).
anfitrion::TeselaViva* teselaDe(ads_hdlg h, const char* clave, anfitrion::Dialogo** dialogo = nullptr) {
    anfitrion::Dialogo* d = dialogos().dialogo(h);
    if (dialogo)
        *dialogo = d;
    return d && clave ? d->tesela(clave) : nullptr;
}
}  // namespace

extern "C" {

int ads_load_dialog(const char* fichero, int* id) {
    // Null pointers are refused here because a std::string cannot be built from one; the other
    // functions of this group do the same before passing texts on.
    if (!fichero || !id)
        return RTERROR;
    return dialogos().carga(fichero, *id);
}
int ads_unload_dialog(int id) { return dialogos().descarga(id); }
int ads_new_dialog(const char* nombre, int id, CLIENTFUNC f, ads_hdlg* h) {
    // Negative coordinates leave the place to the driver, which settles it when asked for the
    // position.
    return ads_new_positioned_dialog(nombre, id, f, -1, -1, h);
}
int ads_new_positioned_dialog(const char* nombre, int id, CLIENTFUNC f, int x, int y, ads_hdlg* h) {
    if (!nombre || !h)
        return RTERROR;
    return dialogos().crea(nombre, id, f, x, y, *h);
}
int ads_start_dialog(ads_hdlg h, int* estado) {
    // A local status lets the caller pass null when it does not need one.
    int e = DLGCANCEL;
    int r = dialogos().ejecuta(h, e);
    if (estado)
        *estado = e;
    return r;
}
int ads_done_dialog(ads_hdlg h, int estado) { return dialogos().termina(h, estado, nullptr, nullptr); }
int ads_done_positioned_dialog(ads_hdlg h, int estado, int* x, int* y) { return dialogos().termina(h, estado, x, y); }
int ads_term_dialog() { return dialogos().terminaTodos(); }

int ads_action_tile(ads_hdlg h, const char* clave, CLIENTFUNC f) {
    auto* t = teselaDe(h, clave);
    if (!t)
        return RTERROR;
    // A null callback removes the tile's action, so the dialog's default applies again.
    t->accion = f;
    return RTNORM;
}
int ads_client_data_tile(ads_hdlg h, const char* clave, void* datos) {
    auto* t = teselaDe(h, clave);
    if (!t)
        return RTERROR;
    // Kept as it comes and handed back in each callback packet for this tile.
    t->datos = datos;
    return RTNORM;
}
int ads_get_tile(ads_hdlg h, const char* clave, char* valor, int tam) {
    auto* t = teselaDe(h, clave);
    // The size must be positive before the cast below, where a negative one would turn into a huge
    // size_t.
    if (!t || !valor || tam <= 0)
        return RTERROR;
    plataforma::copiaAcotada(valor, static_cast<size_t>(tam), t->valor);
    return RTNORM;
}
int ads_set_tile(ads_hdlg h, const char* clave, const char* valor) {
    anfitrion::Dialogo* d = nullptr;
    auto* t = teselaDe(h, clave, &d);
    if (!t || !valor)
        return RTERROR;
    return dialogos().fijaValor(*d, *t, valor);
}
int ads_mode_tile(ads_hdlg h, const char* clave, short modo) {
    anfitrion::Dialogo* d = nullptr;
    auto* t = teselaDe(h, clave, &d);
    if (!t)
        return RTERROR;
    // An unknown mode returns before the driver is told of a change. Focus is stored in the dialog
    // as a key, so the latest call wins.
    switch (modo) {
    case MODE_ENABLE: t->activa = true; break;
    case MODE_DISABLE: t->activa = false; break;
    case MODE_SETFOCUS: d->foco = t->clave; break;
    case MODE_SETSEL:
        d->foco = t->clave;
        t->seleccionTexto = true;
        break;
    case MODE_FLIP: t->resaltada = !t->resaltada; break;
    default: return RTERROR;
    }
    dialogos().conductor().teselaCambiada(*d, *t);
    return RTNORM;
}
int ads_start_list(ads_hdlg h, const char* clave, short op, short indice) {
    return clave ? dialogos().iniciaLista(h, clave, op, indice) : RTERROR;
}
int ads_add_list(const char* texto) { return texto ? dialogos().anadeLista(texto) : RTERROR; }
int ads_end_list() { return dialogos().terminaLista(); }
int ads_start_image(ads_hdlg h, const char* clave) { return clave ? dialogos().iniciaImagen(h, clave) : RTERROR; }
int ads_dimensions_tile(ads_hdlg h, const char* clave, short* ancho, short* alto) {
    auto* t = teselaDe(h, clave);
    if (!t || !ancho || !alto)
        return RTERROR;
    t->dimensiones(*ancho, *alto);
    return RTNORM;
}
int ads_fill_image(int x, int y, int ancho, int alto, int color) {
    return dialogos().anadeImagen({anfitrion::OpImagen::Relleno, x, y, ancho, alto, color});
}
int ads_vector_image(int x1, int y1, int x2, int y2, int color) {
    return dialogos().anadeImagen({anfitrion::OpImagen::Vector, x1, y1, x2, y2, color});
}
int ads_slide_image(int x, int y, int ancho, int alto, const char* diapositiva) {
    return diapositiva ? dialogos().diapositiva(x, y, ancho, alto, diapositiva) : RTERROR;
}
int ads_end_image() { return dialogos().terminaImagen(); }

}  // extern "C"
