// The tunnel module's README walk in the host's window driven as a user
// drives it, with the keyboard and the mouse of the X server (xdotool): the
// menus opened and walked with the keys, the dialogs' buttons clicked, their
// texts typed and their lists chosen by keys. Real input goes to whatever
// window is in front, so these tests run alone on the display.
#include "tunnel/ordenes/tests/ventana_con_galerix.h"

#include "host/procesos.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

// The window driver that leaves every dialog to the user, keeping the
// dialogs shown (the one in front last).
class ConductorDelUsuario : public ConductorWx {
public:
    void ejecuta(Dialogo& d) override {
        vistos.push_back(d.nombre);
        enPantalla.push_back(&d);
        ConductorWx::ejecuta(d);
        enPantalla.pop_back();
    }
    std::vector<std::string> vistos;
    std::vector<Dialogo*> enPantalla;
};

// The shown modal window of a dialog (the newest of that title).
wxDialog* ventanaDe(const Dialogo& d) {
    const wxString titulo = wxString::FromUTF8(d.titulo());
    wxDialog* r = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dl = dynamic_cast<wxDialog*>(w); dl && dl->IsModal() && dl->IsShown() && dl->GetTitle() == titulo)
            r = dl;
    return r;
}

// The control of a tile in its dialog's window: the window makes one
// control of its kind per tile, in the order of the tiles (each cluster's
// tiles after it), as direct children of the dialog.
wxWindow* controlDe(const Dialogo& d, wxDialog* ventana, const std::string& clave) {
    auto deSuClase = [](const std::string& tipo, wxWindow* w) {
        if (tipo == "edit_box")
            return dynamic_cast<wxTextCtrl*>(w) != nullptr;
        if (tipo == "button")
            return dynamic_cast<wxButton*>(w) != nullptr;
        if (tipo == "toggle")
            return dynamic_cast<wxCheckBox*>(w) != nullptr;
        if (tipo == "radio_button")
            return dynamic_cast<wxRadioButton*>(w) != nullptr;
        if (tipo == "popup_list")
            return dynamic_cast<wxChoice*>(w) != nullptr;
        return false;
    };
    std::vector<size_t> orden;
    std::function<void(size_t)> recorre = [&](size_t i) {
        orden.push_back(i);
        for (size_t k = i + 1; k < d.teselas.size(); ++k)
            if (d.teselas[k].padre == i)
                recorre(k);
    };
    recorre(0);
    for (size_t i : orden) {
        if (d.teselas[i].clave != clave)
            continue;
        const std::string& tipo = d.teselas[i].tipo;
        size_t antes = 0;
        for (size_t j : orden) {
            if (j == i)
                break;
            if (d.teselas[j].tipo == tipo)
                ++antes;
        }
        for (wxWindow* w : ventana->GetChildren())
            if (deSuClase(tipo, w) && antes-- == 0) {
                // A control with a label shows the tile's: the right one.
                const std::string& etiqueta = d.teselas[i].etiqueta;
                if (tipo != "edit_box" && tipo != "popup_list" && !etiqueta.empty() &&
                    static_cast<wxControl*>(w)->GetLabelText() !=
                        wxControl::RemoveMnemonics(wxString::FromUTF8(etiqueta)))
                    return nullptr;
                return w;
            }
        return nullptr;
    }
    return nullptr;
}

// Where a control is on the screen, looked at from the user's side.
struct Vista {
    bool hay = false;
    bool activo = false;
    wxPoint centro;
    int seleccion = -1;
    std::string valor;
};

// The user at the keyboard and the mouse, in a thread of its own: real
// input through the X server (xdotool), the windows looked at through the
// toolkit's thread (`mira`), and every step checked on screen before the
// next, retried when the input was lost.
class Usuario {
public:
    Usuario(wxFrame* v, ConductorDelUsuario& c) : v_(v), c_(c) {
        v_->Bind(wxEVT_MENU_OPEN, &Usuario::abierto, this);
        v_->Bind(wxEVT_MENU_CLOSE, &Usuario::cerrado, this);
        v_->Bind(wxEVT_MENU_HIGHLIGHT, &Usuario::resaltado, this);
    }
    ~Usuario() {
        v_->Unbind(wxEVT_MENU_OPEN, &Usuario::abierto, this);
        v_->Unbind(wxEVT_MENU_CLOSE, &Usuario::cerrado, this);
        v_->Unbind(wxEVT_MENU_HIGHLIGHT, &Usuario::resaltado, this);
    }

