#pragma once
// The host's programming interface, as the modules call it. Texts are UTF-8.
// Every call answers the statuses a host gives (RTNORM on success, RTERROR,
// RTCAN when the user cancelled).
#include "host/base_datos.h"
#include "host/codigos.h"
#include "host/resbuf.h"

#include <string>

extern "C" {

// --- module lifecycle and functions
int acrxUnlockApplication(void* appId);
bool acrxRegisterAppMDIAware(void* appId);
int acedDefun(const char* nombre, int codigo);
int acedUndef(const char* nombre, int codigo);
int acedGetFunCode();
int acedRetVoid();
int acedRetStr(const char* texto);
int acedRetT();
int acedRetNil();
int ads_queueexpr(const char* expresion);
int acedInvoke(const resbuf* argumentos, resbuf** resultado);
int acedArxLoad(const char* ruta);
int acedArxUnload(const char* ruta);
resbuf* acedArxLoaded();
int acedFindFile(const char* nombre, char* resultado, size_t tam);
const char* acedGetAppName();

// --- command line, prompts and input
int acedAlert(const char* texto);
int acedPrompt(const char* texto);
int acutPrintf(const char* formato, ...) __attribute__((format(printf, 1, 2)));
int acedGetPoint(const ads_real* base, const char* mensaje, ads_real* resultado);
int acedEntSel(const char* mensaje, ads_name entidad, ads_point punto);
int acedUsrBrk();
// Keywords allowed at the next input call ("Dibujar Listar"); the capitals
// of each keyword are the least answer.
int acedInitGet(int banderas, const char* palabras);
int acedGetKword(const char* mensaje, char* resultado, size_t tam);
// The keyword of the last input answered with RTKWORD.
int acedGetInput(char* resultado, size_t tam);
int acedMenuCmd(const char* orden);
bool acedIsMenuGroupLoaded(const char* grupo);
void* acedGetAcadDwgView();

// --- system variables
int acedGetVar(const char* nombre, resbuf* resultado);
int acedSetVar(const char* nombre, const resbuf* valor);

// --- host commands: (type, value) pairs ended by RTNONE (or 0)
int acedCommand(int tipo, ...);
int acedCmd(const resbuf* lista);

// --- drawing database
int acdbEntMake(const resbuf* lista);
int acdbEntMod(const resbuf* lista);
resbuf* acdbEntGet(const ads_name entidad);
resbuf* acdbEntGetX(const ads_name entidad, const resbuf* apps);
int acdbEntDel(const ads_name entidad);
int acdbEntLast(ads_name resultado);
int acdbEntNext(const ads_name entidad, ads_name resultado);
resbuf* acdbTblSearch(const char* tabla, const char* nombre, int siguiente);
resbuf* acdbTblNext(const char* tabla, int rebobina);
int acdbRegApp(const char* aplicacion);
int acedSSGet(const char* modo, const void* p1, const void* p2, const resbuf* filtro, ads_name conjunto);
int acedSSLength(const ads_name conjunto, int32_t* longitud);
int acedSSName(const ads_name conjunto, int32_t i, ads_name entidad);
int acedSSFree(const ads_name conjunto);
// Between world (0), user (1, the world here), an entity's own system (its
// extrusion, DXF's arbitrary axis rule) and the system of a normal vector.
int acedTrans(const ads_real* punto, const resbuf* desde, const resbuf* hasta, int desplazamiento, ads_real* resultado);

// --- status-bar progress meter
int acedSetStatusBarProgressMeter(const char* etiqueta, int minimo, int maximo);
int acedSetStatusBarProgressMeterPos(int posicion);
void acedRestoreStatusBar();

// --- what the host adds for the modules on this platform
// Yes/No question over the host window (1 yes, 0 no, -1 when the user
// closed the box or pressed Escape).
int anfitrionPreguntaSiNo(const char* texto, const char* titulo, int porDefecto);
// A file dialog of the host: modo 0 open (the file must exist), 1 save (asks
// before replacing a file), 2 save without asking. `filtros` holds pairs
// "description|patterns|description|patterns" (patterns separated by ';');
// `rutaInicial` the folder and name shown first. RTNORM with the chosen path
// in `resultado`, RTCAN when the user cancels, RTERROR on bad arguments or
// when the path does not fit.
int anfitrionEligeFichero(int modo, const char* titulo, const char* filtros, const char* rutaInicial, char* resultado,
                          size_t tam);
// 1 while either Control key is held down.
int anfitrionTeclaControl();
// A warning box with a caption and the warning icon over the host window.
int anfitrionAviso(const char* texto, const char* titulo);
// Shows the help page (an HTML file) of a topic: in the window, the desktop's
// browser opens it; the record keeps "AYUDA page topic".
int anfitrionMuestraAyuda(const char* pagina, const char* tema);
// Starts a program from an argument vector (null-terminated; absolute path
// first), waits until it ends and raises the host window. The exit status, or
// -1 when it could not start.
int anfitrionEjecutaPrograma(const char* const* argv);
// Starts a program from an argument vector as above and does not wait for it
// (a viewer or a document the user keeps open while working on; a script
// run waits for it): 0, or -1 when it could not start.
int anfitrionLanzaPrograma(const char* const* argv);
// A private folder (mode 0700) of this process for temporary files, removed
// at exit; files inside keep their fixed names without clashing with others.
const char* anfitrionCarpetaTemporal();
// Width and height of a text line in drawing units, from the font's metrics.
int anfitrionExtensionTexto(const char* estilo, double altura, const char* texto, double* ancho, double* alto);
}

namespace anfitrion {
// The font of the drawing's texts: QUORVEL_FUENTE, else Liberation Sans (the
// match of "Arial"), else DejaVu Sans; empty when none is installed.
std::string rutaFuente();
}  // namespace anfitrion

// Memory the host gives to a module.
struct AcHeapOperators {
    static void freeRawMem(void* p);
};

// The demand-load record of a module, kept in the settings store.
class AcadAppInfo {
public:
    enum LoadReasons {
        kOnProxyDetection = 1,
        kOnAutoCADStartup = 2,
        kOnCommandInvocation = 4,
        kOnLoadRequest = 8,
        kLoadDisabled = 16,
        kTransparentlyLoadable = 32
    };
    enum Status { kSuccess = 0, kFailure = 1 };
    void setAppName(const char* nombre) { app_ = nombre ? nombre : ""; }
    void setModuleName(const char* ruta) { modulo_ = ruta ? ruta : ""; }
    void setAppDesc(const char* descripcion) { descripcion_ = descripcion ? descripcion : ""; }
    void setLoadReason(int razones) { razones_ = razones; }
    Status writeToRegistry();
    Status writeGroupNameToRegistry(const char* grupo);
    Status writeCommandNameToRegistry(const char* global, const char* local);

private:
    std::string clave() const;
    std::string app_, modulo_, descripcion_;
    int razones_ = 0;
};
