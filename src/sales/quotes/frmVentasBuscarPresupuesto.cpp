/*
 * Runs the quote search window: the filter controls choose one of four queries, the query object
 * fills the list, and the selected row goes to the action that vAccion names. The opener sets
 * vAccion before the window is shown, because the first show runs initForm, which creates the
 * query object and shows the button of that mode. The customer controls keep m_clienteId up to
 * date, and buscar reads that field, not the boxes. After an action in another window the search
 * is repeated and the row found again; the import mode leaves its result in public members and
 * closes.
 */
#include "sales/quotes/frmVentasBuscarPresupuesto.h"
#include "ui_frmVentasBuscarPresupuesto.h"

#include "core/DateCriterion.h"
#include "core/ListaRapida.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "customers/ClientePorCodigo.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/quotes/clsAppVentasPresupuesto.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

frmVentasBuscarPresupuesto::frmVentasBuscarPresupuesto(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasBuscarPresupuesto>())
{
    ui->setupUi(this);
    // With this attribute Qt deletes the window once it is closed, so an opener that wants its
    // results holds it by a QPointer and tests that after the modal show returns.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->cboCliente->setVisible(false);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    // Option1 and Option2 share the date panel; buscar tells them apart by the flag it passes to
    // the query, 1 for Option1 and 0 for Option2.
    connect(ui->Option1, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmFechaCreacion); });
    connect(ui->Option2, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmFechaCreacion); });
    connect(ui->Option3, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmUltimos); });
    connect(ui->Option4, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmMiUsuario); });
    connect(ui->Option6, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmNroPedido); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // The search is repeated at once, so that the rows listed match the currency kind which
    // btnAccion later reads from this same box to pick a window or a report.
    connect(ui->Check5, &QCheckBox::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->chkSinCliente, &QCheckBox::clicked, this, [this] { runGuarded([this] { sinClienteClick(); }); });
    // One handler serves the five buttons, since btnAccion goes by vAccion and not by the button
    // pressed. initForm shows at most one of them.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    // A double click on a quote does what the window's action button does with it.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this,
            [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { elegirDeLista(false); }); }, [this] { m_clienteId = -1; });
    // eventFilter needs the focus events of these boxes to resolve a typed code, put a date right
    // or choose a default count before a search reads them.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCliente),
                       static_cast<QWidget*>(ui->txtFecDesde), static_cast<QWidget*>(ui->txtFecHasta),
                       static_cast<QWidget*>(ui->cboCliente), static_cast<QWidget*>(ui->txtUltimos)})
        w->installEventFilter(this);
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    installEnterAsTab(this);
}

frmVentasBuscarPresupuesto::~frmVentasBuscarPresupuesto() = default;

// Sets the window up on its first show and not in the constructor, which gives the opener time to
// set vAccion. m_loaded is raised before initForm runs, so hiding and showing the window again
// keeps its filters and results.
void frmVentasBuscarPresupuesto::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Hides the three panels that were not asked for by comparing pointers; a widget outside this set
// would leave all four hidden.
void frmVentasBuscarPresupuesto::mostrarPanel(QWidget* panel)
{
    for (QWidget* p : {ui->frmUltimos, ui->frmFechaCreacion, ui->frmNroPedido, ui->frmMiUsuario}) p->setVisible(p == panel);
}

// The flags are tested in order and the first one set wins: foreign currency with a summary ticked
// still gives the currency report, and usd counts only when the three before it are false.
QString frmVentasBuscarPresupuesto::reporteImpresion(bool monedaExtranjera, bool vendedor, bool resumido, bool usd)
{
    if (monedaExtranjera) return QStringLiteral("rptVentasPresupuestoVentaDetalladoMoneda.rpt");
    if (vendedor) return QStringLiteral("rptVentasPresupuestoVenta.rpt");
    if (resumido) return QStringLiteral("rptVentasPresupuestoVentaResumido.rpt");
    if (usd) return QStringLiteral("rptVentasPresupuestoVentaDetalladoDolar.rpt");
    return QStringLiteral("rptVentasPresupuestoVentaDetallado.rpt");
}

void frmVentasBuscarPresupuesto::initForm()
{
    applyUserSkin(this);
    mostrarPanel(ui->frmUltimos);
    m_presupuesto = std::make_unique<clsAppVentasPresupuesto>();
    const QDate hoy = QDate::currentDate();
    // The default range is the whole current month. On 15 February 2024 it runs from the 1st to
    // the 29th: ultimoDiaMes takes the 1st, adds a month to reach 1 March and goes back one day,
    // so month lengths and leap years need no table.
    ui->calFecDesde->setSelectedDate(primerDiaMes(hoy));
    ui->txtFecDesde->setText(formatDate(primerDiaMes(hoy)));
    ui->calFechaHasta->setSelectedDate(ultimoDiaMes(hoy));
    ui->txtFecHasta->setText(formatDate(ultimoDiaMes(hoy)));
    m_presupuesto->IniciaListaPresupuesto(ui->ListView1);
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    m_clienteId = 0;
    // In this class only mode 8 of btnAccion writes it again, so closing the window by another
    // route leaves 0 for the opener.
    PresupuestoId = 0;
    ui->cmdEditar->setVisible(vAccion == 2);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdAnular->setVisible(vAccion == 5);
    ui->cmdImport->setVisible(vAccion == 7 || vAccion == 8);
    ui->fraImprimir->setVisible(vAccion == 4);
    ui->frmImportar->setVisible(vAccion == 8);
}

