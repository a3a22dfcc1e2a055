// The customer class's members for sales lines' prices, the current-account views, held sales
// documents and the customers whose current account awaits authorisation.
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "customers/ListViewCliente.h"
#include "customers/clsAppClientesClientes.h"

#include <QBrush>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QTreeWidget>

namespace qv {

namespace {

// A null becomes an empty string here, before CStr is called; the row keys and cells below rely on
// that, so a missing field leaves a blank cell.
QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
QString trimmed(const QVariant& v) { return text(v).trimmed(); }
// A document as the account lists name it: kind and letter, then its number ("FVA0003-00000045"),
// or "FVA sin número" while it has none.
QString nombreDocumento(const QString& claseLetra, const QVariant& nro)
{
    // The empty test comes first because front() needs at least one character. With claseLetra
    // "FVA", a number "0003-00000045" is joined directly, "sin número" gets a space before it, and
    // an empty or null number gives "FVA" alone.
    const QString n = trimmed(nro);
    return n.isEmpty() || n.front().isDigit() ? claseLetra + n : claseLetra + QLatin1Char(' ') + n;
}
// Null and invalid values count as 0 and never reach CLng, so an id of 0 read through this means
// that the server gave none.
int toInt(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }
// Amounts as the firm reads them everywhere: "1.234,56".
QString money(Currency c) { return formatNumber(c, SessionSettings().CANT_DECIMALES); }
// A null amount shows as a blank cell. Callers that want it shown as zero convert it with
// Currency::fromVariant first, as the current-account list does, so choosing the overload decides
// what the user sees for a missing amount.
QString money(const QVariant& v) { return v.isNull() ? QString() : money(Currency::fromVariant(v)); }

// A log list (user, date, message) shows each entry whole: the user and the date as wide as they
// are, and the message (a held document's reason) wrapped over as many lines as it needs, also
// carried as the row's tip.
// The message cell's height is that of its text wrapped at the column's width (a tree view asks
// its delegate for a row's height without the column's width, so it would never wrap).
class MensajeEnLineas : public QStyledItemDelegate {
public:
    // The list is passed as the QObject parent because setItemDelegateForColumn does not take
    // ownership; the delegate is then destroyed together with its list, and m_lst cannot outlive
    // it.
    explicit MensajeEnLineas(QTreeWidget* lst) : QStyledItemDelegate(lst), m_lst(lst) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option arrives const, so a copy is changed. Its rectangle takes the column's present
        // width, with a height of at least 1 so that it is not empty, and WrapText makes the base
        // class measure the text over several lines within that width.
        QStyleOptionViewItem o(option);
        o.rect = QRect(o.rect.topLeft(), QSize(m_lst->columnWidth(index.column()), qMax(o.rect.height(), 1)));
        o.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(o, index);
    }

private:
    QTreeWidget* m_lst;
};

// Called after each fill of a log list, so it has to bear repetition: the delegate and the resize
// connection are set up once, while widths, tips and layout are worked out again for the new rows.
// The message must be in column 2.
void mostrarMensajesEnteros(QTreeWidget* lst)
{
    lst->setWordWrap(true);
    // The cast finds the delegate left by an earlier fill. Without the test each refresh would
    // create one more delegate, all of them kept until the list is destroyed.
    if (!dynamic_cast<MensajeEnLineas*>(lst->itemDelegateForColumn(2))) lst->setItemDelegateForColumn(2, new MensajeEnLineas(lst));
    // With uniform heights the view would measure one row and use its height for the rest, cutting
    // the longer messages.
    lst->setUniformRowHeights(false);
    lst->setTextElideMode(Qt::ElideNone);
    // The user and date columns are fitted before the layout further down, because the delegate's
    // size hint reads the message column's width, which depends on the space these two leave.
    for (int c = 0; c < 2 && c < lst->columnCount(); ++c) lst->resizeColumnToContents(c);
    lst->header()->setStretchLastSection(true);
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lst->topLevelItem(i);
        it->setToolTip(2, it->text(2));
    }
    // The rows take the height of their wrapped message now, and again as the list is resized.
    lst->doItemsLayout();
    // A dynamic property on the list records that the connection exists. A second connection would
    // lay the list out twice at each resize. The list is also the connection's context object, so
    // the lambda is not run once the list is gone.
    if (!lst->property("qvMensajesEnteros").toBool()) {
        lst->setProperty("qvMensajesEnteros", true);
        QObject::connect(lst->header(), &QHeaderView::sectionResized, lst, [lst] { lst->doItemsLayout(); });
    }
}

