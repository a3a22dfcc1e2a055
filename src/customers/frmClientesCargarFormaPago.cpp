/*
 * Shows a one-field dialog that adds or renames a payment form through CondicionVenta. The caller
 * sets vAccion, and intMarcaId for an edit, before the first show, because showEvent then runs
 * initForm once and that reads both. Saving checks the text first, then either stores it and
 * clears the box for the next entry, or updates the record and closes.
 */
#include "customers/frmClientesCargarFormaPago.h"
#include "ui_frmClientesCargarFormaPago.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "customers/clsAppClientesClientes.h"

namespace qv {

frmClientesCargarFormaPago::frmClientesCargarFormaPago(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmClientesCargarFormaPago>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([&] { cmdGuardar_Click(); });
    });
    // The exit button has no action: the dialog closes through its close box.
}

frmClientesCargarFormaPago::~frmClientesCargarFormaPago() = default;

void frmClientesCargarFormaPago::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // Set before the load, so a later show event does not load the record again over text being
    // typed.
    m_loaded = true;
    runGuarded([&] { initForm(); });
}

void frmClientesCargarFormaPago::initForm()
{
    m_cliente = std::make_unique<clsAppClientesClientes>();
    if (vAccion == 2) CondicionVenta::setFormaPagoToEdit(intMarcaId, ui->txtFormaPago);
}

void frmClientesCargarFormaPago::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtFormaPago, QStringLiteral("Forma Pago"))) return;
    if (vAccion == 1) {
        CondicionVenta::addFormaPago(ui->txtFormaPago->text());
        MainFunctions().LimpiaCtlForm(this); ui->txtFormaPago->setFocus();
        initForm();
    } else if (vAccion == 2) {
        CondicionVenta::updateFormaPago(intMarcaId, ui->txtFormaPago->text());
        accept();
    }
}

} // namespace qv
