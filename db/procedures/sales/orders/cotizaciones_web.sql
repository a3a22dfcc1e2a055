DELIMITER $$
-- Web quotations: the firm's bank accounts printed in the forms of payment of a quotation.

-- One row per enabled bank account, by description.
CREATE OR REPLACE PROCEDURE getCajaBancoDatosCuentasBanco()
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IFNULL(b.banNombre, '') AS cueBanco, IFNULL(c.cajTitular, '') AS cueTitular,
         IFNULL(NULLIF(c.cajTipoCuenta, ''), 'Cuenta') AS cueTipo, IFNULL(c.cajNroCta, '') AS cueNro,
         IFNULL(c.cajCBU, '') AS cueCbu, IFNULL(c.cajLocalidad, '') AS cueCiudad,
         IFNULL(c.cajProvincia, '') AS cueProvincia, IFNULL(c.cajPais, '') AS cuePais
    FROM vel_cajas c LEFT JOIN vel_bancos b ON b.banBancoId = c.cajBancoId
   WHERE c.cajTipo = 0 AND c.cajDeshabilitar = 0
   ORDER BY c.cajDescripcion, c.cajCajaId;
END$$

DELIMITER ;
