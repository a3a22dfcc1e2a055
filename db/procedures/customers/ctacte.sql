DELIMITER $$
-- A customer's current account as the authorisation desk shows it: the documents with what was
-- paid and what is owed, and the movements, each per invoice type.

-- The current account is read live from the documents and their instalments, so there is
-- nothing to prepare; kept because the account statement and its callers run it first.
CREATE OR REPLACE PROCEDURE RptCuentaCorrienteCliente(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DO pcliClienteId;
END$$

-- The invoice types of the customer: those its VAT condition receives, and any other type it
-- has documents in.
CREATE OR REPLACE PROCEDURE getTipoFacturaByCliID(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.tpfTipoFacturaId, t.tptDescripcion, t.tptLetra
    FROM vel_tipofactura t
   WHERE t.tpfTipoFacturaId IN (SELECT ct.tpfTipoFacturaId FROM vel_condicionivatipofactura ct
                                  JOIN vel_clientes c ON c.civCondIvaId = ct.civCondIvaId
                                 WHERE c.cliClienteId = pcliClienteId)
      OR t.tpfTipoFacturaId IN (SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE cliClienteId = pcliClienteId)
      OR t.tpfTipoFacturaId IN (SELECT tpfTipoFacturaId FROM vel_notadebitoventa WHERE cliClienteId = pcliClienteId)
   ORDER BY t.tpfTipoFacturaId;
END$$

-- The customer's invoices and debit notes of one type that still owe something.
CREATE OR REPLACE PROCEDURE getVentasCuentaCorrienteCliente(IN pcliClienteId INT, IN ptpfTipoFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.FechaDoc, d.TipoDoc, d.fvtFacturaVentaId, t.tptLetra, d.NroDoc, d.Total, d.Pagado, d.Deuda FROM (
    SELECT f.fvtFecha AS FechaDoc, 'FV' AS TipoDoc, f.fvtFacturaVentaId, IFNULL(f.fvtNroFactura, '') AS NroDoc,
           f.fvtTotal AS Total, SUM(c.cuvPagado) AS Pagado, SUM(c.cuvMonto - c.cuvPagado) AS Deuda
      FROM vel_facturaventa f JOIN vel_cuotasventa c ON c.fvtFacturaVentaId = f.fvtFacturaVentaId
     WHERE f.cliClienteId = pcliClienteId AND f.tpfTipoFacturaId = ptpfTipoFacturaId AND f.fvtAnulada = 0
       AND f.fvsFacturaVentaEstadoId NOT IN (1, 3)
     GROUP BY f.fvtFacturaVentaId
    HAVING Deuda > 0
    UNION ALL
    SELECT n.ndvFecha, 'ND', n.ndvNotaDebitoId, IFNULL(n.ndvNroFactura, ''),
           n.ndvTotal, SUM(c.cuvPagado), SUM(c.cuvMonto - c.cuvPagado)
      FROM vel_notadebitoventa n JOIN vel_cuotasventa c ON c.ndvNotaDebitoId = n.ndvNotaDebitoId
     WHERE n.cliClienteId = pcliClienteId AND n.tpfTipoFacturaId = ptpfTipoFacturaId AND n.ndvAnulada = 0
     GROUP BY n.ndvNotaDebitoId
    HAVING SUM(c.cuvMonto - c.cuvPagado) > 0) d
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = ptpfTipoFacturaId
   ORDER BY d.FechaDoc, d.TipoDoc, d.fvtFacturaVentaId;
END$$

-- The customer's documents of one type in the order they were made: invoices and debit notes
-- add, credit notes take away.
CREATE OR REPLACE PROCEDURE getVentasMovimientoCliente(IN pcliClienteId INT, IN ptpfTipoFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT m.fvtFechaImpresion, m.tipo, m.fvtNroFactura, m.fvtTotal FROM (
    SELECT f.fvtFecha AS fecha, f.fvtFechaImpresion, 'FV' AS tipo, IFNULL(f.fvtNroFactura, '') AS fvtNroFactura,
           f.fvtTotal, 1 AS orden, f.fvtFacturaVentaId AS id
      FROM vel_facturaventa f
     WHERE f.cliClienteId = pcliClienteId AND f.tpfTipoFacturaId = ptpfTipoFacturaId AND f.fvtAnulada = 0
       AND f.fvsFacturaVentaEstadoId NOT IN (1, 3)
    UNION ALL
    SELECT n.ndvFecha, n.ndvFechaImpresion, 'ND', IFNULL(n.ndvNroFactura, ''), n.ndvTotal, 2, n.ndvNotaDebitoId
      FROM vel_notadebitoventa n
     WHERE n.cliClienteId = pcliClienteId AND n.tpfTipoFacturaId = ptpfTipoFacturaId AND n.ndvAnulada = 0
    UNION ALL
    SELECT n.ncvFecha, n.ncvFechaImpresion, 'NC', IFNULL(n.ncvNroFactura, ''), -n.ncvTotal, 3, n.ncvNotaCreditoId
      FROM vel_notacreditoventa n
     WHERE n.cliClienteId = pcliClienteId AND n.tpfTipoFacturaId = ptpfTipoFacturaId AND n.ncvAnulada = 0) m
   ORDER BY m.fecha, m.orden, m.id;
END$$
DELIMITER ;
