/*
 * Keeps a table of named, typed settings and exchanges them with callers through resbuf values.
 * Names are uppercased before the table is searched, so lookups ignore case. Ordinary writes go
 * through escribe, which checks the read-only flag and the value's type; the fuerza functions skip
 * both checks, which lets the program update values a user may not. The current layer and the
 * extents are read from the drawing database when lee is called, and changes of layer or elevation
 * are passed on to it.
 */
#include "host/variables.h"

#include "host/base_datos.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace anfitrion {

namespace {
// The cast to unsigned char matters: toupper is undefined for negative values, which accented
// bytes give where char is signed.
std::string mayusculas(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// The integer is stored in the real field, so shorts and reals share one slot and entero and real
// can read either kind.
Variable varCorto(int v, bool ro = false) {
    Variable x;
    x.tipo = RTSHORT;
    x.real = v;
    x.soloLectura = ro;
    return x;
}
Variable varReal(double v, bool ro = false) {
    Variable x;
    x.tipo = RTREAL;
    x.real = v;
    x.soloLectura = ro;
    return x;
}
Variable varTexto(const std::string& t, bool ro = false) {
    Variable x;
    x.tipo = RTSTR;
    x.texto = t;
    x.soloLectura = ro;
    return x;
}
Variable varPunto(int tipo, double a, double b, double c, bool ro) {
    Variable x;
    x.tipo = tipo;
    x.punto[0] = a;
    x.punto[1] = b;
    x.punto[2] = c;
    x.soloLectura = ro;
    return x;
}
}  // namespace

Variables::Variables(BaseDatos& bd) : bd_(bd) {
    for (const char* n : {"CMDECHO", "ATTREQ", "ATTMODE", "FILEDIA"})
        tabla_[n] = varCorto(1);
    for (const char* n : {"BLIPMODE", "EXPERT", "ATTDIA", "OSMODE", "MENUBAR"})
        tabla_[n] = varCorto(0);
    for (const char* n : {"INSUNITS", "INSUNITSDEFSOURCE", "INSUNITSDEFTARGET"})
        tabla_[n] = varCorto(6);
    tabla_["HANDLES"] = varCorto(1, true);
    tabla_["ELEVATION"] = varReal(0);
    // The minimum starts above the maximum, an inside-out box that lee still returns while the
    // drawing has no extents.
    tabla_["EXTMIN"] = varPunto(RT3DPOINT, 1e20, 1e20, 1e20, true);
    tabla_["EXTMAX"] = varPunto(RT3DPOINT, -1e20, -1e20, -1e20, true);
    tabla_["VIEWCTR"] = varPunto(RT3DPOINT, 210, 148.5, 0, true);
    tabla_["VIEWSIZE"] = varReal(297, true);
    tabla_["VIEWSIZE"].soloLectura = true;
    tabla_["SCREENSIZE"] = varPunto(RTPOINT, 1024, 768, 0, true);
    tabla_["DWGTITLED"] = varCorto(0, true);
    tabla_["DWGPREFIX"] = varTexto("", true);
    tabla_["DWGNAME"] = varTexto("Drawing1.dwg", true);
    tabla_["PROGRAM"] = varTexto("acad", true);
    tabla_["ACADVER"] = varTexto("18.0s", true);
    tabla_["ACTRECORDERSTATE"] = varCorto(0, true);
    tabla_["CLAYER"] = varTexto("0");
}

const Variable* Variables::busca(const std::string& nombre) const {
    auto it = tabla_.find(mayusculas(nombre));
    return it == tabla_.end() ? nullptr : &it->second;
}

Variable* Variables::buscaEscribible(const std::string& nombre) {
    auto it = tabla_.find(mayusculas(nombre));
    return it == tabla_.end() ? nullptr : &it->second;
}

// Fills the caller's resbuf with the value and its type code. A null buffer or an unknown name
// gives RTERROR and leaves the buffer untouched.
int Variables::lee(const std::string& nombre, resbuf* r) const {
    if (!r)
        return RTERROR;
    std::string n = mayusculas(nombre);
    const Variable* v = busca(n);
    if (!v)
        return RTERROR;
    // Works on a copy, so values taken from the drawing don't overwrite the stored entry.
    Variable actual = *v;
    // Values the drawing owns.
    if (n == "CLAYER")
        actual.texto = bd_.capaActual();
    if (n == "EXTMIN" || n == "EXTMAX") {
        Punto3 mn, mx;
        if (bd_.extension(mn, mx)) {
            const Punto3& p = n == "EXTMIN" ? mn : mx;
            actual.punto[0] = p.x;
            actual.punto[1] = p.y;
            actual.punto[2] = p.z;
        }
    }
    r->rbnext = nullptr;
    r->restype = static_cast<short>(actual.tipo);
    switch (actual.tipo) {
    case RTSHORT: r->resval.rint = static_cast<short>(actual.real); break;
    case RTREAL: r->resval.rreal = actual.real; break;
    case RTSTR:
        // The union may hold bytes of another type, so the pointer is cleared before asignaTexto
        // receives the buffer.
        r->resval.rstring = nullptr;
        asignaTexto(r, actual.texto);
        break;
    default:
        for (int i = 0; i < 3; ++i)
            r->resval.rpoint[i] = actual.punto[i];
        break;
    }
    return RTNORM;
}

// Each type check comes before its assignment, so a call that returns RTERROR leaves the old value
// in place.
int Variables::escribe(const std::string& nombre, const resbuf* valor) {
    std::string n = mayusculas(nombre);
    Variable* v = buscaEscribible(n);
    if (!v || v->soloLectura || !valor)
        return RTERROR;
    switch (v->tipo) {
    case RTSHORT:
        // A long is accepted only if it fits in 16 bits, because lee narrows the value to short:
        // 32767 passes, 40000 is refused.
        if (valor->restype == RTSHORT)
            v->real = valor->resval.rint;
        else if (valor->restype == RTLONG && valor->resval.rlong >= -32768 && valor->resval.rlong <= 32767)
            v->real = valor->resval.rlong;
        else
            return RTERROR;
        break;
    case RTREAL:
        if (valor->restype == RTREAL && std::isfinite(valor->resval.rreal))
            v->real = valor->resval.rreal;
        else if (valor->restype == RTSHORT)
            v->real = valor->resval.rint;
        else
            return RTERROR;
        break;
    case RTSTR:
        if (valor->restype != RTSTR || !valor->resval.rstring)
            return RTERROR;
        // The layer must exist and not be frozen (bit 1 of group 70): flags 4 pass, 5 is refused.
        // The database gets the name as the layer record spells it, whatever case the caller used.
        if (n == "CLAYER") {
            const Registro* capa = bd_.busca("LAYER", valor->resval.rstring);
            if (!capa)
                return RTERROR;
            const Grupo* f = capa->grupo(70);
            if (f && (f->entero() & 1))
                return RTERROR;  // frozen
            bd_.fijaCapaActual(capa->nombre);
        }
        v->texto = valor->resval.rstring;
        break;
    default:
        if (valor->restype != RT3DPOINT && valor->restype != RTPOINT)
            return RTERROR;
        for (int i = 0; i < 3; ++i)
            v->punto[i] = valor->resval.rpoint[i];
        break;
    }
    // Runs after the switch so that v->real already holds the converted number, even when a short
    // was given.
    if (n == "ELEVATION")
        bd_.fijaElevacion(v->real);
    return RTNORM;
}

// Replaces the whole entry, type and read-only flag included, and touches only the table.
void Variables::fuerza(const std::string& nombre, const Variable& valor) { tabla_[mayusculas(nombre)] = valor; }
// An existing entry keeps its type and read-only flag; a new one is created read-only.
void Variables::fuerzaTexto(const std::string& n, const std::string& t) {
    Variable* v = buscaEscribible(n);
    if (v)
        v->texto = t;
    else
        fuerza(n, varTexto(t, true));
    if (mayusculas(n) == "CLAYER")
        bd_.fijaCapaActual(t);
}
void Variables::fuerzaEntero(const std::string& n, int x) {
    Variable* v = buscaEscribible(n);
    if (v)
        v->real = x;
    else
        fuerza(n, varCorto(x, true));
}
void Variables::fuerzaReal(const std::string& n, double x) {
    Variable* v = buscaEscribible(n);
    if (v)
        v->real = x;
    else
        fuerza(n, varReal(x, true));
    if (mayusculas(n) == "ELEVATION")
        bd_.fijaElevacion(x);
}
void Variables::fuerzaPunto(const std::string& n, double x, double y, double z) {
    Variable* v = buscaEscribible(n);
    if (!v) {
        fuerza(n, varPunto(RT3DPOINT, x, y, z, true));
        return;
    }
    v->punto[0] = x;
    v->punto[1] = y;
    v->punto[2] = z;
}

// An unknown name gives 0, the same as a stored zero; a fractional value is cut towards zero, so
// 2.9 gives 2.
int Variables::entero(const std::string& n) const {
    const Variable* v = busca(n);
    return v ? static_cast<int>(v->real) : 0;
}
double Variables::real(const std::string& n) const {
    const Variable* v = busca(n);
    return v ? v->real : 0;
}
// The layer comes from the database, as in lee, so both give the same answer.
std::string Variables::texto(const std::string& n) const {
    if (mayusculas(n) == "CLAYER")
        return bd_.capaActual();
    const Variable* v = busca(n);
    return v ? v->texto : std::string();
}

// Centres the view on the drawing's extents and sizes it to fit them; without extents the view
// stays as it was.
void Variables::ajustaVistaAExtension() {
    Punto3 mn, mx;
    if (!bd_.extension(mn, mx))
        return;
    const Variable* pantalla = busca("SCREENSIZE");
    double aspecto = pantalla && pantalla->punto[1] > 0 ? pantalla->punto[0] / pantalla->punto[1] : 4.0 / 3.0;
    double ancho = mx.x - mn.x, alto = mx.y - mn.y;
    // VIEWSIZE is the view's height; a wide drawing needs a taller view.
    double tam = std::max(alto, ancho / aspecto);
    // A drawing that is a single point has no size, and a view of zero height could show nothing.
    if (!(tam > 0))
        tam = 1;
    // Both variables are read-only, so escribe would refuse them.
    fuerzaPunto("VIEWCTR", (mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0);
    fuerzaReal("VIEWSIZE", tam);
}

}  // namespace anfitrion
