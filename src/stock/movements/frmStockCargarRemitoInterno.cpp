/*
 * Builds, changes or deletes a note that moves goods between two warehouses. The header is
 * confirmed and locked first, then lines are typed by hand or taken from a stock request. Lookups
 * by code, barcode or suggestion list, driven mostly by focus and key events in eventFilter, end
 * in ProductoId, from which agregarLinea adds a line to m_obj. That object holds the lines and
 * carries out the store, change or delete, and initForm replaces it, so a new note starts without
 * the old lines. vAccion and intRemitoId must be set before initForm runs, because it chooses the
 * buttons and loads the stored note from them.
 */
#include "stock/movements/frmStockCargarRemitoInterno.h"
#include "products/ProductCode.h"
#include "ui_frmStockCargarRemitoInterno.h"

#include "core/CantidadProducto.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "stock/ProductSearch.h"
#include "stock/StockGrid.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/clsAppStockRemitoInterno.h"

#include <QKeyEvent>
#include <QTimer>

namespace qv {

namespace {
// Reads a column of the first row as text. A column that is not in the result, or a result without
// rows, gives an empty string, so callers can fill a box without testing first.
QString texto(const Recordset& rs, const char* col)
{
    const int c = rs.fieldIndex(QLatin1String(col));
    return c < 0 || rs.RecordCount() == 0 ? QString() : CStr(rs.at(0, c));
}
// A zero timer runs f when control returns to the event loop, after the focus change in progress
// has finished. If ctx is destroyed before that, f is dropped, so its captured pointers are not
// used too late.
void later(QObject* ctx, std::function<void()> f) { QTimer::singleShot(0, ctx, std::move(f)); }
} // namespace

frmStockCargarRemitoInterno::frmStockCargarRemitoInterno(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockCargarRemitoInterno>())
{
    ui->setupUi(this);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    // The dialog deletes itself once closed, so callers must not keep a plain pointer to it past
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    // These widgets send their focus and key events to eventFilter, where the product lookups
    // start. A new search box needs to be added here as well as there.
    for (QWidget* c : std::initializer_list<QWidget*>{ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->txtCantidad, ui->cboProd})
        c->installEventFilter(this);
    // The quantity follows the product's rule: whole units unless it is sold by length.
    markProductQuantityBox(ui->txtCantidad, [this] { return ProductoId; });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarCabecera(); }); });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarLinea(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { pedidoStock(); }); });
    connect(ui->Command2, &QPushButton::clicked, ui->cboProd, &QWidget::hide);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarClick(false); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarClick(true); }); });
    connect(ui->cmdModificar, &QPushButton::clicked, this, [this] { runGuarded([this] { modificar(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { limpiar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // This signal fires for row changes made in code too, not just for the user's.
    // buscarCodigoBarras relies on that to load a product, and the list refills block the list's
    // signals to avoid it.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this] { runGuarded([this] { elegirDeLista(); }); });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        ui->txtProd->setText(it->text());
        ProductoId = it->data(Qt::UserRole).toInt();
        ui->cboProd->hide();
    });
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them, and deleting an incomplete type would not compile.
frmStockCargarRemitoInterno::~frmStockCargarRemitoInterno() = default;

int frmStockCargarRemitoInterno::origen() const { return MainFunctions().GetCboValor(ui->cboDepositoOrigen); }
int frmStockCargarRemitoInterno::destino() const { return MainFunctions().GetCboValor(ui->cboDepositoDestino); }

// Puts the form in its starting state for the current vAccion. It runs on load, after a new note
// is stored and from limpiar, so whatever must not carry over to the next note has to be reset
// here.
void frmStockCargarRemitoInterno::initForm()
{
    markEscapeGuardClean(this);
    // The header comes first: the product frame stays locked until confirmarCabecera accepts both
    // warehouses, or until mode 2 opens it below.
    ui->Frame1->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    m_obj = std::make_unique<clsAppStockRemitoInterno>();
    ui->txtFecha->setText(formatDate(QDate::currentDate()));
    MainFunctions().llenacbo(ui->cboDepositoOrigen, QStringLiteral("getStockDepositosBySucId"), QVariantList{CurrentSession().usuSucursal});
    MainFunctions().llenacbo(ui->cboDepositoDestino, QStringLiteral("getStockDepositos"));
    ProductoId = 0;
    // guardar passes this id to addRemito, so a value left from the previous note would tie the
    // next one to the same request.
    vPedidoStockId = 0;
    ui->cmdAgrContac->setEnabled(true);
    // The request search filters by destination, so its button waits until confirmarCabecera has
    // checked that warehouse.
    ui->Command3->setEnabled(false);
    ui->cboProd->hide();
    m_obj->IniciaGrillaProductos(ui->grdProductos);
    if (DocumentGridModel* m = m_obj->linesModel()) {
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row, const QString&) {
            runGuarded([this, row] {
                // deleteProducto takes no row, so the recordset is first moved to the line whose
                // button was clicked.
                m_obj->rsProductos->Move(row);
                m_obj->deleteProducto();
            });
        });
        // With a stock request, an emptied quantity is the line's requested one; a text that is no
        // number is refused as in every quantity cell, never read as some quantity.
        if (auto* lineas = qobject_cast<stock::LineGridModel*>(m))
            lineas->setBlankValue(QStringLiteral("Cant."), [this](int row) {
                // vPedidoStockId is read when a cell is emptied, not when this is set up, so a
                // request chosen later counts. Without a request the invalid QVariant offers no
                // replacement value.
                return vPedidoStockId != 0 ? m_obj->rsProductos->at(row, m_obj->rsProductos->fieldIndex(QStringLiteral("CantPedido")))
                                           : QVariant();
            });
        // A quantity of 0 or less is refused; with a stock request, no more than was pending.
        m->setCommitCheck([this](int row, const QString& field, const QVariant& v) {
            // Returning false refuses the edit. Just the quantity column is checked; edits in
            // other columns pass.
            if (field != QLatin1String("Cant.")) return true;
            const Currency q = CCur(v);
            if (q <= Currency()) {
                MsgBox(QStringLiteral("Cantidad debe ser mayor a 0(cero)"), vbCritical);
                return false;
            }
            if (vPedidoStockId != 0) {
                // A null pending quantity sets no upper limit. With 10 pending, 10 is accepted and
                // 11 is refused.
                const QVariant pend = m_obj->rsProductos->at(row, 5);
                if (!pend.isNull() && q > CCur(pend)) {
                    MsgBox(QStringLiteral("No puede entregar mayor cantidad a la solicitada"), vbCritical);
                    return false;
                }
            }
            return true;
        });
    }
    // Mode 1 offers both save buttons, mode 2 offers cmdModificar and the save-and-print button,
    // and mode 3 offers cmdEliminar alone among the buttons set here.
    const bool modo2 = vAccion == 2, modo3 = vAccion == 3;
    ui->cmdGuardar->setVisible(!modo2 && !modo3);
    ui->cmdModificar->setVisible(modo2);
    ui->Command1->setVisible(!modo3);
    ui->cmdLimpiar->setVisible(!modo3);
    ui->cmdEliminar->setVisible(modo3);
    // This comes after the combos are filled and the grid is prepared, since the stored note is
    // shown in those same controls. If the note is not found, the message appears and the header
    // is locked all the same.
    if (modo2 || modo3) {
        // The stored note is shown in both modes; mode 2 edits its lines, mode 3 only deletes.
        if (!m_obj->setFormToEdit(intRemitoId, ui->cboDepositoOrigen, ui->cboDepositoDestino, ui->txtFecha, ui->txtNota))
            MsgBox(QStringLiteral("El remito no existe"), vbExclamation);
        ui->Frame1->setEnabled(false);
        ui->frmProductos->setEnabled(modo2);
        if (modo2) {
            ui->cmdAgrContac->setEnabled(true);
            ui->Command3->setEnabled(false);
        }
    }
}

// Checks the header and then locks it, because the stock figures, the request search and the
// stored note all read the warehouses from these combos while lines are entered. limpiar unlocks
// it again by way of initForm.
void frmStockCargarRemitoInterno::confirmarCabecera()
{
    if (!MainFunctions().ValidarCbo(ui->cboDepositoOrigen, QStringLiteral("Origen"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboDepositoDestino, QStringLiteral("Destino"))) return;
    if (origen() == destino()) {
        MsgBox(QStringLiteral("El depósito origen no puede ser igual al depósito destino"), vbInformation);
        return;
    }
    ui->Frame1->setEnabled(false);
    ui->frmProductos->setEnabled(true);
    ui->txtCod->setFocus();
    // The request button opens up when the chosen destination has at least one pending request;
    // with a count of 0 it stays disabled.
    ui->Command3->setEnabled(m_obj->getTablerosPedidosQttyPendiente(destino()) > 0);
}

void frmStockCargarRemitoInterno::refrescarStock()
{
    // Both 0 (nothing chosen) and -1 (code not found) mean no product, so the boxes show zero
    // without asking the server.
    if (ProductoId <= 0) {
        for (QLineEdit* b : {ui->txtStockOrigen, ui->txtStockDestino, ui->txtStockTotal}) b->setText(QStringLiteral("0"));
        return;
    }
    // The figures in the system's number format, as the grids show quantities ("22.400,00").
    auto texto = [](const QVariant& v) { return Format(v, sessionAmountFormat()); };
    // Inside this method texto is the local number formatter, which hides the recordset helper of
    // the same name at the top of the file.
    ui->txtStockOrigen->setText(texto(m_obj->getExistenciaStock(origen(), ProductoId)));
    ui->txtStockDestino->setText(texto(m_obj->getExistenciaStock(destino(), ProductoId)));
    ui->txtStockTotal->setText(texto(m_obj->getExistenciaStockTotal(ProductoId)));
}

void frmStockCargarRemitoInterno::buscarCodigo()
{
    if (ui->txtCod->text().isEmpty()) {
        for (QLineEdit* b : {ui->txtStockOrigen, ui->txtStockDestino, ui->txtStockTotal}) b->setText(QStringLiteral("0"));
        return;
    }
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoAllByCod"));
    if (rs.RecordCount() > 0) {
        ProductoId = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))));
        ui->txtCant->setText(texto(rs, "prdCantidad"));
        // The name, then its pack size where the product has one.
        const QString pack = texto(rs, "prdCantidad").trimmed();
        // A pack size that is empty or reads as zero is left out of the name. For a product
        // "Cable", a size of "100" gives "Cable - 100", while "0" gives just "Cable".
        double n = 0;
        const bool sinPack = pack.isEmpty() || (parseNumber(pack, &n) && n == 0);
        ui->txtProd->setText(texto(rs, "prdNombre").trimmed() + (sinPack ? QString() : QStringLiteral(" - ") + pack));
    } else {
        // An unknown code must not leave the previous product selected. With -1, agregarLinea does
        // nothing and refrescarStock shows zeros.
        ProductoId = -1;
        ui->txtCant->clear();
        ui->txtProd->clear();
        ui->txtCod->clear();
    }
    refrescarStock();
}

