/*
 * Drives the entry window of a supplier's purchase credit note, where a new note is typed, priced
 * and stored, or a stored one is shown to be deleted. Widgets are wired in the constructor, but
 * data loads in initForm, which runs on the first show and again after a cancel or a save. The
 * header is accepted first, and that unlocks the line strips; lines, discounts, surcharges and
 * taxes then go into the shared m_nota object, and recalcular brings its taxes, totals and grids
 * up to date after a change. The total is summed from the text boxes, so they are part of the
 * state and not just a display. guardar reads those same boxes, stores the note and starts a fresh
 * one.
 */
#include "purchasing/notes/frmCompraCargarNotaCredito.h"
#include "ui_frmCompraCargarNotaCredito.h"
#include "purchasing/RenglonCompra.h"

#include "core/CantidadProducto.h"
#include "core/EscapeGuard.h"
#include "core/DocumentGridModel.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/InputBoxes.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/Numbers.h"
#include "core/SelectOnFocus.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/invoices/frmCompraBuscarFactura.h"
#include "purchasing/notes/NotasCompraComun.h"
#include "purchasing/notes/clsAppComprasNotaDeCredito.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>

namespace qv {

namespace {

// Text that is not a number, an empty box included, counts as 0, so the "<= 0" checks that use
// this also catch a box left blank.
double num(const QLineEdit* t) { return IsNumeric(t->text()) ? CDbl(t->text()) : 0.0; }
// The net price shows in the amount format too ("1.234,56"), and reads back as the same number.
QString dos(double v) { return formatNumber(v, 2, true); }
// An amount the clerk does not type shows grouped, "10.400,00".
QString importe(double v) { return formatNumber(v, 2); }

// Removes a grid's row by the button of its last column "B" (or the current row on Delete).
class QuitarFila : public QObject {
public:
    // The grid is the parent, so the grid deletes this object and the creator keeps no pointer.
    // Click and Delete key end in the same callback, which is expected to work on the grid's
    // current row.
    QuitarFila(QTableView* grd, std::function<void()> quitar) : QObject(grd), m_quitar(std::move(quitar))
    {
        grd->installEventFilter(this);
        QObject::connect(grd, &QTableView::clicked, grd, [this, grd](const QModelIndex& ix) {
            // The model is asked for at the moment of the click: these objects are built in the
            // constructor, before initForm has set the grids up, and initForm sets them up again
            // for a new note.
            const QAbstractItemModel* m = grd->model();
            if (!m || ix.column() != m->columnCount() - 1
                || m->headerData(ix.column(), Qt::Horizontal).toString() != QLatin1String("B"))
                return;
            // The clicked row is made current before the callback runs, because the callback finds
            // its row through filaActual, which reads the grid's current index.
            grd->setCurrentIndex(ix);
            runGuarded(m_quitar);
        });
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The cast to QKeyEvent is reached only once the type is known to be KeyPress. Returning
        // false leaves other events to the grid, so arrows and typing keep working.
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete) return false;
        runGuarded(m_quitar);
        // The key is swallowed, so the grid does not also act on Delete.
        return true;
    }

private:
    std::function<void()> m_quitar;
};


// Makes the grid's chosen row the table's current row.
void filaActual(QTableView* grd, const RecordsetPtr& rs)
{
    // The grid's row number is used as the record position, which holds as long as the grid lists
    // rows in recordset order. The delete methods of the note take no row argument, so this
    // position is how they learn which row was meant.
    if (rs && grd->currentIndex().isValid()) rs->Move(grd->currentIndex().row());
}

// The grids may hold either of two model classes, and each is redrawn in its own way: a
// RecordsetModel is given its own recordset again, a DocumentGridModel is told to refresh. A grid
// with no model yet is left alone, since both casts then give null.
void refrescar(QTableView* grd)
{
    if (auto* m = qobject_cast<RecordsetModel*>(grd->model())) m->setRecordset(m->recordset());
    else if (auto* d = qobject_cast<DocumentGridModel*>(grd->model())) d->refresh();
}

} // namespace

