#include "reports/frmAppBuscarFecDesde.h"
#include "ui_frmAppBuscarFecDesde.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Skin.h"
#include "reports/ReportFilters.h"

#include <QShowEvent>

namespace qv {

frmAppBuscarFecDesde::frmAppBuscarFecDesde(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAppBuscarFecDesde>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose); // nothing survives from one opening to the next
    installEnterAsTab(this);
    wireSupplierList(ui->cboFiltrar, ui->txtCodigo);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarFecDesde::~frmAppBuscarFecDesde() = default;

void frmAppBuscarFecDesde::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { load(); });
}

void frmAppBuscarFecDesde::load()
{
    applyUserSkin(this);
    const QDate today = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(today.year(), today.month()));
    if (strNombreInforme == QLatin1String("rptComprasMovimientoProveedor.rpt")) {
        ui->lblProveedor->setText(QStringLiteral("Proveedores"));
        fillSupplierList(ui->cboFiltrar);
    }
}

void frmAppBuscarFecDesde::cmdImprimir_Click()
{
    int proveedor = 0;
    if (!readChosenId(ui->cboFiltrar, QStringLiteral("Proveedor"), &proveedor) || proveedor == 0) return;
    FilterReport r;
    QDate desde;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    r.desde = desde;
    r.id = proveedor;
    r.reportName = strNombreInforme;
    r.caption = QStringLiteral("Informe");
    openFilterReport(r);
}

} // namespace qv
