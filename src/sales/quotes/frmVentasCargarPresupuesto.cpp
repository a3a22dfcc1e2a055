/*
 * Runs the quote window, in pesos or foreign currency (m_monedas), to enter a quote or to edit,
 * delete, discard or convert a stored one. initForm must run first, as it creates the objects the
 * handlers use. The header is filled, Command4_Click opens the lines, and the entry row is priced,
 * computed and added to m_presupuesto, whose records feed the grid and whose running sums feed the
 * totals; guardar stores the result. m_ProductoId says what the row holds: -1 nothing, 0 a line
 * without product, above 0 a product. m_cargandoLista mutes list handlers while code fills lists.
 */
#include "sales/quotes/frmVentasCargarPresupuesto.h"
#include "products/ProductCode.h"
#include "ui_frmVentasCargarPresupuesto.h"

#include "core/DateCriterion.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/SavingButtons.h"
#include "core/CantidadProducto.h"
#include "core/CellDelegate.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/InputBoxes.h"
#include "core/RenglonConIva.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "login/clsUsuario.h"
#include "reports/frmAppObservacion.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/orders/entry/OrderLineMath.h"
#include "sales/quotes/QuoteLineMath.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"
#include "sales/stockpile/StockpileCommon.h"
#include "stock/ProductSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSettings>
#include <QStyledItemDelegate>

#include <algorithm>

namespace qv {

namespace {

const QString kRentabilidad = QStringLiteral("Presupuesto con rentabilidad insuficiente - Presupuesto sujeto a autorización");
// Shown when deleting, discarding or completing lines answers -20, the code for a missing
// permission.
const QString kSinPermiso = QStringLiteral("No tiene permiso para realizar esta operación");

// A column the result lacks, or a row out of range, gives an invalid QVariant and not an error;
// the converters below read that as zero.
QVariant columna(const Recordset& rs, const QString& name, int row = 0)
{
    const int c = rs.fieldIndex(name);
    return c < 0 || row < 0 || row >= rs.RecordCount() ? QVariant() : rs.at(row, c);
}

// Text that is not an amount counts as zero, so code that must tell a typed 0 from nonsense has to
// check the text itself first.
Currency cur(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}

// The same rule for figures that are not money, such as the quantity.
double dbl(const QLineEdit* t)
{
    double d = 0;
    return parseNumber(t->text(), &d) ? d : 0.0;
}

// A cell can hold a Currency or the text somebody typed into it. Text goes through parseAmount, so
// it is read by the same rules as the entry boxes; null and unreadable values are zero.
Currency curVal(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return Currency::fromVariant(v);
}
double dblVal(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0.0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return parseNumber(v.toString(), &d) ? d : 0.0;
    }
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
}
// Null reads as 0, which in this file also stands for no product, no offer, no agreement and
// pesos.
int intVal(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }
// Used for entry row boxes that cur reads back later; the amount passes through a double on its
// way to text.
QString plano(Currency c) { return CStr(c.toDouble()); }

// Grid editors take a typed point as the decimal comma.
class ComaDelegate : public CellDelegate {
public:
    // The filter is borrowed, not owned. It is the window itself, an ancestor of the grid that
    // owns this delegate.
    ComaDelegate(QObject* filter, QObject* parent) : CellDelegate(parent), m_filter(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* e = CellDelegate::createEditor(parent, o, i);
        // Cell editors are created when a cell is opened, long after the constructor put its
        // filter on the existing children, so each one has to be given the filter here.
        if (e) e->installEventFilter(m_filter);
        return e;
    }

private:
    QObject* m_filter;
};

} // namespace

// The plain form is the window in pesos.
frmVentasCargarPresupuesto::frmVentasCargarPresupuesto(QWidget* parent) : frmVentasCargarPresupuesto(false, parent) {}

// One form serves both kinds of quote. m_monedas is fixed here and later decides which controls
// show, which grid columns are set up and how totals are worked out.
frmVentasCargarPresupuesto::frmVentasCargarPresupuesto(bool monedas, QWidget* parent)
    : QWidget(parent), m_monedas(monedas), ui(std::make_unique<Ui::frmVentasCargarPresupuesto>())
{
    ui->setupUi(this);
    if (m_monedas) {
        // This is the name under which the search window opens a quote in foreign currency.
        setObjectName(QStringLiteral("frmVentasCargarPresupuestoMoneda"));
        setWindowTitle(QStringLiteral("Presupuesto en Moneda Extranjera"));
        ui->w_lblBoni->setText(QStringLiteral("Bon."));
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->cboCliente), static_cast<QWidget*>(ui->cboProd),
                       static_cast<QWidget*>(ui->txtparcial), static_cast<QWidget*>(ui->txtselec),
                       static_cast<QWidget*>(ui->claDate), static_cast<QWidget*>(ui->frmCompletar),
                       static_cast<QWidget*>(ui->Frame4), static_cast<QWidget*>(ui->txtPreNombre)})
        w->setVisible(false);
    // Currency, rate and the totals per currency belong to the foreign-currency window; the
    // print layouts and "Guardar y Salir" to the window in pesos.
    for (QWidget* w : {static_cast<QWidget*>(ui->cboMoneda), static_cast<QWidget*>(ui->txtCotiz),
                       static_cast<QWidget*>(ui->w_lblMoneda), static_cast<QWidget*>(ui->w_lblCotiz),
                       static_cast<QWidget*>(ui->DataGrid1), static_cast<QWidget*>(ui->txtCliBarcode)})
        w->setVisible(m_monedas);
    ui->Frame2->setVisible(!m_monedas);

    ui->grdProductos->setItemDelegate(new ComaDelegate(this, ui->grdProductos));
    // Reaches the children that exist now; widgets created later, such as cell editors, have to be
    // given the filter separately.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEnterAsTab(this);
    acopio::seguirBusquedaTecleada(ui->txtProd, ui->txtparcial, ui->txtselec);
    // The quantity takes whole units: a typed comma is refused with a word, never dropped.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCant, [this] { return m_ProductoId; });
    // A discount of 100 or more is refused when the box is left, the box keeping its value, as
    // the grid's "Dto." cell refuses it.
    markPercentBox(ui->TXTDTO, QStringLiteral("Dto."), QStringLiteral("El descuento debe ser menor que 100"));
    stock::attachProductSearchKeys(
        ui->txtCod,
        [this] {
            // The list is read when the search is asked for, not when the keys are wired, so a
            // list changed in between is the one used. With none chosen, ValidarCbo runs and -1 is
            // returned in place of a list id.
            if (ui->cboLista->currentIndex() < 0) {
                MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista"));
                return -1;
            }
            return MainFunctions().GetCboValor(ui->cboLista);
        },
        4);

    // Turns a member function into a guarded click handler. The pointer f is captured by value
    // because the handler outlives this constructor.
    auto on = [this](QPushButton* b, void (frmVentasCargarPresupuesto::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { runGuarded([this, f] { (this->*f)(); }); });
    };
    on(ui->cmdGuardar, &frmVentasCargarPresupuesto::cmdGuardar_Click);
    on(ui->cmdGuarSali, &frmVentasCargarPresupuesto::cmdGuarSali_Click);
    on(ui->Command1, &frmVentasCargarPresupuesto::Command1_Click);
    on(ui->cmdEliminar, &frmVentasCargarPresupuesto::cmdEliminar_Click);
    on(ui->cmdDescartar, &frmVentasCargarPresupuesto::cmdDescartar_Click);
    on(ui->cmdTransformar, &frmVentasCargarPresupuesto::cmdTransformar_Click);
    on(ui->cmdLimpiar, &frmVentasCargarPresupuesto::cmdLimpiar_Click);
    on(ui->Command4, &frmVentasCargarPresupuesto::Command4_Click);
    on(ui->Command5, &frmVentasCargarPresupuesto::verCliente);
    on(ui->cmdVerCliente, &frmVentasCargarPresupuesto::verCliente);
    on(ui->Command2, &frmVentasCargarPresupuesto::Command2_Click);
    on(ui->Command3, &frmVentasCargarPresupuesto::Command3_Click);
    on(ui->Command6, &frmVentasCargarPresupuesto::Command6_Click);
    on(ui->Command7, &frmVentasCargarPresupuesto::Command7_Click);
    on(ui->cmdAgrContac, &frmVentasCargarPresupuesto::cmdAgrContac_Click);
    connect(ui->Command13, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarCliente(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdDate, &QPushButton::clicked, this, [this] { ui->claDate->setVisible(!ui->claDate->isVisible()); });
    connect(ui->claDate, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtDate->setText(formatDate(d));
        ui->claDate->setVisible(false);
    });
    // clicked is emitted for the user's clicks and not for setChecked, so initForm, which unticks
    // the box in code, calls the handler itself.
    connect(ui->chkSinCliente, &QCheckBox::clicked, this, [this] { runGuarded([this] { chkSinCliente_Click(); }); });
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { cboCliente_Tomar(false); }); }, [this] { soltarCliente(); });
    // The row also changes when the list is refilled or its selection dropped in code. Without the
    // flag each refill would load a product into the entry row.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboProd_Click(); });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { cboProd_DblClick(); }); });
    // Filling or restoring the combo in code changes its index too; muted, it does not ask the
    // user about changing the price list.
    connect(ui->cboLista, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboLista_Click(); });
    });
    connect(ui->cboMoneda, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboMoneda_Click(); });
    });
    connect(ui->grdProductos, &QTableView::doubleClicked, this, [this] { runGuarded([this] { grdProductos_DblClick(); }); });
    connect(ui->grdSinProd, &QTableView::doubleClicked, this, [this] { runGuarded([this] { grdSinProd_DblClick(); }); });
}

frmVentasCargarPresupuesto::~frmVentasCargarPresupuesto() = default;

int frmVentasCargarPresupuesto::decimales() const { return SessionSettings().CANT_DECIMALES; }

// Does nothing for a null, hidden or disabled widget, so callers can name the box they want
// without asking whether the present mode shows it.
void frmVentasCargarPresupuesto::enfocar(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible()) w->setFocus();
}

// Lines without product: in pesos only for a user allowed to edit lines; in a foreign-currency
// quote for anyone (the server applies the same rule).
bool frmVentasCargarPresupuesto::puedeEditarRenglones() const { return m_monedas || CurrentUser().usuRegEditable == 1; }