void frmStockCargarRemitoInterno::buscarCodigoBarras()
{
    if (ui->txtBarCode->text().isEmpty()) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {ui->txtBarCode->text()});
    if (rs.RecordCount() == 0) {
        ui->txtCant->setText(QStringLiteral("0"));
        ui->txtBarCode->clear();
        // Focus is already moving to another widget at this point, so the return to the barcode
        // box is deferred until that move is over.
        later(ui->txtBarCode, [this] { ui->txtBarCode->setFocus(); });
        ui->cboProd->setCurrentRow(-1);
        ui->txtCod->clear();
        ui->txtCantidad->setText(QStringLiteral("0"));
        return;
    }
    const int id = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))));
    for (int i = 0; i < ui->cboProd->count(); ++i)
        if (ui->cboProd->item(i)->data(Qt::UserRole).toInt() == id) {
            // The row change fires currentRowChanged, and elegirDeLista then loads the product's
            // code, name and stock, so nothing more is done here.
            ui->cboProd->setCurrentRow(i);
            return;
        }
    // Not among the suggestions: the barcode's product is loaded all the same.
    Recordset p = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
    if (p.RecordCount() == 0) return;
    ProductoId = id;
    ui->txtCant->setText(texto(p, "prdCantidad"));
    ui->txtProd->setText(texto(p, "prdNombre"));
    ui->txtCod->setText(texto(p, "codigo"));
    refrescarStock();
}

