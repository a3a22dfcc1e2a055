-- The lines a sales debit note prints, so that they add up to what it charges: its concept at
-- the taxed subtotal (and without an amount when the note charges only untaxed amounts), each
-- rejected cheque it charges back at the cheque's amount, and any other untaxed amount beyond
-- its cheques. The note's layouts read it (the concept line printed 0,00 on a note of a rejected
-- cheque, whose 2.000,00 stood only under "No gravado").
CREATE OR REPLACE VIEW view_ventas_notadebito_renglones AS
  SELECT n.ndvNotaDebitoId, 0 AS rnoOrden, 0 AS cheChequeId,
         IF(n.ndvSubTotal <> 0 OR n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva = 0, 1, NULL) AS rnoCantidad,
         IFNULL(n.ndvConcepto, '') AS rnoDescripcion,
         IF(n.ndvSubTotal <> 0 OR n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva = 0, n.ndvSubTotal, NULL) AS rnoImporte,
         IF(n.ndvSubTotal <> 0 OR n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva = 0, n.ndvSubTotal + n.ndvTotalIva, NULL) AS rnoImporteConIva
    FROM vel_notadebitoventa n
  UNION ALL
  SELECT q.ndvNotaDebitoId, 1, ch.cheChequeId, 1,
         CONCAT('Cheque rechazado N° ', ch.cheNroCheque, IFNULL(CONCAT(' - ', b.banNombre), '')), ch.cheMonto, ch.cheMonto
    FROM vel_notadebitocheque q
    JOIN vel_cheques ch ON ch.cheChequeId = q.cheChequeId
    LEFT JOIN vel_bancos b ON b.banBancoId = ch.banBancoId
  UNION ALL
  SELECT x.ndvNotaDebitoId, 2, 0, 1, 'Otros conceptos no gravados', x.resto, x.resto
    FROM (SELECT n.ndvNotaDebitoId,
                 n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva
                 - IFNULL((SELECT SUM(ch.cheMonto) FROM vel_notadebitocheque q
                             JOIN vel_cheques ch ON ch.cheChequeId = q.cheChequeId
                            WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId), 0) AS resto
            FROM vel_notadebitoventa n) x
   WHERE x.resto <> 0;
