/*
 * Enters, edits or deletes a sales order identified by a name the user types, working on one
 * clsAppVentasNotaPedido whose rsProductos recordset holds the grid's lines. The first show runs
 * initForm, which builds a fresh order object and then follows vAccion. Lines come in from the
 * input boxes, the whole catalogue or the stored order, all through agregarRenglon, while the
 * grid's buttons and cell edits change them in place. Each path keeps odvMonto equal to the sum of
 * the "Precio" column, then refreshes the subtotal box and the final amount in that order. Saving
 * copies the lines into a second, ordinary order object and stores that one.
 */
#include "sales/orders/entry/frmVentasCargarNotaPedidoEspecial.h"
#include "products/ProductCode.h"
#include "ui_frmVentasCargarNotaPedidoEspecial.h"

#include "core/CantidadProducto.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/RenglonCadena.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "core/DocumentGridModel.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/LineaFactura.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>

namespace qv {

namespace {

// Reads a field by name and gives a null QVariant when the field is absent or the row is past the
// end. Callers can therefore read row 0 of an empty recordset, and dblVal turns the null into 0.
QVariant columna(const Recordset& rs, const QString& name, int row = 0)
{
    const int c = rs.fieldIndex(name);
    return c < 0 || row >= rs.RecordCount() ? QVariant() : rs.at(row, c);
}

// Text that parseNumber does not accept counts as 0, so the totals can be worked out from any box
// content.
double numero(const QString& t)
{
    double d = 0;
    return parseNumber(t, &d) ? d : 0.0;
}

// Cells hold mixed types: setTotales writes "Sub. Total" and "Precio" as formatted text, while
// other columns hold Currency or double. Text is parsed back, so sums over "Precio" use the amount
// as rounded for display, and subtracting a line later removes exactly what was added for it.
double dblVal(const QVariant& v)
{
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return numero(v.toString());
    return Currency::fromVariant(v).toDouble();
}

// Read from the settings at each call, so it is not frozen when the window is built.
int decimales() { return SessionSettings().CANT_DECIMALES; }

// A discount or bonus of 100 or more leaves a line or an order at 0 or below: refused as the
// invoice refuses it (porcentajeValido), in the same words.
const QString kDescuentoMaximo = QStringLiteral("El descuento debe ser menor que 100");
const QString kBonificacionMaxima = QStringLiteral("La bonificación debe ser menor que 100");

} // namespace

// Only wiring is done here. Loading waits for showEvent, because vAccion and intNotaPedidoId are
// members set after construction.
frmVentasCargarNotaPedidoEspecial::frmVentasCargarNotaPedidoEspecial(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasCargarNotaPedidoEspecial>())
{
    ui->setupUi(this);
    // Hidden until initForm finds mode 3, which shows it and hides save and clear instead.
    ui->cmdEliminar->setVisible(false);
    // Amounts and quantities that are not numbers are refused in words as they are typed and left.
    markAmountBox(ui->txtPrecioU, QStringLiteral("Precio U"));
    markAmountBox(ui->txtComision, QStringLiteral("Comisión"));
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCantidad, [c = QPointer<QComboBox>(ui->cboProd)] { return c ? c->currentData().toInt() : 0; });
    markPercentBox(ui->txtDto, QStringLiteral("Descuento"), kDescuentoMaximo);
    markPercentBox(ui->txtBoni, QStringLiteral("Bonificación"), kBonificacionMaxima);
    markAmountBox(ui->Text1, QStringLiteral("Cantidad"));
    // Covers the children that exist at this point, so a widget created later needs its own
    // installEventFilter to get the Enter and focus rules in eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEnterAsTab(this);
    wireComboFilter(ui->cboProd);
    // Ties a button to a member function and runs it inside runGuarded, so every handler wired
    // this way has the same guard.
    auto on = [this](QPushButton* b, void (frmVentasCargarNotaPedidoEspecial::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { runGuarded([this, f] { (this->*f)(); }); });
    };
    on(ui->cmdGuardar, &frmVentasCargarNotaPedidoEspecial::cmdGuardar_Click);
    on(ui->Command1, &frmVentasCargarNotaPedidoEspecial::Command1_Click);
    on(ui->cmdEliminar, &frmVentasCargarNotaPedidoEspecial::cmdEliminar_Click);
    on(ui->cmdAgrContac, &frmVentasCargarNotaPedidoEspecial::cmdAgrContac_Click);
    on(ui->Command2, &frmVentasCargarNotaPedidoEspecial::Command2_Click);
    on(ui->cmdLimpiar, &frmVentasCargarNotaPedidoEspecial::initForm);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    // This signal also fires when code changes the index, so cboProd_Click can run in the middle
    // of another method. Methods that select a product and then fill boxes must write their own
    // values afterwards.
    connect(ui->cboProd, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { cboProd_Click(); }); });
}

