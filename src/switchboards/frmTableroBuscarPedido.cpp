/*
 * Searches the stock requests of a date range and acts on the selected one according to vAccion.
 * showEvent prepares the window once, creating the object that buscar uses to fill ListView1;
 * accion then works on the current row. The mode has to be set before the first show, as the
 * visible button depends on it. In picker mode the result is left in vPedidoId, which showEvent
 * resets.
 */
#include "switchboards/frmTableroBuscarPedido.h"
#include "ui_frmTableroBuscarPedido.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "switchboards/clsAppVentasTablero.h"
#include "switchboards/frmTableroBuscar.h"

#include <QShowEvent>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

frmTableroBuscarPedido::frmTableroBuscarPedido(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmTableroBuscarPedido>())
{
    ui->setupUi(this);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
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
    connect(ui->calFechaHasta, &QCalendarWidget::activated, this, [this] { runGuarded([this] { accion(); }); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    for (QPushButton* b : {ui->cmdEliminar, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { accion(); }); });
    // A double click on a request does what the window's action button does with it.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { runGuarded([this] { accion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Kept in the source because the unique_ptr members need their complete types to be destroyed.
frmTableroBuscarPedido::~frmTableroBuscarPedido() = default;

void frmTableroBuscarPedido::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] {
        applyUserSkin(this);
        m_tablero = std::make_unique<clsAppVentasTablero>();
        const QDate hoy = QDate::currentDate();
        const QDate desde = frmTableroBuscar::primerDiaMes(hoy), hasta = frmTableroBuscar::ultimoDiaMes(hoy);
        ui->calFecDesde->setSelectedDate(desde);
        ui->calFechaHasta->setSelectedDate(hasta);
        ui->txtFecDesde->setText(formatDate(desde));
        ui->txtFecHasta->setText(formatDate(hasta));
        m_tablero->IniciaListaPedidosProductos(ui->ListView1);
        // Stays 0 when the window is left without a pick, so the opener can tell that no request
        // was chosen.
        vPedidoId = 0;
        // Modes other than 3 and 15 show neither button, and accion does nothing in them.
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdImport->setVisible(vAccion == 15);
    });
}

void frmTableroBuscarPedido::buscar()
{
    // Both boxes must hold dates: a blank or a text that is no date is refused, never read as the
    // calendar's date.
    QDate desde, hasta;
    if (!readDateBox(ui->txtFecDesde, &desde) || !readDateBox(ui->txtFecHasta, &hasta)) return;
    // Set only after both dates are accepted, so a refused date is not answered under the wait
    // cursor.
    WaitCursor wait;
    m_tablero->setGrillaBuscar(ui->ListView1, desde, hasta, vAccion);
}

void frmTableroBuscarPedido::accion()
{
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (ui->ListView1->topLevelItemCount() == 0 || !it) return;
    // Counted from 1 and taken before the request window opens, since buscar fills the list again.
    const int posicion = ui->ListView1->indexOfTopLevelItem(it) + 1;
    const int id = ListViewItemId(it);
    if (vAccion == 3) {
        WindowRegistry::instance().open(QStringLiteral("frmTableroPedirProductos"), false, {{"vAccion", 3}, {"intRemitoId", id}},
                                        WindowRegistry::Show::Modal);
        buscar();
        // If row 3 of 3 was deleted, two rows remain and 3 is out of range, so no row is selected
        // here; if row 1 was deleted, the request that took its place is selected.
        if (posicion >= 1 && posicion <= ui->ListView1->topLevelItemCount()) {
            QTreeWidgetItem* sel = ui->ListView1->topLevelItem(posicion - 1);
            ui->ListView1->setCurrentItem(sel);
            ui->ListView1->scrollToItem(sel);
        }
    } else if (vAccion == 15) {
        // Stored before closing, so the opener finds the id once the window is gone.
        vPedidoId = id;
        close();
    }
}

} // namespace qv
