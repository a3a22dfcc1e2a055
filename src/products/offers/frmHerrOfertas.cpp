/*
 * Runs the dialog in which an offer is entered, edited or shown for deletion, as vAccion says.
 * initForm builds the offer object m_ofe and fills the lists on the first show, so the other
 * methods count on it having run. A product is found by code, name or supplier code, its
 * supplier's price fills the pricing boxes, the calcula methods derive the dependent prices, and
 * agregarDesdeCajas turns the boxes into a row of m_ofe. Rows stay in memory until guardar sends
 * them. Leaving a box triggers most recalculation through eventFilter, while m_llenando silences
 * list signals during fills made by code.
 */
#include "products/offers/frmHerrOfertas.h"
#include "products/ProductCode.h"
#include "ui_frmHerrOfertas.h"

#include "core/DateCriterion.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/offers/OfferPricing.h"
#include "products/offers/clsAppHerrOfertas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

namespace qv {

namespace {
// Shown when the store answers -20, both on saving and on deleting.
QString sinPermiso() { return QStringLiteral("No tiene permiso para realizar esta operación."); }

// Qt draws a check box only for an item that has a check state, so the flag alone would show
// nothing. Both calls can emit itemChanged, which is why initForm raises m_llenando around them.
void hacerTildables(QListWidget* lst)
{
    for (int i = 0; i < lst->count(); ++i) {
        lst->item(i)->setFlags(lst->item(i)->flags() | Qt::ItemIsUserCheckable);
        lst->item(i)->setCheckState(Qt::Unchecked);
    }
}

// Changing a state emits itemChanged. On lstRol that runs rolCambiado for the role, so checking
// all roles also checks their sellers, unless the caller has raised m_llenando.
void tildarTodos(QListWidget* lst, Qt::CheckState s)
{
    for (int i = 0; i < lst->count(); ++i) lst->item(i)->setCheckState(s);
}

// True only for a text that parses and gives a valid date. The date boxes use it when left, and
// fall back to today when it is false.
bool leerFecha(const QString& t, QDate* d) { return parseDate(t, d) && d->isValid(); }
} // namespace

// Only wires the signals and filters. The data comes with initForm at the first show, which reads
// vAccion and OfertaID, so both must be set before the dialog is shown.
frmHerrOfertas::frmHerrOfertas(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmHerrOfertas>())
{
    ui->setupUi(this);
    // Closing deletes the dialog, so it must be created with new, and its members, OfertaID among
    // them, cannot be counted on after close.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->cboProd->hide();
    // The handler is captured by value because the parameter f is gone once this helper returns,
    // long before the click.
    auto on = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { runGuarded(f); });
    };
    // For a new offer initForm leaves the product panel disabled. A title that passes the check
    // opens it here.
    on(ui->Command1, [this] {
        if (MainFunctions().ValidarTxt(ui->txtTitulo, QStringLiteral("titulo"))) ui->frmProductos_0->setEnabled(true);
    });
    on(ui->Command2, [this] { cargarFamilia(); });
    on(ui->Command4, [this] { tildarTodos(ui->lstRol, Qt::Checked); });
    on(ui->Command5, [this] {
        // Unchecking the roles with signals heeded would query the sellers of each changed role.
        // The flag skips that, and the next call unchecks the sellers directly.
        m_llenando = true;
        tildarTodos(ui->lstRol, Qt::Unchecked);
        m_llenando = false;
        tildarTodos(ui->lstVend, Qt::Unchecked);
    });
    on(ui->Command6, [this] { tildarTodos(ui->lstVend, Qt::Checked); });
    on(ui->Command7, [this] { tildarTodos(ui->lstVend, Qt::Unchecked); });
    on(ui->cmdAgrContac, [this] { agregarProducto(); });
    on(ui->cmdGuardar, [this] {
        if (guardar()) close();
    });
    on(ui->Command3, [this] {
        // The result is kept because printing comes between saving and closing. After storing a
        // new offer guardar puts its id in OfertaID, which is what lets it be printed straight
        // away.
        const bool guardada = guardar();
        // Only a stored offer is printed; an edited offer prints as stored even when the save
        // was refused, and the form stays open for the user to mend it.
        if (OfertaID > 0) {
            WindowRegistry& reg = WindowRegistry::instance();
            if (QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById"))
                                                                                         : nullptr) {
                w->setAttribute(Qt::WA_DeleteOnClose);
                w->setProperty("strReportName", QStringLiteral("rptHerramientasOfertas.rpt"));
                // The report window is known here only as a QWidget, so the call goes by name. The
                // name and the int argument must match an invokable method of that window, and the
                // compiler does not check it. It runs before the window is shown.
                QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, OfertaID));
                reg.show(w, WindowRegistry::Show::Modal);
            }
        }
        if (guardada) close();
    });
    on(ui->cmdEliminar, [this] { eliminar(); });
    on(ui->cmdLimpiar, [this] { initForm(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    // itemChanged comes for a change of flags or text as well as for a click on the check box,
    // hence the test of m_llenando.
    connect(ui->lstRol, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!m_llenando) runGuarded([this, it] { rolCambiado(ui->lstRol->row(it)); });
    });
    // This also fires when code changes the index, so initForm and setProductoProv block the
    // signal while they select a currency.
    connect(ui->cboMoneda, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { monedaElegida(); }); });
    // The family cascade.
    for (QComboBox* c : {ui->cboCategoria, ui->cboSubCategoria, ui->cboClasificacion, ui->cboMarcaFlia}) wireComboFilter(c);
    connect(ui->cboCategoria, &QComboBox::currentIndexChanged, this, [this](int i) {
        runGuarded([this, i] {
            // With -1 no category is chosen and the lower boxes are left as they are. Otherwise
            // the sub-categories are loaded with none selected, and the classifications, which
            // belong to a sub-category, are emptied.
            if (i >= 0) {
                MainFunctions().llenacbo(ui->cboSubCategoria, QStringLiteral("getSubCategorias"),
                                         QVariantList{MainFunctions().GetCboValor(ui->cboCategoria)});
                ui->cboSubCategoria->setCurrentIndex(-1);
                ui->cboClasificacion->clear();
            }
            // Read after the refills above, because they change what the lower boxes hold and the
            // brands must match the new state.
            m_subCat = MainFunctions().GetCboValor(ui->cboSubCategoria);
            m_clasif = MainFunctions().GetCboValor(ui->cboClasificacion);
            setCboMarcas(m_subCat, m_clasif);
        });
    });
    connect(ui->cboSubCategoria, &QComboBox::currentIndexChanged, this, [this](int i) {
        runGuarded([this, i] {
            if (i >= 0) {
                MainFunctions().llenacbo(ui->cboClasificacion, QStringLiteral("getClasificacion"),
                                         QVariantList{MainFunctions().GetCboValor(ui->cboSubCategoria)});
                ui->cboClasificacion->setCurrentIndex(-1);
            }
            m_subCat = MainFunctions().GetCboValor(ui->cboSubCategoria);
            m_clasif = MainFunctions().GetCboValor(ui->cboClasificacion);
            setCboMarcas(m_subCat, m_clasif);
        });
    });
    // The lowest level of the cascade: nothing below it needs refilling except the brands.
    connect(ui->cboClasificacion, &QComboBox::currentIndexChanged, this, [this] {
        runGuarded([this] {
            m_subCat = MainFunctions().GetCboValor(ui->cboSubCategoria);
            m_clasif = MainFunctions().GetCboValor(ui->cboClasificacion);
            setCboMarcas(m_subCat, m_clasif);
        });
    });
    // textEdited comes only from the user's typing. With textChanged, the setText calls in
    // tomarItem, codigoLostFocus and limpiarProducto would start a search of their own.
    connect(ui->txtProd, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarNombre(); }); });
    connect(ui->txtCodPrv, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarCodPrv(); }); });
    // Moving through the results loads the product at once. Row -1 means no current row, and the
    // flag covers the moves caused by filling the list.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && !m_llenando) runGuarded([this, r] { elegirProducto(r); });
    });
    // A double click rewrites the code, in the form getCodProducto gives it, and the product id.
    // Loading the prices is left to elegirProducto.
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        runGuarded([this, it] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
            if (rs.eof()) return;
            ui->txtCod->setText(MainFunctions().getCodProducto(CStr(rs.value(QStringLiteral("codigo"))).trimmed()));
            ProductoId = CLng(rs.value(QStringLiteral("prdProductoId")));
        });
    });
    // The pricing boxes: P. Compra follows every change of P. Lista.
    connect(ui->PrvPrecioFinal, &QLineEdit::textChanged, ui->txtPrecioCompra, &QLineEdit::setText);
    // findChildren sees the widgets that exist now, so this must follow setupUi. A box added later
    // would have neither the key checks nor the recalculation on leaving.
    for (QLineEdit* t : findChildren<QLineEdit*>()) t->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(ui->cboProd), static_cast<QWidget*>(ui->grdProd),
                       static_cast<QWidget*>(ui->frmProductos_0), static_cast<QWidget*>(ui->frmProductos_1)})
        w->installEventFilter(this);
    for (QComboBox* c : findChildren<QComboBox*>()) c->installEventFilter(this);
}

