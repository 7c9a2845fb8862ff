/*
 * Drives the typing of a cant table row by row. The selected row lives in a buffer (pk_,
 * izquierdo_, derecho_) that seleccionaFila loads; the entra methods change the buffer and
 * guardaFila writes it to the table. Cells are expected in the order station, left, right: each
 * accepted entry shows the next cell, and finishing the right value of the last row appends a new
 * one. Refused input is reported through muestraError.
 */
#include "editors/superelevation/nucleo/entrada_peralte.h"

#include "models/peralte.h"
#include "platform/texto.h"

#include <cmath>

const char* const EntradaPeralte::MSG_MAYOR_ANTERIOR = "El P.K. del peralte debe ser mayor que el anterior.";
const char* const EntradaPeralte::MSG_MENOR_SIGUIENTE = "El P.K. del peralte debe ser menor que el siguiente.";
const char* const EntradaPeralte::MSG_INTERMEDIO =
    "No se puede insertar un nuevo tramo intermedio porque el P.K. interpolado\ncoincide con el P.K. anterior.";
const char* const EntradaPeralte::MSG_PK_OCUPADO = "Ya hay otro peralte en ese P.K.";
const char* const EntradaPeralte::MSG_NUMERO = plataforma::MSG_NUMERO_TECLEADO;

namespace {

std::string tres(double v) { return plataforma::formatea("%0.3lf", v); }

double pkDeFila(const ejes::Peralte& tabla, int fila) {
    double pk = 0.0, i = 0.0, d = 0.0;
    tabla.getFila(fila, pk, i, d);
    return pk;
}

}  // namespace

// Returns 0 for unchanged, 1 with the number in `valor`, and -1 after reporting an error.
// Comparing text rather than numbers keeps hidden decimals: a value of 2.34567 is shown as 2.346,
// and confirming "2.346" or "2,346" returns 0, so the caller does not round it.
int EntradaPeralte::leeCambio(const std::string& texto, double actual, double& valor) {
    const std::string t = plataforma::comaDecimalAPunto(texto);
    if (t == tres(actual))
        return 0;
    if (!plataforma::leeCeldaTecleada(t, valor)) {
        muestraError(MSG_NUMERO);
        return -1;
    }
    return 1;
}

int EntradaPeralte::numFilas() const { return tabla_ ? tabla_->getNumEntradas() : 0; }

std::string EntradaPeralte::textoPK() const { return tres(pk_); }
std::string EntradaPeralte::textoIzquierdo() const { return tres(izquierdo_); }
std::string EntradaPeralte::textoDerecho() const { return tres(derecho_); }

void EntradaPeralte::setTabla(ejes::Peralte* tabla) {
    tabla_ = tabla;
    fila_ = 0;
    if (tabla_ && tabla_->getNumEntradas() == 0) {
        // Starting from -1 makes anadeFila, which adds 1, create the first row at station 0 with
        // zero cross-falls. A table that already has rows does not touch the buffer;
        // seleccionaFila must load it.
        pk_ = -1.0;
        izquierdo_ = derecho_ = 0.0;
        anadeFila();
    }
}

void EntradaPeralte::seleccionaFila(int fila) {
    if (!tabla_ || fila < 0 || fila >= numFilas())
        return;
    fila_ = fila;
    tabla_->getFila(fila, pk_, izquierdo_, derecho_);
    actualizaFila(fila);
}

void EntradaPeralte::anadeFila() {
    if (!tabla_)
        return;
    // The new row copies the buffer's cross-falls one unit further on, so a last row at 250 is
    // followed by one at 251. The buffer is expected to hold the last row, as the final line
    // selects the last index.
    tabla_->setPeralte(pk_ + 1.0, izquierdo_, derecho_);
    anadeFilaGrid();
    seleccionaFila(numFilas() - 1);
}

void EntradaPeralte::insertaFila(int fila) {
    if (!tabla_ || fila < 0 || fila >= numFilas())
        return;
    if (fila != fila_)
        seleccionaFila(fila);
    if (fila == 0) {
        tabla_->setPeralte(pk_ - 1.0, izquierdo_, derecho_);
    } else {
        const double anterior = pkDeFila(*tabla_, fila - 1);
        const double medio = (anterior + pk_) * 0.5;
        // The distance tested is half the gap, so rows less than 0.002 apart take no row between
        // them. Between 100 and 120 the new station is 110, with the cross-falls the table gives
        // there.
        if (std::fabs(medio - anterior) < 0.001) {
            muestraError(MSG_INTERMEDIO);
            return;
        }
        double i = 0.0, d = 0.0;
        tabla_->getPeralte(medio, i, d);
        tabla_->setPeralte(medio, i, d);
    }
    // The new station sorts just before the old row, so it now has index `fila`. This call already
    // refreshes that grid row before the grid gains its own, which is why the neighbours and the
    // new row are refreshed again afterwards.
    seleccionaFila(fila);
    insertaFilaGrid(fila);
    if (fila > 0)
        actualizaFila(fila - 1);
    if (fila + 1 < numFilas())
        actualizaFila(fila + 1);
    actualizaFila(fila);
}

