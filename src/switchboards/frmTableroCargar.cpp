/*
 * Edits a switchboard job: its heading, its product lines and its other expenses. vAccion chooses
 * between a new job (1), editing (2), deleting (3) and confirming it into an invoice (7), and
 * initForm sets the window up for that mode. In a new job aceptarCabecera locks the heading and
 * opens the lines; ponerProducto and calcularRenglon fill the entry boxes, and agregarRenglon
 * moves them into m_tablero. m_tablero holds the lines and their sums, which setTotales shows
 * after a change. guardar reads amounts back from the boxes, so the boxes have to be current
 * before it stores them.
 */
#include "switchboards/frmTableroCargar.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/orders/LetrasCliente.h"
#include "ui_frmTableroCargar.h"

#include "core/CantidadProducto.h"
#include "core/Error.h"
#include "core/EscapeGuard.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "login/clsUsuario.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/stockpile/StockpileCommon.h"
#include "stock/ProductSearch.h"
#include "stock/StockGrid.h"
#include "switchboards/SwitchboardMath.h"
#include "switchboards/clsAppVentasTablero.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QShowEvent>

namespace qv {

namespace {
// A text that is no amount counts as zero, so sums always have a value. Where a wrong text must
// not pass as zero, as in agregarRenglon and guardar, readNumberBox is asked first.
Currency monto(const QLineEdit* box)
{
    Currency c;
    return parseAmount(box->text().trimmed(), &c) ? c : Currency();
}
// Tells a real zero from an unreadable text, which monto cannot: "0" is true here and "abc" is
// false, though monto gives zero for both.
bool esNumero(const QString& t)
{
    Currency c;
    return parseAmount(t.trimmed(), &c);
}
// Amounts and quantities in the boxes as in the grids: grouped, every stored decimal kept
// ("20.800,00", "12,1234"), so that reading a box back gives the same amount.
QString texto(Currency c) { return stock::gridNumberText(c); }
// Uses the session's number of decimals, unlike texto, which keeps the stored ones. Amounts read
// back from such a box are therefore the rounded ones.
QString conDecimales(Currency c) { return formatNumber(c, SessionSettings().CANT_DECIMALES, true); }
const QString kCero = QStringLiteral("0");

// Delete in a grid deletes its current row through the form.
class BorrarFila : public QObject {
public:
    // The parent owns the filter, so it lives as long as the window and the callback may keep a
    // pointer to that window.
    BorrarFila(QObject* parent, std::function<void(int)> borrar) : QObject(parent), m_borrar(std::move(borrar)) {}

protected:
    // Returning true swallows Delete once the row has been handed over. Other keys, and Delete
    // without a current row, go on to the grid.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete) return false;
        auto* grd = qobject_cast<QTableView*>(o);
        if (!grd || !grd->currentIndex().isValid()) return false;
        m_borrar(grd->currentIndex().row());
        return true;
    }

private:
    std::function<void(int)> m_borrar;
};

// Esc in a box of the line entry does the box's own work instead of closing the window.
class TeclaEsc : public QObject {
public:
    TeclaEsc(QObject* parent, std::function<void()> esc) : QObject(parent), m_esc(std::move(esc)) {}

protected:
    // The key must be swallowed: an Esc left unhandled reaches the QDialog, which rejects itself
    // on it.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
        m_esc();
        return true;
    }

private:
    std::function<void()> m_esc;
};
} // namespace

