#pragma once

namespace qv {

// The number rule (core/InputBoxes.h NumberInput) of a product's quantity typed in selling, in a
// box or a grid cell: a product sold in whole units takes whole numbers only; one sold by length
// ("Fraccionado") takes decimals. A line without product (id 0) takes decimals; a product the
// server does not list counts as sold in whole units.
int reglaCantidadProducto(int prdProductoId);

} // namespace qv
