DELIMITER $$
-- Reasons of other delivery notes (in-coming 0, out-going 1) with the users allowed to use them.
-- The grants live in vel_motivosremitosusuarios, which the user administration writes too.
-- Reasons the system itself uses (motMotivoSistema) are not listed, changed or deleted here.

CREATE OR REPLACE PROCEDURE getMotivosRemitosByTipo(IN pmotIngresoEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT motMotivoOtrosRemitoId, motDescrip FROM vel_motivosotrosremitos
   WHERE motIngresoEgreso = pmotIngresoEgreso AND motMotivoSistema = 0
   ORDER BY motDescrip, motMotivoOtrosRemitoId;
END$$

CREATE OR REPLACE PROCEDURE getStockMotivosOtrosRemitosById(IN pmotMotivoOtrosRemitoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT motMotivoOtrosRemitoId, motDescrip, motImpactaStock, motIngresoEgreso, motMotivoSistema,
         motDeshabilitar, motRetorno
    FROM vel_motivosotrosremitos WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId;
END$$

CREATE OR REPLACE PROCEDURE getUsuariosStockMotivosOtrosRemitosById(IN pmotMotivoOtrosRemitoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT usuUsuarioId FROM vel_motivosremitosusuarios
   WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId ORDER BY usuUsuarioId;
END$$

-- Active users and roles for the reason dialog's lists; the users of a role.
CREATE OR REPLACE PROCEDURE getUserListaAll()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT usuUsuarioId, usuUserName FROM vel_usuarios WHERE usuActivo = 1 ORDER BY usuUserName;
END$$

CREATE OR REPLACE PROCEDURE getUserByRolId(IN prolRolId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT usuUsuarioId FROM vel_usuariosroles WHERE rolRolId = prolRolId ORDER BY usuUsuarioId;
END$$

-- Replaces the users of a reason with those of the list (<ROOT><File FormaID="..."/></ROOT>);
-- ids of no user are left out. Runs inside the caller's transaction.
CREATE OR REPLACE PROCEDURE setMotivoRemitoUsuarios(IN pmotMotivoOtrosRemitoId INT, IN pUsuarios LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  CALL setXmlFilas('motivoUsuarios', IFNULL(pUsuarios, '<ROOT></ROOT>'), 'File');
  DELETE FROM vel_motivosremitosusuarios WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId;
  INSERT INTO vel_motivosremitosusuarios (motMotivoOtrosRemitoId, usuUsuarioId)
    SELECT DISTINCT pmotMotivoOtrosRemitoId, u.usuUsuarioId
      FROM tmpXmlFilas x JOIN vel_usuarios u ON u.usuUsuarioId = fnXmlEntero(x.xfXml, 'FormaID')
     WHERE x.xfLista = 'motivoUsuarios';
END$$

-- Answers the new reason's id; -1 a kind other than 0 or 1, -2 a description over 100
-- characters, -3 the users list could not be read, -20 no right.
CREATE OR REPLACE PROCEDURE addStockMotivosOtrosRemitos(IN pmotDescrip TEXT, IN pmotImpactaStock INT,
    IN pmotIngresoEgreso INT, IN pmotDeshabilitar INT, IN pmotRetorno INT, IN pUsuarios LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE vCodigo INT DEFAULT -3;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnHerrManteniminetoStock') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF pmotIngresoEgreso IS NULL OR pmotIngresoEgreso NOT IN (0, 1) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF CHAR_LENGTH(IFNULL(pmotDescrip, '')) > 100 THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_motivosotrosremitos (motDescrip, motImpactaStock, motIngresoEgreso, motDeshabilitar, motRetorno, motMotivoSistema)
    VALUES (IFNULL(pmotDescrip, ''), IF(IFNULL(pmotImpactaStock, 0) <> 0, 1, 0), pmotIngresoEgreso,
            IF(IFNULL(pmotDeshabilitar, 0) <> 0, 1, 0), IF(IFNULL(pmotRetorno, 0) <> 0, 1, 0), 0);
  SET vId = LAST_INSERT_ID();
  CALL setMotivoRemitoUsuarios(vId, pUsuarios);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Answers the reason's id; -1 no such reason of that kind (or a system reason), -2 a description
-- over 100 characters, -3 the users list could not be read, -20 no right.
CREATE OR REPLACE PROCEDURE updateStockMotivosOtrosRemitos(IN pmotMotivoOtrosRemitoId INT, IN pmotDescrip TEXT,
    IN pmotImpactaStock INT, IN pmotIngresoEgreso INT, IN pmotDeshabilitar INT, IN pmotRetorno INT, IN pUsuarios LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vCodigo INT DEFAULT -3;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnHerrManteniminetoStock') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF CHAR_LENGTH(IFNULL(pmotDescrip, '')) > 100 THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_motivosotrosremitos
                  WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId AND motIngresoEgreso = pmotIngresoEgreso
                    AND motMotivoSistema = 0 FOR UPDATE) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_motivosotrosremitos
     SET motDescrip = IFNULL(pmotDescrip, ''), motImpactaStock = IF(IFNULL(pmotImpactaStock, 0) <> 0, 1, 0),
         motDeshabilitar = IF(IFNULL(pmotDeshabilitar, 0) <> 0, 1, 0), motRetorno = IF(IFNULL(pmotRetorno, 0) <> 0, 1, 0)
   WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId;
  CALL setMotivoRemitoUsuarios(pmotMotivoOtrosRemitoId, pUsuarios);
  IF vPropia THEN COMMIT; END IF;
  SELECT pmotMotivoOtrosRemitoId AS Resultado;
END$$

-- Answers the reason's id when deleted; -1 when delivery notes use it or the system does,
-- -2 no such reason of that kind, -20 no right.
CREATE OR REPLACE PROCEDURE delStockMotivosOtrosRemitos(IN pmotMotivoOtrosRemitoId INT, IN pmotIngresoEgreso INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vSistema INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnHerrManteniminetoStock') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT motMotivoSistema INTO vSistema FROM vel_motivosotrosremitos
   WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId AND motIngresoEgreso = pmotIngresoEgreso FOR UPDATE;
  IF vSistema IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vSistema <> 0
     OR EXISTS (SELECT 1 FROM vel_remitoventa WHERE rmvTipo = pmotMotivoOtrosRemitoId)
     OR EXISTS (SELECT 1 FROM vel_remitocompra WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_motivosotrosremitos WHERE motMotivoOtrosRemitoId = pmotMotivoOtrosRemitoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pmotMotivoOtrosRemitoId AS Resultado;
END$$

-- The reasons of one kind (0 incoming, 1 outgoing) that the stock note forms offer the calling
-- user: those granted to the session's login (the user id the program sends grants nothing).
CREATE OR REPLACE PROCEDURE getMotivosRemitosByTipoByUser(IN pmotIngresoEgreso INT, IN pusuUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT m.motMotivoOtrosRemitoId, m.motDescrip
    FROM vel_motivosotrosremitos m
    JOIN vel_motivosremitosusuarios mu ON mu.motMotivoOtrosRemitoId = m.motMotivoOtrosRemitoId
   WHERE m.motIngresoEgreso = pmotIngresoEgreso AND m.motMotivoSistema = 0 AND m.motDeshabilitar = 0
     AND mu.usuUsuarioId = fnUsuarioSesion()
   ORDER BY m.motDescrip, m.motMotivoOtrosRemitoId;
END$$

-- Package types and packing units, as the document forms fill their combos.
CREATE OR REPLACE PROCEDURE getVentasBultos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT bulBultoId, bulDescrip FROM vel_bultos ORDER BY bulDescrip, bulBultoId;
END$$

CREATE OR REPLACE PROCEDURE getVentasUnidadEmpaques()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT uemUnidadEmpaqueId, uemDescrip FROM vel_unidadempaque ORDER BY uemDescrip, uemUnidadEmpaqueId;
END$$
DELIMITER ;
