/*
 * Lists a supplier's pre-orders with a tick box and passes the ticked ids on through one list
 * shared by the whole program. The opener sets vProvId before the show, since the list is filled
 * on the first show event, and reads PreOrderImportList after the window closes.
 */
#include "purchasing/orders/frmCompraImportarPreNotaCompra.h"
#include "ui_frmCompraImportarPreNotaCompra.h"

#include "core/MessageBox.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "purchasing/orders/PreOrderImport.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"

#include <QTreeWidget>

namespace qv {

// One list for the life of the program, created on the first call; callers get a reference, so
// what they change is seen by the others.
QList<int>& PreOrderImportList()
{
    static QList<int> list;
    return list;
}

frmCompraImportarPreNotaCompra::frmCompraImportarPreNotaCompra(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraImportarPreNotaCompra>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->Command12, &QPushButton::clicked, this, [this] { marcar(true); });
    connect(ui->Command11, &QPushButton::clicked, this, [this] { marcar(false); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { importar(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCompraImportarPreNotaCompra::~frmCompraImportarPreNotaCompra() = default;

void frmCompraImportarPreNotaCompra::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] {
        applyUserSkin(this);
        m_orden = std::make_unique<clsAppComprasNotaPedido>();
        m_orden->IniciaListaPreNotaPedidos(ui->ListView1);
        m_orden->setListaBuscarPreByProvee(vProvId, ui->ListView1);
        for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
            // Qt draws a tick box for an item only once it has a check state, so each row is given
            // one explicitly, unticked.
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(0, Qt::Unchecked);
        }
    });
}

void frmCompraImportarPreNotaCompra::marcar(bool si)
{
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i)
        ui->ListView1->topLevelItem(i)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
}

void frmCompraImportarPreNotaCompra::importar()
{
    QList<int>& ids = PreOrderImportList();
    // Emptied first, so importing with nothing ticked leaves an empty list. Leaving by cmdSalir
    // keeps the ids of an earlier import, which an opener must allow for.
    ids.clear();
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked) ids << ListViewItemId(it);
    }
    close();
}

} // namespace qv
