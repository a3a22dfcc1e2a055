DELIMITER $$
-- Sales supervision: the preparations of the sales reports that the report filters open. Each
-- preparation runs on its report definition's "prepare" line with the report session's key first,
-- replacing that session's rows only, so two workstations preparing one report never meet.

-- The sales VAT book of one province: the period recorded for this connection with the province.
CREATE OR REPLACE PROCEDURE setReportesInformeLibroIvaConvenio(IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10),
                                                               IN pProvinciaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  CALL setRptPeriodo('V', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta), 0, 0);
  UPDATE vel_rptperiodo SET prvProvinciaId = IFNULL(pProvinciaId, 0)
   WHERE rptSesion = vClave AND rpeLado = 'V';
END$$

-- The sales VAT book of one city.
CREATE OR REPLACE PROCEDURE setReportesInformeLibroIvaByCiudad(IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10),
                                                               IN pCiudadId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  CALL setRptPeriodo('V', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta), 0, 0);
  UPDATE vel_rptperiodo SET cddCiudadId = IFNULL(pCiudadId, 0)
   WHERE rptSesion = vClave AND rpeLado = 'V';
END$$

-- Sales of a period, one row per issued invoice, debit note and (negative) credit note, with the
-- customer's zone, the document's salesman and branch, for the reports by zone, by salesman and
-- by period (the branch's, "setReporteVentaVentaSucursal"). A
-- stockpile sale without invoice is counted as itself, never again as its internal debit note.
CREATE OR REPLACE PROCEDURE setReporteVentaVenta(IN pSesion CHAR(36) CHARACTER SET ascii, IN pDesde DATE, IN pHasta DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DELETE FROM vel_rptventaventa WHERE rptSesion = pSesion;
  INSERT INTO vel_rptventaventa (rptSesion, rvvRenglon, Doc, DocId, Fecha, tptLetra, NroDoc, cliClienteId, cliNombre,
                                 zonZonaId, zonNombre, venVendedorId, venNombre, SubTotal, Total, Costo, sucSucursalId)
    SELECT pSesion, ROW_NUMBER() OVER (ORDER BY d.Fecha, d.Doc, d.DocId), d.Doc, d.DocId, d.Fecha, t.tptLetra, d.NroDoc,
           c.cliClienteId, c.cliNombre, IFNULL(c.zonZonaId, 0), IFNULL(z.zonNombre, 'SIN ZONA'),
           IFNULL(d.Vendedor, 0), IFNULL(v.venNombre, 'SIN VENDEDOR'), d.SubTotal, d.Total, d.Costo, d.Sucursal
      FROM (
        SELECT 'FV' AS Doc, f.fvtFacturaVentaId AS DocId, f.fvtFecha AS Fecha, f.tpfTipoFacturaId, f.fvtNroFactura AS NroDoc,
               f.cliClienteId, f.venVendedorId AS Vendedor, f.fvtSubTotal AS SubTotal, f.fvtTotal AS Total,
               IFNULL((SELECT SUM(r.rfvPrecioCosto * r.rfvCantidad) FROM vel_renglonfacventa r
                        WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 0), 0) AS Costo,
               f.sucSucursalId AS Sucursal
          FROM vel_facturaventa f
         WHERE f.fvtFecha BETWEEN pDesde AND pHasta AND f.fvtAnulada = 0
        UNION ALL
        SELECT 'ND', n.ndvNotaDebitoId, n.ndvFecha, n.tpfTipoFacturaId, n.ndvNroFactura, n.cliClienteId, n.venVendedorId,
               n.ndvSubTotal, n.ndvTotal, 0, n.sucSucursalId
          FROM vel_notadebitoventa n
         WHERE n.ndvFecha BETWEEN pDesde AND pHasta AND n.ndvAnulada = 0 AND n.ndvInterna = 0
        UNION ALL
        SELECT 'NC', n.ncvNotaCreditoId, n.ncvFecha, n.tpfTipoFacturaId, n.ncvNroFactura, n.cliClienteId, n.ncvVendedorId,
               -n.ncvSubTotal, -n.ncvTotal, 0, n.sucSucursalId
          FROM vel_notacreditoventa n
         WHERE n.ncvFecha BETWEEN pDesde AND pHasta AND n.ncvAnulada = 0
      ) d
      JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = d.tpfTipoFacturaId
      LEFT JOIN vel_zonas z ON z.zonZonaId = c.zonZonaId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = d.Vendedor;
END$$

-- Every customer's current account, by the rule of each customer's statement
-- (RptCuentaCorrienteCliente): each invoice or debit note instalment that still owes (an invoice
-- held by the credit check or rejected owes nothing; one sent for authorisation is named
-- "(retenida)"), and the credit notes and receipts not used up yet as negative debt (Pagado the
-- part already applied), so that each customer's total is its balance; the document named as the
-- customer's account names it.
CREATE OR REPLACE PROCEDURE RptCuentaCorrienteClienteTodos(IN pSesion CHAR(36) CHARACTER SET ascii)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DELETE FROM vel_rptctacteclientetodos WHERE rptSesion = pSesion;
  INSERT INTO vel_rptctacteclientetodos (rptSesion, rctRenglon, cliClienteId, FechaDoc, Documento, Total, Pagado, Deuda)
    SELECT pSesion, ROW_NUMBER() OVER (ORDER BY x.cliClienteId, x.FechaDoc, x.Documento), x.cliClienteId, x.FechaDoc, x.Documento,
           x.Total, x.Pagado, x.Total - x.Pagado
      FROM (
        SELECT COALESCE(f.cliClienteId, n.cliClienteId) AS cliClienteId, COALESCE(f.fvtFecha, n.ndvFecha) AS FechaDoc,
               CONCAT(IF(f.fvtFacturaVentaId IS NULL, 'ND ', 'FV '), t.tptLetra, ' ',
                      fnCtaCteNroDocRetenido(fnCtaCteNroDoc(pv.pvtNro, COALESCE(f.fvtNroFactura, n.ndvNroFactura)), f.fvtAutorizar),
                      IF(cu.cuvNroCuota > 1, CONCAT(' c.', cu.cuvNroCuota), '')) AS Documento,
               cu.cuvMonto AS Total, cu.cuvPagado AS Pagado
          FROM vel_cuotasventa cu
          LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cu.fvtFacturaVentaId
          LEFT JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = cu.ndvNotaDebitoId
          JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, n.tpfTipoFacturaId)
          LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = COALESCE(f.pvtPuntoVentaId, n.pvtPuntoVentaId)
         WHERE cu.cuvAbierta = 1 AND cu.cuvMonto > cu.cuvPagado AND IFNULL(n.ndvAnulada, 0) = 0
           AND (f.fvtFacturaVentaId IS NULL
                OR fnCtaCteFacturaCuenta(f.fvtAnulada, f.fvsFacturaVentaEstadoId, f.fvtTipoAcopio, f.ndvNotaDebitoId))
        UNION ALL
        SELECT nc.cliClienteId, nc.ncvFecha, CONCAT('NC ', t.tptLetra, ' ', fnCtaCteNroDoc(pv.pvtNro, nc.ncvNroFactura)),
               -nc.ncvTotal, -nc.ncvMontoCancelado
          FROM vel_notacreditoventa nc
          JOIN vel_tipofactura t ON t.tpfTipoFacturaId = nc.tpfTipoFacturaId
          LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = nc.pvtPuntoVentaId
         WHERE nc.ncvAnulada = 0 AND nc.ncvTotal > nc.ncvMontoCancelado
        UNION ALL
        SELECT r.cliClienteId, r.recFecha, CONCAT('RC ', t.tptLetra, ' ', LPAD(r.recReciboId, 8, '0')), -r.recMonto,
               -r.recMontoCancelado
          FROM vel_recibo r
          JOIN vel_tipofactura t ON t.tpfTipoFacturaId = r.tpfTipoFacturaId
         WHERE r.recAnulado = 0 AND r.recMonto > r.recMontoCancelado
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
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  DECLARE vVend INT DEFAULT (SELECT venVendedorId FROM vel_usuarios WHERE usuUsuarioId = fnUsuarioSesion());
  DECLARE vDesde DATE DEFAULT fnRptFecha(pDesde);
  DECLARE vHasta DATE DEFAULT fnRptFecha(pHasta);
  DECLARE vVenta, vCosto DECIMAL(19,4) DEFAULT 0;
  DELETE FROM vel_rptperformance WHERE rptSesion = vClave;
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
    VALUES (vClave, vVend, vVenta, vCosto, vVenta - vCosto,
            IF(vVenta = 0, 0, ROUND((vVenta - vCosto) / vVenta * 100, 2)));
END$$

CREATE OR REPLACE PROCEDURE getVentasPerformanceVendedor(IN pVendedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  SELECT VentaTotal, CostoTotal, VentaCosto, Renta
    FROM vel_rptperformance WHERE rptSesion = vClave AND venVendedorId = pVendedorId;
END$$
-- Line cost review of a held invoice: its goods lines with cost, wanted margin and limit, as
-- the order's review lists them.
CREATE OR REPLACE PROCEDURE getVentasFacVentaRenglonRentSinSup(IN pFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfvRenglonFacVentaId, IFNULL(p.prdCodigo, '') AS prdCodigo, p.prdNroCodigo,
         IFNULL((SELECT pp.prpCodigoProveedor FROM vel_productoproveedor pp WHERE pp.prdProductoId = p.prdProductoId
                  ORDER BY pp.prpProductoProveedorId LIMIT 1), '') AS prpCodigoProveedor,
         p.prdNombre, r.rfvPrecioCosto, r.rfvCantidad, IFNULL(r.rfvRentDeseada, 0) AS rfvRentDeseada,
         ROUND(r.rfvPrecioCosto * r.rfvCantidad * (1 + IFNULL(r.rfvRentDeseada, 0) / 100), 2) AS Limite,
         r.rfvPRECIODTOBONIVA, r.rfvSubTotal, r.prdProductoId
    FROM vel_renglonfacventa r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.fvtFacturaVentaId = pFacturaId AND r.rfvAcopio = 0
   ORDER BY r.rfvRenglonFacVentaId;
END$$

-- Corrected unit costs of a held invoice's lines (<File RengID=".." vCosto="1234.56"/>): only a
-- supervisor, only lines of invoices still held for authorisation. The number of lines changed;
-- -1 when it fails; -20 without the right.
CREATE OR REPLACE PROCEDURE updateVentasFacturaVentaRengCostos(IN strXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vCant INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionDecideRetenidos() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('costosFac', strXML, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_renglonfacventa r
    JOIN tmpXmlFilas x ON x.xfLista = 'costosFac' AND r.rfvRenglonFacVentaId = fnXmlEntero(x.xfXml, 'RengID')
    JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
     SET r.rfvPrecioCosto = fnXmlDecimal(x.xfXml, 'vCosto')
   WHERE fnXmlDecimal(x.xfXml, 'vCosto') IS NOT NULL AND fnXmlDecimal(x.xfXml, 'vCosto') >= 0
     AND f.fvtFechaImpresion IS NULL AND f.fvtAnulada = 0;
  SET vCant = ROW_COUNT();
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$

-- The supplier records of a product, for the line cost review.
CREATE OR REPLACE PROCEDURE getProductosProveedorByProdId(IN pProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pp.prpProductoProveedorId, pr.proNombre, IFNULL(pr.proNroLista, '') AS proNroLista,
         IFNULL(m.monDescrip, '') AS monDescrip, pp.prpPrecioMoneda, pp.prpCotiz, pp.prpPrecio,
         pp.prpDto, pp.prpDto1, pp.prpDto2, pp.prpDto3, pp.prpDto4, pp.prpPrecioCosto
    FROM vel_productoproveedor pp
    JOIN vel_proveedores pr ON pr.proProveedorId = pp.proProveedorId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE pp.prdProductoId = pProductoId
   ORDER BY pp.prpProductoProveedorId;
END$$

-- The latest pCant purchase-invoice lines of a product, latest first.
CREATE OR REPLACE PROCEDURE getProductoUltimasComprasByProdId(IN pProductoId INT, IN pCant INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vCant INT DEFAULT GREATEST(IFNULL(pCant, 3), 0);
  SELECT r.rfcRenglonFacCompraId, IFNULL(t.tptLetra, '') AS tptLetra, f.fcoNro,
         DATE_FORMAT(f.fcoFecha, '%d/%m/%Y') AS fcoFecha, r.rfcPrecioU, r.rfcDto, r.rfcDto1, r.rfcDto2, r.rfcDto3,
         r.rfcDto4, r.rfcPrecioUConDto
    FROM vel_renglonfaccompra r
    JOIN vel_facturacompra f ON f.fcoFacturaCompraId = r.fcoFacturaCompraId
    LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
   WHERE r.prdProductoId = pProductoId AND f.fcoAnulada = 0
   ORDER BY f.fcoFecha DESC, r.rfcRenglonFacCompraId DESC
   LIMIT vCant;
END$$

DELIMITER ;
