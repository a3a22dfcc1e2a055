/*
 * Holds a sales collection or receipt in memory while a window edits it, and stores, reloads,
 * deletes and lists them through stored procedures. Payment lines go into rsDetalle, and their
 * sum, dblMontoDetalle, is spread over the customer's documents in rsProductos; what exceeds the
 * debt becomes the one row of rsRecibos. The steps depend on each other: lines first, then
 * setMontosGrillaFacturas, which sets dblMontoTotalACancelar, then setRecibos, which compares the
 * two totals. Storing turns the three tables into XML texts. Grid models are optional, so the same
 * engine also works without a window.
 */
#include "sales/collections/clsAppVentasCobros.h"

#include "core/Error.h"
#include "core/FondosCaja.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/collections/CobrosGridModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

// Column names of the payment-line table. Their order is tied to enum Det and to the type list in
// IniciaGrillaDetalle, because cells are reached by position: a column added or moved here must be
// added or moved in all three, or values land under the wrong name without any error.
const QStringList kDetalle = {
    QStringLiteral("Forma de Pago"), QStringLiteral("Banco"), QStringLiteral("Nro Cheque"), QStringLiteral("Localidad"),
    QStringLiteral("Fec Emision"), QStringLiteral("Fec Cobro"), QStringLiteral("Titular"), QStringLiteral("Monto"),
    QStringLiteral("cboTipoCobId"), QStringLiteral("intReciboId"), QStringLiteral("intBancoId"),
    QStringLiteral("FechaEmisionSave"), QStringLiteral("FechadeCobroSave"), QStringLiteral("Nro Suc"),
    QStringLiteral("Nro Cta"), QStringLiteral("LocalidadId"), QStringLiteral("Cuit"), QStringLiteral("TipoChequeId"),
    QStringLiteral("idTarjeta")};
// Positions in kDetalle. The first eight, dForma to dMonto, are the columns the grid shows; those
// from dTipoCob on are hidden and carry ids and the values that are sent. IniciaGrillaDetalle
// hides by this split, so a new visible column cannot simply be put at the end.
enum Det { dForma, dBanco, dNroCheque, dLocalidad, dFecEmision, dFecCobro, dTitular, dMonto, dTipoCob, dRecibo,
           dBancoId, dEmisionSave, dCobroSave, dSuc, dCta, dLocalidadId, dCuit, dTipoCheque, dTarjeta };

// Attribute name and field of each value of a payment line, in the order sent.
const std::pair<const char*, int> kAtributos[] = {
    {"idTarjeta", dTarjeta}, {"FechadeCobroSave", dCobroSave}, {"FechaEmisionSave", dEmisionSave},
    {"intBancoId", dBancoId}, {"intReciboId", dRecibo}, {"Titular", dTitular}, {"Localidad", dLocalidad},
    {"NroCheDeposito", dNroCheque}, {"cboTipoCobId", dTipoCob}, {"Monto", dMonto}, {"NroSuc", dSuc},
    {"NroCta", dCta}, {"LocalidadId", dLocalidadId}, {"Cuit", dCuit}, {"TipoChequeId", dTipoCheque}};

// Column names of the documents table, in the order of enum Fac, of the types in
// IniciaGrillaFacturas and of the rows built in setGrillaFacturas and setCobroToEdit. All of them
// work by position and must change together.
const QStringList kFacturas = {
    QStringLiteral("ID"), QStringLiteral("Fecha"), QStringLiteral("Tipo"), QStringLiteral("Nro"),
    QStringLiteral("Monto Doc"), QStringLiteral("Nro Couta"), QStringLiteral("Fecha Vto."), QStringLiteral("Monto"),
    QStringLiteral("Pagado"), QStringLiteral("Deuda"), QStringLiteral("Pago"), QStringLiteral("Nota"),
    QStringLiteral("cuvCuotasVenta")};
enum Fac { fID, fFecha, fTipo, fNro, fMontoDoc, fNroCuota, fFechaVto, fMonto, fPagado, fDeuda, fPago, fNota, fCuota };

// Used twice: as the text for a result code that mensajeComun does not know, and by
// checkVerificarCorbro once a stored collection that failed its check has been deleted. It asks
// the user to enter the collection again, so it belongs only where nothing stayed stored.
const QString kAtencion = QStringLiteral("ATENCIÓN!!!  ERROR AL CARGAR EL COBRO!!! ") + QChar(13) +
                          QStringLiteral("INTENTE NUEVAMENTE LA CARGA");

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tDbl() { return QMetaType::fromType<double>(); }
// An invalid QMetaType, that is, a column with no declared type. The line amount is such a column,
// and agregarLinea puts either a Currency or a formatted text in it.
QMetaType tVar() { return QMetaType(); }

// Names and types pair up by position. Each call makes a new table, so a member that receives the
// result no longer points to the table a grid model was given before; refrescarGrillas hands the
// models the current ones.
RecordsetPtr nuevaTabla(const QStringList& names, std::vector<QMetaType> types)
{
    auto rs = std::make_shared<Recordset>();
    rs->open(names, std::move(types));
    return rs;
}

int decimales() { return SessionSettings().CANT_DECIMALES; }

// The amount text: the Argentine form with CANT_DECIMALES decimals ("1.234,50").
QString textoImporte(Currency c) { return formatNumber(c, decimales()); }

// An amount held by a line or a cell (a fixed-point value or an amount text), 0 when blank.
Currency importe(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    // Amount cells may hold regional text such as "1.234,50", written by textoImporte or
    // formatNumber or typed by the user, so text goes through parseAmount. A text that does not
    // parse counts as 0 in the totals instead of stopping them.
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return CCur(v);
}

// The number columns of the documents table are declared double, so a missing or Null field is
// stored there as 0.
double CDblOr0(const QVariant& v) { return !v.isValid() || v.isNull() ? 0.0 : CDbl(v); }

// One value as the list writers of the payment lines send it: points dropped, commas as points,
// then escaped.
QString valorXml(const QVariant& v)
{
    // Relies on CStr writing the decimal sign as a comma. A text with a decimal point would lose
    // it in the next step: "100.5" would be sent as "1005".
    QString t = CStr(v);
    // The points must go before the commas are changed: "1.234,50" becomes "1234,50" and then
    // "1234.50". In the opposite order the new decimal point would be removed too, giving
    // "123450".
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return xmlEscape(t);
}

// Rows writer of the deletion texts: the field's text with "," as ".", Null as 0.
QString valorFila(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QStringLiteral("0");
    QString t = CStr(v);
    // Unlike valorXml this keeps the points, since it is fed with fields read straight from a
    // procedure and not with grouped amount texts: "100,5" becomes "100.5".
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return xmlEscape(t);
}

// Writes one File element per row. Each pair gives the attribute name the deletion procedure reads
// and the recordset field that fills it, so the two names may differ.
QString filasXml(const Recordset& rs, const QList<std::pair<QString, QString>>& atributos)
{
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        out += QStringLiteral("<File ");
        for (const auto& [attr, field] : atributos) {
            // A field that the recordset does not have is passed on as an invalid value, which
            // valorFila writes as "0". The attribute is therefore present in every row, but a
            // misspelt field name shows up only as zeros.
            const int c = rs.fieldIndex(field);
            out += QLatin1Char(' ') + attr + QStringLiteral("=\"") + valorFila(c < 0 ? QVariant() : rs.at(r, c)) +
                   QLatin1Char('"');
        }
        out += QStringLiteral("/>");
    }
    return out + QStringLiteral("</ROOT>");
}

// First column (or the named one) of the first row of a procedure, invalid when no row.
QVariant primerValor(const QString& proc, const QVariantList& args, const QString& column = QString())
{
    Recordset rs = CallProcedureRecordset(proc, args);
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    if (column.isEmpty()) return rs.value(0);
    // No row, a missing column and a Null field all look alike to a caller that tests isNull,
    // because an invalid QVariant is also null. Callers need no separate test for an empty answer.
    const int c = rs.fieldIndex(column);
    return c < 0 ? QVariant() : rs.value(c);
}

// Takes the second column by position, whatever its name, so it depends on the column order of the
// procedure's result. With no row or fewer than two columns the answer is an invalid value.
QVariant segundaColumna(const QString& proc, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(proc, args);
    if (rs.RecordCount() == 0 || rs.fieldCount() < 2) return {};
    rs.MoveFirst();
    return rs.value(1);
}

