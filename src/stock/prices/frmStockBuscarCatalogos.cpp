/*
 * Lists the stored price lists and runs one action on the selected one. The action comes from
 * vAccion, not from the button pressed: the three action buttons and a double click all lead to
 * btnAccion, and initForm leaves visible just the button that fits the mode. The opener must
 * therefore set vAccion before initForm runs. After each action the list is read again from the
 * same query.
 */
#include "stock/prices/frmStockBuscarCatalogos.h"
#include "ui_frmStockBuscarCatalogos.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStockProducto.h"
#include "stock/prices/PricesReports.h"

namespace qv {

frmStockBuscarCatalogos::frmStockBuscarCatalogos(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarCatalogos>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // One handler serves the three buttons, so showing the wrong one would still run the action of
    // vAccion.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->lstCatalogos, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { btnAccion(); }); });
}

frmStockBuscarCatalogos::~frmStockBuscarCatalogos() = default;

void frmStockBuscarCatalogos::llenarLista() { MainFunctions().llenaLst(ui->lstCatalogos, QStringLiteral("getCatalogos")); }

void frmStockBuscarCatalogos::initForm()
{
    m_obj = std::make_unique<clsAppStockProducto>();
    llenarLista();
    // With a mode outside 2 to 4 the buttons keep the visibility set in the form, and btnAccion
    // does no more than refill the list.
    if (vAccion >= 2 && vAccion <= 4) {
        ui->cmdEditar->setVisible(vAccion == 2);
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdImprimir->setVisible(vAccion == 4);
    }
}

void frmStockBuscarCatalogos::btnAccion()
{
    QListWidgetItem* item = ui->lstCatalogos->currentItem();
    // A list widget can have a current item that is not selected, so both are checked before
    // acting on it.
    if (item && item->isSelected()) {
        // The id travels in the item's user data, which llenaLst has to fill for the actions to
        // reach the right list.
        const int id = item->data(Qt::UserRole).toInt();
        if (vAccion == 2) {
            WindowRegistry::instance().open(QStringLiteral("frmStockCargarListaProductos"), false,
                                            {{"intListaId", id}, {"vAccion", 2}}, WindowRegistry::Show::Modal);
        } else if (vAccion == 3) {
            if (MsgBox(QStringLiteral("Seguro desea eliminar este catálogo"), vbYesNo) == vbYes) {
                // Code -2 means the list is in use and -20 that the right is missing; other
                // negative codes share one text, except -1, which ends without a message.
                const int r = m_obj->deleteCatalogo(id);
                if (r == -2)
                    MsgBox(QStringLiteral("La lista de precios no se puede eliminar: la usan clientes, catálogos o documentos"),
                           vbExclamation);
                else if (r == -20)
                    MsgBox(QStringLiteral("No tiene permiso para eliminar listas de precios"), vbCritical);
                else if (r < 0 && r != -1)
                    MsgBox(QStringLiteral("No se pudo eliminar la lista de precios"), vbCritical);
            }
        } else if (vAccion == 4) {
            PriceReportRequest r;
            r.id = id;
            r.reportName = ui->chkImg->isChecked() ? QStringLiteral("rptCatalogoProductosCatalogoConFotos.rpt")
                                                   : QStringLiteral("rptCatalogoProductosCatalogo.rpt");
            r.caption = QStringLiteral("Catálogo");
            openPriceReport(r);
        }
    }
    // Runs in each case, even with nothing selected, so a deleted list disappears and a changed
    // name can show.
    llenarLista();
}

} // namespace qv
