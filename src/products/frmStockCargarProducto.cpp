/*
 * Edits a family of products in memory and stores it as a whole. The header lists pick the family,
 * which objProducto loads into the recordsets behind the three grids. The fields hold one product:
 * Command1_Click writes them to a new grid row or to the row cargarFila loaded, and
 * cmdGuardar_Click sends the family to the server. Supplier lines give the purchase price, from
 * which the sale, final and list prices follow. The handlers share objProducto, vAccProd and the
 * typed-price flags, and limpiarFamilia must create objProducto before they run.
 */
#include "products/frmStockCargarProducto.h"
#include "ui_frmStockCargarProducto.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/ProgressDialog.h"
#include "products/FamiliaGridModel.h"
#include "products/ProductForms.h"
#include "products/clsCalculoPrecios.h"
#include "products/frmStockCopiarFlia.h"
#include "core/WindowRegistry.h"
#include "core/modConectErrors.h"

#include <QEvent>
#include <QHideEvent>
#include <array>
#include <cmath>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QScopeGuard>

namespace qv {

namespace {

constexpr int kMaxNombre = 100; // the products table keeps names of at most 100 characters
// Largest signed 16-bit value. smallInt uses its negative as the lower bound, so it never returns
// -32768.
constexpr int kMaxSmallInt = 32767;

// Twips of the grid layouts to pixels.
int px(int twips) { return twips / 15; }

// An empty or unreadable text counts as zero without notice. A caller that must tell such a text
// from a real 0 has to test it first, as the purchase price handler in wire does with IsNumeric.
Currency amountOf(const QLineEdit* txt)
{
    Currency c;
    return parseAmount(txt->text(), &c) ? c : Currency();
}

QString twoDecimals(Currency c) { return formatNumber(c.rounded(2), 2, true); }

// Gives a whole number between -32767 and 32767, or the fallback when the text is no number. So
// 2.5 gives 2, 3.5 gives 4 and 40000 gives 32767, while the fallback is returned as it is.
int smallInt(const QString& text, int fallback)
{
    double d = 0;
    if (!parseNumber(text, &d)) return fallback;
    d = std::nearbyint(d); // halves to even, as the platform's conversion
    if (d > kMaxSmallInt) return kMaxSmallInt;
    if (d < -kMaxSmallInt) return -kMaxSmallInt;
    return int(d);
}

// An amount worked out or loaded into a box, in the grouped form the other amounts of the form
// show ("1.131,165", "1.500,00", "35,00"): two decimals at least, the four stored at most.
QString importeCaja(Currency c) { return Format(QVariant::fromValue(c), QStringLiteral("#,##0.00##")); }

} // namespace

// Gives the sale price at full precision. ventaTipeada may show 82,64 while it holds 82,6446 in
// m_ventaExacta; the held value counts as long as the box still reads exactly as it was written.
// Once the text differs, the held value no longer applies and the box is parsed.
Currency frmStockCargarProducto::ventaActual() const
{
    if (m_ventaExacta && ui->txtPrecioProd->text() == m_ventaExacta->mostrado) return m_ventaExacta->valor;
    return amountOf(ui->txtPrecioProd);
}

// Works as ventaActual does, for the margin: a held 66,6667 shown as 66,67 is used until the text
// changes. Reading the box directly would make a margin nobody touched look different from
// m_rentaBase.
Currency frmStockCargarProducto::rentaActual() const
{
    if (m_rentaExacta && ui->txtRenta->text() == m_rentaExacta->mostrado) return m_rentaExacta->valor;
    return amountOf(ui->txtRenta);
}

frmStockCargarProducto::frmStockCargarProducto(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmStockCargarProducto>();
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // The second list of names makes the button columns, which buttonAt reports back to the click
    // handlers set up in wire. The models are children of the dialog, so Qt deletes them with it.
    m_prod = new FamiliaGridModel({"Barcode", "C", "F"}, {"E", "B"}, this);
    m_prov = new FamiliaGridModel({"Código"}, {"B"}, this);
    m_listas = new FamiliaGridModel({"DtoP", "RecP", "Precio"}, {}, this);
    // Only "Fijo" gets its own text; the invalid QVariant returned for the other columns means
    // there is none. grdPrecios_Click reads the "SI" back to set Check7, so the two must change
    // together.
    m_listas->display = [](const QString& column, const QVariant& v) -> QVariant {
        if (column != QLatin1String("Fijo")) return {};
        if (v.isNull()) return QString();
        return v.toBool() ? QStringLiteral("SI") : QStringLiteral(" ");
    };
    // "F" (disabled for invoicing) takes 0 or 1 only: any other text would be read as one of them
    // without a word, and a product meant to be disabled would stay on sale.
    m_prod->accept = [this](int, const QString& column, const QString& text) {
        if (column != QLatin1String("F")) return true;
        const QString t = text.trimmed();
        if (t == QLatin1String("0") || t == QLatin1String("1")) return true;
        MsgBox(QStringLiteral("La columna F admite solo 1 (deshabilitado para facturar) o 0 (habilitado)"), vbExclamation);
        return false;
    };
    // Runs on the text already in the row and leaves a number there. For "F" the check above lets
    // only 0 or 1 through, with or without spaces, so " 1 " ends as 1; "C" has no such check and a
    // 7 typed there ends as 0.
    m_prod->onEdit = [this](int row, const QString& column) {
        // The hidden flag "C" holds 1 or 0: anything else typed becomes 0.
        if (column != QLatin1String("C") && column != QLatin1String("F")) return;
        RecordsetPtr rs = objProducto->rsProductos;
        const int c = rs->fieldIndex(column);
        rs->setAt(row, c, rs->at(row, c).toString().trimmed() == QLatin1String("1") ? 1 : 0);
    };
    // An edited discount, surcharge or price goes through preciosEditados, which works out the
    // rest of that row.
    m_listas->onEdit = [this](int row, const QString& column) { preciosEditados(row, column); };
    ui->grdProd->setModel(m_prod);
    ui->grdProvee->setModel(m_prov);
    // Said where the supplier is chosen, while the product has none.
    const auto avisoProveedor = [this] { ui->lblProveedorRequerido->setVisible(m_prov->rowCount() == 0); };
    // The supplier count can change by a reset, an insertion or a removal, so the label listens to
    // all three signals.
    connect(m_prov, &QAbstractItemModel::modelReset, this, avisoProveedor);
    connect(m_prov, &QAbstractItemModel::rowsInserted, this, avisoProveedor);
    connect(m_prov, &QAbstractItemModel::rowsRemoved, this, avisoProveedor);
    ui->grdPrecios->setModel(m_listas);
    // The fixed-price box floats over the price grid's cell.
    ui->layPrecios->removeWidget(ui->Check7);
    ui->Check7->hide();
    ui->fraPrecios->hide();
    setButtonPicture(ui->Command1, Picture::Save);
    setButtonPicture(ui->cmdAdd, Picture::New);
    for (QPushButton* b : {ui->cmdAddRubro, ui->cmdAddCate, ui->cmdClasificacion, ui->cmdAddMarca, ui->Command2})
        setButtonPicture(b, Picture::New);
    wire();
    installEnterAsTab(this);
}

frmStockCargarProducto::~frmStockCargarProducto() = default;

// The flag is set before initForm runs, so another show event does not load the form again, even
// when that first load failed.
void frmStockCargarProducto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

// A spontaneous hide comes from the window system, for example when the window is minimized. It
// leaves m_loaded set, so the form comes back with its unsaved rows instead of running initForm
// again.
void frmStockCargarProducto::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // The window is kept between openings: what was left unsaved when it closed is dropped, and
    // the next opening starts from the opener's settings.
    if (!e->spontaneous()) m_loaded = false;
}

