/*
 * Searches one salesman's commission settlements within a date range and hands the chosen row to
 * the settlement window. The first show fills the combo and sets the dates to the current month,
 * buscar() loads the grid through m_obj, and btnAccion() reads the settlement id back from m_obj's
 * table. vAccion steers all of this, and it has to be set before the first show because initForm()
 * reads it to choose the visible button.
 */
#include "sales/supervision/frmVentasBuscarLiquidacionesCom.h"
#include "ui_frmVentasBuscarLiquidacionesCom.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/clsAppVentasComisiones.h"

#include <QShowEvent>

namespace qv {

frmVentasBuscarLiquidacionesCom::frmVentasBuscarLiquidacionesCom(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasBuscarLiquidacionesCom>())
{
    ui->setupUi(this);
    // Closing deletes the dialog, so it must be created on the heap, and a pointer kept by the
    // opener is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    wireComboFilter(ui->cboVendedor);
    wireFilterList(ui->cboVendedor);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdEditar, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->grdCom, &QAbstractItemView::doubleClicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasBuscarLiquidacionesCom::~frmVentasBuscarLiquidacionesCom() = default;

void frmVentasBuscarLiquidacionesCom::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasBuscarLiquidacionesCom::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppVentasComisiones>();
    m_obj->IniciaGrillaBuscar(ui->grdCom);
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    ui->cboVendedor->setCurrentIndex(-1);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    // Any vAccion other than 2 or 3 hides both buttons, but a double click on the grid still
    // reaches btnAccion().
    ui->cmdEditar->setVisible(vAccion == 2);
    ui->cmdEliminar->setVisible(vAccion == 3);
}

void frmVentasBuscarLiquidacionesCom::buscar()
{
    int vendedor = 0;
    // Id 0 counts as no salesman and leaves the grid as it was.
    if (!readChosenId(ui->cboVendedor, QStringLiteral("Vendedor"), &vendedor) || vendedor == 0) return;
    QDate desde, hasta;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    m_obj->setGrillaBuscar(vendedor, desde, hasta, vAccion);
    if (m_obj->getQttyRows() > 0) ui->grdCom->selectRow(0);
}

void frmVentasBuscarLiquidacionesCom::btnAccion()
{
    if (m_obj->getQttyRows() == 0) return;
    int row = ui->grdCom->currentIndex().row();
    if (row < 0) row = 0;
    // The grid's row number indexes the table directly, so both must keep the same order; column 0
    // holds the settlement id.
    const int id = CLng(m_obj->tabla()->at(row, 0));
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmVentasLiquidarComisiones"));
    if (!w) return;
    // Anything but 3 is passed on as 2.
    WindowRegistry::applySettings(w, {{"vAccion", vAccion == 3 ? 3 : 2}, {"intComId", id}});
    w->setWindowTitle(vAccion == 3 ? QStringLiteral("Eliminar Comisiones") : QStringLiteral("Liquidación de Comisiones"));
    reg.show(w, WindowRegistry::Show::Modal);
    if (vAccion == 3) buscar();
}

} // namespace qv