void frmStockCargarRemitoInterno::elegirDeLista()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    // Setting the row to -1, as agregarLinea and a failed barcode search do, arrives here without
    // an item. The stock boxes go to zero and ProductoId is left as it is.
    if (!it) {
        for (QLineEdit* b : {ui->txtStockOrigen, ui->txtStockDestino, ui->txtStockTotal}) b->setText(QStringLiteral("0"));
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ProductoId = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))));
    ui->txtCant->setText(texto(rs, "prdCantidad"));
    ui->txtProd->setText(texto(rs, "prdNombre"));
    ui->txtCod->setText(texto(rs, "codigo"));
    refrescarStock();
}

// Refreshes the suggestions from the typed name once it has three characters or more. The flag is
// true for an Enter release and for focus entering the box, when the text may be a full product
// name rather than a typed fragment.
void frmStockCargarRemitoInterno::buscarNombre(bool enter)
{
    const QString t = ui->txtProd->text();
    if (t.size() > 2) {
        // Without the block, refilling the list could fire currentRowChanged, and elegirDeLista
        // would overwrite the name while it is being typed.
        const QSignalBlocker b(ui->cboProd);
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreSinServiciosLike"), QVariantList{0, t});
        ui->cboProd->setVisible(ui->cboProd->count() > 0);
    }
    if (!enter) {
        // Keeps the typed fragment so that agregarLinea can put it back after a line is added.
        // Clearing txtselec makes the next entry into the list start at its first row.
        ui->txtparcial->setText(t);
        ui->txtselec->clear();
    }
}

