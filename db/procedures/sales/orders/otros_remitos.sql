DELIMITER $$
-- Other delivery notes: outgoing notes that do not come from a sales order (goods that leave a
-- warehouse for a customer or a supplier for a reason of the firm's own), stored by the stock-out
-- note window, the stock adjustment and the stockpile deliveries.
--
-- Lines arrive as <ROOT><File  ProductoID="12" Cant="2.5" />...</ROOT>, package lines as the
-- invoice's package text. When the note's reason moves stock, its lines leave the note's
-- warehouse (enter it, for an incoming reason) in the same transaction, each with its journal
-- row pointing at the note.

-- The lines and package lines of a note, and the stock its lines move (pMueve 1) in the
-- direction of the note's reason. Runs inside its caller's transaction and leaves in
-- @qvOrmCodigo the code of the step it is at.
CREATE OR REPLACE PROCEDURE setVentasOtrosRemitosDetalle(IN pId INT, IN pDep INT, IN pMueve TINYINT,
    IN RenglonesXML LONGTEXT, IN RengDescripXML LONGTEXT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  -- The note's reason gives the direction: an incoming reason (0) raises stock, any other lowers it.
  DECLARE vSigno INT DEFAULT -1;
  SELECT IF(m.motIngresoEgreso = 0, 1, -1) INTO vSigno
    FROM vel_remitoventa r JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.rmvTipo
   WHERE r.rmvRemitoVentaId = pId;
  SET @qvOrmCodigo = -2;
  CALL setXmlFilas('ormLineas', RenglonesXML, 'File');
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'ormLineas'
                AND (fnXmlEntero(xfXml, 'ProductoID') IS NULL OR fnXmlDecimal(xfXml, 'Cant') IS NULL
                     OR fnXmlDecimal(xfXml, 'Cant') < 0)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglón de remito sin producto o con cantidad inválida';
  END IF;
  -- A line that keeps its invoice line's price keeps its amount too: neither below 0 (the
  -- documents' rule of shared/importes.sql; the amount is the invoice's, for its own quantity).
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'ormLineas'
                AND LEAST(IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), IFNULL(fnXmlDecimal(xfXml, 'vrrcPrecioU'), 0)),
                          IFNULL(fnXmlDecimal(xfXml, 'Total'), IFNULL(fnXmlDecimal(xfXml, 'vrrcTotal'), 0))) < 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglón de remito con precio o importe negativo';
  END IF;
  -- A delivery or return against an invoice links each line to the invoice line it serves
  -- (RengID, vRengID on returns; 0 for a line added by hand) and keeps its price and amount.
  INSERT INTO vel_renglonremventa (rmvRemitoVentaId, prdProductoId, rrvCantidad, rfvRenglonFacVentaId, rrvPrecioU, rrvTotal)
    SELECT pId, fnXmlEntero(xfXml, 'ProductoID'), fnXmlDecimal(xfXml, 'Cant'),
           NULLIF(IFNULL(fnXmlEntero(xfXml, 'RengID'), IFNULL(fnXmlEntero(xfXml, 'vRengID'), 0)), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), IFNULL(fnXmlDecimal(xfXml, 'vrrcPrecioU'), 0)),
           IFNULL(fnXmlDecimal(xfXml, 'Total'), IFNULL(fnXmlDecimal(xfXml, 'vrrcTotal'), 0))
      FROM tmpXmlFilas WHERE xfLista = 'ormLineas' ORDER BY xfNro;

  SET @qvOrmCodigo = -3;
  CALL setVentasRemitoBultos(pId, RengDescripXML);

  IF pMueve THEN
    SET @qvOrmCodigo = -4;
    IF pDep IS NULL AND EXISTS (SELECT 1 FROM vel_renglonremventa WHERE rmvRemitoVentaId = pId) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El remito mueve stock y no tiene depósito';
    END IF;
    INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
      SELECT prdProductoId, pDep, vSigno * SUM(rrvCantidad) FROM vel_renglonremventa WHERE rmvRemitoVentaId = pId
       GROUP BY prdProductoId ORDER BY prdProductoId
      ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
    INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmvRemitoVentaId)
      SELECT prdProductoId, pDep, vSigno * rrvCantidad, pDescrip, pId FROM vel_renglonremventa
       WHERE rmvRemitoVentaId = pId ORDER BY rrvRenglonRemVentaId;
  END IF;
