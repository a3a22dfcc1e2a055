/*
 * Searches stored orders and runs one action on the selected row, with vAccion deciding which
 * action and which button is shown. The first show runs initForm, which creates m_pedido and fills
 * the defaults. After that buscar reads the option buttons, passes the filters to one query of
 * m_pedido, and that query works on ListView1. btnAccion takes the order number from the selected
 * row's key, acts on it, searches again and restores the row position. The customer filter is held
 * in m_clienteId, which the code box, the name list and the chkSinCliente box all write.
 */
#include "sales/orders/frmVentasBuscarNotaPedido.h"
#include "ui_frmVentasBuscarNotaPedido.h"

#include "core/DateCriterion.h"
#include "core/SelectOnFocus.h"
#include "core/ListaRapida.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "core/WindowRegistry.h"
#include "customers/ClientePorCodigo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

frmVentasBuscarNotaPedido::frmVentasBuscarNotaPedido(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasBuscarNotaPedido>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The calendars stay hidden until their buttons toggle them. The action buttons and chkPend
    // wait for initForm, because vAccion is a property that can still be set after construction.
    ui->cboCliente->setVisible(false);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    ui->chkPend->setVisible(false);
    for (QWidget* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular}) b->setVisible(false);

    // The first two options share one date panel. Which of them is checked matters only in buscar,
    // which turns it into a flag for the query.
    connect(ui->Option1, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmFechaCreacion); });
    connect(ui->Option2, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmFechaCreacion); });
    connect(ui->Option3, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmUltimos); });
    connect(ui->Option4, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmMiUsuario); });
    connect(ui->Option6, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmNroPedido); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // The click searches at once so that the rows follow the box. btnAccion reads the same box to
    // pick the entry form, so rows and box should describe the same kind of order.
    connect(ui->Check5, &QCheckBox::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->chkSinCliente, &QCheckBox::clicked, this, [this] { sinClienteClick(); });
    // One handler serves the four buttons because btnAccion decides by vAccion and not by the
    // button pressed.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    // A double click on a row does what the window's button does when it opens or takes the
    // document; deleting and annulling stay on their buttons.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        // isHidden reports the widget's own hidden state, which initForm sets from vAccion, so
        // this returns in modes 3 and 5.
        if (!ui->cmdEliminar->isHidden() || !ui->cmdAnular->isHidden()) return;
        runGuarded([this] { btnAccion(); });
    });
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
    for (QWidget* w : {static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCliente),
                       static_cast<QWidget*>(ui->txtFecDesde), static_cast<QWidget*>(ui->txtFecHasta)})
        w->installEventFilter(this);
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    // Enter moves to the next control; the boxes select their whole text when entered.
    installEnterAsTab(this);
    selectTextOnFocus({ui->txtCliente, ui->txtCodigo, ui->txtNroDesde, ui->txtNroHasta});
    // The name list: Down enters it (its first customer taken), a customer selected by a click or
    // the arrows is taken, Enter or a double click takes it and hides the list, any other key goes
    // back to the name box. Installed after the Enter-as-Tab rule, so the list sees its Enter first.
    // The name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem*) { elegirDeLista(false); },
                   [this] { m_clienteId = -1; });
}

frmVentasBuscarNotaPedido::~frmVentasBuscarNotaPedido() = default;

void frmVentasBuscarNotaPedido::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again. The flag limits the setup to the
    // first one, so filters and results survive hiding and showing.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasBuscarNotaPedido::mostrarPanel(QWidget* panel)
{
    for (QWidget* p : {ui->frmUltimos, ui->frmFechaCreacion, ui->frmNroPedido, ui->frmMiUsuario}) p->setVisible(p == panel);
}

