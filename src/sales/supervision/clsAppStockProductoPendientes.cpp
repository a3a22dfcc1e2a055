// Pending ordered products: the product object's members that list the order lines still owed to
// customers, record a reason for the delay and cancel lines.
#include "sales/supervision/clsAppStockProductoPendientes.h"

#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTreeWidget>

namespace qv {

namespace {

// A column the result set lacks and a null value both come back as empty text, so a fill can name
// a field without checking for it first.
QString campo(const Recordset& rs, const char* nombre)
{
    const int i = rs.fieldIndex(QString::fromLatin1(nombre));
    if (i < 0) return QString();
    const QVariant v = rs.value(i);
    return v.isNull() ? QString() : CStr(v);
}

// The amount owed, with at most two decimals. A missing or null "Deuda" leaves the cell empty
// instead of showing a zero.
QString cantidad(const Recordset& rs)
{
    const int i = rs.fieldIndex(QStringLiteral("Deuda"));
    const QVariant v = i < 0 ? QVariant() : rs.value(i);
    return v.isNull() ? QString() : Format(v, QStringLiteral("0.##"));
}

// Pads the order number with zeros to five digits: 42 becomes 00042, while 123456 keeps its six.
// The column index is used unchecked, so the result set must carry odvOrdenVentaId.
QString nroPedido(const Recordset& rs)
{
    return QStringLiteral("%1").arg(CLng(rs.value(rs.fieldIndex(QStringLiteral("odvOrdenVentaId")))), 5, 10, QLatin1Char('0'));
}

QString primeraColumna(const Recordset& rs)
{
    return QStringLiteral("Nombre ") + Format(rs.value(rs.fieldIndex(QStringLiteral("rovRenglonOrdVentaId"))), QStringLiteral("000"));
}

// A null answer becomes 0, which setMotivoProductosPedidosPendientes counts as accepted because it
// tests for r >= 0.
int resultado(Command& cmd)
{
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    return v.isNull() ? 0 : CLng(v);
}

// Shared by the fills by customer and by order. The values must stay in the column order set up by
// IniciaListPendientes: column 5 is the reason, which is rewritten in place after a save, and
// column 6 is the line id that the XML builders read.
void llenarPendientes(QTreeWidget* lst, Recordset& rs)
{
    lst->clear();
    QList<QTreeWidgetItem*> filas;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem;
        const QStringList vals = {primeraColumna(rs), nroPedido(rs), campo(rs, "odvFechaImpresion"), campo(rs, "prdNombre").trimmed(),
                                  cantidad(rs), campo(rs, "mpeDesc").trimmed(), campo(rs, "rovRenglonOrdVentaId")};
        for (int c = 0; c < vals.size(); ++c) it->setText(c, vals[c]);
        // The same columns whose headers IniciaListPendientes aligns right; Qt does not pass a
        // header's alignment on to the cells.
        for (int c : {3, 4, 6}) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // An item shows a check box only once it has a check state. Starting unticked keeps a line
        // out of both writes until the user picks it.
        it->setCheckState(0, Qt::Unchecked);
        filas << it;
    }
    // The rows are gathered first and added in one call, so the view handles one insertion instead
    // of one for each row.
    lst->addTopLevelItems(filas);
}

} // namespace

