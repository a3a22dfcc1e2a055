/*
 * Loads, edits, saves and deletes two kinds of commission settlement through stored procedures.
 * The salesman side keeps its rows in m_rs, shown by a table view through m_model; loaders append
 * rows, editarPago changes the payment, and the same rows are turned into XML for saving. The
 * customer side keeps its rows in the items of a tree widget, with the exact commission and a
 * composed key as item data, and saves the ticked ones. The payment grid and the search grid share
 * m_rs and m_model, so the matching Inicia method must run before a loader whenever the grid
 * changes purpose.
 */
#include "sales/supervision/clsAppVentasComisiones.h"

#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/collections/CobrosGridModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

// Positions in the salesman grid. The order must match both the titles in columnasComisiones and
// the values listed in appendLinea; a column added in one place has to be added in all three.
// cVerifica holds a copy of the commission due, which editarPago uses as the ceiling for cPago.
enum ColCom {
    cID, cCliente, cDoc, cTipoDoc, cNroFactura, cFecha, cMonto, cComisionTotal, cNroCobro, cFechaCobro, cMontoCobro,
    cNroCuota, cMontoCuota, cComisionCuota, cMontoCobrado, cComision, cComisionCobrada, cComAPagar, cPago, cVerifica
};

const QStringList kBuscar = {QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Monto")};

// A missing column gives an invalid QVariant, for which isNull() is also true, so callers handle a
// missing column and a null value with one test.
QVariant campo(const Recordset& rs, const char* name)
{
    const int i = rs.fieldIndex(QString::fromLatin1(name));
    return i < 0 ? QVariant() : rs.value(i);
}

QString texto(const Recordset& rs, const char* name) { return CStr(campo(rs, name)).trimmed(); }

// Null counts as zero, so sums and sign changes need no test of their own.
Currency importe(const QVariant& v) { return v.isNull() ? Currency() : Currency::fromVariant(v); }

// The first column of the first row as the procedure's answer: -1 when no row came back, 0 when
// the value is null.
int primerEntero(Recordset& rs)
{
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    const QVariant v = rs.value(0);
    return v.isNull() ? 0 : CLng(v);
}

// Prepares a customer-side list. Widths are divided by 15 to get pixels, so 2500 becomes 166. The
// right-aligned columns are applied to the headers alone; rows need alinear as they are created.
void columnas(QTreeWidget* lst, const QList<QPair<QString, int>>& cols, const QList<int>& derecha)
{
    lst->clear();
    lst->setColumnCount(int(cols.size()));
    QStringList caps;
    for (const auto& c : cols) caps << c.first;
    lst->setHeaderLabels(caps);
    for (int i = 0; i < cols.size(); ++i) {
        lst->setColumnWidth(i, cols[i].second / 15);
        if (derecha.contains(i)) lst->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setAllColumnsShowFocus(true);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void alinear(QTreeWidgetItem* it, const QList<int>& derecha)
{
    for (int c : derecha) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Number, total, amount, rate, commission and salesman. Shared by the header setup and both
// loaders of the customer list, so titles and cells stay lined up.
const QList<int> kDerechaCli = {6, 7, 8, 10, 11, 12};

// The collection by its own number (cobNro, the one the firm hands out), never by its record id;
// one without a number says so.
QVariant numeroCobro(const Recordset& rs)
{
    const QVariant nro = campo(rs, "cobNro");
    return nro.isNull() || !nro.isValid() ? QVariant(QStringLiteral("sin número")) : nro;
}

QString importeTexto(Currency v) { return amountText(QVariant::fromValue(v)); }

} // namespace

clsAppVentasComisiones::clsAppVentasComisiones() = default;
clsAppVentasComisiones::~clsAppVentasComisiones() = default;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QStringList& clsAppVentasComisiones::columnasComisiones()
{
    static const QStringList c = {
        QStringLiteral("ID"), QStringLiteral("Cliente"), QStringLiteral("Doc"), QStringLiteral("Tipo Doc"),
        QStringLiteral("Nro Factura"), QStringLiteral("Fecha"), QStringLiteral("Monto"), QStringLiteral("Comision Total"),
        QStringLiteral("Nro Cobro"), QStringLiteral("Fecha Cobro"), QStringLiteral("Monto Cobro"), QStringLiteral("Nro Cuota"),
        QStringLiteral("Monto Cuota"), QStringLiteral("Comision Cuota"), QStringLiteral("Monto Cobrado"),
        QStringLiteral("Comision"), QStringLiteral("Comision Cobrada"), QStringLiteral("Com A Pagar"), QStringLiteral("Pago"),
        QStringLiteral("Verifica")};
    return c;
}

// Puts a new Recordset in place of the old one instead of emptying it. A grid bound to the former
// table does not follow the change, which is why the Inicia methods bind again right afterwards.
// The cells are typed as QVariant because one row mixes text, dates and Currency values.
void clsAppVentasComisiones::nuevaTabla(const QStringList& cols)
{
    m_rs = std::make_shared<Recordset>();
    m_rs->open(cols, std::vector<QMetaType>(size_t(cols.size()), QMetaType(QMetaType::QVariant)));
}

// --- Salesman side --------------------------------------------------------------------------------

void clsAppVentasComisiones::IniciaGrillaComisiones(QTableView* grid)
{
    nuevaTabla(columnasComisiones());
    // Lifts the lock that setFormToDelete leaves on, so the same object can go back to editing.
    m_soloLectura = false;
    m_model = enlazarGrilla(grid, m_rs, QStringLiteral("Comisiones"));
    const Qt::Alignment der = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment izq = Qt::AlignLeft | Qt::AlignVCenter;
    m_model->setAlineacion(cCliente, izq);
    for (int c : {cFecha, cMonto, cComisionTotal, cNroCobro, cFechaCobro, cMontoCobro, cMontoCuota, cComisionCuota, cMontoCobrado,
                  cComision, cComisionCobrada, cComAPagar, cPago})
        m_model->setAlineacion(c, der);
    // Every amount in the one form amounts are shown in ("1.210,00").
    for (int c : {cMonto, cMontoCobro, cMontoCuota, cComisionCuota, cMontoCobrado, cComision, cComisionCobrada, cComAPagar, cPago})
        m_model->setFormato(c, CobrosGridModel::Formato::Importe);
    m_model->setFormato(cFechaCobro, CobrosGridModel::Formato::Fecha);
    // The payment is the one column opened for typing here.
    m_model->setEditable(cPago);
    const QList<QPair<int, int>> anchos = {{cID, 100},          {cCliente, 2800},    {cDoc, 300},         {cTipoDoc, 300},
                                           {cNroFactura, 1000}, {cFecha, 1000},      {cMonto, 1000},      {cComisionTotal, 1000},
                                           {cNroCobro, 1000},   {cFechaCobro, 900},  {cMontoCobro, 900},  {cNroCuota, 900},
                                           {cMontoCuota, 900},  {cComisionCuota, 900}, {cMontoCobrado, 900}, {cComision, 900},
                                           {cComisionCobrada, 900}, {cComAPagar, 900}};
    for (const auto& a : anchos) anchoColumna(grid, a.first, a.second);
    // Hidden but still needed: cID identifies the line in CommissionLinesXml and cVerifica is the
    // limit read by editarPago.
    grid->setColumnHidden(cID, true);
    grid->setColumnHidden(cVerifica, true);
    // Restores the ways of starting an edit that setFormToDelete and IniciaGrillaBuscar switch off
    // on their grid.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// Adds one line to the salesman grid. A stored settlement shows the payment saved with it; a new
// one proposes the whole commission due, with its sign turned for a credit note ("NC"). With 120
// due, an invoice proposes 120 and a credit note -120, while the due and check columns hold 120 in
// both cases.
void clsAppVentasComisiones::appendLinea(const Recordset& rs, bool almacenado)
{
    const Currency deuda = importe(campo(rs, "Deuda"));
    const bool nc = texto(rs, "Doc") == QLatin1String("NC");
    const Currency pago = almacenado ? importe(campo(rs, "Pagado")) : (nc ? -deuda : deuda);
    // The session's number format wins; the fixed pattern is used when none is set.
    const QString nf = SessionSettings().NumberFormat.isEmpty() ? QStringLiteral("###,###,##0.00") : SessionSettings().NumberFormat;
    m_rs->appendRow(QVariantList{
        CStr(campo(rs, "cfaCobroFacturaId")).left(100), texto(rs, "cliNombre"), campo(rs, "Doc"), campo(rs, "tptLetra"),
        campo(rs, "fvtNroFactura"), campo(rs, "fvtFechaImpresion"), campo(rs, "fvtTotal"),
        Format(importe(campo(rs, "fvtComisionTotal")).toDouble(), nf), numeroCobro(rs), campo(rs, "cobFecha"),
        campo(rs, "cobMonto"), campo(rs, "cuvNroCuota"), campo(rs, "cuvMonto"), campo(rs, "cuvComision"), campo(rs, "cfaMonto"),
        campo(rs, "cfaComision"), campo(rs, "cfaComisionPagada"), QVariant::fromValue(deuda), QVariant::fromValue(pago),
        QVariant::fromValue(deuda)});
}

// Loads the commissions still to be paid to a salesman. The rows are rebuilt from the server, so
// payments typed before the call are lost.
void clsAppVentasComisiones::setGrillaComisiones(int vendedorId)
{
    if (!m_rs) nuevaTabla(columnasComisiones());
    if (m_model) m_model->refresh();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasComisionesAPagar"), {vendedorId});
    while (m_rs->RecordCount() > 0) m_rs->removeRow(m_rs->RecordCount() - 1);
    m_rs->reserveRows(rs.RecordCount());
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) appendLinea(rs, false);
    // The rows were changed directly in the Recordset, so the model has to be told before the grid
    // can show them.
    if (m_model) m_model->refresh();
}

// Plain number text for the XML, with a decimal point, no grouping and no trailing zeros:
// 1210.5000 becomes 1210.5.
QString clsAppVentasComisiones::numeroPlano(Currency v)
{
    QString s = v.toString();
    // Zeros are cut only when there is a decimal point; without this test 100 would shrink to 1.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        // A whole amount such as 100.00 is left as "100." by the loop, so the point goes too.
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// The same text with a decimal comma: 1210.5 becomes 1210,5, still without grouping.
QString clsAppVentasComisiones::numeroLista(Currency v)
{
    return numeroPlano(v).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Writes every row of the grid, including those with a payment of zero. Without a table the result
// is a bare root element. m_rs must hold the commission columns, not those of the search grid.
QString clsAppVentasComisiones::CommissionLinesXml() const
{
    QString x = QStringLiteral("<ROOT>");
    if (m_rs) {
        for (int r = 0; r < m_rs->RecordCount(); ++r) {
            // The three texts are passed in a single arg() call, which replaces all markers in one
            // pass; a percent sign inside a value is therefore not mistaken for a marker.
            x += QStringLiteral("<File CobroID=\"%1\" Comision=\"%2\" Tipo=\"%3\" />")
                     .arg(xmlEscape(CStr(m_rs->at(r, cID))), numeroPlano(Currency::fromVariant(m_rs->at(r, cPago))),
                          xmlEscape(CStr(m_rs->at(r, cDoc))));
        }
    }
    return x + QStringLiteral("</ROOT>");
}

int clsAppVentasComisiones::addComision(const QDate& fecha, int vendedorId)
{
    Command cmd(MainConnection(), QStringLiteral("addVentaComisiones"));
    cmd.addParameter(QStringLiteral("dtmFecha"), adVarChar, adParamInput, 8, toYmd(fecha));
    cmd.addParameter(QStringLiteral("intVendedorId"), adInteger, adParamInput, 0, vendedorId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, CommissionLinesXml());
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    // A null answer counts as failure here (-1), unlike addComisionCliente and delComisionCliente,
    // which turn it into 0.
    return v.isNull() ? -1 : CLng(v);
}

int clsAppVentasComisiones::getQttyRows() const { return m_rs ? m_rs->RecordCount() : 0; }

// Adds the payments with their signs, so credit notes lower the total: 150, 80 and -30 give 200.
// Zero when there is no table yet.
Currency clsAppVentasComisiones::totalPagos() const
{
    Currency t;
    for (int r = 0; m_rs && r < m_rs->RecordCount(); ++r) t += Currency::fromVariant(m_rs->at(r, cPago));
    return t;
}

// Sums the ticked rows from the Currency kept as item data in column 11, not from the formatted
// text. A row without that data adds zero.
Currency clsAppVentasComisiones::totalMarcado(const QTreeWidget* lst)
{
    Currency t;
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked) t += it->data(11, Qt::UserRole).value<Currency>();
    }
    return t;
}

// Loads a saved settlement: first the header into the two controls, then the lines into m_rs with
// their stored payments. If the header is not found, the controls keep what they had and the lines
// are still requested.
void clsAppVentasComisiones::setFormToEdit(int comisionId, QComboBox* cboVendedor, QLineEdit* txtDate)
{
    Recordset h = CallProcedureRecordset(QStringLiteral("getComisionesById"), {comisionId});
    if (h.RecordCount() > 0) {
        h.MoveFirst();
        txtDate->setText(texto(h, "comFecha"));
        MainFunctions().setComboBox(cboVendedor, CLng(campo(h, "comVendedorId")));
    }
    // Allows loading before a grid has been set up. An existing table is reused as it is, so it
    // must already have the commission columns.
    if (!m_rs) nuevaTabla(columnasComisiones());
    while (m_rs->RecordCount() > 0) m_rs->removeRow(m_rs->RecordCount() - 1);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesComisionesById"), {comisionId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) appendLinea(rs, true);
    if (m_model) m_model->refresh();
}

// Shows a settlement as setFormToEdit does, then locks it in two places: m_soloLectura makes
// editarPago ignore calls, and the empty edit triggers stop the view from opening a cell editor.
// IniciaGrillaComisiones undoes both.
void clsAppVentasComisiones::setFormToDelete(int comisionId, QComboBox* cboVendedor, QLineEdit* txtDate, QTableView* grid)
{
    setFormToEdit(comisionId, cboVendedor, txtDate);
    m_soloLectura = true;
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Reads the answer as a result set, so a procedure that returns no row gives -1.
int clsAppVentasComisiones::Delete(int comisionId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("deleteComision"), {comisionId});
    return primerEntero(rs);
}

// Replaces the table and model with a three-column one. editarPago, totalPagos and
// CommissionLinesXml read cPago, which does not exist in it; IniciaGrillaComisiones must run again
// before they are used.
void clsAppVentasComisiones::IniciaGrillaBuscar(QTableView* grid)
{
    nuevaTabla(kBuscar);
    m_model = enlazarGrilla(grid, m_rs, QStringLiteral("Comisiones"));
    for (int c = 0; c < 3; ++c) anchoColumna(grid, c, 1500);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

void clsAppVentasComisiones::setGrillaBuscar(int vendedorId, const QDate& desde, const QDate& hasta, int)
{
    if (!m_rs) nuevaTabla(kBuscar);
    while (m_rs->RecordCount() > 0) m_rs->removeRow(m_rs->RecordCount() - 1);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComisionesByDate"), {vendedorId, toYmd(desde), toYmd(hasta)});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // A null sum leaves the cell empty, so it can be told apart from a settlement that adds up
        // to zero.
        const QVariant suma = campo(rs, "suma");
        m_rs->appendRow(QVariantList{CStr(campo(rs, "comComisionId")).left(100), campo(rs, "comFecha"),
                                     suma.isNull() ? QVariant() : QVariant(importeTexto(Currency::fromVariant(suma)))});
    }
    if (m_model) m_model->refresh();
}

// Decides what a typed payment becomes. With 100 due on an invoice, 80 is accepted as 80, while
// 120 falls back to 100 and sets supera. Text that is not an amount also gives the amount due, but
// leaves supera false. On a credit note an accepted amount changes sign, so 80 becomes -80. supera
// may be null.
Currency clsAppVentasComisiones::pagoEditado(const QString& tipeado, Currency verifica, bool notaCredito, bool* supera)
{
    if (supera) *supera = false;
    Currency v;
    if (!parseAmount(tipeado.trimmed(), &v)) return verifica;
    // The limit is on size, not sign: both amounts are made positive first, because either may be
    // negative and a plain comparison would then let large negative values through.
    const Currency absV = v < Currency() ? -v : v;
    const Currency absVer = verifica < Currency() ? -verifica : verifica;
    if (absVer < absV) {
        if (supera) *supera = true;
        return verifica;
    }
    return notaCredito ? -v : v;
}

// True means the amount was over the limit and was replaced. False covers both an accepted payment
// and an edit that was ignored because the grid is locked, has no table or lacks that row.
bool clsAppVentasComisiones::editarPago(int row, const QString& tipeado)
{
    if (!m_rs || m_soloLectura || row < 0 || row >= m_rs->RecordCount()) return false;
    bool supera = false;
    const Currency ver = Currency::fromVariant(m_rs->at(row, cVerifica));
    const bool nc = CStr(m_rs->at(row, cDoc)) == QLatin1String("NC");
    m_rs->setAt(row, cPago, QVariant::fromValue(pagoEditado(tipeado, ver, nc, &supera)));
    if (m_model) m_model->refresh();
    return supera;
}

// --- Customer side --------------------------------------------------------------------------------

void clsAppVentasComisiones::IniciaListComisionClientes(QTreeWidget* lst)
{
    // The loaders and CustomerCommissionLinesXml address these columns by number (10 is the rate,
    // 11 the commission), so moving one means changing them as well.
    columnas(lst,
             {{QStringLiteral("-"), 300}, {QStringLiteral("Tipo Com."), 1000}, {QStringLiteral("Cliente"), 2500},
              {QStringLiteral("Doc"), 500}, {QStringLiteral("Fecha"), 1200}, {QStringLiteral("Tipo"), 500},
              {QStringLiteral("Nro"), 800}, {QStringLiteral("Total"), 1200}, {QStringLiteral("Importe"), 1200},
              {QStringLiteral("Lista"), 900}, {QStringLiteral("%"), 400}, {QStringLiteral("Comisión"), 800},
              {QStringLiteral("Vendedor"), 1200}},
             kDerechaCli);
}

// The commission is a percentage of the subtotal, rounded to two decimals: 1210.00 at 2.5 gives
// 30.25, and 333.33 at 3 gives 9.9999, stored as 10.00. It is worked out from the subtotal as
// passed, not from the rounded amount. A credit note turns both results negative. Either output
// pointer may be null.
void clsAppVentasComisiones::importeComision(Currency subtotal, Currency tasa, bool notaCredito, Currency* imp, Currency* com)
{
    Currency i = subtotal.rounded(2);
    Currency c = Currency::fromDouble(roundAmount(subtotal.toDouble() * tasa.toDouble() / 100.0, 2));
    if (notaCredito) {
        i = -i;
        c = -c;
    }
    if (imp) *imp = i;
    if (com) *com = c;
}

// Has the server settle the commission of each document in the period, one call per document. The
// documents are first copied to a local list, so the result set has been read to its end before
// the first update starts.
void clsAppVentasComisiones::setFacturasComision(int clienteId, const QDate& desde, const QDate& hasta)
{
    struct Doc {
        int id, tipo, lista;
    };
    QList<Doc> docs;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasComisionesTodasByCliId"), {clienteId, toYmd(desde), toYmd(hasta)});
    // A document without a commission type or list gets 0 for it, and so takes the branch for
    // types other than 3 below.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        docs.append({CLng(campo(rs, "fvtFacturaVentaId")), campo(rs, "cliComTipoId").isNull() ? 0 : CLng(campo(rs, "cliComTipoId")),
                     campo(rs, "cliComListaId").isNull() ? 0 : CLng(campo(rs, "cliComListaId"))});
    for (const Doc& d : docs) {
        if (d.tipo == 3) setComisionListaMinima(d.id, d.lista);
        else setComisionDeLista(d.id, d.lista);
    }
}

void clsAppVentasComisiones::setComisionListaMinima(int facturaId, int listaId)
{
    // The procedure takes the list before the invoice, the reverse of this method's own
    // parameters. Both are integers, so a swap would compile unnoticed.
    CallProcedureExecute(QStringLiteral("setVentasLiquidaComisionFactura"), {listaId, facturaId});
}

void clsAppVentasComisiones::setComisionDeLista(int facturaId, int listaId)
{
    // Here too the list id goes first and the invoice id second.
    CallProcedureExecute(QStringLiteral("setVentasLiquidaComisionDeLista"), {listaId, facturaId});
}

// Rebuilds the customer's list with all rows ticked. curTotalCobro and curTotalCom start from zero
// and cover all loaded rows; unticking one later does not change them, and totalMarcado gives the
// commission of what is still ticked.
void clsAppVentasComisiones::setListComisionCliente(QTreeWidget* lst, int clienteId, const QDate& desde, const QDate& hasta)
{
    curTotalCobro = Currency();
    curTotalCom = Currency();
    lst->clear();
    // Must come before the query below, so that the rows are read after the server has updated
    // each document's commission. Filling this list therefore also writes to the database.
    setFacturasComision(clienteId, desde, hasta);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasComisionesByCliId"), {clienteId, toYmd(desde), toYmd(hasta)});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString doc = texto(rs, "DOC");
        Currency imp, com;
        importeComision(importe(campo(rs, "fvtSubTotal")), importe(campo(rs, "cloCom")), doc == QLatin1String("NC"), &imp, &com);
        auto* it = new QTreeWidgetItem(lst);
        const QStringList vals = {texto(rs, "cliNombre"), texto(rs, "TipoCom"), texto(rs, "cliNombre"), doc,
                                  texto(rs, "fvtFechaImpresion"), texto(rs, "tptLetra"),
                                  (CStr(campo(rs, "pvtNro")) + QLatin1Char('-') + CStr(campo(rs, "fvtNroFactura"))).trimmed(),
                                  importeTexto(importe(campo(rs, "fvtTotal"))), importeTexto(imp), texto(rs, "cloNombre"),
                                  CStr(campo(rs, "cloCom")), importeTexto(com), texto(rs, "venNombre")};
        for (int c = 0; c < vals.size(); ++c) it->setText(c, vals[c]);
        // Keeps the commission as a Currency beside its formatted text; totalMarcado and
        // CustomerCommissionLinesXml use this value.
        it->setData(11, Qt::UserRole, QVariant::fromValue(com));
        alinear(it, kDerechaCli);
        // The key holds document kind, invoice id and commission type, as in COM-NC-1520-3. It is
        // later split at the dashes, so none of the parts may contain one.
        it->setData(0, Qt::UserRole, QStringLiteral("COM-%1-%2-%3").arg(doc, CStr(campo(rs, "fvtFacturaVentaId")),
                                                                       CStr(campo(rs, "cliComTipoId"))));
        it->setCheckState(0, Qt::Checked);
        curTotalCobro += imp;
        curTotalCom += com;
    }
}

