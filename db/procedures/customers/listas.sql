DELIMITER $$
-- The (id, text) lists and the system defaults of the customer entry form, the city lookup and
-- the customer search.

CREATE OR REPLACE PROCEDURE getZonas()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT zonZonaId, zonNombre FROM vel_zonas ORDER BY zonNombre;
END$$

CREATE OR REPLACE PROCEDURE getProvincias()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT prvProvinciaId, prvNombre FROM vel_provincias ORDER BY prvNombre;
END$$

CREATE OR REPLACE PROCEDURE getCondIva()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT civCondIvaId, civNombre AS CondIva FROM vel_condicioniva ORDER BY civNombre;
END$$

CREATE OR REPLACE PROCEDURE getTransporte()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT traTransporteId, traNombre FROM vel_transportes ORDER BY traNombre;
END$$

CREATE OR REPLACE PROCEDURE getVendedores()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT venVendedorId, venNombre FROM vel_vendedores WHERE venDeshabilitar = 0 ORDER BY venNombre;
END$$

CREATE OR REPLACE PROCEDURE getCargosFijosAll()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT carCagoFijoId, carDescripcion FROM vel_cargosfijos ORDER BY carDescripcion;
END$$

CREATE OR REPLACE PROCEDURE getCatalogos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cloCatalogoId, cloNombre, cloDto, cloRecargo, cloPrecioDiferencial FROM vel_catalogo WHERE cloDeshabilitar = 0
   ORDER BY cloNombre;
END$$

CREATE OR REPLACE PROCEDURE getIdentificadorComprador()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT icoIndentConpradorId, icoDescrip FROM vel_identcomprador ORDER BY icoDescrip;
END$$

CREATE OR REPLACE PROCEDURE getTipoCliente()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tliTipoClienteId, tliDesc FROM vel_tipocliente ORDER BY tliDesc;
END$$

-- The forms of payment a current-account customer may be given.
CREATE OR REPLACE PROCEDURE getVentasFormaDeCobroCuentaCorriente()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoFormaCobroId, fcoDescripcion FROM vel_formacobro
   WHERE fcoCobro = 1 AND fcoDeshabilitar = 0 ORDER BY fcoDescripcion;
END$$

CREATE OR REPLACE PROCEDURE getClientesTipoSociedades()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tsoTipoSociedadId, tsoDescrip FROM vel_tiposociedad ORDER BY tsoDescrip;
END$$

CREATE OR REPLACE PROCEDURE getVentasTipoPercepciones()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT perPercepcionId, perDescrip FROM vel_percepciones ORDER BY perDescrip;
END$$

