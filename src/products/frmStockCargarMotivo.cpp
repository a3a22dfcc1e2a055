/*
 * Shows one reason together with the users selected for it, and leaves loading, storing and
 * deleting to clsAppStock. The first show fills the user and role lists, and vAccion then decides
 * whether the stored reason is loaded and which button is seen. Role clicks only change the
 * selection in lstUsuarios, which is what a save turns into XML. The three public settings must be
 * in place before the first show, since initForm reads them.
 */
#include "products/frmStockCargarMotivo.h"
#include "ui_frmStockCargarMotivo.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/ProductForms.h"

namespace qv {

namespace {
void selectAll(QListWidget* lst, bool selected)
{
    for (int i = 0; i < lst->count(); ++i) lst->item(i)->setSelected(selected);
}
int checked(const QCheckBox* chk) { return chk->isChecked() ? 1 : 0; }
// The lists are multiple-selection lists, not check lists: the shared list text then reads
// the selection.
void selectionOnly(QListWidget* lst)
{
    for (int i = 0; i < lst->count(); ++i)
        lst->item(i)->setFlags(lst->item(i)->flags() & ~Qt::ItemIsUserCheckable);
}
} // namespace

frmStockCargarMotivo::frmStockCargarMotivo(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmStockCargarMotivo>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdEliminar, Picture::Delete);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runAction([this] { cmdEliminar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->lstRol, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { runAction([this, it] { lstRol_Click(it); }); });
    // Selecting from code raises no itemClicked, so this button marks the roles without touching
    // the users; lstRol_Click runs for real clicks only.
    connect(ui->Command1, &QPushButton::clicked, this, [this] { selectAll(ui->lstRol, true); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        selectAll(ui->lstRol, false);
        selectAll(ui->lstUsuarios, false);
    });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { selectAll(ui->lstUsuarios, true); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { selectAll(ui->lstUsuarios, false); });
}

frmStockCargarMotivo::~frmStockCargarMotivo() = default;

void frmStockCargarMotivo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmStockCargarMotivo::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStock>();
    MainFunctions().llenaLst(ui->lstUsuarios, QStringLiteral("getUserListaAll"));
    MainFunctions().llenaLst(ui->lstRol, QStringLiteral("getUserRolesList"));
    // The flags belong to the items, so this has to follow llenaLst, which creates them.
    selectionOnly(ui->lstUsuarios);
    selectionOnly(ui->lstRol);
    // Hiding does not take the box out of the save: cmdGuardar_Click still sends its state, which
    // is the loaded one for a stored reason.
    if (motIngresoEgreso == 0) ui->chkRetorno->hide();
    switch (vAccion) {
    case 1:
        ui->cmdEliminar->hide();
        ui->cmdGuardar->show();
        break;
    case 2:
        loadMotivo();
        ui->cmdEliminar->hide();
        ui->cmdGuardar->show();
        break;
    case 3:
        loadMotivo();
        ui->Frame1->setEnabled(false);
        ui->cmdEliminar->show();
        ui->cmdGuardar->hide();
        break;
    default:
        break;
    }
}

// Copies the stored reason into the boxes, where a number other than 0 means checked. It comes
// after the lists are filled, because the reason's users are marked among the items of
// lstUsuarios.
void frmStockCargarMotivo::loadMotivo()
{
    m_obj->loadMotivoOtrosRemito(motMotivoOtrosRemitoId);
    ui->txtDescripcion->setText(m_obj->motDescrip);
    ui->chkImpacta->setChecked(m_obj->motImpactaStock != 0);
    ui->chkRetorno->setChecked(m_obj->motRetorno != 0);
    ui->chkDeshabilita->setChecked(m_obj->motDeshabilitar != 0);
    m_obj->loadUsuarioMotivoOtrosRemito(motMotivoOtrosRemitoId, ui->lstUsuarios);
}

void frmStockCargarMotivo::cmdGuardar_Click()
{
    // The selection is read before the kind of save is chosen, as adding and changing both send
    // the same user list.
    const QString usuarios = MainFunctions().GeneraXMLFromLst(ui->lstUsuarios);
    if (vAccion == 1) {
        const int r = m_obj->addMotivoOtrosRemito(ui->txtDescripcion->text(), checked(ui->chkImpacta), motIngresoEgreso,
                                                  checked(ui->chkDeshabilita), checked(ui->chkRetorno), usuarios);
        // A refused save keeps the dialog and what was typed; the opener sees no new reason.
        if (!checkSaveResult(r, QStringLiteral("el motivo"))) return;
        motMotivoOtrosRemitoId = r;
        MsgBox(QStringLiteral("Motivo agregado"), vbInformation);
    } else if (vAccion == 2) {
        const int r = m_obj->updateMotivoOtrosRemito(motMotivoOtrosRemitoId, ui->txtDescripcion->text(),
                                                     checked(ui->chkImpacta), motIngresoEgreso,
                                                     checked(ui->chkDeshabilita), checked(ui->chkRetorno), usuarios);
        if (!checkSaveResult(r, QStringLiteral("el motivo"))) return;
        MsgBox(QStringLiteral("Motivo modificado"), vbInformation);
    }
    close();
}

// The result is tested by value: -1 means the reason is in use, a positive number that it was
// deleted, and -20 that the user lacks permission. Anything else, 0 included, is reported as a
// reason that no longer exists. The dialog closes after each of these answers.
void frmStockCargarMotivo::cmdEliminar_Click()
{
    const int r = m_obj->delMotivoOtrosRemito(motMotivoOtrosRemitoId, motIngresoEgreso);
    if (r == -1)
        MsgBox(QStringLiteral("No se puede eliminar el motivo, el motivo es utilizado en uno o mas remitos"), vbCritical);
    else if (r > 0)
        MsgBox(QStringLiteral("Motivo eliminado"), vbInformation);
    else if (r == -20)
        MsgBox(QStringLiteral("No tiene permiso para realizar esta operación."), vbCritical);
    else
        MsgBox(QStringLiteral("El motivo ya no existe."), vbCritical);
    close();
}

// The clicked role's new state is copied to its users, so the last click wins for a user with two
// roles: with both selected, deselecting one also deselects the user they share.
void frmStockCargarMotivo::lstRol_Click(QListWidgetItem* role)
{
    if (!role) return;
    const bool on = role->isSelected();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUserByRolId"), {role->data(Qt::UserRole).toInt()});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int user = rs[QStringLiteral("usuUsuarioId")].toInt();
        for (int i = 0; i < ui->lstUsuarios->count(); ++i)
            if (ui->lstUsuarios->item(i)->data(Qt::UserRole).toInt() == user) ui->lstUsuarios->item(i)->setSelected(on);
    }
}

} // namespace qv
