/*
 * Puts a tile dialog on the screen as a modal wxWidgets window and feeds what the user does back
 * to the program. The tiles lie in one flat vector with parent indexes; construye walks it
 * recursively to make controls and sizers, and control events go through accion to dialogos(),
 * after which comprueba ends the modal loop if the dialog has finished. Changes by the program
 * come the other way, from teselaCambiada through actualiza. Queued steps can stand in for the
 * user, played one at a time from the event loop. ejecuta must have the window registered in
 * ventanas_ for updates to reach it.
 */
#include "host/wx/dialogo_wx.h"

#include "host/procesos.h"
#include "platform/texto.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

namespace anfitrion {

namespace {

// A list row with its tabs turned into blanks up to the tile's tab stops
// ("tabs", in characters, as a list box keeps its columns); past the last
// stop, stops every 8 characters. The list then shows a fixed-width font.
std::string expandeTabuladores(const std::string& fila, const std::string& tabs) {
    // The stops are taken in the order written, and the search below uses the first one beyond the
    // column, so they must rise. Reading ends at the first word that is not a number.
    std::vector<double> paradas;
    std::istringstream in(tabs);
    double p;
    while (in >> p)
        paradas.push_back(p);
    std::string r;
    size_t columna = 0;
    for (size_t i = 0; i < fila.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(fila[i]);
        if (c != '\t') {
            r += fila[i];
            // In UTF-8 the bytes after the first have the form 10xxxxxx and take no column of
            // their own: a two-byte "ñ" advances the column by one.
            if ((c & 0xC0) != 0x80)  // the first byte of a character
                ++columna;
            continue;
        }
        // The stop used when the tile gives none further on: column 5 goes to 8, and column 8 goes
        // on to 16.
        size_t parada = (columna / 8 + 1) * 8;
        // With stops "10 25", a tab at column 3 goes to 10 and one at column 12 to 25; at column
        // 30 no stop is left and the default of 32 stands.
        for (double q : paradas)
            if (q > static_cast<double>(columna)) {
                parada = static_cast<size_t>(q);
                break;
            }
        if (!paradas.empty() && static_cast<double>(columna) >= paradas.back())
            parada = std::max(parada, columna + 1);
        // The stop was greater than the column before its fraction was dropped, so it is not below
        // it now and the unsigned subtraction does not wrap.
        r.append(parada - columna, ' ');
        columna = parada;
    }
    return r;
}

// Turns a colour number into a wxColour: a negative one gives the background passed in, 0 to 7
// come from the table, 250 to 255 are computed greys, and the other numbers share one middle grey.
wxColour colorIndice(int c, const wxColour& fondo) {
    static const unsigned char t[8][3] = {{0, 0, 0},     {255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                                          {0, 255, 255}, {0, 0, 255}, {255, 0, 255}, {255, 255, 255}};
    if (c < 0)
        return fondo;  // the dialog's own colours
    if (c <= 7)
        return wxColour(t[c][0], t[c][1], t[c][2]);
    // Six greys in steps of 40: 250 gives 51, 252 gives 131 and 255 gives 251, which still fits an
    // unsigned char.
    if (c >= 250 && c <= 255) {
        unsigned char g = static_cast<unsigned char>(51 + (c - 250) * 40);
        return wxColour(g, g, g);
    }
    return wxColour(128, 128, 128);
}

// Paints a tile's list of drawing operations. It keeps the tile's key instead of a pointer and
// looks the tile up at each paint, so it draws the operations as they are at that moment; a
// Refresh is enough to show a change.
class Imagen : public wxPanel {
public:
    Imagen(wxWindow* padre, Dialogo& d, TeselaViva& t) : wxPanel(padre, wxID_ANY), d_(d), clave_(t.clave) {
        short w, h;
        t.dimensiones(w, h);
        // The minimum size is what the sizer respects when it lays out the window; the drawing's
        // coordinates are pixels within this size.
        SetMinSize(wxSize(w, h));
        SetSize(wxSize(w, h));
        Bind(wxEVT_PAINT, &Imagen::pinta, this);
        if (t.tipo == "image_button")
            Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { pulsa(e.GetX(), e.GetY()); });
    }
    // Defined after VentanaDialogo, because its body needs that class complete.
    void pulsa(int x, int y);

private:
    void pinta(wxPaintEvent&) {
        // Made before the early return below: wxWidgets requires a paint handler to create its
        // wxPaintDC even when it draws nothing.
        wxPaintDC dc(this);
        TeselaViva* t = d_.tesela(clave_);
        if (!t)
            return;
        wxColour fondo = GetParent()->GetBackgroundColour();
        // Drawn in list order, so a later operation covers an earlier one.
        for (const auto& op : t->imagen) {
            wxColour c = colorIndice(op.color, fondo);
            if (op.tipo == OpImagen::Relleno) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(c));
                // For a fill, x2 and y2 are passed as width and height; for a line, further down,
                // they are the end point.
                dc.DrawRectangle(op.x1, op.y1, op.x2, op.y2);
            } else {
                dc.SetPen(wxPen(c, 1));
                dc.DrawLine(op.x1, op.y1, op.x2, op.y2);
            }
        }
        // Drawn last, so that the frame lies over the drawing; the transparent brush leaves the
        // inside visible.
        if (t->resaltada) {
            dc.SetPen(wxPen(*wxBLUE, 3));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(GetClientRect());
        }
    }
    Dialogo& d_;
    std::string clave_;
};