// Turns the ticked rows into the lines to be saved; unticked rows are left out, and with none
// ticked only the root element remains.
QString clsAppVentasComisiones::CustomerCommissionLinesXml(const QTreeWidget* lst)
{
    QString x = QStringLiteral("<ROOT>");
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        // COM-NC-1520-3 splits into COM, NC, 1520 and 3, so positions 1 to 3 are kind, invoice and
        // type. value() gives empty text for a position that is not there instead of failing.
        const QStringList k = ListViewItemKey(it).split(QLatin1Char('-'));
        // The shown rate and commission are plain numbers with a decimal comma.
        Currency tasa, pago;
        parseAmount(it->text(10), &tasa);
        // The commission as computed, not as shown (the list shows it grouped, at two decimals).
        const QVariant exacta = it->data(11, Qt::UserRole);
        if (exacta.isValid()) pago = exacta.value<Currency>();
        else parseAmount(it->text(11), &pago);
        x += QStringLiteral("<File cliComTipoId=\"%1\" fvtFacturaVentaId=\"%2\" Doc=\"%3\" vccrCom=\"%4\" Pago=\"%5\" />")
                 .arg(xmlEscape(k.value(3)), xmlEscape(k.value(2)), xmlEscape(k.value(1)), numeroPlano(tasa), numeroPlano(pago));
    }
    return x + QStringLiteral("</ROOT>");
}