void frmStockCargarRemitoInterno::agregarLinea()
{
    // Covers 0 and -1, so the button does nothing until a lookup has found a product.
    if (ProductoId <= 0) return;
    if (!MainFunctions().ValidarTxt(ui->txtCantidad, QStringLiteral("Cantidad"))) return;
    // The product's own quantity rule is checked before the general test below, which refuses
    // zero, negatives and text that is no number.
    if (!checkProductQuantityBox(ui->txtCantidad)) return;
    double cant = 0;
    if (!parseNumber(ui->txtCantidad->text(), &cant) || cant <= 0) {
        MsgBox(QStringLiteral("Cantidad debe ser mayor a 0(cero)"), vbCritical);
        ui->txtCantidad->setFocus();
        return;
    }
    m_obj->addProducto(ProductoId, ui->txtCod->text(), ui->txtProd->text(), cant, 0, Currency());
    for (QLineEdit* b : {ui->txtCod, ui->txtProd, ui->txtCodPrv, ui->txtBarCode, ui->txtCantidad}) b->clear();
    for (QLineEdit* b : {ui->txtCant, ui->txtStockOrigen, ui->txtStockDestino, ui->txtStockTotal}) b->setText(QStringLiteral("0"));
    ui->cboProd->setCurrentRow(-1);
    ui->cboProd->hide();
    ui->txtCod->setFocus();
    // Restores the last typed fragment, so another product from the same search can be picked
    // without typing it again. It has to follow the loop above, which clears this box.
    ui->txtProd->setText(ui->txtparcial->text());
}