void clsAppStockProductoPendientes::IniciaListPendientes(QTreeWidget* lst)
{
    struct C {
        const char* t;
        int w;
        bool der;
    };
    // Widths are divided by 15 to get pixels, in whole numbers: 300 gives 20 and 5500 gives 366. A
    // width of 0 marks a column to hide, which keeps its text readable by code.
    const QList<C> cols = {{"-", 300, false},      {"Nro Pedido", 1000, false}, {"Fecha Pedido", 1000, false},
                           {"Producto", 5500, true}, {"Cant.", 600, true},        {"Motivo", 2000, false},
                           {"fvtFacturaVentaId", 0, true}};
    lst->clear();
    lst->setColumnCount(int(cols.size()));
    QStringList caps;
    for (const C& c : cols) caps << QString::fromLatin1(c.t);
    lst->setHeaderLabels(caps);
    for (int i = 0; i < cols.size(); ++i) {
        lst->setColumnWidth(i, cols[i].w / 15);
        lst->setColumnHidden(i, cols[i].w == 0);
        if (cols[i].der) lst->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setAllColumnsShowFocus(true);
    lst->setFrameShape(QFrame::Box);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void clsAppStockProductoPendientes::CargarPendientesByCliID(QTreeWidget* lst, int clienteId, int todos)
{
    // The show-all flag goes to the procedure as it is; no filtering is done on this side.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentaProductosPedidosPendientesByCliID"), {clienteId, todos});
    llenarPendientes(lst, rs);
}

void clsAppStockProductoPendientes::CargarPendientesByPedID(QTreeWidget* lst, int pedidoId, int todos)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentaProductosPedidosPendientesByPedID"), {pedidoId, todos});
    llenarPendientes(lst, rs);
}

void clsAppStockProductoPendientes::CargarPendientesByProdID(QTreeWidget* lst, int productoId, int todos)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentaProductosPedidosPendientesByProdID"), {productoId, todos});
    lst->clear();
    QList<QTreeWidgetItem*> filas;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem;
        const QStringList vals = {primeraColumna(rs), campo(rs, "cliNombre").trimmed(), nroPedido(rs), campo(rs, "odvFechaImpresion"),
                                  campo(rs, "prdNombre").trimmed(), cantidad(rs), campo(rs, "mpeDesc"), campo(rs, "rovRenglonOrdVentaId")};
        for (int c = 0; c < vals.size(); ++c) it->setText(c, vals[c]);
        it->setCheckState(0, Qt::Unchecked);
        filas << it;
    }
    lst->addTopLevelItems(filas);
}

QString clsAppStockProductoPendientes::PendingLineReasonsXml(const QTreeWidget* lst, int motivoId)
{
    QString x = QStringLiteral("<ROOT>");
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        x += QStringLiteral("<File RengId=\"%1\" MotivoId=\"%2\" />").arg(xmlEscape(it->text(6))).arg(motivoId);
    }
    return x + QStringLiteral("</ROOT>");
}

QString clsAppStockProductoPendientes::PendingLinesToCancelXml(const QTreeWidget* lst)
{
    QString x = QStringLiteral("<ROOT>");
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        // The attribute is spelled RengID here but RengId in PendingLineReasonsXml. XML names are
        // case sensitive, so the two spellings must not be merged without changing the procedures
        // that read them.
        x += QStringLiteral("<File RengID=\"%1\" />").arg(xmlEscape(it->text(6)));
    }
    return x + QStringLiteral("</ROOT>");
}

// Sends the ticked lines with their new reason, then brings the list up to date without a reload.
// The ticks are left as they were.
int clsAppStockProductoPendientes::setMotivoProductosPedidosPendientes(QTreeWidget* lst, int motivoId, const QString& motivo)
{
    const QString xml = PendingLineReasonsXml(lst, motivoId);
    Command cmd(MainConnection(), QStringLiteral("setVentasMotivoProductoPendiente"));
    cmd.addParameter(QStringLiteral("pXml"), adLongVarWChar, adParamInput, 1073741823, xml);
    const int r = resultado(cmd);
    // A negative result means the server refused, so the old reasons stay on screen. Otherwise the
    // rows that went into the XML, found again by their ticks, get the new text in column 5.
    if (r >= 0)
        for (int i = 0; i < lst->topLevelItemCount(); ++i)
            if (lst->topLevelItem(i)->checkState(0) == Qt::Checked) lst->topLevelItem(i)->setText(5, motivo);
    return r;
}

// The list itself is not changed here: cancelled lines stay visible and ticked until one of the
// fills runs again.
int clsAppStockProductoPendientes::anularRenglonesPedidos(QTreeWidget* lst, int clienteId)
{
    Command cmd(MainConnection(), QStringLiteral("anularVentasRenglonesNotaPedido"));
    cmd.addParameter(QStringLiteral("pCliId"), adInteger, adParamInput, 0, clienteId);
    cmd.addParameter(QStringLiteral("pXml"), adLongVarWChar, adParamInput, 1073741823, PendingLinesToCancelXml(lst));
    return resultado(cmd);
}

} // namespace qv
