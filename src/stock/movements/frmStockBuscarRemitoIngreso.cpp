/*
 * Searches incoming notes of a supplier or a customer by one of several criteria and edits,
 * deletes or prints the chosen one. The option buttons set m_tipoBusqueda through criterio, which
 * also shows the matching input frame, and buscar reads the inputs that this criterion needs. The
 * results are held by the note object made in initForm, so initForm must run before buscar or
 * btnAccion. An event filter keeps the number and date boxes in a readable state while the user
 * types and leaves them.
 */
#include "stock/movements/frmStockBuscarRemitoIngreso.h"
#include "ui_frmStockBuscarRemitoIngreso.h"

#include "core/DateCriterion.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "stock/movements/clsAppComprasRemitoOtros.h"
#include "stock/movements/MovementDates.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/StockNoteLookups.h"

#include <QApplication>
#include <QKeyEvent>

namespace qv {

frmStockBuscarRemitoIngreso::frmStockBuscarRemitoIngreso(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarRemitoIngreso>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_lookups = new stock::StockNoteLookups(this, stock::StockNoteLookups::Ventana::IngresoBusqueda);
    // The ids start at 0, not at -1, the value that makes buscar stop. A search made before a
    // party is chosen therefore goes ahead with 0 as the party.
    m_lookups->ClienteID = 0;
    m_lookups->ProveedorId = 0;
    // Each entry carries its own number as its value, so choosing the third one, "30", makes
    // buscar ask for 30.
    for (int n = 10; n <= 100; n += 10) ui->cboUltimos->addItem(QString::number(n), n);
    stock::wireMovementCalendar(ui->cmdFechaDesde, ui->calFecDesde, ui->txtFecDesde);
    stock::wireMovementCalendar(ui->cmdFechaHasta, ui->calFechaHasta, ui->txtFecHasta);
    connect(ui->optProveedores, &QRadioButton::toggled, this, [this](bool on) {
        ui->frmProveedor->setVisible(on);
        ui->frmCliente->setVisible(!on);
    });
    // Pairs each option with its search code. The digits in the button names are not the codes:
    // Option3 stands for 1 and Option1 for 2.
    const std::pair<QRadioButton*, int> opciones[] = {{ui->Option3, 1}, {ui->Option1, 2}, {ui->Option2, 3}, {ui->Option4, 4}, {ui->Option6, 6}};
    for (const auto& [opt, tipo] : opciones)
        connect(opt, &QRadioButton::toggled, this, [this, tipo = tipo](bool on) {
            // A change of option emits toggled twice, once for the button going off and once for
            // the one going on. The test lets just the second set the criterion.
            if (on) criterio(tipo);
        });
    for (QLineEdit* b : {ui->txtNroDesde, ui->txtNroHasta, ui->txtFecDesde, ui->txtFecHasta}) b->installEventFilter(this);
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->grdRemitos, &QTableView::doubleClicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockBuscarRemitoIngreso::~frmStockBuscarRemitoIngreso() = default;

int frmStockBuscarRemitoIngreso::clienteId() const { return m_lookups->ClienteID; }
int frmStockBuscarRemitoIngreso::proveedorId() const { return m_lookups->ProveedorId; }
void frmStockBuscarRemitoIngreso::setClienteId(int v) { m_lookups->ClienteID = v; }
void frmStockBuscarRemitoIngreso::setProveedorId(int v) { m_lookups->ProveedorId = v; }

void frmStockBuscarRemitoIngreso::criterio(int tipo)
{
    m_tipoBusqueda = tipo;
    // Codes 2 and 3 are both date searches and share one frame, so m_tipoBusqueda alone tells them
    // apart.
    ui->frmUltimos->setVisible(tipo == 1);
    ui->frmFechaCreacion->setVisible(tipo == 2 || tipo == 3);
    ui->frmMiUsuario->setVisible(tipo == 4);
    ui->frmNroPedido->setVisible(tipo == 6);
}

void frmStockBuscarRemitoIngreso::initForm()
{
    m_obj = std::make_unique<clsAppComprasRemitoOtros>();
    stock::setMonthRange(ui->calFecDesde, ui->txtFecDesde, ui->calFechaHasta, ui->txtFecHasta);
    m_obj->IniciaGrillaRemitos(ui->grdRemitos);
    ui->optProveedores->setChecked(true);
    ui->frmProveedor->show();
    ui->frmCliente->hide();
    m_lookups->hideLists();
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    ui->cboUltimos->setCurrentIndex(0);
    ui->txtNroDesde->setText(QStringLiteral("0"));
    ui->txtNroHasta->setText(QStringLiteral("0"));
    ui->Option3->setChecked(true);
    // Called directly as well, because setChecked emits nothing if Option3 was already checked,
    // and the frames must match the criterion in any case.
    criterio(1);
    QPushButton* solo = vAccion == 2 ? ui->cmdEditar : vAccion == 3 ? ui->cmdEliminar : vAccion == 4 ? ui->cmdImprimir : nullptr;
    if (solo)
        for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir}) b->setVisible(b == solo);
}

