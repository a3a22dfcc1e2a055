/*
 * Drives a customer search whose single result is m_clienteId, -1 while nobody is chosen. Within
 * the window three routes set it: a code typed in txtCodigo and resolved when that box loses
 * focus, a name taken from cboCliente, and Enter on a row of grdProd. The four search boxes refill
 * the grid through buscar and choose nobody. subButonAccion then acts on the id according to
 * vAccion, which has to be set before the first show because initForm reads it to lay out the
 * window.
 */
#include "customers/frmClientesBuscarPeriodo.h"
#include "ui_frmClientesBuscarPeriodo.h"

#include "core/EnterAsTab.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "core/WindowRegistry.h"

#include <QKeyEvent>

namespace qv {

namespace {
// Search kinds handed to setBusquedaDatosLike as its second argument; eventFilter pairs each one
// with the box that searches by it.
constexpr int PorCodigo = 1, PorNombre = 3, PorDocumento = 4, PorDireccion = 5;
} // namespace

frmClientesBuscarPeriodo::frmClientesBuscarPeriodo(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmClientesBuscarPeriodo>())
{
    ui->setupUi(this);
    ui->cboCliente->setVisible(false);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    ui->grdProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->grdProd->setSelectionMode(QAbstractItemView::SingleSelection);
    installEnterAsTab(this);
    for (QObject* o : {static_cast<QObject*>(ui->txtCod), static_cast<QObject*>(ui->txtBuscar), static_cast<QObject*>(ui->Text2),
                       static_cast<QObject*>(ui->txtDireccion), static_cast<QObject*>(ui->txtCodigo),
                       static_cast<QObject*>(ui->txtCliente), static_cast<QObject*>(ui->cboCliente),
                       static_cast<QObject*>(ui->grdProd)})
        o->installEventFilter(this);
    enterPropio(ui->grdProd);
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem*) { clickLista(); },
                   [this] { m_clienteId = -1; });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { subButonAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmClientesBuscarPeriodo::~frmClientesBuscarPeriodo() = default;

void frmClientesBuscarPeriodo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A later show keeps the search and the chosen customer; without this test hiding and showing
    // the window would run initForm again and reset both.
    if (m_loaded) return;
    m_loaded = true;
    applyUserSkin(this);
    runGuarded([this] { initForm(); });
}

void frmClientesBuscarPeriodo::initForm()
{
    ui->txtCodigo->setText(QStringLiteral("0"));
    m_clienteId = -1;
    // In modes 2, 3, 6 and 8 there is no button for the action, so the user runs it with Enter on
    // a grid row.
    ui->cmdImprimir->setVisible(!(vAccion == 2 || vAccion == 3 || vAccion == 6 || vAccion == 8));
    m_cliente = std::make_unique<clsAppClientesClientes>();
    // An impossible name lays the grid out with its columns and no customer.
    buscar(PorNombre, QStringLiteral("zzzzzzzzzzzzzzzzzzzzzz"));
}

void frmClientesBuscarPeriodo::buscar(int tipo, const QString& texto)
{
    m_cliente->setBusquedaDatosLike(2, tipo, texto, ui->grdProd);
}

void frmClientesBuscarPeriodo::codigoLostFocus()
{
    const QString t = ui->txtCodigo->text().trimmed();
    QString nombreCliente;
    // The id is -1 when the code matches nobody, and it is stored before the test, so an earlier
    // choice does not survive a wrong code. An unmatched 999 leaves m_clienteId at -1, the code
    // box at 0 and the name box empty.
    m_clienteId = clientePorCodigo(t, &nombreCliente);
    if (m_clienteId != -1) {
        ui->txtCliente->setText(nombreCliente);
        return;
    }
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->txtCliente->clear();
}

void frmClientesBuscarPeriodo::clickLista()
{
    const QListWidgetItem* it = ui->cboCliente->currentItem();
    // A list can have a current item that is not selected; that counts as no choice and resets the
    // id, so the action cannot run on a row the user has not picked.
    if (!it || !it->isSelected()) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_clienteId = -1;
        return;
    }
    m_clienteId = it->data(Qt::UserRole).toInt();
    ui->txtCodigo->setText(QString::number(m_clienteId));
    ui->txtCliente->setText(it->text());
}

