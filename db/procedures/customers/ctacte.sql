DELIMITER $$
-- A customer's current account as the authorisation desk shows it: the documents with what was
-- paid and what is owed, and the movements, each per invoice type.

-- How the account and the lists name a document after its type and letter: point of sale and
-- number ("0003-00000045"); a document not yet numbered is "sin número", never its record id.
-- getVentasMovimientoCliente writes this expression out for its thousands of rows.
CREATE OR REPLACE FUNCTION fnCtaCteNroDoc(pPuntoVenta INT, pNro BIGINT) RETURNS VARCHAR(20) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF IFNULL(pNro, 0) = 0 THEN RETURN 'sin número'; END IF;
  RETURN CONCAT(LPAD(IFNULL(pPuntoVenta, 0), 4, '0'), '-', LPAD(pNro, 8, '0'));
END$$

-- How the account names an invoice waiting for a supervisor's decision that it counts as owed (one
-- sent for authorisation, fvtAutorizar 1, that the credit check's debt counts too): its number
-- and "(retenida)". One held by the credit check (state 1) or rejected (3) is not owed and the
-- account leaves it out, as the credit check's debt does.
CREATE OR REPLACE FUNCTION fnCtaCteNroDocRetenido(pNroDoc VARCHAR(20), pAutorizar INT) RETURNS VARCHAR(40) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF IFNULL(pAutorizar, 0) <> 0 THEN RETURN CONCAT(pNroDoc, ' (retenida)'); END IF;
  RETURN pNroDoc;
END$$

-- Whether an invoice moves its customer's account: not annulled, not held by the credit check nor
-- rejected (fnFacturaRetenida: no debt until a supervisor authorises it), and not a stockpile sale
-- that owes as its internal debit note. The statement, every customer's account and the account
-- movements count invoices by this rule alone, so that each gives the customer the same balance.
CREATE OR REPLACE FUNCTION fnCtaCteFacturaCuenta(pAnulada INT, pEstado INT, pTipoAcopio INT, pNotaDebito INT) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
RETURN IFNULL(pAnulada, 0) = 0 AND NOT fnFacturaRetenida(pEstado)
       AND NOT (IFNULL(pTipoAcopio, 0) = 4 AND pNotaDebito IS NOT NULL)$$