void frmStockCargarProducto::wire()
{
    // Turns a member function into a slot that runs inside runAction. The inner lambda copies f
    // because the slot is called long after wire has returned.
    const auto guarded = [this](auto f) { return [this, f] { runAction([this, f] { (this->*f)(); }); }; };
    // Header lists: type-ahead lists (their leaving handled in eventFilter, after the shared
    // type-ahead check, which is installed afterwards and so runs first).
    for (QComboBox* c : {ui->cboCategoria, ui->cboSubCategoria, ui->cboClasificacion, ui->cboMarca, ui->cboLinea}) {
        // The filter reports when the list loses focus, and activated reports a choice made by the
        // user. Both end in headerPicked, through headerLeft in the first case.
        c->installEventFilter(this);
        connect(c, &QComboBox::activated, this, [this, c] { runAction([&] { headerPicked(c); }); });
    }
    for (QComboBox* c : {ui->cboCategoria, ui->cboSubCategoria, ui->cboClasificacion, ui->cboMarca, ui->cboProveedor})
        wireComboFilter(c);
    // Every list is read again when it is opened, so that a category, brand or unit added
    // meanwhile (from its own window) is there without reopening the form.
    auto lista = [](QComboBox* c, const char* proc, QComboBox* padre = nullptr) {
        // A dependent list is read for the parent id kept in "qv_elegido", which is the last
        // choice headerPicked handled, not the text being typed in the parent. While the parent
        // has no such id, the list keeps what it holds.
        refillWhenOpened(c, [proc, padre](QComboBox* cbo) {
            if (!padre) return MainFunctions().llenacbo(cbo, QString::fromLatin1(proc));
            const QVariant id = padre->property("qv_elegido");
            if (id.isValid()) MainFunctions().llenacbo(cbo, QString::fromLatin1(proc), QVariantList{id});
        });
    };
    lista(ui->cboCategoria, "getCategorias");
    lista(ui->cboSubCategoria, "getSubCategorias", ui->cboCategoria);
    lista(ui->cboClasificacion, "getClasificacion", ui->cboSubCategoria);
    lista(ui->cboMarca, "getMarcas");
    lista(ui->cboLinea, "getLineasByMarcaId", ui->cboMarca);
    lista(ui->cboUnidad, "getUnidades");
    refillWhenOpened(ui->cboProveedor, [](QComboBox* cbo) {
        MainFunctions().llenacbo(cbo, QStringLiteral("getProveedores"), QVariantList{0});
    });
    // The refill brings only the rates of the procedure, so the entry without VAT, id 0, has to be
    // added again after it, as initForm does.
    refillWhenOpened(ui->cboIva, [](QComboBox* cbo) {
        MainFunctions().llenacbo(cbo, QStringLiteral("getImpuestoIvaAll"));
        cbo->addItem(QStringLiteral("-- SIN IVA --"), 0);
    });
    ui->cboIva->installEventFilter(this);
    connect(ui->cboIva, &QComboBox::activated, this, guarded(&frmStockCargarProducto::subSeteaPrecios));
    connect(ui->cboMoneda, &QComboBox::activated, this, guarded(&frmStockCargarProducto::cboMoneda_Click));
    for (QCheckBox* c : {ui->Check1, ui->Check2, ui->Check3, ui->Check4})
        connect(c, &QCheckBox::clicked, this, guarded(&frmStockCargarProducto::setProductName));
    // setText raises textChanged again from inside this handler. The second call finds no double
    // quote left and builds the name, so the nesting stops there and the outer call has nothing
    // more to do.
    connect(ui->txtDesc, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.contains(QLatin1Char('"'))) {
            ui->txtDesc->setText(QString(t).replace(QLatin1Char('"'), QLatin1Char('\'')));
            return; // the change above rebuilds the name
        }
        runAction([this] { setProductName(); });
    });
    // The prices follow the purchase price while it reads as a number; a text that does not is
    // refused as the user leaves the box (it gets its value back), never read as 0.
    markAmountBox(ui->txtPrecioCompra, QStringLiteral("Precio de compra"));
    // textChanged also fires for setText, so a purchase price copied from a supplier line by
    // cmdAdd_Click or cargarProveedor reaches the prices the same way as a typed one.
    connect(ui->txtPrecioCompra, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (IsNumeric(t)) runAction([this] { subSeteaPrecios(); });
    });
    // A sale price the clerk typed is kept when the cost changes by itself (a supplier line
    // added); typing the cost or the margin asks for the prices to be worked out again.
    for (QLineEdit* t : {ui->txtPrecioProd, ui->txtPrecioVentaFinal})
        connect(t, &QLineEdit::textEdited, this, [this, t] {
            // textEdited fires for typing only. The prices this form writes into the boxes itself
            // therefore do not set the flag and are not mistaken for the clerk's.
            m_ventaTipeada = true;
            m_finalTipeado = t == ui->txtPrecioVentaFinal; // the sale price follows a typed final price only
        });
    for (QLineEdit* t : {ui->txtPrecioCompra, ui->txtRenta})
        connect(t, &QLineEdit::textEdited, this, [this, t] {
            m_ventaTipeada = m_finalTipeado = false;
            // The textChanged handler may have run while m_ventaTipeada was still set, and then it
            // kept the typed sale price. With the flags cleared, this call works the price out
            // from the new cost. A typed margin waits until the box is left, when leaveField does
            // the same.
            if (t == ui->txtPrecioCompra && IsNumeric(t->text())) runAction([this] { subSeteaPrecios(); });
        });
    connect(ui->lstImpuesto, &QListWidget::itemClicked, this, guarded(&frmStockCargarProducto::subSeteaPrecios));
    // toggled fires for a change made from code as well, so loading an imported product in
    // cargarFila enables these boxes without further steps.
    connect(ui->Check5, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* t : {ui->txtDolar, ui->txtCmb, ui->txtNroOrden, ui->txtDespacho}) t->setEnabled(on);
    });
    // Numeric fields: their own leaving first (installed before the shared numeric handlers,
    // which therefore repair an empty or non-numeric text before it).
    for (QLineEdit* t : {ui->txtMoneda, ui->PrvPrecioBruto, ui->PrvDto1, ui->PrvDto2, ui->PrvDto3, ui->PrvDto4,
                         ui->PrvDto5, ui->txtPrecioCompra, ui->txtRenta, ui->txtPrecioProd, ui->txtPrecioVentaFinal, ui->txtCantxBulto,
                         ui->txtCantVenta, ui->txtComision, ui->txtStockMin, ui->txtStockMaximo}) {
        t->installEventFilter(this);
        wireTxtNumber(t);
    }
    // The supplier code is free text, so it gets the leaving step but not the numeric handlers of
    // the boxes above.
    ui->txtCodProv->installEventFilter(this);

    connect(ui->cmdAdd, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::cmdAdd_Click));
    connect(ui->Command1, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::Command1_Click));
    // The price and supplier frames share one place: showing one hides the other, and the
    // constructor starts with the supplier frame showing.
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        const bool precios = ui->fraPrecios->isVisible();
        ui->fraPrecios->setVisible(!precios);
        ui->fraProveedores->setVisible(precios);
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::cmdGuardar_Click));
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::initForm));
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::cmdEliminar_Click));
    connect(ui->cmdAddFoto, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::cmdAddFoto_Click));
    connect(ui->Command3, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::Command3_Click));
    connect(ui->cmdCopiar, &QPushButton::clicked, this, guarded(&frmStockCargarProducto::cmdCopiar_Click));
    connect(ui->cmdAddRubro, &QPushButton::clicked, this, [this] { runAction([this] { nuevoRubro(); }); });
    connect(ui->cmdAddCate, &QPushButton::clicked, this, [this] { runAction([this] { quickAdd(0); }); });
    connect(ui->cmdClasificacion, &QPushButton::clicked, this, [this] { runAction([this] { quickAdd(1); }); });
    connect(ui->cmdAddMarca, &QPushButton::clicked, this, [this] { runAction([this] { quickAdd(2); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runAction([this] { quickAdd(3); }); });

    // Grids.
    connect(ui->grdProd, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { runAction([&] { cargarFila(i.row()); }); });
    // A single click acts only on the two button columns, "E" to load the row and "B" to remove
    // it. On other columns buttonAt gives neither name and the click just selects.
    connect(ui->grdProd, &QTableView::clicked, this, [this](const QModelIndex& i) {
        const QString b = m_prod->buttonAt(i.column());
        if (b == QLatin1String("E")) runAction([&] { cargarFila(i.row()); });
        else if (b == QLatin1String("B")) runAction([&] { borrarFila(i.row()); });
    });
    ui->grdProd->installEventFilter(this);
    connect(ui->grdProvee, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { runAction([&] { cargarProveedor(i.row()); }); });
    connect(ui->grdProvee, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (m_prov->buttonAt(i.column()) == QLatin1String("B")) runAction([&] { borrarProveedor(i.row()); });
    });
    connect(ui->grdPrecios, &QTableView::clicked, this, [this](const QModelIndex& i) { grdPrecios_Click(i); });
    connect(ui->Check7, &QCheckBox::clicked, this, [this] { Check7_Click(); });
}

// Watches Enter in the product grid and the loss of focus of the fields and lists registered in
// wire. It never consumes those events: false is returned so that the widget and the other filters
// still get them.
bool frmStockCargarProducto::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o == ui->grdProd) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && objProducto && objProducto->rsProductos) {
            // The recordset moves first, and its new position is then used as the zero-based grid
            // row. After the last product the position is no longer below the row count, and the
            // selection stays where it is.
            objProducto->movenext();
            const int r = objProducto->rsProductos->AbsolutePosition();
            if (r < m_prod->rowCount()) ui->grdProd->selectRow(r);
        }
        return false;
    }
    if (e->type() != QEvent::FocusOut) return QDialog::eventFilter(o, e);
    // Opening a drop-down list or a context menu also takes the focus away. The user has not left
    // the field then, so nothing is worked out.
    if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
    if (!objProducto) return false;
    // Runs once the shared handlers of the same event have repaired the text or the choice.
    QPointer<QObject> target(o);
    // The call is queued, so the widget could be gone by the time it runs; the QPointer turns null
    // in that case and the step is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            if (!target) return;
            if (auto* cbo = qobject_cast<QComboBox*>(target.data())) {
                if (cbo == ui->cboIva) runAction([this] { subSeteaPrecios(); });
                else runAction([&] { headerLeft(cbo); });
            } else if (auto* txt = qobject_cast<QLineEdit*>(target.data())) {
                runAction([&] { leaveField(txt); });
            }
        },
        Qt::QueuedConnection);
    return false;
}

// --- Start-up ---------------------------------------------------------------------------------

void frmStockCargarProducto::limpiarFamilia()
{
    // A new objProducto drops the rows, the pending deletions and the lists of the previous family
    // in one go. Its recordsets must exist before refreshGrids hands them to the models, and
    // layoutGrids comes last because it looks the columns up by name. Skipping refreshGrids would
    // leave the models on the recordsets of the old object.
    onProducLoad = false;
    objProducto = std::make_unique<clsAppStockProducto>();
    objProducto->IniciaGrillaProductos();
    objProducto->IniciaGrillaProveedores(nullptr, false);
    objProducto->IniciaGrillaListas();
    refreshGrids();
    layoutGrids();
}