// Defined here because unique_ptr needs the complete Ui class and clsAppHerrOfertas to destroy
// them.
frmHerrOfertas::~frmHerrOfertas() = default;

// Loads once. Spontaneous events come from the window system, such as restoring a minimised
// window, and loading again then would throw away the rows being edited. The flag is set before
// the load, so a second show event during it does not start another.
void frmHerrOfertas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous() || m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

// Mind the order: the procedure takes the classification first. The cascade passes the
// sub-category id as intCate, not the id of the top category.
void frmHerrOfertas::setCboMarcas(int intCate, int intClasif)
{
    MainFunctions().llenacbo(ui->cboMarcaFlia, QStringLiteral("getMarcasByFlia"), QVariantList{intClasif, intCate});
    ui->cboMarcaFlia->setCurrentIndex(-1);
}

// Serves both the first show and the clear button. Replacing m_ofe drops the unsaved rows and the
// list of removed ones, so the whole form is reset along with it.
void frmHerrOfertas::initForm()
{
    applyUserSkin(this);
    clsMainFunctions& f = MainFunctions();
    m_ofe = std::make_unique<clsAppHerrOfertas>();
    m_ofe->IniciaGrillaProductos(ui->grdProd);
    m_ofe->IniciaGrillaDel();
    {
        // Without the blockers, each index change would run the cascade and its queries. The
        // brands are loaded unfiltered just after, since no family is chosen yet.
        const QSignalBlocker b1(ui->cboCategoria), b2(ui->cboSubCategoria), b3(ui->cboClasificacion);
        f.llenacbo(ui->cboCategoria, QStringLiteral("getCategorias"));
        ui->cboCategoria->setCurrentIndex(-1);
        ui->cboSubCategoria->clear();
        ui->cboClasificacion->clear();
    }
    f.llenacbo(ui->cboMarcaFlia, QStringLiteral("getMarcas"));
    ui->cboMarcaFlia->setCurrentIndex(-1);
    // Filling the roles and making them checkable emits itemChanged, and without the flag
    // rolCambiado would query the server for them.
    m_llenando = true;
    f.llenaLst(ui->lstRol, QStringLiteral("getUserRolesListVend"));
    hacerTildables(ui->lstRol);
    f.llenaLst(ui->lstVend, QStringLiteral("getVendedores"));
    hacerTildables(ui->lstVend);
    m_llenando = false;
    abrirPanel(0);
    ui->txtFecDesde->setText(formatDate(QDate::currentDate()));
    ui->txtFecHasta->setText(formatDate(QDate::currentDate()));
    ui->lbCalc->setText(QStringLiteral("0"));
    // The product panel stays closed to input until Command1 accepts a title, or until an existing
    // offer is opened for editing below.
    ui->frmProductos_0->setEnabled(false);
    m_txtselec.clear();
    for (QLineEdit* t : {ui->txtMoneda, ui->txtCotiz, ui->PrvPrecioBruto, ui->txtDtoVta, ui->PrvPrecioFinal, ui->txtRec,
                         ui->PrvPrecioFinalFinal, ui->txtDtoCompra, ui->txtPrecioCompra, ui->txtRecFlia, ui->txtDtoCompraFlia})
        t->setText(QStringLiteral("0"));
    {
        // PESOS is not taken from the query: it is appended with id 0 and, being last, is the one
        // selected. With 3 currencies loaded it gets index 3.
        const QSignalBlocker b(ui->cboMoneda);
        f.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
        ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
        ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
    }
    // Called by hand because the blocker above swallowed the signal. The amount boxes must already
    // hold "0", as the recalculation reads them.
    monedaElegida();
    ui->fraDatos->setEnabled(true);
    ui->Command1->setEnabled(true);
    ui->cmdLimpiar->setVisible(true);
    ui->Command3->setVisible(true);
    // 1 enters a new offer, 2 edits a stored one and 3 shows a stored one so that it can be
    // deleted. For 2 and 3 OfertaID names the offer.
    if (vAccion == 1) {
        ui->cmdGuardar->setVisible(true);
        ui->cmdEliminar->setVisible(false);
    } else if (vAccion == 2 || vAccion == 3) {
        if (!m_ofe->loadOferta(OfertaID)) {
            MsgBox(QStringLiteral("Error en la carga de la oferta"), vbCritical);
            return;
        }
        ui->Command1->setEnabled(false);
        ui->txtTitulo->setText(m_ofe->ofeTitulo);
        ui->txtDescrip->setText(m_ofe->ofeDescrip);
        ui->txtFecDesde->setText(formatDate(m_ofe->ofeFechaDesde));
        ui->txtFecHasta->setText(formatDate(m_ofe->ofeFechaHasta));
        // Clearing runs initForm, which for a stored offer would load it again over the edits, so
        // the button is offered for new offers only.
        ui->cmdLimpiar->setVisible(false);
        m_ofe->loadProducto(OfertaID);
        if (vAccion == 2) {
            m_llenando = true;
            m_ofe->loadVendedores(OfertaID, ui->lstVend);
            m_llenando = false;
            ui->frmProductos_0->setEnabled(true);
            ui->cmdGuardar->setVisible(true);
            ui->cmdEliminar->setVisible(false);
        } else {
            // When deleting, saving and printing are hidden, and the product panel keeps the
            // disabled state set during the reset above.
            ui->Command3->setVisible(false);
            ui->cmdGuardar->setVisible(false);
            ui->cmdEliminar->setVisible(true);
            ui->fraDatos->setEnabled(false);
        }
    }
}

