/*
 * Builds a seller catalogue from a name, a price list and a set of products, and stores it as new
 * or changed. The product set belongs to m_obj: the add and remove buttons change it there, the
 * grid shows it, and guardar passes only the name and the list because m_obj already has the rows.
 * initForm creates m_obj, so it must run before the other actions, with vAccion and, for a change,
 * intListaId already set. After a successful save the form is cleared and initialised again.
 */
#include "stock/prices/frmStockCargarCatalogo.h"
#include "ui_frmStockCargarCatalogo.h"

#include "core/MessageBox.h"
#include "core/ProgressDialog.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStockProducto.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/ProductFinderPanel.h"
#include "stock/ProductSearch.h"

#include <QApplication>
#include <QKeyEvent>

namespace qv {

namespace {
// Tells agregarVarios which combo to validate and which loader to call; the values are not stored.
enum Varios { Marca, Proveedor, Familia };
}

frmStockCargarCatalogo::frmStockCargarCatalogo(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockCargarCatalogo>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    stock::FamilyFilterPanel::Options o;
    o.productFrame = QStringLiteral("frmProductos");
    m_familia = new stock::FamilyFilterPanel(this, o);
    m_familia->setProductOption(ui->optProducto);
    m_producto = new stock::ProductFinderPanel(this, stock::ProductFinderPanel::Kind::Catalogue, nullptr);
    // The finder panel calls back here for a search, because the search needs the price list
    // chosen in this form.
    m_producto->onSearchKey = [this] { runGuarded([this] { buscarProducto(); }); };
    ui->cboProd->hide();
    // Enter inside the grid is handled by eventFilter, since the grid receives the key before the
    // dialog does.
    ui->grdProd->installEventFilter(this);
    connect(ui->cmbAddProd, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarProducto(); }); });
    connect(ui->cmdAddProdMarca, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarVarios(Marca); }); });
    connect(ui->cmdAddProdProvee, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarVarios(Proveedor); }); });
    connect(ui->cmdAddProdFlia, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarVarios(Familia); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    // "Eliminar" takes the current product out of the catalogue.
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] {
        const QModelIndex i = ui->grdProd->currentIndex();
        // With no current row, or no product set yet, there is nothing to remove.
        if (!i.isValid() || !m_obj->rsProdCatalogoVendedor) return;
        // The row on screen is turned into the table's row first, as the two may differ.
        // delProdCatVend takes no argument and works on the current record, so the Move must come
        // before it.
        m_obj->rsProdCatalogoVendedor->Move(m_obj->tablaCatalogoVend->rowAt(i.row()));
        m_obj->delProdCatVend();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockCargarCatalogo::~frmStockCargarCatalogo() = default;

// The id is held only in the finder panel; the property reads and writes it there, so there is no
// second copy to keep in step.
int frmStockCargarCatalogo::productoId() const { return m_producto->ProductoId; }
void frmStockCargarCatalogo::setProductoId(int id) { m_producto->ProductoId = id; }
void frmStockCargarCatalogo::setCboMarcas(int intCate, int intClasif) { m_familia->setCboMarcas(intCate, intClasif); }

void frmStockCargarCatalogo::initForm()
{
    m_obj = std::make_unique<clsAppStockProducto>();
    m_familia->fill();
    MainFunctions().llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    // No price list is preselected, so the user has to choose one before saving or searching.
    ui->cboLista->setCurrentIndex(-1);
    // An option chosen earlier survives a clear; the single-product option is the one shown when
    // no other is checked.
    if (!m_familia->optMarca->isChecked() && !m_familia->optProvee->isChecked() && !m_familia->optFlia->isChecked())
        m_familia->showOption(m_familia->optProd);
    ui->fraEspera->hide();
    ui->fraProgreso->hide();
    m_obj->IniciaGrillaProductosCataVend(ui->grdProd);
    // This must stay after the combo is filled and reset to -1, or the stored list chosen here
    // would be lost again.
    if (vAccion == 2) m_obj->setCatalogoVendToEdit(intListaId, ui->txtNombre, ui->cboLista);
}

void frmStockCargarCatalogo::guardar()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarTxt(ui->txtNombre, QStringLiteral("NOMBRE"))) return;
    if (!f.ValidarCbo(ui->cboLista, QStringLiteral("LISTA"))) return;
    // Any mode other than new or change leaves without storing and without a message.
    if (vAccion != 1 && vAccion != 2) return;
    ui->fraEspera->show();
    // Lets the wait frame be painted before the store call, which keeps the event loop from
    // running until it returns.
    QApplication::processEvents();
    const int lista = f.GetCboValor(ui->cboLista);
    const int r = vAccion == 1 ? m_obj->addCatalogoVend(ui->txtNombre->text(), lista)
                               : m_obj->updateCatalogoVend(intListaId, ui->txtNombre->text(), lista);
    ui->fraEspera->hide();
    // Zero counts as a failure too, so only a positive result goes on to clear the form.
    if (r <= 0) {
        // The form keeps the catalogue as typed, so that nothing is lost.
        MsgBox(r == -20 ? QStringLiteral("No tiene permiso para guardar catálogos") : QStringLiteral("Error al cargar el catalogo"),
               vbInformation);
        return;
    }
    MsgBox(vAccion == 1 ? QStringLiteral("El catálogo se creó correctamente") : QStringLiteral("El catálogo se actualizó correctamente"),
           vbInformation);
    QApplication::processEvents();
    f.LimpiaCtlForm(this);
    // In mode 2 the same catalogue is loaded again from what was stored; in mode 1 an empty one is
    // started.
    initForm();
}

