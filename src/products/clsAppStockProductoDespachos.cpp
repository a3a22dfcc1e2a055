// The import dispatch members of clsAppStockProducto.
#include "products/clsAppStockProducto.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/modConect.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>

namespace qv {

namespace {
// Every write below goes through here, so each procedure must answer with at least one row and one
// field. An empty answer raises error 3021 instead of yielding 0, which a caller could take for a
// real result.
int primerValor(Command& cmd)
{
    Recordset rs = cmd.execute();
    if (rs.eof() || rs.fieldCount() == 0) throw Error(3021, QStringLiteral("El procedimiento no devolvió ningún resultado."));
    return CLng(rs.value(0));
}
} // namespace

// Replaces rsDespachos with a new, empty recordset. It has to run before setGrillaDespachoByProd,
// which appends to rsDespachos without creating it.
void clsAppStockProducto::IniciaGrillaDespachos(QAbstractItemView* grid)
{
    rsDespachos = std::make_shared<Recordset>();
    // Names and types pair up by position, and setGrillaDespachoByProd appends its values in this
    // same order; a column added or moved here must change there too.
    rsDespachos->open({QStringLiteral("dspDespachoId"), QStringLiteral("Proveedor"), QStringLiteral("Fecha Ingreso"),
                       QStringLiteral("Nro Remito"), QStringLiteral("Nro Despacho"), QStringLiteral("Cantidad"),
                       QStringLiteral("Usado")},
                      {QMetaType(QMetaType::Int), QMetaType(QMetaType::QString), QMetaType(QMetaType::QVariant),
                       QMetaType(QMetaType::QString), QMetaType(QMetaType::QString), QMetaType(QMetaType::QVariant),
                       QMetaType(QMetaType::QVariant)});
    Q_UNUSED(grid); // the window binds its grid (it types into "Nro Despacho")
}

// Appends the product's dispatches to whatever rsDespachos already holds. Nothing is cleared, so
// showing another product takes a fresh IniciaGrillaDespachos first.
void clsAppStockProducto::setGrillaDespachoByProd(int productoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockDespachoByProdId"), {productoId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        rsDespachos->appendRow(QVariantList{rs.value(QStringLiteral("dspDespachoId")), CStr(rs.value(QStringLiteral("proNombre"))),
                                            rs.value(QStringLiteral("audFecCrea")), CStr(rs.value(QStringLiteral("rmcNro"))),
                                            CStr(rs.value(QStringLiteral("dspNro"))), rs.value(QStringLiteral("dspCantidad")),
                                            rs.value(QStringLiteral("dspUsado"))});
    // Appending is done, so the cursor goes back to the top for whoever reads rsDespachos next.
    rsDespachos->MoveFirst();
}

// Stores the number against the product and returns the procedure's first value. rsDespachos is
// not touched, so the row in memory is the caller's concern.
int clsAppStockProducto::addNroDespacho(int productoId, const QString& nro, int cantidad)
{
    Command cmd(MainConnection(), QStringLiteral("addStockDespacho"));
    cmd.addParameter(QStringLiteral("pprdProductoId"), adInteger, adParamInput, 0, productoId);
    cmd.addParameter(QStringLiteral("pdspNro"), adVarChar, adParamInput, 50, nro);
    cmd.addParameter(QStringLiteral("pdspCantidad"), adInteger, adParamInput, 0, cantidad);
    return primerValor(cmd);
}

// Changes only the number of an existing dispatch, found by its id; product and quantity are not
// sent.
int clsAppStockProducto::setNroDespacho(int despachoId, const QString& nro)
{
    Command cmd(MainConnection(), QStringLiteral("setStockDespachoById"));
    cmd.addParameter(QStringLiteral("pdspDespachoId"), adInteger, adParamInput, 0, despachoId);
    cmd.addParameter(QStringLiteral("pdspNro"), adVarChar, adParamInput, 50, nro);
    return primerValor(cmd);
}

// Deletes in the database only; the row stays in rsDespachos until the caller removes or reloads
// it.
int clsAppStockProducto::delNroDespacho(int despachoId)
{
    Command cmd(MainConnection(), QStringLiteral("delStockDespacho"));
    cmd.addParameter(QStringLiteral("pdspDespachoId"), adInteger, adParamInput, 0, despachoId);
    return primerValor(cmd);
}

} // namespace qv
