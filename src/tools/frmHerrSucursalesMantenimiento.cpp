#include "tools/frmHerrSucursalesMantenimiento.h"
#include "ui_frmHerrSucursalesMantenimiento.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "login/clsSistema.h"

namespace qv {

namespace {
int selectedId(const QListWidget* lst)
{
    const QListWidgetItem* it = lst->currentItem();
    return (it && lst->currentRow() >= 0) ? it->data(Qt::UserRole).toInt() : 0;
}
} // namespace

frmHerrSucursalesMantenimiento::frmHerrSucursalesMantenimiento(QWidget* parent)
    : ToolsDialog(parent), ui(std::make_unique<Ui::frmHerrSucursalesMantenimiento>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto on = [this](QPushButton* b, void (frmHerrSucursalesMantenimiento::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] { runGuarded([this, fn] { (this->*fn)(); }); });
    };
    on(ui->Command4, &frmHerrSucursalesMantenimiento::newSucursal);
    on(ui->Command3, &frmHerrSucursalesMantenimiento::editSucursal);
    on(ui->Command7, &frmHerrSucursalesMantenimiento::deleteSucursal);
    on(ui->Command1, &frmHerrSucursalesMantenimiento::newPuntoVenta);
    on(ui->Command8, &frmHerrSucursalesMantenimiento::deletePuntoVenta);
    // No operation changes a stored point of sale.
    ui->Command5->setEnabled(false);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrSucursalesMantenimiento::~frmHerrSucursalesMantenimiento() = default;

void frmHerrSucursalesMantenimiento::initForm()
{
    fillSucursales();
    fillPuntosVenta();
}

void frmHerrSucursalesMantenimiento::fillSucursales()
{
    MainFunctions().llenaLst(ui->lstSucursales, QStringLiteral("getHerrSucursales"));
    if (ui->lstSucursales->count() > 0) ui->lstSucursales->setCurrentRow(0);
}

void frmHerrSucursalesMantenimiento::fillPuntosVenta()
{
    MainFunctions().llenaLst(ui->lstPtoVenta, QStringLiteral("getPuntosDeVentas"));
    if (ui->lstPtoVenta->count() > 0) ui->lstPtoVenta->setCurrentRow(0);
}

void frmHerrSucursalesMantenimiento::newSucursal()
{
    WindowRegistry::instance().open(QStringLiteral("frmHerrCargarSucursal"), false, {{"vAccion", 1}}, WindowRegistry::Show::Modal);
    fillSucursales();
}

void frmHerrSucursalesMantenimiento::editSucursal()
{
    if (ui->lstSucursales->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione una sucursal para modificar"), vbInformation);
        return;
    }
    const int row = ui->lstSucursales->currentRow();
    WindowRegistry::instance().open(QStringLiteral("frmHerrCargarSucursal"), false,
                                    {{"intId", selectedId(ui->lstSucursales)}, {"vAccion", 2}}, WindowRegistry::Show::Modal);
    initForm();
    if (row < ui->lstSucursales->count()) ui->lstSucursales->setCurrentRow(row);
}

void frmHerrSucursalesMantenimiento::deleteSucursal()
{
    if (ui->lstSucursales->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione una sucursal"), vbInformation);
        return;
    }
    const int id = selectedId(ui->lstSucursales);
    clsSistema objSistema;
    if (objSistema.checkDepositoDelete(id) > 0) {
        MsgBox(toolsResultText(ToolsEntity::Sucursal, -2), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("Desea Eliminar esta sucursal?"), vbYesNo) != vbYes) return;
    // The server checks again, inside the deletion: a user, warehouse, box, point of sale or
    // document stored meanwhile still keeps the branch.
    const int r = objSistema.delSucursal(id);
    if (r == -2) {
        MsgBox(toolsResultText(ToolsEntity::Sucursal, r), vbInformation);
        return;
    }
    acceptToolsResult(ToolsEntity::Sucursal, r);
    initForm();
}

void frmHerrSucursalesMantenimiento::newPuntoVenta()
{
    WindowRegistry::instance().open(QStringLiteral("frmHerrPuntoVenta"), false, {{"vAccion", 1}}, WindowRegistry::Show::Modal);
    fillPuntosVenta();
}

void frmHerrSucursalesMantenimiento::deletePuntoVenta()
{
    if (ui->lstPtoVenta->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione un punto de venta para eliminar"), vbInformation);
        return;
    }
    const int id = selectedId(ui->lstPtoVenta);
    clsSistema objSistema;
    if (objSistema.checkPuntoVentaDelete(id) > 0) {
        MsgBox(toolsResultText(ToolsEntity::PuntoVenta, -6), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("Desea Eliminar este punto de venta?"), vbYesNo) != vbYes) return;
    const int r = objSistema.delPuntoVenta(id);
    if (r == -6) {
        MsgBox(toolsResultText(ToolsEntity::PuntoVenta, r), vbInformation);
        return;
    }
    acceptToolsResult(ToolsEntity::PuntoVenta, r);
    initForm();
}

} // namespace qv
