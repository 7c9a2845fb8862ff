#pragma once
// The tunnel project: a small text file (".prj") that names the data files of
// one tunnel job, kept in one process-wide `Proyecto`. Every command makes a
// project current first (abreProyecto), which reads the project file again,
// so each command sees the file as it is on disk.
//
// The file stores file names only; reading it puts the project file's folder
// in front of every name, so a job moved to another folder still finds its
// files. A stored value that holds a folder keeps only its file name, and the
// names "." and ".." are refused, so that no file of a project is read or
// written outside the project's folder.
//
// Two flavours of the file section: long keys ("Eje=", version 2) and short
// keys ("EJE=", version 5); both are read in either version.
#include "tunnel/comun/aviso.h"
#include "platform/lectura.h"

#include <cstdio>
#include <functional>
#include <string>

namespace galerix {

// The slots of the file table.
enum FicheroProyecto {
    FP_BASES = 0,
    FP_EJE = 1,
    FP_RASANTE = 2,
    FP_PERALTES = 3,
    FP_PUNTOS = 4,
    FP_MODIFICADO = 5,
    FP_LINEAS = 6,
    FP_LEVANTAMIENTO = 7,
    FP_LONGITUDINALES = 8,
    FP_RESULTADOS = 9,
    FP_CARTOGRAFIA = 10,
    FP_LROTURA = 11,
    FP_TRANSVERSALES = 12,
    FP_SIN_USO = 13,
    FP_SUPERFICIE = 14,
    FP_SECCION_TUNEL = 15,
    FP_ASIGNACION = 16,
    FP_TRA1 = 17,  // TRA1 to TRA10: 17 to 26
    FP_IMG1 = 27,  // IMG1 to IMG10: 27 to 36
    FP_LEA = 37,
    FP_DXF = 38,
    FP_BDC = 39,
    NUM_FICHEROS_PROYECTO = 40
};

// Summary of a file table: chainage ranges of the road files (0 when not
// read) and the number of lines of the points file (0 when not counted).
struct InfoProyecto {
    double pkInicialEje = 0.0;
    double pkFinalEje = 0.0;
    double pkInicialRasante = 0.0;
    double pkFinalRasante = 0.0;
    double pkInicialPeraltes = 0.0;
    double pkFinalPeraltes = 0.0;
    int numeroPuntos = 0;
};

class FicherosProyecto {
public:
    FicherosProyecto() = default;

    const std::string& operator[](int i) const { return ficheros_[i]; }
    std::string& operator[](int i) { return ficheros_[i]; }

    // Empties all 40 slots.
    void borra();
    // Stores the value under the key (either flavour, any letter case; keys
    // "tra1".."tra10" and "img1".."img10" name the numbered slots, "tra" and
    // "img" alone the first). False, nothing changed, for an unknown key.
    bool setFichero(const std::string& clave, const std::string& valor);
    // Reads "key=value" lines up to an empty line or the end of the file;
    // false at the first unknown key (the slots set before it keep their
    // values).
    bool leeSeccion(lectura::LectorLineas& lector);
    // The same, then slot 5 takes the value of "TRA1" (slot 17).
    bool leeSeccionVersion5(lectura::LectorLineas& lector);
    // The file sections, file names only; false when a write failed.
    bool escribeVersion2(FILE* f) const;
    bool escribeVersion5(FILE* f) const;
    // Every non-empty slot but 13 and 16 becomes the folder followed by the
    // slot's file name; a name "." or ".." empties the slot.
    void completaRutas(const std::string& carpeta);
    // A grade-line file that is there but does not open gives its reason
    // in `motivo` (its range stays 0), on which the command ends.
    InfoProyecto calculaInformacion(bool contarPuntos, Aviso& motivo) const;

    // Bits of the input files that open for reading: 1 points, 2 axis,
    // 4 grade line, 8 cant, 16 section library, 32 assignment, 64 modified
    // data, 128 base file.
    enum {
        LEGIBLE_PUNTOS = 1,
        LEGIBLE_EJE = 2,
        LEGIBLE_RASANTE = 4,
        LEGIBLE_PERALTES = 8,
        LEGIBLE_SECCIONES = 16,
        LEGIBLE_ASIGNACION = 32,
        LEGIBLE_MODIFICADO = 64,
        LEGIBLE_BASES = 128
    };
    unsigned getFicherosLegibles() const;
    // True when every required file can be read; otherwise false, and each
    // missing points file, axis, grade line and section library (in that
    // order, (28,1,64), (28,1,62), (28,1,63), (28,1,65)), then a missing
    // assignment file (28,1,60), is appended to `avisos`.
    bool compruebaFicherosPerfiles(unsigned requeridos, Avisos& avisos) const;

private:
    std::string ficheros_[NUM_FICHEROS_PROYECTO];
};

class Proyecto {
public:
    Proyecto() = default;

