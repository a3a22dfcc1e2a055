DELIMITER $$
-- Sales quotes, in pesos and in foreign currency: storing and loading, deleting and discarding,
-- lines typed without a product given one later, the conversion into a sales order, the cost
-- review of a held quote and the search lists.
--
-- States (vel_presupuestoestado): 0 in force, 1 awaiting authorisation, 2 authorised, 3 rejected,
-- 4 discarded, 5 converted into a sales order. The entry windows store 0 or 1 only; the desk
-- decides 2 and 3 (and sets prsPasoAutorizacion); 4 and 5 are set here.
--
-- A quote of a prospect is stored under customer 1 with the typed name in prsNombre. A line
-- without product has rpsProductoId NULL and only its description: in a quote in pesos only a user
-- allowed to edit lines (usuRegEditable 1) may store one; in a foreign-currency quote anyone may.

-- The quote's lines from its XML text, parsed and checked before anything is written. Reads the
-- list already loaded under 'presup'; fills tmpPresupRenglones. An invalid value raises an error.
CREATE OR REPLACE PROCEDURE setPresupuestoRenglonesLeer()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPresupRenglones (
    tprNro INT NOT NULL PRIMARY KEY,
    tprProductoId INT NULL,
    tprDescrip VARCHAR(200) NULL,
    tprCantidad DECIMAL(19,4) NOT NULL,
    tprPrecio DECIMAL(19,4) NOT NULL,
    tprDto DECIMAL(19,4) NOT NULL,
    tprRec DECIMAL(19,4) NOT NULL,
    tprPrecioConDto DECIMAL(19,4) NOT NULL,
    tprIVA DECIMAL(19,4) NOT NULL,
    tprImpIva DECIMAL(19,4) NOT NULL,
    tprPrecioUConIva DECIMAL(19,4) NOT NULL,
    tprSTotalSinIVA DECIMAL(19,4) NOT NULL,
    tprTotalIva DECIMAL(19,4) NOT NULL,
    tprTotal DECIMAL(19,4) NOT NULL,
    tprCosto DECIMAL(19,4) NULL,
    tprRentDeseada DECIMAL(19,4) NULL,
    tprNroReng INT NOT NULL,
    tprOferta INT NULL,
    tprMonedaId INT NULL,
    tprCotiza DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpPresupRenglones;
  INSERT INTO tmpPresupRenglones
    SELECT xfNro, NULLIF(IFNULL(fnXmlEntero(xfXml, 'ProductoID'), 0), 0), LEFT(fnXmlTexto(xfXml, 'rpsDescrip'), 200),
           IFNULL(fnXmlDecimal(xfXml, 'Cantidad'), 0), IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0), IFNULL(fnXmlDecimal(xfXml, 'Rec'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioConDto'), 0), IFNULL(fnXmlDecimal(xfXml, 'IVA'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'ImpIva'), 0), IFNULL(fnXmlDecimal(xfXml, 'PrecioUConIva'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'STotalSinIVA'), 0), IFNULL(fnXmlDecimal(xfXml, 'TotalIva'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'TOTAL'), 0), fnXmlDecimal(xfXml, 'PrecioCompra'),
           fnXmlDecimal(xfXml, 'RentDeseada'), IFNULL(fnXmlEntero(xfXml, 'NroRec'), 0),
           NULLIF(IFNULL(fnXmlEntero(xfXml, 'ofpOfertaProductoId'), 0), 0),
           NULLIF(IFNULL(fnXmlEntero(xfXml, 'monMonedasId'), 0), 0),
           IF(IFNULL(fnXmlDecimal(xfXml, 'monCotiza'), 0) = 0, 1, fnXmlDecimal(xfXml, 'monCotiza'))
      FROM tmpXmlFilas WHERE xfLista = 'presup' ORDER BY xfNro;
END$$

-- A quote read by setPresupuestoRenglonesLeer against what its own figures give
-- (shared/renglones_con_iva.sql), with no slack: pCodigo 0; -35 a line whose net price, VAT of one
-- unit, price with VAT, subtotal, VAT or total is not the one its price, discount, surcharge, rate
-- and quantity give, or whose quantity, discount or surcharge cannot be stored; -36 a header that
-- is not its lines'. In pesos: the subtotal the lines' sum, the subtotal after the bonus and the
-- VAT the lines' sums less the bonus (each rounded once), the total both. In foreign currency the
-- header is in pesos, each currency's sums at its official rate (fnConIvaCotizacion) rounded once,
-- as the window shows it, and takes no bonus. The bonus is from 0 to less than 100.
CREATE OR REPLACE PROCEDURE setPresupuestoControlar(IN pMoneda INT, IN pSubTotal DECIMAL(19,4), IN pBonif DECIMAL(19,4),
    IN pSubTotalTotal DECIMAL(19,4), IN pIva DECIMAL(19,4), IN pTotal DECIMAL(19,4), OUT pCodigo INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vSub, vIva, vTotal, vSubBonif, vIvaBonif DECIMAL(19,4);
  SET pCodigo = 0;
  IF EXISTS (SELECT 1 FROM tmpPresupRenglones
              WHERE NOT fnConIvaCuadra(tprCantidad, tprPrecio, tprDto, tprRec, tprIVA, tprPrecioConDto, tprImpIva,
                                       tprPrecioUConIva, tprSTotalSinIVA, tprTotalIva, tprTotal)) THEN
    SET pCodigo = -35;
  ELSEIF IFNULL(pBonif, 0) < 0 OR IFNULL(pBonif, 0) >= 100 THEN
    SET pCodigo = -36;
  ELSEIF IFNULL(pMoneda, 0) = 0 THEN
    SELECT IFNULL(SUM(tprSTotalSinIVA), 0), IFNULL(SUM(tprTotalIva), 0) INTO vSub, vIva FROM tmpPresupRenglones;
    SET vSubBonif = fnConIvaBonificado(vSub, pBonif), vIvaBonif = fnConIvaBonificado(vIva, pBonif);
    IF NOT (IFNULL(pSubTotal, 0) = vSub AND IFNULL(pSubTotalTotal, 0) = vSubBonif AND IFNULL(pIva, 0) = vIvaBonif
            AND IFNULL(pTotal, 0) = vSubBonif + vIvaBonif) THEN
      SET pCodigo = -36;
    END IF;
  ELSE
    SELECT IFNULL(SUM(fnConIvaEnPesos(s, c)), 0), IFNULL(SUM(fnConIvaEnPesos(i, c)), 0), IFNULL(SUM(fnConIvaEnPesos(t, c)), 0)
      INTO vSub, vIva, vTotal
      FROM (SELECT SUM(tprSTotalSinIVA) AS s, SUM(tprTotalIva) AS i, SUM(tprTotal) AS t,
                   fnConIvaCotizacion(IFNULL(tprMonedaId, 0)) AS c
              FROM tmpPresupRenglones GROUP BY IFNULL(tprMonedaId, 0)) m;
    IF NOT (IFNULL(pSubTotal, 0) = vSub AND IFNULL(pSubTotalTotal, 0) = vSub AND IFNULL(pIva, 0) = vIva AND IFNULL(pTotal, 0) = vTotal) THEN
      SET pCodigo = -36;
    END IF;
  END IF;
END$$

-- Whether the calling user may store lines without product.
CREATE OR REPLACE FUNCTION fnSesionEditaRenglones() RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT usuRegEditable = 1 FROM vel_usuarios WHERE usuUsuarioId = fnUsuarioSesion()), 0);
END$$

-- Writes the parsed lines of quote pId (its earlier lines already removed).
CREATE OR REPLACE PROCEDURE setPresupuestoRenglonesGuardar(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  INSERT INTO vel_renglonpresupuesto (prsPresupuestoId, rpsNroReng, rpsProductoId, rpsDescrip, rpsCantidad, rpsPrecio, rpsDto,
                                      rpsRec, rpsPrecioConDto, rpsIVA, rpsImpIva, rpsPrecioUConIva, rpsSTotalSinIVA,
                                      rpsTotalIva, rpsTotal, rpsCosto, rpsRentDeseada, ofpOfertaProductoId, monMonedasId,
                                      rpsCotiza)
    SELECT pId, tprNroReng, tprProductoId, tprDescrip, tprCantidad, tprPrecio, tprDto, tprRec, tprPrecioConDto, tprIVA,
           tprImpIva, tprPrecioUConIva, tprSTotalSinIVA, tprTotalIva, tprTotal, tprCosto, tprRentDeseada, tprOferta,
           tprMonedaId, tprCotiza
      FROM tmpPresupRenglones ORDER BY tprNro;
END$$

-- A new quote. Result: its id; -1 the header, -2 a line, -3 a state other than 0 or 1, -4 (in pesos) a
-- line without product from a user who may not edit lines; -35 a line, -36 the totals, that do not
-- add up (setPresupuestoControlar); -20 without the right.
CREATE OR REPLACE PROCEDURE addPresupuesto(IN ClienteID VARCHAR(50), IN pprsFecha VARCHAR(8), IN pprsFechaEntrega VARCHAR(8),
    IN pprsNota LONGTEXT, IN pprsSubTotal DECIMAL(19,4), IN pprsBonif DECIMAL(19,4), IN pprsSubTotalTotal DECIMAL(19,4),
    IN pprsTotalIva DECIMAL(19,4), IN pprsTotal DECIMAL(19,4), IN EstadoId INT, IN ListaID INT, IN VendedorId INT,
    IN RenglonesXML LONGTEXT, IN pplaNota LONGTEXT, IN pprsNombre VARCHAR(50), IN pmavMotivoId INT, IN pAcuerdoId INT,
    IN pTieneOfertas INT, IN pprsMoneda INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vId INT;
  DECLARE vCliente INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnVentasCargarPresupuestoVenta') OR fnSesionTieneMenu('mnVentasCargarPresupuestoVentaMoneda')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(EstadoId, -1) NOT IN (0, 1) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(ClienteID, '')) NOT REGEXP '^[0-9]{1,10}$' THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vCliente = CAST(TRIM(ClienteID) AS UNSIGNED);
  SET vCodigo = -2;
  CALL setXmlFilasPlanas('presup', RenglonesXML, 'File');
  CALL setPresupuestoRenglonesLeer();
  IF EXISTS (SELECT 1 FROM tmpPresupRenglones WHERE tprProductoId IS NULL) AND NOT fnSesionEditaRenglones()
     AND IFNULL(pprsMoneda, 0) = 0 THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setPresupuestoControlar(pprsMoneda, pprsSubTotal, pprsBonif, pprsSubTotalTotal, pprsTotalIva, pprsTotal, @qvPrsControl);
  IF @qvPrsControl < 0 THEN
    SELECT @qvPrsControl AS Resultado;
    LEAVE proc;
  END IF;
  SET vCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_presupuesto', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_presupuesto (prsCliente, prsNombre, prsFecha, prsFechaEntrega, prsNota, prsVendedorId, prsLista, acuAcuerdoId,
                               prsMoneda, prsSubTotal, prsBonif, prsSubTotalTotal, prsTotalIva, prsTotal, prsMonto,
                               prsTieneOfertas, prsEstadoId, mavMotivoId, sucSucursalId)
    VALUES (vCliente, NULLIF(TRIM(pprsNombre), ''), STR_TO_DATE(pprsFecha, '%Y%m%d'), STR_TO_DATE(NULLIF(pprsFechaEntrega, ''), '%Y%m%d'),
            pprsNota, NULLIF(VendedorId, 0), NULLIF(ListaID, 0), NULLIF(pAcuerdoId, 0), IF(IFNULL(pprsMoneda, 0) = 0, 0, 1),
            IFNULL(pprsSubTotal, 0), IFNULL(pprsBonif, 0), IFNULL(pprsSubTotalTotal, 0), IFNULL(pprsTotalIva, 0),
            IFNULL(pprsTotal, 0), IFNULL(pprsTotal, 0), IF(IFNULL(pTieneOfertas, 0) = 0, 0, 1), EstadoId,
            NULLIF(pmavMotivoId, 0), fnSucursalSesion());
  SET vId = LAST_INSERT_ID(), vCodigo = -2;
  CALL setPresupuestoRenglonesGuardar(vId);
  IF TRIM(IFNULL(pplaNota, '')) <> '' THEN
    INSERT INTO vel_presupuestolog (prsPresupuestoId, plaUsuario, plaNota) VALUES (vId, fnLoginSesion(), LEFT(pplaNota, 2000));
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- An edited quote: header amounts, note, list, agreement, state and motive, and its lines
-- (replaced). Customer, dates, seller, name, offers switch and currency mode stay as stored.
-- Result: the quote's id; -1 it fails, or the quote is missing, discarded or converted; -2 a
-- line; -3 a state other than 0 or 1; -4 a line without product from a user who may not edit
-- lines; -20 without the right.
CREATE OR REPLACE PROCEDURE updatePresupuesto(IN intPedId INT, IN podvSubTotal DECIMAL(19,4), IN podvBonif DECIMAL(19,4),
    IN pprsSubTotalTotal DECIMAL(19,4), IN pprsTotalIva DECIMAL(19,4), IN podvTotal DECIMAL(19,4), IN pnota VARCHAR(4000),
    IN pprsEstadoId INT, IN RenglonesXML LONGTEXT, IN ListaID INT, IN pplaNota VARCHAR(4000), IN pmavMotivoId INT,
    IN pAcuerdoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasPresupuestoEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pprsEstadoId, -1) NOT IN (0, 1) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SET vCodigo = -2;
  CALL setXmlFilasPlanas('presup', RenglonesXML, 'File');
  CALL setPresupuestoRenglonesLeer();
  IF EXISTS (SELECT 1 FROM tmpPresupRenglones WHERE tprProductoId IS NULL) AND NOT fnSesionEditaRenglones()
     AND IFNULL((SELECT prsMoneda FROM vel_presupuesto WHERE prsPresupuestoId = intPedId), 0) = 0 THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setPresupuestoControlar((SELECT prsMoneda FROM vel_presupuesto WHERE prsPresupuestoId = intPedId), podvSubTotal,
                               podvBonif, pprsSubTotalTotal, pprsTotalIva, podvTotal, @qvPrsControl);
  IF @qvPrsControl < 0 THEN
    SELECT @qvPrsControl AS Resultado;
    LEAVE proc;
  END IF;
  SET vCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT prsEstadoId INTO vEstado FROM vel_presupuesto WHERE prsPresupuestoId = intPedId AND prsAnulada = 0 FOR UPDATE;
  IF vEstado IS NULL OR vEstado IN (4, 5) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_presupuesto
     SET prsSubTotal = IFNULL(podvSubTotal, 0), prsBonif = IFNULL(podvBonif, 0), prsSubTotalTotal = IFNULL(pprsSubTotalTotal, 0),
         prsTotalIva = IFNULL(pprsTotalIva, 0), prsTotal = IFNULL(podvTotal, 0), prsMonto = IFNULL(podvTotal, 0), prsNota = pnota,
         prsEstadoId = pprsEstadoId, prsLista = NULLIF(ListaID, 0), mavMotivoId = NULLIF(pmavMotivoId, 0),
         acuAcuerdoId = NULLIF(pAcuerdoId, 0)
   WHERE prsPresupuestoId = intPedId;
  SET vCodigo = -2;
  DELETE FROM vel_renglonpresupuesto WHERE prsPresupuestoId = intPedId;
  CALL setPresupuestoRenglonesGuardar(intPedId);
  IF TRIM(IFNULL(pplaNota, '')) <> '' THEN
    INSERT INTO vel_presupuestolog (prsPresupuestoId, plaUsuario, plaNota) VALUES (intPedId, fnLoginSesion(), LEFT(pplaNota, 2000));
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT intPedId AS Resultado;
END$$

-- A quote's header. cliNombre is the prospect's typed name for a quote without customer record.
CREATE OR REPLACE PROCEDURE getVentasPresupuestoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT q.prsPresupuestoId, q.prsFecha, q.prsMonto, q.prsFechaEntrega, q.prsNota, q.prsBonif, q.prsSubTotal, q.prsMoneda,
         IFNULL(q.prsCliente, 0) AS prsCliente, q.prsEstadoId, IFNULL(q.prsVendedorId, 0) AS prsVendedorId,
         IFNULL(q.prsLista, 0) AS prsLista, q.prsTotal, q.prsPasoAutorizacion, q.sucSucursalId, q.mavMotivoId,
         q.prsFechaCierre, COALESCE(NULLIF(TRIM(q.prsNombre), ''), c.cliNombre, '') AS cliNombre, q.prsNombre,
         q.prsTieneOfertas, IFNULL(q.acuAcuerdoId, 0) AS acuAcuerdoId, q.prsAnulada, IFNULL(q.odvOrdenVentaId, 0) AS odvOrdenVentaId
    FROM vel_presupuesto q LEFT JOIN vel_clientes c ON c.cliClienteId = q.prsCliente
   WHERE q.prsPresupuestoId = pId;
END$$

-- A quote's lines in their stored order. A line without product comes back with product 0 and
-- code "0"; MonProdId is the product's own currency (0 pesos).
CREATE OR REPLACE PROCEDURE getRenglonesPresupuestoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rpsRengloPresupuestoId, IFNULL(r.rpsProductoId, 0) AS rpsProductoId, r.rpsCantidad,
         IF(r.rpsProductoId IS NULL, '0', fnProductoCodigo(p.prdCodigo, p.prdNroCodigo)) AS prdCodigo, r.rpsPrecio, r.rpsDto,
         r.rpsRec, r.rpsPrecioConDto, r.rpsTotal, r.rpsIVA, r.rpsImpIva, r.rpsPrecioUConIva, r.rpsSTotalSinIVA, r.rpsTotalIva,
         IFNULL(r.rpsCosto, 0) AS rpsCosto, r.rpsRentDeseada, r.rpsNroReng, IFNULL(r.ofpOfertaProductoId, 0) AS ofpOfertaProductoId,
         IFNULL(r.rpsDescrip, p.prdNombre) AS rpsDescrip, IFNULL(r.monMonedasId, 0) AS monMonedasId,
         IFNULL(m.monDescrip, '') AS monDescrip, r.rpsCotiza AS monCotiza, IFNULL(p.monMonedasId, 0) AS MonProdId
    FROM vel_renglonpresupuesto r
    LEFT JOIN vel_productos p ON p.prdProductoId = r.rpsProductoId
    LEFT JOIN vel_monedas m ON m.monMonedasId = r.monMonedasId
   WHERE r.prsPresupuestoId = pId
   ORDER BY r.rpsNroReng, r.rpsRengloPresupuestoId;
END$$

-- Deletes a quote with its lines and log. 1 deleted; -1 no such quote, or it was converted into
-- a sales order; -20 without the right.
CREATE OR REPLACE PROCEDURE getVentasEliminarPresupuesto(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado INT;
  DECLARE vOrden INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasPresupuestoEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT prsEstadoId, odvOrdenVentaId INTO vEstado, vOrden FROM vel_presupuesto WHERE prsPresupuestoId = pId FOR UPDATE;
  IF vEstado IS NULL OR vEstado = 5 OR vOrden IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_presupuesto WHERE prsPresupuestoId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Discards a quote: state 4, annulled, the note logged. 1 discarded; -1 no such quote, or it was
-- already discarded or converted; -20 without the right.
CREATE OR REPLACE PROCEDURE setVentasPresupuestoToAnulado(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasPresupuestoDescartar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT prsEstadoId INTO vEstado FROM vel_presupuesto WHERE prsPresupuestoId = pId AND prsAnulada = 0 FOR UPDATE;
  IF vEstado IS NULL OR vEstado IN (4, 5) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_presupuesto SET prsEstadoId = 4, prsAnulada = 1, prsFechaCierre = NOW() WHERE prsPresupuestoId = pId;
  INSERT INTO vel_presupuestolog (prsPresupuestoId, plaUsuario, plaNota) VALUES (pId, fnLoginSesion(), pNota);
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- How many lines of the quote have no product.
CREATE OR REPLACE PROCEDURE getQttyPresupuestoRenglonesSinProductos(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Qtty FROM vel_renglonpresupuesto WHERE prsPresupuestoId = pId AND rpsProductoId IS NULL;
END$$

CREATE OR REPLACE PROCEDURE getPresupuestoRenglonesSinProductos(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rpsRengloPresupuestoId, rpsDescrip FROM vel_renglonpresupuesto
   WHERE prsPresupuestoId = pId AND rpsProductoId IS NULL
   ORDER BY rpsNroReng, rpsRengloPresupuestoId;
END$$

-- Gives products to lines typed without one. Each row names a line (ID) and a product (ProdID,
-- 0 leaves the line as it is). The product's cost in list CataId times the line's quantity is
-- the line's cost; when that cost plus the minimum profit exceeds what the line was priced at
-- (its subtotal without VAT) the quote would need authorisation: nothing is stored and the
-- answer is 0. 1 stored; -20 without the right.
CREATE OR REPLACE PROCEDURE setVentasPresupuestoRengSinProductos(IN pXml LONGTEXT, IN CataId INT,
    IN pCUR_RENTA_MINIMA DECIMAL(19,4))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnPresupuestoTransformar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('sinprod', pXml, 'File');
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPresupSinProd (
    tspRenglonId INT NOT NULL PRIMARY KEY,
    tspProductoId INT NOT NULL,
    tspCosto DECIMAL(19,4) NULL,
    tspRent DECIMAL(19,4) NULL,
    tspSubTotal DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpPresupSinProd;
  INSERT INTO tmpPresupSinProd
    SELECT r.rpsRengloPresupuestoId, p.prdProductoId, ROUND(p.prdPrecioCompraConDto * r.rpsCantidad, 2),
           IFNULL(cp.cprRecargo, 0), r.rpsSTotalSinIVA
      FROM (SELECT fnXmlEntero(xfXml, 'ID') AS vRen, fnXmlEntero(xfXml, 'ProdID') AS vProd
              FROM tmpXmlFilas WHERE xfLista = 'sinprod') x
      JOIN vel_renglonpresupuesto r ON r.rpsRengloPresupuestoId = x.vRen AND r.rpsProductoId IS NULL
      JOIN vel_productos p ON p.prdProductoId = x.vProd
      LEFT JOIN vel_catalogoproducto cp ON cp.cloCatalogoId = CataId AND cp.prdProductoId = p.prdProductoId;
  IF EXISTS (SELECT 1 FROM tmpPresupSinProd
              WHERE tspCosto + tspCosto * IFNULL(pCUR_RENTA_MINIMA, 0) / 100 > tspSubTotal) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_renglonpresupuesto r JOIN tmpPresupSinProd t ON t.tspRenglonId = r.rpsRengloPresupuestoId
     SET r.rpsProductoId = t.tspProductoId, r.rpsCosto = t.tspCosto, r.rpsRentDeseada = t.tspRent
   WHERE r.rpsProductoId IS NULL;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Links a quote to the sales order made from it: state 5 and both links. Joins the program's
-- transaction (the order was stored in it just before). Result: the order's id; the order save's
-- own code when that failed; -1 no such quote; -2 the quote was already converted or discarded;
-- -3 it is held or rejected; -20 without the right. On any answer of 0 or less the program rolls
-- the whole conversion back.
CREATE OR REPLACE PROCEDURE setVentasPresupuestoToPedido(IN PresupuestoId INT, IN NotaPedidoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vEstado INT;
  DECLARE vAnulada INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnPresupuestoTransformar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(NotaPedidoId, 0) <= 0 THEN
    SELECT IF(IFNULL(NotaPedidoId, 0) = 0, -1, NotaPedidoId) AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT prsEstadoId, prsAnulada INTO vEstado, vAnulada FROM vel_presupuesto WHERE prsPresupuestoId = PresupuestoId FOR UPDATE;
  IF vEstado IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado IN (4, 5) OR vAnulada = 1 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado IN (1, 3) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_presupuesto SET prsEstadoId = 5, odvOrdenVentaId = NotaPedidoId, prsFechaCierre = NOW()
   WHERE prsPresupuestoId = PresupuestoId;
  UPDATE vel_ordenventa SET prsPresupuestoId = PresupuestoId WHERE odvOrdenVentaId = NotaPedidoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT NotaPedidoId AS Resultado;
END$$

-- Profitability of a held quote's lines. The limit of a line is its cost raised by its wanted
-- profit: what its subtotal without VAT must reach.
CREATE OR REPLACE PROCEDURE getVentasPresupuestoRenglonRentSinSup(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rpsRengloPresupuestoId, r.rpsProductoId, p.prdCodigo, p.prdNroCodigo,
         fnProductoCodigoProveedor(p.prdProductoId) AS prpCodigoProveedor, p.prdNombre, IFNULL(r.rpsCosto, 0) AS rpsCosto,
         IFNULL(r.rpsRentDeseada, 0) AS rpsRentDeseada,
         IFNULL(r.rpsCosto, 0) + IFNULL(r.rpsCosto, 0) * IFNULL(r.rpsRentDeseada, 0) / 100 AS Limite, r.rpsPrecioConDto,
         r.rpsCantidad, r.rpsSTotalSinIVA
    FROM vel_renglonpresupuesto r JOIN vel_productos p ON p.prdProductoId = r.rpsProductoId
   WHERE r.prsPresupuestoId = pId
   ORDER BY r.rpsNroReng, r.rpsRengloPresupuestoId;
END$$

-- The lines of the quote whose subtotal falls short of their limit.
CREATE OR REPLACE PROCEDURE getVentasPresupuestoRentabilidadSuperada(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rpsRengloPresupuestoId
    FROM vel_renglonpresupuesto r
   WHERE r.prsPresupuestoId = pId AND r.rpsProductoId IS NOT NULL
     AND r.rpsSTotalSinIVA < IFNULL(r.rpsCosto, 0) + IFNULL(r.rpsCosto, 0) * IFNULL(r.rpsRentDeseada, 0) / 100;
END$$

-- The quote's authorisation log, newest first.
CREATE OR REPLACE PROCEDURE getVentasLogsPresupuestoByPrId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT plaFecha, plaUsuario, IFNULL(plaNota, '') AS plaNota FROM vel_presupuestolog
   WHERE prsPresupuestoId = pId ORDER BY plaFecha DESC, plaPresupuestoLogId DESC;
END$$

-- Corrected line costs of a held quote (RengID, vCosto: the line's total cost): a sales
-- supervisor's decision, only while the quote is held for authorisation (state 1, not annulled).
-- A cost that is negative or not a number leaves its line as it was. The number of lines
-- changed; -2 when a listed line belongs to a quote no longer held (nothing stored); -1 when it
-- fails; -20 without the right.
CREATE OR REPLACE PROCEDURE updateVentasPresupuestosRengCostos(IN strXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vN INT DEFAULT 0;
  DECLARE vNoRetenidos INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionDecideRetenidos() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('costos', strXML, 'File');
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPresupCostos (
    tpcRenglonId INT NOT NULL PRIMARY KEY,
    tpcCosto DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpPresupCostos;
  INSERT INTO tmpPresupCostos
    SELECT fnXmlEntero(xfXml, 'RengID'), fnXmlDecimal(xfXml, 'vCosto')
      FROM tmpXmlFilas WHERE xfLista = 'costos' AND fnXmlEntero(xfXml, 'RengID') IS NOT NULL
       AND fnXmlDecimal(xfXml, 'vCosto') IS NOT NULL AND fnXmlDecimal(xfXml, 'vCosto') >= 0
    ON DUPLICATE KEY UPDATE tpcCosto = VALUES(tpcCosto);
  IF vPropia THEN START TRANSACTION; END IF;
  -- The quotes are locked: a decision taken meanwhile waits for this store, or this one sees it.
  SELECT IFNULL(SUM(p.prsEstadoId <> 1 OR p.prsAnulada <> 0), 0) INTO vNoRetenidos
    FROM vel_presupuesto p
   WHERE p.prsPresupuestoId IN (SELECT r.prsPresupuestoId FROM vel_renglonpresupuesto r
                                  JOIN tmpPresupCostos t ON t.tpcRenglonId = r.rpsRengloPresupuestoId)
     FOR UPDATE;
  IF vNoRetenidos > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_renglonpresupuesto r JOIN tmpPresupCostos t ON t.tpcRenglonId = r.rpsRengloPresupuestoId
     SET r.rpsCosto = t.tpcCosto;
  SET vN = ROW_COUNT();
  IF vPropia THEN COMMIT; END IF;
  SELECT vN AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Search lists. pCliente 0 or -1: every customer. pAccion: 2, 3 and 5 list what may still be
-- edited, deleted or discarded (neither converted nor discarded); 7 what is not converted nor
-- discarded: those in force or authorised are converted, a held or rejected one is listed with its
-- state so that the search window can say why it is not; 4 and 8 every quote. pSucursal 0: every branch. pMoneda 1: quotes in
-- foreign currency, 0 in pesos.
CREATE OR REPLACE FUNCTION fnPresupuestoEnBusqueda(pEstado INT, pAnulada INT, pAccion INT) RETURNS TINYINT
  DETERMINISTIC NO SQL
BEGIN
  IF pAccion IN (2, 3, 5) THEN
    RETURN pEstado NOT IN (4, 5) AND pAnulada = 0;
  END IF;
  IF pAccion = 7 THEN
    RETURN pEstado IN (0, 1, 2, 3) AND pAnulada = 0;
  END IF;
  RETURN 1;
END$$

CREATE OR REPLACE PROCEDURE getVentasPresupuestoFecha(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pCliente INT,
    IN pAccion INT, IN pSucursal INT, IN pFechaCreacion INT, IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDesde DATE DEFAULT STR_TO_DATE(pDesde, '%Y%m%d');
  DECLARE vHasta DATE DEFAULT STR_TO_DATE(pHasta, '%Y%m%d');
  SELECT q.prsPresupuestoId, q.audFecCrea, q.prsFechaCierre, q.prsMonto, q.audUser, s.sucDescript, e.pseDesc, q.prsNombre
    FROM vel_presupuesto q
    JOIN vel_presupuestoestado e ON e.pseEstadoId = q.prsEstadoId
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = q.sucSucursalId
   WHERE (IFNULL(pCliente, 0) <= 0 OR q.prsCliente = pCliente)
     AND (IFNULL(pSucursal, 0) = 0 OR q.sucSucursalId = pSucursal)
     AND q.prsMoneda = IF(IFNULL(pMoneda, 0) = 0, 0, 1)
     AND fnPresupuestoEnBusqueda(q.prsEstadoId, q.prsAnulada, pAccion)
     AND IF(pFechaCreacion = 1, q.audFecCrea >= vDesde AND q.audFecCrea < vHasta + INTERVAL 1 DAY,
            q.prsFechaCierre >= vDesde AND q.prsFechaCierre < vHasta + INTERVAL 1 DAY)
   ORDER BY q.prsPresupuestoId DESC;
END$$

CREATE OR REPLACE PROCEDURE getVentasPresupuestoUltimas(IN pCantidad INT, IN pCliente INT, IN pAccion INT, IN pSucursal INT,
    IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vCantidad INT DEFAULT GREATEST(IFNULL(pCantidad, 0), 0);
  SELECT q.prsPresupuestoId, q.audFecCrea, q.prsFechaCierre, q.prsMonto, q.audUser, s.sucDescript, e.pseDesc, q.prsNombre
    FROM vel_presupuesto q
    JOIN vel_presupuestoestado e ON e.pseEstadoId = q.prsEstadoId
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = q.sucSucursalId
   WHERE (IFNULL(pCliente, 0) <= 0 OR q.prsCliente = pCliente)
     AND (IFNULL(pSucursal, 0) = 0 OR q.sucSucursalId = pSucursal)
     AND q.prsMoneda = IF(IFNULL(pMoneda, 0) = 0, 0, 1)
     AND fnPresupuestoEnBusqueda(q.prsEstadoId, q.prsAnulada, pAccion)
   ORDER BY q.prsPresupuestoId DESC
   LIMIT vCantidad;
END$$

CREATE OR REPLACE PROCEDURE getVentasPresupuestoNumero(IN pDesde INT, IN pHasta INT, IN pCliente INT, IN pAccion INT,
    IN pSucursal INT, IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT q.prsPresupuestoId, q.audFecCrea, q.prsFechaCierre, q.prsMonto, q.audUser, s.sucDescript, e.pseDesc, q.prsNombre
    FROM vel_presupuesto q
    JOIN vel_presupuestoestado e ON e.pseEstadoId = q.prsEstadoId
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = q.sucSucursalId
   WHERE q.prsPresupuestoId BETWEEN pDesde AND pHasta
     AND (IFNULL(pCliente, 0) <= 0 OR q.prsCliente = pCliente)
     AND (IFNULL(pSucursal, 0) = 0 OR q.sucSucursalId = pSucursal)
     AND q.prsMoneda = IF(IFNULL(pMoneda, 0) = 0, 0, 1)
     AND fnPresupuestoEnBusqueda(q.prsEstadoId, q.prsAnulada, pAccion)
   ORDER BY q.prsPresupuestoId DESC;
END$$

CREATE OR REPLACE PROCEDURE getVentasPresupuestoUsuario(IN pUsuario VARCHAR(80), IN pCliente INT, IN pAccion INT,
    IN pSucursal INT, IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT q.prsPresupuestoId, q.audFecCrea, q.prsFechaCierre, q.prsMonto, q.audUser, s.sucDescript, e.pseDesc, q.prsNombre
    FROM vel_presupuesto q
    JOIN vel_presupuestoestado e ON e.pseEstadoId = q.prsEstadoId
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = q.sucSucursalId
   WHERE q.audUser = pUsuario
     AND (IFNULL(pCliente, 0) <= 0 OR q.prsCliente = pCliente)
     AND (IFNULL(pSucursal, 0) = 0 OR q.sucSucursalId = pSucursal)
     AND q.prsMoneda = IF(IFNULL(pMoneda, 0) = 0, 0, 1)
     AND fnPresupuestoEnBusqueda(q.prsEstadoId, q.prsAnulada, pAccion)
   ORDER BY q.prsPresupuestoId DESC;
END$$
DELIMITER ;