// A command of integer input parameters, as the price lookups prepare it.
Command intCommand(const QString& procedure, const QStringList& names, const QVariantList& values)
{
    // Names and values are paired by position, so values must hold at least as many entries as
    // names; a shorter list would be read past its end.
    Command cmd(MainConnection(), procedure);
    for (int i = 0; i < names.size(); ++i) cmd.addParameter(names[i], adInteger, adParamInput, 0, values[i]);
    return cmd;
}

// The first value of the command's result; 0 when there is no row or it is null.
Currency firstCurrency(Command& cmd)
{
    // The count is tested before moving to a row, so an empty result gives a zero amount instead
    // of reading a value that is not there.
    Recordset rs = cmd.execute();
    if (rs.RecordCount() == 0) return Currency();
    rs.MoveFirst();
    return Currency::fromVariant(rs.value(0));
}

} // namespace

// --- Prices ---------------------------------------------------------------------------------------

Currency clsAppClientesClientes::getPreciosByLista(int prodId, int listaId)
{
    // The price list's id travels in the parameter called catid. The price comes back as the
    // procedure gives it, without rounding, unlike the commission below.
    Command cmd = intCommand(QStringLiteral("getVentasPrecioByCatalogo"), {QStringLiteral("prodid"), QStringLiteral("catid")},
                             {prodId, listaId});
    return firstCurrency(cmd);
}

Currency clsAppClientesClientes::getComisionByLista(int prodId, int listaId)
{
    Command cmd = intCommand(QStringLiteral("getVentasComisionByCatalogo"), {QStringLiteral("prodid"), QStringLiteral("catid")},
                             {prodId, listaId});
    // The commission is rounded to the session's number of decimals, the same setting that money()
    // uses for display, so the value used and the value shown agree.
    return roundAmount(firstCurrency(cmd), SessionSettings().CANT_DECIMALES);
}

// Fills five output parameters from one row, whose columns are read by position: a change in the
// procedure's column order would mix them up without an error. All five are set on both paths, so
// the caller never keeps values from an earlier product.
void clsAppClientesClientes::getPreciosByAcuerdo(int prodId, int acuerdoId, Currency& pPrecio, int& pMoneda,
                                                 Currency& pCotiza, int& pAcuerdoMarcoRenglonId, Currency& pPrecioCom)
{
    Command cmd = intCommand(QStringLiteral("getVentasPrecioByAcuerdo"), {QStringLiteral("prodid"), QStringLiteral("catid")},
                             {prodId, acuerdoId});
    Recordset rs = cmd.execute();
    if (rs.RecordCount() == 0) {
        pPrecio = pCotiza = pPrecioCom = Currency();
        pMoneda = pAcuerdoMarcoRenglonId = 0;
        return;
    }
    rs.MoveFirst();
    pPrecio = Currency::fromVariant(rs.value(0));
    pMoneda = toInt(rs.value(1));
    pCotiza = Currency::fromVariant(rs.value(2));
    pAcuerdoMarcoRenglonId = toInt(rs.value(3));
    // The fifth column is multiplied by the rate of the third and rounded to a fixed 2 decimals,
    // not to the session's setting. With a rate of 1.5 and a value of 10.333 the product 15.4995
    // becomes 15.50.
    pPrecioCom = roundAmount(pCotiza * Currency::fromVariant(rs.value(4)), 2);
}

Currency clsAppClientesClientes::getCotizByProdId(int prodId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {prodId});
    // An unknown product gives a rate of 1, which leaves an amount unchanged when multiplied; a
    // zero would wipe it out.
    if (rs.RecordCount() == 0) return Currency(1);
    rs.MoveFirst();
    return Currency::fromVariant(rs["monCotiza"]);
}

// Rebuilds the vector from the seller's offers but keeps its first entry, which does not come from
// the query. With {0, 15, 20} on entry and products 20 and 31 from the server, the result is {0,
// 20, 31}.
void clsAppClientesClientes::loadOfertas(int vendedorId, std::vector<int>& ofertas)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasOfertasByVendedor"), {vendedorId});
    // The first entry is read before assign() discards the old contents; an empty vector gets 0
    // there, so the result has at least one element.
    const int cero = ofertas.empty() ? 0 : ofertas.front();
    ofertas.assign(1, cero);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) ofertas.push_back(toInt(rs["prdProductoId"]));
}

