#include "sales/orders/entry/frmVentasImportarNotaPedido.h"
#include "ui_frmVentasImportarNotaPedido.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "sales/orders/clsAppVentasNotaPedido.h"

namespace qv {

frmVentasImportarNotaPedido::frmVentasImportarNotaPedido(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasImportarNotaPedido>())
{
    ui->setupUi(this);
    // On the selection, not the current row: a mouse click makes a row current before it selects it.
    connect(ui->lstNotas, &QListWidget::itemSelectionChanged, this, [this] { runGuarded([this] { lstNotas_Click(); }); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImport_Click(); }); });
    connect(ui->cmdAnular, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAnular_Click(); }); });
    // Leaving without a choice (the button or the window's frame) imports nothing.
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmVentasImportarNotaPedido::~frmVentasImportarNotaPedido() = default;

void frmVentasImportarNotaPedido::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasImportarNotaPedido::initForm()
{
    applyUserSkin(this);
    m_pedido = std::make_unique<clsAppVentasNotaPedido>();
    ui->lstNotas->blockSignals(true);
    ui->lstNotas->clear();
    MainFunctions().llenaLst(ui->lstNotas, QStringLiteral("getVentasNotaPedidosPendientesByCliId"), QVariantList{intId, pMonedaId});
    ui->lstNotas->setCurrentRow(-1);
    ui->lstNotas->blockSignals(false);
    m_pedido->IniciaGrillaProdPend(ui->grdProd);
    intIdImportado = 0;
}

int frmVentasImportarNotaPedido::seleccionada() const
{
    const QListWidgetItem* it = ui->lstNotas->currentItem();
    return it && it->isSelected() ? it->data(Qt::UserRole).toInt() : 0;
}

void frmVentasImportarNotaPedido::lstNotas_Click()
{
    if (const int id = seleccionada(); id != 0) m_pedido->setProdPend(id);
}

void frmVentasImportarNotaPedido::cmdImport_Click()
{
    const int id = seleccionada();
    if (id == 0) return;
    intIdImportado = id;
    accept();
}

void frmVentasImportarNotaPedido::cmdAnular_Click()
{
    const int id = seleccionada();
    if (id == 0) return;
    if (MsgBox(QStringLiteral("Desea anular esta nota de pedido?"), vbOKCancel) != vbOK) return;
    m_pedido->anular(id);
    initForm();
}

} // namespace qv
