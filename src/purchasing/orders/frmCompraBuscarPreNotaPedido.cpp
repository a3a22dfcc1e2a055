/*
 * Searches preliminary purchase orders by latest count, date range or number range, and applies
 * the action chosen by vAccion to the selected row. The first show runs initForm, which creates
 * m_orden and adapts the buttons to the mode, so vAccion must be set earlier. The checked radio
 * button drives both opcion, for the visible frame, and buscar, for the query that fills
 * ListView1. btnAccion reads the id from the row key, branches on vAccion, and normally ends by
 * searching again and restoring the row position.
 */
#include "purchasing/orders/frmCompraBuscarPreNotaPedido.h"
#include "ui_frmCompraBuscarPreNotaPedido.h"

#include "purchasing/orders/FechasBusqueda.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "reports/frmAppObservacion.h"

#include <QTreeWidget>

namespace qv {

// Wires signals and filters; vAccion is still 0 here, so the mode is dealt with in initForm.
frmCompraBuscarPreNotaPedido::frmCompraBuscarPreNotaPedido(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraBuscarPreNotaPedido>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    // A count typed into the list is never added to it; leaving the box with a text that is not one
    // of its entries chooses the first.
    ui->txtUltimos->setInsertPolicy(QComboBox::NoInsert);
    ui->txtUltimos->installEventFilter(this);
    ui->txtFecDesde->installEventFilter(this);
    ui->txtFecHasta->installEventFilter(this);
    for (QRadioButton* r : {ui->Option1, ui->Option6, ui->Option3})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) opcion(); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // The four buttons share one handler that does not know which was pressed. What happens
    // depends on vAccion alone, so showing the right button is the task of initForm.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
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
}

// The unique_ptr members need the complete types at this point; the header alone may not provide
// them.
frmCompraBuscarPreNotaPedido::~frmCompraBuscarPreNotaPedido() = default;

