/*
 * Shows a dialog that adds or edits a salesman, using the tercero helpers to wire, fill, show and
 * read the fields. The first show prepares m_cliente and the lists, and loads the record intId
 * when vAccion is 2. An add clears the form and reloads the lists for the next entry, while an
 * edit closes the dialog.
 */
#include "customers/frmClientesCargarVendedor.h"
#include "ui_frmClientesCargarVendedor.h"

#include "customers/TerceroDialog.h"
#include "core/modConectErrors.h"

namespace qv {

frmClientesCargarVendedor::frmClientesCargarVendedor(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmClientesCargarVendedor>())
{
    ui->setupUi(this);
    tercero::setup(this, *ui, [this] { cmdGuardar_Click(); });
}

frmClientesCargarVendedor::~frmClientesCargarVendedor() = default;

void frmClientesCargarVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmClientesCargarVendedor::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow keeps only the gain, such as on return from a message box.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ui->txtNombre->setFocus();
}

void frmClientesCargarVendedor::initForm()
{
    m_cliente = std::make_unique<clsAppClientesClientes>();
    tercero::fillLists(this, *ui);
    if (vAccion != 2) return;
    clsAppClientesClientes::Tercero t;
    // A false result leaves the fields as fillLists left them.
    if (m_cliente->setVendedorToEdit(intId, t)) tercero::show(this, *ui, t);
}

void frmClientesCargarVendedor::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    const clsAppClientesClientes::Tercero t = tercero::read(this, *ui);
    if (vAccion == 1) {
        m_cliente->addVendedor(t);
        MainFunctions().LimpiaCtlForm(this);
        ui->txtObservacion->clear();
        // The stored entry has left the screen: reading the lists again cannot lose it.
        runAfterSave(QStringLiteral("el vendedor «%1»").arg(t.nombre.trimmed()), [&] { initForm(); });
        ui->txtNombre->setFocus();
    } else if (vAccion == 2) {
        m_cliente->updateVendedor(intId, t);
        accept();
    }
}

} // namespace qv