// Exactly one pane is open after the call for index 0 or 1, the other being shrunk to its title.
void frmHerrOfertas::abrirPanel(int index)
{
    // The opened pane gets the room; the other shows its caption strip alone.
    QGroupBox* panes[] = {ui->frmProductos_0, ui->frmProductos_1};
    for (int i = 0; i < 2; ++i) {
        const bool abierto = i == index;
        // Direct children are enough, since hiding a widget hides what is inside it. Going deeper
        // would also show nested widgets that were hidden on purpose.
        for (QWidget* w : panes[i]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->setVisible(abierto);
        // QWIDGETSIZE_MAX lifts the height limit. 400 / 15 is an integer division and gives 26
        // pixels.
        panes[i]->setMaximumHeight(abierto ? QWIDGETSIZE_MAX : 400 / 15);
        // A closed pane is a caption strip: it says how it is opened.
        const QString nombre = i == 0 ? QStringLiteral("PRODUCTOS") : QStringLiteral("VENDEDORES");
        panes[i]->setTitle(abierto ? nombre : nombre + QStringLiteral(" (doble clic para abrir)"));
        panes[i]->setToolTip(abierto ? QString() : QStringLiteral("Doble clic para abrir el panel"));
    }
}

// Copies the role's new state to its sellers, so unchecking a role unchecks them. A seller who
// belongs to two roles takes the state of the one changed last. Sellers in the answer that are not
// in lstVend are passed over.
void frmHerrOfertas::rolCambiado(int row)
{
    QListWidgetItem* rol = ui->lstRol->item(row);
    if (!rol) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getUserVendByRolId"), {rol->data(Qt::UserRole).toInt()});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int v = CLng(rs.value(QStringLiteral("venVendedorId")));
        for (int i = 0; i < ui->lstVend->count(); ++i)
            if (ui->lstVend->item(i)->data(Qt::UserRole).toInt() == v) ui->lstVend->item(i)->setCheckState(rol->checkState());
    }
}