// Sets up once, on the first show, after the opener has set vAccion and intNotaPedidoId. An error
// is shown here; a new quote keeps its window, while the modes that work on a stored quote have
// nothing to offer without it and close.
void frmVentasCargarPresupuesto::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    try {
        initForm();
    } catch (const Error& err) {
        showError(err.number(), err.description());
        // Queued, so that the window closes after this show event has been dealt with and not in
        // the middle of it.
        if (vAccion != 1) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// Keeps the user's column layout for the next time. A grid without a model means that set-up did
// not get that far, and storing its layout would replace a good one.
void frmVentasCargarPresupuesto::closeEvent(QCloseEvent* e)
{
    if (ui->grdProductos->model()) {
        QSettings s(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
        s.setValue(QStringLiteral("ConfigGrillas/ProductosPresupuesto"), MainFunctions().getDataGridConfig(ui->grdProductos));
    }
    QWidget::closeEvent(e);
}

// --- Opening ------------------------------------------------------------------------------------

void frmVentasCargarPresupuesto::initForm()
{
    auto& mf = MainFunctions();
    applyUserSkin(this);
    // While this is true cboLista_Click ignores changes of list. It becomes false when the lines
    // open: in Command4_Click for a new quote, further down for an edited one.
    onLoad = true;
    // Fresh objects on each run drop the lines, sums and state of the quote before. That is why
    // the grid is set up and bound again right after.
    m_presupuesto = std::make_unique<clsAppVentasPresupuesto>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    const QDate hoy = QDate::currentDate();
    ui->txtFecCrea->setText(formatDate(hoy));
    ui->claDate->setSelectedDate(hoy);
    ui->txtFechaVto->setText(formatDate(hoy.addDays(15)));
    m_cargandoLista = true;
    // The destructor clears the flag on each way out, so the throw below for a quote not found
    // cannot leave the list handlers muted. limpiarRenglon also clears it, earlier; from there on
    // onLoad holds back the price list handler.
    struct Fin {
        bool& f;
        ~Fin() { f = false; }
    } fin{m_cargandoLista};
    m_presupuesto->IniciaGrillaProductos(ui->grdProductos, m_monedas);
    bindGrilla();
    if (m_monedas) {
        m_presupuesto->IniciaRSTotalesMonedas();
        m_presupuesto->IniciaGrillaTotalesMonedas(ui->DataGrid1);
        m_presupuesto->prsMoneda = 1;
        mf.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
        // Pesos are added by hand with id 0, after the stored currencies, and selected. A product
        // whose currency is 0 is priced without conversion in setPrecio.
        ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
        ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
    }
    mf.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    ui->cboLista->setCurrentIndex(-1);
    ui->chkSinCliente->setChecked(false);
    chkSinCliente_Click();
    ui->cboVendedor->setCurrentIndex(-1);
    mf.setComboBox(ui->cboVendedor, 2);
    vAcuerdoId = 0;
    curCotizDolarAcuerdo = Currency();
    // -1 is no customer at all; customer 1 is the generic one used for prospects.
    m_ClienteID = -1;
    limpiarRenglon();
    ui->fraDatosCliente->setEnabled(true);
    // The lines stay closed until Command4_Click accepts the header, or until a stored quote is
    // loaded for editing.
    ui->frmProductos->setEnabled(false);
    for (QLineEdit* t : {ui->txtCliente, ui->txtDireccion, ui->txtLocalidad, ui->txtTipoIva, ui->txtCuit, ui->txtPreNombre})
        t->clear();
    ui->txtNota->clear();
    ui->txtCredito->setText(QStringLiteral("0"));
    ui->txtCredito->setStyleSheet(QString());
    boolImprime = false;
    ui->lbMenDeuda->clear();
    ui->lbMenRent->clear();
    // 0 is a quote that needs no authorisation. validarCliente and guardar raise it to 1 to hold
    // the quote.
    m_presupuesto->prsEstadoId = 0;
    m_presupuesto->mavMotivoId = 0;
    // The foreign-currency window keeps its second customer-file button in the lines frame, so a
    // quote opened for editing reaches the customer's file too.
    ui->cmdVerCliente->setVisible(m_monedas);
    ui->Command6->setEnabled(false);
    ui->frmAcuerdo->setVisible(false);
    ui->Frame1->setVisible(true);
    ui->cboLista->setEnabled(true);
    ui->frmoferta->setVisible(false);
    ui->frmCompletar->setVisible(false);
    ui->txtAlicIva->setReadOnly(true);
    setEstadoEditarPrecio(false);
    pofpOfertaProductoId = 0;
    ui->Check1->setChecked(false);
    // How the line is priced: 0 by the price list, 1 by an offer, 2 under an agreement.
    vvTipoVta = 0;
    vPrecioCompra = Currency();
    // The combo was set while its handler was muted, so the rate box is filled by this direct
    // call.
    if (m_monedas) cboMoneda_Click();

    // Shows the controls given and hides the rest of the eight, so nothing of another mode stays
    // in view.
    auto botones = [&](std::initializer_list<QWidget*> visibles) {
        for (QWidget* b : {static_cast<QWidget*>(ui->cmdGuardar), static_cast<QWidget*>(ui->cmdGuarSali),
                           static_cast<QWidget*>(ui->Command1), static_cast<QWidget*>(ui->cmdLimpiar),
                           static_cast<QWidget*>(ui->cmdEliminar), static_cast<QWidget*>(ui->cmdDescartar),
                           static_cast<QWidget*>(ui->cmdTransformar), static_cast<QWidget*>(ui->Frame4)})
            b->setVisible(std::find(visibles.begin(), visibles.end(), b) != visibles.end());
    };
    // Command7_Click disables this button when a quote needs authorisation; a new set-up offers it
    // again.
    ui->cmdTransformar->setEnabled(true);
    switch (vAccion) {
    case 1:
        if (m_monedas) botones({ui->cmdGuardar, ui->Command1, ui->cmdLimpiar});
        else botones({ui->cmdGuardar, ui->cmdGuarSali, ui->Command1, ui->cmdLimpiar});
        ui->txtDate->setText(formatDate(hoy));
        ui->txtTotalTotal->setText(QStringLiteral("0"));
        ui->txtCodigo->setText(QStringLiteral("0"));
        break;
    case 2:
    case 3:
    case 5:
    case 7: {
        int cliente = -1;
        // Fills the header, the lines and the customer id from the stored quote. When it finds
        // none, the throw reaches showEvent on the first show, which gives the message and closes
        // the window.
        if (!m_presupuesto->setFormToEdit(intNotaPedidoId, ui->txtCodigo, ui->txtCliente, ui->txtFecCrea, ui->txtDate,
                                          ui->txtSubTotalTotal, ui->txtBoni, ui->txtTotalTotal, ui->txtNota, ui->cboLista,
                                          ui->cboVendedor, cliente, ui->Check1))
            throw Error(-1, QStringLiteral("No se encontró el presupuesto %1").arg(intNotaPedidoId));
        if (m_monedas) {
            m_presupuesto->prsMoneda = 1;
            if (auto* m = m_presupuesto->totalesModel()) m->refresh();
        }
        // Remembered so that cboLista_Click can tell a real change from choosing the same list,
        // and can put the old one back when the user answers No.
        vListaId = ui->cboLista->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboLista);
        ui->fraDatosCliente->setEnabled(false);
        // A stored quote shows its customer's header as a new one does (a prospect's stays blank).
        if (cliente > 1) {
            const Recordset datos = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {cliente});
            if (datos.RecordCount() > 0) mostrarDatosCliente(datos);
        }
        if (vAccion == 2) {
            botones({ui->cmdGuardar, ui->Command1, ui->cmdLimpiar});
            // The order matters. validarCliente returns at once without a customer,
            // setEstadoAcuerdo goes by vAcuerdoId, and it blanks the profitability warning when
            // there is no agreement, so mensajeRentabilidad has to come after it.
            m_ClienteID = cliente;
            vAcuerdoId = m_presupuesto->acuAcuerdoId;
            ui->frmProductos->setEnabled(true);
            validarCliente();
            setEstadoAcuerdo();
            mensajeRentabilidad();
            // From here a change of price list is the user's, and asks before it alters the lines.
            onLoad = false;
            m_cliente->loadOfertas(CurrentSession().usuVendedor, arrOfertas);
        } else if (vAccion == 3) {
            botones({ui->cmdEliminar});
            m_ClienteID = cliente;
        } else if (vAccion == 5) {
            botones({ui->cmdDescartar});
        } else {
            botones({ui->cmdTransformar, ui->Frame4});
            // Converting prints an order and not a quote, so the layouts give way to Frame4; the
            // branch combo starts at the user's own branch.
            ui->Frame2->setVisible(false);
            mf.llenacbo(ui->cboSucursal, QStringLiteral("getSucursales"));
            ui->cboSucursal->setCurrentIndex(-1);
            mf.setComboBox(ui->cboSucursal, CurrentSession().usuSucursal);
        }
        break;
    }
    default:
        break;
    }
    // Last, once the discount and the sums of a loaded quote are in place.
    setTotales();
}

// --- Keys and focus -----------------------------------------------------------------------------

bool frmVentasCargarPresupuesto::filtroNumerico(QObject* o, QKeyEvent* k)
{
    // Returns true to swallow the key. Read-only boxes, Backspace and control keys are let through
    // untouched.
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box || box->isReadOnly() || k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->text().at(0) < QLatin1Char(' '))
        return false;
    QString ch = k->text();
    if (ch == QLatin1String(".")) ch = QStringLiteral(",");
    // The key is tested as if added at the end of the text. The leading 0 keeps the candidate from
    // starting with a comma or being the bare key: typing 7 after "12,5" tests "012,57", and a
    // comma in an empty box tests "0,".
    if (!IsNumeric(QStringLiteral("0") + box->text() + ch)) {
        QApplication::beep();
        return true;
    }
    // The key pressed was a point, so the comma is inserted here and the original key swallowed;
    // letting it through would add the point as well.
    if (ch != k->text()) {
        box->insert(ch);
        return true;
    }
    return false;
}

