DELIMITER $$
-- Money movements of the boxes. Every procedure that moves money writes its movements through
-- setMovimientoCaja, inside its own transaction: the movement and the box's balance row
-- (vel_saldos, per cost centre, form of payment and currency) change together, and the balance
-- row stays locked until that transaction ends, so two workstations taking money from the same
-- box at once are served one after the other and the second sees what the first left.
--
-- pDebe is money in, pHaber money out. A movement with pConfirmado 0 (values of a transfer not
-- yet accepted) is stored but does not count in the balance. With pControlSaldo 1 a movement
-- that takes money out is refused when the confirmed balance would go below zero: pmovId is
-- then -21 and nothing is written. Otherwise pmovId is the new movement's id. The caller sets the
-- movement's links (collection line, cheque, transfer...) on that id afterwards.
-- It runs with the rights of its caller: the saving procedures (definer's rights) can use it,
-- a login calling it directly cannot write a movement.
CREATE OR REPLACE PROCEDURE setMovimientoCaja(IN pcajCajaId INT, IN pcenCentroCostoId INT,
    IN pfcoFormaCobroId INT, IN pmonMonedasId INT, IN pDebe DECIMAL(19,4), IN pHaber DECIMAL(19,4),
    IN ptmoTipoMovimientoId INT, IN ptpfTipoFacturaId INT, IN pFecha DATETIME,
    IN pDescripcion VARCHAR(4000), IN pNroComprobante VARCHAR(20), IN pConfirmado TINYINT,
    IN pControlSaldo TINYINT, OUT pmovId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vSaldoId INT;
  DECLARE vSaldo DECIMAL(19,4);
  DECLARE vMoneda INT DEFAULT NULLIF(IFNULL(pmonMonedasId, 0), 0);
  DECLARE vDebe DECIMAL(19,4) DEFAULT IFNULL(pDebe, 0);
  DECLARE vHaber DECIMAL(19,4) DEFAULT IFNULL(pHaber, 0);
  DECLARE vConfirmado TINYINT DEFAULT IF(IFNULL(pConfirmado, 1) = 0, 0, 1);
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los movimientos de caja se graban dentro de una transacción';
  END IF;
  IF vDebe < 0 OR vHaber < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El importe de un movimiento de caja no puede ser negativo';
  END IF;
  -- The box row in share mode: a rebuild of the box's balances (which takes it exclusively)
  -- waits for the movements in flight, and they wait for it.
  SELECT cajCajaId INTO vSaldoId FROM vel_cajas WHERE cajCajaId = pcajCajaId LOCK IN SHARE MODE;
  IF vSaldoId IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La caja del movimiento no existe';
  END IF;
  -- Creates the balance row when missing; then reads it under an exclusive lock.
  INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, monMonedasId, salSaldoActual)
    VALUES (pcajCajaId, pcenCentroCostoId, pfcoFormaCobroId, vMoneda, 0)
    ON DUPLICATE KEY UPDATE salSaldoId = salSaldoId;
  SELECT salSaldoId, salSaldoActual INTO vSaldoId, vSaldo
    FROM vel_saldos
   WHERE cajCajaId = pcajCajaId AND cenCentroCostoId = pcenCentroCostoId
     AND fcoFormaCobroId = pfcoFormaCobroId AND salMoneda = IFNULL(vMoneda, 0)
     FOR UPDATE;
  IF IFNULL(pControlSaldo, 0) <> 0 AND vConfirmado = 1 AND vHaber > vDebe
     AND vSaldo + vDebe - vHaber < 0 THEN
    SET pmovId = -21;
    LEAVE proc;
  END IF;
  INSERT INTO vel_movimientos (tmoTipoMovimientoId, cajCajaId, movDebe, movHaber, movFecha, movDescripcion,
                               movNroComprobante, fcoFormaCobroId, monMonedasId, tpfTipoFacturaId,
                               cenCentroCostoId, movConfirmado)
    VALUES (NULLIF(ptmoTipoMovimientoId, 0), pcajCajaId, vDebe, vHaber, IFNULL(pFecha, NOW()), pDescripcion,
            pNroComprobante, pfcoFormaCobroId, vMoneda, NULLIF(ptpfTipoFacturaId, 0),
            pcenCentroCostoId, vConfirmado);
  SET pmovId = LAST_INSERT_ID();
  IF vConfirmado = 1 THEN
    UPDATE vel_saldos SET salSaldoActual = salSaldoActual + vDebe - vHaber, salActualizado = NOW()
     WHERE salSaldoId = vSaldoId;
  END IF;
END$$
DELIMITER ;

DELIMITER $$
-- Confirms, inside the caller's transaction, the movements of a transfer that wait unconfirmed
-- in the destination box: they start to count in the box's balance rows, which are created when
-- missing and locked (in key order) and updated as setMovimientoCaja does, one statement for
-- all. The movements are found by a plain read and then changed by their ids, so no range of
-- the movements' indexes is locked. pCantidad: how many were confirmed. The confirmed
-- movements stay in the session's tmpMovConfirmados (mcMov, mcCheque) for the caller.
CREATE OR REPLACE PROCEDURE setMovimientosCajaConfirmar(IN ptfeTransferenciaId INT, IN pcajCajaId INT, OUT pCantidad INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vCaja INT;
  DECLARE vLista LONGTEXT;
  DECLARE vBloqueadas INT;
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Los movimientos de caja se graban dentro de una transacción';
  END IF;
  SELECT cajCajaId INTO vCaja FROM vel_cajas WHERE cajCajaId = pcajCajaId LOCK IN SHARE MODE;
  SELECT JSON_ARRAYAGG(JSON_ARRAY(movMovimientosId, cenCentroCostoId, fcoFormaCobroId, IFNULL(monMonedasId, 0),
                                  movDebe - movHaber, IFNULL(cheChequeId, 0)))
    INTO vLista
    FROM vel_movimientos WHERE tfeTransferenciaId = ptfeTransferenciaId AND cajCajaId = pcajCajaId AND movConfirmado = 0;
  DROP TEMPORARY TABLE IF EXISTS tmpMovConfirmados;
  CREATE TEMPORARY TABLE tmpMovConfirmados (mcMov INT NOT NULL PRIMARY KEY, mcCentro INT NOT NULL, mcForma INT NOT NULL,
                                            mcMoneda INT NOT NULL, mcImporte DECIMAL(19,4) NOT NULL, mcCheque INT NULL) ENGINE=InnoDB;
  INSERT INTO tmpMovConfirmados
    SELECT j.mov, j.centro, j.forma, j.moneda, j.importe, NULLIF(j.cheque, 0)
      FROM JSON_TABLE(IFNULL(vLista, '[]'), '$[*]' COLUMNS (mov INT PATH '$[0]', centro INT PATH '$[1]', forma INT PATH '$[2]',
                                                             moneda INT PATH '$[3]', importe DECIMAL(19,4) PATH '$[4]',
                                                             cheque INT PATH '$[5]')) j;
  DROP TEMPORARY TABLE IF EXISTS tmpMovConfirmarSaldo;
  CREATE TEMPORARY TABLE tmpMovConfirmarSaldo (msCentro INT NOT NULL, msForma INT NOT NULL, msMoneda INT NOT NULL,
                                              msImporte DECIMAL(19,4) NOT NULL, PRIMARY KEY (msCentro, msForma, msMoneda)) ENGINE=InnoDB;
  INSERT INTO tmpMovConfirmarSaldo SELECT mcCentro, mcForma, mcMoneda, SUM(mcImporte) FROM tmpMovConfirmados
   GROUP BY mcCentro, mcForma, mcMoneda;
  INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, monMonedasId, salSaldoActual)
    SELECT pcajCajaId, msCentro, msForma, NULLIF(msMoneda, 0), 0 FROM tmpMovConfirmarSaldo ORDER BY msCentro, msForma, msMoneda
    ON DUPLICATE KEY UPDATE salSaldoId = salSaldoId;
  SELECT COUNT(*) INTO vBloqueadas
    FROM vel_saldos s JOIN tmpMovConfirmarSaldo t
      ON s.cajCajaId = pcajCajaId AND s.cenCentroCostoId = t.msCentro AND s.fcoFormaCobroId = t.msForma AND s.salMoneda = t.msMoneda
     FOR UPDATE;
  UPDATE vel_movimientos m JOIN tmpMovConfirmados t ON t.mcMov = m.movMovimientosId
     SET m.movConfirmado = 1
   WHERE m.movConfirmado = 0;
  SET pCantidad = ROW_COUNT();
  UPDATE vel_saldos s JOIN tmpMovConfirmarSaldo t
      ON s.cajCajaId = pcajCajaId AND s.cenCentroCostoId = t.msCentro AND s.fcoFormaCobroId = t.msForma AND s.salMoneda = t.msMoneda
     SET s.salSaldoActual = s.salSaldoActual + t.msImporte, s.salActualizado = NOW();
END$$
DELIMITER ;
