DELIMITER $$
-- How a document numbered by a plain number (a collection, a stock in-note, a goods receipt) is
-- named wherever it shows: its number as stored ("501"); "sin número" while it has none (blank,
-- or only zeros as an unnumbered note is stored), never its record id. Documents numbered within
-- a point of sale go through fnCtaCteNroDoc ("0003-00000045"), which answers the same
-- "sin número".
CREATE OR REPLACE FUNCTION fnDocumentoNumero(pNro VARCHAR(50)) RETURNS VARCHAR(50) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF TRIM(IFNULL(pNro, '')) = '' OR TRIM(LEADING '0' FROM TRIM(pNro)) = '' THEN RETURN 'sin número'; END IF;
  RETURN TRIM(pNro);
END$$
DELIMITER ;
