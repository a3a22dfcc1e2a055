DELIMITER $$
-- Switchboard jobs: storing, editing, loading and deleting a job, its confirmation into one sales
-- invoice, and the search lists.
--
-- States (vel_tableroestado): 1 pending, 2 confirmed, 3 annulled. Only a pending job may be
-- edited, deleted or confirmed; the confirmation links the invoice that the program stored in the
-- same transaction (fvtFacturaVentaId).

-- The job's lines and other costs from their XML texts, parsed and checked before anything is
-- written. Fills tmpTableroRenglones and tmpTableroOtros. An invalid value raises an error.
CREATE OR REPLACE PROCEDURE setTableroRenglonesLeer(IN pLineas LONGTEXT, IN pOtros LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpTableroRenglones (
    ttrNro INT NOT NULL PRIMARY KEY,
    ttrProductoId INT NOT NULL,
    ttrCantidad DECIMAL(19,4) NOT NULL,
    ttrPrecio DECIMAL(19,4) NOT NULL,
    ttrDto DECIMAL(19,4) NOT NULL,
    ttrRec DECIMAL(19,4) NOT NULL,
    ttrPrecioUSinIva DECIMAL(19,4) NOT NULL,
    ttrAlicIva DECIMAL(19,4) NOT NULL,
    ttrImpIva DECIMAL(19,4) NOT NULL,
    ttrPrecioUConIva DECIMAL(19,4) NOT NULL,
    ttrSTotalSinIVA DECIMAL(19,4) NOT NULL,
    ttrTotalIva DECIMAL(19,4) NOT NULL,
    ttrTotal DECIMAL(19,4) NOT NULL,
    ttrCosto DECIMAL(19,4) NOT NULL,
    ttrRentDeseada DECIMAL(19,4) NULL,
    ttrNroReng INT NOT NULL,
    ttrOferta INT NULL
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpTableroOtros (
    ttoNro INT NOT NULL PRIMARY KEY,
    ttoDesc VARCHAR(120) NOT NULL,
    ttoImporte DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpTableroRenglones;
  DELETE FROM tmpTableroOtros;
  CALL setXmlFilasPlanas('tablero', pLineas, 'File');
  INSERT INTO tmpTableroRenglones
    SELECT xfNro, fnXmlEntero(xfXml, 'ProductoID'), IFNULL(fnXmlDecimal(xfXml, 'Cantidad'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Rec'), 0), IFNULL(fnXmlDecimal(xfXml, 'PrecioConDto'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'IVA'), 0), IFNULL(fnXmlDecimal(xfXml, 'ImpIva'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioUConIva'), 0), IFNULL(fnXmlDecimal(xfXml, 'STotalSinIVA'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'TotalIva'), 0), IFNULL(fnXmlDecimal(xfXml, 'TOTAL'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioCompra'), 0), fnXmlDecimal(xfXml, 'RentDeseada'),
           IFNULL(fnXmlEntero(xfXml, 'NroRec'), 0), NULLIF(IFNULL(fnXmlEntero(xfXml, 'ofpOfertaProductoId'), 0), 0)
      FROM tmpXmlFilas WHERE xfLista = 'tablero' ORDER BY xfNro;
  CALL setXmlFilasPlanas('tablerootros', pOtros, 'File');
  INSERT INTO tmpTableroOtros
    SELECT xfNro, IFNULL(fnXmlTexto(xfXml, 'torDesc'), ''), IFNULL(fnXmlDecimal(xfXml, 'torImporte'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'tablerootros' ORDER BY xfNro;
END$$

-- A job read by setTableroRenglonesLeer against what its own figures give
-- (shared/renglones_con_iva.sql), with no slack: pCodigo 0; -35 a material line whose net price,
-- VAT of one unit, price with VAT, subtotal, VAT or total is not the one its price, discount,
-- surcharge, rate and quantity give, or whose quantity, discount or surcharge cannot be stored;
-- -36 a header that is not its lines', as the entry window states it: the net the lines' sum
-- before the bonus (what the material requests measure against), the other costs theirs, the VAT
-- the lines' VAT less the bonus and the total the net less the bonus plus that VAT (each rounded
-- once). A total before the bonus is refused: the bonus is stored beside it and billed.
CREATE OR REPLACE PROCEDURE setTableroControlar(IN pSinIva DECIMAL(19,4), IN pBonif DECIMAL(19,4), IN pManoObra DECIMAL(19,4),
    IN pIva DECIMAL(19,4), IN pTotal DECIMAL(19,4), OUT pCodigo INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vSub, vIva, vOtros, vIvaBonif DECIMAL(19,4);
  SET pCodigo = 0;
  IF EXISTS (SELECT 1 FROM tmpTableroRenglones
              WHERE NOT fnConIvaCuadra(ttrCantidad, ttrPrecio, ttrDto, ttrRec, ttrAlicIva, ttrPrecioUSinIva, ttrImpIva,
                                       ttrPrecioUConIva, ttrSTotalSinIVA, ttrTotalIva, ttrTotal)) THEN
    SET pCodigo = -35;
  ELSE
    SELECT IFNULL(SUM(ttrSTotalSinIVA), 0), IFNULL(SUM(ttrTotalIva), 0) INTO vSub, vIva FROM tmpTableroRenglones;
    SELECT IFNULL(SUM(ttoImporte), 0) INTO vOtros FROM tmpTableroOtros;
    SET vIvaBonif = fnConIvaBonificado(vIva, pBonif);
    IF NOT (IFNULL(pSinIva, 0) = vSub AND IFNULL(pManoObra, 0) = vOtros AND IFNULL(pIva, 0) = vIvaBonif
            AND IFNULL(pTotal, 0) = fnConIvaBonificado(vSub, pBonif) + vIvaBonif) THEN
      SET pCodigo = -36;
    END IF;
  END IF;
END$$

-- Writes the parsed lines and other costs of job pId (its earlier ones already removed).
CREATE OR REPLACE PROCEDURE setTableroRenglonesGuardar(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  INSERT INTO vel_tablerorenglon (talTableroId, talNroReng, prdProductoId, talCantidad, talPrecio, talDto, talRec,
                                  talPrecioUSinIva, talAlicIva, talImpIva, talPrecioUConIva, talSTotalSinIVA, talTotalIva,
                                  talTotal, talCosto, talRentDeseada, ofpOfertaProductoId)
    SELECT pId, ttrNroReng, ttrProductoId, ttrCantidad, ttrPrecio, ttrDto, ttrRec, ttrPrecioUSinIva, ttrAlicIva, ttrImpIva,
           ttrPrecioUConIva, ttrSTotalSinIVA, ttrTotalIva, ttrTotal, ttrCosto, ttrRentDeseada, ttrOferta
      FROM tmpTableroRenglones ORDER BY ttrNro;
  INSERT INTO vel_tablerootrosgastos (talTableroId, torDesc, torImporte)
    SELECT pId, ttoDesc, ttoImporte FROM tmpTableroOtros ORDER BY ttoNro;
END$$

-- A job's "Bon." is a percentage its invoice takes off the materials: from 0 to less than 100 (a
-- blank bonus is none). 100 would bill only the other costs, more a negative materials line.
CREATE OR REPLACE FUNCTION fnTableroBonificacionValida(pBonif DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN IFNULL(pBonif, 0) >= 0 AND IFNULL(pBonif, 0) < 100;
END$$

-- A new job, state 1 (the only state a save may send). Result: its id; -1 the header (customer,
-- delivery date, name), -2 a line, -3 another cost or a state other than 1; -6 a bonus below 0 or
-- of 100 or more (it reaches the job's invoice); -35 a line, -36 the totals, that do not add up
-- (setTableroControlar); -20 without the right.
CREATE OR REPLACE PROCEDURE addTableroPresupuesto(IN ClienteID INT, IN ptalFechaEntrega VARCHAR(8), IN ptalNota LONGTEXT,
    IN ptalImporteSinIva DECIMAL(19,4), IN ptalBonif DECIMAL(19,4), IN ptalImporteManoObra DECIMAL(19,4),
    IN ptalImporteIva DECIMAL(19,4), IN ptalImporteTotal DECIMAL(19,4), IN ptesTableroEstadoId INT, IN pcloCatalogoId INT,
    IN VendedorId INT, IN RenglonesXML LONGTEXT, IN RengOtrosXML LONGTEXT, IN ptalNombre VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -2;
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasTablerosNuevo') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(ptesTableroEstadoId, 0) <> 1 THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnTableroBonificacionValida(ptalBonif) THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setTableroRenglonesLeer(RenglonesXML, RengOtrosXML);
  CALL setTableroControlar(ptalImporteSinIva, ptalBonif, ptalImporteManoObra, ptalImporteIva, ptalImporteTotal, @qvTabControl);
  IF @qvTabControl < 0 THEN
    SELECT @qvTabControl AS Resultado;
    LEAVE proc;
  END IF;
  SET vCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_tablero', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_tablero (cliClienteId, talNombre, talFecha, talFechaEntrega, talNota, cloCatalogoId, venVendedorId,
                           tesTableroEstadoId, talImporteSinIva, talBonif, talImporteManoObra, talImporteIva, talImporteTotal,
                           sucSucursalId)
    VALUES (ClienteID, TRIM(IFNULL(ptalNombre, '')), CURDATE(), STR_TO_DATE(NULLIF(ptalFechaEntrega, ''), '%Y%m%d'),
            ptalNota, NULLIF(pcloCatalogoId, 0), NULLIF(VendedorId, 0), 1, IFNULL(ptalImporteSinIva, 0),
            IFNULL(ptalBonif, 0), IFNULL(ptalImporteManoObra, 0), IFNULL(ptalImporteIva, 0), IFNULL(ptalImporteTotal, 0),
            fnSucursalSesion());
  SET vId = LAST_INSERT_ID(), vCodigo = -2;
  CALL setTableroRenglonesGuardar(vId);
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- An edited job: header amounts, note, list, salesman, its lines and other costs (replaced). The
-- customer, the name and the delivery date stay as stored (the window locks them). Result: the
-- job's id; -1 it fails or the job does not exist; -2 a line; -3 a state other than 1; -4 the job
-- is no longer pending (confirmed or annulled); -5 the job is another branch's; -6 a bonus below 0
-- or of 100 or more; -35 a line, -36 the totals, that do not add up; -20 without the right.
CREATE OR REPLACE PROCEDURE updateTableroPresupuesto(IN intPedId INT, IN ptalFechaEntrega VARCHAR(8), IN ptalNota LONGTEXT,
    IN ptalImporteSinIva DECIMAL(19,4), IN ptalBonif DECIMAL(19,4), IN ptalImporteManoObra DECIMAL(19,4),
    IN ptalImporteIva DECIMAL(19,4), IN ptalImporteTotal DECIMAL(19,4), IN ptesTableroEstadoId INT, IN pcloCatalogoId INT,
    IN VendedorId INT, IN RenglonesXML LONGTEXT, IN RengOtrosXML LONGTEXT, IN ptalNombre VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -2;
  DECLARE vEstado, vSucursal INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasTablerosEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(ptesTableroEstadoId, 0) <> 1 THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnTableroBonificacionValida(ptalBonif) THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setTableroRenglonesLeer(RenglonesXML, RengOtrosXML);
  CALL setTableroControlar(ptalImporteSinIva, ptalBonif, ptalImporteManoObra, ptalImporteIva, ptalImporteTotal, @qvTabControl);
  IF @qvTabControl < 0 THEN
    SELECT @qvTabControl AS Resultado;
    LEAVE proc;
  END IF;
  SET vCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT tesTableroEstadoId, sucSucursalId INTO vEstado, vSucursal FROM vel_tablero WHERE talTableroId = intPedId FOR UPDATE;
  IF vEstado IS NULL OR vEstado <> 1 OR vSucursal <> fnSucursalSesion() THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IF(vEstado IS NULL, -1, IF(vEstado <> 1, -4, -5)) AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_tablero
     SET talNota = ptalNota, talImporteSinIva = IFNULL(ptalImporteSinIva, 0), talBonif = IFNULL(ptalBonif, 0),
         talImporteManoObra = IFNULL(ptalImporteManoObra, 0), talImporteIva = IFNULL(ptalImporteIva, 0),
         talImporteTotal = IFNULL(ptalImporteTotal, 0), cloCatalogoId = NULLIF(pcloCatalogoId, 0),
         venVendedorId = IFNULL(NULLIF(VendedorId, 0), venVendedorId)
   WHERE talTableroId = intPedId;
  SET vCodigo = -2;
  DELETE FROM vel_tablerorenglon WHERE talTableroId = intPedId;
  DELETE FROM vel_tablerootrosgastos WHERE talTableroId = intPedId;
  CALL setTableroRenglonesGuardar(intPedId);
  IF vPropia THEN COMMIT; END IF;
  SELECT intPedId AS Resultado;
END$$

-- A job's header, with its customer, list and state names; venVendedorId is the stored salesman.
CREATE OR REPLACE PROCEDURE getVentasTableroById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.cliClienteId, IFNULL(t.cloCatalogoId, 0) AS cloCatalogoId, c.cliNombre, t.talTableroId, t.talFecha,
         t.talFechaEntrega, t.talImporteIva, t.talImporteSinIva, t.talImporteTotal, t.talNombre, IFNULL(t.talNota, '') AS talNota,
         t.tesTableroEstadoId, IFNULL(l.cloNombre, '') AS cloNombre, IFNULL(l.cloRecargo, 0) AS cloRecargo,
         t.talImporteManoObra, t.talBonif, IFNULL(t.venVendedorId, 0) AS venVendedorId, IFNULL(t.fvtFacturaVentaId, 0) AS fvtFacturaVentaId,
         e.tesEstado
    FROM vel_tablero t
    JOIN vel_clientes c ON c.cliClienteId = t.cliClienteId
    JOIN vel_tableroestado e ON e.tesTableroEstadoId = t.tesTableroEstadoId
    LEFT JOIN vel_catalogo l ON l.cloCatalogoId = t.cloCatalogoId
   WHERE t.talTableroId = pId;
END$$

-- A job's other costs, in the order they were entered.
CREATE OR REPLACE PROCEDURE getVentasTablerosOtrosGastos(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT torTableroOtroId, torDesc, torImporte FROM vel_tablerootrosgastos WHERE talTableroId = pId ORDER BY torTableroOtroId;
END$$

-- A job's lines in their order; talCosto is the unit cost, talCantPedida what requests asked of it.
CREATE OR REPLACE PROCEDURE getRenglonesTableroById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.talTableroRenglonId, r.prdProductoId, r.talCantidad, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo,
         p.prdNombre, NULLIF(fnProductoCodigoProveedor(p.prdProductoId), '') AS prpCodigoProveedor, r.talPrecio, r.talDto,
         r.talRec, r.talPrecioUSinIva, r.talTotal, r.talAlicIva, r.talImpIva, r.talPrecioUConIva, r.talSTotalSinIVA,
         r.talTotalIva, r.talCosto, r.talRentDeseada, r.talCantPedida, r.talNroReng, IFNULL(r.ofpOfertaProductoId, 0) AS ofpOfertaProductoId
    FROM vel_tablerorenglon r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.talTableroId = pId
   ORDER BY r.talNroReng, r.talTableroRenglonId;
END$$

-- Deletes a pending job with its lines and other costs. 1 deleted; -1 no such job, or it is no
-- longer pending; -2 the job is another branch's; -20 without the right.
CREATE OR REPLACE PROCEDURE getVentasEliminarTablero(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado, vSucursal INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasTablerosEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT tesTableroEstadoId, sucSucursalId INTO vEstado, vSucursal FROM vel_tablero WHERE talTableroId = pId FOR UPDATE;
  IF vEstado IS NULL OR vEstado <> 1 OR vSucursal <> fnSucursalSesion() THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IF(vEstado IS NULL OR vEstado <> 1, -1, -2) AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_tablero WHERE talTableroId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Discards a pending job: it becomes annulled (3) with the reason given, keeping its lines. 1
-- discarded; -1 no such job, or it is no longer pending; -2 the job is another branch's; -20
-- without the right.
CREATE OR REPLACE PROCEDURE setVentasTableroToAnulado(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado, vSucursal INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasTablerosEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT tesTableroEstadoId, sucSucursalId INTO vEstado, vSucursal FROM vel_tablero WHERE talTableroId = pId FOR UPDATE;
  IF vEstado IS NULL OR vEstado <> 1 OR vSucursal <> fnSucursalSesion() THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IF(vEstado IS NULL OR vEstado <> 1, -1, -2) AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_tablero SET tesTableroEstadoId = 3, talNotaAnulacion = pNota WHERE talTableroId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- The products a job is invoiced as: one invoice line per VAT rate of its materials, each the
-- generic product of its rate (2, the job's product, else 1); a job without material lines is
-- one line of product 2. fnTableroProductoDeTasa gives -2 when neither product carries the rate.
CREATE OR REPLACE FUNCTION fnTableroProductoDeTasa(pTasa DECIMAL(19,4)) RETURNS INT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  IF pTasa IS NULL THEN RETURN 2; END IF;
  RETURN IFNULL((SELECT p.prdProductoId FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
                  WHERE p.prdProductoId IN (1, 2) AND i.impAlicuota = pTasa
                  ORDER BY p.prdProductoId = 2 DESC LIMIT 1), -2);
END$$

-- One row per VAT rate of the job's materials, the highest rate first (the line that also takes
-- the job's other costs): the rate and the product its line is invoiced as; a job without
-- materials, product 2 at its own rate.
CREATE OR REPLACE PROCEDURE getVentasTableroProductoFactura(IN TableroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(x.talAlicIva, (SELECT i.impAlicuota FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
                                WHERE p.prdProductoId = 2)) AS talAlicIva,
         fnTableroProductoDeTasa(x.talAlicIva) AS prdProductoId
    FROM (SELECT DISTINCT talAlicIva FROM vel_tablerorenglon WHERE talTableroId = TableroId
          UNION ALL
          SELECT NULL FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM vel_tablerorenglon WHERE talTableroId = TableroId)) x
   ORDER BY x.talAlicIva DESC;
END$$

-- Marks a pending job confirmed by invoice pFacturaId. Joins the program's open transaction (the
-- invoice was stored in it), so a refusal here rolls the invoice back too. The invoice must be
-- the job's own: of the job's customer, not annulled, with one line for each VAT rate of the
-- job's materials, each of that rate's generic product, and held by no other job. Only a job of
-- the session's branch is confirmed. Result: the job's id; -1 no such job or no invoice; -2 the
-- job is no longer pending (confirmed or annulled); -3 the invoice is not this job's; -4 the job
-- is another branch's; -5 the stored bonus is below 0 or of 100 or more (stored before the saves
-- refused it): the job is edited first; -6 a line of the invoice is not at the job's price for its
-- rate (one unit at the rate's net less the job's bonus, rounded once; the highest rate's line also
-- with the other costs raised by the surcharge of the invoice's list, rounded once); -20 without
-- the right.
CREATE OR REPLACE PROCEDURE setVentasTableroConfirmado(IN TableroId INT, IN pFacturaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vEstado, vCliente, vSucursal, vFactura, vOtros, vEsperadas, vLineas, vDistintos, vPropias INT;
  DECLARE vBonif, vOtrosGastos, vRecargo DECIMAL(19,4);
  DECLARE vMal INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnVentasTablerosConfirmar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pFacturaId, 0) <= 0 OR NOT EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId = pFacturaId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT tesTableroEstadoId, cliClienteId, sucSucursalId, talBonif INTO vEstado, vCliente, vSucursal, vBonif
    FROM vel_tablero WHERE talTableroId = TableroId FOR UPDATE;
  IF vEstado IS NULL OR vEstado <> 1 OR vSucursal <> fnSucursalSesion() THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IF(vEstado IS NULL, -1, IF(vEstado <> 1, -2, -4)) AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnTableroBonificacionValida(vBonif) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  -- The invoice row is locked, and the jobs holding it read under lock, so that two jobs
  -- confirmed at once cannot both take it.
  SELECT COUNT(*) INTO vFactura FROM vel_facturaventa
   WHERE fvtFacturaVentaId = pFacturaId AND cliClienteId <=> vCliente AND fvtAnulada = 0 FOR UPDATE;
  SELECT COUNT(*) INTO vOtros FROM vel_tablero WHERE fvtFacturaVentaId = pFacturaId AND talTableroId <> TableroId FOR UPDATE;
  -- One line for each of the job's rates, each of that rate's generic product.
  SELECT GREATEST(COUNT(DISTINCT talAlicIva), 1) INTO vEsperadas FROM vel_tablerorenglon WHERE talTableroId = TableroId;
  SELECT COUNT(*), COUNT(DISTINCT r.prdProductoId), SUM(e.prd IS NOT NULL) INTO vLineas, vDistintos, vPropias
    FROM vel_renglonfacventa r
    LEFT JOIN (SELECT DISTINCT fnTableroProductoDeTasa(x.talAlicIva) AS prd
                 FROM (SELECT talAlicIva FROM vel_tablerorenglon WHERE talTableroId = TableroId
                       UNION ALL
                       SELECT NULL FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM vel_tablerorenglon WHERE talTableroId = TableroId)) x) e
           ON e.prd = r.prdProductoId
   WHERE r.fvtFacturaVentaId = pFacturaId;
  IF vFactura = 0 OR vOtros > 0 OR vLineas <> vEsperadas OR vDistintos <> vEsperadas OR IFNULL(vPropias, 0) <> vEsperadas THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  -- The prices the invoice bills are the job's own: computed here, never taken as sent.
  SELECT IFNULL(SUM(torImporte), 0) INTO vOtrosGastos FROM vel_tablerootrosgastos WHERE talTableroId = TableroId;
  SELECT IFNULL((SELECT c.cloRecargo FROM vel_facturaventa f JOIN vel_catalogo c ON c.cloCatalogoId = f.fvtListaPreciosId
                  WHERE f.fvtFacturaVentaId = pFacturaId), 0) INTO vRecargo;
  SELECT COUNT(*) INTO vMal
    FROM vel_renglonfacventa r
    JOIN (SELECT fnTableroProductoDeTasa(t.tasa) AS prd,
                 fnConIvaBonificado(t.neto, vBonif)
                 + IF(t.tasa <=> (SELECT MAX(talAlicIva) FROM vel_tablerorenglon WHERE talTableroId = TableroId),
                      ROUND(vOtrosGastos * (100 + vRecargo) / 100, 2), 0) AS precio
            FROM (SELECT talAlicIva AS tasa, SUM(talSTotalSinIVA) AS neto FROM vel_tablerorenglon
                   WHERE talTableroId = TableroId GROUP BY talAlicIva
                  UNION ALL
                  SELECT NULL, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM vel_tablerorenglon WHERE talTableroId = TableroId)) t) e
      ON e.prd = r.prdProductoId
   WHERE r.fvtFacturaVentaId = pFacturaId AND NOT (r.rfvPrecioUnitario = e.precio AND r.rfvCantidad = 1);
  IF vMal > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_tablero SET tesTableroEstadoId = 2, fvtFacturaVentaId = pFacturaId WHERE talTableroId = TableroId;
  IF vPropia THEN COMMIT; END IF;
  SELECT TableroId AS Resultado;
END$$

-- Search lists. pAccion: 2, 3 and 7 (edit, delete, confirm) list pending jobs only; 4 and 8
-- (print, profitability) every job but the annulled ones. The window sends the user's branch
-- (pSucursal; 0 every branch, for print and profitability only): the jobs that may be changed are
-- those of the session's own branch, whatever branch is sent.
CREATE OR REPLACE FUNCTION fnTableroEnBusqueda(pEstado INT, pAccion INT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(pAccion IN (2, 3, 7), pEstado = 1, pEstado <> 3);
END$$

CREATE OR REPLACE FUNCTION fnTableroDeSucursal(pSucTablero INT, pAccion INT, pSucursal INT, pSucSesion INT) RETURNS TINYINT
  DETERMINISTIC
BEGIN
  RETURN IF(pAccion IN (2, 3, 7), pSucTablero <=> pSucSesion, IFNULL(pSucursal, 0) = 0 OR pSucTablero = pSucursal);
END$$

CREATE OR REPLACE PROCEDURE getVentasTablerosUltimas(IN pCantidad INT, IN pCliente INT, IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vSesion INT DEFAULT fnSucursalSesion();
  DECLARE vCantidad INT DEFAULT GREATEST(IFNULL(pCantidad, 10), 0);
  SELECT t.talTableroId, t.audFecCrea, t.talFechaEntrega, t.talImporteTotal, t.audUser, t.talNombre, e.tesEstado
    FROM vel_tablero t JOIN vel_tableroestado e ON e.tesTableroEstadoId = t.tesTableroEstadoId
   WHERE (IFNULL(pCliente, 0) <= 0 OR t.cliClienteId = pCliente) AND fnTableroEnBusqueda(t.tesTableroEstadoId, pAccion)
     AND fnTableroDeSucursal(t.sucSucursalId, pAccion, pSucursal, vSesion)
   ORDER BY t.talTableroId DESC
   LIMIT vCantidad;
END$$

-- By dates: pFechaCreacion 1 the creation date; 0 the print date, which is not stored, so the
-- job's own date stands for it.
CREATE OR REPLACE PROCEDURE getVentasTablerosFecha(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pCliente INT, IN pAccion INT,
    IN pSucursal INT, IN pFechaCreacion INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vSesion INT DEFAULT fnSucursalSesion();
  DECLARE vDesde DATE DEFAULT STR_TO_DATE(pDesde, '%Y%m%d');
  DECLARE vHasta DATE DEFAULT STR_TO_DATE(pHasta, '%Y%m%d');
  SELECT t.talTableroId, t.audFecCrea, t.talFechaEntrega, t.talImporteTotal, t.audUser, t.talNombre, e.tesEstado
    FROM vel_tablero t JOIN vel_tableroestado e ON e.tesTableroEstadoId = t.tesTableroEstadoId
   WHERE IF(IFNULL(pFechaCreacion, 1) = 1, t.audFecCrea >= vDesde AND t.audFecCrea < vHasta + INTERVAL 1 DAY,
            t.talFecha BETWEEN vDesde AND vHasta)
     AND (IFNULL(pCliente, 0) <= 0 OR t.cliClienteId = pCliente) AND fnTableroEnBusqueda(t.tesTableroEstadoId, pAccion)
     AND fnTableroDeSucursal(t.sucSucursalId, pAccion, pSucursal, vSesion)
   ORDER BY t.talTableroId DESC;
END$$

CREATE OR REPLACE PROCEDURE getVentasTablerosUsuario(IN pUsuario VARCHAR(80), IN pCliente INT, IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vSesion INT DEFAULT fnSucursalSesion();
  SELECT t.talTableroId, t.audFecCrea, t.talFechaEntrega, t.talImporteTotal, t.audUser, t.talNombre, e.tesEstado
    FROM vel_tablero t JOIN vel_tableroestado e ON e.tesTableroEstadoId = t.tesTableroEstadoId
   WHERE t.audUser = pUsuario
     AND (IFNULL(pCliente, 0) <= 0 OR t.cliClienteId = pCliente) AND fnTableroEnBusqueda(t.tesTableroEstadoId, pAccion)
     AND fnTableroDeSucursal(t.sucSucursalId, pAccion, pSucursal, vSesion)
   ORDER BY t.talTableroId DESC;
END$$

CREATE OR REPLACE PROCEDURE getVentasTablerosNumero(IN pDesde INT, IN pHasta INT, IN pCliente INT, IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vSesion INT DEFAULT fnSucursalSesion();
  SELECT t.talTableroId, t.audFecCrea, t.talFechaEntrega, t.talImporteTotal, t.audUser, t.talNombre, e.tesEstado
    FROM vel_tablero t JOIN vel_tableroestado e ON e.tesTableroEstadoId = t.tesTableroEstadoId
   WHERE t.talTableroId BETWEEN IFNULL(pDesde, 0) AND IF(IFNULL(pHasta, 0) = 0, 2147483647, pHasta)
     AND (IFNULL(pCliente, 0) <= 0 OR t.cliClienteId = pCliente) AND fnTableroEnBusqueda(t.tesTableroEstadoId, pAccion)
     AND fnTableroDeSucursal(t.sucSucursalId, pAccion, pSucursal, vSesion)
   ORDER BY t.talTableroId DESC;
END$$

-- The confirmed jobs, for the material request and return windows.
CREATE OR REPLACE PROCEDURE getVentasTablerosConfirmados()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.talTableroId, CONCAT(t.talTableroId, ' - ', t.talNombre, ' - ', c.cliNombre) AS talNombre
    FROM vel_tablero t JOIN vel_clientes c ON c.cliClienteId = t.cliClienteId
   WHERE t.tesTableroEstadoId = 2
   ORDER BY t.talTableroId DESC;
END$$

DELIMITER ;
