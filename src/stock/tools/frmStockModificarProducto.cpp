/*
 * Lists products by family, brand or supplier, sets a state on them and stores the result. The
 * tree widget lstprod is the shared state: m_stock fills it, changes it and reads it back when
 * cmdGuardar stores the states. initForm creates m_stock, so it has to run before any of these
 * buttons is used.
 */
#include "stock/tools/frmStockModificarProducto.h"
#include "ui_frmStockModificarProducto.h"

#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStock.h"
#include "stock/FamilyFilterPanel.h"

namespace qv {

frmStockModificarProducto::frmStockModificarProducto(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockModificarProducto>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new stock::FamilyFilterPanel(this, {});
    auto on = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { runGuarded(f); });
    };
    on(ui->Command2, [this] {
        if (!MainFunctions().ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
        const stock::FilterIds i = m_panel->ids();
        m_stock->setProductsListaByFlia(ui->lstprod, i.categoria, i.subCategoria, i.clasificacion, i.marcaFlia);
    });
    // The brand search reuses the family call, with 0 for the three family levels and the panel's
    // separate brand in place of marcaFlia.
    on(ui->Command3, [this] { m_stock->setProductsListaByFlia(ui->lstprod, 0, 0, 0, m_panel->ids().marca); });
    on(ui->Command4, [this] { m_stock->setProductsListaByProv(ui->lstprod, m_panel->ids().proveedor); });
    auto tildar = [this](Qt::CheckState s) {
        // The tick sits in column 0 of each top-level item, and child items are not visited.
        for (int i = 0; i < ui->lstprod->topLevelItemCount(); ++i) ui->lstprod->topLevelItem(i)->setCheckState(0, s);
    };
    on(ui->Command5, [tildar] { tildar(Qt::Checked); });
    on(ui->Command1, [tildar] { tildar(Qt::Unchecked); });
    on(ui->cmdAgrContac, [this] {
        // initForm leaves this combo at -1, so the button does nothing until a state is chosen.
        if (ui->cboEstado->currentIndex() < 0) return;
        m_stock->setEstadoProducto(ui->lstprod, ui->cboEstado->currentText(), MainFunctions().GetCboValor(ui->cboEstado));
    });
    on(ui->cmdGuardar, [this] {
        // Zero counts as a failure: the window keeps its unsaved mark and no success message
        // appears.
        if (m_stock->updateEstadoProductos(ui->lstprod) != 0) {
            markEscapeGuardClean(this); // the states shown are the ones stored
            MsgBox(QStringLiteral("Los productos se actualizaron correctamente"), vbInformation);
        }
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockModificarProducto::~frmStockModificarProducto() = default;

void frmStockModificarProducto::initForm()
{
    m_stock = std::make_unique<clsAppStock>();
    m_panel->fill();
    MainFunctions().llenacbo(ui->cboEstado, QStringLiteral("getStockEstadosProductos"));
    ui->cboEstado->setCurrentIndex(-1);
    m_stock->IniciaListProductos(ui->lstprod);
    m_panel->showOption(ui->optFlia);
}

void frmStockModificarProducto::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

} // namespace qv
