// A small module for the host's tests: it defines commands and calls the
// host as the tunnel plug-in does (layers, entities of every kind, extended
// data, a block with attributes, prompts, a failing command, user breaks).
#include "host/arx.h"
#include "host/dialogos.h"
#include "host/objetos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The position of each value is the function code that acedDefun receives, because acrxEntryPoint
// registers nombres[i] under code i: DESIGNA is 5 and nombres[5] is "C:PRUEBA_DESIGNA". A new
// command therefore needs the same place in both lists, a higher loop bound there and a case in
// the dispatch switch.
enum Codigo { CAPAS, DIBUJA, FALLA, PUNTO, VERSION, DESIGNA, LARGA, MENU, TABLA, OPCION, DIALOGO, VISOR };

void capas() {
    acedCommand(RTSTR, "._LAYER", RTSTR, "_N", RTSTR, "TUNEL_TEORICO", RTSTR, "_C", RTSTR, "3", RTSTR, "TUNEL_TEORICO",
                RTSTR, "", RTNONE);
    // The colour goes as the short 2 here and as the string "3" above, so the host has to take
    // both forms.
    acedCommand(RTSTR, "._LAYER", RTSTR, "_N", RTSTR, "TUNEL_INFO", RTSTR, "_C", RTSHORT, 2, RTSTR, "TUNEL_INFO", RTSTR,
                "", RTNONE);
    acedCommand(RTSTR, "._LINETYPE", RTSTR, "_L", RTSTR, "DASHED", RTSTR, "ACAD", RTSTR, "", RTNONE);
    acedCommand(RTSTR, "._LAYER", RTSTR, "_S", RTSTR, "TUNEL_TEORICO", RTSTR, "", RTNONE);
    acedRetVoid();
}

// Takes ownership of the list and frees it whether or not the entity was made. The status is
// dropped, so falla, which needs it, calls acdbEntMake itself.
void crea(resbuf* lista) {
    acdbEntMake(lista);
    acutRelRb(lista);
}

void dibuja() {
    acdbRegApp("KVR");
    const double o[3] = {0, 0, 0}, a[3] = {20, 0, 0}, b[3] = {20, 20, 0}, c[3] = {10, 10, 0};
    crea(acutBuildList(RTDXF0, "POINT", 10, c, 8, "TUNEL_INFO", 0));
    // Group -3 opens the extended data. Its application name, 1001 "KVR", has to be registered
    // first, hence acdbRegApp at the top, and the 1002 braces must balance.
    crea(acutBuildList(RTDXF0, "LINE", 10, o, 11, a, -3, 1001, "KVR", 1002, "{", 1040, 204.5, 1070, 7, 1000, "eje",
                       1002, "}", 0));
    ads_name linea;
    // Has to run before the next crea, since it names the line only while that is the newest
    // entity. The DASHED linetype used below is the one that capas loads.
    acdbEntLast(linea);
    acedCommand(RTSTR, "._CHPROP", RTENAME, linea, RTSTR, "", RTSTR, "_LT", RTSTR, "DASHED", RTSTR, "", RTNONE);
    crea(acutBuildList(RTDXF0, "CIRCLE", 10, c, 40, 5.0, 62, 1, 0));
    // Angles in these lists are radians: 0 to 1.5708 is a quarter turn, 0° to 90°.
    crea(acutBuildList(RTDXF0, "ARC", 10, c, 40, 8.0, 50, 0.0, 51, 1.5707963267948966, 0));
    crea(acutBuildList(RTDXF0, "TEXT", 10, a, 40, 1.5, 1, "Sección 0+120", 50, 0.0, 8, "TUNEL_INFO", 0));
    crea(acutBuildList(RTDXF0, "MTEXT", 10, b, 40, 1.0, 1, "Perfil teórico\\PBóveda", 71, 1, 0));
    // A closed polyline with a quarter arc (bulge tan(90°/4)).
    crea(acutBuildList(RTDXF0, "POLYLINE", 66, 1, 70, 1, 0));
    // The bulge belongs to the segment that starts at this vertex, so the arc runs from o to a: a
    // chord of 20 with a 90° sweep gives a radius of about 14.14. This vertex carries extended
    // data of its own, apart from that of the header.
    crea(acutBuildList(RTDXF0, "VERTEX", 10, o, 42, 0.41421356237309503, -3, 1001, "KVR", 1002, "{", 1000, "clave",
                       1002, "}", 0));
    crea(acutBuildList(RTDXF0, "VERTEX", 10, a, 0));
    crea(acutBuildList(RTDXF0, "VERTEX", 10, b, 0));
    crea(acutBuildList(RTDXF0, "SEQEND", 0));
    // The extended data of the header.
    ads_name pol;
    // Once SEQEND has closed the sequence, the last entity is the polyline header, not one of its
    // vertices.
    acdbEntLast(pol);
    resbuf* l = acdbEntGet(pol);
    resbuf* cola = l;
    while (cola->rbnext)
        cola = cola->rbnext;
    // The new groups are hooked onto the tail of the list, so acdbEntMod sees one list and the
    // single acutRelRb(l) frees both parts.
    cola->rbnext = acutBuildList(-3, 1001, "KVR", 1002, "{", 1070, 1, 1002, "}", 0);
    acdbEntMod(l);
    acutRelRb(l);
    // A block from its drawing file, with its attribute prompts answered.
    char ruta[1024];
    if (acedFindFile("cajetin.dxf", ruta, sizeof ruta) == RTNORM) {
        const double p[3] = {100, 0, 0};
        // RTNONE ends the argument list but not the command: INSERT stays open at its attribute
        // prompts, and the next two calls answer them in order. Another command placed between
        // them would be taken as an answer.
        acedCommand(RTSTR, "._INSERT", RTSTR, ruta, RT3DPOINT, p, RTREAL, 1.0, RTSTR, "", RTSTR, "", RTNONE);
        acedCommand(RTSTR, "Túnel de Vallirana", RTNONE);
        acedCommand(RTSTR, "0+120", RTNONE);
    } else {
        acutPrintf("No se encuentra cajetin.dxf\n");
    }
    acedSetStatusBarProgressMeter("Dibujando", 0, 10);
    for (int i = 0; i <= 10; ++i)
        acedSetStatusBarProgressMeterPos(i);
    acedRestoreStatusBar();
    acedCommand(RTSTR, ".ZOOM", RTSTR, "E", RTNONE);
    acedRetStr("dibujado");
}

