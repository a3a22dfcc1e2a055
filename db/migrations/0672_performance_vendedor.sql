-- A salesman's performance figures of a period, kept per connection ("setVentasPerformanceVendedor"
-- prepares them, "getVentasPerformanceVendedor" reads them).

CREATE TABLE vel_rptperformance (
  rptSesion     CHAR(36) CHARACTER SET ascii NOT NULL,
  venVendedorId INT NOT NULL,
  rptFecha      DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  VentaTotal    DECIMAL(19,4) NOT NULL DEFAULT 0,
  CostoTotal    DECIMAL(19,4) NOT NULL DEFAULT 0,
  VentaCosto    DECIMAL(19,4) NOT NULL DEFAULT 0,
  Renta         DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (rptSesion, venVendedorId),
  KEY ix_rpf_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptperformance');
