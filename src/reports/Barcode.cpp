#include "reports/Barcode.h"

#include <QPainter>
#include <zint.h>

namespace qv::reports {

int afipCheckDigit(const QString& digits)
{
    if (digits.isEmpty()) return -1;
    int odd = 0, even = 0;
    for (int i = 0; i < digits.size(); ++i) {
        if (!digits[i].isDigit() || digits[i].unicode() > '9') return -1;
        const int d = digits[i].unicode() - '0';
        if (i % 2 == 0) odd += d; // places 1, 3, 5... counted from 1
        else even += d;
    }
    const int total = odd * 3 + even;
    return (10 - total % 10) % 10;
}

QString afipBarcodeText(const QString& digits)
{
    const QString t = digits.trimmed();
    const int check = afipCheckDigit(t);
    if (t.size() != 39 || check < 0) return t;
    return t + QChar('0' + check);
}

bool drawInterleaved2of5(QPainter& painter, const QRectF& rect, const QString& digits)
{
    if (digits.isEmpty()) return false;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    zint_symbol* sym = ZBarcode_Create();
    if (!sym) return false;
    sym->symbology = BARCODE_C25INTER;
    sym->show_hrt = 0;
    sym->option_2 = 0; // the digits already carry their check digit
    const QByteArray data = digits.toLatin1();
    bool ok = ZBarcode_Encode(sym, reinterpret_cast<const unsigned char*>(data.constData()), data.size()) < ZINT_ERROR
              && ZBarcode_Buffer_Vector(sym, 0) < ZINT_ERROR && sym->vector && sym->vector->width > 0;
    if (ok) {
        const double sx = rect.width() / sym->vector->width;
        const double sy = rect.height() / sym->vector->height;
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
            painter.drawRect(QRectF(rect.x() + r->x * sx, rect.y() + r->y * sy, r->width * sx, r->height * sy));
        painter.restore();
    }
    ZBarcode_Delete(sym);
    return ok;
}

bool drawQrCode(QPainter& painter, const QRectF& rect, const QString& text)
{
    if (text.isEmpty()) return false;
    zint_symbol* sym = ZBarcode_Create();
    if (!sym) return false;
    sym->symbology = BARCODE_QRCODE;
    sym->option_1 = 2; // error correction level M
    sym->input_mode = UNICODE_MODE;
    const QByteArray data = text.toUtf8();
    bool ok = ZBarcode_Encode(sym, reinterpret_cast<const unsigned char*>(data.constData()), data.size()) < ZINT_ERROR
              && ZBarcode_Buffer_Vector(sym, 0) < ZINT_ERROR && sym->vector && sym->vector->width > 0;
    if (ok) {
        const double side = qMin(rect.width(), rect.height());
        const double k = side / qMax(sym->vector->width, sym->vector->height);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
            painter.drawRect(QRectF(rect.x() + r->x * k, rect.y() + r->y * k, r->width * k, r->height * k));
        painter.restore();
    }
    ZBarcode_Delete(sym);
    return ok;
}

} // namespace qv::reports
