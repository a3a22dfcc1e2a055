#include "suppliers/frmProveedorCargarFormaPago.h"
#include "ui_frmProveedorCargarFormaPago.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "suppliers/clsAppProveedoresProveedores.h"

namespace qv {

frmProveedorCargarFormaPago::frmProveedorCargarFormaPago(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProveedorCargarFormaPago>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmProveedorCargarFormaPago::~frmProveedorCargarFormaPago() = default;

void frmProveedorCargarFormaPago::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmProveedorCargarFormaPago::initForm()
{
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    if (vAccion == 2) m_proveedor->setFormaPagoToEdit(intFormaId, ui->txtNombre);
    ui->txtNombre->setFocus();
}

void frmProveedorCargarFormaPago::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    if (vAccion == 1) {
        const int r = m_proveedor->addFormaPagoDescript(ui->txtNombre->text());
        if (r == -20) MsgBox(QStringLiteral("No tiene permiso para cargar formas de pago"), vbCritical);
        if (r <= 0) return;
        ui->txtNombre->clear();
        initForm();
    } else if (vAccion == 2) {
        const int r = m_proveedor->updateFormaPagoDescript(intFormaId, ui->txtNombre->text());
        if (r == -20) {
            MsgBox(QStringLiteral("No tiene permiso para modificar formas de pago"), vbCritical);
            return;
        }
        accept();
    }
}

} // namespace qv
