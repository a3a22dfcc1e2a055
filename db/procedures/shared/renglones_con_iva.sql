DELIMITER $$
-- A line that states its VAT (quotes in pesos and in foreign currency, switchboard jobs), computed
-- as the document rounds it; the program's counterpart is core's renglonConIva
-- (src/core/RenglonConIva.h), and a table of cases keeps the two equal to the cent. The net price
-- is the price less the discount, then raised by the surcharge, each step rounded once to the
-- cent; the subtotal is the quantity times it, rounded once; each VAT is the rate of its base
-- rounded once (fnPorcentajeAlCentavo). DECIMAL arithmetic is exact, halves away from zero.
CREATE OR REPLACE FUNCTION fnConIvaNeto(pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4), pRecargo DECIMAL(19,4))
    RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ROUND(ROUND(IFNULL(pPrecio, 0) * (100 - IFNULL(pDescuento, 0)) / 100, 2) * (100 + IFNULL(pRecargo, 0)) / 100, 2);
END$$

CREATE OR REPLACE FUNCTION fnConIvaSubTotal(pCantidad DECIMAL(19,4), pNeto DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ROUND(IFNULL(pCantidad, 0) * IFNULL(pNeto, 0), 2);
END$$

-- Whether the line's own figures may be stored: a quantity above 0, no price, surcharge or rate
-- below 0, a discount from 0 to less than 100 %.
CREATE OR REPLACE FUNCTION fnConIvaAdmitido(pCantidad DECIMAL(19,4), pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4),
    pRecargo DECIMAL(19,4), pAlicuota DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN IFNULL(pCantidad, 0) > 0 AND IFNULL(pPrecio, 0) >= 0 AND IFNULL(pDescuento, 0) >= 0 AND IFNULL(pDescuento, 0) < 100
     AND IFNULL(pRecargo, 0) >= 0 AND IFNULL(pAlicuota, 0) >= 0;
END$$

-- Whether a stated line is exactly the one its price, discount, surcharge, rate and quantity give:
-- net price, VAT of one unit, price with VAT, subtotal, VAT and total, each to the cent, no slack.
CREATE OR REPLACE FUNCTION fnConIvaCuadra(pCantidad DECIMAL(19,4), pPrecio DECIMAL(19,4), pDescuento DECIMAL(19,4),
    pRecargo DECIMAL(19,4), pAlicuota DECIMAL(19,4), pNeto DECIMAL(19,4), pIvaUnitario DECIMAL(19,4),
    pConIva DECIMAL(19,4), pSubTotal DECIMAL(19,4), pIva DECIMAL(19,4), pTotal DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vNeto DECIMAL(19,4) DEFAULT fnConIvaNeto(pPrecio, pDescuento, pRecargo);
  DECLARE vIvaU DECIMAL(19,4) DEFAULT fnPorcentajeAlCentavo(vNeto, pAlicuota);
  DECLARE vSub DECIMAL(19,4) DEFAULT fnConIvaSubTotal(pCantidad, vNeto);
  DECLARE vIva DECIMAL(19,4) DEFAULT fnPorcentajeAlCentavo(vSub, pAlicuota);
  RETURN fnConIvaAdmitido(pCantidad, pPrecio, pDescuento, pRecargo, pAlicuota)
     AND pNeto <=> vNeto AND pIvaUnitario <=> vIvaU AND pConIva <=> vNeto + vIvaU
     AND pSubTotal <=> vSub AND pIva <=> vIva AND pTotal <=> vSub + vIva;
END$$

-- The header of such lines after the global bonus: each sum less the bonus, rounded once.
CREATE OR REPLACE FUNCTION fnConIvaBonificado(pImporte DECIMAL(19,4), pBonif DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ROUND(IFNULL(pImporte, 0) * (100 - IFNULL(pBonif, 0)) / 100, 2);
END$$

-- An amount of a foreign currency in pesos at a rate, rounded once to the cent.
CREATE OR REPLACE FUNCTION fnConIvaEnPesos(pImporte DECIMAL(19,4), pCotiza DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN ROUND(IFNULL(pImporte, 0) * IFNULL(pCotiza, 0), 2);
END$$

-- The rate a foreign-currency quote converts a currency's lines at: the currency's official rate,
-- as the window reads it (1 for a currency that has no row).
CREATE OR REPLACE FUNCTION fnConIvaCotizacion(pMonedaId INT) RETURNS DECIMAL(19,4)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  IF NOT EXISTS (SELECT 1 FROM vel_monedas WHERE monMonedasId = pMonedaId) THEN RETURN 1; END IF;
  RETURN (SELECT IFNULL(monCotizaOficial, 0) FROM vel_monedas WHERE monMonedasId = pMonedaId);
END$$
DELIMITER ;
