#pragma once
// The horizontal axis: vertex records, the .eje file and the operations on
// the axis (station queries, point at a station, insertion, reversal,
// parallel axis, tangency check).
//
// One vertex record per alignment element: its start station (P.K.), start
// point, start azimuth and curvature data. After reading, and after every
// operation here, PK_(i+1) = PK_i + longitud_i and the last record has length 0.
//
// Conventions: stations and lengths in metres; azimuths in gon (400 per turn)
// clockwise from north; radii signed, positive turning right, 0 for none;
// offsets positive to the right of the direction of travel. Failures are
// reported by results (false, -1, 0), never by exceptions.

#include "platform/lectura.h"
#include "roadlib/acotacion_conf.h"
#include "roadlib/clotoide.h"
#include "roadlib/punto3d.h"
#include "roadlib/vector.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// One axis vertex, 72 bytes, all fields zero when constructed.
struct VerticeEje {
    double PK = 0.0;
    int32_t tipo = 0;  // 0 straight, 1 circular curve, 2 clothoid
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;       // never read from or written to the file
    double azimut = 0.0;  // gon, at the element's start
    // Signed radius, positive turning right. For a clothoid, the radius at its
    // end (0: a straight follows); it starts at the previous vertex's radius.
    double radio = 0.0;
    double parametro = 0.0;  // clothoid A, 0 otherwise
    double longitud = 0.0;   // station difference to the next vertex, 0 on the last

    // Parses a vertex line: exactly six numbers, station, X, Y, azimuth,
    // parameter and radius, separated by blanks, tabs or line ends. A token
    // that is not a number reads as 0 (as C's atof); a value that is not
    // finite or beyond 1e9 in size makes the line malformed. Only on success
    // are PK, X, Y, azimut, parametro and radio filled.
    bool lee(const char* linea);
    // Writes the vertex line; false (nothing written) for a value that the
    // reader would not read back as written: not finite, beyond 1e9 in size,
    // or with more digits than a double holds. A radius or parameter too
    // small for eight decimals is written with an exponent, so that it stays
    // non-zero.
    bool escribe(FILE* f) const;
    // The vertex line (with its line end) that escribe writes; false as there.
    bool formatea(std::string& linea) const;
    // Rounds the six file fields as the file keeps them (alDecimalDelFichero).
    void alPrecisionDelFichero();
    // The element's short label for drawings: "Recta", "R=..." (|radius|) or
    // "A=..." (parameter), whole numbers without decimals. Never writes more
    // than tam bytes; an unknown type gives an empty text.
    void escribeEtiqueta(char* texto, size_t tam) const;
    std::string getEtiqueta() const;
    // A curve's centre: the start point moved |radio| towards the inside of
    // the turn. False for other types.
    bool getCentro(Punto3D& centro) const;
    Punto3D getPunto() const { return {X, Y, Z}; }
    RegistroGeometria getRegistro() const;
};
static_assert(sizeof(VerticeEje) == 72, "the vertex record is 72 bytes");

// The design-norm block of an axis: design speed (km/h), the integer carried
// by the file header, and the norm file name.
struct NormaEje {
    static constexpr int TAM_FICHERO = 256;  // 255 characters and the terminator

    // Reads "FicheroNorma" (default "ES-KVR3.DAT") and "Velocidad" (default 80,
    // range 0 to 1000) from section "Eje".
    NormaEje();

    double velocidad = 80.0;
    int32_t entero = 0;
    char fichero[TAM_FICHERO] = {};
    int32_t reservado = -1;

    // A header line: its first token begins with '*'; the name is the rest of
    // that token, or the next token when the star stands alone; then the speed
    // and the integer. The name is stored at once; speed and integer only when
    // the line is complete, and only then is the answer true.
    bool lee(const char* linea);
    // Writes "* <base name> <speed> <integer>" and an empty line; false
    // without writing when there is no usable name, or when the line would
    // be longer than the reader's 255 characters. A name read from a file is
    // written as read.
    bool escribe(FILE* f) const;
    // The header line (without line ends); false as escribe, with the text
    // left empty when there is no usable name.
    bool formatea(std::string& linea) const;
    bool estaVacia() const { return fichero[0] == '\0'; }

private:
    std::string leido_;  // the name as the last header line read gave it
};

// A value as the file's eight decimals keep it: written and read back, it is
// itself. Values beyond 9e7 are kept whole (a double holds no more there).
double alDecimalDelFichero(double v);

