#pragma once
#include "core/WindowAlive.h"
#include "core/Recordset.h"

#include <QObject>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace qv {
class clsAppStockProducto;
}

namespace qv::stock {

// The fields that identify one product in a window, found by object name: the code box
// txtCod, the barcode box txtBarCode, the supplier-code box txtCodPrv, the name box txtProd,
// the match list cboProd, the "Buscar" button Command3, the barcode label SkinLabel1 and the
// family picture picFoto. The code and barcode boxes look the product up when they are left;
// the supplier-code and name boxes fill the match list while typing; choosing in the list sets
// the window's product. Lookups that find nothing show no message.
class ProductFinderPanel : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        QuickView,      // full barcode lookup, "Todos" searches
        MovementFinder, // list-form barcode lookup with the price box
        MovementReport, // list-form barcode lookup
        Labels,         // own code lookup, name search of the whole text
        PriceList,      // price-list picking box: code without leading zeros, barcode picks, "Todos"
                        // searches, Esc in the code box to the save button
        Catalogue,      // seller catalogue picking box: code as typed, no barcode, plain searches,
                        // the code of a chosen suggestion in its four-digit form
    };
    ProductFinderPanel(QWidget* form, Kind kind, clsAppStockProducto* producto);

    // The product chosen (0 until one is; the label window starts it at -1).
    int ProductoId = 0;

    // After a code or full barcode lookup, with its row (none when nothing was found): the
    // window's own display (the quick view refreshes its grids here).
    std::function<void(const Recordset* row)> afterLookup;
    // F1 or F2 released in the code box (the label window opens the product search).
    std::function<void()> onSearchKey;

    // The code lookup (leaving the code box, "Buscar").
    void codeLookup();
    void barcodeLookup();
    // The bar-code font text of the digits into the barcode label.
    void setBarcode(const QString& text);
    // Writes a product row into the window's data boxes (those the window has).
    void showRow(const Recordset& row);
    // Empties the data boxes (a product that is not found).
    void clearBoxes();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void codPrvSearch();
    void nameSearch();
    void fillList(const QString& procedure, const QVariantList& args);
    void listChosen(bool normalise);
    void labelsCodeLookup();
    void pickCodeLookup();
    void pickBarcodeLookup();
    bool todos() const { return m_kind == Kind::QuickView || m_kind == Kind::PriceList; }
    QWidget* m_form;
    WindowAlive m_alive; // no lookup once the form is being destroyed
    Kind m_kind;
    clsAppStockProducto* m_producto;
    QLineEdit *txtCod, *txtBarCode, *txtCodPrv, *txtProd;
    QListWidget* cboProd;
    QLabel* SkinLabel1;
    QLabel* picFoto;
};

} // namespace qv::stock
