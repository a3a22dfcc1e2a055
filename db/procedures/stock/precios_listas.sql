-- Price lists and seller catalogues: the list header and rows, the product selections that
-- fill the price-list form, the bulk sale-price update, the seller catalogues, the price query
-- by supplier and the catalogue report's preparation.
DELIMITER $$

-- Whether the session may keep price lists (the entry, change and delete menu codes).
CREATE OR REPLACE FUNCTION fnSesionListasPrecios() RETURNS TINYINT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  RETURN fnSesionTieneMenu('mnNuevaListasCatalogo') OR fnSesionTieneMenu('mnModificarListasCatalogo');
END$$

-- The product's family filter: 0 for a level matches any.
CREATE OR REPLACE FUNCTION fnProductoEnFamilia(pSubCategoria INT, pClasificacion INT, pMarca INT, pCatProducto INT,
    pCategoriaId INT, pSubCategoriaId INT, pClasificacionId INT, pMarcaId INT) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN (IFNULL(pCategoriaId, 0) = 0 OR pCatProducto = pCategoriaId)
     AND (IFNULL(pSubCategoriaId, 0) = 0 OR pSubCategoria = pSubCategoriaId)
     AND (IFNULL(pClasificacionId, 0) = 0 OR pClasificacion = pClasificacionId)
     AND (IFNULL(pMarcaId, 0) = 0 OR pMarca = pMarcaId);
END$$

-- Stores a list's header (a new list for intCat 0). Answers the list's id, -2 when another list
-- has the name, -3 when the list does not exist, -4 when the discount is not between 0 and 100,
-- 0 for a blank name, -20 without the right.
CREATE OR REPLACE PROCEDURE updateCatalogoHeader(IN intCat INT, IN strNombre VARCHAR(100), IN dto DECIMAL(19,4),
    IN recargo DECIMAL(19,4), IN comision DECIMAL(19,4), IN intredondea INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vId INT DEFAULT IFNULL(intCat, 0);
  IF NOT fnSesionListasPrecios() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(strNombre, '')) = '' THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  -- A discount above 100 % gives negative prices.
  IF IFNULL(dto, 0) NOT BETWEEN 0 AND 100 THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_catalogo WHERE cloNombre = TRIM(strNombre) AND cloCatalogoId <> vId) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vId = 0 THEN
    INSERT INTO vel_catalogo (cloNombre, cloDto, cloRecargo, cloCom, cloRedondea)
      VALUES (TRIM(strNombre), IFNULL(dto, 0), IFNULL(recargo, 0), IFNULL(comision, 0), IFNULL(intredondea, 0) <> 0);
    SET vId = LAST_INSERT_ID();
  ELSEIF NOT EXISTS (SELECT 1 FROM vel_catalogo WHERE cloCatalogoId = vId) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  ELSE
    UPDATE vel_catalogo SET cloNombre = TRIM(strNombre), cloDto = IFNULL(dto, 0), cloRecargo = IFNULL(recargo, 0),
           cloCom = IFNULL(comision, 0), cloRedondea = IFNULL(intredondea, 0) <> 0
     WHERE cloCatalogoId = vId;
  END IF;
  SELECT vId AS Resultado;
END$$