// Brings the form to its starting state, for the first show, for cmdLimpiar, after a save and
// after products were moved by the copy window. Lists are filled before selections are made, and
// the selections come before setRenglonProv, which needs the currency to find its rate.
void frmStockCargarProducto::initForm()
{
    applyUserSkin(this);
    ui->txtCodigo->setReadOnly(!SessionSettings().CODIGO_MANUAL);
    // The family on screen is emptied first, before the lists are read again from the server.
    limpiarFamilia();

    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cboIva, QStringLiteral("getImpuestoIvaAll"));
    ui->cboIva->addItem(QStringLiteral("-- SIN IVA --"), 0);
    ui->cboIva->setCurrentIndex(0);
    f.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
    // PESOS is added after the currencies of the server, with id 0, so the last position is the
    // default one.
    ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
    ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
    f.llenaLst(ui->lstImpuesto, QStringLiteral("getImpuestoOtrosAll"));
    f.llenaLst(ui->lstAlmacen, QStringLiteral("getStockDepositosAlmacen"));
    f.llenacbo(ui->cboProveedor, QStringLiteral("getProveedores"), QVariantList{0});
    f.llenacbo(ui->cboCategoria, QStringLiteral("getCategorias"));
    f.llenacbo(ui->cboMarca, QStringLiteral("getMarcas"));
    f.llenacbo(ui->cboUnidad, QStringLiteral("getUnidades"));
    // These three lists depend on a category, sub-category or brand. They stay empty until
    // headerPicked fills them for a choice.
    for (QComboBox* c : {ui->cboSubCategoria, ui->cboClasificacion, ui->cboLinea}) c->clear();
    for (QComboBox* c : {ui->cboCategoria, ui->cboMarca, ui->cboProveedor}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // Clearing the handled choice makes "no selection" the known state, so leaving an untouched
    // header list does not look like a change to headerLeft.
    for (QComboBox* c : {ui->cboCategoria, ui->cboSubCategoria, ui->cboClasificacion, ui->cboMarca, ui->cboLinea})
        c->setProperty("qv_elegido", QVariant());
    avisoCategorias();

    objProducto->iniciaProductosBorrados();
    objProducto->iniciaProveeBorrados();
    ui->txtCantVenta->setText(QStringLiteral("1"));
    PendingSupplierRemovals.clear();
    ui->txtCodProv->setText(QStringLiteral("0"));
    ui->picFoto->clear();
    ui->cmdAddFoto->setEnabled(false);
    setFormNew();
    // Runs once cboMoneda is on PESOS, because the supplier line takes its rate from the selected
    // currency.
    setRenglonProv();
    ui->txtProductoNombre->clear();

    // Enabled again first, since an earlier run with vAccion 2 may have left the header disabled.
    ui->fraFamilia->setEnabled(true);
    // The order matters. Choosing a category fills the sub-categories, choosing one of those fills
    // the classifications, and choosing a brand fills its lines; an id picked before its list was
    // filled would not be found. The picks also load the family through setFormToEdit.
    if (vAccion == 2) {
        pick(ui->cboCategoria, intIndexCategoriaId);
        pick(ui->cboSubCategoria, intIndexSubCategoriaId);
        pick(ui->cboClasificacion, intIndexClasificacionId);
        pick(ui->cboMarca, intIndexMarcaId);
        pick(ui->cboLinea, intLineaId);
        // The family of an edit cannot be changed.
        ui->fraFamilia->setEnabled(false);
    }
    // 1 means that the fields describe a new product, and 2 that they belong to the grid row named
    // by intCurrentProductID.
    vAccProd = 1;
}

// Has to run whenever objProducto may have replaced a recordset, as after loading a family or a
// product. Otherwise a grid would go on showing the old one.
void frmStockCargarProducto::refreshGrids()
{
    m_prod->setRecordset(objProducto->rsProductos);
    m_prov->setRecordset(objProducto->rsProveedores);
    m_listas->setRecordset(objProducto->rsListas);
}

void frmStockCargarProducto::layoutGrids()
{
    static const char* const hiddenProd[] = {
        "Cantidad", "Unidad", "Rent.", "C. Vta.", "idIVA", "idUnidad", "prdLineaInName", "prdSubCateInName",
        "prdClasifInName", "prdMarcaInName", "claClasificacionId", "scaSubCategoriaId", "marMarcaId", "prdLineaId",
        "prdDesc", "strImpuesto", "strDeposito", "strListas", "prdProductoId", "Nota", "CodPov", "CantXBulto", "ID",
        "PrecioProd", "PrecioVentaFinal", "Bobina", "prdDolar", "prdCMB", "prdNroDespacho", "prdNroOrden",
        "boolImportado", "PreciosXML"};
    // All columns are shown first, so that a column hidden for an earlier layout does not stay
    // hidden at a position that now belongs to another.
    for (int c = 0; c < m_prod->columnCount(); ++c) ui->grdProd->setColumnHidden(c, false);
    for (const char* c : hiddenProd) ui->grdProd->setColumnHidden(m_prod->column(QString::fromUtf8(c)), true);
    const std::pair<const char*, int> widthsProd[] = {{"Código", 800}, {"Descripcion", 2700}, {"Comision", 700},
                                                      {"Precio", 900}, {"IVA", 700}, {"Stock Min", 700},
                                                      {"Stock Max", 700}, {"Barcode", 500}, {"C", 250},
                                                      {"F", 250}, {"E", 245}, {"B", 245}};
    // The widths are in twips, with 20 pixels added to each: "Descripcion" takes 2700 / 15 + 20 =
    // 200 pixels, and "E", by integer division, 16 + 20 = 36.
    for (const auto& [c, wd] : widthsProd) ui->grdProd->setColumnWidth(m_prod->column(QString::fromUtf8(c)), px(wd) + 20);
    for (const char* c : {"ID", "MonedaId"}) ui->grdProvee->setColumnHidden(m_prov->column(QString::fromUtf8(c)), true);
    for (const char* c : {"ID", "PrecioCD"}) ui->grdPrecios->setColumnHidden(m_listas->column(QString::fromUtf8(c)), true);
}

// With nothing selected the id is 0. Entries such as PESOS and the one without VAT carry id 0 too,
// so a caller that must tell them apart checks currentIndex.
int frmStockCargarProducto::idOf(const QComboBox* cbo) const
{
    return cbo->currentIndex() >= 0 ? MainFunctions().GetCboValor(cbo) : 0;
}

// A choice made from code runs the list's pick handling, as a user's click does.
void frmStockCargarProducto::pick(QComboBox* cbo, int id)
{
    MainFunctions().setComboBox(cbo, id);
    // setCurrentIndex does not raise activated, so the signal is sent by hand. An id missing from
    // the list leaves no selection and sends nothing.
    if (cbo->currentIndex() >= 0) emit cbo->activated(cbo->currentIndex());
}

// --- Header -----------------------------------------------------------------------------------

void frmStockCargarProducto::headerPicked(QComboBox* cbo)
{
    clsMainFunctions& f = MainFunctions();
    const bool selected = cbo->currentIndex() >= 0;
    // Stored before the work below, so that leaving the list afterwards finds the choice already
    // handled and does not load the family a second time.
    cbo->setProperty("qv_elegido", selected ? QVariant(idOf(cbo)) : QVariant());
    if (cbo == ui->cboCategoria) {
        if (selected) {
            // A new category makes the sub-category and classification choices meaningless. Their
            // handled ids are cleared as well, so whatever item is current when the user later
            // leaves those lists counts as a new choice.
            f.llenacbo(ui->cboSubCategoria, QStringLiteral("getSubCategorias"), QVariantList{idOf(cbo)});
            ui->cboClasificacion->clear();
            ui->cboSubCategoria->setProperty("qv_elegido", QVariant());
            ui->cboClasificacion->setProperty("qv_elegido", QVariant());
        }
        setFormToEdit();
    } else if (cbo == ui->cboSubCategoria) {
        if (selected) {
            f.llenacbo(ui->cboClasificacion, QStringLiteral("getClasificacion"), QVariantList{idOf(cbo)});
            ui->cboClasificacion->setProperty("qv_elegido", QVariant());
        }
        setFormToEdit();
        setProductName();
    } else if (cbo == ui->cboClasificacion) {
        setFormToEdit();
        setProductName();
    } else if (cbo == ui->cboMarca) {
        if (!selected) return;
        // The lines belong to one brand, so the old line choice is dropped before the family is
        // loaded for the new brand.
        f.llenacbo(ui->cboLinea, QStringLiteral("getLineasByMarcaId"), QVariantList{idOf(cbo)});
        ui->cboLinea->setProperty("qv_elegido", QVariant());
        setFormToEdit();
        setProductName();
    } else if (cbo == ui->cboLinea) {
        if (selected) setFormToEdit();
        setProductName();
    }
}

// Leaving a header list acts only when its choice changed since it was last handled, so that
// moving through the header does not reload the family and drop the rows not yet stored.
void frmStockCargarProducto::headerLeft(QComboBox* cbo)
{
    const QVariant now = cbo->currentIndex() >= 0 ? QVariant(idOf(cbo)) : QVariant();
    // An invalid QVariant stands for no choice, so both choosing a first item and clearing the
    // list count as changes. With the same choice only the name is rebuilt, and not for the
    // category, which has no part in it.
    if (now != cbo->property("qv_elegido")) headerPicked(cbo);
    else if (cbo != ui->cboCategoria) setProductName();
}

