#pragma once
// The object side of the host's interface that the listing of tables in the
// drawing uses: the working database, its table-style dictionary and block
// table, a table entity added to the model space, and text styles that
// measure texts.
#include "host/base_datos.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Acad {
enum ErrorStatus {
    eOk = 0,
    eNotApplicable = 3,
    eInvalidInput = 4,
    eKeyNotFound = 6,
    eNotInDatabase = 9,
    eWasOpenForWrite = 12,
    eNotOpenForWrite = 13,
    eNullObjectPointer = 18
};
}
namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum CellAlignment {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
};
}

struct AcGePoint2d {
    double x = 0, y = 0;
};
struct AcGePoint3d {
    double x = 0, y = 0, z = 0;
    AcGePoint3d() = default;
    AcGePoint3d(double a, double b, double c) : x(a), y(b), z(c) {}
};

// An object's identity: null, or a number the database gives.
class AcDbObjectId {
public:
    AcDbObjectId() = default;
    explicit AcDbObjectId(int64_t v) : v_(v) {}
    bool isNull() const { return v_ == 0; }
    int64_t valor() const { return v_; }
    bool operator==(const AcDbObjectId& o) const { return v_ == o.v_; }
    static const AcDbObjectId kNull;

private:
    int64_t v_ = 0;
};

class AcDbObject {
public:
    virtual ~AcDbObject() = default;
    // Ends the use of an object the database holds (the wrapper goes away).
    virtual Acad::ErrorStatus close();
    AcDbObjectId objectId() const { return id_; }

protected:
    AcDbObjectId id_;
    bool enBaseDatos_ = false;
};

class AcDbEntity : public AcDbObject {
public:
    void setDatabaseDefaults() {}
    Acad::ErrorStatus setLayer(const char* capa, bool subentidades = true, bool ocultas = false);
    const std::string& layer() const { return capa_; }

protected:
    std::string capa_;
};

// A table: rows and columns of cells with texts, merged ranges, widths.
class AcDbTable : public AcDbEntity {
public:
    AcDbTable();
    Acad::ErrorStatus setTableStyle(const AcDbObjectId& estilo);
    AcDbObjectId tableStyle() const { return estilo_; }
    Acad::ErrorStatus setNumColumns(int n);
    Acad::ErrorStatus setNumRows(int n);
    int numRows() const { return t_->numRows(); }
    int numColumns() const { return t_->numColumns(); }
    Acad::ErrorStatus insertRows(int fila, double altura, int cuantas = 1);
    Acad::ErrorStatus mergeCells(int fila1, int fila2, int col1, int col2);
    bool isMergedCell(int fila, int col, int* f1 = nullptr, int* f2 = nullptr, int* c1 = nullptr,
                      int* c2 = nullptr) const {
        return t_->isMergedCell(fila, col, f1, f2, c1, c2);
    }
    Acad::ErrorStatus setTextString(int fila, int col, const char* texto);
    // A new copy the caller frees (AcHeapOperators::freeRawMem or free).
    char* textString(int fila, int col) const;
    Acad::ErrorStatus setAlignment(int fila, int col, AcDb::CellAlignment a);
    AcDb::CellAlignment alignment(int fila, int col) const;
    AcDbObjectId textStyle(int fila, int col) const;
    double textHeight(int fila, int col) const { return t_->textHeight(fila, col); }
    Acad::ErrorStatus setTextHeight(int fila, int col, double h);
    Acad::ErrorStatus setColumnWidth(int col, double ancho);
    double columnWidth(int col) const { return t_->columnWidth(col); }
    Acad::ErrorStatus setRowHeight(int fila, double alto);
    double rowHeight(int fila) const { return t_->rowHeight(fila); }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    AcGePoint3d position() const;
    void generateLayout() {}
    Acad::ErrorStatus recomputeTableBlock(bool forzar = true);
    const anfitrion::TablaDibujo& tabla() const { return *t_; }

private:
    friend class AcDbBlockTableRecord;
    Acad::ErrorStatus cambio(bool bien);
    std::shared_ptr<anfitrion::TablaDibujo> t_;
    AcDbObjectId estilo_;
};

class AcDbDictionaryIterator {
public:
    explicit AcDbDictionaryIterator(std::vector<std::pair<std::string, AcDbObjectId>> e) : e_(std::move(e)) {}
    bool done() const { return i_ >= e_.size(); }
    bool next() {
        ++i_;
        return !done();
    }
    const char* name() const { return done() ? "" : e_[i_].first.c_str(); }
    AcDbObjectId objectId() const { return done() ? AcDbObjectId() : e_[i_].second; }

private:
    std::vector<std::pair<std::string, AcDbObjectId>> e_;
    size_t i_ = 0;
};

class AcDbDictionary : public AcDbObject {
public:
    explicit AcDbDictionary(std::vector<std::pair<std::string, AcDbObjectId>> e) : e_(std::move(e)) {
        enBaseDatos_ = true;
    }
    // A new iterator the caller deletes.
    AcDbDictionaryIterator* newIterator() const { return new AcDbDictionaryIterator(e_); }
    uint32_t numEntries() const { return static_cast<uint32_t>(e_.size()); }

private:
    std::vector<std::pair<std::string, AcDbObjectId>> e_;
};

class AcDbBlockTableRecord : public AcDbObject {
public:
    explicit AcDbBlockTableRecord(bool escritura) : escritura_(escritura) { enBaseDatos_ = true; }
    // The database takes the entity; the caller then closes it (never deletes it).
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entidad);

private:
    bool escritura_;
};

class AcDbBlockTable : public AcDbObject {
public:
    AcDbBlockTable() { enBaseDatos_ = true; }
    Acad::ErrorStatus getAt(const char* nombre, AcDbBlockTableRecord*& registro, AcDb::OpenMode modo);
};

class AcDbDatabase {
public:
    Acad::ErrorStatus getTableStyleDictionary(AcDbDictionary*& diccionario, AcDb::OpenMode modo);
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& tabla, AcDb::OpenMode modo);
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& tabla, AcDb::OpenMode modo) { return getSymbolTable(tabla, modo); }
};

class AcDbHostApplicationServices {
public:
    AcDbDatabase* workingDatabase() { return &bd_; }

private:
    AcDbDatabase bd_;
};
AcDbHostApplicationServices* acdbHostApplicationServices();

// Tests make the table-style dictionary unopenable (the listing then falls
// back to texts).
void anfitrionDiccionarioEstilosTabla(bool disponible);

class AcGiWorldDraw;

// A text style that measures texts with the font's metrics.
class AcGiTextStyle {
public:
    explicit AcGiTextStyle(AcDbDatabase* bd = nullptr) { (void)bd; }
    void setTextSize(double h) { altura_ = h; }
    double textSize() const { return altura_; }
    void setStyleName(const char* n) { nombre_ = n ? n : ""; }
    const char* styleName() const { return nombre_.c_str(); }
    // Width (x) and height (y) of the text; `longitud` -1 is the whole text.
    AcGePoint2d extents(const char* texto, bool levantaPluma = true, int longitud = -1, bool bruto = false,
                        AcGiWorldDraw* contexto = nullptr) const;

private:
    double altura_ = 0;
    std::string nombre_ = "Standard";
};
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& estilo, const AcDbObjectId& id);
