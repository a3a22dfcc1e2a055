/*
 * Runs the invoice search window, from filling in the criteria to acting on the chosen row. The
 * opener sets the public properties first, and the first show runs initForm, which builds the
 * m_factura object that the searches and actions go through. List picks, lookups and the event
 * filter settle the customer and product into m_clienteId and m_productoId, the ids that buscar
 * reads instead of the text boxes. buscar fills ListView1 by the checked option, and btnAccion
 * takes the id out of the selected row and branches on vAccion. Actions that do not close the
 * window end with another buscar, so the list shows what the action changed.
 */
#include "sales/invoices/frmVentasBuscarFactura.h"
#include "products/ProductCode.h"
#include "ui_frmVentasBuscarFactura.h"

#include "core/EnterAsTab.h"
#include "core/ListaRapida.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "login/clsUsuario.h"
#include "sales/invoices/LineaFactura.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/WindowRegistry.h"
#include "customers/ClientePorCodigo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <cmath>
#include <limits>
#include "core/InputBoxes.h"

namespace qv {

namespace {
// A column of a lookup's first row; Null when the row or the column is missing.
QVariant campo(const Recordset& rs, const QString& name)
{
    // fieldIndex gives a negative number for an unknown column, so both tests come before the read
    // of row 0.
    const int c = rs.fieldIndex(name);
    return c < 0 || rs.RecordCount() == 0 ? QVariant() : rs.at(0, c);
}

// A number box as a 32-bit integer; false when it is not a whole number in range.
bool entero32(const QString& text, int* out)
{
    double v = 0;
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined: 3000000000 is refused here, and so is 2,5, whose floor is 2. On false, *out keeps
    // its earlier value.
    if (!parseNumber(text, &v) || v != std::floor(v) || v < std::numeric_limits<int>::min()
        || v > std::numeric_limits<int>::max())
        return false;
    *out = int(v);
    return true;
}
} // namespace

frmVentasBuscarFactura::frmVentasBuscarFactura(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmVentasBuscarFactura>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    // eventFilter recognises widgets by pointer and sees only the ones listed here, so a new
    // branch there for another box also needs that box in this list.
    for (QObject* o : std::initializer_list<QObject*>{ui->txtCodigo, ui->txtCliente, ui->cboCliente, ui->txtCod, ui->txtProd,
                                                       ui->cboProd, ui->txtNroDesde, ui->txtNroHasta, ui->txtFecDesde,
                                                       ui->txtFecHasta})
        o->installEventFilter(this);
    // clicked comes from the user's choice, not from setChecked, so code that checks an option
    // itself must also call elegirCriterio to bring up the matching frame.
    for (QRadioButton* r : {ui->Option1, ui->Option2, ui->Option3, ui->Option4, ui->Option5, ui->Option6})
        connect(r, &QRadioButton::clicked, this, &frmVentasBuscarFactura::elegirCriterio);
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // The five buttons share one handler: what happens depends on vAccion, not on which button was
    // pressed.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    // A double click on a row does what the window's button does when it opens or takes the
    // document; deleting and annulling stay on their buttons.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Modes 3 and 5 leave one of these two buttons showing, which stops the double click. Mode
        // 8 works through cmdEditar, so there a double click does reach the question that undoes
        // an annulment.
        if (!ui->cmdEliminar->isHidden() || !ui->cmdAnular->isHidden()) return;
        runGuarded([this] { btnAccion(); });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(ui->calFecDesde->isHidden()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(ui->calFechaHasta->isHidden()); });
    // The calendar only writes the text box; buscar reads the box, so a date typed by hand counts
    // the same as a clicked one.
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    // The name box: the list takes the customer it reaches, and opens only as the clerk types a
    // name (not as a Tab from the code box arrives, where it would lie over "Buscar"). The name
    // typed over, no customer and no list of its invoices.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { elegirCliente(false); }); }, [this] { cambiarCliente(-1); });
    // A click on a customer chooses it and closes the list, so that "Buscar" is back where the
    // clerk goes to click it.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this] { runGuarded([this] { elegirProducto(); }); });
    // Double-clicking the row that is already current changes no row and fires no
    // currentRowChanged, so the product is taken here as well.
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { elegirProducto(); }); });
    connect(ui->txtUltimos, qOverload<int>(&QComboBox::activated), this, [] {});
}