// A list tile: a virtual list of one column that draws only the rows in
// view, so a listing of many thousand rows opens at once. Its value is the
// selected rows' indexes, separated by blanks, as the scripted host keeps it.
class ListaTesela : public wxListCtrl {
public:
    using Aviso = std::function<void(const std::string& valor, int razon)>;
    // The notice is called with the selected indexes and the reason. Multiple selection is simply
    // the absence of wxLC_SINGLE_SEL.
    ListaTesela(wxWindow* padre, const wxSize& tam, bool multiple, Aviso aviso)
        : wxListCtrl(padre, wxID_ANY, wxDefaultPosition, tam,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | (multiple ? 0 : wxLC_SINGLE_SEL) | wxBORDER_SUNKEN),
          aviso_(std::move(aviso)) {
        InsertColumn(0, wxString());
        // The user's changes of the selection: one action for each change,
        // however many item events the click gave.
        auto cambio = [this](wxListEvent& e) {
            e.Skip();
            // callado_ drops the events that selecciona itself provokes. pendiente_ lets one check
            // wait at a time: a click that deselects row 2 and selects row 5 gives two events but
            // one notice, with the value "5".
            if (!callado_ && !pendiente_) {
                pendiente_ = true;
                CallAfter([this] { informaSiCambio(); });
            }
        };
        Bind(wxEVT_LIST_ITEM_SELECTED, cambio);
        Bind(wxEVT_LIST_ITEM_DESELECTED, cambio);
        Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
            // A selection change still waiting is reported first, so the program hears of the new
            // row before the double click on it. The check queued by CallAfter then finds the
            // value already reported and stays quiet.
            informaSiCambio();
            aviso_(valor(), CBR_DOUBLE_CLICK);
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            e.Skip();
            ajustaColumna();
        });
    }

    // The tile's tab stops: each row is shown with its tabs expanded to them.
    void ponTabuladores(const std::string& tabs) { tabs_ = tabs; }

    // The program's rows and selection; no action follows.
    void pon(const std::vector<std::string>& filas, const std::string& seleccion) {
        // The width is measured only when the rows differ from the last ones, so the tab stops and
        // the font have to be in place before the first rows arrive.
        if (filas != filas_) {
            filas_ = filas;
            SetItemCount(static_cast<long>(filas_.size()));
            // Wide enough for the widest row, so that no row is cut: the list
            // scrolls sideways as a text list does. Only the rows nearly as
            // long as the longest are measured (at most 200 of them).
            size_t mayor = 0;
            // Length in bytes, a cheap estimate of the width that needs no text measuring.
            for (const auto& f : filas_)
                mayor = std::max(mayor, f.size());
            anchoTexto_ = 0;
            int medidas = 0;
            // Rows of at least four fifths of the longest length are measured: if the longest has
            // 50 bytes, those of 40 or more.
            for (size_t i = 0; i < filas_.size() && medidas < 200; ++i)
                if (filas_[i].size() * 5 >= mayor * 4) {
                    anchoTexto_ = std::max(anchoTexto_, GetTextExtent(texto(filas_[i])).GetWidth() + 16);
                    ++medidas;
                }
            ajustaColumna();
            Refresh();
        }
        // After SetItemCount, because selecciona skips the indexes that are not below the item
        // count.
        selecciona(seleccion);
        // The program's own selection counts as already reported, so a check still queued from an
        // earlier click finds no difference.
        informado_ = valor();
    }

    // The user picks the rows (a step played as a user would): the action follows.
    void elige(const std::string& seleccion, int razon) {
        // The value reported is read back from the control, so indexes outside the list drop out:
        // "2 99" on ten rows reports "2". The notice is sent even if the selection was the same
        // before.
        selecciona(seleccion);
        informado_ = valor();
        aviso_(informado_, razon);
    }
    // Reports the present selection again without touching it, as a click on a row already
    // selected would not do through informaSiCambio.
    void pulsa(int razon) {
        informado_ = valor();
        aviso_(informado_, razon);
    }

    // Indexes counted from 0 in rising order, such as "0 3 4"; an empty string when no row is
    // selected.
    std::string valor() const {
        std::string v;
        for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
             i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            v += (v.empty() ? "" : " ") + std::to_string(i);
        return v;
    }

protected:
    // wxWidgets asks for the text of a row when it has to draw it. A row outside the vector gives
    // an empty text instead of an access past its end.
    wxString OnGetItemText(long fila, long) const override {
        return fila >= 0 && static_cast<size_t>(fila) < filas_.size() ? texto(filas_[fila]) : wxString();
    }

