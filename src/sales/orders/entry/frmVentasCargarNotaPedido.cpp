#include "sales/orders/entry/frmVentasCargarNotaPedido.h"
#include "products/ProductCode.h"
#include "ui_frmVentasCargarNotaPedido.h"

#include "core/SavingButtons.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/CantidadProducto.h"
#include "core/CellDelegate.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "reports/frmAppObservacion.h"
#include "core/DocumentGridModel.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "sales/orders/entry/OrderLineMath.h"
#include "sales/stockpile/StockpileCommon.h"
#include "core/WindowRegistry.h"
#include "core/modConectErrors.h"
#include "stock/ProductSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSettings>
#include <QStyledItemDelegate>

#include <cmath>

namespace qv {

namespace {

const QString kRentabilidad = QStringLiteral("Pedido con rentabilidad insuficiente - Pedido sujeto a autorización");

QVariant columna(const Recordset& rs, const QString& name, int row = 0)
{
    const int c = rs.fieldIndex(name);
    return c < 0 || row >= rs.RecordCount() ? QVariant() : rs.at(row, c);
}

Currency cur(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}

double dbl(const QLineEdit* t)
{
    double d = 0;
    return parseNumber(t->text(), &d) ? d : 0.0;
}

// A cell or column value: texts in the Argentine form, anything else as a number; Null is 0.
Currency curVal(const QVariant& v)
{
    if (v.isNull()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return Currency::fromVariant(v);
}
double dblVal(const QVariant& v)
{
    if (v.isNull()) return 0.0;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return parseNumber(v.toString(), &d) ? d : 0.0;
    }
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
}
QString plano(double v) { return CStr(v); }
QString plano(Currency c) { return CStr(c.toDouble()); }

// The grid's editors also take the form's keys (Enter, Escape) through its filter.
class ComaDelegate : public CellDelegate {
public:
    ComaDelegate(QObject* filter, QObject* parent) : CellDelegate(parent), m_filter(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* e = CellDelegate::createEditor(parent, o, i);
        if (e) e->installEventFilter(m_filter);
        return e;
    }

private:
    QObject* m_filter;
};

} // namespace

frmVentasCargarNotaPedido::frmVentasCargarNotaPedido(QWidget* parent) : frmVentasCargarNotaPedido(false, parent) {}

frmVentasCargarNotaPedido::frmVentasCargarNotaPedido(bool monedas, QWidget* parent)
    : QWidget(parent), m_monedas(monedas), ui(std::make_unique<Ui::frmVentasCargarNotaPedido>())
{
    ui->setupUi(this);
    if (m_monedas) {
        setObjectName(QStringLiteral("frmVentasCargarNotaPedidoMonedas"));
        setWindowTitle(QStringLiteral("Quelvorant - Nota de Pedido Venta - Moneda Extranjera"));
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdEliminar), static_cast<QWidget*>(ui->cboCliente),
                       static_cast<QWidget*>(ui->cboProd), static_cast<QWidget*>(ui->Command3),
                       static_cast<QWidget*>(ui->txtparcial), static_cast<QWidget*>(ui->txtselec),
                       static_cast<QWidget*>(ui->TXTPRECIOUDTO), static_cast<QWidget*>(ui->TXTPRECIOUIVA),
                       static_cast<QWidget*>(ui->txtCom), static_cast<QWidget*>(ui->claDate), static_cast<QWidget*>(ui->frmAviso)})
        w->setVisible(false);
    // The foreign-currency window: currency and rate on the line, totals per currency, the
    // surcharge where the peso window shows the bonus; no agreement banner, no advanced search.
    ui->w_lblRec->setVisible(m_monedas);
    ui->w_lblBon->setVisible(!m_monedas);
    ui->w_lblMoneda->setVisible(m_monedas);
    ui->w_lblCotiz->setVisible(m_monedas);
    ui->DataGrid1->setVisible(m_monedas);
    ui->cmdBuscaInteligencia->setVisible(!m_monedas);
    if (m_monedas) ui->frmAcuerdo->setVisible(false);

    ui->grdProductos->setItemDelegate(new ComaDelegate(this, ui->grdProductos));
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEnterAsTab(this);
    acopio::seguirBusquedaTecleada(ui->txtProd, ui->txtparcial, ui->txtselec);
    // Amounts and quantities that are not numbers are refused as the user leaves the box.
    markAmountBoxes(this, {"TXTCANT", "TXTPRECIOU", "TXTDTO", "txtRec", "TXTPRECIODTOBONIVA", "txtBoni", "txtCantidadEmpaque", "txtCantUnidad"});
    // The quantity takes whole units: a typed comma is refused with a word, never dropped.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->TXTCANT, [this] { return m_ProductoId; });

    auto on = [this](QPushButton* b, void (frmVentasCargarNotaPedido::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { runGuarded([this, f] { (this->*f)(); }); });
    };
    on(ui->cmdGuardar, &frmVentasCargarNotaPedido::cmdGuardar_Click);
    on(ui->cmdGuarSali, &frmVentasCargarNotaPedido::cmdGuarSali_Click);
    on(ui->Command1, &frmVentasCargarNotaPedido::Command1_Click);
    on(ui->cmdEliminar, &frmVentasCargarNotaPedido::cmdEliminar_Click);
    on(ui->cmdLimpiar, &frmVentasCargarNotaPedido::cmdLimpiar_Click);
    on(ui->Command4, &frmVentasCargarNotaPedido::Command4_Click);
    on(ui->Command5, &frmVentasCargarNotaPedido::Command5_Click);
    on(ui->Command13, &frmVentasCargarNotaPedido::buscarCliente);
    on(ui->Command2, &frmVentasCargarNotaPedido::Command2_Click);
    on(ui->Command6, &frmVentasCargarNotaPedido::Command6_Click);
    on(ui->cmdAgrContac, &frmVentasCargarNotaPedido::cmdAgrContac_Click);
    on(ui->cmdBuscaInteligencia, &frmVentasCargarNotaPedido::cmdBuscaInteligencia_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdDate, &QPushButton::clicked, this, [this] { ui->claDate->setVisible(!ui->claDate->isVisible()); });
    connect(ui->claDate, &QCalendarWidget::clicked, this, [this] { claDate_Click(); });
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { if (!m_cargandoLista) runGuarded([this] { cboCliente_Tomar(false); }); },
                   [this] { soltarCliente(); });
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboProd_Click(); });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { cboProd_DblClick(); }); });
    connect(ui->cboLista, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboLista_Click(); });
    });
    connect(ui->cboMoneda, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboMoneda_Click(); });
    });
    connect(ui->grdProductos, &QTableView::doubleClicked, this, [this] { runGuarded([this] { grdProductos_DblClick(); }); });
    connect(ui->grdProductos, &QTableView::clicked, this, [this] { ui->cboProd->setVisible(false); });
}

frmVentasCargarNotaPedido::~frmVentasCargarNotaPedido() = default;

int frmVentasCargarNotaPedido::decimales() const { return SessionSettings().CANT_DECIMALES; }

void frmVentasCargarNotaPedido::enfocar(QWidget* w)
{
    if (w && w->isEnabled()) w->setFocus();
}

QList<Currency> frmVentasCargarNotaPedido::alicuotas(int productoId)
{
    QList<Currency> out;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {productoId, 1});
    for (int r = 0; r < rs.RecordCount(); ++r) out << curVal(columna(rs, QStringLiteral("impAlicuota"), r));
    return out;
}

