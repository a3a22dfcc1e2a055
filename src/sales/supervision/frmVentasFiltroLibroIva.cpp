/*
 * One period dialog shared by several reports, which adapts to the name in strRptName. initForm
 * loads the lists and shows the extra fields that the report uses: a zone, or a salesman and a
 * number of days, or neither. cmdImprimir_Click makes the same distinction when it builds the
 * FilterReport, so the two methods have to agree on which report uses which field. strRptName must
 * be set before the first show.
 */
#include "sales/supervision/frmVentasFiltroLibroIva.h"
#include "ui_frmVentasFiltroLibroIva.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/FiltrosVentas.h"

#include <QShowEvent>

namespace qv {

frmVentasFiltroLibroIva::frmVentasFiltroLibroIva(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltroLibroIva>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    wireTxtNumber(ui->txtCantDias);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltroLibroIva::~frmVentasFiltroLibroIva() = default;

void frmVentasFiltroLibroIva::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

namespace {
// Shared by initForm and cmdImprimir_Click, so the zone field is shown for the same report that
// reads it.
const QString kZona = QStringLiteral("rptVentasVentasPorZona.rpt");
// Tells whether the report is one of the two debt projections, which share the salesman and days
// fields. The comparison is exact, including case and extension.
bool esProyeccion(const QString& r)
{
    return r == QLatin1String("rptVentasProyeccionDeuda.rpt") || r == QLatin1String("rptVentasProyeccionDeudaDetallado.rpt");
}
} // namespace

void frmVentasFiltroLibroIva::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    // Both combos are filled whatever the report, and the ones it does not use are hidden further
    // down.
    MainFunctions().llenacbo(ui->cboZonas, QStringLiteral("getZonas"));
    appendAllItem(ui->cboZonas, QStringLiteral("-- TODAS --"));
    MainFunctions().llenacbo(ui->cboVendedores, QStringLiteral("getVendedores"));
    appendAllItem(ui->cboVendedores, QStringLiteral("-- TODOS LOS VENDEDORES --"));
    // Zero days is the starting value, so a projection can be printed without touching the field.
    ui->txtCantDias->setText(QStringLiteral("0"));
    const bool proyeccion = esProyeccion(strRptName);
    // The casts give the list a single element type; the label, combo and edit pointers differ,
    // and the loop could not deduce one from them.
    for (QWidget* w : {static_cast<QWidget*>(ui->lblVendedores), static_cast<QWidget*>(ui->cboVendedores),
                       static_cast<QWidget*>(ui->lblCantDias), static_cast<QWidget*>(ui->txtCantDias)})
        w->setVisible(proyeccion);
    // The zone name is not one of the projections, so the two groups never appear together; for
    // other reports only the period remains.
    ui->lblZonas->setVisible(!proyeccion && strRptName == kZona);
    ui->cboZonas->setVisible(!proyeccion && strRptName == kZona);
}

void frmVentasFiltroLibroIva::cmdImprimir_Click()
{
    QDate desde, hasta;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    FilterReport r;
    r.desde = desde;
    r.hasta = hasta;
    if (strRptName == kZona) {
        // The report's definition prepares the sales of the period for this report session.
        r.reportName = strRptName;
        r.selectFormula = formulaZona(chosenId(ui->cboZonas));
        r.caption = QStringLiteral("Ventas Por Zonas");
    } else {
        // Outside the zone report the file name comes from archivoPeriodo, which receives
        // strRptName, instead of being used directly.
        r.reportName = archivoPeriodo(strRptName);
        r.caption = QStringLiteral("Informe");
        if (esProyeccion(strRptName)) {
            // The projections take the salesman as a formula and the days as the report's id.
            r.selectFormula = formulaProyeccionVendedor(chosenId(ui->cboVendedores));
            // Starts at 0, the value used if parsing stores nothing. The conversion to int drops a
            // fraction: a parsed 7.9 becomes 7.
            double dias = 0;
            parseNumber(ui->txtCantDias->text(), &dias);
            r.id = int(dias);
        }
    }
    openFilterReport(r);
}

} // namespace qv
