/*
 * Builds a list of product labels in ListView1 and prints it. Each add button hands its Way to
 * agregar, which reads the copies box of that way and the ids from m_panel or the product from
 * m_finder, then lets m_obj work on the list. imprimir passes the same list on and opens the
 * report for the chosen size. m_finder uses the window's m_obj and holds the current product id,
 * so productoId and setProductoId go through it.
 */
#include "stock/frmStockInformeProductosEtiquetas.h"
#include "ui_frmStockInformeProductosEtiquetas.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/ProductFinderPanel.h"
#include "stock/ProductSearch.h"
#include "stock/StockReports.h"
#include "stock/StockText.h"
#include "stock/clsAppStockProductoBusqueda.h"

#include <QKeyEvent>
#include <QTimer>

namespace qv {

namespace {
// The values are indexes into boxes in agregar, so both must keep the same order: Proveedor is 2
// and picks txtCantProv.
enum Way { Familia, Marca, Proveedor, Producto };
}

frmStockInformeProductosEtiquetas::frmStockInformeProductosEtiquetas(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockInformeProductosEtiquetas>()),
      m_obj(std::make_unique<clsAppStockProductoBusqueda>())
{
    // Has to come first: the ui pointers used below are not set until it has run, and both panels
    // work on this window's widgets.
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new stock::FamilyFilterPanel(this, {QStringLiteral("frmUbica"),
                                                  {QStringLiteral("cboProd")},
                                                  {QStringLiteral("cboCategoria"), QStringLiteral("cboSubCategoria"),
                                                   QStringLiteral("cboClasificacion"), QStringLiteral("cboMarca"),
                                                   QStringLiteral("cboProveedor")},
                                                  true});
    // The finder gets a plain pointer; the window keeps ownership of m_obj.
    m_finder = new stock::ProductFinderPanel(this, stock::ProductFinderPanel::Kind::Labels, m_obj.get());
    m_finder->onSearchKey = [this] {
        runGuarded([this] {
            const QString code = stock::buscarProductoVenta(stock::listaBusquedaCompras(), 2);
            if (!code.isEmpty()) ui->txtCod->setText(code); // leaving without a choice keeps the box
        });
    };
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregar(Familia); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { agregar(Marca); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { agregar(Proveedor); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { agregar(Producto); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        if (ui->ListView1->topLevelItemCount() == 0) return;
        // Deleting a tree item also takes it out of the list. With rows but none current the
        // pointer is null and the delete does nothing.
        delete ui->ListView1->currentItem();
    });
    // Clearing drops the collected rows too, but keeps the label size, which initForm does not
    // touch.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    for (QLineEdit* b : {ui->txtCantFlia, ui->txtCantMarca, ui->txtCantProv, ui->txtCantProd}) b->installEventFilter(this);
}

frmStockInformeProductosEtiquetas::~frmStockInformeProductosEtiquetas() = default;

int frmStockInformeProductosEtiquetas::productoId() const { return m_finder->ProductoId; }
void frmStockInformeProductosEtiquetas::setProductoId(int id) { m_finder->ProductoId = id; }

void frmStockInformeProductosEtiquetas::load()
{
    // A second call must not reach initForm, which would throw away the rows collected so far.
    if (m_loaded) return;
    m_loaded = true;
    initForm();
    m_panel->showOption(ui->optFlia);
    ui->cboProd->hide();
    ui->Option1->setChecked(true);
}

void frmStockInformeProductosEtiquetas::initForm()
{
    ui->ListView1->clear();
    {
        // The sub-category and classification lists keep their entries and choice.
        const QSignalBlocker b(m_panel->cboCategoria);
        clsMainFunctions& f = MainFunctions();
        f.llenacbo(ui->cboProveedor, QStringLiteral("getProveedores"), QVariantList{0});
        f.llenacbo(ui->cboCategoria, QStringLiteral("getCategorias"));
        f.llenacbo(ui->cboMarca, QStringLiteral("getMarcas"));
        f.llenacbo(ui->cboMarcaFlia, QStringLiteral("getMarcas"));
        // Index -1 leaves these four without a choice. The signal blocker is still in scope, so it
        // covers this reset as well as the filling.
        for (QComboBox* c : {ui->cboProveedor, ui->cboCategoria, ui->cboMarca, ui->cboMarcaFlia}) c->setCurrentIndex(-1);
    }
    // -1 stands for no product; agregar(Producto) returns at once on it.
    setProductoId(-1);
    // Zero is below the minimum agregar accepts, so a way adds nothing until a quantity is
    // entered.
    for (QLineEdit* b : {ui->txtCantProv, ui->txtCantFlia, ui->txtCantProd, ui->txtCantMarca}) b->setText(QStringLiteral("0"));
    clsAppStockProductoBusqueda::IniciaListViewEtiquetas(ui->ListView1);
}

void frmStockInformeProductosEtiquetas::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

// Checks the choice of the given way first, then the copies, and leaves the list alone if either
// fails. Familia has no check of its own and goes on with whatever ids the panel returns. With
// Marca and "12" in txtCantMarca, n is 12 and setListaEtiquetaByMarca receives it with the brand
// id.
void frmStockInformeProductosEtiquetas::agregar(int way)
{
    auto copiesOf = [](QLineEdit* box) {
        // The box may still hold raw text when this runs, so it is normalized here as well as on
        // leaving the box. Text that is no number converts to 0 and fails the range check.
        const QString t = stock::normalizeCopiesText(box->text());
        return t.toLongLong();
    };
    QLineEdit* boxes[] = {ui->txtCantFlia, ui->txtCantMarca, ui->txtCantProv, ui->txtCantProd};
    if (way == Marca && !MainFunctions().ValidarCbo(ui->cboMarca, QStringLiteral("marca"))) return;
    if (way == Proveedor && !MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("proveedor"))) return;
    if (way == Producto && productoId() == -1) return;
    const long long copies = copiesOf(boxes[way]);
    // Only whole numbers of labels a line can hold; 0, negative or too many add nothing.
    if (copies < 1 || copies > stock::kMaxLabelCopies) return;
    const int n = int(copies);
    const stock::FilterIds i = m_panel->ids();
    switch (way) {
    // The family way has a brand of its own, marcaFlia, apart from the marca used by the brand
    // way.
    case Familia: m_obj->setListaEtiquetaByFlia(ui->ListView1, i.categoria, i.subCategoria, i.clasificacion, i.marcaFlia, n); break;
    case Marca: m_obj->setListaEtiquetaByMarca(ui->ListView1, i.marca, n); break;
    case Proveedor: m_obj->setListaEtiquetaByProv(ui->ListView1, i.proveedor, n); break;
    case Producto: m_obj->setListaEtiquetaByProdId(ui->ListView1, productoId(), n); break;
    }
}

// Small labels are the fallback, so Option1 needs no test.
QString frmStockInformeProductosEtiquetas::reporteEtiquetas() const
{
    if (ui->Option2->isChecked()) return QStringLiteral("rptStockEtiquetasMedianas.rpt");
    if (ui->Option3->isChecked()) return QStringLiteral("rptStockEtiquetasGrande.rpt");
    return QStringLiteral("rptStockEtiquetasChicas.rpt");
}

void frmStockInformeProductosEtiquetas::imprimir()
{
    // The request below carries no rows, so the list has to be handed over before the report
    // opens.
    setInformeCodigosBarrasFromLista(ui->ListView1);
    stock::StockReportRequest r;
    r.window = stock::StockReportRequest::List;
    r.reportName = reporteEtiquetas();
    r.caption = QStringLiteral("Etiquetas");
    stock::openStockReport(r);
}

bool frmStockInformeProductosEtiquetas::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    if (e->type() == QEvent::FocusIn) {
        // Selecting at once would be undone by the mouse press that gave the focus, so it waits
        // for the event to finish. By then the focus may have moved on, hence the second check.
        QTimer::singleShot(0, box, [box] { if (box->hasFocus()) box->selectAll(); });
    } else if (e->type() == QEvent::FocusOut) {
        box->setText(stock::normalizeCopiesText(box->text()));
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter acts as Tab. Returning true keeps the key from the dialog, which would
            // otherwise press its default button.
            focusNextChild();
            return true;
        }
    }
    return false;
}

} // namespace qv
