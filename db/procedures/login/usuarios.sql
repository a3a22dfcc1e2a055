DELIMITER $$
-- Users: the administration of users with their database accounts, the lists of the user entry
-- form, and the password change of the connected user.
--
-- Result codes of "addUser", "updateUser" and "delUser": the user's id (> 0) on success;
-- -1 the save failed (nothing changed), -2 the login name is taken (by a user or an account),
-- -3 the login name has characters an account name may not have, -4 the password digests are
-- not valid, -5 no such user, -6 the last administrator cannot be removed, -8 the user's warehouse
-- is not one of the user's branch (the documents of a branch list only its own warehouses), -20
-- the caller is not an administrator.

-- Replaces the boxes, invoice types and price lists bound to a user (inside the caller's
-- transaction). With pVendedor 1 the user is a salesman: one is created for it when it has none.
CREATE OR REPLACE PROCEDURE setUsuarioVinculos(IN pUsuId INT, IN pApellido VARCHAR(100), IN pNombre VARCHAR(100),
                                               IN pXMLCajas LONGTEXT, IN pVendedor INT, IN pXMLListas LONGTEXT,
                                               IN pXMLTipoDoc LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vVendedor INT;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operación reservada al administrador';
  END IF;
  CALL setXmlFilas('usuCajas', pXMLCajas, 'File');
  CALL setXmlFilas('usuTipos', pXMLTipoDoc, 'File');
  CALL setXmlFilas('usuListas', pXMLListas, 'File');
  DELETE FROM vel_cajausuarios WHERE usuUsuarioId = pUsuId;
  INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId)
    SELECT DISTINCT fnXmlEntero(xfXml, 'CAJAID'), pUsuId FROM tmpXmlFilas WHERE xfLista = 'usuCajas';
  DELETE FROM vel_usuariotipofactura WHERE usuUsuarioId = pUsuId;
  INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId)
    SELECT DISTINCT pUsuId, fnXmlEntero(xfXml, 'TIPOID') FROM tmpXmlFilas WHERE xfLista = 'usuTipos';
  IF pVendedor = 1 THEN
    SELECT venVendedorId INTO vVendedor FROM vel_usuarios WHERE usuUsuarioId = pUsuId;
    IF vVendedor IS NULL THEN
      INSERT INTO vel_vendedores (venNombre) VALUES (TRIM(CONCAT(IFNULL(pApellido, ''), ' ', IFNULL(pNombre, ''))));
      SET vVendedor = LAST_INSERT_ID();
      UPDATE vel_usuarios SET venVendedorId = vVendedor WHERE usuUsuarioId = pUsuId;
    END IF;
    DELETE FROM vel_vendedorcatalogo WHERE venVendedorId = vVendedor;
    INSERT INTO vel_vendedorcatalogo (venVendedorId, cloCatalogoId)
      SELECT DISTINCT vVendedor, fnXmlEntero(xfXml, 'LISTAID') FROM tmpXmlFilas WHERE xfLista = 'usuListas';
  ELSE
    -- The salesman stays (documents name it); the user is no longer bound to it.
    UPDATE vel_usuarios SET venVendedorId = NULL WHERE usuUsuarioId = pUsuId;
  END IF;
END$$

CREATE OR REPLACE PROCEDURE addUser(IN strApellido VARCHAR(100), IN strNombre VARCHAR(100), IN strMail VARCHAR(100),
                                    IN pname VARCHAR(200), IN pass VARCHAR(64), IN passsys VARCHAR(64),
                                    IN XMLCajas LONGTEXT, IN DepID INT, IN SucID INT, IN dajadefault INT,
                                    IN isVendedor INT, IN XMLListas LONGTEXT, IN XMLTipoDoc LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vCuenta TINYINT DEFAULT 0;
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    IF vCuenta THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
        CALL setCuentaBorrar(pname);
      END;
    END IF;
    SELECT vCodigo AS Resultado;
  END;
  -- Account statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnLoginValido(pname) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnDigestoValido(passsys) OR UPPER(pass) <> UPPER(MD5(UPPER(passsys))) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUserName = pname) OR fnCuentaExiste(pname) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(DepID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = DepID AND sucSucursalId = SucID) THEN
    SELECT -8 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setCuentaCrear(pname, passsys, 0);
  SET vCuenta = 1;
  START TRANSACTION;
  INSERT INTO vel_usuarios (usuUserName, usuPassword, usuNombre, usuApellido, usuSucursal, usuDeposito, usuCaja)
    VALUES (pname, UPPER(pass), strNombre, strApellido, SucID, NULLIF(DepID, 0), NULLIF(dajadefault, 0));
  SET vId = LAST_INSERT_ID();
  CALL setUsuarioVinculos(vId, strApellido, strNombre, XMLCajas, isVendedor, XMLListas, XMLTipoDoc);
  COMMIT;
  SELECT vId AS Resultado;
