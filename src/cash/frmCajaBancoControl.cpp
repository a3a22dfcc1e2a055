#include "cash/frmCajaBancoControl.h"
#include "ui_frmCajaBancoControl.h"

#include "cash/CashReports.h"
#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"

#include <QScrollBar>

namespace qv {

frmCajaBancoControl::frmCajaBancoControl(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoControl>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The mark editor lies over the grid's cell being changed.
    ui->Check1->setParent(ui->DataGrid1->viewport());
    ui->Check1->hide();
    wireDatePicker(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { search(); }); });
    connect(ui->DataGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { cellClicked(i); });
    connect(ui->Check1, &QCheckBox::clicked, this, [this](bool on) { markCell(on); });
    // The mark editor goes away when the grid scrolls or a key is released in it.
    ui->DataGrid1->installEventFilter(this);
    connect(ui->DataGrid1->verticalScrollBar(), &QScrollBar::valueChanged, ui->Check1, &QWidget::hide);
    connect(ui->DataGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, ui->Check1, &QWidget::hide);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { print(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoControl::~frmCajaBancoControl() = default;

bool frmCajaBancoControl::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->DataGrid1 && e->type() == QEvent::KeyRelease) ui->Check1->hide();
    return CashDialog::eventFilter(o, e);
}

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
}

void frmCajaBancoControl::cellClicked(const QModelIndex& index)
{
    if (!index.isValid() || index.column() < 1) return;
    if (ui->Check1->isVisible() && index == m_cell) {
        ui->Check1->hide();
        return;
    }
    m_cell = index;
    const QRect r = ui->DataGrid1->visualRect(index);
    ui->Check1->move(r.left() + 2, r.top() + (r.height() - ui->Check1->height()) / 2);
    ui->Check1->setChecked(objCaja->CashControlTable()->at(index.row(), index.column()).toBool());
    ui->Check1->show();
    ui->Check1->raise();
}

void frmCajaBancoControl::markCell(bool on)
{
    RecordsetPtr t = objCaja->CashControlTable();
    if (!m_cell.isValid() || m_cell.row() >= t->RecordCount()) return;
    t->setAt(m_cell.row(), m_cell.column(), on);
    objCaja->controlModel()->refresh();
    ui->Check1->hide();
}

void frmCajaBancoControl::save()
{
    const int r = objCaja->updateControlCajas();
    if (r > 0) {
        // Stored: Salir no longer asks about the marks just saved.
        markEscapeGuardClean(this);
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
