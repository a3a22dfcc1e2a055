-- Report runtime: work tables keyed by the report runtime's session key, the list of those
-- tables (cleared by "delRptSesion"), the parameters reports may read, and the catalogue's
-- first reports.

-- Every work table a preparation procedure fills; "delRptSesion" clears a session's rows in each.
CREATE TABLE vel_rpttablastrabajo (
  rttTabla VARCHAR(64) CHARACTER SET ascii COLLATE ascii_bin NOT NULL PRIMARY KEY
) ENGINE=InnoDB;

-- Valued stock, one row per product and warehouse, prepared by "RptStockValorizado".
CREATE TABLE vel_rptstockvalorizado (
  rptSesion      CHAR(36) CHARACTER SET ascii NOT NULL,
  prdProductoId  INT NOT NULL,
  depDepositoId  INT NOT NULL,
  rptFecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  prdCodigo      VARCHAR(10) NOT NULL,
  prdNombre      VARCHAR(200) NOT NULL,
  depNombre      VARCHAR(100) NOT NULL,
  rsvCantidad    DECIMAL(19,4) NOT NULL,
  rsvCosto       DECIMAL(19,4) NOT NULL,
  rsvValor       DECIMAL(19,4) NOT NULL,
  PRIMARY KEY (rptSesion, depDepositoId, prdProductoId),
  KEY ix_rsv_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptstockvalorizado');

-- The system parameters a report may print: every one but the secrets.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW vel_parametrosinforme AS
  SELECT parNombre, parValor FROM vel_parametros WHERE parSecreto = 0;

INSERT INTO vel_informes (mdlModuloId, ifoNombre, ifoDescripcion, ifoNombreArchivo) VALUES
  (1, 'Clientes por zona', 'Los clientes agrupados por zona, con su vendedor, teléfono y límite de crédito, y la cantidad de clientes de cada zona.', 'rptClientesPorZona.rpt'),
  (5, 'Stock por depósito', 'Las existencias de cada producto en cada depósito, con el total de unidades por depósito.', 'rptStockPorDeposito.rpt');
