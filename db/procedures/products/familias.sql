DELIMITER $$
-- Product families: the products sharing one sub-category, classification, brand and line,
-- entered, loaded, moved and deleted as a unit from the product family form.


-- The stored products of a family (0 for a level not chosen matches products without it).
CREATE OR REPLACE PROCEDURE getProductosByFliaProductos(IN pclaClasificacionId INT, IN pscaSubCategoriaId INT,
                                                        IN pmarMarcaId INT, IN plnaLineaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, p.prdNroCodigo, TRIM(p.prdNombre) AS prdNombre, p.prdDesc, p.prdNota, p.prdBarcode,
         p.prdPorc, p.prdStockMinimo, p.prdStockMaximo, p.prdPrecioCompraConDto, p.prdPrecio, i.impDesc,
         p.prdIva, p.prdSubCateInName, p.prdClasifInName, p.prdMarcaInName, p.prdLineaInName,
         p.claClasificacionId, p.scaSubCategoriaId, p.marMarcaId, p.lnaLineaId, p.prdOcultar,
         p.prdDeshabilitar, p.prdBobina, p.prdCantxBulto AS prdCantXBulto, p.prdCantVta, p.prdRenta,
         p.uniUnidadesId, u.uniDescripcion, p.prdCantidad, p.prdDolar, p.prdCMB, p.prdNroDespacho,
         p.prdNroOrden, p.prdImportado,
         (SELECT pp.prpCodigoProveedor FROM vel_productoproveedor pp
           WHERE pp.prdProductoId = p.prdProductoId ORDER BY pp.prpProductoProveedorId LIMIT 1) AS prpCodigoProveedor
    FROM vel_productos p
    LEFT JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
    LEFT JOIN vel_unidades u ON u.uniUnidadesId = p.uniUnidadesId
   WHERE IFNULL(p.scaSubCategoriaId, 0) = IFNULL(pscaSubCategoriaId, 0)
     AND IFNULL(p.claClasificacionId, 0) = IFNULL(pclaClasificacionId, 0)
     AND IFNULL(p.marMarcaId, 0) = IFNULL(pmarMarcaId, 0)
     AND IFNULL(p.lnaLineaId, 0) = IFNULL(plnaLineaId, 0)
   ORDER BY p.prdProductoId;
END$$

-- 1 when another stored product bears the name.
CREATE OR REPLACE PROCEDURE getProductByName(IN pprdProductoId INT, IN pNombre VARCHAR(200))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_productos
   WHERE TRIM(prdNombre) = TRIM(pNombre) AND prdProductoId <> IFNULL(pprdProductoId, 0);
END$$

CREATE OR REPLACE PROCEDURE getProveedorByProductoID(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pp.proProveedorId, pp.prpCodigoProveedor, pr.proNombre, IFNULL(pp.prpMonedaId, 0) AS prpMonedaId,
         IFNULL(m.monDescrip, '') AS monDescrip, pp.prpPrecioMoneda, pp.prpCotiz, pp.prpPrecio, pp.prpDto,
         pp.prpDto1, pp.prpDto2, pp.prpDto3, pp.prpDto4, pp.prpPrecioCosto
    FROM vel_productoproveedor pp
    JOIN vel_proveedores pr ON pr.proProveedorId = pp.proProveedorId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE pp.prdProductoId = pprdProductoId
   ORDER BY pp.prpProductoProveedorId;
END$$

CREATE OR REPLACE PROCEDURE getProveedoresNombreByProvId(IN pproProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT proNombre FROM vel_proveedores WHERE proProveedorId = pproProveedorId;
END$$

CREATE OR REPLACE PROCEDURE getCotizacionByMonedaId(IN pmonMonedasId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT monCotiza FROM vel_monedas WHERE monMonedasId = pmonMonedasId;
END$$

-- A product's VAT rate is prdIva (the family form chooses it apart); vel_productoimpuesto holds
-- its other taxes and, for some products, the VAT rate again.

-- A product's taxes other than its VAT rate, in the product's order; the id in the second column.
CREATE OR REPLACE PROCEDURE getImpuestosOtrosByProdId(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pit.prdProductoId, pit.impImpuestoId, i.impAlicuota
    FROM vel_productoimpuesto pit
    JOIN vel_productos p ON p.prdProductoId = pit.prdProductoId
    JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
   WHERE pit.prdProductoId = pprdProductoId AND pit.impImpuestoId <> IFNULL(p.prdIva, 0)
   ORDER BY pit.pitOrden, pit.impImpuestoId;
END$$

-- Every tax of a product with its rate: its VAT rate first, then its other taxes in order.
-- "Exento" and "No Gravado" (agency codes 2 and 1) are no tax: a product that carries only them
-- has no row, and the sales documents count it as exempt.
CREATE OR REPLACE PROCEDURE getImpuestosByProdID(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT x.prdProductoId, x.impImpuestoId, x.impAlicuota FROM (
    SELECT p.prdProductoId, i.impImpuestoId, i.impAlicuota, 0 AS grupo, 0 AS orden
      FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
     WHERE p.prdProductoId = pprdProductoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)
    UNION ALL
    SELECT pit.prdProductoId, pit.impImpuestoId, i.impAlicuota, 1, pit.pitOrden
      FROM vel_productoimpuesto pit
      JOIN vel_productos p ON p.prdProductoId = pit.prdProductoId
      JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
     WHERE pit.prdProductoId = pprdProductoId AND pit.impImpuestoId <> IFNULL(p.prdIva, 0)
       AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)) x
   ORDER BY x.grupo, x.orden, x.impImpuestoId;
END$$

-- The warehouses that keep the product (the id in the second column).
CREATE OR REPLACE PROCEDURE getStockDepositosByProdID(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT s.prdProductoId, s.depDepositoId FROM vel_stock s
   WHERE s.prdProductoId = pprdProductoId ORDER BY s.depDepositoId;
END$$

CREATE OR REPLACE PROCEDURE getStockListaPreciosByProdID(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cp.cloCatalogoId AS cprCatalogoId, c.cloDto, c.cloRecargo, cp.cprDescuento, cp.cprRecargo,
         cp.crpPrecio, cp.crpPrecioFinal, cp.crpPrecioSinDto, cp.crpPrecioFijo
    FROM vel_catalogoproducto cp JOIN vel_catalogo c ON c.cloCatalogoId = cp.cloCatalogoId
   WHERE cp.prdProductoId = pprdProductoId ORDER BY cp.cloCatalogoId;
END$$

CREATE OR REPLACE PROCEDURE getStockListaPreciosByProdIDListaId(IN pprdProductoId INT, IN pcloCatalogoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cprDescuento, cprRecargo, crpPrecioSinDto, crpPrecio, crpPrecioFinal, crpPrecioFijo
    FROM vel_catalogoproducto WHERE prdProductoId = pprdProductoId AND cloCatalogoId = pcloCatalogoId;
END$$

-- The rates a document type applies to a product: its VAT rate, then its other taxes that the
-- type carries, in the product's order.
CREATE OR REPLACE PROCEDURE getImpuestoByProductoTipoDocID(IN pprdProductoId INT, IN ptpfTipoFacturaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- The tax id comes second (sales documents read it); a product tax that is also its VAT rate
  -- counts once. An exempt or non-taxed product has no rate (see getImpuestosByProdID).
  SELECT i.impAlicuota, i.impImpuestoId FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
   WHERE p.prdProductoId = pprdProductoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)
  UNION ALL
  SELECT i.impAlicuota, i.impImpuestoId FROM vel_productoimpuesto pit
    JOIN vel_productos p ON p.prdProductoId = pit.prdProductoId
    JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
    JOIN vel_tipofacturaimpuesto t ON t.impImpuestoId = pit.impImpuestoId AND t.tpfTipoFacturaId = ptpfTipoFacturaId
   WHERE pit.prdProductoId = pprdProductoId AND pit.impImpuestoId <> IFNULL(p.prdIva, 0)
     AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2);
END$$

-- Stores a batch of a family: the products of ProductosXML (new ones when prdProductoId is 0)
-- with their suppliers, other taxes, warehouses and list prices; removes the products of
-- ProductsToDelXML and the supplier links of ProveedoresToDelXML. The program sends a family in
-- batches inside one transaction of its own; a call outside a transaction makes its own.
-- Answers the number of products stored, or: -1 a product or value could not be stored,
-- -2 a product to change no longer exists, -7 a product to remove is used by a document,
-- -20 no right.
CREATE OR REPLACE PROCEDURE addFliaProductos(IN ProductosXML LONGTEXT, IN ProveedoresToDelXML LONGTEXT,
    IN ProductsToDelXML LONGTEXT, IN pcatCategoriaId INT, IN pclaClasificacionId INT,
    IN pscaSubCategoriaId INT, IN pmarMarcaId INT, IN ListasXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vN, vCant, vId, vCod, vLinea INT DEFAULT 0;
  DECLARE vFila, vProv, vImp, vDep, vListas MEDIUMTEXT;
  DECLARE vPrefijo VARCHAR(10);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCargarProducto') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;

  -- Removed products: refused when a document uses one of them.
  CALL setXmlFilas('flBorrar', ProductsToDelXML, 'File');
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'flBorrar'
              AND fnProductoEnDocumentos(fnXmlEntero(xfXml, 'intID'))) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE s FROM vel_stock s JOIN tmpXmlFilas t ON t.xfLista = 'flBorrar'
   WHERE s.prdProductoId = fnXmlEntero(t.xfXml, 'intID') AND s.stoCantidad = 0;
  DELETE p FROM vel_productos p JOIN tmpXmlFilas t ON t.xfLista = 'flBorrar'
   WHERE p.prdProductoId = fnXmlEntero(t.xfXml, 'intID');

  CALL setXmlFilas('flProvBorrar', ProveedoresToDelXML, 'File');
  DELETE pp FROM vel_productoproveedor pp JOIN tmpXmlFilas t ON t.xfLista = 'flProvBorrar'
   WHERE pp.prdProductoId = fnXmlEntero(t.xfXml, 'idProd') AND pp.proProveedorId = fnXmlEntero(t.xfXml, 'idProv');

  SELECT IFNULL(NULLIF(TRIM(catCod), ''), 'PR') INTO vPrefijo FROM vel_categoria WHERE catCategoriaId = pcatCategoriaId;
  SET vPrefijo = IFNULL(vPrefijo, 'PR');

  CALL setXmlFilas('flProd', ProductosXML, 'File');
  SELECT COUNT(*) INTO vCant FROM tmpXmlFilas WHERE xfLista = 'flProd';
  WHILE vN < vCant DO
    SET vN = vN + 1;
    SELECT xfXml INTO vFila FROM tmpXmlFilas WHERE xfLista = 'flProd' AND xfNro = vN;
    SET vId = IFNULL(fnXmlEntero(vFila, 'prdProductoId'), 0);
    SET vLinea = NULLIF(IFNULL(fnXmlEntero(vFila, 'vprdLineaId'), 0), 0);
    IF vId = 0 THEN
      -- A new product takes the next number of its rubro's code, under the table's lock.
      SELECT IFNULL(MAX(prdNroCodigo), 0) + 1 INTO vCod FROM vel_productos WHERE prdCodigo = vPrefijo FOR UPDATE;
      INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre) VALUES (vPrefijo, vCod, '');
      SET vId = LAST_INSERT_ID();
    ELSEIF NOT EXISTS (SELECT 1 FROM vel_productos WHERE prdProductoId = vId) THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -2 AS Resultado;
      LEAVE proc;
    END IF;
    UPDATE vel_productos SET
      prdNombre = TRIM(fnXmlElemento(vFila, 'Descripcion')),
      prdDesc = fnXmlElemento(vFila, 'prdDesc'),
      prdNota = fnXmlElemento(vFila, 'Nota'),
      prdBarcode = NULLIF(fnXmlElemento(vFila, 'prdBarcode'), ''),
      prdPorc = IFNULL(fnXmlDecimal(vFila, 'Comision'), 0),
      prdComision = IFNULL(fnXmlDecimal(vFila, 'Comision'), 0),
      prdStockMinimo = IFNULL(fnXmlDecimal(vFila, 'StockMin'), 0),
      prdStockMaximo = IFNULL(fnXmlDecimal(vFila, 'StockMax'), 0),
      prdPrecioCompraConDto = IFNULL(fnXmlDecimal(vFila, 'Precio'), 0),
      prdPrecioCompra = IFNULL(fnXmlDecimal(vFila, 'Precio'), 0),
      prdPrecio = IFNULL(fnXmlDecimal(vFila, 'vPrecioProd'), 0),
      prdRenta = IFNULL(fnXmlDecimal(vFila, 'vRent'), 0),
      prdSubCateInName = IFNULL(fnXmlEntero(vFila, 'prdSubCateInName'), 0) <> 0,
      prdClasifInName = IFNULL(fnXmlEntero(vFila, 'prdClasifInName'), 0) <> 0,
      prdMarcaInName = IFNULL(fnXmlEntero(vFila, 'prdMarcaInName'), 0) <> 0,
      prdLineaInName = IFNULL(fnXmlEntero(vFila, 'vprdLineaInName'), 0) <> 0,
      scaSubCategoriaId = NULLIF(IFNULL(pscaSubCategoriaId, 0), 0),
      claClasificacionId = NULLIF(IFNULL(pclaClasificacionId, 0), 0),
      marMarcaId = NULLIF(IFNULL(pmarMarcaId, 0), 0),
      lnaLineaId = vLinea,
      prdIva = NULLIF(IFNULL(fnXmlEntero(vFila, 'idIVA'), 0), 0),
      uniUnidadesId = NULLIF(IFNULL(fnXmlEntero(vFila, 'idUnidad'), 0), 0),
      prdCantidad = fnXmlElemento(vFila, 'vCantidad'),
      prdCantxBulto = IFNULL(fnXmlDecimal(vFila, 'vCantXBulto'), 1),
      prdCantVta = IFNULL(fnXmlDecimal(vFila, 'vCVta'), 1),
      prdBobina = IFNULL(fnXmlEntero(vFila, 'idBobina'), 0) <> 0,
      prdImportado = IFNULL(fnXmlEntero(vFila, 'vboolImportado'), 0) <> 0,
      prdOcultar = IFNULL(fnXmlEntero(vFila, 'Ocultar'), 0) <> 0,
      prdDeshabilitar = IFNULL(fnXmlEntero(vFila, 'Facturacion'), 0) <> 0,
      prdDolar = fnXmlElemento(vFila, 'vprdDolar'),
      prdCMB = fnXmlElemento(vFila, 'vprdCMB'),
      prdNroDespacho = fnXmlElemento(vFila, 'vprdNroDespacho'),
      prdNroOrden = fnXmlElemento(vFila, 'vprdNroOrden')
    WHERE prdProductoId = vId;

    -- Suppliers: only when the row carries them (a stored row never opened sends none).
    SET vProv = fnXmlElemento(vFila, 'CodPov');
    IF IFNULL(vProv, '') <> '' THEN
      CALL setXmlFilas('flProv', vProv, 'Proveedor');
      INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpMonedaId,
             prpPrecioMoneda, prpCotiz, prpPrecio, prpPrecioCosto, prpDto, prpDto1, prpDto2, prpDto3, prpDto4,
             prpFechaActualizacion)
      SELECT vId, fnXmlEntero(xfXml, 'ProvId'), fnXmlAtributo(xfXml, 'Cod'),
             NULLIF(IFNULL(fnXmlEntero(xfXml, 'vMonedaId'), 0), 0),
             IFNULL(fnXmlDecimal(xfXml, 'vPrecioMoneda'), 0), IFNULL(fnXmlDecimal(xfXml, 'vCoti'), 1),
             IFNULL(fnXmlDecimal(xfXml, 'vprpPrecio'), 0), IFNULL(fnXmlDecimal(xfXml, 'vprpPrecioCosto'), 0),
             IFNULL(fnXmlDecimal(xfXml, 'Dto1'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto2'), 0),
             IFNULL(fnXmlDecimal(xfXml, 'Dto3'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto4'), 0),
             IFNULL(fnXmlDecimal(xfXml, 'Dto5'), 0), NOW()
        FROM tmpXmlFilas WHERE xfLista = 'flProv' ORDER BY xfNro
      ON DUPLICATE KEY UPDATE prpCodigoProveedor = VALUES(prpCodigoProveedor), prpMonedaId = VALUES(prpMonedaId),
             prpPrecioMoneda = VALUES(prpPrecioMoneda), prpCotiz = VALUES(prpCotiz), prpPrecio = VALUES(prpPrecio),
             prpPrecioCosto = VALUES(prpPrecioCosto), prpDto = VALUES(prpDto), prpDto1 = VALUES(prpDto1),
             prpDto2 = VALUES(prpDto2), prpDto3 = VALUES(prpDto3), prpDto4 = VALUES(prpDto4),
             prpFechaActualizacion = NOW();
      UPDATE vel_productos SET proProveedorId =
        (SELECT pp.proProveedorId FROM vel_productoproveedor pp WHERE pp.prdProductoId = vId
          ORDER BY pp.prpProductoProveedorId LIMIT 1) WHERE prdProductoId = vId;
    END IF;

    -- Other taxes: the text names them all.
    SET vImp = fnXmlElemento(vFila, 'Impuestos');
    IF IFNULL(vImp, '') <> '' THEN
      CALL setXmlFilas('flImp', vImp, 'Impuesto');
      DELETE FROM vel_productoimpuesto WHERE prdProductoId = vId;
      INSERT IGNORE INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden)
        SELECT vId, fnXmlEntero(xfXml, 'ImpID'), xfNro FROM tmpXmlFilas WHERE xfLista = 'flImp';
    END IF;

    -- The VAT rate chosen for the product is one of its taxes too: documents read a product's
    -- taxes from this table, so a product stored without it would be sold as exempt.
    DELETE pit FROM vel_productoimpuesto pit JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
     WHERE pit.prdProductoId = vId AND i.impEsIva = 1
       AND pit.impImpuestoId <> IFNULL((SELECT prdIva FROM vel_productos WHERE prdProductoId = vId), 0);
    INSERT IGNORE INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden)
      SELECT prdProductoId, prdIva, 0 FROM vel_productos WHERE prdProductoId = vId AND prdIva IS NOT NULL;

    -- Warehouses: added ones get a stock row; an empty stock row of one not listed goes.
    SET vDep = fnXmlElemento(vFila, 'strDepositos');
    IF IFNULL(vDep, '') <> '' THEN
      CALL setXmlFilas('flDep', vDep, 'Deposito');
      INSERT IGNORE INTO vel_stock (prdProductoId, depDepositoId)
        SELECT vId, fnXmlEntero(xfXml, 'DepID') FROM tmpXmlFilas WHERE xfLista = 'flDep';
      DELETE FROM vel_stock WHERE prdProductoId = vId AND stoCantidad = 0
         AND depDepositoId NOT IN (SELECT fnXmlEntero(xfXml, 'DepID') FROM tmpXmlFilas WHERE xfLista = 'flDep');
    END IF;

    -- List prices.
    SET vListas = fnXmlElemento(vFila, 'strListas');
    IF IFNULL(vListas, '') <> '' THEN
      CALL setXmlFilas('flLst', vListas, 'Lista');
      INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, cprDescuento, cprRecargo, crpPrecioBase,
             crpPrecioSinDto, crpPrecio, crpPrecioFinal, crpPrecioFijo, crpActualizado)
      SELECT fnXmlEntero(t.xfXml, 'ListaID'), vId, IFNULL(fnXmlDecimal(t.xfXml, 'DtoP'), 0),
             IFNULL(fnXmlDecimal(t.xfXml, 'RecP'), 0), IFNULL(fnXmlDecimal(vFila, 'vPrecioProd'), 0),
             IFNULL(fnXmlDecimal(t.xfXml, 'PrecioCD'), 0), IFNULL(fnXmlDecimal(t.xfXml, 'Precio'), 0),
             IFNULL(fnXmlDecimal(t.xfXml, 'PrecioCI'), 0), IFNULL(fnXmlEntero(t.xfXml, 'Fijo'), 0) <> 0, NOW()
        FROM tmpXmlFilas t JOIN vel_catalogo c ON c.cloCatalogoId = fnXmlEntero(t.xfXml, 'ListaID')
       WHERE t.xfLista = 'flLst'
      ON DUPLICATE KEY UPDATE cprDescuento = VALUES(cprDescuento), cprRecargo = VALUES(cprRecargo),
             crpPrecioBase = VALUES(crpPrecioBase), crpPrecioSinDto = VALUES(crpPrecioSinDto),
             crpPrecio = VALUES(crpPrecio), crpPrecioFinal = VALUES(crpPrecioFinal),
             crpPrecioFijo = VALUES(crpPrecioFijo), crpActualizado = NOW();
    END IF;
  END WHILE;

  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$

-- Deletes a whole family; refused (-7) when a document uses one of its products.
CREATE OR REPLACE PROCEDURE deleteFliaProd(IN pscaSubCategoriaId INT, IN pclaClasificacionId INT,
                                           IN pmarMarcaId INT, IN plnaLineaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCargarProducto') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CREATE OR REPLACE TEMPORARY TABLE tmpFliaBorrar (prdProductoId INT PRIMARY KEY) ENGINE=InnoDB;
  INSERT INTO tmpFliaBorrar SELECT prdProductoId FROM vel_productos
   WHERE IFNULL(scaSubCategoriaId, 0) = IFNULL(pscaSubCategoriaId, 0)
     AND IFNULL(claClasificacionId, 0) = IFNULL(pclaClasificacionId, 0)
     AND IFNULL(marMarcaId, 0) = IFNULL(pmarMarcaId, 0)
     AND IFNULL(lnaLineaId, 0) = IFNULL(plnaLineaId, 0);
  IF EXISTS (SELECT 1 FROM tmpFliaBorrar WHERE fnProductoEnDocumentos(prdProductoId)) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE s FROM vel_stock s JOIN tmpFliaBorrar t ON t.prdProductoId = s.prdProductoId;
  DELETE p FROM vel_productos p JOIN tmpFliaBorrar t ON t.prdProductoId = p.prdProductoId;
  SELECT ROW_COUNT() INTO @flBorrados;
  IF vPropia THEN COMMIT; END IF;
  SELECT @flBorrados AS Resultado;
END$$

-- Moves the products of MovedProductsXml (<ROOT><File ProdID="..."/>...</ROOT>) into another family.
-- Answers the number moved; -1 failure, -20 no right.
CREATE OR REPLACE PROCEDURE moverFliaProductos(IN MovedProductsXml LONGTEXT, IN pclaClasificacionId INT,
    IN pscaSubCategoriaId INT, IN pmarMarcaId INT, IN plnaLineaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCargarProducto') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL setXmlFilas('flMover', MovedProductsXml, 'File');
  UPDATE vel_productos p JOIN tmpXmlFilas t ON t.xfLista = 'flMover' AND p.prdProductoId = fnXmlEntero(t.xfXml, 'ProdID')
     SET p.scaSubCategoriaId = NULLIF(IFNULL(pscaSubCategoriaId, 0), 0),
         p.claClasificacionId = NULLIF(IFNULL(pclaClasificacionId, 0), 0),
         p.marMarcaId = NULLIF(IFNULL(pmarMarcaId, 0), 0),
         p.lnaLineaId = NULLIF(IFNULL(plnaLineaId, 0), 0);
  SELECT ROW_COUNT() INTO @flMovidos;
  IF vPropia THEN COMMIT; END IF;
  SELECT @flMovidos AS Resultado;
END$$

-- Copies the products of ProductosXml (<ROOT><File ProdID="..."/>...</ROOT>) into another family
-- (classification, sub-category, brand; a copy has no line) as new products numbered under the
-- destination category's code: name, prices, units and flags as the source has them, its taxes,
-- its list prices and the supplier rows of the suppliers ProveedoresXml lists (<ROOT><File
-- ProvID="..."/>...</ROOT>; an empty list keeps them all), and always the source's own supplier
-- (its first supplier row when it names none and none listed is its): no copy is left without a
-- supplier, as the product form requires one. Stock is not copied. Answers the
-- number of copies; -2 a listed product does not exist; -3 no such sub-category; -1 failure;
-- -20 no right.
CREATE OR REPLACE PROCEDURE copyFliaProductos(IN ProductosXml LONGTEXT, IN ProveedoresXml LONGTEXT,
    IN pclaClasificacionId INT, IN pscaSubCategoriaId INT, IN pmarMarcaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vN, vCant, vOrigen, vId, vCod, vProvs INT DEFAULT 0;
  DECLARE vPropio INT DEFAULT NULL; -- the source's own supplier
  DECLARE vPrefijo VARCHAR(10);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCargarProducto') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_subcategoria WHERE scaSubCategoriaId = pscaSubCategoriaId) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT IFNULL(NULLIF(TRIM(c.catCod), ''), 'PR') INTO vPrefijo
    FROM vel_subcategoria s JOIN vel_categoria c ON c.catCategoriaId = s.catCategoriaId
   WHERE s.scaSubCategoriaId = pscaSubCategoriaId;
  CALL setXmlFilas('flCopiar', ProductosXml, 'File');
  CALL setXmlFilas('flCopiarProv', ProveedoresXml, 'File');
  SELECT COUNT(*) INTO vProvs FROM tmpXmlFilas WHERE xfLista = 'flCopiarProv';
  SELECT COUNT(*) INTO vCant FROM tmpXmlFilas WHERE xfLista = 'flCopiar';
  IF vPropia THEN START TRANSACTION; END IF;
  WHILE vN < vCant DO
    SET vN = vN + 1;
    SELECT IFNULL(fnXmlEntero(xfXml, 'ProdID'), 0) INTO vOrigen FROM tmpXmlFilas WHERE xfLista = 'flCopiar' AND xfNro = vN;
    IF NOT EXISTS (SELECT 1 FROM vel_productos WHERE prdProductoId = vOrigen) THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -2 AS Resultado;
      LEAVE proc;
    END IF;
    -- The copy takes the next number of its category's code, under the table's lock.
    SELECT IFNULL(MAX(prdNroCodigo), 0) + 1 INTO vCod FROM vel_productos WHERE prdCodigo = vPrefijo FOR UPDATE;
    INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdDesc, prdNota, scaSubCategoriaId,
           claClasificacionId, marMarcaId, lnaLineaId, uniUnidadesId, eprEstadoProductoId, monMonedasId, prdIva,
           prdPrecio, prdPrecioCompra, prdPrecioCompraConDto, prdComision, prdRenta, prdPorc, prdCantidad,
           prdCantxBulto, prdCantVta, prdStockMinimo, prdStockMaximo, prdSubCateInName, prdClasifInName,
           prdMarcaInName, prdLineaInName, prdBobina, prdImportado, prdOcultar, prdDeshabilitar)
    SELECT vPrefijo, vCod, prdNombre, prdDesc, prdNota, pscaSubCategoriaId, NULLIF(IFNULL(pclaClasificacionId, 0), 0),
           NULLIF(IFNULL(pmarMarcaId, 0), 0), NULL, uniUnidadesId, eprEstadoProductoId, monMonedasId, prdIva,
           prdPrecio, prdPrecioCompra, prdPrecioCompraConDto, prdComision, prdRenta, prdPorc, prdCantidad,
           prdCantxBulto, prdCantVta, prdStockMinimo, prdStockMaximo, prdSubCateInName, prdClasifInName,
           prdMarcaInName, prdLineaInName, prdBobina, prdImportado, prdOcultar, prdDeshabilitar
      FROM vel_productos WHERE prdProductoId = vOrigen;
    SET vId = LAST_INSERT_ID();
    SELECT proProveedorId INTO vPropio FROM vel_productos WHERE prdProductoId = vOrigen;
    INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden)
      SELECT vId, impImpuestoId, pitOrden FROM vel_productoimpuesto WHERE prdProductoId = vOrigen;
    INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, cprDescuento, cprRecargo, crpComision, crpPrecioBase,
           crpPrecioSinDto, crpPrecio, crpPrecioFinal, crpPrecioFijo, crpActualizado)
      SELECT cloCatalogoId, vId, cprDescuento, cprRecargo, crpComision, crpPrecioBase, crpPrecioSinDto, crpPrecio,
             crpPrecioFinal, crpPrecioFijo, NOW()
        FROM vel_catalogoproducto WHERE prdProductoId = vOrigen;
    INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpBarcode, prpMonedaId,
           prpPrecioMoneda, prpCotiz, prpPrecio, prpDto, prpDto1, prpDto2, prpDto3, prpDto4, prpRecargo, prpPrecioCosto,
           prpCantidadCompra, prpNroLista, prpFechaActualizacion)
      SELECT vId, pp.proProveedorId, pp.prpCodigoProveedor, pp.prpBarcode, pp.prpMonedaId, pp.prpPrecioMoneda, pp.prpCotiz,
             pp.prpPrecio, pp.prpDto, pp.prpDto1, pp.prpDto2, pp.prpDto3, pp.prpDto4, pp.prpRecargo, pp.prpPrecioCosto,
             pp.prpCantidadCompra, pp.prpNroLista, NOW()
        FROM vel_productoproveedor pp
       WHERE pp.prdProductoId = vOrigen
         AND (vProvs = 0 OR pp.proProveedorId = vPropio
              OR pp.proProveedorId IN (SELECT fnXmlEntero(xfXml, 'ProvID') FROM tmpXmlFilas WHERE xfLista = 'flCopiarProv'))
       ORDER BY pp.prpProductoProveedorId;
    -- A product is never stored without a supplier: with none of its own listed and no own one
    -- named, the copy keeps the source's first.
    IF NOT EXISTS (SELECT 1 FROM vel_productoproveedor WHERE prdProductoId = vId) THEN
      INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpBarcode, prpMonedaId,
             prpPrecioMoneda, prpCotiz, prpPrecio, prpDto, prpDto1, prpDto2, prpDto3, prpDto4, prpRecargo, prpPrecioCosto,
             prpCantidadCompra, prpNroLista, prpFechaActualizacion)
        SELECT vId, pp.proProveedorId, pp.prpCodigoProveedor, pp.prpBarcode, pp.prpMonedaId, pp.prpPrecioMoneda, pp.prpCotiz,
               pp.prpPrecio, pp.prpDto, pp.prpDto1, pp.prpDto2, pp.prpDto3, pp.prpDto4, pp.prpRecargo, pp.prpPrecioCosto,
               pp.prpCantidadCompra, pp.prpNroLista, NOW()
          FROM vel_productoproveedor pp WHERE pp.prdProductoId = vOrigen
         ORDER BY pp.prpProductoProveedorId LIMIT 1;
    END IF;
    UPDATE vel_productos SET proProveedorId = IFNULL(
      (SELECT pp.proProveedorId FROM vel_productoproveedor pp WHERE pp.prdProductoId = vId AND pp.proProveedorId = vPropio),
      (SELECT pp.proProveedorId FROM vel_productoproveedor pp WHERE pp.prdProductoId = vId
        ORDER BY pp.prpProductoProveedorId LIMIT 1)) WHERE prdProductoId = vId;
  END WHILE;
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$

-- Family pictures: one per family; 0 in an id stands for a level not chosen.
CREATE OR REPLACE PROCEDURE getImagenProducto(IN pscaSubCategoriaId INT, IN pclaClasificacionId INT,
                                              IN pmarMarcaId INT, IN plnaLineaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fliImagen FROM vel_familiaproducto
   WHERE scaSubCategoriaId = pscaSubCategoriaId AND IFNULL(claClasificacionId, 0) = IFNULL(pclaClasificacionId, 0)
     AND IFNULL(marMarcaId, 0) = IFNULL(pmarMarcaId, 0) AND IFNULL(lnaLineaId, 0) = IFNULL(plnaLineaId, 0)
   ORDER BY fliFamiliaId;
END$$

CREATE OR REPLACE PROCEDURE getAllImgProducto(IN pscaSubCategoriaId INT, IN pclaClasificacionId INT,
                                              IN pmarMarcaId INT, IN plnaLineaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getImagenProducto(pscaSubCategoriaId, pclaClasificacionId, pmarMarcaId, plnaLineaId);
END$$

-- Pictures to export for the web shop; 0 in a filter takes every value.
CREATE OR REPLACE PROCEDURE getExportarImagenesWebCount(IN pcatCategoriaId INT, IN pscaSubCategoriaId INT,
    IN pclaClasificacionId INT, IN pmarMarcaId INT, IN plnaLineaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_familiaproducto f
    JOIN vel_subcategoria s ON s.scaSubCategoriaId = f.scaSubCategoriaId
   WHERE f.fliImagen IS NOT NULL
     AND (IFNULL(pcatCategoriaId, 0) = 0 OR s.catCategoriaId = pcatCategoriaId)
     AND (IFNULL(pscaSubCategoriaId, 0) = 0 OR f.scaSubCategoriaId = pscaSubCategoriaId)
     AND (IFNULL(pclaClasificacionId, 0) = 0 OR f.claClasificacionId = pclaClasificacionId)
     AND (IFNULL(pmarMarcaId, 0) = 0 OR f.marMarcaId = pmarMarcaId)
     AND (IFNULL(plnaLineaId, 0) = 0 OR f.lnaLineaId = plnaLineaId);
END$$

CREATE OR REPLACE PROCEDURE deleteImagenProducto(IN pscaSubCategoriaId INT, IN pclaClasificacionId INT,
                                                 IN pmarMarcaId INT, IN plnaLineaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnCargarProducto') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_familiaproducto
   WHERE scaSubCategoriaId = pscaSubCategoriaId AND IFNULL(claClasificacionId, 0) = IFNULL(pclaClasificacionId, 0)
     AND IFNULL(marMarcaId, 0) = IFNULL(pmarMarcaId, 0) AND IFNULL(lnaLineaId, 0) = IFNULL(plnaLineaId, 0);
  SELECT ROW_COUNT() AS Resultado;
END$$

-- Replaces the family's picture with the given bytes, in one transaction.
CREATE OR REPLACE PROCEDURE setImagenProducto(IN pscaSubCategoriaId INT, IN pclaClasificacionId INT,
    IN pmarMarcaId INT, IN plnaLineaId INT, IN pImagen LONGBLOB)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCargarProducto') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_familiaproducto
   WHERE scaSubCategoriaId = pscaSubCategoriaId AND IFNULL(claClasificacionId, 0) = IFNULL(pclaClasificacionId, 0)
     AND IFNULL(marMarcaId, 0) = IFNULL(pmarMarcaId, 0) AND IFNULL(lnaLineaId, 0) = IFNULL(plnaLineaId, 0);
  INSERT INTO vel_familiaproducto (scaSubCategoriaId, claClasificacionId, marMarcaId, lnaLineaId, fliImagen)
    VALUES (pscaSubCategoriaId, NULLIF(pclaClasificacionId, 0), NULLIF(pmarMarcaId, 0), NULLIF(plnaLineaId, 0), pImagen);
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Lists of the product family form.
CREATE OR REPLACE PROCEDURE getImpuestoIvaAll()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId, impDesc FROM vel_impuestos
   WHERE impEsIva = 1 AND impDeshabilitar = 0 ORDER BY impImpuestoId;
END$$

-- Taxes other than VAT that a product may carry.
CREATE OR REPLACE PROCEDURE getImpuestoOtrosAll()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId, impDesc FROM vel_impuestos
   WHERE impEsIva = 0 AND impDeshabilitar = 0 ORDER BY impDesc, impImpuestoId;
END$$

-- The warehouses a product may be kept in.
CREATE OR REPLACE PROCEDURE getStockDepositosAlmacen()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT depDepositoId, depNombre FROM vel_depositos ORDER BY depDepositoId;
END$$

-- The word a sub-category or a classification puts into its products' names (NULL: none).
CREATE OR REPLACE PROCEDURE getSubCategoriaToName(IN pscaSubCategoriaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT NULLIF(TRIM(scaNomProd), '') AS scaNomProd FROM vel_subcategoria WHERE scaSubCategoriaId = pscaSubCategoriaId;
END$$

CREATE OR REPLACE PROCEDURE getClasificacionToName(IN pclaClasificacionId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT NULLIF(TRIM(claNomProd), '') AS claNomProd FROM vel_clasificacion WHERE claClasificacionId = pclaClasificacionId;
END$$

DELIMITER ;
