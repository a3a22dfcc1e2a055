-- Letter M discriminates VAT as letter A does: its entry windows price the lines net of taxes and
-- its documents print on the layouts with the net amount and the VAT of each rate. Only the
-- type's flag changes; the amounts of the M documents already stored stay as they were stored.
UPDATE vel_tipofactura SET tptIvaRenglon = 1 WHERE tptLetra = 'M';
