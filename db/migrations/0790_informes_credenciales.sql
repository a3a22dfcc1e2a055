-- The customers' web-shop users for the printed credentials list. The report account may not
-- read vel_clientecuentaweb (it holds the account passwords); this view gives it the user name
-- only, with the customer's code and name, for customers that have a user.
CREATE OR REPLACE VIEW view_clientes_credenciales AS
SELECT c.cliClienteId, c.cliNombre, TRIM(w.cliUsuarioWeb) AS cliUsuarioWeb
  FROM vel_clientecuentaweb w
  JOIN vel_clientes c ON c.cliClienteId = w.cliClienteId
 WHERE TRIM(IFNULL(w.cliUsuarioWeb, '')) <> '';
