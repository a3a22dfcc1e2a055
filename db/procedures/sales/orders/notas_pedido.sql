DELIMITER $$
-- Sales orders: saving, editing, annulling and deleting an order with its lines; the guards that
-- refuse changes to an invoiced, printed or annulled order; the order searches; the pending lines
-- of earlier orders; orders created on the server from a workbook sheet or a mobile-module file
-- (priced here from the price list); the cost review of a held order.
--
-- Pending quantities: a line's pending quantity is rovCantidad - rovCantidadEnvio -
-- rovCantidadPendiente. A line of a later order that names an earlier line (idRengNP) locks it
-- and moves up to its own quantity of that pending quantity into the earlier line's
-- rovCantidadPendiente, keeping what it took in rovCantidadTomada; editing, annulling or
-- deleting the later order gives it back.

-- ---------------------------------------------------------------------------------------------
-- Shared steps (called inside the caller's transaction).

-- A price with the product's taxes for a document type, as the invoice bills it (each rate on
-- the net): fnPrecioConImpuestos.
CREATE OR REPLACE FUNCTION fnPrecioConImpuestosProducto(pProductoId INT, pTipoDoc INT, pPrecio DECIMAL(19,4))
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN fnPrecioConImpuestos(pProductoId, pTipoDoc, pPrecio);
END$$

