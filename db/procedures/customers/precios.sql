DELIMITER $$
-- Prices of a sales line: the product's price in a price list, in a framework agreement, in the
-- salesman's offers; its commission in a list and its currency's rate.

-- The product's price (without taxes) in a list; 0 when the list has no row for it.
CREATE OR REPLACE PROCEDURE getVentasPrecioByCatalogo(IN prodid INT, IN catid INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL((SELECT crpPrecio FROM vel_catalogoproducto WHERE prdProductoId = prodid AND cloCatalogoId = catid), 0)
         AS Precio;
END$$

-- The product's commission percentage in a list; 0 when the list has no row for it.
CREATE OR REPLACE PROCEDURE getVentasComisionByCatalogo(IN prodid INT, IN catid INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL((SELECT crpComision FROM vel_catalogoproducto WHERE prdProductoId = prodid AND cloCatalogoId = catid), 0)
         AS Comision;
END$$

-- The product's row in a framework agreement, by position: sale price in the agreement's
-- currency, the currency (0 pesos), its rate to the peso, the row's id, and the purchase price in
-- that currency. No row when the agreement does not hold the product.
CREATE OR REPLACE PROCEDURE getVentasPrecioByAcuerdo(IN prodid INT, IN catid INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.amrPrecioVenta, IFNULL(r.amrMonedaId, 0) AS amrMonedaId,
         IF(r.amrMonedaId IS NULL, 1, IFNULL(NULLIF(m.monCotiza, 0), r.amrCotiz)) AS Cotiza,
         r.amrAcuerdoMarcoRenglonId, r.amrPrecioCompra
    FROM vel_acuerdomarcorenglon r LEFT JOIN vel_monedas m ON m.monMonedasId = r.amrMonedaId
   WHERE r.prdProductoId = prodid AND r.acuAcuerdoId = catid;
END$$

-- A product with its currency's rate to the peso (1 for pesos), its pack text and its own price.
CREATE OR REPLACE PROCEDURE getProductoById(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, p.prdCodigo, p.prdNroCodigo, p.prdNombre, IFNULL(p.monMonedasId, 0) AS monMonedasId,
         IF(p.monMonedasId IS NULL, 1, m.monCotiza) AS monCotiza,
         fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdCantidad, p.prdPrecio,
         NULLIF(fnProductoCodigoProveedor(p.prdProductoId), '') AS prpCodigoProveedor,
         COALESCE(p.proProveedorId, (SELECT pp.proProveedorId FROM vel_productoproveedor pp WHERE pp.prdProductoId = p.prdProductoId
                  ORDER BY pp.prpProductoProveedorId LIMIT 1), 0) AS proProveedorId,
         p.prdPrecioCompra
    FROM vel_productos p LEFT JOIN vel_monedas m ON m.monMonedasId = p.monMonedasId
   WHERE p.prdProductoId = pprdProductoId;
END$$

-- The products the salesman has on offer today, each once.
CREATE OR REPLACE PROCEDURE getVentasOfertasByVendedor(IN pvenVendedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT op.prdProductoId
    FROM vel_ofertaproducto op
    JOIN vel_ofertas o ON o.ofeOfertaId = op.ofeOfertaId
    JOIN vel_ofertavendedor ov ON ov.ofeOfertaId = o.ofeOfertaId
   WHERE ov.venVendedorId = pvenVendedorId AND CURDATE() BETWEEN o.ofeFechaDesde AND o.ofeFechaHasta
   GROUP BY op.prdProductoId
   ORDER BY MIN(op.ofpOfertaProductoId);
END$$

-- The salesman's offer of a product today (the most recent offer when several hold it).
CREATE OR REPLACE PROCEDURE getVentasOfertasByVendProdId(IN pvenVendedorId INT, IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT op.ofpPrecio, o.ofeOfertaId, op.ofpOfertaProductoId
    FROM vel_ofertaproducto op
    JOIN vel_ofertas o ON o.ofeOfertaId = op.ofeOfertaId
    JOIN vel_ofertavendedor ov ON ov.ofeOfertaId = o.ofeOfertaId
   WHERE ov.venVendedorId = pvenVendedorId AND op.prdProductoId = pprdProductoId
     AND CURDATE() BETWEEN o.ofeFechaDesde AND o.ofeFechaHasta
   ORDER BY o.ofeFechaDesde DESC, o.ofeOfertaId DESC
   LIMIT 1;
END$$
DELIMITER ;
