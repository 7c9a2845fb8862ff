/*
 * Presents the session's drawing through AcDb-style objects, so that a table can be built, placed
 * in model space and measured. A table wrapper and its drawing entity share one block of cells, so
 * edits made after the append reach the drawing directly. The expected order is to get the block
 * table, get the model space record for writing, append the table and then close each object.
 * Closing deletes wrappers that are marked as held by the database. Text sizes come from the font
 * metrics function.
 */
#include "host/objetos.h"

#include "host/arx.h"
#include "host/sesion.h"

#include <cstdlib>
#include <cstring>

using anfitrion::sesion;

const AcDbObjectId AcDbObjectId::kNull;

namespace {
bool diccionarioEstilos = true;
// The one table style of a drawing, and the text style "Standard".
const AcDbObjectId kEstiloTabla(-1);
// Both ids are nonzero, so isNull() is false and fromAcDbTextStyle accepts the id that textStyle
// hands out.
const AcDbObjectId kEstiloTexto(-2);
}  // namespace

void anfitrionDiccionarioEstilosTabla(bool disponible) { diccionarioEstilos = disponible; }

// The pointer is dead after closing an object marked enBaseDatos_. A table that was never appended
// survives the call and still belongs to the caller.
Acad::ErrorStatus AcDbObject::close() {
    if (enBaseDatos_)
        delete this;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(const char* capa, bool, bool) {
    if (!capa || !*capa)
        return Acad::eInvalidInput;
    // A layer the drawing lacks is refused; the caller may ignore it.
    if (!sesion().bd().busca("LAYER", capa))
        return Acad::eKeyNotFound;
    // Keeps the name as the layer table spells it, not as the caller typed it.
    capa_ = sesion().bd().busca("LAYER", capa)->nombre;
    if (enBaseDatos_)
        if (auto* e = sesion().bd().entidad(id_.valor())) {
            e->capa = capa_;
            sesion().bd().marcaCambio();
        }
    return Acad::eOk;
}

AcDbTable::AcDbTable() : t_(std::make_shared<anfitrion::TablaDibujo>()) { capa_ = sesion().bd().capaActual(); }

// Shared ending of the table setters: it turns their success flag into a status. Until the table
// is appended there is no drawing entity, so nothing is notified. Afterwards the cached extents
// are dropped, because an edit can change the table's size.
Acad::ErrorStatus AcDbTable::cambio(bool bien) {
    if (bien && enBaseDatos_) {
        sesion().bd().invalidaExtension();
        sesion().bd().marcaCambio();
        sesion().interfaz().dibujoCambiado();
    }
    return bien ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbTable::setTableStyle(const AcDbObjectId& e) {
    estilo_ = e;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbTable::setNumColumns(int n) {
    if (n < 1)
        return Acad::eInvalidInput;
    t_->setNumColumns(n);
    // A table without rows gets one here, so setting the columns first already yields a usable
    // grid.
    if (t_->numRows() == 0)
        t_->setNumRows(1);
    return cambio(true);
}
Acad::ErrorStatus AcDbTable::setNumRows(int n) {
    if (n < 1)
        return Acad::eInvalidInput;
    t_->setNumRows(n);
    return cambio(true);
}
Acad::ErrorStatus AcDbTable::insertRows(int f, double h, int n) { return cambio(t_->insertRows(f, h, n)); }
Acad::ErrorStatus AcDbTable::mergeCells(int f1, int f2, int c1, int c2) {
    return cambio(t_->mergeCells(f1, f2, c1, c2));
}
Acad::ErrorStatus AcDbTable::setTextString(int f, int c, const char* t) {
    return cambio(t && t_->setTextString(f, c, t));
}
// Allocated with malloc because the caller releases it with free. The extra byte holds the
// terminator, and the result is null if the allocation fails.
char* AcDbTable::textString(int f, int c) const {
    std::string t = t_->textString(f, c);
    char* r = static_cast<char*>(std::malloc(t.size() + 1));
    if (r)
        std::memcpy(r, t.c_str(), t.size() + 1);
    return r;
}
Acad::ErrorStatus AcDbTable::setAlignment(int f, int c, AcDb::CellAlignment a) {
    return cambio(t_->setAlignment(f, c, a));
}
AcDb::CellAlignment AcDbTable::alignment(int f, int c) const {
    return static_cast<AcDb::CellAlignment>(t_->alignment(f, c));
}
AcDbObjectId AcDbTable::textStyle(int, int) const { return kEstiloTexto; }
Acad::ErrorStatus AcDbTable::setTextHeight(int f, int c, double h) { return cambio(t_->setTextHeight(f, c, h)); }
Acad::ErrorStatus AcDbTable::setColumnWidth(int c, double w) { return cambio(t_->setColumnWidth(c, w)); }
Acad::ErrorStatus AcDbTable::setRowHeight(int f, double h) { return cambio(t_->setRowHeight(f, h)); }
Acad::ErrorStatus AcDbTable::setPosition(const AcGePoint3d& p) {
    t_->setPosition({p.x, p.y, p.z});
    // The position is held twice, in the shared table and in group 10 of the drawing entity, so
    // both must move together.
    if (enBaseDatos_)
        if (auto* e = sesion().bd().entidad(id_.valor()))
            e->pon(anfitrion::Grupo::dePunto(10, {p.x, p.y, p.z}));
    return cambio(true);
}
AcGePoint3d AcDbTable::position() const {
    const auto& p = t_->position();
    return {p.x, p.y, p.z};
}
Acad::ErrorStatus AcDbTable::recomputeTableBlock(bool) { return cambio(true); }

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entidad) {
    if (!entidad)
        return Acad::eNullObjectPointer;
    if (!escritura_)
        return Acad::eNotOpenForWrite;
    auto* tabla = dynamic_cast<AcDbTable*>(entidad);
    if (!tabla)
        return Acad::eNotApplicable;
    // A second append would create another entity over the same cells and overwrite id_, losing
    // track of the first.
    if (tabla->enBaseDatos_)
        return Acad::eInvalidInput;
    anfitrion::Entidad e;
    e.tipo = "TABLE";
    e.capa = tabla->layer().empty() ? sesion().bd().capaActual() : tabla->layer();
    e.tabla = tabla->t_;  // the same cells: later changes reach the drawing
    const auto& p = tabla->t_->position();
    e.pon(anfitrion::Grupo::dePunto(10, p));
    // The number returned becomes the wrapper's id, by which setLayer and setPosition later find
    // the entity. From here on close() deletes the wrapper, while the entity keeps the cells alive
    // through its own shared pointer.
    int64_t n = sesion().bd().anade(std::move(e));
    tabla->id_ = AcDbObjectId(n);
    tabla->enBaseDatos_ = true;
    sesion().interfaz().dibujoCambiado();
    return Acad::eOk;
}

// Only the model space can be opened. The record is a new object that the caller must close, and a
// mode other than kForWrite makes its appendAcDbEntity refuse.
Acad::ErrorStatus AcDbBlockTable::getAt(const char* nombre, AcDbBlockTableRecord*& registro, AcDb::OpenMode modo) {
    registro = nullptr;
    if (!nombre || !anfitrion::mismoNombre(nombre, "*Model_Space"))
        return Acad::eKeyNotFound;
    registro = new AcDbBlockTableRecord(modo == AcDb::kForWrite);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getTableStyleDictionary(AcDbDictionary*& d, AcDb::OpenMode) {
    d = nullptr;
    if (!diccionarioEstilos)
        return Acad::eKeyNotFound;
    d = new AcDbDictionary({{"Standard", kEstiloTabla}});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& t, AcDb::OpenMode) {
    t = new AcDbBlockTable;
    return Acad::eOk;
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices servicios;
    return &servicios;
}

AcGePoint2d AcGiTextStyle::extents(const char* texto, bool, int longitud, bool, AcGiWorldDraw*) const {
    AcGePoint2d r;
    if (!texto)
        return r;
    // A negative longitud takes the whole text. Otherwise strnlen stops at the terminator, so for
    // "ABCDE" a longitud of 3 measures "ABC" and one of 10 measures all five letters.
    std::string t = longitud < 0 ? std::string(texto)
                                 : std::string(texto, strnlen(texto, static_cast<size_t>(longitud)));
    double ancho = 0, alto = 0;
    // If measuring fails, the result stays at 0, 0.
    if (anfitrionExtensionTexto(nombre_.c_str(), altura_, t.c_str(), &ancho, &alto) == RTNORM) {
        r.x = ancho;
        r.y = alto;
    }
    return r;
}

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& estilo, const AcDbObjectId& id) {
    if (id.isNull())
        return Acad::eNullObjectPointer;
    estilo.setStyleName("Standard");
    return Acad::eOk;
}
