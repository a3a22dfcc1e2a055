DELIMITER $$
-- Login name of the account that called: procedures run as their definer, so CURRENT_USER()
-- names the definer; SESSION_USER() names the connected account.
CREATE OR REPLACE FUNCTION fnLoginSesion() RETURNS VARCHAR(80) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin
  DETERMINISTIC READS SQL DATA
BEGIN
  RETURN SUBSTRING_INDEX(SESSION_USER(), '@', 1);
END$$

-- Id of the application user bound to the connected account (NULL when none).
CREATE OR REPLACE FUNCTION fnUsuarioSesion() RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = fnLoginSesion() AND usuActivo = 1);
END$$

-- Whether the connected account holds the named role (names compared without outer blanks).
CREATE OR REPLACE FUNCTION fnSesionTieneRol(pRol VARCHAR(100)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_usuariosroles ur
                   JOIN vel_roles r ON r.rolRolId = ur.rolRolId
                   JOIN vel_usuarios u ON u.usuUsuarioId = ur.usuUsuarioId
                  WHERE u.usuUserName = fnLoginSesion() AND u.usuActivo = 1 AND TRIM(r.rolNombre) = TRIM(pRol));
END$$

-- Whether one of the connected account's roles is granted the menu code (the permission tree
-- the administrator edits). The administrator holds every code. A procedure that changes data
-- answers -20 when the caller lacks the menu code of its operation.
CREATE OR REPLACE FUNCTION fnSesionTieneMenu(pCodigo VARCHAR(100)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  IF fnSesionTieneRol('Administrador') THEN
    RETURN 1;
  END IF;
  RETURN EXISTS (SELECT 1 FROM vel_menu m
                   JOIN vel_menuroles mr ON mr.menMenuId = m.menMenuId
                   JOIN vel_usuariosroles ur ON ur.rolRolId = mr.rolRolId
                   JOIN vel_usuarios u ON u.usuUsuarioId = ur.usuUsuarioId
                  WHERE u.usuUserName = fnLoginSesion() AND u.usuActivo = 1
                    AND m.menNombreCodigo = pCodigo AND BINARY m.menNombreCodigo = BINARY pCodigo);
END$$
DELIMITER ;
