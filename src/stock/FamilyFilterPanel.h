#pragma once
#include "core/WindowAlive.h"
#include "stock/StockText.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QRadioButton;
class QWidget;

namespace qv::stock {

// The family, brand and supplier filter fields of a window, found in it by their object names
// (optProd, optFlia, optMarca, optProvee; fraProd, fraMarca, fraProvee; cboCategoria,
// cboSubCategoria, cboClasificacion, cboMarcaFlia, cboMarca, cboProveedor). The options show
// one frame at a time; the family combos fill each other (category -> sub-categories ->
// classifications, each level refilling the family's brands); the combos with type-ahead
// complete a typed text when they are left. Absent controls are skipped.
class FamilyFilterPanel : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The frame that optProd shows ("frmProd", "frmUbica"), and controls the other options
        // also hide.
        QString productFrame;
        QStringList hiddenByOtherOptions;
        // Combos with type-ahead; empty: all six.
        QStringList typeAhead;
        // Enter in a combo moves to the next control.
        bool enterTabs = false;
    };
    FamilyFilterPanel(QWidget* form, Options options);

    // Load: suppliers ("getProveedores" 0), categories, both brand combos; the sub-category and
    // classification combos empty.
    void fill();
    // Refills the family's brands ("getMarcasByFlia" with the classification, then the
    // sub-category).
    void setCboMarcas(int intCate, int intClasif);
    // Shows the frame of an option and hides the others (also checks the option).
    void showOption(QRadioButton* option);
    // The option that shows the product frame, when the window names it otherwise than
    // "optProd" ("optProducto", "Option1").
    void setProductOption(QRadioButton* option);
    // Whether choosing a category refills the family's brands (the minimum-stock window leaves
    // them as they were).
    bool categoryRefillsBrands = true;

    FilterOption option() const;
    FilterIds ids() const;

    QComboBox *cboCategoria = nullptr, *cboSubCategoria = nullptr, *cboClasificacion = nullptr, *cboMarcaFlia = nullptr,
              *cboMarca = nullptr, *cboProveedor = nullptr;
    QRadioButton *optProd = nullptr, *optFlia = nullptr, *optMarca = nullptr, *optProvee = nullptr;
    // The sub-category and classification ids last read by the cascade (0: none).
    int intCate = 0;
    int intClasif = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void categoriaClick();
    void subCategoriaClick();
    void clasificacionClick();
    void refillSubCategorias();
    void refillClasificaciones();
    void readIdsAndRefillBrands();
    QWidget* m_form;
    WindowAlive m_alive; // no refill once the form is being destroyed
    Options m_opt;
};

} // namespace qv::stock
