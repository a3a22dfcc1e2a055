DELIMITER $$
-- Fiscal printers: the printer codes of a buyer's identification type and VAT condition.

-- The Hasar routines ask for the identification type under this name; it is the same lookup as
-- getVentasIdentificardorCompradorById, kept in one place.
CREATE OR REPLACE PROCEDURE getVentasIdentificadoCompradorById(IN picoIndentConpradorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasIdentificardorCompradorById(picoIndentConpradorId);
END$$

-- One VAT condition with its printer letters; no row when it does not exist.
CREATE OR REPLACE PROCEDURE getVentasCondIva(IN pcivCondIvaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT civCondIvaId, civNombre AS CondIva, civCodigoAfip, civLetraImpFiscal, civLetraImpFiscalHasar
    FROM vel_condicioniva WHERE civCondIvaId = pcivCondIvaId;
END$$

-- A sales debit note as the fiscal printers print it: one item (concept, subtotal, total, VAT
-- rate) and its customer. Stands for the note's own loading until the note document does it.
CREATE OR REPLACE PROCEDURE getVentasNotaDebitoFiscal(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ndvNotaDebitoId, n.tpfTipoFacturaId, IFNULL(n.ndvConcepto, '') AS ndvConcepto, n.ndvSubTotal AS SubTotal,
         n.ndvTotal AS Total, 1 AS rdvCantidad, n.ndvIva, c.cliClienteId, c.cliNombre, IFNULL(c.cliCuit, '') AS cliCuit,
         IFNULL(c.cliDireccion, '') AS cliDireccion, IFNULL(c.cliIndentConpradorId, 0) AS cliIndentConpradorId,
         IFNULL(c.civCondIvaId, 0) AS civCondIvaId
    FROM vel_notadebitoventa n JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
   WHERE n.ndvNotaDebitoId = pId;
END$$

-- A sales credit note's header and customer, and its printable lines.
CREATE OR REPLACE PROCEDURE getVentasNotaCreditoFiscal(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ncvNotaCreditoId, n.tpfTipoFacturaId, IFNULL(n.ncvNota, '') AS ncvNota, c.cliClienteId, c.cliNombre,
         IFNULL(c.cliCuit, '') AS cliCuit, IFNULL(c.cliDireccion, '') AS cliDireccion,
         IFNULL(c.cliIndentConpradorId, 0) AS cliIndentConpradorId, IFNULL(c.civCondIvaId, 0) AS civCondIvaId
    FROM vel_notacreditoventa n JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
   WHERE n.ncvNotaCreditoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaCreditoFiscalRenglones(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(p.prdCodigo, '') AS prdCodigo, IFNULL(p.prdNroCodigo, 0) AS prdNroCodigo,
         IFNULL(p.prdNombre, '') AS prdNombre, r.rnvCantidad, r.rnvPrecioConDto, r.rnvPrecioFinal,
         r.rnvAlicuota AS impAlicuota
    FROM vel_renglonnotacredito r LEFT JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.ncvNotaCreditoId = pId
   ORDER BY r.rnvRenglonNotaCreditoId;
END$$

DELIMITER ;
