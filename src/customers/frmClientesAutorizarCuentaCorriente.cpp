/*
 * Connects a list of customers to four search boxes and to the customer entry form. The first show
 * creates the data object and fills the list; after that, key releases caught by the event filter
 * run the searches and record the box and type of the latest one. Opening a customer blocks until
 * the entry form closes, and the list is then read again from that record or, failing it, in full.
 * The data object does not exist before the first show, so nothing may search or refresh earlier.
 */
#include "customers/frmClientesAutorizarCuentaCorriente.h"
#include "ui_frmClientesAutorizarCuentaCorriente.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "customers/ListViewCliente.h"
#include "customers/clsAppClientesClientes.h"
#include "core/WindowRegistry.h"

#include <QKeyEvent>
#include <QTreeWidget>

namespace qv {

frmClientesAutorizarCuentaCorriente::frmClientesAutorizarCuentaCorriente(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmClientesAutorizarCuentaCorriente>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    for (QObject* o : {static_cast<QObject*>(ui->txtCod), static_cast<QObject*>(ui->txtBuscar),
                       static_cast<QObject*>(ui->Text2), static_cast<QObject*>(ui->txtDireccion),
                       static_cast<QObject*>(ui->lstClientes)})
        o->installEventFilter(this);
    connect(ui->lstClientes, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { abrirCliente(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where the Ui class and clsAppClientesClientes are complete types, because the
// unique_ptr members need that to delete them.
frmClientesAutorizarCuentaCorriente::~frmClientesAutorizarCuentaCorriente() = default;

void frmClientesAutorizarCuentaCorriente::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window can receive several show events; the flag keeps the columns from being added and
    // the list from being loaded again.
    if (m_loaded) return;
    m_loaded = true;
    applyUserSkin(this);
    m_cliente = std::make_unique<clsAppClientesClientes>();
    runGuarded([this] { m_cliente->IniciaListClientesAutorizar(ui->lstClientes); });
}

void frmClientesAutorizarCuentaCorriente::abrirCliente()
{
    if (ui->lstClientes->topLevelItemCount() == 0) return;
    const QTreeWidgetItem* it = ui->lstClientes->currentItem();
    // With no current row the first one is taken, so Enter works on a list where nothing has been
    // picked.
    if (!it) it = ui->lstClientes->topLevelItem(0);
    const int id = CLng(it->text(0));
    // The decision is taken in the customer's own record; the list then shows the accounts as
    // they stand, so that a decided account no longer reads "PENDIENTE".
    WindowRegistry::instance().open(QStringLiteral("frmClientesCargar"), false, {{"vAccion", 8}, {"intClienteId", id}},
                                    WindowRegistry::Show::Modal);
    refrescar();
}

void frmClientesAutorizarCuentaCorriente::refrescar()
{
    // The box is read as it stands now: if the user has since shortened "gar" to "ga", the full
    // list comes back. Its columns are cleared first because the loading method adds them again.
    if (m_buscadoEn && m_buscadoEn->text().size() >= 3) {
        m_cliente->setBusquedaDatosAutorizarLike(m_tipoBuscado, m_buscadoEn, ui->lstClientes);
        return;
    }
    clearListColumns(ui->lstClientes);
    m_cliente->IniciaListClientesAutorizar(ui->lstClientes);
}

bool frmClientesAutorizarCuentaCorriente::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o == ui->lstClientes) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            runGuarded([this] { abrirCliente(); });
            return true;
        }
    }
    // On release the box already holds the new character, which it would not on press. Down moves
    // to the list, yet the search still runs. With fewer than 3 characters the list and the
    // recorded search stay as they were.
    if (e->type() == QEvent::KeyRelease) {
        const struct { QLineEdit* box; int tipo; } searches[] = {
            {ui->txtCod, 1}, {ui->txtBuscar, 3}, {ui->Text2, 4}, {ui->txtDireccion, 5}};
        for (const auto& s : searches) {
            if (o != s.box) continue;
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) ui->lstClientes->setFocus();
            if (s.box->text().size() >= 3) {
                m_buscadoEn = s.box;
                m_tipoBuscado = s.tipo;
                runGuarded([this, s] { m_cliente->setBusquedaDatosAutorizarLike(s.tipo, s.box, ui->lstClientes); });
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
