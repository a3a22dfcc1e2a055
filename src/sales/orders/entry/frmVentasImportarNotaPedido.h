#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasImportarNotaPedido;
}

namespace qv {

class clsAppVentasNotaPedido;

// "Importar Notas de Pedidos": the customer's orders that still hold pending lines. Selecting
// one shows its pending lines; "Importar" hands the chosen order back to the order entry window
// (intIdImportado), "Anular" annuls the selected order after asking. The opener sets intId (the
// customer) and pMonedaId (1 from the foreign-currency window) before showing it.
class frmVentasImportarNotaPedido : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intId MEMBER intId)
    Q_PROPERTY(int pMonedaId MEMBER pMonedaId)
    Q_PROPERTY(int intIdImportado MEMBER intIdImportado)
public:
    explicit frmVentasImportarNotaPedido(QWidget* parent = nullptr);
    ~frmVentasImportarNotaPedido() override;

    int intId = 0;
    int pMonedaId = 0;
    int intIdImportado = 0;

    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void lstNotas_Click();
    void cmdImport_Click();
    void cmdAnular_Click();
    int seleccionada() const;

    std::unique_ptr<Ui::frmVentasImportarNotaPedido> ui;
    std::unique_ptr<clsAppVentasNotaPedido> m_pedido;
    bool m_loaded = false;
};

} // namespace qv
