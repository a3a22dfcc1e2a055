/*
 * Pays a customer's commission out of a cash box, or shows and deletes a stored settlement when
 * vAccion is 3. The first show runs initForm, which creates the clsAppVentasComisiones object that
 * the handlers share through m_obj. To pay, cargar fills the list for ClienteID, rows are ticked
 * by hand or through marcar, and Command1_Click passes the list to addComisionCliente, prints the
 * result and starts over. To delete, vAccion and intComId must be set before the window is shown,
 * since initForm uses them to load the settlement and cmdEliminar_Click uses intComId again.
 */
#include "sales/supervision/frmVentasLiquidarComisionesCliente.h"
#include "ui_frmVentasLiquidarComisionesCliente.h"

#include "cash/clsAppCajaBancos.h"
#include "core/SavingButtons.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConectErrors.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/ClienteLookup.h"
#include "sales/supervision/clsAppVentasComisiones.h"

#include <QApplication>
#include <QShowEvent>

namespace qv {

frmVentasLiquidarComisionesCliente::frmVentasLiquidarComisionesCliente(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasLiquidarComisionesCliente>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    ClienteLookup::Opciones op;
    op.f1Buscador = true;
    op.recargarNombre = true;
    // The callback writes the customer found into ClienteID. cargar and Command1_Click work from
    // that number, not from the text boxes.
    m_lookup = new ClienteLookup(ui->txtCodigo, ui->txtCliente, ui->cboCliente, op, [this](int id) { ClienteID = id; }, this);
    // Stays hidden in the paying view; initForm shows it when vAccion is 3.
    ui->cmdEliminar->hide();
    ui->fraEspera->hide();
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { marcar(true); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { marcar(false); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasLiquidarComisionesCliente::~frmVentasLiquidarComisionesCliente() = default;

void frmVentasLiquidarComisionesCliente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt also sends a show event when a minimised window is restored. The flag keeps that from
    // running initForm again and wiping a list in progress.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasLiquidarComisionesCliente::initForm()
{
    applyUserSkin(this);
    // Destroys the object of the previous run, so a pointer obtained from objeto() is valid only
    // until the next initForm.
    m_obj = std::make_unique<clsAppVentasComisiones>();
    m_obj->IniciaListComisionClientes(ui->ListView1);
    ui->ListView1->clear();
    MainFunctions().llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"),
                             QVariantList{CurrentSession().usuUsuarioId, 1});
    ui->cajCajaId->setCurrentIndex(-1);
    MainFunctions().llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    ui->cboCentro->setCurrentIndex(-1);
    ui->txtNota->clear();
    ui->txtTotalCobrado->setText(QStringLiteral("0"));
    ui->txtTotalCom->setText(QStringLiteral("0"));
    ui->txtTotalDisp->setText(QStringLiteral("0"));
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->txtCliente->clear();
    // With the customer back at 0, cargar returns early until the lookup delivers a new id.
    ClienteID = 0;
    if (vAccion != 3) return;
    // The delete view.
    m_obj->setFormComisionClienteToDelete(intComId, ui->txtCliente, ui->ListView1, ui->cajCajaId, ui->cboCentro);
    // Disabled frames make the stored settlement read-only, while the controls keep their values
    // for cmdEliminar_Click to read.
    ui->fraCliente->setEnabled(false);
    ui->fraCobros->setEnabled(false);
    ui->fraTotales->setEnabled(false);
    ui->cmdEliminar->show();
    ui->Command1->hide();
    ui->cmdLimpiar->hide();
}

void frmVentasLiquidarComisionesCliente::cargar()
{
    if (!MainFunctions().ValidarCbo(ui->cajCajaId, QStringLiteral("Caja"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboCentro, QStringLiteral("Centro"))) return;
    if (ClienteID <= 0) return;
    ui->fraEspera->show();
    // The load below blocks the event loop, so the wait panel has to be painted now. Leaving out
    // user input stops a second click from entering cargar while this one is running.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The destructor hides the panel on every way out of the function, including an exception
    // thrown by the load.
    struct Hide {
        QWidget* w;
        ~Hide() {
            w->hide();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } hide{ui->fraEspera};
    const QDate hoy = QDate::currentDate();
    m_obj->setListComisionCliente(ui->ListView1, ClienteID, hoy, hoy);
    // Both totals are read from m_obj, so they must come after setListComisionCliente.
    ui->txtTotalCobrado->setText(amountText(QVariant::fromValue(m_obj->curTotalCobro)));
    ui->txtTotalCom->setText(amountText(QVariant::fromValue(m_obj->curTotalCom)));
    clsAppCajaBancos caja;
    ui->txtTotalDisp->setText(amountText(QVariant::fromValue(caja.getCajaBancoSaldoV2(chosenId(ui->cajCajaId), chosenId(ui->cboCentro), 1, 0))));
}

void frmVentasLiquidarComisionesCliente::marcar(bool todos)
{
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i)
        ui->ListView1->topLevelItem(i)->setCheckState(0, todos ? Qt::Checked : Qt::Unchecked);
}

void frmVentasLiquidarComisionesCliente::Command1_Click()
{
    bool alguno = false;
    for (int i = 0; i < ui->ListView1->topLevelItemCount() && !alguno; ++i)
        alguno = ui->ListView1->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!alguno) {
        MsgBox(QStringLiteral("Seleccione un cobro a pagar"), vbCritical);
        return;
    }
    // Held until the function returns, so it spans the save, the message and the report.
    SavingButtons saving{ui->Command1};
    const Currency total = clsAppVentasComisiones::totalMarcado(ui->ListView1);
    // A positive result is the number of the new settlement; 0 or less is an error code that
    // mensajeError turns into text.
    const int r = m_obj->addComisionCliente(ClienteID, chosenId(ui->cboCentro), chosenId(ui->cajCajaId), ui->txtNota->text(),
                                            ui->ListView1);
    if (r <= 0) {
        // Nothing was paid: the window keeps the customer's documents as they were.
        MsgBox(clsAppVentasComisiones::mensajeError(r), vbCritical);
        return;
    }
    intComId = r;
    MsgBox(QStringLiteral("Liquidación de comisión Nro %1 guardada: $ %2 pagados de la caja %3")
               .arg(r)
               .arg(amountText(QVariant::fromValue(total)), ui->cajCajaId->currentText().trimmed()),
           vbInformation);
    // The paid liquidation leaves the screen before anything else talks to the server.
    MainFunctions().LimpiaCtlForm(this);
    ui->ListView1->clear();
    runAfterSave(QStringLiteral("la liquidación de comisión Nro %1").arg(r), [&] {
        // The report opens before initForm. If opening it throws, initForm is skipped, but the
        // paid rows are already off the screen.
        FilterReport rep;
        rep.reportName = QStringLiteral("rptVentasVentasComisionCliente.rpt");
        rep.caption = QStringLiteral("Detalle de Comisión");
        rep.id = r;
        openFilterReport(rep);
        initForm();
    });
}

void frmVentasLiquidarComisionesCliente::cmdEliminar_Click()
{
    if (MsgBox(QStringLiteral("Seguro que desea eliminar la liquidación"), vbYesNo | vbQuestion) != vbYes) return;
    // The delete call needs the id of the cash box, so it stops here when none is selected.
    if (ui->cajCajaId->currentIndex() < 0) {
        MsgBox(QStringLiteral("No se encuentra la caja desde la cual eliminar la liquidación"), vbCritical);
        return;
    }
    const int r = m_obj->delComisionCliente(intComId, chosenId(ui->cajCajaId), chosenId(ui->cboCentro));
    // A result of -1 closes the window just as 0 or a positive one does. Any other negative, such
    // as -2, shows its message and leaves the window open.
    if (r < 0 && r != -1) {
        MsgBox(clsAppVentasComisiones::mensajeError(r), vbCritical);
        return;
    }
    // Closing also destroys the dialog, because of WA_DeleteOnClose.
    close();
}

} // namespace qv
