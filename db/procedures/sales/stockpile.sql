DELIMITER $$
-- Stockpile sales: goods sold and paid now, delivered later in parts on stockpile delivery notes
-- (reason 16), returned on stockpile returns (reason 2), and an ordinary invoice's goods
-- delivered on a delivery note against it (reason 17, stored by "addVentasOtrosRemitos").
--
-- A stockpile sale is an invoice with fvtTipoAcopio 1 to 4. What each of its lines has delivered
-- is rfvRemitidos, kept by the notes that link their lines to it (rfvRenglonFacVentaId) and
-- changed only while the sale's row is locked; the money delivered is the sum of the delivery
-- lines' amounts less the returns' (fnVentasAcopioRemitido). A kind-4 delivery first issues an
-- invoice of the delivered lines that only charges (its lines "SinEntrega": the note moves the
-- goods), which "addVentaFacturaAcopioCobrada" ties to the sale and settles: the goods were
-- paid with the sale.

-- ---------------------------------------------------------------------------------------------
-- Amounts and quantities.

-- The money delivered against a stockpile sale: deliveries less returns.
CREATE OR REPLACE FUNCTION fnVentasAcopioRemitido(pId INT) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(IF(r.rmvTipo = 2, -1, 1) * rr.rrvTotal)
                   FROM vel_remitoventa r JOIN vel_renglonremventa rr ON rr.rmvRemitoVentaId = r.rmvRemitoVentaId
                  WHERE r.fvtFacturaVentaId = pId AND r.rmvTipo IN (16, 2)), 0);
END$$

-- What an invoice line counts as delivered: its deliveries, and for an ordinary invoice the
-- goods of its own delivery note once that note was printed (an unprinted one is replaced by
-- the first delivery against the invoice).
CREATE OR REPLACE FUNCTION fnRenglonFacturaRemitido(pRengId INT) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT l.rfvRemitidos + IFNULL((SELECT SUM(rr.rrvCantidad) FROM vel_renglonremventa rr
                                                   JOIN vel_remitoventa r ON r.rmvRemitoVentaId = rr.rmvRemitoVentaId
                                                  WHERE rr.rfvRenglonFacVentaId = l.rfvRenglonFacVentaId
                                                    AND r.rmvRemitoVentaId = f.rmvRemitoVentaId
                                                    AND (r.rmvFechaImpresion IS NOT NULL OR IFNULL(r.rmvNroFactura, 0) <> 0)), 0)
                   FROM vel_renglonfacventa l JOIN vel_facturaventa f ON f.fvtFacturaVentaId = l.fvtFacturaVentaId
                  WHERE l.rfvRenglonFacVentaId = pRengId), 0);
END$$

-- Whether an ordinary invoice still has goods to deliver on a delivery note against it.
CREATE OR REPLACE FUNCTION fnFacturaPorRemitir(pId INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_renglonfacventa l
                  WHERE l.fvtFacturaVentaId = pId AND l.rfvAcopio = 0 AND l.rfvSinEntrega = 0
                    AND l.rfvCantidad > fnRenglonFacturaRemitido(l.rfvRenglonFacVentaId));
END$$

