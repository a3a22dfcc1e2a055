/*
 * Takes a goods receipt from supplier to storage in stages, or shows a stored one to read or
 * delete. Choosing the supplier lists its purchase orders, ticking an order hands it to m_remito,
 * which holds the lines and lots until they are stored, and the save frame asks for the transport
 * data last. The current stage is kept in which frames are hidden or enabled, so several methods
 * read or set widget state to steer each other. initForm creates m_remito and has to run before
 * the handlers that use it; the first showEvent calls it, when vAccion and intRemitoId must
 * already be set. m_llenando is raised while code changes the order list, so that its ticks are
 * not taken for the user's.
 */
#include "purchasing/receipts/frmCompraCargarRemito.h"

#include <QScopeGuard>
#include "ui_frmCompraCargarRemito.h"

#include "core/SavingButtons.h"
#include "core/EscapeGuard.h"
#include "core/DocumentGridModel.h"
#include "core/EnterAsTab.h"
#include "core/GridSort.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "core/SelectOnFocus.h"
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "purchasing/receipts/AvisoVendedores.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

namespace {
// The values of vAccion. Openers set that property as a plain int, so these numbers must stay as
// they are.
enum { Nuevo = 1, Editar = 2, Eliminar = 3 };

// Reads a typed date into out. On failure it names the field in capitals and puts the focus back
// on it, so a caller needs no more than to return; out is meant for use after true.
bool fechaValida(QLineEdit* txt, const QString& campo, QDate* out)
{
    if (parseDate(typedDateText(txt->text()), out)) return true;
    MsgBox(QStringLiteral("El campo ") + campo.toUpper() + QStringLiteral(" debe ser una fecha válida"), vbCritical,
           QStringLiteral("Campo Obligatorio"));
    txt->setFocus();
    return false;
}

// The receipt id travels as the report's parameter. The keys are the names by which the report
// window receives its values, so they have to match it.
void abrirReporte(int remito, const QString& archivo, const QString& titulo)
{
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", remito}, {"strReportName", archivo}, {"strFormCaption", titulo}},
                                    WindowRegistry::Show::Modal);
}

// Enter in a grid also moves to its next line.
class EnterEnGrilla : public QObject {
public:
    // The parent owns the filter, which therefore lives as long as the form and needs no deletion.
    EnterEnGrilla(QObject* parent, std::function<void()> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            // Qt tells the main Enter key (Key_Return) from the keypad's (Key_Enter); both count.
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) m_f();
        }
        // False lets the key go on to the grid and its normal handling; true would swallow it.
        return false;
    }

private:
    std::function<void()> m_f;
};
} // namespace

