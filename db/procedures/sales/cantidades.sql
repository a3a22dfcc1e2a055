-- How a product's quantity is typed in selling: whole units, or fractions for a product sold by
-- length ("Fraccionado", prdBobina). The windows' boxes and grid cells ask it through core's
-- reglaCantidadProducto.
DELIMITER $$

CREATE OR REPLACE PROCEDURE getProductoFraccionadoById(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(p.prdBobina, 0) <> 0 AS prdBobina FROM vel_productos p WHERE p.prdProductoId = pprdProductoId;
END$$

DELIMITER ;
