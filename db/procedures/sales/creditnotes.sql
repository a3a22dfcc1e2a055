DELIMITER $$
-- Sales credit notes: lines credited from invoice lines (ncvTieneProductos 1) or one concept line
-- (0). Saving locks the invoice lines it credits and refuses a quantity above what the line
-- still has (its quantity less every live note's), an annulled or stockpile invoice and another
-- customer's invoice; the goods credited go back to the note's warehouse. Deleting and annulling
-- give them back out again. Numbers come only from the issuing dialog (setVentasNroFactura) or
-- from the tax agency (setNotaCreditoVentasCae, setNotaCreditoVentasCaeImport).
-- Each writing procedure runs in one transaction (or joins the caller's) and answers one row.

-- ---------------------------------------------------------------------------------------------
-- Lookups of the entry window and the note object.

CREATE OR REPLACE PROCEDURE getMotivosNotaCreditoVenta()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT mncMotivoNotaCreditoId, mncDescrip FROM vel_motivonotacredito WHERE mncVenta = 1 ORDER BY mncDescrip;
END$$

-- What a credited invoice line still has: its quantity less the quantities of every live note.
CREATE OR REPLACE FUNCTION fnVentasRenglonDisponibleNc(pRengId INT) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN (SELECT r.rfvCantidad - IFNULL((SELECT SUM(x.rnvCantidad) FROM vel_renglonnotacredito x
                                           JOIN vel_notacreditoventa n ON n.ncvNotaCreditoId = x.ncvNotaCreditoId
                                          WHERE x.rfvRenglonFacVentaId = r.rfvRenglonFacVentaId AND n.ncvAnulada = 0), 0)
            FROM vel_renglonfacventa r WHERE r.rfvRenglonFacVentaId = pRengId);
END$$

-- The lines of an invoice that can still be credited (id, product and what is left, written as
-- the clerk reads a quantity: "1,5", "1.250").
CREATE OR REPLACE PROCEDURE getRenglonesNotaCreditoByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfvRenglonFacVentaId,
         CONCAT(TRIM(p.prdNombre), ' (', TRIM(TRAILING ',' FROM TRIM(TRAILING '0' FROM
                FORMAT(fnVentasRenglonDisponibleNc(r.rfvRenglonFacVentaId), 4, 'es_AR'))), ')') AS Descripcion
    FROM vel_renglonfacventa r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.fvtFacturaVentaId = pId AND r.rfvAcopio = 0 AND fnVentasRenglonDisponibleNc(r.rfvRenglonFacVentaId) > 0
   ORDER BY r.rfvRenglonFacVentaId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonFacturaVentaByRenglonId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rfvCantidad, rfvPrecioUnitario, rfvDescuento, rfvBoni, rfvComision, rfvPRECIODTOBONIVA, rfvSubTotal,
         rfvTotal, prdProductoId
    FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonFacturaVentaByRengFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfvRenglonFacVentaId, r.prdProductoId, p.prdNombre
    FROM vel_renglonfacventa r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.rfvRenglonFacVentaId = pId;
END$$

-- The fixed charges of the invoice a line belongs to (percentages of the line's subtotal).
CREATE OR REPLACE PROCEDURE getVentasCargoFijoByRengId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.carCagoFijoId, c.fcfAlic
    FROM vel_renglonfacventa r JOIN vel_facturaventacargofijo c ON c.fvtFacturaVentaId = r.fvtFacturaVentaId
   WHERE r.rfvRenglonFacVentaId = pId
   ORDER BY c.carCagoFijoId;
END$$

CREATE OR REPLACE PROCEDURE checkVentasAgregarRenglonANc(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fnVentasRenglonDisponibleNc(pId) AS Disponible FROM DUAL
   WHERE EXISTS (SELECT 1 FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = pId);
END$$

CREATE OR REPLACE PROCEDURE checkVentasNcAnuladaByRengId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fvtAnulada FROM vel_renglonfacventa r JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
   WHERE r.rfvRenglonFacVentaId = pId;
END$$

-- ---------------------------------------------------------------------------------------------
-- Stored notes read back.

CREATE OR REPLACE PROCEDURE getVentasNotaCreditoTipoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaCreditoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ncvNotaCreditoId, n.cliClienteId, n.ncvMonto, n.tpfTipoFacturaId, n.ncvSubTotal, n.ncvTotal,
         n.ncvNroFactura, n.ncvTransAfip, n.ncvCargosFijos, n.ncvTotalIva, n.ncvExento, n.ncvFechaImpresion,
         t.tptLetra, n.ncvNota, n.fvtFacturaVentaId, n.pvtPuntoVentaId, n.ncvFecha
    FROM vel_notacreditoventa n JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
   WHERE n.ncvNotaCreditoId = pId;
END$$

-- The print date of a note whose print ran (the report window calls it once the printer took it).
-- A printed note keeps its first date; an annulled one is not stamped. Answers 1 when stamped, 0
-- when there was nothing to stamp, -20 without the right.
CREATE OR REPLACE PROCEDURE setVentasNotaCreditoFechaImpresion(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT (fnSesionTieneMenu('mnVentasSeteoNroFacturas') OR fnSesionTieneMenu('mnVentasImprimirNC')
          OR fnSesionTieneMenu('mnVentasCargarNotaCredito') OR fnSesionTieneMenu('mnVentasReImprimirNC')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notacreditoventa SET ncvFechaImpresion = NOW()
   WHERE ncvNotaCreditoId = pId AND ncvFechaImpresion IS NULL AND ncvAnulada = 0;
  SELECT ROW_COUNT() AS Resultado;
END$$

-- A credit note's voucher fields as the agency's bar code is composed from them: its code and the
-- code's due date, its point of sale (id and number), number, letter and total.
CREATE OR REPLACE PROCEDURE getVentasNotasDeCreditoByID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ncvNotaCreditoId, IFNULL(n.ncvCae, '') AS ncvCae, n.ncvFechaVto, IFNULL(n.pvtPuntoVentaId, 0) AS pvtPuntoVentaId,
         IFNULL(p.pvtNro, 0) AS pvtNro, IFNULL(n.ncvNroFactura, 0) AS ncvNroFactura, t.tptLetra, n.ncvTotal, n.ncvFecha
    FROM vel_notacreditoventa n
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
   WHERE n.ncvNotaCreditoId = pId;
END$$

-- The VAT breakdown of a note, with the agency's rate code.
CREATE OR REPLACE PROCEDURE getVentasIvaByNcId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(i.aaiCodigo, 0) AS idAfip, x.invBase, x.invTotal, x.invAlicuota
    FROM vel_notacreditoimpuesto x JOIN vel_impuestos i ON i.impImpuestoId = x.impImpuestoId
   WHERE x.ncvNotaCreditoId = pId AND i.impEsIva = 1
   ORDER BY x.impImpuestoId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonesNotaCreditoByNCId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rnvRenglonNotaCreditoId, r.rnvCantidad, r.rfvRenglonFacVentaId, r.rnvPrecioUnitario, r.rnvComision,
         r.rnvDto, r.rnvBonif, r.rnvTotal, r.rnvSubTotal, p.prdNombre, p.prdCodigo, p.prdNroCodigo,
         r.rnvPrecioConDto, r.rnvPrecioFinal, iv.impAlicuota,
         (SELECT MAX(x.invAlicuota) FROM vel_notacreditoimpuesto x JOIN vel_impuestos i ON i.impImpuestoId = x.impImpuestoId
           WHERE x.ncvNotaCreditoId = r.ncvNotaCreditoId AND i.impEsIva = 1) AS invAlicuota,
         n.ncvConcepto, f.rfvCantidad
    FROM vel_renglonnotacredito r
    JOIN vel_notacreditoventa n ON n.ncvNotaCreditoId = r.ncvNotaCreditoId
    LEFT JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_impuestos iv ON iv.impImpuestoId = p.prdIva
    LEFT JOIN vel_renglonfacventa f ON f.rfvRenglonFacVentaId = r.rfvRenglonFacVentaId
   WHERE r.ncvNotaCreditoId = pId
   ORDER BY r.rnvRenglonNotaCreditoId;
END$$

CREATE OR REPLACE PROCEDURE getNotaCreditoAllById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.cliClienteId, c.cliNombre, n.ncvVendedorId, n.tpfTipoFacturaId, t.tptLetra, n.ncvConcepto,
         n.ncvTieneProductos, n.ncvSubTotal, n.ncvMonto, n.ncvTotal, n.ncvCargosFijos, n.ncvTotalIva, n.ncvExento,
         n.depDepositoId, n.mncMotivoNotaCreditoId, n.ncvFecha, n.ncvNota
    FROM vel_notacreditoventa n
    JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
   WHERE n.ncvNotaCreditoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getImpuestoNCVentaByNcId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId, invAlicuota, invBase, invTotal FROM vel_notacreditoimpuesto
   WHERE ncvNotaCreditoId = pId ORDER BY impImpuestoId;
END$$

-- The stored lines that go with a deletion or an annulment (the program's view of them).
CREATE OR REPLACE PROCEDURE getVentasRenglonesNotaCreditoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT dspDespachoId, rnvRenglonNotaCreditoId, rnvCantidad, mncMotivoNotaCreditoId, prdProductoId
    FROM vel_renglonnotacredito WHERE ncvNotaCreditoId = pId ORDER BY rnvRenglonNotaCreditoId;
END$$

-- A note that a collection or a stockpile document has applied: it can be neither deleted nor
-- annulled.
CREATE OR REPLACE FUNCTION fnVentasNcAplicada(pId INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_detallecobro WHERE ncvNotaCreditoId = pId)
      OR EXISTS (SELECT 1 FROM vel_cobrofactura WHERE ncvNotaCreditoId = pId)
      OR EXISTS (SELECT 1 FROM vel_acopiodocumento WHERE ncvNotaCreditoId = pId);
END$$

-- ---------------------------------------------------------------------------------------------
-- Searches. pAccion narrows the rows to what the window may act on: 2 and 3 (edit, delete) the
-- notes without number, printing date or annulment; 4 and 5 (print, annul) the live notes; 6
-- (reprint) the printed live notes. pTipo 0, pCli 0 and pSuc 0 mean every type, customer and
-- branch.

CREATE OR REPLACE FUNCTION fnVentasNcBuscable(pId INT, pAccion INT, pTipo INT, pCli INT, pSuc INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_notacreditoventa n WHERE n.ncvNotaCreditoId = pId
     AND (IFNULL(pTipo, 0) = 0 OR n.tpfTipoFacturaId = pTipo)
     AND (IFNULL(pCli, 0) = 0 OR n.cliClienteId = pCli)
     AND (IFNULL(pSuc, 0) = 0 OR n.sucSucursalId = pSuc)
     AND CASE
           WHEN pAccion IN (2, 3) THEN n.ncvNroFactura IS NULL AND n.ncvFechaImpresion IS NULL AND n.ncvAnulada = 0
           WHEN pAccion IN (4, 5) THEN n.ncvAnulada = 0
           WHEN pAccion = 6 THEN n.ncvAnulada = 0 AND n.ncvFechaImpresion IS NOT NULL
           ELSE TRUE
         END);
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeCreditoUltimas(IN pCli INT, IN pCant INT, IN pAccion INT, IN pTipo INT,
                                                           IN pSuc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vCant INT DEFAULT GREATEST(IFNULL(pCant, 10), 0);
  SELECT n.ncvNotaCreditoId, n.ncvNroFactura, n.audFecCrea, n.ncvFechaImpresion, n.ncvTotal, n.audUser, s.sucDescript,
         t.tptLetra, p.pvtNro
    FROM vel_notacreditoventa n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
   WHERE fnVentasNcBuscable(n.ncvNotaCreditoId, pAccion, pTipo, pCli, pSuc)
   ORDER BY n.ncvNotaCreditoId DESC
   LIMIT vCant;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeCreditoByUser(IN pCli INT, IN pUsuario VARCHAR(80), IN pAccion INT,
                                                          IN pTipo INT, IN pSuc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ncvNotaCreditoId, n.ncvNroFactura, n.audFecCrea, n.ncvFechaImpresion, n.ncvTotal, n.audUser, s.sucDescript,
         t.tptLetra, p.pvtNro
    FROM vel_notacreditoventa n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
   WHERE n.audUser = TRIM(pUsuario) AND fnVentasNcBuscable(n.ncvNotaCreditoId, pAccion, pTipo, pCli, pSuc)
   ORDER BY n.ncvNotaCreditoId DESC;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDeCreditosNroDesdeHasta(IN pCli INT, IN pDesde INT, IN pHasta INT,
                                                                  IN pAccion INT, IN pTipo INT, IN pSuc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ncvNotaCreditoId, n.ncvNroFactura, n.audFecCrea, n.ncvFechaImpresion, n.ncvTotal, n.audUser, s.sucDescript,
         t.tptLetra, p.pvtNro
    FROM vel_notacreditoventa n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
   WHERE n.ncvNroFactura BETWEEN pDesde AND pHasta
     AND fnVentasNcBuscable(n.ncvNotaCreditoId, pAccion, pTipo, pCli, pSuc)
   ORDER BY n.ncvNroFactura, n.ncvNotaCreditoId;
END$$

-- By creation date (pCreacion 1) or printing date (0); dates "yyyymmdd", both days included.
CREATE OR REPLACE PROCEDURE getVentasNotasDeCreditoByDate(IN pCli INT, IN pDesde VARCHAR(20), IN pHasta VARCHAR(20),
                                                          IN pAccion INT, IN pTipo INT, IN pSuc INT, IN pCreacion INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDesde DATE DEFAULT STR_TO_DATE(pDesde, '%Y%m%d');
  DECLARE vHasta DATE DEFAULT STR_TO_DATE(pHasta, '%Y%m%d');
  SELECT n.ncvNotaCreditoId, n.ncvNroFactura, n.audFecCrea, n.ncvFechaImpresion, n.ncvTotal, n.audUser, s.sucDescript,
         t.tptLetra, p.pvtNro
    FROM vel_notacreditoventa n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
   WHERE IF(pCreacion = 1, n.audFecCrea, n.ncvFechaImpresion) >= vDesde
     AND IF(pCreacion = 1, n.audFecCrea, n.ncvFechaImpresion) < vHasta + INTERVAL 1 DAY
     AND fnVentasNcBuscable(n.ncvNotaCreditoId, pAccion, pTipo, pCli, pSuc)
   ORDER BY IF(pCreacion = 1, n.audFecCrea, n.ncvFechaImpresion), n.ncvNotaCreditoId;
END$$

-- ---------------------------------------------------------------------------------------------
-- Stock of the goods a note credits: pSigno 1 gives them back to the note's warehouse (saving),
-- -1 takes them out again (deleting, annulling). Only lines that credit an invoice line that
-- delivered goods move them; the server's own lines are used, never the program's text.
CREATE OR REPLACE PROCEDURE setVentaNotaCreditoStock(IN pId INT, IN pSigno INT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DECLARE vDep INT;
  SELECT depDepositoId INTO vDep FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId;
  IF vDep IS NOT NULL THEN
    INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
      SELECT prdProductoId, vDep, pSigno * SUM(rnvCantidad) FROM vel_renglonnotacredito
       WHERE ncvNotaCreditoId = pId AND rfvRenglonFacVentaId IS NOT NULL AND prdProductoId IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM vel_renglonfacventa f WHERE f.rfvRenglonFacVentaId = vel_renglonnotacredito.rfvRenglonFacVentaId
                            AND f.rfvSinEntrega = 1)
       GROUP BY prdProductoId
      ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
    INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, ncvNotaCreditoId,
                                      dspDespachoId)
      SELECT prdProductoId, vDep, pSigno * rnvCantidad, pDescrip, IF(pSigno > 0, pId, NULL), dspDespachoId
        FROM vel_renglonnotacredito
       WHERE ncvNotaCreditoId = pId AND rfvRenglonFacVentaId IS NOT NULL AND prdProductoId IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM vel_renglonfacventa f WHERE f.rfvRenglonFacVentaId = vel_renglonnotacredito.rfvRenglonFacVentaId
                            AND f.rfvSinEntrega = 1)
       ORDER BY rnvRenglonNotaCreditoId;
  END IF;
END$$

-- Whether a credited product carries any tax (getImpuestosByProdID lists one): a product with none
-- is the note's exempt amount.
CREATE OR REPLACE FUNCTION fnNcProductoGravado(pProductoId INT) RETURNS TINYINT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
                  WHERE p.prdProductoId = pProductoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2))
      OR EXISTS (SELECT 1 FROM vel_productoimpuesto pit JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
                  WHERE pit.prdProductoId = pProductoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2));
END$$

-- ---------------------------------------------------------------------------------------------
-- Saving. Result: the new note's id, or -1 header, -2 an annulled invoice, -3 a stockpile
-- invoice, -4 another customer's invoice, -5 a quantity above what the invoice line still has,
-- -6 a line (an invoice line that does not exist, or a malformed line), -7 the taxes, -20 no
-- right, -30 a letter the firm does not issue to the buyer (a note of a stored invoice keeps its),
-- -31 a credited invoice of another letter than the note's, -35 a line and -36 the totals that
-- differ from what the server computes, -37 a line credited above the invoice line's net price.
CREATE OR REPLACE PROCEDURE addVentaNotaCredito(IN pcliClienteId INT, IN strXML LONGTEXT, IN RengImpuestosXML LONGTEXT,
    IN pncvVendedorId INT, IN pncvTieneProductos INT, IN ptpfTipoFacturaId INT, IN pncvMonto DECIMAL(19,4),
    IN pncvExento DECIMAL(19,4), IN pncvImpuesto DECIMAL(19,4), IN pncvSubTotal DECIMAL(19,4),
    IN pncvTotal DECIMAL(19,4), IN pncvCargosFijos DECIMAL(19,4), IN pncvConcepto VARCHAR(2000),
    IN pDepositoId INT, IN pncvNota VARCHAR(512))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vFactura, vCodigo INT;
  DECLARE vDto, vBon, vComision DECIMAL(19,4) DEFAULT 0;
  -- A voucher the agency authorised, brought in by its import (its concept, for a caller with the
  -- import's right), states each VAT row as the agency authorised it: its base and rate are still
  -- checked, its amount taken as stated, as the invoice's and the debit note's imports take theirs.
  DECLARE vAutorizado TINYINT DEFAULT IFNULL(pncvConcepto, '') = 'NC IMPORTADA DE AFIP'
                                      AND fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado');
  -- Conflicts are not refusals of the note: they reach the program, which runs the save again.
  DECLARE EXIT HANDLER FOR 1213, 1205 BEGIN ROLLBACK; RESIGNAL; END;
  -- A bulk insert that loses a deadlock while it waits for the table's auto-increment lock gets
  -- 1467 instead of 1213, the transaction rolled back all the same: passed on as the deadlock it is.
  DECLARE EXIT HANDLER FOR 1467 BEGIN ROLLBACK; RESIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvNcCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasCargarNotaCredito') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvNcCodigo = -6;
  CALL setXmlFilas('ncLineas', strXML, 'File');
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpNcLineas (
    lnNro INT NOT NULL PRIMARY KEY, lnReng INT NULL, lnProd INT NULL, lnMotivo INT NULL,
    lnCant DECIMAL(19,4) NULL, lnPrecio DECIMAL(19,4) NULL, lnComision DECIMAL(19,4) NULL, lnDto DECIMAL(19,4) NULL,
    lnBon DECIMAL(19,4) NULL, lnPrecioDto DECIMAL(19,4) NULL, lnPrecioImp DECIMAL(19,4) NULL,
    lnSubTotal DECIMAL(19,4) NULL, lnTotal DECIMAL(19,4) NULL, lnCargo DECIMAL(19,4) NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpNcLineas;
  INSERT INTO tmpNcLineas
    SELECT xfNro, NULLIF(fnXmlEntero(xfXml, 'RengID'), 0), NULLIF(fnXmlEntero(xfXml, 'ProductoID'), 0),
           NULLIF(fnXmlEntero(xfXml, 'MotivoId'), 0), IFNULL(fnXmlDecimal(xfXml, 'Cantidad'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Precio'), 0), IFNULL(fnXmlDecimal(xfXml, 'Comision'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0), IFNULL(fnXmlDecimal(xfXml, 'Bon'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioUConDto'), 0), IFNULL(fnXmlDecimal(xfXml, 'PrecioUConImp'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'SubTotal'), 0), IFNULL(fnXmlDecimal(xfXml, 'Total'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'rnvCargoFijo'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'ncLineas';
  SET @qvNcCodigo = -7;
  CALL setXmlFilas('ncImpuestos', RengImpuestosXML, 'File');
  -- Read committed: the checks below read the notes of the credited lines with shared locks,
  -- which in repeatable read also lock the gap after them; two notes crediting other invoices
  -- then each waited on the other's gap to insert their lines (a deadlock). The invoice lines'
  -- lock below already puts the notes of one line in turn.
  IF vPropia THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
  END IF;
  CALL getGuardadoPrevio(vClave, 'vel_notacreditoventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  -- The invoice lines credited, locked until the note is stored: a second workstation crediting
  -- the same line waits here and then sees this note's quantities.
  SELECT COUNT(*) INTO vCodigo FROM vel_renglonfacventa r JOIN tmpNcLineas l ON l.lnReng = r.rfvRenglonFacVentaId
   FOR UPDATE;
  -- One reference to the session's temporary table per statement.
  SET vCodigo = 0;
  IF EXISTS (SELECT 1 FROM tmpNcLineas l LEFT JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
              WHERE l.lnReng IS NOT NULL AND (r.rfvRenglonFacVentaId IS NULL OR r.rfvAcopio <> 0)) THEN
    SET vCodigo = -6;
  ELSEIF EXISTS (SELECT 1 FROM tmpNcLineas l JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
                   JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId WHERE f.fvtAnulada <> 0) THEN
    SET vCodigo = -2;
  ELSEIF EXISTS (SELECT 1 FROM tmpNcLineas l JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
                   JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId WHERE f.fvtTipoAcopio <> 0) THEN
    SET vCodigo = -3;
  ELSEIF EXISTS (SELECT 1 FROM tmpNcLineas l JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
                   JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
                  WHERE f.cliClienteId <> pcliClienteId) THEN
    SET vCodigo = -4;
  ELSEIF EXISTS (SELECT 1 FROM (SELECT lnReng, SUM(lnCant) AS c FROM tmpNcLineas WHERE lnReng IS NOT NULL GROUP BY lnReng) l
                  WHERE l.c <= 0 OR l.c > fnVentasRenglonDisponibleNc(l.lnReng)) THEN
    SET vCodigo = -5;
  END IF;
  IF vCodigo < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  -- Every credited line's invoice has the note's letter (an A invoice is credited by an A note).
  IF EXISTS (SELECT 1 FROM tmpNcLineas l JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
               JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
              WHERE f.tpfTipoFacturaId <> ptpfTipoFacturaId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -31 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT r.fvtFacturaVentaId INTO vFactura FROM tmpNcLineas l JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
   ORDER BY l.lnNro LIMIT 1;
  -- A note that credits a stored invoice keeps the invoice's letter; any other takes one the firm
  -- issues to the buyer today.
  SELECT fnEmpresaEmiteTipo(pcliClienteId, ptpfTipoFacturaId)
         OR IFNULL((SELECT f.tpfTipoFacturaId = ptpfTipoFacturaId FROM vel_facturaventa f WHERE f.fvtFacturaVentaId = vFactura), 0)
    INTO @qvLetraOk;
  IF NOT @qvLetraOk THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -30 AS Resultado;
    LEAVE proc;
  END IF;

  -- What the server computes (shared/renglones_cadena.sql), after the refusals of the credited
  -- lines, with no slack. -35: a line below 0, of a discount or bonus below 0 or of 100 % or more,
  -- or (a line of goods) whose net price, price with taxes, amount or total is not the note's
  -- chain for its type. -37: a line
  -- whose price, discount and bonus give more than the invoice line's net price. -36: a header
  -- below 0, a tax row whose base is not the sum of the amounts and charges of the lines that
  -- carry that tax or whose tax is not its rate of that base (goods), a VAT that is not the sum
  -- of its rows, a total that is not its taxed and untaxed amounts, fixed charges and VAT, or
  -- (goods) an amount, taxed amount, exempt amount or fixed charges that are not the lines'. A
  -- concept note's one line carries the header's amounts; the fixed charges of goods are the
  -- lines' own.
  -- The fixed charges of a credited line are the server's: the invoice's percentages of the
  -- line's amount (each to four decimals, their sum to the cent), as the note's object works them.
  IF IFNULL(pncvTieneProductos, 0) <> 0 THEN
    UPDATE tmpNcLineas l JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
       SET l.lnCargo = IFNULL((SELECT ROUND(SUM(ROUND(c.fcfAlic * l.lnSubTotal / 100, 4)), 2)
                                 FROM vel_facturaventacargofijo c WHERE c.fvtFacturaVentaId = r.fvtFacturaVentaId), 0);
  END IF;
  IF EXISTS (SELECT 1 FROM tmpNcLineas l LEFT JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
              WHERE l.lnDto < 0 OR l.lnDto >= 100 OR l.lnBon < 0 OR l.lnBon >= 100
                 OR LEAST(l.lnCant, l.lnPrecio, l.lnPrecioDto, l.lnPrecioImp, l.lnSubTotal, l.lnTotal, l.lnCargo,
                          l.lnComision) < 0
                 OR (IFNULL(pncvTieneProductos, 0) <> 0
                     AND NOT fnRenglonNotaCreditoExacto(IFNULL(r.prdProductoId, l.lnProd), ptpfTipoFacturaId, l.lnCant,
                                                        l.lnPrecio, l.lnDto, l.lnBon, l.lnPrecioDto, l.lnPrecioImp,
                                                        l.lnSubTotal, l.lnTotal))) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -35 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM tmpNcLineas l JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
              WHERE fnCadenaNeto(l.lnPrecio, l.lnDto, l.lnBon, 0)
                    > fnCadenaNeto(r.rfvPrecioUnitario, r.rfvDescuento, r.rfvBoni, 0)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -37 AS Resultado;
    LEAVE proc;
  END IF;
  -- The lines' sums, each line's product taxed or exempt by the taxes it carries.
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpNcBases (
    nbImp INT NOT NULL PRIMARY KEY, nbBase DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpNcBases;
  INSERT INTO tmpNcBases
    SELECT pi.impImpuestoId, SUM(l.lnSubTotal + l.lnCargo)
      FROM tmpNcLineas l LEFT JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
      JOIN (SELECT p.prdProductoId, p.prdIva AS impImpuestoId FROM vel_productos p
              JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva WHERE IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)
            UNION SELECT pit.prdProductoId, pit.impImpuestoId FROM vel_productoimpuesto pit
              JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId WHERE IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)) pi
        ON pi.prdProductoId = IFNULL(r.prdProductoId, l.lnProd)
      JOIN vel_tipofacturaimpuesto ti ON ti.impImpuestoId = pi.impImpuestoId AND ti.tpfTipoFacturaId = ptpfTipoFacturaId
      JOIN vel_impuestos iv ON iv.impImpuestoId = pi.impImpuestoId AND iv.impDeshabilitar = 0
     WHERE IFNULL(pncvTieneProductos, 0) <> 0
     GROUP BY pi.impImpuestoId;
  SELECT IFNULL(SUM(l.lnSubTotal), 0), IFNULL(SUM(l.lnCargo), 0),
         IFNULL(SUM(IF(fnNcProductoGravado(IFNULL(r.prdProductoId, l.lnProd)), l.lnSubTotal, 0)), 0),
         IFNULL(SUM(IF(fnNcProductoGravado(IFNULL(r.prdProductoId, l.lnProd)), l.lnCargo, 0)), 0)
    INTO @qvNcMonto, @qvNcCargos, @qvNcGravado, @qvNcCargosGravados
    FROM tmpNcLineas l LEFT JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng;
  SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'pTotal'), 0)), 0),
         SUM(fnXmlDecimal(xfXml, 'pTotal') IS NULL OR fnXmlDecimal(xfXml, 'pBase') IS NULL
             OR (NOT vAutorizado AND fnXmlDecimal(xfXml, 'pTotal') <> fnPorcentajeAlCentavo(fnXmlDecimal(xfXml, 'pBase'),
                                                                                            fnXmlDecimal(xfXml, 'pAlicuota')))
             OR IFNULL(fnXmlDecimal(xfXml, 'pAlicuota'), -1) <> IFNULL((SELECT i.impAlicuota FROM vel_impuestos i
                                                                      WHERE i.impImpuestoId = fnXmlEntero(xfXml, 'pID')), -2))
    INTO @qvNcIva, @qvNcFilasMal
    FROM tmpXmlFilas WHERE xfLista = 'ncImpuestos';
  SET @qvNcBasesMal = 0;
  IF IFNULL(pncvTieneProductos, 0) <> 0 THEN
    -- Every row that taxes something is sent once, with the base the lines give it.
    SELECT COUNT(*) INTO @qvNcFilasDebidas FROM tmpNcBases b JOIN vel_impuestos i ON i.impImpuestoId = b.nbImp
     WHERE fnPorcentajeAlCentavo(b.nbBase, i.impAlicuota) <> 0;
    SELECT COUNT(*) INTO @qvNcFilasEnviadas FROM tmpXmlFilas WHERE xfLista = 'ncImpuestos';
    SELECT COUNT(*) INTO @qvNcFilasBien FROM tmpXmlFilas x
      JOIN tmpNcBases b ON b.nbImp = fnXmlEntero(x.xfXml, 'pID') AND b.nbBase = fnXmlDecimal(x.xfXml, 'pBase')
     WHERE x.xfLista = 'ncImpuestos';
    SET @qvNcBasesMal = @qvNcFilasDebidas <> @qvNcFilasEnviadas OR @qvNcFilasBien <> @qvNcFilasEnviadas;
  END IF;
  IF @qvNcFilasMal > 0 OR @qvNcBasesMal
     OR pncvImpuesto IS NULL OR pncvImpuesto <> @qvNcIva
     OR pncvTotal IS NULL OR pncvTotal <> IFNULL(pncvSubTotal, 0) + IFNULL(pncvExento, 0) + IFNULL(pncvCargosFijos, 0) + pncvImpuesto
     OR (IFNULL(pncvTieneProductos, 0) <> 0
         AND (IFNULL(pncvMonto, -1) <> @qvNcMonto OR IFNULL(pncvSubTotal, -1) <> @qvNcGravado
              OR IFNULL(pncvCargosFijos, -1) <> @qvNcCargosGravados
              OR IFNULL(pncvExento, -1) <> @qvNcMonto + @qvNcCargos - @qvNcGravado - @qvNcCargosGravados))
     OR LEAST(IFNULL(pncvMonto, 0), IFNULL(pncvExento, 0), IFNULL(pncvImpuesto, 0), IFNULL(pncvSubTotal, 0),
              IFNULL(pncvTotal, 0), IFNULL(pncvCargosFijos, 0)) < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -36 AS Resultado;
    LEAVE proc;
  END IF;

  SELECT IFNULL(SUM(lnComision), 0) INTO vComision FROM tmpNcLineas;
  IF IFNULL(pncvTieneProductos, 0) = 0 THEN
    SELECT lnDto, lnBon INTO vDto, vBon FROM tmpNcLineas ORDER BY lnNro LIMIT 1;
  END IF;
  SET @qvNcCodigo = -1;
  INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, ncvVendedorId, tpfTipoFacturaId, depDepositoId,
      fvtFacturaVentaId, ncvTieneProductos, ncvConcepto, ncvMonto, ncvDto, ncvBonif, ncvComision, ncvExento,
      ncvSubTotal, ncvTotalIva, ncvCargosFijos, ncvTotal, ncvNota, sucSucursalId)
    VALUES (CURDATE(), pcliClienteId, NULLIF(pncvVendedorId, 0), ptpfTipoFacturaId, NULLIF(pDepositoId, 0), vFactura,
           IF(IFNULL(pncvTieneProductos, 0) <> 0, 1, 0), NULLIF(pncvConcepto, ''), IFNULL(pncvMonto, 0),
           IFNULL(vDto, 0), IFNULL(vBon, 0), vComision,
           IFNULL(pncvExento, 0), IFNULL(pncvSubTotal, 0), IFNULL(pncvImpuesto, 0), IFNULL(pncvCargosFijos, 0),
           IFNULL(pncvTotal, 0), NULLIF(pncvNota, ''), fnSucursalSesion());
  SET vId = LAST_INSERT_ID();

  SET @qvNcCodigo = -6;
  INSERT INTO vel_renglonnotacredito (ncvNotaCreditoId, rfvRenglonFacVentaId, prdProductoId, mncMotivoNotaCreditoId,
      dspDespachoId, rnvCantidad, rnvPrecioUnitario, rnvDto, rnvBonif, rnvPrecioConDto, rnvPrecioFinal, rnvComision,
      rnvSubTotal, rnvTotal, rnvCargoFijo, rnvAlicuota)
    SELECT vId, l.lnReng, IFNULL(r.prdProductoId, l.lnProd), l.lnMotivo, r.dspDespachoId, l.lnCant, l.lnPrecio, l.lnDto,
           l.lnBon, l.lnPrecioDto, l.lnPrecioImp, l.lnComision, l.lnSubTotal, l.lnTotal, l.lnCargo,
           IFNULL((SELECT i.impAlicuota FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
                    WHERE p.prdProductoId = IFNULL(r.prdProductoId, l.lnProd)), 0)
      FROM tmpNcLineas l LEFT JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = l.lnReng
     ORDER BY l.lnNro;

  SET @qvNcCodigo = -7;
  INSERT INTO vel_notacreditoimpuesto (ncvNotaCreditoId, impImpuestoId, invAlicuota, invBase, invTotal)
    SELECT vId, fnXmlEntero(xfXml, 'pID'), IFNULL(fnXmlDecimal(xfXml, 'pAlicuota'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'pBase'), 0), IFNULL(fnXmlDecimal(xfXml, 'pTotal'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'ncImpuestos' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE invBase = invBase + VALUES(invBase), invTotal = invTotal + VALUES(invTotal);

  SET @qvNcCodigo = -1;
  CALL setVentaNotaCreditoStock(vId, 1, 'NOTA DE CRÉDITO DE VENTA');
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- The header of a stored note that has no number nor printing date. A note with products keeps
-- its customer (its lines are that customer's invoice lines). The taxes of a concept note are
-- replaced by the ticked ones (<ROOT><File ImpID="1"/></ROOT>) at their rate of the note's net
-- amount, and its totals recomputed: taxed when a tax is ticked, exempt when none is.
-- intNCId: the note's id, or -1 numbered, -2 printed or annulled, -3 not found, -4 another
-- customer for a note with products, -7 the taxes, -20 no right, -23 sent to the agency without
-- its code stored, -30 a letter the firm does not issue to the buyer (a note of a stored invoice
-- keeps the invoice's), -31 a credited invoice of another letter than the note's.
CREATE OR REPLACE PROCEDURE updateVentaNotaCredito(IN ncvNotaCreditoId INT, IN dtmFecha VARCHAR(100),
    IN cliClienteId INT, IN intVendedorId INT, IN tpfTipoFacturaId INT, IN strXML LONGTEXT, IN intMotivoId INT,
    IN Descrip LONGTEXT, IN strXMLImpuestos LONGTEXT, OUT intNCId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId INT DEFAULT ncvNotaCreditoId;
  DECLARE vCli INT DEFAULT cliClienteId;
  DECLARE vNro, vAnulada, vProductos, vCliActual, vTipo INT;
  DECLARE vSinCae TINYINT DEFAULT 0;
  DECLARE vImpreso DATETIME;
  DECLARE vNeto, vIva DECIMAL(19,4);
  DECLARE vFecha DATE DEFAULT IF(dtmFecha REGEXP '^[0-9]{8}$', STR_TO_DATE(dtmFecha, '%Y%m%d'), NULL);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNCId = -7;
  END;
  IF NOT fnSesionTieneMenu('mnVentasMOdificarNotaCredito') THEN
    SET intNCId = -20;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('ncImpIds', strXMLImpuestos, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT n.ncvNroFactura, n.ncvFechaImpresion, n.ncvAnulada, n.ncvTieneProductos, n.cliClienteId,
         n.ncvSubTotal + n.ncvExento, fnAfipEnviadoSinCae(n.ncvTransAfip, n.ncvCae)
    INTO vNro, vImpreso, vAnulada, vProductos, vCliActual, vNeto, vSinCae
    FROM vel_notacreditoventa n WHERE n.ncvNotaCreditoId = vId FOR UPDATE;
  SET intNCId = CASE
      WHEN vCliActual IS NULL THEN -3
      WHEN vSinCae THEN -23
      WHEN vNro IS NOT NULL THEN -1
      WHEN vImpreso IS NOT NULL OR vAnulada <> 0 THEN -2
      WHEN vProductos <> 0 AND IFNULL(vCli, 0) <> vCliActual THEN -4
      ELSE vId END;
  IF intNCId < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    LEAVE proc;
  END IF;
  SET vTipo = IFNULL(NULLIF(tpfTipoFacturaId, 0), (SELECT n.tpfTipoFacturaId FROM vel_notacreditoventa n
                                                     WHERE n.ncvNotaCreditoId = vId));
  IF EXISTS (SELECT 1 FROM vel_renglonnotacredito rn JOIN vel_renglonfacventa r ON r.rfvRenglonFacVentaId = rn.rfvRenglonFacVentaId
               JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
              WHERE rn.ncvNotaCreditoId = vId AND f.tpfTipoFacturaId <> vTipo) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNCId = -31;
    LEAVE proc;
  END IF;
  SELECT fnEmpresaEmiteTipo(vCli, vTipo)
         OR EXISTS (SELECT 1 FROM vel_notacreditoventa n JOIN vel_facturaventa f ON f.fvtFacturaVentaId = n.fvtFacturaVentaId
                     WHERE n.ncvNotaCreditoId = vId AND f.tpfTipoFacturaId = vTipo)
    INTO @qvLetraOk;
  IF NOT @qvLetraOk THEN  -- only a note of a stored invoice keeps an old letter
    IF vPropia THEN ROLLBACK; END IF;
    SET intNCId = -30;
    LEAVE proc;
  END IF;
  UPDATE vel_notacreditoventa n
     SET n.ncvFecha = IFNULL(vFecha, n.ncvFecha), n.cliClienteId = vCli, n.ncvVendedorId = NULLIF(intVendedorId, 0),
         n.tpfTipoFacturaId = vTipo, n.mncMotivoNotaCreditoId = NULLIF(intMotivoId, 0),
         n.ncvConcepto = NULLIF(LEFT(Descrip, 2000), '')
   WHERE n.ncvNotaCreditoId = vId;
  IF vProductos = 0 THEN
    DELETE FROM vel_notacreditoimpuesto WHERE vel_notacreditoimpuesto.ncvNotaCreditoId = vId;
    INSERT IGNORE INTO vel_notacreditoimpuesto (ncvNotaCreditoId, impImpuestoId, invAlicuota, invBase, invTotal)
      SELECT vId, i.impImpuestoId, i.impAlicuota, vNeto, fnPorcentajeAlCentavo(vNeto, i.impAlicuota)
        FROM tmpXmlFilas x JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
       WHERE x.xfLista = 'ncImpIds' ORDER BY x.xfNro;
    SELECT IFNULL(SUM(invTotal), 0) INTO vIva FROM vel_notacreditoimpuesto WHERE vel_notacreditoimpuesto.ncvNotaCreditoId = vId;
    UPDATE vel_notacreditoventa n
       SET n.ncvTotalIva = vIva,
           n.ncvSubTotal = IF(EXISTS (SELECT 1 FROM vel_notacreditoimpuesto x WHERE x.ncvNotaCreditoId = vId), vNeto, 0),
           n.ncvExento = IF(EXISTS (SELECT 1 FROM vel_notacreditoimpuesto x WHERE x.ncvNotaCreditoId = vId), 0, vNeto),
           n.ncvTotal = vNeto + vIva + n.ncvCargosFijos
     WHERE n.ncvNotaCreditoId = vId;
    UPDATE vel_renglonnotacredito r
       SET r.rnvPrecioFinal = vNeto + vIva, r.rnvTotal = vNeto + vIva,
           r.rnvSubTotal = IF(vIva <> 0 OR EXISTS (SELECT 1 FROM vel_notacreditoimpuesto x WHERE x.ncvNotaCreditoId = vId), vNeto, 0)
     WHERE r.ncvNotaCreditoId = vId;
  END IF;
  IF vPropia THEN COMMIT; END IF;
END$$

-- Deletes a note that has no number nor printing date, and takes its goods out again.
-- Result: the note's id, or -1 numbered, -2 printed, -3 used by a collection, -4 not found,
-- -20 no right, -23 sent to the agency without its code stored.
CREATE OR REPLACE PROCEDURE deleteVentasNotaCredito(IN intId INT, IN strXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vNro, vCodigo, vExiste INT;
  DECLARE vSinCae TINYINT DEFAULT 0;
  DECLARE vImpreso DATETIME;
  DECLARE vCancelado DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasEliminarNotaCredito') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT 1, ncvNroFactura, ncvFechaImpresion, ncvMontoCancelado, fnAfipEnviadoSinCae(ncvTransAfip, ncvCae)
    INTO vExiste, vNro, vImpreso, vCancelado, vSinCae
    FROM vel_notacreditoventa WHERE ncvNotaCreditoId = intId FOR UPDATE;
  SET vCodigo = CASE
      WHEN vExiste IS NULL THEN -4
      WHEN vSinCae THEN -23
      WHEN vNro IS NOT NULL THEN -1
      WHEN vImpreso IS NOT NULL THEN -2
      WHEN vCancelado <> 0 OR fnVentasNcAplicada(intId) THEN -3
      ELSE 0 END;
  IF vCodigo < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  IF (SELECT ncvAnulada FROM vel_notacreditoventa WHERE ncvNotaCreditoId = intId) = 0 THEN
    CALL setVentaNotaCreditoStock(intId, -1, 'NOTA DE CRÉDITO DE VENTA ELIMINADA');
  END IF;
  UPDATE vel_stockmovimientos SET ncvNotaCreditoId = NULL WHERE ncvNotaCreditoId = intId;
  DELETE FROM vel_notacreditoventa WHERE ncvNotaCreditoId = intId;
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- Annuls a live note and takes its goods out again. Result: the note's id, or -1 electronic,
-- -2 used by a collection, -3 annulled before, -4 of a fiscal printer, -5 not found, -20 no right,
-- -23 sent to the agency without its code stored.
CREATE OR REPLACE PROCEDURE anularVentasNotaDeCredito(IN intId INT, IN strXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo, vExiste, vAnulada, vTipoPv, vTrans INT;
  DECLARE vCae VARCHAR(14);
  DECLARE vCancelado DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasAnularNotaCredito') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT 1, n.ncvAnulada, n.ncvCae, n.ncvTransAfip, n.ncvMontoCancelado, p.ppvTipoPtoVtaId
    INTO vExiste, vAnulada, vCae, vTrans, vCancelado, vTipoPv
    FROM vel_notacreditoventa n LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
   WHERE n.ncvNotaCreditoId = intId FOR UPDATE;
  SET vCodigo = CASE
      WHEN vExiste IS NULL THEN -5
      WHEN vAnulada <> 0 THEN -3
      WHEN fnAfipEnviadoSinCae(vTrans, vCae) THEN -23
      WHEN vCae IS NOT NULL OR vTrans <> 0 OR vTipoPv = 3 THEN -1
      WHEN vTipoPv = 2 THEN -4
      WHEN vCancelado <> 0 OR fnVentasNcAplicada(intId) THEN -2
      ELSE 0 END;
  IF vCodigo < 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notacreditoventa SET ncvAnulada = 1 WHERE ncvNotaCreditoId = intId;
  CALL setVentaNotaCreditoStock(intId, -1, 'NOTA DE CRÉDITO DE VENTA ANULADA');
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- Stores the agency's code, number, dates and point of sale with a note imported from the agency
-- and records the number in the series. 1 stored (or held already, fnAfipImportadoGuardado), 0
-- nothing to store, -1 the note already has another number, -2 the number is in use in that series
-- (or another note holds the voucher), -20 refused.
CREATE OR REPLACE PROCEDURE setNotaCreditoVentasCaeImport(IN pId INT, IN pCae VARCHAR(20), IN pNro VARCHAR(20),
                                                          IN pFechaVto VARCHAR(20), IN pFecha VARCHAR(20),
                                                          IN pPuntoVenta INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vTipo, vNroActual, vExiste, vPtoActual, vGuardado INT;
  DECLARE vCaeActual VARCHAR(20);
  DECLARE vNro BIGINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pId, 0) <= 0 OR TRIM(pNro) NOT REGEXP '^[0-9]{1,9}$' THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SET vNro = CAST(TRIM(pNro) AS UNSIGNED);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT 1, tpfTipoFacturaId, ncvNroFactura, ncvCae, pvtPuntoVentaId INTO vExiste, vTipo, vNroActual, vCaeActual, vPtoActual
    FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId FOR UPDATE;
  IF vExiste IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SET vGuardado = fnAfipImportadoGuardado(vNroActual, vCaeActual, vPtoActual, vNro, LEFT(TRIM(pCae), 14), pPuntoVenta);
  IF vGuardado IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vGuardado AS Resultado;
    LEAVE proc;
  END IF;
  -- The voucher belongs to one note: its number in the series, or its code and number on a note
  -- stored before its point of sale was, are another note's (read under lock).
  IF EXISTS (SELECT 1 FROM vel_notacreditoventa WHERE ncvNotaCreditoId <> pId
                AND ((pvtPuntoVentaId <=> NULLIF(pPuntoVenta, 0) AND tpfTipoFacturaId = vTipo AND ncvNroFactura = vNro)
                     OR (ncvCae = LEFT(TRIM(pCae), 14) AND ncvNroFactura = vNro)) LOCK IN SHARE MODE) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notacreditoventa
     SET ncvCae = LEFT(TRIM(pCae), 14), ncvNroFactura = vNro, pvtPuntoVentaId = NULLIF(pPuntoVenta, 0), ncvTransAfip = 1,
         ncvFechaVto = IF(pFechaVto REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaVto, '%Y%m%d'), NULL),
         ncvFecha = IF(pFecha REGEXP '^[0-9]{8}$', STR_TO_DATE(pFecha, '%Y%m%d'), ncvFecha)
   WHERE ncvNotaCreditoId = pId;
  CALL setNumeracionUsado('NC', NULLIF(pPuntoVenta, 0), vTipo, vNro);
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$
DELIMITER ;
