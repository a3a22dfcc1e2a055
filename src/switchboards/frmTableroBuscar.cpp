/*
 * Turns the chosen criterion into one of four searches, fills ListView1 through
 * clsAppVentasTablero and runs the action of vAccion on the selected job. The radio buttons decide
 * both the visible panel and the branch buscar takes, while m_clienteId goes along with each
 * search. That id follows the code box, the name box and the customer list through their handlers.
 * initForm, run on the first show, picks the visible action button from vAccion, so the mode has
 * to be set before then. After an action btnAccion searches again and goes back to the same
 * position in the list.
 */
#include "switchboards/frmTableroBuscar.h"
#include "ui_frmTableroBuscar.h"

#include "core/DateCriterion.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/ListaRapida.h"
#include "core/SelectOnFocus.h"
#include "customers/ClientePorCodigo.h"
#include "switchboards/clsAppVentasTablero.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

frmTableroBuscar::frmTableroBuscar(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmTableroBuscar>())
{
    ui->setupUi(this);
    // Closing destroys the window, so a plain pointer to it must not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->cboCliente->setVisible(false);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    // Option1 and Option2 share the date panel; buscar tells them apart by the flag it passes, 1
    // for Option1 and 0 for Option2.
    connect(ui->Option1, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmFechaCreacion); });
    connect(ui->Option2, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmFechaCreacion); });
    connect(ui->Option3, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmUltimos); });
    connect(ui->Option4, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmMiUsuario); });
    connect(ui->Option6, &QRadioButton::clicked, this, [this] { mostrarPanel(ui->frmNroPedido); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // One handler serves the four buttons: initForm shows at most one of them, and btnAccion
    // decides by vAccion, not by the button pressed.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    // A double click on a job does what the window's action button does with it.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this,
            [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    // The picked day is copied into the text box because buscar reads the boxes, not the
    // calendars.
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    for (QWidget* w : {static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCliente),
                       static_cast<QWidget*>(ui->txtFecDesde), static_cast<QWidget*>(ui->txtFecHasta),
                       static_cast<QWidget*>(ui->txtUltimos)})
        w->installEventFilter(this);
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    installEnterAsTab(this);
    // The name list as every customer box has it: Down enters it (its first customer taken), a
    // customer selected by a click or the arrows is taken, Enter or a double click takes it and
    // hides the list, any other key goes back to typing. Installed after the Enter-as-Tab rule,
    // so the list sees its Enter first.
    // The name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem*) { elegirDeLista(false); },
                   [this] { m_clienteId = -1; });
    // The code and name boxes select their whole text when entered, by a click as by Tab.
    selectTextOnFocus({ui->txtCodigo, ui->txtCliente});
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
frmTableroBuscar::~frmTableroBuscar() = default;

void frmTableroBuscar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Later shows keep the criteria and the results already on the window.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmTableroBuscar::mostrarPanel(QWidget* panel)
{
    // Showing one panel hides the other three in the same pass, so two criteria are not on screen
    // together.
    for (QWidget* p : {ui->frmUltimos, ui->frmFechaCreacion, ui->frmNroPedido, ui->frmMiUsuario}) p->setVisible(p == panel);
}

void frmTableroBuscar::initForm()
{
    applyUserSkin(this);
    mostrarPanel(ui->frmUltimos);
    m_tablero = std::make_unique<clsAppVentasTablero>();
    const QDate hoy = QDate::currentDate();
    // The range starts as the current month. On 15 February 2024 primerDiaMes gives 1 February;
    // ultimoDiaMes adds a month to that, 1 March, and takes a day off, 29 February, so month
    // lengths and leap years need no table.
    ui->calFecDesde->setSelectedDate(primerDiaMes(hoy));
    ui->txtFecDesde->setText(formatDate(primerDiaMes(hoy)));
    ui->calFechaHasta->setSelectedDate(ultimoDiaMes(hoy));
    ui->txtFecHasta->setText(formatDate(ultimoDiaMes(hoy)));
    m_tablero->IniciaListaPresupuesto(ui->ListView1);
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    // Emptied before it is filled, so a repeated initForm starts from an empty box.
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    // The filter starts at 0. The value -1 is a different state: a name was typed over, or the
    // list has no current entry, so no customer stands behind the text.
    m_clienteId = 0;
    // With a mode other than 2, 3, 4, 7 or 8 the four buttons stay hidden, and btnAccion returns
    // without opening a window.
    ui->cmdEditar->setVisible(vAccion == 2);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdImport->setVisible(vAccion == 7 || vAccion == 8);
}

void frmTableroBuscar::buscar()
{
    // buscar can be invoked from outside before the window was ever shown, when initForm has not
    // yet created the object.
    if (!m_tablero) return;
    if (!filtroClienteValido(m_clienteId)) return;
    // The user's branch: the server lists (and lets change) only its jobs.
    const int sucursal = CurrentSession().usuSucursal;
    if (ui->Option3->isChecked()) {
        // Without a chosen amount there is no search, and the earlier results stay in the list.
        if (ui->txtUltimos->currentIndex() < 0) return;
        m_tablero->setGrillaBuscarUltimas(m_clienteId, ui->txtUltimos->currentData().toInt(), vAccion, sucursal,
                                              ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        m_tablero->setGrillaBuscarPorUsuario(m_clienteId, CurrentSession().usuNomUsuario, vAccion, sucursal,
                                                 ui->ListView1);
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        // A blank box is the month's first (last) day, as on leaving it; a text that is no date is refused.
        QDate desde, hasta;
        const QDate hoy = QDate::currentDate();
        if (!readDateBoxOr(ui->txtFecDesde, &desde, primerDiaMes(hoy)) || !readDateBoxOr(ui->txtFecHasta, &hasta, ultimoDiaMes(hoy)))
            return;
        m_tablero->setGrillaBuscarFechas(m_clienteId, desde, hasta, vAccion, ui->Option1->isChecked() ? 1 : 0, sucursal,
                                         ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        // Numbers beyond a 32-bit id are held at its limit.
        double d = 0, h = 0;
        parseNumber(ui->txtNroDesde->text(), &d);
        parseNumber(ui->txtNroHasta->text(), &h);
        // Limits the value before the cast, since converting a double outside the int range is
        // undefined in C++. So 3000000000 becomes 2147483647 and -5 becomes 0.
        auto id = [](double v) { return int(qBound(0.0, v, 2147483647.0)); };
        m_tablero->setGrillaBuscarPorNumero(m_clienteId, id(d), id(h), vAccion, sucursal, ui->ListView1);
    }
    // The first result becomes the current one, so the action button has a job to work on without
    // a click in the list.
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

// Takes the job's id from the second dash-separated part of the item's key: "x-125" gives 125. It
// returns 0 without a current item or when that part is not a number, and callers treat 0 as no
// selection. The position handed back counts from 1 and is left untouched when nothing is current.
int frmTableroBuscar::tableroSeleccionado(int* posicion) const
{
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (!it) return 0;
    if (posicion) *posicion = ui->ListView1->indexOfTopLevelItem(it) + 1;
    return it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt();
}

void frmTableroBuscar::btnAccion()
{
    if (ui->ListView1->topLevelItemCount() == 0) return;
    int posicion = 0;
    // The position is noted before the action because the search afterwards fills the list anew,
    // and the item pointer could not be relied on.
    const int id = tableroSeleccionado(&posicion);
    if (id == 0) return;
    WindowRegistry& reg = WindowRegistry::instance();
    switch (vAccion) {
    case 2:
    case 3:
    case 7: {
        const QString caption = vAccion == 2   ? QStringLiteral("Editar Presupuesto")
                                : vAccion == 3 ? QStringLiteral("Eliminar Tablero")
                                               : QStringLiteral("Transformar en Pedido");
        // The mode travels with the id: initForm of frmTableroCargar decides by it which frames
        // are enabled and which buttons show.
        reg.open(QStringLiteral("frmTableroCargar"), false, {{"vAccion", vAccion}, {"intNotaPedidoId", id}, {"caption", caption}},
                 WindowRegistry::Show::Modal);
        break;
    }
    case 4:
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", id},
                  {"strReportName", QStringLiteral("rptTablerosTablero.rpt")},
                  {"strDocumento", 12},
                  {"strFormCaption", QStringLiteral("Presupuesto")}},
                 WindowRegistry::Show::Modal);
        break;
    case 8:
        reg.open(QStringLiteral("frmTableroRentabilidad"), false, {{"talTableroId", id}}, WindowRegistry::Show::Modal);
        break;
    default:
        return;
    }
    // Searching again with the same criteria shows what the action changed, such as a job that is
    // no longer listed.
    buscar();
    const int filas = ui->ListView1->topLevelItemCount();
    // After deleting row 2 of 5, the job that moved up to row 2 is selected. After deleting row 5
    // of 5 only 4 remain, the test fails and the first row, chosen by buscar, stays current.
    if (posicion != 0 && posicion <= filas) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(posicion - 1);
        ui->ListView1->setCurrentItem(it);
        ui->ListView1->scrollToItem(it);
    }
}

// Called when the focus leaves the code box, so a typed code becomes the filter without a choice
// in the list.
void frmTableroBuscar::codigoLostFocus()
{
    m_clienteId = filtroClienteDeCajas(ui->txtCodigo, ui->txtCliente);
}

// Copies the list's current customer into both boxes and the filter. With no current entry the
// code shows 0 and the filter becomes -1, while the typed name is left as it is.
void frmTableroBuscar::elegirDeLista(bool ocultar)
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

// Works on focus leaving the boxes and then hands the event on, so the boxes still do their own
// focus handling.
bool frmTableroBuscar::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->txtCodigo && e->type() == QEvent::FocusOut && ui->txtCodigo->isEnabled())
        runGuarded([this] { codigoLostFocus(); });
    // Leaving the box without a valid choice falls back to its first entry, so the search by
    // latest jobs has an amount to use.
    if (o == ui->txtUltimos && e->type() == QEvent::FocusOut && ui->txtUltimos->currentIndex() < 0 && ui->txtUltimos->count() > 0)
        ui->txtUltimos->setCurrentIndex(0);
    if ((o == ui->txtFecDesde || o == ui->txtFecHasta) && e->type() == QEvent::FocusOut) {
        // The cast holds because the condition above lets only the two date boxes through.
        auto* box = static_cast<QLineEdit*>(o);
        QDate d;
        // A text that is no date gives way to the month's limit: "abc" left in txtFecDesde during
        // March becomes 1 March, and in txtFecHasta 31 March.
        if (!parseDate(typedDateText(box->text()), &d))
            box->setText(formatDate(o == ui->txtFecDesde ? primerDiaMes(QDate::currentDate()) : ultimoDiaMes(QDate::currentDate())));
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
