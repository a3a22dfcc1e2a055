DELIMITER $$
-- A save sent again after its answer was lost stores nothing twice. The program sets the save key
-- of each saving call on its session (@qvClaveGuardado) right before the CALL, and sends the same
-- key again with the same call after the connection was lost. A document's saving procedure:
--   DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();   -- first, before anything it calls
--   ... inside its transaction, before storing:
--   CALL getGuardadoPrevio(vClave, 'vel_...', vPrevio);     -- what that key stored, if anything
--   IF vPrevio IS NOT NULL THEN ... answer vPrevio as the save would ... END IF;
--   ... after storing, before its commit:
--   CALL setGuardadoHecho(vClave, vNuevoId);

-- The key of the call, taken once: a procedure that the saving one calls sees none. Now and then,
-- outside any transaction (before the save opens its own), the caller's keys of days ago go:
-- their answers were read long since.
CREATE OR REPLACE FUNCTION fnGuardadoClave() RETURNS VARCHAR(40) CHARACTER SET ascii
  NOT DETERMINISTIC MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the saving procedures
BEGIN
  DECLARE vClave VARCHAR(40) CHARACTER SET ascii DEFAULT NULLIF(TRIM(LEFT(@qvClaveGuardado, 40)), '');
  SET @qvClaveGuardado = NULL;
  IF vClave IS NOT NULL AND @@in_transaction = 0 AND RAND() < 0.01 THEN
    DELETE FROM vel_guardados WHERE gdaLogin = fnLoginSesion() AND gdaFecha < NOW() - INTERVAL 3 DAY LIMIT 100;
  END IF;
  RETURN vClave;
END$$

-- The id the key already stored (NULL when none). The key's row is taken under its lock inside the
-- caller's transaction: a first attempt still running on the server (its client gone) is waited
-- for, and its outcome decides. Keys are the calling login's own: another login's key finds
-- nothing and stores nothing.
CREATE OR REPLACE PROCEDURE getGuardadoPrevio(IN pClave VARCHAR(40) CHARACTER SET ascii, IN pTabla VARCHAR(64),
                                              OUT pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the saving procedures
BEGIN
  SET pId = NULL;
  IF pClave IS NOT NULL THEN
    IF @@in_transaction = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La clave del guardado se toma dentro de una transacción';
    END IF;
    INSERT INTO vel_guardados (gdaClave, gdaLogin, gdaTabla) VALUES (pClave, fnLoginSesion(), pTabla)
      ON DUPLICATE KEY UPDATE gdaClave = gdaClave;
    SELECT gdaId INTO pId FROM vel_guardados
     WHERE gdaClave = pClave AND gdaLogin = fnLoginSesion() AND gdaTabla = pTabla
       FOR UPDATE;
  END IF;
END$$

-- Records the document the key stored, in the same transaction as the document.
CREATE OR REPLACE PROCEDURE setGuardadoHecho(IN pClave VARCHAR(40) CHARACTER SET ascii, IN pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the saving procedures
BEGIN
  IF pClave IS NOT NULL AND pId > 0 THEN
    UPDATE vel_guardados SET gdaId = pId WHERE gdaClave = pClave AND gdaLogin = fnLoginSesion();
  END IF;
END$$
DELIMITER ;
