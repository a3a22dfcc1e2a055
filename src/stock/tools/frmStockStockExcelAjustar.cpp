#include "stock/tools/frmStockStockExcelAjustar.h"
#include "ui_frmStockStockExcelAjustar.h"

#include "core/EscapeGuard.h"
#include "core/Error.h"
#include "core/ExcelSheets.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/ProgressDialog.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStock.h"
#include "stock/tools/StockToolsReports.h"
#include "stock/tools/ToolsGrid.h"

#include <QFileInfo>

namespace qv {

frmStockStockExcelAjustar::frmStockStockExcelAjustar(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockStockExcelAjustar>())
{
    ui->setupUi(this);
    // "PROCESADOS" is a count of rows, not an amount.
    markNumberBox(ui->txtTotal, QStringLiteral("Procesados"), NumberWhole);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->txtObservacion->setMaxLength(512); // the out-note's limit
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { elegirArchivo(); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { leer(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockStockExcelAjustar::~frmStockStockExcelAjustar() = default;

void frmStockStockExcelAjustar::load()
{
    if (m_cargado) return;
    m_cargado = true;
    initForm();
}

void frmStockStockExcelAjustar::initForm()
{
    // The reading leaves the screen before the warehouses are read again from the server.
    markEscapeGuardClean(this);
    m_stock = std::make_unique<clsAppStock>();
    m_stock->IniciaGrillaProductosAjustes(ui->DataGrid1);
    ui->txtObservacion->clear();
    for (QLineEdit* t : {ui->txtEncontrados, ui->txtNoFinalizados, ui->txtNoEncontrados, ui->txtTotal})
        t->setText(QStringLiteral("0"));
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    ui->cboDeposito->setCurrentIndex(-1);
    ui->cboDeposito->setEnabled(true);
}

void frmStockStockExcelAjustar::elegirArchivo()
{
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmAppFile"));
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty("Pattern", QStringLiteral("*.xls;*.xlsx"));
    const QString path = stock::showModalReading(w, "vPathFile").toString();
    // A folder is no workbook: the picker left without a file.
    if (path.isEmpty() || QFileInfo(path).isDir()) return;
    ui->txtFile->setText(path);
    ui->cboHojas->clear();
    ofrecerHojasExcel(ui->cboHojas, path);
    ui->cboHojas->setCurrentIndex(-1);
}

void frmStockStockExcelAjustar::leer()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboDeposito, QStringLiteral("deposito"))) return;
    if (!f.ValidarCbo(ui->cboHojas, QStringLiteral("Hoja"))) return;
    ProgressDialog progreso(this, QStringLiteral("Leyendo la planilla"), 0, ProgressDialog::Cancelable);
    if (!progreso.isActive()) return; // a second click while reading
    int enc = 0, fin = 0, noEnc = 0;
    try {
        m_stock->leerEcxelStockAjuste(ui->cboHojas->currentText(), ui->txtFile->text(), f.GetCboValor(ui->cboDeposito), enc, fin,
                                      noEnc, [&](int fila, int total) {
                                          if (progreso.total() != total) progreso.setTotal(total);
                                          return progreso.step(fila);
                                      });
    } catch (const Error& e) {
        m_stock->IniciaGrillaProductosAjustes(ui->DataGrid1);
        for (QLineEdit* t : {ui->txtEncontrados, ui->txtNoFinalizados, ui->txtNoEncontrados, ui->txtTotal})
            t->setText(QStringLiteral("0"));
        MsgBox(e.description(), vbCritical);
        return;
    }
    stock::refreshToolsGrid(ui->DataGrid1);
    ui->txtEncontrados->setText(QString::number(enc));
    ui->txtNoFinalizados->setText(QString::number(fin));
    ui->txtNoEncontrados->setText(QString::number(noEnc));
    ui->txtTotal->setText(QString::number(enc + fin + noEnc));
    // The comparison belongs to this warehouse: it cannot change until the form is reset.
    ui->cboDeposito->setEnabled(false);
    if (!m_stock->avisoLectura.isEmpty()) MsgBox(m_stock->avisoLectura, vbExclamation);
}

void frmStockStockExcelAjustar::guardar()
{
    if (!MainFunctions().ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito"))) return;
    ProgressDialog progreso(this, QStringLiteral("Guardando el ajuste de stock"));
    if (!progreso.isActive()) return;
    int ingreso = 0, egreso = 0;
    const int rta = m_stock->addAjusteStock(MainFunctions().GetCboValor(ui->cboDeposito), ui->txtObservacion->text(), &ingreso,
                                            &egreso);
    progreso.close();
    if (rta == 0) {
        MsgBox(QStringLiteral("No nay ajueste a realizar"), vbCritical);
        initForm();
        return;
    }
    if (rta < 0) {
        // Nothing was stored: the reading stays for another try.
        MsgBox(rta == -20 ? stock::sinPermiso()
                          : QStringLiteral("No se pudo guardar el ajuste de stock (código %1). No se registró ningún remito.")
                                .arg(rta),
               vbCritical);
        return;
    }
    // The save names the notes it stored before their printouts open. Both are stored without a
    // number (the out-note gets its number when it is printed): each is said to be so, its id
    // beside it to find it by, as every save names an unnumbered document; an id is no number.
    QStringList notas;
    if (ingreso > 0) notas << QStringLiteral("remito de ingreso sin número (id %1)").arg(ingreso);
    if (egreso > 0) notas << QStringLiteral("remito de egreso sin número (id %1)").arg(egreso);
    MsgBox(QStringLiteral("Ajuste de stock guardado: ") + notas.join(QStringLiteral(" y ")), vbInformation);
    // The stored adjustment leaves the screen before its printouts read the server.
    runAfterSave(QStringLiteral("el ajuste de stock (") + notas.join(QStringLiteral(" y ")) + QLatin1Char(')'), [&] {
        initForm();
        imprimirRemitos(ingreso, egreso);
    });
}

void frmStockStockExcelAjustar::imprimirRemitos(int ingreso, int egreso)
{
    if (ingreso > 0) {
        stock::ToolsReport r;
        r.id = ingreso;
        r.reportName = QStringLiteral("rptComprasRemito.rpt");
        stock::openToolsReport(r);
    }
    if (egreso > 0) {
        stock::ToolsReport r;
        r.id = egreso;
        r.reportName = QStringLiteral("rptVentasRemitoProveedor.rpt");
        r.caption = QStringLiteral("Remito de Venta");
        r.strDocumento = 5;
        r.strTipoDoc = 4;
        stock::openToolsReport(r);
    }
}

} // namespace qv
