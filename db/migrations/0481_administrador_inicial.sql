-- A new firm collects from its first day: branch 1 gets a cash box when it has none. The
-- administrators of a database created before this (role 1) get what the first administrator
-- now gets: every invoice type, the boxes of their branch and a surname.
INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId)
SELECT 'Caja Principal', 1, 1 FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM vel_cajas WHERE sucSucursalId = 1 AND cajTipo = 1);

INSERT IGNORE INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId)
SELECT ur.usuUsuarioId, t.tpfTipoFacturaId FROM vel_usuariosroles ur CROSS JOIN vel_tipofactura t
 WHERE ur.rolRolId = 1;

INSERT IGNORE INTO vel_cajausuarios (cajCajaId, usuUsuarioId)
SELECT c.cajCajaId, u.usuUsuarioId FROM vel_usuariosroles ur
  JOIN vel_usuarios u ON u.usuUsuarioId = ur.usuUsuarioId
  JOIN vel_cajas c ON c.sucSucursalId = u.usuSucursal AND c.cajDeshabilitar = 0
 WHERE ur.rolRolId = 1;

UPDATE vel_usuarios u JOIN vel_usuariosroles ur ON ur.usuUsuarioId = u.usuUsuarioId AND ur.rolRolId = 1
   SET u.usuApellido = 'del Sistema'
 WHERE IFNULL(TRIM(u.usuApellido), '') = '';

UPDATE vel_usuarios u JOIN vel_usuariosroles ur ON ur.usuUsuarioId = u.usuUsuarioId AND ur.rolRolId = 1
   SET u.usuCaja = (SELECT MIN(c.cajCajaId) FROM vel_cajas c
                     WHERE c.sucSucursalId = u.usuSucursal AND c.cajTipo = 1 AND c.cajDeshabilitar = 0)
 WHERE u.usuCaja IS NULL;
