-- The server's part of a database restore. The program loads a backup into the schema
-- "<base>_restauracion" as the maintenance account and checks it; these procedures guard the
-- live database meanwhile and swap the checked tables in. Administrators only (-20).
--   setRestauracionIniciar: locks every login's account but the caller's, and the report
--     account; with other sessions still open it unlocks them again and answers their names
--     (killing none); '' when the restore may go on.
--   setRestauracionIntercambiar: every live table present in the restored schema and the same
--     migrations; then, in one RENAME TABLE (whole or not at all), the live tables go to
--     "<base>_anterior" (kept until the next restore) and the restored ones take their place;
--     the triggers, which cannot move between schemas, are re-created on the new tables.
--     1 done, -2 a table missing (name in Detalle), -3 other migrations, -4 nothing loaded.
--   setRestauracionCambiarTablas: the swap itself, for the procedure above and for a restore
--     onto a new server by the server's own administrator (scripts/restore-backup). On success
--     Detalle says what was done to each login's account ("login: ...", "; " between them). On success
--     Detalle says what was done to each login's account ("login: ...", "; " between them).
--   setRespaldoCuentas: the logins' accounts written into the backup and cleared after it.
--   setRestauracionTerminar: unlocks what setRestauracionIniciar locked (called whatever the
--     outcome).
DELIMITER $$

-- A schema, table or trigger name quoted for a statement.
CREATE OR REPLACE FUNCTION fnCitarId(pNombre VARCHAR(200)) RETURNS VARCHAR(410)
  DETERMINISTIC NO SQL
BEGIN
  RETURN CONCAT('`', REPLACE(pNombre, '`', '``'), '`');
END$$

-- The first database of the server other than pBase (and its restore schemas) that the account
-- 'pLogin'@'%' has rights on, by name; NULL when it serves none. Accounts are the server's, not a
-- database's: a restore never changes the password or rights of one that serves another database.
CREATE OR REPLACE FUNCTION fnCuentaOtraBase(pLogin VARCHAR(80), pBase VARCHAR(64)) RETURNS VARCHAR(64)
  READS SQL DATA
BEGIN
  RETURN (SELECT MIN(b.Db) FROM (
            SELECT REPLACE(Db, '\\_', '_') AS Db FROM mysql.db WHERE User = pLogin AND Host = '%'
            UNION SELECT Db FROM mysql.tables_priv WHERE User = pLogin AND Host = '%'
            UNION SELECT Db FROM mysql.procs_priv WHERE User = pLogin AND Host = '%') b
           WHERE b.Db NOT IN (pBase, CONCAT(pBase, '_restauracion'), CONCAT(pBase, '_anterior'))
             -- Rights outlive a dropped database: only one that is here counts.
             AND EXISTS (SELECT 1 FROM information_schema.SCHEMATA s WHERE s.SCHEMA_NAME = b.Db));
END$$

