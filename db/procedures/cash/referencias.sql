DELIMITER $$
-- Reference data of the cash and bank set-up: banks, currencies and the invoicing dollar rate,
-- cards and movement types, and the lists the cash windows fill. Saves answer the record's id
-- or a negative code (see cajas.sql; -9 a bank or currency of that name exists).

CREATE OR REPLACE PROCEDURE getBancos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT banBancoId, banNombre FROM vel_bancos ORDER BY banNombre;
END$$

CREATE OR REPLACE PROCEDURE getBancoByID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT banNombre FROM vel_bancos WHERE banBancoId = pId;
END$$

CREATE OR REPLACE PROCEDURE addCajaBancoBanco(IN pNombre VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1062 BEGIN SELECT -9 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(pNombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(pNombre)) > 100 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM vel_bancos WHERE banNombre = TRIM(pNombre)) THEN SELECT -9 AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_bancos (banNombre) VALUES (TRIM(pNombre));
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateBanco(IN pId INT, IN pNombre VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_bancos WHERE banBancoId = pId) THEN SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(pNombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(pNombre)) > 100 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM vel_bancos WHERE banNombre = TRIM(pNombre) AND banBancoId <> pId) THEN
    SELECT -9 AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_bancos SET banNombre = TRIM(pNombre) WHERE banBancoId = pId;
  SELECT pId AS Resultado;
END$$

-- A bank named by an account, a cheque or a customer's or supplier's bank data is in use (-6).
CREATE OR REPLACE PROCEDURE delCajaBancoBanco(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN SELECT -6 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_bancos WHERE banBancoId = pId) THEN SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM vel_cajas WHERE cajBancoId = pId) OR EXISTS (SELECT 1 FROM vel_cheques WHERE banBancoId = pId) THEN
    SELECT -6 AS Resultado; LEAVE proc;
  END IF;
  DELETE FROM vel_bancos WHERE banBancoId = pId;
  SELECT pId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getMonedas()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT monMonedasId, monDescrip FROM vel_monedas ORDER BY monDescrip;
END$$

CREATE OR REPLACE PROCEDURE getMonedaById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT monDescrip, monCotiza FROM vel_monedas WHERE monMonedasId = pId;
END$$

-- A rate arrives as text with a decimal point ("1234.5678", "950").
CREATE OR REPLACE FUNCTION fnCajaTasaValida(pTasa VARCHAR(64)) RETURNS TINYINT
  DETERMINISTIC NO SQL
BEGIN
  RETURN IFNULL(TRIM(pTasa) REGEXP '^[0-9]{1,15}([.][0-9]{1,4})?$', 0);
END$$

CREATE OR REPLACE PROCEDURE addHerrMoneda(IN pNombre VARCHAR(255), IN pCotiza VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(pNombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(pNombre)) > 100 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  IF NOT fnCajaTasaValida(pCotiza) THEN SELECT -1 AS Resultado; LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM vel_monedas WHERE monDescrip = TRIM(pNombre)) THEN SELECT -9 AS Resultado; LEAVE proc; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_monedas (monDescrip, monCotiza, monFechaCotiza) VALUES (TRIM(pNombre), CAST(TRIM(pCotiza) AS DECIMAL(19,4)), NOW());
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_monedacotizacion (monMonedasId, mcoCotiza) VALUES (vId, CAST(TRIM(pCotiza) AS DECIMAL(19,4)));
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateMoneda(IN pId INT, IN pNombre VARCHAR(255), IN pCotiza VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vAnterior DECIMAL(19,4);
  DECLARE vNueva DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(pNombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(pNombre)) > 100 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  IF NOT fnCajaTasaValida(pCotiza) THEN SELECT -1 AS Resultado; LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM vel_monedas WHERE monDescrip = TRIM(pNombre) AND monMonedasId <> pId) THEN
    SELECT -9 AS Resultado; LEAVE proc;
  END IF;
  SET vNueva = CAST(TRIM(pCotiza) AS DECIMAL(19,4));
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT monCotiza INTO vAnterior FROM vel_monedas WHERE monMonedasId = pId FOR UPDATE;
  IF vAnterior IS NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc; END IF;
  UPDATE vel_monedas SET monDescrip = TRIM(pNombre), monCotiza = vNueva,
         monFechaCotiza = IF(vNueva <> vAnterior, NOW(), monFechaCotiza)
   WHERE monMonedasId = pId;
  IF vNueva <> vAnterior THEN
    INSERT INTO vel_monedacotizacion (monMonedasId, mcoCotiza) VALUES (pId, vNueva);
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT pId AS Resultado;
END$$