// Defaulted here because deleting ui needs the complete generated Ui class, which this file
// includes.
frmVentasCargarNotaPedidoEspecial::~frmVentasCargarNotaPedidoEspecial() = default;

// Show events can come again, for instance after the window is hidden and shown. The flag is set
// before loading, so a later or nested show does not run initForm again and discard the lines
// being entered.
void frmVentasCargarNotaPedidoEspecial::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Runs on first show, from the clear button and after a new order is stored. Each run replaces the
// order object, so unsaved lines are dropped; in mode 2 the stored order is read again.
void frmVentasCargarNotaPedidoEspecial::initForm()
{
    applyUserSkin(this);
    // The grid is bound to this object a few lines below, so nothing may use productosModel() or
    // rsProductos between the two steps.
    m_pedido = std::make_unique<clsAppVentasNotaPedido>();
    ui->txtFecCrea->setText(formatDate(QDate::currentDate()));
    MainFunctions().llenacbo(ui->cboProd, QStringLiteral("getProductos"));
    m_pedido->IniciaGrillaProductosEspecial(ui->grdProductos);
    // The grid's discount follows the box's rule, in the cell delegate: below 0 or 100 or more is
    // refused in words as it is typed, the cell and the line keeping what they had.
    if (DocumentGridModel* m = m_pedido->productosModel()) m->setPercentLimit(QStringLiteral("Dto."), kDescuentoMaximo);
    // The model is wired here and not in the constructor because it is reached through the order
    // object, which each run replaces.
    if (DocumentGridModel* m = m_pedido->productosModel()) {
        // The check and the signal work as a pair: celdaAntes notes the line's amount before the
        // new value goes in, and celdaDespues uses that note to correct the subtotal.
        m->setCommitCheck([this](int row, const QString& f, const QVariant& v) { return celdaAntes(row, f, v); });
        connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& f) {
            runGuarded([&] { celdaDespues(row, f); });
        });
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row, const QString& c) {
            runGuarded([&] { botonGrilla(row, c); });
        });
    }
    ui->txtDto->setText(QStringLiteral("0"));
    // Mode 1 appends a line and mode 2 replaces row m_filaEditada. A reload empties the grid, so a
    // row index from before it must not survive.
    m_modoRenglon = 1;
    m_filaEditada = -1;
    // Mode 3 loads no lines, since deleting needs only intNotaPedidoId.
    switch (vAccion) {
    case 1:
        ui->txtTotal->setText(QStringLiteral("0"));
        break;
    case 2:
        cargarPedido();
        break;
    case 3:
        ui->cmdGuardar->setVisible(false);
        ui->cmdLimpiar->setVisible(false);
        ui->cmdEliminar->setVisible(true);
        break;
    default:
        break;
    }
}

// Edit mode: the stored order's name, bonus and lines.
void frmVentasCargarNotaPedidoEspecial::cargarPedido()
{
    const Recordset cab = CallProcedureRecordset(QStringLiteral("getVentasNotasDePedidosToEdit"), {intNotaPedidoId});
    // When the order is not found the grid stays empty, and guardar then refuses to store it for
    // lack of lines.
    if (cab.RecordCount() == 0) return;
    ui->txtNota->setText(columna(cab, QStringLiteral("odvNota")).toString());
    // Filled before the totals at the end of this method, because setTotalesFinal reads the bonus
    // from the box.
    ui->txtBoni->setText(CStr(dblVal(columna(cab, QStringLiteral("odvBonif")))));
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPedidoByPedidoId"), {intNotaPedidoId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int id = CLng(columna(rs, QStringLiteral("prdProductoId"), r));
        // The product is queried for its name alone. Price, commission, quantity and discount come
        // from the stored line, so a later change in the product does not alter the order.
        const Recordset p = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
        agregarRenglon(-1, id, columna(rs, QStringLiteral("codigo"), r).toString(), columna(p, QStringLiteral("prdNombre")).toString(),
                       dblVal(columna(rs, QStringLiteral("rovPrecio"), r)), dblVal(columna(rs, QStringLiteral("rovComision"), r)),
                       dblVal(columna(rs, QStringLiteral("rovCantidad"), r)), dblVal(columna(rs, QStringLiteral("rovDto"), r)));
    }
    // The subtotal box must be written first, because setTotalesFinal computes from its text.
    mostrarSubTotal();
    setTotalesFinal();
}

