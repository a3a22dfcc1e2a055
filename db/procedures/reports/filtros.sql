DELIMITER $$

-- The key of this connection's prepared report rows: a UUID made once per connection and kept
-- in a session variable, so that the preparation and the reading on the same connection meet
-- and no other workstation's rows are touched.
CREATE OR REPLACE FUNCTION fnRptClaveConexion() RETURNS CHAR(36) CHARACTER SET ascii
  NOT DETERMINISTIC NO SQL
BEGIN
  IF @qvRptClaveConexion IS NULL OR CHAR_LENGTH(@qvRptClaveConexion) <> 36 THEN
    SET @qvRptClaveConexion = UUID();
  END IF;
  RETURN @qvRptClaveConexion;
END$$

-- A date argument "yyyymmdd" as a date; NULL for a text that is not one.
CREATE OR REPLACE FUNCTION fnRptFecha(pTexto VARCHAR(10)) RETURNS DATE
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vFecha DATE DEFAULT NULL;
  IF pTexto REGEXP '^[0-9]{8}$' THEN
    SET vFecha = MAKEDATE(LEFT(pTexto, 4), 1) + INTERVAL (SUBSTRING(pTexto, 5, 2) - 1) MONTH + INTERVAL (RIGHT(pTexto, 2) - 1) DAY;
    IF DATE_FORMAT(vFecha, '%Y%m%d') <> pTexto THEN
      SET vFecha = NULL;
    END IF;
  END IF;
  RETURN vFecha;
END$$

