DELIMITER $$
-- Groups of movement types and of boxes, which the cash reports total by. A save receives the
-- whole member list (<File ImpID="id"/> rows) and makes the group's members exactly that list;
-- group id 0 makes a new group. Answers the group's id or a negative code (see cajas.sql).

CREATE OR REPLACE PROCEDURE getHerrGruposTipoMovimientos(IN pEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT gtmGrupoId, gtmNombre FROM vel_grupotipomovimiento
   WHERE gtmEgreso = IF(IFNULL(pEgreso, 0) <> 0, 1, 0) ORDER BY gtmNombre, gtmGrupoId;
END$$

CREATE OR REPLACE PROCEDURE getHerrGruposCajas(IN pCajas INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT gcaGrupoId, gcaNombre FROM vel_grupocajas
   WHERE gcaCajas = IF(IFNULL(pCajas, 0) <> 0, 1, 0) ORDER BY gcaNombre, gcaGrupoId;
END$$

-- The same list under the name the box-group report filter calls.
CREATE OR REPLACE PROCEDURE getHerrGruposCajaBanco(IN pCajas INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getHerrGruposCajas(pCajas);
END$$

CREATE OR REPLACE PROCEDURE getMovimientosByGruposId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tmoTipoMovimientoId FROM vel_grupotipomovimientodetalle WHERE gtmGrupoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getCajasByGruposId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cajCajaId FROM vel_grupocajasdetalle WHERE gcaGrupoId = pId;
END$$

CREATE OR REPLACE PROCEDURE addEditGruposMotivos(IN GrupoID INT, IN XMLMot LONGTEXT, IN Egreso INT, IN Nombre VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT DEFAULT GrupoID;
  DECLARE vExiste INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnCajaBancoGruposMovimientos') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(Nombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(Nombre)) > 200 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  CALL setXmlFilas('miembros', IFNULL(XMLMot, '<ROOT></ROOT>'), 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  IF IFNULL(vId, 0) = 0 THEN
    INSERT INTO vel_grupotipomovimiento (gtmNombre, gtmEgreso) VALUES (TRIM(Nombre), IF(IFNULL(Egreso, 0) <> 0, 1, 0));
    SET vId = LAST_INSERT_ID();
  ELSE
    SELECT gtmGrupoId INTO vExiste FROM vel_grupotipomovimiento WHERE gtmGrupoId = vId FOR UPDATE;
    IF vExiste IS NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc; END IF;
    UPDATE vel_grupotipomovimiento SET gtmNombre = TRIM(Nombre), gtmEgreso = IF(IFNULL(Egreso, 0) <> 0, 1, 0)
     WHERE gtmGrupoId = vId;
    DELETE FROM vel_grupotipomovimientodetalle WHERE gtmGrupoId = vId;
  END IF;
  INSERT IGNORE INTO vel_grupotipomovimientodetalle (gtmGrupoId, tmoTipoMovimientoId)
    SELECT vId, fnXmlEntero(xfXml, 'ImpID') FROM tmpXmlFilas WHERE xfLista = 'miembros' ORDER BY xfNro;
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE addEditGruposCajas(IN GrupoID INT, IN XMLMot LONGTEXT, IN Egreso INT, IN Nombre VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT DEFAULT GrupoID;
  DECLARE vExiste INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnCajaBancoGruposCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(Nombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(Nombre)) > 200 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  CALL setXmlFilas('miembros', IFNULL(XMLMot, '<ROOT></ROOT>'), 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  IF IFNULL(vId, 0) = 0 THEN
    INSERT INTO vel_grupocajas (gcaNombre, gcaCajas) VALUES (TRIM(Nombre), IF(IFNULL(Egreso, 0) <> 0, 1, 0));
    SET vId = LAST_INSERT_ID();
  ELSE
    SELECT gcaGrupoId INTO vExiste FROM vel_grupocajas WHERE gcaGrupoId = vId FOR UPDATE;
    IF vExiste IS NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc; END IF;
    UPDATE vel_grupocajas SET gcaNombre = TRIM(Nombre), gcaCajas = IF(IFNULL(Egreso, 0) <> 0, 1, 0) WHERE gcaGrupoId = vId;
    DELETE FROM vel_grupocajasdetalle WHERE gcaGrupoId = vId;
  END IF;
  INSERT IGNORE INTO vel_grupocajasdetalle (gcaGrupoId, cajCajaId)
    SELECT vId, fnXmlEntero(xfXml, 'ImpID') FROM tmpXmlFilas WHERE xfLista = 'miembros' ORDER BY xfNro;
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE deleteGrupoTipoMovimiento(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnCajaBancoGruposMovimientos') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  DELETE FROM vel_grupotipomovimiento WHERE gtmGrupoId = pId;
  SELECT IF(ROW_COUNT() > 0, pId, -5) AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE deleteGrupoCajas(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnCajaBancoGruposCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  DELETE FROM vel_grupocajas WHERE gcaGrupoId = pId;
  SELECT IF(ROW_COUNT() > 0, pId, -5) AS Resultado;
END$$
DELIMITER ;