int clsAppVentasComisiones::addComisionCliente(int clienteId, int centroId, int cajaId, const QString& nota, QTreeWidget* lst)
{
    Command cmd(MainConnection(), QStringLiteral("addVentaComisionesCliente"));
    cmd.addParameter(QStringLiteral("ClienteId"), adInteger, adParamInput, 0, clienteId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, CustomerCommissionLinesXml(lst));
    // The note is cut to the 512 characters declared for the parameter.
    cmd.addParameter(QStringLiteral("pNota"), adVarChar, adParamInput, 512, nota.left(512));
    cmd.addParameter(QStringLiteral("CentroId"), adInteger, adParamInput, 0, centroId);
    cmd.addParameter(QStringLiteral("CajaId"), adInteger, adParamInput, 0, cajaId);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    // A null answer is passed on as 0, not as a negative error code.
    return v.isNull() ? 0 : CLng(v);
}

void clsAppVentasComisiones::IniciaListComisionClientesBuscar(QTreeWidget* lst)
{
    columnas(lst,
             {{QStringLiteral("-"), 300}, {QStringLiteral("Nro"), 1200}, {QStringLiteral("Fecha"), 1200},
              {QStringLiteral("Total"), 1200}, {QStringLiteral("Usuario"), 1200}, {QStringLiteral("Nota"), 3000}},
             {1, 2, 3, 4, 5});
}

