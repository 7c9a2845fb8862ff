/*
 * Keeps a tunnel project's table of files and moves it between memory and a small text file of
 * bracketed sections. Reading goes through leeFichero(), which hands the [Ficheros] section to the
 * table line by line; lee() then turns the bare names into full paths in the project's folder.
 * Writing strips the folders again, in a long-key layout for version 2 and a short-key one for
 * version 5. Changes to the table are saved at once to the path that abre() stored, so a project
 * is opened before files are inserted. The free functions at the end give access to one current
 * project and its selector, either lent by the caller or built on first use.
 */
#include "tunnel/model/proyecto.h"

#include "models/peralte.h"
#include "platform/ficheros.h"
#include "roadlib/eje.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/rasante_tunel.h"
#include "tunnel/model/rutas_proyecto.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace galerix {

namespace {

// Indexed by the project's tipo, 0 to 2; the writers turn a tipo outside that range into 2 before
// looking here.
const char* const NOMBRES_TIPO[] = {"ET", "GPS", "TUNEL"};
const char* const CAMPOS_INCOMPATIBLES = "Version del proyecto incompatible, hay campos que no corresponden";
// A key index outside the table: a fault of the caller, told as it always was.
const char* const CLAVE_INVALIDA = "clave invalida en Proyecto::InsertarFichero";
constexpr size_t MAXIMO_LINEA = 4096;

std::string minusculas(std::string s) {
    // The cast to unsigned char matters for accented letters: a negative char passed to tolower is
    // undefined behaviour.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Only blanks and tabs are cut, so carriage returns have to be removed beforehand by
// quitaRetornos(), or a header line ending in one would not match. A string of nothing but blanks
// gives an empty one.
std::string recorta(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return std::string();
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool esCabecera(const std::string& linea, const char* cabecera) {
    return minusculas(recorta(linea)) == minusculas(cabecera);
}

// The UTF-8 byte-order marks at the start of a file written by an editor
// (one added to a file that had one already makes two).
void quitaMarcaOrden(std::string& linea) {
    // On a line shorter than three characters compare() takes what there is and finds it
    // different, so an empty line ends the loop too.
    while (linea.compare(0, 3, "\xEF\xBB\xBF") == 0)
        linea.erase(0, 3);
}

// The carriage returns left at a line's end (a line ending in CR CR LF):
// no file name or title ends in one, and none is written back.
void quitaRetornos(std::string& linea) {
    while (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
}

// The value written for a slot: its file name only.
bool escribeClave(FILE* f, const char* clave, const std::string& valor) {
    // The folder is dropped because completaRutas() puts the project's own folder in front when
    // reading. A project folder can therefore be moved as a whole, but the listed files must lie
    // beside the project file.
    const std::string nombre = getNombreFichero(valor);
    return std::fprintf(f, "%s=%s\n", clave, nombre.c_str()) >= 0;
}

// Lent by usaProyectoActual() and not owned: the object must outlive its use here. While it is
// null, proyectoActual() falls back to its own static instance.
ProyectoActual* actual_ = nullptr;

ProyectoActual& proyectoActual() {
    if (actual_)
        return *actual_;
    static ProyectoActual propio;
    return propio;
}

// The selector belongs to the current project object, so lending another one through
// usaProyectoActual() changes the selector as well.
SelectorProyecto& selector() { return proyectoActual().selector; }

}  // namespace

void FicherosProyecto::borra() {
    for (auto& f : ficheros_)
        f.clear();
}

// Stores a value under a key written in either layout, long or short, in any case and with blanks
// around it. False, with the table untouched, when the key is unknown. Two keys of one slot, such
// as "Rasante" and "RAS", overwrite each other and the last one read stays.
bool FicherosProyecto::setFichero(const std::string& claveLeida, const std::string& valor) {
    std::string clave = minusculas(recorta(claveLeida));
    int n = 0;
    if (clave.size() > 3) {
        const std::string cola = clave.substr(3);
        // Splits a number from 1 to 10 off a three-letter key: "TRA10" becomes "tra" with n = 10.
        // "TRA0" and "TRA11" are left whole, match nothing below and are refused. The limit of two
        // digits also keeps atoi within range.
        if (cola.size() <= 2 && std::all_of(cola.begin(), cola.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int v = std::atoi(cola.c_str());
            if (v >= 1 && v <= 10) {
                n = v;
                clave.resize(3);
            }
        }
    }
    // Slots are positions in ficheros_. Numbers 0 to 12 must agree with the key order in
    // escribeVersion2(), which writes those slots by position; changing one side alone would make
    // files come back in another slot.
    int slot = -1;
    static const struct {
        const char* clave;
        int slot;
    } CLAVES[] = {{"bases", 0},
                  {"bse", 0},
                  {"eje", 1},
                  {"rasante", 2},
                  {"ras", 2},
                  {"peraltes", 3},
                  {"per", 3},
                  {"puntos", 4},
                  {"pun", 4},
                  {"modificado", 5},
                  {"lineas", 6},
                  {"levantamiento", 7},
                  {"longitudinales", 8},
                  {"lon", 8},
                  {"resultados", 9},
                  {"res", 9},
                  {"cartografia", 10},
                  {"lrotura", 11},
                  {"transversales", 12},
                  {"superficie", 14},
                  {"sup", 14},
                  {"secciontunel", 15},
                  {"tnl", 15},
                  {"lea", 37},
                  {"dxf", 38},
                  {"bdc", 39}};
    // The numbered families are computed instead of listed. A key without number counts as the
    // first, since max(0, 1) - 1 is 0, so "TRA" and "TRA1" share a slot; "TRA3" lands two slots
    // further on.
    if (clave == "tra")
        slot = FP_TRA1 + std::max(n, 1) - 1;
    else if (clave == "img")
        slot = FP_IMG1 + std::max(n, 1) - 1;
    else {
        for (const auto& c : CLAVES)
            if (clave == c.clave)
                slot = c.slot;
    }
    if (slot < 0)
        return false;
    ficheros_[slot] = valor;
    return true;
}

// Takes over the reader just after the [Ficheros] line and leaves it after the blank line that
// ends the section, or at the end of the file. An unknown key stops the reading with false; the
// slots filled before it keep their values.
bool FicherosProyecto::leeSeccion(lectura::LectorLineas& lector) {
    std::string linea;
    while (lector.siguiente(linea)) {
        quitaRetornos(linea);
        // The blank line is what closes the section: a header following without one would be taken
        // for a key and refused. Carriage returns are removed first so that a line holding only
        // those counts as blank.
        if (linea.empty())
            break;
        const size_t igual = linea.find('=');
        // A line without an equals sign is a key with an empty value, which empties its slot. Only
        // the first equals sign separates, so a file name may contain others.
        const std::string clave = igual == std::string::npos ? linea : linea.substr(0, igual);
        const std::string valor = igual == std::string::npos ? std::string() : linea.substr(igual + 1);
        if (!setFichero(clave, valor))
            return false;
    }
    return true;
}

bool FicherosProyecto::leeSeccionVersion5(lectura::LectorLineas& lector) {
    const bool bien = leeSeccion(lector);
    // The version 5 layout has no key for the modified slot, so it is taken from TRA1. This
    // happens even when the section ended at an unknown key.
    ficheros_[FP_MODIFICADO] = ficheros_[FP_TRA1];
    return bien;
}

bool FicherosProyecto::escribeVersion2(FILE* f) const {
    static const char* const CLAVES[] = {"Bases",       "Eje",     "Rasante",       "Peraltes",       "Puntos",
                                         "Modificado",  "Lineas",  "Levantamiento", "Longitudinales", "Resultados",
                                         "Cartografia", "LRotura", "Transversales"};
    bool bien = std::fputs("[Ficheros]\n", f) >= 0;
    // The call stands before "&& bien" so that the remaining keys are still written after a
    // failure, while the result stays false. The other writes in both layouts follow the same
    // pattern.
    for (int i = 0; i < 13; ++i)
        bien = escribeClave(f, CLAVES[i], ficheros_[i]) && bien;
    bien = escribeClave(f, "Superficie", ficheros_[FP_SUPERFICIE]) && bien;
    bien = escribeClave(f, "SeccionTunel", ficheros_[FP_SECCION_TUNEL]) && bien;
    // The files this version has no long key for keep their short one, and
    // only when set: what was read is written back.
    for (int i = 1; i <= 10; ++i) {
        if (!ficheros_[FP_TRA1 + i - 1].empty())
            bien = escribeClave(f, ("TRA" + std::to_string(i)).c_str(), ficheros_[FP_TRA1 + i - 1]) && bien;
    }
    for (int i = 1; i <= 10; ++i) {
        if (!ficheros_[FP_IMG1 + i - 1].empty())
            bien = escribeClave(f, ("IMG" + std::to_string(i)).c_str(), ficheros_[FP_IMG1 + i - 1]) && bien;
    }
    static const struct {
        const char* clave;
        int slot;
    } CORTAS[] = {{"LEA", FP_LEA}, {"DXF", FP_DXF}, {"BDC", FP_BDC}};
    for (const auto& c : CORTAS)
        if (!ficheros_[c.slot].empty())
            bien = escribeClave(f, c.clave, ficheros_[c.slot]) && bien;
    return bien;
}

bool FicherosProyecto::escribeVersion5(FILE* f) const {
    static const struct {
        const char* clave;
        int slot;
    } CLAVES[] = {{"BSE", FP_BASES},          {"PUN", FP_PUNTOS},        {"EJE", FP_EJE},
                  {"RAS", FP_RASANTE},        {"RES", FP_RESULTADOS},    {"PER", FP_PERALTES},
                  {"LON", FP_LONGITUDINALES}, {"LEA", FP_LEA},           {"DXF", FP_DXF},
                  {"SUP", FP_SUPERFICIE},     {"TNL", FP_SECCION_TUNEL}, {"BDC", FP_BDC}};
    bool bien = std::fputs("[Ficheros]\n", f) >= 0;
    // These short keys are written even when their slot is empty, as "BSE=" for instance, which
    // reads back as an empty slot.
    for (const auto& c : CLAVES)
        bien = escribeClave(f, c.clave, ficheros_[c.slot]) && bien;
    for (int i = 1; i <= 10; ++i)
        bien = escribeClave(f, ("TRA" + std::to_string(i)).c_str(), ficheros_[FP_TRA1 + i - 1]) && bien;
    for (int i = 1; i <= 10; ++i)
        bien = escribeClave(f, ("IMG" + std::to_string(i)).c_str(), ficheros_[FP_IMG1 + i - 1]) && bien;
    // The slots without a short key keep their long one, and only when set,
    // so that a project turned into this flavour loses none of its files.
    static const struct {
        const char* clave;
        int slot;
    } LARGAS[] = {{"Lineas", FP_LINEAS},
                  {"Levantamiento", FP_LEVANTAMIENTO},
                  {"Cartografia", FP_CARTOGRAFIA},
                  {"LRotura", FP_LROTURA},
                  {"Transversales", FP_TRANSVERSALES}};
    for (const auto& c : LARGAS)
        if (!ficheros_[c.slot].empty())
            bien = escribeClave(f, c.clave, ficheros_[c.slot]) && bien;
    return bien;
}

// Expects the folder with its closing separator, because the name is simply appended. Any folder
// already in a slot is replaced by the given one.
void FicherosProyecto::completaRutas(const std::string& carpeta) {
    for (int i = 0; i < NUM_FICHEROS_PROYECTO; ++i) {
        // The assignment slot is skipped because lee() has already given it a full path.
        if (i == FP_SIN_USO || i == FP_ASIGNACION || ficheros_[i].empty())
            continue;
        const std::string nombre = getNombreFichero(ficheros_[i]);
        // Such a value names a folder or nothing; joined to the project's folder it would look
        // like a set file, so the slot is emptied.
        if (nombre.empty() || nombre == "." || nombre == "..")
            ficheros_[i].clear();
        else
            ficheros_[i] = carpeta + nombre;
    }
}

// Returns one bit for each listed file that is both set and readable on disk at this moment.
// Nothing is remembered between calls, so a file that appears later is noticed by the next one.
unsigned FicherosProyecto::getFicherosLegibles() const {
    const struct {
        int fichero;
        unsigned bit;
    } tabla[] = {{FP_PUNTOS, LEGIBLE_PUNTOS},           {FP_EJE, LEGIBLE_EJE},
                 {FP_RASANTE, LEGIBLE_RASANTE},         {FP_PERALTES, LEGIBLE_PERALTES},
                 {FP_SECCION_TUNEL, LEGIBLE_SECCIONES}, {FP_ASIGNACION, LEGIBLE_ASIGNACION},
                 {FP_MODIFICADO, LEGIBLE_MODIFICADO},   {FP_BASES, LEGIBLE_BASES}};
    unsigned r = 0;
    for (const auto& t : tabla)
        if (!ficheros_[t.fichero].empty() && esFicheroLegible(ficheros_[t.fichero]))
            r |= t.bit;
    return r;
}

bool FicherosProyecto::compruebaFicherosPerfiles(unsigned requeridos, Avisos& avisos) const {
    const unsigned legibles = getFicherosLegibles();
    // The bits asked for and not readable. If points and axis are required and only the axis can
    // be read, the points bit remains and notice 64 is given.
    const unsigned faltan = requeridos & ~legibles;
    const struct {
        unsigned bit;
        int mensaje;
    } tabla[] = {{LEGIBLE_PUNTOS, 64}, {LEGIBLE_EJE, 62}, {LEGIBLE_RASANTE, 63}, {LEGIBLE_SECCIONES, 65}};
    bool bien = true;
    // The loop goes on after the first missing file, so that the user gets a notice for each of
    // these four at once.
    for (const auto& t : tabla)
        if (faltan & t.bit) {
            avisos.emplace_back(AVISO_TUNEL, 1, t.mensaje);
            bien = false;
        }
    if (faltan & LEGIBLE_ASIGNACION) {
        avisos.emplace_back(AVISO_TUNEL, 1, 60);
        return false;
    }
    return bien;
}

// Gathers the chainage ranges of axis, grade line and superelevation, plus the point count on
// request. Slots that are empty leave their fields at the defaults of InfoProyecto. A reason
// reported while reading the grade line ends the work early, with only what was gathered until
// then.
InfoProyecto FicherosProyecto::calculaInformacion(bool contarPuntos, Aviso& motivo) const {
    InfoProyecto info;
    if (!ficheros_[FP_EJE].empty()) {
        auto eje = std::make_unique<Eje>();
        if (eje->lee(ficheros_[FP_EJE].c_str()) > 0) {
            info.pkInicialEje = eje->getPKInicial();
            info.pkFinalEje = eje->getPKFinal();
        }
    }
    if (!ficheros_[FP_RASANTE].empty()) {
        Rasante r;
        if (r.lee(ficheros_[FP_RASANTE], motivo) > 0) {
            info.pkInicialRasante = r.getPKInicial();
            info.pkFinalRasante = r.getPKFinal();
        }
        if (motivo.hay())
            return info;
    }
    if (!ficheros_[FP_PERALTES].empty()) {
        ejes::Peralte p;
        p.lee(ficheros_[FP_PERALTES]);
        info.pkInicialPeraltes = p.getPKInicial();
        info.pkFinalPeraltes = p.getPKFinal();
    }
    if (contarPuntos && !ficheros_[FP_PUNTOS].empty()) {
        lectura::FicheroLectura f(ficheros_[FP_PUNTOS].c_str());
        if (f.abierto()) {
            int n = 0;
            // Both are int so that EOF stays distinct from every byte value. In ultimo it also
            // means that nothing has been read, which gives an empty file zero points.
            int c, ultimo = EOF;
            while ((c = std::fgetc(f.get())) != EOF) {
                if (c == '\n')
                    ++n;
                ultimo = c;
            }
            // A last line without its line end counts too.
            info.numeroPuntos = ultimo == EOF ? 0 : n + (ultimo != '\n');
        }
    }
    return info;
}

bool Proyecto::abre(const std::string& rutaProyecto, Avisos& avisos) {
    // The path is stored before reading and stays even when the reading fails; guarda() and the
    // title functions work from it.
    ruta = rutaProyecto;
    return lee(ficheros, ruta, avisos) == 1;
}

// Fills this project's own table first and then copies it to the caller's, so both end up alike.
// It does not touch ruta: only abre() makes the path the one to save to.
int Proyecto::lee(FicherosProyecto& tabla, const std::string& rutaProyecto, Avisos& avisos) {
    if (leeFichero(rutaProyecto, avisos) == 0)
        return 0;
    ficheros[FP_ASIGNACION] = cambiaExtension(rutaProyecto, "asg");
    ficheros.completaRutas(getDirectorio(rutaProyecto));
    // abre() passes the project's own table, which needs no copy onto itself.
    if (&tabla != &ficheros)
        tabla = ficheros;
    return 1;
}

// Returns 0 only when the file does not open. An unknown key in [Ficheros] adds a notice but still
// gives 1, with the slots read so far in use.
int Proyecto::leeFichero(const std::string& rutaProyecto, Avisos& avisos) {
    lectura::FicheroLectura f(rutaProyecto.c_str());
    if (!f.abierto()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 57);
        return 0;
    }
    // Without a [Version] section the version stays 0 and the files are read by the plain
    // leeSeccion().
    version = 0;
    lectura::LectorLineas lector(f.get(), MAXIMO_LINEA, lectura::Exceso::DESCARTA);
    std::string linea;
    bool primera = true;
    while (lector.siguiente(linea)) {
        quitaRetornos(linea);
        if (primera) {
            // Left in place, the mark would keep the first line from matching "[Version]", and the
            // version would stay 0.
            quitaMarcaOrden(linea);
            primera = false;
        }
        if (esCabecera(linea, "[Version]")) {
            std::string valor;
            if (lector.siguiente(valor))
                version = std::atoi(valor.c_str());
        } else if (esCabecera(linea, "[Ficheros]")) {
            // The version read so far chooses the reader, so [Version] has to come before
            // [Ficheros] in the file.
            const bool bien = version == 5 ? ficheros.leeSeccionVersion5(lector) : ficheros.leeSeccion(lector);
            if (!bien)
                avisos.push_back(Aviso::deTexto(CAMPOS_INCOMPATIBLES));
        }
    }
    return 1;
}

int Proyecto::guarda(Avisos& avisos) { return escribeFichero(ruta, avisos); }

// Writes the project in the layout of its current version. A failure in the table is passed on
// with falla() before confirma(), whose result decides between success and notice 58.
int Proyecto::escribeFichero(const std::string& rutaProyecto, Avisos& avisos) {
    plataforma::FicheroSeguro f(rutaProyecto);
    if (!f.abierto()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 58);
        return 0;
    }
    const int t = tipo >= 0 && tipo <= 2 ? tipo : 2;
    std::fprintf(f.get(), "[Version]\n%d\n[Tipo]\n%s\n", version, NOMBRES_TIPO[t]);
    if (version == 5) {
        if (!ficheros.escribeVersion5(f.get()))
            f.falla();
        // The leading line end gives the blank line that closes [Ficheros] for leeSeccion();
        // without it this header would be read as an unknown key.
        std::fputs("\n[Configuracion]\n", f.get());
    } else if (version == 2) {
        if (!ficheros.escribeVersion2(f.get()))
            f.falla();
    }
    if (!f.confirma()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 58);
        return 0;
    }
    return 1;
}

// Creates an empty version 5 project of the given type: the table in memory is cleared and the
// file gets its keys without values. The table is cleared only once the file has opened, but tipo
// changes even if it does not. ruta is not changed.
int Proyecto::guardaComo(const std::string& rutaProyecto, int tipoProyecto, Avisos& avisos) {
    tipo = tipoProyecto;
    plataforma::FicheroSeguro f(rutaProyecto);
    if (!f.abierto()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 58);
        return 0;
    }
    version = 5;
    ficheros.borra();
    const int t = tipo >= 0 && tipo <= 2 ? tipo : 2;
    std::fputs("[Version]\n", f.get());
    std::fprintf(f.get(), "%d\n", version);
    std::fprintf(f.get(), "[Tipo]\n%s\n", NOMBRES_TIPO[t]);
    if (!ficheros.escribeVersion5(f.get()))
        f.falla();
    std::fputs("\n", f.get());
    if (!f.confirma()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 58);
        return 0;
    }
    return 1;
}

