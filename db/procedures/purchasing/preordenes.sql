DELIMITER $$
-- Purchase pre-orders ("pre notas de compra"): storage, confirmation, annulment, deletion,
-- loading, searches, and the pending confirmed lines that purchase orders take.
--
-- States (vel_preordencompraestado): 0 pending, 1 sent, 2 confirmed, 3 annulled (with
-- pocAnulada 1). A pre-order may be edited or deleted while pending and not annulled; its
-- confirmed lines stay pending until orders have sent their confirmed quantity
-- (rpoCantEnviada never exceeds rpoCantConfirmada).
--
-- Result codes of the writers: the pre-order's id, or -1 not found or server failure, -2 some
-- of its lines are already on purchase orders, -3 no lines or a line without product or
-- supplier, -5 annulled, -6 no longer pending (edit), -20 the login lacks the menu code.

-- Reads the lines list (cut into tmpXmlFilas 'prelineas') into tmpPreLineas; -3 when it is empty
-- or a line lacks product or supplier or has a negative quantity.
CREATE OR REPLACE PROCEDURE setCompraPreNotaLineasTmp(OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreLineas (
    plNro         INT NOT NULL PRIMARY KEY,
    prdProductoId INT NULL,
    plCantidad    DECIMAL(19,4) NULL,
    proProveedorId INT NULL,
    cliClienteId  INT NULL,
    plUsada       TINYINT NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  DELETE FROM tmpPreLineas;
  INSERT INTO tmpPreLineas (plNro, prdProductoId, plCantidad, proProveedorId, cliClienteId)
    SELECT xfNro, NULLIF(fnXmlEntero(xfXml, 'ProductoID'), 0), fnXmlDecimal(xfXml, 'Cantidad'),
           NULLIF(fnXmlEntero(xfXml, 'ProveedorId'), 0), fnXmlEntero(xfXml, 'ClienteId')
      FROM tmpXmlFilas WHERE xfLista = 'prelineas' ORDER BY xfNro;
  -- A line without customer carries 0, or -1 after a code that was not found: no customer.
  UPDATE tmpPreLineas SET cliClienteId = NULL
   WHERE cliClienteId <= 0 OR cliClienteId NOT IN (SELECT c.cliClienteId FROM vel_clientes c);
  SET pResultado = IF(NOT EXISTS (SELECT 1 FROM tmpPreLineas)
                      OR EXISTS (SELECT 1 FROM tmpPreLineas
                                  WHERE prdProductoId IS NULL OR proProveedorId IS NULL OR IFNULL(plCantidad, -1) < 0),
                      -3, 0);
END$$

CREATE OR REPLACE PROCEDURE addCompraPreNotaPedido(IN podcFechaEntrega VARCHAR(8), IN RenglonesXML LONGTEXT,
                                                  IN pNotaMotivo LONGTEXT, IN pNotaNota LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId, vRes INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnPreCompraNotaDeCompraCargar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('prelineas', IFNULL(RenglonesXML, '<ROOT></ROOT>'), 'File');
  CALL setCompraPreNotaLineasTmp(vRes);
  IF vRes < 0 THEN
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_preordencompra', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_preordencompra (pocFecha, pocNotaMotivo, pocNotaNota, epcPreNotaCompraEstadoId, sucSucursalId)
    VALUES (IFNULL(STR_TO_DATE(podcFechaEntrega, '%Y%m%d'), CURDATE()), pNotaMotivo, pNotaNota, 0,
            IFNULL((SELECT usuSucursal FROM vel_usuarios WHERE usuUsuarioId = fnUsuarioSesion()), 1));
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_renglonpreordcompra (pocOrdenCompraId, prdProductoId, proProveedorId, cliClienteId, rpoCantidad)
    SELECT vId, prdProductoId, proProveedorId, cliClienteId, plCantidad FROM tmpPreLineas ORDER BY plNro;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Stores a pre-order again. pConfirmar 0 (the entry form's modify): the pre-order must still be
-- pending; its lines are replaced. pConfirmar 1 (the confirmation form): each line's quantity
-- becomes its confirmed quantity (a stored line of the same product and supplier keeps its
-- requested quantity), lines left out are dropped, and the pre-order becomes confirmed; lines
-- already on purchase orders refuse the confirmation (-2).
CREATE OR REPLACE PROCEDURE updCompraPreNotaPedido(IN intPedId INT, IN podcFechaEntrega VARCHAR(8),
    IN RenglonesXML LONGTEXT, IN pNotaMotivo LONGTEXT, IN pNotaNota LONGTEXT, IN pConfirmar TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado, vAnulada, vRes INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu(IF(IFNULL(pConfirmar, 0) = 1, 'mnPreCompraNotaDeCompraConfirmar',
                                                          'mnPreCompraNotaDeCompraModificar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('prelineas', IFNULL(RenglonesXML, '<ROOT></ROOT>'), 'File');
  CALL setCompraPreNotaLineasTmp(vRes);
  IF vRes < 0 THEN
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT epcPreNotaCompraEstadoId, pocAnulada INTO vEstado, vAnulada
    FROM vel_preordencompra WHERE pocOrdenCompraId = intPedId FOR UPDATE;
  IF vEstado IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc;
  END IF;
  IF vAnulada = 1 OR vEstado = 3 THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc;
  END IF;
  IF IFNULL(pConfirmar, 0) = 0 AND vEstado <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -6 AS Resultado; LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vRes FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = intPedId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = intPedId AND rpoCantEnviada > 0) THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -2 AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_preordencompra
     SET pocFecha = IFNULL(STR_TO_DATE(podcFechaEntrega, '%Y%m%d'), pocFecha), pocNotaMotivo = pNotaMotivo,
         pocNotaNota = pNotaNota, epcPreNotaCompraEstadoId = IF(IFNULL(pConfirmar, 0) = 1, 2, epcPreNotaCompraEstadoId)
   WHERE pocOrdenCompraId = intPedId;
  IF IFNULL(pConfirmar, 0) = 1 THEN
    -- Requested quantities are kept from the stored line of the same product and supplier.
    CREATE TEMPORARY TABLE IF NOT EXISTS tmpPreLineasAnt (
      prdProductoId INT NOT NULL, proProveedorId INT NULL, cliClienteId INT NULL, rpoCantidad DECIMAL(19,4) NOT NULL
    ) ENGINE=InnoDB;
    DELETE FROM tmpPreLineasAnt;
    INSERT INTO tmpPreLineasAnt SELECT prdProductoId, proProveedorId, cliClienteId, rpoCantidad
      FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = intPedId;
    DELETE FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = intPedId;
    INSERT INTO vel_renglonpreordcompra (pocOrdenCompraId, prdProductoId, proProveedorId, cliClienteId, rpoCantidad,
                                         rpoCantConfirmada)
      SELECT intPedId, t.prdProductoId, t.proProveedorId, t.cliClienteId,
             IFNULL((SELECT a.rpoCantidad FROM tmpPreLineasAnt a
                      WHERE a.prdProductoId = t.prdProductoId AND a.proProveedorId <=> t.proProveedorId LIMIT 1),
                    t.plCantidad),
             t.plCantidad
        FROM tmpPreLineas t ORDER BY t.plNro;
  ELSE
    DELETE FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = intPedId;
    INSERT INTO vel_renglonpreordcompra (pocOrdenCompraId, prdProductoId, proProveedorId, cliClienteId, rpoCantidad)
      SELECT intPedId, prdProductoId, proProveedorId, cliClienteId, plCantidad FROM tmpPreLineas ORDER BY plNro;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT intPedId AS Resultado;
END$$

-- 0 when the pre-order may be edited or deleted (pending, not annulled); 1 otherwise.
CREATE OR REPLACE PROCEDURE checkPreNotaCompraEditar(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IF(EXISTS (SELECT 1 FROM vel_preordencompra WHERE pocOrdenCompraId = pId AND pocAnulada = 0
                      AND epcPreNotaCompraEstadoId = 0), 0, 1) AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE comprasEliminarPreNotasDePedidos(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vEstado, vN INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnPreCompraNotaDeCompraEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT epcPreNotaCompraEstadoId INTO vEstado FROM vel_preordencompra WHERE pocOrdenCompraId = pId FOR UPDATE;
  IF vEstado IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vN FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = pId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_renglonpreordcompra r
              WHERE r.pocOrdenCompraId = pId
                AND (r.rpoCantEnviada > 0
                     OR EXISTS (SELECT 1 FROM vel_renglonordcompraprenota l
                                 WHERE l.rpoRengPreOrdenCompraId = r.rpoRengPreOrdenCompraId)
                     OR EXISTS (SELECT 1 FROM vel_renglonremcompraprenota l
                                 WHERE l.rpoRengPreOrdenCompraId = r.rpoRengPreOrdenCompraId))) THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -2 AS Resultado; LEAVE proc;
  END IF;
  DELETE FROM vel_preordencompra WHERE pocOrdenCompraId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pId AS Resultado;
END$$

-- Annuls a pre-order with its reason: state 3 and pocAnulada, as the task board reads them.
CREATE OR REPLACE PROCEDURE anularComprasPreNotaPedido(IN pId INT, IN pMotivo VARCHAR(2000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vAnulada, vN INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnPreCompraNotaDeCompraAnular') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT pocAnulada INTO vAnulada FROM vel_preordencompra WHERE pocOrdenCompraId = pId FOR UPDATE;
  IF vAnulada IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; LEAVE proc;
  END IF;
  IF vAnulada = 1 THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -5 AS Resultado; LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vN FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = pId FOR UPDATE;
  IF EXISTS (SELECT 1 FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = pId AND rpoCantEnviada > 0) THEN
    IF vPropia THEN ROLLBACK; END IF; SELECT -2 AS Resultado; LEAVE proc;
  END IF;
  UPDATE vel_preordencompra SET pocAnulada = 1, epcPreNotaCompraEstadoId = 3, pocMotivoAnulacion = pMotivo
   WHERE pocOrdenCompraId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT pocOrdenCompraId, pocFecha, pocNotaMotivo, pocNotaNota, audUser, audFecCrea, epcPreNotaCompraEstadoId
    FROM vel_preordencompra WHERE pocOrdenCompraId = pId;
END$$

-- The lines with their customer and the supplier's current price data (confirmation).
CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosRengById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rpoRengPreOrdenCompraId, r.prdProductoId, p.prdCodigo, p.prdNroCodigo,
         IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, p.prdNombre, IFNULL(pv.proNombre, '') AS proNombre,
         r.rpoCantidad, r.rpoCantConfirmada, r.rpoCantEnviada, IFNULL(r.proProveedorId, 0) AS proProveedorId,
         IFNULL(r.cliClienteId, 0) AS cliClienteId, IFNULL(c.cliNombre, '') AS cliNombre,
         IFNULL(m.monDescrip, 'PESOS') AS monDescrip, IFNULL(pp.prpPrecioMoneda, 0) AS prpPrecioMoneda,
         IF(pp.prpMonedaId IS NULL, 1, m.monCotiza) AS prpCotiz, IFNULL(pp.prpPrecio, 0) AS prpPrecio,
         IFNULL(pp.prpDto, 0) AS prpDto, IFNULL(pp.prpDto1, 0) AS prpDto1, IFNULL(pp.prpDto2, 0) AS prpDto2,
         IFNULL(pp.prpDto3, 0) AS prpDto3, IFNULL(pp.prpDto4, 0) AS prpDto4,
         IFNULL(pp.prpPrecioCosto, 0) AS prpPrecioCosto
    FROM vel_renglonpreordcompra r
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_proveedores pv ON pv.proProveedorId = r.proProveedorId
    LEFT JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = r.prdProductoId AND pp.proProveedorId = r.proProveedorId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE r.pocOrdenCompraId = pId
   ORDER BY r.rpoRengPreOrdenCompraId;
END$$

-- A pre-order's lines of one supplier with what is confirmed and sent, and the supplier's price
-- data (the order form buys what is confirmed and not yet sent).
CREATE OR REPLACE PROCEDURE getComprasPreNotasPedidosRengConDatosById(IN pId INT, IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rpoRengPreOrdenCompraId, r.pocOrdenCompraId, r.prdProductoId, r.rpoCantConfirmada, r.rpoCantEnviada,
         IFNULL(pp.prpCodigoProveedor, '') AS prpCodigoProveedor, IFNULL(pp.prpPrecioMoneda, 0) AS prpPrecioMoneda,
         IFNULL(pp.prpPrecio, 0) AS prpPrecio, IFNULL(pp.prpDto, 0) AS prpDto, IFNULL(pp.prpDto1, 0) AS prpDto1,
         IFNULL(pp.prpDto2, 0) AS prpDto2, IFNULL(pp.prpDto3, 0) AS prpDto3, IFNULL(pp.prpDto4, 0) AS prpDto4,
         IFNULL(pp.prpPrecioCosto, 0) AS prpPrecioCosto, p.prdCodigo, p.prdNroCodigo, p.prdNombre,
         IFNULL(pp.prpMonedaId, 0) AS prpMonedaId, IF(pp.prpMonedaId IS NULL, 1, m.monCotiza) AS prpCotiz,
         IFNULL(m.monDescrip, 'PESOS') AS monDescrip
    FROM vel_renglonpreordcompra r
    JOIN vel_preordencompra o ON o.pocOrdenCompraId = r.pocOrdenCompraId
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = r.prdProductoId AND pp.proProveedorId = r.proProveedorId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE r.pocOrdenCompraId = pId AND r.proProveedorId = pProveedorId AND o.pocAnulada = 0
   ORDER BY r.rpoRengPreOrdenCompraId;
END$$

-- The supplier's confirmed pre-orders with something still to send, and how many they are.
CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosPendientesByProvId(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.pocOrdenCompraId, o.audFecCrea, o.audUser, o.pocNotaMotivo
    FROM vel_preordencompra o
   WHERE o.pocAnulada = 0 AND o.epcPreNotaCompraEstadoId = 2
     AND EXISTS (SELECT 1 FROM vel_renglonpreordcompra r
                  WHERE r.pocOrdenCompraId = o.pocOrdenCompraId AND r.proProveedorId = pProveedorId
                    AND r.rpoCantConfirmada > r.rpoCantEnviada)
   ORDER BY o.pocOrdenCompraId;
END$$

CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosPendientesByProvQttyId(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cantidad
    FROM vel_preordencompra o
   WHERE o.pocAnulada = 0 AND o.epcPreNotaCompraEstadoId = 2
     AND EXISTS (SELECT 1 FROM vel_renglonpreordcompra r
                  WHERE r.pocOrdenCompraId = o.pocOrdenCompraId AND r.proProveedorId = pProveedorId
                    AND r.rpoCantConfirmada > r.rpoCantEnviada);
END$$

CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosByProvQttyId(IN pProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(DISTINCT r.pocOrdenCompraId) AS Cantidad
    FROM vel_renglonpreordcompra r JOIN vel_preordencompra o ON o.pocOrdenCompraId = r.pocOrdenCompraId
   WHERE r.proProveedorId = pProveedorId AND o.pocAnulada = 0;
END$$

-- ---------------------------------------------------------------------------------------------
-- Searches. pAccion: 2 modify and 3 delete list pending pre-orders; 5 annul, 4 print and 8
-- confirm those not annulled (8: not yet confirmed or confirmed without anything sent); another
-- value lists all. pTodos 0: only the pre-orders of the calling login.

CREATE OR REPLACE FUNCTION fnCompraPreNotaParaAccion(pId INT, pAccion INT, pTodos INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  DECLARE vEstado, vAnulada INT;
  DECLARE vUsuario VARCHAR(80);
  SELECT epcPreNotaCompraEstadoId, pocAnulada, audUser INTO vEstado, vAnulada, vUsuario
    FROM vel_preordencompra WHERE pocOrdenCompraId = pId;
  IF IFNULL(pTodos, 0) = 0 AND NOT (vUsuario <=> fnLoginSesion()) THEN RETURN 0; END IF;
  IF pAccion IN (2, 3) THEN RETURN vAnulada = 0 AND vEstado = 0; END IF;
  IF pAccion IN (4, 5) THEN RETURN vAnulada = 0; END IF;
  IF pAccion = 8 THEN
    RETURN vAnulada = 0 AND vEstado IN (0, 1, 2)
       AND NOT EXISTS (SELECT 1 FROM vel_renglonpreordcompra WHERE pocOrdenCompraId = pId AND rpoCantEnviada > 0);
  END IF;
  RETURN 1;
END$$

CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosBuscar(IN pCriterio INT, IN pUltimos INT, IN pDesde DATE,
    IN pHasta DATE, IN pNroDesde INT, IN pNroHasta INT, IN pAccion INT, IN pTodos INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  -- pCriterio: 1 latest, 2 creation dates, 3 numbers.
  SELECT o.pocOrdenCompraId, o.audFecCrea, o.audUser, o.pocNotaMotivo,
         IF(o.pocAnulada = 1, 'ANULADA', 'VIGENTE') AS Estado, e.epcDesc,
         CASE o.pocEstadoRecepcion WHEN 0 THEN 'SIN RECIBIR' WHEN 1 THEN 'RECIBIDA PARCIAL' ELSE 'RECIBIDA' END AS EstadoRec
    FROM vel_preordencompra o
    JOIN vel_preordencompraestado e ON e.epcPreNotaCompraEstadoId = o.epcPreNotaCompraEstadoId
   WHERE fnCompraPreNotaParaAccion(o.pocOrdenCompraId, pAccion, pTodos)
     AND (pCriterio <> 2 OR (o.audFecCrea >= pDesde AND o.audFecCrea < pHasta + INTERVAL 1 DAY))
     AND (pCriterio <> 3 OR o.pocOrdenCompraId BETWEEN pNroDesde AND pNroHasta)
   ORDER BY o.pocOrdenCompraId DESC
   LIMIT pUltimos;
END$$

CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosUltimas(IN pUltimos INT, IN pAccion INT, IN pTodos INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasPreNotasDePedidosBuscar(1, GREATEST(IFNULL(pUltimos, 10), 0), NULL, NULL, 0, 0, pAccion, pTodos);
END$$

CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosFechas(IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
                                                            IN pAccion INT, IN pTodos INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasPreNotasDePedidosBuscar(2, 100000, STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'), 0, 0,
                                         pAccion, pTodos);
END$$

CREATE OR REPLACE PROCEDURE getComprasPreNotasDePedidosNro(IN pNroDesde INT, IN pNroHasta INT, IN pAccion INT,
                                                         IN pTodos INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasPreNotasDePedidosBuscar(3, 100000, NULL, NULL, pNroDesde, pNroHasta, pAccion, pTodos);
END$$
DELIMITER ;