// Puts the currency's quote in its box with 4 decimals, or 0 when no currency is selected, and
// then prices the product again from the amount in that currency. It needs m_ofe, so it cannot run
// before initForm has created it.
void frmHerrOfertas::monedaElegida()
{
    if (ui->cboMoneda->currentIndex() < 0) ui->txtCotiz->setText(QStringLiteral("0"));
    else ui->txtCotiz->setText(formatNumber(m_ofe->getCotizacionByMonedaId(MainFunctions().GetCboValor(ui->cboMoneda)), 4, true));
    // As leaving "P. Moneda".
    if (!IsNumeric(ui->txtMoneda->text())) ui->txtMoneda->setText(QStringLiteral("0"));
    ui->PrvPrecioBruto->setText(ofertas::precioDesdeMoneda(ui->txtMoneda->text(), ui->txtCotiz->text()));
    calculaDtoProveedor();
}

// The central recalculation: gross price, list discounts and surcharge give the list price and the
// sale price, then the purchase price and the margin follow. The discount text is written back as
// calculaLista returns it. Prices typed by hand in the derived boxes are overwritten.
void frmHerrOfertas::calculaDtoProveedor()
{
    const ofertas::Lista l = ofertas::calculaLista(ui->PrvPrecioBruto->text(), ui->txtDtoVta->text(), ui->txtRec->text());
    ui->txtDtoVta->setText(l.dtos);
    // A change here is copied at once to txtPrecioCompra by the connection made in the
    // constructor, without purchase discounts. That is why calculaDtoCompra has to come after it.
    ui->PrvPrecioFinal->setText(l.pLista);
    ui->PrvPrecioFinalFinal->setText(l.pVta);
    // The purchase discounts shown stay applied after the list price changes.
    calculaDtoCompra();
    // Last, because it reads both the sale price and the purchase price set above.
    calculaRentRenglon();
}

// Starts from the list price, so a purchase price typed by hand is replaced. The discounts are
// written back as calculaCompra returns them.
void frmHerrOfertas::calculaDtoCompra()
{
    const ofertas::Compra c = ofertas::calculaCompra(ui->PrvPrecioFinal->text(), ui->txtDtoCompra->text());
    ui->txtDtoCompra->setText(c.dtos);
    ui->txtPrecioCompra->setText(c.pCompra);
}

// When calculaRent gives no result, the label keeps its previous text.
void frmHerrOfertas::calculaRentRenglon()
{
    if (const auto r = ofertas::calculaRent(ui->PrvPrecioFinalFinal->text(), ui->txtPrecioCompra->text())) ui->lbCalc->setText(*r);
}

// eventFilter calls this for the category and sub-category boxes alone, so a box that is not the
// first must be the second.
void frmHerrOfertas::familiaDejada(QComboBox* cbo)
{
    clsMainFunctions& f = MainFunctions();
    if (cbo == ui->cboCategoria) {
        if (ui->cboCategoria->currentIndex() < 0) {
            // Clearing the first two can fire their handlers, which refill the brands. The brand
            // box comes last in the list, so it ends up empty.
            for (QComboBox* c : {ui->cboSubCategoria, ui->cboClasificacion, ui->cboMarcaFlia}) c->clear();
            m_subCat = m_clasif = 0;
            return;
        }
        f.llenacbo(ui->cboSubCategoria, QStringLiteral("getSubCategorias"), QVariantList{f.GetCboValor(ui->cboCategoria)});
        ui->cboSubCategoria->setCurrentIndex(-1);
        ui->cboClasificacion->clear();
    } else if (ui->cboSubCategoria->currentIndex() >= 0) {
        f.llenacbo(ui->cboClasificacion, QStringLiteral("getClasificacion"), QVariantList{f.GetCboValor(ui->cboSubCategoria)});
        ui->cboClasificacion->setCurrentIndex(-1);
    }
}

