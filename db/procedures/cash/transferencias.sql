DELIMITER $$
-- Transfers of values between cash boxes, their confirmation and rejection, and the closing of a
-- box (a transfer of its whole availability in one cost centre).
--
-- A transfer takes its values out of the origin box at once (money through setMovimientoCaja,
-- never below the balance; cheques, deposit receipts and card coupons each only while still in
-- the origin box) and writes the destination's movements unconfirmed: they count nowhere until
-- the destination confirms them. Cheques travel out of every portfolio, receipts and coupons
-- already belong to the destination box, rejected cheques travel as their vel_chequesrechazados
-- rows (tfeTransferenciaId). A value is pending while its destination movement is unconfirmed
-- (or, for a rejected cheque, while its row names a transfer that is pending).
-- tfeEstado: 0 pending, 1 confirmed, 2 partly rejected (the rest still pending), 3 rejected.
-- Result codes as in movimientos_documentos.sql, and -23 the transfer is no longer pending.

-- The origin movement's destination pair: the unconfirmed movement of the same transfer, value
-- and form of payment in the destination box.
CREATE OR REPLACE FUNCTION fnCajaBancoTransferenciaPar(pMovId INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT d.movMovimientosId
            FROM vel_movimientos o
            JOIN vel_transferencia t ON t.tfeTransferenciaId = o.tfeTransferenciaId
            JOIN vel_movimientos d ON d.tfeTransferenciaId = o.tfeTransferenciaId AND d.cajCajaId = t.cajCajaDestinoId
                                  AND d.movConfirmado = 0 AND d.movDebe > 0 AND d.fcoFormaCobroId = o.fcoFormaCobroId
                                  AND d.monMonedasId <=> o.monMonedasId AND d.cheChequeId <=> o.cheChequeId
                                  AND d.dpbDepositoBancoID <=> o.dpbDepositoBancoID
           WHERE o.movMovimientosId = pMovId AND o.cajCajaId = t.cajCajaId AND o.movHaber > 0
           LIMIT 1);
END$$

-- A value line's detail as the box's movements keep it: the lists' writer turns every comma
-- into a point, so the amount the detail carries between its " - " parts comes as "734.31";
-- it is kept as amounts print, "734,31" (thousands point, two decimals), the rest untouched.
CREATE OR REPLACE FUNCTION fnCajaBancoDetalleImporte(pDetalle VARCHAR(4000), pMonto DECIMAL(19,4))
  RETURNS VARCHAR(4000) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF pDetalle IS NULL OR pMonto IS NULL THEN RETURN pDetalle; END IF;
  RETURN REPLACE(pDetalle,
                 CONCAT(' - ', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(pMonto AS CHAR))), ' - ') COLLATE utf8mb4_unicode_ci,
                 CONCAT(' - ', FORMAT(pMonto, 2, 'es_AR'), ' - ') COLLATE utf8mb4_unicode_ci);
END$$

