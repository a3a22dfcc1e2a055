#include "sales/invoices/frmVentasCargarFactura.h"
#include "products/clsAppStock.h"
#include "products/ProductCode.h"
#include "sales/orders/LetrasCliente.h"
#include "sales/issuing/IssuingWindows.h"
#include "ui_frmVentasCargarFactura.h"

#include "core/CantidadProducto.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/InputBoxes.h"
#include "products/clsAppStockProducto.h"
#include "core/MessageBox.h"
#include "core/SavingButtons.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "login/clsUsuario.h"
#include "reports/frmAppObservacion.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/LineaFactura.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/stockpile/StockpileCommon.h"
#include "core/WindowRegistry.h"
#include "core/modConectErrors.h"
#include "stock/ProductSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTreeWidget>
#include <limits>

namespace qv {

namespace {
// A column of a lookup's first row; Null when the row or the column is missing.
QVariant campo(const Recordset& rs, const QString& name)
{
    const int c = rs.fieldIndex(name);
    return c < 0 || rs.RecordCount() == 0 ? QVariant() : rs.at(0, c);
}

const QString kRentInsuficiente = QStringLiteral("Venta con rentabilidad insuficiente - Venta sujeta a autorización");
// The sale condition of a cash sale (the first condition of a new database, "CONTADO").
constexpr int kCondicionContado = 1;
// The credit check's motive for a customer whose account is pending authorisation or rejected.
constexpr int kMotivoCuentaNoAutorizada = 1;

Currency cur(const QString& text)
{
    Currency c;
    parseAmount(text, &c);
    return c;
}


// The product a lookup found, with every column the line editor shows; an empty recordset when
// the lookup found nothing.
Recordset productoHallado(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return rs;
    return CallProcedureRecordset(QStringLiteral("getVentasProductoFacturaById"),
                                  {CLng(campo(rs, QStringLiteral("prdProductoId")))});
}
} // namespace

frmVentasCargarFactura::frmVentasCargarFactura(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmVentasCargarFactura>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    acopio::seguirBusquedaTecleada(ui->txtProd, ui->txtparcial, ui->txtselec);
    // Amounts and quantities that are not numbers are refused as the user leaves the box.
    markAmountBoxes(this, {"TXTCANT", "TXTPRECIOU", "txtValorDeclarado", "txtPallets", "txtImpAcoSinIva", "txtCantUnidad", "txtCom"});
    // A discount or bonus of 100 or more leaves no price (and divides by zero backwards): it is
    // refused in words and the box gets back what it had.
    markPercentBox(ui->TXTDTO, QStringLiteral("Dto."), QStringLiteral("El descuento debe ser menor que 100"));
    markPercentBox(ui->TXTBON, QStringLiteral("Bon."), QStringLiteral("La bonificación debe ser menor que 100"));
    markPercentBox(ui->txtBoni, QStringLiteral("Bonificación"), QStringLiteral("La bonificación debe ser menor que 100"));
    // Packages are counted whole: "2,5" is refused, never stored as 2.
    markCountBox(ui->txtCantBulto, QStringLiteral("Cant. Bultos"));
    markCountBox(ui->txtCantidadEmpaque, QStringLiteral("Cantidad"));
    // The quantity takes whole units: a typed comma is refused with a word, never dropped.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->TXTCANT, [this] { return m_productoId; });
    // Delivery kinds: fixed list, item data = the kind.
    const char* kinds[] = {"GENERAR REMITO", "ACOPIO CERRADO", "ACOPIO ABIERTO", "ACOPIO DE LISTA", "ACOPIO DE LISTA SIN FACTURA!"};
    for (int k = 0; k < 5; ++k) ui->cboRemito->addItem(QLatin1String(kinds[k]), k);
    ui->grdProductos->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->grdProductos->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->grdDetalle->setSelectionBehavior(QAbstractItemView::SelectRows);

    for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
    for (QObject* o : std::initializer_list<QObject*>{ui->cboCliente, ui->cboProd, ui->grdProductos, ui->cboBultos})
        o->installEventFilter(this);

    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { aceptarCabecera(); }); });
    connect(ui->Command13, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarCliente(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { nuevoCliente(); }); });
    // The name box: the list takes the customer it reaches; the name typed over ("JUA", Down,
    // then a letter; or a name of nobody), the invoice holds no customer until one is taken.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { elegirClienteDeLista(false); }); }, [this] { soltarCliente(); });
    // Any selection of the type (the user's, or the edit load's) reloads the type's taxes.
    connect(ui->cboTipoDoc, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        runGuarded([this] {
            if (m_factura && ui->cboTipoDoc->currentIndex() >= 0) m_factura->setGrillaImpuestosFactura(tipoDoc());
        });
    });
    connect(ui->cboLista, qOverload<int>(&QComboBox::activated), this, [this] { runGuarded([this] { cambiarLista(); }); });
    connect(ui->lst, &QListWidget::itemChanged, this, [this] {
        if (onLoad) return;
        runGuarded([this] {
            m_factura->setCargoFijo(ui->lst, m_clienteId);
            mostrarTotales();
        });
    });
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int) { runGuarded([this] { cargarProductoDeLista(); }); });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] {
        runGuarded([this] {
            const bool barcode = boolVieneBarcode;
            cargarProductoDeLista();
            boolVieneBarcode = barcode;
            ui->cboProd->setVisible(false);
        });
    });
    connect(ui->cmdBuscaInteligencia, &QPushButton::clicked, this, [this] { stock::buscarProductoAvanzado(2, ui->txtCod); });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarRenglon(); }); });
    connect(ui->grdProductos, &QAbstractItemView::doubleClicked, this, [this] { runGuarded([this] { editarRenglon(); }); });
    connect(ui->cmdAddProductoDetalle, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarBulto(); }); });
    connect(ui->cboIvaAcopio, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { runGuarded([this] { calcularTotalAcopio(); }); });
    connect(ui->cmdGuardarAcopio, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarAcopio(false); }); });
    connect(ui->cmdGuardarAcopioImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarAcopio(true); }); });
    connect(ui->cmdGuardarAcopioSalir, &QPushButton::clicked, this, [this] {
        ui->cmdGuardar->setEnabled(true);
        ui->Command1->setEnabled(true);
        ui->fraAcopio->setVisible(false);
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { command1_Click(); }); });
    connect(ui->cmdGuarCobrar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuarCobrar_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    connect(ui->Command14, &QPushButton::clicked, this, [this] { nota(); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { limpiar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasCargarFactura::~frmVentasCargarFactura() = default;

void frmVentasCargarFactura::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
    ui->txtCodigo->setFocus();
}

void frmVentasCargarFactura::closeEvent(QCloseEvent* e)
{
    // The lines grid's layout is kept per user for the next invoice.
    QSettings settings(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
    settings.setValue(QStringLiteral("ConfigGrillas/ProductosFacturaVenta"), MainFunctions().getDataGridConfig(ui->grdProductos));
    QWidget::closeEvent(e);
}

int frmVentasCargarFactura::tipoDoc() const { return MainFunctions().GetCboValor(ui->cboTipoDoc); }

double frmVentasCargarFactura::leer(const QLineEdit* box) const
{
    double v = 0;
    parseNumber(box->text(), &v);
    return v;
}

// ---------------------------------------------------------------------------------------------
// Initialisation.

void frmVentasCargarFactura::initForm()
{
    m_clienteId = -1; // a new or cleared invoice holds no customer: its code loads it again
    clsMainFunctions& mf = MainFunctions();
    applyUserSkin(this);
    onLoad = true;
    ui->lbMensaje->clear();
    ui->fraDatosCliente->setEnabled(true);
    ui->frmPaquetes->setEnabled(false);
    ui->frmProductos->setEnabled(false);
    m_factura = std::make_unique<clsAppVentasFactura>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    mf.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    mf.llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    mf.llenacbo(ui->cboBultos, QStringLiteral("getVentasBultos"));
    mf.llenacbo(ui->cboUnidadEmpaque, QStringLiteral("getVentasUnidadEmpaques"));
    mf.llenacbo(ui->cboFormaPago, QStringLiteral("getCondicionVenta"));
    mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    mf.llenacbo(ui->cboPercep, QStringLiteral("getVentasTipoPercepciones"));
    ui->cboPercep->addItem(QStringLiteral("-- SIN MARCAR --"), 0);
    ui->cboPercep->setCurrentIndex(ui->cboPercep->count() - 1);
    mf.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositosBySucId"), QVariantList{CurrentUser().usuSucursal});
    mf.setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    ui->cmdGuarCobrar->setVisible(vAccion == 1 && mf.getValorParametro(QStringLiteral("BOOL_CARGAR_COBRO_ENFC")).toInt() != 0);

    const QSignalBlocker block(ui->lst);
    ui->lst->clear();
    m_factura->IniciaGrillaProductos(ui->grdProductos);
    m_factura->IniciaGrillaImpuestos(ui->grdImpuesto);
    m_factura->IniciaGrillaDetalleRemito(ui->grdDetalle);
    m_factura->IniciaGrillaCargosFijos(ui->grdCargoFijos);
    m_factura->fvsFacturaVentaEstadoId = 0;
    m_factura->IniciaListViewCuotas(ui->lstcuotas);
    m_factura->fvtAutorizar = 0;

    m_modoRenglon = 1;
    m_renglonEditado = -1;
    for (QLineEdit* box : {ui->txtCantBulto, ui->txtValorDeclarado, ui->TXTCANT, ui->txtPallets, ui->txtCom})
        box->setText(QStringLiteral("0"));
    vstrXMLRengAcopio.clear();
    strObservacion.clear();
    ui->lbMsjRent->clear();
    vCancel = false;
    ui->fraAcopio->setVisible(false);
    ui->txtImpAcoTotal->setText(QStringLiteral("0"));
    ui->txtImpAcoSinIva->setText(QStringLiteral("0"));
    mf.setComboBoxConCero(ui->cboRemito, 0);

    if (vAccion == 1) {
        ui->cmdGuardar->setEnabled(true);
        ui->Command1->setEnabled(true);
        ui->fraMensaje->setEnabled(true);
        ui->txtDate->setText(formatDate(QDate::currentDate()));
        ui->TXTDTO->setText(QStringLiteral("0"));
        ui->TXTTOTAL->setText(QStringLiteral("0"));
        mostrarTotales();  // a new invoice's totals read 0,00, not blank
    } else if (vAccion == 2 || vAccion == 3) {
        m_factura->setFormToEdit(intFacturaId, ui->txtCliente, ui->txtCodigo, ui->cboVendedor, ui->cboTransporte,
                                 ui->cboDeposito, ui->txtBoni, ui->cboTipoDoc, ui->txtDate, ui->fraDatosCliente,
                                 ui->txtBoni, ui->txtBoni, ui->TXTSUBTOTAL, ui->txtTotalImpuestos, ui->TXTTOTAL, ui->lst,
                                 ui->cboLista);
        // Payment condition, packages and declared value come back too, so that an edit keeps them.
        m_factura->setFormToEditRemito(intFacturaId, ui->cboFormaPago, ui->txtCantBulto, ui->txtValorDeclarado);
        m_factura->fvtIvaEnFactura = m_factura->getIvaEnRenglonByTipoDoc(tipoDoc());
        m_factura->tpfTipoFacturaId = tipoDoc();
        if (vAccion == 2) {
            m_clienteId = m_factura->cliClienteId;
            if (ui->cboLista->currentIndex() >= 0) vListaId = mf.GetCboValor(ui->cboLista);
        }
        mostrarTotales();
        ui->cmdGuarCobrar->setVisible(false);
        ui->Command1->setVisible(false);
        if (vAccion == 2) {
            ui->frmProductos->setEnabled(true);
            ui->frmPaquetes->setEnabled(true);
            onLoad = false;
            mostrarRentabilidad();
        } else {
            ui->Command14->setVisible(false);
            ui->cmdGuardar->setVisible(false);
            ui->cmdLimpiar->setVisible(false);
            ui->cmdEliminar->setVisible(true);
            onLoad = false;
        }
    }
}

void frmVentasCargarFactura::setTotalesCuotas()
{
    // One instalment for the whole total, due today (no instalment panel exists).
    m_factura->addCuota(cur(ui->txtTotalTOTAL->text()), 1, ui->lstcuotas, QDate::currentDate());
}

// ---------------------------------------------------------------------------------------------
// Customer and header.

void frmVentasCargarFactura::codigoClienteLostFocus()
{
    if (esClienteCargado(ui->txtCodigo->text(), m_clienteId)) return;
    const QString t = ui->txtCodigo->text().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0 || n > std::numeric_limits<int>::max()) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_clienteId = -1;
        ui->txtCliente->clear();
    } else {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {t});
        if (rs.RecordCount() > 0) {
            ui->txtCliente->setText(CStr(campo(rs, QStringLiteral("cliNombre"))).trimmed());
            m_clienteId = CLng(campo(rs, QStringLiteral("cliClienteId")));
        } else {
            m_clienteId = -1;
            ui->txtCodigo->setText(QStringLiteral("0"));
            ui->txtCliente->clear();
        }
    }
    cargarCliente();
}

// The name typed over: no customer, and none of what its load chose (the name box keeps the typing).
void frmVentasCargarFactura::soltarCliente()
{
    m_clienteId = -1;
    soltarDatosDelCliente({ui->cboVendedor, ui->cboTransporte}, {ui->cboLista, ui->cboTipoDoc}, {}, {ui->txtAlic, ui->txtBoni});
    vListaId = 0;
}

void frmVentasCargarFactura::elegirClienteDeLista(bool ocultar)
{
    const QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_clienteId = -1;
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    ui->txtCodigo->setText(QString::number(id));
    ui->txtCliente->setText(it->text());
    m_clienteId = id;
    if (ocultar) ui->cboCliente->setVisible(false);
    cargarCliente();
}

void frmVentasCargarFactura::buscarCliente()
{
    buscarClienteDesdeCajas(6, ui->txtCodigo, ui->txtCliente, [this](int id) {
        m_clienteId = id;
        cargarCliente();
    });
}

void frmVentasCargarFactura::nuevoCliente()
{
    QPointer<QWidget> w = WindowRegistry::instance().open(QStringLiteral("frmClientesCargar"), false, {{"vAccion", 9}},
                                                          WindowRegistry::Show::Modal);
    const int id = w ? w->property("intClienteId").toInt() : 0;
    if (w) delete w.data();
    // Closed without storing a customer (0), or its storing failed (-1): the window keeps the
    // customer it holds, as a cancelled customer search does.
    if (id <= 0) return;
    m_clienteId = id;
    cargarCliente();
}

void frmVentasCargarFactura::cargarCliente()
{
    clsMainFunctions& mf = MainFunctions();
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        auto v = [&](const char* name) { return campo(rs, QLatin1String(name)); };
        auto vacio = [](const QVariant& x) { return x.isNull() || x.toString().trimmed().isEmpty(); };
        // A customer without a listed seller leaves the seller to be chosen, never the last one.
        mf.setComboBoxOrNone(ui->cboVendedor, v("venVendedorId"));
        if (vacio(v("traTransporteId"))) ui->cboTransporte->setCurrentIndex(-1);
        else mf.setComboBox(ui->cboTransporte, CLng(v("traTransporteId")));
        mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogosByCliIDVendId"), QVariantList{m_clienteId, CurrentUser().usuVendedor});
        if (!vacio(v("cliListaPrecios")) && CLng(v("cliListaPrecios")) != 0) {
            mf.setComboBox(ui->cboLista, CLng(v("cliListaPrecios")));
            vListaId = CLng(v("cliListaPrecios"));
        }
        mf.llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliIDUsuId"), QVariantList{m_clienteId, CurrentUser().usuUsuarioId});
        avisarSiSinLetra(ui->cboTipoDoc, m_clienteId);
        ui->txtCliente->setText(CStr(v("cliNombre")).trimmed());
        ui->txtAlic->setText(vacio(v("cliAlicPercep")) ? QStringLiteral("0") : CStr(v("cliAlicPercep")));
        if (vacio(v("perPercepcionId"))) ui->cboPercep->setCurrentIndex(ui->cboPercep->count() - 1);
        else mf.setComboBoxConCero(ui->cboPercep, CLng(v("perPercepcionId")));
    }
    const QVariant bonif = m_cliente->getBonif(m_clienteId);
    ui->txtBoni->setText(bonif.isValid() && !bonif.isNull() ? CStr(bonif) : QStringLiteral("0"));
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

void frmVentasCargarFactura::aceptarCabecera()
{
    clsMainFunctions& mf = MainFunctions();
    if (m_clienteId < 1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return;
    if (!clsAppStock::validarDepositoSucursal(ui->cboDeposito, QStringLiteral("depósito"))) return;
    m_cliente->load(m_clienteId);
    m_factura->mavMotivoId = 0;
    QString mensaje;
    int motivo = 0;
    Currency disponible;
    if (!m_cliente->validarClienteHabilitado(mensaje, motivo, 0, disponible)) {
        // The verdict is shown whatever the condition. A cash sale asks the customer for no
        // credit: a credit refusal (a cash-only account, the limit, overdue debt) holds only a sale
        // on account; an account pending authorisation or rejected (motive 1) holds every sale.
        if (mf.GetCboValor(ui->cboFormaPago) != kCondicionContado || motivo == kMotivoCuentaNoAutorizada) {
            ui->lbMensaje->setText(mensaje);
            m_factura->mavMotivoId = motivo;
            m_factura->fvtAutorizar = 1;
            m_factura->fvsFacturaVentaEstadoId = 1;
        } else {
            ui->lbMensaje->setText(mensaje + QStringLiteral(" - VENTA DE CONTADO: NO REQUIERE AUTORIZACIÓN"));
        }
    }
    ui->TXTBON->setText(ui->txtBoni->text());
    ui->frmProductos->setEnabled(true);
    m_factura->fvtIvaEnFactura = m_factura->getIvaEnRenglonByTipoDoc(tipoDoc());
    {
        const QSignalBlocker block(ui->lst);
        m_factura->setGrillaOtrosCargosFactura(m_clienteId, ui->lst);
    }
    m_factura->fvtPercepAlic = cur(ui->txtAlic->text());
    m_factura->tpfTipoFacturaId = tipoDoc();
    if (ui->tb->currentIndex() == 0) ui->txtCod->setFocus();
    onLoad = false;
    ui->fraDatosCliente->setEnabled(false);
}

void frmVentasCargarFactura::cambiarLista()
{
    clsMainFunctions& mf = MainFunctions();
    if (onLoad) return;
    const int nueva = mf.GetCboValor(ui->cboLista);
    if (nueva == 0 || nueva == vListaId) return;
    if (MsgBox(QStringLiteral("Desea cambiar la lista de precios?"), vbYesNo) != vbYes) {
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        return;
    }
    try {
        m_factura->cambiarLista(nueva, tipoDoc(), m_clienteId);
    } catch (const DbError&) {
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        throw;
    } catch (const Error& e) {
        // Refused (a line has no price in the new list): the lines keep their prices, and so
        // must the list that prices the next ones.
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        MsgBox(e.description() + QStringLiteral(": la factura sigue con la lista ") + ui->cboLista->currentText(), vbExclamation);
        return;
    }
    vListaId = nueva;
    for (QLineEdit* box : {ui->txtProd, ui->txtCod, ui->txtBarCode, ui->txtCodPrv}) {
        box->setEnabled(true);
        box->clear();
    }
    ui->cboProd->setCurrentRow(-1);
    for (QLineEdit* box : {ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->TXTCANT}) box->setText(QStringLiteral("0"));
    m_productoId = -1;
    m_modoRenglon = 1;
    m_renglonEditado = -1;
    mostrarRentabilidad();
    mostrarTotales();
    ui->txtProd->setText(ui->txtparcial->text());
}

// ---------------------------------------------------------------------------------------------
// Product lookups.

void frmVentasCargarFactura::mostrarStock()
{
    if (m_productoId <= 0) return;
    ui->txtCantDESC->setText(CStr(QVariant::fromValue(m_cliente->getStockByProdIdDepId(m_productoId, CurrentUser().usuDeposito))));
}

void frmVentasCargarFactura::listaPreciosYStock(bool comisionCero)
{
    clsMainFunctions& mf = MainFunctions();
    if (m_productoId > 0 && ui->cboLista->currentIndex() >= 0) {
        ui->TXTPRECIOU->setText(CStr(QVariant::fromValue(m_cliente->getPreciosByLista(m_productoId, mf.GetCboValor(ui->cboLista)))));
        mostrarStock();
        if (comisionCero) ui->txtCom->setText(QStringLiteral("0"));
    } else {
        ui->txtCantDESC->setText(QStringLiteral("0"));
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
    }
}

void frmVentasCargarFactura::codigoLostFocus()
{
    if (ui->txtCod->text().isEmpty()) return;
    // The box (and the line after it) shows the product's code, whatever zeros were typed.
    const Recordset hallado = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    // The code of the product the editor already holds (the focus left in the box, a price typed
    // since): the line keeps what the clerk typed; only another product reloads the line.
    // Its stock is read again: goods may have arrived since it was taken.
    if (products::esProductoCargado(hallado, m_productoId)) {
        mostrarStock();
        return;
    }
    Recordset rs = hallado.RecordCount() == 0
                       ? hallado
                       : CallProcedureRecordset(QStringLiteral("getVentasProductoFacturaById"),
                                                {CLng(campo(hallado, QStringLiteral("prdProductoId")))});
    if (rs.RecordCount() > 0) {
        auto v = [&](const char* n) { return campo(rs, QLatin1String(n)); };
        ui->txtProd->setText(CStr(v("prdNombre")));
        ui->TXTPRECIOU->setText(CStr(v("prdPrecio")));
        ui->txtCom->setText(CStr(v("prdComision")));
        m_productoId = CLng(v("prdProductoId"));
    } else {
        ui->txtProd->clear();
        for (QLineEdit* box : {ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA, ui->txtCom}) box->setText(QStringLiteral("0"));
        m_productoId = -1;
        const QSignalBlocker block(ui->cboProd);
        ui->cboProd->setCurrentRow(-1);
        ui->txtCod->setFocus();
    }
    listaPreciosYStock(true);
    precioLostFocus();
}

void frmVentasCargarFactura::barcodeLostFocus()
{
    if (ui->txtBarCode->text().isEmpty()) return;
    Recordset rs = productoHallado(QStringLiteral("getProductoByBarCod"), {ui->txtBarCode->text()});
    if (rs.RecordCount() == 0) {
        ui->txtProd->clear();
        ui->txtCod->clear();
        for (QLineEdit* box : {ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA, ui->txtCom}) box->setText(QStringLiteral("0"));
        m_productoId = -1;
        ui->txtBarCode->setFocus();
        const QSignalBlocker block(ui->cboProd);
        ui->cboProd->setCurrentRow(-1);
    } else {
        auto v = [&](const char* n) { return campo(rs, QLatin1String(n)); };
        ui->txtProd->setText(CStr(v("prdNombre")));
        ui->txtCod->setText(CStr(v("codigo")));
        ui->TXTPRECIOU->setText(CStr(v("prdPrecio")));
        ui->txtCom->setText(CStr(v("prdComision")));
        m_productoId = CLng(v("prdProductoId"));
        boolVieneBarcode = true;
        ui->TXTCANT->setFocus();
    }
    listaPreciosYStock(true);
    precioLostFocus();
}

void frmVentasCargarFactura::codPrvKeyUp()
{
    listarProductosPorCodigoProveedor(ui->txtCodPrv->text(), ui->cboProd);
}

void frmVentasCargarFactura::nombreProductoKeyUp(int)
{
    const QString t = ui->txtProd->text();
    if (t.trimmed().size() < 4) return;
    listarProductosPorNombre(t, ui->cboProd);
}

void frmVentasCargarFactura::cargarProductoDeLista()
{
    const QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    Recordset rs = productoHallado(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    auto v = [&](const char* n) { return campo(rs, QLatin1String(n)); };
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(v("codigo"))).trimmed());
    ui->txtCom->setText(CStr(v("prdComision")));
    ui->TXTPRECIOU->setText(CStr(v("prdPrecio")));
    m_productoId = CLng(v("prdProductoId"));
    boolVieneBarcode = false;
    mostrarStock();
    if (ui->cboLista->currentIndex() < 0) ui->TXTPRECIOU->setText(QStringLiteral("0"));
    else ui->TXTPRECIOU->setText(CStr(QVariant::fromValue(m_cliente->getPreciosByLista(m_productoId, MainFunctions().GetCboValor(ui->cboLista)))));
    precioLostFocus();
}

void frmVentasCargarFactura::tomarProductoDeLista()
{
    const QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    ui->txtProd->setText(it->text());
    m_productoId = it->data(Qt::UserRole).toInt();
    ui->cboProd->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Line pricing and the lines grid.

void frmVentasCargarFactura::precioLostFocus()
{
    MainFunctions().setTxtNumber_LostFocus(ui->TXTPRECIOU);
    if (!precioAlCentavo()) return;
    if (m_productoId > 0) calcularRenglon();
}

// The invoice keeps its prices to its decimals ("CANT_DECIMALES"): the net price is rounded to
// them before it is multiplied, so a price typed with more (33,333) would be shown, stored and
// printed as another (3 x 33,33 = 99,99, not 100,00). Refused in words, the box keeping what was
// typed, selected, and no line computed with it.
bool frmVentasCargarFactura::precioAlCentavo()
{
    const int dec = SessionSettings().CANT_DECIMALES;
    if (decimalesEscritos(ui->TXTPRECIOU->text()) <= dec) return true;
    MsgBox(QStringLiteral("El precio unitario admite hasta %1 decimales: la factura guarda cada precio con %1 decimales.").arg(dec),
           vbInformation);
    ui->TXTPRECIOU->setFocus();
    ui->TXTPRECIOU->selectAll();
    return false;
}

void frmVentasCargarFactura::calcularRenglon()
{
    if (m_productoId <= 0) return;
    // A discount or bonus of 100 or more leaves no price: the box's rule refuses it in words, the
    // box keeping what the clerk typed, and the line is not computed with it.
    double porcentaje = 0;
    if (!readNumberBox(ui->TXTDTO, &porcentaje) || !readNumberBox(ui->TXTBON, &porcentaje)) return;
    LineaEntrada in;
    in.precio = leer(ui->TXTPRECIOU);
    in.descuento = leer(ui->TXTDTO);
    in.bonif = leer(ui->TXTBON);
    in.cantidad = leer(ui->TXTCANT);
    in.ivaEnLinea = m_factura->fvtIvaEnFactura;
    in.decimales = SessionSettings().CANT_DECIMALES;
    for (double a : alicuotasProducto(m_productoId, tipoDoc())) in.tasas << Currency::fromDouble(a);
    const LineaResultado r = calcularLinea(in);
    ui->rfvPrecioSinIva->setText(r.rfvPrecioSinIva);
    ui->TXTPRECIOUIVA->setText(r.TXTPRECIOUIVA);
    ui->TXTPRECIODTOBONIVA->setText(r.TXTPRECIODTOBONIVA);
    ui->TXTSUBTOTAL->setText(r.TXTSUBTOTAL);
    ui->TXTTOTAL->setText(r.TXTTOTAL);
}

void frmVentasCargarFactura::agregarRenglon()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboLista, QStringLiteral("lista"))) return;
    // The line being changed (mode 2) does not count against the limit.
    const int ocupados = m_factura->getProductosCount() - (m_modoRenglon == 2 ? 1 : 0);
    if (mf.getCantRengFactura() <= ocupados) {
        MsgBox(QStringLiteral("No se pueden cargar mas productos en esta factura, genere una nueva factura"), vbInformation);
        return;
    }
    if (m_productoId <= 0) return;
    if (!mf.ValidarTxt(ui->TXTCANT, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->TXTCANT)) return;
    Currency cant;
    if (!parseAmount(ui->TXTCANT->text(), &cant) || cant <= Currency(0)) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        ui->TXTCANT->setFocus();
        return;
    }
    Currency precio;
    if (!parseAmount(ui->TXTPRECIOU->text(), &precio) || precio <= Currency(0)) {
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        ui->TXTPRECIOU->setFocus();
        return;
    }
    if (!precioAlCentavo()) return;
    if (clsAppStockProducto::refuseWithoutTaxes(m_productoId, ui->txtProd->text())) return;
    // The line is what its quantity, price, discount and bonus give now, through the editor's one
    // computation: a box changed since its leave step ran (a refused entry put back, a key typed
    // before the click) never leaves its earlier amounts to be added. "PU C/Dto." is the line's
    // own unit price (shown, not typed): what is stored and printed as the unit price times the
    // quantity is the line's amount.
    double porcentaje = 0;
    if (!readNumberBox(ui->TXTDTO, &porcentaje) || !readNumberBox(ui->TXTBON, &porcentaje)) return;
    calcularRenglon();
    Recordset& rs = *m_factura->rsProductos;
    if (m_factura->getExistProducById(m_productoId)
        && !(m_modoRenglon == 2 && rs.AbsolutePosition() == m_renglonEditado)) {
        MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
        return;
    }
    if (mf.GetCboValor(ui->cboRemito) == 0 && CurrentUser().usuSucursal != 1) {
        // The stock as it is now (goods may have arrived or left since the product was taken).
        mostrarStock();
        if (cant > cur(ui->txtCantDESC->text())) {
            MsgBox(QStringLiteral("No tiene stock suficiente"), vbCritical);
            return;
        }
    }
    Currency pudto;
    if (!parseAmount(ui->TXTPRECIODTOBONIVA->text(), &pudto)) pudto = Currency();
    auto add = [&] {
        m_factura->addProducto(m_productoId, ui->txtCod->text(), precio, cur(ui->TXTDTO->text()), cur(ui->TXTBON->text()),
                               pudto, cur(ui->TXTPRECIOUIVA->text()), cur(ui->txtCom->text()), CDbl(ui->TXTCANT->text()),
                               cur(ui->TXTSUBTOTAL->text()), cur(ui->TXTTOTAL->text()), cur(ui->rfvPrecioSinIva->text()), 0,
                               m_clienteId, tipoDoc(), mf.GetCboValor(ui->cboLista), 0);
    };
    if (m_modoRenglon == 2 && m_renglonEditado >= 0 && m_renglonEditado < rs.RecordCount()) {
        // The changed line takes the place of the one loaded into the editor.
        const int pos = m_renglonEditado;
        rs.Move(pos);
        m_factura->delProducto();
        rs.removeRow(pos);
        add();
        const int last = rs.RecordCount() - 1;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.at(last, c);
            for (int r = last; r > pos; --r) rs.setAt(r, c, rs.at(r - 1, c));
            rs.setAt(pos, c, v);
        }
        m_factura->refrescarGrillas();
        m_modoRenglon = 1;
        m_renglonEditado = -1;
    } else {
        add();
    }
    limpiarEditor();
    mostrarRentabilidad();
}