// Sees events of the child widgets before they do. Returning true swallows the event; returning
// false lets the widget handle it too.
bool frmVentasCargarNotaPedidoEspecial::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == ui->txtCod) {
            // A key that teclaDeCodigo does not accept is swallowed and never reaches the code
            // box.
            return !products::teclaDeCodigo(k);
        }
        if (o == ui->txtPrecioU || o == ui->txtComision || o == ui->txtCantidad || o == ui->txtDto || o == ui->txtBoni) {
            if (enter) {
                // Enter goes from price to commission, then quantity, then the add button, and
                // from discount straight to the add button. The bonus box has no successor, so its
                // Enter is passed on unhandled.
                QWidget* next = o == ui->txtPrecioU ? static_cast<QWidget*>(ui->txtComision)
                                : o == ui->txtComision ? static_cast<QWidget*>(ui->txtCantidad)
                                : o == ui->txtBoni ? nullptr : static_cast<QWidget*>(ui->cmdAgrContac);
                if (next) next->setFocus();
                return next != nullptr;
            }
            // Their keys are the number boxes' own rule's (a key that cannot make a number is
            // refused in words, a full stop is the decimal comma).
        }
        // Moves the order's current line on and still returns false, so the grid handles the Enter
        // as well.
        if (o == ui->grdProductos && enter) {
            m_pedido->movenext();
            return false;
        }
    } else if (e->type() == QEvent::FocusOut) {
        if (o == ui->txtCod) runGuarded([this] { txtCod_LostFocus(); });
        // What is not a number was refused by the box's rule (this leave never comes); a blank box reads 0.
        auto* box = qobject_cast<QLineEdit*>(o);
        if (box && (box == ui->txtPrecioU || box == ui->txtComision || box == ui->txtCantidad || box == ui->txtDto
                    || box == ui->txtBoni || box == ui->Text1))
            MainFunctions().setTxtNumber_LostFocus(box);
        // Runs after the box has been normalised above, so the final amount is computed from the
        // cleaned bonus.
        if (o == ui->txtBoni) setTotalesFinal();
    } else if (e->type() == QEvent::FocusIn) {
        // Queued, because a mouse click gives focus first and then places the cursor, which would
        // undo a selection made immediately. Code is left out, so its text is not selected on
        // entry.
        if (auto* box = qobject_cast<QLineEdit*>(o); box && box != ui->txtCod)
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(o, e);
}

// Looks up the typed code when the box is left. A blank or unknown code changes nothing, so the
// product chosen before stays.
void frmVentasCargarNotaPedidoEspecial::txtCod_LostFocus()
{
    if (ui->txtCod->text().isEmpty()) return;
    const Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    if (rs.RecordCount() == 0) return;
    // The product the line already holds: the price and commission typed over its own stay.
    if (products::esProductoCargado(rs, ui->cboProd->currentIndex() < 0 ? 0 : ui->cboProd->currentData().toInt())) return;
    // Selecting the product comes first because a change of index runs cboProd_Click, which
    // rewrites the code and commission. The price is not set there, so it is filled from the
    // lookup here.
    MainFunctions().setComboBox(ui->cboProd, CLng(columna(rs, QStringLiteral("prdProductoId"))));
    ui->txtPrecioU->setText(CStr(dblVal(columna(rs, QStringLiteral("prdPrecio")))));
    ui->txtComision->setText(CStr(dblVal(columna(rs, QStringLiteral("prdComision")))));
}

// Fills the code, commission and txtCant from the chosen product, and does nothing for index -1,
// the state after a line is added. The price box is left alone.
void frmVentasCargarNotaPedidoEspecial::cboProd_Click()
{
    if (ui->cboProd->currentIndex() < 0) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {ui->cboProd->currentData().toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(columna(rs, QStringLiteral("codigo")).toString()));
    ui->txtComision->setText(CStr(dblVal(columna(rs, QStringLiteral("prdComision")))));
    // txtCant shows the product's own prdCantidad; the quantity of the line being entered is in
    // txtCantidad.
    ui->txtCant->setText(columna(rs, QStringLiteral("prdCantidad")).toString());
}

