-- The firm's own cheques: one cheque number per chequebook, and the last number each chequebook
-- gave out, advanced under the chequebook's row lock (setChequeraNumeroSiguiente) so that two
-- workstations never take the same number.

-- Numbers given twice before the key existed: the oldest cheque keeps its number; each later
-- one gets "/" and its id appended, and the change is written to the audit log.
CREATE TEMPORARY TABLE tmpChequesRepetidos (cheChequeId INT PRIMARY KEY, cheNuevo VARCHAR(20) NOT NULL) ENGINE=InnoDB;
INSERT INTO tmpChequesRepetidos (cheChequeId, cheNuevo)
  SELECT c.cheChequeId,
         CONCAT(LEFT(c.cheNroCheque, 19 - CHAR_LENGTH(c.cheChequeId)), '/', c.cheChequeId)
    FROM vel_cheques c
   WHERE c.chaChequeraId IS NOT NULL
     AND EXISTS (SELECT 1 FROM vel_cheques o
                  WHERE o.chaChequeraId = c.chaChequeraId AND o.cheNroCheque = c.cheNroCheque
                    AND o.cheChequeId < c.cheChequeId);
INSERT INTO vel_auditoria (audUser, audDescripcion, audDetalle)
  SELECT 'migracion', 'Cheque propio con número repetido en su chequera: número cambiado',
         CONCAT('cheChequeId=', c.cheChequeId, ' chaChequeraId=', c.chaChequeraId, ' número ', c.cheNroCheque,
                ' -> ', t.cheNuevo)
    FROM tmpChequesRepetidos t JOIN vel_cheques c ON c.cheChequeId = t.cheChequeId;
UPDATE vel_cheques c JOIN tmpChequesRepetidos t ON t.cheChequeId = c.cheChequeId SET c.cheNroCheque = t.cheNuevo;
DROP TEMPORARY TABLE tmpChequesRepetidos;

ALTER TABLE vel_cheques
  ADD UNIQUE KEY uq_che_chequera_nro (chaChequeraId, cheNroCheque);

ALTER TABLE vel_chequeras
  ADD COLUMN chaUltimoNro BIGINT NULL;

UPDATE vel_chequeras h
   SET h.chaUltimoNro = (SELECT MAX(CAST(c.cheNroCheque AS UNSIGNED)) FROM vel_cheques c
                          WHERE c.chaChequeraId = h.chaChequeraId AND c.cheNroCheque REGEXP '^[0-9]+$');
