-- The customer's sub-records that the shared model does not hold yet: contacts, persons
-- authorised to collect goods, and the references given by suppliers of the customer's trade
-- and of other trades. Also the identification type a VAT condition requires, and the role
-- that decides current accounts and credit limits.

-- Contacts. conFecNac holds the contact's free-text note (the form's "Observación"), not a date.
CREATE TABLE vel_clientecontactos (
  conContactoId   INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cliClienteId    INT NOT NULL,
  conNombre       VARCHAR(100) NOT NULL,
  conCargo        VARCHAR(100) NULL,
  conTelefono     VARCHAR(100) NULL,
  conEmail        VARCHAR(100) NULL,
  conFecNac       VARCHAR(1000) NULL,
  conEnviarCtaCte TINYINT NOT NULL DEFAULT 0,
  KEY ix_con_cliente (cliClienteId),
  CONSTRAINT fk_con_cliente FOREIGN KEY (cliClienteId) REFERENCES vel_clientes (cliClienteId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- Persons authorised to collect the customer's goods.
CREATE TABLE vel_clienteautretiro (
  carAutRetiroId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cliClienteId   INT NOT NULL,
  carNombre      VARCHAR(100) NOT NULL,
  carDomicilio   VARCHAR(100) NULL,
  carDNI         VARCHAR(100) NULL,
  carFirma       VARCHAR(100) NULL,
  KEY ix_car_cliente (cliClienteId),
  CONSTRAINT fk_car_cliente FOREIGN KEY (cliClienteId) REFERENCES vel_clientes (cliClienteId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- References from suppliers of the customer's own trade (electrical materials).
CREATE TABLE vel_clienterefmatelec (
  crmRefMatElecId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cliClienteId    INT NOT NULL,
  crmEmpresa      VARCHAR(100) NOT NULL,
  crmTelefono     VARCHAR(100) NULL,
  crmDomicilio    VARCHAR(100) NULL,
  crmContacto     VARCHAR(100) NULL,
  KEY ix_crm_cliente (cliClienteId),
  CONSTRAINT fk_crm_cliente FOREIGN KEY (cliClienteId) REFERENCES vel_clientes (cliClienteId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- References from suppliers of other trades.
CREATE TABLE vel_clienterefotros (
  croRefOtrosId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cliClienteId  INT NOT NULL,
  croEmpresa    VARCHAR(100) NOT NULL,
  croActividad  VARCHAR(100) NULL,
  croTelefono   VARCHAR(100) NULL,
  croDomicilio  VARCHAR(100) NULL,
  croContacto   VARCHAR(100) NULL,
  KEY ix_cro_cliente (cliClienteId),
  CONSTRAINT fk_cro_cliente FOREIGN KEY (cliClienteId) REFERENCES vel_clientes (cliClienteId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- Bank references take the branch and account as typed in the entry form.
ALTER TABLE vel_clienterefbancaria
  MODIFY rbaSucursal VARCHAR(50) NULL,
  MODIFY rbaNroCta VARCHAR(100) NULL;

-- Company registration data as the entry form takes it.
ALTER TABLE vel_clientes
  MODIFY cliContTomo VARCHAR(100) NULL,
  MODIFY cliContFolio VARCHAR(100) NULL,
  MODIFY cliContNro VARCHAR(100) NULL,
  MODIFY cliNroIngBrutos VARCHAR(100) NULL,
  MODIFY cliHabilitacionMuni VARCHAR(100) NULL,
  -- The customer search matches names and addresses on these indexes alone.
  ADD KEY ix_cli_nombre_desh (cliNombre, cliDeshabilitar),
  ADD KEY ix_cli_direccion_desh (cliDireccion, cliDeshabilitar);

-- The identification type a VAT condition requires of its customers ("getClientesTipoDocBYTipoCliId");
-- NULL accepts any type.
ALTER TABLE vel_condicioniva
  ADD COLUMN icoIndentConpradorId INT NULL,
  ADD CONSTRAINT fk_civ_identcomprador FOREIGN KEY (icoIndentConpradorId) REFERENCES vel_identcomprador (icoIndentConpradorId);
UPDATE vel_condicioniva SET icoIndentConpradorId = 80 WHERE civCondIvaId IN (1, 4, 6);

-- Authorising a current account and changing a customer's credit limit or term need this role
-- (or the administrator's).
INSERT IGNORE INTO vel_roles (rolNombre) VALUES ('Cuentas Corrientes');
