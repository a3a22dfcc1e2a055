DELIMITER $$
-- Supplier payments (payment orders) and the recording of their payment lines. One routine,
-- setComprasPagoRegistrar, records a payment or a purchase receipt with its lines inside the
-- caller's transaction: "addCompraPagoLote" and "addCompraRecibo" both go through it, so the rules
-- live once:
--   - the paying box, and the account or chequebook of every line, must be one of the calling
--     user's (-16 the box, -18 a line's account or chequebook);
--   - every instalment paid is locked and charged by one guarded update (paid meanwhile -15,
--     wrong -2, its invoice or debit note annulled -11/-12);
--   - every credit note or receipt used is charged by one guarded update after one document's
--     amounts are summed (credit note short -6 or gone -10, receipt short -3 or gone -9);
--   - a portfolio cheque must still be in the paying box (-7) and is given out to the supplier;
--     an own cheque is issued on its chequebook, a number given twice refused (-17);
--   - money leaves through setMovimientoCaja, the paying box never below its balance (-21);
--   - the withholding line becomes the payment's withholding with its certificate number;
--   - the surplus over the instalments becomes a purchase receipt on account;
--   - the lines must add up to the total sent and to what was paid plus the surplus (-14).
-- Failures raised inside leave in @qvPagCodigo the code of the step in hand, which the caller's
-- handler answers: -1 the header, -2 an instalment, -4 a payment line, -5 a movement, -7 a cheque,
-- -8 the receipt.

