/*
 * Lists one supplier's payments between two dates and runs a single action, printing or deleting,
 * on the chosen row. showEvent() calls initForm() once, which builds the business object and ties
 * it to the grid; buscar() then fills that object's rsCobros, and btnAccion() reads the payment id
 * and kind back from it. The vAccion mode decides which button is visible and which branch
 * btnAccion() takes, so it must be set before the window is first shown.
 */
#include "purchasing/payments/frmCompraBuscarPago.h"
#include "ui_frmCompraBuscarPago.h"

#include "cash/CashForms.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/payments/PagosWindows.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"

namespace qv {

namespace {
// Gives 0 when nothing is selected, so callers can treat 0 as "no choice".
int itemData(const QComboBox* cbo) { return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt(); }
// An unreadable text becomes an invalid QDate, which buscar() tests before it searches.
QDate fecha(const QLineEdit* t)
{
    QDate d;
    return parseDate(typedDateText(t->text()), &d) ? d : QDate();
}
} // namespace

frmCompraBuscarPago::frmCompraBuscarPago(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmCompraBuscarPago>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    connect(ui->cboCliente, qOverload<int>(&QComboBox::activated), this, [this] { ui->txtCodigo->setText(QString::number(itemData(ui->cboCliente))); });
    // A text that is no number resets the code to 0 and clears the supplier. A number with no
    // supplier behind it leaves both boxes as they are. A known one is selected by its name,
    // compared whole and without regard to case; a name missing from the list leaves nothing
    // selected.
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] {
        runGuarded([this] {
            bool ok = false;
            const int id = ui->txtCodigo->text().trimmed().toInt(&ok);
            if (!ok) {
                ui->txtCodigo->setText(QStringLiteral("0"));
                ui->cboCliente->setCurrentIndex(-1);
                return;
            }
            Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {id});
            if (rs.RecordCount() == 0) return;
            rs.MoveFirst();
            const QString nombre = rs.value(QStringLiteral("proNombre")).toString().trimmed();
            ui->cboCliente->setCurrentIndex(ui->cboCliente->findText(nombre, Qt::MatchFixedString));
        });
    });
    wireComboFilter(ui->cboCliente);
    wireDatePicker(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->grdCobros, &QTableView::doubleClicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmCompraBuscarPago::~frmCompraBuscarPago() = default;

void frmCompraBuscarPago::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event at each showing, so without this flag hiding and showing the window
    // again would wipe the search.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarPago::initForm()
{
    applyUserSkin(this);
    // The new object replaces the earlier one and its rows, so the grid must be initialised
    // against it straight after.
    m_obj = std::make_unique<clsAppComprasPagos>();
    m_obj->IniciaGrillaCobros(ui->grdCobros);
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{2});
    ui->cboCliente->setCurrentIndex(-1);
    ui->txtCodigo->clear();
    const QDate hoy = QDate::currentDate();
    // The range starts as the whole current month: in February 2024 it runs from the 1st to the
    // 29th.
    setDateBox(ui->txtFecDesde, ui->calFecDesde, QDate(hoy.year(), hoy.month(), 1));
    setDateBox(ui->txtFecHasta, ui->calFechaHasta, QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdEliminar->setVisible(vAccion == 3);
}

void frmCompraBuscarPago::buscar()
{
    if (!MainFunctions().ValidarCbo(ui->cboCliente, QStringLiteral("proveedor"))) return;
    const QDate desde = fecha(ui->txtFecDesde), hasta = fecha(ui->txtFecHasta);
    if (!desde.isValid() || !hasta.isValid()) {
        MsgBox(QStringLiteral("Ingrese las fechas con el formato dd/mm/aaaa"), vbInformation);
        return;
    }
    m_obj->setGrillaBuscar(itemData(ui->cboCliente), desde, hasta);
    // The last row is selected to match the row btnAccion() falls back on.
    if (m_obj->getQttyRows() > 0) ui->grdCobros->selectRow(m_obj->getQttyRows() - 1);
}

QString frmCompraBuscarPago::informeDeTipo(const QString& tipo)
{
    // The comparison is exact and in upper case: "fc" gives an empty name, just as an unknown kind
    // does.
    if (tipo == QLatin1String("FC")) return QStringLiteral("rptComprasPagoFactura.rpt");
    if (tipo == QLatin1String("ND")) return QStringLiteral("rptComprasPagoNotaDebito.rpt");
    return {};
}

void frmCompraBuscarPago::btnAccion()
{
    if (m_obj->getQttyRows() == 0) return;
    // With no current cell the last row is taken: row 4 of 5 rows, counting from 0.
    const int row = ui->grdCobros->currentIndex().isValid() ? ui->grdCobros->currentIndex().row() : m_obj->getQttyRows() - 1;
    // Grid row numbers index rsCobros directly, so both must keep the same order. Column 4 holds
    // the payment id and column 0 its kind.
    const int id = m_obj->rsCobros->at(row, 4).toInt();
    const QString tipo = m_obj->rsCobros->at(row, 0).toString();
    if (vAccion == 4) {
        abrirInformePago(this, informeDeTipo(tipo).toLatin1().constData(), "Detalle de Cobro", id);
        return;
    }
    if (vAccion != 3) return;
    if (MsgBox(QStringLiteral("Seguro que desea eliminar el pago seleccionado?"), vbYesNo) != vbYes) return;
    // Asked before the delete, so that a payment whose receipts have been used is refused without
    // calling Delete(). Delete() can still answer -3, which gets the same message.
    if (m_obj->chekRecibosEnCobro(id) != 0) {
        MsgBox(QStringLiteral("El pago no se puede eliminar") + QChar(13) +
                   QStringLiteral("Algunos recibos generados por el cobro fueron utilizados para cancelar otra deuda"),
               vbInformation);
        return;
    }
    const int res = m_obj->Delete(id);
    if (res > 0) {
        MsgBox(QStringLiteral("El pago se eliminó exitosamente"), vbInformation);
        // Starts the whole form again: supplier cleared, dates back to the current month, and a
        // new object for the grid.
        initForm();
    } else if (res == -3) {
        MsgBox(QStringLiteral("El pago no se puede eliminar") + QChar(13) +
                   QStringLiteral("Algunos recibos generados por el cobro fueron utilizados para cancelar otra deuda"),
               vbInformation);
    } else {
        // The refusal said in words rather than silently (the list stays as it was).
        MsgBox(pagoResultMessage(res), vbCritical);
    }
}

} // namespace qv