void frmVentasCargarNotaPedido::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    try {
        initForm();
    } catch (const Error& err) {
        showError(err.number(), err.description());
        // A stored order that can no longer be read leaves nothing to edit or delete.
        if (vAccion == 2 || vAccion == 3) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void frmVentasCargarNotaPedido::closeEvent(QCloseEvent* e)
{
    // The grid layout is shared by the peso and the foreign-currency windows.
    if (ui->grdProductos->model()) {
        QSettings s(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
        s.setValue(QStringLiteral("ConfigGrillas/ProductosNotaVenta"), MainFunctions().getDataGridConfig(ui->grdProductos));
    }
    QWidget::closeEvent(e);
}

void frmVentasCargarNotaPedido::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (vAccion == 3) enfocar(ui->cmdEliminar);
    else if (vAccion == 2) enfocar(ui->txtCod);
}

// --- Opening ------------------------------------------------------------------------------------

void frmVentasCargarNotaPedido::initForm()
{
    auto& mf = MainFunctions();
    applyUserSkin(this);
    onLoad = true;
    m_pedido = std::make_unique<clsAppVentasNotaPedido>();
    if (!m_monedas) m_pedido->odvMoneda = 0;
    m_cliente = std::make_unique<clsAppClientesClientes>();
    const QDate hoy = QDate::currentDate();
    ui->txtFecCrea->setText(formatDate(hoy));
    ui->claDate->setSelectedDate(hoy);
    ui->lbMensaje->clear();
    ui->txtProd->setEnabled(true);
    ui->txtCod->setEnabled(true);
    m_cargandoLista = true;
    mf.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    ui->cboVendedor->setCurrentIndex(-1);
    m_pedido->IniciaGrillaProductos(ui->grdProductos, m_monedas ? 1 : 0);
    bindGrilla();
    if (m_monedas) {
        m_pedido->IniciaRSTotalesMonedas();
        m_pedido->IniciaGrillaTotalesMonedas(ui->DataGrid1);
    }
    mf.llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    ui->cboTransporte->setCurrentIndex(-1);
    mf.llenacbo(ui->cboSucursal, QStringLiteral("getSucursales"));
    ui->cboSucursal->setCurrentIndex(-1);
    mf.setComboBox(ui->cboSucursal, CurrentSession().usuSucursal);
    ui->cboLista->clear();
    if (m_monedas) {
        mf.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
        ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
        ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
        m_pedido->odvMoneda = 1;
    }
    m_cargandoLista = false;
    if (m_monedas) cboMoneda_Click();
    ui->txtCredito->setText(QStringLiteral("0"));
    ui->txtCredito->setStyleSheet(QString());
    ui->frmAviso->setVisible(false);
    ui->Command6->setEnabled(false);
    vvTipoVta = 0;
    vAcuerdoId = 0;
    setEstadoAcuerdo();
    ui->TXTDTO->setText(QStringLiteral("0"));
    vModoRenglon = 1;
    ui->fraDatosCliente->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    for (QLineEdit* t : {ui->txtSubTotalTotal, ui->txtBonifTotal, ui->txtTotalTOTAL, ui->txtCom, ui->TXTCANT})
        t->setText(QStringLiteral("0"));
    ui->txtDireccion->clear();
    ui->txtLocalidad->clear();
    CANT_RENG_PEDIDO = mf.getCantRengPedido();
    m_ClienteID = -1;
    ui->Check1->setChecked(false);
    ui->frmoferta->setVisible(false);
    setEstadoEditarPrecio(false);
    pofpOfertaProductoId = 0;
    switch (vAccion) {
    case 1:
        ui->txtDate->setText(formatDate(hoy));
        ui->TXTTOTAL->setText(QStringLiteral("0"));
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        break;
    case 2:
    case 3: {
        if (vAccion == 2) m_cliente->loadOfertas(CurrentSession().usuVendedor, vProductosOferta);
        m_cargandoLista = true;
        struct Fin {
            bool& f;
            ~Fin() { f = false; }
        } fin{m_cargandoLista};
        m_pedido->setFormToEdit(intNotaPedidoId, ui->txtCodigo, ui->txtCliente, ui->cboVendedor, ui->cboSucursal, ui->txtDate,
                                ui->fraDatosCliente, ui->txtTotalTOTAL, ui->txtBoni, ui->txtSubTotalTotal, ui->cboTransporte,
                                ui->cboLista, ui->txtNota, ui->Check1);
        vListaId = MainFunctions().GetCboValor(ui->cboLista);
        m_cargandoLista = false;
        if (vAccion == 3) {
            for (QWidget* b : {ui->Command1, ui->cmdGuarSali, ui->cmdGuardar, ui->cmdLimpiar}) b->setVisible(false);
            ui->cmdEliminar->setVisible(true);
            break;
        }
        vAcuerdoId = m_pedido->acuAcuerdoId;
        setEstadoAcuerdo();
        m_ClienteID = CLng(ui->txtCodigo->text());
        ui->cmdGuarSali->setVisible(false);
        ui->frmProductos->setEnabled(true);
        validarCliente();
        mensajeRentabilidad();
        onLoad = false;
        setTotales();
        break;
    }
    default:
        break;
    }
}

// --- Keys and focus -----------------------------------------------------------------------------

bool frmVentasCargarNotaPedido::filtroNumerico(QObject* o, QKeyEvent* k)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box || k->text().isEmpty() || k->key() == Qt::Key_Backspace || k->text().at(0) < QLatin1Char(' ')) return false;
    QString ch = k->text();
    if (ch == QLatin1String(".")) ch = QStringLiteral(",");
    if (!IsNumeric(QStringLiteral("0") + box->text() + ch)) {
        QApplication::beep();
        return true;
    }
    if (ch != k->text()) {
        box->insert(ch);
        return true;
    }
    return false;
}

