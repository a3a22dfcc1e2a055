-- A supplier's contacts, replaced whole by each save of the supplier. The contact's note travels
-- in the birth-date field of the contact lists (conFecNac), as the customers' contacts keep it;
-- it is kept whole, however long.
CREATE TABLE vel_proveedorcontactos (
  conContactoId  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  proProveedorId INT NOT NULL,
  conNombre      VARCHAR(100) NOT NULL,
  conCargo       VARCHAR(50) NULL,
  conTelefono    VARCHAR(50) NULL,
  conEmail       VARCHAR(100) NULL,
  conFecNac      TEXT NULL,
  KEY ix_pco_proveedor (proProveedorId),
  CONSTRAINT fk_pco_proveedor FOREIGN KEY (proProveedorId) REFERENCES vel_proveedores (proProveedorId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- The supplier search matches part of the address and the start of the document number.
ALTER TABLE vel_proveedores ADD KEY ix_pro_direccion (proDireccion);
