#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class frmVentasSetNroDeFacturas; }

namespace qv {

class clsAppVentasFactura;

// "Configurar Números de Documentos": finds any stored sales document (quote, order, invoice,
// debit note, credit note, receipt, collection, delivery note) by date range, customer, kind,
// invoice type, seller and user, and opens it in the report window; debit and credit notes open
// with "Imprimir Factura", which numbers them through the issuing dialog. Stores nothing.
class frmVentasSetNroDeFacturas : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ClienteID MEMBER m_ClienteID)
public:
    explicit frmVentasSetNroDeFacturas(QWidget* parent = nullptr);
    ~frmVentasSetNroDeFacturas() override;

    void initForm();
    void cmbBuscar_Click();
    void ListView1_DblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void txtCodigo_LostFocus();
    void cboCliente_Click(bool ocultar);
    void Command13_Click();
    void cargarDatosCliente();
    void seguirCliente();
    void abrirReporte(const QString& doc, int id, const QString& letra);

    std::unique_ptr<Ui::frmVentasSetNroDeFacturas> ui;
    std::unique_ptr<clsAppVentasFactura> m_factura;
    int m_ClienteID = 0;
    int m_clienteListado = 0;  // the customer the list was searched for
    bool m_loaded = false;
};

} // namespace qv