// One tangency error (56 bytes): the vertex where it is, the azimuth stored
// there, the azimuth with which the previous element arrives, their
// difference (azimut eje - azimut real, gon, the short way across north) and
// the vertex's point.
struct errTan_t {
    double PK = 0.0;
    double azimutReal = 0.0;
    double azimutEje = 0.0;
    double diferencia = 0.0;
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// Texts of the tangency listing.
extern const char* const TITULO_ERRORES_TANGENCIA;    // "Errores en Tangencias"
extern const char* const CABECERA_ERRORES_TANGENCIA;  // "P.K.\tAz Real\tAz Eje\tDiferencia"
extern const char* const SIN_ERRORES_TANGENCIA;       // "No hay errores de Tangencias"
// One row of the listing: "%0.3lf\t%0.6lf\t%0.6lf\t%0.6lf" of the first four fields.
std::string formateaErrorTangencia(const errTan_t& e);

struct ConfiguracionEje;

// While one of these lives on a thread, the axes constructed on that thread
// share one reading of their annotation and norm settings, read again only
// after a setting was written (through the settings classes, in this
// process). A program that builds many axes in one command (section
// outlines along a tunnel) holds one for the command, so that each axis
// costs no reading of the store; when the last one goes, the next axis reads
// the store again.
class ConfiguracionEjeFija {
public:
    ConfiguracionEjeFija();
    ~ConfiguracionEjeFija();
    ConfiguracionEjeFija(const ConfiguracionEjeFija&) = delete;
    ConfiguracionEjeFija& operator=(const ConfiguracionEjeFija&) = delete;
};

class Eje : public VectorOrdenable<VerticeEje> {
public:
    static constexpr int TAM_TEXTO = 256;  // texts of up to 255 characters

    // An empty axis; the annotation and norm settings read from the settings store.
    Eje();
    Eje(const Eje& otro) = default;
    // Copies the vertices, realEditor, the annotation and norm settings and
    // the name; resets datosEditor to 0 and empties textoEditor; leaves
    // identificador and enteroEditor as they were.
    Eje& operator=(const Eje& otro);
    ~Eje() override = default;

    // The axis keeps whether its stations are in order, to search them by
    // halving. It is tied to the vector's change count, so a write through
    // any of the vector's mutators, whether called on the axis or on its base
    // class, is seen. A reference to a vertex that is kept across a call of
    // another member and then written through is not: call marcaCambio()
    // after such a write.
    void marcaCambio() const { orden_.valor.store(0, std::memory_order_relaxed); }

    void setNombre(const char* nombre);
    const char* getNombre() const { return nombre_; }
    AcotacionConf& getAcotacion() { return acotacion_; }
    const AcotacionConf& getAcotacion() const { return acotacion_; }
    NormaEje& getNorma() { return norma_; }
    const NormaEje& getNorma() const { return norma_; }

    // --- The .eje file ---

    // Empties the axis and reads the file: the number of vertices read, 0 when
    // the file cannot be opened, is not a plain file or holds no vertex line
    // (a header found is kept in the norm settings all the same). Then
    // lengths, zero-length clean-up, types, coordinates and clothoid start
    // azimuths are derived, and the annotation is marked as not drawn.
    // Values are kept at the file's precision (alDecimalDelFichero), so that
    // saving and reading again give the same axis. `diagnostico`, when given,
    // says why nothing was read, or the first line that could not be read.
    int lee(const char* ruta, lectura::Diagnostico* diagnostico = nullptr);
    // Splits long arcs (partirCurvas200, in memory too) and writes the file
    // through a temporary file that replaces the target only when complete:
    // a failed save leaves the previous file as it was and answers false,
    // with the reason in `error` when given. A value the reader would not
    // read back fails the save.
    bool escribe(const char* ruta, std::string* error = nullptr);

    // Start points of the vertices after k, from the vertex before each:
    // straights along their azimuth, curves longer than 0.001 by their chord;
    // the vertex after a clothoid keeps its point.
    void recalculaCoordenadas(int k);
    // Zero-length vertices but the last: a curve between two clothoids that
    // end and start at its radius (|R| = A^2/L of each within 0.001) is
    // removed; any other gets radius and parameter 0.
    void eliminaCurvasNulas();
    void limpiaVertices() { eliminaCurvasNulas(); }
    // Types from radius and parameter; the last vertex is never a curve.
    void calculaTipos();
    // Turns each clothoid's start azimuth (at most three times) until its
    // computed end meets the next vertex within 0.02; when that fails the
    // stored azimuth stays.
    void ajustaAzimutClotoides();

