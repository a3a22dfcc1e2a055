DELIMITER $$

-- The report catalogue: the reports of a module, for its list (id, name).
CREATE OR REPLACE PROCEDURE getHerrInformesByModId(IN pmdlModuloId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ifoInformeId, ifoNombre
    FROM vel_informes
   WHERE mdlModuloId = pmdlModuloId
   ORDER BY ifoNombre;
END$$

-- One report of the catalogue: its description and file name.
CREATE OR REPLACE PROCEDURE getHerrInformesDescripByInformeId(IN pifoInformeId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ifoInformeId, ifoNombre, ifoDescripcion, ifoNombreArchivo
    FROM vel_informes
   WHERE ifoInformeId = pifoInformeId;
END$$

-- Clears the rows a report window kept under its session key in every work table, and the
-- rows of sessions older than two days (a workstation that ended without closing its window).
CREATE OR REPLACE PROCEDURE delRptSesion(IN pSesion CHAR(36) CHARACTER SET ascii)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE done INT DEFAULT 0;
  DECLARE vTabla VARCHAR(64);
  DECLARE cur CURSOR FOR SELECT rttTabla FROM vel_rpttablastrabajo;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET done = 1;
  OPEN cur;
  tablas: LOOP
    FETCH cur INTO vTabla;
    IF done THEN LEAVE tablas; END IF;
    -- The table name comes from the list above, never from the caller; the key is bound. Two
    -- statements, each through its own index (the key's, the date's).
    SET @qvRptSql = CONCAT('DELETE FROM `', REPLACE(vTabla, '`', ''), '` WHERE rptSesion = ?');
    SET @qvRptSesion = pSesion;
    PREPARE st FROM @qvRptSql;
    EXECUTE st USING @qvRptSesion;
    DEALLOCATE PREPARE st;
    SET @qvRptSql = CONCAT('DELETE FROM `', REPLACE(vTabla, '`', ''), '` WHERE rptFecha < NOW() - INTERVAL 2 DAY');
    PREPARE st FROM @qvRptSql;
    EXECUTE st;
    DEALLOCATE PREPARE st;
  END LOOP;
  CLOSE cur;
END$$

-- The sales of a period of the caller's own branch (the branch layouts of the sales by period):
-- the firm's sales as "setReporteVentaVenta" prepares them, less those of the other branches. The
-- branch is the session user's, never one the caller names.
CREATE OR REPLACE PROCEDURE setReporteVentaVentaSucursal(IN pSesion CHAR(36) CHARACTER SET ascii, IN pDesde DATE, IN pHasta DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vSucursal INT DEFAULT fnSucursalSesion();
  CALL setReporteVentaVenta(pSesion, pDesde, pHasta);
  DELETE FROM vel_rptventaventa WHERE rptSesion = pSesion AND sucSucursalId <> vSucursal;
END$$

-- The session user's branch under the report's session key, for the branch layouts whose query
-- reads the documents themselves (the debt projections join it).
CREATE OR REPLACE PROCEDURE setRptSucursalSesion(IN pSesion CHAR(36) CHARACTER SET ascii)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DELETE FROM vel_rptsucursalsesion WHERE rptSesion = pSesion;
  INSERT INTO vel_rptsucursalsesion (rptSesion, sucSucursalId) VALUES (pSesion, fnSucursalSesion());
END$$

-- Valued stock for the report "rptStockStockValorizadoProductos.rpt": each product's stock in
-- each warehouse at its purchase price with discounts, under the caller's session key.
CREATE OR REPLACE PROCEDURE RptStockValorizado(IN pSesion CHAR(36) CHARACTER SET ascii)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  -- Without gap locks: workstations preparing at once write disjoint keys and must not wait
  -- on (or deadlock with) each other.
  IF vPropia THEN SET TRANSACTION ISOLATION LEVEL READ COMMITTED; END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_rptstockvalorizado WHERE rptSesion = pSesion;
  INSERT INTO vel_rptstockvalorizado
         (rptSesion, prdProductoId, depDepositoId, prdCodigo, prdNombre, depNombre, rsvCantidad, rsvCosto, rsvValor)
  SELECT pSesion, p.prdProductoId, d.depDepositoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo), p.prdNombre, d.depNombre, s.stoCantidad,
         p.prdPrecioCompraConDto, ROUND(s.stoCantidad * p.prdPrecioCompraConDto, 2)
    FROM vel_stock s
    JOIN vel_productos p ON p.prdProductoId = s.prdProductoId
    JOIN vel_depositos d ON d.depDepositoId = s.depDepositoId
   WHERE p.prdDeshabilitar = 0;
  IF vPropia THEN COMMIT; END IF;
END$$

DELIMITER ;
