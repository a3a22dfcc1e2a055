/*
 * Builds a purchase order in two steps: first the supplier's products are loaded into a grid and
 * given quantities, then discounts, reason and branch are added and the order is stored. m_orden
 * holds the lines, discounts and totals; the boxes show them and are read back through numero. The
 * path is initForm, cargarProductos, the grid or the entry strip, guardarPaso1 and guardar, and
 * each change of the lines ends in setTotales. m_enCarga silences the combo handlers while lists
 * are filled. Each new grid set-up needs conectarGrilla after it, or edits no longer recompute the
 * line.
 */
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"
#include "products/ProductCode.h"
#include "ui_frmCompraCargarNotaPedidoConDatos.h"
#include "core/Percent.h"

#include "core/EscapeGuard.h"
#include "core/ListaRapida.h"
#include "core/SavingButtons.h"
#include "core/DocumentGridModel.h"
#include "core/EnterAsTab.h"
#include "core/GridSort.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "purchasing/orders/PreOrderImport.h"
#include "core/SelectOnFocus.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "stock/ProductSearch.h"
#include "stock/tools/ToolsGrid.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>

namespace qv {

namespace {

QString plano(Currency c) { return CStr(QVariant::fromValue(c)); }
// The order's amounts are shown in one form, grouped, with two decimals ("10.400,00").
QString importe(Currency c) { return formatNumber(c, 2, true); }

// A part of the window just shown below the others is brought into view: once the window has
// fitted itself to the screen (it then scrolls), the scroll area is moved to it. The fit runs
// from posted events; where it puts the window's controls into a scroll area they are shown
// again a turn later, so the scroll follows a few turns on, while the part is not put away.
void mostrarEnVista(QWidget* parte, int vueltas = 6)
{
    // Each turn waits for the event loop and then asks for the next: starting from 6 it runs seven
    // times at most. The part is both the timer's context and a QPointer, so nothing runs on a
    // window closed in between.
    QTimer::singleShot(0, parte, [p = QPointer<QWidget>(parte), vueltas] {
        // A part hidden by an explicit call ends the chain. One that is hidden merely because it
        // was moved to another parent does not, and gets another turn.
        if (!p || (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide))) return;
        for (QWidget* w = p->parentWidget(); p->isVisible() && w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                // The contents are laid out first, since scrolling to a part with a stale position
                // would stop at the wrong place.
                if (area->widget() && area->widget()->layout()) area->widget()->layout()->activate();
                area->ensureWidgetVisible(p, 0, 0);
                break;
            }
        if (vueltas > 0) mostrarEnVista(p, vueltas - 1);
    });
}

// The grid's cell editor: a typed "." is the decimal comma, and the form sees the editor's keys
// (Enter there ends the edit and goes on to the next row).
class CeldaCompra : public stock::PuntoComaDelegate {
public:
    // The delegate is owned by parent (the grid), while the form is only borrowed as the event
    // filter for the editors.
    CeldaCompra(QObject* form, QObject* parent) : stock::PuntoComaDelegate(parent), m_form(form) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* e = stock::PuntoComaDelegate::createEditor(parent, o, i);
        // The base class may give no editor, hence the check. The view installs the delegate's own
        // filter after this call returns, and Qt runs the newest filter first, so the delegate
        // handles a key before the form sees it.
        if (e) e->installEventFilter(m_form);
        return e;
    }

private:
    QObject* m_form;
};

using products::teclaDeCodigo;

} // namespace

// Hides the parts that open later and wires the controls. Loading waits for showEvent, because
// vAccion and intNotaPedidoId are set after construction.
frmCompraCargarNotaPedidoConDatos::frmCompraCargarNotaPedidoConDatos(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraCargarNotaPedidoConDatos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->claDate->setVisible(false);
    ui->frmMsg->setVisible(false);
    ui->frmOtrosDatos->setVisible(false);
    ui->cmdEliminar->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->cboCliente->setVisible(false);
    ui->Frame1->setVisible(false);
    installEnterAsTab(this);
    wireComboFilter(ui->cboProveedores);
    // The boxes whose loss of focus or keys matter to eventFilter: lookups, recalculation and
    // moves to another box are all started there.
    for (QLineEdit* b : {ui->txtCodigo, ui->txtCod, ui->txtCodPrv, ui->txtProd, ui->txtPrecioU, ui->txtCantidad, ui->txtBoni,
                         ui->txtDto1, ui->txtDto2, ui->txtDto3, ui->txtDto4, ui->txtDto5, ui->txtOtrosDto, ui->txtPrecio,
                         ui->txtCotiza, ui->txtCodigoCli, ui->txtCliente})
        b->installEventFilter(this);
    // txtOtrosDto is left out on purpose of the number rule: it holds a chain of discounts joined
    // by "+", which is not a number.
    for (QLineEdit* b : {ui->txtPrecioU, ui->txtCantidad, ui->txtBoni, ui->txtDto, ui->txtCotiza, ui->txtDto1, ui->txtDto2,
                         ui->txtDto3, ui->txtDto4, ui->txtDto5, ui->txtPrecio})
        wireTxtNumber(b);
    ui->cboProd->installEventFilter(this);
    ui->Frame2->installEventFilter(this);
    ui->grdProductos->installEventFilter(this);
    enterPropio(ui->grdProductos); // Enter goes to the next row
    // The pending-deliveries band starts folded; a double click unfolds or folds it.
    ui->Frame2->setFixedHeight(twipsToPixels(500));
    // Grid cells take a typed "." as the decimal comma; Enter in a cell goes on to the next row.
    auto* celdas = new CeldaCompra(this, ui->grdProductos);
    ui->grdProductos->setItemDelegate(celdas);
    // Enter closes an editor with the SubmitModelCache hint, whereas Escape and Tab close it with
    // others, so only Enter goes down a row. The move waits one turn, until the view has finished
    // closing the editor.
    connect(celdas, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint h) {
        if (h == QAbstractItemDelegate::SubmitModelCache) QTimer::singleShot(0, this, [this] { siguienteFila(); });
    });
    // The code and description columns sort the lines, ascending and descending in turn.
    connect(ui->grdProductos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Only the first four columns (0 to 3) sort; a click on another header, or one before the
        // order exists, does nothing.
        if (c > 3 || !m_orden || !m_orden->getRSProductos()) return;
        SortRecordsetByColumn(c, *m_orden->getRSProductos(), ui->grdProductos);
        // The sort changes the recordset, so the model is told to show the lines in their new
        // order.
        if (DocumentGridModel* m = m_orden->lineModel()) m->refresh();
    });
    selectTextOnFocus({ui->txtCodigo, ui->txtCodigoCli, ui->txtCliente, ui->txtCod, ui->txtCodPrv, ui->txtProd, ui->txtCotiza,
                       ui->txtDto1, ui->txtDto2, ui->txtDto3, ui->txtDto4, ui->txtDto5, ui->txtOtrosDto, ui->txtPrecio});
    stock::attachProductSearchKeys(ui->txtCod, [] {
        return CLng(MainFunctions().getFirstValor(QStringLiteral("getSistemaCatalogoDefault"), 1));
    }, 2);

    // "Guardar" of the lines only moves on to the order's second step, and refusals there rewrite
    // the bonus box: typed data count as stored only once the order is stored.
    installEscapeGuard(this);
    // Makes a slot from a member function and runs it through runGuarded, so the buttons below
    // share one way of handling errors.
    const auto guarded = [this](auto f) { return [this, f] { runGuarded([this, f] { (this->*f)(); }); }; };
    connect(ui->Command1, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::cargarProductos));
    connect(ui->Command4, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::agregarRenglon));
    connect(ui->cmdGuardar, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::guardarPaso1));
    // The second step opens where "Guardar" was clicked: its buttons wait a double click's time.
    m_pasoGuardar = new BotonesTrasDobleClic(this, {ui->Command2, ui->Command3});
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    // Goes back from the second step to the lines: it unlocks what guardarPaso1 locked and hides
    // the second step, keeping lines and discounts.
    connect(ui->Command5, &QPushButton::clicked, this, [this] {
        ui->Frame3->setEnabled(true);
        ui->frmProductos->setEnabled(true);
        ui->frmOtrosDatos->setVisible(false);
    });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::eliminar));
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Returns the window to the header before initForm runs. The form was marked clean by the slot
    // connected before this one.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        ui->frmAddProductos->setEnabled(false);
        ui->frmProductos->setEnabled(false);
        ui->fraDatosCliente->setEnabled(true);
        runGuarded([this] { initForm(); });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdPreNotaCompra, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::importarPreNotas));
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::otroDescuento));
    connect(ui->Command6, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::vistaPrevia));
    connect(ui->cmdAcuerdos, &QPushButton::clicked, this, guarded(&frmCompraCargarNotaPedidoConDatos::acuerdos));
    connect(ui->cmdDate, &QPushButton::clicked, this, [this] { ui->claDate->setVisible(!ui->claDate->isVisible()); });
    connect(ui->claDate, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtDate->setText(formatDate(d));
        ui->claDate->setVisible(false);
    });
    // currentIndexChanged also fires when code changes the combo. That is used on purpose when
    // codigoProveedorSalio selects a supplier, and is silenced by m_enCarga while the lists are
    // filled.
    connect(ui->cboProveedores, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { proveedorElegido(); }); });
    connect(ui->cboMoneda, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { monedaElegida(); }); });
    // A cleared selection (-1) is ignored here and leaves ProductoId alone, which is why
    // limpiarRenglones resets it itself.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) runGuarded([this] { productoElegido(false); });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { productoElegido(true); }); });
    connect(ui->txtCodPrv, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarCodPrv(); }); });
    connect(ui->txtProd, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarDescripcion(); }); });
    // itemChanged fires for check marks set by code too, so llenarDescuentosProveedor blocks the
    // list's signals while it fills it.
    connect(ui->lstDecuentos, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it) {
        runGuarded([this, it] { descuentoProveedorMarcado(it); });
    });
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { vistaPreviaElegida(); }); });
    connect(ui->grdProductos, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (!ix.isValid() || !m_orden || !WindowRegistry::instance().isRegistered(QStringLiteral("frmStockConsultaRapidaProducto"))) return;
        // Column 0 of the lines holds the product's id, which the quick stock window takes as its
        // parameter.
        const int prod = m_orden->getRSProductos()->at(ix.row(), 0).toInt();
        WindowRegistry::instance().open(QStringLiteral("frmStockConsultaRapidaProducto"), false, {{"intProdId", prod}},
                                        WindowRegistry::Show::Modal);
    });
    // Moving through the customer list fills the code and name at once; a double click also closes
    // it. The name typed over, the order has no customer.
    clienteEnCajas(ui->txtCodigoCli, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { clienteElegido(); }); }, [this] { ClienteID = -1; });
}