// Keeps the keyboard and focus rules of the whole window in one place. Returning true stops an
// event from reaching the widget; focus events always go on to the base class.
bool frmVentasCargarPresupuesto::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A cell editor is a child of the grid's viewport. It gets the comma for the point and
        // nothing else: returning false here keeps the arrow rule further down from moving the
        // focus out of an open cell.
        if (o->parent() == ui->grdProductos->viewport()) {
            if (k->text() == QLatin1String(".")) {
                if (auto* ed = qobject_cast<QLineEdit*>(o)) ed->insert(QStringLiteral(","));
                return true;
            }
            return false;
        }
        if (o == ui->grdProductos) {
            if (k->key() == Qt::Key_Escape) {
                runGuarded([this] { grdProductos_Esc(); });
                return true;
            }
            // Only while the lines are open: the delete, discard and convert modes show the grid
            // with its frame disabled, and there the key removes nothing.
            if (k->key() == Qt::Key_Delete && ui->frmProductos->isEnabled()) {
                runGuarded([this] { grdProductos_BeforeDelete(); });
                return true;
            }
            return false;
        }
        // The window sees every key first: the arrows move between the controls like Tab.
        if (qobject_cast<QLineEdit*>(o) && (k->key() == Qt::Key_Right || k->key() == Qt::Key_Left)) {
            if (o == ui->txtProd && k->key() == Qt::Key_Left) ui->cboProd->setVisible(false);
            focusNextPrevChild(k->key() == Qt::Key_Right);
            return true;
        }
        if (o == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                enfocar(ui->grdProductos);
                return true;
            }
            // teclaDeCodigo says which keys a product code accepts; the negation swallows the
            // others.
            return !products::teclaDeCodigo(k);
        }
        // txtCant is not among them because markProductQuantityBox gave it a rule that depends on
        // the product.
        if (o == ui->TXTPRECIOU || o == ui->TXTDTO || o == ui->txtRec || o == ui->txtAlicIva || o == ui->txtBoni)
            return filtroNumerico(o, k);
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            return true;
        }
        if (o == ui->txtCliente && k->key() == Qt::Key_Down && ui->cboCliente->isVisible()) {
            ui->cboCliente->setFocus();
            return true;
        }
        // Any key that produces text sends the focus back to the name box, so the user can go on
        // typing from the list. Enter takes the current row first.
        if (o == ui->cboCliente && !k->text().isEmpty()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) runGuarded([this] { cboCliente_Tomar(true); });
            ui->txtCliente->setFocus();
            return true;
        }
        if (o == ui->cboProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            runGuarded([this] { cboProd_Enter(); });
            enfocar(ui->TXTPRECIOU);
            return true;
        }
    } else if (t == QEvent::KeyRelease) {
        // The searches run when the key is released, because only then does the box contain the
        // character just typed.
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == ui->txtCodigo && k->key() == Qt::Key_F1) runGuarded([this] { buscarCliente(); });
        else if (o == ui->txtCodPrv) runGuarded([this] { txtCodPrv_KeyUp(); });
        else if (o == ui->txtProd) {
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            runGuarded([this, enter] { txtProd_KeyUp(enter); });
        }
    } else if (t == QEvent::FocusIn) {
        // Queued, since the click that brought the focus places the cursor afterwards and would
        // drop a selection made now. Cell editors are left to the grid.
        if (auto* box = qobject_cast<QLineEdit*>(o); box && box->parent() != ui->grdProductos->viewport())
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (o == ui->txtProd) runGuarded([this] { txtProd_KeyUp(true); });
        else if (o == ui->cboProd) runGuarded([this] { cboProd_GotFocus(); });
        else if (o == ui->grdProductos) ui->cboProd->setVisible(false);
        else if (o == ui->cboCliente && ui->cboCliente->count() > 0) ui->cboCliente->setCurrentRow(0);
    } else if (t == QEvent::FocusOut) {
        // With the header closed the customer is settled, and with the prospect box ticked
        // chkSinCliente_Click does its own lookup, so leaving the code box starts none.
        if (o == ui->txtCodigo && ui->fraDatosCliente->isEnabled() && !ui->chkSinCliente->isChecked())
            runGuarded([this] { txtCodigo_LostFocus(); });
        else if (o == ui->txtDate) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            runGuarded([this, reason] { txtDate_LostFocus(reason); });
        } else if (o == ui->txtCliBarcode) runGuarded([this] { txtCliBarcode_LostFocus(); });
        else if (o == ui->txtBoni) runGuarded([this] { txtBoni_LostFocus(); });
        else if (o == ui->txtCod) runGuarded([this] { txtCod_LostFocus(); });
        else if (o == ui->txtBarCode) runGuarded([this] { txtBarCode_LostFocus(); });
        else if (o == ui->cboProd) runGuarded([this] { cboProd_LostFocus(); });
        else if (o == ui->TXTPRECIOU || o == ui->TXTDTO || o == ui->txtRec || o == ui->txtCant || o == ui->txtAlicIva)
            runGuarded([this, o] { salirImporte(o); });
    }
    return QWidget::eventFilter(o, e);
}

// --- Header: customer and credit verdict --------------------------------------------------------

void frmVentasCargarPresupuesto::txtCodigo_LostFocus()
{
    // The code still names the loaded customer, so there is nothing to load; going on would
    // replace the seller, list and discount chosen since.
    if (esClienteCargado(ui->txtCodigo->text(), m_ClienteID)) return;
    const QString text = ui->txtCodigo->text().trimmed();
    double n = 0;
    // Forgotten before the lookup, so a code that is not valid or not found ends as no customer
    // and never as the previous one.
    m_ClienteID = -1;
    // Only a whole number that fits an int is looked up. "12,5" fails because 12.5 differs from
    // 12, and 3000000000 because it is above 2147483647; both end with 0 in the box.
    if (parseNumber(text, &n) && n == double(qint64(n)) && n >= 0 && n <= 2147483647.0) {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {int(n)});
        if (rs.RecordCount() > 0) {
            ui->txtCliente->setText(columna(rs, QStringLiteral("cliNombre")).toString().trimmed());
            m_ClienteID = CLng(columna(rs, QStringLiteral("cliClienteId")));
        }
    }
    if (m_ClienteID == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
    }
    // Also run without a customer: it then just leaves the code at 0 and the name empty.
    cargarDatosCliente();
}

void frmVentasCargarPresupuesto::buscarCliente()
{
    // The callback receives the customer picked in the search and loads the header data as a typed
    // code does.
    buscarClienteDesdeCajas(9, ui->txtCodigo, ui->txtCliente, [this](int id) {
        m_ClienteID = id;
        cargarDatosCliente();
    });
}

// The name typed over: no customer, and none of what its load chose (the name box keeps the typing).
void frmVentasCargarPresupuesto::soltarCliente()
{
    m_ClienteID = -1;
    m_cargandoLista = true;
    soltarDatosDelCliente({ui->cboVendedor}, {ui->cboLista}, {ui->txtDireccion, ui->txtLocalidad, ui->txtTipoIva, ui->txtCuit},
                          {ui->txtBoni});
    m_cargandoLista = false;
    // The label may still show the kind of document of the customer just dropped.
    ui->w_lblCuit->setText(QStringLiteral("CUIT"));
    vListaId = 0;
}

// Enter in the list passes true and closes it; moving through the rows passes false, so the header
// follows the highlighted customer while the list stays open.
void frmVentasCargarPresupuesto::cboCliente_Tomar(bool ocultar)
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_ClienteID = -1;
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    ui->txtCodigo->setText(QString::number(id));
    ui->txtCliente->setText(it->text());
    m_ClienteID = id;
    if (ocultar) ui->cboCliente->setVisible(false);
    cargarDatosCliente();
}

// The customer's address, tax condition and document under the name, the document labelled with
// the kind the customer is stored with (DNI, CUIL...): a CUIT only for some.
void frmVentasCargarPresupuesto::mostrarDatosCliente(const Recordset& rs)
{
    ui->txtDireccion->setText(columna(rs, QStringLiteral("cliDireccion")).toString());
    const QVariant loc = columna(rs, QStringLiteral("cliLocalidad"));
    // The separator is added only when a locality is stored, so a customer without one shows an
    // empty box and not a dash with a province.
    ui->txtLocalidad->setText(loc.isNull() ? QString()
                                           : loc.toString().trimmed() + QStringLiteral(" - ")
                                                 + columna(rs, QStringLiteral("Provincia")).toString());
    ui->txtTipoIva->setText(columna(rs, QStringLiteral("CondIva")).toString().trimmed());
    ui->txtCuit->setText(columna(rs, QStringLiteral("cliCuit")).toString().trimmed());
    const QString documento = columna(rs, QStringLiteral("icoDescrip")).toString().trimmed();
    ui->w_lblCuit->setText(documento.isEmpty() ? QStringLiteral("CUIT") : documento);
}

// Loads what depends on the customer: seller, header, price lists and discount. Typed code, name
// list and search window all end here, so a new customer-dependent default belongs in this method.
void frmVentasCargarPresupuesto::cargarDatosCliente()
{
    auto& mf = MainFunctions();
    if (m_ClienteID == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_ClienteID});
    if (rs.RecordCount() > 0) {
        // A customer without a listed seller leaves the box empty, never the last customer's.
        mf.setComboBoxOrNone(ui->cboVendedor, columna(rs, QStringLiteral("venVendedorId")));
        ui->txtCliente->setText(columna(rs, QStringLiteral("cliNombre")).toString());
        mostrarDatosCliente(rs);
        m_cargandoLista = true;
        // The lists offered depend on the customer and on the session's seller, so the combo is
        // refilled for each customer while its handler is muted.
        mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogosByCliIDVendId"), QVariantList{m_ClienteID, CurrentSession().usuVendedor});
        ui->cboLista->setCurrentIndex(-1);
        const QVariant lista = columna(rs, QStringLiteral("cliListaPrecios"));
        if (lista.isNull()) {
            mf.setComboBoxConCero(ui->cboLista, 0);
        } else {
            mf.setComboBox(ui->cboLista, CLng(lista));
            // Noted as the current list, so choosing it again by hand asks nothing.
            vListaId = CLng(lista);
        }
        m_cargandoLista = false;
    }
    const QVariant bonif = m_cliente->getBonif(m_ClienteID);
    // No stored discount shows as 0. Any other value makes guardar hold the quote for
    // authorisation.
    ui->txtBoni->setText(!bonif.isValid() || bonif.isNull() ? QStringLiteral("0") : CStr(bonif));
    // Written back from the id, so a code typed as 007 ends up as 7.
    ui->txtCodigo->setText(QString::number(m_ClienteID));
}

// Ticked, it prepares a quote for a prospect, who has a name but no customer record; unticked, it
// gives back the normal header. initForm relies on the unticked branch to reset the controls.
void frmVentasCargarPresupuesto::chkSinCliente_Click()
{
    auto& mf = MainFunctions();
    const bool sin = ui->chkSinCliente->isChecked();
    if (!sin) {
        for (QWidget* w : {static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCliente)}) {
            w->setVisible(true);
            w->setEnabled(true);
        }
        ui->Command13->setEnabled(true);
        ui->cboLista->setEnabled(true);
        ui->txtPreNombre->setVisible(false);
        if (m_monedas) {
            ui->txtCliBarcode->setVisible(true);
            ui->txtCliBarcode->setEnabled(true);
        }
        return;
    }
    // The header of the customer chosen before is wiped first, so none of it is left beside the
    // prospect's name.
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->txtCliBarcode->setText(QStringLiteral("0"));
    ui->txtCliBarcode->setVisible(false);
    ui->txtCliBarcode->setEnabled(false);
    for (QLineEdit* t : {ui->txtCliente, ui->txtDireccion, ui->txtLocalidad, ui->txtTipoIva, ui->txtCuit}) t->clear();
    ui->w_lblCuit->setText(QStringLiteral("CUIT"));
    for (QWidget* w : {static_cast<QWidget*>(ui->cboCliente), static_cast<QWidget*>(ui->txtCodigo),
                       static_cast<QWidget*>(ui->txtCliente)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    ui->Command13->setEnabled(false);
    m_cargandoLista = true;
    mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    ui->cboLista->setCurrentIndex(-1);
    // A prospect has no price list of its own, so the system's default is selected and then
    // locked.
    mf.setComboBox(ui->cboLista, CLng(mf.getFirstValor(QStringLiteral("getSistemaCatalogoDefault"), 1)));
    m_cargandoLista = false;
    ui->cboLista->setEnabled(false);
    // A prospect's quote belongs to the generic customer 1.
    ui->txtCodigo->setText(QStringLiteral("1"));
    // Called directly, since eventFilter ignores this box while the check is ticked. Loading
    // customer 1 refills the list combo, and that can undo the default chosen above; hence the
    // test that follows.
    txtCodigo_LostFocus();
    if (ui->cboLista->currentIndex() < 0) {
        // Customer 1 has no list of its own: the prospect keeps the system's default list.
        m_cargandoLista = true;
        mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
        ui->cboLista->setCurrentIndex(-1);
        mf.setComboBox(ui->cboLista, CLng(mf.getFirstValor(QStringLiteral("getSistemaCatalogoDefault"), 1)));
        m_cargandoLista = false;
    }
    // Read after both attempts, so it matches what the combo finally shows, or is 0 when no list
    // could be selected.
    vListaId = ui->cboLista->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboLista);
    ui->txtPreNombre->setVisible(true);
    enfocar(ui->txtPreNombre);
}

