#pragma once
// Dialogs of the host: dialog definition files loaded, dialogs created from
// them, run modally by a driver (the scripted one or the window's), tiles read
// and set, lists filled, images drawn, the dialogs' stack.
#include "host/codigos.h"
#include "host/dcl.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef void* ads_hdlg;

struct ads_callback_packet {
    ads_hdlg dialog;
    char* tile;
    char* value;
    void* client_data;
    int reason;
    long x, y;
};
typedef void (*CLIENTFUNC)(ads_callback_packet*);

// Reasons of a callback.
constexpr int CBR_SELECT = 1;
constexpr int CBR_LOST_FOCUS = 2;
constexpr int CBR_DRAG = 3;
constexpr int CBR_DOUBLE_CLICK = 4;
// Closing statuses.
constexpr int DLGCANCEL = 0;
constexpr int DLGOK = 1;
// List operations and tile modes.
constexpr short LIST_CHANGE = 1;
constexpr short LIST_APPEND = 2;
constexpr short LIST_NEW = 3;
constexpr short MODE_ENABLE = 0;
constexpr short MODE_DISABLE = 1;
constexpr short MODE_SETFOCUS = 2;
constexpr short MODE_SETSEL = 3;
constexpr short MODE_FLIP = 4;
constexpr int TILE_STR_LIMIT = 255;

extern "C" {
int ads_load_dialog(const char* fichero, int* id);
int ads_unload_dialog(int id);
int ads_new_dialog(const char* nombre, int id, CLIENTFUNC porDefecto, ads_hdlg* dialogo);
int ads_new_positioned_dialog(const char* nombre, int id, CLIENTFUNC porDefecto, int x, int y, ads_hdlg* dialogo);
int ads_start_dialog(ads_hdlg dialogo, int* estado);
int ads_done_dialog(ads_hdlg dialogo, int estado);
int ads_done_positioned_dialog(ads_hdlg dialogo, int estado, int* x, int* y);
int ads_term_dialog();
int ads_action_tile(ads_hdlg dialogo, const char* clave, CLIENTFUNC accion);
int ads_client_data_tile(ads_hdlg dialogo, const char* clave, void* datos);
int ads_get_tile(ads_hdlg dialogo, const char* clave, char* valor, int tam);
int ads_set_tile(ads_hdlg dialogo, const char* clave, const char* valor);
int ads_mode_tile(ads_hdlg dialogo, const char* clave, short modo);
int ads_start_list(ads_hdlg dialogo, const char* clave, short operacion, short indice);
int ads_add_list(const char* texto);
int ads_end_list();
int ads_start_image(ads_hdlg dialogo, const char* clave);
int ads_dimensions_tile(ads_hdlg dialogo, const char* clave, short* ancho, short* alto);
int ads_fill_image(int x, int y, int ancho, int alto, int color);
int ads_vector_image(int x1, int y1, int x2, int y2, int color);
int ads_slide_image(int x, int y, int ancho, int alto, const char* diapositiva);
int ads_end_image();
}

