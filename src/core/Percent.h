#pragma once
#include "core/Currency.h"

namespace qv {

// `rate` per cent of `base`, worked out exactly and rounded once to `decimals` places, halves away
// from zero: a tax of a voucher to the cent (1.001,19 at 10,5 % is 105,12495, so 105,12). Rounding
// the product to four decimals first, as Currency's own product and quotient do, would round
// twice (105,1250, then 105,13). Defined with the other rounding rules, in Numbers.cpp.
Currency percentOf(Currency base, Currency rate, int decimals = 2);

} // namespace qv
