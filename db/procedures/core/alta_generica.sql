DELIMITER $$
-- The generic save of a simple master-data form: one new row of strTable from the form's
-- fields (CamposXML: <ROOT><File Nombre = "column" Valor = "value"/>...</ROOT>); intId is the
-- new row's id. Only the tables and columns listed in vel_altagenerica are written: the INSERT
-- is built from the list's own names, and the values are read from a work table, never put
-- into the statement text. An unlisted table or column, or a form without fields, is an error.
CREATE OR REPLACE PROCEDURE addObject(IN CamposXML MEDIUMTEXT, IN strTable VARCHAR(255), OUT intId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vTabla VARCHAR(64) DEFAULT NULL;
  DECLARE vCampo VARCHAR(255) DEFAULT NULL;
  DECLARE vColumnas TEXT;
  DECLARE vValores TEXT;
  DECLARE vMensaje VARCHAR(300);
  SET intId = NULL;

  SELECT MIN(agnTabla) INTO vTabla FROM vel_altagenerica WHERE agnTabla = CONVERT(strTable USING ascii);
  IF vTabla IS NULL THEN
    SET vMensaje = CONCAT('La tabla ', LEFT(IFNULL(strTable, ''), 100), ' no admite el alta genérica.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  -- The tables the generic add accepts are stock tables (package types, packing units): the same
  -- right as their edit and delete.
  CALL setStockTablasPermiso(1);

  CALL setXmlFilas('addObject', CamposXML, 'File');
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpAltaGenerica (
    agtCampo VARCHAR(255) NOT NULL PRIMARY KEY,
    agtValor MEDIUMTEXT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpAltaGenerica;
  -- A field sent twice keeps its last value.
  INSERT INTO tmpAltaGenerica (agtCampo, agtValor)
    SELECT IFNULL(fnXmlAtributo(xfXml, 'Nombre'), ''), fnXmlAtributo(xfXml, 'Valor')
      FROM tmpXmlFilas WHERE xfLista = 'addObject' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE agtValor = VALUES(agtValor);

  SELECT MIN(t.agtCampo) INTO vCampo
    FROM tmpAltaGenerica t
    LEFT JOIN vel_altagenerica a ON a.agnTabla = vTabla AND a.agnColumna = CONVERT(t.agtCampo USING ascii)
   WHERE a.agnColumna IS NULL;
  IF vCampo IS NOT NULL THEN
    SET vMensaje = CONCAT('El campo ', LEFT(vCampo, 100), ' no se puede guardar en ', vTabla, '.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;

  SELECT GROUP_CONCAT(CONCAT('`', a.agnColumna, '`') ORDER BY a.agnColumna SEPARATOR ', '),
         GROUP_CONCAT(CONCAT('MAX(IF(agtCampo = ', QUOTE(a.agnColumna), ', agtValor, NULL))') ORDER BY a.agnColumna SEPARATOR ', ')
    INTO vColumnas, vValores
    FROM vel_altagenerica a
    JOIN tmpAltaGenerica t ON CONVERT(t.agtCampo USING ascii) = a.agnColumna
   WHERE a.agnTabla = vTabla;
  IF vColumnas IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El formulario no envió ningún campo para guardar.';
  END IF;

  SET @qv_alta_generica = CONCAT('INSERT INTO `', vTabla, '` (', vColumnas, ') SELECT ', vValores, ' FROM tmpAltaGenerica');
  PREPARE stAltaGenerica FROM @qv_alta_generica;
  EXECUTE stAltaGenerica;
  DEALLOCATE PREPARE stAltaGenerica;
  SET @qv_alta_generica = NULL;
  SET intId = LAST_INSERT_ID();
END$$
DELIMITER ;