void frmVentasBuscarNotaPedido::initForm()
{
    mostrarPanel(ui->frmUltimos);
    // This must exist before the list is prepared below, and buscar does nothing until it does.
    m_pedido = std::make_unique<clsAppVentasNotaPedido>();
    const QDate hoy = QDate::currentDate();
    // The calendars and the text boxes get the same defaults. On 15 February 2024 the range is 1
    // to 29 February, since the last day is found as the first day plus one month minus one day.
    ui->calFecDesde->setSelectedDate(primerDiaMes(hoy));
    ui->txtFecDesde->setText(formatDate(primerDiaMes(hoy)));
    ui->calFechaHasta->setSelectedDate(ultimoDiaMes(hoy));
    ui->txtFecHasta->setText(formatDate(ultimoDiaMes(hoy)));
    m_pedido->IniciaListaNotaPedidos(ui->ListView1);
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    // Cleared before filling, so calling initForm again does not start from the old entries.
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    // Minus one stands for no customer chosen. It differs from 0, which sinClienteClick stores
    // when the chkSinCliente box is ticked.
    m_clienteId = -1;
    // Each button is tied to its mode. Modes 4 and 6 share the print button and the pending box,
    // and any other value of vAccion shows no action button.
    ui->cmdEditar->setVisible(vAccion == 2);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4 || vAccion == 6);
    ui->cmdAnular->setVisible(vAccion == 5);
    ui->chkPend->setVisible(vAccion == 4 || vAccion == 6);
}

void frmVentasBuscarNotaPedido::buscar()
{
    if (!m_pedido) return;
    // Returning here leaves the rows of the previous search in the list.
    if (!filtroClienteValido(m_clienteId)) return;
    // Zero is passed in place of a branch number when Check1 is ticked; otherwise the search uses
    // the branch of the session's user.
    const int sucursal = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    const int moneda = ui->Check5->isChecked() ? 1 : 0;
    if (ui->Option3->isChecked()) {
        // With no quantity selected there is no count to send, so the search is not run.
        if (ui->txtUltimos->currentIndex() < 0) return;
        m_pedido->setGrillaBuscarUltimas(m_clienteId, ui->txtUltimos->currentData().toInt(), vAccion, sucursal, ui->ListView1,
                                         moneda);
    } else if (ui->Option4->isChecked()) {
        m_pedido->setGrillaBuscarPorUsuario(m_clienteId, CurrentSession().usuNomUsuario, vAccion, sucursal, ui->ListView1,
                                            moneda);
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        // A blank box is the month's first (last) day, as on leaving it; a text that is no date is refused.
        QDate desde, hasta;
        // Both boxes are read against the same day. If the first one is refused, the second is not
        // read and no query runs.
        const QDate hoy = QDate::currentDate();
        if (!readDateBoxOr(ui->txtFecDesde, &desde, primerDiaMes(hoy)) || !readDateBoxOr(ui->txtFecHasta, &hasta, ultimoDiaMes(hoy)))
            return;
        // The flag after the mode is 1 for Option1 and 0 for Option2, and it is the only thing
        // that tells the two date searches apart.
        m_pedido->setGrillaBuscarFechas(m_clienteId, desde, hasta, vAccion, ui->Option1->isChecked() ? 1 : 0, sucursal,
                                        ui->ListView1, moneda);
    } else if (ui->Option6->isChecked()) {
        // Both ends start at 0, and the conversion to int drops decimals, so 12.9 is searched as
        // 12.
        double d = 0, h = 0;
        parseNumber(ui->txtNroDesde->text(), &d);
        parseNumber(ui->txtNroHasta->text(), &h);
        m_pedido->setGrillaBuscarPorNumero(m_clienteId, int(d), int(h), vAccion, sucursal, ui->ListView1, moneda);
    }
}

// Returns the order number of the current row, or of the first row when none is current, and 0 for
// an empty list. The number is the second dash-separated part of the row's key: "X-125-9" gives
// 125, and a key without a second part gives 0. The position is written only when a row was found.
int frmVentasBuscarNotaPedido::ordenSeleccionada(int* posicion) const
{
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (!it && ui->ListView1->topLevelItemCount() > 0) it = ui->ListView1->topLevelItem(0);
    if (!it) return 0;
    // Counted from 1, so the caller's initial 0 can mean that no row was found.
    if (posicion) *posicion = ui->ListView1->indexOfTopLevelItem(it) + 1;
    return it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt();
}

