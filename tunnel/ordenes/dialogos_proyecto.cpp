/*
 * Lets the user choose the files, title and author of a tunnel project, and shows the data of the
 * current one. DialogoProyectos passes itself to its DCL callbacks as client data; the file
 * buttons store their answer in the dialog's own table and call actualiza, which reads the files
 * again and refills the tiles. acepta checks the slots, writes a copy of the project and makes
 * that copy current only once the file is written. A new project with a section file then gets its
 * assignment file, and title and author are saved last. DialogoInformacion only reads the project.
 */
#include "tunnel/ordenes/dialogos_proyecto.h"

#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/datos_tunel.h"
#include "tunnel/model/gsi.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/base/bloques.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/selector_fichero.h"
#include "platform/ficheros.h"
#include "roadlib/eje.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <strings.h>
#include <unistd.h>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// An empty slot gives an empty string, so getNombreFichero is called only with a path to cut.
std::string nombreDe(const FicherosProyecto& f, int slot) { return f[slot].empty() ? "" : getNombreFichero(f[slot]); }

std::string rango(double a, double b) {
    char t[80];
    // Three decimals: 0 and 1250.5 give "[0.000 - 1250.500]". A text longer than the buffer is
    // cut, not overrun.
    std::snprintf(t, sizeof t, "[%0.3lf - %0.3lf]", a, b);
    return t;
}

// Valid only in callbacks registered by DialogoProyectos::muestra, which passes its own object as
// client data; the cast itself checks nothing.
DialogoProyectos* dialogoDe(ads_callback_packet* p) { return static_cast<DialogoProyectos*>(p->client_data); }

// The drawing's name with the extension, as the file dialogs propose it.
std::string propuesta(const char* extension) {
    std::string r = getNombreDibujo();
    reemplazaExtension(r, extension);
    return r;
}

// Runs the file dialog of the button and stores its answer (empty when the
// user cancelled) in the slot.
void eligeFichero(ads_callback_packet* p, const char* extensiones, const char* titulo, int slot, bool guardar) {
    DialogoProyectos* d = dialogoDe(p);
    std::string ruta = propuesta(extensiones);
    int r = guardar ? pideFicheroGuardarSinAviso(titulo, ruta, extensiones)
                    : pideFicheroAbrir(titulo, ruta, extensiones);
    d->ficheros[slot] = r ? ruta : std::string();
    CallBackDCL c(p);
    // The points file has not changed here, so its count is not taken again and the tile keeps its
    // number.
    d->actualiza(c, false);
}

// Takes a points file, or a GSI file that is first converted to a .pun beside it; the slot then
// holds the .pun. A cancelled file dialog empties the slot, while a refused replacement or a
// failed conversion leaves it as it was.
void eligePuntos(ads_callback_packet* p) {
    DialogoProyectos* d = dialogoDe(p);
    std::string ruta = propuesta("pun");
    if (!pideFicheroAbrir(msg(1, 66), ruta, "pun", "gsi"))
        ruta.clear();
    if (!ruta.empty() && strcasecmp(getExtension(ruta).c_str(), ".gsi") == 0) {
        // Cutting three characters drops the extension but keeps its dot: "obra.GSI" becomes
        // "obra.pun".
        std::string puntos = ruta.substr(0, ruta.size() - 3) + "pun";
        // A points file of that name may hold edits of its own: it is
        // replaced only when the user says so, and otherwise nothing changes.
        if (std::filesystem::exists(puntos)) {
            bool sustituir = false;
            preguntaSiNo(formateaMensaje(CAT_TUNEL, 1, 122, getNombreFichero(puntos).c_str()).c_str(), sustituir);
            if (!sustituir)
                return;
        }
        Avisos avisos;
        const int convertido = convierteGSIAPuntos(puntos.c_str(), ruta.c_str(), avisos);
        // Shown before the result is tested, so the messages of a failed conversion reach the user
        // too.
        muestraAvisos(avisos);
        if (!convertido)
            return;
        ruta = puntos;
    }
    d->ficheros[FP_PUNTOS] = ruta;
    CallBackDCL c(p);
    d->actualiza(c, true);
}
void eligeBases(ads_callback_packet* p) { eligeFichero(p, "bse", msg(1, 67), FP_BASES, false); }
void eligeEje(ads_callback_packet* p) { eligeFichero(p, "eje", msg(1, 68), FP_EJE, false); }
void eligeRasante(ads_callback_packet* p) { eligeFichero(p, "ras", msg(1, 69), FP_RASANTE, false); }
void eligePeraltes(ads_callback_packet* p) { eligeFichero(p, "per", msg(1, 71), FP_PERALTES, false); }
void eligePerfiles(ads_callback_packet* p) { eligeFichero(p, "tra", msg(6, 1), FP_MODIFICADO, true); }
void eligeSecciones(ads_callback_packet* p) {
    DialogoProyectos* d = dialogoDe(p);
    std::string ruta = propuesta("tnl");
    if (!pideFicheroGuardarSinAviso(msg(1, 70), ruta, "tnl"))
        ruta.clear();
    // Only a file that cannot be read is created, and it starts empty; opening a readable library
    // with "w" would erase its sections.
    if (!ruta.empty() && !esFicheroLegible(ruta)) {
        if (FILE* f = std::fopen(ruta.c_str(), "w"))
            std::fclose(f);
    }
    d->ficheros[FP_SECCION_TUNEL] = ruta;
    CallBackDCL c(p);
    d->actualiza(c, false);
}

