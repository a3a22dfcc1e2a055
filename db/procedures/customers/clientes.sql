DELIMITER $$
-- The customer record: storing a new or edited customer with its seven kinds of sub-record,
-- loading it back, the duplicate checks, the document counts and the deletion.
--
-- Result codes of addCliente and updateCliente: the customer's id, or -1 the customer row, -2 a
-- contact, -3 a fixed charge, -4 the name is in use, -5 a bank reference, -6 a supplier
-- reference, -7 an authorised person, -8 a payment condition, -20 the caller lacks the right.

-- Writes the sub-records of a customer from the XML texts, replacing the stored ones. Runs inside
-- the caller's transaction; @cliPaso names the step, so that the caller's handler answers the
-- code of the list that failed.
CREATE OR REPLACE PROCEDURE setClienteSubregistros(IN pId INT, IN pContactos LONGTEXT, IN pCargos LONGTEXT,
    IN pRefBancarias LONGTEXT, IN pRefMatElec LONGTEXT, IN pRefOtros LONGTEXT, IN pAutorizados LONGTEXT,
    IN pFormasPago LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  SET @cliPaso = -2;
  DELETE FROM vel_clientecontactos WHERE cliClienteId = pId;
  CALL setXmlFilas('contactos', pContactos, 'File');
  INSERT INTO vel_clientecontactos (cliClienteId, conNombre, conCargo, conTelefono, conEmail, conFecNac, conEnviarCtaCte)
    SELECT pId, IFNULL(fnXmlTexto(xfXml, 'Nombre'), ''), fnXmlTexto(xfXml, 'Cargo'), fnXmlTexto(xfXml, 'Telefono'),
           fnXmlTexto(xfXml, 'Mail'), fnXmlTexto(xfXml, 'FechaNaci'), IF(IFNULL(fnXmlEntero(xfXml, 'intEnviarMail'), 0) <> 0, 1, 0)
      FROM tmpXmlFilas WHERE xfLista = 'contactos' ORDER BY xfNro;

  SET @cliPaso = -3;
  DELETE FROM vel_clientecargosfijos WHERE cliClienteId = pId;
  CALL setXmlFilas('cargos', pCargos, 'File');
  INSERT INTO vel_clientecargosfijos (cliClienteId, carCagoFijoId, cliAlicuota)
    SELECT pId, fnXmlEntero(xfXml, 'IntID'), IFNULL(fnXmlDecimal(xfXml, 'Tasa'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'cargos' ORDER BY xfNro;

  SET @cliPaso = -5;
  DELETE FROM vel_clienterefbancaria WHERE cliClienteId = pId;
  CALL setXmlFilas('bancos', pRefBancarias, 'File');
  INSERT INTO vel_clienterefbancaria (cliClienteId, banBancoId, rbaSucursal, rbaNroCta, rbaTelefono, rbaDomicilio,
                                      rbaDescubierto, cddCiudadId)
    SELECT pId, fnXmlEntero(xfXml, 'IntID'), fnXmlTexto(xfXml, 'strSucursal'), fnXmlTexto(xfXml, 'strNroCta'),
           fnXmlTexto(xfXml, 'strTelefono'), fnXmlTexto(xfXml, 'strDomicilio'),
           IFNULL(fnXmlDecimal(xfXml, 'strDescubierto'), 0), NULLIF(fnXmlEntero(xfXml, 'CiudadId'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'bancos' ORDER BY xfNro;

  SET @cliPaso = -6;
  DELETE FROM vel_clienterefmatelec WHERE cliClienteId = pId;
  CALL setXmlFilas('matelec', pRefMatElec, 'File');
  INSERT INTO vel_clienterefmatelec (cliClienteId, crmEmpresa, crmTelefono, crmDomicilio, crmContacto)
    SELECT pId, IFNULL(fnXmlTexto(xfXml, 'strEmpresa'), ''), fnXmlTexto(xfXml, 'strTelefono'),
           fnXmlTexto(xfXml, 'strDomicilio'), fnXmlTexto(xfXml, 'strContacto')
      FROM tmpXmlFilas WHERE xfLista = 'matelec' ORDER BY xfNro;
  DELETE FROM vel_clienterefotros WHERE cliClienteId = pId;
  CALL setXmlFilas('otros', pRefOtros, 'File');
  INSERT INTO vel_clienterefotros (cliClienteId, croEmpresa, croActividad, croTelefono, croDomicilio, croContacto)
    SELECT pId, IFNULL(fnXmlTexto(xfXml, 'strEmpresa'), ''), fnXmlTexto(xfXml, 'strActividad'),
           fnXmlTexto(xfXml, 'strTelefono'), fnXmlTexto(xfXml, 'strDomicilio'), fnXmlTexto(xfXml, 'strContacto')
      FROM tmpXmlFilas WHERE xfLista = 'otros' ORDER BY xfNro;

  SET @cliPaso = -7;
  DELETE FROM vel_clienteautretiro WHERE cliClienteId = pId;
  CALL setXmlFilas('autorizados', pAutorizados, 'File');
  INSERT INTO vel_clienteautretiro (cliClienteId, carNombre, carDomicilio, carDNI, carFirma)
    SELECT pId, IFNULL(fnXmlTexto(xfXml, 'strNombre'), ''), fnXmlTexto(xfXml, 'strDomicilio'),
           fnXmlTexto(xfXml, 'strDNI'), fnXmlTexto(xfXml, 'strFirma')
      FROM tmpXmlFilas WHERE xfLista = 'autorizados' ORDER BY xfNro;

  SET @cliPaso = -8;
  DELETE FROM vel_clienteformacobro WHERE cliClienteId = pId;
  CALL setXmlFilas('formas', pFormasPago, 'File');
  INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId)
    SELECT DISTINCT pId, fnXmlEntero(xfXml, 'intID') FROM tmpXmlFilas WHERE xfLista = 'formas';
  SET @cliPaso = -1;
END$$

-- A "yyyymmdd" text as a date; NULL for an empty text.
CREATE OR REPLACE FUNCTION fnClienteFecha(pTexto VARCHAR(8)) RETURNS DATE
  DETERMINISTIC NO SQL
BEGIN
  IF pTexto IS NULL OR TRIM(pTexto) = '' THEN
    RETURN NULL;
  END IF;
  IF TRIM(pTexto) NOT REGEXP '^[0-9]{8}$' OR STR_TO_DATE(TRIM(pTexto), '%Y%m%d') IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fecha inválida';
  END IF;
  RETURN STR_TO_DATE(TRIM(pTexto), '%Y%m%d');
END$$

CREATE OR REPLACE PROCEDURE addCliente(
    IN nombre VARCHAR(100), IN direccion VARCHAR(100), IN pcliTelefono VARCHAR(100), IN pcliTelefono1 VARCHAR(100),
    IN pcliTelefono2 VARCHAR(100), IN pcliFax VARCHAR(100), IN pcliCel VARCHAR(100), IN pvenVendedorId INT,
    IN pcliLocalidad INT, IN pcliCuit VARCHAR(15), IN pcliBonif DECIMAL(19,4), IN pcivCondIvaId INT,
    IN troTransporteId INT, IN pzonZonaId INT, IN ContactosXML LONGTEXT, IN web VARCHAR(100), IN mail VARCHAR(100),
    IN Observacion VARCHAR(4000), IN deshabilitado INT, IN pcliListaId INT, IN pcliIndentConpradorId INT,
    IN CargoXML LONGTEXT, IN pcliDeudaMaxima DECIMAL(19,4), IN intTipoCli INT, IN dblPlazoDias INT, IN intTipoSoc INT,
    IN fecInicioActividad VARCHAR(8), IN strTomoContrato VARCHAR(100), IN strFolioContrato VARCHAR(100),
    IN strNroContrato VARCHAR(100), IN strNroIngBrutos VARCHAR(100), IN dtmFechaContrato VARCHAR(8),
    IN strHabilitacionMuni VARCHAR(100), IN strRefBancariasXML LONGTEXT, IN strRefMatElectricosXML LONGTEXT,
    IN strRefOtrosRubrosXML LONGTEXT, IN strAutorizadosXML LONGTEXT, IN strFormaPagoXML LONGTEXT, IN intIIBBid INT,
    IN pcliAlicPercep DECIMAL(19,4), IN pcliNroIb VARCHAR(30), IN pcliNroConvenio VARCHAR(30), IN pprvProvinciaId INT,
    IN pcliListaPreciosPedido INT, IN pcliClienteComisionId INT, IN pcliComTipoId INT, IN pcliComPorcent DECIMAL(19,4),
    IN pcliComListaId INT, IN pcliMoroso INT, IN pcliAjustaDolar INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IFNULL(@cliPaso, -1) AS Resultado;
  END;
  -- The customer entry from the menu, and the quick entry of the invoice and delivery-note forms.
  IF NOT (fnSesionTieneMenu('mnClientesCargar') OR fnSesionTieneMenu('mnVentasFacturasCargar')
          OR fnSesionTieneMenu('mnVentasRemitoCargar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_clientes WHERE cliNombre = TRIM(nombre)) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  SET @cliPaso = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  -- A new account awaits authorisation: its limit and term are also the ones requested.
  INSERT INTO vel_clientes (cliNombre, cliDireccion, cliTelefono, cliTelefono1, cliTelefono2, cliFax, cliCelular,
      venVendedorId, cddCiudadId, prvProvinciaId, cliCuit, cliBonif, civCondIvaId, traTransporteId, zonZonaId,
      cliWeb, cliEmail, cliNota, cliDeshabilitar, cliListaPrecios, cliIndentConpradorId, cliDeudaMaxima,
      cliDeudaMaximaPedido, tliTipoClienteId, cliPlazoDias, cliPlazoDiasPedido, tsoTipoSociedadId,
      cliContInicioActividad, cliContTomo, cliContFolio, cliContNro, cliNroIngBrutos, cliContFecha,
      cliHabilitacionMuni, perPercepcionId, cliAlicPercep, cliNroIb, cliNroConvenio, cliListaPreciosPedido,
      cliClienteComisionId, cliComTipoId, cliComPorcent, cliComListaId, cliMoroso, cliAjustaDolar,
      cesClienteEstadoId, cliCp)
  VALUES (TRIM(nombre), direccion, pcliTelefono, pcliTelefono1, pcliTelefono2, pcliFax, pcliCel,
      NULLIF(pvenVendedorId, 0), NULLIF(pcliLocalidad, 0),
      IFNULL(NULLIF(pprvProvinciaId, 0), (SELECT prvProvinciaId FROM vel_ciudades WHERE cddCiudadId = pcliLocalidad)),
      pcliCuit, IFNULL(pcliBonif, 0), NULLIF(pcivCondIvaId, 0), NULLIF(troTransporteId, 0), NULLIF(pzonZonaId, 0),
      web, mail, Observacion, IF(deshabilitado = 1, 1, 0), NULLIF(pcliListaId, 0), NULLIF(pcliIndentConpradorId, 0),
      IFNULL(pcliDeudaMaxima, 0), IFNULL(pcliDeudaMaxima, 0), NULLIF(intTipoCli, 0), IFNULL(dblPlazoDias, 0),
      IFNULL(dblPlazoDias, 0), NULLIF(intTipoSoc, 0), fnClienteFecha(fecInicioActividad), strTomoContrato,
      strFolioContrato, strNroContrato, strNroIngBrutos, fnClienteFecha(dtmFechaContrato), strHabilitacionMuni,
      NULLIF(intIIBBid, 0), IFNULL(pcliAlicPercep, 0), pcliNroIb, pcliNroConvenio, NULLIF(pcliListaPreciosPedido, 0),
      NULLIF(pcliClienteComisionId, 0), NULLIF(pcliComTipoId, 0), IFNULL(pcliComPorcent, 0), NULLIF(pcliComListaId, 0),
      IF(pcliMoroso = 1, 1, 0), IF(pcliAjustaDolar = 1, 1, 0), 1,
      (SELECT cddCodigo FROM vel_ciudades WHERE cddCiudadId = pcliLocalidad));
  SET vId = LAST_INSERT_ID();
  CALL setClienteSubregistros(vId, ContactosXML, CargoXML, strRefBancariasXML, strRefMatElectricosXML,
                              strRefOtrosRubrosXML, strAutorizadosXML, strFormaPagoXML);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateCliente(
    IN intClienteId INT, IN nombre VARCHAR(100), IN direccion VARCHAR(100), IN cliTelefono VARCHAR(100),
    IN cliTelefono1 VARCHAR(100), IN cliTelefono2 VARCHAR(100), IN cliFax VARCHAR(100), IN cliCel VARCHAR(100),
    IN venVendedorId INT, IN cliLocalidad INT, IN cliCuit VARCHAR(15), IN cliBonif DECIMAL(19,4), IN civCondIvaId INT,
    IN troTransporteId INT, IN zonZonaId INT, IN ContactosXML LONGTEXT, IN web VARCHAR(100), IN mail VARCHAR(100),
    IN Observacion VARCHAR(4000), IN deshabilitado INT, IN cliListaId INT, IN cliIndentConpradorId INT,
    IN CargoXML LONGTEXT, IN cliDeudaMaxima DECIMAL(19,4), IN intTipoCli INT, IN dblPlazoDias INT, IN intTipoSoc INT,
    IN fecInicioActividad VARCHAR(8), IN strTomoContrato VARCHAR(100), IN strFolioContrato VARCHAR(100),
    IN strNroContrato VARCHAR(100), IN strNroIngBrutos VARCHAR(100), IN dtmFechaContrato VARCHAR(8),
    IN strHabilitacionMuni VARCHAR(100), IN strRefBancariasXML LONGTEXT, IN strRefMatElectricosXML LONGTEXT,
    IN strRefOtrosRubrosXML LONGTEXT, IN strAutorizadosXML LONGTEXT, IN intAccionAutorizar INT,
    IN strMotivoAutorizacion VARCHAR(2000), IN strFormaPagoXML LONGTEXT, IN intIIBBid INT,
    IN pcliAlicPercep DECIMAL(19,4), IN pcliNroIb VARCHAR(30), IN pcliNroConvenio VARCHAR(30),
    IN vprvProvinciaId INT, IN pcliClienteComisionId INT, IN pcliDeudaMaximaPedido DECIMAL(19,4),
    IN pcliPlazoDiasPedido INT, IN pcliListaPreciosPedido INT, IN pcliComTipoId INT, IN pcliComPorcent DECIMAL(19,4),
    IN pcliComListaId INT, IN pcliMoroso INT, IN pcliAjustaDolar INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vDeuda DECIMAL(19,4);
  DECLARE vPlazo INT;
  DECLARE vCredito TINYINT DEFAULT fnSesionTieneRol('Cuentas Corrientes') OR fnSesionTieneRol('Administrador');
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IFNULL(@cliPaso, -1) AS Resultado;
  END;
  SET @cliPaso = -1;
  IF IFNULL(intAccionAutorizar, 0) <> 0 THEN
    -- Deciding an account: the authorisation list's right and the credit role.
    IF NOT (fnSesionTieneMenu('mnClientesOtrasGestionesAutorizar') AND vCredito) THEN
      SELECT -20 AS Resultado;
      LEAVE proc;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM vel_clienteestado WHERE cesClienteEstadoId = intAccionAutorizar) THEN
      SELECT -1 AS Resultado;
      LEAVE proc;
    END IF;
  ELSEIF NOT fnSesionTieneMenu('mnClienteModificar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_clientes c WHERE c.cliNombre = TRIM(nombre) AND c.cliClienteId <> intClienteId) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT c.cliDeudaMaxima, c.cliPlazoDias INTO vDeuda, vPlazo
    FROM vel_clientes c WHERE c.cliClienteId = intClienteId FOR UPDATE;
  IF vDeuda IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  -- The credit limit and the term change only with the credit role.
  IF (vDeuda <> IFNULL(cliDeudaMaxima, 0) OR vPlazo <> IFNULL(dblPlazoDias, 0)) AND NOT vCredito THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_clientes c SET
      c.cliNombre = TRIM(nombre), c.cliDireccion = direccion, c.cliTelefono = cliTelefono,
      c.cliTelefono1 = cliTelefono1, c.cliTelefono2 = cliTelefono2, c.cliFax = cliFax, c.cliCelular = cliCel,
      c.venVendedorId = NULLIF(venVendedorId, 0), c.cddCiudadId = NULLIF(cliLocalidad, 0),
      c.prvProvinciaId = IFNULL(NULLIF(vprvProvinciaId, 0), (SELECT prvProvinciaId FROM vel_ciudades WHERE cddCiudadId = cliLocalidad)),
      c.cliCp = IFNULL((SELECT cddCodigo FROM vel_ciudades WHERE cddCiudadId = cliLocalidad), c.cliCp),
      c.cliCuit = cliCuit, c.cliBonif = IFNULL(cliBonif, 0), c.civCondIvaId = NULLIF(civCondIvaId, 0),
      c.traTransporteId = NULLIF(troTransporteId, 0), c.zonZonaId = NULLIF(zonZonaId, 0), c.cliWeb = web,
      c.cliEmail = mail, c.cliNota = Observacion, c.cliDeshabilitar = IF(deshabilitado = 1, 1, 0),
      c.cliListaPrecios = NULLIF(cliListaId, 0), c.cliIndentConpradorId = NULLIF(cliIndentConpradorId, 0),
      c.cliDeudaMaxima = IFNULL(cliDeudaMaxima, 0), c.tliTipoClienteId = NULLIF(intTipoCli, 0),
      c.cliPlazoDias = IFNULL(dblPlazoDias, 0), c.tsoTipoSociedadId = NULLIF(intTipoSoc, 0),
      c.cliContInicioActividad = fnClienteFecha(fecInicioActividad), c.cliContTomo = strTomoContrato,
      c.cliContFolio = strFolioContrato, c.cliContNro = strNroContrato, c.cliNroIngBrutos = strNroIngBrutos,
      c.cliContFecha = fnClienteFecha(dtmFechaContrato), c.cliHabilitacionMuni = strHabilitacionMuni,
      c.perPercepcionId = NULLIF(intIIBBid, 0), c.cliAlicPercep = IFNULL(pcliAlicPercep, 0), c.cliNroIb = pcliNroIb,
      c.cliNroConvenio = pcliNroConvenio, c.cliClienteComisionId = NULLIF(pcliClienteComisionId, 0),
      c.cliDeudaMaximaPedido = IFNULL(pcliDeudaMaximaPedido, 0), c.cliPlazoDiasPedido = IFNULL(pcliPlazoDiasPedido, 0),
      c.cliListaPreciosPedido = NULLIF(pcliListaPreciosPedido, 0), c.cliComTipoId = NULLIF(pcliComTipoId, 0),
      c.cliComPorcent = IFNULL(pcliComPorcent, 0), c.cliComListaId = NULLIF(pcliComListaId, 0),
      c.cliMoroso = IF(pcliMoroso = 1, 1, 0), c.cliAjustaDolar = IF(pcliAjustaDolar = 1, 1, 0),
      c.cesClienteEstadoId = IF(IFNULL(intAccionAutorizar, 0) <> 0, intAccionAutorizar, c.cesClienteEstadoId),
      c.cliMotivoAutorizacion = IF(IFNULL(intAccionAutorizar, 0) <> 0, strMotivoAutorizacion, c.cliMotivoAutorizacion)
    WHERE c.cliClienteId = intClienteId;
  CALL setClienteSubregistros(intClienteId, ContactosXML, CargoXML, strRefBancariasXML, strRefMatElectricosXML,
                              strRefOtrosRubrosXML, strAutorizadosXML, strFormaPagoXML);
  IF vPropia THEN COMMIT; END IF;
  SELECT intClienteId AS Resultado;
END$$

-- Deletes a customer with its own sub-records. Answers 1, -2 when a document or another record
-- refers to the customer (nothing is deleted), -20 when the caller lacks the right.
CREATE OR REPLACE PROCEDURE deleteCliente(IN pcliClienteId INT)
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
  IF NOT fnSesionTieneMenu('mnClienteEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_clientes WHERE cliClienteId = pcliClienteId;
  IF ROW_COUNT() = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getClienteById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cliClienteId, c.cliNombre, c.cliDireccion, c.cliCp, c.cliTelefono, c.cliTelefono1, c.cliTelefono2,
         c.cliFax, c.cliCelular, c.cliCuit, c.cliBonif, c.cliDeudaMaxima, c.cliDeudaMaximaPedido, c.cliWeb,
         c.cliEmail, c.prvProvinciaId, c.venVendedorId, c.zonZonaId, c.civCondIvaId, c.tliTipoClienteId,
         c.traTransporteId, c.cliListaPreciosPedido, c.cliListaPrecios, c.cliIndentConpradorId, c.cliNota,
         c.cliMotivoAutorizacion, c.audFecCrea, c.cliPlazoDias, c.cliPlazoDiasPedido, c.tsoTipoSociedadId,
         c.cliContInicioActividad, c.cliContTomo, c.cliContFolio, c.cliContNro, c.cliNroIngBrutos, c.cliContFecha,
         c.cliHabilitacionMuni, c.cddCiudadId, c.cesClienteEstadoId, c.cliDeshabilitar, c.cliAjustaDolar,
         c.cliClienteComisionId, c.cliMoroso, c.cliComTipoId, c.cliComListaId, c.cliComPorcent, c.perPercepcionId,
         c.cliAlicPercep, c.cliNroIb, c.cliNroConvenio, c.cvtCondicionVentaId, p.perDescrip
    FROM vel_clientes c
    LEFT JOIN vel_percepciones p ON p.perPercepcionId = c.perPercepcionId
   WHERE c.cliClienteId = pId;
END$$

CREATE OR REPLACE PROCEDURE getClientesAllById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT c.cliClienteId, p.prvNombre AS Provincia, d.cddDesc, i.icoDescrip, l.cloNombre,
         c.cliNombre, c.cliDireccion, c.cliTelefono, c.venVendedorId, c.cliTelefono1, c.cliTelefono2, c.cliCuit,
         c.cliBonif, c.civCondIvaId, c.traTransporteId, c.zonZonaId, c.cliEmail, c.cliDeudaMaxima, c.cliDeshabilitar,
         c.cliTrans, c.cddCiudadId, c.tsoTipoSociedadId, c.cliPlazoDias, c.cliListaPrecios,
         d.cddDesc AS cliLocalidad, v.civNombre AS CondIva, c.perPercepcionId, c.cliAlicPercep
    FROM vel_clientes c
    LEFT JOIN vel_provincias p ON p.prvProvinciaId = c.prvProvinciaId
    LEFT JOIN vel_ciudades d ON d.cddCiudadId = c.cddCiudadId
    LEFT JOIN vel_condicioniva v ON v.civCondIvaId = c.civCondIvaId
    LEFT JOIN vel_identcomprador i ON i.icoIndentConpradorId = c.cliIndentConpradorId
    LEFT JOIN vel_catalogo l ON l.cloCatalogoId = c.cliListaPrecios
   WHERE c.cliClienteId = pId;
END$$

CREATE OR REPLACE PROCEDURE getClientesEstados()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cesClienteEstadoId, cesDescrip FROM vel_clienteestado ORDER BY cesClienteEstadoId;
END$$

CREATE OR REPLACE PROCEDURE getClientesEstadoByEstadoId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cesClienteEstadoId, cesDescrip FROM vel_clienteestado WHERE cesClienteEstadoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getContactosByClientId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT conContactoId, conNombre, conCargo, conTelefono, conEmail, conEnviarCtaCte, conFecNac
    FROM vel_clientecontactos WHERE cliClienteId = pId ORDER BY conContactoId;
END$$

CREATE OR REPLACE PROCEDURE getVentasCargosFijosVentaByCliId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.carCagoFijoId, f.cliAlicuota, c.carDescripcion
    FROM vel_clientecargosfijos f JOIN vel_cargosfijos c ON c.carCagoFijoId = f.carCagoFijoId
   WHERE f.cliClienteId = pId ORDER BY c.carDescripcion;
END$$

CREATE OR REPLACE PROCEDURE getClientesAutRetiro(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT carAutRetiroId, carNombre, carDomicilio, carDNI, carFirma
    FROM vel_clienteautretiro WHERE cliClienteId = pId ORDER BY carAutRetiroId;
END$$

CREATE OR REPLACE PROCEDURE getClientesRefBanco(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rbaRefBancariaId, r.banBancoId, b.banNombre, r.rbaSucursal, r.rbaNroCta, r.rbaTelefono, r.rbaDomicilio,
         r.rbaDescubierto, r.cddCiudadId
    FROM vel_clienterefbancaria r JOIN vel_bancos b ON b.banBancoId = r.banBancoId
   WHERE r.cliClienteId = pId ORDER BY r.rbaRefBancariaId;
END$$

CREATE OR REPLACE PROCEDURE getClientesRefMatElec(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT crmRefMatElecId, crmEmpresa, crmTelefono, crmDomicilio, crmContacto
    FROM vel_clienterefmatelec WHERE cliClienteId = pId ORDER BY crmRefMatElecId;
END$$

CREATE OR REPLACE PROCEDURE getClientesRefOtros(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT croRefOtrosId, croEmpresa, croActividad, croTelefono, croDomicilio, croContacto
    FROM vel_clienterefotros WHERE cliClienteId = pId ORDER BY croRefOtrosId;
END$$

CREATE OR REPLACE PROCEDURE getVentasFormasDeCobroByCliID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fcoFormaCobroId, f.fcoDescripcion
    FROM vel_clienteformacobro c JOIN vel_formacobro f ON f.fcoFormaCobroId = c.fcoFormaCobroId
   WHERE c.cliClienteId = pId ORDER BY f.fcoDescripcion;
END$$

-- Duplicate checks: how many other customers carry the name or the identification number.
CREATE OR REPLACE PROCEDURE checkClientesQttyNombre(IN pId INT, IN pNombre VARCHAR(100))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_clientes WHERE cliNombre = TRIM(pNombre) AND cliClienteId <> IFNULL(pId, 0);
END$$

CREATE OR REPLACE PROCEDURE checkClientesQttyNroDoc(IN pId INT, IN pNroDoc VARCHAR(15))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_clientes
   WHERE cliCuit = TRIM(pNroDoc) AND TRIM(pNroDoc) <> '' AND cliClienteId <> IFNULL(pId, 0);
END$$

CREATE OR REPLACE PROCEDURE getNotaPedidoQttByCliId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_ordenventa WHERE cliClienteId = pId;
END$$

CREATE OR REPLACE PROCEDURE getFacturasQttByCliId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_facturaventa WHERE cliClienteId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRemitoQttByCliId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_remitoventa WHERE cliClienteId = pId;
END$$

-- The identification type that customers of a VAT condition must carry; no row when any will do.
CREATE OR REPLACE PROCEDURE getClientesTipoDocBYTipoCliId(IN pCondIvaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT icoIndentConpradorId FROM vel_condicioniva
   WHERE civCondIvaId = pCondIvaId AND icoIndentConpradorId IS NOT NULL;
END$$

CREATE OR REPLACE PROCEDURE getClientesTipoPercepcionById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT perPercepcionId, perDescrip, perTieneAlic, perAlic FROM vel_percepciones WHERE perPercepcionId = pId;
END$$
DELIMITER ;
