DELIMITER $$
-- Deposit receipts and card coupons standing in a box under one form of payment: the incoming
-- movements of the box that carry a voucher not yet credited and still held there. Only the
-- calling login's own boxes are listed.
CREATE OR REPLACE PROCEDURE getCajaBancoMovimientosDepositosByCaja(IN pCajaId INT, IN pFormaCobroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT m.movMovimientosId, ca.cajDescripcion, d.dpbFechaIngreso, d.dpbFechaCobro, d.dpbNroComprobante, d.dpbMonto, d.dpbDescrip
    FROM vel_movimientos m
    JOIN vel_depositobanco d ON d.dpbDepositoBancoID = m.dpbDepositoBancoID
    JOIN vel_cajas ca ON ca.cajCajaId = m.cajCajaId
    JOIN vel_cajausuarios u ON u.cajCajaId = m.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   WHERE m.cajCajaId = pCajaId AND m.fcoFormaCobroId = pFormaCobroId AND m.movConfirmado = 1 AND m.movDebe > 0
     AND d.dpbAcreditado = 0 AND d.cajCajaId = pCajaId
     -- a voucher that came back to the box (a rejected transfer) is listed once, by its latest entry
     AND m.movMovimientosId = (SELECT MAX(x.movMovimientosId) FROM vel_movimientos x
                                WHERE x.dpbDepositoBancoID = m.dpbDepositoBancoID AND x.cajCajaId = pCajaId
                                  AND x.movDebe > 0 AND x.movConfirmado = 1)
   ORDER BY d.dpbFechaIngreso, m.movMovimientosId;
END$$
DELIMITER ;