-- Moves the delivered quantity (rfvRemitidos) of the sale lines a note's lines link to, by the
-- note's quantities times pSigno. The caller holds the sale's row locked. A line that links to
-- another invoice's line is an error.
CREATE OR REPLACE PROCEDURE setVentasAcopioRemitidos(IN pRemitoId INT, IN pFacturaId INT, IN pSigno INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the note
BEGIN
  IF EXISTS (SELECT 1 FROM vel_renglonremventa rr
               LEFT JOIN vel_renglonfacventa l ON l.rfvRenglonFacVentaId = rr.rfvRenglonFacVentaId
              WHERE rr.rmvRemitoVentaId = pRemitoId AND rr.rfvRenglonFacVentaId IS NOT NULL
                AND (l.fvtFacturaVentaId IS NULL OR l.fvtFacturaVentaId <> pFacturaId)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglón de otra factura';
  END IF;
  UPDATE vel_renglonfacventa l
    JOIN (SELECT rfvRenglonFacVentaId, SUM(rrvCantidad) AS q FROM vel_renglonremventa
           WHERE rmvRemitoVentaId = pRemitoId AND rfvRenglonFacVentaId IS NOT NULL GROUP BY rfvRenglonFacVentaId) t
      ON t.rfvRenglonFacVentaId = l.rfvRenglonFacVentaId
     SET l.rfvRemitidos = l.rfvRemitidos + pSigno * t.q;
END$$

-- ---------------------------------------------------------------------------------------------
-- Readers.

-- What is still owed of an invoice (its instalments less what was paid of them).
CREATE OR REPLACE PROCEDURE getVentasSaldoFacturaByFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(cuvMonto - cuvPagado), 0) AS Saldo FROM vel_cuotasventa WHERE fvtFacturaVentaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasImporteAcopioRemitido(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fnVentasAcopioRemitido(pId) AS Remitido;
END$$

CREATE OR REPLACE PROCEDURE getFacturaVentaByRemitoID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fvtFacturaVentaId FROM vel_remitoventa WHERE rmvRemitoVentaId = pId AND fvtFacturaVentaId IS NOT NULL;
END$$

-- A customer's stockpile sales with something left to deliver (pTipoDoc 0: every invoice type).
CREATE OR REPLACE PROCEDURE getVentasAcopiosPendByCliIdTipoDocId(IN pCliId INT, IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fvtFacturaVentaId,
         CONCAT(t.tptLetra, ' ', IF(IFNULL(f.fvtNroFactura, 0) = 0, CONCAT('S/N ', f.fvtFacturaVentaId), f.fvtNroFactura),
                ' - ', DATE_FORMAT(f.fvtFecha, '%d/%m/%Y'), ' - ',
                ELT(f.fvtTipoAcopio, 'ACOPIO CERRADO', 'ACOPIO ABIERTO', 'ACOPIO LISTA', 'ACOPIO DE LISTA SIN FACTURA!'),
                ' - $ ', REPLACE(FORMAT(f.fvtTotal - fnVentasAcopioRemitido(f.fvtFacturaVentaId), 2, 'de_DE'), ' ', '')) AS texto
    FROM vel_facturaventa f JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
   WHERE f.cliClienteId = pCliId AND f.fvtTipoAcopio BETWEEN 1 AND 4 AND f.fvtAnulada = 0
     AND (IFNULL(pTipoDoc, 0) = 0 OR f.tpfTipoFacturaId = pTipoDoc)
     AND f.fvtTotal - fnVentasAcopioRemitido(f.fvtFacturaVentaId) > 0
   ORDER BY f.fvtFacturaVentaId;
END$$

-- The lines a stockpile sale offers for delivery: the invoice's own lines (kinds 1 and 2) or its
-- goods list (kinds 3 and 4). Precio is the unit price after discount and bonus, VAT included.
CREATE OR REPLACE PROCEDURE getVentasAcopioLineas(IN pId INT, IN pAcopio TINYINT)
  READS SQL DATA SQL SECURITY INVOKER  -- only from the two readers below
BEGIN
  SELECT l.prdProductoId, l.rfvRenglonFacVentaId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo,
         IFNULL((SELECT pp.prpCodigoProveedor FROM vel_productoproveedor pp WHERE pp.prdProductoId = l.prdProductoId
                  ORDER BY pp.prpCodigoProveedor IS NULL, pp.proProveedorId LIMIT 1), '') AS prpCodigoProveedor,
         p.prdNombre, l.rfvPRECIODTOBONIVA, l.rfvCantidad, l.rfvTotal, l.rfvRemitidos
    FROM vel_renglonfacventa l JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
   WHERE l.fvtFacturaVentaId = pId AND l.rfvAcopio = pAcopio
   ORDER BY l.rfvRenglonFacVentaId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonesFacturaByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasAcopioLineas(pId, 0);
END$$

CREATE OR REPLACE PROCEDURE getRenglonesFacturaAcopioByFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasAcopioLineas(pId, 1);
END$$

-- A stored stockpile note's header with its sale and the invoice it generated.
CREATE OR REPLACE PROCEDURE getVentasRemitoAcopioById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fvtTipoAcopio, r.rmvRemitoVentaId, r.cliClienteId, r.rmvFecha, IFNULL(r.rmvNroAcopio, 0) AS rmvNroAcopio,
         r.rmvTipo, IFNULL(r.rmvNota, '') AS rmvNota, r.rmvCantidadBultos, r.rmvValor, r.depDepositoId,
         IFNULL(r.rmvNroFactura, 0) AS rmvNroFactura, r.rmvFechaImpresion, r.rmvTransporteId,
         IFNULL(r.rmvProveedorId, 0) AS rmvProveedorId, r.sucSucursalId, c.cliNombre,
         CONCAT(t.tptLetra, ' ', IF(IFNULL(f.fvtNroFactura, 0) = 0, CONCAT('S/N ', f.fvtFacturaVentaId), f.fvtNroFactura),
                ' - ', DATE_FORMAT(f.fvtFecha, '%d/%m/%Y')) AS Factura,
         IFNULL(r.rmvFacturaGeneradaId, 0) AS FacturaVentaId,
         IF(IFNULL(r.rmvNroFactura, 0) = 0, CONCAT('S/N ', r.rmvRemitoVentaId), r.rmvNroFactura) AS Remito,
         r.fvtFacturaVentaId
    FROM vel_remitoventa r
    JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
    LEFT JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
   WHERE r.rmvRemitoVentaId = pId AND r.rmvTipo = 16;
END$$

-- A stockpile note's lines for a return: what the note delivered of each line (rrvCantidad), at
-- the unit price it delivered at (so that a return gives back the amount it took), and what the
-- sale line has delivered in all.
CREATE OR REPLACE PROCEDURE getRenglonesRemitoAcopioByRemitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rr.prdProductoId, IFNULL(rr.rfvRenglonFacVentaId, 0) AS rfvRenglonFacVentaId,
         fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo,
         IFNULL((SELECT pp.prpCodigoProveedor FROM vel_productoproveedor pp WHERE pp.prdProductoId = rr.prdProductoId
                  ORDER BY pp.prpCodigoProveedor IS NULL, pp.proProveedorId LIMIT 1), '') AS prpCodigoProveedor,
         p.prdNombre, IFNULL(l.rfvPrecioUnitario, rr.rrvPrecioU) AS rfvPrecioUnitario, IFNULL(l.rfvDescuento, 0) AS rfvDto,
         rr.rrvPrecioU AS rfvPrecioSinIva, IFNULL(l.rfvCantidad, rr.rrvCantidad) AS rfvCantidad,
         IFNULL(l.rfvSubTotal, rr.rrvTotal) AS rfvSubTotal, IFNULL(l.rfvRemitidos, rr.rrvCantidad) AS rfvRemitidos,
         rr.rrvCantidad
    FROM vel_renglonremventa rr
    JOIN vel_remitoventa r ON r.rmvRemitoVentaId = rr.rmvRemitoVentaId
    JOIN vel_productos p ON p.prdProductoId = rr.prdProductoId
    LEFT JOIN vel_renglonfacventa l ON l.rfvRenglonFacVentaId = rr.rfvRenglonFacVentaId
   WHERE rr.rmvRemitoVentaId = pId AND r.rmvTipo = 16
   ORDER BY rr.rrvRenglonRemVentaId;
END$$

-- The same for a list stockpile (kind 3): its lines are the goods list's, read the same way.
CREATE OR REPLACE PROCEDURE getRenglonesRemitoAcopioListaByRemitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getRenglonesRemitoAcopioByRemitoId(pId);
END$$

-- The quantity of a product delivered so far against a stockpile sale (less what came back).
CREATE OR REPLACE PROCEDURE getStockRemitidoByAcopioId(IN pAcopioId INT, IN pProdId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(SUM(IF(r.rmvTipo = 2, -1, 1) * rr.rrvCantidad), 0) AS Remitido
    FROM vel_remitoventa r JOIN vel_renglonremventa rr ON rr.rmvRemitoVentaId = r.rmvRemitoVentaId
   WHERE r.fvtFacturaVentaId = pAcopioId AND r.rmvTipo IN (16, 2) AND rr.prdProductoId = pProdId;
END$$

-- An ordinary invoice's lines that deliver goods, with what each has delivered so far.
CREATE OR REPLACE PROCEDURE getRenglonesFacturaRemitirByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT l.prdProductoId, l.rfvRenglonFacVentaId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo,
         IFNULL((SELECT pp.prpCodigoProveedor FROM vel_productoproveedor pp WHERE pp.prdProductoId = l.prdProductoId
                  ORDER BY pp.prpCodigoProveedor IS NULL, pp.proProveedorId LIMIT 1), '') AS prpCodigoProveedor,
         p.prdNombre, l.rfvCantidad, fnRenglonFacturaRemitido(l.rfvRenglonFacVentaId) AS rfvRemitidos, l.rfvPrecioSinIva
    FROM vel_renglonfacventa l
    JOIN vel_facturaventa f ON f.fvtFacturaVentaId = l.fvtFacturaVentaId
    JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
   WHERE l.fvtFacturaVentaId = pId AND f.fvtTipoAcopio = 0 AND f.fvtAnulada = 0 AND l.rfvAcopio = 0 AND l.rfvSinEntrega = 0
   ORDER BY l.rfvRenglonFacVentaId;
END$$

-- ---------------------------------------------------------------------------------------------
-- Storing.

-- Stores a stockpile delivery note (reason 16) against a paid stockpile sale. Result: the note's
-- id; -1 header (or a kind-4 delivery without its issued invoice), -2 a line, -3 package lines,
-- -4 stock, -5 the note is longer than 512 characters, -6 the sale still owes
-- ("EL ACOPIO AUN NO FUE CANCELADO"), -7 a line of a kind-1 or kind-2 stockpile beyond what it
-- sold, -8 the balance would fall below -10 ("Saldo insuficiente"), -9 no such stockpile sale of
-- the customer, -20 no right.
CREATE OR REPLACE PROCEDURE addVentasAcopiosRemitos(IN pcliClienteId INT, IN prmvTipo INT, IN prmvNota TEXT,
    IN prmvCantidadBultos DECIMAL(19,4), IN prmvValor DECIMAL(19,4), IN pdepDepositoId INT, IN prmvTransporteId INT,
    IN prmvProveedorId INT, IN RenglonesXML LONGTEXT, IN RengDescripXML LONGTEXT, IN ptpfTipoFacturaId INT,
    IN pfvtFacturaVentaId INT, IN pfvtFacturaAcoVentaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vSale, vKind, vCli, vAnulada, vCodigo, vNro INT;
  DECLARE vTotal DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvOrmCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasRemitoVentaFacAcopio') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF CHAR_LENGTH(IFNULL(prmvNota, '')) > 512 THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvOrmCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_remitoventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  -- The sale's row is the lock every delivery and return of it waits on.
  SELECT fvtFacturaVentaId, fvtTipoAcopio, cliClienteId, fvtAnulada, fvtTotal
    INTO vSale, vKind, vCli, vAnulada, vTotal
    FROM vel_facturaventa WHERE fvtFacturaVentaId = pfvtFacturaVentaId FOR UPDATE;
  SET vCodigo = CASE
    WHEN vSale IS NULL OR vKind NOT BETWEEN 1 AND 4 OR vAnulada <> 0 OR NOT (vCli <=> pcliClienteId) THEN -9
    WHEN (SELECT IFNULL(SUM(cuvMonto - cuvPagado), 0) FROM vel_cuotasventa WHERE fvtFacturaVentaId = vSale) > 0 THEN -6
    WHEN vKind = 4 AND NOT EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId = pfvtFacturaAcoVentaId
                                     AND cliClienteId = vCli AND fvtTipoAcopio = 0) THEN -1
    ELSE 0 END;
  IF vCodigo <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  SELECT COUNT(*) + 1 INTO vNro FROM vel_remitoventa WHERE fvtFacturaVentaId = vSale AND rmvTipo = 16;
  INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, rmvProveedorId, depDepositoId, rmvTransporteId,
      tpfTipoFacturaId, fvtFacturaVentaId, rmvFacturaGeneradaId, rmvNroAcopio, rmvNota, rmvCantidadBultos, rmvValor,
      sucSucursalId)
    VALUES (CURDATE(), 16, vCli, NULLIF(prmvProveedorId, 0), NULLIF(pdepDepositoId, 0), NULLIF(prmvTransporteId, 0),
            NULLIF(ptpfTipoFacturaId, 0), vSale, IF(vKind = 4, pfvtFacturaAcoVentaId, NULL), vNro, NULLIF(prmvNota, ''),
            IFNULL(prmvCantidadBultos, 0), IFNULL(prmvValor, 0), fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  CALL setVentasOtrosRemitosDetalle(vId, NULLIF(pdepDepositoId, 0), 1, RenglonesXML, RengDescripXML,
       CONCAT('REMITO DE ACOPIO ', vId));
  SET @qvOrmCodigo = -2;
  -- A closed stockpile delivers only the lines it sold.
  IF vKind = 1 AND EXISTS (SELECT 1 FROM vel_renglonremventa WHERE rmvRemitoVentaId = vId AND rfvRenglonFacVentaId IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglón agregado a un acopio cerrado';
  END IF;
  CALL setVentasAcopioRemitidos(vId, vSale, 1);
  SET vCodigo = CASE
    WHEN vKind IN (1, 2) AND EXISTS (SELECT 1 FROM vel_renglonfacventa l JOIN vel_renglonremventa rr
                                        ON rr.rfvRenglonFacVentaId = l.rfvRenglonFacVentaId
                                      WHERE rr.rmvRemitoVentaId = vId AND l.rfvRemitidos > l.rfvCantidad) THEN -7
    WHEN vTotal - fnVentasAcopioRemitido(vSale) < -10 THEN -8
    ELSE 0 END;
  IF vCodigo <> 0 THEN
    SET @qvOrmCodigo = vCodigo;  -- the handler undoes the note and answers the code
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Remito de acopio rechazado';
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Stores a stockpile return: the goods come back into pDeposito on a note of reason 2 tied to
-- the stockpile sale; each line links to the sale line it returns (vRengID) and lowers what that
-- line delivered. Result: the note's id; -1 header, -2 a line (a negative quantity among them),
-- -4 stock, -5 the note is too long, -7 more than was delivered (of a line, or of a product on
-- the sale), -9 no such stockpile sale of the customer, -20 no right.
CREATE OR REPLACE PROCEDURE addVentaRemitoDevolucionAcopio(IN prmcFecha VARCHAR(8), IN prmcNota TEXT, IN prmcTipo INT,
    IN prmcDepositoId INT, IN prmcNro VARCHAR(10), IN pcliClienteId INT, IN prmcValor DECIMAL(19,4),
    IN RenglonesXML LONGTEXT, IN pmotMotivoOtrosRemitoId INT, IN pfvtFacturaVentaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vSale, vKind, vCli, vAnulada, vCodigo INT;
  DECLARE vFecha DATE;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvOrmCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasRemitoVentaAcopioDevolucion') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF CHAR_LENGTH(IFNULL(prmcNota, '')) > 512 THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvOrmCodigo = -1;
  SET vFecha = IFNULL(STR_TO_DATE(NULLIF(prmcFecha, ''), '%Y%m%d'), CURDATE());
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_remitoventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SELECT fvtFacturaVentaId, fvtTipoAcopio, cliClienteId, fvtAnulada INTO vSale, vKind, vCli, vAnulada
    FROM vel_facturaventa WHERE fvtFacturaVentaId = pfvtFacturaVentaId FOR UPDATE;
  IF vSale IS NULL OR vKind NOT BETWEEN 1 AND 4 OR vAnulada <> 0 OR NOT (vCli <=> pcliClienteId)
     OR IFNULL(pmotMotivoOtrosRemitoId, 0) <> 2 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, depDepositoId, fvtFacturaVentaId, rmvNota, rmvValor,
      sucSucursalId)
    VALUES (vFecha, 2, vCli, NULLIF(prmcDepositoId, 0), vSale, NULLIF(prmcNota, ''), IFNULL(prmcValor, 0),
            fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  CALL setVentasOtrosRemitosDetalle(vId, NULLIF(prmcDepositoId, 0), 1, RenglonesXML, NULL,
       CONCAT('DEVOLUCIÓN DE ACOPIO ', vId));
  SET @qvOrmCodigo = -2;
  CALL setVentasAcopioRemitidos(vId, vSale, -1);
  SET vCodigo = IF(EXISTS (SELECT 1 FROM vel_renglonfacventa l JOIN vel_renglonremventa rr
                              ON rr.rfvRenglonFacVentaId = l.rfvRenglonFacVentaId
                            WHERE rr.rmvRemitoVentaId = vId AND l.rfvRemitidos < 0)
                   OR EXISTS (SELECT 1 FROM (SELECT DISTINCT prdProductoId FROM vel_renglonremventa WHERE rmvRemitoVentaId = vId) d
                               WHERE (SELECT IFNULL(SUM(IF(r.rmvTipo = 2, -1, 1) * x.rrvCantidad), 0)
                                        FROM vel_remitoventa r JOIN vel_renglonremventa x ON x.rmvRemitoVentaId = r.rmvRemitoVentaId
                                       WHERE r.fvtFacturaVentaId = vSale AND r.rmvTipo IN (16, 2)
                                         AND x.prdProductoId = d.prdProductoId) < 0), -7, 0);
  IF vCodigo <> 0 THEN
    SET @qvOrmCodigo = vCodigo;  -- the handler undoes the return and answers the code
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Devolución rechazada';
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Ties the invoice a kind-4 delivery issued to its stockpile sale and settles its instalments:
-- the goods were paid with the sale. Result: the invoice's id; an error when it is no unnumbered
-- invoice of the sale's customer.
CREATE OR REPLACE PROCEDURE addVentaFacturaAcopioCobrada(IN pAcopioId INT, IN pFacturaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnVentasRemitoVentaFacAcopio') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para realizar esta operación.';
  END IF;
  UPDATE vel_facturaventa f JOIN vel_facturaventa a ON a.fvtFacturaVentaId = pAcopioId
     SET f.fvtAcopioFacturaId = a.fvtFacturaVentaId
   WHERE f.fvtFacturaVentaId = pFacturaId AND f.cliClienteId = a.cliClienteId AND a.fvtTipoAcopio = 4
     AND f.fvtTipoAcopio = 0 AND f.fvtNroFactura IS NULL;
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Factura de acopio inválida';
  END IF;
  -- The stockpile paid the goods; the IIBB perception the delivery's invoice charged stays owed.
  UPDATE vel_cuotasventa c JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId
     SET c.cuvPagado = GREATEST(c.cuvMonto - f.fvtPercepImporte, 0)
   WHERE c.fvtFacturaVentaId = pFacturaId;
  SELECT pFacturaId AS Resultado;
END$$

-- Undoes the settlement of an invoice a stockpile delivery issued, before the invoice is deleted
-- with its note. An invoice not issued out of a stockpile is left alone.
CREATE OR REPLACE PROCEDURE delVentaFacturaAcopioCobrada(IN pFacturaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnVentasRemitoVentaFacAcopioEliminar') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para realizar esta operación.';
  END IF;
  UPDATE vel_cuotasventa c JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId
     SET c.cuvPagado = 0
   WHERE f.fvtFacturaVentaId = pFacturaId AND fnFacturaGeneradaPorAcopio(pFacturaId)
     AND NOT EXISTS (SELECT 1 FROM vel_cobrofactura cf WHERE cf.fvtFacturaVentaId = pFacturaId OR cf.cuvCuotaVentaId = c.cuvCuotaVentaId);
  SELECT pFacturaId AS Resultado;
END$$

-- Whether an invoice is one a kind-4 stockpile delivery issued: tied to a stockpile sale, no
-- stockpile itself, and every line only charging (its note delivered the goods).
CREATE OR REPLACE FUNCTION fnFacturaGeneradaPorAcopio(pId INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_facturaventa f JOIN vel_facturaventa a ON a.fvtFacturaVentaId = f.fvtAcopioFacturaId
                  WHERE f.fvtFacturaVentaId = pId AND f.fvtTipoAcopio = 0 AND a.fvtTipoAcopio BETWEEN 1 AND 4)
     AND NOT EXISTS (SELECT 1 FROM vel_renglonfacventa WHERE fvtFacturaVentaId = pId AND rfvSinEntrega = 0);
END$$
DELIMITER ;
