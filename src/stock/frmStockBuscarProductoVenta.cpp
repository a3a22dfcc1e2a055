#include "stock/frmStockBuscarProductoVenta.h"
#include "ui_frmStockBuscarProductoVenta.h"

#include "core/GridSort.h"
#include "core/MessageBox.h"
#include "core/UserSettings.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/StockGrid.h"
#include "stock/StockText.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace qv {

namespace {
const QString kSeccionValor = QStringLiteral("UtimoValor");
const QString kSeccionGrillas = QStringLiteral("ConfigGrillas");
const QString kClave = QStringLiteral("BuscarProductos");
} // namespace

frmStockBuscarProductoVenta::frmStockBuscarProductoVenta(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarProductoVenta>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new stock::FamilyFilterPanel(this, {QStringLiteral("frmProd"), {}, {}, true});
    ui->cboTipoBusqueda->setItemData(0, 1);
    ui->cboTipoBusqueda->setItemData(1, 2);
    auto guarded = [this](auto f) { return [this, f] { runGuarded([this, f] { (this->*f)(); }); }; };
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
            const stock::FilterIds i = m_panel->ids();
            withWait([&] { getBuscarProductosFamilia(ui->grdprod, ListaId, i.categoria, i.subCategoria, i.clasificacion, i.marcaFlia); });
        });
    });
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarCbo(ui->cboMarca, QStringLiteral("marca"))) return;
            const int marca = MainFunctions().GetCboValor(ui->cboMarca);
            withWait([&] { getBuscarProductosFamilia(ui->grdprod, ListaId, 0, 0, 0, marca); });
        });
    });
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (!MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("proveedor"))) return;
            const int prov = MainFunctions().GetCboValor(ui->cboProveedor);
            withWait([&] { getBuscarProductosProveedor(ui->grdprod, ListaId, prov); });
        });
    });
    connect(ui->cmdImport, &QPushButton::clicked, this, guarded(&frmStockBuscarProductoVenta::pick));
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdprod, &QTableView::doubleClicked, this, guarded(&frmStockBuscarProductoVenta::pick));
    ui->grdprod->horizontalHeader()->setSectionsClickable(true);
    connect(ui->grdprod->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { runGuarded([this, col] { sortBy(col); }); });
    for (QObject* o : {static_cast<QObject*>(ui->txtProd), static_cast<QObject*>(ui->grdprod), static_cast<QObject*>(ui->Command3),
                       static_cast<QObject*>(ui->Command4), static_cast<QObject*>(ui->cboTipoBusqueda)})
        o->installEventFilter(this);
}

frmStockBuscarProductoVenta::~frmStockBuscarProductoVenta() = default;

void frmStockBuscarProductoVenta::load()
{
    if (!m_loaded) {
        m_loaded = true;
        initForm();
    }
    QTimer::singleShot(0, this, [this] { ui->cboTipoBusqueda->setFocus(); });
}

void frmStockBuscarProductoVenta::initForm()
{
    ui->cboTipoBusqueda->setCurrentIndex(ui->cboTipoBusqueda->findData(1));
    ui->txtProd->setText(GetSetting(kSeccionValor, kClave));
    m_panel->fill();
    m_panel->showOption(ui->optProd);
}

void frmStockBuscarProductoVenta::setCboMarcas(int intCate, int intClasif) { m_panel->setCboMarcas(intCate, intClasif); }

void frmStockBuscarProductoVenta::withWait(const std::function<void()>& work)
{
    ui->fraEspera->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    struct Hide {
        QWidget* w;
        ~Hide() { w->hide(); }
    } hide{ui->fraEspera};
    work();
}

void frmStockBuscarProductoVenta::buscarPorTexto()
{
    const QString text = ui->txtProd->text();
    if (text.trimmed().size() < 3) return;
    const auto words = stock::splitSearchWords(text);
    if (words) withWait([&] { getBuscarProductosListaLike(ui->grdprod, ListaId, words->at(0), words->at(1), words->at(2)); });
    SaveSetting(kSeccionValor, kClave, text);
}

