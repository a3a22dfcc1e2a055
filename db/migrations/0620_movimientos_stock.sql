-- Stock movement documents: the lines of every delivery note, incoming and outgoing, for the
-- general report of stock notes. INGRESO is the kind of the note's reason (0 incoming,
-- 1 outgoing: the numbers the report's filter sends), rmvTipo its reason; the report joins
-- vel_motivosotrosremitos on rmvTipo to leave out the system's own reasons.
CREATE OR REPLACE VIEW view_stock_remitos AS
SELECT IFNULL(m.motIngresoEgreso, 0) AS INGRESO, COALESCE(r.motMotivoOtrosRemitoId, r.rmcTipo) AS rmvTipo,
       r.rmcRemitoCompraId AS RemitoId, r.rmcFecha AS Fecha, r.rmcDepositoId AS depDepositoId,
       r.cliClienteId, r.proProveedorId, r.rmcNro AS Nro, l.prdProductoId, l.rrcCantidad AS Cantidad, r.audUser
  FROM vel_remitocompra r
  JOIN vel_renglonremcompra l ON l.rmcRemitoCompraId = r.rmcRemitoCompraId
  LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = COALESCE(r.motMotivoOtrosRemitoId, r.rmcTipo)
UNION ALL
SELECT IFNULL(m.motIngresoEgreso, 1), v.rmvTipo, v.rmvRemitoVentaId, v.rmvFecha, v.depDepositoId,
       v.cliClienteId, v.rmvProveedorId, CAST(v.rmvNroFactura AS CHAR CHARACTER SET utf8mb4) COLLATE utf8mb4_unicode_ci, l.prdProductoId, l.rrvCantidad, v.audUser
  FROM vel_remitoventa v
  JOIN vel_renglonremventa l ON l.rmvRemitoVentaId = v.rmvRemitoVentaId
  LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = v.rmvTipo;

-- Internal notes are searched by origin and date and, for reception, by destination and state.
ALTER TABLE vel_remitointerno
  ADD KEY ix_rmi_estado_fecha (rmiEstado, rmiFecha);
