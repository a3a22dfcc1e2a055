DELIMITER $$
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
  DROP TEMPORARY TABLE IF EXISTS tmpCobSumas;
  CREATE TEMPORARY TABLE tmpCobSumas (sCaja INT, sCentro INT, sForma INT, sMoneda INT, sMonto DECIMAL(19,4),
                                      PRIMARY KEY (sCaja, sCentro, sForma, sMoneda)) ENGINE=InnoDB;
  INSERT INTO tmpCobSumas
    SELECT m.cajCajaId, m.cenCentroCostoId, m.fcoFormaCobroId, IFNULL(m.monMonedasId, 0), SUM(m.movDebe - m.movHaber)
      FROM vel_movimientos m JOIN tmpCobMovs t ON t.tmMov = m.movMovimientosId
     WHERE m.movConfirmado = 1
     GROUP BY m.cajCajaId, m.cenCentroCostoId, m.fcoFormaCobroId, IFNULL(m.monMonedasId, 0);
  SELECT COUNT(*) INTO vCant FROM vel_cajas WHERE cajCajaId IN (SELECT sCaja FROM tmpCobSumas) LOCK IN SHARE MODE;
  SELECT COUNT(*) INTO vCant FROM vel_saldos s
   WHERE (s.cajCajaId, s.cenCentroCostoId, s.fcoFormaCobroId, s.salMoneda)
         IN (SELECT sCaja, sCentro, sForma, sMoneda FROM tmpCobSumas) FOR UPDATE;
  IF EXISTS (SELECT 1 FROM tmpCobSumas t
               LEFT JOIN vel_saldos s ON s.cajCajaId = t.sCaja AND s.cenCentroCostoId = t.sCentro
                    AND s.fcoFormaCobroId = t.sForma AND s.salMoneda = t.sMoneda
              WHERE t.sMonto > 0 AND IFNULL(s.salSaldoActual, 0) < t.sMonto) THEN
    SET pResultado = -5;
    LEAVE proc;
  END IF;
  UPDATE vel_saldos s JOIN tmpCobSumas t ON s.cajCajaId = t.sCaja AND s.cenCentroCostoId = t.sCentro
         AND s.fcoFormaCobroId = t.sForma AND s.salMoneda = t.sMoneda
     SET s.salSaldoActual = s.salSaldoActual - t.sMonto, s.salActualizado = NOW();
  DELETE m FROM vel_movimientos m JOIN tmpCobMovs t ON t.tmMov = m.movMovimientosId;
END$$
DELIMITER ;
