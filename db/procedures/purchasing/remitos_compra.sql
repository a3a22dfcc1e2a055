DELIMITER $$
-- Incoming delivery notes (vel_remitocompra): the stock in-notes that enter goods without a
-- purchase order, from a supplier or a customer, for a reason of the firm's own, and the delete
-- that goods received share. Lines arrive as <ROOT><File  ProductoID="12" Cant="2.5" />...</ROOT>.
-- When the note's reason moves stock, its lines enter the note's warehouse in the same
-- transaction, each with its journal row pointing at the note; a change or a delete first gives
-- back what the note's journal rows moved, read from the server's rows, never from the text sent.

-- The stock a note moved, given back (journal rows of the note summed per product and warehouse),
-- and the journal's link to the note cleared so that only its new lines point at it.
CREATE OR REPLACE PROCEDURE setComprasRemitoDevolverStock(IN pId INT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the note
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpRmcDevolver;
  CREATE TEMPORARY TABLE tmpRmcDevolver ENGINE=InnoDB AS
    SELECT prdProductoId, depDepositoId, -SUM(smvCantidad) AS q FROM vel_stockmovimientos
     WHERE rmcRemitoCompraId = pId GROUP BY prdProductoId, depDepositoId HAVING SUM(smvCantidad) <> 0;
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT prdProductoId, depDepositoId, q FROM tmpRmcDevolver ORDER BY prdProductoId, depDepositoId
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion)
    SELECT prdProductoId, depDepositoId, q, pDescrip FROM tmpRmcDevolver ORDER BY prdProductoId, depDepositoId;
  UPDATE vel_stockmovimientos SET rmcRemitoCompraId = NULL WHERE rmcRemitoCompraId = pId;
  DROP TEMPORARY TABLE tmpRmcDevolver;
END$$

