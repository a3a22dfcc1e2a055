#pragma once
#include <QLabel>

namespace qv::stock {

// The barcode label of the product windows (object name "SkinLabel1"). Its text is the
// bar-code font text of a barcode (barcodeFontText); it paints the Interleaved 2 of 5 symbol
// those characters stand for, with libzint, so no bar-code font need be installed.
class BarcodeLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace qv::stock
