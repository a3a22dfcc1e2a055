DELIMITER $$
-- Customer collections and the recording of payment lines. One routine, setVentasCobroRegistrar,
-- records a collection or a sales receipt with its payment lines inside the caller's
-- transaction: "addVentaCobro", "addVentaRecibo" and the collection at issue of the issuing
-- dialog all go through it, so the rules live once:
--   - every instalment paid is locked and charged by one guarded update (paid meanwhile -15,
--     changed -2, its invoice or debit note annulled -11/-12, its invoice held or rejected -13);
--   - every credit note or receipt used is charged by one guarded update after one document's
--     amounts are summed (credit note short -6 or annulled -10, receipt short -3 or gone -9);
--   - cheques enter the portfolio of the box, deposit receipts and card coupons are held in it,
--     money goes through setMovimientoCaja;
--   - the surplus over what the instalments took becomes a receipt on account;
--   - the lines must add up to what was paid plus the surplus (-14) before the caller commits;
--   - the box must be one of the calling user's boxes (-16).
-- Failures raised inside (a bad value in a text, a missing row) leave in @qvCobCodigo the code
-- of the step in hand, which the caller's handler answers: -1 the header, -4 a payment line,
-- -5 a movement, -7 a cheque, -8 the receipt.
-- Its work tables (tmpCob...) stay on the session and are emptied at each save (creating one is
-- a table definition written each time; a change of columns takes a new name). The texts in the
-- writers' form are read through fnXmlAtributosJson, every value of every row in one statement,
-- and checked as fnXmlEntero and fnXmlDecimal check them; any other form row by row with the
-- shared readers.

-- Cost centre of an invoice type (centre 1 when the type has none).
CREATE OR REPLACE FUNCTION fnVentasCentroTipoFactura(pTipo INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT cenCentroCostoId FROM vel_centrocostotipofactura WHERE tpfTipoFacturaId = pTipo), 1);
END$$

-- The documents list of a collection at issue: the open instalments of one invoice ("FV") or
-- debit note ("ND"), in due order, each taking what is left of pMonto; the same text the
-- collection window sends as "RenglonesCuotasXML".
CREATE OR REPLACE FUNCTION fnVentasCobroCuotasDocumento(pTipo VARCHAR(4), pDocId INT, pMonto DECIMAL(19,4))
  RETURNS LONGTEXT CHARACTER SET utf8mb4
  READS SQL DATA
BEGIN
  DECLARE vResto DECIMAL(19,4) DEFAULT GREATEST(IFNULL(pMonto, 0), 0);
  DECLARE vXml LONGTEXT CHARACTER SET utf8mb4 DEFAULT '<ROOT>';
  DECLARE vId, vNro INT;
  DECLARE vDeuda, vPago DECIMAL(19,4);
  DECLARE vFin TINYINT DEFAULT 0;
  DECLARE cur CURSOR FOR
    SELECT cuvCuotaVentaId, cuvNroCuota, cuvMonto - cuvPagado
      FROM vel_cuotasventa
     WHERE ((pTipo = 'FV' AND fvtFacturaVentaId = pDocId) OR (pTipo = 'ND' AND ndvNotaDebitoId = pDocId))
       AND cuvPagado < cuvMonto
     ORDER BY cuvFechaVto, cuvNroCuota, cuvCuotaVentaId;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  OPEN cur;
  lectura: LOOP
    FETCH cur INTO vId, vNro, vDeuda;
    IF vFin = 1 OR vResto <= 0 THEN LEAVE lectura; END IF;
    SET vPago = LEAST(vDeuda, vResto), vResto = vResto - vPago;
    SET vXml = CONCAT(vXml, '<File  IDDoc="', pDocId, '" Tipo="', pTipo, '" NroCuota="', vNro,
                      '" Pago="', vPago, '" CuotaID="', vId, '"/>');
  END LOOP;
  CLOSE cur;
  RETURN CONCAT(vXml, '</ROOT>');
END$$

-- The surplus-receipt list of a collection: one row with the amount, none when it is not above 0.
CREATE OR REPLACE FUNCTION fnVentasCobroReciboXml(pMonto DECIMAL(19,4)) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  IF IFNULL(pMonto, 0) <= 0 THEN RETURN '<ROOT></ROOT>'; END IF;
  RETURN CONCAT('<ROOT><File  Monto="', pMonto, '"/></ROOT>');
END$$

