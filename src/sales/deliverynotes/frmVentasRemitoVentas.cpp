#include "sales/deliverynotes/frmVentasRemitoVentas.h"
#include "products/clsAppStock.h"
#include "ui_frmVentasRemitoVentas.h"
#include "products/ProductCode.h"

#include "core/SavingButtons.h"
#include "core/CantidadProducto.h"
#include "core/SelectOnFocus.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "core/ProgressDialog.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "products/clsAppStockProducto.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/orders/LetrasCliente.h"
#include "sales/invoices/LineaFactura.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/DocumentGridModel.h"
#include "core/WindowRegistry.h"
#include "core/modConectErrors.h"
#include "stock/ProductSearch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLayout>
#include <QListWidget>
#include <QStyle>
#include <QTableView>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QShowEvent>
#include <functional>

namespace qv {

namespace {

// Keeps the values of some properties of a window as it closes (a window opened as a new
// instance is deleted once closed).
class AlCerrar : public QObject {
public:
    explicit AlCerrar(QList<QByteArray> names) : m_names(std::move(names)) {}
    QVariantMap values;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide)
            for (const QByteArray& n : m_names) values.insert(QString::fromLatin1(n), o->property(n.constData()));
        return false;
    }

private:
    QList<QByteArray> m_names;
};

// Opens a registered window modally with its settings and answers the properties it held when
// it closed (empty when the class is not registered).
QVariantMap abrirModal(const QString& clase, const QList<WindowSetting>& settings, const QList<QByteArray>& leer,
                       const std::function<void(QWidget*)>& preparar = {})
{
    AlCerrar filtro(leer);
    QPointer<QWidget> w = WindowRegistry::instance().create(clase);
    if (!w) return {};
    w->installEventFilter(&filtro);
    WindowRegistry::applySettings(w, settings);
    if (preparar) preparar(w);
    WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
    if (w) {
        for (const QByteArray& n : leer) filtro.values.insert(QString::fromLatin1(n), w->property(n.constData()));
        w->removeEventFilter(&filtro);
    }
    return filtro.values;
}

double numeroDe(const QString& t)
{
    double d = 0;
    return parseNumber(t.trimmed(), &d) ? d : 0.0;
}

} // namespace