    // What the function says, run on the toolkit's thread.
    template <class F>
    auto mira(F f) -> decltype(f()) {
        using T = decltype(f());
        auto p = std::make_shared<std::promise<T>>();
        std::future<T> r = p->get_future();
        wxTheApp->CallAfter([p, f] { p->set_value(f()); });
        return r.get();
    }

    bool esperaQue(const std::function<bool()>& condicion, int milisegundos) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
        while (std::chrono::steady_clock::now() < fin) {
            if (mira(condicion))
                return true;
            pausa(100);
        }
        return mira(condicion);
    }

    static void pausa(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    void xdotool(std::vector<std::string> a) {
        a.insert(a.begin(), "/usr/bin/xdotool");
        std::string salida;
        if (ejecutaPrograma(a, &salida) != 0)
            fallos.push_back("xdotool " + a[1] + ": " + salida);
    }
    void tecla(const std::string& t) {
        xdotool({"key", t});
        pausa(120);
    }
    void clic(const wxPoint& p) {
        xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
        pausa(80);
        xdotool({"click", "1"});
        pausa(150);
    }

    // The item of a pull-down chosen with the keyboard: F10 opens the menu
    // bar, the arrows go to the pull-down and down to the item, Return
    // chooses it. What is open and lit is followed on screen.
    bool eligeMenu(const std::string& titulo, const std::string& etiqueta) {
        struct Destino {
            wxMenu* menu = nullptr;
            int id = wxID_NONE;
            size_t items = 0;
        };
        const Destino d = mira([&] {
            Destino r;
            wxMenuBar* barra = v_->GetMenuBar();
            for (size_t i = 0; i < barra->GetMenuCount(); ++i)
                if (barra->GetMenuLabelText(i).utf8_string() == titulo) {
                    r.menu = barra->GetMenu(i);
                    r.items = r.menu->GetMenuItemCount();
                    for (wxMenuItem* it : r.menu->GetMenuItems())
                        if (!it->IsSeparator() && it->GetItemLabelText().utf8_string() == etiqueta)
                            r.id = it->GetId();
                }
            return r;
        });
        if (!d.menu || d.id == wxID_NONE) {
            fallos.push_back("no hay " + titulo + " > " + etiqueta);
            return false;
        }
        for (int intento = 0; intento < 4; ++intento) {
            enfoca(v_);
            tecla("F10");
            if (!esperaQue([&] { return abierto_ != nullptr; }, 3000))
                continue;
            for (size_t k = 0; k < 6 && !mira([&] { return abierto_ == d.menu; }); ++k)
                tecla("Right");
            if (!mira([&] { return abierto_ == d.menu; })) {
                tecla("Escape");
                tecla("Escape");
                continue;
            }
            for (size_t k = 0; k < d.items + 2 && !mira([&] { return abierto_ == d.menu && resaltado_ == d.id; }); ++k)
                tecla("Down");
            if (!mira([&] { return abierto_ == d.menu && resaltado_ == d.id; })) {
                tecla("Escape");
                tecla("Escape");
                continue;
            }
            tecla("Return");
            return true;
        }
        fallos.push_back("no se pudo elegir " + titulo + " > " + etiqueta);
        return false;
    }

    // Waits for the dialog in front.
    bool esperaDialogo(const std::string& nombre) {
        if (esperaQue(
                [&] {
                    if (c_.enPantalla.empty() || c_.enPantalla.back()->nombre != nombre)
                        return false;
                    wxDialog* w = ventanaDe(*c_.enPantalla.back());
                    return w && w->IsShownOnScreen();
                },
                30000)) {
            pausa(200);
            return true;
        }
        fallos.push_back("no se mostró " + nombre);
        return false;
    }

    // A tile of the dialog in front as the user sees it; its window is raised
    // (no window manager: raising gives it the keyboard).
    Vista ve(const std::string& clave) {
        return mira([&] { return vistaAhora(clave); });
    }
    // The same, on the toolkit's thread.
    Vista vistaAhora(const std::string& clave) {
        Vista r;
        if (c_.enPantalla.empty())
            return r;
        Dialogo& d = *c_.enPantalla.back();
        if (const TeselaViva* t = d.tesela(clave))
            r.valor = t->valor;
        wxDialog* w = ventanaDe(d);
        wxWindow* c = w ? controlDe(d, w, clave) : nullptr;
        if (!c)
            return r;
        wxWindow* foco = wxWindow::FindFocus();
        if (!foco || (foco != w && !w->IsDescendant(foco)))
            w->Raise();
        r.hay = c->IsShownOnScreen();
        r.activo = c->IsEnabled();
        const wxRect rect = c->GetScreenRect();
        r.centro = wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
        if (auto* ch = dynamic_cast<wxChoice*>(c))
            r.seleccion = ch->GetSelection();
        // What a text tile shows (its tile takes it only as it is typed).
        if (auto* e = dynamic_cast<wxTextCtrl*>(c))
            r.valor = e->GetValue().utf8_string();
        return r;
    }

    // A click on the button (or radio button) of the dialog in front, once
    // its tile is shown and enabled; then `hecho` must come true (the click
    // is given again when it was lost).
    bool pulsa(const std::string& dialogo, const std::string& clave, const std::function<bool()>& hecho) {
        Vista c;
        for (int intento = 0; intento < 3; ++intento) {
            esperaQue([&] { return !c_.enPantalla.empty() && c_.enPantalla.back()->nombre == dialogo; }, 10000);
            c = ve(clave);
            if (!c.hay || !c.activo) {
                pausa(300);
                continue;
            }
            clic(c.centro);
            if (esperaQue(hecho, 15000))
                return true;
        }
        fallos.push_back(dialogo + ": no se pudo pulsar " + clave +
                         (!c.hay      ? " (no se ve)"
                          : !c.activo ? " (desactivada)"
                                      : ""));
        return false;
    }

    // The item of a popup list chosen by keys: a click opens the list, the
    // arrows go to the item from the one shown, Return takes it.
    bool eligeEnLista(const std::string& dialogo, const std::string& clave, int indice) {
        for (int intento = 0; intento < 4; ++intento) {
            Vista c = ve(clave);
            if (!c.hay || !c.activo) {
                pausa(300);
                continue;
            }
            if (c.seleccion == indice)
                return true;
            clic(c.centro);
            pausa(400);
            const int paso = indice - std::max(c.seleccion, 0);
            for (int k = 0; k < std::abs(paso); ++k)
                tecla(paso > 0 ? "Down" : "Up");
            tecla("Return");
            if (esperaQue([&] { return vistaAhora(clave).seleccion == indice; }, 3000))
                return true;
            tecla("Escape");
        }
        fallos.push_back(dialogo + ": no se pudo elegir " + std::to_string(indice) + " en " + clave);
        return false;
    }

    // A text typed into a text tile: a click puts the cursor in it, Ctrl+A
    // takes what it held, the keys type over it, Tab leaves it.
    bool escribe(const std::string& dialogo, const std::string& clave, const std::string& texto) {
        for (int intento = 0; intento < 4; ++intento) {
            Vista c = ve(clave);
            if (!c.hay || !c.activo) {
                pausa(300);
                continue;
            }
            clic(c.centro);
            if (!esperaQue(
                    [&] {
                        wxDialog* w = c_.enPantalla.empty() ? nullptr : ventanaDe(*c_.enPantalla.back());
                        return w && wxWindow::FindFocus() == controlDe(*c_.enPantalla.back(), w, clave);
                    },
                    2000))
                continue;
            tecla("ctrl+a");
            if (texto.empty())
                tecla("BackSpace");
            else
                xdotool({"type", "--delay", "60", texto});
            pausa(150);
            if (ve(clave).valor != texto)
                continue;
            tecla("Tab");
            return true;
        }
        fallos.push_back(dialogo + ": no se pudo escribir '" + texto + "' en " + clave);
        return false;
    }

    // A click at a pixel of the drawing view.
    void clicEnVista(int x, int y) {
        const wxPoint p = mira([&] {
            enfocaAhora(v_);
            const wxSize t = v_->GetClientSize();
            wxWindow* vista = wxFindWindowAtPoint(v_->ClientToScreen(wxPoint(t.x / 2, t.y / 3)));
            return vista ? vista->ClientToScreen(wxPoint(x, y)) : wxPoint(-1, -1);
        });
        clic(p);
    }

    std::vector<std::string> fallos;

private:
    static void enfocaAhora(wxFrame* v) {
        if (!v->IsActive())
            v->Raise();
    }
    void enfoca(wxFrame* v) {
        const wxPoint p = mira([&] {
            enfocaAhora(v);
            return v->ClientToScreen(wxPoint(v->GetClientSize().x / 2, v->GetClientSize().y / 3));
        });
        xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
        pausa(150);
    }
    void abierto(wxMenuEvent& e) {
        e.Skip();
        abierto_ = e.GetMenu();
        resaltado_ = wxID_NONE;
    }
    void cerrado(wxMenuEvent& e) {
        e.Skip();
        if (e.GetMenu() == abierto_)
            abierto_ = nullptr;
    }
    void resaltado(wxMenuEvent& e) {
        e.Skip();
        resaltado_ = e.GetMenuId();
    }

    wxFrame* v_;
    ConductorDelUsuario& c_;
    // Only the toolkit's thread reads and writes these.
    wxMenu* abierto_ = nullptr;
    int resaltado_ = wxID_NONE;
};

