DELIMITER $$
-- Roles: their menu permissions (the tree of the users-and-roles form), their task-board
-- panels, and the roles of each user. Every change is reserved to administrators (-20).

CREATE OR REPLACE PROCEDURE getUserRolesList()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rolRolId, rolNombre FROM vel_roles ORDER BY rolNombre;
END$$

CREATE OR REPLACE PROCEDURE getUserRolesByUserId(IN pUsuId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rolRolId FROM vel_usuariosroles WHERE usuUsuarioId = pUsuId ORDER BY rolRolId;
END$$

-- The menu entries under one parent (0: the top entries of every module), in menu order, with
-- the name of the module each belongs to (several modules have a "Facturas" or an "Informes").
CREATE OR REPLACE PROCEDURE getMenuByPadreId(IN pPadreId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT m.menMenuId, m.menNombreVisible, IFNULL(d.mdlNombre, '') AS mdlNombre
    FROM vel_menu m
    LEFT JOIN vel_modulos d ON d.mdlModuloId = m.mdlModuloId
   WHERE m.menPadreId = pPadreId
   ORDER BY m.mdlModuloId, m.menOrden, m.menMenuId;
END$$

-- 1 when the role is granted the menu entry, else 0.
CREATE OR REPLACE PROCEDURE getMenuInRolByRolIdNom(IN pRolId INT, IN pMenuId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT EXISTS (SELECT 1 FROM vel_menuroles WHERE rolRolId = pRolId AND menMenuId = pMenuId) AS Permitido;
END$$

-- Replaces the menu entries granted to a role with those of the text (idMenu of each File).
-- Answers the role id, -1 when the save failed, -5 no such role, -20 not an administrator.
CREATE OR REPLACE PROCEDURE setUserPermisos(IN intId INT, IN strMenu LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_roles WHERE rolRolId = intId) THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('permisos', strMenu, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_menuroles WHERE rolRolId = intId;
  INSERT INTO vel_menuroles (menMenuId, rolRolId)
    SELECT DISTINCT m.menMenuId, intId
      FROM tmpXmlFilas x JOIN vel_menu m ON m.menMenuId = fnXmlEntero(x.xfXml, 'idMenu')
     WHERE x.xfLista = 'permisos';
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- Replaces the roles of a user (idRol of each File). The last administrator keeps its role (-6).
CREATE OR REPLACE PROCEDURE setUserRoles(IN pUsuId INT, IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUsuarioId = pUsuId) THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('roles', pXml, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_usuariosroles WHERE usuUsuarioId = pUsuId;
  INSERT INTO vel_usuariosroles (usuUsuarioId, rolRolId)
    SELECT DISTINCT pUsuId, r.rolRolId
      FROM tmpXmlFilas x JOIN vel_roles r ON r.rolRolId = fnXmlEntero(x.xfXml, 'idRol')
     WHERE x.xfLista = 'roles';
  IF fnCantAdministradores() = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT pUsuId AS Resultado;
END$$

-- Number of users holding the role.
CREATE OR REPLACE PROCEDURE checkDeleteRol(IN pRolId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_usuariosroles WHERE rolRolId = pRolId;
END$$

-- Deletes a role that no user holds (-2 otherwise).
CREATE OR REPLACE PROCEDURE delHerrRol(IN pRolId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_usuariosroles WHERE rolRolId = pRolId)
     OR EXISTS (SELECT 1 FROM vel_roles WHERE rolRolId = pRolId AND TRIM(rolNombre) = 'Administrador') THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_roles WHERE rolRolId = pRolId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pRolId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getHerrTaskboard()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tskTaskboardId, tskNombre FROM vel_taskboard ORDER BY tskTaskboardId;
END$$

CREATE OR REPLACE PROCEDURE getHerrTaskboardByRolId(IN pRolId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tskTaskboardId FROM vel_rolestaskboard WHERE rolRolId = pRolId ORDER BY tskTaskboardId;
END$$

-- Writes the panels of a role (ImpID of each File), inside the caller's transaction.
CREATE OR REPLACE PROCEDURE setRolPaneles(IN pRolId INT, IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  IF NOT fnSesionTieneRol('Administrador') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operación reservada al administrador';
  END IF;
  CALL setXmlFilas('paneles', pXml, 'File');
  DELETE FROM vel_rolestaskboard WHERE rolRolId = pRolId;
  INSERT INTO vel_rolestaskboard (rolRolId, tskTaskboardId)
    SELECT DISTINCT pRolId, t.tskTaskboardId
      FROM tmpXmlFilas x JOIN vel_taskboard t ON t.tskTaskboardId = fnXmlEntero(x.xfXml, 'ImpID')
     WHERE x.xfLista = 'paneles';
END$$

-- A new role with its panels: its id, -2 the name is taken, -3 a blank name, -20 no right.
CREATE OR REPLACE PROCEDURE addHerrRol(IN pNombre VARCHAR(100), IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pNombre, '')) = '' THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  -- Blanks around a name make no other role (" VENDEDOR" is "VENDEDOR").
  IF EXISTS (SELECT 1 FROM vel_roles WHERE TRIM(rolNombre) = TRIM(pNombre)) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_roles (rolNombre) VALUES (pNombre);
  SET vId = LAST_INSERT_ID();
  CALL setRolPaneles(vId, pXml);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Renames a role and replaces its panels. The administrators' role keeps its name (-3), since
-- the rights of every procedure hang on it.
CREATE OR REPLACE PROCEDURE updateHerrRol(IN pRolId INT, IN pNombre VARCHAR(100), IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_roles WHERE rolRolId = pRolId) THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pNombre, '')) = ''
     OR EXISTS (SELECT 1 FROM vel_roles WHERE rolRolId = pRolId AND TRIM(rolNombre) = 'Administrador'
                                          AND BINARY TRIM(rolNombre) <> BINARY TRIM(pNombre)) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_roles WHERE TRIM(rolNombre) = TRIM(pNombre) AND rolRolId <> pRolId) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_roles SET rolNombre = pNombre WHERE rolRolId = pRolId;
  CALL setRolPaneles(pRolId, pXml);
  IF vPropia THEN COMMIT; END IF;
  SELECT pRolId AS Resultado;
END$$
DELIMITER ;
