DELIMITER $$
-- Held sales documents: the supervisor's decisions and the lists of the authorisation windows;
-- the customers whose current account awaits authorisation.
--
-- A decision answers one row: 1 decided, -1 no such document, -2 the document is not held (it was
-- decided already, by this or another workstation), -20 the caller is neither a sales supervisor
-- nor the administrator. The decision and its log row (who decided, when, the note) are one
-- transaction; the document's row is locked, so two supervisors cannot both decide it.

CREATE OR REPLACE FUNCTION fnSesionDecideRetenidos() RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN fnSesionTieneRol('Supervisor de Ventas') OR fnSesionTieneRol('Administrador');
END$$

-- Invoices: held is state 1; 2 authorised, 3 rejected.
CREATE OR REPLACE PROCEDURE setVentasFacturaDecision(IN pId INT, IN pNota VARCHAR(2000), IN pAutoriza TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionDecideRetenidos() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT fvsFacturaVentaEstadoId INTO vEstado FROM vel_facturaventa
   WHERE fvtFacturaVentaId = pId AND fvtAnulada = 0 FOR UPDATE;
  IF vEstado IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado <> 1 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_facturaventa
     SET fvsFacturaVentaEstadoId = IF(pAutoriza, 2, 3), fvtAutorizar = 0, fvtPasoAutorizacion = 1
   WHERE fvtFacturaVentaId = pId;
  INSERT INTO vel_facturaventalogautoriza (fvtFacturaVentaId, fvlUsuario, fvlDesc)
    VALUES (pId, fnLoginSesion(), CONCAT(IF(pAutoriza, 'AUTORIZADA', 'RECHAZADA'), ': ', IFNULL(pNota, '')));
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setVentasFacturaToAutorizada(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasFacturaDecision(pId, pNota, 1);
END$$

CREATE OR REPLACE PROCEDURE setVentasFacturaToRechazada(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasFacturaDecision(pId, pNota, 0);
END$$

-- Sales orders: held is state 1 (credit) or 2 (profitability); 3 authorised, 4 rejected.
CREATE OR REPLACE PROCEDURE setVentasNotaVentaDecision(IN pId INT, IN pNota VARCHAR(2000), IN pAutoriza TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionDecideRetenidos() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT odvEstadoId INTO vEstado FROM vel_ordenventa WHERE odvOrdenVentaId = pId AND odvAnulada = 0 FOR UPDATE;
  IF vEstado IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado NOT IN (1, 2) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_ordenventa SET odvEstadoId = IF(pAutoriza, 3, 4), odvPasoAutorizacion = 1 WHERE odvOrdenVentaId = pId;
  INSERT INTO vel_ordenventalog (odvOrdenVentaId, odlUsuario, odlDesc)
    VALUES (pId, fnLoginSesion(), CONCAT(IF(pAutoriza, 'AUTORIZADA', 'RECHAZADA'), ': ', IFNULL(pNota, '')));
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setVentasNotaVentaToAutorizada(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasNotaVentaDecision(pId, pNota, 1);
END$$

CREATE OR REPLACE PROCEDURE setVentasNotaVentaToRechazar(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasNotaVentaDecision(pId, pNota, 0);
END$$

-- Quotes: held is state 1; 2 authorised, 3 rejected.
CREATE OR REPLACE PROCEDURE setVentasPresupuestoDecision(IN pId INT, IN pNota VARCHAR(2000), IN pAutoriza TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionDecideRetenidos() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT prsEstadoId INTO vEstado FROM vel_presupuesto WHERE prsPresupuestoId = pId AND prsAnulada = 0 FOR UPDATE;
  IF vEstado IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vEstado <> 1 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_presupuesto SET prsEstadoId = IF(pAutoriza, 2, 3), prsPasoAutorizacion = 1 WHERE prsPresupuestoId = pId;
  INSERT INTO vel_presupuestolog (prsPresupuestoId, plaUsuario, plaNota)
    VALUES (pId, fnLoginSesion(), CONCAT(IF(pAutoriza, 'AUTORIZADO', 'RECHAZADO'), ': ', IFNULL(pNota, '')));
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE setVentasPresupuestoToAutorizada(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasPresupuestoDecision(pId, pNota, 1);
END$$

CREATE OR REPLACE PROCEDURE setVentasPresupuestoToRechazar(IN pId INT, IN pNota VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setVentasPresupuestoDecision(pId, pNota, 0);
END$$

-- The customer's held invoices.
CREATE OR REPLACE PROCEDURE getVentasFacturaToAutorizarByCliID(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT 'FV' AS Doc, t.tptLetra AS Tipo, f.fvtTotal, f.audFecCrea, f.audUser,
         f.fvtFacturaVentaId, f.tpfTipoFacturaId, f.cliClienteId
    FROM vel_facturaventa f JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
   WHERE f.cliClienteId = pcliClienteId AND f.fvsFacturaVentaEstadoId = 1 AND f.fvtAnulada = 0
   ORDER BY f.fvtFacturaVentaId;
END$$

-- The customer's held sales orders.
CREATE OR REPLACE PROCEDURE getVentasNotasPedidosAutorizarByCli(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odvOrdenVentaId, DATE_FORMAT(o.odvFecha, '%d/%m/%Y') AS `Fecha Ingreso`, c.cliNombre AS Cliente,
         o.odvMonto AS Monto, IFNULL(v.venNombre, '') AS Vendedor, IFNULL(o.audUser, '') AS Usuario,
         IFNULL(m.mavDescrip, '') AS Motivo
    FROM vel_ordenventa o
    JOIN vel_clientes c ON c.cliClienteId = o.cliClienteId
    LEFT JOIN vel_vendedores v ON v.venVendedorId = o.venVendedorId
    LEFT JOIN vel_motivoautorizacion m ON m.mavMotivoId = o.mavMotivoId
   WHERE o.cliClienteId = pcliClienteId AND o.odvEstadoId IN (1, 2) AND o.odvAnulada = 0
   ORDER BY o.odvOrdenVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasLogsFacturaVentaByNotaId(IN pfvtFacturaVentaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fvlFacturaventalogautorizaId, fvlUsuario, fvlFecha, IFNULL(fvlDesc, '') AS fvlDesc
    FROM vel_facturaventalogautoriza WHERE fvtFacturaVentaId = pfvtFacturaVentaId
   ORDER BY fvlFacturaventalogautorizaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasLogsNotaVentaByNotaId(IN podvOrdenVentaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT odlOrdVentaLogId, odlUsuario, odlFecha, IFNULL(odlDesc, '') AS odlDesc
    FROM vel_ordenventalog WHERE odvOrdenVentaId = podvOrdenVentaId
   ORDER BY odlOrdVentaLogId;
END$$

-- The customer's documents that went through authorisation (invoices, orders, quotes).
CREATE OR REPLACE PROCEDURE getVentasAutorizadasPorCliente(IN pcliClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.DOC, d.prsPresupuestoId, d.prsFecha, d.prsTotal, d.prsNota FROM (
    SELECT 'FV' AS DOC, f.fvtFacturaVentaId AS prsPresupuestoId, f.fvtFecha AS prsFecha, f.fvtTotal AS prsTotal,
           IFNULL(f.fvtNota, '') AS prsNota
      FROM vel_facturaventa f WHERE f.cliClienteId = pcliClienteId AND f.fvtPasoAutorizacion = 1
    UNION ALL
    SELECT 'NV', o.odvOrdenVentaId, o.odvFecha, o.odvMonto, IFNULL(o.odvNota, '')
      FROM vel_ordenventa o WHERE o.cliClienteId = pcliClienteId AND o.odvPasoAutorizacion = 1
    UNION ALL
    SELECT 'PV', p.prsPresupuestoId, p.prsFecha, p.prsTotal, IFNULL(p.prsNota, '')
      FROM vel_presupuesto p WHERE p.prsCliente = pcliClienteId AND p.prsPasoAutorizacion = 1) d
   ORDER BY d.prsFecha DESC, d.DOC, d.prsPresupuestoId DESC;
END$$

-- Customers whose current account awaits authorisation (state 1), with the limit and term they
-- asked for. pModo 1 is the only mode.
CREATE OR REPLACE PROCEDURE getClientesByEstadoCuentaCorriente(IN pModo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cliClienteId, c.cliNombre, IF(c.cliDeudaMaximaPedido <> 0, c.cliDeudaMaximaPedido, c.cliDeudaMaxima) AS cliDeudaMaxima,
         IF(c.cliPlazoDiasPedido <> 0, c.cliPlazoDiasPedido, c.cliPlazoDias) AS cliPlazoDias, e.cesDescrip
    FROM vel_clientes c JOIN vel_clienteestado e ON e.cesClienteEstadoId = c.cesClienteEstadoId
   WHERE c.cesClienteEstadoId = 1
   ORDER BY c.cliNombre
   LIMIT 500;
END$$

-- The same list narrowed by code (1), name (3), document number (4) or address (5).
CREATE OR REPLACE PROCEDURE getClientesDatosAutorizarLike(IN pModo INT, IN pTipo INT, IN pTexto VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPatron VARCHAR(600) DEFAULT fnLikeLiteral(TRIM(pTexto));
  SELECT c.cliClienteId, c.cliNombre, IF(c.cliDeudaMaximaPedido <> 0, c.cliDeudaMaximaPedido, c.cliDeudaMaxima) AS cliDeudaMaxima,
         IF(c.cliPlazoDiasPedido <> 0, c.cliPlazoDiasPedido, c.cliPlazoDias) AS cliPlazoDias, e.cesDescrip
    FROM vel_clientes c JOIN vel_clienteestado e ON e.cesClienteEstadoId = c.cesClienteEstadoId
   WHERE c.cesClienteEstadoId = 1
     AND CASE pTipo
           WHEN 1 THEN TRIM(pTexto) REGEXP '^[0-9]{1,9}$' AND c.cliClienteId = CAST(TRIM(pTexto) AS UNSIGNED)
           WHEN 4 THEN c.cliCuit LIKE CONCAT(vPatron, '%')
           WHEN 5 THEN c.cliDireccion LIKE CONCAT('%', vPatron, '%')
           ELSE c.cliNombre LIKE CONCAT('%', vPatron, '%')
         END
   ORDER BY c.cliNombre
   LIMIT 500;
END$$
DELIMITER ;
