-- The saves whose answer a workstation may have lost: each saving call carries a key of the
-- program's; the saving procedure records here, inside its own transaction, the document it
-- stored under that key, so that the same call sent again after a lost connection answers that
-- document instead of storing a second one. Rows older than a few days are removed as saves go on.
CREATE TABLE vel_guardados (
  gdaClave    VARCHAR(40) CHARACTER SET ascii NOT NULL PRIMARY KEY,
  gdaLogin    VARCHAR(80) NOT NULL,
  gdaTabla    VARCHAR(64) CHARACTER SET ascii NOT NULL,
  gdaId       INT NULL,
  gdaFecha    DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ix_gda_fecha (gdaFecha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
