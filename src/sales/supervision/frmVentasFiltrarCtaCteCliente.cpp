/*
 * Collects a salesman and ticked zones and provinces, and opens the report named by strReportName.
 * The lists carry their ids in the items, marcados() gathers the ticked ones, and
 * generateFormula() combines them with the salesman. The opener must set strReportName before
 * printing and strFormCaption before the first show, when it becomes the title.
 */
#include "sales/supervision/frmVentasFiltrarCtaCteCliente.h"
#include "ui_frmVentasFiltrarCtaCteCliente.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/FiltrosVentas.h"
#include <QListWidget>

#include <QShowEvent>

namespace qv {

frmVentasFiltrarCtaCteCliente::frmVentasFiltrarCtaCteCliente(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltrarCtaCteCliente>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltrarCtaCteCliente::~frmVentasFiltrarCtaCteCliente() = default;

void frmVentasFiltrarCtaCteCliente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

namespace {
void llenarMarcable(QListWidget* lst, const QString& proc)
{
    MainFunctions().llenaLst(lst, proc);
    // Setting a check state is what makes Qt draw a check box on the item; without it the rows
    // could not be ticked.
    for (int i = 0; i < lst->count(); ++i) lst->item(i)->setCheckState(Qt::Unchecked);
}
// Returns the ids in list order: with rows 3, 5 and 8 and the first and last ticked, the result is
// 3, 8. Nothing ticked gives an empty list.
QList<int> marcados(const QListWidget* lst)
{
    QList<int> ids;
    for (int i = 0; i < lst->count(); ++i)
        if (lst->item(i)->checkState() == Qt::Checked) ids << lst->item(i)->data(Qt::UserRole).toInt();
    return ids;
}
} // namespace

void frmVentasFiltrarCtaCteCliente::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    appendAllItem(ui->cboVendedor, QStringLiteral("-- TODOS LOS VENDEDORES --"));
    llenarMarcable(ui->lstZona, QStringLiteral("getZonas"));
    llenarMarcable(ui->lstProvincia, QStringLiteral("getProvincias"));
    setWindowTitle(strFormCaption);
}

QString frmVentasFiltrarCtaCteCliente::generateFormula() const
{
    // Reads the widgets at the moment of the call. It does not check that a salesman is chosen;
    // cmdImprimir_Click() does that first.
    return formulaCtaCte(marcados(ui->lstZona), marcados(ui->lstProvincia), chosenId(ui->cboVendedor));
}

void frmVentasFiltrarCtaCteCliente::cmdImprimir_Click()
{
    if (ui->cboVendedor->currentIndex() < 0) {
        MsgBox(QStringLiteral("Selecciones un vendedor"), vbInformation);
        return;
    }
    // The current-account report prepares its rows for this report session in its definition.
    FilterReport r;
    r.reportName = strReportName;
    // Just these two reports receive the selection; under another name the report opens without
    // it, whatever is ticked.
    if (strReportName == QLatin1String("rptVentasCtaCteClienteTodos.rpt") ||
        strReportName == QLatin1String("rptClientesListaFiltro.rpt"))
        r.selectFormula = generateFormula();
    openFilterReport(r);
}

} // namespace qv
