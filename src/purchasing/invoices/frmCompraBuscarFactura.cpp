/*
 * Searches a supplier's stored purchase invoices by date, latest count, user, product or number,
 * and runs one action on the chosen row. The opener sets vAccion before the first show; that
 * number decides which buttons appear and what btnAccion does: refuse editing, delete, print, hand
 * the id back, or open the dates frame. The searches and the storing go through one
 * clsAppComprasFacturas, made in initForm, so they work only after the window has been shown.
 * Typed text reaches the searches through shared state: the supplier combo, ProductoId and the
 * hidden fcoNro box, which eventFilter and the signal handlers keep up to date.
 */
#include "purchasing/invoices/frmCompraBuscarFactura.h"
#include "ui_frmCompraBuscarFactura.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "core/DocumentGridModel.h"

#include "purchasing/GuardaPanelEdicion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

// Builds the widgets and connections only. Nothing here reads vAccion or fills a list, because the
// opener's values may still be unset; that work waits for initForm.
frmCompraBuscarFactura::frmCompraBuscarFactura(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraBuscarFactura>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireComboFilter(ui->cboCliente);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->cmdImport->setVisible(false);
    ui->chkPend->setVisible(false);
    ui->Frame5->setVisible(false);
    // fcoNro stays hidden but is in use: armarNro writes the joined number into it and
    // guardarFechas sends its text to the server.
    ui->fcoNro->setVisible(false);
    purchasing::guardarSoloPanelEdicion(this, ui->Frame5);
    ui->lblNroHasta->setVisible(false);
    ui->txtNroHasta->setVisible(false);
    // eventFilter sees only the widgets named here, so a box that gets a new rule there must also
    // be added to this list.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtCodigo, ui->txtCod, ui->txtProd, ui->txtCodPrv, ui->cboProd,
                                                      ui->txtFecDesde, ui->txtFecHasta, ui->txtUltimos, ui->txtPtoVta, ui->txtNro})
        w->installEventFilter(this);
    // A product code takes letters, digits and the characters [ \ ] ^ _.
    ui->txtCod->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z\\[\\\\\\]^_]*")), ui->txtCod));
    // The number criterion is a number; the VAT-book frame's point of sale and number are whole
    // numbers, read by the one rule of typed numbers (a letter is refused in words, never dropped).
    wireTxtNumber(ui->txtNroDesde);
    markCountBox(ui->txtPtoVta, QStringLiteral("Pto. Vta."));
    markCountBox(ui->txtNro, QStringLiteral("Nro."));
    // The frame shows either the invoice date's calendar or the VAT-book period.
    auto periodo = [this] {
        const bool fecha = ui->Option7->isChecked();
        ui->Calendar1->setVisible(fecha);
        for (QWidget* w : std::initializer_list<QWidget*>{ui->cboMeses, ui->cboAnos, ui->lblFechaIva}) w->setVisible(!fecha);
    };
    connect(ui->Option7, &QRadioButton::toggled, this, periodo);
    // toggled is sent only on a change, so the starting state has to be applied by hand.
    periodo();
    // Switching criteria sends two signals, one from the button going off and one from the button
    // going on. Only the second calls opcion, so the frames are arranged once per switch.
    for (QRadioButton* r : {ui->Option1, ui->Option2, ui->Option3, ui->Option4, ui->Option5, ui->Option6})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) opcion(); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // The four buttons share one handler, which looks at vAccion and not at the button pressed. A
    // new action therefore needs both a case in btnAccion and a visibility line in initForm.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarFechas(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { ui->Frame5->setVisible(false); });
    // Keeps the code box in step with the combo however the supplier was chosen, including the
    // choice codigoSalio makes from a typed code.
    connect(ui->cboCliente, &QComboBox::currentIndexChanged, this, [this] {
        ui->txtCodigo->setText(QString::number(MainFunctions().GetCboValor(ui->cboCliente)));
    });
    connect(ui->txtPtoVta, &QLineEdit::textChanged, this, [this] { armarNro(); });
    connect(ui->txtNro, &QLineEdit::textChanged, this, [this] { armarNro(); });
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    // The match list: moving through it chooses the product, a double click also ends the choice.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list loses its current item, for instance while it is emptied for
        // a new search; there is no product to read then.
        if (row >= 0) runGuarded([this] { productoSeleccionado(false); });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { productoSeleccionado(true); }); });
}

// Defined here because destroying the unique_ptr members needs their complete types, which this
// file includes.
frmCompraBuscarFactura::~frmCompraBuscarFactura() = default;

