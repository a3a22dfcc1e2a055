/*
 * Finds a supplier's credit or debit notes by one of six criteria and applies one action to the
 * chosen row. The kind of note is fixed by the constructor and the action by vAccion, which must
 * be set before the window is first shown, because initForm picks the visible button from it.
 * buscar fills the list and hides each note's id in its row; btnAccion reads that id back, then
 * prints the note, opens its entry window or opens the period panel, and searches again. The panel
 * keeps its note in intNotaId until guardarPeriodo sends the new dates and number through the note
 * object.
 */
#include "purchasing/notes/frmCompraBuscarNotaCompra.h"
#include "ui_frmCompraBuscarNotaCompra.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/SelectOnFocus.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/notes/NotasCompraComun.h"
#include "purchasing/ListasBusqueda.h"
#include "purchasing/notes/clsAppComprasNotaDeCredito.h"
#include "purchasing/notes/clsAppComprasNotaDeDebito.h"

#include "purchasing/GuardaPanelEdicion.h"

#include <QHeaderView>
#include <QLocale>
#include "core/InputBoxes.h"

namespace qv {

// Only wires the window; the lists and the note object come later, in initForm. As the signals are
// already connected by then, code that fills a combo has to block them or accept that the handlers
// run.
frmCompraBuscarNotaCompra::frmCompraBuscarNotaCompra(Tipo tipo, QWidget* parent)
    : QDialog(parent), m_tipo(tipo), ui(std::make_unique<Ui::frmCompraBuscarNotaCompra>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    const bool credito = tipo == Tipo::Credito;
    setWindowTitle(credito ? QStringLiteral("Buscar Nota de Crédito") : QStringLiteral("Buscar Nota de Débito"));
    ui->Option5->setVisible(credito);  // debit notes have no products
    wireComboFilter(ui->cboProveedores);
    wireComboFilter(ui->cboProd);
    notascompra::instalarFiltroDigitos(this, {ui->txtPtoVta, ui->txtNroNotaCred, ui->txtNroDesde, ui->txtNroHasta});
    selectTextOnFocus({ui->txtCodigo, ui->txtPtoVta, ui->txtNroNotaCred, ui->txtNroDesde, ui->txtNroHasta});

    // Option1 and Option2 share the date panel; buscar tells them apart by the last argument it
    // sends.
    const std::pair<QRadioButton*, QWidget*> opciones[] = {{ui->Option1, ui->frmFechaCreacion}, {ui->Option2, ui->frmFechaCreacion},
                                                           {ui->Option3, ui->frmUltimos},       {ui->Option4, ui->frmMiUsuario},
                                                           {ui->Option5, ui->frmProductos},     {ui->Option6, ui->frmNroPedido}};
    // The init capture copies the pointer, because the loop variable is gone when the signal
    // arrives.
    for (const auto& [op, panel] : opciones)
        connect(op, &QRadioButton::toggled, this, [this, panel = panel](bool on) {
            // toggled also fires for the button that loses its check, and that one must not bring
            // its panel back.
            if (on) mostrarPanel(panel);
        });
    // The button opens and closes its calendar; a click on a day writes the date in the box and
    // closes it too. buscar reads the box and not the calendar, so a typed date counts as well.
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->hide();
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->hide();
    });
    // This also fires when code changes the selection: a code typed in txtCodigo selects the
    // supplier, and that in turn runs proveedorElegido.
    connect(ui->cboProveedores, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { proveedorElegido(); }); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { proveedorPorCodigo(); }); });
    connect(ui->cboProd, &QComboBox::currentIndexChanged, this, [this] {
        runGuarded([this] {
            // Clearing the selection also fires the signal, with index -1, and there is no product
            // to look up then.
            if (ui->cboProd->currentIndex() < 0) return;
            Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {MainFunctions().GetCboValor(ui->cboProd)});
            if (rs.RecordCount() > 0) ui->txtCod->setText(MainFunctions().getCodProducto(CStr(rs[QStringLiteral("codigo")])));
        });
    });
    // An emptied number box goes back to "0" when it is left.
    for (QLineEdit* t : {ui->txtNroDesde, ui->txtNroHasta, ui->txtPtoVta, ui->txtNroNotaCred})
        connect(t, &QLineEdit::editingFinished, this, [t] {
            if (t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
        });
    // textEdited answers only to the user's typing and not to setText. So abrirPeriodo can fill
    // both boxes without txtNro being rebuilt, and a stored number that does not split in two
    // stays whole there.
    for (QLineEdit* t : {ui->txtPtoVta, ui->txtNroNotaCred}) connect(t, &QLineEdit::textEdited, this, [this] { numeroOculto(); });
    // Option7 switches the panel between the calendar of the note's date and the month and year of
    // the VAT book.
    connect(ui->Option7, &QRadioButton::toggled, this, [this](bool fecha) {
        ui->Calendar1->setVisible(fecha);
        for (QWidget* x : std::initializer_list<QWidget*>{ui->cboMeses, ui->cboAnos, ui->lblFechaIva}) x->setVisible(!fecha);
    });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // The three buttons and the double click run the same method; vAccion, not the button pressed,
    // decides what happens.
    for (QPushButton* b : {ui->cmdImprimir, ui->cmdEditar, ui->cmdEliminar})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarPeriodo(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { ui->Frame5->hide(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    purchasing::guardarSoloPanelEdicion(this, ui->Frame5);
}

// Defined here because destroying the unique_ptr members needs the complete types, which this file
// includes.
frmCompraBuscarNotaCompra::~frmCompraBuscarNotaCompra() = default;

QTreeWidget* frmCompraBuscarNotaCompra::lista() const { return ui->ListView1; }

// A window gets a show event each time it appears again, so the flag limits the setup to the
// first. It is set before initForm runs, so a setup that fails is not repeated. Waiting for the
// first show also leaves the creator time to set vAccion after the constructor.
void frmCompraBuscarNotaCompra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarNotaCompra::initForm()
{
    applyUserSkin(this);
    // Only the object that matches m_tipo is made and the other pointer stays null, so later uses
    // have to choose by m_tipo, as abrirPeriodo and guardarPeriodo do.
    if (m_tipo == Tipo::Credito)
        m_credito = std::make_unique<clsAppComprasNotaDeCredito>();
    else
        m_debito = std::make_unique<clsAppComprasNotaDeDebito>();
    QTreeWidget* l = ui->ListView1;
    l->clear();
    l->setColumnCount(6);
    l->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Factura"), QStringLiteral("Fecha Ingreso"), QStringLiteral("Importe"),
                        QStringLiteral("Usuario"), QStringLiteral("Sucursal")});
    l->setRootIsDecorated(false);
    for (int c = 0; c < 6; ++c) l->setColumnWidth(c, 93);  // 1400 twips
    clsMainFunctions& mf = MainFunctions();
    {
        // Without the blocker, filling the combo would run proveedorElegido for a supplier nobody
        // chose. The window starts with none selected, and buscar does nothing until there is one.
        const QSignalBlocker b(ui->cboProveedores);
        mf.llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
        ui->cboProveedores->setCurrentIndex(-1);
    }
    const QDate hoy = QDate::currentDate();
    // The range starts as the whole current month. Its end is the day before the first of the next
    // month, which holds for months of any length: from 1 February, one month on is 1 March, and a
    // day back is 28 or 29 February.
    const QDate desde(hoy.year(), hoy.month(), 1);
    ui->txtFecDesde->setText(formatDate(desde));
    ui->txtFecHasta->setText(formatDate(desde.addMonths(1).addDays(-1)));
    ui->calFecDesde->setSelectedDate(desde);
    ui->calFechaHasta->setSelectedDate(desde.addMonths(1).addDays(-1));
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    ui->txtUltimos->clear();
    mf.setComboCantBuscar(ui->txtUltimos);
    // The period panel's months go by number (1 to 12).
    notascompra::llenarMesesAnos(ui->cboMeses, ui->cboAnos);
    // guardarPeriodo passes this data to QDate as the month, so the first entry has to carry 1 and
    // not its index 0.
    for (int i = 0; i < ui->cboMeses->count(); ++i) ui->cboMeses->setItemData(i, i + 1);
    // At most one of the three buttons shows. Action 11, the change of dates, shares cmdEditar
    // with action 2.
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdEditar->setVisible(vAccion == 2 || vAccion == 11);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->Frame5->hide();
}

// Hides the other criteria panels in the same pass, so one shows at a time. A new panel has to be
// added to this list, or it would stay on screen beside the others.
void frmCompraBuscarNotaCompra::mostrarPanel(QWidget* panel)
{
    for (QWidget* p : std::initializer_list<QWidget*>{ui->frmFechaCreacion, ui->frmUltimos, ui->frmMiUsuario, ui->frmProductos,
                                                      ui->frmNroPedido})
        p->setVisible(p == panel);
}

// Answers 0 when no supplier is selected; buscar and proveedorElegido test for that value.
int frmCompraBuscarNotaCompra::proveedor() const
{
    return ui->cboProveedores->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboProveedores);
}

