#pragma once
#include <QString>
#include <QVariant>

namespace qv {

// A delivery note's number as the lists name it: point of sale and number once numbered
// ("0001-00000012"), "sin número" until then, never its record id.
QString numeroRemito(const QVariant& puntoVenta, const QVariant& numero);

// A stored note as a save message names it, after `documento` ("remito 0001-00000012",
// "devolución sin número (id 7)": the id finds it again while it has no number, as the credit
// and debit notes' save messages say), its number read from the server.
QString nombreRemito(int rmvRemitoVentaId, const QString& documento = QStringLiteral("remito"));

} // namespace qv