// Builds and wires the window but reads no data. The load waits for showEvent, so a mode or note
// id set between construction and the first show still counts. Handlers that use m_nota rely on
// initForm having created it.
frmCompraCargarNotaCredito::frmCompraCargarNotaCredito(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCompraCargarNotaCredito>())
{
    // Must come before the rest: the lines below use the widgets that this creates.
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // The line strip's boxes are wide enough for what they show: a product code, an amount, a
    // discount.
    {
        // Widths are measured from a sample text in the window's own font plus 12 pixels, so they
        // follow the font's size instead of being fixed. A longer format needs a longer sample
        // here.
        const QFontMetrics fm(font());
        const auto ancho = [&fm](const char* muestra) { return fm.horizontalAdvance(QLatin1String(muestra)) + 12; };
        for (QLineEdit* t : {ui->txtCod, ui->txtCodPrv}) t->setMinimumWidth(ancho("WW00000"));
        for (QLineEdit* t : {ui->txtPrecio, ui->txtPrecioU, ui->txtTotalRenglon}) t->setMinimumWidth(ancho("000.000,00"));
        for (QLineEdit* t : {ui->TXTCANT, ui->txtCantCargar}) t->setMinimumWidth(ancho("0.000,0000"));
        for (QLineEdit* t : {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5, ui->txtMasDtos}) t->setMinimumWidth(ancho("00,00"));
    }
    installEnterAsTab(this);
    // txtMasDtos is left out on purpose of this list's kind: its text is a chain such as "10+5+",
    // not a single number.
    notascompra::instalarFiltroNumerico(this, {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5, ui->fcoNoGrabado, ui->fcoRetIBrutos,
                                               ui->fcoRetIVA, ui->txtCantCargar, ui->txtCantidadOtros, ui->txtDto, ui->txtDtoOtros, ui->txtImp,
                                               ui->txtIngBrutos, ui->txtOtrasTasas, ui->txtPrecio, ui->txtPrecioU, ui->txtPrecioUOtros,
                                               ui->txtPrecioUOtrosConDto, ui->txtRec});
    notascompra::instalarFiltroDigitos(this, {ui->txtPtoVta, ui->txtNroNotaCred});
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCantCargar, [this] { return ProductoId; });
    wireComboFilter(ui->proProveedorId);
    selectTextOnFocus({ui->txtCodigo, ui->txtDate, ui->txtPtoVta, ui->txtNroNotaCred, ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5,
                         ui->fcoNoGrabado, ui->fcoRetIBrutos, ui->fcoRetIVA, ui->txtCantCargar, ui->txtCantidadOtros, ui->txtDto,
                         ui->txtDtoOtros, ui->txtImp, ui->txtIngBrutos, ui->txtMasDtos, ui->txtOtrasTasas, ui->txtPrecio, ui->txtPrecioU,
                         ui->txtPrecioUOtros, ui->txtPrecioUOtrosConDto, ui->txtRec});
    // Stays hidden for a new note; cargarNota shows it once a stored note is on screen.
    ui->cmdEliminar->hide();
    ui->claDate->hide();
    ui->frmProductos0->setEnabled(true);

    // The supplier list and the code box drive each other. A typed code selects the supplier,
    // whose index change runs proveedorElegido, which writes the code back. It does not loop,
    // because setText on a line edit does not emit editingFinished.
    connect(ui->proProveedorId, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { proveedorElegido(); }); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { proveedorPorCodigo(); }); });
    connect(ui->cboMotivos, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { motivoElegido(); }); });
    // The test on m_nota covers a change that arrives before initForm has created the note. With
    // no type chosen the tax grid is redrawn but its set-up is left as it was.
    connect(ui->cboTipoDoc, &QComboBox::currentIndexChanged, this, [this] {
        runGuarded([this] {
            if (ui->cboTipoDoc->currentIndex() >= 0 && m_nota) m_nota->setGrillaImpuestosFactura(MainFunctions().GetCboValor(ui->cboTipoDoc));
            refrescar(ui->grdImpuesto);
        });
    });
    connect(ui->txtDate, &QLineEdit::editingFinished, this, [this] {
        QDate d;
        // A date that cannot be read is replaced by today's, so the box holds a valid date once
        // the clerk leaves it.
        if (!parseDate(typedDateText(ui->txtDate->text()), &d)) ui->txtDate->setText(formatDate(QDate::currentDate()));
    });
    connect(ui->cmdDate, &QPushButton::clicked, this, [this] { ui->claDate->setVisible(!ui->claDate->isVisible()); });
    connect(ui->claDate, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtDate->setText(formatDate(d));
        ui->claDate->hide();
    });
    // textChanged also fires for text set by code, so txtNro follows both boxes however they
    // change. An emptied box becomes "0" when it is left, and that setText updates txtNro in turn.
    for (QLineEdit* t : {ui->txtPtoVta, ui->txtNroNotaCred}) {
        connect(t, &QLineEdit::textChanged, this, [this] { numeroOculto(); });
        connect(t, &QLineEdit::editingFinished, this, [t] {
            if (t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
        });
    }
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->cmdBuscarFactura, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarFactura(); }); });
    connect(ui->cboProd, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { renglonElegido(); }); });
    for (QLineEdit* t : {ui->txtPrecio, ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5, ui->txtCantCargar})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            // The empty box is dealt with before the computation, which reads the boxes' text.
            notascompra::ceroSiVacio(t);
            calculaTotalRenglon();
        });
    // This box is wired apart from the others because calculaTotalRenglon itself tidies or resets
    // its text.
    connect(ui->txtMasDtos, &QLineEdit::editingFinished, this, [this] { calculaTotalRenglon(); });
    // A net price typed by hand becomes the base price and the five discounts go to 0, so the
    // recomputation does not take them off a second time. With 80 typed over a price of 100 and a
    // discount of 10, and "0" in txtMasDtos, the line becomes price 80, no discounts, net 80.
    connect(ui->txtPrecioU, &QLineEdit::editingFinished, this, [this] {
        notascompra::ceroSiVacio(ui->txtPrecioU);
        ui->txtPrecio->setText(ui->txtPrecioU->text());
        for (QLineEdit* d : {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5}) d->setText(QStringLiteral("0"));
        calculaTotalRenglon();
        ui->txtCantCargar->setFocus();
    });
    // The net box is in this list too, so leaving it runs the computation, which writes the net
    // again from the price and the discount.
    for (QLineEdit* t : {ui->txtPrecioUOtros, ui->txtDtoOtros, ui->txtPrecioUOtrosConDto, ui->txtCantidadOtros})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            notascompra::ceroSiVacio(t);
            calculaTotalRenglonOtros();
        });
    // A percentage of exactly 100 is refused as well; 99,99 passes. The amount written at the end
    // is a preview for the clerk: fcoMonto 1.000,00 with 10 shows 100,00, while the add button
    // hands the note the percentage.
    connect(ui->txtDto, &QLineEdit::editingFinished, this, [this] {
        notascompra::ceroSiVacio(ui->txtDto);
        if (notascompra::importe(ui->txtDto) >= Currency(100)) {
            MsgBox(QStringLiteral("El descuento no puede superar el 100%"), vbCritical);
            ui->txtDto->setText(QStringLiteral("0"));
            ui->txtDto->setFocus();
            return;
        }
        ui->txtDtoImporte->setText(importe(num(ui->fcoMonto) * num(ui->txtDto) / 100));
    });
    for (QLineEdit* t : {ui->fcoNoGrabado, ui->fcoRetIVA, ui->fcoRetIBrutos, ui->txtIngBrutos, ui->txtOtrasTasas})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            notascompra::ceroSiVacio(t);
            runGuarded([this] { recalcular(); });
        });
    connect(ui->cmdAgregarRenglon, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarRenglon(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarConcepto(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarTxt(ui->txtDescrip, QStringLiteral("Motivo"))) return;
            // Currency() is zero, so an empty box or a negative figure stops here as well as a
            // plain 0.
            if (notascompra::importe(ui->txtDto) <= Currency()) {
                MsgBox(QStringLiteral("El descuento debe ser mayor que 0"), vbInformation);
                return;
            }
            // The boxes are cleared only after the note has taken the discount, so an error in the
            // add leaves the typed text in place. recalcular comes last, because it redraws the
            // grid and totals from the note.
            m_nota->addOtrosDescuentos(ui->txtDescrip->text(), notascompra::importe(ui->txtDto));
            ui->txtDescrip->clear();
            ui->txtDto->setText(QStringLiteral("0"));
            ui->txtDtoImporte->setText(QStringLiteral("0"));
            recalcular();
        });
    });
    connect(ui->Command7, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarTxt(ui->txtRecargo, QStringLiteral("Recargo"))) return;
            if (notascompra::importe(ui->txtRec) <= Currency()) {
                MsgBox(QStringLiteral("El recargo debe ser mayor que 0"), vbInformation);
                return;
            }
            // A surcharge with no rate chosen counts as having none.
            const bool conIva = ui->cboIvaRecargo->currentIndex() >= 0;
            m_nota->addOtrosRecargos(ui->txtRecargo->text(), notascompra::importe(ui->txtRec), conIva ? ui->cboIvaRecargo->currentText() : QString(),
                                     conIva ? MainFunctions().GetCboValor(ui->cboIvaRecargo) : 0);
            ui->txtRecargo->clear();
            ui->txtRec->setText(QStringLiteral("0"));
            // Goes back to the last rate of the list, ready for the next surcharge. With an empty
            // list this is index -1, which is read above as no rate.
            ui->cboIvaRecargo->setCurrentIndex(ui->cboIvaRecargo->count() - 1);
            recalcular();
        });
    });
    connect(ui->Command8, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarTxt(ui->txtOtrosImpuestos, QStringLiteral("Impuesto"))) return;
            if (notascompra::importe(ui->txtImp) <= Currency()) {
                MsgBox(QStringLiteral("El impuesto debe ser mayor que 0"), vbInformation);
                return;
            }
            // Same sequence as the discounts and surcharges: check, add, clear, recompute. No rate
            // goes with it, so the note receives just the text and the amount.
            m_nota->addOtrosImpuestos(ui->txtOtrosImpuestos->text(), notascompra::importe(ui->txtImp));
            ui->txtOtrosImpuestos->clear();
            ui->txtImp->setText(QStringLiteral("0"));
            recalcular();
        });
    });
    // The row must be positioned before the delete, and the recomputation must follow it, or the
    // totals would still include the removed line. The callback reads m_nota when it runs, so it
    // works on the current note even after initForm has replaced the object.
    new QuitarFila(ui->grdProd, [this] {
        filaActual(ui->grdProd, m_nota->rsProductos);
        m_nota->delProducto();
        recalcular();
    });
    // The three grids below follow the same three steps, each with its own recordset and its own
    // delete method; the recordset positioned must be the one that delete works on.
    new QuitarFila(ui->grdOtros, [this] {
        filaActual(ui->grdOtros, m_nota->rsOtrosDtos);
        m_nota->delOtrosDescuentos();
        recalcular();
    });
    new QuitarFila(ui->grdRec, [this] {
        filaActual(ui->grdRec, m_nota->rsOtrosRecargos);
        m_nota->delOtrosRecargos();
        recalcular();
    });
    new QuitarFila(ui->grdOtrosImpuestos, [this] {
        filaActual(ui->grdOtrosImpuestos, m_nota->rsOtrosImpuestos);
        m_nota->delOtrosImpuestos();
        recalcular();
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    // The same save as the button above, followed by printing the stored note.
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Qt runs the slots of one signal in the order they were connected, so the escape guard is
    // marked clean before this reset begins.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            // Cancelling forgets the picked invoice.
            intFacturaId = 0;
            // Emptying the list also changes its index to -1 when a line was chosen, which makes
            // renglonElegido clear the available quantity and the net price.
            ui->cboProd->clear();
            initForm();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // The header's Tab order reaches its acceptance from the number; the VAT-book month and year
    // come only after the button bar.
    const std::initializer_list<QWidget*> cabecera = {ui->txtCodigo, ui->proProveedorId, ui->cboMotivos, ui->txtDate, ui->cboTipoDoc,
                                                      ui->txtPtoVta, ui->txtNroNotaCred, ui->Command2, ui->cmdDate};
    // Tab order is set in pairs, so the loop ends one short of the last widget: nine widgets give
    // eight pairs. Reordering the list is enough to change the order, but the list must not be
    // empty.
    for (auto it = cabecera.begin(); it + 1 != cabecera.end(); ++it) QWidget::setTabOrder(*it, *(it + 1));
    const std::initializer_list<QWidget*> barra = {ui->cmdGuardar, ui->cmdEliminar, ui->cmdLimpiar, ui->cboAnos, ui->cboMeses};
    for (auto it = barra.begin(); it + 1 != barra.end(); ++it) QWidget::setTabOrder(*it, *(it + 1));
    // A double click on a frame expands it; the window becoming active expands "PRODUCTOS".
    for (QWidget* w : {static_cast<QWidget*>(ui->frmProductos0), static_cast<QWidget*>(ui->frmProductos1),
                       static_cast<QWidget*>(ui->frmProductos2)})
        w->installEventFilter(this);
    expandirPanel(0);
}

frmCompraCargarNotaCredito::~frmCompraCargarNotaCredito()
{
    // The note goes before the boxes do: a box that loses the focus while the window is torn down
    // must not reach its handlers (they recalculate the note).
    for (QObject* c : findChildren<QObject*>()) c->disconnect(this);
    // Comes after the disconnects, so no handler of this window can meet the null pointer. The
    // child widgets themselves are deleted later, by the base class destructor, when this class's
    // members are already gone.
    m_nota.reset();
}

// Works like an accordion: the three frames stay visible with their titles, so they can still be
// double-clicked, and just the body of the chosen one is shown. An index outside 0 to 2 would fold
// all three.
void frmCompraCargarNotaCredito::expandirPanel(int index)
{
    QGroupBox* marcos[] = {ui->frmProductos0, ui->frmProductos1, ui->frmProductos2};
    QWidget* cuerpos[] = {ui->pnlProductos0, ui->pnlProductos1, ui->pnlProductos2};
    for (int i = 0; i < 3; ++i) {
        cuerpos[i]->setVisible(i == index);
        // Folded frames are held to their hint height and the open one takes the space left;
        // without this the folded frames could keep sharing the window's height.
        marcos[i]->setSizePolicy(QSizePolicy::Preferred, i == index ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    }
}

void frmCompraCargarNotaCredito::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Qt sends this event both on gaining and on losing activation, hence the second test. Coming
    // back from a message box or from the invoice search activates the window too, so the first
    // panel opens again then.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) expandirPanel(0);
}

bool frmCompraCargarNotaCredito::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == ui->frmProductos0) expandirPanel(0);
        else if (o == ui->frmProductos1) expandirPanel(1);
        else if (o == ui->frmProductos2) expandirPanel(2);
    }
    // The double click is noted but not consumed; the frame still receives it.
    return QDialog::eventFilter(o, e);
}