frmVentasRemitoVentas::frmVentasRemitoVentas(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmVentasRemitoVentas>())
{
    ui->setupUi(this);
    // Enter and the right arrow move to the next control, the left arrow to the one before. The
    // window's own keys (installed after, so heard first) keep theirs: Enter in the lines grid
    // and in the name lists, Down into a list.
    installEnterAsTab(this, true);
    enterPropio(ui->grdProductos); // Enter goes to the next line
    ui->cboCliente->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->frmMsg->setVisible(false);
    ui->Frame5->setVisible(false);
    ui->Frame7->setVisible(false);
    ui->cmdEliminar->setVisible(false);
    ui->tb->addTab(QStringLiteral("Productos"));
    ui->tb->addTab(QStringLiteral("Empaques"));
    for (const char* t : {"GENERAR REMITO", "ACOPIO CERRADO", "ACOPIO ABIERTO", "ACOPIO LISTA", "ACOPIO DE LISTA SIN FACTURA!"})
        ui->cboRemito->addItem(QString::fromUtf8(t), ui->cboRemito->count());
    ui->lstPedidos->setSelectionMode(QAbstractItemView::MultiSelection);
    listaQueCrece(ui->lstPedidos, 285, 1185);
    ui->lstCargos->setSelectionMode(QAbstractItemView::MultiSelection);

    auto guard = [](auto f) { return [f] { runGuarded(f); }; };
    connect(ui->txtCodigoCli, &QLineEdit::editingFinished, this, guard([this] { txtCodigoCli_LostFocus(); }));
    connect(ui->Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(ui->chkAutoriza, &QCheckBox::clicked, this, guard([this] {
                if (m_clienteId != 0) Command2_Click();
            }));
    connect(ui->Command4, &QPushButton::clicked, this, guard([this] { Command4_Click(); }));
    connect(ui->cmdGuardar, &QPushButton::clicked, this, guard([this] { cmdGuardar_Click(); }));
    connect(ui->cmdGuardarAcopio, &QPushButton::clicked, this, guard([this] { cmdGuardarAcopio_Click(); }));
    connect(ui->cmdGuardarAcopioSalir, &QPushButton::clicked, this, guard([this] { cmdGuardarAcopioSalir_Click(); }));
    wireTxtNumber(ui->txtImpAcoSinIva);
    // The customer code takes a number's keys only; the customer and package boxes select their
    // whole text when entered, so that typing replaces it.
    wireTxtNumber(ui->txtCodigoCli);
    selectTextOnFocus({ui->txtCodigoCli, ui->txtCliente, ui->txtBultos, ui->txtValorDeclarado});
    // Amounts and quantities typed here are refused, never read as something else, when they
    // are not numbers (the box gets its value back).
    markAmountBox(ui->txtImpAcoSinIva, QStringLiteral("Importe"));
    markAmountBox(ui->TXTPRECIOU, QStringLiteral("Precio"));
    // Whole units only: "2,5" is refused, never taken as 2,5 units.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCantProd, [this] { return m_productoId; });
    markAmountBox(ui->txtBoni, QStringLiteral("Bonificación"));
    markAmountBox(ui->txtBonif, QStringLiteral("Bon.")); // the customer's bonus, shown and typed as a number
    markAmountBox(ui->txtValorDeclarado, QStringLiteral("Valor declarado"));
    // Packages are counted whole: "2,5" is refused, never stored.
    markCountBox(ui->txtBultos, QStringLiteral("Bultos"));
    markCountBox(ui->txtCant, QStringLiteral("Cantidad"));
    markAmountBox(ui->txtCantUnidad, QStringLiteral("Cantidad Unidad"));
    markDateBox(ui->txtFecha);
    connect(ui->txtImpAcoSinIva, &QLineEdit::editingFinished, this, guard([this] { calcularTotalAcopio(); }));
    connect(ui->cmdEliminar, &QPushButton::clicked, this, guard([this] { cmdEliminar_Click(); }));
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, guard([this] {
                initForm();
                ui->txtCodigoCli->setFocus();
            }));
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
    connect(ui->txtCod, &QLineEdit::editingFinished, this, guard([this] { txtCod_LostFocus(); }));
    connect(ui->TXTPRECIOU, &QLineEdit::editingFinished, this, guard([this] {
                if (m_productoId != -1) calcularEntrada();
            }));
    connect(ui->txtCantProd, &QLineEdit::editingFinished, this, guard([this] { calcularEntrada(); }));
    connect(ui->txtBarCode, &QLineEdit::editingFinished, this, guard([this] { txtBarCode_LostFocus(); }));
    // A product is chosen once its item is current and selected, whether clicked or reached by
    // the keys.
    alElegirEnLista(ui->cboProd, this, [this](QListWidgetItem*) { runGuarded([this] { cboProd_Click(); }); });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, guard([this] { cboProd_DblClick(); }));
    for (QObject* o : std::initializer_list<QObject*>{ui->txtCodPrv, ui->txtProd, ui->cboProd, ui->TXTPRECIOU, ui->grdProductos,
                                                      ui->txtCodigoCli})
        o->installEventFilter(this);
    // The customer name list: three letters of the name fill it; Down enters it (its first customer
    // taken at once), each customer chosen in it is taken, and a double click or Enter takes it
    // and hides the list; any other key returns to the name box. The name typed over, the note
    // has no customer, types or orders of the one it named.
    clienteEnCajas(ui->txtCodigoCli, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) { clienteDeLista(it); },
                   [this] { clienteDeLista(nullptr); });
    // The seller typed ahead: leaving the box keeps only a seller of the list, else it is emptied.
    wireComboFilter(ui->cboVendedor);
    // F1 or F2 in the code box: the product search with the chosen list's prices.
    stock::attachProductSearchKeys(ui->txtCod, [this] {
        if (!MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista"))) return -1;
        return MainFunctions().GetCboValor(ui->cboLista);
    }, 3);
    stock::attachProductCodeKeys(ui->txtCod, ui->cmdGuardar);
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, guard([this] { cmdAgrContac_Click(); }));
    connect(ui->lstCargos, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        runGuarded([this, it] { lstCargos_Click(ui->lstCargos->row(it)); });
    });
    connect(ui->tb, &QTabBar::currentChanged, this, [this](int i) {
        ui->frmProd->setVisible(i == 0);
        ui->frmPaquetes->setVisible(i == 1);
    });
    connect(ui->Command13, &QPushButton::clicked, this, guard([this] {
                ui->Command13->setEnabled(false);
                buscarClienteDesdeCajas(8, ui->txtCodigoCli, ui->txtCliente, [this](int id) {
                    m_clienteId = id;
                    cargarDatosCliente();
                });
                ui->Command13->setEnabled(true);
            }));
    // New customer: the customer entry form in its mode 10; the customer it stored becomes this
    // window's (0 when it was closed without storing, -1 when storing failed).
    connect(ui->Command3, &QPushButton::clicked, this, guard([this] {
                const QVariantMap r = abrirModal(QStringLiteral("frmClientesCargar"), {{"vAccion", 10}}, {"intClienteId"});
                m_clienteId = r.value(QStringLiteral("intClienteId"), 0).toInt();
                cargarDatosCliente();
            }));
    connect(ui->Command14, &QPushButton::clicked, this, guard([this] {
                const QVariantMap r = abrirModal(QStringLiteral("frmAppObservacion"), {{"vOrigen", 0}}, {"boolExito", "strMsg"},
                                                 [this](QWidget* w) {
                                                     if (auto* t = w->findChild<QLineEdit*>(QStringLiteral("txtObservacion")))
                                                         t->setText(strObservacion);
                                                 });
                if (r.value(QStringLiteral("boolExito")).toBool()) strObservacion = r.value(QStringLiteral("strMsg")).toString();
            }));
}

// A cell or box still being edited as the window goes commits nothing into it (core/WindowAlive.h).
frmVentasRemitoVentas::~frmVentasRemitoVentas() = default;

void frmVentasRemitoVentas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

int frmVentasRemitoVentas::tipoDoc() const { return MainFunctions().GetCboValor(ui->cboTipoDoc); }

void frmVentasRemitoVentas::enlazarGrillas()
{
    if (DocumentGridModel* m = m_remito->linesModel()) {
        m_lineasPrevias = *m_remito->DeliveryLinesTable;
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a) {
            if (m_editando) return;
            runGuarded([this, a] { celdaEditada(a.row(), a.column()); });
        });
    }
    if (DocumentGridModel* m = m_remito->packagesModel())
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row, const QString&) {
            runGuarded([this, row] {
                m_remito->PackageLinesTable->Move(row);
                m_remito->deleteDescrip();
            });
        });
    // The totals per letter show every column they have, TOTAL too, without scrolling sideways.
    QTableView* t = ui->grdImpuesto;
    int ancho = 2 * t->frameWidth() + t->verticalHeader()->sizeHint().width() + t->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; t->model() && c < t->model()->columnCount(); ++c)
        if (!t->isColumnHidden(c)) ancho += t->columnWidth(c);
    t->setMinimumWidth(ancho);
    ui->lstCargos->setMinimumWidth(ancho);
}

