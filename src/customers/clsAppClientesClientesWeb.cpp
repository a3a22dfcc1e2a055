// The customer class's members for the customers' web-shop accounts.
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ListViewCliente.h"
#include "customers/clsAppClientesClientes.h"

#include <QTreeWidget>
#include <QUrl>

namespace qv {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }

// A command of the two named inputs (customer id, a text of 100) the account procedures take.
QVariant idTexto(const QString& procedure, const QString& nombreTexto, int clienteId, const QString& valor)
{
    // Both inputs are named, and the text's name is left to the caller because the procedures
    // differ in it: CliMail for the address, pCliPass for the password. The text is declared with
    // a size of 100. The raw answer is returned, so callers decide what a null means.
    Command cmd(MainConnection(), procedure);
    cmd.addParameter(QStringLiteral("Cliid"), adInteger, adParamInput, 0, clienteId);
    cmd.addParameter(nombreTexto, adVarChar, adParamInput, 100, valor);
    return MainFunctions().GetStoreProcedureRta(cmd);
}

QByteArray formValue(const QString& v)
{
    // Encodes a value for a form body. A plus sign in the text has already become %2B when the
    // encoded spaces are turned into "+", so the two cannot be confused: "a b+c" gives "a+b%2Bc".
    return QUrl::toPercentEncoding(v).replace("%20", "+");
}

} // namespace

void clsAppClientesClientes::IniciaListEnviarCuentaMail(QTreeWidget* lst)
{
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("-"), 200}, {QStringLiteral("Acción"), 4000}});
}

// Returns the procedure's number as it stands, with a null answer read as 0, the same convention
// as setDatosWeb and setPassWeb.
int clsAppClientesClientes::validarExisteCuenta(int clienteId, const QString& mail)
{
    const QVariant v = idTexto(QStringLiteral("getHerrExisteMail"), QStringLiteral("CliMail"), clienteId, mail);
    return v.isNull() ? 0 : CLng(v);
}

int clsAppClientesClientes::setDatosWeb(int clienteId, const QString& mail)
{
    const QVariant v = idTexto(QStringLiteral("updateClientesDatosWeb"), QStringLiteral("CliMail"), clienteId, mail);
    return v.isNull() ? 0 : CLng(v);
}

// Reads no result, unlike the two methods around it, so the caller gets no code to test.
void clsAppClientesClientes::updateCuentaExpress(int clienteId, const QString& password)
{
    CallProcedureExecute(QStringLiteral("updateClientesDatosExpress"), {clienteId, password});
}

int clsAppClientesClientes::setPassWeb(int clienteId, const QString& password)
{
    const QVariant v = idTexto(QStringLiteral("updateClientesPassWeb"), QStringLiteral("pCliPass"), clienteId, password);
    return v.isNull() ? 0 : CLng(v);
}

// A customer without a row and one with a null password both give an empty string; the caller
// cannot tell them apart.
QString clsAppClientesClientes::getPassMobil(int clienteId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesPassWeb"), {clienteId});
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    return text(rs["cliPassMobil"]);
}

// Builds the customer's record as a URL-encoded form body, such as
// "cliClienteId=12&cliNombre=Casa+Sur&...", with the password field last. An unknown customer
// gives an empty string, not a body of empty fields.
QString clsAppClientesClientes::getDataFormatPost(int clienteId)
{
    static const char* const campos[] = {"cliClienteId", "cliNombre", "cliDireccion", "cliTelefono", "venVendedorId",
                                         "cliTelefono1", "cliTelefono2", "cliCuit", "cliBonif", "civCondIvaId",
                                         "traTransporteId", "zonZonaId", "cliEmail", "cliDeudaMaxima", "cliDeshabilitar",
                                         "cliTrans", "cddCiudadId", "tsoTipoSociedadId", "cliPlazoDias", "cliListaPrecios"};
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {clienteId});
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    QByteArray body;
    // Each name serves both as the column read and as the form field sent, so an entry must exist
    // under that exact name in the result of getClientesAllById. Null columns are sent as empty
    // values.
    for (const char* c : campos) {
        const QString nombre = QString::fromLatin1(c);
        if (!body.isEmpty()) body += '&';
        body += formValue(nombre) + '=' + formValue(text(rs[nombre]));
    }
    // The password comes from its own procedure, which serves it only to this window's users.
    body += "&cliPassMobil=" + formValue(getPassMobil(clienteId));
    // Encoding has left only ASCII characters in the body, so the Latin-1 conversion loses
    // nothing.
    return QString::fromLatin1(body);
}

} // namespace qv
