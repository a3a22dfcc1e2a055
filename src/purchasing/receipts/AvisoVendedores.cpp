/*
 * Checks that the web service answers and then sends it one request about a goods receipt, showing
 * a message and returning false if either step fails.
 */
#include "purchasing/receipts/AvisoVendedores.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/OffUiThread.h"
#include "core/clsMainFunctions.h"
#include "customers/WebShopClient.h"

#include <QApplication>

namespace qv {

bool enviarAvisoRecepcionVendedores(int remitoId, const std::function<void(bool)>& mostrar, int timeoutSeconds)
{
    // The path is joined with no separator added, so the parameter has to end in a slash.
    const QString base = CStr(MainFunctions().getValorParametro(QStringLiteral("STR_URL_WEB"))).trimmed();
    const WebShopClient web(CStr(MainFunctions().getValorParametro(QStringLiteral("STR_CA_WEB"))).trimmed(), timeoutSeconds);
    // The address holds nothing typed: the base from the parameters and the receipt's number.
    const QString url = base + QStringLiteral("exe/cliente/enviarrecepcionvendedores?remitoid=") + QString::number(remitoId);
    bool alcanzable = false;
    QString motivo;
    // The lambda writes to locals by reference, so runOffUiThread() must not return before it has
    // finished.
    runOffUiThread([&] { alcanzable = web.checkConnection(base, &motivo); });
    if (!alcanzable) {
        MsgBox(QStringLiteral("No se puede acceder a los servicios de Electricidad Tolda SRL. No se puede enviar el mail al "
                              "vendendedor"),
               vbInformation);
        return false;
    }
    // Calling an empty std::function throws, hence the test.
    if (mostrar) mostrar(true);
    // Override cursors stack in Qt, so this one is paired with the restore below.
    if (QApplication::instance()) QApplication::setOverrideCursor(Qt::WaitCursor);
    WebShopAnswer rta;
    runOffUiThread([&] { rta = web.get(url); });
    if (QApplication::instance()) QApplication::restoreOverrideCursor();
    if (mostrar) mostrar(false);
    if (!rta.ok()) {
        MsgBox(QStringLiteral("No se pudo enviar el aviso a los vendedores: ") + rta.error, vbExclamation);
        return false;
    }
    return true;
}

} // namespace qv
