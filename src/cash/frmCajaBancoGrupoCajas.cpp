#include "cash/frmCajaBancoGrupoCajas.h"
#include "ui_frmCajaBancoGrupoCajas.h"
#include "core/WindowRegistry.h"

namespace qv {

frmCajaBancoGrupoCajas::frmCajaBancoGrupoCajas(QWidget* parent)
    : GroupReportDialog(parent, QStringLiteral("getHerrGruposCajaBanco")), ui(std::make_unique<Ui::frmCajaBancoGrupoCajas>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    wire({ui->txtFechaDesde, ui->cmdFechaDesde, ui->calFecDesde, ui->txtFechaHasta, ui->cmdFechaHasta, ui->calFechaHasta,
          ui->Option1, ui->lstGrupos, ui->cmdImprimir, ui->cmdSalir});
}

frmCajaBancoGrupoCajas::~frmCajaBancoGrupoCajas() = default;

void frmCajaBancoGrupoCajas::initForm() { initGroups(); }

QString frmCajaBancoGrupoCajas::reportFile() const
{
    // Groups of cash boxes and of bank accounts print the same report.
    return QStringLiteral("rptCajaBancosMovimientosPorGruposCajas.rpt");
}

} // namespace qv
