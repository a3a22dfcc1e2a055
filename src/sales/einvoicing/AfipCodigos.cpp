// The printed codes of an authorised voucher: the 39-digit barcode text (issuer's CUIT, voucher
// code, point of sale, CAE and its due date) and the agency's QR code (its address with the
// voucher's data as base64 JSON).
#include "sales/einvoicing/clsAppWebServicesAFIP.h"

#include "core/Numbers.h"
#include "core/modConect.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {

// Voucher code (letters A, B, C, M, E) -> document class (1 invoice, 2 debit note, 3 credit
// note); 0 outside the table.
int claseDe(int cbteTipo)
{
    switch (cbteTipo) {
    case 1: case 6: case 11: case 51: case 19: return 1;
    case 2: case 7: case 12: case 52: case 20: return 2;
    case 3: case 8: case 13: case 53: case 21: return 3;
    default: return 0;
    }
}

QString digitos(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

} // namespace

QString clsAppWebServicesAFIP::getBarcodeWSFEv1(int docId, int cbteTipo)
{
    const int clase = claseDe(cbteTipo);
    if (clase == 0) return {};
    Recordset rs = CallProcedureRecordset(QStringLiteral("getWSFEDocumentoCae"), {docId, clase});
    if (rs.RecordCount() == 0) return {};
    const QVariant vto = rs.value(QStringLiteral("fechaVto"));
    return afipServicios().cuit + QStringLiteral("%1").arg(cbteTipo, 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(CLng(rs.value(QStringLiteral("pvtNro"))), 4, 10, QLatin1Char('0')) +
           rs.value(QStringLiteral("cae")).toString().trimmed() +
           (vto.isNull() ? QString() : vto.toDate().toString(QStringLiteral("yyyyMMdd")));
}

QString clsAppWebServicesAFIP::getQrWSFEv1(int docId, int cbteTipo)
{
    const int clase = claseDe(cbteTipo);
    if (clase == 0) return {};
    Recordset rs = CallProcedureRecordset(QStringLiteral("getWSFEDocumentoCae"), {docId, clase});
    if (rs.RecordCount() == 0 || rs.value(QStringLiteral("cae")).toString().trimmed().isEmpty()) return {};
    QJsonObject j;
    j.insert(QStringLiteral("ver"), 1);
    j.insert(QStringLiteral("fecha"), rs.value(QStringLiteral("fecha")).toDate().toString(QStringLiteral("yyyy-MM-dd")));
    j.insert(QStringLiteral("cuit"), digitos(afipServicios().cuit).toLongLong());
    j.insert(QStringLiteral("ptoVta"), CLng(rs.value(QStringLiteral("pvtNro"))));
    j.insert(QStringLiteral("tipoCmp"), cbteTipo);
    j.insert(QStringLiteral("nroCmp"), rs.value(QStringLiteral("nro")).toLongLong());
    // The amount the agency authorised: the total as the request sent it, to two decimals.
    j.insert(QStringLiteral("importe"), importe(CDbl(rs.value(QStringLiteral("total")))).toDouble());
    j.insert(QStringLiteral("moneda"), QStringLiteral("PES"));
    j.insert(QStringLiteral("ctz"), 1);
    j.insert(QStringLiteral("tipoDocRec"), CLng(rs.value(QStringLiteral("docTipo"))));
    j.insert(QStringLiteral("nroDocRec"), digitos(rs.value(QStringLiteral("docNro")).toString()).toLongLong());
    j.insert(QStringLiteral("tipoCodAut"), QStringLiteral("E"));
    j.insert(QStringLiteral("codAut"), rs.value(QStringLiteral("cae")).toString().trimmed().toLongLong());
    const QByteArray json = QJsonDocument(j).toJson(QJsonDocument::Compact);
    return QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=") + QString::fromLatin1(json.toBase64());
}

} // namespace qv
