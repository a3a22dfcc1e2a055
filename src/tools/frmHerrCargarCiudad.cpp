#include "tools/frmHerrCargarCiudad.h"
#include "ui_frmHerrCargarCiudad.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/clsMainFunctions.h"
#include "login/clsSistema.h"

namespace qv {

frmHerrCargarCiudad::frmHerrCargarCiudad(QWidget* parent) : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrCargarCiudad>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrCargarCiudad::~frmHerrCargarCiudad() = default;

void frmHerrCargarCiudad::initForm()
{
    objSistema = std::make_unique<clsSistema>();
    MainFunctions().llenacbo(ui->cboProvincia, QStringLiteral("getProvincias"));
    MainFunctions().setComboBox(ui->cboProvincia, intProvId);
    ui->cboProvincia->setEnabled(false);
    if (vAccion == 2) objSistema->setCiudadToEdit(intCiudadId, ui->cboProvincia, ui->txtNombre, ui->txtCp);
}

void frmHerrCargarCiudad::cmdGuardar_Click()
{
    // The message names the box as its label does ("Ciudad").
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    if (!MainFunctions().ValidarTxt(ui->txtCp, QStringLiteral("CP"))) return;
    if (vAccion == 1) {
        const int prov = ui->cboProvincia->currentIndex() < 0 ? 0 : ui->cboProvincia->currentData().toInt();
        const int id = objSistema->addCiudad(prov, ui->txtNombre->text(), ui->txtCp->text());
        if (!acceptToolsResult(ToolsEntity::Ciudad, id)) return;
        // The dialog stays open for the next city: it says what it stored.
        // Named as typed, with its code (the id the lists carry; the postal code is its "CP").
        const QString ciudad = QStringLiteral("«%1» (código %2)").arg(ui->txtNombre->text().trimmed()).arg(id);
        MsgBox(QStringLiteral("Ciudad %1 guardada correctamente").arg(ciudad), vbInformation);
        MainFunctions().LimpiaCtlForm(this);
        runAfterSave(QStringLiteral("la ciudad %1").arg(ciudad), [&] { initForm(); });
        ui->txtNombre->setFocus();
    } else if (vAccion == 2) {
        if (!acceptToolsResult(ToolsEntity::Ciudad, objSistema->updateCiudad(intCiudadId, ui->txtNombre->text(), ui->txtCp->text()))) return;
        close();
    }
}

} // namespace qv
