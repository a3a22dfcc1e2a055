/*
 * Lets the user pick a customer by code or name, then records its mail for web access and, if
 * ticked, has the web shop send out the account. The choice is held in m_clienteId, where -1 means
 * none; the code box, the name box and the list all write to it, and mostrarCliente brings the
 * boxes in line. aceptar runs the checks in order, stores the data and calls enviar for the post.
 * Progress appears as rows in ListView1, added by agregarPaso and rewritten with each outcome.
 */
#include "customers/frmClientesGenerarEnviarCuentaWEB.h"
#include "ui_frmClientesGenerarEnviarCuentaWEB.h"

#include "core/WindowRegistry.h"
#include "core/ListaRapida.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "customers/ListViewCliente.h"
#include "customers/WebShopClient.h"
#include "customers/clsAppClientesClientes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTreeWidget>

namespace qv {

namespace {
// Stored as item data in cboServicio and compared in aceptar; 0 is taken by the placeholder entry,
// so a service must not use it.
constexpr int ServicioWeb = 1, ServicioExpress = 2;
} // namespace

frmClientesGenerarEnviarCuentaWEB::frmClientesGenerarEnviarCuentaWEB(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmClientesGenerarEnviarCuentaWEB>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    ui->cboCliente->setVisible(false);
    ui->cboServicio->addItem(QStringLiteral("-- Seleccione un Servicio --"), 0);
    ui->cboServicio->addItem(QStringLiteral("TOLDA WEB"), ServicioWeb);
    ui->cboServicio->addItem(QStringLiteral("TOLDA EXPRESS"), ServicioExpress);
    installEnterAsTab(this);
    for (QObject* o : {static_cast<QObject*>(ui->txtCodigo), static_cast<QObject*>(ui->txtCliente),
                       static_cast<QObject*>(ui->cboCliente), static_cast<QObject*>(ui->txtUsuario)})
        o->installEventFilter(this);
    // The name box: the list takes the customer it reaches; the name typed over, no customer
    // and not its mail.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { elegirDeLista(false); }); }, [this] {
                       m_clienteId = -1;
                       ui->txtUsuario->clear();
                   });
    connect(ui->cbmBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { aceptar(); }); });
    // Closing releases the window, so nothing entered here carries over to the next opening.
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmClientesGenerarEnviarCuentaWEB::~frmClientesGenerarEnviarCuentaWEB() = default;

void frmClientesGenerarEnviarCuentaWEB::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    applyUserSkin(this);
    initForm();
}

void frmClientesGenerarEnviarCuentaWEB::initForm()
{
    ui->txtCodigo->setText(QStringLiteral("0"));
    m_clienteId = -1;
    m_cliente = std::make_unique<clsAppClientesClientes>();
    ui->cboServicio->setCurrentIndex(0);
    m_cliente->IniciaListEnviarCuentaMail(ui->ListView1);
}

QString frmClientesGenerarEnviarCuentaWEB::generatePassword()
{
    static const QString chars = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString p;
    for (int i = 0; i < 8; ++i) p += chars.at(int(QRandomGenerator::system()->bounded(quint32(chars.size()))));
    return p;
}

// --- Choosing the customer --------------------------------------------------------------------

void frmClientesGenerarEnviarCuentaWEB::mostrarCliente()
{
    // With no customer the code returns to 0 and the name is emptied, but the mail box is left
    // alone.
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        ui->txtCliente->setText(CStr(rs["cliNombre"]).trimmed());
        // A null mail empties the box, so the mail of the customer chosen before does not stay
        // beside the new name.
        ui->txtUsuario->setText(rs["cliEmail"].isNull() ? QString() : CStr(rs["cliEmail"]).trimmed());
    }
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

// Turns the typed code into a customer when the box loses focus. A code that clientePorCodigo
// answers with -1 ends in the empty state, with 0 shown in the box.
void frmClientesGenerarEnviarCuentaWEB::codigoLostFocus()
{
    const QString t = ui->txtCodigo->text().trimmed();
    QString nombreCliente;
    m_clienteId = clientePorCodigo(t, &nombreCliente);
    if (m_clienteId != -1) ui->txtCliente->setText(nombreCliente);
    mostrarCliente();
}

// Takes over the customer of the current list row, whose id is in Qt::UserRole. Moving through the
// list calls it with ocultar false, so the list stays open; Enter passes true and hides it.
void frmClientesGenerarEnviarCuentaWEB::elegirDeLista(bool ocultar)
{
    const QListWidgetItem* it = ui->cboCliente->currentItem();
    // A list widget can have a current row that is not selected; that counts as no choice.
    if (!it || !it->isSelected()) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_clienteId = -1;
    } else {
        m_clienteId = it->data(Qt::UserRole).toInt();
        ui->txtCodigo->setText(QString::number(m_clienteId));
        ui->txtCliente->setText(it->text());
        mostrarCliente();
    }
    if (ocultar) ui->cboCliente->setVisible(false);
}