-- Gives back to the earlier orders what the lines of an order took of their pending quantities.
CREATE OR REPLACE PROCEDURE setNotaPedidoDevolverPendientes(IN pOrdenId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DECLARE vCant INT;
  -- Lock the earlier lines first (no result set), then give back in one statement.
  SELECT COUNT(*) INTO vCant FROM vel_renglonordventa o
    JOIN vel_renglonordventa n ON n.rovRenglonOrigenId = o.rovRenglonOrdVentaId
   WHERE n.odvOrdenVentaId = pOrdenId AND n.rovCantidadTomada <> 0
   FOR UPDATE;
  UPDATE vel_renglonordventa o
    JOIN (SELECT rovRenglonOrigenId, SUM(rovCantidadTomada) AS tomada FROM vel_renglonordventa
           WHERE odvOrdenVentaId = pOrdenId AND rovRenglonOrigenId IS NOT NULL GROUP BY rovRenglonOrigenId) n
      ON n.rovRenglonOrigenId = o.rovRenglonOrdVentaId
     SET o.rovCantidadPendiente = GREATEST(o.rovCantidadPendiente - n.tomada, 0);
  UPDATE vel_renglonordventa SET rovCantidadTomada = 0 WHERE odvOrdenVentaId = pOrdenId;
END$$

-- An order's lines, the list 'renglones' loaded by setXmlFilas, and the header sent with them,
-- checked before anything is written against what the server computes (shared/renglones_cadena.sql),
-- with no slack: pCodigo 0, -35 a line whose net price, price with taxes, amount or total is not
-- the chain's (price less discount, less bonus, plus surcharge, each to the cent; the amount the
-- quantity times it; the taxes of document type 1), or whose quantity, price or percentages
-- cannot make a line; -36 a header whose bonus is not from 0 to under 100 %, whose subtotal is not
-- the sum of the lines' amounts or whose total is not the sum of their totals (the order keeps its
-- bonus beside the total, never inside it). Each line in the currency it is priced in, as the
-- order object adds them.
CREATE OR REPLACE PROCEDURE setNotaPedidoControlar(IN pSubTotal DECIMAL(19,4), IN pBonif DECIMAL(19,4),
    IN pMonto DECIMAL(19,4), OUT pCodigo INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  CALL setCadenaControlar('renglones', 1, pSubTotal, pBonif, pMonto, pCodigo);
END$$

-- Writes the lines of the list 'renglones' (OrderLinesXml, loaded by setXmlFilas) under an
-- order. A line naming an earlier line takes over its pending quantity; pResultado answers 0,
-- or -3 when an earlier line is unknown, belongs to this order or has nothing pending (its
-- amounts are checked before, by setNotaPedidoControlar).
CREATE OR REPLACE PROCEDURE setNotaPedidoRenglones(IN pOrdenId INT, OUT pResultado INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
proc: BEGIN
  DECLARE vFin INT DEFAULT 0;
  DECLARE vXml LONGTEXT;
  DECLARE vOrigen INT;
  DECLARE vCant DECIMAL(19,4);
  DECLARE vPend DECIMAL(19,4);
  DECLARE vOrdenOrigen INT;
  DECLARE vMoneda INT;
  DECLARE vOferta INT;
  DECLARE cur CURSOR FOR SELECT xfXml FROM tmpXmlFilas WHERE xfLista = 'renglones' ORDER BY xfNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  SET pResultado = 0;
  OPEN cur;
  lazo: LOOP
    FETCH cur INTO vXml;
    IF vFin = 1 THEN LEAVE lazo; END IF;
    SET vOrigen = NULLIF(fnXmlEntero(vXml, 'idRengNP'), 0);
    SET vCant = IFNULL(fnXmlDecimal(vXml, 'Cantidad'), 0);
    SET vMoneda = NULLIF(fnXmlEntero(vXml, 'monMonedasId'), 0);
    SET vOferta = NULLIF(fnXmlEntero(vXml, 'pofpOfertaProductoId'), 0);
    SET vPend = 0;
    IF vOrigen IS NOT NULL THEN
      SET vOrdenOrigen = NULL;
      SELECT odvOrdenVentaId, rovCantidad - rovCantidadEnvio - rovCantidadPendiente INTO vOrdenOrigen, vPend
        FROM vel_renglonordventa WHERE rovRenglonOrdVentaId = vOrigen AND rovAnulado = 0 FOR UPDATE;
      IF vOrdenOrigen IS NULL OR vOrdenOrigen = pOrdenId OR vPend <= 0 THEN
        SET pResultado = -3;
        LEAVE proc;
      END IF;
      SET vPend = LEAST(vPend, GREATEST(vCant, 0));
      UPDATE vel_renglonordventa SET rovCantidadPendiente = rovCantidadPendiente + vPend
       WHERE rovRenglonOrdVentaId = vOrigen;
    END IF;
    INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, rovDto, rovBon, rovRec,
                                     rovPRECIODTOBONIVA, rovPRECIOUIVA, rovSubTotal, rovTotal, rovComision, rovCosto,
                                     rovRentDeseada, ofpOfertaProductoId, monMonedasId, rovCotiz, rovRenglonOrigenId,
                                     rovCantidadTomada)
    VALUES (pOrdenId, fnXmlEntero(vXml, 'ProductoID'), vCant, IFNULL(fnXmlDecimal(vXml, 'PrecioU'), 0),
            IFNULL(fnXmlDecimal(vXml, 'Dto'), 0), IFNULL(fnXmlDecimal(vXml, 'Bon'), 0), IFNULL(fnXmlDecimal(vXml, 'Rec'), 0),
            IFNULL(fnXmlDecimal(vXml, 'PUCDto'), 0), IFNULL(fnXmlDecimal(vXml, 'PUCImp'), 0),
            IFNULL(fnXmlDecimal(vXml, 'SubTotal'), 0), IFNULL(fnXmlDecimal(vXml, 'TOTAL'), 0),
            IFNULL(fnXmlDecimal(vXml, 'Comision'), 0), IFNULL(fnXmlDecimal(vXml, 'PrecioCompra'), 0),
            fnXmlDecimal(vXml, 'RentDeseada'), vOferta, vMoneda,
            IFNULL((SELECT monCotiza FROM vel_monedas WHERE monMonedasId = vMoneda), 1), vOrigen, vPend);
  END LOOP;
  CLOSE cur;
END$$

-- Writes the lines of the list 'codigos' (product code, quantity and discount per row) under an
-- order, priced from the price list: list price less the discount (two decimals), the
-- product's taxes for document type 1 (the price with them and the line's total to the cent,
-- as the order window stores a line), cost and wanted profit of the list. Rows without
-- quantity are left out. Then the order's amounts are the sums of its lines. pResultado answers
-- 0, -2 naming the code in pProdDesconocido when a code is unknown or not in the list, or -35
-- naming it when its quantity is below 0 or its discount below 0 or of 100 % or more.
CREATE OR REPLACE PROCEDURE setNotaPedidoRenglonesPorCodigo(IN pOrdenId INT, IN pListaId INT, OUT pResultado INT,
                                                            OUT pProdDesconocido VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
proc: BEGIN
  DECLARE vFin INT DEFAULT 0;
  DECLARE vXml LONGTEXT;
  DECLARE vCodigo VARCHAR(100);
  DECLARE vProd INT;
  DECLARE vCant DECIMAL(19,4);
  DECLARE vDto DECIMAL(19,4);
  DECLARE vPrecio DECIMAL(19,4);
  DECLARE vCosto DECIMAL(19,4);
  DECLARE vRent DECIMAL(19,4);
  DECLARE vNeto DECIMAL(19,4);
  DECLARE vSub DECIMAL(19,4);
  DECLARE vEnLista INT;
  DECLARE cur CURSOR FOR SELECT xfXml FROM tmpXmlFilas WHERE xfLista = 'codigos' ORDER BY xfNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  SET pResultado = 0, pProdDesconocido = NULL;
  OPEN cur;
  lazo: LOOP
    FETCH cur INTO vXml;
    IF vFin = 1 THEN LEAVE lazo; END IF;
    SET vCodigo = TRIM(IFNULL(fnXmlTexto(vXml, 'CodProd'), ''));
    SET vCant = IFNULL(fnXmlDecimal(vXml, 'Cantidad'), 0);
    SET vDto = IFNULL(fnXmlDecimal(vXml, 'Dto'), 0);
    IF vCant = 0 THEN ITERATE lazo; END IF;
    -- A quantity below 0 or a discount below 0 or of 100 % or more makes no line (-35).
    IF vCant < 0 OR vDto < 0 OR vDto >= 100 THEN
      SET pResultado = -35, pProdDesconocido = LEFT(vCodigo, 100);
      LEAVE proc;
    END IF;
    SET vProd = fnProductoIdPorCodigo(vCodigo);
    SET vEnLista = 0;
    IF vProd IS NOT NULL THEN
      SELECT COUNT(*), MAX(cp.crpPrecio), MAX(p.prdPrecioCompraConDto), MAX(cp.cprRecargo)
        INTO vEnLista, vPrecio, vCosto, vRent
        FROM vel_catalogoproducto cp JOIN vel_productos p ON p.prdProductoId = cp.prdProductoId
       WHERE cp.cloCatalogoId = pListaId AND cp.prdProductoId = vProd;
    END IF;
    IF vProd IS NULL OR vEnLista = 0 THEN
      SET pResultado = -2, pProdDesconocido = LEFT(vCodigo, 100);
      LEAVE proc;
    END IF;
    -- The order's chain (shared/renglones_cadena.sql), as a line typed in the window.
    SET vNeto = fnCadenaNeto(vPrecio, vDto, 0, 0);
    SET vSub = fnConIvaSubTotal(vCant, vNeto);
    INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, rovDto, rovPRECIODTOBONIVA,
                                     rovPRECIOUIVA, rovSubTotal, rovTotal, rovCosto, rovRentDeseada)
    VALUES (pOrdenId, vProd, vCant, vPrecio, vDto, vNeto, ROUND(fnCadenaConImpuestos(vProd, 1, vNeto), 2), vSub,
            ROUND(fnCadenaConImpuestos(vProd, 1, vSub), 2), IFNULL(vCosto, 0), vRent);
  END LOOP;
  CLOSE cur;
  UPDATE vel_ordenventa o
     SET o.odvSubTotal = (SELECT IFNULL(SUM(rovSubTotal), 0) FROM vel_renglonordventa WHERE odvOrdenVentaId = pOrdenId),
         o.odvMonto = (SELECT IFNULL(SUM(rovTotal), 0) FROM vel_renglonordventa WHERE odvOrdenVentaId = pOrdenId)
   WHERE o.odvOrdenVentaId = pOrdenId;