// Runs initForm on the first show only; hiding and showing the window again keeps the criteria and
// results. The flag is set before the call, so an initForm that fails is not run a second time.
void frmCompraBuscarFactura::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Reads vAccion and intProveedorId once. Changing either after the first show does not bring other
// buttons or another fixed supplier.
void frmCompraBuscarFactura::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{0});
    // No supplier is preselected, so buscar does nothing until the user picks one.
    ui->cboCliente->setCurrentIndex(-1);
    m_factura = std::make_unique<clsAppComprasFacturas>();
    const QDate hoy = QDate::currentDate();
    // The default period is the whole current month: in February 2024 it runs from the 1st to the
    // 29th, since daysInMonth gives 29.
    ui->txtFecDesde->setText(formatDate(QDate(hoy.year(), hoy.month(), 1)));
    ui->txtFecHasta->setText(formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
    ui->calFecDesde->setSelectedDate(QDate(hoy.year(), hoy.month(), 1));
    ui->calFechaHasta->setSelectedDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    m_factura->IniciaListaFacturaCompra(ui->ListView1);
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->cboAnos->clear();
    // The year is stored as the item's data as well as its text, and the month combo likewise
    // holds 1 to 12, so both can be set and read by value and not by row.
    for (int y = 2000; y <= 2100; ++y) ui->cboAnos->addItem(QString::number(y), y);
    ui->cboMeses->clear();
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    for (int m = 1; m <= 12; ++m) ui->cboMeses->addItem(es.standaloneMonthName(m), m);
    ui->Option3->setChecked(true);
    // Called directly because setChecked sends no signal when the button is already on, and the
    // frames would then keep the state they have in the form.
    opcion();
    ui->cmdEditar->setVisible(vAccion == 2 || vAccion == 10);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdImport->setVisible(vAccion == 7);
    // When an invoice is being picked for another window the supplier is fixed. Disabling the code
    // box also matters to eventFilter, which runs codigoSalio only while that box is enabled.
    if (vAccion == 7) {
        MainFunctions().setComboBox(ui->cboCliente, intProveedorId);
        ui->cboCliente->setEnabled(false);
        ui->txtCodigo->setEnabled(false);
    }
}

// Shows the frame of the chosen criterion and hides the rest. Option1 and Option2 share the date
// frame; buscar tells them apart by the flag it passes.
void frmCompraBuscarFactura::opcion()
{
    const bool fechas = ui->Option1->isChecked() || ui->Option2->isChecked();
    const QList<std::pair<QWidget*, bool>> frames = {{ui->frmFechaCreacion, fechas}, {ui->frmUltimos, ui->Option3->isChecked()},
                                                    {ui->frmMiUsuario, ui->Option4->isChecked()},
                                                    {ui->frmProductos, ui->Option5->isChecked()},
                                                    {ui->frmNroPedido, ui->Option6->isChecked()}};
    for (const auto& f : frames) {
        f.first->setVisible(f.second);
        f.first->setEnabled(f.second);
    }
}

