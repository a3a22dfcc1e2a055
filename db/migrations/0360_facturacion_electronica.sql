-- Electronic invoicing with the tax agency: the authority that signs the agency's servers, the
-- time-outs of a call, and who may read and change certificates, keys and access tickets.

-- STR_CA_AFIP: file of the authorities that sign the agency's servers (the system's trusted
-- authorities when empty). The addresses stay those of the agency's test services until the
-- firm moves to production.
INSERT IGNORE INTO vel_parametros (parNombre, parValor, parSecreto) VALUES
  ('STR_CA_AFIP', '', 0),
  ('AFIP_TIMEOUT_CONEXION', '10', 0),
  ('AFIP_TIMEOUT_TOTAL', '60', 0);

