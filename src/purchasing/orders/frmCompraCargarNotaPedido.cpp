/*
 * Gathers the lines of a pre-order and stores, changes or deletes it as one document. The boxes
 * show a line in the making, while ProductoId and ClienteID hold its real keys; the match lists
 * and the focus-out handlers behind eventFilter set those keys, and agregar turns them into a line
 * of m_orden. initForm runs on the first show and arranges the window by vAccion, so vAccion and
 * intNotaPedidoId must be set before that. guardar sends the lines, and guardarImprimir prints by
 * the id that guardar leaves in intNotaPedidoId.
 */
#include "purchasing/orders/frmCompraCargarNotaPedido.h"
#include "products/ProductCode.h"
#include "ui_frmCompraCargarNotaPedido.h"

#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "core/ListaRapida.h"
#include "stock/ProductSearch.h"

#include <QKeyEvent>

namespace qv {

namespace {
using products::teclaDeCodigo;
} // namespace

// Only wires the controls; nothing is loaded here because vAccion is set by the opener after
// construction. The data work waits for showEvent.
frmCompraCargarNotaPedido::frmCompraCargarNotaPedido(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraCargarNotaPedido>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    ui->cboProd->setVisible(false);
    ui->cboCliente->setVisible(false);
    ui->cmdEliminar->setVisible(false);
    ui->txtselec->setVisible(false);
    ui->txtparcial->setVisible(false);
    // These controls report focus and keys to eventFilter, which does the lookups on leaving a
    // box. A control missing from this list would have its branch there silently skipped.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtCod), static_cast<QWidget*>(ui->txtBarCode),
                       static_cast<QWidget*>(ui->txtCodPrv), static_cast<QWidget*>(ui->txtProd),
                       static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCliente),
                       static_cast<QWidget*>(ui->cboProd), static_cast<QWidget*>(ui->grdProductos),
                       static_cast<QWidget*>(ui->cboProveedor), static_cast<QWidget*>(ui->txtCantidad)})
        w->installEventFilter(this);
    wireTxtNumber(ui->txtCantidad);
    stock::attachProductSearchKeys(ui->txtCod, [] { return stock::listaBusquedaCompras(); }, 3);
    // Opens the product entry and locks the header part of a new pre-order, the reverse of what
    // initForm sets for vAccion 1.
    connect(ui->Command1, &QPushButton::clicked, this, [this] {
        ui->frmProductos->setEnabled(true);
        ui->fraDatosCliente->setEnabled(false);
    });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdGuardarImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarImprimir(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Qt runs slots in the order they were connected, so the form is already marked clean when
    // initForm starts over.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    // textEdited fires for typing but not for setText, so the boxes filled by code elsewhere in
    // the form do not start a search. Here one character is too little to search by; from two on,
    // the matches fill cboProd.
    connect(ui->txtCodPrv, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() < 2) return;
        runGuarded([&] { MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{t}); });
        ui->cboProd->setVisible(ui->cboProd->count() > 0);
    });
    connect(ui->txtProd, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarDescripcion(true); }); });
    // Row -1 comes from clearing the list or its selection: the product is then dropped (-1, which
    // agregar refuses) along with the suppliers offered for it.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) {
            runGuarded([this] { productoDeLista(false); });
        } else {
            ProductoId = -1;
            ui->cboProveedor->clear();
        }
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { productoDeLista(true); }); });
    // The customer of the line (optional): the list takes the one its selection reaches; the name
    // typed over, the line has none.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        // The item's UserRole data is the customer's id; the id box is rewritten from it so that
        // leaving the box later looks up the same customer.
        ClienteID = it->data(Qt::UserRole).toInt();
        ui->txtCodigo->setText(QString::number(ClienteID));
        ui->txtCliente->setText(it->text());
    }, [this] { ClienteID = 0; });
}

frmCompraCargarNotaPedido::~frmCompraCargarNotaPedido() = default;

