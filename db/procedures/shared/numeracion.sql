DELIMITER $$
-- Document numbering on the server. A series is a document kind (vel_tipodocumento), a point of
-- sale and an invoice type (0 for a series that does not depend on them). Numbers are taken
-- inside the saving procedure's transaction: the series row stays locked until that transaction
-- ends, so two workstations never get the same number, and a rollback gives the number back.
-- The kind is taken in the series key's own character set (ascii): compared as utf8mb4 the key
-- could not be used, and a statement would read, and lock, every series.

-- Takes the next number of a series: creates the series at 1 when it does not exist yet.
CREATE OR REPLACE PROCEDURE setNumeracionSiguiente(IN pTipoDocumento VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin, IN pPuntoVenta INT,
                                                   IN pTipoFactura INT, OUT pNumero BIGINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the saving procedures
BEGIN
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La numeración se toma dentro de una transacción';
  END IF;
  -- One statement both creates and advances the row, and leaves it locked.
  INSERT INTO vel_numeracion (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, numUltimo, numActualizado)
    VALUES (pTipoDocumento, IFNULL(pPuntoVenta, 0), IFNULL(pTipoFactura, 0), 1, NOW())
    ON DUPLICATE KEY UPDATE numUltimo = numUltimo + 1, numActualizado = NOW();
  SELECT numUltimo INTO pNumero
    FROM vel_numeracion
   WHERE tdoTipoDocumentoId = pTipoDocumento AND pvtPuntoVentaId = IFNULL(pPuntoVenta, 0)
     AND tpfTipoFacturaId = IFNULL(pTipoFactura, 0)
     FOR UPDATE;
END$$

-- Records a number given from outside (typed for a pre-printed form, returned by a fiscal
-- printer, authorised by the tax agency): the series goes on from the highest number used.
CREATE OR REPLACE PROCEDURE setNumeracionUsado(IN pTipoDocumento VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin, IN pPuntoVenta INT,
                                               IN pTipoFactura INT, IN pNumero BIGINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the saving procedures
BEGIN
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La numeración se toma dentro de una transacción';
  END IF;
  INSERT INTO vel_numeracion (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, numUltimo, numActualizado)
    VALUES (pTipoDocumento, IFNULL(pPuntoVenta, 0), IFNULL(pTipoFactura, 0), pNumero, NOW())
    ON DUPLICATE KEY UPDATE numUltimo = GREATEST(numUltimo, VALUES(numUltimo)), numActualizado = NOW();
  -- The proposals (vel_numeracionpropuesta) are not looked up by number here: removing a number's
  -- row that is not there would lock, until the save commits, the gap where proposals are written.
  -- A used number is nobody's proposal any more (fnEmisionPropuestaVigente); the row of the
  -- document that used it goes with that document's numbering ("setVentasNroFactura") or once lapsed.
END$$

-- Takes the next cheque number of one of the firm's chequebooks: one past the last number it
-- gave (chaUltimoNro, read under the chequebook's row lock, which stays until the caller's
-- transaction ends, so a rollback gives the number back) and past any number already stored in
-- the chequebook. A disabled chequebook, or one whose cheques are all given, is refused. The
-- unique key on (chequebook, number) of vel_cheques stops a number given twice in any case.
CREATE OR REPLACE PROCEDURE setChequeraNumeroSiguiente(IN pChequeraId INT, OUT pNumero BIGINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the saving procedures
BEGIN
  DECLARE vUltimo, vInicial BIGINT;
  DECLARE vCant INT;
  DECLARE vDeshabilitada TINYINT;
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La numeración se toma dentro de una transacción';
  END IF;
  SET pNumero = NULL;
  SELECT chaUltimoNro, chaNroInicial, chaCantCheques, chaDeshabilitada INTO vUltimo, vInicial, vCant, vDeshabilitada
    FROM vel_chequeras WHERE chaChequeraId = pChequeraId FOR UPDATE;
  IF vInicial IS NULL OR vDeshabilitada <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La chequera no existe o está deshabilitada';
  END IF;
  SET pNumero = GREATEST(IFNULL(vUltimo, 0), vInicial - 1,
                         IFNULL((SELECT MAX(CAST(cheNroCheque AS UNSIGNED)) FROM vel_cheques
                                  WHERE chaChequeraId = pChequeraId AND cheNroCheque REGEXP '^[0-9]+$'), 0)) + 1;
  IF pNumero >= vInicial + vCant THEN
    SET pNumero = NULL;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A la chequera no le quedan cheques';
  END IF;
  UPDATE vel_chequeras SET chaUltimoNro = pNumero WHERE chaChequeraId = pChequeraId;
END$$

-- The name of the cluster node this session works on ('' on a single server), recorded with each
-- proposal row it writes. Read once a server session (a workstation that moves to another node
-- opens a new one there, which reads it again).
CREATE OR REPLACE FUNCTION fnNumeracionNodo()
  RETURNS VARCHAR(64) CHARACTER SET ascii COLLATE ascii_bin
  READS SQL DATA
BEGIN
  IF @qvNumeracionNodo IS NULL THEN
    SELECT IF(IFNULL(MAX(IF(VARIABLE_NAME = 'WSREP_ON', VARIABLE_VALUE, NULL)), 'OFF') = 'ON',
              IFNULL(MAX(IF(VARIABLE_NAME = 'WSREP_NODE_NAME', VARIABLE_VALUE, NULL)), ''), '')
      INTO @qvNumeracionNodo
      FROM information_schema.GLOBAL_VARIABLES WHERE VARIABLE_NAME IN ('WSREP_ON', 'WSREP_NODE_NAME');
  END IF;
  RETURN CONVERT(@qvNumeracionNodo USING ascii);
END$$

-- The number a series would give next, without taking it (to propose a number on screen).
CREATE OR REPLACE FUNCTION fnNumeracionProxima(pTipoDocumento VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin, pPuntoVenta INT, pTipoFactura INT)
  RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT numUltimo FROM vel_numeracion
                  WHERE tdoTipoDocumentoId = pTipoDocumento AND pvtPuntoVentaId = IFNULL(pPuntoVenta, 0)
                    AND tpfTipoFacturaId = IFNULL(pTipoFactura, 0)), 0) + 1;
END$$
DELIMITER ;