frmCompraCargarNotaPedidoConDatos::~frmCompraCargarNotaPedidoConDatos() = default;

// Sets the form up on the first show only, so showing it again does not throw away the order being
// entered.
void frmCompraCargarNotaPedidoConDatos::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Gives 0 when no supplier is chosen; proveedorElegido relies on that to tell an empty combo.
int frmCompraCargarNotaPedidoConDatos::proveedorId() const { return MainFunctions().GetCboValor(ui->cboProveedores); }
int frmCompraCargarNotaPedidoConDatos::monedaId() const { return MainFunctions().GetCboValor(ui->cboMoneda); }
// Reads a box as an amount, with blank or unreadable text counting as zero. The checks of the form
// against zero therefore also catch a box left empty.
Currency frmCompraCargarNotaPedidoConDatos::numero(const QLineEdit* box) const
{
    Currency c;
    return parseAmount(box->text(), &c) ? c : Currency();
}
Currency frmCompraCargarNotaPedidoConDatos::cotizacion() const { return numero(ui->txtCotiza); }

// Starts the form over: a new m_orden, refilled lists, blank boxes, and then, for modes 2 and 3,
// the stored order on top. The order of the steps matters, because several of the handlers it sets
// off write boxes of their own.
void frmCompraCargarNotaPedidoConDatos::initForm()
{
    applyUserSkin(this);
    m_orden = std::make_unique<clsAppComprasNotaPedido>();
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    m_orden->IniciaRsDtosProveedor();
    m_orden->IniciaGrillaOtrosDescuentos(ui->grdOtros);
    // Connected to the model of the order just created, so it is wired again each time the form
    // starts over.
    connect(m_orden->otrosModel(), &DocumentGridModel::buttonClicked, this, [this](int row) {
        runGuarded([this, row] { borrarOtroDescuento(row); });
    });
    m_orden->IniciaListaProductosPendientes(ui->ListView2, 0);
    ui->claDate->setSelectedDate(QDate::currentDate());
    // Filling a combo selects its first entry and would fire the supplier and currency handlers
    // for a choice nobody made. The flag holds them off until both combos are back at no
    // selection.
    m_enCarga = true;
    MainFunctions().llenacbo(ui->cboPedidoPor, QStringLiteral("getComprasMotivosOrdenCompra"));
    MainFunctions().llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
    MainFunctions().llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
    // Pesos are no row of the currencies: an order in pesos stores no currency (id 0), rate 1.
    ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
    ui->cboProveedores->setCurrentIndex(-1);
    ui->cboMoneda->setCurrentIndex(-1);
    ui->cboPedidoPor->setCurrentIndex(-1);
    m_enCarga = false;
    // The order's amounts at rest as every amount shows ("0,00").
    ui->txtTotal->setText(importe(Currency()));
    ui->txtMonto->setText(importe(Currency()));
    // A new order starts without the last one's supplier code and bonus.
    ui->txtCodigo->clear();
    ui->txtBoni->setText(QStringLiteral("0"));
    // The accepted bonus follows the box whenever code fills it; otherwise a refused entry would
    // bring back the bonus of another order.
    m_boniAceptada = ui->txtBoni->text();
    ui->txtDireccion->clear();
    ui->txtLocalidad->clear();
    // Gives the entry an empty grid until cargarProductos or the load of a stored order fills it.
    m_orden->IniciaGrillaNotaCompraConDatos(ui->grdProductos, 0);
    m_orden->IniciaListaVistaPrevia(ui->ListView1);
    ui->txtDate->setText(formatDate(QDate::currentDate()));
    ui->cmdPreNotaCompra->setEnabled(false);
    ui->txtDto->setText(QStringLiteral("0"));
    vAcuerdoId = 0;
    ui->lbAcuerdo->clear();
    ui->cmdAcuerdos->setEnabled(false);
    ui->lstDecuentos->clear();
    ui->lstDecuentos->setColumnCount(0);
    ui->frmAddProductos->setEnabled(false);
    ui->frmProductos->setVisible(true);
    ui->Frame1->setVisible(false);
    ui->txtCotiza->setText(QStringLiteral("0"));
    ui->txtNota->clear();
    ui->Check1->setChecked(false);
    MainFunctions().llenacbo(ui->cboSucursal, QStringLiteral("getHerrSucursales"));
    MainFunctions().setComboBox(ui->cboSucursal, CurrentSession().usuSucursal);
    m_orden->odcSubTotal = Currency();
    m_orden->odcTotal = Currency();
    // Also resets ProductoId, so the strip cannot add a product chosen for the last order.
    limpiarRenglones();
    // A new order offers none of the last one's product or customer matches, and no product.
    for (QListWidget* l : {ui->cboProd, ui->cboCliente}) {
        l->clear();
        l->setVisible(false);
    }
    ProductoId = 0;
    ui->frmOtrosDatos->setVisible(false);
    ui->Frame3->setEnabled(true);
    if (vAccion == 1) {
        ui->fraDatosCliente->setEnabled(true);
        ui->frmProductos->setEnabled(false);
    } else if (vAccion == 2 || vAccion == 3) {
        // The flag covers the load as well, so no combo handler answers while the stored order is
        // being read.
        m_enCarga = true;
        const bool ok = vAccion == 2 ? m_orden->setFormToEdit(intNotaPedidoId, ui->grdProductos)
                                     : m_orden->setToDelete(intNotaPedidoId, ui->grdProductos, ui->fraDatosCliente);
        m_enCarga = false;
        // Leaves with the form blank and the grid not connected: there is no stored order to work
        // on.
        if (!ok) {
            MsgBox(QStringLiteral("La nota de compra no existe"), vbCritical);
            return;
        }
        // With the flag down again, this selection may run proveedorElegido, which writes the
        // supplier's current bonus and may drop the agreement. The stored bonus and agreement are
        // therefore put in further down, after it.
        MainFunctions().setComboBox(ui->cboProveedores, m_orden->proProveedorId);
        proveedorElegido();
        MainFunctions().setComboBox(ui->cboMoneda, m_orden->monMonedasId);
        // Selecting the currency fills in its present rate; the rate the order was stored with
        // then replaces it, so an old order keeps its prices.
        ui->txtCotiza->setText(plano(m_orden->monCotiza));
        ui->txtDate->setText(formatDate(m_orden->odcFecha));
        ui->txtNota->setText(m_orden->odcNota);
        MainFunctions().setComboBox(ui->cboPedidoPor, m_orden->mocMotivoId);
        MainFunctions().setComboBox(ui->cboSucursal, m_orden->sucSucursalId);
        vAcuerdoId = m_orden->acuAcuerdoId;
        if (vAcuerdoId != 0)
            ui->lbAcuerdo->setText(CStr(MainFunctions().getFirstValor(QStringLiteral("getComprasAcuerdoDescById"), vAcuerdoId)));
        // Comes after the load, since the marks are taken from the discounts stored with the
        // order.
        llenarDescuentosProveedor(m_orden->proProveedorId);
        m_orden->IniciaListaProductosPendientes(ui->ListView2, m_orden->proProveedorId);
        ui->fraDatosCliente->setEnabled(false);
        ui->txtTotal->setText(importe(m_orden->odcSubTotal));
        ui->txtBoni->setText(plano(m_orden->odcBonif));
        m_boniAceptada = ui->txtBoni->text();
        if (vAccion == 2) {
            // The header stays locked when modifying: supplier and currency decided the prices of
            // the lines, and only the lines and the second step can change.
            ui->frmAddProductos->setEnabled(true);
            ui->frmProductos->setEnabled(true);
            ui->cmdPreNotaCompra->setEnabled(m_orden->getQttyPreNotasPendientesByProvId(m_orden->proProveedorId) != 0);
        } else {
            // Deleting shows the order without letting it be edited, and cmdEliminar takes the
            // place of the saving buttons.
            ui->frmProductos->setEnabled(false);
            ui->cmdGuardar->setVisible(false);
            ui->cmdLimpiar->setVisible(false);
            ui->cmdEliminar->setVisible(true);
        }
        // Works from txtTotal and txtBoni, so both must already hold the stored values.
        setTotales();
    }
    // Needed after every new set-up of the grid, also for an empty new order.
    conectarGrilla();
}

