/*
 * Searches the stored commission settlements of a customer between two dates and acts on the
 * selected one. initForm prepares the list, sets the current month as the range and shows the
 * button that fits vAccion; buscar then fills the list. btnAccion takes the id of a row and either
 * opens the settlement window in its delete view or prints the detail report.
 */
#include "sales/supervision/frmVentasLiquidarComisionesClienteBuscar.h"
#include "ui_frmVentasLiquidarComisionesClienteBuscar.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/ClienteLookup.h"
#include "sales/supervision/clsAppVentasComisiones.h"

#include <QShowEvent>
#include <QTreeWidget>

namespace qv {

frmVentasLiquidarComisionesClienteBuscar::frmVentasLiquidarComisionesClienteBuscar(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasLiquidarComisionesClienteBuscar>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    ClienteLookup::Opciones op;
    op.f1Buscador = true;
    op.recargarNombre = true;
    m_lookup = new ClienteLookup(ui->txtCodigo, ui->txtCliente, ui->cboCliente, op, [this](int id) { ClienteID = id; }, this);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // This button and cmdImprimir share one handler; vAccion, not the button pressed, decides what
    // happens.
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasLiquidarComisionesClienteBuscar::~frmVentasLiquidarComisionesClienteBuscar() = default;

void frmVentasLiquidarComisionesClienteBuscar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasLiquidarComisionesClienteBuscar::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppVentasComisiones>();
    m_obj->IniciaListComisionClientesBuscar(ui->ListView1);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    // At most one of the two buttons is visible. A vAccion other than 3 or 4 hides both, and
    // btnAccion then does nothing.
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4);
}

void frmVentasLiquidarComisionesClienteBuscar::buscar()
{
    QDate desde, hasta;
    // An unreadable date ends the search before the list is touched, so the earlier rows stay.
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    // ClienteID goes in as it stands, which is 0 until a customer is set.
    m_obj->setListComisionClienteBuscar(ui->ListView1, ClienteID, desde, hasta);
}

void frmVentasLiquidarComisionesClienteBuscar::btnAccion()
{
    if (ui->ListView1->topLevelItemCount() == 0) return;
    // With no current row the first one is used. The list is not empty at this point, so the item
    // is never null.
    QTreeWidgetItem* it = ui->ListView1->currentItem() ? ui->ListView1->currentItem() : ui->ListView1->topLevelItem(0);
    const int id = ListViewItemId(it);
    if (vAccion == 3) {
        WindowRegistry& reg = WindowRegistry::instance();
        QWidget* w = reg.create(QStringLiteral("frmVentasLiquidarComisionesCliente"));
        if (!w) return;
        // Must come before show: the settlement window reads vAccion and intComId in the initForm
        // that its first show event runs.
        WindowRegistry::applySettings(w, {{"vAccion", 3}, {"intComId", id}});
        reg.show(w, WindowRegistry::Show::Modal);
        // Reads the list again, so a settlement deleted in that window no longer appears.
        buscar();
    } else if (vAccion == 4) {
        FilterReport r;
        r.reportName = QStringLiteral("rptVentasVentasComisionCliente.rpt");
        r.caption = QStringLiteral("Detalle de Comisión");
        r.id = id;
        openFilterReport(r);
    }
}

} // namespace qv