void frmVentasRemitoVentas::initForm()
{
    applyUserSkin(this);
    m_remito = std::make_unique<clsAppVentasRemito>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    MainFunctions().llenacbo(ui->cboBultos, QStringLiteral("getVentasBultos"));
    MainFunctions().llenacbo(ui->cboUnidadEmpaque, QStringLiteral("getVentasUnidadEmpaques"));
    MainFunctions().llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    MainFunctions().llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositosBySucId"), QVariantList{CurrentSession().usuSucursal});
    for (QComboBox* c : {ui->cboBultos, ui->cboUnidadEmpaque, ui->cboTransporte, ui->cboVendedor, ui->cboLista})
        c->setCurrentIndex(-1);
    ui->cboDeposito->setCurrentIndex(-1);
    MainFunctions().setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);

    m_remito->IniciaGrillaProductosPrevia(ui->grdProductos);
    m_remito->IniciaGrillaDetalleRemito(ui->grdDetalle);
    m_remito->IniciaGrillaTotales(ui->grdImpuesto);
    enlazarGrillas();

    ui->txtCodigoCli->clear();
    ui->txtCliente->clear();
    ui->txtBoni->setText(QStringLiteral("0"));
    ui->lstCargos->clear();
    ui->lstPedidos->clear();
    ui->cboTipoDoc->clear();
    m_clienteId = 0;
    ui->lbMensaje->clear();
    ui->lblAFacturar->clear();
    MainFunctions().setComboBoxConCero(ui->cboRemito, 0);
    ui->Frame7->setVisible(false);
    ui->txtImpAcoSinIva->setText(QStringLiteral("0"));
    ui->txtImpAcoTotal->setText(QStringLiteral("0"));
    strObservacion.clear();
    ui->cmdGuardar->setEnabled(true);
    ui->Command4->setEnabled(false); // "Cargar" waits for the orders to be listed
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->txtCantProd, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->TXTPRECIODTOBONIVA, ui->txtCantDESC})
        t->setText(QStringLiteral("0"));
    ui->txtCod->clear();
    ui->txtProd->clear();

    if (vAccion == 1) {
        ui->Frame1->setEnabled(true);
        dblOldValue = 0;
        ui->txtFecha->setText(formatDate(QDate::currentDate()));
        ui->txtBultos->setText(QStringLiteral("0"));
    } else {
        m_remito->setFormToEdit(intRemitoId, ui->cboCliente, ui->lstPedidos, ui->txtFecha, ui->Frame1, ui->txtBoni,
                                ui->txtValorDeclarado, ui->cboDeposito);
        if (ui->cboCliente->count() > 0) {
            m_clienteId = ui->cboCliente->item(0)->data(Qt::UserRole).toInt();
            ui->txtCodigoCli->setText(QString::number(m_clienteId));
            ui->txtCliente->setText(ui->cboCliente->item(0)->text());
        }
        ui->Command1->setVisible(false);
        if (vAccion == 3) {
            ui->frmProductos->setEnabled(false);
            ui->cmdGuardar->setVisible(false);
            ui->cmdLimpiar->setVisible(false);
            ui->cmdEliminar->setVisible(true);
        }
    }
    ui->tb->setCurrentIndex(0);
    ui->frmProd->setVisible(true);
    ui->frmPaquetes->setVisible(false);
    if (vAccion == 1) ui->txtValorDeclarado->setText(QStringLiteral("0"));
}

void frmVentasRemitoVentas::datosDelCliente(const Recordset& rs)
{
    auto v = [&](const char* n) { return rs.fieldIndex(QLatin1String(n)) >= 0 ? rs.value(QLatin1String(n)) : QVariant(); };
    if (!v("traTransporteId").isNull()) MainFunctions().setComboBox(ui->cboTransporte, CLng(v("traTransporteId")));
    // A customer without a seller on file (or with one not listed) leaves the seller to be chosen.
    MainFunctions().setComboBoxOrNone(ui->cboVendedor, v("venVendedorId"));
    if (v("cliListaPrecios").isNull() || CLng(v("cliListaPrecios")) == 0) ui->cboLista->setCurrentIndex(-1);
    else MainFunctions().setComboBox(ui->cboLista, CLng(v("cliListaPrecios")));
}

void frmVentasRemitoVentas::clienteDeLista(QListWidgetItem* it)
{
    // A stored note (modes 2 and 3) shows its own customer in the list: nothing is reloaded.
    if (vAccion != 1) return;
    if (!it) {
        ui->cboTipoDoc->clear();
        ui->txtCodigoCli->setText(QStringLiteral("0"));
        m_clienteId = -1;
        ui->lstPedidos->clear();
        ui->Command4->setEnabled(false);
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    ui->txtCliente->setText(it->text());
    // Enter or a double click on the customer the highlight took already.
    if (id == m_clienteId && ui->txtCodigoCli->text() == QString::number(id)) return;
    m_clienteId = id;
    ui->txtCodigoCli->setText(QString::number(id));
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {id});
    if (rs.RecordCount() > 0) datosDelCliente(rs);
    const QVariant bonif = m_cliente->getBonif(m_clienteId);
    ui->txtBonif->setText(bonif.isValid() ? CStr(bonif) : QStringLiteral("0"));
    cargarTiposDoc();
    ui->lstPedidos->clear();
    ui->Command4->setEnabled(false);
}

void frmVentasRemitoVentas::cargarTiposDoc()
{
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliIDUsuId"),
                             QVariantList{m_clienteId, CurrentSession().usuUsuarioId});
    ui->cboTipoDoc->setCurrentIndex(-1);
    avisarSiSinLetra(ui->cboTipoDoc, m_clienteId);
    if (ui->cboTipoDoc->count() > 1) {
        ui->cboTipoDoc->addItem(QStringLiteral("MIXTO"), 0);
        ui->cboTipoDoc->setCurrentIndex(ui->cboTipoDoc->count() - 1);
    }
}

void frmVentasRemitoVentas::txtCodigoCli_LostFocus()
{
    // Leaving the box again with the same code keeps the customer and its listed orders.
    if (esClienteCargado(ui->txtCodigoCli->text(), m_clienteId)) return;
    double code = 0;
    if (!parseNumber(ui->txtCodigoCli->text().trimmed(), &code)) {
        ui->txtCodigoCli->setText(QStringLiteral("0"));
        m_clienteId = -1;
        ui->cboTipoDoc->clear();
    } else {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {ui->txtCodigoCli->text().trimmed()});
        if (rs.RecordCount() == 0) {
            ui->txtCodigoCli->setText(QStringLiteral("0"));
            m_clienteId = -1;
            ui->cboTipoDoc->clear();
        } else {
            ui->txtCliente->setText(CStr(rs.value(QStringLiteral("cliNombre"))).trimmed());
            m_clienteId = CLng(rs.value(QStringLiteral("cliClienteId")));
            Recordset datos = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
            if (datos.RecordCount() > 0) datosDelCliente(datos);
            cargarTiposDoc();
        }
        const QVariant bonif = m_cliente->getBonif(m_clienteId);
        ui->txtBonif->setText(bonif.isValid() ? CStr(bonif) : QStringLiteral("0"));
    }
    ui->lstPedidos->clear();
    ui->Command4->setEnabled(false);
}

