#include "cash/frmHerrMantenimientoGruposEgresos.h"
#include "ui_frmHerrMantenimientoGruposEgresos.h"

namespace qv {

frmHerrMantenimientoGruposEgresos::frmHerrMantenimientoGruposEgresos(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmHerrMantenimientoGruposEgresos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_groups = std::make_unique<GroupListController>(
        this, GroupListSpec{QStringLiteral("getHerrGruposTipoMovimientos"), QStringLiteral("frmHerrGestionGruposMovimientos"), false}, ui->lstMovimientosEgresos, ui->lstMovimientosIngreso);
    m_groups->connectButtons(ui->Command16, ui->Command17, ui->Command19, ui->Command20, ui->Command22, ui->Command23);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrMantenimientoGruposEgresos::~frmHerrMantenimientoGruposEgresos() = default;

} // namespace qv
