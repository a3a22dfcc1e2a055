/*
 * Offers the received goods of a supplier for import into purchase invoices, as a grid of lines, a
 * ticked list of receipts or a ticked list of their lines. Each list is cleared and refilled from
 * a stored procedure, and its row keys carry the ids that identify what was ticked. The grid's
 * recordset is kept in rsImportar, from which setRsImportar() makes copies.
 */
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/ListasBusqueda.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "customers/ListViewCliente.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"

#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

bool vacio(const QVariant& v) { return !v.isValid() || v.isNull() || CStr(v).trimmed().isEmpty(); }

// A column the procedure does not return raises an error with its name, instead of a read at index
// -1.
int colDe(const Recordset& rs, const QString& name)
{
    const int c = rs.fieldIndex(name);
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(name));
    return c;
}

QVariant valor(const Recordset& rs, int row, const char* name) { return rs.at(row, colDe(rs, QLatin1String(name))); }

} // namespace

clsAppComprasRemito::clsAppComprasRemito() = default;
clsAppComprasRemito::~clsAppComprasRemito() = default;

// --- Received lines offered to purchase invoices ----------------------------------------------------

void clsAppComprasRemito::IniciaGrillaProductosImportarRemito(QTableView* grd, int proveedorId)
{
    rsImportar = std::make_shared<Recordset>(
        CallProcedureRecordset(QStringLiteral("getComprasProductosImportarRemito"), {proveedorId, 0}));
    // setModel() does not take ownership, so the grid is made the model's parent and frees it.
    // Without a grid the recordset is still loaded, for setRsImportar().
    if (grd) grd->setModel(new RecordsetModel(rsImportar, grd));
}

RecordsetPtr clsAppComprasRemito::setRsImportar() const
{
    // The result is never null: before anything is loaded it is an empty recordset.
    return std::make_shared<Recordset>(rsImportar ? *rsImportar : Recordset());
}

void clsAppComprasRemito::IniciaListViewImportarRemito(int proveedorId, QTreeWidget* lst, int sucursalId)
{
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("Nro. Remito"), 1200},
                         {QStringLiteral("Fecha Remito"), 1200},
                         {QStringLiteral("Fecha Ingreso"), 1200},
                         {QStringLiteral("Sucursal"), 1200}});
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasImportarRemito"), {proveedorId, sucursalId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // The key is the receipt id behind a prefix, so receipt 15 becomes "RC-15".
        QTreeWidgetItem* it = addListRow(lst, QStringLiteral("RC-") + CStr(valor(rs, r, "rmcRemitoCompraId")),
                                         {CStr(valor(rs, r, "rmcNro")), CStr(valor(rs, r, "rmcFecha")),
                                          CStr(valor(rs, r, "rmcFechaImgreso")), CStr(valor(rs, r, "sucDescript"))});
        it->setCheckState(0, Qt::Checked);
    }
    // A number such as "FE0001-00012345" shows whole, as in every purchase list.
    purchasing::ensancharColumnas(lst);
}

