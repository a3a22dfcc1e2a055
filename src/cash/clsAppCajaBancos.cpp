/*
 * Carries the cash and bank forms' work to stored procedures and back into widgets. A save passes
 * its values to a procedure and takes the first value of the answer as a result code, which
 * textoResultado turns into a message for the user. Three in-memory tables (chequebooks,
 * movements, daily control) are shared with the models bound to the grids, so a change to the rows
 * is followed by a refresh of the model. Edits to chequebooks and daily control stay in memory
 * until a save sends them as XML. The chequebook table must be created by its Inicia method before
 * rows are added or a box is saved, while the movement and control tables are created on demand
 * without a grid.
 */
#include "cash/clsAppCajaBancos.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

// The first value of a saving procedure's answer, as the result code (-1 when it answered none).
int resultOf(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return clsAppCajaBancos::ErrorGuardar;
    rs.MoveFirst();
    // A row whose first value is null counts as a failed save too, so a caller never mistakes it
    // for code 0.
    const QVariant v = rs.value(0);
    return v.isNull() ? int(clsAppCajaBancos::ErrorGuardar) : CLng(v);
}

// Gives the first column of the first row, or an invalid QVariant when there is no row. Callers
// test isValid() to tell "no row" from a value, so the empty return must stay invalid and not
// become 0 or an empty text.
QVariant firstField(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    return rs.value(0);
}

// Reads a database flag: null, invalid and 0 are false, and any other number is true, so flags
// stored as 1 or as -1 both work.
bool truthy(const QVariant& v) { return !v.isNull() && v.isValid() && CDbl(v) != 0; }

// Makes the grid read-only with one whole row selected at a time; the cells change through the
// methods of this class. Call it before setting widths or hiding columns, because a QTableView has
// no columns to adjust until it has a model.
void bindGrid(QTableView* grid, CashTableModel* model)
{
    if (!grid) return;
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

// These two wrappers give code outside this source access to the helpers above, which the unnamed
// namespace keeps local to it.
int cashResultOf(const QString& procedure, const QVariantList& args) { return resultOf(procedure, args); }
void cashBindGrid(QTableView* grid, CashTableModel* model) { bindGrid(grid, model); }

QString cashNumberFormat()
{
    // A session without a number format falls back to grouped thousands and two decimals.
    const QString f = SessionSettings().NumberFormat;
    return f.isEmpty() ? QStringLiteral("###,###,##0.00") : f;
}

// Starts from four decimals and drops final zeros while more than two digits follow the comma.
// "12,5000" loses two zeros and stops at "12,50", where the comma and its decimals take 3
// characters; "12,3450" stops at "12,345" because it no longer ends in a zero.
QString cashLineAmount(Currency monto, bool agrupado)
{
    // Two decimals at least; the third and fourth only where the amount has them, never rounded off.
    QString t = formatNumber(monto, 4, agrupado);
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.lastIndexOf(QLatin1Char(',')) > 3) t.chop(1);
    return t;
}

QString clsAppCajaBancos::textoResultado(int code)
{
    switch (code) {
    case TextoLargo: return QStringLiteral("El nombre o la descripción es demasiado largo (la descripción de un motivo admite hasta 50 caracteres).");
    case ConMovimientos: return QStringLiteral("No se puede eliminar, posee movimientos cargados");
    case ChequeraConCheques: return QStringLiteral("No se puede eliminar la chequera porque posee cheques generados");
    case NoExiste: return QStringLiteral("El registro no existe o fue eliminado por otro usuario.");
    case EnUso: return QStringLiteral("No se puede eliminar, el registro está en uso.");
    case ChequeraInvalida: return QStringLiteral("Los datos de una chequera no son válidos: el número, la cantidad de cheques y el número inicial deben ser mayores que 0.");
    case FaltaDato: return QStringLiteral("Faltan datos obligatorios.");
    case NombreRepetido: return QStringLiteral("Ya existe un registro con ese nombre.");
    case SinPermiso: return QStringLiteral("No tiene permiso para realizar esta operación.");
    case FondosInsuficientes: return QStringLiteral("La caja no tiene fondos suficientes.");
    case ValorInvalido: return QStringLiteral("Un valor del comprobante no es válido (tipo de valor, importe o dato inexistente).");
    case CajaAjena: return QStringLiteral("La caja no está asignada a su usuario.");
    case ValorNoDisponible: return QStringLiteral("Un valor elegido ya no está en la caja de origen (otro usuario lo movió).");
    case TransferenciaNoPendiente: return QStringLiteral("La transferencia o alguno de sus valores ya no está pendiente.");
    case ChequeRepetido: return QStringLiteral("El número de cheque ya fue usado en esa chequera.");
    case MismaCaja: return QStringLiteral("La caja origen debe ser distinta de la caja destino.");
    case ChequeraAjena: return QStringLiteral("La chequera no pertenece a la cuenta o está deshabilitada.");
    // Codes without a text of their own end here, ErrorGuardar among them, and the number is shown
    // so that the cause can be traced.
    default: return QStringLiteral("Error al guardar los datos (código %1).").arg(code);
    }
}

// Reads a count by position, without moving the recordset's cursor. No row and a null both read as
// 0, which the delete checks built on it cannot tell from a real count of 0.
int clsAppCajaBancos::firstInt(const Recordset& rs) const
{
    if (rs.RecordCount() == 0) return 0;
    const QVariant v = rs.at(0, 0);
    return v.isNull() ? 0 : CLng(v);
}