// Qt sends a show event each time the window is shown, so the flag keeps a later one from running
// initForm again and wiping what was typed. It is set before the call, so a show event arriving
// while initForm runs does not start a second one.
void frmCompraCargarNotaCredito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

// Puts the window into its starting state with a new, empty note. The order matters: the note
// exists before lists are filled and boxes set, since their handlers call it, and cargarNota comes
// last because it needs the note, the grids and the supplier list in place.
void frmCompraCargarNotaCredito::initForm()
{
    applyUserSkin(this);
    // The line strips stay locked and the header open until Command2_Click accepts the header.
    ui->frmAgregaProductos->setEnabled(false);
    ui->frmOtrosConceptos->setEnabled(false);
    ui->fraDatosCliente->setEnabled(true);
    // Assigning destroys the previous note with its lines, so the grids must be set up again right
    // after, against the new one.
    m_nota = std::make_unique<clsAppComprasNotaDeCredito>();
    m_nota->IniciaGrillaProductos(ui->grdProd);
    m_nota->IniciaGrillaImpuestos(ui->grdImpuesto);
    m_nota->IniciaGrillaOtrosImpuestos(ui->grdOtrosImpuestos);
    m_nota->IniciaGrillaOtrosDescuentos(ui->grdOtros);
    m_nota->IniciaGrillaOtrosRecargos(ui->grdRec);
    clsAppComprasNotaDeCredito::IniciaListaPagosOtrosDescuentos(ui->ListView1);
    clsAppComprasNotaDeCredito::IniciaListaPremios(ui->lvPremios);
    ui->txtDate->setText(formatDate(QDate::currentDate()));
    ui->claDate->setSelectedDate(QDate::currentDate());
    clsMainFunctions& mf = MainFunctions();
    {
        // Filling a list moves its current index, which would run proveedorElegido and
        // motivoElegido for a choice nobody made. The blockers end with this inner block, so later
        // choices are handled normally.
        const QSignalBlocker b1(ui->proProveedorId), b2(ui->cboMotivos);
        mf.llenacbo(ui->proProveedorId, QStringLiteral("getProveedores"), QVariantList{0});
        mf.llenacbo(ui->cboMotivos, QStringLiteral("getMotivosNotaCreditoCompra"));
        ui->proProveedorId->setCurrentIndex(-1);
        ui->cboMotivos->setCurrentIndex(-1);
    }
    mf.llenacbo(ui->cboIvaRecargo, QStringLiteral("getImpuestoAll"));
    mf.llenacbo(ui->cboIvaRenglon, QStringLiteral("getImpuestoAll"));
    ui->cboIvaRecargo->setCurrentIndex(-1);
    ui->cboIvaRenglon->setCurrentIndex(-1);
    // These five amounts are typed by the clerk and calculaTotal adds them to the total, so they
    // must start as numbers.
    for (QLineEdit* t : {ui->fcoNoGrabado, ui->txtIngBrutos, ui->fcoRetIVA, ui->fcoRetIBrutos, ui->txtOtrasTasas})
        t->setText(QStringLiteral("0"));
    // The worked-out totals show "0,00" as every amount the window shows.
    for (QLineEdit* t : {ui->fcoTotal, ui->txtOtrosImp, ui->txtImpuestos, ui->fcoMonto, ui->txtRecargosFinal, ui->fcoDtoGeneral,
                         ui->fcoDtoProvee, ui->fcoSubTotal})
        t->setText(clsAppComprasFacturas::importeTexto(Currency()));
    notascompra::llenarMesesAnos(ui->cboMeses, ui->cboAnos);
    if (vAccion == 2) {
        // No save stores a changed note: the mode is refused rather than "Guardar" storing nothing.
        MsgBox(clsAppComprasNotaDeCredito::mensajeModificarNoDisponible(), vbExclamation);
        // The close is queued because this can run from inside showEvent: the window finishes
        // showing and closes once control is back in the event loop.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // Works on the lists and grids prepared above; moved earlier, it would find no supplier to
    // select.
    if (vAccion == 3) cargarNota();
}

// Mode 3: the stored note, its lines and totals, everything locked but "Eliminar".
void frmCompraCargarNotaCredito::cargarNota()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getNotaCreditoCompraAllById"), {intNotaCreditoId});
    // With no such note the boxes stay as initForm left them and the delete button stays hidden.
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("La nota de crédito no existe"), vbExclamation);
        return;
    }
    clsMainFunctions& mf = MainFunctions();
    // The supplier goes first: selecting it runs proveedorElegido, which loads cboTipoDoc with
    // that supplier's document types. Set before that, the type would have no entry to select and
    // would be reset to none.
    mf.setComboBox(ui->proProveedorId, CLng(rs[QStringLiteral("proProveedorId")]));
    if (!rs[QStringLiteral("tpfTipoFacturaId")].isNull()) {
        mf.setComboBox(ui->cboTipoDoc, CLng(rs[QStringLiteral("tpfTipoFacturaId")]));
        // In entry mode Command2_Click sets this; it does not run when a stored note is shown, so
        // it is set here.
        m_nota->inttipodoc = CLng(rs[QStringLiteral("tpfTipoFacturaId")]);
    }
    if (!rs[QStringLiteral("mncMotivoNotaCreditoId")].isNull()) mf.setComboBox(ui->cboMotivos, CLng(rs[QStringLiteral("mncMotivoNotaCreditoId")]));
    // The stored number goes straight into txtNro. The two boxes it is usually joined from are not
    // touched, so numeroOculto does not overwrite it.
    ui->txtNro->setText(CStr(rs[QStringLiteral("nccNroFactura")]).trimmed());
    ui->txtDate->setText(formatDate(rs[QStringLiteral("nccFecha")].toDate()));
    // Pairs each box with its column. The figures shown are the stored ones: recalcular is not
    // called in this mode, so they are not worked out again from the lines. A null column leaves
    // the zero that initForm wrote.
    const std::pair<QLineEdit*, const char*> cajas[] = {
        {ui->fcoTotal, "nccTotal"},         {ui->fcoSubTotal, "nccSubTotal"},   {ui->fcoDtoGeneral, "nccDtoGeneral"},
        {ui->txtRecargosFinal, "nccRecargo"}, {ui->fcoMonto, "nccSubTotalConDto"}, {ui->txtImpuestos, "nccImpuestos"},
        {ui->txtOtrosImp, "nccOtrosImpuestos"}, {ui->fcoNoGrabado, "nccNoGrabado"}, {ui->fcoRetIVA, "nccRetIVA"},
        {ui->fcoRetIBrutos, "nccRetIBrutos"}, {ui->txtOtrasTasas, "nccSobreTasa"}, {ui->txtIngBrutos, "nccIBrutos"}};
    for (const auto& [box, col] : cajas)
        if (!rs[QLatin1String(col)].isNull()) box->setText(clsAppComprasFacturas::importeTexto(CCur(rs[QLatin1String(col)])));
    Recordset lin = CallProcedureRecordset(QStringLiteral("getComprasRenglonesNCByNCId"), {intNotaCreditoId});
    for (int r = 0; r < lin.RecordCount(); ++r) {
        lin.Move(r);
        auto c = [&](const char* n) { return Currency::fromVariant(lin[QLatin1String(n)]); };
        // The arguments go by position: price, quantity, five discounts, the text of further
        // discounts, the net price and the invoice line it credits. No product code is read here,
        // so that argument is empty.
        m_nota->addProducto(CLng(lin[QStringLiteral("prdProductoId")]), QString(), CStr(lin[QStringLiteral("rncDescrip")]), c("rncPrecioUnitario"),
                            c("rncCantidad"), c("rncDto"), c("rncDto1"), c("rncDto2"), c("rncDto3"), c("rncDto4"),
                            CStr(lin[QStringLiteral("rncDtoReng")]), c("rncPrecioUConDto"), CLng(lin[QStringLiteral("rfcRenglonFacCompraId")]), 0);
    }
    refrescar(ui->grdProd);
    // Everything that could alter the note is disabled and the save buttons are hidden below,
    // leaving deletion as the action offered.
    for (QWidget* x : std::initializer_list<QWidget*>{ui->fraDatosCliente, ui->frmOtrosConceptos, ui->frmAgregaProductos, ui->frmProductos0,
                                                      ui->frmProductos1, ui->grdImpuesto, ui->frmFacB})
        x->setEnabled(false);
    ui->cmdEliminar->show();
    ui->Command5->hide();
    ui->cmdLimpiar->hide();
    ui->cmdGuardar->hide();
}

