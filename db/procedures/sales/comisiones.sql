DELIMITER $$
-- Commission settlements: what salesmen earn on collected documents and customers on the
-- documents issued to them.
--
-- Earning: an invoice's fvtComisionTotal is the sum of its goods lines' subtotal times their
-- commission percentage; each collected line (vel_cobrofactura) earns its share of its document's
-- commission (the collected amount over the document's total). Both are written here by triggers,
-- whatever procedure stores the invoice or the collection.
--
-- Salesman settlement ("addVentaComisiones"): raises each line's cfaComisionPagada by the amount
-- paid, under a lock on the line, never beyond cfaComision nor below 0. A credit-note row comes
-- from the window with its sign turned (a deduction): the amount applied to the line is that
-- value with its sign turned back. Codes: the new settlement's id; -1 no salesman, no date or no
-- row; -2 a row would pay more than is owed (or less than nothing); -3 a row is not a line of
-- that salesman or its kind does not match; -20 no right.
--
-- Customer settlement ("addVentaComisionesCliente"): pays the ticked documents' commissions out
-- of one of the caller's cash boxes (setMovimientoCaja with the balance check): -21 when the box
-- lacks the money, -16 when the box is not the caller's, -3 a document settled already.

-- The salesman who earns a collected line: the document's, else the customer's.
CREATE OR REPLACE FUNCTION fnComisionVendedorLinea(pCobroFacturaId INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT COALESCE(f.venVendedorId, nd.venVendedorId, nc.ncvVendedorId, cl.venVendedorId)
            FROM vel_cobrofactura cf
            JOIN vel_cobro c ON c.cobCobroId = cf.cobCobroId
            JOIN vel_clientes cl ON cl.cliClienteId = c.cliClienteId
            LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId
            LEFT JOIN vel_notadebitoventa nd ON nd.ndvNotaDebitoId = cf.ndvNotaDebitoId
            LEFT JOIN vel_notacreditoventa nc ON nc.ncvNotaCreditoId = cf.ncvNotaCreditoId
           WHERE cf.cfaCobroFacturaId = pCobroFacturaId);
END$$

-- The share of a document's commission that a collected amount earns.
CREATE OR REPLACE FUNCTION fnComisionCobrada(pTipo VARCHAR(4), pFacturaId INT, pNotaCreditoId INT,
                                             pMonto DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  DECLARE vCom, vTotal DECIMAL(19,4);
  IF pTipo = 'FV' THEN
    SELECT fvtComisionTotal, fvtTotal INTO vCom, vTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = pFacturaId;
  ELSEIF pTipo = 'NC' THEN
    SELECT IFNULL((SELECT SUM(ROUND(r.rnvSubTotal * r.rnvComision / 100, 2)) FROM vel_renglonnotacredito r
                    WHERE r.ncvNotaCreditoId = n.ncvNotaCreditoId), 0), n.ncvTotal
      INTO vCom, vTotal FROM vel_notacreditoventa n WHERE n.ncvNotaCreditoId = pNotaCreditoId;
  END IF;
  IF IFNULL(vTotal, 0) = 0 THEN
    RETURN 0;
  END IF;
  RETURN ROUND(IFNULL(vCom, 0) * IFNULL(pMonto, 0) / vTotal, 2);
END$$

CREATE OR REPLACE TRIGGER trgRenglonFacVentaComisionAlta AFTER INSERT ON vel_renglonfacventa FOR EACH ROW
BEGIN
  IF NEW.rfvAcopio = 0 AND NEW.rfvComision <> 0 THEN
    UPDATE vel_facturaventa SET fvtComisionTotal = fvtComisionTotal + ROUND(NEW.rfvSubTotal * NEW.rfvComision / 100, 2)
     WHERE fvtFacturaVentaId = NEW.fvtFacturaVentaId;
  END IF;
END$$

CREATE OR REPLACE TRIGGER trgRenglonFacVentaComisionBaja AFTER DELETE ON vel_renglonfacventa FOR EACH ROW
BEGIN
  IF OLD.rfvAcopio = 0 AND OLD.rfvComision <> 0 THEN
    UPDATE vel_facturaventa SET fvtComisionTotal = fvtComisionTotal - ROUND(OLD.rfvSubTotal * OLD.rfvComision / 100, 2)
     WHERE fvtFacturaVentaId = OLD.fvtFacturaVentaId;
  END IF;
END$$

CREATE OR REPLACE TRIGGER trgCobroFacturaComision BEFORE INSERT ON vel_cobrofactura FOR EACH ROW
BEGIN
  IF NEW.cfaComision = 0 THEN
    SET NEW.cfaComision = fnComisionCobrada(NEW.cfaTipo, NEW.fvtFacturaVentaId, NEW.ncvNotaCreditoId, NEW.cfaMonto);
  END IF;
END$$

-- The columns of a collected line as the settlement window shows it.
CREATE OR REPLACE PROCEDURE getVentasComisionesAPagar(IN pVendedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cf.cfaCobroFacturaId, TRIM(cl.cliNombre) AS cliNombre, cf.cfaTipo AS Doc, IFNULL(t.tptLetra, '') AS tptLetra,
         COALESCE(f.fvtNroFactura, nd.ndvNroFactura, nc.ncvNroFactura) AS fvtNroFactura,
         DATE_FORMAT(COALESCE(f.fvtFechaImpresion, nd.ndvFechaImpresion, nc.ncvFechaImpresion), '%d/%m/%Y') AS fvtFechaImpresion,
         COALESCE(f.fvtTotal, nd.ndvTotal, nc.ncvTotal) AS fvtTotal,
         IFNULL(f.fvtComisionTotal, 0) AS fvtComisionTotal,
         c.cobCobroId, c.cobNro, c.cobFecha, c.cobMonto, cu.cuvNroCuota, cu.cuvMonto, cu.cuvComision,
         cf.cfaMonto, cf.cfaComision, cf.cfaComisionPagada, cf.cfaComision - cf.cfaComisionPagada AS Deuda
    FROM vel_cobrofactura cf
    JOIN vel_cobro c ON c.cobCobroId = cf.cobCobroId AND c.cobAnulado = 0
    JOIN vel_clientes cl ON cl.cliClienteId = c.cliClienteId
    LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId AND cf.cfaTipo = 'FV'
    LEFT JOIN vel_notadebitoventa nd ON nd.ndvNotaDebitoId = cf.ndvNotaDebitoId AND cf.cfaTipo = 'ND'
    LEFT JOIN vel_notacreditoventa nc ON nc.ncvNotaCreditoId = cf.ncvNotaCreditoId AND cf.cfaTipo = 'NC'
    LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, nd.tpfTipoFacturaId, nc.tpfTipoFacturaId)
    LEFT JOIN vel_cuotasventa cu ON cu.cuvCuotaVentaId = cf.cuvCuotaVentaId
   WHERE cf.cfaComision > cf.cfaComisionPagada
     AND COALESCE(f.venVendedorId, nd.venVendedorId, nc.ncvVendedorId, cl.venVendedorId) = pVendedorId
   ORDER BY c.cobFecha, c.cobCobroId, cf.cfaCobroFacturaId;
END$$

CREATE OR REPLACE PROCEDURE addVentaComisiones(IN dtmFecha VARCHAR(8), IN intVendedorId INT, IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vFecha DATE;
  DECLARE vId, vMal INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnLiquidarComisiones') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IF(dtmFecha REGEXP '^[0-9]{8}$', STR_TO_DATE(dtmFecha, '%Y%m%d'), NULL);
  IF vFecha IS NULL OR NOT EXISTS (SELECT 1 FROM vel_vendedores WHERE venVendedorId = intVendedorId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('comRen', RenglonesXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpComRen;
  CREATE TEMPORARY TABLE tmpComRen (
    crNro INT NOT NULL PRIMARY KEY,
    crCobroId INT NOT NULL,
    crTipo VARCHAR(4) NOT NULL,
    crPago DECIMAL(19,4) NOT NULL,
    crAplicado DECIMAL(19,4) NOT NULL DEFAULT 0,
    crTipoLinea VARCHAR(4) NULL,
    crVendedor INT NULL,
    crComision DECIMAL(19,4) NULL,
    crPagada DECIMAL(19,4) NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpComRen (crNro, crCobroId, crTipo, crPago)
    SELECT xfNro, IFNULL(fnXmlEntero(xfXml, 'CobroID'), 0), IFNULL(fnXmlAtributo(xfXml, 'Tipo'), ''),
           IFNULL(fnXmlDecimal(xfXml, 'Comision'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'comRen';
  IF ROW_COUNT() = 0 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE tmpComRen SET crAplicado = IF(crTipo = 'NC', -crPago, crPago);

  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_comision', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  -- The lines, locked in id order; what they owe is read under the lock.
  UPDATE tmpComRen r
    JOIN (SELECT cfaCobroFacturaId, cfaTipo, cfaComision, cfaComisionPagada FROM vel_cobrofactura
           WHERE cfaCobroFacturaId IN (SELECT crCobroId FROM tmpComRen) ORDER BY cfaCobroFacturaId FOR UPDATE) cf
      ON cf.cfaCobroFacturaId = r.crCobroId
     SET r.crTipoLinea = cf.cfaTipo, r.crComision = cf.cfaComision, r.crPagada = cf.cfaComisionPagada;
  UPDATE tmpComRen SET crVendedor = fnComisionVendedorLinea(crCobroId);
  SELECT COUNT(*) INTO vMal FROM tmpComRen
   WHERE crTipoLinea IS NULL OR BINARY crTipoLinea <> BINARY crTipo OR IFNULL(crVendedor, 0) <> intVendedorId;
  IF vMal > 0 OR (SELECT COUNT(*) FROM tmpComRen) <> (SELECT COUNT(DISTINCT crCobroId) FROM tmpComRen) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM tmpComRen WHERE crPagada + crAplicado > crComision OR crPagada + crAplicado < 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_comision (comFecha, comVendedorId, comTotal)
    SELECT vFecha, intVendedorId, SUM(crPago) FROM tmpComRen;
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_comisionrenglon (comComisionId, cfaCobroFacturaId, crnTipo, crnPagado, crnAplicado)
    SELECT vId, crCobroId, crTipo, crPago, crAplicado FROM tmpComRen ORDER BY crNro;
  UPDATE vel_cobrofactura cf JOIN tmpComRen r ON r.crCobroId = cf.cfaCobroFacturaId
     SET cf.cfaComisionPagada = cf.cfaComisionPagada + r.crAplicado;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpComRen;
  SELECT vId AS Resultado;
END$$

-- Deleting a salesman settlement takes back what it paid on each line. 1, -1 not found, -20.
CREATE OR REPLACE PROCEDURE deleteComision(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnEliminarLiquidacion') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT comComisionId INTO vId FROM vel_comision WHERE comComisionId = pId FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_cobrofactura cf
    JOIN (SELECT cfaCobroFacturaId, SUM(crnAplicado) AS aplicado FROM vel_comisionrenglon
           WHERE comComisionId = pId GROUP BY cfaCobroFacturaId) r ON r.cfaCobroFacturaId = cf.cfaCobroFacturaId
     SET cf.cfaComisionPagada = cf.cfaComisionPagada - r.aplicado;
  DELETE FROM vel_comision WHERE comComisionId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getComisionesById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT comComisionId, DATE_FORMAT(comFecha, '%d/%m/%Y') AS comFecha, comVendedorId, comTotal
    FROM vel_comision WHERE comComisionId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonesComisionesById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cf.cfaCobroFacturaId, TRIM(cl.cliNombre) AS cliNombre, cf.cfaTipo AS Doc, IFNULL(t.tptLetra, '') AS tptLetra,
         COALESCE(f.fvtNroFactura, nd.ndvNroFactura, nc.ncvNroFactura) AS fvtNroFactura,
         DATE_FORMAT(COALESCE(f.fvtFechaImpresion, nd.ndvFechaImpresion, nc.ncvFechaImpresion), '%d/%m/%Y') AS fvtFechaImpresion,
         COALESCE(f.fvtTotal, nd.ndvTotal, nc.ncvTotal) AS fvtTotal,
         IFNULL(f.fvtComisionTotal, 0) AS fvtComisionTotal,
         c.cobCobroId, c.cobNro, c.cobFecha, c.cobMonto, cu.cuvNroCuota, cu.cuvMonto, cu.cuvComision,
         cf.cfaMonto, cf.cfaComision, cf.cfaComisionPagada, cf.cfaComision - cf.cfaComisionPagada AS Deuda,
         r.crnPagado AS Pagado
    FROM vel_comisionrenglon r
    JOIN vel_cobrofactura cf ON cf.cfaCobroFacturaId = r.cfaCobroFacturaId
    JOIN vel_cobro c ON c.cobCobroId = cf.cobCobroId
    JOIN vel_clientes cl ON cl.cliClienteId = c.cliClienteId
    LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId AND cf.cfaTipo = 'FV'
    LEFT JOIN vel_notadebitoventa nd ON nd.ndvNotaDebitoId = cf.ndvNotaDebitoId AND cf.cfaTipo = 'ND'
    LEFT JOIN vel_notacreditoventa nc ON nc.ncvNotaCreditoId = cf.ncvNotaCreditoId AND cf.cfaTipo = 'NC'
    LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, nd.tpfTipoFacturaId, nc.tpfTipoFacturaId)
    LEFT JOIN vel_cuotasventa cu ON cu.cuvCuotaVentaId = cf.cuvCuotaVentaId
   WHERE r.comComisionId = pId
   ORDER BY r.crnComisionRenglonId;
END$$

CREATE OR REPLACE PROCEDURE getComisionesByDate(IN pVendedorId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT comComisionId, DATE_FORMAT(comFecha, '%d/%m/%Y') AS comFecha, comTotal AS suma
    FROM vel_comision
   WHERE comVendedorId = pVendedorId
     AND comFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d')
   ORDER BY comFecha, comComisionId;
END$$

-- The commission report's rows for a report session: the settlement pId when no period is given
-- (the report's dates are then day zero), otherwise every settlement of the period, only the
-- lines of documents held for their profitability when pId is 1.
CREATE OR REPLACE PROCEDURE RPTLiquidarComisiones(IN pSesion CHAR(36) CHARACTER SET ascii, IN pId INT, IN pDesde DATE, IN pHasta DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPorPeriodo TINYINT DEFAULT IFNULL(pDesde, DATE '1899-12-30') > DATE '1899-12-30';
  DELETE FROM vel_rptliquidarcomisiones WHERE rptSesion = pSesion;
  INSERT INTO vel_rptliquidarcomisiones (rptSesion, rlcRenglon, comComisionId, comFecha, venVendedorId, venNombre,
      cliNombre, Doc, tptLetra, NroDoc, FechaDoc, cobCobroId, cobFecha, cfaMonto, cfaComision, Pagado)
    SELECT pSesion, ROW_NUMBER() OVER (ORDER BY v.venNombre, co.comFecha, co.comComisionId, r.crnComisionRenglonId),
           co.comComisionId, co.comFecha, co.comVendedorId, v.venNombre, TRIM(cl.cliNombre), cf.cfaTipo,
           IFNULL(t.tptLetra, ''), COALESCE(f.fvtNroFactura, nd.ndvNroFactura, nc.ncvNroFactura),
           DATE(COALESCE(f.fvtFechaImpresion, nd.ndvFechaImpresion, nc.ncvFechaImpresion)),
           c.cobCobroId, c.cobFecha, cf.cfaMonto, cf.cfaComision, r.crnPagado
      FROM vel_comision co
      JOIN vel_vendedores v ON v.venVendedorId = co.comVendedorId
      JOIN vel_comisionrenglon r ON r.comComisionId = co.comComisionId
      JOIN vel_cobrofactura cf ON cf.cfaCobroFacturaId = r.cfaCobroFacturaId
      JOIN vel_cobro c ON c.cobCobroId = cf.cobCobroId
      JOIN vel_clientes cl ON cl.cliClienteId = c.cliClienteId
      LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId AND cf.cfaTipo = 'FV'
      LEFT JOIN vel_notadebitoventa nd ON nd.ndvNotaDebitoId = cf.ndvNotaDebitoId AND cf.cfaTipo = 'ND'
      LEFT JOIN vel_notacreditoventa nc ON nc.ncvNotaCreditoId = cf.ncvNotaCreditoId AND cf.cfaTipo = 'NC'
      LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, nd.tpfTipoFacturaId, nc.tpfTipoFacturaId)
     WHERE IF(vPorPeriodo, co.comFecha BETWEEN pDesde AND pHasta AND (IFNULL(pId, 0) <> 1 OR f.mavMotivoId = 5),
              co.comComisionId = pId);
END$$

-- Customer side ---------------------------------------------------------------------------------

-- The customer's documents whose commission is due up to the last day and not settled yet:
-- printed invoices and credit notes, not annulled, of a customer with a commission type.
CREATE OR REPLACE PROCEDURE getVentasComisionesTodasByCliId(IN pCliId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vHasta DATE DEFAULT STR_TO_DATE(pHasta, '%Y%m%d');
  SELECT d.fvtFacturaVentaId, d.cliComTipoId, d.cliComListaId, d.DOC FROM (
    SELECT 'FV' AS DOC, f.fvtFacturaVentaId, c.cliComTipoId, IFNULL(c.cliComListaId, 0) AS cliComListaId,
           f.fvtFechaImpresion AS fecha
      FROM vel_facturaventa f JOIN vel_clientes c ON c.cliClienteId = f.cliClienteId
     WHERE f.cliClienteId = pCliId AND c.cliComTipoId IS NOT NULL AND f.fvtAnulada = 0
       AND f.fvtFechaImpresion IS NOT NULL AND DATE(f.fvtFechaImpresion) <= vHasta
       AND NOT EXISTS (SELECT 1 FROM vel_comisionclienterenglon r WHERE r.ccrDoc = 'FV' AND r.ccrDocId = f.fvtFacturaVentaId)
    UNION ALL
    SELECT 'NC', n.ncvNotaCreditoId, c.cliComTipoId, IFNULL(c.cliComListaId, 0), n.ncvFechaImpresion
      FROM vel_notacreditoventa n JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
     WHERE n.cliClienteId = pCliId AND c.cliComTipoId IS NOT NULL AND n.ncvAnulada = 0
       AND n.ncvFechaImpresion IS NOT NULL AND DATE(n.ncvFechaImpresion) <= vHasta
       AND NOT EXISTS (SELECT 1 FROM vel_comisionclienterenglon r WHERE r.ccrDoc = 'NC' AND r.ccrDocId = n.ncvNotaCreditoId)
  ) d ORDER BY d.fecha, d.DOC, d.fvtFacturaVentaId;
END$$

-- Settles one document's rate. The document id alone does not say whether it is an invoice or a
-- credit note, so the rate is written for the unsettled invoice and credit note of that id whose
-- customer has a commission type and this commission list.
CREATE OR REPLACE PROCEDURE setComisionClienteDoc(IN pListaId INT, IN pDocId INT, IN pMinima TINYINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vLista INT DEFAULT NULLIF(pListaId, 0);
  DECLARE vCom DECIMAL(19,4);
  -- Rate of the customer's commission list; by "minimum list" the document's own price list
  -- pays less when its commission is lower.
  SELECT cloCom INTO vCom FROM vel_catalogo WHERE cloCatalogoId = vLista;
  IF pMinima THEN
    SELECT LEAST(IFNULL(vCom, 0), IFNULL(c.cloCom, IFNULL(vCom, 0))) INTO vCom
      FROM vel_facturaventa f LEFT JOIN vel_catalogo c ON c.cloCatalogoId = f.fvtListaPreciosId
     WHERE f.fvtFacturaVentaId = pDocId;
  END IF;
  INSERT INTO vel_comisionclientedoc (ccdDoc, ccdDocId, cliComTipoId, cloCatalogoId, ccdCom)
    SELECT 'FV', f.fvtFacturaVentaId, c.cliComTipoId, vLista, IFNULL(vCom, 0)
      FROM vel_facturaventa f JOIN vel_clientes c ON c.cliClienteId = f.cliClienteId
     WHERE f.fvtFacturaVentaId = pDocId AND c.cliComTipoId IS NOT NULL AND IFNULL(c.cliComListaId, 0) = IFNULL(pListaId, 0)
       AND NOT EXISTS (SELECT 1 FROM vel_comisionclienterenglon r WHERE r.ccrDoc = 'FV' AND r.ccrDocId = pDocId)
    ON DUPLICATE KEY UPDATE cliComTipoId = VALUES(cliComTipoId), cloCatalogoId = VALUES(cloCatalogoId),
                            ccdCom = VALUES(ccdCom), ccdFecha = NOW();
  INSERT INTO vel_comisionclientedoc (ccdDoc, ccdDocId, cliComTipoId, cloCatalogoId, ccdCom)
    SELECT 'NC', n.ncvNotaCreditoId, c.cliComTipoId, vLista, IFNULL(vCom, 0)
      FROM vel_notacreditoventa n JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
     WHERE n.ncvNotaCreditoId = pDocId AND c.cliComTipoId IS NOT NULL AND IFNULL(c.cliComListaId, 0) = IFNULL(pListaId, 0)
       AND NOT EXISTS (SELECT 1 FROM vel_comisionclienterenglon r WHERE r.ccrDoc = 'NC' AND r.ccrDocId = pDocId)
    ON DUPLICATE KEY UPDATE cliComTipoId = VALUES(cliComTipoId), cloCatalogoId = VALUES(cloCatalogoId),
                            ccdCom = VALUES(ccdCom), ccdFecha = NOW();
END$$

CREATE OR REPLACE PROCEDURE setVentasLiquidaComisionFactura(IN pListaId INT, IN pDocId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnComisionClienteLiquidar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setComisionClienteDoc(pListaId, pDocId, 1);
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setVentasLiquidaComisionDeLista(IN pListaId INT, IN pDocId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnComisionClienteLiquidar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setComisionClienteDoc(pListaId, pDocId, 0);
  SELECT 1 AS Resultado;
END$$

-- The customer's settled documents not yet paid, with their rate.
CREATE OR REPLACE PROCEDURE getVentasComisionesByCliId(IN pCliId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vHasta DATE DEFAULT STR_TO_DATE(pHasta, '%Y%m%d');
  SELECT d.* FROM (
    SELECT 'FV' AS DOC, f.fvtFacturaVentaId, IFNULL(c.cliComTipoId, 0) AS cliComTipoId, TRIM(c.cliNombre) AS cliNombre,
           IFNULL(tc.tcmDescrip, '') AS TipoCom, DATE_FORMAT(f.fvtFechaImpresion, '%d/%m/%Y') AS fvtFechaImpresion,
           t.tptLetra, IFNULL(p.pvtNro, 0) AS pvtNro, IFNULL(f.fvtNroFactura, 0) AS fvtNroFactura, f.fvtTotal,
           f.fvtSubTotal, IFNULL(cl.cloNombre, '') AS cloNombre, d.ccdCom AS cloCom, IFNULL(v.venNombre, '') AS venNombre,
           f.fvtFechaImpresion AS fecha
      FROM vel_comisionclientedoc d
      JOIN vel_facturaventa f ON f.fvtFacturaVentaId = d.ccdDocId
      JOIN vel_clientes c ON c.cliClienteId = f.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
      LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = f.pvtPuntoVentaId
      LEFT JOIN vel_tipocomision tc ON tc.tcmTipoComisionId = c.cliComTipoId
      LEFT JOIN vel_catalogo cl ON cl.cloCatalogoId = d.cloCatalogoId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = f.venVendedorId
     WHERE d.ccdDoc = 'FV' AND f.cliClienteId = pCliId AND f.fvtAnulada = 0 AND DATE(f.fvtFechaImpresion) <= vHasta
       AND NOT EXISTS (SELECT 1 FROM vel_comisionclienterenglon r WHERE r.ccrDoc = 'FV' AND r.ccrDocId = f.fvtFacturaVentaId)
    UNION ALL
    SELECT 'NC', n.ncvNotaCreditoId, IFNULL(c.cliComTipoId, 0), TRIM(c.cliNombre), IFNULL(tc.tcmDescrip, ''),
           DATE_FORMAT(n.ncvFechaImpresion, '%d/%m/%Y'), t.tptLetra, IFNULL(p.pvtNro, 0), IFNULL(n.ncvNroFactura, 0),
           n.ncvTotal, n.ncvSubTotal, IFNULL(cl.cloNombre, ''), d.ccdCom, IFNULL(v.venNombre, ''), n.ncvFechaImpresion
      FROM vel_comisionclientedoc d
      JOIN vel_notacreditoventa n ON n.ncvNotaCreditoId = d.ccdDocId
      JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
      LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
      LEFT JOIN vel_tipocomision tc ON tc.tcmTipoComisionId = c.cliComTipoId
      LEFT JOIN vel_catalogo cl ON cl.cloCatalogoId = d.cloCatalogoId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = n.ncvVendedorId
     WHERE d.ccdDoc = 'NC' AND n.cliClienteId = pCliId AND n.ncvAnulada = 0 AND DATE(n.ncvFechaImpresion) <= vHasta
       AND NOT EXISTS (SELECT 1 FROM vel_comisionclienterenglon r WHERE r.ccrDoc = 'NC' AND r.ccrDocId = n.ncvNotaCreditoId)
  ) d ORDER BY d.fecha, d.DOC, d.fvtFacturaVentaId;
END$$

CREATE OR REPLACE PROCEDURE addVentaComisionesCliente(IN ClienteId INT, IN RenglonesXML LONGTEXT, IN pNota VARCHAR(512),
                                                      IN CentroId INT, IN CajaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId, vMov INT;
  DECLARE vTotal DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnComisionClienteLiquidar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_clientes WHERE cliClienteId = ClienteId)
     OR NOT EXISTS (SELECT 1 FROM vel_centrocosto WHERE cenCentroCostoId = CentroId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnCajaBancoCajaDelUsuario(CajaId, NULL) THEN
    SELECT -16 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('comCli', RenglonesXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpComCli;
  CREATE TEMPORARY TABLE tmpComCli (
    ccNro INT NOT NULL PRIMARY KEY,
    ccDoc VARCHAR(4) NOT NULL,
    ccDocId INT NOT NULL,
    ccTipo INT NULL,
    ccCom DECIMAL(19,4) NOT NULL,
    ccPago DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpComCli (ccNro, ccDoc, ccDocId, ccTipo, ccCom, ccPago)
    SELECT xfNro, IFNULL(fnXmlAtributo(xfXml, 'Doc'), ''), IFNULL(fnXmlEntero(xfXml, 'fvtFacturaVentaId'), 0),
           fnXmlEntero(xfXml, 'cliComTipoId'), IFNULL(fnXmlDecimal(xfXml, 'vccrCom'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Pago'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'comCli';
  IF ROW_COUNT() = 0 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- Every row must be a document of this customer.
  IF EXISTS (SELECT 1 FROM tmpComCli t
              WHERE NOT (t.ccDoc = 'FV' AND EXISTS (SELECT 1 FROM vel_facturaventa f
                                                    WHERE f.fvtFacturaVentaId = t.ccDocId AND f.cliClienteId = ClienteId))
                AND NOT (t.ccDoc = 'NC' AND EXISTS (SELECT 1 FROM vel_notacreditoventa n
                                                    WHERE n.ncvNotaCreditoId = t.ccDocId AND n.cliClienteId = ClienteId))) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT SUM(ccPago) INTO vTotal FROM tmpComCli;

  IF vPropia THEN START TRANSACTION; END IF;
  IF EXISTS (SELECT 1 FROM vel_comisionclienterenglon r JOIN tmpComCli t ON t.ccDoc = r.ccrDoc AND t.ccDocId = r.ccrDocId
              FOR UPDATE) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  -- The money leaves the box (or, when credit notes outweigh, comes back into it).
  CALL setMovimientoCaja(CajaId, CentroId, 1, 0, IF(vTotal < 0, -vTotal, 0), IF(vTotal > 0, vTotal, 0), 0, 0, NOW(),
                         CONCAT('Comisión de cliente ', ClienteId), NULL, 1, 1, vMov);
  IF vMov < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vMov AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_comisioncliente (cliClienteId, cocTotal, cocNota, cajCajaId, cenCentroCostoId, movMovimientosId)
    VALUES (ClienteId, vTotal, NULLIF(pNota, ''), CajaId, CentroId, vMov);
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_comisionclienterenglon (cocComisionClienteId, ccrDoc, ccrDocId, cliComTipoId, ccrCom, ccrPago)
    SELECT vId, ccDoc, ccDocId, ccTipo, ccCom, ccPago FROM tmpComCli ORDER BY ccNro;
  IF vPropia THEN COMMIT; END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpComCli;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getVentasLiquidacionesByCliId(IN pCliId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cocComisionClienteId, DATE_FORMAT(audFecCrea, '%d/%m/%Y %H:%i') AS audFecCrea, cocTotal,
         IFNULL(audUser, '') AS audUser, IFNULL(cocNota, '') AS cocNota
    FROM vel_comisioncliente
   WHERE cliClienteId = pCliId
     AND audFecCrea >= STR_TO_DATE(pDesde, '%Y%m%d') AND audFecCrea < STR_TO_DATE(pHasta, '%Y%m%d') + INTERVAL 1 DAY
   ORDER BY cocComisionClienteId;
END$$

CREATE OR REPLACE PROCEDURE getVentasComisionClienteById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT TRIM(c.cliNombre) AS cliNombre, k.cajCajaId, IFNULL(k.cenCentroCostoId, 0) AS CentroId, k.cocTotal,
         IFNULL(k.cocNota, '') AS cocNota
    FROM vel_comisioncliente k JOIN vel_clientes c ON c.cliClienteId = k.cliClienteId
   WHERE k.cocComisionClienteId = pId;
END$$

-- The rows of a stored settlement. fvtTotal is the subtotal the commission was paid on (the
-- window computes the shown commission from it and the rate), ccrPago what was paid.
CREATE OR REPLACE PROCEDURE getVentasRengComiCliByComId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.ccrDoc AS DOC, r.ccrDocId AS fvtFacturaVentaId, TRIM(c.cliNombre) AS cliNombre, IFNULL(tc.tcmDescrip, '') AS TipoCom,
         DATE_FORMAT(COALESCE(f.fvtFechaImpresion, n.ncvFechaImpresion), '%d/%m/%Y') AS fvtFechaImpresion,
         IFNULL(t.tptLetra, '') AS tptLetra, IFNULL(p.pvtNro, 0) AS pvtNro,
         IFNULL(COALESCE(f.fvtNroFactura, n.ncvNroFactura), 0) AS fvtNroFactura,
         IFNULL(cl.cloNombre, '') AS cloNombre, r.ccrCom AS cloCom,
         COALESCE(f.fvtSubTotal, n.ncvSubTotal, 0) AS fvtTotal, IFNULL(v.venNombre, '') AS venNombre, r.ccrPago
    FROM vel_comisionclienterenglon r
    JOIN vel_comisioncliente k ON k.cocComisionClienteId = r.cocComisionClienteId
    JOIN vel_clientes c ON c.cliClienteId = k.cliClienteId
    LEFT JOIN vel_facturaventa f ON r.ccrDoc = 'FV' AND f.fvtFacturaVentaId = r.ccrDocId
    LEFT JOIN vel_notacreditoventa n ON r.ccrDoc = 'NC' AND n.ncvNotaCreditoId = r.ccrDocId
    LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, n.tpfTipoFacturaId)
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = COALESCE(f.pvtPuntoVentaId, n.pvtPuntoVentaId)
    LEFT JOIN vel_tipocomision tc ON tc.tcmTipoComisionId = r.cliComTipoId
    LEFT JOIN vel_comisionclientedoc d ON d.ccdDoc = r.ccrDoc AND d.ccdDocId = r.ccrDocId
    LEFT JOIN vel_catalogo cl ON cl.cloCatalogoId = d.cloCatalogoId
    LEFT JOIN vel_vendedores v ON v.venVendedorId = COALESCE(f.venVendedorId, n.ncvVendedorId)
   WHERE r.cocComisionClienteId = pId
   ORDER BY r.ccrRenglonId;
END$$

-- Deleting a customer settlement puts its money back into the box it came from (the window passes
-- that box, which must be the caller's) and frees its documents. 1; -1 not found; -16 the box is
-- not the caller's or not the settlement's; -21 the box lacks the money (credit notes outweighed);
-- -20 no right.
CREATE OR REPLACE PROCEDURE delVentaComisionesCliente(IN pId INT, IN pCaja INT, IN pCentro INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vCaja, vCentro, vMov, vExiste INT;
  DECLARE vTotal DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnComisionClienteEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT cocComisionClienteId, cajCajaId, cenCentroCostoId, cocTotal INTO vExiste, vCaja, vCentro, vTotal
    FROM vel_comisioncliente WHERE cocComisionClienteId = pId FOR UPDATE;
  IF vExiste IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnCajaBancoCajaDelUsuario(pCaja, NULL) OR NOT (pCaja <=> vCaja) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -16 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setMovimientoCaja(vCaja, IFNULL(vCentro, pCentro), 1, 0, IF(vTotal > 0, vTotal, 0), IF(vTotal < 0, -vTotal, 0), 0, 0,
                         NOW(), CONCAT('Eliminación de comisión de cliente ', pId), NULL, 1, 1, vMov);
  IF vMov < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vMov AS Resultado;
    LEAVE proc;
  END IF;
  DELETE d FROM vel_comisionclientedoc d
    JOIN vel_comisionclienterenglon r ON r.ccrDoc = d.ccdDoc AND r.ccrDocId = d.ccdDocId
   WHERE r.cocComisionClienteId = pId;
  DELETE FROM vel_comisioncliente WHERE cocComisionClienteId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$
DELIMITER ;
