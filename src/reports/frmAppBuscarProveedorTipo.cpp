#include "reports/frmAppBuscarProveedorTipo.h"
#include "ui_frmAppBuscarProveedorTipo.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "reports/ReportFilters.h"

#include <QShowEvent>

namespace qv {

frmAppBuscarProveedorTipo::frmAppBuscarProveedorTipo(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAppBuscarProveedorTipo>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose); // nothing survives from one opening to the next
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarProveedorTipo::~frmAppBuscarProveedorTipo() = default;

void frmAppBuscarProveedorTipo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { load(); });
}

void frmAppBuscarProveedorTipo::load()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboTipo, QStringLiteral("getTipoProveedor"));
    appendAllItem(ui->cboTipo, QStringLiteral("-- TODOS LOS TIPOS --"));
}

void frmAppBuscarProveedorTipo::cmdImprimir_Click()
{
    if (strReporte != QLatin1String("rptProveedoresInforme.rpt")) return;
    FilterReport r;
    r.window = FilterReport::List;
    // The report has no stored formula: the report window starts it at "1=1" and appends the
    // clauses, so the fragment carries the clauses alone.
    const int tipo = chosenId(ui->cboTipo);
    if (tipo != 0) r.selectFormula += QStringLiteral(" AND {vel_proveedores.proTipoProveedor}  = ") + QString::number(tipo);
    if (ui->Check1->isChecked()) r.selectFormula += QStringLiteral(" AND {vel_proveedores.proDeshabilitar}  = false");
    r.reportName = strReporte;
    openFilterReport(r);
}

} // namespace qv