END$$

-- An empty pass and passsys keep the password; a new login name renames the account.
CREATE OR REPLACE PROCEDURE updateUser(IN intUsr INT, IN strApellido VARCHAR(100), IN strNombre VARCHAR(100),
                                       IN strMail VARCHAR(100), IN pname VARCHAR(200), IN pass VARCHAR(64),
                                       IN passsys VARCHAR(64), IN XMLCajas LONGTEXT, IN DepID INT, IN SucID INT,
                                       IN dajadefault INT, IN isVendedor INT, IN XMLListas LONGTEXT,
                                       IN XMLTipoDoc LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vAnterior VARCHAR(80);
  DECLARE vHash VARCHAR(200);
  DECLARE vRenombrada TINYINT DEFAULT 0;
  DECLARE vClave TINYINT DEFAULT 0;
  DECLARE vConClave TINYINT DEFAULT IFNULL(pass, '') <> '' OR IFNULL(passsys, '') <> '';
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    BEGIN
      DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
      IF vClave THEN
        CALL setCuentaClave(IF(vRenombrada, pname, vAnterior), IFNULL(vHash, ''), 1);
      END IF;
      IF vRenombrada THEN
        CALL setCuentaRenombrar(pname, vAnterior);
      END IF;
    END;
    SELECT vCodigo AS Resultado;
  END;
  -- Account statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT usuUserName INTO vAnterior FROM vel_usuarios WHERE usuUsuarioId = intUsr;
  IF vAnterior IS NULL THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnLoginValido(pname) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF vConClave AND (NOT fnDigestoValido(passsys) OR UPPER(IFNULL(pass, '')) <> UPPER(MD5(UPPER(passsys)))) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUserName = pname AND usuUsuarioId <> intUsr)
     OR (BINARY pname <> BINARY vAnterior AND fnCuentaExiste(pname)) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(DepID, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM vel_depositos WHERE depDepositoId = DepID AND sucSucursalId = SucID) THEN
    SELECT -8 AS Resultado;
    LEAVE proc;
  END IF;
  IF BINARY pname <> BINARY vAnterior THEN
    CALL setCuentaRenombrar(vAnterior, pname);
    SET vRenombrada = 1;
  END IF;
  IF vConClave THEN
    SELECT authentication_string INTO vHash FROM mysql.user WHERE User = pname AND Host = '%';
    CALL setCuentaClave(pname, passsys, 0);
    SET vClave = 1;
  END IF;
  START TRANSACTION;
  UPDATE vel_usuarios
     SET usuUserName = pname, usuNombre = strNombre, usuApellido = strApellido, usuSucursal = SucID,
         usuDeposito = NULLIF(DepID, 0), usuCaja = NULLIF(dajadefault, 0),
         usuPassword = IF(vConClave, UPPER(pass), usuPassword)
   WHERE usuUsuarioId = intUsr;
  CALL setUsuarioVinculos(intUsr, strApellido, strNombre, XMLCajas, isVendedor, XMLListas, XMLTipoDoc);
  COMMIT;
  SELECT intUsr AS Resultado;
END$$

-- Deletes the user with this login name and drops its account.
CREATE OR REPLACE PROCEDURE delUser(IN pname VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vId INT;
  DECLARE vHash VARCHAR(200);
  DECLARE vBorrada TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    IF vBorrada THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
        CALL setCuentaCrear(pname, IFNULL(vHash, ''), 1);
      END;
    END IF;
    SELECT vCodigo AS Resultado;
  END;
  -- Account statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT usuUsuarioId INTO vId FROM vel_usuarios WHERE usuUserName = pname;
  IF vId IS NULL THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_usuariosroles ur JOIN vel_roles r ON r.rolRolId = ur.rolRolId
              JOIN vel_usuarios u ON u.usuUsuarioId = ur.usuUsuarioId
              WHERE ur.usuUsuarioId = vId AND TRIM(r.rolNombre) = 'Administrador' AND u.usuActivo = 1)
     AND fnCantAdministradores() <= 1 THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  -- The account is dropped only when it can be put back as it was (its password hash is known).
  SELECT authentication_string INTO vHash FROM mysql.user WHERE User = pname AND Host = '%';
  IF fnLoginValido(pname) AND IFNULL(vHash, '') <> '' THEN
    CALL setCuentaBorrar(pname);
    SET vBorrada = 1;
  END IF;
  START TRANSACTION;
  DELETE FROM vel_usuarios WHERE usuUsuarioId = vId;
  COMMIT;
  SELECT vId AS Resultado;