CREATE OR REPLACE PROCEDURE setRestauracionIniciar()
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vCuenta VARCHAR(80);
  DECLARE vSesiones TEXT;
  DECLARE vFin INT DEFAULT 0;
  DECLARE cur CURSOR FOR SELECT rbqCuenta FROM vel_restauracionbloqueos;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN SELECT -20 AS Resultado, '' AS Sesiones; LEAVE proc; END IF;
  -- Accounts of an earlier restore that did not end are unlocked first.
  CALL setRestauracionDesbloquear();
  -- An account that serves another database too is not locked: that database's work goes on.
  INSERT IGNORE INTO vel_restauracionbloqueos (rbqCuenta)
    SELECT DISTINCT u.User FROM mysql.user u
     WHERE u.User <> fnLoginSesion() AND u.User <> 'mantenimiento'
       AND (u.User = 'reporte' OR (u.User IN (SELECT usuUserName FROM vel_usuarios)
                                   AND fnCuentaOtraBase(u.User, DATABASE()) IS NULL));
  OPEN cur;
  l: LOOP
    FETCH cur INTO vCuenta;
    IF vFin THEN LEAVE l; END IF;
    EXECUTE IMMEDIATE CONCAT('ALTER USER ', QUOTE(vCuenta), '@''%'' ACCOUNT LOCK');
  END LOOP;
  CLOSE cur;
  -- Sessions still open: every other login's (of one that serves another database too, those on
  -- this one); the report account's only from another host (the caller's own program may hold one).
  SELECT GROUP_CONCAT(DISTINCT p.USER ORDER BY p.USER SEPARATOR ', ') INTO vSesiones
    FROM information_schema.PROCESSLIST p
   WHERE (p.USER IN (SELECT rbqCuenta FROM vel_restauracionbloqueos)
          AND (p.USER <> 'reporte'
               OR SUBSTRING_INDEX(p.HOST, ':', 1) <> (SELECT SUBSTRING_INDEX(q.HOST, ':', 1) FROM information_schema.PROCESSLIST q
                                                        WHERE q.ID = CONNECTION_ID())))
      OR (p.DB = DATABASE() AND p.USER <> fnLoginSesion() AND p.USER IN (SELECT usuUserName FROM vel_usuarios)
          AND p.USER NOT IN (SELECT rbqCuenta FROM vel_restauracionbloqueos));
  IF vSesiones IS NOT NULL THEN
    CALL setRestauracionDesbloquear();
    SELECT -5 AS Resultado, vSesiones AS Sesiones;
    LEAVE proc;
  END IF;
  SELECT 1 AS Resultado, '' AS Sesiones;
END$$

CREATE OR REPLACE PROCEDURE setRestauracionDesbloquear()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vCuenta VARCHAR(80);
  DECLARE vFin INT DEFAULT 0;
  DECLARE cur CURSOR FOR SELECT rbqCuenta FROM vel_restauracionbloqueos;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  OPEN cur;
  l: LOOP
    FETCH cur INTO vCuenta;
    IF vFin THEN LEAVE l; END IF;
    IF EXISTS (SELECT 1 FROM mysql.user WHERE User = vCuenta AND Host = '%') THEN
      EXECUTE IMMEDIATE CONCAT('ALTER USER ', QUOTE(vCuenta), '@''%'' ACCOUNT UNLOCK');
    END IF;
  END LOOP;
  CLOSE cur;
  DELETE FROM vel_restauracionbloqueos;
END$$

CREATE OR REPLACE PROCEDURE setRestauracionTerminar()
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  CALL setRestauracionDesbloquear();
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setRestauracionIntercambiar()
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT fnSesionTieneRol('Administrador') THEN SELECT -20 AS Resultado, '' AS Detalle; LEAVE proc; END IF;
  CALL setRestauracionCambiarTablas();
END$$

