DELIMITER $$
-- The customers' web-shop accounts: the account's user (the customer's mail address) and its
-- password. The password is a secret: it is kept in vel_clientecuentaweb, which no report reads,
-- and only "getClientesPassWeb" gives it back, to a caller granted the web-account window.
-- Writes need the same menu code and answer -20 without it.

-- Nonzero when the address is already the account of another customer.
CREATE OR REPLACE PROCEDURE getHerrExisteMail(IN Cliid INT, IN CliMail VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_clientes
   WHERE cliClienteId <> Cliid AND TRIM(cliEmail) <> '' AND LOWER(TRIM(cliEmail)) = LOWER(TRIM(CliMail));
END$$

-- Stores the address as the customer's account user: the customer's id, 0 when there is no
-- such customer, -20 without the right.
CREATE OR REPLACE PROCEDURE updateClientesDatosWeb(IN Cliid INT, IN CliMail VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnClientesGestionCuentaWEB') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_clientes SET cliEmail = TRIM(CliMail) WHERE cliClienteId = Cliid;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM vel_clientes WHERE cliClienteId = Cliid) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_clientecuentaweb (cliClienteId, cliUsuarioWeb) VALUES (Cliid, TRIM(CliMail))
    ON DUPLICATE KEY UPDATE cliUsuarioWeb = VALUES(cliUsuarioWeb);
  IF vPropia THEN COMMIT; END IF;
  SELECT Cliid AS Resultado;
END$$

-- Stores an account password: the customer's id, 0 when there is no such customer, -20 without
-- the right.
CREATE OR REPLACE PROCEDURE updateClientesPassWeb(IN Cliid INT, IN pCliPass VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnClientesGestionCuentaWEB') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_clientes WHERE cliClienteId = Cliid) THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_clientecuentaweb (cliClienteId, cliPassMobil) VALUES (Cliid, pCliPass)
    ON DUPLICATE KEY UPDATE cliPassMobil = VALUES(cliPassMobil);
  SELECT Cliid AS Resultado;
END$$

-- The same for the express service's generated password (positional arguments).
CREATE OR REPLACE PROCEDURE updateClientesDatosExpress(IN Cliid INT, IN pCliPass VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL updateClientesPassWeb(Cliid, pCliPass);
END$$

-- The account password, for the web-account window only (no row without the right).
CREATE OR REPLACE PROCEDURE getClientesPassWeb(IN Cliid INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT w.cliPassMobil FROM vel_clientecuentaweb w
   WHERE w.cliClienteId = Cliid AND fnSesionTieneMenu('mnClientesGestionCuentaWEB');
END$$
DELIMITER ;
