DELIMITER $$
-- The supplier record: storing a new or edited supplier with its contacts, named discounts, bank
-- references, prizes and accepted payment forms, loading it back, the duplicate checks, the
-- document counts, the deletion and the lookups the purchasing forms ask.
--
-- addProveedor and updateProveedores answer one row (Resultado, Detalle): the supplier's id, or
-- -1 the supplier row, -2 a contact, -3 a named discount, -4 the name is in use, -5 a bank
-- reference, -6 a prize, -7 a payment form, -8 a removed bank reference that payments use,
-- -9 a removed named discount that purchase adjustments use, -10 a removed prize that a purchase
-- credit note settles, -20 the caller lacks the right. Detalle names the row refused (-8 to -10).

-- The new rows of a supplier's sub-records, parsed from the XML texts into temporary tables before
-- any shared row is touched. @prvPaso names the list being read, so that the caller's handler
-- answers the code of the list that failed.
CREATE OR REPLACE PROCEDURE setProveedorSubregistrosLeer(IN pContactos LONGTEXT, IN pDtos LONGTEXT,
    IN pBancos LONGTEXT, IN pPremios LONGTEXT, IN pFormas LONGTEXT, IN pPremiosEliminar LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DROP TEMPORARY TABLE IF EXISTS tmpPrvContactos, tmpPrvDtos, tmpPrvBancos, tmpPrvPremios, tmpPrvFormas,
                                 tmpPrvPremiosEliminar;
  SET @prvPaso = -2;
  CALL setXmlFilas('prvContactos', pContactos, 'File');
  CREATE TEMPORARY TABLE tmpPrvContactos ENGINE=InnoDB AS
    SELECT xfNro AS nro, IFNULL(fnXmlTexto(xfXml, 'Nombre'), '') AS nombre,
           fnXmlTexto(xfXml, 'Cargo') AS cargo, fnXmlTexto(xfXml, 'Telefono') AS telefono,
           fnXmlTexto(xfXml, 'Mail') AS mail, fnXmlTexto(xfXml, 'FechaNaci') AS nota
      FROM tmpXmlFilas WHERE xfLista = 'prvContactos';

  SET @prvPaso = -3;
  CALL setXmlFilas('prvDtos', pDtos, 'File');
  CREATE TEMPORARY TABLE tmpPrvDtos ENGINE=InnoDB AS
    SELECT xfNro AS nro, IFNULL(fnXmlTexto(xfXml, 'descrip'), '') AS descrip,
           IFNULL(fnXmlDecimal(xfXml, 'dto'), 0) AS dto, CAST(0 AS INT) AS dprId,
           ROW_NUMBER() OVER (PARTITION BY IFNULL(fnXmlTexto(xfXml, 'descrip'), '') ORDER BY xfNro) AS rn
      FROM tmpXmlFilas WHERE xfLista = 'prvDtos';

  SET @prvPaso = -5;
  CALL setXmlFilas('prvBancos', pBancos, 'File');
  CREATE TEMPORARY TABLE tmpPrvBancos ENGINE=InnoDB AS
    SELECT xfNro AS nro, CAST(fnXmlEntero(xfXml, 'IntID') AS INT) AS banco,
           fnXmlTexto(xfXml, 'strSucursal') AS sucursal,
           fnXmlTexto(xfXml, 'strTelefono') AS telefono,
           IFNULL(fnXmlTexto(xfXml, 'strNroCta'), '') AS cuenta,
           fnXmlTexto(xfXml, 'strDomicilio') AS domicilio,
           fnXmlTexto(xfXml, 'CBU') AS cbu, CAST(0 AS INT) AS pbaId,
           ROW_NUMBER() OVER (PARTITION BY fnXmlEntero(xfXml, 'IntID'), IFNULL(fnXmlTexto(xfXml, 'strNroCta'), '')
                              ORDER BY xfNro) AS rn
      FROM tmpXmlFilas WHERE xfLista = 'prvBancos';

  SET @prvPaso = -6;
  CALL setXmlFilas('prvPremios', pPremios, 'File');
  CREATE TEMPORARY TABLE tmpPrvPremios ENGINE=InnoDB AS
    SELECT xfNro AS nro, IFNULL(fnXmlTexto(xfXml, 'Descripcion'), '') AS descrip,
           CAST(fnXmlEntero(xfXml, 'MesId') AS INT) AS mes, CAST(fnXmlEntero(xfXml, 'PeriodoId') AS INT) AS periodo,
           IFNULL(fnXmlDecimal(xfXml, 'Meta'), 0) AS meta, IFNULL(fnXmlDecimal(xfXml, 'Premio'), 0) AS premio,
           CAST(IFNULL(fnXmlEntero(xfXml, 'PremioId'), 0) AS INT) AS premioId
      FROM tmpXmlFilas WHERE xfLista = 'prvPremios';
  CALL setXmlFilas('prvPremiosEliminar', pPremiosEliminar, 'File');
  CREATE TEMPORARY TABLE tmpPrvPremiosEliminar ENGINE=InnoDB AS
    SELECT DISTINCT CAST(fnXmlEntero(xfXml, 'PremioId') AS INT) AS premioId
      FROM tmpXmlFilas WHERE xfLista = 'prvPremiosEliminar' AND IFNULL(fnXmlEntero(xfXml, 'PremioId'), 0) <> 0;

  SET @prvPaso = -7;
  CALL setXmlFilas('prvFormas', pFormas, 'File');
  CREATE TEMPORARY TABLE tmpPrvFormas ENGINE=InnoDB AS
    SELECT DISTINCT CAST(fnXmlEntero(xfXml, 'FormaID') AS INT) AS forma
      FROM tmpXmlFilas WHERE xfLista = 'prvFormas' AND fnXmlEntero(xfXml, 'FormaID') IS NOT NULL;
  SET @prvPaso = -1;
END$$

-- Writes the parsed sub-records of a supplier. Contacts and payment forms are replaced; bank
-- references, named discounts and prizes whose stored id the caller matched (pbaId, dprId,
-- premioId) are changed in place, the others inserted. Runs inside the caller's transaction.
CREATE OR REPLACE PROCEDURE setProveedorSubregistrosGuardar(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  SET @prvPaso = -2;
  DELETE FROM vel_proveedorcontactos WHERE proProveedorId = pId;
  INSERT INTO vel_proveedorcontactos (proProveedorId, conNombre, conCargo, conTelefono, conEmail, conFecNac)
    SELECT pId, nombre, cargo, telefono, mail, nota FROM tmpPrvContactos ORDER BY nro;

  SET @prvPaso = -3;
  UPDATE vel_dtoproveedores d JOIN tmpPrvDtos t ON t.dprId = d.dprDtoProveedoresId
     SET d.dprDescrip = t.descrip, d.dprDto = t.dto
   WHERE d.proProveedorId = pId;
  INSERT INTO vel_dtoproveedores (proProveedorId, dprDescrip, dprDto)
    SELECT pId, descrip, dto FROM tmpPrvDtos WHERE dprId = 0 ORDER BY nro;

  SET @prvPaso = -5;
  UPDATE vel_proveedorbanco b JOIN tmpPrvBancos t ON t.pbaId = b.pbaProveedorBancoId
     SET b.banBancoId = t.banco, b.pbaSucursal = t.sucursal, b.pbaTelefono = t.telefono, b.pbaNroCta = t.cuenta,
         b.pbaDomicilio = t.domicilio, b.pbaCBU = t.cbu
   WHERE b.proProveedorId = pId;
  INSERT INTO vel_proveedorbanco (proProveedorId, banBancoId, pbaSucursal, pbaNroCta, pbaTelefono, pbaDomicilio, pbaCBU)
    SELECT pId, banco, sucursal, cuenta, telefono, domicilio, cbu FROM tmpPrvBancos WHERE pbaId = 0 ORDER BY nro;

  SET @prvPaso = -6;
  UPDATE vel_proveedorpremio p JOIN tmpPrvPremios t ON t.premioId = p.pvpProveedorPremioId
     SET p.pvpDescrip = t.descrip, p.pvpMesId = t.mes, p.pvpPeriodoId = t.periodo, p.pvpMeta = t.meta, p.pvpPremio = t.premio
   WHERE p.proProveedorId = pId;
  INSERT INTO vel_proveedorpremio (proProveedorId, pvpDescrip, pvpMesId, pvpPeriodoId, pvpMeta, pvpPremio)
    SELECT pId, descrip, mes, periodo, meta, premio FROM tmpPrvPremios WHERE premioId = 0 ORDER BY nro;

  SET @prvPaso = -7;
  DELETE FROM vel_proveedorformacobro WHERE proProveedorId = pId;
  INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) SELECT pId, forma FROM tmpPrvFormas;
  SET @prvPaso = -1;
END$$

CREATE OR REPLACE PROCEDURE addProveedor(
    IN nombre VARCHAR(100), IN direccion VARCHAR(100), IN cliTelefono VARCHAR(100), IN proLocalidad INT,
    IN proCp VARCHAR(10), IN proNroIngBruto VARCHAR(20), IN prvTipoDoc INT, IN cliCuit VARCHAR(15),
    IN proProvinciaId INT, IN civCondIvaId INT, IN ContactosXML LONGTEXT, IN web VARCHAR(100), IN mail VARCHAR(100),
    IN cliRep VARCHAR(100), IN Dto DECIMAL(19,4), IN Observacion VARCHAR(4000), IN intTipoProv INT,
    IN deshabilitado INT, IN moneda INT, IN DtosXML LONGTEXT, IN DatosBancariosXML LONGTEXT, IN XMLPremios LONGTEXT,
    IN pproTelefono1 VARCHAR(50), IN pproTelefono2 VARCHAR(50), IN pproCantDiasFacturas INT, IN pdcpDescPagoId INT,
    IN XMLFormasPagos LONGTEXT, IN ptrtTipoRetencionId INT, IN pproAlicRetencion DECIMAL(19,4),
    IN pproImportador INT, IN pgprGrupoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR 1062
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IF(IFNULL(@prvPaso, -1) = -1, -4, @prvPaso) AS Resultado, '' AS Detalle;
  END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IFNULL(@prvPaso, -1) AS Resultado, '' AS Detalle;
  END;
  IF NOT fnSesionTieneMenu('mnProveedorCargar') THEN
    SELECT -20 AS Resultado, '' AS Detalle;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_proveedores p WHERE p.proNombre = TRIM(nombre)) THEN
    SELECT -4 AS Resultado, '' AS Detalle;
    LEAVE proc;
  END IF;
  CALL setProveedorSubregistrosLeer(ContactosXML, DtosXML, DatosBancariosXML, XMLPremios, XMLFormasPagos, NULL);
  -- A new supplier has no stored prizes: every prize is a new row.
  UPDATE tmpPrvPremios SET premioId = 0;
  SET @prvPaso = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_proveedores (proNombre, proDireccion, proTelefono, proLocalidad, proCp, proIngBruto,
      icoIndentConpradorId, proCuit, proProvinciaId, civCondIvaId, proWeb, proEmail, proRepre, proDto,
      proObservacion, proTipoProveedor, proDeshabilitar, monMonedasId, proTelefono1, proTelefono2,
      proCantDiasFacturas, dcpDescPagoId, trtTipoRetencionId, proAlicRetencion, proImportador, gprGrupoId)
  VALUES (TRIM(nombre), direccion, cliTelefono, NULLIF(proLocalidad, 0), proCp, proNroIngBruto, NULLIF(prvTipoDoc, 0),
      cliCuit, NULLIF(proProvinciaId, 0), NULLIF(civCondIvaId, 0), web, mail, cliRep, IFNULL(Dto, 0), Observacion,
      NULLIF(intTipoProv, 0), IF(deshabilitado = 1, 1, 0), NULLIF(moneda, 0), pproTelefono1, pproTelefono2,
      IFNULL(pproCantDiasFacturas, 0), NULLIF(pdcpDescPagoId, 0), NULLIF(ptrtTipoRetencionId, 0),
      IFNULL(pproAlicRetencion, 0), IF(pproImportador = 1, 1, 0), NULLIF(pgprGrupoId, 0));
  SET vId = LAST_INSERT_ID();
  CALL setProveedorSubregistrosGuardar(vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado, '' AS Detalle;
END$$

CREATE OR REPLACE PROCEDURE updateProveedores(
    IN ProvId INT, IN nombre VARCHAR(100), IN direccion VARCHAR(100), IN cliTelefono VARCHAR(100), IN proLocalidad INT,
    IN proCp VARCHAR(10), IN proNroIngBruto VARCHAR(20), IN prvTipoDoc INT, IN cliCuit VARCHAR(15),
    IN proProvinciaId INT, IN civCondIvaId INT, IN ContactosXML LONGTEXT, IN web VARCHAR(100), IN mail VARCHAR(100),
    IN cliRep VARCHAR(100), IN Dto DECIMAL(19,4), IN Observacion VARCHAR(4000), IN intTipoProv INT,
    IN deshabilitado INT, IN moneda INT, IN DtosXML LONGTEXT, IN DatosBancariosXML LONGTEXT, IN XMLPremios LONGTEXT,
    IN pproTelefono1 VARCHAR(50), IN pproTelefono2 VARCHAR(50), IN pproCantDiasFacturas INT, IN pdcpDescPagoId INT,
    IN XMLFormasPagos LONGTEXT, IN EliminarPremiosXML LONGTEXT, IN ptrtTipoRetencionId INT,
    IN pproAlicRetencion DECIMAL(19,4), IN pproImportador INT, IN pgprGrupoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vExiste INT;
  DECLARE vDetalle VARCHAR(400);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR 1062
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IF(IFNULL(@prvPaso, -1) = -1, -4, @prvPaso) AS Resultado, '' AS Detalle;
  END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IFNULL(@prvPaso, -1) AS Resultado, '' AS Detalle;
  END;
  IF NOT fnSesionTieneMenu('mnProveedorModificar') THEN
    SELECT -20 AS Resultado, '' AS Detalle;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_proveedores p WHERE p.proNombre = TRIM(nombre) AND p.proProveedorId <> ProvId) THEN
    SELECT -4 AS Resultado, '' AS Detalle;
    LEAVE proc;
  END IF;
  CALL setProveedorSubregistrosLeer(ContactosXML, DtosXML, DatosBancariosXML, XMLPremios, XMLFormasPagos,
                                    EliminarPremiosXML);
  SET @prvPaso = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT p.proProveedorId INTO vExiste FROM vel_proveedores p WHERE p.proProveedorId = ProvId FOR UPDATE;
  IF vExiste IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado, '' AS Detalle;
    LEAVE proc;
  END IF;

  -- A bank reference sent again (same bank and account) keeps its id, and so does a named
  -- discount sent again (same description): payments and purchase adjustments point at them.
  -- Rows repeated on both sides pair in order.
  DROP TEMPORARY TABLE IF EXISTS tmpPrvBancosGuardados, tmpPrvDtosGuardados;
  CREATE TEMPORARY TABLE tmpPrvBancosGuardados ENGINE=InnoDB AS
    SELECT b.pbaProveedorBancoId AS id, b.banBancoId AS banco, IFNULL(b.pbaNroCta, '') AS cuenta,
           ROW_NUMBER() OVER (PARTITION BY b.banBancoId, IFNULL(b.pbaNroCta, '') ORDER BY b.pbaProveedorBancoId) AS rn,
           CAST(0 AS INT) AS enviado
      FROM vel_proveedorbanco b WHERE b.proProveedorId = ProvId;
  UPDATE tmpPrvBancos t JOIN tmpPrvBancosGuardados g ON g.banco = t.banco AND g.cuenta = t.cuenta COLLATE utf8mb4_unicode_ci AND g.rn = t.rn
     SET t.pbaId = g.id, g.enviado = 1;
  SELECT CONCAT(IFNULL(k.banNombre, ''), ' cuenta ', g.cuenta) INTO vDetalle
    FROM tmpPrvBancosGuardados g LEFT JOIN vel_bancos k ON k.banBancoId = g.banco
   WHERE g.enviado = 0 AND EXISTS (SELECT 1 FROM vel_detallepago d WHERE d.pbaProveedorBancoId = g.id)
   ORDER BY g.id LIMIT 1;
  IF vDetalle IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -8 AS Resultado, vDetalle AS Detalle;
    LEAVE proc;
  END IF;

  CREATE TEMPORARY TABLE tmpPrvDtosGuardados ENGINE=InnoDB AS
    SELECT d.dprDtoProveedoresId AS id, d.dprDescrip AS descrip,
           ROW_NUMBER() OVER (PARTITION BY d.dprDescrip ORDER BY d.dprDtoProveedoresId) AS rn, CAST(0 AS INT) AS enviado
      FROM vel_dtoproveedores d WHERE d.proProveedorId = ProvId;
  UPDATE tmpPrvDtos t JOIN tmpPrvDtosGuardados g ON g.descrip = t.descrip COLLATE utf8mb4_unicode_ci AND g.rn = t.rn
     SET t.dprId = g.id, g.enviado = 1;
  SELECT g.descrip INTO vDetalle
    FROM tmpPrvDtosGuardados g
   WHERE g.enviado = 0 AND EXISTS (SELECT 1 FROM vel_compraajuste a WHERE a.dprDtoProveedoresId = g.id)
   ORDER BY g.id LIMIT 1;
  IF vDetalle IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado, vDetalle AS Detalle;
    LEAVE proc;
  END IF;

  -- Prizes change by their stored id; those listed to remove go, unless a credit note settles one.
  SELECT p.pvpDescrip INTO vDetalle
    FROM vel_proveedorpremio p JOIN tmpPrvPremiosEliminar e ON e.premioId = p.pvpProveedorPremioId
   WHERE p.proProveedorId = ProvId
     AND EXISTS (SELECT 1 FROM vel_notacreditocompra n WHERE n.pvpProveedorPremioId = p.pvpProveedorPremioId)
   ORDER BY p.pvpProveedorPremioId LIMIT 1;
  IF vDetalle IS NOT NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -10 AS Resultado, vDetalle AS Detalle;
    LEAVE proc;
  END IF;

  UPDATE vel_proveedores p
     SET p.proNombre = TRIM(nombre), p.proDireccion = direccion, p.proTelefono = cliTelefono,
         p.proLocalidad = NULLIF(proLocalidad, 0), p.proCp = proCp, p.proIngBruto = proNroIngBruto,
         p.icoIndentConpradorId = NULLIF(prvTipoDoc, 0), p.proCuit = cliCuit, p.proProvinciaId = NULLIF(proProvinciaId, 0),
         p.civCondIvaId = NULLIF(civCondIvaId, 0), p.proWeb = web, p.proEmail = mail, p.proRepre = cliRep,
         p.proDto = IFNULL(Dto, 0), p.proObservacion = Observacion, p.proTipoProveedor = NULLIF(intTipoProv, 0),
         p.proDeshabilitar = IF(deshabilitado = 1, 1, 0), p.monMonedasId = NULLIF(moneda, 0),
         p.proTelefono1 = pproTelefono1, p.proTelefono2 = pproTelefono2,
         p.proCantDiasFacturas = IFNULL(pproCantDiasFacturas, 0), p.dcpDescPagoId = NULLIF(pdcpDescPagoId, 0),
         p.trtTipoRetencionId = NULLIF(ptrtTipoRetencionId, 0), p.proAlicRetencion = IFNULL(pproAlicRetencion, 0),
         p.proImportador = IF(pproImportador = 1, 1, 0), p.gprGrupoId = NULLIF(pgprGrupoId, 0)
   WHERE p.proProveedorId = ProvId;

  SET @prvPaso = -5;
  DELETE b FROM vel_proveedorbanco b JOIN tmpPrvBancosGuardados g ON g.id = b.pbaProveedorBancoId WHERE g.enviado = 0;
  SET @prvPaso = -3;
  DELETE d FROM vel_dtoproveedores d JOIN tmpPrvDtosGuardados g ON g.id = d.dprDtoProveedoresId WHERE g.enviado = 0;
  SET @prvPaso = -6;
  DELETE p FROM vel_proveedorpremio p JOIN tmpPrvPremiosEliminar e ON e.premioId = p.pvpProveedorPremioId
   WHERE p.proProveedorId = ProvId;
  -- A prize id that is not the supplier's (or was removed meanwhile) is stored as a new prize.
  UPDATE tmpPrvPremios t SET t.premioId = 0
   WHERE t.premioId <> 0 AND NOT EXISTS (SELECT 1 FROM vel_proveedorpremio p
                                          WHERE p.pvpProveedorPremioId = t.premioId AND p.proProveedorId = ProvId);
  CALL setProveedorSubregistrosGuardar(ProvId);
  IF vPropia THEN COMMIT; END IF;
  SELECT ProvId AS Resultado, '' AS Detalle;
END$$

-- Deletes a supplier: 1, -1 no such supplier, -2 a document, product, price row, dispatch, cheque,
-- agreement, payment or withholding uses it, -3 a system parameter names it (a supplier
-- parameter, "ID_PROVEEDOR_...", such as the stock adjustments' supplier), -20 the caller lacks
-- the right.
CREATE OR REPLACE PROCEDURE deleteProveedor(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1451
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
  END;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnProveedorEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_productos WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_productoproveedor WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_despachos WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_acuerdomarco WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_cheques WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_remitoventa WHERE rmvProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_renglonpreordcompra WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_ordencompra WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_remitocompra WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_facturacompra WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_notacreditocompra WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_notadebitocompra WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_pago WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_recibocompra WHERE proProveedorId = pId)
     OR EXISTS (SELECT 1 FROM vel_retenciones WHERE proProveedorId = pId) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_parametros
              WHERE parNombre LIKE 'ID\_PROVEEDOR\_%' AND TRIM(parValor) REGEXP '^[0-9]+$'
                AND CAST(TRIM(parValor) AS UNSIGNED) = pId) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_proveedores WHERE proProveedorId = pId;
  IF ROW_COUNT() = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- The stored supplier as the entry form loads it; proLocalidad is the stored city id.
CREATE OR REPLACE PROCEDURE getProveedorByID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.proProveedorId, p.proNombre, p.proDireccion, p.proTelefono, p.proLocalidad, p.proCp, p.proIngBruto,
         p.icoIndentConpradorId AS icoIndentConpradorID, p.proCuit, p.proProvinciaId, p.civCondIvaId, p.proWeb,
         p.proEmail, p.proRepre AS prdRepre, p.proDto, p.proObservacion, p.proTipoProveedor, p.proDeshabilitar,
         p.monMonedasId, p.proTelefono1, p.proTelefono2, p.proCantDiasFacturas, p.dcpDescPagoId,
         p.trtTipoRetencionId, p.proAlicRetencion, p.proImportador, p.gprGrupoId,
         DATE_FORMAT(p.proFechaUltimaLista, '%d/%m/%Y') AS proFechaUltimaLista, p.proNroLista
    FROM vel_proveedores p
   WHERE p.proProveedorId = pId;
END$$

-- The supplier with the names of its references, for the purchasing and price-list forms.
CREATE OR REPLACE PROCEDURE getProveedoresAllById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.proProveedorId, p.proNombre, p.proDireccion, p.proTelefono, p.proLocalidad, d.cddDesc, p.proCp,
         p.proProvinciaId, v.prvNombre AS Provincia, v.prvNombre, p.proCuit, p.icoIndentConpradorId AS icoIndentConpradorID,
         i.icoDescrip, p.civCondIvaId, c.civNombre AS CondIva, p.proEmail, p.proWeb, p.proRepre AS prdRepre, p.proDto,
         p.proTipoProveedor, t.tpvDescrip, p.monMonedasId, p.proCantDiasFacturas, p.trtTipoRetencionId,
         p.proAlicRetencion, p.proImportador, p.proDeshabilitar, p.gprGrupoId, p.dcpDescPagoId,
         p.proFechaUltimaLista, p.proNroLista
    FROM vel_proveedores p
    LEFT JOIN vel_ciudades d ON d.cddCiudadId = p.proLocalidad
    LEFT JOIN vel_provincias v ON v.prvProvinciaId = p.proProvinciaId
    LEFT JOIN vel_identcomprador i ON i.icoIndentConpradorId = p.icoIndentConpradorId
    LEFT JOIN vel_condicioniva c ON c.civCondIvaId = p.civCondIvaId
    LEFT JOIN vel_tipoproveedor t ON t.tpvTipoProveedorId = p.proTipoProveedor
   WHERE p.proProveedorId = pId;
END$$

-- Suppliers whose name begins with the text (pFiltro 1 leaves out disabled ones), at most 100.
CREATE OR REPLACE PROCEDURE getProveedoresNombreLike(IN pFiltro INT, IN pTexto VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT proProveedorId, proNombre FROM vel_proveedores
   WHERE proNombre LIKE CONCAT(fnLikeLiteral(pTexto), '%') AND (pFiltro <> 1 OR proDeshabilitar = 0)
   ORDER BY proNombre LIMIT 100;
END$$

CREATE OR REPLACE PROCEDURE getContactosByProvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT conContactoId, conNombre, conCargo, conTelefono, conEmail, conFecNac
    FROM vel_proveedorcontactos WHERE proProveedorId = pId ORDER BY conContactoId;
END$$

CREATE OR REPLACE PROCEDURE getDtosByProvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT dprDtoProveedoresId, dprDescrip, dprDto
    FROM vel_dtoproveedores WHERE proProveedorId = pId ORDER BY dprDtoProveedoresId;
END$$

CREATE OR REPLACE PROCEDURE getRefBancariasProveedor(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT b.pbaProveedorBancoId, b.banBancoId, k.banNombre, b.pbaSucursal, b.pbaNroCta, b.pbaTelefono, b.pbaDomicilio,
         b.pbaCBU
    FROM vel_proveedorbanco b JOIN vel_bancos k ON k.banBancoId = b.banBancoId
   WHERE b.proProveedorId = pId ORDER BY b.pbaProveedorBancoId;
END$$

CREATE OR REPLACE PROCEDURE getPremiosProveedoresByProvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pvpProveedorPremioId, pvpDescrip, pvpMesId, pvpPeriodoId, pvpMeta, pvpPremio
    FROM vel_proveedorpremio WHERE proProveedorId = pId ORDER BY pvpProveedorPremioId;
END$$

CREATE OR REPLACE PROCEDURE getFormasDePagoByProvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fcoFormaCobroId, f.fcoDescripcion
    FROM vel_proveedorformacobro p JOIN vel_formacobro f ON f.fcoFormaCobroId = p.fcoFormaCobroId
   WHERE p.proProveedorId = pId ORDER BY f.fcoDescripcion;
END$$

CREATE OR REPLACE PROCEDURE checkProveedorQttyNombre(IN pId INT, IN pNombre VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_proveedores WHERE proNombre = TRIM(pNombre) AND proProveedorId <> IFNULL(pId, 0);
END$$

CREATE OR REPLACE PROCEDURE checkProveedorQttyNroDoc(IN pId INT, IN pNroDoc VARCHAR(15))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_proveedores WHERE proCuit = TRIM(pNroDoc) AND proProveedorId <> IFNULL(pId, 0);
END$$

-- The counts that guard a deletion: purchase orders, purchase invoices, goods-received notes.
CREATE OR REPLACE PROCEDURE getNotaPedidoQttByPrvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_ordencompra WHERE proProveedorId = pId;
END$$

CREATE OR REPLACE PROCEDURE getFacturasQttByPrvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_facturacompra WHERE proProveedorId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRemitoQttByPrvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_remitocompra WHERE proProveedorId = pId;
END$$

-- Lookups of the purchasing forms.
CREATE OR REPLACE PROCEDURE getBonifByIDProv(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT proDto FROM vel_proveedores WHERE proProveedorId = pId;
END$$

CREATE OR REPLACE PROCEDURE getComprasProveedorTipoByProvId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(proTipoProveedor, 0) AS proTipoProveedor FROM vel_proveedores WHERE proProveedorId = pId;
END$$

-- The supplier's framework agreements: pVigentes 0 all of them, 1 only those in force today.
CREATE OR REPLACE PROCEDURE getProveedorAcuerdoMarco(IN pId INT, IN pVigentes INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT acuAcuerdoId, acuDesc, acuFechaInicio, acuFechaFin, acuEstadoId
    FROM vel_acuerdomarco
   WHERE proProveedorId = pId AND (IFNULL(pVigentes, 0) <> 1 OR CURDATE() BETWEEN acuFechaInicio AND acuFechaFin)
   ORDER BY acuFechaInicio DESC, acuAcuerdoId DESC;
END$$

-- The supplier search (kind 1 code, 3 part of the name, 4 start of the document number, 5 part of
-- the address); pFiltro 1 leaves out disabled suppliers, any other value lists them all. The typed
-- text matches literally ("%" and "_" are not wildcards). At most 500 rows.
CREATE OR REPLACE PROCEDURE getProveedoresDatosLike(IN pFiltro INT, IN pTipo INT, IN pTexto VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vPatron VARCHAR(600) DEFAULT fnLikeLiteral(TRIM(pTexto));
  IF pTipo = 1 THEN
    SELECT p.proProveedorId AS `Código`, p.proNombre AS Nombre, p.proCuit AS `Nro Doc`, p.proDireccion AS Direccion
      FROM vel_proveedores p
     WHERE TRIM(pTexto) REGEXP '^[0-9]{1,9}$' AND p.proProveedorId = CAST(TRIM(pTexto) AS UNSIGNED)
       AND (pFiltro <> 1 OR p.proDeshabilitar = 0);
  ELSEIF pTipo = 4 THEN
    SELECT p.proProveedorId AS `Código`, p.proNombre AS Nombre, p.proCuit AS `Nro Doc`, p.proDireccion AS Direccion
      FROM vel_proveedores p
     WHERE p.proCuit LIKE CONCAT(vPatron, '%') AND (pFiltro <> 1 OR p.proDeshabilitar = 0)
     ORDER BY p.proCuit LIMIT 500;
  ELSEIF pTipo = 5 THEN
    SELECT p.proProveedorId AS `Código`, p.proNombre AS Nombre, p.proCuit AS `Nro Doc`, p.proDireccion AS Direccion
      FROM vel_proveedores p
     WHERE p.proDireccion LIKE CONCAT('%', vPatron, '%') AND (pFiltro <> 1 OR p.proDeshabilitar = 0)
     ORDER BY p.proDireccion, p.proNombre LIMIT 500;
  ELSE
    SELECT p.proProveedorId AS `Código`, p.proNombre AS Nombre, p.proCuit AS `Nro Doc`, p.proDireccion AS Direccion
      FROM vel_proveedores p
     WHERE p.proNombre LIKE CONCAT('%', vPatron, '%') AND (pFiltro <> 1 OR p.proDeshabilitar = 0)
     ORDER BY p.proNombre LIMIT 500;
  END IF;
END$$

-- The entry form's lists.
CREATE OR REPLACE PROCEDURE getFormaDeCobroCompraAsignar()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fcoFormaCobroId, fcoDescripcion FROM vel_formacobro
   WHERE fcoPago = 1 AND fcoDeshabilitar = 0 ORDER BY fcoDescripcion;
END$$

CREATE OR REPLACE PROCEDURE getComprasTipoRetencion()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT trtTipoRetencionId, trtDescrip FROM vel_tiporetencion ORDER BY trtDescrip;
END$$

CREATE OR REPLACE PROCEDURE getProveedorTipoRetencionById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT trtTipoRetencionId, trtDescrip, trtAlic, trtTieneAlic FROM vel_tiporetencion WHERE trtTipoRetencionId = pId;
END$$
DELIMITER ;