void frmStockCargarCatalogo::agregarProducto()
{
    if (m_producto->ProductoId <= 0) {
        MsgBox(QStringLiteral("Producto el obligatorio"), vbCritical);
        return;
    }
    // The lookup also leaves the recordset on the product found, so its position must be read
    // before anything else moves it. The grid then shows the existing row instead of adding a
    // duplicate.
    if (m_obj->getExistProducCatVendById(m_producto->ProductoId)) {
        const int row = m_obj->rsProdCatalogoVendedor->AbsolutePosition();
        ui->grdProd->setCurrentIndex(m_obj->tablaCatalogoVend->index(row, 1));
        MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
        return;
    }
    m_obj->addProdCatVend(m_producto->ProductoId);
    // The focus goes back to the code box, ready for the next product.
    ui->txtCod->setFocus();
}

void frmStockCargarCatalogo::agregarVarios(int cual)
{
    clsMainFunctions& f = MainFunctions();
    // The combo is checked before the progress dialog opens, so a missing choice does not flash a
    // progress window.
    if (cual == Marca && !f.ValidarCbo(ui->cboMarca, QStringLiteral("Marca"))) return;
    if (cual == Proveedor && !f.ValidarCbo(ui->cboProveedor, QStringLiteral("Proveedor"))) return;
    if (cual == Familia && !f.ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
    ProgressDialog progreso(this, QStringLiteral("ACTUALIZANDO LISTA..."));
    if (!progreso.isActive()) return;
    ui->fraProgreso->show();
    // Gathers the counters, the bar and the dialog for the loader to update; it points to
    // progreso, so it must not outlive this method.
    const clsAppStockProducto::Progreso p{ui->txtCantProd, ui->txtAgregados, ui->ProgressBar1, &progreso};
    if (cual == Marca) m_obj->setProdCatVendByMarca(f.GetCboValor(ui->cboMarca), p);
    else if (cual == Proveedor) m_obj->setProdCatVendByProv(f.GetCboValor(ui->cboProveedor), p);
    else
        m_obj->setProdCatVendByFlia(f.GetCboValor(ui->cboCategoria), f.GetCboValor(ui->cboSubCategoria),
                                    f.GetCboValor(ui->cboClasificacion), f.GetCboValor(ui->cboMarcaFlia), p);
    ui->fraProgreso->hide();
}

void frmStockCargarCatalogo::buscarProducto()
{
    // The search runs against the chosen price list, so without one there is nothing to search.
    if (!MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista"))) return;
    ui->txtCod->setText(stock::buscarProductoVenta(MainFunctions().GetCboValor(ui->cboLista), 3));
}

void frmStockCargarCatalogo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter moves to the next field. The key is not passed on, because a dialog would press
        // its default button with it.
        stock::sendTab(this);
        return;
    }
    StockDialog::keyPressEvent(e);
}

bool frmStockCargarCatalogo::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->grdProd && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QModelIndex i = ui->grdProd->currentIndex();
            // Moves down one row in the same column; on the last row the current cell stays where
            // it is.
            if (i.isValid() && i.row() + 1 < ui->grdProd->model()->rowCount())
                ui->grdProd->setCurrentIndex(ui->grdProd->model()->index(i.row() + 1, i.column()));
            // The key ends here in both cases, so neither the grid nor the dialog acts on Enter.
            return true;
        }
    }
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
