#include "cash/frmCajaBancoFiltrarMotivo.h"
#include "ui_frmCajaBancoFiltrarMotivo.h"

#include "cash/CashReports.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmCajaBancoFiltrarMotivo::frmCajaBancoFiltrarMotivo(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoFiltrarMotivo>())
{
    ui->setupUi(this);
    // The window keeps its instance (and intCaja) between openings: it hides when closed.
    ui->calFecha->hide();
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] {
        calOrigen = 1;
        ui->calFecha->setVisible(ui->calFecha->isHidden());
    });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] {
        calOrigen = 0;
        ui->calFecha->setVisible(ui->calFecha->isHidden());
    });
    connect(ui->calFecha, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        (calOrigen == 1 ? ui->txtFechaDesde : ui->txtFechaHasta)->setText(formatDate(d));
        ui->calFecha->hide();
    });
    connect(ui->Option1, &QRadioButton::toggled, this, [this](bool) { runGuarded([this] { fillReasons(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoFiltrarMotivo::~frmCajaBancoFiltrarMotivo() = default;

void frmCajaBancoFiltrarMotivo::fillReasons()
{
    MainFunctions().llenacbo(ui->cboMotivo, QStringLiteral("getMotivosMovimientosByTipo"),
                             QVariantList{intCaja, ui->Option2->isChecked() ? 1 : 0});
}

void frmCajaBancoFiltrarMotivo::initForm()
{
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    ui->txtFechaDesde->setText(formatDate(first));
    ui->txtFechaHasta->setText(formatDate(first.addMonths(1).addDays(-1)));
    ui->calFecha->setSelectedDate(first);
    ui->calFecha->hide();
    MainFunctions().llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"),
                             QVariantList{CurrentSession().usuUsuarioId, intCaja == 1 ? 1 : 0});
    {
        const QSignalBlocker block(ui->Option1);
        ui->Option1->setChecked(true);
    }
    fillReasons();
}

void frmCajaBancoFiltrarMotivo::print()
{
    int caja = 0, motivo = 0;
    QDate desde, hasta;
    if (!readChoice(ui->cboCaja, QStringLiteral("caja"), &caja)) return;
    if (!readChoice(ui->cboMotivo, QStringLiteral("motivo"), &motivo)) return;
    if (!readDateBox(ui->txtFechaDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    ReportRequest r;
    r.window = ReportRequest::List;
    r.reportName = QStringLiteral("rptCajaBancosMovimientosPorTipo.rpt");
    r.titulo = QStringLiteral("Informe Movimiento por Tipo");
    r.fechaDesde = desde;
    r.fechaHasta = hasta;
    r.intId = caja;
    r.saldoAnterior = 0;
    r.movimiento = motivo;
    openCashReport(r);
}

} // namespace qv
