DELIMITER $$
-- Delivery notes made from sales orders: the order lines still to deliver, the order's list,
-- seller and bonus, a stored note's header and lines for printing, its package lines, its
-- deletion and its number.

-- The lines of an order with what the delivery-note invoicing reads of each: quantities ordered,
-- sent and carried to a later order, prices, currency and rate, and the product's split
-- percentage between invoice types.
CREATE OR REPLACE PROCEDURE getRenglonesPedidoRemitoByPedidoId(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rovRenglonOrdVentaId, r.odvOrdenVentaId, r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo,
         p.prdNombre, p.prdPorc, r.rovCantidad, r.rovCantidadEnvio, r.rovCantidadPendiente, r.rovPrecio, r.rovDto,
         r.rovBon, r.rovPRECIODTOBONIVA, r.rovPRECIOUIVA, IFNULL(r.monMonedasId, 0) AS MonedaIdReng,
         IFNULL(NULLIF(r.rovCotiz, 0), 1) AS Cotiz, IFNULL(m.monDescrip, '') AS monDescrip
    FROM vel_renglonordventa r
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_monedas m ON m.monMonedasId = r.monMonedasId
   WHERE r.odvOrdenVentaId = pOrdenId
   ORDER BY r.rovRenglonOrdVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosListaByPedId(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(odvListaPreciosId, 0) AS odvListaPreciosId FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId;
END$$

CREATE OR REPLACE PROCEDURE getVentasVendedorByNotaPedido(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT venVendedorId FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId AND venVendedorId IS NOT NULL;
END$$

CREATE OR REPLACE PROCEDURE getVentasBonificacionNotaPedido(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT odvBonif FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId;
END$$

-- The customer's percentage for one fixed charge.
CREATE OR REPLACE PROCEDURE getVentasCargosFijosVentaByCliIdCargoID(IN pCliId INT, IN pCargoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cliAlicuota FROM vel_clientecargosfijos WHERE cliClienteId = pCliId AND carCagoFijoId = pCargoId;
END$$

-- A stored note's header as the numbering window and the fiscal printer read it (the customer's
-- or the supplier's data, the invoice type, its number, note and reason) and as the other notes'
-- window shows it (customer or supplier, warehouse, reason, carrier, declared value and date).
CREATE OR REPLACE PROCEDURE getVentasRemitoByID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmvRemitoVentaId, r.cliClienteId, r.rmvProveedorId, r.depDepositoId, r.rmvTipo, r.rmvTransporteId,
         r.rmvValor, r.rmvFecha, c.cliNombre, c.cliDireccion, c.cliCuit, c.cliIndentConpradorId, c.civCondIvaId AS cliCondIvaId,
         pr.proNombre, pr.proDireccion, pr.proCuit, pr.icoIndentConpradorId, pr.civCondIvaId,
         r.tpfTipoFacturaId, IFNULL(r.rmvNroFactura, 0) AS rmvNroFactura, r.rmvNota, m.motDescrip,
         r.pvtPuntoVentaId, r.rmvFechaImpresion,
         -- Read by the notes to be invoiced.
         r.rmvNroAcopio, r.rmvCantidadBultos, r.sucSucursalId, IFNULL(r.venVendedorId, 0) AS venVendedorId,
         IFNULL(r.rmvListaPreciosId, 0) AS rmvListaPreciosId, r.rmvBonif
    FROM vel_remitoventa r
    LEFT JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
    LEFT JOIN vel_proveedores pr ON pr.proProveedorId = r.rmvProveedorId
    LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.rmvTipo
   WHERE r.rmvRemitoVentaId = pId;
END$$

-- The invoices a note belongs to: the one written with it and the one a delivery issued.
CREATE OR REPLACE PROCEDURE getVentasFacturasByRemitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.tptLetra, IFNULL(f.fvtNroFactura, 0) AS fvtNroFactura
    FROM vel_remitoventa r
    JOIN vel_facturaventa f ON f.fvtFacturaVentaId IN (r.fvtFacturaVentaId, r.rmvFacturaGeneradaId)
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
   WHERE r.rmvRemitoVentaId = pId
   ORDER BY f.fvtFacturaVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasRenglonesRemitoByRemId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rrvRenglonRemVentaId, r.prdProductoId, p.prdNombre, r.rrvCantidad
    FROM vel_renglonremventa r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.rmvRemitoVentaId = pId
   ORDER BY r.rrvRenglonRemVentaId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonesDescripcionRemito(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rdrRenglonDescripId, rdrCantidadBulto, rdrDescrip
    FROM vel_renglondescripremito WHERE rmvRemitoVentaId = pId ORDER BY rdrRenglonDescripId;
END$$

CREATE OR REPLACE PROCEDURE getQttyRengDesc(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS qty FROM vel_renglondescripremito WHERE rmvRemitoVentaId = pId;
END$$

-- The package lines of a note, from the program's text (PackageLinesXml).
CREATE OR REPLACE PROCEDURE setVentasRemitoBultos(IN pRemitoId INT, IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the note
BEGIN
  CALL setXmlFilas('rmBultos', pXml, 'File');
  INSERT INTO vel_renglondescripremito (rmvRemitoVentaId, bulBultoId, rdrCantidadBulto, uemUnidadEmpaqueId,
      rdrCantidadUnidad, rdrDescrip)
    SELECT pRemitoId, NULLIF(IFNULL(fnXmlEntero(xfXml, 'pbulBultoId'), 0), 0), IFNULL(fnXmlDecimal(xfXml, 'pCantidadBulto'), 0),
           NULLIF(IFNULL(fnXmlEntero(xfXml, 'puemUnidadEmpaqueId'), 0), 0), IFNULL(fnXmlDecimal(xfXml, 'pCantidadUnidad'), 0),
           fnXmlAtributo(xfXml, 'Descripcion')
      FROM tmpXmlFilas WHERE xfLista = 'rmBultos' ORDER BY xfNro;
END$$

-- Gives back to each warehouse what a note took from it (its stock journal rows), with a journal
-- row of its own, and unties the note's journal rows from it.
CREATE OR REPLACE PROCEDURE setVentasRemitoDevolverStock(IN vId INT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the note
BEGIN
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT prdProductoId, depDepositoId, -SUM(smvCantidad) FROM vel_stockmovimientos
     WHERE rmvRemitoVentaId = vId GROUP BY prdProductoId, depDepositoId HAVING SUM(smvCantidad) <> 0
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion)
    SELECT prdProductoId, depDepositoId, -SUM(smvCantidad), pDescrip FROM vel_stockmovimientos
     WHERE rmvRemitoVentaId = vId GROUP BY prdProductoId, depDepositoId HAVING SUM(smvCantidad) <> 0;
  UPDATE vel_stockmovimientos SET rmvRemitoVentaId = NULL WHERE rmvRemitoVentaId = vId;
END$$

-- Deletes a delivery note. The quantities its lines sent against order lines are given back to
-- those orders, and the stock its lines took out goes back to the warehouse, both from the rows
-- the server holds (strXML, the program's view of the lines, is not trusted). Refusals: -1 the
-- note was printed or numbered, -2 it belongs to an invoice, -9 not found, -10 a stockpile
-- delivery whose goods partly came back (see below), -20 no right. The
-- invoice check is skipped (pNoValidaFactura 1) only for a caller granted the deletion of notes
-- with invoice; the invoice then stays, without its note. A stockpile delivery (reason 16) or a
-- delivery against an invoice (17) is deleted on its own right, since the invoice it names is
-- what it delivers, and gives back what its lines delivered (rfvRemitidos, under the invoice's
-- lock); so is an invoice's own unprinted note that a delivery against the invoice replaces
-- (pNoValidaFactura 2), which leaves the invoice's orders as they were.
CREATE OR REPLACE PROCEDURE deleteVentasRemito(IN strXML LONGTEXT, IN intRemitoId INT, IN pNoValidaFactura INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vDep, vFactura, vGenerada, vNro, vTipo INT;
  DECLARE vImpresa DATETIME;
  DECLARE vFacturados INT DEFAULT 0;
  DECLARE vEntrega, vReemplazo TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnVentasRemitoEditar') OR fnSesionTieneMenu('mnVentasRemitoAFacturarEliminar')
          OR fnSesionTieneMenu('mnVentasRemitoVentaFacAcopioEliminar') OR fnSesionTieneMenu('mnVentasRemitoVentaFacturaEliminar')
          OR fnSesionTieneMenu('mnVentasRemitoCargar') OR fnSesionTieneMenu('mnStockRemitodeEgresoEliminar')
          OR fnSesionTieneMenu('mnVentasRemitoVentaFacturaCargar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  -- The invoice a delivery serves is locked first, as every delivery of it does.
  SELECT fvtFacturaVentaId INTO vFactura FROM vel_facturaventa
   WHERE fvtFacturaVentaId = (SELECT fvtFacturaVentaId FROM vel_remitoventa WHERE rmvRemitoVentaId = intRemitoId) FOR UPDATE;
  SELECT rmvRemitoVentaId, depDepositoId, fvtFacturaVentaId, rmvFacturaGeneradaId, rmvNroFactura, rmvFechaImpresion, rmvTipo
    INTO vId, vDep, vFactura, vGenerada, vNro, vImpresa, vTipo
    FROM vel_remitoventa WHERE rmvRemitoVentaId = intRemitoId FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF vImpresa IS NOT NULL OR IFNULL(vNro, 0) <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- A note to be invoiced with any line invoiced is refused whatever the skip flag says: its
  -- goods belong to that invoice now.
  SELECT COUNT(*) INTO vFacturados FROM vel_remitoventa m JOIN vel_renglonremventa l ON l.rmvRemitoVentaId = m.rmvRemitoVentaId
   WHERE m.rmvRemitoVentaId = vId AND m.rmvTipo = 4 AND (l.rrvCantidadIva <> 0 OR l.rfvRenglonFacVentaId IS NOT NULL)
     FOR UPDATE;
  IF vFacturados > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  SET vEntrega = (vTipo = 16 AND fnSesionTieneMenu('mnVentasRemitoVentaFacAcopioEliminar'))
      OR (vTipo = 17 AND (fnSesionTieneMenu('mnVentasRemitoVentaFacturaEliminar')
                          OR fnSesionTieneMenu('mnVentasRemitoVentaFacturaCargar')));
  SET vReemplazo = IFNULL(IFNULL(pNoValidaFactura, 0) = 2 AND fnSesionTieneMenu('mnVentasRemitoVentaFacturaCargar')
      AND EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId = vFactura AND rmvRemitoVentaId = vId
                     AND fvtTipoAcopio = 0), 0);
  IF NOT vEntrega AND NOT vReemplazo AND (vFactura IS NOT NULL OR vGenerada IS NOT NULL
      OR EXISTS (SELECT 1 FROM vel_facturaventa WHERE rmvRemitoVentaId = vId))
     AND NOT (IFNULL(pNoValidaFactura, 0) = 1 AND fnSesionTieneMenu('mnVentasRemitoVentaFacturaEliminar')) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  -- A stockpile return names the sale's lines, not the delivery it takes back: while, without
  -- this note, a line of the sale (or a product delivered by hand) would have more returned than
  -- delivered, the returned units would come back a second time. Refused (-10): the sale's lock,
  -- held since the start, keeps deliveries and returns out meanwhile.
  IF vTipo = 16 THEN
    SELECT COUNT(*) INTO vFacturados FROM vel_renglonfacventa l
      JOIN (SELECT rfvRenglonFacVentaId, SUM(rrvCantidad) AS q FROM vel_renglonremventa
             WHERE rmvRemitoVentaId = vId AND rfvRenglonFacVentaId IS NOT NULL GROUP BY rfvRenglonFacVentaId) t
        ON t.rfvRenglonFacVentaId = l.rfvRenglonFacVentaId
     WHERE l.rfvRemitidos - t.q < 0 FOR UPDATE;
    IF vFacturados > 0
       OR EXISTS (SELECT 1 FROM (SELECT DISTINCT prdProductoId FROM vel_renglonremventa WHERE rmvRemitoVentaId = vId) d
                   WHERE (SELECT IFNULL(SUM(IF(r.rmvTipo = 2, -1, 1) * x.rrvCantidad), 0)
                            FROM vel_remitoventa r JOIN vel_renglonremventa x ON x.rmvRemitoVentaId = r.rmvRemitoVentaId
                           WHERE r.fvtFacturaVentaId = vFactura AND r.rmvTipo IN (16, 2) AND r.rmvRemitoVentaId <> vId
                             AND x.prdProductoId = d.prdProductoId) < 0) THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -10 AS Resultado;
      LEAVE proc;
    END IF;
  END IF;
  -- A replaced invoice note leaves the orders as they were: its invoice still serves them.
  IF NOT vReemplazo THEN
    UPDATE vel_renglonordventa o
      JOIN (SELECT rovRenglonOrdVentaId, SUM(rrvCantidad) AS q FROM vel_renglonremventa
             WHERE rmvRemitoVentaId = vId AND rovRenglonOrdVentaId IS NOT NULL GROUP BY rovRenglonOrdVentaId) r
        ON r.rovRenglonOrdVentaId = o.rovRenglonOrdVentaId
       SET o.rovCantidadEnvio = GREATEST(o.rovCantidadEnvio - r.q, 0);
  END IF;
  IF vTipo IN (16, 17) THEN
    CALL setVentasAcopioRemitidos(vId, vFactura, -1);
  END IF;
  -- Stock back only as far as this note moved it.
  CALL setVentasRemitoDevolverStock(vId, CONCAT('ELIMINACIÓN REMITO ', vId));
  UPDATE vel_renglonfacventa f JOIN vel_renglonremventa r ON r.rrvRenglonRemVentaId = f.rrvRenglonRemVentaId
     SET f.rrvRenglonRemVentaId = NULL WHERE r.rmvRemitoVentaId = vId;
  UPDATE vel_facturaventa SET rmvRemitoVentaId = NULL WHERE rmvRemitoVentaId = vId;
  DELETE FROM vel_remitoventa WHERE rmvRemitoVentaId = vId;
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- The number proposed for a note at a point of sale (the next of its series), without taking it.
CREATE OR REPLACE PROCEDURE getVentasRemitoNroFactura(IN pTipoDoc INT, IN pPuntoVenta INT, IN pRemitoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT GREATEST(fnNumeracionProxima('RM', pPuntoVenta, 0),
                  IFNULL((SELECT MAX(rmvNroFactura) FROM vel_remitoventa WHERE pvtPuntoVentaId = pPuntoVenta), 0) + 1)
         AS nroremito;
END$$

-- Records a note's number at a point of sale, under the series lock so that two workstations do
-- not take the same number. Result: the note's id; -1 the number is used by another note at that
-- point of sale; -9 note not found; -20 no right.
CREATE OR REPLACE PROCEDURE setVentasNroRemito(IN pRemitoId INT, IN pPuntoVenta INT, IN pNumero DOUBLE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId INT;
  DECLARE vUltimo BIGINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnVentasRermitoImprimir') OR fnSesionTieneMenu('mnVentasRemitoVentaFacturaImprimir')
          OR fnSesionTieneMenu('mnVentasRemitoAFacturarImprimir') OR fnSesionTieneMenu('mnVentasRemitoVentaFacImprimir')
          OR fnSesionTieneMenu('mnVentasRemitoCargar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  -- The series row first: every numbering of this point of sale waits here.
  CALL setNumeracionUsado('RM', pPuntoVenta, 0, 0);
  SELECT numUltimo INTO vUltimo FROM vel_numeracion
   WHERE tdoTipoDocumentoId = 'RM' AND pvtPuntoVentaId = IFNULL(pPuntoVenta, 0) AND tpfTipoFacturaId = 0 FOR UPDATE;
  SELECT rmvRemitoVentaId INTO vId FROM vel_remitoventa WHERE rmvRemitoVentaId = pRemitoId FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_remitoventa WHERE pvtPuntoVentaId = pPuntoVenta AND rmvNroFactura = pNumero
                AND rmvRemitoVentaId <> vId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_remitoventa SET pvtPuntoVentaId = NULLIF(pPuntoVenta, 0), rmvNroFactura = pNumero,
         rmvFechaImpresion = IFNULL(rmvFechaImpresion, NOW())
   WHERE rmvRemitoVentaId = vId;
  CALL setNumeracionUsado('RM', pPuntoVenta, 0, pNumero);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$
DELIMITER ;
DELIMITER $$
-- A stored note's lines for editing, with the order line's price and commission.
CREATE OR REPLACE PROCEDURE getRenglonesRemitoVentaByRemitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rrvRenglonRemVentaId, r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdNombre,
         r.rrvCantidad, r.rovRenglonOrdVentaId, IFNULL(o.rovPrecio, r.rrvPrecioU) AS rovPrecio,
         IFNULL(o.rovComision, r.rrvComision) AS rovComision
    FROM vel_renglonremventa r
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_renglonordventa o ON o.rovRenglonOrdVentaId = r.rovRenglonOrdVentaId
   WHERE r.rmvRemitoVentaId = pId
   ORDER BY r.rrvRenglonRemVentaId;
END$$
DELIMITER ;
DELIMITER $$
-- A customer's orders with goods still to deliver, for the order invoicing. With pAutorizadas 1
-- only the orders whose credit authorisation was granted; the branch that made them, unless 0.
CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosToAdd(IN pCliId INT, IN pAutorizadas INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odvOrdenVentaId, CONCAT('N° ', o.odvOrdenVentaId, ' - ', DATE_FORMAT(o.odvFecha, '%d/%m/%Y')) AS texto
    FROM vel_ordenventa o
   WHERE o.cliClienteId = pCliId AND o.odvAnulada = 0
     AND (IFNULL(pAutorizadas, 0) = 0 OR o.odvPasoAutorizacion = 1)
     AND (IFNULL(pSucursal, 0) = 0 OR o.odvSucCrea = pSucursal)
     AND EXISTS (SELECT 1 FROM vel_renglonordventa r WHERE r.odvOrdenVentaId = o.odvOrdenVentaId
                    AND r.rovAnulado = 0 AND r.rovCantidad - r.rovCantidadEnvio - r.rovCantidadPendiente > 0)
   ORDER BY o.odvOrdenVentaId;
END$$

-- Every order of a customer (the order list of a stored note's header).
CREATE OR REPLACE PROCEDURE getVentasNotasDePedidos(IN pCliId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT odvOrdenVentaId, CONCAT('N° ', odvOrdenVentaId, ' - ', DATE_FORMAT(odvFecha, '%d/%m/%Y')) AS texto
    FROM vel_ordenventa WHERE cliClienteId = pCliId AND odvAnulada = 0 ORDER BY odvOrdenVentaId;
END$$

-- A stored note's header for editing: its customer, the order of its lines, warehouse, bonus,
-- declared value and date.
CREATE OR REPLACE PROCEDURE getVentasRemitoAllByID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.cliClienteId,
         IFNULL(r.odvOrdenVentaId, (SELECT o.odvOrdenVentaId FROM vel_renglonremventa rr
                                      JOIN vel_renglonordventa o ON o.rovRenglonOrdVentaId = rr.rovRenglonOrdVentaId
                                     WHERE rr.rmvRemitoVentaId = r.rmvRemitoVentaId LIMIT 1)) AS odvOrdenVentaId,
         r.depDepositoId, IFNULL(f.fvtBonif, r.rmvBonif) AS odvBonif, r.rmvValor, r.rmvFecha
    FROM vel_remitoventa r LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
   WHERE r.rmvRemitoVentaId = pId;
END$$
DELIMITER ;
DELIMITER $$
-- Records the quantity delivered of an order line, sent by the program as text with a decimal
-- point. Only for the order invoicing, and only a quantity between 0 and the line's own; anything
-- else is an error for the caller and changes nothing.
CREATE OR REPLACE PROCEDURE updateVentasRengloNotaPedido(IN pRenglonId INT, IN pValor VARCHAR(40))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vValor DECIMAL(19,4);
  IF NOT fnSesionTieneMenu('mnVentasRemitoCargar') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para realizar esta operación.';
  END IF;
  IF IFNULL(TRIM(pValor), '') NOT REGEXP '^[0-9]+([.][0-9]+)?$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cantidad enviada inválida';
  END IF;
  SET vValor = CAST(TRIM(pValor) AS DECIMAL(19,4));
  UPDATE vel_renglonordventa SET rovCantidadEnvio = vValor
   WHERE rovRenglonOrdVentaId = pRenglonId AND vValor <= rovCantidad;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM vel_renglonordventa
                                      WHERE rovRenglonOrdVentaId = pRenglonId AND rovCantidadEnvio = vValor) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cantidad enviada inválida';
  END IF;
END$$

-- The note that a delivery against an ordinary invoice replaces: the invoice's own note while it
-- is unprinted (a printed one stays and counts as delivered). Earlier deliveries are never listed.
CREATE OR REPLACE PROCEDURE getVentasRemitosToDeleteByFacID(IN pFacId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmvRemitoVentaId
    FROM vel_facturaventa f JOIN vel_remitoventa r ON r.rmvRemitoVentaId = f.rmvRemitoVentaId
   WHERE f.fvtFacturaVentaId = pFacId AND f.fvtTipoAcopio = 0 AND f.fvtAnulada = 0
     AND r.rmvFechaImpresion IS NULL AND IFNULL(r.rmvNroFactura, 0) = 0
   ORDER BY r.rmvRemitoVentaId;
END$$
DELIMITER ;
