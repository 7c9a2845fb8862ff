/*
 * Reads layer and linetype records from the drawing's tables and changes them through host
 * commands, and puts yes/no questions to the user. The layer queries rest on the flags that
 * banderasCapa returns. creaCapa and fijaCapaActual lead to the same last steps: thaw the layer if
 * it is frozen, then set it current. A refused command raises its error only after
 * restauraComandos, so silenciaComandos is matched before control leaves.
 */
#include "tunnel/base/capas.h"

#include "host/arx.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/variables.h"

#include <cstring>
#include <string>

namespace galerix {

namespace {

// Runs a host command between silenciaComandos and restauraComandos; a
// refusal ends the command with its short name.
void ordenCapa(const char* corto, const char* opcion, const char* nombre) {
    silenciaComandos();
    int r = acedCommand(RTSTR, "._LAYER", RTSTR, opcion, RTSTR, convierteAncho(nombre), RTSTR, "", RTNONE);
    restauraComandos();
    if (r != RTNORM)
        lanzaError(formateaMensaje(CAT_BASICO, 0, 117, corto).c_str());
}

// Group 70 of the layer's record; -1 when the layer is missing.
int banderasCapa(const char* nombre) {
    if (!nombre || !*nombre)
        return -1;
    ListaResbuf r(buscaEnTabla("LAYER", nombre, 0));
    if (!r.get())
        return -1;
    for (resbuf* rb = r.get(); rb; rb = rb->rbnext)
        if (rb->restype == 70)
            return rb->resval.rint;
    // A record without group 70 still proves that the layer exists, so it counts as 0, no flags,
    // and not as -1.
    return 0;
}

std::string nombreDeRegistro(resbuf* lista) {
    for (resbuf* rb = lista; rb; rb = rb->rbnext)
        if (rb->restype == 2 && rb->resval.rstring)
            return rb->resval.rstring;
    return "";
}

}  // namespace

bool existeCapa(const char* nombre) { return banderasCapa(nombre) >= 0; }

bool capaDescongelada(const char* nombre) {
    int b = banderasCapa(nombre);
    // Bit 1 means frozen: flags 4 (locked) pass, 5 (frozen and locked) do not.
    return b >= 0 && (b & 1) == 0;
}

void activaCapa(const char* nombre) {
    int b = banderasCapa(nombre);
    if (b < 0 || (b & 1) == 0)
        return;
    ordenCapa("LAYER T", "_T", nombre);
    ordenCapa("LAYER ON", "_ON", nombre);
}

int creaCapa(const char* nombre, int color) {
    if (!nombre || !*nombre)
        return 0;
    if (existeCapa(nombre)) {
        fijaCapaActual(nombre);
        return 0;
    }
    silenciaComandos();
    std::string c = std::to_string(color);
    std::string n = nombre;
    // _N takes the new name; _C takes the colour and then the layer to give it to, hence the name
    // twice. The empty string ends the command's option prompt.
    int r = acedCommand(RTSTR, "._LAYER", RTSTR, "_N", RTSTR, n.c_str(), RTSTR, "_C", RTSTR, c.c_str(), RTSTR,
                        n.c_str(), RTSTR, "", RTNONE);
    restauraComandos();
    if (r != RTNORM)
        lanzaError(formateaMensaje(CAT_BASICO, 0, 117, "LAYER N").c_str());
    fijaCapaActual(nombre);
    return 1;
}

int fijaCapaActual(const char* nombre) {
    if (!nombre || !*nombre)
        return 0;
    std::string capa = nombre;
    // The guard above makes nombre + 1 valid. TUN* gives the prefix TUN, while a name whose only
    // asterisk comes first is looked up as it stands.
    const char* asterisco = std::strchr(nombre + 1, '*');
    if (asterisco) {
        std::string prefijo(nombre, static_cast<size_t>(asterisco - nombre));
        capa.clear();
        // The 1 restarts the table walk at its first record, the 0 goes on from there. The
        // comparison is by bytes, so case counts.
        for (ListaResbuf r(siguienteEnTabla("LAYER", 1)); r.get(); r.reinicia(siguienteEnTabla("LAYER", 0))) {
            std::string n = nombreDeRegistro(r.get());
            if (n.compare(0, prefijo.size(), prefijo) == 0) {
                capa = n;
                break;
            }
        }
        if (capa.empty())
            return 0;
    } else if (!existeCapa(nombre)) {
        return 0;
    }
    activaCapa(capa.c_str());
    ordenCapa("LAYER S", "_S", capa.c_str());
    return 1;
}

bool hayEntidadesEnCapa(const char* nombre, ads_name conjunto) {
    ListaResbuf filtro(acutBuildList(8, nombre ? nombre : "", 0));
    if (seleccionaConjunto("X", nullptr, nullptr, filtro.get(), conjunto) != RTNORM)
        return false;
    int32_t n = 0;
    acedSSLength(conjunto, &n);
    // An empty set is freed here, so a caller owns a set only after true.
    if (n == 0) {
        acedSSFree(conjunto);
        return false;
    }
    return true;
}

int borraEntidadesCapa(const char* nombre) {
    if (!existeCapa(nombre))
        return 0;
    ads_name conjunto;
    if (!hayEntidadesEnCapa(nombre, conjunto))
        return 0;
    int32_t n = 0;
    acedSSLength(conjunto, &n);
    for (int32_t i = 0; i < n; ++i) {
        ads_name e;
        if (acedSSName(conjunto, i, e) == RTNORM)
            acdbEntDel(e);
    }
    acedSSFree(conjunto);
    return 1;
}

bool cargaTipoLinea(const char* nombre) {
    if (!nombre || !*nombre)
        return false;
    {
        ListaResbuf r(buscaEnTabla("LTYPE", nombre, 0));
        if (r.get())
            return true;
    }
    // With FILEDIA at 0 the command takes the file name from its arguments and opens no dialog.
    // The variable is put back before a refusal raises its error.
    apilaVariable("FILEDIA", 0);
    silenciaComandos();
    int r = acedCommand(RTSTR, "._LINETYPE", RTSTR, "_L", RTSTR, convierteAncho(nombre), RTSTR, "ACAD", RTSTR, "",
                        RTNONE);
    restauraComandos();
    desapilaVariables(1);
    if (r != RTNORM)
        lanzaError(formateaMensaje(CAT_BASICO, 0, 117, "LINETYPE L").c_str());
    // An accepted command does not prove that the file held the linetype, so the table is asked
    // again.
    ListaResbuf despues(buscaEnTabla("LTYPE", nombre, 0));
    return despues.get() != nullptr;
}

void muestraPregunta(const char* pregunta, bool& respuesta) {
    std::string t = pregunta ? pregunta : "";
    if (t.find('?') == std::string::npos)
        t += " ?";
    int r = anfitrionPreguntaSiNo(t.c_str(), "KVR", respuesta ? 1 : 0);
    if (r < 0)
        interrumpeComando();
    respuesta = r == 1;
}

void preguntaSiNo(const char* pregunta, bool& respuesta) {
    char copia[TAM_TEXTO_HOST];
    copiaCaracteres(copia, sizeof copia, pregunta, 256);
    muestraPregunta(copia, respuesta);
}

bool teclaControlPulsada() { return anfitrionTeclaControl() != 0; }

}  // namespace galerix