// Defined here, where Ui::frmVentasBuscarFactura and clsAppVentasFactura are complete types; the
// header only declares them, and unique_ptr needs the full type to delete its object.
frmVentasBuscarFactura::~frmVentasBuscarFactura() = default;

void frmVentasBuscarFactura::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    // Set before initForm runs, so that hiding and showing the window again keeps the criteria and
    // the list instead of resetting them.
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasBuscarFactura::initForm()
{
    applyUserSkin(this);
    // m_factura is null until this point, so buscar and btnAccion may be called only after
    // initForm.
    m_factura = std::make_unique<clsAppVentasFactura>();
    const QDate hoy = QDate::currentDate();
    // The default range is the whole current month. Its last day is found by going one month on
    // and one day back, which copes with any month length: 1 February 2024 gives 1 March, then 29
    // February.
    const QDate primero(hoy.year(), hoy.month(), 1);
    ui->calFecDesde->setSelectedDate(primero);
    // The box is written separately because setSelectedDate does not emit the clicked signal that
    // normally copies the date into it.
    ui->txtFecDesde->setText(formatDate(primero));
    ui->calFechaHasta->setSelectedDate(primero.addMonths(1).addDays(-1));
    ui->txtFecHasta->setText(formatDate(primero.addMonths(1).addDays(-1)));
    m_factura->IniciaListaFacturas(ui->ListView1);
    ui->lbUsuario->setText(CurrentUser().usuNomUsuario);
    // An opener that reads intFacturaId after the window was closed without a pick finds 0.
    intFacturaId = 0;
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    auto solo = [this](QPushButton* visible) {
        for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular, ui->cmdImport})
            b->setVisible(b == visible);
    };
    // Several modes borrow a button: undoing an annulment (8) uses cmdEditar, and the
    // profitability report (9) uses cmdImprimir. The double-click rule depends on which buttons
    // stay visible here.
    switch (vAccion) {
    case 2:
    case 8: solo(ui->cmdEditar); break;
    case 3: solo(ui->cmdEliminar); break;
    case 4:
    case 6:
    case 9: solo(ui->cmdImprimir); break;
    case 5: solo(ui->cmdAnular); break;
    case 7:
    case 11: solo(ui->cmdImport); break;
    case 12: break; // the stockpile delivery's pick: every action button stays, and each one picks
    default: break;
    }
    // Mode 7 searches only the invoices of the customer the opener put in intClienteId. The boxes
    // are locked, so no lookup on leaving them will set the filter; m_clienteId is filled directly
    // below.
    if (vAccion == 7) {
        ui->fraClientes->setEnabled(false);
        ui->cboCliente->setEnabled(false);
        ui->txtCodigo->setText(QString::number(intClienteId));
        ui->txtCodigo->setEnabled(false);
        // The fixed customer is named beside its code, never a bare code beside an empty name.
        QString nombre;
        if (clientePorCodigo(QString::number(intClienteId), &nombre) > 0) ui->txtCliente->setText(nombre);
        m_clienteId = intClienteId;
    }
}

void frmVentasBuscarFactura::elegirCriterio()
{
    // Options 1 and 2 share the date frame; buscar tells them apart by the 1 or 0 it passes to
    // setGrillaBuscar.
    const bool fechas = ui->Option1->isChecked() || ui->Option2->isChecked();
    ui->frmFechaCreacion->setVisible(fechas);
    ui->frmUltimos->setVisible(ui->Option3->isChecked());
    ui->frmMiUsuario->setVisible(ui->Option4->isChecked());
    ui->frmProductos->setVisible(ui->Option5->isChecked());
    ui->frmNroPedido->setVisible(ui->Option6->isChecked());
    // The product list floats open while a name is typed, so it is closed at each change of
    // criterion.
    ui->cboProd->setVisible(false);
}