// Loads into the pricing boxes what supplier m_txtProvId charges for ProductoId; both must be set
// first. Without a stored price it returns false and leaves the boxes as they were, still holding
// the previous product's values.
bool frmHerrOfertas::setProductoProv()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {ProductoId, m_txtProvId.toInt()});
    if (rs.eof()) return false;
    const int moneda = CLng(rs.value(QStringLiteral("prpMonedaId")));
    for (int i = 0; i < ui->cboMoneda->count(); ++i)
        if (ui->cboMoneda->itemData(i).toInt() == moneda) {
            // With the signal active, monedaElegida would replace the supplier's quote and gross
            // price with ones based on the currency's general quote.
            const QSignalBlocker b(ui->cboMoneda);
            ui->cboMoneda->setCurrentIndex(i);
        }
    // The supplier's stored prices as they are, every decimal kept: rounding them here would
    // price the offer from a value the supplier never gave.
    const auto importe = [&rs](const char* campo) { return ofertas::textoExacto(CCur(rs.value(QString::fromLatin1(campo)))); };
    ui->txtMoneda->setText(importe("prpPrecioMoneda"));
    const Currency cotiz = CCur(rs.value(QStringLiteral("prpCotiz")));
    // A stored quote of zero is shown as 1, since cajaInvalida accepts only a quote above zero.
    ui->txtCotiz->setText(cotiz.isZero() ? QStringLiteral("1") : CStr(rs.value(QStringLiteral("prpCotiz"))));
    ui->PrvPrecioBruto->setText(importe("prpPrecio"));
    // The list discounts start empty: only this supplier price's own.
    const double d[5] = {CDbl(rs.value(QStringLiteral("prpDto"))), CDbl(rs.value(QStringLiteral("prpDto1"))),
                         CDbl(rs.value(QStringLiteral("prpDto2"))), CDbl(rs.value(QStringLiteral("prpDto3"))),
                         CDbl(rs.value(QStringLiteral("prpDto4")))};
    ui->txtDtoVta->setText(ofertas::descuentosProveedor(d));
    calculaDtoProveedor();
    // The stored cost replaces the list price just calculated. If the calculation gave 90 and the
    // supplier's record says 89.95, the box ends at 89.95. The change is copied to the purchase
    // price, so the purchase discounts are applied again next.
    ui->PrvPrecioFinal->setText(importe("prpPrecioCosto"));
    calculaDtoCompra();
    return true;
}

// Finds the product typed by code when its box is left. An empty code changes nothing. An unknown
// one sets ProductoId to 0, which makes agregarProducto refuse until another product is chosen.
void frmHerrOfertas::codigoLostFocus()
{
    if (ui->txtCod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    // The product the frame already holds: the prices and discounts typed over its supplier's stay.
    if (products::esProductoCargado(rs, ProductoId)) return;
    if (rs.eof()) {
        ui->txtProd->clear();
        ui->txtCod->clear();
        ProductoId = 0;
        m_txtProvId = QStringLiteral("0");
    } else {
        ui->txtProd->setText(CStr(rs.value(QStringLiteral("prdNombre"))));
        ProductoId = CLng(rs.value(QStringLiteral("prdProductoId")));
        m_txtProvId = CStr(rs.value(QStringLiteral("proProveedorId")));
    }
    setProductoProv();
}

// Searches by up to three pieces of the name separated by "+", once 4 characters are typed:
// "tor+ace+10" looks for "tor", "ace" and "10". Absent pieces go as empty strings. With four or
// more pieces no query is made and the list keeps its earlier results.
void frmHerrOfertas::buscarNombre()
{
    const QString t = ui->txtProd->text();
    if (t.trimmed().size() < 4) return;
    const QStringList p = t.split(QLatin1Char('+'));
    if (p.size() <= 3) {
        m_llenando = true;
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTres"),
                                 QVariantList{0, p.value(0).trimmed(), p.value(1).trimmed(), p.value(2).trimmed()});
        m_llenando = false;
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
    // limpiarProducto puts this text back after a product is added, so the same search can go on.
    // Forgetting the last row taken makes the list start from its first row again.
    m_txtparcial = t;
    m_txtselec.clear();
}

// Shares the result list with the name search but needs only 2 characters, and leaves the
// remembered name text alone.
void frmHerrOfertas::buscarCodPrv()
{
    if (ui->txtCodPrv->text().size() < 2) return;
    m_llenando = true;
    MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{ui->txtCodPrv->text()});
    m_llenando = false;
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

// Runs as the current row moves, before the user settles on a product: code, id, supplier and
// prices follow the highlighted row. The name box and the closing of the list are left to
// tomarItem.
void frmHerrOfertas::elegirProducto(int itemRow)
{
    QListWidgetItem* it = ui->cboProd->item(itemRow);
    if (!it) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.eof()) return;
    ui->txtCod->setText(CStr(rs.value(QStringLiteral("codigo"))));
    ProductoId = CLng(rs.value(QStringLiteral("prdProductoId")));
    m_txtProvId = CStr(rs.value(QStringLiteral("proProveedorId")));
    setProductoProv();
}

// Settles on a row by taking its name and id and hiding the list. Row -1 has no item and does
// nothing.
void frmHerrOfertas::tomarItem(int row)
{
    QListWidgetItem* it = ui->cboProd->item(row);
    if (!it) return;
    ui->txtProd->setText(it->text());
    ProductoId = it->data(Qt::UserRole).toInt();
    ui->cboProd->hide();
}

// Gets the frame ready for the next product. The surcharge in txtRec is not among the boxes reset,
// so it carries over.
void frmHerrOfertas::limpiarProducto()
{
    ui->txtProd->setText(m_txtparcial);
    ProductoId = 0;
    ui->txtCod->clear();
    ui->txtCodPrv->clear();
    for (QLineEdit* t : {ui->txtMoneda, ui->txtCotiz, ui->PrvPrecioBruto, ui->txtDtoVta, ui->PrvPrecioFinal, ui->txtDtoCompra,
                         ui->txtPrecioCompra, ui->PrvPrecioFinalFinal})
        t->setText(QStringLiteral("0"));
    ui->lbCalc->setText(QStringLiteral("0"));
    ui->txtCod->setFocus();
}

