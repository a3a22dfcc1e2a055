/*
 * Finds a customer by code, name, document or address and then acts on the one chosen. The choice
 * can come from the grid, the code box or the name box's list, and all of them end in m_clienteId,
 * where -1 means none. vAccion, which must be set before the first show, decides which buttons
 * appear and what subButonAccion does: open a report, open the entry form, or close so that the
 * opener can read the id. Searches and lookups catch their own errors and show them.
 */
#include "customers/frmClientesBuscar.h"
#include "ui_frmClientesBuscar.h"

#include "core/Error.h"
#include "core/EnterAsTab.h"
#include "core/ListaRapida.h"
#include "customers/ClientePorCodigo.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "core/WindowRegistry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

namespace qv {

namespace {
// The searches of the four boxes.
constexpr int BuscarPorCodigo = 1, BuscarPorNombre = 3, BuscarPorDocumento = 4, BuscarPorDireccion = 5;

// An Error carries its own number and description; other exceptions are shown with -1 and their
// text read in the local 8-bit encoding.
void reportError(const std::exception& e)
{
    if (auto* err = dynamic_cast<const Error*>(&e)) showError(err->number(), err->description());
    else showError(-1, QString::fromLocal8Bit(e.what()));
}
} // namespace

frmClientesBuscar::frmClientesBuscar(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmClientesBuscar>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    ui->cboCliente->setVisible(false);
    ui->grdProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->grdProd->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->grdProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    installEnterAsTab(this);

    const struct { QLineEdit* box; int tipo; } searches[] = {
        {ui->txtCod, BuscarPorCodigo}, {ui->txtBuscar, BuscarPorNombre},
        {ui->Text2, BuscarPorDocumento}, {ui->txtDireccion, BuscarPorDireccion}};
    for (const auto& s : searches) s.box->installEventFilter(this);
    for (QObject* o : {static_cast<QObject*>(ui->txtCliente), static_cast<QObject*>(ui->txtCodigo),
                       static_cast<QObject*>(ui->cboCliente), static_cast<QObject*>(ui->grdProd)})
        o->installEventFilter(this);

    // One click only records the customer, and a double click also carries out the window's
    // action. In the modes that hand a customer back, that action closes the window.
    connect(ui->grdProd, &QAbstractItemView::clicked, this, [this] { elegirFila(false); });
    connect(ui->grdProd, &QAbstractItemView::doubleClicked, this, [this] { elegirFila(true); });
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        ui->txtCodigo->setText(QString::number(it->data(Qt::UserRole).toInt()));
        ui->txtCliente->setText(it->text());
        m_clienteId = it->data(Qt::UserRole).toInt();
    }, [this] { m_clienteId = -1; });
    enterPropio(ui->grdProd);
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, &frmClientesBuscar::subButonAccion);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmClientesBuscar::~frmClientesBuscar() = default;

// Runs the search modally and returns the chosen customer's id, or -1 when the window no longer
// exists afterwards. It blocks until the window closes.
int frmClientesBuscar::elegir(int vAccion)
{
    WindowRegistry& reg = WindowRegistry::instance();
    // The window may be destroyed while the modal loop runs. The QPointer then turns null, which
    // the test after show() relies on before it reads the property.
    QPointer<QWidget> w = reg.isRegistered(QStringLiteral("frmClientesBuscar")) ? reg.create(QStringLiteral("frmClientesBuscar"))
                                                                               : new frmClientesBuscar;
    // Applied before showing, because the first show event runs initForm, which reads vAccion to
    // choose the buttons.
    WindowRegistry::applySettings(w, {{"vAccion", vAccion}});
    reg.show(w, WindowRegistry::Show::Modal);
    if (!w) return -1;
    const int id = w->property("ClienteID").toInt();
    // The window is deleted here only after its id has been copied out.
    delete w.data();
    return id;
}

void frmClientesBuscar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_loaded) {
        m_loaded = true;
        initForm();
    }
    ui->txtCod->setFocus();
}

void frmClientesBuscar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Coming back to this window, from a report for instance, puts the cursor in the code search
    // box again, ready for the next search.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ui->txtCod->setFocus();
}

