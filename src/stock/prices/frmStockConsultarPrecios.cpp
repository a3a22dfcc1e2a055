/*
 * Looks up the supplier prices of a product picked in a combo. initForm fills the combo and builds
 * the clsAppStockProducto that is tied to the grid, and the button then hands that object the id
 * of the chosen product. The button depends on initForm having run, because m_obj is empty until
 * then.
 */
#include "stock/prices/frmStockConsultarPrecios.h"
#include "ui_frmStockConsultarPrecios.h"

#include "core/WindowRegistry.h"
#include "core/MessageBox.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStockProducto.h"

namespace qv {

frmStockConsultarPrecios::frmStockConsultarPrecios(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockConsultarPrecios>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    wireComboFilter(ui->cboProducto);
    connect(ui->Command1, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (ui->cboProducto->currentIndex() < 0) {
                MsgBox(QStringLiteral("Elija un producto"), vbInformation);
                return;
            }
            m_obj->setPreciosPorProveedor(MainFunctions().GetCboValor(ui->cboProducto));
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockConsultarPrecios::~frmStockConsultarPrecios() = default;

void frmStockConsultarPrecios::initForm()
{
    WaitCursor espera;
    MainFunctions().llenacbo(ui->cboProducto, QStringLiteral("getProductos"));
    m_obj = std::make_unique<clsAppStockProducto>();
    // The grid setup belongs to this new object, so running initForm again has to repeat it.
    m_obj->IniciaGrillaProveedoresConsultaPrecio(ui->grdPrecios);
}

} // namespace qv