// Edits in the grid: only "Compra" with an agreement; each edit recomputes its line.
void frmCompraCargarNotaPedidoConDatos::conectarGrilla()
{
    DocumentGridModel* m = m_orden->lineModel();
    if (!m) return;
    // Runs before a cell's value is stored; returning false refuses it. A bad part of a discount
    // chain is reported first, so "10+x" stops with a message about "x".
    m->setCommitCheck([this](int row, const QString& field, const QVariant& value) {
        // "Dto" takes a chain of discounts ("10+5"): each one a number under the grid's rule.
        if (field == QLatin1String("Dto"))
            for (const QString& d : CStr(value).split(QLatin1Char('+')))
                if (const QString p = numberProblem(d, NumberDecimals, field); !p.isEmpty()) {
                    MsgBox(p, vbExclamation);
                    return false;
                }
        const Recordset& t = *m_orden->getRSProductos();
        const QVariant s = t.at(row, t.fieldIndex(QStringLiteral("Sub Total")));
        m_oldSubTotal = IsNumeric(CStr(s)) ? CCur(s) : Currency();
        // Under an agreement the prices and discounts are fixed, so only the quantity bought may
        // be typed.
        return vAcuerdoId == 0 || field == QLatin1String("Compra");
    });
    // Runs once the value is in the recordset, so celdaEditada can work from the line as stored.
    connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& f) {
        runGuarded([this, row, f] { celdaEditada(row, f); });
    });
}

// Empties the entry strip between lines. The number boxes get "0" instead of a blank, the form in
// which an untouched discount or quantity is shown.
void frmCompraCargarNotaPedidoConDatos::limpiarRenglones()
{
    for (QLineEdit* b : {ui->txtDto1, ui->txtDto2, ui->txtDto3, ui->txtDto4, ui->txtDto5, ui->txtOtrosDto, ui->txtPrecioU,
                         ui->txtCantidad, ui->txtDto, ui->txtCant, ui->txtPrecio, ui->txtStockActual, ui->txtVtaMes})
        b->setText(QStringLiteral("0"));
    ui->txtSubTotalReng->setText(formatNumber(Currency(), 2));  // worked out, shown as every amount
    ui->txtCod->clear();
    ui->txtProd->clear();
    ui->txtCodPrv->clear();
    ui->cboProd->setCurrentRow(-1);
    // The next line names its product afresh, the same one too.
    ProductoId = 0;
}

// The bonus is a percentage of the lines: above 100 it would turn the order negative. A refused
// bonus gives the box back the last one accepted.
bool frmCompraCargarNotaPedidoConDatos::bonificacionValida()
{
    // Exactly 100 is accepted and 100,01 is refused. A blank box reads as zero and passes.
    if (numero(ui->txtBoni) <= Currency(100)) {
        m_boniAceptada = ui->txtBoni->text();
        return true;
    }
    // The box gets back the last good value with the cursor in it, so the totals worked out next
    // never rest on the refused one.
    MsgBox(QStringLiteral("La bonificación no puede superar el 100 %"), vbInformation);
    ui->txtBoni->setText(m_boniAceptada);
    ui->txtBoni->setFocus();
    ui->txtBoni->selectAll();
    return false;
}

// Shows the lines' total less the bonus in txtMonto. Call it after each change of txtTotal or
// txtBoni: guardarPaso1 and guardar read the amount from that box.
void frmCompraCargarNotaPedidoConDatos::setTotales()
{
    // Comes before the boxes are read: a refused bonus is put back here, and the amount below is
    // then worked out with the accepted one.
    bonificacionValida();
    // With lines of 10.400,00 and a bonus of 5, the bonus is 520,00 and txtMonto shows 9.880,00.
    const Currency t = numero(ui->txtTotal), b = numero(ui->txtBoni);
    // The order's subtotal: the lines less the bonus rounded once to the cent, as the server works it out.
    ui->txtMonto->setText(Format(QVariant::fromValue(t - percentOf(t, b)), sessionAmountFormat()));
}

void frmCompraCargarNotaPedidoConDatos::setNotasPedidoPendientes()
{
    CallProcedureRecordset(QStringLiteral("getQtyArticulosPendienteByPrvId"), {proveedorId()});
}

// Fills the header from the chosen supplier: address, city, bonus, code, and whether agreements
// can be used. It overwrites the bonus, so a caller with a stored bonus must set it afterwards.
void frmCompraCargarNotaPedidoConDatos::proveedorElegido()
{
    if (m_enCarga) return;
    const int id = proveedorId();
    if (id == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {id});
    if (rs.RecordCount()) {
        rs.MoveFirst();
        ui->txtDireccion->setText(CStr(rs["proDireccion"]));
        // The city by its name (the supplier keeps the city's id), then the province.
        ui->txtLocalidad->setText(rs["cddDesc"].isNull() ? QString()
                                                          : CStr(rs["cddDesc"]).trimmed() + QStringLiteral(" - ") + CStr(rs["prvNombre"]));
    }
    // The supplier's own bonus is the starting value, and counts as accepted for
    // bonificacionValida.
    ui->txtBoni->setText(CStr(m_proveedor->getBonif(id)));
    m_boniAceptada = ui->txtBoni->text();
    ui->txtCodigo->setText(QString::number(id));
    if (m_proveedor->getTieneAcuerdosMarco(id)) {
        ui->cmdAcuerdos->setEnabled(true);
    } else {
        // An agreement belongs to a supplier: changing to one without agreements drops the one
        // chosen before, which would otherwise keep its prices and lock the grid.
        ui->cmdAcuerdos->setEnabled(false);
        ui->lbAcuerdo->clear();
        vAcuerdoId = 0;
    }
}

