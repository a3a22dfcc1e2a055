DELIMITER $$
-- Crediting of deposited cheques: a bank account's incoming cheque, deposit and card movements,
-- awaiting crediting (state 0) or credited (state 1) in a period, and the recording of their
-- crediting. Only the caller's own accounts are listed and changed.

CREATE OR REPLACE PROCEDURE getCajaBancoMovimientosConciliacionByCaja(IN pCajaId INT, IN pEstado INT, IN pDesde VARCHAR(8),
    IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT m.movMovimientosId, f.fcoDescripcion, m.movNroComprobante, DATE(m.movFecha) AS movFecha, m.movDescripcion,
         m.movDebe, m.movHaber
    FROM vel_movimientos m
    JOIN vel_formacobro f ON f.fcoFormaCobroId = m.fcoFormaCobroId
    JOIN vel_cajausuarios u ON u.cajCajaId = m.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   WHERE m.cajCajaId = pCajaId AND m.movConfirmado = 1 AND m.movDebe > 0 AND f.fcoTipoBanco IN (1, 3, 5, 6)
     AND m.movAcreditado = IF(IFNULL(pEstado, 0) = 0, 0, 1)
     AND m.movFecha >= STR_TO_DATE(pDesde, '%Y%m%d') AND m.movFecha < STR_TO_DATE(pHasta, '%Y%m%d') + INTERVAL 1 DAY
   ORDER BY m.movFecha, m.movMovimientosId;
END$$

-- Marks the movements of XMLMovs credited on dtmFechaCobro (acredita 1) or not credited
-- (acredita 0), with their cheques and held vouchers. A movement changes only when it belongs to
-- one of the caller's accounts and is still in the other state, so a second workstation saving
-- the same list changes nothing twice. Answers how many movements changed, or -20.
CREATE OR REPLACE PROCEDURE addCajaBancoChequesAcreditados(IN XMLMovs LONGTEXT, IN acredita INT, IN dtmFechaCobro DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vNuevo TINYINT DEFAULT IF(IFNULL(acredita, 0) = 0, 0, 1);
  DECLARE vCant INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancoRegistroAcreditacionCheques') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('acreditar', XMLMovs, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpAcreditar;
  CREATE TEMPORARY TABLE tmpAcreditar (taMov INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpAcreditar SELECT fnXmlEntero(xfXml, 'MOV') FROM tmpXmlFilas WHERE xfLista = 'acreditar'
    AND fnXmlEntero(xfXml, 'MOV') IS NOT NULL;
  IF vPropia THEN START TRANSACTION; END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpAcreditados;
  CREATE TEMPORARY TABLE tmpAcreditados (tdMov INT NOT NULL PRIMARY KEY, tdCheque INT NULL, tdDep INT NULL) ENGINE=InnoDB;
  INSERT INTO tmpAcreditados
    SELECT m.movMovimientosId, m.cheChequeId, m.dpbDepositoBancoID
      FROM vel_movimientos m
      JOIN tmpAcreditar t ON t.taMov = m.movMovimientosId
      JOIN vel_cajausuarios u ON u.cajCajaId = m.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
     WHERE m.movAcreditado <> vNuevo
     FOR UPDATE;
  UPDATE vel_movimientos m JOIN tmpAcreditados t ON t.tdMov = m.movMovimientosId
     SET m.movAcreditado = vNuevo, m.movFechaAcreditado = IF(vNuevo = 1, IFNULL(dtmFechaCobro, CURDATE()), NULL)
   WHERE m.movAcreditado <> vNuevo;
  SET vCant = ROW_COUNT();
  UPDATE vel_cheques c JOIN tmpAcreditados t ON t.tdCheque = c.cheChequeId SET c.cheAcreditado = vNuevo;
  UPDATE vel_depositobanco d JOIN tmpAcreditados t ON t.tdDep = d.dpbDepositoBancoID SET d.dpbAcreditado = vNuevo;
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$
DELIMITER ;
