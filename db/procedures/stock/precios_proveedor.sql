-- Supplier price updates: the supplier products priced in a currency and the batch store that
-- the supplier price-list screens and the foreign-currency cost update share.
DELIMITER $$

-- A price with the product's taxes of the document type (the VAT rate of the product, then its
-- other taxes that the type carries) as an invoice bills one unit of it: the price to the cent,
-- then each rate on that net, each tax rounded once to the cent (fnPorcentajeAlCentavo), as the
-- invoice's tax rows; never compounded (100 at 21 % + 8 % is 129.00). One rate is the list
-- row's single step. The program's counterpart is clsCalculoPrecios::precioConImpuestos.
CREATE OR REPLACE FUNCTION fnPrecioConImpuestos(pProductoId INT, pTipoDoc INT, pPrecio DECIMAL(19,4))
  RETURNS DECIMAL(19,4)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vPrecio DECIMAL(19,4) DEFAULT IFNULL(pPrecio, 0);
  DECLARE vNeto DECIMAL(19,4) DEFAULT ROUND(IFNULL(pPrecio, 0), 2);
  DECLARE vTasas INT DEFAULT 0;
  DECLARE vAlic DECIMAL(19,4);
  DECLARE vImpuestos DECIMAL(19,4);
  SELECT COUNT(*), MAX(IFNULL(t.alic, 0)), SUM(fnPorcentajeAlCentavo(vNeto, IFNULL(t.alic, 0)))
    INTO vTasas, vAlic, vImpuestos
    FROM (SELECT i.impAlicuota AS alic FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
           WHERE p.prdProductoId = pProductoId
          UNION ALL
          SELECT i.impAlicuota FROM vel_productoimpuesto pit
            JOIN vel_productos p ON p.prdProductoId = pit.prdProductoId
            JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
            JOIN vel_tipofacturaimpuesto t ON t.impImpuestoId = pit.impImpuestoId AND t.tpfTipoFacturaId = pTipoDoc
           WHERE pit.prdProductoId = pProductoId AND pit.impImpuestoId <> IFNULL(p.prdIva, 0)) t;
  IF vTasas = 0 THEN RETURN vPrecio; END IF;
  IF vTasas = 1 THEN RETURN fnPorcentajeAlCentavo(vPrecio, 100 + vAlic); END IF;
  RETURN vNeto + vImpuestos;
END$$