// Puts the currency's rate in txtCotiza, by which mostrarPrecio divides the prices.
void frmCompraCargarNotaPedidoConDatos::monedaElegida()
{
    if (m_enCarga) return;
    const int id = monedaId();
    if (id == 0) {
        // Id 0 has two meanings, told apart by the index: nothing selected gives rate 0, and the
        // added "PESOS" entry gives rate 1.
        ui->txtCotiza->setText(ui->cboMoneda->currentIndex() < 0 ? QStringLiteral("0") : QStringLiteral("1"));
        return;
    }
    ui->txtCotiza->setText(CStr(MainFunctions().getFirstValor(QStringLiteral("getCotizacionByMonedaId"), id)));
}

// Runs when the focus leaves the supplier code box and selects the supplier in the combo; the
// combo's change then fills the rest through proveedorElegido. A code that is not a number or not
// known clears the choice.
void frmCompraCargarNotaPedidoConDatos::codigoProveedorSalio()
{
    const QString t = ui->txtCodigo->text().trimmed();
    if (!IsNumeric(t)) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedores->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {CLng(t)});
    if (rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedores->setCurrentIndex(-1);
        return;
    }
    rs.MoveFirst();
    // The entry is found by the supplier's name, compared whole and without regard to case. A
    // supplier missing from the combo gives -1, which clears the selection and puts the code back
    // to 0.
    const int i = ui->cboProveedores->findText(CStr(rs["proNombre"]).trimmed(), Qt::MatchFixedString);
    ui->cboProveedores->setCurrentIndex(i);
    if (i < 0) ui->txtCodigo->setText(QStringLiteral("0"));
}

// Lists the supplier's discounts with a check box each, marked where the order already holds them.
void frmCompraCargarNotaPedidoConDatos::llenarDescuentosProveedor(int proveedor)
{
    // Without the block each mark set below would run descuentoProveedorMarcado and add or remove
    // discounts in the order. It ends with the method.
    const QSignalBlocker block(ui->lstDecuentos);
    m_proveedor->setListDescuentosProveedor(ui->lstDecuentos, proveedor);
    const QList<int> marcados = m_orden->storedSupplierDiscounts();
    for (int i = 0; i < ui->lstDecuentos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->lstDecuentos->topLevelItem(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, marcados.contains(ListViewItemId(it)) ? Qt::Checked : Qt::Unchecked);
    }
}

// Leaves the header and loads the grid, from the agreement if one is chosen, else from the
// supplier's products. The grid is set up anew, so quantities entered before are not kept.
void frmCompraCargarNotaPedidoConDatos::cargarProductos()
{
    if (!MainFunctions().ValidarCbo(ui->cboProveedores, QStringLiteral("proveedor"))) return;
    const int prov = proveedorId();
    const int sinstock = ui->chkTodos->isChecked() ? 1 : 0;
    const int moneda = monedaId();
    // A currency without a rate cannot price the supplier's products.
    if (moneda != 0 && cotizacion().isZero()) {
        MsgBox(QStringLiteral("La cotización de la moneda debe ser mayor a 0"), vbCritical);
        ui->txtCotiza->setFocus();
        return;
    }
    ui->frmMsg->setVisible(true);
    // The wait cursor lasts until this object goes out of scope, on an early exit as well.
    WaitCursor wait;
    // Must come before the grid is filled, because cotizacion reads this box.
    if (moneda == 0) ui->txtCotiza->setText(QStringLiteral("1"));
    m_orden->IniciaGrillaNotaCompraConDatos(ui->grdProductos, moneda);
    m_orden->IniciaListaProductosPendientes(ui->ListView2, prov);
    // The agreement is handed to the order object, which keeps its own copy of the id apart from
    // the form's vAcuerdoId.
    m_orden->acuAcuerdoId = vAcuerdoId;
    if (vAcuerdoId != 0) m_orden->setGrillaNotaCompraConDatosAcuerdo(vAcuerdoId, moneda, cotizacion());
    else m_orden->setGrillaNotaCompraConDatos(prov, sinstock, moneda, cotizacion());
    llenarDescuentosProveedor(prov);
    // The grid was just set up again, so its edit check and recalculation are attached to the new
    // line model.
    conectarGrilla();
    // The freshly loaded products have nothing bought yet; setTotales then brings txtMonto into
    // line with this zero.
    ui->txtTotal->setText(importe(Currency()));
    setTotales();
    ui->frmProductos->setEnabled(true);
    ui->frmAddProductos->setEnabled(true);
    // From here on supplier and currency are locked, because the prices in the grid were worked
    // out with them.
    ui->fraDatosCliente->setEnabled(false);
    ui->frmMsg->setVisible(false);
    ui->txtCodPrv->setFocus();
    ui->cmdPreNotaCompra->setEnabled(m_orden->getQttyPreNotasPendientesByProvId(prov) != 0);
}

// Recomputes the edited line, then the order's total and the amount after the bonus. campo tells
// the recalculation which column was typed.
void frmCompraCargarNotaPedidoConDatos::celdaEditada(int row, const QString& campo)
{
    Recordset& t = *m_orden->getRSProductos();
    m_oldSubTotal = clsAppComprasNotaPedido::recalcularLinea(t, row, campo, SessionSettings().CANT_DECIMALES);
    // The total is what the lines come to now, not a running sum an earlier step may have left.
    ui->txtTotal->setText(importe(m_orden->recalcularSubtotales()));
    setTotales();
    if (DocumentGridModel* m = m_orden->lineModel()) m->refresh();
    // The refresh forgets the grid's position: the edited cell stays the current one.
    const int col = t.fieldIndex(campo);
    // The position is restored a turn later, after the view has dealt with the refresh. By then
    // the window may be gone or the grid shorter, hence the pointer and the row check. An unknown
    // field gives column -1 and is skipped.
    QTimer::singleShot(0, this, [row, col, grd = QPointer<QTableView>(ui->grdProductos)] {
        if (grd && grd->model() && row < grd->model()->rowCount() && col >= 0)
            grd->setCurrentIndex(grd->model()->index(row, col));
    });
}

// Turns a price in pesos into the order's currency: 10.400 at a rate of 1.300 shows "8,00". A zero
// rate leaves the price as it is, avoiding a division by zero.
void frmCompraCargarNotaPedidoConDatos::mostrarPrecio(QLineEdit* box, const QVariant& precio)
{
    const Currency r = cotizacion();
    // In the amount format ("1.000,00"), as the strip's net and subtotal and the grid show prices.
    box->setText(importe(r.isZero() ? CCur(precio) : CCur(precio) / r));
}

