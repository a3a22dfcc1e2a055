#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltroLibroIva;
}

namespace qv {

// "Período": a date range for nine sales, report and cash reports; the zone report takes a
// zone, the debt projections a salesman and a number of days.
class frmVentasFiltroLibroIva : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmVentasFiltroLibroIva(QWidget* parent = nullptr);
    ~frmVentasFiltroLibroIva() override;
    QString strRptName;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltroLibroIva> ui;
    bool m_loaded = false;
};

} // namespace qv