// Joins, with spaces, the sub-category word, the classification word, the description, the brand
// and the line, leaving out the parts whose box is not checked. With the words "Tornillo" and
// "Zincado" and the description "10 mm", and only Check1 and Check2 on, the result is "Tornillo
// Zincado 10 mm".
void frmStockCargarProducto::setProductName()
{
    QString prefix;
    // Takes the first column of the first row. No row, or a null there, gives an empty word, which
    // is then left out of the prefix without adding a space.
    const auto word = [](const QString& procedure, int id) -> QString {
        Recordset rs = CallProcedureRecordset(procedure, {id});
        if (rs.RecordCount() == 0 || rs.at(0, 0).isNull()) return QString();
        return rs.at(0, 0).toString().trimmed();
    };
    if (ui->Check2->isChecked() && ui->cboSubCategoria->currentIndex() >= 0) {
        const QString w = word(QStringLiteral("getSubCategoriaToName"), idOf(ui->cboSubCategoria));
        if (!w.isEmpty()) prefix = w;
    }
    if (ui->Check1->isChecked() && ui->cboClasificacion->currentIndex() >= 0) {
        const QString w = word(QStringLiteral("getClasificacionToName"), idOf(ui->cboClasificacion));
        if (!w.isEmpty()) prefix = prefix.isEmpty() ? w : prefix + QLatin1Char(' ') + w;
    }
    QString name = prefix.isEmpty() ? ui->txtDesc->text() : prefix + QLatin1Char(' ') + ui->txtDesc->text();
    const auto append = [&name](const QString& t) { name = name.isEmpty() ? t : name + QLatin1Char(' ') + t; };
    if (ui->Check3->isChecked()) append(ui->cboMarca->currentText().trimmed());
    if (ui->Check4->isChecked()) append(ui->cboLinea->currentText().trimmed());
    ui->txtProductoNombre->setText(name);
}

// Loads the family for the four header ids and replaces the rows on screen, including those not
// yet stored. A product being changed belongs to the old rows, so vAccProd goes back to 1. A
// picture is kept per family, which is why it can be added only when the family has products.
void frmStockCargarProducto::setFormToEdit()
{
    const int sub = idOf(ui->cboSubCategoria), cla = idOf(ui->cboClasificacion), mar = idOf(ui->cboMarca),
              lin = idOf(ui->cboLinea);
    objProducto->setFormToEdit(sub, cla, mar, lin);
    vAccProd = 1;
    if (objProducto->getProductosCount() > 0) {
        ui->cmdAddFoto->setEnabled(true);
        objProducto->LoadImage(sub, cla, mar, lin, ui->picFoto);
    } else {
        ui->cmdAddFoto->setEnabled(false);
        ui->picFoto->clear();
    }
    // The list prices start again for a new product, and refreshGrids then shows them along with
    // the loaded products.
    objProducto->IniciaGrillaListas();
    refreshGrids();
}

// Opens the window that adds what the "+" beside a list stands for: 0 sub-category, 1
// classification, 2 brand, anything else a line. For the first three the list is read again when
// the user opens it; the line list is refilled here at once.
void frmStockCargarProducto::quickAdd(int which)
{
    switch (which) {
    case 0: // sub-category
        // Without a category (rubro) chosen the "+" creates the category first, then goes on to
        // its sub-category; a firm's first product needs both.
        if (ui->cboCategoria->currentIndex() < 0 && !nuevoRubro()) return infoBox(QStringLiteral("Seleccione un rubro"));
        // intRubroId, and intCategoId below, receive the position in the list, not the id that
        // idOf gives. The line window instead gets the brand's id.
        openDialog(QStringLiteral("frmHerrCargarCategoria"),
                   {{"vAccion", 1}, {"intRubroId", ui->cboCategoria->currentIndex()}, {"vOrigen", 1}});
        break;
    case 1: // classification
        if (ui->cboCategoria->currentIndex() < 0) return infoBox(QStringLiteral("Seleccione un rubro"));
        if (ui->cboSubCategoria->currentIndex() < 0) return infoBox(QStringLiteral("Seleccione una categoria"));
        openDialog(QStringLiteral("frmHerrCargarClasificacion"),
                   {{"vAccion", 1},
                    {"intRubroId", ui->cboCategoria->currentIndex()},
                    {"intCategoId", ui->cboSubCategoria->currentIndex()},
                    {"vOrigen", 1}});
        break;
    case 2: // brand
        openDialog(QStringLiteral("frmHerrCargarMarca"), {{"vAccion", 1}, {"vOrigen", 1}});
        break;
    default: { // line of the chosen brand
        if (ui->cboMarca->currentIndex() < 0) return;
        const int marca = idOf(ui->cboMarca);
        openDialog(QStringLiteral("frmHerrCargarUnidad"), {{"vAccion", 1}, {"intMarcaId", marca}});
        MainFunctions().llenacbo(ui->cboLinea, QStringLiteral("getLineasByMarcaId"), QVariantList{marca});
        ui->cboLinea->setProperty("qv_elegido", QVariant());
        break;
    }
    }
}

// Tells the new category by comparing the list before and after the window: ids 3 and 5 before and
// 3, 5 and 9 after select 9. With several new ids the last in the list is taken. It returns false
// when nothing was added, which quickAdd uses to stop.
bool frmStockCargarProducto::nuevoRubro()
{
    clsMainFunctions& f = MainFunctions();
    QSet<int> antes;
    for (int i = 0; i < ui->cboCategoria->count(); ++i) antes.insert(ui->cboCategoria->itemData(i).toInt());
    openDialog(QStringLiteral("frmHerrCargarRubro"), {{"vAccion", 1}, {"vOrigen", 1}});
    f.llenacbo(ui->cboCategoria, QStringLiteral("getCategorias"));
    avisoCategorias();
    int nuevo = -1;
    for (int i = 0; i < ui->cboCategoria->count(); ++i)
        if (!antes.contains(ui->cboCategoria->itemData(i).toInt())) nuevo = i;
    if (nuevo < 0) return false;
    ui->cboCategoria->setCurrentIndex(nuevo);
    // setCurrentIndex alone runs no handler, so the choice is handled here; quickAdd can then go
    // on to the sub-category of the new category.
    headerPicked(ui->cboCategoria);
    return true;
}

// A firm without categories is told where its first one is made.
void frmStockCargarProducto::avisoCategorias()
{
    if (QLineEdit* e = ui->cboCategoria->lineEdit())
        e->setPlaceholderText(ui->cboCategoria->count() == 0 ? QStringLiteral("No hay categorías: agregue una con +") : QString());
}

// Creates the window by its class name, applies the settings before it is shown and waits until it
// closes. The result is null in every case, so callers learn what happened by reading the lists
// again.
QWidget* frmStockCargarProducto::openDialog(const QString& className,
                                            const QList<QPair<QByteArray, QVariant>>& settings)
{
    WindowRegistry& registry = WindowRegistry::instance();
    // The window may delete itself when it closes. The pointer is null then, and the delete below
    // does nothing.
    QPointer<QWidget> dlg = registry.create(className);
    if (!dlg) throw Error(-1, QStringLiteral("La ventana %1 no está disponible.").arg(className));
    // Setting a parent without flags would make the window an embedded child. Its own flags are
    // kept and Dialog is added so that it stays a window on top of this form.
    dlg->setParent(this, dlg->windowFlags() | Qt::Dialog);
    QList<WindowSetting> list;
    for (const auto& [name, value] : settings) list.append({name, value});
    WindowRegistry::applySettings(dlg, list);
    registry.show(dlg, WindowRegistry::Show::Modal);
    delete dlg.data(); // closing a dialog discards it
    return nullptr;
}

// --- Product fields ---------------------------------------------------------------------------

void frmStockCargarProducto::setFormNew()
{
    for (QLineEdit* t : {ui->txtDesc, ui->txtCodigo, ui->txtObservacion}) t->clear();
    // The purchase price goes first. Its change may run subSeteaPrecios and write the sale price,
    // final price and margin, and the later turns of this loop set those boxes back to 0.
    for (QLineEdit* t : {ui->txtPrecioCompra, ui->txtBarcode, ui->txtPrecioVentaFinal, ui->txtDolar, ui->txtCmb,
                         ui->txtPrecioProd, ui->txtRenta, ui->txtNroOrden, ui->txtDespacho})
        t->setText(QStringLiteral("0"));
    ui->txtCantxBulto->setText(QStringLiteral("1"));
    m_ventaTipeada = m_finalTipeado = false;
    // Dropped after the boxes were written, as the recalculation above may just have filled them
    // again.
    m_ventaExacta.reset();
    m_rentaExacta.reset();
    ui->Check5->setChecked(false);
    // Check5 raises toggled only when its state changes, so the boxes are disabled directly for
    // the case in which it was already off.
    for (QLineEdit* t : {ui->txtDolar, ui->txtCmb, ui->txtNroOrden, ui->txtDespacho}) t->setEnabled(false);
    ui->chkBobina->setChecked(false);
    objProducto->IniciaGrillaListas();
    m_listas->setRecordset(objProducto->rsListas);
    ui->Check7->hide();
    // Whether to recalculate is a question only for a product loaded from the grid, and cargarFila
    // enables the box for it.
    ui->Check8->setEnabled(false);
}

void frmStockCargarProducto::setRenglonProv()
{
    ui->cboProveedor->setCurrentIndex(-1);
    ui->cboProveedor->setEditText(QString());
    // txtCotiz is set to 0 on purpose: cotizacionVigente replaces only a rate of 0, so the current
    // rate is read again for the next line.
    for (QLineEdit* t : {ui->txtCodProv, ui->txtCotiz, ui->txtMoneda, ui->PrvPrecioBruto, ui->PrvPrecioFinal,
                         ui->PrvDto1, ui->PrvDto2, ui->PrvDto3, ui->PrvDto4, ui->PrvDto5})
        t->setText(QStringLiteral("0"));
    // The currency keeps its choice, and so its rate: a price typed in it is never taken at 0.
    cotizacionVigente();
}

