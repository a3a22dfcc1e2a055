/*
 * Lists the latest transfers and acts on the selected one according to vAccion, which must be set
 * before load because load decides from it which buttons show. The path runs from buscar, which
 * fills the list, through seleccionada, which yields an id or 0, to imprimir, confirmar or the
 * rejection window. objCaja is created in load and serves both the search and the confirmation.
 */
#include "cash/frmCajaBancoImprimirTransferencia.h"
#include "ui_frmCajaBancoImprimirTransferencia.h"

#include "cash/CashReports.h"
#include "cash/frmCajaBancoTransferenciaCajaRechazar.h"
#include "core/SavingButtons.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "reports/frmAppObservacion.h"

namespace qv {

namespace {

// Asks for the note and returns its text; opener is the window that the request names as its
// origin on screen.
QString pedirNota(QWidget* opener)
{
    reports::NoteRequest n;
    n.origin = 20;
    n.opener = opener;
    return reports::askNote(n).strMsg;
}

} // namespace

frmCajaBancoImprimirTransferencia::frmCajaBancoImprimirTransferencia(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoImprimirTransferencia>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarEImprimir(); }); });
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        runGuarded([this] {
            // Zero means there is no row to print. A double click prints whatever vAccion is,
            // unlike btnAccion, which branches on it.
            if (const int id = seleccionada()) imprimir(id);
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoImprimirTransferencia::~frmCajaBancoImprimirTransferencia() = default;

void frmCajaBancoImprimirTransferencia::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->ListView1->clear();
    objCaja->IniciaListaTransferencias(ui->ListView1);
    ui->cmdImprimir->setVisible(vAccion == 1);
    // cmdImport serves two modes, confirming (2) and rejecting (4); btnAccion tells them apart by
    // vAccion.
    ui->cmdImport->setVisible(vAccion == 2 || vAccion == 4);
    ui->Command1->setVisible(vAccion == 2);
    ui->cmdAnular->setVisible(false);
    ui->cmdEliminar->setVisible(false);
}

void frmCajaBancoImprimirTransferencia::buscar()
{
    objCaja->setGrillaBuscarTransferenciasUltimas(ui->txtUltimos->currentData().toInt(), vAccion, ui->ListView1);
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

// Gives the transfer id from the first column, or 0 when the list is empty or that text is not a
// number. Callers treat 0 as nothing to do.
int frmCajaBancoImprimirTransferencia::seleccionada() const
{
    if (ui->ListView1->topLevelItemCount() == 0) return 0;
    // Without a current row the first one stands in, so a filled list yields a row even before the
    // user clicks.
    const QTreeWidgetItem* it = ui->ListView1->currentItem() ? ui->ListView1->currentItem() : ui->ListView1->topLevelItem(0);
    return it->text(0).toInt();
}

void frmCajaBancoImprimirTransferencia::imprimir(int id)
{
    printDocument(QStringLiteral("rptCajaBancosTransferencia.rpt"), QStringLiteral("Transferencia"), id);
}

// Confirms one transfer with a note and reports the outcome. The note is an argument of the call,
// so it is asked for before the confirmation starts. A result above 0 is success; for 0 or less,
// textoResultado supplies the reason, placed on a new line under the caller's error text.
bool frmCajaBancoImprimirTransferencia::confirmar(int id, const QString& error)
{
    const int r = objCaja->setCajaBancoConfirmarTransferencia(id, pedirNota(this));
    if (r > 0) MsgBox(QStringLiteral("Transferencia Confirmada"), vbInformation);
    else MsgBox(error + QStringLiteral("\n") + clsAppCajaBancos::textoResultado(r), vbInformation);
    return r > 0;
}

void frmCajaBancoImprimirTransferencia::btnAccion()
{
    QList<QPushButton*> botones = {ui->cmdImprimir, ui->cmdImport, ui->cmdAnular, ui->cmdEliminar};
    for (QPushButton* b : botones) b->setEnabled(false);
    // The destructor enables the buttons again on each way out: the early returns, the normal end
    // and an exception on its way to runGuarded. The struct holds its own copy of the list.
    struct Reenable {
        QList<QPushButton*> bs;
        ~Reenable()
        {
            for (QPushButton* b : bs) b->setEnabled(true);
        }
    } reenable{botones};
    const int id = seleccionada();
    if (id == 0) return;
    if (vAccion == 1) {
        imprimir(id);
    } else if (vAccion == 2) {
        if (MsgBox(QStringLiteral("Desea confirmar esta transferencia"), vbYesNo | vbQuestion) != vbYes) return;
        confirmar(id, QStringLiteral("Error al confirmar la tranferencia"));
        // The list is read again after success and failure alike, so the rows reflect the state
        // after the attempt.
        buscar();
    } else if (vAccion == 4) {
        auto* w = new frmCajaBancoTransferenciaCajaRechazar(this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The rejection window needs the id before it is shown.
        w->lngTransfId = id;
        WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
    }
}

void frmCajaBancoImprimirTransferencia::confirmarEImprimir()
{
    SavingButtons ocupado{ui->Command1};
    const int id = seleccionada();
    if (id == 0) return;
    if (MsgBox(QStringLiteral("Desea confirmar esta transferencia"), vbYesNo | vbQuestion) != vbYes) return;
    confirmar(id, QStringLiteral("Error al confirmar la transferencia"));
    // The id was taken before buscar refills the list, so the printed transfer is the one the user
    // chose and not the new first row.
    imprimir(id);
    buscar();
}

} // namespace qv
