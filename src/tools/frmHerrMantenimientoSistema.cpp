#include "tools/frmHerrMantenimientoSistema.h"
#include "ui_frmHerrMantenimientoSistema.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmHerrMantenimientoSistema::frmHerrMantenimientoSistema(QWidget* parent)
    : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrMantenimientoSistema>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->lstProvincia, &QListWidget::currentRowChanged, this, [this] { runGuarded([this] { lstProvincia_Click(); }); });
    connect(ui->Command16, &QPushButton::clicked, this, [this] { runGuarded([this] { newCiudad(); }); });
    connect(ui->Command19, &QPushButton::clicked, this, [this] { runGuarded([this] { editCiudad(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    ui->Command22->setEnabled(false);
}

frmHerrMantenimientoSistema::~frmHerrMantenimientoSistema() = default;

void frmHerrMantenimientoSistema::initForm()
{
    MainFunctions().llenaLst(ui->lstProvincia, QStringLiteral("getProvincias"));
    if (ui->lstProvincia->count() > 0) ui->lstProvincia->setCurrentRow(0);
}

void frmHerrMantenimientoSistema::lstProvincia_Click()
{
    const QListWidgetItem* prov = ui->lstProvincia->currentItem();
    if (!prov || ui->lstProvincia->currentRow() < 0) {
        ui->lstCiudades->clear();
        return;
    }
    MainFunctions().llenaLst(ui->lstCiudades, QStringLiteral("getCiudadesByProvId"), QVariantList{prov->data(Qt::UserRole).toInt()});
    if (ui->lstCiudades->count() > 0) ui->lstCiudades->setCurrentRow(0);
}

void frmHerrMantenimientoSistema::newCiudad()
{
    const QListWidgetItem* prov = ui->lstProvincia->currentItem();
    if (!prov || ui->lstProvincia->currentRow() < 0) return;
    WindowRegistry::instance().open(QStringLiteral("frmHerrCargarCiudad"), false,
                                    {{"vAccion", 1}, {"intProvId", prov->data(Qt::UserRole).toInt()}}, WindowRegistry::Show::Modal);
    lstProvincia_Click();
}

void frmHerrMantenimientoSistema::editCiudad()
{
    const QListWidgetItem* ciudad = ui->lstCiudades->currentItem();
    if (!ciudad || ui->lstCiudades->currentRow() < 0) return;
    WindowRegistry::instance().open(QStringLiteral("frmHerrCargarCiudad"), false,
                                    {{"vAccion", 2}, {"intCiudadId", ciudad->data(Qt::UserRole).toInt()}}, WindowRegistry::Show::Modal);
    lstProvincia_Click();
}

} // namespace qv