namespace anfitrion {

// One drawing operation of an image tile, in the tile's pixels.
struct OpImagen {
    enum Tipo { Relleno, Vector } tipo;
    int x1, y1, x2, y2;  // rectangle (x, y, width, height) or segment
    int color;
};

struct TeselaViva {
    std::string clave, tipo, etiqueta, valor;
    const Tesela* def = nullptr;
    size_t padre = static_cast<size_t>(-1);  // index of the enclosing tile
    bool activa = true;
    bool resaltada = false;       // image highlight (mode 4)
    bool seleccionTexto = false;  // mode 3
    std::vector<std::string> lista;
    std::vector<OpImagen> imagen;
    CLIENTFUNC accion = nullptr;
    void* datos = nullptr;
    bool multiple() const { return def && def->verdadero("multiple_select"); }
    bool esLista() const { return tipo == "list_box" || tipo == "popup_list"; }
    bool esGrupoRadio() const {
        return tipo.find("radio_row") != std::string::npos || tipo.find("radio_column") != std::string::npos;
    }
    // Whether the window shows tiles of its kind.
    bool visible() const;
    // The tile's size in pixels, from its width and height in characters.
    void dimensiones(short& ancho, short& alto) const;
};

struct Dialogo {
    std::string nombre;
    int dcl = -1;
    std::shared_ptr<const DefinicionDcl> definicion;
    const Tesela* raiz = nullptr;
    std::vector<TeselaViva> teselas;  // in definition order, the dialog first
    CLIENTFUNC porDefecto = nullptr;
    int x = -1, y = -1;
    bool terminado = false;
    bool enMarcha = false;
    int estado = DLGCANCEL;
    std::string foco;
    TeselaViva* tesela(const std::string& clave);
    std::string titulo() const;
    // Whether a user can reach the tile in the window: it is of a kind the
    // window shows, and it and every cluster around it are enabled.
    bool alAlcance(const TeselaViva& t) const;
};

// A step of the scripted user of a dialog.
struct PasoDialogo {
    enum Tipo { Pon, Pulsa, Espera, Cierra, Mueve, Imagen } tipo;
    std::string clave, valor;
    int razon = CBR_SELECT;
    int x = 0, y = 0;
};
// "pon KEY VALUE", "pulsa KEY [doble]", "espera KEY VALUE", "cierra STATUS",
// "mueve X Y", "imagen KEY X Y"; false when the text is no step.
bool leePasoDialogo(const std::string& texto, PasoDialogo& paso);
// Why a user could not take the step on the dialog as the window shows it
// (a tile that is missing, disabled or not shown; for a radio cluster, the
// button it names); empty when the step can be taken. Both drivers refuse
// such a step, as the window would.
std::string rechazoPaso(const Dialogo& d, const PasoDialogo& paso);

// The front end that runs dialogs modally.
class ConductorDialogos {
public:
    virtual ~ConductorDialogos() = default;
    // Runs the dialog until it is done or terminated.
    virtual void ejecuta(Dialogo& d) = 0;
    // The program changed a tile (value, list, mode, image).
    virtual void teselaCambiada(Dialogo&, TeselaViva&) {}
    // The position of the dialog's top-left corner now.
    virtual void posicion(Dialogo& d, int& x, int& y) {
        x = d.x;
        y = d.y;
    }
};

// The scripted user: for each dialog name a queue of steps, played as the
// modal loop would play the user's actions.
class ConductorGuionDialogos : public ConductorDialogos {
public:
    void anade(const std::string& dialogo, const PasoDialogo& paso) { pasos_[dialogo].push_back(paso); }
    void ejecuta(Dialogo& d) override;
    void posicion(Dialogo& d, int& x, int& y) override;
    const std::vector<std::string>& fallos() const { return fallos_; }

private:
    std::map<std::string, std::deque<PasoDialogo>> pasos_;
    std::vector<std::string> fallos_;
};

class GestorDialogos {
public:
    GestorDialogos();
    int carga(const std::string& fichero, int& id);
    int descarga(int id);
    int crea(const std::string& nombre, int id, CLIENTFUNC porDefecto, int x, int y, ads_hdlg& h);
    int ejecuta(ads_hdlg h, int& estado);
    int termina(ads_hdlg h, int estado, int* x, int* y);
    int terminaTodos();
    Dialogo* dialogo(ads_hdlg h);
    // What a user does on a tile: the value changes as the control says and the
    // tile's action (else the dialog's default one, else the standard one of
    // accept and cancel) runs with the reason.
    void usuario(Dialogo& d, const std::string& clave, const std::string* valor, int razon, long x = 0, long y = 0);
    // The user closes the window (Escape): as pressing the cancel tile.
    void cancela(Dialogo& d);
    void fijaConductor(ConductorDialogos* c);
    ConductorDialogos& conductor() { return *conductor_; }
    bool enCallback() const { return enCallback_ > 0; }
    // Dialogs created and not yet closed, the innermost last.
    const std::vector<std::unique_ptr<Dialogo>>& abiertos() const { return abiertos_; }
    // Support folders for the DCL files and their includes.
    void fijaCarpetas(std::vector<std::string> c) { carpetas_ = std::move(c); }

    // List and image filling.
    int iniciaLista(ads_hdlg h, const std::string& clave, short op, short indice);
    int anadeLista(const std::string& texto);
    int terminaLista();
    int iniciaImagen(ads_hdlg h, const std::string& clave);
    int anadeImagen(const OpImagen& op);
    int diapositiva(int x, int y, int ancho, int alto, const std::string& nombre);
    int terminaImagen();

    int fijaValor(Dialogo& d, TeselaViva& t, const std::string& valor);

private:
    void despacha(Dialogo& d, TeselaViva& t, int razon, long x, long y);
    void accionEstandar(Dialogo& d, TeselaViva& t);
    std::map<int, std::shared_ptr<const DefinicionDcl>> ficheros_;
    int siguienteId_ = 0;
    std::vector<std::unique_ptr<Dialogo>> abiertos_;
    std::unique_ptr<ConductorDialogos> porDefecto_;
    ConductorDialogos* conductor_;
    int enCallback_ = 0;
    std::vector<std::string> carpetas_;
    // The list or image being filled.
    Dialogo* dLista_ = nullptr;
    std::string cLista_;
    short opLista_ = 0, indiceLista_ = 0;
    std::vector<std::string> nuevos_;
    Dialogo* dImagen_ = nullptr;
    std::string cImagen_;
    std::vector<OpImagen> ops_;
};

GestorDialogos& dialogos();

// Slides: a text file of ours, one operation a line in a 0..1000 square,
// "vector x1 y1 x2 y2 colour" or "relleno x y width height colour".
bool leeDiapositiva(const std::string& ruta, std::vector<OpImagen>& ops);

}  // namespace anfitrion