CREATE OR REPLACE PROCEDURE setComprasPagoRegistrar(IN pEsPago TINYINT, IN pProveedorId INT, IN pTipoFacturaId INT,
    IN pCajaId INT, IN pCuotasXml LONGTEXT, IN pRecibosXml LONGTEXT, IN pDetalleXml LONGTEXT, IN pConcepto VARCHAR(4000),
    IN pAlicRet DECIMAL(19,4), IN pTotal DECIMAL(19,4), OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vCentro, vSuc, vDocId, vCant, vMalas, vFin, vMov, vLinea, vCheque, vChequeraCaja INT;
  DECLARE vNumero, vNroCheque BIGINT;
  DECLARE vTotal, vPagado, vSobrante DECIMAL(19,4) DEFAULT 0;
  DECLARE vFecha DATETIME DEFAULT NOW();
  DECLARE vDesc VARCHAR(4000);
  DECLARE vComp VARCHAR(20);
  DECLARE vCertificado VARCHAR(30);
  DECLARE lNro, lForma, lKind, lImpacta, lDoc, lCuenta, lTipoCheque, lCentro INT;
  DECLARE lMonto, lMontoMoneda DECIMAL(19,4);
  DECLARE lEmision, lCobro DATE;
  DECLARE lNroCheque VARCHAR(50);
  DECLARE lDesc VARCHAR(500);
  DECLARE curLineas CURSOR FOR
    SELECT pdNro, pdForma, pdKind, pdImpacta, pdMonto, pdDoc, pdCuenta, pdTipoCheque, pdEmision, pdCobro, pdNroCheque,
           pdDesc, pdMontoMoneda
      FROM tmpPagDetalle ORDER BY pdNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;

  SET pResultado = -1, @qvPagCodigo = -1;
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El pago se graba dentro de una transacción';
  END IF;
  IF NOT fnCajaBancoCajaDelUsuario(pCajaId, NULL) THEN
    SET pResultado = -16;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_proveedores WHERE proProveedorId = pProveedorId)
     OR NOT EXISTS (SELECT 1 FROM vel_tipofactura WHERE tpfTipoFacturaId = pTipoFacturaId) THEN
    SET pResultado = -1;
    LEAVE proc;
  END IF;
  SET vCentro = fnVentasCentroTipoFactura(pTipoFacturaId), vSuc = fnSucursalSesion();

  -- Payment lines: read once, with their form's kind.
  SET @qvPagCodigo = -4;
  CALL setXmlFilas('pag_detalle', pDetalleXml, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpPagDetalle;
  CREATE TEMPORARY TABLE tmpPagDetalle (
    pdNro INT NOT NULL PRIMARY KEY, pdForma INT, pdKind INT, pdImpacta INT, pdMonto DECIMAL(19,4), pdDoc INT,
    pdCuenta INT, pdTipoCheque INT, pdEmision DATE, pdCobro DATE, pdNroCheque VARCHAR(50), pdDesc VARCHAR(500),
    pdMontoMoneda DECIMAL(19,4)
  ) ENGINE=InnoDB;
  INSERT INTO tmpPagDetalle
    SELECT x.xfNro, fnXmlEntero(x.xfXml, 'FormaPago'), NULL, NULL, IFNULL(fnXmlDecimal(x.xfXml, 'Monto'), 0),
           IFNULL(fnXmlEntero(x.xfXml, 'intRecCheNCId'), 0), IFNULL(fnXmlEntero(x.xfXml, 'idCaja'), 0),
           NULLIF(fnXmlEntero(x.xfXml, 'idTipoCheque'), 0),
           NULLIF(fnXmlFecha(x.xfXml, 'FechaEmision'), '1899-12-30'), NULLIF(fnXmlFecha(x.xfXml, 'FechaCobro'), '1899-12-30'),
           LEFT(TRIM(IFNULL(fnXmlTexto(x.xfXml, 'NroCheque'), '')), 50), LEFT(fnXmlTexto(x.xfXml, 'pDescripcion'), 500),
           IFNULL(fnXmlDecimal(x.xfXml, 'vMontoMoneda'), 0)
      FROM tmpXmlFilas x WHERE x.xfLista = 'pag_detalle';
  UPDATE tmpPagDetalle d JOIN vel_formacobro f ON f.fcoFormaCobroId = d.pdForma
     SET d.pdKind = f.fcoTipoBanco, d.pdImpacta = f.fcoImpactaCaja;
  -- A line without a known form of payment, of a kind with no entry, or not above 0 is refused;
  -- so is a credit note or receipt without its document, more than one withholding in a payment,
  -- or credit inside a receipt. A receipt's lines of kind 7 (withholdings and plain lines) are
  -- lines of the receipt, described as typed, any number of them.
  SELECT COUNT(*), IFNULL(SUM(pdMonto), 0), IFNULL(SUM(pdKind = 7), 0),
         IFNULL(SUM(pdKind IS NULL OR pdKind = 6 OR pdKind > 8 OR pdMonto <= 0
                    OR (pdKind = 2 AND (pdForma NOT IN (4, 5) OR pdDoc <= 0 OR NOT pEsPago))
                    OR (pdKind = 1 AND pdDoc <= 0)
                    OR (pdKind = 4 AND (pdDoc <= 0 OR NOT EXISTS (SELECT 1 FROM vel_monedas WHERE monMonedasId = pdDoc)))
                    OR (pdKind IN (3, 5) AND pdCuenta <= 0)), 0)
    INTO vCant, vTotal, vMov, vMalas FROM tmpPagDetalle;
  IF vCant = 0 OR vMalas > 0 OR (pEsPago AND vMov > 1) THEN
    SET pResultado = -4;
    LEAVE proc;
  END IF;
  IF pTotal IS NOT NULL AND pTotal <> vTotal THEN
    SET pResultado = -14;
    LEAVE proc;
  END IF;
  -- Every account a deposit leaves and every chequebook an own cheque is drawn on is the user's.
  SELECT COUNT(*) INTO vMalas FROM tmpPagDetalle d LEFT JOIN vel_chequeras h ON h.chaChequeraId = d.pdCuenta
   WHERE (d.pdKind = 3 AND NOT fnCajaBancoCajaDelUsuario(d.pdCuenta, NULL))
      OR (d.pdKind = 5 AND (h.chaChequeraId IS NULL OR h.chaDeshabilitada <> 0 OR NOT fnCajaBancoCajaDelUsuario(h.cajCajaId, NULL)));
  IF vMalas > 0 THEN
    SET pResultado = -18;
    LEAVE proc;
  END IF;

  -- The header.
  SET @qvPagCodigo = IF(pEsPago, -1, -8);
  IF pEsPago THEN
    -- Numbered at the end (see below): the series' row is held only while the save ends.
    INSERT INTO vel_pago (pagNro, pagFecha, proProveedorId, tpfTipoFacturaId, cajCajaId, pagTotal, pagAlicRet,
                          pagObservacion, sucSucursalId)
      VALUES (NULL, DATE(vFecha), pProveedorId, pTipoFacturaId, pCajaId, vTotal, IFNULL(pAlicRet, 0),
              LEFT(NULLIF(pConcepto, ''), 500), vSuc);
    DROP TEMPORARY TABLE IF EXISTS tmpPagMovs;
    CREATE TEMPORARY TABLE tmpPagMovs (pmMov INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  ELSE
    INSERT INTO vel_recibocompra (proProveedorId, rccFecha, tpfTipoFacturaId, cajCajaId, rccConcepto, rccMonto, sucSucursalId)
      VALUES (pProveedorId, DATE(vFecha), pTipoFacturaId, pCajaId, NULLIF(pConcepto, ''), vTotal, vSuc);
  END IF;
  SET vDocId = LAST_INSERT_ID();
  IF NOT pEsPago THEN SET vComp = CAST(vDocId AS CHAR); END IF;

  IF pEsPago THEN
    -- Instalments: summed per instalment, locked in id order, checked, charged by one guarded
    -- update whose row count must match.
    SET @qvPagCodigo = -2;
    CALL setXmlFilas('pag_cuotas', pCuotasXml, 'File');
    DROP TEMPORARY TABLE IF EXISTS tmpPagCuotas;
    CREATE TEMPORARY TABLE tmpPagCuotas (
      pcCuota INT NOT NULL PRIMARY KEY, pcTipo VARCHAR(4), pcPago DECIMAL(19,4), pcMonto DECIMAL(19,4),
      pcPagado DECIMAL(19,4), pcFactura INT, pcNota INT, pcProveedor INT, pcTipoFactura INT, pcAnulada TINYINT
    ) ENGINE=InnoDB;
    INSERT INTO tmpPagCuotas (pcCuota, pcTipo, pcPago)
      SELECT fnXmlEntero(xfXml, 'IDFac'), MIN(TRIM(fnXmlTexto(xfXml, 'Doc'))), SUM(IFNULL(fnXmlDecimal(xfXml, 'Pago'), 0))
        FROM tmpXmlFilas WHERE xfLista = 'pag_cuotas'
       GROUP BY fnXmlEntero(xfXml, 'IDFac')
      HAVING SUM(IFNULL(fnXmlDecimal(xfXml, 'Pago'), 0)) <> 0;
    IF EXISTS (SELECT 1 FROM tmpPagCuotas WHERE pcCuota IS NULL OR pcPago < 0) THEN
      SET pResultado = -2;
      LEAVE proc;
    END IF;
    SELECT COUNT(*) INTO vCant FROM tmpPagCuotas;
    IF vCant > 0 THEN
      SELECT COUNT(*) INTO vMalas FROM vel_cuotascompra
       WHERE cucCuotasCompra IN (SELECT pcCuota FROM tmpPagCuotas) FOR UPDATE;
      UPDATE tmpPagCuotas t JOIN vel_cuotascompra c ON c.cucCuotasCompra = t.pcCuota
         SET t.pcMonto = c.cucMonto, t.pcPagado = c.cucPagado, t.pcFactura = c.fcoFacturaCompraId, t.pcNota = c.ndcNotaDebitoId;
      SELECT COUNT(*) INTO vMalas FROM vel_facturacompra
       WHERE fcoFacturaCompraId IN (SELECT pcFactura FROM tmpPagCuotas) LOCK IN SHARE MODE;
      SELECT COUNT(*) INTO vMalas FROM vel_notadebitocompra
       WHERE ndcNotaDebitoId IN (SELECT pcNota FROM tmpPagCuotas) LOCK IN SHARE MODE;
      UPDATE tmpPagCuotas t JOIN vel_facturacompra f ON f.fcoFacturaCompraId = t.pcFactura
         SET t.pcProveedor = f.proProveedorId, t.pcTipoFactura = f.tpfTipoFacturaId, t.pcAnulada = f.fcoAnulada;
      UPDATE tmpPagCuotas t JOIN vel_notadebitocompra n ON n.ndcNotaDebitoId = t.pcNota
         SET t.pcProveedor = n.proProveedorId, t.pcTipoFactura = n.tpfTipoFacturaId, t.pcAnulada = n.ndcAnulada;
      IF EXISTS (SELECT 1 FROM tmpPagCuotas WHERE pcFactura IS NOT NULL AND pcAnulada <> 0) THEN
        SET pResultado = -11;
        LEAVE proc;
      END IF;
      IF EXISTS (SELECT 1 FROM tmpPagCuotas WHERE pcNota IS NOT NULL AND pcAnulada <> 0) THEN
        SET pResultado = -12;
        LEAVE proc;
      END IF;
      -- An instalment that is gone, of another supplier or invoice type, or named as another kind.
      IF EXISTS (SELECT 1 FROM tmpPagCuotas
                  WHERE pcMonto IS NULL OR pcProveedor IS NULL OR pcProveedor <> pProveedorId
                     OR pcTipoFactura <> pTipoFacturaId
                     OR (pcTipo = 'FC' AND pcFactura IS NULL) OR (pcTipo = 'ND' AND pcNota IS NULL)
                     OR IFNULL(pcTipo, '') NOT IN ('FC', 'ND')) THEN
        SET pResultado = -2;
        LEAVE proc;
      END IF;
      IF EXISTS (SELECT 1 FROM tmpPagCuotas WHERE pcPagado >= pcMonto) THEN
        SET pResultado = -15;
        LEAVE proc;
      END IF;
      IF EXISTS (SELECT 1 FROM tmpPagCuotas WHERE pcPagado + pcPago > pcMonto) THEN
        SET pResultado = -2;
        LEAVE proc;
      END IF;
      UPDATE vel_cuotascompra c JOIN tmpPagCuotas t ON t.pcCuota = c.cucCuotasCompra
         SET c.cucPagado = c.cucPagado + t.pcPago
       WHERE c.cucPagado + t.pcPago <= c.cucMonto;
      IF ROW_COUNT() <> vCant THEN
        SET pResultado = -15;
        LEAVE proc;
      END IF;
      INSERT INTO vel_pagofactura (pagPagoId, cucCuotasCompra, pfaMonto)
        SELECT vDocId, pcCuota, pcPago FROM tmpPagCuotas ORDER BY pcCuota;
      SELECT IFNULL(SUM(pcPago), 0) INTO vPagado FROM tmpPagCuotas;
    END IF;

    -- Credit notes and receipts used: one document's amounts summed, then charged once.
    SET @qvPagCodigo = -4;
    DROP TEMPORARY TABLE IF EXISTS tmpPagDocs;
    CREATE TEMPORARY TABLE tmpPagDocs (pdForma INT NOT NULL, pdDoc INT NOT NULL, pdMonto DECIMAL(19,4),
                                       PRIMARY KEY (pdForma, pdDoc)) ENGINE=InnoDB;
    INSERT INTO tmpPagDocs SELECT pdForma, pdDoc, SUM(pdMonto) FROM tmpPagDetalle WHERE pdKind = 2 GROUP BY pdForma, pdDoc;
    SELECT COUNT(*) INTO vMalas FROM vel_notacreditocompra
     WHERE nccNotaCreditoCompraId IN (SELECT pdDoc FROM tmpPagDocs WHERE pdForma = 4) FOR UPDATE;
    IF EXISTS (SELECT 1 FROM tmpPagDocs d LEFT JOIN vel_notacreditocompra n ON n.nccNotaCreditoCompraId = d.pdDoc
                WHERE d.pdForma = 4 AND (n.nccNotaCreditoCompraId IS NULL OR n.nccAnulada <> 0
                                         OR n.proProveedorId <> pProveedorId)) THEN
      SET pResultado = -10;
      LEAVE proc;
    END IF;
    SELECT COUNT(*) INTO vCant FROM tmpPagDocs WHERE pdForma = 4;
    UPDATE vel_notacreditocompra n JOIN tmpPagDocs d ON d.pdForma = 4 AND d.pdDoc = n.nccNotaCreditoCompraId
       SET n.nccMontoCancelado = n.nccMontoCancelado + d.pdMonto,
           n.nccCancelada = (n.nccMontoCancelado + d.pdMonto >= n.nccTotal)
     WHERE n.nccMontoCancelado + d.pdMonto <= n.nccTotal;
    IF ROW_COUNT() <> vCant THEN
      SET pResultado = -6;
      LEAVE proc;
    END IF;
    SELECT COUNT(*) INTO vMalas FROM vel_recibocompra
     WHERE rccReciboCompraId IN (SELECT pdDoc FROM tmpPagDocs WHERE pdForma = 5) FOR UPDATE;
    IF EXISTS (SELECT 1 FROM tmpPagDocs d LEFT JOIN vel_recibocompra r ON r.rccReciboCompraId = d.pdDoc
                WHERE d.pdForma = 5 AND (r.rccReciboCompraId IS NULL OR r.rccAnulado <> 0
                                         OR r.proProveedorId <> pProveedorId)) THEN
      SET pResultado = -9;
      LEAVE proc;
    END IF;
    SELECT COUNT(*) INTO vCant FROM tmpPagDocs WHERE pdForma = 5;
    UPDATE vel_recibocompra r JOIN tmpPagDocs d ON d.pdForma = 5 AND d.pdDoc = r.rccReciboCompraId
       SET r.rccMontoCancelado = r.rccMontoCancelado + d.pdMonto
     WHERE r.rccMontoCancelado + d.pdMonto <= r.rccMonto;
    IF ROW_COUNT() <> vCant THEN
      SET pResultado = -3;
      LEAVE proc;
    END IF;
  END IF;

  -- Portfolio cheques: locked in id order, each still held whole in the paying box.
  SET @qvPagCodigo = -7;
  SELECT COUNT(*) INTO vMalas FROM vel_cheques
   WHERE cheChequeId IN (SELECT pdDoc FROM tmpPagDetalle WHERE pdKind = 1) FOR UPDATE;
  SELECT COUNT(*) - COUNT(DISTINCT d.pdDoc),
         IFNULL(SUM(c.cheChequeId IS NULL OR c.chePropio <> 0 OR c.cheEnCartera <> 1 OR c.cheEnEgreso <> 0
                    OR c.cheAcreditado <> 0 OR c.cheRechazado <> 0 OR IFNULL(c.cajCajaId, 0) <> pCajaId
                    OR c.cheMonto <> d.pdMonto), 0)
    INTO vCant, vMalas
    FROM tmpPagDetalle d LEFT JOIN vel_cheques c ON c.cheChequeId = d.pdDoc
   WHERE d.pdKind = 1;
  IF vCant > 0 OR vMalas > 0 THEN
    SET pResultado = -7;
    LEAVE proc;
  END IF;

  -- Payment lines, in the order sent: the cheque, the line, its movement.
  SET vDesc = IF(pEsPago, 'Pago Nro ', CONCAT('Recibo de compra ', vDocId));
  SET vFin = 0;
  OPEN curLineas;
  lineas: LOOP
    FETCH curLineas INTO lNro, lForma, lKind, lImpacta, lMonto, lDoc, lCuenta, lTipoCheque, lEmision, lCobro, lNroCheque,
                         lDesc, lMontoMoneda;
    IF vFin = 1 THEN LEAVE lineas; END IF;
    SET vCheque = NULL, vChequeraCaja = NULL, lCentro = vCentro;
    IF lKind = 1 THEN
      SET @qvPagCodigo = -7;
      SET vCheque = lDoc;
      SELECT IFNULL(cenCentroCostoId, vCentro) INTO lCentro FROM vel_cheques WHERE cheChequeId = vCheque;
      UPDATE vel_cheques SET cheEnCartera = 0, cheEnEgreso = 1, proProveedorId = pProveedorId WHERE cheChequeId = vCheque;
    ELSEIF lKind = 5 THEN
      -- An own cheque: the chequebook row serialises its numbers; a typed number is given once.
      SET @qvPagCodigo = -7;
      SELECT cajCajaId INTO vChequeraCaja FROM vel_chequeras WHERE chaChequeraId = lCuenta FOR UPDATE;
      IF lNroCheque = '' OR lNroCheque = '0' THEN
        CALL setChequeraNumeroSiguiente(lCuenta, vNroCheque);
        SET lNroCheque = CAST(vNroCheque AS CHAR);
      ELSEIF EXISTS (SELECT 1 FROM vel_cheques WHERE chaChequeraId = lCuenta AND cheNroCheque = lNroCheque) THEN
        SET pResultado = -17;
        LEAVE proc;
      ELSEIF lNroCheque REGEXP '^[0-9]{1,18}$' THEN
        UPDATE vel_chequeras SET chaUltimoNro = GREATEST(IFNULL(chaUltimoNro, 0), CAST(lNroCheque AS UNSIGNED))
         WHERE chaChequeraId = lCuenta;
      END IF;
      INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheFachaEmision, cheFechaCobro, cheMonto, cheTipoChequeId, chePropio,
                               chaChequeraId, proProveedorId, cheTipoFacturaId, cenCentroCostoId, cajCajaId, cheEnCartera,
                               cheEnEgreso)
        VALUES ((SELECT cajBancoId FROM vel_cajas WHERE cajCajaId = vChequeraCaja), LEFT(lNroCheque, 20),
                IFNULL(lEmision, DATE(vFecha)), IFNULL(lCobro, IFNULL(lEmision, DATE(vFecha))), lMonto, lTipoCheque, 1,
                lCuenta, pProveedorId, pTipoFacturaId, vCentro, vChequeraCaja, 0, 1);
      SET vCheque = LAST_INSERT_ID();
    END IF;
    SET @qvPagCodigo = -4;
    IF pEsPago THEN
      INSERT INTO vel_detallepago (pagPagoId, fcoFormaCobroId, dpgMonto, dpgDescripcion, cheChequeId, nccNotaCreditoCompraId,
                                   rccReciboCompraId, dpgCajaId, chaChequeraId, monMonedasId, dpgMontoMoneda)
        VALUES (vDocId, lForma, lMonto, NULLIF(lDesc, ''), vCheque, IF(lKind = 2 AND lForma = 4, lDoc, NULL),
                IF(lKind = 2 AND lForma = 5, lDoc, NULL), CASE lKind WHEN 3 THEN lCuenta WHEN 5 THEN vChequeraCaja ELSE pCajaId END,
                IF(lKind = 5, lCuenta, NULL), IF(lKind = 4, lDoc, NULL), IF(lKind = 4, lMontoMoneda, NULL));
    ELSE
      INSERT INTO vel_detallereccompra (rccReciboCompraId, fcoFormaCobroId, drcMonto, drcDescripcion, cheChequeId, drcCajaId,
                                        chaChequeraId, monMonedasId, drcMontoMoneda)
        VALUES (vDocId, lForma, lMonto, NULLIF(lDesc, ''), vCheque,
                CASE lKind WHEN 3 THEN lCuenta WHEN 5 THEN vChequeraCaja ELSE pCajaId END,
                IF(lKind = 5, lCuenta, NULL), IF(lKind = 4, lDoc, NULL), IF(lKind = 4, lMontoMoneda, NULL));
    END IF;
    SET vLinea = LAST_INSERT_ID();
    IF lKind = 7 AND pEsPago THEN
      -- The withholding made on this payment, with the next certificate number.
      CALL setNumeracionSiguiente('CRT', 0, 0, vNumero);
      SET vCertificado = CAST(vNumero AS CHAR);
      INSERT INTO vel_retenciones (retTipo, retFecha, trtTipoRetencionId, pagPagoId, proProveedorId, retNroCertificado,
                                   retBase, retAlicuota, retMonto)
        VALUES ('E', DATE(vFecha), (SELECT trtTipoRetencionId FROM vel_proveedores WHERE proProveedorId = pProveedorId),
                vDocId, pProveedorId, vCertificado, vPagado, IFNULL(pAlicRet, 0), lMonto);
    END IF;
    IF lImpacta = 1 AND lKind IN (0, 1, 3, 4, 5) THEN
      -- Money out: the paying box never below its balance; a bank account as its extraction does.
      SET @qvPagCodigo = -5;
      CALL setMovimientoCaja(CASE lKind WHEN 3 THEN lCuenta WHEN 5 THEN vChequeraCaja ELSE pCajaId END, lCentro, lForma,
                             IF(lKind = 4, lDoc, NULL), 0, lMonto, NULL, pTipoFacturaId, vFecha, vDesc, vComp, 1,
                             IF(lKind IN (0, 1, 4), 1, 0), vMov);
      IF vMov IS NULL OR vMov <= 0 THEN
        SET pResultado = IF(vMov = -21, -21, -5);
        LEAVE proc;
      END IF;
      UPDATE vel_movimientos
         SET dpgDetallePagoId = IF(pEsPago, vLinea, NULL), drcDetalleRecCompraId = IF(pEsPago, NULL, vLinea),
             cheChequeId = vCheque, movMontoMoneda = IF(lKind = 4, lMontoMoneda, NULL)
       WHERE movMovimientosId = vMov;
      IF pEsPago THEN INSERT INTO tmpPagMovs VALUES (vMov); END IF;
    END IF;
  END LOOP;
  CLOSE curLineas;

  IF pEsPago THEN
    -- The surplus over the instalments becomes a receipt on account.
    SET @qvPagCodigo = -8;
    CALL setXmlFilas('pag_recibos', pRecibosXml, 'File');
    SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)), 0), MIN(fnXmlTexto(xfXml, 'Descripcion'))
      INTO vSobrante, vDesc
      FROM tmpXmlFilas WHERE xfLista = 'pag_recibos';
    IF vSobrante < 0 THEN
      SET pResultado = -14;
      LEAVE proc;
    END IF;
    IF vSobrante > 0 THEN
      INSERT INTO vel_recibocompra (proProveedorId, rccFecha, tpfTipoFacturaId, cajCajaId, rccConcepto, rccMonto, pagPagoId,
                                    sucSucursalId)
        VALUES (pProveedorId, DATE(vFecha), pTipoFacturaId, pCajaId, IFNULL(NULLIF(vDesc, ''), 'POR SALDO ACREEDOR EN COBRO'),
                vSobrante, vDocId, vSuc);
    END IF;
    IF vTotal <> vPagado + vSobrante
       OR (SELECT IFNULL(SUM(dpgMonto), 0) FROM vel_detallepago WHERE pagPagoId = vDocId) <> vTotal THEN
      SET pResultado = -14;
      LEAVE proc;
    END IF;
  ELSEIF (SELECT IFNULL(SUM(drcMonto), 0) FROM vel_detallereccompra WHERE rccReciboCompraId = vDocId) <> vTotal THEN
    SET pResultado = -14;
    LEAVE proc;
  END IF;
  IF pEsPago THEN
    -- The order's number last, just before the commit: ten payments at once queue on the series'
    -- row only for these statements; the movements get it by their ids (no read of shared tables).
    SET @qvPagCodigo = -1;
    CALL setNumeracionSiguiente('OP', 0, 0, vNumero);
    UPDATE vel_pago SET pagNro = vNumero WHERE pagPagoId = vDocId;
    UPDATE vel_movimientos m JOIN tmpPagMovs t ON t.pmMov = m.movMovimientosId
       SET m.movNroComprobante = CAST(vNumero AS CHAR), m.movDescripcion = CONCAT('Pago Nro ', vNumero);
  END IF;
  SET pResultado = vDocId;
