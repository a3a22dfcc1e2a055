-- The reasons a new firm starts with, so that its first cash income or expense, bank deposit or
-- extraction and stock note can be entered; a firm renames them and adds its own. A database
-- that already has reasons of a kind gets none of that kind.

-- Cash and bank movement types (tmoCaja 1 a cash box, 0 a bank account; tmoDebe 1 money out).
INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja)
SELECT x.d, x.debe, x.caja FROM (
  SELECT 'GASTOS VARIOS' AS d, 1 AS debe, 1 AS caja UNION ALL
  SELECT 'SERVICIOS (LUZ, GAS, TELÉFONO)', 1, 1 UNION ALL
  SELECT 'IMPUESTOS Y TASAS', 1, 1 UNION ALL
  SELECT 'SUELDOS Y JORNALES', 1, 1 UNION ALL
  SELECT 'RETIRO DE SOCIOS', 1, 1 UNION ALL
  SELECT 'APORTE DE SOCIOS', 0, 1 UNION ALL
  SELECT 'INGRESOS VARIOS', 0, 1 UNION ALL
  SELECT 'GASTOS BANCARIOS', 1, 0 UNION ALL
  SELECT 'EXTRACCIÓN PARA CAJA', 1, 0 UNION ALL
  SELECT 'DEPÓSITO DE CAJA', 0, 0) x
 WHERE NOT EXISTS (SELECT 1 FROM vel_tipomovimiento t WHERE t.tmoDebe = x.debe AND t.tmoCaja = x.caja);

-- Reasons of stock in-notes (0) and out-notes (1), beside the system's own (ids below 30).
INSERT INTO vel_motivosotrosremitos (motMotivoOtrosRemitoId, motDescrip, motIngresoEgreso, motImpactaStock)
SELECT x.id, x.d, x.tipo, 1 FROM (
  SELECT 30 AS id, 'AJUSTE DE INVENTARIO' AS d, 1 AS tipo UNION ALL
  SELECT 31, 'ROTURA O VENCIMIENTO', 1 UNION ALL
  SELECT 32, 'USO INTERNO', 1 UNION ALL
  SELECT 33, 'AJUSTE DE INVENTARIO', 0 UNION ALL
  SELECT 34, 'DEVOLUCIÓN DE MERCADERÍA', 0) x
 WHERE NOT EXISTS (SELECT 1 FROM vel_motivosotrosremitos m WHERE m.motIngresoEgreso = x.tipo AND m.motMotivoSistema = 0)
   AND NOT EXISTS (SELECT 1 FROM vel_motivosotrosremitos m WHERE m.motMotivoOtrosRemitoId = x.id);

-- The administrators (role 1) may use them; a new firm's first administrator gets them when
-- it is created.
INSERT IGNORE INTO vel_motivosremitosusuarios (motMotivoOtrosRemitoId, usuUsuarioId)
SELECT m.motMotivoOtrosRemitoId, ur.usuUsuarioId
  FROM vel_motivosotrosremitos m CROSS JOIN vel_usuariosroles ur
 WHERE m.motMotivoOtrosRemitoId BETWEEN 30 AND 34 AND ur.rolRolId = 1;
