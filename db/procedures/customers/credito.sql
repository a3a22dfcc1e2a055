DELIMITER $$
-- What a sales document asks of its customer: the account state, the debt and its oldest date,
-- the credit in the customer's favour, the discount, the framework agreements, the fiscal
-- printer's letters, and the product lookups of the sales lines (stock, price with taxes).
--
-- Debt: what is still owed of the instalments of the customer's debit notes (not annulled) and of
-- the invoices that count in its account (fnCtaCteFacturaCuenta), cuvMonto - cuvPagado.

-- Credit state of a customer state: casHabilitaCueta 0 cash only, 1 current account, 2 suspended.
CREATE OR REPLACE PROCEDURE getVentasCuentaAutorizada(IN pcesClienteEstadoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cesHabilitaCuenta AS casHabilitaCueta, cesDescrip
    FROM vel_clienteestado WHERE cesClienteEstadoId = pcesClienteEstadoId;
END$$

-- Open instalments of a customer, with the date of the document they belong to.
CREATE OR REPLACE PROCEDURE getClienteDeudaById(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(d.saldo), 0) AS Deuda FROM (
    SELECT c.cuvMonto - c.cuvPagado AS saldo
      FROM vel_cuotasventa c JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId
     WHERE f.cliClienteId = pcliClienteId AND fnCtaCteFacturaCuenta(f.fvtAnulada, f.fvsFacturaVentaEstadoId, f.fvtTipoAcopio, f.ndvNotaDebitoId)
       AND c.cuvMonto > c.cuvPagado
    UNION ALL
    SELECT c.cuvMonto - c.cuvPagado
      FROM vel_cuotasventa c JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = c.ndvNotaDebitoId
     WHERE n.cliClienteId = pcliClienteId AND n.ndvAnulada = 0 AND c.cuvMonto > c.cuvPagado) d;
END$$

-- The date from which the customer's oldest unpaid debt counts: the date of the oldest invoice
-- or debit note with an open instalment; today when nothing is owed (never overdue).
CREATE OR REPLACE PROCEDURE getClienteFechaDeudaById(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(MIN(d.fecha), CURDATE()) AS FechaDeuda FROM (
    SELECT f.fvtFecha AS fecha
      FROM vel_cuotasventa c JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId
     WHERE f.cliClienteId = pcliClienteId AND fnCtaCteFacturaCuenta(f.fvtAnulada, f.fvsFacturaVentaEstadoId, f.fvtTipoAcopio, f.ndvNotaDebitoId)
       AND c.cuvMonto > c.cuvPagado
    UNION ALL
    SELECT n.ndvFecha
      FROM vel_cuotasventa c JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = c.ndvNotaDebitoId
     WHERE n.cliClienteId = pcliClienteId AND n.ndvAnulada = 0 AND c.cuvMonto > c.cuvPagado) d;
END$$

-- Number of framework agreements in force today that name the customer.
CREATE OR REPLACE PROCEDURE getClientesQttyAcuerdosMarcoByCliId(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant
    FROM vel_acuerdomarcocliente ac JOIN vel_acuerdomarco a ON a.acuAcuerdoId = ac.acuAcuerdoId
   WHERE ac.cliClienteId = pcliClienteId AND a.acuEstadoId = 0;
END$$

-- Credit in the customer's favour for an invoice type: what is left of its receipts and credit
-- notes that are not annulled.
CREATE OR REPLACE PROCEDURE getVentasSaldoAFavor(IN pcliClienteId INT, IN ptpfTipoFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL((SELECT SUM(recMonto - recMontoCancelado) FROM vel_recibo
                  WHERE cliClienteId = pcliClienteId AND tpfTipoFacturaId = ptpfTipoFacturaId AND recAnulado = 0), 0)
       + IFNULL((SELECT SUM(ncvTotal - ncvMontoCancelado) FROM vel_notacreditoventa
                  WHERE cliClienteId = pcliClienteId AND tpfTipoFacturaId = ptpfTipoFacturaId AND ncvAnulada = 0), 0)
         AS SaldoAFavor;
END$$

CREATE OR REPLACE PROCEDURE getBonifByIDCli(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cliBonif FROM vel_clientes WHERE cliClienteId = pcliClienteId;
END$$

CREATE OR REPLACE PROCEDURE getCondIvaByCondID(IN pcivCondIvaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT civCondIvaId, civNombre, civCodigoAfip, civLetraImpFiscal, civLetraImpFiscalHasar
    FROM vel_condicioniva WHERE civCondIvaId = pcivCondIvaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasIdentificardorCompradorById(IN picoIndentConpradorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT icoIndentConpradorId, icoDescrip, icoLetraImpFiscal, icoLetraImpFiscalHasar
    FROM vel_identcomprador WHERE icoIndentConpradorId = picoIndentConpradorId;
END$$

-- Stock of a product: in all, in one warehouse, in the warehouses of one branch. No row when
-- the product has no stock row there.
CREATE OR REPLACE PROCEDURE getStockByProductoID(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT SUM(stoCantidad) AS Stock, SUM(stoCantidad) AS Qtty FROM vel_stock WHERE prdProductoId = pprdProductoId
  HAVING COUNT(*) > 0;
END$$

CREATE OR REPLACE PROCEDURE getStockByProductoIDDepId(IN pprdProductoId INT, IN pdepDepositoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT stoCantidad AS Stock FROM vel_stock WHERE prdProductoId = pprdProductoId AND depDepositoId = pdepDepositoId;
END$$

CREATE OR REPLACE PROCEDURE getStockByProductoIDSucId(IN pprdProductoId INT, IN psucSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT SUM(s.stoCantidad) AS Stock
    FROM vel_stock s JOIN vel_depositos d ON d.depDepositoId = s.depDepositoId
   WHERE s.prdProductoId = pprdProductoId AND d.sucSucursalId = psucSucursalId
  HAVING COUNT(*) > 0;
END$$

-- A price with the product's taxes: its VAT rate and its other taxes, each on the net price.
CREATE OR REPLACE PROCEDURE getImpuestoByProductoId(IN prodid INT, IN precio DECIMAL(19,4), OUT PrecioOut DECIMAL(19,4))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vTasa DECIMAL(19,4) DEFAULT 0;
  SELECT IFNULL((SELECT i.impAlicuota FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
                  WHERE p.prdProductoId = prodid), 0)
       + IFNULL((SELECT SUM(i.impAlicuota) FROM vel_productoimpuesto pit
                   JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
                   JOIN vel_productos p ON p.prdProductoId = pit.prdProductoId
                  WHERE pit.prdProductoId = prodid AND pit.impImpuestoId <> IFNULL(p.prdIva, 0)), 0)
    INTO vTasa;
  SET PrecioOut = IFNULL(precio, 0) * (1 + vTasa / 100);
END$$
DELIMITER ;