// Returns the first box that cannot be used, so that the caller can put the focus there, or null
// when all four pass. The quote and the list price must be above zero: "0" fails in txtCotiz but
// passes in txtPrecioCompra.
QLineEdit* frmHerrOfertas::cajaInvalida() const
{
    auto invalido = [](QLineEdit* t, bool positivo) {
        Currency c;
        if (t->text().trimmed().isEmpty() || !parseAmount(t->text(), &c)) return true;
        return positivo && c <= Currency();
    };
    for (auto [t, positivo] : {std::pair{ui->txtCotiz, true}, std::pair{ui->PrvPrecioBruto, false}, std::pair{ui->PrvPrecioFinal, true},
                               std::pair{ui->txtPrecioCompra, false}})
        if (invalido(t, positivo)) return t;
    return nullptr;
}

void frmHerrOfertas::agregarProducto()
{
    if (ProductoId <= 0) {
        MsgBox(QStringLiteral("Seleccione un producto"), vbCritical);
        return;
    }
    if (QLineEdit* t = cajaInvalida()) {
        MsgBox(QStringLiteral("Ingrese un valor válido"), vbCritical);
        t->setFocus();
        return;
    }
    // The row is built from the boxes and ProductoId, so they are cleared only afterwards.
    agregarDesdeCajas();
    limpiarProducto();
}

// Adds the products of a family by passing them one at a time through the same boxes used for a
// single product, so both ways price alike. Products without a usable supplier price are skipped
// and named in the closing message.
void frmHerrOfertas::cargarFamilia()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoToPriceUpdate"),
                                          {f.GetCboValor(ui->cboCategoria), f.GetCboValor(ui->cboSubCategoria),
                                           f.GetCboValor(ui->cboClasificacion), f.GetCboValor(ui->cboMarcaFlia)});
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("La familia elegida no tiene productos habilitados"), vbInformation);
        return;
    }
    ProgressDialog progreso(this, QStringLiteral("Cargando los productos de la familia"), rs.RecordCount());
    // Leaves before anything in the product frame has been touched.
    if (!progreso.isActive()) return;
    // The product frame prices each product with the family's surcharge and purchase discounts;
    // what the clerk had in the frame is given back afterwards.
    const QString rec = ui->txtRec->text(), dtoCompra = ui->txtDtoCompra->text();
    const QString recFlia = IsNumeric(ui->txtRecFlia->text()) ? ui->txtRecFlia->text() : QStringLiteral("0");
    const QString dtoFlia = ofertas::chequearDescuentos(ui->txtDtoCompraFlia->text());
    int agregados = 0;
    QStringList sinPrecio;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        progreso.step(r + 1);
        ProductoId = CLng(rs.at(r, rs.fieldIndex(QStringLiteral("prdProductoId"))));
        const QString nombre = CStr(rs.at(r, rs.fieldIndex(QStringLiteral("codigo")))) + QLatin1Char(' ')
                               + CStr(rs.at(r, rs.fieldIndex(QStringLiteral("prdNombre")))).trimmed();
        Recordset prod = CallProcedureRecordset(QStringLiteral("getProductoById"), {ProductoId});
        m_txtProvId = prod.eof() ? QStringLiteral("0") : CStr(prod.value(QStringLiteral("proProveedorId")));
        // Both must be in place before setProductoProv, because it calculates the sale and
        // purchase prices from them.
        ui->txtRec->setText(recFlia);
        ui->txtDtoCompra->setText(dtoFlia);
        // The order matters: when setProductoProv fails, the boxes still hold the previous
        // product's prices, which could well pass cajaInvalida and be added under the wrong
        // product.
        if (!setProductoProv() || cajaInvalida()) {
            sinPrecio << nombre;
            continue;
        }
        agregarDesdeCajas();
        ++agregados;
    }
    ProductoId = 0;
    limpiarProducto();
    // Restored after limpiarProducto, which sets the purchase discounts to 0.
    ui->txtRec->setText(rec);
    ui->txtDtoCompra->setText(dtoCompra);
    QString texto = QStringLiteral("Se agregaron %1 productos de la familia a la oferta").arg(agregados);
    if (!sinPrecio.isEmpty())
        texto += QStringLiteral("\nSin precio de su proveedor, no se agregaron: ") + sinPrecio.join(QStringLiteral(", "));
    MsgBox(texto, sinPrecio.isEmpty() ? vbInformation : vbExclamation);
}

// The common last step for a single product and for a family, after cajaInvalida has passed. The
// final 0 says that the row has no stored id yet, and the 1 marks it as one to save.
void frmHerrOfertas::agregarDesdeCajas()
{
    auto cur = [](QLineEdit* t) {
        Currency c;
        parseAmount(t->text(), &c);
        return c;
    };
    m_ofe->addProductos(ProductoId, MainFunctions().GetCboValor(ui->cboMoneda), ui->cboMoneda->currentText(), cur(ui->txtMoneda),
                        cur(ui->txtCotiz), cur(ui->PrvPrecioBruto), ui->txtDtoVta->text(), cur(ui->PrvPrecioFinal), cur(ui->txtRec),
                        cur(ui->PrvPrecioFinalFinal), ui->txtDtoCompra->text(), cur(ui->txtPrecioCompra), 0, 1);
}

