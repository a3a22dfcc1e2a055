#include "cash/frmHerrMantenimientoGruposCajas.h"
#include "ui_frmHerrMantenimientoGruposCajas.h"

namespace qv {

frmHerrMantenimientoGruposCajas::frmHerrMantenimientoGruposCajas(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmHerrMantenimientoGruposCajas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_groups = std::make_unique<GroupListController>(
        this, GroupListSpec{QStringLiteral("getHerrGruposCajas"), QStringLiteral("frmHerrGestionGruposCajas"), true}, ui->lstCajas, ui->lstCuentasBanco);
    m_groups->connectButtons(ui->Command16, ui->Command17, ui->Command19, ui->Command20, ui->Command22, ui->Command23);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrMantenimientoGruposCajas::~frmHerrMantenimientoGruposCajas() = default;

} // namespace qv
