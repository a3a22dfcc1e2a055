#include "sales/collections/frmVentasCargarRecibo.h"
#include "ui_frmVentasCargarRecibo.h"

#include "core/WindowRegistry.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/SavingButtons.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "customers/ClientePorCodigo.h"
#include "sales/collections/CollectionsWindows.h"
#include "core/ListaRapida.h"
#include "sales/collections/PanelPagos.h"
#include "sales/collections/clsAppVentasCobros.h"

namespace qv {

namespace {
int itemData(const QComboBox* cbo)
{
    return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt();
}
} // namespace

frmVentasCargarRecibo::frmVentasCargarRecibo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarRecibo>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    installEscapeGuard(this);
    ui->cmdEliminar->setVisible(false);
    m_panel = new PanelPagos(this, [this] { return m_obj.get(); });
    m_panel->exigeImporte = true;
    m_panel->formasDeRecibo = true;
    m_panel->nombreCliente = [this] { return ui->txtCliente->text(); };
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { salirCodigo(); }); });
    // A click picks the customer; a double click or Enter also hides the list. The name typed
    // over, no customer and none of its document types.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        m_clienteId = it->data(Qt::UserRole).toInt();
        ui->txtCliente->setText(it->text());
        cargarDatosCliente();
    }, [this] {
        m_clienteId = -1;
        ui->cboTipoDoc->clear();
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarEImprimir(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
}

frmVentasCargarRecibo::~frmVentasCargarRecibo() = default;

void frmVentasCargarRecibo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarRecibo::reiniciarCarga()
{
    markEscapeGuardClean(this);
    m_obj = std::make_unique<clsAppVentasCobros>();
    ui->txtMotivo->clear();
    m_obj->IniciaGrillaDetalle(ui->grdDetalle);
    m_obj->IniciaGrillaCheques();
    m_obj->IniciaGrillaDepositos();
    m_panel->fechasIniciales();
    ui->txtMontoDetalle->setText(QStringLiteral("0"));
    ui->frmDatosCliente->setEnabled(true);
    ui->frmDetalle->setEnabled(false);
    ui->txtCodigo->setEnabled(true);
}

void frmVentasCargarRecibo::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    reiniciarCarga();
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    m_panel->llenarListas();
    mf.llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    mf.setComboBox(ui->cboCaja, SessionSettings().DefaultCashBox);
    const int i = ui->cboFormaCobro->findData(1);
    if (i >= 0) {
        ui->cboFormaCobro->setCurrentIndex(i);
        m_panel->cambioFormaCobro();
    }
    if (vAccion == 3 || vAccion == 2) {
        // Mode 3 shows the stored receipt to delete it; mode 2 only shows it.
        m_obj->setReciboToEdit(intReciboId, ui->txtCodigo, ui->txtCliente, ui->cboTipoDoc, ui->txtMontoDetalle);
        m_obj->refrescarGrillas();
        ui->frmDatosCliente->setEnabled(false);
        ui->frmMotivo->setEnabled(false);
        ui->cmdGuardar->setVisible(false);
        ui->cmdLimpiar->setVisible(false);
        ui->Command2->setVisible(false);
        ui->cmdEliminar->setVisible(vAccion == 3);
    }
}

void frmVentasCargarRecibo::salirCodigo()
{
    if (esClienteCargado(ui->txtCodigo->text(), m_clienteId)) return;
    // A code that is not a number, an empty one included, leaves no customer chosen.
    const QString t = ui->txtCodigo->text().trimmed();
    QString nombreCliente;
    m_clienteId = clientePorCodigo(t, &nombreCliente);
    if (m_clienteId != -1) ui->txtCliente->setText(nombreCliente);
    cargarDatosCliente();
}

void frmVentasCargarRecibo::cargarDatosCliente()
{
    if (m_clienteId <= 0) {
        m_clienteId = -1;
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    if (CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId}).RecordCount() > 0) {
        MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliID"), QVariantList{m_clienteId});
        ui->cboTipoDoc->setCurrentIndex(-1);
    }
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

void frmVentasCargarRecibo::confirmar()
{
    if (m_clienteId < 1) {
        MsgBox(QStringLiteral("Seleccione un cliente"), vbInformation);
        return;
    }
    if (ui->cboCaja->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione una caja"), vbInformation);
        return;
    }
    if (ui->cboTipoDoc->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione tipo de documento"), vbInformation);
        return;
    }
    m_panel->llenarListasCliente(m_clienteId, itemData(ui->cboTipoDoc));
    // Locked once the lists are read: a server lost on the way leaves the header open to accept again.
    ui->frmDatosCliente->setEnabled(false);
    ui->frmDetalle->setEnabled(true);
    ui->cboFormaCobro->setCurrentIndex(-1);
    ui->cboFormaCobro->setFocus();
}

void frmVentasCargarRecibo::guardar(std::exception_ptr* despues)
{
    if (m_clienteId < 1) {
        MsgBox(QStringLiteral("Selecciones un cliente"), vbInformation);
        return;
    }
    if (m_obj->getDetallesCount() == 0) {
        MsgBox(QStringLiteral("Debe Ingresar un pago para este cobro"), vbInformation);
        return;
    }
    if (vAccion != 1) return; // a stored receipt is not edited
    SavingButtons saving{ui->cmdGuardar, ui->Command2};
    const int res = m_obj->addReciboVenta(m_clienteId, itemData(ui->cboCaja), itemData(ui->cboTipoDoc), QDate::currentDate(),
                                          ui->txtMotivo->text());
    intReciboId = res;
    if (res <= 0) {
        // Not stored: the entry stays so that it can be corrected and stored again.
        if (res == 0) MsgBox(reciboResultMessage(-8), vbCritical);
        return;
    }
    // The stored receipt leaves the screen before anything else talks to the server: a
    // connection lost from here on cannot leave it there to be stored a second time.
    reiniciarCarga();
    try {
        runAfterSave(QStringLiteral("el recibo número %1").arg(res), [&] {
            // What was stored: a receipt's number is its id (the printed receipt shows it).
            MsgBox(QStringLiteral("Se guardó el recibo número %1 por $ %2")
                       .arg(res)
                       .arg(formatNumber(Currency::fromDouble(m_obj->getReciboMonto(res)), 2)),
                   vbInformation);
            initForm();
        });
    } catch (...) {
        if (!despues) throw;
        *despues = std::current_exception();
    }
}

void frmVentasCargarRecibo::guardarEImprimir()
{
    SavingButtons saving{ui->Command2, ui->cmdGuardar};
    // A failure after the receipt was stored (a server lost as its amount is read back) does not
    // keep the stored receipt from printing: the print reads it on a session opened anew.
    std::exception_ptr despues;
    guardar(&despues);
    if (intReciboId > 0) {
        const int id = intReciboId;
        intReciboId = 0;
        runAfterSave(QStringLiteral("el recibo número %1").arg(id), [&] { openReceiptReport(this, id); });
    }
    if (despues) std::rethrow_exception(despues);
}

void frmVentasCargarRecibo::eliminar()
{
    const int res = m_obj->deleteRecibo(intReciboId);
    if (res > 0) MsgBox(QStringLiteral("El recibo fue eliminado"), vbInformation);
    close();
}

} // namespace qv
