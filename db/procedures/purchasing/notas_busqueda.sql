DELIMITER $$
-- Searches of purchase credit and debit notes of one supplier.
-- NotaCredito: the searches of the search window, every one with the same columns (id, number, date,
-- entry moment, total, user, branch, and the display text "show"), so that each fills the list.
CREATE OR REPLACE PROCEDURE getComprasNotaCreditoUltimas(IN pProvId INT, IN pCant INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.nccNotaCreditoCompraId, n.nccNroFactura, n.nccFecha, n.audFecCrea, n.nccTotal, n.audUser, s.sucDescript,
         CONCAT(n.nccNroFactura, ' - ', DATE_FORMAT(n.nccFecha, '%d/%m/%Y'), ' - ', FORMAT(n.nccTotal, 2, 'es_AR')) AS `show`
    FROM vel_notacreditocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId AND (IFNULL(pSucursal, 0) = 0 OR n.sucSucursalId = pSucursal)
   ORDER BY n.audFecCrea DESC, n.nccNotaCreditoCompraId DESC
   LIMIT 0, pCant;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaCreditoByUser(IN pProvId INT, IN pUser VARCHAR(80))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.nccNotaCreditoCompraId, n.nccNroFactura, n.nccFecha, n.audFecCrea, n.nccTotal, n.audUser, s.sucDescript,
         CONCAT(n.nccNroFactura, ' - ', DATE_FORMAT(n.nccFecha, '%d/%m/%Y'), ' - ', FORMAT(n.nccTotal, 2, 'es_AR')) AS `show`
    FROM vel_notacreditocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId AND n.audUser = pUser
   ORDER BY n.audFecCrea DESC, n.nccNotaCreditoCompraId DESC;
END$$

-- pTipo 0: by the moment it was entered; 1: by the note's own date.
CREATE OR REPLACE PROCEDURE getComprasNotaCreditoByDate(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.nccNotaCreditoCompraId, n.nccNroFactura, n.nccFecha, n.audFecCrea, n.nccTotal, n.audUser, s.sucDescript,
         CONCAT(n.nccNroFactura, ' - ', DATE_FORMAT(n.nccFecha, '%d/%m/%Y'), ' - ', FORMAT(n.nccTotal, 2, 'es_AR')) AS `show`
    FROM vel_notacreditocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId
     AND IF(IFNULL(pTipo, 0) = 0,
            n.audFecCrea >= STR_TO_DATE(pDesde, '%Y%m%d') AND n.audFecCrea < STR_TO_DATE(pHasta, '%Y%m%d') + INTERVAL 1 DAY,
            n.nccFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d'))
   ORDER BY n.nccFecha, n.nccNotaCreditoCompraId;
END$$

-- A range of the number after the point of sale, compared as integers.
CREATE OR REPLACE PROCEDURE getComprasNotaCreditoByNro(IN pProvId INT, IN pDesde BIGINT, IN pHasta BIGINT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.nccNotaCreditoCompraId, n.nccNroFactura, n.nccFecha, n.audFecCrea, n.nccTotal, n.audUser, s.sucDescript,
         CONCAT(n.nccNroFactura, ' - ', DATE_FORMAT(n.nccFecha, '%d/%m/%Y'), ' - ', FORMAT(n.nccTotal, 2, 'es_AR')) AS `show`
    FROM vel_notacreditocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId
     AND CAST(SUBSTRING_INDEX(n.nccNroFactura, '-', -1) AS UNSIGNED) BETWEEN IFNULL(pDesde, 0) AND IF(IFNULL(pHasta, 0) = 0, 18446744073709551615, pHasta)
   ORDER BY n.nccNroFactura, n.nccNotaCreditoCompraId;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaCreditoByProdID(IN pProvId INT, IN pProdId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.nccNotaCreditoCompraId, n.nccNroFactura, n.nccFecha, n.audFecCrea, n.nccTotal, n.audUser, s.sucDescript,
         CONCAT(n.nccNroFactura, ' - ', DATE_FORMAT(n.nccFecha, '%d/%m/%Y'), ' - ', FORMAT(n.nccTotal, 2, 'es_AR')) AS `show`
    FROM vel_notacreditocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId
     AND EXISTS (SELECT 1 FROM vel_renglonnccompra r WHERE r.nccNotaCreditoCompraId = n.nccNotaCreditoCompraId AND r.prdProductoId = pProdId)
   ORDER BY n.audFecCrea DESC, n.nccNotaCreditoCompraId DESC;
END$$

-- NotaDebito: the searches of the search window, every one with the same columns (id, number, date,
-- entry moment, total, user, branch, and the display text "show"), so that each fills the list.
CREATE OR REPLACE PROCEDURE getComprasNotaDebitoUltimas(IN pProvId INT, IN pCant INT, IN pSucursal INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ndcNotaDebitoId, n.ndcNroFactura, n.ndcFecha, n.audFecCrea, n.ndcTotal, n.audUser, s.sucDescript,
         CONCAT(n.ndcNroFactura, ' - ', DATE_FORMAT(n.ndcFecha, '%d/%m/%Y'), ' - ', FORMAT(n.ndcTotal, 2, 'es_AR')) AS `show`
    FROM vel_notadebitocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId AND (IFNULL(pSucursal, 0) = 0 OR n.sucSucursalId = pSucursal)
   ORDER BY n.audFecCrea DESC, n.ndcNotaDebitoId DESC
   LIMIT 0, pCant;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaDebitoByUser(IN pProvId INT, IN pUser VARCHAR(80))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ndcNotaDebitoId, n.ndcNroFactura, n.ndcFecha, n.audFecCrea, n.ndcTotal, n.audUser, s.sucDescript,
         CONCAT(n.ndcNroFactura, ' - ', DATE_FORMAT(n.ndcFecha, '%d/%m/%Y'), ' - ', FORMAT(n.ndcTotal, 2, 'es_AR')) AS `show`
    FROM vel_notadebitocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId AND n.audUser = pUser
   ORDER BY n.audFecCrea DESC, n.ndcNotaDebitoId DESC;
END$$

-- pTipo 0: by the moment it was entered; 1: by the note's own date.
CREATE OR REPLACE PROCEDURE getComprasNotaDebitoByDate(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8), IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ndcNotaDebitoId, n.ndcNroFactura, n.ndcFecha, n.audFecCrea, n.ndcTotal, n.audUser, s.sucDescript,
         CONCAT(n.ndcNroFactura, ' - ', DATE_FORMAT(n.ndcFecha, '%d/%m/%Y'), ' - ', FORMAT(n.ndcTotal, 2, 'es_AR')) AS `show`
    FROM vel_notadebitocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId
     AND IF(IFNULL(pTipo, 0) = 0,
            n.audFecCrea >= STR_TO_DATE(pDesde, '%Y%m%d') AND n.audFecCrea < STR_TO_DATE(pHasta, '%Y%m%d') + INTERVAL 1 DAY,
            n.ndcFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d'))
   ORDER BY n.ndcFecha, n.ndcNotaDebitoId;
END$$

-- A range of the number after the point of sale, compared as integers.
CREATE OR REPLACE PROCEDURE getComprasNotaDebitoByNro(IN pProvId INT, IN pDesde BIGINT, IN pHasta BIGINT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT n.ndcNotaDebitoId, n.ndcNroFactura, n.ndcFecha, n.audFecCrea, n.ndcTotal, n.audUser, s.sucDescript,
         CONCAT(n.ndcNroFactura, ' - ', DATE_FORMAT(n.ndcFecha, '%d/%m/%Y'), ' - ', FORMAT(n.ndcTotal, 2, 'es_AR')) AS `show`
    FROM vel_notadebitocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId
     AND CAST(SUBSTRING_INDEX(n.ndcNroFactura, '-', -1) AS UNSIGNED) BETWEEN IFNULL(pDesde, 0) AND IF(IFNULL(pHasta, 0) = 0, 18446744073709551615, pHasta)
   ORDER BY n.ndcNroFactura, n.ndcNotaDebitoId;
END$$
DELIMITER ;
DELIMITER $$
-- The notes an action applies to, of one supplier and by the note's date (the objects' search by
-- action mode): ...ToEdit for modifying, annulling or deleting (live notes that no payment uses),
-- ...ToPrint for printing (every live note). pLibres 1: only the notes no payment uses.
CREATE OR REPLACE PROCEDURE getComprasNotaCreditoPorAccion(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pLibres TINYINT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  SELECT n.nccNotaCreditoCompraId, n.nccNroFactura, n.nccFecha, n.audFecCrea, n.nccTotal, n.audUser, s.sucDescript,
         CONCAT(n.nccNroFactura, ' - ', DATE_FORMAT(n.nccFecha, '%d/%m/%Y'), ' - ', FORMAT(n.nccTotal, 2, 'es_AR')) AS `show`
    FROM vel_notacreditocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId AND n.nccFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d')
     AND n.nccAnulada = 0
     AND (pLibres = 0 OR (n.nccMontoCancelado = 0
                          AND NOT EXISTS (SELECT 1 FROM vel_detallepago d WHERE d.nccNotaCreditoCompraId = n.nccNotaCreditoCompraId)))
   ORDER BY n.nccFecha, n.nccNotaCreditoCompraId;
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaDebitoPorAccion(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8),
    IN pLibres TINYINT)
  READS SQL DATA SQL SECURITY INVOKER
BEGIN
  SELECT n.ndcNotaDebitoId, n.ndcNroFactura, n.ndcFecha, n.audFecCrea, n.ndcTotal, n.audUser, s.sucDescript,
         CONCAT(n.ndcNroFactura, ' - ', DATE_FORMAT(n.ndcFecha, '%d/%m/%Y'), ' - ', FORMAT(n.ndcTotal, 2, 'es_AR')) AS `show`
    FROM vel_notadebitocompra n JOIN vel_sucursales s ON s.sucSucursalId = n.sucSucursalId
   WHERE n.proProveedorId = pProvId AND n.ndcFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d')
     AND n.ndcAnulada = 0
     AND (pLibres = 0 OR NOT EXISTS (SELECT 1 FROM vel_cuotascompra c WHERE c.ndcNotaDebitoId = n.ndcNotaDebitoId
                        AND (c.cucPagado <> 0 OR EXISTS (SELECT 1 FROM vel_pagofactura p WHERE p.cucCuotasCompra = c.cucCuotasCompra))))
   ORDER BY n.ndcFecha, n.ndcNotaDebitoId;
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaCreditoToEdit(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotaCreditoPorAccion(pProvId, pDesde, pHasta, 1);
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaCreditoToEdit(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotaCreditoPorAccion(pProvId, pDesde, pHasta, 1);
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaCreditoToPrint(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotaCreditoPorAccion(pProvId, pDesde, pHasta, 0);
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaDebitoToEdit(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotaDebitoPorAccion(pProvId, pDesde, pHasta, 1);
END$$

CREATE OR REPLACE PROCEDURE getComprasNotaDebitoToEdit(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotaDebitoPorAccion(pProvId, pDesde, pHasta, 1);
END$$

CREATE OR REPLACE PROCEDURE getVentasNotaDebitoToPrint(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getComprasNotaDebitoPorAccion(pProvId, pDesde, pHasta, 0);
END$$
DELIMITER ;