void frmVentasCargarFactura::limpiarEditor()
{
    // The editor holds no product until the next one is named.
    m_productoId = -1;
    ui->txtCod->clear();
    ui->txtBarCode->clear();
    {
        const QSignalBlocker block(ui->cboProd);
        ui->cboProd->setCurrentRow(-1);
    }
    ui->TXTPRECIOU->clear();
    ui->txtCantDESC->clear();
    if (boolVieneBarcode) ui->txtBarCode->setFocus();
    else ui->txtCod->setFocus();
    // The derived prices go too: the next line's are worked out when its product is chosen. The
    // bonus stays, as a clerk carries it from line to line.
    for (QLineEdit* box : {ui->TXTCANT, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->txtCom,
                           ui->TXTPRECIOUIVA, ui->rfvPrecioSinIva})
        box->setText(QStringLiteral("0"));
    mostrarTotales();
    ui->txtProd->clear();
    ui->txtCodPrv->clear();
    ui->txtProd->setText(ui->txtparcial->text());
}

void frmVentasCargarFactura::editarRenglon()
{
    const QModelIndex cur = ui->grdProductos->currentIndex();
    if (!cur.isValid()) return;
    Recordset& rs = *m_factura->rsProductos;
    const int r = cur.row();
    auto v = [&](const char* n) { return rs.at(r, rs.fieldIndex(QLatin1String(n))); };
    // The line goes into the editor; the add command then replaces it where it stands.
    m_modoRenglon = 2;
    m_renglonEditado = r;
    m_productoId = CLng(v("ID"));
    ui->txtCod->setText(CStr(v("Codigo")));
    ui->txtProd->setText(CStr(v("Descripcion")));
    ui->TXTPRECIOU->setText(CStr(v("Precio U")));
    ui->TXTDTO->setText(CStr(v("Dto.")));
    ui->TXTBON->setText(CStr(v("Bon.")));
    ui->TXTCANT->setText(CStr(v("Cantidad")));
    ui->txtCom->setText(CStr(v("Comision")));
    mostrarStock();
    calcularRenglon();
}

