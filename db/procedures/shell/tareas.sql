DELIMITER $$
-- The task board of the main window: which panels a user sees, and the pending work each panel
-- lists. Every list reads the shared document tables, so a document that any module stores
-- shows in its panel without anything more. These procedures only read.

-- The panels of the calling login: those of every role it holds, each once, in panel order. The
-- user id the program sends is not trusted: the panels follow the session's login, like the
-- menus. An inactive or unknown login sees no panel.
CREATE OR REPLACE PROCEDURE getUserTaskBoardByUserId(IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT DISTINCT rt.tskTaskboardId
    FROM vel_rolestaskboard rt
    JOIN vel_usuariosroles ur ON ur.rolRolId = rt.rolRolId
    JOIN vel_usuarios u ON u.usuUsuarioId = ur.usuUsuarioId
   WHERE u.usuUserName = fnLoginSesion() AND u.usuActivo = 1
   ORDER BY rt.tskTaskboardId;
END$$

-- Sales invoices never printed, debit notes and credit notes not yet issued (no number, never printed), of one
-- branch (pSucursal) or of one creating login (pUsuario); NULL leaves that filter out. Invoices
-- held for authorisation or rejected wait elsewhere; internal debit notes and the rows that
-- stand for stockpile sales without invoice are never printed.
CREATE OR REPLACE PROCEDURE getTareaDocumentosImprimir(IN pSucursal INT, IN pUsuario VARCHAR(80))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  -- Thousands of pending rows meet a few hundred customers: a hashed join reads each customer
  -- once instead of looking it up per row.
  SET STATEMENT join_cache_level = 4 FOR
  SELECT d.Doc, d.iddoc, d.tpfTipoFacturaId, c.cliNombre AS Cliente, t.tptLetra AS Tipo, d.Total, d.Fecha,
         d.Usuario, d.fvsDescrip
    FROM (SELECT 'FV' AS Doc, f.fvtFacturaVentaId AS iddoc, f.tpfTipoFacturaId, f.cliClienteId,
                 f.fvtTotal AS Total, f.fvtFecha AS Fecha, f.audUser AS Usuario, e.fvsDescrip
            FROM vel_facturaventa f
            JOIN vel_facturaventaestado e ON e.fvsFacturaVentaEstadoId = f.fvsFacturaVentaEstadoId
           WHERE f.fvtFechaImpresion IS NULL AND f.fvtAnulada = 0  -- numbered by a print that did not run: still to print
             AND f.fvtTipoAcopio <> 4 AND f.fvsFacturaVentaEstadoId IN (0, 2)
             AND (pSucursal IS NULL OR f.sucSucursalId = pSucursal)
             AND (pUsuario IS NULL OR f.audUser = pUsuario)
          UNION ALL
          SELECT 'ND', n.ndvNotaDebitoId, n.tpfTipoFacturaId, n.cliClienteId, n.ndvTotal, n.ndvFecha, n.audUser, NULL
            FROM vel_notadebitoventa n
           WHERE n.ndvFechaImpresion IS NULL AND n.ndvNroFactura IS NULL AND n.ndvAnulada = 0 AND n.ndvInterna = 0
             AND (pSucursal IS NULL OR n.sucSucursalId = pSucursal)
             AND (pUsuario IS NULL OR n.audUser = pUsuario)
          UNION ALL
          SELECT 'NC', n.ncvNotaCreditoId, n.tpfTipoFacturaId, n.cliClienteId, n.ncvTotal, n.ncvFecha, n.audUser, NULL
            FROM vel_notacreditoventa n
           WHERE n.ncvFechaImpresion IS NULL AND n.ncvNroFactura IS NULL AND n.ncvAnulada = 0
             AND (pSucursal IS NULL OR n.sucSucursalId = pSucursal)
             AND (pUsuario IS NULL OR n.audUser = pUsuario)) d
    JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = d.tpfTipoFacturaId
   ORDER BY d.Fecha, d.Doc, d.iddoc;
END$$

-- Documents of the branch waiting to be printed (panel "FACTURAS PENDIENTES DE IMPRIMIR").
-- pParametro is sent as 1 and not used.
CREATE OR REPLACE PROCEDURE getVentasFacturaToImprimir(IN pParametro INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getTareaDocumentosImprimir(pSucursal, NULL);
END$$

-- The same, for the documents one login made, in every branch.
CREATE OR REPLACE PROCEDURE getVentasFacturaToImprimirByUser(IN pUsuario VARCHAR(80))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getTareaDocumentosImprimir(NULL, IFNULL(pUsuario, ''));
END$$

-- Purchase orders not annulled with goods still to receive, printed or not, of every branch.
CREATE OR REPLACE PROCEDURE getComprasNotasPedidosPendientes(IN pParametro INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odcOrdenCompraId, p.proNombre AS Proveedor, o.odcFecha AS Fecha,
         o.odcFechaImpresion AS `Fecha Impresión`, o.odcTotal AS Total, s.sucDescript
    FROM vel_ordencompra o
    JOIN vel_proveedores p ON p.proProveedorId = o.proProveedorId
    JOIN vel_sucursales s ON s.sucSucursalId = o.sucSucursalId
   WHERE o.odcAnulada = 0
     AND EXISTS (SELECT 1 FROM vel_renglonordcompra r
                  WHERE r.odcOrdenCompraId = o.odcOrdenCompraId AND r.rocContidadRecibida < r.rocCantidad)
   ORDER BY o.odcFecha, o.odcOrdenCompraId;
END$$

-- Open purchase orders: printed (sent to the supplier), not annulled, with goods still to
-- receive; pCasaCentral 1 those bound for the head office (branch 1), 0 those of the other
-- branches.
CREATE OR REPLACE PROCEDURE getTareaComprasAbiertas(IN pCasaCentral TINYINT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.odcOrdenCompraId, p.proNombre AS Proveedor, o.audUser, o.odcFecha AS Fecha, o.odcTotal AS Total,
         s.sucDescript
    FROM vel_ordencompra o
    JOIN vel_proveedores p ON p.proProveedorId = o.proProveedorId
    JOIN vel_sucursales s ON s.sucSucursalId = o.sucSucursalId
   WHERE o.odcAnulada = 0 AND o.odcFechaImpresion IS NOT NULL
     AND (o.sucSucursalId = 1) = (pCasaCentral = 1)
     AND EXISTS (SELECT 1 FROM vel_renglonordcompra r
                  WHERE r.odcOrdenCompraId = o.odcOrdenCompraId AND r.rocContidadRecibida < r.rocCantidad)
   ORDER BY o.odcFecha, o.odcOrdenCompraId;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasPedidosAbiertas(IN pParametro INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getTareaComprasAbiertas(1);
END$$

CREATE OR REPLACE PROCEDURE getComprasNotasPedidosAbiertasSucursal(IN pParametro INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getTareaComprasAbiertas(0);
END$$

-- Enabled products below a minimum: the product's own minimum against its stock over every
-- warehouse, and the minimum kept for a warehouse ("Gestión de Depósitos") against the stock
-- there, the row's product named with that warehouse. A minimum of 0 means none is set.
CREATE OR REPLACE PROCEDURE getStockMinimoMaximo()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.prdProductoId, f.Codigo, f.Producto, f.`Stock Minimo`, f.`Stock Maximo`, f.`Stock Total`
    FROM (SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS Codigo, p.prdNombre AS Producto,
                 p.prdStockMinimo AS `Stock Minimo`, p.prdStockMaximo AS `Stock Maximo`, IFNULL(s.stock, 0) AS `Stock Total`,
                 p.prdCodigo, p.prdNroCodigo, 0 AS orden, '' AS deposito
            FROM vel_productos p
            LEFT JOIN (SELECT prdProductoId, SUM(stoCantidad) AS stock FROM vel_stock GROUP BY prdProductoId) s
              ON s.prdProductoId = p.prdProductoId
           WHERE p.prdDeshabilitar = 0 AND p.prdStockMinimo > 0 AND IFNULL(s.stock, 0) < p.prdStockMinimo
          UNION ALL
          SELECT p.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo),
                 CONCAT(p.prdNombre, ' (Depósito: ', d.depNombre, ')'),
                 st.stoStockMinimo, p.prdStockMaximo, st.stoCantidad, p.prdCodigo, p.prdNroCodigo, 1, d.depNombre
            FROM vel_stock st
            JOIN vel_productos p ON p.prdProductoId = st.prdProductoId
            JOIN vel_depositos d ON d.depDepositoId = st.depDepositoId
           WHERE p.prdDeshabilitar = 0 AND st.stoStockMinimo > 0 AND st.stoCantidad < st.stoStockMinimo) f
   ORDER BY f.prdCodigo, f.prdNroCodigo, f.orden, f.deposito;
END$$

-- Sales orders ("NV") and stockpile delivery notes ("AC") of the branch not yet printed; pUsuarioId
-- 0 for everybody's, else those the user made. Orders held for authorisation, model orders and
-- annulled documents are left out.
CREATE OR REPLACE PROCEDURE getVentasNotasPedidosPendientes(IN pUsuarioId INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vUsuario VARCHAR(80) DEFAULT NULL;
  IF IFNULL(pUsuarioId, 0) <> 0 THEN
    SET vUsuario = IFNULL((SELECT usuUserName FROM vel_usuarios WHERE usuUsuarioId = pUsuarioId), '');
  END IF;
  SELECT d.TIPO, d.odvOrdenVentaId, d.tpfTipoFacturaId, CAST(d.odvOrdenVentaId AS CHAR) AS DOC,
         d.Fecha AS `Fecha Ingreso`, c.cliNombre AS Cliente, d.Monto, v.venNombre AS Vendedor, d.Usuario
    FROM (SELECT 'NV' AS TIPO, o.odvOrdenVentaId, 0 AS tpfTipoFacturaId, o.cliClienteId, o.odvFecha AS Fecha,
                 o.odvMonto AS Monto, o.venVendedorId, o.audUser AS Usuario
            FROM vel_ordenventa o
           WHERE o.odvFechaImpresion IS NULL AND o.odvAnulada = 0 AND o.odvModelo = 0 AND o.odvEstadoId IN (0, 3)
             AND o.odvSucCrea = pSucursal AND (vUsuario IS NULL OR o.audUser = vUsuario)
          UNION ALL
          SELECT 'AC', r.rmvRemitoVentaId, IFNULL(r.tpfTipoFacturaId, 0), r.cliClienteId, r.rmvFecha,
                 r.rmvMonto, r.venVendedorId, r.audUser
            FROM vel_remitoventa r
           WHERE r.rmvTipo = 16 AND r.rmvFechaImpresion IS NULL AND r.rmvAnulado = 0
             AND r.sucSucursalId = pSucursal AND (vUsuario IS NULL OR r.audUser = vUsuario)) d
    LEFT JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
    LEFT JOIN vel_vendedores v ON v.venVendedorId = d.venVendedorId
   ORDER BY d.Fecha, d.TIPO, d.odvOrdenVentaId;
END$$

-- Sales invoices of the branch held by the credit control, waiting for a decision.
CREATE OR REPLACE PROCEDURE getVentasFacturaToAutorizar(IN pParametro INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT 'FV' AS Doc, f.fvtFacturaVentaId, f.tpfTipoFacturaId, f.cliClienteId, c.cliNombre AS Cliente,
         t.tptLetra AS Tipo, f.fvtTotal, f.audFecCrea, f.audUser
    FROM vel_facturaventa f
    JOIN vel_clientes c ON c.cliClienteId = f.cliClienteId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
   WHERE f.fvsFacturaVentaEstadoId = 1 AND f.fvtAnulada = 0 AND f.sucSucursalId = pSucursal
   ORDER BY f.audFecCrea, f.fvtFacturaVentaId;
END$$

-- Quotes held for authorisation. A prospect's quote carries its own name.
CREATE OR REPLACE PROCEDURE getVentasPresupuestoToAutorizar()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT q.prsPresupuestoId, COALESCE(NULLIF(TRIM(q.prsNombre), ''), c.cliNombre) AS cliNombre, q.prsMonto,
         q.audFecCrea, v.venNombre, q.audUser
    FROM vel_presupuesto q
    LEFT JOIN vel_clientes c ON c.cliClienteId = q.prsCliente
    LEFT JOIN vel_vendedores v ON v.venVendedorId = q.prsVendedorId
   WHERE q.prsEstadoId = 1 AND q.prsAnulada = 0
   ORDER BY q.audFecCrea, q.prsPresupuestoId;
END$$

-- Every held sales document, for the authorisation desk: invoices held by the credit control
-- ("FV"), orders held by credit or profitability ("NV") and quotes held ("PV"), with the
-- reason of the hold.
CREATE OR REPLACE PROCEDURE getVentasDocumentosPendientesAutorizar()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.DOC, d.odvOrdenVentaId, d.cliClienteId, d.Documento, d.Fecha AS `Fecha Ingreso`,
         COALESCE(NULLIF(TRIM(d.Nombre), ''), c.cliNombre) AS Cliente, d.Monto, v.venNombre AS Vendedor,
         d.Usuario, m.mavDescrip AS Motivo
    FROM (SELECT 'FV' AS DOC, f.fvtFacturaVentaId AS odvOrdenVentaId, f.cliClienteId, 'Factura' AS Documento,
                 f.audFecCrea AS Fecha, NULL AS Nombre, f.fvtTotal AS Monto, f.venVendedorId, f.audUser AS Usuario,
                 f.mavMotivoId
            FROM vel_facturaventa f
           WHERE f.fvsFacturaVentaEstadoId = 1 AND f.fvtAnulada = 0
          UNION ALL
          SELECT 'NV', o.odvOrdenVentaId, o.cliClienteId, 'Nota de Pedido', o.audFecCrea, NULL, o.odvMonto,
                 o.venVendedorId, o.audUser, o.mavMotivoId
            FROM vel_ordenventa o
           WHERE o.odvEstadoId IN (1, 2) AND o.odvAnulada = 0
          UNION ALL
          SELECT 'PV', q.prsPresupuestoId, q.prsCliente, 'Presupuesto', q.audFecCrea, q.prsNombre, q.prsMonto,
                 q.prsVendedorId, q.audUser, q.mavMotivoId
            FROM vel_presupuesto q
           WHERE q.prsEstadoId = 1 AND q.prsAnulada = 0) d
    LEFT JOIN vel_clientes c ON c.cliClienteId = d.cliClienteId
    LEFT JOIN vel_vendedores v ON v.venVendedorId = d.venVendedorId
    LEFT JOIN vel_motivoautorizacion m ON m.mavMotivoId = d.mavMotivoId
   ORDER BY d.Fecha, d.DOC, d.odvOrdenVentaId;
END$$

-- Quotes in force of the branch (in force or authorised, not annulled and not yet turned into an
-- order); pUsuarioId 0 for everybody's, else those the user made.
CREATE OR REPLACE PROCEDURE getVentasPresupuestoVigentes(IN pSucursal INT, IN pUsuarioId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vUsuario VARCHAR(80) DEFAULT NULL;
  IF IFNULL(pUsuarioId, 0) <> 0 THEN
    SET vUsuario = IFNULL((SELECT usuUserName FROM vel_usuarios WHERE usuUsuarioId = pUsuarioId), '');
  END IF;
  SELECT q.prsPresupuestoId, COALESCE(NULLIF(TRIM(q.prsNombre), ''), c.cliNombre) AS cliNombre, q.prsMonto,
         q.audFecCrea, v.venNombre, q.audUser, e.pseDesc
    FROM vel_presupuesto q
    JOIN vel_presupuestoestado e ON e.pseEstadoId = q.prsEstadoId
    LEFT JOIN vel_clientes c ON c.cliClienteId = q.prsCliente
    LEFT JOIN vel_vendedores v ON v.venVendedorId = q.prsVendedorId
   WHERE q.prsEstadoId IN (0, 2) AND q.prsAnulada = 0 AND q.odvOrdenVentaId IS NULL
     AND q.sucSucursalId = pSucursal AND (vUsuario IS NULL OR q.audUser = vUsuario)
   ORDER BY q.audFecCrea, q.prsPresupuestoId;
END$$

-- Instalments of purchase invoices and debit notes not fully paid, the earliest due first;
-- DiasVencimiento counts the days since the due date (negative: days still to go).
CREATE OR REPLACE PROCEDURE getComprasFacturasVencidas()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COALESCE(f.fcoFacturaCompraId, n.ndcNotaDebitoId) AS DocID, p.proProveedorId, p.proNombre, t.tptLetra,
         COALESCE(f.fcoNro, n.ndcNroFactura) AS fcoNro, COALESCE(f.fcoFecha, n.ndcFecha) AS fcoFecha,
         COALESCE(f.fcoTotal, n.ndcTotal) AS fcoTotal, q.cucMonto - q.cucPagado AS Deuda, q.cucFechaVto,
         DATEDIFF(CURDATE(), q.cucFechaVto) AS DiasVencimiento
    FROM vel_cuotascompra q
    LEFT JOIN vel_facturacompra f ON f.fcoFacturaCompraId = q.fcoFacturaCompraId
    LEFT JOIN vel_notadebitocompra n ON n.ndcNotaDebitoId = q.ndcNotaDebitoId
    JOIN vel_proveedores p ON p.proProveedorId = COALESCE(f.proProveedorId, n.proProveedorId)
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = COALESCE(f.tpfTipoFacturaId, n.tpfTipoFacturaId)
   WHERE q.cucAbierta = 1 AND q.cucPagado < q.cucMonto AND (f.fcoAnulada = 0 OR n.ndcAnulada = 0)
   ORDER BY q.cucFechaVto, p.proNombre, q.cucCuotasCompra;
END$$

-- Goods received from suppliers at the branch that purchase invoices have not wholly taken.
CREATE OR REPLACE PROCEDURE getComprasRemitosPendientesFacturar(IN pParametro INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmcRemitoCompraId, p.proNombre, r.rmcFecha, r.rmcFechaImgreso, r.traNroGuia, r.rmcNro,
         r.audUser AS usuUserName
    FROM vel_remitocompra r
    JOIN vel_proveedores p ON p.proProveedorId = r.proProveedorId
   WHERE r.rmcAnulado = 0 AND r.sucSucursalId = pSucursal
     AND EXISTS (SELECT 1 FROM vel_renglonremcompra l
                  WHERE l.rmcRemitoCompraId = r.rmcRemitoCompraId AND l.rrcAnulado = 0
                    AND l.rrcCantidadFacturada < l.rrcCantidad)
   ORDER BY r.rmcFecha, r.rmcRemitoCompraId;
END$$

-- Purchase pre-orders by state: pEstado 10 lists those still open (pending or sent), another
-- value the pre-orders of that state. Annulled pre-orders are left out.
CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosByEstados(IN pEstado INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.pocOrdenCompraId, o.audFecCrea, o.audUser, o.pocNotaMotivo, e.epcDesc,
         CASE o.pocEstadoRecepcion WHEN 0 THEN 'SIN RECIBIR' WHEN 1 THEN 'RECIBIDA PARCIAL' ELSE 'RECIBIDA' END
           AS EstRecep
    FROM vel_preordencompra o
    JOIN vel_preordencompraestado e ON e.epcPreNotaCompraEstadoId = o.epcPreNotaCompraEstadoId
   WHERE o.pocAnulada = 0
     AND (o.epcPreNotaCompraEstadoId = pEstado OR (pEstado = 10 AND o.epcPreNotaCompraEstadoId IN (0, 1)))
   ORDER BY o.audFecCrea, o.pocOrdenCompraId;
END$$
DELIMITER ;