private:
    wxString texto(const std::string& fila) const {
        return wxString::FromUTF8(tabs_.empty() ? fila : expandeTabuladores(fila, tabs_));
    }
    void selecciona(const std::string& seleccion) {
        // SetItemState raises the same events as a click; while this is set the handler ignores
        // them, so a selection by the program starts no action.
        callado_ = true;
        // Only the rows selected before and after: a long list is not walked row by row.
        for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
             i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            SetItemState(i, 0, wxLIST_STATE_SELECTED);
        // Reading stops at the first word that is not a number, and indexes outside the list are
        // passed over. An empty string therefore just clears the selection.
        std::istringstream in(seleccion);
        long i;
        long primera = -1;
        while (in >> i)
            if (i >= 0 && i < GetItemCount()) {
                SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                if (primera < 0)
                    primera = i;
            }
        // Scrolls to the first valid index in the order of the string, which need not be the
        // smallest.
        if (primera >= 0)
            EnsureVisible(primera);
        callado_ = false;
    }
    void informaSiCambio() {
        // Cleared before the notice, so that a change made while the program handles it can queue
        // a check of its own.
        pendiente_ = false;
        std::string v = valor();
        if (v == informado_)
            return;
        informado_ = v;
        aviso_(v, CBR_SELECT);
    }
    // Fills the visible width at least: with 200 pixels of client area and a widest text of 340
    // the column takes 340 and the list scrolls sideways.
    void ajustaColumna() { SetColumnWidth(0, std::max(GetClientSize().GetWidth(), anchoTexto_)); }

    // Receives the selection and the reason; for the dialog's lists it leads to
    // VentanaDialogo::accion.
    Aviso aviso_;
    std::string tabs_;
    std::vector<std::string> filas_;
    // The last selection that the program set or was told of; informaSiCambio compares against it.
    std::string informado_;
    // Pixels of the widest measured row with its margin, kept so that a resize need not measure
    // again.
    int anchoTexto_ = 0;
    bool callado_ = false;
    bool pendiente_ = false;
};