// Final choice from the name list, on Enter or when the list loses focus. Unlike clickLista it
// accepts the current item whether or not it is selected, leaves an earlier choice alone when
// there is none, and hides the list.
void frmClientesBuscarPeriodo::tomarDeLista()
{
    const QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) return;
    ui->txtCliente->setText(it->text());
    m_clienteId = it->data(Qt::UserRole).toInt();
    ui->txtCodigo->setText(QString::number(m_clienteId));
    ui->cboCliente->setVisible(false);
}

bool frmClientesBuscarPeriodo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (o == ui->txtBuscar && (ke->text() == QLatin1String("'") || ke->text() == QLatin1String("\""))) return true;
        if (o == ui->grdProd && enter) {
            const QModelIndex cur = ui->grdProd->currentIndex();
            if (cur.isValid()) {
                // Column 0 of the grid holds the customer id, so the search must keep it first.
                // The id is stored before the action because subButonAccion reads nothing but
                // m_clienteId.
                m_clienteId = CLng(ui->grdProd->model()->index(cur.row(), 0).data());
                runGuarded([this] { subButonAccion(); });
            }
            return true;
        }
        if (o == ui->cboCliente && enter) {
            tomarDeLista();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        // Queued so that the selection happens after the current event: the mouse press that gave
        // the box focus would otherwise place the cursor and drop the selection.
        if (o == ui->txtBuscar || o == ui->txtCliente || o == ui->txtCodigo)
            QMetaObject::invokeMethod(o, "selectAll", Qt::QueuedConnection);
        if (o == ui->cboCliente && ui->cboCliente->count() > 0) ui->cboCliente->setCurrentRow(0);
    }
    if (e->type() == QEvent::FocusOut) {
        if (o == ui->txtCodigo) runGuarded([this] { codigoLostFocus(); });
        if (o == ui->cboCliente && ui->cboCliente->isVisible() && ui->cboCliente->currentItem()) tomarDeLista();
    }
    // Searching on release rather than on press means the box already contains the character just
    // typed. An empty box runs no search, so the grid keeps its last rows.
    if (e->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const struct { QLineEdit* box; int tipo; } searches[] = {
            {ui->txtCod, PorCodigo}, {ui->txtBuscar, PorNombre}, {ui->Text2, PorDocumento}, {ui->txtDireccion, PorDireccion}};
        for (const auto& s : searches) {
            if (o != s.box) continue;
            if (ke->key() == Qt::Key_Down) ui->grdProd->setFocus();
            if (!s.box->text().isEmpty()) runGuarded([this, s] { buscar(s.tipo, s.box->text()); });
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmClientesBuscarPeriodo::abrirReporte(const QString& caption, bool cuentaCorriente)
{
    // The report is opened on the customer id alone, so the procedure that prepares its account
    // data has to run first.
    if (cuentaCorriente) CallProcedureExecute(QStringLiteral("RptCuentaCorrienteCliente"), {m_clienteId});
    WindowRegistry& reg = WindowRegistry::instance();
    if (!reg.isRegistered(QStringLiteral("frmAppShowReportById"))) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    reg.open(QStringLiteral("frmAppShowReportById"), false,
             {{"pasarParametros", m_clienteId}, {"strReportName", rptName}, {"strFormCaption", caption}},
             WindowRegistry::Show::Modal);
}

void frmClientesBuscarPeriodo::subButonAccion()
{
    if (m_clienteId == -1) {
        MsgBox(QStringLiteral("Seleccione un cliente"), vbInformation);
        return;
    }
    WindowRegistry& reg = WindowRegistry::instance();
    switch (vAccion) {
    case 6:
    case 8:
        // The window that opened the search reads the customer chosen once it closes.
        close();
        return;
    case 0:
        abrirReporte(QStringLiteral("Cuenta Corriente"), rptName == QLatin1String("rptVentasCtaCteCliente.rpt"));
        return;
    case 4:
        abrirReporte(QStringLiteral("Ficha de Cliente"), false);
        return;
    case 2:
    case 3:
        reg.open(QStringLiteral("frmClientesCargar"), false, {{"vAccion", vAccion}, {"intClienteId", m_clienteId}},
                 WindowRegistry::Show::Modal);
        // After the delete window closes the id may belong to a customer that is gone; starting
        // over sets it to -1 and empties the grid.
        if (vAccion == 3) initForm();
        return;
    default:
        return;
    }
}

} // namespace qv
