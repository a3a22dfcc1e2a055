#include "products/frmStockCargarBulto.h"
#include "ui_frmStockCargarBulto.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

frmStockCargarBulto::frmStockCargarBulto(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmStockCargarBulto>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockCargarBulto::~frmStockCargarBulto() = default;

void frmStockCargarBulto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmStockCargarBulto::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStock>();
    if (vAccion == 2) m_obj->setBultoToEdit(intId, ui->bulDescrip);
}

void frmStockCargarBulto::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->bulDescrip, QStringLiteral("descripción"))) return;
    if (vAccion == 1) {
        if (!checkSaveResult(m_obj->addBulto(this), QStringLiteral("el bulto"))) return;
        ui->bulDescrip->clear();
        initForm();
    } else if (vAccion == 2) {
        m_obj->updateBulto(intId, ui->bulDescrip->text());
        close();
    }
}

} // namespace qv