// Lists the customer's saved settlements. The id appears in the first two columns and again in the
// row key, as in COM-35.
void clsAppVentasComisiones::setListComisionClienteBuscar(QTreeWidget* lst, int clienteId, const QDate& desde, const QDate& hasta)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasLiquidacionesByCliId"), {clienteId, toYmd(desde), toYmd(hasta)});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(lst);
        const QString id = texto(rs, "cocComisionClienteId");
        const QStringList vals = {id, id, texto(rs, "audFecCrea"), importeTexto(importe(campo(rs, "cocTotal"))),
                                  texto(rs, "audUser"), texto(rs, "cocNota")};
        for (int c = 0; c < vals.size(); ++c) it->setText(c, vals[c]);
        alinear(it, {1, 2, 3, 4, 5});
        it->setData(0, Qt::UserRole, QStringLiteral("COM-") + id);
    }
    // Selects the first row so that there is a current settlement at once; an empty list has no
    // item to select.
    if (lst->topLevelItemCount() > 0) lst->setCurrentItem(lst->topLevelItem(0));
}

// Shows a saved customer settlement before it is deleted. A missing header leaves the controls as
// they were, and a settlement without a cash box leaves that combo alone. The running totals
// curTotalCobro and curTotalCom are not touched.
void clsAppVentasComisiones::setFormComisionClienteToDelete(int comisionId, QLineEdit* txtCliente, QTreeWidget* lst,
                                                            QComboBox* cboCaja, QComboBox* cboCentro)
{
    Recordset h = CallProcedureRecordset(QStringLiteral("getVentasComisionClienteById"), {comisionId});
    if (h.RecordCount() > 0) {
        h.MoveFirst();
        txtCliente->setText(texto(h, "cliNombre"));
        if (!campo(h, "cajCajaId").isNull()) MainFunctions().setComboBox(cboCaja, CLng(campo(h, "cajCajaId")));
        MainFunctions().setComboBox(cboCentro, CLng(campo(h, "CentroId")));
    }
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRengComiCliByComId"), {comisionId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString doc = texto(rs, "DOC");
        const bool nc = doc == QLatin1String("NC");
        Currency total, com;
        // Works from the document total, whereas setListComisionCliente uses the subtotal. The
        // signed total is shown, and the computed commission remains only when no stored payment
        // exists.
        importeComision(importe(campo(rs, "fvtTotal")), importe(campo(rs, "cloCom")), nc, &total, &com);
        // The commission shown is the one stored with the settlement.
        if (!campo(rs, "ccrPago").isNull()) com = importe(campo(rs, "ccrPago"));
        auto* it = new QTreeWidgetItem(lst);
        const QStringList vals = {texto(rs, "cliNombre"), texto(rs, "TipoCom"), texto(rs, "cliNombre"), doc,
                                  texto(rs, "fvtFechaImpresion"), texto(rs, "tptLetra"),
                                  (CStr(campo(rs, "pvtNro")) + QLatin1Char('-') + CStr(campo(rs, "fvtNroFactura"))).trimmed(),
                                  importeTexto(total), QString(), texto(rs, "cloNombre"), CStr(campo(rs, "cloCom")),
                                  importeTexto(com), texto(rs, "venNombre")};
        for (int c = 0; c < vals.size(); ++c) it->setText(c, vals[c]);
        it->setData(11, Qt::UserRole, QVariant::fromValue(com));
        alinear(it, kDerechaCli);
        // The key has the same four parts as in setListComisionCliente, but with a fixed 0 in
        // place of the commission type.
        it->setData(0, Qt::UserRole, QStringLiteral("COM-%1-%2-0").arg(doc, CStr(campo(rs, "fvtFacturaVentaId"))));
        it->setCheckState(0, Qt::Checked);
    }
}

