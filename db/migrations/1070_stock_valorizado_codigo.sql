-- The valued-stock report prints each product's whole code (letters and number), as the other
-- stock reports do: its work table holds the code as shown, not only the letters.
ALTER TABLE vel_rptstockvalorizado MODIFY prdCodigo VARCHAR(20) NOT NULL;
