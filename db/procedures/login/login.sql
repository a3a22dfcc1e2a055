DELIMITER $$
-- Counts the active users with this login name and stored password (the digest of the
-- password digest). Only the connected account's own login is counted, so one account
-- cannot vouch for another login name.
CREATE OR REPLACE PROCEDURE getUserToLogin(IN pUser VARCHAR(80), IN pPass VARCHAR(64))
  SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS qty
    FROM vel_usuarios
   WHERE usuUserName = CONVERT(pUser USING utf8mb4) COLLATE utf8mb4_bin
     AND usuPassword = UPPER(pPass)
     AND usuActivo = 1
     AND usuUserName = fnLoginSesion();
END$$

CREATE OR REPLACE PROCEDURE getUserToLoginUserId(IN pUser VARCHAR(80), IN pPass VARCHAR(64), IN pUserId INT)
  SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS qty
    FROM vel_usuarios
   WHERE usuUserName = CONVERT(pUser USING utf8mb4) COLLATE utf8mb4_bin
     AND usuPassword = UPPER(pPass)
     AND usuActivo = 1
     AND usuUsuarioId = pUserId
     AND usuUserName = fnLoginSesion();
END$$

CREATE OR REPLACE PROCEDURE getUsuarioByUserPass(IN pUser VARCHAR(80), IN pPass VARCHAR(64))
  SQL SECURITY DEFINER
BEGIN
  SELECT usuUsuarioId, usuApellido, usuNombre, usuUserName, usuPassword, usuSucursal,
         COALESCE(usuDeposito, 0) AS usuDeposito, COALESCE(venVendedorId, 0) AS venVendedorId,
         usuRegEditable
    FROM vel_usuarios
   WHERE usuUserName = CONVERT(pUser USING utf8mb4) COLLATE utf8mb4_bin
     AND usuPassword = UPPER(pPass)
     AND usuActivo = 1
     AND usuUserName = fnLoginSesion();
END$$

CREATE OR REPLACE PROCEDURE getUserById(IN pId INT)
  SQL SECURITY DEFINER
BEGIN
  SELECT usuUsuarioId, usuApellido, usuNombre, usuUserName, usuPassword, usuSucursal, usuCaja,
         IFNULL(usuDeposito, 0) AS usuDeposito
    FROM vel_usuarios
   WHERE usuUsuarioId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRolesByUserID(IN pId INT)
  SQL SECURITY DEFINER
BEGIN
  SELECT r.rolRolId, r.rolNombre
    FROM vel_usuariosroles ur JOIN vel_roles r ON r.rolRolId = ur.rolRolId
   WHERE ur.usuUsuarioId = pId
   ORDER BY r.rolNombre;
END$$

CREATE OR REPLACE PROCEDURE getSkinByUser(IN pId INT)
  SQL SECURITY DEFINER
BEGIN
  SELECT usuSkin FROM vel_usuarios WHERE usuUsuarioId = pId;
END$$

CREATE OR REPLACE PROCEDURE getHerrCajaDefaultByUserID(IN pId INT)
  SQL SECURITY DEFINER
BEGIN
  SELECT usuCaja FROM vel_usuarios WHERE usuUsuarioId = pId;
END$$

CREATE OR REPLACE PROCEDURE getHerrDepositoDefaultByUserID(IN pId INT)
  SQL SECURITY DEFINER
BEGIN
  SELECT usuDeposito FROM vel_usuarios WHERE usuUsuarioId = pId;
END$$

CREATE OR REPLACE PROCEDURE getHerrRentaMinimaByVendedor(IN pVendedorId INT)
  SQL SECURITY DEFINER
BEGIN
  SELECT venRentaMinima FROM vel_vendedores WHERE venVendedorId = pVendedorId;
END$$
DELIMITER ;
