DELIMITER $$
-- A tax or a discount: base x percentage / 100 rounded once to the cent, halves away from zero
-- (DECIMAL arithmetic is exact: 1001.19 at 10.5 % is 105.12495 and gives 105.12). The program's
-- counterpart is percentOf (src/core/Percent.h); a document whose header states its VAT
-- stores the sum of these rounded rows.
CREATE OR REPLACE FUNCTION fnPorcentajeAlCentavo(pBase DECIMAL(19,4), pPorcentaje DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ROUND(IFNULL(pBase, 0) * IFNULL(pPorcentaje, 0) / 100, 2);
END$$
DELIMITER ;
DELIMITER $$
-- The server's check of a document's amounts, one rule for every sales and purchase document
-- with lines (its saving procedure answers -35 for a line and -36 for its totals, storing
-- nothing). "To the cent": a stated amount may differ from what it should be by the one cent
-- that rounding once to two decimals may leave (0.01); a document that rounds to more decimals
-- is within it too.
CREATE OR REPLACE FUNCTION fnImporteCuadra(pDeclarado DECIMAL(19,4), pEsperado DECIMAL(19,6)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ABS(IFNULL(pDeclarado, 0) - IFNULL(pEsperado, 0)) <= 0.01;
END$$

-- Whether a line adds up. pPrecio is its unit price before discount and bonus, pDescuento and
-- pBonif percentages applied one after the other, pNeto the unit price after them as the line
-- states it (NULL when the document states none: the price less both, unrounded), pImporte the
-- line's amount: quantity times the net price, rounded once. The net price is the price less the
-- discount and the bonus, each step rounded to the cent (so within 0.01 of the exact one).
-- A price, net price or amount below 0 is refused unless pNegativo (a line that its document
-- makes negative); a discount or bonus of 100 % or more always.
CREATE OR REPLACE FUNCTION fnRenglonCuadra(pCantidad DECIMAL(19,4), pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4),
    pBonif DECIMAL(19,4), pNeto DECIMAL(19,4), pImporte DECIMAL(19,4), pNegativo TINYINT) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vExacto DECIMAL(38,10) DEFAULT IFNULL(pPrecio, 0) * (100 - IFNULL(pDescuento, 0)) / 100 * (100 - IFNULL(pBonif, 0)) / 100;
  DECLARE vNeto DECIMAL(38,10) DEFAULT IFNULL(pNeto, vExacto);
  IF IFNULL(pDescuento, 0) >= 100 OR IFNULL(pBonif, 0) >= 100 THEN RETURN 0; END IF;
  IF NOT IFNULL(pNegativo, 0) AND LEAST(IFNULL(pPrecio, 0), vNeto, IFNULL(pImporte, 0)) < 0 THEN RETURN 0; END IF;
  RETURN ABS(vNeto - vExacto) <= 0.01 AND fnImporteCuadra(pImporte, IFNULL(pCantidad, 0) * vNeto);
END$$
DELIMITER ;
DELIMITER $$
-- The same rule for a line that states its VAT (quotes, switchboard jobs): pNeto is the price
-- after the discount and then the surcharge pRecargo (each step rounded to the cent), pSubTotal
-- the quantity times it, pIva the rate pAlicuota of that subtotal, pTotal both together. Nothing
-- below 0, no discount of 100 % or more, no surcharge that takes the price below 0.
CREATE OR REPLACE FUNCTION fnRenglonConIvaCuadra(pCantidad DECIMAL(19,4), pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4),
    pRecargo DECIMAL(19,4), pNeto DECIMAL(19,4), pSubTotal DECIMAL(19,4), pAlicuota DECIMAL(19,4), pIva DECIMAL(19,4),
    pTotal DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vRec DECIMAL(19,4) DEFAULT IFNULL(pRecargo, 0);
  DECLARE vExacto DECIMAL(38,10) DEFAULT IFNULL(pPrecio, 0) * (100 - IFNULL(pDescuento, 0)) / 100 * (100 + vRec) / 100;
  IF IFNULL(pDescuento, 0) >= 100 OR vRec <= -100
     OR LEAST(IFNULL(pPrecio, 0), IFNULL(pNeto, 0), IFNULL(pSubTotal, 0), IFNULL(pAlicuota, 0), IFNULL(pIva, 0),
              IFNULL(pTotal, 0)) < 0 THEN
    RETURN 0;
  END IF;
  -- Two roundings of half a cent each, the first one raised by the surcharge.
  RETURN ABS(IFNULL(pNeto, 0) - vExacto) <= 0.005 * (100 + GREATEST(vRec, 0)) / 100 + 0.005
     AND fnImporteCuadra(pSubTotal, IFNULL(pCantidad, 0) * IFNULL(pNeto, 0))
     AND fnImporteCuadra(pIva, IFNULL(pSubTotal, 0) * IFNULL(pAlicuota, 0) / 100)
     AND fnImporteCuadra(pTotal, IFNULL(pSubTotal, 0) + IFNULL(pIva, 0));
END$$
DELIMITER ;
DELIMITER $$
-- A header's sum of pFilas rows that the document keeps as a running sum rounded to the cent at
-- each row (the switchboard job's and the quote's totals): each step may leave half a cent.
CREATE OR REPLACE FUNCTION fnSumaCuadra(pDeclarado DECIMAL(19,4), pEsperado DECIMAL(19,6), pFilas INT) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ABS(IFNULL(pDeclarado, 0) - IFNULL(pEsperado, 0)) <= 0.01 + 0.005 * GREATEST(IFNULL(pFilas, 0), 0);
END$$
DELIMITER ;
DELIMITER $$
-- The same rule for a line priced in a chain (sales orders, notes to be invoiced, sales credit
-- notes): the price less the discount, less the bonus, plus the surcharge, each step of the unit
-- price rounded to the cent (so half a cent a unit for each of the three), times the quantity
-- gives the amount pSubTotal; pTotal is that amount with its taxes, never below it. Nothing below
-- 0, no discount or bonus of 100 % or more, no surcharge that takes the price below 0.
CREATE OR REPLACE FUNCTION fnRenglonCadenaCuadra(pCantidad DECIMAL(19,4), pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4),
    pBonif DECIMAL(19,4), pRecargo DECIMAL(19,4), pNeto DECIMAL(19,4), pNetoConImpuestos DECIMAL(19,4),
    pSubTotal DECIMAL(19,4), pTotal DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vCant DECIMAL(19,4) DEFAULT IFNULL(pCantidad, 0);
  DECLARE vExacto DECIMAL(38,10) DEFAULT vCant * IFNULL(pPrecio, 0) * (100 - IFNULL(pDescuento, 0)) / 100
                                        * (100 - IFNULL(pBonif, 0)) / 100 * (100 + IFNULL(pRecargo, 0)) / 100;
  IF IFNULL(pDescuento, 0) >= 100 OR IFNULL(pBonif, 0) >= 100 OR IFNULL(pRecargo, 0) <= -100
     OR LEAST(vCant, IFNULL(pPrecio, 0), IFNULL(pNeto, 0), IFNULL(pNetoConImpuestos, 0), IFNULL(pSubTotal, 0),
              IFNULL(pTotal, 0)) < 0 THEN
    RETURN 0;
  END IF;
  RETURN ABS(IFNULL(pSubTotal, 0) - vExacto) <= 0.01 + vCant * 0.015 AND IFNULL(pTotal, 0) >= IFNULL(pSubTotal, 0) - 0.01;
END$$
DELIMITER ;