void frmStockBuscarRemitoIngreso::buscar()
{
    // The two numbers change meaning with the criterion. For code 1 desde is how many notes to
    // list and hasta stays 0, so "20" gives 20 and 0. For code 6 they are the ends of the number
    // range, and a text that is no whole number reads as 0. For the other codes both stay 0.
    int desde = 0, hasta = 0;
    if (m_tipoBusqueda == 1) desde = MainFunctions().GetCboValor(ui->cboUltimos);
    if (m_tipoBusqueda == 6) {
        desde = ui->txtNroDesde->text().toInt();
        hasta = ui->txtNroHasta->text().toInt();
    }
    const bool cliente = ui->optClientes->isChecked();
    const int parte = cliente ? m_lookups->ClienteID : m_lookups->ProveedorId;
    // -1 means no party, and the search ends without a message, leaving the grid as it was.
    if (parte == -1) return;
    // Both boxes are read for every criterion, but their contents are checked further down for the
    // date searches alone.
    QDate fd = stock::fechaDe(ui->txtFecDesde), fh = stock::fechaDe(ui->txtFecHasta);
    if (m_tipoBusqueda == 2 || m_tipoBusqueda == 3) {
        // A blank box is the month's first (last) day, as on leaving it; a text that is no date is refused.
        const QDate hoy = QDate::currentDate();
        if (!readDateBoxOr(ui->txtFecDesde, &fd, QDate(hoy.year(), hoy.month(), 1))
            || !readDateBoxOr(ui->txtFecHasta, &fh, QDate(hoy.year(), hoy.month(), hoy.daysInMonth())))
            return;
    }
    m_obj->setGrillaBuscar(parte, m_tipoBusqueda, cliente, desde, hasta, fd, fh, vrmvTipo);
}

void frmStockBuscarRemitoIngreso::btnAccion()
{
    // With no rows the click does nothing but search.
    if (m_obj->getQttyRows() != 0) {
        const QModelIndex cur = ui->grdRemitos->currentIndex();
        const int fila = cur.isValid() ? cur.row() : 0;
        // The grid row is used as the row of rsRemitos, so the two must keep the same order. Field
        // 1 of the record is the note id. Without a current cell the first row is taken.
        const int id = m_obj->rsRemitos->at(fila, 1).toInt();
        WindowRegistry& reg = WindowRegistry::instance();
        if (vAccion == 2 || vAccion == 3) {
            reg.open(QStringLiteral("frmStockCargarRemitoIngreso"), false,
                     {{"vAccion", vAccion}, {"intRemitoId", id},
                      {"caption", vAccion == 2 ? QStringLiteral("Editar") : QStringLiteral("Eliminar Remito")}},
                     WindowRegistry::Show::Modal);
        } else if (vAccion == 4) {
            // The note is loaded into an object of its own, so m_obj keeps the search results. A
            // customer id other than 0 picks the customer's report.
            clsAppComprasRemitoOtros nota;
            nota.load(id);
            stock::MovementReport r;
            r.id = id;
            r.reportName = nota.cliClienteId != 0 ? QStringLiteral("rptComprasRemitoCliente.rpt") : QStringLiteral("rptComprasRemito.rpt");
            stock::openMovementReport(r);
        }
    }
    buscar();
}

bool frmStockBuscarRemitoIngreso::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    const bool numero = box == ui->txtNroDesde || box == ui->txtNroHasta;
    if (e->type() == QEvent::FocusIn && numero) {
        // The filter runs before the box handles the event, and a mouse click would then place the
        // cursor and drop the selection. Queuing selectAll makes it run afterwards.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (e->type() == QEvent::KeyPress && numero) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Keys without text, such as the arrows, and the editing and leaving keys go through
        // unchecked.
        if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Return
            || k->key() == Qt::Key_Enter)
            return false;
        QString c = t;
        if (c == QLatin1String(".")) c = QStringLiteral(",");
        // The character is tested together with the text already there, so "7" typed after "12" is
        // tried as "0127". The leading zero gives an empty box a digit to start from. Returning
        // true swallows a refused key.
        if (!IsNumeric(QStringLiteral("0") + box->text() + c)) {
            QApplication::beep();
            return true;
        }
        if (c != t) {
            // The comma is inserted by hand and the key swallowed, otherwise the typed point would
            // be entered as well.
            box->insert(c);
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // A number box left blank or unreadable goes back to 0, the value initForm gives it.
        if (numero && !IsNumeric(box->text())) box->setText(QStringLiteral("0"));
        if (!numero && !stock::fechaDe(box).isValid()) {
            const QDate hoy = QDate::currentDate();
            // A date box left without a valid date gets an end of the current month. In February
            // 2024 the from box would get the 1st and the to box the 29th.
            box->setText(formatDate(box == ui->txtFecDesde ? QDate(hoy.year(), hoy.month(), 1)
                                                           : QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
        }
    }
    return false;
}

} // namespace qv
