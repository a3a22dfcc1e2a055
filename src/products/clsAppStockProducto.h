#pragma once
#include <QString>

class QLineEdit;

namespace qv {

// The product business object. Here: the classification tree (rubros, sub-categories,
// classifications), brands with their lines, units, and the warehouse delete, each with the
// check that guards its delete. The server refuses a delete of a used record whatever these
// checks answered; the checks only let the window say so before asking.
// Texts go to the procedures as they stand in the fields, untrimmed. Nothing here traps a
// server failure: it reaches the caller as qv::DbError.
class clsAppStockProducto {
public:
    // Rubros.
    void addRubro(const QString& name, const QString& code);
    void updateRubro(int id, const QString& name, const QString& code);
    // Both boxes get the stored values trimmed; with no row they are left as they are.
    void setRubroToEdit(int id, QLineEdit* txtCod, QLineEdit* txtNombre);
    int checkRubroDelete(int id); // products under the rubro
    void deleteRubro(int id);

    // Sub-categories (named "categoría" in forms and messages).
    int addSubCategoria(const QString& name, const QString& nomProd, int rubroId);
    // Sends the sub-category's products, whole, so that the server renames them.
    int updateCategoria(int id, const QString& name, const QString& nomProd);
    // A null name for products leaves its box untouched.
    void setCateToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd);
    int checkSubCateDelete(int id);
    void deleteCategoria(int id);

    // Classifications.
    void addClasificacion(const QString& name, const QString& nomProd, int subCategoriaId);
    void updateClasif(int id, const QString& name, const QString& nomProd);
    void setClasifToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd);
    // 1 when a product of the classification is used in an invoice, order or delivery note.
    int checkClasifDelete(int id);
    void deleteClasificacion(int id);

    // 1 as soon as a purchase or sales invoice, order or delivery note uses the product.
    int checkProductDelete(int productId);

    // Brands, lines, units.
    void addMarca(const QString& name);
    void updateMarca(int id, const QString& name);
    void setMarcaToEdit(int id, QLineEdit* txtName);
    int checkMarcaDelete(int id);
    void deleteMarca(int id);
    void addLinea(int marcaId, const QString& name);
    void updateLinea(int id, const QString& name);
    int checkLineaDelete(int id);
    void deleteLinea(int id);
    void addUnidad(const QString& name);
    int checkUnidadDelete(int id);
    void deleteUnidad(int id);

    // Warehouses (added and changed through clsAppStock).
    int checkDepositoDelete(int id);
    void deleteDeposito(int id);
};

} // namespace qv