-- Stores a list's header, the shown rows (RenglonesXML: pId, Dto, Rec, Com, Precio, PrecioCI,
-- PrecioBasePrecio, PrecioDTO, Fijo) and the removals (RenglonDeleteXML: ProductoId) in one
-- transaction; a row whose price changed is stamped crpActualizado. The list's other rows are
-- kept. Answers the list's id, or as updateCatalogoHeader (-4 also for a row's discount outside
-- 0 to 100, nothing stored); -1 when a row could not be stored.
CREATE OR REPLACE PROCEDURE updateCatalogo(IN intCat INT, IN strNombre VARCHAR(100), IN dto DECIMAL(19,4),
    IN recargo DECIMAL(19,4), IN comision DECIMAL(19,4), IN RenglonesXML LONGTEXT, IN RenglonDeleteXML LONGTEXT,
    IN intredondea INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionListasPrecios() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(strNombre, '')) = '' OR IFNULL(intCat, 0) = 0 THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_catalogo WHERE cloCatalogoId = intCat) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_catalogo WHERE cloNombre = TRIM(strNombre) AND cloCatalogoId <> intCat) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('clFilas', RenglonesXML, 'File');
  CALL setXmlFilasPlanas('clBorrar', RenglonDeleteXML, 'File');
  IF IFNULL(dto, 0) NOT BETWEEN 0 AND 100
     OR EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'clFilas'
                   AND IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0) NOT BETWEEN 0 AND 100) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFilasLista (
    prdProductoId  INT NOT NULL PRIMARY KEY,
    tflDto         DECIMAL(19,4) NOT NULL,
    tflRec         DECIMAL(19,4) NOT NULL,
    tflCom         DECIMAL(19,4) NOT NULL,
    tflPrecio      DECIMAL(19,4) NOT NULL,
    tflPrecioCI    DECIMAL(19,4) NOT NULL,
    tflBase        DECIMAL(19,4) NOT NULL,
    tflPrecioDto   DECIMAL(19,4) NOT NULL,
    tflFijo        TINYINT NOT NULL
  ) ENGINE=MEMORY;
  DELETE FROM tmpFilasLista;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_catalogo SET cloNombre = TRIM(strNombre), cloDto = IFNULL(dto, 0), cloRecargo = IFNULL(recargo, 0),
         cloCom = IFNULL(comision, 0), cloRedondea = IFNULL(intredondea, 0) <> 0
   WHERE cloCatalogoId = intCat;
  DELETE cp FROM vel_catalogoproducto cp JOIN tmpXmlFilas x ON x.xfLista = 'clBorrar'
   WHERE cp.cloCatalogoId = intCat AND cp.prdProductoId = fnXmlEntero(x.xfXml, 'ProductoId');
  -- A product shown twice: the later row counts.
  INSERT INTO tmpFilasLista
    SELECT fnXmlEntero(xfXml, 'pId'), IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0), IFNULL(fnXmlDecimal(xfXml, 'Rec'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Com'), 0), IFNULL(fnXmlDecimal(xfXml, 'Precio'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioCI'), 0), IFNULL(fnXmlDecimal(xfXml, 'PrecioBasePrecio'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'PrecioDTO'), 0), IFNULL(fnXmlEntero(xfXml, 'Fijo'), 0) <> 0
      FROM tmpXmlFilas WHERE xfLista = 'clFilas' ORDER BY xfNro
  ON DUPLICATE KEY UPDATE tflDto = VALUES(tflDto), tflRec = VALUES(tflRec), tflCom = VALUES(tflCom),
    tflPrecio = VALUES(tflPrecio), tflPrecioCI = VALUES(tflPrecioCI), tflBase = VALUES(tflBase),
    tflPrecioDto = VALUES(tflPrecioDto), tflFijo = VALUES(tflFijo);
  INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, cprDescuento, cprRecargo, crpComision, crpPrecioBase,
                                    crpPrecioSinDto, crpPrecio, crpPrecioFinal, crpPrecioFijo, crpActualizado)
    SELECT intCat, prdProductoId, tflDto, tflRec, tflCom, tflBase, tflPrecioDto, tflPrecio, tflPrecioCI, tflFijo, NOW()
      FROM tmpFilasLista
  ON DUPLICATE KEY UPDATE
    crpActualizado = IF(crpPrecio <> VALUES(crpPrecio) OR crpPrecioFinal <> VALUES(crpPrecioFinal), NOW(), crpActualizado),
    cprDescuento = VALUES(cprDescuento), cprRecargo = VALUES(cprRecargo), crpComision = VALUES(crpComision),
    crpPrecioBase = VALUES(crpPrecioBase), crpPrecioSinDto = VALUES(crpPrecioSinDto), crpPrecio = VALUES(crpPrecio),
    crpPrecioFinal = VALUES(crpPrecioFinal), crpPrecioFijo = VALUES(crpPrecioFijo);
  IF vPropia THEN COMMIT; END IF;
  SELECT intCat AS Resultado;