-- System defaults of a new customer; the argument is the system row (1).
CREATE OR REPLACE PROCEDURE getSistemaZonaDefault(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT zonZonaId FROM vel_sistema WHERE sisSistemaId = pId AND zonZonaId IS NOT NULL;
END$$

CREATE OR REPLACE PROCEDURE getSistemaTransporteDefault(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT traTransporteId FROM vel_sistema WHERE sisSistemaId = pId AND traTransporteId IS NOT NULL;
END$$

CREATE OR REPLACE PROCEDURE getSistemaVendedorDefault(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT venVendedorId FROM vel_sistema WHERE sisSistemaId = pId AND venVendedorId IS NOT NULL;
END$$

CREATE OR REPLACE PROCEDURE getSistemaCatalogoDefault(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cloCatalogoId FROM vel_sistema WHERE sisSistemaId = pId AND cloCatalogoId IS NOT NULL;
END$$

-- City lookup: matches by part of the name or the start of the postcode, at most 100.
CREATE OR REPLACE PROCEDURE getCiudadByNombreLike(IN pTexto VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.cddCiudadId, CONCAT(d.cddDesc, ' (', IFNULL(d.cddCodigo, ''), ') - ', p.prvNombre) AS Ciudad
    FROM vel_ciudades d JOIN vel_provincias p ON p.prvProvinciaId = d.prvProvinciaId
   WHERE d.cddDesc LIKE CONCAT('%', fnLikeLiteral(pTexto), '%')
   ORDER BY d.cddDesc LIMIT 100;
END$$

CREATE OR REPLACE PROCEDURE getCiudadByCodPostalLike(IN pTexto VARCHAR(10))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.cddCiudadId, CONCAT(IFNULL(d.cddCodigo, ''), ' - ', d.cddDesc, ' - ', p.prvNombre) AS Ciudad
    FROM vel_ciudades d JOIN vel_provincias p ON p.prvProvinciaId = d.prvProvinciaId
   WHERE d.cddCodigo LIKE CONCAT(fnLikeLiteral(pTexto), '%')
   ORDER BY d.cddCodigo, d.cddDesc LIMIT 100;
END$$

CREATE OR REPLACE PROCEDURE getCiudadByCiudadId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cddCiudadId, cddCodigo, cddDesc, prvProvinciaId FROM vel_ciudades WHERE cddCiudadId = pId;
END$$

-- A typed text as a LIKE pattern that matches it literally ("%" and "_" are not wildcards).
CREATE OR REPLACE FUNCTION fnLikeLiteral(pTexto VARCHAR(200)) RETURNS VARCHAR(600) CHARACTER SET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  RETURN REPLACE(REPLACE(REPLACE(IFNULL(pTexto, ''), '\\', '\\\\'), '%', '\\%'), '_', '\\_');
END$$

-- Customer search of the search window (kind 1 code, 3 part of the name, 4 start of the
-- identification number, 5 part of the address); pFiltro 1 leaves out disabled customers, any
-- other value lists them all. At most 500 rows. The matching runs on the name and address indexes
-- alone (index-only scans, in index order, stopping at 500 matches); the rows are read afterwards.
CREATE OR REPLACE PROCEDURE getClientesDatosLike(IN pFiltro INT, IN pTipo INT, IN pTexto VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPatron VARCHAR(600) DEFAULT fnLikeLiteral(TRIM(pTexto));
  IF pTipo = 1 THEN
    SELECT c.cliClienteId AS `Código`, c.cliNombre AS Nombre, c.cliCuit AS `Nro Doc`, c.cliDireccion AS Direccion
      FROM vel_clientes c
     WHERE TRIM(pTexto) REGEXP '^[0-9]{1,9}$' AND c.cliClienteId = CAST(TRIM(pTexto) AS UNSIGNED)
       AND (pFiltro <> 1 OR c.cliDeshabilitar = 0);
  ELSEIF pTipo = 4 THEN
    SELECT c.cliClienteId AS `Código`, c.cliNombre AS Nombre, c.cliCuit AS `Nro Doc`, c.cliDireccion AS Direccion
      FROM vel_clientes c
     WHERE c.cliCuit LIKE CONCAT(vPatron, '%') AND (pFiltro <> 1 OR c.cliDeshabilitar = 0)
     ORDER BY c.cliCuit LIMIT 500;
  ELSEIF pTipo = 5 THEN
    SELECT c.cliClienteId AS `Código`, c.cliNombre AS Nombre, c.cliCuit AS `Nro Doc`, c.cliDireccion AS Direccion
      FROM (SELECT k.cliClienteId FROM vel_clientes k FORCE INDEX (ix_cli_direccion_desh)
             WHERE k.cliDireccion LIKE CONCAT('%', vPatron, '%') AND (pFiltro <> 1 OR k.cliDeshabilitar = 0)
             ORDER BY k.cliDireccion LIMIT 500) m
      JOIN vel_clientes c ON c.cliClienteId = m.cliClienteId
     ORDER BY c.cliDireccion, c.cliNombre;
  ELSE
    SELECT c.cliClienteId AS `Código`, c.cliNombre AS Nombre, c.cliCuit AS `Nro Doc`, c.cliDireccion AS Direccion
      FROM (SELECT k.cliClienteId FROM vel_clientes k FORCE INDEX (ix_cli_nombre_desh)
             WHERE k.cliNombre LIKE CONCAT('%', vPatron, '%') AND (pFiltro <> 1 OR k.cliDeshabilitar = 0)
             ORDER BY k.cliNombre LIMIT 500) m
      JOIN vel_clientes c ON c.cliClienteId = m.cliClienteId
     ORDER BY c.cliNombre;
  END IF;
END$$

-- The name list of the search window's quick choice (names that begin with the text).
CREATE OR REPLACE PROCEDURE getClientesNombreLike(IN pFiltro INT, IN pTexto VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cliClienteId, cliNombre FROM vel_clientes
   WHERE cliNombre LIKE CONCAT(fnLikeLiteral(pTexto), '%') AND (pFiltro <> 1 OR cliDeshabilitar = 0)
   ORDER BY cliNombre LIMIT 100;
END$$

CREATE OR REPLACE PROCEDURE getClientesByID(IN pId VARCHAR(20))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cliClienteId, cliNombre FROM vel_clientes
   WHERE TRIM(pId) REGEXP '^[0-9]{1,9}$' AND cliClienteId = CAST(TRIM(pId) AS UNSIGNED);
END$$
DELIMITER ;
