DELIMITER $$
-- The VAT bases of a purchase document, computed on the server from what the document carries,
-- so that the VAT book and the information regime read bases that match the window's.
--
-- Use (purchase invoices and purchase credit notes):
--   CALL setCompraBasesIvaPreparar();            -- empties the three work tables below
--   INSERT INTO tmpCompraBaseLinea (prdProductoId, cblSubTotal) ...     -- lines, in order
--   INSERT INTO tmpCompraBaseAjuste (cbaTipo, cbaPorcentaje, cbaImporte, impImpuestoId) ...
--        -- 'DP' supplier discounts and 'DO' other discounts (percentages, in order),
--        -- 'RE' surcharges (amounts; impImpuestoId the rate they join, 0 or NULL for none)
--   CALL setCompraBasesIva(ptpfTipoFacturaId);   -- fills tmpCompraBaseIva
--   ... read tmpCompraBaseIva (impImpuestoId, cbiAlicuota, cbiBase) ...
--
-- The rules are the entry window's: one row per tax of the invoice type; each line's subtotal
-- joins the base of every tax of its product that the type carries, the base rounded to the
-- amount format ("CANT_DECIMALES") after each line; then each supplier discount and after them
-- each other discount takes its percentage off every base, rounded to two decimals, the next one
-- on what the previous left; then each surcharge with a rate joins that rate's base (two
-- decimals). A line whose product has none of the type's taxes joins no base.

CREATE OR REPLACE PROCEDURE setCompraBasesIvaPreparar()
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpCompraBaseLinea (
    cblNro        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    prdProductoId INT NOT NULL,
    cblSubTotal   DECIMAL(19,4) NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpCompraBaseAjuste (
    cbaNro        INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    cbaTipo       CHAR(2) CHARACTER SET ascii NOT NULL,
    cbaPorcentaje DECIMAL(19,4) NOT NULL DEFAULT 0,
    cbaImporte    DECIMAL(19,4) NOT NULL DEFAULT 0,
    impImpuestoId INT NULL
  ) ENGINE=InnoDB;
  -- Re-made each time, so that a session never keeps an older shape of it.
  DROP TEMPORARY TABLE IF EXISTS tmpCompraBaseIva;
  CREATE TEMPORARY TABLE tmpCompraBaseIva (
    impImpuestoId   INT NOT NULL PRIMARY KEY,
    cbiAlicuota     DECIMAL(19,4) NOT NULL DEFAULT 0,
    cbiBase         DECIMAL(19,4) NOT NULL DEFAULT 0,
    cbiDtoProveedor DECIMAL(19,4) NOT NULL DEFAULT 0,  -- what the supplier discounts took off this base
    cbiDtoOtros     DECIMAL(19,4) NOT NULL DEFAULT 0   -- and the other discounts
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpCompraBaseProdImp (
    prdProductoId INT NOT NULL,
    impImpuestoId INT NOT NULL,
    PRIMARY KEY (prdProductoId, impImpuestoId)
  ) ENGINE=InnoDB;
  DELETE FROM tmpCompraBaseLinea;
  DELETE FROM tmpCompraBaseAjuste;
  DELETE FROM tmpCompraBaseIva;
  DELETE FROM tmpCompraBaseProdImp;
END$$

CREATE OR REPLACE PROCEDURE setCompraBasesIva(IN ptpfTipoFacturaId INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
BEGIN
  DECLARE vDec INT DEFAULT 2;
  DECLARE vFin INT DEFAULT 0;
  DECLARE vProd INT;
  DECLARE vImp INT;
  DECLARE vValor DECIMAL(19,4);
  DECLARE vTipo CHAR(2) CHARACTER SET ascii;
  DECLARE curLineas CURSOR FOR SELECT prdProductoId, cblSubTotal FROM tmpCompraBaseLinea ORDER BY cblNro;
  DECLARE curDtos CURSOR FOR
    SELECT cbaTipo, cbaPorcentaje FROM tmpCompraBaseAjuste WHERE cbaTipo IN ('DP', 'DO')
     ORDER BY cbaTipo = 'DO', cbaNro;
  DECLARE curRecargos CURSOR FOR
    SELECT impImpuestoId, cbaImporte FROM tmpCompraBaseAjuste
     WHERE cbaTipo = 'RE' AND IFNULL(impImpuestoId, 0) <> 0 ORDER BY cbaNro;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFin = 1;

  SELECT IFNULL(MAX(CAST(parValor AS UNSIGNED)), 2) INTO vDec
    FROM vel_parametros WHERE parNombre = 'CANT_DECIMALES';
  SET vDec = LEAST(GREATEST(vDec, 0), 4);

  DELETE FROM tmpCompraBaseIva;
  INSERT INTO tmpCompraBaseIva (impImpuestoId, cbiAlicuota, cbiBase)
    SELECT i.impImpuestoId, i.impAlicuota, 0
      FROM vel_tipofacturaimpuesto t JOIN vel_impuestos i ON i.impImpuestoId = t.impImpuestoId
     WHERE t.tpfTipoFacturaId = ptpfTipoFacturaId AND i.impDeshabilitar = 0;

  -- The taxes of each product once: its VAT rate and its other taxes.
  DELETE FROM tmpCompraBaseProdImp;
  INSERT IGNORE INTO tmpCompraBaseProdImp (prdProductoId, impImpuestoId)
    SELECT p.prdProductoId, p.prdIva FROM vel_productos p
     WHERE p.prdIva IS NOT NULL AND p.prdProductoId IN (SELECT prdProductoId FROM tmpCompraBaseLinea)
    UNION
    SELECT pit.prdProductoId, pit.impImpuestoId FROM vel_productoimpuesto pit
     WHERE pit.prdProductoId IN (SELECT prdProductoId FROM tmpCompraBaseLinea);

  OPEN curLineas;
  lineas: LOOP
    FETCH curLineas INTO vProd, vValor;
    IF vFin THEN LEAVE lineas; END IF;
    UPDATE tmpCompraBaseIva b JOIN tmpCompraBaseProdImp pi
        ON pi.impImpuestoId = b.impImpuestoId AND pi.prdProductoId = vProd
       SET b.cbiBase = ROUND(b.cbiBase + vValor, vDec);
  END LOOP;
  CLOSE curLineas;

  SET vFin = 0;
  OPEN curDtos;
  dtos: LOOP
    FETCH curDtos INTO vTipo, vValor;
    IF vFin THEN LEAVE dtos; END IF;
    UPDATE tmpCompraBaseIva
       SET cbiDtoProveedor = cbiDtoProveedor + IF(vTipo = 'DP', ROUND(cbiBase * vValor / 100, 2), 0),
           cbiDtoOtros = cbiDtoOtros + IF(vTipo = 'DO', ROUND(cbiBase * vValor / 100, 2), 0),
           cbiBase = cbiBase - ROUND(cbiBase * vValor / 100, 2);
  END LOOP;
  CLOSE curDtos;

  SET vFin = 0;
  OPEN curRecargos;
  recargos: LOOP
    FETCH curRecargos INTO vImp, vValor;
    IF vFin THEN LEAVE recargos; END IF;
    UPDATE tmpCompraBaseIva SET cbiBase = ROUND(cbiBase + vValor, 2) WHERE impImpuestoId = vImp;
  END LOOP;
  CLOSE curRecargos;
END$$

DELIMITER ;
