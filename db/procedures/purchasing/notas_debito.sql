DELIMITER $$
-- Purchase debit notes (vel_notadebitocompra): a supplier's charge, one concept line, the taxes
-- of its invoice type, an instalment that payments settle, and the cheques the firm gave the
-- supplier that come back rejected. A charged cheque is marked rejected and held in the note's
-- box (one of the caller's) as a vel_chequesrechazados row naming the note, so that a sales debit
-- note can then charge it to the customer it came from; deleting the note puts every cheque back
-- where it was. Result codes: the new id or 1; -1 header not valid (supplier, type, dates,
-- number or total); -2 a tax not valid; -5 the number is in use; -6 the box is not the caller's;
-- -7 a cheque was not given to this supplier or is already rejected; -8 a cheque is charged by a
-- live note; -9 the VAT-book month lies before the note's month (the VAT-book date stored is the
-- 15th of its month, as for invoices); -20 the caller lacks the right; -35 a discount of 100 % or
-- more, or a net that is not the amount less its discount; -36 a VAT or total sent that is not
-- what the note's rows give.
-- Amounts to the cent, on add and on change alike: the net is the amount less its discount
-- (the purchase line's chain, renglones.sql), each tax the rate of its tax on that net rounded
-- once to the cent, and the VAT and the total (and the instalment) the sums of those rows; a new
-- note sends them and is refused when they differ, a change (which sends none) stores them.

CREATE OR REPLACE FUNCTION fnComprasNroNDEnUso(pProv INT, pTipo INT, pNro VARCHAR(50), pExcepto INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_notadebitocompra
                  WHERE proProveedorId = pProv AND tpfTipoFacturaId = pTipo AND ndcNotaDebitoId <> IFNULL(pExcepto, 0)
                    AND fnComprasNroNormal(ndcNroFactura) = fnComprasNroNormal(pNro));
END$$

-- What the amounts of a purchase document may be, one rule for the invoice and the credit and
-- debit notes, on adding and on changing them: none below 0 (a negative one would lower the
-- supplier's debt without a document saying so), the discount a percentage from 0 to below 100,
-- and a total sent (pTotal not NULL) exactly the sum of its parts: the net after the discounts, the
-- VAT, the other taxes, the not-taxed amount, both withholdings, the internal tax, the surcharge
-- rate, the surcharges and the perception.
CREATE OR REPLACE FUNCTION fnComprasImportesValidos(pSubTotal DECIMAL(19,4), pDto DECIMAL(19,4),
    pDtoProveedor DECIMAL(19,4), pDtoOtros DECIMAL(19,4), pSubTotalConDto DECIMAL(19,4), pImpuestos DECIMAL(19,4),
    pOtrosImpuestos DECIMAL(19,4), pNoGrabado DECIMAL(19,4), pRetIva DECIMAL(19,4), pRetIBrutos DECIMAL(19,4),
    pImpInterno DECIMAL(19,4), pSobreTasa DECIMAL(19,4), pRecargos DECIMAL(19,4), pIBrutos DECIMAL(19,4),
    pTotal DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF LEAST(IFNULL(pSubTotal, 0), IFNULL(pDtoProveedor, 0), IFNULL(pDtoOtros, 0), IFNULL(pSubTotalConDto, 0),
           IFNULL(pImpuestos, 0), IFNULL(pOtrosImpuestos, 0), IFNULL(pNoGrabado, 0), IFNULL(pRetIva, 0),
           IFNULL(pRetIBrutos, 0), IFNULL(pImpInterno, 0), IFNULL(pSobreTasa, 0), IFNULL(pRecargos, 0),
           IFNULL(pIBrutos, 0), IFNULL(pTotal, 0)) < 0
     OR IFNULL(pDto, 0) < 0 OR IFNULL(pDto, 0) >= 100 THEN
    RETURN 0;
  END IF;
  RETURN pTotal IS NULL
      OR ABS(pTotal - (IFNULL(pSubTotalConDto, 0) + IFNULL(pImpuestos, 0) + IFNULL(pOtrosImpuestos, 0) + IFNULL(pNoGrabado, 0)
                       + IFNULL(pRetIva, 0) + IFNULL(pRetIBrutos, 0) + IFNULL(pImpInterno, 0) + IFNULL(pSobreTasa, 0)
                       + IFNULL(pRecargos, 0) + IFNULL(pIBrutos, 0))) = 0;
END$$

-- The amounts of a purchase note whose total the server works out itself (its amount, discount,
-- not-taxed amount and withholdings): the documents' rule above.
CREATE OR REPLACE FUNCTION fnComprasNotaImportesValidos(pMonto DECIMAL(19,4), pDto DECIMAL(19,4), pNoGrabado DECIMAL(19,4),
    pRetIva DECIMAL(19,4), pRetIngBrut DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  -- (a discount of 100 % or more is the line's: the chain refuses it, -35)
  RETURN IFNULL(pDto, 0) >= 0 AND fnComprasImportesValidos(pMonto, 0, 0, 0, 0, 0, 0, pNoGrabado, pRetIva, pRetIngBrut, 0, 0, 0, 0, NULL);
END$$

-- The rows of a purchase document's list read into tmpXmlFilas under pLista (other taxes,
-- surcharges, instalments, discounts): the amount pAtributo of each never below 0, nor above
-- pMaximo when one is given (a percentage).
CREATE OR REPLACE FUNCTION fnComprasFilasImportesValidas(pLista VARCHAR(40), pAtributo VARCHAR(40),
    pMaximo DECIMAL(19,4)) RETURNS TINYINT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  RETURN NOT EXISTS (SELECT 1 FROM tmpXmlFilas
                      WHERE xfLista = pLista
                        AND (IFNULL(fnXmlDecimal(xfXml, pAtributo), 0) < 0
                             OR (pMaximo IS NOT NULL AND IFNULL(fnXmlDecimal(xfXml, pAtributo), 0) > pMaximo)));
END$$

-- The tax rows of a purchase note read into tmpXmlFilas under pLista: each a known tax with an
-- amount not below 0 (the same rule for adding and changing a note).
CREATE OR REPLACE FUNCTION fnComprasNotaImpuestosValidos(pLista VARCHAR(40)) RETURNS TINYINT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  RETURN NOT EXISTS (SELECT 1 FROM tmpXmlFilas x LEFT JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
                      WHERE x.xfLista = pLista AND (i.impImpuestoId IS NULL OR fnXmlDecimal(x.xfXml, 'Monto') IS NULL
                                                    OR fnXmlDecimal(x.xfXml, 'Monto') < 0));
END$$

CREATE OR REPLACE PROCEDURE addCompraNotaDebito(IN prdcPrecioUnitario DECIMAL(19,4), IN prdcDto DECIMAL(19,4),
    IN prdcPrecioUnitarioConDto DECIMAL(19,4), IN pndcTotalIva DECIMAL(19,4), IN pndcNoGrabado DECIMAL(19,4),
    IN pndcRetIva DECIMAL(19,4), IN pndcRetIngBrut DECIMAL(19,4), IN pndcTotal DECIMAL(19,4), IN pndcConcepto LONGTEXT,
    IN pndcFecha VARCHAR(8), IN pproProveedorId INT, IN ptpfTipoFacturaId INT, IN XMLImpuestos LONGTEXT, IN strXML LONGTEXT,
    IN pndcNroFactura VARCHAR(50), IN pndcFechaLibroIva VARCHAR(8), IN XMLCheques LONGTEXT, IN pcajCajaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vN, vLock INT;
  DECLARE vSub, vImp, vTotal DECIMAL(19,4);
  DECLARE vFecha, vLibro DATE;
  DECLARE vNro VARCHAR(50) DEFAULT TRIM(IFNULL(pndcNroFactura, ''));
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnComprasNotaDebitoCargar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(pndcFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pndcFecha), '%Y%m%d'), NULL);
  SET vLibro = IF(TRIM(pndcFechaLibroIva) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pndcFechaLibroIva), '%Y%m%d'), NULL);
  IF vFecha IS NULL OR vLibro IS NULL OR vNro = '' OR IFNULL(pndcTotal, 0) <= 0
     OR NOT fnComprasNotaImportesValidos(prdcPrecioUnitario, prdcDto, pndcNoGrabado, pndcRetIva, pndcRetIngBrut)
     OR NOT EXISTS (SELECT 1 FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = ptpfTipoFacturaId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vLibro = fnCompraFechaLibroIva(vLibro, vFecha);
  IF vLibro IS NULL THEN
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('ndcImp', XMLImpuestos, 'File');
  CALL setXmlFilasPlanas('ndcChe', XMLCheques, 'File');
  IF NOT fnComprasNotaImpuestosValidos('ndcImp') THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  -- The one line by the purchase line's chain (renglones.sql): its net, the amount less its
  -- discount to the cent (-35: a discount of 100 % or more, or a net sent that is not that);
  -- each tax its rate of the net to the cent, the VAT their sum and the total the net, the VAT,
  -- the not-taxed amount and both withholdings: a VAT or a total sent that is not that is
  -- refused (-36), never stored as worked out in its place.
  SET vSub = fnCompraNetoCadena(prdcPrecioUnitario, prdcDto, 0, 0, 0, 0, NULL);
  IF vSub IS NULL OR NOT (IFNULL(prdcPrecioUnitarioConDto, 0) <=> vSub) THEN
    SELECT -35 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT IFNULL(SUM(fnPorcentajeAlCentavo(vSub, i.impAlicuota)), 0) INTO vImp
    FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID') WHERE x.xfLista = 'ndcImp';
  SET vTotal = vSub + vImp + IFNULL(pndcNoGrabado, 0) + IFNULL(pndcRetIva, 0) + IFNULL(pndcRetIngBrut, 0);
  IF vTotal <= 0 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- Each tax row as the window writes it (its rate of the net, unrounded) is that row to the cent.
  SELECT COUNT(*) INTO vN FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
   WHERE x.xfLista = 'ndcImp'
     AND (ROUND(fnXmlDecimal(x.xfXml, 'Monto'), 2) <> fnPorcentajeAlCentavo(vSub, i.impAlicuota)
          OR IFNULL(fnXmlDecimal(x.xfXml, 'Ali'), i.impAlicuota) <> i.impAlicuota);
  IF IFNULL(pndcTotalIva, 0) <> vImp OR IFNULL(pndcTotal, 0) <> vTotal OR vN > 0 THEN
    SELECT -36 AS Resultado;
    LEAVE proc;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpNdcCheques;
  CREATE TEMPORARY TABLE tmpNdcCheques (tcCheque INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpNdcCheques SELECT fnXmlEntero(xfXml, 'ChequeId') FROM tmpXmlFilas
   WHERE xfLista = 'ndcChe' AND IFNULL(fnXmlEntero(xfXml, 'ChequeId'), 0) > 0;
  SELECT COUNT(*) INTO vN FROM tmpNdcCheques;
  IF vN > 0 AND NOT EXISTS (SELECT 1 FROM vel_cajausuarios WHERE cajCajaId = pcajCajaId AND usuUsuarioId = fnUsuarioSesion()) THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_notadebitocompra', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SELECT proProveedorId INTO vLock FROM vel_proveedores WHERE proProveedorId = pproProveedorId FOR UPDATE;
  IF vLock IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF fnComprasNroNDEnUso(pproProveedorId, ptpfTipoFacturaId, vNro, 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  IF vN > 0 THEN
    -- The cheques locked first, so that two notes charging one cheque wait on each other.
    SELECT COUNT(*) INTO vLock FROM vel_cheques c JOIN tmpNdcCheques t ON t.tcCheque = c.cheChequeId FOR UPDATE;
    IF (SELECT COUNT(*) FROM vel_cheques c JOIN tmpNdcCheques t ON t.tcCheque = c.cheChequeId
         WHERE c.cheEnCartera = 0 AND c.cheRechazado = 0 AND c.proProveedorId = pproProveedorId) <> vN THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -7 AS Resultado;
      LEAVE proc;
    END IF;
    IF EXISTS (SELECT 1 FROM vel_chequesrechazados r JOIN tmpNdcCheques t ON t.tcCheque = r.cheChequeId
                JOIN vel_notadebitocompra n ON n.ndcNotaDebitoId = r.ndcNotaDebitoId WHERE n.ndcAnulada = 0) THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -8 AS Resultado;
      LEAVE proc;
    END IF;
  END IF;
  INSERT INTO vel_notadebitocompra (proProveedorId, tpfTipoFacturaId, ndcNroFactura, ndcFecha, ndcFechaLibroIva, ndcConcepto, ndcMonto,
      ndcDto, ndcTotalIva, ndcNoGrabado, ndcRetIva, ndcRetIngBrut, ndcTotal, cajCajaId, sucSucursalId)
    VALUES (pproProveedorId, ptpfTipoFacturaId, vNro, vFecha, vLibro, LEFT(pndcConcepto, 512), IFNULL(prdcPrecioUnitario, 0),
      IFNULL(prdcDto, 0), vImp, IFNULL(pndcNoGrabado, 0), IFNULL(pndcRetIva, 0), IFNULL(pndcRetIngBrut, 0), vTotal,
      IF(vN > 0, pcajCajaId, NULL), fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_renglonndcompra (ndcNotaDebitoId, rdcCantidad, rdcPrecioUnitario, rdcDto, rdcPrecioUnitarioConDto)
    VALUES (vId, 1, IFNULL(prdcPrecioUnitario, 0), IFNULL(prdcDto, 0), vSub);
  INSERT INTO vel_notacompraimpuesto (ndcNotaDebitoId, impImpuestoId, incAlicuota, incBase, incTotal)
    SELECT vId, i.impImpuestoId, i.impAlicuota, vSub, fnPorcentajeAlCentavo(vSub, i.impAlicuota)
      FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
     WHERE x.xfLista = 'ndcImp' ORDER BY x.xfNro
    ON DUPLICATE KEY UPDATE incTotal = incTotal + VALUES(incTotal);
  INSERT INTO vel_cuotascompra (ndcNotaDebitoId, cucNroCuota, cucFechaVto, cucMonto) VALUES (vId, 1, vFecha, vTotal);
  IF vN > 0 THEN
    INSERT INTO vel_chequesrechazados (cheChequeId, cajCajaId, crhFecha, crhMotivo, ndcNotaDebitoId, crhCajaOrigenId)
      SELECT c.cheChequeId, pcajCajaId, vFecha, LEFT(CONCAT('NOTA DE DÉBITO DE COMPRA ', vNro), 256), vId, c.cajCajaId
        FROM vel_cheques c JOIN tmpNdcCheques t ON t.tcCheque = c.cheChequeId ORDER BY c.cheChequeId;
    UPDATE vel_cheques c JOIN tmpNdcCheques t ON t.tcCheque = c.cheChequeId SET c.cheRechazado = 1, c.cajCajaId = pcajCajaId;
  END IF;
  DROP TEMPORARY TABLE tmpNdcCheques;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Deletes a note with its line, taxes and instalment and puts its cheques back (not rejected, in
-- the box they were in), from the server's own rows. 1 deleted; 0 no such note; -1 a payment
-- uses the note; -2 a sales debit note charges one of its cheques; -20 the caller lacks the right.
CREATE OR REPLACE PROCEDURE deleteComprasNotaDebito(IN NotadebitoId INT, IN XMLCheques LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnEliminarNotaDebitoComrpas') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT ndcNotaDebitoId INTO vId FROM vel_notadebitocompra WHERE ndcNotaDebitoId = NotadebitoId FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_cuotascompra c WHERE c.ndcNotaDebitoId = vId
               AND (c.cucPagado <> 0 OR EXISTS (SELECT 1 FROM vel_pagofactura p WHERE p.cucCuotasCompra = c.cucCuotasCompra))) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_chequesrechazados r JOIN vel_notadebitoventa v ON v.ndvNotaDebitoId = r.ndvNotaDebitoId
              WHERE r.ndcNotaDebitoId = vId AND v.ndvAnulada = 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_cheques c JOIN vel_chequesrechazados r ON r.cheChequeId = c.cheChequeId
     SET c.cheRechazado = 0, c.cajCajaId = r.crhCajaOrigenId
   WHERE r.ndcNotaDebitoId = vId;
  DELETE FROM vel_chequesrechazados WHERE ndcNotaDebitoId = vId;
  DELETE FROM vel_notadebitocompra WHERE ndcNotaDebitoId = vId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Moves a note to another VAT-book month and changes its date and number: as for credit notes.
CREATE OR REPLACE PROCEDURE setComprasFechasNotaDebito(IN pId INT, IN pLibroIva VARCHAR(8), IN pFecha VARCHAR(8), IN pNro VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vProv, vTipo INT;
  DECLARE vFecha, vLibro DATE;
  DECLARE vNro VARCHAR(50) DEFAULT TRIM(IFNULL(pNro, ''));
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnContaModificarImputacionDC') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(pFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pFecha), '%Y%m%d'), NULL);
  SET vLibro = IF(TRIM(pLibroIva) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pLibroIva), '%Y%m%d'), NULL);
  IF vFecha IS NULL OR vLibro IS NULL OR vNro = '' THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vLibro = fnCompraFechaLibroIva(vLibro, vFecha);
  IF vLibro IS NULL THEN
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT proProveedorId, tpfTipoFacturaId INTO vProv, vTipo FROM vel_notadebitocompra WHERE ndcNotaDebitoId = pId;
  IF vProv IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT proProveedorId INTO vProv FROM vel_proveedores WHERE proProveedorId = vProv FOR UPDATE;
  IF fnComprasNroNDEnUso(vProv, vTipo, vNro, pId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notadebitocompra SET ndcFechaLibroIva = vLibro, ndcFecha = vFecha, ndcNroFactura = vNro WHERE ndcNotaDebitoId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Changes a stored note (no window calls it): its header, its amount and discount percentage, the
-- not-taxed amount and both withholdings, and its taxes (replaced by the list sent, each on the
-- discounted amount); the total and the open instalment follow. The charged cheques stay as they
-- are. intNDId: the note's id; -1 the note or its header not valid (unknown, annulled, another
-- supplier, dates, number, type, amounts); -2 a tax not valid; -4 a payment uses the note; -5 the
-- number is in use; -9 the VAT-book month lies before the note's month; -20 the caller lacks the
-- right.
CREATE OR REPLACE PROCEDURE updateCompraNotaDebito(IN intID INT, IN dblMonto DECIMAL(19,4), IN nccDto DECIMAL(19,4),
    IN nograbado DECIMAL(19,4), IN retiva DECIMAL(19,4), IN retingbrut DECIMAL(19,4), IN txtConcepto LONGTEXT,
    IN dtmFecha VARCHAR(8), IN cliClid INT, IN tpfTipoFacturaId INT, IN XMLImpuestos LONGTEXT, IN strXML LONGTEXT,
    IN txtNroDoc VARCHAR(20), IN dblFechaIva VARCHAR(8), OUT intNDId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vProv INT;
  DECLARE vAnulada TINYINT;
  DECLARE vSub, vImp, vTotal DECIMAL(19,4);
  DECLARE vFecha, vLibro DATE;
  DECLARE vNro VARCHAR(50) DEFAULT TRIM(IFNULL(txtNroDoc, ''));
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  SET intNDId = -1;
  IF NOT fnSesionTieneMenu('mnComprasNotaDebitoCargar') THEN
    SET intNDId = -20;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(dtmFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(dtmFecha), '%Y%m%d'), NULL);
  SET vLibro = IF(TRIM(dblFechaIva) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(dblFechaIva), '%Y%m%d'), NULL);
  IF vFecha IS NULL OR vLibro IS NULL OR vNro = '' OR dblMonto IS NULL OR nccDto IS NULL
     OR NOT fnComprasNotaImportesValidos(dblMonto, nccDto, nograbado, retiva, retingbrut)
     OR NOT EXISTS (SELECT 1 FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = tpfTipoFacturaId) THEN
    LEAVE proc;
  END IF;
  SET vLibro = fnCompraFechaLibroIva(vLibro, vFecha);
  IF vLibro IS NULL THEN
    SET intNDId = -9;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('ndcuImp', XMLImpuestos, 'File');
  IF NOT fnComprasNotaImpuestosValidos('ndcuImp') THEN
    SET intNDId = -2;
    LEAVE proc;
  END IF;
  SET vSub = fnCompraNetoCadena(dblMonto, nccDto, 0, 0, 0, 0, NULL);
  IF vSub IS NULL THEN
    SET intNDId = -35;
    LEAVE proc;
  END IF;
  SELECT IFNULL(SUM(fnPorcentajeAlCentavo(vSub, i.impAlicuota)), 0) INTO vImp
    FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID') WHERE x.xfLista = 'ndcuImp';
  SET vTotal = vSub + vImp + IFNULL(nograbado, 0) + IFNULL(retiva, 0) + IFNULL(retingbrut, 0);
  IF vTotal <= 0 THEN
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT proProveedorId, ndcAnulada INTO vProv, vAnulada FROM vel_notadebitocompra WHERE ndcNotaDebitoId = intID FOR UPDATE;
  IF vProv IS NULL OR vAnulada <> 0 OR vProv <> cliClid THEN
    IF vPropia THEN ROLLBACK; END IF;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_cuotascompra c WHERE c.ndcNotaDebitoId = intID
               AND (c.cucPagado <> 0 OR EXISTS (SELECT 1 FROM vel_pagofactura p WHERE p.cucCuotasCompra = c.cucCuotasCompra))) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNDId = -4;
    LEAVE proc;
  END IF;
  SELECT proProveedorId INTO vProv FROM vel_proveedores WHERE proProveedorId = vProv FOR UPDATE;
  IF fnComprasNroNDEnUso(vProv, tpfTipoFacturaId, vNro, intID) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNDId = -5;
    LEAVE proc;
  END IF;
  DELETE FROM vel_notacompraimpuesto WHERE ndcNotaDebitoId = intID;
  INSERT INTO vel_notacompraimpuesto (ndcNotaDebitoId, impImpuestoId, incAlicuota, incBase, incTotal)
    SELECT intID, i.impImpuestoId, i.impAlicuota, vSub, fnPorcentajeAlCentavo(vSub, i.impAlicuota)
      FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
     WHERE x.xfLista = 'ndcuImp' ORDER BY x.xfNro
    ON DUPLICATE KEY UPDATE incTotal = incTotal + VALUES(incTotal);
  UPDATE vel_renglonndcompra SET rdcPrecioUnitario = dblMonto, rdcDto = nccDto, rdcPrecioUnitarioConDto = vSub
   WHERE ndcNotaDebitoId = intID;
  UPDATE vel_notadebitocompra
     SET ndcFecha = vFecha, ndcFechaLibroIva = vLibro, ndcNroFactura = vNro, tpfTipoFacturaId = tpfTipoFacturaId,
         ndcConcepto = LEFT(txtConcepto, 512), ndcMonto = dblMonto, ndcDto = nccDto, ndcTotalIva = vImp,
         ndcNoGrabado = IFNULL(nograbado, 0), ndcRetIva = IFNULL(retiva, 0), ndcRetIngBrut = IFNULL(retingbrut, 0), ndcTotal = vTotal
   WHERE ndcNotaDebitoId = intID;
  UPDATE vel_cuotascompra SET cucMonto = vTotal, cucFechaVto = vFecha WHERE ndcNotaDebitoId = intID;
  IF vPropia THEN COMMIT; END IF;
  SET intNDId = intID;
END$$

-- Annuls a note: its cheques go back where they were (not rejected, in their box), and it leaves
-- the supplier's account, the books and the reports. A note that a payment uses, one whose cheque a
-- sales debit note charges, one already annulled or unknown is refused with an error; so is a
-- caller without the right.
CREATE OR REPLACE PROCEDURE anularComprasNotaDebito(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vAnulada TINYINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnEliminarNotaDebitoComrpas') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para anular notas de débito de compra';
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT ndcAnulada INTO vAnulada FROM vel_notadebitocompra WHERE ndcNotaDebitoId = pId FOR UPDATE;
  IF vAnulada IS NULL OR vAnulada <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La nota de débito no existe o ya está anulada';
  END IF;
  IF EXISTS (SELECT 1 FROM vel_cuotascompra c WHERE c.ndcNotaDebitoId = pId
               AND (c.cucPagado <> 0 OR EXISTS (SELECT 1 FROM vel_pagofactura p WHERE p.cucCuotasCompra = c.cucCuotasCompra))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede anular la nota de débito, la nota de débito posee un pago';
  END IF;
  IF EXISTS (SELECT 1 FROM vel_chequesrechazados r JOIN vel_notadebitoventa v ON v.ndvNotaDebitoId = r.ndvNotaDebitoId
              WHERE r.ndcNotaDebitoId = pId AND v.ndvAnulada = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede anular la nota de débito, uno de sus cheques está cargado en una nota de débito de venta';
  END IF;
  UPDATE vel_cheques c JOIN vel_chequesrechazados r ON r.cheChequeId = c.cheChequeId
     SET c.cheRechazado = 0, c.cajCajaId = r.crhCajaOrigenId
   WHERE r.ndcNotaDebitoId = pId;
  DELETE FROM vel_chequesrechazados WHERE ndcNotaDebitoId = pId;
  UPDATE vel_notadebitocompra SET ndcAnulada = 1 WHERE ndcNotaDebitoId = pId;
  IF vPropia THEN COMMIT; END IF;
END$$

-- ---------------------------------------------------------------------------------------------
-- Reads.

CREATE OR REPLACE PROCEDURE getComprasNotaDebito(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.proNombre, t.tptLetra, n.ndcTotal, n.ndcNroFactura, n.ndcConcepto, n.ndcFecha, n.ndcFechaLibroIva
    FROM vel_notadebitocompra n
    JOIN vel_proveedores p ON p.proProveedorId = n.proProveedorId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
   WHERE n.ndcNotaDebitoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getNotaDebitoCompraAllById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT proProveedorId, tpfTipoFacturaId, ndcConcepto, ndcNroFactura, ndcMonto, ndcDto, ndcFecha, ndcFechaLibroIva, ndcNoGrabado,
         ndcRetIva, ndcRetIngBrut, ndcTotalIva, ndcTotal
    FROM vel_notadebitocompra WHERE ndcNotaDebitoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getImpuestoNdCompraByNcId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId, incTotal FROM vel_notacompraimpuesto WHERE ndcNotaDebitoId = pId ORDER BY impImpuestoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasChequesByNotaDebito(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cheChequeId, crhChequeRechazadoId, cajCajaId FROM vel_chequesrechazados WHERE ndcNotaDebitoId = pId ORDER BY cheChequeId;
END$$
DELIMITER ;
