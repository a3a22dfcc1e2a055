#pragma once
#include <QImage>
#include <QString>

namespace qv {

// The agency's QR code of an electronic voucher drawn with libzint (QR symbology, medium error
// correction) as a black-on-white picture of `modulo` pixels per module; a null picture when the
// text cannot be encoded.
QImage afipQrImagen(const QString& texto, int modulo = 4);

} // namespace qv