// Only the shared instance is deleted from here; one created by elegir still has to answer for its
// id. deleteLater postpones the deletion until control is back in the event loop, so the close
// handling can finish first.
void frmClientesBuscar::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // The shared instance is discarded when it closes; a new one starts afresh.
    if (WindowRegistry::instance().existingShared(QStringLiteral("frmClientesBuscar")) == this) deleteLater();
}

// Runs at the first show and again after action 3. It forgets the chosen customer and empties the
// grid, so a further action needs a new choice.
void frmClientesBuscar::initForm()
{
    ui->txtCodigo->setText(QStringLiteral("0"));
    m_clienteId = -1;
    const bool handBack = vAccion == 6 || vAccion == 7 || vAccion == 8 || vAccion == 9 || vAccion == 10 || vAccion == 14;
    // Each mode shows one of the four buttons: import for handing back, print for 0 and 4, edit
    // for 2, delete for 3. Another value of vAccion leaves them as the form's design has them.
    if (handBack || vAccion == 0 || vAccion == 2 || vAccion == 3 || vAccion == 4) {
        ui->cmdImport->setVisible(handBack);
        ui->cmdImprimir->setVisible(vAccion == 0 || vAccion == 4);
        ui->cmdEditar->setVisible(vAccion == 2);
        ui->cmdEliminar->setVisible(vAccion == 3);
    }
    m_cliente = std::make_unique<clsAppClientesClientes>();
    // An impossible name lays the grid out with its columns and no customer.
    buscar(BuscarPorNombre, QStringLiteral("zzzzzzzzzzzzzzzzzzzzzz"));
}

void frmClientesBuscar::buscar(int tipo, const QString& texto)
{
    try {
        m_cliente->setBusquedaDatosLike(2, tipo, texto, ui->grdProd);
        // The widths are set after each fill, since the grid has its columns only once a search
        // has been run. An exception from the search is shown here and does not travel on into
        // Qt's event handling.
        ui->grdProd->setColumnWidth(0, 70);
        ui->grdProd->setColumnWidth(1, 300);
        ui->grdProd->setColumnWidth(2, 120);
        ui->grdProd->horizontalHeader()->setStretchLastSection(true);
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void frmClientesBuscar::elegirFila(bool actuar)
{
    // With no current row nothing happens and the earlier choice stands. Otherwise the id is read
    // from column 0, which must therefore remain the customer's code.
    const QModelIndex cur = ui->grdProd->currentIndex();
    if (!cur.isValid()) return;
    m_clienteId = CLng(ui->grdProd->model()->index(cur.row(), 0).data());
    if (actuar) subButonAccion();
}

// Takes the current entry of the name list when the focus leaves it, setting the same three values
// as the callback given to clienteEnCajas, and then hides the list.
void frmClientesBuscar::quickChoice()
{
    const QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) return;
    ui->txtCliente->setText(it->text());
    ui->txtCodigo->setText(QString::number(it->data(Qt::UserRole).toInt()));
    m_clienteId = it->data(Qt::UserRole).toInt();
    ui->cboCliente->setVisible(false);
}

void frmClientesBuscar::codigoLostFocus()
{
    const QString t = ui->txtCodigo->text().trimmed();
    bool ok = false;
    const int id = t.toInt(&ok);
    // An empty, non-numeric or out-of-range code resets the boxes and the choice without a query:
    // "12a" puts "0" back and leaves no customer.
    if (!ok || !IsNumeric(t)) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_clienteId = -1;
        ui->txtCliente->clear();
        return;
    }
    try {
        // The lookup receives the trimmed text, while the id kept is the one in the row returned.
        // If the call fails, the error is shown and the earlier choice and name are left as they
        // were.
        Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {t});
        if (rs.RecordCount() == 0) {
            m_clienteId = -1;
            ui->txtCodigo->setText(QStringLiteral("0"));
            ui->txtCliente->clear();
            return;
        }
        rs.MoveFirst();
        ui->txtCliente->setText(CStr(rs["cliNombre"]).trimmed());
        m_clienteId = CLng(rs["cliClienteId"]);
        Q_UNUSED(id);
    } catch (const std::exception& e) {
        reportError(e);
    }
}