void frmVentasCargarFactura::borrarRenglon()
{
    const QModelIndex cur = ui->grdProductos->currentIndex();
    if (!cur.isValid()) return;
    Recordset& rs = *m_factura->rsProductos;
    const int r = cur.row();
    rs.Move(r);
    m_factura->delProducto();
    rs.removeRow(r);
    const int n = rs.RecordCount();
    m_factura->dblPorcRent = n > 0 ? Currency::fromDouble(m_factura->dblSumaRent.toDouble() / n) : Currency();
    if (m_renglonEditado == r) {
        m_modoRenglon = 1;
        m_renglonEditado = -1;
    }
    m_factura->calcularImpuesto();
    if (m_factura->tpfTipoFacturaId != 4) m_factura->calcularPercep();
    m_factura->calculaTotales();
    m_factura->refrescarGrillas();
    mostrarTotales();
    mostrarRentabilidad();
}

// The invoice object's totals into the totals frame (frmFacB).
void frmVentasCargarFactura::mostrarTotales()
{
    const QString formato = SessionSettings().NumberFormat.isEmpty() ? QStringLiteral("###,###,##0.00") : SessionSettings().NumberFormat;
    ui->txtTotalImpuestos->setText(Format(m_factura->dblImpuestos, formato));
    ui->txtSubTotalTotal->setText(Format(m_factura->fvtSubTotal, formato));
    ui->txtTotalTOTAL->setText(Format(m_factura->fvtTotal, formato));
    ui->txtPercepcion->setText(Format(QVariant::fromValue(m_factura->fvtPercepImporte), formato));
    ui->txtExento->setText(Format(m_factura->fvtExento, formato));
}

