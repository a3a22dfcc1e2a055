DELIMITER $$
-- The sales invoice: lookups of its lines, taxes and fixed charges; saving, editing, deleting,
-- annulling and loading it. An invoice is stored with its own delivery note (reason 1, VENTA):
-- goods that leave now are delivery-note lines and stock movements of the invoice's warehouse;
-- lines taken from an earlier delivery note only link to it; lines from a sales order add to the
-- order line's delivered quantity. Its instalments (vel_cuotasventa) are its current-account
-- debt. Annulled invoices keep their rows with fvtAnulada 1 and give their goods back to stock.
-- Each writing procedure runs in one transaction (or joins the caller's) and answers one row.

-- ---------------------------------------------------------------------------------------------
-- Lookups of the invoice object.

-- Price, cost with the supplier's discounts and the desired margin of a product in a price list.
CREATE OR REPLACE PROCEDURE getVentasRentabilidadProductoByCat(IN pCatalogoId INT, IN pProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cp.crpPrecio AS prdPrecio, p.prdPrecioCompraConDto, cp.cprRecargo
    FROM vel_catalogoproducto cp JOIN vel_productos p ON p.prdProductoId = cp.prdProductoId
   WHERE cp.cloCatalogoId = pCatalogoId AND cp.prdProductoId = pProductoId;
END$$

CREATE OR REPLACE PROCEDURE getImpuestoByTipoDocId(IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT i.impImpuestoId, i.impDesc, i.impAlicuota
    FROM vel_tipofacturaimpuesto t JOIN vel_impuestos i ON i.impImpuestoId = t.impImpuestoId
   WHERE t.tpfTipoFacturaId = pTipoDoc AND i.impDeshabilitar = 0
   ORDER BY i.impImpuestoId;
END$$

-- The tax of a fixed charge (none when the charge is exempt).
CREATE OR REPLACE PROCEDURE getImpuestoByCargoFijoID(IN pCargoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT i.impImpuestoId, i.impAlicuota
    FROM vel_cargosfijos c JOIN vel_impuestos i ON i.impImpuestoId = c.impImpuestoId
   WHERE c.carCagoFijoId = pCargoId;
END$$

CREATE OR REPLACE PROCEDURE getImpuestoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impImpuestoId, impDesc, impAlicuota FROM vel_impuestos WHERE impImpuestoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturaImprimeIvaEnRengById(IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tptIvaRenglon FROM vel_tipofactura WHERE tpfTipoFacturaId = pTipoDoc;
END$$

CREATE OR REPLACE PROCEDURE getVentasCargosFijosVentaByCliIdCargoIDAll(IN pCliId INT, IN pCargoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.carCagoFijoId, c.carDescripcion, f.cliAlicuota
    FROM vel_clientecargosfijos f JOIN vel_cargosfijos c ON c.carCagoFijoId = f.carCagoFijoId
   WHERE f.cliClienteId = pCliId AND f.carCagoFijoId = pCargoId;
END$$

-- The tax of a fixed charge's amount for an invoice type.
CREATE OR REPLACE PROCEDURE getVentasCalculaImpuestoCargosFijos(IN pCargoId INT, IN pTipoDoc INT, IN pBase DOUBLE)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ROUND(pBase * i.impAlicuota / 100, 4) AS Total
    FROM vel_cargosfijos c JOIN vel_impuestos i ON i.impImpuestoId = c.impImpuestoId
    JOIN vel_tipofacturaimpuesto t ON t.impImpuestoId = i.impImpuestoId AND t.tpfTipoFacturaId = pTipoDoc
   WHERE c.carCagoFijoId = pCargoId;
END$$

-- The fixed charges a stored invoice carries.
CREATE OR REPLACE PROCEDURE getVentasFacturaCargosFijosByFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT carCagoFijoId, fcfAlic, fcfMonto FROM vel_facturaventacargofijo WHERE fvtFacturaVentaId = pId;
END$$

-- The price lists a salesman may sell from, the customer's own list first.
CREATE OR REPLACE PROCEDURE getCatalogosByCliIDVendId(IN pCliId INT, IN pVendId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT k.cloCatalogoId, k.cloNombre FROM vel_catalogo k
   WHERE k.cloDeshabilitar = 0
     AND (k.cloCatalogoId = (SELECT cliListaPrecios FROM vel_clientes WHERE cliClienteId = pCliId)
          OR EXISTS (SELECT 1 FROM vel_vendedorcatalogo v WHERE v.venVendedorId = pVendId AND v.cloCatalogoId = k.cloCatalogoId))
   ORDER BY k.cloCatalogoId = IFNULL((SELECT cliListaPrecios FROM vel_clientes WHERE cliClienteId = pCliId), 0) DESC, k.cloNombre;
END$$

-- ---------------------------------------------------------------------------------------------
-- Stored invoices read back.

CREATE OR REPLACE PROCEDURE getVentasFacturasAllById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fvtFacturaVentaId, f.cliClienteId, c.cliNombre, f.venVendedorId, f.tpfTipoFacturaId,
         f.fvtListaPreciosId, f.fvtDepositoId, DATE_FORMAT(f.fvtFecha, '%d/%m/%Y') AS fvtFecha,
         f.traTransporteId, f.fvtBonif, f.fvtTotal, f.fvtTipoAcopio
    FROM vel_facturaventa f JOIN vel_clientes c ON c.cliClienteId = f.cliClienteId
   WHERE f.fvtFacturaVentaId = pId;
END$$

-- The invoice's lines in the order they were stored (goods of a stockpile sale excluded), with
-- what printing, editing and the stored-lines text read.
CREATE OR REPLACE PROCEDURE getRenglonesFacturaVentaByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfvRenglonFacVentaId, r.prdProductoId, p.prdNombre,
         fnProductoCodigo(p.prdCodigo, p.prdNroCodigo) AS codigo,
         r.rfvPrecioUnitario, r.rfvCantidad, r.rfvPrecioSinIva, r.rfvPRECIOUIVA, r.rfvPRECIODTOBONIVA,
         r.rfvSubTotal, r.rfvTotal, r.rfvAlicIva, r.rfvDescuento, r.rfvBoni, r.rfvComision,
         r.dspDespachoId, r.rovRenglonOrdVentaId, r.rrvRenglonRemVentaId,
         IFNULL(r.rrvRenglonRemVentaId, rr.rrvRenglonRemVentaId) AS RenglonRemVentaIdQuitar
    FROM vel_renglonfacventa r
    JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
    JOIN vel_facturaventa f ON f.fvtFacturaVentaId = r.fvtFacturaVentaId
    -- The invoice's own note only: later deliveries link their lines to the invoice's too.
    LEFT JOIN vel_renglonremventa rr ON rr.rfvRenglonFacVentaId = r.rfvRenglonFacVentaId AND r.rrvRenglonRemVentaId IS NULL
                                    AND rr.rmvRemitoVentaId = f.rmvRemitoVentaId
   WHERE r.fvtFacturaVentaId = pId AND r.rfvAcopio = 0
   ORDER BY r.rfvRenglonFacVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturasById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fvtFechaImpresion, IFNULL(f.mavMotivoId, 0) AS mavMotivoId, f.fvtTransAfip, f.cliClienteId,
         f.fvtMonto, f.tpfTipoFacturaId, f.fvtBonif, f.fvtSubTotal, f.fvtTotal,
         IFNULL(f.fvtNroFactura, 0) AS fvtNroFactura, f.fvtExento, f.fvtFacturaVentaId, f.fvtAutorizar,
         t.tptLetra, f.fvtPercepAlic, f.fvtPercepImporte, f.fvtTipoAcopio, f.pvtPuntoVentaId,
         f.fvtPasoAutorizacion, v.venNombre, f.fvtNota, f.fvsFacturaVentaEstadoId, f.fvtFecha,
         (SELECT p.pvtNro FROM vel_puntosventa p WHERE p.pvtPuntoVentaId = f.pvtPuntoVentaId) AS pvtNro
    FROM vel_facturaventa f
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = f.tpfTipoFacturaId
    LEFT JOIN vel_vendedores v ON v.venVendedorId = f.venVendedorId
   WHERE f.fvtFacturaVentaId = pId;
END$$

-- The VAT breakdown: one row per VAT rate, with the tax agency's code.
CREATE OR REPLACE PROCEDURE getVentasIvaByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(i.aaiCodigo, 0) AS idAfip, x.ifvBase, x.ifvTotal, x.ifvAlicuota
    FROM vel_facturaventaimpuesto x JOIN vel_impuestos i ON i.impImpuestoId = x.impImpuestoId
   WHERE x.fvtFacturaVentaId = pId AND i.impEsIva = 1
   ORDER BY x.impImpuestoId;
END$$

-- A sales document's taxes other than VAT (internal taxes), one row per tax: pClase 1 invoice,
-- 2 debit note, 3 credit note.
CREATE OR REPLACE PROCEDURE getVentasTributosByDocumento(IN pClase INT, IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT i.impDesc, x.base AS Base, x.alic AS Alicuota, x.total AS Total
    FROM (SELECT impImpuestoId, ifvBase AS base, ifvAlicuota AS alic, ifvTotal AS total
            FROM vel_facturaventaimpuesto WHERE pClase = 1 AND fvtFacturaVentaId = pId
          UNION ALL
          SELECT impImpuestoId, imdBase, imdAlicuota, imdTotal
            FROM vel_notadebitoimpuesto WHERE pClase = 2 AND ndvNotaDebitoId = pId
          UNION ALL
          SELECT impImpuestoId, invBase, invAlicuota, invTotal
            FROM vel_notacreditoimpuesto WHERE pClase = 3 AND ncvNotaCreditoId = pId) x
    JOIN vel_impuestos i ON i.impImpuestoId = x.impImpuestoId
   WHERE i.impEsIva = 0 AND x.total <> 0
   ORDER BY x.impImpuestoId;
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturaTipoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasPuntoVentaById(IN pId INT, IN pDoc VARCHAR(4))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  IF pDoc = 'ND' THEN
    SELECT IFNULL(pvtPuntoVentaId, 0) FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId;
  ELSEIF pDoc = 'NC' THEN
    SELECT IFNULL(pvtPuntoVentaId, 0) FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId;
  ELSE
    SELECT IFNULL(pvtPuntoVentaId, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = pId;
  END IF;
END$$

CREATE OR REPLACE PROCEDURE getVentasGetCaeByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fvtCae FROM vel_facturaventa WHERE fvtFacturaVentaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasFacturasQttyById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) FROM vel_facturaventa WHERE fvtFacturaVentaId = pId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNCByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT ncvNotaCreditoId FROM vel_notacreditoventa WHERE fvtFacturaVentaId = pId AND ncvAnulada = 0;
END$$

-- Whether a collection paid part of the invoice (always one row).
CREATE OR REPLACE FUNCTION fnVentasFacturaCobrada(pId INT) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM vel_cuotasventa WHERE fvtFacturaVentaId = pId AND cuvPagado <> 0)
      OR EXISTS (SELECT 1 FROM vel_cobrofactura WHERE fvtFacturaVentaId = pId)
      OR EXISTS (SELECT 1 FROM vel_cobrofactura cf JOIN vel_cuotasventa c ON c.cuvCuotaVentaId = cf.cuvCuotaVentaId
                  WHERE c.fvtFacturaVentaId = pId);
END$$

CREATE OR REPLACE PROCEDURE checkVentasCobrosFacturaByFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fnVentasFacturaCobrada(pId) AS Cobrada;
END$$

CREATE OR REPLACE PROCEDURE getVentasNroFacturaByFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT (SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = pId) AS fvtNroFactura;
END$$

-- The delivery-note lines an invoice invoiced (lines of earlier notes it took over).
CREATE OR REPLACE PROCEDURE getRenglonesRemitoByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rrvRenglonRemVentaId FROM vel_renglonfacventa r
   WHERE r.fvtFacturaVentaId = pId AND r.rrvRenglonRemVentaId IS NOT NULL
   ORDER BY r.rfvRenglonFacVentaId;
END$$

CREATE OR REPLACE PROCEDURE getVentasPagoContadoByFacId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT EXISTS (SELECT 1 FROM vel_cobrofactura cf
                   JOIN vel_detallecobro d ON d.cobCobroId = cf.cobCobroId
                   JOIN vel_formacobro f ON f.fcoFormaCobroId = d.fcoFormaCobroId
                  WHERE cf.fvtFacturaVentaId = pId AND f.fcoFormaCobroId = 1) AS Contado;
END$$

-- Receipts and credit notes of a customer with an unused part, for a stockpile sale; a credit
-- note not yet numbered is "sin número", never its record id.
CREATE OR REPLACE PROCEDURE getVentasRecibosNotasCreditosByCliId(IN pCliId INT, IN pTipoDoc INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT recReciboId, 'RV' AS TipoRv, recReciboId AS NroRec, recFecha, recConcepto, recMonto,
         recMontoCancelado, recMonto - recMontoCancelado AS RecSaldo
    FROM vel_recibo
   WHERE cliClienteId = pCliId AND tpfTipoFacturaId = pTipoDoc AND recAnulado = 0 AND recMonto > recMontoCancelado
  UNION ALL
  SELECT ncvNotaCreditoId, 'NC', IFNULL(CAST(ncvNroFactura AS CHAR), 'sin número'), ncvFecha, ncvConcepto, ncvTotal,
         ncvMontoCancelado, ncvTotal - ncvMontoCancelado
    FROM vel_notacreditoventa
   WHERE cliClienteId = pCliId AND tpfTipoFacturaId = pTipoDoc AND ncvAnulada = 0 AND ncvTotal > ncvMontoCancelado
   ORDER BY 4, 1;
END$$

-- ---------------------------------------------------------------------------------------------
-- Helpers of the saving procedures. They run inside their caller's transaction and leave in
-- @qvFacCodigo the result code of the step they are at, which the caller's handler answers.
-- A save reads and checks every text first (setVentaFacturaLeer, before its transaction), then
-- writes the invoice's own rows, and touches the rows other saves share (stock, order and
-- delivery-note lines) last, each in one statement in id order (setVentaFacturaGrabar).

-- The lines of one list of the program's text into the session's work tables: tmpFacLinea (one
-- row per line, in order, with what it links and moves) and tmpFacLineaImp (the line's taxes). pAcopio 1:
-- the goods list of a stockpile sale, which neither delivers nor moves stock now.
-- Set-based, so that hundreds of lines cost milliseconds: every line's values are taken out in
-- one statement into tmpFacLineaTexto (through JSON_TABLE when the text is in the program's
-- usual form, see fnXmlFilasJson; else row by row with fnXmlTexto), then checked and converted
-- as fnXmlEntero and fnXmlDecimal do, with their messages. Every line value is checked (-11)
-- before any tax (-12).
CREATE OR REPLACE PROCEDURE setVentaFacturaLeerRenglones(IN pXml LONGTEXT, IN pAcopio TINYINT, IN pMueveStock TINYINT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DECLARE vOrden, vN, vCant INT DEFAULT 0;
  DECLARE vJson LONGTEXT;
  DECLARE vImp MEDIUMTEXT;
  DECLARE vMensaje VARCHAR(300);
  -- The forms fnXmlEntero and fnXmlDecimal accept, checked here for every line at once.
  DECLARE vEntero VARCHAR(20) DEFAULT '^[-+]?[0-9]+$';
  DECLARE vDecimal VARCHAR(60) DEFAULT '^[-+]?([0-9]+([.][0-9]*)?|[.][0-9]+)([eE][-+]?[0-9]+)?$';
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFacLineaTexto (
    xfNro INT NOT NULL PRIMARY KEY,
    ltProducto VARCHAR(200) NULL,
    ltCantidad VARCHAR(200) NULL,
    ltNotaPedido VARCHAR(200) NULL,
    ltRemito VARCHAR(200) NULL,
    ltSinEntrega VARCHAR(200) NULL,
    ltPrecio VARCHAR(200) NULL,
    ltDto VARCHAR(200) NULL,
    ltBon VARCHAR(200) NULL,
    ltPrecioDto VARCHAR(200) NULL,
    ltPrecioImp VARCHAR(200) NULL,
    ltPrecioSinIva VARCHAR(200) NULL,
    ltComision VARCHAR(200) NULL,
    ltSubTotal VARCHAR(200) NULL,
    ltTotal VARCHAR(200) NULL,
    ltImpuestos MEDIUMTEXT NULL, ltCantImp INT NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFacLineaImpTexto (
    flOrden INT NOT NULL, fiNro INT NOT NULL,
    itImpuesto VARCHAR(200) NULL, itAlicuota VARCHAR(200) NULL, itBase VARCHAR(200) NULL, itTotal VARCHAR(200) NULL,
    PRIMARY KEY (flOrden, fiNro)
  ) ENGINE=InnoDB;
  DELETE FROM tmpFacLineaTexto;
  DELETE FROM tmpFacLineaImpTexto;
  SELECT IFNULL(MAX(flOrden), 0) INTO vOrden FROM tmpFacLinea;
  SET vJson = fnXmlFilasJson(pXml, 'File');
  IF vJson IS NOT NULL THEN
    SET @qvFacCodigo = -11;
    INSERT INTO tmpFacLineaTexto (xfNro, ltProducto, ltCantidad, ltNotaPedido, ltRemito, ltSinEntrega, ltPrecio, ltDto,
        ltBon, ltPrecioDto, ltPrecioImp, ltPrecioSinIva, ltComision, ltSubTotal, ltTotal, ltImpuestos)
      SELECT xfNro, NULLIF(TRIM(ltProducto), ''), NULLIF(TRIM(ltCantidad), ''), NULLIF(TRIM(ltNotaPedido), ''), NULLIF(TRIM(ltRemito), ''),
             NULLIF(TRIM(ltSinEntrega), ''), NULLIF(TRIM(ltPrecio), ''), NULLIF(TRIM(ltDto), ''), NULLIF(TRIM(ltBon), ''),
             NULLIF(TRIM(ltPrecioDto), ''), NULLIF(TRIM(ltPrecioImp), ''), NULLIF(TRIM(ltPrecioSinIva), ''), NULLIF(TRIM(ltComision), ''),
             NULLIF(TRIM(ltSubTotal), ''), NULLIF(TRIM(ltTotal), ''),
             ltImpuestos
        FROM JSON_TABLE(vJson, '$[*]' COLUMNS (xfNro FOR ORDINALITY,
             ltProducto LONGTEXT PATH '$.ProductoID',
             ltCantidad LONGTEXT PATH '$.Cantidad',
             ltNotaPedido LONGTEXT PATH '$.idRegNotaPedido',
             ltRemito LONGTEXT PATH '$.prrvRenglonRemVentaId',
             ltSinEntrega LONGTEXT PATH '$.SinEntrega',
             ltPrecio LONGTEXT PATH '$.Precio',
             ltDto LONGTEXT PATH '$.Dto',
             ltBon LONGTEXT PATH '$.Bon',
             ltPrecioDto LONGTEXT PATH '$.PrecioUConDto',
             ltPrecioImp LONGTEXT PATH '$.PrecioUConImp',
             ltPrecioSinIva LONGTEXT PATH '$.rfvPrecioSinIva',
             ltComision LONGTEXT PATH '$.Comision',
             ltSubTotal LONGTEXT PATH '$.SubTotal',
             ltTotal LONGTEXT PATH '$.Total',
             ltImpuestos LONGTEXT PATH '$.Impuestos')) j;
  ELSE
    CALL setXmlFilas('fvLineas', pXml, 'File');
    SET @qvFacCodigo = -11;
    INSERT INTO tmpFacLineaTexto (xfNro, ltProducto, ltCantidad, ltNotaPedido, ltRemito, ltSinEntrega, ltPrecio, ltDto,
        ltBon, ltPrecioDto, ltPrecioImp, ltPrecioSinIva, ltComision, ltSubTotal, ltTotal, ltImpuestos)
      SELECT xfNro,
             NULLIF(TRIM(fnXmlTexto(xfXml, 'ProductoID')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'Cantidad')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'idRegNotaPedido')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'prrvRenglonRemVentaId')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'SinEntrega')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'Precio')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'Dto')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'Bon')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'PrecioUConDto')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'PrecioUConImp')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'rfvPrecioSinIva')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'Comision')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'SubTotal')), ''),
             NULLIF(TRIM(fnXmlTexto(xfXml, 'Total')), ''),
             fnXmlElemento(xfXml, 'Impuestos')
        FROM tmpXmlFilas WHERE xfLista = 'fvLineas' ORDER BY xfNro;
  END IF;
  -- The first line with a value that is not a number, then any line without its product.
  SET vMensaje = NULL;
  SELECT CASE WHEN ltProducto NOT REGEXP vEntero THEN CONCAT('Valor entero inválido en ProductoID: ', LEFT(ltProducto, 60))
              WHEN ltNotaPedido NOT REGEXP vEntero THEN CONCAT('Valor entero inválido en idRegNotaPedido: ', LEFT(ltNotaPedido, 60))
              WHEN ltRemito NOT REGEXP vEntero THEN CONCAT('Valor entero inválido en prrvRenglonRemVentaId: ', LEFT(ltRemito, 60))
              WHEN ltSinEntrega NOT REGEXP vEntero THEN CONCAT('Valor entero inválido en SinEntrega: ', LEFT(ltSinEntrega, 60))
              WHEN ltCantidad NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Cantidad: ', LEFT(ltCantidad, 60))
              WHEN ltPrecio NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Precio: ', LEFT(ltPrecio, 60))
              WHEN ltDto NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Dto: ', LEFT(ltDto, 60))
              WHEN ltBon NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Bon: ', LEFT(ltBon, 60))
              WHEN ltPrecioDto NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en PrecioUConDto: ', LEFT(ltPrecioDto, 60))
              WHEN ltPrecioImp NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en PrecioUConImp: ', LEFT(ltPrecioImp, 60))
              WHEN ltPrecioSinIva NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en rfvPrecioSinIva: ', LEFT(ltPrecioSinIva, 60))
              WHEN ltComision NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Comision: ', LEFT(ltComision, 60))
              WHEN ltSubTotal NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en SubTotal: ', LEFT(ltSubTotal, 60))
              WHEN ltTotal NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Total: ', LEFT(ltTotal, 60))
         END INTO vMensaje
    FROM tmpFacLineaTexto
   WHERE ltProducto NOT REGEXP vEntero OR ltCantidad NOT REGEXP vDecimal
      OR ltNotaPedido NOT REGEXP vEntero OR ltRemito NOT REGEXP vEntero
      OR ltSinEntrega NOT REGEXP vEntero OR ltPrecio NOT REGEXP vDecimal
      OR ltDto NOT REGEXP vDecimal OR ltBon NOT REGEXP vDecimal
      OR ltPrecioDto NOT REGEXP vDecimal OR ltPrecioImp NOT REGEXP vDecimal
      OR ltPrecioSinIva NOT REGEXP vDecimal OR ltComision NOT REGEXP vDecimal
      OR ltSubTotal NOT REGEXP vDecimal OR ltTotal NOT REGEXP vDecimal
   ORDER BY xfNro LIMIT 1;
  IF vMensaje IS NOT NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  IF EXISTS (SELECT 1 FROM tmpFacLineaTexto t LEFT JOIN vel_productos p ON p.prdProductoId = CAST(t.ltProducto AS SIGNED)
              WHERE p.prdProductoId IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Producto inexistente';
  END IF;

  -- Taxes. A line's list in the writers' form (up to four rows of attributes without escapes) is
  -- read with ExtractValue for all such lines at once; any other list row by row with the shared
  -- readers.
  SET @qvFacCodigo = -12;
  -- ltCantImp: how many taxes a list in the writers' form holds, -1 for any other list.
  UPDATE tmpFacLineaTexto
     SET ltCantImp = IF(CAST(ltImpuestos AS BINARY) REGEXP '^(<Impuestos/>|<Impuestos>(<Impuesto( [A-Za-z_][A-Za-z0-9_]*="[^"&<>\\x00-\\x1f]*")*/>)*</Impuestos>)$',
                        ExtractValue(ltImpuestos, 'count(/Impuestos/Impuesto)'), -1)
   WHERE ltImpuestos <> '';
  INSERT INTO tmpFacLineaImpTexto (flOrden, fiNro, itImpuesto, itAlicuota, itBase, itTotal)
    SELECT vOrden + t.xfNro, n.k,
           NULLIF(TRIM(CASE n.k WHEN 1 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[1]/attribute::ImpID[1]') WHEN 2 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[2]/attribute::ImpID[1]') WHEN 3 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[3]/attribute::ImpID[1]') WHEN 4 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[4]/attribute::ImpID[1]') END), ''),
           NULLIF(TRIM(CASE n.k WHEN 1 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[1]/attribute::Alic[1]') WHEN 2 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[2]/attribute::Alic[1]') WHEN 3 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[3]/attribute::Alic[1]') WHEN 4 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[4]/attribute::Alic[1]') END), ''),
           NULLIF(TRIM(CASE n.k WHEN 1 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[1]/attribute::Base[1]') WHEN 2 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[2]/attribute::Base[1]') WHEN 3 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[3]/attribute::Base[1]') WHEN 4 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[4]/attribute::Base[1]') END), ''),
           NULLIF(TRIM(CASE n.k WHEN 1 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[1]/attribute::Total[1]') WHEN 2 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[2]/attribute::Total[1]') WHEN 3 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[3]/attribute::Total[1]') WHEN 4 THEN ExtractValue(t.ltImpuestos, '/Impuestos/Impuesto[4]/attribute::Total[1]') END), '')
      FROM tmpFacLineaTexto t JOIN (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) n ON n.k <= t.ltCantImp
     WHERE t.ltCantImp BETWEEN 1 AND 4
     ORDER BY t.xfNro, n.k;
  SELECT COUNT(*) INTO vCant FROM tmpFacLineaTexto WHERE ltCantImp < 0 OR ltCantImp > 4;
  IF vCant > 0 THEN
    SELECT COUNT(*) INTO vCant FROM tmpFacLineaTexto;
    WHILE vN < vCant DO
      SET vN = vN + 1;
      SELECT ltImpuestos INTO vImp FROM tmpFacLineaTexto WHERE xfNro = vN AND (ltCantImp < 0 OR ltCantImp > 4);
      IF vImp IS NOT NULL THEN
        CALL setXmlFilas('fvLinImp', vImp, 'Impuesto');
        INSERT INTO tmpFacLineaImpTexto (flOrden, fiNro, itImpuesto, itAlicuota, itBase, itTotal)
          SELECT vOrden + vN, xfNro, NULLIF(TRIM(fnXmlTexto(xfXml, 'ImpID')), ''), NULLIF(TRIM(fnXmlTexto(xfXml, 'Alic')), ''),
                 NULLIF(TRIM(fnXmlTexto(xfXml, 'Base')), ''), NULLIF(TRIM(fnXmlTexto(xfXml, 'Total')), '')
            FROM tmpXmlFilas WHERE xfLista = 'fvLinImp' ORDER BY xfNro;
        SET vImp = NULL;
      END IF;
    END WHILE;
  END IF;
  SET vMensaje = NULL;
  SELECT CASE WHEN itImpuesto NOT REGEXP vEntero THEN CONCAT('Valor entero inválido en ImpID: ', LEFT(itImpuesto, 60))
              WHEN itAlicuota NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Alic: ', LEFT(itAlicuota, 60))
              WHEN itBase NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Base: ', LEFT(itBase, 60))
              WHEN itTotal NOT REGEXP vDecimal THEN CONCAT('Valor numérico inválido en Total: ', LEFT(itTotal, 60))
         END INTO vMensaje
    FROM tmpFacLineaImpTexto
   WHERE itImpuesto NOT REGEXP vEntero OR itAlicuota NOT REGEXP vDecimal
      OR itBase NOT REGEXP vDecimal OR itTotal NOT REGEXP vDecimal
   ORDER BY flOrden, fiNro LIMIT 1;
  IF vMensaje IS NOT NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMensaje;
  END IF;
  INSERT INTO tmpFacLineaImp (flOrden, fiNro, impImpuestoId, fiAlicuota, fiBase, fiTotal)
    SELECT flOrden, fiNro, CAST(itImpuesto AS SIGNED), IFNULL(CAST(itAlicuota AS DECIMAL(19,4)), 0), IFNULL(CAST(itBase AS DECIMAL(19,4)), 0), IFNULL(CAST(itTotal AS DECIMAL(19,4)), 0)
      FROM tmpFacLineaImpTexto ORDER BY flOrden, fiNro;

  -- The lines, each with its unit cost and its VAT rate (from the taxes just read: no read of the
  -- table other saves insert into). A line that another invoice of the same delivery delivers
  -- only charges: it links no order or note line.
  SET @qvFacCodigo = -11;
  INSERT INTO tmpFacLinea (flOrden, prdProductoId, flCantidad, flPrecio, flDto, flBon, flPrecioDtoBonIva, flPrecioUIva,
      flPrecioSinIva, flAlicIva, flComision, flSubTotal, flTotal, flCosto, flAcopio, rovRenglonOrdVentaId,
      rrvRenglonRemVentaId, flSinEntrega, flEnlaza, flMueve, flRecargo)
    SELECT vOrden + t.xfNro, t.prod, t.cant, t.precio, t.dto, t.bon, t.pdto, t.pimp, t.psin,
           IFNULL((SELECT i.fiAlicuota FROM tmpFacLineaImp i JOIN vel_impuestos x ON x.impImpuestoId = i.impImpuestoId
                    WHERE i.flOrden = vOrden + t.xfNro AND x.impEsIva = 1 ORDER BY i.impImpuestoId LIMIT 1), 0),
           t.comision, t.sub, t.total, IFNULL(p.prdPrecioCompraConDto, 0), pAcopio,
           IF(t.sinent, NULL, t.rov), IF(t.sinent, NULL, t.rrv), t.sinent,
           pAcopio = 0 AND NOT t.sinent AND t.rrv IS NOT NULL,
           pAcopio = 0 AND NOT t.sinent AND t.rrv IS NULL AND pMueveStock,
           IF(t.sinent OR t.rrv IS NULL, NULL, (SELECT rr.rrvRec FROM vel_renglonremventa rr WHERE rr.rrvRenglonRemVentaId = t.rrv))
      FROM (SELECT xfNro, CAST(ltProducto AS SIGNED) AS prod, IFNULL(CAST(ltCantidad AS DECIMAL(19,4)), 0) AS cant,
                   NULLIF(IFNULL(CAST(ltNotaPedido AS SIGNED), 0), 0) AS rov, NULLIF(IFNULL(CAST(ltRemito AS SIGNED), 0), 0) AS rrv,
                   IFNULL(CAST(ltSinEntrega AS SIGNED), 0) <> 0 AS sinent,
                   IFNULL(CAST(ltPrecio AS DECIMAL(19,4)), 0) AS precio, IFNULL(CAST(ltDto AS DECIMAL(19,4)), 0) AS dto, IFNULL(CAST(ltBon AS DECIMAL(19,4)), 0) AS bon,
                   IFNULL(CAST(ltPrecioDto AS DECIMAL(19,4)), 0) AS pdto, IFNULL(CAST(ltPrecioImp AS DECIMAL(19,4)), 0) AS pimp,
                   IFNULL(CAST(ltPrecioSinIva AS DECIMAL(19,4)), 0) AS psin, IFNULL(CAST(ltComision AS DECIMAL(19,4)), 0) AS comision,
                   IFNULL(CAST(ltSubTotal AS DECIMAL(19,4)), 0) AS sub, IFNULL(CAST(ltTotal AS DECIMAL(19,4)), 0) AS total
              FROM tmpFacLineaTexto) t
      JOIN vel_productos p ON p.prdProductoId = t.prod
     ORDER BY t.xfNro;
END$$

-- Reads and checks every text of an invoice into the session's work tables before the save
-- touches any stored row: its lines and their taxes, the goods list of a stockpile sale, and
-- the taxes, fixed charges and instalments (tmpXmlFilas lists 'fvImpuestos', 'fvCargos',
-- 'fvCuotas'). A line's value that is not a number fails here.
CREATE OR REPLACE PROCEDURE setVentaFacturaLeer(IN pAcopio INT, IN RenglonesXML LONGTEXT, IN RengImpuestosXML LONGTEXT, IN strXMLCargosFijos LONGTEXT, IN RenglonesCuotasXML LONGTEXT,
    IN RenglonesAcopioXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFacLinea (
    flOrden INT NOT NULL PRIMARY KEY,
    rfvRenglonFacVentaId INT NULL,
    prdProductoId INT NOT NULL,
    flCantidad DECIMAL(19,4) NOT NULL, flPrecio DECIMAL(19,4) NOT NULL, flDto DECIMAL(19,4) NOT NULL,
    flBon DECIMAL(19,4) NOT NULL, flPrecioDtoBonIva DECIMAL(19,4) NOT NULL, flPrecioUIva DECIMAL(19,4) NOT NULL,
    flPrecioSinIva DECIMAL(19,4) NOT NULL, flAlicIva DECIMAL(19,4) NOT NULL, flComision DECIMAL(19,4) NOT NULL,
    flSubTotal DECIMAL(19,4) NOT NULL, flTotal DECIMAL(19,4) NOT NULL, flCosto DECIMAL(19,4) NOT NULL,
    flAcopio TINYINT NOT NULL, rovRenglonOrdVentaId INT NULL, rrvRenglonRemVentaId INT NULL,
    flSinEntrega TINYINT NOT NULL, flEnlaza TINYINT NOT NULL, flMueve TINYINT NOT NULL,
    flRecargo DECIMAL(19,4) NULL  -- the surcharge of the note line it invoices (its chain prices it)
  ) ENGINE=InnoDB;
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFacLineaImp (
    flOrden INT NOT NULL, fiNro INT NOT NULL, impImpuestoId INT NULL,
    fiAlicuota DECIMAL(19,4) NOT NULL, fiBase DECIMAL(19,4) NOT NULL, fiTotal DECIMAL(19,4) NOT NULL,
    PRIMARY KEY (flOrden, fiNro)
  ) ENGINE=InnoDB;
  DELETE FROM tmpFacLinea;
  DELETE FROM tmpFacLineaImp;
  -- The goods of a stockpile sale (kinds 1 to 4) are delivered later, by its stockpile delivery
  -- notes: no stock moves now.
  CALL setVentaFacturaLeerRenglones(RenglonesXML, 0, IFNULL(pAcopio, 0) NOT IN (1, 2, 3, 4));
  IF IFNULL(pAcopio, 0) IN (3, 4) AND IFNULL(RenglonesAcopioXML, '') <> '' THEN
    CALL setVentaFacturaLeerRenglones(RenglonesAcopioXML, 1, 0);
  END IF;
  SET @qvFacCodigo = -4;
  CALL setXmlFilas('fvImpuestos', RengImpuestosXML, 'File');
  SET @qvFacCodigo = -2;
  CALL setXmlFilas('fvCargos', strXMLCargosFijos, 'File');
  SET @qvFacCodigo = -6;
  CALL setXmlFilas('fvCuotas', RenglonesCuotasXML, 'File');
END$$

-- The invoice's figures over what setVentaFacturaLeer read, before anything is written, computed
-- here by the invoice line's rule (shared/renglones_factura.sql, the program's RenglonFactura) and
-- compared with what was sent to the cent, with no slack: pCodigo 0, or
--   -35 a line: a price below 0, a quantity of 0 or less, a discount or bonus below 0 or of 100 %
--       or more, or a net price, a price with taxes, an amount or a total that is not the line's;
--       a tax of the line that is not one of its product's the letter carries, at another rate, or
--       over another base or amount, or one of them missing;
--   -36 the header: the amount not the sum of the lines; a fixed charge not its rate of that amount
--       or its tax not its own; the taxed and exempt amounts not those of the lines and charges;
--       a tax row not the rate of the sum of its bases, one missing, repeated or extra; the tax
--       total not the sum of the rows; the perception not its rate of the taxed amount (0 up to
--       the minimum, and on letter X); the total not the sum of its parts; or instalments that are
--       missing or do not add up to the total.
-- pSoloRenglones: a stockpile sold without invoice states its lines only. pAutorizado: a voucher
-- the agency authorised, brought in by its import, states each tax row's amount as authorised
-- (its base is still the sum of its lines).
CREATE OR REPLACE PROCEDURE setVentaFacturaControlar(IN pTipoDoc INT, IN pCliente INT, IN pMonto DECIMAL(19,4),
    IN pExento DECIMAL(19,4), IN pImpuesto DECIMAL(19,4), IN pSubTotal DECIMAL(19,4), IN pPercep DECIMAL(19,4),
    IN pPercepAlic DECIMAL(19,4), IN pBonif DECIMAL(19,4), IN pTotal DECIMAL(19,4), IN pSoloRenglones TINYINT,
    IN pAutorizado TINYINT, OUT pCodigo INT)
  READS SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
proc: BEGIN
  DECLARE vDec INT DEFAULT fnImporteDecimales();
  DECLARE vNetos TINYINT DEFAULT IFNULL((SELECT tptIvaRenglon FROM vel_tipofactura WHERE tpfTipoFacturaId = pTipoDoc), 0) <> 0;
  DECLARE vLineas, vCargosGrav, vCargosEx, vGrav, vEx, vImp, vPercep, vMin, vCuotas DECIMAL(19,4) DEFAULT 0;
  DECLARE vCantCuotas INT DEFAULT 0;
  DECLARE vMotivo VARCHAR(300);
  SET pCodigo = 0, @qvFacMotivo = NULL;
  -- The taxes each line must carry: its product's (its VAT rate, then its other taxes) that the
  -- letter carries, at their rates (getImpuestoByProductoTipoDocID, getImpuestosXMLByProdID).
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFacLineaImpDebido (
    flOrden INT NOT NULL, impImpuestoId INT NOT NULL, fdAlicuota DECIMAL(19,4) NOT NULL,
    PRIMARY KEY (flOrden, impImpuestoId)
  ) ENGINE=InnoDB;
  DELETE FROM tmpFacLineaImpDebido;
  INSERT IGNORE INTO tmpFacLineaImpDebido (flOrden, impImpuestoId, fdAlicuota)
    SELECT l.flOrden, i.impImpuestoId, i.impAlicuota
      FROM tmpFacLinea l JOIN vel_productos p ON p.prdProductoId = l.prdProductoId
      JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)
      JOIN vel_tipofacturaimpuesto t ON t.impImpuestoId = i.impImpuestoId AND t.tpfTipoFacturaId = pTipoDoc
     WHERE i.impDeshabilitar = 0
    UNION ALL
    SELECT l.flOrden, i.impImpuestoId, i.impAlicuota
      FROM tmpFacLinea l JOIN vel_productoimpuesto pit ON pit.prdProductoId = l.prdProductoId
      JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)
      JOIN vel_tipofacturaimpuesto t ON t.impImpuestoId = i.impImpuestoId AND t.tpfTipoFacturaId = pTipoDoc
     WHERE i.impDeshabilitar = 0;
  IF EXISTS (SELECT 1 FROM tmpFacLineaImp i LEFT JOIN tmpFacLineaImpDebido d ON d.flOrden = i.flOrden AND d.impImpuestoId = i.impImpuestoId
                      JOIN tmpFacLinea l ON l.flOrden = i.flOrden
              WHERE d.impImpuestoId IS NULL OR i.fiAlicuota <> d.fdAlicuota OR i.fiBase <> l.flSubTotal
                 OR (NOT IFNULL(pAutorizado, 0) AND i.fiTotal <> ROUND(l.flSubTotal * d.fdAlicuota / 100, vDec)))
     -- (the goods of a stockpile are not billed by their lines: they may state no taxes)
     OR EXISTS (SELECT 1 FROM tmpFacLineaImpDebido d JOIN tmpFacLinea l ON l.flOrden = d.flOrden AND l.flAcopio = 0
                  LEFT JOIN tmpFacLineaImp i ON i.flOrden = d.flOrden AND i.impImpuestoId = d.impImpuestoId
                 WHERE i.flOrden IS NULL)
     OR EXISTS (SELECT 1 FROM tmpFacLineaImp GROUP BY flOrden, impImpuestoId HAVING COUNT(*) > 1) THEN
    SET pCodigo = -35, @qvFacMotivo = 'Un renglón no lleva los impuestos de su producto a su alícuota, sobre su subtotal';
    LEAVE proc;
  END IF;
  -- Every line, the goods list of a stockpile sale included, by the chain of its letter: the
  -- first figure that differs, in words (@qvFacMotivo, which the save answers beside its code).
  SELECT CONCAT('Renglón ', x.flOrden, ': ',
           CASE WHEN x.flPrecio < 0 THEN 'el precio es negativo'
                WHEN x.flCantidad <= 0 THEN 'la cantidad no es mayor que 0'
                WHEN x.flDto < 0 OR x.flDto >= 100 THEN 'el descuento no está entre 0 y 100 %'
                WHEN x.flBon < 0 OR x.flBon >= 100 THEN 'la bonificación no está entre 0 y 100 %'
                WHEN x.flComision < 0 THEN 'la comisión es negativa'
                WHEN x.flPrecioSinIva <> x.neto THEN CONCAT('el precio neto es ', x.neto + 0, ', no ', x.flPrecioSinIva + 0)
                WHEN x.flPrecioDtoBonIva <> x.conImp THEN CONCAT('el precio con impuestos es ', x.conImp + 0, ', no ', x.flPrecioDtoBonIva + 0)
                WHEN x.flPrecioUIva <> x.lista THEN CONCAT('el precio unitario con impuestos es ', x.lista + 0, ', no ', x.flPrecioUIva + 0)
                WHEN x.flSubTotal <> x.sub THEN CONCAT('el subtotal es ', x.sub + 0, ', no ', x.flSubTotal + 0)
                ELSE CONCAT('el total es ', x.tot + 0, ', no ', x.flTotal + 0) END)
    INTO vMotivo
    FROM (SELECT y.*,
                 IF(vNetos, y.conImp, fnRenglonFacturaPrecioLista(y.conImp, y.flDto, y.flBon, vDec)) AS lista,
                 IF(vNetos, ROUND(y.flCantidad * y.neto, vDec),
                    fnRenglonFacturaSinImpuestos(ROUND(y.flCantidad * y.conImp, vDec), y.tasas, vDec)) AS sub,
                 -- (an authorised voucher's line carries the tax the agency authorised)
                 IF(IFNULL(pAutorizado, 0), y.flSubTotal + IFNULL((SELECT SUM(i.fiTotal) FROM tmpFacLineaImp i WHERE i.flOrden = y.flOrden), 0),
                    IF(vNetos, fnRenglonFacturaConImpuestos(ROUND(y.flCantidad * y.neto, vDec), y.tasas, vDec),
                       ROUND(y.flCantidad * y.conImp, vDec))) AS tot
            FROM (SELECT c.*, fnRenglonFacturaConImpuestos(c.neto, c.tasas, vDec) AS conImp
                    FROM (SELECT l.*, fnRenglonFacturaNetoLinea(l.flPrecio, l.flDto, l.flBon, l.flRecargo, vDec) AS neto,
                                 IFNULL((SELECT JSON_ARRAYAGG(d.fdAlicuota) FROM tmpFacLineaImpDebido d WHERE d.flOrden = l.flOrden), '[]') AS tasas
                            FROM tmpFacLinea l) c) y) x
   WHERE x.flPrecio < 0 OR x.flCantidad <= 0 OR x.flDto < 0 OR x.flDto >= 100 OR x.flBon < 0 OR x.flBon >= 100
      OR x.flComision < 0 OR x.flPrecioSinIva <> x.neto OR x.flPrecioDtoBonIva <> x.conImp OR x.flPrecioUIva <> x.lista
      OR x.flSubTotal <> x.sub OR x.flTotal <> x.tot
   ORDER BY x.flOrden LIMIT 1;
  IF vMotivo IS NOT NULL THEN
    SET pCodigo = -35, @qvFacMotivo = vMotivo;
    LEAVE proc;
  END IF;
  IF IFNULL(pSoloRenglones, 0) THEN LEAVE proc; END IF;

  -- The header. A line of a product without any tax is exempt; one with taxes (even none the
  -- letter carries) is taxed.
  SELECT IFNULL(SUM(l.flSubTotal), 0),
         IFNULL(SUM(IF(EXISTS (SELECT 1 FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
                                WHERE p.prdProductoId = l.prdProductoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2))
                       OR EXISTS (SELECT 1 FROM vel_productoimpuesto pit JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
                                   WHERE pit.prdProductoId = l.prdProductoId AND IFNULL(i.aaiCodigo, 0) NOT IN (1, 2)),
                       0, l.flSubTotal)), 0)
    INTO vLineas, vEx
    FROM tmpFacLinea l WHERE l.flAcopio = 0;
  SET vGrav = vLineas - vEx;
  -- Fixed charges: each one of the customer's at its rate of the lines' amount, its tax that of
  -- the charge when the letter carries it.
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFacCargoCalc (
    fcNro INT NOT NULL PRIMARY KEY, fcCargo INT NULL, fcAlic DECIMAL(19,4) NULL, fcTotal DECIMAL(19,4) NULL,
    fcImp DECIMAL(19,4) NULL, fcConImp DECIMAL(19,4) NULL, fcImpuesto INT NULL, fcTasa DECIMAL(19,4) NULL,
    fcGravado TINYINT NOT NULL DEFAULT 0, fcDebido DECIMAL(19,4) NULL, fcAlicCliente DECIMAL(19,4) NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpFacCargoCalc;
  INSERT INTO tmpFacCargoCalc (fcNro, fcCargo, fcAlic, fcTotal, fcImp, fcConImp)
    SELECT xfNro, fnXmlEntero(xfXml, 'idcargo'), IFNULL(fnXmlDecimal(xfXml, 'dblAlic'), 0), IFNULL(fnXmlDecimal(xfXml, 'dblTotCargo'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'TotalImp'), 0), IFNULL(fnXmlDecimal(xfXml, 'TotalConImp'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fvCargos';
  UPDATE tmpFacCargoCalc f
    LEFT JOIN vel_cargosfijos c ON c.carCagoFijoId = f.fcCargo
    LEFT JOIN vel_clientecargosfijos cc ON cc.carCagoFijoId = f.fcCargo AND cc.cliClienteId = pCliente
    LEFT JOIN vel_impuestos i ON i.impImpuestoId = c.impImpuestoId
    LEFT JOIN vel_tipofacturaimpuesto t ON t.impImpuestoId = c.impImpuestoId AND t.tpfTipoFacturaId = pTipoDoc
     SET f.fcImpuesto = IF(t.impImpuestoId IS NULL, NULL, c.impImpuestoId), f.fcTasa = IF(t.impImpuestoId IS NULL, NULL, i.impAlicuota),
         f.fcGravado = c.impImpuestoId IS NOT NULL, f.fcAlicCliente = cc.cliAlicuota,
         f.fcDebido = ROUND(vLineas * IFNULL(cc.cliAlicuota, 0) / 100, vDec);
  IF EXISTS (SELECT 1 FROM tmpFacCargoCalc
              WHERE fcAlicCliente IS NULL OR fcAlic <> fcAlicCliente OR fcTotal <> fcDebido
                 OR fcImp <> IF(fcTasa IS NULL, 0, ROUND(fcTotal * fcTasa / 100, vDec)) OR fcConImp <> fcTotal + fcImp)
     OR EXISTS (SELECT 1 FROM tmpFacCargoCalc GROUP BY fcCargo HAVING COUNT(*) > 1) THEN
    SET pCodigo = -36, @qvFacMotivo = 'Un cargo fijo no es su alícuota del importe de los renglones, o su impuesto no es el suyo';
    LEAVE proc;
  END IF;
  SELECT IFNULL(SUM(IF(fcGravado, fcTotal, 0)), 0), IFNULL(SUM(IF(fcGravado, 0, fcTotal)), 0) INTO vCargosGrav, vCargosEx
    FROM tmpFacCargoCalc;
  -- Tax rows: each tax the letter carries, its rate of the sum of its bases (the lines that carry
  -- it and the charges taxed with it); sent are those whose amount is not 0.
  CREATE TEMPORARY TABLE IF NOT EXISTS tmpFacImpCalc (
    fiImpuesto INT NOT NULL PRIMARY KEY, fiTasa DECIMAL(19,4) NOT NULL, fiBase DECIMAL(19,4) NOT NULL, fiTotal DECIMAL(19,4) NOT NULL
  ) ENGINE=InnoDB;
  DELETE FROM tmpFacImpCalc;
  INSERT INTO tmpFacImpCalc (fiImpuesto, fiTasa, fiBase, fiTotal)
    SELECT b.imp, b.tasa, b.base, ROUND(b.base * b.tasa / 100, vDec)
      FROM (SELECT u.imp, MAX(u.tasa) AS tasa, SUM(u.base) AS base
              FROM (SELECT d.impImpuestoId AS imp, d.fdAlicuota AS tasa, l.flSubTotal AS base
                      FROM tmpFacLineaImpDebido d JOIN tmpFacLinea l ON l.flOrden = d.flOrden WHERE l.flAcopio = 0
                    UNION ALL
                    SELECT fcImpuesto, fcTasa, fcTotal FROM tmpFacCargoCalc WHERE fcImpuesto IS NOT NULL) u
             GROUP BY u.imp) b;
  IF EXISTS (SELECT 1 FROM tmpXmlFilas x LEFT JOIN tmpFacImpCalc c ON c.fiImpuesto = fnXmlEntero(x.xfXml, 'pID')
              WHERE x.xfLista = 'fvImpuestos'
                AND (c.fiImpuesto IS NULL OR IFNULL(fnXmlDecimal(x.xfXml, 'pAlicuota'), 0) <> c.fiTasa
                     OR IFNULL(fnXmlDecimal(x.xfXml, 'pBase'), 0) <> c.fiBase
                     OR (NOT IFNULL(pAutorizado, 0) AND IFNULL(fnXmlDecimal(x.xfXml, 'pTotal'), 0) <> c.fiTotal)))
     OR EXISTS (SELECT 1 FROM tmpFacImpCalc c WHERE c.fiTotal <> 0
                   AND NOT EXISTS (SELECT 1 FROM tmpXmlFilas x WHERE x.xfLista = 'fvImpuestos' AND fnXmlEntero(x.xfXml, 'pID') = c.fiImpuesto))
     OR EXISTS (SELECT 1 FROM tmpXmlFilas x WHERE x.xfLista = 'fvImpuestos' GROUP BY fnXmlEntero(x.xfXml, 'pID') HAVING COUNT(*) > 1) THEN
    SET pCodigo = -36, @qvFacMotivo = 'Una fila de impuestos no es su alícuota de la suma de sus bases, o falta o sobra una';
    LEAVE proc;
  END IF;
  IF IFNULL(pAutorizado, 0) THEN
    SELECT IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'pTotal'), 0)), 0) INTO vImp FROM tmpXmlFilas WHERE xfLista = 'fvImpuestos';
  ELSE
    SELECT IFNULL(SUM(fiTotal), 0) INTO vImp FROM tmpFacImpCalc;
  END IF;
  -- The perception: its rate of the taxed amount above the minimum, to the cent; none on letter X.
  SELECT IFNULL(MAX(CAST(NULLIF(TRIM(parValor), '') AS DECIMAL(19,4))), 0) INTO vMin FROM vel_parametros WHERE parNombre = 'MONTO_MIN_PERCEP';
  SET vPercep = IF(pTipoDoc = 4 OR vGrav + vCargosGrav <= vMin, 0, ROUND(IFNULL(pPercepAlic, 0) * (vGrav + vCargosGrav) / 100, 2));
  SELECT COUNT(*), IFNULL(SUM(IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)), 0) INTO vCantCuotas, vCuotas
    FROM tmpXmlFilas WHERE xfLista = 'fvCuotas';
  IF IFNULL(pBonif, 0) < 0 OR IFNULL(pBonif, 0) >= 100 OR IFNULL(pPercepAlic, 0) < 0 OR IFNULL(pPercepAlic, 0) >= 100
     OR IFNULL(pMonto, 0) <> vLineas
     OR IFNULL(pSubTotal, 0) <> vGrav + vCargosGrav
     OR IFNULL(pExento, 0) <> vEx + vCargosEx
     OR IFNULL(pImpuesto, 0) <> vImp
     OR IFNULL(pPercep, 0) <> vPercep
     OR IFNULL(pTotal, 0) <> ROUND(vGrav + vCargosGrav + vEx + vCargosEx + vImp + vPercep, vDec)
     OR vCantCuotas = 0 OR vCuotas <> IFNULL(pTotal, 0)
     OR EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'fvCuotas' AND IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0) < 0) THEN
    SET pCodigo = -36, @qvFacMotivo = CONCAT('Los totales son: importe ', vLineas + 0, ', gravado ', vGrav + vCargosGrav + 0,
        ', exento ', vEx + vCargosEx + 0, ', impuestos ', vImp + 0, ', percepción ', vPercep + 0, ', total ',
        ROUND(vGrav + vCargosGrav + vEx + vCargosEx + vImp + vPercep, vDec) + 0, ' (cuotas ', vCuotas + 0, ')');
  END IF;
