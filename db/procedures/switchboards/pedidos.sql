DELIMITER $$
-- Material requests of confirmed switchboard jobs: storing and deleting a request, its lines in
-- the job view and the request view, the search by dates, and the supervisor's decisions on held
-- lines. Deliveries are internal delivery notes (db/procedures/stock/movimientos_stock.sql).
--
-- A request is held (tddAutorizar 1) when the caller asks for it or when its value at the job's
-- unit prices (list prices for products outside the job) exceeds what the job's net amount
-- leaves after earlier requests (their job lines and their products outside the job not rejected). Every line of a held request, and in any request the lines
-- outside the job, wait for a decision (trpAutorizado 0); the others are authorised at once (1).
-- A rejected line (2) gives back what it took of its job line.

-- The job's lines as a new request sees them: what the job needs, what earlier requests took.
CREATE OR REPLACE PROCEDURE getRenglonesTableroPedidoById(IN pTableroId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.talTableroRenglonId, r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo,
         NULLIF(fnProductoCodigoProveedor(p.prdProductoId), '') AS prpCodigoProveedor, p.prdNombre,
         IFNULL((SELECT SUM(s.stoCantidad) FROM vel_stock s WHERE s.prdProductoId = r.prdProductoId), 0) AS Stock,
         r.talCantidad, r.talCantPedida, r.talPrecioUSinIva
    FROM vel_tablerorenglon r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.talTableroId = pTableroId
   ORDER BY r.talNroReng, r.talTableroRenglonId;
END$$

CREATE OR REPLACE PROCEDURE getTableroPedidoStockById(IN pPedidoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tddTableroPedidoId, IFNULL(tddDesc, '') AS tddDesc, talTableroId, tddAutorizar, IFNULL(tddMotivo, '') AS tddMotivo
    FROM vel_tableropedido WHERE tddTableroPedidoId = pPedidoId;
END$$

-- The state a request shows: held while a line awaits a decision, then delivered, partly
-- delivered or pending.
CREATE OR REPLACE FUNCTION fnTableroPedidoEstado(pPedidoId INT) RETURNS VARCHAR(40) CHARACTER SET utf8mb4
  READS SQL DATA
BEGIN
  DECLARE vEspera, vPendiente, vEntregado INT;
  SELECT SUM(trpAutorizado = 0), SUM(trpAutorizado = 1 AND trpCant > trpCantEntregada), SUM(trpCantEntregada > 0)
    INTO vEspera, vPendiente, vEntregado
    FROM vel_tableropedidorenglon WHERE tddTableroPedidoId = pPedidoId;
  RETURN CASE WHEN IFNULL(vEspera, 0) > 0 THEN 'A AUTORIZAR'
              WHEN IFNULL(vPendiente, 0) = 0 AND IFNULL(vEntregado, 0) > 0 THEN 'ENTREGADO'
              WHEN IFNULL(vEntregado, 0) > 0 THEN 'ENTREGADO PARCIAL'
              ELSE 'PENDIENTE' END;
END$$

CREATE OR REPLACE PROCEDURE getTableroPedidoStockByDate(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDesde DATE DEFAULT STR_TO_DATE(pDesde, '%Y%m%d');
  DECLARE vHasta DATE DEFAULT STR_TO_DATE(pHasta, '%Y%m%d');
  SELECT d.tddTableroPedidoId, d.audFecCrea, IFNULL(d.tddDesc, '') AS tddDesc, d.audUser, t.talNombre,
         fnTableroPedidoEstado(d.tddTableroPedidoId) AS Estado
    FROM vel_tableropedido d JOIN vel_tablero t ON t.talTableroId = d.talTableroId
   WHERE d.audFecCrea >= vDesde AND d.audFecCrea < vHasta + INTERVAL 1 DAY
   ORDER BY d.tddTableroPedidoId DESC;
END$$

-- A new request of confirmed job pTableroId. RengXML: pprdProductoId, ptalTableroRenglonId (0
-- outside the job), ptrpCant, ptrpMotivo. The job's lines asked for are locked, so that two
-- workstations asking a line's last units cannot both take them. Result: the request's id; -1 no
-- confirmed job; -2 a line (unknown product, a job line of another job, a quantity not above 0,
-- no line at all); -3 a quantity beyond what is left of its job line; -20 without the right.
CREATE OR REPLACE PROCEDURE addTableroPedidoStock(IN pTableroId INT, IN strNota VARCHAR(512), IN RengXML LONGTEXT,
    IN pAutorizar INT, IN pMotivo VARCHAR(512))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -2;
  DECLARE vId INT;
  DECLARE vEstado, vLista INT;
  DECLARE vNeto, vTomado, vValor DECIMAL(19,4);
  DECLARE vRetener TINYINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasTablerosSolicitarProd') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpTabPedLineas (
    nro INT NOT NULL PRIMARY KEY, prd INT NULL, tal INT NULL, cant DECIMAL(19,4) NULL, motivo VARCHAR(256) NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpTabPedLineas;
  CALL setXmlFilasPlanas('tabped', RengXML, 'File');
  INSERT INTO tmpTabPedLineas
    SELECT xfNro, fnXmlEntero(xfXml, 'pprdProductoId'), NULLIF(IFNULL(fnXmlEntero(xfXml, 'ptalTableroRenglonId'), 0), 0),
           fnXmlDecimal(xfXml, 'ptrpCant'), LEFT(NULLIF(fnXmlTexto(xfXml, 'ptrpMotivo'), ''), 256)
      FROM tmpXmlFilas WHERE xfLista = 'tabped';
  SET vCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_tableropedido', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SELECT tesTableroEstadoId, talImporteSinIva, IFNULL(cloCatalogoId, 0) INTO vEstado, vNeto, vLista
    FROM vel_tablero WHERE talTableroId = pTableroId FOR UPDATE;
  IF IFNULL(vEstado, 0) <> 2 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM tmpTabPedLineas)
     OR EXISTS (SELECT 1 FROM tmpTabPedLineas l LEFT JOIN vel_productos p ON p.prdProductoId = l.prd
                 LEFT JOIN vel_tablerorenglon r ON r.talTableroRenglonId = l.tal
                 WHERE p.prdProductoId IS NULL OR IFNULL(l.cant, 0) <= 0
                    OR (l.tal IS NOT NULL AND (r.talTableroId IS NULL OR r.talTableroId <> pTableroId OR r.prdProductoId <> l.prd))) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  -- The job's lines: locked, then checked against what is left of each.
  SELECT COUNT(*) INTO @qvTabPedBloqueo FROM vel_tablerorenglon WHERE talTableroId = pTableroId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM (SELECT tal, SUM(cant) AS q FROM tmpTabPedLineas WHERE tal IS NOT NULL GROUP BY tal) l
               JOIN vel_tablerorenglon r ON r.talTableroRenglonId = l.tal
              WHERE r.talCantPedida + l.q > r.talCantidad) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  -- Whether the request goes beyond what the job's amount leaves: the server decides.
  SELECT IFNULL(SUM(talCantPedida * talPrecioUSinIva), 0) INTO vTomado FROM vel_tablerorenglon WHERE talTableroId = pTableroId;
  SELECT vTomado + IFNULL(SUM(l.trpCant * IFNULL(cp.crpPrecio, 0)), 0) INTO vTomado
    FROM vel_tableropedido d
    JOIN vel_tableropedidorenglon l ON l.tddTableroPedidoId = d.tddTableroPedidoId
    LEFT JOIN vel_catalogoproducto cp ON cp.cloCatalogoId = vLista AND cp.prdProductoId = l.prdProductoId
   WHERE d.talTableroId = pTableroId AND l.talTableroRenglonId IS NULL AND l.trpAutorizado <> 2;
  SELECT IFNULL(SUM(l.cant * IF(l.tal IS NOT NULL, r.talPrecioUSinIva, IFNULL(cp.crpPrecio, 0))), 0) INTO vValor
    FROM tmpTabPedLineas l
    LEFT JOIN vel_tablerorenglon r ON r.talTableroRenglonId = l.tal
    LEFT JOIN vel_catalogoproducto cp ON cp.cloCatalogoId = vLista AND cp.prdProductoId = l.prd;
  SET vRetener = IFNULL(pAutorizar, 0) <> 0 OR vValor > vNeto - vTomado;
  SET vCodigo = -2;
  INSERT INTO vel_tableropedido (talTableroId, tddDesc, tddAutorizar, tddMotivo)
    VALUES (pTableroId, NULLIF(strNota, ''), vRetener, IF(vRetener, NULLIF(pMotivo, ''), NULL));
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_tableropedidorenglon (tddTableroPedidoId, prdProductoId, talTableroRenglonId, trpCant, trpMotivo, trpAutorizado)
    SELECT vId, prd, tal, cant, motivo, IF(vRetener OR tal IS NULL, 0, 1) FROM tmpTabPedLineas ORDER BY nro;
  UPDATE vel_tablerorenglon r
    JOIN (SELECT tal, SUM(cant) AS q FROM tmpTabPedLineas WHERE tal IS NOT NULL GROUP BY tal) l ON l.tal = r.talTableroRenglonId
     SET r.talCantPedida = r.talCantPedida + l.q;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Deletes a request that nothing was delivered against; its job lines get back what it took
-- (a rejected line gave it back already). RengXML (the program's view of the lines) is accepted
-- and not used. Result: 1 deleted; 0 no such request or something was delivered; -20 no right.
CREATE OR REPLACE PROCEDURE delTableroPadidoStock(IN pPedidoId INT, IN RengXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vTablero INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasTablerosSolicitarProdEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT talTableroId INTO vTablero FROM vel_tableropedido WHERE tddTableroPedidoId = pPedidoId FOR UPDATE;
  IF vTablero IS NULL
     OR EXISTS (SELECT 1 FROM vel_tableropedidorenglon WHERE tddTableroPedidoId = pPedidoId AND trpCantEntregada > 0)
     OR EXISTS (SELECT 1 FROM vel_remitointerno WHERE tddTableroPedidoId = pPedidoId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO @qvTabPedBloqueo FROM vel_tablerorenglon WHERE talTableroId = vTablero FOR UPDATE;
  UPDATE vel_tablerorenglon r
    JOIN (SELECT talTableroRenglonId AS tal, SUM(trpCant) AS q FROM vel_tableropedidorenglon
           WHERE tddTableroPedidoId = pPedidoId AND talTableroRenglonId IS NOT NULL AND trpAutorizado <> 2
           GROUP BY talTableroRenglonId) l ON l.tal = r.talTableroRenglonId
     SET r.talCantPedida = GREATEST(r.talCantPedida - l.q, 0);
  DELETE FROM vel_tableropedido WHERE tddTableroPedidoId = pPedidoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- The request lines awaiting a decision, for supervisors.
CREATE OR REPLACE PROCEDURE getTableroProductosAutorizar()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT l.trpTableroRengPedidoId, c.cliNombre, t.talNombre, p.prdCodigo, p.prdNroCodigo,
         NULLIF(fnProductoCodigoProveedor(p.prdProductoId), '') AS prpCodigoProveedor, p.prdNombre,
         IFNULL(l.trpMotivo, IFNULL(d.tddMotivo, '')) AS trpMotivo, t.talTableroId, IFNULL(t.cloCatalogoId, 0) AS cloCatalogoId
    FROM vel_tableropedidorenglon l
    JOIN vel_tableropedido d ON d.tddTableroPedidoId = l.tddTableroPedidoId
    JOIN vel_tablero t ON t.talTableroId = d.talTableroId
    JOIN vel_clientes c ON c.cliClienteId = t.cliClienteId
    JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
   WHERE l.trpAutorizado = 0
   ORDER BY l.tddTableroPedidoId, l.trpTableroRengPedidoId;
END$$

-- The supervisor's decisions: AutorizarId 1 authorises, 2 rejects (a rejected job line gives back
-- what it took). Only a line still awaiting a decision changes; who decided is recorded. Result:
-- the number of lines decided; -20 without the menu code or the supervisor's role.
CREATE OR REPLACE PROCEDURE setTableroProductosAutorizados(IN RengXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCambios INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnVentasTablerosAutorizarProd') AND fnSesionDecideRetenidos()) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpTabDecision (
    nro INT NOT NULL PRIMARY KEY, decision INT NULL, trp INT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpTabDecision;
  CALL setXmlFilasPlanas('tabdec', RengXML, 'File');
  INSERT INTO tmpTabDecision
    SELECT xfNro, fnXmlEntero(xfXml, 'AutorizarId'), fnXmlEntero(xfXml, 'trpTableroRengPedidoId')
      FROM tmpXmlFilas WHERE xfLista = 'tabdec';
  DELETE FROM tmpTabDecision WHERE IFNULL(decision, 0) NOT IN (1, 2);
  IF vPropia THEN START TRANSACTION; END IF;
  -- The lines, and the job lines a rejection gives back to, locked before anything changes.
  SELECT COUNT(*) INTO @qvTabDecBloqueo FROM vel_tableropedidorenglon l JOIN tmpTabDecision d ON d.trp = l.trpTableroRengPedidoId
   WHERE l.trpAutorizado = 0 FOR UPDATE;
  SELECT COUNT(*) INTO @qvTabDecBloqueo FROM vel_tablerorenglon r
    JOIN vel_tableropedidorenglon l ON l.talTableroRenglonId = r.talTableroRenglonId
    JOIN tmpTabDecision d ON d.trp = l.trpTableroRengPedidoId AND d.decision = 2
   WHERE l.trpAutorizado = 0 FOR UPDATE;
  UPDATE vel_tablerorenglon r
    JOIN (SELECT l.talTableroRenglonId AS tal, SUM(l.trpCant) AS q FROM vel_tableropedidorenglon l
            JOIN tmpTabDecision d ON d.trp = l.trpTableroRengPedidoId AND d.decision = 2
           WHERE l.trpAutorizado = 0 AND l.talTableroRenglonId IS NOT NULL GROUP BY l.talTableroRenglonId) x
      ON x.tal = r.talTableroRenglonId
     SET r.talCantPedida = GREATEST(r.talCantPedida - x.q, 0);
  UPDATE vel_tableropedidorenglon l JOIN tmpTabDecision d ON d.trp = l.trpTableroRengPedidoId
     SET l.trpAutorizado = d.decision, l.trpDecidioUsuario = fnLoginSesion(), l.trpFechaDecision = NOW()
   WHERE l.trpAutorizado = 0;
  SET vCambios = ROW_COUNT();
  IF vPropia THEN COMMIT; END IF;
  SELECT vCambios AS Resultado;
END$$

DELIMITER ;
