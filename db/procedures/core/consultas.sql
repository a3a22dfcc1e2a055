DELIMITER $$
-- Single-row lookups of the shared helper object; each gives no row for an unknown id.

-- A price list (its surcharge cloRecargo among its settings).
CREATE OR REPLACE PROCEDURE getCatalogoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cloCatalogoId, cloNombre, cloDto, cloRecargo, cloCom, cloRedondea, cloPrecioDiferencial, cloDeshabilitar
    FROM vel_catalogo
   WHERE cloCatalogoId = pId;
END$$

-- The rate of a VAT rate (tax), in percent.
CREATE OR REPLACE PROCEDURE getAlicuotaImpuesto(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT impAlicuota FROM vel_impuestos WHERE impImpuestoId = pId;
END$$

-- Whether documents of an invoice type show VAT on each line.
CREATE OR REPLACE PROCEDURE getIvaEnFacturaById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId, tptIvaRenglon FROM vel_tipofactura WHERE tpfTipoFacturaId = pId;
END$$

-- Whether documents of an invoice type print their number.
CREATE OR REPLACE PROCEDURE getImprimeNroEnFacturaById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId, tptImprimeNro FROM vel_tipofactura WHERE tpfTipoFacturaId = pId;
END$$

-- The cost centre of an invoice type, as every save books it (fnVentasCentroTipoFactura: the
-- type's centre, FISCAL when it has none); no row for a type that does not exist.
CREATE OR REPLACE PROCEDURE getCentroCostoByTipoDoc(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT fnVentasCentroTipoFactura(tpfTipoFacturaId) AS cenCentroCostoId FROM vel_tipofactura WHERE tpfTipoFacturaId = pId;
END$$

-- The official rate of a currency.
CREATE OR REPLACE PROCEDURE getCotizacionOficialByMonedaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT monMonedasId, monCotizaOficial FROM vel_monedas WHERE monMonedasId = pId;
END$$

DELIMITER ;
