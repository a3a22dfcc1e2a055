-- The account statement names a held invoice as held ("0003-00000015 (retenida)", "sin número
-- (retenida)"): the number column of its work table takes the mark.
ALTER TABLE vel_rptctactecliente MODIFY rccNroDoc VARCHAR(40) NOT NULL DEFAULT '';
