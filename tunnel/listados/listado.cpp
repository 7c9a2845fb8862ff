/*
 * Turns buffered table rows into output on a chosen device. Each added row is stored as trimmed
 * text in its columns, and nothing is sent until `termina` runs, normally from the listing's
 * destructor. It settles destination and fields, fits the widths, builds the device and starts the
 * page, then `imprime` points the columns at one row after another while the device writes them.
 * The output object must outlive its listing, whose destructor still calls into it. Settings come
 * from one configuration section, while the choice function and the last title and file live in a
 * replaceable shared state.
 */
#include "tunnel/listados/listado.h"

#include "platform/codificacion.h"
#include "platform/impresion/sistema.h"
#include "platform/texto.h"
#include "host/arx.h"
#include "roadlib/configuracion.h"
#include "tunnel/listados/dialogo_listado.h"
#include "tunnel/listados/estado_listados.h"
#include "tunnel/listados/impresora_dibujo.h"
#include "tunnel/listados/impresora_html.h"
#include "tunnel/listados/impresora_ofimatica.h"
#include "tunnel/listados/impresora_pdf.h"
#include "tunnel/listados/impresora_texto.h"
#include "tunnel/listados/impresora_windows.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/bloques.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/progreso.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"

#include <cstdarg>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace galerix {

namespace {

constexpr const char* kSeccion = "Impresora";
constexpr size_t kMaxTexto = 255;

// The arguments are variadic, so nothing checks them against the format: a column's format has to
// suit the type its `tipo` selects.
std::string formatoValor(const char* formato, ...) {
    va_list args;
    va_start(args, formato);
    std::string t = plataforma::formateaV(formato, args);
    va_end(args);
    return t;
}

// The first n characters of a UTF-8 text.
std::string primerosCaracteres(const std::string& t, size_t n) {
    // `pos` counts bytes while `i` counts characters, so the cut never splits a multibyte one:
    // "año" with n = 2 stops at byte 3 and gives "añ".
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < t.size(); ++i) {
        bool suelto = false;
        codificacion::siguienteCaracter(t, pos, suelto);
    }
    return t.substr(0, pos);
}

std::string sinBlancos(std::string t) {
    recortaDerecha(t);
    recortaIzquierda(t);
    return t;
}

// A reference into the active state, so `usaEstadoListados` switches the choice function along
// with the last title and file.
EleccionDestino& eleccion() { return estadoListados().eleccion; }

EstadoListados* listados_ = nullptr;

}  // namespace

// --- Campo

Campo::Campo(const char* t, int a, const char* f, int ti, int al, bool r)
    : titulo(primerosCaracteres(t ? t : "", kMaxTexto)),
      ancho(a),
      formato(f ? f : "%s"),
      tipo(ti),
      alineacion(al),
      recuadro(r) {
    // Measured in characters on the title as already cut: "Año" takes 4 bytes but counts 3, so a
    // declared width of 2 becomes 3.
    int largo = static_cast<int>(codificacion::longitud(titulo));
    if (ancho < largo)
        ancho = largo;
}

void Campo::setValor(double v) {
    real_ = v;
    sinValor = v == SIN_VALOR;
}

// Integers, characters and texts have no "missing" marker, so their setters clear the flag that an
// earlier SIN_VALOR may have left.
void Campo::setEntero(int v) {
    entero_ = v;
    sinValor = false;
}

void Campo::setCaracter(char v) {
    caracter_ = v;
    sinValor = false;
}

void Campo::setTexto(const char* t) {
    texto_ = primerosCaracteres(t ? t : "", kMaxTexto);
    sinValor = false;
}

std::string Campo::textoValor() const {
    if (sinValor)
        return "";
    // The type picks which stored member is read, so the setter used must match it: `setEntero` on
    // a CAMPO_REAL column leaves `real_` as it was, and that older number is what gets formatted.
    switch (tipo) {
    case CAMPO_ENTERO:
    case CAMPO_ENTERO2: return formatoValor(formato, entero_);
    case CAMPO_REAL: return formatoValor(formato, real_);
    case CAMPO_TEXTO: return formatoValor(formato, texto_.c_str());
    case CAMPO_CARACTER: return formatoValor(formato, caracter_);
    default: muestraAlerta(getMensaje(CAT_BASICO, 1, 2)); return "";
    }
}