bool frmVentasCargarNotaPedido::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Grid editors read a typed point by the shared rule of their column (the decimal comma in
        // a decimal cell, a thousands point in a whole-number one): nothing of the form's own.
        if (o->parent() == ui->grdProductos->viewport()) return false;
        if (o == ui->grdProductos) {
            if (k->key() == Qt::Key_Escape) {
                runGuarded([this] { grdProductos_Esc(); });
                return true;
            }
            if (k->key() == Qt::Key_Delete) {
                runGuarded([this] { grdProductos_BeforeDelete(); });
                return true;
            }
            return false;
        }
        // The window sees every key first: the arrows move between the controls like Tab.
        if (qobject_cast<QLineEdit*>(o) && (k->key() == Qt::Key_Right || k->key() == Qt::Key_Left)) {
            if (o == ui->txtProd && k->key() == Qt::Key_Left) ui->cboProd->setVisible(false);
            focusNextPrevChild(k->key() == Qt::Key_Right);
            return false;
        }
        if (o == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                enfocar(ui->cmdGuardar);
                return true;
            }
            return !products::teclaDeCodigo(k);
        }
        if (o == ui->TXTPRECIOU || o == ui->TXTDTO || o == ui->txtRec || o == ui->TXTPRECIODTOBONIVA || o == ui->txtBoni)
            return filtroNumerico(o, k);
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            return true;
        }
        if (o == ui->txtCliente && k->key() == Qt::Key_Down && ui->cboCliente->isVisible()) {
            ui->cboCliente->setFocus();
            return true;
        }
        if (o == ui->cboCliente && !k->text().isEmpty()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) runGuarded([this] { cboCliente_Tomar(true); });
            ui->txtCliente->setFocus();
            return true;
        }
        if (o == ui->cboProd && !k->text().isEmpty()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) runGuarded([this] { cboProd_Enter(); });
            ui->txtProd->setFocus();
            return true;
        }
    } else if (t == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == ui->txtCodigo && k->key() == Qt::Key_F1) runGuarded([this] { buscarCliente(); });
        else if (o == ui->txtCod && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2)) runGuarded([this] { txtCod_Buscar(); });
        else if (o == ui->txtCodPrv) runGuarded([this] { txtCodPrv_KeyUp(); });
        else if (o == ui->txtProd) {
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            runGuarded([this, enter] { txtProd_KeyUp(enter); });
        }
    } else if (t == QEvent::FocusIn) {
        if (o == ui->TXTPRECIOU || o == ui->TXTPRECIODTOBONIVA) ui->cboProd->setVisible(false);
        if (auto* box = qobject_cast<QLineEdit*>(o); box && box->parent() != ui->grdProductos->viewport())
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (o == ui->txtProd) runGuarded([this] { txtProd_KeyUp(true); });
        else if (o == ui->cboProd) runGuarded([this] { cboProd_GotFocus(); });
        else if (o == ui->cboCliente && ui->cboCliente->count() > 0) ui->cboCliente->setCurrentRow(0);
    } else if (t == QEvent::FocusOut) {
        if (o == ui->txtCodigo) runGuarded([this] { txtCodigo_LostFocus(); });
        else if (o == ui->txtBoni) runGuarded([this] { txtBoni_LostFocus(); });
        else if (o == ui->txtCod) runGuarded([this] { txtCod_LostFocus(); });
        else if (o == ui->txtBarCode) runGuarded([this] { txtBarCode_LostFocus(); });
        else if (o == ui->cboProd) runGuarded([this] { cboProd_LostFocus(); });
        else if (o == ui->TXTCANT) runGuarded([this] { txtCant_LostFocus(); });
        else if (o == ui->TXTDTO) runGuarded([this] { TXTDTO_LostFocus(); });
        else if (o == ui->txtRec) runGuarded([this] { txtRec_LostFocus(); });
        else if (o == ui->TXTPRECIOU) runGuarded([this] { TXTPRECIOU_LostFocus(); });
        else if (o == ui->TXTPRECIODTOBONIVA) runGuarded([this] { TXTPRECIODTOBONIVA_LostFocus(); });
    }
    return QWidget::eventFilter(o, e);
}

// --- Header: customer and credit verdict ------------------------------------------------------------

void frmVentasCargarNotaPedido::txtCodigo_LostFocus()
{
    if (esClienteCargado(ui->txtCodigo->text(), m_ClienteID)) return;
    const QString text = ui->txtCodigo->text().trimmed();
    double n = 0;
    if (!parseNumber(text, &n) || n != std::floor(n) || n < 0 || n > 2147483647.0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_ClienteID = -1;
        ui->txtCliente->clear();
    } else {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {int(n)});
        if (rs.RecordCount() > 0) {
            ui->txtCliente->setText(columna(rs, QStringLiteral("cliNombre")).toString().trimmed());
            m_ClienteID = CLng(columna(rs, QStringLiteral("cliClienteId")));
        } else {
            m_ClienteID = -1;
            ui->txtCodigo->setText(QStringLiteral("0"));
            ui->txtCliente->clear();
        }
    }
    cargarDatosCliente();
}

void frmVentasCargarNotaPedido::buscarCliente()
{
    buscarClienteDesdeCajas(7, ui->txtCodigo, ui->txtCliente, [this](int id) {
        m_ClienteID = id;
        cargarDatosCliente();
    });
}

// The name typed over: no customer, and none of what its load chose (the name box keeps the typing).
void frmVentasCargarNotaPedido::soltarCliente()
{
    m_ClienteID = -1;
    m_cargandoLista = true;
    soltarDatosDelCliente({ui->cboVendedor, ui->cboTransporte}, {ui->cboLista}, {ui->txtDireccion, ui->txtLocalidad}, {ui->txtBoni});
    m_cargandoLista = false;
    vListaId = 0;
}

void frmVentasCargarNotaPedido::cboCliente_Tomar(bool ocultar)
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_ClienteID = -1;
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    ui->txtCodigo->setText(QString::number(id));
    ui->txtCliente->setText(it->text());
    m_ClienteID = id;
    if (ocultar) ui->cboCliente->setVisible(false);
    cargarDatosCliente();
}

void frmVentasCargarNotaPedido::cargarDatosCliente()
{
    auto& mf = MainFunctions();
    if (m_ClienteID == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_ClienteID});
    if (rs.RecordCount() > 0) {
        if (const QVariant v = columna(rs, QStringLiteral("cliNombre")); !v.isNull()) ui->txtCliente->setText(v.toString());
        // The seller box is locked: a customer without a seller on file, or with one not listed,
        // leaves it empty (the header is then not confirmed), never with the last customer's seller.
        mf.setComboBoxOrNone(ui->cboVendedor, columna(rs, QStringLiteral("venVendedorId")));
        const QVariant tra = columna(rs, QStringLiteral("traTransporteId"));
        if (tra.isNull()) ui->cboTransporte->setCurrentIndex(-1);
        else mf.setComboBox(ui->cboTransporte, CLng(tra));
        ui->txtDireccion->setText(columna(rs, QStringLiteral("cliDireccion")).toString());
        const QVariant loc = columna(rs, QStringLiteral("cliLocalidad"));
        ui->txtLocalidad->setText(loc.isNull() ? QString()
                                               : loc.toString().trimmed() + QStringLiteral(" - ")
                                                     + columna(rs, QStringLiteral("Provincia")).toString());
        m_cargandoLista = true;
        mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogosByCliIDVendId"),
                    QVariantList{m_ClienteID, CurrentSession().usuVendedor});
        ui->cboLista->setCurrentIndex(-1);
        const QVariant lista = columna(rs, QStringLiteral("cliListaPrecios"));
        if (!lista.isNull() && CLng(lista) != 0) {
            mf.setComboBox(ui->cboLista, CLng(lista));
            vListaId = CLng(lista);
        }
        m_cargandoLista = false;
    }
    const QVariant bonif = m_cliente->getBonif(m_ClienteID);
    ui->txtBoni->setText(!bonif.isValid() ? QString() : bonif.isNull() ? QStringLiteral("0") : CStr(bonif));
    ui->txtCodigo->setText(QString::number(m_ClienteID));
}

void frmVentasCargarNotaPedido::Command4_Click()
{
    auto& mf = MainFunctions();
    if (m_ClienteID <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return;
    if (!mf.ValidarCbo(ui->cboTransporte, QStringLiteral("transporte"))) return;
    if (!mf.ValidarCbo(ui->cboSucursal, QStringLiteral("Depósito"))) return;
    intEstadoId = 0;
    validarCliente();
    setNotasPedidoPendientes();
    ui->frmProductos->setEnabled(true);
    ui->fraDatosCliente->setEnabled(false);
    ui->TXTBON->setText(ui->txtBoni->text());
    ui->txtBonifTotal->setText(QStringLiteral("0"));
    m_pedido->odvBonif = Currency();
    enfocar(ui->txtCod);
    onLoad = false;
    m_cliente->loadOfertas(CurrentSession().usuVendedor, vProductosOferta);
}

void frmVentasCargarNotaPedido::validarCliente()
{
    m_cliente->load(m_ClienteID);
    ui->Command6->setEnabled(m_cliente->vTieneAcuerdoMarcos != 0);
    // The foreign-currency window checks the customer whatever the authorisation switch says.
    if (!m_monedas && !SessionSettings().BOOL_AUTORIZACION) return;
    QString mensaje;
    int motivo = 0;
    Currency credito;
    const bool habilitado = m_cliente->validarClienteHabilitado(mensaje, motivo, 0, credito);
    ui->txtCredito->setText(plano(credito));
    ui->txtCredito->setStyleSheet(credito < Currency() ? QStringLiteral("background-color: rgb(255, 0, 0);") : QString());
    if (habilitado) return;
    m_pedido->mavMotivoId = motivo;
    ui->lbMensaje->setText(mensaje);
    intEstadoId = 1;
}

void frmVentasCargarNotaPedido::setNotasPedidoPendientes()
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getQtyArticulosPendienteByCliId"), {m_ClienteID, 0});
    if (rs.RecordCount() > 0) ui->frmAviso->setVisible(dblVal(rs.at(0, 0)) > 0);
}