bool clsAppClientesClientes::existeOfertaByProdId(int prodId, const std::vector<int>& ofertas) const
{
    // Works on the vector that loadOfertas filled, with no query of its own, so the answer is as
    // recent as that load. The search covers the first entry too.
    return std::find(ofertas.begin(), ofertas.end(), prodId) != ofertas.end();
}

// The three outputs are set whether or not an offer exists. With no row the price and both ids are
// 0, so the caller can test ofertaId to tell a missing offer from one priced at zero.
void clsAppClientesClientes::getOfertaByVendIdProdId(int vendedorId, int prodId, Currency& precio, int& ofertaId,
                                                     int& ofertaLineaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasOfertasByVendProdId"), {vendedorId, prodId});
    if (rs.RecordCount() == 0) {
        precio = Currency();
        ofertaId = ofertaLineaId = 0;
        return;
    }
    rs.MoveFirst();
    precio = Currency::fromVariant(rs["ofpPrecio"]);
    ofertaId = toInt(rs["ofeOfertaId"]);
    ofertaLineaId = toInt(rs["ofpOfertaProductoId"]);
}

// --- Current account --------------------------------------------------------------------------

namespace {

// totalColumn is the zero-based column of the amount, and the label goes in the column before it,
// so it must be at least 1. With 4, columns 0 to 2 stay blank, "TOTAL:" falls in column 3 and the
// amount in column 4.
void addTotalRow(QTreeWidget* lst, const QString& key, int totalColumn, Currency total, bool red)
{
    QStringList t;
    for (int c = 0; c < totalColumn - 1; ++c) t << QString();
    t << QStringLiteral("TOTAL:") << money(total);
    QTreeWidgetItem* it = addListRow(lst, key, t);
    if (red)
        for (int c = 0; c < lst->columnCount(); ++c) it->setForeground(c, QBrush(Qt::red));
}

} // namespace

// Lists the customer's documents grouped by invoice type, each group closed by its own total, and
// ends with the total of all groups in red. Existing columns are cleared first, so the method can
// be called again on the same list.
void clsAppClientesClientes::IniciaListClientesCuentaCorriente(QTreeWidget* lst)
{
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("FECHA")}, {QStringLiteral("NRO. DOC.")}, {QStringLiteral("TOTAL"), 1200, true},
                         {QStringLiteral("PAGADO"), 1200, true}, {QStringLiteral("DEUDA"), 1200, true},
                         {QStringLiteral("ACUMULADA"), 1200, true}});
    // Executed before the two queries below and for its effect on the server alone, since no
    // result is read from it. The search window runs the same procedure before it opens the
    // account report.
    CallProcedureExecute(QStringLiteral("RptCuentaCorrienteCliente"), {cliClienteId});
    Currency total;
    Recordset tipos = CallProcedureRecordset(QStringLiteral("getTipoFacturaByCliID"), {cliClienteId});
    for (tipos.MoveFirst(); !tipos.eof(); tipos.MoveNext()) {
        const QString tipo = text(tipos["tpfTipoFacturaId"]);
        // grupo starts again at zero for each type while total runs over all of them, so ACUMULADA
        // is a balance within the type. Debts of 100 and 50 in one type and 30 in the next show
        // 100, 150 and 30, with group totals of 150 and 30 and a final total of 180.
        Currency grupo;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCuentaCorrienteCliente"),
                                              {cliClienteId, tipos["tpfTipoFacturaId"]});
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            // A document whose amounts the server leaves empty counts as 0.
            const Currency deuda = Currency::fromVariant(rs["Deuda"]);
            grupo += deuda;
            total += deuda;
            // The key carries the document's type and its invoice id, so the row can be traced
            // back to its document. Both texts go to a single arg() call, so a percent sign in the
            // first is not taken for a placeholder.
            addListRow(lst, QStringLiteral("CCT-%1-%2").arg(trimmed(rs["TipoDoc"]), text(rs["fvtFacturaVentaId"])),
                       {text(rs["FechaDoc"]), nombreDocumento(trimmed(rs["TipoDoc"]) + trimmed(rs["tptLetra"]), rs["NroDoc"]),
                        money(Currency::fromVariant(rs["Total"])), money(Currency::fromVariant(rs["Pagado"])),
                        money(deuda), money(grupo)});
        }
        // The type id at the start of the keys keeps the total, blank and dashed rows of one group
        // distinct from those of the others.
        addTotalRow(lst, tipo + QStringLiteral("Total"), 4, grupo, false);
        addListRow(lst, tipo + QStringLiteral("Space"), {});
        addListRow(lst, tipo + QStringLiteral("Line"), {QStringLiteral("----------------")});
    }
    addTotalRow(lst, QStringLiteral("TotalTotal"), 4, total, true);
}