    std::string ruta;
    std::string nombre;
    FicherosProyecto ficheros;
    std::string titulo;
    std::string autor;
    int version = 0;
    int tipo = 2;  // 0 "ET", 1 "GPS", 2 "TUNEL"

    // What the project has to tell the user is appended to `avisos`, in the
    // order it arose; the project itself tells nothing.

    // Sets `ruta` and reads it; true when the file was read.
    bool abre(const std::string& rutaProyecto, Avisos& avisos);
    // Reads the file at `rutaProyecto`, completes its table and copies it
    // into `tabla`: 1, or 0 when the file cannot be opened (28,1,57).
    int lee(FicherosProyecto& tabla, const std::string& rutaProyecto, Avisos& avisos);
    // Version and file section: 0 with (28,1,57) when the file cannot be
    // opened, else 1, also when a file section was refused at an unknown
    // key, which gives the text "Version del proyecto incompatible, hay
    // campos que no corresponden" (once for each such section).
    int leeFichero(const std::string& rutaProyecto, Avisos& avisos);
    int guarda(Avisos& avisos);
    // Writes the file in the flavour of `version` through a temporary file
    // beside it: 1, or 0 with (28,1,58) and the old file whole.
    int escribeFichero(const std::string& rutaProyecto, Avisos& avisos);
    // Sets `tipo` and version 5, empties the table and writes the version-5
    // sections (no "[Configuracion]"); `ruta` stays. 0 with (28,1,58) when
    // it cannot be written.
    int guardaComo(const std::string& rutaProyecto, int tipoProyecto, Avisos& avisos);
    // Empties ruta, nombre, titulo, autor and the 40 slots.
    void borra();
    // Whether no project is current.
    bool vacio() const { return ruta.empty(); }
    const std::string& getRuta() const { return ruta; }
    const std::string& getNombre() const { return nombre; }
    void setRuta(const std::string& rutaProyecto, const std::string& nombreProyecto) {
        ruta = rutaProyecto;
        nombre = nombreProyecto;
    }
    // Stores the path under the insertable key of that index (0 "bse", 1
    // "eje", 2 "ras", 3 "per", 4 "pun", 5 "tra1", 6 "lineas", 7
    // "levantamiento", 8 "lon", 9 "res", 10 "cartografia", 11 "lrotura", 12
    // "transversales", 13 "sup", 14 "tnl", 15 "dxf") and rewrites the file:
    // 1 (a rewrite that failed gives (28,1,58) and still answers 1). 0 for
    // an index outside these, a fault of the caller, with the text "clave
    // invalida en Proyecto::InsertarFichero".
    int InsertarFichero(const std::string& rutaFichero, int indiceClave, Avisos& avisos);
    int InsertarFichero(const char* rutaFichero, int indiceClave, Avisos& avisos) {
        return InsertarFichero(std::string(rutaFichero ? rutaFichero : ""), indiceClave, avisos);
    }
    // The measured-profiles file as the project's first cross-section file
    // ("TRA1") and its current measured profiles ("Modificado"); the project
    // file is rewritten only when either changes. 0 when it had to be
    // written and could not (then (28,1,58) twice: once for each write).
    int guardaPerfilesMedidos(const std::string& rutaFichero, Avisos& avisos);
    InfoProyecto getInformacion(bool contarPuntos, Aviso& motivo) const {
        return ficheros.calculaInformacion(contarPuntos, motivo);
    }
    // Title and author from the ".inf" file beside the project ("Proyecto"
    // and "Autor" when it cannot be read).
    bool leeTituloAutor();
    // Writes the ".inf" file through a temporary file; false when it cannot.
    bool guardaTituloAutor();
    // Whether the file's folder is empty, "./" or the project's folder.
    bool estaEnDirectorio(const std::string& rutaFichero) const;
};

// The question for the project file: title, proposed name, chosen path.
// False when the user cancelled.
using SelectorProyecto =
    std::function<bool(const std::string& titulo, const std::string& propuesta, std::string& ruta)>;

// The project kept between commands and the question that chooses it. The
// module's entry point owns it (in the module's context) and hands it over
// with usaProyectoActual; a program with no module around it gets one of
// its own.
struct ProyectoActual {
    Proyecto proyecto;
    SelectorProyecto selector;
};
// Hands over the current project to use (null: the program's own again).
void usaProyectoActual(ProyectoActual* actual);

// The current project: empty until one is opened.
Proyecto& getProyecto();
// The file dialog that asks for a project file; none by default (the
// question is then cancelled).
void fijaSelectorProyecto(SelectorProyecto selector);
bool haySelectorProyecto();
// The question set by fijaSelectorProyecto (empty when none is).
const SelectorProyecto& getSelectorProyecto();

}  // namespace galerix
