#pragma once
#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class frmTableroBuscar;
}

namespace qv {

class clsAppVentasTablero;

// "Buscar Tablero": finds stored switchboard jobs, of one customer or of all, by the latest N,
// the user's own, a creation or print date range or a number range, and runs on the selected
// one the action of its mode: 2 edit, 3 delete, 7 confirm (each opens the job entry window), 4
// print the job's report, 8 its profitability view.
class frmTableroBuscar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
public:
    explicit frmTableroBuscar(QWidget* parent = nullptr);
    ~frmTableroBuscar() override;

    int vAccion = 0;
    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();
    Q_INVOKABLE void buscar();

    static QDate primerDiaMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }
    static QDate ultimoDiaMes(const QDate& d) { return primerDiaMes(d).addMonths(1).addDays(-1); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostrarPanel(QWidget* panel);
    void codigoLostFocus();
    void elegirDeLista(bool ocultar);
    int tableroSeleccionado(int* posicion) const;

    std::unique_ptr<Ui::frmTableroBuscar> ui;
    std::unique_ptr<clsAppVentasTablero> m_tablero;
    int m_clienteId = 0;
    bool m_loaded = false;
};

} // namespace qv