std::string Campo::encuadra(std::string t, SalidaListado* salida) const {
    // A negative width counts as 0; cast directly to the unsigned type it would become a huge one.
    size_t n = ancho > 0 ? static_cast<size_t>(ancho) : 0;
    size_t largo = codificacion::longitud(t);
    if (largo > n) {
        if (salida && !salida->avisoAncho) {
            escribeMensaje(formateaMensaje(CAT_BASICO, 1, 3, titulo.c_str(), t.c_str()).c_str());
            salida->avisoAncho = true;
        }
        t = primerosCaracteres(t, n);
        // Keeps `n - largo` below from wrapping around, since both are unsigned.
        largo = n;
    }
    std::string relleno(n - largo, ' ');
    // Centred columns are filled on the left too, like right-aligned ones: "12.5" in width 6
    // becomes two blanks and "12.5".
    return alineacion == ALINEA_IZQUIERDA ? t + relleno : relleno + t;
}

std::string Campo::formatea(SalidaListado* salida) const {
    if (valores.getNumElementos() > 0 && fila_ >= 0 && fila_ < valores.getNumElementos())
        return encuadra(valores[fila_].getTexto(), salida);
    return encuadra(textoValor(), salida);
}

// A missing value still adds an empty text, which keeps row i at the same index in every column.
// Trimming lets `ajustaAnchos` measure the content alone: 3.5 through "%10.2f" is stored as
// "3.50", length 4 instead of 10.
void Campo::guardaValor() { valores.anade(TString(sinValor ? "" : sinBlancos(textoValor()).c_str())); }

// --- Listado

Listado::Listado(const char* t1, Vector<Campo>* c, SalidaListado* s, const char* t2)
    : columnas(c), titulo1(t1 ? t1 : ""), titulo2(t2 ? t2 : ""), salida(s) {
    if (salida)
        salida->asignaListado(this);
}

Listado::~Listado() {
    if (!salida)
        return;
    try {
        salida->termina(true);
    } catch (const errorLeve&) {
        // The user has been told (or asked to stop): what was sent stays.
    } catch (...) {
        // No exception may leave a destructor: the command reports it.
        guardaFalloEjecucion();
    }
    // The output lives on after this listing, so its pointer is cleared before it can dangle.
    salida->listado = nullptr;
}

void Listado::anadeFila() {
    for (int i = 0; i < columnas->getNumElementos(); ++i)
        (*columnas)[i].guardaValor();
    // `imprime` returns at once while this flag is set; new rows make the listing printable again.
    impreso = false;
}

void Listado::eliminaColumna(const char* nombre) {
    for (int i = 0; i < columnas->getNumElementos(); ++i)
        if (plataforma::igualesSinMayusculas((*columnas)[i].titulo, nombre ? nombre : "")) {
            // Returning right after the removal matters: the later columns have shifted down, and
            // only the first match is to go.
            columnas->borra(i, 1);
            return;
        }
}

void Listado::mueveColumna(int posicion, const char* nombre) {
    int n = columnas->getNumElementos();
    if (posicion < 0 || posicion >= n)
        return;
    for (int i = 0; i < n; ++i)
        if (plataforma::igualesSinMayusculas((*columnas)[i].titulo, nombre ? nombre : "")) {
            // A swap, not an insertion: moving C to position 0 in A B C gives C B A, not C A B.
            if (i != posicion)
                std::swap((*columnas)[i], (*columnas)[posicion]);
            return;
        }
}

void Listado::ajustaAnchos() {
    // Without rows the declared widths stay.
    if (columnas->getNumElementos() == 0 || (*columnas)[0].getNumValores() == 0)
        return;
    for (int i = 0; i < columnas->getNumElementos(); ++i) {
        Campo& c = (*columnas)[i];
        if (c.getNumValores() == 0)
            continue;
        // Starts from the title, not from the declared width, so a column can also shrink: width
        // 20, title "Pk" and longest value "120.5" give 5.
        size_t maximo = codificacion::longitud(c.titulo);
        for (int f = 0; f < c.getNumValores(); ++f)
            maximo = std::max(maximo, codificacion::longitud(c.valores[f].getTexto()));
        c.ancho = static_cast<int>(maximo);
    }
}

