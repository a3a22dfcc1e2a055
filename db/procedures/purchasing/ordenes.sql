DELIMITER $$
-- Purchase orders ("notas de compra"): the supplier's products proposed for an order, the order's
-- storage (header, lines, pre-order links, discounts and taxes in one transaction), its edit,
-- deletion, annulment, print stamp and searches.
--
-- Result codes of the writers: the order's id, or
--   -1  the order does not exist, or the server failed;
--   -2  a pre-order line would be sent beyond its confirmed quantity (or its pre-order is gone,
--       annulled or of another supplier);
--   -3  the order is incomplete (no supplier, no reason, no line);
--   -4  goods were already received against the order;
--   -5  the order is annulled;
--   -35 a line's amount is not its quantity times its net price, or a discount is 100 % or more;
--   -36 the subtotal is not the lines' sum less the bonus, or the total not the subtotal less the
--       discounts (the documents' rule of shared/importes.sql);
--   -20 the login lacks the operation's menu code.

-- An attribute of one row of the order's lists, read by position instead of by an XML parser:
-- the order lines run to hundreds of rows of a dozen values, and the writers escape every value
-- (no double quote inside one). NULL when the row has no such attribute; a number that does not
-- read as one is an error, as in the shared readers.
CREATE OR REPLACE FUNCTION fnCompraXmlAtr(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vPos INT DEFAULT LOCATE(CONCAT(' ', pNombre, '="'), pFila);
  DECLARE vValor LONGTEXT;
  IF vPos = 0 THEN
    SET vPos = LOCATE(CONCAT(' ', pNombre, ' ="'), pFila);
    IF vPos = 0 THEN RETURN NULL; END IF;
    SET vPos = vPos + 1;
  END IF;
  SET vPos = vPos + CHAR_LENGTH(pNombre) + 3;
  SET vValor = SUBSTRING(pFila, vPos, LOCATE('"', pFila, vPos) - vPos);
  RETURN IF(LOCATE('&', vValor) > 0, fnXmlDesescapar(vValor), vValor);
END$$

CREATE OR REPLACE FUNCTION fnCompraXmlDec(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vTexto VARCHAR(200) DEFAULT TRIM(fnCompraXmlAtr(pFila, pNombre));
  DECLARE vMensaje VARCHAR(300);
  IF vTexto IS NULL OR vTexto = '' THEN RETURN NULL; END IF;
  IF vTexto NOT REGEXP '^[-+]?([0-9]+([.][0-9]*)?|[.][0-9]+)$' THEN
    SET vMensaje = CONCAT('Valor numérico inválido en ', pNombre, ': ', LEFT(vTexto, 60));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  RETURN CAST(vTexto AS DECIMAL(19,4));
END$$

-- Average quantity sold per month over the last six months (invoices not annulled), per product
-- of a supplier (pProveedorId) or of one product (pProductoId), into tmpCompraVentasMes.
CREATE OR REPLACE PROCEDURE setCompraVentasMesTmp(IN pProveedorId INT, IN pProductoId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpCompraVentasMes (
    prdProductoId INT NOT NULL PRIMARY KEY,
    Existente     DECIMAL(19,4) NOT NULL DEFAULT 0,
    Promedio      DECIMAL(19,4) NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  DELETE FROM tmpCompraVentasMes;
  INSERT INTO tmpCompraVentasMes (prdProductoId, Existente)
    SELECT s.prdProductoId, SUM(s.stoCantidad)
      FROM vel_stock s
     WHERE (pProductoId IS NOT NULL AND s.prdProductoId = pProductoId)
        OR (pProductoId IS NULL AND s.prdProductoId IN
              (SELECT x.prdProductoId FROM vel_productoproveedor x WHERE x.proProveedorId = pProveedorId))
     GROUP BY s.prdProductoId;
  INSERT INTO tmpCompraVentasMes (prdProductoId, Promedio)
    SELECT r.prdProductoId, ROUND(SUM(r.rfvCantidad) / 6, 4)
      FROM vel_renglonfacventa r
      JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
     WHERE f.fvtAnulada = 0 AND f.fvtFecha >= CURDATE() - INTERVAL 6 MONTH
       AND ((pProductoId IS NOT NULL AND r.prdProductoId = pProductoId)
            OR (pProductoId IS NULL AND r.prdProductoId IN
                  (SELECT x.prdProductoId FROM vel_productoproveedor x WHERE x.proProveedorId = pProveedorId)))
     GROUP BY r.prdProductoId
  ON DUPLICATE KEY UPDATE Promedio = VALUES(Promedio);
END$$

-- The supplier's products to propose on an order: all of them (pSinStock 0) or only those whose
-- stock is below their minimum (1), with stock, minimum, sales per month, pack size and the
-- supplier's price in its own currency with that currency's current rate (pesos: 1).
CREATE OR REPLACE PROCEDURE getComprasProductosAComprarByProvByMonId(IN pProveedorId INT, IN pSinStock INT,
                                                                     IN pMonedaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setCompraVentasMesTmp(pProveedorId, NULL);
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo,
         IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, p.prdNombre,
         IFNULL(t.Existente, 0) AS Existente, p.prdStockMinimo, IFNULL(t.Promedio, 0) AS Promedio,
         pp.prpDto, pp.prpDto1, pp.prpDto2, pp.prpDto3, pp.prpDto4,
         IFNULL(m.monDescrip, 'PESOS') AS monDescrip, pp.prpPrecioMoneda, IFNULL(pp.prpMonedaId, 0) AS prpMonedaId,
         IF(pp.prpMonedaId IS NULL, 1, m.monCotiza) AS prpCotiz, p.prdCantxBulto
    FROM vel_productoproveedor pp
    JOIN vel_productos p ON p.prdProductoId = pp.prdProductoId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
    LEFT JOIN tmpCompraVentasMes t ON t.prdProductoId = p.prdProductoId
   WHERE pp.proProveedorId = pProveedorId AND p.prdDeshabilitar = 0
     AND (IFNULL(pSinStock, 0) = 0 OR IFNULL(t.Existente, 0) < p.prdStockMinimo)
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

-- A framework agreement's products: the agreed purchase price (in the agreement's currency, as
-- prpPrecioMoneda, prpPrecio and prpPrecioCosto) and the supplier's five discounts.
CREATE OR REPLACE PROCEDURE getComprasProductosAComprarByAcuByMonId(IN pAcuerdoId INT, IN pMonedaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vProveedor INT DEFAULT (SELECT proProveedorId FROM vel_acuerdomarco WHERE acuAcuerdoId = pAcuerdoId);
  CALL setCompraVentasMesTmp(vProveedor, NULL);
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo,
         IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, p.prdNombre,
         IFNULL(t.Existente, 0) AS Existente, p.prdStockMinimo, IFNULL(t.Promedio, 0) AS Promedio,
         IFNULL(pp.prpDto, 0) AS prpDto, IFNULL(pp.prpDto1, 0) AS prpDto1, IFNULL(pp.prpDto2, 0) AS prpDto2,
         IFNULL(pp.prpDto3, 0) AS prpDto3, IFNULL(pp.prpDto4, 0) AS prpDto4,
         r.amrPrecioCompra AS prpPrecioMoneda, r.amrPrecioCompra AS prpPrecio, r.amrPrecioCompra AS prpPrecioCosto,
         p.prdCantxBulto
    FROM vel_acuerdomarcorenglon r
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = r.prdProductoId AND pp.proProveedorId = vProveedor
    LEFT JOIN tmpCompraVentasMes t ON t.prdProductoId = p.prdProductoId
   WHERE r.acuAcuerdoId = pAcuerdoId
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

-- One product's stock, minimum stock and sales per month.
CREATE OR REPLACE PROCEDURE getComprasProductosDatosCompraByProdId(IN pProductoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setCompraVentasMesTmp(NULL, pProductoId);
  SELECT IFNULL(t.Existente, 0) AS Existente, p.prdStockMinimo, IFNULL(t.Promedio, 0) AS Promedio
    FROM vel_productos p LEFT JOIN tmpCompraVentasMes t ON t.prdProductoId = p.prdProductoId
   WHERE p.prdProductoId = pProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductosNombreLikeAndProvId(IN pFiltro INT, IN pTexto VARCHAR(100), IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getProductosNombreLikeTresAndProvId(pFiltro, pTexto, '', '', pProveedorId);
END$$

-- An agreement's purchase price of a product.
CREATE OR REPLACE PROCEDURE getComprasAcuerdosProductoById(IN pAcuerdoId INT, IN pProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, r.amrPrecioCompra
    FROM vel_acuerdomarcorenglon r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.acuAcuerdoId = pAcuerdoId AND r.prdProductoId = pProductoId;
END$$

-- The reasons an order can be asked for ("Pedido por").
CREATE OR REPLACE PROCEDURE getComprasMotivosOrdenCompra()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT mocMotivoId, mocDesc FROM vel_motivoordencompra ORDER BY mocDesc;
END$$

-- ---------------------------------------------------------------------------------------------
-- Reading stored orders.

CREATE OR REPLACE PROCEDURE getComprasNotaDePedidoById(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT odcOrdenCompraId, proProveedorId, odcTotal, odcFecha, odcNota, odcTipo, odcSubTotal, sucSucursalId,
         odcAnulada, odcFechaImpresion, odcEnviadaCasaCentral
    FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosToEdit(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(monMonedasId, 0) AS monMonedasId, proProveedorId, odcFecha, odcSubTotal, odcDtoGeneral,
         odcDtoProveedor, odcTotal, odcBonif, IFNULL(acuAcuerdoId, 0) AS acuAcuerdoId, odcCotiza AS monCotiza, odcNota,
         IFNULL(mocMotivoId, 0) AS mocMotivoId, sucSucursalId
    FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId;
END$$

-- The stored lines of an order, each with the pre-order line it carries (0 when none) and the
-- supplier's current price data of its product.
CREATE OR REPLACE PROCEDURE getComprasRenglonesPedidoByPedidoId(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rocRenglonOrdenCompraId, IFNULL(l.rpoRengPreOrdenCompraId, 0) AS rpoRengPreOrdenCompraId,
         IFNULL(l.ropCantidad, 0) AS rpoCantidad, IFNULL(pr.pocOrdenCompraId, 0) AS pocOrdenCompraId,
         r.prdProductoId, r.rocCantidad, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, r.rocPrecio,
         r.rocDto, r.rocDto1, r.rocDto2, r.rocDto3, r.rocDto4, IFNULL(r.rocDtoReng, '0') AS rocDtoReng,
         r.rocPrecioConDto, p.prdNombre, IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor,
         IFNULL(pp.prpPrecioMoneda, 0) AS prpPrecioMoneda, p.prdCodigo, p.prdNroCodigo,
         IFNULL(pp.prpMonedaId, 0) AS monMonedasId, IF(pp.prpMonedaId IS NULL, 1, m.monCotiza) AS monCotiza,
         IFNULL(m.monDescrip, 'PESOS') AS monDescrip, r.rocTotal, r.rocContidadRecibida
    FROM vel_renglonordcompra r
    JOIN vel_ordencompra o ON o.odcOrdenCompraId = r.odcOrdenCompraId
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_renglonordcompraprenota l ON l.rocRenglonOrdenCompraId = r.rocRenglonOrdenCompraId
    LEFT JOIN vel_renglonpreordcompra pr ON pr.rpoRengPreOrdenCompraId = l.rpoRengPreOrdenCompraId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = r.prdProductoId AND pp.proProveedorId = o.proProveedorId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE r.odcOrdenCompraId = pOrdenId
   ORDER BY r.rocRenglonOrdenCompraId;
END$$

-- Lines of the supplier's orders (not annulled) still to be received; supplier 0 lists nothing.
CREATE OR REPLACE PROCEDURE getComprasProductosRecibirByProv(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rocRenglonOrdenCompraId, o.odcOrdenCompraId, o.audFecCrea AS odcFechaCreacion,
         fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS CodigoInt, pp.prpCodigoProveedor, p.prdNombre, r.rocCantidad,
         o.audUser, s.sucDescript, fnCompraNotaPedidoEstado(o.odcOrdenCompraId) AS Estado
    FROM vel_ordencompra o
    JOIN vel_renglonordcompra r ON r.odcOrdenCompraId = o.odcOrdenCompraId
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    JOIN vel_sucursales s ON s.sucSucursalId = o.sucSucursalId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = r.prdProductoId AND pp.proProveedorId = o.proProveedorId
   WHERE o.proProveedorId = pProveedorId AND o.odcAnulada = 0 AND r.rocContidadRecibida < r.rocCantidad
   ORDER BY o.odcOrdenCompraId, r.rocRenglonOrdenCompraId;
END$$

-- How many of the supplier's order lines are still to be received.
CREATE OR REPLACE PROCEDURE getQtyArticulosPendienteByPrvId(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad
    FROM vel_ordencompra o JOIN vel_renglonordcompra r ON r.odcOrdenCompraId = o.odcOrdenCompraId
   WHERE o.proProveedorId = pProveedorId AND o.odcAnulada = 0 AND r.rocContidadRecibida < r.rocCantidad;
END$$

-- One order's lines still to be received.
CREATE OR REPLACE PROCEDURE getCompraProductosPendientesByNPId(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rocRenglonOrdenCompraId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS Codigo, p.prdNombre AS Producto,
         r.rocCantidad - r.rocContidadRecibida AS Pendiente
    FROM vel_renglonordcompra r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.odcOrdenCompraId = pOrdenId AND r.rocContidadRecibida < r.rocCantidad
   ORDER BY r.rocRenglonOrdenCompraId;
END$$

-- The supplier's orders (not annulled) with goods still to receive: id, "number - date - total".
CREATE OR REPLACE PROCEDURE getComprasNotaPedidosPendientesByProvId(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odcOrdenCompraId,
         CONCAT(o.odcOrdenCompraId, ' - ', DATE_FORMAT(o.odcFecha, '%d/%m/%Y'), ' - ',
                REPLACE(FORMAT(o.odcTotal, 2), ',', '')) AS Nota,
         o.odcFecha, o.odcTotal
    FROM vel_ordencompra o
   WHERE o.proProveedorId = pProveedorId AND o.odcAnulada = 0
     AND EXISTS (SELECT 1 FROM vel_renglonordcompra r
                  WHERE r.odcOrdenCompraId = o.odcOrdenCompraId AND r.rocContidadRecibida < r.rocCantidad)
   ORDER BY o.odcOrdenCompraId;
END$$

-- State of an order as the lists show it.
CREATE OR REPLACE FUNCTION fnCompraNotaPedidoEstado(pOrdenId INT) RETURNS VARCHAR(30) CHARACTER SET utf8mb4
  READS SQL DATA
BEGIN
  DECLARE vAnulada, vImpresa INT;
  DECLARE vPedido, vRecibido DECIMAL(19,4);
  SELECT odcAnulada, odcFechaImpresion IS NOT NULL INTO vAnulada, vImpresa
    FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId;
  IF vAnulada = 1 THEN RETURN 'ANULADA'; END IF;
  SELECT IFNULL(SUM(rocCantidad), 0), IFNULL(SUM(LEAST(rocContidadRecibida, rocCantidad)), 0) INTO vPedido, vRecibido
    FROM vel_renglonordcompra WHERE odcOrdenCompraId = pOrdenId;
  IF vRecibido > 0 AND vRecibido >= vPedido THEN RETURN 'RECIBIDA'; END IF;
  IF vRecibido > 0 THEN RETURN 'RECIBIDA PARCIAL'; END IF;
  IF vImpresa = 1 THEN RETURN 'ABIERTA'; END IF;
  RETURN 'PENDIENTE';
END$$

-- ---------------------------------------------------------------------------------------------
-- Storage.

-- Gives back what the order's lines took of their pre-order lines and drops the links; the
-- pre-order lines are locked first.
CREATE OR REPLACE PROCEDURE setCompraNotaPedidoDevolverPreNotas(IN pOrdenId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vN INT;
  SELECT COUNT(*) INTO vN FROM vel_renglonpreordcompra pr
   WHERE pr.rpoRengPreOrdenCompraId IN
         (SELECT l.rpoRengPreOrdenCompraId FROM vel_renglonordcompraprenota l
            JOIN vel_renglonordcompra r ON r.rocRenglonOrdenCompraId = l.rocRenglonOrdenCompraId
           WHERE r.odcOrdenCompraId = pOrdenId)
   FOR UPDATE;
  UPDATE vel_renglonpreordcompra pr
    JOIN (SELECT l.rpoRengPreOrdenCompraId, SUM(l.ropCantidad) AS Cant
            FROM vel_renglonordcompraprenota l
            JOIN vel_renglonordcompra r ON r.rocRenglonOrdenCompraId = l.rocRenglonOrdenCompraId
           WHERE r.odcOrdenCompraId = pOrdenId
           GROUP BY l.rpoRengPreOrdenCompraId) d ON d.rpoRengPreOrdenCompraId = pr.rpoRengPreOrdenCompraId
     SET pr.rpoCantEnviada = GREATEST(pr.rpoCantEnviada - d.Cant, 0);
  DELETE l FROM vel_renglonordcompraprenota l
    JOIN vel_renglonordcompra r ON r.rocRenglonOrdenCompraId = l.rocRenglonOrdenCompraId
   WHERE r.odcOrdenCompraId = pOrdenId;
END$$

-- Writes an order's lines, pre-order links, discounts and taxes from the lists cut into
-- tmpXmlFilas ('lineas', 'dtoprov', 'dtootros', 'impuestos'). pResultado 0, or -2 when a
-- pre-order line would be sent beyond its confirmed quantity. Runs inside the caller's
-- transaction, which rolls back on -2.
CREATE OR REPLACE PROCEDURE setCompraNotaPedidoDetalle(IN pOrdenId INT, IN pProveedorId INT, OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vN INT;
  DECLARE vBonif, vSub, vDtoProv, vDtoOtros, vTotal, vIva DECIMAL(19,4);
  DECLARE vValido TINYINT;
  DECLARE vIvaFilas DECIMAL(19,4);
  DECLARE vMalas INT;
  SET pResultado = 0;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpCompraLineas (
    clNro        INT NOT NULL PRIMARY KEY,
    prdProductoId INT NOT NULL,
    clCantidad   DECIMAL(19,4) NOT NULL,
    clPrecio     DECIMAL(19,4) NOT NULL,
    clDto1       DECIMAL(19,4) NOT NULL,
    clDto2       DECIMAL(19,4) NOT NULL,
    clDto3       DECIMAL(19,4) NOT NULL,
    clDto4       DECIMAL(19,4) NOT NULL,
    clDto5       DECIMAL(19,4) NOT NULL,
    clDtoReng    VARCHAR(100) NULL,
    clPrecioSinDto DECIMAL(19,4) NOT NULL,
    clSubTotal   DECIMAL(19,4) NOT NULL,
    clPreNota    INT NOT NULL,
    clRenglonId  INT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpCompraLineas;
  INSERT INTO tmpCompraLineas (clNro, prdProductoId, clCantidad, clPrecio, clDto1, clDto2, clDto3, clDto4, clDto5,
                               clDtoReng, clPrecioSinDto, clSubTotal, clPreNota)
    SELECT xfNro, CAST(fnCompraXmlDec(xfXml, 'ProductoID') AS SIGNED), IFNULL(fnCompraXmlDec(xfXml, 'Cantidad'), 0),
           IFNULL(fnCompraXmlDec(xfXml, 'PrecioU'), 0), IFNULL(fnCompraXmlDec(xfXml, 'Dto1'), 0),
           IFNULL(fnCompraXmlDec(xfXml, 'Dto2'), 0), IFNULL(fnCompraXmlDec(xfXml, 'Dto3'), 0),
           IFNULL(fnCompraXmlDec(xfXml, 'Dto4'), 0), IFNULL(fnCompraXmlDec(xfXml, 'Dto5'), 0),
           LEFT(fnCompraXmlAtr(xfXml, 'DtoReng'), 100), IFNULL(fnCompraXmlDec(xfXml, 'PrecioSinDto'), 0),
           IFNULL(fnCompraXmlDec(xfXml, 'SubTotal'), 0),
           IFNULL(CAST(fnCompraXmlDec(xfXml, 'prpoRengPreOrdenCompraId') AS SIGNED), 0)
      FROM tmpXmlFilas WHERE xfLista = 'lineas' ORDER BY xfNro;
  -- Quantities and prices are never below zero.
  IF EXISTS (SELECT 1 FROM tmpCompraLineas
              WHERE clCantidad < 0 OR clPrecio < 0 OR clPrecioSinDto < 0 OR clSubTotal < 0) THEN
    SET pResultado = -7;
    LEAVE proc;
  END IF;
  -- Every figure the order states is the one the server works out (renglones.sql), to the cent
  -- and with no slack: each line's net price and amount by the purchase line's chain (-35); the
  -- header just written, its subtotal (the lines less the bonus), discounts, total, each tax row
  -- and the VAT by the order window's rules (-36); no bonus or discount of 100 % or more (-37).
  IF EXISTS (SELECT 1 FROM tmpCompraLineas
              WHERE NOT fnCompraRenglonExacto(clCantidad, clPrecioSinDto, clDto1, clDto2, clDto3, clDto4, clDto5, clDtoReng,
                                              clPrecio, clSubTotal)) THEN
    SET pResultado = -35;
    LEAVE proc;
  END IF;
  SELECT odcBonif INTO vBonif FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId;
  CALL getCompraOrdenTotalesCalculados(vBonif, vSub, vDtoProv, vDtoOtros, vTotal, vIva, vValido);
  -- (one reading of each work table a statement)
  SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)), 0) INTO vIvaFilas FROM tmpXmlFilas WHERE xfLista = 'impuestos';
  SELECT COUNT(*) INTO vMalas FROM tmpXmlFilas x LEFT JOIN tmpCompraOrdenIva c ON c.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
   WHERE x.xfLista = 'impuestos'
     AND (c.impImpuestoId IS NULL OR IFNULL(fnXmlDecimal(x.xfXml, 'Monto'), 0) <> c.coiMonto
          OR IFNULL(fnXmlDecimal(x.xfXml, 'Ali'), 0) <> c.coiAlicuota
          OR IFNULL(fnXmlDecimal(x.xfXml, 'Base'), 0) <> ROUND(c.coiBase, 2));
  SELECT vMalas + COUNT(*) INTO vMalas FROM tmpCompraOrdenIva c
   WHERE c.coiMonto <> 0
     AND NOT EXISTS (SELECT 1 FROM tmpXmlFilas x WHERE x.xfLista = 'impuestos' AND fnXmlEntero(x.xfXml, 'ImpID') = c.impImpuestoId);
  IF NOT vValido THEN
    SET pResultado = -37;
    LEAVE proc;
  END IF;
  IF vMalas > 0 OR vIvaFilas <> vIva
     OR EXISTS (SELECT 1 FROM vel_ordencompra o
                 WHERE o.odcOrdenCompraId = pOrdenId
                   AND (o.odcSubTotal <> vSub OR o.odcDtoProveedor <> vDtoProv OR o.odcDtoGeneral <> vDtoOtros
                        OR o.odcTotal <> vTotal OR o.odcTotalIva <> vIva)) THEN
    SET pResultado = -36;
    LEAVE proc;
  END IF;

  -- The pre-order lines taken: locked, of this supplier, of a pre-order not annulled, and never
  -- sent beyond what was confirmed.
  SELECT COUNT(*) INTO vN FROM vel_renglonpreordcompra pr
   WHERE pr.rpoRengPreOrdenCompraId IN (SELECT clPreNota FROM tmpCompraLineas WHERE clPreNota > 0)
   FOR UPDATE;
  IF EXISTS (SELECT 1 FROM (SELECT clPreNota, SUM(clCantidad) AS Cant FROM tmpCompraLineas
                             WHERE clPreNota > 0 GROUP BY clPreNota) t
               LEFT JOIN vel_renglonpreordcompra pr ON pr.rpoRengPreOrdenCompraId = t.clPreNota
               LEFT JOIN vel_preordencompra po ON po.pocOrdenCompraId = pr.pocOrdenCompraId
              WHERE pr.rpoRengPreOrdenCompraId IS NULL OR po.pocAnulada = 1
                 OR IFNULL(pr.proProveedorId, 0) <> pProveedorId
                 OR pr.rpoCantEnviada + t.Cant > pr.rpoCantConfirmada) THEN
    SET pResultado = -2;
    LEAVE proc;
  END IF;

  INSERT INTO vel_renglonordcompra (odcOrdenCompraId, prdProductoId, rocCantidad, rocPrecio, rocDto, rocDto1, rocDto2,
                                    rocDto3, rocDto4, rocDtoReng, rocPrecioConDto, rocTotal)
    SELECT pOrdenId, prdProductoId, clCantidad, clPrecioSinDto, clDto1, clDto2, clDto3, clDto4, clDto5,
           IFNULL(clDtoReng, '0'), clPrecio, clSubTotal
      FROM tmpCompraLineas ORDER BY clNro;
  -- The new lines' ids, in the same order as the list (ids of one insert come in order).
  UPDATE tmpCompraLineas t
    JOIN (SELECT rocRenglonOrdenCompraId, ROW_NUMBER() OVER (ORDER BY rocRenglonOrdenCompraId) AS n
            FROM vel_renglonordcompra WHERE odcOrdenCompraId = pOrdenId) r ON r.n = t.clNro
     SET t.clRenglonId = r.rocRenglonOrdenCompraId;
  INSERT INTO vel_renglonordcompraprenota (rocRenglonOrdenCompraId, rpoRengPreOrdenCompraId, ropCantidad)
    SELECT clRenglonId, clPreNota, clCantidad FROM tmpCompraLineas WHERE clPreNota > 0;
  UPDATE vel_renglonpreordcompra pr
    JOIN (SELECT clPreNota, SUM(clCantidad) AS Cant FROM tmpCompraLineas WHERE clPreNota > 0 GROUP BY clPreNota) t
      ON t.clPreNota = pr.rpoRengPreOrdenCompraId
     SET pr.rpoCantEnviada = pr.rpoCantEnviada + t.Cant;

  INSERT INTO vel_compraajuste (odcOrdenCompraId, ajuTipo, dprDtoProveedoresId, ajuPorcentaje, ajuOrden)
    SELECT pOrdenId, 'DP', NULLIF(fnXmlEntero(xfXml, 'DtoID'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0), xfNro
      FROM tmpXmlFilas WHERE xfLista = 'dtoprov' ORDER BY xfNro;
  INSERT INTO vel_compraajuste (odcOrdenCompraId, ajuTipo, ajuDescrip, ajuPorcentaje, ajuOrden)
    SELECT pOrdenId, 'DO', LEFT(fnXmlAtributo(xfXml, 'Motivo'), 200), IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0), xfNro
      FROM tmpXmlFilas WHERE xfLista = 'dtootros' ORDER BY xfNro;
  INSERT INTO vel_ordencompraimpuesto (odcOrdenCompraId, impImpuestoId, ociAlicuota, ociBase, ociMonto)
    SELECT pOrdenId, fnXmlEntero(xfXml, 'ImpID'), IFNULL(fnXmlDecimal(xfXml, 'Ali'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Base'), 0), IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'impuestos' ORDER BY xfNro
  ON DUPLICATE KEY UPDATE ociBase = ociBase + VALUES(ociBase), ociMonto = ociMonto + VALUES(ociMonto);
END$$

-- Stores a new order; answers its id or a negative code.
CREATE OR REPLACE PROCEDURE addCompraNotaPedido(IN pprvProveeId INT, IN podcFechaEntrega VARCHAR(8),
    IN RenglonesXML LONGTEXT, IN XMLDtoProvee LONGTEXT, IN XMLDtoOtros LONGTEXT, IN XMLImpuestos LONGTEXT,
    IN pNota LONGTEXT, IN podcTotal DECIMAL(19,4), IN podcSubTotal DECIMAL(19,4), IN podcDtoGeneral DECIMAL(19,4),
    IN podcDtoProveedor DECIMAL(19,4), IN pMonedaId INT, IN pMonedaCotiza DECIMAL(19,4), IN pTotalIva DECIMAL(19,4),
    IN pMotivoId INT, IN pSucursal INT, IN pacuAcuerdoId INT, IN podcBonif DECIMAL(19,4))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId, vRes INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnComprasNotaCompraCargarConDatos') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('lineas', RenglonesXML, 'File');
  CALL setXmlFilas('dtoprov', IFNULL(XMLDtoProvee, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilas('dtootros', IFNULL(XMLDtoOtros, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilas('impuestos', IFNULL(XMLImpuestos, '<ROOT></ROOT>'), 'File');
  IF NOT EXISTS (SELECT 1 FROM vel_proveedores WHERE proProveedorId = pprvProveeId)
     OR NOT EXISTS (SELECT 1 FROM vel_motivoordencompra WHERE mocMotivoId = pMotivoId)
     OR NOT EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'lineas') THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  -- The bonus is a percentage of the lines; no bonus or discount leaves the order below zero.
  IF IFNULL(podcBonif, 0) < 0 OR IFNULL(podcBonif, 0) >= 100 OR IFNULL(podcSubTotal, 0) < 0 OR IFNULL(podcTotal, 0) < 0
     OR IFNULL(pTotalIva, 0) < 0 THEN
    SELECT -8 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_ordencompra', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_ordencompra (proProveedorId, odcFecha, odcNota, mocMotivoId, acuAcuerdoId, monMonedasId, odcCotiza,
                               odcSubTotal, odcDtoProveedor, odcDtoGeneral, odcBonif, odcTotal, odcTotalIva, sucSucursalId)
    VALUES (pprvProveeId, STR_TO_DATE(podcFechaEntrega, '%Y%m%d'), pNota, pMotivoId, NULLIF(pacuAcuerdoId, 0),
            NULLIF(pMonedaId, 0), IF(IFNULL(pMonedaCotiza, 0) = 0, 1, pMonedaCotiza), IFNULL(podcSubTotal, 0),
            IFNULL(podcDtoProveedor, 0), IFNULL(podcDtoGeneral, 0), IFNULL(podcBonif, 0), IFNULL(podcTotal, 0),
            IFNULL(pTotalIva, 0),
            IFNULL(NULLIF(pSucursal, 0), (SELECT usuSucursal FROM vel_usuarios WHERE usuUsuarioId = fnUsuarioSesion())));
  SET vId = LAST_INSERT_ID();
  CALL setCompraNotaPedidoDetalle(vId, pprvProveeId, vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Stores an edited order: its header and, from the lists, its lines, links, discounts and taxes
-- again. What the stored lines took of pre-orders is given back first, read from the order's own
-- stored links (strXML is not trusted for that and is not read).
CREATE OR REPLACE PROCEDURE updateCompraNotaPedido(IN NotaId INT, IN pprvProveeId INT, IN podcFechaEntrega VARCHAR(8),
    IN RenglonesXML LONGTEXT, IN XMLDtoProvee LONGTEXT, IN XMLDtoOtros LONGTEXT, IN XMLImpuestos LONGTEXT,
    IN pNota LONGTEXT, IN podcTotal DECIMAL(19,4), IN podcSubTotal DECIMAL(19,4), IN podcDtoGeneral DECIMAL(19,4),
    IN podcDtoProveedor DECIMAL(19,4), IN pMonedaId INT, IN pMonedaCotiza DECIMAL(19,4), IN pTotalIva DECIMAL(19,4),
    IN pMotivoId INT, IN pSucursal INT, IN strXML LONGTEXT, IN podcBonif DECIMAL(19,4))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vAnulada, vProveedor, vRes INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCompraNotaEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('lineas', RenglonesXML, 'File');
  CALL setXmlFilas('dtoprov', IFNULL(XMLDtoProvee, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilas('dtootros', IFNULL(XMLDtoOtros, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilas('impuestos', IFNULL(XMLImpuestos, '<ROOT></ROOT>'), 'File');
  IF NOT EXISTS (SELECT 1 FROM vel_motivoordencompra WHERE mocMotivoId = pMotivoId)
     OR NOT EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'lineas') THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  -- The bonus is a percentage of the lines; no bonus or discount leaves the order below zero.
  IF IFNULL(podcBonif, 0) < 0 OR IFNULL(podcBonif, 0) >= 100 OR IFNULL(podcSubTotal, 0) < 0 OR IFNULL(podcTotal, 0) < 0
     OR IFNULL(pTotalIva, 0) < 0 THEN
    SELECT -8 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT odcAnulada, proProveedorId INTO vAnulada, vProveedor
    FROM vel_ordencompra WHERE odcOrdenCompraId = NotaId FOR UPDATE;
  IF vAnulada IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc;
  END IF;
  IF vAnulada = 1 THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonordcompra WHERE odcOrdenCompraId = NotaId AND rocContidadRecibida > 0) THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -4 AS Resultado; LEAVE proc;
  END IF;
  CALL setCompraNotaPedidoDevolverPreNotas(NotaId);
  DELETE FROM vel_renglonordcompra WHERE odcOrdenCompraId = NotaId;
  DELETE FROM vel_compraajuste WHERE odcOrdenCompraId = NotaId;
  DELETE FROM vel_ordencompraimpuesto WHERE odcOrdenCompraId = NotaId;
  -- The supplier of an order does not change with an edit.
  UPDATE vel_ordencompra
     SET odcFecha = STR_TO_DATE(podcFechaEntrega, '%Y%m%d'), odcNota = pNota, mocMotivoId = pMotivoId,
         monMonedasId = NULLIF(pMonedaId, 0), odcCotiza = IF(IFNULL(pMonedaCotiza, 0) = 0, 1, pMonedaCotiza),
         odcSubTotal = IFNULL(podcSubTotal, 0), odcDtoProveedor = IFNULL(podcDtoProveedor, 0),
         odcDtoGeneral = IFNULL(podcDtoGeneral, 0), odcBonif = IFNULL(podcBonif, 0), odcTotal = IFNULL(podcTotal, 0),
         odcTotalIva = IFNULL(pTotalIva, 0), sucSucursalId = IFNULL(NULLIF(pSucursal, 0), sucSucursalId)
   WHERE odcOrdenCompraId = NotaId;
  CALL setCompraNotaPedidoDetalle(NotaId, vProveedor, vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT NotaId AS Resultado;
END$$

-- Deletes an order (lines, links, discounts and taxes go with it) and gives back what it took of
-- pre-orders. strXML is kept in the signature and not read.
CREATE OR REPLACE PROCEDURE comprasEliminarNotasDePedidos(IN pOrdenId INT, IN strXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vAnulada INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCompraNotaEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT odcAnulada INTO vAnulada FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId FOR UPDATE;
  IF vAnulada IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonordcompra WHERE odcOrdenCompraId = pOrdenId AND rocContidadRecibida > 0) THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -4 AS Resultado; LEAVE proc;
  END IF;
  CALL setCompraNotaPedidoDevolverPreNotas(pOrdenId);
  DELETE FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pOrdenId AS Resultado;
END$$

-- Annuls an order and gives back what it took of pre-orders. strXML is not read.
CREATE OR REPLACE PROCEDURE anularComprasNotaPedido(IN pOrdenId INT, IN strXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vAnulada INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCompraNotaAnular') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT odcAnulada INTO vAnulada FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId FOR UPDATE;
  IF vAnulada IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc;
  END IF;
  IF vAnulada = 1 THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonordcompra WHERE odcOrdenCompraId = pOrdenId AND rocContidadRecibida > 0) THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -4 AS Resultado; LEAVE proc;
  END IF;
  CALL setCompraNotaPedidoDevolverPreNotas(pOrdenId);
  UPDATE vel_ordencompra SET odcAnulada = 1 WHERE odcOrdenCompraId = pOrdenId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pOrdenId AS Resultado;
END$$

-- "Imprimir y Cerrar": the head office stamps the print date (the order is then open for
-- reception); a branch marks it sent to the head office. A refusal raises a Spanish error, since
-- the report window reads no answer.
CREATE OR REPLACE PROCEDURE setCompraNotaPedidoCierre(IN pOrdenId INT, IN pCasaCentral TINYINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vAnulada INT;
  SELECT odcAnulada INTO vAnulada FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId FOR UPDATE;
  IF vAnulada IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La nota de compra no existe';
  END IF;
  IF vAnulada = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La nota de compra está anulada';
  END IF;
  IF pCasaCentral = 1 THEN
    UPDATE vel_ordencompra SET odcFechaImpresion = IFNULL(odcFechaImpresion, NOW()) WHERE odcOrdenCompraId = pOrdenId;
  ELSE
    UPDATE vel_ordencompra SET odcEnviadaCasaCentral = 1 WHERE odcOrdenCompraId = pOrdenId;
  END IF;
END$$

CREATE OR REPLACE PROCEDURE setCompraFechaImpresionNotaPedido(IN pOrdenId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  IF NOT (fnSesionTieneMenu('mnCompraNotaImprimir') OR fnSesionTieneMenu('mnCompraNotaReImprimir')
          OR fnSesionTieneMenu('mnComprasNotaCompraCargarConDatos')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para cerrar notas de compra';
  END IF;
  CALL setCompraNotaPedidoCierre(pOrdenId, 1);
END$$

CREATE OR REPLACE PROCEDURE setCompraEnviarCasaCentralNotaPedido(IN pOrdenId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  IF NOT (fnSesionTieneMenu('mnCompraNotaImprimir') OR fnSesionTieneMenu('mnCompraNotaReImprimir')
          OR fnSesionTieneMenu('mnComprasNotaCompraCargarConDatos')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para cerrar notas de compra';
  END IF;
  CALL setCompraNotaPedidoCierre(pOrdenId, 0);
END$$

-- ---------------------------------------------------------------------------------------------
-- Searches of one supplier's orders. pAccion: 2 modify, 3 delete, 5 annul (orders not annulled
-- and without goods received), 4 print (not annulled), 6 reprint (printed, not annulled); another
-- value lists every order. pSucursal 0: every branch.

CREATE OR REPLACE FUNCTION fnCompraNotaPedidoParaAccion(pOrdenId INT, pAccion INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  DECLARE vAnulada, vImpresa INT;
  SELECT odcAnulada, odcFechaImpresion IS NOT NULL INTO vAnulada, vImpresa
    FROM vel_ordencompra WHERE odcOrdenCompraId = pOrdenId;
  IF pAccion IN (2, 3, 5) THEN
    RETURN vAnulada = 0 AND NOT EXISTS (SELECT 1 FROM vel_renglonordcompra
                                         WHERE odcOrdenCompraId = pOrdenId AND rocContidadRecibida > 0);
  END IF;
  IF pAccion = 4 THEN RETURN vAnulada = 0; END IF;
  IF pAccion = 6 THEN RETURN vAnulada = 0 AND vImpresa = 1; END IF;
  RETURN 1;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosBuscar(IN pProveedorId INT, IN pCriterio INT,
    IN pDesde DATE, IN pHasta DATE, IN pNroDesde INT, IN pNroHasta INT, IN pProductoId INT, IN pUsuario VARCHAR(80),
    IN pUltimos INT, IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  -- pCriterio: 1 creation dates, 2 print dates, 3 latest, 4 numbers, 5 product, 6 user.
  SELECT o.odcOrdenCompraId, o.audFecCrea, o.odcFechaImpresion, o.odcTotal, o.audUser, s.sucDescript,
         fnCompraNotaPedidoEstado(o.odcOrdenCompraId) AS Estado
    FROM vel_ordencompra o JOIN vel_sucursales s ON s.sucSucursalId = o.sucSucursalId
   WHERE o.proProveedorId = pProveedorId
     AND (IFNULL(pSucursal, 0) = 0 OR o.sucSucursalId = pSucursal)
     AND fnCompraNotaPedidoParaAccion(o.odcOrdenCompraId, pAccion)
     AND (pCriterio <> 1 OR (o.audFecCrea >= pDesde AND o.audFecCrea < pHasta + INTERVAL 1 DAY))
     AND (pCriterio <> 2 OR (o.odcFechaImpresion >= pDesde AND o.odcFechaImpresion < pHasta + INTERVAL 1 DAY))
     AND (pCriterio <> 4 OR o.odcOrdenCompraId BETWEEN pNroDesde AND pNroHasta)
     AND (pCriterio <> 5 OR EXISTS (SELECT 1 FROM vel_renglonordcompra r
                                     WHERE r.odcOrdenCompraId = o.odcOrdenCompraId AND r.prdProductoId = pProductoId))
     AND (pCriterio <> 6 OR o.audUser = pUsuario)
   ORDER BY o.odcOrdenCompraId DESC
   LIMIT 100000;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosPorFechas(IN pProveedorId INT, IN pDesde VARCHAR(8),
    IN pHasta VARCHAR(8), IN pAccion INT, IN pFechaCreacion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotasDePedidosBuscar(pProveedorId, 1, STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'),
                                      0, 0, 0, '', 0, pAccion, pSucursal);
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosPorFechasImpresion(IN pProveedorId INT, IN pDesde VARCHAR(8),
    IN pHasta VARCHAR(8), IN pAccion INT, IN pFechaCreacion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotasDePedidosBuscar(pProveedorId, 2, STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'),
                                      0, 0, 0, '', 0, pAccion, pSucursal);
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosUltimas(IN pProveedorId INT, IN pUltimos INT, IN pAccion INT,
                                                            IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odcOrdenCompraId, o.audFecCrea, o.odcFechaImpresion, o.odcTotal, o.audUser, s.sucDescript,
         fnCompraNotaPedidoEstado(o.odcOrdenCompraId) AS Estado
    FROM vel_ordencompra o JOIN vel_sucursales s ON s.sucSucursalId = o.sucSucursalId
   WHERE o.proProveedorId = pProveedorId
     AND (IFNULL(pSucursal, 0) = 0 OR o.sucSucursalId = pSucursal)
     AND fnCompraNotaPedidoParaAccion(o.odcOrdenCompraId, pAccion)
   ORDER BY o.odcOrdenCompraId DESC
   LIMIT pUltimos;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosNroDesdeHasta(IN pProveedorId INT, IN pNroDesde INT,
    IN pNroHasta INT, IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotasDePedidosBuscar(pProveedorId, 4, NULL, NULL, pNroDesde, pNroHasta, 0, '', 0, pAccion, pSucursal);
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosByProductoId(IN pProveedorId INT, IN pProductoId INT,
    IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotasDePedidosBuscar(pProveedorId, 5, NULL, NULL, 0, 0, pProductoId, '', 0, pAccion, pSucursal);
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosByUser(IN pProveedorId INT, IN pUsuario VARCHAR(80),
    IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotasDePedidosBuscar(pProveedorId, 6, NULL, NULL, 0, 0, 0, TRIM(IFNULL(pUsuario, '')), 0, pAccion,
                                      pSucursal);
END$$
DELIMITER ;
DELIMITER $$
-- An order's stored supplier discounts ('DP') and other discounts ('DO'), in their order.
CREATE OR REPLACE PROCEDURE getComprasNotaPedidoAjustesById(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ajuTipo, IFNULL(dprDtoProveedoresId, 0) AS dprDtoProveedoresId, ajuDescrip, ajuPorcentaje
    FROM vel_compraajuste
   WHERE odcOrdenCompraId = pOrdenId AND ajuTipo IN ('DP', 'DO')
   ORDER BY ajuTipo DESC, ajuOrden, ajuAjusteId;
END$$
DELIMITER ;
DELIMITER $$
-- The description of a framework agreement (the order form shows it beside "Acuerdos").
CREATE OR REPLACE PROCEDURE getComprasAcuerdoDescById(IN pAcuerdoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT acuDesc FROM vel_acuerdomarco WHERE acuAcuerdoId = pAcuerdoId;
END$$
DELIMITER ;
