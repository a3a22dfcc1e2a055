#pragma once
#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasBuscarNotaPedido;
}

namespace qv {

class clsAppVentasNotaPedido;

// "Buscar Nota de Pedido": finds stored sales orders of one customer (or of none), of the user's
// branch (or of all), peso or foreign-currency ones, by the latest N, the user's own, a creation or
// print date range or a number range, and runs on the selected one the action of its mode:
// 2 modify, 3 delete (both open the order entry form after the order's guards), 4 print,
// 6 reprint (the report window by document id), 5 annul.
class frmVentasBuscarNotaPedido : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
public:
    explicit frmVentasBuscarNotaPedido(QWidget* parent = nullptr);
    ~frmVentasBuscarNotaPedido() override;

    int vAccion = 0;
    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();
    Q_INVOKABLE void buscar();

    // The default dates of the date panel for a day: its month's first and last days.
    static QDate primerDiaMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }
    static QDate ultimoDiaMes(const QDate& d) { return primerDiaMes(d).addMonths(1).addDays(-1); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostrarPanel(QWidget* panel);
    void codigoLostFocus();
    void elegirDeLista(bool ocultar);
    void sinClienteClick();
    int ordenSeleccionada(int* posicion) const;

    std::unique_ptr<Ui::frmVentasBuscarNotaPedido> ui;
    std::unique_ptr<clsAppVentasNotaPedido> m_pedido;
    int m_clienteId = -1;
    bool m_loaded = false;
};

} // namespace qv