// --- Boxes and bank accounts ------------------------------------------------------------------

QString clsAppCajaBancos::chequerasXml()
{
    // IniciaGrillaChequeras must have run first. An empty table is accepted and means a box
    // without chequebooks; a table never created raises the error before any procedure is called,
    // so nothing is half saved.
    if (!m_chequeras) throw Error(91, QStringLiteral("La tabla de chequeras no fue creada."));
    // The second list holds the column names given to the table in IniciaGrillaChequeras, so a
    // column renamed there must be renamed here as well. The entry date, the state text and the
    // row index are not sent.
    return MainFunctions().GeneraXML(*m_chequeras, {QStringLiteral("vNro"), QStringLiteral("vCantCheques"), QStringLiteral("vNroInicial"),
                                                     QStringLiteral("vCHEID"), QStringLiteral("vHabilitadaId")},
                                     {QStringLiteral("Nro"), QStringLiteral("Cant. Cheques"), QStringLiteral("Nro Inicial"),
                                      QStringLiteral("CHEID"), QStringLiteral("HabilitadaId")});
}

int clsAppCajaBancos::addCaja(const QString& nombre, int tipo, int bancoId, int sucursalId, const QString& titular,
                              const QString& localidad, const QString& cbu, const QString& nroCta)
{
    // Built before the save because it can throw. The box and its chequebooks then travel in one
    // call.
    const QString xml = chequerasXml();
    return resultOf(QStringLiteral("addCaja"), {nombre, tipo, bancoId, sucursalId, titular, localidad, cbu, nroCta, xml});
}

// Takes no box type, unlike addCaja, so a change of type cannot be sent through here. The XML
// holds the whole chequebook table, with the rows loaded for editing as well as the new ones.
int clsAppCajaBancos::updateCaja(int cajaId, const QString& nombre, int bancoId, int sucursalId, const QString& titular,
                                 const QString& localidad, const QString& cbu, const QString& nroCta)
{
    const QString xml = chequerasXml();
    return resultOf(QStringLiteral("updateCaja"), {cajaId, nombre, bancoId, sucursalId, titular, localidad, cbu, nroCta, xml});
}

// Fills the edit form and returns false, with the controls untouched, when the box does not exist.
// IniciaGrillaChequeras has to be called before it: the chequebooks are appended to the current
// table, so rows from a box loaded earlier would remain, and without a table addChequera throws.
bool clsAppCajaBancos::setCajaToEdit(int cajaId, QLineEdit* txtNombre, QComboBox* cboBanco, QComboBox* cboSucursal,
                                     QLineEdit* txtTitular, QLineEdit* txtLocalidad, QLineEdit* txtCBU, QLineEdit* txtNroCta)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoById"), {cajaId});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    // A null bank or branch leaves the combo as it was, so the form should start from the
    // selection it wants for "none".
    if (!rs[QStringLiteral("cajBancoId")].isNull()) MainFunctions().setComboBox(cboBanco, CLng(rs[QStringLiteral("cajBancoId")]));
    if (!rs[QStringLiteral("sucSucursalId")].isNull())
        MainFunctions().setComboBox(cboSucursal, CLng(rs[QStringLiteral("sucSucursalId")]));
    txtNombre->setText(CStr(rs[QStringLiteral("cajDescripcion")]).trimmed());
    // Pairs each optional column with its box so that one loop can treat them alike: a null leaves
    // the text already in the box.
    const struct { const char* col; QLineEdit* box; } texts[] = {
        {"cajTitular", txtTitular}, {"cajLocalidad", txtLocalidad}, {"cajCBU", txtCBU}, {"cajNroCta", txtNroCta}};
    for (const auto& t : texts) {
        const QVariant v = rs[QString::fromLatin1(t.col)];
        if (!v.isNull()) t.box->setText(CStr(v));
    }
    Recordset ch = CallProcedureRecordset(QStringLiteral("getCajaBancoChequerasByCaja"), {cajaId});
    // The stored flag is reduced to 1 or 0, and addChequera derives both the visible state and the
    // hidden number from it. The stored chequebook id goes along, so the row still carries it when
    // the table is sent back.
    for (ch.MoveFirst(); !ch.eof(); ch.MoveNext())
        addChequera(CStr(ch[QStringLiteral("chaNroChequera")]), CLng(ch[QStringLiteral("chaCantCheques")]),
                    CLng(ch[QStringLiteral("chaNroInicial")]), truthy(ch[QStringLiteral("chaDeshabilitada")]) ? 1 : 0,
                    ch[QStringLiteral("chaFecha")].toDate(), CLng(ch[QStringLiteral("chaChequeraId")]));
    return true;
}

// Gives the number the procedure counts, 0 when it answers nothing. It only asks: deleteCaja does
// not call it, so a form that wants to warn first must do so itself.
int clsAppCajaBancos::checkCajaDelete(int cajaId)
{
    return firstInt(CallProcedureRecordset(QStringLiteral("getQtyMovimientosByCaja"), {cajaId}));
}

int clsAppCajaBancos::deleteCaja(int cajaId) { return resultOf(QStringLiteral("deleteCaja"), {cajaId}); }

// --- Chequebooks ------------------------------------------------------------------------------