void frmVentasCargarFactura::mostrarRentabilidad()
{
    ui->lbMsjRent->setText(m_factura->getRentabilidadSuperada() ? QString() : kRentInsuficiente);
}

// ---------------------------------------------------------------------------------------------
// Saving, printing and deletion.

bool frmVentasCargarFactura::validarGuardar()
{
    clsMainFunctions& mf = MainFunctions();
    if (m_clienteId < 1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return false;
    }
    if (ui->cboVendedor->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo VENDEDOR es obligatorio"), vbCritical);
        return false;
    }
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return false;
    if (!mf.ValidarCbo(ui->cboTransporte, QStringLiteral("transporte"))) return false;
    if (m_factura->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al pedido"), vbInformation);
        return false;
    }
    return true;
}

void frmVentasCargarFactura::cmdGuardar_Click()
{
    m_guardado = false;
    SavingButtons saving{ui->cmdGuardar, ui->Command1};
    // The stockpile frame shown instead of saving saves through its own buttons.
    saving.keepDisabledWhile([this] { return vCancel && !ui->fraAcopio->isHidden(); });
    if (!validarGuardar()) return;
    if (vAccion == 2 && m_factura->checkFacturaCobro(intFacturaId) != QLatin1String("0")) {
        MsgBox(QStringLiteral("No se puede editar la factura, posee cobros cargados"), vbInformation);
        return;
    }
    setTotalesCuotas();
    // With instalments switched on there is no panel to split them: the single instalment stands.
    vAccGuardar = 1;
    guardarMostrarReporte();
    if (vAccion == 2 && m_guardado) close();
}

