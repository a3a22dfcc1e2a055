DELIMITER $$
-- Sales debit notes: one concept line (amount, discount, bonus, commission), the taxes ticked for
-- it, the rejected cheques it charges back to the customer and its one current-account
-- instalment. A note is numbered only by the issuing dialog (setVentasNroFactura) or with the
-- agency's number (setNotaDebitoVentasCae, setNotaDebitoVentasCaeImport).

-- The decimals of amounts (system parameter CANT_DECIMALES, 2 when missing).
CREATE OR REPLACE FUNCTION fnNotaDebitoDecimales() RETURNS INT
  READS SQL DATA
BEGIN
  DECLARE v VARCHAR(4000);
  SELECT parValor INTO v FROM vel_parametros WHERE parNombre = 'CANT_DECIMALES';
  RETURN IF(TRIM(IFNULL(v, '')) REGEXP '^[0-9]$', CAST(TRIM(v) AS UNSIGNED), 2);
END$$

CREATE OR REPLACE PROCEDURE getVentasMotivoNotaDebito()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT mndMotivoId, mndDesc FROM vel_motivonotadebito ORDER BY mndMotivoId;
END$$

-- Stores the taxes of a note from its TaxIdsXml over its subtotal: one row per tax, the base the
-- subtotal and the tax worked out exactly and rounded once to the cent (whatever tax total the
-- caller was sent: pTotalIva is not read). Returns the last tax's rate and the sum of the stored
-- (rounded) taxes, so that a note's tax and total are the sums of its stored parts.
CREATE OR REPLACE PROCEDURE setNotaDebitoImpuestos(IN pId INT, IN pXml LONGTEXT, IN pSubTotal DECIMAL(19,4),
                                                   IN pTotalIva DECIMAL(19,4), OUT pAlicuota DECIMAL(19,4),
                                                   OUT pSumaIva DECIMAL(19,4))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DELETE FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = pId;
  CALL setXmlFilas('ndimp', IFNULL(pXml, ''), 'File');
  INSERT IGNORE INTO vel_notadebitoimpuesto (ndvNotaDebitoId, impImpuestoId, imdAlicuota, imdBase, imdTotal)
    SELECT pId, i.impImpuestoId, i.impAlicuota, pSubTotal, fnPorcentajeAlCentavo(pSubTotal, i.impAlicuota)
      FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
     WHERE x.xfLista = 'ndimp' ORDER BY x.xfNro;
  SET pAlicuota = IFNULL((SELECT i.impAlicuota FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
                           WHERE x.xfLista = 'ndimp' ORDER BY x.xfNro DESC LIMIT 1), 0);
  SET pSumaIva = IFNULL((SELECT SUM(imdTotal) FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = pId), 0);
END$$