void frmStockBuscarProductoVenta::getBuscarProductosListaLike(QTableView* DataGrid1, int pListaId, const QString& pCriterio1,
                                                              const QString& pCriterio2, const QString& pCriterio3)
{
    const int kind = ui->cboTipoBusqueda->currentData().toInt();
    const QString proc = kind == 2 ? QStringLiteral("getProductoByCodPrvConListaLike") : QStringLiteral("getProductosNombreLikeConListaTres");
    auto rs = std::make_shared<Recordset>();
    CallProcedureRecordset(*rs, proc, QVariantList{pListaId, pCriterio1, pCriterio2, pCriterio3});
    m_rs = rs;
    stock::bindGrid(DataGrid1, m_rs);
    setUpGrid();
}

void frmStockBuscarProductoVenta::getBuscarProductosFamilia(QTableView* DataGrid1, int pListaId, int pCriterio1, int pCriterio2,
                                                            int pCriterio3, int pCriterio4)
{
    auto rs = std::make_shared<Recordset>();
    CallProcedureRecordset(*rs, QStringLiteral("getStockProductoBYFliaConLista"),
                           QVariantList{pListaId, pCriterio1, pCriterio2, pCriterio3, pCriterio4});
    m_rs = rs;
    stock::bindGrid(DataGrid1, m_rs);
    setUpGrid();
}

void frmStockBuscarProductoVenta::getBuscarProductosProveedor(QTableView* DataGrid1, int pListaId, int pProveedor)
{
    auto rs = std::make_shared<Recordset>();
    CallProcedureRecordset(*rs, QStringLiteral("getStockProductoBYProvConLista"), QVariantList{pListaId, pProveedor});
    m_rs = rs;
    stock::bindGrid(DataGrid1, m_rs);
    setUpGrid();
}

void frmStockBuscarProductoVenta::setUpGrid()
{
    QTableView* g = ui->grdprod;
    auto* m = stock::gridModel(g);
    g->setColumnHidden(0, true);
    if (!MainFunctions().setDataGridConfig(g, GetSetting(kSeccionGrillas, kClave))) {
        const int widths[] = {900, 2000, 5000, 2000, 1000};
        for (int c = 1; c <= 5 && c < m->columnCount(); ++c) stock::setColumnWidthTwips(g, c, widths[c - 1]);
    }
    g->setColumnHidden(0, true);
    m->setRightAligned(4);
    m->setRightAligned(5);
}

void frmStockBuscarProductoVenta::sortBy(int col)
{
    if (!m_rs || col < 0 || col >= m_rs->fieldCount()) return;
    SortGridAndSave(col, *m_rs, ui->grdprod);
}

void frmStockBuscarProductoVenta::pick()
{
    const int row = stock::currentGridRow(ui->grdprod);
    if (row < 0 || !m_rs) return;
    strCod = m_rs->at(row, 1).toString();
    accept();
}

void frmStockBuscarProductoVenta::done(int r)
{
    if (ui->grdprod->model()) SaveSetting(kSeccionGrillas, kClave, MainFunctions().getDataGridConfig(ui->grdprod));
    StockDialog::done(r);
}

bool frmStockBuscarProductoVenta::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->txtProd && e->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, ui->txtProd, [this] { ui->txtProd->selectAll(); });
        return false;
    }
    if (e->type() == QEvent::MouseButtonRelease && o == ui->txtProd) {
        ui->txtProd->selectAll();
        return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (e->type() == QEvent::KeyPress) {
        if (o == ui->txtProd && enter) {
            runGuarded([this] { buscarPorTexto(); });
            return true;
        }
        if (o == ui->cboTipoBusqueda && enter) {
            focusNextChild();
            return true;
        }
        if ((o == ui->txtProd || o == ui->Command3 || o == ui->Command4) && k->key() == Qt::Key_Down) {
            ui->grdprod->setFocus();
            return true;
        }
        if (o == ui->grdprod) {
            if (enter) return true; // the pick happens on the release
            static const QString keys = QStringLiteral("icpme");
            const int i = k->text().size() == 1 ? int(keys.indexOf(k->text().at(0))) : -1;
            if (i >= 0) runGuarded([this, i] { sortBy(i + 1); });
            return !k->text().isEmpty();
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