bool frmClientesGenerarEnviarCuentaWEB::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Queued so that the selection happens after the event that gave the focus; a mouse press
        // handled afterwards would otherwise place the cursor and drop the selection.
        if (o == ui->txtCodigo || o == ui->txtCliente || o == ui->txtUsuario)
            QMetaObject::invokeMethod(o, "selectAll", Qt::QueuedConnection);
        // Gives keyboard users a starting row when the list is entered with none current.
        if (o == ui->cboCliente && ui->cboCliente->count() > 0 && ui->cboCliente->currentRow() < 0)
            ui->cboCliente->setCurrentRow(0);
    }
    if (e->type() == QEvent::FocusOut && o == ui->txtCodigo) runGuarded([this] { codigoLostFocus(); });
    if (e->type() == QEvent::KeyPress && o == ui->cboCliente) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) runGuarded([this] { elegirDeLista(true); });
        // Return carries the text "\r", so after choosing it also moves focus to the name box, as
        // letters do, and the key goes no further. Arrow keys carry no text and reach the list,
        // which moves its row.
        if (!ke->text().isEmpty()) {
            ui->txtCliente->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// --- Aceptar ----------------------------------------------------------------------------------

QTreeWidgetItem* frmClientesGenerarEnviarCuentaWEB::agregarPaso(const QString& texto)
{
    QTreeWidgetItem* it = addListRow(ui->ListView1, QString(), {QString(), texto});
    // Paints the new row before the caller starts blocking work. User input is held back, so a
    // second click on the button cannot start aceptar again in the middle of a run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return it;
}

// Checks the customer, mail, price list, connection, mail ownership and service in that order,
// each failure ending the run with a message. setDatosWeb is the first call that stores anything,
// so it has to stay below all of these checks.
void frmClientesGenerarEnviarCuentaWEB::aceptar()
{
    if (m_clienteId == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    if (!MainFunctions().ValidarTxt(ui->txtUsuario, QStringLiteral("MAIL"))) return;
    // The service paths are appended directly, starting with "exe/", so the parameter value must
    // end in a slash.
    const QString base = CStr(MainFunctions().getValorParametro(QStringLiteral("STR_URL_WEB"))).trimmed();
    if (m_cliente->getListaByCliente(m_clienteId) == 0) {
        MsgBox(QStringLiteral("EL CLIENTE NO TIENE LISTA DE PRECIOS ASIGNADA"), vbCritical);
        return;
    }
    const WebShopClient web(CStr(MainFunctions().getValorParametro(QStringLiteral("STR_CA_WEB"))).trimmed());
    QString motivo;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool alcanzable = web.checkConnection(base, &motivo);
    // Restored before any message box, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!alcanzable) {
        MsgBox(QStringLiteral("No se puede acceder a los servicios de Electricidad Tolda SRL. Verifique su conexión a Internet"),
               vbInformation);
        return;
    }
    ui->ListView1->clear();
    const QString mail = ui->txtUsuario->text();
    // Any result other than 0 means that the mail already belongs to a different customer.
    if (m_cliente->validarExisteCuenta(m_clienteId, mail) != 0) {
        MsgBox(QStringLiteral("LA CUENTA ") + mail + QStringLiteral(" PERTENECE A OTRO CLIENTE EN EL SISTEMA"), vbCritical);
        return;
    }
    const int servicio = ui->cboServicio->currentData().toInt();
    if (servicio == 0) {
        MsgBox(QStringLiteral("Seleccione un servicio"), vbCritical);
        return;
    }
    QTreeWidgetItem* paso = agregarPaso(QStringLiteral("ACTUALIZANDO CLIENTE..."));
    paso->setText(1, m_cliente->setDatosWeb(m_clienteId, mail) > 0 ? QStringLiteral("CLIENTE ACTUALIZADO")
                                                                  : QStringLiteral("ERROR AL ACTUALIZAR EL CLIENTE"));
    if (servicio == ServicioWeb) {
        // Without Check1 the web service only updates the customer's data and nothing is posted.
        if (ui->Check1->isChecked())
            enviar(base + QStringLiteral("exe/cliente/enviarcuenta"), "cliClienteId=" + QByteArray::number(m_clienteId));
    } else if (servicio == ServicioExpress) {
        // Check2 creates and stores a new password, Check1 sends the account, and either can be
        // ticked alone. The password comes first because the sending part reads it back through
        // m_cliente.
        if (ui->Check2->isChecked()) {
            QString password;
            // bounded(10) gives 0 to 9, and each draw becomes one character, so leading zeros
            // survive: 0, 4, 7, 1, 0, 9 gives "047109".
            for (int i = 0; i < 6; ++i) password += QChar(u'0' + int(QRandomGenerator::system()->bounded(10)));
            m_cliente->updateCuentaExpress(m_clienteId, password);
        }
        if (!ui->Check1->isChecked()) return;
        // Needed when Check2 is not ticked: sending then depends on a password stored earlier.
        if (m_cliente->getPassMobil(m_clienteId).isEmpty()) {
            MsgBox(QStringLiteral("LA CUENTA ") + mail + QStringLiteral(" NO TIENE PASSWORD GENERADO"), vbCritical);
            return;
        }
        enviar(base + QStringLiteral("exe/cliente/enviarcuentaexpress"), m_cliente->getDataFormatPost(m_clienteId).toLatin1());
    }
}

// Posts the body and waits for the answer. The row is added first so the user sees the step during
// the wait; its text is then replaced according to r.ok(), and a failure also shows r.error.
void frmClientesGenerarEnviarCuentaWEB::enviar(const QString& url, const QByteArray& body)
{
    QTreeWidgetItem* paso = agregarPaso(QStringLiteral("ENVIANDO INFORMACION AL CLIENTE"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WebShopClient web(CStr(MainFunctions().getValorParametro(QStringLiteral("STR_CA_WEB"))).trimmed());
    const WebShopAnswer r = web.post(url, body);
    QApplication::restoreOverrideCursor();
    if (r.ok()) {
        paso->setText(1, QStringLiteral("INFORMACIÓN ENVIADA AL CLIENTE..."));
        return;
    }
    // The web shop did not take the account: say so instead of reporting it as sent.
    paso->setText(1, QStringLiteral("ERROR AL ENVIAR LA INFORMACIÓN AL CLIENTE"));
    MsgBox(QStringLiteral("No se pudo enviar la información al cliente (%1).").arg(r.error), vbCritical);
}

} // namespace qv