// Only wires the controls and loads no data. The mode and the job's id are properties set after
// construction, so reading them waits for initForm on the first show.
frmTableroCargar::frmTableroCargar(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmTableroCargar>())
{
    ui->setupUi(this);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    installEnterAsTab(this, true);
    // Hidden but in use: the text of txtparcial goes back into txtProd after a line is added or
    // the price list changes.
    ui->txtparcial->setVisible(false);
    ui->txtselec->setVisible(false);
    ui->cboCliente->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->claDate->setVisible(false);
    // The job's bonus reaches its invoice: 100 % or more would bill nothing or a negative amount,
    // so it is refused as the invoice window's bonus is.
    markPercentBox(ui->txtBoni, QStringLiteral("Bon."), QStringLiteral("La bonificación debe ser menor que 100"));
    markPercentBox(ui->TXTDTO, QStringLiteral("Dto."), QStringLiteral("El descuento debe ser menor que 100"));
    for (QLineEdit* b : {ui->txtBoni, ui->txtManoObra, ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec}) wireTxtNumber(b);
    // Whole units; a key that is not a digit is refused in words.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->TXTCANT, [this] { return m_productoId; });

    // The id is stored before cargarDatosCliente runs, because that method takes no argument and
    // reads m_clienteId.
    acopio::conectarCliente(this, ui->txtCodigo, ui->txtCliente, ui->cboCliente, ui->Command13, 9, [this](int id, bool) {
        m_clienteId = id;
        cargarDatosCliente();
    }, [this] { return m_clienteId; });
    acopio::conectarProducto(this, ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->cboProd,
                             [this](const acopio::Producto& p) {
                                 if (p.id < 0) return; // nothing found: the entry keeps its product
                                 // Remembered until the line is added: agregarRenglon then returns
                                 // the focus to the barcode box instead of the code box, ready for
                                 // the next reading.
                                 boolPorBarcode = p.origen == acopio::Origen::Barcode;
                                 ponerProducto(p.id, p.codigo, p.nombre);
                                 if (boolPorBarcode) ui->TXTCANT->setFocus();
                             }, 4, QString(), [this] { return m_productoId; });
    acopio::teclasListaProductos(this, ui->txtCodPrv, ui->txtProd, ui->cboProd, ui->txtparcial, ui->txtselec, ui->TXTCANT);
    // The list is asked for when the search needs it, not now, so it is the one selected at that
    // moment; -1 stands for no valid list.
    stock::attachProductSearchKeys(ui->txtCod, [this] {
        return MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista")) ? MainFunctions().GetCboValor(ui->cboLista) : -1;
    }, 4);
    // Leaving one of these boxes turns an unreadable text into 0 and recalculates the line, but
    // only with a product in the entry. The box is captured by value because the loop variable is
    // gone when the signal arrives.
    for (QLineEdit* b : {ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec, ui->TXTCANT})
        connect(b, &QLineEdit::editingFinished, this, [this, b] {
            if (!esNumero(b->text())) b->setText(kCero);
            if (m_productoId != -1) runGuarded([this] { calcularRenglon(); });
        });
    // The bonus applies to the job's sums and not to single lines, so only the totals are worked
    // out again.
    connect(ui->txtBoni, &QLineEdit::editingFinished, this, [this] {
        if (!esNumero(ui->txtBoni->text())) ui->txtBoni->setText(kCero);
        runGuarded([this] { setTotales(); });
    });
    connect(ui->txtManoObra, &QLineEdit::editingFinished, this, [this] {
        if (!esNumero(ui->txtManoObra->text())) ui->txtManoObra->setText(kCero);
    });
    connect(ui->txtCliBarcode, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { barcodeCliente(); }); });
    // A delivery date that cannot be read falls back to today on leaving the box.
    connect(ui->txtDate, &QLineEdit::editingFinished, this, [this] {
        QDate d;
        if (!parseDate(typedDateText(ui->txtDate->text()), &d)) ui->txtDate->setText(formatDate(QDate::currentDate()));
    });
    connect(ui->cmdDate, &QPushButton::clicked, this, [this] { ui->claDate->setVisible(!ui->claDate->isVisible()); });
    connect(ui->claDate, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtDate->setText(formatDate(d));
        ui->claDate->setVisible(false);
    });
    connect(ui->Command5, &QPushButton::clicked, this, [this] {
        if (m_clienteId > 0)
            runGuarded([this] { acopio::imprimir(m_clienteId, QStringLiteral("rptClientesFicha.rpt"), QStringLiteral("Ficha de Cliente")); });
    });
    // activated is sent only for a choice made by the user. When code sets the box, as
    // cambiarLista does to restore the old list, this handler does not run again.
    connect(ui->cboLista, qOverload<int>(&QComboBox::activated), this, [this] { runGuarded([this] { cambiarLista(); }); });
    connect(ui->grdProductos, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) runGuarded([this, i] { editarRenglon(i.row()); });
    });
    ui->grdProductos->installEventFilter(new BorrarFila(this, [this](int r) { runGuarded([this, r] { borrarRenglon(r); }); }));
    // Esc in the grid clears the entry (its stock figure stays) and goes back to the code box;
    // Esc in the code box goes to the grid.
    ui->grdProductos->installEventFilter(new TeclaEsc(this, [this] {
        // Taken beforehand because limpiarRenglon sets this box to 0.
        const QString stock = ui->txtCantDESC->text();
        limpiarRenglon();
        ui->txtCantDESC->setText(stock);
        ui->txtCod->setFocus();
    }));
    ui->txtCod->installEventFilter(new TeclaEsc(this, [this] { ui->grdProductos->setFocus(); }));
    ui->DataGrid1->installEventFilter(new BorrarFila(this, [this](int r) { runGuarded([this, r] { borrarOtroGasto(r); }); }));
    // The action is captured by value, since the parameter no longer exists when the button is
    // clicked.
    auto boton = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { runGuarded(f); });
    };
    boton(ui->Command4, [this] { aceptarCabecera(); });
    boton(ui->Command2, [this] { cargarOtroGasto(); });
    boton(ui->cmdAgrContac, [this] { agregarRenglon(); });
    boton(ui->cmdGuardar, [this] { guardar(false); });
    // Saves just as cmdGuardar does and then prints the job.
    boton(ui->Command1, [this] { guardar(true); });
    boton(ui->cmdEliminar, [this] { eliminar(); });
    boton(ui->cmdTransformar, [this] { confirmar(); });
    boton(ui->cmdLimpiar, [this] { initForm(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// A cell or box still being edited as the window goes commits nothing into it (core/WindowAlive.h).
frmTableroCargar::~frmTableroCargar() = default;

void frmTableroCargar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// The grid's layout is read and stored before the base class handles the closing.
void frmTableroCargar::closeEvent(QCloseEvent* e)
{
    QSettings s(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
    s.setValue(QStringLiteral("ConfigGrillas/ProductosPresupuesto"), MainFunctions().getDataGridConfig(ui->grdProductos));
    QDialog::closeEvent(e);
}

// Returns the window to the starting state of its mode. It runs on the first show, from cmdLimpiar
// and after a new job is stored, so a field that belongs to one job has to be reset here. In mode
// 2 clearing means reading the stored job again by intNotaPedidoId.
void frmTableroCargar::initForm()
{
    markEscapeGuardClean(this);
    WaitCursor wait;
    applyUserSkin(this);
    // While this is set cambiarLista does nothing. It is lifted once a stored job is loaded, or
    // for a new job when its heading is accepted.
    onLoad = true;
    // Replacing the object drops the lines and expenses not yet stored, so the grids are set up on
    // the new one right after.
    m_tablero = std::make_unique<clsAppVentasTablero>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    clsMainFunctions& f = MainFunctions();
    const QString hoy = formatDate(QDate::currentDate());
    ui->txtFecCrea->setText(hoy);
    ui->txtDate->setText(hoy);
    m_tablero->IniciaGrillaProductos(ui->grdProductos);
    m_tablero->IniciaGrillaOtrosGastos(ui->DataGrid1);
    // The model comes from the m_tablero just created, so the check and the connection have to be
    // made again on each set-up.
    if (DocumentGridModel* m = m_tablero->productosModel()) {
        // A line of an offer keeps its prices.
        m->setCommitCheck([this](int row, const QString&, const QVariant&) {
            // The check looks at the line's offer and not at the field: a line with offer id 0 may
            // be edited in the grid, while one with offer id 57 is refused in whichever column.
            const Recordset& rs = *m_tablero->rsProductos;
            return CLng(rs.at(row, rs.fieldIndex(QStringLiteral("ofpOfertaProductoId")))) == 0;
        });
        connect(m, &DocumentGridModel::cellCommitted, this,
                [this](int row, const QString& field) { runGuarded([this, row, field] { celdaEditada(row, field); }); });
    }
    f.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    f.llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    ui->txtOtrosGastos->setText(kCero);
    ui->txtManoObra->setText(kCero);
    f.setComboBox(ui->cboVendedor, 2);
    // Stands for no customer; aceptarCabecera goes no further while it holds.
    m_clienteId = -1;
    pofpOfertaProductoId = 0;
    intModoRenglon = 1;
    m_nroEditado = 0;
    limpiarRenglon();
    for (QLineEdit* b : {ui->txtCliente, ui->txtDireccion, ui->txtLocalidad}) b->clear();
    ui->fraDatosCliente->setEnabled(true);
    // Lines stay closed until the heading is accepted, so a customer, a name and a delivery date
    // exist before the first line of a new job.
    ui->frmProductos->setEnabled(false);
    ui->cboLista->setEnabled(true);
    setEstadoEditarPrecio(false);
    ui->cboTipoFactura->setVisible(false);
    ui->lblTipoFactura->setVisible(false);
    ui->cmdEliminar->setVisible(false);
    ui->cmdTransformar->setVisible(vAccion == 7);
    // Saving and clearing belong to new and edited jobs only; deleting and confirming have their
    // own single buttons.
    for (QWidget* b : {ui->cmdGuardar, ui->Command1, ui->cmdLimpiar}) b->setVisible(vAccion == 1 || vAccion == 2);
    if (vAccion == 1) {
        ui->txtTotalTotal->setText(kCero);
    } else if (vAccion == 2 || vAccion == 3 || vAccion == 7) {
        vListaId = 0;
        // Has to come before the boxes are filled, as they are copied from the fields of
        // m_tablero.
        m_tablero->load(intNotaPedidoId);
        m_clienteId = m_tablero->cliClienteId;
        ui->txtCodigo->setText(QString::number(m_clienteId));
        ui->txtCliente->setText(m_tablero->cliNombre);
        ui->txtNombreTablero->setText(m_tablero->talNombre);
        ui->txtDate->setText(formatDate(m_tablero->talFechaEntrega));
        ui->txtNota->setPlainText(m_tablero->talNota);
        // The sum of the other expenses is kept in talImporteManoObra. The box txtManoObra is
        // something else: the amount of the one expense being typed.
        ui->txtOtrosGastos->setText(texto(m_tablero->talImporteManoObra));
        ui->txtBoni->setText(texto(m_tablero->talBonif));
        // The job keeps its own salesman.
        if (m_tablero->venVendedorId > 0) f.setComboBox(ui->cboVendedor, m_tablero->venVendedorId);
        f.setComboBox(ui->cboLista, m_tablero->cloCatalogoId);
        if (vAccion == 7) {
            // The invoice types depend on the customer and the user, so they are read only after
            // m_clienteId holds the job's customer.
            f.llenacbo(ui->cboTipoFactura, QStringLiteral("getTipoFacturaByCliIDUsuId"),
                       QVariantList{m_clienteId, CurrentUser().usuUsuarioId});
            avisarSiSinLetra(ui->cboTipoFactura, m_clienteId);
            ui->cboTipoFactura->setVisible(true);
            ui->lblTipoFactura->setVisible(true);
        }
        m_tablero->setPedido(intNotaPedidoId, m_tablero->cloCatalogoId);
        ui->fraDatosCliente->setEnabled(false);
        // A job opened to be deleted or confirmed can be looked at but its lines cannot be
        // changed.
        ui->frmProductos->setEnabled(vAccion == 2);
        // A stored job does not go through aceptarCabecera, which loads the customer for a new
        // one, and prices and stock are asked of m_cliente.
        validarCliente();
        onLoad = false;
        ui->cmdEliminar->setVisible(vAccion == 3);
    }
    setTotales();
}

// Loads the customer into m_cliente and refuses nothing: with an id of 0 or less m_cliente simply
// stays as it was.
void frmTableroCargar::validarCliente()
{
    if (m_clienteId > 0) m_cliente->load(m_clienteId);
}

// The argument works as a lock: true makes the three boxes read-only and false opens them.
void frmTableroCargar::setEstadoEditarPrecio(bool pModifica)
{
    for (QLineEdit* b : {ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec}) b->setReadOnly(pModifica);
}

// Fills the heading from m_clienteId. With -1 only the code and the name are reset; seller,
// address, price list and bonus stay as they are. With a customer, the lists and the seller
// offered follow from the stored record.
void frmTableroCargar::cargarDatosCliente()
{
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(kCero);
        ui->txtCliente->clear();
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        auto v = [&](const char* n) { return rs.at(0, rs.fieldIndex(QLatin1String(n))); };
        clsMainFunctions& f = MainFunctions();
        // A customer without a listed seller leaves the box empty, never the last customer's.
        f.setComboBoxOrNone(ui->cboVendedor, v("venVendedorId"));
        if (!v("cliNombre").isNull()) ui->txtCliente->setText(CStr(v("cliNombre")));
        ui->txtDireccion->setText(v("cliDireccion").isNull() ? QString() : CStr(v("cliDireccion")));
        // Locality and province are joined, as in "Rosario - Santa Fe"; without a locality the box
        // is blank even if a province is stored.
        ui->txtLocalidad->setText(v("cliLocalidad").isNull() ? QString()
                                                              : CStr(v("cliLocalidad")).trimmed() + QStringLiteral(" - ") + CStr(v("Provincia")));
        // The box is refilled before a list is selected in it, because the lists on offer depend
        // on the customer and the user's seller.
        f.llenacbo(ui->cboLista, QStringLiteral("getCatalogosByCliIDVendId"), QVariantList{m_clienteId, CurrentUser().usuVendedor});
        const QVariant lista = v("cliListaPrecios");
        f.setComboBoxConCero(ui->cboLista, lista.isNull() ? 0 : CLng(lista));
        // Remembered as the current list, so that choosing the same one again is not taken by
        // cambiarLista for a change. A customer without a list leaves the former value.
        if (!lista.isNull()) vListaId = CLng(lista);
    }
    const QVariant bonif = m_cliente->getBonif(m_clienteId);
    // A customer without a bonus gets 0, not the bonus of the one shown before.
    ui->txtBoni->setText(bonif.isValid() && !bonif.isNull() ? texto(CCur(bonif)) : kCero);
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

// A product barcode read in the customer frame: the product of the line entry's list, at the
// barcode's price; an unknown barcode clears the line entry's product, price and quantity.
void frmTableroCargar::barcodeCliente()
{
    const QString t = ui->txtCliBarcode->text().trimmed();
    if (t.isEmpty()) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {t});
    if (rs.RecordCount() == 0) {
        ui->TXTCANT->setText(kCero);
        ui->txtBarCode->clear();
        ui->cboProd->setCurrentItem(nullptr);
        ui->TXTPRECIOU->setText(kCero);
        ui->txtCod->clear();
        ui->TXTDTO->setText(kCero);
        ui->txtRec->setText(kCero);
        return;
    }
    const int id = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))));
    // Looks for the product among the entries already in cboProd and stops at the first match.
    for (int i = 0; i < ui->cboProd->count(); ++i) {
        QListWidgetItem* it = ui->cboProd->item(i);
        if (it->data(Qt::UserRole).toInt() != id) continue;
        ui->cboProd->setCurrentItem(it);
        emit ui->cboProd->itemClicked(it); // taken as a click on the list
        break;
    }
    // Written after the click, since taking a product ends in setPrecio, which puts the list's
    // price into this same box.
    ui->TXTPRECIOU->setText(Format(rs.at(0, rs.fieldIndex(QStringLiteral("prdPrecio"))), sessionAmountFormat()));
    boolPorBarcode = true;
}

