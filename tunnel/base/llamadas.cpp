/*
 * Passes texts, dialog requests and database lookups on to the CAD host, and offers small text
 * helpers beside them. A wrapper typically copies its text into a bounded local buffer, calls the
 * host and returns the host's status unchanged. The shared base state holds what outlives a call:
 * the rotating buffers of convierteAncho, the count of dialog terminations and the two objects
 * noted as open. Whoever opens such an object notes it here, so that cierraObjetosAbiertos can
 * close it later.
 */
#include "tunnel/base/llamadas.h"

#include "platform/texto.h"
#include "tunnel/base/estado.h"

#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string>

namespace galerix {

namespace {

EstadoBase::Objetos& objetos() { return estadoBase().objetos; }

}  // namespace

// Returns a pointer into one of ten buffers used in turn, so a result lasts until the tenth
// conversion after it overwrites it; a caller that needs it longer must copy it. Null gives null
// and uses up no buffer.
const char* convierteAncho(const char* texto) {
    auto& buffers = estadoBase().devueltos.anchos;
    int& siguiente = estadoBase().devueltos.siguienteAncho;
    if (!texto)
        return nullptr;
    char* b = buffers[siguiente];
    // From 9 the index goes back to 0. The 10 has to agree with the number of buffers in the
    // state.
    siguiente = (siguiente + 1) % 10;
    copiaCaracteres(b, TAM_TEXTO_HOST, texto);
    return b;
}

// Wrappers that pass one text convert it into a buffer of their own, so that
// the caller's ten rotating buffers stay as they were.
#define TEXTO_HOST(nombre, texto) \
    char nombre[TAM_TEXTO_HOST];  \
    copiaCaracteres(nombre, sizeof nombre, texto)

int muestraAlerta(const char* texto) {
    TEXTO_HOST(t, texto);
    return acedAlert(t);
}

int escribeMensaje(const char* texto) {
    TEXTO_HOST(t, texto);
    return acedPrompt(t);
}

// Formats the whole text first and hands it to the host as an argument of "%s", so a percent sign
// in a path or a value is not read as a format a second time. A null format prints nothing and
// gives 0.
int imprimeMensaje(const char* formato, ...) {
    if (!formato)
        return 0;
    va_list args;
    va_start(args, formato);
    std::string t = plataforma::formateaV(formato, args);
    va_end(args);
    // Bounded as the command line is, cut on a character boundary.
    char buffer[4 * TAM_TEXTO_HOST];
    copiaCaracteres(buffer, sizeof buffer, t.c_str(), sizeof buffer);
    return acutPrintf("%s", buffer);
}

int buscaFicheroHost(const char* nombre, char* ruta, size_t tam) {
    TEXTO_HOST(n, nombre);
    return acedFindFile(n, ruta, tam);
}

// The path goes to the host as it is, without the bounded copy, so its length is not cut to
// TAM_TEXTO_HOST.
int cargaModulo(const char* ruta) { return acedArxLoad(ruta); }

int devuelveTexto(const char* texto) {
    TEXTO_HOST(t, texto);
    return acedRetStr(t);
}

int devuelveNada() { return acedRetVoid(); }

int eliminaFuncion(const char* nombre, int codigo) {
    TEXTO_HOST(n, nombre);
    return acedUndef(n, codigo);
}

int defineFuncion(const char* nombre, int codigo) {
    TEXTO_HOST(n, nombre);
    return acedDefun(n, codigo);
}

resbuf* siguienteEnTabla(const char* tabla, int rebobina) {
    TEXTO_HOST(t, tabla);
    return acdbTblNext(t, rebobina);
}

resbuf* buscaEnTabla(const char* tabla, const char* nombre, int siguiente) {
    TEXTO_HOST(t, tabla);
    TEXTO_HOST(n, nombre);
    return acdbTblSearch(t, n, siguiente);
}

int leeVariable(const char* nombre, resbuf* resultado) {
    TEXTO_HOST(n, nombre);
    return acedGetVar(n, resultado);
}

int escribeVariable(const char* nombre, const resbuf* valor) {
    TEXTO_HOST(n, nombre);
    return acedSetVar(n, valor);
}

int seleccionaEntidad(const char* mensaje, ads_name entidad, ads_point punto) {
    TEXTO_HOST(m, mensaje);
    return acedEntSel(m, entidad, punto);
}

int seleccionaConjunto(const char* modo, const void* p1, const void* p2, const resbuf* filtro, ads_name conjunto) {
    TEXTO_HOST(m, modo);
    // The local buffer is never null, so a null mode has to be passed on explicitly; otherwise the
    // host would see a text where the caller gave none.
    return acedSSGet(modo ? m : nullptr, p1, p2, filtro, conjunto);
}

int pidePunto(const ads_real* base, const char* mensaje, ads_point resultado) {
    TEXTO_HOST(m, mensaje);
    return acedGetPoint(base, m, resultado);
}

bool usuarioInterrumpe() { return acedUsrBrk() != 0; }

// Reads into a buffer of the host's text size and then copies into the caller's, which may be
// smaller. A null or empty destination is refused before the host is called, and with status 0
// `valor` stays untouched.
int leeTile(ads_hdlg dialogo, const char* clave, char* valor, int tam) {
    TEXTO_HOST(k, clave);
    if (!valor || tam <= 0)
        return RTERROR;
    char recibido[TAM_TEXTO_HOST];
    // Starts as an empty text, so that the copy below has a terminated string to read even if the
    // host writes nothing.
    recibido[0] = '\0';
    int r = ads_get_tile(dialogo, k, recibido, static_cast<int>(sizeof recibido));
    // Converted back whenever the status is not 0, as the host fills the
    // buffer on success and may leave a partial text otherwise.
    if (r != 0)
        copiaCaracteres(valor, static_cast<size_t>(tam), recibido, static_cast<size_t>(tam));
    return r;
}

int setTile(ads_hdlg dialogo, const char* clave, const char* valor) {
    TEXTO_HOST(k, clave);
    TEXTO_HOST(v, valor);
    return ads_set_tile(dialogo, k, v);
}

int iniciaListaTile(ads_hdlg dialogo, const char* clave, short operacion, short indice) {
    TEXTO_HOST(k, clave);
    return ads_start_list(dialogo, k, operacion, indice);
}

int anadeListaTile(const char* texto) {
    TEXTO_HOST(t, texto);
    return ads_add_list(t);
}

int muestraDiapositiva(int x, int y, int ancho, int alto, const char* diapositiva) {
    TEXTO_HOST(d, diapositiva);
    return ads_slide_image(x, y, ancho, alto, d);
}

int getDimensionesTile(ads_hdlg dialogo, const char* clave, short* ancho, short* alto) {
    TEXTO_HOST(k, clave);
    return ads_dimensions_tile(dialogo, k, ancho, alto);
}

int iniciaImagen(ads_hdlg dialogo, const char* clave) {
    TEXTO_HOST(k, clave);
    return ads_start_image(dialogo, k);
}

// As in cargaModulo, the path is passed on without a bounded copy.
int cargaDialogo(const char* ruta, int* id) { return ads_load_dialog(ruta, id); }

int creaDialogoPosicionado(const char* nombre, int id, CLIENTFUNC porDefecto, int x, int y, ads_hdlg* dialogo) {
    TEXTO_HOST(n, nombre);
    return ads_new_positioned_dialog(n, id, porDefecto, x, y, dialogo);
}

int registraAplicacion(const char* aplicacion) {
    TEXTO_HOST(a, aplicacion);
    return acdbRegApp(a);
}

int datosClienteTile(ads_hdlg dialogo, const char* clave, void* datos) {
    TEXTO_HOST(k, clave);
    return ads_client_data_tile(dialogo, k, datos);
}

int accionTile(ads_hdlg dialogo, const char* clave, CLIENTFUNC accion) {
    TEXTO_HOST(k, clave);
    return ads_action_tile(dialogo, k, accion);
}

int modoTile(ads_hdlg dialogo, const char* clave, short modo) {
    TEXTO_HOST(k, clave);
    return ads_mode_tile(dialogo, k, modo);
}


// Counts the call before making it; by comparing getVecesTerminaDialogos before and after some
// work, a caller can tell whether the dialogs were ended meanwhile.
int terminaDialogos() {
    ++estadoBase().dialogos.vecesTermina;
    return ads_term_dialog();
}

int getVecesTerminaDialogos() { return estadoBase().dialogos.vecesTermina; }

void restauraBarraEstado() { acedRestoreStatusBar(); }

// Splits at the last separator and the last dot after it: "C:\obra\eje.dat" gives the folder
// "C:\obra\", the name "eje" and the extension ".dat". The drive stays in the folder and `unidad`
// is always empty. An output may be null when it is not wanted; the other three need room for
// TAM_TEXTO_HOST.
void divideRutaAncha(const char* ruta, char* unidad, char* carpeta, char* nombre, char* extension) {
    std::string r = ruta ? ruta : "";
    size_t barra = r.find_last_of("/\\");
    size_t inicioNombre = barra == std::string::npos ? 0 : barra + 1;
    // A dot inside a folder name does not count: "v1.2/eje" has no extension. Moving `punto` to
    // the end then makes the extension empty and the name run to the end.
    size_t punto = r.find_last_of('.');
    if (punto == std::string::npos || punto < inicioNombre)
        punto = r.size();
    if (unidad)
        unidad[0] = '\0';
    if (carpeta)
        copiaCaracteres(carpeta, TAM_TEXTO_HOST, r.substr(0, inicioNombre).c_str());
    if (nombre)
        copiaCaracteres(nombre, TAM_TEXTO_HOST, r.substr(inicioNombre, punto - inicioNombre).c_str());
    if (extension)
        copiaCaracteres(extension, TAM_TEXTO_HOST, r.substr(punto).c_str());
}

// Both directions are the same bounded copy, and the destination must hold TAM_TEXTO_HOST bytes.
void aAnsi(char* destino, const char* ancho) { copiaCaracteres(destino, TAM_TEXTO_HOST, ancho); }
void aAncho(char* destino, const char* ansi) { copiaCaracteres(destino, TAM_TEXTO_HOST, ansi); }

// Both texts are cut by the same limit and the copies compared whole, so only their beginnings
// count. Case matters here, unlike in comparaTextoAncho; only the sign of the result has a
// meaning.
int comparaInicioAncho(const char* ancho, const char* ansi, size_t n) {
    char a[TAM_TEXTO_HOST], b[TAM_TEXTO_HOST];
    copiaCaracteres(a, sizeof a, ancho, n + 1);
    copiaCaracteres(b, sizeof b, ansi, n + 1);
    return std::strcmp(a, b);
}

// Compares byte by byte without regard to case and gives -1, 0 or 1; null counts as an empty text.
// "Eje" against "EJE1" gives -1, as the terminator meets the "1".
int comparaTextoAncho(const char* ansi, const char* ancho) {
    const char* a = ansi ? ansi : "";
    const char* b = ancho ? ancho : "";
    for (;; ++a, ++b) {
        // tolower is defined only for unsigned char values and EOF, so bytes above 127 need the
        // cast where char is signed.
        int x = std::tolower(static_cast<unsigned char>(*a)), y = std::tolower(static_cast<unsigned char>(*b));
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

size_t longitudAncha(const char* ancho) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so characters are counted
    // and not bytes: "año" takes 4 bytes and gives 3. Null gives 0.
    for (const char* p = ancho; p && *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Memory the host allocated has to go back through the host's own allocator, not through free or
// delete.
void liberaMemoriaHost(void* p) {
    if (p)
        AcHeapOperators::freeRawMem(p);
}

// Only notes the pointer; an object noted earlier is not closed by this. Code that closes the
// object itself must set null here, or cierraObjetosAbiertos would close it again.
void fijaEntidadAbierta(AcDbObject* objeto) { objetos().entidad = objeto; }
void fijaRegistroBloqueAbierto(AcDbObject* objeto) { objetos().registroBloque = objeto; }
AcDbObject* entidadAbierta() { return objetos().entidad; }
AcDbObject* registroBloqueAbierto() { return objetos().registroBloque; }

void cierraObjetosAbiertos() {
    if (objetos().entidad) {
        AcDbObject* o = objetos().entidad;
        // Forgotten before it is closed, so that a further call arriving during close() does not
        // find it and close it twice.
        objetos().entidad = nullptr;
        o->close();
    }
    if (objetos().registroBloque) {
        AcDbObject* o = objetos().registroBloque;
        objetos().registroBloque = nullptr;
        o->close();
    }
}

}  // namespace galerix
