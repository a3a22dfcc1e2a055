// The collection taken at issue: the payment panel of the issuing dialog.
#include "sales/issuing/frmVentasSetNroFactura.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "ui_frmVentasSetNroFactura.h"

namespace qv {

void frmVentasSetNroFactura::wireCobro()
{
    connect(ui->Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            habilitarCobro();
        else
            deshabilitarCobro();
    });
    // Paid total -> pending balance -> amount offered for the next line.
    connect(ui->txtMontoDetalle, &QLineEdit::textChanged, this, [this] {
        ui->txtPendiente->setText(CStr(QVariant::fromValue((importeFactura() - montoDetalle()).toDouble())));
    });
    connect(ui->txtPendiente, &QLineEdit::textChanged, this, [this] {
        ui->txtMonto->setText(pendiente() > Currency() ? ui->txtPendiente->text() : QStringLiteral("0"));
    });
}

void frmVentasSetNroFactura::habilitarCobro()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->cboCaja), static_cast<QWidget*>(ui->Frame4),
                       static_cast<QWidget*>(ui->cboFormaCobro), static_cast<QWidget*>(ui->cboTarjetas),
                       static_cast<QWidget*>(ui->txtNroTicket), static_cast<QWidget*>(ui->txtFechaTarjeta),
                       static_cast<QWidget*>(ui->txtMonto), static_cast<QWidget*>(ui->cmdAdd),
                       static_cast<QWidget*>(ui->frmRecibo), static_cast<QWidget*>(ui->frmNotaCredito)})
        w->setEnabled(true);
}

void frmVentasSetNroFactura::deshabilitarCobro()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->cboCaja), static_cast<QWidget*>(ui->Frame4),
                       static_cast<QWidget*>(ui->cboFormaCobro), static_cast<QWidget*>(ui->cboTarjetas),
                       static_cast<QWidget*>(ui->txtNroTicket), static_cast<QWidget*>(ui->txtFechaTarjeta),
                       static_cast<QWidget*>(ui->txtMonto), static_cast<QWidget*>(ui->cmdAdd),
                       static_cast<QWidget*>(ui->frmRecibo), static_cast<QWidget*>(ui->frmNotaCredito)})
        w->setEnabled(false);
}

void frmVentasSetNroFactura::limpiarBanco()
{
    ui->cboBancos->setCurrentIndex(-1);
    ui->cboBancos->setEditText(QString());
    ui->txtNroCheque->clear();
    ui->txtFechaEmision->clear();
    ui->txtFechaCobro->clear();
    ui->txtTitular->clear();
}

void frmVentasSetNroFactura::setCiudad(int ciudadId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {ciudadId});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    m_intCiudadId = ciudadId;
    ui->txtCp->setText(CStr(rs.value(QStringLiteral("cddCodigo"))));
    ui->txtCiudad->setText(CStr(rs.value(QStringLiteral("cddDesc"))));
}

bool frmVentasSetNroFactura::verificarPago()
{
    const auto cli = m_objFactura ? m_objFactura->objCliente : nullptr;
    const bool contado = cli && cli->cliDeudaMaxima == Currency();
    const bool corto = montoDetalle() < importeFactura();
    if ((contado || !ui->Check1->isEnabled()) && corto) {
        MsgBox(QStringLiteral("Debe cancelar la totalidad de la venta"), vbCritical);
        return false;
    }
    return true;
}

void frmVentasSetNroFactura::initCobro()
{
    ui->txtNotaCredito->setText(QStringLiteral("0"));
    ui->txtRecibo->setText(QStringLiteral("0"));
    MainFunctions().llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"),
                             QVariantList{CurrentSession().usuUsuarioId, 1});
    ui->cboCaja->setCurrentIndex(-1);
    MainFunctions().setComboBox(ui->cboCaja, SessionSettings().DefaultCashBox);
}

// Missing step until the collections' payment-line engine is merged: no lines can be added yet.
QString frmVentasSetNroFactura::xmlDetalles() const { return QStringLiteral("<ROOT></ROOT>"); }
int frmVentasSetNroFactura::qttyDetalle() const { return 0; }
int frmVentasSetNroFactura::checkVerificarCorbro(int) { return 0; }
void frmVentasSetNroFactura::refrescarTotales() {}

} // namespace qv
