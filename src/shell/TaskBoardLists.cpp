/*
 * Turns a panel number into a filled list: constant tables say which columns a panel has, which
 * procedure feeds it and how a returned row becomes cells and a hidden key. setList lays out the
 * header and must run first on a list, since actualizaLista only replaces rows and refits the
 * columns already there. Both look the panel up through panelAt, which turns an out-of-range
 * number into nullptr. The tables are constant; the session user's branch and login name go into
 * some of the calls. menusOfAction stands apart from the tables and repeats panel numbers
 * literally.
 */
#include "shell/TaskBoardLists.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

namespace qv::taskboard {

namespace {

// Widths are given in twips, as the layouts of the other windows; 15 twips make a pixel.
constexpr int kTwipsPerPixel = 15;

// The width is a minimum that fitColumns may exceed. 4000 twips become 266 pixels, as the integer
// division drops the fraction.
struct Column {
    // Decoded as UTF-8, so accents such as the one in "Código" survive.
    const char* caption;
    int widthTwips;
    // Applies to the heading and to the cells below it; actualizaLista looks it up by column
    // position.
    bool right = false;
};

// Column 0 takes the textField of a Refresh and column n its sub-item n - 1, so adding or moving a
// column here needs the same change in every Refresh that kPanels pairs with it.
struct ColumnSet {
    const char* routine;
    std::vector<Column> columns;
};

// The column sets, each shared by the panels that list the same kind of row.
const ColumnSet kFacturasImprimir{"setListFacturasPendienteImprimir",
                                  {{"Cliente", 4000}, {"Doc", 500}, {"Tipo", 500}, {"Total", 1000, true},
                                   {"Fecha", 1100}, {"Usuario", 800}, {"Estado", 1000}}};
const ColumnSet kOrdenCompraPendiente{"setListOrdenCompraPendiente",
                                      {{"Nro.", 900}, {"Proveedor", 4000}, {"Fecha", 1100}, {"Fecha Impresión", 1100},
                                       {"Total", 1000, true}, {"Sucursal", 1100}}};
const ColumnSet kStockMinimo{"setListStockMinimo",
                             {{"Código", 800}, {"Producto", 4000}, {"Stock Mínimo", 1000}, {"Stock Máximo", 1000},
                              {"Stock Actual", 1000}}};
const ColumnSet kNotaVentaPendiente{"setListNotaVentaPendiente",
                                    {{"Nro", 900}, {"Fecha Ingreso", 1100}, {"Cliente", 3800}, {"Monto", 1000, true},
                                     {"Vendedor", 1000}, {"Usuario", 1000}}};
const ColumnSet kCuentasAutorizar{"setListCuentasPendienteAutorizar",
                                  {{"Fecha Ingreso", 1100}, {"Cliente", 5000}, {"Vendedor", 1000}, {"Usuario", 1000}}};
const ColumnSet kFacturasAutorizar{"setListFacturasPendienteAutorizar",
                                   {{"Cliente", 4000}, {"Doc", 500}, {"Tipo", 500}, {"Total", 1000, true},
                                    {"Fecha", 1100}, {"Usuario", 1000}}};
// Panels 6 and 7 both show these columns, but only panel 6 has a refresh that fills them.
const ColumnSet kPresupuestoAutorizar{"setListPresupuestoPendienteAutorizar",
                                      {{"Nro", 500}, {"Cliente", 4000}, {"Total", 1000, true}, {"Fecha", 1100},
                                       {"Vendedor", 1000}, {"Usuario", 1000}}};
const ColumnSet kNotaVentaAutorizar{"setListNotaVentaAutorizar",
                                    {{"Documento", 1000}, {"Nro", 500}, {"Fecha Ingreso", 1100}, {"Cliente", 3100},
                                     {"Monto", 1000, true}, {"Vendedor", 1000}, {"Usuario", 1000}, {"Motivo", 1000}}};
const ColumnSet kPresupuestoVigentes{"setListPresupuestoVigentes",
                                     {{"Nro", 500}, {"Cliente", 3500}, {"Total", 1000, true}, {"Fecha", 1100},
                                      {"Vendedor", 1000}, {"Usuario", 1000}, {"Estado", 1000}}};
const ColumnSet kMisTareas{"setListMisTareasPendientes",
                           {{"Creador", 1100}, {"Fecha", 1100}, {"Descripción", 5500}, {"Estado", 1000}}};
const ColumnSet kFacturasCompraPago{"setListFacturasCompraPendientePago",
                                    {{"Proveedor", 4000}, {"Doc", 500}, {"Fecha", 1100}, {"Total", 1100, true},
                                     {"Deuda", 1000, true}, {"Fecha Vto.", 1100}, {"Vencimiento", 1500}}};
const ColumnSet kRemitoSinFacturar{"setListRemitoSinFacturar",
                                   {{"Proveedor", 4000}, {"Fecha Remito", 1200}, {"Fecha Ingreso", 1200},
                                    {"Nro Guía", 1000, true}, {"Nro Remito", 1000, true}, {"Usuario", 1000, true}}};
// Panels 13 and 14 share these columns and differ in the procedure that supplies the rows.
const ColumnSet kOrdenCompraAbiertas{"setListOrdenCompraAbiertas",
                                     {{"Nro.", 900}, {"Proveedor", 4000}, {"Usuario", 1100}, {"Fecha", 1100},
                                      {"Total", 1000, true}, {"Sucursal", 1100}}};
const ColumnSet kPreNotasCompra{"setListPreNotasCompra",
                                {{"Nro", 500}, {"Fecha", 1000}, {"Usuario", 1000, true}, {"Nota", 3500},
                                 {"Estado Envio", 1000}, {"Estado Recepción", 1000}}};

// What a refresh sends to its procedure, in order.
enum class Args {
    None,        // no argument list
    OneBranch,   // 1, the session user's branch
    One,         // 1
    UserBranch,  // the user, the branch
    BranchUser,  // the branch, the user
    Login,       // the session user's login name
    Ten,         // 10
};

// How an item's key is made: the fields joined by "-" (the first one trimmed when asked), or a
// fixed prefix followed by the fields with no separator (and the row's position from 0).
enum class Key { Joined, JoinedFirstTrimmed, Prefixed, PrefixedWithRow };

// The recipe for one refresh: what to call, with which arguments, and how a row is read. Every
// field named here must come back from the procedure, or column() throws before the list is
// touched.
struct Refresh {
    // Only a name to report through refreshRoutine; actualizaLista does not call anything by it.
    const char* routine;
    // Decoded as Latin-1, unlike the field names, which are decoded as UTF-8 because some carry
    // accents ("Fecha Impresión"). Keep it plain ASCII.
    const char* procedure;
    Args args;
    Key key;
    // Put in front of the key whatever the Key kind is.
    const char* prefix;
    // The order is part of the key, so swapping two fields changes the keys that readers of the
    // list get.
    std::vector<const char*> keyFields;
    const char* textField;
    // Concerns the text of column 0 only; sub-items are trimmed in every case.
    bool trimText;
    // Each sub-item is one field, or several written one after the other ("a+b").
    std::vector<const char*> subItems;
    // Rows without a total (Null or 0) or without a date are not listed.
    bool skipWithoutTotal = false;
};

// For Doc "FC ", iddoc 120 and type 1 the key is "FC-120-1". Doc is used twice, trimmed in the key
// and again as the first sub-item.
const Refresh rFacturaPendiente{"actualizaListaFacturaPendiente", "getVentasFacturaToImprimir", Args::OneBranch,
                                Key::JoinedFirstTrimmed, "", {"Doc", "iddoc", "tpfTipoFacturaId"}, "Cliente", true,
                                {"Doc", "Tipo", "Total", "Fecha", "Usuario", "fvsDescrip"}, true};
// Reads the same fields as rFacturaPendiente but asks by login name instead of by branch, so a
// field renamed in one procedure has to be renamed in the other or split here.
const Refresh rMisFacturaPendiente{"actualizaListaMisFacturaPendiente", "getVentasFacturaToImprimirByUser", Args::Login,
                                   Key::JoinedFirstTrimmed, "", {"Doc", "iddoc", "tpfTipoFacturaId"}, "Cliente", true,
                                   {"Doc", "Tipo", "Total", "Fecha", "Usuario", "fvsDescrip"}, true};
const Refresh rOrdenCompraPendientes{"actualizaListaOrdenCompraPendientes", "getComprasNotasPedidosPendientes",
                                     Args::One, Key::Prefixed, "OC-", {"odcOrdenCompraId"}, "odcOrdenCompraId", true,
                                     {"Proveedor", "Fecha", "Fecha Impresión", "Total", "sucDescript"}};
const Refresh rStockMinimoMaximo{"actualizaListaStockMinimoMaximo", "getStockMinimoMaximo", Args::None, Key::Prefixed,
                                 "PR-", {"prdProductoId"}, "Codigo", true,
                                 {"Producto", "Stock Minimo", "Stock Maximo", "Stock Total"}};
const Refresh rNotaVentaPendiente{"actualizaListaNotaVentaPendiente", "getVentasNotasPedidosPendientes",
                                  Args::UserBranch, Key::Joined, "", {"TIPO", "odvOrdenVentaId", "tpfTipoFacturaId"},
                                  "DOC", true, {"Fecha Ingreso", "Cliente", "Monto", "Vendedor", "Usuario"}};
// The key carries a fourth part, the customer: "FC-88-1-15" is document 88 of type 1 for customer
// 15. Rows with a zero total are listed here, because skipWithoutTotal stays false.
const Refresh rFacturaPendienteAutorizar{"actualizaListaFacturaPendienteAutorizar", "getVentasFacturaToAutorizar",
                                         Args::OneBranch, Key::JoinedFirstTrimmed, "",
                                         {"Doc", "fvtFacturaVentaId", "tpfTipoFacturaId", "cliClienteId"}, "Cliente",
                                         true, {"Doc", "Tipo", "fvtTotal", "audFecCrea", "audUser"}};
const Refresh rPresupuestoPendienteAutorizar{"actualizaListaPresupuestoPendienteAutorizar",
                                             "getVentasPresupuestoToAutorizar", Args::None, Key::Prefixed, "PRE-",
                                             {"prsPresupuestoId"}, "prsPresupuestoId", false,
                                             {"cliNombre", "prsMonto", "audFecCrea", "venNombre", "audUser"}};
const Refresh rNotaVentaAutorizar{"actualizaListaNotaVentaAutorizar", "getVentasDocumentosPendientesAutorizar",
                                  Args::None, Key::Joined, "", {"DOC", "odvOrdenVentaId", "cliClienteId"}, "Documento",
                                  false,
                                  {"odvOrdenVentaId", "Fecha Ingreso", "Cliente", "Monto", "Vendedor", "Usuario",
                                   "Motivo"}};
const Refresh rPresupuestoVigentes{"actualizaListaPresupuestoVigentes", "getVentasPresupuestoVigentes",
                                   Args::BranchUser, Key::Prefixed, "PRE-", {"prsPresupuestoId"}, "prsPresupuestoId",
                                   false, {"cliNombre", "prsMonto", "audFecCrea", "venNombre", "audUser", "pseDesc"}};
// The only recipe that uses the row position and a two-field sub-item. DocID 52 of supplier 7 in
// the fourth row gives "FC-5273": 52, then 7, then row 3, with nothing between them. The key
// therefore depends on the order in which the procedure returns its rows.
const Refresh rFacturasPendientesPagos{"actualizaListaFacturasPendientesPagos", "getComprasFacturasVencidas",
                                       Args::None, Key::PrefixedWithRow, "FC-", {"DocID", "proProveedorId"},
                                       "proNombre", true,
                                       {"tptLetra+fcoNro", "fcoFecha", "fcoTotal", "Deuda", "cucFechaVto",
                                        "DiasVencimiento"}};
const Refresh rRemitoSinFacturar{"actualizaListaRemitoSinFacturar", "getComprasRemitosPendientesFacturar",
                                 Args::OneBranch, Key::Prefixed, "RC-", {"rmcRemitoCompraId"}, "proNombre", true,
                                 {"rmcFecha", "rmcFechaImgreso", "traNroGuia", "rmcNro", "usuUserName"}};
const Refresh rOrdenCompraAbiertas{"actualizaListaOrdenCompraAbiertas", "getComprasNotasPedidosAbiertas", Args::One,
                                   Key::Prefixed, "OC-", {"odcOrdenCompraId"}, "odcOrdenCompraId", true,
                                   {"Proveedor", "audUser", "Fecha", "Total", "sucDescript"}};
// Same key, fields and argument as rOrdenCompraAbiertas; the procedure alone decides which orders
// come back.
const Refresh rOrdenCompraAbiertasSucursal{"actualizaListaOrdenCompraAbiertasSucursal",
                                           "getComprasNotasPedidosAbiertasSucursal", Args::One, Key::Prefixed, "OC-",
                                           {"odcOrdenCompraId"}, "odcOrdenCompraId", true,
                                           {"Proveedor", "audUser", "Fecha", "Total", "sucDescript"}};
const Refresh rPreNotasCompraPendiente{"actualizaListaPreNotasCompraPendiente", "getComprasPreNotasDePedidosByEstados",
                                       Args::Ten, Key::Prefixed, "PRE-", {"pocOrdenCompraId"}, "pocOrdenCompraId", true,
                                       {"audFecCrea", "audUser", "pocNotaMotivo", "epcDesc", "EstRecep"}};

// Holds pointers, so several panels can share one column set or one refresh. Changing a shared
// table changes each panel that points to it.
struct Panel {
    const char* title;
    const ColumnSet* columns;
    const Refresh* refresh; // nullptr: nothing fills the panel
};

// The position in this array is the panel number, and menusOfAction uses those numbers directly,
// so append new panels instead of inserting them. kPanelCount has to grow with the table: surplus
// entries do not compile, while missing ones would leave null columns for setList to dereference.
// Panels 3 and 16 share one refresh, as do 9 and 17; what can set them apart is the userId passed
// to actualizaLista.
const Panel kPanels[kPanelCount] = {
    {"FACTURAS PENDIENTES DE IMPRIMIR", &kFacturasImprimir, &rFacturaPendiente},
    {"NOTAS DE COMPRAS PENDIENTES", &kOrdenCompraPendiente, &rOrdenCompraPendientes},
    {"STOCK POR DEBAJO DEL MÍNIMO", &kStockMinimo, &rStockMinimoMaximo},
    {"NOTAS DE VENTAS PENDIENTES", &kNotaVentaPendiente, &rNotaVentaPendiente},
    {"CUENTAS CORRIENTES PENDIENTES DE AUTORIZAR", &kCuentasAutorizar, nullptr},
    {"FACTURAS PENDIENTES DE AUTORIZAR", &kFacturasAutorizar, &rFacturaPendienteAutorizar},
    {"PRESUPUESTOS PENDIENTES DE AUTORIZAR", &kPresupuestoAutorizar, &rPresupuestoPendienteAutorizar},
    {"PRESUPUESTOS PRÓXIMOS A VENCER", &kPresupuestoAutorizar, nullptr},
    {"VENTAS PENDIENTES DE AUTORIZAR", &kNotaVentaAutorizar, &rNotaVentaAutorizar},
    {"PRESUPUESTOS VIGENTES", &kPresupuestoVigentes, &rPresupuestoVigentes},
    {"MIS TAREAS PENDIENTES", &kMisTareas, nullptr},
    {"FACTURAS PENDIENTES DE PAGO", &kFacturasCompraPago, &rFacturasPendientesPagos},
    {"REMITOS A FACTURAR", &kRemitoSinFacturar, &rRemitoSinFacturar},
    {"NOTAS DE COMPRAS ABIERTAS EN CASA CENTRAL", &kOrdenCompraAbiertas, &rOrdenCompraAbiertas},
    {"NOTAS DE COMPRAS ABIERTAS EN SUCURSAL", &kOrdenCompraAbiertas, &rOrdenCompraAbiertasSucursal},
    {"MIS FACTURAS PENDIENTES DE IMPRIMIR", &kFacturasImprimir, &rMisFacturaPendiente},
    {"MIS NOTAS DE VENTAS PENDIENTES", &kNotaVentaPendiente, &rNotaVentaPendiente},
    {"MIS PRESUPUESTOS VIGENTES", &kPresupuestoVigentes, &rPresupuestoVigentes},
    {"PRE NOTAS COMPRA PENDIENTES", &kPreNotasCompra, &rPreNotasCompraPendiente},
};

// The one bounds check for panel numbers. Callers test for nullptr instead of indexing kPanels
// themselves.
const Panel* panelAt(int panel) { return panel >= 0 && panel < kPanelCount ? &kPanels[panel] : nullptr; }

// The values are positional, so their order has to match the procedure's parameters. For user 7 in
// branch 2, UserBranch gives 7, 2 and BranchUser gives 2, 7. Only these two use userId; Login
// takes the name from the session and ignores it.
QVariantList arguments(Args args, int userId)
{
    const clsUsuario& user = CurrentUser();
    switch (args) {
    case Args::None: return {};
    case Args::OneBranch: return {1, user.usuSucursal};
    case Args::One: return {1};
    case Args::UserBranch: return {userId, user.usuSucursal};
    case Args::BranchUser: return {user.usuSucursal, userId};
    case Args::Login: return {user.usuNomUsuario};
    case Args::Ten: return {10};
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum. Leaving
    // out a default case lets the compiler warn when a new enumerator is not handled.
    return {};
}

// The recordset's column of a field the table names; a missing field is a fault of the procedure.
int column(const Recordset& rs, const char* field, const char* procedure)
{
    const int c = rs.fieldIndex(QString::fromUtf8(field));
    // Error text names both procedure and field, because the tables here and the procedure's
    // result must agree on spelling.
    if (c < 0)
        throw Error(0, QStringLiteral("El procedimiento \"%1\" no devolvió el campo \"%2\".")
                           .arg(QString::fromLatin1(procedure), QString::fromUtf8(field)));
    return c;
}

// A firm's later years bring longer amounts, numbers and dates than the columns were laid out
// for ("4.789.623,15"), and names longer than their column ("TORNILLO ... (Depósito: Depósito
// Central)"): a column widens to show its caption and its longest value whole, never narrower
// than laid out.
void fitColumns(const std::vector<Column>& cols, QTreeWidget* list)
{
    // Measures afresh on every call, so a column that grew for a long value can shrink back to its
    // laid-out width once that value is gone. It also overrides a width the user has dragged.
    for (int i = 0; i < int(cols.size()); ++i) {
        const int laidOut = cols[size_t(i)].widthTwips / kTwipsPerPixel;
        list->resizeColumnToContents(i); // its caption and its values
        // The resize above may have made the column narrower than laid out, hence the maximum:
        // contents of 120 pixels in a 4000-twip column still give 266.
        list->setColumnWidth(i, std::max(laidOut, std::max(list->columnWidth(i), list->header()->sectionSizeHint(i))));
    }
}

// A sub-item: the columns whose values are written one after the other.
using Cell = std::vector<int>;

} // namespace

QString panelTitle(int panel)
{
    const Panel* p = panelAt(panel);
    return p ? QString::fromUtf8(p->title) : QString();
}

QString setupRoutine(int panel)
{
    const Panel* p = panelAt(panel);
    return p ? QString::fromLatin1(p->columns->routine) : QString();
}

// Empty both for a number out of range and for a panel that nothing fills (4, 7 and 10).
QString refreshRoutine(int panel)
{
    const Panel* p = panelAt(panel);
    return p && p->refresh ? QString::fromLatin1(p->refresh->routine) : QString();
}

// Prepares the header and the behaviour of the view, and does not call the server. A bad panel
// number or a null list leaves everything as it was.
void setList(int panel, QTreeWidget* list)
{
    const Panel* p = panelAt(panel);
    if (!p || !list) return;
    const std::vector<Column>& cols = p->columns->columns;
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < int(cols.size()); ++i) {
        header->setText(i, QString::fromUtf8(cols[size_t(i)].caption));
        header->setTextAlignment(i, (cols[size_t(i)].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    list->setColumnCount(int(cols.size()));
    // The tree takes ownership of the header item and deletes the one it replaces. The sections
    // must exist before the widths below are set.
    list->setHeaderItem(header);
    for (int i = 0; i < int(cols.size()); ++i) list->setColumnWidth(i, cols[size_t(i)].widthTwips / kTwipsPerPixel);
    // Report view: plain rows, whole-row selection, a single fixed border.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    // Lets the view take the height of one row for all, which keeps long lists quick; it holds as
    // long as no row is taller than the others.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    // A stretched last section would fill the remaining space and lose the width that fitColumns
    // gives it next.
    list->header()->setStretchLastSection(false);
    fitColumns(cols, list);
}

// False means nothing was attempted: unknown panel, panel without a refresh, or null list. True
// means the rows were replaced, even by none, so an empty result empties the list. Errors leave as
// exceptions.
bool actualizaLista(int panel, int userId, QTreeWidget* list)
{
    const Panel* p = panelAt(panel);
    if (!p || !p->refresh || !list) return false;
    const Refresh& r = *p->refresh;
    const Recordset rs =
        CallProcedureRecordset(QString::fromLatin1(r.procedure), arguments(r.args, userId));

    // Field names resolved once; the rows are then read by position.
    std::vector<int> keyCols;
    // Resolving the fields ahead of the loop also means that a missing one is reported when the
    // procedure returns no rows at all.
    for (const char* f : r.keyFields) keyCols.push_back(column(rs, f, r.procedure));
    const int textCol = column(rs, r.textField, r.procedure);
    std::vector<Cell> cells;
    for (const char* fields : r.subItems) {
        Cell cell;
        // "tptLetra+fcoNro" becomes two column numbers and "Deuda" one, so a cell always has the
        // first element that the row loop reads.
        for (const QByteArray& f : QByteArray(fields).split('+')) cell.push_back(column(rs, f.constData(), r.procedure));
        cells.push_back(std::move(cell));
    }
    // The -1 is never used as a column, because the row loop reads both only under the same flag.
    const int totalCol = r.skipWithoutTotal ? column(rs, "Total", r.procedure) : -1;
    const int dateCol = r.skipWithoutTotal ? column(rs, "Fecha", r.procedure) : -1;

    std::vector<bool> rightAligned;
    for (const Column& c : p->columns->columns) rightAligned.push_back(c.right);

    const QString prefix = QString::fromLatin1(r.prefix);
    const QString dash = QStringLiteral("-");
    QList<QTreeWidgetItem*> items;
    items.reserve(rs.RecordCount());
    for (int row = 0; row < rs.RecordCount(); ++row) {
        if (r.skipWithoutTotal) {
            const QVariant total = rs.at(row, totalCol);
            // The null tests come first, so CDbl only sees a total that has a value. Skipped rows
            // get no item but still count in the row number.
            if (total.isNull() || rs.at(row, dateCol).isNull() || CDbl(total) == 0) continue;
        }
        QString key = prefix;
        for (size_t k = 0; k < keyCols.size(); ++k) {
            QString part = CStr(rs.at(row, keyCols[k]));
            if (k == 0 && r.key == Key::JoinedFirstTrimmed) part = part.trimmed();
            // Only the joined kinds separate their parts; in the prefixed ones the first field
            // follows the prefix directly, as in "OC-345".
            if (k > 0 && (r.key == Key::Joined || r.key == Key::JoinedFirstTrimmed)) key += dash;
            key += part;
        }
        if (r.key == Key::PrefixedWithRow) key += QString::number(row);

        // Created without a parent, so nothing shows in the list until all rows have been read.
        auto* item = new QTreeWidgetItem;
        const QString text = CStr(rs.at(row, textCol));
        item->setText(0, r.trimText ? text.trimmed() : text);
        // The key is not displayed; it sits under Qt::UserRole of column 0, where code that acts
        // on a selected row can find it.
        item->setData(0, Qt::UserRole, key);
        for (size_t s = 0; s < cells.size(); ++s) {
            // Amounts and quantities in the one grouped form of every window ("1.149,50").
            QString value = amountText(rs.at(row, cells[s][0]));
            // Further fields go through CStr rather than amountText: letter "A" and number 1234
            // read "A1234".
            for (size_t c = 1; c < cells[s].size(); ++c) value += CStr(rs.at(row, cells[s][c]));
            // Column 0 already holds the text field, so sub-items start at column 1.
            const int col = int(s) + 1;
            item->setText(col, std::move(value).trimmed());
            // The size test covers a recipe with more sub-items than the panel has columns; such a
            // cell keeps the default alignment.
            if (size_t(col) < rightAligned.size() && rightAligned[size_t(col)])
                item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        }
        // The loop above starts at column 1, so the first column needs its own alignment.
        if (!rightAligned.empty() && rightAligned[0]) item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    // The rows are replaced only once they have all been read: a failed call keeps the last ones.
    list->clear();
    // The tree owns the items from here on, and the next clear() deletes them.
    list->addTopLevelItems(items);
    // Has to follow the insertion, since the widths are measured from the values now in the list.
    fitColumns(p->columns->columns, list);
    return true;
}

// Gives the menu codes that belong to printing a row of the panel, with the first-print code ahead
// of the reprint code where there are both. The kind is compared exactly and case-sensitively, and
// only panels 0, 3, 15 and 16 look at it.
QStringList menusOfAction(int panel, const QString& kind)
{
    switch (panel) {
    case 0:
    case 15:
        if (kind == QLatin1String("ND")) return {QStringLiteral("mnVentasImprimirND"), QStringLiteral("mnVentasReImprimirND")};
        if (kind == QLatin1String("NC")) return {QStringLiteral("mnVentasImprimirNC"), QStringLiteral("mnVentasReImprimirNC")};
        // Any kind other than "ND" and "NC" is treated as an invoice, an empty one included.
        return {QStringLiteral("mnVentasFacturaImprimir"), QStringLiteral("mnVentasFacturaReimprimirFactura")};
    case 3:
    case 16:
        // "AC" has a single code, so callers cannot count on a second element.
        if (kind == QLatin1String("AC")) return {QStringLiteral("mnVentasRemitoVentaFacImprimir")};
        return {QStringLiteral("mnVentasNotaPedidoImprimir"), QStringLiteral("mnVentasNotaPedidoReImprimir")};
    case 9:
    case 17:
        return {QStringLiteral("mnVentasPresupuestoImprimir")};
    case 18:
        return {QStringLiteral("mnPreCompraNotaDeCompraImprimir")};
    default:
        return {};
    }
}

} // namespace qv::taskboard