void cambiaDatos(ads_callback_packet* p) {
    DialogoProyectos* d = dialogoDe(p);
    CallBackDCL c(p);
    // Both texts go into the fields before actualiza, which writes the tiles from the fields and
    // would otherwise put the old text back over the typed one.
    c.leeTexto(d->titulo, "nombreProyecto");
    c.leeTexto(d->autor, "autor");
    d->actualiza(c, true);
}

void acepta(ads_callback_packet* p) {
    // A refused acceptance leaves the dialog open with its values, so the user can correct them
    // and try again.
    if (dialogoDe(p)->acepta()) {
        CallBackDCL c(p);
        c.terminaDialogo(1);
    }
}

// The editor of the installation on the file; the file goes as one argument
// whatever it holds.
void editor(const char* programa, const std::string& fichero, bool siempre) {
    // The list must hold the program first and the file last: the lines below drop the last
    // element and test the first.
    std::vector<std::string> a = argumentosEditor(programa, fichero);
    // With no file the editor starts without that argument, unless siempre keeps the empty one in
    // its place.
    if (fichero.empty() && !siempre)
        a.pop_back();
    // An editor the installation does not carry is named in the alert.
    if (access(a[0].c_str(), X_OK) != 0) {
        muestraAlerta((std::string(msg(3, 5)) + "\n" + a[0]).c_str());
        return;
    }
    ejecutaPrograma(a);
}
void editarEje(ads_callback_packet* p) { editor("ortivan", dialogoDe(p)->ficheros[FP_EJE], false); }
void editarRasante(ads_callback_packet* p) { editor("lumbrex", dialogoDe(p)->ficheros[FP_RASANTE], false); }
void editarPeraltes(ads_callback_packet* p) { editor("carvolt", dialogoDe(p)->ficheros[FP_PERALTES], false); }
void editarPerfiles(ads_callback_packet* p) { editor("sectiva", dialogoDe(p)->ficheros[FP_MODIFICADO], true); }

// The assignment of a new project: its first section up to the axis's last
// vertex; an empty file when either cannot be read.
bool escribeAsignacion(const std::string& ruta, const FicherosProyecto& f) {
    std::string linea;
    if (!f[FP_EJE].empty()) {
        auto eje = std::make_unique<Eje>();
        CDatosTunel datos;
        // The tests run left to right, and only when all of them pass is there an element for the
        // indexes below. Otherwise linea stays empty.
        if (eje->lee(f[FP_EJE].c_str()) > 0 && eje->getNumElementos() > 0 && datos.leeSecciones(f[FP_SECCION_TUNEL]) &&
            datos.secciones.getNumElementos() > 0) {
            char t[600];
            // A last vertex at PK 1250.5 and a first section named S1 give "1250.500", a tab, "S1"
            // and a newline.
            std::snprintf(t, sizeof t, "%0.3lf\t%s\n", (*eje)[eje->getNumElementos() - 1].PK,
                          datos.secciones[0].nombre.c_str());
            linea = t;
        }
    }
    plataforma::FicheroSeguro s(ruta);
    if (!s.abierto())
        return false;
    std::fputs(linea.c_str(), s.get());
    return s.confirma();
}

}  // namespace

