-- Switchboard jobs: the warehouse that a confirmation invoices from and the one that returned
-- materials come back to are parameters, seeded with the firm's 2 and 6 where those warehouses
-- exist, else the central warehouse 1.
INSERT IGNORE INTO vel_parametros (parNombre, parValor)
  SELECT 'ID_DEPOSITO_TABLERO', IF(EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = 2), '2', '1');
INSERT IGNORE INTO vel_parametros (parNombre, parValor)
  SELECT 'ID_DEPOSITO_DEVOLUCION_TABLERO', IF(EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = 6), '6', '1');

-- Who decided a held request line, and when.
ALTER TABLE vel_tableropedidorenglon
  ADD COLUMN trpDecidioUsuario VARCHAR(80) NULL,
  ADD COLUMN trpFechaDecision DATETIME NULL;