END$$

-- Stores a payment order. Result: the new payment's id, or a code of setComprasPagoRegistrar,
-- -13 an unexpected failure, -20 without the right.
CREATE OR REPLACE PROCEDURE addCompraPagoLote(IN intProveeid INT, IN RenglonesFacturaXML LONGTEXT,
    IN RenglonesDetalleXML LONGTEXT, IN RenglonesRecibosXML LONGTEXT, IN intCajaId INT, IN intTipoDocId INT,
    IN Observacion VARCHAR(500), IN ppagTotal DECIMAL(19,4), IN pAlicRet DECIMAL(19,4))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vResultado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IFNULL(@qvPagCodigo, -13) AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCompraCargarPagoLoteFacturas') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvPagCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_pago', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  CALL setComprasPagoRegistrar(1, intProveeid, intTipoDocId, intCajaId, RenglonesFacturaXML, RenglonesRecibosXML,
                               RenglonesDetalleXML, Observacion, pAlicRet, IFNULL(ppagTotal, 0), vResultado);
  IF vResultado > 0 THEN
    CALL setGuardadoHecho(vClave, vResultado);
    IF vPropia THEN COMMIT; END IF;
  ELSE
    IF vPropia THEN ROLLBACK; END IF;
  END IF;
  SELECT vResultado AS Resultado;