// Writes a line into row `row` (appends when -1) and keeps the subtotal as the sum of "Precio".
void frmVentasCargarNotaPedidoEspecial::agregarRenglon(int row, int productoId, const QString& codigo, const QString& nombre,
                                                       double precio, double comision, double cantidad, double dto)
{
    Recordset& rs = *m_pedido->rsProductos;
    if (row < 0) {
        // The new row starts with a null in every column, so the row exists before the fields are
        // set by name.
        QVariantList vacia;
        for (int c = 0; c < rs.fieldCount(); ++c) vacia << QVariant();
        rs.appendRow(vacia);
        row = rs.RecordCount() - 1;
    } else {
        // The old amount must leave the subtotal before the row is overwritten, because it is read
        // from the cell itself.
        m_pedido->odvMonto -= dblVal(columna(rs, QStringLiteral("Precio"), row));
    }
    auto poner = [&](const char* f, const QVariant& v) { rs.setAt(row, rs.fieldIndex(QLatin1String(f)), v); };
    poner("ID", productoId);
    poner("Codigo", codigo);
    poner("Descripcion", nombre.trimmed());
    poner("Precio U", QVariant::fromValue(Currency::fromDouble(precio)));
    poner("Comision", QVariant::fromValue(Currency::fromDouble(comision)));
    poner("Cantidad", cantidad);
    poner("Dto.", QVariant::fromValue(Currency::fromDouble(dto)));
    poner("IdRengNP", 0);
    // Makes the written line the current one of the recordset.
    rs.Move(row);
    // Has to come before the addition below, since it is what computes the line's "Precio".
    setTotales(row);
    m_pedido->odvMonto += dblVal(columna(rs, QStringLiteral("Precio"), row));
    if (DocumentGridModel* m = m_pedido->productosModel()) m->refresh();
}

// Recomputes the two derived cells of one line from its quantity, unit price and discount. It does
// not touch odvMonto, so the caller must take out the old "Precio" and add the new one.
void frmVentasCargarNotaPedidoEspecial::setTotales(int row)
{
    Recordset& rs = *m_pedido->rsProductos;
    if (row < 0 || row >= rs.RecordCount()) return;
    // The order's chain, as the server stores the line: the unit price less the discount to the
    // cent, times the quantity to the cent ("Sub. Total" is the quantity times the unit price).
    const int d = decimales();
    const Currency cant = Currency::fromDouble(dblVal(columna(rs, QStringLiteral("Cantidad"), row)));
    const Currency precioU = Currency::fromDouble(dblVal(columna(rs, QStringLiteral("Precio U"), row)));
    const Currency dto = Currency::fromDouble(dblVal(columna(rs, QStringLiteral("Dto."), row)));
    const Currency sub = RenglonCadena::importe(cant, precioU);
    // Discounting the unit price first matters for the cents: 100 units at 9.99 less 5% give
    // 9.4905, rounded to 9.49, and so 949.00, whereas 5% off the 999.00 total would give 949.05.
    const Currency precio = RenglonCadena::conRecargo(cant, precioU, dto, {}, {}, {}).subTotal;
    rs.setAt(row, rs.fieldIndex(QStringLiteral("Sub. Total")), formatNumber(sub, d));
    rs.setAt(row, rs.fieldIndex(QStringLiteral("Precio")), formatNumber(precio, d));
}

// Works from the boxes and not from the order object: a subtotal of 1000 with a bonus of 10 gives
// 1000 - 1000 * 10 / 100 = 900.
void frmVentasCargarNotaPedidoEspecial::setTotalesFinal()
{
    const double sub = numero(ui->txtTotal->text());
    const double bon = numero(ui->txtBoni->text());
    ui->txtMonto->setText(formatNumber(sub - sub * bon / 100.0, decimales()));
}

// setTotalesFinal reads this box back, so call this one first whenever odvMonto has changed.
void frmVentasCargarNotaPedidoEspecial::mostrarSubTotal() { ui->txtTotal->setText(CStr(m_pedido->odvMonto)); }

