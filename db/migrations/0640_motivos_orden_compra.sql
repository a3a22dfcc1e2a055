-- Reasons a purchase order is asked for ("Pedido por"): the order form requires one, so a new
-- database starts with these; a firm adds its own rows.
INSERT INTO vel_motivoordencompra (mocDesc)
SELECT d FROM (SELECT 'REPOSICIÓN DE STOCK' AS d UNION ALL SELECT 'PEDIDO DE CLIENTE' UNION ALL SELECT 'COMPRA ESPECIAL') x
 WHERE NOT EXISTS (SELECT 1 FROM vel_motivoordencompra);
