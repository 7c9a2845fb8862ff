#pragma once
// The plug-in module: its application record, its command table and the
// parts of its spine that the commands and the tests of the module reach.
#include <string>

namespace galerix {

// The application record.
extern const char* const kNombreAplicacion;  // "XkeGalerix"
extern const char* const kFicheroModulo;     // "GALERIX.ARX"
extern const char* const kGrupoMenu;         // "GALERIX"
extern const char* const kPrefijoOrdenes;    // "KVR5_"
extern const char* const kGrupoCarga;        // "KVR5"

struct OrdenModulo {
    const char* nombre;
    void (*manejador)();
};

// The 18 commands in their fixed order: the index is the host function code.
constexpr int NUM_ORDENES = 18;
extern const OrdenModulo kOrdenes[NUM_ORDENES];
// Commands a build adds after the three extra functions (codes 21 on); the
// installed module adds none.
const OrdenModulo* ordenesAdicionales(int& numero);

// The registered name of a table name: "@x" gives "C:x", "#x" gives
// "KVR5_x", anything else "C:KVR5_" and the name.
std::string nombreRegistrado(const char* nombre);
// "KVR5_GALERIX_ARX", "C:KVR5_GALERIX_MENU", "C:KVR5_GALERIX_NOMENU".
std::string nombreFuncionVersion();
std::string nombreFuncionMenu();
std::string nombreFuncionSinMenu();

// "Software\Quorvel\XkeGalerix\R18", with "LT" on the LT host.
std::string claveRegistroHost();
// The help file set at start-up ("<module folder>/HELP/GALERIX.HLP").
const std::string& ficheroAyuda();

// The version check (at most once while the module is loaded) and the line
// of the version function.
void compruebaVersion();
std::string lineaVersion();

// The menu group: load and show it, unload it.
void activaMenu();
bool cargaMenu();
void descargaMenu();

// The command handlers.
void abrirProyecto();
void crearProyecto();
void editarProyecto();
void infoProyecto();
void editarSecciones();
void calcularPerfiles();
void dibujarPerfiles();
void dibujarTunel3D();
void listadoAreas();
void listadoVolumenes();
void listadoPuntos();
void dibujarSecciones();
void asignacionSecciones();
void listadoDesviacion();
void compararTransversales();
void interpolaSecciones();
void muestraVersion();

}  // namespace galerix