-- Records a collection (pTipo "CO") or a sales receipt (pTipo "RV") with its payment lines, inside
-- the caller's open transaction. pResultado: the new collection's or receipt's id, or a negative
-- code; on a negative code the caller rolls back. A collection takes its number (cobNro) from the
-- series "CO"; a receipt is known by its id. pCuotasXml and pRecibosXml are read for a collection
-- only. Runs with its caller's rights (the saving procedures check the caller's menu right).
CREATE OR REPLACE PROCEDURE setVentasCobroRegistrar(IN pTipo VARCHAR(2), IN pcliClienteId INT,
    IN ptpfTipoFacturaId INT, IN pcajCajaId INT, IN pFecha DATE, IN pCuotasXml LONGTEXT,
    IN pRecibosXml LONGTEXT, IN pDetalleXml LONGTEXT, IN pConcepto VARCHAR(256), OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vEsCobro TINYINT DEFAULT (pTipo = 'CO');
  DECLARE vCentro, vSuc, vDocId, vNro, vCant, vMalas, vLargo, vFin, vUsuario INT;
  DECLARE vRetenida TINYINT DEFAULT 0;
  DECLARE vJson LONGTEXT;
  -- The forms fnXmlEntero and fnXmlDecimal accept, checked for every row at once.
  DECLARE vEntero VARCHAR(20) DEFAULT '^[-+]?[0-9]+$';
  DECLARE vDecimal VARCHAR(60) DEFAULT '^[-+]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][-+]?[0-9]+)?$';
  DECLARE vNumero BIGINT;
  DECLARE vTotal, vPagado, vSobrante DECIMAL(19,4) DEFAULT 0;
  DECLARE vFecha DATETIME DEFAULT TIMESTAMP(IFNULL(pFecha, CURDATE()), CURTIME());
  -- one payment line
  DECLARE lNro, lForma, lKind, lImpacta, lRecibo, lBanco, lTarjeta, lCiudad, lTipoCheque INT;
  DECLARE lMonto, lMontoMoneda, lCotiza DECIMAL(19,4);
  DECLARE lFecCobro, lFecEmision DATE;
  DECLARE lTitular, lLocalidad VARCHAR(256);
  DECLARE lNroDoc, lSuc VARCHAR(50);
  DECLARE lCta VARCHAR(50);
  DECLARE lCuit VARCHAR(15);
  DECLARE vLinea, vMov, vCheque, vDep INT;
  DECLARE vCtaNombre VARCHAR(256);
  DECLARE curLineas CURSOR FOR
    SELECT cdNro, cdForma, cdKind, cdImpacta, cdMonto, cdRecibo, cdBanco, cdTarjeta, cdCiudad, cdTipoCheque,
           cdFecCobro, cdFecEmision, cdTitular, cdLocalidad, cdNroDoc, cdSuc, cdCta, cdCuit, cdMontoMoneda, cdCotiza
      FROM tmpCobDetalle ORDER BY cdNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;

  SET pResultado = -1, @qvCobCodigo = -1;
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El cobro se graba dentro de una transacción';
  END IF;
  -- The box must be bound to the calling user; an id sent by the program grants nothing.
  SET vUsuario = fnUsuarioSesion();
  IF NOT EXISTS (SELECT 1 FROM vel_cajausuarios WHERE cajCajaId = pcajCajaId AND usuUsuarioId = vUsuario) THEN
    SET pResultado = -16;
    LEAVE proc;
  END IF;
  SET vCentro = fnVentasCentroTipoFactura(ptpfTipoFacturaId), vSuc = fnSucursalSesion();

  -- Payment lines: read once, with their form's kind.
  SET @qvCobCodigo = -4;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpCobDetalle (
    cdNro INT NOT NULL PRIMARY KEY, cdForma INT, cdKind INT, cdImpacta INT, cdMonto DECIMAL(19,4),
    cdRecibo INT, cdBanco INT, cdTarjeta INT, cdCiudad INT, cdTipoCheque INT, cdFecCobro DATE, cdFecEmision DATE,
    cdTitular VARCHAR(256), cdLocalidad VARCHAR(256), cdNroDoc VARCHAR(50), cdSuc VARCHAR(50), cdCta VARCHAR(50),
    cdCuit VARCHAR(15), cdMontoMoneda DECIMAL(19,4), cdCotiza DECIMAL(19,4)
  ) ENGINE=InnoDB;
  DELETE FROM tmpCobDetalle;
  SET vJson = fnXmlAtributosJson(pDetalleXml, 'File');
  IF vJson IS NULL THEN
    CALL setXmlFilas('cob_detalle', pDetalleXml, 'File');
    INSERT INTO tmpCobDetalle (cdNro, cdForma, cdKind, cdImpacta, cdMonto)
      SELECT x.xfNro, x.forma, f.fcoTipoBanco, f.fcoImpactaCaja, x.monto
        FROM (SELECT xfNro, fnXmlEntero(xfXml, 'cboTipoCobId') AS forma, IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0) AS monto
                FROM tmpXmlFilas WHERE xfLista = 'cob_detalle') x
        LEFT JOIN vel_formacobro f ON f.fcoFormaCobroId = x.forma;
  ELSE
    IF EXISTS (SELECT 1 FROM JSON_TABLE(vJson, '$[*]' COLUMNS (forma LONGTEXT PATH '$.cboTipoCobId',
                                                               monto LONGTEXT PATH '$.Monto')) j
                WHERE TRIM(j.forma) NOT REGEXP vEntero AND TRIM(j.forma) <> ''
                   OR TRIM(j.monto) NOT REGEXP vDecimal AND TRIM(j.monto) <> '') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Valor inválido en una línea de pago';
    END IF;
    INSERT INTO tmpCobDetalle (cdNro, cdForma, cdKind, cdImpacta, cdMonto)
      SELECT x.nro, x.forma, f.fcoTipoBanco, f.fcoImpactaCaja, x.monto
        FROM (SELECT j.nro, CAST(NULLIF(TRIM(j.forma), '') AS SIGNED) AS forma,
                     IFNULL(CAST(NULLIF(TRIM(j.monto), '') AS DECIMAL(19,4)), 0) AS monto
                FROM JSON_TABLE(vJson, '$[*]' COLUMNS (nro FOR ORDINALITY, forma LONGTEXT PATH '$.cboTipoCobId',
                                                       monto LONGTEXT PATH '$.Monto')) j) x
        LEFT JOIN vel_formacobro f ON f.fcoFormaCobroId = x.forma;
  END IF;
  -- The other values are read only for the kinds that store them: the credit note or receipt of
  -- a credit line (2), the bank, card, cheque and voucher values of cheques (1, 5), deposits (3),
  -- cards (6) and foreign currency (4). A cash line holds none of them, and a collection in cash
  -- cuts no row of its text out.
  IF EXISTS (SELECT 1 FROM tmpCobDetalle WHERE cdKind IN (1, 2, 3, 4, 5, 6)) THEN
    IF vJson IS NOT NULL THEN
      CALL setXmlFilas('cob_detalle', pDetalleXml, 'File');
    END IF;
    UPDATE tmpCobDetalle d JOIN tmpXmlFilas x ON x.xfLista = 'cob_detalle' AND x.xfNro = d.cdNro
       SET d.cdRecibo = IF(d.cdKind = 2, fnXmlEntero(x.xfXml, 'intReciboId'), NULL),
           d.cdBanco = IF(d.cdKind <> 2, fnXmlEntero(x.xfXml, 'intBancoId'), NULL),
           d.cdTarjeta = IF(d.cdKind <> 2, fnXmlEntero(x.xfXml, 'idTarjeta'), NULL),
           d.cdCiudad = IF(d.cdKind <> 2, fnXmlEntero(x.xfXml, 'LocalidadId'), NULL),
           d.cdTipoCheque = IF(d.cdKind <> 2, fnXmlEntero(x.xfXml, 'TipoChequeId'), NULL),
           d.cdFecCobro = IF(d.cdKind <> 2, fnXmlFecha(x.xfXml, 'FechadeCobroSave'), NULL),
           d.cdFecEmision = IF(d.cdKind <> 2, fnXmlFecha(x.xfXml, 'FechaEmisionSave'), NULL),
           d.cdTitular = IF(d.cdKind <> 2, LEFT(fnXmlTexto(x.xfXml, 'Titular'), 256), NULL),
           d.cdLocalidad = IF(d.cdKind <> 2, LEFT(fnXmlTexto(x.xfXml, 'Localidad'), 256), NULL),
           d.cdNroDoc = IF(d.cdKind <> 2, LEFT(fnXmlTexto(x.xfXml, 'NroCheDeposito'), 50), NULL),
           d.cdSuc = IF(d.cdKind <> 2, LEFT(fnXmlTexto(x.xfXml, 'NroSuc'), 50), NULL),
           d.cdCta = IF(d.cdKind <> 2, LEFT(fnXmlTexto(x.xfXml, 'NroCta'), 50), NULL),
           d.cdCuit = IF(d.cdKind <> 2, LEFT(fnXmlTexto(x.xfXml, 'Cuit'), 15), NULL)
     WHERE d.cdKind IN (1, 2, 3, 4, 5, 6);
    -- Foreign currency: the foreign amount travels in Titular and the rate in NroSuc.
    UPDATE tmpCobDetalle
       SET cdMontoMoneda = CAST(NULLIF(TRIM(cdTitular), '') AS DECIMAL(19,4)),
           cdCotiza = CAST(NULLIF(TRIM(cdSuc), '') AS DECIMAL(19,4))
     WHERE cdKind = 4;
  END IF;
  -- A line without a known form of payment, of an unrecorded kind, or not above 0 is refused;
  -- so is a credit note or receipt used inside a receipt (credit cannot pay credit), and a
  -- collection or receipt without lines.
  SELECT COUNT(*), IFNULL(SUM(cdMonto), 0),
         IFNULL(MAX(cdKind IS NULL OR cdKind = 8 OR cdMonto <= 0
                    OR (cdKind = 2 AND (cdForma NOT IN (4, 5) OR IFNULL(cdRecibo, 0) <= 0 OR NOT vEsCobro))), 0)
    INTO vCant, vTotal, vMalas FROM tmpCobDetalle;
  IF vMalas OR vCant = 0 THEN
    SET pResultado = -4;
    LEAVE proc;
  END IF;

  -- The header.
  SET @qvCobCodigo = IF(vEsCobro, -1, -8);
  IF vEsCobro THEN
    -- Numbered at the end (see below): the series' row is held only while the save ends.
    INSERT INTO vel_cobro (cobNro, cobFecha, cliClienteId, cajCajaId, tpfTipoFacturaId, cenCentroCostoId, cobMonto,
                           sucSucursalId)
      VALUES (NULL, DATE(vFecha), pcliClienteId, pcajCajaId, ptpfTipoFacturaId, vCentro, vTotal, vSuc);
    -- Its movements and what each links, written on them once, with the number, at the end.
    CREATE TEMPORARY TABLE IF NOT EXISTS tmpCobMovLinea (
      cmMov INT NOT NULL PRIMARY KEY, cmLinea INT NOT NULL, cmCheque INT NULL, cmDep INT NULL, cmTarjeta INT NULL,
      cmMontoMoneda DECIMAL(19,4) NULL
    ) ENGINE=InnoDB;
    DELETE FROM tmpCobMovLinea;
  ELSE
    INSERT INTO vel_recibo (recFecha, cliClienteId, cajCajaId, tpfTipoFacturaId, cenCentroCostoId, recConcepto,
                            recMonto, sucSucursalId)
      VALUES (DATE(vFecha), pcliClienteId, pcajCajaId, ptpfTipoFacturaId, vCentro, NULLIF(pConcepto, ''), vTotal, vSuc);
  END IF;
  SET vDocId = LAST_INSERT_ID();

  IF vEsCobro THEN
    -- Instalments: summed per instalment, locked in id order, checked, charged by one guarded
    -- update whose row count must match.
    SET @qvCobCodigo = -2;
    CREATE TEMPORARY TABLE IF NOT EXISTS tmpCobCuotas (
      ccCuota INT NOT NULL PRIMARY KEY, ccTipo VARCHAR(4), ccDoc INT, ccPago DECIMAL(19,4),
      ccMonto DECIMAL(19,4), ccPagado DECIMAL(19,4), ccFactura INT, ccNota INT, ccCliente INT, ccAnulada TINYINT
    ) ENGINE=InnoDB;
    DELETE FROM tmpCobCuotas;
    -- Each value read once per row (the grouping and the sum's test name them, not read them
    -- again). The window sends every open instalment of the customer, those it does not pay
    -- with 0.
    SET vJson = fnXmlAtributosJson(pCuotasXml, 'File');
    IF vJson IS NOT NULL THEN
      -- The grouping reads the values as VARCHAR(200), as fnXmlEntero does (a longer text column
      -- would make the server group on disk); a text with a longer value goes row by row.
      SELECT IFNULL(MAX(CHAR_LENGTH(j.cuota) > 200 OR CHAR_LENGTH(j.tipo) > 200 OR CHAR_LENGTH(j.doc) > 200
                        OR CHAR_LENGTH(j.pago) > 200), 0),
             IFNULL(MAX(TRIM(j.cuota) NOT REGEXP vEntero AND TRIM(j.cuota) <> ''
                        OR TRIM(j.doc) NOT REGEXP vEntero AND TRIM(j.doc) <> ''
                        OR TRIM(j.pago) NOT REGEXP vDecimal AND TRIM(j.pago) <> ''), 0)
        INTO vLargo, vMalas
        FROM JSON_TABLE(vJson, '$[*]' COLUMNS (cuota LONGTEXT PATH '$.CuotaID', tipo LONGTEXT PATH '$.Tipo',
                                               doc LONGTEXT PATH '$.IDDoc', pago LONGTEXT PATH '$.Pago')) j;
      IF vLargo THEN
        SET vJson = NULL;
      ELSEIF vMalas THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Valor inválido en una cuota del cobro';
      END IF;
    END IF;
    IF vJson IS NULL THEN
      CALL setXmlFilas('cob_cuotas', pCuotasXml, 'File');
      INSERT INTO tmpCobCuotas (ccCuota, ccTipo, ccDoc, ccPago)
        SELECT fnXmlEntero(xfXml, 'CuotaID') AS cuota, MIN(TRIM(fnXmlTexto(xfXml, 'Tipo'))), MIN(fnXmlEntero(xfXml, 'IDDoc')),
               SUM(IFNULL(fnXmlDecimal(xfXml, 'Pago'), 0)) AS pago
          FROM tmpXmlFilas WHERE xfLista = 'cob_cuotas'
         GROUP BY cuota
        HAVING pago <> 0;
    ELSE
      INSERT INTO tmpCobCuotas (ccCuota, ccTipo, ccDoc, ccPago)
        SELECT CAST(NULLIF(TRIM(j.cuota), '') AS SIGNED) AS cuota, MIN(TRIM(j.tipo)),
               MIN(CAST(NULLIF(TRIM(j.doc), '') AS SIGNED)), SUM(IFNULL(CAST(NULLIF(TRIM(j.pago), '') AS DECIMAL(19,4)), 0)) AS pago
          FROM JSON_TABLE(vJson, '$[*]' COLUMNS (cuota VARCHAR(200) PATH '$.CuotaID', tipo VARCHAR(200) PATH '$.Tipo',
                                                 doc VARCHAR(200) PATH '$.IDDoc', pago VARCHAR(200) PATH '$.Pago')) j
         GROUP BY cuota
        HAVING pago <> 0;
    END IF;
    SELECT COUNT(*), IFNULL(SUM(ccPago), 0), IFNULL(MAX(ccCuota IS NULL OR ccPago < 0), 0)
      INTO vCant, vPagado, vMalas FROM tmpCobCuotas;
    IF vMalas THEN
      SET pResultado = -2;
      LEAVE proc;
    END IF;
    IF vCant > 0 THEN
      -- The locks, in id order so that two workstations never wait on each other in a circle:
      -- the instalments first, read once under their lock, then their documents.
      SELECT COUNT(*) INTO vMalas FROM vel_cuotasventa
       WHERE cuvCuotaVentaId IN (SELECT ccCuota FROM tmpCobCuotas) FOR UPDATE;
      UPDATE tmpCobCuotas t JOIN vel_cuotasventa c ON c.cuvCuotaVentaId = t.ccCuota
         SET t.ccMonto = c.cuvMonto, t.ccPagado = c.cuvPagado, t.ccFactura = c.fvtFacturaVentaId,
             t.ccNota = c.ndvNotaDebitoId;
      SELECT COUNT(*) INTO vMalas FROM vel_facturaventa
       WHERE fvtFacturaVentaId IN (SELECT ccFactura FROM tmpCobCuotas) LOCK IN SHARE MODE;
      UPDATE tmpCobCuotas t JOIN vel_facturaventa f ON f.fvtFacturaVentaId = t.ccFactura
         SET t.ccCliente = f.cliClienteId, t.ccAnulada = f.fvtAnulada;
      -- An invoice held by the credit check or for authorisation, or rejected, is no debt yet (-13).
      SET vRetenida = EXISTS (SELECT 1 FROM tmpCobCuotas t JOIN vel_facturaventa f ON f.fvtFacturaVentaId = t.ccFactura
                               WHERE fnFacturaRetenida(f.fvsFacturaVentaEstadoId) OR f.fvtAutorizar <> 0);
      IF EXISTS (SELECT 1 FROM tmpCobCuotas WHERE ccNota IS NOT NULL) THEN
        SELECT COUNT(*) INTO vMalas FROM vel_notadebitoventa
         WHERE ndvNotaDebitoId IN (SELECT ccNota FROM tmpCobCuotas) LOCK IN SHARE MODE;
        UPDATE tmpCobCuotas t JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = t.ccNota
           SET t.ccCliente = n.cliClienteId, t.ccAnulada = n.ndvAnulada;
      END IF;
      -- One reading of the checks, answered in their order: the invoice annulled (-11), the debit
      -- note annulled (-12), an instalment gone, of another customer or named under another
      -- document (-2), already paid (-15), paid beyond its amount (-2).
      SELECT CASE
               WHEN MAX(ccFactura IS NOT NULL AND ccAnulada <> 0) THEN -11
               WHEN MAX(ccNota IS NOT NULL AND ccAnulada <> 0) THEN -12
               WHEN vRetenida THEN -13
               WHEN MAX(ccMonto IS NULL OR ccCliente IS NULL OR ccCliente <> pcliClienteId
                        OR (ccTipo = 'FV' AND (ccFactura IS NULL OR ccFactura <> IFNULL(ccDoc, 0)))
                        OR (ccTipo = 'ND' AND (ccNota IS NULL OR ccNota <> IFNULL(ccDoc, 0)))
                        OR IFNULL(ccTipo, '') NOT IN ('FV', 'ND')) THEN -2
               WHEN MAX(ccPagado >= ccMonto) THEN -15
               WHEN MAX(ccPagado + ccPago > ccMonto) THEN -2
               ELSE 0 END
        INTO vMalas FROM tmpCobCuotas;
      IF vMalas <> 0 THEN
        SET pResultado = vMalas;
        LEAVE proc;
      END IF;
      UPDATE vel_cuotasventa c JOIN tmpCobCuotas t ON t.ccCuota = c.cuvCuotaVentaId
         SET c.cuvPagado = c.cuvPagado + t.ccPago
       WHERE c.cuvPagado + t.ccPago <= c.cuvMonto;
      IF ROW_COUNT() <> vCant THEN
        SET pResultado = -15;
        LEAVE proc;
      END IF;
      INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, cuvCuotaVentaId, fvtFacturaVentaId, ndvNotaDebitoId, cfaMonto)
        SELECT vDocId, ccTipo, ccCuota, ccFactura, ccNota, ccPago FROM tmpCobCuotas ORDER BY ccCuota;
    END IF;

    -- Credit notes and receipts used: one document's amounts summed, then charged once (a
    -- collection paid without them skips the step).
    IF EXISTS (SELECT 1 FROM tmpCobDetalle WHERE cdKind = 2) THEN
      CREATE TEMPORARY TABLE IF NOT EXISTS tmpCobDocs (cdForma INT NOT NULL, cdDoc INT NOT NULL, cdMonto DECIMAL(19,4),
                                                       PRIMARY KEY (cdForma, cdDoc)) ENGINE=InnoDB;
      DELETE FROM tmpCobDocs;
      INSERT INTO tmpCobDocs SELECT cdForma, cdRecibo, SUM(cdMonto) FROM tmpCobDetalle WHERE cdKind = 2 GROUP BY cdForma, cdRecibo;
      SET @qvCobCodigo = -4;
      SELECT COUNT(*) INTO vMalas FROM vel_notacreditoventa
         WHERE ncvNotaCreditoId IN (SELECT cdDoc FROM tmpCobDocs WHERE cdForma = 4) FOR UPDATE;
      IF EXISTS (SELECT 1 FROM tmpCobDocs d LEFT JOIN vel_notacreditoventa n ON n.ncvNotaCreditoId = d.cdDoc
                  WHERE d.cdForma = 4 AND (n.ncvNotaCreditoId IS NULL OR n.ncvAnulada <> 0)) THEN
        SET pResultado = -10;
        LEAVE proc;
      END IF;
      SELECT COUNT(*) INTO vCant FROM tmpCobDocs WHERE cdForma = 4;
      UPDATE vel_notacreditoventa n JOIN tmpCobDocs d ON d.cdForma = 4 AND d.cdDoc = n.ncvNotaCreditoId
         SET n.ncvMontoCancelado = n.ncvMontoCancelado + d.cdMonto
       WHERE n.ncvAnulada = 0 AND n.cliClienteId = pcliClienteId AND n.ncvMontoCancelado + d.cdMonto <= n.ncvTotal;
      IF ROW_COUNT() <> vCant THEN
        SET pResultado = -6;
        LEAVE proc;
      END IF;
      SELECT COUNT(*) INTO vMalas FROM vel_recibo
         WHERE recReciboId IN (SELECT cdDoc FROM tmpCobDocs WHERE cdForma = 5) FOR UPDATE;
      IF EXISTS (SELECT 1 FROM tmpCobDocs d LEFT JOIN vel_recibo r ON r.recReciboId = d.cdDoc
                  WHERE d.cdForma = 5 AND (r.recReciboId IS NULL OR r.recAnulado <> 0)) THEN
        SET pResultado = -9;
        LEAVE proc;
      END IF;
      SELECT COUNT(*) INTO vCant FROM tmpCobDocs WHERE cdForma = 5;
      UPDATE vel_recibo r JOIN tmpCobDocs d ON d.cdForma = 5 AND d.cdDoc = r.recReciboId
         SET r.recMontoCancelado = r.recMontoCancelado + d.cdMonto
       WHERE r.recAnulado = 0 AND r.cliClienteId = pcliClienteId AND r.recMontoCancelado + d.cdMonto <= r.recMonto;
      IF ROW_COUNT() <> vCant THEN
        SET pResultado = -3;
        LEAVE proc;
      END IF;
    END IF;
  END IF;

  -- Payment lines, in the order sent: the line, its cheque or held voucher, its movement.
  SET vFin = 0;
  OPEN curLineas;
  lineas: LOOP
    FETCH curLineas INTO lNro, lForma, lKind, lImpacta, lMonto, lRecibo, lBanco, lTarjeta, lCiudad, lTipoCheque,
                         lFecCobro, lFecEmision, lTitular, lLocalidad, lNroDoc, lSuc, lCta, lCuit, lMontoMoneda, lCotiza;
    IF vFin = 1 THEN LEAVE lineas; END IF;
    SET vCheque = NULL, vDep = NULL;
    IF lKind IN (1, 5) THEN
      -- A received cheque enters the portfolio of the box.
      SET @qvCobCodigo = -7;
      INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheSucursal, cheNroCta, cheLocalidad, cddCiudadId, cheTitular,
                               cheCuit, cheFachaEmision, cheFechaCobro, cheMonto, cheTipoChequeId, cheClienteId,
                               cheTipoFacturaId, cenCentroCostoId, cajCajaId, cheEnCartera)
        VALUES (NULLIF(lBanco, 0), IFNULL(lNroDoc, ''), NULLIF(lSuc, ''), NULLIF(lCta, ''), NULLIF(lLocalidad, ''),
                IF(IFNULL(lCiudad, 0) > 0, lCiudad, NULL), NULLIF(lTitular, ''), NULLIF(lCuit, ''), lFecEmision,
                lFecCobro, lMonto, NULLIF(lTipoCheque, 0), pcliClienteId, ptpfTipoFacturaId, vCentro, pcajCajaId, 1);
      SET vCheque = LAST_INSERT_ID();
    ELSEIF lKind IN (3, 6) THEN
      -- A deposit receipt or card coupon, held in the box until credited.
      SET @qvCobCodigo = -4;
      SET vCtaNombre = (SELECT cajDescripcion FROM vel_cajas WHERE cajCajaId = lBanco AND lKind = 3);
      INSERT INTO vel_depositobanco (cajCajaId, fcoFormaCobroId, tjcTarjetaId, dpbNroComprobante, dpbFechaIngreso,
                                     dpbFechaCobro, dpbMonto, dpbDescrip, tpfTipoFacturaId, cenCentroCostoId)
        VALUES (pcajCajaId, lForma, IF(lKind = 6, COALESCE(NULLIF(lTarjeta, 0), NULLIF(lBanco, 0)), NULL),
                NULLIF(lNroDoc, ''), DATE(vFecha), IFNULL(lFecCobro, DATE(vFecha)), lMonto,
                LEFT(IFNULL(vCtaNombre, NULLIF(TRIM(lLocalidad), '')), 256), ptpfTipoFacturaId, vCentro);
      SET vDep = LAST_INSERT_ID();
    END IF;
    SET @qvCobCodigo = -4;
    IF vEsCobro THEN
      INSERT INTO vel_detallecobro (cobCobroId, fcoFormaCobroId, dtcMonto, cheChequeId, ncvNotaCreditoId, recReciboId,
                                    dpbDepositoBancoID, cajCajaId, tjcTarjetaId, monMonedasId, dtcMontoMoneda, dtcCotiza,
                                    dtcNroComprobante, dtcFechaCobro)
        VALUES (vDocId, lForma, lMonto, vCheque, IF(lKind = 2 AND lForma = 4, lRecibo, NULL),
                IF(lKind = 2 AND lForma = 5, lRecibo, NULL), vDep,
                IF(lKind = 3 AND IFNULL(lBanco, 0) > 0, lBanco, pcajCajaId),
                IF(lKind = 6, COALESCE(NULLIF(lTarjeta, 0), NULLIF(lBanco, 0)), NULL),
                IF(lKind = 4, NULLIF(lBanco, 0), NULL), IF(lKind = 4, lMontoMoneda, NULL), IF(lKind = 4, lCotiza, NULL),
                IF(lKind IN (1, 5, 3, 6), LEFT(lNroDoc, 20), NULL), IF(lKind IN (1, 5, 3, 6), lFecCobro, NULL));
    ELSE
      INSERT INTO vel_detallerecibosventa (recReciboId, fcoFormaCobroId, drvMonto, cheChequeId, banBancoId,
                                           dpbDepositoBancoID, cajCajaId, tjcTarjetaId, monMonedasId, drvMontoMoneda,
                                           drvCotiza, drvNroComprobante, drvFechaCobro)
        VALUES (vDocId, lForma, lMonto, vCheque, IF(lKind IN (1, 5), NULLIF(lBanco, 0), NULL), vDep,
                IF(lKind = 3 AND IFNULL(lBanco, 0) > 0, lBanco, pcajCajaId),
                IF(lKind = 6, COALESCE(NULLIF(lTarjeta, 0), NULLIF(lBanco, 0)), NULL),
                IF(lKind = 4, NULLIF(lBanco, 0), NULL), IF(lKind = 4, lMontoMoneda, NULL), IF(lKind = 4, lCotiza, NULL),
                IF(lKind IN (1, 5, 3, 6), LEFT(lNroDoc, 20), NULL), IF(lKind IN (1, 5, 3, 6), lFecCobro, NULL));
    END IF;
    SET vLinea = LAST_INSERT_ID();
    IF lImpacta = 1 AND lKind <> 2 THEN
      SET @qvCobCodigo = -5;
      CALL setMovimientoCaja(pcajCajaId, vCentro, lForma, IF(lKind = 4, lBanco, NULL), lMonto, 0, NULL,
                             ptpfTipoFacturaId, vFecha,
                             IF(vEsCobro, 'Cobro Nro ', CONCAT('Recibo ', vDocId)),
                             IF(vEsCobro, NULL, CAST(vDocId AS CHAR)), 1, 0, vMov);
      IF vMov IS NULL OR vMov <= 0 THEN
        SET pResultado = -5;
        LEAVE proc;
      END IF;
      IF vEsCobro THEN
        INSERT INTO tmpCobMovLinea (cmMov, cmLinea, cmCheque, cmDep, cmTarjeta, cmMontoMoneda)
          VALUES (vMov, vLinea, vCheque, vDep, IF(lKind = 6, COALESCE(NULLIF(lTarjeta, 0), NULLIF(lBanco, 0)), NULL),
                  IF(lKind = 4, lMontoMoneda, NULL));
      ELSE
        UPDATE vel_movimientos
           SET drvDetalleRecibosVentaId = vLinea, recReciboId = vDocId, cheChequeId = vCheque, dpbDepositoBancoID = vDep,
               tjcTarjetaId = IF(lKind = 6, COALESCE(NULLIF(lTarjeta, 0), NULLIF(lBanco, 0)), NULL),
               movMontoMoneda = IF(lKind = 4, lMontoMoneda, NULL)
         WHERE movMovimientosId = vMov;
      END IF;
    END IF;
  END LOOP;
  CLOSE curLineas;

  IF vEsCobro THEN
    -- The surplus over the instalments becomes a receipt on account.
    SET @qvCobCodigo = -8;
    IF LOCATE('<File', IFNULL(pRecibosXml, '')) > 0 THEN  -- an empty list ("<ROOT></ROOT>") holds no surplus
      SET vJson = fnXmlAtributosJson(pRecibosXml, 'File');
      IF vJson IS NULL THEN
        CALL setXmlFilas('cob_recibos', pRecibosXml, 'File');
        SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)), 0) INTO vSobrante
          FROM tmpXmlFilas WHERE xfLista = 'cob_recibos';
      ELSE
        IF EXISTS (SELECT 1 FROM JSON_TABLE(vJson, '$[*]' COLUMNS (monto LONGTEXT PATH '$.Monto')) j
                    WHERE TRIM(j.monto) NOT REGEXP vDecimal AND TRIM(j.monto) <> '') THEN
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Valor inválido en el saldo a cuenta del cobro';
        END IF;
        SELECT IFNULL(SUM(IFNULL(CAST(NULLIF(TRIM(j.monto), '') AS DECIMAL(19,4)), 0)), 0) INTO vSobrante
          FROM JSON_TABLE(vJson, '$[*]' COLUMNS (monto LONGTEXT PATH '$.Monto')) j;
      END IF;
    END IF;
    IF vSobrante < 0 THEN
      SET pResultado = -14;
      LEAVE proc;
    END IF;
    IF vSobrante > 0 THEN
      INSERT INTO vel_recibo (recFecha, cliClienteId, cajCajaId, tpfTipoFacturaId, cenCentroCostoId, recConcepto,
                              recMonto, cobCobroId, sucSucursalId)
        VALUES (DATE(vFecha), pcliClienteId, pcajCajaId, ptpfTipoFacturaId, vCentro, 'Por saldo acreedor Cobro',
                vSobrante, vDocId, vSuc);
    END IF;
    -- The lines must pay exactly what the instalments took plus the surplus.
    IF vTotal <> vPagado + vSobrante
       OR (SELECT IFNULL(SUM(dtcMonto), 0) FROM vel_detallecobro WHERE cobCobroId = vDocId) <> vTotal
       OR (SELECT IFNULL(SUM(cfaMonto), 0) FROM vel_cobrofactura WHERE cobCobroId = vDocId) <> vPagado THEN
      SET pResultado = -14;
      LEAVE proc;
    END IF;
    -- The collection's number last, just before the commit: collections at once queue on the
    -- series' row only for these statements; the movements get it, with their links, by their ids.
    SET @qvCobCodigo = -1;
    CALL setNumeracionSiguiente('CO', 0, 0, vNumero);
    UPDATE vel_cobro SET cobNro = vNumero WHERE cobCobroId = vDocId;
    SET @qvCobCodigo = -5;
    UPDATE vel_movimientos m JOIN tmpCobMovLinea t ON t.cmMov = m.movMovimientosId
       SET m.dtcDetalleCobroId = t.cmLinea, m.cheChequeId = t.cmCheque, m.dpbDepositoBancoID = t.cmDep,
           m.tjcTarjetaId = t.cmTarjeta, m.movMontoMoneda = t.cmMontoMoneda,
           m.movNroComprobante = CAST(vNumero AS CHAR), m.movDescripcion = CONCAT('Cobro Nro ', vNumero);
  ELSE
    IF (SELECT IFNULL(SUM(drvMonto), 0) FROM vel_detallerecibosventa WHERE recReciboId = vDocId) <> vTotal THEN
      SET pResultado = -14;
      LEAVE proc;
    END IF;
  END IF;
  SET pResultado = vDocId;
