/*
 * Shows a one-field dialog that adds or renames a customer type through its own
 * clsAppClientesClientes object. The first show creates that object in initForm, which
 * cmdGuardar_Click relies on, so vAccion and intZonaId must be set before showing.
 */
#include "customers/frmClientesCargarTipo.h"
#include "ui_frmClientesCargarTipo.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "customers/clsAppClientesClientes.h"

namespace qv {

frmClientesCargarTipo::frmClientesCargarTipo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmClientesCargarTipo>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([&] { cmdGuardar_Click(); });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Defaulted here because the unique_ptr members need the complete types, which the header only
// forward-declares.
frmClientesCargarTipo::~frmClientesCargarTipo() = default;

void frmClientesCargarTipo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([&] { initForm(); });
}

void frmClientesCargarTipo::initForm()
{
    m_cliente = std::make_unique<clsAppClientesClientes>();
    if (vAccion == 2) m_cliente->setTipoClienteToEdit(intZonaId, ui->txtNombre);
}

void frmClientesCargarTipo::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    if (vAccion == 1) {
        // An exception from the store skips the clearing below, so the typed name stays in the
        // box.
        m_cliente->addTipoCliente(ui->txtNombre->text());
        ui->txtNombre->clear();
        initForm();
    } else if (vAccion == 2) {
        m_cliente->updateTipoCliente(intZonaId, ui->txtNombre->text());
        accept();
    }
}

} // namespace qv
