-- Cities of a province, kept by the system maintenance window. Adding and changing a city need
-- the menu code "mnsHerrMantenimientoSistema" (-20); the province of a city never changes.
-- Saves answer the city's id, or -1 failure (a province that does not exist, a text too long),
-- -5 no such city.
DELIMITER $$

CREATE OR REPLACE PROCEDURE getCiudadesByProvId(IN pprvProvinciaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cddCiudadId, cddDesc FROM vel_ciudades WHERE prvProvinciaId = pprvProvinciaId ORDER BY cddDesc, cddCiudadId;
END$$

CREATE OR REPLACE PROCEDURE addCiudad(IN pprvProvinciaId INT, IN pcddDesc VARCHAR(255), IN pcddCodigo VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnsHerrMantenimientoSistema') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES (pcddDesc, pcddCodigo, pprvProvinciaId);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateCiudad(IN pcddCiudadId INT, IN pcddDesc VARCHAR(255), IN pcddCodigo VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnsHerrMantenimientoSistema') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_ciudades WHERE cddCiudadId = pcddCiudadId) THEN
    SELECT -5 AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_ciudades SET cddDesc = pcddDesc, cddCodigo = pcddCodigo WHERE cddCiudadId = pcddCiudadId;
  SELECT pcddCiudadId AS Resultado;
END$$

DELIMITER ;
