DELIMITER $$
-- Fiscal printing of sales notes: what the printing routines of both printer brands read of a
-- stored debit or credit note (header with the customer and its printer letters, and the credit
-- note's printable lines).

-- pDoc 'ND' debit note, 'NC' credit note; no row when the note does not exist. A debit note prints
-- as one item of quantity 1 at its subtotal (or total), so its quantity is always 1.
CREATE OR REPLACE PROCEDURE getVentasNotaFiscalById(IN pDoc VARCHAR(4), IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  IF pDoc = 'ND' THEN
    SELECT n.tpfTipoFacturaId, t.tptLetra, c.cliNombre, IFNULL(c.cliCuit, '') AS cliCuit,
           IFNULL(c.cliDireccion, '') AS cliDireccion, IFNULL(v.civLetraImpFiscal, '') AS civLetraImpFiscal,
           IFNULL(i.icoLetraImpFiscal, '') AS icoLetraImpFiscal, IFNULL(n.ndvConcepto, '') AS ndvConcepto,
           1 AS rdvCantidad,
           n.ndvSubTotal AS SubTotal, n.ndvTotal AS Total, n.ndvIva, '' AS ncvNota,
           c.cliClienteId, IFNULL(c.cliIndentConpradorId, 0) AS cliIndentConpradorId,
           IFNULL(c.civCondIvaId, 0) AS civCondIvaId
      FROM vel_notadebitoventa n
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
      JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
      LEFT JOIN vel_condicioniva v ON v.civCondIvaId = c.civCondIvaId
      LEFT JOIN vel_identcomprador i ON i.icoIndentConpradorId = c.cliIndentConpradorId
     WHERE n.ndvNotaDebitoId = pId;
  ELSE
    SELECT n.tpfTipoFacturaId, t.tptLetra, c.cliNombre, IFNULL(c.cliCuit, '') AS cliCuit,
           IFNULL(c.cliDireccion, '') AS cliDireccion, IFNULL(v.civLetraImpFiscal, '') AS civLetraImpFiscal,
           IFNULL(i.icoLetraImpFiscal, '') AS icoLetraImpFiscal, IFNULL(n.ncvConcepto, '') AS ndvConcepto,
           1 AS rdvCantidad, n.ncvSubTotal AS SubTotal, n.ncvTotal AS Total, 0 AS ndvIva,
           IFNULL(n.ncvNota, '') AS ncvNota, c.cliClienteId, IFNULL(c.cliIndentConpradorId, 0) AS cliIndentConpradorId,
           IFNULL(c.civCondIvaId, 0) AS civCondIvaId
      FROM vel_notacreditoventa n
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
      JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
      LEFT JOIN vel_condicioniva v ON v.civCondIvaId = c.civCondIvaId
      LEFT JOIN vel_identcomprador i ON i.icoIndentConpradorId = c.cliIndentConpradorId
     WHERE n.ncvNotaCreditoId = pId;
  END IF;
END$$

-- A credit note's lines as the printer takes them, in stored order; a line without a product
-- (a concept) goes with the note's concept as its name.
CREATE OR REPLACE PROCEDURE getVentasRenglonesNotaCreditoFiscal(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(p.prdCodigo, '') AS prdCodigo, IFNULL(p.prdNroCodigo, 0) AS prdNroCodigo,
         IFNULL(p.prdNombre, IFNULL(n.ncvConcepto, '')) AS prdNombre,
         r.rnvCantidad, r.rnvPrecioConDto, r.rnvPrecioUnitario, r.rnvPrecioFinal, r.rnvAlicuota
    FROM vel_renglonnotacredito r
    JOIN vel_notacreditoventa n ON n.ncvNotaCreditoId = r.ncvNotaCreditoId
    LEFT JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.ncvNotaCreditoId = pId
   ORDER BY r.rnvRenglonNotaCreditoId;
END$$
DELIMITER ;
