DELIMITER $$
-- Purchase invoices: storage, deletion, the date change, reads and searches.
-- Codes answered by the saves: -1 failure, -2 the supplier already has that number for the type,
-- -3 a received line would be invoiced beyond what was received (or is not this supplier's),
-- -4 a VAT-book month before the invoice date's month, -5 the invoice does not exist,
-- -6 the tax list names a tax twice, -8 an amount or a row below 0, a discount above 100 % or a
-- total that is not the sum of its parts (the purchase documents' rule, fnComprasImportesValidos),
-- -35 a line whose net price or amount is not what its chain gives (renglones.sql: a discount
-- below 0 or of 100 % or more among them), -36 a subtotal, discount, net, surcharge or other-taxes
-- total that is not what the server works out, -37 a tax row that is not the rate of its base (or
-- a VAT that is not its rows' sum), -38 a total that is not the sum of its parts, or no
-- instalment, or instalments that do not add up to it,
-- -20 the session lacks the menu code.

-- The invoice types a supplier issues to the firm (a registered VAT payer), by the supplier's
-- VAT condition; every supplier may also give internal documents (X). A supplier without a
-- condition may give any type.
CREATE OR REPLACE PROCEDURE getTipoFacturaByProvID(IN pproProveedorId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE vCond INT DEFAULT NULL;
  SELECT civCondIvaId INTO vCond FROM vel_proveedores WHERE proProveedorId = pproProveedorId;
  SELECT t.tpfTipoFacturaId, t.tptLetra
    FROM vel_tipofactura t
   WHERE vCond IS NULL
      OR t.tptLetra = 'X'
      OR (vCond IN (1, 16) AND t.tptLetra IN ('A', 'M'))
      OR (vCond IN (4, 6, 10, 13, 15) AND t.tptLetra = 'C')
      OR (vCond IN (8, 9) AND t.tptLetra = 'E')
      OR (vCond NOT IN (1, 4, 6, 8, 9, 10, 13, 15, 16) AND t.tptLetra IN ('A', 'B', 'C', 'M', 'E'))
   ORDER BY t.tpfTipoFacturaId;
END$$

-- Every tax in use, for the rate lists of the purchase windows.
CREATE OR REPLACE PROCEDURE getImpuestoAll()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId, impDesc, impAlicuota FROM vel_impuestos
   WHERE impDeshabilitar = 0 ORDER BY impImpuestoId;
END$$

-- Point of sale and number of a supplier's document number "pppp-nnnnnnnn", as integers; NULL
-- when the text is not digits, a hyphen and digits.
CREATE OR REPLACE FUNCTION fnCompraNroPtoVta(pNro VARCHAR(50)) RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF IFNULL(pNro, '') NOT REGEXP '^[0-9]{1,9}-[0-9]{1,18}$' THEN RETURN NULL; END IF;
  RETURN CAST(SUBSTRING_INDEX(pNro, '-', 1) AS UNSIGNED);
END$$

CREATE OR REPLACE FUNCTION fnCompraNroNumero(pNro VARCHAR(50)) RETURNS BIGINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF IFNULL(pNro, '') NOT REGEXP '^[0-9]{1,9}-[0-9]{1,18}$' THEN RETURN NULL; END IF;
  RETURN CAST(SUBSTRING_INDEX(pNro, '-', -1) AS UNSIGNED);
END$$

-- How many invoices of the supplier and type carry the number (other than pExcluir).
CREATE OR REPLACE FUNCTION fnCompraFacturaNroUsado(pNro VARCHAR(50), pProv INT, pTipo INT, pExcluir INT) RETURNS INT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vPto INT DEFAULT fnCompraNroPtoVta(pNro);
  DECLARE vNum BIGINT DEFAULT fnCompraNroNumero(pNro);
  RETURN (SELECT COUNT(*) FROM vel_facturacompra
           WHERE proProveedorId = pProv AND tpfTipoFacturaId = pTipo
             AND fcoFacturaCompraId <> IFNULL(pExcluir, 0)
             AND ((vPto IS NOT NULL AND fcoPtoVtaNum = vPto AND fcoNroNum = vNum)
                  OR (vPto IS NULL AND fcoNro = pNro)));
END$$

-- The VAT-book date of a purchase document (invoice, credit note, debit note): the 15th of the
-- chosen month; NULL when that month lies before the month of the document's date.
CREATE OR REPLACE FUNCTION fnCompraFechaLibroIva(pLibro DATE, pFecha DATE) RETURNS DATE
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  IF pLibro IS NULL OR pFecha IS NULL OR DATE_FORMAT(pLibro, '%Y%m') < DATE_FORMAT(pFecha, '%Y%m') THEN RETURN NULL; END IF;
  RETURN DATE_ADD(DATE_SUB(pLibro, INTERVAL DAY(pLibro) - 1 DAY), INTERVAL 14 DAY);
END$$

CREATE OR REPLACE PROCEDURE checkComprasNroFacturaByFac(IN pNro VARCHAR(50), IN pProv INT, IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fnCompraFacturaNroUsado(pNro, pProv, pTipo, 0) AS Qtty;
END$$

-- Stores a new purchase invoice with its lines, the received lines it invoices, its discounts,
-- surcharges and other taxes, its taxes per rate (with the base computed here from the lines
-- and adjustments) and its one instalment. The VAT-book date is the 15th of its month.
CREATE OR REPLACE PROCEDURE addCompraFactura(IN intProveeid INT, IN pfcoFechaLibroIva VARCHAR(8),
    IN boolConRemito INT, IN tipoFactura INT, IN NroFactura VARCHAR(50), IN pfcoFecha VARCHAR(8),
    IN pfcoBonif DECIMAL(19,4), IN pfcoSubTotal DECIMAL(19,4), IN pfcoDtoProveedor DECIMAL(19,4),
    IN pfcoDtoOtros DECIMAL(19,4), IN pfcoSubTotalConDto DECIMAL(19,4), IN pfcoImpuestos DECIMAL(19,4),
    IN pfcoOtrosImpuestos DECIMAL(19,4), IN pfcoNoGrabado DECIMAL(19,4), IN pfcoRetIVA DECIMAL(19,4),
    IN pfcoRetIBrutos DECIMAL(19,4), IN pfcoImpInterno DECIMAL(19,4), IN pfcoSobreTasa DECIMAL(19,4),
    IN pfcoRecargos DECIMAL(19,4), IN pfcoIBrutos DECIMAL(19,4), IN pfcoTotal DECIMAL(19,4),
    IN RenglonesXML LONGTEXT, IN XMLRenglonesDtoProv LONGTEXT, IN XMLRenglonesDtoGral LONGTEXT,
    IN XMLRecargos LONGTEXT, IN XMLImpuesto LONGTEXT, IN XMLOtrosImpuestos LONGTEXT,
    IN RenglonesXMLRemito LONGTEXT, IN RenglonesXMLCuotas LONGTEXT, IN Observacion VARCHAR(500),
    IN tipoServicio INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vCodigo INT DEFAULT -1;
  DECLARE vId INT;
  DECLARE vLibro, vFecha DATE;
  DECLARE vRemitos, vTomados INT DEFAULT 0;
  DECLARE vSubTotal, vDtoProv, vDtoOtros, vConDto, vIva, vRecargos, vIvaFilas, vCuotasSuma DECIMAL(19,4);
  DECLARE vMalas, vCuotas INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR 1062 BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -2 AS Resultado; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCompraFacturaCargar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;

  -- Read and check everything before locking anything.
  SET vLibro = STR_TO_DATE(pfcoFechaLibroIva, '%Y%m%d'), vFecha = STR_TO_DATE(pfcoFecha, '%Y%m%d');
  SET vLibro = DATE_ADD(DATE_SUB(vLibro, INTERVAL DAY(vLibro) - 1 DAY), INTERVAL 14 DAY);
  CALL setXmlFilasPlanas('fclineas', RenglonesXML, 'File');
  CALL setXmlFilasPlanas('fcremito', IFNULL(RenglonesXMLRemito, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilasPlanas('fcdtoprov', IFNULL(XMLRenglonesDtoProv, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilasPlanas('fcdtootros', IFNULL(XMLRenglonesDtoGral, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilasPlanas('fcrecargos', IFNULL(XMLRecargos, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilasPlanas('fcotrosimp', IFNULL(XMLOtrosImpuestos, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilasPlanas('fcimpuestos', IFNULL(XMLImpuesto, '<ROOT></ROOT>'), 'File');
  CALL setXmlFilasPlanas('fccuotas', IFNULL(RenglonesXMLCuotas, '<ROOT></ROOT>'), 'File');
  IF vLibro IS NULL OR vFecha IS NULL
     OR NOT EXISTS (SELECT 1 FROM vel_proveedores WHERE proProveedorId = intProveeid)
     OR NOT EXISTS (SELECT 1 FROM vel_tipofactura WHERE tpfTipoFacturaId = tipoFactura) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF fnCompraFechaLibroIva(vLibro, vFecha) IS NULL THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  -- The purchase documents' rule: no amount or row below 0, the total the sum of its parts.
  IF NOT fnComprasImportesValidos(pfcoSubTotal, pfcoBonif, pfcoDtoProveedor, pfcoDtoOtros, pfcoSubTotalConDto,
                                  pfcoImpuestos, pfcoOtrosImpuestos, pfcoNoGrabado, pfcoRetIVA, pfcoRetIBrutos,
                                  pfcoImpInterno, pfcoSobreTasa, pfcoRecargos, pfcoIBrutos, pfcoTotal)
     OR NOT fnComprasNotaImpuestosValidos('fcimpuestos')
     OR NOT fnComprasFilasImportesValidas('fcotrosimp', 'Importe', NULL)
     OR NOT fnComprasFilasImportesValidas('fcrecargos', 'Recargo', NULL)
     OR NOT fnComprasFilasImportesValidas('fccuotas', 'Monto', NULL)
     OR NOT fnComprasFilasImportesValidas('fcdtoprov', 'Descuento', 100)
     OR NOT fnComprasFilasImportesValidas('fcdtootros', 'Descuento', 100) THEN
    SELECT -8 AS Resultado;
    LEAVE proc;
  END IF;

  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFcLinea (
    fclNro INT NOT NULL PRIMARY KEY, prdProductoId INT NOT NULL, fclPrecioU DECIMAL(19,4), fclCantidad DECIMAL(19,4),
    fclDto DECIMAL(19,4), fclDto1 DECIMAL(19,4), fclDto2 DECIMAL(19,4), fclDto3 DECIMAL(19,4), fclDto4 DECIMAL(19,4),
    fclDtoReng VARCHAR(100), fclPrecio DECIMAL(19,4), fclSubTotal DECIMAL(19,4), rrcRenglonRemitoCompraId INT NULL
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFcRemito (
    rrcRenglonRemitoCompraId INT NOT NULL PRIMARY KEY, fcrCantidad DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFcAjuste (
    fcaNro INT NOT NULL AUTO_INCREMENT PRIMARY KEY, fcaTipo CHAR(2) CHARACTER SET ascii NOT NULL,
    dprDtoProveedoresId INT NULL, impImpuestoId INT NULL, fcaDescrip VARCHAR(200) NULL,
    fcaPorcentaje DECIMAL(19,4) NOT NULL DEFAULT 0, fcaImporte DECIMAL(19,4) NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFcImpuesto (
    impImpuestoId INT NOT NULL PRIMARY KEY, fciAlicuota DECIMAL(19,4), fciTotal DECIMAL(19,4)
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFcCuota (
    fcuNro INT NOT NULL PRIMARY KEY, fcuVto DATE NOT NULL, fcuMonto DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpFcLinea; DELETE FROM tmpFcRemito; DELETE FROM tmpFcAjuste;
  DELETE FROM tmpFcImpuesto; DELETE FROM tmpFcCuota;

  INSERT INTO tmpFcLinea
    SELECT xfNro, fnXmlEntero(xfXml, 'ProductoID'), IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Cantidad'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto1'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Dto2'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto3'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Dto4'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto5'), 0),
           LEFT(fnXmlAtributo(xfXml, 'MasDtos'), 100), IFNULL(fnXmlDecimal(xfXml, 'Precio'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'SubTotal'), 0), NULLIF(fnXmlEntero(xfXml, 'idRegRemPedido'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fclineas';
  INSERT INTO tmpFcRemito (rrcRenglonRemitoCompraId, fcrCantidad)
    SELECT fnXmlEntero(xfXml, 'idRegNotaPedido') AS rid, SUM(IFNULL(fnXmlDecimal(xfXml, 'Cantidad'), 0))
      FROM tmpXmlFilas WHERE xfLista = 'fcremito' AND IFNULL(fnXmlEntero(xfXml, 'idRegNotaPedido'), 0) <> 0
     GROUP BY rid;
  INSERT INTO tmpFcAjuste (fcaTipo, dprDtoProveedoresId, impImpuestoId, fcaDescrip, fcaPorcentaje, fcaImporte)
    SELECT 'DP', NULLIF(fnXmlEntero(xfXml, 'IDDTO'), 0), NULL, NULL, IFNULL(fnXmlDecimal(xfXml, 'Descuento'), 0), 0
      FROM tmpXmlFilas WHERE xfLista = 'fcdtoprov' ORDER BY xfNro;
  INSERT INTO tmpFcAjuste (fcaTipo, dprDtoProveedoresId, impImpuestoId, fcaDescrip, fcaPorcentaje, fcaImporte)
    SELECT 'DO', NULL, NULL, LEFT(fnXmlAtributo(xfXml, 'Motivo'), 200), IFNULL(fnXmlDecimal(xfXml, 'Descuento'), 0), 0
      FROM tmpXmlFilas WHERE xfLista = 'fcdtootros' ORDER BY xfNro;
  INSERT INTO tmpFcAjuste (fcaTipo, dprDtoProveedoresId, impImpuestoId, fcaDescrip, fcaPorcentaje, fcaImporte)
    SELECT 'RE', NULL, NULLIF(fnXmlEntero(xfXml, 'idIVA'), 0), LEFT(fnXmlAtributo(xfXml, 'Motivo'), 200), 0,
           IFNULL(fnXmlDecimal(xfXml, 'Recargo'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fcrecargos' ORDER BY xfNro;
  INSERT INTO tmpFcAjuste (fcaTipo, dprDtoProveedoresId, impImpuestoId, fcaDescrip, fcaPorcentaje, fcaImporte)
    SELECT 'OI', NULL, NULL, LEFT(fnXmlAtributo(xfXml, 'Impuesto'), 200), 0, IFNULL(fnXmlDecimal(xfXml, 'Importe'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fcotrosimp' ORDER BY xfNro;
  -- A tax named twice in the list is the list's fault, not a number in use.
  IF EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'fcimpuestos'
              GROUP BY fnXmlEntero(xfXml, 'ImpID') HAVING COUNT(*) > 1) THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO tmpFcImpuesto (impImpuestoId, fciAlicuota, fciTotal)
    SELECT fnXmlEntero(xfXml, 'ImpID'), IFNULL(fnXmlDecimal(xfXml, 'Ali'), 0), IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fcimpuestos';
  INSERT INTO tmpFcCuota (fcuNro, fcuVto, fcuMonto)
    SELECT xfNro, fnXmlFecha(xfXml, 'VTO'), IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fccuotas';
  IF NOT EXISTS (SELECT 1 FROM tmpFcLinea) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF fnCompraFacturaNroUsado(NroFactura, intProveeid, tipoFactura, 0) > 0 THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  -- Quantities and prices of the lines are never below zero.
  IF EXISTS (SELECT 1 FROM tmpFcLinea
              WHERE fclCantidad < 0 OR fclPrecioU < 0 OR fclPrecio < 0 OR fclSubTotal < 0) THEN
    SELECT -7 AS Resultado;
    LEAVE proc;
  END IF;
  -- Every figure the invoice states is the one the server works out from what it carries, to
  -- the cent and with no slack (renglones.sql): each line's net price and amount by the purchase
  -- line's chain (-35); the subtotal the sum of the lines, the discounts, the net and the
  -- surcharges by the window's rules on each rate's base (-36); each tax row the rate of its
  -- base and the VAT its rows' sum (-37); the total the sum of its parts and the instalments,
  -- at least one, its total (-38).
  SET pfcoSubTotal = IFNULL(pfcoSubTotal, 0), pfcoDtoProveedor = IFNULL(pfcoDtoProveedor, 0),
      pfcoDtoOtros = IFNULL(pfcoDtoOtros, 0), pfcoSubTotalConDto = IFNULL(pfcoSubTotalConDto, 0),
      pfcoImpuestos = IFNULL(pfcoImpuestos, 0), pfcoOtrosImpuestos = IFNULL(pfcoOtrosImpuestos, 0),
      pfcoNoGrabado = IFNULL(pfcoNoGrabado, 0), pfcoRetIVA = IFNULL(pfcoRetIVA, 0), pfcoRetIBrutos = IFNULL(pfcoRetIBrutos, 0),
      pfcoSobreTasa = IFNULL(pfcoSobreTasa, 0), pfcoRecargos = IFNULL(pfcoRecargos, 0), pfcoIBrutos = IFNULL(pfcoIBrutos, 0),
      pfcoTotal = IFNULL(pfcoTotal, 0);
  IF EXISTS (SELECT 1 FROM tmpFcLinea
              WHERE NOT fnCompraRenglonExacto(fclCantidad, fclPrecioU, fclDto, fclDto1, fclDto2, fclDto3, fclDto4, fclDtoReng,
                                              fclPrecio, fclSubTotal)) THEN
    SELECT -35 AS Resultado;
    LEAVE proc;
  END IF;
  -- Each rate's base, by the window's rules, from what the invoice carries.
  CALL setCompraBasesIvaPreparar();
  INSERT INTO tmpCompraBaseLinea (prdProductoId, cblSubTotal)
    SELECT prdProductoId, fclSubTotal FROM tmpFcLinea ORDER BY fclNro;
  INSERT INTO tmpCompraBaseAjuste (cbaTipo, cbaPorcentaje, cbaImporte, impImpuestoId)
    SELECT fcaTipo, fcaPorcentaje, fcaImporte, impImpuestoId FROM tmpFcAjuste
     WHERE fcaTipo IN ('DP', 'DO', 'RE') ORDER BY fcaNro;
  CALL setCompraBasesIva(tipoFactura);
  SET vSubTotal = (SELECT SUM(fclSubTotal) FROM tmpFcLinea);
  CALL getCompraTotalesCalculados(vSubTotal, vDtoProv, vDtoOtros, vConDto, vIva, vRecargos);
  IF pfcoSubTotal <> vSubTotal OR pfcoDtoProveedor <> vDtoProv OR pfcoDtoOtros <> vDtoOtros
     OR pfcoSubTotalConDto <> vConDto OR pfcoRecargos <> vRecargos
     OR pfcoOtrosImpuestos <> (SELECT IFNULL(SUM(fcaImporte), 0) FROM tmpFcAjuste WHERE fcaTipo = 'OI') THEN
    SELECT -36 AS Resultado;
    LEAVE proc;
  END IF;
  -- (one reading of each work table a statement)
  SELECT IFNULL(SUM(fciTotal), 0) INTO vIvaFilas FROM tmpFcImpuesto;
  SELECT COUNT(*) INTO vMalas FROM tmpFcImpuesto t LEFT JOIN tmpCompraBaseIva b ON b.impImpuestoId = t.impImpuestoId
   WHERE t.fciTotal <> IFNULL(fnPorcentajeAlCentavo(b.cbiBase, b.cbiAlicuota), 0)
      OR t.fciAlicuota <> IFNULL(b.cbiAlicuota, t.fciAlicuota);
  SELECT vMalas + COUNT(*) INTO vMalas FROM tmpCompraBaseIva b
   WHERE fnPorcentajeAlCentavo(b.cbiBase, b.cbiAlicuota) <> 0
     AND NOT EXISTS (SELECT 1 FROM tmpFcImpuesto t WHERE t.impImpuestoId = b.impImpuestoId);
  IF pfcoImpuestos <> vIva OR pfcoImpuestos <> vIvaFilas OR vMalas > 0 THEN
    SELECT -37 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT COUNT(*), IFNULL(SUM(fcuMonto), 0), IFNULL(SUM(fcuMonto < 0), 0) INTO vCuotas, vCuotasSuma, vMalas FROM tmpFcCuota;
  IF pfcoTotal <> pfcoSubTotalConDto + pfcoImpuestos + pfcoOtrosImpuestos + pfcoNoGrabado + pfcoRetIVA + pfcoRetIBrutos
                  + IFNULL(pfcoImpInterno, 0) + pfcoSobreTasa + pfcoRecargos + pfcoIBrutos
     OR vCuotas = 0 OR vMalas > 0 OR pfcoTotal <> vCuotasSuma THEN
    SELECT -38 AS Resultado;
    LEAVE proc;
  END IF;
  -- Received lines must be this supplier's, on a live note.
  IF EXISTS (SELECT 1 FROM tmpFcRemito t
               LEFT JOIN vel_renglonremcompra r ON r.rrcRenglonRemitoCompraId = t.rrcRenglonRemitoCompraId
               LEFT JOIN vel_remitocompra m ON m.rmcRemitoCompraId = r.rmcRemitoCompraId
              WHERE m.proProveedorId IS NULL OR m.proProveedorId <> intProveeid OR m.rmcAnulado = 1
                 OR r.rrcAnulado = 1 OR t.fcrCantidad < 0) THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;

  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_facturacompra', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoPtoVtaNum, fcoNroNum, fcoFecha,
      fcoFechaIngreso, fcoFechaLibroIva, fcoOrigen, tpvTipoProveedorId, fcoBonif, fcoSubTotal, fcoDtoProveedor,
      fcoDtoOtros, fcoSubTotalConDto, fcoImpuestos, fcoOtrosImpuestos, fcoNoGrabado, fcoRetIVA, fcoRetIBrutos,
      fcoImpInterno, fcoSobreTasa, fcoRecargos, fcoIBrutos, fcoTotal, fcoObservacion, sucSucursalId)
    VALUES (intProveeid, tipoFactura, NroFactura, fnCompraNroPtoVta(NroFactura), fnCompraNroNumero(NroFactura),
      vFecha, CURRENT_DATE, vLibro, IF(IFNULL(boolConRemito, 0) <> 0, 1, 0),
      (SELECT tpvTipoProveedorId FROM vel_tipoproveedor WHERE tpvTipoProveedorId = tipoServicio),
      IFNULL(pfcoBonif, 0), IFNULL(pfcoSubTotal, 0), IFNULL(pfcoDtoProveedor, 0), IFNULL(pfcoDtoOtros, 0),
      IFNULL(pfcoSubTotalConDto, 0), IFNULL(pfcoImpuestos, 0), IFNULL(pfcoOtrosImpuestos, 0),
      IFNULL(pfcoNoGrabado, 0), IFNULL(pfcoRetIVA, 0), IFNULL(pfcoRetIBrutos, 0), IFNULL(pfcoImpInterno, 0),
      IFNULL(pfcoSobreTasa, 0), IFNULL(pfcoRecargos, 0), IFNULL(pfcoIBrutos, 0), IFNULL(pfcoTotal, 0),
      Observacion,
      IFNULL((SELECT usuSucursal FROM vel_usuarios WHERE usuUsuarioId = fnUsuarioSesion()),
             (SELECT MIN(sucSucursalId) FROM vel_sucursales)));
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_renglonfaccompra (fcoFacturaCompraId, prdProductoId, rfcCantidad, rfcPrecioU, rfcDto, rfcDto1,
      rfcDto2, rfcDto3, rfcDto4, rfcDtoReng, rfcPrecioUConDto, rfcSubTotal, rrcRenglonRemitoCompraId)
    SELECT vId, prdProductoId, fclCantidad, fclPrecioU, fclDto, fclDto1, fclDto2, fclDto3, fclDto4, fclDtoReng,
           fclPrecio, fclSubTotal, rrcRenglonRemitoCompraId
      FROM tmpFcLinea ORDER BY fclNro;
  INSERT INTO vel_compraajuste (fcoFacturaCompraId, ajuTipo, dprDtoProveedoresId, impImpuestoId, ajuDescrip,
      ajuPorcentaje, ajuImporte, ajuOrden)
    SELECT vId, fcaTipo, dprDtoProveedoresId, impImpuestoId, fcaDescrip, fcaPorcentaje, fcaImporte, fcaNro
      FROM tmpFcAjuste ORDER BY fcaNro;
  INSERT INTO vel_facturacompraimpuesto (fcoFacturaCompraId, impImpuestoId, ifcAlicuota, ifcBase, ifcTotal)
    SELECT vId, t.impImpuestoId, t.fciAlicuota, IFNULL(b.cbiBase, 0), t.fciTotal
      FROM tmpFcImpuesto t LEFT JOIN tmpCompraBaseIva b ON b.impImpuestoId = t.impImpuestoId;
  INSERT INTO vel_cuotascompra (fcoFacturaCompraId, cucNroCuota, cucFechaVto, cucMonto)
    SELECT vId, fcuNro, fcuVto, fcuMonto FROM tmpFcCuota ORDER BY fcuNro;
  -- The received lines last, in id order, each guarded so that it is never invoiced beyond
  -- what was received.
  SELECT COUNT(*) INTO vRemitos FROM tmpFcRemito;
  IF vRemitos > 0 THEN
    UPDATE vel_renglonremcompra r
      JOIN tmpFcRemito t ON t.rrcRenglonRemitoCompraId = r.rrcRenglonRemitoCompraId
       SET r.rrcCantidadFacturada = r.rrcCantidadFacturada + t.fcrCantidad
     WHERE r.rrcCantidadFacturada + t.fcrCantidad <= r.rrcCantidad;
    SET vTomados = ROW_COUNT();
    IF vTomados <> vRemitos THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -3 AS Resultado;
      LEAVE proc;
    END IF;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Deletes an unpaid invoice that no live credit note refers to, and gives back to the received
-- lines what its own stored lines took. strXML is kept in the signature and not read.
-- -1 something was paid on it, -2 a credit note refers to it, -5 no such invoice.
CREATE OR REPLACE PROCEDURE deleteComprasFactura(IN strXML LONGTEXT, IN intFacId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vExiste INT;
  DECLARE vPagadas INT DEFAULT 0;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -10 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnCompraFacturaEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  -- The invoice row and its instalments are locked: a payment or a credit note that is being
  -- stored waits for this to end, and this waits for it.
  SELECT fcoFacturaCompraId INTO vExiste FROM vel_facturacompra WHERE fcoFacturaCompraId = intFacId FOR UPDATE;
  IF vExiste IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vPagadas FROM vel_cuotascompra
   WHERE fcoFacturaCompraId = intFacId AND cucPagado <> 0 FOR UPDATE;
  IF vPagadas > 0
     OR EXISTS (SELECT 1 FROM vel_pagofactura pf JOIN vel_cuotascompra c ON c.cucCuotasCompra = pf.cucCuotasCompra
                 WHERE c.fcoFacturaCompraId = intFacId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_notacreditocompra WHERE fcoFacturaCompraId = intFacId AND nccAnulada = 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_renglonremcompra r
    JOIN (SELECT rrcRenglonRemitoCompraId, SUM(rfcCantidad) AS q FROM vel_renglonfaccompra
           WHERE fcoFacturaCompraId = intFacId AND rrcRenglonRemitoCompraId IS NOT NULL
           GROUP BY rrcRenglonRemitoCompraId) f ON f.rrcRenglonRemitoCompraId = r.rrcRenglonRemitoCompraId
     SET r.rrcCantidadFacturada = GREATEST(r.rrcCantidadFacturada - f.q, 0);
  -- A cancelled credit note still names the invoice: it loses the link, not its own rows.
  UPDATE vel_renglonnccompra n JOIN vel_renglonfaccompra r ON r.rfcRenglonFacCompraId = n.rfcRenglonFacCompraId
     SET n.rfcRenglonFacCompraId = NULL WHERE r.fcoFacturaCompraId = intFacId;
  UPDATE vel_notacreditocompra SET fcoFacturaCompraId = NULL WHERE fcoFacturaCompraId = intFacId;
  DELETE FROM vel_facturacompra WHERE fcoFacturaCompraId = intFacId;
  IF vPropia THEN COMMIT; END IF;
  SELECT intFacId AS Resultado;
END$$

-- New invoice date, number and VAT-book period of a stored invoice (accounting). Answers the
-- invoice id, or -4 when the VAT-book month lies before the invoice date's month, -2 when the
-- number is another invoice's of the supplier and type, -5 when there is no such invoice.
CREATE OR REPLACE PROCEDURE setComprasFechasFacturas(IN pId INT, IN pfcoFechaLibroIva VARCHAR(8),
    IN pfcoFecha VARCHAR(8), IN pfcoNro VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vLibro, vFecha DATE;
  DECLARE vProv, vTipo INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR 1062 BEGIN IF vPropia THEN ROLLBACK; END IF; SELECT -2 AS Resultado; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnContaModificarImputacion') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET vLibro = STR_TO_DATE(pfcoFechaLibroIva, '%Y%m%d'), vFecha = STR_TO_DATE(pfcoFecha, '%Y%m%d');
  IF vLibro IS NULL OR vFecha IS NULL OR TRIM(IFNULL(pfcoNro, '')) = '' THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vLibro = DATE_ADD(DATE_SUB(vLibro, INTERVAL DAY(vLibro) - 1 DAY), INTERVAL 14 DAY);
  IF vLibro < DATE_SUB(vFecha, INTERVAL DAY(vFecha) - 1 DAY) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT proProveedorId, tpfTipoFacturaId INTO vProv, vTipo
    FROM vel_facturacompra WHERE fcoFacturaCompraId = pId FOR UPDATE;
  IF vProv IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  IF fnCompraFacturaNroUsado(pfcoNro, vProv, vTipo, pId) > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_facturacompra
     SET fcoFecha = vFecha, fcoFechaLibroIva = vLibro, fcoNro = pfcoNro,
         fcoPtoVtaNum = fnCompraNroPtoVta(pfcoNro), fcoNroNum = fnCompraNroNumero(pfcoNro)
   WHERE fcoFacturaCompraId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT pId AS Resultado;
END$$

-- Something paid on the invoice: instalments with a paid amount or named by a payment.
CREATE OR REPLACE PROCEDURE checkComprasCobrosFacturaByFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT COUNT(*) FROM vel_cuotascompra WHERE fcoFacturaCompraId = pId AND cucPagado <> 0)
       + (SELECT COUNT(*) FROM vel_pagofactura pf JOIN vel_cuotascompra c ON c.cucCuotasCompra = pf.cucCuotasCompra
           WHERE c.fcoFacturaCompraId = pId) AS Qtty;
END$$

-- The stored lines of an invoice with the received line each invoices.
CREATE OR REPLACE PROCEDURE getComprasRenglonFacturaCompraId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rfcRenglonFacCompraId, IFNULL(rrcRenglonRemitoCompraId, 0) AS rrcRenglonRemitoCompraId, rfcCantidad
    FROM vel_renglonfaccompra WHERE fcoFacturaCompraId = pId ORDER BY rfcRenglonFacCompraId;
END$$

CREATE OR REPLACE PROCEDURE getCompraImpuestosFacturaByFacturaID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.impImpuestoId, f.ifcTotal, f.ifcAlicuota, f.ifcBase, i.impDesc
    FROM vel_facturacompraimpuesto f JOIN vel_impuestos i ON i.impImpuestoId = f.impImpuestoId
   WHERE f.fcoFacturaCompraId = pId ORDER BY f.impImpuestoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasFacturasById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fcoFacturaCompraId, p.proNombre, t.tptLetra, f.fcoNro, f.fcoTotal, f.fcoFecha, f.fcoFechaLibroIva,
         f.proProveedorId, f.tpfTipoFacturaId, f.fcoObservacion
    FROM vel_facturacompra f
    JOIN vel_proveedores p ON p.proProveedorId = f.proProveedorId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
   WHERE f.fcoFacturaCompraId = pId;
END$$

CREATE OR REPLACE PROCEDURE getCompraFacturaALLByID(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fcoFacturaCompraId, f.proProveedorId, f.tpfTipoFacturaId, t.tptLetra, f.fcoNro, f.fcoFecha,
         f.fcoFechaIngreso, f.fcoFechaLibroIva, f.fcoOrigen, f.tpvTipoProveedorId, f.fcoBonif, f.fcoSubTotal,
         f.fcoSubTotalConDto AS fcoMonto, f.fcoDtoProveedor, f.fcoDtoOtros, f.fcoImpuestos, f.fcoOtrosImpuestos,
         f.fcoNoGrabado, f.fcoRetIVA, f.fcoRetIBrutos, f.fcoImpInterno, f.fcoSobreTasa, f.fcoRecargos,
         f.fcoIBrutos, f.fcoTotal, f.fcoObservacion
    FROM vel_facturacompra f JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
   WHERE f.fcoFacturaCompraId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonesFacturaCompraToEditByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfcRenglonFacCompraId, r.prdProductoId, p.prdCodigo, LPAD(p.prdNroCodigo, GREATEST(4, CHAR_LENGTH(p.prdNroCodigo)), '0') AS prdNroCodigo,
         p.prdNombre, r.rfcPrecioU, r.rfcCantidad, r.rfcDto, r.rfcDto1, r.rfcDto2, r.rfcDto3, r.rfcDto4,
         r.rfcDtoReng, r.rfcPrecioUConDto, IFNULL(r.rrcRenglonRemitoCompraId, 0) AS rrcRenglonRemitoCompraId,
         r.rfcSubTotal, r.rfcCantidadAcreditada
    FROM vel_renglonfaccompra r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.fcoFacturaCompraId = pId ORDER BY r.rfcRenglonFacCompraId;
END$$

-- Searches of the invoice search window: the supplier's invoices of the user's branch (0 all).
-- pAccion is the window's mode; pick mode 7 (credit notes) lists only invoices still open to one.
CREATE OR REPLACE PROCEDURE getComprasFacturasBuscar(IN pProv INT, IN pAccion INT, IN pSucursal INT,
    IN pDesde DATE, IN pHasta DATE, IN pPorIngreso INT, IN pUsuario VARCHAR(80), IN pProducto INT,
    IN pNro VARCHAR(50), IN pLimite INT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vNro VARCHAR(120) DEFAULT
    CONCAT('%', REPLACE(REPLACE(REPLACE(IFNULL(pNro, ''), '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '%');
  SELECT f.fcoFacturaCompraId, f.fcoNro, f.fcoFecha, f.fcoFechaIngreso, f.fcoTotal, f.audUser, s.sucDescript
    FROM vel_facturacompra f
    LEFT JOIN vel_sucursales s ON s.sucSucursalId = f.sucSucursalId
   WHERE f.proProveedorId = pProv AND f.fcoAnulada = 0
     AND (IFNULL(pSucursal, 0) = 0 OR f.sucSucursalId = pSucursal)
     AND (pDesde IS NULL OR (IF(pPorIngreso, f.fcoFechaIngreso, f.fcoFecha) BETWEEN pDesde AND pHasta))
     AND (pUsuario IS NULL OR f.audUser = pUsuario)
     AND (pNro IS NULL OR f.fcoNro LIKE vNro ESCAPE '\\')
     AND (pProducto IS NULL OR EXISTS (SELECT 1 FROM vel_renglonfaccompra r
                                        WHERE r.fcoFacturaCompraId = f.fcoFacturaCompraId AND r.prdProductoId = pProducto))
   ORDER BY f.fcoFecha DESC, f.fcoFacturaCompraId DESC
   LIMIT pLimite;
END$$

CREATE OR REPLACE PROCEDURE getComprasFacturasUltimas(IN pProv INT, IN pCant INT, IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasFacturasBuscar(pProv, pAccion, pSucursal, NULL, NULL, 0, NULL, NULL, NULL, GREATEST(IFNULL(pCant, 10), 1));
END$$

CREATE OR REPLACE PROCEDURE getComprasFacturasByUser(IN pProv INT, IN pUsuario VARCHAR(80), IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasFacturasBuscar(pProv, pAccion, pSucursal, NULL, NULL, 0, IFNULL(pUsuario, ''), NULL, NULL, 100000);
END$$

CREATE OR REPLACE PROCEDURE getComprasFacturasByProdID(IN pProv INT, IN pProducto INT, IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasFacturasBuscar(pProv, pAccion, pSucursal, NULL, NULL, 0, NULL, IFNULL(pProducto, 0), NULL, 100000);
END$$

CREATE OR REPLACE PROCEDURE getComprasFacturasByNro(IN pProv INT, IN pNro VARCHAR(50), IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasFacturasBuscar(pProv, pAccion, pSucursal, NULL, NULL, 0, NULL, NULL, IFNULL(pNro, ''), 100000);
END$$

CREATE OR REPLACE PROCEDURE getComprasFacturasByDate(IN pProv INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasFacturasBuscar(pProv, pAccion, pSucursal, STR_TO_DATE(pDesde, '%Y%m%d'),
                                STR_TO_DATE(pHasta, '%Y%m%d'), 0, NULL, NULL, NULL, 100000);
END$$

CREATE OR REPLACE PROCEDURE getComprasFacturasByDateIngreso(IN pProv INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pAccion INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasFacturasBuscar(pProv, pAccion, pSucursal, STR_TO_DATE(pDesde, '%Y%m%d'),
                                STR_TO_DATE(pHasta, '%Y%m%d'), 1, NULL, NULL, NULL, 100000);
END$$

DELIMITER ;