// Checks the customer, the job's name and the delivery date in that order and changes nothing
// until the three hold. Then the heading is locked and the line entry opened.
void frmTableroCargar::aceptarCabecera()
{
    if (m_clienteId == -1) return;
    if (!MainFunctions().ValidarTxt(ui->txtNombreTablero, QStringLiteral("Nombre"))) return;
    QDate d;
    if (!parseDate(typedDateText(ui->txtDate->text()), &d)) {
        MsgBox(QStringLiteral("Ingrese una fecha válida"), vbCritical);
        ui->txtDate->setFocus();
        return;
    }
    WaitCursor wait;
    validarCliente();
    ui->fraDatosCliente->setEnabled(false);
    ui->frmProductos->setEnabled(true);
    ui->txtCod->setFocus();
    // From here on a change of price list is taken as the user's and goes through cambiarLista.
    onLoad = false;
    // Emptied first, so offers read for an earlier customer do not stay among the new ones.
    m_ofertas.clear();
    m_cliente->loadOfertas(CurrentUser().usuVendedor, m_ofertas);
}

// Moves the whole job to another price list after asking. vListaId keeps the list in force, while
// the box already shows the new choice on entry, so each way out that does not change the list has
// to put the box back.
void frmTableroCargar::cambiarLista()
{
    clsMainFunctions& f = MainFunctions();
    const int nueva = f.GetCboValor(ui->cboLista);
    // Nothing to do during loading, without a list, or when the chosen list is the one in force:
    // with vListaId at 3, choosing 3 again asks nothing.
    if (onLoad || nueva == 0 || nueva == vListaId) return;
    if (MsgBox(QStringLiteral("Desea cambiar la lista de precios?"), vbYesNo) != vbYes) {
        f.setComboBoxConCero(ui->cboLista, vListaId);
        return;
    }
    try {
        WaitCursor wait;
        m_tablero->cambiarLista(nueva);
    } catch (const DbError&) {
        f.setComboBoxConCero(ui->cboLista, vListaId);
        // A database failure is passed on to the guarded caller once the box is restored; a
        // refusal, caught below, is told here and ends here.
        throw;
    } catch (const Error& e) {
        // Refused (a line has no price in the new list): the lines keep their prices, and so
        // does the list that prices the next ones.
        f.setComboBoxConCero(ui->cboLista, vListaId);
        MsgBox(e.description() + QStringLiteral(": el tablero sigue con la lista ") + ui->cboLista->currentText(), vbExclamation);
        return;
    }
    // Updated only after the lines were repriced, so a failure leaves it naming the former list.
    vListaId = nueva;
    // The product in the entry was priced with the former list, so it is dropped instead of being
    // added at that price.
    limpiarRenglon();
    ui->txtCod->setFocus();
    setTotales();
    ui->txtProd->setText(ui->txtparcial->text());
}