void frmVentasCargarFactura::command1_Click()
{
    m_guardado = false;
    SavingButtons saving{ui->Command1, ui->cmdGuardar};
    saving.keepDisabledWhile([this] { return vCancel && !ui->fraAcopio->isHidden(); });
    if (!validarGuardar()) return;
    strDocTipoTemp = tipoDoc();
    vAccGuardar = 2;
    setTotalesCuotas();
    guardarMostrarReporte();
}

void frmVentasCargarFactura::guardarMostrarReporte()
{
    onLoad = true;
    guardar();
    if (vCancel || !m_guardado) return;
    if (vAccGuardar == 2) abrirReporte(intFacturaId, strDocTipoTemp, reporteFacturaPorTipo(strDocTipoTemp), false);
    if (vAccion == 1) {
        ui->txtBoni->setText(QStringLiteral("0"));
        ui->TXTSUBTOTAL->setText(QStringLiteral("0"));
        ui->TXTTOTAL->setText(QStringLiteral("0"));
        ui->TXTDTO->setText(QStringLiteral("0"));
    }
}

void frmVentasCargarFactura::abrirReporte(int facturaId, int tipo, const QString& reporte, bool cargarCobro)
{
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmAppShowReportById"));
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    WindowRegistry::applySettings(w, {{"bolCargarCobro", cargarCobro},
                                      {"pasarParametros", facturaId},
                                      {"strTipoDoc", tipo},
                                      {"strDocumento", 1},
                                      {"strReportName", reporte},
                                      {"cmdTemp", true, WindowSetting::ShowControl},
                                      {"strFormCaption", QStringLiteral("Factura de Venta")}});
    // Printing goes through number assignment ("Imprimir Factura"), not the viewer's own button.
    if (QObject* viewer = w->findChild<QObject*>(QStringLiteral("crViewer"))) viewer->setProperty("EnablePrintButton", false);
    reg.show(w, WindowRegistry::Show::Modal);
}

