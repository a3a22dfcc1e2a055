/*
 * Creates a new agreement from a sheet of an Excel workbook. The user picks the file, which fills
 * the sheet list, then a sheet and a supplier; Command5_Click loads that supplier's products and
 * reads the sheet against them, and cmdGuardar_Click stores the outcome. m_proveedor carries the
 * lines from the reading to the save, so the reading has to come first, and initForm discards them
 * by replacing the object.
 */
#include "suppliers/frmProveedorAcuerdoMarcoExcel.h"
#include "ui_frmProveedorAcuerdoMarcoExcel.h"

#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/ExcelSheets.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "suppliers/PreciosProveedor.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QKeyEvent>
#include <QPointer>

namespace qv {

frmProveedorAcuerdoMarcoExcel::frmProveedorAcuerdoMarcoExcel(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProveedorAcuerdoMarcoExcel>())
{
    ui->setupUi(this);
    // The reading's counts are whole numbers of products, not amounts.
    for (QLineEdit* t : {ui->txtEncontrados, ui->txtNoFinalizados, ui->txtNoEncontrados, ui->txtTotal}) markNumberBox(t, QString(), NumberWhole);
    installEnterAsTab(this);
    ui->Frame4->setVisible(false);
    wireComboFilter(ui->cboProveedores);
    wireTxtNumber(ui->txtCotiz);
    ui->txtCotiz->installEventFilter(this);
    // currentIndexChanged also fires for changes made in code, so the code box follows the
    // selection while initForm fills and clears the list, showing 0 when nothing is selected.
    connect(ui->cboProveedores, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->txtCodigo->setText(i < 0 ? QStringLiteral("0") : QString::number(ui->cboProveedores->itemData(i).toInt()));
    });
    connect(ui->cboProveedores->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (ui->cboProveedores->currentIndex() < 0) ui->txtCodigo->clear();
    });
    connect(ui->cboMoneda, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { monedaClick(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { Command5_Click(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Connected after the slot that marks the guard clean, and Qt keeps that order when the button
    // is clicked.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined where the Ui and supplier classes are complete, as the unique_ptr members require.
frmProveedorAcuerdoMarcoExcel::~frmProveedorAcuerdoMarcoExcel() = default;

void frmProveedorAcuerdoMarcoExcel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later shows keep the form's contents; only the first one loads it.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmProveedorAcuerdoMarcoExcel::initForm()
{
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    // Created before the currency list is filled, because each change of that list's index calls
    // monedaClick, which asks this object for the rate.
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    m_proveedor->IniciaGrillaProductosAcuerdos(ui->DataGrid1, true);
    mf.llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
    ui->cboProveedores->setCurrentIndex(-1);
    ui->txtCodigo->setText(QStringLiteral("0"));
    mf.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
    ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
    ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
    // Called directly so the rate is written even if selecting PESOS did not change the index and
    // no signal came.
    monedaClick();
    ui->cboHojas->clear();
    ui->txtFile->clear();
    ui->txtNroLista->clear();
    ui->txtObservacion->clear();
    for (QLineEdit* t : {ui->txtEncontrados, ui->txtNoFinalizados, ui->txtNoEncontrados, ui->txtTotal}) t->setText(QStringLiteral("0"));
}

void frmProveedorAcuerdoMarcoExcel::monedaClick()
{
    // m_proveedor is null until the first initForm, and the list has no current row while it is
    // being cleared.
    if (!m_proveedor || ui->cboMoneda->currentIndex() < 0) return;
    ui->txtCotiz->setText(formatNumber(m_proveedor->getCotizacionByMonedaId(ui->cboMoneda->currentData().toInt()).toDouble(), 4));
}

void frmProveedorAcuerdoMarcoExcel::Command2_Click()
{
    WindowRegistry& reg = WindowRegistry::instance();
    // A QPointer turns null if the window is destroyed while it is shown modally. The path is then
    // taken as empty, and deleting the null pointer does nothing.
    QPointer<QWidget> w = reg.create(QStringLiteral("frmAppFile"));
    if (!w) return;
    w->setProperty("Pattern", QStringLiteral("*.xls;*.xlsx"));
    w->setProperty("vOrigenFile", 0);
    reg.show(w, WindowRegistry::Show::Modal);
    const QString path = w ? w->property("vPathFile").toString() : QString();
    delete w;
    // Closing the file window without a choice keeps the workbook and sheets selected before.
    if (path.isEmpty()) return;
    ui->txtFile->setText(path);
    ui->cboHojas->clear(); // the sheets of this workbook only
    ofrecerHojasExcel(ui->cboHojas, path);
}

// Shows the notice with its text, or hides it when the text is empty; the operations below end by
// calling it with an empty string.
void frmProveedorAcuerdoMarcoExcel::ocupado(const QString& mensaje)
{
    ui->lblFrame4->setText(mensaje);
    ui->Frame4->setVisible(!mensaje.isEmpty());
}

void frmProveedorAcuerdoMarcoExcel::Command5_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboHojas, QStringLiteral("Hoja"))) return;
    if (!mf.ValidarCbo(ui->cboProveedores, QStringLiteral("Proveedor"))) return;
    ProgressDialog progreso(this, QStringLiteral("Cargando productos... Aguarde por favor"));
    if (!progreso.isActive()) return;
    ocupado(QStringLiteral("Cargando productos... Aguarde por favor"));
    int encontrados = 0, finalizados = 0, noEncontrados = 0;
    try {
        // The supplier's products are loaded before the sheet is read, so that its rows can be
        // matched against them.
        m_proveedor->loadListaProductos(mf.GetCboValor(ui->cboProveedores));
        progreso.setCaption(QStringLiteral("Cargando acuerdo... Aguarde por favor"));
        ocupado(QStringLiteral("Cargando acuerdo... Aguarde por favor"));
        m_proveedor->leerEcxelAcuerdo(ui->cboHojas->currentText(), ui->txtFile->text(), encontrados, finalizados, noEncontrados);
    } catch (const Error& err) {
        ocupado(QString());
        progreso.close();
        // The counts go back to 0 so those of an earlier reading are not taken for the one that
        // just failed.
        for (QLineEdit* t : {ui->txtEncontrados, ui->txtNoFinalizados, ui->txtNoEncontrados, ui->txtTotal})
            t->setText(QStringLiteral("0"));
        MsgBox(QStringLiteral("No se pudo leer el acuerdo.\n") + err.description(), vbCritical);
        return;
    }
    ocupado(QString());
    ui->txtEncontrados->setText(QString::number(encontrados));
    ui->txtNoFinalizados->setText(QString::number(finalizados));
    ui->txtNoEncontrados->setText(QString::number(noEncontrados));
    // The three counts are added up: 120, 5 and 3 show a total of 128.
    ui->txtTotal->setText(QString::number(encontrados + finalizados + noEncontrados));
    progreso.close();
    // Notices gathered during a reading that succeeded are shown last, once the progress dialog is
    // closed.
    if (!m_proveedor->avisosLectura.isEmpty()) MsgBox(precios::avisos(m_proveedor->avisosLectura), vbExclamation);
}

void frmProveedorAcuerdoMarcoExcel::cmdGuardar_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtNroLista, QStringLiteral("Descripción"))) return;
    if (!mf.ValidarCbo(ui->cboProveedores, QStringLiteral("Proveedor"))) return;
    // Refused before the progress dialog opens, so with nothing marked no agreement is created.
    if (m_proveedor->getQttyMarcadas() == 0) {
        MsgBox(QStringLiteral("No hay productos a cargar/modificar en el acuerdo"), vbCritical);
        return;
    }
    ProgressDialog progreso(this, QStringLiteral("Guardando acuerdo... Aguarde por favor"));
    if (!progreso.isActive()) return;
    ocupado(QStringLiteral("Guardando acuerdo... Aguarde por favor"));
    // Has to run before addAcuerdoMarco, which receives no lines as arguments and works from what
    // m_proveedor holds.
    m_proveedor->filtrarAcuerdoExcelGuardar();
    const QDate hoy = QDate::currentDate();
    int r = 0;
    try {
        r = m_proveedor->addAcuerdoMarco(mf.GetCboValor(ui->cboProveedores), ui->txtNroLista->text(), hoy, hoy);
    } catch (...) {
        ocupado(QString());
        throw;
    }
    ocupado(QString());
    progreso.close();
    // The mode is always 1, since this dialog only adds agreements. A result of zero or less
    // leaves it open.
    MsgBox(clsAppProveedoresProveedores::mensajeAcuerdo(r, 1), vbInformation);
    if (r > 0) accept();
}

bool frmProveedorAcuerdoMarcoExcel::eventFilter(QObject* o, QEvent* e)
{
    // A rate left that is not a number, or below 1, is the chosen currency's rate again.
    if (o == ui->txtCotiz && e->type() == QEvent::FocusOut) {
        double v = 0;
        // Queued so the rate is rewritten after the box has finished handling its own loss of
        // focus. A rate of 0.5 is replaced, while exactly 1 is kept.
        if (!parseNumber(ui->txtCotiz->text(), &v) || v < 1) QMetaObject::invokeMethod(this, [this] { monedaClick(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qv
