/*
 * Fills a tree list with a customer's sales receipts, found by latest count, user, number range or
 * date range. Each search turns its criterion into the argument list of one stored procedure, and
 * a shared helper runs it and writes the rows. IniciaListaRecibos lays out the six columns, whose
 * order must match the cells the helper writes.
 */
#include "sales/collections/clsAppVentasRecibos.h"

#include "core/Numbers.h"
#include "core/modConect.h"

#include <QTreeWidget>

namespace qv {

namespace {
// Clears the list before the query runs, so a call that throws or finds nothing leaves it empty,
// without rows of an earlier search.
void llenar(QTreeWidget* lst, const QString& proc, const QVariantList& args)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(proc, args);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // Passing lst as parent appends the item and gives the list ownership; clear() later
        // deletes it.
        auto* it = new QTreeWidgetItem(lst);
        // The key sits in the user role of column 0, apart from the visible number: receipt 152
        // shows "152" and carries "RV-152".
        it->setData(0, Qt::UserRole, QStringLiteral("RV-") + CStr(rs[QStringLiteral("recReciboId")]));
        it->setText(0, CStr(rs[QStringLiteral("recReciboId")]));
        it->setText(1, CStr(rs[QStringLiteral("recFecha")]));
        it->setText(2, CStr(rs[QStringLiteral("recMonto")]));
        it->setText(3, CStr(rs[QStringLiteral("audUser")]));
        it->setText(4, CStr(rs[QStringLiteral("sucDescript")]));
        it->setText(5, CStr(rs[QStringLiteral("Estado")]));
        for (int c = 1; c < 6; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}
} // namespace

void clsAppVentasRecibos::IniciaListaRecibos(QTreeWidget* lst)
{
    // clear() removes the rows but keeps the headers, so a search can refill the list without a
    // new setup.
    lst->clear();
    lst->setColumnCount(6);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Creación"), QStringLiteral("Importe"), QStringLiteral("Usuario"),
                          QStringLiteral("Sucursal"), QStringLiteral("Estado")});
    // Every column 1400 twips wide; all but the number right-aligned; a single-line border.
    for (int c = 0; c < 6; ++c) {
        // Integer division at 15 twips per pixel: 1400 / 15 gives 93 pixels.
        lst->setColumnWidth(c, 1400 / 15);
        if (c > 0) lst->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    lst->setFrameShape(QFrame::Box);
    lst->setRootIsDecorated(false);
    lst->setAllColumnsShowFocus(true);
}

void clsAppVentasRecibos::setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, QTreeWidget* lst)
{
    llenar(lst, QStringLiteral("getVentasReciboUltimos"), {intClienteId, txtUltimas, vAccion});
}

void clsAppVentasRecibos::setGrillaBuscarByUser(int intClienteId, const QString& txtUser, QTreeWidget* lst, int vAccion)
{
    // The mode goes last to the procedure, although this method takes it after lst.
    llenar(lst, QStringLiteral("getVentasReciboByUser"), {intClienteId, txtUser, vAccion});
}

void clsAppVentasRecibos::setGrillaBuscarByNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vAccion, QTreeWidget* lst)
{
    llenar(lst, QStringLiteral("getVentasReciboByNroDesdeHasta"), {intClienteId, intNroDesde, intNroHasta, vAccion});
}

void clsAppVentasRecibos::setGrillaBuscarByFechaDesdeHasta(int intClienteId, const QDate& desde, const QDate& hasta, int vAccion,
                                                          QTreeWidget* lst)
{
    llenar(lst, QStringLiteral("getVentasReciboByFechaDesdeHasta"), {intClienteId, toYmd(desde), toYmd(hasta), vAccion});
}

} // namespace qv
