/*
 * Declares a dialog whose lookup and print button share one value, the chosen customer's id.
 */
#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasFiltrarClienteFecha;
}

namespace qv {

class ClienteLookup;

// "Informe": a customer and a from date for the customer's account movements.
class frmVentasFiltrarClienteFecha : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
public:
    explicit frmVentasFiltrarClienteFecha(QWidget* parent = nullptr);
    ~frmVentasFiltrarClienteFecha() override;
    QString strRptName;
    // -1 means that no customer is chosen, and printing then does nothing.
    int ClienteID = -1;

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void cmdImprimir_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasFiltrarClienteFecha> ui;
    // Created in the constructor with this dialog as its last argument; the defaulted destructor
    // deletes nothing through this pointer.
    ClienteLookup* m_lookup = nullptr;
    bool m_loaded = false;
};

} // namespace qv
