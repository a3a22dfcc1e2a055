-- A delivery note's number as the save messages name it: its point of sale and number, none
-- (0) while it is not numbered.
DELIMITER $$

CREATE OR REPLACE PROCEDURE getVentasRemitoNumeroById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmvRemitoVentaId, IFNULL(r.rmvNroFactura, 0) AS rmvNroFactura, IFNULL(p.pvtNro, 0) AS pvtNro
    FROM vel_remitoventa r LEFT JOIN vel_puntosventa p ON p.pvtPuntoVentaId = r.pvtPuntoVentaId
   WHERE r.rmvRemitoVentaId = pId;
END$$

DELIMITER ;
