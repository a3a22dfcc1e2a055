/*
 * Puts into words why a customer can be given no invoice type. A window calls avisarSiSinLetra
 * after filling its combo, and only an empty combo leads on to motivoSinLetra, which queries the
 * server and returns the first reason that applies. mensajeLetraNoEmitida makes no query and just
 * words a refused save or numbering.
 */
#include "sales/orders/LetrasCliente.h"

#include "core/MessageBox.h"
#include "core/Recordset.h"
#include "core/modConect.h"

#include <QComboBox>

namespace qv {

QString motivoSinLetra(int clienteId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoFacturaMotivoByCliId"), {clienteId});
    if (rs.RecordCount() == 0) return QStringLiteral("El cliente %1 no existe: elija otro cliente.").arg(clienteId);
    auto v = [&](const char* n) { return rs.at(0, rs.fieldIndex(QLatin1String(n))); };
    const QString condicion = v("civNombre").toString().trimmed();
    const QString letras = v("letrasCondicion").toString();
    const QString empresa = v("condicionEmpresa").toString().trimmed();
    // The order matters: a customer without a VAT condition may also come with no letters, and the
    // missing condition is the cause to report.
    if (v("civCondIvaId").isNull() || condicion.isEmpty())
        return QStringLiteral("El cliente no tiene condición de IVA: cárguela en la ficha del cliente para emitirle comprobantes.");
    if (letras.isEmpty())
        return QStringLiteral("Un cliente \"%1\" no recibe ningún tipo de comprobante de una empresa \"%2\": "
                              "revise la condición de IVA en la ficha del cliente.")
            .arg(condicion, empresa);
    return QStringLiteral("El cliente (\"%1\") recibe comprobantes %2, y su usuario no tiene habilitado ninguno de ellos: "
                          "el administrador los habilita en la ficha del usuario.")
        .arg(condicion, letras);
}

bool avisarSiSinLetra(const QComboBox* cboTipoDoc, int clienteId)
{
    // True lets the window go on, also when there is no combo or no customer chosen yet.
    if (!cboTipoDoc || cboTipoDoc->count() > 0 || clienteId <= 0) return true;
    MsgBox(motivoSinLetra(clienteId), vbInformation);
    return false;
}

QString mensajeLetraNoEmitida(bool numeracion)
{
    return QStringLiteral("La empresa no emite ese tipo de comprobante a la condición de IVA del cliente: %1. "
                          "Elija una de las letras que el cliente recibe hoy.")
        .arg(numeracion ? QStringLiteral("no se numeró nada") : QStringLiteral("no se guardó nada"));
}

} // namespace qv
