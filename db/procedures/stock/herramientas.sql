-- Stock control tools: bulk product states, stock to zero, bulk supplier codes and barcodes, a
-- product's extra barcodes, minimum stock per warehouse, the stock count lookup of the Excel
-- adjustment, and import dispatches. Every store checks the menu code of its window (-20) and
-- writes in one transaction; XML lists are read with the shared helpers.
DELIMITER $$

-- The product states for the state combo.
CREATE OR REPLACE PROCEDURE getStockEstadosProductos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT eprEstadoProductoId, eprDesc FROM vel_estadoproducto ORDER BY eprDesc, eprEstadoProductoId;
END$$

-- The products of a supplier with their state and codes (the columns of "getProductosByFlia").
CREATE OR REPLACE PROCEDURE getProductosEstadosByProveedorId(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, p.prdNombre, p.prdCodigo, p.prdNroCodigo,
         fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo, IFNULL(e.eprDesc, '') AS eprDesc,
         IFNULL(p.eprEstadoProductoId, 0) AS eprEstadoProductoId,
         IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, p.prdBarcode
    FROM vel_productoproveedor pp
    JOIN vel_productos p ON p.prdProductoId = pp.prdProductoId
    LEFT JOIN vel_estadoproducto e ON e.eprEstadoProductoId = p.eprEstadoProductoId
   WHERE pp.proProveedorId = pProveedorId AND p.prdDeshabilitar = 0
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

-- The stock of a product in a warehouse (0 without a stock row) and the name of the branch that
-- keeps the warehouse.
CREATE OR REPLACE PROCEDURE getQtyStockByProdDepositoId(IN prod INT, IN deposito INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL((SELECT s.stoCantidad FROM vel_stock s WHERE s.prdProductoId = prod AND s.depDepositoId = deposito), 0)
           AS Stock,
         IFNULL((SELECT su.sucDescript FROM vel_depositos d JOIN vel_sucursales su ON su.sucSucursalId = d.sucSucursalId
                  WHERE d.depDepositoId = deposito), '') AS sucDescript;
END$$

-- Stores the state of every listed product (<File prdProductoId eprEstadoProductoId/>).
-- Result: 1; -1 a row that names no product or no state, -20 no right.
CREATE OR REPLACE PROCEDURE updateEstadoProductos(IN ProductosXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vMalas INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnModificarProducto') OR fnSesionTieneMenu('mnEstadoProducto')
          OR fnSesionTieneMenu('mnCargarProductoGestionEstados')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('estados', ProductosXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpEstadosProductos;
  CREATE TEMPORARY TABLE tmpEstadosProductos (
    prdProductoId INT NOT NULL PRIMARY KEY,
    eprEstadoProductoId INT NULL
  ) ENGINE=InnoDB;
  -- A product listed twice keeps the state of its last row.
  INSERT INTO tmpEstadosProductos (prdProductoId, eprEstadoProductoId)
    SELECT fnXmlEntero(xfXml, 'prdProductoId'), NULLIF(fnXmlEntero(xfXml, 'eprEstadoProductoId'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'estados' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE eprEstadoProductoId = VALUES(eprEstadoProductoId);
  SELECT COUNT(*) INTO vMalas FROM tmpEstadosProductos t
    LEFT JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
    LEFT JOIN vel_estadoproducto e ON e.eprEstadoProductoId = t.eprEstadoProductoId
   WHERE p.prdProductoId IS NULL OR (t.eprEstadoProductoId IS NOT NULL AND e.eprEstadoProductoId IS NULL);
  IF vMalas > 0 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_productos p JOIN tmpEstadosProductos t ON t.prdProductoId = p.prdProductoId
     SET p.eprEstadoProductoId = t.eprEstadoProductoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Sets to zero the stock that a warehouse holds of the products in tmpStockCero, with a journal
-- row per product whose stock changed. Inner writer of the two procedures below.
CREATE OR REPLACE PROCEDURE setStockCeroTmp(IN pDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vCant INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF vPropia THEN START TRANSACTION; END IF;
  -- The rows are locked in product order; what they hold at that moment is what goes to zero.
  DROP TEMPORARY TABLE IF EXISTS tmpStockCeroMov;
  CREATE TEMPORARY TABLE tmpStockCeroMov (
    prdProductoId INT NOT NULL PRIMARY KEY,
    stoCantidad DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  SELECT COUNT(*) INTO vCant FROM vel_stock s JOIN tmpStockCero t ON t.prdProductoId = s.prdProductoId
   WHERE s.depDepositoId = pDepositoId FOR UPDATE;
  INSERT INTO tmpStockCeroMov (prdProductoId, stoCantidad)
    SELECT s.prdProductoId, s.stoCantidad FROM vel_stock s
      JOIN tmpStockCero t ON t.prdProductoId = s.prdProductoId
     WHERE s.depDepositoId = pDepositoId AND s.stoCantidad <> 0;
  UPDATE vel_stock s JOIN tmpStockCeroMov m ON m.prdProductoId = s.prdProductoId
     SET s.stoCantidad = 0
   WHERE s.depDepositoId = pDepositoId;
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion)
    SELECT prdProductoId, pDepositoId, -stoCantidad, 'STOCK A CERO' FROM tmpStockCeroMov ORDER BY prdProductoId;
  SELECT COUNT(*) INTO vCant FROM tmpStockCeroMov;
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$

-- Stock to zero of a rubro's products in a warehouse. Result: the number of products whose
-- stock changed; -1 no such warehouse, -20 no right.
CREATE OR REPLACE PROCEDURE setStockCeroByCategoria(IN pCategoriaId INT, IN pDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnProductosStockCero') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = pDepositoId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpStockCero;
  CREATE TEMPORARY TABLE tmpStockCero (prdProductoId INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT INTO tmpStockCero (prdProductoId)
    SELECT p.prdProductoId FROM vel_productos p JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
     WHERE s.catCategoriaId = pCategoriaId;
  CALL setStockCeroTmp(pDepositoId);
END$$

-- The same for one sub-category.
CREATE OR REPLACE PROCEDURE setStockCeroBySubCategoria(IN pSubCategoriaId INT, IN pDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnProductosStockCero') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = pDepositoId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpStockCero;
  CREATE TEMPORARY TABLE tmpStockCero (prdProductoId INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT INTO tmpStockCero (prdProductoId)
    SELECT prdProductoId FROM vel_productos WHERE scaSubCategoriaId = pSubCategoriaId;
  CALL setStockCeroTmp(pDepositoId);
END$$

-- 1 when the barcode (trimmed, not empty) belongs to a product other than pProductoId, as its
-- own barcode or as an extra one.
CREATE OR REPLACE FUNCTION fnBarcodeDeOtroProducto(pBarcode VARCHAR(200), pProductoId INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  DECLARE vBar VARCHAR(200) DEFAULT TRIM(IFNULL(pBarcode, ''));
  IF vBar = '' THEN
    RETURN 0;
  END IF;
  RETURN EXISTS (SELECT 1 FROM vel_productos WHERE prdBarcode = vBar AND prdProductoId <> pProductoId)
      OR EXISTS (SELECT 1 FROM vel_productobarcode WHERE pbcBarcode = vBar AND prdProductoId <> pProductoId);
END$$

-- Stores the supplier code and the barcode of every listed product
-- (<File ID CodProveedor Barcode/>). The supplier code goes to the product's first supplier
-- link (the one the lists show); a product without one keeps no supplier code. An empty barcode
-- clears it. Result: 1; -1 a row that names no product or a code longer than 200 characters
-- (a barcode over 50), -2 a barcode that another product holds or that two listed products
-- share, -20 no right.
CREATE OR REPLACE PROCEDURE updateCodigoProductos(IN ProductosXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vMalas INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnProductoGestionCodigos') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('codigos', ProductosXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpCodigosProductos;
  CREATE TEMPORARY TABLE tmpCodigosProductos (
    prdProductoId INT NOT NULL PRIMARY KEY,
    tcpCodProveedor VARCHAR(200) NULL,
    tcpBarcode VARCHAR(50) NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpCodigosProductos (prdProductoId, tcpCodProveedor, tcpBarcode)
    SELECT fnXmlEntero(xfXml, 'ID'), NULLIF(fnXmlTexto(xfXml, 'CodProveedor'), ''),
           NULLIF(TRIM(IFNULL(fnXmlTexto(xfXml, 'Barcode'), '')), '')
      FROM tmpXmlFilas WHERE xfLista = 'codigos' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE tcpCodProveedor = VALUES(tcpCodProveedor), tcpBarcode = VALUES(tcpBarcode);
  SELECT COUNT(*) INTO vMalas FROM tmpCodigosProductos t LEFT JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
   WHERE p.prdProductoId IS NULL;
  IF vMalas > 0 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vMalas FROM tmpCodigosProductos t
   WHERE t.tcpBarcode IS NOT NULL
     AND (EXISTS (SELECT 1 FROM vel_productos p WHERE p.prdBarcode = t.tcpBarcode AND p.prdProductoId <> t.prdProductoId
                     AND p.prdProductoId NOT IN (SELECT prdProductoId FROM tmpCodigosProductos))
          OR EXISTS (SELECT 1 FROM vel_productobarcode b WHERE b.pbcBarcode = t.tcpBarcode
                        AND b.prdProductoId <> t.prdProductoId));
  IF vMalas = 0 THEN
    SELECT COUNT(*) - COUNT(DISTINCT tcpBarcode) INTO vMalas FROM tmpCodigosProductos WHERE tcpBarcode IS NOT NULL;
  END IF;
  IF vMalas > 0 THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_productos p JOIN tmpCodigosProductos t ON t.prdProductoId = p.prdProductoId
     SET p.prdBarcode = t.tcpBarcode;
  UPDATE vel_productoproveedor pp
    JOIN (SELECT MIN(x.prpProductoProveedorId) AS prpProductoProveedorId, x.prdProductoId
            FROM vel_productoproveedor x JOIN tmpCodigosProductos t2 ON t2.prdProductoId = x.prdProductoId
           GROUP BY x.prdProductoId) f ON f.prpProductoProveedorId = pp.prpProductoProveedorId
    JOIN tmpCodigosProductos t ON t.prdProductoId = f.prdProductoId
     SET pp.prpCodigoProveedor = t.tcpCodProveedor;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- A product's extra barcodes.
CREATE OR REPLACE PROCEDURE getStockBarcodesByProdId(IN pProdId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT prdProductoId, pbcBarcode AS prdBarcode FROM vel_productobarcode
   WHERE prdProductoId = pProdId ORDER BY pbcProductoBarcodeId;
END$$

-- Replaces a product's extra barcodes with the listed ones (<File ID Barcode/>; the product is
-- pProdId whatever ID says); blank rows are left out and a barcode listed twice is kept once.
-- Result: the product's id; -1 no such product, -2 a barcode that another product holds,
-- -20 no right.
CREATE OR REPLACE PROCEDURE addStockBarcodes(IN pProdId INT, IN ProductosXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vMalas INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnProductoGestionCodigos') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_productos WHERE prdProductoId = pProdId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('barcodes', ProductosXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpBarcodes;
  CREATE TEMPORARY TABLE tmpBarcodes (
    tbaNro INT NOT NULL PRIMARY KEY,
    tbaBarcode VARCHAR(200) NOT NULL,
    UNIQUE KEY uq_tba (tbaBarcode)
  ) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpBarcodes (tbaNro, tbaBarcode)
    SELECT xfNro, TRIM(fnXmlTexto(xfXml, 'Barcode')) FROM tmpXmlFilas
     WHERE xfLista = 'barcodes' AND TRIM(IFNULL(fnXmlTexto(xfXml, 'Barcode'), '')) <> '' ORDER BY xfNro;
  SELECT COUNT(*) INTO vMalas FROM tmpBarcodes WHERE fnBarcodeDeOtroProducto(tbaBarcode, pProdId);
  IF vMalas > 0 THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_productobarcode WHERE prdProductoId = pProdId;
  INSERT INTO vel_productobarcode (prdProductoId, pbcBarcode)
    SELECT pProdId, tbaBarcode FROM tmpBarcodes ORDER BY tbaNro;
  IF vPropia THEN COMMIT; END IF;
  SELECT pProdId AS Resultado;
END$$

-- Products with their stock and minimum stock in a warehouse: of a family (0 = any level),
-- of a brand, of a supplier, or one product.
CREATE OR REPLACE PROCEDURE getStockDepositoSel(IN pDepositoId INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS Codigo, p.prdNombre AS Producto,
         IFNULL(s.stoCantidad, 0) AS stoCantidad, s.stoStockMinimo
    FROM tmpStockDepositoSel t
    JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
    LEFT JOIN vel_stock s ON s.prdProductoId = p.prdProductoId AND s.depDepositoId = pDepositoId
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

CREATE OR REPLACE PROCEDURE setStockDepositoSelVacia()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpStockDepositoSel;
  CREATE TEMPORARY TABLE tmpStockDepositoSel (prdProductoId INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
END$$

CREATE OR REPLACE PROCEDURE getStockDeposito(IN pCategoriaId INT, IN pSubCategoriaId INT, IN pClasificacionId INT,
                                             IN pMarcaId INT, IN pDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockDepositoSelVacia();
  INSERT INTO tmpStockDepositoSel (prdProductoId)
    SELECT p.prdProductoId FROM vel_productos p
      LEFT JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
     WHERE p.prdDeshabilitar = 0
       AND (IFNULL(pCategoriaId, 0) = 0 OR s.catCategoriaId = pCategoriaId)
       AND (IFNULL(pSubCategoriaId, 0) = 0 OR p.scaSubCategoriaId = pSubCategoriaId)
       AND (IFNULL(pClasificacionId, 0) = 0 OR p.claClasificacionId = pClasificacionId)
       AND (IFNULL(pMarcaId, 0) = 0 OR p.marMarcaId = pMarcaId);
  CALL getStockDepositoSel(pDepositoId);
END$$

CREATE OR REPLACE PROCEDURE getStockDepositoByMarca(IN pMarcaId INT, IN pDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockDepositoSelVacia();
  INSERT INTO tmpStockDepositoSel (prdProductoId)
    SELECT prdProductoId FROM vel_productos WHERE marMarcaId = pMarcaId AND prdDeshabilitar = 0;
  CALL getStockDepositoSel(pDepositoId);
END$$

CREATE OR REPLACE PROCEDURE getStockDepositoByProveedor(IN pProveedorId INT, IN pDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockDepositoSelVacia();
  INSERT IGNORE INTO tmpStockDepositoSel (prdProductoId)
    SELECT pp.prdProductoId FROM vel_productoproveedor pp JOIN vel_productos p ON p.prdProductoId = pp.prdProductoId
     WHERE pp.proProveedorId = pProveedorId AND p.prdDeshabilitar = 0;
  CALL getStockDepositoSel(pDepositoId);
END$$

CREATE OR REPLACE PROCEDURE getStockDepositoByProducto(IN pProductoId INT, IN pDepositoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setStockDepositoSelVacia();
  INSERT INTO tmpStockDepositoSel (prdProductoId)
    SELECT prdProductoId FROM vel_productos WHERE prdProductoId = pProductoId;
  CALL getStockDepositoSel(pDepositoId);
END$$

-- Stores the minimum stock of every listed product in the warehouse
-- (<File ProductoID StockMinimo/>); a product without a stock row there gets one with stock 0.
-- Result: 1; -1 no such warehouse, a row that names no product or a minimum that is no number,
-- -20 no right.
CREATE OR REPLACE PROCEDURE updateStockProductosByDeposito(IN intDepositoID INT, IN ProductosXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vMalas INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnStockDepositosGestion') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = intDepositoID) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('minimos', ProductosXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpStockMinimo;
  CREATE TEMPORARY TABLE tmpStockMinimo (
    prdProductoId INT NOT NULL PRIMARY KEY,
    tsmMinimo DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpStockMinimo (prdProductoId, tsmMinimo)
    SELECT fnXmlEntero(xfXml, 'ProductoID'), IFNULL(fnXmlDecimal(xfXml, 'StockMinimo'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'minimos' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE tsmMinimo = VALUES(tsmMinimo);
  SELECT COUNT(*) INTO vMalas FROM tmpStockMinimo t LEFT JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
   WHERE p.prdProductoId IS NULL;
  IF vMalas > 0 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad, stoStockMinimo)
    SELECT prdProductoId, intDepositoID, 0, tsmMinimo FROM tmpStockMinimo ORDER BY prdProductoId
    ON DUPLICATE KEY UPDATE stoStockMinimo = VALUES(stoStockMinimo);
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- The product of a counted code (letters and number, leading zeros of the number aside) with
-- its supplier code, its stock in the warehouse (NULL without a stock row) and whether it is
-- disabled; no row when no product has the code.
CREATE OR REPLACE PROCEDURE getProductoStockByCodDepId(IN pCodigo VARCHAR(50), IN pDepositoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- The id first: compared row by row, the lookup would run once per product.
  DECLARE vId INT DEFAULT fnProductoIdPorCodigo(pCodigo);
  SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS Codigo,
         IFNULL(fnProductoCodigoProveedor(p.prdProductoId), '') AS prpCodigoProveedor, p.prdNombre,
         s.stoCantidad AS Stock, p.prdDeshabilitar
    FROM vel_productos p
    LEFT JOIN vel_stock s ON s.prdProductoId = p.prdProductoId AND s.depDepositoId = pDepositoId
   WHERE p.prdProductoId = vId;
END$$

-- Imported products (hidden and disabled ones too) whose name has words starting with the
-- given ones.
CREATE OR REPLACE PROCEDURE getProductosNombreLikeTresTodosImportados(IN pFiltro INT, IN p1 VARCHAR(100),
                                                                      IN p2 VARCHAR(100), IN p3 VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setBusquedaNombreTmp(1, p1, p2, p3, 2000);
  SELECT p.prdProductoId, p.prdNombre FROM tmpBusquedaProductos t
    JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
   WHERE p.prdImportado = 1
   ORDER BY t.tbpNro LIMIT 200;
END$$

-- A product's dispatches with the supplier and the number of the in-note that brought each.
CREATE OR REPLACE PROCEDURE getStockDespachoByProdId(IN pProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.dspDespachoId, IFNULL(pr.proNombre, '') AS proNombre, d.audFecCrea,
         IFNULL((SELECT rc.rmcNro FROM vel_stockmovimientos m JOIN vel_remitocompra rc
                    ON rc.rmcRemitoCompraId = m.rmcRemitoCompraId
                  WHERE m.dspDespachoId = d.dspDespachoId ORDER BY m.smvStockMovimientoId LIMIT 1), '') AS rmcNro,
         d.dspNro, d.dspCantidad, d.dspUsado
    FROM vel_despachos d LEFT JOIN vel_proveedores pr ON pr.proProveedorId = d.proProveedorId
   WHERE d.prdProductoId = pProductoId
   ORDER BY d.dspDespachoId;
END$$

-- A dispatch added by hand. Result: its id; -1 no such product, an empty number or a quantity
-- below 1, -20 no right.
CREATE OR REPLACE PROCEDURE addStockDespacho(IN pprdProductoId INT, IN pdspNro VARCHAR(50), IN pdspCantidad INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio, vId INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnGestionDespachos') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_productos WHERE prdProductoId = pprdProductoId)
     OR TRIM(IFNULL(pdspNro, '')) IN ('', '0') OR IFNULL(pdspCantidad, 0) < 1 THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_despachos', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_despachos (prdProductoId, dspNro, dspCantidad) VALUES (pprdProductoId, TRIM(pdspNro), pdspCantidad);
  SET vId = LAST_INSERT_ID();
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Renumbers a dispatch. Result: its id; -1 no such dispatch or an empty number, -20 no right.
CREATE OR REPLACE PROCEDURE setStockDespachoById(IN pdspDespachoId INT, IN pdspNro VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 RESIGNAL;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION SELECT -1 AS Resultado;
  IF NOT fnSesionTieneMenu('mnGestionDespachos') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pdspNro, '')) = '' OR NOT EXISTS (SELECT 1 FROM vel_despachos WHERE dspDespachoId = pdspDespachoId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_despachos SET dspNro = TRIM(pdspNro) WHERE dspDespachoId = pdspDespachoId;
  SELECT pdspDespachoId AS Resultado;
END$$

-- Deletes a dispatch that nothing used. Result: 1 deleted; 0 refused (used, drawn on by a
-- document line, or no such dispatch); -20 no right.
CREATE OR REPLACE PROCEDURE delStockDespacho(IN pdspDespachoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnGestionDespachos') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  -- Lines that draw on it point to it with a foreign key: their delete fails and lands above.
  DELETE FROM vel_despachos
   WHERE dspDespachoId = pdspDespachoId AND dspUsado = 0
     AND NOT EXISTS (SELECT 1 FROM vel_stockmovimientos m WHERE m.dspDespachoId = pdspDespachoId);
  IF ROW_COUNT() = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

DELIMITER ;