// Lets the user pick a pending request for the destination and takes the lines from it. While a
// request is in use, adding lines by hand is disabled, and the quantity checks in initForm apply
// the pending limits.
void frmStockCargarRemitoInterno::pedidoStock()
{
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmTableroBuscarPedido"));
    if (!w) return;
    WindowRegistry::applySettings(w, {{"vAccion", 15}, {"vDepositoDestinoId", destino()}});
    const QVariant elegido = stock::showModalReading(w, "vPedidoId");
    // A dialog closed without a choice may give an invalid value, which counts as 0, meaning no
    // request.
    vPedidoStockId = elegido.isValid() ? elegido.toInt() : 0;
    // The earlier request is cleared before the outcome is examined, so its lines neither mix with
    // those of a new request nor remain after a cancelled search.
    m_obj->limpiarPedidoStock();
    if (vPedidoStockId > 0) {
        m_obj->setPedidoStock(vPedidoStockId);
        ui->cmdAgrContac->setEnabled(false);
    } else {
        vPedidoStockId = 0;
        ui->cmdAgrContac->setEnabled(true);
    }
}

int frmStockCargarRemitoInterno::guardar()
{
    if (m_obj->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un articulo al remito"), vbInformation);
        return 0;
    }
    if (!MainFunctions().ValidarCbo(ui->cboDepositoOrigen, QStringLiteral("Origen"))) return 0;
    if (!MainFunctions().ValidarCbo(ui->cboDepositoDestino, QStringLiteral("Destino"))) return 0;
    // The change sends the lines and the note text but no warehouses, in keeping with the locked
    // header of mode 2. A new note also carries the request id, which is 0 when the lines were
    // typed by hand.
    const int id = vAccion == 2 ? m_obj->updRemito(intRemitoId, ui->txtNota->text())
                                : m_obj->addRemito(origen(), destino(), ui->txtNota->text(), 0, vPedidoStockId);
    // The result is either the note's id or, at zero or below, a refusal code that mensaje turns
    // into text.
    if (id <= 0) {
        MsgBox(clsAppStockRemitoInterno::mensaje(id), vbCritical);
        return 0;
    }
    return id;
}

void frmStockCargarRemitoInterno::guardarClick(bool imprimir)
{
    const int id = guardar();
    if (id <= 0) return;
    MsgBox(QStringLiteral("Remito interno Nro %1 %2 correctamente").arg(id).arg(vAccion == 2 ? QStringLiteral("modificado")
                                                                                            : QStringLiteral("guardado")),
           vbInformation);
    // Captures id and imprimir by reference, so it has to run before this method returns.
    const auto imprimirRemito = [&] {
        if (!imprimir) return;
        stock::MovementReport r;
        r.reportName = QStringLiteral("rptStockRemitoInterno.rpt");
        r.caption = QStringLiteral("Remito Interno");
        r.id = id;
        stock::openMovementReport(r);
    };
    if (vAccion == 2) {
        imprimirRemito();
        close();
        return;
    }
    // The stored note leaves the screen before anything else talks to the server.
    MainFunctions().LimpiaCtlForm(this);
    // Printing uses the id obtained above, not the controls, which are already cleared. initForm
    // then gives the next note a fresh object and no request.
    runAfterSave(QStringLiteral("el remito interno Nro %1").arg(id), [&] {
        imprimirRemito();
        initForm();
    });
    ui->cboDepositoOrigen->setFocus();
}

