DELIMITER $$
-- Internal delivery notes (vel_remitointerno): goods leave the origin warehouse when the note is
-- stored and enter the destination when it is received. rmiEstado: 0 sent, 1 received, 2 partly
-- received, 3 rejected (what did not arrive went back to the origin), 4 discarded (everything
-- pending went back). A note is changed or deleted only while nothing of it was received (state
-- 0). Every stock change is a vel_stock update with a journal row naming the note, in the
-- note's transaction. A line may deliver a switchboard stock request line: its delivered
-- quantity is raised by a guarded update that never passes what was requested.
--
-- Rights: storing needs "mnCargarRemitoInterno" and an origin of the caller's branch (a note of
-- switchboard returns, whose rows carry vtalTableroRenglonId, needs "mnVentasTablerosDevolverProd"
-- instead); change and delete their menu codes and the origin's branch; reception and discard
-- theirs and the destination's branch. The role Administrador acts on any branch.

-- Whether the calling login may act on a warehouse: one of its branch, or any for Administrador.
CREATE OR REPLACE FUNCTION fnDepositoDeSucursalSesion(pDep INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneRol('Administrador')
      OR EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = pDep AND sucSucursalId = fnSucursalSesion());
END$$

-- The state of an internal note as the search shows it.
CREATE OR REPLACE FUNCTION fnRemitoInternoEstado(pEstado INT) RETURNS VARCHAR(30) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  RETURN CASE pEstado WHEN 0 THEN 'ENVIADO' WHEN 1 THEN 'RECIBIDO' WHEN 2 THEN 'RECIBIDO PARCIAL'
                      WHEN 3 THEN 'RECHAZADO' WHEN 4 THEN 'DESCARTADO' ELSE '' END;
END$$