END$$

-- Writes everything of an invoice below its header from what setVentaFacturaLeer read: first
-- the invoice's own rows, then the rows other documents share, each in one statement in id
-- order (order lines, delivery-note lines of a note being invoiced, stock), so that saves of the
-- same products take their locks late, briefly and in one order.
CREATE OR REPLACE PROCEDURE setVentaFacturaGrabar(IN pId INT, IN pRemitoId INT, IN pDepId INT, IN RengDescripXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DECLARE vN, vGrabados INT DEFAULT 0;
  DECLARE vEnlaces INT DEFAULT 0;
  DECLARE vIds LONGTEXT;
  SET @qvFacCodigo = -11;
  SELECT COUNT(*) INTO vN FROM tmpFacLinea;
  -- All lines in one statement, in line order; then each line learns its id. One statement's
  -- rows get increasing ids, so the invoice's ids in order are its lines in order. The ids are
  -- read with a plain (non-locking) read: a locking read of the index would hold the gap where
  -- other counters' next invoices insert their lines.
  INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvPrecioUnitario,
      rfvDescuento, rfvBoni, rfvPRECIODTOBONIVA, rfvPRECIOUIVA, rfvPrecioSinIva, rfvAlicIva, rfvComision,
      rfvSubTotal, rfvTotal, rfvPrecioCosto, rfvAcopio, rovRenglonOrdVentaId, rrvRenglonRemVentaId, rfvSinEntrega)
    SELECT pId, prdProductoId, flCantidad, flPrecio, flDto, flBon, flPrecioDtoBonIva, flPrecioUIva, flPrecioSinIva,
           flAlicIva, flComision, flSubTotal, flTotal, flCosto, flAcopio, rovRenglonOrdVentaId,
           rrvRenglonRemVentaId, flSinEntrega
      FROM tmpFacLinea ORDER BY flOrden;
  SELECT JSON_ARRAYAGG(rfvRenglonFacVentaId ORDER BY rfvRenglonFacVentaId), COUNT(*) INTO vIds, vGrabados
    FROM vel_renglonfacventa WHERE fvtFacturaVentaId = pId;
  IF vGrabados <> vN OR IFNULL(JSON_LENGTH(vIds), 0) <> vN THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglones de la factura no grabados';
  END IF;
  -- flOrden numbers the lines from 1 (setVentaFacturaLeer).
  UPDATE tmpFacLinea l JOIN JSON_TABLE(vIds, '$[*]' COLUMNS (n FOR ORDINALITY, id INT PATH '$')) j ON j.n = l.flOrden
     SET l.rfvRenglonFacVentaId = j.id;
  SET @qvFacCodigo = -12;
  INSERT INTO vel_renglonfacventaimpuesto (rfvRenglonFacVentaId, impImpuestoId, rfiAlicuota, rfiBase, rfiTotal)
    SELECT l.rfvRenglonFacVentaId, i.impImpuestoId, i.fiAlicuota, i.fiBase, i.fiTotal
      FROM tmpFacLineaImp i JOIN tmpFacLinea l ON l.flOrden = i.flOrden ORDER BY i.flOrden, i.fiNro;
  SET @qvFacCodigo = -10;
  INSERT INTO vel_renglonremventa (rmvRemitoVentaId, prdProductoId, rrvCantidad, rrvCantidadIva, rrvPrecioU,
      rrvDto, rrvBon, rrvPRECIODTOBONIVA, rrvPRECIOUIVA, rrvSubTotal, rrvTotal, rrvComision,
      rovRenglonOrdVentaId, rfvRenglonFacVentaId)
    SELECT pRemitoId, prdProductoId, flCantidad, flCantidad, flPrecio, flDto, flBon, flPrecioDtoBonIva, flPrecioUIva,
           flSubTotal, flTotal, flComision, rovRenglonOrdVentaId, rfvRenglonFacVentaId
      FROM tmpFacLinea WHERE flMueve ORDER BY flOrden;

  SET @qvFacCodigo = -3;
  CALL setVentasRemitoBultos(pRemitoId, RengDescripXML);

  SET @qvFacCodigo = -4;
  INSERT INTO vel_facturaventaimpuesto (fvtFacturaVentaId, impImpuestoId, ifvAlicuota, ifvBase, ifvTotal)
    SELECT pId, fnXmlEntero(xfXml, 'pID'), IFNULL(fnXmlDecimal(xfXml, 'pAlicuota'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'pBase'), 0), IFNULL(fnXmlDecimal(xfXml, 'pTotal'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fvImpuestos' ORDER BY xfNro;

  SET @qvFacCodigo = -2;
  INSERT INTO vel_facturaventacargofijo (fvtFacturaVentaId, carCagoFijoId, fcfAlic, fcfMonto, fcfAlicImp, fcfTotalImp, fcfTotalConImp)
    SELECT pId, fnXmlEntero(xfXml, 'idcargo'), IFNULL(fnXmlDecimal(xfXml, 'dblAlic'), 0),
           IFNULL(fnXmlDecimal(xfXml, 'dblTotCargo'), 0),
           IFNULL((SELECT i.impAlicuota FROM vel_cargosfijos c JOIN vel_impuestos i ON i.impImpuestoId = c.impImpuestoId
                    WHERE c.carCagoFijoId = fnXmlEntero(xfXml, 'idcargo')), 0),
           IFNULL(fnXmlDecimal(xfXml, 'TotalImp'), 0), IFNULL(fnXmlDecimal(xfXml, 'TotalConImp'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fvCargos' ORDER BY xfNro;

  SET @qvFacCodigo = -6;
  INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvFechaVto, cuvMonto)
    SELECT pId, IFNULL(fnXmlEntero(xfXml, 'CuotaID'), xfNro), fnXmlFecha(xfXml, 'FechaVto'), IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0)
      FROM tmpXmlFilas WHERE xfLista = 'fvCuotas' ORDER BY xfNro;

  -- Shared rows last. An order line is served by the invoice that sells it, a stockpile's goods
  -- included: the order is no longer pending, whenever the goods are delivered.
  SET @qvFacCodigo = -10;
  -- Only when lines name them, and reached by key from this invoice's lines: a scan of the shared
  -- tables would lock every other counter's new rows and deadlock with their saves.
  IF EXISTS (SELECT 1 FROM tmpFacLinea WHERE rovRenglonOrdVentaId IS NOT NULL) THEN
    UPDATE (SELECT rovRenglonOrdVentaId, SUM(flCantidad) AS c FROM tmpFacLinea
             WHERE rovRenglonOrdVentaId IS NOT NULL GROUP BY rovRenglonOrdVentaId) t
      STRAIGHT_JOIN vel_renglonordventa o FORCE INDEX (PRIMARY) ON o.rovRenglonOrdVentaId = t.rovRenglonOrdVentaId
       SET o.rovCantidadEnvio = o.rovCantidadEnvio + t.c;
  END IF;
  -- A linked note line takes no more than it has left, and only from a note of the invoice's
  -- customer: the guard is in the update itself, so two workstations invoicing one note cannot
  -- both pass (the second waits for the first's row lock and then sees its quantity).
  IF EXISTS (SELECT 1 FROM tmpFacLinea WHERE flEnlaza) THEN
    SELECT COUNT(DISTINCT rrvRenglonRemVentaId) INTO vEnlaces FROM tmpFacLinea WHERE flEnlaza;
    UPDATE (SELECT rrvRenglonRemVentaId, SUM(flCantidad) AS c, MAX(rfvRenglonFacVentaId) AS r FROM tmpFacLinea
             WHERE flEnlaza GROUP BY rrvRenglonRemVentaId) t
      STRAIGHT_JOIN vel_renglonremventa rr FORCE INDEX (PRIMARY) ON rr.rrvRenglonRemVentaId = t.rrvRenglonRemVentaId
      STRAIGHT_JOIN vel_remitoventa m FORCE INDEX (PRIMARY) ON m.rmvRemitoVentaId = rr.rmvRemitoVentaId
      STRAIGHT_JOIN vel_facturaventa f FORCE INDEX (PRIMARY) ON f.fvtFacturaVentaId = pId AND f.cliClienteId = m.cliClienteId
       SET rr.rfvRenglonFacVentaId = t.r, rr.rrvCantidadIva = rr.rrvCantidadIva + t.c
     WHERE rr.rrvCantidadIva + t.c <= rr.rrvCantidad;
    IF ROW_COUNT() <> vEnlaces THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Renglon de remito ya facturado';
    END IF;
  END IF;
  -- Stock: one statement, the products in id order, and its journal rows.
  INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
    SELECT prdProductoId, pDepId, -SUM(flCantidad) FROM tmpFacLinea WHERE flMueve
     GROUP BY prdProductoId ORDER BY prdProductoId
    ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
  INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmvRemitoVentaId)
    SELECT prdProductoId, pDepId, -flCantidad, CONCAT('FACTURA DE VENTA ', pId), pRemitoId
      FROM tmpFacLinea WHERE flMueve ORDER BY flOrden;
END$$

-- Undoes the detail of a stored invoice: stock back into its warehouse, order and delivery-note
-- lines released, and every row below the header removed (the header and its delivery note stay).
CREATE OR REPLACE PROCEDURE setVentaFacturaDeshacer(IN pId INT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DECLARE vRemito, vDep INT;
  SELECT rmvRemitoVentaId, fvtDepositoId INTO vRemito, vDep FROM vel_facturaventa WHERE fvtFacturaVentaId = pId FOR UPDATE;
  CALL setVentaFacturaDevolverStock(pId, pDescrip);
  UPDATE vel_renglonordventa o JOIN vel_renglonfacventa r ON r.rovRenglonOrdVentaId = o.rovRenglonOrdVentaId
     SET o.rovCantidadEnvio = o.rovCantidadEnvio - r.rfvCantidad
   WHERE r.fvtFacturaVentaId = pId;
  UPDATE vel_renglonremventa rr JOIN vel_renglonfacventa r ON r.rrvRenglonRemVentaId = rr.rrvRenglonRemVentaId
     SET rr.rrvCantidadIva = rr.rrvCantidadIva - r.rfvCantidad, rr.rfvRenglonFacVentaId = NULL
   WHERE r.fvtFacturaVentaId = pId;
  IF vRemito IS NOT NULL THEN
    UPDATE vel_stockmovimientos SET rmvRemitoVentaId = NULL WHERE rmvRemitoVentaId = vRemito;
    DELETE FROM vel_renglonremventa WHERE rmvRemitoVentaId = vRemito;
    DELETE FROM vel_renglondescripremito WHERE rmvRemitoVentaId = vRemito;
  END IF;
  DELETE FROM vel_renglonfacventa WHERE fvtFacturaVentaId = pId;
  DELETE FROM vel_facturaventaimpuesto WHERE fvtFacturaVentaId = pId;
  DELETE FROM vel_facturaventacargofijo WHERE fvtFacturaVentaId = pId;
  DELETE FROM vel_cuotasventa WHERE fvtFacturaVentaId = pId;
END$$

-- Gives back to the warehouse the goods that the invoice's own delivery note took out (or takes
-- them out again, pSigno -1, when an annulment is undone).
CREATE OR REPLACE PROCEDURE setVentaFacturaDevolverStock(IN pId INT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  CALL setVentaFacturaMoverStock(pId, 1, pDescrip);
END$$

CREATE OR REPLACE PROCEDURE setVentaFacturaMoverStock(IN pId INT, IN pSigno INT, IN pDescrip VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DECLARE vRemito, vDep INT;
  SELECT rmvRemitoVentaId, fvtDepositoId INTO vRemito, vDep FROM vel_facturaventa WHERE fvtFacturaVentaId = pId;
  IF vRemito IS NOT NULL AND vDep IS NOT NULL THEN
    INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad)
      SELECT prdProductoId, vDep, pSigno * SUM(rrvCantidad) FROM vel_renglonremventa WHERE rmvRemitoVentaId = vRemito
       GROUP BY prdProductoId
      ON DUPLICATE KEY UPDATE stoCantidad = stoCantidad + VALUES(stoCantidad);
    INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvCantidad, smvDescripcion, rmvRemitoVentaId)
      SELECT prdProductoId, vDep, pSigno * rrvCantidad, pDescrip, IF(pSigno > 0, NULL, vRemito)
        FROM vel_renglonremventa WHERE rmvRemitoVentaId = vRemito ORDER BY rrvRenglonRemVentaId;
  END IF;
END$$

-- The calling user's branch (the first branch when the user has none).
CREATE OR REPLACE FUNCTION fnSucursalSesion() RETURNS INT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT usuSucursal FROM vel_usuarios WHERE usuUsuarioId = fnUsuarioSesion()),
                (SELECT MIN(sucSucursalId) FROM vel_sucursales));
