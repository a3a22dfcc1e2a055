-- The month's invoices of every customer by creation or print date: each date's index carries
-- every column the search reads (filters and the list's columns), so the search reads that index
-- alone, not each invoice's row.
ALTER TABLE vel_facturaventa
  DROP KEY ix_fvt_creacion,
  DROP KEY ix_fvt_impresion,
  ADD KEY ix_fvt_creacion (audFecCrea, fvtAnulada, fvtTipoAcopio, fvtNroFactura, fvtFechaImpresion, cliClienteId,
                           sucSucursalId, fvsFacturaVentaEstadoId, tpfTipoFacturaId, fvtTotal, audUser),
  ADD KEY ix_fvt_impresion (fvtFechaImpresion, fvtAnulada, fvtTipoAcopio, fvtNroFactura, audFecCrea, cliClienteId,
                            sucSucursalId, fvsFacturaVentaEstadoId, tpfTipoFacturaId, fvtTotal, audUser);

-- The searches compare the action mode's values with the columns instead (setFacturaBusquedaModo).
DROP FUNCTION IF EXISTS fnFacturaCalificaBusqueda;
