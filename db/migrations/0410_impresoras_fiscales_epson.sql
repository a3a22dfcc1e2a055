-- The fiscal printer's document-type codes for the notes of a point of sale, beside the invoice
-- code (pvtFactura); a blank code means the point of sale cannot print that kind of note.
ALTER TABLE vel_puntosventa
  ADD COLUMN pvtNotaCredito VARCHAR(2) NULL AFTER pvtFactura,
  ADD COLUMN pvtNotaDebito  VARCHAR(2) NULL AFTER pvtNotaCredito;