void frmCompraCargarNotaCredito::numeroOculto()
{
    // txtNro is the number that Command2_Click checks and guardar stores. "0003" and "00001234"
    // give "0003-00001234".
    ui->txtNro->setText(ui->txtPtoVta->text() + QLatin1Char('-') + ui->txtNroNotaCred->text());
}

void frmCompraCargarNotaCredito::proveedorElegido()
{
    // A change of supplier forgets the picked invoice.
    intFacturaId = 0;
    // The list holds lines of the forgotten invoice, so it must go with it, or a line of another
    // supplier's invoice could still be added.
    ui->cboProd->clear();
    if (ui->proProveedorId->currentIndex() < 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    const int id = MainFunctions().GetCboValor(ui->proProveedorId);
    // Filling the list would otherwise run its handler and set the tax grid up for a type the
    // clerk has not chosen. It is left with none selected, so the header check asks for one.
    const QSignalBlocker b(ui->cboTipoDoc);
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByProvID"), QVariantList{id});
    ui->cboTipoDoc->setCurrentIndex(-1);
    ui->txtCodigo->setText(QString::number(id));
}

void frmCompraCargarNotaCredito::proveedorPorCodigo()
{
    bool ok = false;
    const int id = ui->txtCodigo->text().trimmed().toInt(&ok);
    // Text that is not a whole number, 0 and negatives stop before the query, because the tests
    // run from left to right.
    if (!ok || id <= 0 || CallProcedureRecordset(QStringLiteral("getProveedorByID"), {id}).RecordCount() == 0) {
        // Written here as well as in proveedorElegido: if no supplier was selected, setting the
        // index to -1 changes nothing, the handler does not run and the wrong code would stay.
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->proProveedorId->setCurrentIndex(-1);
        return;
    }
    // Selecting the supplier is enough, since the list's handler then loads the document types and
    // forgets the picked invoice.
    MainFunctions().setComboBox(ui->proProveedorId, id);
}

// The reason's kind decides how lines are entered: kind 0 credits lines of an invoice, kinds 1 to
// 3 take free concepts, and kind 2 also shows the awards list. An unknown kind leaves the panels
// as they were.
void frmCompraCargarNotaCredito::motivoElegido()
{
    if (ui->cboMotivos->currentIndex() < 0) return;
    const int tipo = m_nota->getTipoNotaCredito(MainFunctions().GetCboValor(ui->cboMotivos));
    if (tipo < 0 || tipo > 3) return;
    // recalcular chooses between the two tax computations by this flag, so it must agree with the
    // strip being shown.
    boolConProductos = tipo == 0;
    ui->frmAgregaProductos->setVisible(tipo == 0);
    ui->frmOtrosConceptos->setVisible(tipo != 0);
    ui->cmdBuscarFactura->setVisible(tipo == 0);
    ui->lvPremios->setVisible(tipo == 2);
}

// Accepts the header. The checks come first and return early, so a refused header changes nothing;
// then the strips are unlocked and the header locked, which keeps supplier and document type fixed
// while lines are added.
void frmCompraCargarNotaCredito::Command2_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->proProveedorId, QStringLiteral("proveedor"))) return;
    if (!mf.ValidarCbo(ui->cboMotivos, QStringLiteral("motivo"))) return;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return;
    if (ui->txtNro->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Ingrese un nro de nota de credito"), vbInformation);
        return;
    }
    if (!mf.ValidarCbo(ui->cboMeses, QStringLiteral("Meses"))) return;
    if (!mf.ValidarCbo(ui->cboAnos, QStringLiteral("Año"))) return;
    ui->frmAgregaProductos->setEnabled(true);
    ui->frmOtrosConceptos->setEnabled(true);
    ui->fraDatosCliente->setEnabled(false);
    const int prov = mf.GetCboValor(ui->proProveedorId), tipo = mf.GetCboValor(ui->cboTipoDoc);
    m_nota->inttipodoc = tipo;
    // Loads the payments for this supplier and document type; guardar later sends the ones the
    // clerk has ticked.
    clsAppComprasNotaDeCredito::serListaPagosOtrosDescuentos(ui->ListView1, prov, tipo);
    clsAppComprasNotaDeCredito::serListaListaPremios(ui->lvPremios, prov);
}

