DELIMITER $$
-- Cost review of a held order: the last purchases of a line's product, shown beside its
-- suppliers' prices ("getProveedorByProductoID") while the supervisor corrects the costs.

-- The ten latest purchase-invoice lines of a product, latest first.
CREATE OR REPLACE PROCEDURE getComprasUltimasByProductoId(IN pprdProductoId INT)
  READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SELECT f.fcoFecha, p.proNombre, f.fcoNro, r.rfcCantidad, r.rfcPrecioU, r.rfcPrecioUConDto
    FROM vel_renglonfaccompra r
    JOIN vel_facturacompra f ON f.fcoFacturaCompraId = r.fcoFacturaCompraId
    JOIN vel_proveedores p ON p.proProveedorId = f.proProveedorId
   WHERE r.prdProductoId = pprdProductoId AND f.fcoAnulada = 0
   ORDER BY f.fcoFecha DESC, r.rfcRenglonFacCompraId DESC
   LIMIT 10;
END$$

DELIMITER ;