-- The lines text read into the session's temporary table tmpRmiLineas (product, quantity,
-- request line, switchboard line returned), checked: a product and a quantity above zero on
-- every row. Signals an error otherwise.
CREATE OR REPLACE PROCEDURE setStockRemitoInternoLeer(IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CALL setXmlFilas('rmiLineas', RenglonesXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpRmiLineas;
  CREATE TEMPORARY TABLE tmpRmiLineas (
    nro INT NOT NULL PRIMARY KEY,
    prd INT NULL,
    cant DECIMAL(19,4) NULL,
    trp INT NULL,
    tal INT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpRmiLineas (nro, prd, cant, trp, tal)
    SELECT xfNro, fnXmlEntero(xfXml, 'intId'), fnXmlDecimal(xfXml, 'dblCant'),
           NULLIF(fnXmlEntero(xfXml, 'IDRengPedId'), 0), NULLIF(fnXmlEntero(xfXml, 'vtalTableroRenglonId'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'rmiLineas';
  IF EXISTS (SELECT 1 FROM tmpRmiLineas WHERE prd IS NULL OR cant IS NULL OR cant <= 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglón de remito interno sin producto o con cantidad inválida';
  END IF;
END$$

-- The lines of tmpRmiLineas stored under the note, their request lines' delivered quantities
-- raised (guarded: only an authorised line, never past what is pending; otherwise -10 or -6 in
-- @qvRmiCodigo and an error) and their goods taken out of the origin, with a journal row each.
-- Runs in its caller's transaction.
CREATE OR REPLACE PROCEDURE setStockRemitoInternoGrabar(IN pId INT, IN pOrigen INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vPedidas INT;
  INSERT INTO vel_renglonremitointerno (rmiRemitoInternoId, rriProductoId, rriCantidad, trpTableroRengPedidoId, talTableroRenglonId)
    SELECT pId, prd, cant, trp, tal FROM tmpRmiLineas ORDER BY nro;
  SELECT COUNT(DISTINCT trp) INTO vPedidas FROM tmpRmiLineas WHERE trp IS NOT NULL;
  IF vPedidas > 0 THEN
    -- A line held for the supervisor's decision (0) or rejected by it (2) is never delivered.
    SET @qvRmiCodigo = -6;
    UPDATE vel_tableropedidorenglon p
      JOIN (SELECT trp, SUM(cant) AS q FROM tmpRmiLineas WHERE trp IS NOT NULL GROUP BY trp) l
        ON l.trp = p.trpTableroRengPedidoId
       SET p.trpCantEntregada = p.trpCantEntregada + l.q
     WHERE p.trpAutorizado = 1 AND p.trpCantEntregada + l.q <= p.trpCant;
    IF ROW_COUNT() <> vPedidas THEN
      SET @qvRmiCodigo = IF(EXISTS (SELECT 1 FROM vel_tableropedidorenglon p JOIN tmpRmiLineas l ON l.trp = p.trpTableroRengPedidoId
                                     WHERE p.trpAutorizado <> 1), -10, -6);
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La entrega supera lo pendiente del pedido o no está autorizada';
    END IF;
  END IF;
  SET @qvRmiCodigo = -4;
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT prd, pOrigen, -SUM(cant) FROM tmpRmiLineas GROUP BY prd ORDER BY prd
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmiRemitoInternoId)
    SELECT prd, pOrigen, -cant, CONCAT('REMITO INTERNO ', pId), pId FROM tmpRmiLineas ORDER BY nro;
END$$

-- What a note still has on the way goes back to its origin (the lines' sent minus received
-- quantities), and what it did not deliver is taken off its request lines. Runs in its caller's
-- transaction; pDescrip names the journal rows.
CREATE OR REPLACE PROCEDURE setStockRemitoInternoDevolver(IN pId INT, IN pOrigen INT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  UPDATE vel_tableropedidorenglon p
    JOIN (SELECT trpTableroRengPedidoId AS trp, SUM(rriCantidad - rriRecibido) AS q FROM vel_renglonremitointerno
           WHERE rmiRemitoInternoId = pId AND trpTableroRengPedidoId IS NOT NULL GROUP BY trpTableroRengPedidoId) l
      ON l.trp = p.trpTableroRengPedidoId
     SET p.trpCantEntregada = GREATEST(p.trpCantEntregada - l.q, 0);
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT rriProductoId, pOrigen, SUM(rriCantidad - rriRecibido) FROM vel_renglonremitointerno
     WHERE rmiRemitoInternoId = pId GROUP BY rriProductoId HAVING SUM(rriCantidad - rriRecibido) <> 0
     ORDER BY rriProductoId
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmiRemitoInternoId)
    SELECT rriProductoId, pOrigen, rriCantidad - rriRecibido, pDescrip, pId FROM vel_renglonremitointerno
     WHERE rmiRemitoInternoId = pId AND rriCantidad - rriRecibido <> 0 ORDER BY rriRenglonRemitoInternoId;
END$$

-- Stores a new internal note dated the day of saving (prmvFecha is accepted and not used: the
-- server's day stands). Result: the note's id; -1 header (an unknown warehouse, or the same
-- warehouse as origin and destination), -2 a line (no product, an unknown product or a quantity
-- not above zero), -5 the note is over 2000 characters, -6 a request line would pass what is
-- pending or is not of the request, -10 a request line is not authorised (held for the
-- supervisor's decision or rejected), -20 no right.
CREATE OR REPLACE PROCEDURE addStockRemitoInterno(IN intDepositoOrigenId INT, IN intDepositoDestinoId INT,
    IN prmvFecha VARCHAR(8), IN RenglonesXML LONGTEXT, IN Nota LONGTEXT, IN EntradaID INT, IN pPedidoStockID INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId INT;
  DECLARE vDevolucion TINYINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvRmiCodigo AS Resultado;
  END;
  SET @qvRmiCodigo = -2;
  CALL setStockRemitoInternoLeer(RenglonesXML);
  SELECT EXISTS (SELECT 1 FROM tmpRmiLineas WHERE tal IS NOT NULL) INTO vDevolucion;
  IF NOT IF(vDevolucion, fnSesionTieneMenu('mnVentasTablerosDevolverProd'),
            fnSesionTieneMenu('mnCargarRemitoInterno') AND fnDepositoDeSucursalSesion(intDepositoOrigenId)) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF CHAR_LENGTH(IFNULL(Nota, '')) > 2000 THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  IF intDepositoOrigenId = intDepositoDestinoId
     OR (SELECT COUNT(*) FROM vel_depositos WHERE depDepositoId IN (intDepositoOrigenId, intDepositoDestinoId)) <> 2 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- Request lines must belong to the request the note delivers.
  IF EXISTS (SELECT 1 FROM tmpRmiLineas l LEFT JOIN vel_tableropedidorenglon p ON p.trpTableroRengPedidoId = l.trp
              WHERE l.trp IS NOT NULL
                AND (p.trpTableroRengPedidoId IS NULL OR p.prdProductoId <> l.prd
                     OR (IFNULL(pPedidoStockID, 0) <> 0 AND p.tddTableroPedidoId <> pPedidoStockID))) THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvRmiCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_remitointerno', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  -- Switchboard returns leave the returns warehouse ("ID_DEPOSITO_DEVOLUCION_TABLERO"); each job
  -- line gives back at most what was delivered for it less what earlier returns took, counted
  -- under a lock of the line (-1 another origin or a line without its job line, -6 too much).
  IF vDevolucion THEN
    IF EXISTS (SELECT 1 FROM tmpRmiLineas WHERE tal IS NULL)
       OR intDepositoOrigenId <> IFNULL((SELECT CAST(parValor AS INT) FROM vel_parametros
                                          WHERE parNombre = 'ID_DEPOSITO_DEVOLUCION_TABLERO'), 6) THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -1 AS Resultado;
      LEAVE proc;
    END IF;
    SELECT COUNT(*) INTO @qvRmiBloqueo FROM vel_tablerorenglon r JOIN tmpRmiLineas l ON l.tal = r.talTableroRenglonId FOR UPDATE;
    IF EXISTS (SELECT 1 FROM (SELECT tal, MIN(prd) AS prd, MAX(prd) AS prdMax, SUM(cant) AS q FROM tmpRmiLineas GROUP BY tal) l
                 LEFT JOIN vel_tablerorenglon r ON r.talTableroRenglonId = l.tal
                WHERE r.talTableroRenglonId IS NULL OR r.prdProductoId <> l.prd OR l.prd <> l.prdMax
                   OR l.q > IFNULL((SELECT SUM(p.trpCantEntregada) FROM vel_tableropedidorenglon p
                                     WHERE p.talTableroRenglonId = l.tal), 0)
                          - IFNULL((SELECT SUM(x.rriCantidad) FROM vel_renglonremitointerno x
                                     WHERE x.talTableroRenglonId = l.tal), 0)) THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -6 AS Resultado;
      LEAVE proc;
    END IF;
  END IF;
  INSERT INTO vel_remitointerno (rmiDepositoOrigenId, rmiDepositoDestinoId, rmiFecha, rmiNota, rmiEntrada, tddTableroPedidoId)
    VALUES (intDepositoOrigenId, intDepositoDestinoId, CURDATE(), NULLIF(Nota, ''), IFNULL(EntradaID, 0),
            NULLIF(pPedidoStockID, 0));
  SET vId = LAST_INSERT_ID();
  SET @qvRmiCodigo = -2;
  CALL setStockRemitoInternoGrabar(vId, intDepositoOrigenId);
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- The note row locked for a change, a delete, a reception or a discard; -9 when there is none.
-- Shared checks of updateStockRemitoInterno and deleteStockRemitoInterno: -7 the note was
-- received or discarded in whole or in part.
CREATE OR REPLACE PROCEDURE setStockRemitoInternoBloquear(IN pId INT, OUT pOrigen INT, OUT pDestino INT, OUT pEstado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  SET pOrigen = NULL, pDestino = NULL, pEstado = NULL;
  SELECT rmiDepositoOrigenId, rmiDepositoDestinoId, rmiEstado INTO pOrigen, pDestino, pEstado
    FROM vel_remitointerno WHERE rmiRemitoInternoId = pId FOR UPDATE;
END$$

-- Replaces the lines and the remark of a note still sent and untouched. Each line names the
-- request line it delivers (intId, dblCant, IDRengPedId; 0 or missing for none), which must be
-- one that the note already delivered for that product: two request lines of one product stay
-- apart. The goods of the old lines go back to the origin and the new ones leave it. Result: the
-- note's id; -2 a line, -5 the remark is over 2000 characters, -6 a request line would pass what
-- is pending or is not one the note delivered, -7 the note was received or discarded, -9 no such
-- note, -10 a request line is not authorised, -20 no right.
CREATE OR REPLACE PROCEDURE updateStockRemitoInterno(IN intRemitoId INT, IN Nota LONGTEXT, IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vOrigen, vDestino, vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvRmiCodigo AS Resultado;
  END;
  IF CHAR_LENGTH(IFNULL(Nota, '')) > 2000 THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvRmiCodigo = -2;
  CALL setStockRemitoInternoLeer(RenglonesXML);
  SET @qvRmiCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL setStockRemitoInternoBloquear(intRemitoId, vOrigen, vDestino, vEstado);
  IF vOrigen IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT (fnSesionTieneMenu('mnModificarRemitoInterno') AND fnDepositoDeSucursalSesion(vOrigen)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado <> 0 OR EXISTS (SELECT 1 FROM vel_renglonremitointerno WHERE rmiRemitoInternoId = intRemitoId AND rriRecibido <> 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  -- Each line keeps the request line it names; the switchboard line returned stays its product's.
  IF EXISTS (SELECT 1 FROM tmpRmiLineas l
              WHERE l.trp IS NOT NULL
                AND NOT EXISTS (SELECT 1 FROM vel_renglonremitointerno r
                                 WHERE r.rmiRemitoInternoId = intRemitoId AND r.rriProductoId = l.prd
                                   AND r.trpTableroRengPedidoId = l.trp)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE tmpRmiLineas l
     SET l.tal = (SELECT MIN(r.talTableroRenglonId) FROM vel_renglonremitointerno r
                   WHERE r.rmiRemitoInternoId = intRemitoId AND r.rriProductoId = l.prd);
  CALL setStockRemitoInternoDevolver(intRemitoId, vOrigen, CONCAT('MODIFICACIÓN REMITO INTERNO ', intRemitoId));
  DELETE FROM vel_renglonremitointerno WHERE rmiRemitoInternoId = intRemitoId;
  UPDATE vel_remitointerno SET rmiNota = NULLIF(Nota, '') WHERE rmiRemitoInternoId = intRemitoId;
  SET @qvRmiCodigo = -2;
  CALL setStockRemitoInternoGrabar(intRemitoId, vOrigen);
  IF vPropia THEN COMMIT; END IF;
  SELECT intRemitoId AS Resultado;
END$$

-- Deletes a note still sent and untouched: its goods go back to the origin and its request
-- lines lose what it delivered; the journal keeps its rows, without the link to the note.
-- RenglonesXML (the program's view of the lines) is accepted and not used. Result: the note's
-- id; -7 the note was received or discarded, -9 no such note, -20 no right.
CREATE OR REPLACE PROCEDURE deleteStockRemitoInterno(IN intRemitoId INT, IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vOrigen, vDestino, vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
  END;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL setStockRemitoInternoBloquear(intRemitoId, vOrigen, vDestino, vEstado);
  IF vOrigen IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT (fnSesionTieneMenu('mnEliminarRemitoInterno') AND fnDepositoDeSucursalSesion(vOrigen)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado <> 0 OR EXISTS (SELECT 1 FROM vel_renglonremitointerno WHERE rmiRemitoInternoId = intRemitoId AND rriRecibido <> 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setStockRemitoInternoDevolver(intRemitoId, vOrigen, CONCAT('ELIMINACIÓN REMITO INTERNO ', intRemitoId));
  UPDATE vel_stockmovimientos SET rmiRemitoInternoId = NULL WHERE rmiRemitoInternoId = intRemitoId;
  DELETE FROM vel_remitointerno WHERE rmiRemitoInternoId = intRemitoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT intRemitoId AS Resultado;
END$$

-- Records what the destination received of a note still on the way: RenglonesXML holds the
-- note's line ids (intId) and the quantities received now (dblCant, zero or more). Each line's
-- received quantity rises by a guarded update that never passes what the line sent, so two
-- receptions at once never receive more than is pending. The goods enter the destination; with
-- Rechazar 1 what did not arrive goes back to the origin. State: 1 all received, 3 rejected,
-- 2 partly received. Result: the note's id; -2 a line (not of this note, or a negative or
-- unreadable quantity), -5 the remark is over 2000 characters, -6 a quantity passes what is
-- pending, -7 the note is not on the way (received, rejected or discarded), -8 nothing is
-- received (every quantity 0), -9 no such note, -20 no right.
CREATE OR REPLACE PROCEDURE addStockRemitoInternoRecepcion(IN RemitoId INT, IN RenglonesXML LONGTEXT, IN Nota LONGTEXT,
    IN EntradaID INT, IN Rechazar INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vOrigen, vDestino, vEstado, vLineas INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvRmiCodigo AS Resultado;
  END;
  IF CHAR_LENGTH(IFNULL(Nota, '')) > 2000 THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvRmiCodigo = -2;
  CALL setXmlFilas('rmiRecibidos', RenglonesXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpRmiRecibidos;
  CREATE TEMPORARY TABLE tmpRmiRecibidos ENGINE=InnoDB AS
    SELECT CAST(fnXmlEntero(xfXml, 'intId') AS SIGNED) AS rri, CAST(fnXmlDecimal(xfXml, 'dblCant') AS DECIMAL(19,4)) AS q
      FROM tmpXmlFilas WHERE xfLista = 'rmiRecibidos';
  IF EXISTS (SELECT 1 FROM tmpRmiRecibidos WHERE rri IS NULL OR q IS NULL OR q < 0) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvRmiCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_renglonremitointerno', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  CALL setStockRemitoInternoBloquear(RemitoId, vOrigen, vDestino, vEstado);
  IF vOrigen IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT (fnSesionTieneMenu('mnRecepcionRemitoInterno') AND fnDepositoDeSucursalSesion(vDestino)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado NOT IN (0, 2) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM tmpRmiRecibidos t LEFT JOIN vel_renglonremitointerno r
                ON r.rriRenglonRemitoInternoId = t.rri AND r.rmiRemitoInternoId = RemitoId
              WHERE r.rriRenglonRemitoInternoId IS NULL) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpRmiRecibir;
  CREATE TEMPORARY TABLE tmpRmiRecibir ENGINE=InnoDB AS
    SELECT rri, SUM(q) AS q FROM tmpRmiRecibidos GROUP BY rri HAVING SUM(q) > 0;
  SELECT COUNT(*) INTO vLineas FROM tmpRmiRecibir;
  -- A reception receives something: one of nothing would only close the note to changes (a note
  -- refused whole is discarded instead).
  IF vLineas = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -8 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvRmiCodigo = -6;
  UPDATE vel_renglonremitointerno r JOIN tmpRmiRecibir t ON t.rri = r.rriRenglonRemitoInternoId
     SET r.rriRecibido = r.rriRecibido + t.q
   WHERE r.rriRecibido + t.q <= r.rriCantidad;
  IF ROW_COUNT() <> vLineas THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La recepción supera lo pendiente del remito';
  END IF;
  SET @qvRmiCodigo = -4;
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT r.rriProductoId, vDestino, SUM(t.q) FROM tmpRmiRecibir t
      JOIN vel_renglonremitointerno r ON r.rriRenglonRemitoInternoId = t.rri
     GROUP BY r.rriProductoId ORDER BY r.rriProductoId
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmiRemitoInternoId)
    SELECT r.rriProductoId, vDestino, t.q, CONCAT('RECEPCIÓN REMITO INTERNO ', RemitoId), RemitoId FROM tmpRmiRecibir t
      JOIN vel_renglonremitointerno r ON r.rriRenglonRemitoInternoId = t.rri
     ORDER BY r.rriRenglonRemitoInternoId;
  IF NOT EXISTS (SELECT 1 FROM vel_renglonremitointerno WHERE rmiRemitoInternoId = RemitoId AND rriRecibido < rriCantidad) THEN
    SET vEstado = 1;
  ELSEIF IFNULL(Rechazar, 0) = 1 THEN
    CALL setStockRemitoInternoDevolver(RemitoId, vOrigen, CONCAT('RECHAZO REMITO INTERNO ', RemitoId));
    SET vEstado = 3;
  ELSE
    SET vEstado = 2;
  END IF;
  UPDATE vel_remitointerno SET rmiEstado = vEstado, rmiNotaRecepcion = NULLIF(Nota, ''), rmiFechaRecepcion = NOW()
   WHERE rmiRemitoInternoId = RemitoId;
  CALL setGuardadoHecho(vClave, RemitoId);
  IF vPropia THEN COMMIT; END IF;
  SELECT RemitoId AS Resultado;
END$$

-- Discards a note still on the way: everything pending goes back to the origin and the request
-- lines lose what did not arrive (state 4). RenglonesXML is accepted and not used. Result: the
-- note's id; -5 the remark is over 1024 characters, -7 not on the way, -9 no such note, -20 no
-- right.
CREATE OR REPLACE PROCEDURE addStockRemitoInternoDescartar(IN intRemitoId INT, IN RenglonesXML LONGTEXT, IN Nota LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vOrigen, vDestino, vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -4 AS Resultado;
  END;
  IF CHAR_LENGTH(IFNULL(Nota, '')) > 1024 THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL setStockRemitoInternoBloquear(intRemitoId, vOrigen, vDestino, vEstado);
  IF vOrigen IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT (fnSesionTieneMenu('mnDescartarRemitoInterno') AND fnDepositoDeSucursalSesion(vDestino)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado NOT IN (0, 2) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setStockRemitoInternoDevolver(intRemitoId, vOrigen, CONCAT('DESCARTE REMITO INTERNO ', intRemitoId));
  UPDATE vel_remitointerno SET rmiEstado = 4, rmiNotaRecepcion = NULLIF(Nota, ''), rmiFechaRecepcion = NOW()
   WHERE rmiRemitoInternoId = intRemitoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT intRemitoId AS Resultado;
END$$

-- A stored note's header.
CREATE OR REPLACE PROCEDURE getStockRemitoInternoByID(IN intId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmiRemitoInternoId, r.rmiDepositoOrigenId, r.rmiDepositoDestinoId, r.rmiFecha, r.rmiNota, r.rmiEstado,
         o.depNombre AS Origen, d.depNombre AS Destino, fnRemitoInternoEstado(r.rmiEstado) AS Estado
    FROM vel_remitointerno r
    JOIN vel_depositos o ON o.depDepositoId = r.rmiDepositoOrigenId
    JOIN vel_depositos d ON d.depDepositoId = r.rmiDepositoDestinoId
   WHERE r.rmiRemitoInternoId = intId;
END$$

-- A stored note's lines, with what each sent and what was received of it.
CREATE OR REPLACE PROCEDURE getRenglonesRemitoInternoByRemitoId(IN intId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rriRenglonRemitoInternoId, r.rriProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS Codigo,
         p.prdNombre AS Producto, r.rriCantidad, r.rriRecibido, r.trpTableroRengPedidoId
    FROM vel_renglonremitointerno r JOIN vel_productos p ON p.prdProductoId = r.rriProductoId
   WHERE r.rmiRemitoInternoId = intId
   ORDER BY r.rriRenglonRemitoInternoId;
END$$

-- The internal notes of a warehouse between two days ("yyyymmdd"), for a search mode: 2 and 3
-- (change, delete) the notes leaving it that are still untouched; 8 and 13 (reception, discard)
-- the notes on the way that leave it or come to it; any other mode every note leaving it.
CREATE OR REPLACE PROCEDURE getStockRemitosInternosByDate(IN pDepositoId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pAccion INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDesde DATE DEFAULT IF(pDesde REGEXP '^[0-9]{8}$', STR_TO_DATE(pDesde, '%Y%m%d'), NULL);
  DECLARE vHasta DATE DEFAULT IF(pHasta REGEXP '^[0-9]{8}$', STR_TO_DATE(pHasta, '%Y%m%d'), NULL);
  SELECT r.rmiRemitoInternoId, r.rmiFecha, o.depNombre AS Origen, d.depNombre AS Destino, r.audUser,
         fnRemitoInternoEstado(r.rmiEstado) AS Estado
    FROM vel_remitointerno r
    JOIN vel_depositos o ON o.depDepositoId = r.rmiDepositoOrigenId
    JOIN vel_depositos d ON d.depDepositoId = r.rmiDepositoDestinoId
   WHERE r.rmiFecha BETWEEN vDesde AND vHasta
     AND CASE
           WHEN pAccion IN (2, 3) THEN r.rmiDepositoOrigenId = pDepositoId AND r.rmiEstado = 0
                AND NOT EXISTS (SELECT 1 FROM vel_renglonremitointerno x
                                 WHERE x.rmiRemitoInternoId = r.rmiRemitoInternoId AND x.rriRecibido <> 0)
           WHEN pAccion IN (8, 13) THEN (r.rmiDepositoOrigenId = pDepositoId OR r.rmiDepositoDestinoId = pDepositoId)
                AND r.rmiEstado IN (0, 2)
           ELSE r.rmiDepositoOrigenId = pDepositoId
         END
   ORDER BY r.rmiFecha, r.rmiRemitoInternoId;
END$$

-- The stock of a product in a warehouse.
CREATE OR REPLACE PROCEDURE getQttyStockProd(IN pprdProductoId INT, IN pdepDepositoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT stoCantidad AS qty FROM vel_stock WHERE prdProductoId = pprdProductoId AND depDepositoId = pdepDepositoId;
END$$

-- What is pending on switchboard stock requests: the count of authorised request lines that
-- still have a quantity to deliver. Requests name no warehouse, so every warehouse gets the same
-- count.
CREATE OR REPLACE PROCEDURE getVentasTablerosPedidosQttyPendiente(IN pdepDepositoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS qty FROM vel_tableropedidorenglon WHERE trpAutorizado = 1 AND trpCant > trpCantEntregada;
END$$

-- A switchboard stock request's lines with what was requested and what was delivered: the
-- authorised lines (the delivery notes deliver only those); pSoloPendientes 1 leaves out the lines
-- with nothing pending, -1 gives every line whatever its decision (the request's own view).
CREATE OR REPLACE PROCEDURE getRenglonTableroPedidoStockById(IN pPedidoId INT, IN pSoloPendientes INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.trpTableroRengPedidoId, t.prdProductoId, p.prdCodigo, p.prdNroCodigo, p.prdNombre, t.trpCant,
         t.trpCantEntregada, t.trpAutorizado, NULLIF(fnProductoCodigoProveedor(p.prdProductoId), '') AS prpCodigoProveedor,
         IFNULL(t.talTableroRenglonId, 0) AS talTableroRenglonId, IFNULL(t.trpMotivo, '') AS trpMotivo
    FROM vel_tableropedidorenglon t JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
   WHERE t.tddTableroPedidoId = pPedidoId
     AND (IFNULL(pSoloPendientes, 0) < 0 OR (t.trpAutorizado = 1 AND (IFNULL(pSoloPendientes, 0) = 0 OR t.trpCant > t.trpCantEntregada)))
   ORDER BY t.trpTableroRengPedidoId;
END$$

-- The reasons of other delivery notes of one kind (0 incoming, 1 outgoing; -1 both), for the
-- filter of the stock notes report.
CREATE OR REPLACE PROCEDURE getMotivosRemitosAllByTipo(IN pmotIngresoEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT motMotivoOtrosRemitoId, motDescrip FROM vel_motivosotrosremitos
   WHERE IFNULL(pmotIngresoEgreso, -1) = -1 OR motIngresoEgreso = pmotIngresoEgreso
   ORDER BY motDescrip;
END$$
DELIMITER ;
