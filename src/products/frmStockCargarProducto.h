#pragma once
#include "core/Currency.h"
#include "products/clsAppStockProducto.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <memory>
#include <optional>

namespace Ui {
class frmStockCargarProducto;
}
class QComboBox;
class QLineEdit;
class QModelIndex;

namespace qv {

class FamiliaGridModel;

// "Cargar Producto": products entered and changed as a family (rubro, sub-category,
// classification, brand and line). The header chooses the family and loads its stored products;
// the product fields add a row or change the row picked in the products grid, with its
// suppliers (five chained discounts), list prices, other taxes and warehouses; "Guardar" stores
// the whole family in one transaction. Opened modally: vAccion 1 new entry (menu
// "mnCargarProducto"); 2 edits the family of the five intIndex.../intLineaId ids, header locked.
class frmStockCargarProducto : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intIndexCategoriaId MEMBER intIndexCategoriaId)
    Q_PROPERTY(int intIndexSubCategoriaId MEMBER intIndexSubCategoriaId)
    Q_PROPERTY(int intIndexClasificacionId MEMBER intIndexClasificacionId)
    Q_PROPERTY(int intIndexMarcaId MEMBER intIndexMarcaId)
    Q_PROPERTY(int intLineaId MEMBER intLineaId)
    Q_PROPERTY(QString vPathCurrentFile MEMBER vPathCurrentFile)
public:
    explicit frmStockCargarProducto(QWidget* parent = nullptr);
    ~frmStockCargarProducto() override;

    int vAccion = 1;
    int intIndexCategoriaId = 0, intIndexSubCategoriaId = 0, intIndexClasificacionId = 0, intIndexMarcaId = 0,
        intLineaId = 0;
    int vAccProd = 1;            // 1: the row button adds a product; 2: it changes the picked one
    int intProdId = 0;           // stored id of the picked product (0: not stored yet)
    int intCurrentProductID = 0; // row key of the picked product
    bool onProducLoad = false;   // true while a picked row is copied into the fields
    bool m_ventaTipeada = false; // the sale price was typed: kept until the cost or margin is typed
    bool m_finalTipeado = false; // the final price was typed and not yet turned into the sale price
    // The cost and margin the sale price shown comes from: the price is worked out again only
    // when one of them changes, never on a Tab through an unchanged box.
    Currency m_costoBase, m_rentaBase;
    // A sale price and margin worked out from a typed final price are shown to the cent and kept
    // whole here (the four stored decimals, so that the final price typed is the one stored):
    // the exact value stands while its box still shows it rounded.
    struct Exacto {
        QString mostrado;
        Currency valor;
    };
    std::optional<Exacto> m_ventaExacta, m_rentaExacta;
    Currency ventaActual() const;
    Currency rentaActual() const;
    QString vPathCurrentFile;
    std::unique_ptr<clsAppStockProducto> objProducto;

    Q_INVOKABLE void initForm();
    // Empties the family on screen (its products, suppliers and lists), without a call to the server.
    void limpiarFamilia();
    void setProductName();
    void setFormToEdit();
    void setFormNew();
    void setRenglonProv();
    // True, after its message, when there is no product to store.
    bool validarGuardarProductos();
    void calculaDtoProveedor();
    void subSeteaPrecios();
    void subSetearPreciosFinal();
    // The rates of the product as the boxes hold it (its VAT and its other taxes), as an invoice
    // of letter A charges them.
    QList<Currency> alicuotas() const;
    void ventaTipeada(bool desdeFinal = false);
    void preciosListas(Currency venta);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void wire();
    void refreshGrids();
    void layoutGrids();
    int idOf(const QComboBox* cbo) const;
    void pick(QComboBox* cbo, int id);
    QWidget* openDialog(const QString& className, const QList<QPair<QByteArray, QVariant>>& settings);

    // Header lists: a pick, and leaving the list after its type-ahead check.
    void headerPicked(QComboBox* cbo);
    void headerLeft(QComboBox* cbo);

    // Product row entry, grids and buttons.
    void cmdAdd_Click();
    void Command1_Click();
    void cargarFila(int row);
    void borrarFila(int row);
    void cargarProveedor(int row);
    void borrarProveedor(int row);
    void preciosEditados(int row, const QString& column);
    void grdPrecios_Click(const QModelIndex& index);
    void Check7_Click();
    void cboMoneda_Click();
    void txtMoneda_LostFocus();
    void PrvPrecioBruto_LostFocus();
    void leaveField(QLineEdit* txt);
    void cmdGuardar_Click();
    void cmdEliminar_Click();
    void cmdAddFoto_Click();
    void Command3_Click();
    void cmdCopiar_Click();
    void quickAdd(int which);
    // Opens the rubro dialog; selects the rubro it added (false when none was added).
    bool nuevoRubro();
    void avisoCategorias();
    // A rate of 0 becomes the chosen currency's rate (1 with none chosen or none stored).
    void cotizacionVigente();

    std::unique_ptr<Ui::frmStockCargarProducto> ui;
    FamiliaGridModel *m_prod = nullptr, *m_prov = nullptr, *m_listas = nullptr;
    // (product id, supplier id) removed from the suppliers grid, handed on when the row is stored.
    QList<QPair<int, int>> PendingSupplierRemovals;
    bool m_loaded = false;
};

} // namespace qv