// Runs when the focus leaves txtCod and fills the strip with the product found. Prices come from
// the product itself when Check1 is set, else from the supplier's list, else again from the
// product through productoPropio.
void frmCompraCargarNotaPedidoConDatos::codigoProductoSalio()
{
    // A blank or unknown code changes nothing, so a product already chosen from the list remains
    // in the strip.
    if (ui->txtCod->text().trimmed().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    if (rs.RecordCount() == 0) return;
    // The product the line already holds: the price, discounts and quantity typed stay.
    if (products::esProductoCargado(rs, ProductoId)) return;
    rs.MoveFirst();
    // The id is taken now because the supplier lookup below needs it.
    ProductoId = CLng(rs["prdProductoId"]);
    // With Check1 set the search is not tied to the supplier, and so the supplier's prices and
    // discounts are not used either: the five discounts start at 0.
    if (ui->Check1->isChecked()) {
        ui->txtCod->setText(MainFunctions().getCodProducto(CStr(rs["codigo"])).trimmed());
        mostrarPrecio(ui->txtPrecioU, rs["prdPrecio"]);
        mostrarPrecio(ui->txtPrecio, rs["prdPrecioCompraConDto"]);
        for (QLineEdit* b : {ui->txtDto1, ui->txtDto2, ui->txtDto3, ui->txtDto4, ui->txtDto5, ui->txtOtrosDto, ui->txtCantidad})
            b->setText(QStringLiteral("0"));
        ui->txtProd->setText(CStr(rs["prdNombre"]));
        return;
    }
    Recordset p = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {ProductoId, proveedorId()});
    if (p.RecordCount() == 0) {
        // Not on the supplier's list: the strip shows the product typed, from its own record, as
        // the product list does, never the previous product's prices beside the new id.
        if (!productoPropio(ProductoId)) return;
        // productoPropio fills the code, price and five discounts; the rest of the strip is reset
        // here and the net price is worked out from it.
        ui->txtOtrosDto->setText(QStringLiteral("0"));
        ui->txtCantidad->setText(QStringLiteral("0"));
        ui->txtProd->setText(CStr(rs["prdNombre"]));
        recalcularPrecio();
        return;
    }
    p.MoveFirst();
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(p["codigo"])).trimmed());
    mostrarPrecio(ui->txtPrecioU, p["prpPrecio"]);
    mostrarPrecio(ui->txtPrecio, p["prpPrecioCosto"]);
    // The boxes count from one and the fields do not: txtDto1 is prpDto, txtDto2 is prpDto1, and
    // so on to txtDto5 with prpDto4.
    ui->txtDto1->setText(CStr(p["prpDto"]));
    ui->txtDto2->setText(CStr(p["prpDto1"]));
    ui->txtDto3->setText(CStr(p["prpDto2"]));
    ui->txtDto4->setText(CStr(p["prpDto3"]));
    ui->txtDto5->setText(CStr(p["prpDto4"]));
    ui->txtOtrosDto->setText(QStringLiteral("0"));
    // The quantity is reset with each new product, so the last one's quantity cannot be added to
    // it by mistake.
    ui->txtCantidad->setText(QStringLiteral("0"));
    ui->txtProd->setText(CStr(rs["prdNombre"]));
}

// Searches by the supplier's own code from two characters on; Check1 decides between all
// suppliers' codes and those of the chosen one.
void frmCompraCargarNotaPedidoConDatos::buscarCodPrv()
{
    const QString t = ui->txtCodPrv->text();
    if (t.size() < 2) return;
    if (ui->Check1->isChecked()) MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{t});
    else MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAndProvId"), QVariantList{t, proveedorId()});
    mostrarListaProductos();
}

// Searches by up to three words parted by "+", from three characters on: "tubo+20" looks for
// "tubo" and "20" with an empty third word. Four parts or more start no query and show the matches
// already listed.
void frmCompraCargarNotaPedidoConDatos::buscarDescripcion()
{
    const QString t = ui->txtProd->text();
    if (t.size() < 3) return;
    QStringList w = t.split(QLatin1Char('+'));
    if (w.size() <= 3) {
        for (QString& s : w) s = s.trimmed();
        while (w.size() < 3) w << QString();
        if (ui->Check1->isChecked())
            MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTres"), QVariantList{0, w[0], w[1], w[2]});
        else
            MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTresAndProvId"),
                                     QVariantList{0, w[0], w[1], w[2], proveedorId()});
    }
    mostrarListaProductos();
}

// The match list drops over the order grid, just under the entry row and from the form's left
// edge: it takes no room of its own, so showing it never makes the window taller.
void frmCompraCargarNotaPedidoConDatos::mostrarListaProductos()
{
    // Needs the list to be filled already: its count decides between hiding it and placing it.
    QListWidget* lista = ui->cboProd;
    if (lista->count() == 0) {
        lista->setVisible(false);
        return;
    }
    // Where the window scrolls, the rows stand in the scroll area's contents: the list goes with them.
    QWidget* fondo = ui->frmAddProductos->parentWidget();
    // The list must share the entry row's parent, for its geometry is given in that parent's
    // coordinates. Changing the parent hides the widget, and the last line of this method shows it
    // again.
    if (lista->parentWidget() != fondo) lista->setParent(fondo);
    const QRect fila = ui->frmAddProductos->geometry();
    // The right edge of the description box, in the coordinates of the parent, sets how wide the
    // list would like to be.
    const int derecha = ui->txtProd->mapTo(fondo, QPoint(ui->txtProd->width(), 0)).x();
    // At least 6300 twips wide, or as far as the description box reaches, but never past the right
    // edge of the parent.
    const int ancho = qMin(qMax(derecha - fila.left(), twipsToPixels(6300)), fondo->width() - fila.left());
    // Up to 2250 twips high within the room below the row, yet no less than three items: with 40
    // pixels of room and items of 17, the list is 51 high and runs past the edge instead of
    // becoming useless.
    const int alto = qMax(qMin(twipsToPixels(2250), fondo->height() - fila.bottom() - 1), lista->sizeHintForRow(0) * 3);
    lista->setGeometry(fila.left(), fila.bottom() + 1, ancho, alto);
    // Raised above the grid it covers, which is a neighbour in the same window and could otherwise
    // be drawn over it.
    lista->raise();
    lista->setVisible(true);
}

// Fills the strip from the list's current item. Moving through the list loads prices, discounts
// and stock; a double click only confirms the product, whose prices the move has already brought,
// and closes the list.
void frmCompraCargarNotaPedidoConDatos::productoElegido(bool dobleClick)
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    const int id = it->data(Qt::UserRole).toInt();
    if (dobleClick) {
        Recordset p = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {id, proveedorId()});
        if (p.RecordCount()) {
            p.MoveFirst();
            ui->txtCod->setText(MainFunctions().getCodProducto(CStr(p["codigo"])));
            ProductoId = CLng(p["prdProductoId"]);
        }
        // Works from the boxes as they stand, so discounts changed since the row was chosen are
        // kept.
        recalcularPrecio();
        ui->txtProd->setText(it->text());
        // Set from the item whether or not the supplier lists the product, so the confirmed line
        // always matches the item chosen.
        ProductoId = id;
        ui->cboProd->setVisible(false);
        return;
    }
    // Under an agreement only its own products can be taken: one that is not in it leaves the
    // strip unchanged. Its price is shown as stored, not divided by the rate, and carries no
    // supplier discounts.
    if (vAcuerdoId != 0) {
        Recordset a = CallProcedureRecordset(QStringLiteral("getComprasAcuerdosProductoById"), {vAcuerdoId, id});
        if (a.RecordCount() == 0) return;
        a.MoveFirst();
        ui->txtCod->setText(MainFunctions().getCodProducto(CStr(a["codigo"])).trimmed());
        ui->txtPrecioU->setText(importe(CCur(a["amrPrecioCompra"])));
        ProductoId = CLng(a["prdProductoId"]);
        for (QLineEdit* b : {ui->txtDto1, ui->txtDto2, ui->txtDto3, ui->txtDto4, ui->txtDto5}) b->setText(QStringLiteral("0"));
    } else {
        Recordset p = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {id, proveedorId()});
        if (p.RecordCount()) {
            p.MoveFirst();
            ui->txtCod->setText(MainFunctions().getCodProducto(CStr(p["codigo"])).trimmed());
            mostrarPrecio(ui->txtPrecioU, p["prpPrecio"]);
            ui->txtDto1->setText(CStr(p["prpDto"]));
            ui->txtDto2->setText(CStr(p["prpDto1"]));
            ui->txtDto3->setText(CStr(p["prpDto2"]));
            ui->txtDto4->setText(CStr(p["prpDto3"]));
            ui->txtDto5->setText(CStr(p["prpDto4"]));
            ProductoId = CLng(p["prdProductoId"]);
        } else if (!productoPropio(id)) {
            // Found neither with the supplier nor on its own: the strip keeps the previous
            // product, id and prices together.
            return;
        }
    }
    ui->txtOtrosDto->setText(QStringLiteral("0"));
    ui->txtCantidad->setText(QStringLiteral("0"));
    // The net price depends on the price and discounts filled above, so it is worked out after
    // both are in place.
    recalcularPrecio();
    Currency stock, minimo, vta;
    // The three amounts are filled in by the call: stock, minimum and monthly sales are there to
    // help decide the quantity, and do not enter the price.
    m_orden->getDatosCompraByProdID(ProductoId, stock, minimo, vta);
    ui->txtStockActual->setText(plano(stock));
    ui->txtCant->setText(plano(minimo));
    ui->txtVtaMes->setText(plano(vta));
}

