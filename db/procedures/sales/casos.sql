DELIMITER $$
-- Overdue-debt cases and pending ordered products (sales supervision).
--
-- Overdue documents: issued (printed), not annulled invoices and debit notes of which an
-- instalment fell due at least the given days ago and is not fully paid. Tipo 1 invoice, 2 debit
-- note. Each row: the document's total, what was paid of all its instalments and what it owes.
--
-- Cases: "addVentasCaso" opens one (state 2, sent to the salesman) for one customer's documents;
-- a message by the case's salesman answers it (state 1), any other message sends it back to him
-- (state 2); "setVentasCasosCarrar" closes it (state 3). Codes: the new id; -1 bad input; -2 the
-- case is closed or unknown; -3 a document is not the customer's or not owing; -20 no right.
--
-- Pending ordered products: a line still owes rovCantidad - rovCantidadEnvio -
-- rovCantidadPendiente (what later orders took over is owed there). Show-all flag 0 lists the
-- lines without a recorded reason, 1 every owing line.

CREATE OR REPLACE FUNCTION fnCasoPuedeIniciar() RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneMenu('mnVentasSolicitarInfoDeuda') OR fnSesionTieneMenu('mnVentasReclamoDeudaIniciar');
END$$

CREATE OR REPLACE FUNCTION fnCasoPuedeSeguir() RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneMenu('mnVentasSeguimientoInfoDeuda') OR fnSesionTieneMenu('mnVentasReclamoDeudaSeguimiento');
END$$

