#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmAppBuscarPeriodo; }

namespace qv {

// "Período": a year and a month for the purchase VAT books and the purchases information run
// ("CITICOMPRAS"). The summarised book is prepared on the server first and may write the
// information-regime files; the dialog stays open for more runs.
class frmAppBuscarPeriodo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
    Q_PROPERTY(QString strRptTitulo MEMBER strRptTitulo)
public:
    explicit frmAppBuscarPeriodo(QWidget* parent = nullptr);
    ~frmAppBuscarPeriodo() override;
    QString strRptName;
    QString strRptTitulo;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void cmdImprimir_Click();
    void runCitiCompras(int year, int month);
    // The year and month (1..12) chosen; false with the required-field message when missing.
    bool chosenPeriod(int* year, int* month);
    void showProgress(bool on);

    std::unique_ptr<Ui::frmAppBuscarPeriodo> ui;
    bool m_loaded = false;
};

} // namespace qv