void frmHerrOfertas::eliminarFila(int row)
{
    if (!m_ofe || row < 0 || row >= m_ofe->getProductosCount()) return;
    // Column 15 is ofpOfertaProductoId. It is read before the row goes, and a value other than 0
    // means the row is stored, so its id is noted for deletion at the next save. A row added in
    // this session has 0 and simply disappears.
    const int ofp = CLng(m_ofe->OfferLinesTable->at(row, 15));
    if (ofp != 0) m_ofe->addProdDel(ofp);
    m_ofe->delProducto(row);
}

// Checks the form, sends the offer and returns true only when it was stored. On false the dialog
// stays open with its contents, after a message where one applies.
bool frmHerrOfertas::guardar()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarTxt(ui->txtTitulo, QStringLiteral("Descripción"))) return false;
    // A blank date is today, as on leaving its box; a text that is no date is refused.
    QDate desde, hasta;
    if (!readDateBoxOr(ui->txtFecDesde, &desde, QDate::currentDate()) || !readDateBoxOr(ui->txtFecHasta, &hasta, QDate::currentDate()))
        return false;
    // Equal dates pass, so an offer may last a single day. The store checks the same rule and
    // answers -3, handled below.
    if (hasta < desde) {
        MsgBox(QStringLiteral("La fecha de fin no puede ser anterior a la de inicio"), vbCritical);
        ui->txtFecHasta->setFocus();
        return false;
    }
    const QString vendedores = f.GeneraXMLFromLst(ui->lstVend);
    if (vAccion != 1 && vAccion != 2) return false;
    // Counts the rows marked to be saved, not those in the grid. With none, nothing is sent.
    if (m_ofe->getQttyProductosActualizar() == 0) {
        MsgBox(QStringLiteral("No hay productos a cargar/modificar en la oferta"), vbCritical);
        return false;
    }
    const int rta = vAccion == 1
                        ? m_ofe->addOferta(ui->txtTitulo->text(), ui->txtDescrip->text(), desde, hasta, 0, Currency(), vendedores)
                        : m_ofe->updOferta(OfertaID, ui->txtTitulo->text(), ui->txtDescrip->text(), desde, hasta, 0, Currency(),
                                           vendedores);
    // A positive answer is the offer's id, anything else a refusal.
    if (rta <= 0) {
        MsgBox(rta == -20 ? sinPermiso()
               : rta == -3 ? QStringLiteral("La fecha de fin no puede ser anterior a la de inicio")
                           : QStringLiteral("Error en la carga del acuerdo"),
               vbInformation);
        return false;
    }
    if (vAccion == 1) {
        // Kept so that the print button can report on the offer just created.
        OfertaID = rta;
        MsgBox(QStringLiteral("Oferta Cargada"), vbInformation);
    } else {
        MsgBox(QStringLiteral("Oferta modificada"), vbInformation);
    }
    return true;
}