// The window of one dialog. Its controls are direct children of the window, whatever cluster they
// belong to, and are found by tile key. It refers to the Dialogo without owning it, so the Dialogo
// must outlive it.
class VentanaDialogo : public wxDialog {
public:
    VentanaDialogo(ConductorWx& c, Dialogo& d)
        : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(d.titulo())), c_(c), d_(d) {
        auto* caja = new wxBoxSizer(wxVERTICAL);
        // Tile 0 is the root; the other tiles are reached from it through their parent indexes.
        construye(0, caja);
        SetSizerAndFit(caja);
        // A negative coordinate means that no position is kept; otherwise the window opens where
        // posicion last recorded it.
        if (d.x >= 0 && d.y >= 0)
            SetPosition(wxPoint(d.x, d.y));
        else
            Centre();
        // Only once all controls exist, because updating a cluster also enables or disables the
        // controls of the tiles inside it.
        for (auto& t : d_.teselas)
            actualiza(t);
        // The event is not skipped, so closing is a request: the window goes away only if cancela
        // leaves the dialog finished.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
            dialogos().cancela(d_);
            comprueba();
        });
        // The hook sees the key before the focused control does. Escape takes the same way as the
        // close button, and the other keys go on as usual.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
            if (e.GetKeyCode() == WXK_ESCAPE) {
                dialogos().cancela(d_);
                comprueba();
                return;
            }
            e.Skip();
        });
        Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
            e.Skip();
            if (!d_.foco.empty())
                if (auto* w = control(d_.foco))
                    w->SetFocus();
            // Put off with CallAfter so that the work starts from the modal loop, where comprueba
            // can end it. Queued steps take precedence over a picture.
            if (c_.tienePasos(d_.nombre))
                CallAfter([this] { juega(); });
            else if (!c_.captura().empty())
                CallAfter([this] { fotografia(); });
        });
    }

    // Gives nullptr for a key that has no control, which includes clusters: they are sizers and
    // are not entered in the map.
    wxWindow* control(const std::string& clave) {
        auto it = controles_.find(clave);
        return it == controles_.end() ? nullptr : it->second;
    }

    // The program changed a tile: the control follows.
    void actualiza(TeselaViva& t) {
        // A cluster enabled or disabled takes its tiles with it.
        if (esContenedor(t.tipo)) {
            // The index comes from the address, so t must be an element of d_.teselas and not a
            // copy. The search starts after it because tiles follow their parent in the vector.
            const size_t yo = static_cast<size_t>(&t - d_.teselas.data());
            for (size_t k = yo + 1; k < d_.teselas.size(); ++k)
                for (size_t p = d_.teselas[k].padre; p < d_.teselas.size(); p = d_.teselas[p].padre)
                    if (p == yo) {
                        // Asks alAlcance about each tile, so one that is disabled itself stays so
                        // when its cluster is enabled. The climb through the parents ends at an
                        // index outside the vector, which marks the root.
                        if (wxWindow* h = control(d_.teselas[k].clave))
                            h->Enable(d_.alAlcance(d_.teselas[k]));
                        break;
                    }
        }
        wxWindow* w = control(t.clave);
        if (!w)
            return;
        w->Enable(d_.alAlcance(t));
        if (auto* e = dynamic_cast<wxTextCtrl*>(w)) {
            // A text that is already equal is left alone. ChangeValue, unlike SetValue, sends no
            // text event, and noting the value in informado_ keeps the program's change from being
            // taken for a user's edit when the focus leaves.
            if (e->GetValue().ToStdString(wxConvUTF8) != t.valor) {
                e->ChangeValue(wxString::FromUTF8(t.valor));
                informado_[t.clave] = t.valor;
            }
            if (t.seleccionTexto)
                e->SelectAll();
        } else if (auto* b = dynamic_cast<wxCheckBox*>(w)) {
            // SetValue on a check box or a radio button sends no event, so the program's change
            // starts no action.
            b->SetValue(t.valor == "1");
        } else if (auto* r = dynamic_cast<wxRadioButton*>(w)) {
            r->SetValue(t.valor == "1");
        } else if (auto* l = dynamic_cast<ListaTesela*>(w)) {
            l->pon(t.lista, t.valor);
        } else if (auto* ch = dynamic_cast<wxChoice*>(w)) {
            wxArrayString items;
            for (const auto& s : t.lista)
                items.Add(wxString::FromUTF8(s));
            // Setting the items anew drops the selection, so it is done only when they differ; the
            // selection is set again below in either case.
            if (ch->GetStrings() != items)
                ch->Set(items);
            // An empty value leaves the -1 in place, and that, like an index past the last item,
            // shows no selection.
            int i = -1;
            std::istringstream in(t.valor);
            in >> i;
            ch->SetSelection(i >= 0 && static_cast<unsigned>(i) < ch->GetCount() ? i : wxNOT_FOUND);
        } else if (auto* s = dynamic_cast<wxStaticText*>(w)) {
            // An empty value falls back to the label. Escaping doubles each "&", which would
            // otherwise be taken as a shortcut mark.
            s->SetLabel(wxControl::EscapeMnemonics(wxString::FromUTF8(t.valor.empty() ? t.etiqueta : t.valor)));
        } else if (auto* im = dynamic_cast<Imagen*>(w)) {
            im->Refresh();
        }
        // Before the window is shown the focus is left to the handler of wxEVT_INIT_DIALOG.
        if (d_.foco == t.clave && IsShown())
            w->SetFocus();
    }

    // After every user action: a closed dialog ends its modal loop.
    void comprueba() {
        // EndModal is valid only in a modal loop, so a dialog that finishes outside one is left to
        // ejecuta. d_.estado becomes the result of ShowModal.
        if (d_.terminado && IsModal())
            EndModal(d_.estado);
    }

    // The queued steps, played on the controls one event at a time.
    void juega() {
        // The dialog may have finished between queueing this call and running it.
        if (d_.terminado) {
            comprueba();
            return;
        }
        PasoDialogo p;
        if (!c_.siguientePaso(d_.nombre, p)) {
            // With no steps left the dialog must not wait for a user. It is cancelled as Escape
            // would do it, and if that does not finish it, it is ended outright with DLGCANCEL.
            dialogos().cancela(d_);
            if (!d_.terminado)
                dialogos().termina(&d_, DLGCANCEL, nullptr, nullptr);
            comprueba();
            return;
        }
        wxWindow* w = control(p.clave);
        // A control the user cannot reach is not played on.
        const std::string rechazo = rechazoPaso(d_, p);
        if (!rechazo.empty()) {
            // A refused step is recorded as a failure and the play goes on with the next one.
            c_.fallo(d_.nombre + ": " + rechazo);
            CallAfter([this] { juega(); });
            return;
        }
        switch (p.tipo) {
        case PasoDialogo::Pon:
            // SetValue sends the text event that stores the text in the tile. The focus event made
            // by hand then runs the action at once, without waiting for a real loss of focus; as
            // with a user, no action runs if the text did not change.
            if (auto* e = dynamic_cast<wxTextCtrl*>(w)) {
                e->SetFocus();
                e->SetValue(wxString::FromUTF8(p.valor));
                wxFocusEvent f(wxEVT_KILL_FOCUS, e->GetId());
                f.SetEventObject(e);
                e->GetEventHandler()->ProcessEvent(f);
            } else if (auto* b = dynamic_cast<wxCheckBox*>(w)) {
                b->SetValue(p.valor == "1");
                envia(b, wxEVT_CHECKBOX, p.valor == "1" ? 1 : 0);
            } else if (auto* r = dynamic_cast<wxRadioButton*>(w)) {
                // Choosing a button can only switch it on, so the step's value is not looked at
                // here.
                r->SetValue(true);
                envia(r, wxEVT_RADIOBUTTON, 1);
            } else if (auto* l = dynamic_cast<ListaTesela*>(w)) {
                l->elige(p.valor, CBR_SELECT);
            } else if (auto* ch = dynamic_cast<wxChoice*>(w)) {
                int i = -1;
                std::istringstream(p.valor) >> i;
                ch->SetSelection(i);
                envia(ch, wxEVT_CHOICE, i);
            } else if (!control(p.clave)) {
                // A radio cluster named by its key: its button.
                if (auto* r = dynamic_cast<wxRadioButton*>(control(p.valor))) {
                    // Here the step's key names the cluster and its value the key of the button to
                    // choose.
                    r->SetValue(true);
                    envia(r, wxEVT_RADIOBUTTON, 1);
                }
            }
            break;
        case PasoDialogo::Pulsa:
            if (auto* b = dynamic_cast<wxButton*>(w))
                envia(b, wxEVT_BUTTON, 0);
            else if (auto* l = dynamic_cast<ListaTesela*>(w))
                l->pulsa(p.razon == CBR_DOUBLE_CLICK ? CBR_DOUBLE_CLICK : CBR_SELECT);
            break;
        case PasoDialogo::Imagen:
            if (auto* im = dynamic_cast<Imagen*>(w))
                im->pulsa(p.x, p.y);
            break;
        case PasoDialogo::Espera: {
            // Checks the value kept in the tile, not the one on the control; a key with no tile is
            // compared as "(no existe)".
            TeselaViva* t = d_.tesela(p.clave);
            std::string v = t ? t->valor : "(no existe)";
            if (v != p.valor)
                c_.fallo(d_.nombre + ": " + p.clave + " vale '" + v + "', se esperaba '" + p.valor + "'");
            break;
        }
        // This kind of step carries the dialog's result in x.
        case PasoDialogo::Cierra: dialogos().termina(&d_, p.x, nullptr, nullptr); break;
        case PasoDialogo::Mueve: Move(p.x, p.y); break;
        }
        comprueba();
        // Queued rather than called directly, so that pending events are handled between two steps
        // and the calls do not nest.
        if (!d_.terminado)
            CallAfter([this] { juega(); });
    }

    void fotografia() {
        Raise();
        Update();
        // The picture once the window manager has drawn it.
        reloj_.SetOwner(this);
        // Captures the whole screen into the file that captura() names and then ends the dialog
        // with DLGCANCEL, so no user is needed.
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            ejecutaPrograma({"/usr/bin/import", "-window", "root", c_.captura()});
            dialogos().termina(&d_, DLGCANCEL, nullptr, nullptr);
            comprueba();
        });
        // One shot: the picture is taken once, 700 milliseconds after this call.
        reloj_.StartOnce(700);
    }

    // The common way out for user actions. valor is null for tiles that have none, such as buttons
    // and images. The program's answer may finish the dialog, hence the check straight after.
    void accion(const std::string& clave, const std::string* valor, int razon, long x = 0, long y = 0) {
        dialogos().usuario(d_, clave, valor, razon, x, y);
        comprueba();
    }

