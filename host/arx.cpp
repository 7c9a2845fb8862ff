/*
 * Turns the flat C calls of the modules into work on the session that sesion() gives: its drawing
 * database, variables, user interface and record. Pointers are checked first, then the work is
 * delegated and the outcome translated to a host status or a resbuf list. An entity travels as a
 * pair, its number and the id of its database, while a selection set is a number and zero.
 * Keywords set by acedInitGet serve the next point or keyword prompt, which clears them, and
 * acedGetInput reads a keyword typed at a point prompt. The last part writes the load records of
 * modules to the settings store.
 */
#include "host/arx.h"

#include "host/procesos.h"
#include "host/sesion.h"
#include "platform/registry/registro.h"
#include "platform/texto.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

using anfitrion::Ficha;
using anfitrion::Punto3;
using anfitrion::sesion;

namespace {

// Building a std::string from a null pointer is undefined, so optional texts of the callers pass
// through here before they are joined or handed on.
std::string txt(const char* t) { return t ? t : ""; }

// A null-terminated argument vector as texts; empty without a program.
std::vector<std::string> vectorArgumentos(const char* const* argv) {
    std::vector<std::string> v;
    // The test of a itself lets a null vector give an empty list, the same answer as a vector
    // whose first element is null.
    for (const char* const* a = argv; a && *a; ++a)
        v.push_back(*a);
    return v;
}

// Fifteen significant digits keep the record readable: 0.1 is written as 0.1, where seventeen
// digits would give 0.10000000000000001. Reads three reals, so p must not be null.
std::string puntoTexto(const ads_real* p) { return plataforma::formatea("(%.15g %.15g %.15g)", p[0], p[1], p[2]); }

// Names for the record only; a status outside this list shows as "?" and is still returned
// unchanged by the callers.
const char* estadoTexto(int s) {
    switch (s) {
    case RTNORM: return "RTNORM";
    case RTCAN: return "RTCAN";
    case RTNONE: return "RTNONE";
    case RTERROR: return "RTERROR";
    case RTKWORD: return "RTKWORD";
    default: return "?";
    }
}

// Text for the command line goes to the record one line at a time.
void registraLineas(const char* prefijo, const std::string& t) {
    size_t ini = 0;
    // The bound is inclusive so that the step past the end finishes the loop. With "a\n\nb\n" the
    // starts are 0, 2, 3 and 5: "a" and "b" are recorded, the empty pieces at 2 and 5 are skipped,
    // and the next start, 6, ends it.
    while (ini <= t.size()) {
        size_t fin = t.find('\n', ini);
        if (fin == std::string::npos)
            fin = t.size();
        if (fin > ini)
            sesion().registra(prefijo + t.substr(ini, fin - ini));
        ini = fin + 1;
    }
}

// The database id is compared before the number is looked up, because the same number may exist in
// another drawing. After a true answer the entity lookup for n[0] is known not to be null, which
// normalDe relies on.
bool nombreValido(const ads_name n) { return n && n[1] == sesion().bd().id() && sesion().bd().entidad(n[0]); }

}  // namespace

