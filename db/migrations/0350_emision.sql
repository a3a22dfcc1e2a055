-- Issuing: "setVentasNroFactura" answers 1 for "number stored, no collection" and a collection's
-- id above 1 when one was recorded, so no collection may ever get the id 1.
ALTER TABLE vel_cobro AUTO_INCREMENT = 2;
