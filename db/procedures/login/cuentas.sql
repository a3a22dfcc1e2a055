DELIMITER $$
-- Database accounts of the users. Every login is an account named as the login ('name'@'%')
-- whose password is the MD5 hex of the typed password, with EXECUTE on this database and
-- nothing else. Account statements commit implicitly, so the procedures that keep users change
-- the account first and the user rows after it, and undo the account change when the rows fail.
-- Names are checked against a safe set and quoted with QUOTE(); nothing typed is spliced.

-- A login name that can name an account safely: letters without accents, digits, ".", "_", "-".
CREATE OR REPLACE FUNCTION fnLoginValido(pLogin VARCHAR(200)) RETURNS TINYINT
  DETERMINISTIC NO SQL
BEGIN
  RETURN pLogin IS NOT NULL
     AND CAST(pLogin AS BINARY) REGEXP '^[A-Za-z0-9_.-]{1,80}$';
END$$

-- A password digest as the program computes it: 32 hexadecimal characters.
CREATE OR REPLACE FUNCTION fnDigestoValido(pDigesto VARCHAR(200)) RETURNS TINYINT
  DETERMINISTIC NO SQL
BEGIN
  RETURN pDigesto IS NOT NULL AND CAST(pDigesto AS BINARY) REGEXP '^[0-9A-Fa-f]{32}$';
END$$

-- Whether any account (on any host) bears this name.
CREATE OR REPLACE FUNCTION fnCuentaExiste(pLogin VARCHAR(200)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM mysql.user WHERE User = pLogin);
END$$

-- Active users holding the administrator role.
CREATE OR REPLACE FUNCTION fnCantAdministradores() RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(DISTINCT u.usuUsuarioId)
            FROM vel_usuarios u
            JOIN vel_usuariosroles ur ON ur.usuUsuarioId = u.usuUsuarioId
            JOIN vel_roles r ON r.rolRolId = ur.rolRolId
           WHERE TRIM(r.rolNombre) = 'Administrador' AND u.usuActivo = 1);
END$$

-- Creates the account of a login with EXECUTE on this database. pClave is the MD5 hex of the
-- typed password, or (pEsHash 1) the account's stored hash when an account is put back.
CREATE OR REPLACE PROCEDURE setCuentaCrear(IN pLogin VARCHAR(80), IN pClave VARCHAR(200), IN pEsHash TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operación reservada al administrador';
  END IF;
  CALL setCuentaAlta(pLogin, pClave, pEsHash);
END$$

-- The account statements of setCuentaCrear, for the procedures that have checked their caller
-- (a restore putting back the accounts its backup carries); a login calling it directly has no
-- right to create accounts.
CREATE OR REPLACE PROCEDURE setCuentaAlta(IN pLogin VARCHAR(80), IN pClave VARCHAR(200), IN pEsHash TINYINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnLoginValido(pLogin) OR (pEsHash = 0 AND NOT fnDigestoValido(pClave))
     OR (pEsHash = 1 AND CAST(pClave AS BINARY) NOT REGEXP '^\\*[0-9A-F]{40}$') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nombre de usuario o clave inválidos';
  END IF;
  IF pEsHash = 1 THEN
    SET @qvCuentaSql = CONCAT('CREATE USER ', QUOTE(pLogin), '@''%'' IDENTIFIED VIA mysql_native_password USING ',
                                  QUOTE(pClave));
    PREPARE qvCuentaSt FROM @qvCuentaSql; EXECUTE qvCuentaSt; DEALLOCATE PREPARE qvCuentaSt;
  ELSE
    SET @qvCuentaSql = CONCAT('CREATE USER ', QUOTE(pLogin), '@''%'' IDENTIFIED BY ', QUOTE(UPPER(pClave)));
    PREPARE qvCuentaSt FROM @qvCuentaSql; EXECUTE qvCuentaSt; DEALLOCATE PREPARE qvCuentaSt;
  END IF;
  SET @qvCuentaSql = CONCAT('GRANT EXECUTE ON `', REPLACE(DATABASE(), '`', '``'), '`.* TO ', QUOTE(pLogin), '@''%''');
  PREPARE qvCuentaSt FROM @qvCuentaSql; EXECUTE qvCuentaSt; DEALLOCATE PREPARE qvCuentaSt;
END$$

CREATE OR REPLACE PROCEDURE setCuentaBorrar(IN pLogin VARCHAR(80))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operación reservada al administrador';
  END IF;
  IF NOT fnLoginValido(pLogin) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nombre de usuario inválido';
  END IF;
  SET @qvCuentaSql = CONCAT('DROP USER IF EXISTS ', QUOTE(pLogin), '@''%''');
  PREPARE qvCuentaSt FROM @qvCuentaSql; EXECUTE qvCuentaSt; DEALLOCATE PREPARE qvCuentaSt;
END$$

CREATE OR REPLACE PROCEDURE setCuentaRenombrar(IN pAnterior VARCHAR(80), IN pNuevo VARCHAR(80))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operación reservada al administrador';
  END IF;
  IF NOT fnLoginValido(pAnterior) OR NOT fnLoginValido(pNuevo) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nombre de usuario inválido';
  END IF;
  SET @qvCuentaSql = CONCAT('RENAME USER ', QUOTE(pAnterior), '@''%'' TO ', QUOTE(pNuevo), '@''%''');
  PREPARE qvCuentaSt FROM @qvCuentaSql; EXECUTE qvCuentaSt; DEALLOCATE PREPARE qvCuentaSt;
END$$

-- Sets an account's password: an administrator for any user, every user for its own login.
CREATE OR REPLACE PROCEDURE setCuentaClave(IN pLogin VARCHAR(80), IN pClave VARCHAR(200), IN pEsHash TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnSesionTieneRol('Administrador') AND NOT (pLogin = fnLoginSesion() AND fnUsuarioSesion() IS NOT NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operación no permitida';
  END IF;
  IF NOT fnLoginValido(pLogin) OR (pEsHash = 0 AND NOT fnDigestoValido(pClave))
     OR (pEsHash = 1 AND CAST(pClave AS BINARY) NOT REGEXP '^\\*[0-9A-F]{40}$') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nombre de usuario o clave inválidos';
  END IF;
  IF pEsHash = 1 THEN
    SET @qvCuentaSql = CONCAT('ALTER USER ', QUOTE(pLogin), '@''%'' IDENTIFIED VIA mysql_native_password USING ',
                                  QUOTE(pClave));
    PREPARE qvCuentaSt FROM @qvCuentaSql; EXECUTE qvCuentaSt; DEALLOCATE PREPARE qvCuentaSt;
  ELSE
    SET @qvCuentaSql = CONCAT('ALTER USER ', QUOTE(pLogin), '@''%'' IDENTIFIED BY ', QUOTE(UPPER(pClave)));
    PREPARE qvCuentaSt FROM @qvCuentaSql; EXECUTE qvCuentaSt; DEALLOCATE PREPARE qvCuentaSt;
  END IF;
END$$
DELIMITER ;
