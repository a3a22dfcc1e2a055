DELIMITER $$
-- The purchase VAT book of a period by VAT-book date, one line per document (invoices, debit notes,
-- and credit notes subtracting), read by the summary book and the book by supplier type: each
-- amount in its own column, as in the information-regime export. The taxed net and the VAT come
-- from the document's VAT rows, the not taxed amount and the perceptions and other taxes from its
-- header (and its rows of taxes other than VAT), each kind in its own column: the VAT perceptions
-- (fcoPercIva), the gross-income perceptions of every jurisdiction (fcoPercIIBB) and the other
-- taxes (fcoOtros: internal taxes and the rest), and the exempt amount is what the total keeps
-- beyond them, so every line adds up to its total. Each line shows the document's own date
-- (fcoFecha; the VAT-book date only places it in the period) and its voucher as kind, letter and
-- number ("FC A 0003-00000021", "NC ...", "ND ..."). pPorTipo 1 sorts by the supplier's type first.
CREATE OR REPLACE PROCEDURE getComprasLibroIva(IN pDesde DATE, IN pHasta DATE, IN pPorTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(t.tpvDescrip, 'SIN TIPO') AS tpvDescrip, d.fcoFechaLibroIva, d.fcoFecha, d.fcoNro, p.proNombre, p.proCuit,
         d.fcoNeto, d.fcoExento, d.fcoNoGrabado, d.fcoIva, d.fcoPercIva, d.fcoPercIIBB, d.fcoOtros, d.fcoTotal
    FROM (SELECT x.proProveedorId, x.fcoFechaLibroIva, x.fcoFecha, x.fcoNro, x.fcoNeto, x.fcoNoGrabado, x.fcoIva, x.fcoPercIva,
                 x.fcoPercIIBB, x.fcoOtros, x.fcoTotal,
                 x.fcoTotal - x.fcoNeto - x.fcoNoGrabado - x.fcoIva - x.fcoPercIva - x.fcoPercIIBB - x.fcoOtros AS fcoExento
            FROM (SELECT f.proProveedorId, f.fcoFechaLibroIva, f.fcoFecha, CONCAT('FC ', tf.tptLetra, ' ', f.fcoNro) AS fcoNro,
                         IFNULL(SUM(IF(m.impEsIva = 1 AND m.aaiCodigo BETWEEN 3 AND 9, i.ifcBase, 0)), 0) AS fcoNeto,
                         f.fcoNoGrabado + f.fcoRecargos AS fcoNoGrabado,
                         IFNULL(SUM(IF(m.impEsIva = 1 AND m.aaiCodigo BETWEEN 3 AND 9, i.ifcTotal, 0)), 0) AS fcoIva,
                         f.fcoRetIVA AS fcoPercIva, f.fcoIBrutos + f.fcoRetIBrutos + f.fcoSobreTasa AS fcoPercIIBB,
                         f.fcoImpInterno + f.fcoOtrosImpuestos + IFNULL(SUM(IF(m.impEsIva = 0, i.ifcTotal, 0)), 0) AS fcoOtros,
                         f.fcoTotal
                    FROM vel_facturacompra f
                    JOIN vel_tipofactura tf ON tf.tpfTipoFacturaId = f.tpfTipoFacturaId
                    LEFT JOIN vel_facturacompraimpuesto i ON i.fcoFacturaCompraId = f.fcoFacturaCompraId
                    LEFT JOIN vel_impuestos m ON m.impImpuestoId = i.impImpuestoId
                   WHERE f.fcoAnulada = 0 AND f.fcoFechaLibroIva >= pDesde AND f.fcoFechaLibroIva <= pHasta
                   GROUP BY f.fcoFacturaCompraId
                  UNION ALL
                  SELECT n.proProveedorId, n.nccFechaLibroIva, n.nccFecha, CONCAT('NC ', tf.tptLetra, ' ', n.nccNroFactura),
                         -IFNULL(SUM(IF(m.impEsIva = 1 AND m.aaiCodigo BETWEEN 3 AND 9, i.incBase, 0)), 0),
                         -(n.nccNoGrabado + n.nccRecargo),
                         -IFNULL(SUM(IF(m.impEsIva = 1 AND m.aaiCodigo BETWEEN 3 AND 9, i.incTotal, 0)), 0),
                         -n.nccRetIVA, -(n.nccIBrutos + n.nccRetIBrutos + n.nccSobreTasa),
                         -(n.nccImpInterno + n.nccOtrosImpuestos + IFNULL(SUM(IF(m.impEsIva = 0, i.incTotal, 0)), 0)),
                         -n.nccTotal
                    FROM vel_notacreditocompra n
                    JOIN vel_tipofactura tf ON tf.tpfTipoFacturaId = n.tpfTipoFacturaId
                    LEFT JOIN vel_notacompraimpuesto i ON i.nccNotaCreditoCompraId = n.nccNotaCreditoCompraId
                    LEFT JOIN vel_impuestos m ON m.impImpuestoId = i.impImpuestoId
                   WHERE n.nccAnulada = 0 AND n.nccFechaLibroIva >= pDesde AND n.nccFechaLibroIva <= pHasta
                   GROUP BY n.nccNotaCreditoCompraId
                  UNION ALL
                  SELECT n.proProveedorId, n.ndcFechaLibroIva, n.ndcFecha, CONCAT('ND ', tf.tptLetra, ' ', n.ndcNroFactura),
                         IFNULL(SUM(IF(m.impEsIva = 1 AND m.aaiCodigo BETWEEN 3 AND 9, i.incBase, 0)), 0),
                         n.ndcNoGrabado,
                         IFNULL(SUM(IF(m.impEsIva = 1 AND m.aaiCodigo BETWEEN 3 AND 9, i.incTotal, 0)), 0),
                         n.ndcRetIva, n.ndcRetIngBrut, IFNULL(SUM(IF(m.impEsIva = 0, i.incTotal, 0)), 0),
                         n.ndcTotal
                    FROM vel_notadebitocompra n
                    JOIN vel_tipofactura tf ON tf.tpfTipoFacturaId = n.tpfTipoFacturaId
                    LEFT JOIN vel_notacompraimpuesto i ON i.ndcNotaDebitoId = n.ndcNotaDebitoId
                    LEFT JOIN vel_impuestos m ON m.impImpuestoId = i.impImpuestoId
                   WHERE n.ndcAnulada = 0 AND n.ndcFechaLibroIva >= pDesde AND n.ndcFechaLibroIva <= pHasta
                   GROUP BY n.ndcNotaDebitoId) x) d
    JOIN vel_proveedores p ON p.proProveedorId = d.proProveedorId
    LEFT JOIN vel_tipoproveedor t ON t.tpvTipoProveedorId = p.proTipoProveedor
   ORDER BY IF(pPorTipo = 1, IFNULL(t.tpvDescrip, 'SIN TIPO'), ''), d.fcoFechaLibroIva, d.fcoFecha, p.proNombre, d.fcoNro;
END$$
DELIMITER ;
