#pragma once
// The plug-in's dialogs. Their layout lives in ".dcl" files among the
// support files; DialogoDCL loads one, creates a dialog of it where the user
// last left it, binds tile actions and runs it; CallBackDCL gives an action
// the tile operations of the dialog that called it and closes that dialog,
// keeping its position. Every tile action runs inside one common callback
// that stops any exception there (an error has ended the command's dialogs
// already), and the "ayuda" button of every dialog shows its help topic.
//
// Dialog files are taken only from the plug-in's support folders (the
// user's copy first, then the installation's), the module folder and the
// host's support search path; the host never runs the files' "action"
// attributes.
#include "host/dialogos.h"

#include <functional>
#include <string>

namespace galerix {

class ImplDialogoDCL {
public:
    ImplDialogoDCL() = default;
    ImplDialogoDCL(const ImplDialogoDCL&) = delete;
    ImplDialogoDCL& operator=(const ImplDialogoDCL&) = delete;
    virtual ~ImplDialogoDCL();

    // Tile reads answer the host's status and change the output only on RTNORM.
    int leeEntero(int& valor, const char* clave);
    int leeReal(double& valor, const char* clave);
    // Up to 999 characters: the dialogs' long texts (paths, titles) are read
    // whole; a caller that keeps 255 uses leeTextoLimitado.
    int leeTexto(std::string& valor, const char* clave);
    int leeTextoLimitado(char* valor, int tam, const char* clave);
    int getEntero(const char* clave);
    int escribeEntero(const char* clave, int valor);
    // With the caller's printf format; "-" when the value is not finite.
    int escribeReal(const char* clave, double valor, const char* formato);
    int escribeTexto(const char* clave, const char* texto);
    // 0 enable, 1 disable, 2 focus, 3 select the edit text, 4 flip the image.
    int cambiaModo(const char* clave, short modo);
    int activa(const char* clave, bool activo);
    int iniciaLista(const char* clave, short operacion, short indice);
    int anadeLista(const char* texto);
    int terminaLista();
    void setFicheroAyuda(const char* nombre) { ficheroAyuda_ = nombre; }
    void setClaveAyuda(const char* clave) { claveAyuda_ = clave; }

    // The keys of the dialog's position in section "Dialogos": DCL file,
    // "_", dialog, "_x" or "_y", in lower case; false without both names.
    bool clavesPosicion(std::string& x, std::string& y) const;
    // The help folder of the installation joined with the help file's name.
    std::string rutaFicheroAyuda() const;
    const char* claveAyuda() const { return claveAyuda_; }
    const char* ficheroAyuda() const { return ficheroAyuda_; }
    ads_hdlg handle() const { return dialogo_; }

protected:
    ads_hdlg dialogo_ = nullptr;
    const char* ficheroDCL_ = nullptr;
    const char* ficheroAyuda_ = nullptr;
    const char* nombreDialogo_ = nullptr;
    const char* claveAyuda_ = nullptr;
    int idDCL_ = -1;
};

// One bound tile action.
struct AccionDCL {
    const char* clave = nullptr;
    CLIENTFUNC funcion = nullptr;
    void* usuario = nullptr;
};

class DialogoDCL : public ImplDialogoDCL {
public:
    static constexpr int MAX_ACCIONES = 50;
    // The DCL file's bare name (no folder, no extension) and the dialog's;
    // both texts must outlive the dialog. The third text is not used.
    DialogoDCL(const char* ficheroDCL, const char* nombreDialogo, const char* = nullptr);
    ~DialogoDCL() override;
    // Binds the action; with both the function and the pointer a new entry,
    // with one of them null the first entry of the key takes the other (a new
    // entry when there is none). -5001 when 50 actions are bound already.
    int setAccion(const char* clave, CLIENTFUNC funcion, void* usuario);
    // Runs the dialog; `estado` is the status it was closed with (0 when it
    // was never created, or terminated by an error).
    int ejecuta(int& estado);
    bool creado() const { return creado_; }
    // Whether the last run ended because an error closed every dialog (its
    // status is then 0, as for a cancel).
    bool terminadoPorError() const { return terminadoPorError_; }
    int numeroAcciones() const { return nAcciones_; }

private:
    void creaDialogo();
    bool creado_ = false;
    bool terminadoPorError_ = false;
    int nAcciones_ = 0;
    AccionDCL acciones_[MAX_ACCIONES];
};

class CallBackDCL : public ImplDialogoDCL {
public:
    explicit CallBackDCL(const ads_callback_packet* paquete);
    static bool esDobleClick(const ads_callback_packet* paquete) { return paquete->reason == CBR_DOUBLE_CLICK; }
    // Closes the dialog with the status and keeps its position for the next time.
    int terminaDialogo(int estado);
};

// True while a tile action runs.
bool estaEnCallbackDCL();
// Open dialogs (also those deeper than the 20 remembered).
int numeroDialogosAbiertos();
// The question for a dialog file that is nowhere: title, chosen path; false
// when the user cancelled. None by default (the question is then cancelled).
using SelectorFicheroDCL = std::function<bool(const std::string& titulo, std::string& ruta)>;
void fijaSelectorFicheroDCL(SelectorFicheroDCL selector);

// The path of the DCL file named (bare name, or a full path); when it is
// nowhere, the user is asked for it; empty when the user chose none (after
// alert (0,5,2)).
std::string buscaFicheroDCL(const char* nombre);
// The topic of the help key in the map file (lines "key = topic"); empty
// when the key has no line.
std::string buscaTemaAyuda(const std::string& rutaMapa, const char* clave);

}  // namespace galerix