END$$

-- Deletes a price list with its rows. Answers 1, -1 when there is no such list, -2 when a
-- customer, a salesman's set-up, a document or the system's defaults use it, -20 without the right.
CREATE OR REPLACE PROCEDURE deletCatalogos(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR 1451 BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -2 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnEliminarListasCatalogo') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_catalogo WHERE cloCatalogoId = pId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_clientes WHERE cliListaPrecios = pId OR cliListaPreciosPedido = pId OR cliComListaId = pId)
     OR EXISTS (SELECT 1 FROM vel_catalogovendedor WHERE cloCatalogoId = pId) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  -- Documents and other links refuse the delete through their foreign keys (1451 above).
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_catalogo WHERE cloCatalogoId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- The counts of the selections: products of a supplier, of a brand, of a family (0 any level).
CREATE OR REPLACE PROCEDURE getProductoToPriceUpdateByProveeQtty(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(DISTINCT pp.prdProductoId) AS Cantidad
    FROM vel_productoproveedor pp JOIN vel_productos p ON p.prdProductoId = pp.prdProductoId
   WHERE pp.proProveedorId = pProveedorId AND p.prdDeshabilitar = 0;
END$$

CREATE OR REPLACE PROCEDURE getProductoToPriceUpdateByMarcaQtty(IN pMarcaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos WHERE marMarcaId = pMarcaId AND prdDeshabilitar = 0;
END$$

CREATE OR REPLACE PROCEDURE getProductoToPriceUpdateQtty(IN pCategoriaId INT, IN pSubCategoriaId INT,
    IN pClasificacionId INT, IN pMarcaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad
    FROM vel_productos p LEFT JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
   WHERE p.prdDeshabilitar = 0
     AND fnProductoEnFamilia(p.scaSubCategoriaId, p.claClasificacionId, p.marMarcaId, s.catCategoriaId,
                             pCategoriaId, pSubCategoriaId, pClasificacionId, pMarcaId);
END$$

-- The products of a selection with their row in the list (0 in every number when they have none).
CREATE OR REPLACE PROCEDURE getProductoCatalogoFiltroProv(IN pProveedorId INT, IN pListaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdNombre, p.prdPrecio,
         IFNULL(p.prdIva, 0) AS prdIva, IFNULL(cp.cprDescuento, 0) AS cprDescuento,
         IFNULL(cp.cprRecargo, 0) AS cprRecargo, IFNULL(cp.crpComision, 0) AS crpComision,
         IFNULL(cp.crpPrecio, 0) AS crpPrecio, IFNULL(cp.crpPrecioFinal, 0) AS crpPrecioFinal,
         IFNULL(cp.crpPrecioFijo, 0) AS crpPrecioFijo
    FROM vel_productos p
    LEFT JOIN vel_catalogoproducto cp ON cp.prdProductoId = p.prdProductoId AND cp.cloCatalogoId = pListaId
   WHERE p.prdDeshabilitar = 0
     AND EXISTS (SELECT 1 FROM vel_productoproveedor pp WHERE pp.prdProductoId = p.prdProductoId AND pp.proProveedorId = pProveedorId)
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductoCatalogoFiltroProdId(IN pProductoId INT, IN pListaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdNombre, p.prdPrecio,
         IFNULL(p.prdIva, 0) AS prdIva, IFNULL(cp.cprDescuento, 0) AS cprDescuento,
         IFNULL(cp.cprRecargo, 0) AS cprRecargo, IFNULL(cp.crpComision, 0) AS crpComision,
         IFNULL(cp.crpPrecio, 0) AS crpPrecio, IFNULL(cp.crpPrecioFinal, 0) AS crpPrecioFinal,
         IFNULL(cp.crpPrecioFijo, 0) AS crpPrecioFijo
    FROM vel_productos p
    LEFT JOIN vel_catalogoproducto cp ON cp.prdProductoId = p.prdProductoId AND cp.cloCatalogoId = pListaId
   WHERE p.prdProductoId = pProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductoCatalogoFiltroFlia(IN pCategoriaId INT, IN pSubCategoriaId INT,
    IN pClasificacionId INT, IN pMarcaId INT, IN pListaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdNombre, p.prdPrecio,
         IFNULL(p.prdIva, 0) AS prdIva, IFNULL(cp.cprDescuento, 0) AS cprDescuento,
         IFNULL(cp.cprRecargo, 0) AS cprRecargo, IFNULL(cp.crpComision, 0) AS crpComision,
         IFNULL(cp.crpPrecio, 0) AS crpPrecio, IFNULL(cp.crpPrecioFinal, 0) AS crpPrecioFinal,
         IFNULL(cp.crpPrecioFijo, 0) AS crpPrecioFijo
    FROM vel_productos p
    LEFT JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
    LEFT JOIN vel_catalogoproducto cp ON cp.prdProductoId = p.prdProductoId AND cp.cloCatalogoId = pListaId
   WHERE p.prdDeshabilitar = 0
     AND fnProductoEnFamilia(p.scaSubCategoriaId, p.claClasificacionId, p.marMarcaId, s.catCategoriaId,
                             pCategoriaId, pSubCategoriaId, pClasificacionId, pMarcaId)
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

-- The products of the bulk sale-price update.
CREATE OR REPLACE PROCEDURE getProductoToPriceUpdate(IN pCategoriaId INT, IN pSubCategoriaId INT,
    IN pClasificacionId INT, IN pMarcaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, p.prdNombre, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdPrecio
    FROM vel_productos p LEFT JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
   WHERE p.prdDeshabilitar = 0
     AND fnProductoEnFamilia(p.scaSubCategoriaId, p.claClasificacionId, p.marMarcaId, s.catCategoriaId,
                             pCategoriaId, pSubCategoriaId, pClasificacionId, pMarcaId)
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductoToPriceUpdateByMarca(IN pMarcaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT prdProductoId, prdNombre, fnProductoCodigo(prdCodigo, prdNroCodigo) AS codigo, prdPrecio
    FROM vel_productos WHERE marMarcaId = pMarcaId AND prdDeshabilitar = 0 ORDER BY prdNombre, prdProductoId;
END$$

CREATE OR REPLACE PROCEDURE getProductoToPriceUpdateByProvee(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, p.prdNombre, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, p.prdPrecio
    FROM vel_productos p
   WHERE p.prdDeshabilitar = 0
     AND EXISTS (SELECT 1 FROM vel_productoproveedor pp WHERE pp.prdProductoId = p.prdProductoId AND pp.proProveedorId = pProveedorId)
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

-- Stores the sale prices of the bulk update (File: Precio, prdProductoId) in one transaction,
-- restates the margin of each changed product from its new price and its cost (so that the
-- product form shows and keeps the price stored), and prices again every list row that derives
-- from them. Answers the number of products whose price was stored (a row of an id that names no
-- product stores nothing and is not counted), -1 when the text could not be stored (nothing is),
-- -3 when a row has a negative price (nothing is stored), -20 without the right.
CREATE OR REPLACE PROCEDURE updatePreciosProductos(IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCant INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnActualizarPrecio') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('ppFilas', pXml, 'File');
  -- A negative price is no price: the text is refused whole, as the supplier lists are.
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'ppFilas' AND fnXmlDecimal(xfXml, 'Precio') < 0) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreciosVenta (
    prdProductoId INT NOT NULL PRIMARY KEY,
    tpvPrecio     DECIMAL(19,4) NOT NULL
  ) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreciosProductos (prdProductoId INT NOT NULL PRIMARY KEY) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreciosListas (
    cloCatalogoId INT NOT NULL PRIMARY KEY,
    tplDto        DECIMAL(19,4) NOT NULL,
    tplRecargo    DECIMAL(19,4) NOT NULL
  ) ENGINE=MEMORY;
  DELETE FROM tmpPreciosVenta;
  DELETE FROM tmpPreciosProductos;
  DELETE FROM tmpPreciosListas;
  INSERT INTO tmpPreciosVenta
    SELECT fnXmlEntero(xfXml, 'prdProductoId'), fnXmlDecimal(xfXml, 'Precio')
      FROM tmpXmlFilas WHERE xfLista = 'ppFilas' ORDER BY xfNro
  ON DUPLICATE KEY UPDATE tpvPrecio = VALUES(tpvPrecio);
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO tmpPreciosProductos
    SELECT t.prdProductoId FROM tmpPreciosVenta t JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
     WHERE p.prdPrecio <> t.tpvPrecio;
  SELECT COUNT(*) INTO vCant FROM tmpPreciosVenta t JOIN vel_productos p ON p.prdProductoId = t.prdProductoId;
  UPDATE vel_productos p JOIN tmpPreciosVenta t ON t.prdProductoId = p.prdProductoId SET p.prdPrecio = t.tpvPrecio;
  CALL setRentaProductosDesdePrecio();
  INSERT INTO tmpPreciosListas SELECT cloCatalogoId, cloDto, cloRecargo FROM vel_catalogo;
  CALL setPreciosListasDerivados();
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$

-- --- Seller catalogues ----------------------------------------------------------------------

CREATE OR REPLACE PROCEDURE getCatalogosVend()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT v.cvdCatalogoVendId, v.cvdNombre, c.cloNombre
    FROM vel_catalogovendedor v JOIN vel_catalogo c ON c.cloCatalogoId = v.cloCatalogoId
   ORDER BY v.cvdNombre, v.cvdCatalogoVendId;
END$$

CREATE OR REPLACE PROCEDURE getCatalogoVendById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cvdNombre, cloCatalogoId FROM vel_catalogovendedor WHERE cvdCatalogoVendId = pId;
END$$

CREATE OR REPLACE PROCEDURE getProductoCatalogoVendByCatalogoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT prdProductoId FROM vel_catalogovendedorproducto WHERE cvdCatalogoVendId = pId ORDER BY cvpOrden;
END$$

-- Replaces a catalogue's products by those of the text (File pId), in its order, each once.
CREATE OR REPLACE PROCEDURE setCatalogoVendProductos(IN pId INT, IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CALL setXmlFilasPlanas('cvFilas', pXml, 'File');
  DELETE FROM vel_catalogovendedorproducto WHERE cvdCatalogoVendId = pId;
  INSERT IGNORE INTO vel_catalogovendedorproducto (cvdCatalogoVendId, cvpOrden, prdProductoId)
    SELECT pId, xfNro, fnXmlEntero(xfXml, 'pId') FROM tmpXmlFilas WHERE xfLista = 'cvFilas' ORDER BY xfNro;
END$$

-- A new catalogue: its id, 0 for a blank name or a list that does not exist, -1 when it could not
-- be stored, -20 without the right.
CREATE OR REPLACE PROCEDURE addCatalogoVend(IN strNombre VARCHAR(10000), IN pcloCatalogoId INT, IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnStockCatalogosVendedorNuevo') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(strNombre, '')) = '' OR NOT EXISTS (SELECT 1 FROM vel_catalogo WHERE cloCatalogoId = pcloCatalogoId) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_catalogovendedor (cvdNombre, cloCatalogoId) VALUES (strNombre, pcloCatalogoId);
  SET vId = LAST_INSERT_ID();
  CALL setCatalogoVendProductos(vId, RenglonesXML);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateCatalogoVend(IN intCat INT, IN strNombre VARCHAR(10000), IN pcloCatalogoId INT,
    IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnStockCatalogosVendedorModificar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(strNombre, '')) = '' OR NOT EXISTS (SELECT 1 FROM vel_catalogo WHERE cloCatalogoId = pcloCatalogoId)
     OR NOT EXISTS (SELECT 1 FROM vel_catalogovendedor WHERE cvdCatalogoVendId = intCat) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_catalogovendedor SET cvdNombre = strNombre, cloCatalogoId = pcloCatalogoId WHERE cvdCatalogoVendId = intCat;
  CALL setCatalogoVendProductos(intCat, RenglonesXML);
  IF vPropia THEN COMMIT; END IF;
  SELECT intCat AS Resultado;
END$$

-- Answers 1, -1 when there is no such catalogue, -20 without the right.
CREATE OR REPLACE PROCEDURE deletCatalogosVend(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnStockCatalogosVendedorEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_catalogovendedor WHERE cvdCatalogoVendId = pId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_catalogovendedor WHERE cvdCatalogoVendId = pId;
  SELECT 1 AS Resultado;
END$$

-- --- Price query by supplier and reports ------------------------------------------------------

CREATE OR REPLACE PROCEDURE getPrecioProductoProveedor(IN pProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pr.proNombre AS proveedor, pp.prpPrecio AS precio, pp.prpPrecioCosto AS precioConDto, p.prdPrecio AS PrecioVta
    FROM vel_productoproveedor pp
    JOIN vel_proveedores pr ON pr.proProveedorId = pp.proProveedorId
    JOIN vel_productos p ON p.prdProductoId = pp.prdProductoId
   WHERE pp.prdProductoId = pProductoId
   ORDER BY pr.proNombre;
END$$

-- The price list's rows for its catalogue report, under the report's session key: every product
-- of the list with its list price without and with taxes, by category and name.
CREATE OR REPLACE PROCEDURE RptInformeCatalogo(IN pSesion CHAR(36) CHARACTER SET ascii, IN pListaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DELETE FROM vel_rptcatalogo WHERE rptSesion = pSesion;
  SET @rcaOrden = 0;
  INSERT INTO vel_rptcatalogo (rptSesion, rcaOrden, cloCatalogoId, cloNombre, prdProductoId, rcaCodigo, rcaNombre,
                               rcaCategoria, rcaMarca, rcaPrecio, rcaPrecioFinal, rcaImagen)
    SELECT pSesion, (@rcaOrden := @rcaOrden + 1), c.cloCatalogoId, c.cloNombre, p.prdProductoId,
           fnProductoCodigo(p.prdCodigo, p.prdNroCodigo), p.prdNombre, s.scaDescripcion, m.marDescripcion,
           cp.crpPrecio, cp.crpPrecioFinal,
           (SELECT f.fliImagen FROM vel_familiaproducto f
             WHERE f.scaSubCategoriaId = p.scaSubCategoriaId AND f.claClasificacionId <=> p.claClasificacionId
               AND f.marMarcaId <=> p.marMarcaId LIMIT 1)
      FROM vel_catalogoproducto cp
      JOIN vel_catalogo c ON c.cloCatalogoId = cp.cloCatalogoId
      JOIN vel_productos p ON p.prdProductoId = cp.prdProductoId
      LEFT JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
      LEFT JOIN vel_marcas m ON m.marMarcaId = p.marMarcaId
     WHERE cp.cloCatalogoId = pListaId AND p.prdDeshabilitar = 0
     ORDER BY s.scaDescripcion, p.prdNombre, p.prdProductoId;
END$$

DELIMITER ;