// Fills in a missing rate only; one that is already in the box, such as the rate loaded with a
// supplier line, stays. Without a currency the rate is 1, so the price counts as it was typed.
void frmStockCargarProducto::cotizacionVigente()
{
    if (amountOf(ui->txtCotiz) != Currency() || !objProducto) return;
    if (ui->cboMoneda->currentIndex() < 0) ui->txtCotiz->setText(QStringLiteral("1"));
    else ui->txtCotiz->setText(CStr(QVariant::fromValue(objProducto->getCotizacionByMonedaId(idOf(ui->cboMoneda)))));
}

// Adds the supplier line to the product in the fields and makes its final price the purchase
// price. Nothing is stored yet: Command1_Click takes the suppliers along with the product.
void frmStockCargarProducto::cmdAdd_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("proveedor"))) return;
    objProducto->addProveedor(idOf(ui->cboProveedor), ui->txtCodProv->text(), false, ui->cboProveedor->currentText(),
                              idOf(ui->cboMoneda), ui->cboMoneda->currentText(), amountOf(ui->txtMoneda),
                              amountOf(ui->txtCotiz), amountOf(ui->PrvPrecioBruto), amountOf(ui->PrvDto1),
                              amountOf(ui->PrvDto2), amountOf(ui->PrvDto3), amountOf(ui->PrvDto4),
                              amountOf(ui->PrvDto5), amountOf(ui->PrvPrecioFinal));
    m_prov->refresh();
    // Must come before setRenglonProv, which sets PrvPrecioFinal to 0. The change runs
    // subSeteaPrecios, which leaves a typed sale price as it is.
    ui->txtPrecioCompra->setText(ui->PrvPrecioFinal->text());
    setRenglonProv();
    ui->cboProveedor->setFocus();
}

// Moves the fields into the product grid, as a new row or over the one loaded by cargarFila. The
// checks come first, then the values are gathered, the list prices are brought up to date and the
// name is compared with other products. Only after that do the rows change, so a refusal leaves
// the fields and the product rows as they were.
void frmStockCargarProducto::Command1_Click()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboCategoria, QStringLiteral("categoria"))) return;
    if (!f.ValidarCbo(ui->cboSubCategoria, QStringLiteral("sub categoria"))) return;
    if (!f.ValidarTxt(ui->txtProductoNombre, QStringLiteral("nombre"))) return;
    if (!f.ValidarTxt(ui->txtDesc, QStringLiteral("descripcion"))) return;
    if (objProducto->getProveedoresCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un proveedor para guardar"), vbCritical);
        return;
    }
    // The length is measured without outer spaces: 100 characters pass and 101 are refused. The
    // focus goes to the description because the name is built from it.
    const QString nombre = ui->txtProductoNombre->text().trimmed();
    if (nombre.size() > kMaxNombre) {
        MsgBox(QStringLiteral("El nombre de producto no puede tener más de %1 caracteres").arg(kMaxNombre), vbInformation);
        ui->txtDesc->setFocus();
        return;
    }
    if (!IsNumeric(ui->txtCantxBulto->text())) ui->txtCantxBulto->setText(QStringLiteral("0"));

    clsAppStockProducto::DatosProducto d;
    d.nombre = ui->txtProductoNombre->text();
    d.descripcion = ui->txtDesc->text();
    d.codigo = ui->txtCodigo->text();
    d.nota = ui->txtObservacion->text();
    d.barcode = ui->txtBarcode->text();
    d.codProveedor = ui->txtCodigoProveedor->text();
    // The quantity text is cut to the same 100 characters, without a message.
    d.cantidad = ui->txtCantidad->text().left(kMaxNombre);
    d.dolar = ui->txtDolar->text();
    d.cmb = ui->txtCmb->text();
    d.despacho = ui->txtDespacho->text();
    d.orden = ui->txtNroOrden->text();
    d.comision = amountOf(ui->txtComision);
    d.precioCompra = amountOf(ui->txtPrecioCompra);
    // Margin and sale price are read through their helpers, so the held four decimals are stored
    // and not the two shown.
    d.renta = rentaActual();
    d.precioProd = ventaActual();
    d.precioVentaFinal = amountOf(ui->txtPrecioVentaFinal);
    d.stockMin = amountOf(ui->txtStockMin).rounded(0);
    d.stockMax = amountOf(ui->txtStockMaximo).rounded(0);
    // The fallbacks differ: an unreadable number of units per package is stored as 0 and an
    // unreadable sale quantity as 1.
    d.cantXBulto = smallInt(ui->txtCantxBulto->text(), 0);
    d.cantVenta = smallInt(ui->txtCantVenta->text(), 1);
    d.ivaId = idOf(ui->cboIva);
    d.iva = ui->cboIva->currentText();
    // The chosen unit becomes the product's; with none chosen a new product takes unit 1 and a
    // changed one keeps its own.
    if (ui->cboUnidad->currentIndex() >= 0) {
        d.unidadId = idOf(ui->cboUnidad);
        d.unidad = ui->cboUnidad->currentText();
    } else if (vAccProd != 2) {
        d.unidadId = 1;
    }
    d.subCategoriaId = idOf(ui->cboSubCategoria);
    d.clasificacionId = idOf(ui->cboClasificacion);
    d.marcaId = idOf(ui->cboMarca);
    d.lineaId = idOf(ui->cboLinea);
    d.subCateInName = ui->Check2->isChecked();
    d.clasifInName = ui->Check1->isChecked();
    d.marcaInName = ui->Check3->isChecked();
    d.lineaInName = ui->Check4->isChecked();
    d.bobina = ui->chkBobina->isChecked();
    d.importado = ui->Check5->isChecked();
    d.impuestosXml = clsAppStockProducto::getImpuestoXML(ui->lstImpuesto);
    d.depositosXml = clsAppStockProducto::getDepositoXML(ui->lstAlmacen);
    d.proveedoresXml = objProducto->getProveedoresXML();
    // A new product's list prices follow the sale price it is stored with (typed or computed);
    // "Calcular precio" decides it only for a product loaded from the grid.
    if (vAccProd != 2 || ui->Check8->checkState() != Qt::Unchecked) {
        // A row never marked fixed is stored as not fixed, so it is priced as one.
        RecordsetPtr rs = objProducto->rsListas;
        // A null in "Fijo" means that nobody touched the flag. It becomes false before the
        // calculation, so that the row is priced and not taken for a fixed one.
        const int fijo = rs->fieldIndex(QStringLiteral("Fijo"));
        for (int r = 0; r < rs->RecordCount(); ++r)
            if (rs->at(r, fijo).isNull()) rs->setAt(r, fijo, false);
        objProducto->calculaPrecioListas(d.precioProd, alicuotas());
        m_listas->refresh();
    }
    // Built after the calculation above, since the XML has to carry the prices the rows hold now.
    d.listasXml = objProducto->getListasXML();

    const bool adding = vAccProd != 2;
    // The name is looked for among the stored products and then in the grid. A changed product
    // passes its own ids so that it does not clash with itself: intProdId is the stored id, while
    // intCurrentProductID is the key of the grid row. A new product passes 0.
    if (!objProducto->checkProductExiste(adding ? 0 : intProdId, nombre)
        || !objProducto->checkProductExisteGrilla(adding ? 0 : intCurrentProductID, nombre, adding)) {
        MsgBox(QStringLiteral("El nombre de producto ya existe"), vbInformation);
        return;
    }
    // Removed suppliers are handed over only now that the product is accepted. Until here they can
    // still be dropped by loading another product or clearing the form.
    for (const auto& [prod, prov] : PendingSupplierRemovals) objProducto->addProveeToDel(prod, prov);
    if (adding) objProducto->addProducto(d);
    else objProducto->updProducto(intCurrentProductID, d);
    m_prod->refresh();
    PendingSupplierRemovals.clear();
    vAccProd = 1;
    setFormNew();
    ui->txtDesc->setFocus();
}

// --- Grids ------------------------------------------------------------------------------------