// Adds the line in the boxes, or replaces the one taken for editing. All checks come before any
// change, so a refusal leaves the boxes, the lines and the edit state as they were.
void frmVentasCargarNotaPedidoEspecial::cmdAgrContac_Click()
{
    auto& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboProd, QStringLiteral("Articulo"))) return;
    if (!mf.ValidarTxt(ui->txtCantidad, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->txtCantidad)) return;
    // A line is its quantity times its price as the boxes hold them now: a line without either
    // is refused in words, never added at 0,00.
    double cantidad = 0;
    if (!readNumberBox(ui->txtCantidad, &cantidad, QStringLiteral("Cantidad"))) return;
    if (cantidad <= 0) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        ui->txtCantidad->setFocus();
        return;
    }
    Currency precioU;
    if (!readAmountBox(ui->txtPrecioU, &precioU, QStringLiteral("Precio U"))) return;
    if (precioU <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        ui->txtPrecioU->setFocus();
        return;
    }
    double dto = 0;
    if (!readNumberBox(ui->txtDto, &dto, QStringLiteral("Descuento"))) return;
    const int id = ui->cboProd->currentData().toInt();
    int fila = -1;
    // A product may appear on one line only, so a second entry is refused and not added to the
    // first quantity.
    if (m_modoRenglon == 1) {
        if (m_pedido->getExistProducById(id)) {
            MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
            return;
        }
    } else {
        // The line taken with "E" is replaced, unless another line already holds the product.
        const Recordset& rs = *m_pedido->rsProductos;
        // The edited row is skipped, otherwise changing just its quantity would be refused as a
        // duplicate of itself.
        for (int r = 0; r < rs.RecordCount(); ++r)
            if (r != m_filaEditada && CLng(columna(rs, QStringLiteral("ID"), r)) == id) {
                MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
                return;
            }
        fila = m_filaEditada;
        // Back to append mode only once the duplicate check has passed; after a refusal the next
        // press still replaces the same row.
        m_modoRenglon = 1;
        m_filaEditada = -1;
    }
    agregarRenglon(fila, id, ui->txtCod->text(), ui->cboProd->currentText(), precioU.toDouble(),
                   numero(ui->txtComision->text()), cantidad, dto);
    ui->txtCod->clear();
    ui->txtCantidad->clear();
    ui->txtComision->clear();
    // Emptying the combo is not a choice of product, so its change signal is held back.
    ui->cboProd->blockSignals(true);
    ui->cboProd->setCurrentIndex(-1);
    ui->cboProd->blockSignals(false);
    for (QLineEdit* t : {ui->txtPrecioU, ui->txtDto, ui->txtCant}) t->setText(QStringLiteral("0"));
    ui->txtCod->setFocus();
    mostrarSubTotal();
    setTotalesFinal();
}

// After confirmation, adds a line for each catalogue product not yet in the order, all with the
// quantity in Text1 and no discount. An invalid quantity leaves the order unchanged.
void frmVentasCargarNotaPedidoEspecial::Command2_Click()
{
    if (MsgBox(QStringLiteral("Desea Incluir todos los productos de catálogo?"), vbOKCancel | vbQuestion) == vbOK) {
        double cant = 0;
        if (!parseNumber(ui->Text1->text(), &cant) || cant <= 0) {
            MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
            return;
        }
        const WaitCursor espera;
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getAllProductos"));
        const Recordset& lineas = *m_pedido->rsProductos;
        // The ids are gathered once, so each catalogue product needs a single lookup and not a
        // scan of all the lines.
        QSet<int> ya;
        for (int r = 0; r < lineas.RecordCount(); ++r) ya.insert(CLng(columna(lineas, QStringLiteral("ID"), r)));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const int id = CLng(columna(rs, QStringLiteral("prdProductoId"), r));
            if (ya.contains(id)) continue; // a product keeps the line it already has
            // The lines take the product's present price and commission, and agregarRenglon adds
            // each one to odvMonto as it goes.
            agregarRenglon(-1, id, columna(rs, QStringLiteral("codigo"), r).toString(),
                           columna(rs, QStringLiteral("prdNombre"), r).toString(), dblVal(columna(rs, QStringLiteral("prdPrecio"), r)),
                           dblVal(columna(rs, QStringLiteral("prdComision"), r)), cant, 0);
        }
    }
    ui->txtTotal->setText(formatNumber(m_pedido->odvMonto, decimales()));
    setTotalesFinal();
}

