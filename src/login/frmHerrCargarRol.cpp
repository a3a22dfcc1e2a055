/*
 * Lets the user name a role and tick the task-board panels it shows, then stores both through
 * CurrentUser(). The opener sets vAccion, intMarcaId and, for a change, the name before the first
 * show, because that show fills the list and reads them. Saving turns the ticks into XML; a new
 * role leaves the form open and refilled, while a changed one closes it.
 */
#include "login/frmHerrCargarRol.h"
#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/LoginWindows.h"
#include "login/clsUsuario.h"
#include "ui_frmHerrCargarRol.h"

namespace qv {

frmHerrCargarRol::frmHerrCargarRol(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmHerrCargarRol>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, &frmHerrCargarRol::cmdGuardar_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmHerrCargarRol::~frmHerrCargarRol() = default;

QString frmHerrCargarRol::nombre() const { return ui->txtNombre->text(); }
void frmHerrCargarRol::setNombre(const QString& text) { ui->txtNombre->setText(text); }

void frmHerrCargarRol::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag is set before loading, so showing the form again does not refill the list and lose
    // ticks.
    if (!m_loaded) {
        m_loaded = true;
        runGuarded([this] { initForm(); });
    }
    ui->txtNombre->setFocus();
}

void frmHerrCargarRol::initForm()
{
    MainFunctions().llenaLst(ui->lstTaskboard, QStringLiteral("getHerrTaskboard"));
    for (int i = 0; i < ui->lstTaskboard->count(); ++i) {
        QListWidgetItem* it = ui->lstTaskboard->item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Runs after the loop above, which would otherwise clear the role's ticks.
    if (vAccion == 2) setLstTaskBoardByRolId(intMarcaId, ui->lstTaskboard);
}

void frmHerrCargarRol::setLstTaskBoardByRolId(int intRolId, QListWidget* lst)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getHerrTaskboardByRolId"), {intRolId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int id = CLng(rs.value(0));
        for (int i = 0; i < lst->count(); ++i)
            if (lst->item(i)->data(Qt::UserRole).toInt() == id) lst->item(i)->setCheckState(Qt::Checked);
    }
}

QString frmHerrCargarRol::RolePanelsXml() const
{
    QString rows;
    for (int i = 0; i < ui->lstTaskboard->count(); ++i) {
        const QListWidgetItem* it = ui->lstTaskboard->item(i);
        if (it->checkState() != Qt::Checked) continue;
        // Ticked panels 3 and 7 give <ROOT><File  ImpID="3"  /><File  ImpID="7"  /></ROOT>. The
        // save counts panels by searching for "<File ", so a change to this tag must be made there
        // too.
        rows += QStringLiteral("<File  ImpID=\"") + QString::number(it->data(Qt::UserRole).toInt()) + QStringLiteral("\"  />");
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

void frmHerrCargarRol::cmdGuardar_Click()
{
    runGuarded([this] {
        if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
        const QString xml = RolePanelsXml();
        const QString nombre = ui->txtNombre->text();
        // What was stored is said: the name and how many task-board panels the role shows.
        const int paneles = int(xml.count(QStringLiteral("<File ")));
        const QString guardado = QStringLiteral("Se guardó el rol «%1» con %2 panel%3 del tablero.")
                                     .arg(nombre.trimmed())
                                     .arg(paneles)
                                     .arg(paneles == 1 ? QString() : QStringLiteral("es"));
        if (vAccion == 1) {
            // Below 1 means nothing was stored and addRol has already shown why, so the form keeps
            // what was typed.
            if (CurrentUser().addRol(nombre, xml) < 1) return;
            MsgBox(guardado, vbInformation);
            MainFunctions().LimpiaCtlForm(this);
            markEscapeGuardClean(this);
            ui->txtNombre->setFocus();
            // Refills the panel list with no ticks, so the next role does not inherit those of the
            // one just saved.
            initForm();
        } else if (vAccion == 2) {
            if (CurrentUser().updateRol(intMarcaId, nombre, xml) < 1) return;
            MsgBox(guardado, vbInformation);
            markEscapeGuardClean(this);
            accept();
        }
    });
}

} // namespace qv