void frmVentasCargarFactura::guardar()
{
    clsMainFunctions& mf = MainFunctions();
    m_guardado = false;
    if (m_factura->fvtAutorizar == 0 && !m_factura->getRentabilidadSuperada()) {
        m_factura->fvtAutorizar = 1;
        m_factura->fvsFacturaVentaEstadoId = 0;
        m_factura->mavMotivoId = 5;
    }
    QString motivoTexto;
    if (m_factura->fvtAutorizar == 1) {
        reports::NoteRequest req;
        req.origin = 19;
        req.opener = this;
        // The reason goes with the held invoice to the authorisation desk. The prompt says what it
        // asks and that leaving it ("Salir") stores the invoice held all the same, without a reason.
        req.title = QStringLiteral("Solicitar Autorización");
        req.message = QStringLiteral("La factura se guarda retenida (%1) hasta que un supervisor la autorice. Escriba el motivo "
                                     "de la solicitud y presione Guardar; con Salir la factura se guarda igual, retenida, sin motivo.")
                          .arg(motivoRetencion(m_factura->mavMotivoId));
        motivoTexto = reports::askNote(req).strMsg;
    }
    // The save buttons come back with the handler's SavingButtons, on every road.
    auto reabrir = [this] { onLoad = false; };
    QString cuotas = m_factura->getCuotasXML(ui->lstcuotas);
    const QString cargos = m_factura->getXMLRenglonCargoFijo();
    const int remito = mf.GetCboValor(ui->cboRemito);
    int bultos = 0;
    if (!readCountBox(ui->txtCantBulto, &bultos)) return reabrir();
    QDate fecha;
    if (!readDateBox(ui->txtDate, &fecha)) return reabrir();
    // What a held invoice is held for, said once it is stored (the form starts again after it).
    const QString retenida = m_factura->fvtAutorizar == 1 ? motivoRetencion(m_factura->mavMotivoId) : QString();
    Currency total;
    parseAmount(ui->txtTotalTOTAL->text(), &total);
    int id = 0;
    if (vAccion == 1) {
        if ((remito == 3 || remito == 4) && ui->fraAcopio->isHidden()) {
            mostrarFrameAcopio();
            onLoad = false;
            return;
        }
        QString acopio = vstrXMLRengAcopio;
        id = withWaitCursor([&] {
            return m_factura->addFactura(m_clienteId, fecha, mf.GetCboValor(ui->cboVendedor), tipoDoc(), cur(ui->txtBoni->text()),
                                       mf.GetCboValor(ui->cboDeposito), 1, 0, mf.GetCboValor(ui->cboTransporte), bultos,
                                       cur(ui->txtValorDeclarado->text()), cur(ui->txtPallets->text()), ui->txtPreparo->text(),
                                       mf.GetCboValor(ui->cboFormaPago), strObservacion, 0, remito, acopio, vListaId, cuotas, 1,
                                       cargos, QString(), QString(), 0, 0);
        });
        // A refused save has shown its message: the invoice stays on screen as it was.
        if (id <= 0) return reabrir();
        intFacturaId = id;
        m_guardado = true;
        strDocTipoTemp = tipoDoc();
        // The stored invoice leaves the screen before anything else talks to the server: a
        // connection lost from here on leaves an empty invoice, never this one to be stored again.
        mf.LimpiaCtlForm(this);
        m_factura = std::make_unique<clsAppVentasFactura>();
        m_factura->IniciaGrillaProductos(ui->grdProductos);
        m_factura->IniciaGrillaImpuestos(ui->grdImpuesto);
        m_factura->IniciaGrillaDetalleRemito(ui->grdDetalle);
        m_factura->IniciaGrillaCargosFijos(ui->grdCargoFijos);
        for (QLineEdit* box : {ui->txtBoni, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->TXTDTO, ui->txtPallets})
            box->setText(QStringLiteral("0"));
        ui->frmProductos->setEnabled(false);
        ui->frmPaquetes->setEnabled(false);
        ui->fraDatosCliente->setEnabled(true);
        ui->fraAcopio->setVisible(false); // its amounts were stored with the invoice
        reabrir();
        runAfterSave(QStringLiteral("la factura por $ %1").arg(formatNumber(total, 2)), [&] {
            guardarMotivoRetencion(id, motivoTexto);
            avisarRetencion(retenida);
            // The invoice is numbered when it is issued: the clerk is told its amount and where it
            // waits. "Guardar e Imprimir" shows it in the preview instead.
            if (retenida.isEmpty() && vAccGuardar != 2 && !m_cobraDespues)
                MsgBox(QStringLiteral("Se guardó la factura por $ %1: queda en las facturas pendientes de imprimir")
                           .arg(formatNumber(total, 2)),
                       vbInformation);
            if (remito == 4) m_factura->setFactutaAcopioSinFactura(id);
            initForm();
            for (QLineEdit* box : {ui->txtBoni, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->TXTDTO, ui->txtPallets})
                box->setText(QStringLiteral("0"));
        });
    } else if (vAccion == 2) {
        id = withWaitCursor([&] {
            return m_factura->updateVentaFactura(intFacturaId, m_clienteId, fecha, mf.GetCboValor(ui->cboVendedor), tipoDoc(),
                                               cur(ui->txtBoni->text()), mf.GetCboValor(ui->cboDeposito), 1, 0,
                                               mf.GetCboValor(ui->cboTransporte), bultos, cur(ui->txtValorDeclarado->text()),
                                               cur(ui->txtPallets->text()), ui->txtPreparo->text(),
                                               mf.GetCboValor(ui->cboFormaPago), strObservacion, 0, remito, vListaId, cuotas,
                                               1, cargos, QString(), QString(), 0, 0);
        });
        if (id <= 0) return reabrir();
        intFacturaId = id;
        m_guardado = true;
        guardarMotivoRetencion(id, motivoTexto);
        avisarRetencion(retenida);
        if (retenida.isEmpty())
            MsgBox(QStringLiteral("Se guardaron los cambios de la factura por $ %1").arg(formatNumber(total, 2)), vbInformation);
    }
}

