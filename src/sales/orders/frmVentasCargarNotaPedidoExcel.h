#pragma once
#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasCargarNotaPedidoExcel;
}

namespace qv {

class clsAppVentasNotaPedido;

// "Cargar Nota de Pedido Desde Excel": orders for one customer from one sheet of a workbook. The
// customer is accepted first (debt against the credit limit, pending order lines, each with a
// warning the user may pass); then a workbook and a sheet are chosen and the order object cuts
// the sheet into orders that the server prices and stores. The file dialog writes the chosen
// path into `strarchivo`.
class frmVentasCargarNotaPedidoExcel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strarchivo MEMBER strarchivo)
public:
    explicit frmVentasCargarNotaPedidoExcel(QWidget* parent = nullptr);
    ~frmVentasCargarNotaPedidoExcel() override;

    QString strarchivo;

    Q_INVOKABLE void initForm();
    // True when the debt warning is shown.
    bool setDeudasPendientes();
    // True when the pending-orders warning is shown.
    bool setNotasPedidoPendientes();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int clienteId() const;
    void txtCodigo_LostFocus();
    void cboCliente_Click();
    void cboCliente_LostFocus();
    void Command4_Click();
    void Command3_Click();
    void Command6_Click();
    void Command2_Click();
    void Command5_Click();
    void elegirPorTexto(class QComboBox* cbo, const QString& text);

    std::unique_ptr<Ui::frmVentasCargarNotaPedidoExcel> ui;
    std::unique_ptr<clsAppVentasNotaPedido> m_pedido;
    QDate m_fechaEntrega;
    bool m_loaded = false;
};

} // namespace qv
