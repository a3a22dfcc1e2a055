-- The special sales order is stored as an order of the counter customer with the firm's default
-- salesman, carrier and price list; the ids are parameters so that each firm can set its own.
INSERT IGNORE INTO vel_parametros (parNombre, parValor) VALUES
  ('ID_VENDEDOR_PEDIDO_ESPECIAL', '2'),
  ('ID_TRANSPORTE_PEDIDO_ESPECIAL', '2'),
  ('ID_LISTA_PEDIDO_ESPECIAL', '1');
