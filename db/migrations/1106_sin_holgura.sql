-- The checks with slack (a cent, half a cent a unit or a row) are gone: every saving procedure
-- computes each figure by its document's chain and compares it exactly.
DROP FUNCTION IF EXISTS fnImporteCuadra;
DROP FUNCTION IF EXISTS fnRenglonCuadra;
DROP FUNCTION IF EXISTS fnRenglonConIvaCuadra;
DROP FUNCTION IF EXISTS fnSumaCuadra;
DROP FUNCTION IF EXISTS fnRenglonCadenaCuadra;
