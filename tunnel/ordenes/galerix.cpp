// The plug-in module's spine: the entry point that answers the host's
// messages, the registration of the commands with every drawing, the
// dispatcher that runs one command inside the error guards, the crash line,
// the demand-load record, the help path, the version line and check, and the
// menu group.
#include "tunnel/ordenes/galerix.h"

#include "host/arx.h"
#include "platform/registry/registro.h"
#include "roadlib/eje.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/despacho.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/contexto.h"
#include "tunnel/base/progreso.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/selector_fichero.h"
#include "tunnel/base/textos.h"
#include "tunnel/base/variables.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <tuple>

namespace galerix {

const char* const kNombreAplicacion = "XkeGalerix";
const char* const kFicheroModulo = "GALERIX.ARX";
const char* const kGrupoMenu = "GALERIX";
const char* const kPrefijoOrdenes = "KVR5_";
const char* const kGrupoCarga = "KVR5";

const OrdenModulo kOrdenes[NUM_ORDENES] = {
    {"GALERIX_ABRIRPROYECTO", abrirProyecto},         {"GALERIX_CREARPROYECTO", crearProyecto},
    {"GALERIX_EDITARPROYECTO", editarProyecto},       {"GALERIX_INFOPROYECTO", infoProyecto},
    {"GALERIX_EDITARSECCIONES", editarSecciones},     {"GALERIX_CALCULARPERFILES", calcularPerfiles},
    {"GALERIX_DIBUJARPERFILES", dibujarPerfiles},     {"GALERIX_DIBUJARPER", dibujarPerfiles},
    {"GALERIX_DIBUJARPT3D", dibujarTunel3D},          {"GALERIX_LISTADOAREAS", listadoAreas},
    {"GALERIX_LISTADOVOLUMENES", listadoVolumenes},   {"GALERIX_LISTADOPUNTOS", listadoPuntos},
    {"GALERIX_DIBUJARSECCIONES", dibujarSecciones},   {"GALERIX_ASIGNACIONDESECCIONES", asignacionSecciones},
    {"GALERIX_LISTADODESVIACION", listadoDesviacion}, {"GALERIX_COMPARARTRANSVERSALES", compararTransversales},
    {"GALERIX_INTERPOLA", interpolaSecciones},        {"GALERIX_VERSION", muestraVersion},
};

namespace {

constexpr int CODIGO_VERSION = 18, CODIGO_MENU = 19, CODIGO_SIN_MENU = 20, PRIMER_ADICIONAL = 21;

// The context, while the module is loaded.
std::unique_ptr<Contexto> contexto_;

Contexto& contexto() { return *contexto_; }

bool hayMenu() { return kGrupoMenu[0] != '\0'; }

// The module file name up to its '.' ("GALERIX").
std::string baseModulo() {
    std::string m = kFicheroModulo;
    return m.substr(0, m.find('.'));
}

// The name and handler of a code; null outside the table and the additions.
const OrdenModulo* orden(int codigo) {
    if (codigo >= 0 && codigo < NUM_ORDENES)
        return &kOrdenes[codigo];
    int n = 0;
    const OrdenModulo* extra = ordenesAdicionales(n);
    if (codigo >= PRIMER_ADICIONAL && codigo < PRIMER_ADICIONAL + n)
        return &extra[codigo - PRIMER_ADICIONAL];
    return nullptr;
}

int numeroOrdenes() {
    int n = 0;
    ordenesAdicionales(n);
    return n;
}

// --- start-up

void escribeCargaBajoDemanda() {
    AcadAppInfo info;
    info.setAppName(kNombreAplicacion);
    info.setModuleName(acedGetAppName());
    info.setAppDesc(kNombreAplicacion);
    info.setLoadReason(AcadAppInfo::kOnCommandInvocation);
    info.writeToRegistry();
    info.writeGroupNameToRegistry(kGrupoCarga);
    for (const auto& o : kOrdenes)
        if (o.nombre[0] != '#' && o.nombre[0] != '@') {
            std::string n = std::string(kPrefijoOrdenes) + o.nombre;
            info.writeCommandNameToRegistry(n.c_str(), n.c_str());
        }
    std::string v = nombreFuncionVersion();
    info.writeCommandNameToRegistry(v.c_str(), v.c_str());
    if (hayMenu())
        for (const std::string& n : {nombreFuncionMenu().substr(2), nombreFuncionSinMenu().substr(2)})
            info.writeCommandNameToRegistry(n.c_str(), n.c_str());
}

void fijaRutaAyuda() {
    std::string r = carpetaModulo() + "/HELP/" + kFicheroModulo;
    r.replace(r.size() - 3, 3, "HLP");
    contexto().ficheroAyuda = r;
}

void alIniciarModulo(void* app) {
    // A fresh context: no project, no dialog or variable on the stacks, no
    // catalogue read, no fatal error.
    contexto_ = std::make_unique<Contexto>();
    usaContexto(contexto_.get());
    acrxRegisterAppMDIAware(app);
    fijaRaicesConfiguracion();
    escribeCargaBajoDemanda();
    fijaRutaAyuda();
    // The project file is asked through the module's file dialog.
    fijaSelectorProyecto([](const std::string& titulo, const std::string& propuesta, std::string& ruta) {
        ruta = propuesta;
        return pideFicheroAbrir(titulo.c_str(), ruta, "prj") == 1;
    });
    // A dialog file that is in none of the support folders is asked for, in
    // a file dialog that opens in the current folder.
    fijaSelectorFicheroDCL([](const std::string& titulo, std::string& ruta) {
        usaCarpetaActual();
        ruta.clear();
        return pideFicheroAbrir(titulo.c_str(), ruta, "dcl") == 1;
    });
}

void alDescargarModulo() {
    liberaModulo();
    usaContexto(nullptr);
    contexto_.reset();
}

// --- drawings

int registraFunciones() {
    for (int i = 0; i < NUM_ORDENES; ++i)
        if (defineFuncion(nombreRegistrado(kOrdenes[i].nombre).c_str(), i) != RTNORM)
            return RTERROR;
    defineFuncion(nombreFuncionVersion().c_str(), CODIGO_VERSION);
    if (hayMenu()) {
        defineFuncion(nombreFuncionMenu().c_str(), CODIGO_MENU);
        defineFuncion(nombreFuncionSinMenu().c_str(), CODIGO_SIN_MENU);
    }
    int n = numeroOrdenes();
    const OrdenModulo* extra = ordenesAdicionales(n);
    for (int i = 0; i < n; ++i)
        defineFuncion(nombreRegistrado(extra[i].nombre).c_str(), PRIMER_ADICIONAL + i);
    return RTNORM;
}

void eliminaFunciones() {
    for (int i = 0; i < NUM_ORDENES; ++i)
        eliminaFuncion(nombreRegistrado(kOrdenes[i].nombre).c_str(), i);
    eliminaFuncion(nombreFuncionVersion().c_str(), CODIGO_VERSION);
    if (hayMenu()) {
        eliminaFuncion(nombreFuncionMenu().c_str(), CODIGO_MENU);
        eliminaFuncion(nombreFuncionSinMenu().c_str(), CODIGO_SIN_MENU);
    }
    int n = numeroOrdenes();
    const OrdenModulo* extra = ordenesAdicionales(n);
    for (int i = 0; i < n; ++i)
        eliminaFuncion(nombreRegistrado(extra[i].nombre).c_str(), PRIMER_ADICIONAL + i);
}

void guardaUltimoDirectorio() {
    if (getVariableEntera("DWGTITLED") == 0)
        return;
    StrConf ultimo("General", "UltimoDirectorio", "");
    ultimo.setValor(getVariableTexto("DWGPREFIX").c_str());
}

// "Menu" of the host key: a text read as a number, or a number; else 0.
int leeIndicadorMenu() {
    plataforma::ValorRegistro v;
    if (!plataforma::registro().lee(plataforma::RaizRegistro::Maquina, claveRegistroHost(), "Menu", v))
        return 0;
    if (v.tipo == plataforma::REG_SZ)
        return std::atoi(v.comoTexto().c_str());
    if (v.tipo == plataforma::REG_DWORD && v.datos.size() >= 4)
        return static_cast<int>(v.datos[0] | (v.datos[1] << 8) | (v.datos[2] << 16) |
                                (static_cast<uint32_t>(v.datos[3]) << 24));
    return 0;
}

void borraIndicadorMenu() {
    if (contexto().indicadorMenuBorrado)
        return;
    contexto().indicadorMenuBorrado = true;
    plataforma::registro().escribe(plataforma::RaizRegistro::Maquina, claveRegistroHost(), "Menu",
                                   plataforma::ValorRegistro::entero(0));
}

void alCargarDibujo() {
    registraFunciones();
    getProyecto().borra();
    guardaUltimoDirectorio();
    if (contexto().menuPendiente) {
        contexto().menuPendiente = false;
        if (leeIndicadorMenu() != 0) {
            ads_queueexpr(("(" + nombreFuncionMenu() + ")").c_str());
            borraIndicadorMenu();
        }
    }
}

// --- commands

// The crash road: the line on the command line and one line in the crash
// log. There is no machine exception code or address here: the code is 0 and
// the exception's type stands for the address; the reference address places
// the module in memory.
void anotaFalloEjecucion(const char* nombre, const std::string& tipo) {
    imprimeMensaje("\n\nFALLO DE EJECUCION: %s%s", kPrefijoOrdenes, nombre);
    std::string ruta = getRutaDatosEscritura("kvr.log");
    FILE* f = std::fopen(ruta.c_str(), "a");
    if (!f)
        return;
    std::fprintf(f, "%s %s %s%s - ExceptionCode: %lx    ExceptionAddress: %s    %p\n", getFecha(), getHora(),
                 kPrefijoOrdenes, nombre, 0ul, tipo.c_str(), reinterpret_cast<void*>(&anotaFalloEjecucion));
    std::fclose(f);
}

int despachaComando(const OrdenModulo& o) {
    if (contexto().claveUso.empty())
        contexto().claveUso = claveRegistroHost();
    // The axes a command builds (section outlines by the hundred) share one
    // reading of their settings for the command.
    ConfiguracionEjeFija ajustesEje;
    return ejecutaConRegistroUso(contexto().claveUso, o.nombre, o.manejador);
}

void atiendeInvocacion() {
    int codigo = 0;
    if (!empiezaInvocacion(codigo))
        return;
    try {
        compruebaVersion();
        switch (codigo) {
        case CODIGO_VERSION: devuelveTexto(lineaVersion().c_str()); return;
        case CODIGO_MENU: activaMenu(); return;
        case CODIGO_SIN_MENU: descargaMenu(); return;
        default: break;
        }
    } catch (const errorLeve&) {
        terminaInvocacion();
        return;
    }
    const OrdenModulo* o = orden(codigo);
    if (!o)
        return;
    bool fallo = false;
    std::string tipo;
    tomaFalloEjecucion(tipo);  // none left from before this command
    try {
        despachaComando(*o);
        // A failure caught where it could not be thrown on (a listing
        // finished in a destructor) is the command's all the same.
        fallo = tomaFalloEjecucion(tipo);
    } catch (...) {
        fallo = true;
        tipo = tipoExcepcionActual();
    }
    if (fallo)
        anotaFalloEjecucion(o->nombre, tipo);
    if (fallo) {
        // The host as it was before the command: its variables, its status
        // bar, no dialog left open, no half-written file.
        restauraVariables(0);
        terminaProgreso();
        terminaDialogos();
        cierraFicheros(false);
    }
    terminaInvocacion();
}

}  // namespace

std::string nombreRegistrado(const char* nombre) {
    if (nombre[0] == '@')
        return std::string("C:") + (nombre + 1);
    if (nombre[0] == '#')
        return std::string(kPrefijoOrdenes) + (nombre + 1);
    return std::string("C:") + kPrefijoOrdenes + nombre;
}

std::string nombreFuncionVersion() {
    std::string m = kFicheroModulo;
    for (auto& c : m)
        if (c == '.')
            c = '_';
    return kPrefijoOrdenes + m;
}
std::string nombreFuncionMenu() { return "C:" + std::string(kPrefijoOrdenes) + baseModulo() + "_MENU"; }
std::string nombreFuncionSinMenu() { return "C:" + std::string(kPrefijoOrdenes) + baseModulo() + "_NOMENU"; }

std::string claveRegistroHost() {
    std::string clave = "Software\\Quorvel\\XkeGalerix\\R18";
    if (plataforma::igualesSinMayusculas(getVariableTexto("PROGRAM"), "acadlt"))
        clave += "LT";
    return clave;
}

const std::string& ficheroAyuda() { return contexto().ficheroAyuda; }

std::string lineaVersion() {
    return plataforma::formatea("%s\t%d.%d.%02d\t%02d/%02d/%04d", kNombreAplicacion, VERSION_MAYOR, VERSION_MENOR,
                                VERSION_REVISION, 30, 4, 2003);
}

void compruebaVersion() {
    if (contexto().versionComprobada)
        return;
    contexto().versionComprobada = true;
    using plataforma::RaizRegistro;
    auto& reg = plataforma::registro();
    const std::string clave = claveRegistroHost();
    const std::string sub = clave + "\\" + kNombreAplicacion;
    if (!reg.puedeEscribir(RaizRegistro::Maquina, clave) || !reg.puedeEscribir(RaizRegistro::Maquina, sub))
        return;
    plataforma::ValorRegistro v;
    bool escribe = false;
    if (!reg.lee(RaizRegistro::Maquina, sub, "Version", v)) {
        escribe = true;
    } else if (v.tipo == plataforma::REG_SZ) {
        int a = 0, b = 0, c = 0;
        if (std::sscanf(v.comoTexto().c_str(), "%d.%d.%d", &a, &b, &c) == 3) {
            const auto almacenada = std::make_tuple(a, b, c);
            const auto propia = std::make_tuple(VERSION_MAYOR, VERSION_MENOR, VERSION_REVISION);
            escribe = almacenada != propia;
            // Only a newer version installed before is worth telling.
            if (almacenada > propia)
                muestraAlerta(formateaMensaje(CAT_KVR, 177, 1, VERSION_MAYOR, VERSION_MENOR, VERSION_REVISION,
                                              kFicheroModulo, a, b, c)
                                  .c_str());
        }
    }
    if (escribe)
        reg.escribe(RaizRegistro::Maquina, sub, "Version",
                    plataforma::ValorRegistro::texto(
                        plataforma::formatea("%d.%02d.%02d", VERSION_MAYOR, VERSION_MENOR, VERSION_REVISION)));
}

// --- menu

bool cargaMenu() {
    GuardaVariable eco("CMDECHO");
    eco.setValor(0);
    if (!hayMenu() || acedCommand(RTSTR, "_.MENUUNLOAD", RTSTR, kGrupoMenu, RTNONE) != RTNORM)
        return false;
    std::string base = kFicheroModulo;
    for (auto& c : base)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t p = base.find("5.ARX");
    if (p != std::string::npos)
        base.replace(p, 5, ".arx");
    reemplazaExtension(base, "mnu");
    const std::string origen = getRutaSoporte(base);
    std::string destino = getRutaSoporteEscritura(base);
    if (!estaEnCarpetaUsuario(destino))
        for (const char* ext : {"mns", "mnc", "cui"}) {
            std::string companero = destino;
            reemplazaExtension(companero, ext);
            if (!esEscribible(companero)) {
                destino = getRutaSoporteUsuario(base);
                break;
            }
        }
    if (normalizaSeparadores(origen) != normalizaSeparadores(destino))
        copiaFichero(destino, origen);
    // The host compiles the menu again from its source.
    for (const char* ext : {"mns", "mnc"}) {
        std::string companero = base;
        reemplazaExtension(companero, ext);
        std::remove(getRutaSoporteEscritura(companero).c_str());
    }
    std::string ruta = normalizaSeparadores(destino);
    return acedCommand(RTSTR, "_.MENULOAD", RTSTR, ruta.c_str(), RTNONE) == RTNORM;
}

void activaMenu() {
    setVariableEntera("MENUBAR", 1);
    if (!cargaMenu())
        return;
    int posicion = 1;
    while (acedMenuCmd(plataforma::formatea("P%d.1=?", posicion).c_str()) == RTKWORD)
        ++posicion;
    acedMenuCmd(plataforma::formatea("P%d=+%s.POP0", posicion, kGrupoMenu).c_str());
}

void descargaMenu() {
    GuardaVariable eco("CMDECHO");
    eco.setValor(0);
    if (hayMenu() && acedIsMenuGroupLoaded(kGrupoMenu))
        acedCommand(RTSTR, "_.MENUUNLOAD", RTSTR, kGrupoMenu, RTNONE);
}

}  // namespace galerix

extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void* app) {
    using namespace galerix;
    switch (mensaje) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(app);
        alIniciarModulo(app);
        break;
    case AcRx::kUnloadAppMsg: alDescargarModulo(); break;
    case AcRx::kLoadDwgMsg: alCargarDibujo(); break;
    case AcRx::kUnloadDwgMsg: eliminaFunciones(); break;
    case AcRx::kInvkSubrMsg: atiendeInvocacion(); break;
    default: break;
    }
    return 0;
}

// The version of the host's programming interface the module was built for.
extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return 18; }
