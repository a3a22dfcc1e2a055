-- The movements of transfers, closings and their rejections keep in their text the amount a
-- value line carried as the lists' writer sent it ("Efectivo - 734.31 - ..."); the box reports
-- printed it so beside the amount column ("734,31"). The amount between the " - " parts is
-- rewritten as amounts print (thousands point, two decimals), as new transfers store it.
UPDATE vel_movimientos
   SET movDescripcion = REPLACE(movDescripcion,
         CONCAT(' - ', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(movDebe + movHaber AS CHAR))), ' - ') COLLATE utf8mb4_unicode_ci,
         CONCAT(' - ', FORMAT(movDebe + movHaber, 2, 'es_AR'), ' - ') COLLATE utf8mb4_unicode_ci)
 WHERE tfeTransferenciaId IS NOT NULL AND movDescripcion LIKE '% - % - %';
