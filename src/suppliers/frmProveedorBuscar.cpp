/*
 * Finds a supplier and hands its id to the editing window or to a report. The combo cboProveedor
 * holds the choice: a grid row picked after a search and a code typed in txtCodigo both end by
 * setting it, and its change handler writes the id back to txtCodigo. subButonAccion then reads
 * the combo and acts by vAccion. The caller sets vAccion and rptName before the first show,
 * because initForm decides from them which buttons and filters appear.
 */
#include "suppliers/frmProveedorBuscar.h"
#include "ui_frmProveedorBuscar.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace qv {

namespace {
// The searches of the four boxes (kind 2 is not used); the filter 2 lists disabled suppliers too.
constexpr int BuscarPorCodigo = 1, BuscarPorNombre = 3, BuscarPorDocumento = 4, BuscarPorDireccion = 5;
constexpr int TodosLosProveedores = 2;
const QString kPendientes = QStringLiteral("rptCompraOrdenDeCompraPendientes.rpt");
const QString kPendientesResumido = QStringLiteral("rptCompraOrdenDeCompraPendienteResumido.rpt");
} // namespace

frmProveedorBuscar::frmProveedorBuscar(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmProveedorBuscar>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // The branch combo and the summary check box start hidden; initForm reveals them for the
    // pending-order report.
    ui->cboSucursal->setVisible(false);
    ui->Check1->setVisible(false);
    ui->grdProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->grdProd->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->grdProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    installEnterAsTab(this);
    wireComboFilter(ui->cboProveedor);
    for (QObject* o : {static_cast<QObject*>(ui->txtCod), static_cast<QObject*>(ui->txtBuscar), static_cast<QObject*>(ui->Text2),
                       static_cast<QObject*>(ui->txtDireccion), static_cast<QObject*>(ui->txtCodigo),
                       static_cast<QObject*>(ui->grdProd)})
        o->installEventFilter(this);
    connect(ui->grdProd, &QAbstractItemView::doubleClicked, this, [this] { elegirFila(); });
    // Keeps the code box in step with the combo; no selection shows as 0. Writing the box starts
    // no lookup, since codigoLostFocus runs when the focus leaves it.
    connect(ui->cboProveedor, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->txtCodigo->setText(i < 0 ? QStringLiteral("0") : QString::number(ui->cboProveedor->itemData(i).toInt()));
    });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { subButonAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmProveedorBuscar::~frmProveedorBuscar() = default;

void frmProveedorBuscar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Filling the lists waits for the first show, when the mode and the report name are already
    // set.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
    ui->txtBuscar->setFocus();
}

void frmProveedorBuscar::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Each opening builds a fresh window: the mode and report name never carry over.
    if (WindowRegistry::instance().existingShared(QStringLiteral("frmProveedorBuscar")) == this) deleteLater();
}

// Both names count because subButonAccion swaps rptName between them; after a summarised print the
// window must still be recognised as the pending-order one.
bool frmProveedorBuscar::pendientes() const { return rptName == kPendientes || rptName == kPendientesResumido; }

void frmProveedorBuscar::initForm()
{
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cboProveedor, QStringLiteral("getProveedores"), QVariantList{TodosLosProveedores});
    ui->txtCodigo->setText(QStringLiteral("0"));
    mf.llenacbo(ui->cboSucursal, QStringLiteral("getHerrSucursales"));
    // The added entry has id 0, which formulaPendientes reads as no branch condition. It is the
    // last one, so selecting the last index makes all branches the default.
    ui->cboSucursal->addItem(QStringLiteral("-- TODAS LAS SUCURSALES --"), 0);
    ui->cboSucursal->setCurrentIndex(ui->cboSucursal->count() - 1);
    if (rptName == kPendientes) ui->cboSucursal->setVisible(true);
    ui->cmdEditar->setVisible(vAccion == 2);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 0 || vAccion == 4);
    if (vAccion == 4 && rptName == kPendientes) ui->Check1->setVisible(true);
    // Must exist before the first buscar call, which searches through it.
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    // An impossible name lays the grid out with its columns and no supplier.
    buscar(BuscarPorNombre, QStringLiteral("zzzzzzzzzzzzzzzzzzzzzz"));
}

void frmProveedorBuscar::buscar(int tipo, const QString& texto)
{
    // Runs at each search, so the row signal is connected each time: a selection model that was
    // replaced gets its connection, and one that stayed is not connected twice. The unique
    // connection needs the member function, as it does not work with a lambda.
    runGuarded([&] {
        m_proveedor->setBusquedaDatosLike(TodosLosProveedores, tipo, texto, ui->grdProd);
        ui->grdProd->horizontalHeader()->setStretchLastSection(true);
        // The row selected (by click or arrow keys) is the supplier the buttons act on.
        if (QItemSelectionModel* sel = ui->grdProd->selectionModel())
            connect(sel, &QItemSelectionModel::currentRowChanged, this, &frmProveedorBuscar::elegirFila, Qt::UniqueConnection);
    });
}

void frmProveedorBuscar::elegirFila()
{
    // Column 0 of the row holds the supplier's id. Setting the combo also updates txtCodigo
    // through the combo's change handler.
    const QModelIndex cur = ui->grdProd->currentIndex();
    if (!cur.isValid()) return;
    MainFunctions().setComboBox(ui->cboProveedor, CLng(ui->grdProd->model()->index(cur.row(), 0).data()));
}

