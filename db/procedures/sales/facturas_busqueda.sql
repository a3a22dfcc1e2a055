DELIMITER $$
-- Reads of the invoice entry and invoice search windows: the header's lists (payment conditions,
-- warehouses of a branch, the invoice types a customer may receive from the calling user), the
-- product name search of the search window, what the edit load needs of a stored invoice beyond
-- its header (payment condition, packages, declared value and package lines), and the five
-- invoice searches. Every search lists each invoice once, newest first, with the columns of the
-- result list; the action mode (pAccion) of the search window decides which invoices qualify:
--   2, 3 edit and delete: not annulled and not yet issued (no number, no print date);
--   4 print: not annulled and never printed (a number given by a print that did not run stays);
--   5 annul: not annulled;      6 reprint, 7 credit-note pick: printed and not annulled;
--   8 undo annulment: annulled; 11, 12 stockpile report and pick: stockpile sales not annulled;
--   any other mode (9 profitability): every invoice not annulled.
-- pSucursal 0 is every branch; pTipoDoc and pTipoFactura are narrowed by the program.

CREATE OR REPLACE PROCEDURE getCondicionVenta()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cvtCondicionVentaId, cvtNombre FROM vel_condicionventa ORDER BY cvtNombre;
END$$

CREATE OR REPLACE PROCEDURE getStockDepositosBySucId(IN pSucursalId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT depDepositoId, depNombre FROM vel_depositos
   WHERE sucSucursalId = pSucursalId
   ORDER BY depNombre;
END$$

-- The invoice types of the customer's VAT condition that the calling login's user may issue. The
-- user id argument is kept for the callers and not used: the session's user decides.
CREATE OR REPLACE PROCEDURE getTipoFacturaByCliIDUsuId(IN pcliClienteId INT, IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT t.tpfTipoFacturaId, t.tptDescripcion
    FROM vel_tipofactura t
    JOIN vel_condicionivatipofactura ct ON ct.tpfTipoFacturaId = t.tpfTipoFacturaId
    JOIN vel_clientes c ON c.civCondIvaId = ct.civCondIvaId AND c.cliClienteId = pcliClienteId
    JOIN vel_usuariotipofactura u ON u.tpfTipoFacturaId = t.tpfTipoFacturaId AND u.usuUsuarioId = fnUsuarioSesion()
   ORDER BY t.tpfTipoFacturaId;
END$$

-- Products whose name has a word starting with the text (the search window's product box).
CREATE OR REPLACE PROCEDURE getProductosNombreLike(IN pFiltro INT, IN pTexto VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL setBusquedaNombreTmp(IF(pFiltro = 1, 1, 0), pTexto, '', '', 200);
  SELECT p.prdProductoId, p.prdNombre FROM tmpBusquedaProductos t
    JOIN vel_productos p ON p.prdProductoId = t.prdProductoId ORDER BY t.tbpNro;
END$$

-- The columns the line editor shows of a product once a lookup found it (the lookups shared with
-- the stock windows give only some of them).
CREATE OR REPLACE PROCEDURE getVentasProductoFacturaById(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT prdProductoId, fnProductoCodigo(prdCodigo, prdNroCodigo) AS codigo, prdNombre, prdPrecio, prdComision
    FROM vel_productos WHERE prdProductoId = pprdProductoId;
END$$

-- What the edit load of the entry window takes from a stored invoice besides its header.
CREATE OR REPLACE PROCEDURE getVentasFacturaDatosRemitoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(f.cvtCondicionVentaId, 0) AS cvtCondicionVentaId, f.fvtCantBultos, f.fvtValorDeclarado
    FROM vel_facturaventa f WHERE f.fvtFacturaVentaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturaBultosById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.rdrCantidadBulto, IFNULL(d.rdrDescrip, '') AS rdrDescrip, IFNULL(d.bulBultoId, 0) AS bulBultoId,
         IFNULL(d.uemUnidadEmpaqueId, 0) AS uemUnidadEmpaqueId, d.rdrCantidadUnidad,
         IFNULL(u.uemDescrip, '') AS uemNombre
    FROM vel_facturaventa f
    JOIN vel_renglondescripremito d ON d.rmvRemitoVentaId = f.rmvRemitoVentaId
    LEFT JOIN vel_unidadempaque u ON u.uemUnidadEmpaqueId = d.uemUnidadEmpaqueId
   WHERE f.fvtFacturaVentaId = pId
   ORDER BY d.rdrRenglonDescripId;
END$$

-- The reason typed for a held invoice, kept in its authorisation log. Result: the log row's id,
-- -1 no such invoice, -20 no right.
CREATE OR REPLACE PROCEDURE addVentasFacturaLogAutoriza(IN pId INT, IN pDesc VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnVentasFacturasCargar') AND NOT fnSesionTieneMenu('mnVentasFacturasModificar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId = pId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_facturaventalogautoriza (fvtFacturaVentaId, fvlDesc) VALUES (pId, pDesc);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- The five searches.

-- What the action mode admits, as values each search compares with the invoice's own columns
-- (no routine runs per row): pAnulada the annulment mark required; pImpresa 1 printed (a number
-- or a print date), 0 not yet printed, NULL either; pAcopio 1 a stockpile sale, 0 an ordinary
-- one, NULL either. Mode 12 (a delivery note against an invoice) also asks for goods still to
-- deliver (fnFacturaPorRemitir), which the searches add.
CREATE OR REPLACE PROCEDURE setFacturaBusquedaModo(IN pAccion INT, OUT pAnulada TINYINT, OUT pImpresa TINYINT, OUT pAcopio TINYINT)
  NO SQL SQL SECURITY INVOKER
BEGIN
  SET pAnulada = IF(pAccion = 8, 1, 0);
  SET pImpresa = CASE WHEN pAccion IN (2, 3, 4) THEN 0 WHEN pAccion IN (6, 7) THEN 1 END;
  SET pAcopio = CASE WHEN pAccion = 11 THEN 1 WHEN pAccion = 12 THEN 0 END;
END$$

-- The result list of the invoices whose ids a search left in tmpFacBusqueda: those the action
-- mode admits, newest first, at most pCantidad.
CREATE OR REPLACE PROCEDURE getVentasFacturasBusquedaLista(IN pAccion INT, IN pSucursal INT, IN pCantidad INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vCantidad INT DEFAULT IFNULL(pCantidad, 2147483647);
  DECLARE vAnulada, vImpresa, vAcopio TINYINT;
  CALL setFacturaBusquedaModo(pAccion, vAnulada, vImpresa, vAcopio);
  SELECT f.fvtFacturaVentaId, f.fvtNroFactura, f.audFecCrea, f.fvtFechaImpresion, f.fvtTotal, f.audUser,
         s.sucDescript, e.fvsDescrip, f.tpfTipoFacturaId,
         (SELECT t.tptLetra FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = f.tpfTipoFacturaId) AS tptLetra,
         (SELECT p.pvtNro FROM vel_puntosventa p WHERE p.pvtPuntoVentaId = f.pvtPuntoVentaId) AS pvtNro
    FROM tmpFacBusqueda t
    JOIN vel_facturaventa f ON f.fvtFacturaVentaId = t.fbId
    JOIN vel_sucursales s ON s.sucSucursalId = f.sucSucursalId
    JOIN vel_facturaventaestado e ON e.fvsFacturaVentaEstadoId = f.fvsFacturaVentaEstadoId
   WHERE (pSucursal = 0 OR f.sucSucursalId = pSucursal)
     AND f.fvtAnulada = vAnulada
     AND (vImpresa IS NULL OR IF(pAccion = 4, f.fvtFechaImpresion IS NOT NULL,
                                 IFNULL(f.fvtNroFactura, 0) <> 0 OR f.fvtFechaImpresion IS NOT NULL) = vImpresa)
     AND (vAcopio IS NULL OR (f.fvtTipoAcopio <> 0) = vAcopio)
     AND (pAccion <> 12 OR fnFacturaPorRemitir(f.fvtFacturaVentaId))
   ORDER BY f.fvtFacturaVentaId DESC
   LIMIT vCantidad;
  DROP TEMPORARY TABLE tmpFacBusqueda;
END$$

-- A plain range on the chosen date's index (which holds every column the list needs), or on the
-- customer's with that date: the kind and the customer are fixed for the call, so the server
-- keeps only their branch of the condition. One statement, no routine per row; the branch's and
-- the state's names are looked up once each (the server caches the subqueries by their key).
CREATE OR REPLACE PROCEDURE getVentasFacturasByDate(IN pcliClienteId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pAccion INT, IN pTipoDoc INT, IN pTipoFactura INT, IN pFechaCreacion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vDesde DATETIME DEFAULT STR_TO_DATE(pDesde, '%Y%m%d');
  DECLARE vHasta DATETIME DEFAULT STR_TO_DATE(pHasta, '%Y%m%d') + INTERVAL 1 DAY;
  DECLARE vCreacion TINYINT DEFAULT IFNULL(pFechaCreacion, 0) = 1;
  DECLARE vCliente INT DEFAULT IFNULL(pcliClienteId, 0);
  DECLARE vAnulada, vImpresa, vAcopio TINYINT;
  CALL setFacturaBusquedaModo(pAccion, vAnulada, vImpresa, vAcopio);
  SELECT f.fvtFacturaVentaId, f.fvtNroFactura, f.audFecCrea, f.fvtFechaImpresion, f.fvtTotal, f.audUser,
         (SELECT s.sucDescript FROM vel_sucursales s WHERE s.sucSucursalId = f.sucSucursalId) AS sucDescript,
         (SELECT e.fvsDescrip FROM vel_facturaventaestado e WHERE e.fvsFacturaVentaEstadoId = f.fvsFacturaVentaEstadoId) AS fvsDescrip,
         f.tpfTipoFacturaId,
         (SELECT t.tptLetra FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = f.tpfTipoFacturaId) AS tptLetra,
         (SELECT p.pvtNro FROM vel_puntosventa p WHERE p.pvtPuntoVentaId = f.pvtPuntoVentaId) AS pvtNro
    FROM vel_facturaventa f
   WHERE ((vCreacion = 1 AND f.audFecCrea >= vDesde AND f.audFecCrea < vHasta)
       OR (vCreacion = 0 AND f.fvtFechaImpresion >= vDesde AND f.fvtFechaImpresion < vHasta))
     AND (vCliente = 0 OR f.cliClienteId = vCliente)
     AND (pSucursal = 0 OR f.sucSucursalId = pSucursal)
     AND f.fvtAnulada = vAnulada
     AND (vImpresa IS NULL OR IF(pAccion = 4, f.fvtFechaImpresion IS NOT NULL,
                                 IFNULL(f.fvtNroFactura, 0) <> 0 OR f.fvtFechaImpresion IS NOT NULL) = vImpresa)
     AND (vAcopio IS NULL OR (f.fvtTipoAcopio <> 0) = vAcopio)
     AND (pAccion <> 12 OR fnFacturaPorRemitir(f.fvtFacturaVentaId))
   ORDER BY f.fvtFacturaVentaId DESC;
END$$

-- The last ones, newest first: a customer's read backwards from its (customer, id) index, or the
-- newest of all from the key's backwards; either way the reading stops at the pCantidad-th
-- invoice the action mode admits, however many the customer has.
CREATE OR REPLACE PROCEDURE getVentasFacturasUltimas(IN pcliClienteId INT, IN pCantidad INT, IN pAccion INT,
    IN pTipoDoc INT, IN pTipoFactura INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vCliente INT DEFAULT IFNULL(pcliClienteId, 0);
  DECLARE vCantidad INT DEFAULT IFNULL(pCantidad, 2147483647);
  DECLARE vAnulada, vImpresa, vAcopio TINYINT;
  CALL setFacturaBusquedaModo(pAccion, vAnulada, vImpresa, vAcopio);
  DROP TEMPORARY TABLE IF EXISTS tmpFacBusqueda;
  CREATE TEMPORARY TABLE tmpFacBusqueda (fbId INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  IF vCliente <> 0 THEN
    INSERT INTO tmpFacBusqueda
      SELECT f.fvtFacturaVentaId FROM vel_facturaventa f FORCE INDEX (ix_fvt_cliente_id)
       WHERE f.cliClienteId = vCliente
         AND (pSucursal = 0 OR f.sucSucursalId = pSucursal)
         AND f.fvtAnulada = vAnulada
         AND (vImpresa IS NULL OR IF(pAccion = 4, f.fvtFechaImpresion IS NOT NULL, IFNULL(f.fvtNroFactura, 0) <> 0 OR f.fvtFechaImpresion IS NOT NULL) = vImpresa)
         AND (vAcopio IS NULL OR (f.fvtTipoAcopio <> 0) = vAcopio)
         AND (pAccion <> 12 OR fnFacturaPorRemitir(f.fvtFacturaVentaId))
       ORDER BY f.fvtFacturaVentaId DESC
       LIMIT vCantidad;
  ELSE
    INSERT INTO tmpFacBusqueda
      SELECT f.fvtFacturaVentaId FROM vel_facturaventa f
       WHERE (pSucursal = 0 OR f.sucSucursalId = pSucursal)
         AND f.fvtAnulada = vAnulada
         AND (vImpresa IS NULL OR IF(pAccion = 4, f.fvtFechaImpresion IS NOT NULL, IFNULL(f.fvtNroFactura, 0) <> 0 OR f.fvtFechaImpresion IS NOT NULL) = vImpresa)
         AND (vAcopio IS NULL OR (f.fvtTipoAcopio <> 0) = vAcopio)
         AND (pAccion <> 12 OR fnFacturaPorRemitir(f.fvtFacturaVentaId))
       ORDER BY f.fvtFacturaVentaId DESC
       LIMIT vCantidad;
  END IF;
  CALL getVentasFacturasBusquedaLista(pAccion, pSucursal, vCantidad);
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturasByUser(IN pcliClienteId INT, IN pUsuario VARCHAR(80), IN pAccion INT,
    IN pTipoDoc INT, IN pTipoFactura INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vAnulada, vImpresa, vAcopio TINYINT;
  CALL setFacturaBusquedaModo(pAccion, vAnulada, vImpresa, vAcopio);
  SELECT f.fvtFacturaVentaId, f.fvtNroFactura, f.audFecCrea, f.fvtFechaImpresion, f.fvtTotal, f.audUser,
         s.sucDescript, e.fvsDescrip, f.tpfTipoFacturaId,
         (SELECT t.tptLetra FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = f.tpfTipoFacturaId) AS tptLetra,
         (SELECT p.pvtNro FROM vel_puntosventa p WHERE p.pvtPuntoVentaId = f.pvtPuntoVentaId) AS pvtNro
    FROM vel_facturaventa f
    JOIN vel_sucursales s ON s.sucSucursalId = f.sucSucursalId
    JOIN vel_facturaventaestado e ON e.fvsFacturaVentaEstadoId = f.fvsFacturaVentaEstadoId
   WHERE f.audUser = pUsuario
     AND (pcliClienteId = 0 OR f.cliClienteId = pcliClienteId)
     AND (pSucursal = 0 OR f.sucSucursalId = pSucursal)
     AND f.fvtAnulada = vAnulada
     AND (vImpresa IS NULL OR IF(pAccion = 4, f.fvtFechaImpresion IS NOT NULL,
                                 IFNULL(f.fvtNroFactura, 0) <> 0 OR f.fvtFechaImpresion IS NOT NULL) = vImpresa)
     AND (vAcopio IS NULL OR (f.fvtTipoAcopio <> 0) = vAcopio)
     AND (pAccion <> 12 OR fnFacturaPorRemitir(f.fvtFacturaVentaId))
   ORDER BY f.fvtFacturaVentaId DESC;
END$$

-- Invoices with a line of the product (product 0: every invoice).
CREATE OR REPLACE PROCEDURE getVentasFacturasByProducto(IN pcliClienteId INT, IN pProductoId INT, IN pAccion INT,
    IN pTipoDoc INT, IN pTipoFactura INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vAnulada, vImpresa, vAcopio TINYINT;
  CALL setFacturaBusquedaModo(pAccion, vAnulada, vImpresa, vAcopio);
  SELECT f.fvtFacturaVentaId, f.fvtNroFactura, f.audFecCrea, f.fvtFechaImpresion, f.fvtTotal, f.audUser,
         s.sucDescript, e.fvsDescrip, f.tpfTipoFacturaId,
         (SELECT t.tptLetra FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = f.tpfTipoFacturaId) AS tptLetra,
         (SELECT p.pvtNro FROM vel_puntosventa p WHERE p.pvtPuntoVentaId = f.pvtPuntoVentaId) AS pvtNro
    FROM vel_facturaventa f
    JOIN vel_sucursales s ON s.sucSucursalId = f.sucSucursalId
    JOIN vel_facturaventaestado e ON e.fvsFacturaVentaEstadoId = f.fvsFacturaVentaEstadoId
   WHERE (pProductoId = 0 OR EXISTS (SELECT 1 FROM vel_renglonfacventa r
                                      WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.prdProductoId = pProductoId))
     AND (pcliClienteId = 0 OR f.cliClienteId = pcliClienteId)
     AND (pSucursal = 0 OR f.sucSucursalId = pSucursal)
     AND f.fvtAnulada = vAnulada
     AND (vImpresa IS NULL OR IF(pAccion = 4, f.fvtFechaImpresion IS NOT NULL,
                                 IFNULL(f.fvtNroFactura, 0) <> 0 OR f.fvtFechaImpresion IS NOT NULL) = vImpresa)
     AND (vAcopio IS NULL OR (f.fvtTipoAcopio <> 0) = vAcopio)
     AND (pAccion <> 12 OR fnFacturaPorRemitir(f.fvtFacturaVentaId))
   ORDER BY f.fvtFacturaVentaId DESC;
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturasNroDesdeHasta(IN pcliClienteId INT, IN pNroDesde INT, IN pNroHasta INT,
    IN pAccion INT, IN pTipoDoc INT, IN pTipoFactura INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vAnulada, vImpresa, vAcopio TINYINT;
  CALL setFacturaBusquedaModo(pAccion, vAnulada, vImpresa, vAcopio);
  SELECT f.fvtFacturaVentaId, f.fvtNroFactura, f.audFecCrea, f.fvtFechaImpresion, f.fvtTotal, f.audUser,
         s.sucDescript, e.fvsDescrip, f.tpfTipoFacturaId,
         (SELECT t.tptLetra FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = f.tpfTipoFacturaId) AS tptLetra,
         (SELECT p.pvtNro FROM vel_puntosventa p WHERE p.pvtPuntoVentaId = f.pvtPuntoVentaId) AS pvtNro
    FROM vel_facturaventa f
    JOIN vel_sucursales s ON s.sucSucursalId = f.sucSucursalId
    JOIN vel_facturaventaestado e ON e.fvsFacturaVentaEstadoId = f.fvsFacturaVentaEstadoId
   WHERE f.fvtNroFactura BETWEEN pNroDesde AND pNroHasta
     AND (pcliClienteId = 0 OR f.cliClienteId = pcliClienteId)
     AND (pSucursal = 0 OR f.sucSucursalId = pSucursal)
     AND f.fvtAnulada = vAnulada
     AND (vImpresa IS NULL OR IF(pAccion = 4, f.fvtFechaImpresion IS NOT NULL,
                                 IFNULL(f.fvtNroFactura, 0) <> 0 OR f.fvtFechaImpresion IS NOT NULL) = vImpresa)
     AND (vAcopio IS NULL OR (f.fvtTipoAcopio <> 0) = vAcopio)
     AND (pAccion <> 12 OR fnFacturaPorRemitir(f.fvtFacturaVentaId))
   ORDER BY f.fvtFacturaVentaId DESC;
END$$

DELIMITER ;