void frmTableroCargar::cargarOtroGasto()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarTxt(ui->txtOtrosDesc, QStringLiteral("Descripción")) || !f.ValidarTxt(ui->txtManoObra, QStringLiteral("Importe")))
        return;
    double importe = 0;
    // Called for its refusal only: the number it reads is not used, and the amount stored comes
    // from monto as an exact Currency.
    if (!readNumberBox(ui->txtManoObra, &importe)) return;
    m_tablero->addOtrosGastos(ui->txtOtrosDesc->text(), monto(ui->txtManoObra));
    ui->txtOtrosDesc->setFocus();
    // The sum is taken from m_tablero after the addition, so the box does not keep a count of its
    // own.
    ui->txtOtrosGastos->setText(texto(m_tablero->talImporteManoObra));
    widenColumnsToFit(ui->DataGrid1);
}

void frmTableroCargar::borrarOtroGasto(int row)
{
    RecordsetPtr rs = m_tablero->rsOtrosGastos;
    if (!rs || row < 0 || row >= rs->RecordCount()) return;
    // deleteOtrosGastos takes no row, so the recordset is first placed on the one to delete.
    rs->Move(row);
    m_tablero->deleteOtrosGastos();
    ui->txtOtrosGastos->setText(texto(m_tablero->talImporteManoObra));
    // Removed only after deleteOtrosGastos has worked on it as the current row; the grid is
    // refreshed last, when the data is final.
    rs->removeRow(row);
    if (DocumentGridModel* m = m_tablero->otrosGastosModel()) m->refresh();
}

