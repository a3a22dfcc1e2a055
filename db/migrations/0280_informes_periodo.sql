-- Report filters: the period a workstation's VAT book was prepared for, and the debt at a date.
-- Both are keyed by the connection that prepared them (fnRptClaveConexion, a UUID kept for
-- the connection's life), so that two workstations never read or overwrite each other's rows;
-- the VAT book report, the information-regime exports and the debt reports read them back on
-- the same connection. Registered as work tables, so rows older than two days are cleared.

-- rpeLado: 'V' the sales VAT book ("setReportesInformeLibroIva"), 'C' the purchase book
-- ("contaSetLibroIvaCompras", "RptInformeComprasPorMotivo", "contaGetCITICompras").
-- sucSucursalId and pvtPuntoVentaId are 0 for all.
CREATE TABLE vel_rptperiodo (
  rptSesion        CHAR(36) CHARACTER SET ascii NOT NULL,
  rpeLado          CHAR(1) CHARACTER SET ascii NOT NULL,
  rpeDesde         DATE NOT NULL,
  rpeHasta         DATE NOT NULL,
  sucSucursalId    INT NOT NULL DEFAULT 0,
  pvtPuntoVentaId  INT NOT NULL DEFAULT 0,
  rptFecha         DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (rptSesion, rpeLado),
  KEY ix_rpe_fecha (rptFecha)
) ENGINE=InnoDB;

-- The balance of each customer ('V') or supplier ('C') at a date: documents that add to the
-- debt (rdaDebe) and what paid or cancelled it (rdaHaber) up to that date.
CREATE TABLE vel_rptdeudaafecha (
  rptSesion     CHAR(36) CHARACTER SET ascii NOT NULL,
  rdaLado       CHAR(1) CHARACTER SET ascii NOT NULL,
  rdaEntidadId  INT NOT NULL,
  rdaNombre     VARCHAR(100) NOT NULL,
  rdaFecha      DATE NOT NULL,
  rdaDebe       DECIMAL(19,4) NOT NULL DEFAULT 0,
  rdaHaber      DECIMAL(19,4) NOT NULL DEFAULT 0,
  rdaSaldo      DECIMAL(19,4) NOT NULL DEFAULT 0,
  rptFecha      DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (rptSesion, rdaLado, rdaEntidadId),
  KEY ix_rda_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptperiodo'), ('vel_rptdeudaafecha');