void clsAppCajaBancos::IniciaGrillaChequeras(QTableView* grid)
{
    // Starts a fresh table and drops any rows of the previous one. The model gets the same shared
    // pointer, which is why rows added here later show up after a refresh.
    m_chequeras = std::make_shared<Recordset>();
    m_chequeras->open({QStringLiteral("Nro"), QStringLiteral("Cant. Cheques"), QStringLiteral("Nro Inicial"), QStringLiteral("Fecha Ingreso"),
                       QStringLiteral("Estado"), QStringLiteral("CHEID"), QStringLiteral("Index"), QStringLiteral("HabilitadaId")},
                      {});
    // The current row is a position in the old table and means nothing in the new one.
    m_chequeraActual = -1;
    // deleteLater leaves the old model alive until control returns to the event loop, so a grid
    // still attached to it is not left with a dangling model in the middle of this call.
    if (m_chequerasModel) m_chequerasModel->deleteLater();
    m_chequerasModel = nullptr;
    // Without a grid the table works on its own; the other chequebook methods check the model
    // before they refresh it.
    if (!grid) return;
    m_chequerasModel = new CashTableModel(m_chequeras, grid);
    m_chequerasModel->setButtonColumn(QString());
    bindGrid(grid, m_chequerasModel);
    setColumnWidthsTwips(grid, {950, 1100, 950, 1100, 1100});
    // Columns 5 to 7 (CHEID, Index, HabilitadaId) are hidden but still needed: updateChequera
    // finds its row by Index, and the XML takes the other two.
    grid->setColumnHidden(5, true);
    grid->setColumnHidden(6, true);
    grid->setColumnHidden(7, true);
    // The eight fields take columns 0 to 7, so 8 is the one after them. The division is between
    // integers: 245 / 15 gives 16, plus 10 makes 26 pixels.
    grid->setColumnWidth(8, 245 / 15 + 10);
    grid->setToolTip(QStringLiteral("Chequeras"));
}

void clsAppCajaBancos::addChequera(const QString& nro, int cantCheques, int nroInicial, int deshabilitada, const QDate& fecha, int cheId)
{
    if (!m_chequeras) throw Error(91, QStringLiteral("La tabla de chequeras no fue creada."));
    const bool off = deshabilitada != 0;
    // The values must follow the column order given to open(), since updateChequera writes by
    // position. The index comes from a counter that is not reset when the table is recreated, so
    // it keeps naming the same row after others are deleted, which a row number would not.
    m_chequeras->appendRow(QVariantList{nro, cantCheques, nroInicial, fecha, off ? QStringLiteral("Deshabilitada") : QStringLiteral("Habilitada"),
                                        cheId, m_siguienteIndex++, off ? 1 : 0});
    if (m_chequerasModel) m_chequerasModel->refresh();
}

// Finds the row by its index, not by its position, and changes nothing when the index is not
// there. The initial number, the entry date and the chequebook id keep their values.
void clsAppCajaBancos::updateChequera(const QString& nro, int cantCheques, int deshabilitada, int index)
{
    if (!m_chequeras || m_chequeras->RecordCount() == 0) return;
    for (int r = 0; r < m_chequeras->RecordCount(); ++r) {
        if (m_chequeras->at(r, 6).toInt() != index) continue;
        const bool off = deshabilitada != 0;
        m_chequeras->setAt(r, 0, nro);
        m_chequeras->setAt(r, 1, cantCheques);
        // Columns 4 and 7 hold the same state twice, as the text the user sees and as the number
        // that goes into the XML, so they must change together.
        m_chequeras->setAt(r, 4, off ? QStringLiteral("Deshabilitada") : QStringLiteral("Habilitada"));
        m_chequeras->setAt(r, 7, off ? 1 : 0);
        if (m_chequerasModel) m_chequerasModel->refresh();
        return;
    }
}

// Removes the current row from memory only; the database hears of it when the box is saved. With
// no current row, or one past the end, nothing happens.
void clsAppCajaBancos::delChequera()
{
    if (!m_chequeras || m_chequeraActual < 0 || m_chequeraActual >= m_chequeras->RecordCount()) return;
    m_chequeras->removeRow(m_chequeraActual);
    // The rows below have moved up by one, so the old position would now name the next chequebook.
    // Clearing it makes a repeated call harmless until a row is chosen again.
    m_chequeraActual = -1;
    if (m_chequerasModel) m_chequerasModel->refresh();
}

int clsAppCajaBancos::checkDeleteChequera(int chequeraId)
{
    return firstInt(CallProcedureRecordset(QStringLiteral("checkChequeraEliminar"), {chequeraId}));
}

// Adds 1 to the number the procedure returns: 1250 gives 1251. A result of 0 means the procedure
// gave no number, and callers must not take it for a cheque number.
int clsAppCajaBancos::getProximoNroCheque(const QVariant& chequeraId)
{
    const QVariant v = firstField(QStringLiteral("getCajaBancoChequesPriximoNroByChequera"), {chequeraId});
    if (!v.isValid() || v.isNull()) return 0;
    return CLng(CDbl(v) + 1);
}

// --- Banks, currencies, the dollar rate, cards, movement types ------------------------------

int clsAppCajaBancos::addBanco(const QString& nombre) { return resultOf(QStringLiteral("addCajaBancoBanco"), {nombre}); }
int clsAppCajaBancos::updateBanco(int bancoId, const QString& nombre) { return resultOf(QStringLiteral("updateBanco"), {bancoId, nombre}); }
int clsAppCajaBancos::delBanco(int bancoId) { return resultOf(QStringLiteral("delCajaBancoBanco"), {bancoId}); }