// Follows the same grouping as the account list above but shows movements, without paid and owed
// amounts, and reads its rows without executing a procedure first.
void clsAppClientesClientes::IniciaListMovimientoCuenta(QTreeWidget* lst)
{
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("FECHA")}, {QStringLiteral("NRO. DOC.")}, {QStringLiteral("TOTAL"), 1200, true},
                         {QStringLiteral("ACUMULADA"), 1200, true}});
    // Declared outside the loop over types so that the numbering runs on from group to group and
    // no two movements share a key. These keys hold a running number, not a document id.
    int fila = 0;
    Currency total;
    Recordset tipos = CallProcedureRecordset(QStringLiteral("getTipoFacturaByCliID"), {cliClienteId});
    for (tipos.MoveFirst(); !tipos.eof(); tipos.MoveNext()) {
        const QString tipo = text(tipos["tpfTipoFacturaId"]);
        Currency grupo;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasMovimientoCliente"),
                                              {cliClienteId, tipos["tpfTipoFacturaId"]});
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            // A movement without an amount keeps a blank TOTAL and adds nothing, so its ACUMULADA
            // repeats the balance before it: after 100, a null row shows a blank and 100 again.
            QString importe;
            if (!rs["fvtTotal"].isNull()) {
                const Currency v = Currency::fromVariant(rs["fvtTotal"]);
                importe = money(v);
                grupo += v;
                total += v;
            }
            addListRow(lst, QStringLiteral("CCT-%1").arg(++fila),
                       {text(rs["fvtFechaImpresion"]), nombreDocumento(trimmed(rs["tipo"]), rs["fvtNroFactura"]), importe, money(grupo)});
        }
        addTotalRow(lst, tipo + QStringLiteral("Total"), 3, grupo, false);
        addListRow(lst, tipo + QStringLiteral("Space"), {});
    }
    addTotalRow(lst, QStringLiteral("TotalTotal"), 3, total, true);
}

// --- Held sales documents ---------------------------------------------------------------------

namespace {

// Shared by the authorise and reject methods below. It returns the first column of the procedure's
// row: -1 means that no row came back, while a null value gives 0, so the two cases stay distinct
// for the caller.
int decision(const QString& procedure, int id, const QString& nota)
{
    Recordset rs = CallProcedureRecordset(procedure, {id, nota});
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    return toInt(rs.value(0));
}

} // namespace

// The six methods from here on differ only in the procedure they name; the id must be that of the
// matching kind of document, since nothing here checks it.
int clsAppClientesClientes::autorizarFacturaVenta(int id, const QString& nota)
{
    return decision(QStringLiteral("setVentasFacturaToAutorizada"), id, nota);
}
int clsAppClientesClientes::rechazarFacturaVenta(int id, const QString& nota)
{
    return decision(QStringLiteral("setVentasFacturaToRechazada"), id, nota);
}
int clsAppClientesClientes::autorizarNotaVenta(int id, const QString& nota)
{
    return decision(QStringLiteral("setVentasNotaVentaToAutorizada"), id, nota);
}
// The procedure's name ends in "Rechazar" for orders and quotations but in "Rechazada" for
// invoices, so these names cannot be built from a common pattern.
int clsAppClientesClientes::rechazarNotaVenta(int id, const QString& nota)
{
    return decision(QStringLiteral("setVentasNotaVentaToRechazar"), id, nota);
}
int clsAppClientesClientes::autorizarPresupuestoVenta(int id, const QString& nota)
{
    return decision(QStringLiteral("setVentasPresupuestoToAutorizada"), id, nota);
}
int clsAppClientesClientes::rechazarPresupuestoVenta(int id, const QString& nota)
{
    return decision(QStringLiteral("setVentasPresupuestoToRechazar"), id, nota);
}