void Proyecto::borra() {
    ruta.clear();
    nombre.clear();
    ficheros.borra();
    titulo.clear();
    autor.clear();
}

// Sets one file by position in the key list below and saves the project. The result speaks of the
// key only; a failed save shows up as notice 58 in avisos.
int Proyecto::InsertarFichero(const std::string& rutaFichero, int indiceClave, Avisos& avisos) {
    // This order is the callers' numbering and differs from the slots: index 5 is "tra1", while
    // slot 5 is the modified file, and index 13 is "sup", slot 14.
    static const char* const CLAVES[] = {"bse",           "eje",           "ras", "per", "pun",         "tra1",
                                         "lineas",        "levantamiento", "lon", "res", "cartografia", "lrotura",
                                         "transversales", "sup",           "tnl", "dxf"};
    // The range is tested first because the key is looked up in the same condition, and an index
    // outside would read beyond the array.
    if (indiceClave < 0 || indiceClave >= 16 || !ficheros.setFichero(CLAVES[indiceClave], rutaFichero)) {
        avisos.push_back(Aviso::deTexto(CLAVE_INVALIDA));
        return 0;
    }
    guarda(avisos);
    return 1;
}

int Proyecto::guardaPerfilesMedidos(const std::string& rutaFichero, Avisos& avisos) {
    // Both slots must already hold this exact path to skip the writing; a different spelling of
    // the same path is saved again.
    if (ficheros[FP_TRA1] == rutaFichero && ficheros[FP_MODIFICADO] == rutaFichero)
        return 1;
    if (!InsertarFichero(rutaFichero, 5, avisos))
        return 0;
    // InsertarFichero() with index 5 has set and saved TRA1 only. The second save is needed for
    // version 2, which writes the modified file under its own key.
    ficheros[FP_MODIFICADO] = rutaFichero;
    return guarda(avisos);
}