-- The swap of setRestauracionIntercambiar, also run by scripts/restore-backup as the server's
-- own administrator on a new server. A login calling it directly has no right to rename tables.
-- The maintenance account's password stays the live one (the account is this server's); the
-- logins' accounts the backup carries are put back (created where missing) with their passwords
-- of that day, as the restored user rows hold them, but for an account that serves another
-- database of the server: it keeps its password and rights, is granted EXECUTE here, and the
-- restored user row takes the password digest its database holds now, so that it logs in here
-- with the same password as there.
CREATE OR REPLACE PROCEDURE setRestauracionCambiarTablas()
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vBase VARCHAR(64) DEFAULT DATABASE();
  DECLARE vRest VARCHAR(80) DEFAULT CONCAT(DATABASE(), '_restauracion');
  DECLARE vAnt VARCHAR(80) DEFAULT CONCAT(DATABASE(), '_anterior');
  DECLARE vFalta VARCHAR(64);
  DECLARE vMantenimiento VARCHAR(255);
  DECLARE vCuenta VARCHAR(80);
  DECLARE vClave VARCHAR(100);
  DECLARE vOtra VARCHAR(64);
  DECLARE vCuentas TEXT DEFAULT '';
  DECLARE vRenombrar LONGTEXT;
  DECLARE vSql LONGTEXT;
  DECLARE vFin INT DEFAULT 0;
  DECLARE curDrop CURSOR FOR SELECT CONCAT('DROP TRIGGER ', fnCitarId(trgNombre)) FROM tmpRestTriggers ORDER BY trgOrden;
  DECLARE curCrear CURSOR FOR SELECT trgCrear FROM tmpRestTriggers ORDER BY trgOrden;
  -- Every restored login with the account hash its backup carries (NULL when none).
  DECLARE curCuentas CURSOR FOR SELECT u.usuUserName, MAX(c.rcuClave) FROM vel_usuarios u
                                  LEFT JOIN tmpRestCuentas c ON c.rcuCuenta = u.usuUserName
                                 WHERE u.usuUserName NOT IN ('mantenimiento', 'reporte') AND fnLoginValido(u.usuUserName)
                                 GROUP BY u.usuUserName ORDER BY u.usuUserName;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  -- Account and schema statements commit whatever is open: never inside another's transaction.
  IF @@in_transaction THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Esta operación no se puede hacer dentro de otra transacción';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = vRest AND TABLE_TYPE = 'BASE TABLE') THEN
    SELECT -4 AS Resultado, '' AS Detalle; LEAVE proc;
  END IF;
  SELECT l.TABLE_NAME INTO vFalta FROM information_schema.TABLES l
   WHERE l.TABLE_SCHEMA = vBase AND l.TABLE_TYPE = 'BASE TABLE' AND l.TABLE_NAME <> 'vel_restauracionbloqueos'
     AND NOT EXISTS (SELECT 1 FROM information_schema.TABLES r
                      WHERE r.TABLE_SCHEMA = vRest AND r.TABLE_NAME = l.TABLE_NAME AND r.TABLE_TYPE = 'BASE TABLE')
   ORDER BY l.TABLE_NAME LIMIT 1;
  IF vFalta IS NOT NULL THEN SELECT -2 AS Resultado, vFalta AS Detalle; LEAVE proc; END IF;
  SET @qvRestDif = 0;
  SET vSql = CONCAT('SELECT COUNT(*) INTO @qvRestDif FROM (SELECT m.migNombre FROM (',
                    'SELECT DISTINCT migNombre FROM ', fnCitarId(vRest), '.vel_migraciones UNION ALL ',
                    'SELECT DISTINCT migNombre FROM ', fnCitarId(vBase), '.vel_migraciones) m ',
                    'GROUP BY m.migNombre HAVING COUNT(*) <> 2) d');
  EXECUTE IMMEDIATE vSql;
  IF IFNULL(@qvRestDif, 0) <> 0 THEN SELECT -3 AS Resultado, '' AS Detalle; LEAVE proc; END IF;

  -- The live triggers, to re-create them on the restored tables.
  CREATE OR REPLACE TEMPORARY TABLE tmpRestTriggers (trgOrden INT NOT NULL, trgNombre VARCHAR(64) NOT NULL, trgCrear LONGTEXT NOT NULL);
  INSERT INTO tmpRestTriggers
    SELECT ROW_NUMBER() OVER (ORDER BY EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, ACTION_ORDER), TRIGGER_NAME,
           CONCAT('CREATE TRIGGER ', fnCitarId(TRIGGER_NAME), ' ', ACTION_TIMING, ' ', EVENT_MANIPULATION, ' ON ',
                  fnCitarId(EVENT_OBJECT_TABLE), ' FOR EACH ROW ', ACTION_STATEMENT)
      FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = vBase;
  SELECT GROUP_CONCAT(CONCAT(fnCitarId(vBase), '.', fnCitarId(TABLE_NAME), ' TO ', fnCitarId(vAnt), '.', fnCitarId(TABLE_NAME), ', ',
                             fnCitarId(vRest), '.', fnCitarId(TABLE_NAME), ' TO ', fnCitarId(vBase), '.', fnCitarId(TABLE_NAME))
                      ORDER BY TABLE_NAME SEPARATOR ', ') INTO vRenombrar
    FROM information_schema.TABLES
   WHERE TABLE_SCHEMA = vBase AND TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME <> 'vel_restauracionbloqueos';

  SELECT parValor INTO vMantenimiento FROM vel_parametros WHERE parNombre = 'STR_PASS_MANTENIMIENTO';
  SET vSql = CONCAT('DROP DATABASE IF EXISTS ', fnCitarId(vAnt));
  EXECUTE IMMEDIATE vSql;
  SET vSql = CONCAT('CREATE DATABASE ', fnCitarId(vAnt));
  EXECUTE IMMEDIATE vSql;
  SET vFin = 0;
  OPEN curDrop;
  d: LOOP
    FETCH curDrop INTO vSql;
    IF vFin THEN LEAVE d; END IF;
    EXECUTE IMMEDIATE vSql;
  END LOOP;
  CLOSE curDrop;
  SET vFin = 0;
  BEGIN
    -- The swap failed as a whole: the live tables are where they were; their triggers come back.
    DECLARE EXIT HANDLER FOR 1213, SQLEXCEPTION
    BEGIN
      DECLARE vFin2 INT DEFAULT 0;
      DECLARE cur2 CURSOR FOR SELECT trgCrear FROM tmpRestTriggers ORDER BY trgOrden;
      DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin2 = 1;
      OPEN cur2;
      r: LOOP
        FETCH cur2 INTO vSql;
        IF vFin2 THEN LEAVE r; END IF;
        EXECUTE IMMEDIATE vSql;
      END LOOP;
      CLOSE cur2;
      RESIGNAL;
    END;
    SET vSql = CONCAT('RENAME TABLE ', vRenombrar);
    EXECUTE IMMEDIATE vSql;
  END;
  OPEN curCrear;
  c: LOOP
    FETCH curCrear INTO vSql;
    IF vFin THEN LEAVE c; END IF;
    EXECUTE IMMEDIATE vSql;
  END LOOP;
  CLOSE curCrear;
  DROP TEMPORARY TABLE tmpRestTriggers;
  UPDATE vel_parametros SET parValor = vMantenimiento, parSecreto = 1 WHERE parNombre = 'STR_PASS_MANTENIMIENTO';
  -- A backup of a version before the accounts were carried has no such table (the migrations
  -- still to come make it): its logins keep what accounts the server has.
  CREATE OR REPLACE TEMPORARY TABLE tmpRestCuentas (rcuCuenta VARCHAR(80) NOT NULL, rcuClave VARCHAR(100) NOT NULL);
  IF EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = vBase AND TABLE_NAME = 'vel_respaldocuentas') THEN
    INSERT INTO tmpRestCuentas SELECT rcuCuenta, rcuClave FROM vel_respaldocuentas
     WHERE CAST(rcuClave AS BINARY) REGEXP '^\\*[0-9A-F]{40}$';
    DELETE FROM vel_respaldocuentas;
  END IF;
  SET vFin = 0;
  OPEN curCuentas;
  a: LOOP
    FETCH curCuentas INTO vCuenta, vClave;
    IF vFin THEN LEAVE a; END IF;
    SET vOtra = fnCuentaOtraBase(vCuenta, vBase);
    IF vOtra IS NOT NULL THEN
      -- The account serves another database: its password and rights stay; it may enter here too.
      SET vSql = CONCAT('GRANT EXECUTE ON ', fnCitarId(vBase), '.* TO ', QUOTE(vCuenta), '@''%''');
      EXECUTE IMMEDIATE vSql;
      IF vClave IS NULL OR vClave <> (SELECT authentication_string FROM mysql.user WHERE User = vCuenta AND Host = '%') THEN
        -- Its password changed since the backup (or the backup does not say): the user row takes
        -- the digest of the database that was live here, else of the one the account serves.
        SET @qvRestDigesto = NULL;
        IF EXISTS (SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = vAnt AND TABLE_NAME = 'vel_usuarios') THEN
          SET vSql = CONCAT('SELECT MAX(usuPassword) INTO @qvRestDigesto FROM ', fnCitarId(vAnt),
                            '.vel_usuarios WHERE usuUserName = ', QUOTE(vCuenta));
          EXECUTE IMMEDIATE vSql;
        END IF;
        IF @qvRestDigesto IS NULL AND EXISTS (SELECT 1 FROM information_schema.TABLES
                                               WHERE TABLE_SCHEMA = vOtra AND TABLE_NAME = 'vel_usuarios') THEN
          SET vSql = CONCAT('SELECT MAX(usuPassword) INTO @qvRestDigesto FROM ', fnCitarId(vOtra),
                            '.vel_usuarios WHERE usuUserName = ', QUOTE(vCuenta));
          EXECUTE IMMEDIATE vSql;
        END IF;
        IF @qvRestDigesto IS NOT NULL THEN
          UPDATE vel_usuarios SET usuPassword = @qvRestDigesto WHERE usuUserName = vCuenta;
        END IF;
      END IF;
      SET vCuentas = CONCAT(vCuentas, IF(vCuentas = '', '', '; '), vCuenta, ': ya tenía cuenta en este servidor (base ',
                            vOtra, '), conserva su clave actual y ahora también entra a esta base');
    ELSEIF vClave IS NOT NULL THEN
      IF EXISTS (SELECT 1 FROM mysql.user WHERE User = vCuenta AND Host = '%') THEN
        EXECUTE IMMEDIATE CONCAT('ALTER USER ', QUOTE(vCuenta), '@''%'' IDENTIFIED VIA mysql_native_password USING ', QUOTE(vClave));
        SET vSql = CONCAT('GRANT EXECUTE ON ', fnCitarId(vBase), '.* TO ', QUOTE(vCuenta), '@''%''');
        EXECUTE IMMEDIATE vSql;
      ELSE
        CALL setCuentaAlta(vCuenta, vClave, 1);
      END IF;
      SET vCuentas = CONCAT(vCuentas, IF(vCuentas = '', '', '; '), vCuenta, ': su clave de la fecha de la copia');
    END IF;
  END LOOP;
  CLOSE curCuentas;
  DROP TEMPORARY TABLE tmpRestCuentas;
  SET vSql = CONCAT('DROP DATABASE IF EXISTS ', fnCitarId(vRest));
  EXECUTE IMMEDIATE vSql;
  SELECT 1 AS Resultado, vCuentas AS Detalle;
END$$

-- The logins' accounts carried by a backup: pGuardar 1 copies each login's account password
-- hash into vel_respaldocuentas just before the dump, 0 empties it right after (whatever the
-- dump's outcome). Administrators only (-20), as the backup itself.
CREATE OR REPLACE PROCEDURE setRespaldoCuentas(IN pGuardar TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneRol('Administrador') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  DELETE FROM vel_respaldocuentas;
  IF pGuardar = 1 THEN
    INSERT INTO vel_respaldocuentas (rcuCuenta, rcuClave)
      SELECT m.User, m.authentication_string FROM mysql.user m
        JOIN vel_usuarios u ON u.usuUserName = m.User
       WHERE m.Host = '%' AND m.User NOT IN ('mantenimiento', 'reporte')
         AND m.plugin IN ('mysql_native_password', '') AND CAST(m.authentication_string AS BINARY) REGEXP '^\\*[0-9A-F]{40}$';
  END IF;
  SELECT 1 AS Resultado;
END$$

DELIMITER ;
