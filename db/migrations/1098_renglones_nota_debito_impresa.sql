-- The lines a sales debit note prints, so that they add up to what it charges: its concept at
-- the taxed subtotal (at the untaxed amount when it has neither a taxed amount nor cheques, and
-- without an amount when it charges only cheques), each rejected cheque it charges back at the
-- cheque's amount, and any other untaxed amount beyond its cheques. The note's layouts read it
-- (the concept line printed 0,00 on a note of a rejected cheque, whose 2.000,00 stood only under
-- "No gravado").
CREATE OR REPLACE VIEW view_ventas_notadebito_renglones AS
  SELECT x.ndvNotaDebitoId, 0 AS rnoOrden, 0 AS cheChequeId,
         IF(x.ndvSubTotal <> 0 OR x.cheques = 0, 1, NULL) AS rnoCantidad,
         x.ndvConcepto AS rnoDescripcion,
         CAST(IF(x.ndvSubTotal <> 0, x.ndvSubTotal, IF(x.cheques = 0, x.resto, NULL)) AS DECIMAL(19,4)) AS rnoImporte,
         CAST(IF(x.ndvSubTotal <> 0, x.ndvSubTotal + x.ndvTotalIva, IF(x.cheques = 0, x.resto, NULL)) AS DECIMAL(19,4))
           AS rnoImporteConIva
    FROM (SELECT n.ndvNotaDebitoId, IFNULL(n.ndvConcepto, '') AS ndvConcepto, n.ndvSubTotal, n.ndvTotalIva,
                 (SELECT COUNT(*) FROM vel_notadebitocheque q WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId) AS cheques,
                 n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva
                 - IFNULL((SELECT SUM(ch.cheMonto) FROM vel_notadebitocheque q
                             JOIN vel_cheques ch ON ch.cheChequeId = q.cheChequeId
                            WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId), 0) AS resto
            FROM vel_notadebitoventa n) x
  UNION ALL
  SELECT q.ndvNotaDebitoId, 1, ch.cheChequeId, 1,
         CONCAT('Cheque rechazado N° ', ch.cheNroCheque, IFNULL(CONCAT(' - ', b.banNombre), '')),
         CAST(ch.cheMonto AS DECIMAL(19,4)), CAST(ch.cheMonto AS DECIMAL(19,4))
    FROM vel_notadebitocheque q
    JOIN vel_cheques ch ON ch.cheChequeId = q.cheChequeId
    LEFT JOIN vel_bancos b ON b.banBancoId = ch.banBancoId
  UNION ALL
  SELECT x.ndvNotaDebitoId, 2, 0, 1, 'Otros conceptos no gravados', CAST(x.resto AS DECIMAL(19,4)), CAST(x.resto AS DECIMAL(19,4))
    FROM (SELECT n.ndvNotaDebitoId, n.ndvSubTotal,
                 (SELECT COUNT(*) FROM vel_notadebitocheque q WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId) AS cheques,
                 n.ndvTotal - n.ndvSubTotal - n.ndvTotalIva
                 - IFNULL((SELECT SUM(ch.cheMonto) FROM vel_notadebitocheque q
                             JOIN vel_cheques ch ON ch.cheChequeId = q.cheChequeId
                            WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId), 0) AS resto
            FROM vel_notadebitoventa n) x
   WHERE x.resto <> 0 AND (x.ndvSubTotal <> 0 OR x.cheques > 0);