void frmVentasCargarNotaPedido::Command5_Click()
{
    if (m_ClienteID <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", m_ClienteID},
                                     {"strReportName", QStringLiteral("rptClientesFicha.rpt")},
                                     {"strFormCaption", QStringLiteral("Ficha de Cliente")}},
                                    WindowRegistry::Show::Modal);
}

void frmVentasCargarNotaPedido::claDate_Click()
{
    ui->txtDate->setText(formatDate(ui->claDate->selectedDate()));
    ui->claDate->setVisible(false);
}

void frmVentasCargarNotaPedido::txtBoni_LostFocus()
{
    // What is not a number was refused by the box's rule; a blank box reads 0.
    MainFunctions().setTxtNumber_LostFocus(ui->txtBoni);
    setTotales();
}

// --- Line product lookup ----------------------------------------------------------------------------

void frmVentasCargarNotaPedido::stockProducto()
{
    // "Stock" and "Disp." are the same branch stock: nothing reserves stock ("Res." stays 0).
    // Every road that takes a product (code, bar code, list, a line taken back) shows that
    // product's; a line without product shows none, never the previous product's.
    const QString stock = m_ProductoId > 0
                              ? plano(m_cliente->getStockByProdIDSucID(m_ProductoId, MainFunctions().GetCboValor(ui->cboSucursal)))
                              : QStringLiteral("0");
    ui->txtSockTotal->setText(stock);
    ui->txtCantDESC->setText(stock);
}

void frmVentasCargarNotaPedido::txtCod_LostFocus()
{
    if (ui->txtCod->text().isEmpty()) return;
    if (vAcuerdoId != 0) {
        const Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoByCodAcuerdoId"), {vAcuerdoId});
        // The product the line already holds: what the clerk typed over its figures stays.
        if (products::esProductoCargado(rs, m_ProductoId)) return;
        if (rs.RecordCount() > 0) {
            m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
            ui->txtProd->setText(columna(rs, QStringLiteral("prdNombre")).toString());
            ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
        } else {
            m_ProductoId = 0;
            ui->txtProd->clear();
            ui->TXTPRECIOU->setText(QStringLiteral("0"));
        }
        boolVieneBarcode = false;
    } else {
        const Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
        if (products::esProductoCargado(rs, m_ProductoId)) return;
        if (rs.RecordCount() == 0) {
            // A code that finds nothing leaves no product on the line.
            m_ProductoId = -1;
            ui->txtProd->clear();
            ui->TXTPRECIOU->setText(QStringLiteral("0"));
            ui->txtCom->setText(QStringLiteral("0"));
            stockProducto();
            return;
        }
        m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
        ui->txtProd->setText(columna(rs, QStringLiteral("prdNombre")).toString());
        ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
        ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
        boolVieneBarcode = false;
    }
    stockProducto();
    setPrecio();
    TXTPRECIOU_LostFocus();
}

void frmVentasCargarNotaPedido::txtCod_Buscar()
{
    if (ui->cboLista->currentIndex() < 0) {
        MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista"));
        return;
    }
    ui->txtCod->setText(stock::buscarProductoVenta(MainFunctions().GetCboValor(ui->cboLista), 3));
    ui->txtCod->setFocus();
}

void frmVentasCargarNotaPedido::cmdBuscaInteligencia_Click()
{
    stock::buscarProductoAvanzado(3, ui->txtCod);
}

void frmVentasCargarNotaPedido::txtBarCode_LostFocus()
{
    const QString text = ui->txtBarCode->text();
    if (text.isEmpty()) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {text});
    if (rs.RecordCount() > 0) {
        m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
        QVariant nombre = columna(rs, QStringLiteral("prdNombre"));
        QVariant codigo = columna(rs, QStringLiteral("codigo"));
        if (nombre.isNull() || codigo.isNull()) {
            const Recordset p = CallProcedureRecordset(QStringLiteral("getProductoById"), {m_ProductoId});
            if (nombre.isNull()) nombre = columna(p, QStringLiteral("prdNombre"));
            if (codigo.isNull()) codigo = columna(p, QStringLiteral("codigo"));
        }
        ui->txtProd->setText(nombre.toString());
        ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
        ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
        ui->txtCod->setText(codigo.toString());
        boolVieneBarcode = true;
        stockProducto();
        setPrecio();
        TXTPRECIOU_LostFocus();
    } else {
        // A bar code that finds nothing leaves no product on the line.
        m_ProductoId = -1;
        ui->txtProd->clear();
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
        ui->txtCom->setText(QStringLiteral("0"));
        stockProducto();
    }
    enfocar(ui->TXTCANT);
}

void frmVentasCargarNotaPedido::txtCodPrv_KeyUp()
{
    const QString text = ui->txtCodPrv->text();
    if (!OrderLineMath::buscaCodigoProveedor(text)) return;
    m_cargandoLista = true;
    if (vAcuerdoId != 0)
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAcuerdoId"), QVariantList{text, vAcuerdoId});
    else
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{text});
    m_cargandoLista = false;
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

void frmVentasCargarNotaPedido::txtProd_KeyUp(bool)
{
    QStringList w;
    if (!OrderLineMath::palabrasBusqueda(ui->txtProd->text(), &w)) {
        // Fewer than four characters search nothing; more than three words keep the list.
        if (ui->txtProd->text().trimmed().size() < 4) return;
    } else {
        m_cargandoLista = true;
        if (vAcuerdoId != 0)
            MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTresAcuerdoId"),
                                     QVariantList{0, w[0], w[1], w[2], vAcuerdoId});
        else
            MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTres"), QVariantList{0, w[0], w[1], w[2]});
        m_cargandoLista = false;
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

void frmVentasCargarNotaPedido::cboProd_GotFocus()
{
    bool ok = false;
    const int n = ui->txtselec->text().toInt(&ok);
    ui->cboProd->setCurrentRow(ok && n + 1 < ui->cboProd->count() ? n + 1 : 0);
}

void frmVentasCargarNotaPedido::cboProd_Click()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) {
        m_ProductoId = -1;
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(columna(rs, QStringLiteral("codigo")).toString()).trimmed());
    ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
    ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
    m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
    if (m_monedas) {
        vCurrentMonedaId = CLng(columna(rs, QStringLiteral("monMonedasId")));
        MainFunctions().setComboBoxConCero(ui->cboMoneda, vCurrentMonedaId);
    }
    boolVieneBarcode = false;
    stockProducto();
    setPrecio();
    TXTPRECIOU_LostFocus();
}