bool clsAppCajaBancos::setBancoToEdit(int bancoId, QLineEdit* txtNombre)
{
    // The name is taken by position, so the procedure has to return it as its first column.
    const QVariant v = firstField(QStringLiteral("getBancoByID"), {bancoId});
    if (!v.isValid()) return false;
    txtNombre->setText(CStr(v).trimmed());
    return true;
}

// The loop stops at the comma, which protects the zeros of the whole part: "1000,0000" becomes
// "1000," and then "1000", while "1250,5000" becomes "1250,5" and then "1250.5".
QString clsAppCajaBancos::rateText(const Currency& rate)
{
    // Up to four decimals, no thousands separator, trailing zeros dropped, a point as separator.
    QString t = formatNumber(rate, 4, false);
    while (t.endsWith(QLatin1Char('0')) && t.contains(QLatin1Char(','))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

int clsAppCajaBancos::addMoneda(const QString& nombre, const Currency& cotizacion)
{
    // The rate is sent as text in the fixed form of rateText, here and in the two updates below,
    // so the user's number format has no part in it.
    return resultOf(QStringLiteral("addHerrMoneda"), {nombre, rateText(cotizacion)});
}

int clsAppCajaBancos::updateMoneda(int monedaId, const QString& nombre, const Currency& cotizacion)
{
    return resultOf(QStringLiteral("updateMoneda"), {monedaId, nombre, rateText(cotizacion)});
}

bool clsAppCajaBancos::setMonedaToEdit(int monedaId, QLineEdit* txtNombre, QLineEdit* txtCotizacion)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getMonedaById"), {monedaId});
    // When the currency is gone the boxes keep their text, and false tells the form that there is
    // nothing to edit.
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    txtNombre->setText(CStr(rs[QStringLiteral("monDescrip")]).trimmed());
    txtCotizacion->setText(CStr(rs[QStringLiteral("monCotiza")]).trimmed());
    return true;
}

int clsAppCajaBancos::updateCotizDolarFactura(const Currency& cotizacion)
{
    return resultOf(QStringLiteral("updateCotizDolarFactura"), {rateText(cotizacion)});
}

int clsAppCajaBancos::addTarjeta(const QString& nombre, int cajaId, int deshabilitada)
{
    return resultOf(QStringLiteral("addTarjeta"), {nombre, cajaId, deshabilitada});
}

int clsAppCajaBancos::updateTarjeta(int tarjetaId, const QString& nombre, int cajaId, int deshabilitada)
{
    return resultOf(QStringLiteral("updateTarjeta"), {tarjetaId, nombre, cajaId, deshabilitada});
}

bool clsAppCajaBancos::setTarjetaToEdit(int tarjetaId, QLineEdit* txtNombre, QComboBox* cboCuenta, QCheckBox* chkDeshabilitada)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTarjetaCreditoById"), {tarjetaId});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    // A card without an account leaves the combo on its current entry.
    if (!rs[QStringLiteral("cajCajaId")].isNull()) MainFunctions().setComboBox(cboCuenta, CLng(rs[QStringLiteral("cajCajaId")]));
    txtNombre->setText(CStr(rs[QStringLiteral("tjcDescrip")]).trimmed());
    // Sets the box both ways, so a reused form loses the tick of the card shown before.
    chkDeshabilitada->setChecked(truthy(rs[QStringLiteral("tjcDeshabilitar")]));
    return true;
}

int clsAppCajaBancos::addCajaBancoTipoMovimientoByTipo(const QString& descripcion, int debe, int caja, int adelanto)
{
    // A description longer than the server keeps is refused rather than cut.
    if (descripcion.trimmed().size() > LargoDescripcionMovimiento) return TextoLargo;
    // Whatever nonzero value the form gives for adelanto is sent as 1; debe and caja go as
    // received.
    return resultOf(QStringLiteral("addCajaBancoTipoMovimiento"), {descripcion, debe, caja, adelanto != 0 ? 1 : 0});
}

int clsAppCajaBancos::updateTipoMovimiento(int tipoId, const QString& descripcion, int adelanto)
{
    // The same limit as when adding. A description of exactly the maximum length passes, and a
    // longer one returns before the server is called.
    if (descripcion.trimmed().size() > LargoDescripcionMovimiento) return TextoLargo;
    return resultOf(QStringLiteral("updateTipoMovimiento"), {tipoId, descripcion, adelanto != 0 ? 1 : 0});
}

bool clsAppCajaBancos::setTipoMovimientoToEdit(int tipoId, QLineEdit* txtDescripcion, QCheckBox* chkAdelanto)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoMovimientoById"), {tipoId});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    txtDescripcion->setText(CStr(rs[QStringLiteral("tmoDescripcion")]).trimmed());
    // The box is ticked for an advance and otherwise left alone, so it has to be unticked before
    // this call.
    if (truthy(rs[QStringLiteral("tmoAdelanto")])) chkAdelanto->setChecked(true);
    return true;
}

int clsAppCajaBancos::checkMotivoDelete(int tipoId)
{
    return firstInt(CallProcedureRecordset(QStringLiteral("getQtyTipoMovimientosByTipoId"), {tipoId}));
}

int clsAppCajaBancos::deleteTipoMovimiento(int tipoId) { return resultOf(QStringLiteral("deleteTipoMovimiento"), {tipoId}); }

// --- Groups -------------------------------------------------------------------------------------