void DialogoProyectos::actualiza(ImplDialogoDCL& d, bool contarPuntos) const {
    Aviso motivo;
    InfoProyecto info = ficheros.calculaInformacion(contarPuntos, motivo);
    // A failed reading is dealt with here, before any figure of info reaches a tile.
    terminaSiAviso(motivo);
    d.escribeTexto("nombreProyecto", titulo.c_str());
    d.escribeTexto("autor", autor.c_str());
    // The project can be accepted only with both a title and an author.
    d.activa("aceptar", !titulo.empty() && !autor.empty());
    d.escribeTexto("pathProyecto", getProyecto().ruta.c_str());
    if (!ficheros[FP_PUNTOS].empty()) {
        d.escribeTexto("nomfpuntos", nombreDe(ficheros, FP_PUNTOS).c_str());
        // Without a fresh count the tile is left alone, so it goes on showing the last one.
        if (contarPuntos) {
            char t[120];
            std::snprintf(t, sizeof t, "%d %s", info.numeroPuntos, msg(1, 100));
            d.escribeTexto("numPuntos", t);
        }
    } else {
        d.escribeTexto("nomfpuntos", "");
        d.escribeTexto("numPuntos", "");
    }
    d.escribeTexto("nomfbases", nombreDe(ficheros, FP_BASES).c_str());
    // One row for each road file: its slot, the tiles for its name and its range, and the range
    // just read.
    const struct {
        int slot;
        const char* nombre;
        const char* pk;
        double a, b;
    } carreteras[] = {{FP_EJE, "nomfeje", "pkEje", info.pkInicialEje, info.pkFinalEje},
                      {FP_RASANTE, "nomfrasante", "pkRasante", info.pkInicialRasante, info.pkFinalRasante},
                      {FP_PERALTES, "nomfperaltes", "pkPeraltes", info.pkInicialPeraltes, info.pkFinalPeraltes}};
    for (const auto& c : carreteras) {
        const bool hay = !ficheros[c.slot].empty();
        d.escribeTexto(c.nombre, nombreDe(ficheros, c.slot).c_str());
        // The string made by rango lives until the end of this call, so its c_str is still valid
        // inside it. An empty slot blanks the tile instead of showing a range that belongs to no
        // file.
        d.escribeTexto(c.pk, hay ? rango(c.a, c.b).c_str() : "");
    }
    d.escribeTexto("nomfsecciones", nombreDe(ficheros, FP_SECCION_TUNEL).c_str());
    d.escribeTexto("nomfperfiles", nombreDe(ficheros, FP_MODIFICADO).c_str());
    // The profiles editor can be started from the dialog only once its file has a name.
    d.activa("editarPerfiles", !ficheros[FP_MODIFICADO].empty());
}