-- The invoicing dollar rate, kept as the system parameter "CUR_VALOR_DOLAR".
CREATE OR REPLACE PROCEDURE updateCotizDolarFactura(IN pCotiza VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT fnCajaTasaValida(pCotiza) THEN SELECT -1 AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('CUR_VALOR_DOLAR', TRIM(pCotiza), 0)
    ON DUPLICATE KEY UPDATE parValor = TRIM(pCotiza);
  SELECT 1 AS Resultado;
END$$

-- Cards, each bound to a bank account.
CREATE OR REPLACE PROCEDURE getCajaBancoTarjetaCredito()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tjcTarjetaId, tjcDescrip FROM vel_tarjetas ORDER BY tjcDescrip;
END$$

CREATE OR REPLACE PROCEDURE getTarjetaCreditoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tjcDescrip, cajCajaId, tjcDeshabilitar FROM vel_tarjetas WHERE tjcTarjetaId = pId;
END$$

CREATE OR REPLACE PROCEDURE addTarjeta(IN pNombre VARCHAR(255), IN pCajaId INT, IN pDeshabilitar INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnHerrGestionTarjetasCredito') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(pNombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(pNombre)) > 100 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_cajas WHERE cajCajaId = pCajaId AND cajTipo = 0) THEN SELECT -5 AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_tarjetas (tjcDescrip, cajCajaId, tjcDeshabilitar) VALUES (TRIM(pNombre), pCajaId, IF(IFNULL(pDeshabilitar, 0) <> 0, 1, 0));
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateTarjeta(IN pId INT, IN pNombre VARCHAR(255), IN pCajaId INT, IN pDeshabilitar INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnHerrGestionTarjetasCredito') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_tarjetas WHERE tjcTarjetaId = pId) THEN SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(pNombre), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(pNombre)) > 100 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_cajas WHERE cajCajaId = pCajaId AND cajTipo = 0) THEN SELECT -5 AS Resultado; LEAVE proc; END IF;
  UPDATE vel_tarjetas SET tjcDescrip = TRIM(pNombre), cajCajaId = pCajaId, tjcDeshabilitar = IF(IFNULL(pDeshabilitar, 0) <> 0, 1, 0)
   WHERE tjcTarjetaId = pId;
  SELECT pId AS Resultado;
END$$

-- Movement types. pTercero is the list's filter: 0 leaves out the types the system itself uses,
-- -1 lists every type. pCaja -1 lists the types of cash boxes and of bank accounts alike.
CREATE OR REPLACE PROCEDURE getAllTipoMovimientoByTipos(IN pDebe INT, IN pCaja INT, IN pTercero INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tmoTipoMovimientoId, tmoDescripcion
    FROM vel_tipomovimiento
   WHERE tmoDebe = pDebe AND (pCaja = -1 OR tmoCaja = pCaja) AND (pTercero = -1 OR tmoSistema = 0)
   ORDER BY tmoDescripcion, tmoTipoMovimientoId;
END$$

-- The movement types of cash boxes (pCaja 1) or bank accounts (0), money in (pDebe 0) or out (1).
CREATE OR REPLACE PROCEDURE getMotivosMovimientosByTipo(IN pCaja INT, IN pDebe INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tmoTipoMovimientoId, tmoDescripcion
    FROM vel_tipomovimiento WHERE tmoCaja = pCaja AND tmoDebe = pDebe
   ORDER BY tmoDescripcion, tmoTipoMovimientoId;
END$$

CREATE OR REPLACE PROCEDURE getTipoMovimientoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tmoDescripcion, tmoAdelanto, tmoDebe, tmoCaja FROM vel_tipomovimiento WHERE tmoTipoMovimientoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getQtyTipoMovimientosByTipoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_movimientos WHERE tmoTipoMovimientoId = pId;
END$$

-- The advance flag is kept only for cash-box expense types.
CREATE OR REPLACE PROCEDURE addCajaBancoTipoMovimiento(IN descrip VARCHAR(255), IN debe INT, IN caja INT, IN adelanto INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(descrip), '') = '' OR debe NOT IN (0, 1) OR caja NOT IN (0, 1) THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(descrip)) > 50 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_tipomovimiento (tmoDescripcion, tmoDebe, tmoCaja, tmoAdelanto)
    VALUES (TRIM(descrip), debe, caja, IF(debe = 1 AND caja = 1 AND IFNULL(adelanto, 0) <> 0, 1, 0));
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateTipoMovimiento(IN pId INT, IN pDescripcion VARCHAR(255), IN pAdelanto INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_tipomovimiento WHERE tmoTipoMovimientoId = pId) THEN SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF IFNULL(TRIM(pDescripcion), '') = '' THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF CHAR_LENGTH(TRIM(pDescripcion)) > 50 THEN SELECT -2 AS Resultado; LEAVE proc; END IF;
  UPDATE vel_tipomovimiento
     SET tmoDescripcion = TRIM(pDescripcion),
         tmoAdelanto = IF(tmoDebe = 1 AND tmoCaja = 1 AND IFNULL(pAdelanto, 0) <> 0, 1, 0)
   WHERE tmoTipoMovimientoId = pId;
  SELECT pId AS Resultado;
END$$

-- A type used by movements or documents, or one the system itself uses, is not deleted; it
-- leaves the groups it belonged to.
CREATE OR REPLACE PROCEDURE deleteTipoMovimiento(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vSistema TINYINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -6 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnCajaBancoGestionCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT tmoSistema INTO vSistema FROM vel_tipomovimiento WHERE tmoTipoMovimientoId = pId FOR UPDATE;
  IF vSistema IS NULL THEN IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM vel_movimientos WHERE tmoTipoMovimientoId = pId) THEN IF vPropia THEN ROLLBACK; END IF; SELECT -3 AS Resultado; LEAVE proc; END IF;
  IF vSistema <> 0 THEN IF vPropia THEN ROLLBACK; END IF; SELECT -6 AS Resultado; LEAVE proc; END IF;
  DELETE FROM vel_grupotipomovimientodetalle WHERE tmoTipoMovimientoId = pId;
  DELETE FROM vel_tipomovimiento WHERE tmoTipoMovimientoId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pId AS Resultado;
END$$

-- Lists the cash windows fill.
CREATE OR REPLACE PROCEDURE getFormaDeCobro()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoFormaCobroId, fcoDescripcion FROM vel_formacobro WHERE fcoDeshabilitar = 0 ORDER BY fcoFormaCobroId;
END$$

CREATE OR REPLACE PROCEDURE getCentrosCostos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cenCentroCostoId, cenNombre FROM vel_centrocosto ORDER BY cenCentroCostoId;
END$$

CREATE OR REPLACE PROCEDURE getTipoProveedor()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpvTipoProveedorId, tpvDescrip FROM vel_tipoproveedor ORDER BY tpvDescrip;
END$$

-- Suppliers by name; pOrden is kept for the callers' sake.
CREATE OR REPLACE PROCEDURE getProveedores(IN pOrden INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT proProveedorId, proNombre FROM vel_proveedores ORDER BY proNombre, proProveedorId;
END$$
DELIMITER ;
