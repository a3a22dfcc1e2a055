/*
 * Lets the user choose a kind of note, a reason, a date range and whether system reasons are left
 * out, then opens the report with those choices. Choosing a kind refills the reason list, so the
 * reasons on offer follow the kind. Printing checks the dates first, then turns the other choices
 * into a selection fragment with formula and hands everything over in one MovementReport.
 */
#include "stock/movements/frmAppBuscarRemitos.h"
#include "ui_frmAppBuscarRemitos.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "stock/movements/MovementDates.h"
#include "stock/movements/MovementReports.h"

namespace qv {

frmAppBuscarRemitos::frmAppBuscarRemitos(QWidget* parent) : StockDialog(parent), ui(std::make_unique<Ui::frmAppBuscarRemitos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->cboTipo->addItem(QStringLiteral("-- TODOS --"), -1);
    ui->cboTipo->addItem(QStringLiteral("INGRESO"), 0);
    ui->cboTipo->addItem(QStringLiteral("EGRESO"), 1);
    // The first addItem on an empty combo selects it, so this clears the selection again. The
    // first kind chosen later then counts as a change and fills the reason list.
    ui->cboTipo->setCurrentIndex(-1);
    stock::wireMovementCalendar(ui->cmdFechaDesde, ui->calFecDesde, ui->txtFecDesde);
    stock::wireMovementCalendar(ui->cmdFechaHasta, ui->calFechaHasta, ui->txtFecHasta);
    connect(ui->cboTipo, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { tipoElegido(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmAppBuscarRemitos::~frmAppBuscarRemitos() = default;

void frmAppBuscarRemitos::initForm()
{
    stock::setMonthRange(ui->calFecDesde, ui->txtFecDesde, ui->calFechaHasta, ui->txtFecHasta);
    MainFunctions().setComboBoxConCero(ui->cboTipo, 0);
}

void frmAppBuscarRemitos::tipoElegido()
{
    if (ui->cboTipo->currentIndex() < 0) return;
    MainFunctions().llenacbo(ui->cboMotivo, QStringLiteral("getMotivosRemitosAllByTipo"),
                             QVariantList{MainFunctions().GetCboValor(ui->cboTipo)});
    // Added after the fill, so it is the last entry and count() - 1 selects it. Its value 0 is the
    // one formula takes as no restriction.
    ui->cboMotivo->addItem(QStringLiteral("-- TOD0S --"), 0);
    ui->cboMotivo->setCurrentIndex(ui->cboMotivo->count() - 1);
}

QString frmAppBuscarRemitos::formula(int tipo, int motivo, bool sinSistema)
{
    QString f;
    // Each part opens with " and " because the fragment continues a condition that is already
    // there. formula(-1, 5, false) gives " and {view_stock_remitos.rmvTipo} = 5", and formula(-1,
    // 0, false) gives an empty text.
    if (tipo != -1) f += QStringLiteral(" and {view_stock_remitos.INGRESO} = ") + QString::number(tipo);
    if (motivo != 0) f += QStringLiteral(" and {view_stock_remitos.rmvTipo} = ") + QString::number(motivo);
    if (sinSistema) f += QStringLiteral(" and {vel_motivosotrosremitos.motMotivoSistema} = 0");
    return f;
}

void frmAppBuscarRemitos::imprimir()
{
    const QDate desde = stock::fechaDe(ui->txtFecDesde), hasta = stock::fechaDe(ui->txtFecHasta);
    if (!desde.isValid() || !hasta.isValid()) {
        MsgBox(QStringLiteral("Ingrese fechas válidas (dd/mm/aaaa)"), vbExclamation);
        return;
    }
    stock::MovementReport r;
    r.reportName = strRptName;
    r.desde = desde;
    r.hasta = hasta;
    r.selectFormula = formula(MainFunctions().GetCboValor(ui->cboTipo), MainFunctions().GetCboValor(ui->cboMotivo),
                              ui->Check1->isChecked());
    stock::openMovementReport(r);
}

} // namespace qv