// m_loaded keeps the set-up to the first show: a window hidden and shown again keeps the lines and
// text already entered.
void frmCompraCargarNotaPedido::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Starts the window over for the mode in vAccion. It runs on the first show, from "Cancelar" and
// after a new pre-order is stored, so it must leave nothing of the last document's product or
// lines behind.
void frmCompraCargarNotaPedido::initForm()
{
    applyUserSkin(this);
    // Replacing the order object destroys the previous one, and its lines with it. The grid and
    // the model's signal are therefore set up again just below, on the new object.
    m_orden = std::make_unique<clsAppComprasNotaPedido>();
    m_clientes = std::make_unique<clsAppClientesClientes>();
    m_orden->IniciaGrillaProductos(ui->grdProductos);
    connect(m_orden->lineModel(), &DocumentGridModel::buttonClicked, this, [this](int row) {
        // The delete call takes no row, so the recordset is first moved to the row whose button
        // was pressed; without the move another line could go.
        m_orden->getRSProductos()->Move(row);
        m_orden->delProductoPreNotaCompra();
    });
    ui->lbSolicitante->setText(QStringLiteral("Usuario: ") + CurrentSession().usuNomUsuario);
    ProductoId = 0;
    // A new pre-order offers none of the last one's product or customer matches.
    for (QListWidget* l : {ui->cboProd, ui->cboCliente}) {
        l->clear();
        l->setVisible(false);
    }
    // A new pre-order starts in the header with the products locked until Command1 opens them. A
    // stored one has its header locked, and its products open only for modifying.
    if (vAccion == 1) {
        ui->txtDate->setText(formatDate(QDate::currentDate()));
        ui->fraDatosCliente->setEnabled(true);
        ui->frmProductos->setEnabled(false);
    } else if (vAccion == 2 || vAccion == 3) {
        // The load fills the poc fields read just after it, so it has to come first.
        m_orden->loadPreNotaCompra(intNotaPedidoId, false);
        ui->txtMotivo->setText(m_orden->pocNotaMotivo);
        ui->txtNota->setPlainText(m_orden->pocNotaNota);
        ui->txtDate->setText(formatDate(m_orden->pocFecha));
        ui->fraDatosCliente->setEnabled(false);
        ui->frmProductos->setEnabled(vAccion == 2);
        // Deleting shows the document as it is stored: the saving and clearing buttons give way to
        // cmdEliminar.
        if (vAccion == 3) {
            ui->cmdGuardar->setVisible(false);
            ui->cmdLimpiar->setVisible(false);
            ui->cmdGuardarImprimir->setVisible(false);
            ui->cmdEliminar->setVisible(true);
        }
    }
}

// Fills cboProd from the words in txtProd, after at least four characters without the outer
// blanks.
void frmCompraCargarNotaPedido::buscarDescripcion(bool tecleado)
{
    const QString t = ui->txtProd->text();
    if (t.trimmed().size() < 4) return;
    // Up to three words parted by "+" are matched together: "cable + 2 + rojo" gives "cable", "2",
    // "rojo", and "cable" alone gives two empty words after it. With four parts or more there is
    // no new query and the list keeps its earlier matches.
    QStringList w = t.split(QLatin1Char('+'));
    if (w.size() <= 3) {
        for (QString& s : w) s = s.trimmed();
        while (w.size() < 3) w << QString();
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTres"), QVariantList{0, w[0], w[1], w[2]});
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
    // Only a typed text is the description as typed: entering the box searches again with what
    // it shows (perhaps the item chosen) and keeps both, so the list can go on from that item.
    if (!tecleado) return;
    // txtparcial holds the search text that agregar puts back after each line; the remembered row
    // in txtselec belongs to the old matches, so it is emptied.
    ui->txtparcial->setText(t);
    ui->txtselec->clear();
}

void frmCompraCargarNotaPedido::entrarEnLista()
{
    // The item after the one last left, when there is one; else the first.
    bool ok = false;
    // With "2" remembered and five items, row 3 is chosen. With "4", row 5 does not exist and the
    // choice returns to row 0, as it does when the box is empty and the conversion fails.
    const int ultimo = ui->txtselec->text().trimmed().toInt(&ok);
    ui->cboProd->setCurrentRow(ok && ultimo + 1 < ui->cboProd->count() ? ultimo + 1 : 0);
}

// Takes the list's current item as the line's product. A plain move through the list also loads
// the supplier's code and the suppliers; a double click (doble) puts the name in the box and
// closes the list, relying on the row change before it for the rest.
void frmCompraCargarNotaPedido::productoDeLista(bool doble)
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    const int id = it->data(Qt::UserRole).toInt();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
    // A product the server no longer returns leaves the boxes and ProductoId as they were.
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(rs["codigo"])).trimmed());
    ProductoId = CLng(rs["prdProductoId"]);
    ui->txtCantDESC->setText(CStr(QVariant::fromValue(m_clientes->getStockByProdID(id))));
    if (doble) {
        ui->txtProd->setText(it->text());
        ui->cboProd->setVisible(false);
        return;
    }
    ui->txtCodPrv->setText(CStr(rs["prpCodigoProveedor"]));
    // The combo is refilled with this product's suppliers before the one in the product's record
    // is selected, since only an entry already present can be chosen.
    MainFunctions().llenacbo(ui->cboProveedor, QStringLiteral("getProveedorByProductoID"), QVariantList{id});
    MainFunctions().setComboBox(ui->cboProveedor, CLng(rs["proProveedorId"]));
}

