/*
 * Lists products with their codes by family, brand, supplier or single code, and stores the edited
 * codes together. Each search changes the rows in m_stock->rsCodigos and then refreshes the grid,
 * which does not follow by itself. Grid row and record row share one number, and both the
 * extra-barcode window and the header sort rely on that. initForm creates m_stock and prepares the
 * grid, so it has to run before the buttons are used.
 */
#include "stock/tools/frmStockProductoCodigos.h"
#include "ui_frmStockProductoCodigos.h"

#include "core/EscapeGuard.h"
#include "core/GridSort.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStock.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/ProductSearch.h"
#include "stock/StockGrid.h"
#include "stock/tools/ToolsGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace qv {

frmStockProductoCodigos::frmStockProductoCodigos(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockProductoCodigos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    stock::FamilyFilterPanel::Options o;
    o.productFrame = QStringLiteral("frmProductos");
    m_panel = new stock::FamilyFilterPanel(this, o);
    m_panel->setProductOption(ui->Option1);
    auto on = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { runGuarded(f); });
    };
    on(ui->Command2, [this] {
        if (!MainFunctions().ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
        const stock::FilterIds i = m_panel->ids();
        m_stock->setProductsListaByFliaCodigos(i.categoria, i.subCategoria, i.clasificacion, i.marcaFlia);
        stock::refreshToolsGrid(ui->grdProd);
    });
    on(ui->Command3, [this] {
        // The brand search is the family search with 0 for the three family levels.
        m_stock->setProductsListaByFliaCodigos(0, 0, 0, m_panel->ids().marca);
        stock::refreshToolsGrid(ui->grdProd);
    });
    on(ui->Command4, [this] {
        m_stock->setProductsListaByProvCodigos(m_panel->ids().proveedor);
        stock::refreshToolsGrid(ui->grdProd);
    });
    on(ui->Command5, [this] {
        if (ui->txtCod->text().isEmpty()) return;
        MainFunctions().BuscarProductoPorCodigo(ui->txtCod); // the box shows the product's code
        // The text is read only now because the lookup received the box itself and may have
        // replaced what was typed.
        buscarCodigo(ui->txtCod->text());
    });
    on(ui->Command1, [this] {
        ui->txtCod->setText(stock::buscarProductoVenta(stock::listaBusquedaCompras(), 2));
        // An empty result means nothing was picked; the code box ends up empty and the grid keeps
        // its rows.
        if (!ui->txtCod->text().isEmpty()) buscarCodigo(ui->txtCod->text());
    });
    on(ui->Command6, [this] {
        const int row = stock::currentGridRow(ui->grdProd);
        // The grid row is used as an index into rsCodigos, so it must exist there too. With
        // nothing loaded or no current row, the button does nothing.
        if (row < 0 || !m_stock->rsCodigos || row >= m_stock->rsCodigos->RecordCount()) return;
        // Column 0 is the product id, which the window receives as vProdId. It opens modal, so the
        // current row cannot be changed by the user meanwhile.
        WindowRegistry::instance().open(QStringLiteral("frmStockBarcodes"), false,
                                        {{"vProdId", m_stock->rsCodigos->at(row, 0).toInt()}}, WindowRegistry::Show::Modal);
    });
    on(ui->cmdGuardar, [this] {
        // Zero counts as a failure, and the window then keeps its unsaved mark.
        if (m_stock->updateBarcodeProductos() != 0) {
            markEscapeGuardClean(this); // the codes shown are the ones stored
            MsgBox(QStringLiteral("Los productos se actualizaron correctamente"), vbInformation);
        }
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    ui->grdProd->installEventFilter(this);
    // The sort reorders rsCodigos itself and not just the view, so a grid row still points to its
    // own record afterwards.
    connect(ui->grdProd->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        // "Código", "Cod.Proveedor" and "Descripción" sort; "Barcode" does not.
        if (col < 1 || col > 3 || !m_stock->rsCodigos) return;
        // The order is the program's shared one: a second click on the same field sorts it the
        // other way, here or in any other grid that sorts this way.
        SortRecordsetByColumn(col, *m_stock->rsCodigos, ui->grdProd);
        stock::refreshToolsGrid(ui->grdProd);
    });
}

frmStockProductoCodigos::~frmStockProductoCodigos() = default;

void frmStockProductoCodigos::initForm()
{
    m_stock = std::make_unique<clsAppStock>();
    m_panel->fill();
    m_stock->IniciaGrillaProductosCodigos(ui->grdProd);
    m_panel->showOption(ui->Option1);
}

void frmStockProductoCodigos::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

void frmStockProductoCodigos::buscarCodigo(const QString& codigo)
{
    m_stock->setProductsListaByCodCodigos(codigo);
    stock::refreshToolsGrid(ui->grdProd);
}

bool frmStockProductoCodigos::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves one row down.
    if (o == ui->grdProd && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ui->grdProd->model()) {
            const QModelIndex i = ui->grdProd->currentIndex();
            // On the last row the cell stays where it is. Enter is consumed there too, so it does
            // not reach the dialog's default button.
            if (i.isValid() && i.row() + 1 < ui->grdProd->model()->rowCount())
                ui->grdProd->setCurrentIndex(ui->grdProd->model()->index(i.row() + 1, i.column()));
            return true;
        }
    }
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