void frmCompraCargarNotaCredito::buscarFactura()
{
    WindowRegistry& reg = WindowRegistry::instance();
    if (!reg.isRegistered(QStringLiteral("frmCompraBuscarFactura"))) {
        MsgBox(QStringLiteral("La búsqueda de facturas de compra no está disponible"), vbExclamation);
        return;
    }
    clsMainFunctions& mf = MainFunctions();
    QWidget* w = reg.create(QStringLiteral("frmCompraBuscarFactura"));
    // The flags are passed along because setParent without them would turn the window into a plain
    // child widget inside this one.
    w->setParent(this, w->windowFlags());
    // Applied before the window is shown, so the search has its supplier, document type and mode
    // when it opens.
    WindowRegistry::applySettings(w, {{"intProveedorId", mf.GetCboValor(ui->proProveedorId)},
                                      {"intTipoDocId", mf.GetCboValor(ui->cboTipoDoc)},
                                      {"vAccion", 7}});
    // The search's choice comes back to this note: it names this window its opener and says
    // which invoice was picked.
    int elegida = 0;
    QMetaObject::Connection eleccion;
    if (auto* buscar = qobject_cast<frmCompraBuscarFactura*>(w)) {
        buscar->setOpener(this);
        // The lambda writes to a local variable by reference, which works because the modal show
        // below holds this function until the search is closed.
        eleccion = connect(buscar, &frmCompraBuscarFactura::facturaElegida, this, [&elegida](int id) { elegida = id; });
    }
    reg.show(w, WindowRegistry::Show::Modal);
    // Cut before the function ends, so a later signal from the search cannot write to a local that
    // no longer exists. If the cast failed, the handle is empty and this does nothing.
    disconnect(eleccion);
    // Zero means the search was closed without a choice; the invoice picked earlier and its lines
    // are kept.
    if (elegida == 0) return;
    intFacturaId = elegida;
    // Keeps the fill from running renglonElegido for whichever line becomes current; the clerk
    // must pick one.
    const QSignalBlocker b(ui->cboProd);
    mf.llenacbo(ui->cboProd, QStringLiteral("getRenglonesNotaCreditoCompraByFacturaId"), QVariantList{intFacturaId});
    ui->cboProd->setCurrentIndex(-1);
}

