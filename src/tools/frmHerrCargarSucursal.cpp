#include "tools/frmHerrCargarSucursal.h"
#include "ui_frmHerrCargarSucursal.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "login/clsSistema.h"

namespace qv {

frmHerrCargarSucursal::frmHerrCargarSucursal(QWidget* parent) : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrCargarSucursal>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    ui->cmdLimpiar->setEnabled(false);
    ui->cmdGuarSali->setEnabled(false);
}

frmHerrCargarSucursal::~frmHerrCargarSucursal() = default;

void frmHerrCargarSucursal::initForm()
{
    objSistema = std::make_unique<clsSistema>();
    if (vAccion == 2) objSistema->setSucursalToEdit(intId, ui->txtNombre);
}

void frmHerrCargarSucursal::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("NOMBRE"))) return;
    if (vAccion == 1) {
        if (!acceptToolsResult(ToolsEntity::Sucursal, objSistema->addSucursal(ui->txtNombre->text()))) return;
        MainFunctions().LimpiaCtlForm(this);
        ui->txtNombre->setFocus();
        initForm();
    } else if (vAccion == 2) {
        if (!acceptToolsResult(ToolsEntity::Sucursal, objSistema->updateSucursal(intId, ui->txtNombre->text()))) return;
        close();
    }
}

} // namespace qv
