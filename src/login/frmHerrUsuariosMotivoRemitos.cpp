/*
 * Shows two checkable lists of delivery-note reasons, incoming and outgoing, with the user's
 * granted ones ticked, and stores both lists together. The first show fills them for vUsuarioId,
 * which must be set by then. Ticks live only in the lists until Command3 sends them; leaving
 * through cmdSalir stores nothing.
 */
#include "login/frmHerrUsuariosMotivoRemitos.h"
#include "core/clsMainFunctions.h"
#include "login/LoginWindows.h"
#include "ui_frmHerrUsuariosMotivoRemitos.h"

namespace qv {

namespace {
void tickAll(QListWidget* lst, Qt::CheckState state)
{
    for (int i = 0; i < lst->count(); ++i) lst->item(i)->setCheckState(state);
}
}

frmHerrUsuariosMotivoRemitos::frmHerrUsuariosMotivoRemitos(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmHerrUsuariosMotivoRemitos>())
{
    ui->setupUi(this);
    // Command1 and Command2 tick and untick the incoming list; Command5 and Command4 do the same
    // for the outgoing one.
    connect(ui->Command1, &QPushButton::clicked, this, [this] { tickAll(ui->lstMotivosIngresos, Qt::Checked); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { tickAll(ui->lstMotivosIngresos, Qt::Unchecked); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { tickAll(ui->lstMotivosEgresos, Qt::Checked); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { tickAll(ui->lstMotivosEgresos, Qt::Unchecked); });
    connect(ui->Command3, &QPushButton::clicked, this, &frmHerrUsuariosMotivoRemitos::Command3_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmHerrUsuariosMotivoRemitos::~frmHerrUsuariosMotivoRemitos() = default;

void frmHerrUsuariosMotivoRemitos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmHerrUsuariosMotivoRemitos::initForm()
{
    m_usuario.load(vUsuarioId);
    // Type 0 fetches the incoming reasons and type 1 the outgoing ones.
    for (auto [lst, tipo] : {std::pair{ui->lstMotivosIngresos, 0}, std::pair{ui->lstMotivosEgresos, 1}}) {
        MainFunctions().llenaLst(lst, QStringLiteral("getMotivosRemitosByTipo"), QVariantList{tipo});
        for (int i = 0; i < lst->count(); ++i) {
            lst->item(i)->setFlags(lst->item(i)->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only for an item that has a check state, so the flag alone
            // would not show one.
            lst->item(i)->setCheckState(Qt::Unchecked);
        }
    }
    // The user's grants are applied last, since the loop above would untick them.
    m_usuario.loadMotivoOtrosRemitoByUserId(vUsuarioId, ui->lstMotivosIngresos);
    m_usuario.loadMotivoOtrosRemitoByUserId(vUsuarioId, ui->lstMotivosEgresos);
}

void frmHerrUsuariosMotivoRemitos::Command3_Click()
{
    runGuarded([this] {
        const QString ingreso = MainFunctions().GeneraXMLFromLst(ui->lstMotivosIngresos);
        const QString egreso = MainFunctions().GeneraXMLFromLst(ui->lstMotivosEgresos);
        // On a failure the message has been shown and the form stays open with its ticks.
        if (!checkAdminResult(m_usuario.updateMotivoOtrosRemito(vUsuarioId, ingreso, egreso))) return;
        accept();
    });
}

} // namespace qv