void Listado::imprime() {
    if (!salida || !salida->impresora || impreso)
        return;
    // Set before anything is sent, so a device that throws halfway does not cause a second
    // printing from the start.
    impreso = true;
    // The first column's count stands for all, which holds because `anadeFila` adds one text to
    // each column.
    int n = columnas->getNumElementos() > 0 ? (*columnas)[0].getNumValores() : 0;
    if (n > 0) {
        salida->impresora->escribeCabeceraColumnas(this);
        iniciaProgreso(getMensaje(CAT_BASICO, 109, 1));
        for (int i = 0; i < n; ++i) {
            // A false result drops the remaining rows; the buffers are still emptied below.
            if (!compruebaProgreso(n))
                break;
            // All columns must point at row i before the device is called, because
            // `Campo::formatea` returns the text of the selected row.
            for (int c = 0; c < columnas->getNumElementos(); ++c)
                (*columnas)[c].setFila(i);
            salida->impresora->escribeFila(this);
        }
        terminaProgreso();
    }
    for (int c = 0; c < columnas->getNumElementos(); ++c)
        (*columnas)[c].vaciaValores();
}

// --- SalidaListado

SalidaListado::SalidaListado(const char* d)
    : descripcion(d ? d : ""),
      titulo(ultimoTitulo()),
      ficheroDestino(ultimoFicheroDestino()),
      cabecera(confImpresoraTexto("Cabecera", "")),
      contextoImpresora(std::make_shared<ContextoImpresora>()) {
    if (ficheroDestino.empty()) {
        // Beside the project (or the drawing), never in the folder the host
        // happened to be started from.
        ficheroDestino = getNombreDibujo();
        reemplazaExtension(ficheroDestino, "PRN");
        const std::string& proyecto = getProyecto().ruta;
        const std::string carpeta = !proyecto.empty() ? getUnidadYCarpeta(proyecto) : getCarpetaDibujo();
        // The slash is added only if the folder lacks one: "/obra" and "tunel.PRN" give
        // "/obra/tunel.PRN". With no folder known, the bare name remains.
        if (!carpeta.empty())
            ficheroDestino = carpeta + (carpeta.back() == '/' ? "" : "/") + ficheroDestino;
    }
    numeraPaginas = confImpresoraEntero("NumeraPaginas", 1, 0, 1);
    numeroPagina = confImpresoraEntero("PrimeraPagina", 1, 1, 100000);
    concatenar = confImpresoraEntero("ConcatenarFichero", 0) != 0;
    abrirEditor = confImpresoraEntero("AbrirEditor", 0) != 0;
}

// Each stage has its own try block, so a failure in one does not skip the next. The first does
// nothing if the listing's destructor has already run `termina`.
SalidaListado::~SalidaListado() {
    try {
        termina(true);
    } catch (const errorLeve&) {
        // The user has been told; the device still finishes what it has.
    } catch (...) {
        guardaFalloEjecucion();
    }
    try {
        // The device goes before the printer context, to which the Windows device was given a raw
        // pointer. Left to member destruction the order would be the reverse, since
        // `contextoImpresora` is declared after `impresora`.
        impresora.reset();
        // A printer chosen in the print dialog is the one to use next time.
        if (destino == DESTINO_IMPRESORA && confImpresoraEntero("ModoImpresion", 2) != 2 &&
            contextoImpresora->getNombreImpresora())
            escribeConfImpresoraTexto("Impresora", contextoImpresora->getNombreImpresora());
    } catch (const errorLeve&) {
        // The user has been told.
    } catch (...) {
        guardaFalloEjecucion();
    }
    try {
        contextoImpresora->liberaDC();
    } catch (...) {
        guardaFalloEjecucion();
    }
}

void SalidaListado::asignaListado(Listado* l) {
    listado = l;
    // Lets one output serve a further listing. `cancelado` is not reset, so after a cancellation
    // later listings are not produced either.
    terminado = false;
}

