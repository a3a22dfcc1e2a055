DELIMITER $$
-- Framework agreements: storing a new or edited agreement with its customers and product lines,
-- deleting it, loading it back, the lists the agreement windows and the pickers show, and the
-- supplier's products of a family.
--
-- An agreement is in force while its state is 0 (enabled): both its dates are the day it was last
-- saved, so the pickers and the customer's count go by state, not by dates.
--
-- addProveedorAcuerdoMarco answers the new id; updProveedorAcuerdoMarco the agreement's id;
-- deleteProveedorAcuerdoMarco 1. Failures: -1 the rows could not be stored, -2 (delete) a quote,
-- a sales order or a purchase order uses the agreement, -3 no such agreement, -4 a line names no
-- product or the agreement has no product lines, -20 the caller lacks the right.

-- The customers and lines of the XML texts, parsed into temporary tables before any row is
-- touched. A product listed twice keeps its later line; a customer listed twice counts once.
CREATE OR REPLACE PROCEDURE setAcuerdoMarcoLeer(IN pXMLClientes LONGTEXT, IN pXMLProductos LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpAcuClientes, tmpAcuLineas;
  CALL setXmlFilas('acuClientes', IFNULL(pXMLClientes, ''), 'File');
  CREATE TEMPORARY TABLE tmpAcuClientes ENGINE=InnoDB AS
    SELECT DISTINCT CAST(fnXmlEntero(xfXml, 'pCliId') AS INT) AS cliId
      FROM tmpXmlFilas WHERE xfLista = 'acuClientes' AND IFNULL(fnXmlEntero(xfXml, 'pCliId'), 0) > 0;
  CALL setXmlFilas('acuLineas', IFNULL(pXMLProductos, ''), 'File');
  CREATE TEMPORARY TABLE tmpAcuLineas ENGINE=InnoDB AS
    SELECT x.* FROM (
      SELECT xfNro AS nro, CAST(IFNULL(fnXmlEntero(xfXml, 'pProdId'), 0) AS INT) AS prodId,
             IFNULL(fnXmlDecimal(xfXml, 'vamrPrecioCompra'), 0) AS precioCompra,
             IFNULL(fnXmlDecimal(xfXml, 'vamrRec'), 0) AS rec,
             IFNULL(fnXmlDecimal(xfXml, 'vamrPrecioVenta'), 0) AS precioVenta,
             IFNULL(fnXmlDecimal(xfXml, 'vamrPrecioMoneda'), 0) AS precioMoneda,
             IFNULL(fnXmlDecimal(xfXml, 'vamrCotiz'), 0) AS cotiz,
             IFNULL(fnXmlDecimal(xfXml, 'vamrPrecio'), 0) AS precio,
             LEFT(fnXmlTexto(xfXml, 'vamrDtosLista'), 100) AS dtosLista,
             IFNULL(fnXmlDecimal(xfXml, 'vamrPrecioLista'), 0) AS precioLista,
             LEFT(fnXmlTexto(xfXml, 'vamrDtosComp'), 100) AS dtosComp,
             NULLIF(CAST(IFNULL(fnXmlEntero(xfXml, 'MonedaId'), 0) AS INT), 0) AS monedaId,
             ROW_NUMBER() OVER (PARTITION BY IFNULL(fnXmlEntero(xfXml, 'pProdId'), 0) ORDER BY xfNro DESC) AS rn
        FROM tmpXmlFilas WHERE xfLista = 'acuLineas') x
     WHERE x.rn = 1;
END$$

-- Writes the parsed customers and lines of agreement pId inside the caller's transaction. A line
-- whose product was already in the agreement keeps its id (sales and quote lines point to it);
-- lines no longer listed go, and so do customers no longer listed.
CREATE OR REPLACE PROCEDURE setAcuerdoMarcoGuardar(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DELETE FROM vel_acuerdomarcocliente WHERE acuAcuerdoId = pId AND cliClienteId NOT IN (SELECT cliId FROM tmpAcuClientes);
  INSERT IGNORE INTO vel_acuerdomarcocliente (acuAcuerdoId, cliClienteId) SELECT pId, cliId FROM tmpAcuClientes;
  DELETE FROM vel_acuerdomarcorenglon WHERE acuAcuerdoId = pId AND prdProductoId NOT IN (SELECT prodId FROM tmpAcuLineas);
  INSERT INTO vel_acuerdomarcorenglon (acuAcuerdoId, prdProductoId, amrMonedaId, amrPrecioMoneda, amrCotiz, amrPrecio,
                                       amrDtosLista, amrPrecioLista, amrRec, amrPrecioVenta, amrDtosComp, amrPrecioCompra)
    SELECT pId, t.prodId, t.monedaId, t.precioMoneda, t.cotiz, t.precio, t.dtosLista, t.precioLista, t.rec,
           t.precioVenta, t.dtosComp, t.precioCompra
      FROM tmpAcuLineas t ORDER BY t.nro
    ON DUPLICATE KEY UPDATE amrMonedaId = VALUES(amrMonedaId), amrPrecioMoneda = VALUES(amrPrecioMoneda),
      amrCotiz = VALUES(amrCotiz), amrPrecio = VALUES(amrPrecio), amrDtosLista = VALUES(amrDtosLista),
      amrPrecioLista = VALUES(amrPrecioLista), amrRec = VALUES(amrRec), amrPrecioVenta = VALUES(amrPrecioVenta),
      amrDtosComp = VALUES(amrDtosComp), amrPrecioCompra = VALUES(amrPrecioCompra);
END$$

CREATE OR REPLACE PROCEDURE addProveedorAcuerdoMarco(IN pProv INT, IN pXMLClientes LONGTEXT, IN pXMLProductos LONGTEXT,
    IN pDesc VARCHAR(512), IN pFechaInicio CHAR(8), IN pFechaFin CHAR(8))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT (fnSesionTieneMenu('mnProveedorAcuerdoMarcoNuevo') OR fnSesionTieneMenu('mnProveedorAcuerdoMarcoCargarExcel')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setAcuerdoMarcoLeer(pXMLClientes, pXMLProductos);
  IF NOT EXISTS (SELECT 1 FROM tmpAcuLineas)
     OR EXISTS (SELECT 1 FROM tmpAcuLineas t LEFT JOIN vel_productos p ON p.prdProductoId = t.prodId
                 WHERE p.prdProductoId IS NULL) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_acuerdomarco (proProveedorId, acuDesc, acuFechaInicio, acuFechaFin, acuEstadoId)
    VALUES (pProv, TRIM(pDesc), STR_TO_DATE(pFechaInicio, '%Y%m%d'), STR_TO_DATE(pFechaFin, '%Y%m%d'), 0);
  SET vId = LAST_INSERT_ID();
  CALL setAcuerdoMarcoGuardar(vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updProveedorAcuerdoMarco(IN pAcuerdoId INT, IN pXMLClientes LONGTEXT,
    IN pXMLProductos LONGTEXT, IN pDesc VARCHAR(512), IN pFechaInicio CHAR(8), IN pFechaFin CHAR(8), IN pEstado INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnProveedorAcuerdoMarcoEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setAcuerdoMarcoLeer(pXMLClientes, pXMLProductos);
  IF EXISTS (SELECT 1 FROM tmpAcuLineas t LEFT JOIN vel_productos p ON p.prdProductoId = t.prodId
              WHERE p.prdProductoId IS NULL) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_acuerdomarco
     SET acuDesc = TRIM(pDesc), acuFechaInicio = STR_TO_DATE(pFechaInicio, '%Y%m%d'),
         acuFechaFin = STR_TO_DATE(pFechaFin, '%Y%m%d'), acuEstadoId = IF(pEstado = 0, 0, 1)
   WHERE acuAcuerdoId = pAcuerdoId;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM vel_acuerdomarco WHERE acuAcuerdoId = pAcuerdoId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setAcuerdoMarcoGuardar(pAcuerdoId);
  IF vPropia THEN COMMIT; END IF;
  SELECT pAcuerdoId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE deleteProveedorAcuerdoMarco(IN pAcuerdoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnProveedorAcuerdoMarcoEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_acuerdomarco WHERE acuAcuerdoId = pAcuerdoId FOR UPDATE) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_presupuesto WHERE acuAcuerdoId = pAcuerdoId)
     OR EXISTS (SELECT 1 FROM vel_ordenventa WHERE acuAcuerdoId = pAcuerdoId)
     OR EXISTS (SELECT 1 FROM vel_ordencompra WHERE acuAcuerdoId = pAcuerdoId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  DELETE FROM vel_acuerdomarco WHERE acuAcuerdoId = pAcuerdoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getComprasAcuerdosMarcoById(IN pAcuerdoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT acuAcuerdoId, proProveedorId, acuDesc, acuFechaInicio, acuFechaFin, acuEstadoId
    FROM vel_acuerdomarco WHERE acuAcuerdoId = pAcuerdoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasAcuerdosMarcoRenglones(IN pAcuerdoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.amrAcuerdoMarcoRenglonId, r.prdProductoId, IFNULL(r.amrMonedaId, 0) AS amrMonedaId,
         IFNULL(m.monDescrip, 'PESOS') AS monDescrip, r.amrPrecioMoneda, r.amrCotiz, r.amrPrecio,
         IFNULL(r.amrDtosLista, '0') AS amrDtosLista, r.amrPrecioLista, r.amrRec, r.amrPrecioVenta,
         IFNULL(r.amrDtosComp, '0') AS amrDtosComp, r.amrPrecioCompra
    FROM vel_acuerdomarcorenglon r LEFT JOIN vel_monedas m ON m.monMonedasId = r.amrMonedaId
   WHERE r.acuAcuerdoId = pAcuerdoId
   ORDER BY r.amrAcuerdoMarcoRenglonId;
END$$

CREATE OR REPLACE PROCEDURE getComprasAcuerdosMarcoClientes(IN pAcuerdoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cliClienteId FROM vel_acuerdomarcocliente c WHERE c.acuAcuerdoId = pAcuerdoId ORDER BY c.cliClienteId;
END$$

-- The lists of the agreement window: every agreement (menu modes), the enabled ones of a supplier
-- (the purchase order's picker) and the enabled ones that include a customer (sales pickers).
CREATE OR REPLACE PROCEDURE getComprasAcuerdosMarco()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT a.acuAcuerdoId, p.proNombre, a.acuDesc, a.acuFechaInicio,
         IF(a.acuEstadoId = 0, 'HABILITADO', 'DESHABILITADO') AS Estado
    FROM vel_acuerdomarco a JOIN vel_proveedores p ON p.proProveedorId = a.proProveedorId
   ORDER BY a.acuAcuerdoId DESC;
END$$

-- pEstado is kept for the caller's sake: the purchase order picks among enabled agreements.
CREATE OR REPLACE PROCEDURE getComprasAcuerdosMarcoByPrvId(IN pProveedorId INT, IN pEstado INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT a.acuAcuerdoId, p.proNombre, a.acuDesc, a.acuFechaInicio, 'HABILITADO' AS Estado
    FROM vel_acuerdomarco a JOIN vel_proveedores p ON p.proProveedorId = a.proProveedorId
   WHERE a.proProveedorId = pProveedorId AND a.acuEstadoId = 0
   ORDER BY a.acuAcuerdoId DESC;
END$$

CREATE OR REPLACE PROCEDURE getComprasAcuerdosMarcoByCliId(IN pClienteId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT a.acuAcuerdoId, p.proNombre, a.acuDesc, a.acuFechaInicio, 'HABILITADO' AS Estado
    FROM vel_acuerdomarcocliente ac
    JOIN vel_acuerdomarco a ON a.acuAcuerdoId = ac.acuAcuerdoId
    JOIN vel_proveedores p ON p.proProveedorId = a.proProveedorId
   WHERE ac.cliClienteId = pClienteId AND a.acuEstadoId = 0
   ORDER BY a.acuAcuerdoId DESC;
END$$

-- The supplier's products of a family (ids of 0: any), with the supplier's prices and discounts.
CREATE OR REPLACE PROCEDURE getProductosByFliaProvId(IN pCatId INT, IN pSubCatId INT, IN pClaId INT, IN pMarcaId INT,
                                                     IN pProvId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.prdProductoId, IFNULL(pp.prpMonedaId, 0) AS prpMonedaId, IFNULL(m.monDescrip, 'PESOS') AS monDescrip,
         pp.prpPrecioMoneda, pp.prpCotiz, pp.prpPrecio, pp.prpPrecioCosto,
         pp.prpDto, pp.prpDto1, pp.prpDto2, pp.prpDto3, pp.prpDto4
    FROM vel_productoproveedor pp
    JOIN vel_productos p ON p.prdProductoId = pp.prdProductoId
    LEFT JOIN vel_subcategoria s ON s.scaSubCategoriaId = p.scaSubCategoriaId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE pp.proProveedorId = pProvId AND p.prdDeshabilitar = 0
     AND (IFNULL(pCatId, 0) = 0 OR s.catCategoriaId = pCatId)
     AND (IFNULL(pSubCatId, 0) = 0 OR p.scaSubCategoriaId = pSubCatId)
     AND (IFNULL(pClaId, 0) = 0 OR p.claClasificacionId = pClaId)
     AND (IFNULL(pMarcaId, 0) = 0 OR p.marMarcaId = pMarcaId)
   ORDER BY p.prdNombre, p.prdProductoId;
END$$

DELIMITER ;