// Runs the query of the checked option and selects the first row. The early returns, for a filter
// that does not hold, leave the list as it was.
void frmVentasBuscarPresupuesto::buscar()
{
    if (!m_presupuesto) return;
    if (!filtroClienteValido(m_clienteId)) return;
    // Branch 0 asks for the quotes of every branch, the user's own number for that branch alone.
    const int sucursal = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    const int moneda = ui->Check5->isChecked() ? 1 : 0;
    if (ui->Option3->isChecked()) {
        // With no count chosen there is nothing to ask for. eventFilter picks the first count when
        // the combo is left empty, so this matters mostly before the combo has been visited.
        if (ui->txtUltimos->currentIndex() < 0) return;
        m_presupuesto->setGrillaBuscarUltimas(m_clienteId, ui->txtUltimos->currentData().toInt(), vAccion, sucursal, moneda,
                                              ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        m_presupuesto->setGrillaBuscarPorUsuario(m_clienteId, CurrentSession().usuNomUsuario, vAccion, sucursal, moneda,
                                                 ui->ListView1);
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        // A blank box is the month's first (last) day, as on leaving it; a text that is no date is refused.
        QDate desde, hasta;
        const QDate hoy = QDate::currentDate();
        if (!readDateBoxOr(ui->txtFecDesde, &desde, primerDiaMes(hoy)) || !readDateBoxOr(ui->txtFecHasta, &hasta, ultimoDiaMes(hoy)))
            return;
        m_presupuesto->setGrillaBuscarFechas(m_clienteId, desde, hasta, vAccion, ui->Option1->isChecked() ? 1 : 0, sucursal,
                                             moneda, ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        // Numbers beyond a 32-bit id are held at its limit.
        double d = 0, h = 0;
        // The outcome of the parse is not looked at: both limits start at 0.
        parseNumber(ui->txtNroDesde->text(), &d);
        parseNumber(ui->txtNroHasta->text(), &h);
        // The value is clamped while still a double, because converting one that does not fit an
        // int is undefined in C++. So -5 becomes 0, 3000000000 becomes 2147483647 and 12.7 is cut
        // to 12.
        auto id = [](double v) { return int(qBound(0.0, v, 2147483647.0)); };
        m_presupuesto->setGrillaBuscarPorNumero(m_clienteId, id(d), id(h), vAccion, sucursal, moneda, ui->ListView1);
    }
    // A current row lets the action button work straight after a search, without a click on the
    // list first.
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

// The id is the second part of the row's key, split at hyphens: "x-123" gives 123. A key without a
// hyphen gives 0, which btnAccion takes as nothing selected. The position counts from 1, so 0 can
// mean that there is none.
int frmVentasBuscarPresupuesto::presupuestoSeleccionado(int* posicion) const
{
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (!it) return 0;
    if (posicion) *posicion = ui->ListView1->indexOfTopLevelItem(it) + 1;
    return it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt();
}

// A held quote waits for the supervisor and a rejected one stays as it is: neither becomes an
// order, and the clerk is told why.
bool frmVentasBuscarPresupuesto::convertible(int id) const
{
    // The state is asked of the database at this moment, since the list may have been filled
    // before a supervisor decided on the quote.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasPresupuestoById"), {id});
    if (rs.RecordCount() == 0) return true;  // the conversion window says it is gone
    const int estado = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prsEstadoId"))));
    if (estado == 1) {
        MsgBox(QStringLiteral("El presupuesto %1 está pendiente de autorización: un supervisor debe autorizarlo antes de "
                              "transformarlo en pedido").arg(id),
               vbExclamation);
        return false;
    }
    if (estado == 3) {
        MsgBox(QStringLiteral("El presupuesto %1 fue rechazado por el supervisor: no se puede transformar en pedido").arg(id),
               vbExclamation);
        return false;
    }
    return true;
}

// Takes the selected quote to the action of vAccion, then searches again because the action may
// have changed or removed it.
void frmVentasBuscarPresupuesto::btnAccion()
{
    if (ui->ListView1->topLevelItemCount() == 0) return;
    int posicion = 0;
    const int id = presupuestoSeleccionado(&posicion);
    if (id == 0) return;
    WindowRegistry& reg = WindowRegistry::instance();
    // Checked before the quote window opens, so a quote that cannot be converted never gets that
    // far.
    if (vAccion == 7 && !convertible(id)) return;
    switch (vAccion) {
    case 2:
    case 3:
    case 5:
    case 7: {
        const QString form = ui->Check5->isChecked() ? QStringLiteral("frmVentasCargarPresupuestoMoneda")
                                                     : QStringLiteral("frmVentasCargarPresupuesto");
        const QString caption = vAccion == 2   ? QStringLiteral("Editar Presupuesto")
                                : vAccion == 3 ? QStringLiteral("Eliminar Presupuesto")
                                : vAccion == 5 ? QStringLiteral("Descartar Presupuesto")
                                               : QStringLiteral("Transformar en Pedido");
        // The quote window reads vAccion and intNotaPedidoId while setting itself up on its first
        // show, so they have to travel with the call that opens it.
        reg.open(form, false, {{"vAccion", vAccion}, {"intNotaPedidoId", id}, {"caption", caption}}, WindowRegistry::Show::Modal);
        break;
    }
    case 4:
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", id},
                  {"strReportName", reporteImpresion(ui->Check5->isChecked(), ui->Option5->isChecked(), ui->Option8->isChecked(),
                                                     ui->Option9->isChecked())},
                  {"strDocumento", 12},
                  {"strFormCaption", QStringLiteral("Presupuesto")}},
                 WindowRegistry::Show::Modal);
        break;
    case 8:
        // The result is stored before the window closes, because the opener reads it afterwards.
        // Returning here skips the new search, which would have no one to show it to.
        PresupuestoId = id;
        vImpPre = ui->Check2->isChecked() ? 1 : 0;
        vImpDto = ui->Check3->isChecked() ? 1 : 0;
        vQuitar = ui->Check4->isChecked() ? 1 : 0;
        close();
        return;
    default:
        return;
    }
    buscar();
    const int filas = ui->ListView1->topLevelItemCount();
    // buscar has just selected row 1; this goes back to the old place if it still exists. Deleting
    // the third of five selects the former fourth; deleting the fifth leaves four rows, 5 is
    // beyond them, and row 1 stays selected.
    if (posicion != 0 && posicion <= filas) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(posicion - 1);
        ui->ListView1->setCurrentItem(it);
        ui->ListView1->scrollToItem(it);
    }
}