void falla() {
    const double o[3] = {0, 0, 0};
    resbuf* mala = acutBuildList(RTDXF0, "LINE", 10, o, 0);  // no end point
    int r1 = acdbEntMake(mala);
    acutRelRb(mala);
    int r2 = acedCommand(RTSTR, "._LAYER", RTSTR, "_X", RTSTR, "NADA", RTSTR, "", RTNONE);
    // One buffer serves twice: it carries the short 0 into acedSetVar and is then the output of
    // acedGetVar.
    resbuf v;
    v.restype = RTSHORT;
    v.resval.rint = 0;
    int r3 = acedSetVar("HANDLES", &v);
    int r4 = acedGetVar("NOEXISTE", &v);
    acutPrintf("estados %d %d %d %d\n", r1, r2, r3, r4);
    acedAlert("ERROR: fallo previsto");
    acedRetNil();
}

void opcion() {
    acedInitGet(0, "Dibujar Listar");
    double p[3];
    int r = acedGetPoint(nullptr, "Punto o [Dibujar/Listar]: ", p);
    // Stays empty when a point is given, so the line printed below shows an empty word in that
    // case. With RTKWORD the chosen word has to be fetched apart, through acedGetInput.
    char palabra[32] = "";
    if (r == RTKWORD)
        acedGetInput(palabra, sizeof palabra);
    // The keywords of acedInitGet last for one input call only, so the second prompt needs its own
    // list.
    acedInitGet(0, "Si No");
    char otra[32] = "";
    int r2 = acedGetKword("¿Seguir? [Si/No]: ", otra, sizeof otra);
    acutPrintf("opciones %d %s %d %s\n", r, palabra, r2, otra);
    acedRetVoid();
}

// Runs while ads_start_dialog is still active in dialogo. The tiles are read before
// ads_done_dialog, as they can be asked for only while the dialog is open; its 1 becomes the
// estado that dialogo prints.
void aceptaProyecto(ads_callback_packet* p) {
    char titulo[256], destino[32];
    ads_get_tile(p->dialog, "nombreProyecto", titulo, sizeof titulo);
    ads_get_tile(p->dialog, "destino", destino, sizeof destino);
    acutPrintf("proyecto '%s' destino %s\n", titulo, destino);
    ads_done_dialog(p->dialog, 1);
}

// Opens a viewer: the shell runs the script in QUORVEL_VISOR (a stand-in
// for a program the user keeps open), not waited for.
void visor() {
    const char* guion = std::getenv("QUORVEL_VISOR");
    // getenv gives null when the variable is unset, and a null at this place would end the
    // argument array early, so an empty script stands in for it.
    const char* argv[] = {"/bin/sh", "-c", guion ? guion : "", nullptr};
    acutPrintf("visor %d\n", anfitrionLanzaPrograma(argv));
    acedRetVoid();
}