// Shows the sums kept by m_tablero, with the bonus applied separately to the net amount and to the
// IVA. It changes none of the lines, so it can be called at any time after initForm has created
// m_tablero.
void frmTableroCargar::setTotales()
{
    if (ui->txtBoni->text().trimmed().isEmpty()) ui->txtBoni->setText(kCero);
    const Currency s = m_tablero->talImporteSinIva, i = m_tablero->talImporteIva;
    const Currency d = monto(ui->txtBoni);
    ui->txtSubTotal->setText(texto(s));
    ui->txtSubTotalTotal->setText(conDecimales(SwitchboardMath::conDescuento(s, d)));
    ui->txtTotalIvaTotal->setText(conDecimales(SwitchboardMath::conDescuento(i, d)));
    // Added from the two boxes as shown, not from the unrounded sums, so the total agrees with
    // what is on screen: 900,00 and 189,00 give 1.089,00.
    ui->txtTotalTotal->setText(texto(monto(ui->txtSubTotalTotal) + monto(ui->txtTotalIvaTotal)));
    // After every change of the lines: no code, rate or amount of them is cut ("FE00...", "1...").
    widenColumnsToFit(ui->grdProductos);
    widenColumnsToFit(ui->DataGrid1);
}

// Writes the price of the entry's product in the selected list, or 0 when either of them is
// missing. It does not recalculate the line; ponerProducto does that afterwards.
void frmTableroCargar::setPrecio()
{
    const int lista = MainFunctions().GetCboValor(ui->cboLista);
    ui->TXTPRECIOU->setText(ui->cboLista->currentIndex() < 0 || m_productoId < 0
                                ? kCero
                                : texto(m_cliente->getPreciosByLista(m_productoId, lista)));
}

void frmTableroCargar::ponerProducto(int id, const QString& codigo, const QString& nombre)
{
    // Set before the rest, because price, stock and calculation look the product up by this field.
    // An empty code or name leaves its box as typed.
    m_productoId = id;
    if (!codigo.isEmpty()) ui->txtCod->setText(codigo);
    if (!nombre.isEmpty()) ui->txtProd->setText(nombre);
    setPrecio();
    mostrarStock();
    // Comes last, since it needs the price that setPrecio has just written.
    calcularRenglon();
}

// The entry's product's stock at the clerk's branch, whichever way the product reached the entry.
void frmTableroCargar::mostrarStock()
{
    ui->txtCantDESC->setText(m_productoId < 0 ? kCero : texto(m_cliente->getStockByProdIDSucID(m_productoId, CurrentUser().usuSucursal)));
}

// Works out the entry line from price, Dto., Rec., quantity and the product's IVA rate, and leaves
// the results only in the boxes, where agregarRenglon picks them up. Without a product, or with an
// unreadable price, it returns and the amounts shown stay as they were.
void frmTableroCargar::calcularRenglon()
{
    if (m_productoId == -1 || !esNumero(ui->TXTPRECIOU->text())) return;
    if (ui->txtRec->text().trimmed().isEmpty()) ui->txtRec->setText(kCero);
    // The rate is asked for by product on each calculation; txtAlicIva only displays it and
    // carries it to the stored line.
    const Currency alic = m_tablero->getImpuestoByProdID(m_productoId);
    const SwitchboardMath::Linea l = SwitchboardMath::linea(monto(ui->TXTPRECIOU), monto(ui->TXTDTO), monto(ui->txtRec), alic,
                                                            monto(ui->TXTCANT).toDouble());
    ui->TXTPRECIODTOBONIVA->setText(texto(l.puConDto));
    ui->txtAlicIva->setText(texto(alic));
    // The two IVA amounts are shown with the session's decimals and the others with their stored
    // ones, and the line is stored from these boxes.
    ui->txtTotalIvaUnitario->setText(conDecimales(l.impIva));
    ui->txtPrecioUConImp->setText(texto(l.puConIva));
    ui->txtSubTotalSIva->setText(texto(l.sTotalSinIva));
    ui->txtTotalIva->setText(conDecimales(l.totalIva));
    ui->txtTotalReng->setText(texto(l.total));
}

