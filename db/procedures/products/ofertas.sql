-- Offers for salesmen: the offer's header, its product rows with their offer prices, its
-- salesmen and its picture; the lists of the offer entry form. The sales side reads current
-- offers through "getVentasOfertasByVendedor" and "getVentasOfertasByVendProdId"
-- (customers/precios.sql), by the ids stored here: an update keeps the id of every row whose
-- product stays in the offer.
DELIMITER $$

-- Every offer for the search list: the title with its validity.
CREATE OR REPLACE PROCEDURE getHerrOfertas()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ofeOfertaId, CONCAT(ofeTitulo, ' (', DATE_FORMAT(ofeFechaDesde, '%d/%m/%Y'), ' - ',
                             DATE_FORMAT(ofeFechaHasta, '%d/%m/%Y'), ')') AS Oferta
    FROM vel_ofertas ORDER BY ofeFechaDesde DESC, ofeOfertaId DESC;
END$$

CREATE OR REPLACE PROCEDURE getHerrOfertasByOfertaID(IN pOfertaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ofeOfertaId, ofeTitulo, ofeDescrip, ofeFechaDesde, ofeFechaHasta, ofePrecio, ofeValor, ofePublicado
    FROM vel_ofertas WHERE ofeOfertaId = pOfertaId;
END$$

-- The offer's rows with the current price data of each product's own supplier.
CREATE OR REPLACE PROCEDURE getHerrProductosOfertaByOfertaId(IN pOfertaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT op.prdProductoId, IFNULL(pp.prpMonedaId, 0) AS prpMonedaId, IFNULL(m.monDescrip, 'PESOS') AS monDescrip,
         IFNULL(pp.prpPrecioMoneda, 0) AS prpPrecioMoneda, IFNULL(pp.prpCotiz, 1) AS prpCotiz,
         IFNULL(pp.prpPrecio, 0) AS prpPrecio, IFNULL(pp.prpDto, 0) AS prpDto, IFNULL(pp.prpDto1, 0) AS prpDto1,
         IFNULL(pp.prpDto2, 0) AS prpDto2, IFNULL(pp.prpDto3, 0) AS prpDto3, IFNULL(pp.prpDto4, 0) AS prpDto4,
         p.prdPrecio, op.ofpRec, op.ofpPrecio, IFNULL(op.ofpDtos, '0') AS ofpDtos, op.ofpCosto, op.ofpOfertaProductoId
    FROM vel_ofertaproducto op
    JOIN vel_productos p ON p.prdProductoId = op.prdProductoId
    LEFT JOIN vel_productoproveedor pp ON pp.prdProductoId = p.prdProductoId AND pp.proProveedorId = p.proProveedorId
    LEFT JOIN vel_monedas m ON m.monMonedasId = pp.prpMonedaId
   WHERE op.ofeOfertaId = pOfertaId
   ORDER BY op.ofpOfertaProductoId;
END$$

CREATE OR REPLACE PROCEDURE getHerrVendedoresOfertaByOfertaId(IN pOfertaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT venVendedorId FROM vel_ofertavendedor WHERE ofeOfertaId = pOfertaId ORDER BY venVendedorId;
END$$

-- Reads the rows text (<File pId vofpRec vofpPrecio vofpDtos vofpCosto pofpOfertaProductoId/>)
-- into tmpOfertaRenglones and the salesmen text (<File FormaID/>) into tmpOfertaVendedores,
-- checking each value: a bad value raises an error. Inner helper of the two saves.
CREATE OR REPLACE PROCEDURE setHerrOfertasLeer(IN pRenglonesXML LONGTEXT, IN pRengXMLVend LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CALL setXmlFilas('ofeRenglones', pRenglonesXML, 'File');
  CALL setXmlFilas('ofeVendedores', pRengXMLVend, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpOfertaRenglones;
  CREATE TEMPORARY TABLE tmpOfertaRenglones (
    prdProductoId INT NOT NULL PRIMARY KEY,
    torNro INT NOT NULL,
    ofpRec DECIMAL(19,4) NOT NULL,
    ofpPrecio DECIMAL(19,4) NOT NULL,
    ofpDtos VARCHAR(100) NULL,
    ofpCosto DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  -- A product listed twice keeps its last row.
  INSERT INTO tmpOfertaRenglones (prdProductoId, torNro, ofpRec, ofpPrecio, ofpDtos, ofpCosto)
    SELECT fnXmlEntero(xfXml, 'pId'), xfNro, IFNULL(fnXmlDecimal(xfXml, 'vofpRec'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'vofpPrecio'), 0), fnXmlTexto(xfXml, 'vofpDtos'),
           IFNULL(fnXmlDecimal(xfXml, 'vofpCosto'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'ofeRenglones' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE torNro = VALUES(torNro), ofpRec = VALUES(ofpRec), ofpPrecio = VALUES(ofpPrecio),
                            ofpDtos = VALUES(ofpDtos), ofpCosto = VALUES(ofpCosto);
  DROP TEMPORARY TABLE IF EXISTS tmpOfertaVendedores;
  CREATE TEMPORARY TABLE tmpOfertaVendedores (venVendedorId INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpOfertaVendedores (venVendedorId)
    SELECT fnXmlEntero(xfXml, 'FormaID') FROM tmpXmlFilas WHERE xfLista = 'ofeVendedores' ORDER BY xfNro;
END$$

-- Writes the offer's rows and salesmen from the temporary tables: a product already in the
-- offer keeps its row (and the id sales lines point to), a new one gets a row; the salesmen
-- replace the stored ones. Inner writer of the two saves.
CREATE OR REPLACE PROCEDURE setHerrOfertasGrabar(IN pOfertaId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  SET @qvOfeCodigo = -2;
  INSERT INTO vel_ofertaproducto (ofeOfertaId, prdProductoId, ofpRec, ofpPrecio, ofpDtos, ofpCosto)
    SELECT pOfertaId, prdProductoId, ofpRec, ofpPrecio, ofpDtos, ofpCosto FROM tmpOfertaRenglones ORDER BY torNro
    ON DUPLICATE KEY UPDATE ofpRec = VALUES(ofpRec), ofpPrecio = VALUES(ofpPrecio), ofpDtos = VALUES(ofpDtos),
                            ofpCosto = VALUES(ofpCosto);
  SET @qvOfeCodigo = -4;
  DELETE FROM vel_ofertavendedor WHERE ofeOfertaId = pOfertaId;
  INSERT INTO vel_ofertavendedor (ofeOfertaId, venVendedorId)
    SELECT pOfertaId, venVendedorId FROM tmpOfertaVendedores ORDER BY venVendedorId;
END$$

-- A new offer. Result: its id; -1 the header (no title, a date that is no date), -2 a row
-- (a product that does not exist, a value that is no number), -3 the end before the start,
-- -4 a salesman that does not exist, -20 no right.
CREATE OR REPLACE PROCEDURE addHerrOfertas(IN ptitulo VARCHAR(256), IN pdescrip VARCHAR(2000), IN pfechadesde VARCHAR(8),
    IN pfechahasta VARCHAR(8), IN pprecio INT, IN pvalor DECIMAL(19,4), IN pRenglonesXML LONGTEXT,
    IN pRengXMLVend LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE vDesde, vHasta DATE;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvOfeCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnHerrOfertasNueva') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvOfeCodigo = -1;
  IF TRIM(IFNULL(ptitulo, '')) = '' THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vDesde = STR_TO_DATE(pfechadesde, '%Y%m%d'), vHasta = STR_TO_DATE(pfechahasta, '%Y%m%d');
  IF vDesde IS NULL OR vHasta IS NULL THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vHasta < vDesde THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvOfeCodigo = -2;
  CALL setHerrOfertasLeer(pRenglonesXML, pRengXMLVend);
  SET @qvOfeCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  INSERT INTO vel_ofertas (ofeTitulo, ofeDescrip, ofeFechaDesde, ofeFechaHasta, ofePrecio, ofeValor)
    VALUES (ptitulo, NULLIF(pdescrip, ''), vDesde, vHasta, IFNULL(pprecio, 0), IFNULL(pvalor, 0));
  SET vId = LAST_INSERT_ID();
  CALL setHerrOfertasGrabar(vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Stores a changed offer: the header, the rows of the rows text (their stored ids kept, by
-- product), the removal of the rows of pRengXMLDel (<File pofpOfertaProductoId/>) whose product
-- is not sent again, and the salesmen. Result: the offer's id; -9 no such offer, the other
-- codes as "addHerrOfertas".
CREATE OR REPLACE PROCEDURE updateHerrOfertas(IN pOfertaId INT, IN ptitulo VARCHAR(256), IN pdescrip VARCHAR(2000),
    IN pfechadesde VARCHAR(8), IN pfechahasta VARCHAR(8), IN pprecio INT, IN pvalor DECIMAL(19,4),
    IN pRenglonesXML LONGTEXT, IN pRengXMLVend LONGTEXT, IN pRengXMLDel LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vId INT;
  DECLARE vDesde, vHasta DATE;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvOfeCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnHerrOfertasEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvOfeCodigo = -1;
  IF TRIM(IFNULL(ptitulo, '')) = '' THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vDesde = STR_TO_DATE(pfechadesde, '%Y%m%d'), vHasta = STR_TO_DATE(pfechahasta, '%Y%m%d');
  IF vDesde IS NULL OR vHasta IS NULL THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF vHasta < vDesde THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvOfeCodigo = -2;
  CALL setHerrOfertasLeer(pRenglonesXML, pRengXMLVend);
  CALL setXmlFilas('ofeBorrar', pRengXMLDel, 'File');
  DROP TEMPORARY TABLE IF EXISTS tmpOfertaBorrar;
  CREATE TEMPORARY TABLE tmpOfertaBorrar (ofpOfertaProductoId INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT IGNORE INTO tmpOfertaBorrar (ofpOfertaProductoId)
    SELECT fnXmlEntero(xfXml, 'pofpOfertaProductoId') FROM tmpXmlFilas WHERE xfLista = 'ofeBorrar';
  SET @qvOfeCodigo = -1;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT ofeOfertaId INTO vId FROM vel_ofertas WHERE ofeOfertaId = pOfertaId FOR UPDATE;
  IF vId IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_ofertas SET ofeTitulo = ptitulo, ofeDescrip = NULLIF(pdescrip, ''), ofeFechaDesde = vDesde,
         ofeFechaHasta = vHasta, ofePrecio = IFNULL(pprecio, 0), ofeValor = IFNULL(pvalor, 0)
   WHERE ofeOfertaId = pOfertaId;
  SET @qvOfeCodigo = -2;
  DELETE op FROM vel_ofertaproducto op JOIN tmpOfertaBorrar b ON b.ofpOfertaProductoId = op.ofpOfertaProductoId
   WHERE op.ofeOfertaId = pOfertaId
     AND op.prdProductoId NOT IN (SELECT prdProductoId FROM tmpOfertaRenglones);
  CALL setHerrOfertasGrabar(pOfertaId);
  IF vPropia THEN COMMIT; END IF;
  SELECT pOfertaId AS Resultado;
END$$

-- Deletes an offer with its rows and salesmen. Result: 1; 0 no such offer, -20 no right.
CREATE OR REPLACE PROCEDURE delHerrOfertas(IN pOfertaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnHerrOfertasEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  DELETE FROM vel_ofertas WHERE ofeOfertaId = pOfertaId;
  IF ROW_COUNT() = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

CREATE OR REPLACE PROCEDURE getImagenProductoOferta(IN pOfertaId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ofeImagen FROM vel_ofertas WHERE ofeOfertaId = pOfertaId AND ofeImagen IS NOT NULL;
END$$

-- Stores an offer's picture (the bytes of a picture file, at most 5 MB). Result: the offer's
-- id; -1 no such offer or a picture too large, -20 no right.
CREATE OR REPLACE PROCEDURE setImagenOferta(IN pOfertaId INT, IN pImagen LONGBLOB)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT (fnSesionTieneMenu('mnHerrOfertasNueva') OR fnSesionTieneMenu('mnHerrOfertasEditar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF LENGTH(pImagen) > 5242880 OR NOT EXISTS (SELECT 1 FROM vel_ofertas WHERE ofeOfertaId = pOfertaId) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_ofertas SET ofeImagen = pImagen WHERE ofeOfertaId = pOfertaId;
  SELECT pOfertaId AS Resultado;
END$$

-- The picture of a product's family.
CREATE OR REPLACE PROCEDURE getImagenProductoByProdId(IN pProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fliImagen FROM vel_productos p
    JOIN vel_familiaproducto f ON f.scaSubCategoriaId = p.scaSubCategoriaId
     AND f.claClasificacionId = p.claClasificacionId AND f.marMarcaId = p.marMarcaId
     AND (f.lnaLineaId <=> p.lnaLineaId)
   WHERE p.prdProductoId = pProductoId AND f.fliImagen IS NOT NULL
   LIMIT 1;
END$$

-- The roles whose users are salesmen.
CREATE OR REPLACE PROCEDURE getUserRolesListVend()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rolRolId, r.rolNombre FROM vel_roles r
   WHERE EXISTS (SELECT 1 FROM vel_usuariosroles ur JOIN vel_usuarios u ON u.usuUsuarioId = ur.usuUsuarioId
                  WHERE ur.rolRolId = r.rolRolId AND u.venVendedorId IS NOT NULL)
   ORDER BY r.rolNombre, r.rolRolId;
END$$

-- The salesmen of the users who hold a role.
CREATE OR REPLACE PROCEDURE getUserVendByRolId(IN pRolId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT DISTINCT u.venVendedorId FROM vel_usuariosroles ur JOIN vel_usuarios u ON u.usuUsuarioId = ur.usuUsuarioId
   WHERE ur.rolRolId = pRolId AND u.venVendedorId IS NOT NULL
   ORDER BY u.venVendedorId;
END$$

DELIMITER ;
