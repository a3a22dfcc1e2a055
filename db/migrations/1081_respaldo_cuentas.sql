-- The database accounts of the firm's logins, carried by a backup so that a restore onto a new
-- server gives every user back its login with its password: filled from the server's account
-- list just before a backup's dump and emptied right after it (and by every restore).
CREATE TABLE vel_respaldocuentas (
  rcuCuenta VARCHAR(80) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL PRIMARY KEY,
  rcuClave  VARCHAR(100) CHARACTER SET ascii NOT NULL
) ENGINE=InnoDB;