// Wires the signals and loads no data. m_remito is still null here, which is why the grid handlers
// below test it before use.
frmCompraCargarRemito::frmCompraCargarRemito(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraCargarRemito>())
{
    ui->setupUi(this);
    // Closing the window also deletes it, so an opener must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    // The text field holds the date that is saved; the calendar just writes into it. A date typed
    // by hand does not move the calendar.
    auto calendario = [this](QPushButton* b, QCalendarWidget* cal, QLineEdit* txt) {
        connect(b, &QPushButton::clicked, this, [cal] { cal->setVisible(!cal->isVisible()); });
        connect(cal, &QCalendarWidget::clicked, this, [cal, txt](QDate d) {
            txt->setText(formatDate(d));
            cal->hide();
        });
    };
    calendario(ui->Command2, ui->claDate, ui->txtFecha);
    calendario(ui->Command5, ui->calFechaGuia, ui->txtFechaGuia);
    // activated comes from a choice by the user and not from setCurrentIndex, so code that selects
    // a supplier has to call elegirProveedor or cargarNotas itself.
    connect(ui->cboProveedor, QOverload<int>::of(&QComboBox::activated), this, [this] { runGuarded([this] { elegirProveedor(); }); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { proveedorPorCodigo(); }); });
    wireComboFilter(ui->cboProveedor);
    selectTextOnFocus({ui->txtCodigo, ui->txtNroRemito});
    for (QCheckBox* c : {ui->Check1, ui->Check3})
        connect(c, &QCheckBox::clicked, this, [this] {
            // Both boxes are filters of the order list, which needs a chosen supplier to be
            // loaded.
            if (ui->cboProveedor->currentIndex() >= 0) runGuarded([this] { cargarNotas(); });
        });
    // itemChanged also fires for changes made by code, hence the flag; the tick sits in column 0,
    // so changes elsewhere in the row are ignored.
    connect(ui->ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int c) {
        if (!m_llenando && c == 0) runGuarded([this, it] { notaMarcada(it); });
    });
    connect(ui->Command12, &QPushButton::clicked, this, [this] { runGuarded([this] { marcarTodas(true); }); });
    connect(ui->Command11, &QPushButton::clicked, this, [this] { runGuarded([this] { marcarTodas(false); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarCabecera(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarRemito(); }); });
    connect(ui->cmdGuarSali, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarYSalir(); }); });
    // Steps back from the save frame: it enables again the two frames that guardar disabled, with
    // the lines and lots left as entered.
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        ui->frmGuardar->hide();
        ui->Frame3->setEnabled(true);
        ui->frmLote->setEnabled(true);
    });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Qt calls slots in the order they were connected, so the escape guard is marked clean before
    // the form is set up again.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] { initForm(); });
        ui->cboProveedor->setFocus();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    // The lambda looks m_remito up at each key press instead of keeping the pointer, because
    // initForm and guardarRemito replace the object.
    ui->grdProductos->installEventFilter(new EnterEnGrilla(this, [this] {
        if (m_remito) m_remito->movenext();
    }));
    // The order number, the codes and the name sort the lines, ascending and descending in turn.
    connect(ui->grdProductos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 1 || c > 4 || !m_remito || !m_remito->getRSProductos()) return;
        // The sort acts on the recordset behind the grid, so the model has to be refreshed for the
        // new order to show.
        SortRecordsetByColumn(c, *m_remito->getRSProductos(), ui->grdProductos);
        if (DocumentGridModel* m = m_remito->linesModel()) m->refresh();
    });
    ui->grdLote->installEventFilter(new EnterEnGrilla(this, [this] {
        if (m_remito) m_remito->nextProductosLote();
    }));
    ui->frmAvisoVendedores->hide();
    ui->cmdEliminar->hide();
}

// Defined here because the unique_ptr members need the complete types, which the header merely
// declares.
frmCompraCargarRemito::~frmCompraCargarRemito() = default;

