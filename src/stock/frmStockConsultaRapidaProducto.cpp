#include "stock/frmStockConsultaRapidaProducto.h"
#include "ui_frmStockConsultaRapidaProducto.h"

#include "core/MessageBox.h"
#include "core/modConect.h"
#include "core/WindowRegistry.h"
#include "stock/ProductFinderPanel.h"
#include "stock/StockGrid.h"
#include "stock/clsAppStockProductoBusqueda.h"

namespace qv {

frmStockConsultaRapidaProducto::frmStockConsultaRapidaProducto(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockConsultaRapidaProducto>()),
      m_obj(std::make_unique<clsAppStockProductoBusqueda>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_finder = new stock::ProductFinderPanel(this, stock::ProductFinderPanel::Kind::QuickView, m_obj.get());
    m_finder->afterLookup = [this](const Recordset* row) { refresh(row, true); };
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->cmdEditar, &QPushButton::clicked, this, [this] { runGuarded([this] { editar(); }); });
}

frmStockConsultaRapidaProducto::~frmStockConsultaRapidaProducto() = default;

int frmStockConsultaRapidaProducto::productoId() const { return m_finder->ProductoId; }
void frmStockConsultaRapidaProducto::setProductoId(int id) { m_finder->ProductoId = id; }
void frmStockConsultaRapidaProducto::setBarcode(const QString& text) { m_finder->setBarcode(text); }

void frmStockConsultaRapidaProducto::load()
{
    if (m_loaded) return;
    m_loaded = true;
    initForm();
}

void frmStockConsultaRapidaProducto::initForm()
{
    m_obj->IniciaGrillaListaPrecios(ui->grdListaPrecios);
    m_obj->IniciaGrillaStockDeposito(ui->grdStockDeposito);
    m_obj->IniciaGrillaProveedores(nullptr, true);
    stock::bindGrid(ui->grdProv, m_obj->rsProveedores);
    ui->grdProv->setColumnHidden(0, true);
    stock::setColumnWidthTwips(ui->grdProv, 1, 1500);
    stock::setColumnWidthTwips(ui->grdProv, 2, 1500);
    setBarcode(QStringLiteral("000000"));
    if (intProdId != 0) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {intProdId});
        if (rs.RecordCount() > 0) {
            ui->txtCod->setText(rs["codigo"].toString());
            setProductoId(rs["prdProductoId"].toInt());
        }
        m_finder->codeLookup();
        ui->frmUbica->setEnabled(false);
    }
}

void frmStockConsultaRapidaProducto::refresh(const Recordset* row, bool)
{
    const int p = row ? (*row)["prdProductoId"].toInt() : 0;
    if (row) {
        intRubro = (*row)["catCategoriaId"].toInt();
        intSubRubro = (*row)["scaSubCategoriaId"].toInt();
        intClasif = (*row)["claClasificacionId"].toInt();
        intMarcap = (*row)["marMarcaId"].toInt();
        intLinap = (*row)["lnaLineaId"].toInt();
        setProductoId(p);
    } else {
        // Nothing of the previous product stays on show, nor for the edit button.
        m_finder->clearBoxes();
        intRubro = intSubRubro = intClasif = intMarcap = intLinap = 0;
        m_obj->limpiarPrecioListas();
    }
    m_obj->setPrecioListas(p);
    m_obj->setStockByProducto(p);
    m_obj->setProveedoresProducto(p);
    if (auto* m = stock::gridModel(ui->grdProv)) {
        m->setRecordset(m_obj->rsProveedores);
        ui->grdProv->setColumnHidden(0, true);
    }
}

void frmStockConsultaRapidaProducto::editar()
{
    WindowRegistry::instance().open(QStringLiteral("frmStockCargarProducto"), false,
                                    {{"vAccion", 2},
                                     {"intIndexCategoriaId", intRubro},
                                     {"intIndexSubCategoriaId", intSubRubro},
                                     {"intIndexClasificacionId", intClasif},
                                     {"intIndexMarcaId", intMarcap},
                                     {"intLineaId", intLinap}},
                                    WindowRegistry::Show::Modal);
    // What the entry form stored shows at once: the product is looked up again, so its prices
    // per list are the stored ones, not those shown before the edit.
    if (productoId() != 0) m_finder->codeLookup();
}

} // namespace qv
