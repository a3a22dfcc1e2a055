#pragma once
#include "products/clsAppStockProducto.h"
namespace Ui {
class frmHerrMantenimiento;
}

#include <QDialog>
#include <functional>
#include <memory>

namespace qv {

struct WindowSetting;

// "Mantenimiento Stock": lists the category tree, brands and lines, warehouses and the reasons
// of other delivery notes, and opens the edit dialog of each kind. Deletes of tree entries,
// brands, lines and warehouses are checked, confirmed and made here; a reason is deleted in its
// own dialog. Opened modally for the menu code "mnHerrManteniminetoStock".
class frmHerrMantenimiento : public QDialog {
    Q_OBJECT
public:
    explicit frmHerrMantenimiento(QWidget* parent = nullptr);
    ~frmHerrMantenimiento() override;

    // The load: every list filled again, the first rubro, brand, reason and warehouse selected.
    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Cascades: a rubro fills its sub-categories, a sub-category its classifications, a brand its lines.
    void lstRubros_Click();
    void lstCategorias_Click();
    void lstMarcas_Click();
    void fillSelectFirst(QListWidget* lst, const QString& procedure, const QVariant& params = {});
    void fillMotivos(int kind);

    // Opens a dialog of the registry modally with its settings; `prepare` may fill it first;
    // `done` reads it after it has closed, before it is dropped.
    void openDialog(const QString& className, const QList<WindowSetting>& settings,
                    const std::function<void(QWidget*)>& prepare = {},
                    const std::function<void(QWidget*)>& done = {});
    // Check, confirm, delete, reload: a check above 0 refuses with `refusal`.
    bool confirmDelete(int check, const QString& refusal, const QString& question);

    void rubroButton(int which);
    void subCategoriaButton(int which);
    void clasificacionButton(int which);
    void marcaButton(int which);
    void lineaButton(int which);
    void depositoButton(int which);
    void motivoButton(int kind, int vAccion);

    std::unique_ptr<Ui::frmHerrMantenimiento> ui;
    std::unique_ptr<clsAppStockProducto> m_obj;
    bool m_loaded = false;
};

} // namespace qv
