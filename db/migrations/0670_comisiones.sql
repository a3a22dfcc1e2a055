-- Commission settlements.
--
-- Salesman side: a settlement (vel_comision) pays commission on collected document lines
-- (vel_cobrofactura); each of its rows (vel_comisionrenglon) keeps the amount sent by the window
-- (crnPagado, negative on a credit-note row) and what it added to the line's cfaComisionPagada
-- (crnAplicado, always the line's own sign), so that deleting the settlement takes exactly that
-- back.
CREATE TABLE vel_comision (
  comComisionId  INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  comFecha       DATE NOT NULL,
  comVendedorId  INT NOT NULL,
  comTotal       DECIMAL(19,4) NOT NULL DEFAULT 0,
  audFecCrea     DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser        VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  KEY ix_com_vendedor_fecha (comVendedorId, comFecha),
  CONSTRAINT fk_com_vendedor FOREIGN KEY (comVendedorId) REFERENCES vel_vendedores (venVendedorId)
) ENGINE=InnoDB;

CREATE TABLE vel_comisionrenglon (
  crnComisionRenglonId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  comComisionId        INT NOT NULL,
  cfaCobroFacturaId    INT NOT NULL,
  crnTipo              VARCHAR(4) NOT NULL,
  crnPagado            DECIMAL(19,4) NOT NULL DEFAULT 0,
  crnAplicado          DECIMAL(19,4) NOT NULL DEFAULT 0,
  KEY ix_crn_comision (comComisionId),
  KEY ix_crn_cobrofactura (cfaCobroFacturaId),
  CONSTRAINT fk_crn_comision FOREIGN KEY (comComisionId) REFERENCES vel_comision (comComisionId) ON DELETE CASCADE,
  CONSTRAINT fk_crn_cobrofactura FOREIGN KEY (cfaCobroFacturaId) REFERENCES vel_cobrofactura (cfaCobroFacturaId)
) ENGINE=InnoDB;

-- Customer side: the commission rate settled for each of a customer's documents (by
-- "setVentasLiquidaComisionFactura" / "...DeLista"), the settlements paid out of a cash box and
-- their rows. A document is settled once: its row is unique, and deleting the settlement frees it.
CREATE TABLE vel_comisionclientedoc (
  ccdDoc         VARCHAR(4) NOT NULL,
  ccdDocId       INT NOT NULL,
  cliComTipoId   INT NULL,
  cloCatalogoId  INT NULL,
  ccdCom         DECIMAL(19,4) NOT NULL DEFAULT 0,
  ccdFecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (ccdDoc, ccdDocId),
  KEY ix_ccd_catalogo (cloCatalogoId),
  CONSTRAINT fk_ccd_catalogo FOREIGN KEY (cloCatalogoId) REFERENCES vel_catalogo (cloCatalogoId)
) ENGINE=InnoDB;

CREATE TABLE vel_comisioncliente (
  cocComisionClienteId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cliClienteId         INT NOT NULL,
  cocTotal             DECIMAL(19,4) NOT NULL DEFAULT 0,
  cocNota              VARCHAR(512) NULL,
  cajCajaId            INT NULL,
  cenCentroCostoId     INT NULL,
  movMovimientosId     INT NULL,
  audFecCrea           DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser              VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  KEY ix_coc_cliente (cliClienteId, audFecCrea),
  KEY ix_coc_caja (cajCajaId),
  KEY ix_coc_centro (cenCentroCostoId),
  CONSTRAINT fk_coc_cliente FOREIGN KEY (cliClienteId) REFERENCES vel_clientes (cliClienteId),
  CONSTRAINT fk_coc_caja FOREIGN KEY (cajCajaId) REFERENCES vel_cajas (cajCajaId),
  CONSTRAINT fk_coc_centro FOREIGN KEY (cenCentroCostoId) REFERENCES vel_centrocosto (cenCentroCostoId)
) ENGINE=InnoDB;

CREATE TABLE vel_comisionclienterenglon (
  ccrRenglonId         INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cocComisionClienteId INT NOT NULL,
  ccrDoc               VARCHAR(4) NOT NULL,
  ccrDocId             INT NOT NULL,
  cliComTipoId         INT NULL,
  ccrCom               DECIMAL(19,4) NOT NULL DEFAULT 0,
  ccrPago              DECIMAL(19,4) NOT NULL DEFAULT 0,
  UNIQUE KEY uq_ccr_doc (ccrDoc, ccrDocId),
  KEY ix_ccr_comision (cocComisionClienteId),
  CONSTRAINT fk_ccr_comision FOREIGN KEY (cocComisionClienteId) REFERENCES vel_comisioncliente (cocComisionClienteId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- Commission owed until now: nothing wrote it. An invoice's total commission is its goods lines'
-- subtotal times their commission percentage; each collected line earns its share of it.
UPDATE vel_facturaventa f
   SET f.fvtComisionTotal = IFNULL((SELECT ROUND(SUM(ROUND(r.rfvSubTotal * r.rfvComision / 100, 2)), 2)
                                      FROM vel_renglonfacventa r
                                     WHERE r.fvtFacturaVentaId = f.fvtFacturaVentaId AND r.rfvAcopio = 0), 0);

UPDATE vel_cobrofactura cf
  JOIN vel_facturaventa f ON f.fvtFacturaVentaId = cf.fvtFacturaVentaId
   SET cf.cfaComision = IF(f.fvtTotal = 0, 0, ROUND(f.fvtComisionTotal * cf.cfaMonto / f.fvtTotal, 2))
 WHERE cf.cfaTipo = 'FV' AND cf.cfaComision = 0;

UPDATE vel_cobrofactura cf
  JOIN vel_notacreditoventa n ON n.ncvNotaCreditoId = cf.ncvNotaCreditoId
   SET cf.cfaComision = IF(n.ncvTotal = 0, 0,
         ROUND(IFNULL((SELECT SUM(ROUND(r.rnvSubTotal * r.rnvComision / 100, 2)) FROM vel_renglonnotacredito r
                        WHERE r.ncvNotaCreditoId = n.ncvNotaCreditoId), 0) * cf.cfaMonto / n.ncvTotal, 2))
 WHERE cf.cfaTipo = 'NC' AND cf.cfaComision = 0;

-- The commission report's rows, per report session ("RPTLiquidarComisiones").
CREATE TABLE vel_rptliquidarcomisiones (
  rptSesion      CHAR(36) CHARACTER SET ascii NOT NULL,
  rlcRenglon     INT NOT NULL,
  rptFecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  comComisionId  INT NOT NULL,
  comFecha       DATE NOT NULL,
  venVendedorId  INT NOT NULL,
  venNombre      VARCHAR(100) NOT NULL,
  cliNombre      VARCHAR(200) NOT NULL,
  Doc            VARCHAR(4) NOT NULL,
  tptLetra       VARCHAR(2) NOT NULL,
  NroDoc         INT NULL,
  FechaDoc       DATE NULL,
  cobCobroId     INT NOT NULL,
  cobFecha       DATE NOT NULL,
  cfaMonto       DECIMAL(19,4) NOT NULL,
  cfaComision    DECIMAL(19,4) NOT NULL,
  Pagado         DECIMAL(19,4) NOT NULL,
  PRIMARY KEY (rptSesion, rlcRenglon),
  KEY ix_rlc_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptliquidarcomisiones');