void frmCompraCargarRemito::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window can be shown more than once; setting it up again would wipe what was typed.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Runs at first show, on cmdLimpiar and after a stored receipt, so it has to reset whatever the
// previous document left. The common set-up comes first; mode 1 returns early and the rest fills
// and locks the form for a stored receipt.
void frmCompraCargarRemito::initForm()
{
    applyUserSkin(this);
    ui->txtNroRemito->setText(QStringLiteral("0"));
    // A new object carries no lines or lots over from the last document. The grids must then be
    // initialised again to work on it.
    m_remito = std::make_unique<clsAppComprasRemito>();
    m_nota = std::make_unique<clsAppComprasNotaPedido>();
    const QDate hoy = QDate::currentDate();
    ui->claDate->setSelectedDate(hoy);
    ui->calFechaGuia->setSelectedDate(hoy);
    ui->txtFechaGuia->setText(formatDate(hoy));
    ui->txtNotaRemito->clear();
    ui->txtCodigo->setText(QStringLiteral("0"));
    MainFunctions().llenacbo(ui->cboProveedor, QStringLiteral("getProveedores"), QVariantList{0});
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    MainFunctions().llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    m_remito->IniciaGrillaProductos(ui->grdProductos);
    // Setting up the list may emit itemChanged, which would otherwise reach notaMarcada.
    m_llenando = true;
    m_remito->IniciaListViewNotasCompra(ui->ListView1);
    m_llenando = false;
    m_remito->IniciaGrillaProductosLote(ui->grdLote);
    ui->frmGuardar->hide();
    ui->claDate->hide();
    ui->calFechaGuia->hide();
    ui->Command3->setEnabled(true);
    // A new receipt starts with its buttons working again (the closing step disabled them).
    ui->Frame3->setEnabled(true);
    ui->frmLote->setEnabled(true);
    // Has to follow the filling of the combo, which must hold the deposit to select it. For a
    // stored receipt its own deposit replaces this one further down.
    MainFunctions().setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    // guardar takes a hidden frmLote to mean that the lots have not been asked for yet, so a new
    // document must start with it hidden.
    ui->frmLote->hide();
    ui->txtFecha->setText(formatDate(hoy));
    if (vAccion == Nuevo) {
        ui->Frame1->setEnabled(true);
        ui->txtFechaIngreso->setText(formatDate(hoy));
        return;
    }
    // Modes 2 and 3 show the stored receipt; only mode 3 may act on it (delete).
    const clsAppComprasRemito::RemitoGuardado g = m_remito->setFormToEdit(intRemitoId);
    // When the receipt is not found, the fields keep their set-up values and the locks below still
    // apply.
    if (g.encontrado) {
        MainFunctions().setComboBox(ui->cboProveedor, g.proveedorId);
        if (ui->cboProveedor->currentIndex() >= 0) {
            ui->txtCodigo->setText(QString::number(g.proveedorId));
            cargarNotas();
        }
        MainFunctions().setComboBox(ui->cboDeposito, g.depositoId);
        // An empty stored date or number leaves what the set-up wrote.
        if (g.fechaIngreso.isValid()) ui->txtFechaIngreso->setText(formatDate(g.fechaIngreso));
        if (!g.nroRemito.trimmed().isEmpty()) ui->txtNroRemito->setText(g.nroRemito);
        m_remito->setRenglonesRemito(intRemitoId);
    }
    ui->Frame1->setEnabled(false);
    ui->frmProductos->setEnabled(false);
    ui->txtNotaRemito->setReadOnly(true);
    // These buttons lead to entering and saving. guardar and guardarRemito also test vAccion
    // themselves, so hiding is not the sole barrier.
    for (QWidget* b : {ui->cmdGuarSali, ui->cmdGuardar, ui->cmdLimpiar, ui->Command1}) b->hide();
    ui->cmdEliminar->setVisible(vAccion == Eliminar);
}

// Keeps the code field in step with the combo. setText does not emit editingFinished, so this does
// not set off proveedorPorCodigo in turn.
void frmCompraCargarRemito::elegirProveedor()
{
    const int i = ui->cboProveedor->currentIndex();
    ui->txtCodigo->setText(i >= 0 ? QString::number(ui->cboProveedor->itemData(i).toInt()) : QStringLiteral("0"));
    if (i >= 0) cargarNotas();
}

// Looks up the typed code on the server and selects that supplier in the combo. Text that is no
// valid code, or a code without a supplier, resets the field to 0 and empties the selection.
void frmCompraCargarRemito::proveedorPorCodigo()
{
    double d = 0;
    // Accepts whole numbers that fit an int: 12.5 truncates to 12, differs from itself and is
    // refused, while 2147483647 is the largest value int(d) can hold.
    const bool numero = parseNumber(ui->txtCodigo->text(), &d) && d == double(qint64(d)) && d >= 0 && d <= 2147483647.0;
    Recordset rs;
    if (numero) rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {int(d)});
    if (!numero || rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedor->setCurrentIndex(-1);
        return;
    }
    rs.MoveFirst();
    const QString nombre = CStr(rs[QStringLiteral("proNombre")]).trimmed();
    // The row is found by name, ignoring case, and not by id; -1 means the combo has no such name
    // and clears the selection.
    const int i = ui->cboProveedor->findText(nombre, Qt::MatchFixedString);
    ui->cboProveedor->setCurrentIndex(i);
    if (i >= 0) elegirProveedor();
}