void frmVentasRemitoVentas::cargarDatosCliente()
{
    if (m_clienteId <= 0) {
        m_clienteId = -1;
        ui->txtCodigoCli->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        ui->cboTipoDoc->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        datosDelCliente(rs);
        ui->txtCliente->setText(CStr(rs.value(QStringLiteral("cliNombre"))).trimmed());
    }
    ui->txtCodigoCli->setText(QString::number(m_clienteId));
    // A customer chosen in the search or just created takes its own invoice types, bonus and
    // orders, as one typed by code does: never the previous customer's.
    cargarTiposDoc();
    const QVariant bonif = m_cliente->getBonif(m_clienteId);
    ui->txtBonif->setText(bonif.isValid() ? CStr(bonif) : QStringLiteral("0"));
    ui->lstPedidos->clear();
    ui->Command4->setEnabled(false);
}

void frmVentasRemitoVentas::Command2_Click()
{
    if (m_clienteId == 0 || m_clienteId == -1) return;
    const WaitCursor espera;
    ui->frmMsg->setVisible(true);
    QApplication::processEvents();
    try {
        // The invoice type the user chose stays chosen: listing the orders again never turns a
        // "Factura A" into MIXTO.
        const QVariant elegido = ui->cboTipoDoc->currentIndex() >= 0 ? ui->cboTipoDoc->currentData() : QVariant();
        cargarTiposDoc();
        if (elegido.isValid()) {
            const int i = ui->cboTipoDoc->findData(elegido);
            if (i >= 0) ui->cboTipoDoc->setCurrentIndex(i);
        }
        MainFunctions().llenaLst(ui->lstPedidos, QStringLiteral("getVentasNotasDePedidosToAdd"),
                                 QVariantList{m_clienteId, ui->chkAutoriza->isChecked() ? 1 : 0, CurrentSession().usuSucursal});
        for (int k = 0; k < ui->lstPedidos->count(); ++k) {
            QListWidgetItem* it = ui->lstPedidos->item(k);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
    } catch (...) {
        ui->frmMsg->setVisible(false);
        throw;
    }
    ui->frmMsg->setVisible(false);
    ui->lstPedidos->setFocus();
    ui->Command4->setEnabled(ui->lstPedidos->count() > 0);
}

bool frmVentasRemitoVentas::setDeudasPendientes()
{
    if (m_clienteId == 1) {
        ui->lbMensaje->clear();
        return true;
    }
    const int estado = m_cliente->casHabilitaCueta;
    if (estado == 0) {
        ui->lbMensaje->setText(QStringLiteral("VENTA SOLO AL CONTADO"));
        return true;
    }
    if (estado == 2) {
        ui->lbMensaje->setText(QStringLiteral("LA CUENTA SE ENCUENTRA SUSPENDIDA"));
        return false;
    }
    if (estado != 1) return false;
    if (!SessionSettings().BOOL_AUTORIZACION) return true;
    const Currency deuda = m_cliente->getDeudaTotal(m_clienteId);
    if (deuda >= m_cliente->cliDeudaMaxima && deuda > Currency()) {
        ui->lbMensaje->setText(QStringLiteral("LA DEUDA DEL CLIENTE SUPERÓ EL LÍMITE DE CRÉDITO - VENTA SUJETA A AUTORIZACIÓN"));
        return true;
    }
    if (deuda > Currency()) {
        const QDate fecha = m_cliente->getFechaDeuda(m_clienteId);
        if (QDateTime(fecha, QTime(0, 0)) < QDateTime::currentDateTime().addDays(-m_cliente->cliPlazoDias))
            ui->lbMensaje->setText(QStringLiteral("EL CLIENTE POSEE DEUDA VENCIDA - VENTA SUJETA A AUTORIZACIÓN"));
    }
    return true;
}

void frmVentasRemitoVentas::Command4_Click()
{
    if (m_clienteId == -1) return;
    bool alguno = false;
    for (int k = 0; k < ui->lstPedidos->count(); ++k) alguno = alguno || elegido(ui->lstPedidos->item(k));
    if (!alguno) {
        MsgBox(QStringLiteral("Debe seleccionar una nota de pedido"), vbInformation);
        return;
    }
    if (MainFunctions().GetCboValor(ui->cboVendedor) == 0) {
        MsgBox(QStringLiteral("El campo VENDEDOR es obligatorio"), vbCritical);
        return;
    }
    if (!clsAppStock::validarDepositoSucursal(ui->cboDeposito, QStringLiteral("Depósito"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboTipoDoc, QStringLiteral("Tipo Documento"))) return;
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo LISTA es obligatorio"), vbCritical);
        return;
    }
    int lista = MainFunctions().GetCboValor(ui->cboLista);
    m_cliente->load(m_clienteId);
    if (m_cliente->venVendedorId == 2) MainFunctions().setComboBox(ui->cboVendedor, m_remito->getVendedorByNotasVentas(ui->lstPedidos));
    else MainFunctions().setComboBox(ui->cboVendedor, m_cliente->venVendedorId);
    if (!setDeudasPendientes()) return;

    m_editando = true;
    ui->lstCargos->clear();
    m_remito->IniciaGrillaProductos(ui->grdProductos, m_clienteId, ui->lstCargos, tipoDoc());
    m_remito->setPedido(m_clienteId, ui->lstPedidos, lista, tipoDoc());
    // The charges are a share of each letter's subtotal: the subtotals first.
    recalcularTotales();
    m_editando = false;
    enlazarGrillas();
    ui->Frame1->setEnabled(false);
    MainFunctions().setComboBox(ui->cboLista, lista);
}

void frmVentasRemitoVentas::recalcularTotales()
{
    m_remito->updateTotalesRemito();
    m_remito->setCeroCargoFijo();
    for (int k = 0; k < ui->lstCargos->count(); ++k)
        m_remito->updateCargosFijos(ui->lstCargos->item(k)->data(Qt::UserRole).toInt(), elegido(ui->lstCargos->item(k)), m_clienteId);
    m_remito->updateTotales();
    mostrarAFacturar();
}

// What the save will store, per letter, with the invoices' own taxes and charges.
void frmVentasRemitoVentas::mostrarAFacturar()
{
    QStringList partes;
    for (const auto& [letra, total] : m_remito->totalesAFacturar(m_clienteId, ui->lstCargos))
        partes << QStringLiteral("%1 %2").arg(letra, formatNumber(total, 2, true));
    ui->lblAFacturar->setText(partes.isEmpty() ? QString() : QStringLiteral("Se facturará (con impuestos): ") + partes.join(QStringLiteral("   ")));
}

void frmVentasRemitoVentas::celdaEditada(int row, int column)
{
    Recordset& rs = *m_remito->DeliveryLinesTable;
    if (row < 0 || row >= rs.RecordCount() || column >= rs.fieldCount()) return;
    const bool previaValida = m_lineasPrevias.fieldCount() == rs.fieldCount() && row < m_lineasPrevias.RecordCount();
    const QVariant previo = previaValida ? m_lineasPrevias.at(row, column) : QVariant();
    double viejo = 0;
    dblOldValue = parseNumber(CStr(previo), &viejo) ? viejo : 0.0;
    m_editando = true;
    rs.Move(row);
    const QVariant nuevo = rs.at(row, column);
    double valor = 0;
    if (!acceptNumber(CStr(nuevo), &valor, rs.fieldName(column))) {
        rs.setAt(row, column, previaValida ? m_lineasPrevias.at(row, column) : QVariant(0));
        m_editando = false;
        if (m_remito->linesModel()) m_remito->linesModel()->refresh();
        return;
    }
    const QString campo = rs.fieldName(column);
    auto c = [&](const char* n) { return CCur(rs.value(QLatin1String(n))); };
    auto set = [&](const char* n, Currency v) { rs.setAt(row, rs.fieldIndex(QLatin1String(n)), QVariant::fromValue(v)); };
    const Currency cant = Currency::fromDouble(CDbl(rs.value(QStringLiteral("Cant."))));
    if (campo == QLatin1String("Precio") || campo == QLatin1String("Dto.") || campo == QLatin1String("Bon.")) {
        rs.setAt(row, column, QVariant::fromValue(Currency::fromDouble(valor)));
        const Currency precio = c("Precio");
        const Currency n = precio - roundAmount(precio * c("Dto.") / Currency(100), 2);
        const Currency neto = n - roundAmount(n * c("Bon.") / Currency(100), 2);
        set("Precio C/Dto", neto);
        set("TOTAL", neto * cant);
        m_remito->setPreciosPorcent(tipoDoc());
    } else if (campo == QLatin1String("Precio C/Dto")) {
        const Currency neto = Currency::fromDouble(valor);
        set("Precio C/Dto", neto);
        set("Precio", neto);
        set("Dto.", Currency());
        set("Bon.", Currency());
        set("TOTAL", neto * cant);
        m_remito->setPreciosPorcent(tipoDoc());
    } else if (column > 10) {
        // A letter's quantity follows the product's rule (the cell refuses what it does not
        // take). Under several letters the typed quantity is the line's: it goes to every
        // letter with a share of the price, so the units that leave stock are billed whole.
        m_remito->setCantidades(tipoDoc(), valor);
    }
    recalcularTotales();
    m_lineasPrevias = rs;
    m_editando = false;
    if (m_remito->linesModel()) m_remito->linesModel()->refresh();
}

void frmVentasRemitoVentas::lstCargos_Click(int row)
{
    if (row < 0 || row >= ui->lstCargos->count()) return;
    QListWidgetItem* it = ui->lstCargos->item(row);
    m_remito->updateCargosFijos(it->data(Qt::UserRole).toInt(), elegido(it), m_clienteId);
    mostrarAFacturar();
}

void frmVentasRemitoVentas::txtCod_LostFocus()
{
    if (ui->txtCod->text().trimmed().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    // The product the line already holds: the price the clerk typed over its list price stays.
    if (products::esProductoCargado(rs, m_productoId)) return;
    if (rs.RecordCount() > 0) {
        ui->txtProd->setText(CStr(rs.value(QStringLiteral("prdNombre"))));
        ui->TXTPRECIOU->setText(formatNumber(CCur(rs.value(QStringLiteral("prdPrecio"))), SessionSettings().CANT_DECIMALES, false));
        m_productoId = CLng(rs.value(QStringLiteral("prdProductoId")));
    }
    const int lista = MainFunctions().GetCboValor(ui->cboLista);
    if (m_productoId > 0 && ui->cboLista->currentIndex() >= 0) {
        ui->TXTPRECIOU->setText(formatNumber(m_cliente->getPreciosByLista(m_productoId, lista), SessionSettings().CANT_DECIMALES, false));
        ui->txtCantDESC->setText(CStr(QVariant::fromValue(m_cliente->getStockByProdIdDepId(m_productoId, SessionSettings().DefaultDeposit))));
    } else {
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
        ui->txtCantDESC->setText(QStringLiteral("0"));
    }
    calcularEntrada();
}

// The price of the product in hand from the chosen list, "0" without a list or product.
void frmVentasRemitoVentas::precioDeLista()
{
    if (m_productoId != 0 && ui->cboLista->currentIndex() >= 0)
        ui->TXTPRECIOU->setText(formatNumber(m_cliente->getPreciosByLista(m_productoId, MainFunctions().GetCboValor(ui->cboLista)),
                                             SessionSettings().CANT_DECIMALES, false));
    else
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
}

void frmVentasRemitoVentas::txtBarCode_LostFocus()
{
    if (ui->txtBarCode->text().trimmed().isEmpty()) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {ui->txtBarCode->text().trimmed()});
    if (rs.RecordCount() > 0) {
        m_productoId = CLng(rs.value(QStringLiteral("prdProductoId")));
        // The barcode answers the product's id; its name and code come with the product.
        Recordset p = CallProcedureRecordset(QStringLiteral("getProductoById"), {m_productoId});
        if (p.RecordCount() > 0) {
            ui->txtProd->setText(CStr(p.value(QStringLiteral("prdNombre"))));
            ui->txtCod->setText(CStr(p.value(QStringLiteral("codigo"))).trimmed());
        }
    }
    // The stock box is left as it was on this road.
    precioDeLista();
    calcularEntrada();
    ui->txtCantProd->setFocus();
}

void frmVentasRemitoVentas::txtCodPrv_KeyUp()
{
    listarProductosPorCodigoProveedor(ui->txtCodPrv->text(), ui->cboProd);
}

void frmVentasRemitoVentas::txtProd_KeyUp(int key)
{
    const QString t = ui->txtProd->text();
    if (t.trimmed().size() < 4) return;
    listarProductosPorNombre(t, ui->cboProd);
    if (key != Qt::Key_Return && key != Qt::Key_Enter) ui->txtselec->clear();
}

void frmVentasRemitoVentas::productoDeLista(bool precioPropio)
{
    const QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it || !it->isSelected()) {
        m_productoId = -1;
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(rs.value(QStringLiteral("codigo")))).trimmed());
    ui->TXTPRECIOU->setText(formatNumber(CCur(rs.value(QStringLiteral("prdPrecio"))), SessionSettings().CANT_DECIMALES, false));
    m_productoId = CLng(rs.value(QStringLiteral("prdProductoId")));
    ui->txtCantDESC->setText(CStr(QVariant::fromValue(m_cliente->getStockByProdIdDepId(m_productoId, SessionSettings().DefaultDeposit))));
    if (ui->cboLista->currentIndex() >= 0 || !precioPropio) precioDeLista();
    calcularEntrada();
}

