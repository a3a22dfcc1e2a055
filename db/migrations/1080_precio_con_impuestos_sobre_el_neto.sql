-- A list price with two or more taxes is what an invoice bills for one unit: the price to the
-- cent, then each rate on that net, each tax rounded once to the cent (100 at 21 % + 8 % is
-- 129,00). Rows stored earlier with the rates compounded (each rate on the price that already
-- held the ones before it, each step to the cent, the product's VAT first, then its other taxes
-- of letter A in the product's order: 130,68) are brought to the billed figure and stamped. A
-- row of such a product whose price with taxes is anything else (a figure typed, or one worked
-- out with its VAT alone) keeps it; products with one rate or none are not touched.
-- The routines are loaded after the migrations, so the rule of fnPrecioConImpuestos is stated
-- here as it stands.
UPDATE vel_catalogoproducto cp
  JOIN (
    WITH RECURSIVE
    tasas AS (
      SELECT p.prdProductoId, i.impImpuestoId, i.impAlicuota AS alic, 0 AS grupo, 0 AS orden
        FROM vel_productos p JOIN vel_impuestos i ON i.impImpuestoId = p.prdIva
      UNION ALL
      SELECT pit.prdProductoId, pit.impImpuestoId, i.impAlicuota, 1, pit.pitOrden
        FROM vel_productoimpuesto pit
        JOIN vel_productos p ON p.prdProductoId = pit.prdProductoId
        JOIN vel_impuestos i ON i.impImpuestoId = pit.impImpuestoId
        JOIN vel_tipofacturaimpuesto t ON t.impImpuestoId = pit.impImpuestoId AND t.tpfTipoFacturaId = 1
       WHERE pit.impImpuestoId <> IFNULL(p.prdIva, 0)),
    numeradas AS (
      SELECT prdProductoId, IFNULL(alic, 0) AS alic,
             ROW_NUMBER() OVER (PARTITION BY prdProductoId ORDER BY grupo, orden, impImpuestoId) AS n,
             COUNT(*) OVER (PARTITION BY prdProductoId) AS cuantas
        FROM tasas),
    compuesto AS (
      SELECT c.cloCatalogoId, c.prdProductoId, 0 AS n, CAST(c.crpPrecio AS DECIMAL(19,4)) AS precio
        FROM vel_catalogoproducto c
       WHERE c.prdProductoId IN (SELECT prdProductoId FROM numeradas WHERE cuantas >= 2)
      UNION ALL
      SELECT c.cloCatalogoId, c.prdProductoId, c.n + 1, CAST(ROUND(c.precio * (100 + x.alic) / 100, 2) AS DECIMAL(19,4))
        FROM compuesto c JOIN numeradas x ON x.prdProductoId = c.prdProductoId AND x.n = c.n + 1)
    SELECT c.cloCatalogoId, c.prdProductoId, c.precio AS compuesto,
           ROUND(f.crpPrecio, 2) + (SELECT SUM(ROUND(ROUND(f.crpPrecio, 2) * y.alic / 100, 2))
                                      FROM numeradas y WHERE y.prdProductoId = c.prdProductoId) AS facturado
      FROM compuesto c
      JOIN numeradas x ON x.prdProductoId = c.prdProductoId AND x.n = x.cuantas AND c.n = x.cuantas
      JOIN vel_catalogoproducto f ON f.cloCatalogoId = c.cloCatalogoId AND f.prdProductoId = c.prdProductoId
  ) m ON m.cloCatalogoId = cp.cloCatalogoId AND m.prdProductoId = cp.prdProductoId
   SET cp.crpPrecioFinal = m.facturado, cp.crpActualizado = NOW()
 WHERE cp.crpPrecioFinal = m.compuesto AND m.compuesto <> m.facturado;
