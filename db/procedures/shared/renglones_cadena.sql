-- The lines priced in a chain (sales orders, notes to be invoiced, sales credit notes), computed
-- here as the windows compute them (core's RenglonCadena): the saving procedures compare every
-- figure they are sent with these, to the cent and with no slack, and refuse a line that differs.
-- A line's amount is its quantity times its net price rounded once, the rule of every line
-- (fnConIvaSubTotal, renglones_con_iva.sql).
DELIMITER $$

-- The unit price less the discount, less the bonus, plus the surcharge, each step rounded to the
-- cent, halves away from zero: the discount on the price at once, the bonus and the surcharge
-- taken to four decimals first (100 - 10 % - 5 % + 5 % is 90,00, 85,50, then 89,78).
CREATE OR REPLACE FUNCTION fnCadenaNeto(pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4), pBonif DECIMAL(19,4),
    pRecargo DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vP1 DECIMAL(19,4) DEFAULT ROUND(IFNULL(pPrecio, 0) * (100 - IFNULL(pDescuento, 0)) / 100, 2);
  DECLARE vP2 DECIMAL(19,4) DEFAULT ROUND(vP1 - ROUND(IFNULL(pBonif, 0) * vP1 / 100, 4), 2);
  RETURN ROUND(vP2 + ROUND(IFNULL(pRecargo, 0) * vP2 / 100, 4), 2);
END$$


-- The taxes of a product that a document type carries and that are in use (its VAT rate, then
-- its other taxes of that type, as "getImpuestoByProductoTipoDocID" lists them): how many, the sum of their rates,
-- and the sum of each rate's tax on pNeto to the cent.
CREATE OR REPLACE PROCEDURE getCadenaImpuestos(IN pProductoId INT, IN pTipoDoc INT, IN pNeto DECIMAL(19,4),
    OUT pTasas INT, OUT pSuma DECIMAL(19,4), OUT pImpuestos DECIMAL(19,4))
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  SELECT COUNT(*), IFNULL(SUM(t.alic), 0), IFNULL(SUM(fnPorcentajeAlCentavo(pNeto, t.alic)), 0)
    INTO pTasas, pSuma, pImpuestos
    FROM (SELECT i.impAlicuota AS alic, i.impImpuestoId AS id FROM vel_productos p
            JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
           WHERE p.prdProductoId = pProductoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)
          UNION ALL
          SELECT i.impAlicuota, i.impImpuestoId FROM vel_productoimpuesto pit
            JOIN vel_productos p ON p.prdProductoId = pit.prdProductoId
            JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
           WHERE pit.prdProductoId = pProductoId AND pit.impImpuestoId <> IFNULL(p.prdIva, 0)
             AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)) t
    JOIN vel_tipofacturaimpuesto ti ON ti.impImpuestoId = t.id AND ti.tpfTipoFacturaId = pTipoDoc
    JOIN vel_impuestos h ON h.impImpuestoId = t.id AND h.impDeshabilitar = 0;
END$$

-- A price or an amount with the product's taxes of the document type, as the invoice bills it:
-- one rate on the price itself, several each on the net, every tax to the cent; a product or a
-- letter with no tax keeps the price.
CREATE OR REPLACE FUNCTION fnCadenaConImpuestos(pProductoId INT, pTipoDoc INT, pPrecio DECIMAL(19,4))
  RETURNS DECIMAL(19,4) READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vTasas INT DEFAULT 0;
  DECLARE vSuma, vImpuestos DECIMAL(19,4) DEFAULT 0;
  DECLARE vNeto DECIMAL(19,4) DEFAULT ROUND(IFNULL(pPrecio, 0), 2);
  CALL getCadenaImpuestos(pProductoId, pTipoDoc, vNeto, vTasas, vSuma, vImpuestos);
  IF vTasas = 0 THEN RETURN IFNULL(pPrecio, 0); END IF;
  IF vTasas = 1 THEN RETURN fnPorcentajeAlCentavo(pPrecio, 100 + vSuma); END IF;
  RETURN vNeto + vImpuestos;
END$$