// Handles the two buttons of a grid row: "E" copies the line into the inputs for replacement and
// "B" removes it.
void frmVentasCargarNotaPedidoEspecial::botonGrilla(int row, const QString& caption)
{
    Recordset& rs = *m_pedido->rsProductos;
    if (row < 0 || row >= rs.RecordCount()) return;
    if (caption == QLatin1String("E")) {
        // The line goes into the inputs; "Cargar" then replaces it.
        MainFunctions().setComboBox(ui->cboProd, CLng(columna(rs, QStringLiteral("ID"), row)));
        // Written after the combo is set, because selecting the product can run cboProd_Click and
        // put the product's own commission over the line's.
        ui->txtCod->setText(columna(rs, QStringLiteral("Codigo"), row).toString());
        ui->txtPrecioU->setText(CStr(dblVal(columna(rs, QStringLiteral("Precio U"), row))));
        ui->txtComision->setText(CStr(dblVal(columna(rs, QStringLiteral("Comision"), row))));
        ui->txtCantidad->setText(CStr(dblVal(columna(rs, QStringLiteral("Cantidad"), row))));
        ui->txtDto->setText(CStr(dblVal(columna(rs, QStringLiteral("Dto."), row))));
        // The line stays in the grid and in the subtotal until the add button replaces it, so
        // giving up the edit loses nothing.
        m_modoRenglon = 2;
        m_filaEditada = row;
    } else if (caption == QLatin1String("B")) {
        // Read before removeRow, after which this index would point to the next line.
        m_pedido->odvMonto -= dblVal(columna(rs, QStringLiteral("Precio"), row));
        rs.removeRow(row);
        // With its row gone there is nothing left to replace, so the contents of the inputs would
        // now be added as a new line.
        if (m_filaEditada == row) {
            m_modoRenglon = 1;
            m_filaEditada = -1;
        } else if (m_filaEditada > row) {
            // Rows below the removed one move up: editing row 4 and removing row 1 leaves the
            // edited line at row 3.
            --m_filaEditada;
        }
        if (DocumentGridModel* m = m_pedido->productosModel()) m->refresh();
        mostrarSubTotal();
        setTotalesFinal();
    }
}

// Accepts every value and uses the check only for its timing, as the last moment when the line's
// previous amount can be read. The field does not matter, because the whole line is recomputed
// afterwards.
bool frmVentasCargarNotaPedidoEspecial::celdaAntes(int row, const QString& field, const QVariant& value)
{
    Q_UNUSED(field);
    Q_UNUSED(value);
    m_precioAntes = dblVal(columna(*m_pedido->rsProductos, QStringLiteral("Precio"), row));
    return true;
}

void frmVentasCargarNotaPedidoEspecial::celdaDespues(int row, const QString& field)
{
    Recordset& rs = *m_pedido->rsProductos;
    const int c = rs.fieldIndex(field);
    const QVariant v = rs.at(row, c);
    // The grid lets only numbers into its number cells (a text that is not one is refused in
    // words and the cell keeps its value); a typed number is kept as a number, a cell left blank as 0.
    if (v.typeId() == QMetaType::QString) rs.setAt(row, c, numero(v.toString()));
    // Refreshes "Precio" before it is added below.
    setTotales(row);
    // For example, with a subtotal of 500 and a line going from 180 to 270, the result is 500 -
    // 180 + 270 = 590, without adding up the other lines.
    m_pedido->odvMonto = m_pedido->odvMonto - m_precioAntes + dblVal(columna(rs, QStringLiteral("Precio"), row));
    if (DocumentGridModel* m = m_pedido->productosModel()) m->refresh();
    mostrarSubTotal();
    setTotalesFinal();
}