// Accepts the header and opens the lines. Each check returns before anything is changed, so a
// refused header stays open as typed.
void frmVentasCargarPresupuesto::Command4_Click()
{
    if (m_ClienteID == -1) return;
    if (ui->chkSinCliente->isChecked()) {
        if (!MainFunctions().ValidarTxt(ui->txtPreNombre, QStringLiteral("Cliente"))) {
            enfocar(ui->txtPreNombre);
            return;
        }
    } else if (m_ClienteID <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        enfocar(ui->txtCodigo);
        return;
    }
    // The delivery date is read before the header closes: a blank box is today, as on leaving it;
    // a text that is no date is refused with the focus back in the box.
    QDate entrega;
    if (!readDateBoxOr(ui->txtDate, &entrega, QDate::currentDate())) return;
    validarCliente();
    // From here the customer cannot change under lines that were priced with his list.
    ui->fraDatosCliente->setEnabled(false);
    ui->frmProductos->setEnabled(true);
    ui->cmdVerCliente->setVisible(true);
    enfocar(ui->txtCod);
    // The handler of the price list starts to ask only now, when there can be lines to reprice.
    onLoad = false;
    // aplicarOferta searches this array for each product, so the offers are loaded before the
    // first line is entered.
    m_cliente->loadOfertas(CurrentSession().usuVendedor, arrOfertas);
}

// Shows the customer's credit and notes whether he is held. It never blocks the entry: a held
// customer only marks the quote, and guardar then asks for the reason.
void frmVentasCargarPresupuesto::validarCliente()
{
    if (m_ClienteID <= 0) return;
    m_cliente->load(m_ClienteID);
    // The button that loads an agreement is open only to customers who have one.
    ui->Command6->setEnabled(m_cliente->vTieneAcuerdoMarcos != 0);
    QString mensaje;
    int motivo = 0;
    Currency credito;
    const bool habilitado = m_cliente->validarClienteHabilitado(mensaje, motivo, 0, credito);
    ui->txtCredito->setText(plano(credito));
    // A negative credit turns the box red; the empty style removes the red left by a customer
    // checked before.
    ui->txtCredito->setStyleSheet(credito < Currency() ? QStringLiteral("background-color: rgb(255, 0, 0);") : QString());
    if (habilitado) return;
    ui->lbMenDeuda->setText(mensaje + QStringLiteral(" - Venta sujeta a autorización"));
    // The mark stays on the quote until it is saved. The reason set beside it is kept by guardar,
    // which puts in its own only when there is none.
    m_presupuesto->prsEstadoId = 1;
    m_presupuesto->mavMotivoId = motivo;
}

void frmVentasCargarPresupuesto::verCliente()
{
    if (m_ClienteID <= 0) return;
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", m_ClienteID},
                                     {"strReportName", QStringLiteral("rptClientesFicha.rpt")},
                                     {"strFormCaption", QStringLiteral("Ficha de Cliente")}},
                                    WindowRegistry::Show::Modal);
}

// Text that is no date becomes today. The reason for the focus change is needed because Enter,
// turned into Tab, must be told apart from a click.
void frmVentasCargarPresupuesto::txtDate_LostFocus(Qt::FocusReason reason)
{
    QDate d;
    if (!parseDate(typedDateText(ui->txtDate->text()), &d)) ui->txtDate->setText(formatDate(QDate::currentDate()));
    // Going on from the delivery date (Enter or Tab) leads to "Aceptar", past the calendar button;
    // a click elsewhere keeps the place the user chose.
    if (reason == Qt::TabFocusReason)
        QMetaObject::invokeMethod(this, [this] { enfocar(ui->Command4); }, Qt::QueuedConnection);
}

void frmVentasCargarPresupuesto::txtCliBarcode_LostFocus()
{
    // No customer is found by barcode: the text is read as a product's, and one that names no
    // product clears what the line entry held.
    const QString text = ui->txtCliBarcode->text();
    if (text.isEmpty()) return;
    // A barcode that names a product leaves the row as it is; nothing is loaded from this box.
    if (CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {text}).RecordCount() > 0) return;
    for (QLineEdit* t : {ui->txtCant, ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec}) t->setText(QStringLiteral("0"));
    ui->txtBarCode->clear();
    ui->txtCod->clear();
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
}

void frmVentasCargarPresupuesto::txtBoni_LostFocus()
{
    if (!IsNumeric(ui->txtBoni->text())) ui->txtBoni->setText(QStringLiteral("0"));
    // The same two causes hold a quote in guardar: any global discount, or profitability below the
    // minimum. So a discount of 5 shows the warning even on a profitable quote.
    ui->lbMenRent->setText(!cur(ui->txtBoni).isZero() || !m_presupuesto->getRentabilidadSuperada() ? kRentabilidad : QString());
    setTotales();
}

// Changing the list reprices the lines already entered, so the user is asked first. It stays
// silent during set-up, when no list is chosen and when the list is the current one.
void frmVentasCargarPresupuesto::cboLista_Click()
{
    auto& mf = MainFunctions();
    if (ui->cboLista->currentIndex() < 0) return;
    const int id = mf.GetCboValor(ui->cboLista);
    if (onLoad || id == 0 || id == vListaId) return;
    if (MsgBox(QStringLiteral("Desea cambiar la lista de precios?"), vbYesNo | vbQuestion) == vbNo) {
        m_cargandoLista = true;
        // Puts the remembered list back with the handler muted; otherwise the answer No would be
        // followed by a second question.
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        m_cargandoLista = false;
        return;
    }
    // The totals per currency start over before cambiarLista works through the lines, and are
    // shown again after it.
    if (m_monedas) m_presupuesto->IniciaRSTotalesMonedas();
    const QStringList faltan = m_presupuesto->cambiarLista(id);
    if (m_monedas) m_presupuesto->IniciaGrillaTotalesMonedas(ui->DataGrid1);
    vListaId = id;
    if (!faltan.isEmpty())
        MsgBox(QStringLiteral("Los siguientes productos no están en la lista elegida y conservan su precio:\r")
                   + faltan.join(QLatin1Char('\r')),
               vbExclamation);
    // A product still waiting in the entry row was priced with the old list.
    limpiarRenglon();
    enfocar(ui->txtCod);
    mensajeRentabilidad();
    setTotales();
    // limpiarRenglon has just emptied the box; this restores the search text kept in txtparcial.
    ui->txtProd->setText(ui->txtparcial->text());
}

// Starts the quote over under a framework agreement. The question is asked only when there are
// lines to lose, and the lines start over even if the agreement window is left without a choice.
void frmVentasCargarPresupuesto::Command6_Click()
{
    WindowRegistry& reg = WindowRegistry::instance();
    if (m_presupuesto->getProductosCount() != 0
        && MsgBox(QStringLiteral("Desea cargar un acuerdo marco?\rEsta accion reestablecera el presupuesto a cero"),
                  vbYesNo | vbQuestion) == vbNo)
        return;
    // Cleared before the window opens, so if it returns nothing the quote is left without an
    // agreement and not with the former one.
    vAcuerdoId = 0;
    curCotizDolarAcuerdo = Currency();
    QPointer<QWidget> w = reg.create(QStringLiteral("frmProveedorAcuerdoMarcoListar"));
    if (w) {
        w->setProperty("vCliId", m_ClienteID);
        w->setProperty("vAccion", 15);
        reg.show(w, WindowRegistry::Show::Modal);
        // Tested a second time because the window may have deleted itself on closing; the QPointer
        // is null in that case.
        if (w) {
            vAcuerdoId = w->property("vAcuerdoId").toInt();
            // The dollar rate agreed on, which setPrecio uses for agreement prices in currency 1.
            curCotizDolarAcuerdo = Currency::fromVariant(w->property("vCotizDolar"));
            delete w;
        }
    }
    // Under an agreement the grid is set up with the flag off even in the foreign-currency window,
    // because setPrecio turns agreement prices into pesos. bindGrilla then has to attach the
    // checks again.
    m_presupuesto->IniciaGrillaProductos(ui->grdProductos, m_monedas && vAcuerdoId == 0);
    bindGrilla();
    if (m_monedas) {
        m_presupuesto->IniciaRSTotalesMonedas();
        m_presupuesto->IniciaGrillaTotalesMonedas(ui->DataGrid1);
    }
    setTotales();
    setEstadoAcuerdo();
    enfocar(ui->txtCod);
}

// Opens or closes what an agreement takes out of the user's hands: the price list, the price,
// discount and surcharge boxes, and the import of another quote.
void frmVentasCargarPresupuesto::setEstadoAcuerdo()
{
    const bool acuerdo = vAcuerdoId != 0;
    ui->frmAcuerdo->setVisible(acuerdo);
    ui->Frame1->setVisible(!acuerdo);
    ui->cboLista->setEnabled(!acuerdo && !ui->chkSinCliente->isChecked() && m_ClienteID != 0);
    setEstadoEditarPrecio(acuerdo);
    ui->Command3->setEnabled(!acuerdo);
    // Type 2 makes setPrecio ask the agreement for the price and lets guardar store without
    // authorisation.
    vvTipoVta = acuerdo ? 2 : 0;
    if (acuerdo) limpiarRenglon();
    else ui->lbMenRent->clear();
}

void frmVentasCargarPresupuesto::setEstadoEditarPrecio(bool locked)
{
    // Read-only and not disabled, so the boxes can still be entered, and their text selected,
    // while an offer or agreement fixes it.
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec}) t->setReadOnly(locked);
}

void frmVentasCargarPresupuesto::cboMoneda_Click()
{
    if (ui->cboMoneda->currentIndex() < 0) return;
    const Currency cotiz = MainFunctions().getCotizOficial(ui->cboMoneda->currentData().toInt());
    // A currency without an official rate, pesos included, counts as 1, so the line is never
    // stored with the rate 0 from this lookup.
    ui->txtCotiz->setText(cotiz.isZero() ? QStringLiteral("1") : plano(cotiz));
}

// Only shows figures: the sums in m_presupuesto have to be up to date before it is called, and
// each change of lines or discount ends with it.
void frmVentasCargarPresupuesto::setTotales()
{
    if (ui->txtBoni->text().trimmed().isEmpty()) ui->txtBoni->setText(QStringLiteral("0"));
    if (m_monedas) {
        // In foreign currency the object itself brings the currencies together; the boxes take its
        // figures as they are.
        m_presupuesto->calcularSubTotalesShow();
        ui->txtSubTotal->setText(formatNumber(m_presupuesto->prsSubTotalShow, 2));
        ui->txtSubTotalTotal->setText(formatNumber(m_presupuesto->prsSubTotalShow, 2));
        ui->txtTotalIvaTotal->setText(formatNumber(m_presupuesto->prsMontoIvaShow, 2));
        ui->txtTotalTotal->setText(formatNumber(m_presupuesto->prsTotalShow, 2));
        if (auto* m = m_presupuesto->totalesModel()) m->refresh();
        return;
    }
    const int d = decimales();
    // The sums are kept without the discount, which is applied on each call to a result that is
    // not written back. Repeated calls therefore cannot discount twice.
    const auto t = QuoteLineMath::totales(m_presupuesto->dblMonto, m_presupuesto->prsMontoIva, cur(ui->txtBoni));
    // The totals are shown only (never read back): one format, "1.234,56".
    ui->txtSubTotal->setText(formatNumber(m_presupuesto->dblMonto, d));
    ui->txtSubTotalTotal->setText(formatNumber(t.subTotal, d));
    ui->txtTotalIvaTotal->setText(formatNumber(t.iva, d));
    ui->txtTotalTotal->setText(formatNumber(t.total, d));
}