QString frmVentasCargarFactura::motivoRetencion(int motivo)
{
    switch (motivo) {
    case 2: return QStringLiteral("LÍMITE DE CRÉDITO SUPERADO");
    case 3: return QStringLiteral("DEUDA VENCIDA");
    case 5: return QStringLiteral("RENTABILIDAD INSUFICIENTE");
    default: return QStringLiteral("CUENTA NO HABILITADA");
    }
}

void frmVentasCargarFactura::avisarRetencion(const QString& motivo)
{
    if (motivo.isEmpty()) return;
    MsgBox(QStringLiteral("La factura quedó retenida (%1): un supervisor debe autorizarla antes de emitirla.").arg(motivo),
           vbInformation);
}

void frmVentasCargarFactura::guardarMotivoRetencion(int id, const QString& texto)
{
    // The invoice is stored already: a failure here is shown and leaves it held without its reason.
    if (texto.trimmed().isEmpty()) return;
    const QVariant r = CallProcedureRecordset(QStringLiteral("addVentasFacturaLogAutoriza"), {id, texto}).at(0, 0);
    if (CLng(r) < 0) MsgBox(QStringLiteral("No se pudo guardar el motivo de la autorización"), vbExclamation);
}

void frmVentasCargarFactura::mostrarFrameAcopio()
{
    const QSignalBlocker block(ui->cboIvaAcopio);
    MainFunctions().llenacbo(ui->cboIvaAcopio, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipoDoc()});
    ui->cboIvaAcopio->addItem(QStringLiteral("-- SIN IVA --"), 0);
    ui->cboIvaAcopio->setCurrentIndex(ui->cboIvaAcopio->count() - 1);
    if (ui->cboIvaAcopio->count() > 1) MainFunctions().setComboBox(ui->cboIvaAcopio, 1);
    ui->cboIvaAcopio->setEnabled(false);
    ui->fraAcopio->setVisible(true);
    vCancel = true;
    calcularTotalAcopio();
}

void frmVentasCargarFactura::calcularTotalAcopio()
{
    if (ui->cboIvaAcopio->currentIndex() < 0) return;
    const double alic = m_factura->getAlicByImpId(MainFunctions().GetCboValor(ui->cboIvaAcopio)).toDouble();
    const double monto = leer(ui->txtImpAcoSinIva);
    // TOTAL is what the stockpile invoice stores for the amount (its VAT, the ticked fixed charges
    // and the customer's perception), as the order window's stockpile panel shows it.
    if (monto > 0 && m_clienteId > 0) {
        clsAppVentasFactura tmp;
        armarFacturaAcopio(tmp);
        ui->txtImpAcoTotal->setText(formatNumber(Currency::fromDouble(tmp.fvtTotal), 2));
        return;
    }
    ui->txtImpAcoTotal->setText(formatNumber(monto + monto * alic / 100, 2));
}

void frmVentasCargarFactura::armarFacturaAcopio(clsAppVentasFactura& tmp)
{
    // Built as every invoice without its window is: the type's taxes, the ticked fixed charges and
    // the customer's perception, so that a stockpile invoice charges what the other roads charge.
    const Currency sinIva = cur(ui->txtImpAcoSinIva->text());
    tmp.iniciarSinVentana(tipoDoc(), m_clienteId, ui->lst);
    tmp.fvtIvaEnFactura = m_factura->fvtIvaEnFactura;
    // Priced as every invoice line is: the server computes it so.
    tmp.addProductoCalculado(1, QString(), sinIva, Currency(), Currency(), Currency(), 1.0, 0, m_clienteId, tipoDoc(),
                             MainFunctions().GetCboValor(ui->cboLista), 0);
}

void frmVentasCargarFactura::guardarAcopio(bool imprimir)
{
    double monto = 0;
    if (!parseNumber(ui->txtImpAcoSinIva->text(), &monto) || monto <= 0) {
        MsgBox(QStringLiteral("Ingrese un importe válido"), vbCritical);
        ui->txtImpAcoSinIva->setFocus();
        return;
    }
    clsAppVentasFactura tmp;
    armarFacturaAcopio(tmp);
    calcularTotalAcopio();
    vstrXMLRengAcopio = tmp.getRengXML(tipoDoc());
    m_factura->setRSImpuesto(tmp.getRsImpuestos());
    m_factura->fvtMonto = tmp.fvtMonto;
    m_factura->fvtSubTotal = tmp.fvtSubTotal;
    m_factura->fvtTotal = tmp.fvtTotal;
    m_factura->fvtPercepImporte = tmp.fvtPercepImporte;
    m_factura->fvtPercepAlic = tmp.fvtPercepAlic;
    m_factura->fvtBonif = tmp.fvtBonif;
    m_factura->fvtExento = tmp.fvtExento;
    m_factura->dblImpuestos = tmp.dblImpuestos;
    mostrarTotales();
    if (imprimir) command1_Click();
    else cmdGuardar_Click();
}

void frmVentasCargarFactura::cmdGuarCobrar_Click()
{
    clsMainFunctions& mf = MainFunctions();
    auto requerido = [](const QString& campo) {
        MsgBox(QStringLiteral("El campo ") + campo.toUpper() + QStringLiteral(" es obligatorio"), vbCritical,
               QStringLiteral("Campo Obligatorio"));
    };
    if (m_clienteId < 1) return requerido(QStringLiteral("cliente"));
    if (ui->cboVendedor->currentIndex() < 0) {
        requerido(QStringLiteral("vendedor"));
        ui->cboVendedor->setFocus();
        return;
    }
    if (ui->cboTipoDoc->currentIndex() < 0) {
        requerido(QStringLiteral("tipo factura"));
        ui->cboTipoDoc->setFocus();
        return;
    }
    const int tipo = tipoDoc();
    m_cobraDespues = true;
    cmdGuardar_Click();
    m_cobraDespues = false;
    if (!m_guardado) return;
    if (mf.getImprimeNroEnFactura(tipo) && !asignarNumeroDocumento(tipo, 1, intFacturaId, QStringLiteral("la factura")))
        return;
    // The type's VAT-per-line flag chooses the layout: net prices (A) or prices with taxes (B).
    const QString archivo =
        mf.getIvaEnFactura(tipo) ? QStringLiteral("rptVentasFactura.rpt") : QStringLiteral("rptVentasFacturaB.rpt");
    abrirReporte(intFacturaId, tipo, archivo, true);
}

void frmVentasCargarFactura::cmdEliminar_Click()
{
    const int r = withWaitCursor([&] { return m_factura->deleteFactura(intFacturaId); });
    if (r > 0) {
        MsgBox(QStringLiteral("La factura se ha eliminado"), vbInformation);
        close();
    }
}

// ---------------------------------------------------------------------------------------------
// Packages, note, clearing.

