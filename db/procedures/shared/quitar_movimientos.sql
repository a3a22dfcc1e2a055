DELIMITER $$
-- What the movements in tmpCobMovs brought into their boxes, summed per box, centre, form of
-- payment and currency (tmpCobSumas; only confirmed movements count).
CREATE OR REPLACE PROCEDURE setMovimientosQuitarSumas()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpCobSumas;
  CREATE TEMPORARY TABLE tmpCobSumas (sCaja INT, sCentro INT, sForma INT, sMoneda INT, sMonto DECIMAL(19,4),
                                      PRIMARY KEY (sCaja, sCentro, sForma, sMoneda)) ENGINE=InnoDB;
  INSERT INTO tmpCobSumas
    SELECT m.cajCajaId, m.cenCentroCostoId, m.fcoFormaCobroId, IFNULL(m.monMonedasId, 0), SUM(m.movDebe - m.movHaber)
      FROM vel_movimientos m JOIN tmpCobMovs t ON t.tmMov = m.movMovimientosId
     WHERE m.movConfirmado = 1
     GROUP BY m.cajCajaId, m.cenCentroCostoId, m.fcoFormaCobroId, IFNULL(m.monMonedasId, 0);
END$$

-- The sums of tmpCobSumas that their box and centre no longer hold (tmpCobFaltan: what is needed
-- and what the centre has). The one rule of the money a document's undoing needs: the deletion
-- checks it under its locks, the windows before asking.
CREATE OR REPLACE PROCEDURE setMovimientosQuitarFaltantes()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpCobFaltan;
  CREATE TEMPORARY TABLE tmpCobFaltan (fCaja INT, fCentro INT, fForma INT, fMoneda INT, fNecesario DECIMAL(19,4),
                                       fDisponible DECIMAL(19,4)) ENGINE=InnoDB;
  INSERT INTO tmpCobFaltan
    SELECT t.sCaja, t.sCentro, t.sForma, t.sMoneda, t.sMonto, IFNULL(s.salSaldoActual, 0)
      FROM tmpCobSumas t
      LEFT JOIN vel_saldos s ON s.cajCajaId = t.sCaja AND s.cenCentroCostoId = t.sCentro
           AND s.fcoFormaCobroId = t.sForma AND s.salMoneda = t.sMoneda
     WHERE t.sMonto > 0 AND IFNULL(s.salSaldoActual, 0) < t.sMonto;
END$$

-- Undoing the money of a document (a collection, a sales receipt, a supplier payment, a purchase
-- receipt), inside the caller's transaction. The movements to remove are in tmpCobMovs. The box
-- balances they touched are locked and, summed per box, centre, form of payment and currency,
-- must still hold what the document brought in (pResultado -5 otherwise; money a document took
-- out simply comes back); then the movements go and the balances move. pResultado 0 on success.
CREATE OR REPLACE PROCEDURE setVentasCobroQuitarMovimientos(OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vCant INT;
  SET pResultado = 0;
  CALL setMovimientosQuitarSumas();
  SELECT COUNT(*) INTO vCant FROM vel_cajas WHERE cajCajaId IN (SELECT sCaja FROM tmpCobSumas) LOCK IN SHARE MODE;
  SELECT COUNT(*) INTO vCant FROM vel_saldos s
   WHERE (s.cajCajaId, s.cenCentroCostoId, s.fcoFormaCobroId, s.salMoneda)
         IN (SELECT sCaja, sCentro, sForma, sMoneda FROM tmpCobSumas) FOR UPDATE;
  CALL setMovimientosQuitarFaltantes();
  IF EXISTS (SELECT 1 FROM tmpCobFaltan) THEN
    SET pResultado = -5;
    LEAVE proc;
  END IF;
  UPDATE vel_saldos s JOIN tmpCobSumas t ON s.cajCajaId = t.sCaja AND s.cenCentroCostoId = t.sCentro
         AND s.fcoFormaCobroId = t.sForma AND s.salMoneda = t.sMoneda
     SET s.salSaldoActual = s.salSaldoActual - t.sMonto, s.salActualizado = NOW();
  DELETE m FROM vel_movimientos m JOIN tmpCobMovs t ON t.tmMov = m.movMovimientosId;
END$$

-- The money a collection (pCobroId) or a sales receipt (pReciboId) brought in that its box's
-- centre no longer holds, one row per box, centre, form of payment and currency, with the
-- centre's and the form's names: what its deletion would refuse (-5), so that the window can say
-- which centre lacks how much. Nothing is changed.
CREATE OR REPLACE PROCEDURE getVentasCobroFondosFaltantes(IN pCobroId INT, IN pReciboId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpCobMovs;
  CREATE TEMPORARY TABLE tmpCobMovs (tmMov INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT INTO tmpCobMovs SELECT m.movMovimientosId FROM vel_movimientos m
    JOIN vel_detallecobro d ON d.dtcDetalleCobroId = m.dtcDetalleCobroId WHERE d.cobCobroId = IFNULL(pCobroId, 0);
  INSERT IGNORE INTO tmpCobMovs SELECT m.movMovimientosId FROM vel_movimientos m
    JOIN vel_detallerecibosventa d ON d.drvDetalleRecibosVentaId = m.drvDetalleRecibosVentaId
   WHERE d.recReciboId = IFNULL(pReciboId, 0);
  CALL setMovimientosQuitarSumas();
  CALL setMovimientosQuitarFaltantes();
  SELECT f.fCaja AS cajCajaId, f.fCentro AS cenCentroCostoId, IFNULL(c.cenNombre, '') AS cenNombre,
         f.fForma AS fcoFormaCobroId, IFNULL(fc.fcoDescripcion, '') AS fcoDescripcion, f.fMoneda AS monMonedasId,
         f.fNecesario AS Necesario, f.fDisponible AS Disponible
    FROM tmpCobFaltan f
    LEFT JOIN vel_centrocosto c ON c.cenCentroCostoId = f.fCentro
    LEFT JOIN vel_formacobro fc ON fc.fcoFormaCobroId = f.fForma
   ORDER BY f.fCentro, f.fForma, f.fMoneda;
END$$
DELIMITER ;
