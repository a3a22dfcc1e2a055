-- Supplier price lists: the code differences of a supplier's Excel price list, prepared under
-- the report window's session key by "RptDiferenciaCodigosProveedorSesion" from what
-- "RptDiferenciaCodigosProveedor" left on the caller's connection.
CREATE TABLE vel_rptdiferenciacodigos (
  rptSesion          CHAR(36) CHARACTER SET ascii NOT NULL,
  rdcNro             INT NOT NULL,
  rptFecha           DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  proProveedorId     INT NULL,
  proNombre          VARCHAR(200) NULL,
  prdProductoId      INT NULL,
  rdcOrigen          VARCHAR(200) NULL,
  rdcCodigo          VARCHAR(200) NULL,
  rdcCodigoProveedor VARCHAR(200) NULL,
  rdcDescripcion     VARCHAR(200) NULL,
  PRIMARY KEY (rptSesion, rdcNro),
  KEY ix_rdc_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptdiferenciacodigos');

-- The agreements of a customer are read by customer and state.
ALTER TABLE vel_acuerdomarco ADD KEY ix_acu_estado (acuEstadoId);
