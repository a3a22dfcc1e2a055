DELIMITER $$
-- The purchase line's one chain, as every purchase document prices a line (orders, invoices,
-- credit notes) and as the program's qv::compras::netoRenglon computes it
-- (src/purchasing/RenglonCompra.cpp; a table of cases runs against both):
--   the list price to the cent, then each of the five discounts and each further discount of
--   the "Mas Dtos" text ("10+5+", a decimal point or comma) in turn: the price less that
--   percentage of it rounded once to the cent (fnPorcentajeAlCentavo), so the net price is
--   always to the cent; the line's amount is its quantity times that net price, rounded once
--   to the cent. A discount below 0 or of 100 % or more, a price below 0, or a further discount
--   that is not a number gives NULL: no such line is stored.

-- The net unit price of the chain, or NULL.
CREATE OR REPLACE FUNCTION fnCompraNetoCadena(pPrecio DECIMAL(19,4), pDto1 DECIMAL(19,4), pDto2 DECIMAL(19,4),
    pDto3 DECIMAL(19,4), pDto4 DECIMAL(19,4), pDto5 DECIMAL(19,4), pMasDtos VARCHAR(200)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vNeto DECIMAL(19,4);
  DECLARE vResto VARCHAR(200) DEFAULT REPLACE(TRIM(IFNULL(pMasDtos, '')), ',', '.');
  DECLARE vParte VARCHAR(200);
  DECLARE vDto DECIMAL(19,4);
  DECLARE i INT DEFAULT 1;
  IF pPrecio IS NULL OR pPrecio < 0 THEN RETURN NULL; END IF;
  SET vNeto = ROUND(pPrecio, 2);
  WHILE i <= 5 DO
    SET vDto = IFNULL(ELT(i, pDto1, pDto2, pDto3, pDto4, pDto5), 0);
    IF vDto < 0 OR vDto >= 100 THEN RETURN NULL; END IF;
    SET vNeto = vNeto - fnPorcentajeAlCentavo(vNeto, vDto);
    SET i = i + 1;
  END WHILE;
  IF vResto = '' OR vResto = '0' THEN RETURN vNeto; END IF;
  -- Every part before a "+" is a percentage; the text closes with "+" (an empty last part), or
  -- its last part is one more percentage.
  WHILE vResto <> '' DO
    SET vParte = TRIM(SUBSTRING_INDEX(vResto, '+', 1));
    SET vResto = IF(LOCATE('+', vResto) = 0, '', SUBSTRING(vResto, LOCATE('+', vResto) + 1));
    IF vParte NOT REGEXP '^[0-9]+([.][0-9]+)?$' THEN RETURN NULL; END IF;
    SET vDto = CAST(vParte AS DECIMAL(19,4));
    IF vDto >= 100 THEN RETURN NULL; END IF;
    SET vNeto = vNeto - fnPorcentajeAlCentavo(vNeto, vDto);
  END WHILE;
  RETURN vNeto;
END$$

-- The line's amount: its quantity times its net price, rounded once to the cent (the one rule of
-- every document's line amount, shared/renglones_con_iva.sql).
CREATE OR REPLACE FUNCTION fnCompraImporteRenglon(pCantidad DECIMAL(19,4), pNeto DECIMAL(19,4)) RETURNS DECIMAL(19,4)
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  RETURN fnConIvaSubTotal(pCantidad, pNeto);
END$$

-- Whether a line states exactly what its chain gives: its net price pNeto and its amount
-- pImporte, from its list price, discounts, further discounts and quantity (none below 0).
CREATE OR REPLACE FUNCTION fnCompraRenglonExacto(pCantidad DECIMAL(19,4), pPrecio DECIMAL(19,4), pDto1 DECIMAL(19,4),
    pDto2 DECIMAL(19,4), pDto3 DECIMAL(19,4), pDto4 DECIMAL(19,4), pDto5 DECIMAL(19,4), pMasDtos VARCHAR(200),
    pNeto DECIMAL(19,4), pImporte DECIMAL(19,4)) RETURNS TINYINT
  DETERMINISTIC NO SQL SQL SECURITY INVOKER
BEGIN
  DECLARE vNeto DECIMAL(19,4) DEFAULT fnCompraNetoCadena(pPrecio, pDto1, pDto2, pDto3, pDto4, pDto5, pMasDtos);
  RETURN vNeto IS NOT NULL AND IFNULL(pCantidad, -1) >= 0 AND pNeto = vNeto
     AND pImporte = fnCompraImporteRenglon(pCantidad, vNeto);
END$$

-- The discount and surcharge totals of a purchase document after setCompraBasesIva
-- (facturas_iva.sql) filled its bases: by the entry window's rules, with rates each discount on
-- every base in turn (its amount rounded to the cent), without rates each on the whole lines'
-- subtotal pSubTotal; the net pSubTotalConDto is the bases' sum plus the lines that joined no
-- base (with rates), or the subtotal less both discounts (without); pRecargos the surcharges
-- that joined no base. Reads tmpCompraBaseIva, tmpCompraBaseAjuste and tmpCompraBaseLinea.
CREATE OR REPLACE PROCEDURE getCompraTotalesCalculados(IN pSubTotal DECIMAL(19,4), OUT pDtoProveedor DECIMAL(19,4),
    OUT pDtoOtros DECIMAL(19,4), OUT pSubTotalConDto DECIMAL(19,4), OUT pImpuestos DECIMAL(19,4),
    OUT pRecargos DECIMAL(19,4))
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vConTasas TINYINT DEFAULT EXISTS (SELECT 1 FROM tmpCompraBaseIva);
  IF vConTasas THEN
    SELECT IFNULL(SUM(cbiDtoProveedor), 0), IFNULL(SUM(cbiDtoOtros), 0), IFNULL(SUM(cbiBase), 0),
           IFNULL(SUM(fnPorcentajeAlCentavo(cbiBase, cbiAlicuota)), 0)
      INTO pDtoProveedor, pDtoOtros, pSubTotalConDto, pImpuestos FROM tmpCompraBaseIva;
    SET pSubTotalConDto = pSubTotalConDto
        + (SELECT IFNULL(SUM(l.cblSubTotal), 0) FROM tmpCompraBaseLinea l
            WHERE NOT EXISTS (SELECT 1 FROM tmpCompraBaseProdImp pi JOIN tmpCompraBaseIva b ON b.impImpuestoId = pi.impImpuestoId
                               WHERE pi.prdProductoId = l.prdProductoId));
    SELECT IFNULL(SUM(a.cbaImporte), 0) INTO pRecargos FROM tmpCompraBaseAjuste a
     WHERE a.cbaTipo = 'RE' AND NOT EXISTS (SELECT 1 FROM tmpCompraBaseIva b WHERE b.impImpuestoId = a.impImpuestoId);
  ELSE
    SELECT IFNULL(SUM(IF(cbaTipo = 'DP', fnPorcentajeAlCentavo(pSubTotal, cbaPorcentaje), 0)), 0),
           IFNULL(SUM(IF(cbaTipo = 'DO', fnPorcentajeAlCentavo(pSubTotal, cbaPorcentaje), 0)), 0),
           IFNULL(SUM(IF(cbaTipo = 'RE', cbaImporte, 0)), 0)
      INTO pDtoProveedor, pDtoOtros, pRecargos FROM tmpCompraBaseAjuste;
    SET pSubTotalConDto = IFNULL(pSubTotal, 0) - pDtoProveedor - pDtoOtros, pImpuestos = 0;
  END IF;
END$$
DELIMITER ;
DELIMITER $$
-- A purchase order's header as the order window works it out from its lines (tmpCompraLineas of
-- setCompraNotaPedidoDetalle) and its discount lists (tmpXmlFilas 'dtoprov' and 'dtootros'):
-- the subtotal is the lines' sum less the bonus pBonif rounded to the cent; each supplier
-- discount is its percentage of that subtotal (to the cent, none on another), the other
-- discounts chain on what is left, and the total is the subtotal less both. Each rate of the
-- order's taxes (those of invoice type 1) has as base the lines of the products that carry it,
-- scaled to the subtotal (four places) and lowered by every discount the same way (four places,
-- the supplier's on the base before them); its tax is its rate of that base to the cent. Fills
-- tmpCompraOrdenIva (impImpuestoId, coiAlicuota, coiBase, coiMonto); pValido 0 when a discount
-- or the bonus is below 0 or 100 % or more.
CREATE OR REPLACE PROCEDURE getCompraOrdenTotalesCalculados(IN pBonif DECIMAL(19,4), OUT pSubTotal DECIMAL(19,4),
    OUT pDtoProveedor DECIMAL(19,4), OUT pDtoOtros DECIMAL(19,4), OUT pTotal DECIMAL(19,4), OUT pIva DECIMAL(19,4),
    OUT pValido TINYINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vLineas, vResto, vDto DECIMAL(19,4);
  DECLARE vFin TINYINT DEFAULT 0;
  DECLARE curOtros CURSOR FOR
    SELECT IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0) FROM tmpXmlFilas WHERE xfLista = 'dtootros' ORDER BY xfNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;
  SET pValido = IFNULL(pBonif, 0) >= 0 AND IFNULL(pBonif, 0) < 100
      AND NOT EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista IN ('dtoprov', 'dtootros')
                       AND (IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0) < 0 OR IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0) >= 100));
  SELECT IFNULL(SUM(clSubTotal), 0) INTO vLineas FROM tmpCompraLineas;
  SET pSubTotal = vLineas - fnPorcentajeAlCentavo(vLineas, pBonif);
  SELECT IFNULL(SUM(fnPorcentajeAlCentavo(pSubTotal, IFNULL(fnXmlDecimal(xfXml, 'Dto'), 0))), 0) INTO pDtoProveedor
    FROM tmpXmlFilas WHERE xfLista = 'dtoprov';
  SET vResto = pSubTotal - pDtoProveedor, pDtoOtros = 0;
  OPEN curOtros;
  otros: LOOP
    FETCH curOtros INTO vDto;
    IF vFin THEN LEAVE otros; END IF;
    SET pDtoOtros = pDtoOtros + fnPorcentajeAlCentavo(vResto, vDto), vResto = vResto - fnPorcentajeAlCentavo(vResto, vDto);
  END LOOP;
  CLOSE curOtros;
  SET pTotal = pSubTotal - pDtoProveedor - pDtoOtros;

  DROP TEMPORARY TABLE IF EXISTS tmpCompraOrdenIva;
  CREATE TEMPORARY TABLE tmpCompraOrdenIva (
    impImpuestoId INT NOT NULL PRIMARY KEY, coiAlicuota DECIMAL(19,4) NOT NULL, coiBase DECIMAL(19,4) NOT NULL DEFAULT 0,
    coiMonto DECIMAL(19,4) NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  INSERT INTO tmpCompraOrdenIva (impImpuestoId, coiAlicuota, coiBase)
    SELECT i.impImpuestoId, i.impAlicuota,
           (SELECT IFNULL(SUM(l.clSubTotal), 0) FROM tmpCompraLineas l JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
             WHERE (p.prdIva = i.impImpuestoId
                    OR EXISTS (SELECT 1 FROM vel_productoimpuesto pit WHERE pit.prdProductoId = p.prdProductoId
                                 AND pit.impImpuestoId = i.impImpuestoId)))
      FROM vel_tipofacturaimpuesto t JOIN vel_impuestos i ON i.impImpuestoId = t.impImpuestoId
     WHERE t.tpfTipoFacturaId = 1 AND i.impDeshabilitar = 0 AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2);
  IF vLineas <> 0 AND pSubTotal <> vLineas THEN
    UPDATE tmpCompraOrdenIva SET coiBase = ROUND(coiBase * pSubTotal / vLineas, 4);
  END IF;
  -- The supplier discounts each on the base before them, then the others each on what is left.
  UPDATE tmpCompraOrdenIva o
     SET o.coiBase = o.coiBase - (SELECT IFNULL(SUM(ROUND(IFNULL(fnXmlDecimal(x.xfXml, 'Dto'), 0) * o.coiBase / 100, 4)), 0)
                                    FROM tmpXmlFilas x WHERE x.xfLista = 'dtoprov');
  SET vFin = 0;
  OPEN curOtros;
  otrosBase: LOOP
    FETCH curOtros INTO vDto;
    IF vFin THEN LEAVE otrosBase; END IF;
    UPDATE tmpCompraOrdenIva SET coiBase = coiBase - ROUND(vDto * coiBase / 100, 4);
  END LOOP;
  CLOSE curOtros;
  UPDATE tmpCompraOrdenIva SET coiMonto = fnPorcentajeAlCentavo(coiBase, coiAlicuota);
  SELECT IFNULL(SUM(coiMonto), 0) INTO pIva FROM tmpCompraOrdenIva;
END$$
DELIMITER ;
