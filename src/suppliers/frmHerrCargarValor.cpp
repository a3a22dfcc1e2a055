/*
 * Takes or shows one group name and sends a single add, rename or delete to clsSistema. The first
 * showing adapts the controls to vAccValor, so the mode and id must be set before it. A button's
 * handler then overwrites intObjId with the answer, sets guardado and closes the dialog.
 */
#include "suppliers/frmHerrCargarValor.h"
#include "ui_frmHerrCargarValor.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "login/clsSistema.h"

namespace qv {

frmHerrCargarValor::frmHerrCargarValor(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmHerrCargarValor>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmHerrCargarValor::~frmHerrCargarValor() = default;

void frmHerrCargarValor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmHerrCargarValor::initForm()
{
    ui->cmdEliminar->setVisible(vAccValor == 2);
    ui->cmdGuardar->setVisible(vAccValor != 2);
    // Saving, deleting and leaving are the dialog's only actions.
    ui->cmdLimpiar->setVisible(false);
    if (vAccValor == 2 || vAccValor == 3) ui->txtNombre->setText(clsSistema().getGrupoProveedor(intObjId));
    if (vAccValor == 2) ui->txtNombre->setReadOnly(true);
    ui->txtNombre->setFocus();
}

void frmHerrCargarValor::cmdGuardar_Click()
{
    if (vAccValor != 1 && vAccValor != 3) return;
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    clsSistema sistema;
    intObjId = vAccValor == 1 ? sistema.addGrupoProveedor(ui->txtNombre->text())
                              : sistema.updGrupoProveedor(ui->txtNombre->text(), intObjId);
    // Reached only when the server call has returned: an exception skips this and accept(), so
    // guardado stays false and the dialog stays open.
    guardado = true;
    accept();
}

void frmHerrCargarValor::cmdEliminar_Click()
{
    if (vAccValor != 2) return;
    bool ok = false;
    const int r = clsSistema().delGrupoProveedor(intObjId).trimmed().toInt(&ok);
    // An answer that is not a whole number, such as empty text, becomes 0 and so counts as
    // refused; "-20" passes through as -20.
    intObjId = ok ? r : 0;
    guardado = true;
    accept();
}

} // namespace qv
