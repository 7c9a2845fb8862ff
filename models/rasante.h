#pragma once
// The grade line (vertical alignment): a chain of (station, elevation)
// vertices joined by straight grades, with a vertical curve ("acuerdo") at
// any interior vertex. All curves of one grade line are of one kind:
// parabolic (kv holds the parameter Kv) or circular (kv holds the radius R).
// Stations, elevations, tangent lengths and external distances are metres;
// grades are rise over run.
//
// The `.ras` file holds one vertex per line: P.K., Cota, Kv, Tangente and
// Flecha ("%10.3lf %8.3lf %9.3lf %8.3lf %8.6lf\n"); the curve kind is not
// stored but voted on when the file is read. The tunnel plug-in also reads
// a sixth token, "P" or "C", as the curve kind (the last line's counts): a
// grade line keeps that letter when it reads one and writes it back at the
// end of every line; its own curve kind is still the vote's.

#include "platform/lectura.h"
#include "roadlib/vector.h"

#include <cstdint>
#include <string>
#include <vector>

// One vertex, 64 bytes. A new vertex has every field 0.
struct vrasante_t {
    double pk;          // station
    double cota;        // elevation
    double kv;          // parabolic: Kv; circular: the radius
    double tangente;    // T, tangent length of the vertex's curve
    double flecha;      // F, external distance (vertex to the curve's mid point)
    double reservado1;  // unused, 0
    double reservado2;  // unused, 0
    double pendiente;   // grade to the next vertex, kept by the editor; not stored in the file
};
static_assert(sizeof(vrasante_t) == 64, "a grade-line vertex is eight doubles");

// What a build of the grade line does its own way. The editors' build writes
// Flecha with six decimals and derives the curves of the interior vertices;
// the conversion library's build writes three and derives the last vertex's
// curve as well.
struct VarianteRasante {
    int decimalesFlecha = 6;
    bool tangenteEnUltimo = false;  // calculaTangenteYFlecha includes the last vertex
};

class Rasante : public Vector<vrasante_t> {
public:
    enum { PARABOLICO = 0, CIRCULAR = 1 };
    static constexpr int REFUSADO = -5;  // result of a setter whose value would overlap a curve

    Rasante();
    Rasante(const Rasante& otra);
    // Copies pk, cota, kv, tangente and flecha of every vertex (the other
    // fields become 0), the curve kind and the file's curve-kind letter; the
    // build's variant stays.
    Rasante& operator=(const Rasante& otra);
    ~Rasante() override = default;

    // Replaces the vertices by those of a `.ras` file and decides the curve
    // kind by the vote, in which a vertex whose values keep both relations
    // within the rounding of the file's three decimals has no voice. Answers the number of vertices read. A file that
    // cannot be opened or read answers 0, leaves the grade line empty and the
    // curve kind as it was. `diagnostico`, when given, says why nothing was
    // read, or the first line that held no vertex.
    int lee(const char* ruta, lectura::Diagnostico* diagnostico = nullptr);
    int lee(const std::string& ruta, lectura::Diagnostico* diagnostico = nullptr) {
        return lee(ruta.c_str(), diagnostico);
    }
    // Writes the `.ras` file through a temporary file in the same folder:
    // false (and the previous file untouched) when it cannot be written whole,
    // or when a value would not read back as written (not finite, more
    // digits than a double holds, or a line longer than the reader's 255
    // characters); `error`, when given, says why.
    bool guarda(const char* ruta, std::string* error = nullptr) const;
    bool guarda(const std::string& ruta, std::string* error = nullptr) const { return guarda(ruta.c_str(), error); }

    // The vector's mutators, declared again so that the grade line knows when
    // its vertices change (it keeps the curve kind its elevations use). A
    // reference to a vertex kept across a call of another member, or a write
    // through the vector base class, is not seen: call marcaCambio() after it.
    vrasante_t& operator[](int i) {
        marcaCambio();
        return Vector<vrasante_t>::operator[](i);
    }
    const vrasante_t& operator[](int i) const { return getElemento(i); }
    int anade(const vrasante_t& v) {
        marcaCambio();
        return Vector<vrasante_t>::anade(v);
    }
    void inserta(int j, const vrasante_t& v) {
        marcaCambio();
        Vector<vrasante_t>::inserta(j, v);
    }
    void borra(int i) {
        marcaCambio();
        Vector<vrasante_t>::borra(i);
    }
    void setNumElementos(int n) {
        marcaCambio();
        Vector<vrasante_t>::setNumElementos(n);
    }
    void libera() {
        marcaCambio();
        Vector<vrasante_t>::libera();
    }
    void marcaCambio() const { tipoCotas_ = SIN_DECIDIR; }

