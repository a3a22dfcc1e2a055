-- Purchase invoices: the supplier's point of sale and number as integers, so that "3-1234" and
-- "0003-00001234" are the same invoice. The text keeps what the clerk typed; the integers are
-- NULL for a number that is not "digits-digits" (such a number is compared as text).
ALTER TABLE vel_facturacompra
  ADD COLUMN fcoPtoVtaNum INT NULL AFTER fcoNro,
  ADD COLUMN fcoNroNum    BIGINT NULL AFTER fcoPtoVtaNum;

UPDATE vel_facturacompra
   SET fcoPtoVtaNum = CAST(SUBSTRING_INDEX(fcoNro, '-', 1) AS UNSIGNED),
       fcoNroNum    = CAST(SUBSTRING_INDEX(fcoNro, '-', -1) AS UNSIGNED)
 WHERE fcoNro REGEXP '^[0-9]{1,9}-[0-9]{1,18}$';

ALTER TABLE vel_facturacompra
  ADD UNIQUE KEY uq_fco_numero_entero (proProveedorId, tpfTipoFacturaId, fcoPtoVtaNum, fcoNroNum);