// Fills code, price and id from the product's own record, for a product the supplier does not
// list. Returns false with the boxes untouched when there is no such product; the callers reset
// the quantity and recompute the net price.
bool frmCompraCargarNotaPedidoConDatos::productoPropio(int id)
{
    Recordset q = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
    if (q.RecordCount() == 0) return false;
    q.MoveFirst();
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(q["codigo"])).trimmed());
    // The product's own price is in pesos: shown in the order's currency, as the supplier's are.
    mostrarPrecio(ui->txtPrecioU, q["prdPrecio"]);
    for (QLineEdit* b : {ui->txtDto1, ui->txtDto2, ui->txtDto3, ui->txtDto4, ui->txtDto5}) b->setText(QStringLiteral("0"));
    ProductoId = CLng(q["prdProductoId"]);
    return true;
}

// The one computation of the strip: net price from the list price, the five discounts and the
// further chain, then the subtotal. It reads and writes the boxes, so they must be filled before
// the call.
void frmCompraCargarNotaPedidoConDatos::recalcularPrecio()
{
    if (!IsNumeric(ui->txtPrecioU->text())) ui->txtPrecioU->setText(QStringLiteral("0"));
    // The five discounts are passed in box order; a blank or unreadable one counts as 0.
    const Currency dtos[5] = {numero(ui->txtDto1), numero(ui->txtDto2), numero(ui->txtDto3), numero(ui->txtDto4), numero(ui->txtDto5)};
    QString otros = ui->txtOtrosDto->text();
    QString queda;
    // A lone "0" means no further discounts and goes as an empty chain. What netPrice hands back
    // in queda replaces the typed chain, so the box shows what was really applied.
    const Currency p = clsAppComprasNotaPedido::netPrice(numero(ui->txtPrecioU), dtos, otros == QLatin1String("0") ? QString() : otros,
                                                         &queda);
    if (otros != QLatin1String("0")) ui->txtOtrosDto->setText(queda);
    // setText clears the box's modified flag. eventFilter depends on this: it treats the net price
    // as typed by the user only while that flag is set.
    ui->txtPrecio->setText(importe(p));
    // The net price is read back from the box with its two decimals, so the subtotal agrees with
    // what is on screen: 33,33 for 3 units gives 99,99.
    ui->txtSubTotalReng->setText(formatNumber(numero(ui->txtPrecio) * numero(ui->txtCantidad), 2));
}

// Checks the strip and puts it into the order as a line, asking first if the product is already
// there. The boxes are cleared only after the line is added or the user gives it up.
void frmCompraCargarNotaPedidoConDatos::agregarRenglon()
{
    // Both 0 and a negative id mean no product is chosen; the button then does nothing.
    if (ProductoId < 1) return;
    if (!MainFunctions().ValidarTxt(ui->txtCantidad, QStringLiteral("Cantidad"))) return;
    // The line is what the boxes hold now, through the strip's one computation (the one leaving
    // a box runs): a net price or subtotal left by an earlier step is never what is added.
    recalcularPrecio();
    // The list price is checked apart from the net price: discounts of 100 % leave a good list
    // price with a net of 0, which the next check refuses.
    if (numero(ui->txtPrecioU) <= Currency()) {
        MsgBox(QStringLiteral("Precio debe ser mayor a 0"), vbCritical);
        ui->txtPrecioU->setFocus();
        return;
    }
    if (numero(ui->txtPrecio) <= Currency()) {
        MsgBox(QStringLiteral("Precio debe ser mayor a 0"), vbCritical);
        ui->txtPrecio->setFocus();
        return;
    }
    if (numero(ui->txtCantidad) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor a 0"), vbCritical);
        ui->txtCantidad->setFocus();
        return;
    }
    vAccionAgregarRenglon = 0;
    bool tiene = false;
    // Gives the quantity already ordered of this product, and sets tiene when it has one.
    const Currency anterior = m_orden->getExistProducConCantidadById(ProductoId, tiene);
    if (tiene) {
        QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmCompraCargarNotaPedidoMensaje"));
        if (w) {
            // The answer is read from the window after it closes, so it must not delete itself; it
            // is deleted by hand below. The QPointer covers the case in which it is gone all the
            // same.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
            if (w) vAccionAgregarRenglon = w->property("vAccionAgregarRenglon").toInt();
            delete w.data();
        }
        // 0 is also the value when the question was closed without an answer or could not be
        // shown: the entry is dropped and the order stays as it was. Stock and monthly sales are
        // put back after the clearing, to remain in view.
        if (vAccionAgregarRenglon == 0) {
            const QString stock = ui->txtStockActual->text(), vta = ui->txtVtaMes->text();
            limpiarRenglones();
            ui->txtStockActual->setText(stock);
            ui->txtVtaMes->setText(vta);
            ui->txtCodPrv->setFocus();
            return;
        }
        // Answer 2 adds to what is there: 5 already ordered and 3 typed make 8. The subtotal is
        // computed again for the new quantity; any other answer goes on with the quantity typed.
        if (vAccionAgregarRenglon == 2) {
            ui->txtCantidad->setText(plano(numero(ui->txtCantidad) + anterior));
            recalcularPrecio();
        }
    }
    Currency total = numero(ui->txtTotal);
    // Values come from the boxes that recalcularPrecio has just brought up to date, so price, net
    // and subtotal of the line agree.
    m_orden->addProductoConDatos(ProductoId, numero(ui->txtCantidad), numero(ui->txtPrecioU), numero(ui->txtDto1),
                                 numero(ui->txtDto2), numero(ui->txtDto3), numero(ui->txtDto4), numero(ui->txtDto5),
                                 ui->txtOtrosDto->text(), numero(ui->txtPrecio), numero(ui->txtSubTotalReng), total,
                                 ui->txtCod->text(), ui->txtProd->text());
    // The total is what the lines come to, each its price times its quantity.
    ui->txtTotal->setText(importe(m_orden->recalcularSubtotales()));
    setTotales();
    // Clears ProductoId too, so pressing the button again adds nothing until a product is chosen.
    limpiarRenglones();
    ui->txtCodPrv->setFocus();
}

// Copies the order's totals to the second step's boxes without computing them; calcularTotales has
// to run first.
void frmCompraCargarNotaPedidoConDatos::mostrarTotales()
{
    ui->txtSubTotal->setText(importe(m_orden->odcSubTotal));
    ui->txtDtoProvee->setText(importe(m_orden->odcDtoProveedor));
    ui->txtOtrosDtos->setText(importe(m_orden->odcDtoGeneral));
    ui->txtTotalTotal->setText(importe(m_orden->odcTotal));
}

// Closes the first step: checks that something is bought and the bonus is valid, recomputes the
// total and opens the second step. Nothing is stored yet.
void frmCompraCargarNotaPedidoConDatos::guardarPaso1()
{
    if (!m_orden->getQttyProductosComprados()) {
        MsgBox(QStringLiteral("Ingrese una cantidad a comparar"), vbInformation);
        return;
    }
    // Checked here as well as on leaving the box, since a refused bonus must keep the user in this
    // step.
    if (!bonificacionValida()) return;
    // What is stored is each line's price times its quantity as they stand.
    ui->txtTotal->setText(importe(m_orden->recalcularSubtotales()));
    setTotales();
    ui->cboProd->setVisible(false);  // the entry's match list is put away with the entry
    ui->frmOtrosDatos->setVisible(true);
    // Tells the helper that the step is now open, from which it counts the wait before Command2
    // and Command3 answer.
    m_pasoGuardar->abierto();
    ui->Frame3->setEnabled(false);
    ui->frmProductos->setEnabled(false);
    // The second step's discounts start from the amount after the bonus, so it is handed over
    // before calcularTotales runs.
    m_orden->odcSubTotal = numero(ui->txtMonto);
    m_orden->calcularTotales();
    mostrarTotales();
    // The second step is where the clerk goes on: in view, its first box taking the keys.
    ui->txtDescrip->setFocus();
    mostrarEnVista(ui->frmOtrosDatos);
}

