-- The password of the maintenance account "mantenimiento" (backups and restores, made by
-- scripts/maintenance-account): a secret that only administrators read. The list of the accounts
-- a restore locked, kept until it ends (never swapped by the restore itself).
INSERT IGNORE INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('STR_PASS_MANTENIMIENTO', '', 1);
UPDATE vel_parametros SET parSecreto = 1 WHERE parNombre = 'STR_PASS_MANTENIMIENTO';

CREATE TABLE vel_restauracionbloqueos (
  rbqCuenta VARCHAR(80) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY
) ENGINE=InnoDB;
