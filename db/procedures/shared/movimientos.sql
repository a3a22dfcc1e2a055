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
