-- Supplier payments: the number series of payment orders and of the withholding certificates
-- they issue (taken with setNumeracionSiguiente). The own-cheque number is already unique per
-- chequebook (uq_che_chequera_nro).
INSERT INTO vel_tipodocumento (tdoTipoDocumentoId, tdoDescripcion, tdoCodigoReporte) VALUES
  ('OP', 'Orden de pago', NULL),
  ('CRT', 'Certificado de retención', NULL);
