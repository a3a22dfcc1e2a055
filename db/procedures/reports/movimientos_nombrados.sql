DELIMITER $$
-- The stock journal names the sales documents it moved for by their record id (the rows are
-- written before the document is numbered: "FACTURA DE VENTA 12", "REMITO 7"). Where a movement
-- is shown, its text is read through fnStockMovimientoDetalle, which names the document by its
-- point of sale and number through fnCtaCteNroDoc ("FACTURA DE VENTA 0003-00000045"), "sin
-- número" while it has none or no longer exists, never its id. Any other text is shown as stored.
CREATE OR REPLACE FUNCTION fnStockMovimientoDetalle(pTexto VARCHAR(256), pRemitoCompraId INT) RETURNS VARCHAR(256) CHARACTER SET utf8mb4
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vTipo VARCHAR(256);
  DECLARE vId INT;
  IF pTexto IS NULL OR pTexto NOT REGEXP '^[^0-9]+ [0-9]{1,9}$' THEN RETURN pTexto; END IF;
  SET vId = CAST(SUBSTRING_INDEX(pTexto, ' ', -1) AS UNSIGNED);
  SET vTipo = LEFT(pTexto, CHAR_LENGTH(pTexto) - CHAR_LENGTH(SUBSTRING_INDEX(pTexto, ' ', -1)) - 1);
  -- A goods receipt or stock in-note: named from the note the movement itself points to (texts
  -- stored before the notes were named by their numbers carry the note's id), by its number.
  IF pRemitoCompraId IS NOT NULL AND vTipo IN ('REMITO COMPRA', 'REMITO INGRESO', 'MODIFICACIÓN REMITO INGRESO',
                                               'ELIMINACIÓN REMITO INGRESO') THEN
    RETURN CONCAT(vTipo, ' ', IFNULL((SELECT fnComprasRemitoNumero(r.rmcRemitoCompraId, r.rmcNro) FROM vel_remitocompra r
                                       WHERE r.rmcRemitoCompraId = pRemitoCompraId), 'sin número'));
  END IF;
  IF vTipo IN ('FACTURA DE VENTA', 'ANULACIÓN FACTURA DE VENTA', 'ELIMINACIÓN FACTURA DE VENTA',
               'MODIFICACIÓN FACTURA DE VENTA') THEN
    RETURN CONCAT(vTipo, ' ', IFNULL((SELECT fnCtaCteNroDoc(pv.pvtNro, f.fvtNroFactura) FROM vel_facturaventa f
                                        LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = f.pvtPuntoVentaId
                                       WHERE f.fvtFacturaVentaId = vId), 'sin número'));
  END IF;
  IF vTipo IN ('REMITO', 'MODIFICACIÓN REMITO', 'ELIMINACIÓN REMITO', 'REMITO A FACTURAR',
               'MODIFICACIÓN REMITO A FACTURAR', 'REMITO DE ACOPIO', 'DEVOLUCIÓN DE ACOPIO') THEN
    RETURN CONCAT(vTipo, ' ', IFNULL((SELECT fnCtaCteNroDoc(pv.pvtNro, r.rmvNroFactura) FROM vel_remitoventa r
                                        LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = r.pvtPuntoVentaId
                                       WHERE r.rmvRemitoVentaId = vId), 'sin número'));
  END IF;
  RETURN pTexto;
END$$
DELIMITER ;

-- Each stock movement's text as it is shown (fnStockMovimientoDetalle). The report account reads
-- tables and views only, so the prints that list movements join this view by the movement's id.
CREATE OR REPLACE VIEW view_stock_movimientos_detalle AS
SELECT m.smvStockMovimientoId, fnStockMovimientoDetalle(m.smvDescripcion, m.rmcRemitoCompraId) AS smvDetalle
  FROM vel_stockmovimientos m;
