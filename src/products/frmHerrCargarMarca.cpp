#include "products/frmHerrCargarMarca.h"
#include "ui_frmHerrCargarMarca.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

frmHerrCargarMarca::frmHerrCargarMarca(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmHerrCargarMarca>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmHerrCargarMarca::~frmHerrCargarMarca() = default;

void frmHerrCargarMarca::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmHerrCargarMarca::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStockProducto>();
    if (vAccion == 2) m_obj->setMarcaToEdit(intMarcaId, ui->txtCategoria);
}

void frmHerrCargarMarca::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtCategoria, QStringLiteral("nombre"))) return;
    const QString typed = ui->txtCategoria->text();
    if (vAccion == 1) {
        m_obj->addMarca(typed);
        MsgBox(QStringLiteral("Marca %1 guardada correctamente").arg(typed.trimmed()), vbInformation);
        MainFunctions().LimpiaCtlForm(this);
        ui->txtCategoria->setFocus();
        initForm();
    } else if (vAccion == 2) {
        m_obj->updateMarca(intMarcaId, typed);
        close();
    }
    if (vOrigen == 1) {
        runAfterSave(QStringLiteral("la marca «%1»").arg(typed.trimmed()),
                     [&] { refillOpenerCombo(this, "cboMarca", QStringLiteral("getMarcas"), QVariant(), typed); });
        close();
    }
}

} // namespace qv