// Empties the entry and returns it to adding. Setting texts from code does not send
// editingFinished, so no recalculation starts while the boxes are being zeroed.
void frmTableroCargar::limpiarRenglon()
{
    for (QLineEdit* b : {ui->txtProd, ui->txtCod, ui->txtBarCode, ui->txtCodPrv}) {
        b->setEnabled(true);
        b->clear();
    }
    ui->cboProd->setCurrentItem(nullptr);
    for (QLineEdit* b : {ui->TXTPRECIOU, ui->txtAlicIva, ui->txtTotalIvaUnitario, ui->txtPrecioUConImp, ui->txtSubTotalSIva,
                         ui->txtTotalIva, ui->txtCantDESC, ui->TXTPRECIODTOBONIVA, ui->txtTotalReng, ui->TXTDTO, ui->txtRec,
                         ui->TXTCANT})
        b->setText(kCero);
    // With -1 here calcularRenglon and agregarRenglon return at once, so an empty entry cannot
    // become a line.
    m_productoId = -1;
    // 1 adds a new line and 2 replaces the one whose number is in m_nroEditado; the two fields are
    // reset together.
    intModoRenglon = 1;
    m_nroEditado = 0;
    pofpOfertaProductoId = 0; // a cleared entry carries no offer line
}

// Moves the entry into the job, as a new line or in place of the one being edited. The checks run
// before m_tablero is touched, so a refusal leaves both the job and the entry as they were.
void frmTableroCargar::agregarRenglon()
{
    if (m_productoId == -1) return;
    clsMainFunctions& f = MainFunctions();
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una lista"), vbCritical);
        return;
    }
    if (!f.ValidarTxt(ui->TXTCANT, QStringLiteral("Cantidad")) || !f.ValidarTxt(ui->TXTPRECIOU, QStringLiteral("precio"))) return;
    if (!checkProductQuantityBox(ui->TXTCANT)) return;
    // What the line's boxes hold now, each under its rule: a text that is not a value is refused in
    // words, never added (a refused key gives the box back its value, read as shown).
    for (QLineEdit* b : {ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec, ui->TXTCANT}) {
        double leido = 0;
        if (!readNumberBox(b, &leido)) return;
    }
    // Recalculated so that the amounts match the boxes even if the last one changed has not lost
    // the focus yet. It also has to precede the test of the total.
    calcularRenglon();
    if (!(monto(ui->TXTPRECIOU) > Currency())) {
        ui->TXTPRECIOU->setFocus();
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        return;
    }
    if (!(monto(ui->TXTCANT) > Currency())) {
        ui->TXTCANT->setFocus();
        MsgBox(QStringLiteral("Cantidad debe ser mayor que cero"), vbInformation);
        return;
    }
    // Tested apart from price and quantity, because the total also depends on Dto. and Rec.
    if (!(monto(ui->txtTotalReng) > Currency())) {
        MsgBox(QStringLiteral("Precio total debe ser mayor a 0"), vbInformation);
        return;
    }
    const int lista = f.GetCboValor(ui->cboLista);
    const double cant = monto(ui->TXTCANT).toDouble();
    const Currency total = monto(ui->txtTotalReng);
    // The amounts passed are those on screen, so the line stored equals the line the user saw.
    if (intModoRenglon == 1) {
        m_tablero->addProducto(m_productoId, cant, ui->txtCod->text(), monto(ui->TXTPRECIOU), monto(ui->TXTDTO), monto(ui->txtRec),
                               monto(ui->TXTPRECIODTOBONIVA), total, monto(ui->txtAlicIva), monto(ui->txtTotalIvaUnitario),
                               monto(ui->txtPrecioUConImp), monto(ui->txtSubTotalSIva), monto(ui->txtTotalIva), total, lista,
                               Currency(), Currency(), 0, pofpOfertaProductoId, 0);
    } else if (m_nroEditado != 0) {
        // The line loaded for editing is the one replaced, wherever the grid stands now.
        m_tablero->updateRenglon(m_nroEditado, m_productoId, cant, monto(ui->TXTPRECIOU), monto(ui->TXTDTO), monto(ui->txtRec),
                                 monto(ui->TXTPRECIODTOBONIVA), monto(ui->txtAlicIva), monto(ui->txtTotalIvaUnitario),
                                 monto(ui->txtPrecioUConImp), monto(ui->txtSubTotalSIva), monto(ui->txtTotalIva), total, lista,
                                 pofpOfertaProductoId);
    }
    // Has to follow the storing, as it resets the product, the mode and the offer that the calls
    // above use.
    limpiarRenglon();
    setEstadoEditarPrecio(false);
    (boolPorBarcode ? ui->txtBarCode : ui->txtCod)->setFocus();
    setTotales();
    // limpiarRenglon has blanked the name; the partial search text is put back so the user can go
    // on with the same search.
    ui->txtProd->setText(ui->txtparcial->text());
}

