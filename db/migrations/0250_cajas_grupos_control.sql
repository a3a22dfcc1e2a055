-- Cash and bank set-up: groups of movement types and of boxes, the daily control marks of the
-- cash boxes, the working rows of the control reports, the cheque-movements view, and an index
-- that lets a box's balance be summed from its movements without reading the table rows.

-- Groups of movement types: gtmEgreso 1 expense group, 0 income group.
CREATE TABLE vel_grupotipomovimiento (
  gtmGrupoId   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  gtmNombre    VARCHAR(200) NOT NULL,
  gtmEgreso    TINYINT NOT NULL,
  audFecCrea   DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser      VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  KEY ix_gtm_egreso (gtmEgreso, gtmNombre)
) ENGINE=InnoDB;

CREATE TABLE vel_grupotipomovimientodetalle (
  gtmGrupoId          INT NOT NULL,
  tmoTipoMovimientoId INT NOT NULL,
  PRIMARY KEY (gtmGrupoId, tmoTipoMovimientoId),
  KEY ix_gtd_tipomov (tmoTipoMovimientoId),
  CONSTRAINT fk_gtd_grupo FOREIGN KEY (gtmGrupoId) REFERENCES vel_grupotipomovimiento (gtmGrupoId) ON DELETE CASCADE,
  CONSTRAINT fk_gtd_tipomov FOREIGN KEY (tmoTipoMovimientoId) REFERENCES vel_tipomovimiento (tmoTipoMovimientoId)
) ENGINE=InnoDB;

-- Groups of boxes: gcaCajas 1 a group of cash boxes, 0 of bank accounts.
CREATE TABLE vel_grupocajas (
  gcaGrupoId   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  gcaNombre    VARCHAR(200) NOT NULL,
  gcaCajas     TINYINT NOT NULL,
  audFecCrea   DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser      VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  KEY ix_gca_tipo (gcaCajas, gcaNombre)
) ENGINE=InnoDB;

CREATE TABLE vel_grupocajasdetalle (
  gcaGrupoId INT NOT NULL,
  cajCajaId  INT NOT NULL,
  PRIMARY KEY (gcaGrupoId, cajCajaId),
  KEY ix_gcd_caja (cajCajaId),
  CONSTRAINT fk_gcd_grupo FOREIGN KEY (gcaGrupoId) REFERENCES vel_grupocajas (gcaGrupoId) ON DELETE CASCADE,
  CONSTRAINT fk_gcd_caja FOREIGN KEY (cajCajaId) REFERENCES vel_cajas (cajCajaId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- Daily control of the cash boxes: one row per box and day that was ever marked.
CREATE TABLE vel_cajacontrol (
  cajCajaId    INT NOT NULL,
  ccoFecha     DATE NOT NULL,
  ccoControlo  TINYINT NOT NULL DEFAULT 0,
  audFecCrea   DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser      VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  PRIMARY KEY (cajCajaId, ccoFecha),
  KEY ix_cco_fecha (ccoFecha),
  CONSTRAINT fk_cco_caja FOREIGN KEY (cajCajaId) REFERENCES vel_cajas (cajCajaId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- Working rows of the box control and general summary reports ("RptInformeControlCajas"): the
-- movements of one box over a date range with the box's balance before it, kept under the report
-- window's session key (rptSesion) and cleared with it ("delRptSesion").
CREATE TABLE vel_rptinformecontrolcajas (
  rptSesion           CHAR(36) CHARACTER SET ascii NOT NULL,
  ricRenglon          INT NOT NULL,
  rptFecha            DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  cajCajaId           INT NOT NULL,
  cajDescripcion      VARCHAR(100) NOT NULL,
  ricFechaDesde       DATE NOT NULL,
  ricFechaHasta       DATE NOT NULL,
  ricSaldoAnterior    DECIMAL(19,4) NOT NULL DEFAULT 0,
  movMovimientosId    INT NULL,
  movFecha            DATETIME NULL,
  cenCentroCostoId    INT NULL,
  cenNombre           VARCHAR(100) NULL,
  fcoDescripcion      VARCHAR(100) NULL,
  monDescrip          VARCHAR(100) NULL,
  tmoDescripcion      VARCHAR(50) NULL,
  movDebe             DECIMAL(19,4) NOT NULL DEFAULT 0,
  movHaber            DECIMAL(19,4) NOT NULL DEFAULT 0,
  movDescripcion      VARCHAR(4000) NULL,
  PRIMARY KEY (rptSesion, ricRenglon),
  KEY ix_ric_fecha (rptFecha)
) ENGINE=InnoDB;

-- Working rows of the daily control report ("RptCajaBancoControlCajas"): each cash box and
-- working day of a range with its mark, under the report window's session key.
CREATE TABLE vel_rptcajabancocontrol (
  rptSesion      CHAR(36) CHARACTER SET ascii NOT NULL,
  cajCajaId      INT NOT NULL,
  rcbFecha       DATE NOT NULL,
  rptFecha       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  cajDescripcion VARCHAR(100) NOT NULL,
  rcbControlo    TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (rptSesion, rcbFecha, cajCajaId),
  KEY ix_rcb_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptinformecontrolcajas'), ('vel_rptcajabancocontrol');

-- A box's balance per cost centre, form of payment and currency summed from this index alone.
ALTER TABLE vel_movimientos
  ADD KEY ix_mov_saldo_suma (cajCajaId, movConfirmado, cenCentroCostoId, fcoFormaCobroId, monMonedasId, movDebe, movHaber);

-- Cheque movements: each movement of a cheque, with the box it came into (CAJAINGRESO, 0 when it
-- left) and the box it left (CAJAEGRESO, 0 when it came in).
CREATE OR REPLACE VIEW view_caja_y_bancos_cheques_movimientos AS
SELECT m.movMovimientosId, m.movFecha, m.cajCajaId, c.cajDescripcion,
       CASE WHEN m.movDebe > 0 THEN m.cajCajaId ELSE 0 END AS CAJAINGRESO,
       CASE WHEN m.movHaber > 0 THEN m.cajCajaId ELSE 0 END AS CAJAEGRESO,
       m.cenCentroCostoId, m.tpfTipoFacturaId, m.tmoTipoMovimientoId, t.tmoDescripcion,
       m.movDebe, m.movHaber, m.movDescripcion, m.movNroComprobante,
       ch.cheChequeId, ch.cheNroCheque, ch.banBancoId, b.banNombre, ch.cheTitular, ch.cheCuit,
       ch.cheFachaEmision, ch.cheFechaCobro, ch.cheMonto, ch.chePropio, ch.cheClienteId, ch.proProveedorId
  FROM vel_movimientos m
  JOIN vel_cheques ch ON ch.cheChequeId = m.cheChequeId
  JOIN vel_cajas c ON c.cajCajaId = m.cajCajaId
  LEFT JOIN vel_bancos b ON b.banBancoId = ch.banBancoId
  LEFT JOIN vel_tipomovimiento t ON t.tmoTipoMovimientoId = m.tmoTipoMovimientoId;
