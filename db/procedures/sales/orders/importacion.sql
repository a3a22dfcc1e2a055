DELIMITER $$
-- What the workbook import asks of its customer before the orders are read: the debt, the
-- pending order lines and the customer's salesman.

-- The customer's debt (first column): the open instalments of its invoices and debit notes.
CREATE OR REPLACE PROCEDURE getDeudaByCliId(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getClienteDeudaById(pcliClienteId);
END$$

-- How many lines of the customer's orders still hold a pending quantity (first column); pMoneda
-- 1 counts foreign-currency orders only, 0 every order.
CREATE OR REPLACE PROCEDURE getQtyArticulosPendienteByCliId(IN pcliClienteId INT, IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad
    FROM vel_renglonordventa r
    JOIN vel_ordenventa o ON o.odvOrdenVentaId = r.odvOrdenVentaId
   WHERE o.cliClienteId = pcliClienteId AND o.odvAnulada = 0 AND r.rovAnulado = 0
     AND (IFNULL(pMoneda, 0) = 0 OR o.odvMoneda = 1)
     AND r.rovCantidad - r.rovCantidadEnvio - r.rovCantidadPendiente > 0;
END$$

-- The name of the customer's salesman (no row when the customer has none).
CREATE OR REPLACE PROCEDURE getVendedorByClienteId(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT v.venVendedorId, v.venNombre
    FROM vel_clientes c JOIN vel_vendedores v ON v.venVendedorId = c.venVendedorId
   WHERE c.cliClienteId = pcliClienteId;
END$$
DELIMITER ;
