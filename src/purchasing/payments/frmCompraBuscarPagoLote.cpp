/*
 * Finds one supplier's payment orders and prints the chosen one or opens it for deletion. buscar()
 * fills the rsCobros of the object made by initForm(), and btnAccion() takes the payment id from
 * the selected row. The vAccion mode steers the search, the visible button and the action alike,
 * so it must be set before the first showing, and strInforme before printing. Deletion itself is
 * left to another window, which receives the id.
 */
#include "purchasing/payments/frmCompraBuscarPagoLote.h"
#include "ui_frmCompraBuscarPagoLote.h"

#include "cash/CashForms.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/payments/PagosWindows.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "core/InputBoxes.h"

#include <QPointer>

namespace qv {

namespace {
// Gives 0 when nothing is selected.
int itemData(const QComboBox* cbo) { return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt(); }
} // namespace

frmCompraBuscarPagoLote::frmCompraBuscarPagoLote(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmCompraBuscarPagoLote>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    connect(ui->cboCliente, qOverload<int>(&QComboBox::activated), this, [this] { ui->txtCodigo->setText(QString::number(itemData(ui->cboCliente))); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] {
        runGuarded([this] {
            bool ok = false;
            const int id = ui->txtCodigo->text().trimmed().toInt(&ok);
            // The number test comes first, so a text that is no number never reaches the database.
            // A bad text and an unknown supplier end alike: code 0 and nothing selected.
            if (!ok || CallProcedureRecordset(QStringLiteral("getProveedorByID"), {id}).RecordCount() == 0) {
                ui->txtCodigo->setText(QStringLiteral("0"));
                ui->cboCliente->setCurrentIndex(-1);
                return;
            }
            MainFunctions().setComboBox(ui->cboCliente, id);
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

frmCompraBuscarPagoLote::~frmCompraBuscarPagoLote() = default;

void frmCompraBuscarPagoLote::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later show events must not run initForm() again, as it would replace the object that holds
    // the rows found.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarPagoLote::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppComprasPagos>();
    m_obj->IniciaGrillaCobros(ui->grdCobros);
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{2});
    const QDate hoy = QDate::currentDate();
    // From the first to the last day of the current month, such as 1 to 30 in April.
    setDateBox(ui->txtFecDesde, ui->calFecDesde, QDate(hoy.year(), hoy.month(), 1));
    setDateBox(ui->txtFecHasta, ui->calFechaHasta, QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    // Mode 14 prints as mode 4 does, so the print button is hidden in mode 3 alone.
    ui->cmdImprimir->setVisible(vAccion != 3);
    ui->cmdEliminar->setVisible(vAccion == 3);
}

void frmCompraBuscarPagoLote::buscar()
{
    if (!MainFunctions().ValidarCbo(ui->cboCliente, QStringLiteral("proveedor"))) return;
    // Mode 14 searches by supplier alone; the date boxes are not read, so their content cannot
    // stop this search.
    if (vAccion == 14)
        m_obj->setGrillaBuscarRetencion(itemData(ui->cboCliente));
    else {
        // Both boxes must hold dates: a blank or a text that is no date is refused.
        QDate desde, hasta;
        // The second box is read only once the first has given a date. Returning here leaves the
        // rows of the previous search in place.
        if (!readDateBox(ui->txtFecDesde, &desde) || !readDateBox(ui->txtFecHasta, &hasta)) return;
        m_obj->setGrillaBuscarLote(itemData(ui->cboCliente), desde, hasta);
    }
    if (m_obj->getQttyRows() > 0) ui->grdCobros->selectRow(m_obj->getQttyRows() - 1);
}

void frmCompraBuscarPagoLote::btnAccion()
{
    if (m_obj->getQttyRows() == 0) return;
    // Without a current cell the last row is used, the same one buscar() selects.
    int row = ui->grdCobros->currentIndex().isValid() ? ui->grdCobros->currentIndex().row() : m_obj->getQttyRows() - 1;
    const int id = m_obj->rsCobros->at(row, 4).toInt();
    if (vAccion == 4 || vAccion == 14) {
        // The converted file name lives in a temporary until the call ends. Storing its
        // constData() in a variable beforehand would leave a dangling pointer.
        abrirInformePago(this, strInforme.isEmpty() ? "rptComprasPagoLoteFactura.rpt" : strInforme.toLatin1().constData(),
                         "Detalle de Cobro", id);
        return;
    }
    if (vAccion != 3) return;
    // Any answer other than 0 stops here, before the deletion window is opened.
    if (m_obj->chekRecibosEnCobro(id) != 0) {
        MsgBox(QStringLiteral("El pago no se puede eliminar") + QChar(13) +
                   QStringLiteral("Algunos recibos generados por el cobro fueron utilizados para cancelar otra deuda"),
               vbInformation);
        return;
    }
    // The window gets the payment id and mode 3 as properties, under these exact names; the delete
    // is not done by this form.
    WindowRegistry::instance().open(QStringLiteral("frmCompraCargarPagoLote"), false, {{"vIntPagoId", id}, {"vAccion", 3}},
                                    WindowRegistry::Show::Modal);
    // The same search runs again, whatever happened in the other window, so that a deleted order
    // leaves the grid.
    buscar();
}

} // namespace qv
