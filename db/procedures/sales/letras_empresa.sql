DELIMITER $$

-- The letters a buyer of a VAT condition receives from a firm of condition pEmpresa: a
-- registered firm (1) issues A to registered and monotributo buyers (M instead when the agency
-- assigned the firm letter M), E to buyers abroad and B to everyone else; an exempt or
-- monotributo firm (4, 6, 13, 16) issues C to every buyer. Every buyer also receives internal
-- documents (X). A supplier abroad (8) is no buyer and receives nothing. NULL: no letter.
CREATE OR REPLACE FUNCTION fnLetraCondicionIva(pEmpresa INT, pEmiteM INT, pComprador INT) RETURNS CHAR(1)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF pComprador = 8 THEN RETURN NULL; END IF;
  IF pEmpresa IN (4, 6, 13, 16) THEN RETURN 'C'; END IF;
  IF pEmpresa <> 1 THEN RETURN NULL; END IF;
  IF pComprador IN (1, 6, 13, 16) THEN RETURN IF(pEmiteM = 1, 'M', 'A'); END IF;
  IF pComprador = 9 THEN RETURN 'E'; END IF;
  RETURN 'B';
END$$

-- 1 when the firm issues invoice type pTipo to the customer's VAT condition today (the letters
-- "setCondicionIvaEmpresa" last stated), else 0. Every save that numbers or stores a new sales
-- document refuses a type this answers 0 for; a note tied to a stored document keeps its letter.
-- Callers read it with SELECT ... INTO (a consistent read): in an IF the server would read the
-- customer's row with a shared lock and wait behind a collection that holds it.
CREATE OR REPLACE FUNCTION fnEmpresaEmiteTipo(pCliente INT, pTipo INT) RETURNS TINYINT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_clientes c
                   JOIN vel_condicionivatipofactura ct ON ct.civCondIvaId = c.civCondIvaId
                  WHERE c.cliClienteId = pCliente AND ct.tpfTipoFacturaId = pTipo);
END$$

