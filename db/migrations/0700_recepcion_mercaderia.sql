-- Goods received: batches of reel products, reception files with their movements, and what the
-- pre-order lines have received.

-- What goods receipts have delivered of each pre-order line.
ALTER TABLE vel_renglonpreordcompra ADD COLUMN rpoCantRecibida DECIMAL(19,4) NOT NULL DEFAULT 0 AFTER rpoCantEnviada;

-- The last batch number given to each product: the next one is taken by advancing this row
-- inside the saving transaction, under its lock.
CREATE TABLE vel_lotecontador (
  prdProductoId INT NOT NULL PRIMARY KEY,
  lcoUltimo     INT NOT NULL DEFAULT 0,
  CONSTRAINT fk_lco_producto FOREIGN KEY (prdProductoId) REFERENCES vel_productos (prdProductoId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- Batches of reel products entered by goods receipts: number per product, letter, quantity,
-- warehouse and entry day.
CREATE TABLE vel_lotes (
  lotLoteId          INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  prdProductoId      INT NOT NULL,
  lotNro             INT NOT NULL,
  lotLetra           CHAR(1) NOT NULL DEFAULT 'A',
  lotCantidad        DECIMAL(19,4) NOT NULL DEFAULT 0,
  depDepositoId      INT NOT NULL,
  lotFechaIngreso    DATE NOT NULL,
  rmcRemitoCompraId  INT NULL,
  audFecCrea         DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser            VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  UNIQUE KEY uq_lot_producto_nro (prdProductoId, lotNro),
  KEY ix_lot_remito (rmcRemitoCompraId),
  KEY ix_lot_deposito (depDepositoId),
  CONSTRAINT fk_lot_producto FOREIGN KEY (prdProductoId) REFERENCES vel_productos (prdProductoId),
  CONSTRAINT fk_lot_deposito FOREIGN KEY (depDepositoId) REFERENCES vel_depositos (depDepositoId),
  CONSTRAINT fk_lot_remito FOREIGN KEY (rmcRemitoCompraId) REFERENCES vel_remitocompra (rmcRemitoCompraId) ON DELETE CASCADE
) ENGINE=InnoDB;

-- Reception files: one per goods receipt, held by a user (lreUsuarioId); lreUsuarioDestinoId is
-- the user a pending transfer goes to (NULL when not in transit); lreFinalizado once finished;
-- lreTransferido once it has ever left its first holder (its receipt can no longer be deleted).
CREATE TABLE vel_legajorecepcion (
  lreLegajoRecepcionId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  rmcRemitoCompraId    INT NOT NULL,
  lreFechaIngreso      DATE NOT NULL,
  lreUsuarioId         INT NOT NULL,
  lreUsuarioDestinoId  INT NULL,
  lreTransferido       TINYINT NOT NULL DEFAULT 0,
  lreFinalizado        TINYINT NOT NULL DEFAULT 0,
  lreFechaFinalizado   DATETIME NULL,
  sucSucursalId        INT NOT NULL,
  audFecCrea           DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser              VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  UNIQUE KEY uq_lre_remito (rmcRemitoCompraId),
  KEY ix_lre_usuario (lreUsuarioId),
  KEY ix_lre_destino (lreUsuarioDestinoId),
  KEY ix_lre_fecha (lreFechaIngreso),
  KEY ix_lre_sucursal (sucSucursalId),
  CONSTRAINT fk_lre_remito FOREIGN KEY (rmcRemitoCompraId) REFERENCES vel_remitocompra (rmcRemitoCompraId) ON DELETE CASCADE,
  CONSTRAINT fk_lre_usuario FOREIGN KEY (lreUsuarioId) REFERENCES vel_usuarios (usuUsuarioId),
  CONSTRAINT fk_lre_destino FOREIGN KEY (lreUsuarioDestinoId) REFERENCES vel_usuarios (usuUsuarioId),
  CONSTRAINT fk_lre_sucursal FOREIGN KEY (sucSucursalId) REFERENCES vel_sucursales (sucSucursalId)
) ENGINE=InnoDB;

-- The movements of a reception file (created, transferred, confirmed, finished); the latest one
-- is shown in the lists.
CREATE TABLE vel_legajorecepcionmov (
  lrgLegajoMovId       INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  lreLegajoRecepcionId INT NOT NULL,
  lrgDescrip           VARCHAR(300) NOT NULL,
  lrgUsuarioOrigenId   INT NULL,
  lrgUsuarioDestinoId  INT NULL,
  audFecCrea           DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  audUser              VARCHAR(80) NULL DEFAULT (SUBSTRING_INDEX(USER(), '@', 1)),
  KEY ix_lrg_legajo (lreLegajoRecepcionId, lrgLegajoMovId),
  CONSTRAINT fk_lrg_legajo FOREIGN KEY (lreLegajoRecepcionId) REFERENCES vel_legajorecepcion (lreLegajoRecepcionId) ON DELETE CASCADE
) ENGINE=InnoDB;
