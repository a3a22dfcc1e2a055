#pragma once
#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class frmVentasBuscarPresupuesto;
}

namespace qv {

class clsAppVentasPresupuesto;

// "Buscar Presupuesto": finds stored quotes of one customer (or of every customer), of the
// user's branch (or of all), in pesos or in foreign currency, by the latest N, the user's own,
// a creation or print date range or a number range, and runs on the selected one the action of
// its mode: 2 edit, 3 delete, 5 discard, 7 convert (each opens the quote window of the quote's
// currency kind), 4 print, 8 choose the quote to import (PresupuestoId and the three choices are
// read by the opener after the window closed; PresupuestoId 0 means nothing was chosen).
class frmVentasBuscarPresupuesto : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
    Q_PROPERTY(int PresupuestoId MEMBER PresupuestoId)
    Q_PROPERTY(int vImpPre MEMBER vImpPre)
    Q_PROPERTY(int vImpDto MEMBER vImpDto)
    Q_PROPERTY(int vQuitar MEMBER vQuitar)
public:
    explicit frmVentasBuscarPresupuesto(QWidget* parent = nullptr);
    ~frmVentasBuscarPresupuesto() override;

    int vAccion = 0;
    int PresupuestoId = 0;
    int vImpPre = 0;
    int vImpDto = 0;
    int vQuitar = 0;
    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void btnAccion();
    Q_INVOKABLE void buscar();

    static QDate primerDiaMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }
    static QDate ultimoDiaMes(const QDate& d) { return primerDiaMes(d).addMonths(1).addDays(-1); }
    // The print action's report: the foreign-currency one whenever "Moneda Extranjera" is ticked.
    static QString reporteImpresion(bool monedaExtranjera, bool vendedor, bool resumido, bool usd);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool convertible(int id) const;
    void mostrarPanel(QWidget* panel);
    void codigoLostFocus();
    void elegirDeLista(bool ocultar);
    void sinClienteClick();
    int presupuestoSeleccionado(int* posicion) const;

    std::unique_ptr<Ui::frmVentasBuscarPresupuesto> ui;
    std::unique_ptr<clsAppVentasPresupuesto> m_presupuesto;
    int m_clienteId = 0;
    bool m_loaded = false;
};

} // namespace qv
