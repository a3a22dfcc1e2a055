#include "products/frmHerrCargarUnidad.h"
#include "ui_frmHerrCargarUnidad.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

frmHerrCargarUnidad::frmHerrCargarUnidad(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmHerrCargarUnidad>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmHerrCargarUnidad::~frmHerrCargarUnidad() = default;

void frmHerrCargarUnidad::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmHerrCargarUnidad::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboMarca, QStringLiteral("getMarcas"));
    MainFunctions().setComboBox(ui->cboMarca, intMarcaId);
    ui->cboMarca->setEnabled(false);
    m_obj = std::make_unique<clsAppStockProducto>();
}

void frmHerrCargarUnidad::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtCategoria, QStringLiteral("linea"))) return;
    if (vAccion == 1) {
        m_obj->addLinea(MainFunctions().GetCboValor(ui->cboMarca), ui->txtCategoria->text());
        MsgBox(QStringLiteral("Línea %1 guardada correctamente").arg(ui->txtCategoria->text().trimmed()), vbInformation);
        MainFunctions().LimpiaCtlForm(this);
        ui->txtCategoria->setFocus();
        initForm();
    } else if (vAccion == 2) {
        m_obj->updateLinea(intLineaId, ui->txtCategoria->text());
        MainFunctions().LimpiaCtlForm(this);
        close();
    }
}

} // namespace qv