extern "C" {

int acrxUnlockApplication(void*) { return 0; }
bool acrxRegisterAppMDIAware(void*) { return true; }

int acedDefun(const char* nombre, int codigo) { return nombre ? sesion().define(nombre, codigo) : RTERROR; }
int acedUndef(const char* nombre, int codigo) { return nombre ? sesion().anula(nombre, codigo) : RTERROR; }
int acedGetFunCode() { return sesion().codigoActual(); }
// The acedRet calls set the type and text of the result of the running function. acedInvoke gives
// a resbuf for RTVOID, RTSTR and RTT, and leaves the caller's pointer null for the RTNONE of
// acedRetNil.
int acedRetVoid() {
    sesion().fijaResultado({RTVOID, ""});
    return RTNORM;
}
int acedRetStr(const char* texto) {
    if (!texto)
        return RTERROR;
    sesion().fijaResultado({RTSTR, texto});
    return RTNORM;
}
int acedRetT() {
    sesion().fijaResultado({RTT, ""});
    return RTNORM;
}
int acedRetNil() {
    sesion().fijaResultado({RTNONE, ""});
    return RTNORM;
}

int ads_queueexpr(const char* expresion) {
    if (!expresion)
        return RTERROR;
    std::string e = expresion;
    // Only the outer shape is checked: "(a)" passes, while "()" is too short and " (a)" starts
    // with a blank. Parentheses inside are not balanced here.
    if (e.size() < 3 || e.front() != '(' || e.back() != ')')
        return RTERROR;
    // The expression is queued, so RTNORM means it was accepted and tells nothing about its
    // evaluation.
    sesion().encola(e);
    return RTNORM;
}

int acedInvoke(const resbuf* args, resbuf** resultado) {
    // Cleared before any check, so a caller may look at the pointer after every status, failures
    // included.
    if (resultado)
        *resultado = nullptr;
    // The first node must be a text, the name of the function to call.
    if (!args || args->restype != RTSTR || !args->resval.rstring)
        return RTERROR;
    anfitrion::Resultado r;
    // An undefined name is turned away here, before invoca, so a status from the function itself
    // can be told from a name that does not exist.
    if (!sesion().estaDefinida(args->resval.rstring))
        return RTERROR;
    int estado = sesion().invoca(args->resval.rstring, r);
    if (estado != RTNORM)
        return estado;
    if (resultado) {
        if (r.tipo == RTSTR) {
            *resultado = acutNewRb(RTSTR);
            asignaTexto(*resultado, r.texto);
        } else if (r.tipo == RTT || r.tipo == RTVOID) {
            *resultado = acutNewRb(r.tipo);
        }
    }
    return RTNORM;
}

int acedArxLoad(const char* ruta) {
    std::string error;
    if (!ruta)
        return RTERROR;
    // The session fills the error text; the module receives a bare RTERROR, so the reason can be
    // found in the record.
    if (!sesion().cargaModulo(ruta, error)) {
        sesion().registra("ERROR: " + error);
        return RTERROR;
    }
    return RTNORM;
}
int acedArxUnload(const char* ruta) { return ruta && sesion().descargaModulo(ruta) ? RTNORM : RTERROR; }

resbuf* acedArxLoaded() {
    resbuf* cabeza = nullptr;
    // cola points at the link to fill next, first the head and then the rbnext of the last node.
    // The order of the modules is kept and the first node needs no case of its own; with no
    // modules loaded the answer is null.
    resbuf** cola = &cabeza;
    for (const auto& m : sesion().modulosCargados()) {
        *cola = acutNewRb(RTSTR);
        asignaTexto(*cola, m);
        cola = &(*cola)->rbnext;
    }
    return cabeza;
}

int acedFindFile(const char* nombre, char* resultado, size_t tam) {
    std::string ruta;
    if (!nombre || !resultado || tam == 0 || !sesion().buscaFichero(nombre, ruta))
        return RTERROR;
    // The terminator needs a byte too: a path of 9 bytes fits when tam is 10 and is refused when
    // it is 9.
    if (ruta.size() >= tam)
        return RTERROR;  // never a cut path
    std::memcpy(resultado, ruta.c_str(), ruta.size() + 1);
    return RTNORM;
}

const char* acedGetAppName() {
    // The text outlives the call because it is static, one per thread. A later call on the same
    // thread overwrites it, so a caller that needs the path for longer must copy it.
    static thread_local std::string ruta;
    ruta = sesion().rutaModuloActual();
    return ruta.c_str();
}

int acedAlert(const char* texto) {
    sesion().registra("ALERTA: " + txt(texto));
    sesion().interfaz().alerta(txt(texto));
    return RTNORM;
}

int acedPrompt(const char* texto) {
    sesion().interfaz().escribe(txt(texto));
    registraLineas("MENSAJE: ", txt(texto));
    return RTNORM;
}

int acutPrintf(const char* formato, ...) {
    if (!formato)
        return 0;
    va_list args;
    va_start(args, formato);
    // '.' as the decimal point whatever the locale; bounded as the command line is.
    std::string t = plataforma::formateaV(formato, args);
    va_end(args);
    // Taken before the cut below, so the answer is the full length, as with printf: a text of 2000
    // bytes returns 2000 though at most 1023 are shown and recorded.
    const int n = static_cast<int>(t.size());
    if (t.size() > 1023) {
        char corto[1024];
        plataforma::copiaAcotada(corto, sizeof corto, t);
        t = corto;
    }
    sesion().interfaz().escribe(t);
    registraLineas("IMPRIME: ", t);
    return n;
}

int acedGetPoint(const ads_real* base, const char* mensaje, ads_real* resultado) {
    if (!resultado)
        return RTERROR;
    Punto3 b, p;
    if (base)
        b = {base[0], base[1], base[2]};
    sesion().registra("PIDE PUNTO: " + txt(mensaje));
    // Emptied before asking, so that a keyword left by an earlier prompt cannot be read as the
    // answer to this one.
    sesion().fijaEntradaClave("");
    // The base point is optional; without it a null pointer tells the interface that there is
    // none.
    int r = sesion().interfaz().pidePunto(base ? &b : nullptr, txt(mensaje), p);
    // Keywords hold for one prompt, so they are dropped whatever the answer was. The caller must
    // call acedInitGet again before the next one.
    sesion().fijaPalabrasClave("");
    if (r == RTKWORD) {
        sesion().registra("PUNTO -> RTKWORD " + sesion().entradaClave());
    } else if (r == RTNORM) {
        // The caller's point is written for RTNORM alone; after a keyword, a cancel or an error it
        // keeps its old contents.
        resultado[0] = p.x;
        resultado[1] = p.y;
        resultado[2] = p.z;
        sesion().registra("PUNTO " + puntoTexto(resultado) + " -> RTNORM");
    } else {
        sesion().registra(std::string("PUNTO -> ") + estadoTexto(r));
    }
    return r;
}

int acedEntSel(const char* mensaje, ads_name entidad, ads_point punto) {
    if (!entidad || !punto)
        return RTERROR;
    sesion().registra("PIDE ENTIDAD: " + txt(mensaje));
    int64_t n = 0;
    Punto3 p;
    int r = sesion().interfaz().designaEntidad(txt(mensaje), n, p);
    // The interface may answer RTNORM with a number the drawing does not hold. Turning that into
    // RTERROR also protects the lookup of the handle below, which uses the entity without testing
    // it.
    if (r == RTNORM && !sesion().bd().entidad(n))
        r = RTERROR;  // nothing there
    if (r == RTNORM) {
        entidad[0] = n;
        entidad[1] = sesion().bd().id();
        punto[0] = p.x;
        punto[1] = p.y;
        punto[2] = p.z;
        sesion().registra("ENTIDAD " + anfitrion::manejadorHex(sesion().bd().entidad(n)->manejador) + " -> RTNORM");
    } else {
        sesion().registra(std::string("ENTIDAD -> ") + estadoTexto(r));
    }
    return r;
}

int acedUsrBrk() {
    bool b = sesion().interfaz().interrupcion();
    if (b)
        sesion().registra("INTERRUPCION");
    return b ? 1 : 0;
}

int acedInitGet(int, const char* palabras) {
    // The flags are ignored. Null or empty keywords clear those set before.
    sesion().fijaPalabrasClave(txt(palabras));
    return RTNORM;
}

int acedGetKword(const char* mensaje, char* resultado, size_t tam) {
    if (!resultado || tam == 0)
        return RTERROR;
    sesion().registra("PIDE OPCION: " + txt(mensaje));
    std::string p;
    // The prompt gets the keywords in force, so they must be cleared after this call and not
    // before it.
    int r = sesion().interfaz().pidePalabra(txt(mensaje), sesion().palabrasClave(), p);
    sesion().fijaPalabrasClave("");
    // An answer that does not fit becomes RTERROR instead of a cut keyword, which could read as
    // another one. The change comes before the record line, so the record shows the status the
    // caller gets.
    if (r == RTNORM && p.size() >= tam)
        r = RTERROR;
    if (r == RTNORM)
        std::memcpy(resultado, p.c_str(), p.size() + 1);
    sesion().registra("OPCION " + (r == RTNORM ? p + " -> RTNORM" : std::string("-> ") + estadoTexto(r)));
    return r;
}

int acedGetInput(char* resultado, size_t tam) {
    const std::string& p = sesion().entradaClave();
    // Empty means that the last point prompt was not answered with a keyword. The size test also
    // covers tam 0, since any length is at least 0.
    if (!resultado || p.empty() || p.size() >= tam)
        return RTERROR;
    std::memcpy(resultado, p.c_str(), p.size() + 1);
    return RTNORM;
}

int acedMenuCmd(const char* orden) {
    if (!orden)
        return RTERROR;
    int r = sesion().ordenMenu(orden);
    // Only orders containing "=+" reach the record; the others run without a trace there.
    if (std::strstr(orden, "=+"))
        sesion().registra("MENU " + txt(orden) + " -> " + estadoTexto(r));
    return r;
}
bool acedIsMenuGroupLoaded(const char* grupo) { return grupo && sesion().grupoMenuCargado(grupo); }
void* acedGetAcadDwgView() {
    // Besides answering, the call raises the host window. The pointer returned is the address of
    // the session and not a view object, so modules should treat it as opaque.
    sesion().interfaz().eleva();
    return &sesion();
}

int acedGetVar(const char* nombre, resbuf* resultado) {
    return nombre ? sesion().variables().lee(nombre, resultado) : RTERROR;
}
int acedSetVar(const char* nombre, const resbuf* valor) {
    int r = nombre ? sesion().variables().escribe(nombre, valor) : RTERROR;
    // Failed writes are recorded with the name, which may be null here; txt turns that into an
    // empty text.
    if (r != RTNORM)
        sesion().registra("SETVAR " + txt(nombre) + " -> RTERROR");
    return r;
}

int acedCmd(const resbuf* lista) {
    // The whole list is converted before anything runs, so a value of an unknown type in the third
    // node rejects the command without its first two having had an effect.
    std::vector<Ficha> fichas;
    for (const resbuf* rb = lista; rb; rb = rb->rbnext) {
        Ficha f;
        f.tipo = rb->restype;
        switch (rb->restype) {
        case RTSTR: f.texto = rb->resval.rstring ? rb->resval.rstring : ""; break;
        // Whole numbers travel in the real field too; f.tipo keeps telling them from true reals.
        case RTSHORT: f.real = rb->resval.rint; break;
        case RTLONG: f.real = rb->resval.rlong; break;
        case RTREAL:
        case RTANG:
            // Angles are passed on as plain reals, so the code that runs the command has one real
            // type to handle.
            f.tipo = RTREAL;
            f.real = rb->resval.rreal;
            break;
        case RTPOINT:
        case RT3DPOINT: std::memcpy(f.punto, rb->resval.rpoint, sizeof f.punto); break;
        case RTENAME:
            f.nombre[0] = rb->resval.rlname[0];
            f.nombre[1] = rb->resval.rlname[1];
            break;
        default:
            sesion().registra("ORDEN con un valor de tipo " + std::to_string(rb->restype) + " -> RTERROR");
            return RTERROR;
        }
        fichas.push_back(f);
    }
    return sesion().ejecutaOrden(fichas);
}

int acedCommand(int tipo, ...) {
    va_list args;
    va_start(args, tipo);
    std::vector<Ficha> fichas;
    bool bien = true;
    // Ends at 0 or RTNONE. Without that closing value va_arg would read past the arguments given,
    // which is undefined. A first type of RTNONE leaves the list empty, and the empty list is
    // still sent to ejecutaOrden.
    while (tipo != 0 && tipo != RTNONE) {
        Ficha f;
        f.tipo = tipo;
        switch (tipo) {
        case RTSTR: {
            const char* t = va_arg(args, const char*);
            f.texto = t ? t : "";
            break;
        }
        case RTSHORT:
        // A short is promoted to int in a variable argument list, so va_arg must name int. RTLONG
        // is read the same way, so callers have to pass an int for it as well.
        case RTLONG: f.real = va_arg(args, int); break;
        case RTREAL:
        case RTANG:
            f.tipo = RTREAL;
            f.real = va_arg(args, double);
            break;
        case RTPOINT:
        case RT3DPOINT: {
            const double* p = va_arg(args, const double*);
            if (!p) {
                // The break below leaves just the switch; this flag is what stops the loop.
                bien = false;
                break;
            }
            // Three doubles are read even for RTPOINT, so the caller's array must hold three. The
            // third is then replaced by 0 for a flat point.
            std::memcpy(f.punto, p, sizeof f.punto);
            if (tipo == RTPOINT)
                f.punto[2] = 0;
            break;
        }
        case RTENAME: {
            const int64_t* n = va_arg(args, const int64_t*);
            if (!n) {
                bien = false;
                break;
            }
            f.nombre[0] = n[0];
            f.nombre[1] = n[1];
            break;
        }
        // The size of an unknown value is not known, so the arguments after it cannot be found and
        // reading has to stop.
        default: bien = false; break;
        }
        if (!bien)
            break;
        fichas.push_back(f);
        tipo = va_arg(args, int);
    }
    va_end(args);
    if (!bien) {
        sesion().registra("ORDEN con argumentos no válidos -> RTERROR");
        return RTERROR;
    }
    return sesion().ejecutaOrden(fichas);
}

}  // extern "C"