bool DialogoProyectos::acepta() {
    Proyecto& actual = getProyecto();
    // The order must match claves below, because one index walks both arrays: position 3 is
    // FP_RASANTE here and "ras" there.
    static const int orden[] = {FP_PUNTOS, FP_BASES, FP_EJE, FP_RASANTE, FP_PERALTES, FP_SECCION_TUNEL, FP_MODIFICADO};
    // Every filled slot is checked before anything is copied or written; an empty slot passes.
    for (int s : orden)
        if (!ficheros[s].empty() && !actual.estaEnDirectorio(ficheros[s])) {
            muestraAlerta(msg(3, 4));
            return false;
        }
    // The project as it will be: every slot the dialog does not show is
    // kept; a new project starts from an empty table.
    Proyecto nuevo = actual;
    if (modo == 0)
        nuevo.ficheros.borra();
    // Set whatever the project held before, so an edited project is saved with these two values as
    // well.
    nuevo.version = 5;
    nuevo.tipo = 2;
    static const char* const claves[] = {"pun", "bse", "eje", "ras", "per", "tnl", "tra1"};
    for (int i = 0; i < 7; ++i)
        nuevo.ficheros.setFichero(claves[i], ficheros[orden[i]]);
    nuevo.ficheros[FP_MODIFICADO] = ficheros[FP_MODIFICADO];
    nuevo.titulo = titulo;
    nuevo.autor = autor;
    Avisos avisos;
    const int escrito = nuevo.escribeFichero(nuevo.ruta, avisos);
    muestraAvisos(avisos);
    if (!escrito)
        return false;
    // From here on the project file is written and the current project replaced, so a later
    // failure raises an alert but the acceptance still counts.
    actual = nuevo;
    // Only a new project gets this file, so editing a project does not overwrite the assignments
    // it already has.
    if (modo == 0 && !ficheros[FP_SECCION_TUNEL].empty()) {
        // Where the assignment is read from.
        if (!escribeAsignacion(cambiaExtension(actual.ruta, "asg"), ficheros))
            muestraAlerta(msg(1, 58));
    }
    if (!actual.guardaTituloAutor())
        muestraAlerta(msg(1, 58));
    return true;
}

int DialogoProyectos::muestra() {
    DialogoDCL d("Tuneles", "Proyectos");
    d.setClaveAyuda("Proyectos");
    // Ties each tile to its callback. The accept entry is qualified because inside this method
    // plain acepta would name the member function, not the callback.
    const struct {
        const char* clave;
        CLIENTFUNC f;
    } acciones[] = {{"nombreProyecto", cambiaDatos},
                    {"autor", cambiaDatos},
                    {"puntos", eligePuntos},
                    {"bases", eligeBases},
                    {"eje", eligeEje},
                    {"rasante", eligeRasante},
                    {"peraltes", eligePeraltes},
                    {"secciones", eligeSecciones},
                    {"perfiles", eligePerfiles},
                    {"aceptar", galerix::acepta},
                    {"editarEje", editarEje},
                    {"editarRasante", editarRasante},
                    {"editarPeraltes", editarPeraltes},
                    {"editarPerfiles", editarPerfiles}};
    for (const auto& a : acciones)
        d.setAccion(a.clave, a.f, this);
    // The tiles must be filled before ejecuta hands control to the user; this first time the
    // points are counted too.
    actualiza(d, true);
    int estado = 0;
    // The callbacks run inside this call and work on this object; estado receives the status the
    // dialog closes with.
    d.ejecuta(estado);
    return estado;
}

// Reads the project's data once, points included, and fills the tiles before the dialog runs; it
// registers no callback, so nothing can be changed from it.
int DialogoInformacion::muestra() {
    const Proyecto& p = getProyecto();
    Aviso motivo;
    InfoProyecto info = p.getInformacion(true, motivo);
    terminaSiAviso(motivo);
    DialogoDCL d("Tuneles", "Informacion");
    d.setClaveAyuda("Informacion");
    d.escribeTexto("nombreProyecto", p.nombre.c_str());
    d.escribeTexto("pathProyecto", p.ruta.c_str());
    // Here and for the two files below, the tiles of an empty slot are not written, so a range or
    // a count is shown only for a file the project has.
    if (!p.ficheros[FP_EJE].empty()) {
        d.escribeTexto("pathEje", p.ficheros[FP_EJE].c_str());
        d.escribeReal("pkInicialEje", info.pkInicialEje, "%.3lf");
        d.escribeReal("pkFinalEje", info.pkFinalEje, "%.3lf");
    }
    if (!p.ficheros[FP_RASANTE].empty()) {
        d.escribeTexto("pathRasante", p.ficheros[FP_RASANTE].c_str());
        d.escribeReal("pkInicialRasante", info.pkInicialRasante, "%.3lf");
        d.escribeReal("pkFinalRasante", info.pkFinalRasante, "%.3lf");
    }
    if (!p.ficheros[FP_PUNTOS].empty()) {
        d.escribeTexto("pathPuntos", p.ficheros[FP_PUNTOS].c_str());
        d.escribeEntero("numeroPuntos", info.numeroPuntos);
    }
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

}  // namespace galerix
