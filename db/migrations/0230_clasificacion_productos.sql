-- Product classification: the sub-category's and the classification's name for products is a
-- text (the word the product family form puts into its products' names), empty when unset.
ALTER TABLE vel_subcategoria MODIFY scaNomProd VARCHAR(100) NULL DEFAULT NULL;
UPDATE vel_subcategoria SET scaNomProd = NULL WHERE scaNomProd IN ('0', '1');
ALTER TABLE vel_clasificacion MODIFY claNomProd VARCHAR(100) NULL DEFAULT NULL;
UPDATE vel_clasificacion SET claNomProd = NULL WHERE claNomProd IN ('0', '1');