namespace {
// The status of a change of the drawing, recorded when it failed.
int cambioDibujo(const char* llamada, int r, const std::string& motivo) {
    // Success goes to the interface as a change of the drawing; failure goes to the record with
    // the reason from the database. The status passes through unchanged.
    if (r != RTNORM)
        sesion().registra(std::string(llamada) + " -> RTERROR (" + motivo + ")");
    else
        sesion().interfaz().dibujoCambiado();
    return r;
}
}  // namespace

extern "C" {

int acdbEntMake(const resbuf* lista) {
    std::string motivo;
    int r = sesion().bd().creaEntidad(lista, &motivo);
    return cambioDibujo("ENTMAKE", r, motivo);
}

int acdbEntMod(const resbuf* lista) {
    std::string motivo;
    int r = sesion().bd().modifica(lista, &motivo);
    return cambioDibujo("ENTMOD", r, motivo);
}

resbuf* acdbEntGet(const ads_name e) { return nombreValido(e) ? sesion().bd().lista(e[0]) : nullptr; }
resbuf* acdbEntGetX(const ads_name e, const resbuf* apps) {
    return nombreValido(e) ? sesion().bd().lista(e[0], apps) : nullptr;
}
int acdbEntDel(const ads_name e) {
    if (!nombreValido(e))
        return RTERROR;
    int r = sesion().bd().borra(e[0]);
    if (r == RTNORM)
        sesion().interfaz().dibujoCambiado();
    return r;
}
int acdbEntLast(ads_name r) {
    if (!r)
        return RTERROR;
    int64_t n = sesion().bd().ultima();
    if (n == 0)
        return RTERROR;
    r[0] = n;
    r[1] = sesion().bd().id();
    return RTNORM;
}
int acdbEntNext(const ads_name e, ads_name r) {
    if (!r)
        return RTERROR;
    int64_t desde = 0;
    // A null or nil name starts the walk from 0, before the first entity. A name from another
    // database is refused, as its number would point to an unrelated entity here.
    if (e && !ads_name_nil(e)) {
        if (e[1] != sesion().bd().id())
            return RTERROR;
        desde = e[0];
    }
    // Zero marks the end of the drawing, so a loop that feeds r back as e finishes with RTERROR,
    // and r keeps the last name found.
    int64_t n = sesion().bd().siguiente(desde);
    if (n == 0)
        return RTERROR;
    r[0] = n;
    r[1] = sesion().bd().id();
    return RTNORM;
}

resbuf* acdbTblSearch(const char* tabla, const char* nombre, int) {
    if (!tabla || !nombre)
        return nullptr;
    return sesion().bd().listaRegistro(tabla, nombre);
}
resbuf* acdbTblNext(const char* tabla, int rebobina) {
    return tabla ? sesion().bd().siguienteRegistro(tabla, rebobina != 0) : nullptr;
}
int acdbRegApp(const char* app) {
    if (!app)
        return RTERROR;
    if (sesion().bd().busca("APPID", app))
        return RTERROR;  // already there, as hosts answer
    return sesion().bd().registraAplicacion(app) ? RTNORM : RTERROR;
}

int acedSSGet(const char* modo, const void*, const void*, const resbuf* filtro, ads_name conjunto) {
    if (!conjunto)
        return RTERROR;
    // Only the whole drawing ("X") with a filter.
    if (!modo || (std::strcmp(modo, "X") != 0 && std::strcmp(modo, "_X") != 0))
        return RTERROR;
    auto nombres = sesion().bd().selecciona(filtro);
    if (nombres.empty())
        return RTERROR;  // an empty selection is no set
    // The set calls below find the set again by this first number and do not look at the second.
    // The caller gives the set back with acedSSFree.
    conjunto[0] = sesion().nuevoConjunto(std::move(nombres));
    conjunto[1] = 0;
    return RTNORM;
}
int acedSSLength(const ads_name c, int32_t* n) {
    const auto* v = c ? sesion().conjunto(c[0]) : nullptr;
    if (!v || !n)
        return RTERROR;
    *n = static_cast<int32_t>(v->size());
    return RTNORM;
}
int acedSSName(const ads_name c, int32_t i, ads_name e) {
    const auto* v = c ? sesion().conjunto(c[0]) : nullptr;
    // Indexes run from 0 to size - 1. The negative test must come before the cast, which would
    // turn -1 into a huge number.
    if (!v || !e || i < 0 || static_cast<size_t>(i) >= v->size())
        return RTERROR;
    e[0] = (*v)[static_cast<size_t>(i)];
    e[1] = sesion().bd().id();
    return RTNORM;
}
int acedSSFree(const ads_name c) { return c && sesion().liberaConjunto(c[0]) ? RTNORM : RTERROR; }

namespace {

// The axes of an object coordinate system with normal n (DXF's arbitrary
// axis rule): world = x*ax + y*ay + z*n. False for a null normal.
bool ejesObjeto(Punto3 n, Punto3& ax, Punto3& ay, Punto3& nz) {
    double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Written as a negation so that a NaN length fails too, which l <= 0 would let through.
    if (!(l > 0) || !std::isfinite(l))
        return false;
    nz = {n.x / l, n.y / l, n.z / l};
    auto cruz = [](Punto3 a, Punto3 b) {
        return Punto3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto unidad = [](Punto3 a) {
        double m = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        return Punto3{a.x / m, a.y / m, a.z / m};
    };
    // The world axis crossed with the normal must not be nearly parallel to it, or unidad would
    // divide by almost zero. Close to Z the world Y is used: (0,0,1) gives ax (1,0,0) and ay
    // (0,1,0), the world itself, and (0,0,-1) gives ax (-1,0,0). Elsewhere world Z is used:
    // (1,0,0) gives ax (0,1,0) and ay (0,0,1).
    if (std::fabs(nz.x) < 1.0 / 64 && std::fabs(nz.y) < 1.0 / 64)
        ax = unidad(cruz({0, 1, 0}, nz));
    else
        ax = unidad(cruz({0, 0, 1}, nz));
    // The order of the cross product keeps the system right-handed; swapping it would mirror y.
    ay = unidad(cruz(nz, ax));
    return true;
}

// The normal of a coordinate-system argument of acedTrans: world and user
// systems (0, 1) give (0,0,1); an entity its extrusion; a vector itself.
bool normalDe(const resbuf* s, Punto3& n) {
    // Any other short is refused at the end of the function. A vector passes as it is, even a null
    // one, which ejesObjeto then rejects.
    if (s->restype == RTSHORT && (s->resval.rint == 0 || s->resval.rint == 1)) {
        n = {0, 0, 1};
        return true;
    }
    if (s->restype == RT3DPOINT) {
        n = {s->resval.rpoint[0], s->resval.rpoint[1], s->resval.rpoint[2]};
        return true;
    }
    if (s->restype == RTENAME) {
        if (!nombreValido(s->resval.rlname))
            return false;
        const anfitrion::Entidad* e = sesion().bd().entidad(s->resval.rlname[0]);
        // A vertex lies in the system of its polyline.
        if (e->tipo == "VERTEX")
            for (int64_t k = s->resval.rlname[0] - 1; k >= 1; --k) {
                // Searches back from the vertex towards number 1 and takes the nearest earlier
                // polyline; numbers without an entity are skipped. If there is none, the vertex's
                // own extrusion is used.
                const anfitrion::Entidad* c = sesion().bd().entidad(k);
                if (c && c->tipo == "POLYLINE") {
                    e = c;
                    break;
                }
            }
        // Group 210 is the extrusion direction in DXF; an entity without it lies in the world
        // system.
        const anfitrion::Grupo* g = e->grupo(210);
        n = g ? g->punto() : Punto3{0, 0, 1};
        return true;
    }
    return false;
}

}  // namespace

int acedTrans(const ads_real* p, const resbuf* desde, const resbuf* hasta, int desplazamiento, ads_real* r) {
    if (!p || !r || !desde || !hasta)
        return RTERROR;
    // No translation: points and displacements transform alike.
    (void)desplazamiento;
    Punto3 n1, n2, ax1, ay1, nz1, ax2, ay2, nz2;
    if (!normalDe(desde, n1) || !normalDe(hasta, n2) || !ejesObjeto(n1, ax1, ay1, nz1) ||
        !ejesObjeto(n2, ax2, ay2, nz2))
        return RTERROR;
    // First to world coordinates, as the sum of the axes weighted by the point. With the normal
    // (1,0,0), the point (1,2,3) becomes 1*(0,1,0) + 2*(0,0,1) + 3*(1,0,0) = (3,1,2).
    Punto3 w{p[0] * ax1.x + p[1] * ay1.x + p[2] * nz1.x, p[0] * ax1.y + p[1] * ay1.y + p[2] * nz1.y,
             p[0] * ax1.z + p[1] * ay1.z + p[2] * nz1.z};
    // The axes are perpendicular unit vectors, so the way back into a system is a dot product with
    // each axis and no matrix has to be inverted.
    double x = w.x * ax2.x + w.y * ax2.y + w.z * ax2.z;
    double y = w.x * ay2.x + w.y * ay2.y + w.z * ay2.z;
    double z = w.x * nz2.x + w.y * nz2.y + w.z * nz2.z;
    // Written once p has been read in full, so p and r may be the same array.
    r[0] = x;
    r[1] = y;
    r[2] = z;
    return RTNORM;
}

int acedSetStatusBarProgressMeter(const char* etiqueta, int minimo, int maximo) {
    if (maximo < minimo)
        return -1;
    // Only the span is passed on: limits of 10 and 110 start a meter of 100. Equal limits are
    // accepted and give a span of 0.
    sesion().iniciaProgreso(txt(etiqueta), maximo - minimo);
    return 0;
}
int acedSetStatusBarProgressMeterPos(int posicion) {
    sesion().avanzaProgreso(posicion);
    return 0;
}
void acedRestoreStatusBar() { sesion().restauraProgreso(); }

int anfitrionPreguntaSiNo(const char* texto, const char* titulo, int porDefecto) {
    // The default is reduced to 0 or 1 on the way in, and the answer to -1, 0 or 1 on the way out,
    // so callers can compare with exact values.
    int r = sesion().interfaz().pregunta(txt(texto), txt(titulo), porDefecto ? 1 : 0);
    if (r < 0)
        r = -1;
    else if (r > 0)
        r = 1;
    sesion().registra("PREGUNTA: " + txt(texto) + " -> " + (r > 0 ? "si" : r == 0 ? "no" : "cancela"));
    return r;
}

int anfitrionEligeFichero(int modo, const char* titulo, const char* filtros, const char* rutaInicial, char* resultado,
                          size_t tam) {
    // The range check protects both the cast to Modo and the index into kModos below.
    if (modo < 0 || modo > 2 || !resultado || tam == 0)
        return RTERROR;
    anfitrion::PeticionFichero p;
    p.modo = static_cast<anfitrion::PeticionFichero::Modo>(modo);
    p.titulo = txt(titulo);
    p.rutaInicial = txt(rutaInicial);
    std::vector<std::string> trozos;
    std::string f = txt(filtros);
    for (size_t ini = 0; !f.empty();) {
        size_t fin = f.find('|', ini);
        trozos.push_back(f.substr(ini, fin == std::string::npos ? std::string::npos : fin - ini));
        if (fin == std::string::npos)
            break;
        ini = fin + 1;
    }
    // Pieces are taken in pairs, description and patterns. One left over is dropped, so the empty
    // fifth piece made by a closing '|' does no harm.
    for (size_t i = 0; i + 1 < trozos.size(); i += 2)
        p.filtros.emplace_back(trozos[i], trozos[i + 1]);
    static const char* const kModos[] = {"abrir", "guardar", "guardar sin aviso"};
    std::string linea = std::string("FICHERO ") + kModos[modo] + ": " + p.titulo;
    for (const auto& x : p.filtros)
        linea += " | " + x.first + " [" + x.second + "]";
    sesion().registra(linea + " | inicial " + p.rutaInicial);
    std::string ruta;
    int r = sesion().interfaz().eligeFichero(p, ruta);
    // One byte is kept for the terminator: with tam 260 a path of 259 bytes fits and one of 260
    // does not. The test comes before the copy and before the record line, which then shows
    // "error".
    if (r == RTNORM && ruta.size() >= tam) {
        // The caller cannot take it: the user is told, never left guessing.
        const std::string aviso = "No se puede usar el fichero elegido: su ruta tiene " + std::to_string(ruta.size()) +
                                  " bytes y caben como mucho " + std::to_string(tam - 1) + ".\n" + ruta;
        anfitrionAviso(aviso.c_str(), p.titulo.c_str());
        r = RTERROR;
    }
    sesion().registra("FICHERO -> " + (r == RTNORM ? ruta : r == RTCAN ? std::string("cancelado") : "error"));
    if (r != RTNORM)
        return r;
    std::memcpy(resultado, ruta.c_str(), ruta.size() + 1);
    return RTNORM;
}

int anfitrionAviso(const char* texto, const char* titulo) {
    // Recorded before the box is shown, so the line is there even while the box is still open.
    sesion().registra("AVISO [" + txt(titulo) + "]: " + txt(texto));
    sesion().interfaz().aviso(txt(texto), txt(titulo));
    return RTNORM;
}

int anfitrionMuestraAyuda(const char* pagina, const char* tema) {
    sesion().registra("AYUDA " + txt(pagina) + " " + txt(tema));
    sesion().interfaz().ayuda(txt(pagina), txt(tema));
    return RTNORM;
}

int anfitrionTeclaControl() { return sesion().interfaz().teclaControl() ? 1 : 0; }

int anfitrionEjecutaPrograma(const char* const* argv) {
    const std::vector<std::string> v = vectorArgumentos(argv);
    if (v.empty())
        return -1;
    int r = anfitrion::ejecutaPrograma(v);
    // The program may have covered the host, so the window is raised again whatever the exit
    // status was.
    sesion().interfaz().eleva();
    return r;
}

int anfitrionLanzaPrograma(const char* const* argv) {
    const std::vector<std::string> v = vectorArgumentos(argv);
    // The 0 says that the program was started, not that it ended well, since its exit status is
    // not awaited here.
    return !v.empty() && sesion().interfaz().lanzaPrograma(v) ? 0 : -1;
}

const char* anfitrionCarpetaTemporal() { return anfitrion::carpetaTemporalPrivada().c_str(); }

}  // extern "C"

// Releases with std::free, so the block must come from malloc or its relatives; memory from new
// must not be passed.
void AcHeapOperators::freeRawMem(void* p) { std::free(p); }

// With an empty name this would be the parent key shared by all applications, which is why the
// three writers refuse to work until setAppName has given one.
std::string AcadAppInfo::clave() const { return "Software\\Quorvel\\Anfitrion\\Aplicaciones\\" + app_; }

namespace {
// Machine settings when they can be written, else the user's.
plataforma::RaizRegistro raizEscribible(const std::string& clave) {
    auto& r = plataforma::registro();
    return r.puedeEscribir(plataforma::RaizRegistro::Maquina, clave) ? plataforma::RaizRegistro::Maquina
                                                                     : plataforma::RaizRegistro::Usuario;
}
}  // namespace

AcadAppInfo::Status AcadAppInfo::writeToRegistry() {
    if (app_.empty())
        return kFailure;
    auto& r = plataforma::registro();
    auto raiz = raizEscribible(clave());
    // The writes stop at the first failure, and the values already written stay, so kFailure can
    // leave a partial record. The load reasons are added up as bits: startup (2) and command
    // invocation (4) are stored as 6.
    bool bien = r.escribe(raiz, clave(), "DESCRIPTION", plataforma::ValorRegistro::texto(descripcion_)) &&
                r.escribe(raiz, clave(), "LOADCTRLS",
                          plataforma::ValorRegistro::entero(static_cast<uint32_t>(razones_))) &&
                r.escribe(raiz, clave(), "LOADER", plataforma::ValorRegistro::texto(modulo_));
    return bien ? kSuccess : kFailure;
}

AcadAppInfo::Status AcadAppInfo::writeGroupNameToRegistry(const char* grupo) {
    if (app_.empty() || !grupo)
        return kFailure;
    // The root is chosen by the module's own key and not by the subkey, the same test that
    // writeToRegistry makes.
    auto raiz = raizEscribible(clave());
    return plataforma::registro().escribe(raiz, clave() + "\\Groups", grupo, plataforma::ValorRegistro::texto(grupo))
               ? kSuccess
               : kFailure;
}

AcadAppInfo::Status AcadAppInfo::writeCommandNameToRegistry(const char* global, const char* local) {
    if (app_.empty() || !global)
        return kFailure;
    auto raiz = raizEscribible(clave());
    // The global name is the value's name and the local one its data. Without a local name the
    // global one serves for both.
    return plataforma::registro().escribe(raiz, clave() + "\\Commands", global,
                                          plataforma::ValorRegistro::texto(local ? local : global))
               ? kSuccess
               : kFailure;
}