void frmCompraCargarRemito::cargarNotas()
{
    // Check1 sends 0 in place of the user's own branch. The count of open orders below uses the
    // same value, so list and message cover the same scope.
    const int sucursal = ui->Check1->isChecked() ? 0 : CurrentUser().usuSucursal;
    m_llenando = true;
    m_remito->setListaNotaCompraRemito(ui->ListView1, ui->cboProveedor->currentData().toInt(), sucursal,
                                       ui->Check3->isChecked() ? 1 : 0);
    m_llenando = false;
    // Only orders closed with their print are received: the clerk is told of those still open.
    if (ui->ListView1->topLevelItemCount() > 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasNotasDePedidosSinCerrar"),
                                          {ui->cboProveedor->currentData().toInt(), sucursal});
    // The count is the first column of the first row; no row counts as 0 and shows no message.
    const int abiertas = rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
    if (abiertas > 0)
        MsgBox(QStringLiteral("El proveedor tiene %1 nota(s) de compra sin cerrar. Una nota de compra se recibe una vez "
                              "cerrada con \"Imprimir y Cerrar\" en su vista previa.")
                   .arg(abiertas),
               vbInformation);
}

// Keeps m_remito and txtNota in step with one order's tick: ticking adds the order and appends its
// remark, unticking takes both away.
void frmCompraCargarRemito::notaMarcada(QTreeWidgetItem* it)
{
    const int orden = ListViewItemId(it);
    // The same text serves to add and to remove, so it must be built alike both times. Order 15
    // with the remark "urgente" gives "NC 15: urgente | "; if the user has edited that piece in
    // txtNota, it no longer matches and stays.
    const QString pieza = QStringLiteral("NC %1: %2 | ").arg(orden).arg(m_nota->getObservacionByNotaId(orden));
    if (it->checkState(0) == Qt::Checked) {
        m_remito->setPedido(orden);
        ui->txtNota->setPlainText(ui->txtNota->toPlainText() + pieza);
    } else {
        m_remito->delPedido(orden);
        ui->txtNota->setPlainText(ui->txtNota->toPlainText().remove(pieza));
    }
}

void frmCompraCargarRemito::marcarTodas(bool ticked)
{
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        // The tick is set silently and notaMarcada called by hand; without the flag the signal
        // would handle the order a second time. The flag drops before that call, so an error in it
        // cannot leave later ticks ignored.
        m_llenando = true;
        it->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        m_llenando = false;
        notaMarcada(it);
    }
}

void frmCompraCargarRemito::confirmarCabecera()
{
    if (!MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("proveedor"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboDeposito, QStringLiteral("deposito"))) return;
    // Nothing to receive without an order ticked: the header stays open to tick one.
    if (!m_remito->getRSProductos() || m_remito->getRSProductos()->RecordCount() == 0) {
        MsgBox(ui->ListView1->topLevelItemCount() == 0
                   ? QStringLiteral("El proveedor no tiene notas de compra cerradas para recibir")
                   : QStringLiteral("Marque la nota de compra cuyos productos recibe"),
               vbInformation);
        return;
    }
    // The header closes as the products open, so its data stay fixed while quantities are entered.
    ui->frmProductos->setEnabled(true);
    ui->Frame1->setEnabled(false);
    ui->Frame3->setEnabled(true);
}