void frmVentasRemitoVentas::cboProd_Click() { productoDeLista(false); }

void frmVentasRemitoVentas::cboProd_DblClick()
{
    productoDeLista(true);
    if (const QListWidgetItem* it = ui->cboProd->currentItem()) ui->txtProd->setText(it->text());
    ui->cboProd->setVisible(false);
}

void frmVentasRemitoVentas::cboProd_Tomar()
{
    const QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    ui->txtProd->setText(it->text());
    m_productoId = it->data(Qt::UserRole).toInt();
    ui->cboProd->setVisible(false);
}

bool frmVentasRemitoVentas::eventFilter(QObject* o, QEvent* e)
{
    const auto tipo = e->type();
    if (tipo == QEvent::FocusIn) {
        if (o == ui->TXTPRECIOU) ui->cboProd->setVisible(false);
        if (o == ui->cboProd && ui->cboProd->count() > 0) {
            // Entering the list again goes on from the item after the one taken last.
            bool ok = false;
            const int sel = ui->txtselec->text().toInt(&ok);
            runGuarded([&] { ui->cboProd->setCurrentRow(ok && sel + 1 < ui->cboProd->count() ? sel + 1 : 0); });
        }
        if (o == ui->txtProd) {
            ui->txtProd->selectAll();
            runGuarded([this] { txtProd_KeyUp(Qt::Key_Return); });
        }
        if (o == ui->txtCodPrv) ui->txtCodPrv->selectAll();
    } else if (tipo == QEvent::FocusOut && o == ui->cboProd) {
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            if (ui->cboProd->currentItem()) {
                ui->txtselec->setText(QString::number(ui->cboProd->currentRow()));
                cboProd_Tomar();
            }
            QTimer::singleShot(0, ui->TXTPRECIOU, [this] { ui->TXTPRECIOU->setFocus(); });
        }
    } else if (tipo == QEvent::KeyRelease && o == ui->txtCodigoCli && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // F1 in the code box: the customer search, as "...".
        ui->Command13->click();
        return true;
    } else if (tipo == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter in the lines grid moves to the next line (an open cell editor has its own keys).
        if (o == ui->grdProductos && (key == Qt::Key_Return || key == Qt::Key_Enter) && m_remito && m_remito->DeliveryLinesTable) {
            m_remito->movenext();
            const int r = m_remito->DeliveryLinesTable->AbsolutePosition();
            if (r < m_remito->DeliveryLinesTable->RecordCount())
                ui->grdProductos->setCurrentIndex(ui->grdProductos->model()->index(r, ui->grdProductos->currentIndex().column()));
            return true;
        }
        if ((o == ui->txtProd || o == ui->txtCodPrv) && key == Qt::Key_Down && !ui->cboProd->isHidden()) {
            ui->cboProd->setFocus();
            return true;
        }
        if (o == ui->txtProd && key == Qt::Key_Left) ui->cboProd->setVisible(false);
        if (o == ui->cboProd && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            cboProd_Tomar();
            ui->txtProd->setFocus();
            return true;
        }
    } else if (tipo == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (o == ui->txtProd && key != Qt::Key_Down && key != Qt::Key_Left) runGuarded([this, key] { txtProd_KeyUp(key); });
        else if (o == ui->txtCodPrv && key != Qt::Key_Down) runGuarded([this] { txtCodPrv_KeyUp(); });
    }
    return QWidget::eventFilter(o, e);
}