// Lays out the columns only; the rows come from actualizaListaFacturaPendienteAutorizar, whose
// cells follow this same order. A change here needs the same change there. The first parameter is
// not used.
void clsAppClientesClientes::setListFacturasPendienteAutorizar(int, QTreeWidget* lst)
{
    addListColumns(lst, {{QStringLiteral("Doc"), 500}, {QStringLiteral("Tipo"), 500}, {QStringLiteral("Total"), 1000, true},
                         {QStringLiteral("Fecha"), 1100}, {QStringLiteral("Usuario"), 1000, true}});
}

// The seven columns match the cells that actualizaListaNotaVentaAutorizar writes, in the same
// order.
void clsAppClientesClientes::setListNotaVentaAutorizar(int, QTreeWidget* lst)
{
    addListColumns(lst, {{QStringLiteral("Nro"), 900}, {QStringLiteral("Fecha Ingreso"), 1100}, {QStringLiteral("Cliente"), 3500},
                         {QStringLiteral("Monto"), 1000, true}, {QStringLiteral("Vendedor"), 1000},
                         {QStringLiteral("Usuario"), 1000}, {QStringLiteral("Motivo"), 1000}});
}

// Serves the logs of invoices and of orders alike. The message has to stay third, because
// mostrarMensajesEnteros wraps column 2 and takes the tips from it.
void clsAppClientesClientes::setListMensajesFacturasPendienteAutorizar(int, QTreeWidget* lst)
{
    addListColumns(lst, {{QStringLiteral("Usuario"), 1000}, {QStringLiteral("Fecha"), 1000}, {QStringLiteral("Mensaje"), 6000, true}});
}

void clsAppClientesClientes::actualizaListaFacturaPendienteAutorizar(int clienteId, QTreeWidget* lst)
{
    // clear() removes the rows and keeps the header, so the columns laid out beforehand remain in
    // place from one refresh to the next.
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturaToAutorizarByCliID"), {clienteId});
    // The key joins four values so that a chosen row tells its document, type and customer without
    // another query: Doc "FV" with ids 120, 1 and 45 gives "FV-120-1-45". The total goes through
    // the variant overload of money(), so a null one shows blank.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        addListRow(lst,
                   QStringLiteral("%1-%2-%3-%4").arg(trimmed(rs["Doc"]), text(rs["fvtFacturaVentaId"]),
                                                     text(rs["tpfTipoFacturaId"]), text(rs["cliClienteId"])),
                   {trimmed(rs["Doc"]), trimmed(rs["Tipo"]), money(rs["fvtTotal"]), trimmed(rs["audFecCrea"]),
                    trimmed(rs["audUser"])});
}

void clsAppClientesClientes::actualizaListaNotaVentaAutorizar(int clienteId, QTreeWidget* lst)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotasPedidosAutorizarByCli"), {clienteId});
    // Fields such as "Fecha Ingreso" are read by the column titles the procedure returns, space
    // included, so renaming one there breaks the reading here.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        addListRow(lst, QStringLiteral("OV-") + text(rs["odvOrdenVentaId"]),
                   {text(rs["odvOrdenVentaId"]), trimmed(rs["Fecha Ingreso"]), trimmed(rs["Cliente"]), money(rs["Monto"]),
                    trimmed(rs["Vendedor"]), trimmed(rs["Usuario"]), trimmed(rs["Motivo"])});
}

void clsAppClientesClientes::actualizaListaLogsMensajesFacturas(int facturaId, QTreeWidget* lst)
{
    lst->clear();
    // The value passed is the invoice's id, although the procedure's name speaks of a note.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasLogsFacturaVentaByNotaId"), {facturaId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        addListRow(lst, QStringLiteral("MS-") + text(rs["fvlFacturaventalogautorizaId"]),
                   {trimmed(rs["fvlUsuario"]), trimmed(rs["fvlFecha"]), trimmed(rs["fvlDesc"])});
    // Has to follow the loop: the column widths and the tips are taken from the rows already in
    // the list.
    mostrarMensajesEnteros(lst);
}