-- Records the period (and branch and point of sale, 0 for all) a VAT book was prepared for.
CREATE OR REPLACE PROCEDURE setRptPeriodo(IN pLado CHAR(1), IN pDesde DATE, IN pHasta DATE, IN pSucursal INT, IN pPuntoVenta INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  IF pDesde IS NULL OR pHasta IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El período del informe no es válido';
  END IF;
  REPLACE INTO vel_rptperiodo (rptSesion, rpeLado, rpeDesde, rpeHasta, sucSucursalId, pvtPuntoVentaId, rptFecha)
  VALUES (fnRptClaveConexion(), pLado, pDesde, pHasta, IFNULL(pSucursal, 0), IFNULL(pPuntoVenta, 0), NOW());
END$$

-- Points of sale of a branch (all branches for 0) for the filters' lists.
CREATE OR REPLACE PROCEDURE getPuntosDeVentasBySuc(IN psucSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pvtPuntoVentaId, CONCAT(LPAD(pvtNro, 4, '0'), ' - ', pvtDescript) AS pvtDescript
    FROM vel_puntosventa
   WHERE (psucSucursalId = 0 OR sucSucursalId = psucSucursalId) AND pvtDeshabilitar = 0
   ORDER BY pvtNro, pvtPuntoVentaId;
END$$

-- The sales VAT book of a period, a branch and a point of sale (0 for all): prepared here, read
-- by "rptVentaLibroIva.rpt" and the sales information-regime exports on the same connection.
CREATE OR REPLACE PROCEDURE setReportesInformeLibroIva(IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10),
                                                       IN psucSucursalId INT, IN ppvtPuntoVentaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setRptPeriodo('V', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta), psucSucursalId, ppvtPuntoVentaId);
END$$

-- The purchase VAT book of a period, for the summarised book and the purchase exports.
CREATE OR REPLACE PROCEDURE contaSetLibroIvaCompras(IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setRptPeriodo('C', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta), 0, 0);
END$$

-- The purchase book by supplier type; pMotivo 0 takes every purchase motive.
CREATE OR REPLACE PROCEDURE RptInformeComprasPorMotivo(IN pMotivo INT, IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setRptPeriodo('C', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta), 0, 0);
END$$

-- The purchases information run of a month: the period runs from the first day of the month
-- up to, not including, the first day of the next one.
CREATE OR REPLACE PROCEDURE contaGetCITICompras(IN pFechaDesde VARCHAR(10), IN pFechaHasta VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setRptPeriodo('C', fnRptFecha(pFechaDesde), fnRptFecha(pFechaHasta) - INTERVAL 1 DAY, 0, 0);
END$$

-- Sales VAT book rows of the prepared period, one per numbered document (the report's data).
-- The taxed net and the exempt amount are apart: the documents' subtotal holds only the taxed.
-- Otros is what the total holds beyond the net, the exempt amount, the VAT and the perception (a
-- debit note's rejected cheques, untaxed charges, internal taxes), as the information-regime
-- export takes it, so every line adds up to its total.
CREATE OR REPLACE PROCEDURE getReportesLibroIva()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  DECLARE vDesde DATE;
  DECLARE vHasta DATE;
  DECLARE vSuc INT DEFAULT 0;
  DECLARE vPto INT DEFAULT 0;
  DECLARE vPrv INT DEFAULT 0;
  DECLARE vCdd INT DEFAULT 0;
  SELECT rpeDesde, rpeHasta, sucSucursalId, pvtPuntoVentaId, prvProvinciaId, cddCiudadId INTO vDesde, vHasta, vSuc, vPto, vPrv, vCdd
    FROM vel_rptperiodo WHERE rptSesion = vClave AND rpeLado = 'V';
  SELECT d.Fecha, d.Comprobante, d.Letra, d.PuntoVenta, d.Numero, c.cliNombre AS Cliente, c.cliCuit AS Cuit,
         d.Neto, d.Exento, d.Iva, d.Percepcion, d.Total - d.Neto - d.Exento - d.Iva - d.Percepcion AS Otros, d.Total
    FROM (
      SELECT f.fvtFecha AS Fecha, 'FC' AS Comprobante, t.tptLetra AS Letra, p.pvtNro AS PuntoVenta,
             f.fvtNroFactura AS Numero, f.cliClienteId,
             f.fvtSubTotal AS Neto, f.fvtExento AS Exento, f.fvtImpuesto AS Iva,
             f.fvtPercepImporte AS Percepcion, f.fvtTotal AS Total, f.sucSucursalId, f.pvtPuntoVentaId
        FROM vel_facturaventa f
        JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
        JOIN vel_puntosventa p ON p.pvtPuntoVentaId = f.pvtPuntoVentaId
       WHERE f.fvtFecha BETWEEN vDesde AND vHasta AND f.fvtNroFactura IS NOT NULL AND f.fvtAnulada = 0 AND t.tptFiscal = 1
      UNION ALL
      SELECT n.ndvFecha, 'ND', t.tptLetra, p.pvtNro, n.ndvNroFactura, n.cliClienteId,
             n.ndvSubTotal, 0, n.ndvTotalIva, 0, n.ndvTotal, n.sucSucursalId, n.pvtPuntoVentaId
        FROM vel_notadebitoventa n
        JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
        JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
       WHERE n.ndvFecha BETWEEN vDesde AND vHasta AND n.ndvNroFactura IS NOT NULL AND n.ndvAnulada = 0 AND t.tptFiscal = 1
      UNION ALL
      SELECT n.ncvFecha, 'NC', t.tptLetra, p.pvtNro, n.ncvNroFactura, n.cliClienteId,
             -n.ncvSubTotal, -n.ncvExento, -n.ncvTotalIva, 0, -n.ncvTotal, p.sucSucursalId, n.pvtPuntoVentaId
        FROM vel_notacreditoventa n
        JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
        JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
       WHERE n.ncvFecha BETWEEN vDesde AND vHasta AND n.ncvNroFactura IS NOT NULL AND n.ncvAnulada = 0 AND t.tptFiscal = 1
    ) d
    JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
   WHERE (vSuc = 0 OR d.sucSucursalId = vSuc) AND (vPto = 0 OR d.pvtPuntoVentaId = vPto)
     AND (vPrv = 0 OR c.prvProvinciaId = vPrv) AND (vCdd = 0 OR c.cddCiudadId = vCdd)
   ORDER BY d.Fecha, d.Comprobante, d.Letra, d.PuntoVenta, d.Numero;
END$$

-- Debt at a date: each customer's invoices and debit notes against its credit notes,
-- collections and receipts dated up to that day, for "rptVentasInformeDeudaTotal.rpt". A credit
-- note or receipt used to pay in a collection is counted once, as itself: the collection counts
-- only its other payment lines (and a receipt made from a collection's surplus is inside it).
CREATE OR REPLACE PROCEDURE setVentasTablaTmpInformeDeudaAFecha(IN pFecha VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vFecha DATE DEFAULT fnRptFecha(pFecha);
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF vFecha IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha del informe no es válida';
  END IF;
  IF vPropia THEN SET TRANSACTION ISOLATION LEVEL READ COMMITTED; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_rptdeudaafecha WHERE rptSesion = vClave AND rdaLado = 'V';
  INSERT INTO vel_rptdeudaafecha (rptSesion, rdaLado, rdaEntidadId, rdaNombre, rdaFecha, rdaDebe, rdaHaber, rdaSaldo)
  SELECT vClave, 'V', c.cliClienteId, c.cliNombre, vFecha, m.debe, m.haber, m.debe - m.haber
    FROM (SELECT cliClienteId, SUM(debe) AS debe, SUM(haber) AS haber FROM (
            SELECT cliClienteId, fvtTotal AS debe, 0 AS haber FROM vel_facturaventa WHERE fvtFecha <= vFecha
               AND fnCtaCteFacturaCuenta(fvtAnulada, fvsFacturaVentaEstadoId, fvtTipoAcopio, ndvNotaDebitoId)  -- the account's rule
            UNION ALL SELECT cliClienteId, ndvTotal, 0 FROM vel_notadebitoventa WHERE ndvFecha <= vFecha AND ndvAnulada = 0
            UNION ALL SELECT cliClienteId, 0, ncvTotal FROM vel_notacreditoventa WHERE ncvFecha <= vFecha AND ncvAnulada = 0
            UNION ALL SELECT c.cliClienteId, 0, c.cobMonto - IFNULL((SELECT SUM(d.dtcMonto) FROM vel_detallecobro d
                                                                     WHERE d.cobCobroId = c.cobCobroId
                                                                       AND (d.ncvNotaCreditoId IS NOT NULL OR d.recReciboId IS NOT NULL)), 0)
                        FROM vel_cobro c WHERE c.cobFecha <= vFecha AND c.cobAnulado = 0
            UNION ALL SELECT cliClienteId, 0, recMonto FROM vel_recibo WHERE recFecha <= vFecha AND recAnulado = 0 AND cobCobroId IS NULL
          ) x GROUP BY cliClienteId) m
    JOIN vel_clientes c ON c.cliClienteId = m.cliClienteId
   WHERE m.debe <> m.haber;
  IF vPropia THEN COMMIT; END IF;
END$$

-- Debt at a date to each supplier: invoices and debit notes against credit notes, payments and
-- receipts dated up to that day, for "rptCompraInformeDeudaTotal.rpt"; a payment counts
-- without the credit notes and receipts it used, as a collection does.
CREATE OR REPLACE PROCEDURE setComprasTablaTmpInformeDeudaAFecha(IN pFecha VARCHAR(10))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vFecha DATE DEFAULT fnRptFecha(pFecha);
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF vFecha IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La fecha del informe no es válida';
  END IF;
  IF vPropia THEN SET TRANSACTION ISOLATION LEVEL READ COMMITTED; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_rptdeudaafecha WHERE rptSesion = vClave AND rdaLado = 'C';
  INSERT INTO vel_rptdeudaafecha (rptSesion, rdaLado, rdaEntidadId, rdaNombre, rdaFecha, rdaDebe, rdaHaber, rdaSaldo)
  SELECT vClave, 'C', p.proProveedorId, p.proNombre, vFecha, m.debe, m.haber, m.debe - m.haber
    FROM (SELECT proProveedorId, SUM(debe) AS debe, SUM(haber) AS haber FROM (
            SELECT proProveedorId, fcoTotal AS debe, 0 AS haber FROM vel_facturacompra WHERE fcoFecha <= vFecha AND fcoAnulada = 0
            UNION ALL SELECT proProveedorId, ndcTotal, 0 FROM vel_notadebitocompra WHERE ndcFecha <= vFecha AND ndcAnulada = 0
            UNION ALL SELECT proProveedorId, 0, nccTotal FROM vel_notacreditocompra WHERE nccFecha <= vFecha AND nccAnulada = 0
            UNION ALL SELECT p.proProveedorId, 0, p.pagTotal - IFNULL((SELECT SUM(d.dpgMonto) FROM vel_detallepago d
                                                                       WHERE d.pagPagoId = p.pagPagoId
                                                                         AND d.fcoFormaCobroId IN (4, 5)), 0)
                        FROM vel_pago p WHERE p.pagFecha <= vFecha AND p.pagAnulado = 0
            UNION ALL SELECT proProveedorId, 0, rccMonto FROM vel_recibocompra WHERE rccFecha <= vFecha AND rccAnulado = 0 AND pagPagoId IS NULL
          ) x GROUP BY proProveedorId) m
    JOIN vel_proveedores p ON p.proProveedorId = m.proProveedorId
   WHERE m.debe <> m.haber;
  IF vPropia THEN COMMIT; END IF;
END$$

-- The prepared debt rows of this connection ('V' customers, 'C' suppliers), for the reports.
CREATE OR REPLACE PROCEDURE getRptVentasDeudaAFecha()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  SELECT rdaEntidadId AS cliClienteId, rdaNombre AS cliNombre, rdaFecha, rdaDebe, rdaHaber, rdaSaldo
    FROM vel_rptdeudaafecha WHERE rptSesion = vClave AND rdaLado = 'V' ORDER BY rdaNombre, rdaEntidadId;
END$$

CREATE OR REPLACE PROCEDURE getRptComprasDeudaAFecha()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  SELECT rdaEntidadId AS proProveedorId, rdaNombre AS proNombre, rdaFecha, rdaDebe, rdaHaber, rdaSaldo
    FROM vel_rptdeudaafecha WHERE rptSesion = vClave AND rdaLado = 'C' ORDER BY rdaNombre, rdaEntidadId;
END$$

DELIMITER ;