END$$

-- The sale condition an invoice is stored with: the one its road names, else the customer's own
-- (orders, delivery notes, stockpile deliveries and switchboard jobs name none), else, for a
-- customer that names none (the customer form has no such field), what its account allows:
-- "CUENTA CORRIENTE" (2) with the account authorised, "CONTADO" (1) otherwise; so that every
-- printed invoice says its "Forma de Pago".
CREATE OR REPLACE FUNCTION fnVentasCondicionFactura(pCondicion INT, pCliente INT) RETURNS INT
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  RETURN IFNULL(NULLIF(pCondicion, 0),
                (SELECT IFNULL(c.cvtCondicionVentaId, IF(IFNULL(e.cesHabilitaCuenta, 0) = 1, 2, 1))
                   FROM vel_clientes c
                   LEFT JOIN vel_clienteestado e ON e.cesClienteEstadoId = c.cesClienteEstadoId
                  WHERE c.cliClienteId = pCliente));
END$$

-- ---------------------------------------------------------------------------------------------
-- Saving. Result: the new invoice's id, or -1 delivery note, -2 invoice, -3 package lines,
-- -4 invoice taxes, -6 instalment, -10 delivery-note line, -11 invoice line, -12 a line's tax,
-- -20 no right, -30 a letter the firm does not issue to the buyer's VAT condition.
CREATE OR REPLACE PROCEDURE addVentaFacturaVenta(IN cliClienteId INT, IN rmvFecha VARCHAR(100),
    IN RenglonesXML LONGTEXT, IN RengDescripXML LONGTEXT, IN RengImpuestosXML LONGTEXT, IN intVendedor INT,
    IN intTipoDoc INT, IN intDepId INT, IN rmvTipo INT, IN fvtTipo INT, IN intTransporte INT,
    IN intCantBultos INT, IN dblValorDeclarado DECIMAL(19,4), IN strXMLCargosFijos LONGTEXT,
    IN RenglonesCuotasXML LONGTEXT, IN intCantCuotas INT, IN intCondVta INT, IN dblBonif DECIMAL(19,4),
    IN pfvtMonto DECIMAL(19,4), IN pfvtExento DECIMAL(19,4), IN pfvtImpuesto DECIMAL(19,4),
    IN pfvtSubTotal DECIMAL(19,4), IN pfvtTotal DECIMAL(19,4), IN fvtPercepImporte DECIMAL(19,4),
    IN fvtPercepAlic DECIMAL(19,4), IN pfvtNota VARCHAR(512), IN vpasoautorizacion INT, IN pfvtAutorizar INT,
    IN pfvsFacturaVentaEstadoId INT, IN pListaId INT, IN pmavMotivoId INT, IN pAcopio INT,
    IN RenglonesAcopioXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vRemito, vSuc, vPrevio INT;
  DECLARE vFecha DATE;
  DECLARE vPaso TINYINT;
  -- The import of a voucher the agency authorised (it sends "0" as its stockpile text):
  -- its tax rows state what the agency authorised.
  DECLARE vAutorizado TINYINT DEFAULT IFNULL(RenglonesAcopioXML, '') = '0' AND fnSesionTieneMenu('mnFacturaVentaDocumentoAutorizado');
  -- A conflict or a lock wait that timed out is no fault of the invoice: the program runs it again.
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @qvErrNro = MYSQL_ERRNO, @qvErrEstado = RETURNED_SQLSTATE;
    IF vPropia THEN ROLLBACK; END IF;
    IF NOT fnErrorDelDocumento(@qvErrNro, @qvErrEstado) THEN RESIGNAL; END IF;  -- a server failure, said as it is
    SELECT @qvFacCodigo AS Resultado;
  END;
  -- Invoices are also issued by the order invoicing through delivery notes, by the invoicing of
  -- notes to be invoiced, and by the deliveries of a kind-4 stockpile.
  IF NOT (fnSesionTieneMenu('mnVentasFacturasCargar') OR fnSesionTieneMenu('mnVentasRemitoCargar')
          OR fnSesionTieneMenu('mnVentasRemitoAFacturarFacturar') OR fnSesionTieneMenu('mnVentasRemitoVentaFacAcopio') OR fnSesionTieneMenu('mnVentasTablerosConfirmar')) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  -- A letter the firm does not issue to this buyer's VAT condition stores nothing.
  SELECT fnEmpresaEmiteTipo(cliClienteId, intTipoDoc) INTO @qvLetraOk;
  IF NOT @qvLetraOk THEN
    SELECT -30 AS Resultado;
    LEAVE proc;
  END IF;
  -- Invoicing notes to be invoiced (mode 5) gives an ordinary invoice, not a stockpile sale.
  IF pAcopio = 5 THEN SET pAcopio = 0; END IF;
  SET @qvFacCodigo = -2;
  SET vFecha = STR_TO_DATE(rmvFecha, '%Y%m%d'), vSuc = fnSucursalSesion();
  -- Every text is read and checked before the transaction writes anything.
  CALL setVentaFacturaLeer(pAcopio, RenglonesXML, RengImpuestosXML, strXMLCargosFijos, RenglonesCuotasXML,
       RenglonesAcopioXML);
  CALL setVentaFacturaControlar(intTipoDoc, cliClienteId, pfvtMonto, pfvtExento, pfvtImpuesto, pfvtSubTotal, fvtPercepImporte,
       fvtPercepAlic, dblBonif, pfvtTotal, 0, vAutorizado, @qvFacControl);
  IF @qvFacControl < 0 THEN
    SELECT @qvFacControl AS Resultado, @qvFacMotivo AS Motivo;
    LEAVE proc;
  END IF;
  -- An invoice of order lines counts as authorised only when every one of its orders was.
  SET @qvFacCodigo = -2;
  SET vPaso = IFNULL(vpasoautorizacion, 0) <> 0 AND NOT EXISTS (
       SELECT 1 FROM tmpFacLinea t JOIN vel_renglonordventa o ON o.rovRenglonOrdVentaId = t.rovRenglonOrdVentaId
         JOIN vel_ordenventa v ON v.odvOrdenVentaId = o.odvOrdenVentaId
        WHERE v.odvPasoAutorizacion = 0);
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_facturaventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SET @qvFacCodigo = -1;
  INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, depDepositoId, rmvTransporteId, tpfTipoFacturaId,
      rmvCantidadBultos, rmvValor, venVendedorId, rmvListaPreciosId, sucSucursalId)
    VALUES (vFecha, IFNULL(NULLIF(rmvTipo, 0), 1), cliClienteId, NULLIF(intDepId, 0), NULLIF(intTransporte, 0),
            intTipoDoc, IFNULL(intCantBultos, 0), IFNULL(dblValorDeclarado, 0), NULLIF(intVendedor, 0),
            NULLIF(pListaId, 0), vSuc);
  SET vRemito = LAST_INSERT_ID();
  SET @qvFacCodigo = -2;
  INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, venVendedorId, tpfTipoFacturaId, fvtDepositoId,
      traTransporteId, cvtCondicionVentaId, fvtListaPreciosId, rmvRemitoVentaId, fvtCantBultos, fvtValorDeclarado,
      fvtCantCuotas, fvtMonto, fvtBonif, fvtExento, fvtImpuesto, fvtSubTotal, fvtPercepImporte, fvtPercepAlic,
      fvtTotal, fvtNota, fvtTipo, fvtTipoAcopio, fvsFacturaVentaEstadoId, fvtAutorizar, mavMotivoId,
      fvtPasoAutorizacion, sucSucursalId)
    VALUES (cliClienteId, vFecha, NULLIF(intVendedor, 0), intTipoDoc, NULLIF(intDepId, 0), NULLIF(intTransporte, 0),
            fnVentasCondicionFactura(intCondVta, cliClienteId), NULLIF(pListaId, 0), vRemito, IFNULL(intCantBultos, 0),
            IFNULL(dblValorDeclarado, 0),
            GREATEST(IFNULL(intCantCuotas, 1), 1), IFNULL(pfvtMonto, 0), IFNULL(dblBonif, 0), IFNULL(pfvtExento, 0),
            IFNULL(pfvtImpuesto, 0), IFNULL(pfvtSubTotal, 0), IFNULL(fvtPercepImporte, 0), IFNULL(fvtPercepAlic, 0),
            IFNULL(pfvtTotal, 0), NULLIF(pfvtNota, ''), IFNULL(fvtTipo, 0), IFNULL(pAcopio, 0),
            IFNULL(pfvsFacturaVentaEstadoId, 0), IFNULL(pfvtAutorizar, 0), NULLIF(pmavMotivoId, 0),
            vPaso, vSuc);
  SET vId = LAST_INSERT_ID();
  UPDATE vel_remitoventa SET fvtFacturaVentaId = vId WHERE rmvRemitoVentaId = vRemito;
  IF IFNULL(pfvtAutorizar, 0) = 1 AND pfvtNota IS NOT NULL AND pfvtNota <> '' THEN
    INSERT INTO vel_facturaventalogautoriza (fvtFacturaVentaId, fvlDesc) VALUES (vId, pfvtNota);
  END IF;
  CALL setVentaFacturaGrabar(vId, vRemito, NULLIF(intDepId, 0), RengDescripXML);
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Replaces a stored invoice that has no number, collection, credit note nor annulment. The
-- stored lines are undone from what the server holds (RenglonesDeleteXML is the program's view
-- of them and is not trusted for stock). Result: the invoice's id, -5 when it may not be
-- changed, or the codes of "addVentaFacturaVenta".
CREATE OR REPLACE PROCEDURE updateVentaFactura(IN intId INT, IN cliClienteId INT, IN rmvFecha VARCHAR(100),
    IN RenglonesXML LONGTEXT, IN RengDescripXML LONGTEXT, IN RengImpuestosXML LONGTEXT, IN intVendedor INT,
    IN intTipoDoc INT, IN intDepId INT, IN rmvTipo INT, IN fvtTipo INT, IN intTransporte INT,
    IN intCantBultos INT, IN dblValorDeclarado DECIMAL(19,4), IN strXMLCargosFijos LONGTEXT,
    IN RenglonesCuotasXML LONGTEXT, IN intCantCuotas INT, IN intCondVta INT, IN dblBonif DECIMAL(19,4),
    IN pfvtMonto DECIMAL(19,4), IN pfvtExento DECIMAL(19,4), IN pfvtImpuesto DECIMAL(19,4),
    IN pfvtSubTotal DECIMAL(19,4), IN pfvtTotal DECIMAL(19,4), IN fvtPercepImporte DECIMAL(19,4),
    IN fvtPercepAlic DECIMAL(19,4), IN pfvtNota VARCHAR(512), IN vpasoautorizacion INT, IN pfvtAutorizar INT,
    IN pfvsFacturaVentaEstadoId INT, IN pListaId INT, IN pmavMotivoId INT, IN pAcopio INT,
    IN RenglonesDeleteXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vRemito, vNro, vAnulada, vDep INT;
  DECLARE vSinCae TINYINT DEFAULT 0;
  DECLARE vAutorizado TINYINT DEFAULT 0;
  DECLARE vFecha DATE;
  -- A conflict or a lock wait that timed out is no fault of the invoice: the program runs it again.
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    GET DIAGNOSTICS CONDITION 1 @qvErrNro = MYSQL_ERRNO, @qvErrEstado = RETURNED_SQLSTATE;
    IF vPropia THEN ROLLBACK; END IF;
    IF NOT fnErrorDelDocumento(@qvErrNro, @qvErrEstado) THEN RESIGNAL; END IF;  -- a server failure, said as it is
    SELECT @qvFacCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasFacturasModificar') AND NOT fnSesionTieneMenu('mnVentasFacturaEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT fnEmpresaEmiteTipo(cliClienteId, intTipoDoc) INTO @qvLetraOk;
  IF NOT @qvLetraOk THEN  -- a letter the firm does not issue to the buyer
    SELECT -30 AS Resultado;
    LEAVE proc;
  END IF;
  SET @qvFacCodigo = -5;
  SET vFecha = STR_TO_DATE(rmvFecha, '%Y%m%d');
  -- Every text is read and checked before the transaction writes anything.
  CALL setVentaFacturaLeer(pAcopio, RenglonesXML, RengImpuestosXML, strXMLCargosFijos, RenglonesCuotasXML, NULL);
  CALL setVentaFacturaControlar(intTipoDoc, cliClienteId, pfvtMonto, pfvtExento, pfvtImpuesto, pfvtSubTotal, fvtPercepImporte,
       fvtPercepAlic, dblBonif, pfvtTotal, 0, vAutorizado, @qvFacControl);
  IF @qvFacControl < 0 THEN
    SELECT @qvFacControl AS Resultado, @qvFacMotivo AS Motivo;
    LEAVE proc;
  END IF;
  SET @qvFacCodigo = -5;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT rmvRemitoVentaId, fvtNroFactura, fvtAnulada, fnAfipEnviadoSinCae(fvtTransAfip, fvtCae)
    INTO vRemito, vNro, vAnulada, vSinCae
    FROM vel_facturaventa WHERE fvtFacturaVentaId = intId FOR UPDATE;
  IF vSinCae THEN  -- sent to the agency and not reconciled: the issue looks its voucher up first
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -23 AS Resultado;
    LEAVE proc;
  END IF;
  IF vRemito IS NULL OR vNro IS NOT NULL OR vAnulada <> 0 OR fnVentasFacturaCobrada(intId)
     OR EXISTS (SELECT 1 FROM vel_notacreditoventa WHERE fvtFacturaVentaId = intId AND ncvAnulada = 0) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -5 AS Resultado;
    LEAVE proc;
  END IF;
  CALL setVentaFacturaDeshacer(intId, CONCAT('MODIFICACIÓN FACTURA DE VENTA ', intId));
  UPDATE vel_remitoventa r SET r.rmvFecha = vFecha, r.cliClienteId = cliClienteId, r.depDepositoId = NULLIF(intDepId, 0),
         r.rmvTransporteId = NULLIF(intTransporte, 0), r.tpfTipoFacturaId = intTipoDoc,
         r.rmvCantidadBultos = IFNULL(intCantBultos, 0), r.rmvValor = IFNULL(dblValorDeclarado, 0),
         r.venVendedorId = NULLIF(intVendedor, 0), r.rmvListaPreciosId = NULLIF(pListaId, 0)
   WHERE r.rmvRemitoVentaId = vRemito;
  UPDATE vel_facturaventa f SET f.cliClienteId = cliClienteId, f.fvtFecha = vFecha, f.venVendedorId = NULLIF(intVendedor, 0),
         f.tpfTipoFacturaId = intTipoDoc, f.fvtDepositoId = NULLIF(intDepId, 0), f.traTransporteId = NULLIF(intTransporte, 0),
         f.cvtCondicionVentaId = fnVentasCondicionFactura(intCondVta, cliClienteId), f.fvtListaPreciosId = NULLIF(pListaId, 0),
         f.fvtCantBultos = IFNULL(intCantBultos, 0), f.fvtValorDeclarado = IFNULL(dblValorDeclarado, 0),
         f.fvtCantCuotas = GREATEST(IFNULL(intCantCuotas, 1), 1), f.fvtMonto = IFNULL(pfvtMonto, 0),
         f.fvtBonif = IFNULL(dblBonif, 0), f.fvtExento = IFNULL(pfvtExento, 0), f.fvtImpuesto = IFNULL(pfvtImpuesto, 0),
         f.fvtSubTotal = IFNULL(pfvtSubTotal, 0), f.fvtPercepImporte = IFNULL(fvtPercepImporte, 0),
         f.fvtPercepAlic = IFNULL(fvtPercepAlic, 0), f.fvtTotal = IFNULL(pfvtTotal, 0), f.fvtNota = NULLIF(pfvtNota, ''),
         f.fvtTipo = IFNULL(fvtTipo, 0), f.fvtTipoAcopio = IFNULL(pAcopio, 0),
         f.fvsFacturaVentaEstadoId = IFNULL(pfvsFacturaVentaEstadoId, 0), f.fvtAutorizar = IFNULL(pfvtAutorizar, 0),
         f.mavMotivoId = NULLIF(pmavMotivoId, 0), f.fvtPasoAutorizacion = IFNULL(vpasoautorizacion, 0) <> 0
   WHERE f.fvtFacturaVentaId = intId;
  CALL setVentaFacturaGrabar(intId, vRemito, NULLIF(intDepId, 0), RengDescripXML);
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- Deletes an invoice without number, print date, collection or credit note, with its delivery
-- note; its goods go back to stock. Result: the id, or -1 numbered, -2 printed, -7 collected,
-- -8 credit note, -9 not found, -20 no right, -23 sent to the agency without its code stored.
CREATE OR REPLACE PROCEDURE deleteVentasFactura(IN intId INT, IN RenglonesXML LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vRemito, vNota INT;
  DECLARE vSinCae TINYINT DEFAULT 0;
  DECLARE vNro BIGINT;
  DECLARE vImpresa DATETIME;
  DECLARE vCodigo INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -2 AS Resultado;
  END;
  -- The deletion of a stockpile delivery note takes the invoice it issued with it.
  IF NOT fnSesionTieneMenu('mnVentasFacturasModificar') AND NOT fnSesionTieneMenu('mnVentasFacturaEditar')
     AND NOT (fnSesionTieneMenu('mnVentasRemitoVentaFacAcopioEliminar') AND fnFacturaGeneradaPorAcopio(intId)) THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT rmvRemitoVentaId, fvtNroFactura, fvtFechaImpresion, ndvNotaDebitoId, fnAfipEnviadoSinCae(fvtTransAfip, fvtCae)
    INTO vRemito, vNro, vImpresa, vNota, vSinCae
    FROM vel_facturaventa WHERE fvtFacturaVentaId = intId FOR UPDATE;
  SET vCodigo = CASE
    WHEN NOT EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId = intId) THEN -9
    WHEN vSinCae THEN -23
    WHEN vNro IS NOT NULL THEN -1
    WHEN vImpresa IS NOT NULL THEN -2
    WHEN fnVentasFacturaCobrada(intId) THEN -7
    WHEN EXISTS (SELECT 1 FROM vel_notacreditoventa WHERE fvtFacturaVentaId = intId) THEN -8
    WHEN EXISTS (SELECT 1 FROM vel_remitoventa WHERE rmvFacturaGeneradaId = intId OR
                   (fvtFacturaVentaId = intId AND rmvRemitoVentaId <> IFNULL(vRemito, 0))) THEN -8
    ELSE 0 END;
  IF vCodigo <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  -- An annulled invoice already gave its goods back; the rest of its detail goes with it.
  IF (SELECT fvtAnulada FROM vel_facturaventa WHERE fvtFacturaVentaId = intId) <> 0 THEN
    UPDATE vel_renglonfacventa SET rrvRenglonRemVentaId = NULL, rovRenglonOrdVentaId = NULL WHERE fvtFacturaVentaId = intId;
    IF vRemito IS NOT NULL THEN
      UPDATE vel_stockmovimientos SET rmvRemitoVentaId = NULL WHERE rmvRemitoVentaId = vRemito;
      DELETE FROM vel_renglonremventa WHERE rmvRemitoVentaId = vRemito;
    END IF;
  END IF;
  CALL setVentaFacturaDeshacer(intId, CONCAT('ELIMINACIÓN FACTURA DE VENTA ', intId));
  UPDATE vel_facturaventa SET rmvRemitoVentaId = NULL, ndvNotaDebitoId = NULL WHERE fvtFacturaVentaId = intId;
  UPDATE vel_facturaventa SET fvtAcopioFacturaId = NULL WHERE fvtAcopioFacturaId = intId;
  IF vRemito IS NOT NULL THEN
    DELETE FROM vel_remitoventa WHERE rmvRemitoVentaId = vRemito;
  END IF;
  -- A stockpile sale without invoice: its applied documents are released and its internal debit
  -- note goes with it.
  UPDATE vel_recibo r JOIN vel_acopiodocumento a ON a.recReciboId = r.recReciboId
     SET r.recMontoCancelado = r.recMontoCancelado - a.acdMonto WHERE a.fvtFacturaVentaId = intId;
  UPDATE vel_notacreditoventa n JOIN vel_acopiodocumento a ON a.ncvNotaCreditoId = n.ncvNotaCreditoId
     SET n.ncvMontoCancelado = n.ncvMontoCancelado - a.acdMonto WHERE a.fvtFacturaVentaId = intId;
  DELETE FROM vel_facturaventa WHERE fvtFacturaVentaId = intId;
  IF vNota IS NOT NULL THEN
    DELETE FROM vel_notadebitoventa WHERE ndvNotaDebitoId = vNota AND ndvInterna = 1;
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- Annuls an invoice: its goods go back to stock and the delivery-note lines it invoiced are free
-- again; the document stays with fvtAnulada 1 (its instalments no longer count as debt).
-- Result: the id, or -1 electronic, -2 collected, -3 credit note, -4 already annulled, -5 fiscal
-- printer, -9 not found, -20 no right, -23 sent to the agency without its code stored.
CREATE OR REPLACE PROCEDURE anularVentasFactura(IN intId INT, IN XMLRengRem LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vAnulada, vTipoPv, vEnviada INT;
  DECLARE vCae VARCHAR(14);
  DECLARE vNro BIGINT;
  DECLARE vCodigo INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT NULL AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasFacturasModificar') AND NOT fnSesionTieneMenu('mnVentasFacturaEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT f.fvtAnulada, f.fvtCae, f.fvtNroFactura, p.ppvTipoPtoVtaId, f.fvtTransAfip INTO vAnulada, vCae, vNro, vTipoPv, vEnviada
    FROM vel_facturaventa f LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = f.pvtPuntoVentaId
   WHERE f.fvtFacturaVentaId = intId FOR UPDATE;
  SET vCodigo = CASE
    WHEN NOT EXISTS (SELECT 1 FROM vel_facturaventa WHERE fvtFacturaVentaId = intId) THEN -9
    WHEN fnAfipEnviadoSinCae(vEnviada, vCae) THEN -23
    WHEN vCae IS NOT NULL OR (vNro IS NOT NULL AND vTipoPv = 3) THEN -1
    WHEN fnVentasFacturaCobrada(intId) THEN -2
    WHEN EXISTS (SELECT 1 FROM vel_notacreditoventa WHERE fvtFacturaVentaId = intId AND ncvAnulada = 0) THEN -3
    WHEN vAnulada <> 0 THEN -4
    WHEN vNro IS NOT NULL AND vTipoPv = 2 THEN -5
    ELSE 0 END;
  IF vCodigo <> 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT vCodigo AS Resultado;
    LEAVE proc;
  END IF;
  CALL setVentaFacturaMoverStock(intId, 1, CONCAT('ANULACIÓN FACTURA DE VENTA ', intId));
  UPDATE vel_renglonordventa o JOIN vel_renglonfacventa r ON r.rovRenglonOrdVentaId = o.rovRenglonOrdVentaId
     SET o.rovCantidadEnvio = o.rovCantidadEnvio - r.rfvCantidad
   WHERE r.fvtFacturaVentaId = intId;
  UPDATE vel_renglonremventa rr JOIN vel_renglonfacventa r ON r.rrvRenglonRemVentaId = rr.rrvRenglonRemVentaId
     SET rr.rrvCantidadIva = rr.rrvCantidadIva - r.rfvCantidad, rr.rfvRenglonFacVentaId = NULL
   WHERE r.fvtFacturaVentaId = intId;
  UPDATE vel_facturaventa SET fvtAnulada = 1 WHERE fvtFacturaVentaId = intId;
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- Undoes an annulment: the goods leave the warehouse again and the links are restored.
-- Result: the id, or -1 not annulled, -6 a delivery-note line was invoiced meanwhile (linked to
-- another invoice, or with too little left uninvoiced for this one), -20 no right.
CREATE OR REPLACE PROCEDURE desAnularVentasFactura(IN intId INT, IN XMLRengRem LONGTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vAnulada, vEnlaces INT;
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT NULL AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasFacturasModificar') AND NOT fnSesionTieneMenu('mnVentasFacturaEditar') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT fvtAnulada INTO vAnulada FROM vel_facturaventa WHERE fvtFacturaVentaId = intId FOR UPDATE;
  IF IFNULL(vAnulada, 0) = 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -1 AS Resultado;
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM vel_renglonfacventa r JOIN vel_renglonremventa rr ON rr.rrvRenglonRemVentaId = r.rrvRenglonRemVentaId
              WHERE r.fvtFacturaVentaId = intId AND rr.rfvRenglonFacVentaId IS NOT NULL) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -6 AS Resultado;
    LEAVE proc;
  END IF;
  -- The note lines first, with the save's guard: each takes back no more than it has left
  -- uninvoiced (other invoices may have taken it meanwhile). Nothing else is written before.
  SELECT COUNT(DISTINCT rrvRenglonRemVentaId) INTO vEnlaces FROM vel_renglonfacventa
   WHERE fvtFacturaVentaId = intId AND rrvRenglonRemVentaId IS NOT NULL;
  IF vEnlaces > 0 THEN
    IF NOT vPropia THEN SAVEPOINT qvDesAnularFactura; END IF;
    UPDATE (SELECT rrvRenglonRemVentaId, SUM(rfvCantidad) AS c, MAX(rfvRenglonFacVentaId) AS rf FROM vel_renglonfacventa
             WHERE fvtFacturaVentaId = intId AND rrvRenglonRemVentaId IS NOT NULL GROUP BY rrvRenglonRemVentaId) t
      JOIN vel_renglonremventa rr ON rr.rrvRenglonRemVentaId = t.rrvRenglonRemVentaId
       SET rr.rrvCantidadIva = rr.rrvCantidadIva + t.c, rr.rfvRenglonFacVentaId = t.rf
     WHERE rr.rrvCantidadIva + t.c <= rr.rrvCantidad;
    IF ROW_COUNT() <> vEnlaces THEN
      IF vPropia THEN ROLLBACK; ELSE ROLLBACK TO SAVEPOINT qvDesAnularFactura; END IF;
      SELECT -6 AS Resultado;
      LEAVE proc;
    END IF;
  END IF;
  CALL setVentaFacturaMoverStock(intId, -1, CONCAT('FACTURA DE VENTA ', intId));
  UPDATE vel_renglonordventa o JOIN vel_renglonfacventa r ON r.rovRenglonOrdVentaId = o.rovRenglonOrdVentaId
     SET o.rovCantidadEnvio = o.rovCantidadEnvio + r.rfvCantidad
   WHERE r.fvtFacturaVentaId = intId;
  UPDATE vel_facturaventa SET fvtAnulada = 0 WHERE fvtFacturaVentaId = intId;
  IF vPropia THEN COMMIT; END IF;
  SELECT intId AS Resultado;
END$$

-- ---------------------------------------------------------------------------------------------
-- Issuing: the authorisation code, a number given back, the request for authorisation.

-- Stores the agency's code, number and due date with an invoice. 1 stored; -9 no such invoice;
-- -16 the voucher is another invoice's; -21 held or rejected; -20 refused.
CREATE OR REPLACE PROCEDURE setFacturaVentasCae(IN pId INT, IN pCae VARCHAR(14), IN pNro BIGINT, IN pFechaVto VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPv, vTipo, vEstado INT;
  DECLARE vOtro INT DEFAULT 0;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;
  IF NOT fnSesionTieneMenu('mnVentasFacturaImprimir') AND NOT fnSesionTieneMenu('mnVentasFacturasAImprimir') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  SELECT pvtPuntoVentaId, tpfTipoFacturaId, fvsFacturaVentaEstadoId INTO vPv, vTipo, vEstado
    FROM vel_facturaventa WHERE fvtFacturaVentaId = pId FOR UPDATE;
  IF vTipo IS NULL THEN  -- no such invoice: nothing stored (-9)
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -9 AS Resultado;
    LEAVE proc;
  END IF;
  -- A held or rejected invoice takes no number (-21).
  IF vEstado IN (1, 3) THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -21 AS Resultado;
    LEAVE proc;
  END IF;
  -- An agency's voucher belongs to one invoice: a code another invoice holds, or a number of
  -- the series another holds once the point of sale is known, is refused (-16), nothing changed.
  -- Read under lock, past any snapshot, so that two workstations cannot both store it.
  IF NULLIF(TRIM(pCae), '') IS NOT NULL THEN
    SELECT COUNT(*) INTO vOtro FROM vel_facturaventa
     WHERE fvtCae = TRIM(pCae) AND fvtFacturaVentaId <> pId LOCK IN SHARE MODE;
  END IF;
  IF vOtro = 0 AND pNro > 0 AND vPv IS NOT NULL THEN
    SELECT COUNT(*) INTO vOtro FROM vel_facturaventa
     WHERE pvtPuntoVentaId = vPv AND tpfTipoFacturaId = vTipo AND fvtNroFactura = pNro AND fvtFacturaVentaId <> pId
     LOCK IN SHARE MODE;
  END IF;
  IF vOtro > 0 THEN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT -16 AS Resultado;
    LEAVE proc;
  END IF;
  UPDATE vel_facturaventa
     SET fvtCae = pCae, fvtNroFactura = pNro, fvtTransAfip = 1,
         fvtFechaVto = CASE WHEN pFechaVto REGEXP '^[0-9]{8}$' THEN STR_TO_DATE(pFechaVto, '%Y%m%d')
                            WHEN pFechaVto REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN DATE(LEFT(pFechaVto, 10)) END
   WHERE fvtFacturaVentaId = pId;
  -- The agency's number is recorded in the series, which goes on from the highest number used.
  IF ROW_COUNT() > 0 AND pNro > 0 THEN
    CALL setNumeracionUsado('FV', vPv, vTipo, pNro);
  END IF;
  IF vPropia THEN COMMIT; END IF;
  SELECT 1 AS Resultado;
END$$

-- Gives back the number a document took when its authorisation returned no code: the document
-- loses it (a document sent to the tax agency stays marked as sent, so that its next attempt asks
-- the agency first), and the series steps back when it was the last number taken.
CREATE OR REPLACE PROCEDURE unsetVentasNroFactura(IN pId INT, IN pNro DOUBLE, IN pDoc VARCHAR(4))
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE vPv, vTipo INT;
  DECLARE vSerie VARCHAR(4) CHARACTER SET ascii COLLATE ascii_bin DEFAULT pDoc;  -- the series key as stored: locks its row alone
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnVentasFacturaImprimir') AND NOT fnSesionTieneMenu('mnVentasFacturasAImprimir') THEN
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  IF pDoc = 'ND' THEN
    SELECT pvtPuntoVentaId, tpfTipoFacturaId INTO vPv, vTipo FROM vel_notadebitoventa WHERE ndvNotaDebitoId = pId AND ndvCae IS NULL FOR UPDATE;
    UPDATE vel_notadebitoventa SET ndvNroFactura = NULL WHERE ndvNotaDebitoId = pId AND ndvCae IS NULL;
  ELSEIF pDoc = 'NC' THEN
    SELECT pvtPuntoVentaId, tpfTipoFacturaId INTO vPv, vTipo FROM vel_notacreditoventa WHERE ncvNotaCreditoId = pId AND ncvCae IS NULL FOR UPDATE;
    UPDATE vel_notacreditoventa SET ncvNroFactura = NULL WHERE ncvNotaCreditoId = pId AND ncvCae IS NULL;
  ELSE
    SELECT pvtPuntoVentaId, tpfTipoFacturaId INTO vPv, vTipo FROM vel_facturaventa WHERE fvtFacturaVentaId = pId AND fvtCae IS NULL FOR UPDATE;
    UPDATE vel_facturaventa SET fvtNroFactura = NULL WHERE fvtFacturaVentaId = pId AND fvtCae IS NULL;
  END IF;
  UPDATE vel_numeracion SET numUltimo = numUltimo - 1, numActualizado = NOW()
   WHERE tdoTipoDocumentoId = vSerie AND pvtPuntoVentaId = IFNULL(vPv, 0) AND tpfTipoFacturaId = IFNULL(vTipo, 0)
     AND numUltimo = pNro;
  IF vPropia THEN COMMIT; END IF;
END$$

CREATE OR REPLACE PROCEDURE setFacturaVentaSolicitarAutorizacion(IN pId INT, IN pMotivo VARCHAR(2000), IN pMotivoId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);  -- joins a transaction the caller holds
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN IF vPropia THEN ROLLBACK; END IF; RESIGNAL; END;  -- conflict: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    RESIGNAL;
  END;
  IF NOT fnSesionTieneMenu('mnVentasFacturaImprimir') AND NOT fnSesionTieneMenu('mnVentasFacturasCargar') THEN
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  UPDATE vel_facturaventa SET fvtAutorizar = 1, fvtPasoAutorizacion = 0, mavMotivoId = NULLIF(pMotivoId, 0)
   WHERE fvtFacturaVentaId = pId;
  IF ROW_COUNT() > 0 AND IFNULL(pMotivo, '') <> '' THEN
    INSERT INTO vel_facturaventalogautoriza (fvtFacturaVentaId, fvlDesc) VALUES (pId, pMotivo);
  END IF;
  IF vPropia THEN COMMIT; END IF;
END$$

-- ---------------------------------------------------------------------------------------------
-- Stockpile sale without invoice: the internal debit note that stands for it in the current
-- account, the sale with its goods list, and the receipts and credit notes applied to it, in one
-- transaction. Both carry the salesman of the sale's header (the customer's when none is given)
-- and the sale the price list its lines were priced from. Result: the sale's id, or -1 debit
-- note, -2 the sale, -11 a goods line, -13 an applied document (missing, or more than its
-- balance), -20 no right, -30 a letter the firm does not issue to the buyer.
CREATE OR REPLACE PROCEDURE addVentaAcopioSinFactura(IN cliClienteId INT, IN RenglonesAcopioXML LONGTEXT,
    IN RenglonesCobrosXML LONGTEXT, IN pacoDesc VARCHAR(512), IN pacoTotal DECIMAL(19,4),
    IN ptpfTipoFacturaId INT, IN pNDId INT, IN pVendedorId INT, IN pListaId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE vClave VARCHAR(40) DEFAULT fnGuardadoClave();  -- a save sent again finds what it stored
  DECLARE vPrevio INT;
  DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0);
  DECLARE vId, vNota, vSuc, vVend, vCuota INT;
  DECLARE vResto, vFalta DECIMAL(19,4);
  DECLARE EXIT HANDLER FOR 1213, 1205, 1467 BEGIN ROLLBACK; RESIGNAL; END;  -- conflict or lock wait: the program runs it again
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vPropia THEN ROLLBACK; END IF;
    SELECT @qvFacCodigo AS Resultado;
  END;
  IF NOT fnSesionTieneMenu('mnVentasAcopioSinFactura') THEN
    SELECT -20 AS Resultado;
    LEAVE proc;
  END IF;
  SELECT fnEmpresaEmiteTipo(cliClienteId, ptpfTipoFacturaId) INTO @qvLetraOk;
  IF NOT @qvLetraOk THEN  -- a letter the firm does not issue to the buyer
    SELECT -30 AS Resultado;
    LEAVE proc;
  END IF;
  SET vSuc = fnSucursalSesion();
  SET vVend = COALESCE((SELECT v.venVendedorId FROM vel_vendedores v WHERE v.venVendedorId = NULLIF(pVendedorId, 0)),
                       (SELECT c.venVendedorId FROM vel_clientes c WHERE c.cliClienteId = cliClienteId), 1);
  -- The goods list is read and checked before the transaction writes anything.
  CALL setVentaFacturaLeer(4, NULL, NULL, NULL, NULL, RenglonesAcopioXML);
  CALL setVentaFacturaControlar(ptpfTipoFacturaId, cliClienteId, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0, @qvFacControl);
  -- The total is what the receipts and credit notes applied pay, each to the cent.
  SET @qvFacCodigo = -13;
  CALL setXmlFilas('fvAplicados', RenglonesCobrosXML, 'File');
  IF @qvFacControl = 0
     AND (IFNULL(pacoTotal, 0) <= 0
          OR EXISTS (SELECT 1 FROM tmpXmlFilas WHERE xfLista = 'fvAplicados' AND IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0) <= 0)
          OR pacoTotal <> (SELECT IFNULL(SUM(ROUND(IFNULL(fnXmlDecimal(xfXml, 'Monto'), 0), 2)), 0)
                             FROM tmpXmlFilas WHERE xfLista = 'fvAplicados')) THEN
    SET @qvFacControl = -36, @qvFacMotivo = 'El total no es la suma de lo aplicado de recibos y notas de crédito';
  END IF;
  IF @qvFacControl < 0 THEN
    SELECT @qvFacControl AS Resultado, @qvFacMotivo AS Motivo;
    LEAVE proc;
  END IF;
  IF vPropia THEN START TRANSACTION; END IF;
  CALL getGuardadoPrevio(vClave, 'vel_facturaventa', vPrevio);
  IF vPrevio IS NOT NULL THEN IF vPropia THEN COMMIT; END IF; SELECT vPrevio AS Resultado; LEAVE proc; END IF;
  SET @qvFacCodigo = -1, vNota = NULLIF(pNDId, 0);
  IF vNota IS NULL THEN
    INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, venVendedorId, tpfTipoFacturaId, ndvConcepto, ndvMonto,
        ndvSubTotal, ndvTotal, ndvInterna, sucSucursalId)
      VALUES (CURDATE(), cliClienteId, vVend, ptpfTipoFacturaId, 'PARA USO INTERNO DEL SISTEMA POR ACOPIO', pacoTotal,
              pacoTotal, pacoTotal, 1, vSuc);
    SET vNota = LAST_INSERT_ID();
    INSERT INTO vel_renglonnotadebito (ndvNotaDebitoId, rdvCantidad, rdvMonto, rdvTotal) VALUES (vNota, 1, pacoTotal, pacoTotal);
    INSERT INTO vel_cuotasventa (ndvNotaDebitoId, cuvNroCuota, cuvFechaVto, cuvMonto) VALUES (vNota, 1, CURDATE(), pacoTotal);
  ELSEIF NOT EXISTS (SELECT 1 FROM vel_notadebitoventa n WHERE n.ndvNotaDebitoId = vNota AND n.cliClienteId = cliClienteId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nota de débito inexistente';
  END IF;
  SET @qvFacCodigo = -2;
  INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, venVendedorId, tpfTipoFacturaId, ndvNotaDebitoId, fvtMonto,
      fvtSubTotal, fvtTotal, fvtNota, fvtTipo, fvtTipoAcopio, fvtListaPreciosId, sucSucursalId)
    VALUES (cliClienteId, CURDATE(), vVend, ptpfTipoFacturaId, vNota, pacoTotal, pacoTotal, pacoTotal, NULLIF(pacoDesc, ''),
            1, 4, IF(pListaId > 0, pListaId, NULL), vSuc);
  SET vId = LAST_INSERT_ID();
  CALL setVentaFacturaGrabar(vId, NULL, NULL, NULL);
  SET @qvFacCodigo = -13;
  CALL setXmlFilas('fvAplicados', RenglonesCobrosXML, 'File');
  INSERT INTO vel_acopiodocumento (fvtFacturaVentaId, recReciboId, ncvNotaCreditoId, acdMonto)
    SELECT vId, IF(fnXmlEntero(xfXml, 'cboTipoCobId') = 5, fnXmlEntero(xfXml, 'intReciboId'), NULL),
           IF(fnXmlEntero(xfXml, 'cboTipoCobId') = 4, fnXmlEntero(xfXml, 'intReciboId'), NULL),
           fnXmlDecimal(xfXml, 'Monto')
      FROM tmpXmlFilas WHERE xfLista = 'fvAplicados' ORDER BY xfNro;
  UPDATE vel_recibo r JOIN vel_acopiodocumento a ON a.recReciboId = r.recReciboId
     SET r.recMontoCancelado = r.recMontoCancelado + a.acdMonto
   WHERE a.fvtFacturaVentaId = vId AND r.cliClienteId = cliClienteId AND r.recAnulado = 0
     AND r.recMontoCancelado + a.acdMonto <= r.recMonto;
  SET @qvAplicados = ROW_COUNT();
  UPDATE vel_notacreditoventa n JOIN vel_acopiodocumento a ON a.ncvNotaCreditoId = n.ncvNotaCreditoId
     SET n.ncvMontoCancelado = n.ncvMontoCancelado + a.acdMonto
   WHERE a.fvtFacturaVentaId = vId AND n.cliClienteId = cliClienteId AND n.ncvAnulada = 0
     AND n.ncvMontoCancelado + a.acdMonto <= n.ncvTotal;
  IF @qvAplicados + ROW_COUNT() <> (SELECT COUNT(*) FROM vel_acopiodocumento WHERE fvtFacturaVentaId = vId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Documento aplicado inválido';
  END IF;
  -- What was applied pays the internal note's instalments, oldest first: the money was already
  -- received, so the note must not be offered for collecting again nor counted as open debt.
  SET vResto = (SELECT IFNULL(SUM(acdMonto), 0) FROM vel_acopiodocumento WHERE fvtFacturaVentaId = vId);
  cuotas: WHILE vResto > 0 DO
    SET vCuota = NULL;
    SELECT cuvCuotaVentaId, cuvMonto - cuvPagado INTO vCuota, vFalta FROM vel_cuotasventa
     WHERE ndvNotaDebitoId = vNota AND cuvMonto > cuvPagado ORDER BY cuvNroCuota, cuvCuotaVentaId LIMIT 1;
    IF vCuota IS NULL THEN LEAVE cuotas; END IF;
    UPDATE vel_cuotasventa SET cuvPagado = cuvPagado + LEAST(vFalta, vResto) WHERE cuvCuotaVentaId = vCuota;
    SET vResto = vResto - LEAST(vFalta, vResto);
  END WHILE;
  CALL setGuardadoHecho(vClave, vId);
  IF vPropia THEN COMMIT; END IF;
  SELECT vId AS Resultado;
END$$

-- Records an invoice issued against the customer's stockpile sale without invoice: the oldest
-- such sale of the customer that is not annulled. The order invoicing marks its stockpile
-- invoices of that kind too.
CREATE OR REPLACE PROCEDURE setVentaFacturaAcopioSinFactura(IN pFacId INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  IF NOT fnSesionTieneMenu('mnVentasFacturasCargar') AND NOT fnSesionTieneMenu('mnVentasRemitoVentaFacAcopio')
     AND NOT fnSesionTieneMenu('mnVentasRemitoCargar') THEN
    LEAVE proc;
  END IF;
  UPDATE vel_facturaventa f
     SET f.fvtAcopioFacturaId = (SELECT MIN(a.fvtFacturaVentaId) FROM vel_facturaventa a
                                  WHERE a.cliClienteId = f.cliClienteId AND a.fvtTipoAcopio = 4 AND a.fvtAnulada = 0
                                    AND a.ndvNotaDebitoId IS NOT NULL AND a.fvtFacturaVentaId <> f.fvtFacturaVentaId)
   WHERE f.fvtFacturaVentaId = pFacId;
END$$

DELIMITER ;
