/*
 * Shows a dialog that adds or edits a carrier, with the field handling left to the tercero
 * helpers. The first show runs initForm, which fills the lists and, for an edit, displays the
 * record intId; saving reads the fields into one Tercero and passes it to m_cliente.
 */
#include "customers/frmClientesCargarTransporte.h"
#include "ui_frmClientesCargarTransporte.h"

#include "customers/TerceroDialog.h"
#include "core/modConectErrors.h"

namespace qv {

frmClientesCargarTransporte::frmClientesCargarTransporte(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmClientesCargarTransporte>())
{
    ui->setupUi(this);
    tercero::setup(this, *ui, [this] { cmdGuardar_Click(); });
}

frmClientesCargarTransporte::~frmClientesCargarTransporte() = default;

void frmClientesCargarTransporte::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmClientesCargarTransporte::initForm()
{
    m_cliente = std::make_unique<clsAppClientesClientes>();
    // The lists are filled before the record is shown, so its values have entries to match.
    tercero::fillLists(this, *ui);
    if (vAccion != 2) return;
    clsAppClientesClientes::Tercero t;
    if (m_cliente->setTransporteToEdit(intId, t)) tercero::show(this, *ui, t);
}

void frmClientesCargarTransporte::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    // Read before the form is cleared, since the message after saving still needs the name.
    const clsAppClientesClientes::Tercero t = tercero::read(this, *ui);
    if (vAccion == 1) {
        m_cliente->addTransporte(t);
        MainFunctions().LimpiaCtlForm(this);
        ui->txtObservacion->clear();
        // The stored entry has left the screen: reading the lists again cannot lose it.
        runAfterSave(QStringLiteral("el transporte «%1»").arg(t.nombre.trimmed()), [&] { initForm(); });
        ui->txtNombre->setFocus();
    } else if (vAccion == 2) {
        m_cliente->updateTransporte(intId, t);
        accept();
    }
}

} // namespace qv
