-- Purchase credit and debit notes.
-- The payment discounts ("other discount" lines of supplier payments) that a credit note settles:
-- each line is consumed once, for its whole amount, and given back when the note is deleted.
CREATE TABLE vel_notacreditodetallepago (
  nccNotaCreditoCompraId INT NOT NULL,
  dpgDetallePagoId       INT NOT NULL,
  ndpMonto               DECIMAL(19,4) NOT NULL,
  PRIMARY KEY (nccNotaCreditoCompraId, dpgDetallePagoId),
  UNIQUE KEY uq_ndp_detallepago (dpgDetallePagoId),
  CONSTRAINT fk_ndp_nota FOREIGN KEY (nccNotaCreditoCompraId) REFERENCES vel_notacreditocompra (nccNotaCreditoCompraId) ON DELETE CASCADE,
  CONSTRAINT fk_ndp_detallepago FOREIGN KEY (dpgDetallePagoId) REFERENCES vel_detallepago (dpgDetallePagoId)
) ENGINE=InnoDB;

-- A cheque given to a supplier and charged back by a purchase debit note is held in the note's
-- box; crhCajaOrigenId keeps the box it was in before, where deleting the note puts it back.
ALTER TABLE vel_chequesrechazados
  ADD COLUMN crhCajaOrigenId INT NULL;
