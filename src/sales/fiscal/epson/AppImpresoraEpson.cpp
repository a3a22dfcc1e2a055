#include "sales/fiscal/epson/AppImpresoraEpson.h"
#include "sales/fiscal/FiscalText.h"

#include "core/MessageBox.h"
#include "core/Recordset.h"
#include "core/modConect.h"
#include "sales/fiscal/epson/EpsonPrinter.h"

namespace qv::fiscal {

namespace {

QString errorText(const EpsonError& e)
{
    return QString::number(e.number()) + QStringLiteral(" - ") + e.description();
}

QString columnOfFirstRow(int ImpId, const QString& column)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasImpresoraFiscalByPuntoVentaId"), {ImpId});
    if (rs.RecordCount() == 0)
        return {};
    rs.MoveFirst();
    const QVariant v = rs.value(column);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString AppImpresoraEpson::getNombreProducto(const QString& text)
{
    return printableText(text);
}

QString AppImpresoraEpson::scaled(Currency value, int scale)
{
    const __int128 n = static_cast<__int128>(value.units()) * scale;
    __int128 q = n / Currency::Scale;
    const __int128 r = n % Currency::Scale;
    if ((r < 0 ? -r : r) * 2 >= Currency::Scale)
        q += n < 0 ? -1 : 1;
    return QString::number(static_cast<qlonglong>(q));
}

bool AppImpresoraEpson::sendAbrirFacturaTicket(EpsonPrinter& pf, const QString& pTipoDoc, const QString& pLetraDoc,
                                               const QString& TipoPapel, const QString& intCantCopias,
                                               const QString& pFormType, const QString& pTamanoCaracter,
                                               const QString& pTipoIvaEmi, const QString& pTipoIvaComp,
                                               const QString& pstrNombreComprador1,
                                               const QString& pstrNombreComprador2,
                                               const QString& pstrTipoDocComprador, const QString& pstrNroDoc,
                                               const QString& pstrDomicilioComp1,
                                               const QString& pstrDomicilioComp2,
                                               const QString& pstrDomicilioComp3,
                                               const QString& pstrCompFiscalRef, QString& srtMsj)
{
    const QStringList fields {pTipoDoc,
                              TipoPapel.trimmed(),
                              pLetraDoc,
                              intCantCopias,
                              pFormType.trimmed(),
                              pTamanoCaracter,
                              pTipoIvaEmi,
                              pTipoIvaComp,
                              getNombreProducto(pstrNombreComprador1).trimmed(),
                              getNombreProducto(pstrNombreComprador2).trimmed(),
                              pstrTipoDocComprador.trimmed(),
                              pstrNroDoc,
                              QStringLiteral("B"),
                              getNombreProducto(pstrDomicilioComp1).trimmed(),
                              getNombreProducto(pstrDomicilioComp2).trimmed(),
                              getNombreProducto(pstrDomicilioComp3).trimmed(),
                              pstrCompFiscalRef,
                              QStringLiteral("---"),
                              QStringLiteral("C")};
    try {
        const bool ok = pf.OpenInvoice(fields);
        srtMsj = pf.AnswerField_3();
        return ok;
    } catch (const EpsonError& e) {
        srtMsj = errorText(e);
        return false;
    }
}

bool AppImpresoraEpson::sendItemFactura(EpsonPrinter& pf, const QString& strDescrip, Currency pCantidad,
                                        Currency pPrecioU, Currency pTasaIva, QString& srtMsj)
{
    const QStringList fields {getNombreProducto(strDescrip).left(60),
                              scaled(pCantidad, 1000),
                              scaled(pPrecioU, 100),
                              scaled(pTasaIva, 100),
                              QStringLiteral("M"),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              QString(), QString(), QString(), QString(), QString()};
    try {
        const bool ok = pf.SendInvoiceItem(fields);
        srtMsj = pf.AnswerField_3();
        return ok;
    } catch (const EpsonError& e) {
        srtMsj = errorText(e);
        return false;
    }
}

bool AppImpresoraEpson::sendPagoFactura(EpsonPrinter& pf, const QString& strFormaPago, Currency curImporta,
                                        QString& srtMsj)
{
    try {
        const bool ok = pf.SendInvoicePayment({getNombreProducto(strFormaPago), scaled(curImporta, 100),
                                               QStringLiteral("T")});
        srtMsj = pf.AnswerField_3();
        return ok;
    } catch (const EpsonError& e) {
        srtMsj = errorText(e);
        return false;
    }
}

bool AppImpresoraEpson::sendCerrarFacturaTicket(EpsonPrinter& pf, const QString& pTipoDoc, const QString& pLetraDoc,
                                                const QString& strTexto, QString& srtMsj)
{
    try {
        const bool ok = pf.CloseInvoice({pTipoDoc, pLetraDoc, strTexto});
        srtMsj = pf.AnswerField_3();
        return ok;
    } catch (const EpsonError& e) {
        // The caller's text, or the close's own error when the command ran.
        srtMsj = errorText(e);
        MsgBox(srtMsj, vbCritical);
        return false;
    }
}

QString AppImpresoraEpson::getLetraFacturaByPuntoId(int ImpId)
{
    return columnOfFirstRow(ImpId, QStringLiteral("pvtFactura"));
}

QString AppImpresoraEpson::getLetraNotaCreditoByPuntoId(int ImpId)
{
    return columnOfFirstRow(ImpId, QStringLiteral("pvtNotaCredito"));
}

QString AppImpresoraEpson::getLetraNotaDebitoByPuntoId(int ImpId)
{
    return columnOfFirstRow(ImpId, QStringLiteral("pvtNotaDebito"));
}

} // namespace qv::fiscal