void EntradaPeralte::borraFila(int fila) {
    if (!tabla_ || fila < 0 || fila >= numFilas())
        return;
    // Must be worked out before the deletion changes the row count. Deleting the only row asks for
    // row -1, which seleccionaFila ignores; the entra methods then refuse input because fila_ is
    // no longer below the count.
    const bool ultima = fila == numFilas() - 1;
    tabla_->borraFila(fila);
    for (int r = fila; r < numFilas(); ++r)
        actualizaFila(r);
    seleccionaFila(ultima ? fila - 1 : fila);
}

void EntradaPeralte::muestraFila(unsigned flags) {
    muestraDerecho((flags & 4u) != 0, textoDerecho());
    muestraIzquierdo((flags & 2u) != 0, textoIzquierdo());
    muestraPK((flags & 1u) != 0, textoPK());
}

bool EntradaPeralte::compruebaPK(double pk) {
    const char* mensaje = nullptr;
    // The station must lie strictly between its neighbours: between 100 and 120, 100 is refused
    // and 100.001 accepted. The first row has no lower limit and the last no upper one.
    if (fila_ > 0 && pkDeFila(*tabla_, fila_ - 1) >= pk)
        mensaje = MSG_MAYOR_ANTERIOR;
    else if (fila_ < numFilas() - 1 && pk >= pkDeFila(*tabla_, fila_ + 1))
        mensaje = MSG_MENOR_SIGUIENTE;
    if (!mensaje)
        return true;
    muestraError(mensaje);
    muestraPK(true, textoPK());
    return false;
}

bool EntradaPeralte::guardaFila() {
    if (tabla_->modificaFila(fila_, pk_, izquierdo_, derecho_)) {
        // The buffer holds what the table keeps (stations at three decimals).
        tabla_->getFila(fila_, pk_, izquierdo_, derecho_);
        return true;
    }
    // Two rows at one station would become one in the file.
    muestraError(MSG_PK_OCUPADO);
    // Selecting the row again reloads the stored values, so the refused buffer is discarded.
    seleccionaFila(fila_);
    return false;
}

bool EntradaPeralte::entraPK(const std::string& texto) {
    if (!tabla_ || fila_ >= numFilas())
        return false;
    double valor = 0.0;
    const int cambio = leeCambio(texto, pk_, valor);
    if (cambio < 0) {
        muestraPK(true, textoPK());
        return false;
    }
    if (cambio > 0) {
        if (!compruebaPK(valor)) {
            // The cell and the buffer go back to the stored station.
            pk_ = pkDeFila(*tabla_, fila_);
            muestraPK(true, textoPK());
            return false;
        }
        // Only the buffer changes here; the table receives the station when a cross-fall entry
        // calls guardaFila.
        pk_ = valor;
    }
    muestraIzquierdo(true, textoIzquierdo());
    return true;
}

bool EntradaPeralte::entraIzquierdo(const std::string& texto) {
    if (!tabla_ || fila_ >= numFilas())
        return false;
    double valor = 0.0;
    const int cambio = leeCambio(texto, izquierdo_, valor);
    if (cambio < 0) {
        muestraIzquierdo(true, textoIzquierdo());
        return false;
    }
    if (cambio > 0)
        izquierdo_ = valor;
    // The last row is not stored yet: it waits for entraDerecho, which stores it and appends the
    // next.
    if (fila_ < numFilas() - 1 && !guardaFila())
        return false;
    notificaCambio();
    muestraDerecho(true, textoDerecho());
    return true;
}

bool EntradaPeralte::entraDerecho(const std::string& texto) {
    if (!tabla_ || fila_ >= numFilas())
        return false;
    double valor = 0.0;
    const int cambio = leeCambio(texto, derecho_, valor);
    if (cambio < 0) {
        muestraDerecho(true, textoDerecho());
        return false;
    }
    if (cambio > 0)
        derecho_ = valor;
    if (!compruebaPK(pk_))
        return false;
    if (!guardaFila())
        return false;
    // Comes after the row is stored, because anadeFila builds the new row from the buffer and then
    // selects it. The cells shown below are therefore those of the new row.
    if (fila_ == numFilas() - 1)
        anadeFila();
    notificaCambio();
    muestraFila(7);
    return true;
}