// Takes the same updRemito path as guardar in mode 2, but prints nothing. A refusal leaves the
// window open with the edited lines.
void frmStockCargarRemitoInterno::modificar()
{
    if (m_obj->getQttyProducRows() == 0) {
        MsgBox(QStringLiteral("Ingrese algún producto al remito"), vbInformation);
        return;
    }
    const int id = m_obj->updRemito(intRemitoId, ui->txtNota->text());
    if (id <= 0) {
        MsgBox(clsAppStockRemitoInterno::mensaje(id), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Remito interno Nro %1 modificado correctamente").arg(id), vbInformation);
    close();
}

void frmStockCargarRemitoInterno::eliminar()
{
    const int rta = m_obj->deleteRemito(intRemitoId);
    if (rta > 0)
        MsgBox(QStringLiteral("El remito se eliminó correctamente"), vbInformation);
    else
        MsgBox(clsAppStockRemitoInterno::mensaje(rta), vbCritical);
    // The window closes after either answer; a refusal is shown first.
    close();
}

void frmStockCargarRemitoInterno::limpiar()
{
    // The wipe comes first because initForm then writes today's date and refills the combos. In
    // mode 2 it also loads the stored note again, so edits not yet stored are lost.
    MainFunctions().LimpiaCtlForm(this);
    initForm();
}

// Returning true swallows the event, while false lets the widget handle it as usual. Lookups
// started here go through runGuarded, as the button actions do.
bool frmStockCargarRemitoInterno::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->cboProd) {
        if (e->type() == QEvent::FocusIn && ui->cboProd->count() > 0) {
            bool ok = false;
            const int n = ui->txtselec->text().toInt(&ok);
            // Entering the list moves to the row after the one remembered in txtselec. With 5
            // rows, "2" selects row 3, while "4" or an empty text selects row 0.
            ui->cboProd->setCurrentRow(ok && n + 1 < ui->cboProd->count() ? n + 1 : 0);
        } else if (e->type() == QEvent::FocusOut && ui->cboProd->currentItem()
                   && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            // Leaving the list accepts the current row: its position, name and id are kept and the
            // quantity box gets the focus. A popup taking the focus is not a choice and is
            // ignored.
            ui->txtselec->setText(QString::number(ui->cboProd->currentRow()));
            ui->txtProd->setText(ui->cboProd->currentItem()->text());
            ProductoId = ui->cboProd->currentItem()->data(Qt::UserRole).toInt();
            ui->cboProd->hide();
            later(ui->txtCantidad, [this] { ui->txtCantidad->setFocus(); });
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    if (e->type() == QEvent::FocusIn) {
        // Deferred because a mouse click places the cursor after the focus arrives, which would
        // undo a selection made right now.
        later(box, [box] { box->selectAll(); });
        if (box == ui->txtProd) runGuarded([this] { buscarNombre(true); });
        if (box == ui->txtCantidad) ui->cboProd->hide();
    } else if (e->type() == QEvent::FocusOut) {
        // Opening a context menu also takes the focus. The user has not left the box then, so no
        // search runs and the quantity is not changed.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
        if (box == ui->txtCod) runGuarded([this] { buscarCodigo(); });
        else if (box == ui->txtBarCode) runGuarded([this] { buscarCodigoBarras(); });
        else if (box == ui->txtCantidad) {
            // What the rule refused never reaches here; a blank box or none of the product is one.
            double v = 0;
            // Zero and negative amounts are replaced as well: "0" becomes "1" on leaving the box.
            if (!parseNumber(box->text(), &v) || v <= 0) box->setText(QStringLiteral("1"));
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Down moves from the search text into the visible suggestions. The key is consumed so
        // that the box does not handle it too.
        if (k->key() == Qt::Key_Down && (box == ui->txtProd || box == ui->txtCodPrv) && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            return true;
        }
        const QString t = k->text();
        // Enter, Tab, Backspace and keys that produce no text, such as the arrows, must pass
        // through before the code filter below, or moving and deleting would depend on it.
        if (t.isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab
            || k->key() == Qt::Key_Backspace)
            return false;
        if (box == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                // In the code box Escape means the lines are finished: it goes to the save button
                // and is consumed here.
                ui->cmdGuardar->setFocus();
                return true;
            }
            // The result is inverted because true blocks the key: a key that teclaDeCodigo accepts
            // gives false and reaches the box.
            return !products::teclaDeCodigo(k);
        }
    } else if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The search result is just placed in the box; the product is looked up by buscarCodigo
        // when the box loses the focus.
        if (box == ui->txtCod && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2))
            runGuarded([this] { ui->txtCod->setText(stock::buscarProductoVenta(stock::listaBusquedaCompras(), 2)); });
        else if (box == ui->txtCodPrv && box->text().size() >= 2)
            runGuarded([this, box] {
                // Blocked for the same reason as in buscarNombre. This search starts at two
                // characters, the one by name at three.
                const QSignalBlocker b(ui->cboProd);
                MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{box->text()});
                ui->cboProd->setVisible(ui->cboProd->count() > 0);
            });
        else if (box == ui->txtProd)
            runGuarded([this, enter] { buscarNombre(enter); });
    }
    return false;
}

} // namespace qv
