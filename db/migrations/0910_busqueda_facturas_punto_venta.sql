-- The invoice search names each invoice by its letter, point of sale and number: the point of sale
-- joins the columns each date's index carries, so the month's search still reads that index alone.
ALTER TABLE vel_facturaventa
  DROP KEY ix_fvt_creacion,
  DROP KEY ix_fvt_impresion,
  ADD KEY ix_fvt_creacion (audFecCrea, fvtAnulada, fvtTipoAcopio, fvtNroFactura, fvtFechaImpresion, cliClienteId,
                           sucSucursalId, fvsFacturaVentaEstadoId, tpfTipoFacturaId, fvtTotal, audUser, pvtPuntoVentaId),
  ADD KEY ix_fvt_impresion (fvtFechaImpresion, fvtAnulada, fvtTipoAcopio, fvtNroFactura, audFecCrea, cliClienteId,
                            sucSucursalId, fvsFacturaVentaEstadoId, tpfTipoFacturaId, fvtTotal, audUser, pvtPuntoVentaId);