void appendRow(Recordset& rs, std::vector<QVariant> row)
{
    // Brings the row to the table's width: a short one is filled up with null cells, and cells
    // beyond the last column are dropped.
    row.resize(size_t(rs.fieldCount()));
    rs.appendRow(std::move(row));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Texts and messages.

QString CollectionPaymentLinesXml(const Recordset& rsDetalle)
{
    // Sends 15 of the 19 columns. The shown form, bank name and two dates stay out: the server
    // gets the ids and the FechaEmisionSave and FechadeCobroSave texts instead. That is why a date
    // corrected in the grid must also be copied to its hidden column.
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rsDetalle.RecordCount(); ++r) {
        out += QStringLiteral("<File ");
        for (const auto& [attr, field] : kAtributos)
            out += QLatin1Char(' ') + QLatin1String(attr) + QStringLiteral("=\"") + valorXml(rsDetalle.at(r, field)) +
                   QLatin1Char('"');
        out += QStringLiteral("/>");
    }
    return out + QStringLiteral("</ROOT>");
}

namespace {
// Texts for the result codes that collections and receipts share. An unknown code gives an empty
// text, which tells cobroResultMessage and reciboResultMessage to use their own fallback, so a new
// code needs its case here to be explained in both windows.
QString mensajeComun(int code)
{
    const QString p = QStringLiteral("Error al cargar el cobro: ");
    switch (code) {
    case -1: return p + QStringLiteral("error al cargar el cobro");
    case -2: return p + QStringLiteral("se modificó el importe a cobrar");
    case -3: return p + QStringLiteral("monto de recibo insuficiente para cancelar el cobro");
    case -4: return p + QStringLiteral("error al cargar un detalle de cobro");
    case -5: return p + QStringLiteral("error al cargar el movimiento en la caja");
    case -6: return p + QStringLiteral("monto de nota de credito insuficiente para cancelar el cobro");
    case -7: return p + QStringLiteral("error al cargar un cheque");
    case -8: return p + QStringLiteral("error al cargar el recibo");
    case -9: return p + QStringLiteral("Recibo eliminado durante la carga del cobro");
    case -10: return p + QStringLiteral("Nota de crédito anulada durante la carga del cobro");
    case -11: return p + QStringLiteral("Factura anulada durante la carga del cobro");
    case -12: return p + QStringLiteral("Nota de debito anulada durante la carga del cobro");
    case -13: return p + QStringLiteral("la factura está retenida o sin autorizar: su cuota no se cobra hasta que se autorice");
    case -14: return p + QStringLiteral("Erro no especificado, vuelva a intentar esta operación");
    case -15: return p + QStringLiteral("Cuota cancelada por otro usuario durante la carga del cobro");
    default: return {};
    }
}
} // namespace

QString cobroResultMessage(int code)
{
    // Zero and positive codes are not errors and give no text. A negative code without its own
    // text, such as -30, gives the general warning in kAtencion.
    if (code >= 0) return {};
    const QString m = mensajeComun(code);
    return m.isEmpty() ? kAtencion : m;
}

QString reciboResultMessage(int code)
{
    if (code >= 0) return {};
    const QString m = mensajeComun(code);
    // Here an unknown code is shown with its number: -30 gives "Error al cargar el cobro: -30".
    return m.isEmpty() ? QStringLiteral("Error al cargar el cobro: ") + QString::number(code) : m;
}

// ---------------------------------------------------------------------------------------------
// Tables and grids.

clsAppVentasCobros::clsAppVentasCobros() = default;
clsAppVentasCobros::~clsAppVentasCobros() = default;

// m_models is keyed by the address of the table member, not by the table. Reading *member here
// therefore gives the table the member holds now, even when it was replaced after the grid was
// bound.
void clsAppVentasCobros::refrescarGrillas()
{
    for (auto& [member, model] : m_models)
        if (model) model->setRecordset(*member);
}

CobrosGridModel* clsAppVentasCobros::modelDetalle() const
{
    // The result is null when the table was created without a grid, so every caller tests it
    // before refreshing.
    const auto it = m_models.find(&rsDetalle);
    return it == m_models.end() ? nullptr : it->second;
}

CobrosGridModel* clsAppVentasCobros::modelFacturas() const
{
    const auto it = m_models.find(&rsProductos);
    return it == m_models.end() ? nullptr : it->second;
}

