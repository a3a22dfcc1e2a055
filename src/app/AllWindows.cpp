#include "app/AllWindows.h"
#include "products/ProductsWindows.h"

namespace qv {

void registerAllWindows()
{
    // One line per module: its registerXxxWindows() function.
    registerProductsWindows();
}

} // namespace qv
