DELIMITER $$
-- Issuing: the point of sale a document is numbered at, the number proposed for it, the number
-- stored with the collection taken at issue, and the list of every kind of sales document.

-- ---------------------------------------------------------------------------------------------
-- Points of sale.

-- Every point of sale in use, for the issuing windows' combo (id, description).
CREATE OR REPLACE PROCEDURE getPuntosDeVentas()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pvtPuntoVentaId, pvtDescript FROM vel_puntosventa WHERE pvtDeshabilitar = 0 ORDER BY pvtNro, pvtPuntoVentaId;
END$$

-- The point of sale registered for a cost centre and a workstation (its IP address).
CREATE OR REPLACE PROCEDURE getVentasPuntoVentaByCentroIdPcIp(IN pCentroId INT, IN pIp VARCHAR(45))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.pvtPuntoVentaId, p.pvtDescript
    FROM vel_puntoventapc pc JOIN vel_puntosventa p ON p.pvtPuntoVentaId = pc.pvtPuntoVentaId
   WHERE pc.cenCentroCostoId = pCentroId AND pc.ppcIp = pIp AND p.pvtDeshabilitar = 0;
END$$

-- The kind of a point of sale (1 pre-printed, 2 fiscal printer, 3 electronic).
CREATE OR REPLACE PROCEDURE getVentasTipoPuntoVtaByPtoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ppvTipoPtoVtaId FROM vel_puntosventa WHERE pvtPuntoVentaId = pId;
END$$

-- The fiscal-printer settings of a point of sale; no row when it has no printer.
CREATE OR REPLACE PROCEDURE getVentasImpresoraFiscalByPuntoVentaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT i.prtPort, i.prtBaudRate, i.prtMaxCharPrd, IFNULL(i.prtTipoSalida, '') AS prtTipoSalida, i.prtCantCopias,
         IFNULL(i.prtTipoForm, '') AS prtTipoForm, i.prtTamanoCaracter, i.prtMarca,
         IFNULL(p.pvtFactura, '') AS pvtFactura, p.pvtNotaCredito, p.pvtNotaDebito
    FROM vel_puntosventa p JOIN vel_impresorasfiscales i ON i.prtImpresoraId = p.prtImpresoraId
   WHERE p.pvtPuntoVentaId = pId;
END$$

-- ---------------------------------------------------------------------------------------------
-- Numbers.