// Starts an empty line table, dropping any lines held before. With no grid it stops after creating
// the table, which is how agregarLinea and setCobroToEdit prepare an object that no window has set
// up.
void clsAppVentasCobros::IniciaGrillaDetalle(QTableView* grd)
{
    rsDetalle = nuevaTabla(kDetalle, {tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tInt(), tInt(),
                                      tInt(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tInt()});
    if (!grd) return;
    CobrosGridModel* m = enlazarGrilla(grd, rsDetalle, QStringLiteral("DETALLE"));
    m->setButtonColumn(QStringLiteral("B"));
    m->setAlineacion(dLocalidad, Qt::AlignLeft);
    m->setAlineacion(dFecEmision, Qt::AlignHCenter);
    m->setAlineacion(dFecCobro, Qt::AlignHCenter);
    m->setAlineacion(dMonto, Qt::AlignRight);
    m->setFormato(dMonto, CobrosGridModel::Formato::Importe);  // "100,50", not "100,5"
    m->setFormato(dFecEmision, CobrosGridModel::Formato::Fecha);
    m->setFormato(dFecCobro, CobrosGridModel::Formato::Fecha);
    const int anchos[] = {2000, 2000, 1000, 2000, 1000, 1000, 1000, 1000};
    // The widths cover the eight visible columns, 0 to 7, and the next loop hides 8 to 18. The
    // number 8 must follow the split in enum Det: with a wrong value an id column would appear or
    // a visible one vanish.
    for (int c = 0; c < 8; ++c) anchoColumna(grd, c, anchos[c]);
    for (int c = 8; c < kDetalle.size(); ++c) grd->setColumnHidden(c, true);
    // Index 19, one past the last field, is the button column added by setButtonColumn, which has
    // no field in the table.
    anchoColumna(grd, kDetalle.size(), 245);
    // The issue date, the collection date and the holder may be corrected in the grid. A date
    // must be one, and a line that sends that date ("yyyymmdd") sends the corrected one.
    for (int c : {dFecEmision, dFecCobro, dTitular}) m->setEditable(c);
    // Runs on a value the user enters in one of the three editable columns. The holder passes with
    // any text; a date that parseDate rejects is reported and refused by returning false, so the
    // handler below can rely on a text that parses.
    m->setValidador([](int, int col, const QVariant& v) {
        QDate d;
        if (col == dTitular || parseDate(v.toString().trimmed(), &d)) return true;
        MsgBox(invalidDateMessage(), vbExclamation);
        return false;
    });
    QObject::connect(m, &CobrosGridModel::celdaEditada, m, [m](int row, int col, const QVariant&) {
        if (col != dFecEmision && col != dFecCobro) return;
        // The table is taken from the model at the moment of the edit, not captured when the grid
        // is set up, because refrescarGrillas may have given the model another one.
        Recordset& rs = *m->recordset();
        QDate d;
        parseDate(CStr(rs.at(row, col)).trimmed(), &d);
        // Puts a real date back in the cell in place of the typed text, so it holds the same kind
        // of value as the lines that agregarLinea writes.
        rs.setAt(row, col, d);
        const int envio = col == dFecEmision ? dEmisionSave : dCobroSave;
        // Only a line that already sends this date gets the new one. A line of kind 3 shows an
        // issue date but leaves FechaEmisionSave empty, so correcting that date changes the
        // display and nothing that is sent; for a cheque, 5 March 2024 replaces the hidden text
        // with "20240305".
        if (!CStr(rs.at(row, envio)).isEmpty()) rs.setAt(row, envio, toYmd(d));
    });
    m_models[&rsDetalle] = m;
}

// Table of the receipt that an overpaid collection leaves. setRecibos keeps it at no row or one
// row, and does nothing at all until this method has created the table.
void clsAppVentasCobros::IniciaGrillaRecibos(QTableView* grd)
{
    rsRecibos = nuevaTabla({QStringLiteral("Descripcion"), QStringLiteral("Monto")}, {tVar(), tVar()});
    if (!grd) return;
    CobrosGridModel* m = enlazarGrilla(grd, rsRecibos, QStringLiteral("RECIBOS"));
    m->setAlineacion(1, Qt::AlignRight);
    anchoColumna(grd, 0, 5000);
    anchoColumna(grd, 1, 1000);
    m_models[&rsRecibos] = m;
}

void clsAppVentasCobros::IniciaGrillaCheques()
{
    rsCheques = nuevaTabla({QStringLiteral("Banco"), QStringLiteral("Nro Cheque"), QStringLiteral("Fec Emision"),
                            QStringLiteral("Fec Cobro"), QStringLiteral("Titular"), QStringLiteral("Monto"),
                            QStringLiteral("idFormaPago"), QStringLiteral("intBancoId"), QStringLiteral("Localidad"),
                            QStringLiteral("FechadeCobroSave"), QStringLiteral("FechaEmisionSave")},
                           {tVar(), tVar(), tVar(), tVar(), tVar(), tVar(), tInt(), tInt(), tVar(), tVar(), tVar()});
}

void clsAppVentasCobros::IniciaGrillaDepositos()
{
    rsDepositos = nuevaTabla({QStringLiteral("NroDeposito"), QStringLiteral("Fecha"), QStringLiteral("Monto"),
                              QStringLiteral("idFormaPago"), QStringLiteral("intCtaId"),
                              QStringLiteral("FechadeCobroSave"), QStringLiteral("idTarjeta")},
                             {tVar(), tVar(), tVar(), tInt(), tInt(), tVar(), tInt()});
}

// Starts an empty documents table, with or without a grid. The Pago column is left untyped because
// setMontosGrillaFacturas writes formatted text there, while the figures read from the server go
// into double columns.
void clsAppVentasCobros::IniciaGrillaFacturas(QTableView* grd)
{
    rsProductos = nuevaTabla(kFacturas, {tVar(), tVar(), tVar(), tDbl(), tDbl(), tDbl(), QMetaType::fromType<QDate>(),
                                         tDbl(), tDbl(), tDbl(), tVar(), tVar(), tVar()});
    if (!grd) return;
    CobrosGridModel* m = enlazarGrilla(grd, rsProductos, QStringLiteral("DOCUMENTOS"));
    m->setFormato(fFecha, CobrosGridModel::Formato::Fecha);
    m->setFormato(fFechaVto, CobrosGridModel::Formato::Fecha);
    // The instalment number shows in the amount format, decimals included ("1,00"), as the
    // documents grid has always shown it.
    for (int c : {fMontoDoc, fNroCuota, fMonto, fPagado, fDeuda, fPago}) m->setFormato(c, CobrosGridModel::Formato::Importe);
    // A document not numbered yet shows so, never "0".
    m->setFormato(fNro, CobrosGridModel::Formato::Documento);
    m->setAlineacion(fTipo, Qt::AlignHCenter);
    // Counts on the enum being continuous from fNro to fPago, so a column inserted between them is
    // right-aligned as well.
    for (int c = fNro; c <= fPago; ++c) m->setAlineacion(c, Qt::AlignRight);
    // The user may change how much goes to each document. Such a change lasts until
    // setMontosGrillaFacturas runs again, which rewrites the whole column.
    m->setEditable(fPago);
    anchoColumna(grd, fID, 100);
    anchoColumna(grd, fTipo, 600);
    for (int c : {fFecha, fNro, fMontoDoc, fNroCuota, fFechaVto, fMonto, fPagado, fDeuda, fPago, fNota})
        anchoColumna(grd, c, 1000);
    // The document id and the instalment id are hidden, not left out: getXMLCuotas sends both as
    // IDDoc and CuotaID.
    grd->setColumnHidden(fID, true);
    grd->setColumnHidden(fCuota, true);
    m_models[&rsProductos] = m;
}

// ---------------------------------------------------------------------------------------------
// The payment-line engine.

QVariant clsAppVentasCobros::addDetalleCobro(int cboTipoCobId, Currency dblMonto, int intBancoId, const QString& NroCheque,
                                             const QString& strLocalidad, const QDate& dtmFechaEmision,
                                             const QDate& dtmFechaCobro, const QString& titular, int IdTarjeta,
                                             const QString& strSucursal, const QString& strNroCta, int intCiudadId,
                                             const QString& strCuitTitular, int intTipoCheque)
{
    // The entry for new lines: it asks agregarLinea to merge, so adding a form of kind 0 or 7
    // again, or the same document of kind 2, changes the existing line. setReciboToEdit calls
    // agregarLinea directly to avoid that.
    return agregarLinea(cboTipoCobId, dblMonto, intBancoId, NroCheque, strLocalidad, dtmFechaEmision, dtmFechaCobro,
                        titular, IdTarjeta, strSucursal, strNroCta, intCiudadId, strCuitTitular, intTipoCheque, true);
}

// Adds or updates one payment line. The kind (fcoTipoBanco) of the form decides which arguments
// are kept and in which columns. intBancoId in particular changes its role: a document id stored
// in intReciboId for kind 2, a bank for kinds 1 and 5, an account for kind 3 and a card for kind
// 6. The return value is an invalid QVariant on every path, so a caller that must know whether a
// line was added has to compare getDetallesCount, remembering that a merge leaves the count as it
// was.
QVariant clsAppVentasCobros::agregarLinea(int cboTipoCobId, Currency dblMonto, int intBancoId, const QString& NroCheque,
                                          const QString& strLocalidad, const QDate& dtmFechaEmision,
                                          const QDate& dtmFechaCobro, const QString& titular, int IdTarjeta,
                                          const QString& strSucursal, const QString& strNroCta, int intCiudadId,
                                          const QString& strCuitTitular, int intTipoCheque, bool fusionar)
{
    if (!rsDetalle) IniciaGrillaDetalle(nullptr);
    Recordset& rs = *rsDetalle;
    Recordset forma = CallProcedureRecordset(QStringLiteral("getFormaCobroDesc"), {cboTipoCobId});
    if (forma.RecordCount() == 0) return {}; // an unknown form of payment adds nothing
    forma.MoveFirst();
    const int kind = CLng(forma.value(QStringLiteral("fcoTipoBanco")));
    const QString descripcion = CStr(forma.value(QStringLiteral("fcoDescripcion")));
    // Rounded once, here: the line, the total and the stored amount are the same figure.
    const Currency monto = roundAmount(dblMonto, decimales());

    // Cells that are not listed stay null. The table's cursor is left on the new row, and since
    // delProducto removes the row under the cursor, a deletion right after an addition takes the
    // line just added unless the cursor is moved first.
    auto nueva = [&](std::initializer_list<std::pair<int, QVariant>> valores) {
        std::vector<QVariant> row(size_t(rs.fieldCount()));
        for (const auto& [c, v] : valores) row[size_t(c)] = v;
        rs.appendRow(std::move(row));
        rs.Move(rs.RecordCount() - 1);
    };

    // Kinds 0 and 7 can be merged by form alone, while kind 2 also compares the document id. The
    // other kinds append a line each time, because two cheques of the same form are two separate
    // payments.
    if (kind == 0 || kind == 7 || kind == 2) {
        const bool documento = kind == 2;
        int existente = -1;
        if (fusionar) {
            for (int r = 0; r < rs.RecordCount() && existente < 0; ++r) {
                const bool mismaForma = CLng(rs.at(r, dTipoCob)) == cboTipoCobId;
                // A document line is the same only under the same form and the same id: a
                // credit note and a receipt that share an id are two documents.
                if (documento ? (mismaForma && !rs.at(r, dRecibo).isNull() && CLng(rs.at(r, dRecibo)) == intBancoId)
                              : mismaForma)
                    existente = r;
            }
        }
        if (existente >= 0) {
            // The new amount replaces the old one and is not added to it: a line of 100 entered
            // again with 250 becomes 250, not 350. The caller must pass the full amount.
            rs.setAt(existente, dMonto, QVariant::fromValue(monto));
            rs.Move(existente);
        } else if (rs.RecordCount() == 0) {
            nueva({{dForma, descripcion}, {dMonto, QVariant::fromValue(monto)}, {dTipoCob, cboTipoCobId},
                   {dLocalidadId, 0}, {dTipoCheque, 0}});
            // For kind 2 the id arrives in intBancoId but is kept in the intReciboId column, the
            // one the merge test above compares. The bank id column stays empty.
            if (documento) rs.setAt(rs.RecordCount() - 1, dRecibo, intBancoId);
        } else {
            // From the second line on the amount is stored as text, while the first line holds a
            // Currency. Code that reads dMonto must go through importe, which accepts both.
            nueva({{dForma, descripcion}, {dMonto, textoImporte(monto)}, {dTipoCob, cboTipoCobId}});
            if (documento) rs.setAt(rs.RecordCount() - 1, dRecibo, intBancoId);
        }
    } else if (kind == 1 || kind == 5) {
        const QVariant banco = primerValor(QStringLiteral("getBancoDesc"), {intBancoId});
        // Each date is stored twice: as a date for the grid and, through toYmd, as the text that
        // is sent. Both must be filled, because CollectionPaymentLinesXml reads only the second.
        nueva({{dForma, descripcion}, {dMonto, textoImporte(monto)}, {dBanco, CStr(banco)}, {dNroCheque, NroCheque},
               {dLocalidad, strLocalidad}, {dFecEmision, dtmFechaEmision}, {dFecCobro, dtmFechaCobro},
               {dTitular, titular}, {dTipoCob, cboTipoCobId}, {dBancoId, intBancoId},
               {dEmisionSave, toYmd(dtmFechaEmision)}, {dCobroSave, toYmd(dtmFechaCobro)}, {dSuc, strSucursal},
               {dCta, strNroCta}, {dLocalidadId, intCiudadId}, {dCuit, strCuitTitular}, {dTipoCheque, intTipoCheque}});
    } else if (kind == 3) {
        // The bank column shows the account name, followed by the card when there is one, as in
        // "account - card". With account id 0 nothing is looked up and the column stays blank,
        // even if a card was given.
        QString cuenta;
        if (intBancoId != 0) {
            cuenta = CStr(segundaColumna(QStringLiteral("getCajaBancoCajaById"), {intBancoId}));
            if (IdTarjeta != 0)
                cuenta = cuenta.trimmed() + QStringLiteral(" - ") +
                         CStr(primerValor(QStringLiteral("getTarjetaCreditoById"), {IdTarjeta}, QStringLiteral("tjcDescrip"))).trimmed();
        }
        // Only the collection date gets its hidden text here. The issue date is shown but
        // FechaEmisionSave stays empty, so it is sent blank.
        nueva({{dLocalidadId, 0}, {dTipoCheque, 0}, {dForma, descripcion}, {dMonto, QVariant::fromValue(monto)},
               {dBanco, cuenta}, {dNroCheque, NroCheque}, {dLocalidad, strLocalidad}, {dFecEmision, dtmFechaEmision},
               {dTipoCob, cboTipoCobId}, {dFecCobro, dtmFechaCobro}, {dCobroSave, toYmd(dtmFechaCobro)},
               {dBancoId, intBancoId}});
    } else if (kind == 4) {
        // Here the NroCheque argument is placed in the bank column, and the number column stays
        // empty. The dates are not kept for this kind.
        nueva({{dTipoCob, cboTipoCobId}, {dForma, descripcion.trimmed()}, {dMonto, QVariant::fromValue(monto)},
               {dBanco, NroCheque}, {dLocalidad, strLocalidad}, {dBancoId, intBancoId}, {dTitular, titular},
               {dSuc, strSucursal}});
    } else if (kind == 6) {
        // intBancoId is a card id here, from which the bank's name is looked up. With a value in
        // IdTarjeta the column reads "card - bank"; with 0 it shows the bank name alone.
        const QString banco = CStr(segundaColumna(QStringLiteral("getBancoByTarjetaId"), {intBancoId}));
        const QString tarjeta =
            IdTarjeta == 0 ? banco
                           : CStr(primerValor(QStringLiteral("getTarjetaCreditoById"), {IdTarjeta}, QStringLiteral("tjcDescrip"))).trimmed() +
                                 QStringLiteral(" - ") + banco.trimmed();
        nueva({{dForma, descripcion}, {dMonto, QVariant::fromValue(monto)}, {dBanco, tarjeta}, {dNroCheque, NroCheque},
               {dLocalidad, strLocalidad}, {dFecCobro, dtmFechaCobro}, {dTipoCob, cboTipoCobId}, {dTarjeta, IdTarjeta},
               {dBancoId, intBancoId}, {dCobroSave, toYmd(dtmFechaCobro)}});
    } else {
        // Leaves before the total is recalculated, which is right because no line has changed.
        return {}; // kind 8 and any other: nothing recorded
    }
    // Only dblMontoDetalle is brought up to date. The documents' payments and the excess receipt
    // still reflect the earlier total until setMontosGrillaFacturas and setRecibos are called, in
    // that order.
    recalcularTotal();
    return {};
}

// Adds up all the lines again instead of adjusting the old total, so additions, replacements and
// deletions need no separate arithmetic. The sum is kept in fixed point and becomes a double only
// at the end: 0,10 plus 0,20 is exactly 0,30 when later compared with a debt.
void clsAppVentasCobros::recalcularTotal()
{
    Currency total;
    if (rsDetalle)
        for (int r = 0; r < rsDetalle->RecordCount(); ++r) total += importe(rsDetalle->at(r, dMonto));
    dblMontoDetalle = total.toDouble();
    if (CobrosGridModel* m = modelDetalle()) m->refresh();
}

// Removes the line under the table's cursor, so the caller must first place the cursor on the row
// the user chose. Without a table, without lines or with the cursor outside the rows nothing
// happens.
void clsAppVentasCobros::delProducto()
{
    if (!rsDetalle || rsDetalle->RecordCount() == 0) return;
    const int r = rsDetalle->AbsolutePosition();
    if (r < 0 || r >= rsDetalle->RecordCount()) return;
    rsDetalle->removeRow(r);
    // Removing the last row can leave the cursor past the end; it is moved back to the new last
    // row so that the next deletion finds a valid position.
    if (rsDetalle->AbsolutePosition() >= rsDetalle->RecordCount()) rsDetalle->MoveLast();
    recalcularTotal();
    // Compares the new total with the amount to settle as setMontosGrillaFacturas last left it;
    // the Pago column is not touched. With lines of 1000 and 500 against a debt of 1200 the
    // receipt was 300; without the 500 line the total of 1000 no longer exceeds 1200 and the
    // receipt row goes.
    setRecibos();
}

int clsAppVentasCobros::getDetallesCount() const
{
    return rsDetalle ? rsDetalle->RecordCount() : 0;
}

QString clsAppVentasCobros::getXMLDetalles() const
{
    // Without a table the result is the same empty ROOT that a table with no lines gives, so the
    // procedures receive one form of empty list.
    return rsDetalle ? CollectionPaymentLinesXml(*rsDetalle) : QStringLiteral("<ROOT></ROOT>");
}

// ---------------------------------------------------------------------------------------------
// Documents being collected.

void clsAppVentasCobros::setGrillaFacturas(int intClienteId, int intTipoDocId)
{
    // Reset before the query, because dblMontoTotalDeuda is the cap setMontosGrillaFacturas
    // applies; the debt of a customer loaded earlier must not remain in it.
    dblMontoTotalDeuda = 0;
    if (!rsProductos) IniciaGrillaFacturas(nullptr);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCuotasPendientesCobro"), {intClienteId, intTipoDocId});
    // The list is the customer's documents as now read: loaded again (after a lost server), it
    // replaces what an earlier load left, never adds to it.
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(rsProductos->RecordCount() - 1);
    Currency deuda;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        // The values follow the order of kFacturas. Pago starts at 0 and the note empty: how much
        // goes to each document is decided later by setMontosGrillaFacturas or by the user.
        appendRow(*rsProductos, {rs[QStringLiteral("fvtFacturaVentaId")], rs[QStringLiteral("fvtFechaImpresion")],
                                 rs[QStringLiteral("Tipo")], CDblOr0(rs[QStringLiteral("fvtNroFactura")]),
                                 CDblOr0(rs[QStringLiteral("fvtTotal")]), CDblOr0(rs[QStringLiteral("cuvNroCuota")]),
                                 rs[QStringLiteral("cuvFechaVto")], CDblOr0(rs[QStringLiteral("cuvMonto")]),
                                 CDblOr0(rs[QStringLiteral("cuvPagado")]), CDblOr0(rs[QStringLiteral("Deuda")]), 0,
                                 QString(), rs[QStringLiteral("cuvCuotasVenta")]});
        deuda += importe(rs[QStringLiteral("Deuda")]);
    }
    dblMontoTotalDeuda = deuda.toDouble();
    // Puts the cursor on the first document, from where movenext advances.
    rsProductos->MoveFirst();
    if (CobrosGridModel* m = modelFacturas()) m->refresh();
}