private:
    // Setting a control from code does not run its handler, so the steps send the event
    // themselves. ProcessEvent returns after the handler has run, so its effects are in place when
    // the step ends.
    void envia(wxWindow* w, wxEventType tipo, int entero) {
        wxCommandEvent e(tipo, w->GetId());
        e.SetEventObject(w);
        e.SetInt(entero);
        w->GetEventHandler()->ProcessEvent(e);
    }

    // A layout attribute of tile i: its own, else its parent's "children_"
    // one (the default a cluster gives its tiles).
    std::string atributoDisposicion(size_t i, const std::string& nombre) const {
        const TeselaViva& t = d_.teselas[i];
        std::string v = t.def ? t.def->atributo(nombre) : std::string();
        // Only the direct parent is asked, not those above it: for "alignment" the value of its
        // "children_alignment". The index check excludes the root, which has no parent.
        if (v.empty() && t.padre < d_.teselas.size() && d_.teselas[t.padre].def)
            v = d_.teselas[t.padre].def->atributo("children_" + nombre);
        return v;
    }

    // A size attribute in characters ("width", "height"); 0 when not given.
    static double caracteres(const TeselaViva& t, const char* nombre) {
        double v = 0;
        // Text that is not a number, zero and negative values count as not given; 500 characters
        // is the ceiling.
        if (t.def && plataforma::leeReal(t.def->atributo(nombre), v) && v > 0)
            return std::min(v, 500.0);
        return 0;
    }

    // The least size the tile's "width" and "height" reserve, in pixels of
    // the window's font (-1 where not given).
    wxSize reservado(const TeselaViva& t, wxWindow* medida) const {
        // The font of `medida` decides the result, so a control with a font of its own must be
        // passed itself. Adding 0.5 rounds: 10.5 characters of 7 pixels give 74.
        const double ancho = caracteres(t, "width"), alto = caracteres(t, "height");
        return wxSize(ancho > 0 ? static_cast<int>(ancho * medida->GetCharWidth() + 0.5) : -1,
                      alto > 0 ? static_cast<int>(alto * medida->GetCharHeight() + 0.5) : -1);
    }

    // How tile i sits in its parent: the share of the parent's spare room
    // along a row and the flags across it, from "alignment", "fixed_width"
    // and "fixed_height". Along a column a tile fills the column's width
    // unless it is fixed or aligned; along a row the tiles that are not
    // fixed share the spare width (buttons, toggles and images keep their
    // own) and are centred across it, as clusters fill its height.
    void coloca(size_t i, wxSizer* sizer, wxSizer* hijo, wxWindow* w, bool crece) {
        const TeselaViva& t = d_.teselas[i];
        // The same attributes mean different things in a row and in a column, so the direction is
        // read from the sizer that receives the tile. The caller passes either a sizer or a
        // control, with the other null.
        const bool fila = sizer->IsKindOf(wxCLASSINFO(wxBoxSizer)) &&
                          static_cast<wxBoxSizer*>(sizer)->GetOrientation() == wxHORIZONTAL;
        const std::string alineacion = atributoDisposicion(i, "alignment");
        // An image keeps the size its drawing was made for.
        const bool fijoAncho = atributoDisposicion(i, "fixed_width") == "true" || t.tipo == "image" ||
                               t.tipo == "image_button";
        const bool fijoAlto = atributoDisposicion(i, "fixed_height") == "true";
        const bool contenedor = esContenedor(t.tipo);
        int proporcion = 0, flags = wxALL;
        if (fila) {
            // The spare width of a row is shared equally among the tiles that have proportion 1;
            // the others keep their minimum.
            if (crece && !fijoAncho)
                proporcion = 1;
            if (alineacion == "top")
                flags |= wxALIGN_TOP;
            else if (alineacion == "bottom")
                flags |= wxALIGN_BOTTOM;
            else if (alineacion.empty() && contenedor && !fijoAlto)
                flags |= wxEXPAND;
            else
                flags |= wxALIGN_CENTER_VERTICAL;
        } else {
            // In a column a list takes the spare height as well; other tiles keep theirs.
            if (t.tipo == "list_box" && !fijoAlto)
                proporcion = 1;
            if (alineacion == "centered")
                flags |= wxALIGN_CENTER_HORIZONTAL;
            else if (alineacion == "right")
                flags |= wxALIGN_RIGHT;
            else if (alineacion == "left" || fijoAncho)
                flags |= wxALIGN_LEFT;
            else
                flags |= wxEXPAND;
        }
        const int borde = 4;
        if (hijo)
            sizer->Add(hijo, proporcion, flags, borde);
        else
            sizer->Add(w, proporcion, flags, borde);
    }

    // Builds the controls of tile i (and of its children) into the sizer.
    void construye(size_t i, wxSizer* sizer) {
        // Recursive: a cluster makes its sizer, fills it through hijos and only then is placed in
        // its parent's. A tile of a type not named here gets no control.
        TeselaViva& t = d_.teselas[i];
        const std::string tipo = t.tipo;
        wxString etiqueta = wxString::FromUTF8(t.etiqueta);
        // Goes through the later tiles for those whose parent is i, which keeps the order of the
        // vector. Grandchildren are left to the call for their own parent.
        auto hijos = [&](wxSizer* s) {
            for (size_t k = i + 1; k < d_.teselas.size(); ++k)
                if (d_.teselas[k].padre == i)
                    construye(k, s);
        };
        const int borde = 4;
        if (tipo == "dialog") {
            hijos(sizer);
            return;
        }
        const wxSize reserva = reservado(t, this);
        if (esContenedor(tipo)) {
            // A frame is drawn for the types with the prefix "boxed_" and for a radio cluster with
            // a label, which has nowhere else to show it.
            bool enCaja = tipo.compare(0, 6, "boxed_") == 0 ||
                          ((tipo == "radio_row" || tipo == "radio_column") && !t.etiqueta.empty());
            // The direction follows from the name of the type: "boxed_row" and "radio_row" contain
            // "row" and run across, while "boxed_column" runs down.
            int orientacion = tipo.find("row") != std::string::npos || tipo == "concatenation" ? wxHORIZONTAL
                                                                                               : wxVERTICAL;
            wxSizer* s = enCaja ? static_cast<wxSizer*>(new wxStaticBoxSizer(orientacion, this, etiqueta))
                                : new wxBoxSizer(orientacion);
            s->SetMinSize(reserva);
            // Makes the next radio button open a new group; without it the buttons of two clusters
            // would exclude one another.
            primerRadio_ = true;
            hijos(s);
            coloca(i, sizer, s, nullptr, true);
            if (t.esGrupoRadio() && !t.clave.empty())
                radios_[t.clave] = true;
            return;
        }
        if (tipo == "spacer") {
            sizer->AddSpacer(8);
            return;
        }
        wxWindow* w = nullptr;
        std::string clave = t.clave;
        if (tipo == "edit_box") {
            auto* fila = new wxBoxSizer(wxHORIZONTAL);
            if (!t.etiqueta.empty())
                fila->Add(new wxStaticText(this, wxID_ANY, etiqueta), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, borde);
            double ancho = 20;
            if (t.def)
                plataforma::leeReal(t.def->atributo("edit_width", "20"), ancho);
            auto* e = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
            // Twelve pixels are added for the borders of the field: the default 20 characters at 8
            // pixels give 172.
            e->SetMinSize(wxSize(static_cast<int>(std::clamp(ancho, 1.0, 500.0) * e->GetCharWidth()) + 12, -1));
            // The tile follows each keystroke, but no action runs until alPerder does.
            e->Bind(wxEVT_TEXT, [this, clave, e](wxCommandEvent&) {
                if (TeselaViva* v = d_.tesela(clave))
                    v->valor = e->GetValue().ToStdString(wxConvUTF8);
            });
            // The action runs when the user leaves a text that changed.
            informado_[clave] = t.valor;
            // Shared by loss of focus and Enter. Since it compares with the last text reported,
            // Enter followed by leaving the field runs the action once.
            auto alPerder = [this, clave, e]() {
                std::string v = e->GetValue().ToStdString(wxConvUTF8);
                if (informado_[clave] == v)
                    return;
                // Stored before the action, which may itself move the focus and bring this call
                // about again.
                informado_[clave] = v;
                accion(clave, &v, CBR_LOST_FOCUS);
            };
            e->Bind(wxEVT_KILL_FOCUS, [alPerder](wxFocusEvent& ev) {
                // Without Skip the control would miss its own handling of the lost focus.
                ev.Skip();
                alPerder();
            });
            e->Bind(wxEVT_TEXT_ENTER, [alPerder](wxCommandEvent&) { alPerder(); });
            fila->Add(e, 1, wxALIGN_CENTER_VERTICAL);
            fila->SetMinSize(reserva);
            coloca(i, sizer, fila, nullptr, true);
            w = e;
        } else if (tipo == "button") {
            auto* b = new wxButton(this, wxID_ANY, etiqueta);
            b->Bind(wxEVT_BUTTON, [this, clave](wxCommandEvent&) { accion(clave, nullptr, CBR_SELECT); });
            if (t.def && t.def->verdadero("is_default"))
                b->SetDefault();
            // The reserved size may widen the button but not cut its label; -1 leaves the height
            // to wxWidgets.
            b->SetMinSize(wxSize(std::max(reserva.x, b->GetBestSize().x), std::max(reserva.y, -1)));
            coloca(i, sizer, nullptr, b, false);
            w = b;
        } else if (tipo == "toggle") {
            auto* b = new wxCheckBox(this, wxID_ANY, etiqueta);
            b->Bind(wxEVT_CHECKBOX, [this, clave, b](wxCommandEvent&) {
                std::string v = b->GetValue() ? "1" : "0";
                accion(clave, &v, CBR_SELECT);
            });
            b->SetMinSize(wxSize(std::max(reserva.x, b->GetBestSize().x), -1));
            coloca(i, sizer, nullptr, b, false);
            w = b;
        } else if (tipo == "radio_button") {
            // wxRB_GROUP goes on the first button of a cluster only; those that follow without it
            // join its group.
            auto* r = new wxRadioButton(this, wxID_ANY, etiqueta, wxDefaultPosition, wxDefaultSize,
                                        primerRadio_ ? wxRB_GROUP : 0);
            primerRadio_ = false;
            r->Bind(wxEVT_RADIOBUTTON, [this, clave](wxCommandEvent&) {
                // The event comes from the button that was chosen, so the value is "1" in each
                // case.
                std::string v = "1";
                accion(clave, &v, CBR_SELECT);
            });
            r->SetMinSize(wxSize(std::max(reserva.x, r->GetBestSize().x), -1));
            coloca(i, sizer, nullptr, r, false);
            w = r;
        } else if (tipo == "list_box") {
            auto* col = new wxBoxSizer(wxVERTICAL);
            if (!t.etiqueta.empty())
                col->Add(new wxStaticText(this, wxID_ANY, etiqueta));
            short ancho, alto;
            t.dimensiones(ancho, alto);
            auto* l = new ListaTesela(this, wxSize(ancho, alto), t.multiple(),
                                      [this, clave](const std::string& v, int razon) { accion(clave, &v, razon); });
            // Tab stops count characters, so columns line up only in a fixed-width font. It is set
            // before the measuring below, which depends on it.
            if (t.def && !t.def->atributo("tabs", "").empty()) {
                l->SetFont(wxFont(wxFontInfo(l->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
                l->ponTabuladores(t.def->atributo("tabs", ""));
            }
            // Room for "width" characters of the list's own font.
            const wxSize propia = reservado(t, l);
            // The larger of the tile's own dimensions and the size reserved in the list's font,
            // which may differ from the window's.
            l->SetMinSize(wxSize(std::max<int>(ancho, propia.x), std::max<int>(alto, propia.y)));
            col->Add(l, 1, wxEXPAND);
            coloca(i, sizer, col, nullptr, true);
            w = l;
        } else if (tipo == "popup_list") {
            auto* fila = new wxBoxSizer(wxHORIZONTAL);
            int anchoEtiqueta = 0;
            if (!t.etiqueta.empty()) {
                auto* e = new wxStaticText(this, wxID_ANY, etiqueta);
                // The label with its gap, to be taken off the tile's width further down.
                anchoEtiqueta = e->GetBestSize().x + borde;
                fila->Add(e, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, borde);
            }
            auto* ch = new wxChoice(this, wxID_ANY);
            ch->Bind(wxEVT_CHOICE, [this, clave, ch](wxCommandEvent&) {
                // The value is the index of the item as text, or empty when nothing is selected.
                std::string v = ch->GetSelection() == wxNOT_FOUND ? "" : std::to_string(ch->GetSelection());
                accion(clave, &v, CBR_SELECT);
            });
            // The list keeps its width whatever items it is given later: its
            // "edit_width", else what the tile's "width" leaves beside the
            // label, else twelve characters.
            const int flecha = 32;
            double anchoEdicion = 0;
            // With characters of 8 pixels the default is 12 * 8 + 32 = 128 and an "edit_width" of
            // 20 gives 192. A tile 240 wide with 60 of label leaves 180, and the floor of four
            // characters is 64.
            int ancho = 12 * ch->GetCharWidth() + flecha;
            if (t.def && plataforma::leeReal(t.def->atributo("edit_width"), anchoEdicion) && anchoEdicion > 0)
                ancho = static_cast<int>(std::min(anchoEdicion, 500.0) * ch->GetCharWidth()) + flecha;
            else if (reserva.x > 0)
                ancho = std::max(reserva.x - anchoEtiqueta, 4 * ch->GetCharWidth() + flecha);
            ch->SetMinSize(wxSize(ancho, -1));
            fila->Add(ch, 1, wxALIGN_CENTER_VERTICAL);
            fila->SetMinSize(reserva);
            coloca(i, sizer, fila, nullptr, true);
            w = ch;
        } else if (tipo == "text" || tipo == "text_part" || tipo == "errtile") {
            // A text keeps the width it reserves whatever it is set to later:
            // a longer value is cut with an ellipsis, never drawn over its
            // neighbours. A text with tab stops (the titles over a list's
            // columns) is laid out as the list is.
            const std::string tabs = t.def ? t.def->atributo("tabs", "") : std::string();
            const wxString texto = wxControl::EscapeMnemonics(
                tabs.empty() ? etiqueta : wxString::FromUTF8(expandeTabuladores(t.etiqueta, tabs)));
            // Created empty and given its label after the minimum size; wxST_NO_AUTORESIZE keeps a
            // later SetLabel from changing the size.
            auto* s = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                       wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
            if (!tabs.empty())
                s->SetFont(wxFont(wxFontInfo(s->GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
            const wxSize propia = reservado(t, s);
            // An empty label is measured as "X", so that a text to be filled in later still has
            // the height of a line.
            const wxSize etiquetaTam = s->GetTextExtent(texto.empty() ? wxString("X") : texto);
            // Without a width the text reserves its label (as DCL sizes it).
            s->SetMinSize(wxSize(propia.x > 0 ? propia.x : etiquetaTam.x, std::max(propia.y, etiquetaTam.y)));
            s->SetLabel(texto);
            coloca(i, sizer, nullptr, s, true);
            w = s;
        } else if (tipo == "image" || tipo == "image_button") {
            auto* im = new Imagen(this, d_, t);
            coloca(i, sizer, nullptr, im, false);
            w = im;
        }
        // A tile without a key gets its control but cannot be updated or played on by key. If a
        // key is repeated, the last control built holds it.
        if (w && !clave.empty())
            controles_[clave] = w;
    }

    ConductorWx& c_;
    Dialogo& d_;
    // By tile key; the windows belong to wxWidgets, which destroys them with the dialog.
    std::map<std::string, wxWindow*> controles_;
    std::map<std::string, bool> radios_;
    // By edit tile key, the last text that the program set or was told of.
    std::map<std::string, std::string> informado_;
    wxTimer reloj_;
    // Whether the next radio button built must open a group.
    bool primerRadio_ = true;
};

// The panel's parent is the dialog window itself, even inside a boxed cluster. The coordinates are
// relative to the image.
void Imagen::pulsa(int x, int y) {
    if (auto* v = dynamic_cast<VentanaDialogo*>(GetParent()))
        v->accion(clave_, nullptr, CBR_SELECT, x, y);
}

}  // namespace

// Takes the next step off the dialog's queue. When the queue is missing or empty it answers false
// and leaves p as it was.
bool ConductorWx::siguientePaso(const std::string& dialogo, PasoDialogo& p) {
    auto it = pasos_.find(dialogo);
    if (it == pasos_.end() || it->second.empty())
        return false;
    p = it->second.front();
    it->second.pop_front();
    return true;
}

void ConductorWx::ejecuta(Dialogo& d) {
    VentanaDialogo v(*this, d);
    // Registered only while the window lives: it is a local object, and teselaCambiada and
    // posicion reach it through this pointer. Erasing the entry before returning keeps the pointer
    // from dangling.
    ventanas_[&d] = &v;
    v.ShowModal();
    ventanas_.erase(&d);
    // If the loop ended with the dialog still open, it is closed here as cancelled.
    if (!d.terminado)
        dialogos().termina(&d, DLGCANCEL, nullptr, nullptr);
}

void ConductorWx::teselaCambiada(Dialogo& d, TeselaViva& t) {
    auto it = ventanas_.find(&d);
    // ejecuta puts VentanaDialogo objects in the map, which is what the cast relies on. For a
    // dialog that is not on screen nothing is done; its window will read the tiles when it is
    // built.
    if (it != ventanas_.end())
        static_cast<VentanaDialogo*>(it->second)->actualiza(t);
}

// Copies the live window's position into the dialog, so that its next window opens in the same
// place. Without a window it answers the position last kept.
void ConductorWx::posicion(Dialogo& d, int& x, int& y) {
    auto it = ventanas_.find(&d);
    if (it != ventanas_.end()) {
        wxPoint p = it->second->GetPosition();
        d.x = p.x;
        d.y = p.y;
    }
    x = d.x;
    y = d.y;
}

}  // namespace anfitrion
