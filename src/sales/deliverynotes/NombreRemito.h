#pragma once
#include <QString>
#include <QVariant>

namespace qv {

// A delivery note's number as the firm names it: point of sale and number once numbered
// ("0001-00000012"), unnumbered with its id until then ("sin número (id 5)"), as the credit and
// debit notes are named.
QString numeroRemito(const QVariant& puntoVenta, const QVariant& numero, int rmvRemitoVentaId);

// A stored note as a save message names it, after `documento` ("remito 0001-00000012",
// "devolución sin número (id 7)"), its number read from the server.
QString nombreRemito(int rmvRemitoVentaId, const QString& documento = QStringLiteral("remito"));

} // namespace qv