-- Stores a new note as it was sent, once the server has computed every figure and found the sent
-- one equal to the cent: the subtotal is the line's amount less the discount, less the bonus, each
-- to CANT_DECIMALES (the invoice line's rule, shared/renglones_factura.sql), the header's amount,
-- discount and bonus those of its line, the tax total the sum of its rows (each tax ticked, on the
-- subtotal, to the cent; an authorised voucher's import states each row's amount as authorised),
-- and the total the subtotal, the tax and the amount not taxed (what the total holds beyond them,
-- never below 0); its one instalment is the total. Nothing sent is rewritten. Answers its id,
-- or: -20 the caller lacks the right; -1 the customer does not exist; -2 the invoice type or the
-- date is not valid; -3 the total is not above 0; -5 a cheque is not a rejected cheque of the
-- customer; -6 a cheque is already charged on a note in force; -30 a letter the firm does not
-- issue to the customer's VAT condition; -35 an amount below 0, a discount or bonus below 0 or of
-- 100 % or more, or a header's amount, discount or bonus that is not its line's; -36 a subtotal
-- or a tax total that is not the one computed, or a total below the subtotal and its tax.
-- Joins a transaction the program holds (the import stores the note and its code together).
CREATE OR REPLACE PROCEDURE addVentaNotaDebito(IN dtmFecha VARCHAR(100), IN cliClienteId INT, IN intVendedorId INT,
    IN tpfTipoFacturaId INT, IN strXML LONGTEXT, IN Descrip LONGTEXT, IN pndvMonto DECIMAL(19,4), IN pndvDto DECIMAL(19,4),
    IN pndvBonif DECIMAL(19,4), IN pndvSubTotal DECIMAL(19,4), IN pndvIva DECIMAL(19,4), IN pndvTotal DECIMAL(19,4),
    IN pndvTotalIva DECIMAL(19,4), IN strXMLImpuestos LONGTEXT, IN XMLCheques LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vCheque, vOk INT;
  DECLARE vFecha DATE;
  DECLARE vLinea LONGTEXT;
  DECLARE vAlic, vSuma, vMonto, vDto, vBonif, vSub, vNoGrab, vTotal DECIMAL(19,4);
  DECLARE vDec INT DEFAULT fnNotaDebitoDecimales();
  DECLARE vFin TINYINT DEFAULT 0;
  DECLARE cCheques CURSOR FOR SELECT DISTINCT fnXmlEntero(xfXml, 'ChequeId') FROM tmpXmlFilas WHERE xfLista = 'ndche';
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT (fnSesionTieneMenu('mnVentasCargarND') OR fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(dtmFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(dtmFecha), '%Y%m%d'), NULL);
  IF NOT EXISTS (SELECT 1 FROM vel_clientes c WHERE c.cliClienteId = cliClienteId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vFecha IS NULL OR NOT EXISTS (SELECT 1 FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = tpfTipoFacturaId) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT fnEmpresaEmiteTipo(cliClienteId, tpfTipoFacturaId) INTO @qvLetraOk;
  IF NOT @qvLetraOk THEN  -- a letter the firm does not issue to the buyer
    SELECT -30 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pndvTotal, 0) <= 0 THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SET vLinea = IFNULL(fnXmlFila(IFNULL(strXML, ''), 'File', 1), '<File/>');
  SET vMonto = IFNULL(fnXmlDecimal(vLinea, 'monto'), IFNULL(pndvMonto, 0)), vDto = IFNULL(fnXmlDecimal(vLinea, 'dto'), 0),
      vBonif = IFNULL(fnXmlDecimal(vLinea, 'bonificacion'), 0);
  IF vMonto < 0 OR vDto < 0 OR vDto >= 100 OR vBonif < 0 OR vBonif >= 100 OR IFNULL(fnXmlDecimal(vLinea, 'comision'), 0) < 0
     OR IFNULL(pndvMonto, 0) <> vMonto OR IFNULL(pndvDto, 0) <> vDto OR IFNULL(pndvBonif, 0) <> vBonif THEN
    SELECT -35 AS Resultado;
    LEAVE proc;
  END IF;
  SET vSub = fnRenglonFacturaNeto(vMonto, vDto, vBonif, vDec);
  -- The taxes as setNotaDebitoImpuestos stores them, each tax once (an import's row states its amount).
  CALL setXmlFilas('ndimp', IFNULL(strXMLImpuestos, ''), 'File');
  SELECT IFNULL(SUM(IF(fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado') AND t.importe IS NOT NULL, t.importe,
                       fnPorcentajeAlCentavo(vSub, t.impAlicuota))), 0)
    INTO vSuma
    FROM (SELECT i.impImpuestoId, i.impAlicuota,
                 (SELECT fnXmlDecimal(x2.xfXml, 'Importe') FROM tmpXmlFilas x2
                   WHERE x2.xfLista = 'ndimp' AND fnXmlEntero(x2.xfXml, 'ImpID') = i.impImpuestoId ORDER BY x2.xfNro LIMIT 1) AS importe
            FROM vel_impuestos i
           WHERE i.impImpuestoId IN (SELECT fnXmlEntero(x.xfXml, 'ImpID') FROM tmpXmlFilas x WHERE x.xfLista = 'ndimp')) t;
  SET vNoGrab = IFNULL(pndvTotal, 0) - IFNULL(pndvSubTotal, 0) - IFNULL(pndvTotalIva, 0);
  IF IFNULL(pndvSubTotal, 0) <> vSub OR IFNULL(pndvTotalIva, 0) <> vSuma OR vNoGrab < 0 THEN
    SELECT -36 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_notadebitoventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, venVendedorId, tpfTipoFacturaId, ndvConcepto, ndvMonto, ndvDto,
                                   ndvBonif, ndvComision, ndvSubTotal, ndvIva, ndvTotalIva, ndvTotal, sucSucursalId)
    VALUES (vFecha, cliClienteId, NULLIF(intVendedorId, 0), tpfTipoFacturaId, Descrip, IFNULL(pndvMonto, 0), IFNULL(pndvDto, 0),
            IFNULL(pndvBonif, 0), IFNULL(fnXmlDecimal(vLinea, 'comision'), 0), vSub, IFNULL(pndvIva, 0), 0, 0, fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_renglonnotadebito (ndvNotaDebitoId, rdvCantidad, rdvMonto, rdvDto, rdvBonif, rdvComision, rdvTotal)
    VALUES (vId, 1, vMonto, vDto, vBonif, IFNULL(fnXmlDecimal(vLinea, 'comision'), 0), vSub);
  CALL setNotaDebitoImpuestos(vId, strXMLImpuestos, vSub, NULL, vAlic, vSuma);
  -- A voucher the agency authorised, brought in by its import, states each tax as authorised
  -- (its rows carry it as Importe): stored as stated, for a caller with the import's right, so
  -- that the note holds what the agency holds.
  IF fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado') THEN
    UPDATE vel_notadebitoimpuesto d
      JOIN tmpXmlFilas x ON x.xfLista = 'ndimp' AND fnXmlEntero(x.xfXml, 'ImpID') = d.impImpuestoId
       SET d.imdTotal = fnXmlDecimal(x.xfXml, 'Importe')
     WHERE d.ndvNotaDebitoId = vId AND fnXmlDecimal(x.xfXml, 'Importe') IS NOT NULL;
    SET vSuma = IFNULL((SELECT SUM(imdTotal) FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = vId), 0);
  END IF;
  IF vSuma <> IFNULL(pndvTotalIva, 0) THEN  -- the rows stored are the ones computed above
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -36 AS Resultado;
    LEAVE proc;
  END IF;
  SET vTotal = IFNULL(pndvTotal, 0);
  IF vTotal <= 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notadebitoventa SET ndvTotalIva = vSuma, ndvTotal = vTotal WHERE ndvNotaDebitoId = vId;
  INSERT INTO vel_cuotasventa (ndvNotaDebitoId, cuvNroCuota, cuvFechaVto, cuvMonto) VALUES (vId, 1, vFecha, vTotal);
  -- Each cheque: its row is locked, so two notes charging it wait on each other; then it must be
  -- a rejected cheque of the customer that no note in force charges.
  CALL setXmlFilas('ndche', IFNULL(XMLCheques, ''), 'File');
  OPEN cCheques;
  cheques: LOOP
    FETCH cCheques INTO vCheque;
    IF vFin THEN LEAVE cheques; END IF;
    SET vOk = 0;
    SELECT COUNT(*) INTO vOk FROM vel_cheques ch
     WHERE ch.cheChequeId = vCheque AND ch.cheRechazado = 1 AND ch.cheClienteId = cliClienteId FOR UPDATE;
    IF vOk = 0 THEN
      CLOSE cCheques;
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -5 AS Resultado;
      LEAVE proc;
    END IF;
    SELECT COUNT(*) INTO vOk FROM vel_notadebitocheque q JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = q.ndvNotaDebitoId
     WHERE q.cheChequeId = vCheque AND n.ndvAnulada = 0 LOCK IN SHARE MODE;
    IF vOk > 0 THEN
      CLOSE cCheques;
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -6 AS Resultado;
      LEAVE proc;
    END IF;
    INSERT INTO vel_notadebitocheque (ndvNotaDebitoId, cheChequeId) VALUES (vId, vCheque);
    UPDATE vel_chequesrechazados SET ndvNotaDebitoId = vId WHERE cheChequeId = vCheque AND ndvNotaDebitoId IS NULL;
  END LOOP;
  CLOSE cCheques;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- The reason of a note. 1 stored; 0 no such note; -20 the caller lacks the right.
CREATE OR REPLACE PROCEDURE setVentasNotaDebitoMotivo(IN pId INT, IN pMotivoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT (fnSesionTieneMenu('mnVentasCargarND') OR fnSesionTieneMenu('mnVentasModificarND')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId AND ndvInterna = 0) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notadebitoventa SET mndMotivoId = NULLIF(pMotivoId, 0) WHERE ndvNotaDebitoId = pId;
  SELECT 1 AS Resultado;
END$$

-- Stores the edited header, line and taxes of a note and works its totals out again (the program
-- sends none): subtotal = amount less the discount, less the bonus, each to CANT_DECIMALES; the
-- tax of each ticked tax over the subtotal; the amount not subject to tax (its cheques) kept; the
-- instalment follows the total. intNCId: the id, or -20 the caller lacks the right; -1 the note
-- is numbered; -2 it has a print date; -3 it is annulled; -4 no such note; -5 a collection was
-- recorded against it; -6 it charges cheques of another customer; -7 customer, type or date not
-- valid; -8 the total would not be above 0; -23 sent to the agency without its code stored;
-- -30 a letter the firm does not issue to the buyer, -35 an amount below 0 or a discount or bonus
-- of 100 % or more.
CREATE OR REPLACE PROCEDURE updateVentaNotaDebito(IN intID INT, IN dtmFecha VARCHAR(100), IN cliClienteId INT,
    IN intVendedorId INT, IN tpfTipoFacturaId INT, IN strXML LONGTEXT, IN Descrip LONGTEXT, IN strXMLImpuestos LONGTEXT,
    OUT intNCId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vNro, vPagado, vAnulada, vInterna, vDec INT;
  DECLARE vSinCae TINYINT DEFAULT 0;
  DECLARE vImpresa DATETIME;
  DECLARE vFecha DATE;
  DECLARE vLinea LONGTEXT;
  DECLARE vMonto, vDto, vBonif, vComi, vSub, vNoGrab, vAlic, vSuma, vTotal DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasModificarND') THEN
    SET intNCId = -20;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(dtmFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(dtmFecha), '%Y%m%d'), NULL);
  IF vFecha IS NULL OR NOT EXISTS (SELECT 1 FROM vel_clientes c WHERE c.cliClienteId = cliClienteId)
     OR NOT EXISTS (SELECT 1 FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = tpfTipoFacturaId) THEN
    SET intNCId = -7;
    LEAVE proc;
  END IF;
  SET vDec = fnNotaDebitoDecimales();
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT ndvNroFactura, ndvFechaImpresion, ndvAnulada, ndvInterna, ndvTotal - ndvSubTotal - ndvTotalIva,
         fnAfipEnviadoSinCae(ndvTransAfip, ndvCae)
    INTO vNro, vImpresa, vAnulada, vInterna, vNoGrab, vSinCae
    FROM vel_notadebitoventa WHERE ndvNotaDebitoId = intID FOR UPDATE;
  SET intNCId = CASE WHEN vAnulada IS NULL OR vInterna = 1 THEN -4 WHEN vSinCae THEN -23 WHEN vNro IS NOT NULL THEN -1
                     WHEN vImpresa IS NOT NULL THEN -2 WHEN vAnulada = 1 THEN -3 ELSE 0 END;
  IF intNCId = 0 THEN
    SELECT COUNT(*) INTO vPagado FROM vel_cuotasventa WHERE ndvNotaDebitoId = intID AND cuvPagado <> 0;
    IF vPagado > 0 OR EXISTS (SELECT 1 FROM vel_cobrofactura WHERE ndvNotaDebitoId = intID) THEN SET intNCId = -5; END IF;
  END IF;
  IF intNCId = 0 AND EXISTS (SELECT 1 FROM vel_notadebitocheque q JOIN vel_cheques ch ON ch.cheChequeId = q.cheChequeId
                              WHERE q.ndvNotaDebitoId = intID AND IFNULL(ch.cheClienteId, 0) <> cliClienteId) THEN
    SET intNCId = -6;
  END IF;
  SELECT fnEmpresaEmiteTipo(cliClienteId, tpfTipoFacturaId) INTO @qvLetraOk;
  IF intNCId = 0 AND NOT @qvLetraOk THEN  -- a letter the firm does not issue to the buyer
    SET intNCId = -30;
  END IF;
  IF intNCId <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    LEAVE proc;
  END IF;
  SET vLinea = IFNULL(fnXmlFila(IFNULL(strXML, ''), 'File', 1), '<File/>');
  SET vMonto = IFNULL(fnXmlDecimal(vLinea, 'monto'), 0), vDto = IFNULL(fnXmlDecimal(vLinea, 'dto'), 0),
      vBonif = IFNULL(fnXmlDecimal(vLinea, 'bonificacion'), 0), vComi = IFNULL(fnXmlDecimal(vLinea, 'comision'), 0);
  SET vSub = fnRenglonFacturaNeto(vMonto, vDto, vBonif, vDec);
  IF vMonto < 0 OR vDto < 0 OR vDto >= 100 OR vBonif < 0 OR vBonif >= 100 OR vComi < 0 THEN  -- the documents' rule
    IF vPropia THEN ROLLBACK; END IF;
    SET intNCId = -35;
    LEAVE proc;
  END IF;
  CALL setNotaDebitoImpuestos(intID, strXMLImpuestos, vSub, NULL, vAlic, vSuma);
  SET vTotal = ROUND(vSub + vSuma + IFNULL(vNoGrab, 0), vDec);
  IF vTotal <= 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNCId = -8;
    LEAVE proc;
  END IF;
  UPDATE vel_notadebitoventa
     SET ndvFecha = vFecha, cliClienteId = cliClienteId, venVendedorId = NULLIF(intVendedorId, 0),
         tpfTipoFacturaId = tpfTipoFacturaId, ndvConcepto = Descrip, ndvMonto = vMonto, ndvDto = vDto, ndvBonif = vBonif,
         ndvComision = vComi, ndvSubTotal = vSub, ndvIva = vAlic, ndvTotalIva = vSuma, ndvTotal = vTotal
   WHERE ndvNotaDebitoId = intID;
  UPDATE vel_renglonnotadebito SET rdvMonto = vMonto, rdvDto = vDto, rdvBonif = vBonif, rdvComision = vComi, rdvTotal = vSub
   WHERE ndvNotaDebitoId = intID;
  UPDATE vel_cuotasventa SET cuvMonto = vTotal, cuvFechaVto = vFecha WHERE ndvNotaDebitoId = intID;
  IF vPropia THEN COMMIT; END IF;
  SET intNCId = intID;
END$$

-- Frees the cheques a note charged (the note goes or is annulled).
CREATE OR REPLACE PROCEDURE setNotaDebitoLiberarCheques(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  UPDATE vel_chequesrechazados SET ndvNotaDebitoId = NULL WHERE ndvNotaDebitoId = pId;
END$$

-- Deletes a note with its line, taxes, cheques and instalment. 1 deleted; -1 it has a number;
-- -2 it has a print date; -3 a collection was recorded against it; -4 no such note (or the
-- internal note of a stockpile sale, which goes with its invoice); -5 it is annulled (an annulled
-- note stays on record); -20 the caller lacks the right; -23 sent to the agency without its code
-- stored.
CREATE OR REPLACE PROCEDURE deleteVentasNotaDebito(IN intId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vNro, vInterna, vAnulada, vRes INT;
  DECLARE vSinCae TINYINT DEFAULT 0;
  DECLARE vImpresa DATETIME;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasEliminarND') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT ndvNroFactura, ndvFechaImpresion, ndvInterna, ndvAnulada, fnAfipEnviadoSinCae(ndvTransAfip, ndvCae)
    INTO vNro, vImpresa, vInterna, vAnulada, vSinCae
    FROM vel_notadebitoventa WHERE ndvNotaDebitoId = intId FOR UPDATE;
  SET vRes = CASE WHEN vInterna IS NULL OR vInterna = 1 THEN -4 WHEN vSinCae THEN -23 WHEN vNro IS NOT NULL THEN -1
                  WHEN vImpresa IS NOT NULL THEN -2 WHEN vAnulada = 1 THEN -5 ELSE 1 END;
  IF vRes = 1 AND (EXISTS (SELECT 1 FROM vel_cobrofactura WHERE ndvNotaDebitoId = intId)
                   OR EXISTS (SELECT 1 FROM vel_cuotasventa WHERE ndvNotaDebitoId = intId AND cuvPagado <> 0)) THEN
    SET vRes = -3;
  END IF;
  IF vRes = 1 THEN
    CALL setNotaDebitoLiberarCheques(intId);
    DELETE FROM vel_notadebitoventa WHERE ndvNotaDebitoId = intId;
    IF vPropia THEN COMMIT; END IF;
  ELSE
    IF vPropia THEN ROLLBACK; END IF;
  END IF;
  SELECT vRes AS Resultado;
END$$

-- Annuls a note: it leaves the current account and frees its cheques. 1 annulled; -1 no such note;
-- -2 a collection was recorded against it; -3 annulled before; -4 issued by a fiscal printer;
-- -20 the caller lacks the right; -23 sent to the agency without its code stored.
CREATE OR REPLACE PROCEDURE anularVentasNotaDeDebito(IN intId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vAnulada, vInterna, vTipoPv, vRes INT;
  DECLARE vSinCae TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasAnularNotadebito') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT n.ndvAnulada, n.ndvInterna, IFNULL(p.ppvTipoPtoVtaId, 0), fnAfipEnviadoSinCae(n.ndvTransAfip, n.ndvCae)
    INTO vAnulada, vInterna, vTipoPv, vSinCae
    FROM vel_notadebitoventa n LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
   WHERE n.ndvNotaDebitoId = intId FOR UPDATE;
  SET vRes = CASE WHEN vAnulada IS NULL OR vInterna = 1 THEN -1 WHEN vAnulada = 1 THEN -3 WHEN vSinCae THEN -23
                  WHEN vTipoPv = 2 THEN -4 ELSE 1 END;
  IF vRes = 1 AND (EXISTS (SELECT 1 FROM vel_cobrofactura WHERE ndvNotaDebitoId = intId)
                   OR EXISTS (SELECT 1 FROM vel_cuotasventa WHERE ndvNotaDebitoId = intId AND cuvPagado <> 0)) THEN
    SET vRes = -2;
  END IF;
  IF vRes = 1 THEN
    UPDATE vel_notadebitoventa SET ndvAnulada = 1 WHERE ndvNotaDebitoId = intId;
    DELETE FROM vel_cuotasventa WHERE ndvNotaDebitoId = intId;
    CALL setNotaDebitoLiberarCheques(intId);
    IF vPropia THEN COMMIT; END IF;
  ELSE
    IF vPropia THEN ROLLBACK; END IF;
  END IF;
  SELECT vRes AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Reading a note.

-- The note as the entry form shows it; the amount not subject to tax is what the total holds
-- beyond the subtotal and the taxes.
CREATE OR REPLACE PROCEDURE getVentasNotaDebito(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cliNombre, n.mndMotivoId, n.venVendedorId, t.tptLetra, n.ndvFecha, n.ndvMonto, n.ndvDto, n.ndvBonif,
         n.ndvSubTotal, n.ndvTotalIva, n.ndvTotal, n.ndvConcepto, n.cliClienteId, n.tpfTipoFacturaId, n.ndvComision,
         n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva AS ndvNoGravado, IFNULL(n.ndvNroFactura, 0) AS ndvNroFactura,
         n.ndvFechaImpresion, n.ndvAnulada
    FROM vel_notadebitoventa n JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
   WHERE n.ndvNotaDebitoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasImpuestosByNotaDebitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId FROM vel_notadebitoimpuesto WHERE ndvNotaDebitoId = pId ORDER BY impImpuestoId;
END$$

-- The rejected cheques a note charges.
CREATE OR REPLACE PROCEDURE getVentasChequesByNotaDebitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cheChequeId FROM vel_notadebitocheque WHERE ndvNotaDebitoId = pId ORDER BY cheChequeId;
END$$

-- The note as its issue reads it.
CREATE OR REPLACE PROCEDURE getVentasNotaDebitoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.cliClienteId, n.ndvFechaImpresion, n.ndvSubTotal, n.tpfTipoFacturaId, n.ndvBonif, n.ndvTotal,
         IFNULL(n.ndvNroFactura, 0) AS ndvNroFactura, t.tptLetra, IFNULL(n.ndvConcepto, '') AS ndvConcepto, n.ndvTransAfip,
         n.ndvIva, n.ndvTotalIva, n.ndvFecha
    FROM vel_notadebitoventa n JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
   WHERE n.ndvNotaDebitoId = pId;
END$$

-- The VAT breakdown of a note, one row per VAT rate with an agency code.
CREATE OR REPLACE PROCEDURE getVentasIvaByNdId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT i.aaiCodigo AS idAfip, d.imdBase AS rdvTotal, d.imdTotal, d.imdAlicuota AS impAlicuota
    FROM vel_notadebitoimpuesto d JOIN vel_impuestos i ON i.impImpuestoId = d.impImpuestoId
   WHERE d.ndvNotaDebitoId = pId AND i.impEsIva = 1 AND i.aaiCodigo IS NOT NULL
   ORDER BY d.impImpuestoId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaDebitoTipoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId;
END$$

-- Stores the agency's code, number, dates and point of sale with an imported note and records the
-- number in its series. 1 stored (or held already, fnAfipImportadoGuardado); 0 nothing to store
-- (no note); -1 the note already has another number;
-- -16 another note of the series holds the number; -20 the caller lacks the right.
-- Joins a transaction the program holds.
CREATE OR REPLACE PROCEDURE setNotaDebitoVentasCaeImport(IN pId INT, IN pCae VARCHAR(20), IN pNro VARCHAR(20),
    IN pFechaVto VARCHAR(20), IN pFecha VARCHAR(20), IN pPuntoVenta INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vTipo INT;
  DECLARE vNroActual BIGINT;
  DECLARE vNro BIGINT;
  DECLARE vCaeActual VARCHAR(20);
  DECLARE vPtoActual, vGuardado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pId, 0) <= 0 OR TRIM(IFNULL(pNro, '')) NOT REGEXP '^[0-9]{1,9}$' THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SET vNro = CAST(TRIM(pNro) AS UNSIGNED);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT tpfTipoFacturaId, ndvNroFactura, ndvCae, pvtPuntoVentaId INTO vTipo, vNroActual, vCaeActual, vPtoActual
    FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId FOR UPDATE;
  IF vTipo IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SET vGuardado = fnAfipImportadoGuardado(vNroActual, vCaeActual, vPtoActual, vNro, pCae, pPuntoVenta);
  IF vGuardado IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vGuardado AS Resultado;
    LEAVE proc;
  END IF;
  -- The voucher belongs to one note: its number in the series, or its code and number on a note
  -- stored before its point of sale was, are another note's.
  IF EXISTS (SELECT 1 FROM vel_notadebitoventa WHERE ndvNotaDebitoId <> pId
                AND ((pvtPuntoVentaId <=> NULLIF(pPuntoVenta, 0) AND tpfTipoFacturaId = vTipo AND ndvNroFactura = vNro)
                     OR (ndvCae = TRIM(pCae) AND ndvNroFactura = vNro)) FOR UPDATE) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -16 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notadebitoventa
     SET ndvCae = TRIM(pCae), ndvNroFactura = vNro, pvtPuntoVentaId = NULLIF(pPuntoVenta, 0), ndvTransAfip = 1,
         ndvFechaImpresion = NOW(),
         ndvFechaVto = IF(pFechaVto REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaVto, '%Y%m%d'), NULL),
         ndvFecha = IF(pFecha REGEXP '^[0-9]{8}$', STR_TO_DATE(pFecha, '%Y%m%d'), ndvFecha)
   WHERE ndvNotaDebitoId = pId;
  CALL setNumeracionUsado('ND', NULLIF(pPuntoVenta, 0), vTipo, vNro);
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- The print date of a note whose print ran (the report window calls it once the printer took it).
-- A printed note keeps its first date; an annulled one is not stamped. Answers 1 when stamped, 0
-- when there was nothing to stamp, -20 without the right.
CREATE OR REPLACE PROCEDURE setVentasNotaDebitoFechaImpresion(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT (fnSesionTieneMenu('mnVentasSeteoNroFacturas') OR fnSesionTieneMenu('mnVentasImprimirND')
          OR fnSesionTieneMenu('mnVentasCargarND') OR fnSesionTieneMenu('mnVentasReImprimirND')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notadebitoventa SET ndvFechaImpresion = NOW()
   WHERE ndvNotaDebitoId = pId AND ndvFechaImpresion IS NULL AND ndvAnulada = 0;
  SELECT ROW_COUNT() AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- The search. Each action mode lists what it may act on: 2 modify and 3 delete the notes neither
-- numbered nor printed; 4 print those not yet printed (a numbered note whose print was cancelled
-- among them); 5 annul those in force; 6 reprint the
-- numbered ones. Annulled notes and the internal notes of stockpile sales are never listed.
-- pTipo 0: every invoice type; pSucursal 0: every branch.

CREATE OR REPLACE FUNCTION fnNotaDebitoListable(pAccion INT, pNro BIGINT, pImpresa DATETIME, pAnulada INT) RETURNS TINYINT
  DETERMINISTIC NO SQL
BEGIN
  RETURN pAnulada = 0 AND CASE pAccion
      WHEN 2 THEN pNro IS NULL AND pImpresa IS NULL
      WHEN 3 THEN pNro IS NULL AND pImpresa IS NULL
      WHEN 4 THEN pImpresa IS NULL
      WHEN 6 THEN pNro IS NOT NULL
      ELSE TRUE END;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeDebitoBuscar(IN pCliId INT, IN pAccion INT, IN pTipo INT, IN pSucursal INT,
    IN pDesde DATE, IN pHasta DATE, IN pPorCreacion INT, IN pUsuario VARCHAR(80), IN pNroDesde BIGINT, IN pNroHasta BIGINT,
    IN pUltimas INT)
  READS SQL DATA
BEGIN
  SELECT n.ndvNotaDebitoId, n.ndvNroFactura, n.audFecCrea, n.ndvFechaImpresion, n.ndvTotal, n.audUser, s.sucDescript,
         IFNULL(m.mndDesc, '') AS mndDesc, t.tptLetra, p.pvtNro
    FROM vel_notadebitoventa n
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
    LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
    LEFT JOIN vel_motivonotadebito m ON m.mndMotivoId = n.mndMotivoId
   WHERE n.cliClienteId = pCliId AND n.ndvInterna = 0
     AND fnNotaDebitoListable(pAccion, n.ndvNroFactura, n.ndvFechaImpresion, n.ndvAnulada)
     AND (IFNULL(pTipo, 0) = 0 OR n.tpfTipoFacturaId = pTipo)
     AND (IFNULL(pSucursal, 0) = 0 OR n.sucSucursalId = pSucursal)
     AND (pDesde IS NULL OR (pPorCreacion = 1 AND n.audFecCrea >= pDesde AND n.audFecCrea < pHasta + INTERVAL 1 DAY)
          OR (pPorCreacion = 0 AND n.ndvFechaImpresion >= pDesde AND n.ndvFechaImpresion < pHasta + INTERVAL 1 DAY))
     AND (pUsuario IS NULL OR n.audUser = pUsuario)
     AND (pNroDesde IS NULL OR n.ndvNroFactura BETWEEN pNroDesde AND pNroHasta)
   ORDER BY n.audFecCrea DESC, n.ndvNotaDebitoId DESC
   LIMIT pUltimas;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeDebitoByDate(IN pCliId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pAccion INT, IN pTipo INT, IN pSucursal INT, IN pPorCreacion INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getVentasNotasDeDebitoBuscar(pCliId, pAccion, pTipo, pSucursal, STR_TO_DATE(pDesde, '%Y%m%d'),
                                    STR_TO_DATE(pHasta, '%Y%m%d'), pPorCreacion, NULL, NULL, NULL, 100000)$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeDebitoUltimas(IN pCliId INT, IN pUltimas INT, IN pAccion INT, IN pTipo INT,
    IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getVentasNotasDeDebitoBuscar(pCliId, pAccion, pTipo, pSucursal, NULL, NULL, 1, NULL, NULL, NULL,
                                    GREATEST(IFNULL(pUltimas, 0), 0))$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeDebitoByUser(IN pCliId INT, IN pUsuario VARCHAR(80), IN pAccion INT, IN pTipo INT,
    IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getVentasNotasDeDebitoBuscar(pCliId, pAccion, pTipo, pSucursal, NULL, NULL, 1, TRIM(pUsuario), NULL, NULL, 100000)$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeDebitoNroDesdeHasta(IN pCliId INT, IN pDesde BIGINT, IN pHasta BIGINT,
    IN pAccion INT, IN pTipo INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getVentasNotasDeDebitoBuscar(pCliId, pAccion, pTipo, pSucursal, NULL, NULL, 1, NULL, pDesde, pHasta, 100000)$$
DELIMITER ;