void frmStockCargarProducto::cargarFila(int row)
{
    // Loads a grid row into the fields for a change. onProducLoad holds back subSeteaPrecios
    // meanwhile, because the boxes are filled one by one and a price worked out halfway would mix
    // the old product with the new one.
    RecordsetPtr rs = objProducto->rsProductos;
    if (row < 0 || row >= rs->RecordCount()) return;
    // The bookmark read below is that of the current record, so the recordset has to be moved to
    // the row first.
    rs->Move(row);
    intProdId = rs->at(row, rs->fieldIndex(QStringLiteral("prdProductoId"))).toInt();
    intCurrentProductID = objProducto->getBookMarkProductos();
    ui->Check8->setEnabled(true);
    vAccProd = 2;
    m_ventaTipeada = m_finalTipeado = false;
    m_ventaExacta.reset();
    m_rentaExacta.reset();
    onProducLoad = true;
    // Resets the flag even when a step below throws. If it stayed set, no price would be worked
    // out for the rest of the opening.
    auto done = qScopeGuard([this] { onProducLoad = false; });
    clsAppStockProducto::ProductoEnEdicion p;
    const bool ok = objProducto->setProductToEdit(intCurrentProductID, &p);
    const auto& d = p.datos;
    clsMainFunctions& f = MainFunctions();
    // The name flags and the line first: the description below rebuilds the name with them.
    ui->Check2->setChecked(d.subCateInName);
    ui->Check1->setChecked(d.clasifInName);
    ui->Check3->setChecked(d.marcaInName);
    ui->Check4->setChecked(d.lineaInName);
    if (d.lineaId == 0) ui->cboLinea->setCurrentIndex(-1);
    else f.setComboBox(ui->cboLinea, d.lineaId);
    ui->txtDesc->setText(d.descripcion);
    ui->txtComision->setText(importeCaja(d.comision));
    ui->txtStockMin->setText(importeCaja(d.stockMin));
    ui->txtStockMaximo->setText(importeCaja(d.stockMax));
    ui->txtPrecioCompra->setText(importeCaja(d.precioCompra));
    ui->txtPrecioProd->setText(importeCaja(d.precioProd));
    ui->txtPrecioVentaFinal->setText(importeCaja(d.precioVentaFinal));
    ui->txtCodigo->setText(d.codigo);
    ui->txtObservacion->setText(d.nota);
    ui->txtCantidad->setText(d.cantidad);
    ui->txtRenta->setText(importeCaja(d.renta));
    ui->txtCantVenta->setText(QString::number(d.cantVenta));
    ui->txtCodigoProveedor->setText(d.codProveedor);
    ui->txtDolar->setText(d.dolar);
    ui->txtCmb->setText(d.cmb);
    ui->txtNroOrden->setText(d.orden);
    ui->txtDespacho->setText(d.despacho);
    f.setComboBox(ui->cboUnidad, d.unidadId);
    // Here id 0 is a real entry, the one without VAT, so the variant that accepts zero is used.
    f.setComboBoxConCero(ui->cboIva, d.ivaId);
    ui->txtBarcode->setText(d.barcode);
    ui->txtCantxBulto->setText(QString::number(d.cantXBulto));
    ui->Check5->setChecked(d.importado);
    ui->chkBobina->setChecked(d.bobina);
    // The taxes and warehouses are selected only when the product was read. They must be in place
    // before the final price below, which reads the selected taxes.
    if (ok) {
        clsAppStockProducto::selectIds(ui->lstImpuesto, p.impuestos);
        clsAppStockProducto::selectIds(ui->lstAlmacen, p.depositos);
    }
    setProductName();
    refreshGrids();
    // Supplier removals belong to the product that was in the fields before; if that product was
    // not stored again, its removals are forgotten.
    PendingSupplierRemovals.clear();
    onProducLoad = false;
    // The stored price came from the stored cost and margin.
    m_costoBase = d.precioCompra;
    // With both bases equal to the loaded values, subSeteaPrecios sees no change when the user
    // tabs through the boxes. A product stored at 149,90 keeps that price until its cost or margin
    // really changes.
    m_rentaBase = d.renta;
    subSetearPreciosFinal();
}

// Takes a product out of the grid. One with id 0 has never been stored and just leaves; a stored
// one is refused when it is in use, and otherwise is also noted for deletion through
// addPrductoToDel.
void frmStockCargarProducto::borrarFila(int row)
{
    RecordsetPtr rs = objProducto->rsProductos;
    if (row < 0 || row >= rs->RecordCount()) return;
    const int prodId = rs->at(row, rs->fieldIndex(QStringLiteral("prdProductoId"))).toInt();
    const int key = rs->at(row, rs->fieldIndex(QStringLiteral("ID"))).toInt();
    if (prodId != 0) {
        if (objProducto->checkProductDelete(prodId) == 1) {
            infoBox(QStringLiteral("No se puede borrar el artículo porque es usado en el sistema"));
            return;
        }
        objProducto->addPrductoToDel(prodId);
    }
    objProducto->delProducFromForm(key);
    // The fields no longer change a row that has gone: the next store adds it anew.
    if (vAccProd == 2 && key == intCurrentProductID) vAccProd = 1;
    m_prod->refresh();
}

// The supplier leaves the grid at once, but the removal waits in PendingSupplierRemovals with the
// product's id until Command1_Click accepts the product.
void frmStockCargarProducto::borrarProveedor(int row)
{
    RecordsetPtr rs = objProducto->rsProveedores;
    if (row < 0 || row >= rs->RecordCount()) return;
    const int provId = rs->at(row, rs->fieldIndex(QStringLiteral("ID"))).toInt();
    PendingSupplierRemovals.append({intProdId, provId});
    objProducto->delProveeFromForm(provId);
    m_prov->refresh();
}

// Copies a supplier line into the boxes above the grid so that it can be changed and added again.
// The row itself stays in the grid.
void frmStockCargarProducto::cargarProveedor(int row)
{
    RecordsetPtr rs = objProducto->rsProveedores;
    if (row < 0 || row >= rs->RecordCount()) return;
    const auto cell = [&](const char* c) { return CStr(rs->at(row, rs->fieldIndex(QString::fromUtf8(c)))); };
    // Amounts come out with two decimals and a null becomes 0, so that the boxes always hold a
    // number the calculations can read.
    const auto amount = [&](const char* c) {
        const QVariant v = rs->at(row, rs->fieldIndex(QString::fromUtf8(c)));
        return v.isNull() ? QStringLiteral("0") : twoDecimals(CCur(v));
    };
    clsMainFunctions& f = MainFunctions();
    ui->txtCodigoProveedor->setText(cell("Código"));
    f.setComboBox(ui->cboMoneda, rs->at(row, rs->fieldIndex(QStringLiteral("MonedaId"))).toInt());
    // This sets the current rate and works out the gross and final prices from what the boxes
    // still hold. It therefore comes before the lines below, which write the row's own rate and
    // prices over those results.
    if (rs->at(row, rs->fieldIndex(QStringLiteral("MonedaId"))).toInt() != 0) cboMoneda_Click();
    f.setComboBox(ui->cboProveedor, rs->at(row, rs->fieldIndex(QStringLiteral("ID"))).toInt());
    ui->txtCodProv->setText(cell("Código"));
    ui->txtCotiz->setText(cell("Cotiz."));
    ui->txtMoneda->setText(amount("P. Moneda"));
    ui->PrvPrecioBruto->setText(amount("Nuevo P."));
    ui->PrvDto1->setText(cell("Dto1."));
    ui->PrvDto2->setText(cell("Dto2."));
    ui->PrvDto3->setText(cell("Dto3."));
    ui->PrvDto4->setText(cell("Dto4."));
    ui->PrvDto5->setText(cell("Dto5."));
    ui->PrvPrecioFinal->setText(amount("P. Final"));
    // The loaded line's final price becomes the purchase price again, and that change runs
    // subSeteaPrecios.
    ui->txtPrecioCompra->setText(ui->PrvPrecioFinal->text());
}

// Follows an edit in the price grid. The typed text is stored as an amount, with an unreadable one
// becoming 0, and a row not marked fixed is then worked out again from the sale price. A "Precio"
// typed in such a row is replaced by the calculated one, so the row has to be marked fixed for it
// to stay.
void frmStockCargarProducto::preciosEditados(int row, const QString& column)
{
    RecordsetPtr rs = objProducto->rsListas;
    const int c = rs->fieldIndex(column);
    Currency typed;
    if (!parseAmount(rs->at(row, c).toString(), &typed)) typed = Currency();
    rs->setAt(row, c, QVariant::fromValue(typed));
    // A row whose flag is still null is left as typed too; Command1_Click turns the null into
    // false when the product is stored.
    const QVariant fijo = rs->at(row, rs->fieldIndex(QStringLiteral("Fijo")));
    if (fijo.isNull() || fijo.toBool()) return; // a fixed price stays as typed
    const auto cur = [&](const char* name) {
        const QVariant v = rs->at(row, rs->fieldIndex(QString::fromLatin1(name)));
        return v.isNull() ? Currency() : CCur(v);
    };
    // The order of the values is that of the structure: the discount and surcharge of the list
    // first, then those of the product. The empty places receive the results that are written back
    // below.
    clsCalculoPrecios::FilaLista fila{cur("DtoL"), cur("RecL"), cur("DtoP"), cur("RecP"), {}, {}, {}, false};
    // With the product's taxes as the final price has them (none without a VAT rate or other tax).
    clsCalculoPrecios::calculaFilaLista(fila, ventaActual(), alicuotas());
    rs->setAt(row, rs->fieldIndex(QStringLiteral("PrecioCD")), QVariant::fromValue(fila.precioCD));
    rs->setAt(row, rs->fieldIndex(QStringLiteral("Precio")), QVariant::fromValue(fila.precio));
    rs->setAt(row, rs->fieldIndex(QStringLiteral("Precio C/I")), QVariant::fromValue(fila.precioCI));
}

// Shows Check7 over the clicked "Fijo" cell. A click in another column hides it, and so does a
// click in "Fijo" while it is showing; the next one brings it up again at the new cell.
void frmStockCargarProducto::grdPrecios_Click(const QModelIndex& index)
{
    const int fijoCol = m_listas->column(QStringLiteral("Fijo"));
    if (!index.isValid() || index.column() != fijoCol) {
        ui->Check7->hide();
        return;
    }
    if (ui->Check7->isVisible()) {
        ui->Check7->hide();
        return;
    }
    const QRect cell = ui->grdPrecios->visualRect(index);
    // visualRect gives a position inside the grid's viewport, while the box is placed within
    // fraPrecios, so the point is converted first.
    const QPoint at = ui->grdPrecios->viewport()->mapTo(ui->fraPrecios, cell.topLeft());
    // The size comes to 200 / 15 + 8 = 21 by 150 / 15 + 4 = 14 pixels.
    ui->Check7->setGeometry(at.x(), at.y(), px(200) + 8, px(150) + 4);
    ui->Check7->setChecked(index.data().toString() == QLatin1String("SI"));
    ui->Check7->show();
    ui->Check7->raise();
}