void clsAppVentasCobros::movenext()
{
    // Stops at the end of the table and does not wrap, so extra calls do no harm.
    if (rsProductos && !rsProductos->eof()) rsProductos->MoveNext();
}

// Spreads the total of the lines over the documents in list order, paying each one in full until
// the money runs out. With 1500 and debts of 1000 and 700 the first gets 1000 and the second 500,
// and later ones get 0. Every Pago cell is rewritten, including those the user typed.
void clsAppVentasCobros::setMontosGrillaFacturas()
{
    // Set before the table is tested: without documents the amount to settle equals the lines'
    // total, so setRecibos finds no excess.
    dblMontoTotalACancelar = dblMontoDetalle;
    if (!rsProductos) return;
    const int dec = decimales();
    Currency resto = Currency::fromDouble(dblMontoDetalle);
    for (int r = 0; r < rsProductos->RecordCount(); ++r) {
        const Currency deuda = importe(rsProductos->at(r, fDeuda));
        // When the remainder equals the debt the other branch runs with the same effect: the
        // document gets the whole remainder and 0 is left. Past this point the remainder is still
        // above 0.
        if (resto > deuda) {
            rsProductos->setAt(r, fPago, formatNumber(deuda, dec));
            resto = roundAmount(resto - deuda, dec);
        } else {
            rsProductos->setAt(r, fPago, formatNumber(resto, dec));
            resto = Currency();
        }
    }
    // The amount to settle is the smaller of the lines' total and the debt. Lines of 2000 against
    // a debt of 1700 give 1700, and setRecibos turns the other 300 into a receipt. Without this
    // cap the two totals would be equal and the excess would go unnoticed.
    if (dblMontoTotalACancelar > dblMontoTotalDeuda) dblMontoTotalACancelar = dblMontoTotalDeuda;
    if (CobrosGridModel* m = modelFacturas()) m->refresh();
}