// Runs on every change of the supplier combo, also when it is cleared, and then writes 0 as the
// code. A debit search skips the products because Option5, which uses them, is hidden there.
void frmCompraBuscarNotaCompra::proveedorElegido()
{
    const int id = proveedor();
    ui->txtCodigo->setText(QString::number(id));
    // The credit search offers the supplier's products.
    if (m_tipo == Tipo::Credito && id != 0) {
        // Keeps the refill from setting off the product handler, which would ask the server for a
        // product the user did not pick.
        const QSignalBlocker b(ui->cboProd);
        MainFunctions().llenacbo(ui->cboProd, QStringLiteral("getProductosByProveedorId"), QVariantList{id});
        ui->cboProd->setCurrentIndex(-1);
    }
}

// A text that is no number, a number below 1 and a code the server does not know all end the same
// way: code 0 and no supplier selected.
void frmCompraBuscarNotaCompra::proveedorPorCodigo()
{
    bool ok = false;
    const int id = ui->txtCodigo->text().trimmed().toInt(&ok);
    Recordset rs;
    // The server is asked only for a usable number. The test below checks ok and id first, so the
    // empty recordset is not consulted otherwise.
    if (ok && id > 0) rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {id});
    if (!ok || id <= 0 || rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedores->setCurrentIndex(-1);
        return;
    }
    // The combo is matched by the supplier's name, not by id, so the text must be equal to the
    // entry, including its case. A name not in the list gives -1 and clears the selection. A
    // change of index runs proveedorElegido, which loads the products.
    ui->cboProveedores->setCurrentIndex(ui->cboProveedores->findText(CStr(rs[QStringLiteral("proNombre")]).trimmed(), Qt::MatchExactly));
}