-- Prepares the customer's account statement on this connection: every document that moves the
-- customer's balance: the invoices and debit notes (not annulled, not held or rejected) that
-- still owe something, with what their instalments were paid and owe (one sent for authorisation
-- named "(retenida)"), and the credit notes and
-- receipts (not annulled) whose amount is not used up yet, as negative debt (Pagado the part
-- already applied); numbered per invoice type by date, with the debt accumulated within the
-- type, so that the balance is the sum of the rows. The account list and
-- "rptVentasCtaCteCliente.rpt" read it back on the same connection.
CREATE OR REPLACE PROCEDURE RptCuentaCorrienteCliente(IN pcliClienteId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  -- Without gap locks: workstations preparing at once write disjoint keys.
  IF vPropia THEN SET TRANSACTION ISOLATION LEVEL READ COMMITTED; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_rptctactecliente WHERE rptSesion = vClave;
  INSERT INTO vel_rptctactecliente (rptSesion, rccOrden, cliClienteId, tpfTipoFacturaId, tptDescripcion, tptLetra,
                                    rccFecha, rccTipoDoc, rccDocumentoId, rccNroDoc, rccTotal, rccPagado, rccDeuda,
                                    rccAcumulada)
  SELECT vClave, ROW_NUMBER() OVER (ORDER BY d.tpfTipoFacturaId, d.FechaDoc, d.TipoDoc, d.Id),
         pcliClienteId, d.tpfTipoFacturaId, t.tptDescripcion, t.tptLetra, d.FechaDoc, d.TipoDoc, d.Id, d.NroDoc,
         d.Total, d.Pagado, d.Deuda,
         SUM(d.Deuda) OVER (PARTITION BY d.tpfTipoFacturaId ORDER BY d.FechaDoc, d.TipoDoc, d.Id
                            ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)
    FROM (
      -- Only the documents with an open instalment (read from the indexes alone) are read whole:
      -- a document that owes has one, so the customer's settled history is never fetched.
      SELECT f.tpfTipoFacturaId, f.fvtFecha AS FechaDoc, 'FV' AS TipoDoc, f.fvtFacturaVentaId AS Id,
             fnCtaCteNroDocRetenido(fnCtaCteNroDoc(pv.pvtNro, f.fvtNroFactura), f.fvtAutorizar) AS NroDoc, f.fvtTotal AS Total,
             SUM(c.cuvPagado) AS Pagado, SUM(c.cuvMonto - c.cuvPagado) AS Deuda
        FROM (SELECT DISTINCT a.fvtFacturaVentaId AS id FROM vel_facturaventa x
                JOIN vel_cuotasventa a ON a.cuvAbierta = 1 AND a.fvtFacturaVentaId = x.fvtFacturaVentaId
               WHERE x.cliClienteId = pcliClienteId) o
        JOIN vel_facturaventa f ON f.fvtFacturaVentaId = o.id
        JOIN vel_cuotasventa c ON c.fvtFacturaVentaId = f.fvtFacturaVentaId
        LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = f.pvtPuntoVentaId
       WHERE fnCtaCteFacturaCuenta(f.fvtAnulada, f.fvsFacturaVentaEstadoId, f.fvtTipoAcopio, f.ndvNotaDebitoId)
       GROUP BY f.fvtFacturaVentaId
      HAVING Deuda > 0
      UNION ALL
      SELECT n.tpfTipoFacturaId, n.ndvFecha, 'ND', n.ndvNotaDebitoId,
             fnCtaCteNroDoc(pv.pvtNro, n.ndvNroFactura), n.ndvTotal,
             SUM(c.cuvPagado), SUM(c.cuvMonto - c.cuvPagado)
        FROM (SELECT DISTINCT a.ndvNotaDebitoId AS id FROM vel_notadebitoventa x
                JOIN vel_cuotasventa a ON a.cuvAbierta = 1 AND a.ndvNotaDebitoId = x.ndvNotaDebitoId
               WHERE x.cliClienteId = pcliClienteId) o
        JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = o.id
        JOIN vel_cuotasventa c ON c.ndvNotaDebitoId = n.ndvNotaDebitoId
        LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = n.pvtPuntoVentaId
       WHERE n.ndvAnulada = 0
       GROUP BY n.ndvNotaDebitoId
      HAVING SUM(c.cuvMonto - c.cuvPagado) > 0
      UNION ALL
      SELECT n.tpfTipoFacturaId, n.ncvFecha, 'NC', n.ncvNotaCreditoId,
             fnCtaCteNroDoc(pv.pvtNro, n.ncvNroFactura), -n.ncvTotal, -n.ncvMontoCancelado,
             n.ncvMontoCancelado - n.ncvTotal
        FROM vel_notacreditoventa n
        LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = n.pvtPuntoVentaId
       WHERE n.cliClienteId = pcliClienteId AND n.ncvAnulada = 0 AND n.ncvTotal > n.ncvMontoCancelado
      UNION ALL
      SELECT r.tpfTipoFacturaId, r.recFecha, 'RC', r.recReciboId, LPAD(r.recReciboId, 8, '0'), -r.recMonto,
             -r.recMontoCancelado, r.recMontoCancelado - r.recMonto
        FROM vel_recibo r
       WHERE r.cliClienteId = pcliClienteId AND r.recAnulado = 0 AND r.recMonto > r.recMontoCancelado) d
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = d.tpfTipoFacturaId;
  IF vPropia THEN COMMIT; END IF;
END$$

-- The prepared statement of this connection, whole, for "rptVentasCtaCteCliente.rpt".
CREATE OR REPLACE PROCEDURE getRptCuentaCorrienteCliente(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  SELECT r.tpfTipoFacturaId, r.tptDescripcion, r.tptLetra, r.rccFecha AS FechaDoc, r.rccTipoDoc AS TipoDoc,
         CONCAT(r.rccTipoDoc, r.tptLetra, ' ', r.rccNroDoc) AS Documento, r.rccTotal AS Total, r.rccPagado AS Pagado,
         r.rccDeuda AS Deuda, r.rccAcumulada AS Acumulada, c.cliNombre
    FROM vel_rptctactecliente r
    JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
   WHERE r.rptSesion = vClave AND r.cliClienteId = pcliClienteId
   ORDER BY r.rccOrden;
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
      OR t.tpfTipoFacturaId IN (SELECT tpfTipoFacturaId FROM vel_notacreditoventa WHERE cliClienteId = pcliClienteId)
      OR t.tpfTipoFacturaId IN (SELECT tpfTipoFacturaId FROM vel_recibo WHERE cliClienteId = pcliClienteId)
   ORDER BY t.tpfTipoFacturaId;
END$$

-- The customer's documents of one type that move its balance, as "RptCuentaCorrienteCliente"
-- prepared them on this connection just before.
CREATE OR REPLACE PROCEDURE getVentasCuentaCorrienteCliente(IN pcliClienteId INT, IN ptpfTipoFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClave CHAR(36) CHARACTER SET ascii DEFAULT fnRptClaveConexion();  -- once: the key's index serves the read
  SELECT r.rccFecha AS FechaDoc, r.rccTipoDoc AS TipoDoc, r.rccDocumentoId AS fvtFacturaVentaId, r.tptLetra,
         r.rccNroDoc AS NroDoc, r.rccTotal AS Total, r.rccPagado AS Pagado, r.rccDeuda AS Deuda
    FROM vel_rptctactecliente r
   WHERE r.rptSesion = vClave AND r.cliClienteId = pcliClienteId
     AND r.tpfTipoFacturaId = ptpfTipoFacturaId
   ORDER BY r.rccOrden;
END$$

-- The customer's documents of one type in the order they were made: invoices and debit notes
-- add, credit notes take away; each named by its kind and letter ("FVA"), point of sale and number.
-- A customer may have thousands: the invoices are read from the customer's index alone (the
-- type's index, intersected with it, would read every invoice of the type), and each number is
-- named by the expression of fnCtaCteNroDoc written out, not by a call per row (a test keeps the
-- two alike).
CREATE OR REPLACE PROCEDURE getVentasMovimientoCliente(IN pcliClienteId INT, IN ptpfTipoFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vLetra VARCHAR(2) DEFAULT IFNULL((SELECT tptLetra FROM vel_tipofactura WHERE tpfTipoFacturaId = ptpfTipoFacturaId), '');
  SELECT m.fvtFechaImpresion, CONCAT(m.tipo, vLetra) AS tipo,
         IF(IFNULL(m.nro, 0) = 0, 'sin número', CONCAT(LPAD(IFNULL(pv.pvtNro, 0), 4, '0'), '-', LPAD(m.nro, 8, '0')))
           AS fvtNroFactura,
         m.fvtTotal
    FROM (
    SELECT f.fvtFecha AS fecha, f.fvtFechaImpresion, 'FV' AS tipo, f.fvtNroFactura AS nro, f.pvtPuntoVentaId AS pto,
           f.fvtTotal, 1 AS orden, f.fvtFacturaVentaId AS id
      FROM vel_facturaventa f IGNORE INDEX (ix_fvt_tipofactura)
     WHERE f.cliClienteId = pcliClienteId AND f.tpfTipoFacturaId = ptpfTipoFacturaId
       AND fnCtaCteFacturaCuenta(f.fvtAnulada, f.fvsFacturaVentaEstadoId, f.fvtTipoAcopio, f.ndvNotaDebitoId)
    UNION ALL
    SELECT n.ndvFecha, n.ndvFechaImpresion, 'ND', n.ndvNroFactura, n.pvtPuntoVentaId, n.ndvTotal, 2, n.ndvNotaDebitoId
      FROM vel_notadebitoventa n
     WHERE n.cliClienteId = pcliClienteId AND n.tpfTipoFacturaId = ptpfTipoFacturaId AND n.ndvAnulada = 0
    UNION ALL
    SELECT n.ncvFecha, n.ncvFechaImpresion, 'NC', n.ncvNroFactura, n.pvtPuntoVentaId, -n.ncvTotal, 3, n.ncvNotaCreditoId
      FROM vel_notacreditoventa n
     WHERE n.cliClienteId = pcliClienteId AND n.tpfTipoFacturaId = ptpfTipoFacturaId AND n.ncvAnulada = 0) m
    LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = m.pto
   ORDER BY m.fecha, m.orden, m.id;
END$$
DELIMITER ;
