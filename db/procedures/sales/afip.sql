DELIMITER $$
-- Electronic invoicing with the tax agency: voucher codes, the last number the agency authorised
-- per voucher code and point of sale, the mark of a document sent, certificates, keys and access
-- tickets (secrets: read and changed only by 'Facturación Electrónica' or 'Administrador'; the
-- read by point of sale never returns the key), the lookups of the consultation form and the
-- storing of an imported voucher's code.

-- Whether the session may handle certificates, keys and tickets.
CREATE OR REPLACE FUNCTION fnAfipSesionAutorizada() RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneRol('Administrador') OR fnSesionTieneRol('Facturación Electrónica');
END$$

-- Whether the session may issue (number and store the code of) sales documents.
CREATE OR REPLACE FUNCTION fnAfipSesionEmite() RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneMenu('mnVentasFacturaImprimir') OR fnSesionTieneMenu('mnVentasFacturasAImprimir');
END$$

-- A document sent to the agency whose code is not stored (its answer was lost, or the code was
-- authorised and not saved): the agency may hold a voucher of it as it stands, so it is neither
-- changed, deleted nor annulled until an issue looks that voucher up and stores it. Every
-- delete, change and annulment of invoices and notes asks this and answers -23.
CREATE OR REPLACE FUNCTION fnAfipEnviadoSinCae(pEnviado INT, pCae VARCHAR(20)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN IFNULL(pEnviado, 0) <> 0 AND NULLIF(TRIM(pCae), '') IS NULL;
END$$

-- What an import's code setter does with the document it numbers (invoice, debit or credit note):
-- NULL when the document has no number yet (store the voucher); 1 when it holds this very voucher
-- already (the same import run again after its commit's answer was lost: nothing more to store);
-- -1 when it is numbered otherwise.
CREATE OR REPLACE FUNCTION fnAfipImportadoGuardado(pNroActual BIGINT, pCaeActual VARCHAR(20), pPtoActual INT, pNro BIGINT,
                                                   pCae VARCHAR(20), pPto INT) RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF pNroActual IS NULL THEN RETURN NULL; END IF;
  RETURN IF(pNroActual = pNro AND TRIM(pCaeActual) <=> TRIM(pCae) AND pPtoActual <=> NULLIF(pPto, 0), 1, -1);
END$$

-- The agency's voucher code of a document class (1 invoice, 2 debit note, 3 credit note) and
-- invoice type.
CREATE OR REPLACE PROCEDURE getWSAfipTipoDoc(IN pClase INT, IN pTipoFactura INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cafCodigoAfip FROM vel_afipcomprobante WHERE cafClase = pClase AND tpfTipoFacturaId = pTipoFactura;
END$$

CREATE OR REPLACE PROCEDURE getWSFEUltimoAutorizado(IN pCodigo INT, IN pPuntoVenta INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cafUltimo FROM vel_afipultimoautorizado WHERE cafCodigoAfip = pCodigo AND pvtPuntoVentaId = pPuntoVenta;
END$$

-- Records the last number the agency authorised. The issuing road and the last-number form call
-- it; a text that is not a whole number is refused (-1) and changes nothing.
CREATE OR REPLACE PROCEDURE setWSFEUltimoAutorizado(IN pCodigo INT, IN pPuntoVenta INT, IN pNumero VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnSesionTieneMenu('mnFacturaVentaFEUltimoAutorizado') AND NOT fnAfipSesionEmite() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(pNumero) NOT REGEXP '^[0-9]{1,9}$' THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_afipultimoautorizado (cafCodigoAfip, pvtPuntoVentaId, cafUltimo, cafActualizado)
    VALUES (pCodigo, pPuntoVenta, CAST(TRIM(pNumero) AS UNSIGNED), NOW())
    ON DUPLICATE KEY UPDATE cafUltimo = VALUES(cafUltimo), cafActualizado = NOW();
  SELECT 1 AS Resultado;
END$$

-- Marks a document as sent to the agency (1 invoice, 2 debit note, 3 credit note); the next
-- attempt for it consults the agency first.
CREATE OR REPLACE PROCEDURE setVentasDocEnviadoAfip(IN pId INT, IN pClase INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnAfipSesionEmite() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF pClase = 1 THEN
    UPDATE vel_facturaventa SET fvtTransAfip = 1 WHERE fvtFacturaVentaId = pId;
  ELSEIF pClase = 2 THEN
    UPDATE vel_notadebitoventa SET ndvTransAfip = 1 WHERE ndvNotaDebitoId = pId;
  ELSEIF pClase = 3 THEN
    UPDATE vel_notacreditoventa SET ncvTransAfip = 1 WHERE ncvNotaCreditoId = pId;
  END IF;
  SELECT ROW_COUNT() AS Resultado;
END$$

-- Clears the sent mark of a document (1 invoice, 2 debit note, 3 credit note) whose request the
-- agency plainly turned down, so that its next attempt asks for a new authorisation instead of
-- adopting whatever voucher the agency holds at that number. A document that holds its code
-- keeps the mark. Answers the rows changed (0 or 1), -20 refused.
CREATE OR REPLACE PROCEDURE unsetVentasDocEnviadoAfip(IN pId INT, IN pClase INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnAfipSesionEmite() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF pClase = 1 THEN
    UPDATE vel_facturaventa SET fvtTransAfip = 0
     WHERE fvtFacturaVentaId = pId AND NULLIF(TRIM(fvtCae), '') IS NULL;
  ELSEIF pClase = 2 THEN
    UPDATE vel_notadebitoventa SET ndvTransAfip = 0
     WHERE ndvNotaDebitoId = pId AND NULLIF(TRIM(ndvCae), '') IS NULL;
  ELSEIF pClase = 3 THEN
    UPDATE vel_notacreditoventa SET ncvTransAfip = 0
     WHERE ncvNotaCreditoId = pId AND NULLIF(TRIM(ncvCae), '') IS NULL;
  END IF;
  SELECT ROW_COUNT() AS Resultado;
END$$

-- The date the agency authorised a document with (1 invoice, 2 debit note, 3 credit note), as its
-- answer gives it (yyyymmdd): the document is dated so, so that its printout, QR code, VAT book
-- and the notes that name it agree with the agency. Only a document that holds its code; joins
-- the program's transaction that stores the code. Answers the rows changed (0 or 1), -1 a date
-- that is not one, -20 refused.
CREATE OR REPLACE PROCEDURE setVentasDocFechaAfip(IN pId INT, IN pClase INT, IN pFecha VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vFecha DATE DEFAULT NULL;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnAfipSesionEmite() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pFecha, '') REGEXP '^[0-9]{8}$' THEN
    BEGIN
      -- A day that does not exist (20261301) is an error in strict mode: it leaves the date empty.
      DECLARE CONTINUE HANDLER FOR 1292, 1411 SET vFecha = NULL;
      SET vFecha = STR_TO_DATE(pFecha, '%Y%m%d');
    END;
  END IF;
  IF vFecha IS NULL OR DATE_FORMAT(vFecha, '%Y%m%d') <> pFecha THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF pClase = 1 THEN
    UPDATE vel_facturaventa SET fvtFecha = vFecha
     WHERE fvtFacturaVentaId = pId AND IFNULL(fvtCae, '') <> '' AND fvtFecha <> vFecha;
  ELSEIF pClase = 2 THEN
    UPDATE vel_notadebitoventa SET ndvFecha = vFecha
     WHERE ndvNotaDebitoId = pId AND IFNULL(ndvCae, '') <> '' AND ndvFecha <> vFecha;
  ELSEIF pClase = 3 THEN
    UPDATE vel_notacreditoventa SET ncvFecha = vFecha
     WHERE ncvNotaCreditoId = pId AND IFNULL(ncvCae, '') <> '' AND ncvFecha <> vFecha;
  END IF;
  SELECT ROW_COUNT() AS Resultado;
END$$

-- Keeps the agency's observations of an approved document (1 invoice, 2 debit note, 3 credit
-- note) with it; joins the program's transaction that stores the code. Answers 1, -1 a document
-- without its code, -20 refused.
CREATE OR REPLACE PROCEDURE setVentasDocObservacionesAfip(IN pId INT, IN pClase INT, IN pTexto TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnAfipSesionEmite() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT ((pClase = 1 AND EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId = pId AND IFNULL(fvtCae, '') <> ''))
       OR (pClase = 2 AND EXISTS (SELECT 1 FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId AND IFNULL(ndvCae, '') <> ''))
       OR (pClase = 3 AND EXISTS (SELECT 1 FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId AND IFNULL(ncvCae, '') <> ''))) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_docafipobservacion (daoClase, daoDocumentoId, daoObservaciones) VALUES (pClase, pId, IFNULL(pTexto, ''))
    ON DUPLICATE KEY UPDATE daoObservaciones = VALUES(daoObservaciones), daoFecha = CURRENT_TIMESTAMP;
  SELECT 1 AS Resultado;
END$$

-- The agency's observations of a document ("" when it made none).
CREATE OR REPLACE PROCEDURE getVentasDocObservacionesAfip(IN pId INT, IN pClase INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT daoObservaciones, daoFecha FROM vel_docafipobservacion WHERE daoClase = pClase AND daoDocumentoId = pId;
END$$

-- The number the agency knows a point of sale by.
CREATE OR REPLACE PROCEDURE getWSFEPuntoVentaNro(IN pPuntoVenta INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pvtNro FROM vel_puntosventa WHERE pvtPuntoVentaId = pPuntoVenta;
END$$

CREATE OR REPLACE PROCEDURE getPuntosDeVentasElectronicos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pvtPuntoVentaId, pvtDescript FROM vel_puntosventa
   WHERE ppvTipoPtoVtaId = 3 AND pvtDeshabilitar = 0
   ORDER BY pvtNro, pvtPuntoVentaId;
END$$

-- Document classes as the agency's voucher codes group them.
CREATE OR REPLACE PROCEDURE getTipoDoc()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT 1 AS tdoId, 'Factura' AS tdoDescripcion
  UNION ALL SELECT 2, 'Nota de Débito'
  UNION ALL SELECT 3, 'Nota de Crédito';
END$$

-- ---------------------------------------------------------------------------------------------
-- Certificates, keys and access tickets.

CREATE OR REPLACE PROCEDURE getWSFECertificandos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cerCertificadoId, cerNombre FROM vel_wsfecertificando ORDER BY cerNombre, cerCertificadoId;
END$$

CREATE OR REPLACE PROCEDURE getWSFECertificandoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cerCert, cerKey FROM vel_wsfecertificando
   WHERE cerCertificadoId = pId AND fnAfipSesionAutorizada();
END$$

-- The record that serves a point of sale: certificate, ticket and CUIT; the key is never read
-- here (an empty text stands in its column).
CREATE OR REPLACE PROCEDURE getWSFECertificandoByPtoVtaId(IN pPuntoVenta INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cerCert, '' AS cerKey, c.cerSign, c.cerToken, c.cerCuit
    FROM vel_puntosventa p JOIN vel_wsfecertificando c ON c.cerCertificadoId = p.cerCertificadoId
   WHERE p.pvtPuntoVentaId = pPuntoVenta AND fnAfipSesionAutorizada();
END$$

-- Stores a record's certificate (pIsKey 0) or key (1): 1 stored, -1 no such record, -2 an empty text
-- (nothing stored), -20 refused.
CREATE OR REPLACE PROCEDURE setWSFECertKey(IN pCertId INT, IN pIsKey INT, IN vValor MEDIUMTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnAfipSesionAutorizada() OR NOT fnSesionTieneMenu('mnFacturaVentaCargarCertificadosAFIP') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_wsfecertificando WHERE cerCertificadoId = pCertId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- An empty text would erase the record's key or certificate: nothing is stored.
  IF TRIM(REPLACE(REPLACE(REPLACE(IFNULL(vValor, ''), '\r', ''), '\n', ''), '\t', '')) = '' THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF pIsKey = 1 THEN
    UPDATE vel_wsfecertificando SET cerKey = vValor WHERE cerCertificadoId = pCertId;
  ELSE
    UPDATE vel_wsfecertificando SET cerCert = vValor WHERE cerCertificadoId = pCertId;
  END IF;
  SELECT 1 AS Resultado;
END$$

-- Stores the access ticket of a record: 1 stored, -1 no such record, -20 refused.
CREATE OR REPLACE PROCEDURE setTokenSignWSCertId(IN pToken TEXT, IN pSign TEXT, IN pCertId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnAfipSesionAutorizada() OR NOT fnSesionTieneMenu('mnFacturaVentaAutorizacionAFIP') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_wsfecertificando SET cerToken = pToken, cerSign = pSign, cerVencimiento = NULL
   WHERE cerCertificadoId = pCertId;
  SELECT IF(ROW_COUNT() > 0, 1, -1) AS Resultado;
END$$

-- Stores the global access ticket (the parameters TOKEN and SIGN, read at start-up).
CREATE OR REPLACE PROCEDURE setTokenSignWS(IN pToken TEXT, IN pSign TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnAfipSesionAutorizada() OR NOT fnSesionTieneMenu('mnFacturaVentaAutorizacionAFIP') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('TOKEN', pToken, 1)
    ON DUPLICATE KEY UPDATE parValor = VALUES(parValor), parSecreto = 1;
  INSERT INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('SIGN', pSign, 1)
    ON DUPLICATE KEY UPDATE parValor = VALUES(parValor), parSecreto = 1;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Set-up that no window does (scripts/afip-config calls these as an administrator): the firm's
-- CUIT, the agency's production or homologation addresses, a new certificate record and the
-- record that serves an electronic point of sale. The addresses are read at the program's start.

-- A CUIT as the agency takes it: its eleven digits without dashes or blanks; NULL otherwise.
CREATE OR REPLACE FUNCTION fnAfipCuit(pCuit VARCHAR(20)) RETURNS VARCHAR(11)
  DETERMINISTIC NO SQL
BEGIN
  DECLARE v VARCHAR(20) DEFAULT REPLACE(REPLACE(TRIM(IFNULL(pCuit, '')), '-', ''), ' ', '');
  RETURN IF(v REGEXP '^[0-9]{11}$', v, NULL);
END$$

-- The firm's own CUIT (eleven digits; dashes and blanks are dropped): 1 stored, -1 not eleven
-- digits, -20 refused.
CREATE OR REPLACE PROCEDURE setAfipCuitEmpresa(IN pCuit VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vCuit VARCHAR(11) DEFAULT fnAfipCuit(pCuit);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vCuit IS NULL THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('CUIT', vCuit, 0)
    ON DUPLICATE KEY UPDATE parValor = VALUES(parValor);
  SELECT 1 AS Resultado;
END$$

-- The agency's services the program talks to: pProduccion 1 its production addresses, 0 its
-- homologation (test) ones; the SOAP actions are the WSDLs' own. 1 stored, -20 refused.
CREATE OR REPLACE PROCEDURE setAfipAmbiente(IN pProduccion INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vWsfe VARCHAR(200) DEFAULT IF(pProduccion = 1, 'https://servicios1.afip.gov.ar/wsfev1/service.asmx',
                                                         'https://wswhomo.afip.gov.ar/wsfev1/service.asmx');
  DECLARE vWsaa VARCHAR(200) DEFAULT IF(pProduccion = 1, 'https://wsaa.afip.gov.ar/ws/services/LoginCms',
                                                         'https://wsaahomo.afip.gov.ar/ws/services/LoginCms');
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_parametros (parNombre, parValor, parSecreto) VALUES
    ('WSFEv1_URL', vWsfe, 0), ('UltimoAutorizado_URL', vWsfe, 0), ('Consultar_URL', vWsfe, 0), ('LoginCms_URL', vWsaa, 0),
    ('WSFEv1_SOAPAction', 'http://ar.gov.afip.dif.FEV1/FECAESolicitar', 0),
    ('UltimoAutorizado_SOAPAction', 'http://ar.gov.afip.dif.FEV1/FECompUltimoAutorizado', 0),
    ('Consultar_SOAPAcc', 'http://ar.gov.afip.dif.FEV1/FECompConsultar', 0),
    ('LoginCms_SOAPAction', '', 0)
    ON DUPLICATE KEY UPDATE parValor = VALUES(parValor);
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- A new certificate record, without certificate or key yet ("Cargar Certificado" loads them):
-- its id, -1 an empty name or a CUIT that is not eleven digits, -20 refused.
CREATE OR REPLACE PROCEDURE addWSFECertificando(IN pNombre VARCHAR(100), IN pCuit VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vCuit VARCHAR(11) DEFAULT fnAfipCuit(pCuit);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pNombre, '')) = '' OR vCuit IS NULL THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_wsfecertificando (cerNombre, cerCuit) VALUES (TRIM(pNombre), vCuit);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

-- The certificate record that serves an electronic point of sale (kind 3): 1 stored, -1 not an
-- electronic point of sale, -2 no such record, -20 refused.
CREATE OR REPLACE PROCEDURE setPuntoVentaCertificado(IN pPuntoVenta INT, IN pCertId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_puntosventa WHERE pvtPuntoVentaId = pPuntoVenta AND ppvTipoPtoVtaId = 3) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_wsfecertificando WHERE cerCertificadoId = pCertId) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_puntosventa SET cerCertificadoId = pCertId WHERE pvtPuntoVentaId = pPuntoVenta;
  SELECT 1 AS Resultado;
END$$

-- The certificate record of a point of sale (its id and caption; no row when it has none).
CREATE OR REPLACE PROCEDURE getPuntoVentaCertificado(IN pPuntoVenta INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cerCertificadoId, c.cerNombre, c.cerCuit
    FROM vel_puntosventa p JOIN vel_wsfecertificando c ON c.cerCertificadoId = p.cerCertificadoId
   WHERE p.pvtPuntoVentaId = pPuntoVenta;
END$$

-- What the set-up command lists: the firm's CUIT, the addresses in use, the records and the
-- electronic points of sale with the record that serves each.
CREATE OR REPLACE PROCEDURE getAfipConfiguracion()
  READS SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneRol('Administrador') THEN
    LEAVE proc;
  END IF;
  SELECT parNombre, parValor FROM vel_parametros
   WHERE parNombre IN ('CUIT', 'WSFEv1_URL', 'UltimoAutorizado_URL', 'Consultar_URL', 'LoginCms_URL') ORDER BY parNombre;
  SELECT cerCertificadoId, cerNombre, cerCuit, cerCert IS NOT NULL AND cerCert <> '' AS tieneCertificado,
         cerKey IS NOT NULL AND cerKey <> '' AS tieneClave
    FROM vel_wsfecertificando ORDER BY cerCertificadoId;
  SELECT p.pvtPuntoVentaId, p.pvtNro, p.pvtDescript, p.cerCertificadoId, c.cerNombre
    FROM vel_puntosventa p LEFT JOIN vel_wsfecertificando c ON c.cerCertificadoId = p.cerCertificadoId
   WHERE p.ppvTipoPtoVtaId = 3 ORDER BY p.pvtPuntoVentaId;
END$$

-- ---------------------------------------------------------------------------------------------
-- Consultation form: the stored document of a code and number, the customer of a CUIT, and
-- the code of an imported invoice.

CREATE OR REPLACE PROCEDURE getVentasDocIdByCaeNroDoc(IN pCodigo INT, IN pCae VARCHAR(20), IN pNro VARCHAR(20))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vClase INT;
  DECLARE vNro BIGINT;
  SET vClase = (SELECT MIN(cafClase) FROM vel_afipcomprobante WHERE cafCodigoAfip = pCodigo);
  SET vNro = IF(TRIM(pNro) REGEXP '^[0-9]{1,18}$', CAST(TRIM(pNro) AS UNSIGNED), NULL);
  IF vClase = 1 THEN
    SELECT f.fvtFacturaVentaId FROM vel_facturaventa f JOIN vel_afipcomprobante a
        ON a.cafClase = 1 AND a.tpfTipoFacturaId = f.tpfTipoFacturaId AND a.cafCodigoAfip = pCodigo
     WHERE f.fvtCae = TRIM(pCae) AND f.fvtNroFactura = vNro ORDER BY f.fvtFacturaVentaId LIMIT 1;
  ELSEIF vClase = 2 THEN
    SELECT n.ndvNotaDebitoId FROM vel_notadebitoventa n JOIN vel_afipcomprobante a
        ON a.cafClase = 2 AND a.tpfTipoFacturaId = n.tpfTipoFacturaId AND a.cafCodigoAfip = pCodigo
     WHERE n.ndvCae = TRIM(pCae) AND n.ndvNroFactura = vNro ORDER BY n.ndvNotaDebitoId LIMIT 1;
  ELSEIF vClase = 3 THEN
    SELECT n.ncvNotaCreditoId FROM vel_notacreditoventa n JOIN vel_afipcomprobante a
        ON a.cafClase = 3 AND a.tpfTipoFacturaId = n.tpfTipoFacturaId AND a.cafCodigoAfip = pCodigo
     WHERE n.ncvCae = TRIM(pCae) AND n.ncvNroFactura = vNro ORDER BY n.ncvNotaCreditoId LIMIT 1;
  ELSE
    SELECT 0 AS Id FROM DUAL WHERE FALSE;
  END IF;
END$$

-- The customer of a CUIT, compared by its digits (stored "30-71234567-8" matches "30712345678").
CREATE OR REPLACE PROCEDURE getClienteByCuit(IN pCuit VARCHAR(20))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDigitos VARCHAR(20) DEFAULT REGEXP_REPLACE(IFNULL(pCuit, ''), '[^0-9]', '');
  SELECT cliClienteId, cliNombre FROM vel_clientes
   WHERE vDigitos <> '' AND REGEXP_REPLACE(IFNULL(cliCuit, ''), '[^0-9]', '') = vDigitos
   ORDER BY cliClienteId LIMIT 1;
END$$

-- Stores the agency's code, number, dates and point of sale with an imported invoice and records
-- the number in the series; nothing for id 0. 1 stored (or held already, fnAfipImportadoGuardado),
-- 0 nothing to store, -1 the invoice has another number, -16 another invoice holds the voucher,
-- -20 refused.
CREATE OR REPLACE PROCEDURE setFacturaVentasCaeImportar(IN pId INT, IN pCae VARCHAR(20), IN pNro VARCHAR(20),
                                                        IN pFechaVto VARCHAR(20), IN pFecha VARCHAR(20), IN pPuntoVenta INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vTipo INT;
  DECLARE vNro BIGINT;
  DECLARE vNroActual BIGINT;
  DECLARE vCaeActual VARCHAR(20);
  DECLARE vPtoActual INT;
  DECLARE vGuardado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(pId, 0) <= 0 OR TRIM(pNro) NOT REGEXP '^[0-9]{1,9}$' THEN
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SET vNro = CAST(TRIM(pNro) AS UNSIGNED);
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT tpfTipoFacturaId, fvtNroFactura, fvtCae, pvtPuntoVentaId INTO vTipo, vNroActual, vCaeActual, vPtoActual
    FROM vel_facturaventa WHERE fvtFacturaVentaId = pId FOR UPDATE;
  SET vGuardado = fnAfipImportadoGuardado(vNroActual, vCaeActual, vPtoActual, vNro, pCae, pPuntoVenta);
  IF vGuardado IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vGuardado AS Resultado;
    LEAVE proc;
  END IF;
  -- The voucher belongs to one invoice: its number in the series, or its code and number on an
  -- invoice stored before its point of sale was, are another invoice's (-16, nothing stored).
  IF EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId <> pId
                AND ((pvtPuntoVentaId <=> NULLIF(pPuntoVenta, 0) AND tpfTipoFacturaId = vTipo AND fvtNroFactura = vNro)
                     OR (fvtCae = TRIM(pCae) AND fvtNroFactura = vNro)) LOCK IN SHARE MODE) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -16 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_facturaventa
     SET fvtCae = TRIM(pCae), fvtNroFactura = vNro, pvtPuntoVentaId = NULLIF(pPuntoVenta, 0), fvtTransAfip = 1,
         fvtFechaVto = IF(pFechaVto REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaVto, '%Y%m%d'), NULL),
         fvtFecha = IF(pFecha REGEXP '^[0-9]{8}$', STR_TO_DATE(pFecha, '%Y%m%d'), fvtFecha)
   WHERE fvtFacturaVentaId = pId;
  CALL setNumeracionUsado('FV', NULLIF(pPuntoVenta, 0), vTipo, vNro);
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$
-- What the printed code of a stored document carries (1 invoice, 2 debit note, 3 credit note):
-- the point of sale's number at the agency, the code and its due date, and for the agency's QR
-- code the date, number, total and the buyer's document.
CREATE OR REPLACE PROCEDURE getWSFEDocumentoCae(IN pId INT, IN pClase INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  IF pClase = 1 THEN
    SELECT p.pvtNro, d.fvtCae AS cae, d.fvtFechaVto AS fechaVto, d.fvtFecha AS fecha, d.fvtNroFactura AS nro,
           d.fvtTotal AS total, c.cliIndentConpradorId AS docTipo, c.cliCuit AS docNro
      FROM vel_facturaventa d JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
      LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = d.pvtPuntoVentaId
     WHERE d.fvtFacturaVentaId = pId;
  ELSEIF pClase = 2 THEN
    SELECT p.pvtNro, d.ndvCae AS cae, d.ndvFechaVto AS fechaVto, d.ndvFecha AS fecha, d.ndvNroFactura AS nro,
           d.ndvTotal AS total, c.cliIndentConpradorId AS docTipo, c.cliCuit AS docNro
      FROM vel_notadebitoventa d JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
      LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = d.pvtPuntoVentaId
     WHERE d.ndvNotaDebitoId = pId;
  ELSE
    SELECT p.pvtNro, d.ncvCae AS cae, d.ncvFechaVto AS fechaVto, d.ncvFecha AS fecha, d.ncvNroFactura AS nro,
           d.ncvTotal AS total, c.cliIndentConpradorId AS docTipo, c.cliCuit AS docNro
      FROM vel_notacreditoventa d JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
      LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = d.pvtPuntoVentaId
     WHERE d.ncvNotaCreditoId = pId;
  END IF;
END$$
-- The code, number and due date of a debit (ND) or credit (NC) note the agency authorised; the
-- number is recorded in the note's series. Answers the rows changed (1, or 0 when the note held
-- this code already), -9 no such note, -16 the voucher is another note's, -17 numbered otherwise,
-- -20 refused.
CREATE OR REPLACE PROCEDURE setNotaVentasCaeAfip(IN pDoc VARCHAR(4), IN pId INT, IN pCae VARCHAR(14), IN pNro BIGINT,
                                                 IN pFechaVto VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPv, vTipo INT;
  DECLARE vFilas INT DEFAULT 0;
  DECLARE vActual BIGINT DEFAULT 0;
  DECLARE vOtra INT DEFAULT 0;
  DECLARE vVto DATE DEFAULT IF(pFechaVto REGEXP '^[0-9]{8}$', STR_TO_DATE(pFechaVto, '%Y%m%d'), NULL);
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnAfipSesionEmite() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  IF pDoc = 'ND' THEN
    SELECT pvtPuntoVentaId, tpfTipoFacturaId, IFNULL(ndvNroFactura, 0) INTO vPv, vTipo, vActual
      FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId FOR UPDATE;
    SELECT COUNT(*) INTO vOtra FROM vel_notadebitoventa
     WHERE pvtPuntoVentaId <=> vPv AND tpfTipoFacturaId = vTipo AND ndvNroFactura = pNro AND ndvNotaDebitoId <> pId
     LOCK IN SHARE MODE;
  ELSE
    SELECT pvtPuntoVentaId, tpfTipoFacturaId, IFNULL(ncvNroFactura, 0) INTO vPv, vTipo, vActual
      FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId FOR UPDATE;
    SELECT COUNT(*) INTO vOtra FROM vel_notacreditoventa
     WHERE pvtPuntoVentaId <=> vPv AND tpfTipoFacturaId = vTipo AND ncvNroFactura = pNro AND ncvNotaCreditoId <> pId
     LOCK IN SHARE MODE;
  END IF;
  IF vTipo IS NULL THEN  -- no such note: nothing stored
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  IF pNro <= 0 THEN SET vOtra = 0; END IF;
  -- The agency's voucher belongs to one note: its code and number held by another note of the
  -- kind (stored before that note's point of sale, or at another) are refused too.
  IF vOtra = 0 AND pNro > 0 AND NULLIF(TRIM(pCae), '') IS NOT NULL THEN
    IF pDoc = 'ND' THEN
      SELECT COUNT(*) INTO vOtra FROM vel_notadebitoventa
       WHERE ndvCae = TRIM(pCae) AND ndvNroFactura = pNro AND ndvNotaDebitoId <> pId LOCK IN SHARE MODE;
    ELSE
      SELECT COUNT(*) INTO vOtra FROM vel_notacreditoventa
       WHERE ncvCae = TRIM(pCae) AND ncvNroFactura = pNro AND ncvNotaCreditoId <> pId LOCK IN SHARE MODE;
    END IF;
  END IF;
  -- A note numbered before keeps its number, and a number or code another note of the series
  -- holds is not given twice: both are refused with nothing changed.
  IF pNro > 0 AND vActual <> 0 AND vActual <> pNro THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -17 AS Resultado;
    LEAVE proc;
  END IF;
  IF vOtra > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -16 AS Resultado;
    LEAVE proc;
  END IF;
  IF pDoc = 'ND' THEN
    UPDATE vel_notadebitoventa SET ndvCae = pCae, ndvNroFactura = pNro, ndvFechaVto = vVto, ndvTransAfip = 1
     WHERE ndvNotaDebitoId = pId;
  ELSE
    UPDATE vel_notacreditoventa SET ncvCae = pCae, ncvNroFactura = pNro, ncvFechaVto = vVto, ncvTransAfip = 1
     WHERE ncvNotaCreditoId = pId;
  END IF;
  SET vFilas = ROW_COUNT();
  IF vFilas > 0 AND pNro > 0 THEN
    CALL setNumeracionUsado(pDoc, vPv, vTipo, pNro);
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT vFilas AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setNotaDebitoVentasCae(IN pId INT, IN pCae VARCHAR(14), IN pNro BIGINT, IN pFechaVto VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  CALL setNotaVentasCaeAfip('ND', pId, pCae, pNro, pFechaVto);
END$$

CREATE OR REPLACE PROCEDURE setNotaCreditoVentasCae(IN pId INT, IN pCae VARCHAR(14), IN pNro BIGINT, IN pFechaVto VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  CALL setNotaVentasCaeAfip('NC', pId, pCae, pNro, pFechaVto);
END$$
DELIMITER ;