    // Replaces the vertices by copies of a raw array; the curve kind stays.
    void asigna(int n, const vrasante_t* vertices);
    // The vertices as one contiguous array (re-blocking the container when it
    // has grown past one block); null when empty. The pointer is valid until
    // the next change of the grade line.
    vrasante_t* getDatos();

    // Elevation with vertical curves, by `cotaRasante`; false outside the line.
    // The curve kind voted on (and the setting "Perfiles"/"TipoAcuerdo" that
    // decides a tie) is kept until the vertices change or a setting is
    // written; the results are those of deciding it at every call.
    bool getCota(double pk, double& cota) const;
    // Elevation of the polygon of straight grades; -9999.0 and false outside.
    bool getCotaPoligonal(double pk, double& cota) const;
    // Grade at a station: the first stretch's grade up to the first vertex;
    // false beyond the last vertex.
    bool getPendiente(double pk, double& pendiente) const;
    double getPKInicial() const;
    double getPKFinal() const;
    // The vertex whose station is nearest (the lowest index on ties); -1 when empty.
    int buscaVerticeCercano(double pk) const;
    void desplazaCotas(double dz);

    // Decides `TipoAcuerdo` by the curve-kind vote over the interior vertices,
    // with the setting "Perfiles"/"TipoAcuerdo" deciding a tie. The editor
    // keeps the kind the file was read with instead: reading votes with a
    // tolerance for the file's rounding (a vertex whose values keep both
    // relations within it casts no vote).
    void actualizaAcuerdos();
    // Kv and F of every vertex but the first, from its tangent length.
    void calculaKvYFlecha();
    // T and F of every interior vertex (and of the last one in a build whose
    // variant says so), from its Kv (or radius).
    void calculaTangenteYFlecha();
    // The same for the vertices from `desde` to `hasta` (both included) only:
    // an edit that changed the grades around some vertices leaves the other
    // curves as they were written.
    void calculaTangenteYFlecha(int desde, int hasta);

    // Set one curve value of vertex i and derive the other two. 1 when done;
    // REFUSADO when the curve would overlap a neighbour's (or the vertex is
    // out of order), and the vertex is then restored byte for byte.
    // setKv on vertex 0 clears its curve values instead.
    int setTangente(int i, double valor);
    int setKv(int i, double valor);
    int setFlecha(int i, double valor);

    // The parabolic curve at vertex i that passes through (pk, cota): false
    // when the point is off the grade line, lies on the straight grades, or
    // the grades do not change at i.
    bool calculaPuntoPaso(double pk, double cota, int i, double& kv, double& tangente, double& flecha) const;

    // The curve-kind letter of the file read ('P', 'C'; 0 for none), written
    // back at the end of every line.
    char getLetraTipo() const { return letraTipo_; }

    int reservadoA = -1;           // kept for the record layout; no operation reads it
    int TipoAcuerdo = PARABOLICO;  // 0 parabolic, 1 circular
    int reservadoB = 1;            // kept for the record layout; no operation reads it

protected:
    // An empty grade line of another build.
    explicit Rasante(const VarianteRasante& variante) : variante_(variante) {}

private:
    VarianteRasante variante_;
    char letraTipo_ = 0;
    enum class Valor { TANGENTE, KV, FLECHA };
    int fijaValorCurva(int i, Valor cual, double valor);
    // What the elevation queries need, made again when stale: the curve kind
    // voted on, and each interior vertex's curve as the queries compute it.
    void preparaCotas() const;
    // The first interior vertex whose curve holds pk (as the scan of the
    // kind finds it), or -1.
    int curvaEn(double pk) const;
    // The elevation of the polygon of straight grades (cotaPoligonal).
    bool cotaPoligonalRapida(double pk, double& cota) const;