void dialogo() {
    int id = -1;
    if (ads_load_dialog("prueba.dcl", &id) != RTNORM) {
        acedRetNil();
        return;
    }
    ads_hdlg h = nullptr;
    // Remains 0 if the dialog cannot be created, and that is then the value printed.
    int estado = 0;
    if (ads_new_positioned_dialog("Proyectos", id, nullptr, -1, -1, &h) == RTNORM) {
        // The action must be attached before ads_start_dialog, which returns only when the dialog
        // has finished.
        ads_action_tile(h, "accept", aceptaProyecto);
        ads_start_dialog(h, &estado);
    }
    ads_unload_dialog(id);
    acutPrintf("estado del diálogo %d\n", estado);
    acedRetVoid();
}

void punto() {
    double p[3];
    int r = acedGetPoint(nullptr, "Punto de inserción: ", p);
    if (r != RTNORM) {
        acutPrintf("*Cancelado*\n");
        acedRetNil();
        return;
    }
    crea(acutBuildList(RTDXF0, "POINT", 10, p, 0));
    acedRetT();
}

void designa() {
    ads_name e;
    double p[3];
    if (acedEntSel("Designe una entidad: ", e, p) != RTNORM) {
        acedRetNil();
        return;
    }
    // Limits the extended data returned to that of KVR, so finding a -3 group below is enough to
    // report KVR data.
    resbuf* apps = acutBuildList(RTSTR, "KVR", 0);
    resbuf* l = acdbEntGetX(e, apps);
    std::string tipo, manejador;
    bool xdata = false;
    for (resbuf* r = l; r; r = r->rbnext) {
        if (r->restype == 0)
            tipo = r->resval.rstring;
        if (r->restype == 5)
            manejador = r->resval.rstring;
        if (r->restype == -3)
            xdata = true;
    }
    acutPrintf("%s %s%s\n", tipo.c_str(), manejador.c_str(), xdata ? " con datos KVR" : "");
    acutRelRb(apps);
    acutRelRb(l);
    // tipo holds its own copy of the text, so it is still valid after both lists are freed.
    acedRetStr(tipo.c_str());
}

void larga() {
    // Polls for a user break at each step, up to 50 times; a break returns nil and prints the step
    // reached, while a full run returns T.
    for (int i = 1; i <= 50; ++i)
        if (acedUsrBrk()) {
            acutPrintf("interrumpido en el paso %d\n", i);
            acedRetNil();
            return;
        }
    acedRetT();
}

void menu() {
    char ruta[1024];
    if (acedFindFile("prueba.mnu", ruta, sizeof ruta) != RTNORM) {
        acedRetNil();
        return;
    }
    // Unloading first lets the command be run again without the group still being loaded from the
    // previous time.
    acedCommand(RTSTR, "_.MENUUNLOAD", RTSTR, "PRUEBA", RTNONE);
    acedCommand(RTSTR, "_.MENULOAD", RTSTR, ruta, RTNONE);
    int n = 1;
    // Looks for the first menu position whose query does not answer RTKWORD. If P1 and P2 do and
    // P3 does not, n ends at 3 and the menu is put in with "P3=+PRUEBA.POP0".
    while (acedMenuCmd(("P" + std::to_string(n) + ".1=?").c_str()) == RTKWORD)
        ++n;
    acedMenuCmd(("P" + std::to_string(n) + "=+PRUEBA.POP0").c_str());
    acedRetVoid();
}