// The floating box knows no row, so the flag goes to the current cell of the grid, the one last
// clicked.
void frmStockCargarProducto::Check7_Click()
{
    const QModelIndex cur = ui->grdPrecios->currentIndex();
    if (!cur.isValid()) return;
    RecordsetPtr rs = objProducto->rsListas;
    rs->setAt(cur.row(), rs->fieldIndex(QStringLiteral("Fijo")), ui->Check7->isChecked());
    m_listas->refresh();
    // The current cell is selected again after the refresh, so that another click on the box still
    // finds its row.
    ui->grdPrecios->setCurrentIndex(m_listas->index(cur.row(), cur.column()));
}

// --- Supplier cost and prices -----------------------------------------------------------------

void frmStockCargarProducto::cboMoneda_Click()
{
    // A chosen currency replaces the rate, even one loaded with a supplier line. The currency
    // price is then converted again with it.
    if (ui->cboMoneda->currentIndex() < 0) ui->txtCotiz->setText(QStringLiteral("0"));
    else ui->txtCotiz->setText(CStr(QVariant::fromValue(objProducto->getCotizacionByMonedaId(idOf(ui->cboMoneda)))));
    txtMoneda_LostFocus();
}

// Goes from the price in the currency to the gross price and on to the final one. A rate of 0 is
// filled in first when a currency is selected, since the gross price depends on it.
void frmStockCargarProducto::txtMoneda_LostFocus()
{
    if (!IsNumeric(ui->txtMoneda->text())) ui->txtMoneda->setText(QStringLiteral("0"));
    if (ui->cboMoneda->currentIndex() >= 0) cotizacionVigente();
    ui->PrvPrecioBruto->setText(twoDecimals(clsCalculoPrecios::precioBrutoDesdeMoneda(amountOf(ui->txtMoneda),
                                                                                     amountOf(ui->txtCotiz))));
    calculaDtoProveedor();
}

// The opposite way to txtMoneda_LostFocus: a typed gross price gives the price in the currency.
// The two methods write each other's box from code, and as both react only to the user leaving a
// box, they do not call each other.
void frmStockCargarProducto::PrvPrecioBruto_LostFocus()
{
    if (!IsNumeric(ui->PrvPrecioBruto->text())) ui->PrvPrecioBruto->setText(QStringLiteral("0"));
    Currency cotiz = amountOf(ui->txtCotiz);
    const Currency moneda = clsCalculoPrecios::precioMonedaDesdeBruto(amountOf(ui->PrvPrecioBruto), &cotiz);
    // The calculation receives the rate through a pointer to a local copy, so whatever it does
    // there does not reach the box; a missing rate is shown as 1 here.
    if (amountOf(ui->txtCotiz) == Currency()) ui->txtCotiz->setText(QStringLiteral("1"));
    ui->txtMoneda->setText(twoDecimals(moneda));
    calculaDtoProveedor();
}

// Applies the five discounts to the gross price, with an empty box set to 0 first. The purchase
// price is not touched until the line is added.
void frmStockCargarProducto::calculaDtoProveedor()
{
    std::array<Currency, 5> dtos;
    QLineEdit* const fields[] = {ui->PrvDto1, ui->PrvDto2, ui->PrvDto3, ui->PrvDto4, ui->PrvDto5};
    for (int i = 0; i < 5; ++i) {
        if (fields[i]->text().isEmpty()) fields[i]->setText(QStringLiteral("0"));
        dtos[size_t(i)] = amountOf(fields[i]);
    }
    ui->PrvPrecioFinal->setText(twoDecimals(clsCalculoPrecios::calculaDtoProveedor(amountOf(ui->PrvPrecioBruto), dtos)));
}

// Works out the prices after a change of cost, margin, VAT or taxes, in one of three ways. A typed
// sale price is kept and gives the margin; an unchanged cost and margin keep the sale price and
// renew only what follows from it; otherwise the sale price is calculated anew.
void frmStockCargarProducto::subSeteaPrecios()
{
    if (onProducLoad || !objProducto) return;
    if (ui->txtRenta->text().isEmpty()) ui->txtRenta->setText(QStringLiteral("0"));
    // A sale price the clerk typed stays; the margin shown (and stored) becomes the one it makes.
    if (m_ventaTipeada) return ventaTipeada();
    // The margin is compared at full precision. A held 66,6667 read from the box as 66,67 would
    // differ from m_rentaBase, and a mere Tab would change the sale price.
    const Currency costo = amountOf(ui->txtPrecioCompra), renta = rentaActual();
    if (costo == m_costoBase && renta == m_rentaBase) {
        // Nothing the sale price comes from changed (a Tab, a VAT choice): the stored price
        // stays, and the final and list prices follow it.
        const Currency venta = ventaActual();
        subSetearPreciosFinal();
        preciosListas(venta);
        return;
    }
    const Currency venta = clsCalculoPrecios::precioVenta(costo, renta);
    // The new price is written with up to four decimals, so the box holds all of it and no
    // separate exact value is needed.
    m_ventaExacta.reset();
    ui->txtPrecioProd->setText(importeCaja(venta));
    // The bases remember what this price was made from, so the next call with the same two values
    // leaves it alone.
    m_costoBase = costo;
    m_rentaBase = renta;
    subSetearPreciosFinal();
    preciosListas(venta);
}

// The boxes follow a typed sale price (or a typed final price, which gives the sale price back
// without its VAT): the margin is the one that price makes over the cost, the final price and the
// list prices are worked out from it, so that what is shown is what the row stores.
void frmStockCargarProducto::ventaTipeada(bool desdeFinal)
{
    if (onProducLoad || !objProducto) return;
    // Shown to the cent, kept whole (a typed sale price is the clerk's own text and stays as typed).
    const auto aCentavos = [](QLineEdit* box, std::optional<Exacto>* held, Currency exacto) {
        *held = Exacto{twoDecimals(exacto), exacto};
        box->setText((*held)->mostrado);
    };
    // With a VAT of 21, a final price typed as 100 gives 82,6446, shown as 82,64. Calculating from
    // the shown figure would bring the final price back as 99,99, while the held one gives 100,00
    // again.
    if (desdeFinal)
        aCentavos(ui->txtPrecioProd, &m_ventaExacta,
                  clsCalculoPrecios::ventaDesdeFinal(amountOf(ui->txtPrecioVentaFinal), alicuotas()));
    const Currency venta = ventaActual();
    // A cost of 60 and a sale price of 100 make a margin of 66,6667, shown as 66,67. It follows
    // the sale price and therefore has to be read after the step above.
    aCentavos(ui->txtRenta, &m_rentaExacta, clsCalculoPrecios::margenDesdeVenta(amountOf(ui->txtPrecioCompra), venta));
    // The bases move to the new margin, so that a later VAT choice or Tab does not replace the
    // typed price by a calculated one.
    m_costoBase = amountOf(ui->txtPrecioCompra);
    m_rentaBase = rentaActual();
    subSetearPreciosFinal();
    preciosListas(venta);
}

// Does nothing while Check8 is unchecked or no VAT entry is selected, so the list prices then stay
// as loaded or typed. Command1_Click does not pass through here for a new product and prices its
// lists in any case.
void frmStockCargarProducto::preciosListas(Currency venta)
{
    if (ui->Check8->checkState() == Qt::Unchecked || ui->cboIva->currentIndex() < 0) return;
    objProducto->calculaPrecioListas(venta, alicuotas());
    m_listas->refresh();
}

// No VAT selected and the entry without VAT both give id 0. The selected items of lstImpuesto add
// the other taxes.
QList<Currency> frmStockCargarProducto::alicuotas() const
{
    return clsAppStockProducto::alicuotasFactura(ui->cboIva->currentIndex() < 0 ? 0 : idOf(ui->cboIva), ui->lstImpuesto);
}

// Writes the final price from ventaActual, so hidden decimals of the sale price count. It also
// rewrites a final price the clerk typed, in the number of decimals set for the session.
void frmStockCargarProducto::subSetearPreciosFinal()
{
    // The final price the list rows store and an invoice bills for this sale price, whichever
    // box the clerk typed (sale price, final price, margin or cost), with every tax the product
    // carries (its VAT and an internal tax, each on the net).
    const int dec = SessionSettings().CANT_DECIMALES;
    ui->txtPrecioVentaFinal->setText(formatNumber(clsCalculoPrecios::precioFinal(ventaActual(), alicuotas()), dec, true));
}

