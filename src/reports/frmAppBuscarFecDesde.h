#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppBuscarFecDesde; }

namespace qv {

// "Informe": a supplier and a from date for the supplier's account movements
// ("rptComprasMovimientoProveedor.rpt"); without a supplier the print button does nothing.
class frmAppBuscarFecDesde : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strNombreInforme MEMBER strNombreInforme)
public:
    explicit frmAppBuscarFecDesde(QWidget* parent = nullptr);
    ~frmAppBuscarFecDesde() override;
    QString strNombreInforme;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdImprimir_Click();

    std::unique_ptr<Ui::frmAppBuscarFecDesde> ui;
    bool m_loaded = false;
};

} // namespace qv