// Copies a grid line into the entry and switches to replacing. The line itself stays in the job
// unchanged until agregarRenglon, so clearing the entry gives the edit up without loss.
void frmTableroCargar::editarRenglon(int row)
{
    const Recordset& rs = *m_tablero->rsProductos;
    if (row < 0 || row >= rs.RecordCount()) return;
    auto v = [&](const char* n) { return rs.at(row, rs.fieldIndex(QLatin1String(n))); };
    auto t = [&](const char* n) { return stock::gridNumberText(v(n)).toString(); };
    ui->txtProd->setText(v("Descripcion").toString());
    ui->txtCod->setText(v("Codigo").toString().trimmed());
    ui->TXTCANT->setText(CStr(v("Cant.")));
    ui->TXTDTO->setText(t("Dto."));
    ui->txtRec->setText(t("Rec."));
    ui->TXTPRECIODTOBONIVA->setText(t("PU Con Dto."));
    ui->txtAlicIva->setText(t("IVA"));
    ui->txtTotalIvaUnitario->setText(t("Imp. IVA"));
    ui->txtPrecioUConImp->setText(t("PU Con IVA."));
    ui->txtSubTotalSIva->setText(t("STotal Sin IVA."));
    ui->txtTotalIva->setText(t("Total Iva"));
    ui->txtTotalReng->setText(t("TOTAL"));
    pofpOfertaProductoId = CLng(v("ofpOfertaProductoId"));
    intModoRenglon = 2;
    // The line is remembered by its number and not by its row, so moving through the grid in the
    // meantime does not change which one is replaced.
    m_nroEditado = CLng(v("Nro."));
    // Set before the two calls below, which look up price and stock by it.
    m_productoId = CLng(v("ID"));
    setPrecio();
    mostrarStock();
}

// Deletes one line. The recordset is placed on the row first because delProducto takes no
// argument, the row leaves the recordset after that, and the totals follow last.
void frmTableroCargar::borrarRenglon(int row)
{
    RecordsetPtr rs = m_tablero->rsProductos;
    if (!rs || row < 0 || row >= rs->RecordCount()) return;
    rs->Move(row);
    m_tablero->delProducto();
    rs->removeRow(row);
    if (DocumentGridModel* m = m_tablero->productosModel()) m->refresh();
    setTotales();
}

// Runs after a cell of the grid was committed and brings the rest of the line, or the numbering,
// in step with it.
void frmTableroCargar::celdaEditada(int row, const QString& field)
{
    Recordset& rs = *m_tablero->rsProductos;
    if (row < 0 || row >= rs.RecordCount()) return;
    const int c = rs.fieldIndex(field);
    const QVariant val = rs.at(row, c);
    // An unreadable text becomes 0 before it is used: "abc" typed in "Dto." leaves the line with a
    // Dto. of 0 and is recalculated as such.
    if (val.typeId() == QMetaType::QString && !esNumero(val.toString())) rs.setAt(row, c, 0);
    if (field == QStringLiteral("Nro.")) {
        const QModelIndex cur = ui->grdProductos->currentIndex();
        m_tablero->reenumerarRenglones(false);
        // The current cell is put back after the renumbering, so the user stays where the number
        // was typed.
        if (cur.isValid()) ui->grdProductos->setCurrentIndex(cur);
        return;
    }
    // These four columns are the inputs of the line's amounts; other fields change no amount and
    // need no new totals.
    if (field == QStringLiteral("PU") || field == QStringLiteral("Dto.") || field == QStringLiteral("Rec.") || field == QStringLiteral("Cant.")) {
        m_tablero->recalcularRenglon(row, MainFunctions().GetCboValor(ui->cboLista));
        setTotales();
    }
}

// Stores the job as new or as changed, according to the mode, and prints it when asked. A new job
// leaves the window open and blank for the next one, while an edited one closes it.
void frmTableroCargar::guardar(bool imprimir)
{
    if (m_tablero->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al pedido"), vbInformation);
        return;
    }
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboLista, QStringLiteral("Lista"))) return;
    if (vAccion != 1 && vAccion != 2) return;
    // The totals stored are those of the lines and the "Bon." as they stand now.
    double bonif = 0;
    // Refuses an unreadable bonus, which monto would otherwise store as 0; the number read is not
    // used further.
    if (!readNumberBox(ui->txtBoni, &bonif)) return;
    setTotales();
    QDate entrega;
    parseDate(typedDateText(ui->txtDate->text()), &entrega);
    const int lista = ui->cboLista->currentIndex() < 0 ? 0 : f.GetCboValor(ui->cboLista);
    const int vendedor = ui->cboVendedor->currentIndex() < 0 ? 0 : f.GetCboValor(ui->cboVendedor);
    int res = 0;
    {
        WaitCursor wait;
        // Keeps cambiarLista quiet while the job is being stored.
        onLoad = true;
        // Gathers what both calls share: 0 the note, 1 the net sum before the bonus, 2 the bonus,
        // 3 the net sum after it, 4 the IVA after it and 5 the total. The order matters, as the
        // values are taken out by position and five of them have the same type.
        const auto args = std::make_tuple(ui->txtNota->toPlainText(), monto(ui->txtSubTotal), monto(ui->txtBoni),
                                          monto(ui->txtSubTotalTotal), monto(ui->txtTotalIvaTotal), monto(ui->txtTotalTotal));
        if (vAccion == 1)
            res = m_tablero->addPresupuesto(m_clienteId, QDate::currentDate(), entrega, std::get<0>(args), std::get<1>(args),
                                            std::get<2>(args), std::get<3>(args), std::get<4>(args), std::get<5>(args), lista,
                                            vendedor, QString(), ui->txtNombreTablero->text(), monto(ui->txtOtrosGastos));
        else
            res = m_tablero->updatePresupuesto(intNotaPedidoId, m_clienteId, QDate::currentDate(), entrega, std::get<0>(args),
                                               std::get<1>(args), std::get<2>(args), std::get<3>(args), std::get<4>(args),
                                               std::get<5>(args), lista, vendedor, QString(), ui->txtNombreTablero->text(),
                                               monto(ui->txtOtrosGastos));
        onLoad = false;
    }
    // A refused save has shown why; the job stays on the window and nothing is printed.
    if (res <= 0) return;
    intNotaPedidoId = res;
    MsgBox(QStringLiteral("Tablero Nro %1 guardado correctamente").arg(res), vbInformation);
    // Works with the id just returned and not with the window's fields, so it may run after the
    // window is closed or cleared.
    const auto imprimirTablero = [&] {
        if (imprimir) acopio::imprimir(res, QStringLiteral("rptTablerosTablero.rpt"), QStringLiteral("Tablero"), 0, 12);
    };
    if (vAccion != 1) {
        close();
        imprimirTablero();
        return;
    }
    f.LimpiaCtlForm(this);
    ui->txtNota->clear();
    // The set-up starts a new job before it reads its lists again.
    runAfterSave(QStringLiteral("el tablero Nro %1").arg(res), [&] {
        initForm();
        imprimirTablero();
    });
}