void frmVentasCargarFactura::agregarBulto()
{
    clsMainFunctions& mf = MainFunctions();
    if (ui->cboBultos->currentText().isEmpty()) {
        MsgBox(QStringLiteral("El campo empaque es obligatorio"), vbInformation);
        ui->cboBultos->setFocus();
        return;
    }
    int cantidad = 0;
    if (!mf.ValidarTxt(ui->txtCantidadEmpaque, QStringLiteral("Cantidad")) || !readCountBox(ui->txtCantidadEmpaque, &cantidad)) return;
    const bool conUnidad = ui->cboUnidadEmpaque->currentIndex() >= 0;
    if (conUnidad && !mf.ValidarTxt(ui->txtCantUnidad, QStringLiteral("Cantidad Unidad"))) return;
    const int bulto = mf.GetCboValor(ui->cboBultos);
    const int unidad = mf.GetCboValor(ui->cboUnidadEmpaque);
    const QString descripcion = ui->txtCantidadEmpaque->text() + QStringLiteral("  ") + ui->cboBultos->currentText();
    if (conUnidad)
        m_factura->addDescripRemito(cantidad, descripcion, bulto, unidad, leer(ui->txtCantUnidad),
                                    ui->cboUnidadEmpaque->currentText());
    else m_factura->addDescripRemito(cantidad, descripcion, bulto, 0, 0, QString());
    ui->cboBultos->setCurrentIndex(-1);
    ui->cboBultos->setEditText(QString());
    ui->txtCantidadEmpaque->setText(QStringLiteral("0"));
    ui->txtCantUnidad->setText(QStringLiteral("0"));
    ui->cboUnidadEmpaque->setCurrentIndex(-1);
    ui->cboUnidadEmpaque->setEditText(QString());
    ui->txtCantidadEmpaque->setFocus();
}

void frmVentasCargarFactura::nota()
{
    // The prompt starts with the note typed so far; leaving it without saving keeps that note.
    WindowRegistry& reg = WindowRegistry::instance();
    QPointer<QWidget> w = reg.create(QStringLiteral("frmAppObservacion"));
    if (!w) {
        MsgBox(QStringLiteral("El ingreso de comentarios no está disponible"), vbExclamation);
        return;
    }
    if (auto* texto = w->findChild<QPlainTextEdit*>(QStringLiteral("txtObservacion"))) texto->setPlainText(strObservacion);
    reg.show(w, WindowRegistry::Show::Modal);
    if (!w) return;
    if (w->property("boolExito").toBool()) strObservacion = w->property("strMsg").toString();
    delete w.data();
}

void frmVentasCargarFactura::limpiar()
{
    withWaitCursor([&] {
        onLoad = true;
        MainFunctions().LimpiaCtlForm(this);
        initForm();
    });
    ui->txtCodigo->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Keyboard and focus.

bool frmVentasCargarFactura::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (box) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (o == ui->TXTPRECIOU) ui->cboProd->setVisible(false);
        if (o == ui->grdProductos) ui->cboProd->setVisible(false);
        if (o == ui->cboCliente && ui->cboCliente->count() > 0) ui->cboCliente->setCurrentRow(0);
        if (o == ui->cboProd && ui->cboProd->count() > 0) {
            bool ok = false;
            const int sel = ui->txtselec->text().toInt(&ok);
            ui->cboProd->setCurrentRow(ok && sel + 1 < ui->cboProd->count() ? sel + 1 : 0);
        }
        if (o == ui->txtProd) nombreProductoKeyUp(Qt::Key_Return);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        runGuarded([&] {
            if (o == ui->txtCodigo) codigoClienteLostFocus();
            else if (o == ui->cboCliente) ui->cboCliente->setVisible(false);
            else if (o == ui->txtCod) codigoLostFocus();
            else if (o == ui->txtBarCode) barcodeLostFocus();
            else if (o == ui->cboProd) {
                if (ui->cboProd->currentItem()) {
                    ui->txtselec->setText(QString::number(ui->cboProd->currentRow()));
                    tomarProductoDeLista();
                    ui->TXTPRECIOU->setFocus();
                }
            } else if (o == ui->TXTPRECIOU) precioLostFocus();
            else if (o == ui->TXTDTO) {
                MainFunctions().setTxtNumber_LostFocus(ui->TXTDTO);
                calcularRenglon();
            } else if (o == ui->TXTCANT) {
                double q = 0;
                if (!parseNumber(ui->TXTCANT->text(), &q) || q <= 0) ui->TXTCANT->setText(QStringLiteral("1"));
                calcularRenglon();
            } else if (o == ui->txtCom) {
                MainFunctions().setTxtNumber_LostFocus(ui->txtCom);
            } else if (o == ui->txtBoni) {
                // What is not a number, or a bonus of 100 or more, was refused by the box's rule; a
                // blank box reads 0.
                MainFunctions().setTxtNumber_LostFocus(ui->txtBoni);
                if (m_factura) mostrarTotales();
            } else if (o == ui->txtImpAcoSinIva) {
                MainFunctions().setTxtNumber_LostFocus(ui->txtImpAcoSinIva);
                calcularTotalAcopio();
            } else if (o == ui->txtCantBulto || o == ui->txtValorDeclarado) {
                MainFunctions().setTxtNumber_LostFocus(box);
            } else if (o == ui->cboBultos) {
                const int i = ui->cboBultos->findText(ui->cboBultos->currentText(), Qt::MatchFixedString);
                ui->cboBultos->setCurrentIndex(i);
                if (i < 0) ui->cboBultos->setEditText(QString());
            }
        });
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == ui->txtProd && k->key() == Qt::Key_Left) ui->cboProd->setVisible(false);
        if ((o == ui->txtProd || o == ui->txtCodPrv || o == ui->txtCliente) && k->key() == Qt::Key_Down) {
            QListWidget* lista = o == ui->txtCliente ? ui->cboCliente : ui->cboProd;
            if (lista->isVisible()) lista->setFocus();
            return true;
        }
        if (o == ui->cboCliente && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            runGuarded([this] { elegirClienteDeLista(true); });
            ui->txtCliente->setFocus();
            return true;
        }
        if (o == ui->cboProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            tomarProductoDeLista();
            ui->txtProd->setFocus();
            return true;
        }
        if (o == ui->grdProductos && k->key() == Qt::Key_Delete) {
            runGuarded([this] { borrarRenglon(); });
            return true;
        }
        if (o == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                ui->cmdGuardar->setFocus();
                return true;
            }
            if (!products::teclaDeCodigo(k)) return true;
        }
        // Arrow keys move between fields, as Enter does.
        if (box && (k->key() == Qt::Key_Right || k->key() == Qt::Key_Left)) {
            focusNextPrevChild(k->key() == Qt::Key_Right);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->isAutoRepeat()) break;
        runGuarded([&] {
            if (o == ui->txtProd && k->key() != Qt::Key_Down && k->key() != Qt::Key_Left) nombreProductoKeyUp(k->key());
            else if (o == ui->txtCodPrv && k->key() != Qt::Key_Down) codPrvKeyUp();
            else if (o == ui->txtCodigo && k->key() == Qt::Key_F1) buscarCliente();
            else if (o == ui->txtCod && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2)) {
                if (!MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista"))) return;
                ui->txtCod->setText(stock::buscarProductoVenta(MainFunctions().GetCboValor(ui->cboLista), 2));
            }
        });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