    // One interior vertex's curve as the elevation queries see it.
    struct CurvaCota {
        double desde = 0.0, hasta = 0.0;         // the stations it holds (both included)
        double cx = 0.0, cy = 0.0, radio = 0.0;  // circular: the circle
        int signo = 1;                           // 1 sag, -1 crest
        bool circulo = false;                    // circular: the circle exists
    };
    static constexpr int SIN_DECIDIR = -1;
    mutable int tipoCotas_ = SIN_DECIDIR;
    mutable uint64_t versionAjustes_ = 0;           // settings version it was decided under
    mutable const void* almacenAjustes_ = nullptr;  // and the settings store
    mutable std::vector<CurvaCota> curvas_;         // by vertex index (the ends unused)
    mutable std::vector<double> hastaMaximo_;       // the largest `hasta` up to each index
    mutable std::vector<double> desdeMinimo_;       // the smallest `desde` from each index on
    mutable bool enOrden_ = false;                  // vertex stations never decrease
};

// A scratch copy of a grade line's vertices on which many Kv are set one
// after another, with the answers and values Rasante::setKv gives on the
// grade line itself. Kv changes no station nor elevation: the grades'
// angles of a circular grade line are worked out once, when it is made.
class CopiaCurvas {
public:
    explicit CopiaCurvas(const Rasante& rasante);
    int getNumElementos() const { return static_cast<int>(vertices_.size()); }
    const vrasante_t& getElemento(int i) const { return vertices_[static_cast<size_t>(i)]; }
    // As Rasante::setKv: 1, or REFUSADO with the vertex as it was.
    int setKv(int i, double valor);

private:
    std::vector<vrasante_t> vertices_;
    int tipo_;
    std::vector<double> angulos_;  // circular: arc tangent of the grade of stretch k (k to k + 1)
    std::vector<double> cosenos_;  // and its cosine
};

// Grade from a to b. Equal stations give 1e8 times the sign of the elevation
// difference (0 within 0.001).
double pendienteEntre(const vrasante_t& a, const vrasante_t& b);
// Change of grade at vertex i (outgoing minus incoming; a missing grade beyond
// either end counts as 0).
double diferenciaPendientes(const Rasante& rasante, int i);
double diferenciaPendientes(int n, const vrasante_t* v, int i);
// 1 for a sag (the change of grade above 0), -1 for a crest.
int signoAcuerdo(const Rasante& rasante, int i);
int signoAcuerdo(int n, const vrasante_t* v, int i);
// True when vertex i is out of order, or its curve overlaps a neighbour's
// under the grade line's curve kind. The end vertices never overlap.
bool haySolapamiento(const Rasante& rasante, int i);

// The array forms work on n contiguous vertices.
// Elevation with vertical curves: the curve kind is voted on for the call.
bool cotaRasante(int n, const vrasante_t* v, double pk, double& cota);
// Elevation of the polygon of straight grades (-9999.0 and false outside).
bool cotaPoligonal(int n, const vrasante_t* v, double pk, double& cota);
// The parabolic correction at a station (0 outside every curve).
double correccionParabolica(int n, const vrasante_t* v, double pk);
// Elevation at pk on the circular curve of interior vertex i; false when the
// curve's three points do not determine a circle.
bool cotaAcuerdoCircular(int n, const vrasante_t* v, int i, double pk, double& cota);

// y0 + (y1 - y0) / (x1 - x0) (x - x0); the mean of y0 and y1 when x1 == x0.
double interpolaLineal(double x0, double y0, double x1, double y1, double x);
// The circle through three points (x, y); false when they are (nearly) collinear.
bool circuloTresPuntos(double x1, double y1, double x2, double y2, double x3, double y3, double& cx, double& cy,
                       double& radio);
// Real roots of a y^2 + b y + c = 0 (r1 the larger); false, with both 0, when
// there is none.
bool raicesCuadratica(double a, double b, double c, double& r1, double& r2);

// Parses a `.ras` file into a raw array, never more than `capacidad`
// vertices, and votes on the curve kind. Answers the number of vertices
// parsed; 0 (and `tipo` untouched) when the file cannot be opened.
int leeVerticesRasante(int& tipo, const char* ruta, vrasante_t* vertices, int capacidad);
