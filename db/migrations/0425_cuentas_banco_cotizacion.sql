-- Web quotations list the firm's bank accounts for deposits: each bank account (vel_cajas of
-- cajTipo 0) gets its kind of account, province and country to print beside bank, holder, number,
-- CBU and city.
ALTER TABLE vel_cajas
  ADD COLUMN cajTipoCuenta VARCHAR(50) NULL,
  ADD COLUMN cajProvincia  VARCHAR(100) NULL,
  ADD COLUMN cajPais       VARCHAR(100) NULL;
