-- The numbers proposed on the issuing dialog, each held for its document half a minute: the next
-- workstation is proposed the next number instead of the same one, so workstations numbering at
-- one point of sale at once are served in the order they asked, none losing its number again and
-- again. A proposal left unused (the dialog cancelled) is proposed again once it lapses.
CREATE TABLE vel_numeracionpropuesta (
  tdoTipoDocumentoId VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  pvtPuntoVentaId    INT NOT NULL,
  tpfTipoFacturaId   INT NOT NULL,
  nprNumero          BIGINT NOT NULL,
  nprDocumentoId     INT NOT NULL,
  nprVence           DATETIME NOT NULL,
  PRIMARY KEY (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, nprNumero),
  KEY ix_npr_documento (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, nprDocumentoId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