// Chooses the step for the box that was left. Supplier boxes stay within the supplier line, cost
// and margin go to subSeteaPrecios, and the two sale boxes act only after real typing, so that
// passing through them with Tab changes nothing.
void frmStockCargarProducto::leaveField(QLineEdit* txt)
{
    if (txt == ui->txtMoneda) return txtMoneda_LostFocus();
    if (txt == ui->PrvPrecioBruto) return PrvPrecioBruto_LostFocus();
    if (txt == ui->PrvDto1 || txt == ui->PrvDto2 || txt == ui->PrvDto3 || txt == ui->PrvDto4 || txt == ui->PrvDto5)
        return calculaDtoProveedor();
    if (txt == ui->txtPrecioCompra || txt == ui->txtRenta) return subSeteaPrecios();
    if (txt == ui->txtPrecioProd && m_ventaTipeada) return ventaTipeada();
    if (txt == ui->txtPrecioVentaFinal && m_finalTipeado) {
        // Cleared before the calculation, so a typed final price is used once. Leaving the box
        // again would otherwise start from the rounded text now in it and shift the sale price.
        m_finalTipeado = false;
        return ventaTipeada(true);
    }
    if (txt == ui->txtCodProv) {
        if (txt->text().isEmpty()) txt->setText(QStringLiteral("0"));
        return;
    }
    if (txt == ui->txtCantxBulto || txt == ui->txtCantVenta) {
        double d = 0;
        // Zero and unreadable texts become 1. After that, 2.5 units per package become 2, while a
        // sale quantity of 2.5 stays as typed here and is made whole when the product is stored.
        if (!parseNumber(txt->text(), &d) || d == 0) txt->setText(QStringLiteral("1"));
        // Units per package are whole (halves to even); both stay within 16 bits.
        if (txt == ui->txtCantxBulto || std::abs(d) > kMaxSmallInt)
            txt->setText(QString::number(smallInt(txt->text(), 1)));
    }
}

// --- Family buttons ---------------------------------------------------------------------------

bool frmStockCargarProducto::validarGuardarProductos()
{
    // The answer is turned round: true means that there is nothing to store and the caller has to
    // stop.
    if (objProducto->getProductosCount() > 0) return false;
    infoBox(QStringLiteral("Debe ingresar un producto para guardar"));
    return true;
}

// Stores the whole family and prepares the form for the next one. After a successful save it
// empties the screen, sets the form up again and returns to the same header choices, so that more
// products of a like family can be entered.
void frmStockCargarProducto::cmdGuardar_Click()
{
    if (validarGuardarProductos()) return;
    const int rubro = idOf(ui->cboCategoria), marca = idOf(ui->cboMarca), clasif = idOf(ui->cboClasificacion);
    // The positions are read before the save because the form is cleared afterwards, and they are
    // needed to choose the same header again.
    const int posRubro = ui->cboCategoria->currentIndex(), posSub = ui->cboSubCategoria->currentIndex(),
              posClasif = ui->cboClasificacion->currentIndex(), posMarca = ui->cboMarca->currentIndex();
    // Batches of 50 products in one transaction: the dialog counts them and, while it lives, a
    // second click on Guardar does nothing.
    ProgressDialog progreso(this, QStringLiteral("Actualizando productos... Aguarde por favor."),
                            objProducto->getProductosCount());
    // An inactive dialog means that a save is already running, so this click ends here.
    if (!progreso.isActive()) return;
    // Counted before limpiarFamilia empties the family, for the messages shown after the save.
    const int cuantos = objProducto->getProductosCount();
    // All four ids are plain integers and the classification comes before the sub-category here. A
    // swapped pair would compile without complaint.
    const int rta = objProducto->addFliaProductos(rubro, clasif, idOf(ui->cboSubCategoria), marca,
                                                  [&](int hechos, int) { progreso.step(hechos); });
    // A refused save has undone every batch and shown its message: the form keeps what was typed.
    if (rta < 0) return;
    MsgBox(QStringLiteral("Se guardaron %1 productos de la familia").arg(cuantos), vbInformation);

    // The stored family leaves the screen before anything else talks to the server: a
    // connection lost from here on cannot leave it there to be stored a second time.
    MainFunctions().LimpiaCtlForm(this);
    // The models are set again once LimpiaCtlForm has gone over the controls, so that the grids
    // show them whatever the clearing did.
    ui->grdProd->setModel(m_prod);
    ui->grdProvee->setModel(m_prov);
    ui->grdPrecios->setModel(m_listas);
    limpiarFamilia();
    runAfterSave(QStringLiteral("%1 productos de la familia").arg(cuantos), [&] {
        setRenglonProv();
        initForm();
        for (QLineEdit* t : {ui->txtComision, ui->txtStockMaximo, ui->txtStockMin, ui->txtPrecioCompra,
                             ui->txtCantxBulto, ui->txtBarcode})
            t->setText(QStringLiteral("0"));
        ui->txtObservacion->clear();
        if (vAccion == 2) return; // initForm selected and loaded the same family again
        // Chooses by position and sends activated as a user's click would. A position outside the
        // refilled list is left out, so a shorter list does no harm.
        const auto select = [](QComboBox* c, int pos) {
            if (pos < 0 || pos >= c->count()) return;
            c->setCurrentIndex(pos);
            emit c->activated(pos);
        };
        select(ui->cboCategoria, posRubro);
        select(ui->cboMarca, posMarca);
        ui->cboLinea->setCurrentIndex(-1);
        // The sub-category follows the category, whose handling fills this list, and the
        // classification in turn waits for the sub-category. The line is left unselected for the
        // clerk to choose.
        select(ui->cboSubCategoria, posSub);
        if (ui->cboSubCategoria->currentIndex() >= 0) select(ui->cboClasificacion, posClasif);
    });
}

// Asks twice, with the check for products in use between the two questions, so the second one
// appears only when the deletion is possible. Removing the family acts on the server at once,
// unlike borrarFila, which waits for the save.
void frmStockCargarProducto::cmdEliminar_Click()
{
    if (objProducto->getProductosCount() == 0) return infoBox(QStringLiteral("No hay productos a eliminar"));
    if (MsgBox(QStringLiteral("Seguro que desea eliminar toda la familia de productos?"), vbYesNo | vbQuestion) != vbYes)
        return;
    const int sub = idOf(ui->cboSubCategoria), cla = idOf(ui->cboClasificacion), mar = idOf(ui->cboMarca),
              lin = idOf(ui->cboLinea);
    // Both the check and the deletion take the classification before the sub-category, while
    // setFormToEdit and the picture calls take them the other way round.
    if (objProducto->chekDeleteFliaProducto(cla, sub, mar, lin) == 1)
        return infoBox(QStringLiteral("No puede eliminar los productos porque se encuentran cargados en uno o mas pedidos"));
    if (MsgBox(QStringLiteral("Realmente desea eliminar los productos del sistema?"), vbYesNo | vbQuestion) != vbYes)
        return;
    const int rta = objProducto->deleteFliaProducto(cla, sub, mar, lin);
    // A product of the family was used by a document after the check above.
    if (rta == -7)
        return infoBox(QStringLiteral("No puede eliminar los productos porque se encuentran cargados en uno o mas pedidos"));
    if (rta < 0) {
        MsgBox(clsAppStockProducto::messageForResult(rta), vbCritical);
        return;
    }
    infoBox(QStringLiteral("Los productos se han eliminado correctamente"));
    // Reads the family again, so the grid and the picture show what is left of it.
    setFormToEdit();
}

void frmStockCargarProducto::cmdAddFoto_Click()
{
    const QString path = getOpenFileName(this, QStringLiteral("Imagen de la familia"), QString(),
                                         QStringLiteral("Imágenes (*.jpg *.jpeg *.png *.bmp *.gif)"));
    if (path.isEmpty()) return; // a path chosen in an earlier opening does not count
    vPathCurrentFile = path;
    const int sub = idOf(ui->cboSubCategoria), cla = idOf(ui->cboClasificacion), mar = idOf(ui->cboMarca),
              lin = idOf(ui->cboLinea);
    // A negative result ends the step and the picture on screen stays. After a successful save the
    // picture is loaded back from the store, so what is shown is what was kept.
    if (objProducto->SaveImage(sub, cla, mar, lin, vPathCurrentFile) < 0) return;
    objProducto->LoadImage(sub, cla, mar, lin, ui->picFoto);
}

void frmStockCargarProducto::Command3_Click()
{
    if (MsgBox(QStringLiteral("Seguro que desea eliminar esta imagen?"), vbOKCancel | vbQuestion) != vbOK) return;
    // The picture belongs to the family, so it is named by the four header ids and not by the
    // product in the fields.
    objProducto->deleteImagen(idOf(ui->cboSubCategoria), idOf(ui->cboClasificacion), idOf(ui->cboMarca),
                              idOf(ui->cboLinea), ui->picFoto);
}

// Opens the copy window for the family in the header. openDialog does not fit here because the
// signal of the window has to be connected between its creation and its showing.
void frmStockCargarProducto::cmdCopiar_Click()
{
    if (objProducto->getProductosCount() == 0) return infoBox(QStringLiteral("No hay productos cargados para copiar"));
    WindowRegistry& registry = WindowRegistry::instance();
    QPointer<QWidget> dlg = registry.create(QStringLiteral("frmStockCopiarFlia"));
    if (!dlg) throw Error(-1, QStringLiteral("La ventana frmStockCopiarFlia no está disponible."));
    dlg->setParent(this, dlg->windowFlags() | Qt::Dialog);
    WindowRegistry::applySettings(dlg, {{"intcategoria", idOf(ui->cboCategoria)},
                                        {"intSubCategoria", idOf(ui->cboSubCategoria)},
                                        {"intClasificacion", idOf(ui->cboClasificacion)},
                                        {"intMarca", idOf(ui->cboMarca)},
                                        {"intLinea", idOf(ui->cboLinea)}});
    // Moved products no longer belong to the family on screen, so the form starts again. The
    // connection has to be made before the modal show, which returns only once the window has
    // closed.
    if (auto* copia = qobject_cast<frmStockCopiarFlia*>(dlg.data()))
        connect(copia, &frmStockCopiarFlia::productosMovidos, this, [this] { runAction([this] { initForm(); }); });
    registry.show(dlg, WindowRegistry::Show::Modal);
    delete dlg.data();
}

} // namespace qv
