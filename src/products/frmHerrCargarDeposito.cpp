#include "products/frmHerrCargarDeposito.h"
#include "ui_frmHerrCargarDeposito.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

frmHerrCargarDeposito::frmHerrCargarDeposito(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmHerrCargarDeposito>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmHerrCargarDeposito::~frmHerrCargarDeposito() = default;

void frmHerrCargarDeposito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmHerrCargarDeposito::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboSucursal, QStringLiteral("getHerrSucursales"));
    m_obj = std::make_unique<clsAppStock>();
    if (vAccion == 2) {
        m_obj->setDepositoToEdit(intDepositoId, ui->txtCategoria, ui->cboSucursal);
        ui->cboSucursal->setEnabled(false);
    }
}

void frmHerrCargarDeposito::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboSucursal, QStringLiteral("SUCURSAL"))) return;
    if (!MainFunctions().ValidarTxt(ui->txtCategoria, QStringLiteral("nombre"))) return;
    if (vAccion == 1) {
        const QString nombre = ui->txtCategoria->text().trimmed();
        m_obj->addDeposito(ui->txtCategoria->text(), MainFunctions().GetCboValor(ui->cboSucursal));
        MsgBox(QStringLiteral("Depósito %1 guardado correctamente").arg(nombre), vbInformation);
        MainFunctions().LimpiaCtlForm(this);
        ui->txtCategoria->setFocus();
        runAfterSave(QStringLiteral("el depósito «%1»").arg(nombre), [&] { initForm(); });
    } else if (vAccion == 2) {
        m_obj->updateDeposito(intDepositoId, ui->txtCategoria->text());
        close();
    }
}

} // namespace qv