END$$

-- Stores a collection. Result: the new collection's id, or -1 to -16 (see setVentasCobroRegistrar),
-- -20 without the right.
CREATE OR REPLACE PROCEDURE addVentaCobro(IN intClienteId INT, IN RenglonesCuotasXML LONGTEXT,
    IN RenglonesRecibosXML LONGTEXT, IN RenglonesDetalleXML LONGTEXT, IN cobFecha VARCHAR(100), IN intCajaId INT,
    IN intTipoDocId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vResultado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @qvErrNro = MYSQL_ERRNO, @qvErrEstado = RETURNED_SQLSTATE;
    IF vPropia THEN ROLLBACK; END IF;
    IF NOT fnErrorDelDocumento(@qvErrNro, @qvErrEstado) THEN RESIGNAL; END IF;  -- a server failure, said as it is
    SELECT IFNULL(@qvCobCodigo, -13) AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasCargarCobro') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvCobCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_cobro', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  CALL setVentasCobroRegistrar('CO', intClienteId, intTipoDocId, intCajaId,
                               IFNULL(STR_TO_DATE(NULLIF(cobFecha, ''), '%Y%m%d'), CURDATE()),
                               RenglonesCuotasXML, RenglonesRecibosXML, RenglonesDetalleXML, NULL, vResultado);
  IF vResultado > 0 THEN
    CALL setGuardadoHecho(vClave, vResultado);
    IF vPropia THEN COMMIT; END IF;
  ELSE
    IF vPropia THEN ROLLBACK; END IF;
  END IF;
  SELECT vResultado AS Resultado;
END$$

-- Stores a sales receipt (money on account). Result: the receipt's id or a code as addVentaCobro.
CREATE OR REPLACE PROCEDURE addVentaRecibo(IN intClienteId INT, IN RenglonesDetalleXML LONGTEXT,
    IN cobFecha VARCHAR(100), IN intCajaId INT, IN intTipoDocId INT, IN precConcepto VARCHAR(256))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vResultado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @qvErrNro = MYSQL_ERRNO, @qvErrEstado = RETURNED_SQLSTATE;
    IF vPropia THEN ROLLBACK; END IF;
    IF NOT fnErrorDelDocumento(@qvErrNro, @qvErrEstado) THEN RESIGNAL; END IF;  -- a server failure, said as it is
    SELECT IFNULL(@qvCobCodigo, -13) AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasCargarRecibo') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvCobCodigo = -8;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_recibo', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  CALL setVentasCobroRegistrar('RV', intClienteId, intTipoDocId, intCajaId,
                               IFNULL(STR_TO_DATE(NULLIF(cobFecha, ''), '%Y%m%d'), CURDATE()),
                               NULL, NULL, RenglonesDetalleXML, precConcepto, vResultado);
  IF vResultado > 0 THEN
    CALL setGuardadoHecho(vClave, vResultado);
    IF vPropia THEN COMMIT; END IF;
  ELSE
    IF vPropia THEN ROLLBACK; END IF;
  END IF;
  SELECT vResultado AS Resultado;
END$$

-- Post-save check of a stored collection: 0 when its lines, instalments, surplus receipt and
-- movements agree with its amount, -1 otherwise (a collection that does not exist answers 0:
-- there is nothing to undo).
CREATE OR REPLACE PROCEDURE checkCobroCargardo(IN pCobroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- One statement: it runs after every collection's save.
  SELECT CASE
           WHEN c.cobCobroId IS NULL THEN 0
           WHEN (SELECT IFNULL(SUM(dtcMonto), 0) FROM vel_detallecobro WHERE cobCobroId = k.id) = c.cobMonto
            AND (SELECT IFNULL(SUM(cfaMonto), 0) FROM vel_cobrofactura WHERE cobCobroId = k.id)
                + (SELECT IFNULL(SUM(recMonto), 0) FROM vel_recibo WHERE cobCobroId = k.id) = c.cobMonto
            AND (SELECT IFNULL(SUM(m.movDebe - m.movHaber), 0)
                   FROM vel_movimientos m JOIN vel_detallecobro d ON d.dtcDetalleCobroId = m.dtcDetalleCobroId
                  WHERE d.cobCobroId = k.id)
                = (SELECT IFNULL(SUM(d.dtcMonto), 0) FROM vel_detallecobro d
                     JOIN vel_formacobro f ON f.fcoFormaCobroId = d.fcoFormaCobroId
                    WHERE d.cobCobroId = k.id AND f.fcoImpactaCaja = 1 AND f.fcoTipoBanco <> 2) THEN 0
           ELSE -1 END AS Resultado
    FROM (SELECT pCobroId AS id) k
    LEFT JOIN vel_cobro c ON c.cobCobroId = k.id;
END$$
DELIMITER ;
DELIMITER $$
-- ---------------------------------------------------------------------------------------------
-- Reads of the payment-line engine and of the collection window.

CREATE OR REPLACE PROCEDURE getFormaCobroDesc(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoDescripcion, fcoTipoBanco, fcoImpactaCaja FROM vel_formacobro WHERE fcoFormaCobroId = pId;
END$$

CREATE OR REPLACE PROCEDURE getBancoDesc(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT banNombre FROM vel_bancos WHERE banBancoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoCajaById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cajCajaId, cajDescripcion FROM vel_cajas WHERE cajCajaId = pId;
END$$

-- The bank of a card: the bank of the account the card is bound to.
CREATE OR REPLACE PROCEDURE getBancoByTarjetaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT b.banBancoId, b.banNombre
    FROM vel_tarjetas t JOIN vel_cajas c ON c.cajCajaId = t.cajCajaId JOIN vel_bancos b ON b.banBancoId = c.cajBancoId
   WHERE t.tjcTarjetaId = pId;
END$$

-- The date a document to collect is shown with: its print, or its own date while it has not been
-- printed (a debit note stored and not yet issued), never none. One rule for the open
-- instalments and for a stored collection's documents.
CREATE OR REPLACE FUNCTION fnCobroFechaDocumento(pImpresion DATETIME, pFecha DATE) RETURNS DATETIME
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
RETURN IFNULL(pImpresion, pFecha)$$

-- An invoice held for authorisation (1) or rejected (3) is no debt yet: it is neither numbered nor
-- collected until a supervisor authorises it.
CREATE OR REPLACE FUNCTION fnFacturaRetenida(pEstado INT) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
RETURN IFNULL(pEstado, 0) IN (1, 3)$$

-- Open instalments of a customer's invoices and debit notes of one invoice type, oldest first,
-- each dated by fnCobroFechaDocumento; an invoice held (by the credit check or for authorisation)
-- or rejected is not offered, as the collection refuses it.
CREATE OR REPLACE PROCEDURE getCuotasPendientesCobro(IN pCliId INT, IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT * FROM (
    SELECT f.fvtFacturaVentaId, fnCobroFechaDocumento(f.fvtFechaImpresion, f.fvtFecha) AS fvtFechaImpresion, 'FV' AS Tipo, f.fvtNroFactura, f.fvtTotal, c.cuvNroCuota,
           c.cuvFechaVto, c.cuvMonto, c.cuvPagado, c.cuvMonto - c.cuvPagado AS Deuda, c.cuvCuotaVentaId AS cuvCuotasVenta
      FROM vel_cuotasventa c JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId
     WHERE f.cliClienteId = pCliId AND f.tpfTipoFacturaId = pTipoDoc AND f.fvtAnulada = 0 AND c.cuvPagado < c.cuvMonto
       AND NOT fnFacturaRetenida(f.fvsFacturaVentaEstadoId) AND f.fvtAutorizar = 0
    UNION ALL
    SELECT n.ndvNotaDebitoId, fnCobroFechaDocumento(n.ndvFechaImpresion, n.ndvFecha), 'ND', n.ndvNroFactura, n.ndvTotal, c.cuvNroCuota,
           c.cuvFechaVto, c.cuvMonto, c.cuvPagado, c.cuvMonto - c.cuvPagado, c.cuvCuotaVentaId
      FROM vel_cuotasventa c JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = c.ndvNotaDebitoId
     WHERE n.cliClienteId = pCliId AND n.tpfTipoFacturaId = pTipoDoc AND n.ndvAnulada = 0 AND c.cuvPagado < c.cuvMonto
  ) d ORDER BY cuvFechaVto, fvtFacturaVentaId, cuvNroCuota;
END$$

CREATE OR REPLACE PROCEDURE getVentasRecibosMontoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL((SELECT recMonto - recMontoCancelado FROM vel_recibo WHERE recReciboId = pId AND recAnulado = 0), 0) AS Monto;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaCreditoMontoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL((SELECT ncvTotal - ncvMontoCancelado FROM vel_notacreditoventa
                  WHERE ncvNotaCreditoId = pId AND ncvAnulada = 0), 0) AS Monto;
END$$

-- What a customer has left on its credit notes and on its receipts, of a cost centre; with an
-- invoice type (pTipoDoc not 0), only those of that letter: what the collection of that letter
-- offers (getVentasNotasCreditoToCancel, getVentasRecibosToCancel).
CREATE OR REPLACE PROCEDURE getVentasSumaNotaCreditoByCliIdTipoDoc(IN pCliId INT, IN pCentro INT, IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(n.ncvTotal - n.ncvMontoCancelado), 0) AS Monto
    FROM vel_notacreditoventa n
   WHERE n.cliClienteId = pCliId AND n.ncvAnulada = 0 AND n.ncvTotal > n.ncvMontoCancelado
     AND fnVentasCentroTipoFactura(n.tpfTipoFacturaId) = pCentro
     AND (IFNULL(pTipoDoc, 0) = 0 OR n.tpfTipoFacturaId = pTipoDoc);
END$$

CREATE OR REPLACE PROCEDURE getVentasSumaReciboByCliIdTipoDoc(IN pCliId INT, IN pCentro INT, IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(r.recMonto - r.recMontoCancelado), 0) AS Monto
    FROM vel_recibo r
   WHERE r.cliClienteId = pCliId AND r.recAnulado = 0 AND r.recMonto > r.recMontoCancelado
     AND IFNULL(r.cenCentroCostoId, fnVentasCentroTipoFactura(r.tpfTipoFacturaId)) = pCentro
     AND (IFNULL(pTipoDoc, 0) = 0 OR r.tpfTipoFacturaId = pTipoDoc);
END$$

-- Receipts and credit notes with something left, for the payment panel's lists (id, text).
CREATE OR REPLACE PROCEDURE getVentasRecibosToCancel(IN pCliId INT, IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT recReciboId, CONCAT('Nro ', recReciboId, ' - ', DATE_FORMAT(recFecha, '%d/%m/%Y'), ' - $ ',
                             FORMAT(recMonto - recMontoCancelado, 2, 'es_AR')) AS Recibo
    FROM vel_recibo
   WHERE cliClienteId = pCliId AND tpfTipoFacturaId = pTipoDoc AND recAnulado = 0 AND recMonto > recMontoCancelado
   ORDER BY recFecha, recReciboId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasCreditoToCancel(IN pCliId INT, IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- A note not yet numbered is "sin número", never its record id.
  SELECT ncvNotaCreditoId, CONCAT(IFNULL(CONCAT('Nro ', ncvNroFactura), 'sin número'), ' - ',
                                  DATE_FORMAT(ncvFecha, '%d/%m/%Y'), ' - $ ',
                                  FORMAT(ncvTotal - ncvMontoCancelado, 2, 'es_AR')) AS NotaCredito
    FROM vel_notacreditoventa
   WHERE cliClienteId = pCliId AND tpfTipoFacturaId = pTipoDoc AND ncvAnulada = 0 AND ncvTotal > ncvMontoCancelado
   ORDER BY ncvFecha, ncvNotaCreditoId;
END$$

-- A stored collection.
CREATE OR REPLACE PROCEDURE getVentasCobrosById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cobCobroId, c.cobNro, c.cobFecha, c.cliClienteId, cl.cliNombre, c.tpfTipoFacturaId, c.cajCajaId, c.cobMonto
    FROM vel_cobro c JOIN vel_clientes cl ON cl.cliClienteId = c.cliClienteId
   WHERE c.cobCobroId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasCobrosDetalleCuotasCobradas(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cf.cuvCuotaVentaId, cf.cfaMonto, cf.cfaTipo AS Tipo,
         IF(f.fvtFacturaVentaId IS NOT NULL, fnCobroFechaDocumento(f.fvtFechaImpresion, f.fvtFecha),
            fnCobroFechaDocumento(n.ndvFechaImpresion, n.ndvFecha)) AS fvtFechaImpresion,
         IFNULL(f.fvtNroFactura, n.ndvNroFactura) AS fvtNroFactura, IFNULL(f.fvtTotal, n.ndvTotal) AS fvtTotal,
         c.cuvNroCuota, c.cuvFechaVto, c.cuvMonto, c.cuvPagado, c.cuvMonto - c.cuvPagado AS Deuda
    FROM vel_cobrofactura cf
    LEFT JOIN vel_cuotasventa c ON c.cuvCuotaVentaId = cf.cuvCuotaVentaId
    LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId
    LEFT JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = cf.ndvNotaDebitoId
   WHERE cf.cobCobroId = pId AND cf.cuvCuotaVentaId IS NOT NULL
   ORDER BY cf.cfaCobroFacturaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasCobrosDetalleCobro(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.dtcDetalleCobroId, d.dtcMonto, d.fcoFormaCobroId, d.cheChequeId, d.ncvNotaCreditoId, d.recReciboId,
         (SELECT MIN(m.movMovimientosId) FROM vel_movimientos m WHERE m.dtcDetalleCobroId = d.dtcDetalleCobroId) AS movMovimientosId,
         f.fcoDescripcion, b.banNombre, ch.cheNroCheque, ch.cheLocalidad, ch.cheFachaEmision, ch.cheFechaCobro,
         ch.cheTitular
    FROM vel_detallecobro d
    JOIN vel_formacobro f ON f.fcoFormaCobroId = d.fcoFormaCobroId
    LEFT JOIN vel_cheques ch ON ch.cheChequeId = d.cheChequeId
    LEFT JOIN vel_bancos b ON b.banBancoId = ch.banBancoId
   WHERE d.cobCobroId = pId
   ORDER BY d.dtcDetalleCobroId;
END$$

-- The stored payment lines with what reloading them needs: the kind, the box, the cheque's data
-- and the document used (in cheChequeId for a credit note or receipt).
CREATE OR REPLACE PROCEDURE getDetalleCobrosById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.dtcDetalleCobroId, f.fcoTipoBanco, IFNULL(c.cajCajaId, d.cajCajaId) AS cajCajaId, d.fcoFormaCobroId,
         d.dtcMonto, ch.cheMonto, ch.banBancoId, ch.cheNroCheque, ch.cheLocalidad,
         CASE WHEN f.fcoTipoBanco = 2 THEN IFNULL(d.ncvNotaCreditoId, d.recReciboId) ELSE d.cheChequeId END AS cheChequeId
    FROM vel_detallecobro d
    JOIN vel_cobro c ON c.cobCobroId = d.cobCobroId
    JOIN vel_formacobro f ON f.fcoFormaCobroId = d.fcoFormaCobroId
    LEFT JOIN vel_cheques ch ON ch.cheChequeId = d.cheChequeId
   WHERE d.cobCobroId = pId
   ORDER BY d.dtcDetalleCobroId;
END$$

-- Available money of a box for a form of payment (pesos, every centre).
CREATE OR REPLACE PROCEDURE getCajaBancoMontoDisponibleByCajaId(IN pCajaId INT, IN pFormaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(salSaldoActual), 0) AS Disponible
    FROM vel_saldos WHERE cajCajaId = pCajaId AND fcoFormaCobroId = pFormaId AND salMoneda = 0;
END$$

-- Deletion checks of a collection (the deletion repeats them under its locks).
CREATE OR REPLACE PROCEDURE checkVentasCobroEnLiquidacion(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Qtty FROM vel_cobrofactura WHERE cobCobroId = pId AND cfaComisionPagada <> 0;
END$$

CREATE OR REPLACE PROCEDURE getVentasRecibosEnCobros(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Qtty FROM vel_recibo WHERE cobCobroId = pId AND recMontoCancelado <> 0;
END$$

-- One row per cheque of the collection: the box it came into and the box that holds it now.
CREATE OR REPLACE PROCEDURE checkVentasCobrosChequeTransferidos(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cajCajaId AS CajaCobro, IF(ch.cheEnCartera = 1, IFNULL(ch.cajCajaId, 0), 0) AS CajaActual
    FROM vel_detallecobro d JOIN vel_cobro c ON c.cobCobroId = d.cobCobroId
    JOIN vel_cheques ch ON ch.cheChequeId = d.cheChequeId
   WHERE d.cobCobroId = pId
   ORDER BY d.dtcDetalleCobroId;
END$$

-- Cheques of the collection given out, credited, rejected or moved by anything but the collection.
CREATE OR REPLACE PROCEDURE checkVentasCobrosChequeEnPagos(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ch.cheChequeId
    FROM vel_detallecobro d JOIN vel_cheques ch ON ch.cheChequeId = d.cheChequeId
   WHERE d.cobCobroId = pId
     AND (ch.cheEnEgreso <> 0 OR ch.cheAcreditado <> 0 OR ch.cheRechazado <> 0
          OR EXISTS (SELECT 1 FROM vel_movimientos m
                      WHERE m.cheChequeId = ch.cheChequeId AND IFNULL(m.dtcDetalleCobroId, 0) <> d.dtcDetalleCobroId))
   ORDER BY d.dtcDetalleCobroId;
END$$


-- Deletes a stored collection, repeating its checks under the locks. Result: the id, or -1 not
-- found, -2 commission settled, -3 its surplus receipt used, -4 a cheque moved from its box,
-- -5 the box no longer holds its money, -6 a cheque used, -7 a document could not be given
-- back, -20 without the right. The texts sent are the program's view; the server works from what
-- it holds.
CREATE OR REPLACE PROCEDURE deleteVentasCobro(IN intId INT, IN XMLDetalle LONGTEXT, IN XMLCobroFactura LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCaja, vCant, vRes INT;
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasEliminarCobro') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT cajCajaId INTO vCaja FROM vel_cobro WHERE cobCobroId = intId FOR UPDATE;
  IF NOT EXISTS (SELECT 1 FROM vel_cobro WHERE cobCobroId = intId) THEN
    SET vRes = -1;
  ELSEIF EXISTS (SELECT 1 FROM vel_cobrofactura WHERE cobCobroId = intId AND cfaComisionPagada <> 0) THEN
    SET vRes = -2;
  END IF;
  IF vRes IS NULL THEN
    SELECT COUNT(*) INTO vCant FROM vel_recibo WHERE cobCobroId = intId FOR UPDATE;
    SELECT COUNT(*) INTO vCant FROM vel_cheques
     WHERE cheChequeId IN (SELECT cheChequeId FROM vel_detallecobro WHERE cobCobroId = intId) FOR UPDATE;
    IF EXISTS (SELECT 1 FROM vel_recibo WHERE cobCobroId = intId AND recMontoCancelado <> 0) THEN
      SET vRes = -3;
    ELSEIF EXISTS (SELECT 1 FROM vel_detallecobro d JOIN vel_cheques ch ON ch.cheChequeId = d.cheChequeId
                    WHERE d.cobCobroId = intId AND (ch.cheEnCartera <> 1 OR IFNULL(ch.cajCajaId, 0) <> IFNULL(vCaja, 0))) THEN
      SET vRes = -4;
    ELSEIF EXISTS (SELECT 1 FROM vel_detallecobro d JOIN vel_cheques ch ON ch.cheChequeId = d.cheChequeId
                    WHERE d.cobCobroId = intId
                      AND (ch.cheEnEgreso <> 0 OR ch.cheAcreditado <> 0 OR ch.cheRechazado <> 0
                           OR EXISTS (SELECT 1 FROM vel_movimientos m WHERE m.cheChequeId = ch.cheChequeId
                                         AND IFNULL(m.dtcDetalleCobroId, 0) <> d.dtcDetalleCobroId))) THEN
      SET vRes = -6;
    ELSEIF EXISTS (SELECT 1 FROM vel_detallecobro d JOIN vel_depositobanco p ON p.dpbDepositoBancoID = d.dpbDepositoBancoID
                    WHERE d.cobCobroId = intId
                      AND (p.dpbAcreditado <> 0 OR EXISTS (SELECT 1 FROM vel_movimientos m
                                                             WHERE m.dpbDepositoBancoID = p.dpbDepositoBancoID
                                                               AND IFNULL(m.dtcDetalleCobroId, 0) <> d.dtcDetalleCobroId))) THEN
      SET vRes = -4;
    END IF;
  END IF;
  IF vRes IS NULL THEN
    SET vCodigo = -5;
    DROP TEMPORARY TABLE IF EXISTS tmpCobMovs;
    CREATE TEMPORARY TABLE tmpCobMovs (tmMov INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
    INSERT INTO tmpCobMovs SELECT m.movMovimientosId FROM vel_movimientos m
      JOIN vel_detallecobro d ON d.dtcDetalleCobroId = m.dtcDetalleCobroId WHERE d.cobCobroId = intId;
    CALL setVentasCobroQuitarMovimientos(vRes);
    IF vRes = 0 THEN SET vRes = NULL; END IF;
  END IF;
  IF vRes IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  -- Give back the instalments, credit notes and receipts, each by a guarded update.
  SET vCodigo = -7;
  SELECT COUNT(*) INTO vCant FROM vel_cuotasventa
   WHERE cuvCuotaVentaId IN (SELECT cuvCuotaVentaId FROM vel_cobrofactura WHERE cobCobroId = intId) FOR UPDATE;
  SELECT COUNT(*) INTO vCant FROM vel_cobrofactura WHERE cobCobroId = intId AND cuvCuotaVentaId IS NOT NULL;
  UPDATE vel_cuotasventa c
    JOIN (SELECT cuvCuotaVentaId, SUM(cfaMonto) AS m FROM vel_cobrofactura WHERE cobCobroId = intId
            AND cuvCuotaVentaId IS NOT NULL GROUP BY cuvCuotaVentaId) t ON t.cuvCuotaVentaId = c.cuvCuotaVentaId
     SET c.cuvPagado = c.cuvPagado - t.m
   WHERE c.cuvPagado - t.m >= 0;
  IF ROW_COUNT() <> (SELECT COUNT(DISTINCT cuvCuotaVentaId) FROM vel_cobrofactura WHERE cobCobroId = intId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notacreditoventa n
    JOIN (SELECT ncvNotaCreditoId, SUM(dtcMonto) AS m FROM vel_detallecobro WHERE cobCobroId = intId
            AND ncvNotaCreditoId IS NOT NULL GROUP BY ncvNotaCreditoId) t ON t.ncvNotaCreditoId = n.ncvNotaCreditoId
     SET n.ncvMontoCancelado = GREATEST(n.ncvMontoCancelado - t.m, 0);
  UPDATE vel_recibo r
    JOIN (SELECT recReciboId, SUM(dtcMonto) AS m FROM vel_detallecobro WHERE cobCobroId = intId
            AND recReciboId IS NOT NULL GROUP BY recReciboId) t ON t.recReciboId = r.recReciboId
     SET r.recMontoCancelado = GREATEST(r.recMontoCancelado - t.m, 0);
  -- The cheques and held vouchers it brought in, its surplus receipt, then the collection.
  DROP TEMPORARY TABLE IF EXISTS tmpCobValores;
  CREATE TEMPORARY TABLE tmpCobValores (tvCheque INT NULL, tvDep INT NULL) ENGINE=InnoDB;
  INSERT INTO tmpCobValores SELECT cheChequeId, dpbDepositoBancoID FROM vel_detallecobro WHERE cobCobroId = intId;
  DELETE FROM vel_recibo WHERE cobCobroId = intId;
  DELETE FROM vel_cobro WHERE cobCobroId = intId;
  DELETE c FROM vel_cheques c JOIN tmpCobValores t ON t.tvCheque = c.cheChequeId;
  DELETE d FROM vel_depositobanco d JOIN tmpCobValores t ON t.tvDep = d.dpbDepositoBancoID;
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$
DELIMITER ;
DELIMITER $$
-- ---------------------------------------------------------------------------------------------
-- Lists of the payment-line panel.

CREATE OR REPLACE PROCEDURE getCajaBancoTipoDeCheque()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpcTipoChequeId, tpcDescrip FROM vel_tipocheque ORDER BY tpcDescrip;
END$$

-- Bank accounts that receive deposits and transfers.
CREATE OR REPLACE PROCEDURE getCajaBancoBancos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cajCajaId, cajDescripcion FROM vel_cajas WHERE cajTipo = 0 AND cajDeshabilitar = 0 ORDER BY cajDescripcion;
END$$

CREATE OR REPLACE PROCEDURE getTarjetas()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tjcTarjetaId, tjcDescrip FROM vel_tarjetas WHERE tjcDeshabilitar = 0 ORDER BY tjcDescrip;
END$$

CREATE OR REPLACE PROCEDURE getTarjetaCreditoByBcoId(IN pCajaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tjcTarjetaId, tjcDescrip FROM vel_tarjetas WHERE cajCajaId = pCajaId AND tjcDeshabilitar = 0 ORDER BY tjcDescrip;
END$$

-- The forms of payment a customer pays with; every collecting form when none is set for him.
CREATE OR REPLACE PROCEDURE getClientesFormaPagoByCliId(IN pCliId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- Kind 8 ("Otros") adds no payment line to a collection: never offered, not even as one of the
  -- customer's own forms; a customer left with none of its own gets the general list.
  IF EXISTS (SELECT 1 FROM vel_clienteformacobro c JOIN vel_formacobro f ON f.fcoFormaCobroId = c.fcoFormaCobroId
              WHERE c.cliClienteId = pCliId AND f.fcoDeshabilitar = 0 AND f.fcoTipoBanco <> 8) THEN
    SELECT f.fcoFormaCobroId, f.fcoDescripcion
      FROM vel_clienteformacobro c JOIN vel_formacobro f ON f.fcoFormaCobroId = c.fcoFormaCobroId
     WHERE c.cliClienteId = pCliId AND f.fcoDeshabilitar = 0 AND f.fcoTipoBanco <> 8
     ORDER BY f.fcoFormaCobroId;
  ELSE
    SELECT fcoFormaCobroId, fcoDescripcion FROM vel_formacobro
     WHERE fcoCobro = 1 AND fcoDeshabilitar = 0 ORDER BY fcoFormaCobroId;
  END IF;
END$$

CREATE OR REPLACE PROCEDURE getTipoCobro(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoTipoBanco FROM vel_formacobro WHERE fcoFormaCobroId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRefBancoClienteById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.banBancoId, r.rbaSucursal, r.rbaNroCta, d.cddDesc, d.cddCodigo, c.cliCuit, r.cddCiudadId
    FROM vel_clienterefbancaria r JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
    LEFT JOIN vel_ciudades d ON d.cddCiudadId = r.cddCiudadId
   WHERE r.rbaRefBancariaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getMontoNotaCreditoVenta(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ncvTotal - ncvMontoCancelado AS monto FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId AND ncvAnulada = 0;
END$$

CREATE OR REPLACE PROCEDURE getMontoReciboVenta(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT recMonto - recMontoCancelado AS monto FROM vel_recibo WHERE recReciboId = pId AND recAnulado = 0;
END$$
DELIMITER ;
DELIMITER $$
-- ---------------------------------------------------------------------------------------------
-- Collection search: a customer's collections by one criterion, in one branch (0: all).

CREATE OR REPLACE PROCEDURE getVentasCobrosUltimos(IN pCliId INT, IN pCant INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cobCobroId, c.cobNro, c.cobFecha, c.cobMonto, c.audUser, s.sucDescript
    FROM vel_cobro c JOIN vel_sucursales s ON s.sucSucursalId = c.sucSucursalId
   WHERE c.cliClienteId = pCliId AND (IFNULL(pSucursal, 0) = 0 OR c.sucSucursalId = pSucursal)
   ORDER BY c.cobFecha DESC, c.cobCobroId DESC
   LIMIT pCant;
END$$

CREATE OR REPLACE PROCEDURE getVentasCobrosByUser(IN pCliId INT, IN pUsuario VARCHAR(80), IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cobCobroId, c.cobNro, c.cobFecha, c.cobMonto, c.audUser, s.sucDescript
    FROM vel_cobro c JOIN vel_sucursales s ON s.sucSucursalId = c.sucSucursalId
   WHERE c.cliClienteId = pCliId AND c.audUser = pUsuario AND (IFNULL(pSucursal, 0) = 0 OR c.sucSucursalId = pSucursal)
   ORDER BY c.cobFecha DESC, c.cobCobroId DESC;
END$$

CREATE OR REPLACE PROCEDURE getVentasCobrosByNumeros(IN pCliId INT, IN pDesde INT, IN pHasta INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cobCobroId, c.cobNro, c.cobFecha, c.cobMonto, c.audUser, s.sucDescript
    FROM vel_cobro c JOIN vel_sucursales s ON s.sucSucursalId = c.sucSucursalId
   WHERE c.cliClienteId = pCliId AND c.cobNro BETWEEN pDesde AND pHasta
     AND (IFNULL(pSucursal, 0) = 0 OR c.sucSucursalId = pSucursal)
   ORDER BY c.cobNro;
END$$

CREATE OR REPLACE PROCEDURE getVentasCobrosByDate(IN pCliId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cobCobroId, c.cobNro, c.cobFecha, c.cobMonto, c.audUser, s.sucDescript
    FROM vel_cobro c JOIN vel_sucursales s ON s.sucSucursalId = c.sucSucursalId
   WHERE c.cliClienteId = pCliId AND c.cobFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d')
     AND (IFNULL(pSucursal, 0) = 0 OR c.sucSucursalId = pSucursal)
   ORDER BY c.cobFecha, c.cobCobroId;
END$$
DELIMITER ;
