/*
 * Lets the user look up one supplier's purchase orders and act on the selected one. The first show
 * runs initForm, which creates m_orden and reads vAccion to pick the buttons, so the mode has to
 * be set before the window is shown. The radio buttons steer two methods: opcion shows the
 * matching criterion frame, and buscar picks the m_orden query that fills ListView1. The product
 * list feeds ProductoId, which the product search reads in place of the text boxes. btnAccion
 * takes the order id from the selected row's key, passes it to accion and then calls buscar again
 * to refresh the list.
 */
#include "purchasing/orders/frmCompraBuscarNotaPedido.h"
#include "products/ProductCode.h"
#include "ui_frmCompraBuscarNotaPedido.h"

#include "purchasing/orders/FechasBusqueda.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace qv {

namespace {
using products::teclaDeCodigo;

// The display code of a product, as the list's double click and leaving the list show it.
QString codigoDeProducto(int id, int* productoId)
{
    // When no row is found, the result is a null string and productoId is left untouched. Callers
    // test isNull() instead of isEmpty(), so a product whose code is blank still counts as found.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
    if (rs.RecordCount() == 0) return QString();
    rs.MoveFirst();
    if (productoId) *productoId = CLng(rs["prdProductoId"]);
    return MainFunctions().getCodProducto(CStr(rs["codigo"]));
}
} // namespace

// Does the wiring that is the same for every mode. Whatever depends on vAccion waits for initForm,
// because the property still holds 0 while the constructor runs.
frmCompraBuscarNotaPedido::frmCompraBuscarNotaPedido(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraBuscarNotaPedido>())
{
    ui->setupUi(this);
    // The window deletes itself on close, so it must be created on the heap, and a plain pointer
    // kept elsewhere dangles once the user leaves.
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireComboFilter(ui->cboProveedores);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->cmdAnular->setVisible(false);
    // These widgets report focus loss and key presses to eventFilter, which tells them apart by
    // pointer. A new box that needs such handling must be added both here and there.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCod), static_cast<QWidget*>(ui->txtCodPrv),
                       static_cast<QWidget*>(ui->txtProd), static_cast<QWidget*>(ui->txtFecDesde),
                       static_cast<QWidget*>(ui->txtFecHasta), static_cast<QWidget*>(ui->cboProd)})
        w->installEventFilter(this);
    // A count typed in "Buscar Últimos" that is none of the offered ones goes back to the first.
    ui->txtUltimos->setInsertPolicy(QComboBox::NoInsert);
    if (ui->txtUltimos->lineEdit()) ui->txtUltimos->lineEdit()->installEventFilter(this);
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    // A change of choice emits toggled twice, once for the button going off and once for the one
    // going on. Reacting to the latter alone runs opcion once per change.
    for (QRadioButton* r : {ui->Option1, ui->Option2, ui->Option3, ui->Option4, ui->Option5, ui->Option6})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) opcion(); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    // Keeps the number box in step with the combo. It also fires when codigoSalio moves the index,
    // so a supplier found by number has its box rewritten with the id held by the combo.
    connect(ui->cboProveedores, &QComboBox::currentIndexChanged, this, [this] {
        const int id = MainFunctions().GetCboValor(ui->cboProveedores);
        ui->txtCodigo->setText(QString::number(id));
    });
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    // textEdited reports typing but not setText(), so productoElegido can fill this box without
    // starting another lookup. The lookup needs a supplier and at least two characters: "A" does
    // nothing, "AB" queries. The list is shown just when the query leaves something in it.
    connect(ui->txtCodPrv, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int prov = MainFunctions().GetCboValor(ui->cboProveedores);
        if (prov == 0 || t.size() < 2) return;
        runGuarded([&] { MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAndProvId"), QVariantList{t, prov}); });
        ui->cboProd->setVisible(ui->cboProd->count() > 0);
    });
    // Works like the supplier code lookup above, but on the description and from three characters
    // on. Both fill the same cboProd, so the later lookup replaces the candidates of the earlier
    // one.
    connect(ui->txtProd, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int prov = MainFunctions().GetCboValor(ui->cboProveedores);
        if (prov == 0 || t.size() < 3) return;
        runGuarded([&] { MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeAndProvId"), QVariantList{0, t, prov}); });
        ui->cboProd->setVisible(ui->cboProd->count() > 0);
    });
    // Moving through the list with the arrow keys is enough to choose a product. The row is -1
    // when the list has no current item, for instance after being emptied, and that must not count
    // as a choice.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) runGuarded([this] { productoElegido(); });
    });
    // Besides showing the code, the double click stores the product id through the pointer; if the
    // product is not found, both keep their former values.
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        runGuarded([this, it] {
            const QString codigo = codigoDeProducto(it->data(Qt::UserRole).toInt(), &ProductoId);
            if (!codigo.isNull()) ui->txtCod->setText(codigo.trimmed());
        });
    });
}

