#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltrarCtaCteCliente;
}

namespace qv {

// The account filter: a salesman and any zones and provinces, as a selection formula on the
// customers of the current-account report of all customers or of the filtered customer list.
class frmVentasFiltrarCtaCteCliente : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strReportName MEMBER strReportName)
    Q_PROPERTY(QString strFormCaption MEMBER strFormCaption)
public:
    explicit frmVentasFiltrarCtaCteCliente(QWidget* parent = nullptr);
    ~frmVentasFiltrarCtaCteCliente() override;
    QString strReportName;
    QString strFormCaption;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();
    Q_INVOKABLE QString generateFormula() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltrarCtaCteCliente> ui;
    bool m_loaded = false;
};

} // namespace qv
