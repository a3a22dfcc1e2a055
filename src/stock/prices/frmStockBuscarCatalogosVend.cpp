/*
 * Lists the seller catalogues and edits, deletes or prints the selected one according to vAccion,
 * which must be set before initForm runs. The action buttons share btnAccion, and initForm shows
 * just the one that fits the mode. Deletion goes through m_obj, while editing and printing pass
 * the catalogue's id to another window or to the report.
 */
#include "stock/prices/frmStockBuscarCatalogosVend.h"
#include "ui_frmStockBuscarCatalogosVend.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStockProducto.h"
#include "stock/prices/PricesReports.h"

namespace qv {

frmStockBuscarCatalogosVend::frmStockBuscarCatalogosVend(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarCatalogosVend>())
{
    ui->setupUi(this);
    // The window is deleted when it closes, so it must be created with new and each opening needs
    // a new instance.
    setAttribute(Qt::WA_DeleteOnClose);
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockBuscarCatalogosVend::~frmStockBuscarCatalogosVend() = default;

void frmStockBuscarCatalogosVend::llenarLista()
{
    MainFunctions().llenaLst(ui->lstCatalogos, QStringLiteral("getCatalogosVend"));
}

void frmStockBuscarCatalogosVend::initForm()
{
    m_obj = std::make_unique<clsAppStockProducto>();
    llenarLista();
    // Modes outside 2 to 4 leave the buttons as the form defines them, and btnAccion then only
    // refills the list.
    if (vAccion >= 2 && vAccion <= 4) {
        ui->cmdEditar->setVisible(vAccion == 2);
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdImprimir->setVisible(vAccion == 4);
    }
}

void frmStockBuscarCatalogosVend::btnAccion()
{
    QListWidgetItem* item = ui->lstCatalogos->currentItem();
    // The current item may be unselected; in that case no action runs.
    if (item && item->isSelected()) {
        const int id = item->data(Qt::UserRole).toInt();
        if (vAccion == 2) {
            // The id goes in as intListaId and mode 2 makes the entry form load that catalogue
            // instead of starting an empty one.
            WindowRegistry::instance().open(QStringLiteral("frmStockCargarCatalogo"), false,
                                            {{"intListaId", id}, {"vAccion", 2}}, WindowRegistry::Show::Modal);
        } else if (vAccion == 3) {
            if (MsgBox(QStringLiteral("Seguro desea eliminar este catálogo"), vbYesNo) == vbYes) {
                // A missing right (-20) has its own text; other negative codes share a general
                // one, except -1, which shows none.
                const int r = m_obj->deleteCatalogoVend(id);
                if (r == -20) MsgBox(QStringLiteral("No tiene permiso para eliminar catálogos"), vbCritical);
                else if (r < 0 && r != -1) MsgBox(QStringLiteral("No se pudo eliminar el catálogo"), vbCritical);
            }
        } else if (vAccion == 4) {
            PriceReportRequest r;
            r.id = id;
            r.reportName = QStringLiteral("rptStockCatalogVendedor.rpt");
            r.caption = QStringLiteral("Catálogo");
            openPriceReport(r);
        }
    }
    // Read again after whichever branch ran, so that the list follows a deletion or a change of
    // name.
    llenarLista();
}

} // namespace qv