END$$

-- The reason of the first guard that refuses a change to the order: 1 partly invoiced, 2
-- printed, 3 annulled; 0 when the order may change.
CREATE OR REPLACE FUNCTION fnNotaPedidoBloqueo(pOrdenId INT) RETURNS INT
  READS SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM vel_renglonordventa WHERE odvOrdenVentaId = pOrdenId AND rovCantidadEnvio > 0) THEN
    RETURN 1;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId AND odvFechaImpresion IS NOT NULL) THEN
    RETURN 2;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId AND odvAnulada = 1) THEN
    RETURN 3;
  END IF;
  RETURN 0;
END$$

-- ---------------------------------------------------------------------------------------------
-- Saving, editing, annulling and deleting.

-- A new order: -1 the header, -2 the lines, -3 a pending link or a state outside 0 to 2;
-- -35 a line or -36 the header that does not add up (setNotaPedidoControlar); -20 without the right.
CREATE OR REPLACE PROCEDURE addVentaNotaPedido(IN pvenVendedorId INT, IN intTransporteId INT, IN pcliClienteId INT,
    IN podvFechaEntrega VARCHAR(100), IN RenglonesXML LONGTEXT, IN Nota LONGTEXT, IN podvMonto DECIMAL(19,4),
    IN podvBonif DECIMAL(19,4), IN podvSubTotal DECIMAL(19,4), IN intListaId INT, IN intSucId INT, IN intEstadoId INT,
    IN strLog VARCHAR(2000), IN podvPasoAutorizacion INT, IN pmavMotivoId INT, IN pTieneOfertas INT, IN pAcuerdoId INT,
    IN podvMoneda INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- a quote's conversion holds its own
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vId INT;
  DECLARE vRes INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnVentasNotaPedidoCargar') OR fnSesionTieneMenu('mnVentasNotaPedidoCargarMonedas')
          OR fnSesionTieneMenu('mnPresupuestoTransformar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(intEstadoId, -1) NOT IN (0, 1, 2) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('renglones', RenglonesXML, 'File');
  CALL setNotaPedidoControlar(podvSubTotal, podvBonif, podvMonto, vRes);
  IF vRes <> 0 THEN
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_ordenventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, traTransporteId, odvFecha, odvFechaEntrega, odvNota,
                              odvListaPreciosId, acuAcuerdoId, odvMoneda, odvSubTotal, odvBonif, odvMonto, odvTieneOfertas,
                              odvEstadoId, mavMotivoId, odvPasoAutorizacion, odvSucCrea)
  VALUES (pcliClienteId, NULLIF(pvenVendedorId, 0), NULLIF(intTransporteId, 0), CURDATE(), STR_TO_DATE(podvFechaEntrega, '%Y%m%d'),
          Nota, NULLIF(intListaId, 0), NULLIF(pAcuerdoId, 0), IFNULL(podvMoneda, 0), IFNULL(podvSubTotal, 0),
          IFNULL(podvBonif, 0), IFNULL(podvMonto, 0), IFNULL(pTieneOfertas, 0), intEstadoId, NULLIF(pmavMotivoId, 0),
          IFNULL(podvPasoAutorizacion, 0), intSucId);
  SET vId = LAST_INSERT_ID(), vCodigo = -2;
  CALL setNotaPedidoRenglones(vId, vRes);
  IF vRes <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  IF TRIM(IFNULL(strLog, '')) <> '' THEN
    INSERT INTO vel_ordenventalog (odvOrdenVentaId, odlUsuario, odlDesc) VALUES (vId, fnLoginSesion(), strLog);
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- An edited order: its lines are replaced (the pending quantities they took given back first).
-- -1 when it fails or a guard refuses it (invoiced, printed, annulled), -3 a pending link or a
-- state outside 0 to 2, -35 a line or -36 the header that does not add up (setNotaPedidoControlar);
-- -20 without the right.
CREATE OR REPLACE PROCEDURE updateVentaNotaPedido(IN intPedId INT, IN RenglonesXML LONGTEXT, IN odvMonto DECIMAL(19,4),
    IN odvBonif DECIMAL(19,4), IN odvSubTotal DECIMAL(19,4), IN nota LONGTEXT, IN intEstadoId INT, IN strLog VARCHAR(2000),
    IN ListaId INT, IN pmavMotivoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vRes INT;
  DECLARE vExiste INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnVentasNotaPedidoModificar') OR fnSesionTieneMenu('mnVentasNotaPedidoCargar')
          OR fnSesionTieneMenu('mnVentasNotaPedidoCargarMonedas')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF IFNULL(intEstadoId, -1) NOT IN (0, 1, 2) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('renglones', RenglonesXML, 'File');
  CALL setNotaPedidoControlar(odvSubTotal, odvBonif, odvMonto, vRes);
  IF vRes <> 0 THEN
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT COUNT(*) INTO vExiste FROM vel_ordenventa WHERE odvOrdenVentaId = intPedId FOR UPDATE;
  IF vExiste = 0 OR fnNotaPedidoBloqueo(intPedId) <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setNotaPedidoDevolverPendientes(intPedId);
  DELETE FROM vel_renglonordventa WHERE odvOrdenVentaId = intPedId;
  CALL setNotaPedidoRenglones(intPedId, vRes);
  IF vRes <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vRes AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_ordenventa o
     SET o.odvMonto = IFNULL(odvMonto, 0), o.odvBonif = IFNULL(odvBonif, 0), o.odvSubTotal = IFNULL(odvSubTotal, 0),
         o.odvNota = nota, o.odvEstadoId = intEstadoId, o.odvListaPreciosId = NULLIF(ListaId, 0),
         o.mavMotivoId = NULLIF(pmavMotivoId, 0)
   WHERE o.odvOrdenVentaId = intPedId;
  IF TRIM(IFNULL(strLog, '')) <> '' THEN
    INSERT INTO vel_ordenventalog (odvOrdenVentaId, odlUsuario, odlDesc) VALUES (intPedId, fnLoginSesion(), strLog);
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT intPedId AS Resultado;
END$$

-- Annuls an order and the listed lines (OrderLineIdsXml), giving back the pending quantities its
-- lines took. Answers the order id; -1 when it fails, -2 when part of it was invoiced, -3 when it
-- was annulled already; -20 without the right.
CREATE OR REPLACE PROCEDURE anularVentasNotaPedido(IN pOrdenId INT, IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vAnulada INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasNotaPedidoAnular') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('anular', RenglonesXML, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT odvAnulada INTO vAnulada FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId FOR UPDATE;
  IF vAnulada IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vAnulada = 1 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonordventa WHERE odvOrdenVentaId = pOrdenId AND rovCantidadEnvio > 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setNotaPedidoDevolverPendientes(pOrdenId);
  UPDATE vel_renglonordventa r JOIN tmpXmlFilas x ON x.xfLista = 'anular'
     SET r.rovAnulado = 1
   WHERE r.odvOrdenVentaId = pOrdenId AND r.rovRenglonOrdVentaId = fnXmlEntero(x.xfXml, 'RenglonOrdVentaId');
  UPDATE vel_ordenventa SET odvAnulada = 1 WHERE odvOrdenVentaId = pOrdenId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pOrdenId AS Resultado;
END$$

-- Deletes an order; the three guards are checked again here, in their order: -1 partly invoiced,
-- -2 printed, -3 annulled, -4 not found or failed; -20 without the right.
CREATE OR REPLACE PROCEDURE getVentasEliminarNotasDePedidos(IN pOrdenId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vExiste INT;
  DECLARE vBloqueo INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -4 AS Resultado;
  END;
  IF NOT (fnSesionTieneMenu('mnVentasNotaPedidoEditar') OR fnSesionTieneMenu('mnVentasNotaPedidoModificar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT COUNT(*) INTO vExiste FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId FOR UPDATE;
  SET vBloqueo = fnNotaPedidoBloqueo(pOrdenId);
  IF vExiste = 0 OR vBloqueo <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT IF(vExiste = 0, -4, -vBloqueo) AS Resultado;
    LEAVE proc;
  END IF;
  CALL setNotaPedidoDevolverPendientes(pOrdenId);
  DELETE FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pOrdenId AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getQtyNotaPedidoProductosEnviadosByNpID(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_renglonordventa WHERE odvOrdenVentaId = pOrdenId AND rovCantidadEnvio > 0;
END$$

CREATE OR REPLACE PROCEDURE checkQtyNotaPedidoImpresaByNpID(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId AND odvFechaImpresion IS NOT NULL;
END$$

CREATE OR REPLACE PROCEDURE checkQtyNotaPedidoAnuladaByNpID(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS Cant FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId AND odvAnulada = 1;
END$$

-- The report window's print of an order stamps its print date (the first print only); -1 for an
-- order that does not exist or is annulled, -2 for one held for its profitability or its
-- customer's credit (state 1 or 2) until the authorisation desk decides it.
CREATE OR REPLACE PROCEDURE setFechaImpresionNotaPedido(IN pOrdenId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT (fnSesionTieneMenu('mnVentasNotaPedidoImprimir') OR fnSesionTieneMenu('mnVentasNotaPedidoReImprimir')
          OR fnSesionTieneMenu('mnVentasNotaPedidoCargar') OR fnSesionTieneMenu('mnVentasNotaPedidoCargarMonedas')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId AND odvAnulada = 0) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId AND odvEstadoId IN (1, 2) AND odvPasoAutorizacion = 0) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_ordenventa SET odvFechaImpresion = NOW()
   WHERE odvOrdenVentaId = pOrdenId AND odvFechaImpresion IS NULL AND odvAnulada = 0;
  SELECT pOrdenId AS Resultado;
END$$

-- A request for the authorisation of an order: the reason goes to its log; an order that is not
-- held yet becomes held by the credit check with the given motive.
CREATE OR REPLACE PROCEDURE setNotaVentaSolicitarAutorizacion(IN pOrdenId INT, IN pMotivo VARCHAR(2000), IN pMotivoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT (fnSesionTieneMenu('mnVentasNotaPedidoImprimir') OR fnSesionTieneMenu('mnVentasNotaPedidoReImprimir')
          OR fnSesionTieneMenu('mnVentasNotaPedidoCargar') OR fnSesionTieneMenu('mnVentasNotaPedidoCargarMonedas')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_ordenventa
     SET odvEstadoId = IF(odvEstadoId = 0, 1, odvEstadoId),
         mavMotivoId = IF(IFNULL(pMotivoId, 0) > 0, pMotivoId, mavMotivoId)
   WHERE odvOrdenVentaId = pOrdenId AND odvAnulada = 0;
  IF ROW_COUNT() = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_ordenventalog (odvOrdenVentaId, odlUsuario, odlDesc) VALUES (pOrdenId, fnLoginSesion(), LEFT(pMotivo, 2000));
  IF vPropia THEN COMMIT; END IF;
  SELECT pOrdenId AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Reading orders.

CREATE OR REPLACE PROCEDURE getVentasNotasDePedidoById(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT odvOrdenVentaId, cliClienteId, odvMonto, venVendedorId, odvFecha, odvEstadoId, odvPasoAutorizacion, mavMotivoId
    FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosToEdit(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT o.cliClienteId, o.venVendedorId, IFNULL(o.traTransporteId, 0) AS traTransporteId, o.odvTieneOfertas,
         IFNULL(o.odvListaPreciosId, 0) AS odvListaPreciosId, IFNULL(k.cloNombre, '') AS cloNombre, o.odvSucCrea,
         o.odvFechaEntrega, o.odvMonto, o.odvBonif, o.odvNota, o.odvSubTotal, IFNULL(o.acuAcuerdoId, 0) AS acuAcuerdoId
    FROM vel_ordenventa o LEFT JOIN vel_catalogo k ON k.cloCatalogoId = o.odvListaPreciosId
   WHERE o.odvOrdenVentaId = pOrdenId;
END$$

-- The lines of an order in their order; the earlier line each comes from and its commission
-- too, so that an edited order keeps them.
CREATE OR REPLACE PROCEDURE getRenglonesPedidoByPedidoId(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rovRenglonOrdVentaId, r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo,
         r.rovPrecio, r.rovDto, r.rovBon, r.rovRec, r.rovPRECIODTOBONIVA, r.rovPRECIOUIVA, r.rovSubTotal, r.rovTotal,
         r.rovCosto, IFNULL(r.rovRentDeseada, 0) AS rovRentDeseada, r.rovCotiz AS Cotiz, r.rovCantidad,
         IFNULL(r.ofpOfertaProductoId, 0) AS ofpOfertaProductoId, IFNULL(r.monMonedasId, 0) AS MonedaIdReng,
         IFNULL(m.monDescrip, '') AS monDescrip, IFNULL(r.monMonedasId, 0) AS monMonedasId, r.rovComision,
         IFNULL(r.rovRenglonOrigenId, 0) AS rovRenglonOrigenId
    FROM vel_renglonordventa r
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_monedas m ON m.monMonedasId = r.monMonedasId
   WHERE r.odvOrdenVentaId = pOrdenId
   ORDER BY r.rovRenglonOrdVentaId;
END$$

-- The order searches. Customer 0 and branch 0 stand for all; the currency flag picks peso (0)
-- or foreign-currency (1) orders; the action mode picks the orders the action applies to:
-- 2 and 3 (modify, delete) neither printed, annulled nor invoiced in part; 4 (print) not
-- annulled and not printed; 5 (annul) not annulled; 6 (reprint) printed and not annulled.
CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosLista(IN pCliente INT, IN pAccion INT, IN pSucursal INT, IN pMoneda INT,
    IN pTipo INT, IN pDesde DATE, IN pHasta DATE, IN pNroDesde INT, IN pNroHasta INT, IN pUsuario VARCHAR(80), IN pUltimas INT)
  READS SQL DATA
BEGIN
  SELECT o.odvOrdenVentaId, o.audFecCrea, o.odvFechaImpresion, o.odvMonto, IFNULL(o.audUser, '') AS audUser,
         IFNULL(s.sucDescript, '') AS sucDescript, IFNULL(e.odeDesc, '') AS odeDesc
    FROM vel_ordenventa o
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = o.odvSucCrea
    LEFT JOIN vel_ordenventaestado e ON e.odeEstadoId = o.odvEstadoId
   WHERE (IFNULL(pCliente, 0) = 0 OR o.cliClienteId = pCliente)
     AND (IFNULL(pSucursal, 0) = 0 OR o.odvSucCrea = pSucursal)
     AND o.odvMoneda = IF(IFNULL(pMoneda, 0) <> 0, 1, 0)
     AND o.odvModelo = 0
     AND CASE
           WHEN pAccion IN (2, 3) THEN o.odvAnulada = 0 AND o.odvFechaImpresion IS NULL
                AND NOT EXISTS (SELECT 1 FROM vel_renglonordventa r WHERE r.odvOrdenVentaId = o.odvOrdenVentaId AND r.rovCantidadEnvio > 0)
           WHEN pAccion = 4 THEN o.odvAnulada = 0 AND o.odvFechaImpresion IS NULL
           WHEN pAccion = 5 THEN o.odvAnulada = 0
           WHEN pAccion = 6 THEN o.odvAnulada = 0 AND o.odvFechaImpresion IS NOT NULL
           ELSE 1 END
     AND CASE pTipo
           WHEN 1 THEN DATE(o.audFecCrea) BETWEEN pDesde AND pHasta
           WHEN 2 THEN DATE(o.odvFechaImpresion) BETWEEN pDesde AND pHasta
           WHEN 3 THEN o.odvOrdenVentaId BETWEEN pNroDesde AND pNroHasta
           WHEN 4 THEN o.audUser = pUsuario
           ELSE 1 END
   ORDER BY o.odvOrdenVentaId DESC
   LIMIT pUltimas;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosUltimas(IN pCliente INT, IN pCant INT, IN pAccion INT, IN pSucursal INT,
    IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasNotasDePedidosLista(pCliente, pAccion, pSucursal, pMoneda, 0, NULL, NULL, NULL, NULL, NULL,
                                    GREATEST(IFNULL(pCant, 0), 0));
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosByDate(IN pCliente INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pPorCreacion INT, IN pAccion INT, IN pSucursal INT, IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasNotasDePedidosLista(pCliente, pAccion, pSucursal, pMoneda, IF(pPorCreacion = 1, 1, 2),
                                    STR_TO_DATE(pDesde, '%Y%m%d'), STR_TO_DATE(pHasta, '%Y%m%d'), NULL, NULL, NULL, 2147483647);
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosPorNro(IN pCliente INT, IN pDesde INT, IN pHasta INT, IN pAccion INT,
    IN pSucursal INT, IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasNotasDePedidosLista(pCliente, pAccion, pSucursal, pMoneda, 3, NULL, NULL, pDesde, pHasta, NULL, 2147483647);
END$$

CREATE OR REPLACE PROCEDURE getVentasNotasDePedidosByUsuarios(IN pCliente INT, IN pUsuario VARCHAR(80), IN pAccion INT,
    IN pSucursal INT, IN pMoneda INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasNotasDePedidosLista(pCliente, pAccion, pSucursal, pMoneda, 4, NULL, NULL, NULL, NULL, pUsuario, 2147483647);
END$$

-- ---------------------------------------------------------------------------------------------
-- Pending lines and model orders.

CREATE OR REPLACE PROCEDURE getVentaProductosPendientesByNPId(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rovRenglonOrdVentaId, r.prdProductoId, IFNULL(p.prdCodigo, '') AS prdCodigo, p.prdNroCodigo, p.prdNombre,
         r.rovCantidad - r.rovCantidadEnvio - r.rovCantidadPendiente AS Qtty, r.rovPrecio, r.rovDto, r.rovBon, r.rovRec,
         r.rovPRECIODTOBONIVA, r.rovPRECIOUIVA, IFNULL(k.crpComision, 0) AS prdComision, r.rovSubTotal, r.rovTotal,
         IFNULL(r.ofpOfertaProductoId, 0) AS ofpOfertaProductoId, IFNULL(r.monMonedasId, 0) AS monMonedasId,
         IFNULL(m.monDescrip, '') AS monDescrip, IFNULL(m.monCotizaOficial, 1) AS monCotizaOficial, r.rovCosto
    FROM vel_renglonordventa r
    JOIN vel_ordenventa o ON o.odvOrdenVentaId = r.odvOrdenVentaId
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    LEFT JOIN vel_monedas m ON m.monMonedasId = r.monMonedasId
    LEFT JOIN vel_catalogoproducto k ON k.cloCatalogoId = o.odvListaPreciosId AND k.prdProductoId = r.prdProductoId
   WHERE r.odvOrdenVentaId = pOrdenId AND o.odvAnulada = 0 AND r.rovAnulado = 0
     AND r.rovCantidad - r.rovCantidadEnvio - r.rovCantidadPendiente > 0
   ORDER BY r.rovRenglonOrdVentaId;
END$$

-- Whether the user may sell from the list of an earlier order: 1 when the order has no list or
-- the list's profit is at least the salesman's minimum profit; 0 otherwise.
CREATE OR REPLACE PROCEDURE getVentasVericarListaUsuario(IN pOrdenId INT, IN pMinimo DECIMAL(19,4))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IF(o.odvListaPreciosId IS NULL OR IFNULL(k.cloRecargo, 0) >= IFNULL(pMinimo, 0), 1, 0) AS Permitido
    FROM vel_ordenventa o LEFT JOIN vel_catalogo k ON k.cloCatalogoId = o.odvListaPreciosId
   WHERE o.odvOrdenVentaId = pOrdenId;
END$$

-- Copies a model order (its header and lines) to a customer as a new order of today.
CREATE OR REPLACE PROCEDURE addVentaInicial(IN pcliClienteId INT, IN pOrdenId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionTieneMenu('mnVentasNotaPedidoInicial') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_ordenventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, traTransporteId, odvFecha, odvFechaEntrega, odvNota,
                              odvListaPreciosId, odvMoneda, odvSubTotal, odvBonif, odvMonto, odvTieneOfertas, odvEstadoId,
                              odvSucCrea)
  SELECT pcliClienteId, venVendedorId, traTransporteId, CURDATE(), CURDATE(), odvNota, odvListaPreciosId, odvMoneda,
         odvSubTotal, odvBonif, odvMonto, odvTieneOfertas, 0, odvSucCrea
    FROM vel_ordenventa WHERE odvOrdenVentaId = pOrdenId;
  IF ROW_COUNT() = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovPrecio, rovDto, rovBon, rovRec,
                                   rovPRECIODTOBONIVA, rovPRECIOUIVA, rovSubTotal, rovTotal, rovComision, rovCosto,
                                   rovRentDeseada, ofpOfertaProductoId, monMonedasId, rovCotiz)
  SELECT vId, prdProductoId, rovCantidad, rovPrecio, rovDto, rovBon, rovRec, rovPRECIODTOBONIVA, rovPRECIOUIVA,
         rovSubTotal, rovTotal, rovComision, rovCosto, rovRentDeseada, ofpOfertaProductoId, monMonedasId, rovCotiz
    FROM vel_renglonordventa WHERE odvOrdenVentaId = pOrdenId AND rovAnulado = 0 ORDER BY rovRenglonOrdVentaId;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Orders made on the server from product codes.

-- One order from a block of a workbook sheet (ExcelOrderLinesXml), priced from the list (the
-- customer's list when none is given). intNotaId: the new id; -1 the header, -2 a code that is
-- unknown or not in the list, -3 no list, -35 a line of a quantity below 0 or a discount below 0 or of
-- 100 % or more, -36 a bonus outside 0 to under 100 %; -20 without the right.
CREATE OR REPLACE PROCEDURE addVentaNotaPedidoExcel(IN venVendedorId INT, IN intTransporteId INT, IN cliClienteId INT,
    IN odvFechaEntrega VARCHAR(100), IN RenglonesXML LONGTEXT, IN Nota LONGTEXT, IN odvMonto DECIMAL(19,4),
    IN odvBonif DECIMAL(19,4), IN odvSubTotal DECIMAL(19,4), IN intListaId INT, OUT intNotaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vId INT;
  DECLARE vRes INT;
  DECLARE vLista INT;
  DECLARE vDesconocido VARCHAR(100);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNotaId = vCodigo;
  END;
  IF NOT fnSesionTieneMenu('mnVentasNotaPedidoCargarExcel') THEN
    SET intNotaId = -20;
    LEAVE proc;
  END IF;
  SET vLista = IF(IFNULL(intListaId, 0) <> 0, intListaId,
                  (SELECT c.cliListaPrecios FROM vel_clientes c WHERE c.cliClienteId = cliClienteId));
  IF vLista IS NULL THEN
    SET intNotaId = -3;
    LEAVE proc;
  END IF;
  IF odvBonif IS NOT NULL AND (odvBonif < 0 OR odvBonif >= 100) THEN  -- a bonus from 0 to under 100 %
    SET intNotaId = -36;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('codigos', RenglonesXML, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_ordenventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SET intNotaId = vPrevio; LEAVE proc; END IF;
  INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, traTransporteId, odvFecha, odvFechaEntrega, odvNota,
                              odvListaPreciosId, odvBonif, odvEstadoId, odvSucCrea)
  VALUES (cliClienteId, NULLIF(venVendedorId, 0), NULLIF(intTransporteId, 0), CURDATE(),
          STR_TO_DATE(odvFechaEntrega, '%Y%m%d'), Nota, vLista, IFNULL(odvBonif, 0), 0, fnSucursalSesion());
  SET vId = LAST_INSERT_ID(), vCodigo = -2;
  CALL setNotaPedidoRenglonesPorCodigo(vId, vLista, vRes, vDesconocido);
  IF vRes <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNotaId = vRes;
    LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SET intNotaId = vId;
END$$

-- One order from a mobile-module file: <ROOT> with one File row per line (CodProd, Cantidad,
-- optional Dto), priced from the customer's list. strNotasId: the new order's id as text, or a
-- Spanish text that says why nothing was stored.
CREATE OR REPLACE PROCEDURE addVentaNotaPedidoMovil(IN cliClienteId INT, IN RenglonesXML LONGTEXT, IN FileName VARCHAR(4000),
    OUT strNotasId VARCHAR(4000))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE vRes INT;
  DECLARE vLista INT;
  DECLARE vVendedor INT;
  DECLARE vDesconocido VARCHAR(100);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SET strNotasId = CONCAT('Error al procesar el archivo: ', IFNULL(FileName, ''));
  END;
  IF NOT fnSesionTieneMenu('mnVentasNotaPedidoCargarDesdeMovil') THEN
    SET strNotasId = CONCAT('Sin permiso para cargar el archivo: ', IFNULL(FileName, ''));
    LEAVE proc;
  END IF;
  SELECT c.cliListaPrecios, c.venVendedorId INTO vLista, vVendedor FROM vel_clientes c WHERE c.cliClienteId = cliClienteId;
  IF vLista IS NULL THEN
    SET strNotasId = CONCAT('Error al procesar el archivo: ', IFNULL(FileName, ''), ' (cliente sin lista de precios)');
    LEAVE proc;
  END IF;
  IF fnXmlCantFilas(RenglonesXML, 'File') = 0 THEN
    SET strNotasId = CONCAT('Error al procesar el archivo: ', IFNULL(FileName, ''), ' (sin renglones)');
    LEAVE proc;
  END IF;
  CALL setXmlFilas('codigos', RenglonesXML, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_ordenventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SET strNotasId = CAST(vPrevio AS CHAR); LEAVE proc; END IF;
  INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvFechaEntrega, odvListaPreciosId, odvEstadoId,
                              odvArchivo, odvSucCrea)
  VALUES (cliClienteId, vVendedor, CURDATE(), CURDATE(), vLista, 0, LEFT(FileName, 255), fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  CALL setNotaPedidoRenglonesPorCodigo(vId, vLista, vRes, vDesconocido);
  IF vRes <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET strNotasId = CONCAT('Error al procesar el archivo: ', IFNULL(FileName, ''),
                            IF(vRes = -35, ' (cantidad o descuento no válido: ', ' (código desconocido: '),
                            IFNULL(vDesconocido, ''), ')');
    LEAVE proc;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SET strNotasId = CAST(vId AS CHAR);
END$$

-- ---------------------------------------------------------------------------------------------
-- Cost review of a held order.

-- The lines whose subtotal falls short of their cost plus the wanted profit.
CREATE OR REPLACE PROCEDURE getVentasNotaVentaRentabilidadSuperada(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rovRenglonOrdVentaId
    FROM vel_renglonordventa r
   WHERE r.odvOrdenVentaId = pOrdenId AND r.rovAnulado = 0
     AND r.rovSubTotal < ROUND(r.rovCosto * r.rovCantidad * (1 + IFNULL(r.rovRentDeseada, 0) / 100), 2);
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaVentaRenglonRentSinSup(IN pOrdenId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rovRenglonOrdVentaId, IFNULL(p.prdCodigo, '') AS prdCodigo, p.prdNroCodigo,
         IFNULL((SELECT pp.prpCodigoProveedor FROM vel_productoproveedor pp WHERE pp.prdProductoId = p.prdProductoId
                  ORDER BY pp.prpProductoProveedorId LIMIT 1), '') AS prpCodigoProveedor,
         p.prdNombre, r.rovCosto, r.rovCantidad, IFNULL(r.rovRentDeseada, 0) AS rovRentDeseada,
         ROUND(r.rovCosto * r.rovCantidad * (1 + IFNULL(r.rovRentDeseada, 0) / 100), 2) AS Limite,
         r.rovPRECIODTOBONIVA, r.rovSubTotal, r.prdProductoId
    FROM vel_renglonordventa r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.odvOrdenVentaId = pOrdenId AND r.rovAnulado = 0
   ORDER BY r.rovRenglonOrdVentaId;
END$$

-- Corrected unit costs of the lines of a held order (LineCostsXml): only a supervisor. Answers the
-- number of lines changed (0 or more); -1 when it fails; -20 without the right.
CREATE OR REPLACE PROCEDURE updateVentasNotaVentaRengCostos(IN strXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vCant INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -1 AS Resultado; END;
  IF NOT fnSesionDecideRetenidos() THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setXmlFilas('costos', strXML, 'File');
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_renglonordventa r JOIN tmpXmlFilas x ON x.xfLista = 'costos'
     SET r.rovCosto = fnXmlDecimal(x.xfXml, 'vCosto')
   WHERE r.rovRenglonOrdVentaId = fnXmlEntero(x.xfXml, 'RengID') AND fnXmlDecimal(x.xfXml, 'vCosto') IS NOT NULL;
  SET vCant = ROW_COUNT();
  IF vPropia THEN COMMIT; END IF;
  SELECT vCant AS Resultado;
END$$

DELIMITER ;
