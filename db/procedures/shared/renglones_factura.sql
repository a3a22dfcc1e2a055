DELIMITER $$
-- The sales invoice's line, computed as the invoice rounds it: the server's side of core's
-- RenglonFactura (src/core/RenglonFactura.h), one chain step for step, each step rounded once to
-- the amount decimals (halves away from zero, DECIMAL arithmetic being exact):
--   a price in a foreign currency becomes pesos at its rate, to the cent;
--   the net price N is the price less the discount, to the decimals, less the bonus, to the decimals
--   (a line of a note to be invoiced: the note's chain with its surcharge, to the cent);
--   the price with taxes is N plus each tax of the line on N, each to the decimals;
--   a letter that adds the taxes to net prices (A, M) states the amount as the quantity times N
--   rounded once and its total as the amount plus its taxes; the others (B, C, E, X) state the
--   total as the quantity times the price with taxes rounded once and the amount as that total
--   less its taxes, to the decimals, and show the price with taxes before bonus and discount
--   worked back from it.
-- A line's taxes are a JSON array of their rates ('[21]', '[21, 8.7]', '[]').

-- The amount decimals (system parameter CANT_DECIMALES, 2 when missing).
CREATE OR REPLACE FUNCTION fnImporteDecimales() RETURNS INT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE v VARCHAR(4000);
  SELECT parValor INTO v FROM vel_parametros WHERE parNombre = 'CANT_DECIMALES';
  RETURN IF(TRIM(IFNULL(v, '')) REGEXP '^[0-4]$', CAST(TRIM(v) AS UNSIGNED), 2);
END$$

-- The same for the program's session, which takes its amount decimals from here.
CREATE OR REPLACE PROCEDURE getImporteDecimales()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fnImporteDecimales() AS Decimales;
END$$

-- A price in a currency at its rate to the peso, to the cent (a rate of 0 or none: pesos).
CREATE OR REPLACE FUNCTION fnRenglonFacturaPrecioPesos(pPrecio DECIMAL(19,4), pCotizacion DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN IF(IFNULL(pCotizacion, 0) = 0, IFNULL(pPrecio, 0), ROUND(IFNULL(pPrecio, 0) * pCotizacion, 2));
END$$

CREATE OR REPLACE FUNCTION fnRenglonFacturaNeto(pPrecio DECIMAL(19,4), pDto DECIMAL(19,4), pBon DECIMAL(19,4), pDec INT)
  RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ROUND(ROUND(IFNULL(pPrecio, 0) * (100 - IFNULL(pDto, 0)) / 100, pDec) * (100 - IFNULL(pBon, 0)) / 100, pDec);
END$$

-- The net price of a line of a note to be invoiced (pRecargo not NULL): the note's chain with its
-- surcharge (fnCadenaNeto, shared/renglones_cadena.sql), to the cent; any other line: as above.
CREATE OR REPLACE FUNCTION fnRenglonFacturaNetoLinea(pPrecio DECIMAL(19,4), pDto DECIMAL(19,4), pBon DECIMAL(19,4),
    pRecargo DECIMAL(19,4), pDec INT) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN IF(pRecargo IS NULL, fnRenglonFacturaNeto(pPrecio, pDto, pBon, pDec), fnCadenaNeto(pPrecio, pDto, pBon, pRecargo));
END$$

CREATE OR REPLACE FUNCTION fnRenglonFacturaConImpuestos(pImporte DECIMAL(19,4), pTasas LONGTEXT, pDec INT) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vBase DECIMAL(19,4) DEFAULT ROUND(IFNULL(pImporte, 0), pDec);
  RETURN vBase + IFNULL((SELECT SUM(ROUND(vBase * t.tasa / 100, pDec))
                           FROM JSON_TABLE(IFNULL(pTasas, '[]'), '$[*]' COLUMNS (tasa DECIMAL(19,4) PATH '$')) t), 0);
END$$

CREATE OR REPLACE FUNCTION fnRenglonFacturaSinImpuestos(pImporte DECIMAL(19,4), pTasas LONGTEXT, pDec INT) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vSuma DECIMAL(19,4) DEFAULT IFNULL((SELECT SUM(t.tasa)
      FROM JSON_TABLE(IFNULL(pTasas, '[]'), '$[*]' COLUMNS (tasa DECIMAL(19,4) PATH '$')) t), 0);
  RETURN IF(100 + vSuma = 0, ROUND(IFNULL(pImporte, 0), pDec), ROUND(IFNULL(pImporte, 0) * 100 / (100 + vSuma), pDec));
END$$

-- The unit price with taxes before bonus and discount, worked back from the net one with taxes
-- (letters whose prices hold the taxes); NULL for a discount or bonus of 100 % or more.
CREATE OR REPLACE FUNCTION fnRenglonFacturaPrecioLista(pConImpuestos DECIMAL(19,4), pDto DECIMAL(19,4), pBon DECIMAL(19,4),
    pDec INT) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF IFNULL(pDto, 0) >= 100 OR IFNULL(pBon, 0) >= 100 THEN RETURN NULL; END IF;
  RETURN ROUND(ROUND(IFNULL(pConImpuestos, 0) * 100 / (100 - IFNULL(pBon, 0)), pDec) * 100 / (100 - IFNULL(pDto, 0)), pDec);
END$$

-- The line's figures in one row (the table of cases reads it against the program's side): the
-- net price, the price with taxes after discount and bonus, the one shown as "PU C/Imp", the
-- amount and the total.
CREATE OR REPLACE PROCEDURE getRenglonFacturaCalculo(IN pPrecio DECIMAL(19,4), IN pCotizacion DECIMAL(19,4),
    IN pDto DECIMAL(19,4), IN pBon DECIMAL(19,4), IN pCantidad DECIMAL(19,4), IN pTasas LONGTEXT, IN pNetoMasImpuestos TINYINT,
    IN pDec INT, IN pRecargo DECIMAL(19,4))
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vNeto DECIMAL(19,4) DEFAULT fnRenglonFacturaNetoLinea(fnRenglonFacturaPrecioPesos(pPrecio, pCotizacion), pDto, pBon,
      pRecargo, pDec);
  DECLARE vConImp DECIMAL(19,4) DEFAULT fnRenglonFacturaConImpuestos(vNeto, pTasas, pDec);
  DECLARE vSub, vTotal DECIMAL(19,4);
  IF pNetoMasImpuestos THEN
    SET vSub = ROUND(pCantidad * vNeto, pDec), vTotal = fnRenglonFacturaConImpuestos(vSub, pTasas, pDec);
  ELSE
    SET vTotal = ROUND(pCantidad * vConImp, pDec), vSub = fnRenglonFacturaSinImpuestos(vTotal, pTasas, pDec);
  END IF;
  SELECT vNeto AS Neto, vConImp AS PrecioDtoBonIva,
         IF(pNetoMasImpuestos, vConImp, fnRenglonFacturaPrecioLista(vConImp, pDto, pBon, pDec)) AS PrecioUIva,
         vSub AS SubTotal, vTotal AS Total;
END$$
DELIMITER ;
