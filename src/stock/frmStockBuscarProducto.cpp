#include "stock/frmStockBuscarProducto.h"
#include "ui_frmStockBuscarProducto.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/StockGrid.h"
#include "stock/clsAppStockProductoBusqueda.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace qv {

frmStockBuscarProducto::frmStockBuscarProducto(QWidget* parent) : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarProducto>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new stock::FamilyFilterPanel(this, {});
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
            const stock::FilterIds i = m_panel->ids();
            m_producto->setBusquedaProductoFlia(i.categoria, i.subCategoria, i.clasificacion, i.marcaFlia, ui->grdprod);
        });
    });
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarCbo(ui->cboMarca, QStringLiteral("marca"))) return;
            m_producto->setBusquedaProductoFlia(0, 0, 0, MainFunctions().GetCboValor(ui->cboMarca), ui->grdprod);
        });
    });
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("proveedor"))) return;
            m_producto->setBusquedaProductoProvee(MainFunctions().GetCboValor(ui->cboProveedor), ui->grdprod);
        });
    });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { pick(); }); });
    connect(ui->grdprod, &QTableView::doubleClicked, this, [this] { runGuarded([this] { pick(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

frmStockBuscarProducto::~frmStockBuscarProducto() = default;

void frmStockBuscarProducto::load()
{
    if (!m_producto) initForm();
    QTimer::singleShot(0, this, [this] { ui->optFlia->setFocus(); });
}

void frmStockBuscarProducto::initForm()
{
    m_producto = std::make_unique<clsAppStockProductoBusqueda>();
    m_panel->fill();
    m_panel->showOption(ui->optFlia);
}

void frmStockBuscarProducto::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

void frmStockBuscarProducto::pick()
{
    const int row = stock::currentGridRow(ui->grdprod);
    if (row < 0) return;
    auto* m = stock::gridModel(ui->grdprod);
    const QString code = m->recordset()->at(row, 1).toString();
    static const char* targets[] = {nullptr, nullptr, "frmVentasCargarFactura", "frmVentasCargarNotaPedido", "frmVentasCargarPresupuesto"};
    if (vOrigen < 1 || vOrigen > 4) return;
    strCod = code;
    if (vOrigen >= 2) {
        QLineEdit* box = qobject_cast<QLineEdit*>(property("qvDestino").value<QObject*>());
        if (!box) {
            if (QWidget* form = WindowRegistry::instance().existingShared(QString::fromLatin1(targets[vOrigen])))
                box = form->findChild<QLineEdit*>(QStringLiteral("txtCod"));
        }
        if (box) box->setText(code);
    }
    accept();
}

bool frmStockBuscarProducto::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (e->type() == QEvent::KeyPress) {
        if (o == ui->grdprod && enter) return true; // the grid picks on the release
        if (enter || k->key() == Qt::Key_Escape) {
            focusNextChild();
            return true;
        }
        return false;
    }
    if (o == ui->grdprod && enter && !k->isAutoRepeat()) {
        runGuarded([this] { pick(); });
        return true;
    }
    return false;
}

} // namespace qv
