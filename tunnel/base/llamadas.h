#pragma once
// Host call wrappers. Every host call of the plug-in that passes text goes
// through one of these. Texts are UTF-8 on both sides, so the conversions of
// the host's interface are bounded copies: at most 255 characters (a text of
// the host holds 256 with its end), cut on a character boundary, never in
// the middle of a UTF-8 sequence. The wrappers add no logic: they answer the
// host's status unchanged (RTNORM on success).
#include "host/arx.h"
#include "host/dialogos.h"
#include "host/objetos.h"
#include "tunnel/comun/palabras.h"

#include <cstddef>

namespace galerix {

// Characters of a text at the host boundary, its end included.
constexpr size_t CARACTERES_TEXTO_HOST = CARACTERES_TEXTO;
// Bytes of a buffer that holds such a text in UTF-8 (4 bytes a character).
constexpr size_t TAM_TEXTO_HOST = 4 * CARACTERES_TEXTO_HOST;


// The text in one of 10 buffers used in rotation (null gives null): the
// eleventh call reuses the buffer of the first, so a caller holds at most 10.
const char* convierteAncho(const char* texto);

int muestraAlerta(const char* texto);
int escribeMensaje(const char* texto);
// Formats into a local buffer (cut on a character boundary) and prints it.
int imprimeMensaje(const char* formato, ...) __attribute__((format(printf, 1, 2)));
int buscaFicheroHost(const char* nombre, char* ruta, size_t tam);
int cargaModulo(const char* ruta);
int devuelveTexto(const char* texto);
int devuelveNada();
int eliminaFuncion(const char* nombre, int codigo);
int defineFuncion(const char* nombre, int codigo);
resbuf* siguienteEnTabla(const char* tabla, int rebobina);
resbuf* buscaEnTabla(const char* tabla, const char* nombre, int siguiente);
int leeVariable(const char* nombre, resbuf* resultado);
int escribeVariable(const char* nombre, const resbuf* valor);
int seleccionaEntidad(const char* mensaje, ads_name entidad, ads_point punto);
int seleccionaConjunto(const char* modo, const void* p1, const void* p2, const resbuf* filtro, ads_name conjunto);
// A null prompt sends an empty one.
int pidePunto(const ads_real* base, const char* mensaje, ads_point resultado);
// True once after the user asked to break the running command.
bool usuarioInterrumpe();

// Dialogs and tiles.
int leeTile(ads_hdlg dialogo, const char* clave, char* valor, int tam);
int setTile(ads_hdlg dialogo, const char* clave, const char* valor);
int iniciaListaTile(ads_hdlg dialogo, const char* clave, short operacion, short indice);
int anadeListaTile(const char* texto);
int muestraDiapositiva(int x, int y, int ancho, int alto, const char* diapositiva);
int getDimensionesTile(ads_hdlg dialogo, const char* clave, short* ancho, short* alto);
int iniciaImagen(ads_hdlg dialogo, const char* clave);
int cargaDialogo(const char* ruta, int* id);
int creaDialogoPosicionado(const char* nombre, int id, CLIENTFUNC porDefecto, int x, int y, ads_hdlg* dialogo);
int registraAplicacion(const char* aplicacion);
int datosClienteTile(ads_hdlg dialogo, const char* clave, void* datos);
int accionTile(ads_hdlg dialogo, const char* clave, CLIENTFUNC accion);
int modoTile(ads_hdlg dialogo, const char* clave, short modo);
// Closes every open dialog (each ends with status 0).
int terminaDialogos();
// How many times terminaDialogos has run: a dialog that sees it change while
// it runs was closed by an error, not by the user.
int getVecesTerminaDialogos();
// Removes the progress meter of the status bar.
void restauraBarraEstado();

// Splits a path of the host into folder (with its last separator), name and
// extension (with its dot); each out buffer holds TAM_TEXTO_HOST bytes, any
// may be null. Drive letters have no meaning here: the drive is always empty.
void divideRutaAncha(const char* ruta, char* unidad, char* carpeta, char* nombre, char* extension);
// Copies between a text of the host and one of the plug-in (TAM_TEXTO_HOST bytes).
void aAnsi(char* destino, const char* ancho);
void aAncho(char* destino, const char* ansi);
// The first n characters compared exactly: 0 when equal.
int comparaInicioAncho(const char* ancho, const char* ansi, size_t n);
// Compared without regard to the case of ASCII letters: 0 when equal.
int comparaTextoAncho(const char* ansi, const char* ancho);
// Characters of a text (not bytes).
size_t longitudAncha(const char* ancho);
// Frees memory the host gave (null is ignored).
void liberaMemoriaHost(void* p);

// The database objects a command may hold open: one entity and one block
// table record. cierraObjetosAbiertos closes each that is set and clears it.
void fijaEntidadAbierta(AcDbObject* objeto);
void fijaRegistroBloqueAbierto(AcDbObject* objeto);
AcDbObject* entidadAbierta();
AcDbObject* registroBloqueAbierto();
void cierraObjetosAbiertos();

}  // namespace galerix