void frmCompraBuscarPreNotaPedido::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    // Set before the call so that later shows keep the user's criteria and a failed start is not
    // repeated.
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarPreNotaPedido::initForm()
{
    applyUserSkin(this);
    m_orden = std::make_unique<clsAppComprasNotaPedido>();
    const QDate hoy = QDate::currentDate();
    ui->txtFecDesde->setText(formatDate(QDate(hoy.year(), hoy.month(), 1)));
    ui->txtFecHasta->setText(formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
    m_orden->IniciaListaPreNotaPedidos(ui->ListView1);
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->Option3->setChecked(true);
    // Called directly because setChecked() stays silent when Option3 is already checked.
    opcion();
    // Outside mode 8 at most one button is visible, and a mode other than 2 to 5 hides all four.
    // Mode 8 reuses the print button under the caption "Confirmar", which works because btnAccion
    // looks at vAccion and not at the button.
    if (vAccion != 8) {
        ui->cmdEditar->setVisible(vAccion == 2);
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdImprimir->setVisible(vAccion == 4);
        ui->cmdAnular->setVisible(vAccion == 5);
    } else {
        ui->cmdEditar->setVisible(false);
        ui->cmdEliminar->setVisible(false);
        ui->cmdAnular->setVisible(false);
        ui->cmdImprimir->setText(QStringLiteral("Confirmar"));
        ui->cmdImprimir->setToolTip(QStringLiteral("Confirmar"));
    }
}

bool frmCompraBuscarPreNotaPedido::eventFilter(QObject* o, QEvent* e)
{
    // The cast is valid because the condition has already limited o to the two date boxes. The
    // second argument is true for the end date and false for the start date.
    if ((o == ui->txtFecDesde || o == ui->txtFecHasta) && e->type() == QEvent::FocusOut)
        purchasing::fechaAlSalir(static_cast<QLineEdit*>(o), o == ui->txtFecHasta);
    // buscar decides by the current index, so typed text has to be tied to an entry on leaving. If
    // "7" is typed and not offered, findText gives -1 and entry 0 is taken; the entry's own text
    // then replaces what was typed. The count test avoids selecting from an empty combo.
    if (o == ui->txtUltimos && e->type() == QEvent::FocusOut && ui->txtUltimos->count() > 0) {
        const int i = ui->txtUltimos->findText(ui->txtUltimos->currentText().trimmed(), Qt::MatchFixedString);
        ui->txtUltimos->setCurrentIndex(i < 0 ? 0 : i);
        ui->txtUltimos->setEditText(ui->txtUltimos->itemText(ui->txtUltimos->currentIndex()));
    }
    return QWidget::eventFilter(o, e);
}

void frmCompraBuscarPreNotaPedido::opcion()
{
    ui->frmFechaCreacion->setVisible(ui->Option1->isChecked());
    ui->frmUltimos->setVisible(ui->Option3->isChecked());
    ui->frmNroPedido->setVisible(ui->Option6->isChecked());
}

void frmCompraBuscarPreNotaPedido::buscar()
{
    // Unlike the supplier order search, which sends a branch number, these queries take a plain 1
    // or 0 flag.
    const int todos = ui->Check1->isChecked() ? 1 : 0;
    if (ui->Option3->isChecked()) {
        // The last entry means 100 regardless of its stored value: with four entries, index 3
        // gives 100. Any other index uses the value of its entry.
        const int n = ui->txtUltimos->currentIndex() == ui->txtUltimos->count() - 1 ? 100 : MainFunctions().GetCboValor(ui->txtUltimos);
        m_orden->setGrillaBuscarUltimosPre(n, vAccion, todos, ui->ListView1);
    } else if (ui->Option1->isChecked()) {
        QDate desde, hasta;
        // A refused date ends the search before the query, leaving the previous results in the
        // list.
        if (!purchasing::fechaDeCriterio(ui->txtFecDesde, false, &desde) || !purchasing::fechaDeCriterio(ui->txtFecHasta, true, &hasta))
            return;
        m_orden->setGrillaBuscarFechasPre(todos, desde, hasta, vAccion, ui->ListView1);
    } else {
        // Reached for Option6, and also if no button were checked, which initForm avoids by
        // checking Option3.
        m_orden->setGrillaBuscarNroPre(CLng(ui->txtNroDesde->text()), CLng(ui->txtNroHasta->text()), vAccion, todos, ui->ListView1);
    }
}

void frmCompraBuscarPreNotaPedido::btnAccion()
{
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (ui->ListView1->topLevelItemCount() == 0 || !it) return;
    // Takes the part of the key after the first dash, so "K-12" gives 12; without a dash the id is
    // 0.
    const int id = ListViewItemKey(it).section(QLatin1Char('-'), 1).toInt();
    const int pos = ui->ListView1->indexOfTopLevelItem(it);
    auto& reg = WindowRegistry::instance();
    switch (vAccion) {
    case 2:
    case 3:
        // Zero means the note may be edited or deleted. On any other result the method returns
        // instead of breaking, so the list is not searched again and the selection stays put.
        if (m_orden->validarEditarPreNotaCompra(id) != 0) {
            MsgBox(QStringLiteral("No se puede editar/eliminar la pre nota de compra"), vbCritical);
            return;
        }
        reg.open(QStringLiteral("frmCompraCargarNotaPedido"), false, {{"vAccion", vAccion}, {"intNotaPedidoId", id}},
                 WindowRegistry::Show::Modal);
        break;
    case 4:
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", id}, {"strReportName", QStringLiteral("rptCompraPreOrdenDeCompra.rpt")}},
                 WindowRegistry::Show::Modal);
        break;
    case 5: {
        // Answering no leaves the switch, not the method, so the list is still refreshed below.
        if (MsgBox(QStringLiteral("¿Desea anular esta pre nota de compra?"), vbYesNo) != vbYes) break;
        reports::NoteRequest req;
        req.opener = this;
        req.title = QStringLiteral("Motivo");
        const frmAppObservacion::Outcome motivo = reports::askNote(req);
        // Leaving the reason prompt without saving cancels the annulment.
        if (!motivo.boolExito) break;
        // The reason typed by the user goes along with the id. As the messages show, a result
        // above 0 is success and anything else is a code for messageForCode.
        const int res = m_orden->anularPreNota(id, motivo.strMsg);
        if (res > 0) MsgBox(QStringLiteral("Nota de compra anulada correctamente"), vbInformation);
        else MsgBox(clsAppComprasNotaPedido::messageForCode(res), vbCritical);
        break;
    }
    case 8:
        // The confirmation window gets the fixed mode 2, not this window's 8.
        reg.open(QStringLiteral("frmCompraCargarNotaPedidoConfirmar"), false, {{"vAccion", 2}, {"intNotaPedidoId", id}},
                 WindowRegistry::Show::Modal);
        break;
    default:
        break;
    }
    // Refills the list, so the old item pointer must not be used from here on; pos was saved for
    // that purpose.
    buscar();
    // If the last of three rows is gone, pos 2 is no longer below the count of 2 and no row is
    // reselected here. If an earlier row is gone, the one that moved up into its place is
    // selected.
    if (pos >= 0 && pos < ui->ListView1->topLevelItemCount()) {
        ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(pos));
        ui->ListView1->scrollToItem(ui->ListView1->topLevelItem(pos));
    }
}

} // namespace qv
