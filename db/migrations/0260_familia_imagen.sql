-- A family picture may belong to a family without classification or brand (0 in the program,
-- NULL here, as for the line).
ALTER TABLE vel_familiaproducto MODIFY claClasificacionId INT NULL, MODIFY marMarcaId INT NULL;
