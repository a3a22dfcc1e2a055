/*
 * Shows a one-field dialog that adds or renames a zone. The first show runs initForm, which
 * creates the m_cliente used for saving and, for an edit, loads the name of intZonaId, so both
 * properties must be set beforehand.
 */
#include "customers/frmClientesCargarZona.h"
#include "ui_frmClientesCargarZona.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "customers/clsAppClientesClientes.h"

namespace qv {

frmClientesCargarZona::frmClientesCargarZona(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmClientesCargarZona>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([&] { cmdGuardar_Click(); });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmClientesCargarZona::~frmClientesCargarZona() = default;

void frmClientesCargarZona::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // Marks the load as done even if initForm fails, so it is attempted once per dialog object.
    m_loaded = true;
    runGuarded([&] { initForm(); });
}

void frmClientesCargarZona::initForm()
{
    m_cliente = std::make_unique<clsAppClientesClientes>();
    if (vAccion == 2) m_cliente->setZonaToEdit(intZonaId, ui->txtNombre);
}

void frmClientesCargarZona::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    if (vAccion == 1) {
        m_cliente->addZona(ui->txtNombre->text());
        ui->txtNombre->clear();
        // With vAccion 1 this only renews m_cliente; no record is loaded into the cleared box.
        initForm();
    } else if (vAccion == 2) {
        m_cliente->updateZona(intZonaId, ui->txtNombre->text());
        accept();
    }
}

} // namespace qv
