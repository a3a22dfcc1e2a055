DELIMITER $$
-- The customers' reference tables: zones, customer types, sale conditions, salesmen and
-- carriers. Changes need the right of the reference tables window; procedures whose answer the
-- program does not read refuse by raising an error, so that the refusal is never taken for
-- success.

CREATE OR REPLACE PROCEDURE chkClientesReferencias()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  IF NOT fnSesionTieneMenu('mnsHerrMantenimientoClientes') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para modificar las tablas de clientes';
  END IF;
END$$

-- Zones.
CREATE OR REPLACE PROCEDURE addZonas(IN pNombre VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  INSERT INTO vel_zonas (zonNombre) VALUES (pNombre);
END$$

CREATE OR REPLACE PROCEDURE getZonaById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT zonZonaId, zonNombre FROM vel_zonas WHERE zonZonaId = pId;
END$$

CREATE OR REPLACE PROCEDURE updateZona(IN pId INT, IN pNombre VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  UPDATE vel_zonas SET zonNombre = pNombre WHERE zonZonaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getZonasQttById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT COUNT(*) FROM vel_clientes WHERE zonZonaId = pId)
       + (SELECT COUNT(*) FROM vel_sistema WHERE zonZonaId = pId) AS Cantidad;
END$$

CREATE OR REPLACE PROCEDURE delZonaById(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  DELETE FROM vel_zonas WHERE zonZonaId = pId;
END$$

-- Customer types.
CREATE OR REPLACE PROCEDURE addTipoCliente(IN tldesc VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  INSERT INTO vel_tipocliente (tliDesc) VALUES (tldesc);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getTipoClienteById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tliTipoClienteId, tliDesc FROM vel_tipocliente WHERE tliTipoClienteId = pId;
END$$

CREATE OR REPLACE PROCEDURE updateTipoCliente(IN pId INT, IN pNombre VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  UPDATE vel_tipocliente SET tliDesc = pNombre WHERE tliTipoClienteId = pId;
END$$

CREATE OR REPLACE PROCEDURE getTipoClienteQttById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad FROM vel_clientes WHERE tliTipoClienteId = pId;
END$$

CREATE OR REPLACE PROCEDURE delTipoClienteById(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  DELETE FROM vel_tipocliente WHERE tliTipoClienteId = pId;
END$$

-- Sale conditions.
CREATE OR REPLACE PROCEDURE addVentaCondicionVenta(IN pNombre VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  INSERT INTO vel_condicionventa (cvtNombre) VALUES (pNombre);
END$$

CREATE OR REPLACE PROCEDURE getCondicionVentaByID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cvtCondicionVentaId, cvtNombre FROM vel_condicionventa WHERE cvtCondicionVentaId = pId;
END$$

CREATE OR REPLACE PROCEDURE updateVentaCondicionVenta(IN pId INT, IN pNombre VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  UPDATE vel_condicionventa SET cvtNombre = pNombre WHERE cvtCondicionVentaId = pId;
END$$

-- "CONTADO" (1) and "CUENTA CORRIENTE" (2) are the conditions an invoice falls back to when
-- neither its road nor its customer names one (fnVentasCondicionFactura): they count as used
-- for as long as the system stands, so that no invoice fails for want of them.
CREATE OR REPLACE FUNCTION fnVentasCondicionDelSistema(pId INT) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN pId IN (1, 2);
END$$

CREATE OR REPLACE PROCEDURE checkQtyFormaPagoDelete(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT COUNT(*) FROM vel_clientes WHERE cvtCondicionVentaId = pId)
       + (SELECT COUNT(*) FROM vel_facturaventa WHERE cvtCondicionVentaId = pId)
       + fnVentasCondicionDelSistema(pId) AS Cantidad;
END$$

CREATE OR REPLACE PROCEDURE deleteFormaPago(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  IF fnVentasCondicionDelSistema(pId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'No se puede eliminar: las facturas de los clientes sin condición de venta toman CONTADO o CUENTA CORRIENTE';
  END IF;
  IF EXISTS (SELECT 1 FROM vel_clientes WHERE cvtCondicionVentaId = pId)
     OR EXISTS (SELECT 1 FROM vel_facturaventa WHERE cvtCondicionVentaId = pId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'No se puede eliminar la condición de venta, es utilizada por un cliente o una factura';
  END IF;
  DELETE FROM vel_condicionventa WHERE cvtCondicionVentaId = pId;
END$$

-- Salesmen.
CREATE OR REPLACE PROCEDURE addVendedor(IN venNombre VARCHAR(100), IN venRepresenta VARCHAR(100),
    IN venDireccion VARCHAR(100), IN venLocalidad VARCHAR(100), IN venCp VARCHAR(10), IN venTelefono1 VARCHAR(50),
    IN venTelefono2 VARCHAR(50), IN venProvincia INT, IN venObservacion VARCHAR(2000), IN venMail VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  INSERT INTO vel_vendedores (venNombre, venRepresenta, venDireccion, venLocalidad, venCp, venTelefono1, venTelefono2,
                              prvProvinciaId, venRubro1, venMail)
    VALUES (venNombre, venRepresenta, venDireccion, venLocalidad, venCp, venTelefono1, venTelefono2,
            NULLIF(venProvincia, 0), venObservacion, venMail);
END$$

CREATE OR REPLACE PROCEDURE updateVendedor(IN pId INT, IN pNombre VARCHAR(100), IN pRepresenta VARCHAR(100),
    IN pDireccion VARCHAR(100), IN pLocalidad VARCHAR(100), IN pCp VARCHAR(10), IN pTelefono1 VARCHAR(50),
    IN pTelefono2 VARCHAR(50), IN pProvincia INT, IN pObservacion VARCHAR(2000), IN pMail VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  UPDATE vel_vendedores SET venNombre = pNombre, venRepresenta = pRepresenta, venDireccion = pDireccion,
         venLocalidad = pLocalidad, venCp = pCp, venTelefono1 = pTelefono1, venTelefono2 = pTelefono2,
         prvProvinciaId = NULLIF(pProvincia, 0), venRubro1 = pObservacion, venMail = pMail
   WHERE venVendedorId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVendedorById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT venVendedorId, venNombre, venRepresenta, venDireccion, venLocalidad, venCp, venTelefono1, venTelefono2,
         venRubro1, venMail, prvProvinciaId
    FROM vel_vendedores WHERE venVendedorId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVendedorQttById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT COUNT(*) FROM vel_clientes WHERE venVendedorId = pId)
       + (SELECT COUNT(*) FROM vel_sistema WHERE venVendedorId = pId) AS Cantidad;
END$$

CREATE OR REPLACE PROCEDURE delVendById(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  DELETE FROM vel_vendedores WHERE venVendedorId = pId;
END$$

-- Carriers (the parameters carry the salesman's prefix, as the program names them).
CREATE OR REPLACE PROCEDURE addTransporte(IN venNombre VARCHAR(100), IN venReferente VARCHAR(100),
    IN venDireccion VARCHAR(100), IN venLocalidad VARCHAR(100), IN venCp VARCHAR(20), IN venTelefono1 VARCHAR(100),
    IN venTelefono2 VARCHAR(100), IN venProvincia INT, IN venObservacion VARCHAR(2000), IN venMail VARCHAR(100),
    IN intTipoIva INT, IN venCuit VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  INSERT INTO vel_transportes (traNombre, traReferente, traDireccion, traLocalidad, traCp, traTelefono1, traTelefono2,
                               traProvincia, traObservacion, traMail, traTipoInsc, traCuit)
    VALUES (venNombre, venReferente, venDireccion, venLocalidad, venCp, venTelefono1, venTelefono2,
            NULLIF(venProvincia, 0), venObservacion, venMail, NULLIF(intTipoIva, 0), venCuit);
  SELECT LAST_INSERT_ID() AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE updateTransporte(IN intId INT, IN venNombre VARCHAR(100), IN venReferente VARCHAR(100),
    IN venDireccion VARCHAR(100), IN venLocalidad VARCHAR(100), IN venCp VARCHAR(20), IN venTelefono1 VARCHAR(100),
    IN venTelefono2 VARCHAR(100), IN venProvincia INT, IN venObservacion VARCHAR(2000), IN venMail VARCHAR(100),
    IN intTipoIva INT, IN venCuit VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  UPDATE vel_transportes SET traNombre = venNombre, traReferente = venReferente, traDireccion = venDireccion,
         traLocalidad = venLocalidad, traCp = venCp, traTelefono1 = venTelefono1, traTelefono2 = venTelefono2,
         traProvincia = NULLIF(venProvincia, 0), traObservacion = venObservacion, traMail = venMail,
         traTipoInsc = NULLIF(intTipoIva, 0), traCuit = venCuit
   WHERE traTransporteId = intId;
  SELECT intId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getTransporteById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT traTransporteId, traNombre, traReferente, traDireccion, traLocalidad, traCp, traTelefono1, traTelefono2,
         traObservacion AS TraObservacion, traMail, traTipoInsc, traProvincia, traCuit
    FROM vel_transportes WHERE traTransporteId = pId;
END$$

CREATE OR REPLACE PROCEDURE getTransporteQttById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT COUNT(*) FROM vel_clientes WHERE traTransporteId = pId)
       + (SELECT COUNT(*) FROM vel_sistema WHERE traTransporteId = pId) AS Cantidad;
END$$

CREATE OR REPLACE PROCEDURE delTransporteById(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL chkClientesReferencias();
  DELETE FROM vel_transportes WHERE traTransporteId = pId;
END$$
DELIMITER ;
