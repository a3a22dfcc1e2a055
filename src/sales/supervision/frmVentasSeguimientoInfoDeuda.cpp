/*
 * Follows up debt cases: lists them by state and salesman, shows one with its debts and messages,
 * and lets the user add a message, close the case or print it. Command4_Click fills the case
 * combo, and Command2_Click copies the chosen case into CasoID and displays it. The other actions
 * work on CasoID rather than on the combo, so they apply to the case on screen even after the
 * combo is filled again. initForm returns the window to its start, with CasoID at 0.
 */
#include "sales/supervision/frmVentasSeguimientoInfoDeuda.h"
#include "ui_frmVentasSeguimientoInfoDeuda.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/clsAppVentasFacturaCasos.h"

#include <QShowEvent>

namespace qv {

frmVentasSeguimientoInfoDeuda::frmVentasSeguimientoInfoDeuda(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasSeguimientoInfoDeuda>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The value stored with each entry, 1 to 3, picks the procedure in Command4_Click, so a new
    // state needs an entry in both of its tables too.
    ui->cboEstado->addItem(QStringLiteral("PENDIENTES DE RESPONDER"), 1);
    ui->cboEstado->addItem(QStringLiteral("ENVIADOS A VENDEDOR"), 2);
    ui->cboEstado->addItem(QStringLiteral("CERRADOS"), 3);
    ui->cboEstado->setCurrentIndex(-1);
    // clicked fires for the user's own action, not when code calls setChecked. The list filled
    // here ignores the state and salesman combos.
    connect(ui->Check1, &QCheckBox::clicked, this, [this] {
        runGuarded([this] {
            listarCasos(ui->Check1->isChecked() ? QStringLiteral("getVentasCasosTodos") : QStringLiteral("getVentasCasosRepondidos"));
        });
    });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { Command4_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { Command3_Click(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasSeguimientoInfoDeuda::~frmVentasSeguimientoInfoDeuda() = default;

void frmVentasSeguimientoInfoDeuda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasSeguimientoInfoDeuda::listarCasos(const QString& procedure, const QVariantList& args)
{
    MainFunctions().llenacbo(ui->cboCliente, procedure, args);
    // Leaves no case chosen, so Command2_Click does nothing until the user picks one. CasoID and
    // the case on screen are not touched.
    ui->cboCliente->setCurrentIndex(-1);
}

void frmVentasSeguimientoInfoDeuda::initForm()
{
    m_fac = std::make_unique<clsAppVentasFacturaCasos>();
    listarCasos(QStringLiteral("getVentasCasosRepondidos"));
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    ui->cboVendedor->setCurrentIndex(-1);
    m_fac->IniciaListDeudaVencida(ui->lstfacturas);
    m_fac->IniciaListDeudaMensajes(ui->lstMensajes);
    ui->txtFecha->clear();
    ui->txtImporte->clear();
    ui->txtMsg->clear();
    // With 0 here, adding a message, closing and printing all return at once.
    CasoID = 0;
}

void frmVentasSeguimientoInfoDeuda::Command4_Click()
{
    if (ui->cboEstado->currentIndex() < 0) return;
    static const char* todos[] = {"getVentasCasosRepondidos", "getVentasCasosEnviadosVendedores", "getVentasCasosCerrados"};
    static const char* porVend[] = {"getVentasCasosRepondidosByVendID", "getVentasCasosEnviadosVendedoresByVendID",
                                    "getVentasCasosCerradosByVendID"};
    const int estado = ui->cboEstado->currentData().toInt();
    // Keeps estado - 1 inside the three entries of both tables.
    if (estado < 1 || estado > 3) return;
    if (ui->cboVendedor->currentIndex() < 0) listarCasos(QString::fromLatin1(todos[estado - 1]));
    else listarCasos(QString::fromLatin1(porVend[estado - 1]), {chosenId(ui->cboVendedor)});
}

// Reads the header, the debts and the messages again for CasoID, which the caller must have set.
// Command1_Click also uses it to bring a new message into the list.
void frmVentasSeguimientoInfoDeuda::mostrarCaso()
{
    m_fac->setCaso(CasoID, ui->txtFecha, ui->txtImporte, ui->txtMsg);
    m_fac->setCasoDeudasByCasoID(CasoID, ui->lstfacturas);
    m_fac->setCasoMensajesByCasoID(CasoID, ui->lstMensajes);
}

void frmVentasSeguimientoInfoDeuda::Command2_Click()
{
    if (ui->cboCliente->currentIndex() < 0) return;
    CasoID = chosenId(ui->cboCliente);
    mostrarCaso();
}

void frmVentasSeguimientoInfoDeuda::Command1_Click()
{
    if (CasoID == 0) return;
    if (!MainFunctions().ValidarTxt(ui->txtObserva, QStringLiteral("Mensaje"))) return;
    // A result of 0 means no message was added; the typed text stays in the box for another try.
    if (m_fac->addMensaje(CasoID, ui->txtObserva->toPlainText()) == 0) return;
    MsgBox(QStringLiteral("Mesaje cargado correctamente"), vbInformation);
    mostrarCaso();
    ui->txtObserva->clear();
}

void frmVentasSeguimientoInfoDeuda::Command3_Click()
{
    if (CasoID == 0) return;
    if (MsgBox(QStringLiteral("Seguro que desea cerrar este caso?"), vbYesNo) != vbYes) return;
    if (!m_fac->cerrarCaso(CasoID)) return;  // the refusal was shown; the case stays shown
    MsgBox(QStringLiteral("Caso cerrado correctamente"), vbInformation);
    // Taken before initForm, which fills the salesman combo again and leaves it without a
    // selection.
    const int vend = ui->cboVendedor->currentIndex() >= 0 ? chosenId(ui->cboVendedor) : 0;
    initForm();
    // Puts back the salesman only. The case list stays as initForm loaded it, for all salesmen,
    // until Command4_Click filters it.
    if (vend != 0) MainFunctions().setComboBox(ui->cboVendedor, vend);
}

void frmVentasSeguimientoInfoDeuda::cmdImprimir_Click()
{
    if (CasoID <= 0) return;
    WindowRegistry& reg = WindowRegistry::instance();
    // create is called only for a registered name; an unregistered viewer and a failed creation
    // both end in the message below.
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    // The viewer gets the case number, report name and caption before it is shown.
    WindowRegistry::applySettings(w, {{"pasarParametros", CasoID},
                                      {"strReportName", QStringLiteral("rptVentasCasos.rpt")},
                                      {"strFormCaption", QStringLiteral("Informe de Deuda")}});
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv
