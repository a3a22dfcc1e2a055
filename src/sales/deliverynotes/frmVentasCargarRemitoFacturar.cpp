#include "sales/deliverynotes/frmVentasCargarRemitoFacturar.h"
#include "products/clsAppStock.h"
#include "sales/orders/LetrasCliente.h"
#include "ui_frmVentasCargarRemitoFacturar.h"
#include "products/ProductCode.h"

#include "core/SavingButtons.h"
#include "core/CantidadProducto.h"
#include "core/Error.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "sales/stockpile/StockpileCommon.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/orders/entry/OrderLineMath.h"
#include "stock/ProductSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QShowEvent>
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
Currency curVal(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return Currency::fromVariant(v);
}
QString plano(Currency c) { return CStr(QVariant::fromValue(c)); }
int decimales() { return SessionSettings().CANT_DECIMALES; }
// A price in the entry row, in the amount format ("1.364,19"), as the grid and totals show it.
QString precio(Currency c) { return formatNumber(c, decimales()); }
Currency R(Currency c) { return roundAmount(c, decimales()); }

} // namespace

frmVentasCargarRemitoFacturar::frmVentasCargarRemitoFacturar(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasCargarRemitoFacturar>())
{
    ui->setupUi(this);
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdEliminar), static_cast<QWidget*>(ui->cboCliente),
                       static_cast<QWidget*>(ui->cboProd), static_cast<QWidget*>(ui->frmoferta)})
        w->setVisible(false);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEnterAsTab(this);
    acopio::seguirBusquedaTecleada(ui->txtProd, ui->txtparcial, ui->txtselec);
    markAmountBoxes(this, {"TXTPRECIOU", "TXTDTO", "txtRec", "TXTPRECIODTOBONIVA"});
    // A quantity is typed in whole units: "2.5" and "2,5" are refused in words, "1.000" is a thousand.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCant, [this] { return m_productoId; });

    auto on = [this](QPushButton* b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] { runGuarded([this, f] { (this->*f)(); }); });
    };
    on(ui->Command4, &frmVentasCargarRemitoFacturar::Command4_Click);
    on(ui->Command1, &frmVentasCargarRemitoFacturar::Command1_Click);
    on(ui->cmdEliminar, &frmVentasCargarRemitoFacturar::cmdEliminar_Click);
    on(ui->cmdAgrContac, &frmVentasCargarRemitoFacturar::cmdAgrContac_Click);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            initForm();
            enfocar(ui->txtCodigo);
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->Command13, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            buscarClienteDesdeCajas(7, ui->txtCodigo, ui->txtCliente, [this](int id) {
                m_clienteId = id;
                cargarDatosCliente();
            });
        });
    });
    connect(ui->Command5, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (m_clienteId <= 0) {
                MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
                return;
            }
            WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                            {{"pasarParametros", m_clienteId},
                                             {"strReportName", QStringLiteral("rptClientesFicha.rpt")},
                                             {"strFormCaption", QStringLiteral("Ficha de Cliente")}},
                                            WindowRegistry::Show::Modal);
        });
    });
    // The name box: the list takes the customer its selection reaches; the name typed over, the
    // window has no customer until one is taken.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        m_clienteId = it->data(Qt::UserRole).toInt();
        ui->txtCodigo->setText(QString::number(m_clienteId));
        ui->txtCliente->setText(it->text());
        cargarDatosCliente();
    }, [this] { soltarCliente(); });
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboProd_Click(); });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { cboProd_DblClick(); }); });
    connect(ui->cboLista, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_cargandoLista) runGuarded([this] { cboLista_Click(); });
    });
    connect(ui->grdProductos, &QTableView::doubleClicked, this, [this] { runGuarded([this] { grdProductos_DblClick(); }); });
    // F1 or F2 in the code box: the product search with the chosen list's prices.
    stock::attachProductSearchKeys(ui->txtCod, [this] {
        if (!MainFunctions().ValidarCbo(ui->cboLista, QStringLiteral("Lista"))) return -1;
        return MainFunctions().GetCboValor(ui->cboLista);
    }, 3);
    // Escape to Guardar; Tab, like Enter, leaves the box and loads the code.
    stock::attachProductCodeKeys(ui->txtCod, ui->cmdGuardar);
    connect(ui->cmdBuscaInteligencia, &QPushButton::clicked, this,
            [this] { runGuarded([this] { stock::buscarProductoAvanzado(3, ui->txtCod); }); });
}

frmVentasCargarRemitoFacturar::~frmVentasCargarRemitoFacturar() = default;

void frmVentasCargarRemitoFacturar::enfocar(QWidget* w)
{
    if (w && w->isEnabled()) w->setFocus();
}

void frmVentasCargarRemitoFacturar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarRemitoFacturar::closeEvent(QCloseEvent* e)
{
    if (ui->grdProductos->model()) {
        QSettings s(QStringLiteral("Quelvorant"), QStringLiteral("Quelvorant"));
        s.setValue(QStringLiteral("ConfigGrillas/ProductosNotaVenta"), MainFunctions().getDataGridConfig(ui->grdProductos));
    }
    QWidget::closeEvent(e);
}

bool frmVentasCargarRemitoFacturar::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == ui->grdProductos) {
            if (k->key() == Qt::Key_Escape) {
                runGuarded([this] { grdProductos_Esc(); });
                return true;
            }
            if (k->key() == Qt::Key_Delete && vAccion != 3) {
                runGuarded([this] { grdProductos_Delete(); });
                return true;
            }
            return false;
        }
        if (qobject_cast<QLineEdit*>(o) && (k->key() == Qt::Key_Right || k->key() == Qt::Key_Left)) {
            if (o == ui->txtProd && k->key() == Qt::Key_Left) ui->cboProd->setVisible(false);
            focusNextPrevChild(k->key() == Qt::Key_Right);
            return true;
        }
        if ((o == ui->TXTPRECIOU || o == ui->TXTDTO || o == ui->txtRec || o == ui->TXTPRECIODTOBONIVA) && !k->text().isEmpty()
            && k->key() != Qt::Key_Backspace && k->text().at(0) >= QLatin1Char(' ')) {
            auto* box = static_cast<QLineEdit*>(o);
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
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            return true;
        }
        if (o == ui->cboProd && !k->text().isEmpty()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                    ui->txtProd->setText(it->text());
                    m_productoId = it->data(Qt::UserRole).toInt();
                    ui->cboProd->setVisible(false);
                }
            }
            ui->txtProd->setFocus();
            return true;
        }
    } else if (t == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == ui->txtCodigo && k->key() == Qt::Key_F1) ui->Command13->click();
        else if (o == ui->txtCodPrv) runGuarded([this] { txtCodPrv_KeyUp(); });
        else if (o == ui->txtProd) {
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            runGuarded([this, enter] { txtProd_KeyUp(enter); });
        }
    } else if (t == QEvent::FocusIn) {
        if (o == ui->TXTPRECIOU || o == ui->TXTPRECIODTOBONIVA || o == ui->grdProductos) ui->cboProd->setVisible(false);
        if (auto* box = qobject_cast<QLineEdit*>(o); box && box->parent() != ui->grdProductos->viewport())
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (o == ui->txtProd) runGuarded([this] { txtProd_KeyUp(true); });
        else if (o == ui->cboProd) {
            bool ok = false;
            const int n = ui->txtselec->text().toInt(&ok);
            ui->cboProd->setCurrentRow(ok && n + 1 < ui->cboProd->count() ? n + 1 : 0);
        }
    } else if (t == QEvent::FocusOut) {
        if (o == ui->txtCodigo) runGuarded([this] { txtCodigo_LostFocus(); });
        else if (o == ui->txtCod) runGuarded([this] { txtCod_LostFocus(); });
        else if (o == ui->txtBarCode) runGuarded([this] { txtBarCode_LostFocus(); });
        else if (o == ui->txtCant) runGuarded([this] { txtCant_LostFocus(); });
        else if (o == ui->TXTDTO) runGuarded([this] { TXTDTO_LostFocus(); });
        else if (o == ui->txtRec) runGuarded([this] { txtRec_LostFocus(); });
        else if (o == ui->TXTPRECIOU) runGuarded([this] { TXTPRECIOU_LostFocus(); });
        else if (o == ui->TXTPRECIODTOBONIVA) runGuarded([this] { TXTPRECIODTOBONIVA_LostFocus(); });
        else if (o == ui->cboProd) {
            if (ui->cboProd->currentRow() >= 0) {
                ui->txtselec->setText(QString::number(ui->cboProd->currentRow()));
                if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                    ui->txtProd->setText(it->text());
                    m_productoId = it->data(Qt::UserRole).toInt();
                }
                ui->cboProd->setVisible(false);
            }
            enfocar(ui->TXTPRECIOU);
        }
    }
    return QWidget::eventFilter(o, e);
}

// --- Window -------------------------------------------------------------------------------------

void frmVentasCargarRemitoFacturar::initForm()
{
    auto& mf = MainFunctions();
    applyUserSkin(this);
    onLoad = true;
    m_remito = std::make_unique<clsAppVentasRemitoFacturar>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    ui->txtFecCrea->setText(formatDate(QDate::currentDate()));
    ui->txtNota->clear();
    ui->txtCod->setEnabled(true);
    ui->txtProd->setEnabled(true);
    m_cargandoLista = true;
    mf.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    ui->cboVendedor->setCurrentIndex(-1);
    m_remito->IniciaGrillaProductos(ui->grdProductos);
    bindGrilla();
    mf.llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    ui->cboTransporte->setCurrentIndex(-1);
    mf.llenacbo(ui->cboSucursal, QStringLiteral("getSucursales"));
    ui->cboSucursal->setCurrentIndex(-1);
    mf.setComboBox(ui->cboSucursal, CurrentSession().usuSucursal);
    mf.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositosBySucId"), QVariantList{CurrentSession().usuSucursal});
    ui->cboDeposito->setCurrentIndex(-1);
    mf.setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    ui->cboTipoDoc->clear();
    ui->cboLista->clear();
    m_cargandoLista = false;
    vListaId = 0;
    ui->TXTBON->setText(QStringLiteral("0"));
    ui->TXTDTO->setText(QStringLiteral("0"));
    vAcuerdoId = 0;
    vvTipoVta = 0;
    setEstadoAcuerdo();
    intModoRenglon = 1;
    intRenglonEditar = 0;
    ui->fraDatosCliente->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    for (QLineEdit* t : {ui->txtSubTotalTotal, ui->txtBonifTotal, ui->txtTotalTOTAL, ui->txtCom, ui->txtCant})
        t->setText(QStringLiteral("0"));
    ui->txtDireccion->clear();
    ui->txtLocalidad->clear();
    m_clienteId = -1;
    ui->Check1->setChecked(false);
    ui->frmoferta->setVisible(false);
    setEstadoEditarPrecio(false);
    pofpOfertaProductoId = 0;
    m_productoId = 0;
    strNotaLog.clear();
    if (vAccion == 1) {
        ui->TXTTOTAL->setText(QStringLiteral("0"));
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        setWindowTitle(QStringLiteral("Quelvorant - Remito a Facturar"));
        return;
    }
    // Modify and delete: the stored note with its lines, header and customer.
    if (!m_remito->load(intRemId, true)) {
        MsgBox(QStringLiteral("No se encontró el remito"), vbExclamation);
        ui->fraDatosCliente->setEnabled(false);
        ui->cmdGuardar->setVisible(false);
        ui->Command1->setVisible(false);
        ui->cmdLimpiar->setVisible(false);
        return;
    }
    ui->txtNota->setPlainText(m_remito->rmvNota);
    ui->txtCliente->setText(m_remito->cliNombre.trimmed());
    m_clienteId = m_remito->cliClienteId;
    ui->txtCodigo->setText(QString::number(m_clienteId));
    cargarDatosCliente();
    // The stored note keeps its own salesman, carrier, list and branch.
    m_cargandoLista = true;
    if (m_remito->venVendedorId != 0) mf.setComboBox(ui->cboVendedor, m_remito->venVendedorId);
    if (m_remito->rmvTransporteId != 0) mf.setComboBox(ui->cboTransporte, m_remito->rmvTransporteId);
    if (m_remito->rmvListaPreciosId != 0) {
        mf.setComboBox(ui->cboLista, m_remito->rmvListaPreciosId);
        vListaId = m_remito->rmvListaPreciosId;
    }
    if (m_remito->sucSucursalId != 0) mf.setComboBox(ui->cboSucursal, m_remito->sucSucursalId);
    mf.setComboBox(ui->cboDeposito, m_remito->depDepositoId);
    mf.setComboBox(ui->cboTipoDoc, m_remito->tpfTipoFacturaId);
    m_cargandoLista = false;
    ui->TXTBON->setText(QStringLiteral("0"));
    setTotales();
    ui->Command1->setVisible(false);
    ui->cmdLimpiar->setVisible(false);
    ui->fraDatosCliente->setEnabled(false);
    if (vAccion == 2) {
        ui->cmdGuardar->setVisible(true);
        ui->cmdEliminar->setVisible(false);
        ui->frmProductos->setEnabled(true);
    } else {
        ui->cmdGuardar->setVisible(false);
        ui->cmdEliminar->setVisible(true);
        ui->frmProductos->setEnabled(false);
        ui->cmdEliminar->setFocus();
    }
}

void frmVentasCargarRemitoFacturar::txtCodigo_LostFocus()
{
    if (esClienteCargado(ui->txtCodigo->text(), m_clienteId)) return;
    const QString text = ui->txtCodigo->text().trimmed();
    double n = 0;
    if (!parseNumber(text, &n) || n != std::floor(n) || n < 0 || n > 2147483647.0) {
        m_clienteId = -1;
    } else {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {text});
        if (rs.RecordCount() > 0) {
            ui->txtCliente->setText(columna(rs, QStringLiteral("cliNombre")).toString().trimmed());
            m_clienteId = CLng(columna(rs, QStringLiteral("cliClienteId")));
        } else {
            m_clienteId = -1;
        }
    }
    cargarDatosCliente();
}

void frmVentasCargarRemitoFacturar::cargarDatosCliente()
{
    auto& mf = MainFunctions();
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        if (const QVariant v = columna(rs, QStringLiteral("cliNombre")); !v.isNull()) ui->txtCliente->setText(v.toString().trimmed());
        // The locked seller box: the customer's seller, or none (not the last customer's).
        mf.setComboBoxOrNone(ui->cboVendedor, columna(rs, QStringLiteral("venVendedorId")));
        const QVariant tra = columna(rs, QStringLiteral("traTransporteId"));
        if (tra.isNull()) ui->cboTransporte->setCurrentIndex(-1);
        else mf.setComboBox(ui->cboTransporte, CLng(tra));
        const QVariant dir = columna(rs, QStringLiteral("cliDireccion"));
        ui->txtDireccion->setText(dir.isNull() ? QString() : dir.toString());
        const QVariant loc = columna(rs, QStringLiteral("cliLocalidad"));
        ui->txtLocalidad->setText(loc.isNull() ? QString()
                                               : loc.toString().trimmed() + QStringLiteral(" - ")
                                                     + columna(rs, QStringLiteral("Provincia")).toString());
        m_cargandoLista = true;
        mf.llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliIDUsuId"),
                    QVariantList{m_clienteId, CurrentSession().usuUsuarioId});
        ui->cboTipoDoc->setCurrentIndex(-1);
        avisarSiSinLetra(ui->cboTipoDoc, m_clienteId);
        mf.llenacbo(ui->cboLista, QStringLiteral("getCatalogosByCliIDVendId"), QVariantList{m_clienteId, CurrentSession().usuVendedor});
        ui->cboLista->setCurrentIndex(-1);
        const QVariant lista = columna(rs, QStringLiteral("cliListaPrecios"));
        if (!lista.isNull() && CLng(lista) != 0) {
            mf.setComboBox(ui->cboLista, CLng(lista));
            vListaId = CLng(lista);
        }
        m_cargandoLista = false;
    }
    const QVariant bonif = m_cliente->getBonif(m_clienteId);
    ui->txtBoni->setText(!bonif.isValid() || bonif.isNull() ? QStringLiteral("0") : CStr(bonif));
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

// The name typed over: no customer, and nothing of the one it named (the name box keeps the typing).
void frmVentasCargarRemitoFacturar::soltarCliente()
{
    m_clienteId = -1;
    m_cargandoLista = true;
    soltarDatosDelCliente({ui->cboVendedor, ui->cboTransporte}, {ui->cboTipoDoc, ui->cboLista}, {ui->txtDireccion, ui->txtLocalidad},
                          {ui->txtBoni});
    m_cargandoLista = false;
    vListaId = 0;
}

void frmVentasCargarRemitoFacturar::validarCliente() { m_cliente->load(m_clienteId); }

void frmVentasCargarRemitoFacturar::Command4_Click()
{
    auto& mf = MainFunctions();
    if (m_clienteId <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        enfocar(ui->txtCodigo);
        return;
    }
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return;
    if (!mf.ValidarCbo(ui->cboTransporte, QStringLiteral("transporte"))) return;
    // The branch list answers to the name "Depósito"; the warehouse itself is checked at saving.
    if (!mf.ValidarCbo(ui->cboSucursal, QStringLiteral("Depósito"))) return;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return;
    intEstadoId = 0;
    validarCliente();
    ui->frmProductos->setEnabled(true);
    ui->fraDatosCliente->setEnabled(false);
    ui->TXTBON->setText(ui->txtBoni->text().isEmpty() ? QStringLiteral("0") : ui->txtBoni->text());
    ui->txtBonifTotal->setText(QStringLiteral("0"));
    m_remito->odvBonif = Currency();
    enfocar(ui->txtCod);
    onLoad = false;
    m_cliente->loadOfertas(CurrentSession().usuVendedor, arrOfertas);
}

void frmVentasCargarRemitoFacturar::cboLista_Click()
{
    auto& mf = MainFunctions();
    const int id = mf.GetCboValor(ui->cboLista);
    if (onLoad || id == 0 || id == vListaId) return;
    if (MsgBox(QStringLiteral("Desea cambiar la lista de precios?"), vbYesNo | vbQuestion) == vbNo) {
        m_cargandoLista = true;
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        m_cargandoLista = false;
        return;
    }
    try {
        m_remito->cambiarLista(id, MainFunctions().GetCboValor(ui->cboTipoDoc));
    } catch (const DbError&) {
        m_cargandoLista = true;
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        m_cargandoLista = false;
        throw;
    } catch (const Error& e) {
        // Refused (a line has no price in the new list): the lines keep their prices, and so
        // does the list that prices the next ones.
        m_cargandoLista = true;
        mf.setComboBoxConCero(ui->cboLista, vListaId);
        m_cargandoLista = false;
        MsgBox(e.description() + QStringLiteral(": el remito sigue con la lista ") + ui->cboLista->currentText(), vbExclamation);
        return;
    }
    vListaId = id;
    limpiarEntrada();
    m_productoId = -1;
    mensajeRentabilidad();
    setTotales();
    ui->txtProd->setText(ui->txtparcial->text());
}

void frmVentasCargarRemitoFacturar::setTotales()
{
    const QString fmt = sessionAmountFormat();
    const Currency monto = m_remito->odvMonto;
    ui->txtSubTotalTotal->setText(Format(QVariant::fromValue(m_remito->odvSubTotal), fmt));
    ui->txtTotalTOTAL->setText(Format(QVariant::fromValue(monto - monto * m_remito->odvBonif / Currency(100)), fmt));
}

void frmVentasCargarRemitoFacturar::setEstadoAcuerdo()
{
    ui->cboLista->setEnabled(true);
    setEstadoEditarPrecio(false);
    vvTipoVta = 0;
}

void frmVentasCargarRemitoFacturar::setEstadoEditarPrecio(bool locked)
{
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->TXTDTO, ui->txtRec, ui->TXTPRECIODTOBONIVA}) t->setReadOnly(locked);
}

void frmVentasCargarRemitoFacturar::mensajeRentabilidad()
{
    ui->ldMsjRenta->setText(m_remito->getRentabilidadSuperada() ? QString() : kRentabilidad);
}

// --- Save, print and delete ---------------------------------------------------------------------

bool frmVentasCargarRemitoFacturar::cmdGuardar_Click()
{
    auto& mf = MainFunctions();
    if (m_clienteId <= 0) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return false;
    }
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return false;
    if (!mf.ValidarCbo(ui->cboTransporte, QStringLiteral("transporte"))) return false;
    if (m_remito->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al pedido"), vbInformation);
        return false;
    }
    // The goods leave a warehouse and the note is invoiced by its type: both are required.
    if (!clsAppStock::validarDepositoSucursal(ui->cboDeposito, QStringLiteral("Depósito"))) return false;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return false;
    const int lista = ui->cboLista->currentIndex() < 0 ? 0 : mf.GetCboValor(ui->cboLista);
    const Currency bonif = vAccion == 2 ? m_remito->rmvBonif : cur(ui->txtBoni);
    const QDate fecha = vAccion == 2 && m_remito->rmvFecha.isValid() ? m_remito->rmvFecha : QDate::currentDate();
    const int sucursal = mf.GetCboValor(ui->cboSucursal);
    int rta = 0;
    {
        const WaitCursor espera;
        onLoad = true;
        SavingButtons saving{ui->cmdGuardar};
        if (vAccion == 1)
            rta = m_remito->addRemitoFacturar(mf.GetCboValor(ui->cboVendedor), m_clienteId, fecha, bonif,
                                              mf.GetCboValor(ui->cboTransporte), ui->txtNota->toPlainText(), lista, intEstadoId,
                                              strNotaLog, 0, sucursal, mf.GetCboValor(ui->cboDeposito), mf.GetCboValor(ui->cboTipoDoc));
        else
            rta = m_remito->updRemitoFacturar(intRemId, mf.GetCboValor(ui->cboVendedor), m_clienteId, fecha, bonif,
                                              mf.GetCboValor(ui->cboTransporte), ui->txtNota->toPlainText(), lista, intEstadoId,
                                              strNotaLog, 0, sucursal, mf.GetCboValor(ui->cboDeposito), mf.GetCboValor(ui->cboTipoDoc));
    }
    if (rta <= 0) {
        // The object showed why; the note stays in the window to be saved again.
        if (vAccion == 1) onLoad = false;
        return false;
    }
    intRemId = rta;
    // What was stored: the note is numbered when it is printed, so its customer and amount (the
    // message also takes the second click of a double click on Guardar, which found an empty form
    // and asked for a customer).
    const QString cliente = ui->txtCliente->text().trimmed();
    MsgBox(QStringLiteral("Se ha guardado el remito a facturar de %1 por $ %2")
               .arg(cliente, formatNumber(cur(ui->txtTotalTOTAL), 2)),
           vbInformation);
    if (vAccion == 2) {
        close();
        return true;
    }
    strNotaLog.clear();
    ui->ldMsjRenta->clear();
    mf.LimpiaCtlForm(this);
    // The set-up starts a new note before it reads its lists again.
    runAfterSave(QStringLiteral("el remito a facturar de %1").arg(cliente), [&] { initForm(); });
    enfocar(ui->txtCodigo);
    return true;
}

void frmVentasCargarRemitoFacturar::Command1_Click()
{
    SavingButtons saving{ui->Command1};
    const int tipo = MainFunctions().GetCboValor(ui->cboTipoDoc);
    if (!cmdGuardar_Click()) return;
    WindowRegistry& reg = WindowRegistry::instance();
    if (!reg.isRegistered(QStringLiteral("frmAppShowReportById"))) return;
    reg.open(QStringLiteral("frmAppShowReportById"), false,
             {{"pasarParametros", intRemId}, {"strTipoDoc", tipo}, {"strDocumento", 5},
              {"strReportName", QStringLiteral("rptVentasRemito.rpt")}, {"strFormCaption", QStringLiteral("Remito de Venta")}},
             WindowRegistry::Show::Modal);
}

void frmVentasCargarRemitoFacturar::cmdEliminar_Click()
{
    const int rta = m_remito->deleteRemito(intRemId);
    if (rta > 0) MsgBox(QStringLiteral("Se ha eliminado la nota de pedido"), vbInformation);
    close();
}

// --- Line entry ---------------------------------------------------------------------------------

void frmVentasCargarRemitoFacturar::stockProducto()
{
    ui->txtCantDESC->setText(plano(m_cliente->getStockByProdIDSucID(m_productoId, MainFunctions().GetCboValor(ui->cboSucursal))));
}

void frmVentasCargarRemitoFacturar::txtCod_LostFocus()
{
    if (ui->txtCod->text().isEmpty()) return;
    const Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    // The product the row already holds: what the clerk typed over its figures stays.
    if (products::esProductoCargado(rs, m_productoId)) return;
    if (rs.RecordCount() == 0) {
        // A code that finds nothing leaves no product in the row.
        m_productoId = -1;
        ui->txtProd->clear();
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
        ui->txtCom->setText(QStringLiteral("0"));
        return;
    }
    m_productoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
    ui->txtProd->setText(columna(rs, QStringLiteral("prdNombre")).toString());
    ui->TXTPRECIOU->setText(precio(curVal(columna(rs, QStringLiteral("prdPrecio")))));
    ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
    boolVieneBarcode = false;
    stockProducto();
    setPrecio();
    TXTPRECIOU_LostFocus();
}

void frmVentasCargarRemitoFacturar::txtBarCode_LostFocus()
{
    const QString text = ui->txtBarCode->text();
    if (text.isEmpty()) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {text});
    if (rs.RecordCount() == 0) {
        m_productoId = -1;
        ui->txtProd->clear();
        ui->TXTPRECIOU->setText(QStringLiteral("0"));
        ui->txtCom->setText(QStringLiteral("0"));
        return;
    }
    m_productoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
    ui->txtProd->setText(columna(rs, QStringLiteral("prdNombre")).toString());
    ui->TXTPRECIOU->setText(precio(curVal(columna(rs, QStringLiteral("prdPrecio")))));
    ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
    ui->txtCod->setText(columna(rs, QStringLiteral("codigo")).toString());
    boolVieneBarcode = true;
    stockProducto();
    setPrecio();
    TXTPRECIOU_LostFocus();
    enfocar(ui->txtCant);
}

void frmVentasCargarRemitoFacturar::txtCodPrv_KeyUp()
{
    const QString text = ui->txtCodPrv->text();
    if (!OrderLineMath::buscaCodigoProveedor(text)) return;
    m_cargandoLista = true;
    MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{text});
    m_cargandoLista = false;
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

void frmVentasCargarRemitoFacturar::txtProd_KeyUp(bool)
{
    QStringList w;
    if (OrderLineMath::palabrasBusqueda(ui->txtProd->text(), &w)) {
        m_cargandoLista = true;
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTres"), QVariantList{0, w[0], w[1], w[2]});
        m_cargandoLista = false;
    } else if (ui->txtProd->text().trimmed().size() < 4) {
        return;
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

void frmVentasCargarRemitoFacturar::cboProd_Click()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) {
        m_productoId = -1;
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(columna(rs, QStringLiteral("codigo")).toString()).trimmed());
    ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
    ui->TXTPRECIOU->setText(precio(curVal(columna(rs, QStringLiteral("prdPrecio")))));
    m_productoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
    boolVieneBarcode = false;
    stockProducto();
    setPrecio();
    TXTPRECIOU_LostFocus();
}

void frmVentasCargarRemitoFacturar::cboProd_DblClick()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    ui->txtCod->setText(MainFunctions().getCodProducto(columna(rs, QStringLiteral("codigo")).toString()).trimmed());
    ui->txtCom->setText(plano(curVal(columna(rs, QStringLiteral("prdComision")))));
    m_productoId = CLng(columna(rs, QStringLiteral("prdProductoId")));
    stockProducto();
    // The double click prices from the list: an offer taken by the click before is dropped.
    pofpOfertaProductoId = 0;
    ui->frmoferta->setVisible(false);
    setEstadoEditarPrecio(false);
    ui->TXTPRECIOU->setText(ui->cboLista->currentIndex() >= 0
                                ? precio(m_cliente->getPreciosByLista(m_productoId, MainFunctions().GetCboValor(ui->cboLista)))
                                : precio(curVal(columna(rs, QStringLiteral("prdPrecio")))));
    TXTPRECIOU_LostFocus();
    ui->txtProd->setText(it->text());
    ui->cboProd->setVisible(false);
}

void frmVentasCargarRemitoFacturar::setPrecio()
{
    ui->txtCom->setText(QStringLiteral("0"));
    if (ui->Check1->isChecked()) {
        if (m_cliente->existeOfertaByProdId(m_productoId, arrOfertas)) {
            Currency oferta;
            int ofertaId = 0, lineaId = 0;
            m_cliente->getOfertaByVendIdProdId(CurrentSession().usuVendedor, m_productoId, oferta, ofertaId, lineaId);
            pofpOfertaProductoId = lineaId;
            ui->TXTPRECIOU->setText(precio(oferta));
            ui->lboferta->setText(QStringLiteral("OFERTA: $ ") + ui->TXTPRECIOU->text());
            ui->frmoferta->setVisible(true);
            setEstadoEditarPrecio(true);
            return;
        }
        pofpOfertaProductoId = 0;
        ui->frmoferta->setVisible(false);
        setEstadoEditarPrecio(false);
    }
    ui->TXTPRECIOU->setText(ui->cboLista->currentIndex() < 0
                                ? QStringLiteral("0")
                                : precio(m_cliente->getPreciosByLista(m_productoId, MainFunctions().GetCboValor(ui->cboLista))));
    ui->txtCom->setText(QStringLiteral("0"));
}

int frmVentasCargarRemitoFacturar::tipoImpuestos() const
{
    return clsAppVentasRemitoFacturar::tipoDeImpuestos(MainFunctions().GetCboValor(ui->cboTipoDoc));
}

frmVentasCargarRemitoFacturar::Linea frmVentasCargarRemitoFacturar::calcularLinea(Currency pu, Currency dto, Currency bon,
                                                                                Currency rec, Currency cant, int producto,
                                                                                int decimalesTotal) const
{
    Linea l;
    const Currency p1 = R(pu - dto * pu / Currency(100));
    const Currency p2 = R(p1 - bon * p1 / Currency(100));
    l.puDto = R(p2 + rec * p2 / Currency(100));
    l.puImp = R(m_remito->getPrecioConImpProducto(tipoImpuestos(), producto, l.puDto));
    // The subtotal to the firm's decimals, as the row shows it: 2,5 m at 11,05 is 27,63 shown and stored.
    l.sub = R(l.puDto * cant);
    l.total = roundAmount(m_remito->getPrecioConImpProducto(tipoImpuestos(), producto, l.sub), decimalesTotal);
    return l;
}

void frmVentasCargarRemitoFacturar::calcularPrecioRenglon()
{
    if (ui->txtCant->text().isEmpty()) ui->txtCant->setText(QStringLiteral("0"));
    if (m_productoId == -1) return;
    if (ui->TXTPRECIOU->text().isEmpty()) ui->TXTPRECIOU->setText(QStringLiteral("0"));
    if (ui->txtRec->text().isEmpty()) ui->txtRec->setText(QStringLiteral("0"));
    const int d = decimales();
    const Linea l = calcularLinea(cur(ui->TXTPRECIOU), cur(ui->TXTDTO), cur(ui->TXTBON), cur(ui->txtRec),
                                  Currency::fromDouble(dbl(ui->txtCant)), m_productoId, d);
    ui->TXTPRECIOUDTO->setText(plano(l.puDto));
    ui->TXTPRECIOUIVA->setText(formatNumber(l.puImp, d, false));
    ui->TXTPRECIODTOBONIVA->setText(precio(l.puImp));
    // The line's amounts show grouped, "10.400,00", like every amount.
    ui->TXTSUBTOTAL->setText(formatNumber(l.sub, d));
    ui->TXTTOTAL->setText(formatNumber(l.total, d));
}

void frmVentasCargarRemitoFacturar::txtCant_LostFocus()
{
    double q = 0;
    if (!parseNumber(ui->txtCant->text(), &q) || q <= 0) ui->txtCant->setText(QStringLiteral("1"));
    calcularPrecioRenglon();
}

void frmVentasCargarRemitoFacturar::TXTDTO_LostFocus()
{
    double v = 0;
    if (!parseNumber(ui->TXTDTO->text(), &v)) ui->TXTDTO->setText(QStringLiteral("0"));
    else if (v > 10) ui->TXTDTO->setText(QStringLiteral("10"));
    calcularPrecioRenglon();
}

void frmVentasCargarRemitoFacturar::txtRec_LostFocus()
{
    double v = 0;
    if (!parseNumber(ui->txtRec->text(), &v) || v < 0) ui->txtRec->setText(QStringLiteral("0"));
    calcularPrecioRenglon();
}

void frmVentasCargarRemitoFacturar::TXTPRECIOU_LostFocus()
{
    if (!IsNumeric(ui->TXTPRECIOU->text())) ui->TXTPRECIOU->setText(QStringLiteral("0"));
    if (m_productoId != -1) calcularPrecioRenglon();
}

void frmVentasCargarRemitoFacturar::TXTPRECIODTOBONIVA_LostFocus()
{
    Currency typed;
    Currency neto;
    if (m_productoId != -1 && parseAmount(ui->TXTPRECIODTOBONIVA->text(), &typed))
        neto = R(m_remito->getPrecioCostoProducto(tipoImpuestos(), m_productoId, typed));
    const Currency bon = cur(ui->TXTBON);
    const Currency dto = cur(ui->TXTDTO);
    // A bonus or discount of 100 has nothing to divide back: the unit price stays as it is.
    if (bon < Currency(100) && dto < Currency(100)) {
        Currency u = R(Currency(100) * neto / (Currency(100) - bon));
        u = R(u * Currency(100) / (Currency(100) - dto));
        u = R(u * Currency(100) / (cur(ui->txtRec) + Currency(100)));
        ui->TXTPRECIOU->setText(precio(u));
    }
    TXTPRECIOU_LostFocus();
}

void frmVentasCargarRemitoFacturar::limpiarEntrada()
{
    for (QLineEdit* t : {ui->txtProd, ui->txtCod, ui->txtBarCode, ui->txtCodPrv}) {
        t->setEnabled(true);
        t->clear();
    }
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    for (QLineEdit* t : {ui->TXTPRECIOU, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->txtCant}) t->setText(QStringLiteral("0"));
    intModoRenglon = 1;
}

void frmVentasCargarRemitoFacturar::cmdAgrContac_Click()
{
    auto& mf = MainFunctions();
    if (m_productoId == -1) return;
    if (ui->cboLista->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar una lista"), vbCritical);
        return;
    }
    if (!mf.ValidarTxt(ui->txtCant, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->txtCant)) return;
    if (cur(ui->txtCant) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        enfocar(ui->txtCant);
        return;
    }
    if (cur(ui->TXTPRECIOU) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        enfocar(ui->TXTPRECIOU);
        return;
    }
    if (intModoRenglon == 1 && m_remito->getExistProducById(m_productoId)) {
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
    if (intModoRenglon == 1) {
        m_remito->addProducto(m_productoId, ui->txtCod->text(), cur(ui->TXTPRECIOU), cur(ui->TXTDTO), cur(ui->TXTBON),
                              cur(ui->txtRec), cur(ui->TXTPRECIOUDTO), cur(ui->TXTPRECIOUIVA), cur(ui->txtCom), dbl(ui->txtCant),
                              cur(ui->TXTSUBTOTAL), cur(ui->TXTTOTAL), pofpOfertaProductoId, 0, Currency(), Currency());
    } else {
        m_remito->updateRenglon(intRenglonEditar, m_productoId, ui->txtCod->text(), cur(ui->TXTPRECIOU), cur(ui->TXTDTO),
                                cur(ui->TXTBON), cur(ui->txtRec), cur(ui->TXTPRECIOUDTO), cur(ui->TXTPRECIOUIVA), cur(ui->txtCom),
                                dbl(ui->txtCant), cur(ui->TXTSUBTOTAL), cur(ui->TXTTOTAL), mf.GetCboValor(ui->cboLista),
                                pofpOfertaProductoId);
        ui->txtCod->setEnabled(true);
        ui->txtProd->setEnabled(true);
        intModoRenglon = 1;
    }
    for (QLineEdit* t : {ui->txtCod, ui->txtBarCode, ui->txtProd, ui->txtCodPrv, ui->TXTPRECIOU}) t->clear();
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    for (QLineEdit* t : {ui->txtCantDESC, ui->txtCant, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->txtRec, ui->TXTSUBTOTAL,
                         ui->TXTTOTAL, ui->txtCom})
        t->setText(QStringLiteral("0"));
    setTotales();
    m_productoId = 0;
    ui->frmoferta->setVisible(false);
    setEstadoEditarPrecio(false);
    pofpOfertaProductoId = 0;
    mensajeRentabilidad();
    ui->txtProd->setText(ui->txtparcial->text());
    enfocar(boolVieneBarcode ? static_cast<QWidget*>(ui->txtBarCode) : static_cast<QWidget*>(ui->txtCod));
}

void frmVentasCargarRemitoFacturar::bindGrilla()
{
    DocumentGridModel* m = m_remito->productosModel();
    if (!m) return;
    m->setCommitCheck([this](int row, const QString& field, const QVariant& v) { return grdProductos_BeforeColUpdate(row, field, v); });
    connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& field) {
        runGuarded([this, row, field] { grdProductos_AfterColUpdate(row, field); });
    });
}

