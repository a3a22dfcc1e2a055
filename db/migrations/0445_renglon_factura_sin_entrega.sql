-- A delivery note invoiced under several letters at once ("MIXTO") sells each of its lines in one
-- invoice per letter, each at its share of the price. The goods leave the warehouse once: the
-- first letter's invoice line delivers them, and the other letters' lines, marked here, only
-- charge their share. Such a line moves no stock, serves no order line, and a credit note on it
-- gives no goods back.
ALTER TABLE vel_renglonfacventa
  ADD COLUMN rfvSinEntrega TINYINT NOT NULL DEFAULT 0;
