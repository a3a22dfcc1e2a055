#include "cash/frmCajaBancoGrupoTipoMoviento.h"
#include "ui_frmCajaBancoGrupoTipoMoviento.h"

#include "cash/CashReports.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmCajaBancoGrupoTipoMoviento::frmCajaBancoGrupoTipoMoviento(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoGrupoTipoMoviento>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireDatePicker(ui->txtFechaDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFechaHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    connect(ui->Option1, &QRadioButton::toggled, this, [this](bool) { runGuarded([this] { fillGroups(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoGrupoTipoMoviento::~frmCajaBancoGrupoTipoMoviento() = default;

void frmCajaBancoGrupoTipoMoviento::fillGroups()
{
    MainFunctions().llenaLst(ui->lstGrupos, QStringLiteral("getHerrGruposTipoMovimientos"), QVariant(QVariantList{ui->Option1->isChecked() ? 1 : 0}));
}

void frmCajaBancoGrupoTipoMoviento::initForm()
{
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    setDateBox(ui->txtFechaDesde, ui->calFecDesde, first);
    setDateBox(ui->txtFechaHasta, ui->calFechaHasta, first.addMonths(1).addDays(-1));
    {
        const QSignalBlocker block(ui->Option1);
        ui->Option1->setChecked(true);
    }
    fillGroups();
}

QString frmCajaBancoGrupoTipoMoviento::reportFile() const
{
    const bool egreso = ui->Option1->isChecked();
    const bool detallado = ui->Check1->isChecked();
    if (egreso) return detallado ? QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupoDetallado.rpt")
                                 : QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupo.rpt");
    return detallado ? QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupoIngresosDetallados.rpt")
                     : QStringLiteral("rptCajaBancosMovimientosTotalizadoPorGrupoIngreso.rpt");
}

void frmCajaBancoGrupoTipoMoviento::print()
{
    QDate desde, hasta;
    if (ui->lstGrupos->currentRow() < 0 || !ui->lstGrupos->currentItem()->isSelected()) {
        refuseRequired(nullptr, QStringLiteral("GRUPO"));
        return;
    }
    if (!readDateBox(ui->txtFechaDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    ReportRequest r;
    r.id = ui->lstGrupos->currentItem()->data(Qt::UserRole).toInt();
    r.desde = desde;
    r.hasta = hasta;
    r.reportName = reportFile();
    r.caption = QStringLiteral("Informe");
    openCashReport(r);
}

} // namespace qv