// Reached from the button that initForm shows for vAccion 3. A refusal leaves the dialog open.
void frmHerrOfertas::eliminar()
{
    const int rta = m_ofe->deleteOferta(OfertaID);
    if (rta <= 0) {
        MsgBox(rta == -20 ? sinPermiso() : QStringLiteral("No se pudo eliminar la oferta"), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Oferta eliminada"), vbInformation);
    close();
}

// Handles the keyboard and focus behaviour of the form. Returning true consumes the event. The
// focus events are not consumed, so the widgets still do their own work on them.
bool frmHerrOfertas::eventFilter(QObject* o, QEvent* e)
{
    auto* le = qobject_cast<QLineEdit*>(o);
    const auto tipo = e->type();
    // Opening a drop-down or a context menu also takes the focus, with PopupFocusReason, and does
    // not count as leaving the box.
    if ((o == ui->cboCategoria || o == ui->cboSubCategoria) && tipo == QEvent::FocusOut
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // After the type-ahead match of the same event: leaving a level fills the levels below
        // it again (a category left without a choice empties them).
        QPointer<QComboBox> cbo(static_cast<QComboBox*>(o));
        // The call runs later, from the event loop. The QPointer turns null if the combo has been
        // destroyed by then.
        QMetaObject::invokeMethod(
            this, [this, cbo] { if (cbo) runGuarded([this, cbo] { familiaDejada(cbo); }); }, Qt::QueuedConnection);
    }
    if ((o == ui->frmProductos_0 || o == ui->frmProductos_1) && tipo == QEvent::MouseButtonDblClick) {
        abrirPanel(o == ui->frmProductos_0 ? 0 : 1);
        return true;
    }
    if (o == ui->grdProd && tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        if (ui->grdProd->currentIndex().isValid()) runGuarded([this] { eliminarFila(ui->grdProd->currentIndex().row()); });
        return true;
    }
    if (o == ui->cboProd) {
        if (tipo == QEvent::FocusIn) {
            bool ok = false;
            const int n = m_txtselec.toInt(&ok);
            // Coming back to the list moves on to the row after the last one taken: with 6 rows,
            // "2" leads to row 3, while "5" has no next row and returns to 0. An empty m_txtselec
            // also gives 0. Selecting the row loads its product through elegirProducto.
            ui->cboProd->setCurrentRow(ok && n + 1 < ui->cboProd->count() ? n + 1 : 0);
        } else if (tipo == QEvent::FocusOut) {
            if (ui->cboProd->currentRow() >= 0) {
                m_txtselec = QString::number(ui->cboProd->currentRow());
                tomarItem(ui->cboProd->currentRow());
            }
            // The focus is still changing hands during this event, so the move to the discounts
            // waits until it has been dealt with.
            QTimer::singleShot(0, ui->txtDtoVta, [this] { ui->txtDtoVta->setFocus(); });
        } else if (tipo == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                tomarItem(ui->cboProd->currentRow());
                ui->txtProd->setFocus();
                return true;
            }
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                ui->txtProd->setFocus();
                return true;
            }
        }
        // The list's other events go to the list itself, skipping the general key handling below.
        return false;
    }
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if ((o == ui->txtProd || o == ui->txtCodPrv) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            return true;
        }
        if (o == ui->txtCod && !enter) {
            // Left to the dialog, Escape would close it. Here it goes to the save button. Enter is
            // excluded above so that it reaches the general step further down.
            if (k->key() == Qt::Key_Escape) {
                ui->cmdGuardar->setFocus();
                return true;
            }
            if (!products::teclaDeCodigo(k)) return true;
        }
        // Numeric boxes: a key passes when "0" + text + key reads as a number; "." becomes ",".
        static const char* numericos[] = {"txtMoneda", "PrvPrecioBruto", "txtRec", "PrvPrecioFinalFinal", "txtPrecioCompra", "txtRecFlia"};
        // Boxes are matched by object name, so these texts must agree with the form's. Renaming a
        // box there still compiles but drops its key handling.
        static const char* descuentos[] = {"txtDtoVta", "txtDtoCompra", "txtDtoCompraFlia"};
        // Keys that print nothing, such as arrows and Tab, pass untouched.
        if (le && !enter && k->key() != Qt::Key_Backspace && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            QString key = k->text();
            if (key == QLatin1String(".")) key = QStringLiteral(",");
            for (const char* n : numericos)
                if (o->objectName() == QLatin1String(n)) {
                    // The key is tested as if typed at the end of the text. The leading "0" gives
                    // an empty box a number to start from: a first "5" is tested as "05".
                    if (!IsNumeric(QStringLiteral("0") + le->text() + key)) {
                        QApplication::beep();
                        return true;
                    }
                    if (key != k->text()) {
                        // The event still carries the ".", so the comma is inserted by hand and
                        // the original key is swallowed.
                        le->insert(key);
                        return true;
                    }
                }
            // A discount box can hold several values, so its text is not tested as one number
            // while typing. It is put in order when the box is left.
            for (const char* n : descuentos)
                if (o->objectName() == QLatin1String(n) && key != k->text()) {
                    le->insert(key);
                    return true;
                }
        }
        // Enter works like Tab here. Consuming it keeps the dialog from pressing its default
        // button, and moving the focus triggers the recalculation of the box just left.
        if (enter && (le || qobject_cast<QComboBox*>(o))) {
            focusNextChild();
            return true;
        }
    }
    // Delayed because the mouse click that gives the focus would otherwise clear the selection
    // right away.
    if (le && tipo == QEvent::FocusIn) QTimer::singleShot(0, le, &QLineEdit::selectAll);
    if (le && tipo == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        runGuarded([this, le] {
            auto numeroOCero = [le] {
                if (!IsNumeric(le->text())) le->setText(QStringLiteral("0"));
            };
            if (le == ui->txtCod) codigoLostFocus();
            else if (le == ui->txtMoneda) {
                numeroOCero();
                ui->PrvPrecioBruto->setText(ofertas::precioDesdeMoneda(ui->txtMoneda->text(), ui->txtCotiz->text()));
                calculaDtoProveedor();
            } else if (le == ui->PrvPrecioBruto) {
                numeroOCero();
                // The reverse of leaving txtMoneda: here the amount in the currency is worked out
                // from the price. A quote of zero is set to 1 first, as the conversion needs one.
                if (ofertas::numero(ui->txtCotiz->text()) == 0) ui->txtCotiz->setText(QStringLiteral("1"));
                ui->txtMoneda->setText(ofertas::monedaDesdePrecio(ui->PrvPrecioBruto->text(), ui->txtCotiz->text()));
                calculaDtoProveedor();
            } else if (le == ui->txtDtoVta) calculaDtoProveedor();
            else if (le == ui->txtRec) {
                numeroOCero();
                calculaDtoProveedor();
            } else if (le == ui->PrvPrecioFinalFinal || le == ui->txtPrecioCompra) {
                numeroOCero();
                // Only the margin is refreshed. Going through calculaDtoProveedor would overwrite
                // the price just typed with a calculated one.
                calculaRentRenglon();
            } else if (le == ui->txtDtoCompra) calculaDtoCompra();
            else if (le == ui->txtRecFlia) numeroOCero();
            else if (le == ui->txtDtoCompraFlia) ui->txtDtoCompraFlia->setText(ofertas::chequearDescuentos(ui->txtDtoCompraFlia->text()));
            else if (le == ui->txtFecDesde || le == ui->txtFecHasta) {
                QDate d;
                if (!leerFecha(le->text(), &d)) le->setText(formatDate(QDate::currentDate()));
            }
        });
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qv