// Turns what the two customer boxes hold into the filter id that buscar uses.
void frmVentasBuscarPresupuesto::codigoLostFocus()
{
    m_clienteId = filtroClienteDeCajas(ui->txtCodigo, ui->txtCliente);
}

// The constructor passes false, so the list stays open while the user moves through it. With no
// current row the filter becomes -1, the same value as for a name typed over.
void frmVentasBuscarPresupuesto::elegirDeLista(bool ocultar)
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_clienteId = -1;
    } else {
        const int id = it->data(Qt::UserRole).toInt();
        ui->txtCodigo->setText(QString::number(id));
        ui->txtCliente->setText(it->text());
        m_clienteId = id;
    }
    if (ocultar) ui->cboCliente->setVisible(false);
}

// Ticking the box fixes the filter on customer 1 and closes both customer boxes. Unticking only
// opens them again: the filter stays on 1 until a code or a name changes it.
void frmVentasBuscarPresupuesto::sinClienteClick()
{
    const bool sin = ui->chkSinCliente->isChecked();
    ui->txtCodigo->setEnabled(!sin);
    ui->txtCliente->setEnabled(!sin);
    if (!sin) return;
    ui->txtCliente->clear();
    ui->cboCliente->setVisible(false);
    ui->txtCodigo->setText(QStringLiteral("1"));
    codigoLostFocus();
    // Set after the lookup, so the filter is 1 whatever codigoLostFocus made of the boxes.
    m_clienteId = 1;
}

// Puts box contents in order as the focus moves and passes each event on, so the widgets still
// behave as usual. A disabled code box belongs to the filter on customer 1 and is not looked up.
bool frmVentasBuscarPresupuesto::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->txtCodigo && e->type() == QEvent::FocusOut && ui->txtCodigo->isEnabled())
        runGuarded([this] { codigoLostFocus(); });
    // Entering a customer box selects its text, however the box was reached.
    if ((o == ui->txtCodigo || o == ui->txtCliente) && e->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(o), &QLineEdit::selectAll, Qt::QueuedConnection);
    // Leaving the count combo without a choice takes its first entry, so the search for the latest
    // quotes has a number to work with.
    if (o == ui->txtUltimos && e->type() == QEvent::FocusOut && ui->txtUltimos->currentIndex() < 0 && ui->txtUltimos->count() > 0)
        ui->txtUltimos->setCurrentIndex(0);
    if ((o == ui->txtFecDesde || o == ui->txtFecHasta) && e->type() == QEvent::FocusOut) {
        auto* box = static_cast<QLineEdit*>(o);
        QDate d;
        // A blank or unreadable date is replaced as the box is left: the "from" box gets the first
        // day of the current month, the "to" box the last.
        if (!parseDate(typedDateText(box->text()), &d))
            box->setText(formatDate(o == ui->txtFecDesde ? primerDiaMes(QDate::currentDate()) : ultimoDiaMes(QDate::currentDate())));
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
