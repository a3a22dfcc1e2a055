DELIMITER $$
-- Brands with their lines, units, warehouses, package types and packing units. Deletes refuse,
-- on the server, a record that products or documents use, with the message the window shows.

CREATE OR REPLACE PROCEDURE getMarcas()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT marMarcaId, marDescripcion FROM vel_marcas ORDER BY marDescripcion, marMarcaId;
END$$

CREATE OR REPLACE PROCEDURE getLineasByMarcaId(IN pmarMarcaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT lnaLineaId, lnaDescripcion FROM vel_linea WHERE marMarcaId = pmarMarcaId ORDER BY lnaDescripcion, lnaLineaId;
END$$

CREATE OR REPLACE PROCEDURE getUnidades()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT uniUnidadesId, uniDescripcion FROM vel_unidades ORDER BY uniDescripcion, uniUnidadesId;
END$$

CREATE OR REPLACE PROCEDURE getMarcaById(IN pmarMarcaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT marDescripcion FROM vel_marcas WHERE marMarcaId = pmarMarcaId;
END$$

CREATE OR REPLACE PROCEDURE getQtyProductosByMarca(IN pmarMarcaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos WHERE marMarcaId = pmarMarcaId;
END$$

CREATE OR REPLACE PROCEDURE getQtyProductosByLineaId(IN plnaLineaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos WHERE lnaLineaId = plnaLineaId;
END$$

CREATE OR REPLACE PROCEDURE getQtyProductosByUnid(IN puniUnidadesId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos WHERE uniUnidadesId = puniUnidadesId;
END$$

CREATE OR REPLACE PROCEDURE addMarca(IN pmarDescripcion VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(1);
  INSERT INTO vel_marcas (marDescripcion) VALUES (pmarDescripcion);
END$$

CREATE OR REPLACE PROCEDURE updateMarca(IN pmarMarcaId INT, IN pmarDescripcion VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  UPDATE vel_marcas SET marDescripcion = pmarDescripcion WHERE marMarcaId = pmarMarcaId;
END$$

-- A brand without products goes with its lines and their family pictures.
CREATE OR REPLACE PROCEDURE deleteMarca(IN pmarMarcaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la marca, porque posee articulos cargados';
  END;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  CALL setStockTablasPermiso(0);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT marMarcaId INTO @qv_dummy FROM vel_marcas WHERE marMarcaId = pmarMarcaId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_productos WHERE marMarcaId = pmarMarcaId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la marca, porque posee articulos cargados';
  END IF;
  DELETE f FROM vel_familiaproducto f LEFT JOIN vel_linea l ON l.lnaLineaId = f.lnaLineaId
   WHERE f.marMarcaId = pmarMarcaId OR l.marMarcaId = pmarMarcaId;
  DELETE FROM vel_linea WHERE marMarcaId = pmarMarcaId;
  DELETE FROM vel_marcas WHERE marMarcaId = pmarMarcaId;
  IF vPropia THEN COMMIT; END IF;
END$$

CREATE OR REPLACE PROCEDURE addLinea(IN plnaDescripcion VARCHAR(100), IN pmarMarcaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(1);
  INSERT INTO vel_linea (marMarcaId, lnaDescripcion) VALUES (pmarMarcaId, plnaDescripcion);
END$$

-- Only the name changes: a line never moves to another brand.
CREATE OR REPLACE PROCEDURE updateLinea(IN plnaLineaId INT, IN plnaDescripcion VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  UPDATE vel_linea SET lnaDescripcion = plnaDescripcion WHERE lnaLineaId = plnaLineaId;
END$$

CREATE OR REPLACE PROCEDURE deleteLinea(IN plnaLineaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la linea porque posee articulos cargados';
  END;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  CALL setStockTablasPermiso(0);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT lnaLineaId INTO @qv_dummy FROM vel_linea WHERE lnaLineaId = plnaLineaId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_productos WHERE lnaLineaId = plnaLineaId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la linea porque posee articulos cargados';
  END IF;
  DELETE FROM vel_familiaproducto WHERE lnaLineaId = plnaLineaId;
  DELETE FROM vel_linea WHERE lnaLineaId = plnaLineaId;
  IF vPropia THEN COMMIT; END IF;
END$$

CREATE OR REPLACE PROCEDURE addUnidad(IN puniDescripcion VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  INSERT INTO vel_unidades (uniDescripcion) VALUES (puniDescripcion);
END$$

CREATE OR REPLACE PROCEDURE deleteUnidad(IN puniUnidadesId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la unidad, porque posee articulos cargados';
  END;
  CALL setStockTablasPermiso(0);
  IF EXISTS (SELECT 1 FROM vel_productos WHERE uniUnidadesId = puniUnidadesId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la unidad, porque posee articulos cargados';
  END IF;
  DELETE FROM vel_unidades WHERE uniUnidadesId = puniUnidadesId;
END$$

-- Warehouses -------------------------------------------------------------------------------------

CREATE OR REPLACE PROCEDURE getDepositoById(IN pdepDepositoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT depNombre, IFNULL(sucSucursalId, 0) AS sucSucursalId FROM vel_depositos WHERE depDepositoId = pdepDepositoId;
END$$

-- The products kept in the warehouse (its stock rows).
CREATE OR REPLACE PROCEDURE getQtyProductosByDeposito(IN pdepDepositoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_stock WHERE depDepositoId = pdepDepositoId;
END$$

CREATE OR REPLACE PROCEDURE addDeposito(IN pdepNombre VARCHAR(100), IN psucSucursalId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  INSERT INTO vel_depositos (depNombre, sucSucursalId) VALUES (pdepNombre, NULLIF(psucSucursalId, 0));
END$$

-- The name alone: a warehouse stays in the branch it was added to.
CREATE OR REPLACE PROCEDURE updateDeposito(IN pdepDepositoId INT, IN pdepNombre VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  UPDATE vel_depositos SET depNombre = pdepNombre WHERE depDepositoId = pdepDepositoId;
END$$

-- A warehouse that keeps products, or that documents, movements or users name, stays.
CREATE OR REPLACE PROCEDURE deleteDeposito(IN pdepDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar este depósito, posee articulos cargados';
  END;
  CALL setStockTablasPermiso(0);
  IF EXISTS (SELECT 1 FROM vel_stock WHERE depDepositoId = pdepDepositoId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar este depósito, posee articulos cargados';
  END IF;
  DELETE FROM vel_depositos WHERE depDepositoId = pdepDepositoId;
END$$

-- Package types and packing units (added through the generic save) ------------------------------

CREATE OR REPLACE PROCEDURE getBultoById(IN pbulBultoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT bulDescrip FROM vel_bultos WHERE bulBultoId = pbulBultoId;
END$$

CREATE OR REPLACE PROCEDURE getEmpaqueById(IN puemUnidadEmpaqueId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT uemDescrip FROM vel_unidadempaque WHERE uemUnidadEmpaqueId = puemUnidadEmpaqueId;
END$$

-- The delivery-note package lines that use it.
CREATE OR REPLACE PROCEDURE getBultosQttById(IN pbulBultoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglondescripremito WHERE bulBultoId = pbulBultoId;
END$$

CREATE OR REPLACE PROCEDURE getEmpaquesQttById(IN puemUnidadEmpaqueId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglondescripremito WHERE uemUnidadEmpaqueId = puemUnidadEmpaqueId;
END$$

CREATE OR REPLACE PROCEDURE updateBulto(IN pbulBultoId INT, IN pbulDescrip VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  UPDATE vel_bultos SET bulDescrip = pbulDescrip WHERE bulBultoId = pbulBultoId;
END$$

CREATE OR REPLACE PROCEDURE updateEmpaque(IN puemUnidadEmpaqueId INT, IN puemDescrip VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  UPDATE vel_unidadempaque SET uemDescrip = puemDescrip WHERE uemUnidadEmpaqueId = puemUnidadEmpaqueId;
END$$

CREATE OR REPLACE PROCEDURE delBultoById(IN pbulBultoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar el bulto, porque se usa en remitos';
  END;
  CALL setStockTablasPermiso(0);
  DELETE FROM vel_bultos WHERE bulBultoId = pbulBultoId;
END$$

CREATE OR REPLACE PROCEDURE deleteEmpaqueById(IN puemUnidadEmpaqueId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar el empaque, porque se usa en remitos';
  END;
  CALL setStockTablasPermiso(0);
  DELETE FROM vel_unidadempaque WHERE uemUnidadEmpaqueId = puemUnidadEmpaqueId;
END$$
DELIMITER ;