QString clsAppCajaBancos::getMovimientosXML(const QListWidget* lst)
{
    QString xml = QStringLiteral("<ROOT>");
    for (int i = 0; i < lst->count(); ++i) {
        const QListWidgetItem* it = lst->item(i);
        // Serves two kinds of list: for checkable items the tick decides, for the others the
        // selection. Qt makes a new QListWidgetItem checkable by default, so a list meant to work
        // by selection must clear that flag, or its selected rows are passed over.
        const bool marked = (it->flags() & Qt::ItemIsUserCheckable) ? it->checkState() == Qt::Checked : it->isSelected();
        if (!marked) continue;
        // The id is the number stored in the item's UserRole, and an item without one would go as
        // 0. With items 3 and 7 marked, the text holds two File elements in list order; with none
        // marked it is an empty ROOT.
        xml += QStringLiteral("<File ImpID=\"") + QString::number(it->data(Qt::UserRole).toInt()) + QStringLiteral("\"/>");
    }
    return xml + QStringLiteral("</ROOT>");
}

namespace {
// Saves both kinds of group. The flag travels as "Egreso" in both cases: for groups of motives it
// carries egreso, and for groups of boxes it carries cajas.
int saveGroup(const QString& procedure, int grupoId, const QString& nombre, const QString& xml, bool flag)
{
    Command cmd(MainConnection(), procedure);
    cmd.addParameter(QStringLiteral("GrupoID"), adInteger, adParamInput, 0, grupoId);
    cmd.addParameter(QStringLiteral("XMLMot"), adLongVarWChar, adParamInput, 4000, xml);
    cmd.addParameter(QStringLiteral("Egreso"), adInteger, adParamInput, 0, flag ? 1 : 0);
    cmd.addParameter(QStringLiteral("Nombre"), adVarChar, adParamInput, 200, nombre);
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    // No answer is a failure here too, the same rule as in resultOf.
    return v.isNull() ? int(clsAppCajaBancos::ErrorGuardar) : CLng(v);
}
} // namespace

int clsAppCajaBancos::addEditGrupoMotivos(int grupoId, const QString& nombre, const QListWidget* lst, bool egreso)
{
    return saveGroup(QStringLiteral("addEditGruposMotivos"), grupoId, nombre, getMovimientosXML(lst), egreso);
}

int clsAppCajaBancos::addEditGrupoCajas(int grupoId, const QString& nombre, const QListWidget* lst, bool cajas)
{
    return saveGroup(QStringLiteral("addEditGruposCajas"), grupoId, nombre, getMovimientosXML(lst), cajas);
}

int clsAppCajaBancos::delGrupoTipoMovimientos(int grupoId) { return resultOf(QStringLiteral("deleteGrupoTipoMovimiento"), {grupoId}); }
int clsAppCajaBancos::delGrupoCajas(int grupoId) { return resultOf(QStringLiteral("deleteGrupoCajas"), {grupoId}); }

// --- Movement queries and balances ------------------------------------------------------------

void clsAppCajaBancos::IniciaGrillaMovimientos(QTableView* grid)
{
    m_movimientos = std::make_shared<Recordset>();
    // The order of these columns is a contract: the alignment, the widths, the hidden id and the
    // rows built in getConsultaMovimientoByCentro all go by position.
    m_movimientos->open({QStringLiteral("ID"), QStringLiteral("Fecha"), QStringLiteral("Tipo Movimiento"), QStringLiteral("Tipo Valor"),
                         QStringLiteral("Descripción"), QStringLiteral("Debe"), QStringLiteral("Haber"), QStringLiteral("Acumulado")},
                        {});
    if (m_movimientosModel) m_movimientosModel->deleteLater();
    m_movimientosModel = nullptr;
    if (!grid) return;
    m_movimientosModel = new CashTableModel(m_movimientos, grid);
    m_movimientosModel->setRightAligned({5, 6, 7});
    m_movimientosModel->setButtonColumn(QStringLiteral("I"));
    bindGrid(grid, m_movimientosModel);
    setColumnWidthsTwips(grid, {100, 950, 1500, 1500, 3550, 1000, 1000, 1000});
    grid->setColumnHidden(0, true);
    grid->setColumnWidth(8, 245 / 15 + 10);
}

double clsAppCajaBancos::getSaldoHastaFecha(int cajaId, const QDate& fecha, int centroId)
{
    const QVariant v = firstField(QStringLiteral("getCajaBancoSaldoHastaFecha"), {cajaId, toYmd(fecha), centroId});
    // No balance on record reads as 0, so the result can be used directly as the opening balance
    // of a movement query.
    return (!v.isValid() || v.isNull()) ? 0.0 : CDbl(v);
}

void clsAppCajaBancos::getConsultaMovimiento(int cajaId, const QDate& desde, const QDate& hasta, double saldoAnterior)
{
    // Centre 0 selects the procedure that takes no centre.
    getConsultaMovimientoByCentro(cajaId, desde, hasta, saldoAnterior, 0);
}