void frmVentasCargarNotaPedido::cboProd_DblClick()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(columna(rs, QStringLiteral("codigo")).toString()).trimmed());
    ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
    m_ProductoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
    ui->TXTPRECIOU->setText(plano(curVal(columna(rs, QStringLiteral("prdPrecio")))));
    stockProducto();
    if (ui->cboLista->currentIndex() >= 0)
        ui->TXTPRECIOU->setText(plano(m_cliente->getPreciosByLista(m_ProductoId, MainFunctions().GetCboValor(ui->cboLista))));
    TXTPRECIOU_LostFocus();
    ui->txtProd->setText(it->text());
    ui->cboProd->setVisible(false);
}

void frmVentasCargarNotaPedido::cboProd_Enter()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    ui->txtProd->setText(it->text());
    m_ProductoId = it->data(Qt::UserRole).toInt();
    ui->cboProd->setVisible(false);
}

void frmVentasCargarNotaPedido::cboProd_LostFocus()
{
    if (ui->cboProd->currentRow() >= 0) {
        ui->txtselec->setText(QString::number(ui->cboProd->currentRow()));
        cboProd_Enter();
    }
    enfocar(ui->TXTPRECIODTOBONIVA);
}

// --- Line pricing -----------------------------------------------------------------------------------

void frmVentasCargarNotaPedido::setEstadoEditarPrecio(bool pModifica)
{
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec, ui->TXTPRECIODTOBONIVA}) t->setReadOnly(pModifica);
}

void frmVentasCargarNotaPedido::setEstadoAcuerdo()
{
    const bool acuerdo = vAcuerdoId != 0;
    if (!m_monedas) ui->frmAcuerdo->setVisible(acuerdo);
    ui->Frame1->setVisible(!acuerdo);
    ui->cboLista->setEnabled(!acuerdo);
    setEstadoEditarPrecio(acuerdo);
    ui->Command3->setEnabled(!acuerdo);
    vvTipoVta = acuerdo ? 2 : 0;
    if (acuerdo) limpiarRenglon();
}

void frmVentasCargarNotaPedido::limpiarRenglon()
{
    for (QLineEdit* t : {ui->txtProd, ui->txtCod, ui->txtBarCode, ui->txtCodPrv}) {
        t->setEnabled(true);
        t->clear();
    }
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->txtCantDESC, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->txtRec, ui->TXTCANT})
        t->setText(QStringLiteral("0"));
    m_ProductoId = -1;
    vModoRenglon = 1;
}

void frmVentasCargarNotaPedido::setPrecio()
{
    auto& mf = MainFunctions();
    auto oferta = [this]() -> bool {
        if (!ui->Check1->isChecked()) return false;
        if (m_cliente->existeOfertaByProdId(m_ProductoId, vProductosOferta)) {
            Currency precio;
            int ofertaId = 0, lineaId = 0;
            m_cliente->getOfertaByVendIdProdId(CurrentSession().usuVendedor, m_ProductoId, precio, ofertaId, lineaId);
            pofpOfertaProductoId = lineaId;
            ui->TXTPRECIOU->setText(plano(precio));
            ui->lboferta->setText(QStringLiteral("OFERTA: $ ") + ui->TXTPRECIOU->text());
            ui->frmoferta->setVisible(true);
            setEstadoEditarPrecio(true);
            return true;
        }
        pofpOfertaProductoId = 0;
        ui->frmoferta->setVisible(false);
        setEstadoEditarPrecio(false);
        return false;
    };
    auto acuerdo = [this](Currency& precio, int& moneda, Currency& cotiza) {
        int lineaId = 0;
        Currency compra;
        m_cliente->getPreciosByAcuerdo(m_ProductoId, vAcuerdoId, precio, moneda, cotiza, lineaId, compra);
        pofpOfertaProductoId = lineaId;
        vPrecioCompra = compra;
    };
    if (!m_monedas) {
        ui->txtCom->setText(QStringLiteral("0"));
        if (vvTipoVta == 0) {
            if (oferta()) return;
            ui->TXTPRECIOU->setText(ui->cboLista->currentIndex() < 0
                                        ? QStringLiteral("0")
                                        : plano(m_cliente->getPreciosByLista(m_ProductoId, mf.GetCboValor(ui->cboLista))));
            ui->txtCom->setText(QStringLiteral("0"));
        } else if (vvTipoVta == 2) {
            Currency precio, cotiza;
            int moneda = 0;
            acuerdo(precio, moneda, cotiza);
            ui->TXTPRECIOU->setText(formatNumber(precio * cotiza, 2));
        }
        return;
    }
    if (vvTipoVta == 2) {
        // The agreed price is taken in the agreement's currency, with its rate, as it comes.
        Currency precio, cotiza;
        int moneda = 0;
        acuerdo(precio, moneda, cotiza);
        ui->TXTPRECIOU->setText(formatNumber(precio, 2));
        if (pofpOfertaProductoId != 0) {
            vCurrentMonedaId = moneda;
            m_cargandoLista = true;
            mf.setComboBoxConCero(ui->cboMoneda, moneda);
            m_cargandoLista = false;
            ui->txtCotiz->setText(cotiza.isZero() ? QStringLiteral("1") : plano(cotiza));
        }
        return;
    }
    if (oferta()) {
        vvTipoVta = 1;
        return;
    }
    pofpOfertaProductoId = 0;
    ui->frmoferta->setVisible(false);
    setEstadoEditarPrecio(false);
    vvTipoVta = 0;
    if (ui->cboLista->currentIndex() < 0) {
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
        return;
    }
    const Currency lista = m_cliente->getPreciosByLista(m_ProductoId, mf.GetCboValor(ui->cboLista));
    ui->TXTPRECIOU->setText(plano(lista));
    if (vCurrentMonedaId != 0) {
        Currency tasa = m_cliente->getCotizByProdId(m_ProductoId);
        if (tasa.isZero()) tasa = Currency(1);
        ui->TXTPRECIOU->setText(formatNumber(lista.toDouble() / tasa.toDouble(), 2));
    }
}

void frmVentasCargarNotaPedido::calcularPrecioRenglon()
{
    if (ui->TXTCANT->text().isEmpty()) ui->TXTCANT->setText(QStringLiteral("0"));
    if (m_monedas && ui->TXTBON->text().isEmpty()) ui->TXTBON->setText(QStringLiteral("0"));
    if (m_ProductoId == -1) return;
    if (ui->TXTPRECIOU->text().isEmpty()) ui->TXTPRECIOU->setText(QStringLiteral("0"));
    if (ui->txtRec->text().isEmpty()) ui->txtRec->setText(QStringLiteral("0"));
    const int d = decimales();
    const auto c = OrderLineMath::cadena(cur(ui->TXTPRECIOU), cur(ui->TXTDTO), cur(ui->TXTBON), cur(ui->txtRec),
                                         dbl(ui->TXTCANT), alicuotas(m_ProductoId), d);
    ui->TXTPRECIOUDTO->setText(plano(c.puDto));
    ui->TXTPRECIOUIVA->setText(formatNumber(c.puImp, d));
    ui->TXTPRECIODTOBONIVA->setText(ui->TXTPRECIOUIVA->text());
    ui->TXTSUBTOTAL->setText(plano(c.subTotal));
    ui->TXTTOTAL->setText(formatNumber(c.total, d));
}

void frmVentasCargarNotaPedido::txtCant_LostFocus()
{
    double q = 0;
    if (!parseNumber(ui->TXTCANT->text(), &q) || q <= 0) ui->TXTCANT->setText(QStringLiteral("1"));
    calcularPrecioRenglon();
}

