-- A customer's account statement as "RptCuentaCorrienteCliente" prepares it: the documents that
-- still owe something, per invoice type, with what was paid, what is owed and the balance
-- accumulated within the type. Keyed by the connection that prepared it (fnRptClaveConexion),
-- so that the account list and "rptVentasCtaCteCliente.rpt" read back on that connection what
-- was prepared there, and no workstation reads another's. Old rows are cleared as work tables.
CREATE TABLE vel_rptctactecliente (
  rptSesion         CHAR(36) CHARACTER SET ascii NOT NULL,
  rccOrden          INT NOT NULL,
  cliClienteId      INT NOT NULL,
  tpfTipoFacturaId  INT NOT NULL,
  tptDescripcion    VARCHAR(100) NOT NULL,
  tptLetra          VARCHAR(2) NOT NULL,
  rccFecha          DATE NULL,
  rccTipoDoc        CHAR(2) CHARACTER SET ascii NOT NULL,
  rccDocumentoId    INT NOT NULL,
  rccNroDoc         VARCHAR(20) NOT NULL DEFAULT '',
  rccTotal          DECIMAL(19,4) NOT NULL DEFAULT 0,
  rccPagado         DECIMAL(19,4) NOT NULL DEFAULT 0,
  rccDeuda          DECIMAL(19,4) NOT NULL DEFAULT 0,
  rccAcumulada      DECIMAL(19,4) NOT NULL DEFAULT 0,
  rptFecha          DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (rptSesion, rccOrden),
  KEY ix_rcc_cliente (rptSesion, cliClienteId, tpfTipoFacturaId),
  KEY ix_rcc_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptctactecliente');
