-- The words of product names that the word searches run on (vel_productopalabra), kept in step
-- with vel_productos by its triggers whoever writes the product.
DELIMITER $$

-- Replaces a product's words with those of its name (split at blanks, at most 100 characters each).
CREATE OR REPLACE PROCEDURE setProductoPalabras(IN pProductoId INT, IN pNombre VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY INVOKER  -- only from the procedures that own the document
BEGIN
  DECLARE vResto VARCHAR(400) DEFAULT TRIM(REGEXP_REPLACE(IFNULL(pNombre, ''), '[[:space:]]+', ' '));
  DECLARE vPalabra VARCHAR(400);
  DELETE FROM vel_productopalabra WHERE prdProductoId = pProductoId;
  WHILE vResto <> '' DO
    SET vPalabra = SUBSTRING_INDEX(vResto, ' ', 1);
    SET vResto = IF(LOCATE(' ', vResto) > 0, SUBSTRING(vResto, LOCATE(' ', vResto) + 1), '');
    INSERT IGNORE INTO vel_productopalabra (ppaPalabra, prdProductoId) VALUES (LEFT(vPalabra, 100), pProductoId);
  END WHILE;
END$$

CREATE OR REPLACE TRIGGER trgProductoPalabrasAlta AFTER INSERT ON vel_productos FOR EACH ROW
BEGIN
  CALL setProductoPalabras(NEW.prdProductoId, NEW.prdNombre);
END$$

CREATE OR REPLACE TRIGGER trgProductoPalabrasCambio AFTER UPDATE ON vel_productos FOR EACH ROW
BEGIN
  IF NOT (NEW.prdNombre <=> OLD.prdNombre) THEN
    CALL setProductoPalabras(NEW.prdProductoId, NEW.prdNombre);
  END IF;
END$$

DELIMITER ;