void frmVentasCargarNotaPedido::TXTDTO_LostFocus()
{
    double v = 0;
    if (!parseNumber(ui->TXTDTO->text(), &v)) ui->TXTDTO->setText(QStringLiteral("0"));
    else if (v > 10) ui->TXTDTO->setText(QStringLiteral("10"));
    calcularPrecioRenglon();
}

void frmVentasCargarNotaPedido::txtRec_LostFocus()
{
    double v = 0;
    if (!parseNumber(ui->txtRec->text(), &v) || v < 0) ui->txtRec->setText(QStringLiteral("0"));
    calcularPrecioRenglon();
}

void frmVentasCargarNotaPedido::TXTPRECIOU_LostFocus()
{
    if (!IsNumeric(ui->TXTPRECIOU->text())) ui->TXTPRECIOU->setText(QStringLiteral("0"));
    if (m_ProductoId != -1) calcularPrecioRenglon();
}

void frmVentasCargarNotaPedido::TXTPRECIODTOBONIVA_LostFocus()
{
    const int d = decimales();
    Currency final;
    Currency unitario;
    if (m_ProductoId != -1 && parseAmount(ui->TXTPRECIODTOBONIVA->text(), &final))
        unitario = OrderLineMath::precioDesdeFinal(final, cur(ui->TXTDTO), cur(ui->TXTBON), cur(ui->txtRec),
                                                   alicuotas(m_ProductoId), d, cur(ui->TXTPRECIOU));
    ui->TXTPRECIOU->setText(formatNumber(unitario, d));
    TXTPRECIOU_LostFocus();
}

void frmVentasCargarNotaPedido::cboLista_Click()
{
    auto& mf = MainFunctions();
    const int id = mf.GetCboValor(ui->cboLista);
    if (onLoad || id == 0 || id == vListaId) return;
    if (MsgBox(QStringLiteral("Desea cambiar la lista de precios?"), vbYesNo | vbQuestion) == vbNo) {
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        return;
    }
    RecordsetPtr totales = m_pedido->rsTotalesMonedas;
    if (m_monedas) m_pedido->IniciaRSTotalesMonedas();
    const bool cambiada = m_pedido->cambiarLista(id);
    if (m_monedas) {
        // A refused change leaves every line, and so its currency totals, as they were.
        if (!cambiada) m_pedido->rsTotalesMonedas = totales;
        m_pedido->IniciaGrillaTotalesMonedas(ui->DataGrid1);
    }
    if (!cambiada) {
        m_cargandoLista = true;
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        m_cargandoLista = false;
        return;
    }
    vListaId = id;
    for (QLineEdit* t : {ui->txtProd, ui->txtCod, ui->txtBarCode, ui->txtCodPrv}) {
        t->setEnabled(true);
        t->clear();
    }
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->TXTCANT}) t->setText(QStringLiteral("0"));
    m_ProductoId = -1;
    vModoRenglon = 1;
    mensajeRentabilidad();
    setTotales();
    ui->txtProd->setText(ui->txtparcial->text());
}

void frmVentasCargarNotaPedido::Command6_Click()
{
    if (m_pedido->getProductosCount() != 0
        && MsgBox(QStringLiteral("Desea cargar un acuerdo marco?\rEsta accion reestablecera el presupuesto a cero"),
                  vbYesNo | vbQuestion) == vbNo)
        return;
    vAcuerdoId = 0;
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmProveedorAcuerdoMarcoListar"));
    if (w) {
        w->setProperty("vCliId", m_ClienteID);
        w->setProperty("vAccion", 15);
        WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
        if (w) {
            vAcuerdoId = w->property("vAcuerdoId").toInt();
            delete w;
        }
    }
    m_pedido->IniciaGrillaProductos(ui->grdProductos, m_monedas ? 1 : 0);
    bindGrilla();
    if (m_monedas) {
        m_pedido->IniciaRSTotalesMonedas();
        m_pedido->IniciaGrillaTotalesMonedas(ui->DataGrid1);
    }
    setTotales();
    setEstadoAcuerdo();
    enfocar(ui->txtCod);
}

void frmVentasCargarNotaPedido::cboMoneda_Click()
{
    if (ui->cboMoneda->currentIndex() < 0) return;
    const Currency cotiz = MainFunctions().getCotizOficial(ui->cboMoneda->currentData().toInt());
    ui->txtCotiz->setText(cotiz.isZero() ? QStringLiteral("1") : plano(cotiz));
}

// --- Lines grid and totals ----------------------------------------------------------------------

void frmVentasCargarNotaPedido::bindGrilla()
{
    DocumentGridModel* m = m_pedido->productosModel();
    if (!m) return;
    m->setCommitCheck([this](int row, const QString& field, const QVariant& v) {
        return grdProductos_BeforeColUpdate(row, field, v);
    });
    connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& field) {
        runGuarded([&] { grdProductos_AfterColUpdate(row, field); });
    });
}

void frmVentasCargarNotaPedido::mensajeRentabilidad()
{
    ui->ldMsjRenta->setText(m_pedido->getRentabilidadSuperada() ? QString() : kRentabilidad);
}

void frmVentasCargarNotaPedido::setTotales()
{
    const QString fmt = sessionAmountFormat();
    double sub = m_pedido->odvSubTotal;
    double monto = m_pedido->odvMonto;
    if (m_monedas) {
        m_pedido->calcularSubTotalesShow();
        sub = m_pedido->odvSubTotalShow;
        monto = m_pedido->odvMontoShow;
        if (auto* t = qobject_cast<DocumentGridModel*>(ui->DataGrid1->model())) t->refresh();
    }
    ui->txtSubTotalTotal->setText(Format(sub, fmt));
    ui->txtTotalTOTAL->setText(Format(OrderLineMath::totalConBonif(monto, m_pedido->odvBonif), fmt));
}

