/*
 * Loads products into a grid by family, brand, supplier or single product, and stores the minimum
 * stock typed for them. Each of the four add buttons requires a warehouse and its own filter, then
 * passes their ids to m_dep, which keeps the rows until guardar stores them. initForm creates
 * m_dep, so it has to run before any of these buttons is used. The event filter steers typing into
 * the minimum column and makes Enter step down the rows.
 */
#include "stock/tools/frmStockDepositoGestion.h"
#include "ui_frmStockDepositoGestion.h"

#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/tools/StockToolsReports.h"
#include "stock/tools/clsAppStockDeposito.h"

#include <QKeyEvent>

namespace qv {

namespace {
constexpr int kColumnaMinimo = 4; // "Stock Mínimo", the grid's one editable column
} // namespace

frmStockDepositoGestion::frmStockDepositoGestion(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockDepositoGestion>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    stock::FamilyFilterPanel::Options o;
    o.productFrame = QStringLiteral("frmProductos");
    m_panel = new stock::FamilyFilterPanel(this, o);
    m_panel->setProductOption(ui->optProducto);
    m_panel->categoryRefillsBrands = false;
    wireComboFilter(ui->cboProd);
    // fn is captured by value because the click comes long after the constructor has returned. For
    // the same reason the handlers below copy the local deposito check instead of referring to it.
    auto on = [this](QPushButton* b, std::function<void()> fn) {
        connect(b, &QPushButton::clicked, this, [fn] { runGuarded(fn); });
    };
    auto deposito = [this]() { return MainFunctions().ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito")); };
    on(ui->cmdAddProdFlia, [this, deposito] {
        clsMainFunctions& f = MainFunctions();
        // The test stops at the first combo that fails, so the warehouse is checked before the
        // category. The other add buttons follow the same order.
        if (!deposito() || !f.ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
        const stock::FilterIds i = m_panel->ids();
        m_dep->setProductsByFlia(i.categoria, i.subCategoria, i.clasificacion, i.marcaFlia, f.GetCboValor(ui->cboDeposito));
    });
    on(ui->cmdAddProdMarca, [this, deposito] {
        clsMainFunctions& f = MainFunctions();
        if (!deposito() || !f.ValidarCbo(ui->cboMarca, QStringLiteral("Marca"))) return;
        m_dep->setProductsByMarca(f.GetCboValor(ui->cboMarca), f.GetCboValor(ui->cboDeposito));
    });
    on(ui->cmdAddProdProvee, [this, deposito] {
        clsMainFunctions& f = MainFunctions();
        if (!deposito() || !f.ValidarCbo(ui->cboProveedor, QStringLiteral("Proveedor"))) return;
        m_dep->setProductsByProvee(f.GetCboValor(ui->cboProveedor), f.GetCboValor(ui->cboDeposito));
    });
    on(ui->cmbAddProd, [this, deposito] {
        clsMainFunctions& f = MainFunctions();
        if (!deposito() || !f.ValidarCbo(ui->cboProd, QStringLiteral("Producto"))) return;
        m_dep->setProductsByProducto(f.GetCboValor(ui->cboProd), f.GetCboValor(ui->cboDeposito));
    });
    connect(ui->cboProd, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Clearing the combo, as initForm does, sends -1, and there is no product to look up then.
        if (i < 0) return;
        runGuarded([this] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {MainFunctions().GetCboValor(ui->cboProd)});
            if (!rs.eof()) ui->txtCodigo->setText(MainFunctions().getCodProducto(CStr(rs.value(QStringLiteral("codigo")))));
        });
    });
    on(ui->cmdGuardar, [this] { guardar(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    ui->grdProducto->installEventFilter(this);
}

frmStockDepositoGestion::~frmStockDepositoGestion() = default;

void frmStockDepositoGestion::initForm()
{
    m_dep = std::make_unique<clsAppStockDeposito>();
    m_panel->fill();
    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cboProd, QStringLiteral("getProductos"));
    // Qt selects the first item when an empty combo is filled. Going back to -1 makes the user
    // choose a product instead of working on the first one unnoticed; the warehouse combo gets the
    // same treatment.
    ui->cboProd->setCurrentIndex(-1);
    f.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    ui->cboDeposito->setCurrentIndex(-1);
    m_dep->IniciaGrillaProductos(ui->grdProducto);
    m_panel->showOption(ui->optFlia);
}

void frmStockDepositoGestion::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

void frmStockDepositoGestion::guardar()
{
    if (m_dep->getproductosqtty() < 1) {
        MsgBox(QStringLiteral("No hay productos a actualizar"), vbInformation);
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito"))) return;
    ui->grdProducto->setFocus(); // commits a cell being typed into
    // The rows are stored for the warehouse they were loaded for, whatever the combo shows now.
    const int rta = m_dep->updateStockMinimoProductos();
    // Only a positive result is a success. -20 has its own text, and any other value, 0 included,
    // is shown with its number and leaves the window marked as changed.
    if (rta == -20) MsgBox(stock::sinPermiso(), vbCritical);
    else if (rta <= 0) MsgBox(QStringLiteral("ERROR EN LA ACTUALIZACIÓN: ") + QString::number(rta), vbCritical);
    else {
        markEscapeGuardClean(this); // what was typed is stored: Salir closes without asking
        MsgBox(QStringLiteral("El stock mínimo se actualizó exitosamente"), vbInformation);
    }
}

bool frmStockDepositoGestion::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->grdProducto && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ui->grdProducto->model()) {
            const QModelIndex i = ui->grdProducto->currentIndex();
            // With ten rows, Enter on row 8 goes to row 9, and on row 9 the test 10 < 10 fails and
            // the cell stays. The key is consumed in both cases, so it cannot press the dialog's
            // default button.
            if (i.isValid() && i.row() + 1 < ui->grdProducto->model()->rowCount())
                ui->grdProducto->setCurrentIndex(ui->grdProducto->model()->index(i.row() + 1, i.column()));
            return true;
        }
        // Only the minimum stock is typed here: a key typed over another column is not dropped
        // without a word, and the cell to type into becomes the row's minimum.
        const QModelIndex i = ui->grdProducto->currentIndex();
        // Escape, Tab and the arrows have no text or a control character as text, so they pass on
        // to the base class. A printable key in the minimum column passes on too, and the grid can
        // start editing with it.
        if (i.isValid() && i.column() != kColumnaMinimo && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            // The cell moves before the message appears, so typing can go on in the right column
            // once it is closed. The key that led here is consumed and has to be typed again.
            ui->grdProducto->setCurrentIndex(i.siblingAtColumn(kColumnaMinimo));
            MsgBox(QStringLiteral("Aquí se carga solo el stock mínimo (columna \"Stock Mínimo\"): el stock actual cambia con los remitos "
                                  "y los ajustes de stock."),
                   vbInformation);
            return true;
        }
    }
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