// Takes the cash box before the centre, the opposite of addComisionCliente. All three arguments
// are integers, so the compiler will not catch a mix-up.
int clsAppVentasComisiones::delComisionCliente(int comisionId, int cajaId, int centroId)
{
    Command cmd(MainConnection(), QStringLiteral("delVentaComisionesCliente"));
    cmd.addParameter(QStringLiteral("pId"), adInteger, adParamInput, 0, comisionId);
    cmd.addParameter(QStringLiteral("pCaja"), adInteger, adParamInput, 0, cajaId);
    cmd.addParameter(QStringLiteral("pCentro"), adInteger, adParamInput, 0, centroId);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    return v.isNull() ? 0 : CLng(v);
}

// Text for a refused operation. Any code not listed gets the general message, including the -1
// that addComision returns for a null answer and also zero or positive results, so call it only
// once a result is known to be a failure.
QString clsAppVentasComisiones::mensajeError(int codigo)
{
    switch (codigo) {
    case -2: return QStringLiteral("Un pago supera la comisión pendiente del renglón; vuelva a cargar los cobros");
    case -3: return QStringLiteral("Un documento ya fue liquidado o no corresponde; vuelva a cargar los documentos");
    case -16: return QStringLiteral("La caja elegida no es una caja del usuario");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación");
    case -21: return QStringLiteral("La caja no tiene saldo suficiente para pagar la comisión");
    default: return QStringLiteral("No se pudo grabar la liquidación");
    }
}

} // namespace qv
