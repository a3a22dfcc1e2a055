// The customer class's members that sales documents use: the header and account figures, the
// credit check, and the product lookups of the sales lines.
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"

namespace qv {

namespace {

// A null column becomes an empty string here, so CStr is never handed a null.
QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
// A null or missing value becomes 0, the value the header fields use for "none".
int toInt(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }

// The first row of a procedure's result, or an empty recordset positioned nowhere.
Recordset firstRow(const QString& procedure, const QVariantList& args)
{
    // The row count must be tested by the caller before it reads a column: with no rows the cursor
    // is never moved, so there is no current row to read.
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() > 0) rs.MoveFirst();
    return rs;
}

} // namespace

// --- Header -------------------------------------------------------------------------------------

void clsAppClientesClientes::load(int id)
{
    // One row supplies most of the header. The credit state, the agreement count and the two
    // printer letters come from further procedures, keyed by ids taken from this row.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClienteById"), {id});
    if (rs.RecordCount() == 0) {
        // Nothing of an earlier customer may survive under "Sin Cliente": a sale to it would
        // otherwise be checked against that customer's limit and state.
        cliClienteId = 0;
        cliNombre = QStringLiteral("Sin Cliente");
        cliTelefono.clear();
        cliCuit = QStringLiteral("0");
        cliDireccion.clear();
        cliDeudaMaxima = Currency();
        cliPlazoDias = 0;
        civCondIvaId = 0;
        venVendedorId = 0;
        cesDescrip.clear();
        casHabilitaCueta = 0;
        cesClienteEstadoId = 0;
        cliIndentConpradorId = 0;
        traTransporteId = 0;
        cliBonif = Currency();
        civLetraImpFiscal.clear();
        icoLetraImpFiscal.clear();
        perDescrip.clear();
        vTieneAcuerdoMarcos = 0;
        return;
    }
    rs.MoveFirst();
    cliClienteId = toInt(rs["cliClienteId"]);
    cliNombre = text(rs["cliNombre"]);
    cliTelefono = text(rs["cliTelefono"]);
    // A null CUIT is stored as "0", the same text a fresh instance holds, so readers never meet an
    // empty one here because of a null.
    cliCuit = rs["cliCuit"].isNull() ? QStringLiteral("0") : text(rs["cliCuit"]);
    // A stored customer without a salesman gets id 2, while "Sin Cliente" keeps 0. The two cases
    // therefore stay distinguishable.
    venVendedorId = rs["venVendedorId"].isNull() ? 2 : toInt(rs["venVendedorId"]);
    civCondIvaId = toInt(rs["civCondIvaId"]);
    cliIndentConpradorId = toInt(rs["cliIndentConpradorId"]);
    cliDeudaMaxima = Currency::fromVariant(rs["cliDeudaMaxima"]);
    traTransporteId = toInt(rs["traTransporteId"]);
    cliBonif = Currency::fromVariant(rs["cliBonif"]);
    cesClienteEstadoId = toInt(rs["cesClienteEstadoId"]);
    // The state id has to be assigned before this call, which returns the credit state and also
    // writes cesDescrip through its reference parameter. validarClienteHabilitado later shows that
    // description as its message.
    casHabilitaCueta = getCuentaAutorizada(cesClienteEstadoId, cesDescrip);
    vTieneAcuerdoMarcos = getTieneAcuerdosMarcos(cliClienteId);
    if (!rs["perDescrip"].isNull()) perDescrip = text(rs["perDescrip"]).trimmed();
    cliDireccion = text(rs["cliDireccion"]);
    cliPlazoDias = toInt(rs["cliPlazoDias"]);
    // Both letters are looked up from civCondIvaId and cliIndentConpradorId, so these two lines
    // must stay below the assignments of those ids.
    civLetraImpFiscal = getLetraImpFiscal(civCondIvaId);
    icoLetraImpFiscal = getLetraTipoDocImpFiscal(cliIndentConpradorId);
}