-- The lines text read into the session's temporary list 'rmcLineas', checked: every row names a
-- product and a quantity above zero. Signals an error otherwise.
CREATE OR REPLACE PROCEDURE setComprasOtrosRemitosLeer(IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CALL setXmlFilas('rmcLineas', RenglonesXML, 'File');
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'rmcLineas'
                AND (fnXmlEntero(xfXml, 'ProductoID') IS NULL OR fnXmlDecimal(xfXml, 'Cant') IS NULL
                     OR fnXmlDecimal(xfXml, 'Cant') <= 0)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglón de remito sin producto o con cantidad inválida';
  END IF;
END$$

-- The lines of 'rmcLineas' stored under the note, and (pMueve 1) their stock entered into the
-- warehouse with a journal row each. Runs inside its caller's transaction.
CREATE OR REPLACE PROCEDURE setComprasOtrosRemitosGrabar(IN pId INT, IN pDep INT, IN pMueve TINYINT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  INSERT INTO vel_renglonremcompra (rmcRemitoCompraId, prdProductoId, rrcCantidad)
    SELECT pId, fnXmlEntero(xfXml, 'ProductoID'), fnXmlDecimal(xfXml, 'Cant')
      FROM tmpXmlFilas WHERE xfLista = 'rmcLineas' ORDER BY xfNro;
  IF pMueve THEN
    INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
      SELECT prdProductoId, pDep, SUM(rrcCantidad) FROM vel_renglonremcompra WHERE rmcRemitoCompraId = pId
       GROUP BY prdProductoId ORDER BY prdProductoId
      ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
    INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmcRemitoCompraId)
      SELECT prdProductoId, pDep, rrcCantidad, pDescrip, pId FROM vel_renglonremcompra
       WHERE rmcRemitoCompraId = pId ORDER BY rrcRenglonRemitoCompraId;
  END IF;
END$$

-- Stores a new stock in-note. prmcTipo is the note's type (the reason's id from the stock windows,
-- 26 from the stock adjustment), pmotMotivoOtrosRemitoId its reason, which must be an incoming
-- one. Joins a transaction the program holds (the stock adjustment stores its in-note and its
-- out-note in one). Result: the note's id; -1 header (an unknown or outgoing reason, an unknown
-- warehouse, customer or supplier, a date that is not "yyyymmdd", a number over 10 characters),
-- -2 a line (no product, an unknown product or a quantity not above zero), -20 no right.
CREATE OR REPLACE PROCEDURE addComprasOtrosRemitos(IN prmcFecha VARCHAR(8), IN prmcNota LONGTEXT, IN prmcTipo INT,
    IN pproProveedorId INT, IN prmcDepositoId INT, IN prmcNro VARCHAR(50), IN pcliClienteId INT,
    IN prmcValor DECIMAL(19,4), IN RenglonesXML LONGTEXT, IN pmotMotivoOtrosRemitoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vId INT;
  DECLARE vMueve, vSentido TINYINT;
  DECLARE vFecha DATE;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  -- The stock in-note window and the stock adjustment store here.
  IF NOT (fnSesionTieneMenu('mnStockRemitoIngresoAgregar') OR fnSesionTieneMenu('mnStockStockAjuste')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  -- Checks first, outside the transaction.
  SELECT motImpactaStock, motIngresoEgreso INTO vMueve, vSentido
    FROM vel_motivosotrosremitos WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId;
  IF prmcFecha REGEXP '^[0-9]{8}$' THEN
    SET vFecha = STR_TO_DATE(prmcFecha, '%Y%m%d');
  END IF;
  IF vSentido IS NULL OR vSentido <> 0 OR vFecha IS NULL OR CHAR_LENGTH(IFNULL(prmcNro, '')) > 10 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vCodigo = -2;
  CALL setComprasOtrosRemitosLeer(RenglonesXML);
  SET vCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_remitocompra', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_remitocompra (rmcTipo, motMotivoOtrosRemitoId, proProveedorId, cliClienteId, rmcDepositoId, rmcNro,
      rmcFecha, rmcFechaImgreso, rmcNota, rmcValor, sucSucursalId)
    VALUES (prmcTipo, pmotMotivoOtrosRemitoId, NULLIF(pproProveedorId, 0), NULLIF(pcliClienteId, 0), prmcDepositoId,
            NULLIF(TRIM(prmcNro), ''), vFecha, CURDATE(), NULLIF(prmcNota, ''), IFNULL(prmcValor, 0), fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  SET vCodigo = -2;
  CALL setComprasOtrosRemitosGrabar(vId, prmcDepositoId, IFNULL(vMueve, 0), CONCAT('REMITO INGRESO ', fnComprasRemitoNumero(vId, prmcNro)));
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- A stored note that the stock in-note windows may change or delete as theirs: an incoming note
-- with a reason and no line received against a purchase order.
CREATE OR REPLACE FUNCTION fnComprasRemitoEsOtro(pId INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_remitocompra WHERE rmcRemitoCompraId = pId AND motMotivoOtrosRemitoId IS NOT NULL)
     AND NOT EXISTS (SELECT 1 FROM vel_renglonremcompra WHERE rmcRemitoCompraId = pId AND rocRenglonOrdenCompraId IS NOT NULL);
END$$

-- Replaces the lines of a stored stock in-note; its header stays as stored. The stock its old
-- lines entered leaves again and the new lines enter theirs. The lines text has no length limit. Result (intOutId, and as a row): the
-- note's id; -2 a line, -6 the note was invoiced, -9 no such note or not a stock in-note, -20 no right.
CREATE OR REPLACE PROCEDURE updateComprasOtrosRemitos(IN RenglonesXML LONGTEXT, IN intRemitoId INT, OUT intOutId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -2;
  DECLARE vId, vDep INT;
  DECLARE vMueve TINYINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SET intOutId = vCodigo;
    SELECT intOutId AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnStockRemitoIngresoModificar') THEN
    SET intOutId = -20;
    SELECT intOutId AS Resultado;
    LEAVE proc;
  END IF;
  CALL setComprasOtrosRemitosLeer(RenglonesXML);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT r.rmcRemitoCompraId, r.rmcDepositoId, m.motImpactaStock INTO vId, vDep, vMueve
    FROM vel_remitocompra r JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.motMotivoOtrosRemitoId
   WHERE r.rmcRemitoCompraId = intRemitoId FOR UPDATE;
  IF vId IS NULL OR NOT fnComprasRemitoEsOtro(vId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intOutId = -9;
    SELECT intOutId AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonremcompra WHERE rmcRemitoCompraId = vId AND rrcCantidadFacturada <> 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intOutId = -6;
    SELECT intOutId AS Resultado;
    LEAVE proc;
  END IF;
  CALL setComprasRemitoDevolverStock(vId, CONCAT('MODIFICACIÓN REMITO INGRESO ', fnComprasRemitoNumero(vId, fnComprasRemitoNro(vId))));
  DELETE FROM vel_renglonremcompra WHERE rmcRemitoCompraId = vId;
  CALL setComprasOtrosRemitosGrabar(vId, vDep, IFNULL(vMueve, 0), CONCAT('REMITO INGRESO ', fnComprasRemitoNumero(vId, fnComprasRemitoNro(vId))));
  IF vPropia THEN COMMIT; END IF;
  SET intOutId = vId;
  SELECT intOutId AS Resultado;
END$$

-- Deletes an incoming note, a stock in-note or goods received, working from the rows the server
-- holds (strXML, the program's copy of the stored lines, is accepted and not trusted): the
-- stock it entered leaves again, the quantities it received go back to the purchase order's
-- lines, and its unused dispatches go with it. Refusals, checked before anything is written:
-- -1 its reception file was transferred, -2 a line was invoiced, -4 one of its dispatches was
-- used, -9 no such note, -20 no right. What its lines gave the pre-order lines is taken back; its
-- batches and reception file go with it.
CREATE OR REPLACE PROCEDURE deleteComprasRemito(IN strXML LONGTEXT, IN intRemitoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnStockRemitoIngresoEliminar') OR fnSesionTieneMenu('mnComprasRemitoEliminar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT rmcRemitoCompraId INTO vId FROM vel_remitocompra WHERE rmcRemitoCompraId = intRemitoId FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_legajorecepcion WHERE rmcRemitoCompraId = vId
                AND (lreTransferido <> 0 OR lreUsuarioDestinoId IS NOT NULL)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonremcompra WHERE rmcRemitoCompraId = vId AND rrcCantidadFacturada <> 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_despachos WHERE rmcRemitoCompraId = vId AND dspUsado <> 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_renglonordcompra o
    JOIN (SELECT rocRenglonOrdenCompraId, SUM(rrcCantidad) AS q FROM vel_renglonremcompra
           WHERE rmcRemitoCompraId = vId AND rocRenglonOrdenCompraId IS NOT NULL GROUP BY rocRenglonOrdenCompraId) r
      ON r.rocRenglonOrdenCompraId = o.rocRenglonOrdenCompraId
     SET o.rocContidadRecibida = GREATEST(o.rocContidadRecibida - r.q, 0);
  UPDATE vel_renglonpreordcompra p
    JOIN (SELECT x.rpoRengPreOrdenCompraId, SUM(x.rrpCant) AS q FROM vel_renglonremcompraprenota x
            JOIN vel_renglonremcompra r ON r.rrcRenglonRemitoCompraId = x.rrcRenglonRemitoCompraId
           WHERE r.rmcRemitoCompraId = vId GROUP BY x.rpoRengPreOrdenCompraId) s
      ON s.rpoRengPreOrdenCompraId = p.rpoRengPreOrdenCompraId
     SET p.rpoCantRecibida = GREATEST(p.rpoCantRecibida - s.q, 0);
  CALL setComprasRemitoDevolverStock(vId, CONCAT('ELIMINACIÓN REMITO INGRESO ', fnComprasRemitoNumero(vId, fnComprasRemitoNro(vId))));
  UPDATE vel_stockmovimientos m JOIN vel_despachos d ON d.dspDespachoId = m.dspDespachoId
     SET m.dspDespachoId = NULL
   WHERE d.rmcRemitoCompraId = vId;
  DELETE FROM vel_renglonremcompra WHERE rmcRemitoCompraId = vId;
  DELETE FROM vel_despachos WHERE rmcRemitoCompraId = vId;
  DELETE FROM vel_remitocompra WHERE rmcRemitoCompraId = vId;
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- A stored incoming note's header, with its party's name and its reason.
CREATE OR REPLACE PROCEDURE getComprasRemitoByID(IN intId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmcRemitoCompraId, r.rmcFecha, r.rmcNota, r.rmcTipo, IFNULL(r.proProveedorId, 0) AS proProveedorId,
         r.rmcDepositoId, IFNULL(r.rmcNro, '') AS rmcNro, IFNULL(r.cliClienteId, 0) AS cliClienteId, r.rmcValor,
         r.rmcFechaImgreso, IFNULL(r.rmcNotaCreditoId, 0) AS rmcNotaCreditoId, r.motMotivoOtrosRemitoId,
         c.cliNombre, p.proNombre, d.depNombre, m.motDescrip
    FROM vel_remitocompra r
    LEFT JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
    LEFT JOIN vel_proveedores p ON p.proProveedorId = r.proProveedorId
    LEFT JOIN vel_depositos d ON d.depDepositoId = r.rmcDepositoId
    LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.motMotivoOtrosRemitoId
   WHERE r.rmcRemitoCompraId = intId;
END$$

-- A stored note's lines as the stock in-note window shows them.
CREATE OR REPLACE PROCEDURE getRenglonesRemitoOtrosCompraByRemitoId(IN intId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdNombre, r.rrcCantidad
    FROM vel_renglonremcompra r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.rmcRemitoCompraId = intId
   ORDER BY r.rrcRenglonRemitoCompraId;
END$$

-- A stored note's lines as its delete sends them back (a line without an order line gives 0).
CREATE OR REPLACE PROCEDURE getComprasRenglonesRemitoByRemId(IN intId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rrcRenglonRemitoCompraId, IFNULL(rocRenglonOrdenCompraId, 0) AS rocRenglonOrdenCompraId, rrcCantidad,
         prdProductoId, rrcAnulado
    FROM vel_renglonremcompra
   WHERE rmcRemitoCompraId = intId
   ORDER BY rrcRenglonRemitoCompraId;
END$$

-- The pre-order lines behind a received line, and how much of each it fulfilled.
CREATE OR REPLACE PROCEDURE getRenglonCompraPreOrdCompraByRengRemID(IN intId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rpoRengPreOrdenCompraId, rrpCant
    FROM vel_renglonremcompraprenota
   WHERE rrcRenglonRemitoCompraId = intId
   ORDER BY rpoRengPreOrdenCompraId;
END$$

-- Which notes a kind asks for: 2 stockpile returns; 0 (the edit and delete menus) and -1 (the
-- print menu) the stock in-notes, that is every note with a reason that is neither goods
-- received (10) nor a stockpile return; any other kind the notes of that type.
CREATE OR REPLACE FUNCTION fnComprasRemitoDeTipo(pTipo INT, prmcTipo INT, pMotivo INT) RETURNS TINYINT
  DETERMINISTIC NO SQL
BEGIN
  IF IFNULL(pTipo, 0) IN (0, -1) THEN
    RETURN pMotivo IS NOT NULL AND prmcTipo NOT IN (2, 10);
  END IF;
  RETURN prmcTipo = pTipo;
END$$

-- A note's one number, as its list, its stock movements and its print name it: the number typed
-- for it ("501"); "sin número" for a note stored without one (blank or "0"), never its record id
-- (fnDocumentoNumero). The report layouts rptComprasRemito and rptComprasRemitoCliente read it
-- through getRptComprasRemitoNumero. pId stays for the callers that name a note by its id.
CREATE OR REPLACE FUNCTION fnComprasRemitoNumero(pId INT, pNro VARCHAR(50)) RETURNS VARCHAR(80) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN fnDocumentoNumero(pNro);
END$$

-- The number stored for a note (NULL when none or no such note).
CREATE OR REPLACE FUNCTION fnComprasRemitoNro(pId INT) RETURNS VARCHAR(50) CHARACTER SET utf8mb4
  READS SQL DATA
BEGIN
  RETURN (SELECT rmcNro FROM vel_remitocompra WHERE rmcRemitoCompraId = pId);
END$$

-- The text that shows a note in the stock in-note search's list, by its one number.
CREATE OR REPLACE FUNCTION fnComprasRemitoTexto(pId INT, pFecha DATE, pNro VARCHAR(50), pMotivo VARCHAR(100),
    pDeposito VARCHAR(100)) RETURNS VARCHAR(400) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  RETURN CONCAT('REMITO Nro. ', fnComprasRemitoNumero(pId, pNro), ' - ', DATE_FORMAT(pFecha, '%d/%m/%Y'),
                ' - ', IFNULL(pMotivo, ''), ' - ', IFNULL(pDeposito, ''));
END$$

-- The latest notes of a supplier (pEsCliente 0) or a customer (1), newest first; a party of 0
-- lists every party's notes.
CREATE OR REPLACE PROCEDURE getComprasRemitosUltimos(IN pId INT, IN pCant INT, IN pTipo INT, IN pEsCliente INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fnComprasRemitoTexto(r.rmcRemitoCompraId, r.rmcFecha, r.rmcNro, m.motDescrip, d.depNombre) AS `show`,
         r.rmcRemitoCompraId
    FROM vel_remitocompra r
    LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.motMotivoOtrosRemitoId
    LEFT JOIN vel_depositos d ON d.depDepositoId = r.rmcDepositoId
   WHERE fnComprasRemitoDeTipo(pTipo, r.rmcTipo, r.motMotivoOtrosRemitoId)
     AND (IFNULL(pId, 0) = 0 OR (IF(pEsCliente = 1, r.cliClienteId, r.proProveedorId) = pId))
     AND (IFNULL(pId, 0) <> 0 OR IF(pEsCliente = 1, r.cliClienteId, r.proProveedorId) IS NOT NULL)
   ORDER BY r.rmcRemitoCompraId DESC
   LIMIT pCant;
END$$

-- The stock in-note search's other kinds, with the same party and note-kind rules as the latest
-- notes: 2 created between two days, 3 entered into stock between two days, 4 stored by the
-- calling login, 6 note ids in a range. Dates come as "yyyymmdd"; at most 500 notes, newest
-- first.
CREATE OR REPLACE PROCEDURE getComprasRemitosBuscar(IN pId INT, IN pEsCliente INT, IN pTipoBusqueda INT,
    IN pNroDesde INT, IN pNroHasta INT, IN pFechaDesde VARCHAR(8), IN pFechaHasta VARCHAR(8), IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDesde DATE DEFAULT IF(pFechaDesde REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaDesde, '%Y%m%d'), NULL);
  DECLARE vHasta DATE DEFAULT IF(pFechaHasta REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaHasta, '%Y%m%d'), NULL);
  DECLARE vLogin VARCHAR(80) DEFAULT fnLoginSesion();
  SELECT fnComprasRemitoTexto(r.rmcRemitoCompraId, r.rmcFecha, r.rmcNro, m.motDescrip, d.depNombre) AS `show`,
         r.rmcRemitoCompraId
    FROM vel_remitocompra r
    LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.motMotivoOtrosRemitoId
    LEFT JOIN vel_depositos d ON d.depDepositoId = r.rmcDepositoId
   WHERE fnComprasRemitoDeTipo(pTipo, r.rmcTipo, r.motMotivoOtrosRemitoId)
     AND (IFNULL(pId, 0) = 0 OR (IF(pEsCliente = 1, r.cliClienteId, r.proProveedorId) = pId))
     AND (IFNULL(pId, 0) <> 0 OR IF(pEsCliente = 1, r.cliClienteId, r.proProveedorId) IS NOT NULL)
     AND CASE pTipoBusqueda
           WHEN 2 THEN r.audFecCrea >= vDesde AND r.audFecCrea < vHasta + INTERVAL 1 DAY
           WHEN 3 THEN r.rmcFechaImgreso BETWEEN vDesde AND vHasta
           WHEN 4 THEN r.audUser = vLogin
           WHEN 6 THEN r.rmcRemitoCompraId BETWEEN pNroDesde AND pNroHasta
           ELSE FALSE
         END
   ORDER BY r.rmcRemitoCompraId DESC
   LIMIT 500;
END$$
DELIMITER ;
