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
-- receipts (not annulled) whose amount is not used up yet (view_ventas_creditos_cuenta, below), as negative debt (Pagado the part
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
      SELECT k.tpfTipoFacturaId, k.Fecha, k.TipoDoc, k.Id,
             IF(k.TipoDoc = 'RC', LPAD(k.Id, 8, '0'), fnCtaCteNroDoc(pv.pvtNro, k.Nro)), k.Total, k.Pagado, k.Deuda
        FROM view_ventas_creditos_cuenta k
        LEFT JOIN vel_puntosventa pv ON pv.pvtPuntoVentaId = k.pvtPuntoVentaId
       WHERE k.cliClienteId = pcliClienteId) d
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

-- What a customer's account holds, as rows the prints read: the report account reads tables and
-- views only and can call no routine, so these definer views apply the account's rule for it.
-- The open instalments that move the account: of the invoices that count in it
-- (fnCtaCteFacturaCuenta: none annulled, held by the credit check or rejected) and of the debit
-- notes not annulled, with what each still owes. The collection projections, the invoices falling
-- due and the debt per customer read them.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW view_ventas_cuotas_cuenta AS
SELECT c.cuvCuotaVentaId, c.fvtFacturaVentaId, c.ndvNotaDebitoId, c.cuvNroCuota, c.cuvFechaVto, c.cuvMonto, c.cuvPagado,
       c.cuvMonto - c.cuvPagado AS Deuda, IFNULL(f.cliClienteId, n.cliClienteId) AS cliClienteId,
       IFNULL(f.sucSucursalId, n.sucSucursalId) AS sucSucursalId
  FROM vel_cuotasventa c
  LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId
  LEFT JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = c.ndvNotaDebitoId
 WHERE c.cuvAbierta = 1 AND c.cuvMonto > c.cuvPagado
   AND IF(f.fvtFacturaVentaId IS NOT NULL,
          fnCtaCteFacturaCuenta(f.fvtAnulada, f.fvsFacturaVentaEstadoId, f.fvtTipoAcopio, f.ndvNotaDebitoId),
          n.ndvAnulada = 0);

-- The credit a customer has not used yet, as negative debt: credit notes and receipts not annulled
-- whose amount is not used up (Pagado the part already applied). The statement and the debt per
-- customer read it.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW view_ventas_creditos_cuenta AS
SELECT 'NC' AS TipoDoc, n.ncvNotaCreditoId AS Id, n.cliClienteId, n.tpfTipoFacturaId, n.ncvFecha AS Fecha,
       n.pvtPuntoVentaId, n.ncvNroFactura AS Nro, -n.ncvTotal AS Total, -n.ncvMontoCancelado AS Pagado,
       n.ncvMontoCancelado - n.ncvTotal AS Deuda
  FROM vel_notacreditoventa n
 WHERE n.ncvAnulada = 0 AND n.ncvTotal > n.ncvMontoCancelado
UNION ALL
SELECT 'RC', r.recReciboId, r.cliClienteId, r.tpfTipoFacturaId, r.recFecha, NULL, r.recReciboId, -r.recMonto,
       -r.recMontoCancelado, r.recMontoCancelado - r.recMonto
  FROM vel_recibo r
 WHERE r.recAnulado = 0 AND r.recMonto > r.recMontoCancelado;

-- Each customer's balance with its salesman ("Deuda por Vendedor"): what its open instalments that
-- count owe (their amount and what was paid on them) less its unused credit, the statement's
-- balance. Read from the open instalments only: the report costs what is owed today.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW view_ventas_deuda_total_por_cliente AS
SELECT c.cliClienteId, c.cliNombre, IFNULL(c.venVendedorId, 0) AS venVendedorId, IFNULL(v.venNombre, 'SIN VENDEDOR') AS venNombre,
       CAST(SUM(d.Total) AS DECIMAL(19,4)) AS Total, CAST(SUM(d.Pagado) AS DECIMAL(19,4)) AS Pagado,
       CAST(SUM(d.Deuda) AS DECIMAL(19,4)) AS Deuda
  FROM (SELECT q.cliClienteId, q.cuvMonto AS Total, q.cuvPagado AS Pagado, q.Deuda FROM view_ventas_cuotas_cuenta q
        UNION ALL
        SELECT k.cliClienteId, k.Total, k.Pagado, k.Deuda FROM view_ventas_creditos_cuenta k) d
  JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
  LEFT JOIN vel_vendedores v ON v.venVendedorId = c.venVendedorId
 GROUP BY c.cliClienteId, c.cliNombre, c.venVendedorId, v.venNombre
HAVING SUM(d.Deuda) <> 0;