void frmVentasCargarNotaPedido::cmdAgrContac_Click()
{
    auto& mf = MainFunctions();
    // A full order takes no new line; a line taken for editing may still be replaced.
    if (vModoRenglon == 1 && m_pedido->getProductosCount() >= CANT_RENG_PEDIDO) {
        MsgBox(QStringLiteral("No se pueden cargar mas productos en esta factura, genere una nueva factura"), vbInformation);
        return;
    }
    if (m_ProductoId == -1) return;
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una lista"), vbCritical);
        return;
    }
    if (!mf.ValidarTxt(ui->TXTCANT, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->TXTCANT)) return;
    if (cur(ui->TXTCANT) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        enfocar(ui->TXTCANT);
        return;
    }
    if (cur(ui->TXTPRECIOU) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        enfocar(ui->TXTPRECIOU);
        return;
    }
    // One line per product: a replaced line may keep its own product but not take another line's.
    if ((vModoRenglon == 1 || m_ProductoId != vRenglonId) && m_pedido->getExistProducById(m_ProductoId)) {
        MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
        return;
    }
    // The line is what its boxes hold now, worked out again by the line's one computation: never
    // the amounts an earlier step left (a refused entry runs no leave step).
    calcularPrecioRenglon();
    if (cur(ui->TXTTOTAL) <= Currency()) {
        MsgBox(QStringLiteral("Precio total debe ser mayor a 0"), vbInformation);
        enfocar(ui->TXTPRECIOU);
        return;
    }
    const int lista = mf.GetCboValor(ui->cboLista);
    int monedaId = 0;
    QString moneda;
    Currency cotiz;
    if (m_monedas) {
        monedaId = ui->cboMoneda->currentData().toInt();
        moneda = ui->cboMoneda->currentText();
        cotiz = cur(ui->txtCotiz);
    }
    if (vModoRenglon == 1) {
        m_pedido->addProducto(m_ProductoId, ui->txtCod->text(), cur(ui->TXTPRECIOU), cur(ui->TXTDTO), cur(ui->TXTBON),
                              cur(ui->txtRec), cur(ui->TXTPRECIOUDTO), cur(ui->TXTPRECIOUIVA), cur(ui->txtCom), dbl(ui->TXTCANT),
                              cur(ui->TXTSUBTOTAL), cur(ui->TXTTOTAL), pofpOfertaProductoId, 0, 0, m_ClienteID, 1, lista,
                              Currency(), Currency(), monedaId, moneda, cotiz);
        if (m_monedas) {
            const Currency sub = Currency::fromDouble(dbl(ui->TXTSUBTOTAL));
            const Currency total = Currency::fromDouble(dbl(ui->TXTTOTAL));
            m_pedido->addSubTotalMoneda(monedaId, moneda, sub, Currency::fromDouble(dbl(ui->TXTTOTAL) - dbl(ui->TXTSUBTOTAL)),
                                        total);
        }
    } else {
        if (!m_monedas) {
            moneda = QStringLiteral("PESOS");
            cotiz = Currency(1);
        }
        m_pedido->updateRenglon(vRenglonId, m_ProductoId, ui->txtCod->text(), cur(ui->TXTPRECIOU), cur(ui->TXTDTO),
                                cur(ui->TXTBON), cur(ui->txtRec), cur(ui->TXTPRECIOUDTO), cur(ui->TXTPRECIOUIVA),
                                cur(ui->txtCom), dbl(ui->TXTCANT), cur(ui->TXTSUBTOTAL), cur(ui->TXTTOTAL), lista,
                                pofpOfertaProductoId, monedaId, moneda, cotiz);
        ui->txtProd->setEnabled(true);
        ui->txtCod->setEnabled(true);
        vModoRenglon = 1;
    }
    ui->txtCod->clear();
    ui->txtBarCode->clear();
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    ui->TXTPRECIOU->clear();
    ui->txtProd->clear();
    ui->txtCodPrv->clear();
    ui->txtCantDESC->setText(QStringLiteral("0"));
    ui->txtSockTotal->setText(QStringLiteral("0"));
    QWidget* siguiente = boolVieneBarcode ? static_cast<QWidget*>(ui->txtBarCode) : static_cast<QWidget*>(ui->txtCod);
    for (QLineEdit* t : {ui->TXTCANT, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->txtRec, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->txtCom})
        t->setText(QStringLiteral("0"));
    setTotales();
    m_ProductoId = 0;
    ui->frmoferta->setVisible(false);
    setEstadoEditarPrecio(vvTipoVta == 2);
    pofpOfertaProductoId = 0;
    mensajeRentabilidad();
    ui->txtProd->setText(ui->txtparcial->text());
    enfocar(siguiente);
}

void frmVentasCargarNotaPedido::grdProductos_DblClick()
{
    const Recordset& rs = *m_pedido->rsProductos;
    const int r = ui->grdProductos->currentIndex().row();
    if (r < 0 || r >= rs.RecordCount()) return;
    m_pedido->rsProductos->Move(r);
    vModoRenglon = 2;
    m_pedido->setRenglonEdit(ui->txtProd, ui->txtCod, ui->TXTPRECIOU, ui->TXTDTO, ui->TXTBON, ui->TXTPRECIODTOBONIVA,
                             ui->TXTPRECIOUIVA, ui->TXTCANT, ui->TXTSUBTOTAL, ui->TXTTOTAL, vRenglonId);
    m_ProductoId = vRenglonId;
    if (m_monedas) vCurrentMonedaId = CLng(columna(rs, QStringLiteral("monMonedasId"), r));
    stockProducto();
    enfocar(ui->txtCod);
    // setPrecio looks the offer up again when offers are enabled, then prices from the list or
    // the agreement: the entry area shows today's price, not the one stored in the line.
    setPrecio();
}

void frmVentasCargarNotaPedido::grdProductos_Esc()
{
    ui->txtCod->clear();
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    ui->TXTPRECIOU->clear();
    ui->txtProd->clear();
    ui->txtCodPrv->clear();
    enfocar(ui->txtCod);
    for (QLineEdit* t : {ui->TXTCANT, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->txtCom})
        t->setText(QStringLiteral("0"));
    vRenglonId = 0;
    m_ProductoId = 0;
    vModoRenglon = 1;
}

bool frmVentasCargarNotaPedido::grdProductos_BeforeColUpdate(int row, const QString& field, const QVariant& value)
{
    const Recordset& rs = *m_pedido->rsProductos;
    oldCantidad = Currency::fromDouble(dblVal(columna(rs, QStringLiteral("Cantidad"), row)));
    Q_UNUSED(field);
    // Lines priced by an offer or an agreement keep their values.
    if (dblVal(columna(rs, QStringLiteral("ofpOfertaProductoId"), row)) != 0) return false;
    // A value that is not a number is refused with a message and leaves the cell, and the line's
    // amounts, as they were.
    if (field == QLatin1String("Moneda") || isNumberValue(value)) return true;
    double d = 0;
    return acceptNumber(value.toString(), &d, field);
}

void frmVentasCargarNotaPedido::grdProductos_AfterColUpdate(int row, const QString& field)
{
    static const QStringList recalculan = {QStringLiteral("Precio U"), QStringLiteral("Dto."), QStringLiteral("Cantidad"),
                                           QStringLiteral("Rec.")};
    Recordset& rs = *m_pedido->rsProductos;
    auto celda = [&](const char* f) { return columna(rs, QLatin1String(f), row); };
    auto poner = [&](const char* f, const QVariant& v) { rs.setAt(row, rs.fieldIndex(QLatin1String(f)), v); };
    // The cell takes the product's quantity as the entry box does (a cable by the metre keeps 3,5;
    // whole units refused a fraction in words before it got here).
    if (field == QLatin1String("Cantidad"))
        poner("Cantidad", OrderLineMath::cantidadGrilla(dblVal(celda("Cantidad")),
                                                        reglaCantidadProducto(CLng(celda("ID"))) & NumberWhole));
    if (!recalculan.contains(field)) return;
    if (oldCantidad.isZero()) oldCantidad = Currency::fromDouble(dblVal(celda("Cantidad")));
    const Currency oldSub = curVal(celda("Sub. Total"));
    const Currency oldTotal = curVal(celda("TOTAL"));
    const Currency compra = curVal(celda("PrecioCompra"));
    const int monId = int(dblVal(celda("monMonedasId")));
    m_pedido->odvMonto = roundAmount(m_pedido->odvMonto - oldTotal.toDouble(), 2);
    m_pedido->odvSubTotal = roundAmount(m_pedido->odvSubTotal - oldSub.toDouble(), 2);
    m_pedido->dblMontoCompra = m_pedido->dblMontoCompra - compra * oldCantidad;
    if (m_monedas) m_pedido->delSubTotalMoneda(monId, QString(), oldSub, oldTotal - oldSub, oldTotal);
    const double cant = dblVal(celda("Cantidad"));
    const auto n = OrderLineMath::renglonGrilla(curVal(celda("Precio U")), curVal(celda("Dto.")), curVal(celda("Bon.")),
                                                curVal(celda("Rec.")), cant, alicuotas(CLng(celda("ID"))), decimales());
    poner("PU C/Dto.", QVariant::fromValue(n.puDto));
    poner("PU C/Imp", QVariant::fromValue(n.puImp));
    poner("Sub. Total", n.subTotal);
    poner("TOTAL", QVariant::fromValue(n.total));
    m_pedido->odvMonto = roundAmount(m_pedido->odvMonto + n.total.toDouble(), 2);
    m_pedido->odvSubTotal = roundAmount(m_pedido->odvSubTotal + n.subTotal, 2);
    m_pedido->dblMontoCompra = m_pedido->dblMontoCompra + compra * Currency::fromDouble(cant);
    if (m_monedas) {
        const Currency sub = Currency::fromDouble(n.subTotal);
        m_pedido->addSubTotalMoneda(monId, QString(), sub, n.total - sub, n.total);
    }
    if (DocumentGridModel* m = m_pedido->productosModel()) m->refresh();
    setTotales();
    mensajeRentabilidad();
    oldCantidad = Currency();
}