// Asks the server to delete the job and explains the answer: above 0 it is gone and the window
// closes, -20 is a missing right and -2 another branch. Any other value, 0 included, is told as a
// job no longer pending. The window stays open unless the job was deleted.
void frmTableroCargar::eliminar()
{
    int res = 0;
    {
        WaitCursor wait;
        res = m_tablero->deleteTablero(intNotaPedidoId);
    }
    if (res > 0) {
        MsgBox(QStringLiteral("Se ha eliminado el tablero"), vbInformation);
        close();
    } else if (res == -20) {
        MsgBox(QStringLiteral("No tiene permiso para realizar esta operación"), vbCritical);
    } else if (res == -2) {
        MsgBox(clsAppVentasTablero::mensajeOtraSucursal(), vbCritical);
    } else {
        MsgBox(QStringLiteral("El tablero ya no está pendiente y no se puede eliminar"), vbExclamation);
    }
}

// Confirms the job and issues its invoice. The checks come first, then a preview of the total for
// the question, and only a yes starts the confirmation.
void frmTableroCargar::confirmar()
{
    clsMainFunctions& f = MainFunctions();
    // The type and the list first: the question then always names the invoice it will issue.
    if (!f.ValidarCbo(ui->cboTipoFactura, QStringLiteral("Tipo de Factura"))) {
        ui->cboTipoFactura->setFocus();
        return;
    }
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo lista es obligatorio"), vbCritical);
        return;
    }
    // A stored bonus out of range is said before the question: nothing is billed with it.
    if (const QString b = clsAppVentasTablero::bonificacionInvalida(intNotaPedidoId); !b.isEmpty()) {
        MsgBox(b, vbCritical);
        return;
    }
    // The question names the invoice the confirmation will issue: its type (the letter) and the
    // total it will bill, the customer's perception included, as the confirmation builds it.
    QString pregunta = QStringLiteral("Desea confirmar este tablero?");
    // Filled by facturaConfirmacion; when it returns false the question is asked without type or
    // amounts. With a total of 1240 and a perception of 30, the text gives 1240 and says that 30
    // of it is perception.
    Currency total, percepcion;
    {
        WaitCursor wait;
        if (m_tablero->facturaConfirmacion(intNotaPedidoId, f.GetCboValor(ui->cboTipoFactura), f.GetCboValor(ui->cboLista),
                                           &total, &percepcion))
            pregunta += QStringLiteral("\nSe emitirá %1 por $ %2%3")
                            .arg(ui->cboTipoFactura->currentText(), formatNumber(total, 2),
                                 percepcion.isZero() ? QString()
                                                     : QStringLiteral(" (incluye percepción IIBB $ %1)").arg(formatNumber(percepcion, 2)));
    }
    // An answer other than yes leaves the job as it was, since up to here only the preview was
    // worked out.
    if (MsgBox(pregunta, vbYesNo + vbQuestion) != vbYes) return;
    int res = 0;
    {
        WaitCursor wait;
        // Type and list are read from the same boxes as in the preview, so the invoice is
        // requested with the values the question was built from.
        res = m_tablero->setPresupuestoToPedido(intNotaPedidoId, f.GetCboValor(ui->cboTipoFactura), f.GetCboValor(ui->cboLista));
    }
    // With a result of 0 or less the window stays open with the job still on it.
    if (res > 0) {
        // The confirmation's own words, then what it stored, with the perception its total
        // carries beyond the job's amount.
        const QString percepcion = m_tablero->percepcionConfirmacion.isZero()
                                       ? QString()
                                       : QStringLiteral(" (incluye percepción IIBB $ %1)")
                                             .arg(formatNumber(m_tablero->percepcionConfirmacion, 2));
        // The confirmed job leaves the screen before the invoice's number is read back: a
        // connection lost there cannot leave it to be confirmed a second time.
        const int tablero = intNotaPedidoId, factura = m_tablero->intFacturaConfirmacion;
        close();
        runAfterSave(QStringLiteral("la confirmación del tablero Nro %1").arg(tablero), [&] {
            MsgBox(QStringLiteral("Tablero confirmado correctamente\nTablero Nro %1: factura %2%3, pendiente de imprimir")
                       .arg(tablero)
                       .arg(clsAppVentasFactura::nombreFactura(factura), percepcion),
                   vbInformation);
        });
    }
}

} // namespace qv
