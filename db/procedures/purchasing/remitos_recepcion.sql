DELIMITER $$
-- Goods received (vel_remitocompra of kind 10) as the purchase invoice's import sees them: the
-- supplier's receipts that still have a line to invoice, those lines with the prices of the
-- purchase order line they came from, and a receipt's note.

-- What of a received line is still to invoice.
CREATE OR REPLACE FUNCTION fnComprasRemitoPendienteFacturar(pCantidad DECIMAL(19,4), pFacturada DECIMAL(19,4))
  RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL
BEGIN
  RETURN GREATEST(IFNULL(pCantidad, 0) - IFNULL(pFacturada, 0), 0);
END$$

-- The supplier's goods receipts with something left to invoice, oldest first; branch 0: every
-- branch.
CREATE OR REPLACE PROCEDURE getComprasImportarRemito(IN pProveedorId INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmcRemitoCompraId, IFNULL(r.rmcNro, '') AS rmcNro, r.rmcFecha, r.rmcFechaImgreso, s.sucDescript
    FROM vel_remitocompra r
    JOIN vel_sucursales s ON s.sucSucursalId = r.sucSucursalId
   WHERE r.proProveedorId = pProveedorId AND r.rmcTipo = 10 AND r.rmcAnulado = 0
     AND (IFNULL(pSucursalId, 0) = 0 OR r.sucSucursalId = pSucursalId)
     AND EXISTS (SELECT 1 FROM vel_renglonremcompra l
                  WHERE l.rmcRemitoCompraId = r.rmcRemitoCompraId AND l.rrcAnulado = 0
                    AND fnComprasRemitoPendienteFacturar(l.rrcCantidad, l.rrcCantidadFacturada) > 0)
   ORDER BY r.rmcFecha, r.rmcRemitoCompraId;
END$$

-- The received lines of those receipts with what is left to invoice of each (rrcCantidad), the
-- purchase order line's prices and discounts, and its currency when the order is not in pesos
-- (monDescrip and monCotiza, the currency's rate in use, NULL for pesos).
CREATE OR REPLACE PROCEDURE getComprasProductosImportarRemito(IN pProveedorId INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT l.prdProductoId, l.rrcRenglonRemitoCompraId, r.rmcRemitoCompraId,
         fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, r.rmcFecha, IFNULL(r.rmcNro, '') AS rmcNro,
         NULLIF(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, p.prdNombre AS Producto,
         fnComprasRemitoPendienteFacturar(l.rrcCantidad, l.rrcCantidadFacturada) AS rrcCantidad,
         IFNULL(o.rocPrecio, l.rrcPrecioU) AS rocPrecio,
         m.monDescrip, IF(m.monMonedasId IS NULL, NULL, m.monCotiza) AS monCotiza,
         IFNULL(o.rocPrecioConDto, l.rrcPrecioU) AS rocPrecioConDto,
         IFNULL(o.rocTotal, l.rrcTotal) AS rocTotal,
         IFNULL(o.rocDto, 0) AS rocDto, IFNULL(o.rocDto1, 0) AS rocDto1, IFNULL(o.rocDto2, 0) AS rocDto2,
         IFNULL(o.rocDto3, 0) AS rocDto3, IFNULL(o.rocDto4, 0) AS rocDto4, IFNULL(o.rocDtoReng, '') AS rocDtoReng
    FROM vel_remitocompra r
    JOIN vel_renglonremcompra l ON l.rmcRemitoCompraId = r.rmcRemitoCompraId
    JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = l.prdProductoId AND pp.proProveedorId = r.proProveedorId
    LEFT JOIN vel_renglonordcompra o ON o.rocRenglonOrdenCompraId = l.rocRenglonOrdenCompraId
    LEFT JOIN vel_ordencompra c ON c.odcOrdenCompraId = o.odcOrdenCompraId
    LEFT JOIN vel_monedas m ON m.monMonedasId = c.monMonedasId
   WHERE r.proProveedorId = pProveedorId AND r.rmcTipo = 10 AND r.rmcAnulado = 0 AND l.rrcAnulado = 0
     AND (IFNULL(pSucursalId, 0) = 0 OR r.sucSucursalId = pSucursalId)
     AND fnComprasRemitoPendienteFacturar(l.rrcCantidad, l.rrcCantidadFacturada) > 0
   ORDER BY r.rmcFecha, r.rmcRemitoCompraId, l.rrcRenglonRemitoCompraId;
END$$

-- A receipt's note.
CREATE OR REPLACE PROCEDURE getComprasNotasRemitosByRemitoID(IN pRemitoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rmcNota AS Nota FROM vel_remitocompra WHERE rmcRemitoCompraId = pRemitoId;
END$$

-- ---------------------------------------------------------------------------------------------
-- Entering a goods receipt against the supplier's open purchase orders.

-- The supplier's open orders (printed, not annulled, with a line still pending); branch 0 every
-- branch; pGrupo 1 also the orders of the suppliers of the same group.
CREATE OR REPLACE PROCEDURE getComprasNotasDePedidos(IN pProveedorId INT, IN pSucursalId INT, IN pGrupo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odcOrdenCompraId, o.odcFechaImpresion, o.odcTotal, s.sucDescript, p.proNombre
    FROM vel_ordencompra o
    JOIN vel_sucursales s ON s.sucSucursalId = o.sucSucursalId
    JOIN vel_proveedores p ON p.proProveedorId = o.proProveedorId
   WHERE o.proProveedorId = pProveedorId
     AND o.odcAnulada = 0 AND o.odcFechaImpresion IS NOT NULL
     AND (IFNULL(pSucursalId, 0) = 0 OR o.sucSucursalId = pSucursalId)
     AND EXISTS (SELECT 1 FROM vel_renglonordcompra r
                  WHERE r.odcOrdenCompraId = o.odcOrdenCompraId AND r.rocCantidad > r.rocContidadRecibida)
   ORDER BY o.odcOrdenCompraId;
END$$

-- How many of a supplier's open orders (not annulled, something still to receive) are not yet
-- closed with their print: the receipt offers only closed ones, and tells the clerk about these.
CREATE OR REPLACE PROCEDURE getComprasNotasDePedidosSinCerrar(IN pProveedorId INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS cantidad
    FROM vel_ordencompra o
   WHERE o.proProveedorId = pProveedorId
     AND o.odcAnulada = 0 AND o.odcFechaImpresion IS NULL
     AND (IFNULL(pSucursalId, 0) = 0 OR o.sucSucursalId = pSucursalId)
     AND EXISTS (SELECT 1 FROM vel_renglonordcompra r
                  WHERE r.odcOrdenCompraId = o.odcOrdenCompraId AND r.rocCantidad > r.rocContidadRecibida);
END$$

-- An order's lines with what was ordered and received so far, the supplier's code and the reel flag.
CREATE OR REPLACE PROCEDURE getRenglonesPedidoCompraByPedidoId(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rocRenglonOrdenCompraId, r.rocCantidad, r.rocContidadRecibida, r.prdProductoId, r.odcOrdenCompraId,
         IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, p.prdCodigo, p.prdNroCodigo, p.prdNombre, p.prdBobina
    FROM vel_renglonordcompra r
    JOIN vel_ordencompra o ON o.odcOrdenCompraId = r.odcOrdenCompraId
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = r.prdProductoId AND pp.proProveedorId = o.proProveedorId
   WHERE r.odcOrdenCompraId = pOrdenId
   ORDER BY r.rocRenglonOrdenCompraId;
END$$

-- The pre-order lines an order line gathers, with each pre-order line's own quantity.
CREATE OR REPLACE PROCEDURE getRenglonCompraPreOrdcompraNotasByRengOCID(IN pRenglonId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT l.rpoRengPreOrdenCompraId, l.rocRenglonOrdenCompraId, r.rpoCantidad
    FROM vel_renglonordcompraprenota l
    JOIN vel_renglonpreordcompra r ON r.rpoRengPreOrdenCompraId = l.rpoRengPreOrdenCompraId
   WHERE l.rocRenglonOrdenCompraId = pRenglonId
   ORDER BY l.rpoRengPreOrdenCompraId;
END$$

-- The last batch number stored for a product (no row when it has none).
CREATE OR REPLACE PROCEDURE getStockNroLoteByProd(IN pProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT lcoUltimo FROM vel_lotecontador WHERE prdProductoId = pProductoId;
END$$

-- How many pre-order lines a stored receipt took goods for (0: none).
CREATE OR REPLACE PROCEDURE checkPreNotaEnRemito(IN pRemitoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant
    FROM vel_renglonremcompraprenota p
    JOIN vel_renglonremcompra r ON r.rrcRenglonRemitoCompraId = p.rrcRenglonRemitoCompraId
   WHERE r.rmcRemitoCompraId = pRemitoId;
END$$

-- Takes the next batch number of a product: the product's counter row is created or advanced and
-- stays locked until the caller's transaction ends, so two workstations never share a number.
CREATE OR REPLACE PROCEDURE setStockLoteSiguiente(IN pProductoId INT, OUT pNro INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the saving procedures
BEGIN
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La numeración se toma dentro de una transacción';
  END IF;
  INSERT INTO vel_lotecontador (prdProductoId, lcoUltimo)
    VALUES (pProductoId, 1 + IFNULL((SELECT MAX(lotNro) FROM vel_lotes WHERE prdProductoId = pProductoId), 0))
    ON DUPLICATE KEY UPDATE lcoUltimo = lcoUltimo + 1;
  SELECT lcoUltimo INTO pNro FROM vel_lotecontador WHERE prdProductoId = pProductoId FOR UPDATE;
END$$

-- The character data of a child element written as CDATA sections, the sections joined as they
-- stand (a "]]>" typed by the user arrives split across two sections, which ExtractValue would
-- join with a blank); other contents through fnXmlTexto. NULL when there is no such child.
CREATE OR REPLACE FUNCTION fnComprasRemitoCData(pFila LONGTEXT, pNombre VARCHAR(64)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vAbre VARCHAR(70) DEFAULT CONCAT('<', pNombre, '>');
  DECLARE vDesde INT DEFAULT LOCATE(vAbre, pFila);
  DECLARE vHasta INT;
  DECLARE vTexto LONGTEXT;
  IF vDesde = 0 OR SUBSTRING(pFila, vDesde + CHAR_LENGTH(vAbre), 9) <> '<![CDATA[' THEN
    RETURN fnXmlTexto(pFila, pNombre);
  END IF;
  SET vDesde = vDesde + CHAR_LENGTH(vAbre);
  SET vHasta = LOCATE(CONCAT(']]></', pNombre, '>'), pFila, vDesde);
  IF vHasta = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Texto XML mal formado';
  END IF;
  SET vTexto = SUBSTRING(pFila, vDesde + 9, vHasta - vDesde - 9);
  RETURN REPLACE(vTexto, ']]><![CDATA[', '');
END$$

-- Stores a goods receipt (kind 10) in one transaction: header, lines with their dispatches,
-- pre-order links (the received quantity shared among the pre-order lines the order line
-- gathers, oldest first, never beyond what each still awaits), stock and its journal, the order
-- lines' received quantity, the batches of reel products numbered here, and the reception file
-- held by the calling user. The lines text: <ROOT><File><ID/><CantRecibida/><idRegNotaPedido/>
-- <Despacho/><XMLRengPreNota/></File>...</ROOT>, values in CDATA; lines with nothing received
-- are skipped. The pre-order links are taken from the server's rows, not from the text. The
-- batches text: <ROOT><File ProductoID="" Cantidad="" NroLote=""/>...</ROOT>; the number sent
-- is only what the window showed. Result: the new receipt's id; -1 header (dates, warehouse,
-- supplier), -2 a line or a batch, -3 an order line that is not the supplier's or not of that
-- product, -4 a quantity below 0 or above what is pending, -20 no right. Nothing is stored on
-- a refusal.
CREATE OR REPLACE PROCEDURE addCompraRemito(IN pproProveedorId INT, IN prmvFecha VARCHAR(100), IN RenglonesXML LONGTEXT,
    IN RenglonesXMLLote LONGTEXT, IN intDepId INT, IN nroremito VARCHAR(50), IN tipoRemito INT,
    IN plreFechaGuia VARCHAR(100), IN ptraTransporteId INT, IN strNroFactura VARCHAR(50), IN ptraNroGuia VARCHAR(50),
    IN podcOrdenCompraId INT, IN prmcNota LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -2;
  DECLARE vId, vUsuario, vSucursal, vLegajo, vNro, vProd, vN, vLineas, vOrdenes, vMalas, vLotesMalos, vValidas INT;
  DECLARE vFecha, vFechaGuia DATE;
  DECLARE vCant DECIMAL(19,4);
  DECLARE vDesp VARCHAR(50);
  DECLARE vFin TINYINT DEFAULT 0;
  DECLARE cDesp CURSOR FOR SELECT n, prd, cant, desp FROM tmpRcLin WHERE desp <> '' ORDER BY n;
  DECLARE cLote CURSOR FOR SELECT n, prd, cant FROM tmpRcLote ORDER BY n;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCompraRemitoAgregar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  -- Header checks, before anything is written.
  IF prmvFecha REGEXP '^[0-9]{8}$' THEN SET vFecha = STR_TO_DATE(prmvFecha, '%Y%m%d'); END IF;
  IF plreFechaGuia REGEXP '^[0-9]{8}$' THEN SET vFechaGuia = STR_TO_DATE(plreFechaGuia, '%Y%m%d'); END IF;
  SET vUsuario = fnUsuarioSesion();
  SET vSucursal = fnSucursalSesion();
  IF vFecha IS NULL OR vFechaGuia IS NULL OR vUsuario IS NULL
     OR NOT EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = intDepId)
     OR NOT EXISTS (SELECT 1 FROM vel_proveedores WHERE proProveedorId = pproProveedorId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- The lines and batches read (a value that is not a number is an error: -2).
  CALL setXmlFilas('rcLineas', RenglonesXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpRcLin;
  CREATE TEMPORARY TABLE tmpRcLin (
    n INT NOT NULL PRIMARY KEY, prd INT NULL, cant DECIMAL(19,4) NULL, roc INT NULL, desp VARCHAR(50) NOT NULL DEFAULT '',
    dsp INT NULL, rrc INT NULL, KEY (roc)) ENGINE=InnoDB;
  INSERT INTO tmpRcLin (n, prd, cant, roc, desp)
    SELECT xfNro, fnXmlEntero(xfXml, 'ID'), fnXmlDecimal(xfXml, 'CantRecibida'), fnXmlEntero(xfXml, 'idRegNotaPedido'),
           TRIM(IFNULL(fnComprasRemitoCData(xfXml, 'Despacho'), ''))
      FROM tmpXmlFilas WHERE xfLista = 'rcLineas';
  DELETE FROM tmpRcLin WHERE IFNULL(cant, 0) = 0;
  CALL setXmlFilasPlanas('rcLotes', RenglonesXMLLote, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpRcLote;
  CREATE TEMPORARY TABLE tmpRcLote (n INT NOT NULL PRIMARY KEY, prd INT NULL, cant DECIMAL(19,4) NULL) ENGINE=InnoDB;
  INSERT INTO tmpRcLote (n, prd, cant)
    SELECT xfNro, fnXmlEntero(xfXml, 'ProductoID'), fnXmlDecimal(xfXml, 'Cantidad')
      FROM tmpXmlFilas WHERE xfLista = 'rcLotes';
  -- A quantity below 0 is refused as an over-receipt would be.
  IF EXISTS (SELECT 1 FROM tmpRcLin WHERE cant < 0) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  -- (A temporary table is read once per statement: the checks count into variables.)
  SELECT COUNT(*), COUNT(DISTINCT roc), SUM(prd IS NULL OR roc IS NULL) INTO vLineas, vOrdenes, vMalas FROM tmpRcLin;
  SELECT COUNT(*) INTO vLotesMalos FROM tmpRcLote l
   WHERE l.prd IS NULL OR IFNULL(l.cant, 0) <= 0 OR NOT EXISTS (SELECT 1 FROM tmpRcLin t WHERE t.prd = l.prd);
  IF vLineas = 0 OR IFNULL(vMalas, 0) > 0 OR vLineas <> vOrdenes OR vLotesMalos > 0 THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;

  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_remitocompra', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  -- The order lines, locked in id order, must be the supplier's, of the line's product, and
  -- still await at least what arrives.
  SET vCodigo = -3;
  SELECT COUNT(*) INTO vValidas
    FROM vel_renglonordcompra o
    JOIN vel_ordencompra c ON c.odcOrdenCompraId = o.odcOrdenCompraId
    JOIN tmpRcLin t ON t.roc = o.rocRenglonOrdenCompraId AND t.prd = o.prdProductoId
   WHERE c.proProveedorId = pproProveedorId AND c.odcAnulada = 0
     FOR UPDATE;
  IF vValidas <> vLineas THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonordcompra o JOIN tmpRcLin t ON t.roc = o.rocRenglonOrdenCompraId
              WHERE t.cant > o.rocCantidad - o.rocContidadRecibida) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;

  SET vCodigo = -1;
  INSERT INTO vel_remitocompra (rmcTipo, proProveedorId, rmcDepositoId, rmcNro, rmcFecha, rmcFechaImgreso, rmcNota,
      rmcNroFactura, traTransporteId, traNroGuia, rmcFechaGuia, sucSucursalId)
    VALUES (IFNULL(NULLIF(tipoRemito, 0), 10), pproProveedorId, intDepId, NULLIF(TRIM(nroremito), ''), vFecha, CURDATE(),
            NULLIF(prmcNota, ''), NULLIF(TRIM(strNroFactura), ''), NULLIF(ptraTransporteId, 0),
            NULLIF(TRIM(ptraNroGuia), ''), vFechaGuia, vSucursal);
  SET vId = LAST_INSERT_ID();

  SET vCodigo = -2;
  -- Dispatches of imported goods, one per line that names one.
  OPEN cDesp;
  desp: LOOP
    SET vFin = 0;
    FETCH cDesp INTO vN, vProd, vCant, vDesp;
    IF vFin THEN LEAVE desp; END IF;
    INSERT INTO vel_despachos (prdProductoId, proProveedorId, dspNro, dspCantidad, rmcRemitoCompraId)
      VALUES (vProd, pproProveedorId, vDesp, vCant, vId);
    UPDATE tmpRcLin SET dsp = LAST_INSERT_ID() WHERE n = vN;
  END LOOP;
  CLOSE cDesp;

  INSERT INTO vel_renglonremcompra (rmcRemitoCompraId, prdProductoId, rrcCantidad, rrcPrecioU, rrcTotal,
      rocRenglonOrdenCompraId, dspDespachoId)
    SELECT vId, t.prd, t.cant, o.rocPrecioConDto, ROUND(o.rocPrecioConDto * t.cant, 4), t.roc, t.dsp
      FROM tmpRcLin t JOIN vel_renglonordcompra o ON o.rocRenglonOrdenCompraId = t.roc
     ORDER BY t.n;
  UPDATE tmpRcLin t JOIN vel_renglonremcompra r ON r.rmcRemitoCompraId = vId AND r.rocRenglonOrdenCompraId = t.roc
     SET t.rrc = r.rrcRenglonRemitoCompraId;

  SET vCodigo = -3;
  UPDATE vel_renglonordcompra o JOIN tmpRcLin t ON t.roc = o.rocRenglonOrdenCompraId
     SET o.rocContidadRecibida = o.rocContidadRecibida + t.cant;

  -- Pre-order links: each linked pre-order line, in id order, takes what it still awaits from
  -- this order line until the received quantity runs out.
  DROP TEMPORARY TABLE IF EXISTS tmpRcPre;
  CREATE TEMPORARY TABLE tmpRcPre ENGINE=InnoDB AS
    SELECT rrc, rpo, LEAST(pend, GREATEST(cant - (acum - pend), 0)) AS q
      FROM (SELECT t.rrc, t.cant, l.rpoRengPreOrdenCompraId AS rpo,
                   GREATEST(l.ropCantidad - IFNULL((SELECT SUM(x.rrpCant) FROM vel_renglonremcompraprenota x
                                                      JOIN vel_renglonremcompra y ON y.rrcRenglonRemitoCompraId = x.rrcRenglonRemitoCompraId
                                                     WHERE x.rpoRengPreOrdenCompraId = l.rpoRengPreOrdenCompraId
                                                       AND y.rocRenglonOrdenCompraId = t.roc
                                                       AND y.rmcRemitoCompraId <> vId), 0), 0) AS pend,
                   SUM(GREATEST(l.ropCantidad - IFNULL((SELECT SUM(x.rrpCant) FROM vel_renglonremcompraprenota x
                                                          JOIN vel_renglonremcompra y ON y.rrcRenglonRemitoCompraId = x.rrcRenglonRemitoCompraId
                                                         WHERE x.rpoRengPreOrdenCompraId = l.rpoRengPreOrdenCompraId
                                                           AND y.rocRenglonOrdenCompraId = t.roc
                                                           AND y.rmcRemitoCompraId <> vId), 0), 0))
                     OVER (PARTITION BY t.rrc ORDER BY l.rpoRengPreOrdenCompraId) AS acum
              FROM tmpRcLin t JOIN vel_renglonordcompraprenota l ON l.rocRenglonOrdenCompraId = t.roc) a;
  DELETE FROM tmpRcPre WHERE q <= 0;
  INSERT INTO vel_renglonremcompraprenota (rrcRenglonRemitoCompraId, rpoRengPreOrdenCompraId, rrpCant)
    SELECT rrc, rpo, q FROM tmpRcPre ORDER BY rrc, rpo;
  UPDATE vel_renglonpreordcompra p
    JOIN (SELECT rpo, SUM(q) AS q FROM tmpRcPre GROUP BY rpo) s ON s.rpo = p.rpoRengPreOrdenCompraId
     SET p.rpoCantRecibida = p.rpoCantRecibida + s.q;
  DROP TEMPORARY TABLE tmpRcPre;

  SET vCodigo = -2;
  -- Stock and its journal, one journal row per line.
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT prd, intDepId, SUM(cant) FROM tmpRcLin GROUP BY prd ORDER BY prd
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmcRemitoCompraId,
      dspDespachoId)
    SELECT prd, intDepId, cant, CONCAT('REMITO COMPRA ', fnComprasRemitoNumero(vId, nroremito)), vId, dsp FROM tmpRcLin ORDER BY n;

  -- Batches, each numbered under its product's counter lock.
  OPEN cLote;
  lote: LOOP
    SET vFin = 0;
    FETCH cLote INTO vN, vProd, vCant;
    IF vFin THEN LEAVE lote; END IF;
    CALL setStockLoteSiguiente(vProd, vNro);
    INSERT INTO vel_lotes (prdProductoId, lotNro, lotLetra, lotCantidad, depDepositoId, lotFechaIngreso, rmcRemitoCompraId)
      VALUES (vProd, vNro, 'A', vCant, intDepId, CURDATE(), vId);
  END LOOP;
  CLOSE cLote;

  SET vCodigo = -1;
  INSERT INTO vel_legajorecepcion (rmcRemitoCompraId, lreFechaIngreso, lreUsuarioId, sucSucursalId)
    VALUES (vId, CURDATE(), vUsuario, vSucursal);
  SET vLegajo = LAST_INSERT_ID();
  INSERT INTO vel_legajorecepcionmov (lreLegajoRecepcionId, lrgDescrip, lrgUsuarioDestinoId)
    VALUES (vLegajo, CONCAT('Alta con el remito ', vId), vUsuario);
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpRcLin;
  DROP TEMPORARY TABLE IF EXISTS tmpRcLote;
  SELECT vId AS Resultado;
END$$

-- A stored goods receipt's lines as the entry form shows them for deletion: each product's own
-- code (as the open order lines show it), this receipt's quantity (rrcCantidad), what the order line still awaits (Disponible).
CREATE OR REPLACE PROCEDURE getRenglonesRemitoCompraByRemitoId(IN pRemitoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT l.prdProductoId, IFNULL(o.odcOrdenCompraId, 0) AS odcOrdenCompraId,
         IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo,
         p.prdNroCodigo, p.prdNombre, IFNULL(o.rocCantidad - o.rocContidadRecibida, 0) AS Disponible, l.rrcCantidad,
         IFNULL(o.rocContidadRecibida, 0) AS rocContidadRecibida, d.dspNro, l.rocRenglonOrdenCompraId, p.prdBobina
    FROM vel_renglonremcompra l
    JOIN vel_remitocompra r ON r.rmcRemitoCompraId = l.rmcRemitoCompraId
    JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
    LEFT JOIN vel_renglonordcompra o ON o.rocRenglonOrdenCompraId = l.rocRenglonOrdenCompraId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = l.prdProductoId AND pp.proProveedorId = r.proProveedorId
    LEFT JOIN vel_despachos d ON d.dspDespachoId = l.dspDespachoId
   WHERE l.rmcRemitoCompraId = pRemitoId
   ORDER BY l.rrcRenglonRemitoCompraId;
END$$

-- A stored goods receipt's lines for its product labels: product, the supplier's code, the
-- product's code and name and the received quantity, in line order.
CREATE OR REPLACE PROCEDURE getRenglonesRemitoCompraByRemId(IN pRemitoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT l.prdProductoId, pp.prpCodigoProveedor, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo,
         p.prdNombre, l.rrcCantidad
    FROM vel_renglonremcompra l
    JOIN vel_remitocompra r ON r.rmcRemitoCompraId = l.rmcRemitoCompraId
    JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = l.prdProductoId AND pp.proProveedorId = r.proProveedorId
   WHERE l.rmcRemitoCompraId = pRemitoId
   ORDER BY l.rrcRenglonRemitoCompraId;
END$$

-- The goods-received search: a supplier's receipts (kind 10, not annulled) by one criterion.
-- pCriterio: 1 latest pCant, 2 stored by the login pTexto, 3 the receipt number pTexto, 4 holding
-- product pProd (one row per line of it), 5 entered between the dates, 6 dated between them.
-- Mode 14 (received pre-orders report) lists only receipts that filled pre-order lines. Branch 0:
-- every branch.
CREATE OR REPLACE PROCEDURE getComprasRemitosProveedorLista(IN pProveedorId INT, IN pCriterio INT, IN pCant INT,
    IN pTexto VARCHAR(80), IN pProductoId INT, IN pDesde DATE, IN pHasta DATE, IN pModo INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vCant INT DEFAULT IF(pCriterio = 1, GREATEST(IFNULL(pCant, 10), 0), 2147483647);
  SELECT r.rmcRemitoCompraId, r.rmcNro, r.rmcFechaImgreso, r.rmcFecha, r.audUser, s.sucDescript
    FROM vel_remitocompra r
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = r.sucSucursalId
    LEFT JOIN vel_renglonremcompra l ON pCriterio = 4 AND l.rmcRemitoCompraId = r.rmcRemitoCompraId
   WHERE r.proProveedorId = pProveedorId AND r.rmcTipo = 10 AND r.rmcAnulado = 0
     AND (pSucursalId = 0 OR r.sucSucursalId = pSucursalId)
     AND (pModo <> 14 OR EXISTS (SELECT 1 FROM vel_renglonremcompraprenota p
                                   JOIN vel_renglonremcompra x ON x.rrcRenglonRemitoCompraId = p.rrcRenglonRemitoCompraId
                                  WHERE x.rmcRemitoCompraId = r.rmcRemitoCompraId))
     AND CASE pCriterio
           WHEN 2 THEN r.audUser = pTexto
           WHEN 3 THEN r.rmcNro = pTexto
           WHEN 4 THEN l.prdProductoId = pProductoId
           WHEN 5 THEN r.rmcFechaImgreso BETWEEN pDesde AND pHasta
           WHEN 6 THEN r.rmcFecha BETWEEN pDesde AND pHasta
           ELSE TRUE END
   ORDER BY r.rmcRemitoCompraId DESC
   LIMIT vCant;
END$$

CREATE OR REPLACE PROCEDURE getComprasRemitosProveedorUltimos(IN pProveedorId INT, IN pCant INT, IN pModo INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasRemitosProveedorLista(pProveedorId, 1, pCant, NULL, 0, NULL, NULL, pModo, pSucursalId);
END$$

CREATE OR REPLACE PROCEDURE getComprasRemitosProveedorByUser(IN pProveedorId INT, IN pUsuario VARCHAR(80), IN pModo INT,
    IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasRemitosProveedorLista(pProveedorId, 2, 0, TRIM(pUsuario), 0, NULL, NULL, pModo, pSucursalId);
END$$

CREATE OR REPLACE PROCEDURE getComprasRemitosProveedorNroDesdeHasta(IN pProveedorId INT, IN pNro VARCHAR(50), IN pModo INT,
    IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasRemitosProveedorLista(pProveedorId, 3, 0, TRIM(pNro), 0, NULL, NULL, pModo, pSucursalId);
END$$

CREATE OR REPLACE PROCEDURE getComprasRemitosProveedorByProd(IN pProveedorId INT, IN pProductoId INT, IN pModo INT,
    IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasRemitosProveedorLista(pProveedorId, 4, 0, NULL, pProductoId, NULL, NULL, pModo, pSucursalId);
END$$

-- Dates as "yyyymmdd" texts.
CREATE OR REPLACE PROCEDURE getComprasRemitosProveedorByDateIngreso(IN pProveedorId INT, IN pDesde VARCHAR(8),
    IN pHasta VARCHAR(8), IN pModo INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasRemitosProveedorLista(pProveedorId, 5, 0, NULL, 0, STR_TO_DATE(pDesde, '%Y%m%d'),
                                       STR_TO_DATE(pHasta, '%Y%m%d'), pModo, pSucursalId);
END$$

CREATE OR REPLACE PROCEDURE getComprasRemitosProveedorByDate(IN pProveedorId INT, IN pDesde VARCHAR(8),
    IN pHasta VARCHAR(8), IN pModo INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasRemitosProveedorLista(pProveedorId, 6, 0, NULL, 0, STR_TO_DATE(pDesde, '%Y%m%d'),
                                       STR_TO_DATE(pHasta, '%Y%m%d'), pModo, pSucursalId);
END$$

-- ---------------------------------------------------------------------------------------------
-- Reception files. The user is always the session's: an id sent by the program is not trusted.

CREATE OR REPLACE FUNCTION fnUsuarioNombre(pUsuarioId INT) RETURNS VARCHAR(250) CHARACTER SET utf8mb4
  READS SQL DATA
BEGIN
  RETURN (SELECT IFNULL(NULLIF(TRIM(CONCAT(IFNULL(usuNombre, ''), ' ', IFNULL(usuApellido, ''))), ''), usuUserName)
            FROM vel_usuarios WHERE usuUsuarioId = pUsuarioId);
END$$

-- The files a list shows. pModo: 1 print (every file), 2 transfer and 4 finish (files the session
-- user holds, not finished), 3 confirm (files in transit to the session user; Propietario is the
-- user they come from). pCriterio: 1 latest, 2 file numbers, 3 entry dates, 4 waybill number,
-- 5 purchase order numbers, 6 supplier. Branch 0: every branch.
CREATE OR REPLACE PROCEDURE getComprasLegajosBuscar(IN pCriterio INT, IN pModo INT, IN pSucursalId INT,
    IN pCantidad INT, IN pDesde INT, IN pHasta INT, IN pFechaDesde VARCHAR(8), IN pFechaHasta VARCHAR(8),
    IN pTexto VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vUsuario INT DEFAULT fnUsuarioSesion();
  DECLARE vFDesde DATE DEFAULT IF(pFechaDesde REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaDesde, '%Y%m%d'), NULL);
  DECLARE vFHasta DATE DEFAULT IF(pFechaHasta REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaHasta, '%Y%m%d'), NULL);
  SELECT l.lreLegajoRecepcionId, l.lreFechaIngreso, p.proNombre, fnUsuarioNombre(l.lreUsuarioId) AS Propietario,
         s.sucDescript,
         (SELECT m.lrgDescrip FROM vel_legajorecepcionmov m WHERE m.lreLegajoRecepcionId = l.lreLegajoRecepcionId
           ORDER BY m.lrgLegajoMovId DESC LIMIT 1) AS lrgDescrip,
         IFNULL(l.lreUsuarioDestinoId, 0) AS lreUsuarioDestinoId, r.rmcRemitoCompraId
    FROM vel_legajorecepcion l
    JOIN vel_remitocompra r ON r.rmcRemitoCompraId = l.rmcRemitoCompraId
    LEFT JOIN vel_proveedores p ON p.proProveedorId = r.proProveedorId
    JOIN vel_sucursales s ON s.sucSucursalId = l.sucSucursalId
   WHERE (IFNULL(pSucursalId, 0) = 0 OR l.sucSucursalId = pSucursalId)
     AND CASE pModo
           WHEN 1 THEN TRUE
           WHEN 3 THEN l.lreUsuarioDestinoId = vUsuario AND l.lreFinalizado = 0
           ELSE l.lreUsuarioId = vUsuario AND l.lreFinalizado = 0
         END
     AND CASE pCriterio
           WHEN 1 THEN TRUE
           WHEN 2 THEN l.lreLegajoRecepcionId BETWEEN pDesde AND pHasta
           WHEN 3 THEN l.lreFechaIngreso BETWEEN vFDesde AND vFHasta
           WHEN 4 THEN r.traNroGuia = TRIM(pTexto)
           WHEN 5 THEN EXISTS (SELECT 1 FROM vel_renglonremcompra x JOIN vel_renglonordcompra o
                                 ON o.rocRenglonOrdenCompraId = x.rocRenglonOrdenCompraId
                                WHERE x.rmcRemitoCompraId = r.rmcRemitoCompraId AND o.odcOrdenCompraId BETWEEN pDesde AND pHasta)
           WHEN 6 THEN r.proProveedorId = pDesde
           ELSE FALSE
         END
   ORDER BY l.lreLegajoRecepcionId DESC
   LIMIT pCantidad;
END$$

CREATE OR REPLACE PROCEDURE getComprasLegajosUltimos(IN pCantidad INT, IN pUsuarioId INT, IN pModo INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasLegajosBuscar(1, pModo, pSucursalId, GREATEST(IFNULL(pCantidad, 10), 1), 0, 0, NULL, NULL, NULL);
END$$

CREATE OR REPLACE PROCEDURE getComprasLegajosNumeros(IN pDesde INT, IN pHasta INT, IN pUsuarioId INT, IN pModo INT,
    IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasLegajosBuscar(2, pModo, pSucursalId, 5000, pDesde, pHasta, NULL, NULL, NULL);
END$$

CREATE OR REPLACE PROCEDURE getComprasLegajosFecha(IN pFechaDesde VARCHAR(8), IN pFechaHasta VARCHAR(8), IN pUsuarioId INT,
    IN pModo INT, IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasLegajosBuscar(3, pModo, pSucursalId, 5000, 0, 0, pFechaDesde, pFechaHasta, NULL);
END$$

CREATE OR REPLACE PROCEDURE getComprasLegajosNroGuia(IN pNroGuia VARCHAR(50), IN pUsuarioId INT, IN pModo INT,
    IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasLegajosBuscar(4, pModo, pSucursalId, 5000, 0, 0, NULL, NULL, pNroGuia);
END$$

CREATE OR REPLACE PROCEDURE getComprasLegajosNumerosNota(IN pDesde INT, IN pHasta INT, IN pUsuarioId INT, IN pModo INT,
    IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasLegajosBuscar(5, pModo, pSucursalId, 5000, pDesde, pHasta, NULL, NULL, NULL);
END$$

CREATE OR REPLACE PROCEDURE getComprasLegajosProveedor(IN pProveedorId INT, IN pUsuarioId INT, IN pModo INT,
    IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasLegajosBuscar(6, pModo, pSucursalId, 5000, pProveedorId, 0, NULL, NULL, NULL);
END$$

CREATE OR REPLACE PROCEDURE getComprasLegajoById(IN pLegajoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT lreLegajoRecepcionId, rmcRemitoCompraId, lreFechaIngreso, lreUsuarioId, IFNULL(lreUsuarioDestinoId, 0) AS lreUsuarioDestinoId,
         lreFinalizado
    FROM vel_legajorecepcion WHERE lreLegajoRecepcionId = pLegajoId;
END$$

-- File actions. Each answers the file number, or: -1 no such file, -2 the session user does not
-- hold it, -3 it is not in transit to the session user, -4 it is in transit, -5 it was finished,
-- -6 an unknown or inactive destination user or the holder itself, -20 no right.
CREATE OR REPLACE PROCEDURE setComprasTraspasarLegajo(IN pLegajoId INT, IN pUsuarioDestinoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vUsuario INT DEFAULT fnUsuarioSesion();
  DECLARE vTiene, vDestino INT;
  DECLARE vFin TINYINT;
  IF NOT fnSesionTieneMenu('mnComprasLegajoRecepcionTranspaso') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT lreUsuarioId, lreUsuarioDestinoId, lreFinalizado INTO vTiene, vDestino, vFin
    FROM vel_legajorecepcion WHERE lreLegajoRecepcionId = pLegajoId FOR UPDATE;
  IF vTiene IS NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc; END IF;
  IF vFin THEN IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF vUsuario IS NULL OR vTiene <> vUsuario THEN IF vPropia THEN ROLLBACK; END IF; SELECT -2 AS Resultado; LEAVE proc; END IF;
  IF vDestino IS NOT NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -4 AS Resultado; LEAVE proc; END IF;
  IF pUsuarioDestinoId = vUsuario
     OR NOT EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUsuarioId = pUsuarioDestinoId AND usuActivo = 1) THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -6 AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_legajorecepcion SET lreUsuarioDestinoId = pUsuarioDestinoId, lreTransferido = 1
   WHERE lreLegajoRecepcionId = pLegajoId;
  INSERT INTO vel_legajorecepcionmov (lreLegajoRecepcionId, lrgDescrip, lrgUsuarioOrigenId, lrgUsuarioDestinoId)
    VALUES (pLegajoId, CONCAT('Traspaso de ', fnUsuarioNombre(vUsuario), ' a ', fnUsuarioNombre(pUsuarioDestinoId)),
            vUsuario, pUsuarioDestinoId);
  IF vPropia THEN COMMIT; END IF;
  SELECT pLegajoId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setComprasTraspasoLegajoConfirmar(IN pLegajoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vUsuario INT DEFAULT fnUsuarioSesion();
  DECLARE vTiene, vDestino INT;
  DECLARE vFin TINYINT;
  IF NOT fnSesionTieneMenu('mnComprasLegajoRecepcionAceptar') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT lreUsuarioId, lreUsuarioDestinoId, lreFinalizado INTO vTiene, vDestino, vFin
    FROM vel_legajorecepcion WHERE lreLegajoRecepcionId = pLegajoId FOR UPDATE;
  IF vTiene IS NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc; END IF;
  IF vFin THEN IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF vUsuario IS NULL OR vDestino IS NULL OR vDestino <> vUsuario THEN IF vPropia THEN ROLLBACK; END IF; SELECT -3 AS Resultado; LEAVE proc; END IF;
  UPDATE vel_legajorecepcion SET lreUsuarioId = vUsuario, lreUsuarioDestinoId = NULL
   WHERE lreLegajoRecepcionId = pLegajoId;
  INSERT INTO vel_legajorecepcionmov (lreLegajoRecepcionId, lrgDescrip, lrgUsuarioOrigenId, lrgUsuarioDestinoId)
    VALUES (pLegajoId, CONCAT('Recibido por ', fnUsuarioNombre(vUsuario), ' de ', fnUsuarioNombre(vTiene)), vTiene, vUsuario);
  IF vPropia THEN COMMIT; END IF;
  SELECT pLegajoId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setComprasTraspasoLegajoFinalizar(IN pLegajoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vUsuario INT DEFAULT fnUsuarioSesion();
  DECLARE vTiene, vDestino INT;
  DECLARE vFin TINYINT;
  IF NOT fnSesionTieneMenu('mnComprasLegajoRecepcionFinalizar') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT lreUsuarioId, lreUsuarioDestinoId, lreFinalizado INTO vTiene, vDestino, vFin
    FROM vel_legajorecepcion WHERE lreLegajoRecepcionId = pLegajoId FOR UPDATE;
  IF vTiene IS NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc; END IF;
  IF vFin THEN IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF vDestino IS NOT NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -4 AS Resultado; LEAVE proc; END IF;
  UPDATE vel_legajorecepcion SET lreFinalizado = 1, lreFechaFinalizado = NOW() WHERE lreLegajoRecepcionId = pLegajoId;
  INSERT INTO vel_legajorecepcionmov (lreLegajoRecepcionId, lrgDescrip, lrgUsuarioOrigenId)
    VALUES (pLegajoId, CONCAT('Finalizado por ', fnUsuarioNombre(vUsuario)), vUsuario);
  IF vPropia THEN COMMIT; END IF;
  SELECT pLegajoId AS Resultado;
END$$
DELIMITER ;
