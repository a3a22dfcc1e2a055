-- A proposal is the document's own row: the workstation numbering a document is the only one that
-- writes it, so proposals of different workstations never lock, wait for or (on a cluster)
-- certify against each other's rows. The node that wrote it (nprNodo, the cluster node's name, ''
-- on a single server) is the only one that removes it once lapsed; nprMomento orders two
-- documents proposed the same number at once (the earlier keeps it).
DELETE p FROM vel_numeracionpropuesta p
  JOIN vel_numeracionpropuesta q
    ON q.tdoTipoDocumentoId = p.tdoTipoDocumentoId AND q.pvtPuntoVentaId = p.pvtPuntoVentaId
   AND q.tpfTipoFacturaId = p.tpfTipoFacturaId AND q.nprDocumentoId = p.nprDocumentoId AND q.nprNumero < p.nprNumero;
ALTER TABLE vel_numeracionpropuesta
  ADD COLUMN nprNodo VARCHAR(64) CHARACTER SET ascii COLLATE ascii_bin NOT NULL DEFAULT '' AFTER nprDocumentoId,
  ADD COLUMN nprMomento DATETIME(6) NOT NULL DEFAULT '2000-01-01 00:00:00' AFTER nprVence,
  DROP PRIMARY KEY,
  ADD PRIMARY KEY (tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId, nprDocumentoId),
  DROP KEY ix_npr_documento,
  -- The number first: a document's own row is always reached by its primary key (with the series
  -- first here too, a removal by document was read, and locked, through the whole series).
  ADD KEY ix_npr_numero (nprNumero, tdoTipoDocumentoId, pvtPuntoVentaId, tpfTipoFacturaId);
