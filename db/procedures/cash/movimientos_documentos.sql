DELIMITER $$
-- The cash and bank documents that only move money: cash income and expense, bank extraction
-- and deposit. Each save parses its lines into temporary tables and checks them first, then,
-- in one transaction (or under a savepoint of the caller's), writes the document, changes the
-- values it moves (cheques, deposit receipts and card coupons), and writes its movements last,
-- through setMovimientoCaja, in the order of the balance rows they touch (box, cost centre, form
-- of payment, currency), so two documents never wait on each other in a circle.
--
-- Result codes (the first column of the one row answered): the new document's id, or
--   -1 the save failed, -27 a line is not valid (kind, amount, a reference that does not exist),
--   -8 the document has no lines, -16 a box is not one of the caller's (or not of the kind),
--   -20 the caller lacks the window's menu code, -21 a box has not the money that leaves it,
--   -22 a value is no longer in the box it is taken from, -24 the own cheque's number is
--   already used on its chequebook, -25 origin and destination are the same box,
--   -26 the chequebook is not one of the account's.
-- A lock wait timeout (1205) or a deadlock (1213) reaches the caller, which runs it again.

-- Whether the box exists, is of the kind (1 cash box, 0 bank account, NULL any) and is bound to
-- the calling login.
CREATE OR REPLACE FUNCTION fnCajaBancoCajaDelUsuario(pCajaId INT, pTipo INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_cajas c
                   JOIN vel_cajausuarios u ON u.cajCajaId = c.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
                  WHERE c.cajCajaId = pCajaId AND (pTipo IS NULL OR c.cajTipo = pTipo));
END$$

-- The movements a document is about to write: the caller fills tmpCbMov, then calls
-- setCajaBancoMovimientosGrabar.
CREATE OR REPLACE PROCEDURE setCajaBancoMovimientosNuevos()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpCbMov;
  CREATE TEMPORARY TABLE tmpCbMov (
    tmNro        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    tmCaja       INT NOT NULL,
    tmCentro     INT NOT NULL,
    tmForma      INT NOT NULL,
    tmMoneda     INT NULL,
    tmDebe       DECIMAL(19,4) NOT NULL DEFAULT 0,
    tmHaber      DECIMAL(19,4) NOT NULL DEFAULT 0,
    tmTipo       INT NULL,
    tmTpf        INT NULL,
    tmFecha      DATETIME NULL,
    tmDesc       VARCHAR(4000) NULL,
    tmComp       VARCHAR(20) NULL,
    tmConfirmado TINYINT NOT NULL DEFAULT 1,
    tmControl    TINYINT NOT NULL DEFAULT 0,
    tmCheque     INT NULL,
    tmDpb        INT NULL,
    tmTjc        INT NULL,
    tmCin        INT NULL,
    tmCeg        INT NULL,
    tmBex        INT NULL,
    tmBdp        INT NULL,
    tmTfe        INT NULL,
    tmMov        INT NULL
  ) ENGINE=InnoDB;
END$$

-- Writes the movements of tmpCbMov through setMovimientoCaja, in balance-row order, and sets
-- their links. pResultado: 0, or -21 when a box lacks the money (the caller rolls back).
CREATE OR REPLACE PROCEDURE setCajaBancoMovimientosGrabar(OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
proc: BEGIN
  DECLARE vFin TINYINT DEFAULT 0;
  DECLARE vNro, vCaja, vCentro, vForma, vMoneda, vTipo, vTpf, vMov INT;
  DECLARE vDebe, vHaber DECIMAL(19,4);
  DECLARE vFecha DATETIME;
  DECLARE vDesc VARCHAR(4000);
  DECLARE vComp VARCHAR(20);
  DECLARE vConf, vControl TINYINT;
  DECLARE cur CURSOR FOR
    SELECT tmNro, tmCaja, tmCentro, tmForma, tmMoneda, tmDebe, tmHaber, tmTipo, tmTpf, tmFecha, tmDesc, tmComp,
           tmConfirmado, tmControl
      FROM tmpCbMov ORDER BY tmCaja, tmCentro, tmForma, IFNULL(tmMoneda, 0), tmNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  SET pResultado = 0;
  OPEN cur;
  movs: LOOP
    FETCH cur INTO vNro, vCaja, vCentro, vForma, vMoneda, vDebe, vHaber, vTipo, vTpf, vFecha, vDesc, vComp, vConf, vControl;
    IF vFin = 1 THEN LEAVE movs; END IF;
    CALL setMovimientoCaja(vCaja, vCentro, vForma, vMoneda, vDebe, vHaber, vTipo, vTpf, vFecha, vDesc, vComp, vConf,
                           vControl, vMov);
    IF vMov IS NULL OR vMov <= 0 THEN
      SET pResultado = -21;
      LEAVE movs;
    END IF;
    UPDATE tmpCbMov SET tmMov = vMov WHERE tmNro = vNro;
  END LOOP;
  CLOSE cur;
  IF pResultado = 0 THEN
    UPDATE vel_movimientos m JOIN tmpCbMov t ON t.tmMov = m.movMovimientosId
       SET m.cheChequeId = t.tmCheque, m.dpbDepositoBancoID = t.tmDpb, m.tjcTarjetaId = t.tmTjc,
           m.cinCajaIngresoId = t.tmCin, m.cegCajaEgresoId = t.tmCeg, m.bexBancoExtraccionId = t.tmBex,
           m.bdpBancoDepositoId = t.tmBdp, m.tfeTransferenciaId = t.tmTfe;
  END IF;
END$$

-- The moment a movement of a typed day is stored at: that day at the time of the save, as every
-- other movement carries its time, so that a day's movements list in the order they were made
-- (a bare day would be 00:00:00 and list first).
CREATE OR REPLACE FUNCTION fnCajaBancoMomentoDelDia(pDia DATE) RETURNS DATETIME
  NOT DETERMINISTIC NO SQL SQL SECURITY INVOKER
  RETURN TIMESTAMP(pDia, CURTIME())$$

-- ---------------------------------------------------------------------------------------------
-- Lists of the movement windows.

-- Movement types of a kind of box (1 cash box, 0 bank account) and direction (1 out, 0 in).
CREATE OR REPLACE PROCEDURE getCajaBancoTipoMovimiento(IN pCaja INT, IN pDebe INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getMotivosMovimientosByTipo(pCaja, pDebe)$$

-- Forms of payment: all, those of a cash income, of a bank extraction, of a transfer.
CREATE OR REPLACE PROCEDURE getCajaBancoFormaCobro()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoFormaCobroId, fcoDescripcion, fcoTipoBanco FROM vel_formacobro WHERE fcoDeshabilitar = 0
   ORDER BY fcoFormaCobroId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoFormaCobroIngresoCaja()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoFormaCobroId, fcoDescripcion, fcoTipoBanco FROM vel_formacobro
   WHERE fcoDeshabilitar = 0 AND fcoIngresoCaja = 1 AND fcoTipoBanco IN (0, 1, 3, 4, 6)
   ORDER BY fcoFormaCobroId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoFormaCobroExtraccionBanco()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoFormaCobroId, fcoDescripcion, fcoTipoBanco FROM vel_formacobro
   WHERE fcoDeshabilitar = 0 AND fcoExtraccionBanco = 1
   ORDER BY fcoFormaCobroId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoFormaCobroTransferencia()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoFormaCobroId, fcoDescripcion, fcoTipoBanco FROM vel_formacobro
   WHERE fcoDeshabilitar = 0 AND fcoTransferencia = 1 AND fcoTipoBanco IN (0, 1, 3, 4, 6, 7)
   ORDER BY fcoFormaCobroId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoMontoByChequeId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cheMonto FROM vel_cheques WHERE cheChequeId = pId;
END$$

-- The latest documents of the caller's boxes, newest first (the user argument is not used).
CREATE OR REPLACE PROCEDURE getCajaBancoIngresoUltimos(IN pCantidad INT, IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vLimite INT DEFAULT LEAST(GREATEST(IFNULL(pCantidad, 10), 1), 1000);
  SELECT i.cinCajaIngresoId, i.cinFecha, c.cajDescripcion, i.audUser, i.cinMonto
    FROM vel_cajaingreso i
    JOIN vel_cajas c ON c.cajCajaId = i.cajCajaId
    JOIN vel_cajausuarios u ON u.cajCajaId = i.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   ORDER BY i.cinCajaIngresoId DESC
   LIMIT vLimite;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoEgresosUltimos(IN pCantidad INT, IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vLimite INT DEFAULT LEAST(GREATEST(IFNULL(pCantidad, 10), 1), 1000);
  SELECT e.cegCajaEgresoId, e.cegFecha, c.cajDescripcion AS cegDesc, e.audUser, e.cegMonto
    FROM vel_cajaegreso e
    JOIN vel_cajas c ON c.cajCajaId = e.cajCajaId
    JOIN vel_cajausuarios u ON u.cajCajaId = e.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   ORDER BY e.cegCajaEgresoId DESC
   LIMIT vLimite;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoIngresoUltimosBanco(IN pCantidad INT, IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vLimite INT DEFAULT LEAST(GREATEST(IFNULL(pCantidad, 10), 1), 1000);
  SELECT d.bdpBancoDepositoId, d.bdpFecha, c.cajDescripcion, d.audUser, d.bdpImporte
    FROM vel_bancodeposito d
    JOIN vel_cajas c ON c.cajCajaId = d.cajCajaId
    JOIN vel_cajausuarios u ON u.cajCajaId = d.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   ORDER BY d.bdpBancoDepositoId DESC
   LIMIT vLimite;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoEgresosUltimosBancos(IN pCantidad INT, IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vLimite INT DEFAULT LEAST(GREATEST(IFNULL(pCantidad, 10), 1), 1000);
  SELECT x.bexBancoExtraccionId, x.bexFecha, c.cajDescripcion, x.audUser, x.bexMonto AS movHaber
    FROM vel_bancoextraccion x
    JOIN vel_cajas c ON c.cajCajaId = x.cajCajaId
    JOIN vel_cajausuarios u ON u.cajCajaId = x.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   ORDER BY x.bexBancoExtraccionId DESC
   LIMIT vLimite;
END$$

-- ---------------------------------------------------------------------------------------------
-- Cash income: the lines of CashIncomeLinesXml into one box of the caller. Cheques enter the
-- box's portfolio; deposit receipts and card coupons are held in it until credited.
CREATE OR REPLACE PROCEDURE addCajaBancoAddIngresos(IN XMLIngresos LONGTEXT, IN CajaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -27;
  DECLARE vId, vRes, vCant, vFin, vNro, vKind, vForma, vCentro, vBanco, vCheque, vDep INT;
  DECLARE vTotal, vMonto DECIMAL(19,4);
  DECLARE vComp VARCHAR(20);
  DECLARE vDesc VARCHAR(4000);
  DECLARE cur CURSOR FOR SELECT tiNro, tiKind, tiForma, tiCentro, tiBanco, tiMonto, tiComp, tiDesc FROM tmpCbIngreso ORDER BY tiNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; ELSEIF @@in_transaction THEN ROLLBACK TO SAVEPOINT qvCajaIngreso; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancosRegistrarIngreso') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT fnCajaBancoCajaDelUsuario(CajaId, 1) THEN SELECT -16 AS Resultado; LEAVE proc; END IF;

  CALL setXmlFilas('ingreso', XMLIngresos, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpCbIngreso;
  CREATE TEMPORARY TABLE tmpCbIngreso (
    tiNro INT NOT NULL PRIMARY KEY, tiMotivo INT NULL, tiForma INT NULL, tiKind INT NULL, tiMonto DECIMAL(19,4) NULL,
    tiComp VARCHAR(20) NULL, tiDesc VARCHAR(4000) NULL, tiBanco INT NULL, tiNroCheque VARCHAR(20) NULL,
    tiLocalidad VARCHAR(100) NULL, tiFecEmi DATE NULL, tiFecCob DATE NULL, tiTitular VARCHAR(100) NULL, tiCentro INT NULL,
    tiCiudad INT NULL, tiCuit VARCHAR(15) NULL, tiSuc VARCHAR(20) NULL, tiCta VARCHAR(50) NULL, tiTipoCheque INT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpCbIngreso
    SELECT xfNro, NULLIF(fnXmlEntero(xfXml, 'vMotivoId'), 0), fnXmlEntero(xfXml, 'vTipodeValorId'), NULL,
           fnXmlDecimal(xfXml, 'vMonto'), LEFT(fnXmlTexto(xfXml, 'vNroComprobante'), 20), fnXmlTexto(xfXml, 'vDescripcion'),
           NULLIF(fnXmlEntero(xfXml, 'vBancoId'), 0), LEFT(fnXmlTexto(xfXml, 'vNroCheque'), 20),
           LEFT(NULLIF(fnXmlTexto(xfXml, 'vLocalidad'), ''), 100), fnXmlFecha(xfXml, 'vFechaEmi'), fnXmlFecha(xfXml, 'vFechaCob'),
           LEFT(NULLIF(fnXmlTexto(xfXml, 'vTitular'), ''), 100), fnXmlEntero(xfXml, 'vTipoDocId'),
           NULLIF(fnXmlEntero(xfXml, 'vCiudadId'), 0), LEFT(NULLIF(fnXmlTexto(xfXml, 'vCUIT'), ''), 15),
           LEFT(NULLIF(fnXmlTexto(xfXml, 'vSuc'), ''), 20), LEFT(NULLIF(fnXmlTexto(xfXml, 'vNroCta'), ''), 50),
           NULLIF(fnXmlEntero(xfXml, 'TipoChequeId'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'ingreso';
  SELECT COUNT(*), SUM(tiMonto) INTO vCant, vTotal FROM tmpCbIngreso;
  IF vCant = 0 THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  UPDATE tmpCbIngreso t JOIN vel_formacobro f ON f.fcoFormaCobroId = t.tiForma SET t.tiKind = f.fcoTipoBanco;
  -- Every line: a known kind, an amount, a cost centre and what its kind names.
  IF EXISTS (SELECT 1 FROM tmpCbIngreso t
              WHERE t.tiKind IS NULL OR t.tiKind NOT IN (0, 1, 3, 4, 6) OR IFNULL(t.tiMonto, 0) <= 0
                 OR NOT EXISTS (SELECT 1 FROM vel_centrocosto c WHERE c.cenCentroCostoId = t.tiCentro)
                 OR (t.tiMotivo IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vel_tipomovimiento m WHERE m.tmoTipoMovimientoId = t.tiMotivo))
                 OR (t.tiKind = 1 AND (NOT EXISTS (SELECT 1 FROM vel_bancos b WHERE b.banBancoId = t.tiBanco)
                                       OR IFNULL(t.tiNroCheque, '') = '' OR t.tiFecCob IS NULL))
                 OR (t.tiKind = 3 AND NOT EXISTS (SELECT 1 FROM vel_cajas c WHERE c.cajCajaId = t.tiBanco AND c.cajTipo = 0))
                 OR (t.tiKind = 4 AND NOT EXISTS (SELECT 1 FROM vel_monedas m WHERE m.monMonedasId = t.tiBanco))
                 OR (t.tiKind = 6 AND (t.tiCentro <> 1 OR NOT EXISTS (SELECT 1 FROM vel_tarjetas j WHERE j.tjcTarjetaId = t.tiBanco)))) THEN
    SELECT -27 AS Resultado; LEAVE proc;
  END IF;

  IF vPropia THEN START TRANSACTION; ELSE SAVEPOINT qvCajaIngreso; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_cajaingreso', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SET vCodigo = -1;
  INSERT INTO vel_cajaingreso (cajCajaId, cinFecha, cinMonto) VALUES (CajaId, CURDATE(), vTotal);
  SET vId = LAST_INSERT_ID();
  CALL setCajaBancoMovimientosNuevos();
  OPEN cur;
  lineas: LOOP
    FETCH cur INTO vNro, vKind, vForma, vCentro, vBanco, vMonto, vComp, vDesc;
    IF vFin = 1 THEN LEAVE lineas; END IF;
    SET vCheque = NULL, vDep = NULL;
    IF vKind = 1 THEN
      INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheSucursal, cheNroCta, cheLocalidad, cddCiudadId, cheTitular, cheCuit,
                               cheFachaEmision, cheFechaCobro, cheMonto, cheTipoChequeId, cenCentroCostoId, cajCajaId, cheEnCartera)
        SELECT tiBanco, tiNroCheque, tiSuc, tiCta, tiLocalidad, tiCiudad, tiTitular, tiCuit, tiFecEmi, tiFecCob, tiMonto,
               tiTipoCheque, tiCentro, CajaId, 1
          FROM tmpCbIngreso WHERE tiNro = vNro;
      SET vCheque = LAST_INSERT_ID();
    ELSEIF vKind IN (3, 6) THEN
      INSERT INTO vel_depositobanco (cajCajaId, fcoFormaCobroId, tjcTarjetaId, dpbNroComprobante, dpbFechaIngreso, dpbFechaCobro,
                                     dpbMonto, dpbDescrip, cenCentroCostoId)
        SELECT CajaId, tiForma, IF(vKind = 6, tiBanco, NULL), NULLIF(tiNroCheque, ''), IF(vKind = 6, IFNULL(tiFecEmi, CURDATE()), CURDATE()),
               IF(vKind = 3, IFNULL(tiFecCob, CURDATE()), NULL), tiMonto,
               LEFT(IF(vKind = 3, (SELECT cajDescripcion FROM vel_cajas WHERE cajCajaId = tiBanco), tiDesc), 256), tiCentro
          FROM tmpCbIngreso WHERE tiNro = vNro;
      SET vDep = LAST_INSERT_ID();
    END IF;
    INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmMoneda, tmDebe, tmTipo, tmFecha, tmDesc, tmComp, tmCheque, tmDpb, tmTjc, tmCin)
      SELECT CajaId, tiCentro, tiForma, IF(vKind = 4, tiBanco, NULL), tiMonto, tiMotivo, NOW(), tiDesc, tiComp, vCheque, vDep,
             IF(vKind = 6, tiBanco, NULL), vId
        FROM tmpCbIngreso WHERE tiNro = vNro;
  END LOOP;
  CLOSE cur;
  CALL setCajaBancoMovimientosGrabar(vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaIngreso; END IF;
    SELECT vRes AS Resultado; LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Whether a form of payment is held value by value (cheques received, deposit receipts, card
-- coupons): such a form's balance is the sum of the values the box holds, so money of it leaves
-- a box only as a named value, never as a typed amount.
CREATE OR REPLACE FUNCTION fnCajaBancoFormaPorValor(pForma INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_formacobro WHERE fcoFormaCobroId = pForma AND fcoTipoBanco IN (1, 3, 6));
END$$

-- ---------------------------------------------------------------------------------------------
-- Cash expense: typed lines (ChequeId 0) take money out of the caller's box, never below its
-- balance, and never of a form held value by value; cheque lines take cheques out of its
-- portfolio (each at its own amount) on a form of cheques received.
CREATE OR REPLACE PROCEDURE addCajaBancoAddEgresos(IN pcajCajaId INT, IN pmovHaber DECIMAL(19,4), IN XMLCheques LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -27;
  DECLARE vId, vRes, vCant, vCheques INT;
  DECLARE vTotal DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; ELSEIF @@in_transaction THEN ROLLBACK TO SAVEPOINT qvCajaEgreso; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancosRegistrarEgreso') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT fnCajaBancoCajaDelUsuario(pcajCajaId, 1) THEN SELECT -16 AS Resultado; LEAVE proc; END IF;

  CALL setXmlFilas('egreso', XMLCheques, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpCbEgreso;
  CREATE TEMPORARY TABLE tmpCbEgreso (
    teNro INT NOT NULL PRIMARY KEY, teCheque INT NULL, teForma INT NULL, teTipo INT NULL, teCentro INT NULL,
    teMonto DECIMAL(19,4) NULL, teComp VARCHAR(20) NULL, teDesc VARCHAR(4000) NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpCbEgreso
    SELECT xfNro, NULLIF(fnXmlEntero(xfXml, 'ChequeId'), 0), fnXmlEntero(xfXml, 'pfcoFormaCobroId'),
           NULLIF(fnXmlEntero(xfXml, 'ptmoTipoMovimientoId'), 0), fnXmlEntero(xfXml, 'pCentroId'), fnXmlDecimal(xfXml, 'MontoCheque'),
           LEFT(fnXmlTexto(xfXml, 'pmovNroComprobante'), 20), fnXmlTexto(xfXml, 'pmovDescripcion')
      FROM tmpXmlFilas WHERE xfLista = 'egreso';
  SELECT COUNT(*), COUNT(teCheque) INTO vCant, vCheques FROM tmpCbEgreso;
  IF vCant = 0 THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  IF EXISTS (SELECT 1 FROM tmpCbEgreso t
              WHERE NOT EXISTS (SELECT 1 FROM vel_formacobro f WHERE f.fcoFormaCobroId = t.teForma)
                 OR NOT EXISTS (SELECT 1 FROM vel_centrocosto c WHERE c.cenCentroCostoId = t.teCentro)
                 OR (t.teTipo IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vel_tipomovimiento m WHERE m.tmoTipoMovimientoId = t.teTipo))
                 OR (t.teCheque IS NULL AND IFNULL(t.teMonto, 0) <= 0)
                 OR (t.teCheque IS NULL AND fnCajaBancoFormaPorValor(t.teForma))
                 OR (t.teCheque IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vel_formacobro f
                                                             WHERE f.fcoFormaCobroId = t.teForma AND f.fcoTipoBanco = 1)))
     OR vCheques <> (SELECT COUNT(DISTINCT teCheque) FROM tmpCbEgreso) THEN
    SELECT -27 AS Resultado; LEAVE proc;
  END IF;

  IF vPropia THEN START TRANSACTION; ELSE SAVEPOINT qvCajaEgreso; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_cajaegreso', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SET vCodigo = -1;
  -- The cheques leave the portfolio, each only when it is still there; their amounts are the
  -- server's.
  UPDATE vel_cheques c JOIN tmpCbEgreso t ON t.teCheque = c.cheChequeId
     SET c.cheEnCartera = 0, c.cheEnEgreso = 1
   WHERE c.cajCajaId = pcajCajaId AND c.cheEnCartera = 1 AND c.cheEnEgreso = 0 AND c.cheRechazado = 0 AND c.cheAcreditado = 0;
  IF ROW_COUNT() <> vCheques THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaEgreso; END IF;
    SELECT -22 AS Resultado; LEAVE proc;
  END IF;
  UPDATE tmpCbEgreso t JOIN vel_cheques c ON c.cheChequeId = t.teCheque
     SET t.teMonto = c.cheMonto, t.teCentro = IFNULL(c.cenCentroCostoId, t.teCentro);
  SELECT SUM(teMonto) INTO vTotal FROM tmpCbEgreso;
  INSERT INTO vel_cajaegreso (cajCajaId, cegFecha, cegDesc, cegMonto)
    VALUES (pcajCajaId, CURDATE(), (SELECT LEFT(teDesc, 4000) FROM tmpCbEgreso WHERE teCheque IS NULL ORDER BY teNro LIMIT 1), vTotal);
  SET vId = LAST_INSERT_ID();
  CALL setCajaBancoMovimientosNuevos();
  INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmHaber, tmTipo, tmFecha, tmDesc, tmComp, tmControl, tmCheque, tmCeg)
    SELECT pcajCajaId, teCentro, teForma, teMonto, teTipo, NOW(), teDesc, teComp, 1, teCheque, vId FROM tmpCbEgreso ORDER BY teNro;
  CALL setCajaBancoMovimientosGrabar(vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaEgreso; END IF;
    SELECT vRes AS Resultado; LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- One money-out movement of a box as a one-line expense (kept for callers of the single
-- movement; the expense window sends whole documents).
CREATE OR REPLACE PROCEDURE addCajaBancoDelMovimiento(IN ptmoTipoMovimientoId INT, IN pcajCajaId INT, IN pmovHaber DECIMAL(19,4),
    IN pmovDescripcion VARCHAR(4000), IN pmovNroComprobante VARCHAR(20), IN pfcoFormaCobroId INT, IN pintCheId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 RESIGNAL;  -- conflict: the program runs it again
  CALL addCajaBancoAddEgresos(pcajCajaId, 0,
    CONCAT('<ROOT><File ChequeId="', IFNULL(pintCheId, 0), '" pfcoFormaCobroId="', IFNULL(pfcoFormaCobroId, 0),
           '" ptmoTipoMovimientoId="', IFNULL(ptmoTipoMovimientoId, 0), '" pCentroId="1" MontoCheque="', IFNULL(pmovHaber, 0),
           '" pmovNroComprobante="', fnXmlEscapar(IFNULL(pmovNroComprobante, '')), '" pmovDescripcion="',
           fnXmlEscapar(IFNULL(pmovDescripcion, '')), '"/></ROOT>'));
END$$

-- Escapes a value for an XML attribute.
CREATE OR REPLACE FUNCTION fnXmlEscapar(pTexto LONGTEXT) RETURNS LONGTEXT CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  RETURN REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(pTexto, '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&apos;');
END$$

-- ---------------------------------------------------------------------------------------------
-- Bank extraction: money leaves one of the caller's bank accounts (it may overdraw), as a
-- voucher or as an own cheque drawn on one of the account's chequebooks; with a destination
-- box, the money enters it.
CREATE OR REPLACE PROCEDURE addCajaBancoBcoMovimiento(IN vtmoTipoMovimientoId INT, IN vcajCajaId INT, IN vmovHaber DECIMAL(19,4),
    IN vmovDescripcion VARCHAR(4000), IN vmovNroComprobante VARCHAR(20), IN vfechaCobro VARCHAR(8), IN vintCajaDestino INT,
    IN vintTipoValor INT, IN vintTipoCta INT, IN vintChequeraId INT, IN vNroCheque VARCHAR(20), IN vFechaEmision VARCHAR(8),
    IN pFechaCobro VARCHAR(8), IN vintTipoCheque INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -27;
  DECLARE vId, vRes, vCheque, vChequera, vCentro, vKind, vBanco INT;
  DECLARE vDestino INT DEFAULT NULLIF(vintCajaDestino, 0);
  DECLARE vFecha, vEmision, vCobro DATE;
  DECLARE vNro VARCHAR(20) DEFAULT TRIM(IFNULL(vNroCheque, ''));
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; ELSEIF @@in_transaction THEN ROLLBACK TO SAVEPOINT qvCajaExtraccion; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancoExtracion') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT fnCajaBancoCajaDelUsuario(vcajCajaId, 0) THEN SELECT -16 AS Resultado; LEAVE proc; END IF;
  IF vDestino = vcajCajaId THEN SELECT -25 AS Resultado; LEAVE proc; END IF;
  SET vFecha = STR_TO_DATE(vfechaCobro, '%Y%m%d'), vEmision = STR_TO_DATE(vFechaEmision, '%Y%m%d'),
      vCobro = STR_TO_DATE(pFechaCobro, '%Y%m%d');
  SELECT fcoTipoBanco INTO vKind FROM vel_formacobro WHERE fcoFormaCobroId = vintTipoValor;
  IF vKind IS NULL OR IFNULL(vmovHaber, 0) <= 0 OR vFecha IS NULL
     OR (vDestino IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vel_cajas WHERE cajCajaId = vDestino))
     OR (NULLIF(vtmoTipoMovimientoId, 0) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vel_tipomovimiento WHERE tmoTipoMovimientoId = vtmoTipoMovimientoId))
     OR (NULLIF(vintTipoCta, 0) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vel_tipofactura WHERE tpfTipoFacturaId = vintTipoCta)) THEN
    SELECT -27 AS Resultado; LEAVE proc;
  END IF;
  SET vCentro = fnVentasCentroTipoFactura(vintTipoCta);
  IF vKind = 5 THEN
    IF vNro = '' OR vNro = '0' OR vEmision IS NULL OR vCobro IS NULL THEN SELECT -27 AS Resultado; LEAVE proc; END IF;
    IF NOT EXISTS (SELECT 1 FROM vel_chequeras WHERE chaChequeraId = vintChequeraId AND cajCajaId = vcajCajaId AND chaDeshabilitada = 0) THEN
      SELECT -26 AS Resultado; LEAVE proc;
    END IF;
  END IF;

  IF vPropia THEN START TRANSACTION; ELSE SAVEPOINT qvCajaExtraccion; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_bancoextraccion', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SET vCodigo = -1;
  IF vKind = 5 THEN
    -- The chequebook row serialises its cheques: a number is given once.
    SELECT chaChequeraId INTO vChequera FROM vel_chequeras WHERE chaChequeraId = vintChequeraId FOR UPDATE;
    IF EXISTS (SELECT 1 FROM vel_cheques WHERE chaChequeraId = vChequera AND cheNroCheque = vNro) THEN
      IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaExtraccion; END IF;
      SELECT -24 AS Resultado; LEAVE proc;
    END IF;
    SELECT cajBancoId INTO vBanco FROM vel_cajas WHERE cajCajaId = vcajCajaId;
    INSERT INTO vel_cheques (banBancoId, cheNroCheque, cheFachaEmision, cheFechaCobro, cheMonto, cheTipoChequeId, chePropio,
                             chaChequeraId, cheTipoFacturaId, cenCentroCostoId, cajCajaId, cheEnCartera, cheEnEgreso, cheTitular)
      VALUES (vBanco, vNro, vEmision, vCobro, vmovHaber, NULLIF(vintTipoCheque, 0), 1, vChequera, NULLIF(vintTipoCta, 0), vCentro,
              vcajCajaId, 0, 1, LEFT(NULLIF(vmovDescripcion, ''), 100));
    SET vCheque = LAST_INSERT_ID();
  END IF;
  INSERT INTO vel_bancoextraccion (cajCajaId, cajCajaDestinoId, bexFecha, tmoTipoMovimientoId, fcoFormaCobroId, tpfTipoFacturaId,
                                   cheChequeId, bexMonto, bexNroComprobante, bexDescripcion)
    VALUES (vcajCajaId, vDestino, vFecha, NULLIF(vtmoTipoMovimientoId, 0), vintTipoValor, NULLIF(vintTipoCta, 0), vCheque, vmovHaber,
            LEFT(TRIM(vmovNroComprobante), 20), vmovDescripcion);
  SET vId = LAST_INSERT_ID();
  CALL setCajaBancoMovimientosNuevos();
  INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmHaber, tmTipo, tmTpf, tmFecha, tmDesc, tmComp, tmControl, tmCheque, tmBex)
    VALUES (vcajCajaId, vCentro, vintTipoValor, vmovHaber, NULLIF(vtmoTipoMovimientoId, 0), NULLIF(vintTipoCta, 0),
            fnCajaBancoMomentoDelDia(vFecha), vmovDescripcion, LEFT(TRIM(vmovNroComprobante), 20), 0, vCheque, vId);
  IF vDestino IS NOT NULL THEN
    INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmDebe, tmTipo, tmTpf, tmFecha, tmDesc, tmComp, tmCheque, tmBex)
      VALUES (vDestino, vCentro, vintTipoValor, vmovHaber, NULLIF(vtmoTipoMovimientoId, 0), NULLIF(vintTipoCta, 0), fnCajaBancoMomentoDelDia(vFecha),
              vmovDescripcion, LEFT(TRIM(vmovNroComprobante), 20), vCheque, vId);
  END IF;
  CALL setCajaBancoMovimientosGrabar(vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaExtraccion; END IF;
    SELECT vRes AS Resultado; LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Bank deposit into one of the caller's bank accounts: cash out of a box (never below its
-- balance) and cheques out of a box's portfolio, each box one of the caller's. A cash line
-- without an origin box is money brought in from outside; no typed line is of a form held value
-- by value, and a cheque goes on a form of cheques received. Deposited cheques wait in the
-- account for their crediting.
CREATE OR REPLACE PROCEDURE addCajaBancoBcoDepositoMovimiento(IN pCajaBancoId INT, IN pMotivoID INT, IN pNroComprobante VARCHAR(20),
    IN pFechaCobro VARCHAR(8), IN XMLDepositos LONGTEXT, IN strDesc VARCHAR(256))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCodigo INT DEFAULT -27;
  DECLARE vId, vRes, vCant, vCheques INT;
  DECLARE vTotal DECIMAL(19,4);
  DECLARE vFecha DATE DEFAULT STR_TO_DATE(pFechaCobro, '%Y%m%d');
  DECLARE vComp VARCHAR(20) DEFAULT LEFT(TRIM(IFNULL(pNroComprobante, '')), 20);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; ELSEIF @@in_transaction THEN ROLLBACK TO SAVEPOINT qvCajaDeposito; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancosRegistrarDeposito') THEN SELECT -20 AS Resultado; LEAVE proc; END IF;
  IF NOT fnCajaBancoCajaDelUsuario(pCajaBancoId, 0) THEN SELECT -16 AS Resultado; LEAVE proc; END IF;

  CALL setXmlFilas('deposito', XMLDepositos, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpCbDeposito;
  CREATE TEMPORARY TABLE tmpCbDeposito (
    tdNro INT NOT NULL PRIMARY KEY, tdOrigen INT NULL, tdCheque INT NULL, tdCentro INT NULL, tdForma INT NULL,
    tdMonto DECIMAL(19,4) NULL, tdBanco INT NULL
  ) ENGINE=InnoDB;
  INSERT INTO tmpCbDeposito
    SELECT xfNro, NULLIF(fnXmlEntero(xfXml, 'CajaOrigenId'), 0), NULLIF(fnXmlEntero(xfXml, 'ChequeId'), 0),
           fnXmlEntero(xfXml, 'CentroID'), fnXmlEntero(xfXml, 'TipoValorID'), fnXmlDecimal(xfXml, 'Importe'), NULL
      FROM tmpXmlFilas WHERE xfLista = 'deposito';
  SELECT COUNT(*), COUNT(tdCheque) INTO vCant, vCheques FROM tmpCbDeposito;
  IF vCant = 0 THEN SELECT -8 AS Resultado; LEAVE proc; END IF;
  -- Cash lines need no origin box; a cheque needs the box whose portfolio holds it.
  UPDATE tmpCbDeposito SET tdCentro = 1 WHERE tdOrigen IS NULL AND IFNULL(tdCentro, 0) = 0;
  IF vFecha IS NULL OR vComp = ''
     OR vCheques <> (SELECT COUNT(DISTINCT tdCheque) FROM tmpCbDeposito)
     OR EXISTS (SELECT 1 FROM tmpCbDeposito t
                 WHERE NOT EXISTS (SELECT 1 FROM vel_formacobro f WHERE f.fcoFormaCobroId = t.tdForma)
                    OR NOT EXISTS (SELECT 1 FROM vel_centrocosto c WHERE c.cenCentroCostoId = t.tdCentro)
                    OR (t.tdCheque IS NULL AND IFNULL(t.tdMonto, 0) <= 0)
                    OR (t.tdCheque IS NULL AND fnCajaBancoFormaPorValor(t.tdForma))
                    OR (t.tdCheque IS NOT NULL AND (t.tdOrigen IS NULL
                        OR NOT EXISTS (SELECT 1 FROM vel_formacobro f WHERE f.fcoFormaCobroId = t.tdForma AND f.fcoTipoBanco = 1))))
     OR (NULLIF(pMotivoID, 0) IS NOT NULL AND NOT EXISTS (SELECT 1 FROM vel_tipomovimiento WHERE tmoTipoMovimientoId = pMotivoID)) THEN
    SELECT -27 AS Resultado; LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM tmpCbDeposito WHERE tdOrigen IS NOT NULL AND NOT fnCajaBancoCajaDelUsuario(tdOrigen, NULL)) THEN
    SELECT -16 AS Resultado; LEAVE proc;
  END IF;

  IF vPropia THEN START TRANSACTION; ELSE SAVEPOINT qvCajaDeposito; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_bancodeposito', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SET vCodigo = -1;
  UPDATE vel_cheques c JOIN tmpCbDeposito t ON t.tdCheque = c.cheChequeId
     SET c.cheEnCartera = 0, c.cajCajaId = pCajaBancoId
   WHERE c.cajCajaId = t.tdOrigen AND c.cheEnCartera = 1 AND c.cheEnEgreso = 0 AND c.cheRechazado = 0 AND c.cheAcreditado = 0;
  IF ROW_COUNT() <> vCheques THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaDeposito; END IF;
    SELECT -22 AS Resultado; LEAVE proc;
  END IF;
  UPDATE tmpCbDeposito t JOIN vel_cheques c ON c.cheChequeId = t.tdCheque
     SET t.tdMonto = c.cheMonto, t.tdCentro = IFNULL(c.cenCentroCostoId, t.tdCentro), t.tdBanco = c.banBancoId;
  SELECT SUM(tdMonto) INTO vTotal FROM tmpCbDeposito;
  INSERT INTO vel_bancodeposito (cajCajaId, tmoTipoMovimientoId, bdpNroComprobante, bdpFecha, bdpFechaCobro, bdpDescripcion, bdpImporte)
    VALUES (pCajaBancoId, NULLIF(pMotivoID, 0), vComp, vFecha, vFecha, LEFT(strDesc, 256), vTotal);
  SET vId = LAST_INSERT_ID();
  CALL setCajaBancoMovimientosNuevos();
  INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmHaber, tmTipo, tmFecha, tmDesc, tmComp, tmControl, tmCheque, tmBdp)
    SELECT tdOrigen, tdCentro, tdForma, tdMonto, NULL, NOW(), CONCAT('Depósito ', vComp), vComp, 1, tdCheque, vId
      FROM tmpCbDeposito WHERE tdOrigen IS NOT NULL ORDER BY tdNro;
  INSERT INTO tmpCbMov (tmCaja, tmCentro, tmForma, tmDebe, tmTipo, tmFecha, tmDesc, tmComp, tmCheque, tmBdp)
    SELECT pCajaBancoId, tdCentro, tdForma, tdMonto, NULLIF(pMotivoID, 0), fnCajaBancoMomentoDelDia(vFecha),
           IFNULL(NULLIF(strDesc, ''), CONCAT('Depósito ', vComp)),
           vComp, tdCheque, vId
      FROM tmpCbDeposito ORDER BY tdNro;
  CALL setCajaBancoMovimientosGrabar(vRes);
  IF vRes < 0 THEN
    IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvCajaDeposito; END IF;
    SELECT vRes AS Resultado; LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$
DELIMITER ;