// The debt is read by position, from the first column of the procedure's first row. No row counts
// as no debt.
Currency clsAppClientesClientes::getDeudaTotal(int id)
{
    Recordset rs = firstRow(QStringLiteral("getClienteDeudaById"), {id});
    return rs.RecordCount() == 0 ? Currency() : Currency::fromVariant(rs.value(0));
}

QDate clsAppClientesClientes::getFechaDeuda(int id)
{
    // Without a date there is nothing overdue: today never is.
    Recordset rs = firstRow(QStringLiteral("getClienteFechaDeudaById"), {id});
    if (rs.RecordCount() == 0 || rs.value(0).isNull()) return QDate::currentDate();
    const QVariant v = rs.value(0);
    // Any time of day is dropped, because the overdue check compares whole days.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

int clsAppClientesClientes::getCuentaAutorizada(int estadoId, QString& descrip)
{
    Recordset rs = firstRow(QStringLiteral("getVentasCuentaAutorizada"), {estadoId});
    // An unknown state yields 0, which validarClienteHabilitado treats as a held sale.
    if (rs.RecordCount() == 0) return 0;
    descrip = text(rs["cesDescrip"]).trimmed();
    return toInt(rs["casHabilitaCueta"]);
}

int clsAppClientesClientes::getTieneAcuerdosMarcos(int id)
{
    Recordset rs = firstRow(QStringLiteral("getClientesQttyAcuerdosMarcoByCliId"), {id});
    return rs.RecordCount() == 0 ? 0 : toInt(rs.value(0));
}

Currency clsAppClientesClientes::getSaldoAFavorTotal(int id, int tipoDoc)
{
    Recordset rs = firstRow(QStringLiteral("getVentasSaldoAFavor"), {id, tipoDoc});
    return rs.RecordCount() == 0 ? Currency() : Currency::fromVariant(rs.value(0));
}

// Two empty cases are kept apart: no row gives an invalid QVariant, while a customer whose
// discount is null gives 0.
QVariant clsAppClientesClientes::getBonif(int id)
{
    Recordset rs = firstRow(QStringLiteral("getBonifByIDCli"), {id});
    if (rs.RecordCount() == 0) return {};
    return rs.value(0).isNull() ? QVariant(0) : rs.value(0);
}

// Uses the same procedure as load but keeps the row local, so asking for another customer's list
// leaves the loaded header untouched.
int clsAppClientesClientes::getListaByCliente(int id)
{
    Recordset rs = firstRow(QStringLiteral("getClienteById"), {id});
    return rs.RecordCount() == 0 ? 0 : toInt(rs["cliListaPrecios"]);
}

// --- Credit check -------------------------------------------------------------------------------

bool clsAppClientesClientes::validarClienteHabilitado(QString& mensaje, int& motivo, int clienteId,
                                                      Currency& creditoDisponible)
{
    // A non-zero id replaces the whole loaded header. If that customer does not exist, load leaves
    // the credit state at 0, so the sale is held by the first rule with an empty message.
    if (clienteId != 0) load(clienteId);
    // Reset before any rule runs, so the early returns below report 0 and not the caller's
    // previous figure.
    creditoDisponible = Currency();

    if (casHabilitaCueta == 0) {
        mensaje = cesDescrip;
        // States 1 and 4 give reason 1 and state 3 gives reason 4. With any other state the sale
        // is still held, but motivo keeps the caller's value.
        if (cesClienteEstadoId == 1 || cesClienteEstadoId == 4) motivo = 1;
        else if (cesClienteEstadoId == 3) motivo = 4;
        return false;
    }
    // A zero limit allows the sale yet still sets mensaje, so a non-empty message does not by
    // itself mean the sale is held. The debt is not read.
    if (cliDeudaMaxima.isZero()) {
        mensaje = QStringLiteral("VENTA SOLO CONTADO");
        return true;
    }
    // With this setting off, neither the limit nor overdue debt is checked, and creditoDisponible
    // stays 0.
    if (!SessionSettings().BOOL_AUTORIZACION) return true;

    const Currency deuda = getDeudaTotal(cliClienteId);
    // Computed before the limit test, so it can be negative: a limit of 1000 and a debt of 1200
    // give -200 and the sale is held. A debt of exactly 1000 gives 0 and passes this rule.
    creditoDisponible = cliDeudaMaxima - deuda;
    if (deuda > cliDeudaMaxima) {
        mensaje = QStringLiteral("LÍMITE DE CRÉDITO SUPERADO");
        motivo = 2;
        return false;
    }
    // The oldest debt may be as old as the term itself. With 30 days on 31 March the cut-off is 1
    // March: a debt dated 1 March passes, one dated the day before holds the sale.
    const QDate corte = QDate::currentDate().addDays(-cliPlazoDias);
    if (getFechaDeuda(cliClienteId) < corte) {
        mensaje = QStringLiteral("EL CLIENTE POSEE DEUDAS VENCIDAS");
        motivo = 3;
        return false;
    }
    return true;
}

// --- Product lookups ----------------------------------------------------------------------------

Currency clsAppClientesClientes::getStockByProdID(int prodId)
{
    // A product without a row reports zero stock, the same result as a stored zero; the two
    // lookups below do likewise.
    Recordset rs = firstRow(QStringLiteral("getStockByProductoID"), {prodId});
    return rs.RecordCount() == 0 ? Currency() : Currency::fromVariant(rs.value(0));
}

Currency clsAppClientesClientes::getStockByProdIdDepId(int prodId, int depositoId)
{
    Recordset rs = firstRow(QStringLiteral("getStockByProductoIDDepId"), {prodId, depositoId});
    return rs.RecordCount() == 0 ? Currency() : Currency::fromVariant(rs.value(0));
}

Currency clsAppClientesClientes::getStockByProdIDSucID(int prodId, int sucursalId)
{
    Recordset rs = firstRow(QStringLiteral("getStockByProductoIDSucId"), {prodId, sucursalId});
    return rs.RecordCount() == 0 ? Currency() : Currency::fromVariant(rs.value(0));
}

QString clsAppClientesClientes::getLetraImpFiscal(int condIvaId)
{
    Recordset rs = firstRow(QStringLiteral("getCondIvaByCondID"), {condIvaId});
    return rs.RecordCount() == 0 ? QString() : text(rs["civLetraImpFiscal"]);
}

QString clsAppClientesClientes::getLetraTipoDocImpFiscal(int identId)
{
    Recordset rs = firstRow(QStringLiteral("getVentasIdentificardorCompradorById"), {identId});
    return rs.RecordCount() == 0 ? QString() : text(rs["icoLetraImpFiscal"]);
}

Currency clsAppClientesClientes::getImpuestoProductoById(int prodId, Currency precio)
{
    // The result comes back through the output parameter PrecioOut and not as a recordset, so it
    // is read only after execute, under the name it was declared with.
    Command cmd(MainConnection(), QStringLiteral("getImpuestoByProductoId"));
    cmd.addParameter(QStringLiteral("prodid"), adInteger, adParamInput, 0, prodId);
    cmd.addParameter(QStringLiteral("precio"), adCurrency, adParamInput, 0, QVariant::fromValue(precio));
    cmd.addParameter(QStringLiteral("PrecioOut"), adCurrency, adParamOutput, 0);
    cmd.execute();
    // Rounding follows the session's decimals: with CANT_DECIMALES at 2, a returned 12.346 becomes
    // 12.35.
    return roundAmount(Currency::fromVariant(cmd.outputValue(QStringLiteral("PrecioOut"))),
                       SessionSettings().CANT_DECIMALES);
}

} // namespace qv
