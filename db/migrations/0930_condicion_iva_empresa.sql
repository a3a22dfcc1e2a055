-- The firm's own VAT condition, which decides the letters every buyer condition receives
-- (vel_condicionivatipofactura, rewritten by "setCondicionIvaEmpresa"). A new database is a
-- registered VAT payer that issues A (not M), as the seeded letters say.
INSERT INTO vel_parametros (parNombre, parValor, parSecreto) VALUES
  ('CONDICION_IVA_EMPRESA', '1', 0),
  ('EMPRESA_EMITE_M', '0', 0)
  ON DUPLICATE KEY UPDATE parNombre = parNombre;