// Refills the list with the chosen criterion. It returns without touching the list when there is
// no supplier, a date cannot be read or no product is chosen, so the earlier results stay on
// screen.
void frmCompraBuscarFactura::buscar()
{
    const int prov = MainFunctions().GetCboValor(ui->cboCliente);
    if (prov == 0) return;
    // A ticked Check1 sends 0 in place of the session's own usuSucursal.
    const int suc = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    if (ui->Option3->isChecked()) {
        // The last entry of the count list means 100, whatever its own value. With five entries,
        // index 4 gives 100 and indexes 0 to 3 give their stored values.
        const int n = ui->txtUltimos->currentIndex() == ui->txtUltimos->count() - 1 ? 100 : MainFunctions().GetCboValor(ui->txtUltimos);
        m_factura->setGrillaBuscarUltimos(prov, n, vAccion, suc, ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        m_factura->setGrillaBuscarPorUsuario(prov, CurrentSession().usuNomUsuario.trimmed(), vAccion, suc, ui->ListView1);
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        QDate desde, hasta;
        if (!parseDate(typedDateText(ui->txtFecDesde->text()), &desde) || !parseDate(typedDateText(ui->txtFecHasta->text()), &hasta)) return;
        // The flag is 1 for Option2 and 0 for Option1; both use the same pair of dates.
        m_factura->setGrillaBuscarPorFecha(prov, desde, hasta, ui->Option2->isChecked() ? 1 : 0, vAccion, suc, ui->ListView1);
    } else if (ui->Option5->isChecked()) {
        // The search uses ProductoId and not the text in the product boxes, so a name that was
        // typed but never chosen or looked up finds nothing.
        if (ProductoId == 0) return;
        m_factura->setGrillaBuscarPorProducto(prov, ProductoId, vAccion, suc, ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        m_factura->setGrillaBuscarPorNro(prov, ui->txtNroDesde->text(), vAccion, suc, ui->ListView1);
    }
}

// Cases that end in break go on to refill the list and restore the row; cases that return leave
// the list as it was. With an empty list no action runs.
void frmCompraBuscarFactura::btnAccion()
{
    WaitCursor wait;
    if (ui->ListView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    // With no current row the action applies to the first one.
    if (!it) it = ui->ListView1->topLevelItem(0);
    // The id is what follows the first hyphen of the row key: "k-125" gives "125" and so 125. A
    // key without a hyphen gives an empty text, and toInt makes that 0.
    const int id = ListViewItemKey(it).section(QLatin1Char('-'), 1).toInt();
    // The position is kept as a number because buscar refills the list, after which the item
    // pointer must not be relied on.
    const int pos = ui->ListView1->indexOfTopLevelItem(it);
    auto& reg = WindowRegistry::instance();
    switch (vAccion) {
    case 2:
        // A stored invoice has no edit save; opening the entry form would lose what is typed.
        MsgBox(clsAppComprasFacturas::mensajeModificarNoDisponible(), vbExclamation);
        return;
    case 3:
        if (!m_factura->validarEdicion(id)) return;
        reg.open(QStringLiteral("frmCompraCargarFactura"), false,
                 {{"vAccion", vAccion}, {"intFacturaId", id},
                  {"caption", QStringLiteral("Eliminar Factura")}},
                 WindowRegistry::Show::Modal);
        break;
    case 4:
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", id}, {"strDocumento", 1}, {"strReportName", strInforme},
                  {"strFormCaption", QStringLiteral("Factura de Compra")}},
                 WindowRegistry::Show::Modal);
        break;
    case 7:
        // The id is handed over three ways, as a property of the opener, in this window's own
        // field and by signal, all before close. The window is deleted on close, so this case
        // returns without refreshing the list.
        if (m_opener) m_opener->setProperty("intFacturaId", id);
        intFacturaId = id;
        emit facturaElegida(id);
        close();
        return;
    case 10: {
        // guardarFechas stores to this id, so it must be set before the dates frame can be used.
        intFacturaId = id;
        m_factura->load(id);
        ui->SkinLabel4->setText(m_factura->proNombre);
        ui->SkinLabel5->setText(m_factura->tptLetra);
        ui->fcoNro->setText(m_factura->fcoNro);
        const QStringList partes = m_factura->fcoNro.split(QLatin1Char('-'));
        // Only a number with exactly two parts goes into the boxes: "0003-00000125" gives "0003"
        // and "00000125". Any other shape is kept whole in fcoNro.
        if (partes.size() == 2) {
            ui->txtPtoVta->setText(partes[0]);
            ui->txtNro->setText(partes[1]);
        }
        // Written a second time on purpose. Filling the two boxes fires armarNro, which replaces
        // fcoNro with the joined text, at first with the new point of sale and the old number;
        // this puts the stored text back.
        ui->fcoNro->setText(m_factura->fcoNro);
        ui->SkinLabel9->setText(QStringLiteral("IMPORTE: ") + Format(QVariant::fromValue(m_factura->fcoTotal), sessionAmountFormat()));
        if (m_factura->fcoFecha.isValid()) ui->Calendar1->setSelectedDate(m_factura->fcoFecha);
        if (m_factura->fcoFechaLibroIva.isValid()) {
            MainFunctions().setComboBox(ui->cboMeses, m_factura->fcoFechaLibroIva.month());
            MainFunctions().setComboBox(ui->cboAnos, m_factura->fcoFechaLibroIva.year());
        }
        ui->Frame5->setVisible(false);  // reopened for another invoice: what it shows now is its start
        ui->Frame5->setVisible(true);
        break;
    }
    default:
        return;
    }
    buscar();
    // After a deletion the same position holds the following invoice. If the last of five rows
    // (position 4) went, four remain, 4 < 4 is false and no row is left selected.
    if (pos >= 0 && pos < ui->ListView1->topLevelItemCount()) {
        ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(pos));
        ui->ListView1->scrollToItem(ui->ListView1->topLevelItem(pos));
    } else {
        ui->ListView1->setCurrentItem(nullptr);
    }
}

