-- A product's VAT rate is one of its taxes: documents read a product's taxes from
-- vel_productoimpuesto. Products stored by the family form before it wrote that row get it now.
INSERT IGNORE INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden)
  SELECT prdProductoId, prdIva, 0 FROM vel_productos WHERE prdIva IS NOT NULL;
