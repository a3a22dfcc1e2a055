DELIMITER $$
-- The older single-document payment road: one purchase invoice or debit note with its lines, type
-- and amount owed, the supplier's documents to pay, the portfolio cheques of one of the user's
-- boxes, and the payments listed by the single payment search. All of them only read.

CREATE OR REPLACE PROCEDURE getRenglonesFacturaCompraByFacturaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT r.rfcRenglonFacCompraId, r.prdProductoId, p.prdNombre, r.rfcCantidad, r.rfcPrecioU
    FROM vel_renglonfaccompra r JOIN vel_productos p ON p.prdProductoId = r.prdProductoId
   WHERE r.fcoFacturaCompraId = pId ORDER BY r.rfcRenglonFacCompraId;
END$$

-- Amount owed first (NULL when the document has no instalment), then its total and what was paid.
CREATE OR REPLACE PROCEDURE getCreateGetSumPagoFactura(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT SUM(cucMonto - cucPagado) AS deuda, SUM(cucMonto) AS total, SUM(cucPagado) AS pagado
    FROM vel_cuotascompra WHERE fcoFacturaCompraId = pId;
END$$

CREATE OR REPLACE PROCEDURE getCompraGetSumPagoNd(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT SUM(cucMonto - cucPagado) AS deuda, SUM(cucMonto) AS total, SUM(cucPagado) AS pagado
    FROM vel_cuotascompra WHERE ndcNotaDebitoId = pId;
END$$

CREATE OR REPLACE PROCEDURE getComprasTipoFacturaById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId FROM vel_facturacompra WHERE fcoFacturaCompraId = pId;
END$$

CREATE OR REPLACE PROCEDURE getComprasTipoNotaDebitoById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT tpfTipoFacturaId FROM vel_notadebitocompra WHERE ndcNotaDebitoId = pId;
END$$

-- A bank account (a box of kind bank) by its own id, for an own cheque's description.
CREATE OR REPLACE PROCEDURE getCuentaBancoByCtaId(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cajDescripcion, cajTitular, cajCajaId FROM vel_cajas WHERE cajCajaId = pId;
END$$

-- A supplier's invoices and debit notes with something still owed; "Documento" tells them apart
-- (their ids overlap).
CREATE OR REPLACE PROCEDURE getComprasFacturasACobrar(IN pProvId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT x.docId, CONCAT(x.Documento, ' ', t.tptLetra, ' ', x.nro) AS Descripcion, x.Documento
    FROM (SELECT 'FC' AS Documento, f.fcoFacturaCompraId AS docId, f.fcoNro AS nro, f.fcoFecha AS fecha, f.tpfTipoFacturaId
            FROM vel_facturacompra f
           WHERE f.proProveedorId = pProvId AND f.fcoAnulada = 0
             AND EXISTS (SELECT 1 FROM vel_cuotascompra c WHERE c.fcoFacturaCompraId = f.fcoFacturaCompraId AND c.cucPagado < c.cucMonto)
          UNION ALL
          SELECT 'ND', n.ndcNotaDebitoId, n.ndcNroFactura, n.ndcFecha, n.tpfTipoFacturaId
            FROM vel_notadebitocompra n
           WHERE n.proProveedorId = pProvId AND n.ndcAnulada = 0
             AND EXISTS (SELECT 1 FROM vel_cuotascompra c WHERE c.ndcNotaDebitoId = n.ndcNotaDebitoId AND c.cucPagado < c.cucMonto)) x
    JOIN vel_tipofactura t ON t.tpfTipoFacturaId = x.tpfTipoFacturaId
   ORDER BY x.fecha, x.Documento, x.docId;
END$$

-- The cheques received that a box of the calling user holds in its portfolio (of the type sent,
-- or of none).
CREATE OR REPLACE PROCEDURE getCajaBancoChequesByCajaIdTipoID(IN pCajaId INT, IN pTipo INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT h.cheChequeId, CONCAT(h.cheNroCheque, ' - ', IFNULL(b.banNombre, ''), ' - ', FORMAT(h.cheMonto, 2)) AS Descripcion
    FROM vel_cheques h
    JOIN vel_cajausuarios u ON u.cajCajaId = h.cajCajaId AND u.usuUsuarioId = fnUsuarioSesion()
    LEFT JOIN vel_bancos b ON b.banBancoId = h.banBancoId
   WHERE h.cajCajaId = pCajaId AND h.cheEnCartera = 1 AND h.cheEnEgreso = 0 AND h.chePropio = 0 AND h.cheRechazado = 0
     AND (h.cheTipoFacturaId IS NULL OR h.cheTipoFacturaId = pTipo)
   ORDER BY h.cheFechaCobro, h.cheChequeId;
END$$

CREATE OR REPLACE PROCEDURE getComprasChequeById(IN pId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT cheChequeId, cheNroCheque, cheMonto FROM vel_cheques WHERE cheChequeId = pId;
END$$

-- A supplier's payments between two dates ("yyyymmdd"), with the kind of document they paid:
-- "ND" when every instalment paid is a debit note's, else "FC".
CREATE OR REPLACE PROCEDURE getComprasPago(IN pProvId INT, IN pDesde VARCHAR(8), IN pHasta VARCHAR(8))
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT IF(EXISTS (SELECT 1 FROM vel_pagofactura pf JOIN vel_cuotascompra c ON c.cucCuotasCompra = pf.cucCuotasCompra
                     WHERE pf.pagPagoId = p.pagPagoId AND c.ndcNotaDebitoId IS NOT NULL)
            AND NOT EXISTS (SELECT 1 FROM vel_pagofactura pf JOIN vel_cuotascompra c ON c.cucCuotasCompra = pf.cucCuotasCompra
                             WHERE pf.pagPagoId = p.pagPagoId AND c.fcoFacturaCompraId IS NOT NULL), 'ND', 'FC') AS tipo,
         p.pagPagoId, p.pagFecha, p.pagTotal
    FROM vel_pago p
   WHERE p.proProveedorId = pProvId AND p.pagAnulado = 0
     AND p.pagFecha BETWEEN STR_TO_DATE(pDesde, '%Y%m%d') AND STR_TO_DATE(pHasta, '%Y%m%d')
   ORDER BY p.pagFecha, p.pagPagoId;
END$$
DELIMITER ;
