DELIMITER $$
-- The data of the prints that name other documents, read here so that each document is named by
-- its number through the one rule of its kind (fnCtaCteNroDoc: point of sale and number;
-- fnDocumentoNumero: a plain number), "sin número" while it has none, never its record id. The
-- report account reads tables only, so these prints take their rows from these procedures.

-- "Movimientos de Cuenta" (rptVentasMovimientoCliente.rpt): what moved a customer's account from a
-- date, oldest first, by the rule of the customer's statement (RptCuentaCorrienteCliente), so that
-- from the customer's first document the movements give the statement's balance: the invoices that
-- count in the account (fnCtaCteFacturaCuenta: none held or rejected; one sent for authorisation
-- named "(retenida)" as the statement names it) and the debit notes owe; the credit notes and the
-- receipts on account are paid; a collection pays the money it brought in, its amount less the
-- credit notes and receipts it used (those were paid when issued), the surplus it left on account
-- included (its receipt is that part of the collection, not listed again). Nothing annulled.
CREATE OR REPLACE PROCEDURE getRptVentasMovimientoCliente(IN pClienteId INT, IN pDesde DATE)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT m.Fecha, m.Documento, m.Debe, m.Haber, m.Debe - m.Haber AS Saldo, c.cliNombre FROM (
    SELECT f.fvtFecha AS Fecha,
           CONCAT('FV', IFNULL(t.tptLetra, ''), ' ',
                  fnCtaCteNroDocRetenido(fnCtaCteNroDoc(pv.pvtNro, f.fvtNroFactura), f.fvtAutorizar)) AS Documento,
           f.fvtTotal AS Debe, CAST(0 AS DECIMAL(19,4)) AS Haber, f.cliClienteId, f.fvtFacturaVentaId AS orden
      FROM vel_facturaventa f
      LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
      LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = f.pvtPuntoVentaId
     WHERE f.cliClienteId = pClienteId AND f.fvtFecha >= pDesde
       AND fnCtaCteFacturaCuenta(f.fvtAnulada, f.fvsFacturaVentaEstadoId, f.fvtTipoAcopio, f.ndvNotaDebitoId)
    UNION ALL
    SELECT n.ndvFecha, CONCAT('ND', IFNULL(t.tptLetra, ''), ' ', fnCtaCteNroDoc(pv.pvtNro, n.ndvNroFactura)), n.ndvTotal, 0,
           n.cliClienteId, n.ndvNotaDebitoId
      FROM vel_notadebitoventa n
      LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
      LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = n.pvtPuntoVentaId
     WHERE n.ndvAnulada = 0 AND n.cliClienteId = pClienteId AND n.ndvFecha >= pDesde
    UNION ALL
    SELECT n.ncvFecha, CONCAT('NC', IFNULL(t.tptLetra, ''), ' ', fnCtaCteNroDoc(pv.pvtNro, n.ncvNroFactura)), 0, n.ncvTotal,
           n.cliClienteId, n.ncvNotaCreditoId
      FROM vel_notacreditoventa n
      LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
      LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = n.pvtPuntoVentaId
     WHERE n.ncvAnulada = 0 AND n.cliClienteId = pClienteId AND n.ncvFecha >= pDesde
    UNION ALL
    SELECT r.recFecha, CONCAT('RC', IFNULL(t.tptLetra, ''), ' ', LPAD(r.recReciboId, 8, '0')), 0, r.recMonto,
           r.cliClienteId, r.recReciboId
      FROM vel_recibo r
      LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = r.tpfTipoFacturaId
     WHERE r.recAnulado = 0 AND r.cobCobroId IS NULL AND r.cliClienteId = pClienteId AND r.recFecha >= pDesde
    UNION ALL
    SELECT co.cobFecha, CONCAT('COBRO ', fnDocumentoNumero(co.cobNro)), 0,
           co.cobMonto - (SELECT IFNULL(SUM(d.dtcMonto), 0) FROM vel_detallecobro d
                           WHERE d.cobCobroId = co.cobCobroId AND (d.ncvNotaCreditoId IS NOT NULL OR d.recReciboId IS NOT NULL)),
           co.cliClienteId, co.cobCobroId
      FROM vel_cobro co
     WHERE co.cobAnulado = 0 AND co.cliClienteId = pClienteId AND co.cobFecha >= pDesde
  ) m
  JOIN vel_clientes c ON c.cliClienteId = m.cliClienteId
  ORDER BY m.Fecha, m.Documento, m.orden;
END$$

-- The documents a collection paid (rptVentasCobroDocumentos.rpt, under rptVentasCobro.rpt): each
-- invoice or debit note by its kind, letter and number, the instalment and what was applied.
CREATE OR REPLACE PROCEDURE getRptVentasCobroDocumentos(IN pCobroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT CONCAT(cf.cfaTipo, t.tptLetra, ' ', fnCtaCteNroDoc(pv.pvtNro, COALESCE(f.fvtNroFactura, n.ndvNroFactura))) AS documento,
         IFNULL(cu.cuvNroCuota, 1) AS cuota, cf.cfaMonto
    FROM vel_cobrofactura cf
    LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId
    LEFT JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = cf.ndvNotaDebitoId
    LEFT JOIN vel_cuotasventa cu ON cu.cuvCuotaVentaId = cf.cuvCuotaVentaId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, n.tpfTipoFacturaId)
    LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = COALESCE(f.pvtPuntoVentaId, n.pvtPuntoVentaId)
   WHERE cf.cobCobroId = pCobroId AND cf.cfaMonto <> 0
   ORDER BY cf.cfaCobroFacturaId;
END$$

-- A stock in-note or goods receipt as rptComprasRemito.rpt (pCliente 0: the supplier) and
-- rptComprasRemitoCliente.rpt (1: the customer) print it, its lines in their order.
CREATE OR REPLACE PROCEDURE getRptComprasRemito(IN pRemitoId INT, IN pCliente TINYINT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmcRemitoCompraId, IFNULL(r.rmcNro, '') AS rmcNro, fnComprasRemitoNumero(r.rmcRemitoCompraId, r.rmcNro) AS numero,
         r.rmcFecha, IFNULL(IF(pCliente, c.cliNombre, pr.proNombre), '') AS nombre,
         IFNULL(IF(pCliente, c.cliDireccion, pr.proDireccion), '') AS direccion,
         IFNULL(IF(pCliente, c.cliCuit, pr.proCuit), '') AS cuit, d.depNombre,
         IFNULL(m.motDescrip, '') AS motDescrip, r.rmcValor, IFNULL(r.rmcNota, '') AS rmcNota,
         CONCAT(p.prdCodigo, LPAD(p.prdNroCodigo, GREATEST(4, CHAR_LENGTH(p.prdNroCodigo)), '0')) AS codigo, p.prdNombre,
         rr.rrcCantidad
    FROM vel_remitocompra r
    LEFT JOIN vel_proveedores pr ON pr.proProveedorId = r.proProveedorId
    LEFT JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
    JOIN vel_depositos d ON d.depDepositoId = r.rmcDepositoId
    LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.motMotivoOtrosRemitoId
    JOIN vel_renglonremcompra rr ON rr.rmcRemitoCompraId = r.rmcRemitoCompraId
    JOIN vel_productos p ON p.prdProductoId = rr.prdProductoId
   WHERE r.rmcRemitoCompraId = pRemitoId
   ORDER BY rr.rrcRenglonRemitoCompraId;
END$$
DELIMITER ;