// Runs the window's events while the user's thread works, and waits for
// that thread; past ten minutes the test fails with `sinFin` and the
// process ends (a user stuck before a dialog would hang the whole run).
void corre(wxGUIEventLoop& bucle, std::thread& usuario, const char* sinFin) {
    wxTimer limite;
    limite.Bind(wxEVT_TIMER, [sinFin](wxTimerEvent&) {
        ADD_FAILURE() << sinFin;
        std::fflush(nullptr);
        std::_Exit(1);
    });
    limite.StartOnce(600000);
    bucle.Run();
    limite.Stop();
    usuario.join();
}

}  // namespace

// The README's walk again, with nothing but the keyboard and the mouse: the
// menus opened with F10 and walked with the arrows, the dialogs' buttons
// clicked, their lists chosen by keys, the sheets' insertion point clicked
// in the view. The same files come out: the PDF of the areas, which qpdf
// checks, and the saved sheets, which ezdxf audits clean.
TEST_F(VentanaConGalerix, ElPaseoDelReadmeConTecladoYRaton) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas_galerix::hayEzdxf(), "python3-ezdxf no está instalado");
    QUORVEL_REQUIERE_COMPROBADOR(fs::exists("/usr/bin/qpdf"), "qpdf no está instalado");
    QUORVEL_REQUIERE_COMPROBADOR(fs::exists("/usr/bin/xdotool"), "xdotool no está instalado");
    const AbridorDePrueba abridor(dir);
    const std::string& abiertos = abridor.abiertos;

    abre(obra + "/variante.dxf", QUORVEL_GALERIX);
    Sesion& s = sesion();
    s.variables().ajustaVistaAExtension();
    v->Refresh();
    pruebas::procesaEventos(300);
    const size_t eje = s.bd().cuentaVivas();
    pruebas::escribeTexto(dir / "inicio.txt", "orden KVR5_GALERIX_ABRIRPROYECTO\nfichero " + obra + "/variante.prj\n");
    Guion inicio(s);
    std::string error;
    ASSERT_TRUE(inicio.carga(dir / "inicio.txt", error)) << error;
    ASSERT_TRUE(ejecutaGuionEnVentana(v, inicio, error)) << error;
    ASSERT_TRUE(contiene(historialVentana(v), "Proyecto abierto: variante")) << historialVentana(v);

    const std::string medidos = obra + "/medidos.tra", pdf = obra + "/areas.pdf", hojas = obra + "/hojas.dxf";
    respuestas = {medidos, medidos, pdf, hojas};
    ConductorDelUsuario conductor;
    dialogos().fijaConductor(&conductor);
    const size_t registrado = registroVentana(v).size();
    Usuario u(v, conductor);
    std::vector<std::string> ordenes;
    std::string ficheroDelDialogo;

    wxGUIEventLoop bucle;
    std::thread usuario([&] {
        // Each command ends with no dialog open, no command running, and
        // the status bar back to its prompt.
        auto terminada = [&](const std::string& orden) {
            if (!u.esperaQue(
                    [&] {
                        return conductor.enPantalla.empty() && dialogos().abiertos().empty() && !s.ordenEnCurso() &&
                               v->GetStatusBar()->GetStatusText(0) == "Orden:";
                    },
                    60000))
                u.fallos.push_back(orden + " no terminó");
            ordenes.push_back(orden);
        };
        auto enFrente = [&](const std::string& nombre) {
            return
                [&, nombre] { return !conductor.enPantalla.empty() && conductor.enPantalla.back()->nombre == nombre; };
        };
        auto cerrado = [&](const std::string& nombre) {
            return [&, nombre] {
                for (Dialogo* d : conductor.enPantalla)
                    if (d->nombre == nombre)
                        return false;
                return true;
            };
        };
        auto respondidas = [&](size_t quedan) { return [&, quedan] { return respuestas.size() == quedan; }; };

        if (u.eligeMenu("Túneles", "Calcular perfiles...") && u.esperaDialogo("CalculaPerfiles")) {
            u.pulsa("CalculaPerfiles", "perfiles", respondidas(3));
            u.pulsa("CalculaPerfiles", "aceptar", cerrado("CalculaPerfiles"));
        }
        terminada("Calcular perfiles...");

        if (u.eligeMenu("Túneles", "Listado de áreas...") && u.esperaDialogo("ConfigListadoAreas")) {
            u.pulsa("ConfigListadoAreas", "botonFichero", respondidas(2));
            u.pulsa("ConfigListadoAreas", "aceptar", enFrente("ListadoAreas"));
            if (u.esperaDialogo("ListadoAreas")) {
                u.pulsa("ListadoAreas", "imprimir", enFrente("listado51"));
                if (u.esperaDialogo("listado51")) {
                    u.pulsa("listado51", "pdf", [&] { return u.vistaAhora("pdf").valor == "1"; });
                    u.pulsa("listado51", "aceptar", respondidas(1));
                }
                u.pulsa("ListadoAreas", "accept", cerrado("ListadoAreas"));
            }
        }
        terminada("Listado de áreas...");

        // A3 sheets at 1:100, with their frames; the point clicked in the view.
        if (u.eligeMenu("Túneles", "Dibujar perfiles (hojas)...") && u.esperaDialogo("DibujarPerfiles2")) {
            ficheroDelDialogo = u.ve("fichero").valor;
            u.eligeEnLista("DibujarPerfiles2", "dimpapel", 2);
            u.eligeEnLista("DibujarPerfiles2", "escala", 8);
            if (u.pulsa("DibujarPerfiles2", "aceptar", cerrado("DibujarPerfiles2")))
                for (int intento = 0; intento < 3 && u.mira([&] { return s.ordenEnCurso(); }); ++intento) {
                    u.pausa(300);
                    u.clicEnVista(300, 250);
                    u.esperaQue([&] { return !s.ordenEnCurso(); }, 10000);
                }
        }
        terminada("Dibujar perfiles (hojas)...");

        if (u.eligeMenu("Archivo", "Guardar como..."))
            u.esperaQue(respondidas(0), 20000);
        terminada("Guardar como...");
        wxTheApp->CallAfter([&] { bucle.Exit(); });
    });
    // The walk, however long a busy machine makes it, has its limit.
    corre(bucle, usuario, "el paseo no terminó");
    dialogos().fijaConductor(nullptr);
    abridor.restaura();

    for (const std::string& f : u.fallos)
        ADD_FAILURE() << f;
    EXPECT_EQ(ordenes.size(), 4u);
    EXPECT_TRUE(conductor.fallos().empty()) << conductor.fallos()[0];
    EXPECT_EQ(conductor.vistos, (std::vector<std::string>{"CalculaPerfiles", "ConfigListadoAreas", "ListadoAreas",
                                                          "listado51", "DibujarPerfiles2"}));
    EXPECT_EQ(ficheroDelDialogo, "medidos.tra");
    EXPECT_TRUE(respuestas.empty()) << "sin pedir: " << respuestas.front();
    EXPECT_TRUE(alertas.empty()) << alertas[0];
    for (const std::string& e : elegidos)
        EXPECT_FALSE(contiene(e, "proyecto")) << e;
    const auto reg = registroVentana(v);
    for (size_t k = registrado; k < reg.size(); ++k)
        EXPECT_FALSE(contiene(reg[k], "FALLO")) << reg[k];
    EXPECT_GT(s.bd().cuentaVivas(), eje);
    s.variables().ajustaVistaAExtension();
    v->Refresh();
    pruebas::procesaEventos(400);
    pruebas::capturaSiSePide(v, "paseo_teclado_hojas");

    EXPECT_EQ(v->GetTitle().utf8_string(), "hojas.dxf - Anfitrión");
    compruebaFinDelPaseo(dir, hojas, pdf, abiertos);
}