// Joins the boxes exactly as typed, with no padding: "3" and "125" give "3-125". It runs on each
// text change, so fcoNro is current when guardarFechas reads it.
void frmCompraBuscarFactura::armarNro()
{
    ui->fcoNro->setText(ui->txtPtoVta->text() + QLatin1Char('-') + ui->txtNro->text());
}

void frmCompraBuscarFactura::guardarFechas()
{
    if (ui->cboMeses->currentIndex() < 0 || ui->cboAnos->currentIndex() < 0) return;
    const int m = MainFunctions().GetCboValor(ui->cboMeses);
    const int y = MainFunctions().GetCboValor(ui->cboAnos);
    const QDate fecha = ui->Calendar1->selectedDate();
    // Both dates are brought to the 1st so that only months are compared. For an invoice of 20
    // March, a VAT period of March passes (1 March is not before 1 March) and February is refused.
    if (QDate(y, m, 1) < QDate(fecha.year(), fecha.month(), 1)) {
        MsgBox(QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la factura"), vbCritical);
        return;
    }
    // The combos give no day, so the 15th stands for the whole VAT month.
    const int res = m_factura->setFechasFacturas(intFacturaId, QDate(y, m, 15), fecha, ui->fcoNro->text());
    // Zero counts as a refusal along with the negative codes. The frame stays open, so the user
    // can correct the values and save again.
    if (res <= 0) {
        // The server checks the month and the number again (another window may hold the number).
        MsgBox(clsAppComprasFacturas::messageForCode(res), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Fechas actualizadas"), vbInformation);
    ui->Frame5->setVisible(false);
}

void frmCompraBuscarFactura::buscarProductos(QLineEdit* campo)
{
    // The supplier's code searches from two characters, the description from three; nothing
    // without a supplier.
    const int prov = MainFunctions().GetCboValor(ui->cboCliente);
    const QString t = campo->text();
    // "12" is enough in the supplier code box, while the description needs a third character: "to"
    // does nothing and "tor" searches.
    if (prov == 0 || t.size() < (campo == ui->txtCodPrv ? 2 : 3)) return;
    if (campo == ui->txtCodPrv)
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAndProvId"), QVariantList{t, prov});
    else
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeAndProvId"), QVariantList{0, t, prov});
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

// Moving through the list (elegido false) sets only ProductoId and the code, leaving the list open
// and the typed description alone. A double click (true) also fills in the name, hides the list
// and moves on to the search button.
void frmCompraBuscarFactura::productoSeleccionado(bool elegido)
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    // A product that can no longer be read leaves the previous ProductoId and texts in place.
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ProductoId = CLng(rs["prdProductoId"]);
    if (!elegido) {
        ui->txtCod->setText(CStr(rs["codigo"]));
        return;
    }
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(rs["codigo"])).trimmed());
    ui->txtProd->setText(it->text());
    ui->cboProd->setVisible(false);
    ui->cmbBuscar->setFocus();
}

// Turns the typed code into ProductoId when the focus leaves the code box. An empty box changes
// nothing, so a product chosen from the list by name is kept.
void frmCompraBuscarFactura::productoPorCodigo()
{
    if (ui->txtCod->text().trimmed().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoAllByCod"));
    if (rs.RecordCount() == 0) {
        ProductoId = 0; // a look-up that finds nothing clears the product
        return;
    }
    rs.MoveFirst();
    ProductoId = CLng(rs["prdProductoId"]);
    ui->txtProd->setText(CStr(rs["prdNombre"]));
    // A product without a supplier code empties the box, so the code of the product before it does
    // not remain.
    ui->txtCodPrv->setText(rs["prpCodigoProveedor"].isNull() ? QString() : CStr(rs["prpCodigoProveedor"]));
}

// Turns a typed supplier code into the combo's choice. A text that is not a number, or an id the
// server does not know, ends with code 0 and no supplier selected.
void frmCompraBuscarFactura::codigoSalio()
{
    const QString t = ui->txtCodigo->text().trimmed();
    if (!IsNumeric(t)) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {CLng(t)});
    if (rs.RecordCount() == 0) {
        ui->cboCliente->setCurrentIndex(-1);
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    // Chosen by id, not by name: two suppliers may share a name.
    MainFunctions().setComboBox(ui->cboCliente, CLng(t));
}

// Holds the keyboard and focus rules of the watched boxes. Returning true swallows the event, so
// the widget never sees that key; whatever is not swallowed goes on to the base class and then to
// the widget.
bool frmCompraBuscarFactura::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        for (QLineEdit* t : {ui->txtCodigo, ui->txtCod, ui->txtCodPrv, ui->txtProd, ui->txtPtoVta, ui->txtNro})
            if (o == t) {
                t->selectAll();
                // Selected again once the current event is over, because a mouse click places the
                // cursor after the focus arrives and would undo the first selection. The timer is
                // tied to the box, so it does not fire if the box is gone.
                QTimer::singleShot(0, t, [t] { if (t->hasFocus()) t->selectAll(); });
            }
        if (o == ui->txtUltimos && ui->txtUltimos->lineEdit()) ui->txtUltimos->lineEdit()->selectAll();
        // Entering the list selects its first row, and that change of row runs
        // productoSeleccionado(false), so the first match is already the chosen product.
        if (o == ui->cboProd && ui->cboProd->count() > 0 && ui->cboProd->currentRow() != 0) ui->cboProd->setCurrentRow(0);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Escape in the product code box is always swallowed; the focus moves only when the save
        // button of the dates frame is showing.
        if (o == ui->txtCod && k->key() == Qt::Key_Escape) {
            if (ui->cmdGuardar->isVisible()) ui->cmdGuardar->setFocus();
            return true;
        }
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            return true;
        }
        if (o == ui->cboProd) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter takes the id from the item itself, with no server call, and hides the
                // list. The focus then returns to the description box.
                if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                    ui->txtProd->setText(it->text());
                    ProductoId = it->data(Qt::UserRole).toInt();
                    ui->cboProd->setVisible(false);
                }
                ui->txtProd->setFocus();
                return true;
            }
            // Any other typed key (Escape too) goes back to the description; arrows stay.
            if (k->key() == Qt::Key_Escape || (!k->text().isEmpty() && k->text().at(0).isPrint())) {
                ui->txtProd->setFocus();
                return true;
            }
        }
        // The count of latest invoices takes only what keeps it a number.
        if (o == ui->txtUltimos && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            QString t = k->text();
            if (t == QLatin1String(".")) t = QStringLiteral(",");
            // The new character is tried at the end of the present text. The leading 0 lets an
            // empty box pass the test: a first "5" is checked as "05", while "a" after "12" makes
            // "012a" and is refused with a beep.
            if (!IsNumeric(QStringLiteral("0") + ui->txtUltimos->currentText() + t)) {
                QApplication::beep();
                return true;
            }
            // A point is entered as a comma. The comma is inserted by hand and the original key
            // swallowed, otherwise both characters would appear.
            if (t != k->text()) {
                if (QLineEdit* le = ui->txtUltimos->lineEdit()) le->insert(t);
                return true;
            }
        }
    } else if (e->type() == QEvent::KeyRelease) {
        // Searches on release and not on press, because by then the box already contains the new
        // character.
        if (o == ui->txtCodPrv || o == ui->txtProd) runGuarded([this, o] { buscarProductos(static_cast<QLineEdit*>(o)); });
    } else if (e->type() == QEvent::FocusOut) {
        if (o == ui->txtUltimos) {
            // A typed count that is none of the entries gives the first entry.
            const int i = ui->txtUltimos->findText(ui->txtUltimos->currentText(), Qt::MatchFixedString);
            // buscar reads the combo's index and not its text, so the two must agree once the box
            // is left.
            ui->txtUltimos->setCurrentIndex(i >= 0 ? i : 0);
            ui->txtUltimos->setEditText(ui->txtUltimos->itemText(ui->txtUltimos->currentIndex()));
        }
        // An emptied box becomes 0, so the joined number always has both parts: "3" with an empty
        // number gives "3-0".
        for (QLineEdit* t : {ui->txtPtoVta, ui->txtNro})
            if (o == t && t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
        runGuarded([this, o] {
            if (o == ui->txtCodigo && ui->txtCodigo->isEnabled()) codigoSalio();
            QDate d;
            const QDate hoy = QDate::currentDate();
            // A date that cannot be read falls back to the first or last day of the current month,
            // so buscar has a usable period again.
            if (o == ui->txtFecDesde && !parseDate(typedDateText(ui->txtFecDesde->text()), &d))
                ui->txtFecDesde->setText(formatDate(QDate(hoy.year(), hoy.month(), 1)));
            if (o == ui->txtFecHasta && !parseDate(typedDateText(ui->txtFecHasta->text()), &d))
                ui->txtFecHasta->setText(formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
            if (o == ui->txtCod) productoPorCodigo();
        });
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
