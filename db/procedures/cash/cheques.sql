DELIMITER $$
-- Crediting of deposited cheques: a bank account's incoming cheque, deposit and card movements,
-- awaiting crediting (state 0) or credited (state 1) in a period, and the recording of their
-- crediting. Only the caller's own accounts are listed and changed.

CREATE OR REPLACE PROCEDURE getCajaBancoMovimientosConciliacionByCaja(IN pCajaId INT, IN pEstado INT, IN pDesde VARCHAR(8),
    IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- From the account's movements by their crediting state and date, never from the forms of payment.
  SELECT STRAIGHT_JOIN m.movMovimientosId, f.fcoDescripcion, m.movNroComprobante, DATE(m.movFecha) AS movFecha, m.movDescripcion,
         m.movDebe, m.movHaber
    FROM vel_movimientos m FORCE INDEX (ix_mov_acreditado)
    JOIN vel_formacobro f ON f.fcoFormaCobroId = m.fcoFormaCobroId
    JOIN vel_cajausuarios u ON u.cajCajaId = m.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
   WHERE m.cajCajaId = pCajaId AND m.movConfirmado = 1 AND m.movDebe > 0 AND f.fcoTipoBanco IN (1, 3, 5, 6)
     AND m.movAcreditado = IF(IFNULL(pEstado, 0) = 0, 0, 1)
     AND m.movFecha >= STR_TO_DATE(pDesde, '%Y%m%d') AND m.movFecha < STR_TO_DATE(pHasta, '%Y%m%d') + INTERVAL 1 DAY
   ORDER BY m.movFecha, m.movMovimientosId;
END$$

-- Marks the movements of XMLMovs credited on dtmFechaCobro (acredita 1) or not credited
-- (acredita 0), with their cheques and held vouchers. A movement changes only when it belongs to
-- one of the caller's accounts and is still in the other state, so a second workstation saving
-- the same list changes nothing twice. Answers how many movements changed, or -20.
CREATE OR REPLACE PROCEDURE addCajaBancoChequesAcreditados(IN XMLMovs LONGTEXT, IN acredita INT, IN dtmFechaCobro DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vNuevo TINYINT DEFAULT IF(IFNULL(acredita, 0) = 0, 0, 1);
  DECLARE vCant INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnCajaBancoRegistroAcreditacionCheques') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('acreditar', XMLMovs, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpAcreditar;
  CREATE TEMPORARY TABLE tmpAcreditar (taMov INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpAcreditar SELECT fnXmlEntero(xfXml, 'MOV') FROM tmpXmlFilas WHERE xfLista = 'acreditar'
    AND fnXmlEntero(xfXml, 'MOV') IS NOT NULL;
  IF vPropia THEN START TRANSACTION; END IF;
  DROP TEMPORARY TABLE IF EXISTS tmpAcreditados;
  CREATE TEMPORARY TABLE tmpAcreditados (tdMov INT NOT NULL PRIMARY KEY, tdCheque INT NULL, tdDep INT NULL) ENGINE=InnoDB;
  INSERT INTO tmpAcreditados
    SELECT m.movMovimientosId, m.cheChequeId, m.dpbDepositoBancoID
      FROM vel_movimientos m
      JOIN tmpAcreditar t ON t.taMov = m.movMovimientosId
      JOIN vel_cajausuarios u ON u.cajCajaId = m.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
     WHERE m.movAcreditado <> vNuevo
     FOR UPDATE;
  UPDATE vel_movimientos m JOIN tmpAcreditados t ON t.tdMov = m.movMovimientosId
     SET m.movAcreditado = vNuevo, m.movFechaAcreditado = IF(vNuevo = 1, IFNULL(dtmFechaCobro, CURDATE()), NULL)
   WHERE m.movAcreditado <> vNuevo;
  SET vCant = ROW_COUNT();
  UPDATE vel_cheques c JOIN tmpAcreditados t ON t.tdCheque = c.cheChequeId SET c.cheAcreditado = vNuevo;
  UPDATE vel_depositobanco d JOIN tmpAcreditados t ON t.tdDep = d.dpbDepositoBancoID SET d.dpbAcreditado = vNuevo;
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$
DELIMITER ;
DELIMITER $$
-- ---------------------------------------------------------------------------------------------
-- The cheque record and the cheque searches of the picker. Every search lists only cheques of
-- the calling user's boxes (box 0: any of them), whatever user id the program sends. The normal
-- searches filter by portfolio state (-1 any, 0 in a portfolio, 1 out of every portfolio), the
-- "given out" flag and the counterparty, which is the supplier the cheques were given to (the
-- purchase debit note); the rejected-cheque searches list rejected cheques and their
-- counterparty is the customer they came from (the sales debit note).

CREATE OR REPLACE PROCEDURE getCajaBancoChequesByCheId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cheChequeId, IFNULL(c.banBancoId, 0) AS banBancoId, IFNULL(c.cheTipoChequeId, 0) AS cheTipoChequeId, c.cheLocalidad,
         c.cheFachaEmision, c.cheFechaCobro, c.cheMonto, c.cheNroCheque, IFNULL(c.cajCajaId, 0) AS cajCajaId, c.cheTitular,
         IFNULL(c.cheTipoFacturaId, 0) AS cheTipoFacturaId, c.cheEnEgreso, c.cheClienteId, c.cheAcreditado,
         IFNULL(c.cddCiudadId, 0) AS cddCiudadId, c.cheNroCta, c.cheCuit, c.cheSucursal, IFNULL(c.chaChequeraId, 0) AS chaChequeraId,
         IFNULL(c.cheTipoChequeId, 0) AS tpcTipoChequeId, c.cheRechazado, b.banNombre
    FROM vel_cheques c LEFT JOIN vel_bancos b ON b.banBancoId = c.banBancoId
   WHERE c.cheChequeId = pId;
END$$

-- The rows of every search: one per cheque, with what the list shows.
CREATE OR REPLACE PROCEDURE getCajaBancoChequesBuscar(IN pCliId INT, IN pDesdeEmision DATE, IN pHastaEmision DATE,
    IN pDesdeCobro DATE, IN pHastaCobro DATE, IN pBancoId INT, IN pNro VARCHAR(20), IN pCajaId INT, IN pEnCartera INT,
    IN pProvCliId INT, IN pEnEgreso INT, IN pRechazados TINYINT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cheChequeId, b.banNombre, c.cheLocalidad, c.cheFachaEmision, c.cheFechaCobro, c.cheMonto, c.cheNroCheque,
         c.cheTitular, IF(c.cheEnCartera = 1, ca.cajDescripcion, NULL) AS cajDescripcion, t.tptLetra, c.cenCentroCostoId
    FROM vel_cheques c
    LEFT JOIN vel_bancos b ON b.banBancoId = c.banBancoId
    LEFT JOIN vel_cajas ca ON ca.cajCajaId = c.cajCajaId
    LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = c.cheTipoFacturaId
   WHERE (pCliId IS NULL OR c.cheClienteId = pCliId)
     AND (pDesdeEmision IS NULL OR c.cheFachaEmision BETWEEN pDesdeEmision AND pHastaEmision)
     AND (pDesdeCobro IS NULL OR c.cheFechaCobro BETWEEN pDesdeCobro AND pHastaCobro)
     AND (pBancoId IS NULL OR c.banBancoId = pBancoId)
     AND (pNro IS NULL OR c.cheNroCheque LIKE CONCAT('%', pNro, '%'))
     AND (IFNULL(pCajaId, 0) = 0 OR c.cajCajaId = pCajaId)
     AND c.cajCajaId IN (SELECT cajCajaId FROM vel_cajausuarios WHERE usuUsuarioId = fnUsuarioSesion())
     AND (IFNULL(pProvCliId, 0) = 0 OR IF(pRechazados = 1, c.cheClienteId, c.proProveedorId) = pProvCliId)
     AND IF(pRechazados = 1,
            c.cheRechazado = 1,
            c.cheRechazado = 0
            AND (IFNULL(pEnCartera, -1) = -1 OR (pEnCartera = 0 AND c.cheEnCartera = 1 AND c.cheAcreditado = 0)
                 OR (pEnCartera = 1 AND c.cheEnCartera = 0))
            AND (IFNULL(pEnEgreso, 0) = 0 OR c.cheEnEgreso = 1 OR c.cheEnCartera = 1))
   ORDER BY c.cheFechaCobro, c.cheChequeId;
END$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesByCliId(IN pCliId INT, IN pCajaId INT, IN pEnCartera INT, IN pProvCliId INT, IN pEnEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(pCliId, NULL, NULL, NULL, NULL, NULL, NULL, pCajaId, pEnCartera, pProvCliId, pEnEgreso, 0)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesByFecEmision(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pCajaId INT, IN pEnCartera INT,
    IN pProvCliId INT, IN pEnEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'), NULL, NULL, NULL, NULL, pCajaId,
                                 pEnCartera, pProvCliId, pEnEgreso, 0)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesByFecCobro(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pCajaId INT, IN pEnCartera INT,
    IN pProvCliId INT, IN pEnEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, NULL, NULL, STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'), NULL, NULL, pCajaId,
                                 pEnCartera, pProvCliId, pEnEgreso, 0)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesByBcoId(IN pBancoId INT, IN pCajaId INT, IN pEnCartera INT, IN pProvCliId INT, IN pEnEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, NULL, NULL, NULL, NULL, pBancoId, NULL, pCajaId, pEnCartera, pProvCliId, pEnEgreso, 0)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesByNro(IN pNro VARCHAR(20), IN pCajaId INT, IN pEnCartera INT, IN pProvCliId INT, IN pEnEgreso INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, NULL, NULL, NULL, NULL, NULL, pNro, pCajaId, pEnCartera, pProvCliId, pEnEgreso, 0)$$

-- Rejected cheques: the user argument is not trusted; the calling login's boxes are used.
CREATE OR REPLACE PROCEDURE getCajaBancoChequesRechazadosByCliId(IN pProvCliId INT, IN pCajaId INT, IN pUsuario INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, NULL, NULL, NULL, NULL, NULL, NULL, pCajaId, -1, pProvCliId, 0, 1)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesRechazadosByFecEmision(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pCajaId INT,
    IN pUsuario INT, IN pProvCliId INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'), NULL, NULL, NULL, NULL, pCajaId,
                                 -1, pProvCliId, 0, 1)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesRechazadosByFecCobro(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pCajaId INT,
    IN pUsuario INT, IN pProvCliId INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, NULL, NULL, STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'), NULL, NULL, pCajaId,
                                 -1, pProvCliId, 0, 1)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesRechazadosByBcoId(IN pBancoId INT, IN pCajaId INT, IN pUsuario INT, IN pProvCliId INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, NULL, NULL, NULL, NULL, pBancoId, NULL, pCajaId, -1, pProvCliId, 0, 1)$$

CREATE OR REPLACE PROCEDURE getCajaBancoChequesRechezadosByNro(IN pNro VARCHAR(20), IN pCajaId INT, IN pUsuario INT, IN pProvCliId INT)
  READS SQL DATA SQL SECURITY DEFINER
  CALL getCajaBancoChequesBuscar(NULL, NULL, NULL, NULL, NULL, NULL, pNro, pCajaId, -1, pProvCliId, 0, 1)$$
DELIMITER ;
