DELIMITER $$
-- Purchase credit notes (vel_notacreditocompra): a supplier's credit for goods returned against
-- one of its invoices, for a concept or for an award. Goods lines raise the invoice line's
-- credited quantity under a guarded update, so that no workstation credits more than the line
-- holds whatever the program sent; the payment discounts that a note settles are consumed once.
-- Numbers are unique per supplier and invoice type, compared as integers ("0001-00000123" is
-- "1-123"). Result codes of the writing procedures: the new id or 1; -1 header not valid (supplier,
-- type, motive, dates or number); -2 a tax not valid; -3 a line not valid or over what is still
-- creditable; -4 an award or payment discount not the supplier's or already used; -5 the number is
-- in use; -6 the VAT-book month lies before the note's month (the VAT-book date stored is the
-- 15th of its month, as for invoices); -20 the caller lacks the right. A new note also answers
-- -35 a line whose net price or amount is not what its chain gives (renglones.sql), -36 a
-- subtotal, discount, net, surcharge or tax that is not what the server works out, -37 a line
-- credited above its invoice line's net price.

-- A supplier document number as two integers "pv-nro", for comparing numbers.
CREATE OR REPLACE FUNCTION fnComprasNroNormal(pNro VARCHAR(50)) RETURNS VARCHAR(50)
  DETERMINISTIC NO SQL
BEGIN
  DECLARE vNro VARCHAR(50) DEFAULT TRIM(IFNULL(pNro, ''));
  IF vNro REGEXP '^[0-9]+-[0-9]+$' THEN
    RETURN CONCAT(CAST(SUBSTRING_INDEX(vNro, '-', 1) AS UNSIGNED), '-', CAST(SUBSTRING_INDEX(vNro, '-', -1) AS UNSIGNED));
  END IF;
  IF vNro REGEXP '^[0-9]+$' THEN
    RETURN CAST(vNro AS UNSIGNED);
  END IF;
  RETURN vNro;
END$$

-- Whether a credit note of the supplier and type other than pExcepto already carries the number.
CREATE OR REPLACE FUNCTION fnComprasNroNCEnUso(pProv INT, pTipo INT, pNro VARCHAR(50), pExcepto INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_notacreditocompra
                  WHERE proProveedorId = pProv AND tpfTipoFacturaId = pTipo AND nccNotaCreditoCompraId <> IFNULL(pExcepto, 0)
                    AND fnComprasNroNormal(nccNroFactura) = fnComprasNroNormal(pNro));
END$$

