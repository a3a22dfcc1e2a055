#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasSolicitarInfoDeuda;
}

namespace qv {

class clsAppVentasFacturaCasos;

// "Solicitar Información de Deuda": lists a customer's (or a salesman's customers') overdue
// documents and opens a debt case on the ticked ones.
class frmVentasSolicitarInfoDeuda : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasSolicitarInfoDeuda(QWidget* parent = nullptr);
    ~frmVentasSolicitarInfoDeuda() override;

    // The customer whose documents the list shows; 0 after a filter by salesman or none.
    int intCliID = 0;
    Q_INVOKABLE void initForm();
    void filtrarPendientes();
    void Command1_Click();
    // The days box's text as a whole number, halves to the even one ("2,5" gives 2).
    static int diasDeTexto(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::frmVentasSolicitarInfoDeuda> ui;
    std::unique_ptr<clsAppVentasFacturaCasos> m_fac;
    bool m_loaded = false;
    void marcar(bool si);
};

} // namespace qv
