-- A list price with VAT is rounded once to the cent on every road. Rows stored earlier with four
-- decimals (101,19 at 10,5 % kept as 111,8150, shown and printed as 111,82) are brought to what
-- the rule gives (111,81): the list price with the product's VAT rate, exact and rounded once.
-- Products with other taxes of their own keep their rows until their next repricing.
UPDATE vel_catalogoproducto cp
  JOIN vel_productos p ON p.prdProductoId = cp.prdProductoId
  LEFT JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
   SET cp.crpPrecioFinal = ROUND(cp.crpPrecio * (100 + IFNULL(i.impAlicuota, 0)) / 100, 2)
 WHERE cp.crpPrecioFinal <> ROUND(cp.crpPrecioFinal, 2)
   AND NOT EXISTS (SELECT 1 FROM vel_productoimpuesto pit
                     JOIN vel_tipofacturaimpuesto tf ON tf.impImpuestoId = pit.impImpuestoId AND tf.tpfTipoFacturaId = 1
                    WHERE pit.prdProductoId = cp.prdProductoId AND pit.impImpuestoId <> IFNULL(p.prdIva, 0));
