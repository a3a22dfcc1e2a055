#include "cash/frmCajaBancoControl.h"
#include "ui_frmCajaBancoControl.h"

#include "cash/CashReports.h"
#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"


namespace qv {

frmCajaBancoControl::frmCajaBancoControl(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoControl>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // A click on a box's cell ticks or unticks that day itself: the cell shows the mark that
    // a save stores, with no editor over it that could show another.
    ui->Check1->setParent(ui->DataGrid1->viewport());
    ui->Check1->hide();
    wireDatePicker(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { search(); }); });
    connect(ui->DataGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { cellClicked(i); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoControl::~frmCajaBancoControl() = default;

void frmCajaBancoControl::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    const QDate desde = clsAppCajaBancos::lunesDeLaSemana(QDate::currentDate());
    setDateBox(ui->txtFecDesde, ui->calFecDesde, desde);
    setDateBox(ui->txtFecHasta, ui->calFechaHasta, desde.addDays(5));
    objCaja->IniciaGrillaControlCajas(ui->DataGrid1);
    search();
}

void frmCajaBancoControl::search()
{
    QDate desde, hasta;
    if (!readDateBox(ui->txtFecDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFecHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    ui->Check1->hide();
    objCaja->setGrillaControlCajas(desde, hasta);
    m_desde = desde;
    m_hasta = hasta;
}

void frmCajaBancoControl::cellClicked(const QModelIndex& index)
{
    if (!index.isValid() || index.column() < 1) return;
    objCaja->toggleControl(index.row(), index.column());
    ui->DataGrid1->setCurrentIndex(ui->DataGrid1->model()->index(index.row(), index.column()));
}

void frmCajaBancoControl::save()
{
    // Unticking a day already controlled is asked first: the stored mark would be lost.
    if (const QStringList quitados = objCaja->getControlesQuitados(); !quitados.isEmpty()) {
        const QString texto = QStringLiteral("Se quitará el control de %1 ya controlado%2:\n%3\n¿Desea guardar igualmente?")
                                  .arg(quitados.size() == 1 ? QStringLiteral("un día") : QStringLiteral("%1 días").arg(quitados.size()),
                                       quitados.size() == 1 ? QString() : QStringLiteral("s"), quitados.join(QLatin1Char('\n')));
        if (MsgBox(texto, vbYesNo + vbQuestion) != vbYes) return;
    }
    const int r = objCaja->updateControlCajas();
    if (r > 0) {
        // Stored: Salir no longer asks about the marks just saved, and the grid shows them as stored.
        markEscapeGuardClean(this);
        objCaja->setGrillaControlCajas(m_desde, m_hasta); // the days shown, read back as stored
        MsgBox(QStringLiteral("Controles actualizados"), vbInformation);
    } else if (r < 0) {
        acceptResult(r);
    }
}

void frmCajaBancoControl::print()
{
    QDate desde, hasta;
    if (!readDateBox(ui->txtFecDesde, QStringLiteral("Fecha Desde"), &desde)) return;
    if (!readDateBox(ui->txtFecHasta, QStringLiteral("Fecha Hasta"), &hasta)) return;
    // The report's definition prepares its rows ("RptCajaBancoControlCajas") under the report
    // window's session key, for the dates of the boxes, not those of the rows on screen.
    ReportRequest r;
    r.desde = desde;
    r.hasta = hasta;
    r.reportName = QStringLiteral("rptCajaBancosControl.rpt");
    r.caption = QStringLiteral("Control de cajas");
    openCashReport(r);
}

} // namespace qv