// Adds a further discount with its reason, above 0 and up to 100 %. The boxes are cleared and the
// totals shown again only when it is accepted.
void frmCompraCargarNotaPedidoConDatos::otroDescuento()
{
    if (!MainFunctions().ValidarTxt(ui->txtDescrip, QStringLiteral("Motivo"))) return;
    if (numero(ui->txtDto) <= Currency()) {
        MsgBox(QStringLiteral("El descuento debe ser mayor que 0"), vbInformation);
        return;
    }
    if (numero(ui->txtDto) > Currency(100)) {
        MsgBox(QStringLiteral("El descuento no puede superar el 100 %"), vbInformation);
        return;
    }
    m_orden->addOtrosDescuentos(ui->txtDescrip->text(), numero(ui->txtDto));
    ui->txtDescrip->clear();
    ui->txtDto->setText(QStringLiteral("0"));
    m_orden->calcularTotales();
    mostrarTotales();
}

void frmCompraCargarNotaPedidoConDatos::borrarOtroDescuento(int row)
{
    // The delete call takes no row, so the record is chosen first by the row of the button.
    m_orden->otrosDescuentos()->Move(row);
    m_orden->delOtrosDescuentos();
    m_orden->calcularTotales();
    mostrarTotales();
}

// Keeps the order's supplier discounts equal to the marks in the list: a mark adds the discount
// with the value in the second column, and its removal takes it out again.
void frmCompraCargarNotaPedidoConDatos::descuentoProveedorMarcado(QTreeWidgetItem* it)
{
    const int id = ListViewItemId(it);
    if (it->checkState(0) == Qt::Checked) m_orden->addProveeDescuentos(id, Currency::fromString(it->text(1)));
    else m_orden->delProveeDescuentos(id);
    m_orden->calcularTotales();
    mostrarTotales();
}

