#include "cash/frmCajaBancoConsultaDetallada.h"
#include "ui_frmCajaBancoConsultaDetallada.h"

#include "cash/CashReports.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/WaitCursor.h"

#include <QApplication>

namespace qv {

frmCajaBancoConsultaDetallada::frmCajaBancoConsultaDetallada(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoConsultaDetallada>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->frmMsg->hide();
    connect(ui->Command5, &QPushButton::clicked, this, [this] {
        runGuarded([this] { search(); });
        ui->frmMsg->hide();
    });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoConsultaDetallada::~frmCajaBancoConsultaDetallada() = default;

void frmCajaBancoConsultaDetallada::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    MainFunctions().llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    objCaja->IniciaListaDisponibilidad(ui->ListView1);
    objCaja->IniciaListaDisponibilidadResumen(ui->ListView2);
}

void frmCajaBancoConsultaDetallada::search()
{
    if (!MainFunctions().ValidarCbo(ui->cboCaja, QStringLiteral("CAJA"))) return;
    const int caja = MainFunctions().GetCboValor(ui->cboCaja);
    ui->frmMsg->show();
    ui->frmMsg->repaint();
    withWaitCursor([&] {
        objCaja->setSaldosCaja(caja);
        objCaja->setGrillaDisponibilidad(caja, ui->ListView1);
        objCaja->setGrillaDisponibilidadResumen(caja, ui->ListView2);
        ui->txtTotal->setText(objCaja->textoTotales());
    });
}

void frmCajaBancoConsultaDetallada::print()
{
    if (ui->cboCaja->currentIndex() < 0) return;
    ReportRequest r;
    r.id = MainFunctions().GetCboValor(ui->cboCaja);
    r.reportName = QStringLiteral("rptCajaBancosDisponibilidad.rpt");
    r.caption = QStringLiteral("Informe");
    openCashReport(r);
}

} // namespace qv