void frmVentasCargarNotaPedido::grdProductos_BeforeDelete()
{
    Recordset& rs = *m_pedido->rsProductos;
    const int r = ui->grdProductos->currentIndex().row();
    if (r < 0 || r >= rs.RecordCount()) return;
    rs.Move(r);
    const Currency sub = curVal(columna(rs, QStringLiteral("Sub. Total"), r));
    const Currency total = curVal(columna(rs, QStringLiteral("TOTAL"), r));
    const QVariant mon = columna(rs, QStringLiteral("monMonedasId"), r);
    m_pedido->delProducto();
    ui->TXTTOTAL->setText(plano(m_pedido->odvMonto));
    if (m_monedas) m_pedido->delSubTotalMoneda(mon.isNull() ? 0 : CLng(mon), QString(), sub, total - sub, total);
    rs.removeRow(r);
    if (DocumentGridModel* m = m_pedido->productosModel()) m->refresh();
    setTotales();
    mensajeRentabilidad();
}

// --- Save, print and delete ---------------------------------------------------------------------------

bool frmVentasCargarNotaPedido::guardar()
{
    auto& mf = MainFunctions();
    if (m_ClienteID == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return false;
    }
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return false;
    if (!mf.ValidarCbo(ui->cboTransporte, QStringLiteral("transporte"))) return false;
    const int lista = ui->cboLista->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboLista);
    if (m_pedido->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al pedido"), vbInformation);
        return false;
    }
    if (vAccion != 1 && vAccion != 2) return false;
    QDate entrega;
    if (vAccion == 1 && !readDateBox(ui->txtDate, &entrega)) return false;
    const int estadoAntes = intEstadoId;
    const int motivoAntes = m_pedido->mavMotivoId;
    const bool onLoadAntes = onLoad;
    if (intEstadoId == 0 && !m_pedido->getRentabilidadSuperada()) {
        m_pedido->mavMotivoId = 5;
        intEstadoId = 2;
    }
    if (intEstadoId != 0) {
        reports::NoteRequest req;
        req.origin = 4;
        req.opener = this;
        strNotaLog = reports::askNote(req).strMsg;
    }
    onLoad = true;
    SavingButtons saving{ui->cmdGuardar};
    int rta = 0;
    try {
        rta = withWaitCursor([&] {
            if (vAccion != 1)
                return m_pedido->updateNotaPedido(intNotaPedidoId, dbl(ui->txtBoni), m_pedido->odvSubTotal,
                                                  ui->txtNota->text(), intEstadoId, strNotaLog, lista);
            return m_pedido->addNotaPedido(mf.GetCboValor(ui->cboVendedor), m_ClienteID, entrega, cur(ui->txtBoni),
                                           Currency::fromDouble(m_pedido->odvSubTotal), mf.GetCboValor(ui->cboTransporte),
                                           ui->txtNota->text(), lista, intEstadoId, strNotaLog, 0,
                                           mf.GetCboValor(ui->cboSucursal), ui->Check1->isChecked() ? 1 : 0, vAcuerdoId,
                                           m_monedas ? 1 : 0);
        });
    } catch (...) {
        rta = 0;
        intEstadoId = estadoAntes;
        m_pedido->mavMotivoId = motivoAntes;
        onLoad = onLoadAntes;
        throw;
    }
    if (rta <= 0) {
        // Nothing was stored: the window keeps the order as entered, to be saved again.
        if (rta == 0)
            MsgBox(vAccion == 1 ? QStringLiteral("Error al cargar la nota de pedido")
                                : QStringLiteral("Error al editar la nota de pedido"),
                   vbCritical);
        intEstadoId = estadoAntes;
        m_pedido->mavMotivoId = motivoAntes;
        onLoad = onLoadAntes;
        return false;
    }
    intNotaPedidoId = rta;
    MsgBox(vAccion == 2 ? QStringLiteral("Se guardaron los cambios de la nota de pedido número %1").arg(rta)
                        : QStringLiteral("Se guardó la nota de pedido número %1").arg(rta),
           vbInformation);
    if (vAccion == 1) {
        strNotaLog.clear();
        ui->ldMsjRenta->clear();
        mf.LimpiaCtlForm(this);
        // The set-up starts a new order before it reads its lists again.
        runAfterSave(QStringLiteral("la nota de pedido número %1").arg(rta), [&] { initForm(); });
        enfocar(ui->txtCodigo);
    } else {
        close();
    }
    return true;
}

void frmVentasCargarNotaPedido::cmdGuardar_Click() { guardar(); }

void frmVentasCargarNotaPedido::cmdGuarSali_Click()
{
    SavingButtons saving{ui->cmdGuarSali};
    if (guardar()) close();
}

void frmVentasCargarNotaPedido::Command1_Click()
{
    SavingButtons saving{ui->Command1};
    const bool ok = guardar();
    const int id = intNotaPedidoId;
    if (ok) {
        WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                        {{"pasarParametros", id},
                                         {"strReportName", QStringLiteral("rptVentasOrdenDeVenta.rpt")},
                                         {"strDocumento", 4},
                                         {"strFormCaption", QStringLiteral("Nota de Pedido")},
                                         {"cmdImprimir", true, WindowSetting::ShowControl}},
                                        WindowRegistry::Show::Modal);
    }
}

void frmVentasCargarNotaPedido::cmdEliminar_Click()
{
    if (m_pedido->deleteNotaPedido(intNotaPedidoId))
        MsgBox(QStringLiteral("Se ha eliminado la nota de pedido"), vbInformation);
    close();
}

void frmVentasCargarNotaPedido::Command2_Click()
{
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasImportarNotaPedido"));
    intIdImportado = 0;
    if (w) {
        WindowRegistry::applySettings(w, {{"pMonedaId", m_monedas ? 1 : 0}, {"intId", m_ClienteID}});
        WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
        if (w) {
            intIdImportado = w->property("intIdImportado").toInt();
            delete w;
        }
    }
    if (intIdImportado != 0) {
        if (!m_pedido->validarListaUsuario(intIdImportado)) {
            MsgBox(QStringLiteral("NO TIENE PERMISOS SOBRE LA LISTA DEL PEDIDO A IMPORTAR"), vbCritical);
        } else {
            m_pedido->importarNotaPedido(intIdImportado, m_ClienteID);
            if (DocumentGridModel* m = m_pedido->productosModel()) m->refresh();
            ui->TXTTOTAL->setText(plano(m_pedido->odvMonto));
            setTotales();
        }
    }
    setNotasPedidoPendientes();
    mensajeRentabilidad();
}

void frmVentasCargarNotaPedido::cmdLimpiar_Click()
{
    initForm();
    if (vAccion == 1) enfocar(ui->txtCodigo);
}

} // namespace qv