void frmCompraCargarNotaCredito::renglonElegido()
{
    if (ui->cboProd->currentIndex() < 0) {
        ui->TXTCANT->clear();
        ui->txtPrecioU->clear();
        return;
    }
    const int reng = MainFunctions().GetCboValor(ui->cboProd);
    m_nota->setRenglonNotaCredito(reng, ui->txtCod, ui->txtCodPrv, ui->txtPrecio, ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5,
                                  ui->txtMasDtos, ui->txtPrecioU, ui->TXTCANT, ui->txtTotalRenglon, ProductoId);
    // calculaTotalRenglon takes exactly "0" as having no further discounts, so an empty text is
    // normalised to it.
    if (ui->txtMasDtos->text().isEmpty()) ui->txtMasDtos->setText(QStringLiteral("0"));
    // Taken right after the boxes are filled and before the clerk can edit them. It is the ceiling
    // that agregarRenglon compares the net price with.
    m_netoFacturado = notascompra::importe(ui->txtPrecioU);
    // The box ends up with the quantity still creditable for this invoice line, which
    // agregarRenglon uses as the upper limit.
    ui->TXTCANT->setText(CStr(QVariant::fromValue(m_nota->getCantidadDisponibleByRengFactId(reng))));
}

// Works out the net price and the line amount from the strip's boxes. It runs when a box is left
// and once more from agregarRenglon, so it must give the same result when repeated. A discount of
// 100 gives no net price, which becomes 0,00 and is then refused by the add.
void frmCompraCargarNotaCredito::calculaTotalRenglon()
{
    const auto caja = [](const QLineEdit* t) { return notascompra::importe(t); };
    if (ui->txtMasDtos->text() != QLatin1String("0")) {
        // The chain is kept ending in a plus sign: "10+5" becomes "10+5+", and a text already
        // ending in one is left alone, so repeated runs do not pile them up. A chain that cannot
        // be read goes back to "0".
        if (!ui->txtMasDtos->text().endsWith(QLatin1Char('+'))) ui->txtMasDtos->setText(ui->txtMasDtos->text() + QLatin1Char('+'));
        if (clsAppComprasNotaDeCredito::explodeDescuentos(ui->txtMasDtos->text()).isEmpty() || !compras::masDescuentos(ui->txtMasDtos->text()))
            ui->txtMasDtos->setText(QStringLiteral("0"));
    }
    // The purchase line's one chain (RenglonCompra.h), as the invoice and the server price it; a
    // discount of 100 % or more gives no price, which the add refuses.
    const Currency neto = compras::netoRenglon(caja(ui->txtPrecio), {caja(ui->dto1), caja(ui->dto2), caja(ui->dto3),
                                                                        caja(ui->dto4), caja(ui->dto5)},
                                               ui->txtMasDtos->text())
                              .value_or(Currency());
    // Setting the text by code does not emit editingFinished, so the txtPrecioU handler, which
    // zeroes the discounts, does not run here.
    ui->txtPrecioU->setText(dos(neto.toDouble()));
    ui->txtTotalRenglon->setText(importe(compras::importeRenglon(caja(ui->txtCantCargar), neto).toDouble()));
}

// The concept strip goes through the same price functions as the product strip, with its one
// discount in the first place, the other four at zero and no further chain, so both kinds of line
// are rounded alike.
void frmCompraCargarNotaCredito::calculaTotalRenglonOtros()
{
    const auto caja = [](const QLineEdit* t) { return notascompra::importe(t); };
    if (ui->txtDtoOtros->text().isEmpty()) ui->txtDtoOtros->setText(QStringLiteral("0"));
    if (ui->txtCantidadOtros->text().isEmpty()) ui->txtCantidadOtros->setText(QStringLiteral("0"));
    const Currency neto = compras::netoRenglon(caja(ui->txtPrecioUOtros), {caja(ui->txtDtoOtros), {}, {}, {}, {}}, QString())
                              .value_or(Currency());
    ui->txtPrecioUOtrosConDto->setText(dos(neto.toDouble()));
    ui->txtSubTotalOtros->setText(importe(compras::importeRenglon(caja(ui->txtCantidadOtros), neto).toDouble()));
}

