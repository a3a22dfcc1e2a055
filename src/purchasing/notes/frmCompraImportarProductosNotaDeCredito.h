#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmCompraImportarProductosNotaDeCredito; }

namespace qv {

// "Buscar Productos": a product import dialog of the credit note family that nothing opens yet. It
// applies the user's skin and shows the criterion panel of the chosen option; nothing else.
class frmCompraImportarProductosNotaDeCredito : public QDialog {
    Q_OBJECT
public:
    explicit frmCompraImportarProductosNotaDeCredito(QWidget* parent = nullptr);
    ~frmCompraImportarProductosNotaDeCredito() override;

private:
    std::unique_ptr<Ui::frmCompraImportarProductosNotaDeCredito> ui;
};

} // namespace qv