END$$

-- Undoes the payment lines of a payment (pEsPago 1) or purchase receipt (0) inside the caller's
-- transaction, from the stored lines: the cheques must not have moved since (-6: a cheque
-- given out and since rejected, credited or taken back), the
-- money comes back to its boxes (-5 when a box no longer holds what the document brought in).
-- Portfolio cheques return to the paying box; own cheques are left in tmpPagChequesPropios for
-- the caller to delete once the lines are gone. pResultado 0 on success.
CREATE OR REPLACE PROCEDURE setComprasPagoDeshacerLineas(IN pEsPago TINYINT, IN pId INT, OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vCant INT;
  SET pResultado = 0;
  DROP TEMPORARY TABLE IF EXISTS tmpPagLineas;
  CREATE TEMPORARY TABLE tmpPagLineas (plLinea INT NOT NULL PRIMARY KEY, plCheque INT NULL, plCuenta INT NULL) ENGINE=InnoDB;
  IF pEsPago THEN
    INSERT INTO tmpPagLineas SELECT dpgDetallePagoId, cheChequeId, dpgCajaId FROM vel_detallepago WHERE pagPagoId = pId;
  ELSE
    INSERT INTO tmpPagLineas SELECT drcDetalleRecCompraId, cheChequeId, drcCajaId FROM vel_detallereccompra WHERE rccReciboCompraId = pId;
  END IF;
  -- Every account the money left must be the user's.
  IF EXISTS (SELECT 1 FROM tmpPagLineas WHERE plCuenta IS NOT NULL AND NOT fnCajaBancoCajaDelUsuario(plCuenta, NULL)) THEN
    SET pResultado = -18;
    LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vCant FROM vel_cheques
   WHERE cheChequeId IN (SELECT plCheque FROM tmpPagLineas) FOR UPDATE;
  IF EXISTS (SELECT 1 FROM tmpPagLineas l JOIN vel_cheques c ON c.cheChequeId = l.plCheque
              WHERE c.cheEnEgreso <> 1 OR c.cheAcreditado <> 0 OR c.cheRechazado <> 0) THEN
    SET pResultado = -6;
    LEAVE proc;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpCobMovs;
  CREATE TEMPORARY TABLE tmpCobMovs (tmMov INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  IF pEsPago THEN
    INSERT INTO tmpCobMovs SELECT m.movMovimientosId FROM vel_movimientos m JOIN tmpPagLineas l ON l.plLinea = m.dpgDetallePagoId;
  ELSE
    INSERT INTO tmpCobMovs SELECT m.movMovimientosId FROM vel_movimientos m JOIN tmpPagLineas l ON l.plLinea = m.drcDetalleRecCompraId;
  END IF;
  CALL setVentasCobroQuitarMovimientos(pResultado);
  IF pResultado <> 0 THEN LEAVE proc; END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpPagChequesPropios;
  CREATE TEMPORARY TABLE tmpPagChequesPropios (ppCheque INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT INTO tmpPagChequesPropios
    SELECT c.cheChequeId FROM vel_cheques c JOIN tmpPagLineas l ON l.plCheque = c.cheChequeId WHERE c.chePropio <> 0;
  UPDATE vel_cheques c JOIN tmpPagLineas l ON l.plCheque = c.cheChequeId
     SET c.cheEnEgreso = 0, c.cheEnCartera = 1, c.proProveedorId = NULL
   WHERE c.chePropio = 0;
END$$

-- Deletes a stored payment order, from its own rows. Result: the id, or -1 not found, -3 a receipt
-- it generated was used since, -5 a box no longer holds its money, -6 a cheque moved since,
-- -7 an instalment or document could not be given back, -16/-18 a box or account not the user's,
-- -20 without the right. The texts sent are the program's view; the server works from what it holds.
CREATE OR REPLACE PROCEDURE deleteComprasPago(IN pPagoId INT, IN XMLCuotas LONGTEXT, IN XMLEfectivo LONGTEXT,
    IN XMLXMLCheques LONGTEXT, IN XMLNotaCredito LONGTEXT, IN XMLRecibos LONGTEXT)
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
  IF NOT (fnSesionTieneMenu('mnEliminarPagoLoteFactura') OR fnSesionTieneMenu('mnEliminarPago')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT cajCajaId INTO vCaja FROM vel_pago WHERE pagPagoId = pPagoId FOR UPDATE;
  IF NOT EXISTS (SELECT 1 FROM vel_pago WHERE pagPagoId = pPagoId) THEN
    SET vRes = -1;
  ELSEIF NOT fnCajaBancoCajaDelUsuario(vCaja, NULL) THEN
    SET vRes = -16;
  ELSE
    SELECT COUNT(*) INTO vCant FROM vel_recibocompra WHERE pagPagoId = pPagoId FOR UPDATE;
    IF EXISTS (SELECT 1 FROM vel_recibocompra WHERE pagPagoId = pPagoId AND rccMontoCancelado <> 0) THEN
      SET vRes = -3;
    END IF;
  END IF;
  IF vRes IS NULL THEN
    SET vCodigo = -5;
    CALL setComprasPagoDeshacerLineas(1, pPagoId, vRes);
    IF vRes = 0 THEN SET vRes = NULL; END IF;
  END IF;
  IF vRes IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  -- Give back the instalments, credit notes and receipts, each by a guarded update.
  SET vCodigo = -7;
  SELECT COUNT(*) INTO vCant FROM vel_cuotascompra
   WHERE cucCuotasCompra IN (SELECT cucCuotasCompra FROM vel_pagofactura WHERE pagPagoId = pPagoId) FOR UPDATE;
  UPDATE vel_cuotascompra c
    JOIN (SELECT cucCuotasCompra, SUM(pfaMonto) AS m FROM vel_pagofactura WHERE pagPagoId = pPagoId
           GROUP BY cucCuotasCompra) t ON t.cucCuotasCompra = c.cucCuotasCompra
     SET c.cucPagado = c.cucPagado - t.m
   WHERE c.cucPagado - t.m >= 0;
  IF ROW_COUNT() <> (SELECT COUNT(DISTINCT cucCuotasCompra) FROM vel_pagofactura WHERE pagPagoId = pPagoId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notacreditocompra n
    JOIN (SELECT nccNotaCreditoCompraId, SUM(dpgMonto) AS m FROM vel_detallepago WHERE pagPagoId = pPagoId
            AND nccNotaCreditoCompraId IS NOT NULL GROUP BY nccNotaCreditoCompraId) t
      ON t.nccNotaCreditoCompraId = n.nccNotaCreditoCompraId
     SET n.nccMontoCancelado = GREATEST(n.nccMontoCancelado - t.m, 0), n.nccCancelada = 0;
  UPDATE vel_recibocompra r
    JOIN (SELECT rccReciboCompraId, SUM(dpgMonto) AS m FROM vel_detallepago WHERE pagPagoId = pPagoId
            AND rccReciboCompraId IS NOT NULL GROUP BY rccReciboCompraId) t ON t.rccReciboCompraId = r.rccReciboCompraId
     SET r.rccMontoCancelado = GREATEST(r.rccMontoCancelado - t.m, 0);
  -- Its surplus receipt, the payment (its lines and withholding go with it), its own cheques.
  DELETE FROM vel_recibocompra WHERE pagPagoId = pPagoId;
  DELETE FROM vel_pago WHERE pagPagoId = pPagoId;
  DELETE c FROM vel_cheques c JOIN tmpPagChequesPropios t ON t.ppCheque = c.cheChequeId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pPagoId AS Resultado;
END$$
DELIMITER ;
DELIMITER $$
-- ---------------------------------------------------------------------------------------------
-- Reads of the payment form and of the payment objects.

-- Open instalments of a supplier's purchase invoices ("FC") and debit notes ("ND") of one invoice
-- type, oldest due first.
CREATE OR REPLACE PROCEDURE getComprasFacturasAPagarByProv(IN pProvId INT, IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cucCuotasCompra, x.fcoFecha, x.Documento, t.tptLetra, x.fcoNro, x.fcoTotal, c.cucNroCuota, c.cucFechaVto,
         c.cucMonto, c.cucPagado, x.concepto
    FROM (SELECT 'FC' AS Documento, f.fcoFacturaCompraId AS docId, f.fcoFecha, f.fcoNro, f.fcoTotal,
                 f.fcoObservacion AS concepto, f.tpfTipoFacturaId
            FROM vel_facturacompra f WHERE f.proProveedorId = pProvId AND f.tpfTipoFacturaId = pTipo AND f.fcoAnulada = 0
          UNION ALL
          SELECT 'ND', n.ndcNotaDebitoId, n.ndcFecha, n.ndcNroFactura, n.ndcTotal, n.ndcConcepto, n.tpfTipoFacturaId
            FROM vel_notadebitocompra n WHERE n.proProveedorId = pProvId AND n.tpfTipoFacturaId = pTipo AND n.ndcAnulada = 0) x
    JOIN vel_cuotascompra c ON (x.Documento = 'FC' AND c.fcoFacturaCompraId = x.docId)
                            OR (x.Documento = 'ND' AND c.ndcNotaDebitoId = x.docId)
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = x.tpfTipoFacturaId
   WHERE c.cucPagado < c.cucMonto
   ORDER BY c.cucFechaVto, x.fcoFecha, c.cucNroCuota, c.cucCuotasCompra;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaCreditoMontoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT nccTotal - nccMontoCancelado AS monto FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = pId AND nccAnulada = 0;
END$$

CREATE OR REPLACE PROCEDURE getComprasRecibosMontoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rccMonto - rccMontoCancelado AS monto FROM vel_recibocompra WHERE rccReciboCompraId = pId AND rccAnulado = 0;
END$$

CREATE OR REPLACE PROCEDURE getComprasSaldiDisponibleNCByProvDocID(IN pProvId INT, IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(nccTotal - nccMontoCancelado), 0) AS Disponible
    FROM vel_notacreditocompra WHERE proProveedorId = pProvId AND tpfTipoFacturaId = pTipo AND nccAnulada = 0;
END$$

CREATE OR REPLACE PROCEDURE getComprasSaldiDisponibleReciboByProvDocID(IN pProvId INT, IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(rccMonto - rccMontoCancelado), 0) AS Disponible
    FROM vel_recibocompra WHERE proProveedorId = pProvId AND tpfTipoFacturaId = pTipo AND rccAnulado = 0;
END$$

-- A supplier's credit notes and receipts with something left, for the payment-line lists (every
-- box's receipts: a receipt is the supplier's credit wherever it was paid from).
CREATE OR REPLACE PROCEDURE getComprasNotasCreditoToCancel(IN pProvId INT, IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT nccNotaCreditoCompraId,
         CONCAT(nccNroFactura, ' - ', DATE_FORMAT(nccFecha, '%d/%m/%Y'), ' - $ ',
                FORMAT(nccTotal - nccMontoCancelado, 2, 'es_AR')) AS Descripcion
    FROM vel_notacreditocompra
   WHERE proProveedorId = pProvId AND tpfTipoFacturaId = pTipo AND nccAnulada = 0 AND nccMontoCancelado < nccTotal
   ORDER BY nccFecha, nccNotaCreditoCompraId;
END$$

CREATE OR REPLACE PROCEDURE getComprasRecibosToCancel(IN pProvId INT, IN pTipo INT, IN pCajaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rccReciboCompraId,
         CONCAT('Recibo ', rccReciboCompraId, ' - ', DATE_FORMAT(rccFecha, '%d/%m/%Y'), ' - $ ',
                FORMAT(rccMonto - rccMontoCancelado, 2, 'es_AR')) AS Descripcion
    FROM vel_recibocompra
   WHERE proProveedorId = pProvId AND tpfTipoFacturaId = pTipo AND rccAnulado = 0 AND rccMontoCancelado < rccMonto
   ORDER BY rccFecha, rccReciboCompraId;
END$$

CREATE OR REPLACE PROCEDURE getComprasPagosById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pagPagoId, pagNro, pagFecha, proProveedorId, tpfTipoFacturaId, cajCajaId, pagTotal, pagAlicRet, pagObservacion
    FROM vel_pago WHERE pagPagoId = pId;
END$$

-- The lines of a stored payment, with their form's kind and the text each shows.
CREATE OR REPLACE PROCEDURE getDetallePagoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fcoTipoBanco, d.fcoFormaCobroId, d.dpgMonto, d.cheChequeId, d.nccNotaCreditoCompraId, d.rccReciboCompraId,
         d.dpgDescripcion, f.fcoDescripcion, d.dpgDetallePagoId
    FROM vel_detallepago d JOIN vel_formacobro f ON f.fcoFormaCobroId = d.fcoFormaCobroId
   WHERE d.pagPagoId = pId
   ORDER BY d.dpgDetallePagoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasRecibosEnCobros(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Qtty FROM vel_recibocompra WHERE pagPagoId = pId AND rccMontoCancelado <> 0;
END$$

CREATE OR REPLACE PROCEDURE getComprasCuotasByPagoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cucCuotasCompra, pfaMonto FROM vel_pagofactura WHERE pagPagoId = pId ORDER BY pfaPagoFacturaId;
END$$

CREATE OR REPLACE PROCEDURE getComprasPagosDetalleEfectivoByPagoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.dpgDetallePagoId, d.fcoFormaCobroId, d.dpgMonto
    FROM vel_detallepago d JOIN vel_formacobro f ON f.fcoFormaCobroId = d.fcoFormaCobroId
   WHERE d.pagPagoId = pId AND f.fcoTipoBanco IN (0, 3, 4) AND f.fcoImpactaCaja = 1
   ORDER BY d.dpgDetallePagoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasPagosDetalleChequesByPagoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cheChequeId, fcoFormaCobroId FROM vel_detallepago
   WHERE pagPagoId = pId AND cheChequeId IS NOT NULL ORDER BY dpgDetallePagoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasPagosDetalleNotaCreditoByPagoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT nccNotaCreditoCompraId, dpgMonto FROM vel_detallepago
   WHERE pagPagoId = pId AND nccNotaCreditoCompraId IS NOT NULL ORDER BY dpgDetallePagoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasPagosDetalleReciboByPagoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rccReciboCompraId, dpgMonto FROM vel_detallepago
   WHERE pagPagoId = pId AND rccReciboCompraId IS NOT NULL ORDER BY dpgDetallePagoId;
END$$

-- The bank account of a chequebook, for an own cheque's description.
CREATE OR REPLACE PROCEDURE getCuentaBancoByChequeraId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cajDescripcion, c.cajTitular, c.cajCajaId
    FROM vel_chequeras h JOIN vel_cajas c ON c.cajCajaId = h.cajCajaId WHERE h.chaChequeraId = pId;
END$$

-- The enabled chequebooks of the calling user's accounts. The user id sent is not trusted: the
-- session's user decides.
CREATE OR REPLACE PROCEDURE getCajaBancoChequerasByUserId(IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT h.chaChequeraId, CONCAT(c.cajDescripcion, ' - ', h.chaNroChequera) AS Descripcion
    FROM vel_chequeras h JOIN vel_cajas c ON c.cajCajaId = h.cajCajaId
    JOIN vel_cajausuarios u ON u.cajCajaId = c.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   WHERE h.chaDeshabilitada = 0
   ORDER BY c.cajDescripcion, h.chaNroChequera, h.chaChequeraId;
END$$
-- A supplier's bank accounts, for the deposit and transfer lines of a payment.
CREATE OR REPLACE PROCEDURE getComprasCuentasBancoProveedor(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT b.pbaProveedorBancoId, CONCAT(k.banNombre, ' - ', IFNULL(b.pbaNroCta, ''), IF(b.pbaCBU IS NULL, '', CONCAT(' - CBU ', b.pbaCBU)))
    FROM vel_proveedorbanco b JOIN vel_bancos k ON k.banBancoId = b.banBancoId
   WHERE b.proProveedorId = pId ORDER BY k.banNombre, b.pbaProveedorBancoId;
END$$
CREATE OR REPLACE PROCEDURE getComprasMontoNotaCreditoByNCid(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT nccTotal - nccMontoCancelado AS monto FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = pId AND nccAnulada = 0;
END$$

CREATE OR REPLACE PROCEDURE getComprasReciboById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rccReciboCompraId, proProveedorId, rccFecha, tpfTipoFacturaId, cajCajaId, rccConcepto, rccMonto, rccMontoCancelado,
         pagPagoId
    FROM vel_recibocompra WHERE rccReciboCompraId = pId;
END$$
-- Payment searches: a supplier's payment orders between two dates ("yyyymmdd"), and those that
-- carry a withholding (for its certificate).
CREATE OR REPLACE PROCEDURE getComprasPagoLoteFacturas(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.tptLetra, p.pagNro, p.pagFecha, p.pagTotal, p.pagPagoId
    FROM vel_pago p JOIN vel_tipofactura t ON t.tpfTipoFacturaId = p.tpfTipoFacturaId
   WHERE p.proProveedorId = pProvId AND p.pagFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d')
   ORDER BY p.pagFecha, p.pagPagoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasPagoRetencion(IN pProvId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.tptLetra, p.pagNro, p.pagFecha, p.pagTotal, p.pagPagoId
    FROM vel_pago p JOIN vel_tipofactura t ON t.tpfTipoFacturaId = p.tpfTipoFacturaId
   WHERE p.proProveedorId = pProvId
     AND EXISTS (SELECT 1 FROM vel_retenciones r WHERE r.pagPagoId = p.pagPagoId AND r.retTipo = 'E')
   ORDER BY p.pagFecha DESC, p.pagPagoId DESC;
END$$
DELIMITER ;