void frmVentasCargarPresupuesto::mensajeRentabilidad()
{
    // getRentabilidadSuperada is true when the margin is enough, so the warning appears on false.
    ui->lbMenRent->setText(m_presupuesto->getRentabilidadSuperada() ? QString() : kRentabilidad);
}

// --- Line row: finding the product --------------------------------------------------------------

void frmVentasCargarPresupuesto::stockProducto()
{
    // The stock shown is that of the user's own branch.
    ui->txtCantDESC->setText(plano(m_cliente->getStockByProdIDSucID(m_ProductoId, CurrentSession().usuSucursal)));
}

// Loads the product of the typed code, then price, stock and amounts. An empty box changes
// nothing, and a code of 0 starts a line whose name, price and VAT rate are typed by hand.
void frmVentasCargarPresupuesto::txtCod_LostFocus()
{
    const QString texto = ui->txtCod->text().trimmed();
    // A line without product, for whoever may type one (puedeEditarRenglones).
    if (texto == QLatin1String("0") && puedeEditarRenglones()) {
        ui->txtAlicIva->setReadOnly(false);
        m_ProductoId = 0;
        return;
    }
    if (texto.isEmpty()) return;
    // Sets the product's currency and its rate. It has to run before setPrecio, which converts the
    // price only when vCurrentMonedaId is not 0.
    auto moneda = [&] {
        if (!m_monedas || m_ProductoId <= 0) return;
        vCurrentMonedaId = intVal(columna(CallProcedureRecordset(QStringLiteral("getProductoById"), {m_ProductoId}),
                                          QStringLiteral("monMonedasId")));
        m_cargandoLista = true;
        MainFunctions().setComboBoxConCero(ui->cboMoneda, vCurrentMonedaId);
        m_cargandoLista = false;
        // Called by hand because the combo was changed with its handler muted.
        cboMoneda_Click();
    };
    if (vAcuerdoId != 0) {
        // Under an agreement only the products it covers can be found by code.
        const Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoByCodAcuerdoId"), {vAcuerdoId});
        // The product the line already holds: what the clerk typed over its figures stays.
        if (products::esProductoCargado(rs, m_ProductoId)) return;
        if (rs.RecordCount() > 0) {
            m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
            ui->txtProd->setText(columna(rs, QStringLiteral("prdNombre")).toString());
            ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
        } else {
            m_ProductoId = 0;
            ui->txtProd->clear();
            ui->TXTPRECIOU->setText(QStringLiteral("0"));
        }
        boolVieneBarcode = false;
        moneda();
        setPrecio();
    } else {
        const Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
        if (products::esProductoCargado(rs, m_ProductoId)) return;
        if (rs.RecordCount() > 0) {
            m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
            ui->txtProd->setText(columna(rs, QStringLiteral("prdNombre")).toString());
            // A first value: setPrecio, a few lines on, replaces it with the offer or list price.
            ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
            boolVieneBarcode = false;
            moneda();
        }
        setPrecio();
        if (m_ProductoId > 0) stockProducto();
    }
    // Leaving the code box counts as leaving the price box, so the row's amounts are worked out
    // without the user passing through it.
    salirImporte(ui->TXTPRECIOU);
}

// Loads the scanned product with its list price and goes straight to the quantity, the one figure
// still missing.
void frmVentasCargarPresupuesto::txtBarCode_LostFocus()
{
    const QString text = ui->txtBarCode->text();
    if (text.isEmpty()) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {text});
    if (rs.RecordCount() > 0) {
        m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
        ui->txtProd->setText(columna(rs, QStringLiteral("prdNombre")).toString());
        ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
        ui->txtCod->setText(columna(rs, QStringLiteral("codigo")).toString());
        // cmdAgrContac_Click reads this to return the focus to the barcode box, so that products
        // can be scanned one after another.
        boolVieneBarcode = true;
    }
    // Without a product or a price list there is nothing to price, and the box gets 0, which
    // cmdAgrContac_Click refuses.
    if (m_ProductoId == -1 || ui->cboLista->currentIndex() < 0) {
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
    } else {
        Currency precio = m_cliente->getPreciosByLista(m_ProductoId, MainFunctions().GetCboValor(ui->cboLista));
        if (m_monedas && m_ProductoId > 0) {
            // The line takes the product's currency and its price in that currency.
            vCurrentMonedaId = intVal(columna(CallProcedureRecordset(QStringLiteral("getProductoById"), {m_ProductoId}),
                                              QStringLiteral("monMonedasId")));
            m_cargandoLista = true;
            MainFunctions().setComboBoxConCero(ui->cboMoneda, vCurrentMonedaId);
            m_cargandoLista = false;
            cboMoneda_Click();
            if (vCurrentMonedaId != 0) {
                Currency tasa = m_cliente->getCotizByProdId(m_ProductoId);
                // A missing rate counts as 1, which avoids a division by zero and leaves the price
                // unconverted. With a rate of 1000, a list price of 12500 becomes 12,50.
                if (tasa.isZero()) tasa = Currency(1);
                precio = roundAmount(precio / tasa, 2);
            }
        }
        ui->TXTPRECIOU->setText(plano(precio));
    }
    salirImporte(ui->TXTPRECIOU);
    enfocar(ui->txtCant);
}

// Looks up supplier codes as they are typed, within the agreement if there is one. The list is
// filled muted, because a change of its current row would load a product, and is hidden when
// nothing matches.
void frmVentasCargarPresupuesto::txtCodPrv_KeyUp()
{
    const QString text = ui->txtCodPrv->text();
    if (!OrderLineMath::buscaCodigoProveedor(text)) return;
    m_cargandoLista = true;
    if (vAcuerdoId != 0)
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAcuerdoId"), QVariantList{text, vAcuerdoId});
    else
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{text});
    m_cargandoLista = false;
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

void frmVentasCargarPresupuesto::txtProd_KeyUp(bool)
{
    // A code of 0 is a line without product: the text is its description and not a search.
    if (ui->txtCod->text().trimmed() == QLatin1String("0")) return;
    QStringList w;
    // Splits the text into the three words the query takes.
    if (OrderLineMath::palabrasBusqueda(ui->txtProd->text(), &w)) {
        m_cargandoLista = true;
        if (vAcuerdoId != 0)
            MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTresAcuerdoId"),
                                     QVariantList{0, w[0], w[1], w[2], vAcuerdoId});
        else
            MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTres"), QVariantList{0, w[0], w[1], w[2]});
        m_cargandoLista = false;
    } else if (ui->txtProd->text().trimmed().size() < 4) {
        // Under four characters nothing happens. A longer text that was not searched shows the
        // rows the list already has.
        return;
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

// Continues after the row taken last: with 3 in txtselec the list starts at row 4, or at row 0 if
// there is no row 4. An empty or unreadable txtselec also starts at 0. Setting the row loads that
// product through cboProd_Click.
void frmVentasCargarPresupuesto::cboProd_GotFocus()
{
    bool ok = false;
    const int n = ui->txtselec->text().toInt(&ok);
    ui->cboProd->setCurrentRow(ok && n + 1 < ui->cboProd->count() ? n + 1 : 0);
}

// Runs on each change of row, so code, price and stock follow the highlight before a product is
// taken. The name box keeps the search text until cboProd_Enter.
void frmVentasCargarPresupuesto::cboProd_Click()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(columna(rs, QStringLiteral("codigo")).toString()).trimmed());
    ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
    boolVieneBarcode = false;
    m_ProductoId = it->data(Qt::UserRole).toInt();
    // The currency is settled before setPrecio, which needs it to decide on converting the price.
    if (m_monedas) {
        vCurrentMonedaId = intVal(columna(rs, QStringLiteral("monMonedasId")));
        m_cargandoLista = true;
        MainFunctions().setComboBoxConCero(ui->cboMoneda, vCurrentMonedaId);
        m_cargandoLista = false;
        cboMoneda_Click();
    }
    setPrecio();
    stockProducto();
    salirImporte(ui->TXTPRECIOU);
}

void frmVentasCargarPresupuesto::cboProd_DblClick()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    // A double click on the row that is already current changes no row, so the product is loaded
    // explicitly.
    cboProd_Click();
    ui->txtProd->setText(it->text());
    cboProd_Enter();
}

// Takes the highlighted product's name and closes the list; the price has already been set by
// cboProd_Click.
void frmVentasCargarPresupuesto::cboProd_Enter()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    ui->txtProd->setText(it->text());
    m_ProductoId = it->data(Qt::UserRole).toInt();
    ui->cboProd->setVisible(false);
}

void frmVentasCargarPresupuesto::cboProd_LostFocus()
{
    // A hidden list has had its product taken already, so there is nothing left to do.
    if (ui->cboProd->currentRow() < 0 || !ui->cboProd->isVisible()) return;
    // Kept for cboProd_GotFocus, which resumes one row further down.
    ui->txtselec->setText(QString::number(ui->cboProd->currentRow()));
    cboProd_Enter();
}

// --- Line row: price and arithmetic -------------------------------------------------------------

bool frmVentasCargarPresupuesto::aplicarOferta()
{
    // True means that the offer has set the price and the caller must not look for another. It
    // needs both the check ticked and the product among the offers loaded for the seller.
    if (!ui->Check1->isChecked() || !m_cliente->existeOfertaByProdId(m_ProductoId, arrOfertas)) return false;
    Currency precio;
    int ofertaId = 0, lineaId = 0;
    m_cliente->getOfertaByVendIdProdId(CurrentSession().usuVendedor, m_ProductoId, precio, ofertaId, lineaId);
    // This id is stored with the line, and grdProductos_BeforeColUpdate refuses changes to lines
    // that have one.
    pofpOfertaProductoId = lineaId;
    ui->TXTPRECIOU->setText(plano(precio));
    ui->lboferta->setText(QStringLiteral("OFERTA: $ ") + ui->TXTPRECIOU->text());
    ui->frmoferta->setVisible(true);
    // The offer's price is fixed, so price, discount and surcharge cannot be typed until setPrecio
    // finds a product without an offer or the line is added.
    setEstadoEditarPrecio(true);
    return true;
}

// Prices the row from the first source that applies: the agreement, then an offer, then the price
// list. Under an agreement the other two are never consulted.
void frmVentasCargarPresupuesto::setPrecio()
{
    if (m_ProductoId == -1) return;
    auto& mf = MainFunctions();
    if (vvTipoVta == 2) {
        Currency precio, cotiza, compra;
        int moneda = 0, lineaId = 0;
        m_cliente->getPreciosByAcuerdo(m_ProductoId, vAcuerdoId, precio, moneda, cotiza, lineaId, compra);
        pofpOfertaProductoId = lineaId;
        vPrecioCompra = compra;
        // Currency 1 is converted at the dollar rate of the agreement, the others at the rate that
        // came with the price. A price of 12,50 at 1000 gives 12500,00.
        const Currency tasa = moneda == 1 ? curCotizDolarAcuerdo : cotiza;
        ui->TXTPRECIOU->setText(formatNumber(roundAmount(precio * tasa, 2), 2, false));
        return;
    }
    if (aplicarOferta()) {
        vvTipoVta = 1;
        return;
    }
    // From here the price comes from the list, so what an offer for the former product left behind
    // is undone: its id, its label, the locked boxes and the type.
    pofpOfertaProductoId = 0;
    ui->frmoferta->setVisible(false);
    setEstadoEditarPrecio(false);
    vvTipoVta = 0;
    if (ui->cboLista->currentIndex() < 0) {
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
        return;
    }
    const Currency lista = m_cliente->getPreciosByLista(m_ProductoId, mf.GetCboValor(ui->cboLista));
    ui->TXTPRECIOU->setText(plano(lista));
    if (m_monedas && vCurrentMonedaId != 0) {
        // List prices are divided by the product's rate to reach its own currency: 12500 at 1000
        // gives 12,50. A rate of zero counts as 1, as in the barcode lookup.
        Currency tasa = m_cliente->getCotizByProdId(m_ProductoId);
        if (tasa.isZero()) tasa = Currency(1);
        ui->TXTPRECIOU->setText(formatNumber(roundAmount(lista / tasa, 2), 2, false));
    }
}