-- An amount with those taxes inside, back to the net: amount x 100 / (100 + the sum of the
-- rates), to the cent.
CREATE OR REPLACE FUNCTION fnCadenaSinImpuestos(pProductoId INT, pTipoDoc INT, pPrecio DECIMAL(19,4))
  RETURNS DECIMAL(19,4) READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vTasas INT DEFAULT 0;
  DECLARE vSuma, vImpuestos DECIMAL(19,4) DEFAULT 0;
  CALL getCadenaImpuestos(pProductoId, pTipoDoc, 0, vTasas, vSuma, vImpuestos);
  IF vTasas = 0 OR 100 + vSuma = 0 THEN RETURN ROUND(IFNULL(pPrecio, 0), 2); END IF;
  RETURN ROUND(IFNULL(pPrecio, 0) * 100 / (100 + vSuma), 2);
END$$

-- Whether a line's quantity, price and percentages can make a line at all: a quantity above 0,
-- no price below 0, no discount or bonus below 0 or of 100 % or more, no surcharge below 0.
CREATE OR REPLACE FUNCTION fnCadenaAdmisible(pCantidad DECIMAL(19,4), pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4),
    pBonif DECIMAL(19,4), pRecargo DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN pCantidad IS NOT NULL AND pPrecio IS NOT NULL AND pCantidad > 0 AND pPrecio >= 0
     AND IFNULL(pDescuento, 0) >= 0 AND IFNULL(pDescuento, 0) < 100
     AND IFNULL(pBonif, 0) >= 0 AND IFNULL(pBonif, 0) < 100 AND IFNULL(pRecargo, 0) >= 0;
END$$

-- Whether a line of the chain with surcharge (sales orders and notes to be invoiced, their taxes
-- those of document type pTipoDoc) states exactly what the chain gives: pNeto the net unit price,
-- pNetoImp that price with taxes, pSubTotal the quantity times the net price, pTotal that amount
-- with taxes, each to the cent. Refused too: a quantity of 0 or less, a price below 0, a discount
-- or bonus below 0 or of 100 % or more, a surcharge below 0.
CREATE OR REPLACE FUNCTION fnRenglonCadenaExacto(pProductoId INT, pTipoDoc INT, pCantidad DECIMAL(19,4),
    pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4), pBonif DECIMAL(19,4), pRecargo DECIMAL(19,4),
    pNeto DECIMAL(19,4), pNetoImp DECIMAL(19,4), pSubTotal DECIMAL(19,4), pTotal DECIMAL(19,4)) RETURNS TINYINT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vNeto DECIMAL(19,4);
  DECLARE vSub DECIMAL(19,4);
  IF pNeto IS NULL OR pNetoImp IS NULL OR pSubTotal IS NULL OR pTotal IS NULL
     OR NOT fnCadenaAdmisible(pCantidad, pPrecio, pDescuento, pBonif, pRecargo) THEN
    RETURN 0;
  END IF;
  SET vNeto = fnCadenaNeto(pPrecio, pDescuento, pBonif, pRecargo);
  SET vSub = fnConIvaSubTotal(pCantidad, vNeto);
  RETURN pNeto = vNeto AND pSubTotal = vSub
     AND pNetoImp = ROUND(fnCadenaConImpuestos(pProductoId, pTipoDoc, vNeto), 2)
     AND pTotal = ROUND(fnCadenaConImpuestos(pProductoId, pTipoDoc, vSub), 2);
END$$