-- The invoice types a new document for the customer may take: the letters the firm issues to its
-- VAT condition, whatever types its stored documents carry ("getTipoFacturaByCliID" lists those
-- too, for the searches and the account).
CREATE OR REPLACE PROCEDURE getTipoFacturaEmpresaByCliID(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.tpfTipoFacturaId, t.tptDescripcion, t.tptLetra
    FROM vel_tipofactura t
    JOIN vel_condicionivatipofactura ct ON ct.tpfTipoFacturaId = t.tpfTipoFacturaId
    JOIN vel_clientes c ON c.civCondIvaId = ct.civCondIvaId AND c.cliClienteId = pcliClienteId
   ORDER BY t.tpfTipoFacturaId;
END$$

-- Whether the electronic road may ask the agency for document pId (pClase 1 invoice, 2 debit
-- note, 3 credit note): 1 when it already holds its code or number, when the firm issues its
-- letter to the buyer today, or for a credit note of a stored invoice of the same letter; else 0.
CREATE OR REPLACE PROCEDURE getVentasDocLetraEmitida(IN pId INT, IN pClase INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT CASE pClase
    WHEN 1 THEN (SELECT IFNULL(f.fvtNroFactura, 0) <> 0 OR NULLIF(TRIM(f.fvtCae), '') IS NOT NULL
                        OR fnEmpresaEmiteTipo(f.cliClienteId, f.tpfTipoFacturaId)
                   FROM vel_facturaventa f WHERE f.fvtFacturaVentaId = pId)
    WHEN 2 THEN (SELECT IFNULL(n.ndvNroFactura, 0) <> 0 OR NULLIF(TRIM(n.ndvCae), '') IS NOT NULL
                        OR fnEmpresaEmiteTipo(n.cliClienteId, n.tpfTipoFacturaId)
                   FROM vel_notadebitoventa n WHERE n.ndvNotaDebitoId = pId)
    WHEN 3 THEN (SELECT IFNULL(n.ncvNroFactura, 0) <> 0 OR NULLIF(TRIM(n.ncvCae), '') IS NOT NULL
                        OR IFNULL(n.tpfTipoFacturaId = f.tpfTipoFacturaId, 0)
                        OR fnEmpresaEmiteTipo(n.cliClienteId, n.tpfTipoFacturaId)
                   FROM vel_notacreditoventa n LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = n.fvtFacturaVentaId
                  WHERE n.ncvNotaCreditoId = pId)
    ELSE 0 END AS emitida;
END$$

-- The firm states its own VAT condition (pCondIvaId: 1 registered, 4 exempt, 6, 13 or 16
-- monotributo; pEmiteM 1 when the agency assigned a registered firm letter M) and the letters of
-- every buyer condition follow it. Resultado: the condition stored; -20 not an administrator;
-- -8 a condition a firm does not issue under, or pEmiteM other than 0 and 1 (M only for 1).
CREATE OR REPLACE PROCEDURE setCondicionIvaEmpresa(IN pCondIvaId INT, IN pEmiteM INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: run it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF pCondIvaId IS NULL OR pCondIvaId NOT IN (1, 4, 6, 13, 16) OR IFNULL(pEmiteM, -1) NOT IN (0, 1)
     OR (pEmiteM = 1 AND pCondIvaId <> 1)
     OR NOT EXISTS (SELECT 1 FROM vel_condicioniva WHERE civCondIvaId = pCondIvaId) THEN
    SELECT -8 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_condicionivatipofactura;
  INSERT INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId)
    SELECT c.civCondIvaId, t.tpfTipoFacturaId
      FROM vel_condicioniva c
      JOIN vel_tipofactura t ON t.tptLetra = fnLetraCondicionIva(pCondIvaId, pEmiteM, c.civCondIvaId)
                             OR (t.tptLetra = 'X' AND c.civCondIvaId <> 8);
  INSERT INTO vel_parametros (parNombre, parValor, parSecreto) VALUES
    ('CONDICION_IVA_EMPRESA', pCondIvaId, 0), ('EMPRESA_EMITE_M', pEmiteM, 0)
    ON DUPLICATE KEY UPDATE parValor = VALUES(parValor);
  IF vPropia THEN COMMIT; END IF;
  SELECT pCondIvaId AS Resultado;
END$$

-- What is set: the firm's condition, then the letters each buyer condition receives.
CREATE OR REPLACE PROCEDURE getCondicionIvaEmpresa()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.civCondIvaId, c.civNombre, IFNULL(m.parValor, '0') = '1' AS emiteM
    FROM vel_parametros p
    JOIN vel_condicioniva c ON c.civCondIvaId = CAST(p.parValor AS SIGNED)
    LEFT JOIN vel_parametros m ON m.parNombre = 'EMPRESA_EMITE_M'
   WHERE p.parNombre = 'CONDICION_IVA_EMPRESA';
  SELECT c.civCondIvaId, c.civNombre,
         IFNULL(GROUP_CONCAT(t.tptLetra ORDER BY t.tpfTipoFacturaId SEPARATOR ', '), '') AS letras
    FROM vel_condicioniva c
    LEFT JOIN vel_condicionivatipofactura ct ON ct.civCondIvaId = c.civCondIvaId
    LEFT JOIN vel_tipofactura t ON t.tpfTipoFacturaId = ct.tpfTipoFacturaId
   GROUP BY c.civCondIvaId, c.civNombre
   ORDER BY c.civCondIvaId;
END$$

-- Why a document window offers a customer no letter: the customer's VAT condition, the letters
-- that condition receives, those of them the session's user may issue, and the firm's condition.
CREATE OR REPLACE PROCEDURE getTipoFacturaMotivoByCliId(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cl.civCondIvaId, IFNULL(c.civNombre, '') AS civNombre,
         IFNULL((SELECT GROUP_CONCAT(t.tptLetra ORDER BY t.tpfTipoFacturaId SEPARATOR ', ')
                   FROM vel_condicionivatipofactura ct JOIN vel_tipofactura t ON t.tpfTipoFacturaId = ct.tpfTipoFacturaId
                  WHERE ct.civCondIvaId = cl.civCondIvaId), '') AS letrasCondicion,
         IFNULL((SELECT GROUP_CONCAT(t.tptLetra ORDER BY t.tpfTipoFacturaId SEPARATOR ', ')
                   FROM vel_condicionivatipofactura ct JOIN vel_tipofactura t ON t.tpfTipoFacturaId = ct.tpfTipoFacturaId
                   JOIN vel_usuariotipofactura u ON u.tpfTipoFacturaId = t.tpfTipoFacturaId AND u.usuUsuarioId = fnUsuarioSesion()
                  WHERE ct.civCondIvaId = cl.civCondIvaId), '') AS letrasUsuario,
         IFNULL((SELECT e.civNombre FROM vel_parametros p JOIN vel_condicioniva e ON e.civCondIvaId = CAST(p.parValor AS SIGNED)
                  WHERE p.parNombre = 'CONDICION_IVA_EMPRESA'), '') AS condicionEmpresa
    FROM vel_clientes cl
    LEFT JOIN vel_condicioniva c ON c.civCondIvaId = cl.civCondIvaId
   WHERE cl.cliClienteId = pcliClienteId;
END$$

DELIMITER ;
