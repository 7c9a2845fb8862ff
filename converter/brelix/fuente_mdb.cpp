// The point source over Access database files, read with mdbtools (libmdb).
//
// mdbtools' own SQL has no joins, so the one query this source answers,
// CONSULTA_TOPSURV, is carried out here: the keys of the datasets named
// 'LOCAL' (compared without regard to case, as Access compares text) are
// read from tblDatasets, then the rows of tblSoPoints whose fkeyDataset is
// one of them are given in table order. Any other query is refused: no
// query text is ever built or run from input.

#include "converter/brelix/puntos.h"

#include "platform/lectura.h"
#include "platform/texto.h"

#include <mdbtools.h>

#include <set>
#include <vector>

namespace brelix {

namespace {

// One bound column: mdbtools writes each row's value into it as text.
struct Columna {
    std::vector<char> texto;
    int largo = 0;
};

class FuenteMdb : public FuentePuntos {
public:
    ~FuenteMdb() override { cierra(); }

    bool abre(const std::string& baseDatos, const ConsultaPuntos& consulta) override {
        cierra();
        if (consulta.texto != CONSULTA_TOPSURV.texto)
            return falla("Consulta no admitida");
        mdb_ = mdb_open(baseDatos.c_str(), MDB_NOFLAGS);
        if (mdb_ == nullptr)
            return falla("No se puede abrir la base de datos " + baseDatos);
        if (mdb_read_catalog(mdb_, MDB_TABLE) == nullptr)
            return falla("No se puede leer el catálogo de la base de datos");
        if (!leeConjuntosLocales())
            return false;
        puntos_ = abreTabla("tblSoPoints");
        if (puntos_ == nullptr)
            return false;
        const std::string columnas[] = {"fkeyDataset", consulta.nombre, consulta.x, consulta.y, consulta.z};
        for (int i = 0; i < 5; ++i) {
            if (!enlaza(puntos_, columnas[i], columnasPuntos_[i]))
                return false;
        }
        return true;
    }

    bool siguiente(std::string& nombre, double& x, double& y, double& z) override {
        if (puntos_ == nullptr)
            return false;
        while (mdb_fetch_row(puntos_)) {
            if (locales_.count(texto(columnasPuntos_[0])) == 0)
                continue;
            nombre = texto(columnasPuntos_[1]);
            x = numero(columnasPuntos_[2]);
            y = numero(columnasPuntos_[3]);
            z = numero(columnasPuntos_[4]);
            return true;
        }
        return false;
    }

    std::string error() const override { return error_; }

private:
    static std::string texto(const Columna& c) {
        if (c.largo <= 0)
            return std::string();
        return std::string(c.texto.data(),
                           static_cast<size_t>(c.largo) < c.texto.size() ? c.largo : c.texto.size() - 1);
    }
    // The text of a number column as a value: written with ',' as decimal
    // point under some locales.
    static double numero(const Columna& c) {
        return lectura::numeroOCero(plataforma::comaDecimalAPunto(texto(c)).c_str());
    }

    bool falla(const std::string& descripcion) {
        error_ = descripcion;
        return false;
    }

    MdbTableDef* abreTabla(const char* nombre) {
        MdbTableDef* tabla = mdb_read_table_by_name(mdb_, const_cast<gchar*>(nombre), MDB_TABLE);
        if (tabla == nullptr) {
            falla(std::string("No existe la tabla ") + nombre);
            return nullptr;
        }
        if (mdb_read_columns(tabla) == nullptr) {
            mdb_free_tabledef(tabla);
            falla(std::string("No se puede leer la tabla ") + nombre);
            return nullptr;
        }
        mdb_rewind_table(tabla);
        return tabla;
    }

    bool enlaza(MdbTableDef* tabla, const std::string& nombre, Columna& columna) {
        columna.texto.assign(MDB_BIND_SIZE + 1, '\0');
        if (mdb_bind_column_by_name(tabla, const_cast<gchar*>(nombre.c_str()), columna.texto.data(), &columna.largo) <
            0)
            return falla("No existe la columna " + nombre);
        return true;
    }

    bool leeConjuntosLocales() {
        MdbTableDef* conjuntos = abreTabla("tblDatasets");
        if (conjuntos == nullptr)
            return false;
        Columna clave, nombre;
        const bool enlazadas = enlaza(conjuntos, "keyDataset", clave) && enlaza(conjuntos, "CsName", nombre);
        while (enlazadas && mdb_fetch_row(conjuntos)) {
            if (plataforma::igualesSinMayusculas(texto(nombre), "LOCAL"))
                locales_.insert(texto(clave));
        }
        mdb_free_tabledef(conjuntos);
        return enlazadas;
    }

    void cierra() {
        if (puntos_ != nullptr)
            mdb_free_tabledef(puntos_);
        puntos_ = nullptr;
        if (mdb_ != nullptr)
            mdb_close(mdb_);
        mdb_ = nullptr;
        locales_.clear();
    }

    MdbHandle* mdb_ = nullptr;
    MdbTableDef* puntos_ = nullptr;
    Columna columnasPuntos_[5];
    std::set<std::string> locales_;
    std::string error_;
};

}  // namespace

std::unique_ptr<FuentePuntos> creaFuenteMdb() { return std::make_unique<FuenteMdb>(); }

}  // namespace brelix
