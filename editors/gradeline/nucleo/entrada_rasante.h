#pragma once
// The row-input controller of the grade-line table.
//
// It turns what the user types into a cell of the table into validated
// changes of the grade line: stations kept in increasing order, curve values
// (Kv, tangent length, external distance) that never make two neighbouring
// curves overlap, and the grades kept in each vertex's `pendiente`. It owns
// no window and no model: it keeps a pointer to the grade line, the index of
// the current vertex and a working copy of it, and drives its view (the
// table) only through the thirteen pure virtual operations below.
//
// Rules it keeps:
// - Row i of the view shows vertex i of the grade line; the view's current
//   row is where the muestra* operations write (each one moves the cursor
//   onto its cell).
// - Confirming the last row opens the next one, a copy of it; its elevation
//   cannot be confirmed before its station is raised above the previous one.
// - A refused edit shows one message and leaves the grade line as it was.
// - No row or vertex below 0 is ever loaded or refilled.
// - Typed numbers may use a decimal comma; a text that is not one number is
//   refused. Texts are formatted without the locale ("%0.3lf", Flecha
//   "%0.5lf", grades "%0.8lf").
// Stations, elevations, tangent lengths and external distances in metres;
// grades are rise over run.

#include "models/rasante.h"

#include <string>
#include <vector>

class EntradaRasante {
public:
    EntradaRasante();
    virtual ~EntradaRasante() = default;
    EntradaRasante(const EntradaRasante&) = delete;
    EntradaRasante& operator=(const EntradaRasante&) = delete;

    // --- the view (slots 0 to 12) -----------------------------------------
    // Columns: 0 P.K., 1 Cota, 2 Kv, 3 Tangente, 4 Flecha, 5 Pendiente.
    // Text cells of the current row; each shows its cell (cursor onto it).
    virtual void muestraPK(bool editable, const std::string& texto) = 0;
    virtual void muestraCota(bool editable, const std::string& texto) = 0;
    // Curve cells: white when valid, red (200, 0, 0) when not.
    virtual void muestraKv(bool valido, const std::string& texto) = 0;
    virtual void muestraTangente(bool valido, const std::string& texto) = 0;
    virtual void muestraFlecha(bool valido, const std::string& texto) = 0;
    virtual void muestraPendiente(bool ignorado, const std::string& texto) = 0;
    // Inserts one row before `fila`, cursor to (fila, 0), notifies.
    virtual void insertaFila(int fila) = 0;
    // Cursor to the row, in the current column.
    virtual void seleccionaFila(int fila) = 0;
    // Appends a row, cursor to its column 0, notifies; the row is pending.
    virtual void anadeFila() = 0;
    // The six texts of row `fila` from its vertex (grade empty on the last row).
    virtual void rellenaFila(int fila) = 0;
    virtual void borraFila(int fila) = 0;
    // Shows the (untranslated) text to the user and waits.
    virtual void muestraMensaje(const std::string& texto) = 0;
    // Tells the owner that the grade line changed.
    virtual void notificaCambio() = 0;

    // --- rows ---------------------------------------------------------------
    // Binds the grade line (not owned); an empty one gets a first, zero vertex.
    void setRasante(Rasante* rasante);
    Rasante* getRasante() const { return rasante; }
    // Makes vertex `fila` current (a zeroed vertex past the end) and refills
    // its row; nothing for a row below 0.
    void cargaVertice(int fila);
    void recargaVertice() { cargaVertice(indice); }
    // Writes the working copy back into the grade line.
    void guardaVertice();
    // Stores the working copy; on the last vertex opens the next one.
    void confirmaVertice();
    // A vertex halfway along the straight stretch before row `fila`.
    void insertaVertice(int fila);
    void borraVertice(int fila);

    // --- edits of the current vertex (false: refused) -------------------------
    bool cambiaPK(const std::string& texto);
    bool cambiaCota(const std::string& texto);
    bool cambiaKv(const std::string& texto);
    bool cambiaTangente(const std::string& texto);
    bool cambiaFlecha(const std::string& texto);

    // The current vertex's values as the table shows them.
    std::string textoPK() const;
    std::string textoCota() const;
    std::string textoKv() const;
    std::string textoTangente() const;
    std::string textoFlecha() const;
    // Refreshes the current vertex's grade first.
    std::string textoPendiente();

    // The grade to the next vertex, kept in `pendiente` (0 when both stations
    // are equal); nothing for the last vertex.
    void actualizaPendiente(int i);
    void actualizaPendientes();

    // Paints the Tangente cells of rows [primero, fin) as valid or
    // overlapping; true when none overlaps.
    bool revisaSolapes(int primero, int fin);
    // Paints the Kv cells of vertices primero..ultimo as accepted or refused
    // (each Kv set forwards, then backwards, on a scratch copy); true when
    // every one is accepted.
    bool revisaKv(int primero, int ultimo);
    // What revisaKv finds, painting nothing: for each vertex of
    // primero..ultimo (within the grade line) KV_REFUSADO_IDA when its Kv is
    // refused going forwards, KV_REFUSADO_VUELTA going backwards (both bits
    // may be set); the cell ends red when either is.
    static constexpr unsigned char KV_REFUSADO_IDA = 1, KV_REFUSADO_VUELTA = 2;
    std::vector<unsigned char> estadosKv(int primero, int ultimo) const;
    // The largest tangent vertex i can take without overlapping a
    // neighbour's curve, floored to the millimetre; 0 for the end vertices.
    double tangenteMaxima(int i) const;
    // 0 no overlap, 1 with the previous curve, 2 with the next one.
    int estadoSolape(int i) const;

    int getIndice() const { return indice; }
    const vrasante_t& getActual() const { return actual; }
    bool estaModificado() const { return modificado; }
    bool estaRevisando() const { return revisando; }
    // A new last row, the copy that confirming the last vertex made, that
    // the user has not filled yet (kept by the view).
    bool hayFilaNueva() const { return filaNueva; }

    static const char* const MSG_PK_ANTERIOR;       // station edit
    static const char* const MSG_PK_ANTERIOR_COTA;  // elevation edit: no full stop
    static const char* const MSG_PK_SIGUIENTE;
    static const char* const MSG_SOLAPES;
    static const char* const MSG_PENDIENTES_IGUALES;
    static const char* const MSG_SOLAPE_ADYACENTES;
    static const char* const MSG_NUMERO;  // a typed text that is not one number

protected:
    bool modificado;
    bool revisando;
    Rasante* rasante;
    vrasante_t actual;
    int indice;
    bool filaNueva = false;

private:
    enum class Curva { KV, TANGENTE, FLECHA };
    // The typed text as a number ('.' or ',' as the decimal point); false,
    // after telling the user, when it is not one number.
    bool leeTecleado(const std::string& texto, double& valor);
    bool cambiaCurva(Curva cual, const std::string& texto);
    int aplicaCurva(Curva cual, double valor);
    std::string textoDe(Curva cual) const;
    void muestraCurva(Curva cual, bool valido);
    int numVertices() const { return rasante ? rasante->getNumElementos() : 0; }
    const vrasante_t& vertice(int i) const;
};
