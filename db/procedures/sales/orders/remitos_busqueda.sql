DELIMITER $$
-- The delivery-note search: the lists of a customer's (or a supplier's) notes by the last N, the
-- user who made them, a number range and a creation or print date range, and the checks of the
-- invoice a note belongs to before it is edited or deleted.
--
-- The kind (motive) chooses the family of notes: 4 notes to be invoiced later, 16 stockpile
-- deliveries, 1 or 0 the notes made by order invoicing, -1 every note, -2 the stock out-notes of
-- every reason a clerk may choose for one (outgoing, not a system reason; the out-note search asks
-- so when its menu names no reason), any other the notes of that reason. The action narrows the
-- list to what it may act on: editing (2) and deleting (3) list only notes not yet printed or
-- numbered; printing (4) and choosing (5) list every note that is not annulled.

-- Every search returns the same columns: the list's key (the note and its invoice type), its
-- seven columns and "show", the one-line text of the note for a grid. NULL filters do not apply.
CREATE OR REPLACE PROCEDURE getVentasRemitosBusqueda(IN pCli INT, IN pProv INT, IN pMotivo INT, IN pSucursal INT,
                                            IN pAccion INT, IN pUsuario VARCHAR(80), IN pNroDesde INT,
                                            IN pNroHasta INT, IN pDesde DATE, IN pHasta DATE,
                                            IN pPorImpresion TINYINT, IN pCant INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rmvRemitoVentaId, IFNULL(r.tpfTipoFacturaId, 0) AS tpfTipoFacturaId,
         IFNULL(r.rmvNroFactura, 0) AS rmvNroFactura, r.audFecCrea, r.rmvFechaImpresion, r.rmvValor,
         r.audUser, s.sucDescript, m.motDescrip,
         CONCAT(IF(IFNULL(r.rmvNroFactura, 0) = 0, 'Sin número', CONCAT('Nro ', r.rmvNroFactura)), ' - ', DATE_FORMAT(r.audFecCrea, '%d/%m/%Y'), ' - ',
                IFNULL(c.cliNombre, IFNULL(p.proNombre, '')), ' - ', IFNULL(m.motDescrip, '')) AS `show`
    FROM vel_remitoventa r
    JOIN vel_sucursales s ON s.sucSucursalId = r.sucSucursalId
    LEFT JOIN vel_motivosotrosremitos m ON m.motMotivoOtrosRemitoId = r.rmvTipo
    LEFT JOIN vel_clientes c ON c.cliClienteId = r.cliClienteId
    LEFT JOIN vel_proveedores p ON p.proProveedorId = r.rmvProveedorId
   WHERE (pCli IS NULL OR r.cliClienteId = pCli)
     AND (pProv IS NULL OR r.rmvProveedorId = pProv)
     AND (pMotivo = -1
          OR (pMotivo = -2 AND m.motIngresoEgreso = 1 AND m.motMotivoSistema = 0)
          OR r.rmvTipo = IF(pMotivo IN (0, 1), 1, pMotivo))
     AND (IFNULL(pSucursal, 0) = 0 OR r.sucSucursalId = pSucursal)
     AND r.rmvAnulado = 0
     AND (pAccion NOT IN (2, 3) OR (r.rmvFechaImpresion IS NULL AND IFNULL(r.rmvNroFactura, 0) = 0))
     AND (pUsuario IS NULL OR r.audUser = pUsuario)
     AND (pNroDesde IS NULL OR IFNULL(r.rmvNroFactura, 0) BETWEEN pNroDesde AND pNroHasta)
     AND (pDesde IS NULL OR
          (IF(pPorImpresion, r.rmvFechaImpresion, r.audFecCrea) >= pDesde
           AND IF(pPorImpresion, r.rmvFechaImpresion, r.audFecCrea) < pHasta + INTERVAL 1 DAY))
   ORDER BY r.rmvRemitoVentaId DESC
   LIMIT pCant;
END$$

-- The last pCant notes of a customer at a branch (0 every branch) that the action may act on.
CREATE OR REPLACE PROCEDURE getVentasRemitosClientesUltimos(IN pCli INT, IN pCant INT, IN pMotivo INT, IN pSucursal INT,
                                                            IN pAccion INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(pCli, NULL, pMotivo, pSucursal, pAccion, NULL, NULL, NULL, NULL, NULL, 0, GREATEST(IFNULL(pCant, 0), 0));
END$$

-- The last pCant notes of a supplier; pFlag 1 lists only the notes not yet printed.
CREATE OR REPLACE PROCEDURE getVentasRemitosProveedorUltimos(IN pProv INT, IN pCant INT, IN pMotivo INT, IN pFlag INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(NULL, pProv, pMotivo, 0, IF(pFlag = 1, 2, 4), NULL, NULL, NULL, NULL, NULL, 0,
                       GREATEST(IFNULL(pCant, 0), 0));
END$$

-- The table searches take the party by pFlag: 1 a customer, 0 a supplier.
CREATE OR REPLACE PROCEDURE getVentasRemitosClientesByUsuario(IN pId INT, IN pUsuario VARCHAR(80), IN pMotivo INT, IN pFlag INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(IF(pFlag = 0, NULL, pId), IF(pFlag = 0, pId, NULL), pMotivo, 0, 4, TRIM(pUsuario),
                       NULL, NULL, NULL, NULL, 0, 300);
END$$

CREATE OR REPLACE PROCEDURE getVentasRemitosClientesByNumero(IN pId INT, IN pDesde INT, IN pHasta INT, IN pMotivo INT, IN pFlag INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(IF(pFlag = 0, NULL, pId), IF(pFlag = 0, pId, NULL), pMotivo, 0, 4, NULL,
                       IFNULL(pDesde, 0), IFNULL(pHasta, 0), NULL, NULL, 0, 300);
END$$

CREATE OR REPLACE PROCEDURE getVentasRemitosClientesByFechaCreacion(IN pId INT, IN pDesde DATE, IN pHasta DATE, IN pMotivo INT,
                                                                    IN pFlag INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(IF(pFlag = 0, NULL, pId), IF(pFlag = 0, pId, NULL), pMotivo, 0, 4, NULL, NULL, NULL,
                       pDesde, pHasta, 0, 300);
END$$

CREATE OR REPLACE PROCEDURE getVentasRemitosClientesByFechaImpresion(IN pId INT, IN pDesde DATE, IN pHasta DATE, IN pMotivo INT,
                                                                     IN pFlag INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(IF(pFlag = 0, NULL, pId), IF(pFlag = 0, pId, NULL), pMotivo, 0, 4, NULL, NULL, NULL,
                       pDesde, pHasta, 1, 300);
END$$

-- Notes created between two dates that may still be edited or deleted.
CREATE OR REPLACE PROCEDURE getVentasRemitosToEditByDate(IN pId INT, IN pDesde DATE, IN pHasta DATE, IN pMotivo INT, IN pFlag INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(IF(pFlag = 0, NULL, pId), IF(pFlag = 0, pId, NULL), pMotivo, 0, 2, NULL, NULL, NULL,
                       pDesde, pHasta, 0, 300);
END$$

-- Notes created between two dates, for printing (pImprimir is always 1).
CREATE OR REPLACE PROCEDURE getVentasRemitosByDate(IN pId INT, IN pDesde DATE, IN pHasta DATE, IN pMotivo INT, IN pFlag INT,
                                                   IN pImprimir INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL getVentasRemitosBusqueda(IF(pFlag = 0, NULL, pId), IF(pFlag = 0, pId, NULL), pMotivo, 0, 4, NULL, NULL, NULL,
                       pDesde, pHasta, 0, 300);
END$$

-- How many of the invoices a note belongs to were printed, and how many were annulled.
CREATE OR REPLACE PROCEDURE getQtyFacturaImpresaByRemId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS qty
    FROM vel_facturaventa f
   WHERE (f.rmvRemitoVentaId = pId
          OR f.fvtFacturaVentaId IN (SELECT IFNULL(r.fvtFacturaVentaId, 0) FROM vel_remitoventa r WHERE r.rmvRemitoVentaId = pId)
          OR f.fvtFacturaVentaId IN (SELECT IFNULL(r.rmvFacturaGeneradaId, 0) FROM vel_remitoventa r WHERE r.rmvRemitoVentaId = pId))
     AND f.fvtFechaImpresion IS NOT NULL;
END$$

CREATE OR REPLACE PROCEDURE checkQtyFacturaAnuladaByRemId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT COUNT(*) AS qty
    FROM vel_facturaventa f
   WHERE (f.rmvRemitoVentaId = pId
          OR f.fvtFacturaVentaId IN (SELECT IFNULL(r.fvtFacturaVentaId, 0) FROM vel_remitoventa r WHERE r.rmvRemitoVentaId = pId)
          OR f.fvtFacturaVentaId IN (SELECT IFNULL(r.rmvFacturaGeneradaId, 0) FROM vel_remitoventa r WHERE r.rmvRemitoVentaId = pId))
     AND f.fvtAnulada <> 0;
END$$

DELIMITER ;
