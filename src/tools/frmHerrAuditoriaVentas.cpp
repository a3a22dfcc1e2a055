#include "tools/frmHerrAuditoriaVentas.h"
#include "ui_frmHerrAuditoriaVentas.h"

#include "login/clsSistema.h"

namespace qv {

frmHerrAuditoriaVentas::frmHerrAuditoriaVentas(QWidget* parent)
    : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrAuditoriaVentas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrAuditoriaVentas::~frmHerrAuditoriaVentas() = default;

void frmHerrAuditoriaVentas::initForm()
{
    objSistema = std::make_unique<clsSistema>();
    int usuario = 0;
    for (QTreeWidget* lv : {ui->lvVentas, ui->lvCompras, ui->lvCajaBancos, ui->lvStock, ui->lvClientes, ui->lvProveedores})
        objSistema->iniciaListControlAuditoria(usuario, lv);
}

} // namespace qv