// Runs the action of vAccion on the selected order. Paths that reach the end of the switch search
// again with the same filters, whether or not the user completed the action.
void frmVentasBuscarNotaPedido::btnAccion()
{
    if (ui->ListView1->topLevelItemCount() == 0) return;
    const WaitCursor espera;
    int posicion = 0;
    const int id = ordenSeleccionada(&posicion);
    WindowRegistry& reg = WindowRegistry::instance();
    switch (vAccion) {
    case 2:
    case 3: {
        // Editing and deleting share this check. When it fails the method leaves at once, without
        // refreshing the list.
        if (!m_pedido->validateEliminarEditar(id)) return;
        const QString form = ui->Check5->isChecked() ? QStringLiteral("frmVentasCargarNotaPedidoMonedas")
                                                     : QStringLiteral("frmVentasCargarNotaPedido");
        reg.open(form, false,
                 {{"vAccion", vAccion},
                  {"intNotaPedidoId", id},
                  {"caption", vAccion == 2 ? QStringLiteral("Editar Nota de Pedido") : QStringLiteral("Eliminar Nota de Pedido")}},
                 WindowRegistry::Show::Modal);
        break;
    }
    case 4:
    case 6: {
        // The pending report is chosen in both print modes when chkPend is ticked. Only mode 4
        // also asks the report window to show its print control; mode 6 opens the same report
        // without that request.
        QList<WindowSetting> s = {
            {"pasarParametros", id},
            {"strReportName", vAccion == 4 && ui->chkPend->isChecked() ? QStringLiteral("rptVentasOrdenDeVentaPendientes.rpt")
                              : vAccion == 6 && ui->chkPend->isChecked() ? QStringLiteral("rptVentasOrdenDeVentaPendientes.rpt")
                                                                         : QStringLiteral("rptVentasOrdenDeVenta.rpt")},
            {"strDocumento", 4},
            {"strFormCaption", QStringLiteral("Nota de Pedido")}};
        // Printing goes only through the window's own print of an order, which checks it again.
        if (vAccion == 4) s.append({"cmdImprimir", true, WindowSetting::ShowControl});
        reg.open(QStringLiteral("frmAppShowReportById"), false, s, WindowRegistry::Show::Modal);
        break;
    }
    case 5:
        // Any answer other than OK leaves the order alone, and the list is still searched again.
        if (MsgBox(QStringLiteral("Desea anular esta nota de pedido?"), vbOKCancel) == vbOK) m_pedido->anular(id);
        break;
    default:
        break;
    }
    buscar();
    const int filas = ui->ListView1->topLevelItemCount();
    // The position is restored, not the order. If row 3 of 5 disappears, the row that is now third
    // gets selected; if row 5 disappears, 5 is greater than the 4 rows left and no row is selected
    // here.
    if (posicion != 0 && posicion <= filas) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(posicion - 1);
        ui->ListView1->setCurrentItem(it);
        ui->ListView1->scrollToItem(it);
    }
}

// Called by eventFilter when the code box loses focus, so a typed code becomes the filter used by
// the next search.
void frmVentasBuscarNotaPedido::codigoLostFocus()
{
    m_clienteId = filtroClienteDeCajas(ui->txtCodigo, ui->txtCliente);
}

// Copies the list's current customer into both boxes and m_clienteId together, so what is shown
// and what is searched agree. The list is hidden only when the caller asks for it.
void frmVentasBuscarNotaPedido::elegirDeLista(bool ocultar)
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        // The box shows 0 here as it does in sinClienteClick, but the stored id is -1, so the text
        // alone does not tell the two states apart.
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

// Ticking the box clears the customer and stores 0 as the filter.
void frmVentasBuscarNotaPedido::sinClienteClick()
{
    const bool sin = ui->chkSinCliente->isChecked();
    if (sin) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        ui->cboCliente->setVisible(false);
        m_clienteId = 0;
    }
    // Both boxes are disabled while the box is ticked, so typing cannot replace the stored 0.
    ui->txtCodigo->setEnabled(!sin);
    ui->txtCliente->setEnabled(!sin);
}

bool frmVentasBuscarNotaPedido::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->txtCodigo && e->type() == QEvent::FocusOut) runGuarded([this] { codigoLostFocus(); });
    if ((o == ui->txtFecDesde || o == ui->txtFecHasta) && e->type() == QEvent::FocusOut) {
        auto* box = static_cast<QLineEdit*>(o);
        QDate d;
        // A text that is not a date is replaced on leaving the box. On 10 April an unreadable
        // start date becomes 1 April and an unreadable end date 30 April.
        if (!parseDate(typedDateText(box->text()), &d))
            box->setText(formatDate(o == ui->txtFecDesde ? primerDiaMes(QDate::currentDate()) : ultimoDiaMes(QDate::currentDate())));
    }
    // The event is passed on, so the boxes still do their own focus handling.
    return QWidget::eventFilter(o, e);
}

} // namespace qv