// Fills the table and leaves the totals in dblDebe, dblHaber and dblMonto. From an opening balance
// of 100, a debit of 50 gives 150 and a credit of 30 then gives 120: the totals end as 50 and 30,
// and dblMonto as 120.
void clsAppCajaBancos::getConsultaMovimientoByCentro(int cajaId, const QDate& desde, const QDate& hasta, double saldoAnterior,
                                                     int centroId)
{
    if (!m_movimientos) IniciaGrillaMovimientos(nullptr);
    // Reopening with the same fields empties the table but keeps the object that the model holds.
    // A new Recordset here would leave the grid showing the old one.
    m_movimientos->open(m_movimientos->fieldNames(), {});
    Recordset rs = centroId != 0
        ? CallProcedureRecordset(QStringLiteral("getCajaBancoMovimientosByCajaIdByDateByCentro"), {cajaId, toYmd(desde), toYmd(hasta), centroId})
        : CallProcedureRecordset(QStringLiteral("getCajaBancoMovimientosByCajaIdByDate"), {cajaId, toYmd(desde), toYmd(hasta)});
    // Set before the loop so that a period without movements still ends with the opening balance.
    // The two totals start at zero because they cover the period alone.
    dblMonto = saldoAnterior;
    dblDebe = Currency();
    dblHaber = Currency();
    // The running balance is kept exactly and given as a double, as the grid and callers read it.
    Currency acumulado = Currency::fromDouble(saldoAnterior);
    m_movimientos->reserveRows(rs.RecordCount());
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const Currency debe = CCur(rs[QStringLiteral("movDebe")]);
        const Currency haber = CCur(rs[QStringLiteral("movHaber")]);
        dblDebe += debe;
        dblHaber += haber;
        // Debits raise the balance and credits lower it. Each row shows the balance after its own
        // movement, so the figures depend on the order in which the procedure returns the rows.
        acumulado += debe - haber;
        dblMonto = acumulado.toDouble();
        // A null description is stored as an empty text.
        const QVariant desc = rs[QStringLiteral("movDescripcion")];
        m_movimientos->appendRow(QVariantList{rs[QStringLiteral("movMovimientosId")], rs[QStringLiteral("movFecha")],
                                              rs[QStringLiteral("tmoDescripcion")], rs[QStringLiteral("fcoDescripcion")],
                                              desc.isNull() ? QVariant(QString()) : desc, QVariant::fromValue(debe),
                                              QVariant::fromValue(haber), dblMonto});
    }
    // One refresh after the last row, not one per movement.
    if (m_movimientosModel) m_movimientosModel->refresh();
}

Currency clsAppCajaBancos::getCajaBancoSaldo(int cajaId, int centroId, int formaCobroId, int monedaId)
{
    const QVariant v = firstField(QStringLiteral("getCajaBancoSaldoDisponible"), {cajaId, centroId, formaCobroId, monedaId});
    return (!v.isValid() || v.isNull()) ? Currency() : CCur(v);
}

// Differs from getCajaBancoSaldo in the procedure it calls; the arguments and the zero for a
// missing answer are the same.
Currency clsAppCajaBancos::getCajaBancoSaldoV2(int cajaId, int centroId, int formaCobroId, int monedaId)
{
    const QVariant v = firstField(QStringLiteral("getCajaBancoSaldoDisponibleV2"), {cajaId, centroId, formaCobroId, monedaId});
    return (!v.isValid() || v.isNull()) ? Currency() : CCur(v);
}

int clsAppCajaBancos::getCentroCostoByTipoDocId(int tipoDocId)
{
    const QVariant v = firstField(QStringLiteral("getCentroCostoByTipoDoc"), {tipoDocId});
    // 0 stands for a document type without a cost centre.
    return (!v.isValid() || v.isNull()) ? 0 : CLng(v);
}

void clsAppCajaBancos::setSaldosCaja(int cajaId)
{
    CallProcedureExecute(QStringLiteral("updateCajaBancoSaldosCaja"), {cajaId});
}

// --- Availability -----------------------------------------------------------------------------

namespace {
// Lays out a flat list and empties it. The widths come in twips, 15 to a pixel, so 2500 gives 166
// pixels. The last column is aligned to the right because both lists keep the amount there.
void layoutList(QTreeWidget* lst, const QStringList& headers, const QList<int>& twips)
{
    lst->clear();
    lst->setColumnCount(headers.size());
    lst->setHeaderLabels(headers);
    lst->setRootIsDecorated(false);
    lst->setItemsExpandable(false);
    lst->setUniformRowHeights(true);
    for (int i = 0; i < twips.size(); ++i) lst->setColumnWidth(i, twips[i] / 15);
    lst->headerItem()->setTextAlignment(headers.size() - 1, Qt::AlignRight | Qt::AlignVCenter);
}

QString trimmedText(const QVariant& v) { return v.isNull() ? QString() : CStr(v).trimmed(); }
} // namespace

void clsAppCajaBancos::IniciaListaDisponibilidad(QTreeWidget* lst)
{
    // setGrillaDisponibilidad fills these columns by position and aligns column 3, so a change in
    // their order must be made there too.
    layoutList(lst, {QStringLiteral("Centro"), QStringLiteral("Tipo de Valor"), QStringLiteral("Moneda"), QStringLiteral("Importe")},
               {1200, 2500, 1200, 1200});
}

void clsAppCajaBancos::IniciaListaDisponibilidadResumen(QTreeWidget* lst)
{
    layoutList(lst, {QStringLiteral("Tipo de Valor"), QStringLiteral("Moneda"), QStringLiteral("Importe")}, {2500, 1200, 1200});
}

