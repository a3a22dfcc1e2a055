#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmAppBuscarNotasPedido;
}

namespace qv {

// "Buscar Notas de Pedido": the criteria of the pending sales orders report — a date range and,
// by the chosen option, one customer, one product or one salesman, handed to the report window
// as the dates and a clause of the selection formula.
class frmAppBuscarNotasPedido : public QWidget {
    Q_OBJECT
public:
    explicit frmAppBuscarNotasPedido(QWidget* parent = nullptr);
    ~frmAppBuscarNotasPedido() override;

    int vCliId = 0;
    int vProdId = 0;
    int vListaDefault = 0;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();
    Q_INVOKABLE void setClienteComision(int id);
    Q_INVOKABLE void setProductoForm();
    // The selection clause of the chosen filter; false (after saying why) when it lacks its value.
    bool formulaSeleccion(QString* formula);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostrarFiltro();
    void Command9_Click();

    std::unique_ptr<Ui::frmAppBuscarNotasPedido> ui;
    bool m_loaded = false;
};

} // namespace qv