// Defined here because the header merely forward declares the two classes held by unique_ptr, and
// deleting them needs their full definitions.
frmCompraBuscarNotaPedido::~frmCompraBuscarNotaPedido() = default;

void frmCompraBuscarNotaPedido::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window can be shown again after being hidden. The flag keeps initForm from running a
    // second time and wiping the criteria already entered. It is set before the call, so an
    // initForm that fails midway is not retried on the next show.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarNotaPedido::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
    // The combo starts without a selection so that the user has to pick a supplier; buscar does
    // nothing while the supplier value is 0.
    ui->cboProveedores->setCurrentIndex(-1);
    // buscar and accion use m_orden without testing it, so it has to exist before either can run.
    m_orden = std::make_unique<clsAppComprasNotaPedido>();
    const QDate hoy = QDate::currentDate();
    // The default range is the whole current month. daysInMonth() follows leap years, so February
    // 2024 gives 1 to 29 and February 2023 gives 1 to 28.
    ui->txtFecDesde->setText(formatDate(QDate(hoy.year(), hoy.month(), 1)));
    ui->txtFecHasta->setText(formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
    m_orden->IniciaListaNotaPedidos(ui->ListView1);
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->Option3->setChecked(true);
    // setChecked() emits nothing if the button was already checked in the form design, so the
    // frames are set explicitly as well.
    opcion();
    // One row per mode starting at 2, with columns in the order edit, delete, print, annul. Mode 5
    // reads row 3 and shows just cmdAnular; mode 6 reads row 4 and shows cmdImprimir, as mode 4
    // does. The range check below keeps the index inside the table, so a new mode needs both a row
    // and a wider check.
    const bool acciones[5][4] = {{true, false, false, false}, {false, true, false, false}, {false, false, true, false},
                                 {false, false, false, true}, {false, false, true, false}};
    if (vAccion >= 2 && vAccion <= 6) {
        const bool* a = acciones[vAccion - 2];
        ui->cmdEditar->setVisible(a[0]);
        ui->cmdEliminar->setVisible(a[1]);
        ui->cmdImprimir->setVisible(a[2]);
        ui->cmdAnular->setVisible(a[3]);
    }
    ui->chkPend->setVisible(vAccion == 4 || vAccion == 6);
}

void frmCompraBuscarNotaPedido::opcion()
{
    // Option1 and Option2 share one date frame, so either of them keeps it visible.
    const bool fechas = ui->Option1->isChecked() || ui->Option2->isChecked();
    const QList<std::pair<QWidget*, bool>> frames = {{ui->frmFechaCreacion, fechas}, {ui->frmUltimos, ui->Option3->isChecked()},
                                                    {ui->frmMiUsuario, ui->Option4->isChecked()},
                                                    {ui->frmProductos, ui->Option5->isChecked()},
                                                    {ui->frmNroPedido, ui->Option6->isChecked()}};
    for (const auto& f : frames) {
        f.first->setVisible(f.second);
        f.first->setEnabled(f.second);
    }
}