void tabla() {
    // As the drawing-table listing does it: the first table style, a table
    // appended to the model space, then placed and fitted.
    AcDbDatabase* bd = acdbHostApplicationServices()->workingDatabase();
    AcDbDictionary* estilos = nullptr;
    if (bd->getTableStyleDictionary(estilos, AcDb::kForRead) != Acad::eOk) {
        acutPrintf("sin estilos de tabla\n");
        acedRetNil();
        return;
    }
    AcDbDictionaryIterator* it = estilos->newIterator();
    // With no table style in the dictionary the id stays null. The iterator is deleted before the
    // dictionary it walks is closed.
    AcDbObjectId estilo = it->done() ? AcDbObjectId() : it->objectId();
    delete it;
    estilos->close();
    acedCommand(RTSTR, "._LAYER", RTSTR, "_N", RTSTR, "TABLAS", RTSTR, "", RTNONE);
    auto* t = new AcDbTable;
    t->setDatabaseDefaults();
    t->setLayer("TABLAS", true, false);
    t->setTableStyle(estilo);
    t->setNumColumns(2);
    t->generateLayout();
    t->mergeCells(0, 0, 0, 1);
    t->setTextString(0, 0, "Áreas de excavación");
    t->setAlignment(0, 0, AcDb::kMiddleLeft);
    t->insertRows(1, 2.5, 1);
    t->setTextString(1, 0, "P.K. 0+120");
    t->setTextString(1, 1, "54.32");
    t->setAlignment(1, 1, AcDb::kMiddleRight);
    t->recomputeTableBlock(true);
    AcDbBlockTable* bloques = nullptr;
    AcDbBlockTableRecord* modelo = nullptr;
    bd->getSymbolTable(bloques, AcDb::kForRead);
    bloques->getAt("*Model_Space", modelo, AcDb::kForWrite);
    bloques->close();
    // Until the append succeeds the table belongs to this function and is deleted on failure.
    // Afterwards the database owns it, so it is only closed.
    if (!modelo || modelo->appendAcDbEntity(t) != Acad::eOk) {
        if (modelo)
            modelo->close();
        delete t;
        acedRetNil();
        return;
    }
    modelo->close();
    t->setPosition(AcGePoint3d(0, -20, 0));
    // Column widths fitted to the texts, 1.2 times the widest.
    for (int c = 0; c < t->numColumns(); ++c) {
        // Starts below any real width, so a column whose cells are all merged keeps the width it
        // had.
        double mayor = -1;
        for (int f = 0; f < t->numRows(); ++f) {
            // The title spans both columns; measuring it here would stretch the first column to
            // the full length of the title.
            if (t->isMergedCell(f, c))
                continue;
            AcGiTextStyle e;
            fromAcDbTextStyle(e, t->textStyle(f, c));
            e.setTextSize(t->textHeight(f, c));
            char* texto = t->textString(f, c);
            mayor = std::max(mayor, e.extents(texto, true, -1, false).x);
            // textString hands over a buffer that the caller must release, once for each cell
            // measured.
            AcHeapOperators::freeRawMem(texto);
        }
        if (mayor > 0)
            t->setColumnWidth(c, mayor * 1.2);
    }
    acutPrintf("ancho %.3f\n", t->columnWidth(1));
    // The widths changed after the first recompute, so the table's block is built again before
    // closing.
    t->recomputeTableBlock(true);
    t->close();
    acedRetVoid();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void* app) {
    switch (mensaje) {
    case AcRx::kInitAppMsg: {
        acrxUnlockApplication(app);
        acrxRegisterAppMDIAware(app);
        // Loading on command invocation, through the host's settings.
        AcadAppInfo info;
        info.setAppName("PruebaAnfitrion");
        info.setModuleName(acedGetAppName());
        info.setAppDesc("Módulo de prueba");
        info.setLoadReason(AcadAppInfo::kOnCommandInvocation | AcadAppInfo::kOnLoadRequest);
        // Stores the fields set above, so they must all be filled in by now.
        info.writeToRegistry();
        info.writeGroupNameToRegistry("PRUEBA");
        info.writeCommandNameToRegistry("PRUEBA_CAPAS", "PRUEBA_CAPAS");
        break;
    }
    // Lisp definitions belong to one drawing, so the functions are defined again for each drawing
    // that opens.
    case AcRx::kLoadDwgMsg: {
        const char* nombres[] = {"C:PRUEBA_CAPAS", "C:PRUEBA_DIBUJA",  "C:PRUEBA_FALLA",   "C:PRUEBA_PUNTO",
                                 "PRUEBA_VERSION", "C:PRUEBA_DESIGNA", "C:PRUEBA_LARGA",   "C:PRUEBA_MENU",
                                 "C:PRUEBA_TABLA", "C:PRUEBA_OPCION",  "C:PRUEBA_DIALOGO", "C:PRUEBA_VISOR"};
        for (int i = 0; i < 12; ++i)
            if (acedDefun(nombres[i], i) != RTNORM)
                break;  // stops at the first refusal
        // Queued, not called directly, so it runs after this message has been handled. The name
        // has no "C:" because it is a Lisp function rather than a command.
        ads_queueexpr("(PRUEBA_VERSION)");
        break;
    }
    case AcRx::kInvkSubrMsg:
        switch (acedGetFunCode()) {
        case CAPAS: capas(); break;
        case DIBUJA: dibuja(); break;
        case FALLA: falla(); break;
        case PUNTO: punto(); break;
        case VERSION: acedRetStr("PruebaAnfitrion\t1.0.00"); break;
        case DESIGNA: designa(); break;
        case LARGA: larga(); break;
        case MENU: menu(); break;
        case TABLA: tabla(); break;
        case OPCION: opcion(); break;
        case DIALOGO: dialogo(); break;
        case VISOR: visor(); break;
        default: break;
        }
        break;
    default: break;
    }
    // The same answer goes back for every message; a command that fails tells its caller through
    // acedRetNil instead.
    return AcRx::kRetOK;
}