// Checks the strip and adds the chosen invoice line to the note. Without a product or a chosen
// line it returns silently; other refusals show a message, put the focus on the box and keep what
// was typed.
void frmCompraCargarNotaCredito::agregarRenglon()
{
    if (ProductoId == 0 || ui->cboProd->currentIndex() < 0) return;
    if (!checkProductQuantityBox(ui->txtCantCargar)) return;
    // The line is what the boxes hold now, through the strip's one computation (the one leaving
    // a box runs): a net price or amount left by an earlier step is never what is added.
    calculaTotalRenglon();
    if (num(ui->txtPrecioU) <= 0) {
        MsgBox(QStringLiteral("Ingrese un precio"), vbCritical);
        ui->txtPrecioU->setFocus();
        return;
    }
    if (num(ui->txtCantCargar) <= 0) {
        MsgBox(QStringLiteral("Ingrese una cantidad"), vbCritical);
        ui->txtCantCargar->setFocus();
        return;
    }
    // Compared as Currency, not as double, so there is no binary rounding at the limit: with 5
    // available, 5 passes and 6 is refused.
    if (notascompra::importe(ui->txtCantCargar) > notascompra::importe(ui->TXTCANT)) {
        MsgBox(QStringLiteral("La cantidad no puede superar la cantidad disponible"), vbCritical);
        ui->txtCantCargar->setFocus();
        return;
    }
    // A credit stays within its invoice: the price the boxes give, after the discounts, is never
    // above the invoice line's (the price box stays editable, to credit less).
    if (notascompra::importe(ui->txtPrecioU) > m_netoFacturado) {
        MsgBox(QStringLiteral("El precio con descuentos (%1) supera el de la factura (%2): la nota de crédito no puede "
                              "acreditar más de lo facturado")
                   .arg(formatNumber(notascompra::importe(ui->txtPrecioU), 2), formatNumber(m_netoFacturado, 2)),
               vbCritical);
        ui->txtPrecio->setFocus();
        return;
    }
    using notascompra::importe;
    // The list shows each invoice line as "name - quantity still creditable": the note's line
    // is described by the product's name alone.
    QString descripcion = ui->cboProd->currentText();
    // The last separator is the one cut, so a name that contains " - " survives: "Tornillo - largo
    // - 12" becomes "Tornillo - largo". With no separator the text stays whole.
    if (const int corte = descripcion.lastIndexOf(QStringLiteral(" - ")); corte > 0) descripcion.truncate(corte);
    // Here importe is the notascompra one, which reads a box as Currency; the using above hides
    // this file's own importe, which formats a double. The invoice line id is read from the list,
    // so this must come before limpiarRenglon deselects it.
    m_nota->addProducto(ProductoId, ui->txtCod->text(), descripcion.trimmed(), importe(ui->txtPrecio), importe(ui->txtCantCargar),
                        importe(ui->dto1), importe(ui->dto2), importe(ui->dto3), importe(ui->dto4), importe(ui->dto5), ui->txtMasDtos->text(),
                        importe(ui->txtPrecioU), MainFunctions().GetCboValor(ui->cboProd), 0);
    limpiarRenglon();
    ui->txtCod->setFocus();
    recalcular();
}

// Adds a free concept instead of an invoice line, so there is no available quantity or invoiced
// price to compare with. It still goes through addProducto, and guardar's check for an empty note
// counts lines the same way.
void frmCompraCargarNotaCredito::agregarConcepto()
{
    if (!MainFunctions().ValidarTxt(ui->txtConceptoOtros, QStringLiteral("concepto"))) {
        MsgBox(QStringLiteral("Ingrese un concepto"), vbCritical);
        ui->txtConceptoOtros->setFocus();
        return;
    }
    // The concept's line is what its boxes hold now (the computation leaving them runs).
    calculaTotalRenglonOtros();
    if (num(ui->txtPrecioUOtros) <= 0) {
        MsgBox(QStringLiteral("Ingrese un precio"), vbCritical);
        ui->txtPrecioUOtros->setFocus();
        return;
    }
    // Separate from the price check because a valid price can still end at zero: a discount of 100
    // leaves no net.
    if (num(ui->txtPrecioUOtrosConDto) <= 0) {
        MsgBox(QStringLiteral("Ingrese un precio"), vbCritical);
        ui->txtPrecioUOtrosConDto->setFocus();
        return;
    }
    if (notascompra::importe(ui->txtCantidadOtros) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese una cantidad"), vbCritical);
        ui->txtCantidadOtros->setFocus();
        return;
    }
    // No rate chosen is passed on as 0.
    const int iva = ui->cboIvaRenglon->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboIvaRenglon);
    using notascompra::importe;
    // The 0 before the rate stands where agregarRenglon passes the invoice line: a concept credits
    // none. The "0" text means no further discounts.
    m_nota->addProducto(ProductoId, QString(), ui->txtConceptoOtros->text(), importe(ui->txtPrecioUOtros), importe(ui->txtCantidadOtros),
                        importe(ui->txtDtoOtros), {}, {}, {}, {}, QStringLiteral("0"), importe(ui->txtPrecioUOtrosConDto), 0, iva);
    ui->txtConceptoOtros->clear();
    ui->cboIvaRenglon->setCurrentIndex(-1);
    for (QLineEdit* t : {ui->txtPrecioUOtros, ui->txtDtoOtros, ui->txtPrecioUOtrosConDto, ui->txtCantidadOtros, ui->txtSubTotalOtros})
        t->setText(QStringLiteral("0"));
    limpiarRenglon();
    recalcular();
}

void frmCompraCargarNotaCredito::limpiarRenglon()
{
    {
        // Deselects without running renglonElegido, since the boxes are reset here anyway. With no
        // line selected, agregarRenglon refuses until another is picked.
        const QSignalBlocker b(ui->cboProd);
        ui->cboProd->setCurrentIndex(-1);
    }
    ui->txtCod->clear();
    for (QLineEdit* t : {ui->txtPrecioU, ui->TXTCANT, ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5, ui->txtTotalRenglon, ui->txtCodPrv,
                         ui->txtPrecio, ui->txtMasDtos, ui->txtCantCargar})
        t->setText(QStringLiteral("0"));
}

// Must follow any change to the note. Taxes are computed first, then the note's totals, then
// calculaTotal copies the results into the boxes, and the grids are redrawn last so that they show
// the new figures.
void frmCompraCargarNotaCredito::recalcular()
{
    if (boolConProductos)
        m_nota->calcularImpuestos();
    else
        m_nota->calcularImpuestosOtros();
    m_nota->calcularTotales();
    calculaTotal();
    for (QTableView* g : {ui->grdProd, ui->grdImpuesto, ui->grdOtros, ui->grdRec, ui->grdOtrosImpuestos}) refrescar(g);
}

