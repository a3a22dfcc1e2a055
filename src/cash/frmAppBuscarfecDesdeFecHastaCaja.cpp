/*
 * Asks for one account and two dates and opens the report named in strNombreInforme, which the
 * opener sets before the user prints. The account and the dates travel as request values, without
 * a selection formula.
 */
#include "cash/frmAppBuscarfecDesdeFecHastaCaja.h"
#include "ui_frmAppBuscarfecDesdeFecHastaCaja.h"

#include "cash/CashReports.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmAppBuscarfecDesdeFecHastaCaja::frmAppBuscarfecDesdeFecHastaCaja(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmAppBuscarfecDesdeFecHastaCaja>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboFiltrar);
    wireDatePicker(ui->txtFechaDesde, ui->cmdFecEmision, ui->calFecDesde);
    wireDatePicker(ui->txtFechaHasta, ui->Command4, ui->calFechaHasta);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarfecDesdeFecHastaCaja::~frmAppBuscarfecDesdeFecHastaCaja() = default;

void frmAppBuscarfecDesdeFecHastaCaja::initForm()
{
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    setDateBox(ui->txtFechaDesde, ui->calFecDesde, first);
    setDateBox(ui->txtFechaHasta, ui->calFechaHasta, first);
    // The second argument is 0 here, where the dialogs for cash boxes pass 1 to the same
    // procedure.
    MainFunctions().llenacbo(ui->cboFiltrar, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 0});
    // Filling the combo may leave an item's text in the box; blanking it makes the user name the
    // account.
    ui->cboFiltrar->setEditText(QString());
}

void frmAppBuscarfecDesdeFecHastaCaja::print()
{
    int cuenta = 0;
    QDate desde, hasta;
    // No "all" entry is added to this combo, so the report runs for a single account.
    if (!readChoice(ui->cboFiltrar, QStringLiteral("caja"), &cuenta)) return;
    if (!readDateBox(ui->txtFechaDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    ReportRequest r;
    r.desde = desde;
    r.hasta = hasta;
    r.id = cuenta;
    r.reportName = strNombreInforme;
    r.caption = QStringLiteral("Informe");
    openCashReport(r);
}

} // namespace qv
