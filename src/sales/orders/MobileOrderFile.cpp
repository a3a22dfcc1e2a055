/*
 * Vets a mobile order file by its name and content and prepares its text for the server, as
 * independent functions without shared state.
 */
#include "sales/orders/MobileOrderFile.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace qv::mobile {

int customerFromName(const QString& fileName)
{
    const int sep = fileName.indexOf(QLatin1Char('_'));
    // Covers a missing "_" (-1) and a leading one (0). Nine digits reach at most 999999999, which
    // fits an int.
    if (sep <= 0 || sep > 9) return 0;
    const QStringView digits = QStringView(fileName).left(sep);
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    return digits.toInt();
}

QString checkXml(const QByteArray& content)
{
    if (content.size() > kMaxFileBytes) return QStringLiteral("archivo demasiado grande");
    QXmlStreamReader xml(content);
    bool root = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            return QStringLiteral("el archivo declara un tipo de documento");
        case QXmlStreamReader::EntityReference:
            return QStringLiteral("el archivo usa entidades no permitidas");
        case QXmlStreamReader::StartElement:
            if (!root) {
                if (xml.name() != QLatin1String("ROOT")) return QStringLiteral("el archivo no es un pedido");
                root = true;
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) return QStringLiteral("XML mal formado (línea %1)").arg(xml.lineNumber());
    if (!root) return QStringLiteral("el archivo no es un pedido");
    return {};
}

QString fileText(const QByteArray& content)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    // Latin-1 gives every byte a character, so this second reading cannot fail.
    if (utf8.hasError()) text = QString::fromLatin1(content);
    // CR LF goes first; replacing lone CRs before it would turn each pair into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty()) return {};
    // Only one final break is dropped, so "a" and "a\n" both end as one line, while blank lines
    // before it survive.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace qv::mobile