// Works out the whole row from price, discount, surcharge, quantity and VAT rate. The results live
// only in the boxes, and cmdAgrContac_Click reads them back from there, so a box left out here
// would be stored with an old figure.
void frmVentasCargarPresupuesto::calcularRenglon()
{
    if (m_ProductoId == -1) return;
    if (ui->txtRec->text().trimmed().isEmpty()) ui->txtRec->setText(QStringLiteral("0"));
    // The rate of a product is read again on each pass and overrides what the box held; only a
    // line with code 0 keeps the rate typed by hand.
    if (ui->txtCod->text().trimmed() != QLatin1String("0"))
        ui->txtAlicIva->setText(plano(m_presupuesto->getImpuestoByProdID(m_ProductoId)));
    const int d = decimales();
    const auto r = QuoteLineMath::renglon(cur(ui->TXTPRECIOU), cur(ui->TXTDTO), cur(ui->txtRec), dbl(ui->txtCant),
                                          cur(ui->txtAlicIva));
    ui->TXTPRECIODTOBONIVA->setText(plano(r.puDto));
    ui->txtTotalIvaUnitario->setText(formatNumber(r.impIva, d));
    ui->txtPrecioUConImp->setText(plano(r.puConIva));
    ui->txtSubTotalSIva->setText(plano(r.subTotal));
    ui->txtTotalIva->setText(formatNumber(r.totalIva, d));
    ui->txtTotalReng->setText(plano(r.total));
}

// Runs when one of the amount boxes is left, and is called by the product lookups with the price
// box to compute a row just loaded. Text that is no number becomes 0 first.
void frmVentasCargarPresupuesto::salirImporte(QObject* o)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return;
    if (!IsNumeric(box->text())) box->setText(QStringLiteral("0"));
    if (o == ui->txtAlicIva && !IsNumeric(ui->TXTPRECIOU->text())) ui->TXTPRECIOU->setText(QStringLiteral("0"));
    if (m_ProductoId == -1) return;
    calcularRenglon();
    // Discount and surcharge lead on to the quantity. The price box is not part of this test, so
    // the calls made after a lookup do not move the focus.
    if ((o == ui->TXTDTO || o == ui->txtRec) && box->hasFocus() == false && QApplication::focusWidget() != ui->txtCant)
        enfocar(ui->txtCant);
}

void frmVentasCargarPresupuesto::limpiarRenglon()
{
    for (QLineEdit* t : {ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd}) {
        t->setEnabled(true);
        t->clear();
    }
    // Dropping the current row counts as a change of row, so the handler is muted.
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->txtAlicIva, ui->txtTotalIvaUnitario, ui->txtPrecioUConImp, ui->txtSubTotalSIva,
                         ui->txtTotalIva, ui->txtCantDESC, ui->TXTPRECIODTOBONIVA, ui->txtTotalReng, ui->TXTDTO, ui->txtRec,
                         ui->txtCant})
        t->setText(QStringLiteral("0"));
    // -1 and not 0, because 0 would turn the empty row into a line without product.
    m_ProductoId = -1;
    // 1 adds a new line, 2 rewrites the one opened by grdProductos_DblClick. A cleared row always
    // goes back to adding.
    vModoRenglon = 1;
}

// Checks the entry row and stores it as a new line or over the one being edited. The checks go
// before any change, so a refused row keeps what was typed.
void frmVentasCargarPresupuesto::cmdAgrContac_Click()
{
    auto& mf = MainFunctions();
    if (m_ProductoId == -1) return;
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una lista"), vbCritical);
        return;
    }
    if (!mf.ValidarTxt(ui->txtCant, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->txtCant)) return;
    if (!mf.ValidarTxt(ui->TXTPRECIOU, QStringLiteral("precio"))) return;
    if (cur(ui->TXTPRECIOU) <= Currency()) {
        MsgBox(m_monedas ? QStringLiteral("Precio debe ser mayor a 0") : QStringLiteral("Ingrese un precio mayor que 0"),
               vbInformation);
        enfocar(ui->TXTPRECIOU);
        return;
    }
    if (dbl(ui->txtCant) <= 0) {
        MsgBox(QStringLiteral("Cantidad debe ser mayor que cero"), vbInformation);
        enfocar(ui->txtCant);
        return;
    }
    // The row is computed again from its boxes, so what is stored is what they show.
    calcularRenglon();
    // A positive price and quantity do not guarantee a positive total, since the discount and the
    // rounding come in between.
    if (cur(ui->txtTotalReng) <= Currency()) {
        MsgBox(QStringLiteral("Precio total debe ser mayor a 0"), vbInformation);
        return;
    }
    const int lista = mf.GetCboValor(ui->cboLista);
    int monedaId = 0;
    QString moneda;
    // In pesos the line goes with currency 0, no currency name and a rate of 1.
    Currency cotiz(1);
    if (m_monedas) {
        monedaId = ui->cboMoneda->currentData().toInt();
        moneda = ui->cboMoneda->currentText();
        cotiz = cur(ui->txtCotiz);
    }
    const Currency sub = cur(ui->txtSubTotalSIva);
    const Currency iva = cur(ui->txtTotalIva);
    const Currency total = cur(ui->txtTotalReng);
    if (vModoRenglon == 1) {
        // The purchase price is known here only for agreement sales, where setPrecio brought it
        // along with the price.
        Currency compra = vvTipoVta == 2 ? vPrecioCompra : Currency();
        // The count before and after tells whether addProducto took the line. Only then is its
        // amount added to the totals per currency, which would otherwise include a line that is
        // not there.
        const int antes = m_presupuesto->getProductosCount();
        m_presupuesto->addProducto(m_ProductoId, dbl(ui->txtCant), ui->txtCod->text().trimmed(), cur(ui->TXTPRECIOU),
                                   cur(ui->TXTDTO), cur(ui->txtRec), cur(ui->TXTPRECIODTOBONIVA), total, cur(ui->txtAlicIva),
                                   cur(ui->txtTotalIvaUnitario), cur(ui->txtPrecioUConImp), sub, iva, total, lista, compra,
                                   Currency(), 0, pofpOfertaProductoId, vvTipoVta, ui->txtProd->text(), monedaId, moneda, cotiz);
        if (m_monedas && m_presupuesto->getProductosCount() > antes)
            m_presupuesto->addSubTotalMoneda(monedaId, moneda, sub, iva, total);
    } else {
        // The line to rewrite is the grid's current row, checked against the records in case the
        // selection is gone. It is passed on by its "Nro." and not by its position.
        const Recordset& rs = *m_presupuesto->rsProductos;
        const int r = ui->grdProductos->currentIndex().row();
        if (r >= 0 && r < rs.RecordCount())
            m_presupuesto->updateRenglon(intVal(columna(rs, QStringLiteral("Nro."), r)), m_ProductoId, dbl(ui->txtCant),
                                         cur(ui->TXTPRECIOU), cur(ui->TXTDTO), cur(ui->TXTPRECIODTOBONIVA), total,
                                         cur(ui->txtAlicIva), cur(ui->txtTotalIvaUnitario), cur(ui->txtPrecioUConImp), sub, iva,
                                         total, lista, Currency(), Currency(), 0, pofpOfertaProductoId, ui->txtProd->text(),
                                         monedaId, moneda, cotiz, cur(ui->txtRec));
    }
    limpiarRenglon();
    ui->frmoferta->setVisible(false);
    // Agreement prices stay locked for as long as the agreement lasts.
    setEstadoEditarPrecio(vvTipoVta == 2);
    pofpOfertaProductoId = 0;
    // An offer applies to one line only, while an agreement covers the quote to its end.
    if (vAcuerdoId == 0) vvTipoVta = 0;
    // Returns to the box through which the last product came in.
    enfocar(boolVieneBarcode ? static_cast<QWidget*>(ui->txtBarCode) : static_cast<QWidget*>(ui->txtCod));
    // Both read the quote after the new line, so they come after it has been stored.
    mensajeRentabilidad();
    setTotales();
    // Puts the kept search text back, so the next product can be looked for from where the user
    // was.
    ui->txtProd->setText(ui->txtparcial->text());
}

// --- Lines grid ---------------------------------------------------------------------------------

void frmVentasCargarPresupuesto::bindGrilla()
{
    // Attaches the grid's rules to the model that IniciaGrillaProductos has set up, so it has to
    // follow each such call. The check runs before a typed value is stored and can refuse it; the
    // signal comes after and recalculates.
    DocumentGridModel* m = m_presupuesto->productosModel();
    if (!m) return;
    m->setCommitCheck([this](int row, const QString& field, const QVariant& v) {
        return grdProductos_BeforeColUpdate(row, field, v);
    });
    connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& field) {
        runGuarded([&] { grdProductos_AfterColUpdate(row, field); });
    });
}

// Loads the chosen line into the entry row for editing. The grid row has to stay current
// meanwhile, because cmdAgrContac_Click writes back to it.
void frmVentasCargarPresupuesto::grdProductos_DblClick()
{
    Recordset& rs = *m_presupuesto->rsProductos;
    const int r = ui->grdProductos->currentIndex().row();
    if (r < 0 || r >= rs.RecordCount() || !ui->frmProductos->isEnabled()) return;
    // setRenglonEdit takes no row number: it reads the record on which the recordset stands.
    rs.Move(r);
    m_presupuesto->setRenglonEdit(ui->txtProd, ui->txtCod, ui->txtCant, ui->TXTDTO, ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA,
                                  ui->txtAlicIva, ui->txtTotalIvaUnitario, ui->txtPrecioUConImp, ui->txtSubTotalSIva,
                                  ui->txtTotalIva, ui->txtTotalReng, vProductoIdRenglon, pofpOfertaProductoId);
    // The surcharge is not among the boxes passed to setRenglonEdit, so it is copied here.
    ui->txtRec->setText(CStr(columna(rs, QStringLiteral("Rec."), r)));
    // The next click on cmdAgrContac rewrites this line; limpiarRenglon, also reached with Escape
    // from the grid, calls the edit off.
    vModoRenglon = 2;
    m_ProductoId = vProductoIdRenglon;
    if (m_monedas) {
        vCurrentMonedaId = intVal(columna(rs, QStringLiteral("monMonedasId"), r));
        m_cargandoLista = true;
        MainFunctions().setComboBoxConCero(ui->cboMoneda, vCurrentMonedaId);
        m_cargandoLista = false;
        cboMoneda_Click();
    }
    if (m_ProductoId == 0) {
        // A line without product keeps its typed price and VAT rate.
        ui->txtAlicIva->setReadOnly(!puedeEditarRenglones());
    } else if (!aplicarOferta()) {
        if (ui->Check1->isChecked()) {
            pofpOfertaProductoId = 0;
            ui->frmoferta->setVisible(false);
            setEstadoEditarPrecio(vvTipoVta == 2);
        }
        // A product line is priced again when opened, so it shows the price valid now and not the
        // one it was stored with.
        setPrecio();
    }
    // The price may have changed since the line was stored, so its amounts are worked out again
    // before they are shown.
    calcularRenglon();
}