void SalidaListado::termina(bool ajustar) {
    if (cancelado || terminado)
        return;
    // Set before the work starts: both destructors call this method, and after an exception the
    // second call must not ask the user again.
    terminado = true;
    // Comes first because it may remove or reorder columns and sets `destino`, on which the width
    // fitting and `creaImpresora` depend.
    if (!eligeDestino(ajustar)) {
        cancelado = true;
        return;
    }
    if (ajustar && listado)
        listado->ajustaAnchos();
    creaImpresora();
    if (!impresora)
        return;
    impresora->iniciaPagina();
    if (listado)
        listado->imprime();
}

bool SalidaListado::eligeDestino(bool ajustar) {
    // Holding Control brings the question back even with "Dialogo" at 0. This shortcut also comes
    // before an installed choice function and leaves the columns as declared.
    if (confImpresoraEntero("Dialogo", 1) == 0 && !teclaControlPulsada()) {
        // No dialog: the printer, with the last title and the stored pages.
        destino = DESTINO_IMPRESORA;
        return true;
    }
    int estado = 0;
    if (eleccion()) {
        // The function works directly on this object; the field lists it leaves there are applied
        // to the columns only if it accepts.
        estado = eleccion()(*this) ? 1 : 0;
        if (estado)
            aplicaCampos();
    } else {
        estado = muestraDialogoListado(*this, ajustar);
    }
    if (estado == 0)
        return false;
    // Read again because the setting may have changed since the constructor took it.
    cabecera = confImpresoraTexto("Cabecera", "");
    return true;
}

void SalidaListado::aplicaCampos() {
    if (!listado)
        return;
    // Removal comes before ordering, so that the positions below refer to the columns that remain.
    // Empty lists change nothing.
    for (int i = 0; i < camposDisponibles.getNumElementos(); ++i)
        listado->eliminaColumna(camposDisponibles[i].getTexto());
    // After step i, positions 0 to i are settled, provided titles differ. With A B C and the list
    // C, A: step 0 gives C B A, step 1 gives C A B.
    for (int i = 0; i < camposIncluidos.getNumElementos(); ++i)
        listado->mueveColumna(i, camposIncluidos[i].getTexto());
}

void SalidaListado::creaImpresora() {
    switch (destino) {
    case DESTINO_IMPRESORA:
        nombreImpresora = leeNombreImpresora();
        // Mode 2 draws the pages through the printer device; other modes use the same text device
        // as the file destination. The printer name is null unless a print dialog was accepted, so
        // the stored one is replaced only by a real choice. In the other modes the destructor
        // stores it, once the device has finished.
        if (confImpresoraEntero("ModoImpresion", 2) == 2) {
            impresora = std::make_unique<ImpresoraWindows>(this, contextoImpresora.get(), nombreImpresora.c_str());
            if (contextoImpresora->getNombreImpresora())
                escribeConfImpresoraTexto("Impresora", contextoImpresora->getNombreImpresora());
        } else {
            impresora = std::make_unique<ImpresoraTexto>(this);
        }
        break;
    case DESTINO_FICHERO: impresora = std::make_unique<ImpresoraTexto>(this); break;
    case DESTINO_HTML: impresora = std::make_unique<ImpresoraHTML>(this); break;
    case DESTINO_WORD: impresora = std::make_unique<ImpresoraWord>(this); break;
    case DESTINO_EXCEL: impresora = std::make_unique<ImpresoraExcel>(this); break;
    case DESTINO_DIBUJO:
        impresora =
            std::make_unique<ImpresoraDibujoAcad>(this, listado, confImpresoraTexto("Capa", "0").c_str(),
                                                  RealConf("Impresora", "AlturaTextoDibujo", 1.0, 0, 0).getValor());
        break;
    case DESTINO_PDF: impresora = std::make_unique<ImpresoraPDF>(this); break;
    default:
        // The printer, office, drawing and PDF devices are not part of this
        // program: the user is told and nothing is written.
        muestraAlerta(getMensaje(CAT_BASICO, 1, 8));
        break;
    }
}

// --- choices and settings

void fijaEleccionDestino(EleccionDestino e) { eleccion() = std::move(e); }