-- The overdue documents of a customer (pCliId) or of a salesman's customers (pVendId), into
-- tmpDeudaVencida.
CREATE OR REPLACE PROCEDURE setVentasDeudaVencida(IN pCliId INT, IN pVendId INT, IN pDias INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vHasta DATE DEFAULT IF(IFNULL(pDias, 0) < 0, DATE '9999-12-31', CURDATE() - INTERVAL IFNULL(pDias, 0) DAY);
  DROP TEMPORARY TABLE IF EXISTS tmpDeudaVencida;
  CREATE TEMPORARY TABLE tmpDeudaVencida ENGINE=InnoDB AS
    SELECT c.cliNombre, d.DocTipo, d.fvtNroFactura, DATE_FORMAT(d.Fecha, '%d/%m/%Y') AS fvtFechaImpresion,
           d.fvtTotal, d.cuvPagado, d.fvtTotal - d.cuvPagado AS Deuda, d.fvtFacturaVentaId, d.Tipo, d.cliClienteId,
           d.Fecha
      FROM (
        SELECT f.fvtFacturaVentaId, 1 AS Tipo, CONCAT('FAC ', t.tptLetra) AS DocTipo,
               CONCAT(LPAD(IFNULL(p.pvtNro, 0), 4, '0'), '-', LPAD(f.fvtNroFactura, 8, '0')) AS fvtNroFactura,
               f.fvtFechaImpresion AS Fecha, f.fvtTotal, f.cliClienteId,
               (SELECT IFNULL(SUM(q.cuvPagado), 0) FROM vel_cuotasventa q WHERE q.fvtFacturaVentaId = f.fvtFacturaVentaId) AS cuvPagado
          FROM vel_facturaventa f
          JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
          LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = f.pvtPuntoVentaId
         WHERE f.fvtAnulada = 0 AND f.fvtFechaImpresion IS NOT NULL
           AND EXISTS (SELECT 1 FROM vel_cuotasventa q WHERE q.fvtFacturaVentaId = f.fvtFacturaVentaId
                          AND q.cuvFechaVto <= vHasta AND q.cuvMonto - q.cuvPagado > 0)
        UNION ALL
        SELECT n.ndvNotaDebitoId, 2, CONCAT('ND ', t.tptLetra),
               CONCAT(LPAD(IFNULL(p.pvtNro, 0), 4, '0'), '-', LPAD(n.ndvNroFactura, 8, '0')),
               n.ndvFechaImpresion, n.ndvTotal, n.cliClienteId,
               (SELECT IFNULL(SUM(q.cuvPagado), 0) FROM vel_cuotasventa q WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId)
          FROM vel_notadebitoventa n
          JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
          LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = n.pvtPuntoVentaId
         WHERE n.ndvAnulada = 0 AND n.ndvFechaImpresion IS NOT NULL
           AND EXISTS (SELECT 1 FROM vel_cuotasventa q WHERE q.ndvNotaDebitoId = n.ndvNotaDebitoId
                          AND q.cuvFechaVto <= vHasta AND q.cuvMonto - q.cuvPagado > 0)
      ) d
      JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
     WHERE (IFNULL(pCliId, 0) > 0 AND d.cliClienteId = pCliId)
        OR (IFNULL(pCliId, 0) <= 0 AND IFNULL(pVendId, 0) > 0 AND c.venVendedorId = pVendId);
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturasAdeudadas(IN pCliId INT, IN pDias INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasDeudaVencida(IFNULL(pCliId, -1), 0, pDias);
  SELECT cliNombre, DocTipo, fvtNroFactura, fvtFechaImpresion, fvtTotal, cuvPagado, Deuda, fvtFacturaVentaId, Tipo
    FROM tmpDeudaVencida ORDER BY Fecha, Tipo, fvtFacturaVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturasAdeudadasByVend(IN pVendId INT, IN pDias INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasDeudaVencida(0, IFNULL(pVendId, -1), pDias);
  SELECT cliNombre, DocTipo, fvtNroFactura, fvtFechaImpresion, fvtTotal, cuvPagado, Deuda, fvtFacturaVentaId, Tipo
    FROM tmpDeudaVencida ORDER BY cliNombre, Fecha, Tipo, fvtFacturaVentaId;
END$$

-- The enabled customers of a salesman (id, name).
CREATE OR REPLACE PROCEDURE getClientesByVendId(IN pVendId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cliClienteId, cliNombre FROM vel_clientes WHERE venVendedorId = pVendId ORDER BY cliNombre;
END$$

-- Opens a case for the ticked documents (<File IntID=".." Tipo=".."/>) of one customer. The
-- amount is what those documents owe now.
CREATE OR REPLACE PROCEDURE addVentasCaso(IN pObserva VARCHAR(2000), IN pCliID INT, IN pRengXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnCasoPuedeIniciar() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(pObserva, '')) = '' OR NOT EXISTS (SELECT 1 FROM vel_clientes WHERE cliClienteId = pCliID) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('casoDocs', pRengXML, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpCasoDocs;
  CREATE TEMPORARY TABLE tmpCasoDocs (
    cdId INT NOT NULL,
    cdTipo INT NOT NULL,
    PRIMARY KEY (cdTipo, cdId)
  ) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpCasoDocs (cdId, cdTipo)
    SELECT IFNULL(fnXmlEntero(xfXml, 'IntID'), 0), IFNULL(fnXmlEntero(xfXml, 'Tipo'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'casoDocs';
  IF NOT EXISTS (SELECT 1 FROM tmpCasoDocs) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- Every document must be one of this customer's owing ones (overdue by any number of days).
  CALL setVentasDeudaVencida(pCliID, 0, -100000);
  IF EXISTS (SELECT 1 FROM tmpCasoDocs x
              WHERE NOT EXISTS (SELECT 1 FROM tmpDeudaVencida d WHERE d.Tipo = x.cdTipo AND d.fvtFacturaVentaId = x.cdId)) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_casos', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_casos (cliClienteId, venVendedorId, casDesc, casImporte, casEstado, audUser)
    SELECT c.cliClienteId, c.venVendedorId, TRIM(pObserva),
           (SELECT IFNULL(SUM(d.Deuda), 0) FROM tmpDeudaVencida d JOIN tmpCasoDocs x
               ON x.cdTipo = d.Tipo AND x.cdId = d.fvtFacturaVentaId),
           2, fnLoginSesion()
      FROM vel_clientes c WHERE c.cliClienteId = pCliID;
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_casosdocumentos (casCasoId, cdoTipo, fvtFacturaVentaId, ndvNotaDebitoId)
    SELECT vId, cdTipo, IF(cdTipo = 1, cdId, NULL), IF(cdTipo = 2, cdId, NULL) FROM tmpCasoDocs ORDER BY cdTipo, cdId;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getVentasCasosByCasoID(IN pCasoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT DATE_FORMAT(casFechaInicio, '%d/%m/%Y') AS casFechaInicio, casImporte, casDesc
    FROM vel_casos WHERE casCasoId = pCasoId;
END$$

-- A case's documents; "Deuda" is what each owes today (total minus paid).
CREATE OR REPLACE PROCEDURE getVentasCasosDeudasByCasoID(IN pCasoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IF(cd.cdoTipo = 1, CONCAT('FAC ', t.tptLetra), CONCAT('ND ', t.tptLetra)) AS Tipo,
         CONCAT(LPAD(IFNULL(p.pvtNro, 0), 4, '0'), '-', LPAD(IFNULL(f.fvtNroFactura, n.ndvNroFactura), 8, '0')) AS fvtNroFactura,
         DATE_FORMAT(IFNULL(f.fvtFechaImpresion, n.ndvFechaImpresion), '%d/%m/%Y') AS fvtFechaImpresion,
         IFNULL(f.fvtTotal, n.ndvTotal) AS fvtTotal, q.Pagado AS cuvPagado,
         IFNULL(f.fvtTotal, n.ndvTotal) - q.Pagado AS Deuda,
         IFNULL(cd.fvtFacturaVentaId, cd.ndvNotaDebitoId) AS fvtFacturaVentaId
    FROM vel_casosdocumentos cd
    LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cd.fvtFacturaVentaId
    LEFT JOIN vel_notadebitoventa n ON n.ndvNotaDebitoId = cd.ndvNotaDebitoId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = IFNULL(f.tpfTipoFacturaId, n.tpfTipoFacturaId)
    LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = IFNULL(f.pvtPuntoVentaId, n.pvtPuntoVentaId)
    JOIN (SELECT cd2.cdoCasoDocumentoId, IFNULL(SUM(q2.cuvPagado), 0) AS Pagado
            FROM vel_casosdocumentos cd2
            LEFT JOIN vel_cuotasventa q2 ON q2.fvtFacturaVentaId = cd2.fvtFacturaVentaId
                                         OR q2.ndvNotaDebitoId = cd2.ndvNotaDebitoId
           WHERE cd2.casCasoId = pCasoId GROUP BY cd2.cdoCasoDocumentoId) q
      ON q.cdoCasoDocumentoId = cd.cdoCasoDocumentoId
   WHERE cd.casCasoId = pCasoId
   ORDER BY cd.cdoCasoDocumentoId;
END$$

CREATE OR REPLACE PROCEDURE getVentasCasosMensajesByCasoID(IN pCasoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cmsEscribe, DATE_FORMAT(cmsFecha, '%d/%m/%Y %H:%i') AS cmsFecha, cmsMensaje
    FROM vel_casosmensajes WHERE casCasoId = pCasoId ORDER BY cmsCasoMensajeId;
END$$

-- Adds a message: the office (follow-up right) or the case's own salesman may write; his
-- message answers the case, the office's sends it back to him. -1 blank text, -2 closed or
-- unknown case, -20 no right.
CREATE OR REPLACE PROCEDURE addVentasCasosMensajes(IN CasoID INT, IN strmsj VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vVend, vEstado, vId INT;
  DECLARE vEsVendedor TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_casosmensajes', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SELECT venVendedorId, casEstado INTO vVend, vEstado FROM vel_casos WHERE casCasoId = CasoID FOR UPDATE;
  SET vEsVendedor = vVend IS NOT NULL AND EXISTS (SELECT 1 FROM vel_usuarios u WHERE u.usuUserName = fnLoginSesion()
                                                      AND u.usuActivo = 1 AND u.venVendedorId = vVend);
  IF NOT (fnCasoPuedeSeguir() OR fnCasoPuedeIniciar() OR vEsVendedor) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(strmsj, '')) = '' THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado IS NULL OR vEstado = 3 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_casosmensajes (casCasoId, cmsEscribe, cmsMensaje) VALUES (CasoID, fnLoginSesion(), TRIM(strmsj));
  SET vId = LAST_INSERT_ID();
  UPDATE vel_casos SET casEstado = IF(vEsVendedor, 1, 2) WHERE casCasoId = CasoID;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Closes a case: 1 closed, -2 unknown or closed already, -20 no right.
CREATE OR REPLACE PROCEDURE setVentasCasosCarrar(IN pCasoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnCasoPuedeSeguir() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_casos SET casEstado = 3, casFechaCierre = NOW() WHERE casCasoId = pCasoId AND casEstado <> 3;
  SELECT IF(ROW_COUNT() = 1, 1, -2) AS Resultado;
END$$

-- Case lists (id, text) by state and salesman: pEstado 0 every case, pVendId 0 every salesman.
CREATE OR REPLACE PROCEDURE getVentasCasosLista(IN pEstado INT, IN pVendId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT k.casCasoId, CONCAT(LPAD(k.casCasoId, 5, '0'), ' - ', c.cliNombre, ' - ', DATE_FORMAT(k.casFechaInicio, '%d/%m/%Y')) AS texto
    FROM vel_casos k JOIN vel_clientes c ON c.cliClienteId = k.cliClienteId
   WHERE (pEstado = 0 OR k.casEstado = pEstado) AND (pVendId = 0 OR k.venVendedorId = pVendId)
   ORDER BY k.casCasoId;
END$$

CREATE OR REPLACE PROCEDURE getVentasCasosRepondidos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN CALL getVentasCasosLista(1, 0); END$$

CREATE OR REPLACE PROCEDURE getVentasCasosRepondidosByVendID(IN pVendId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN CALL getVentasCasosLista(1, IFNULL(pVendId, -1)); END$$

CREATE OR REPLACE PROCEDURE getVentasCasosEnviadosVendedores()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN CALL getVentasCasosLista(2, 0); END$$

CREATE OR REPLACE PROCEDURE getVentasCasosEnviadosVendedoresByVendID(IN pVendId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN CALL getVentasCasosLista(2, IFNULL(pVendId, -1)); END$$

CREATE OR REPLACE PROCEDURE getVentasCasosCerrados()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN CALL getVentasCasosLista(3, 0); END$$

CREATE OR REPLACE PROCEDURE getVentasCasosCerradosByVendID(IN pVendId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN CALL getVentasCasosLista(3, IFNULL(pVendId, -1)); END$$

CREATE OR REPLACE PROCEDURE getVentasCasosTodos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN CALL getVentasCasosLista(0, 0); END$$

-- The case report's rows: header, each document and the messages.
CREATE OR REPLACE PROCEDURE getReporteVentasCaso(IN pCasoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT k.casCasoId, c.cliNombre, IFNULL(v.venNombre, '') AS venNombre, DATE_FORMAT(k.casFechaInicio, '%d/%m/%Y') AS casFechaInicio,
         k.casImporte, k.casDesc,
         CASE k.casEstado WHEN 1 THEN 'PENDIENTE DE RESPONDER' WHEN 2 THEN 'ENVIADO A VENDEDOR' ELSE 'CERRADO' END AS Estado
    FROM vel_casos k JOIN vel_clientes c ON c.cliClienteId = k.cliClienteId
    LEFT JOIN vel_vendedores v ON v.venVendedorId = k.venVendedorId
   WHERE k.casCasoId = pCasoId;
END$$

-- ---------------------------------------------------------------------------------------------
-- Pending ordered products.

CREATE OR REPLACE PROCEDURE setVentasPendientesRenglones(IN pCliId INT, IN pPedId INT, IN pProdId INT, IN pTodos INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpPendientes;
  CREATE TEMPORARY TABLE tmpPendientes ENGINE=InnoDB AS
    SELECT r.rovRenglonOrdVentaId, o.odvOrdenVentaId,
           DATE_FORMAT(IFNULL(o.odvFechaImpresion, o.odvFecha), '%d/%m/%Y') AS odvFechaImpresion,
           p.prdNombre, r.rovCantidad - r.rovCantidadEnvio - r.rovCantidadPendiente AS Deuda, m.mpeDesc, c.cliNombre
      FROM vel_renglonordventa r
      JOIN vel_ordenventa o ON o.odvOrdenVentaId = r.odvOrdenVentaId
      JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
      JOIN vel_clientes c ON c.cliClienteId = o.cliClienteId
      LEFT JOIN vel_motivospendientes m ON m.mpeMotivoId = r.mpeMotivoId
     WHERE r.rovAnulado = 0 AND o.odvAnulada = 0 AND o.odvModelo = 0
       AND r.rovCantidad - r.rovCantidadEnvio - r.rovCantidadPendiente > 0
       AND (IFNULL(pTodos, 0) <> 0 OR r.mpeMotivoId IS NULL)
       AND (pCliId IS NULL OR o.cliClienteId = pCliId)
       AND (pPedId IS NULL OR o.odvOrdenVentaId = pPedId)
       AND (pProdId IS NULL OR r.prdProductoId = pProdId)
     ORDER BY o.odvOrdenVentaId, r.rovRenglonOrdVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentaProductosPedidosPendientesByCliID(IN pCliId INT, IN pTodos INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasPendientesRenglones(IFNULL(pCliId, -1), NULL, NULL, pTodos);
  SELECT * FROM tmpPendientes ORDER BY odvOrdenVentaId, rovRenglonOrdVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentaProductosPedidosPendientesByPedID(IN pPedId INT, IN pTodos INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasPendientesRenglones(NULL, IFNULL(pPedId, -1), NULL, pTodos);
  SELECT * FROM tmpPendientes ORDER BY odvOrdenVentaId, rovRenglonOrdVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentaProductosPedidosPendientesByProdID(IN pProdId INT, IN pTodos INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasPendientesRenglones(NULL, NULL, IFNULL(pProdId, -1), pTodos);
  SELECT * FROM tmpPendientes ORDER BY odvOrdenVentaId, rovRenglonOrdVentaId;
END$$

-- Customers with owing order lines (any reason), and a customer's orders with owing lines.
CREATE OR REPLACE PROCEDURE getVentaClientesConProductosPedidosPendientes()
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasPendientesRenglones(NULL, NULL, NULL, 1);
  SELECT DISTINCT c.cliClienteId, c.cliNombre
    FROM tmpPendientes t JOIN vel_ordenventa o ON o.odvOrdenVentaId = t.odvOrdenVentaId
    JOIN vel_clientes c ON c.cliClienteId = o.cliClienteId
   ORDER BY c.cliNombre;
END$$

CREATE OR REPLACE PROCEDURE getVentaPedidosPendientesByCliente(IN pCliId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasPendientesRenglones(IFNULL(pCliId, -1), NULL, NULL, 1);
  SELECT DISTINCT odvOrdenVentaId, CONCAT('N° ', LPAD(odvOrdenVentaId, 5, '0'), ' - ', odvFechaImpresion) AS texto
    FROM tmpPendientes ORDER BY odvOrdenVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasMotivosPendinetes()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT mpeMotivoId, mpeDesc FROM vel_motivospendientes ORDER BY mpeDesc;
END$$

-- Records a reason on lines (<File RengId=".." MotivoId=".."/>); only owing, not annulled lines.
-- The number of lines changed; -1 unknown reason; -20 no right.
CREATE OR REPLACE PROCEDURE setVentasMotivoProductoPendiente(IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasInformarProductosPendientes') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('motPend', pXml, 'File');
  IF EXISTS (SELECT 1 FROM tmpXmlFilas x WHERE x.xfLista = 'motPend'
                AND NOT EXISTS (SELECT 1 FROM vel_motivospendientes m WHERE m.mpeMotivoId = fnXmlEntero(x.xfXml, 'MotivoId'))) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_renglonordventa r
    JOIN tmpXmlFilas x ON x.xfLista = 'motPend' AND r.rovRenglonOrdVentaId = fnXmlEntero(x.xfXml, 'RengId')
    JOIN vel_ordenventa o ON o.odvOrdenVentaId = r.odvOrdenVentaId
     SET r.mpeMotivoId = fnXmlEntero(x.xfXml, 'MotivoId')
   WHERE r.rovAnulado = 0 AND o.odvAnulada = 0;
  SELECT ROW_COUNT() INTO @qvMotPend;
  IF vPropia THEN COMMIT; END IF;
  SELECT @qvMotPend AS Resultado;
END$$

-- Cancels order lines (<File RengID=".."/>) of the customer's orders; lines of other customers
-- are left alone. The number of lines cancelled; -20 no right.
CREATE OR REPLACE PROCEDURE anularVentasRenglonesNotaPedido(IN pCliId INT, IN pXml LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasInformarProductosPendientes') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('anuPend', pXml, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_renglonordventa r
    JOIN tmpXmlFilas x ON x.xfLista = 'anuPend' AND r.rovRenglonOrdVentaId = fnXmlEntero(x.xfXml, 'RengID')
    JOIN vel_ordenventa o ON o.odvOrdenVentaId = r.odvOrdenVentaId
     SET r.rovAnulado = 1
   WHERE o.cliClienteId = pCliId AND r.rovAnulado = 0 AND o.odvAnulada = 0;
  SELECT ROW_COUNT() INTO @qvAnuPend;
  IF vPropia THEN COMMIT; END IF;
  SELECT @qvAnuPend AS Resultado;
END$$

DELIMITER ;
