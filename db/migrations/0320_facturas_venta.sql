-- Receipts and credit notes applied to a stockpile sale without invoice (an invoice row with
-- fvtTipoAcopio 4): which document paid how much of it. Written with the stockpile sale in one
-- transaction; the documents' used part (recMontoCancelado, ncvMontoCancelado) grows by acdMonto.
CREATE TABLE vel_acopiodocumento (
  acdAcopioDocumentoId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  fvtFacturaVentaId    INT NOT NULL,
  recReciboId          INT NULL,
  ncvNotaCreditoId     INT NULL,
  acdMonto             DECIMAL(19,4) NOT NULL DEFAULT 0,
  KEY ix_acd_factura (fvtFacturaVentaId),
  KEY ix_acd_recibo (recReciboId),
  KEY ix_acd_notacredito (ncvNotaCreditoId),
  CONSTRAINT fk_acd_factura FOREIGN KEY (fvtFacturaVentaId) REFERENCES vel_facturaventa (fvtFacturaVentaId) ON DELETE CASCADE,
  CONSTRAINT fk_acd_recibo FOREIGN KEY (recReciboId) REFERENCES vel_recibo (recReciboId),
  CONSTRAINT fk_acd_notacredito FOREIGN KEY (ncvNotaCreditoId) REFERENCES vel_notacreditoventa (ncvNotaCreditoId),
  CONSTRAINT ck_acd_documento CHECK ((recReciboId IS NULL) <> (ncvNotaCreditoId IS NULL))
) ENGINE=InnoDB;
