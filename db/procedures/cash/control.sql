DELIMITER $$
-- Daily control of the cash boxes and the working rows of the control reports.

CREATE OR REPLACE PROCEDURE getCajaBancoControlada(IN pCajaId INT, IN pFecha DATE)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ccoControlo FROM vel_cajacontrol WHERE cajCajaId = pCajaId AND ccoFecha = pFecha;
END$$

-- Stores the marks of one cash box for the days sent (<File Fecha="yyyymmdd" Controlo="0|1" />);
-- days not sent keep their marks. Joins the caller's transaction when one is open (the program
-- saves every box of the grid in one), otherwise runs its own. Answers the box id or a negative
-- code: -1 the save failed, -5 not a cash box, -20 no right.
CREATE OR REPLACE PROCEDURE addCajaBancoControlCaja(IN pCajaId INT, IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancosControlCajas') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_cajas WHERE cajCajaId = pCajaId AND cajTipo = 1) THEN SELECT -5 AS Resultado; LEAVE proc; END IF;
  CALL setXmlFilas('control', IFNULL(RenglonesXML, '<ROOT></ROOT>'), 'File');
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'control' AND fnXmlFecha(xfXml, 'Fecha') IS NULL) THEN
    SELECT -1 AS Resultado; LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_cajacontrol (cajCajaId, ccoFecha, ccoControlo)
    SELECT pCajaId, fnXmlFecha(xfXml, 'Fecha'), IF(IFNULL(fnXmlEntero(xfXml, 'Controlo'), 0) <> 0, 1, 0)
      FROM tmpXmlFilas WHERE xfLista = 'control' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE ccoControlo = VALUES(ccoControlo), audFecCrea = NOW(),
                            audUser = SUBSTRING_INDEX(USER(), '@', 1);
  IF vPropia THEN COMMIT; END IF;
  SELECT pCajaId AS Resultado;
END$$

-- Report preparations: the report runtime calls them with its window's session key first; they
-- replace that key's rows in one transaction, without gap locks, so that workstations preparing
-- at once never wait on each other.
CREATE OR REPLACE PROCEDURE RptCajaBancoControlCajas(IN pSesion CHAR(36) CHARACTER SET ascii, IN pDesde DATE, IN pHasta DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF vPropia THEN SET TRANSACTION ISOLATION LEVEL READ COMMITTED; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_rptcajabancocontrol WHERE rptSesion = pSesion;
  INSERT INTO vel_rptcajabancocontrol (rptSesion, cajCajaId, cajDescripcion, rcbFecha, rcbControlo)
    WITH RECURSIVE dias (d) AS (
      SELECT pDesde FROM DUAL WHERE pDesde <= pHasta
      UNION ALL SELECT d + INTERVAL 1 DAY FROM dias WHERE d < pHasta)
    SELECT pSesion, c.cajCajaId, c.cajDescripcion, dias.d, IFNULL(cc.ccoControlo, 0)
      FROM dias
      CROSS JOIN vel_cajas c
      LEFT JOIN vel_cajacontrol cc ON cc.cajCajaId = c.cajCajaId AND cc.ccoFecha = dias.d
     WHERE c.cajTipo = 1 AND DAYOFWEEK(dias.d) <> 1;
  IF vPropia THEN COMMIT; END IF;
END$$

-- The box control and general summary reports: the box's balance before the range and its
-- confirmed movements within it; a range without movements keeps one row with the balance.
-- Both reads go by the box and the date (join order and index written down): started from the
-- cost centre, a plan the statistics sometimes prefer, they read every movement of the centre.
CREATE OR REPLACE PROCEDURE RptInformeControlCajas(IN pSesion CHAR(36) CHARACTER SET ascii, IN pDesde DATE, IN pHasta DATE, IN pCajaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vSaldo DECIMAL(19,4);
  DECLARE vCaja VARCHAR(100);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  SELECT cajDescripcion INTO vCaja FROM vel_cajas WHERE cajCajaId = pCajaId;
  -- The balance before the range: the box's stored balance (every confirmed movement) less the
  -- confirmed movements dated from the range's first day on, so the cost follows the range, not
  -- the box's age.
  SELECT IFNULL(SUM(salSaldoActual), 0) INTO vSaldo FROM vel_saldos WHERE cajCajaId = pCajaId;
  SELECT vSaldo - IFNULL(SUM(movDebe - movHaber), 0) INTO vSaldo
    FROM vel_movimientos FORCE INDEX (ix_mov_caja_fecha) WHERE cajCajaId = pCajaId AND movConfirmado = 1 AND movFecha >= pDesde;
  IF vPropia THEN SET TRANSACTION ISOLATION LEVEL READ COMMITTED; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_rptinformecontrolcajas WHERE rptSesion = pSesion;
  INSERT INTO vel_rptinformecontrolcajas (rptSesion, ricRenglon, cajCajaId, cajDescripcion, ricFechaDesde, ricFechaHasta,
                                          ricSaldoAnterior, movMovimientosId, movFecha, cenCentroCostoId, cenNombre,
                                          fcoDescripcion, monDescrip, tmoDescripcion, movDebe, movHaber, movDescripcion)
    SELECT STRAIGHT_JOIN pSesion, ROW_NUMBER() OVER (ORDER BY m.movFecha, m.movMovimientosId), pCajaId, IFNULL(vCaja, ''), pDesde, pHasta,
           vSaldo, m.movMovimientosId, m.movFecha, m.cenCentroCostoId, ce.cenNombre, f.fcoDescripcion, mo.monDescrip,
           t.tmoDescripcion, m.movDebe, m.movHaber, m.movDescripcion
      FROM vel_movimientos m FORCE INDEX (ix_mov_caja_fecha)
      JOIN vel_centrocosto ce ON ce.cenCentroCostoId = m.cenCentroCostoId
      JOIN vel_formacobro f ON f.fcoFormaCobroId = m.fcoFormaCobroId
      LEFT JOIN vel_monedas mo ON mo.monMonedasId = m.monMonedasId
      LEFT JOIN vel_tipomovimiento t ON t.tmoTipoMovimientoId = m.tmoTipoMovimientoId
     WHERE m.cajCajaId = pCajaId AND m.movConfirmado = 1
       AND m.movFecha >= pDesde AND m.movFecha < pHasta + INTERVAL 1 DAY;
  IF ROW_COUNT() = 0 THEN
    INSERT INTO vel_rptinformecontrolcajas (rptSesion, ricRenglon, cajCajaId, cajDescripcion, ricFechaDesde, ricFechaHasta, ricSaldoAnterior)
      VALUES (pSesion, 1, pCajaId, IFNULL(vCaja, ''), pDesde, pHasta, vSaldo);
  END IF;
  IF vPropia THEN COMMIT; END IF;
END$$
DELIMITER ;
