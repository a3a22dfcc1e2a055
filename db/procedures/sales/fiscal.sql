DELIMITER $$
-- Fiscal printers: the printer codes of a buyer's identification type and VAT condition.

-- The Hasar routines ask for the identification type under this name; it is the same lookup as
-- getVentasIdentificardorCompradorById, kept in one place.
CREATE OR REPLACE PROCEDURE getVentasIdentificadoCompradorById(IN picoIndentConpradorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasIdentificardorCompradorById(picoIndentConpradorId);
END$$

-- One VAT condition with its printer letters; no row when it does not exist.
CREATE OR REPLACE PROCEDURE getVentasCondIva(IN pcivCondIvaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT civCondIvaId, civNombre AS CondIva, civCodigoAfip, civLetraImpFiscal, civLetraImpFiscalHasar
    FROM vel_condicioniva WHERE civCondIvaId = pcivCondIvaId;
END$$

DELIMITER ;