void frmCompraCargarNotaCredito::calculaTotal()
{
    // The totals in the amount format every purchase window shows ("1.000,00"), as the invoice's
    // (importeTexto: three or four decimals only when the amount has them), read back unchanged.
    const auto texto = [](Currency c) { return clsAppComprasFacturas::importeTexto(c); };
    // The note keeps this amount as a double; it becomes Currency before it is shown or added.
    const Currency monto = Currency::fromDouble(m_nota->dblMonto);
    ui->fcoSubTotal->setText(texto(monto));
    // A zero discounted subtotal is taken as no discount having been worked out, and the plain
    // amount is shown instead.
    ui->fcoMonto->setText(texto(m_nota->nccSubTotalConDto.isZero() ? monto : m_nota->nccSubTotalConDto));
    ui->fcoDtoGeneral->setText(texto(m_nota->nccDtoGeneral));
    ui->txtImpuestos->setText(texto(Currency::fromDouble(m_nota->dblImpuestos)));
    ui->txtOtrosImp->setText(texto(m_nota->nccOtrosImpuestos));
    ui->txtRecargosFinal->setText(texto(m_nota->nccRecargo));
    Currency total;
    // Adds the boxes, so the amounts the clerk types count along with the computed ones.
    // fcoSubTotal and fcoDtoGeneral are left out because fcoMonto already has the discount taken
    // off. With 900,00 in fcoMonto, 189,00 of taxes and 10,00 in fcoRetIVA the total is 1.099,00.
    for (QLineEdit* t : {ui->fcoMonto, ui->txtOtrosImp, ui->txtRecargosFinal, ui->txtImpuestos, ui->fcoNoGrabado, ui->fcoRetIVA, ui->fcoRetIBrutos,
                         ui->txtIngBrutos, ui->txtOtrasTasas})
        total += notascompra::importe(t);
    ui->fcoTotal->setText(texto(total));
}

// Returns the new note's id when it is stored. A failed check returns 0, and a refused store
// returns the value of 0 or less that addNotaCredito gave.
int frmCompraCargarNotaCredito::guardar(bool imprimir)
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->proProveedorId, QStringLiteral("proveedor"))) return 0;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo documento"))) return 0;
    if (!imprimir && !mf.ValidarCbo(ui->cboMotivos, QStringLiteral("Motivo"))) return 0;
    if (m_nota->getQttyProd() == 0) {
        MsgBox(QStringLiteral("Ingrese un producto en la nota de crédito"), vbCritical);
        return 0;
    }
    // The award only for a note of the award kind.
    int premio = 0;
    const int motivo = mf.GetCboValor(ui->cboMotivos);
    if (m_nota->getTipoNotaCredito(motivo) == 2 && ui->lvPremios->topLevelItemCount() > 0) {
        // With no award highlighted, the first of the list is taken.
        QTreeWidgetItem* it = ui->lvPremios->currentItem() ? ui->lvPremios->currentItem() : ui->lvPremios->topLevelItem(0);
        const QString k = it->data(0, Qt::UserRole).toString();
        // The id is what follows the first hyphen of the key: "P-15" gives 15. Without a hyphen
        // indexOf gives -1, so the whole text is read.
        premio = k.mid(k.indexOf(QLatin1Char('-')) + 1).toInt();
    }
    QList<QPair<QString, QString>> pagos;
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        // Pairs the key kept in the first column with the text of the fourth, just for the ticked
        // payments.
        if (it->checkState(0) == Qt::Checked) pagos.append({it->data(0, Qt::UserRole).toString(), it->text(3)});
    }
    const QString pagosXml = clsAppComprasNotaDeCredito::pagosDescuentosXml(pagos);
    // Storing is for mode 1; in another mode the window closes and nothing is written.
    if (vAccion != 1) {
        close();
        return 0;
    }
    // The clerk picks just a month and a year, so the date is fixed at day 15 to stand for that
    // month. The month list counts from 0, so its third entry, index 2, gives month 3.
    dtmFechaIva = QDate(ui->cboAnos->currentData().toInt(), ui->cboMeses->currentIndex() + 1, 15);
    QDate fecha;
    if (!readDateBox(ui->txtDate, &fecha)) return 0;
    // The shown totals are stored as the note computes them from what the boxes hold now.
    calculaTotal();
    using notascompra::importe;
    const int id = withWaitCursor([&] {
        return m_nota->addNotaCredito(mf.GetCboValor(ui->proProveedorId), dtmFechaIva, mf.GetCboValor(ui->cboTipoDoc), ui->txtNro->text(), fecha,
                                      {}, importe(ui->fcoSubTotal), importe(ui->fcoDtoProvee), importe(ui->fcoDtoGeneral), importe(ui->fcoMonto),
                                      importe(ui->txtImpuestos), importe(ui->txtOtrosImp), importe(ui->fcoNoGrabado), importe(ui->fcoRetIVA),
                                      importe(ui->fcoRetIBrutos), importe(ui->txtRecargosFinal), importe(ui->fcoTotal), QString(),
                                      importe(ui->txtOtrasTasas), importe(ui->txtIngBrutos), motivo, premio, pagosXml);
    });
    // Only a stored note clears the window or prints; a refusal keeps what was typed.
    if (id <= 0) return id;
    // Built while the boxes still hold the type and number: LimpiaCtlForm below empties them.
    const QString guardada = QStringLiteral("la nota de crédito de compra %1 %2 (Nro interno %3)")
                                 .arg(ui->cboTipoDoc->currentText().trimmed(), ui->txtNro->text().trimmed())
                                 .arg(id);
    if (!imprimir)
        notascompra::avisarGuardada(QStringLiteral("Nota de crédito de compra"), ui->cboTipoDoc->currentText(), ui->txtNro->text(), id);
    // The stored note leaves the screen before anything else talks to the server (the set-up
    // starts a new note before it reads its lists).
    mf.LimpiaCtlForm(this);
    ui->txtDto->setText(QStringLiteral("0"));
    intFacturaId = 0;
    ui->cboProd->clear();
    // The note is already stored by now, so its description goes along with the printing and the
    // reset. Printing uses the id and not the boxes, which have been cleared.
    runAfterSave(guardada, [&] {
        if (imprimir)
            notascompra::imprimir(this, id, QStringLiteral("rptComprasNotaCredito.rpt"), QStringLiteral("Nota de Crédito de Compra"), 0);
        initForm();
    });
    ui->proProveedorId->setFocus();
    return id;
}

// Reached from a button that is shown only for a loaded note, so intNotaCreditoId is that note's
// id. The message appears just when a positive result comes back; the window closes in either
// case.
void frmCompraCargarNotaCredito::cmdEliminar_Click()
{
    const int r = withWaitCursor([&] { return m_nota->Delete(intNotaCreditoId); });
    if (r > 0) MsgBox(QStringLiteral("La nota de crédito se ha eliminado"), vbInformation);
    close();
}

} // namespace qv
