-- The branch of the user a report session runs for, kept under the session key for the branch
-- layouts that read the documents themselves (the debt projections): the server names the
-- branch, never the caller.
CREATE TABLE vel_rptsucursalsesion (
  rptSesion     CHAR(36) CHARACTER SET ascii NOT NULL PRIMARY KEY,
  rptFecha      DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  sucSucursalId INT NOT NULL,
  KEY ix_rss_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptsucursalsesion');
