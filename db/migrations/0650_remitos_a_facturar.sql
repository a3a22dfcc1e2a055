-- Delivery notes to be invoiced keep each line's surcharge percentage, so that a note loaded
-- again for editing and saved keeps its prices as entered.
ALTER TABLE vel_renglonremventa ADD COLUMN rrvRec DECIMAL(19,4) NOT NULL DEFAULT 0 AFTER rrvBon;
