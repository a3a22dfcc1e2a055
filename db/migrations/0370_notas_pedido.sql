-- Sales orders: the quantity a line took over from the pending quantity of an earlier order's
-- line (rovRenglonOrigenId), so that editing, annulling or deleting the later order gives exactly
-- that quantity back to the earlier line.
ALTER TABLE vel_renglonordventa
  ADD COLUMN rovCantidadTomada DECIMAL(19,4) NOT NULL DEFAULT 0 AFTER rovRenglonOrigenId;