void frmCompraBuscarNotaPedido::buscar()
{
    const int prov = MainFunctions().GetCboValor(ui->cboProveedores);
    if (prov == 0) return;
    // The queries receive 0 in place of the user's own branch when Check1 is ticked.
    const int suc = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    const bool porFecha = ui->Option1->isChecked() || ui->Option2->isChecked();
    QDate desde, hasta;
    // Dates are examined just for the two date searches, so a bad date in the hidden frame cannot
    // block the others. If either date is refused, the search stops and the list stays as it was.
    if (porFecha && (!purchasing::fechaDeCriterio(ui->txtFecDesde, false, &desde) || !purchasing::fechaDeCriterio(ui->txtFecHasta, true, &hasta)))
        return;
    if (ui->Option3->isChecked()) {
        // The last entry of the combo stands for 100 whatever value it holds; the others supply
        // their own. With five entries, index 4 gives 100 and index 1 gives that entry's value. An
        // empty combo also gives 100, since its index -1 equals 0 - 1.
        const int n = ui->txtUltimos->currentIndex() == ui->txtUltimos->count() - 1 ? 100 : MainFunctions().GetCboValor(ui->txtUltimos);
        m_orden->setGrillaBuscarUltimos(prov, n, vAccion, suc, ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        m_orden->setGrillaBuscarPorUsuario(prov, CurrentSession().usuNomUsuario.trimmed(), vAccion, suc, ui->ListView1);
    } else if (ui->Option1->isChecked()) {
        // The two date searches differ in a single argument, 1 for Option1 and 0 for Option2.
        m_orden->setGrillaBuscarPorFecha(prov, desde, hasta, vAccion, 1, suc, ui->ListView1);
    } else if (ui->Option2->isChecked()) {
        m_orden->setGrillaBuscarPorFecha(prov, desde, hasta, vAccion, 0, suc, ui->ListView1);
    } else if (ui->Option5->isChecked()) {
        // The criterion is the id stored when a product was picked from the list; 0 means none has
        // been picked yet.
        if (ProductoId == 0) return;
        m_orden->setGrillaBuscarPorNro(prov, ProductoId, vAccion, suc, ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        m_orden->setGrillaBuscarNroDesdeHasta(prov, CLng(Currency::fromString(ui->txtNroDesde->text()).toDouble()),
                                              CLng(Currency::fromString(ui->txtNroHasta->text()).toDouble()), vAccion, suc,
                                              ui->ListView1);
    }
}

void frmCompraBuscarNotaPedido::btnAccion()
{
    WaitCursor wait;
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (ui->ListView1->topLevelItemCount() == 0 || !it) return;
    // The id is whatever follows the first dash of the row key: "K-57" gives 57. A key without a
    // dash, or with something other than a number after it, gives 0.
    const int id = ListViewItemKey(it).section(QLatin1Char('-'), 1).toInt();
    // The position is noted now because the search below refills the list, after which the item
    // pointer may no longer be valid.
    const int pos = ui->ListView1->indexOfTopLevelItem(it);
    {
        // The pointer is the normal one again while the chosen order's window or question is up.
        const QCursor* antes = QApplication::overrideCursor();
        // Takes one cursor off Qt's override stack, and vuelve puts one back when the block ends,
        // even through an exception, so the stack depth stays balanced for wait. After this call
        // antes may point to a destroyed cursor, so it is compared with nullptr but never
        // dereferenced.
        if (antes) QApplication::restoreOverrideCursor();
        struct Vuelve {
            bool activo;
            ~Vuelve()
            {
                if (activo) QApplication::setOverrideCursor(Qt::WaitCursor);
            }
        } vuelve{antes != nullptr};
        accion(id);
    }
    // Runs even if the user cancelled, so changes made meanwhile by others show up too.
    buscar();
    // Selection returns by position, not by order. If row 2 of rows 0 to 4 disappears, the former
    // row 3 is selected; if row 4 disappears, position 4 is out of range and nothing is reselected
    // here.
    if (pos >= 0 && pos < ui->ListView1->topLevelItemCount()) {
        ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(pos));
        ui->ListView1->scrollToItem(ui->ListView1->topLevelItem(pos));
    }
}

void frmCompraBuscarNotaPedido::accion(int id)
{
    auto& reg = WindowRegistry::instance();
    switch (vAccion) {
    case 2:
    case 3:
        reg.open(QStringLiteral("frmCompraCargarNotaPedidoConDatos"), true,
                 {{"vAccion", vAccion}, {"intNotaPedidoId", id},
                  {"caption", vAccion == 2 ? QStringLiteral("Editar Pedido") : QStringLiteral("Eliminar Pedido")}},
                 WindowRegistry::Show::Modal);
        break;
    case 4:
    case 6:
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", id},
                  {"strReportName", vAccion == 6 && ui->chkPend->isChecked() ? QStringLiteral("rptCompraOrdenDeCompraPendiente.rpt")
                                                                             : QStringLiteral("rptCompraOrdenDeCompra.rpt")},
                  {"strDocumento", 6},
                  {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                 WindowRegistry::Show::Modal);
        break;
    case 5:
        if (MsgBox(QStringLiteral("¿Desea anular esta nota de compra?"), vbYesNo) == vbYes) {
            // A positive result means success; zero or a negative value is a code that
            // messageForCode turns into the text shown.
            const int res = m_orden->anular(id);
            if (res > 0) MsgBox(QStringLiteral("Nota de compra anulada correctamente"), vbInformation);
            else MsgBox(clsAppComprasNotaPedido::messageForCode(res), vbCritical);
        }
        break;
    default:
        break;
    }
}

void frmCompraBuscarNotaPedido::codigoSalio()
{
    const QString t = ui->txtCodigo->text().trimmed();
    if (!IsNumeric(t)) {
        // The 0 is written by hand because setCurrentIndex(-1) emits no signal when the combo is
        // already at -1, and the constructor's handler would then not update the box.
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedores->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {CLng(t)});
    if (rs.RecordCount() == 0) {
        ui->cboProveedores->setCurrentIndex(-1);
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    rs.MoveFirst();
    // The supplier is located in the combo by name, ignoring case. A name that is not there gives
    // -1, which clears the selection.
    ui->cboProveedores->setCurrentIndex(ui->cboProveedores->findText(CStr(rs["proNombre"]).trimmed(), Qt::MatchFixedString));
}

void frmCompraBuscarNotaPedido::productoElegido()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    const int prov = MainFunctions().GetCboValor(ui->cboProveedores);
    if (!it || prov == 0) return;
    // The product is looked up together with the supplier. Without a match the boxes and
    // ProductoId keep the previous choice.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {it->data(Qt::UserRole).toInt(), prov});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtCodPrv->setText(CStr(rs["prpCodigoProveedor"]));
    ui->txtCod->setText(CStr(rs["codigo"]));
    ProductoId = CLng(rs["prdProductoId"]);
}

bool frmCompraBuscarNotaPedido::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && o == ui->txtUltimos->lineEdit()) {
        const int i = ui->txtUltimos->findText(ui->txtUltimos->currentText().trimmed(), Qt::MatchFixedString);
        ui->txtUltimos->setCurrentIndex(i >= 0 ? i : 0);
        if (i < 0) ui->txtUltimos->setEditText(ui->txtUltimos->itemText(0));
    } else if (e->type() == QEvent::FocusOut) {
        runGuarded([this, o] {
            if (o == ui->txtCodigo) codigoSalio();
            if (o == ui->txtFecDesde) purchasing::fechaAlSalir(ui->txtFecDesde, false);
            if (o == ui->txtFecHasta) purchasing::fechaAlSalir(ui->txtFecHasta, true);
            if (o == ui->cboProd && ui->cboProd->currentItem()) {
                // Passing nullptr refreshes the code shown without touching ProductoId.
                const QString codigo = codigoDeProducto(ui->cboProd->currentItem()->data(Qt::UserRole).toInt(), nullptr);
                if (!codigo.isNull()) ui->txtCod->setText(codigo);
            }
            if (o == ui->txtCod && !ui->txtCod->text().trimmed().isEmpty()) {
                MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoAllByCod"));
            }
        });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            // Selecting the first row fires currentRowChanged, so entering the list already runs
            // productoElegido for it.
            if (ui->cboProd->currentRow() < 0) ui->cboProd->setCurrentRow(0);
            return true;
        }
        if (o == ui->cboProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                ui->txtProd->setText(it->text());
                ProductoId = it->data(Qt::UserRole).toInt();
                // The list is hidden before txtProd gets the focus. Hiding a focused widget makes
                // Qt move the focus elsewhere, so the opposite order could leave it in the wrong
                // place.
                ui->cboProd->setVisible(false);
            }
            ui->txtProd->setFocus();
            return true;
        }
        // Any other character typed in the list goes back to the description.
        if (o == ui->cboProd && !k->text().isEmpty() && k->text().at(0) >= QLatin1Char(' ')) {
            ui->txtProd->setFocus();
            return true;
        }
        // Returning true drops a key that teclaDeCodigo rejects before the box sees it.
        if (o == ui->txtCod && !teclaDeCodigo(k)) return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
