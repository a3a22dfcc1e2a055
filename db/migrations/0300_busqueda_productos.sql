-- Product lookup: the indexes the product searches run on, and the work table of the label
-- reports.

-- The words of each product's name (split at blanks), kept by the triggers of
-- db/procedures/stock/palabras.sql: a word search finds the products one of whose words starts
-- with each typed word through this index instead of reading every name.
CREATE TABLE vel_productopalabra (
  ppaPalabra    VARCHAR(100) NOT NULL,
  prdProductoId INT NOT NULL,
  PRIMARY KEY (ppaPalabra, prdProductoId),
  KEY ix_ppa_producto (prdProductoId),
  CONSTRAINT fk_ppa_producto FOREIGN KEY (prdProductoId) REFERENCES vel_productos (prdProductoId) ON DELETE CASCADE
) ENGINE=InnoDB;

INSERT IGNORE INTO vel_productopalabra (ppaPalabra, prdProductoId)
WITH RECURSIVE palabras (prdProductoId, palabra, resto) AS (
  SELECT prdProductoId, SUBSTRING_INDEX(TRIM(REGEXP_REPLACE(prdNombre, '[[:space:]]+', ' ')), ' ', 1),
         IF(LOCATE(' ', TRIM(REGEXP_REPLACE(prdNombre, '[[:space:]]+', ' '))) > 0,
            SUBSTRING(TRIM(REGEXP_REPLACE(prdNombre, '[[:space:]]+', ' ')), LOCATE(' ', TRIM(REGEXP_REPLACE(prdNombre, '[[:space:]]+', ' '))) + 1), '')
    FROM vel_productos
  UNION ALL
  SELECT prdProductoId, SUBSTRING_INDEX(resto, ' ', 1), IF(LOCATE(' ', resto) > 0, SUBSTRING(resto, LOCATE(' ', resto) + 1), '')
    FROM palabras WHERE resto <> ''
)
SELECT LEFT(palabra, 100), prdProductoId FROM palabras WHERE palabra <> '';
-- Supplier-code searches match the start of the code, whatever the supplier.
ALTER TABLE vel_productoproveedor ADD KEY ix_prp_codigo (prpCodigoProveedor);

-- Labels to print, one row per copy in list order, prepared under the report window's session
-- key by "RptEtiquetasSesion" from what "RptEtiquetasProductos" left on the caller's connection.
-- retBarcode holds the digits of the printed Interleaved 2 of 5 symbol.
CREATE TABLE vel_rptetiquetas (
  rptSesion     CHAR(36) CHARACTER SET ascii NOT NULL,
  retNro        INT NOT NULL,
  rptFecha      DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  prdProductoId INT NOT NULL,
  codigo        VARCHAR(20) NOT NULL,
  prdNombre     VARCHAR(200) NOT NULL,
  prdPrecio     DECIMAL(19,4) NOT NULL DEFAULT 0,
  prdBarcode    VARCHAR(50) NULL,
  retBarcode    VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (rptSesion, retNro),
  KEY ix_ret_fecha (rptFecha)
) ENGINE=InnoDB;

INSERT INTO vel_rpttablastrabajo (rttTabla) VALUES ('vel_rptetiquetas');

-- The price list whose prices the product search shows to the purchase, stock and label forms.
INSERT INTO vel_parametros (parNombre, parValor) VALUES ('ID_LISTA_BUSQUEDA_COMPRAS', '43');
