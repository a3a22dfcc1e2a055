#include "cash/frmCajaBancoGrupoCajas.h"
#include "ui_frmCajaBancoGrupoCajas.h"

#include "cash/CashReports.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmCajaBancoGrupoCajas::frmCajaBancoGrupoCajas(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoGrupoCajas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireDatePicker(ui->txtFechaDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFechaHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    connect(ui->Option1, &QRadioButton::toggled, this, [this](bool) { runGuarded([this] { fillGroups(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoGrupoCajas::~frmCajaBancoGrupoCajas() = default;

void frmCajaBancoGrupoCajas::fillGroups()
{
    MainFunctions().llenaLst(ui->lstGrupos, QStringLiteral("getHerrGruposCajaBanco"), QVariant(QVariantList{ui->Option1->isChecked() ? 1 : 0}));
}

void frmCajaBancoGrupoCajas::initForm()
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

QString frmCajaBancoGrupoCajas::reportFile() const
{
    // Groups of cash boxes and of bank accounts print the same report.
    return QStringLiteral("rptCajaBancosMovimientosPorGruposCajas.rpt");
}

void frmCajaBancoGrupoCajas::print()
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
