-- The price list the purchase, stock and label searches show prices from is firm data (a firm
-- sets "ID_LISTA_BUSQUEDA_COMPRAS" to its own list). It was seeded as 43, a list a new database
-- does not have: point it at the first existing list while it names none.
UPDATE vel_parametros
   SET parValor = (SELECT CAST(MIN(cloCatalogoId) AS CHAR) FROM vel_catalogo)
 WHERE parNombre = 'ID_LISTA_BUSQUEDA_COMPRAS'
   AND EXISTS (SELECT 1 FROM vel_catalogo)
   AND NOT EXISTS (SELECT 1 FROM vel_catalogo WHERE CAST(cloCatalogoId AS CHAR) COLLATE utf8mb4_unicode_ci = TRIM(parValor));
