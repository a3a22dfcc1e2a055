-- The sales of a period keep each document's branch, so that a branch's report lists only its
-- own sales and names the branch.
ALTER TABLE vel_rptventaventa ADD COLUMN sucSucursalId INT NOT NULL DEFAULT 0;
