/*
 * Lists the pending order lines of a customer or of one order and lets the user record a reason on
 * them or cancel them. Choosing a customer refills the combo of orders, and filtrarPendientes
 * loads the list from whichever of the two is selected. clsAppStockProductoPendientes does the
 * loading and the changes; this dialog checks the selection and reports the result. ClienteID
 * keeps the customer of the last filter, and cancelling uses that value instead of the combo.
 */
#include "sales/supervision/frmVentasInformarPendientes.h"
#include "ui_frmVentasInformarPendientes.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "sales/supervision/clsAppStockProductoPendientes.h"
#include "reports/ReportFilters.h"

#include <QShowEvent>

namespace qv {

frmVentasInformarPendientes::frmVentasInformarPendientes(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasInformarPendientes>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboCliente);
    wireFilterList(ui->cboCliente);
    // Runs on selections made in code too, so setting the customer combo back to -1 also empties
    // the orders.
    connect(ui->cboCliente, &QComboBox::currentIndexChanged, this, [this](int i) {
        runGuarded([this, i] {
            if (i < 0) ui->cboPedidos->clear();
            else MainFunctions().llenacbo(ui->cboPedidos, QStringLiteral("getVentaPedidosPendientesByCliente"),
                                          QVariantList{chosenId(ui->cboCliente)});
            // No order is preselected, so the filter goes by customer until the user picks one.
            ui->cboPedidos->setCurrentIndex(-1);
        });
    });
    connect(ui->cmdFiltrar, &QPushButton::clicked, this, [this] { runGuarded([this] { filtrarPendientes(); }); });
    connect(ui->cmdTodos, &QPushButton::clicked, this, [this] { marcar(true); });
    connect(ui->cmdNinguno, &QPushButton::clicked, this, [this] { marcar(false); });
    connect(ui->cmdAplicar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAplicar_Click(); }); });
    connect(ui->cmdAnular, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAnular_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasInformarPendientes::~frmVentasInformarPendientes() = default;

void frmVentasInformarPendientes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasInformarPendientes::initForm()
{
    // Created on the first show and used without a null check by the filter, apply and cancel
    // methods, which must not be called before then.
    m_prod = std::make_unique<clsAppStockProductoPendientes>();
    m_prod->IniciaListPendientes(ui->lstPendientes);
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getVentaClientesConProductosPedidosPendientes"));
    ui->cboCliente->setCurrentIndex(-1);
    MainFunctions().llenacbo(ui->cboAccion, QStringLiteral("getVentasMotivosPendinetes"));
    // The first reason is proposed; with an empty list the index is -1 and cmdAplicar_Click
    // returns without saving.
    ui->cboAccion->setCurrentIndex(ui->cboAccion->count() > 0 ? 0 : -1);
    ClienteID = 0;
}

void frmVentasInformarPendientes::filtrarPendientes()
{
    // A partially checked box counts as checked: only Unchecked gives 0.
    const int todos = ui->chkTodos->checkState() != Qt::Unchecked ? 1 : 0;
    // A customer typed that is none of the list is said, never a silent empty list.
    int cliente = 0;
    if (!readChosenId(ui->cboCliente, QStringLiteral("Cliente"), &cliente)) return;
    // The order is the narrower choice, so it wins when both an order and a customer are selected.
    if (ui->cboPedidos->currentIndex() >= 0)
        m_prod->CargarPendientesByPedID(ui->lstPendientes, chosenId(ui->cboPedidos), todos);
    else if (ui->cboCliente->currentIndex() >= 0)
        m_prod->CargarPendientesByCliID(ui->lstPendientes, cliente, todos);
    else {
        // With neither chosen the list keeps its rows, and the 0 makes cmdAnular_Click return at
        // once.
        ClienteID = 0;
        return;
    }
    // Stored after loading, so it belongs to the rows on screen even if the combo is changed
    // later.
    ClienteID = ui->cboCliente->currentIndex() >= 0 ? cliente : 0;
}

void frmVentasInformarPendientes::marcar(bool si)
{
    for (int i = 0; i < ui->lstPendientes->topLevelItemCount(); ++i)
        ui->lstPendientes->topLevelItem(i)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
}

// Looks at the current row only: if rows 1 and 3 are ticked but row 2 is current, the answer is
// false. With no current row it is false as well.
bool frmVentasInformarPendientes::seleccionMarcada() const
{
    const QTreeWidgetItem* it = ui->lstPendientes->currentItem();
    return it && it->checkState(0) == Qt::Checked;
}

void frmVentasInformarPendientes::cmdAplicar_Click()
{
    if (!seleccionMarcada()) {
        MsgBox(QStringLiteral("Seleccione un renglon para agregar en el informe"), vbInformation);
        return;
    }
    if (ui->cboAccion->currentIndex() < 0) return;
    const int r = m_prod->setMotivoProductosPedidosPendientes(ui->lstPendientes, chosenId(ui->cboAccion), ui->cboAccion->currentText());
    // Negative results are failures, and -20 is the one for a missing permission. The dialog stays
    // as it was so the user can try again.
    if (r < 0) {
        MsgBox(r == -20 ? QStringLiteral("No tiene permiso para informar productos pendientes")
                        : QStringLiteral("No se pudo guardar el motivo"),
               vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Información actualizada"), vbInformation);
    // The rows are read again so that the list shows what was stored.
    filtrarPendientes();
    ui->cboCliente->setFocus();
}

void frmVentasInformarPendientes::cmdAnular_Click()
{
    // 0 means that the last filter had no customer, and anularRenglonesPedidos needs one.
    if (ClienteID == 0) return;
    if (ui->lstPendientes->topLevelItemCount() == 0) return;
    if (!seleccionMarcada()) {
        MsgBox(QStringLiteral("Seleccione un renglon para anular"), vbInformation);
        return;
    }
    const int r = m_prod->anularRenglonesPedidos(ui->lstPendientes, ClienteID);
    if (r < 0) {
        MsgBox(r == -20 ? QStringLiteral("No tiene permiso para anular renglones de pedidos")
                        : QStringLiteral("No se pudieron anular los renglones"),
               vbCritical);
        return;
    }
    MsgBox(QStringLiteral("PRODUCTOS ACTUALIZADOS"), vbInformation);
    // The cancelled rows must not stay selectable. The emptied list also stops a second cancel at
    // the row count check until a filter loads rows again.
    ui->lstPendientes->clear();
    ui->cboPedidos->clear();
    // Loaded again because the cancellation may have left a customer with no pending lines.
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getVentaClientesConProductosPedidosPendientes"));
    ui->cboCliente->setCurrentIndex(-1);
}

} // namespace qv