frmVentasRemitoVentas::LineaEntrada frmVentasRemitoVentas::lineaEntrada(Currency precio, double cantidad) const
{
    LineaEntrada l;
    l.precio = roundAmount(precio, SessionSettings().CANT_DECIMALES);
    l.conImp = l.precio;
    m_remito->getPrecioConImpProducto(tipoDoc(), m_productoId, l.conImp);
    // The subtotal to the firm's decimals, as the row shows it: 2,5 m at 11,05 is 27,63 shown and stored.
    l.sub = roundAmount(l.precio * Currency::fromDouble(cantidad), SessionSettings().CANT_DECIMALES);
    l.total = l.sub;
    m_remito->getPrecioConImpProducto(tipoDoc(), m_productoId, l.total);
    return l;
}

void frmVentasRemitoVentas::calcularEntrada()
{
    if (ui->txtCantProd->text().trimmed().isEmpty()) ui->txtCantProd->setText(QStringLiteral("0"));
    if (m_productoId == -1) return;
    if (ui->TXTPRECIOU->text().trimmed().isEmpty()) ui->TXTPRECIOU->setText(QStringLiteral("0"));
    const int dec = SessionSettings().CANT_DECIMALES;
    const LineaEntrada l = lineaEntrada(Currency::fromDouble(numeroDe(ui->TXTPRECIOU->text())), numeroDe(ui->txtCantProd->text()));
    ui->TXTPRECIODTOBONIVA->setText(formatNumber(l.conImp, dec, false));
    ui->TXTSUBTOTAL->setText(formatNumber(l.sub, dec)); // shown amounts grouped, "10.400,00"
    ui->TXTTOTAL->setText(formatNumber(l.total, dec));
}

