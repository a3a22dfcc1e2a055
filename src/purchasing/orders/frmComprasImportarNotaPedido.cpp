/*
 * Shows a supplier's pending purchase orders and lets the user look into one, annul it or hand its
 * id back. Choosing a row makes m_orden load that order's products into the grid; annulling
 * rebuilds the whole window through initForm. The opener sets intId before the show and reads
 * intIdImportado afterwards, where 0 means nothing was imported.
 */
#include "purchasing/orders/frmComprasImportarNotaPedido.h"
#include "ui_frmComprasImportarNotaPedido.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"

namespace qv {

frmComprasImportarNotaPedido::frmComprasImportarNotaPedido(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmComprasImportarNotaPedido>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->lstNotas, &QListWidget::currentRowChanged, this, [this](int r) {
        // The row is -1 when the list loses its current item; the test keeps currentItem from
        // being null here.
        if (r >= 0) runGuarded([this] { m_orden->setProdPend(ui->lstNotas->currentItem()->data(Qt::UserRole).toInt()); });
    });
    connect(ui->cmdAnular, &QPushButton::clicked, this, [this] {
        QListWidgetItem* it = ui->lstNotas->currentItem();
        if (!it) return;
        if (MsgBox(QStringLiteral("Desea anular esta nota de pedido?"), vbOKCancel) != vbOK) return;
        runGuarded([this, it] {
            const int res = m_orden->anular(it->data(Qt::UserRole).toInt());
            if (res <= 0) MsgBox(clsAppComprasNotaPedido::messageForCode(res), vbCritical);
            // Run after a refusal too, so the list again shows what is stored.
            initForm();
        });
    });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] {
        QListWidgetItem* it = ui->lstNotas->currentItem();
        if (!it) return;
        intIdImportado = it->data(Qt::UserRole).toInt();
        close();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmComprasImportarNotaPedido::~frmComprasImportarNotaPedido() = default;

void frmComprasImportarNotaPedido::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmComprasImportarNotaPedido::initForm()
{
    applyUserSkin(this);
    m_orden = std::make_unique<clsAppComprasNotaPedido>();
    // Filling the list may change its current row, which would call setProdPend on the new m_orden
    // before IniciaGrillaProdPend has given it a grid. The block lasts until the end of initForm.
    const QSignalBlocker block(ui->lstNotas);
    MainFunctions().llenaLst(ui->lstNotas, QStringLiteral("getComprasNotaPedidosPendientesByProvId"), QVariantList{intId});
    m_orden->IniciaGrillaProdPend(ui->grdProd);
    intIdImportado = 0;
}

} // namespace qv