// Adds the Pago cells as they stand, including amounts typed by the user, so the result can differ
// from dblMontoTotalACancelar after a manual change.
Currency clsAppVentasCobros::sumaPagos() const
{
    Currency s;
    if (rsProductos)
        for (int r = 0; r < rsProductos->RecordCount(); ++r) s += importe(rsProductos->at(r, fPago));
    return s;
}

// Keeps the receipt row in step with the excess of the lines over the amount to settle. It needs
// current values in dblMontoDetalle and dblMontoTotalACancelar, so it comes after recalcularTotal
// and setMontosGrillaFacturas.
void clsAppVentasCobros::setRecibos()
{
    if (!rsRecibos) return;
    const Currency detalle = Currency::fromDouble(dblMontoDetalle);
    const Currency aCancelar = Currency::fromDouble(dblMontoTotalACancelar);
    // Both totals are turned back into fixed point first, so that equal amounts compare as equal.
    // An exact payment leaves no receipt row.
    if (detalle <= aCancelar) {
        if (rsRecibos->RecordCount() > 0) rsRecibos->removeRow(0);
    } else {
        if (rsRecibos->RecordCount() == 0)
            rsRecibos->appendRow(std::vector<QVariant>{QStringLiteral("Por saldo acreedor Cobro"), QVariant()});
        // The row is created once and then only its amount changes. For 2000 against 1700 with two
        // decimals the cell reads "300,00"; getXMLRecibos sends it as "300.00".
        rsRecibos->setAt(0, 1, formatNumber(detalle - aCancelar, decimales()));
    }
    rsRecibos->MoveFirst();
    const auto it = m_models.find(&rsRecibos);
    if (it != m_models.end() && it->second) it->second->refresh();
}

// ---------------------------------------------------------------------------------------------
// Balances.

double clsAppVentasCobros::getReciboMonto(int intReciboId)
{
    // An unknown receipt and one with a Null amount both give 0, so the caller sees no balance to
    // use in either case.
    const QVariant v = primerValor(QStringLiteral("getVentasRecibosMontoById"), {intReciboId});
    return v.isNull() ? 0.0 : CDbl(v);
}

double clsAppVentasCobros::getNotaCreditoMonto(int intNotaCreditoId)
{
    const QVariant v = primerValor(QStringLiteral("getVentasNotaCreditoMontoById"), {intNotaCreditoId});
    return v.isNull() ? 0.0 : CDbl(v);
}

Currency clsAppVentasCobros::getMontoNotaCreditoByCliIdCentroId(int intClienteId, int intCentroId, int intTipoDocId)
{
    // importe turns a missing row or a Null sum into 0, so a customer without credit notes needs
    // no special case.
    return importe(primerValor(QStringLiteral("getVentasSumaNotaCreditoByCliIdTipoDoc"), {intClienteId, intCentroId, intTipoDocId}));
}

Currency clsAppVentasCobros::getMontoReciboByCliIdCentroId(int intClienteId, int intCentroId, int intTipoDocId)
{
    return importe(primerValor(QStringLiteral("getVentasSumaReciboByCliIdTipoDoc"), {intClienteId, intCentroId, intTipoDocId}));
}

// ---------------------------------------------------------------------------------------------
// Storage.

