/*
 * Shows the logged-in salesman his sales, cost and profitability for a date range once he has
 * typed his login again. cmdConsultar_Click runs its checks in order: the user must be a salesman,
 * the login must match the session's user and both dates must be readable. Then it calls the
 * procedure for the range and reads the figures through the user object.
 */
#include "sales/supervision/frmVentasPerformanceVendedor.h"
#include "ui_frmVentasPerformanceVendedor.h"

#include "core/MD5.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/modConect.h"
#include "login/clsSistema.h"
#include "login/clsUsuario.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/clsAppVentasComisiones.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace qv {

frmVentasPerformanceVendedor::frmVentasPerformanceVendedor(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasPerformanceVendedor>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The result boxes are included, so the keys handled in eventFilter move the focus through
    // them too.
    for (QLineEdit* t : {ui->txtUser, ui->txtPass, ui->txtFecDesde, ui->txtFecHasta, ui->txtVenta, ui->txtCosto, ui->txtRent})
        t->installEventFilter(this);
    connect(ui->cmdConsultar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdConsultar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasPerformanceVendedor::~frmVentasPerformanceVendedor() = default;

void frmVentasPerformanceVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Enter and the right arrow move on, the left arrow moves back.
bool frmVentasPerformanceVendedor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Right) {
            focusNextChild();
            // Returning true consumes the key. Otherwise Enter could also press the dialog's
            // default button, and an arrow would move the text cursor as well.
            return true;
        }
        if (k == Qt::Key_Left) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmVentasPerformanceVendedor::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    ui->txtFecDesde->setText(formatDate(firstOfMonth(hoy.year(), hoy.month())));
    ui->txtFecHasta->setText(formatDate(lastOfMonth(hoy.year(), hoy.month())));
    for (QLineEdit* t : {ui->txtVenta, ui->txtCosto, ui->txtRent}) t->setText(QStringLiteral("0"));
}

void frmVentasPerformanceVendedor::cmdConsultar_Click()
{
    clsUsuario& u = CurrentUser();
    if (u.usuVendedor == 0) {
        MsgBox(QStringLiteral("Su usuario no es vendedor"), vbCritical);
        return;
    }
    MD5 md5;
    clsSistema sistema;
    // The session's user id goes along with the typed login, which ties the check to the user who
    // is already logged in.
    if (!sistema.loginUserId(ui->txtUser->text(), md5.DigestStrToHexStr(ui->txtPass->text()), u.usuUsuarioId)) {
        // Zeroes the results so that figures from an earlier query do not stay on screen after a
        // failed login.
        for (QLineEdit* t : {ui->txtVenta, ui->txtCosto, ui->txtRent}) t->setText(QStringLiteral("0"));
        MsgBox(QStringLiteral("Loguin Incorrecto"), vbOKOnly);
        return;
    }
    QDate desde, hasta;
    // The second date is read only when the first one is valid, so one bad field is handled at a
    // time. The results keep their earlier values on this path.
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde) || !readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta))
        return;
    // Has to run before GetPerformance, which takes no dates: the range is passed only here.
    CallProcedureExecute(QStringLiteral("setVentasPerformanceVendedor"), {u.usuVendedor, toYmd(desde), toYmd(hasta), 14});
    Currency venta, costo, ventaCosto, renta;
    // Fills all four amounts by reference; ventaCosto is received but not displayed.
    u.GetPerformance(venta, costo, ventaCosto, renta);
    ui->txtVenta->setText(clsAppVentasComisiones::numeroLista(venta));
    ui->txtCosto->setText(clsAppVentasComisiones::numeroLista(costo));
    ui->txtRent->setText(clsAppVentasComisiones::numeroLista(renta));
}

} // namespace qv
