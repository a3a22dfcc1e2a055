-- Stock control tools: a product's extra barcodes, and the firm data the tools used to hold as
-- constants (the stock adjustment's supplier and carrier, the warehouse whose stock the state
-- change warns about), now system parameters a firm may change.

CREATE TABLE vel_productobarcode (
  pbcProductoBarcodeId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  prdProductoId        INT NOT NULL,
  pbcBarcode           VARCHAR(200) NOT NULL,
  KEY ix_pbc_producto (prdProductoId),
  KEY ix_pbc_barcode (pbcBarcode),
  CONSTRAINT fk_pbc_producto FOREIGN KEY (prdProductoId) REFERENCES vel_productos (prdProductoId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- The supplier the adjustment notes name (a firm that already has one of that name keeps it).
INSERT IGNORE INTO vel_proveedores (proNombre) VALUES ('AJUSTE DE STOCK');
INSERT IGNORE INTO vel_parametros (parNombre, parValor)
  SELECT 'ID_PROVEEDOR_AJUSTE_STOCK', CAST(proProveedorId AS CHAR) FROM vel_proveedores WHERE proNombre = 'AJUSTE DE STOCK';
INSERT IGNORE INTO vel_parametros (parNombre, parValor) VALUES
  ('ID_TRANSPORTE_AJUSTE_STOCK', '1'),
  ('ID_DEPOSITO_AVISO_STOCK', '1');