void clsAppCajaBancos::setGrillaDisponibilidad(int cajaId, QTreeWidget* lst)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoDisponibilidadByCajaId"), {cajaId});
    int n = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++n) {
        auto* it = new QTreeWidgetItem(lst, QStringList{trimmedText(rs[QStringLiteral("cenNombre")]), trimmedText(rs[QStringLiteral("fcoDescripcion")]),
                                                        trimmedText(rs[QStringLiteral("monDescrip")]),
                                                        Format(CCur(rs[QStringLiteral("salSaldoActual")]).toDouble(), cashNumberFormat())});
        // The key is the row's place in this listing (DIS-0, DIS-1 and so on), not a database id,
        // so it does not survive a reload.
        it->setData(0, Qt::UserRole, QStringLiteral("DIS-%1").arg(n));
        it->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Lists the balances and adds them up by currency. Rows of 100 in currency 0, 40 in currency 2 and
// 25 in currency 0 leave totals of 125 and 40 in TotalesPorMoneda, and the method returns 125, the
// total of currency 0, which textoTotales shows as PESOS.
Currency clsAppCajaBancos::setGrillaDisponibilidadResumen(int cajaId, QTreeWidget* lst)
{
    lst->clear();
    // Emptied on each call, because the totals would otherwise pile up on those of the box shown
    // before.
    TotalesPorMoneda.clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoDisponibilidadByCajaIdResumen"), {cajaId});
    int n = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++n) {
        const Currency importe = CCur(rs[QStringLiteral("salSaldoActual")]);
        const QString moneda = trimmedText(rs[QStringLiteral("monDescrip")]);
        auto* it = new QTreeWidgetItem(lst, QStringList{trimmedText(rs[QStringLiteral("fcoDescripcion")]), moneda,
                                                        Format(importe.toDouble(), cashNumberFormat())});
        it->setData(0, Qt::UserRole, QStringLiteral("DIS-%1").arg(n));
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        const int monedaId = CLng(rs[QStringLiteral("monMonedasId")]);
        auto found = std::find_if(TotalesPorMoneda.begin(), TotalesPorMoneda.end(), [&](const TotalMoneda& t) { return t.monedaId == monedaId; });
        // The first row of a currency creates its total and supplies the name; later rows only add
        // to it.
        if (found == TotalesPorMoneda.end()) TotalesPorMoneda.append({monedaId, moneda, importe});
        else found->total += importe;
    }
    // Sorting by id fixes the order of the totals text, whatever order the rows came in.
    std::sort(TotalesPorMoneda.begin(), TotalesPorMoneda.end(), [](const TotalMoneda& a, const TotalMoneda& b) { return a.monedaId < b.monedaId; });
    for (const TotalMoneda& t : TotalesPorMoneda)
        if (t.monedaId == 0) return t.total;
    // A box holding other currencies but no pesos returns zero; its totals are still in
    // TotalesPorMoneda.
    return Currency();
}

QString clsAppCajaBancos::textoTotales() const
{
    // Reads what the last setGrillaDisponibilidadResumen left behind, so that must run first.
    QStringList parts;
    Currency pesos;
    for (const TotalMoneda& t : TotalesPorMoneda)
        if (t.monedaId == 0) pesos = t.total;
    // Also true for an empty list, so a box without balances shows a plain zero. The currency
    // names appear as soon as there is a total in another currency, and the parts are then
    // separated by a bar.
    const bool soloPesos = std::all_of(TotalesPorMoneda.begin(), TotalesPorMoneda.end(), [](const TotalMoneda& t) { return t.monedaId == 0; });
    if (soloPesos) return Format(pesos.toDouble(), cashNumberFormat());
    for (const TotalMoneda& t : TotalesPorMoneda)
        parts << (t.monedaId == 0 ? QStringLiteral("PESOS") : t.moneda) + QLatin1Char(' ') + Format(t.total.toDouble(), cashNumberFormat());
    return parts.join(QStringLiteral(" | "));
}

// --- Daily control ------------------------------------------------------------------------------

QDate clsAppCajaBancos::lunesDeLaSemana(const QDate& hoy)
{
    // Qt counts Monday as 1 and Sunday as 7; a Sunday moves on to the next day.
    const int dow = hoy.dayOfWeek();
    // A Wednesday is day 3, so 1 - 3 goes back two days to Monday, and a Monday moves by 0. Sunday
    // goes forward because the control grid has no Sundays: on that day the coming week is the
    // useful one.
    return dow == 7 ? hoy.addDays(1) : hoy.addDays(1 - dow);
}

// Builds one tick column per box after the date. The box at position i of m_cajasControl owns
// column i + 1, and filling, toggling and comparing all rely on that, so the ids and the columns
// must be added together.
void clsAppCajaBancos::IniciaGrillaControlCajas(QTableView* grid)
{
    Recordset cajas = CallProcedureRecordset(QStringLiteral("getAllCajaBancoByTipo"), {1});
    QStringList names{QStringLiteral("Fecha")};
    QStringList captions{QStringLiteral("Fecha")};
    QSet<int> boolCols;
    m_cajasControl.clear();
    for (cajas.MoveFirst(); !cajas.eof(); cajas.MoveNext()) {
        const int id = CLng(cajas[QStringLiteral("cajCajaId")]);
        m_cajasControl << id;
        // The column is named after the id and the caption is kept apart, so the XML can find a
        // box's column even if two boxes share a description.
        names << QStringLiteral("C%1").arg(id);
        captions << CStr(cajas[QStringLiteral("cajDescripcion")]).trimmed();
        // Taken after the name was added, so the first box gives 1 and the date column stays out
        // of the tick columns.
        boolCols << names.size() - 1;
    }
    m_control = std::make_shared<Recordset>();
    m_control->open(names, {});
    if (m_controlModel) m_controlModel->deleteLater();
    m_controlModel = nullptr;
    if (!grid) return;
    m_controlModel = new CashTableModel(m_control, grid);
    m_controlModel->setCaptions(captions);
    m_controlModel->setBoolColumns(boolCols);
    bindGrid(grid, m_controlModel);
    // Replaces the row selection set by bindGrid, since a tick belongs to one box on one day.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setToolTip(QStringLiteral("CAJAS"));
    grid->setColumnWidth(0, 1100 / 15);
    for (int c = 1; c < names.size(); ++c) grid->setColumnWidth(c, 1200 / 15);
}

