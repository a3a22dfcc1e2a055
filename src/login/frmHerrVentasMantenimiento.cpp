/*
 * Lists the users with a check box each, filled at the first show, and turns every change of a box
 * into a question and, on a yes, a store call. A box whose change is declined or not stored goes
 * back to its former state, so the list keeps matching the stored data.
 */
#include "login/frmHerrVentasMantenimiento.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "login/LoginWindows.h"
#include "login/clsUsuario.h"
#include "ui_frmHerrVentasMantenimiento.h"

#include <QSignalBlocker>

namespace qv {

frmHerrVentasMantenimiento::frmHerrVentasMantenimiento(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmHerrVentasMantenimiento>())
{
    ui->setupUi(this);
    connect(ui->lstUsuarios, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { lstUsuarios_ItemCheck(item); });
}

frmHerrVentasMantenimiento::~frmHerrVentasMantenimiento() = default;

void frmHerrVentasMantenimiento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmHerrVentasMantenimiento::initForm()
{
    // Setting the boxes while filling raises itemChanged, which would ask the question for rows
    // nobody clicked.
    const QSignalBlocker block(ui->lstUsuarios);
    MainFunctions().llenaLstView(ui->lstUsuarios, QStringLiteral("getUserLista"), QVariant(), QStringLiteral("usuRegEditable"));
}

void frmHerrVentasMantenimiento::lstUsuarios_ItemCheck(QTreeWidgetItem* item)
{
    const bool ticked = item->checkState(0) == Qt::Checked;
    // Flips the box back with signals blocked; otherwise the flip would count as a new change and
    // ask the opposite question.
    auto putBack = [&] {
        const QSignalBlocker block(ui->lstUsuarios);
        item->setCheckState(0, ticked ? Qt::Unchecked : Qt::Checked);
    };
    const QString question = ticked ? QStringLiteral("Desea habilitar este usuario") : QStringLiteral("Desea deshabilitar este usuario");
    if (MsgBox(question, vbYesNo) != vbYes) {
        putBack();
        return;
    }
    // Stays false if the store call throws, so a failure and a rejected result both end in
    // putBack.
    bool stored = false;
    runGuarded([&] { stored = checkAdminResult(CurrentUser().setEstadoEditarRenglon(ticked ? 1 : 0, ListViewItemId(item))); });
    if (!stored) putBack();
}

} // namespace qv