void frmVentasCargarRemitoFacturar::grdProductos_DblClick()
{
    const Recordset& rs = *m_remito->rsProductos;
    const int r = ui->grdProductos->currentIndex().row();
    if (r < 0 || r >= rs.RecordCount()) return;
    m_remito->rsProductos->Move(r);
    auto set = [&](QLineEdit* box, const char* field) { box->setText(CStr(columna(rs, QLatin1String(field), r))); };
    ui->txtProd->setText(CStr(columna(rs, QStringLiteral("Descripcion"), r)).trimmed());
    set(ui->txtCod, "Codigo");
    auto importe = [&](QLineEdit* box, const char* field) { box->setText(precio(curVal(columna(rs, QLatin1String(field), r)))); };
    importe(ui->TXTPRECIOU, "Precio U");
    set(ui->TXTDTO, "Dto.");
    set(ui->TXTBON, "Bon.");
    set(ui->txtCant, "Cantidad");
    importe(ui->TXTPRECIODTOBONIVA, "PU C/Imp");
    set(ui->TXTPRECIOUIVA, "PU C/Imp");
    importe(ui->TXTSUBTOTAL, "Sub. Total");
    importe(ui->TXTTOTAL, "TOTAL");
    intRenglonEditar = CLng(columna(rs, QStringLiteral("ID"), r));
    m_productoId = intRenglonEditar;
    intModoRenglon = 2;
    enfocar(ui->txtCod);
    setPrecio();
}

void frmVentasCargarRemitoFacturar::grdProductos_Esc()
{
    for (QLineEdit* t : {ui->txtCod, ui->txtProd, ui->txtCodPrv, ui->TXTPRECIOU}) t->clear();
    m_cargandoLista = true;
    ui->cboProd->setCurrentRow(-1);
    m_cargandoLista = false;
    for (QLineEdit* t : {ui->txtCant, ui->TXTPRECIODTOBONIVA, ui->TXTDTO, ui->TXTSUBTOTAL, ui->TXTTOTAL, ui->txtCom})
        t->setText(QStringLiteral("0"));
    intRenglonEditar = 0;
    m_productoId = 0;
    intModoRenglon = 1;
    enfocar(ui->txtCod);
}

void frmVentasCargarRemitoFacturar::grdProductos_Delete()
{
    Recordset& rs = *m_remito->rsProductos;
    const int r = ui->grdProductos->currentIndex().row();
    if (r < 0 || r >= rs.RecordCount()) return;
    rs.Move(r);
    m_remito->delProducto();
    rs.removeRow(r);
    if (DocumentGridModel* m = m_remito->productosModel()) m->refresh();
    setTotales();
    mensajeRentabilidad();
}

bool frmVentasCargarRemitoFacturar::grdProductos_BeforeColUpdate(int row, const QString& field, const QVariant& value)
{
    const Recordset& rs = *m_remito->rsProductos;
    oldCantidad = Currency::fromDouble(CDbl(columna(rs, QStringLiteral("Cantidad"), row).isNull()
                                                ? QVariant(0.0)
                                                : columna(rs, QStringLiteral("Cantidad"), row)));
    // A line priced by an offer keeps its values.
    if (CLng(columna(rs, QStringLiteral("ofpOfertaProductoId"), row).isNull() ? QVariant(0)
                                                                             : columna(rs, QStringLiteral("ofpOfertaProductoId"), row))
        != 0)
        return false;
    // Values that are not numbers never reach here (the grid refuses them); a negative one, or a
    // quantity of 0, is refused and the cell keeps its value.
    const Currency v = curVal(value);
    if (v < Currency() || (field == QLatin1String("Cantidad") && v.isZero())) {
        MsgBox(QStringLiteral("El valor ingresado no es válido"), vbExclamation);
        return false;
    }
    return true;
}

void frmVentasCargarRemitoFacturar::grdProductos_AfterColUpdate(int row, const QString& field)
{
    static const QStringList recalculan = {QStringLiteral("Precio U"), QStringLiteral("Dto."), QStringLiteral("Cantidad"),
                                           QStringLiteral("Rec.")};
    if (!recalculan.contains(field)) return;
    Recordset& rs = *m_remito->rsProductos;
    auto celda = [&](const char* f) { return columna(rs, QLatin1String(f), row); };
    auto poner = [&](const char* f, const QVariant& v) { rs.setAt(row, rs.fieldIndex(QLatin1String(f)), v); };
    const Currency cant = Currency::fromDouble(CDbl(celda("Cantidad")));
    if (oldCantidad.isZero()) oldCantidad = cant;
    const Currency compra = curVal(celda("PrecioCompra"));
    m_remito->odvMonto = roundAmount(m_remito->odvMonto - curVal(celda("TOTAL")), 2);
    m_remito->odvSubTotal = roundAmount(m_remito->odvSubTotal - curVal(celda("Sub. Total")), 2);
    m_remito->dblMontoCompra = m_remito->dblMontoCompra - oldCantidad * compra;
    // The grid's "TOTAL" keeps two decimals.
    const Linea l = calcularLinea(curVal(celda("Precio U")), curVal(celda("Dto.")), curVal(celda("Bon.")),
                                  curVal(celda("Rec.")), cant, CLng(celda("ID")), 2);
    poner("PU C/Dto.", QVariant::fromValue(l.puDto));
    poner("PU C/Imp", QVariant::fromValue(l.puImp));
    const Currency sub = l.sub;
    poner("Sub. Total", QVariant::fromValue(sub));
    const Currency total = l.total;
    poner("TOTAL", QVariant::fromValue(total));
    m_remito->odvMonto = roundAmount(m_remito->odvMonto + total, 2);
    m_remito->odvSubTotal = roundAmount(m_remito->odvSubTotal + sub, 2);
    m_remito->dblMontoCompra = m_remito->dblMontoCompra + cant * compra;
    if (DocumentGridModel* m = m_remito->productosModel()) m->refresh();
    setTotales();
    mensajeRentabilidad();
    oldCantidad = Currency();
}

} // namespace qv