void clsAppCajaBancos::setGrillaControlCajas(const QDate& desde, const QDate& hasta)
{
    if (!m_control) IniciaGrillaControlCajas(nullptr);
    m_control->open(m_control->fieldNames(), {});
    // Without the validity check an invalid start date would never end the loop: it compares below
    // a valid end date, and adding days leaves it invalid. An end date before the start gives an
    // empty table.
    for (QDate d = desde; d.isValid() && d <= hasta; d = d.addDays(1)) {
        if (d.dayOfWeek() == 7) continue;
        QVariantList row{d};
        // Asks the database once per box and day: four boxes from Monday to Saturday take 24
        // calls. The ids are walked in column order, so each answer lands under its own box.
        for (int id : m_cajasControl) row << getCajaControlada(id, d);
        m_control->appendRow(row);
    }
    if (m_controlModel) m_controlModel->refresh();
}

bool clsAppCajaBancos::getCajaControlada(int cajaId, const QDate& fecha)
{
    const QVariant v = firstField(QStringLiteral("getCajaBancoControlada"), {cajaId, toYmd(fecha)});
    // A day with no record counts as not controlled.
    return v.isValid() && truthy(v);
}

QString clsAppCajaBancos::getXMLRenglonesControlCajas(int cajaId)
{
    const int col = m_control ? m_control->fieldIndex(QStringLiteral("C%1").arg(cajaId)) : -1;
    QString xml = QStringLiteral("<ROOT>");
    // Column 0 is the date, so a box's column is above it. When there is no table yet the index is
    // -1 and the result is an empty ROOT.
    if (col > 0) {
        // Days without a tick are sent too, with 0, so that the procedure learns of controls that
        // were removed as well as those that were set.
        for (int r = 0; r < m_control->RecordCount(); ++r)
            xml += QStringLiteral("<File Fecha=\"") + toYmd(m_control->at(r, 0).toDate()) + QStringLiteral("\" Controlo=\"")
                   + (m_control->at(r, col).toBool() ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("\" />");
    }
    return xml + QStringLiteral("</ROOT>");
}

// Lists, as box and date, the days stored as controlled whose tick is off in the grid. It compares
// with the database, so it has to be called before updateControlCajas writes the new state.
QStringList clsAppCajaBancos::getControlesQuitados()
{
    QStringList quitados;
    if (!m_control) return quitados;
    for (int c = 0; c < m_cajasControl.size(); ++c) {
        // The caption is in the model, so without a grid the box is named by its id.
        const QString caja = m_controlModel ? m_controlModel->headerData(c + 1, Qt::Horizontal).toString() : QString::number(m_cajasControl[c]);
        for (int r = 0; r < m_control->RecordCount(); ++r) {
            const QDate dia = m_control->at(r, 0).toDate();
            // The database is asked only about unticked cells, as a ticked one cannot be a removed
            // control.
            if (!m_control->at(r, c + 1).toBool() && getCajaControlada(m_cajasControl[c], dia))
                quitados << caja + QLatin1Char(' ') + formatDate(dia);
        }
    }
    return quitados;
}

void clsAppCajaBancos::toggleControl(int row, int column)
{
    // Ignores clicks on the date column and outside the table. With three boxes, columns 1 to 3
    // are accepted.
    if (!m_control || row < 0 || row >= m_control->RecordCount() || column < 1 || column > m_cajasControl.size()) return;
    // Changes the tick in memory; updateControlCajas is what stores it.
    m_control->setAt(row, column, !m_control->at(row, column).toBool());
    if (m_controlModel) m_controlModel->refresh();
}

// Saves the whole grid box by box inside one transaction and returns the last code: above 0 when
// the boxes sent were saved, otherwise the code that stopped it. It returns 0 when there are no
// boxes, or none with a column in the grid.
int clsAppCajaBancos::updateControlCajas()
{
    Recordset cajas = CallProcedureRecordset(QStringLiteral("getAllCajaBancoByTipo"), {1});
    if (cajas.RecordCount() == 0) return 0;
    Connection& cn = MainConnection();
    int result = 0;
    runInTransaction(cn, [&] {
        // Cleared inside the block, so a run of it never starts from the code of an earlier one.
        result = 0;
        for (cajas.MoveFirst(); !cajas.eof(); cajas.MoveNext()) {
            const int id = CLng(cajas[QStringLiteral("cajCajaId")]);
            // A box added after the grid was laid out has no column: it is left as stored.
            if (!m_cajasControl.contains(id)) continue;
            Command cmd(cn, QStringLiteral("addCajaBancoControlCaja"));
            cmd.addParameter(QStringLiteral("pCajaId"), adInteger, adParamInput, 0, id);
            cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, getXMLRenglonesControlCajas(id));
            const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
            result = v.isNull() ? int(ErrorGuardar) : CLng(v);
            // The first box that fails ends the loop, which keeps its code as the result instead
            // of letting the next box overwrite it.
            if (result <= 0) break;
        }
        // Tells runInTransaction whether the work succeeded; any code of 0 or below reports
        // failure for all the boxes together.
        return result > 0;
    });
    return result;
}

} // namespace qv