    // --- Queries ---

    double getPKInicial() const;          // 0 for an empty axis
    double getPKFinal() const;            // station plus length of the last vertex
    bool existeVertice(double pk) const;  // some vertex within 0.001
    // The first i with PK_i <= pk < PK_i + longitud_i, or -1.
    int buscaTramo(double pk) const;
    // The radius element i starts from: radio_(i-1); 0 for i < 1, and 0 when
    // vertex i is a clothoid whose radius has the other sign.
    double getRadioEntrada(int i) const;
    // Point, azimuth and radius at station pk displaced by the offset (see
    // calculaPuntoEnPK); false when pk lies on no element.
    bool calculaPunto(double pk, double desplazamiento, PuntoEje& resultado) const;
    bool calculaPunto(double pk, double desplazamiento, Punto3D& punto, double& azimut, double& radio) const;
    bool getPuntoEnPK(double pk, double desplazamiento, Punto3D& punto, double& azimut) const;
    // The type of the element that holds both pk and pk + delta (as
    // buscaTramo finds them), or -1.
    int getTipoElemento(double pk, double delta) const;
    // Start and end of the curve group (clothoid, curve, clothoid) around
    // vertex i: point, azimuth and vertex index; false when there is none.
    bool buscaInicioCurva(int i, Punto3D& punto, double& azimut, int& indice) const;
    bool buscaFinCurva(int i, Punto3D& punto, double& azimut, int& indice) const;

    // --- Recomputation and editing ---

    void recalculaLongitudes();
    // PK_0 = pk and every later station from the lengths; the vertex count.
    int setPKInicial(double pk);
    // Splits the element holding pk at pk; false, nothing changed, when a
    // vertex lies within 0.001 or pk is on no element.
    bool insertaVertice(double pk);
    // Reverses the direction; the station range and the points stay.
    void invierte();
    // Replaces the axis by its parallel at the signed offset (clothoids become
    // chords every "DistClotoide" metres) and answers the new vertex count.
    // 0 and nothing changed for offset 0, when an offset would make a curve's
    // radius zero or turn it to the other hand, or when the result would be
    // unreasonably large.
    int calculaParalela(double desplazamiento);
    // Appends one record per vertex whose azimuth differs from the arriving
    // azimuth of the element before it by more than "ToleranciaTangencias",
    // and one per clothoid whose stored length differs by more than 1 mm
    // from A^2 * |1/Rs - 1/Re| (its record carries the azimuth the clothoid
    // reaches at its stored length).
    void compruebaTangencias(Vector<errTan_t>& errores) const;

    // Fields that belong to the axis editor.
    char identificador[19] = {};
    int32_t datosEditor[2] = {0, 0};
    double realEditor = 0.0;
    int32_t enteroEditor = 0;

private:
    // The settings from the shared reading, when there is one (null: read them).
    explicit Eje(const ConfiguracionEje* fija);

    AcotacionConf acotacion_;
    NormaEje norma_;

public:
    char textoEditor[TAM_TEXTO] = {};

private:
    char nombre_[TAM_TEXTO] = {};

    // Whether the stations never decrease, as of the vector's change count:
    // one word, (count << 2) | 1 for no and (count << 2) | 2 for yes, 0 for
    // not known. Const queries may run on several threads at once (the marks
    // of a long axis are worked out side by side), and any of them may be the
    // first to find out: the word is read and written whole and atomically,
    // and every query that writes it between two changes writes the same
    // value. A copy of the axis starts not knowing.
    struct Orden {
        std::atomic<uint64_t> valor{0};
        Orden() = default;
        Orden(const Orden&) {}
        Orden& operator=(const Orden&) {
            valor.store(0, std::memory_order_relaxed);
            return *this;
        }
    };
    mutable Orden orden_;
    bool estaOrdenado() const;
    // Write access that leaves the stations alone, for the members' own use.
    VerticeEje& vertice(int i) { return VectorOrdenable<VerticeEje>::operator[](i); }
};

// Splits every curve whose central angle exceeds 199 gon (3.12588469073 rad)
// into halves until none does, when the setting "Curvas200" (section "Eje",
// default 1) is not 0. Run by every save. The halves lie on the curve's own
// circle; the points after the first split are computed again from the
// halves (at the file's precision), as reading the saved file computes them.
void partirCurvas200(Eje& eje);
