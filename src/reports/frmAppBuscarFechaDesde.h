#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppBuscarFechaDesde; }

namespace qv {

// "Fecha": the as-of date of the sales and purchase debt reports; the server prepares the debt
// at that date before the report opens.
class frmAppBuscarFechaDesde : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmAppBuscarFechaDesde(QWidget* parent = nullptr);
    ~frmAppBuscarFechaDesde() override;
    QString strRptName;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdImprimir_Click();

    std::unique_ptr<Ui::frmAppBuscarFechaDesde> ui;
    bool m_loaded = false;
};

} // namespace qv
