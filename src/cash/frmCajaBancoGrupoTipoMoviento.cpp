/*
 * Chooses one of four report files for a dialog whose behaviour sits in GroupReportDialog. The
 * constructor passes its widgets to the base through wire, load leads to initGroups by way of
 * initForm, and reportFile answers from two check states.
 */
#include "cash/frmCajaBancoGrupoTipoMoviento.h"
#include "ui_frmCajaBancoGrupoTipoMoviento.h"
#include "core/WindowRegistry.h"

namespace qv {

frmCajaBancoGrupoTipoMoviento::frmCajaBancoGrupoTipoMoviento(QWidget* parent)
    : GroupReportDialog(parent, QStringLiteral("getHerrGruposTipoMovimientos")), ui(std::make_unique<Ui::frmCajaBancoGrupoTipoMoviento>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // Has to follow setupUi, which creates the widgets these pointers refer to.
    wire({ui->txtFechaDesde, ui->cmdFechaDesde, ui->calFecDesde, ui->txtFechaHasta, ui->cmdFechaHasta, ui->calFechaHasta,
          ui->Option1, ui->lstGrupos, ui->cmdImprimir, ui->cmdSalir});
}

frmCajaBancoGrupoTipoMoviento::~frmCajaBancoGrupoTipoMoviento() = default;

void frmCajaBancoGrupoTipoMoviento::initForm() { initGroups(); }

QString frmCajaBancoGrupoTipoMoviento::reportFile() const
{
    // Option1 unchecked means income. With Option1 off and Check1 on, both tests lead to the file
    // ending in IngresosDetallados.rpt.
    const bool egreso = ui->Option1->isChecked();
    const bool detallado = ui->Check1->isChecked();
    if (egreso) return detallado ? QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupoDetallado.rpt")
                                 : QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupo.rpt");
    return detallado ? QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupoIngresosDetallados.rpt")
                     : QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupoIngreso.rpt");
}

} // namespace qv
