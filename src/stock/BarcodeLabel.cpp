/*
 * Paints the label as bars: fills the background, turns the text back into digits and draws them
 * inside a 4-pixel margin, if any.
 */
#include "stock/BarcodeLabel.h"

#include "reports/Barcode.h"
#include "stock/StockText.h"

#include <QPainter>

namespace qv::stock {

void BarcodeLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QString digits = barcodeFontDigits(text());
    if (digits.isEmpty()) return;
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    reports::drawInterleaved2of5(p, r, digits);
}

} // namespace qv::stock
