#pragma once

class QApplication;

namespace qv {

// Amounts show in one form everywhere: a box the clerk does not type into (read-only or
// disabled) that is given an ungrouped number with decimals ("10400,00", "150,5") shows it grouped
// ("10.400,00", "150,50"), whatever code set it, and a read-only box that holds an amount (an amount
// box, or one named for a total, price or balance) shows a whole number with its decimals ("2420" as
// "2.420,00", "0" as "0,00"); what the box holds reads back as the same number.
// Boxes the clerk types into keep what is typed. Installed once for the whole application.
void installAmountGrouping(QApplication& app);

} // namespace qv
