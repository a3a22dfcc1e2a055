DELIMITER $$
-- Supplier groups and payment-form descriptions ("Mantenimiento de Proveedores"). Changing either
-- list needs the menu code "mnHerrMantenimientoProveedor".

CREATE OR REPLACE PROCEDURE getProveedoresGrupos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT gprGrupoId, gprDesc FROM vel_grupoproveedor ORDER BY gprDesc;
END$$

CREATE OR REPLACE PROCEDURE getProveedorGrupoById(IN pGrupoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT gprGrupoId, gprDesc FROM vel_grupoproveedor WHERE gprGrupoId = pGrupoId;
END$$

-- A new group: its id; 0 for a blank name or one another group has; -20 without the right.
CREATE OR REPLACE PROCEDURE addProveedorGrupo(IN pNombre VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR 1062 SELECT 0 AS Resultado;
  IF NOT fnSesionTieneMenu('mnHerrMantenimientoProveedor') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pNombre, '')) = '' THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_grupoproveedor (gprDesc) VALUES (pNombre);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

-- Renames a group: its id; 0 for a blank name, a name another group has or no such group; -20.
CREATE OR REPLACE PROCEDURE updProveedorGrupo(IN pNombre VARCHAR(50), IN pGrupoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR 1062 SELECT 0 AS Resultado;
  IF NOT fnSesionTieneMenu('mnHerrMantenimientoProveedor') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pNombre, '')) = '' OR NOT EXISTS (SELECT 1 FROM vel_grupoproveedor WHERE gprGrupoId = pGrupoId) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_grupoproveedor SET gprDesc = pNombre WHERE gprGrupoId = pGrupoId;
  SELECT pGrupoId AS Resultado;
END$$

-- Deletes a group: its id; 0 when a supplier is in it or there is no such group; -20.
CREATE OR REPLACE PROCEDURE delProveedorGrupo(IN pGrupoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR 1451 SELECT 0 AS Resultado;
  IF NOT fnSesionTieneMenu('mnHerrMantenimientoProveedor') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_proveedores WHERE gprGrupoId = pGrupoId) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_grupoproveedor WHERE gprGrupoId = pGrupoId;
  SELECT IF(ROW_COUNT() > 0, pGrupoId, 0) AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getDescripcionFormaPago()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT dcpDescPagoId, dcpDesc FROM vel_descripcionformapago ORDER BY dcpDesc, dcpDescPagoId;
END$$

CREATE OR REPLACE PROCEDURE getProveedorFormaPagoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT dcpDescPagoId, dcpDesc FROM vel_descripcionformapago WHERE dcpDescPagoId = pId;
END$$

-- The description procedures answer the id (or 0 when refused: a blank text, no such description,
-- one that suppliers use) and -20 without the right; the window reads the lists again instead.
CREATE OR REPLACE PROCEDURE addProveedoresFormaPago(IN pDesc VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnSesionTieneMenu('mnHerrMantenimientoProveedor') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pDesc, '')) = '' THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_descripcionformapago (dcpDesc) VALUES (pDesc);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateProveedoresFormaPago(IN pId INT, IN pDesc VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnSesionTieneMenu('mnHerrMantenimientoProveedor') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pDesc, '')) = '' THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_descripcionformapago SET dcpDesc = pDesc WHERE dcpDescPagoId = pId;
  SELECT IF(ROW_COUNT() > 0 OR EXISTS (SELECT 1 FROM vel_descripcionformapago WHERE dcpDescPagoId = pId), pId, 0) AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE deleteFormaPagoProveedor(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR 1451 SELECT 0 AS Resultado;
  IF NOT fnSesionTieneMenu('mnHerrMantenimientoProveedor') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_proveedores WHERE dcpDescPagoId = pId) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_descripcionformapago WHERE dcpDescPagoId = pId;
  SELECT IF(ROW_COUNT() > 0, pId, 0) AS Resultado;
END$$
DELIMITER ;