// Abandons the row, new or being edited, but keeps the stock figure on view: limpiarRenglon would
// set it to 0.
void frmVentasCargarPresupuesto::grdProductos_Esc()
{
    const QString stock = ui->txtCantDESC->text();
    limpiarRenglon();
    ui->txtCantDESC->setText(stock);
    enfocar(ui->txtCod);
}

// Asked before a typed value reaches the records; false leaves the old one. For a new grid rule
// this is the place to refuse, since grdProductos_AfterColUpdate works on values already stored.
bool frmVentasCargarPresupuesto::grdProductos_BeforeColUpdate(int row, const QString& field, const QVariant& value)
{
    const Recordset& rs = *m_presupuesto->rsProductos;
    // Lines priced by an offer, and every line under an agreement, keep their values.
    if (intVal(columna(rs, QStringLiteral("ofpOfertaProductoId"), row)) != 0 || vAcuerdoId != 0) return false;
    // A value that is not a number leaves the cell, and the line's amounts, as they were.
    if (!isNumberValue(value) && !IsNumeric(value.toString())) return false;
    // The foreign-currency grid takes the quantity as typed: none or less than none is refused,
    // as the entry row refuses it.
    if (m_monedas && field == QLatin1String("Cant.") && !(dblVal(value) > 0)) return false;
    return true;
}

// Brings the line and the quote's sums into step with a changed cell. The old amounts are taken
// out of the sums, the line is computed anew and the new amounts are put in, so the other lines
// need not be visited.
void frmVentasCargarPresupuesto::grdProductos_AfterColUpdate(int row, const QString& field)
{
    clsAppVentasPresupuesto& q = *m_presupuesto;
    Recordset& rs = *q.rsProductos;
    auto celda = [&](const char* f) { return columna(rs, QLatin1String(f), row); };
    auto poner = [&](const char* f, const QVariant& v) { rs.setAt(row, rs.fieldIndex(QLatin1String(f)), v); };
    auto c = [](Currency v) { return QVariant::fromValue(v); };
    // The window in pesos keeps whole quantities in its grid; the foreign-currency one takes the
    // quantity as typed.
    // Both take the product's quantity as the entry box does (a cable by the metre keeps 3,5;
    // whole units refused a fraction in words before it got here).
    if (field == QLatin1String("Cant.") && !m_monedas)
        poner("Cant.", QuoteLineMath::cantidadGrilla(dblVal(celda("Cant.")), reglaCantidadProducto(intVal(celda("ID"))) & NumberWhole));
    // A new line number changes the order and no amount. The record's bookmark is saved and
    // restored around the renumbering, so the current line stays the same one.
    if (field == QLatin1String("Nro.")) {
        poner("Nro.", intVal(celda("Nro.")));
        rs.Move(row);
        const int marca = q.getBookMark();
        q.reenumerarRenglones(false);
        q.setBookMark(marca);
        if (auto* m = q.productosModel()) m->refresh();
        return;
    }
    // Only these four cells take part in the arithmetic; a change in another, such as a name, ends
    // here.
    static const QStringList recalculan = {QStringLiteral("Rec."), QStringLiteral("Dto."), QStringLiteral("Cant."),
                                           QStringLiteral("PU")};
    if (!recalculan.contains(field)) return;
    // The cell just edited may hold text, so the three amounts are stored as Currency before they
    // are used.
    for (const char* f : {"PU", "Dto.", "Rec."}) poner(f, c(curVal(celda(f))));
    const int d = decimales();
    auto dec = [d](Currency v) { return roundAmount(v, d); };
    // Read before ponerRenglonConIva writes over them; afterwards the amounts to take out of the
    // sums would be lost.
    const Currency oldSub = curVal(celda("STotal Sin IVA.")), oldIva = curVal(celda("Total Iva")), oldTotal = curVal(celda("TOTAL"));
    const int monId = intVal(celda("monMonedasId"));
    // With a sum of 1000 and a line that goes from 200 to 250, this leaves 800 and the addition
    // below makes it 1050.
    q.dblMonto = dec(q.dblMonto - oldSub);
    q.prsMontoIva = dec(q.prsMontoIva - oldIva);
    q.prsTotal = dec(q.prsTotal - oldTotal);
    q.dblMontoCompra = q.dblMontoCompra - curVal(celda("PrecioCompra"));
    // The totals per currency follow the same pattern, old amounts out and new ones in, under the
    // currency of the line.
    if (m_monedas) q.delSubTotalMoneda(monId, QString(), oldSub, oldIva, oldTotal);
    // The unit purchase price goes in as well, so the line's cost grows with its quantity and the
    // profitability check compares like with like.
    const auto g = QuoteLineMath::grilla(curVal(celda("PU")), curVal(celda("Dto.")), curVal(celda("Rec.")), dblVal(celda("Cant.")),
                                         curVal(celda("IVA")), curVal(celda("PrecioCompraUnitario")), d);
    ponerRenglonConIva(rs, row, {g.puDto, g.impIva, g.puConIva, g.subTotal, g.totalIva, g.total});
    poner("PrecioCompra", c(g.precioCompra));
    q.dblMonto = dec(q.dblMonto + g.subTotal);
    q.prsMontoIva = dec(q.prsMontoIva + g.totalIva);
    q.prsTotal = dec(q.prsTotal + g.total);
    q.dblMontoCompra = dec(q.dblMontoCompra + g.precioCompra);
    if (m_monedas) q.addSubTotalMoneda(monId, celda("Moneda").toString(), g.subTotal, g.totalIva, g.total);
    // The records were written behind the model's back, so the grid has to be told to show them.
    if (auto* m = q.productosModel()) m->refresh();
    mensajeRentabilidad();
    setTotales();
}

// Removes the current line and takes its amounts out of the quote.
void frmVentasCargarPresupuesto::grdProductos_BeforeDelete()
{
    Recordset& rs = *m_presupuesto->rsProductos;
    const int r = ui->grdProductos->currentIndex().row();
    if (r < 0 || r >= rs.RecordCount()) return;
    // delProducto takes no argument and works on the current record, so the recordset is placed on
    // the line first.
    rs.Move(r);
    // The line's amounts are read while it still exists, to take them out of the total of its
    // currency.
    if (m_monedas)
        m_presupuesto->delSubTotalMoneda(intVal(columna(rs, QStringLiteral("monMonedasId"), r)), QString(),
                                         curVal(columna(rs, QStringLiteral("STotal Sin IVA."), r)),
                                         curVal(columna(rs, QStringLiteral("Total Iva"), r)),
                                         curVal(columna(rs, QStringLiteral("TOTAL"), r)));
    // Before removeRow: once the row is gone its figures can no longer be taken from the sums.
    m_presupuesto->delProducto();
    rs.removeRow(r);
    if (auto* m = m_presupuesto->productosModel()) m->refresh();
    mensajeRentabilidad();
    setTotales();
}

// --- Save, print, delete, discard, import, convert ------------------------------------------

bool frmVentasCargarPresupuesto::guardar()
{
    // Returns true only when the quote was stored; Command1_Click prints and cmdGuarSali_Click
    // closes on that answer. Up to the database call each false leaves the quote as entered.
    auto& mf = MainFunctions();
    clsAppVentasPresupuesto& q = *m_presupuesto;
    if (q.getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al pedido"), vbInformation);
        boolImprime = false;
        return false;
    }
    if (!mf.ValidarCbo(ui->cboLista, QStringLiteral("Lista"))) return false;
    // The other modes work on a stored quote without rewriting it.
    if (vAccion != 1 && vAccion != 2) return false;
    // The delivery date of a new quote: a blank box is today, as on leaving it; a text that is no
    // date is refused, nothing stored or printed.
    QDate entrega;
    if (vAccion == 1 && !readDateBoxOr(ui->txtDate, &entrega, QDate::currentDate())) {
        boolImprime = false;
        return false;
    }
    boolImprime = false;
    const int lista = mf.GetCboValor(ui->cboLista);
    const Currency bonif = cur(ui->txtBoni);
    // Authorisation: an agreement sale is never held; otherwise a shortfall in profitability, a
    // customer held by the credit check (new quotes) or any global discount holds the quote.
    if (vvTipoVta == 2) {
        q.prsEstadoId = 0;
        // Clears a hold left by validarCliente, so a customer held for credit can still buy under
        // an agreement.
        q.mavMotivoId = 0;
    } else if (!q.getRentabilidadSuperada() || (vAccion == 1 && q.prsEstadoId == 1) || !bonif.isZero()) {
        // The reason is asked before anything changes: leaving the prompt or giving no reason
        // stores nothing and keeps the quote as entered.
        reports::NoteRequest req;
        req.origin = 12;
        req.title = QStringLiteral("Nota");
        req.message = QStringLiteral("El presupuesto queda pendiente de autorización: escriba el motivo");
        req.opener = this;
        const auto nota = reports::askNote(req);
        if (!nota.boolExito) {
            MsgBox(QStringLiteral("No se guardó el presupuesto: queda pendiente de autorización y requiere un motivo"), vbInformation);
            return false;
        }
        if (nota.strMsg.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Ingrese el motivo por el que el presupuesto queda pendiente de autorización: no se guardó"),
                   vbInformation);
            return false;
        }
        strNotaLog = nota.strMsg.trimmed();
        q.prsEstadoId = 1;
        // The reason found by the credit check is kept; the general one is used only when there is
        // none.
        if (q.mavMotivoId == 0) q.mavMotivoId = 5;
    }
    if (vAccion == 1 && ui->chkSinCliente->isChecked() && !mf.ValidarTxt(ui->txtPreNombre, QStringLiteral("Cliente"))) {
        enfocar(ui->txtPreNombre);
        return false;
    }
    Currency sub = q.dblMonto, subTotal, iva, total;
    if (m_monedas) {
        // The rates of now, the server's: the totals stored are the ones shown.
        q.actualizarCotizaciones();
        setTotales();
        sub = subTotal = q.prsSubTotalShow;
        iva = q.prsMontoIvaShow;
        total = q.prsTotalShow;
    } else {
        // The same calculation as in setTotales, on the same sums and discount, so what is stored
        // agrees with the totals on view.
        const auto t = QuoteLineMath::totales(q.dblMonto, q.prsMontoIva, bonif);
        subTotal = t.subTotal;
        iva = t.iva;
        total = t.total;
    }
    // 0 stands for a quote without a seller.
    const int vendedor = ui->cboVendedor->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboVendedor);
    // Raised during the save to keep cboLista_Click quiet. Both ways to fail put the old value
    // back, so the user can carry on with the quote; after a new quote is stored, initForm sets
    // the flag afresh.
    const bool onLoadAntes = onLoad;
    onLoad = true;
    SavingButtons saving{ui->cmdGuardar};
    int rta = 0;
    try {
        // Both calls answer with the number of the quote, or with zero or less when nothing was
        // stored.
        rta = withWaitCursor([&] {
            if (vAccion == 2)
                return q.updatePresupuesto(intNotaPedidoId, ui->txtNota->toPlainText(), sub, bonif, subTotal, iva, total, lista,
                                           vendedor, strNotaLog, ui->txtPreNombre->text(), vAcuerdoId);
            return q.addPresupuesto(m_ClienteID, QDate::currentDate(), entrega, ui->txtNota->toPlainText(), sub, bonif, subTotal,
                                    iva, total, lista, vendedor, strNotaLog,
                                    ui->chkSinCliente->isChecked() ? ui->txtPreNombre->text() : QString(), vAcuerdoId,
                                    ui->Check1->isChecked() ? 1 : 0, m_monedas ? 1 : 0);
        });
    } catch (...) {
        // Restored before the error goes on to the caller, or a later change of price list would
        // be ignored.
        onLoad = onLoadAntes;
        throw;
    }
    if (rta <= 0) {
        // Nothing was stored: the window keeps the quote as entered, to be saved again.
        onLoad = onLoadAntes;
        return false;
    }
    // For a new quote the number exists only now; Command1_Click reads it from here to print.
    intNotaPedidoId = rta;
    boolImprime = true;
    MsgBox(vAccion == 2 ? QStringLiteral("Se guardaron los cambios del presupuesto número %1").arg(rta)
                        : QStringLiteral("Se guardó el presupuesto número %1").arg(rta),
           vbInformation);
    if (vAccion == 1) {
        // The window goes on to another quote, which must not inherit this one's reason.
        strNotaLog.clear();
        // The print layout is the user's choice for the session at hand and not part of the quote,
        // so it is saved before the form is cleared and put back after.
        const bool o5 = ui->Option5->isChecked(), o7 = ui->Option7->isChecked(), o8 = ui->Option8->isChecked();
        mf.LimpiaCtlForm(this);
        // The set-up starts a new quote before it reads its lists again.
        runAfterSave(QStringLiteral("el presupuesto número %1").arg(rta), [&] { initForm(); });
        ui->Option5->setChecked(o5);
        ui->Option7->setChecked(o7);
        ui->Option8->setChecked(o8);
        // initForm has just set it to false, so it is raised again.
        boolImprime = true;
        enfocar(ui->txtCodigo);
    } else {
        // An edited quote is finished with; only new quotes leave the window open for the next.
        close();
    }
    return true;
}

