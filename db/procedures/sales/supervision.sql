DELIMITER $$
-- Sales supervision: the preparations of the sales reports that the report filters open. Each
-- preparation runs on its report definition's "prepare" line with the report session's key first,
-- replacing that session's rows only, so two workstations preparing one report never meet.

-- The sales VAT book of one province: the period recorded for this connection with the province.
CREATE OR REPLACE PROCEDURE setReportesInformeLibroIvaConvenio(IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10),
                                                               IN pProvinciaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setRptPeriodo('V', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta), 0, 0);
  UPDATE vel_rptperiodo SET prvProvinciaId = IFNULL(pProvinciaId, 0)
   WHERE rptSesion = fnRptClaveConexion() AND rpeLado = 'V';
END$$

-- The sales VAT book of one city.
CREATE OR REPLACE PROCEDURE setReportesInformeLibroIvaByCiudad(IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10),
                                                               IN pCiudadId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setRptPeriodo('V', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta), 0, 0);
  UPDATE vel_rptperiodo SET cddCiudadId = IFNULL(pCiudadId, 0)
   WHERE rptSesion = fnRptClaveConexion() AND rpeLado = 'V';
END$$

-- Sales of a period, one row per issued invoice, debit note and (negative) credit note, with the
-- customer's zone and the document's salesman, for the reports by zone and by salesman.
CREATE OR REPLACE PROCEDURE setReporteVentaVenta(IN pSesion VARCHAR(36), IN pDesde DATE, IN pHasta DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DELETE FROM vel_rptventaventa WHERE rptSesion = pSesion;
  INSERT INTO vel_rptventaventa (rptSesion, rvvRenglon, Doc, DocId, Fecha, tptLetra, NroDoc, cliClienteId, cliNombre,
                                 zonZonaId, zonNombre, venVendedorId, venNombre, SubTotal, Total, Costo)
    SELECT pSesion, ROW_NUMBER() OVER (ORDER BY d.Fecha, d.Doc, d.DocId), d.Doc, d.DocId, d.Fecha, t.tptLetra, d.NroDoc,
           c.cliClienteId, c.cliNombre, IFNULL(c.zonZonaId, 0), IFNULL(z.zonNombre, 'SIN ZONA'),
           IFNULL(d.Vendedor, 0), IFNULL(v.venNombre, 'SIN VENDEDOR'), d.SubTotal, d.Total, d.Costo
      FROM (
        SELECT 'FV' AS Doc, f.fvtFacturaVentaId AS DocId, f.fvtFecha AS Fecha, f.tpfTipoFacturaId, f.fvtNroFactura AS NroDoc,
               f.cliClienteId, f.venVendedorId AS Vendedor, f.fvtSubTotal AS SubTotal, f.fvtTotal AS Total,
               IFNULL((SELECT SUM(r.rfvPrecioCosto * r.rfvCantidad) FROM vel_renglonfacventa r
                        WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 0), 0) AS Costo
          FROM vel_facturaventa f
         WHERE f.fvtFecha BETWEEN pDesde AND pHasta AND f.fvtAnulada = 0
        UNION ALL
        SELECT 'ND', n.ndvNotaDebitoId, n.ndvFecha, n.tpfTipoFacturaId, n.ndvNroFactura, n.cliClienteId, n.venVendedorId,
               n.ndvSubTotal, n.ndvTotal, 0
          FROM vel_notadebitoventa n
         WHERE n.ndvFecha BETWEEN pDesde AND pHasta AND n.ndvAnulada = 0
        UNION ALL
        SELECT 'NC', n.ncvNotaCreditoId, n.ncvFecha, n.tpfTipoFacturaId, n.ncvNroFactura, n.cliClienteId, n.ncvVendedorId,
               -n.ncvSubTotal, -n.ncvTotal, 0
          FROM vel_notacreditoventa n
         WHERE n.ncvFecha BETWEEN pDesde AND pHasta AND n.ncvAnulada = 0
      ) d
      JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = d.tpfTipoFacturaId
      LEFT JOIN vel_zonas z ON z.zonZonaId = c.zonZonaId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = d.Vendedor;
END$$

-- Every customer's current account: each invoice or debit note instalment that still owes.
CREATE OR REPLACE PROCEDURE RptCuentaCorrienteClienteTodos(IN pSesion VARCHAR(36))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DELETE FROM vel_rptctacteclientetodos WHERE rptSesion = pSesion;
  INSERT INTO vel_rptctacteclientetodos (rptSesion, rctRenglon, cliClienteId, FechaDoc, Documento, Total, Pagado, Deuda)
    SELECT pSesion, ROW_NUMBER() OVER (ORDER BY x.cliClienteId, x.FechaDoc, x.Documento), x.cliClienteId, x.FechaDoc, x.Documento,
           x.Total, x.Pagado, x.Total - x.Pagado
      FROM (
        SELECT COALESCE(f.cliClienteId, n.cliClienteId) AS cliClienteId, COALESCE(f.fvtFecha, n.ndvFecha) AS FechaDoc,
               CONCAT(IF(f.fvtFacturaVentaId IS NULL, 'ND ', 'FV '), t.tptLetra, ' ',
                      IFNULL(COALESCE(f.fvtNroFactura, n.ndvNroFactura), COALESCE(f.fvtFacturaVentaId, n.ndvNotaDebitoId)),
                      IF(cu.cuvNroCuota > 1, CONCAT(' c.', cu.cuvNroCuota), '')) AS Documento,
               cu.cuvMonto AS Total, cu.cuvPagado AS Pagado
          FROM vel_cuotasventa cu
          LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cu.fvtFacturaVentaId
          LEFT JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = cu.ndvNotaDebitoId
          JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, n.tpfTipoFacturaId)
         WHERE cu.cuvMonto > cu.cuvPagado AND IFNULL(f.fvtAnulada, 0) = 0 AND IFNULL(n.ndvAnulada, 0) = 0
      ) x;
