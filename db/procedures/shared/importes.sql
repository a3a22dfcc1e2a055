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