void frmVentasCargarPresupuesto::cmdGuardar_Click() { guardar(); }

// Closes only after a successful save. A refused or failed one leaves the window open with the
// quote in it.
void frmVentasCargarPresupuesto::cmdGuarSali_Click()
{
    SavingButtons saving{ui->cmdGuarSali};
    if (guardar()) close();
}

void frmVentasCargarPresupuesto::imprimirPresupuesto(int id, const QString& reporte)
{
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", id},
                                     {"strReportName", reporte},
                                     {"strDocumento", 12},
                                     {"strFormCaption", QStringLiteral("Presupuesto")}},
                                    WindowRegistry::Show::Modal);
}

void frmVentasCargarPresupuesto::Command1_Click()
{
    // The layout chosen before the save; none chosen prints the customer's detailed one.
    QString reporte = QStringLiteral("rptVentasPresupuestoVentaDetallado.rpt");
    // The foreign-currency window has a single layout; in pesos Option5 is asked before Option8.
    if (m_monedas) reporte = QStringLiteral("rptVentasPresupuestoVentaDetalladoMoneda.rpt");
    else if (ui->Option5->isChecked()) reporte = QStringLiteral("rptVentasPresupuestoVenta.rpt");
    else if (ui->Option8->isChecked()) reporte = QStringLiteral("rptVentasPresupuestoVentaResumido.rpt");
    SavingButtons saving{ui->Command1};
    // Saving comes first because the report is opened by the stored number, and guardar is what
    // puts that number into intNotaPedidoId.
    const bool ok = guardar();
    const int id = intNotaPedidoId;
    // Nothing is printed for a quote that was not stored.
    if (ok) imprimirPresupuesto(id, reporte);
}

void frmVentasCargarPresupuesto::cmdEliminar_Click()
{
    // The delete mode is itself the confirmation: the quote was chosen for deletion and is shown read-only.
    const int rta = m_presupuesto->deletePresupuesto(intNotaPedidoId);
    // Above 0 the quote is gone and the window closes. -20 is a missing permission; any other
    // answer leaves the window open with an explanation.
    if (rta > 0) {
        MsgBox(QStringLiteral("Se ha eliminado el presupuesto"), vbInformation);
        close();
    } else if (rta == -20) {
        MsgBox(kSinPermiso, vbCritical);
    } else {
        MsgBox(QStringLiteral("No se pudo eliminar el presupuesto: fue transformado en nota de pedido o ya no existe"), vbCritical);
    }
}

void frmVentasCargarPresupuesto::cmdDescartar_Click()
{
    // Confirmed before the note is asked for, so an answer of No costs the user no typing.
    if (MsgBox(QStringLiteral("Desea descartar/anular este presupuesto?"), vbYesNo | vbQuestion) == vbNo) return;
    reports::NoteRequest req;
    req.origin = 13;
    req.opener = this;
    strNotaLog = reports::askNote(req).strMsg;
    const int rta = m_presupuesto->setPresupuestoToDescartado(intNotaPedidoId, strNotaLog);
    // Cleared whatever the outcome, since guardar passes the same field on as the reason for a
    // hold.
    strNotaLog.clear();
    if (rta > 0) {
        MsgBox(QStringLiteral("Presupuesto descartado/anulado"), vbInformation);
        close();
    } else if (rta == -20) {
        MsgBox(kSinPermiso, vbCritical);
    } else {
        MsgBox(QStringLiteral("No se pudo descartar el presupuesto: ya fue transformado o descartado"), vbCritical);
    }
}

// Turns the quote into an order and prints it. An order needs a product on each line, so lines
// without one send the user through grdSinProd_DblClick and Command7_Click, which then calls this
// method again, question included.
void frmVentasCargarPresupuesto::cmdTransformar_Click()
{
    auto& mf = MainFunctions();
    if (MsgBox(QStringLiteral("Desea convertir este presupuesto en una nota de venta?"), vbYesNo | vbQuestion) == vbNo) return;
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("No tiene permisos sobre la lista del presupuesto"), vbCritical);
        return;
    }
    const int vendedor = ui->cboVendedor->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboVendedor);
    // Asked of the stored quote on each attempt. The frame opened here lists the lines still to be
    // matched, and conversion stops until that is done.
    if (m_presupuesto->getQttyRenglonesSinProductos(intNotaPedidoId)) {
        m_presupuesto->IniciaGrillaRengloSinProductos(ui->grdSinProd, intNotaPedidoId);
        ui->frmCompletar->setVisible(true);
        return;
    }
    QDate fecha;
    parseDate(typedDateText(ui->txtFecCrea->text()), &fecha);
    const int orden = withWaitCursor([&] {
        return m_presupuesto->setPresupuestoToPedido(CLng(ui->txtCodigo->text()), intNotaPedidoId, fecha, vendedor,
                                                     cur(ui->txtBoni), ui->txtNota->toPlainText(), mf.GetCboValor(ui->cboLista),
                                                     vendedor,
                                                     ui->cboSucursal->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboSucursal),
                                                     ui->Check1->isChecked() ? 1 : 0);
    });
    // Without an order number nothing was created: nothing is printed and the window stays open.
    if (orden <= 0) return;
    MsgBox(QStringLiteral("Presupuesto transformado correctamente"), vbInformation);
    // The report receives the number of the new order, not that of the quote.
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", orden},
                                     {"strReportName", QStringLiteral("rptVentasOrdenDeVenta.rpt")},
                                     {"strDocumento", 4},
                                     {"strFormCaption", QStringLiteral("Nota de Pedido")},
                                     {"cmdImprimir", true, WindowSetting::ShowControl}},
                                    WindowRegistry::Show::Modal);
    close();
}

// Gives a product to a line that was entered without one. The records exist only after
// cmdTransformar_Click has opened the frame.
void frmVentasCargarPresupuesto::grdSinProd_DblClick()
{
    if (!m_presupuesto->rsRengSinProd) return;
    const int r = ui->grdSinProd->currentIndex().row();
    if (r < 0 || r >= m_presupuesto->rsRengSinProd->RecordCount()) return;
    // addRenglonSinProducto takes only the code, so the recordset has to stand on the line it is
    // for.
    m_presupuesto->rsRengSinProd->Move(r);
    const int lista = ui->cboLista->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboLista);
    const QString codigo = stock::buscarProductoVenta(lista, 4);
    // An empty code means that the search was left without a choice, and the line stays unmatched.
    if (!codigo.isEmpty()) m_presupuesto->addRenglonSinProducto(codigo);
}

void frmVentasCargarPresupuesto::Command7_Click()
{
    const int lista = ui->cboLista->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboLista);
    // Three outcomes: -20 is a missing permission, any other value but 0 means the products were
    // stored, and 0 means that a product costs more than the line allowed for.
    const int rta = m_presupuesto->setRenglonesSinProductos(lista, SessionSettings().MinimumProfit);
    if (rta == -20) {
        MsgBox(kSinPermiso, vbCritical);
        return;
    }
    if (rta != 0) {
        // Loads the quote again with its new products and hides the matching frame, so the
        // conversion starts from what is stored.
        initForm();
        cmdTransformar_Click();
        return;
    }
    MsgBox(QStringLiteral("El presupuesto requiere de una autorizacion \rEl producto relacionado tiene un costo \rsuperior al "
                          "ingresado originalmente"),
           vbCritical);
    // Conversion is closed in this window until initForm runs again, since the quote has to be
    // authorised first.
    ui->cmdTransformar->setEnabled(false);
}

// Copies the lines of another quote into this one. The price list is required first because
// importarPresupuesto receives it together with the customer.
void frmVentasCargarPresupuesto::Command3_Click()
{
    auto& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboLista, QStringLiteral("Presupuesto"))) return;
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasBuscarPresupuesto"));
    if (!w) return;
    // Set before the window is shown: its initForm reads the mode on the first show, and mode 8
    // makes it return a choice and not open a quote.
    w->setProperty("vAccion", 8);
    WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
    // If the window has already deleted itself its properties are gone too, so nothing is
    // imported.
    if (!w) return;
    // The results live in the search window, so they are copied out before it is deleted.
    const int id = w->property("PresupuestoId").toInt();
    const bool pre = w->property("vImpPre").toInt() != 0;
    const bool dto = w->property("vImpDto").toInt() != 0;
    const bool quitar = w->property("vQuitar").toInt() != 0;
    delete w;
    // The search was closed without a choice, so the lines stay as they are.
    if (id == 0) return;
    m_presupuesto->importarPresupuesto(id, mf.GetCboValor(ui->cboLista), m_ClienteID, quitar, pre, dto);
    // The import adds to the records directly; the grid, the warning and the totals have to catch
    // up with them.
    if (auto* m = m_presupuesto->productosModel()) m->refresh();
    mensajeRentabilidad();
    setTotales();
}

void frmVentasCargarPresupuesto::Command2_Click() { m_presupuesto->reenumerarRenglones(true); }

// For a new quote this gives an empty window. While editing, initForm loads the stored quote
// again, so changes that were not saved are dropped.
void frmVentasCargarPresupuesto::cmdLimpiar_Click()
{
    initForm();
    if (ui->txtCodigo->isHidden()) enfocar(ui->txtPreNombre);
    else if (vAccion == 1) enfocar(ui->txtCodigo);
}

} // namespace qv