CREATE OR REPLACE PROCEDURE addCompraNotaCredito(IN intProveeid INT, IN pfcoFechaLibroIva VARCHAR(8), IN boolConRemito INT,
    IN tipoFactura INT, IN NroFactura VARCHAR(50), IN pfcoFecha VARCHAR(8), IN pfcoBonif DECIMAL(19,4),
    IN pfcoSubTotal DECIMAL(19,4), IN pfcoDtoProveedor DECIMAL(19,4), IN pfcoDtoOtros DECIMAL(19,4),
    IN pfcoSubTotalConDto DECIMAL(19,4), IN pfcoImpuestos DECIMAL(19,4), IN pfcoOtrosImpuestos DECIMAL(19,4),
    IN pfcoNoGrabado DECIMAL(19,4), IN pfcoRetIVA DECIMAL(19,4), IN pfcoRetIBrutos DECIMAL(19,4), IN pfcoImpInterno DECIMAL(19,4),
    IN pfcoSobreTasa DECIMAL(19,4), IN pfcoRecargos DECIMAL(19,4), IN pfcoIBrutos DECIMAL(19,4), IN pfcoTotal DECIMAL(19,4),
    IN RenglonesXML LONGTEXT, IN XMLRenglonesDtoProv LONGTEXT, IN XMLRenglonesDtoGral LONGTEXT, IN XMLRecargos LONGTEXT,
    IN XMLImpuesto LONGTEXT, IN XMLOtrosImpuestos LONGTEXT, IN RenglonesXMLRemito LONGTEXT, IN RenglonesXMLCuotas LONGTEXT,
    IN Observacion LONGTEXT, IN ProveedorPremioId INT, IN RenglonesXMLOtrosDtos LONGTEXT, IN MotivoNotaCreditoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vN, vMalos, vTipoMot, vLock, vConceptos INT;
  DECLARE vSubTotal, vDtoProv, vDtoOtros, vConDto, vIva, vRecargos, vIvaFilas DECIMAL(19,4);
  DECLARE vFecha, vLibro DATE;
  DECLARE vNro VARCHAR(50) DEFAULT TRIM(IFNULL(NroFactura, ''));
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnCompraNotaCreditoCargar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(pfcoFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pfcoFecha), '%Y%m%d'), NULL);
  SET vLibro = IF(TRIM(pfcoFechaLibroIva) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pfcoFechaLibroIva), '%Y%m%d'), NULL);
  SELECT mncTipo INTO vTipoMot FROM vel_motivonotacredito WHERE mncMotivoNotaCreditoId = MotivoNotaCreditoId AND mncCompra = 1;
  IF vFecha IS NULL OR vLibro IS NULL OR vNro = '' OR vTipoMot IS NULL
     OR NOT fnComprasImportesValidos(pfcoSubTotal, pfcoBonif, pfcoDtoProveedor, pfcoDtoOtros, pfcoSubTotalConDto,
                                     pfcoImpuestos, pfcoOtrosImpuestos, pfcoNoGrabado, pfcoRetIVA, pfcoRetIBrutos,
                                     pfcoImpInterno, pfcoSobreTasa, pfcoRecargos, pfcoIBrutos, pfcoTotal)
     OR NOT EXISTS (SELECT 1 FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = tipoFactura) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vLibro = fnCompraFechaLibroIva(vLibro, vFecha);
  IF vLibro IS NULL THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  -- Lines, taxes, adjustments and payment discounts read once, each checked before anything is written.
  CALL setXmlFilasPlanas('nccLin', RenglonesXML, 'File');
  CALL setXmlFilasPlanas('nccImp', XMLImpuesto, 'File');
  CALL setXmlFilasPlanas('nccDto', XMLRenglonesDtoGral, 'File');
  CALL setXmlFilasPlanas('nccRec', XMLRecargos, 'File');
  CALL setXmlFilasPlanas('nccOtr', XMLOtrosImpuestos, 'File');
  CALL setXmlFilasPlanas('nccPag', RenglonesXMLOtrosDtos, 'File');
  -- No row of the note's lists below 0 either (the purchase documents' rule).
  IF NOT fnComprasFilasImportesValidas('nccOtr', 'Importe', NULL) OR NOT fnComprasFilasImportesValidas('nccRec', 'Recargo', NULL)
     OR NOT fnComprasFilasImportesValidas('nccDto', 'Descuento', 100) THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT COUNT(*), SUM(fnXmlDecimal(xfXml, 'Cantidad') IS NULL OR fnXmlDecimal(xfXml, 'Cantidad') < 0
                       OR IFNULL(fnXmlEntero(xfXml, 'idRegRemPedido'), 0) < 0)
    INTO vN, vMalos FROM tmpXmlFilas WHERE xfLista = 'nccLin';
  IF vN = 0 OR vMalos > 0 THEN
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  -- Each line states exactly what the purchase line's chain gives (renglones.sql): its net
  -- price from its price and discounts, its amount its quantity times that, to the cent (-35);
  -- the subtotal is the lines' sum (-36); a goods line credits no more than its invoice line's
  -- net price (-37).
  IF EXISTS (SELECT 1 FROM tmpXmlFilas
              WHERE xfLista = 'nccLin'
                AND NOT fnCompraRenglonExacto(fnXmlDecimal(xfXml, 'Cantidad'), IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), 0),
                                              fnXmlDecimal(xfXml, 'Dto1'), fnXmlDecimal(xfXml, 'Dto2'), fnXmlDecimal(xfXml, 'Dto3'),
                                              fnXmlDecimal(xfXml, 'Dto4'), fnXmlDecimal(xfXml, 'Dto5'), fnXmlAtributo(xfXml, 'MasDtos'),
                                              IFNULL(fnXmlDecimal(xfXml, 'Precio'), 0), IFNULL(fnXmlDecimal(xfXml, 'SubTotal'), 0))) THEN
    SELECT -35 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'SubTotal'), 0)), 0), SUM(IFNULL(fnXmlEntero(xfXml, 'idRegRemPedido'), 0) = 0)
    INTO vSubTotal, vConceptos FROM tmpXmlFilas WHERE xfLista = 'nccLin';
  IF IFNULL(pfcoSubTotal, 0) <> vSubTotal THEN
    SELECT -36 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM tmpXmlFilas x JOIN vel_renglonfaccompra r ON r.rfcRenglonFacCompraId = fnXmlEntero(x.xfXml, 'idRegRemPedido')
              WHERE x.xfLista = 'nccLin' AND IFNULL(fnXmlDecimal(x.xfXml, 'Precio'), 0) > r.rfcPrecioUConDto) THEN
    SELECT -37 AS Resultado;
    LEAVE proc;
  END IF;
  IF NOT fnComprasNotaImpuestosValidos('nccImp')
     OR EXISTS (SELECT 1 FROM tmpXmlFilas x LEFT JOIN vel_impuestos i ON i.impImpuestoId = fnXmlEntero(x.xfXml, 'idIVA')
                 WHERE x.xfLista = 'nccRec' AND IFNULL(fnXmlEntero(x.xfXml, 'idIVA'), 0) <> 0 AND i.impImpuestoId IS NULL) THEN
    SELECT -2 AS Resultado;
    LEAVE proc;
  END IF;
  -- An award only settles a note of the award kind, and must be the supplier's.
  IF IFNULL(ProveedorPremioId, 0) <> 0 AND vTipoMot = 2
     AND NOT EXISTS (SELECT 1 FROM vel_proveedorpremio WHERE pvpProveedorPremioId = ProveedorPremioId AND proProveedorId = intProveeid) THEN
    SELECT -4 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_notacreditocompra', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  -- The supplier's row serialises its numbers.
  SELECT proProveedorId INTO vLock FROM vel_proveedores WHERE proProveedorId = intProveeid FOR UPDATE;
  IF vLock IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF fnComprasNroNCEnUso(intProveeid, tipoFactura, vNro, 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_notacreditocompra (proProveedorId, tpfTipoFacturaId, mncMotivoNotaCreditoId, fcoFacturaCompraId, pvpProveedorPremioId,
      nccNroFactura, nccFecha, nccFechaLibroIva, nccBonif, nccSubTotal, nccDtoProveedor, nccDtoGeneral, nccSubTotalConDto, nccImpuestos,
      nccOtrosImpuestos, nccNoGrabado, nccRetIVA, nccRetIBrutos, nccImpInterno, nccSobreTasa, nccRecargo, nccIBrutos, nccTotal,
      nccObservacion, sucSucursalId)
    VALUES (intProveeid, tipoFactura, MotivoNotaCreditoId,
      (SELECT r.fcoFacturaCompraId FROM tmpXmlFilas x JOIN vel_renglonfaccompra r ON r.rfcRenglonFacCompraId = fnXmlEntero(x.xfXml, 'idRegRemPedido')
        WHERE x.xfLista = 'nccLin' ORDER BY x.xfNro LIMIT 1),
      IF(vTipoMot = 2, NULLIF(ProveedorPremioId, 0), NULL), vNro, vFecha, vLibro, IFNULL(pfcoBonif, 0), IFNULL(pfcoSubTotal, 0),
      IFNULL(pfcoDtoProveedor, 0), IFNULL(pfcoDtoOtros, 0), IFNULL(pfcoSubTotalConDto, 0), IFNULL(pfcoImpuestos, 0),
      IFNULL(pfcoOtrosImpuestos, 0), IFNULL(pfcoNoGrabado, 0), IFNULL(pfcoRetIVA, 0), IFNULL(pfcoRetIBrutos, 0), IFNULL(pfcoImpInterno, 0),
      IFNULL(pfcoSobreTasa, 0), IFNULL(pfcoRecargos, 0), IFNULL(pfcoIBrutos, 0), IFNULL(pfcoTotal, 0), LEFT(NULLIF(Observacion, ''), 500),
      fnSucursalSesion());
  SET vId = LAST_INSERT_ID();
  INSERT INTO vel_renglonnccompra (nccNotaCreditoCompraId, prdProductoId, rfcRenglonFacCompraId, rncDescrip, rncCantidad,
      rncPrecioUnitario, rncDto, rncDto1, rncDto2, rncDto3, rncDto4, rncDtoReng, rncPrecioUConDto, rncSubTotal)
    SELECT vId, NULLIF(fnXmlEntero(xfXml, 'ProductoID'), 0), NULLIF(fnXmlEntero(xfXml, 'idRegRemPedido'), 0),
           LEFT(fnXmlAtributo(xfXml, 'vDescripcion'), 200), fnXmlDecimal(xfXml, 'Cantidad'), IFNULL(fnXmlDecimal(xfXml, 'PrecioU'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Dto1'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto2'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto3'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'Dto4'), 0), IFNULL(fnXmlDecimal(xfXml, 'Dto5'), 0), LEFT(fnXmlAtributo(xfXml, 'MasDtos'), 100),
           IFNULL(fnXmlDecimal(xfXml, 'Precio'), 0), IFNULL(fnXmlDecimal(xfXml, 'SubTotal'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'nccLin' ORDER BY xfNro;
  -- Each invoice line credited, guarded: only a line of this supplier's live invoices, and never
  -- above its quantity (a line named twice counts its quantities together).
  DROP TEMPORARY TABLE IF EXISTS tmpNccAcreditar;
  CREATE TEMPORARY TABLE tmpNccAcreditar (taReng INT NOT NULL PRIMARY KEY, taCant DECIMAL(19,4) NOT NULL) ENGINE=InnoDB;
  INSERT INTO tmpNccAcreditar
    SELECT rfcRenglonFacCompraId, SUM(rncCantidad) FROM vel_renglonnccompra
     WHERE nccNotaCreditoCompraId = vId AND rfcRenglonFacCompraId IS NOT NULL GROUP BY rfcRenglonFacCompraId;
  IF EXISTS (SELECT 1 FROM tmpNccAcreditar t LEFT JOIN vel_renglonfaccompra r ON r.rfcRenglonFacCompraId = t.taReng
               LEFT JOIN vel_facturacompra f ON f.fcoFacturaCompraId = r.fcoFacturaCompraId
              WHERE f.proProveedorId IS NULL OR f.proProveedorId <> intProveeid OR f.fcoAnulada <> 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vN FROM tmpNccAcreditar WHERE taCant > 0;
  UPDATE vel_renglonfaccompra r JOIN tmpNccAcreditar t ON t.taReng = r.rfcRenglonFacCompraId
     SET r.rfcCantidadAcreditada = r.rfcCantidadAcreditada + t.taCant
   WHERE t.taCant > 0 AND r.rfcCantidadAcreditada + t.taCant <= r.rfcCantidad;
  IF ROW_COUNT() <> vN THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -3 AS Resultado;
    LEAVE proc;
  END IF;
  DROP TEMPORARY TABLE tmpNccAcreditar;
  -- Taxes: each rate's base by the invoices' rules from the goods lines, the other discounts and
  -- the surcharges; a rate only concept lines carry (they name no rate) has its amount brought
  -- back through the rate.
  CALL setCompraBasesIvaPreparar();
  INSERT INTO tmpCompraBaseLinea (prdProductoId, cblSubTotal)
    SELECT prdProductoId, rncSubTotal FROM vel_renglonnccompra
     WHERE nccNotaCreditoCompraId = vId AND prdProductoId IS NOT NULL ORDER BY rncRenglonNcCompraId;
  INSERT INTO tmpCompraBaseAjuste (cbaTipo, cbaPorcentaje, cbaImporte, impImpuestoId)
    SELECT 'DO', IFNULL(fnXmlDecimal(xfXml, 'Descuento'), 0), 0, NULL FROM tmpXmlFilas WHERE xfLista = 'nccDto' ORDER BY xfNro;
  INSERT INTO tmpCompraBaseAjuste (cbaTipo, cbaPorcentaje, cbaImporte, impImpuestoId)
    SELECT 'RE', 0, IFNULL(fnXmlDecimal(xfXml, 'Recargo'), 0), NULLIF(fnXmlEntero(xfXml, 'idIVA'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'nccRec' ORDER BY xfNro;
  CALL setCompraBasesIva(tipoFactura);
  -- The VAT is its rows' sum and the other taxes theirs; a note whose every line credits an
  -- invoice line states, besides, the discounts, net, surcharges and each tax row that its
  -- bases give (a concept line's rate is not sent, so such a note's rows are its own) (-36).
  SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)), 0) INTO vIvaFilas FROM tmpXmlFilas WHERE xfLista = 'nccImp';
  SET vMalos = IFNULL(pfcoImpuestos, 0) <> vIvaFilas
      OR IFNULL(pfcoOtrosImpuestos, 0) <> (SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'Importe'), 0)), 0) FROM tmpXmlFilas
                                             WHERE xfLista = 'nccOtr');
  IF vConceptos = 0 THEN
    CALL getCompraTotalesCalculados(vSubTotal, vDtoProv, vDtoOtros, vConDto, vIva, vRecargos);
    SELECT vMalos + COUNT(*) INTO vMalos FROM tmpXmlFilas x LEFT JOIN tmpCompraBaseIva b ON b.impImpuestoId = fnXmlEntero(x.xfXml, 'ImpID')
     WHERE x.xfLista = 'nccImp' AND IFNULL(fnXmlDecimal(x.xfXml, 'Monto'), 0) <> IFNULL(fnPorcentajeAlCentavo(b.cbiBase, b.cbiAlicuota), 0);
    SELECT vMalos + COUNT(*) INTO vMalos FROM tmpCompraBaseIva b
     WHERE fnPorcentajeAlCentavo(b.cbiBase, b.cbiAlicuota) <> 0
       AND NOT EXISTS (SELECT 1 FROM tmpXmlFilas x WHERE x.xfLista = 'nccImp' AND fnXmlEntero(x.xfXml, 'ImpID') = b.impImpuestoId);
    SET vMalos = vMalos + (IFNULL(pfcoDtoOtros, 0) <> vDtoOtros OR IFNULL(pfcoDtoProveedor, 0) <> 0
                           OR IFNULL(pfcoSubTotalConDto, 0) <> vConDto OR IFNULL(pfcoRecargos, 0) <> vRecargos
                           OR IFNULL(pfcoImpuestos, 0) <> vIva);
  END IF;
  IF vMalos > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -36 AS Resultado;
    LEAVE proc;
  END IF;
  INSERT INTO vel_notacompraimpuesto (nccNotaCreditoCompraId, impImpuestoId, incAlicuota, incBase, incTotal)
    SELECT vId, fnXmlEntero(xfXml, 'ImpID'), IFNULL(fnXmlDecimal(xfXml, 'Ali'), 0),
           IFNULL((SELECT b.cbiBase FROM tmpCompraBaseIva b WHERE b.impImpuestoId = fnXmlEntero(xfXml, 'ImpID') AND b.cbiBase <> 0),
                  IF(IFNULL(fnXmlDecimal(xfXml, 'Ali'), 0) = 0, 0, ROUND(fnXmlDecimal(xfXml, 'Monto') * 100 / fnXmlDecimal(xfXml, 'Ali'), 2))),
           fnXmlDecimal(xfXml, 'Monto')
      FROM tmpXmlFilas WHERE xfLista = 'nccImp' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE incBase = incBase + VALUES(incBase), incTotal = incTotal + VALUES(incTotal);
  INSERT INTO vel_compraajuste (nccNotaCreditoCompraId, ajuTipo, ajuDescrip, ajuPorcentaje, ajuOrden)
    SELECT vId, 'DO', LEFT(fnXmlAtributo(xfXml, 'Motivo'), 200), IFNULL(fnXmlDecimal(xfXml, 'Descuento'), 0), xfNro
      FROM tmpXmlFilas WHERE xfLista = 'nccDto' ORDER BY xfNro;
  INSERT INTO vel_compraajuste (nccNotaCreditoCompraId, ajuTipo, impImpuestoId, ajuDescrip, ajuImporte, ajuOrden)
    SELECT vId, 'RE', NULLIF(fnXmlEntero(xfXml, 'idIVA'), 0), LEFT(fnXmlAtributo(xfXml, 'Motivo'), 200),
           IFNULL(fnXmlDecimal(xfXml, 'Recargo'), 0), xfNro
      FROM tmpXmlFilas WHERE xfLista = 'nccRec' ORDER BY xfNro;
  INSERT INTO vel_compraajuste (nccNotaCreditoCompraId, ajuTipo, ajuDescrip, ajuImporte, ajuOrden)
    SELECT vId, 'OI', LEFT(fnXmlAtributo(xfXml, 'Impuesto'), 200), IFNULL(fnXmlDecimal(xfXml, 'Importe'), 0), xfNro
      FROM tmpXmlFilas WHERE xfLista = 'nccOtr' ORDER BY xfNro;
  -- Payment discounts: each an "other" line of a live payment to this supplier, consumed once and whole.
  SELECT COUNT(DISTINCT fnXmlEntero(xfXml, 'DetallePagoId')) INTO vN FROM tmpXmlFilas WHERE xfLista = 'nccPag';
  IF vN > 0 THEN
    INSERT INTO vel_notacreditodetallepago (nccNotaCreditoCompraId, dpgDetallePagoId, ndpMonto)
      SELECT vId, d.dpgDetallePagoId, d.dpgMonto
        FROM vel_detallepago d JOIN vel_pago p ON p.pagPagoId = d.pagPagoId
       WHERE d.dpgDetallePagoId IN (SELECT fnXmlEntero(xfXml, 'DetallePagoId') FROM tmpXmlFilas WHERE xfLista = 'nccPag')
         AND p.proProveedorId = intProveeid AND p.pagAnulado = 0 AND d.fcoFormaCobroId = 9 AND d.dpgMontoAplicado = 0;
    IF ROW_COUNT() <> vN THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -4 AS Resultado;
      LEAVE proc;
    END IF;
    UPDATE vel_detallepago d JOIN vel_notacreditodetallepago n ON n.dpgDetallePagoId = d.dpgDetallePagoId
       SET d.dpgMontoAplicado = d.dpgMonto
     WHERE n.nccNotaCreditoCompraId = vId AND d.dpgMontoAplicado = 0;
    IF ROW_COUNT() <> vN THEN
      IF vPropia THEN ROLLBACK; END IF;
      SELECT -4 AS Resultado;
      LEAVE proc;
    END IF;
  END IF;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- What a note took gives back, for its deletion and its annulment: the invoice lines' credited
-- quantities and the payment discounts it consumed, read from the server's own rows. Runs inside
-- its caller's transaction.
CREATE OR REPLACE PROCEDURE setComprasNotaCreditoDevolver(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  UPDATE vel_renglonfaccompra r
    JOIN (SELECT rfcRenglonFacCompraId AS reng, SUM(rncCantidad) AS q FROM vel_renglonnccompra
           WHERE nccNotaCreditoCompraId = pId AND rfcRenglonFacCompraId IS NOT NULL GROUP BY rfcRenglonFacCompraId) t
      ON t.reng = r.rfcRenglonFacCompraId
     SET r.rfcCantidadAcreditada = GREATEST(r.rfcCantidadAcreditada - t.q, 0);
  UPDATE vel_detallepago d JOIN vel_notacreditodetallepago n ON n.dpgDetallePagoId = d.dpgDetallePagoId
     SET d.dpgMontoAplicado = GREATEST(d.dpgMontoAplicado - n.ndpMonto, 0)
   WHERE n.nccNotaCreditoCompraId = pId;
END$$

-- Deletes a note and undoes it: the invoice lines' credited quantities and the payment discounts
-- it consumed, read from the server's own rows. 1 deleted; 0 no such note; -1 a payment uses it;
-- -20 the caller lacks the right.
CREATE OR REPLACE PROCEDURE deleteComprasNotaCredito(IN NotaCreditoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCancelado DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnComrpaNotaCreditoEliminar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT nccMontoCancelado INTO vCancelado FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = NotaCreditoId FOR UPDATE;
  IF vCancelado IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  IF vCancelado <> 0 OR EXISTS (SELECT 1 FROM vel_detallepago WHERE nccNotaCreditoCompraId = NotaCreditoId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setComprasNotaCreditoDevolver(NotaCreditoId);
  DELETE FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = NotaCreditoId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Moves a note to another VAT-book month and changes its date and number. 1 stored; 0 no such
-- note; -1 a date or the number not valid; -5 the number is in use; -6 the VAT-book month lies
-- before the note's month; -20 the caller lacks the right.
CREATE OR REPLACE PROCEDURE setComprasFechasNotaCredito(IN pId INT, IN pLibroIva VARCHAR(8), IN pFecha VARCHAR(8), IN pNro VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vProv, vTipo INT;
  DECLARE vFecha, vLibro DATE;
  DECLARE vNro VARCHAR(50) DEFAULT TRIM(IFNULL(pNro, ''));
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnContaModificarImputacionNc') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(pFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pFecha), '%Y%m%d'), NULL);
  SET vLibro = IF(TRIM(pLibroIva) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(pLibroIva), '%Y%m%d'), NULL);
  IF vFecha IS NULL OR vLibro IS NULL OR vNro = '' THEN
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  SET vLibro = fnCompraFechaLibroIva(vLibro, vFecha);
  IF vLibro IS NULL THEN
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT proProveedorId, tpfTipoFacturaId INTO vProv, vTipo FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = pId;
  IF vProv IS NULL THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT 0 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT proProveedorId INTO vProv FROM vel_proveedores WHERE proProveedorId = vProv FOR UPDATE;
  IF fnComprasNroNCEnUso(vProv, vTipo, vNro, pId) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_notacreditocompra SET nccFechaLibroIva = vLibro, nccFecha = vFecha, nccNroFactura = vNro
   WHERE nccNotaCreditoCompraId = pId;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Reads.

CREATE OR REPLACE PROCEDURE getMotivosNotaCreditoCompra()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT mncMotivoNotaCreditoId, mncDescrip FROM vel_motivonotacredito WHERE mncCompra = 1 ORDER BY mncMotivoNotaCreditoId;
END$$

CREATE OR REPLACE PROCEDURE getComprasTipoNotaCredito(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT mncTipo FROM vel_motivonotacredito WHERE mncMotivoNotaCreditoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasMotivoDevNCbyId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT mncMuestraFactura FROM vel_motivonotacredito WHERE mncMotivoNotaCreditoId = pId;
END$$

-- What of a purchase invoice line may still be credited.
CREATE OR REPLACE PROCEDURE getComprasCantDisponibleByRengFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT GREATEST(rfcCantidad - rfcCantidadAcreditada, 0) AS Disponible FROM vel_renglonfaccompra WHERE rfcRenglonFacCompraId = pId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonFacturaCompraByRengFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfcRenglonFacCompraId, r.prdProductoId, fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS prdCodigo, p.prdNombre, r.rfcPrecioU, r.rfcDto, r.rfcDto1, r.rfcDto2, r.rfcDto3,
         r.rfcDto4, IFNULL(r.rfcDtoReng, '') AS rfcDtoReng, r.rfcPrecioUConDto, r.rfcCantidad, r.rfcSubTotal, r.rfcCantidadAcreditada
    FROM vel_renglonfaccompra r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.rfcRenglonFacCompraId = pId;
END$$

-- The payment discounts of a supplier not yet settled by a credit note ("other" payment lines).
CREATE OR REPLACE PROCEDURE getComprasPagosOtrosDescuentosByProvId(IN pTipoDoc INT, IN pProvId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT d.dpgDetallePagoId, IFNULL(p.pagNro, p.pagPagoId) AS pagNro, p.pagFecha, d.dpgDescripcion, d.dpgMonto
    FROM vel_detallepago d JOIN vel_pago p ON p.pagPagoId = d.pagPagoId
   WHERE p.proProveedorId = pProvId AND p.tpfTipoFacturaId = pTipoDoc AND p.pagAnulado = 0 AND d.fcoFormaCobroId = 9
     AND d.dpgMontoAplicado = 0
   ORDER BY p.pagFecha, d.dpgDetallePagoId;
END$$

CREATE OR REPLACE PROCEDURE getNotaCreditoCompraAllById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT proProveedorId, tpfTipoFacturaId, mncMotivoNotaCreditoId, nccNroFactura, nccTotal, nccSubTotal, nccDtoGeneral, nccRecargo,
         nccSubTotalConDto, nccFecha, nccFechaLibroIva, nccImpuestos, nccOtrosImpuestos, nccNoGrabado, nccRetIVA, nccRetIBrutos,
         nccSobreTasa, nccIBrutos
    FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = pId;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaDeCreditoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.tpfTipoFacturaId, n.nccDtoGeneral, n.nccRecargo, n.nccSubTotalConDto, n.nccOtrosImpuestos, n.nccTotal, p.proNombre,
         t.tptLetra, n.nccNroFactura, n.nccFecha, n.nccFechaLibroIva
    FROM vel_notacreditocompra n
    JOIN vel_proveedores p ON p.proProveedorId = n.proProveedorId
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = n.tpfTipoFacturaId
   WHERE n.nccNotaCreditoCompraId = pId;
END$$

CREATE OR REPLACE PROCEDURE getComprasRenglonesNCByNCId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(prdProductoId, 0) AS prdProductoId, rncDescrip, rncPrecioUnitario, rncCantidad, rncDto, rncDto1, rncDto2, rncDto3,
         rncDto4, IFNULL(rncDtoReng, '0') AS rncDtoReng, rncPrecioUConDto, IFNULL(rfcRenglonFacCompraId, 0) AS rfcRenglonFacCompraId
    FROM vel_renglonnccompra WHERE nccNotaCreditoCompraId = pId ORDER BY rncRenglonNcCompraId;
END$$

CREATE OR REPLACE PROCEDURE getRenglonesNotaCreditoCompraByNCId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT rncRenglonNcCompraId, rncCantidad FROM vel_renglonnccompra WHERE nccNotaCreditoCompraId = pId ORDER BY rncRenglonNcCompraId;
END$$

CREATE OR REPLACE PROCEDURE getImpuestoNcCompraByNcId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId, incTotal FROM vel_notacompraimpuesto WHERE nccNotaCreditoCompraId = pId ORDER BY impImpuestoId;
END$$
DELIMITER ;
DELIMITER $$
-- The lines of a purchase invoice that may still be credited, for the credit note's line list.
CREATE OR REPLACE PROCEDURE getRenglonesNotaCreditoCompraByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfcRenglonFacCompraId, CONCAT(TRIM(p.prdNombre), ' - ', FORMAT(r.rfcCantidad - r.rfcCantidadAcreditada, 2, 'es_AR')) AS descripcion
    FROM vel_renglonfaccompra r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.fcoFacturaCompraId = pId AND r.rfcCantidadAcreditada < r.rfcCantidad
   ORDER BY r.rfcRenglonFacCompraId;
END$$
DELIMITER ;
DELIMITER $$
-- Changes a stored note (no window calls it): its header, its amounts from the one amount and
-- discount percentage sent, its taxes (replaced by the list sent) and, for a note of goods, each
-- credited quantity (strXML: RengID the invoice line the note credits, CantNC its new quantity;
-- RengID 0 changes no line). The invoice lines' credited quantities follow under the same guard
-- as a new note's. intNCId: the note's id; -1 the note or its header not valid (unknown, annulled,
-- another supplier, dates, number in use, motive, type); -2 a tax not valid; -3 a line not valid or
-- over what is still creditable; -4 a payment uses the note; -35 a discount of 100 % or more;
-- -20 the caller lacks the right.
CREATE OR REPLACE PROCEDURE updateCompraNotaCredito(IN NcID INT, IN dblMonto DECIMAL(19,4), IN nccDto DECIMAL(19,4),
    IN nograbado DECIMAL(19,4), IN retiva DECIMAL(19,4), IN retingbrut DECIMAL(19,4), IN txtConcepto LONGTEXT,
    IN dtmFecha VARCHAR(8), IN cliProvId INT, IN tpfTipoFacturaId INT, IN XMLImpuestos LONGTEXT, IN strXML LONGTEXT,
    IN intMotivoId INT, IN txtNroDoc VARCHAR(20), IN intCancelada INT, IN dblFechaIva VARCHAR(8), OUT intNCId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vProv, vTipoMot, vN, vMalos INT;
  DECLARE vAnulada TINYINT;
  DECLARE vCancelado, vDto, vSub, vImp DECIMAL(19,4);
  DECLARE vFecha, vLibro DATE;
  DECLARE vNro VARCHAR(50) DEFAULT TRIM(IFNULL(txtNroDoc, ''));
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  SET intNCId = -1;
  IF NOT fnSesionTieneMenu('mnCompraNotaCreditoCargar') THEN
    SET intNCId = -20;
    LEAVE proc;
  END IF;
  SET vFecha = IF(TRIM(dtmFecha) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(dtmFecha), '%Y%m%d'), NULL);
  SET vLibro = IF(TRIM(dblFechaIva) REGEXP '^[0-9]{8}$', STR_TO_DATE(TRIM(dblFechaIva), '%Y%m%d'), NULL);
  SELECT mncTipo INTO vTipoMot FROM vel_motivonotacredito WHERE mncMotivoNotaCreditoId = intMotivoId AND mncCompra = 1;
  SET vLibro = IF(vLibro IS NULL OR vFecha IS NULL, NULL, fnCompraFechaLibroIva(vLibro, vFecha));
  IF vFecha IS NULL OR vLibro IS NULL OR vNro = '' OR vTipoMot IS NULL OR dblMonto IS NULL OR nccDto IS NULL
     OR NOT fnComprasNotaImportesValidos(dblMonto, nccDto, nograbado, retiva, retingbrut)
     OR NOT EXISTS (SELECT 1 FROM vel_tipofactura t WHERE t.tpfTipoFacturaId = tpfTipoFacturaId) THEN
    LEAVE proc;
  END IF;
  -- The purchase line's chain (renglones.sql): a discount of 100 % or more leaves no amount (-35).
  IF fnCompraNetoCadena(dblMonto, nccDto, 0, 0, 0, 0, NULL) IS NULL THEN
    SET intNCId = -35;
    LEAVE proc;
  END IF;
  CALL setXmlFilasPlanas('nccuImp', XMLImpuestos, 'File');
  CALL setXmlFilasPlanas('nccuLin', strXML, 'File');
  IF NOT fnComprasNotaImpuestosValidos('nccuImp') THEN
    SET intNCId = -2;
    LEAVE proc;
  END IF;
  SELECT COUNT(*), SUM(fnXmlEntero(xfXml, 'RengID') IS NULL OR fnXmlDecimal(xfXml, 'CantNC') IS NULL OR fnXmlDecimal(xfXml, 'CantNC') < 0)
    INTO vN, vMalos FROM tmpXmlFilas WHERE xfLista = 'nccuLin';
  IF vMalos > 0 THEN
    SET intNCId = -3;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT proProveedorId, nccAnulada, nccMontoCancelado INTO vProv, vAnulada, vCancelado
    FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = NcID FOR UPDATE;
  IF vProv IS NULL OR vAnulada <> 0 OR vProv <> cliProvId THEN
    IF vPropia THEN ROLLBACK; END IF;
    LEAVE proc;
  END IF;
  IF vCancelado <> 0 OR EXISTS (SELECT 1 FROM vel_detallepago WHERE nccNotaCreditoCompraId = NcID) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SET intNCId = -4;
    LEAVE proc;
  END IF;
  SELECT proProveedorId INTO vProv FROM vel_proveedores WHERE proProveedorId = vProv FOR UPDATE;
  IF fnComprasNroNCEnUso(vProv, tpfTipoFacturaId, vNro, NcID) THEN
    IF vPropia THEN ROLLBACK; END IF;
    LEAVE proc;
  END IF;
  -- The credited quantities: each line named must be one this note credits; the invoice line's
  -- credited quantity moves by the difference, never above the line's quantity nor below 0.
  DROP TEMPORARY TABLE IF EXISTS tmpNccuLinea;
  CREATE TEMPORARY TABLE tmpNccuLinea (tlReng INT NOT NULL PRIMARY KEY, tlCant DECIMAL(19,4) NOT NULL) ENGINE=InnoDB;
  INSERT INTO tmpNccuLinea
    SELECT fnXmlEntero(xfXml, 'RengID'), SUM(fnXmlDecimal(xfXml, 'CantNC')) FROM tmpXmlFilas
     WHERE xfLista = 'nccuLin' AND fnXmlEntero(xfXml, 'RengID') <> 0 GROUP BY fnXmlEntero(xfXml, 'RengID');
  IF EXISTS (SELECT 1 FROM tmpNccuLinea t
              WHERE (SELECT COUNT(*) FROM vel_renglonnccompra n
                      WHERE n.nccNotaCreditoCompraId = NcID AND n.rfcRenglonFacCompraId = t.tlReng) <> 1) THEN
    IF vPropia THEN ROLLBACK; END IF;
    DROP TEMPORARY TABLE tmpNccuLinea;
    SET intNCId = -3;
    LEAVE proc;
  END IF;
  SELECT COUNT(*) INTO vN FROM tmpNccuLinea;
  UPDATE vel_renglonfaccompra r
    JOIN vel_renglonnccompra n ON n.rfcRenglonFacCompraId = r.rfcRenglonFacCompraId AND n.nccNotaCreditoCompraId = NcID
    JOIN tmpNccuLinea t ON t.tlReng = r.rfcRenglonFacCompraId
     SET r.rfcCantidadAcreditada = r.rfcCantidadAcreditada - n.rncCantidad + t.tlCant
   WHERE r.rfcCantidadAcreditada - n.rncCantidad + t.tlCant BETWEEN 0 AND r.rfcCantidad;
  IF ROW_COUNT() + (SELECT COUNT(*) FROM tmpNccuLinea t JOIN vel_renglonnccompra n
                     ON n.nccNotaCreditoCompraId = NcID AND n.rfcRenglonFacCompraId = t.tlReng WHERE n.rncCantidad = t.tlCant) < vN THEN
    IF vPropia THEN ROLLBACK; END IF;
    DROP TEMPORARY TABLE tmpNccuLinea;
    SET intNCId = -3;
    LEAVE proc;
  END IF;
  UPDATE vel_renglonnccompra n JOIN tmpNccuLinea t ON t.tlReng = n.rfcRenglonFacCompraId
     SET n.rncCantidad = t.tlCant, n.rncSubTotal = ROUND(n.rncPrecioUConDto * t.tlCant, 2)
   WHERE n.nccNotaCreditoCompraId = NcID;
  DROP TEMPORARY TABLE tmpNccuLinea;
  -- Taxes replaced by the list sent, each base brought back through its rate.
  DELETE FROM vel_notacompraimpuesto WHERE nccNotaCreditoCompraId = NcID;
  INSERT INTO vel_notacompraimpuesto (nccNotaCreditoCompraId, impImpuestoId, incAlicuota, incBase, incTotal)
    SELECT NcID, fnXmlEntero(xfXml, 'ImpID'), IFNULL(fnXmlDecimal(xfXml, 'Ali'), 0),
           IF(IFNULL(fnXmlDecimal(xfXml, 'Ali'), 0) = 0, 0, ROUND(fnXmlDecimal(xfXml, 'Monto') * 100 / fnXmlDecimal(xfXml, 'Ali'), 2)),
           ROUND(fnXmlDecimal(xfXml, 'Monto'), 2)
      FROM tmpXmlFilas WHERE xfLista = 'nccuImp' ORDER BY xfNro
    ON DUPLICATE KEY UPDATE incBase = incBase + VALUES(incBase), incTotal = incTotal + VALUES(incTotal);
  SELECT IFNULL(SUM(incTotal), 0) INTO vImp FROM vel_notacompraimpuesto WHERE nccNotaCreditoCompraId = NcID;
  SET vDto = ROUND(dblMonto * nccDto / 100, 2);
  SET vSub = dblMonto - vDto;
  UPDATE vel_notacreditocompra
     SET nccFecha = vFecha, nccFechaLibroIva = vLibro, nccNroFactura = vNro, tpfTipoFacturaId = tpfTipoFacturaId,
         mncMotivoNotaCreditoId = intMotivoId, nccConcepto = LEFT(NULLIF(txtConcepto, ''), 2000), nccCancelada = IF(IFNULL(intCancelada, 0) <> 0, 1, 0),
         nccSubTotal = dblMonto, nccDto = nccDto, nccDtoGeneral = vDto, nccSubTotalConDto = vSub, nccImpuestos = vImp,
         nccNoGrabado = IFNULL(nograbado, 0), nccRetIVA = IFNULL(retiva, 0), nccRetIBrutos = IFNULL(retingbrut, 0),
         nccTotal = vSub + vImp + nccOtrosImpuestos + IFNULL(nograbado, 0) + IFNULL(retiva, 0) + IFNULL(retingbrut, 0)
                    + nccRecargo + nccSobreTasa + nccIBrutos + nccImpInterno
   WHERE nccNotaCreditoCompraId = NcID;
  IF vPropia THEN COMMIT; END IF;
  SET intNCId = NcID;
END$$

-- Annuls a note: what it credited on the invoice lines and the payment discounts it consumed go
-- back, and it leaves the supplier's account, books and reports. A note a payment uses, one
-- already annulled or one unknown is refused with an error; so is a caller without the right.
CREATE OR REPLACE PROCEDURE anularComprasNotaCredito(IN pId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vCancelado DECIMAL(19,4);
  DECLARE vAnulada TINYINT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnComrpaNotaCreditoEliminar') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No tiene permiso para anular notas de crédito de compra';
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT nccMontoCancelado, nccAnulada INTO vCancelado, vAnulada
    FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = pId FOR UPDATE;
  IF vCancelado IS NULL OR vAnulada <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'La nota de crédito no existe o ya está anulada';
  END IF;
  IF vCancelado <> 0 OR EXISTS (SELECT 1 FROM vel_detallepago WHERE nccNotaCreditoCompraId = pId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No se puede anular la nota de crédito, la nota de crédito posee un pago';
  END IF;
  CALL setComprasNotaCreditoDevolver(pId);
  DELETE FROM vel_notacreditodetallepago WHERE nccNotaCreditoCompraId = pId;
  UPDATE vel_notacreditocompra SET nccAnulada = 1 WHERE nccNotaCreditoCompraId = pId;
  IF vPropia THEN COMMIT; END IF;
END$$

-- A stored goods line of a note as the note's editing reads it: the invoice line it credits, its
-- price and first discount, the product and the invoice line's quantity.
CREATE OR REPLACE PROCEDURE getRenglonNotaCreditoCompraByRenglonId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.rfcRenglonFacCompraId, f.rfcPrecioU, f.rfcDto, p.prdNombre, f.rfcCantidad AS prdCantidad, p.prdProductoId
    FROM vel_renglonnccompra n
    JOIN vel_renglonfaccompra f ON f.rfcRenglonFacCompraId = n.rfcRenglonFacCompraId
    JOIN vel_productos p ON p.prdProductoId = f.prdProductoId
   WHERE n.rncRenglonNcCompraId = pId;
END$$
DELIMITER ;
