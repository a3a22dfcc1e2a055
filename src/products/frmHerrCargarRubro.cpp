#include "products/frmHerrCargarRubro.h"
#include "ui_frmHerrCargarRubro.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

namespace {
constexpr int kLargoCodigo = 2; // width of the stored rubro code
}

frmHerrCargarRubro::frmHerrCargarRubro(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmHerrCargarRubro>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    installEnterAsTab(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmHerrCargarRubro::~frmHerrCargarRubro() = default;

void frmHerrCargarRubro::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmHerrCargarRubro::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStockProducto>();
    if (vAccion == 2) m_obj->setRubroToEdit(intRubroId, ui->txtCod, ui->txtNombre);
}

void frmHerrCargarRubro::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->txtCod, QStringLiteral("Codigo"))) return;
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("Nombre"))) return;
    // The stored code has two characters: a longer one is refused, never cut.
    if (ui->txtCod->text().trimmed().size() > kLargoCodigo) {
        MsgBox(QStringLiteral("El código admite hasta %1 caracteres").arg(kLargoCodigo), vbInformation);
        ui->txtCod->setFocus();
        ui->txtCod->selectAll();
        return;
    }
    if (vAccion == 1) {
        m_obj->addRubro(ui->txtNombre->text(), ui->txtCod->text().trimmed());
        MsgBox(QStringLiteral("Rubro %1 guardado correctamente").arg(ui->txtCod->text().trimmed()), vbInformation);
        if (vOrigen == 1) {
            close(); // the family form selects the rubro just stored
            return;
        }
        MainFunctions().LimpiaCtlForm(this);
        ui->txtNombre->setFocus();
    } else if (vAccion == 2) {
        m_obj->updateRubro(intRubroId, ui->txtNombre->text(), ui->txtCod->text().trimmed());
        close();
    }
}

} // namespace qv
