DELIMITER $$
-- Balances of the boxes. Every figure counts confirmed movements only (values of a transfer not
-- yet accepted are not available). Currency 0 is pesos; cost centre 0 means every centre.
-- Movements with movDebe bring money in, with movHaber take it out.

-- The balance of a box before a day: every confirmed movement dated before it, read as the stored
-- balance less the confirmed movements from that day on (the cost follows the days after it,
-- not the box's age).
CREATE OR REPLACE PROCEDURE getCajaBancoSaldoHastaFecha(IN pCajaId INT, IN pFecha DATE, IN pCentroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT IFNULL(SUM(salSaldoActual), 0) FROM vel_saldos
           WHERE cajCajaId = pCajaId AND (IFNULL(pCentroId, 0) = 0 OR cenCentroCostoId = pCentroId))
       - (SELECT IFNULL(SUM(movDebe - movHaber), 0) FROM vel_movimientos FORCE INDEX (ix_mov_caja_fecha)
           WHERE cajCajaId = pCajaId AND movConfirmado = 1 AND movFecha >= pFecha
             AND (IFNULL(pCentroId, 0) = 0 OR cenCentroCostoId = pCentroId)) AS Saldo;
END$$

-- The confirmed movements of a box from one day to another, both included, in order (read by the
-- box and the date, whatever the statistics say of the forms of payment).
CREATE OR REPLACE PROCEDURE getCajaBancoMovimientosByCajaIdByDateByCentro(IN pCajaId INT, IN pDesde DATE,
    IN pHasta DATE, IN pCentroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT STRAIGHT_JOIN m.movMovimientosId, m.movFecha, t.tmoDescripcion, f.fcoDescripcion, m.movDescripcion,
         m.movDebe, m.movHaber, m.cenCentroCostoId, m.monMonedasId, m.movNroComprobante
    FROM vel_movimientos m FORCE INDEX (ix_mov_caja_fecha)
    JOIN vel_formacobro f ON f.fcoFormaCobroId = m.fcoFormaCobroId
    LEFT JOIN vel_tipomovimiento t ON t.tmoTipoMovimientoId = m.tmoTipoMovimientoId
   WHERE m.cajCajaId = pCajaId AND m.movConfirmado = 1
     AND m.movFecha >= pDesde AND m.movFecha < pHasta + INTERVAL 1 DAY
     AND (IFNULL(pCentroId, 0) = 0 OR m.cenCentroCostoId = pCentroId)
   ORDER BY m.movFecha, m.movMovimientosId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoMovimientosByCajaIdByDate(IN pCajaId INT, IN pDesde DATE, IN pHasta DATE)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getCajaBancoMovimientosByCajaIdByDateByCentro(pCajaId, pDesde, pHasta, 0);
END$$

-- The money available in a box for a form of payment and currency, read from the stored
-- balance rows (kept by setMovimientoCaja).
CREATE OR REPLACE PROCEDURE getCajaBancoSaldoDisponible(IN pCajaId INT, IN pCentroId INT, IN pFormaCobroId INT,
    IN pMonedaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(salSaldoActual), 0) AS Saldo
    FROM vel_saldos
   WHERE cajCajaId = pCajaId AND fcoFormaCobroId = pFormaCobroId AND salMoneda = IFNULL(pMonedaId, 0)
     AND (IFNULL(pCentroId, 0) = 0 OR cenCentroCostoId = pCentroId);
END$$

-- The same figure summed from the movements themselves, for callers that do not rebuild the
-- balance rows first.
CREATE OR REPLACE PROCEDURE getCajaBancoSaldoDisponibleV2(IN pCajaId INT, IN pCentroId INT, IN pFormaCobroId INT,
    IN pMonedaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(movDebe - movHaber), 0) AS Saldo
    FROM vel_movimientos FORCE INDEX (ix_mov_saldo_suma)
   WHERE cajCajaId = pCajaId AND movConfirmado = 1 AND fcoFormaCobroId = pFormaCobroId
     AND IFNULL(monMonedasId, 0) = IFNULL(pMonedaId, 0)
     AND (IFNULL(pCentroId, 0) = 0 OR cenCentroCostoId = pCentroId);
END$$

-- Rebuilds a box's balance rows from its movements. The box row is locked exclusively first:
-- every movement in flight on the box (setMovimientoCaja holds it in share mode) has ended,
-- and no new one starts until the rebuild is stored.
CREATE OR REPLACE PROCEDURE updateCajaBancoSaldosCaja(IN pCajaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vExiste INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF fnUsuarioSesion() IS NULL THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT cajCajaId INTO vExiste FROM vel_cajas WHERE cajCajaId = pCajaId FOR UPDATE;
  IF vExiste IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_saldos SET salSaldoActual = 0, salActualizado = NOW() WHERE cajCajaId = pCajaId;
  INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, monMonedasId, salSaldoActual, salActualizado)
    SELECT cajCajaId, cenCentroCostoId, fcoFormaCobroId, monMonedasId, SUM(movDebe - movHaber), NOW()
      FROM vel_movimientos FORCE INDEX (ix_mov_saldo_suma)
     WHERE cajCajaId = pCajaId AND movConfirmado = 1
     GROUP BY cajCajaId, cenCentroCostoId, fcoFormaCobroId, monMonedasId
    ON DUPLICATE KEY UPDATE salSaldoActual = VALUES(salSaldoActual), salActualizado = NOW();
  IF vPropia THEN COMMIT; END IF;
  SELECT pCajaId AS Resultado;
END$$

-- What a box holds now, by cost centre, form of payment and currency (rows with money only).
CREATE OR REPLACE PROCEDURE getCajaBancoDisponibilidadByCajaId(IN pCajaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cenNombre, f.fcoDescripcion, mo.monDescrip, s.salSaldoActual, s.cenCentroCostoId, s.fcoFormaCobroId,
         s.salMoneda AS monMonedasId
    FROM vel_saldos s
    JOIN vel_centrocosto c ON c.cenCentroCostoId = s.cenCentroCostoId
    JOIN vel_formacobro f ON f.fcoFormaCobroId = s.fcoFormaCobroId
    LEFT JOIN vel_monedas mo ON mo.monMonedasId = s.monMonedasId
   WHERE s.cajCajaId = pCajaId AND s.salSaldoActual <> 0
   ORDER BY s.cenCentroCostoId, s.fcoFormaCobroId, s.salMoneda;
END$$

-- The same by form of payment and currency; monMonedasId (0 pesos) lets the program total per
-- currency.
CREATE OR REPLACE PROCEDURE getCajaBancoDisponibilidadByCajaIdResumen(IN pCajaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fcoDescripcion, mo.monDescrip, SUM(s.salSaldoActual) AS salSaldoActual, s.fcoFormaCobroId,
         s.salMoneda AS monMonedasId
    FROM vel_saldos s
    JOIN vel_formacobro f ON f.fcoFormaCobroId = s.fcoFormaCobroId
    LEFT JOIN vel_monedas mo ON mo.monMonedasId = s.monMonedasId
   WHERE s.cajCajaId = pCajaId
   GROUP BY s.fcoFormaCobroId, f.fcoDescripcion, s.salMoneda, mo.monDescrip
  HAVING SUM(s.salSaldoActual) <> 0
   ORDER BY s.fcoFormaCobroId, s.salMoneda;
END$$
DELIMITER ;