void frmVentasRemitoVentas::Command1_Click()
{
    auto falla = [](const QString& m, QWidget* foco) {
        MsgBox(m, vbCritical);
        if (foco) foco->setFocus();
    };
    if (m_clienteId < 0) return falla(QStringLiteral("El cliente es obligatorio"), nullptr);
    if (m_productoId < 0 || ui->txtCod->text().isEmpty()) return falla(QStringLiteral("El producto es obligatorio"), ui->txtCod);
    if (ui->txtProd->text().isEmpty()) return falla(QStringLiteral("El producto es obligatorio"), ui->txtProd);
    if (clsAppStockProducto::refuseWithoutTaxes(m_productoId, ui->txtProd->text())) return;
    double cant = 0;
    if (!checkProductQuantityBox(ui->txtCantProd) || !readNumberBox(ui->txtCantProd, &cant)) return;
    if (cant <= 0) return falla(QStringLiteral("Cantidad es obligatorio"), ui->txtCantProd);
    Currency precio;
    if (!readAmountBox(ui->TXTPRECIOU, &precio)) return;
    if (precio <= Currency()) return falla(QStringLiteral("Precio es obligatorio"), ui->TXTPRECIOU);
    if (m_remito->DeliveryLinesTable->fieldIndex(QStringLiteral("Pedido")) < 0) {
        // The letters are laid out when the orders are loaded; a typed line needs them.
        MsgBox(QStringLiteral("Cargue primero las notas de pedido del cliente"), vbInformation);
        return;
    }
    // The line is the quantity and price the boxes hold now, worked out by the row's one
    // computation: never the amounts an earlier step left (a refused entry runs no leave step).
    const LineaEntrada linea = lineaEntrada(precio, cant);
    m_editando = true;
    m_remito->addProductoFactura(m_clienteId, m_productoId, ui->txtCod->text(), ui->txtProd->text(), cant, tipoDoc(), precio,
                                 Currency(), Currency(), linea.sub, linea.conImp);
    m_lineasPrevias = *m_remito->DeliveryLinesTable;
    m_editando = false;
    mostrarAFacturar();
    for (QLineEdit* t : {ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd}) t->clear();
    for (QLineEdit* t : {ui->txtCantDESC, ui->TXTPRECIOU, ui->txtCantProd, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->TXTPRECIODTOBONIVA})
        t->setText(QStringLiteral("0"));
    // The next line names its product afresh, the same one too.
    m_productoId = -1;
    ui->txtCod->setFocus();
}

void frmVentasRemitoVentas::cmdAgrContac_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (ui->cboBultos->currentText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("El campo empaque es obligatorio"), vbInformation);
        ui->cboBultos->setFocus();
        return;
    }
    // A blank box and the 0 it is reset to are no quantity alike: a package or unit line is never
    // stored with 0 (nor with a negative number).
    auto cantidad = [&](QLineEdit* box, const QString& campo, double* out) {
        if (!mf.ValidarTxt(box, campo) || !readNumberBox(box, out, campo)) return false;
        if (*out > 0) return true;
        MsgBox(QStringLiteral("El campo ") + campo.toUpper() + QStringLiteral(" es obligatorio"), vbCritical,
               QStringLiteral("Campo Obligatorio"));
        box->setFocus();
        return false;
    };
    double cant = 0;
    if (!cantidad(ui->txtCant, QStringLiteral("Cantidad"), &cant)) return;
    const int unidad = ui->cboUnidadEmpaque->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboUnidadEmpaque);
    double cantUnidad = 0;
    if (unidad != 0 && !cantidad(ui->txtCantUnidad, QStringLiteral("Cantidad Unidad"), &cantUnidad)) return;
    const int bulto = ui->cboBultos->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboBultos);
    m_remito->addDescripRemito(cant, ui->txtCant->text().trimmed() + QStringLiteral("  ") + ui->cboBultos->currentText(), bulto,
                               unidad, cantUnidad, unidad != 0 ? ui->cboUnidadEmpaque->currentText() : QString());
    // Ready for the next package line.
    for (QComboBox* c : {ui->cboBultos, ui->cboUnidadEmpaque}) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
    }
    ui->txtCant->setText(QStringLiteral("0"));
    ui->txtCantUnidad->setText(QStringLiteral("0"));
    ui->txtCant->setFocus();
}