void clsAppComprasRemito::IniciaListViewProductosImportarRemito(int proveedorId, QTreeWidget* lst, int sucursalId)
{
    clearListColumns(lst);
    const QString codigo = QString::fromUtf8("Código"), precioU = QStringLiteral("Precio U");
    // "Código" and "Precio U" each head two columns, so columns can only be told apart by
    // position: 0 and 3 for the codes, 9 and 16 for the unit prices before and after discounts.
    QList<ListColumn> cols = {{codigo, 1000}, {QStringLiteral("Fecha"), 1000}, {QStringLiteral("Nro. Remito"), 1000},
                              {codigo, 1000}, {QStringLiteral("Descripcion"), 4200}, {QStringLiteral("Cantidad"), 1000},
                              {QStringLiteral("Precio"), 1000}, {QStringLiteral("Moneda"), 1000},
                              {QStringLiteral("Cotiz."), 1000}, {precioU, 1000}};
    for (int d = 1; d <= 5; ++d) cols.append({QStringLiteral("Dto%1").arg(d), 1000});
    cols.append({{QStringLiteral("Mas Dtos"), 1000}, {precioU, 1000}, {QStringLiteral("TOTAL"), 1000},
                 {QStringLiteral("rrcRenglonRemitoCompraId"), 0}});
    addListColumns(lst, cols);
    // Ten columns, five discounts and four more make 19, so index 18 is the line id, kept for code
    // and not for the user. A column added before it moves this index.
    lst->setColumnHidden(18, true);
    const int decimales = SessionSettings().CANT_DECIMALES;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasProductosImportarRemito"), {proveedorId, sucursalId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto v = [&](const char* n) { return valor(rs, r, n); };
        const QString precio = formatNumber(CCur(v("rocPrecio")), decimales, true);
        QStringList t;
        // The cells are appended in column order, so each branch below must add the same number of
        // them or the later values land under the wrong headings.
        t << CStr(v("codigo")) << CStr(v("rmcFecha")) << CStr(v("rmcNro"))
          << (vacio(v("prpCodigoProveedor")) ? QString() : CStr(v("prpCodigoProveedor"))) << CStr(v("Producto"))
          << CStr(v("rrcCantidad")) << precio;
        QString conDto, total, precioLocal;
        const QVariant moneda = v("monDescrip");
        // The peso amounts show as every amount does (grouped, with their decimals, four at most:
        // what the invoice line can store), and the import reads them back unchanged.
        const auto importe = [](double d) { return clsAppComprasFacturas::importeTexto(Currency::fromDouble(d)); };
        // No currency means the amounts are already in pesos: the currency and rate cells stay
        // blank and the price is repeated unchanged as the local one.
        if (!moneda.isValid() || moneda.isNull()) {
            t << QString() << QString();
            precioLocal = precio;
            conDto = clsAppComprasFacturas::importeTexto(CCur(v("rocPrecioConDto")));
            total = clsAppComprasFacturas::importeTexto(CCur(v("rocTotal")));
        } else {
            // A foreign-currency line: the products at the currency's rate.
            const double cotiza = CDbl(v("monCotiza"));
            t << CStr(moneda) << CStr(v("monCotiza"));
            // Price, discounted price and total are each converted from their own stored value, so
            // a total may differ slightly from quantity times the price shown. A price of 10 at a
            // rate of 950.5 becomes 9505.
            precioLocal = importe(CDbl(v("rocPrecio")) * cotiza);
            conDto = importe(CDbl(v("rocPrecioConDto")) * cotiza);
            total = importe(CDbl(v("rocTotal")) * cotiza);
        }
        t << precioLocal;
        // Six fields fill six columns, with names one step behind the headings: rocDto goes under
        // "Dto1", rocDto4 under "Dto5" and rocDtoReng under "Mas Dtos".
        for (const char* d : {"rocDto", "rocDto1", "rocDto2", "rocDto3", "rocDto4", "rocDtoReng"}) t << CStr(v(d));
        t << conDto << total << CStr(v("rrcRenglonRemitoCompraId"));
        // The key joins product, receipt line and receipt ids, as in "12-340-77"; the line id
        // keeps two lines of the same product apart.
        QTreeWidgetItem* it = addListRow(lst,
                                         CStr(v("prdProductoId")) + QLatin1Char('-') + CStr(v("rrcRenglonRemitoCompraId"))
                                             + QLatin1Char('-') + CStr(v("rmcRemitoCompraId")),
                                         t);
        it->setCheckState(0, Qt::Checked);
    }
    purchasing::ensancharColumnas(lst);
}

void clsAppComprasRemito::seleccionarTodos(QTreeWidget* lst, bool ticked)
{
    for (int i = 0; i < lst->topLevelItemCount(); ++i)
        lst->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

QString clsAppComprasRemito::getComprasNotasRemitosByRemito(int remitoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasNotasRemitosByRemitoID"), {remitoId});
    // No row gives an empty text; otherwise only the first row's note is returned.
    if (rs.RecordCount() == 0) return QString();
    return CStr(valor(rs, 0, "Nota"));
}

} // namespace qv
