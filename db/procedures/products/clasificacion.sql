DELIMITER $$
-- The product classification tree (rubros, sub-categories, classifications) kept from the stock
-- tables window, with the checks that guard each delete. Deletes refuse, on the server, a
-- record that products or documents use, with the message the window shows.

-- Whether the caller may change the stock tables: the window's menu code, or, for additions,
-- the product family form's, whose quick-add buttons open the same dialogs.
CREATE OR REPLACE FUNCTION fnStockTablasPermiso(pAlta TINYINT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneMenu('mnHerrManteniminetoStock')
      OR (pAlta <> 0 AND fnSesionTieneMenu('mnCargarProducto'));
END$$

-- Refuses (an error with a message the program shows) a caller without the right.
CREATE OR REPLACE PROCEDURE setStockTablasPermiso(IN pAlta TINYINT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  IF NOT fnStockTablasPermiso(pAlta) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para modificar las tablas de stock.';
  END IF;
END$$

-- Whether a product is used by a purchase or sales invoice, order or delivery note.
CREATE OR REPLACE FUNCTION fnProductoEnDocumentos(pId INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_renglonfaccompra WHERE prdProductoId = pId)
      OR EXISTS (SELECT 1 FROM vel_renglonfacventa WHERE prdProductoId = pId)
      OR EXISTS (SELECT 1 FROM vel_renglonordcompra WHERE prdProductoId = pId)
      OR EXISTS (SELECT 1 FROM vel_renglonordventa WHERE prdProductoId = pId)
      OR EXISTS (SELECT 1 FROM vel_renglonremcompra WHERE prdProductoId = pId)
      OR EXISTS (SELECT 1 FROM vel_renglonremventa WHERE prdProductoId = pId);
END$$

CREATE OR REPLACE PROCEDURE getProductInFactutaCompra(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglonfaccompra WHERE prdProductoId = pprdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductInFactutaVenta(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglonfacventa WHERE prdProductoId = pprdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductInOrdenCompra(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglonordcompra WHERE prdProductoId = pprdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductInOrdenVenta(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglonordventa WHERE prdProductoId = pprdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductInRemitoCompra(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglonremcompra WHERE prdProductoId = pprdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductInRemitoVenta(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_renglonremventa WHERE prdProductoId = pprdProductoId;
END$$

-- Lists ----------------------------------------------------------------------------------------

CREATE OR REPLACE PROCEDURE getCategorias()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT catCategoriaId, catDescripcion AS Expr1 FROM vel_categoria ORDER BY catDescripcion, catCategoriaId;
END$$

CREATE OR REPLACE PROCEDURE getSubCategorias(IN pcatCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT scaSubCategoriaId, scaDescripcion FROM vel_subcategoria
   WHERE catCategoriaId = pcatCategoriaId ORDER BY scaDescripcion, scaSubCategoriaId;
END$$

CREATE OR REPLACE PROCEDURE getClasificacion(IN pscaSubCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT claClasificacionId, claDescripcion FROM vel_clasificacion
   WHERE scaSubCategoriaId = pscaSubCategoriaId ORDER BY claDescripcion, claClasificacionId;
END$$

CREATE OR REPLACE PROCEDURE getRubroById(IN pcatCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT catCod, catDescripcion FROM vel_categoria WHERE catCategoriaId = pcatCategoriaId;
END$$

CREATE OR REPLACE PROCEDURE getSubCateById(IN pscaSubCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT scaDescripcion, scaNomProd FROM vel_subcategoria WHERE scaSubCategoriaId = pscaSubCategoriaId;
END$$

CREATE OR REPLACE PROCEDURE getClasifById(IN pclaClasificacionId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT claDescripcion, claNomProd FROM vel_clasificacion WHERE claClasificacionId = pclaClasificacionId;
END$$

CREATE OR REPLACE PROCEDURE getProductosByCatSubCatId(IN pscaSubCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT prdProductoId FROM vel_productos WHERE scaSubCategoriaId = pscaSubCategoriaId ORDER BY prdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductosByClasifId(IN pclaClasificacionId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT prdProductoId FROM vel_productos WHERE claClasificacionId = pclaClasificacionId ORDER BY prdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getQtyProductosByRubro(IN pcatCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos p
    JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
   WHERE s.catCategoriaId = pcatCategoriaId;
END$$

CREATE OR REPLACE PROCEDURE getQtyProductosBySubCate(IN pscaSubCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos WHERE scaSubCategoriaId = pscaSubCategoriaId;
END$$

CREATE OR REPLACE PROCEDURE getQtyProductosByClasif(IN pclaClasificacionId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos WHERE claClasificacionId = pclaClasificacionId;
END$$

-- Rubros ---------------------------------------------------------------------------------------

CREATE OR REPLACE PROCEDURE addRubro(IN pcatDescripcion VARCHAR(100), IN pcatCod VARCHAR(2))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  INSERT INTO vel_categoria (catDescripcion, catCod) VALUES (pcatDescripcion, pcatCod);
END$$

CREATE OR REPLACE PROCEDURE updateRubro(IN pcatCategoriaId INT, IN pcatDescripcion VARCHAR(100), IN pcatCod VARCHAR(2))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  UPDATE vel_categoria SET catDescripcion = pcatDescripcion, catCod = pcatCod WHERE catCategoriaId = pcatCategoriaId;
END$$

-- A rubro without products goes with its sub-categories, classifications and family pictures.
CREATE OR REPLACE PROCEDURE deleteRubro(IN pcatCategoriaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar el rubro, porque posee articulos cargados';
  END;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  CALL setStockTablasPermiso(0);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT catCategoriaId INTO @qv_dummy FROM vel_categoria WHERE catCategoriaId = pcatCategoriaId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_productos p JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
              WHERE s.catCategoriaId = pcatCategoriaId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar el rubro, porque posee articulos cargados';
  END IF;
  DELETE f FROM vel_familiaproducto f JOIN vel_subcategoria s ON s.scaSubCategoriaId = f.scaSubCategoriaId
   WHERE s.catCategoriaId = pcatCategoriaId;
  DELETE c FROM vel_clasificacion c JOIN vel_subcategoria s ON s.scaSubCategoriaId = c.scaSubCategoriaId
   WHERE s.catCategoriaId = pcatCategoriaId;
  DELETE FROM vel_subcategoria WHERE catCategoriaId = pcatCategoriaId;
  DELETE FROM vel_categoria WHERE catCategoriaId = pcatCategoriaId;
  IF vPropia THEN COMMIT; END IF;
END$$

-- Sub-categories -------------------------------------------------------------------------------

-- Answers the new sub-category's id; -1 no such rubro, -20 no right.
CREATE OR REPLACE PROCEDURE addSubCategoria(IN scaDescripcion VARCHAR(100), IN scaNomProd VARCHAR(100), IN catCategoriaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnStockTablasPermiso(1) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_categoria c WHERE c.catCategoriaId = catCategoriaId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion, scaNomProd)
    VALUES (catCategoriaId, IFNULL(scaDescripcion, ''), scaNomProd);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

-- The name a product gets from its family (sub-category word, classification word, description,
-- brand, line), as the product family form builds it.
CREATE OR REPLACE FUNCTION fnProductoNombreFamilia(pId INT) RETURNS VARCHAR(2000) CHARACTER SET utf8mb4
  READS SQL DATA
BEGIN
  DECLARE vSca, vCla, vMarca, vLinea, vDesc VARCHAR(2000);
  DECLARE fSca, fCla, fMarca, fLinea TINYINT;
  DECLARE vNombre VARCHAR(2000) DEFAULT '';
  SELECT s.scaNomProd, c.claNomProd, TRIM(IFNULL(m.marDescripcion, '')), TRIM(IFNULL(l.lnaDescripcion, '')),
         IFNULL(p.prdDesc, ''), p.prdSubCateInName, p.prdClasifInName, p.prdMarcaInName, p.prdLineaInName
    INTO vSca, vCla, vMarca, vLinea, vDesc, fSca, fCla, fMarca, fLinea
    FROM vel_productos p
    LEFT JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
    LEFT JOIN vel_clasificacion c ON c.claClasificacionId = p.claClasificacionId
    LEFT JOIN vel_marcas m ON m.marMarcaId = p.marMarcaId
    LEFT JOIN vel_linea l ON l.lnaLineaId = p.lnaLineaId
   WHERE p.prdProductoId = pId;
  IF fSca = 1 AND vSca IS NOT NULL THEN SET vNombre = TRIM(vSca); END IF;
  IF fCla = 1 AND vCla IS NOT NULL THEN
    SET vNombre = IF(vNombre = '', TRIM(vCla), CONCAT(vNombre, ' ', TRIM(vCla)));
  END IF;
  SET vNombre = IF(vNombre = '', vDesc, CONCAT(vNombre, ' ', vDesc));
  IF fMarca = 1 THEN SET vNombre = IF(vNombre = '', vMarca, CONCAT(vNombre, ' ', vMarca)); END IF;
  IF fLinea = 1 THEN SET vNombre = IF(vNombre = '', vLinea, CONCAT(vNombre, ' ', vLinea)); END IF;
  RETURN vNombre;
END$$

-- Changes a sub-category's name and name for products; the products listed in ProductosXML
-- (<ROOT><File ProdId="..."/>...</ROOT>) that belong to it and carry its word in their names are
-- renamed. Answers the sub-category's id; -1 no such sub-category, -2 a product failed, -20 no right.
CREATE OR REPLACE PROCEDURE updateSubCategoria(IN intId INT, IN strDesc VARCHAR(100), IN strNom VARCHAR(100), IN ProductosXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vNombre VARCHAR(2000);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnStockTablasPermiso(0) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('subcatProductos', IFNULL(ProductosXML, '<ROOT></ROOT>'), 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_subcategoria SET scaDescripcion = IFNULL(strDesc, ''), scaNomProd = strNom WHERE scaSubCategoriaId = intId;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM vel_subcategoria WHERE scaSubCategoriaId = intId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vCodigo = -2;
  FOR r IN (SELECT p.prdProductoId AS id FROM vel_productos p
               JOIN (SELECT DISTINCT fnXmlEntero(xfXml, 'ProdId') AS id FROM tmpXmlFilas WHERE xfLista = 'subcatProductos') x
                 ON x.id = p.prdProductoId
              WHERE p.scaSubCategoriaId = intId AND p.prdSubCateInName = 1) DO
    SET vNombre = fnProductoNombreFamilia(r.id);
    UPDATE vel_productos SET prdNombre = LEFT(vNombre, 200) WHERE prdProductoId = r.id;
  END FOR;
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- A sub-category without products goes with its classifications and family pictures.
CREATE OR REPLACE PROCEDURE deleteCategoria(IN pscaSubCategoriaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la categoría, porque posee articulos cargados';
  END;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  CALL setStockTablasPermiso(0);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT scaSubCategoriaId INTO @qv_dummy FROM vel_subcategoria WHERE scaSubCategoriaId = pscaSubCategoriaId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_productos WHERE scaSubCategoriaId = pscaSubCategoriaId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la categoría, porque posee articulos cargados';
  END IF;
  DELETE FROM vel_familiaproducto WHERE scaSubCategoriaId = pscaSubCategoriaId;
  DELETE FROM vel_clasificacion WHERE scaSubCategoriaId = pscaSubCategoriaId;
  DELETE FROM vel_subcategoria WHERE scaSubCategoriaId = pscaSubCategoriaId;
  IF vPropia THEN COMMIT; END IF;
END$$

-- Classifications ------------------------------------------------------------------------------

CREATE OR REPLACE PROCEDURE addClasificacion(IN pclaDescripcion VARCHAR(100), IN pclaNomProd VARCHAR(100), IN pscaSubCategoriaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(1);
  INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion, claNomProd)
    VALUES (pscaSubCategoriaId, IFNULL(pclaDescripcion, ''), pclaNomProd);
END$$

CREATE OR REPLACE PROCEDURE updateClasificacion(IN pclaClasificacionId INT, IN pclaDescripcion VARCHAR(100), IN pclaNomProd VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockTablasPermiso(0);
  UPDATE vel_clasificacion SET claDescripcion = IFNULL(pclaDescripcion, ''), claNomProd = pclaNomProd
   WHERE claClasificacionId = pclaClasificacionId;
END$$

-- A classification may go with its products when none of them is used in an invoice, order or
-- delivery note; a product that anything else points to (offers, stock journal...) stops it too.
CREATE OR REPLACE PROCEDURE deleteClasificacion(IN pclaClasificacionId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la clasificacion, porque posee articulos cargados';
  END;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  CALL setStockTablasPermiso(0);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT claClasificacionId INTO @qv_dummy FROM vel_clasificacion WHERE claClasificacionId = pclaClasificacionId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_productos WHERE claClasificacionId = pclaClasificacionId AND fnProductoEnDocumentos(prdProductoId)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede eliminar la clasificacion, porque posee articulos cargados';
  END IF;
  DELETE s FROM vel_stock s JOIN vel_productos p ON p.prdProductoId = s.prdProductoId
   WHERE p.claClasificacionId = pclaClasificacionId;
  DELETE FROM vel_familiaproducto WHERE claClasificacionId = pclaClasificacionId;
  DELETE FROM vel_productos WHERE claClasificacionId = pclaClasificacionId;
  DELETE FROM vel_clasificacion WHERE claClasificacionId = pclaClasificacionId;
  IF vPropia THEN COMMIT; END IF;
END$$
DELIMITER ;