// Stores the order by vAccion and, if asked, opens its printout. A failure at any point returns
// before the form is marked clean or cleared, so the entries can be sent again.
void frmCompraCargarNotaPedidoConDatos::guardar(bool imprimir)
{
    const int suc = MainFunctions().GetCboValor(ui->cboSucursal);
    const int mon = monedaId();
    if (!MainFunctions().ValidarCbo(ui->cboPedidoPor, QStringLiteral("motivo"))) return;
    QDate fecha;
    // The date is read from the text of the box, which can be typed by hand as well as chosen in
    // the calendar.
    if (!parseDate(typedDateText(ui->txtDate->text()), &fecha)) {
        MsgBox(QStringLiteral("La fecha no es válida"), vbCritical);
        return;
    }
    const int motivo = MainFunctions().GetCboValor(ui->cboPedidoPor);
    int res = 0;
    // Only a new order and a modified one are sent; both hand over the bonus and the amount after
    // it from the boxes of the first step.
    if (vAccion == 1)
        res = m_orden->addNotaPedido(proveedorId(), fecha, numero(ui->txtBoni), numero(ui->txtMonto), mon, cotizacion(), motivo,
                                     ui->txtNota->text(), suc);
    else if (vAccion == 2)
        res = m_orden->updateNotaPedido(intNotaPedidoId, proveedorId(), fecha, numero(ui->txtBoni), numero(ui->txtMonto), mon,
                                        cotizacion(), motivo, ui->txtNota->text(), suc);
    else
        return;
    if (res <= 0) {
        // The order stays on the form to be corrected or saved again.
        MsgBox(QStringLiteral("Error al cargar la nota de compra"), vbInformation);
        // For -1, -2 and -3 the general message is the only one; other codes add their own text.
        if (res != -1 && res != -2 && res != -3) MsgBox(clsAppComprasNotaPedido::messageForCode(res), vbCritical);
        return;
    }
    // The order is stored from here on, so leaving the form no longer risks losing anything.
    markEscapeGuardClean(this);
    if (!imprimir) {
        // The stored order's number goes with the message.
        MsgBox(QStringLiteral("Nota de compra cargada/editada correctamente\nNota de compra Nro %1").arg(res), vbInformation);
    } else {
        WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                        {{"pasarParametros", res},
                                         {"strReportName", QStringLiteral("rptCompraOrdenDeCompra.rpt")},
                                         {"strDocumento", 6},
                                         {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                                        WindowRegistry::Show::Modal);
    }
    if (vAccion == 1) {
        // The set-up starts a new order before it reads its lists again.
        ui->frmOtrosDatos->setVisible(false);
        // The order is already stored when the form is set up again, so the text names its number:
        // a failure in the set-up is not to be taken for a failed save.
        runAfterSave(QStringLiteral("la nota de compra Nro %1").arg(res), [&] { initForm(); });
    } else {
        // A modified order is finished; the window closes and is deleted because of
        // WA_DeleteOnClose.
        close();
    }
}

// Deletes the stored order in intNotaPedidoId; the window closes only when the server confirms
// with a positive result.
void frmCompraCargarNotaPedidoConDatos::eliminar()
{
    const int res = m_orden->deleteNota(intNotaPedidoId);
    if (res <= 0) {
        MsgBox(clsAppComprasNotaPedido::messageForCode(res), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Se ha eliminado la nota de pedido"), vbInformation);
    close();
}

// Lets the user choose pre-orders of this supplier and adds their products to the order's lines.
// The choice comes back through the shared PreOrderImportList.
void frmCompraCargarNotaPedidoConDatos::importarPreNotas()
{
    // Emptied first, so that closing the window without a choice imports nothing instead of
    // repeating the last import.
    PreOrderImportList().clear();
    WindowRegistry::instance().open(QStringLiteral("frmCompraImportarPreNotaCompra"), false, {{"vProvId", proveedorId()}},
                                    WindowRegistry::Show::Modal);
    // A copy is taken, so the loop does not depend on the shared list while it works.
    const QList<int> ids = PreOrderImportList();
    for (int id : ids) {
        if (id == 0) continue;
        Currency total = numero(ui->txtTotal);
        // total goes in as the present sum and comes back with the pre-order's lines included; it
        // is written to the box before the next id reads it from there.
        m_orden->setPreNotaCompraComprar(id, monedaId(), cotizacion(), total, proveedorId());
        ui->txtTotal->setText(importe(total));
        setTotales();
    }
    if (DocumentGridModel* m = m_orden->lineModel()) m->refresh();
}

// Switches between the grid and the preview, which is filled afresh each time it opens. The entry
// strip is locked meanwhile, so no line changes behind the preview.
void frmCompraCargarNotaPedidoConDatos::vistaPrevia()
{
    if (ui->frmProductos->isVisible()) {
        m_orden->setVistaPrevia(ui->ListView1);
        ui->frmProductos->setVisible(false);
        ui->Frame1->setVisible(true);
        ui->frmAddProductos->setEnabled(false);
    } else {
        ui->frmProductos->setVisible(true);
        ui->Frame1->setVisible(false);
        // When deleting, the strip stays locked after the preview too.
        if (vAccion != 3) ui->frmAddProductos->setEnabled(true);
    }
}

// Goes from a preview item to its line in the grid. It does nothing when deleting, where lines
// cannot be edited.
void frmCompraCargarNotaPedidoConDatos::vistaPreviaElegida()
{
    if (vAccion == 3 || ui->ListView1->topLevelItemCount() == 0 || !ui->ListView1->currentItem()) return;
    // The product's id is the third part of the item's key, parted by "-": a key like "x-y-57"
    // gives 57.
    const int prod = ListViewItemKey(ui->ListView1->currentItem()).section(QLatin1Char('-'), 2, 2).toInt();
    m_orden->setRenglonByProductoId(prod);
    const int row = m_orden->getRSProductos()->AbsolutePosition();
    ui->frmAddProductos->setEnabled(true);
    ui->frmProductos->setVisible(true);
    ui->Frame1->setVisible(false);
    // The position is checked against the number of lines, so a product that was not found selects
    // no row.
    if (row < m_orden->getRSProductos()->RecordCount()) ui->grdProductos->selectRow(row);
}

// Folds the pending band to 500 twips or opens it to 2200; the flag and the height change
// together.
void frmCompraCargarNotaPedidoConDatos::alternarPendientes()
{
    m_pendientesAbierto = !m_pendientesAbierto;
    ui->Frame2->setFixedHeight(twipsToPixels(m_pendientesAbierto ? 2200 : 500));
}

// Moves one row down in the same column. On the last row, or with no current cell, it stays where
// it is.
void frmCompraCargarNotaPedidoConDatos::siguienteFila()
{
    QAbstractItemModel* m = ui->grdProductos->model();
    const QModelIndex c = ui->grdProductos->currentIndex();
    if (!m || !c.isValid() || c.row() + 1 >= m->rowCount()) return;
    ui->grdProductos->setCurrentIndex(m->index(c.row() + 1, c.column()));
}

void frmCompraCargarNotaPedidoConDatos::acuerdos()
{
    // The agreements window may not be registered in the program; the user is told, and the order
    // goes on without one.
    if (!WindowRegistry::instance().isRegistered(QStringLiteral("frmProveedorAcuerdoMarcoListar"))) {
        MsgBox(QStringLiteral("Los acuerdos marco no están disponibles"), vbInformation);
        return;
    }
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmProveedorAcuerdoMarcoListar"));
    WindowRegistry::applySettings(w, {{"vAccion", 7}, {"vCliId", proveedorId()}});
    // The chosen agreement is read from the closed window, so it must outlive its closing; it is
    // deleted once the values are taken.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
    if (!w) return;
    vAcuerdoId = w->property("vAcuerdoId").toInt();
    stracuerdo = w->property("stracuerdo").toString();
    // Id 0 means that no agreement was chosen, and the label is emptied along with it.
    ui->lbAcuerdo->setText(vAcuerdoId != 0 ? stracuerdo : QString());
    delete w.data();
}

// Runs when the focus leaves the customer code box. Any id that is not positive becomes -1, the
// one value the form uses for no customer.
void frmCompraCargarNotaPedidoConDatos::clienteCodigoSalio()
{
    const QString t = ui->txtCodigoCli->text().trimmed();
    QString nombre;
    // An unknown or non-numeric code leaves no customer (-1).
    const int id = IsNumeric(t) ? clientePorCodigo(t, &nombre) : -1;
    ClienteID = id > 0 ? id : -1;
    mostrarCliente();
}

// Takes the customer list's current item; without one, the order has no customer.
void frmCompraCargarNotaPedidoConDatos::clienteElegido()
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        ui->txtCodigoCli->setText(QStringLiteral("0"));
        ClienteID = -1;
        return;
    }
    ClienteID = it->data(Qt::UserRole).toInt();
    ui->txtCliente->setText(it->text());
    mostrarCliente();
}

// Brings both boxes into line with ClienteID, -1 giving "0" and a blank name. If the record is not
// found, the name already shown stays and the id is still written.
void frmCompraCargarNotaPedidoConDatos::mostrarCliente()
{
    if (ClienteID == -1) {
        ui->txtCodigoCli->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {ClienteID});
    if (rs.RecordCount()) {
        rs.MoveFirst();
        ui->txtCliente->setText(CStr(rs["cliNombre"]).trimmed());
    }
    ui->txtCodigoCli->setText(QString::number(ClienteID));
}

// The form's focus, key and mouse rules. Lookups and sums run when a box loses the focus, and the
// control still gets that event; keys handled here return true and go no further.
bool frmCompraCargarNotaPedidoConDatos::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o == ui->Frame2) {
        alternarPendientes();
        return true;
    }
    // Entering the customer list chooses its first item, which fills the customer's boxes at once.
    if (e->type() == QEvent::FocusIn && o == ui->cboCliente && ui->cboCliente->currentRow() < 0 && ui->cboCliente->count() > 0) {
        ui->cboCliente->setCurrentRow(0);
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the net price or the further discounts goes on to the quantity (not when the
        // window merely loses activation).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // Decided from the reason for leaving: switching to another program or opening a menu must
        // not move the cursor to the quantity.
        const bool aCantidad = (o == ui->txtPrecio || o == ui->txtOtrosDto) && reason != Qt::ActiveWindowFocusReason
                               && reason != Qt::PopupFocusReason;
        runGuarded([this, o] {
            if (o == ui->txtCodigo) codigoProveedorSalio();
            else if (o == ui->txtCod) codigoProductoSalio();
            else if (o == ui->txtCodigoCli) clienteCodigoSalio();
            else if (o == ui->txtBoni) setTotales();
            else if (o == ui->txtPrecio && ui->txtPrecio->isModified()) {
                // A net price the clerk typed becomes the list price. Only typed: the focus passing
                // through the box (Tab from "Mas Descuentos" on to the quantity) leaves the
                // supplier's price and the discounts as they are, taken off once.
                // What is not a number was refused by the box's rule; a blank box reads 0.
                if (ui->txtPrecio->text().trimmed().isEmpty()) ui->txtPrecio->setText(QStringLiteral("0"));
                // A net price of 80 typed over a list price of 100 makes 80 the list price with
                // the five discounts at 0; only the further chain, if there is one, still applies.
                ui->txtPrecioU->setText(ui->txtPrecio->text());
                for (QLineEdit* b : {ui->txtDto1, ui->txtDto2, ui->txtDto3, ui->txtDto4, ui->txtDto5}) b->setText(QStringLiteral("0"));
                recalcularPrecio();
            } else if (o == ui->txtOtrosDto || o == ui->txtPrecioU || o == ui->txtCantidad || o == ui->txtDto1 || o == ui->txtDto2
                       || o == ui->txtDto3 || o == ui->txtDto4 || o == ui->txtDto5) {
                if (o != ui->txtOtrosDto) {
                    auto* b = static_cast<QLineEdit*>(o);
                    // Blank number boxes show 0 before the sum. txtOtrosDto is excepted, for an
                    // empty chain is valid there.
                    if (b->text().trimmed().isEmpty()) b->setText(QStringLiteral("0"));
                }
                recalcularPrecio();
            } else if (o == ui->cboProd) {
                // Leaving the list takes its current item as the product, and the list closes only
                // if there is one.
                if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                    ui->txtProd->setText(it->text());
                    ProductoId = it->data(Qt::UserRole).toInt();
                    ui->cboProd->setVisible(false);
                }
            }
        });
        // Comes after the recalculation, so the quantity box is reached with the prices already
        // settled.
        if (aCantidad) ui->txtCantidad->setFocus();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == ui->grdProductos && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter in the grid goes down a row, matching what Enter does when it ends a cell's
            // edit.
            siguienteFila();
            return true;
        }
        // In a cell editor the delegate has already taken Enter to store the cell; it goes no
        // further (the next row follows the edit).
        if (o->parent() == ui->grdProductos->viewport() && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return true;
        if (o == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                // Escape in the code box ends the entry of lines and goes to the save button.
                ui->cmdGuardar->setFocus();
                return true;
            }
            if (!teclaDeCodigo(k)) return true;
        }
        if (o == ui->txtCliente && k->key() == Qt::Key_Down && ui->cboCliente->isVisible()) {
            ui->cboCliente->setFocus();
            if (ui->cboCliente->currentRow() < 0) ui->cboCliente->setCurrentRow(0);
            return true;
        }
        // A typed key in the customer list (Enter chooses and closes it) sends the focus back to the name box;
        // the arrow keys move the choice.
        if (o == ui->cboCliente && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || !k->text().isEmpty())) {
            // Enter takes the customer and closes the list; another key that has text only returns
            // to the name box and leaves the list open.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                runGuarded([this] { clienteElegido(); });
                ui->cboCliente->setVisible(false);
            }
            ui->txtCliente->setFocus();
            return true;
        }
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            // The down arrow moves from either search box into the matches and chooses the first
            // if none is chosen, which loads that product's prices.
            ui->cboProd->setFocus();
            if (ui->cboProd->currentRow() < 0) ui->cboProd->setCurrentRow(0);
            return true;
        }
        // Enter confirms the product and closes the list, and is swallowed in either case.
        if (o == ui->cboProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                ui->txtProd->setText(it->text());
                ProductoId = it->data(Qt::UserRole).toInt();
                ui->cboProd->setVisible(false);
            }
            return true;
        }
        if ((o == ui->txtPrecio || o == ui->txtOtrosDto) && k->key() == Qt::Key_Period && k->text() == QLatin1String(".")
            && o == ui->txtOtrosDto) {
            // A "." typed in the chain goes in as the decimal comma at the cursor: "10+2.5"
            // becomes "10+2,5".
            ui->txtOtrosDto->insert(QStringLiteral(","));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
