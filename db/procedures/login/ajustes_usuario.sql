DELIMITER $$
-- Per-user settings kept by the administrator: the points of sale of each cost centre and the
-- electronic one, the reasons of other delivery notes a user may use, and the switch that
-- allows free lines in quotes.

-- The user's point of sale for a cost centre, ordinary (pElectronico 0) or electronic (1).
CREATE OR REPLACE PROCEDURE getVentasPuntoVentaByUsuIdCentroId(IN pUsuId INT, IN pCentroId INT, IN pElectronico INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT p.pvtPuntoVentaId, p.pvtDescript
    FROM vel_puntoventausuario u JOIN vel_puntosventa p ON p.pvtPuntoVentaId = u.pvtPuntoVentaId
   WHERE u.usuUsuarioId = pUsuId AND u.cenCentroCostoId = pCentroId AND u.pvuElectronico = pElectronico;
END$$

CREATE OR REPLACE PROCEDURE getVentasPuntoVentaBySucId(IN pSucId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pvtPuntoVentaId, pvtDescript, cenCentroCostoId FROM vel_puntosventa
   WHERE sucSucursalId = pSucId AND pvtDeshabilitar = 0
   ORDER BY pvtNro, pvtPuntoVentaId;
END$$

-- Electronic points of sale (kind 3).
CREATE OR REPLACE PROCEDURE getVentasPuntoVentaElectronicos()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pvtPuntoVentaId, pvtDescript FROM vel_puntosventa
   WHERE ppvTipoPtoVtaId = 3 AND pvtDeshabilitar = 0
   ORDER BY pvtNro, pvtPuntoVentaId;
END$$

-- Replaces the user's points of sale: one per cost centre of the text (CentroId, PuntoId; a
-- PuntoId of 0 leaves the centre without one) and the electronic one, kept under cost centre 1.
-- Answers the user id, -1 when the save failed, -5 no such user, -7 a point of sale given to a
-- cost centre it does not belong to (nothing is stored), -20 not an administrator.
CREATE OR REPLACE PROCEDURE updateUserPuntoVenta(IN intUsr INT, IN XMLPuntos LONGTEXT, IN intPtoElec INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUsuarioId = intUsr) THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('puntos', XMLPuntos, 'File');
  IF EXISTS (SELECT 1 FROM tmpXmlFilas x JOIN vel_puntosventa p ON p.pvtPuntoVentaId = fnXmlEntero(x.xfXml, 'PuntoId')
              WHERE x.xfLista = 'puntos' AND p.cenCentroCostoId <> fnXmlEntero(x.xfXml, 'CentroId')) THEN
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_puntoventausuario WHERE usuUsuarioId = intUsr;
  INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId)
    SELECT intUsr, c.cenCentroCostoId, 0, c.pvtPuntoVentaId
      FROM (SELECT fnXmlEntero(xfXml, 'CentroId') AS cenCentroCostoId, fnXmlEntero(xfXml, 'PuntoId') AS pvtPuntoVentaId
              FROM tmpXmlFilas WHERE xfLista = 'puntos') c
     WHERE IFNULL(c.pvtPuntoVentaId, 0) <> 0;
  IF IFNULL(intPtoElec, 0) <> 0 THEN
    INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId)
      VALUES (intUsr, 1, 1, intPtoElec);
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT intUsr AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getUsuariosStockMotivosOtrosRemitosByUserId(IN pUsuId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT motMotivoOtrosRemitoId FROM vel_motivosremitosusuarios WHERE usuUsuarioId = pUsuId
   ORDER BY motMotivoOtrosRemitoId;
END$$

-- Replaces the reasons granted to a user with those of both texts (FormaID of each File).
-- Answers the user id, -1 when the save failed, -5 no such user, -7 a point of sale given to a
-- cost centre it does not belong to (nothing is stored), -20 not an administrator.
CREATE OR REPLACE PROCEDURE updateStockMotivosOtrosRemitosByUser(IN pUsuarioId INT, IN pXMLIngreso LONGTEXT,
                                                                 IN pXMLEgreso LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneRol('Administrador') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUsuarioId = pUsuarioId) THEN
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('motIngreso', pXMLIngreso, 'File');
  CALL setXmlFilas('motEgreso', pXMLEgreso, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_motivosremitosusuarios WHERE usuUsuarioId = pUsuarioId;
  INSERT INTO vel_motivosremitosusuarios (motMotivoOtrosRemitoId, usuUsuarioId)
    SELECT DISTINCT m.motMotivoOtrosRemitoId, pUsuarioId
      FROM tmpXmlFilas x JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = fnXmlEntero(x.xfXml, 'FormaID')
     WHERE x.xfLista IN ('motIngreso', 'motEgreso');
  IF vPropia THEN COMMIT; END IF;
  SELECT pUsuarioId AS Resultado;
END$$

-- The quote-line switch of a user (1 on, 0 off); reserved to the roles granted its menu entry.
CREATE OR REPLACE PROCEDURE setUserEstadoRenglon(IN pUsuId INT, IN pEstadoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnsHerrMantenimientoVentas') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_usuarios SET usuRegEditable = IF(pEstadoId <> 0, 1, 0) WHERE usuUsuarioId = pUsuId;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM vel_usuarios WHERE usuUsuarioId = pUsuId) THEN
    SELECT -5 AS Resultado;
  ELSE
    SELECT pUsuId AS Resultado;
  END IF;
END$$
DELIMITER ;