// Stores the order and returns true only when it was stored, with intNotaPedidoId then holding the
// returned id. Command1_Click relies on both to print.
bool frmVentasCargarNotaPedidoEspecial::guardar()
{
    auto& mf = MainFunctions();
    if (ui->txtNota->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar un nombre en el pedido"), vbInformation);
        return false;
    }
    if (m_pedido->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al pedido"), vbInformation);
        return false;
    }
    // Only entering and editing may store; any other vAccion stops here.
    if (vAccion != 1 && vAccion != 2) return false;
    double bonificacion = 0;
    if (!readNumberBox(ui->txtBoni, &bonificacion, QStringLiteral("Bonificación"))) return false;
    const int lista = CLng(mf.getValorParametro(QStringLiteral("ID_LISTA_PEDIDO_ESPECIAL")));
    // The lines as an order's lines.
    clsAppVentasNotaPedido orden;
    // This object exists only to carry lines in the ordinary order's layout, so it is set up
    // without a grid.
    orden.IniciaGrillaProductos(nullptr, 0);
    const Recordset& rs = *m_pedido->rsProductos;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const double cant = dblVal(columna(rs, QStringLiteral("Cantidad"), r));
        const int prod = CLng(columna(rs, QStringLiteral("ID"), r));
        const Currency precioU = Currency::fromDouble(dblVal(columna(rs, QStringLiteral("Precio U"), r)));
        const Currency dto = Currency::fromDouble(dblVal(columna(rs, QStringLiteral("Dto."), r)));
        // Stored as every order line: the chain's figures, the taxes of the product on the total.
        QList<Currency> tasas;
        // Tax rates are looked up per product at saving time; the grid has no column for them and
        // its amounts do not include them.
        for (double a : alicuotasProducto(prod, 1)) tasas << Currency::fromDouble(a);
        // The same chain as setTotales, now with the rates, so the stored line follows the same
        // rounding as the one on screen.
        const RenglonCadena::Renglon l = RenglonCadena::conRecargo(Currency::fromDouble(cant), precioU, dto, {}, {}, tasas);
        orden.addProducto(prod, columna(rs, QStringLiteral("Codigo"), r).toString(), precioU, dto, Currency(), Currency(),
                          l.neto, l.netoConImpuestos, Currency::fromDouble(dblVal(columna(rs, QStringLiteral("Comision"), r))),
                          cant, l.subTotal, l.total, 0, 0, 0, 1, 1, lista, Currency(), Currency(), 0, QString(), Currency(1));
    }
    int rta = 0;
    {
        // The inner block ends the wait cursor before any message box below appears.
        const WaitCursor espera;
        Currency bonif;
        parseAmount(ui->txtBoni->text(), &bonif);
        if (vAccion == 1)
            rta = orden.addNotaPedido(CLng(mf.getValorParametro(QStringLiteral("ID_VENDEDOR_PEDIDO_ESPECIAL"))), 1,
                                      QDate::currentDate(), bonif, Currency::fromDouble(orden.odvSubTotal),
                                      CLng(mf.getValorParametro(QStringLiteral("ID_TRANSPORTE_PEDIDO_ESPECIAL"))),
                                      ui->txtNota->text(), lista, 0, QString(), 0, CurrentSession().usuSucursal, 0, 0, 0);
        else
            rta = orden.updateNotaPedido(intNotaPedidoId, bonif.toDouble(), orden.odvSubTotal, ui->txtNota->text(), 0,
                                         QString(), lista);
    }
    // Zero is reported here, while a negative result returns false without a message from this
    // method.
    if (rta <= 0) {
        // Nothing stored: the name and the lines stay to be saved again.
        if (rta == 0) MsgBox(QStringLiteral("Error al cargar la nota de pedido"), vbCritical);
        return false;
    }
    // Set before the form is reset; initForm does not change it, so the id is still there for
    // printing.
    intNotaPedidoId = rta;
    if (vAccion == 1) {
        // The window stays open for another order, and initForm's new order object keeps the lines
        // just stored from being saved twice.
        withWaitCursor([&] {
            mf.LimpiaCtlForm(this);
            initForm();
        });
    } else {
        close();
    }
    return true;
}

void frmVentasCargarNotaPedidoEspecial::cmdGuardar_Click() { guardar(); }

// Saves first and prints only what was stored. After a new order the form is already blank here,
// and after an edit close() has already been called, so the report depends on the id alone.
void frmVentasCargarNotaPedidoEspecial::Command1_Click()
{
    if (ui->txtNota->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar un nombre en el pedido"), vbInformation);
        return;
    }
    if (!guardar()) return;
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", intNotaPedidoId},
                                     {"strReportName", QStringLiteral("rptVentasOrdenDeVentaEspecial.rpt")},
                                     {"strDocumento", 4},
                                     {"strFormCaption", QStringLiteral("Nota de Pedido")}},
                                    WindowRegistry::Show::Modal);
}

// The message appears only when the deletion succeeded, but the window closes either way.
void frmVentasCargarNotaPedidoEspecial::cmdEliminar_Click()
{
    if (m_pedido->deleteNotaPedido(intNotaPedidoId)) MsgBox(QStringLiteral("Se ha eliminado la nota de pedido"), vbInformation);
    close();
}

} // namespace qv
