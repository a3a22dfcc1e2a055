#pragma once
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class frmProveedorBuscar;
}

namespace qv {

class clsAppProveedoresProveedores;

// "Buscar Proveedor": picks a supplier (from the combo of all suppliers, by its code, or from the
// type-ahead search by code, name, document number or address) and, by the mode vAccion, opens it
// to edit (2) or delete (3), or shows a report about it (0 and 4, the report rptName). The
// pending purchase-order report takes the supplier and a branch as optional filters and can be
// summarised ("Resumido").
class frmProveedorBuscar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(QString rptName MEMBER rptName)
public:
    explicit frmProveedorBuscar(QWidget* parent = nullptr);
    ~frmProveedorBuscar() override;

    int vAccion = 0;
    QString rptName;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void subButonAccion();

    // The selection fragment of the pending purchase-order report for a supplier and a branch
    // (0: no condition), built from their ids only.
    static QString formulaPendientes(int proveedorId, int sucursalId);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buscar(int tipo, const QString& texto);
    void elegirFila();
    void codigoLostFocus();
    void abrirReporte(const QString& caption, int id, const QString& formula);
    bool pendientes() const;

    std::unique_ptr<Ui::frmProveedorBuscar> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    bool m_loaded = false;
};

} // namespace qv