END$$

-- Stores a new other delivery note dated today. Result: the note's id; -1 header (an unknown
-- reason, customer, supplier, warehouse or carrier), -2 a line (no product, an unknown product or
-- a quantity that is not a number of zero or more), -3 package lines, -4 stock (no warehouse),
-- -5 the note is longer than its 512 characters, -20 no right. pfvtFacturaVentaId links the note
-- to the invoice (or stockpile sale) whose goods it delivers; 0 for none. With an invoice, each
-- line links to the invoice line RengID and adds to what it delivered (rfvRemitidos), never past
-- what it sold (-2).
CREATE OR REPLACE PROCEDURE addVentasOtrosRemitos(IN pcliClienteId INT, IN prmvTipo INT, IN prmvNota TEXT,
    IN prmvCantidadBultos DECIMAL(19,4), IN prmvValor DECIMAL(19,4), IN pdepDepositoId INT, IN prmvTransporteId INT,
    IN prmvProveedorId INT, IN RenglonesXML LONGTEXT, IN RengDescripXML LONGTEXT, IN ptpfTipoFacturaId INT,
    IN pfvtFacturaVentaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vFac INT;
  DECLARE vMueve TINYINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvOrmCodigo AS Resultado;
  END;
  -- The stock-out note window, the stock adjustment and the stockpile deliveries store here.
  IF NOT (fnSesionTieneMenu('mnStockRemitodeEgresoAgregar') OR fnSesionTieneMenu('mnStockStockAjuste')
          OR fnSesionTieneMenu('mnVentasRemitoVentaFacAcopio') OR fnSesionTieneMenu('mnVentasRemitoVentaFacturaCargar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF CHAR_LENGTH(IFNULL(prmvNota, '')) > 512 THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvOrmCodigo = -1;
  SELECT motImpactaStock INTO vMueve FROM vel_motivosotrosremitos WHERE motMotivoOtrosRemitoId = prmvTipo;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_remitoventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  -- A note that delivers an invoice's goods waits on the invoice's row, where every delivery
  -- of it keeps what its lines delivered.
  IF IFNULL(pfvtFacturaVentaId, 0) <> 0 THEN
    SELECT fvtFacturaVentaId INTO vFac FROM vel_facturaventa
     WHERE fvtFacturaVentaId = pfvtFacturaVentaId AND cliClienteId = pcliClienteId AND fvtAnulada = 0 FOR UPDATE;
    IF vFac IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Factura inexistente';
    END IF;
  END IF;
  INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, rmvProveedorId, depDepositoId, rmvTransporteId,
      tpfTipoFacturaId, fvtFacturaVentaId, rmvNota, rmvCantidadBultos, rmvValor, sucSucursalId)
    VALUES (CURDATE(), prmvTipo, NULLIF(pcliClienteId, 0), NULLIF(prmvProveedorId, 0), NULLIF(pdepDepositoId, 0),
            NULLIF(prmvTransporteId, 0), NULLIF(ptpfTipoFacturaId, 0), NULLIF(pfvtFacturaVentaId, 0),
            NULLIF(prmvNota, ''), IFNULL(prmvCantidadBultos, 0), IFNULL(prmvValor, 0), fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  CALL setVentasOtrosRemitosDetalle(vId, NULLIF(pdepDepositoId, 0), IFNULL(vMueve, 0), RenglonesXML, RengDescripXML,
       CONCAT('REMITO ', vId));
  IF vFac IS NOT NULL THEN
    -- Each line raises what its invoice line delivered, never past what the line sold.
    SET @qvOrmCodigo = -2;
    CALL setVentasAcopioRemitidos(vId, vFac, 1);
    IF EXISTS (SELECT 1 FROM vel_renglonremventa rr WHERE rr.rmvRemitoVentaId = vId
                  AND (rr.rfvRenglonFacVentaId IS NULL
                       OR fnRenglonFacturaRemitido(rr.rfvRenglonFacVentaId)
                          > (SELECT rfvCantidad FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = rr.rfvRenglonFacVentaId))) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Cantidad remitida mayor que la facturada';
    END IF;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- The row of the window field named pNombre in the fields text loaded as list 'ormCampos'
-- (<File Nombre = "field" Valor = "value"/>); NULL when the window did not send it. A field
-- sent twice counts once, with its last value.
CREATE OR REPLACE FUNCTION fnOtrosRemitosCampo(pNombre VARCHAR(64)) RETURNS MEDIUMTEXT CHARACTER SET utf8mb4
  READS SQL DATA
BEGIN
  RETURN (SELECT xfXml FROM tmpXmlFilas
           WHERE xfLista = 'ormCampos' AND fnXmlAtributo(xfXml, 'Nombre') = pNombre
           ORDER BY xfNro DESC LIMIT 1);
END$$

-- An amount of a window field as the text box shows it, in the workstation's regional form
-- ("1.234,5": points group thousands, the comma is the decimal separator): NULL when blank; an
-- error when it is not a number.
CREATE OR REPLACE FUNCTION fnOtrosRemitosImporte(pFila MEDIUMTEXT) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vTexto VARCHAR(200) DEFAULT TRIM(fnXmlAtributo(pFila, 'Valor'));
  DECLARE vMensaje VARCHAR(300);
  IF vTexto IS NULL OR vTexto = '' THEN
    RETURN NULL;
  END IF;
  IF vTexto NOT REGEXP '^[-+]?([0-9][0-9.]*(,[0-9]*)?|,[0-9]+)$' THEN
    SET vMensaje = CONCAT('Valor numérico inválido en ', fnXmlAtributo(pFila, 'Nombre'), ': ', LEFT(vTexto, 60));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  RETURN CAST(REPLACE(REPLACE(vTexto, '.', ''), ',', '.') AS DECIMAL(19,4));
END$$

-- Stores an edited other delivery note. The header comes only from eight fields of the window
-- (rmvFecha, rmvTipo, rmvValor, rmvCantidadBultos, rmvTransporteId, rmvProveedorId, cliClienteId,
-- depDepositoId) and its note box txtNota, each read as its type; a field the window did not
-- send keeps the stored value, an id of 0 or blank means none. The stock the old lines took out
-- goes back to where it came from, and the new lines take theirs. Result (intOutId, and as a
-- row): the note's id; -1 header, -2 a line, -3 package lines, -4 stock, -5 a text too long
-- (any list text over 10000 characters or the note over 512: nothing is ever cut), -9 no such
-- note or one that belongs to an order or an invoice, -20 no right.
CREATE OR REPLACE PROCEDURE updateVentasOtrosRemitos(IN CamposXML LONGTEXT, IN RenglonesXML LONGTEXT,
    IN RengDescripXML LONGTEXT, IN intRemitoId INT, OUT intOutId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vTipo, vCli, vPro, vDep, vTra, vMueve INT;
  DECLARE vFecha DATE;
  DECLARE vValor, vBultos DECIMAL(19,4);
  DECLARE vNota TEXT;
  DECLARE vFila MEDIUMTEXT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SET intOutId = @qvOrmCodigo;
    SELECT intOutId AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnStockRemitodeEgresoModificar') THEN
    SET intOutId = -20;
    SELECT intOutId AS Resultado;
    LEAVE proc;
  END IF;
  IF CHAR_LENGTH(IFNULL(CamposXML, '')) > 10000 OR CHAR_LENGTH(IFNULL(RenglonesXML, '')) > 10000
     OR CHAR_LENGTH(IFNULL(RengDescripXML, '')) > 10000 THEN
    SET intOutId = -5;
    SELECT intOutId AS Resultado;
    LEAVE proc;
  END IF;

  SET @qvOrmCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT rmvRemitoVentaId, rmvFecha, rmvTipo, cliClienteId, rmvProveedorId, depDepositoId, rmvTransporteId, rmvValor,
         rmvCantidadBultos, rmvNota
    INTO vId, vFecha, vTipo, vCli, vPro, vDep, vTra, vValor, vBultos, vNota
    FROM vel_remitoventa
   WHERE rmvRemitoVentaId = intRemitoId AND odvOrdenVentaId IS NULL AND fvtFacturaVentaId IS NULL
     AND rmvFacturaGeneradaId IS NULL
     AND NOT EXISTS (SELECT 1 FROM vel_facturaventa f WHERE f.rmvRemitoVentaId = intRemitoId)
     AND NOT EXISTS (SELECT 1 FROM vel_renglonremventa rr WHERE rr.rmvRemitoVentaId = intRemitoId
                        AND (rr.rovRenglonOrdVentaId IS NOT NULL OR rr.rfvRenglonFacVentaId IS NOT NULL))
   FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intOutId = -9;
    SELECT intOutId AS Resultado;
    LEAVE proc;
  END IF;

  -- The header, each field typed; values are bound, never part of a statement's text.
  CALL setXmlFilas('ormCampos', CamposXML, 'File');
  SET vFila = fnOtrosRemitosCampo('rmvFecha');
  IF vFila IS NOT NULL THEN SET vFecha = IFNULL(fnXmlFecha(vFila, 'Valor'), vFecha); END IF;
  SET vFila = fnOtrosRemitosCampo('rmvTipo');
  IF vFila IS NOT NULL THEN SET vTipo = IFNULL(NULLIF(fnXmlEntero(vFila, 'Valor'), 0), vTipo); END IF;
  SET vFila = fnOtrosRemitosCampo('rmvValor');
  IF vFila IS NOT NULL THEN SET vValor = IFNULL(fnOtrosRemitosImporte(vFila), 0); END IF;
  SET vFila = fnOtrosRemitosCampo('rmvCantidadBultos');
  IF vFila IS NOT NULL THEN SET vBultos = IFNULL(fnOtrosRemitosImporte(vFila), 0); END IF;
  SET vFila = fnOtrosRemitosCampo('rmvTransporteId');
  IF vFila IS NOT NULL THEN SET vTra = NULLIF(fnXmlEntero(vFila, 'Valor'), 0); END IF;
  SET vFila = fnOtrosRemitosCampo('rmvProveedorId');
  IF vFila IS NOT NULL THEN SET vPro = NULLIF(fnXmlEntero(vFila, 'Valor'), 0); END IF;
  SET vFila = fnOtrosRemitosCampo('cliClienteId');
  IF vFila IS NOT NULL THEN SET vCli = NULLIF(fnXmlEntero(vFila, 'Valor'), 0); END IF;
  SET vFila = fnOtrosRemitosCampo('depDepositoId');
  IF vFila IS NOT NULL THEN SET vDep = NULLIF(fnXmlEntero(vFila, 'Valor'), 0); END IF;
  SET vFila = fnOtrosRemitosCampo('txtNota');
  IF vFila IS NOT NULL THEN SET vNota = NULLIF(fnXmlTexto(vFila, 'Valor'), ''); END IF;
  IF CHAR_LENGTH(IFNULL(vNota, '')) > 512 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intOutId = -5;
    SELECT intOutId AS Resultado;
    LEAVE proc;
  END IF;
  SELECT motImpactaStock INTO vMueve FROM vel_motivosotrosremitos WHERE motMotivoOtrosRemitoId = vTipo;

  -- The old lines give back the stock they took, as far as this note moved it.
  SET @qvOrmCodigo = -4;
  CALL setVentasRemitoDevolverStock(vId, CONCAT('MODIFICACIÓN REMITO ', vId));
  DELETE FROM vel_renglonremventa WHERE rmvRemitoVentaId = vId;
  DELETE FROM vel_renglondescripremito WHERE rmvRemitoVentaId = vId;

  SET @qvOrmCodigo = -1;
  UPDATE vel_remitoventa
     SET rmvFecha = vFecha, rmvTipo = vTipo, rmvValor = vValor, rmvCantidadBultos = vBultos, rmvTransporteId = vTra,
         rmvProveedorId = vPro, cliClienteId = vCli, depDepositoId = vDep, rmvNota = vNota
   WHERE rmvRemitoVentaId = vId;
  CALL setVentasOtrosRemitosDetalle(vId, vDep, IFNULL(vMueve, 0), RenglonesXML, RengDescripXML, CONCAT('REMITO ', vId));
  IF vPropia THEN COMMIT; END IF;
  SET intOutId = vId;
  SELECT intOutId AS Resultado;
END$$

-- A stored note's product lines as the other-note windows show them.
CREATE OR REPLACE PROCEDURE getRenglonesProductosRemitoVentaByRemitoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdNombre, r.rrvCantidad
    FROM vel_renglonremventa r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.rmvRemitoVentaId = pId
   ORDER BY r.rrvRenglonRemVentaId;
END$$
DELIMITER ;