-- Every supplier product priced in the currency, with its supplier prices and discounts.
CREATE OR REPLACE PROCEDURE getProductosProveedorALLByMonedaId(IN pMonedaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pp.prdProductoId, p.prdCodigo, LPAD(p.prdNroCodigo, GREATEST(4, CHAR_LENGTH(p.prdNroCodigo)), '0') AS prdNroCodigo, p.prdNombre,
         pp.prpCodigoProveedor, pp.prpPrecio, pp.prpPrecioMoneda, pp.prpDto, pp.prpDto1, pp.prpDto2,
         pp.prpDto3, pp.prpDto4, pp.prpPrecioCosto, pp.proProveedorId, m.monDescrip
    FROM vel_productoproveedor pp
    JOIN vel_productos p ON p.prdProductoId = pp.prdProductoId
    JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE pp.prpMonedaId = pMonedaId
   ORDER BY p.prdCodigo, p.prdNroCodigo, pp.proProveedorId;
END$$

-- Stores one batch of supplier prices (productosxml: CodProveedor, PRDID, NuevoPrecioCompra,
-- Dto1..Dto5, vPMoneda, ProveedorId, Rent, Rec, PVtaActual, NuevoPVta, PVtaFinal, PrecioCompra,
-- Cotiz, vMonedaId) in one transaction. For each product and supplier (intproveeid, or the
-- row's ProveedorId when it is 0): the supplier's price, currency price and rate, net cost, list
-- number and date; with boolactualizadto its five discounts; with pActCod its code. The product's
-- cost follows when the supplier is the product's own (or it has none). With boolactualiza the
-- product's sale price becomes PVtaFinal, else NuevoPVta when a profitability was given, else the
-- net cost plus the product's own profitability (both to the amount decimals, "CANT_DECIMALES",
-- 2 when it is not set); then every list row that derives
-- from the sale price (no own discount, surcharge or fixed price) of the lists of ListasXML is
-- priced again from the list's discount and surcharge and stamped crpActualizado.
-- Answers the number of rows stored, -1 when the batch could not be stored (nothing of it is),
-- -3 when a row has a negative price (nothing of the batch is stored), -20 without the right.
CREATE OR REPLACE PROCEDURE updatePreciosProductosFromProveedorList(IN intproveeid INT, IN boolactualiza INT,
    IN boolactualizadto INT, IN productosxml LONGTEXT, IN strnrolista VARCHAR(20), IN pMonedaId INT,
    IN pCotiza DECIMAL(19,4), IN pActCod INT, IN ListasXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCant INT DEFAULT 0;
  DECLARE vDec INT DEFAULT 2;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnProveedorActualizarPrecios') OR fnSesionTieneMenu('mnProveedorActualizarPreciosVenta')
          OR fnSesionTieneMenu('mnCajaBancoGestionCajas')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT IFNULL(MAX(IF(TRIM(parValor) REGEXP '^[0-9]$', CAST(TRIM(parValor) AS UNSIGNED), NULL)), 2) INTO vDec
    FROM vel_parametros WHERE parNombre = 'CANT_DECIMALES';
  SET vDec = LEAST(vDec, 4);

  CALL setXmlFilasPlanas('pvProd', productosxml, 'File');
  CALL setXmlFilasPlanas('pvListas', ListasXML, 'File');
  -- A negative price is no price: the batch is refused whole (-3) and nothing of it is stored.
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'pvProd'
                AND (IFNULL(fnXmlDecimal(xfXml, 'NuevoPrecioCompra'), 0) < 0 OR IFNULL(fnXmlDecimal(xfXml, 'PrecioCompra'), 0) < 0
                     OR IFNULL(fnXmlDecimal(xfXml, 'NuevoPVta'), 0) < 0 OR IFNULL(fnXmlDecimal(xfXml, 'PVtaFinal'), 0) < 0
                     OR IFNULL(fnXmlDecimal(xfXml, 'vPMoneda'), 0) < 0)) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreciosProveedor (
    prdProductoId  INT NOT NULL,
    proProveedorId INT NOT NULL,
    tppCodigo      VARCHAR(200) NULL,
    tppNuevo       DECIMAL(19,4) NOT NULL,
    tppDto1        DECIMAL(19,4) NOT NULL,
    tppDto2        DECIMAL(19,4) NOT NULL,
    tppDto3        DECIMAL(19,4) NOT NULL,
    tppDto4        DECIMAL(19,4) NOT NULL,
    tppDto5        DECIMAL(19,4) NOT NULL,
    tppMoneda      DECIMAL(19,4) NOT NULL,
    tppRent        DECIMAL(19,4) NOT NULL,
    tppNuevoVta    DECIMAL(19,4) NOT NULL,
    tppVtaFinal    DECIMAL(19,4) NOT NULL,
    tppCompra      DECIMAL(19,4) NOT NULL,
    tppCotiz       DECIMAL(19,4) NOT NULL,
    tppMonedaId    INT NOT NULL,
    PRIMARY KEY (prdProductoId, proProveedorId)
  ) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreciosListas (
    cloCatalogoId INT NOT NULL PRIMARY KEY,
    tplDto        DECIMAL(19,4) NOT NULL,
    tplRecargo    DECIMAL(19,4) NOT NULL
  ) ENGINE=MEMORY;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreciosProductos (prdProductoId INT NOT NULL PRIMARY KEY) ENGINE=MEMORY;
  DELETE FROM tmpPreciosProveedor;
  DELETE FROM tmpPreciosListas;

  IF vPropia THEN START TRANSACTION; END IF;
  -- A product sent twice for one supplier: the later row counts.
  INSERT INTO tmpPreciosProveedor
    SELECT fnXmlEntero(x.xfXml, 'PRDID'),
           IF(IFNULL(intproveeid, 0) <> 0, intproveeid, IFNULL(fnXmlEntero(x.xfXml, 'ProveedorId'), 0)),
           fnXmlAtributo(x.xfXml, 'CodProveedor'),
           IFNULL(fnXmlDecimal(x.xfXml, 'NuevoPrecioCompra'), 0),
           IFNULL(fnXmlDecimal(x.xfXml, 'Dto1'), 0), IFNULL(fnXmlDecimal(x.xfXml, 'Dto2'), 0),
           IFNULL(fnXmlDecimal(x.xfXml, 'Dto3'), 0), IFNULL(fnXmlDecimal(x.xfXml, 'Dto4'), 0),
           IFNULL(fnXmlDecimal(x.xfXml, 'Dto5'), 0), IFNULL(fnXmlDecimal(x.xfXml, 'vPMoneda'), 0),
           IFNULL(fnXmlDecimal(x.xfXml, 'Rent'), 0), IFNULL(fnXmlDecimal(x.xfXml, 'NuevoPVta'), 0),
           IFNULL(fnXmlDecimal(x.xfXml, 'PVtaFinal'), 0), IFNULL(fnXmlDecimal(x.xfXml, 'PrecioCompra'), 0),
           IFNULL(fnXmlDecimal(x.xfXml, 'Cotiz'), 0), IFNULL(fnXmlEntero(x.xfXml, 'vMonedaId'), 0)
      FROM tmpXmlFilas x WHERE x.xfLista = 'pvProd' ORDER BY x.xfNro
  ON DUPLICATE KEY UPDATE tppCodigo = VALUES(tppCodigo), tppNuevo = VALUES(tppNuevo), tppDto1 = VALUES(tppDto1),
    tppDto2 = VALUES(tppDto2), tppDto3 = VALUES(tppDto3), tppDto4 = VALUES(tppDto4), tppDto5 = VALUES(tppDto5),
    tppMoneda = VALUES(tppMoneda), tppRent = VALUES(tppRent), tppNuevoVta = VALUES(tppNuevoVta),
    tppVtaFinal = VALUES(tppVtaFinal), tppCompra = VALUES(tppCompra), tppCotiz = VALUES(tppCotiz),
    tppMonedaId = VALUES(tppMonedaId);
  SELECT COUNT(*) INTO vCant FROM tmpPreciosProveedor;

  UPDATE vel_productoproveedor pp JOIN tmpPreciosProveedor t
      ON t.prdProductoId = pp.prdProductoId AND t.proProveedorId = pp.proProveedorId
     SET pp.prpPrecio = t.tppNuevo,
         pp.prpPrecioMoneda = t.tppMoneda,
         pp.prpMonedaId = NULLIF(t.tppMonedaId, 0),
         pp.prpCotiz = IF(t.tppCotiz = 0, 1, t.tppCotiz),
         pp.prpPrecioCosto = t.tppCompra,
         pp.prpNroLista = NULLIF(TRIM(strnrolista), ''),
         pp.prpFechaActualizacion = NOW(),
         pp.prpDto = IF(boolactualizadto = 1, t.tppDto1, pp.prpDto),
         pp.prpDto1 = IF(boolactualizadto = 1, t.tppDto2, pp.prpDto1),
         pp.prpDto2 = IF(boolactualizadto = 1, t.tppDto3, pp.prpDto2),
         pp.prpDto3 = IF(boolactualizadto = 1, t.tppDto4, pp.prpDto3),
         pp.prpDto4 = IF(boolactualizadto = 1, t.tppDto5, pp.prpDto4),
         pp.prpCodigoProveedor = IF(pActCod = 1, t.tppCodigo, pp.prpCodigoProveedor);

  UPDATE vel_productos p JOIN tmpPreciosProveedor t ON t.prdProductoId = p.prdProductoId
     SET p.prdPrecioCompra = t.tppNuevo,
         p.prdPrecioCompraConDto = t.tppCompra,
         p.prdPrecio = IF(boolactualiza = 1,
                          CASE WHEN t.tppVtaFinal > 0 THEN t.tppVtaFinal
                               WHEN t.tppRent <> 0 THEN ROUND(t.tppNuevoVta, vDec)
                               ELSE ROUND(t.tppCompra + t.tppCompra * p.prdRenta / 100, vDec) END,
                          p.prdPrecio),
         -- The profitability the row priced the product with becomes the product's.
         p.prdRenta = IF(boolactualiza = 1 AND t.tppVtaFinal <= 0 AND t.tppRent <> 0, t.tppRent, p.prdRenta)
   WHERE p.proProveedorId = t.proProveedorId OR p.proProveedorId IS NULL;

  -- The margin follows the new cost or price, for the products whose cost or price was stored.
  DELETE FROM tmpPreciosProductos;
  INSERT IGNORE INTO tmpPreciosProductos
    SELECT t.prdProductoId FROM tmpPreciosProveedor t JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
     WHERE p.proProveedorId = t.proProveedorId OR p.proProveedorId IS NULL;
  CALL setRentaProductosDesdePrecio();
  IF boolactualiza = 1 THEN
    INSERT IGNORE INTO tmpPreciosListas
      SELECT fnXmlEntero(xfXml, 'cloCatalogoId'), IFNULL(fnXmlDecimal(xfXml, 'cloDto'), 0),
             IFNULL(fnXmlDecimal(xfXml, 'cloRecargo'), 0)
        FROM tmpXmlFilas WHERE xfLista = 'pvListas';
    DELETE FROM tmpPreciosProductos;
    INSERT IGNORE INTO tmpPreciosProductos SELECT prdProductoId FROM tmpPreciosProveedor;
    CALL setPreciosListasDerivados();
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$

-- The margin a sale price makes over the cost, as the product form works it out: a stored
-- margin that gives the price again (to four decimals, or to the amount decimals the price was
-- rounded to) is kept, so that no rounding drifts it; without a cost the margin is kept too.
CREATE OR REPLACE FUNCTION fnRentaDesdePrecio(pCosto DECIMAL(19,4), pPrecio DECIMAL(19,4), pRenta DECIMAL(19,4),
    pDec INT) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vPrecio DECIMAL(38,8) DEFAULT pCosto + pCosto * pRenta / 100;
  IF IFNULL(pCosto, 0) = 0 OR ROUND(vPrecio, 4) = pPrecio OR ROUND(vPrecio, pDec) = pPrecio THEN
    RETURN pRenta;
  END IF;
  RETURN ROUND((pPrecio - pCosto) * 100 / pCosto, 4);
END$$

-- Restates the margin of the products of tmpPreciosProductos from their sale price and net cost.
CREATE OR REPLACE PROCEDURE setRentaProductosDesdePrecio()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vDec INT DEFAULT 2;
  SELECT IFNULL(MAX(IF(TRIM(parValor) REGEXP '^[0-9]$', CAST(TRIM(parValor) AS UNSIGNED), NULL)), 2) INTO vDec
    FROM vel_parametros WHERE parNombre = 'CANT_DECIMALES';
  UPDATE vel_productos p JOIN tmpPreciosProductos t ON t.prdProductoId = p.prdProductoId
     SET p.prdRenta = fnRentaDesdePrecio(p.prdPrecioCompraConDto, p.prdPrecio, p.prdRenta, LEAST(vDec, 4));
END$$

-- A list price: the base less the discount, rounded to the cent, then that plus the surcharge,
-- rounded to the cent; each step exact and rounded once (fnPorcentajeAlCentavo), as the program's
-- list steps (clsCalculoPrecios).
CREATE OR REPLACE FUNCTION fnPrecioListaAlCentavo(pBase DECIMAL(19,4), pDto DECIMAL(19,4), pRecargo DECIMAL(19,4))
  RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN fnPorcentajeAlCentavo(fnPorcentajeAlCentavo(pBase, 100 - IFNULL(pDto, 0)), 100 + IFNULL(pRecargo, 0));
END$$

-- Prices again the list rows that derive from the sale price, of the products of
-- tmpPreciosProductos and the lists of tmpPreciosListas, as the product form prices them: a row
-- with no discount or surcharge of its own takes x = base less the list's discount, rounded to
-- two decimals, and the price x plus the list's surcharge, rounded to two decimals; a row with
-- its own discount or surcharge for the list takes them on the base in place of the list's pair;
-- then the price with taxes of document type 1, rounded to the cent (the product's VAT rate in
-- one step; a product with other taxes through fnPrecioConImpuestos); the row is stamped. Fixed
-- prices stay.
CREATE OR REPLACE PROCEDURE setPreciosListasDerivados()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpImpuestosProducto (
    prdProductoId INT NOT NULL PRIMARY KEY,
    tipAlicuota   DECIMAL(19,4) NOT NULL,
    tipOtros      TINYINT NOT NULL
  ) ENGINE=MEMORY;
  DELETE FROM tmpImpuestosProducto;
  INSERT INTO tmpImpuestosProducto
    SELECT t.prdProductoId, IFNULL(i.impAlicuota, 0),
           EXISTS (SELECT 1 FROM vel_productoimpuesto pit
                     JOIN vel_tipofacturaimpuesto tf ON tf.impImpuestoId = pit.impImpuestoId AND tf.tpfTipoFacturaId = 1
                    WHERE pit.prdProductoId = t.prdProductoId AND pit.impImpuestoId <> IFNULL(p.prdIva, 0))
      FROM tmpPreciosProductos t
      JOIN vel_productos p ON p.prdProductoId = t.prdProductoId
      LEFT JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva;
  UPDATE vel_catalogoproducto cp
    JOIN tmpImpuestosProducto t ON t.prdProductoId = cp.prdProductoId
    JOIN tmpPreciosListas l ON l.cloCatalogoId = cp.cloCatalogoId
    JOIN vel_productos p ON p.prdProductoId = cp.prdProductoId
     SET cp.crpPrecioBase = p.prdPrecio,
         cp.crpPrecioSinDto = fnPrecioListaAlCentavo(p.prdPrecio, l.tplDto, l.tplRecargo),
         cp.crpPrecio = fnPrecioListaAlCentavo(p.prdPrecio, l.tplDto, l.tplRecargo),
         cp.crpPrecioFinal = IF(t.tipOtros,
           fnPrecioConImpuestos(cp.prdProductoId, 1,
             fnPrecioListaAlCentavo(p.prdPrecio, l.tplDto, l.tplRecargo)),
           fnPorcentajeAlCentavo(fnPrecioListaAlCentavo(p.prdPrecio, l.tplDto, l.tplRecargo), 100 + t.tipAlicuota)),
         cp.crpActualizado = NOW()
   WHERE cp.cprDescuento = 0 AND cp.cprRecargo = 0 AND cp.crpPrecioFijo = 0;
  UPDATE vel_catalogoproducto cp
    JOIN tmpImpuestosProducto t ON t.prdProductoId = cp.prdProductoId
    JOIN tmpPreciosListas l ON l.cloCatalogoId = cp.cloCatalogoId
    JOIN vel_productos p ON p.prdProductoId = cp.prdProductoId
     SET cp.crpPrecioBase = p.prdPrecio,
         cp.crpPrecioSinDto = p.prdPrecio,
         cp.crpPrecio = fnPrecioListaAlCentavo(p.prdPrecio, cp.cprDescuento, cp.cprRecargo),
         cp.crpPrecioFinal = IF(t.tipOtros,
           fnPrecioConImpuestos(cp.prdProductoId, 1,
             fnPrecioListaAlCentavo(p.prdPrecio, cp.cprDescuento, cp.cprRecargo)),
           fnPorcentajeAlCentavo(fnPrecioListaAlCentavo(p.prdPrecio, cp.cprDescuento, cp.cprRecargo), 100 + t.tipAlicuota)),
         cp.crpActualizado = NOW()
   WHERE (cp.cprDescuento <> 0 OR cp.cprRecargo <> 0) AND cp.crpPrecioFijo = 0;
END$$

DELIMITER ;