END$$

-- Count of other users (or accounts) bearing the login name; pId is the user being saved (0 new).
CREATE OR REPLACE PROCEDURE checkSysUserExiste(IN pname VARCHAR(200), IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT COUNT(*) FROM vel_usuarios WHERE usuUserName = pname AND usuUsuarioId <> IFNULL(pId, 0))
       + (fnCuentaExiste(pname) AND NOT EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUserName = pname)) AS Cantidad;
END$$

-- The password change of the connected user: only its own user, and only with the right
-- current password. 1 changed; -1 wrong current password; -2 the change failed; -4 invalid
-- digests; -20 not the connected user.
CREATE OR REPLACE PROCEDURE usuCambiarPasswordByUserID(IN pUsuId INT, IN pPassSys VARCHAR(64), IN pPass VARCHAR(64),
                                                       IN pPassAnterior VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vLogin VARCHAR(80);
  DECLARE vHash VARCHAR(200);
  DECLARE vClave TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    IF vClave THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;
        CALL setCuentaClave(vLogin, IFNULL(vHash, ''), 1);
      END;
    END IF;
    SELECT -2 AS Resultado;
  END;
  -- Account statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF fnUsuarioSesion() IS NULL OR fnUsuarioSesion() <> pUsuId THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnDigestoValido(pPassSys) OR UPPER(IFNULL(pPass, '')) <> UPPER(MD5(UPPER(pPassSys)))
     OR NOT fnDigestoValido(pPassAnterior) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT usuUserName INTO vLogin FROM vel_usuarios
   WHERE usuUsuarioId = pUsuId AND usuPassword = UPPER(MD5(UPPER(pPassAnterior)));
  IF vLogin IS NULL THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT authentication_string INTO vHash FROM mysql.user WHERE User = vLogin AND Host = '%';
  CALL setCuentaClave(vLogin, pPassSys, 0);
  SET vClave = 1;
  START TRANSACTION;
  UPDATE vel_usuarios SET usuPassword = UPPER(pPass) WHERE usuUsuarioId = pUsuId;
  COMMIT;
  SELECT 1 AS Resultado;
END$$

-- The skin of the connected user (a user sets only its own).
CREATE OR REPLACE PROCEDURE setUsuarioSkin(IN pSkin VARCHAR(255), IN pUsuId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  IF fnUsuarioSesion() = pUsuId THEN
    UPDATE vel_usuarios SET usuSkin = NULLIF(pSkin, '') WHERE usuUsuarioId = pUsuId;
    SELECT pUsuId AS Resultado;
  ELSE
    SELECT -20 AS Resultado;
  END IF;
END$$

CREATE OR REPLACE PROCEDURE getHerrUsuarioById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT usuNombre, usuApellido, usuUserName, usuSucursal, IFNULL(usuDeposito, 0) AS usuDeposito,
         IFNULL(usuCaja, 0) AS usuCaja, IFNULL(venVendedorId, 0) AS isVend
    FROM vel_usuarios WHERE usuUsuarioId = pId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoByUserId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cajCajaId FROM vel_cajausuarios WHERE usuUsuarioId = pId ORDER BY cajCajaId;
END$$

CREATE OR REPLACE PROCEDURE getHerrListasByVendedorId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cloCatalogoId FROM vel_vendedorcatalogo WHERE venVendedorId = pId ORDER BY cloCatalogoId;
END$$

CREATE OR REPLACE PROCEDURE getTiposFacturasByUserId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId FROM vel_usuariotipofactura WHERE usuUsuarioId = pId ORDER BY tpfTipoFacturaId;
END$$

-- Users for the administration lists: id, login name, and the quote-line switch.
CREATE OR REPLACE PROCEDURE getUserLista()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT usuUsuarioId, usuUserName, usuRegEditable FROM vel_usuarios ORDER BY usuUserName;
END$$

-- Lists of the user entry form: (id, text) rows.
CREATE OR REPLACE PROCEDURE getHerrSucursales()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT sucSucursalId, sucDescript FROM vel_sucursales ORDER BY sucDescript, sucSucursalId;
END$$

CREATE OR REPLACE PROCEDURE getAllCajaBanco()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cajCajaId, cajDescripcion FROM vel_cajas WHERE cajDeshabilitar = 0 ORDER BY cajTipo DESC, cajDescripcion;
END$$

CREATE OR REPLACE PROCEDURE getVentasTiposFactura()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId, tptDescripcion FROM vel_tipofactura ORDER BY tpfTipoFacturaId;
END$$
DELIMITER ;
