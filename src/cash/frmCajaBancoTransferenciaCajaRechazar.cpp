/*
 * Shows the values of one transfer in a checkable list and sends the ticked ones back to the
 * origin box. load() builds a fresh clsAppCajaBancos, the type combo, the list and the header
 * boxes from lngTransfId, so the id has to be set before it runs. filtrar() refills the same list
 * for one type, and guardar() hands the list widget itself to addRechazoTransferencia(), then
 * loads everything again.
 */
#include "cash/frmCajaBancoTransferenciaCajaRechazar.h"
#include "ui_frmCajaBancoTransferenciaCajaRechazar.h"

#include "core/clsMainFunctions.h"
#include "reports/frmAppObservacion.h"

namespace qv {

frmCajaBancoTransferenciaCajaRechazar::frmCajaBancoTransferenciaCajaRechazar(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoTransferenciaCajaRechazar>())
{
    ui->setupUi(this);
    connect(ui->cmdBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { filtrar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdTodas, &QPushButton::clicked, this, [this] { marcar(true); });
    connect(ui->cmdNinguno, &QPushButton::clicked, this, [this] { marcar(false); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoTransferenciaCajaRechazar::~frmCajaBancoTransferenciaCajaRechazar() = default;

void frmCajaBancoTransferenciaCajaRechazar::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    MainFunctions().llenacbo(ui->cboTipoValor, QStringLiteral("getCajaBancoFormaCobroTransferencia"));
    addAllItem(ui->cboTipoValor, QStringLiteral("-- TODOS LOS TIPOS DE VALORES --"));
    ui->ListView1->clear();
    objCaja->IniciaListaMovimientosTransferencias(ui->ListView1);
    objCaja->setListaMovimientosTransferencias(lngTransfId, ui->ListView1);
    objCaja->loadTransf(lngTransfId, ui->txtCajaOrigen, ui->txtCajaDestino, ui->txtNro, ui->txtUser, ui->txtFecha);
}

void frmCajaBancoTransferenciaCajaRechazar::filtrar()
{
    // A combo with no selection counts as 0, and 0 goes through the full load(). Any other value
    // refills only the list, so the header boxes keep their text.
    const int forma = ui->cboTipoValor->currentIndex() < 0 ? 0 : ui->cboTipoValor->currentData().toInt();
    if (forma == 0) return load();
    ui->ListView1->clear();
    objCaja->IniciaListaMovimientosTransferencias(ui->ListView1);
    objCaja->setListaMovimientosTransferenciasByTipoCobro(lngTransfId, ui->ListView1, forma);
}

void frmCajaBancoTransferenciaCajaRechazar::marcar(bool todas)
{
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) ui->ListView1->topLevelItem(i)->setCheckState(0, todas ? Qt::Checked : Qt::Unchecked);
}

void frmCajaBancoTransferenciaCajaRechazar::guardar()
{
    if (ui->ListView1->topLevelItemCount() == 0) return;
    reports::NoteRequest n;
    n.origin = 20;
    n.opener = this;
    const QString nota = reports::askNote(n).strMsg;
    // Works on the rows now in the list: with a filter on, values of other types are not in it,
    // even if they were ticked before filtering.
    const int r = objCaja->addRechazoTransferencia(ui->ListView1, lngTransfId, nota);
    // Positive is success and FaltaDato means no row was ticked; the rest is shown as a failure.
    if (r > 0) MsgBox(QStringLiteral("Valores rechazados: vuelven a la caja de origen."), vbInformation);
    else if (r == clsAppCajaBancos::FaltaDato) MsgBox(QStringLiteral("No marcó ningún valor para rechazar."), vbInformation);
    else showSaveFailure(QStringLiteral("Error al rechazar la transferencia"), r);
    // Runs after a failure too, so the ticks are lost and the list is unfiltered again.
    load();
}

} // namespace qv