// The checks that fail return before the list is cleared, so the previous result stays on screen.
void frmCompraBuscarNotaCompra::buscar()
{
    const int prov = proveedor();
    if (prov == 0) return;
    const bool credito = m_tipo == Tipo::Credito;
    // The procedure's name is this stem plus a suffix per criterion: a debit search by date calls
    // getComprasNotaDebitoByDate.
    const QString base = credito ? QStringLiteral("getComprasNotaCredito") : QStringLiteral("getComprasNotaDebito");
    Recordset rs;
    if (ui->Option3->isChecked()) {
        // The last entry of the combo stands for 100 notes and the others for their own value:
        // with four entries, index 3 gives 100 and indexes 0 to 2 what they hold.
        const int n = ui->txtUltimos->currentIndex() == ui->txtUltimos->count() - 1 ? 100 : MainFunctions().GetCboValor(ui->txtUltimos);
        // With Check1 ticked a 0 goes in place of the user's branch.
        const int suc = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
        rs = CallProcedureRecordset(base + QStringLiteral("Ultimas"), {prov, n, suc});
    } else if (ui->Option4->isChecked()) {
        rs = CallProcedureRecordset(base + QStringLiteral("ByUser"), {prov, CurrentSession().usuNomUsuario.trimmed()});
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        QDate d, h;
        if (!parseDate(typedDateText(ui->txtFecDesde->text()), &d) || !parseDate(typedDateText(ui->txtFecHasta->text()), &h)) {
            MsgBox(QStringLiteral("Ingrese fechas válidas"), vbExclamation);
            return;
        }
        // Both date options call the same procedure; the last argument, 0 for Option1 and 1 for
        // Option2, tells it which one was chosen.
        rs = CallProcedureRecordset(base + QStringLiteral("ByDate"), {prov, toYmd(d), toYmd(h), ui->Option1->isChecked() ? 0 : 1});
    } else if (ui->Option5->isChecked()) {
        if (!MainFunctions().ValidarCbo(ui->cboProd, QStringLiteral("Producto"))) return;
        rs = CallProcedureRecordset(base + QStringLiteral("ByProdID"), {prov, MainFunctions().GetCboValor(ui->cboProd)});
    } else {
        // What is left is Option6, the number range. A text that is no number reads as 0, and 64
        // bits leave room for numbers above 2147483647.
        rs = CallProcedureRecordset(base + QStringLiteral("ByNro"),
                                    {prov, ui->txtNroDesde->text().toLongLong(), ui->txtNroHasta->text().toLongLong()});
    }
    QTreeWidget* l = ui->ListView1;
    l->clear();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        auto* it = new QTreeWidgetItem(l);
        // The first column of the answer is the note's id and is kept out of sight in the row, as
        // "FC-123" for note 123. The prefix is the same for credit and debit notes. The visible
        // texts start at the second column, so list column 0 shows answer column 1.
        it->setData(0, Qt::UserRole, QStringLiteral("FC-") + CStr(rs.at(r, 0)));
        it->setText(0, CStr(rs.at(r, 1)));
        it->setText(1, CStr(rs.at(r, 2)));
        it->setText(2, CStr(rs.at(r, 3)));
        // Amounts grouped with their two decimals ("1.000,00"), whatever the quantity decimals are.
        it->setText(3, formatNumber(CCur(rs.at(r, 4)), 2));
        it->setText(4, CStr(rs.at(r, 5)));
        it->setText(5, CStr(rs.at(r, 6)));
        for (int c = 1; c < 6; ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    purchasing::ensancharColumnas(l);
}

// Runs the action of vAccion on one row, then refills the list and goes back to the same position.
void frmCompraBuscarNotaCompra::btnAccion()
{
    QTreeWidget* l = ui->ListView1;
    if (l->topLevelItemCount() == 0) return;
    // With no current row the first one is taken, for each of the actions.
    QTreeWidgetItem* it = l->currentItem() ? l->currentItem() : l->topLevelItem(0);
    // The position is kept as a number because buscar deletes the row items, after which this
    // pointer may no longer be used.
    const int pos = l->indexOfTopLevelItem(it);
    const QString clave = it->data(0, Qt::UserRole).toString();
    // Takes what follows the first dash: "FC-123" gives 123.
    const int id = clave.mid(clave.indexOf(QLatin1Char('-')) + 1).toInt();
    const bool credito = m_tipo == Tipo::Credito;
    WindowRegistry& reg = WindowRegistry::instance();
    if (credito && vAccion == 2) {
        // A stored credit note has no save of its changes; opening the entry window would lose what is typed.
        MsgBox(clsAppComprasNotaDeCredito::mensajeModificarNoDisponible(), vbExclamation);
        return;
    }
    if (vAccion == 2 || vAccion == 3) {
        const QString form = credito ? QStringLiteral("frmCompraCargarNotaCredito") : QStringLiteral("frmCompraCargarNotaDebito");
        // The entry window is created by name, so it has to be registered under exactly this one.
        if (!reg.isRegistered(form)) {
            MsgBox(QStringLiteral("La ventana de la nota no está disponible"), vbExclamation);
            return;
        }
        QWidget* w = reg.create(form);
        // The settings go in before the window is shown. The id's property has a different name in
        // the credit and the debit window.
        WindowRegistry::applySettings(w, {{"vAccion", vAccion}, {credito ? "intNotaCreditoId" : "intNotaId", id}});
        reg.show(w, WindowRegistry::Show::Modal);
    } else if (vAccion == 4) {
        if (credito)
            notascompra::imprimir(this, id, QStringLiteral("rptComprasNotaCredito.rpt"), QStringLiteral("Nota de Crédito de Compra"), 0);
        else
            notascompra::imprimir(this, id, QStringLiteral("rptComprasNotaDebito.rpt"), QStringLiteral("Nota de Débito"), 8);
    } else if (vAccion == 11) {
        // The period panel belongs to this window, so nothing is created; saving is left to
        // guardarPeriodo.
        abrirPeriodo(id);
    }
    buscar();
    // After deleting the third of five notes, index 2 now holds the one that followed it. If the
    // last row was deleted, the index is past the end and no row is selected.
    if (pos >= 0 && pos < l->topLevelItemCount()) {
        l->setCurrentItem(l->topLevelItem(pos));
        l->scrollToItem(l->topLevelItem(pos));
    }
}

// Loads the note into the note object and copies it to the panel. The id goes into intNotaId
// because guardarPeriodo runs later, from its own button.
void frmCompraBuscarNotaCompra::abrirPeriodo(int id)
{
    intNotaId = id;
    QString nombre, letra, nro;
    Currency total;
    QDate fecha, libro;
    if (m_tipo == Tipo::Credito) {
        m_credito->load(id);
        nombre = m_credito->proNombre, letra = m_credito->tptLetra, nro = m_credito->nccNroFactura, total = m_credito->nccTotal;
        fecha = m_credito->nccFecha, libro = m_credito->nccFechaLibroIva;
    } else {
        m_debito->load(id);
        nombre = m_debito->proNombre, letra = m_debito->tptLetra, nro = m_debito->ndcNroFactura, total = m_debito->ndcTotal;
        fecha = m_debito->ndcFecha, libro = m_debito->ndcFechaLibroIva;
    }
    ui->lblProveedorNota->setText(nombre);
    ui->lblLetra->setText(letra);
    ui->lblImporte->setText(QStringLiteral("IMPORTE: ") + formatNumber(total, 2));
    // A note without a valid date leaves the calendar, or the month and year, as they were.
    if (fecha.isValid()) ui->Calendar1->setSelectedDate(fecha);
    if (libro.isValid()) {
        MainFunctions().setComboBox(ui->cboMeses, libro.month());
        MainFunctions().setComboBox(ui->cboAnos, libro.year());
    }
    // Both boxes start at 0 and are replaced only if the number has exactly two parts:
    // "0001-00001234" gives "0001" and "00001234". With no dash, or with two, they stay at 0 while
    // txtNro holds the stored number whole, and txtNro is what gets saved.
    ui->txtPtoVta->setText(QStringLiteral("0"));
    ui->txtNroNotaCred->setText(QStringLiteral("0"));
    ui->txtNro->setText(nro);
    const QStringList partes = nro.split(QLatin1Char('-'));
    if (partes.size() == 2) {
        ui->txtPtoVta->setText(partes[0]);
        ui->txtNroNotaCred->setText(partes[1]);
    }
    ui->Frame5->hide();  // reopened for another note: what it shows now is its start
    ui->Frame5->show();
}

// Joins the two boxes as typed, with no zeros added: "1" and "25" give "1-25". guardarPeriodo
// sends this text as the note's number.
void frmCompraBuscarNotaCompra::numeroOculto()
{
    ui->txtNro->setText(ui->txtPtoVta->text() + QLatin1Char('-') + ui->txtNroNotaCred->text());
}

// Sends the VAT book period, the note's date and its number in one call, whichever of them was
// changed.
void frmCompraBuscarNotaCompra::guardarPeriodo()
{
    // Without a selection the combo data would read as 0, which makes no valid date.
    if (ui->cboAnos->currentIndex() < 0 || ui->cboMeses->currentIndex() < 0) {
        MsgBox(QStringLiteral("Elija el mes y el año del libro de IVA"), vbExclamation);
        return;
    }
    // The panel asks only for a month and a year. Day 15 exists in every month, so the date is
    // valid whichever month is chosen.
    const QDate libro(ui->cboAnos->currentData().toInt(), ui->cboMeses->currentData().toInt(), 15);
    const QDate fecha = ui->Calendar1->selectedDate();
    const int r = m_tipo == Tipo::Credito ? m_credito->setFechas(intNotaId, libro, fecha, ui->txtNro->text())
                                          : m_debito->setFechas(intNotaId, libro, fecha, ui->txtNro->text());
    // A refusal (a number in use) was shown by the note object and keeps the panel open.
    if (r <= 0) return;
    MsgBox(QStringLiteral("Fechas actualizadas"), vbInformation);
    ui->Frame5->hide();
}

} // namespace qv
