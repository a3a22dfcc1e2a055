/*
 * Lets the current user replace the password in one guarded sequence: required fields, current
 * password, equal new entries, then the change itself. Each failed step shows its message and
 * leaves the dialog open; only a result of 1 closes it as accepted.
 */
#include "login/frmUsuarioModificarPassword.h"
#include "core/WindowRegistry.h"
#include "core/MD5.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "login/LoginWindows.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "ui_frmUsuarioModificarPassword.h"

#include <QRegularExpressionValidator>

namespace qv {

frmUsuarioModificarPassword::frmUsuarioModificarPassword(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUsuarioModificarPassword>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // Character codes 48-57, 65-95 and 97-122: digits, capitals, "[\]^_" and small letters.
    auto* keys = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z\\[\\\\\\]\\^_a-z]*")), this);
    // One validator, owned by the dialog, serves both new-password boxes. The box for the current
    // password gets none, so a password with other characters can still be entered there.
    ui->txtNewPass->setValidator(keys);
    ui->txtReNewPass->setValidator(keys);
    connect(ui->Command3, &QPushButton::clicked, this, &frmUsuarioModificarPassword::Command3_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmUsuarioModificarPassword::~frmUsuarioModificarPassword() = default;

void frmUsuarioModificarPassword::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmUsuarioModificarPassword::initForm()
{
    m_sistema = std::make_unique<clsSistema>();
    ui->Label6->setText(CurrentUser().usuNomUsuario);
    ui->Label7->setText(CurrentUser().usrRoles);
}

void frmUsuarioModificarPassword::Command3_Click()
{
    runGuarded([this] {
        clsMainFunctions& f = MainFunctions();
        // The checks run in the order of the boxes, and a return leaves only the lambda, so the
        // first failure ends the attempt.
        if (!f.ValidarTxt(ui->txtPassword, QStringLiteral("Password"))) return;
        if (!f.ValidarTxt(ui->txtNewPass, QStringLiteral("Nuevo Password"))) return;
        if (!f.ValidarTxt(ui->txtReNewPass, QStringLiteral("Re Ingrese Password"))) return;
        if (!m_sistema) m_sistema = std::make_unique<clsSistema>();
        MD5 md5;
        // login expects the MD5 hex digest, whereas CambiarPassword below is given both passwords
        // as typed. Swapping the two forms would make the comparison fail.
        if (!m_sistema->login(CurrentUser().usuNomUsuario.trimmed(), md5.DigestStrToHexStr(ui->txtPassword->text()))) {
            MsgBox(QStringLiteral("La password ingresada es incorrecta"), vbCritical);
            return;
        }
        // The comparison is exact, so entries that differ only in upper and lower case are
        // refused.
        if (ui->txtNewPass->text() != ui->txtReNewPass->text()) {
            MsgBox(QStringLiteral("Las passwords ingresadas no son iguales"), vbCritical);
            return;
        }
        // The server checks the current password again and changes only the caller's own.
        const int rta = m_sistema->CambiarPassword(CurrentUser().usuUsuarioId, ui->txtNewPass->text(),
                                                   ui->txtPassword->text());
        if (rta == 1) {
            MsgBox(QStringLiteral("Password cambiada correctamente"), vbInformation);
            accept();
        } else if (rta == -1) {
            MsgBox(QStringLiteral("La password ingresada es incorrecta"), vbCritical);
        } else {
            // Code -20 has its own text and other codes ask clsUsuario. If that gives an empty
            // text, the number itself is shown: a result of 0 without a text ends in "Código de
            // error: 0".
            QString text = rta == -20 ? QStringLiteral("Sólo puede cambiar su propia password.") : clsUsuario::resultMessage(rta);
            if (text.isEmpty()) text = QStringLiteral("No se pudo cambiar la password. Código de error: ") + QString::number(rta);
            MsgBox(text, vbCritical);
        }
    });
}

} // namespace qv
