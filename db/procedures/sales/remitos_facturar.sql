-- Delivery notes to be invoiced (reason 4 "REMITO A FACTURAR"): goods leave the warehouse now on
-- a note priced like a sales order; later the customer's pending note lines are invoiced
-- ("addVentaFacturaVenta" links each invoice line to its note line and raises rrvCantidadIva).
DELIMITER $$

-- The lines of the note's text (ToInvoiceLinesXml) into the note, and their goods out of the
-- note's warehouse with journal rows pointing at the note.
CREATE OR REPLACE PROCEDURE setVentaRemitoFacturarRenglones(IN pRemitoId INT, IN pDepId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the note
BEGIN
  INSERT INTO vel_renglonremventa (rmvRemitoVentaId, prdProductoId, rrvCantidad, rrvCantidadIva, rrvPrecioU, rrvDto,
      rrvBon, rrvRec, rrvPRECIODTOBONIVA, rrvPRECIOUIVA, rrvSubTotal, rrvTotal, rrvComision, rrvCosto, rrvRentDeseada,
      ofpOfertaProductoId)
    SELECT pRemitoId, fnXmlEntero(xfXml, 'ProductoID'), IFNULL(fnXmlDecimal(xfXml, 'Cantidad'), 0), 0,
           IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Bon'), 0), IFNULL(fnXmlDecimal(xfXml, 'Rec'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PUCDto'), 0), IFNULL(fnXmlDecimal(xfXml, 'PUCImp'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'SubTotal'), 0), IFNULL(fnXmlDecimal(xfXml, 'TOTAL'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Comision'), 0), IFNULL(fnXmlDecimal(xfXml, 'PrecioCompra'), 0),
           fnXmlDecimal(xfXml, 'RentDeseada'), NULLIF(IFNULL(fnXmlEntero(xfXml, 'pofpOfertaProductoId'), 0), 0)
      FROM tmpXmlFilas WHERE xfLista = 'rfRenglones' ORDER BY xfNro;
  -- Stock: one statement, the products in id order, then the journal rows.
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT prdProductoId, pDepId, -SUM(rrvCantidad) FROM vel_renglonremventa WHERE rmvRemitoVentaId = pRemitoId
     GROUP BY prdProductoId ORDER BY prdProductoId
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmvRemitoVentaId)
    SELECT prdProductoId, pDepId, -rrvCantidad, CONCAT('REMITO A FACTURAR ', pRemitoId), pRemitoId
      FROM vel_renglonremventa WHERE rmvRemitoVentaId = pRemitoId ORDER BY rrvRenglonRemVentaId;
END$$

-- A note to be invoiced, its lines read into tmpXmlFilas as 'rfRenglones', checked against what
-- the server computes (shared/renglones_cadena.sql), with no slack: 0; -35 a line whose net price,
-- price with taxes, amount or total is not the chain's (the taxes of the type the note is priced
-- with: 1 for A, B, X and none, the note's own for any other letter), or whose quantity, price or
-- percentages cannot make a line; -36 a header whose bonus is not from 0 to under 100 %, whose
-- subtotal is not the sum of the lines' amounts or whose amount is not the sum of their totals.
-- The add and the edit call it.
CREATE OR REPLACE PROCEDURE setRemitoFacturarControlar(IN pSubTotal DECIMAL(19,4), IN pBonif DECIMAL(19,4),
    IN pMonto DECIMAL(19,4), IN pTipoFactura INT, OUT pCodigo INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  CALL setCadenaControlar('rfRenglones', IF(IFNULL(pTipoFactura, 0) IN (0, 1, 2, 4), 1, pTipoFactura), pSubTotal, pBonif,
                          pMonto, pCodigo);
END$$

-- A new note to be invoiced. Result: the note's id; -3 without warehouse, customer or invoice
-- type, or when a line is not readable; -35 a line and -36 the header that differ from what the
-- server computes (setRemitoFacturarControlar); -20 without
-- "mnVentasRemitoAFacturarNuevo".
CREATE OR REPLACE PROCEDURE addVentaRemitoFacturar(IN pvenVendedorId INT, IN intTransporteId INT, IN pcliClienteId INT,
    IN podvFechaEntrega VARCHAR(100), IN RenglonesXML LONGTEXT, IN Nota LONGTEXT, IN podvMonto DECIMAL(19,4),
    IN podvBonif DECIMAL(19,4), IN podvSubTotal DECIMAL(19,4), IN intListaId INT, IN intSucId INT, IN intEstadoId INT,
    IN strLog VARCHAR(2000), IN podvPasoAutorizacion INT, IN pmavMotivoId INT, IN pdepDepositoId INT,
    IN ptpfTipoFacturaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE vCodigo INT;
  DECLARE vFecha DATE;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasRemitoAFacturarNuevo') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pdepDepositoId, 0) = 0 OR IFNULL(pcliClienteId, 0) = 0 OR IFNULL(ptpfTipoFacturaId, 0) = 0 THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IFNULL(STR_TO_DATE(podvFechaEntrega, '%Y%m%d'), CURDATE());
  CALL setXmlFilas('rfRenglones', RenglonesXML, 'File');
  -- What the server computes: a line (-35) or a header (-36) that differs stores nothing.
  CALL setRemitoFacturarControlar(podvSubTotal, podvBonif, podvMonto, ptpfTipoFacturaId, vCodigo);
  IF vCodigo <> 0 THEN
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_remitoventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, depDepositoId, rmvTransporteId, tpfTipoFacturaId,
      rmvNota, venVendedorId, rmvListaPreciosId, rmvSubTotal, rmvBonif, rmvMonto, rmvEstadoId, rmvPasoAutorizacion,
      sucSucursalId)
    VALUES (vFecha, 4, pcliClienteId, pdepDepositoId, NULLIF(intTransporteId, 0), ptpfTipoFacturaId,
            NULLIF(LEFT(Nota, 512), ''), NULLIF(pvenVendedorId, 0), NULLIF(intListaId, 0), IFNULL(podvSubTotal, 0),
            IFNULL(podvBonif, 0), IFNULL(podvMonto, 0), IFNULL(intEstadoId, 0), IFNULL(podvPasoAutorizacion, 0),
            IF(IFNULL(intSucId, 0) = 0, fnSucursalSesion(), intSucId));
  SET vId = LAST_INSERT_ID();
  CALL setVentaRemitoFacturarRenglones(vId, pdepDepositoId);
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- An edited note to be invoiced: what the note moved goes back to stock (from the server's
-- journal; RengDelXML, the program's view of the stored lines, is not trusted), then its lines are
-- replaced and taken out again. Result: the note's id; -2 when any line was invoiced; -1 when the
-- note is not a stored note to be invoiced; -3 as for the add; -20 without
-- "mnVentasRemitoAFacturarEditar".
CREATE OR REPLACE PROCEDURE updVentaRemitoFacturar(IN rmvRemitoVentaId INT, IN RengDelXML LONGTEXT,
    IN pvenVendedorId INT, IN intTransporteId INT, IN pcliClienteId INT,
    IN podvFechaEntrega VARCHAR(100), IN RenglonesXML LONGTEXT, IN Nota LONGTEXT, IN podvMonto DECIMAL(19,4),
    IN podvBonif DECIMAL(19,4), IN podvSubTotal DECIMAL(19,4), IN intListaId INT, IN intSucId INT, IN intEstadoId INT,
    IN strLog VARCHAR(2000), IN podvPasoAutorizacion INT, IN pmavMotivoId INT, IN pdepDepositoId INT,
    IN ptpfTipoFacturaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId, vCli INT;
  DECLARE vInvoiced INT DEFAULT 0;
  DECLARE vCodigo INT;
  DECLARE vFecha DATE;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasRemitoAFacturarEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pdepDepositoId, 0) = 0 OR IFNULL(ptpfTipoFacturaId, 0) = 0 THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IFNULL(STR_TO_DATE(podvFechaEntrega, '%Y%m%d'), CURDATE());
  CALL setXmlFilas('rfRenglones', RenglonesXML, 'File');
  -- What the server computes: a line (-35) or a header (-36) that differs stores nothing.
  CALL setRemitoFacturarControlar(podvSubTotal, podvBonif, podvMonto, ptpfTipoFacturaId, vCodigo);
  IF vCodigo <> 0 THEN
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT r.rmvRemitoVentaId, r.cliClienteId INTO vId, vCli FROM vel_remitoventa r
   WHERE r.rmvRemitoVentaId = rmvRemitoVentaId AND r.rmvTipo = 4 AND r.rmvAnulado = 0 FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- A locking read: an invoice committed meanwhile is seen, and one that comes later waits.
  SELECT COUNT(*) INTO vInvoiced FROM vel_renglonremventa
   WHERE rmvRemitoVentaId = vId AND (rrvCantidadIva <> 0 OR rfvRenglonFacVentaId IS NOT NULL) FOR UPDATE;
  IF vInvoiced > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setVentasRemitoDevolverStock(vId, CONCAT('MODIFICACIÓN REMITO A FACTURAR ', vId));
  DELETE FROM vel_renglonremventa WHERE rmvRemitoVentaId = vId;
  UPDATE vel_remitoventa r
     SET r.rmvFecha = vFecha, r.depDepositoId = pdepDepositoId, r.rmvTransporteId = NULLIF(intTransporteId, 0),
         r.tpfTipoFacturaId = ptpfTipoFacturaId, r.rmvNota = NULLIF(LEFT(Nota, 512), ''),
         r.venVendedorId = NULLIF(pvenVendedorId, 0), r.rmvListaPreciosId = NULLIF(intListaId, 0),
         r.rmvSubTotal = IFNULL(podvSubTotal, 0), r.rmvBonif = IFNULL(podvBonif, 0), r.rmvMonto = IFNULL(podvMonto, 0),
         r.rmvEstadoId = IFNULL(intEstadoId, 0), r.rmvPasoAutorizacion = IFNULL(podvPasoAutorizacion, 0),
         r.sucSucursalId = IF(IFNULL(intSucId, 0) = 0, r.sucSucursalId, intSucId)
   WHERE r.rmvRemitoVentaId = vId;
  CALL setVentaRemitoFacturarRenglones(vId, pdepDepositoId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- A stored note's lines as the note object loads them back (with surcharge, commission, offer,
-- cost and wanted profit) and as an update lists them for deletion.
CREATE OR REPLACE PROCEDURE getVentasRemitosFacturarRenglones(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rrvRenglonRemVentaId, r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS NroCodigo,
         p.prdNombre, r.rrvPrecioU, r.rrvDto, r.rrvBon, r.rrvRec, r.rrvPRECIODTOBONIVA, r.rrvPRECIOUIVA, r.rrvCantidad,
         r.rrvSubTotal, r.rrvTotal, r.rrvComision, IFNULL(r.ofpOfertaProductoId, 0) AS ofpOfertaProductoId,
         r.rrvCosto, IFNULL(r.rrvRentDeseada, 0) AS rrvRentDeseada, r.rrvCantidadIva
    FROM vel_renglonremventa r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.rmvRemitoVentaId = pId
   ORDER BY r.rrvRenglonRemVentaId;
END$$

-- A note's lines as the invoicing worksheet loads them (the quantity still to invoice is
-- rrvCantidad - rrvCantidadIva).
CREATE OR REPLACE PROCEDURE getRenglonesRemitoFacturarByRemitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rrvCantidad, r.rrvCantidadIva, r.prdProductoId, IFNULL(m.rmvNroFactura, 0) AS rmvNroFactura,
         IFNULL(pv.pvtNro, 0) AS pvtNro, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdNombre, r.rrvRenglonRemVentaId, r.rrvPrecioU,
         r.rrvPRECIOUIVA, r.rrvDto, r.rrvBon, r.rrvRec, r.rrvPRECIODTOBONIVA
    FROM vel_renglonremventa r
    JOIN vel_remitoventa m ON m.rmvRemitoVentaId = r.rmvRemitoVentaId
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = m.pvtPuntoVentaId
   WHERE r.rmvRemitoVentaId = pId AND m.rmvTipo = 4 AND m.rmvAnulado = 0
   ORDER BY r.rrvRenglonRemVentaId;
END$$

-- A customer's notes to be invoiced of one invoice type that still have a quantity to invoice,
-- at a branch (0: every branch). pAutorizadas 1 keeps the notes in the normal state only. A note
-- of a fiscal letter the firm no longer issues to the customer (an A left when the firm became
-- monotributista) is listed under each fiscal letter the firm issues to it today, so that its
-- rest can be invoiced; never under X.
CREATE OR REPLACE PROCEDURE getVentasRemitosFacturarToAdd(IN pCliId INT, IN pAutorizadas INT, IN pSucursal INT,
    IN pTipoFactura INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- A note still without a number is "Remito sin número", never "Nro 0" nor its record id.
  SELECT m.rmvRemitoVentaId,
         CONCAT(IF(IFNULL(m.rmvNroFactura, 0) = 0, 'Remito sin número', CONCAT('Nro ', m.rmvNroFactura)),
                ' - ', DATE_FORMAT(m.rmvFecha, '%d/%m/%Y'), ' - $ ', FORMAT(m.rmvMonto, 2, 'es_AR')) AS `show`
    FROM vel_remitoventa m
   WHERE m.cliClienteId = pCliId AND m.rmvTipo = 4 AND m.rmvAnulado = 0
     AND (m.tpfTipoFacturaId = pTipoFactura
          OR (pTipoFactura <> 4 AND m.tpfTipoFacturaId <> 4 AND fnEmpresaEmiteTipo(pCliId, pTipoFactura)
              AND NOT fnEmpresaEmiteTipo(pCliId, m.tpfTipoFacturaId)))
     AND (IFNULL(pSucursal, 0) = 0 OR m.sucSucursalId = pSucursal)
     AND (IFNULL(pAutorizadas, 0) = 0 OR m.rmvEstadoId = 0)
     AND EXISTS (SELECT 1 FROM vel_renglonremventa r WHERE r.rmvRemitoVentaId = m.rmvRemitoVentaId
                   AND r.rrvCantidad > r.rrvCantidadIva)
   ORDER BY m.rmvFecha, m.rmvRemitoVentaId;
END$$

-- The salesman of a note (no row when it has none).
CREATE OR REPLACE PROCEDURE getVentasVendedorByRemito(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT venVendedorId FROM vel_remitoventa WHERE rmvRemitoVentaId = pId AND venVendedorId IS NOT NULL;
END$$

DELIMITER ;