// Stores nothing itself; each press goes one step further. With lots to enter, the first valid
// press shows frmLote and the next one frmGuardar; without them the first press opens frmGuardar.
// The checks run again at each press, since quantities may have changed between.
void frmCompraCargarRemito::guardar()
{
    if (vAccion != Nuevo) return;
    if (!MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("cliente"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboDeposito, QString::fromUtf8("depósito"))) return;
    if (m_remito->getRSProductos()->RecordCount() == 0 || !m_remito->getProductosCountCargar()) {
        MsgBox(QString::fromUtf8("Debe ingresar un artículo al remito"), vbInformation);
        return;
    }
    // Each line receives at most what its order still waits for, and never less than nothing.
    {
        const Recordset& t = *m_remito->getRSProductos();
        // "Cantidad" is what the order still awaits, "Cant. Recibida" what arrives now.
        const int cDesc = t.fieldIndex(QStringLiteral("Descripcion")), cPend = t.fieldIndex(QStringLiteral("Cantidad")),
                  cRec = t.fieldIndex(QStringLiteral("Cant. Recibida"));
        // Stops at the first line out of range. With 10 pending, 0 and 10 pass, while -1 and 12
        // are refused.
        for (int r = 0; r < t.RecordCount(); ++r) {
            const Currency recibida = CCur(t.at(r, cRec)), pendiente = CCur(t.at(r, cPend));
            const QString prod = CStr(t.at(r, cDesc)).trimmed();
            if (recibida < Currency()) {
                MsgBox(QStringLiteral("La cantidad recibida de %1 no puede ser negativa").arg(prod), vbExclamation);
                return;
            }
            if (recibida > pendiente) {
                MsgBox(QStringLiteral("Se reciben %1 de %2 y la nota de compra espera %3: corrija la cantidad recibida")
                           .arg(formatNumber(recibida, 2, true), prod, formatNumber(pendiente, 2, true)),
                       vbExclamation);
                return;
            }
        }
    }
    // Once frmLote is showing, this test fails at once and the press goes on to the save frame.
    // isHidden reports the frame's own state, whatever its parents' visibility.
    if (ui->frmLote->isHidden() && m_remito->getProductosFraccionadoQtty(ui->cboDeposito->currentText())) {
        ui->frmLote->show();
        return;
    }
    if (!ui->frmGuardar->isHidden()) return;
    ui->frmGuardar->show();
    // Lines and lots are frozen while the save frame is open, so what was checked above is what
    // gets stored; Command4 releases them.
    ui->Frame3->setEnabled(false);
    ui->frmLote->setEnabled(false);
    ui->cboTransporte->setFocus();
}