bool frmClientesBuscar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o == ui->txtBuscar) {
        // Single and double quotes typed in the name search are swallowed at the key press, so
        // they do not enter the text and the search on release does not see them.
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t == QLatin1String("'") || t == QLatin1String("\"")) return true;
    }
    if (e->type() == QEvent::KeyPress && o == ui->grdProd) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            elegirFila(true);
            // If the action has closed the window, the key is consumed here and does not go on to
            // a hidden grid; otherwise it continues to the default handling.
            return !ui->grdProd->isVisible(); // the window may have closed
        }
    }
    if (e->type() == QEvent::FocusIn) {
        // The selection is queued because a mouse press that gives the focus goes on to place the
        // cursor, which would undo a selection made at once.
        if (o == ui->txtBuscar || o == ui->txtCliente || o == ui->txtCodigo)
            QMetaObject::invokeMethod(o, "selectAll", Qt::QueuedConnection);
        if (o == ui->cboCliente && ui->cboCliente->count() > 0 && ui->cboCliente->currentRow() < 0)
            ui->cboCliente->setCurrentRow(0);
    }
    if (e->type() == QEvent::FocusOut) {
        if (o == ui->txtCodigo) codigoLostFocus();
        // Leaving the name list while it is open accepts its current entry, or just hides it when
        // there is none. A list already hidden is ignored, so a choice made earlier is not taken
        // twice.
        if (o == ui->cboCliente && ui->cboCliente->isVisible()) {
            if (ui->cboCliente->currentItem()) quickChoice();
            else ui->cboCliente->setVisible(false);
        }
    }
    if (e->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const struct { QObject* box; int tipo; } searches[] = {
            {ui->txtCod, BuscarPorCodigo}, {ui->txtBuscar, BuscarPorNombre},
            {ui->Text2, BuscarPorDocumento}, {ui->txtDireccion, BuscarPorDireccion}};
        for (const auto& s : searches) {
            if (o != s.box) continue;
            if (ke->key() == Qt::Key_Down) ui->grdProd->setFocus();
            const QString t = static_cast<QLineEdit*>(o)->text();
            // A single character is enough to search here. Emptying the box runs nothing, so the
            // last results stay in the grid.
            if (!t.isEmpty()) buscar(s.tipo, t);
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmClientesBuscar::abrirReporte(const QString& caption, bool cuentaCorriente)
{
    WindowRegistry& reg = WindowRegistry::instance();
    if (!reg.isRegistered(QStringLiteral("frmAppShowReportById"))) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    try {
        // For the account report the procedure runs for this customer before the viewer opens.
        // Both steps share one try block, so if it fails the report is not opened.
        if (cuentaCorriente) CallProcedureExecute(QStringLiteral("RptCuentaCorrienteCliente"), {m_clienteId});
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", m_clienteId}, {"strReportName", rptName}, {"strFormCaption", caption}},
                 WindowRegistry::Show::Modal);
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void frmClientesBuscar::subButonAccion()
{
    // Stops each action, handing back included, until a customer is chosen. A user who wants to
    // leave without one uses the exit button, which closes the window directly.
    if (m_clienteId == -1) {
        MsgBox(QStringLiteral("Seleccione un cliente"), vbInformation);
        return;
    }
    WindowRegistry& reg = WindowRegistry::instance();
    switch (vAccion) {
    // Handing back: the opener reads ClienteID once the window has closed.
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 14:
        close();
        return;
    case 0:
        // Only the report with this exact name needs the account procedure run first; another
        // report set in rptName opens directly.
        abrirReporte(QStringLiteral("Cuenta Corriente"), rptName == QLatin1String("rptVentasCtaCteCliente.rpt"));
        return;
    case 4:
        abrirReporte(QStringLiteral("Ficha de Cliente"), false);
        return;
    // Both modes open the same entry form and pass vAccion on, so that form knows which of the two
    // it is serving.
    case 2:
    case 3:
        try {
            reg.open(QStringLiteral("frmClientesCargar"), true, {{"vAccion", vAccion}, {"intClienteId", m_clienteId}},
                     WindowRegistry::Show::Modal);
        } catch (const std::exception& e) {
            reportError(e);
        }
        // After action 3 the choice and the grid are reset, so the customer just handled is no
        // longer selected. This also happens when opening the form failed and the error was shown.
        // After action 2 the choice is kept.
        if (vAccion == 3) initForm();
        return;
    default:
        return;
    }
}

} // namespace qv