// The text height typed into the profiles dialog with the keyboard, as a
// Spanish user types it: a decimal comma is a point, and a text that is not
// one finite number leaves the stored height as it was. Each time the dialog
// is opened from the menu, the height typed, "P.K." clicked (the next
// change writes the settings) and the dialog left with Escape.
TEST_F(VentanaConGalerix, AlturaDeTextoTecleadaEnElDialogoDePerfiles) {
    QUORVEL_REQUIERE_COMPROBADOR(fs::exists("/usr/bin/xdotool"), "xdotool no está instalado");
    abre("", QUORVEL_GALERIX);
    Sesion& s = sesion();
    {
        ConductorQueAnota wx;
        eligeConPasos(Paso("Abrir proyecto...", {}, {obra + "/variante.prj"}), wx);
    }
    const struct {
        const char* texto;
        const char* guardada;
    } casos[] = {{"0,35", "0.350"},  {"12a", "0.350"},     {"1e999", "0.350"}, {" 2,5 ", "2.500"},
                 {"2,5,1", "2.500"}, {"1.234,5", "2.500"}, {"", "2.500"},      {"0.75", "0.750"}};
    auto guardada = [] {
        plataforma::ValorRegistro valor;
        if (!plataforma::registro().lee(plataforma::RaizRegistro::Maquina,
                                        "Software\\Quorvel\\XkeGalerix\\Config\\Tunel", "AlturaTexto", valor))
            return std::string("<no está>");
        return valor.comoTexto();
    };
    ConductorDelUsuario conductor;
    dialogos().fijaConductor(&conductor);
    Usuario u(v, conductor);
    std::vector<std::string> leidas;
    wxGUIEventLoop bucle;
    std::thread usuario([&] {
        for (const auto& c : casos) {
            const std::string caso = std::string("'") + c.texto + "'";
            if (u.eligeMenu("Túneles", "Dibujar perfiles...") && u.esperaDialogo("DibujarPerfiles2")) {
                u.escribe("DibujarPerfiles2", "alttexto", c.texto);
                const std::string antes = u.ve("pk").valor;
                u.pulsa("DibujarPerfiles2", "pk", [&] { return u.vistaAhora("pk").valor != antes; });
                for (int intento = 0; intento < 3 && !u.mira([&] { return conductor.enPantalla.empty(); }); ++intento) {
                    u.ve("alttexto");  // the dialog raised: the key goes to it
                    u.tecla("Escape");
                    u.esperaQue([&] { return conductor.enPantalla.empty(); }, 5000);
                }
            }
            if (!u.esperaQue([&] { return conductor.enPantalla.empty() && !s.ordenEnCurso(); }, 30000))
                u.fallos.push_back(caso + ": el diálogo no se cerró");
            leidas.push_back(u.mira(guardada));
        }
        wxTheApp->CallAfter([&] { bucle.Exit(); });
    });
    corre(bucle, usuario, "la prueba no terminó");
    dialogos().fijaConductor(nullptr);
    for (const std::string& f : u.fallos)
        ADD_FAILURE() << f;
    EXPECT_TRUE(conductor.fallos().empty()) << conductor.fallos()[0];
    ASSERT_EQ(leidas.size(), std::size(casos));
    for (size_t i = 0; i < leidas.size(); ++i)
        EXPECT_EQ(leidas[i], casos[i].guardada) << "'" << casos[i].texto << "'";
    EXPECT_EQ(conductor.vistos.size(), std::size(casos));
}