// Runs when the focus leaves txtCod. An unknown code changes neither ProductoId nor the
// description.
void frmCompraCargarNotaPedido::codigoSalio()
{
    // The box shows the product's code as the firm reads it ("FE0001", never the "FE1" it was
    // looked up by): the line carries what the box shows.
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ProductoId = CLng(rs["prdProductoId"]);
    ui->txtProd->setText(CStr(rs["prdNombre"]));
}

// Runs when the focus leaves the bar code box; a blank box or an unknown bar code leaves the
// line's product alone.
void frmCompraCargarNotaPedido::barcodeSalio()
{
    const QString t = ui->txtBarCode->text().trimmed();
    if (t.isEmpty()) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {t});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtProd->setText(CStr(rs["prdNombre"]));
    ProductoId = CLng(rs["prdProductoId"]);
    ui->txtCod->setText(CStr(rs["codigo"]));
}

// Settles the customer when the focus leaves txtCodigo: the id, the box and the name end up
// agreeing, with 0 and a blank name standing for no customer.
void frmCompraCargarNotaPedido::clienteSalio()
{
    const QString t = ui->txtCodigo->text().trimmed();
    QString nombre;
    // A code that is not a number or names no customer leaves the line without one (0).
    const int id = IsNumeric(t) ? clientePorCodigo(t, &nombre) : 0;
    if (id <= 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ClienteID = 0;
        ui->txtCliente->clear();
        return;
    }
    ClienteID = id;
    ui->txtCliente->setText(nombre.trimmed());
}

// Checks the boxes, adds the line to m_orden and readies the boxes for the next one. Each refusal
// returns before anything is changed, so the user can correct the entry and press again.
void frmCompraCargarNotaPedido::agregar()
{
    // The limit counts the lines already there: with a limit of 20, the twentieth is accepted and
    // the twenty-first refused.
    if (MainFunctions().getCantRengPedido() <= m_orden->getProductosCount()) {
        MsgBox(QStringLiteral("No se pueden cargar mas productos en este pedido, genere un nuevo pedido"), vbInformation);
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("Proveedor"))) return;
    if (!MainFunctions().ValidarTxt(ui->txtCantidad, QStringLiteral("Cantidad"))) return;
    Currency cant;
    if (!parseAmount(ui->txtCantidad->text(), &cant) || cant <= Currency()) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor a cero"), vbCritical);
        ui->txtCantidad->setFocus();
        return;
    }
    // Catches both 0 (nothing chosen since initForm) and -1 (the list's selection was cleared).
    if (ProductoId < 1) {
        MsgBox(QStringLiteral("Elija un producto"), vbCritical);
        return;
    }
    // A product may stand on one line only; a second entry is refused, not summed.
    if (m_orden->getExistProducById(ProductoId)) {
        MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbCritical);
        return;
    }
    m_orden->addProducto(ProductoId, ui->txtCod->text(), ui->txtCodPrv->text(), ui->txtProd->text(), ui->cboProveedor->currentText(),
                         cant, MainFunctions().GetCboValor(ui->cboProveedor), ClienteID, ui->txtCliente->text(), 0);
    ui->txtCod->clear();
    // Deselecting a chosen row runs the row-changed slot, which sets ProductoId to -1 and empties
    // cboProveedor. It must stay after addProducto, which reads both.
    ui->cboProd->setCurrentRow(-1);
    ui->txtCodPrv->clear();
    ui->txtCantidad->setText(QStringLiteral("0"));
    ui->txtCod->setFocus();
    ui->txtCodigo->setText(QStringLiteral("0"));
    ClienteID = 0;
    ui->txtCliente->clear();
    // The typed search text returns instead of the chosen name, so that going back to the
    // description repeats the search and entrarEnLista offers the item after the one just used.
    ui->txtProd->setText(ui->txtparcial->text());
}

