#pragma once
// Goods-received rows over the purchasing fixture: two printed orders of supplier 7001, order
// 9101 (8001, a reel product, 10 ordered; 8002, 5 ordered) and order 9102 (8002, 10 ordered),
// and a pre-order with two lines for 8001 (3 and 4) gathered by order line 9111.
#include "../PurchasingFixture.h"

namespace purchasingtest {

// The depot's id is not fixed by these rows, so it is asked for.
inline int deposito() { return qvtest::TestDb::scalar(QStringLiteral("SELECT MIN(depDepositoId) FROM vel_depositos")).toInt(); }

inline void prepareRecepcion()
{
    prepare();
    exec(QStringLiteral("UPDATE vel_productos SET prdBobina = 1 WHERE prdProductoId = 8001"));
    // Both orders carry a print date, and only 9101 has a note, which leaves 9102 as the NULL
    // case.
    exec(QStringLiteral("INSERT INTO vel_ordencompra (odcOrdenCompraId, proProveedorId, odcFecha, monMonedasId, odcCotiza, "
                        "sucSucursalId, odcFechaImpresion, odcNota) VALUES (9101, 7001, '2026-12-01', NULL, 1, 1, NOW(), 'urgente'), "
                        "(9102, 7001, '2026-12-02', NULL, 1, 1, NOW(), NULL)"));
    exec(QStringLiteral("INSERT INTO vel_renglonordcompra (rocRenglonOrdenCompraId, odcOrdenCompraId, prdProductoId, rocCantidad, "
                        "rocPrecio, rocPrecioConDto, rocTotal) VALUES (9111, 9101, 8001, 10, 100, 90, 900), "
                        "(9112, 9101, 8002, 5, 20, 20, 100), (9121, 9102, 8002, 10, 20, 20, 200)"));
    exec(QStringLiteral("INSERT INTO vel_preordencompra (pocOrdenCompraId, pocFecha, sucSucursalId) VALUES (9501, '2026-11-30', 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglonpreordcompra (rpoRengPreOrdenCompraId, pocOrdenCompraId, prdProductoId, "
                        "proProveedorId, rpoCantidad, rpoCantConfirmada, rpoCantEnviada) VALUES "
                        "(9511, 9501, 8001, 7001, 3, 3, 3), (9512, 9501, 8001, 7001, 4, 4, 4)"));
    exec(QStringLiteral("INSERT INTO vel_renglonordcompraprenota (rocRenglonOrdenCompraId, rpoRengPreOrdenCompraId, ropCantidad) "
                        "VALUES (9111, 9511, 3), (9111, 9512, 4)"));
}

} // namespace purchasingtest
