/*
 * Keeps a table of one warehouse's products in memory, lets the minimum stock be typed in a grid,
 * and sends the minimums back as XML. IniciaGrillaProductos has to run first, because it creates
 * the recordset that the loaders, minimosXml and the store work on. Each public loader picks a
 * procedure and its arguments and hands over to cargar, which replaces the rows and notes the
 * warehouse that updateStockMinimoProductos later writes for.
 */
#include "stock/tools/clsAppStockDeposito.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "stock/tools/ToolsGrid.h"

#include <QTableView>

namespace qv {

void clsAppStockDeposito::IniciaGrillaProductos(QTableView* grid)
{
    rsProductos = std::make_shared<Recordset>();
    rsProductos->open({QStringLiteral("ID"), QStringLiteral("Código"), QStringLiteral("Producto"), QStringLiteral("Stock Actual"),
                       QStringLiteral("Stock Mínimo")},
                      {QMetaType(QMetaType::Int), QMetaType(QMetaType::QString), QMetaType(QMetaType::QString),
                       QMetaType::fromType<Currency>(), QMetaType::fromType<Currency>()});
    // The grid is optional: without one the table still loads and stores, and cargar skips the
    // refresh.
    m_grid = grid;
    if (!grid) return;
    stock::ToolsGridModel* m = stock::bindToolsGrid(grid, rsProductos, {4});
    // What is typed is stored as a number (an empty cell is 0); a text that is no number ("2x")
    // is refused and the cell keeps its value (the cell editor says why).
    m->commit = [](int, int, const QVariant& v) {
        const QString t = CStr(v).trimmed();
        Currency c;
        if (!t.isEmpty() && !parseAmount(t, &c)) return QVariant();
        return QVariant::fromValue(c);
    };
    // Qt does not take ownership of a column delegate; the grid is its parent and deletes it.
    grid->setItemDelegateForColumn(4, new stock::PuntoComaDelegate(grid));
    const int anchos[] = {0, 800, 4200, 1200, 1200};
    for (int c = 1; c < 5; ++c) stock::setColumnWidthTwips(grid, c, anchos[c]);
    m->setRightAligned(3);
    m->setRightAligned(4);
    grid->setColumnHidden(0, true);
}

void clsAppStockDeposito::cargar(const QString& procedure, const QVariantList& args, int depositoId)
{
    // The query runs before the old rows go, so if it throws the table still holds the former rows
    // and m_deposito still matches them.
    Recordset rs = CallProcedureRecordset(procedure, args);
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(rsProductos->RecordCount() - 1);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // stoStockMinimo may be null; such a product gets a minimum of 0, and minimosXml then
        // sends that 0 like a typed value.
        const QVariant min = rs.value(QStringLiteral("stoStockMinimo"));
        rsProductos->appendRow(QVariantList{rs.value(QStringLiteral("prdProductoId")), CStr(rs.value(QStringLiteral("Codigo"))),
                                            CStr(rs.value(QStringLiteral("Producto"))),
                                            QVariant::fromValue(CCur(rs.value(QStringLiteral("stoCantidad")))),
                                            QVariant::fromValue(min.isNull() ? Currency() : CCur(min))});
    }
    rsProductos->MoveFirst();
    m_deposito = depositoId;
    if (m_grid) stock::refreshToolsGrid(m_grid);
}

void clsAppStockDeposito::setProductsByFlia(int cat, int subCat, int clasif, int marca, int depositoId)
{
    cargar(QStringLiteral("getStockDeposito"), {cat, subCat, clasif, marca, depositoId}, depositoId);
}

void clsAppStockDeposito::setProductsByMarca(int marca, int depositoId)
{
    cargar(QStringLiteral("getStockDepositoByMarca"), {marca, depositoId}, depositoId);
}

void clsAppStockDeposito::setProductsByProvee(int proveedorId, int depositoId)
{
    cargar(QStringLiteral("getStockDepositoByProveedor"), {proveedorId, depositoId}, depositoId);
}

void clsAppStockDeposito::setProductsByProducto(int productoId, int depositoId)
{
    cargar(QStringLiteral("getStockDepositoByProducto"), {productoId, depositoId}, depositoId);
}

int clsAppStockDeposito::getproductosqtty() const { return rsProductos ? rsProductos->RecordCount() : 0; }

QString clsAppStockDeposito::minimosXml() const
{
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rsProductos->RecordCount(); ++r) {
        QString min = formatNumber(CCur(rsProductos->at(r, 4)), 4, false);
        // The XML carries a decimal point and no padding: "12,5000" becomes "12.5" and "10,0000"
        // becomes "10". Requiring a point in the text ends the loop there, so the zero of the 10
        // is kept.
        min.replace(QLatin1Char(','), QLatin1Char('.'));
        while (min.contains(QLatin1Char('.')) && (min.endsWith(QLatin1Char('0')) || min.endsWith(QLatin1Char('.')))) min.chop(1);
        out += QStringLiteral("<File  ProductoID=\"") + QString::number(CLng(rsProductos->at(r, 0))) + QStringLiteral("\" StockMinimo=\"")
               + min + QStringLiteral("\" />");
    }
    return out + QStringLiteral("</ROOT>");
}

int clsAppStockDeposito::updateStockMinimoProductos()
{
    Command cmd(MainConnection(), QStringLiteral("updateStockProductosByDeposito"));
    cmd.addParameter(QStringLiteral("intDepositoID"), adInteger, adParamInput, 0, m_deposito);
    cmd.addParameter(QStringLiteral("ProductosXML"), adLongVarWChar, adParamInput, 1073741823, minimosXml());
    Recordset rs = cmd.execute();
    // The answer is the first field of the first row; no row at all is an error, not a code of 0.
    if (rs.eof()) throw Error(3021, QStringLiteral("El procedimiento no devolvió ningún resultado."));
    return CLng(rs.value(0));
}

} // namespace qv