-- The document's own invoice type, or pTipo when the document is not found.
CREATE OR REPLACE FUNCTION fnEmisionTipoDoc(pId INT, pDoc VARCHAR(4), pTipo INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN IFNULL(CASE pDoc
      WHEN 'FV' THEN (SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = pId)
      WHEN 'ND' THEN (SELECT tpfTipoFacturaId FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId)
      WHEN 'NC' THEN (SELECT tpfTipoFacturaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId)
    END, pTipo);
END$$

-- Whether the caller may number documents of the kind (and so hold a proposed number).
CREATE OR REPLACE FUNCTION fnEmisionPuedeNumerar(pDoc VARCHAR(4)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneMenu('mnVentasSeteoNroFacturas')
      OR (pDoc = 'FV' AND (fnSesionTieneMenu('mnVentasFacturaImprimir') OR fnSesionTieneMenu('mnVentasFacturasCargar')
                           OR fnSesionTieneMenu('mnVentasFacturaReimprimirFactura')))
      OR (pDoc = 'ND' AND (fnSesionTieneMenu('mnVentasImprimirND') OR fnSesionTieneMenu('mnVentasCargarND')
                           OR fnSesionTieneMenu('mnVentasReImprimirND')))
      OR (pDoc = 'NC' AND (fnSesionTieneMenu('mnVentasImprimirNC') OR fnSesionTieneMenu('mnVentasCargarNotaCredito')
                           OR fnSesionTieneMenu('mnVentasReImprimirNC')));
END$$

-- How many documents of the series hold a number from pDesde to pHasta.
CREATE OR REPLACE FUNCTION fnEmisionNumerosUsados(pDoc VARCHAR(4), pPtoVta INT, pTipo INT, pDesde BIGINT, pHasta BIGINT)
  RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN CASE pDoc
      WHEN 'FV' THEN (SELECT COUNT(*) FROM vel_facturaventa
                       WHERE pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo AND fvtNroFactura BETWEEN pDesde AND pHasta)
      WHEN 'ND' THEN (SELECT COUNT(*) FROM vel_notadebitoventa
                       WHERE pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo AND ndvNroFactura BETWEEN pDesde AND pHasta)
      WHEN 'NC' THEN (SELECT COUNT(*) FROM vel_notacreditoventa
                       WHERE pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo AND ncvNroFactura BETWEEN pDesde AND pHasta)
      ELSE 0 END;
END$$

-- Whether a proposed number may still be proposed: nobody used it, and it is the series' next
-- (pSiguiente) or every number between it and the series' last is used or proposed, so that the
-- series reached past it only through proposals (a number typed above a gap moves the forms
-- past it: it is not proposed again).
CREATE OR REPLACE FUNCTION fnEmisionPropuestaVigente(pDoc VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin, pPtoVta INT, pTipo INT, pNro BIGINT, pSiguiente BIGINT)
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  IF fnEmisionNumerosUsados(pDoc, pPtoVta, pTipo, pNro, pNro) > 0 THEN RETURN 0; END IF;
  IF pNro >= pSiguiente THEN RETURN 1; END IF;
  -- Each number between counted once: used, or else proposed (to one document or several).
  RETURN fnEmisionNumerosUsados(pDoc, pPtoVta, pTipo, pNro + 1, pSiguiente - 1)
         + (SELECT COUNT(DISTINCT nprNumero) FROM vel_numeracionpropuesta
             WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo
               AND nprNumero BETWEEN pNro + 1 AND pSiguiente - 1
               AND fnEmisionNumerosUsados(pDoc, pPtoVta, pTipo, nprNumero, nprNumero) = 0) >= pSiguiente - 1 - pNro;
END$$

-- Whether another document's proposal, still held, has the number before pId's: proposed to
-- it earlier (nprMomento), or pId's own has lapsed (pVencida) and another took the number over.
CREATE OR REPLACE FUNCTION fnEmisionPropuestaAjena(pDoc VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin, pPtoVta INT, pTipo INT, pId INT, pNro BIGINT,
                                                   pMomento DATETIME(6), pVencida TINYINT)
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_numeracionpropuesta
                  WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo
                    AND nprNumero = pNro AND nprDocumentoId <> pId AND nprVence >= NOW()
                    AND (pVencida OR pMomento IS NULL OR nprMomento < pMomento
                         OR (nprMomento = pMomento AND nprDocumentoId < pId)));
END$$

-- The number proposed to a document, held for it half a minute in the document's own row of
-- vel_numeracionpropuesta: its own proposal while it may still be proposed; else a lapsed
-- proposal of another document below the series' next that may (a dialog cancelled), lowest
-- first, so that a cancelled number is not left out; else the lowest number from the series'
-- next (pSiguiente) that no other document holds. Workstations asking at once are proposed
-- numbers of their own, in the order they asked.
-- Only the document's own row is written, and lapsed rows are removed one by one by their key,
-- by whichever node the numbering runs on (the one the workstations write through), whichever
-- node wrote them: proposals never wait for each other nor for a save and never deadlock, and rows
-- a node left before the workstations moved away from it do not stay. Two documents that chose the
-- same number at once both see it once written: the later one moves on.
CREATE OR REPLACE PROCEDURE setEmisionPropuesta(IN pDoc VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin, IN pPtoVta INT, IN pTipo INT, IN pId INT,
                                                IN pSiguiente BIGINT, OUT pNro BIGINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from getVentasNroFactura
BEGIN
  DECLARE vNodo VARCHAR(64) CHARACTER SET ascii COLLATE ascii_bin;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vFallo TINYINT DEFAULT 0;
  DECLARE vIntentos INT DEFAULT 0;
  DECLARE vVueltas INT;
  DECLARE vTomado TINYINT DEFAULT 0;
  DECLARE vVencida TINYINT;
  DECLARE vMomento DATETIME(6);
  DECLARE vNro, vDesde, vDesde2 BIGINT;
  DECLARE vDocL, vDocL2 INT;
  DECLARE vSi TINYINT;
  -- Outside a transaction a statement that met a conflict (a cluster node's certification) is
  -- undone alone: the proposal is chosen again.
  DECLARE CONTINUE HANDLER FOR 1213, 1205, 1467 BEGIN IF NOT vPropia THEN RESIGNAL; END IF; SET vFallo = 1; END;
  SET pPtoVta = IFNULL(pPtoVta, 0), pTipo = IFNULL(pTipo, 0);
  SELECT fnNumeracionNodo() INTO vNodo;
  -- Rows are read without locks (in SELECTs: a SET or IF reading a table takes shared locks).
  SELECT MIN(nprNumero), MIN(nprVence < NOW()), MIN(nprMomento) INTO pNro, vVencida, vMomento
    FROM vel_numeracionpropuesta
   WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo AND nprDocumentoId = pId;
  IF pNro IS NOT NULL THEN
    SELECT fnEmisionPropuestaVigente(pDoc, pPtoVta, pTipo, pNro, pSiguiente)
           AND NOT fnEmisionPropuestaAjena(pDoc, pPtoVta, pTipo, pId, pNro, vMomento, vVencida) INTO vTomado;
    IF vTomado THEN
      -- Held again from now; it keeps its place (nprMomento) against another proposed the same.
      SET vFallo = 0;
      UPDATE vel_numeracionpropuesta SET nprVence = NOW() + INTERVAL 30 SECOND, nprNodo = vNodo
       WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo AND nprDocumentoId = pId;
      IF vFallo THEN SET vTomado = 0; ELSE SET vIntentos = 100; END IF;
    END IF;
  END IF;
  WHILE vIntentos < 20 DO
    SET vIntentos = vIntentos + 1, vNro = NULL, vVueltas = 0;
    -- A lapsed proposal below the series' next that may still be proposed, lowest first; lapsed
    -- rows met on the way that may not (used, or passed by a typed number) are removed, whichever
    -- node wrote them (a removal that loses certification to another node's is passed by).
    SET vDesde = 0;
    busca: WHILE vVueltas < 100 DO
      SET vVueltas = vVueltas + 1, vDesde2 = NULL;
      SELECT MIN(nprNumero) INTO vDesde2 FROM vel_numeracionpropuesta
       WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo
         AND nprVence < NOW() AND nprNumero > vDesde AND nprNumero < pSiguiente AND nprDocumentoId <> pId;
      IF vDesde2 IS NULL THEN LEAVE busca; END IF;
      SET vDesde = vDesde2;
      -- Taken over already by another document: passed by.
      SELECT fnEmisionPropuestaAjena(pDoc, pPtoVta, pTipo, pId, vDesde, NULL, 1) INTO vSi;
      IF NOT vSi THEN
        SELECT fnEmisionPropuestaVigente(pDoc, pPtoVta, pTipo, vDesde, pSiguiente) INTO vSi;
        IF vSi THEN
          SET vNro = vDesde;
          LEAVE busca;
        END IF;
        SET vDocL = 0;
        borra: WHILE vVueltas < 100 DO
          SET vVueltas = vVueltas + 1, vDocL2 = NULL;
          SELECT MIN(nprDocumentoId) INTO vDocL2 FROM vel_numeracionpropuesta
           WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo
             AND nprNumero = vDesde AND nprVence < NOW() AND nprDocumentoId > vDocL
             AND nprDocumentoId <> pId;
          IF vDocL2 IS NULL THEN LEAVE borra; END IF;
          SET vDocL = vDocL2;
          DELETE FROM vel_numeracionpropuesta
           WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo
             AND nprDocumentoId = vDocL AND nprNumero = vDesde AND nprVence < NOW();
        END WHILE;
      END IF;
    END WHILE;
    -- Else the lowest number from the series' next that is not used nor held for another document.
    IF vNro IS NULL THEN
      SET vNro = pSiguiente, vVueltas = 0, vSi = 1;
      WHILE vSi AND vVueltas < 1000 DO
        SET vVueltas = vVueltas + 1;
        SELECT fnEmisionPropuestaAjena(pDoc, pPtoVta, pTipo, pId, vNro, NULL, 1)
               OR fnEmisionNumerosUsados(pDoc, pPtoVta, pTipo, vNro, vNro) > 0 INTO vSi;
        IF vSi THEN SET vNro = vNro + 1; END IF;
      END WHILE;
    END IF;
    SET vFallo = 0;
    INSERT INTO vel_numeracionpropuesta (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, nprDocumentoId, nprNumero,
                                         nprNodo, nprVence, nprMomento)
      VALUES (pDoc, pPtoVta, pTipo, pId, vNro, vNodo, NOW() + INTERVAL 30 SECOND, NOW(6))
      ON DUPLICATE KEY UPDATE nprNumero = VALUES(nprNumero), nprNodo = VALUES(nprNodo), nprVence = VALUES(nprVence),
                              nprMomento = VALUES(nprMomento);
    IF NOT vFallo THEN
      -- Written, it is seen by whoever chose the same number at once; the one proposed it first
      -- keeps it. A save that committed meanwhile may have used it.
      SELECT nprMomento INTO vMomento FROM vel_numeracionpropuesta
       WHERE tdoTipoDocumentoId = pDoc AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = pTipo AND nprDocumentoId = pId;
      SELECT fnEmisionNumerosUsados(pDoc, pPtoVta, pTipo, vNro, vNro) = 0
             AND NOT fnEmisionPropuestaAjena(pDoc, pPtoVta, pTipo, pId, vNro, vMomento, 0) INTO vTomado;
      IF vTomado THEN
        SET pNro = vNro, vIntentos = 100;
      END IF;
    END IF;
  END WHILE;
  IF NOT vTomado THEN SET pNro = NULL; END IF;
END$$

-- The next number of the document's series (kind, point of sale, invoice type), never one that a
-- document of the series already holds. Nothing is taken: the number is stored by
-- setVentasNroFactura, which checks it again under the series lock. A document that already
-- holds a number of that series is proposed its own: a workstation that asks again after losing
-- the answer of the call that stored it stores the same number again, as a success. For a caller
-- who may number, the number is held for the document a while (setEmisionPropuesta), so that
-- workstations numbering at once are each proposed their own and served in turn.
CREATE OR REPLACE PROCEDURE getVentasNroFactura(IN pId INT, IN pTipo INT, IN pDoc VARCHAR(4), IN pPtoVta INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vTipo INT DEFAULT fnEmisionTipoDoc(pId, pDoc, pTipo);
  DECLARE vMax BIGINT DEFAULT 0;
  DECLARE vPropio BIGINT DEFAULT CASE pDoc
      WHEN 'FV' THEN (SELECT fvtNroFactura FROM vel_facturaventa
                       WHERE fvtFacturaVentaId = pId AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = vTipo)
      WHEN 'ND' THEN (SELECT ndvNroFactura FROM vel_notadebitoventa
                       WHERE ndvNotaDebitoId = pId AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = vTipo)
      WHEN 'NC' THEN (SELECT ncvNroFactura FROM vel_notacreditoventa
                       WHERE ncvNotaCreditoId = pId AND pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = vTipo)
    END;
  IF vPropio > 0 THEN
    SELECT vPropio AS NroFac;
    LEAVE proc;
  END IF;
  IF pDoc = 'FV' THEN
    SELECT IFNULL(MAX(fvtNroFactura), 0) INTO vMax FROM vel_facturaventa
     WHERE pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = vTipo;
  ELSEIF pDoc = 'ND' THEN
    SELECT IFNULL(MAX(ndvNroFactura), 0) INTO vMax FROM vel_notadebitoventa
     WHERE pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = vTipo;
  ELSEIF pDoc = 'NC' THEN
    SELECT IFNULL(MAX(ncvNroFactura), 0) INTO vMax FROM vel_notacreditoventa
     WHERE pvtPuntoVentaId = pPtoVta AND tpfTipoFacturaId = vTipo;
  END IF;
  -- Read in a SELECT: a SET or IF that reads tables through a function takes shared locks, which
  -- would queue this proposal behind (and deadlock with) the saves that hold the series.
  SELECT GREATEST(fnNumeracionProxima(pDoc, pPtoVta, vTipo), vMax + 1) INTO vMax;
  IF pDoc IN ('FV', 'ND', 'NC') AND pId > 0 AND fnEmisionPuedeNumerar(pDoc) THEN
    CALL setEmisionPropuesta(pDoc, pPtoVta, vTipo, pId, vMax, vPropio);
    SET vMax = IFNULL(vPropio, vMax);
  END IF;
  SELECT vMax AS NroFac;
END$$

-- The number a stored document carries (0 when none).
CREATE OR REPLACE PROCEDURE getVentasNroDocByDocId(IN pId INT, IN pTipo INT, IN pDoc VARCHAR(4))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  IF pDoc = 'ND' THEN
    SELECT IFNULL(ndvNroFactura, 0) AS NroFac FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId;
  ELSEIF pDoc = 'NC' THEN
    SELECT IFNULL(ncvNroFactura, 0) AS NroFac FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId;
  ELSE
    SELECT IFNULL(fvtNroFactura, 0) AS NroFac FROM vel_facturaventa WHERE fvtFacturaVentaId = pId;
  END IF;
END$$

-- Stores the number of an invoice ("FV"), debit note ("ND") or credit note ("NC") at a point of
-- sale, and with an invoice the collection taken at issue, in one transaction.
-- Answers: the collection's id (above 1) when one was recorded; 1 when only the number was stored.
-- A document that already carries that number at that point of sale (a reprint, or the retry of a
-- call that committed but whose answer was lost) changes nothing and answers as that call did:
-- with a collection asked for again, the id of the collection recorded with the number, else 1;
-- the collection's codes -1 to -15 (-10/-11/-12 also for an annulled note or invoice);
-- -16 the number is held by another document of the series; -17 the document already carries
-- another number; -18 the document does not exist; -19 the cash box is not one of the caller's;
-- -20 the caller lacks the right; -21 the invoice is held for authorisation or was rejected (it is
-- never numbered, printed or collected until a supervisor authorises it); -22 the number is not a
-- whole number above 0; -30 a document without a number whose letter the firm no longer issues to
-- the buyer's VAT condition (a credit note of a stored invoice keeps the invoice's letter).
CREATE OR REPLACE PROCEDURE setVentasNroFactura(IN pintFacId INT, IN pdblNroFact DOUBLE, IN pstrDoc CHAR(2),
                                                IN pptoVta INT, IN pintcobra INT, IN pCajaId INT,
                                                IN pRenglonesDetalleXML LONGTEXT, IN pmonto VARCHAR(15),
                                                IN pMontoRecibo VARCHAR(15))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vNro BIGINT;
  DECLARE vTipo INT;
  DECLARE vActual BIGINT;
  DECLARE vPtoActual INT;
  DECLARE vAnulada TINYINT DEFAULT 0;
  DECLARE vEncontrado TINYINT DEFAULT 0;
  DECLARE vOtro INT DEFAULT 0;
  DECLARE vRes INT DEFAULT 1;
  DECLARE vCliente INT;
  DECLARE vCae VARCHAR(20) DEFAULT NULL;
  DECLARE vImpresion DATETIME DEFAULT NULL;
  DECLARE vCobro INT DEFAULT NULL;
  DECLARE vEstado INT DEFAULT 0;
  DECLARE vPropuesta INT DEFAULT 0;
  DECLARE vSerie VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin DEFAULT pstrDoc;  -- the proposals' key, as stored
  DECLARE vLetraDelDocumento TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR 1062 BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -16 AS Resultado; END;  -- the series' unique number
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @qvErrNro = MYSQL_ERRNO, @qvErrEstado = RETURNED_SQLSTATE;
    IF vPropia THEN ROLLBACK; END IF;
    IF NOT fnErrorDelDocumento(@qvErrNro, @qvErrEstado) THEN RESIGNAL; END IF;  -- a server failure, said as it is
    -- A step of the collection that raised an error names its code.
    IF @qvCobCodigo IS NOT NULL THEN
      SELECT @qvCobCodigo AS Resultado;
    ELSE
      RESIGNAL;
    END IF;
  END;
  SET @qvCobCodigo = NULL;

  IF NOT fnEmisionPuedeNumerar(pstrDoc) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF pdblNroFact IS NULL OR pdblNroFact < 1 OR pdblNroFact > 2147483647 OR pdblNroFact <> FLOOR(pdblNroFact) THEN
    SELECT -22 AS Resultado;
    LEAVE proc;
  END IF;
  SET vNro = pdblNroFact;
  IF pintcobra = 1 AND pstrDoc = 'FV'
     AND NOT EXISTS (SELECT 1 FROM vel_cajausuarios WHERE cajCajaId = pCajaId AND usuUsuarioId = fnUsuarioSesion()) THEN
    SELECT -19 AS Resultado;
    LEAVE proc;
  END IF;

  IF vPropia THEN START TRANSACTION; END IF;
  -- The document, locked until the end: a second workstation numbering it waits here.
  IF pstrDoc = 'FV' THEN
    SELECT 1, tpfTipoFacturaId, fvtNroFactura, pvtPuntoVentaId, fvtAnulada, cliClienteId, fvtCae,
           COALESCE(fvtFechaNumero, fvtFechaImpresion), fvsFacturaVentaEstadoId
      INTO vEncontrado, vTipo, vActual, vPtoActual, vAnulada, vCliente, vCae, vImpresion, vEstado
      FROM vel_facturaventa WHERE fvtFacturaVentaId = pintFacId FOR UPDATE;
  ELSEIF pstrDoc = 'ND' THEN
    SELECT 1, tpfTipoFacturaId, ndvNroFactura, pvtPuntoVentaId, ndvAnulada, ndvCae, cliClienteId
      INTO vEncontrado, vTipo, vActual, vPtoActual, vAnulada, vCae, vCliente
      FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pintFacId FOR UPDATE;
  ELSEIF pstrDoc = 'NC' THEN
    SELECT 1, tpfTipoFacturaId, ncvNroFactura, pvtPuntoVentaId, ncvAnulada, ncvCae, cliClienteId
      INTO vEncontrado, vTipo, vActual, vPtoActual, vAnulada, vCae, vCliente
      FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pintFacId FOR UPDATE;
    -- A note of a stored invoice of its own letter (read without locking the invoice).
    SELECT IFNULL((SELECT f.tpfTipoFacturaId = vTipo FROM vel_notacreditoventa n
                     JOIN vel_facturaventa f ON f.fvtFacturaVentaId = n.fvtFacturaVentaId
                    WHERE n.ncvNotaCreditoId = pintFacId), 0)
      INTO vLetraDelDocumento;
  END IF;
  IF vEncontrado = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -18 AS Resultado;
    LEAVE proc;
  END IF;
  IF vAnulada <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT CASE pstrDoc WHEN 'ND' THEN -12 WHEN 'NC' THEN -10 ELSE -11 END AS Resultado;
    LEAVE proc;
  END IF;
  -- Held (1) or rejected (3) by the authorisation desk: no number, no print, no collection.
  IF fnFacturaRetenida(vEstado) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -21 AS Resultado;
    LEAVE proc;
  END IF;
  -- A new number only for a letter the firm issues to the buyer today; a credit note of a stored
  -- invoice keeps the invoice's letter.
  SELECT fnEmpresaEmiteTipo(vCliente, vTipo) INTO @qvLetraOk;
  IF IFNULL(vActual, 0) = 0 AND NOT vLetraDelDocumento AND NOT @qvLetraOk THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -30 AS Resultado;
    LEAVE proc;
  END IF;
  -- A document that holds a number keeps it. One exception: the agency's code and number stored
  -- by the electronic road's first pass, still without the point of sale; the second pass, with
  -- that number, records the point of sale and the collection taken with it as for a new number.
  IF vActual IS NOT NULL AND vActual <> 0
     AND NOT (vActual = vNro AND NULLIF(TRIM(vCae), '') IS NOT NULL AND vPtoActual IS NULL) THEN
    IF vPropia THEN ROLLBACK; END IF;
    IF vActual = vNro AND IFNULL(vPtoActual, 0) = IFNULL(pptoVta, 0) AND pstrDoc = 'FV' AND pintcobra = 1 THEN
      -- The collection this procedure recorded with the number: the invoice's last one made in
      -- the transaction that stored the number, just before it (later ones come after).
      SELECT MAX(c.cobCobroId) INTO vCobro
        FROM vel_cobrofactura cf JOIN vel_cobro c ON c.cobCobroId = cf.cobCobroId
       WHERE cf.fvtFacturaVentaId = pintFacId AND c.cobAnulado = 0
         AND c.audFecCrea BETWEEN vImpresion - INTERVAL 10 MINUTE AND vImpresion;
    END IF;
    SELECT IF(vActual = vNro AND IFNULL(vPtoActual, 0) = IFNULL(pptoVta, 0), IFNULL(vCobro, 1), -17) AS Resultado;
    LEAVE proc;
  END IF;

  -- The number's owner, then the number on the document: a number stored meanwhile is refused at
  -- once, without a collection to roll back, and a document numbering the same number at once waits
  -- here, on the series' unique key, and is then refused. The read takes no lock: a shared lock on
  -- the key's gap would deadlock two documents storing the same number.
  IF pstrDoc = 'FV' THEN
    SELECT COUNT(*) INTO vOtro FROM vel_facturaventa
     WHERE pvtPuntoVentaId = pptoVta AND tpfTipoFacturaId = vTipo AND fvtNroFactura = vNro AND fvtFacturaVentaId <> pintFacId;
  ELSEIF pstrDoc = 'ND' THEN
    SELECT COUNT(*) INTO vOtro FROM vel_notadebitoventa
     WHERE pvtPuntoVentaId = pptoVta AND tpfTipoFacturaId = vTipo AND ndvNroFactura = vNro AND ndvNotaDebitoId <> pintFacId;
  ELSE
    SELECT COUNT(*) INTO vOtro FROM vel_notacreditoventa
     WHERE pvtPuntoVentaId = pptoVta AND tpfTipoFacturaId = vTipo AND ncvNroFactura = vNro AND ncvNotaCreditoId <> pintFacId;
  END IF;
  IF vOtro > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -16 AS Resultado;
    LEAVE proc;
  END IF;
  IF pstrDoc = 'FV' THEN
    UPDATE vel_facturaventa SET pvtPuntoVentaId = NULLIF(pptoVta, 0), fvtNroFactura = vNro WHERE fvtFacturaVentaId = pintFacId;
  ELSEIF pstrDoc = 'ND' THEN
    -- Notes as invoices: stamped here only by a fiscal printer, else by the print that ran.
    UPDATE vel_notadebitoventa SET pvtPuntoVentaId = NULLIF(pptoVta, 0), ndvNroFactura = vNro,
           ndvFechaImpresion = IF((SELECT ppvTipoPtoVtaId FROM vel_puntosventa WHERE pvtPuntoVentaId = pptoVta) = 2,
                                  NOW(), ndvFechaImpresion)
     WHERE ndvNotaDebitoId = pintFacId;
  ELSE
    UPDATE vel_notacreditoventa SET pvtPuntoVentaId = NULLIF(pptoVta, 0), ncvNroFactura = vNro,
           ncvFechaImpresion = IF((SELECT ppvTipoPtoVtaId FROM vel_puntosventa WHERE pvtPuntoVentaId = pptoVta) = 2,
                                  NOW(), ncvFechaImpresion)
     WHERE ncvNotaCreditoId = pintFacId;
  END IF;

  IF pstrDoc = 'FV' AND pintcobra = 1 AND IFNULL(pRenglonesDetalleXML, '') NOT IN ('', '<ROOT></ROOT>') THEN
    -- The collections' one recording routine, inside this transaction and after the number is
    -- held: the invoice's open instalments take the amount less the surplus, the surplus becomes
    -- a receipt.
    CALL setVentasCobroRegistrar('CO', vCliente, vTipo, pCajaId, CURDATE(),
           fnVentasCobroCuotasDocumento('FV', pintFacId,
                                        CAST(pmonto AS DECIMAL(19,4)) - CAST(pMontoRecibo AS DECIMAL(19,4))),
           fnVentasCobroReciboXml(CAST(pMontoRecibo AS DECIMAL(19,4))), pRenglonesDetalleXML, NULL, vRes);
    IF vRes IS NULL OR vRes < 1 THEN
      IF vPropia THEN ROLLBACK; END IF;
      -- Its -16 (box not the caller's) is this procedure's -19; -16 here means a number taken.
      SELECT CASE WHEN vRes IS NULL OR vRes = 0 THEN -14 WHEN vRes = -16 THEN -19 ELSE vRes END AS Resultado;
      LEAVE proc;
    END IF;
  END IF;
  IF pstrDoc = 'FV' THEN
    -- The moment of the number, after its collection (a reprint finds that collection by it); the
    -- print date only where the number comes from the print itself (a fiscal printer). Otherwise
    -- the print that runs after it stamps it (setVentasFacturaFechaImpresion): a print cancelled
    -- leaves the invoice to be printed.
    UPDATE vel_facturaventa SET fvtFechaNumero = NOW(),
           fvtFechaImpresion = IF((SELECT ppvTipoPtoVtaId FROM vel_puntosventa WHERE pvtPuntoVentaId = pptoVta) = 2,
                                  NOW(), fvtFechaImpresion)
     WHERE fvtFacturaVentaId = pintFacId;
  END IF;

  -- The document's proposal is done with. Its own row goes with the save while it is still held
  -- for a while: nobody else removes such a row, so the save locks that one row alone (removing a
  -- row that is not there would lock the gap where other documents' proposals are written, until
  -- the commit). A proposal about to lapse is removed after the commit, or else once lapsed.
  SELECT COUNT(*) INTO vPropuesta FROM vel_numeracionpropuesta
   WHERE tdoTipoDocumentoId = vSerie AND pvtPuntoVentaId = IFNULL(pptoVta, 0) AND tpfTipoFacturaId = vTipo
     AND nprDocumentoId = pintFacId AND nprVence > NOW() + INTERVAL 5 SECOND;
  IF vPropuesta > 0 THEN
    DELETE FROM vel_numeracionpropuesta
     WHERE tdoTipoDocumentoId = vSerie AND pvtPuntoVentaId = IFNULL(pptoVta, 0) AND tpfTipoFacturaId = vTipo
       AND nprDocumentoId = pintFacId;
  END IF;
  -- The series' row last, only while the transaction ends: every numbering of the series writes
  -- it, so on a cluster a replicated numbering that finds it locked aborts the transaction holding
  -- it, and one holding it through the collection was aborted by every numbering of another node.
  CALL setNumeracionUsado(pstrDoc, pptoVta, vTipo, vNro);
  IF vPropia THEN
    COMMIT;
    IF vPropuesta = 0 THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR SQLEXCEPTION BEGIN END;  -- removed later once lapsed
        DELETE FROM vel_numeracionpropuesta
         WHERE tdoTipoDocumentoId = vSerie AND pvtPuntoVentaId = IFNULL(pptoVta, 0) AND tpfTipoFacturaId = vTipo
           AND nprDocumentoId = pintFacId;
      END;
    END IF;
  END IF;
  SELECT vRes AS Resultado;
END$$

-- The print date of an invoice whose print ran (the report window calls it once the printer took
-- it). A printed invoice keeps its first date; an annulled, held or rejected one is not stamped.
-- Answers 1 when stamped, 0 when there was nothing to stamp, -20 without the right.
CREATE OR REPLACE PROCEDURE setVentasFacturaFechaImpresion(IN pintFacId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT (fnSesionTieneMenu('mnVentasSeteoNroFacturas') OR fnSesionTieneMenu('mnVentasFacturaImprimir')
          OR fnSesionTieneMenu('mnVentasFacturasCargar') OR fnSesionTieneMenu('mnVentasFacturaReimprimirFactura')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_facturaventa SET fvtFechaImpresion = NOW()
   WHERE fvtFacturaVentaId = pintFacId AND fvtFechaImpresion IS NULL AND fvtAnulada = 0
     AND NOT fnFacturaRetenida(fvsFacturaVentaEstadoId);
  SELECT ROW_COUNT() AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Every kind of stored sales document in a date range ("PRE" quotes, "NV" orders, "FV" invoices,
-- "ND" debit notes, "NC" credit notes, "RV" receipts, "CO" collections, "RM" delivery notes),
-- filtered by customer, kind, invoice type, user and seller (0 or an empty kind: all). The date
-- shown and filtered is the document's own date. A document appears once per kind.
CREATE OR REPLACE PROCEDURE getVentasDocsTodos(IN pCliId INT, IN pDoc VARCHAR(4), IN pTipo INT, IN pUsuId INT,
                                               IN pVenId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDesde DATE DEFAULT STR_TO_DATE(pDesde, '%Y%m%d');
  DECLARE vHasta DATE DEFAULT STR_TO_DATE(pHasta, '%Y%m%d');
  DECLARE vUser VARCHAR(80) DEFAULT (SELECT usuUserName FROM vel_usuarios WHERE usuUsuarioId = pUsuId);
  SET pDoc = IFNULL(pDoc, ''), pCliId = IFNULL(pCliId, 0), pTipo = IFNULL(pTipo, 0), pUsuId = IFNULL(pUsuId, 0),
      pVenId = IFNULL(pVenId, 0);
  SELECT * FROM (
    SELECT 'PRE' AS Doc, p.prsPresupuestoId AS fvtFacturaVentaId, IFNULL(c.cliNombre, p.prsNombre) AS cliNombre,
           '' AS tptLetra, p.prsFecha AS fvtFechaImpresion, p.prsPresupuestoId AS fvtNroFactura, p.prsTotal AS fvtTotal,
           p.audUser, v.venNombre, e.pseDesc AS fvsDescrip
      FROM vel_presupuesto p
      LEFT JOIN vel_clientes c ON c.cliClienteId = p.prsCliente
      LEFT JOIN vel_vendedores v ON v.venVendedorId = p.prsVendedorId
      LEFT JOIN vel_presupuestoestado e ON e.pseEstadoId = p.prsEstadoId
     WHERE pDoc IN ('', 'PRE') AND pTipo = 0 AND p.prsFecha BETWEEN vDesde AND vHasta
       AND (pCliId = 0 OR p.prsCliente = pCliId) AND (pVenId = 0 OR p.prsVendedorId = pVenId)
       AND (pUsuId = 0 OR p.audUser = vUser)
    UNION ALL
    SELECT 'NV', o.odvOrdenVentaId, c.cliNombre, '', o.odvFecha, o.odvOrdenVentaId, o.odvMonto, o.audUser, v.venNombre,
           e.odeDesc
      FROM vel_ordenventa o
      JOIN vel_clientes c ON c.cliClienteId = o.cliClienteId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = o.venVendedorId
      LEFT JOIN vel_ordenventaestado e ON e.odeEstadoId = o.odvEstadoId
     WHERE pDoc IN ('', 'NV') AND pTipo = 0 AND o.odvFecha BETWEEN vDesde AND vHasta
       AND (pCliId = 0 OR o.cliClienteId = pCliId) AND (pVenId = 0 OR o.venVendedorId = pVenId)
       AND (pUsuId = 0 OR o.audUser = vUser)
    UNION ALL
    SELECT 'FV', f.fvtFacturaVentaId, c.cliNombre, t.tptLetra, f.fvtFecha, f.fvtNroFactura, f.fvtTotal, f.audUser,
           v.venNombre, IF(f.fvtAnulada <> 0, 'ANULADA', e.fvsDescrip)
      FROM vel_facturaventa f
      JOIN vel_clientes c ON c.cliClienteId = f.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = f.venVendedorId
      LEFT JOIN vel_facturaventaestado e ON e.fvsFacturaVentaEstadoId = f.fvsFacturaVentaEstadoId
     WHERE pDoc IN ('', 'FV') AND f.fvtFecha BETWEEN vDesde AND vHasta AND f.fvtTipoAcopio <> 4
       AND (pTipo = 0 OR f.tpfTipoFacturaId = pTipo)
       AND (pCliId = 0 OR f.cliClienteId = pCliId) AND (pVenId = 0 OR f.venVendedorId = pVenId)
       AND (pUsuId = 0 OR f.audUser = vUser)
    UNION ALL
    SELECT 'ND', n.ndvNotaDebitoId, c.cliNombre, t.tptLetra, n.ndvFecha, n.ndvNroFactura, n.ndvTotal, n.audUser,
           v.venNombre, IF(n.ndvAnulada <> 0, 'ANULADA', NULL)
      FROM vel_notadebitoventa n
      JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = n.venVendedorId
     WHERE pDoc IN ('', 'ND') AND n.ndvFecha BETWEEN vDesde AND vHasta AND n.ndvInterna = 0
       AND (pTipo = 0 OR n.tpfTipoFacturaId = pTipo)
       AND (pCliId = 0 OR n.cliClienteId = pCliId) AND (pVenId = 0 OR n.venVendedorId = pVenId)
       AND (pUsuId = 0 OR n.audUser = vUser)
    UNION ALL
    SELECT 'NC', n.ncvNotaCreditoId, c.cliNombre, t.tptLetra, n.ncvFecha, n.ncvNroFactura, n.ncvTotal, n.audUser,
           v.venNombre, IF(n.ncvAnulada <> 0, 'ANULADA', NULL)
      FROM vel_notacreditoventa n
      JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = n.ncvVendedorId
     WHERE pDoc IN ('', 'NC') AND n.ncvFecha BETWEEN vDesde AND vHasta
       AND (pTipo = 0 OR n.tpfTipoFacturaId = pTipo)
       AND (pCliId = 0 OR n.cliClienteId = pCliId) AND (pVenId = 0 OR n.ncvVendedorId = pVenId)
       AND (pUsuId = 0 OR n.audUser = vUser)
    UNION ALL
    SELECT 'RV', r.recReciboId, c.cliNombre, t.tptLetra, r.recFecha, r.recReciboId, r.recMonto, r.audUser, NULL,
           IF(r.recAnulado <> 0, 'ANULADO', NULL)
      FROM vel_recibo r
      JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = r.tpfTipoFacturaId
     WHERE pDoc IN ('', 'RV') AND pVenId = 0 AND r.recFecha BETWEEN vDesde AND vHasta
       AND (pTipo = 0 OR r.tpfTipoFacturaId = pTipo)
       AND (pCliId = 0 OR r.cliClienteId = pCliId) AND (pUsuId = 0 OR r.audUser = vUser)
    UNION ALL
    SELECT 'CO', b.cobCobroId, c.cliNombre, t.tptLetra, b.cobFecha, b.cobNro, b.cobMonto, b.audUser,
           NULL, IF(b.cobAnulado <> 0, 'ANULADO', NULL)
      FROM vel_cobro b
      JOIN vel_clientes c ON c.cliClienteId = b.cliClienteId
      JOIN vel_tipofactura t ON t.tpfTipoFacturaId = b.tpfTipoFacturaId
     WHERE pDoc IN ('', 'CO') AND pVenId = 0 AND b.cobFecha BETWEEN vDesde AND vHasta
       AND (pTipo = 0 OR b.tpfTipoFacturaId = pTipo)
       AND (pCliId = 0 OR b.cliClienteId = pCliId) AND (pUsuId = 0 OR b.audUser = vUser)
    UNION ALL
    SELECT 'RM', m.rmvRemitoVentaId, c.cliNombre, IFNULL(t.tptLetra, ''), m.rmvFecha, m.rmvNroFactura, m.rmvMonto,
           m.audUser, v.venNombre, IF(m.rmvAnulado <> 0, 'ANULADO', NULL)
      FROM vel_remitoventa m
      JOIN vel_clientes c ON c.cliClienteId = m.cliClienteId
      LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = m.tpfTipoFacturaId
      LEFT JOIN vel_vendedores v ON v.venVendedorId = m.venVendedorId
     WHERE pDoc IN ('', 'RM') AND m.rmvFecha BETWEEN vDesde AND vHasta
       AND (pTipo = 0 OR m.tpfTipoFacturaId = pTipo)
       AND (pCliId = 0 OR m.cliClienteId = pCliId) AND (pVenId = 0 OR m.venVendedorId = pVenId)
       AND (pUsuId = 0 OR m.audUser = vUser)
  ) d
  ORDER BY d.fvtFechaImpresion, d.Doc, d.fvtFacturaVentaId;
END$$

-- Every invoice type (id, description), for the all-documents search's type filter.
CREATE OR REPLACE PROCEDURE getTipoFactura()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId, tptDescripcion, tptLetra FROM vel_tipofactura ORDER BY tpfTipoFacturaId;
END$$

DELIMITER ;

DELIMITER $$
-- ---------------------------------------------------------------------------------------------
-- Debit and credit notes as the issuing dialog reads them.

-- The note's customer, its credit limit and the note's invoice type (no row when not found).
CREATE OR REPLACE PROCEDURE getVentasDocEmisionById(IN pId INT, IN pDoc VARCHAR(4))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  IF pDoc = 'ND' THEN
    SELECT n.cliClienteId, n.tpfTipoFacturaId, c.cliDeudaMaxima, n.ndvTotal AS Total
      FROM vel_notadebitoventa n JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId WHERE n.ndvNotaDebitoId = pId;
  ELSEIF pDoc = 'NC' THEN
    SELECT n.cliClienteId, n.tpfTipoFacturaId, c.cliDeudaMaxima, n.ncvTotal AS Total
      FROM vel_notacreditoventa n JOIN vel_clientes c ON c.cliClienteId = n.cliClienteId WHERE n.ncvNotaCreditoId = pId;
  ELSE
    SELECT f.cliClienteId, f.tpfTipoFacturaId, c.cliDeudaMaxima, f.fvtTotal AS Total
      FROM vel_facturaventa f JOIN vel_clientes c ON c.cliClienteId = f.cliClienteId WHERE f.fvtFacturaVentaId = pId;
  END IF;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaCreditoQttyById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaDevitoQttyById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasGetCaeByNCId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ncvCae FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasGetCaeByNDId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ndvCae FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId;
END$$

DELIMITER ;