CREATE OR REPLACE PROCEDURE addCajaBancoTranferenciaCaja(IN pcajCajaId INT, IN pcajCajaDestinoId INT, IN pmovMonto DECIMAL(19,4),
    IN pcenCentroCostoId INT, IN pRenglonesXML LONGTEXT, IN ptfeDesc VARCHAR(300))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -27;
  DECLARE vId, vRes, vCant, vPicked INT;
  DECLARE vTotal DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; ELSEIF @@in_transaction THEN ROLLBACK TO SAVEPOINT qvCajaTransf; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnCajaBancosTransferencia') OR fnSesionTieneMenu('mnCajasMovimientosLiquidar')) THEN
    SELECT -20 AS Resultado; LEAVE proc;
  END IF;
  IF NOT fnCajaBancoCajaDelUsuario(pcajCajaId, 1) THEN SELECT -16 AS Resultado; LEAVE proc; END IF;
  IF pcajCajaId = pcajCajaDestinoId THEN SELECT -25 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_cajas WHERE cajCajaId = pcajCajaDestinoId AND cajTipo = 1)
     OR NOT EXISTS (SELECT 1 FROM vel_centrocosto WHERE cenCentroCostoId = pcenCentroCostoId) THEN
    SELECT -27 AS Resultado; LEAVE proc;
  END IF;

  CALL setXmlFilas('transferencia', pRenglonesXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpCbTransf;
  -- ttKind: the form's kind; -1 a rejected cheque (form 0). ttValor: cheque, currency or the
  -- movement that holds a receipt or coupon.
  CREATE TEMPORARY TABLE tmpCbTransf (
    ttNro INT NOT NULL PRIMARY KEY, ttForma INT NULL, ttKind INT NULL, ttValor INT NULL, ttDetalle VARCHAR(512) NULL,
    ttMonto DECIMAL(19,4) NULL, ttCentro INT NULL, ttCheque INT NULL, ttDpb INT NULL, ttTjc INT NULL, ttMoneda INT NULL,
    ttCrh INT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpCbTransf (ttNro, ttForma, ttValor, ttDetalle, ttMonto, ttCentro)
    SELECT xfNro, fnXmlEntero(xfXml, 'pfcoFormaCobroId'), NULLIF(fnXmlEntero(xfXml, 'pcheChequeId'), 0),
           LEFT(fnXmlTexto(xfXml, 'pDetalle'), 512), fnXmlDecimal(xfXml, 'pMonto'), pcenCentroCostoId
      FROM tmpXmlFilas WHERE xfLista = 'transferencia';
  UPDATE tmpCbTransf SET ttDetalle = LEFT(fnCajaBancoDetalleImporte(ttDetalle, ttMonto), 512);
  SELECT COUNT(*) INTO vCant FROM tmpCbTransf;
  IF vCant = 0 THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  UPDATE tmpCbTransf t JOIN vel_formacobro f ON f.fcoFormaCobroId = t.ttForma SET t.ttKind = f.fcoTipoBanco;
  -- Kind 5 is both a customer's cheque (held in the portfolio: it travels as a cheque) and the
  -- firm's own cheque drawn into a box (held as a balance, as cash is).
  UPDATE tmpCbTransf SET ttKind = IF(ttValor IS NULL, 0, 1) WHERE ttKind = 5;
  UPDATE tmpCbTransf SET ttKind = -1 WHERE ttForma = 0;
  UPDATE tmpCbTransf SET ttMoneda = ttValor WHERE ttKind = 4;
  UPDATE tmpCbTransf SET ttCheque = ttValor WHERE ttKind IN (1, -1);
  -- Known kinds; typed values with an amount and at most one line per form and currency;
  -- picked values named once.
  IF EXISTS (SELECT 1 FROM tmpCbTransf t
              WHERE t.ttKind IS NULL OR t.ttKind NOT IN (-1, 0, 1, 3, 4, 6, 7)
                 OR (t.ttKind IN (0, 4, 7) AND IFNULL(t.ttMonto, 0) <= 0)
                 OR (t.ttKind IN (-1, 1, 3, 6) AND t.ttValor IS NULL)
                 OR (t.ttKind = 4 AND NOT EXISTS (SELECT 1 FROM vel_monedas m WHERE m.monMonedasId = t.ttValor)))
     OR EXISTS (SELECT 1 FROM tmpCbTransf WHERE ttKind IN (0, 4, 7) GROUP BY ttForma, IFNULL(ttMoneda, 0) HAVING COUNT(*) > 1)
     OR EXISTS (SELECT 1 FROM tmpCbTransf WHERE ttKind IN (-1, 1, 3, 6) GROUP BY ttKind IN (3, 6), ttValor HAVING COUNT(*) > 1) THEN
    SELECT -27 AS Resultado; LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vPicked FROM tmpCbTransf WHERE ttKind IN (-1, 1, 3, 6);

  IF vPropia THEN START TRANSACTION; ELSE SAVEPOINT qvCajaTransf; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_transferencia', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SET vCodigo = -1;
  INSERT INTO vel_transferencia (cajCajaId, cajCajaDestinoId, cenCentroCostoId, tfeMonto, tfeDesc)
    VALUES (pcajCajaId, pcajCajaDestinoId, pcenCentroCostoId, 0, LEFT(NULLIF(ptfeDesc, ''), 300));
  SET vId = LAST_INSERT_ID();
  -- Picked values, each only while still in the origin box; their amounts are the server's.
  UPDATE vel_cheques c JOIN tmpCbTransf t ON t.ttCheque = c.cheChequeId AND t.ttKind = 1
     SET c.cheEnCartera = 0, c.cajCajaId = pcajCajaDestinoId
   WHERE c.cajCajaId = pcajCajaId AND c.cheEnCartera = 1 AND c.cheEnEgreso = 0 AND c.cheRechazado = 0 AND c.cheAcreditado = 0;
  SET vRes = ROW_COUNT();
  UPDATE tmpCbTransf t JOIN vel_chequesrechazados r ON r.cheChequeId = t.ttCheque
     SET t.ttCrh = r.crhChequeRechazadoId
   WHERE t.ttKind = -1 AND r.cajCajaId = pcajCajaId AND r.ndvNotaDebitoId IS NULL AND r.ndcNotaDebitoId IS NULL
     AND NOT EXISTS (SELECT 1 FROM vel_transferencia p WHERE p.tfeTransferenciaId = r.tfeTransferenciaId AND p.tfeEstado IN (0, 2));
  UPDATE vel_chequesrechazados r JOIN tmpCbTransf t ON t.ttCrh = r.crhChequeRechazadoId
     SET r.cajCajaId = pcajCajaDestinoId, r.tfeTransferenciaId = vId
   WHERE r.cajCajaId = pcajCajaId AND r.ndvNotaDebitoId IS NULL AND r.ndcNotaDebitoId IS NULL;
  SET vRes = vRes + ROW_COUNT();
  UPDATE vel_cheques c JOIN tmpCbTransf t ON t.ttCheque = c.cheChequeId AND t.ttKind = -1
     SET c.cajCajaId = pcajCajaDestinoId
   WHERE c.cajCajaId = pcajCajaId AND c.cheRechazado = 1;
  UPDATE tmpCbTransf t JOIN vel_movimientos m ON m.movMovimientosId = t.ttValor
     SET t.ttDpb = m.dpbDepositoBancoID, t.ttTjc = m.tjcTarjetaId
   WHERE t.ttKind IN (3, 6) AND m.cajCajaId = pcajCajaId AND m.movDebe > 0 AND m.movConfirmado = 1 AND m.fcoFormaCobroId = t.ttForma;
  UPDATE vel_depositobanco d JOIN tmpCbTransf t ON t.ttDpb = d.dpbDepositoBancoID
     SET d.cajCajaId = pcajCajaDestinoId
   WHERE d.cajCajaId = pcajCajaId AND d.dpbAcreditado = 0;
  SET vRes = vRes + ROW_COUNT();
  IF vRes <> vPicked THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaTransf; END IF;
    SELECT -22 AS Resultado; LEAVE proc;
  END IF;
  UPDATE tmpCbTransf t JOIN vel_cheques c ON c.cheChequeId = t.ttCheque
     SET t.ttMonto = c.cheMonto, t.ttCentro = IF(t.ttKind = 1, IFNULL(c.cenCentroCostoId, t.ttCentro), t.ttCentro);
  UPDATE tmpCbTransf t JOIN vel_depositobanco d ON d.dpbDepositoBancoID = t.ttDpb
     SET t.ttMonto = d.dpbMonto, t.ttCentro = IFNULL(d.cenCentroCostoId, t.ttCentro);
  SELECT IFNULL(SUM(ttMonto), 0) INTO vTotal FROM tmpCbTransf;
  UPDATE vel_transferencia SET tfeMonto = vTotal WHERE tfeTransferenciaId = vId;
  -- Money leaves the origin now; the destination's movements wait for its confirmation.
  CALL setCajaBancoMovimientosNuevos();
  INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmMoneda, tmHaber, tmFecha, tmDesc, tmControl, tmCheque, tmDpb, tmTjc, tmTfe, tmComp)
    SELECT pcajCajaId, ttCentro, ttForma, ttMoneda, ttMonto, NOW(), ttDetalle, 1, ttCheque, ttDpb, ttTjc, vId, vId
      FROM tmpCbTransf WHERE ttKind <> -1 ORDER BY ttNro;
  INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmMoneda, tmDebe, tmFecha, tmDesc, tmConfirmado, tmCheque, tmDpb, tmTjc, tmTfe, tmComp)
    SELECT pcajCajaDestinoId, ttCentro, ttForma, ttMoneda, ttMonto, NOW(), ttDetalle, 0, ttCheque, ttDpb, ttTjc, vId, vId
      FROM tmpCbTransf WHERE ttKind <> -1 ORDER BY ttNro;
  CALL setCajaBancoMovimientosGrabar(vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaTransf; END IF;
    SELECT vRes AS Resultado; LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- The transfers of the caller's boxes: mode 1 every transfer from or to them; modes 2 and 4
-- those still pending bound for them. Newest first (the user argument is not used).
CREATE OR REPLACE PROCEDURE getVentasTransferenciasUltimas(IN pCantidad INT, IN pAccion INT, IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vLimite INT DEFAULT LEAST(GREATEST(IFNULL(pCantidad, 10), 1), 1000);
  SELECT t.tfeTransferenciaId, t.tfeFecha, o.cajDescripcion AS Origen, d.cajDescripcion AS Destino, t.tfeMonto, t.audUser
    FROM vel_transferencia t
    JOIN vel_cajas o ON o.cajCajaId = t.cajCajaId
    JOIN vel_cajas d ON d.cajCajaId = t.cajCajaDestinoId
   WHERE IF(IFNULL(pAccion, 1) = 1,
            EXISTS (SELECT 1 FROM vel_cajausuarios u WHERE u.usuUsuarioId = fnUsuarioSesion()
                       AND u.cajCajaId IN (t.cajCajaId, t.cajCajaDestinoId)),
            t.tfeEstado IN (0, 2)
            AND EXISTS (SELECT 1 FROM vel_cajausuarios u WHERE u.usuUsuarioId = fnUsuarioSesion() AND u.cajCajaId = t.cajCajaDestinoId))
   ORDER BY t.tfeTransferenciaId DESC
   LIMIT vLimite;
END$$

-- The header of one transfer of the caller's boxes.
CREATE OR REPLACE PROCEDURE getCajaBancoTransferenciaById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.tfeTransferenciaId, o.cajDescripcion AS origen, d.cajDescripcion AS destino, t.audUser, t.tfeFecha, t.tfeMonto,
         t.tfeEstado, t.tfeDesc
    FROM vel_transferencia t
    JOIN vel_cajas o ON o.cajCajaId = t.cajCajaId
    JOIN vel_cajas d ON d.cajCajaId = t.cajCajaDestinoId
   WHERE t.tfeTransferenciaId = pId
     AND EXISTS (SELECT 1 FROM vel_cajausuarios u WHERE u.usuUsuarioId = fnUsuarioSesion()
                    AND u.cajCajaId IN (t.cajCajaId, t.cajCajaDestinoId));
END$$

-- The destination's pending movements of a transfer, as MovementRecord rows.
CREATE OR REPLACE PROCEDURE getCajaBancoConfirmMovimientosByTranferenciaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT m.movMovimientosId, m.tmoTipoMovimientoId, m.cajCajaId, m.movDebe, m.movHaber, m.movFecha, m.dtcDetalleCobroId,
         m.dpgDetallePagoId, m.movDescripcion, m.movNroComprobante, m.fcoFormaCobroId, m.cheChequeId, m.recReciboId,
         m.tjcTarjetaId, m.tpfTipoFacturaId, m.movConfirmado, m.tfeTransferenciaId, m.monMonedasId, m.dpbDepositoBancoID
    FROM vel_transferencia t
    JOIN vel_movimientos m ON m.tfeTransferenciaId = t.tfeTransferenciaId AND m.cajCajaId = t.cajCajaDestinoId
   WHERE t.tfeTransferenciaId = pId AND m.movConfirmado = 0
     AND EXISTS (SELECT 1 FROM vel_cajausuarios u WHERE u.usuUsuarioId = fnUsuarioSesion() AND u.cajCajaId = t.cajCajaDestinoId)
   ORDER BY m.movMovimientosId;
END$$

-- The values of a transfer still pending: its origin movements whose destination movement
-- waits, optionally of one form of payment; and its rejected cheques still in transit.
CREATE OR REPLACE PROCEDURE getCajaBancoMovimientosByTranferenciaIdTipoCobroId(IN pId INT, IN pFormaCobroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.movMovimientosId, f.fcoDescripcion, o.movDescripcion, o.movHaber
    FROM vel_transferencia t
    JOIN vel_movimientos o ON o.tfeTransferenciaId = t.tfeTransferenciaId AND o.cajCajaId = t.cajCajaId AND o.movHaber > 0
    JOIN vel_formacobro f ON f.fcoFormaCobroId = o.fcoFormaCobroId
   WHERE t.tfeTransferenciaId = pId AND t.tfeEstado IN (0, 2)
     AND (IFNULL(pFormaCobroId, 0) = 0 OR o.fcoFormaCobroId = pFormaCobroId)
     AND fnCajaBancoTransferenciaPar(o.movMovimientosId) IS NOT NULL
     AND EXISTS (SELECT 1 FROM vel_cajausuarios u WHERE u.usuUsuarioId = fnUsuarioSesion()
                    AND u.cajCajaId IN (t.cajCajaId, t.cajCajaDestinoId))
   ORDER BY o.movMovimientosId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoMovimientosByTranferenciaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoMovimientosByTranferenciaIdTipoCobroId(pId, 0)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesRechazadosByTranferenciaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.crhChequeRechazadoId, c.cheNroCheque, c.cheTitular, c.cheLocalidad, c.cheMonto
    FROM vel_transferencia t
    JOIN vel_chequesrechazados r ON r.tfeTransferenciaId = t.tfeTransferenciaId AND r.cajCajaId = t.cajCajaDestinoId
    JOIN vel_cheques c ON c.cheChequeId = r.cheChequeId
   WHERE t.tfeTransferenciaId = pId AND t.tfeEstado IN (0, 2)
     AND EXISTS (SELECT 1 FROM vel_cajausuarios u WHERE u.usuUsuarioId = fnUsuarioSesion()
                    AND u.cajCajaId IN (t.cajCajaId, t.cajCajaDestinoId))
   ORDER BY r.crhChequeRechazadoId;
END$$

-- Confirmation by the destination box: its pending movements start to count (through
-- setMovimientosCajaConfirmar), its cheques enter its portfolio. The movements are read again
-- here; the list the program sends back is not trusted and not used.
CREATE OR REPLACE PROCEDURE setCajaBancoTransferenciaConfirmar(IN pTransferenciaId INT, IN RenglonesXML LONGTEXT, IN ptfeDesc VARCHAR(256))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vEstado, vDestino, vCant INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; ELSEIF @@in_transaction THEN ROLLBACK TO SAVEPOINT qvCajaConfirmar; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancoConfirmarTransferencia') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF vPropia THEN START TRANSACTION; ELSE SAVEPOINT qvCajaConfirmar; END IF;
  SELECT tfeEstado, cajCajaDestinoId INTO vEstado, vDestino FROM vel_transferencia WHERE tfeTransferenciaId = pTransferenciaId FOR UPDATE;
  IF vEstado IS NULL OR NOT fnCajaBancoCajaDelUsuario(vDestino, NULL) THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaConfirmar; END IF;
    SELECT IF(vEstado IS NULL, -5, -16) AS Resultado; LEAVE proc;
  END IF;
  IF vEstado NOT IN (0, 2) THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaConfirmar; END IF;
    SELECT -23 AS Resultado; LEAVE proc;
  END IF;
  CALL setMovimientosCajaConfirmar(pTransferenciaId, vDestino, vCant);
  UPDATE vel_cheques c JOIN tmpMovConfirmados t ON t.mcCheque = c.cheChequeId
     SET c.cheEnCartera = 1
   WHERE c.cajCajaId = vDestino AND c.cheRechazado = 0;
  UPDATE vel_transferencia
     SET tfeEstado = 1, tfeNotaConfirmacion = LEFT(NULLIF(ptfeDesc, ''), 256), tfeFechaConfirmacion = NOW(),
         tfeUsuarioConfirma = fnLoginSesion()
   WHERE tfeTransferenciaId = pTransferenciaId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pTransferenciaId AS Resultado;
END$$

-- Rejection by the destination box of the ticked values ("TRA" an origin movement, "CHE" a
-- rejected cheque's row): each value still pending goes back to the origin box, whose money
-- returns by a new movement; the transfer is then rejected in part (2) or whole (3).
CREATE OR REPLACE PROCEDURE addCajaBancoTranferenciaCajaRechazo(IN pRenglonesXML LONGTEXT, IN pTransfId INT, IN pNota VARCHAR(256))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -27;
  DECLARE vEstado, vOrigen, vDestino, vCant, vTra, vChe, vRes INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; ELSEIF @@in_transaction THEN ROLLBACK TO SAVEPOINT qvCajaRechazo; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancoRechezarTransferencia') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  CALL setXmlFilas('rechazo', pRenglonesXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpCbRechazo;
  CREATE TEMPORARY TABLE tmpCbRechazo (trId INT NOT NULL, trTipo VARCHAR(3) NOT NULL, trPar INT NULL, PRIMARY KEY (trTipo, trId)) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpCbRechazo (trId, trTipo)
    SELECT fnXmlEntero(xfXml, 'movMovimientosId'), UPPER(fnXmlTexto(xfXml, 'Tipo')) FROM tmpXmlFilas WHERE xfLista = 'rechazo';
  SELECT COUNT(*), SUM(trTipo = 'TRA'), SUM(trTipo = 'CHE') INTO vCant, vTra, vChe FROM tmpCbRechazo;
  IF vCant = 0 THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF vTra + vChe <> vCant THEN SELECT -27 AS Resultado; LEAVE proc; END IF;

  IF vPropia THEN START TRANSACTION; ELSE SAVEPOINT qvCajaRechazo; END IF;
  SET vCodigo = -1;
  SELECT tfeEstado, cajCajaId, cajCajaDestinoId INTO vEstado, vOrigen, vDestino
    FROM vel_transferencia WHERE tfeTransferenciaId = pTransfId FOR UPDATE;
  IF vEstado IS NULL OR NOT fnCajaBancoCajaDelUsuario(vDestino, NULL) THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaRechazo; END IF;
    SELECT IF(vEstado IS NULL, -5, -16) AS Resultado; LEAVE proc;
  END IF;
  IF vEstado NOT IN (0, 2) THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaRechazo; END IF;
    SELECT -23 AS Resultado; LEAVE proc;
  END IF;
  -- Every ticked value must belong to this transfer and still be pending.
  UPDATE tmpCbRechazo r JOIN vel_movimientos o ON o.movMovimientosId = r.trId
     SET r.trPar = fnCajaBancoTransferenciaPar(o.movMovimientosId)
   WHERE r.trTipo = 'TRA' AND o.tfeTransferenciaId = pTransfId;
  UPDATE tmpCbRechazo r JOIN vel_chequesrechazados c ON c.crhChequeRechazadoId = r.trId
     SET r.trPar = c.cheChequeId
   WHERE r.trTipo = 'CHE' AND c.tfeTransferenciaId = pTransfId AND c.cajCajaId = vDestino;
  IF EXISTS (SELECT 1 FROM tmpCbRechazo WHERE trPar IS NULL) THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaRechazo; END IF;
    SELECT -23 AS Resultado; LEAVE proc;
  END IF;
  -- The values go back: cheques to the origin's portfolio, receipts and coupons to the origin box,
  -- rejected cheques to the origin box; the destination's waiting movements are dropped and the
  -- origin takes its money back.
  CALL setCajaBancoMovimientosNuevos();
  INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmMoneda, tmDebe, tmFecha, tmDesc, tmComp, tmCheque, tmDpb, tmTjc, tmTfe)
    SELECT o.cajCajaId, o.cenCentroCostoId, o.fcoFormaCobroId, o.monMonedasId, o.movHaber, NOW(),
           LEFT(CONCAT('Rechazo transferencia ', pTransfId, ': ', IFNULL(o.movDescripcion, '')), 4000), LEFT(pTransfId, 20),
           o.cheChequeId, o.dpbDepositoBancoID, o.tjcTarjetaId, pTransfId
      FROM tmpCbRechazo r JOIN vel_movimientos o ON o.movMovimientosId = r.trId
     WHERE r.trTipo = 'TRA' ORDER BY o.movMovimientosId;
  UPDATE vel_cheques c JOIN vel_movimientos o ON o.cheChequeId = c.cheChequeId JOIN tmpCbRechazo r ON r.trId = o.movMovimientosId
     SET c.cajCajaId = vOrigen, c.cheEnCartera = 1
   WHERE r.trTipo = 'TRA' AND c.cajCajaId = vDestino AND c.cheEnCartera = 0;
  UPDATE vel_depositobanco d JOIN vel_movimientos o ON o.dpbDepositoBancoID = d.dpbDepositoBancoID
                             JOIN tmpCbRechazo r ON r.trId = o.movMovimientosId
     SET d.cajCajaId = vOrigen
   WHERE r.trTipo = 'TRA' AND d.cajCajaId = vDestino;
  DELETE m FROM vel_movimientos m JOIN tmpCbRechazo r ON r.trPar = m.movMovimientosId
   WHERE r.trTipo = 'TRA' AND m.movConfirmado = 0 AND m.tfeTransferenciaId = pTransfId;
  IF ROW_COUNT() <> vTra THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaRechazo; END IF;
    SELECT -23 AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_chequesrechazados c JOIN tmpCbRechazo r ON r.trId = c.crhChequeRechazadoId AND r.trTipo = 'CHE'
     SET c.cajCajaId = vOrigen, c.tfeTransferenciaId = NULL;
  UPDATE vel_cheques c JOIN tmpCbRechazo r ON r.trPar = c.cheChequeId AND r.trTipo = 'CHE'
     SET c.cajCajaId = vOrigen;
  CALL setCajaBancoMovimientosGrabar(vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaRechazo; END IF;
    SELECT vRes AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_transferencia t
     SET t.tfeEstado = IF(EXISTS (SELECT 1 FROM vel_movimientos m WHERE m.tfeTransferenciaId = pTransfId AND m.cajCajaId = vDestino
                                     AND m.movConfirmado = 0)
                          OR EXISTS (SELECT 1 FROM vel_chequesrechazados c WHERE c.tfeTransferenciaId = pTransfId), 2, 3),
         t.tfeNotaConfirmacion = LEFT(NULLIF(pNota, ''), 256), t.tfeFechaConfirmacion = NOW(), t.tfeUsuarioConfirma = fnLoginSesion()
   WHERE t.tfeTransferenciaId = pTransfId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pTransfId AS Resultado;
END$$

-- What a box holds in one cost centre, value by value, for its closing: each cheque of the
-- portfolio, each deposit receipt and card coupon (cheChequeId carries its movement), the
-- rejected cheques held there (form 0), and for every form and currency held as a balance
-- (cash, foreign currency, withholdings, kind 5: an own cheque drawn into the box) what those
-- values leave of it (cheChequeId carries the currency). Per form and currency the rows add up to the
-- availability (getCajaBancoDisponibilidadByCajaId), so the closing leaves nothing behind.
-- Only the caller's boxes.
CREATE OR REPLACE PROCEDURE getCajaBancoLiquidacionByCajaID(IN pCajaId INT, IN pCentroId INT)
  READS SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnCajaBancoCajaDelUsuario(pCajaId, NULL) THEN
    SELECT NULL AS formaCobid, NULL AS cheChequeId, NULL AS Tipo, NULL AS Banco, NULL AS NroCheque, NULL AS Localidad,
           NULL AS FecEmision, NULL AS FecCobro, NULL AS Titular, NULL AS Monto FROM DUAL WHERE FALSE;
    LEAVE proc;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpCbLiqValores;
  CREATE TEMPORARY TABLE tmpCbLiqValores (
    lvOrden INT NOT NULL, lvForma INT NULL, lvValor INT NULL, lvTipo VARCHAR(300) NULL, lvBanco VARCHAR(300) NULL,
    lvNro VARCHAR(50) NULL, lvLocalidad VARCHAR(300) NULL, lvEmision DATE NULL, lvCobro DATE NULL, lvTitular VARCHAR(300) NULL,
    lvMonto DECIMAL(19,4) NULL, lvClave INT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpCbLiqValores
    SELECT 2, m.fcoFormaCobroId, c.cheChequeId, f.fcoDescripcion, b.banNombre, c.cheNroCheque, c.cheLocalidad, c.cheFachaEmision,
           c.cheFechaCobro, c.cheTitular, c.cheMonto, c.cheChequeId
      FROM vel_cheques c
      JOIN vel_movimientos m ON m.movMovimientosId = (SELECT MAX(x.movMovimientosId) FROM vel_movimientos x
                                                       WHERE x.cheChequeId = c.cheChequeId AND x.cajCajaId = pCajaId
                                                         AND x.movDebe > 0 AND x.movConfirmado = 1)
      JOIN vel_formacobro f ON f.fcoFormaCobroId = m.fcoFormaCobroId
      LEFT JOIN vel_bancos b ON b.banBancoId = c.banBancoId
     WHERE c.cajCajaId = pCajaId AND c.cheEnCartera = 1 AND c.cheEnEgreso = 0 AND c.cheRechazado = 0 AND c.cheAcreditado = 0
       AND m.cenCentroCostoId = pCentroId;
  INSERT INTO tmpCbLiqValores
    SELECT 3, m.fcoFormaCobroId, m.movMovimientosId, f.fcoDescripcion, NULL, d.dpbNroComprobante, d.dpbDescrip, d.dpbFechaIngreso,
           d.dpbFechaCobro, NULL, d.dpbMonto, m.movMovimientosId
      FROM vel_depositobanco d
      JOIN vel_movimientos m ON m.movMovimientosId = (SELECT MAX(x.movMovimientosId) FROM vel_movimientos x
                                                       WHERE x.dpbDepositoBancoID = d.dpbDepositoBancoID AND x.cajCajaId = pCajaId
                                                         AND x.movDebe > 0 AND x.movConfirmado = 1)
      JOIN vel_formacobro f ON f.fcoFormaCobroId = m.fcoFormaCobroId
     WHERE d.cajCajaId = pCajaId AND d.dpbAcreditado = 0 AND m.cenCentroCostoId = pCentroId;
  INSERT INTO tmpCbLiqValores
    SELECT 4, 0, c.cheChequeId, 'CHEQUE RECHAZADO', b.banNombre, c.cheNroCheque, c.cheLocalidad, c.cheFachaEmision, c.cheFechaCobro,
           c.cheTitular, c.cheMonto, r.crhChequeRechazadoId
      FROM vel_chequesrechazados r
      JOIN vel_cheques c ON c.cheChequeId = r.cheChequeId
      LEFT JOIN vel_bancos b ON b.banBancoId = c.banBancoId
      LEFT JOIN vel_transferencia t ON t.tfeTransferenciaId = r.tfeTransferenciaId
     WHERE r.cajCajaId = pCajaId AND r.ndvNotaDebitoId IS NULL AND r.ndcNotaDebitoId IS NULL
       AND IFNULL(c.cenCentroCostoId, 1) = pCentroId AND (t.tfeTransferenciaId IS NULL OR t.tfeEstado NOT IN (0, 2));
  -- What the listed values leave of each balance, by form and currency.
  DROP TEMPORARY TABLE IF EXISTS tmpCbLiqSumas;
  CREATE TEMPORARY TABLE tmpCbLiqSumas (lsForma INT NOT NULL PRIMARY KEY, lsMonto DECIMAL(19,4) NOT NULL) ENGINE=InnoDB;
  INSERT INTO tmpCbLiqSumas SELECT lvForma, SUM(lvMonto) FROM tmpCbLiqValores WHERE lvOrden IN (2, 3) GROUP BY lvForma;
  INSERT INTO tmpCbLiqValores
    SELECT 1, s.fcoFormaCobroId, IF(f.fcoTipoBanco = 4, s.monMonedasId, 0),
           IF(f.fcoTipoBanco = 4, CONCAT(f.fcoDescripcion, ' - ', mo.monDescrip), f.fcoDescripcion),
           NULL, NULL, NULL, NULL, NULL, NULL,
           s.salSaldoActual - IF(s.salMoneda = 0, IFNULL(u.lsMonto, 0), 0), s.salSaldoId
      FROM vel_saldos s
      JOIN vel_formacobro f ON f.fcoFormaCobroId = s.fcoFormaCobroId
      LEFT JOIN vel_monedas mo ON mo.monMonedasId = s.monMonedasId
      LEFT JOIN tmpCbLiqSumas u ON u.lsForma = s.fcoFormaCobroId
     WHERE s.cajCajaId = pCajaId AND s.cenCentroCostoId = pCentroId AND s.salSaldoActual > 0 AND f.fcoTipoBanco IN (0, 4, 5, 7);
  SELECT lvForma AS formaCobid, lvValor AS cheChequeId, lvTipo AS Tipo, lvBanco AS Banco, lvNro AS NroCheque,
         lvLocalidad AS Localidad, lvEmision AS FecEmision, lvCobro AS FecCobro, lvTitular AS Titular, lvMonto AS Monto
    FROM tmpCbLiqValores
   WHERE lvOrden <> 1 OR lvMonto > 0
   ORDER BY lvOrden, lvClave;
  DROP TEMPORARY TABLE tmpCbLiqValores;
  DROP TEMPORARY TABLE tmpCbLiqSumas;
END$$
DELIMITER ;
