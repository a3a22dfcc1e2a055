#include "reports/frmAppBuscarPeriodo.h"
#include "ui_frmAppBuscarPeriodo.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "reports/ReportFilters.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QLocale>
#include <QShowEvent>

namespace qv {

namespace {
const QString kCiti = QStringLiteral("CITICOMPRAS");
const QString kResumido = QStringLiteral("rptCompraLibroIvaResumido.rpt");
const QString kDividido = QStringLiteral("rptCompraLibroIvaDividido.rpt");

// The export dialog for one information-regime file, shown modally, used once.
void showExport(int kind, const QString& caption)
{
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmAppExportFile"));
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    WindowRegistry::applySettings(w, {{"vExport", kind}, {"caption", caption}});
    reg.show(w, WindowRegistry::Show::Modal);
}

// The item whose text is the list's text (typed or chosen); -1 when there is none.
int itemOfText(QComboBox* cbo)
{
    const int i = cbo->findText(cbo->currentText().trimmed(), Qt::MatchFixedString);
    cbo->setCurrentIndex(i);
    return i;
}
} // namespace

frmAppBuscarPeriodo::frmAppBuscarPeriodo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmAppBuscarPeriodo>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose); // nothing survives from one opening to the next
    ui->Check1->hide();
    ui->chkAplicativo->hide();
    ui->frmmsg->hide();
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarPeriodo::~frmAppBuscarPeriodo() = default;

void frmAppBuscarPeriodo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { load(); });
}

void frmAppBuscarPeriodo::load()
{
    applyUserSkin(this);
    const bool resumido = strRptName == kResumido;
    ui->Check1->setVisible(resumido);
    ui->chkAplicativo->setVisible(resumido);
    ui->cboAnos->clear();
    for (int y = 2000; y <= 2100; ++y) ui->cboAnos->addItem(QString::number(y), y);
    // Month names in the program's Argentine Spanish, whatever the machine's locale.
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    ui->cboMeses->clear();
    for (int m = 1; m <= 12; ++m) ui->cboMeses->addItem(es.standaloneMonthName(m, QLocale::LongFormat), m - 1);
    const QDate today = QDate::currentDate();
    ui->cboAnos->setCurrentIndex(ui->cboAnos->findText(QString::number(today.year()), Qt::MatchExactly));
    ui->cboMeses->setCurrentIndex(ui->cboMeses->findText(es.standaloneMonthName(today.month(), QLocale::LongFormat), Qt::MatchExactly));
}

bool frmAppBuscarPeriodo::chosenPeriod(int* year, int* month)
{
    if (itemOfText(ui->cboAnos) < 0 && !MainFunctions().ValidarCbo(ui->cboAnos, QStringLiteral("Año"))) return false;
    if (itemOfText(ui->cboMeses) < 0 && !MainFunctions().ValidarCbo(ui->cboMeses, QStringLiteral("Mes"))) return false;
    *year = ui->cboAnos->currentData().toInt();
    *month = ui->cboMeses->currentData().toInt() + 1;
    return true;
}

void frmAppBuscarPeriodo::showProgress(bool on)
{
    if (on) ui->lb->setText(QStringLiteral("Generando libro IVA... aguarde por favor"));
    ui->frmmsg->setVisible(on);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmAppBuscarPeriodo::runCitiCompras(int year, int month)
{
    const QDate desde = firstOfMonth(year, month);
    const QDate hasta = firstOfNextMonth(year, month);
    CallProcedureExecute(QStringLiteral("contaGetCITICompras"), {toYmd(desde), toYmd(hasta)});
    MsgBox(QStringLiteral("Archivo exportado"), vbInformation);
    FilterReport r;
    r.reportName = QStringLiteral("rptContaComprasNotaCreditoPeriodo.rpt");
    r.desde = desde;
    r.hasta = hasta;
    openFilterReport(r);
}

void frmAppBuscarPeriodo::cmdImprimir_Click()
{
    int year = 0, month = 0;
    if (!chosenPeriod(&year, &month)) return;
    if (strRptName == kCiti) {
        runCitiCompras(year, month);
        return;
    }
    const QDate desde = firstOfMonth(year, month);
    const QDate hasta = lastOfMonth(year, month);
    FilterReport r;
    r.desde = desde;
    r.hasta = hasta;
    r.reportName = strRptName;
    if (strRptName == kDividido)
        CallProcedureExecute(QStringLiteral("RptInformeComprasPorMotivo"), {0, toYmd(desde), toYmd(hasta)});
    if (strRptName == kResumido) {
        showProgress(true);
        struct Restore {
            frmAppBuscarPeriodo* f;
            ~Restore() { f->showProgress(false); }
        } restore{this};
        withWaitCursor([&] { CallProcedureExecute(QStringLiteral("contaSetLibroIvaCompras"), {toYmd(desde), toYmd(hasta)}); });
        if (ui->chkAplicativo->isChecked()) {
            showExport(1, QStringLiteral("Reg. Inf. Compras - Comprobantes"));
            showExport(2, QStringLiteral("Reg. Inf. Compras - Alicuotas"));
        }
        if (ui->Check1->isChecked()) r.reportName = QStringLiteral("rptCompraLibroIvaExcel.rpt");
    }
    r.caption = strRptTitulo;
    openFilterReport(r);
}

} // namespace qv