// Validates, stores, empties the form and then runs the follow-up steps, in that order. The result
// tells whether the receipt was stored, which guardarYSalir relies on to close.
bool frmCompraCargarRemito::guardarRemito()
{
    if (vAccion != Nuevo) return false;  // a stored receipt is only shown
    if (!MainFunctions().ValidarCbo(ui->cboTransporte, QStringLiteral("TRANSPORTE"))) return false;
    if (!MainFunctions().ValidarTxt(ui->txtNroGuia, QStringLiteral("Nro Guia"))) return false;
    if (!MainFunctions().ValidarTxt(ui->txtNroRemito, QStringLiteral("Nro de Remito"))) return false;
    QDate fecha, fechaGuia;
    if (!fechaValida(ui->txtFecha, QStringLiteral("Fecha Remito"), &fecha)) return false;
    if (!fechaValida(ui->txtFechaGuia, QString::fromUtf8("Fecha de Guía"), &fechaGuia)) return false;
    // A save that fails, the server stopped included, leaves "Guardar" usable for the next try.
    SavingButtons saving{ui->Command3};
    // The header data alone are passed; the lines and lots are already in m_remito.
    const int rta = m_remito->addRemito(ui->cboProveedor->currentData().toInt(), fecha, ui->cboDeposito->currentData().toInt(),
                                        ui->txtNroRemito->text(), 10, ui->txtNroGuia->text(), fechaGuia,
                                        qint16(ui->cboTransporte->currentData().toInt()), ui->txtNroFactura->text(), 1,
                                        ui->txtNotaRemito->toPlainText());
    if (rta <= 0) return false;  // refused (its message is shown): what was typed stays to mend or cancel
    m_remitoNuevo = rta;
    // Copied because clearing the form empties the field, and the number is needed again for
    // runAfterSave.
    const QString nro = ui->txtNroRemito->text().trimmed();
    MsgBox(QStringLiteral("Remito de compra Nro %1 guardado correctamente").arg(nro), vbInformation);
    // The stored receipt leaves the screen before anything else talks to the server: a
    // connection lost from here on cannot leave it there to be stored a second time.
    const bool conLotes = m_remito->getQttyProductosLote() > 0;
    // Read before LimpiaCtlForm resets the boxes, just as the lot count is taken before m_remito
    // is replaced.
    const bool legajo = ui->chkLegajo->isChecked(), etiquetas = ui->Check2->isChecked();
    MainFunctions().LimpiaCtlForm(this);
    // initForm repeats this, but it runs after the printouts and queries the server. Should either
    // fail, the form already has an empty m_remito tied to its grids.
    m_remito = std::make_unique<clsAppComprasRemito>();
    m_remito->IniciaGrillaProductos(ui->grdProductos);
    m_remito->IniciaGrillaProductosLote(ui->grdLote);
    ui->frmGuardar->hide();
    // The lambda captures locals by reference, so it has to run before this method returns.
    runAfterSave(QStringLiteral("el remito de compra Nro %1").arg(nro), [&] {
        despuesDeGuardar(rta, conLotes, legajo, etiquetas);
        initForm();
        // initForm does not touch txtNota, so the remarks of the stored orders are cleared here.
        ui->txtNota->clear();
    });
    ui->cboProveedor->setFocus();
    return true;
}

// Works from its arguments, because the form and m_remito have been emptied by now; the receipt id
// is enough to find the stored data.
void frmCompraCargarRemito::despuesDeGuardar(int remito, bool conLotes, bool legajo, bool etiquetas)
{
    if (conLotes)
        abrirReporte(remito, QStringLiteral("rptStockProductosLote.rpt"), QStringLiteral("Lotes de Productos"));
    if (legajo)
        abrirReporte(remito, QStringLiteral("rptComprasLegajoRecepcion.rpt"), QStringLiteral("Legajo de Recepcion"));
    if (etiquetas)
        WindowRegistry::instance().open(QStringLiteral("frmCompraImprimirEtiquetas"), false, {{"RemitoId", remito}},
                                        WindowRegistry::Show::Modal);
    if (m_remito->checkPreNotaEnRemito(remito) != 0) {
        abrirReporte(remito, QStringLiteral("rptComprasPreNotasRecibidasByRemId.rpt"), QStringLiteral("Pre Notas Recibidas"));
        // The callback shows the notice frame and wait cursor on true and removes them on false.
        // Override cursors stack in Qt, so each true needs its matching false.
        enviarAvisoRecepcionVendedores(remito, [this](bool ver) {
            ui->frmAvisoVendedores->setVisible(ver);
            if (ver)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
            // repaint draws at once, while update would wait for the event loop, which does not
            // run during a blocking send.
            repaint();
        });
    }
}

void frmCompraCargarRemito::guardarYSalir()
{
    // close() defers the deletion of the form to the event loop, so the button still exists when
    // saving goes out of scope.
    SavingButtons saving{ui->cmdGuarSali};
    if (guardarRemito()) close();
}

// Deletes by intRemitoId, not by anything shown on screen. The message needs a positive result;
// the window closes after any result.
void frmCompraCargarRemito::eliminar()
{
    if (vAccion != Eliminar) return;
    if (m_remito->deleteRemito(intRemitoId) > 0) MsgBox(QStringLiteral("Se ha eliminado el remito"), vbInformation);
    close();
}

} // namespace qv
