-- Overdue-debt cases: the office asks a customer's salesman about overdue documents and follows
-- the answers. casEstado: 1 answered by the salesman (the office must reply), 2 sent to the
-- salesman (waiting for his answer), 3 closed. casImporte is what the documents owed when the
-- case was opened.
CREATE TABLE vel_casos (
  casCasoId      INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cliClienteId   INT NOT NULL,
  venVendedorId  INT NULL,
  casDesc        VARCHAR(2000) NOT NULL,
  casFechaInicio DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  casImporte     DECIMAL(19,4) NOT NULL DEFAULT 0,
  casEstado      TINYINT NOT NULL DEFAULT 2,
  casFechaCierre DATETIME NULL,
  audUser        VARCHAR(80) NOT NULL,
  KEY ix_cas_estado (casEstado, venVendedorId),
  KEY ix_cas_cliente (cliClienteId),
  CONSTRAINT fk_cas_cliente FOREIGN KEY (cliClienteId) REFERENCES vel_clientes (cliClienteId),
  CONSTRAINT fk_cas_vendedor FOREIGN KEY (venVendedorId) REFERENCES vel_vendedores (venVendedorId),
  CONSTRAINT ck_cas_estado CHECK (casEstado IN (1, 2, 3))
) ENGINE=InnoDB;

-- The documents of a case: a sales invoice (cdoTipo 1) or a sales debit note (cdoTipo 2).
CREATE TABLE vel_casosdocumentos (
  cdoCasoDocumentoId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  casCasoId          INT NOT NULL,
  cdoTipo            TINYINT NOT NULL,
  fvtFacturaVentaId  INT NULL,
  ndvNotaDebitoId    INT NULL,
  UNIQUE KEY uq_cdo_factura (casCasoId, fvtFacturaVentaId),
  UNIQUE KEY uq_cdo_notadebito (casCasoId, ndvNotaDebitoId),
  CONSTRAINT fk_cdo_caso FOREIGN KEY (casCasoId) REFERENCES vel_casos (casCasoId) ON DELETE CASCADE,
  CONSTRAINT fk_cdo_factura FOREIGN KEY (fvtFacturaVentaId) REFERENCES vel_facturaventa (fvtFacturaVentaId) ON DELETE CASCADE,
  CONSTRAINT fk_cdo_notadebito FOREIGN KEY (ndvNotaDebitoId) REFERENCES vel_notadebitoventa (ndvNotaDebitoId) ON DELETE CASCADE,
  CONSTRAINT ck_cdo_documento CHECK ((cdoTipo = 1 AND fvtFacturaVentaId IS NOT NULL AND ndvNotaDebitoId IS NULL)
                                  OR (cdoTipo = 2 AND ndvNotaDebitoId IS NOT NULL AND fvtFacturaVentaId IS NULL))
) ENGINE=InnoDB;

-- The messages of a case, in the order written; cmsEscribe is the writer's login.
CREATE TABLE vel_casosmensajes (
  cmsCasoMensajeId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  casCasoId        INT NOT NULL,
  cmsEscribe       VARCHAR(80) NOT NULL,
  cmsFecha         DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  cmsMensaje       VARCHAR(2000) NOT NULL,
  KEY ix_cms_caso (casCasoId, cmsCasoMensajeId),
  CONSTRAINT fk_cms_caso FOREIGN KEY (casCasoId) REFERENCES vel_casos (casCasoId) ON DELETE CASCADE
) ENGINE=InnoDB;