void frmProveedorBuscar::codigoLostFocus()
{
    const QString t = ui->txtCodigo->text().trimmed();
    bool ok = false;
    const int id = t.toInt(&ok);
    // The code is reset here as well because a combo already at -1 emits no change, and its
    // handler would then leave the rejected text in the box.
    auto none = [this] {
        ui->cboProveedor->setCurrentIndex(-1);
        ui->cboProveedor->setEditText(QString());
        ui->txtCodigo->setText(QStringLiteral("0"));
    };
    // Empty text, "12abc", 0 and negative numbers all end with no supplier chosen.
    if (!ok || !IsNumeric(t) || id <= 0) {
        none();
        return;
    }
    runGuarded([&] {
        if (CallProcedureRecordset(QStringLiteral("getProveedorByID"), {id}).RecordCount() == 0) {
            none();
            return;
        }
        // The supplier of that code, even where two suppliers' names read alike.
        const int i = ui->cboProveedor->findData(id);
        // A supplier that exists in the database but is not in the loaded combo is dropped like an
        // unknown code.
        if (i < 0) none();
        else ui->cboProveedor->setCurrentIndex(i);
    });
}

bool frmProveedorBuscar::eventFilter(QObject* o, QEvent* e)
{
    // The search runs on key release, when the box already holds the new character. Empty text
    // leaves the grid as it is, and a ticked Check1 suspends the search.
    if (e->type() == QEvent::KeyRelease) {
        const struct { QObject* box; int tipo; } searches[] = {
            {ui->txtCod, BuscarPorCodigo}, {ui->txtBuscar, BuscarPorNombre},
            {ui->Text2, BuscarPorDocumento}, {ui->txtDireccion, BuscarPorDireccion}};
        for (const auto& s : searches) {
            if (o != s.box) continue;
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) ui->grdProd->setFocus();
            const QString t = static_cast<QLineEdit*>(o)->text();
            if (!ui->Check1->isChecked() && !t.isEmpty()) buscar(s.tipo, t);
        }
    }
    // Keys that carry text, such as Enter, choose the current row; arrow keys carry none and
    // choose through the row-change signal instead.
    if (o == ui->grdProd && e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()) elegirFila();
    // Queued so that the text is selected after the focus event is handled; a mouse click would
    // otherwise undo the selection.
    if (o == ui->txtCodigo && e->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(ui->txtCodigo, "selectAll", Qt::QueuedConnection);
    if (o == ui->txtCodigo && e->type() == QEvent::FocusOut) codigoLostFocus();
    return QWidget::eventFilter(o, e);
}

QString frmProveedorBuscar::formulaPendientes(int proveedorId, int sucursalId)
{
    // Each condition starts with " and ", so the fragment can only follow another condition.
    // Supplier 7 with branch 0 gives " and {vel_proveedores.proProveedorId} = 7"; two zeros give
    // an empty string.
    QString f;
    if (proveedorId != 0) f = QStringLiteral(" and {vel_proveedores.proProveedorId} = ") + QString::number(proveedorId);
    if (sucursalId != 0) f += QStringLiteral(" and {vel_ordencompra.sucSucursalId} = ") + QString::number(sucursalId);
    return f;
}

void frmProveedorBuscar::abrirReporte(const QString& caption, int id, const QString& formula)
{
    WindowRegistry& reg = WindowRegistry::instance();
    if (!reg.isRegistered(QStringLiteral("frmAppShowReportById"))) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    QList<WindowSetting> s;
    // An id of 0 means the report gets no parameter, as for the pending orders, which are filtered
    // by the formula alone.
    if (id != 0) s << WindowSetting{"pasarParametros", id};
    s << WindowSetting{"strReportName", rptName} << WindowSetting{"strFormCaption", caption}
      << WindowSetting{"strSelectFormula", formula};
    reg.open(QStringLiteral("frmAppShowReportById"), false, s, WindowRegistry::Show::Modal);
}

void frmProveedorBuscar::subButonAccion()
{
    clsMainFunctions& mf = MainFunctions();
    const int id = mf.GetCboValor(ui->cboProveedor);
    // Handled before the combo is validated, because here the supplier is an optional filter.
    if (vAccion == 4 && pendientes()) {
        const QString formula = formulaPendientes(id, mf.GetCboValor(ui->cboSucursal));
        // Set in both directions, so unticking the box brings back the full report on the next
        // print. It must precede abrirReporte, which reads rptName.
        rptName = ui->Check1->isChecked() ? kPendientesResumido : kPendientes;
        abrirReporte(QStringLiteral("Productos Pendientes"), 0, formula);
        return;
    }
    // Other modes leave here, before the user is asked for a supplier that would not be used.
    if (vAccion != 0 && vAccion != 2 && vAccion != 3 && vAccion != 4) return;
    if (!mf.ValidarCbo(ui->cboProveedor, QStringLiteral("proveedor"))) return;
    switch (vAccion) {
    case 0:
        abrirReporte(QStringLiteral("Cuenta Corriente"), id, QString());
        return;
    case 4:
        abrirReporte(QStringLiteral("Cuenta Corriente de Proveedor"), id, QString());
        return;
    case 2:
    case 3:
        WindowRegistry::instance().open(QStringLiteral("frmProveedorCargar"), false, {{"vAccion", vAccion}, {"intId", id}},
                                        WindowRegistry::Show::Modal);
        // Reloads the combo and empties the grid, so a deleted supplier is no longer offered.
        if (vAccion == 3) initForm();
        return;
    default:
        return;
    }
}

} // namespace qv