END$$

-- The held invoice's goods lines whose subtotal falls short of their cost plus the wanted
-- profitability (the authorisation desk offers the line-cost change when there is any).
CREATE OR REPLACE PROCEDURE getVentasFacturaVentaRentabilidadSuperada(IN pFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfvRenglonFacVentaId
    FROM vel_renglonfacventa r
   WHERE r.fvtFacturaVentaId = pFacturaId AND r.rfvAcopio = 0
     AND r.rfvSubTotal < ROUND(r.rfvPrecioCosto * r.rfvCantidad * (1 + IFNULL(r.rfvRentDeseada, 0) / 100), 2);
END$$

-- The model orders that can be loaded into a customer.
CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosModelos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odvOrdenVentaId, CONCAT(o.odvOrdenVentaId, ' - ', IFNULL(NULLIF(TRIM(o.odvNota), ''), c.cliNombre)) AS Nombre
    FROM vel_ordenventa o JOIN vel_clientes c ON c.cliClienteId = o.cliClienteId
   WHERE o.odvModelo = 1 AND o.odvAnulada = 0
   ORDER BY o.odvOrdenVentaId;
END$$

-- A salesman's sales, cost and profitability of a period (invoices less credit notes, without
-- taxes), kept for this connection. Only the session user's own salesman is computed: another id
-- prepares nothing. pModo is not used (the program always sends 14).
CREATE OR REPLACE PROCEDURE setVentasPerformanceVendedor(IN pVendedorId INT, IN pDesde VARCHAR(10), IN pHasta VARCHAR(10),
                                                         IN pModo INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vVend INT DEFAULT (SELECT venVendedorId FROM vel_usuarios WHERE usuUsuarioId = fnUsuarioSesion());
  DECLARE vDesde DATE DEFAULT fnRptFecha(pDesde);
  DECLARE vHasta DATE DEFAULT fnRptFecha(pHasta);
  DECLARE vVenta, vCosto DECIMAL(19,4) DEFAULT 0;
  DELETE FROM vel_rptperformance WHERE rptSesion = fnRptClaveConexion();
  IF vVend IS NULL OR vVend <> pVendedorId OR vDesde IS NULL OR vHasta IS NULL THEN
    LEAVE proc;
  END IF;
  SELECT IFNULL(SUM(f.fvtSubTotal), 0),
         IFNULL(SUM((SELECT IFNULL(SUM(r.rfvPrecioCosto * r.rfvCantidad), 0) FROM vel_renglonfacventa r
                      WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 0)), 0)
    INTO vVenta, vCosto
    FROM vel_facturaventa f
   WHERE f.venVendedorId = vVend AND f.fvtAnulada = 0 AND f.fvtFecha BETWEEN vDesde AND vHasta;
  SET vVenta = vVenta - IFNULL((SELECT SUM(n.ncvSubTotal) FROM vel_notacreditoventa n
                                 WHERE n.ncvVendedorId = vVend AND n.ncvAnulada = 0
                                   AND n.ncvFecha BETWEEN vDesde AND vHasta), 0);
  INSERT INTO vel_rptperformance (rptSesion, venVendedorId, VentaTotal, CostoTotal, VentaCosto, Renta)
    VALUES (fnRptClaveConexion(), vVend, vVenta, vCosto, vVenta - vCosto,
            IF(vVenta = 0, 0, ROUND((vVenta - vCosto) / vVenta * 100, 2)));
END$$

CREATE OR REPLACE PROCEDURE getVentasPerformanceVendedor(IN pVendedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT VentaTotal, CostoTotal, VentaCosto, Renta
    FROM vel_rptperformance WHERE rptSesion = fnRptClaveConexion() AND venVendedorId = pVendedorId;
END$$
DELIMITER ;