// Title and author are the first two lines of the .inf file beside the project. The default words
// serve only when that file does not open; an existing file with missing lines gives empty
// strings. The result is true in either case.
bool Proyecto::leeTituloAutor() {
    titulo = "Proyecto";
    autor = "Autor";
    lectura::FicheroLectura f(cambiaExtension(ruta, "inf").c_str());
    if (!f.abierto())
        return true;
    lectura::LectorLineas lector(f.get(), MAXIMO_LINEA, lectura::Exceso::DESCARTA);
    std::string linea;
    titulo = lector.siguiente(linea) ? linea : std::string();
    quitaMarcaOrden(titulo);
    quitaRetornos(titulo);
    autor = lector.siguiente(linea) ? linea : std::string();
    quitaRetornos(autor);
    return true;
}

// Writes the two lines in the order leeTituloAutor() expects. Neither text may contain a line end,
// or the author would be read from the wrong line.
bool Proyecto::guardaTituloAutor() {
    plataforma::FicheroSeguro f(cambiaExtension(ruta, "inf"));
    if (!f.abierto())
        return false;
    f.escribe(titulo + "\n" + autor + "\n");
    return f.confirma();
}

// Compares folders as text, without resolving them: a path with no folder, or with "./" or ".\",
// counts as lying beside the project. Another spelling of the same folder does not match.
bool Proyecto::estaEnDirectorio(const std::string& rutaFichero) const {
    const std::string carpeta = getDirectorio(rutaFichero);
    return carpeta.empty() || carpeta == ".\\" || carpeta == "./" || carpeta == getDirectorio(ruta);
}

// Passing null returns to the built-in instance, which keeps whatever it held before.
void usaProyectoActual(ProyectoActual* actual) { actual_ = actual; }

// The reference belongs to the project current at the time of the call; one kept across
// usaProyectoActual() still points to the former project.
Proyecto& getProyecto() { return proyectoActual().proyecto; }

void fijaSelectorProyecto(SelectorProyecto s) { selector() = std::move(s); }

bool haySelectorProyecto() { return static_cast<bool>(selector()); }

const SelectorProyecto& getSelectorProyecto() { return selector(); }

}  // namespace galerix
