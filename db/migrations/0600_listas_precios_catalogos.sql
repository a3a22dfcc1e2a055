-- Price maintenance and seller catalogues.

-- The supplier's price-list number of the last price update of each supplier product.
ALTER TABLE vel_productoproveedor ADD COLUMN prpNroLista VARCHAR(20) NULL;

-- Price rows whose price changed are found by their stamp (the price-update reports).
ALTER TABLE vel_catalogoproducto ADD KEY ix_cpr_actualizado (crpActualizado);

-- Seller catalogues: a named selection of products tied to one price list, printed as a
-- catalogue; the products keep the order in which they were collected (cvpOrden).
CREATE TABLE vel_catalogovendedor (
  cvdCatalogoVendId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cvdNombre         VARCHAR(10000) NOT NULL,
  cloCatalogoId     INT NOT NULL,
  audFecCrea        DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser           VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  KEY ix_cvd_catalogo (cloCatalogoId),
  CONSTRAINT fk_cvd_catalogo FOREIGN KEY (cloCatalogoId) REFERENCES vel_catalogo (cloCatalogoId)
) ENGINE=InnoDB;

CREATE TABLE vel_catalogovendedorproducto (
  cvdCatalogoVendId INT NOT NULL,
  cvpOrden          INT NOT NULL,
  prdProductoId     INT NOT NULL,
  PRIMARY KEY (cvdCatalogoVendId, cvpOrden),
  UNIQUE KEY uq_cvp_producto (cvdCatalogoVendId, prdProductoId),
  KEY ix_cvp_producto (prdProductoId),
  CONSTRAINT fk_cvp_catalogo FOREIGN KEY (cvdCatalogoVendId) REFERENCES vel_catalogovendedor (cvdCatalogoVendId) ON DELETE CASCADE,
  CONSTRAINT fk_cvp_producto FOREIGN KEY (prdProductoId) REFERENCES vel_productos (prdProductoId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- A price list's rows as its catalogue report prints them, prepared by "RptInformeCatalogo"
-- under the report window's session key.
CREATE TABLE vel_rptcatalogo (
  rptSesion      CHAR(36) CHARACTER SET ascii NOT NULL,
  rcaOrden       INT NOT NULL,
  rptFecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  cloCatalogoId  INT NOT NULL,
  cloNombre      VARCHAR(100) NOT NULL,
  prdProductoId  INT NOT NULL,
  rcaCodigo      VARCHAR(20) NOT NULL,
  rcaNombre      VARCHAR(200) NOT NULL,
  rcaCategoria   VARCHAR(100) NULL,
  rcaMarca       VARCHAR(100) NULL,
  rcaPrecio      DECIMAL(19,4) NOT NULL,
  rcaPrecioFinal DECIMAL(19,4) NOT NULL,
  rcaImagen      LONGBLOB NULL,
  PRIMARY KEY (rptSesion, rcaOrden),
  KEY ix_rca_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptcatalogo');