bool frmVentasBuscarFactura::buscar()
{
    // Copied at every search, so a property changed after initForm takes effect with the next one.
    m_factura->intTipoFactura = intTipoFactura;
    m_factura->inttipodoc = intTipoDocId;
    if (!filtroClienteValido(m_clienteId)) return false;
    // Branch 0 stands for every branch; otherwise the search keeps to the user's own.
    const int sucursal = ui->Check1->isChecked() ? 0 : CurrentUser().usuSucursal;
    if (ui->Option3->isChecked()) {
        if (ui->txtUltimos->currentIndex() < 0) return false;
        m_factura->setGrillaBuscarUltimas(m_clienteId, MainFunctions().GetCboValor(ui->txtUltimos), vAccion, sucursal, ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        m_factura->setGrillaBuscarByUser(m_clienteId, CurrentUser().usuNomUsuario, vAccion, sucursal, ui->ListView1);
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        QDate desde, hasta;
        // Both dates must parse before anything is searched, so a bad one leaves the previous
        // results on screen.
        if (!parseDate(typedDateText(ui->txtFecDesde->text()), &desde) || !parseDate(typedDateText(ui->txtFecHasta->text()), &hasta)) {
            MsgBox(QStringLiteral("Ingrese una fecha válida"), vbInformation);
            return false;
        }
        m_factura->setGrillaBuscar(m_clienteId, desde, hasta, vAccion, ui->Option1->isChecked() ? 1 : 0, ui->ListView1, sucursal);
    } else if (ui->Option5->isChecked()) {
        m_factura->setGrillaBuscarByProducto(m_clienteId, m_productoId, vAccion, sucursal, ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        int desde = 0, hasta = 0;
        // The key filter on these boxes lets a decimal comma through, so whole numbers are
        // enforced here.
        if (!entero32(ui->txtNroDesde->text(), &desde) || !entero32(ui->txtNroHasta->text(), &hasta)) {
            MsgBox(QStringLiteral("Ingrese un número válido"), vbInformation);
            return false;
        }
        m_factura->setGrillaBuscarNroDesdeHasta(m_clienteId, desde, hasta, vAccion, sucursal, ui->ListView1);
    }
    return true;
}

void frmVentasBuscarFactura::abrirReporte(int id, int tipo, const QString& reporte, const QString& caption, bool imprimirFactura)
{
    WindowRegistry& reg = WindowRegistry::instance();
    if (!reg.isRegistered(QStringLiteral("frmAppShowReportById"))) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    QList<WindowSetting> s{{"pasarParametros", id}};
    // Only an invoice print carries the document type and shows cmdTemp; the other reports pass
    // tipo as 0 and it is ignored.
    if (imprimirFactura) {
        s << WindowSetting{"strTipoDoc", tipo} << WindowSetting{"strDocumento", 1}
          << WindowSetting{"cmdTemp", true, WindowSetting::ShowControl};
    }
    s << WindowSetting{"strReportName", reporte} << WindowSetting{"strFormCaption", caption};
    // Mode 11 gets a viewer of its own, which is not deleted here; the other modes take the shared
    // one and drop it after the modal show.
    QWidget* w = vAccion == 11 ? reg.create(QStringLiteral("frmAppShowReportById")) : reg.shared(QStringLiteral("frmAppShowReportById"));
    WindowRegistry::applySettings(w, s);
    if (imprimirFactura)
        if (QObject* viewer = w->findChild<QObject*>(QStringLiteral("crViewer"))) viewer->setProperty("EnablePrintButton", false);
    // The viewer may be destroyed while it is shown modally, and the QPointer then turns null, so
    // deleteLater is never called on a dead pointer.
    QPointer<QWidget> guard = w;
    reg.show(w, WindowRegistry::Show::Modal);
    if (guard && vAccion != 11) guard->deleteLater(); // the shared instance is dropped after use
}

void frmVentasBuscarFactura::btnAccion()
{
    if (ui->ListView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    // A row can be current without being selected, so both are required before an action touches
    // an invoice.
    if (!it || !it->isSelected()) {
        MsgBox(QStringLiteral("Seleccione una factura"), vbInformation);
        return;
    }
    const QString key = it->data(0, Qt::UserRole).toString();
    // The id is what follows the first dash of the row's key: "F-123" gives 123. Without a dash
    // indexOf returns -1, mid starts at 0 and the whole key is read as the number.
    const int id = key.mid(key.indexOf(QLatin1Char('-')) + 1).toInt();
    // Counted from 1, so that 0 means the item is not a top-level row. Position and id are both
    // taken now because the search at the end may replace the row items.
    const int posicion = ui->ListView1->indexOfTopLevelItem(it) + 1;
    switch (vAccion) {
    case 2:
    case 3: {
        // A refusal returns at once, skipping the closing search, so the list and its selection
        // stay as they were.
        if (!m_factura->validarEdicion(id)) return;
        QPointer<QWidget> w = WindowRegistry::instance().open(
            QStringLiteral("frmVentasCargarFactura"), false,
            {{"vAccion", vAccion}, {"intFacturaId", id},
             {"caption", vAccion == 2 ? QStringLiteral("Editar Factura") : QStringLiteral("Eliminar Factura")}},
            WindowRegistry::Show::Modal);
        if (w) delete w.data();
        break;
    }
    case 4:
    case 6: {
        // The invoice's type is looked up first because it decides which report layout is printed.
        const int tipo = m_factura->getTipoFacturaById(id);
        abrirReporte(id, tipo, reporteFacturaPorTipo(tipo), QStringLiteral("Factura de Venta"), true);
        break;
    }
    case 5:
        // An invoice that may not be annulled says why before anything is asked.
        if (!m_factura->validarAnulacion(id)) break;
        if (MsgBox(QStringLiteral("¿Desea anular esta factura?"), vbYesNo) == vbYes) {
            const int r = withWaitCursor([&] { return m_factura->anular(id); });
            if (r > 0) MsgBox(QStringLiteral("La factura se ha anulado"), vbInformation);
        }
        break;
    case 8:
        if (MsgBox(QStringLiteral("¿Desea deshacer la anulación de esta factura?"), vbYesNo) == vbYes) {
            const int r = withWaitCursor([&] { return m_factura->desanular(id); });
            if (r > 0) MsgBox(QStringLiteral("Deshacer anular correcto"), vbInformation);
        }
        break;
    case 7:
    case 12:
        // The id must be in place before close, since the opener reads it once the window has
        // gone; returning skips a search nobody would see.
        intFacturaId = id;
        close();
        return;
    case 9: abrirReporte(id, 0, strNombreInforme, QStringLiteral("Informe de Rentabilidad Por Factura"), false); break;
    case 11: abrirReporte(id, 0, QStringLiteral("rptVentasAcopioInforme.rpt"), QStringLiteral("Informe de Acopio"), false); break;
    default: break;
    }
    buscar();
    // The position is restored, not the invoice: if row 3 of 5 was deleted, row 3 now holds the
    // next one. If row 5 of 5 was deleted, only 4 remain and nothing is reselected here.
    if (posicion > 0 && ui->ListView1->topLevelItemCount() >= posicion) {
        QTreeWidgetItem* sel = ui->ListView1->topLevelItem(posicion - 1);
        ui->ListView1->setCurrentItem(sel);
        sel->setSelected(true);
        ui->ListView1->scrollToItem(sel);
    }
}

// The list follows the customer shown: another customer empties it until the next search, so
// that no invoice of the previous one is printed under the new name.
void frmVentasBuscarFactura::cambiarCliente(int id)
{
    // Compared before the assignment below, so leaving the code box with the same customer in it
    // does not throw away the results.
    if (id != m_clienteId) ui->ListView1->clear();
    m_clienteId = id;
}

void frmVentasBuscarFactura::codigoLostFocus()
{
    cambiarCliente(filtroClienteDeCajas(ui->txtCodigo, ui->txtCliente));
}

void frmVentasBuscarFactura::elegirCliente(bool ocultar)
{
    const QListWidgetItem* it = ui->cboCliente->currentItem();
    // With no current row the filter falls back to -1, the same value used when the name is typed
    // over.
    if (!it) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        cambiarCliente(-1);
        return;
    }
    cambiarCliente(it->data(Qt::UserRole).toInt());
    ui->txtCodigo->setText(QString::number(m_clienteId));
    ui->txtCliente->setText(it->text());
    // Moving through the list passes false and keeps it open; Enter passes true and closes it.
    if (ocultar) ui->cboCliente->setVisible(false);
}

void frmVentasBuscarFactura::elegirProducto()
{
    const QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    // Runs for each row the selection reaches. It sets the code and the product id but leaves
    // txtProd alone, so browsing does not overwrite the typed name; Enter in the list does that.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(campo(rs, QStringLiteral("codigo")))).trimmed());
    m_productoId = CLng(campo(rs, QStringLiteral("prdProductoId")));
}

bool frmVentasBuscarFactura::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    switch (e->type()) {
    case QEvent::FocusIn:
        // Queued so that it runs after the mouse press that gave the focus, which would otherwise
        // place the cursor and clear the selection.
        if (box) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (o == ui->cboCliente && ui->cboCliente->count() > 0) ui->cboCliente->setCurrentRow(0);
        if (o == ui->cboProd && ui->cboProd->count() > 0) ui->cboProd->setCurrentRow(0);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Losing focus to another window or a popup is not leaving the box, so no lookup runs and
        // no list closes.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        runGuarded([&] {
            if (o == ui->txtCodigo) codigoLostFocus();
            else if (o == ui->cboProd) ui->cboProd->setVisible(false);
            // Left from the keyboard, the customer list closes too (a click elsewhere is met by
            // the click on a customer, which closes it).
            else if (o == ui->cboCliente && reason != Qt::MouseFocusReason) ui->cboCliente->setVisible(false);
            else if (o == ui->txtCod && !ui->txtCod->text().isEmpty()) {
                Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
                if (rs.RecordCount() > 0) {
                    ui->txtProd->setText(CStr(campo(rs, QStringLiteral("prdNombre"))));
                    m_productoId = CLng(campo(rs, QStringLiteral("prdProductoId")));
                }
            } else if ((o == ui->txtNroDesde || o == ui->txtNroHasta) && !IsNumeric(box->text()))
                box->setText(QStringLiteral("0"));
        });
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString ch = k->text();
        // A key that types something: control characters such as Tab (9), Enter (13) and Escape
        // (27) fall below 32.
        const bool caracter = !ch.isEmpty() && k->key() != Qt::Key_Backspace && ch.at(0).unicode() >= 32;
        if ((o == ui->txtCliente || o == ui->txtProd) && k->key() == Qt::Key_Down) {
            QListWidget* lista = o == ui->txtCliente ? ui->cboCliente : ui->cboProd;
            if (lista->isVisible()) lista->setFocus();
            // Down is consumed even when no list is open, so it never reaches the box.
            return true;
        }
        // Enter chooses the customer and closes the list; a typed character only sends the focus
        // back to the name box. Either way the key itself is consumed.
        if (o == ui->cboCliente && (caracter || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) elegirCliente(true);
            ui->txtCliente->setFocus();
            return true;
        }
        if (o == ui->cboProd && (caracter || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ui->cboProd->currentItem()) {
                ui->txtProd->setText(ui->cboProd->currentItem()->text());
                m_productoId = ui->cboProd->currentItem()->data(Qt::UserRole).toInt();
                ui->cboProd->setVisible(false);
            }
            ui->txtProd->setFocus();
            return true;
        }
        if (o == ui->txtCod && caracter && !products::teclaDeCodigo(k)) return true;
        if ((o == ui->txtNroDesde || o == ui->txtNroHasta) && caracter) {
            const QString typed = ch == QLatin1String(".") ? QStringLiteral(",") : ch;
            // The text is tested as it would read with the key added. The leading zero gives an
            // empty box a digit to start from: a point typed there is tested as "0,".
            if (!IsNumeric(QStringLiteral("0") + box->text() + typed)) {
                QApplication::beep();
                return true;
            }
            if (ch == QLatin1String(".")) {
                // A point is entered as a decimal comma, so the comma is inserted by hand and the
                // original key consumed.
                box->insert(QStringLiteral(","));
                return true;
            }
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        // A held key searches once, on its final release, and Down is left out because it moves
        // into the list instead of changing the name.
        if (k->isAutoRepeat() || k->key() == Qt::Key_Down) break;
        runGuarded([&] {
            if (o == ui->txtProd && ui->txtProd->text().size() >= 3) {
                // Filling the list would otherwise fire currentRowChanged and run elegirProducto
                // for a product nobody chose.
                const QSignalBlocker block(ui->cboProd);
                MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLike"), QVariantList{0, ui->txtProd->text()});
                // Starting with no current row makes the move to row 0 on FocusIn a real change,
                // which is what loads the first product.
                ui->cboProd->setCurrentRow(-1);
                ui->cboProd->setVisible(ui->cboProd->count() > 0);
            }
        });
        break;
    }
    default:
        break;
    }
    // Events not consumed above continue to the widget, so ordinary typing and focus changes still
    // work.
    return QWidget::eventFilter(o, e);
}

} // namespace qv
