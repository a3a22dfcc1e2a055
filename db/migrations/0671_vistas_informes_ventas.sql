-- Views the sales report filters' selection formulas name, and the work tables of the sales
-- reports that a preparation fills per report session.

-- Each customer's debt: its instalments not annulled (total, paid, owed) with its salesman.
CREATE OR REPLACE VIEW view_ventas_deuda_total_por_cliente AS
SELECT c.cliClienteId, c.cliNombre, IFNULL(c.venVendedorId, 0) AS venVendedorId, IFNULL(v.venNombre, 'SIN VENDEDOR') AS venNombre,
       CAST(SUM(cu.cuvMonto) AS DECIMAL(19,4)) AS Total, CAST(SUM(cu.cuvPagado) AS DECIMAL(19,4)) AS Pagado,
       CAST(SUM(cu.cuvMonto - cu.cuvPagado) AS DECIMAL(19,4)) AS Deuda
  FROM vel_cuotasventa cu
  LEFT JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cu.fvtFacturaVentaId
  LEFT JOIN vel_notadebitoventa nd ON nd.ndvNotaDebitoId = cu.ndvNotaDebitoId
  JOIN vel_clientes c ON c.cliClienteId = COALESCE(f.cliClienteId, nd.cliClienteId)
  LEFT JOIN vel_vendedores v ON v.venVendedorId = c.venVendedorId
 WHERE IFNULL(f.fvtAnulada, 0) = 0 AND IFNULL(nd.ndvAnulada, 0) = 0
 GROUP BY c.cliClienteId, c.cliNombre, c.venVendedorId, v.venNombre
HAVING SUM(cu.cuvMonto - cu.cuvPagado) <> 0;

-- Collections with the customer's salesman.
CREATE OR REPLACE VIEW view_caja_y_bancos_cobros AS
SELECT co.cobCobroId, co.cobNro, co.cobFecha, co.cliClienteId, c.cliNombre, IFNULL(c.venVendedorId, 0) AS venVendedorId,
       IFNULL(v.venNombre, 'SIN VENDEDOR') AS venNombre, co.cobMonto, co.tpfTipoFacturaId
  FROM vel_cobro co
  JOIN vel_clientes c ON c.cliClienteId = co.cliClienteId
  LEFT JOIN vel_vendedores v ON v.venVendedorId = c.venVendedorId
 WHERE co.cobAnulado = 0;

-- Money received from customers: the payment lines of collections, per form of payment.
CREATE OR REPLACE VIEW view_caja_y_bancos_ingresos AS
SELECT co.cobCobroId, co.cobNro, co.cobFecha, co.cliClienteId, c.cliNombre, d.fcoFormaCobroId, f.fcoDescripcion,
       d.dtcMonto, co.cobMonto
  FROM vel_cobro co
  JOIN vel_detallecobro d ON d.cobCobroId = co.cobCobroId
  JOIN vel_formacobro f ON f.fcoFormaCobroId = d.fcoFormaCobroId
  JOIN vel_clientes c ON c.cliClienteId = co.cliClienteId
 WHERE co.cobAnulado = 0;

-- Delivery notes to customers with the carrier that took them.
CREATE OR REPLACE VIEW view_ventas_fletes_clientes AS
SELECT r.rmvRemitoVentaId, r.rmvFecha, r.rmvNroFactura, r.rmvTransporteId, t.traNombre, r.cliClienteId, c.cliNombre,
       r.rmvCantidadBultos, r.rmvValor
  FROM vel_remitoventa r
  JOIN vel_transportes t ON t.traTransporteId = r.rmvTransporteId
  LEFT JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
 WHERE r.rmvAnulado = 0;

-- Sales of a period per document, with the customer's zone and salesman ("setReporteVentaVenta").
CREATE TABLE vel_rptventaventa (
  rptSesion     CHAR(36) CHARACTER SET ascii NOT NULL,
  rvvRenglon    INT NOT NULL,
  rptFecha      DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  Doc           VARCHAR(4) NOT NULL,
  DocId         INT NOT NULL,
  Fecha         DATE NOT NULL,
  tptLetra      VARCHAR(2) NOT NULL,
  NroDoc        INT NULL,
  cliClienteId  INT NOT NULL,
  cliNombre     VARCHAR(200) NOT NULL,
  zonZonaId     INT NOT NULL DEFAULT 0,
  zonNombre     VARCHAR(100) NOT NULL,
  venVendedorId INT NOT NULL DEFAULT 0,
  venNombre     VARCHAR(100) NOT NULL,
  SubTotal      DECIMAL(19,4) NOT NULL,
  Total         DECIMAL(19,4) NOT NULL,
  Costo         DECIMAL(19,4) NOT NULL,
  PRIMARY KEY (rptSesion, rvvRenglon),
  KEY ix_rvv_fecha (rptFecha)
) ENGINE=InnoDB;

-- Every customer's current account ("RptCuentaCorrienteClienteTodos"): the documents that owe.
CREATE TABLE vel_rptctacteclientetodos (
  rptSesion     CHAR(36) CHARACTER SET ascii NOT NULL,
  rctRenglon    INT NOT NULL,
  rptFecha      DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  cliClienteId  INT NOT NULL,
  FechaDoc      DATE NOT NULL,
  Documento     VARCHAR(40) NOT NULL,
  Total         DECIMAL(19,4) NOT NULL,
  Pagado        DECIMAL(19,4) NOT NULL,
  Deuda         DECIMAL(19,4) NOT NULL,
  PRIMARY KEY (rptSesion, rctRenglon),
  KEY ix_rct_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptventaventa'), ('vel_rptctacteclientetodos');

-- The sales VAT book of one province or one city: the period records them beside its branch and
-- point of sale (0 for all).
ALTER TABLE vel_rptperiodo
  ADD COLUMN prvProvinciaId INT NOT NULL DEFAULT 0,
  ADD COLUMN cddCiudadId INT NOT NULL DEFAULT 0;
