/*
 * Asks for one package description, fills itself on the first show and stores through clsAppStock
 * when cmdGuardar is clicked. With vAccion 1 a stored package leaves the dialog open and empty for
 * the next one, while vAccion 2 loads intId into the box and closes after the update. Both vAccion
 * and intId must be set before the first show, because initForm reads them there.
 */
#include "products/frmStockCargarEmpaque.h"
#include "ui_frmStockCargarEmpaque.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

frmStockCargarEmpaque::frmStockCargarEmpaque(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmStockCargarEmpaque>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockCargarEmpaque::~frmStockCargarEmpaque() = default;

void frmStockCargarEmpaque::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmStockCargarEmpaque::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStock>();
    if (vAccion == 2) m_obj->setEmpaqueToEdit(intId, ui->uemDescrip);
}

void frmStockCargarEmpaque::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->uemDescrip, QStringLiteral("descripción"))) return;
    if (vAccion == 1) {
        if (!checkSaveResult(m_obj->addEmpaque(this), QStringLiteral("el empaque"))) return;
        ui->uemDescrip->clear();
        ui->uemDescrip->setFocus();
        // Running initForm again puts a fresh clsAppStock behind the next package; with vAccion 1
        // it loads nothing into the box.
        initForm();
    } else if (vAccion == 2) {
        m_obj->updateEmpaque(intId, ui->uemDescrip->text());
        close();
    }
}

} // namespace qv