// Stores the document by vAccion and returns true only when the server gave back a positive id. In
// any other mode than 1 or 2 nothing is sent.
bool frmCompraCargarNotaPedido::guardar()
{
    if (m_orden->getProductosCount() == 0) {
        MsgBox(QString::fromUtf8("Debe ingresar un artículo al pedido"), vbInformation);
        return false;
    }
    QDate fecha;
    if (!readDateBox(ui->txtDate, &fecha)) return false;
    int res = 0;
    if (vAccion == 1) res = m_orden->addPreNotaPedido(ui->txtMotivo->text(), ui->txtNota->toPlainText(), fecha);
    else if (vAccion == 2) res = m_orden->updPreNotaPedido(intNotaPedidoId, ui->txtMotivo->text(), ui->txtNota->toPlainText(), fecha);
    else return false;
    if (res <= 0) {
        // Only a positive id is a stored pre-order; the entries stay to be saved again.
        MsgBox(QStringLiteral("Error al guardar la pre nota de compra: ") + clsAppComprasNotaPedido::messageForCode(res), vbCritical);
        return false;
    }
    // Kept before the form is cleared or closed, because guardarImprimir reads it after this
    // method returns.
    intNotaPedidoId = res;
    if (vAccion == 1) {
        MainFunctions().LimpiaCtlForm(this);
        ui->txtNota->clear();
        ui->txtCantidad->setText(QStringLiteral("0"));
        ui->txtCodigo->setText(QStringLiteral("0"));
        runAfterSave(QStringLiteral("la pre nota de compra Nro %1").arg(res), [&] { initForm(); });
    } else {
        // WA_DeleteOnClose deletes the window later, from the event loop, so the caller can still
        // read intNotaPedidoId after this call.
        close();
    }
    return true;
}

// Prints only what was really stored: a refused or failed save ends here with its message already
// shown.
void frmCompraCargarNotaPedido::guardarImprimir()
{
    if (!guardar()) return;
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", intNotaPedidoId},
                                     {"strReportName", QStringLiteral("rptCompraPreOrdenDeCompra.rpt")}},
                                    WindowRegistry::Show::Modal);
}

// Deletes the stored pre-order in intNotaPedidoId; on a result of 0 or less the window stays open
// with the reason.
void frmCompraCargarNotaPedido::eliminar()
{
    const int res = m_orden->deletePreNota(intNotaPedidoId);
    if (res <= 0) {
        MsgBox(clsAppComprasNotaPedido::messageForCode(res), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Se ha eliminado la pre nota de pedido"), vbInformation);
    close();
}

// The form's keyboard and focus rules. Returning true swallows the event; the focus branches do
// their work and still let the control handle the event itself.
bool frmCompraCargarNotaPedido::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Entering the description runs its search again; the supplier and the quantity put the
        // product list away.
        if (o == ui->txtProd) runGuarded([this] { buscarDescripcion(false); });
        else if (o == ui->cboProd && ui->cboProd->count() > 0) runGuarded([this] { entrarEnLista(); });
        else if (o == ui->cboProveedor || o == ui->txtCantidad) ui->cboProd->setVisible(false);
    } else if (e->type() == QEvent::FocusOut) {
        runGuarded([this, o] {
            if (o == ui->txtCod) codigoSalio();
            else if (o == ui->txtBarCode) barcodeSalio();
            else if (o == ui->txtCodigo) clienteSalio();
            else if (o == ui->cboProd) {
                // The row left is remembered for entrarEnLista, and the item becomes the line's
                // product even if no key or double click confirmed it.
                if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                    ui->txtselec->setText(QString::number(ui->cboProd->currentRow()));
                    ui->txtProd->setText(it->text());
                    ProductoId = it->data(Qt::UserRole).toInt();
                }
                ui->cboProd->setVisible(false);
            }
        });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();  // entering the list chooses its item
            return true;
        }
        // The left arrow puts the list away but still moves the cursor in the box.
        if (o == ui->txtProd && k->key() == Qt::Key_Left) ui->cboProd->setVisible(false);
        // Enter takes the item and goes on to the supplier. It is swallowed even with no item
        // chosen, so it does not reach the list.
        if (o == ui->cboProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                ui->txtProd->setText(it->text());
                ProductoId = it->data(Qt::UserRole).toInt();
                ui->cboProd->setVisible(false);
                ui->cboProveedor->setFocus();
            }
            return true;
        }
        // A printable key in the list only returns the focus to the description; the character
        // itself is not passed on.
        if (o == ui->cboProd && !k->text().isEmpty() && k->text().at(0) >= QLatin1Char(' ')) {
            ui->txtProd->setFocus();
            return true;
        }
        if (o == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                ui->cmdGuardar->setFocus();
                return true;
            }
            // Keys that teclaDeCodigo does not accept are dropped before the code box sees them.
            if (!teclaDeCodigo(k)) return true;
        }
        if (o == ui->grdProductos && k->key() == Qt::Key_Delete) {
            m_orden->delProductoPreNotaCompra();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease && o == ui->txtCodigo && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // F1 in the customer code box opens the customer search; the id found arrives through the
        // callback, so ClienteID follows the boxes.
        runGuarded([this] { buscarClienteDesdeCajas(9, ui->txtCodigo, ui->txtCliente, [this](int id) { ClienteID = id; }); });
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