namespace {
// The index is the `DestinoListado` value ("word" is 2, DESTINO_WORD), so the order must follow
// that enum. A new destination also needs the limit 7 raised in both functions below.
const char* const kDestinos[] = {"imp", "fich", "word", "excel", "html", "dibujo", "pdf"};
}

int destinoDeTexto(const std::string& t) {
    for (int i = 0; i < 7; ++i)
        if (plataforma::igualesSinMayusculas(t, kDestinos[i]))
            return i;
    return DESTINO_IMPRESORA;
}

// A number outside 0 to 6 gives "imp", matching the fallback of `destinoDeTexto`.
const char* textoDeDestino(int d) { return d >= 0 && d < 7 ? kDestinos[d] : kDestinos[0]; }

std::string& ultimoTitulo() { return estadoListados().ultimoTitulo; }

std::string& ultimoFicheroDestino() { return estadoListados().ultimoFicheroDestino; }

// The built-in state is created on first use and serves while no other is installed.
EstadoListados& estadoListados() {
    if (listados_)
        return *listados_;
    static EstadoListados propio;
    return propio;
}

// Only the pointer is kept: the state must stay alive until another replaces it, or null brings
// back the built-in one.
void usaEstadoListados(EstadoListados* estado) { listados_ = estado; }

int confImpresoraEntero(const char* clave, int defecto, int minimo, int maximo) {
    return EnteroConf(kSeccion, clave, defecto, minimo, maximo).getValor();
}

std::string confImpresoraTexto(const char* clave, const char* defecto) {
    StrConf c(kSeccion, clave, defecto);
    return c.getValor();
}

void escribeConfImpresoraTexto(const char* clave, const std::string& valor) {
    StrConf c(kSeccion, clave, "");
    c.setValor(valor.c_str());
}

namespace {
// An absolute program path: a name with a '/' as it stands (made absolute),
// a bare name looked up in PATH; empty when there is none.
std::string rutaPrograma(const std::string& programa) {
    if (programa.empty())
        return "";
    if (programa.find('/') != std::string::npos) {
        if (programa[0] == '/')
            return programa;
        // `getcwd` with a null buffer allocates the result, hence the `free`. If it fails the name
        // stays relative; otherwise "bin/visor" started in "/obra" becomes "/obra/bin/visor".
        char* cwd = getcwd(nullptr, 0);
        std::string r = cwd ? std::string(cwd) + "/" + programa : programa;
        std::free(cwd);
        return r;
    }
    return impresion::buscaPrograma(programa);
}
}  // namespace

void avisaNoGuardado(const std::string& fichero, const std::string& motivo) {
    std::string t = formateaMensaje(CAT_BASICO, 113, 2, fichero.c_str());
    if (!motivo.empty())
        t += "\n" + motivo;
    muestraAlerta(t.c_str());
}

std::string rutaTrabajoListado(const std::string& nombre) {
    const char* carpeta = anfitrionCarpetaTemporal();
    // Null and empty both count as no folder, and this is checked before a path is built.
    if (!carpeta || !*carpeta)
        lanzaError(getMensaje(CAT_BASICO, 113, 3));
    return getRutaTemporal(nombre);
}

bool abreConPrograma(const std::string& programa, const std::string& fichero) {
    std::string ruta = rutaPrograma(programa);
    // The file as an absolute path: it cannot be taken for an option.
    std::string f = fichero;
    if (!f.empty() && f[0] != '/') {
        char* cwd = getcwd(nullptr, 0);
        if (cwd)
            f = std::string(cwd) + "/" + f;
        std::free(cwd);
    }
    // Starting at -1 sends an unresolved program or an empty file name to the same alert as a
    // failed start.
    int r = -1;
    if (!ruta.empty() && !f.empty()) {
        // The viewer stays open while the user goes on working: not waited for.
        const char* argv[] = {ruta.c_str(), f.c_str(), nullptr};
        r = anfitrionLanzaPrograma(argv);
    }
    if (r < 0) {
        // Shows the program and file as the caller gave them, not the resolved paths.
        muestraAlerta(formateaMensaje(CAT_BASICO, 102, 25, (programa + " " + fichero).c_str()).c_str());
        return false;
    }
    return true;
}

}  // namespace galerix
