/*
 * Asks for name and password, opens the database connections with them and then has clsSistema
 * check the user. Success loads and publishes the current user and closes the dialog; a wrong
 * login leaves it open for another try, and a connection error closes it. The caller learns which
 * case it was from the outcome.
 */
#include "login/frmLogIn.h"
#include "core/AppPaths.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/MD5.h"
#include "core/MessageBox.h"
#include "core/modConect.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "ui_frmLogIn.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace qv {

frmLogIn::frmLogIn(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmLogIn>()), m_sistema(new clsSistema)
{
    ui->setupUi(this);
    txtUser = ui->txtUser;
    txtPass = ui->txtPass;
    cmdLogIn = ui->cmdLogIn;
    cmdCancel = ui->cmdCancel;

    txtUser->installEventFilter(this);
    txtPass->installEventFilter(this);
    installEnterAsTab(this);

    connect(cmdLogIn, &QPushButton::clicked, this, &frmLogIn::cmdLogIn_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmLogIn::~frmLogIn() { delete m_sistema; }

// The selection waits for a zero timer because a mouse click gives the focus first and then places
// the cursor, which would undo an immediate selectAll. The event itself is passed on.
bool frmLogIn::eventFilter(QObject* obj, QEvent* ev)
{
    // Each text box selects its whole text when it gets the focus.
    if (ev->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(obj)) QTimer::singleShot(0, e, &QLineEdit::selectAll);
    return QDialog::eventFilter(obj, ev);
}

void frmLogIn::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    if (QScreen* sc = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(sc->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frmLogIn::cmdLogIn_Click()
{
    m_outcome = NotLogged;
    ReadServerSettings(programPath(QStringLiteral("Quelvorant.ini")));
    // The typed name and digest go in after the server settings are read and before the
    // connections open, since OpenConnections works from these shared settings.
    ConnectionSettingsType& s = ConnectionSettings();
    s.user = txtUser->text();
    MD5 md5;
    s.password = md5.DigestStrToHexStr(txtPass->text());

    try {
        OpenConnections();
        if (m_sistema->login(txtUser->text(), s.password)) {
            m_outcome = Accepted;
            // An Error thrown from here on still reaches the catch below, which replaces Accepted
            // with ConnectionFailed.
            CurrentUser().loadByUserPass(txtUser->text(), s.password);
            publishCurrentUser();
            done(QDialog::Accepted);
            return;
        }
    } catch (const Error& e) {
        // A server that refuses the account or cannot be reached ends the program.
        MsgBox(e.text(), vbCritical);
        m_outcome = ConnectionFailed;
        done(QDialog::Rejected);
        return;
    }
    MsgBox(QStringLiteral("loging Incorrecto"), vbOKOnly, QStringLiteral("Sistema de Gestión de Biblioteca"));
}

} // namespace qv