void frmVentasRemitoVentas::cmdGuardar_Click()
{
    // A stored note is shown, not changed: its invoices were stored with it, and nothing here
    // stores a change. Say so instead of asking for lines that cannot be added.
    if (vAccion == 2) {
        MsgBox(QStringLiteral("Un remito ya guardado no se puede modificar: para cambiarlo, elimínelo y genere uno nuevo."),
               vbInformation);
        return;
    }
    if (m_clienteId == -1) return;
    if (!clsAppStock::validarDepositoSucursal(ui->cboDeposito, QStringLiteral("depósito"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboVendedor, QStringLiteral("Vendedor"))) return;
    if (m_remito->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al remito"), vbInformation);
        return;
    }
    if (vAccion != 1) return;
    const int modo = MainFunctions().GetCboValor(ui->cboRemito);
    if ((modo == 3 || modo == 4) && ui->Frame7->isHidden()) {
        // A stockpile is invoiced for the amount typed in its panel: show the panel first.
        prepararAcopio();
        return;
    }
    QDate fecha;
    if (!readDateBox(ui->txtFecha, &fecha)) return;
    Currency bonif, valorDeclarado;
    double bultos = 0;
    if (!readAmountBox(ui->txtBoni, &bonif) || !readAmountBox(ui->txtValorDeclarado, &valorDeclarado)
        || !readNumberBox(ui->txtBultos, &bultos))
        return;
    QString otros = m_remito->getXMLOtrosCargos(ui->lstCargos);
    // The invoices of every letter in one transaction: the dialog counts them and, while it lives,
    // a second click on Guardar does nothing.
    ProgressDialog progreso(this, QStringLiteral("Guardando las facturas..."));
    if (!progreso.isActive()) return;
    m_remito->onFacturaGuardada = [&progreso](int n) {
        progreso.step(n, QStringLiteral("Facturas guardadas: %1").arg(n));
    };
    auto olvidar = qScopeGuard([this] { m_remito->onFacturaGuardada = nullptr; });
    SavingButtons saving{ui->cmdGuardar};
    const QString res = withWaitCursor([&] {
        return m_remito->addRemito(m_clienteId, fecha, bonif, MainFunctions().GetCboValor(ui->cboDeposito),
                                  MainFunctions().GetCboValor(ui->cboTransporte), CLng(bultos), valorDeclarado,
                                  MainFunctions().GetCboValor(ui->cboVendedor), otros, strObservacion,
                                  MainFunctions().GetCboValor(ui->cboRemito), MainFunctions().GetCboValor(ui->cboLista),
                                  ui->lstcuotas, ui->chkAutoriza->isChecked() ? 1 : 0, ui->lstCargos);
    });
    intRemitoId = res.toInt();
    // Nothing stored: the invoicing has said why, once.
    if (intRemitoId == 0) return;
    // Each invoice is stored with its delivery note; both are named by their number (letter and
    // point of sale), or as unnumbered until they are printed: never by a record id.
    // The stored note leaves the screen before anything else talks to the server: a connection
    // lost from here on cannot leave it there to be stored a second time.
    const std::vector<int> facturas = m_remito->facturasGuardadas;
    MainFunctions().LimpiaCtlForm(this);
    const QString guardado = facturas.size() == 1
                                 ? QStringLiteral("la factura con su remito")
                                 : QStringLiteral("%1 facturas, cada una con su remito").arg(facturas.size());
    runAfterSave(guardado, [&] {
        QStringList nombres;
        for (int id : facturas) nombres << clsAppVentasFactura::nombreFactura(id);
        MsgBox(nombres.size() == 1 ? QStringLiteral("Se guardó la factura con su remito: %1").arg(nombres.front())
                                   : QStringLiteral("Se guardaron %1 facturas, cada una con su remito: %2")
                                         .arg(nombres.size())
                                         .arg(nombres.join(QStringLiteral("; "))),
               vbInformation);
        initForm();
    });
}

void frmVentasRemitoVentas::prepararAcopio()
{
    ui->cmdGuardar->setEnabled(false);
    MainFunctions().llenacbo(ui->cboIvaAcopio, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipoDoc()});
    ui->cboIvaAcopio->addItem(QStringLiteral("-- SIN IVA --"), 0);
    ui->cboIvaAcopio->setCurrentIndex(ui->cboIvaAcopio->count() - 1);
    if (ui->cboIvaAcopio->count() > 1) MainFunctions().setComboBox(ui->cboIvaAcopio, 1);
    ui->cboIvaAcopio->setEnabled(false);
    ui->Frame7->setVisible(true);
    calcularTotalAcopio();
}

void frmVentasRemitoVentas::calcularTotalAcopio()
{
    if (ui->cboIvaAcopio->currentIndex() < 0) return;
    Currency sinIva;
    if (!parseAmount(ui->txtImpAcoSinIva->text().trimmed(), &sinIva)) sinIva = Currency();
    const Currency alic = m_remito->getAlicByImpId(MainFunctions().GetCboValor(ui->cboIvaAcopio));
    m_remito->curMontoAcopioSinIva = sinIva;
    m_remito->curMontoAcopioConIva = roundAmount(sinIva + sinIva * alic / Currency(100), 2);
    // TOTAL is what the stockpile invoice stores for the amount: its taxes, the ticked fixed
    // charges and the customer's IIBB perception (the save message gives that total again).
    ui->txtImpAcoTotal->setText(formatNumber(
        sinIva > Currency() && m_clienteId > 0
            ? m_remito->totalFacturaAcopio(tipoDoc(), m_clienteId, ui->lstCargos, MainFunctions().GetCboValor(ui->cboLista))
            : m_remito->curMontoAcopioConIva,
        2));
}

void frmVentasRemitoVentas::cmdGuardarAcopio_Click()
{
    Currency sinIva;
    if (!parseAmount(ui->txtImpAcoSinIva->text().trimmed(), &sinIva) || sinIva <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un importe válido"), vbCritical);
        ui->txtImpAcoSinIva->setFocus();
        return;
    }
    // The total follows the amount as it stands now, even when the box still has the focus.
    calcularTotalAcopio();
    cmdGuardar_Click();
}

void frmVentasRemitoVentas::cmdGuardarAcopioSalir_Click()
{
    ui->cmdGuardar->setEnabled(true);
    ui->Frame7->setVisible(false);
}

void frmVentasRemitoVentas::cmdEliminar_Click()
{
    if (m_remito->deleteRemito(intRemitoId, 0) > 0) MsgBox(QStringLiteral("Se ha eliminado el remito"), vbInformation);
    close();
}

} // namespace qv