// The counterpart for orders of the invoice log above, with the same three cells and the same key
// prefix, so both can share one column layout.
void clsAppClientesClientes::actualizaListaLogsMensajesNotasVentas(int notaId, QTreeWidget* lst)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasLogsNotaVentaByNotaId"), {notaId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        addListRow(lst, QStringLiteral("MS-") + text(rs["odlOrdVentaLogId"]),
                   {trimmed(rs["odlUsuario"]), trimmed(rs["odlFecha"]), trimmed(rs["odlDesc"])});
    mostrarMensajesEnteros(lst);
}

void clsAppClientesClientes::IniciaListClientesOtrasAutorizaciones(QTreeWidget* lst)
{
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("DOC")}, {QStringLiteral("NRO. DOC.")}, {QStringLiteral("FECHA"), 1200, true},
                         {QStringLiteral("TOTAL"), 1200, true}, {QStringLiteral("NOTA"), 2500}});
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasAutorizadasPorCliente"), {cliClienteId});
    // The counter closes each key, so a document returned twice still gives two distinct rows: DOC
    // "PR" with id 8 becomes "AUT-PR-8-0" and "AUT-PR-8-1". The date and total are shown as CStr
    // gives them, not through money().
    int n = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++n)
        addListRow(lst, QStringLiteral("AUT-%1-%2-%3").arg(text(rs["DOC"]), text(rs["prsPresupuestoId"])).arg(n),
                   {text(rs["DOC"]), text(rs["prsPresupuestoId"]), text(rs["prsFecha"]), text(rs["prsTotal"]),
                    text(rs["prsNota"])});
}

// --- Accounts awaiting authorisation, authorised persons ----------------------------------------

namespace {

// Used by the full list and by the search, so both show the same cells. The customer's id must
// stay in column 0, where the authorisation window reads it to open the record. A null term shows
// "0", while a null debt limit stays blank.
void filasCuentasAAutorizar(Recordset& rs, QTreeWidget* lst)
{
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        addListRow(lst, QStringLiteral("CLI-") + text(rs["cliClienteId"]),
                   {text(rs["cliClienteId"]), trimmed(rs["cliNombre"]), text(rs["cliDeudaMaxima"]),
                    rs["cliPlazoDias"].isNull() ? QStringLiteral("0") : text(rs["cliPlazoDias"]), text(rs["cesDescrip"])});
}

} // namespace

// Adds its columns without clearing earlier ones, so a caller that fills the list again has to
// call clearListColumns first, as the authorisation window does in refrescar.
void clsAppClientesClientes::IniciaListClientesAutorizar(QTreeWidget* lst)
{
    addListColumns(lst, {{QStringLiteral("Código"), 1000}, {QStringLiteral("Nombre"), 5000},
                         {QStringLiteral("Monto Solicitado"), 1500}, {QStringLiteral("Plazo/Días"), 1000},
                         {QStringLiteral("Estado"), 1000}});
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByEstadoCuentaCorriente"), {1});
    filasCuentasAAutorizar(rs, lst);
}

// Replaces the rows only and expects the columns to be there already. The leading 1 is the same
// value the full list passes, tipo selects the kind of search, and the text goes as typed; the
// minimum length is the calling window's concern.
void clsAppClientesClientes::setBusquedaDatosAutorizarLike(int tipo, QLineEdit* txt, QTreeWidget* lst)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesDatosAutorizarLike"), {1, tipo, txt->text()});
    filasCuentasAAutorizar(rs, lst);
}

void clsAppClientesClientes::setListContactos(int clienteId, QTreeWidget* lst)
{
    addListColumns(lst, {{QStringLiteral("Nombre"), 2000}, {QStringLiteral("Domicilio"), 2000}, {QStringLiteral("DNI"), 2000, true},
                         {QStringLiteral("Firma"), 2000}, {QStringLiteral("Observación"), 2000, true}});
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAutRetiro"), {clienteId});
    // The key holds carAutRetiroId, the authorised person's row, although its prefix is the one
    // used for customers elsewhere. The last cell is filled with an empty text, so the Observación
    // column stays blank.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        addListRow(lst, QStringLiteral("CLI-") + text(rs["carAutRetiroId"]),
                   {text(rs["carNombre"]), trimmed(rs["carDomicilio"]), trimmed(rs["carDNI"]), trimmed(rs["carFirma"]), QString()});
}

} // namespace qv