-- The same for a line of a sales credit note of document type pTipoDoc: the price less the
-- discount and the bonus (no surcharge). A type that shows its lines net of VAT (tptIvaRenglon)
-- states the net price, the quantity times it, and that amount with taxes; any other type states
-- the net price with taxes (pNeto), the price with taxes before the bonus and the discount
-- (pNetoImp), the quantity times the price with taxes (pTotal) and that total without them
-- (pSubTotal).
CREATE OR REPLACE FUNCTION fnRenglonNotaCreditoExacto(pProductoId INT, pTipoDoc INT, pCantidad DECIMAL(19,4),
    pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4), pBonif DECIMAL(19,4), pNeto DECIMAL(19,4),
    pNetoImp DECIMAL(19,4), pSubTotal DECIMAL(19,4), pTotal DECIMAL(19,4)) RETURNS TINYINT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vNeto, vConImp, vAntes, vSub, vTotal DECIMAL(19,4);
  DECLARE vNetoEnRenglon TINYINT DEFAULT IFNULL((SELECT tptIvaRenglon FROM vel_tipofactura
                                                  WHERE tpfTipoFacturaId = pTipoDoc), 0);
  IF pNeto IS NULL OR pNetoImp IS NULL OR pSubTotal IS NULL OR pTotal IS NULL
     OR NOT fnCadenaAdmisible(pCantidad, pPrecio, pDescuento, pBonif, 0) THEN
    RETURN 0;
  END IF;
  SET vNeto = fnCadenaNeto(pPrecio, pDescuento, pBonif, 0);
  SET vConImp = ROUND(fnCadenaConImpuestos(pProductoId, pTipoDoc, vNeto), 2);
  IF vNetoEnRenglon THEN
    SET vSub = fnConIvaSubTotal(pCantidad, vNeto);
    RETURN pNeto = vNeto AND pNetoImp = vConImp AND pSubTotal = vSub
       AND pTotal = ROUND(fnCadenaConImpuestos(pProductoId, pTipoDoc, vSub), 2);
  END IF;
  SET vAntes = ROUND(ROUND(vConImp * 100 / (100 - IFNULL(pBonif, 0)), 2) * 100 / (100 - IFNULL(pDescuento, 0)), 2);
  SET vTotal = fnConIvaSubTotal(pCantidad, vConImp);
  RETURN pNeto = vConImp AND pNetoImp = vAntes AND pTotal = vTotal
     AND pSubTotal = fnCadenaSinImpuestos(pProductoId, pTipoDoc, vTotal);
END$$

-- The lines of the list pLista (loaded by setXmlFilas) of an order or a note to be invoiced, and
-- the header sent with them, against what the server computes: pCodigo 0; -35 a line that is not
-- the chain's (fnRenglonCadenaExacto, the taxes of pTipoDoc); -36 a header whose bonus is not from
-- 0 to under 100 %, whose subtotal is not the sum of the lines' amounts or whose total is not the
-- sum of their totals (the bonus is kept beside the total, never inside it).
CREATE OR REPLACE PROCEDURE setCadenaControlar(IN pLista VARCHAR(40), IN pTipoDoc INT, IN pSubTotal DECIMAL(19,4),
    IN pBonif DECIMAL(19,4), IN pMonto DECIMAL(19,4), OUT pCodigo INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vSub, vTotal DECIMAL(19,4);
  SET pCodigo = 0;
  IF EXISTS (SELECT 1 FROM tmpXmlFilas
              WHERE xfLista = pLista
                AND NOT fnRenglonCadenaExacto(fnXmlEntero(xfXml, 'ProductoID'), pTipoDoc, fnXmlDecimal(xfXml, 'Cantidad'),
                                              fnXmlDecimal(xfXml, 'PrecioU'), fnXmlDecimal(xfXml, 'Dto'),
                                              fnXmlDecimal(xfXml, 'Bon'), fnXmlDecimal(xfXml, 'Rec'),
                                              fnXmlDecimal(xfXml, 'PUCDto'), fnXmlDecimal(xfXml, 'PUCImp'),
                                              fnXmlDecimal(xfXml, 'SubTotal'), fnXmlDecimal(xfXml, 'TOTAL'))) THEN
    SET pCodigo = -35;
  ELSE
    SELECT IFNULL(SUM(fnXmlDecimal(xfXml, 'SubTotal')), 0), IFNULL(SUM(fnXmlDecimal(xfXml, 'TOTAL')), 0)
      INTO vSub, vTotal FROM tmpXmlFilas WHERE xfLista = pLista;
    IF pBonif IS NULL OR pBonif < 0 OR pBonif >= 100 OR pSubTotal IS NULL OR pMonto IS NULL
       OR pSubTotal <> vSub OR pMonto <> vTotal THEN
      SET pCodigo = -36;
    END IF;
  END IF;
END$$

DELIMITER ;