QString clsAppVentasCobros::getXMLCuotas() const
{
    // Sends every document in the list, also those with a payment of 0. The amounts pass through
    // valorXml, so a Pago text of "1.000,00" is sent as "1000.00".
    QString out = QStringLiteral("<ROOT>");
    if (rsProductos) {
        const std::pair<const char*, int> attrs[] = {{"IDDoc", fID}, {"Tipo", fTipo}, {"NroCuota", fNroCuota},
                                                     {"Pago", fPago}, {"CuotaID", fCuota}};
        for (int r = 0; r < rsProductos->RecordCount(); ++r) {
            out += QStringLiteral("<File ");
            for (const auto& [a, c] : attrs)
                out += QLatin1Char(' ') + QLatin1String(a) + QStringLiteral("=\"") + valorXml(rsProductos->at(r, c)) +
                       QLatin1Char('"');
            out += QStringLiteral("/>");
        }
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasCobros::getXMLRecibos() const
{
    // Only the amount is sent; the row's description exists just for the grid. Without an excess
    // the list is empty and the collection creates no receipt from it.
    QString out = QStringLiteral("<ROOT>");
    if (rsRecibos)
        for (int r = 0; r < rsRecibos->RecordCount(); ++r)
            out += QStringLiteral("<File  Monto=\"") + valorXml(rsRecibos->at(r, 1)) + QStringLiteral("\"/>");
    return out + QStringLiteral("</ROOT>");
}

// Stores the collection and then has the server check it. A positive result is the new
// collection's id. A negative one is a refusal or a failed check, and 0 means that the server gave
// no answer or answered 0. Refusals and a missing answer are already reported here, so the caller
// should not show them again.
int clsAppVentasCobros::addCobro(int intClienteId, int intCajaId, int inttipodoc, const QDate& dtmFecha)
{
    // The three texts are built once and kept, so that the log entry written after a failed check
    // holds exactly what was sent to the server.
    const QString detalle = getXMLDetalles();
    const QString recibos = getXMLRecibos();
    const QString cuotas = getXMLCuotas();
    Command cmd(MainConnection(), QStringLiteral("addVentaCobro"));
    cmd.addParameter(QStringLiteral("intClienteId"), adInteger, adParamInput, 0, intClienteId);
    cmd.addParameter(QStringLiteral("RenglonesCuotasXML"), adLongVarWChar, adParamInput, 1073741823, cuotas);
    cmd.addParameter(QStringLiteral("RenglonesRecibosXML"), adLongVarWChar, adParamInput, 1073741823, recibos);
    cmd.addParameter(QStringLiteral("RenglonesDetalleXML"), adLongVarWChar, adParamInput, 1073741823, detalle);
    cmd.addParameter(QStringLiteral("cobFecha"), adVarChar, adParamInput, 100, toYmd(dtmFecha));
    cmd.addParameter(QStringLiteral("intCajaId"), adInteger, adParamInput, 0, intCajaId);
    cmd.addParameter(QStringLiteral("intTipoDocId"), adInteger, adParamInput, 0, inttipodoc);
    const QVariant rta = MainFunctions().GetStoreProcedureRta(cmd);
    // A missing answer is shown with the text of code -1, yet the caller gets 0, not a negative
    // code. addReciboVenta returns -1 in the same situation.
    if (rta.isNull()) {
        MsgBox(cobroResultMessage(-1), vbCritical);
        return 0;
    }
    const int res = CLng(rta);
    if (res < 0) {
        MsgBox(cobroResultMessage(res), vbCritical);
        return res;
    }
    if (res == 0) return 0;
    // The collection is already stored at this point. If the check fails, the caller receives the
    // check's negative answer and not the id, and so must not go on as if the collection could be
    // used.
    const int check = checkVerificarCorbro(res);
    if (check < 0) {
        const QString info = QStringLiteral("intClienteId: ") + QString::number(intClienteId) +
                             QStringLiteral("| RenglonesCuotasXML: ") + cuotas + QStringLiteral("| RenglonesRecibosXML: ") +
                             recibos + QStringLiteral("| RenglonesDetalleXML: ") + detalle + QStringLiteral("| cobFecha: ") +
                             toYmd(dtmFecha) + QStringLiteral("| intCajaId: ") + QString::number(intCajaId) +
                             QStringLiteral("| intTipoDocId: ") + QString::number(inttipodoc);
        MainFunctions().addLog(QStringLiteral("error en la postcarga del cobro"), info);
        return check;
    }
    return res;
}

int clsAppVentasCobros::checkVerificarCorbro(int pCobroID)
{
    Command cmd(MainConnection(), QStringLiteral("checkCobroCargardo"));
    cmd.addParameter(QStringLiteral("pCobroId"), adInteger, adParamInput, 0, pCobroID);
    // Only an answer of -1 makes this method act; any other is passed back as it is, and addCobro
    // treats the negative ones as a failure.
    const int answer = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (answer == -1) {
        // Named by its number, read before the deletion may take it away.
        const QVariant nro = primerValor(QStringLiteral("getVentasCobrosById"), {pCobroID}, QStringLiteral("cobNro"));
        // A collection whose number is missing or 0 is described as having none, so the message
        // does not show "número 0".
        const QString cobro = nro.isValid() && !nro.isNull() && CLng(nro) != 0
                                  ? QStringLiteral("El cobro número %1").arg(CLng(nro))
                                  : QStringLiteral("El cobro sin número");
        // The collection is deleted only through its deletion checks; the user is asked to enter
        // it again only when it is gone.
        const int borrado = Delete(pCobroID);
        // Delete returns a positive value only when the collection is gone. A result of 0 means
        // one of its checks refused, and a negative one that the server did; in both cases Delete
        // has shown its reason, and the message below then warns against entering the collection
        // twice.
        if (borrado > 0)
            MsgBox(kAtencion, vbCritical);
        else
            MsgBox(cobro +
                       QStringLiteral(" quedó grabado con diferencias y no pudo eliminarse.") + QChar(13) +
                       QStringLiteral("No lo cargue nuevamente: revíselo con el administrador."),
                   vbCritical);
    }
    return answer;
}

// ---------------------------------------------------------------------------------------------
// A stored collection and its deletion.

void clsAppVentasCobros::setCobroToEdit(int intCobroId, QLineEdit* txtCodigo, QLineEdit* txtCliente,
                                        QComboBox* cboTipoDoc, QLineEdit*, QLineEdit*, QLineEdit*, QLineEdit*)
{
    Recordset cab = CallProcedureRecordset(QStringLiteral("getVentasCobrosById"), {intCobroId});
    // An unknown id leaves the boxes and tables as they were. The boxes and the combo are
    // optional; a null one is skipped.
    if (cab.RecordCount() == 0) return;
    cab.MoveFirst();
    if (txtCodigo) txtCodigo->setText(CStr(cab[QStringLiteral("cliClienteId")]));
    if (txtCliente) txtCliente->setText(CStr(cab[QStringLiteral("cliNombre")]));
    if (cboTipoDoc) {
        // The stored collection's type is named: the combo lists the customer's types first when
        // nothing filled it (a window that shows a stored collection picks no customer).
        const int tipo = CLng(cab[QStringLiteral("tpfTipoFacturaId")]);
        if (cboTipoDoc->findData(tipo) < 0)
            MainFunctions().llenacbo(cboTipoDoc, QStringLiteral("getTipoFacturaByCliID"), QVariantList{cab[QStringLiteral("cliClienteId")]});
        MainFunctions().setComboBox(cboTipoDoc, tipo);
    }
    if (!rsProductos) IniciaGrillaFacturas(nullptr);
    Recordset cuotas = CallProcedureRecordset(QStringLiteral("getVentasCobrosDetalleCuotasCobradas"), {intCobroId});
    // Documents and debt are added to what the object already holds, and the tables are not
    // emptied first as setGrillaFacturas does. The method therefore expects a freshly set-up
    // object; called twice, it would show each document and line twice.
    Currency deuda = Currency::fromDouble(dblMontoTotalDeuda);
    for (cuotas.MoveFirst(); !cuotas.eof(); cuotas.MoveNext()) {
        // The document id is 0 here, and Pago takes the stored cfaMonto instead of starting at 0,
        // since these payments were already made.
        appendRow(*rsProductos, {0, cuotas[QStringLiteral("fvtFechaImpresion")], cuotas[QStringLiteral("Tipo")],
                                 CDblOr0(cuotas[QStringLiteral("fvtNroFactura")]), CDblOr0(cuotas[QStringLiteral("fvtTotal")]),
                                 CDblOr0(cuotas[QStringLiteral("cuvNroCuota")]), cuotas[QStringLiteral("cuvFechaVto")],
                                 CDblOr0(cuotas[QStringLiteral("cuvMonto")]), CDblOr0(cuotas[QStringLiteral("cuvPagado")]),
                                 CDblOr0(cuotas[QStringLiteral("Deuda")]), cuotas[QStringLiteral("cfaMonto")], QString(),
                                 cuotas[QStringLiteral("cuvCuotaVentaId")]});
        deuda += importe(cuotas[QStringLiteral("Deuda")]);
    }
    dblMontoTotalDeuda = deuda.toDouble();
    if (!rsDetalle) IniciaGrillaDetalle(nullptr);
    Recordset det = CallProcedureRecordset(QStringLiteral("getVentasCobrosDetalleCobro"), {intCobroId});
    for (det.MoveFirst(); !det.eof(); det.MoveNext()) {
        // The row is filled directly and not through addDetalleCobro, so stored lines are never
        // merged and two of the same form stay two.
        std::vector<QVariant> row(size_t(rsDetalle->fieldCount()));
        row[dForma] = det[QStringLiteral("fcoDescripcion")];
        // Shown as every line amount is: CANT_DECIMALES decimals in the regional form.
        const QVariant monto = det[QStringLiteral("dtcMonto")];
        row[dMonto] = monto.isNull() ? QVariant() : QVariant(textoImporte(CCur(monto)));
        const std::pair<int, const char*> opcionales[] = {{dBanco, "banNombre"}, {dNroCheque, "cheNroCheque"},
                                                          {dLocalidad, "cheLocalidad"}, {dFecEmision, "cheFachaEmision"},
                                                          {dFecCobro, "cheFechaCobro"}, {dTitular, "cheTitular"}};
        for (const auto& [c, f] : opcionales) {
            const QVariant v = det[QString::fromLatin1(f)];
            // Cheque fields are Null for lines paid in another form; their cells stay empty.
            if (!v.isNull()) row[size_t(c)] = v;
        }
        row[dTipoCob] = det[QStringLiteral("fcoFormaCobroId")];
        rsDetalle->appendRow(std::move(row));
    }
    // Only the lines' total is worked out. setMontosGrillaFacturas must not follow, as it would
    // replace the stored payments of each document with a new distribution.
    recalcularTotal();
    if (CobrosGridModel* m = modelFacturas()) m->refresh();
}

void clsAppVentasCobros::setGrdDetalle(QTableView*, int intCobroId)
{
    // The lines go into rsDetalle through addDetalleCobro and appear in whichever grid is bound to
    // that table; the grid argument itself is not used.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getDetalleCobrosById"), {intCobroId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int kind = CLng(rs[QStringLiteral("fcoTipoBanco")]);
        const int forma = CLng(rs[QStringLiteral("fcoFormaCobroId")]);
        if (kind == 1)
            addDetalleCobro(forma, CCur(rs[QStringLiteral("cheMonto")]), CLng(rs[QStringLiteral("banBancoId")]),
                            CStr(rs[QStringLiteral("cheNroCheque")]), CStr(rs[QStringLiteral("cheLocalidad")]), {}, {}, {},
                            0, {}, {}, 0, {}, 0);
        else if (kind == 0)
            addDetalleCobro(forma, CCur(rs[QStringLiteral("dtcMonto")]), 0, {}, {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
        else if (kind == 2)
            addDetalleCobro(forma, CCur(rs[QStringLiteral("dtcMonto")]), CLng(rs[QStringLiteral("cheChequeId")]), {}, {},
                            {}, {}, {}, 0, {}, {}, 0, {}, 0);
    }
}

namespace {
QString dosLineas(const char* a, const char* b)
{
    // Read as UTF-8 because the texts contain accented letters; the carriage return separates the
    // reason from the advice in the message box.
    return QString::fromUtf8(a) + QChar(13) + QString::fromUtf8(b);
}

// Rows whose first two columns differ: a cheque no longer in the box it came into.
bool algunaDistinta(const Recordset& rs)
{
    // The two columns are compared as text, so two blanks count as equal. A result with fewer than
    // two columns never reports a difference.
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (rs.fieldCount() >= 2 && CStr(rs.at(r, 0)) != CStr(rs.at(r, 1))) return true;
    return false;
}
} // namespace

// Like the other checks that Delete runs, this returns an empty text when the deletion may go on
// and otherwise the reason to show. A missing or Null answer counts as 0 and does not block.
QString clsAppVentasCobros::checkCobroEnLiquidacion(int intCobroId)
{
    const QVariant v = primerValor(QStringLiteral("checkVentasCobroEnLiquidacion"), {intCobroId});
    if (v.isValid() && !v.isNull() && CLng(v) != 0)
        return dosLineas("Este cobro ya posee liquidación de comisiones",
                         "Intente eliminar la liquidación y repita esta operación");
    return {};
}

QString clsAppVentasCobros::chekRecibosEnCobro(int intCobroId)
{
    const QVariant v = primerValor(QStringLiteral("getVentasRecibosEnCobros"), {intCobroId}, QStringLiteral("Qtty"));
    if (v.isValid() && !v.isNull() && CLng(v) != 0)
        return dosLineas("El cobro no se puede eliminar",
                         "Algunos recibos generados por el cobro fueron utilizados para cancelar otra deuda");
    return {};
}

QString clsAppVentasCobros::chekChequesTransferidos(int intCobroId)
{
    if (algunaDistinta(CallProcedureRecordset(QStringLiteral("checkVentasCobrosChequeTransferidos"), {intCobroId})))
        return dosLineas("Un cheque cargado en el cobro, fue transferido de caja.",
                         "Vuelva a tranferir el cheque y repita esta operación");
    return {};
}

QString clsAppVentasCobros::checkChequeEnPagos(int intCobroId)
{
    // Here the rows themselves are the answer: any row means that a cheque of this collection was
    // used in a payment, whatever its columns hold.
    if (CallProcedureRecordset(QStringLiteral("checkVentasCobrosChequeEnPagos"), {intCobroId}).RecordCount() > 0)
        return dosLineas("Se ha utilizado un cheque generado por este cobro, para pagar una deuda",
                         "Intente eliminar el pago y repita esta operación");
    return {};
}

QString clsAppVentasCobros::checkFondosDisponibles(int intCobroId)
{
    // The 0 in the receipt's place tells faltanFondos that the id is that of a collection;
    // checkFondosDisponiblesByRecibo passes the 0 in the other place.
    return faltanFondos(intCobroId, 0);
}

// What the deletion of a collection or receipt would refuse for money (-5), named: the centre of
// the box that lacks it, what the centre has and what is missing. The server's own rule
// ("getVentasCobroFondosFaltantes"), so the window and the deletion check the same centre.
QString clsAppVentasCobros::faltanFondos(int intCobroId, int intReciboId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCobroFondosFaltantes"), {intCobroId, intReciboId});
    // No row means that the money is there, and the empty text lets the deletion continue. When
    // there are several rows only the first is named.
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    const Currency disponible = importe(rs[QStringLiteral("Disponible")]);
    // If 1500 is needed and 1200 is available, the message ends with "(faltan $ 300,00)". It
    // always shows two decimals, whatever the session's setting.
    const Currency falta = importe(rs[QStringLiteral("Necesario")]) - disponible;
    const QString inicio = intCobroId != 0 ? QStringLiteral("No dispone de fondos suficientes para eliminar el cobro")
                                           : QStringLiteral("No dispone de fondos suficientes para eliminar el recibo");
    return mensajeSinFondos(inicio, CStr(rs[QStringLiteral("cenNombre")]), disponible, CStr(rs[QStringLiteral("fcoDescripcion")]))
           + QStringLiteral(" (faltan $ %1)").arg(formatNumber(falta, 2));
}

// Deletes a stored collection. The result is 0 when a check here refuses, negative when the server
// refuses, and positive when it is deleted, which is what checkVerificarCorbro relies on. Every
// refusal has been shown to the user by the time it returns.
int clsAppVentasCobros::Delete(int intCobroId)
{
    // Run in this order, and the first refusal ends the deletion, so the user sees one reason at a
    // time. Each entry pairs a check with the icon of its message; a new check needs the same
    // signature and an empty text for "allowed".
    const std::pair<QString (clsAppVentasCobros::*)(int), int> checks[] = {
        {&clsAppVentasCobros::checkCobroEnLiquidacion, vbCritical},
        {&clsAppVentasCobros::chekRecibosEnCobro, vbInformation},
        {&clsAppVentasCobros::chekChequesTransferidos, vbInformation},
        {&clsAppVentasCobros::checkChequeEnPagos, vbInformation},
        {&clsAppVentasCobros::checkFondosDisponibles, vbInformation}};
    for (const auto& [check, icon] : checks) {
        const QString msg = (this->*check)(intCobroId);
        if (!msg.isEmpty()) {
            MsgBox(msg, icon);
            return 0;
        }
    }
    // Read after the checks have passed, so the rows sent describe the collection as it stands
    // just before the deletion.
    const Recordset det = CallProcedureRecordset(QStringLiteral("getVentasCobrosDetalleCobro"), {intCobroId});
    const Recordset cuo = CallProcedureRecordset(QStringLiteral("getVentasCobrosDetalleCuotasCobradas"), {intCobroId});
    // The left name is the attribute sent and the right one the field read. Ids that a line does
    // not have, such as the cheque of a cash line, are sent as 0 because valorFila turns Null into
    // "0".
    const QString xmlDetalle = filasXml(det, {{QStringLiteral("vdtcDetalleCobroId"), QStringLiteral("dtcDetalleCobroId")},
                                              {QStringLiteral("vdtcMonto"), QStringLiteral("dtcMonto")},
                                              {QStringLiteral("vfcoFormaCobroId"), QStringLiteral("fcoFormaCobroId")},
                                              {QStringLiteral("vcheChequeId"), QStringLiteral("cheChequeId")},
                                              {QStringLiteral("vncvNotaCreditoId"), QStringLiteral("ncvNotaCreditoId")},
                                              {QStringLiteral("vrecReciboId"), QStringLiteral("recReciboId")},
                                              {QStringLiteral("vmovMovimientosId"), QStringLiteral("movMovimientosId")}});
    const QString xmlCuotas = filasXml(cuo, {{QStringLiteral("vcuvCuotaVentaId"), QStringLiteral("cuvCuotaVentaId")},
                                             {QStringLiteral("vcfaMonto"), QStringLiteral("cfaMonto")},
                                             {QStringLiteral("vTipo"), QStringLiteral("Tipo")}});
    Command cmd(MainConnection(), QStringLiteral("deleteVentasCobro"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, intCobroId);
    cmd.addParameter(QStringLiteral("XMLDetalle"), adLongVarWChar, adParamInput, 1073741823, xmlDetalle);
    cmd.addParameter(QStringLiteral("XMLCobroFactura"), adLongVarWChar, adParamInput, 1073741823, xmlCuotas);
    const int res = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // Every refusal is reported, not only the first seven codes; money taken from the centre
    // meanwhile by another workstation is named as the check before names it.
    if (res < 0) {
        QString motivo;
        switch (res) {
        case -2: motivo = QStringLiteral("Este cobro ya posee liquidación de comisiones"); break;
        case -3: motivo = QStringLiteral("Algunos recibos generados por el cobro fueron utilizados para cancelar otra deuda"); break;
        case -4: motivo = QStringLiteral("Un valor cargado en el cobro fue transferido de caja"); break;
        // Asks again for the shortage, since the check above had found none: the money can have
        // left between that check and the deletion.
        case -5: motivo = checkFondosDisponibles(intCobroId); break;
        case -6: motivo = QStringLiteral("Se ha utilizado un cheque generado por este cobro, para pagar una deuda"); break;
        case -20: motivo = QStringLiteral("El usuario no tiene permiso para eliminar cobros"); break;
        default: break;
        }
        // The second query may find the funds back in place and return nothing; the user then
        // still gets the general reason for code -5.
        if (res == -5 && motivo.isEmpty()) motivo = QStringLiteral("No dispone de fondos suficientes para eliminar el cobro");
        MsgBox(motivo.isEmpty() ? QStringLiteral("Error al eliminar el cobro")
                                : QStringLiteral("Error al eliminar el cobro") + QChar(13) + motivo,
               vbCritical);
    }
    return res;
}

// ---------------------------------------------------------------------------------------------
// Sales receipts.

int clsAppVentasCobros::addReciboVenta(int intClienteId, int intCajaId, int inttipodoc, const QDate& dtmFecha,
                                       const QString& strConcepto)
{
    Command cmd(MainConnection(), QStringLiteral("addVentaRecibo"));
    cmd.addParameter(QStringLiteral("intClienteId"), adInteger, adParamInput, 0, intClienteId);
    cmd.addParameter(QStringLiteral("RenglonesDetalleXML"), adLongVarWChar, adParamInput, 1073741823, getXMLDetalles());
    cmd.addParameter(QStringLiteral("cobFecha"), adVarChar, adParamInput, 100, toYmd(dtmFecha));
    cmd.addParameter(QStringLiteral("intCajaId"), adInteger, adParamInput, 0, intCajaId);
    cmd.addParameter(QStringLiteral("intTipoDocId"), adInteger, adParamInput, 0, inttipodoc);
    // Cut to 256 characters, the size declared for the parameter; a longer concept loses its end
    // without notice.
    cmd.addParameter(QStringLiteral("precConcepto"), adVarChar, adParamInput, 256, strConcepto.left(256));
    const QVariant rta = MainFunctions().GetStoreProcedureRta(cmd);
    // A missing answer becomes -1, so it is reported with the text of that code and the caller
    // sees a negative result. Unlike addCobro, no check of the stored receipt follows.
    const int res = rta.isNull() ? -1 : CLng(rta);
    if (res < 0) MsgBox(reciboResultMessage(res), vbCritical);
    return res;
}

void clsAppVentasCobros::setReciboToEdit(int intReciboId, QLineEdit* txtCodigo, QLineEdit* txtCliente,
                                         QComboBox* cboTipoDoc, QLineEdit* txtTotal)
{
    Recordset cab = CallProcedureRecordset(QStringLiteral("getVentasReciboById"), {intReciboId});
    if (cab.RecordCount() == 0) return;
    cab.MoveFirst();
    if (cboTipoDoc) cboTipoDoc->setEditText(CStr(cab[QStringLiteral("tptLetra")]));
    // setEditText has an effect only on an editable combo. In a fixed list the letter has to be an
    // item, so it is added with its type id when missing and then selected.
    if (cboTipoDoc && !cboTipoDoc->isEditable()) {
        if (cboTipoDoc->findText(CStr(cab[QStringLiteral("tptLetra")])) < 0)
            cboTipoDoc->addItem(CStr(cab[QStringLiteral("tptLetra")]), cab[QStringLiteral("tpfTipoFacturaId")]);
        cboTipoDoc->setCurrentIndex(cboTipoDoc->findText(CStr(cab[QStringLiteral("tptLetra")])));
    }
    if (txtCodigo) txtCodigo->setText(CStr(cab[QStringLiteral("cliClienteId")]));
    if (txtCliente) txtCliente->setText(CStr(cab[QStringLiteral("cliNombre")]));
    const QVariant total = cab[QStringLiteral("recMonto")];
    if (txtTotal && !total.isNull()) txtTotal->setText(CStr(total));
    // Goes through agregarLinea with only the form, the amount and the bank id. Cheque number,
    // holder and city stay empty and both dates are dayZero, so these lines serve for showing the
    // receipt and not for storing it again.
    Recordset det = CallProcedureRecordset(QStringLiteral("getVentasReciboDetalleRecibo"), {intReciboId});
    // Each stored line comes back as it was stored: two lines of one form stay two lines.
    for (det.MoveFirst(); !det.eof(); det.MoveNext())
        agregarLinea(CLng(det[QStringLiteral("fcoFormaCobroId")]), CCur(det[QStringLiteral("drvMonto")]),
                     CLng(det[QStringLiteral("banBancoId")]), {}, {}, dayZero(), dayZero(), {}, 0, {}, {}, 0, {}, 0,
                     false);
}

QString clsAppVentasCobros::chekChequesTransferidosByRecibo(int intReciboId)
{
    if (algunaDistinta(CallProcedureRecordset(QStringLiteral("checkVentasRecibosChequeTransferidos"), {intReciboId})))
        return dosLineas("Un cheque cargado en el recibo fue transferido de caja.",
                         "Vuelva a tranferir el cheque y repita esta operación");
    return {};
}

QString clsAppVentasCobros::checkChequeEnPagosByRecibo(int intReciboId)
{
    if (CallProcedureRecordset(QStringLiteral("checkVentasRecibosChequeEnPagos"), {intReciboId}).RecordCount() > 0)
        return dosLineas("Se ha utilizado un cheque generado por este cobro, para pagar una deuda",
                         "Intente eliminar el pago y repita esta operación");
    return {};
}

QString clsAppVentasCobros::checkFondosDisponiblesByRecibo(int intReciboId)
{
    // The 0 in the collection's place makes faltanFondos query by receipt and word its message for
    // one.
    return faltanFondos(0, intReciboId);
}

// Same contract as Delete: 0 when a check here refuses, negative when the server does. Fewer
// checks run beforehand; that the receipt came from a collection or was already used against a
// debt is learnt only from the server's codes -2 and -3.
int clsAppVentasCobros::deleteRecibo(int intReciboId)
{
    for (auto check : {&clsAppVentasCobros::chekChequesTransferidosByRecibo, &clsAppVentasCobros::checkChequeEnPagosByRecibo,
                       &clsAppVentasCobros::checkFondosDisponiblesByRecibo}) {
        const QString msg = (this->*check)(intReciboId);
        if (!msg.isEmpty()) {
            MsgBox(msg, vbInformation);
            return 0;
        }
    }
    const Recordset det = CallProcedureRecordset(QStringLiteral("getVentasReciboDetalleRecibo"), {intReciboId});
    // The same scheme as in Delete, with the receipt's own line fields; an id that a line lacks is
    // sent as 0.
    const QString xml = filasXml(det, {{QStringLiteral("vdrvDetalleRecibosVentaId"), QStringLiteral("drvDetalleRecibosVentaId")},
                                       {QStringLiteral("vdrvMonto"), QStringLiteral("drvMonto")},
                                       {QStringLiteral("vfcoFormaCobroId"), QStringLiteral("fcoFormaCobroId")},
                                       {QStringLiteral("vcheChequeId"), QStringLiteral("cheChequeId")},
                                       {QStringLiteral("vmovMovimientosId"), QStringLiteral("movMovimientosId")}});
    Command cmd(MainConnection(), QStringLiteral("deleteVentasRecibo"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, intReciboId);
    cmd.addParameter(QStringLiteral("XMLDetalle"), adLongVarWChar, adParamInput, 1073741823, xml);
    const int res = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // Every refusal is reported.
    if (res < 0) {
        QString motivo;
        switch (res) {
        case -2: motivo = QStringLiteral("El recibo se generó en un cobro: elimine el cobro"); break;
        case -3: motivo = QStringLiteral("El recibo fue utilizado para cancelar deuda"); break;
        case -4: motivo = QStringLiteral("Un valor cargado en el recibo fue transferido de caja"); break;
        case -5:
            // Asked again to name the centre and the missing amount; if the shortage is gone by
            // then, the general text replaces the empty answer.
            motivo = checkFondosDisponiblesByRecibo(intReciboId);
            if (motivo.isEmpty()) motivo = QStringLiteral("No dispone de fondos suficientes para eliminar el recibo");
            break;
        case -6: motivo = QStringLiteral("Se ha utilizado un cheque del recibo para pagar una deuda"); break;
        case -20: motivo = QStringLiteral("El usuario no tiene permiso para eliminar recibos"); break;
        default: break;
        }
        MsgBox(motivo.isEmpty() ? QStringLiteral("Error al eliminar el recibo")
                                : QStringLiteral("Error al eliminar el recibo") + QChar(13) + motivo,
               vbCritical);
    }
    return res;
}

// ---------------------------------------------------------------------------------------------
// Collection search.

namespace {
// Common filler of the four searches, which differ only in procedure and arguments. It needs the
// five columns set up by IniciaListaCobros, and the result of each of the four procedures must
// contain the same field names.
void llenarCobros(QTreeWidget* lst, const QString& proc, const QVariantList& args)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(proc, args);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(lst);
        // The row's key is "CO-" followed by the collection's id, so collection 25 is stored as
        // "CO-25". Code that opens a row must strip the prefix; the visible number in column 0 is
        // cobNro, not the id.
        it->setData(0, Qt::UserRole, QStringLiteral("CO-") + CStr(rs[QStringLiteral("cobCobroId")]));
        it->setText(0, CStr(rs[QStringLiteral("cobNro")]));
        it->setText(1, CStr(rs[QStringLiteral("cobFecha")]));
        it->setText(2, Format(rs[QStringLiteral("cobMonto")], SessionSettings().NumberFormat));
        it->setText(3, CStr(rs[QStringLiteral("audUser")]));
        it->setText(4, CStr(rs[QStringLiteral("sucDescript")]));
        // Starts at 1, so the number in column 0 keeps the default alignment.
        for (int c = 1; c < 5; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}
} // namespace

void clsAppVentasCobros::IniciaListaCobros(QTreeWidget* lst)
{
    lst->clear();
    lst->setColumnCount(5);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Importe"), QStringLiteral("Usuario"),
                          QStringLiteral("Sucursal")});
    lst->setRootIsDecorated(false);
    // Integer division: every column is 93 wide.
    for (int c = 0; c < 5; ++c) lst->setColumnWidth(c, 1400 / 15);
}

void clsAppVentasCobros::setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vSucursal, QTreeWidget* lst)
{
    llenarCobros(lst, QStringLiteral("getVentasCobrosUltimos"), {intClienteId, txtUltimas, vSucursal});
}

void clsAppVentasCobros::setGrillaBuscarByUser(int intClienteId, const QString& txtUser, int vSucursal, QTreeWidget* lst)
{
    llenarCobros(lst, QStringLiteral("getVentasCobrosByUser"), {intClienteId, txtUser, vSucursal});
}

void clsAppVentasCobros::setGrillaBuscarNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vSucursal, QTreeWidget* lst)
{
    llenarCobros(lst, QStringLiteral("getVentasCobrosByNumeros"), {intClienteId, intNroDesde, intNroHasta, vSucursal});
}

void clsAppVentasCobros::setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vSucursal, QTreeWidget* lst)
{
    // The dates travel as toYmd texts, the same form in which addCobro sends the collection's
    // date.
    llenarCobros(lst, QStringLiteral("getVentasCobrosByDate"), {intClienteId, toYmd(dtmFecDesde), toYmd(dtmFecHasta), vSucursal});
}

} // namespace qv
