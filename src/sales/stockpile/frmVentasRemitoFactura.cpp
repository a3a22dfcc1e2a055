#include "sales/stockpile/frmVentasRemitoFactura.h"
#include "ui_frmVentasRemitoFactura.h"

#include "core/SavingButtons.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/deliverynotes/NombreRemito.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/stockpile/StockpileCommon.h"
#include "sales/stockpile/clsAppVentasAcopio.h"

#include <QShowEvent>

namespace qv {

namespace {
Currency monto(const QLineEdit* box)
{
    Currency c;
    return parseAmount(box->text().trimmed(), &c) ? c : Currency();
}
} // namespace

frmVentasRemitoFactura::frmVentasRemitoFactura(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasRemitoFactura>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    wireTxtNumber(ui->txtBultos);
    wireTxtNumber(ui->txtValorDeclarado);
    // Packages are counted whole: "2,5" is refused, never stored.
    markCountBox(ui->txtBultos, QStringLiteral("Cant. de Bultos"));
    markCountBox(ui->txtCantRem, QStringLiteral("Cantidad"));
    wireComboFilter(ui->cboBultos);
    connect(ui->Command13, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarFactura(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { cargarRenglones(); }); });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarEmpaque(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            guardar();
        });
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarEImprimir(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            initForm();
            ui->txtCodigo->setFocus();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmVentasRemitoFactura::~frmVentasRemitoFactura()
{
    // The boxes that lose the focus while the window goes would call back into a half-gone form.
    for (QObject* c : findChildren<QObject*>()) c->blockSignals(true);
}

void frmVentasRemitoFactura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

void frmVentasRemitoFactura::initForm()
{
    applyUserSkin(this);
    m_acopio = std::make_unique<clsAppVentasAcopio>();
    ui->Frame1->setEnabled(true);
    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cboBultos, QStringLiteral("getVentasBultos"));
    f.llenacbo(ui->cboUnidadEmpaque, QStringLiteral("getVentasUnidadEmpaques"));
    f.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    f.llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    f.setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    m_acopio->IniciaGrillaProductosRemitoFactura(ui->grdProductos);
    m_acopio->IniciaGrillaDetalleRemito(ui->grdDetalle);
    if (DocumentGridModel* m = m_acopio->productosModel()) {
        m->setCommitCheck([this](int row, const QString& field, const QVariant& value) {
            if (field != QStringLiteral("Remito")) return true;
            const Recordset& rs = *m_acopio->rsProductos;
            const Currency q = CCur(value);
            const Currency disponible = CCur(rs.at(row, rs.fieldIndex(QStringLiteral("Cant."))))
                                        - CCur(rs.at(row, rs.fieldIndex(QStringLiteral("Remitido"))));
            if (q < Currency()) {
                MsgBox(QStringLiteral("La cantidad no puede ser negativa"), vbCritical);
                return false;
            }
            if (q > disponible) {
                MsgBox(QStringLiteral("No puede remitir mas de lo disponible"), vbCritical);
                return false;
            }
            return true;
        });
        connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& field) {
            if (field != QStringLiteral("Remito")) return;
            const Recordset& rs = *m_acopio->rsProductos;
            m_acopio->setCantidadRenglon(row, field, CCur(rs.at(row, rs.fieldIndex(field))));
        });
    }
    if (DocumentGridModel* d = m_acopio->detalleModel())
        connect(d, &DocumentGridModel::buttonClicked, this, [this](int row, const QString&) {
            m_acopio->rsDetalleRemito->Move(row);
            m_acopio->deleteDescrip();
        });
    ui->txtCodigo->clear();
    ui->txtCliente->clear();
    ui->txtFactura->clear();
    m_clienteId = 0;
    intFactId = 0;
    if (vAccion == 1) {
        ui->txtFecha->setText(formatDate(QDate::currentDate()));
        ui->txtBultos->setText(QStringLiteral("0"));
    }
    ui->tb->setCurrentWidget(ui->frmProd);
    ui->txtValorDeclarado->setText(QStringLiteral("0"));
}

void frmVentasRemitoFactura::buscarFactura()
{
    const QVariantMap r = acopio::abrirModal(QStringLiteral("frmVentasBuscarFactura"), {{"vAccion", 12}}, {"intFacturaId"});
    elegirFactura(r.value(QStringLiteral("intFacturaId"), 0).toInt());
}

void frmVentasRemitoFactura::elegirFactura(int facturaId)
{
    intFactId = facturaId;
    if (intFactId == 0) {
        m_clienteId = 0;
        ui->txtCodigo->clear();
        ui->txtCliente->clear();
        ui->txtFactura->clear();
        return;
    }
    clsAppVentasFactura fac;
    fac.load(intFactId, false);
    m_clienteId = fac.objCliente ? fac.objCliente->cliClienteId : 0;
    ui->txtCodigo->setText(QString::number(m_clienteId));
    ui->txtCliente->setText(fac.objCliente ? fac.objCliente->cliNombre : QString());
    const QString fecha = fac.fvtFechaImpresion.isValid() ? CStr(fac.fvtFechaImpresion) : QString();
    ui->txtFactura->setText(fac.tptLetra + QLatin1Char(' ') + fac.fvtNroFactura + QLatin1Char(' ') + fecha + QLatin1Char(' ')
                            + CStr(QVariant::fromValue(Currency::fromDouble(fac.fvtTotal))));
}

void frmVentasRemitoFactura::cargarRenglones()
{
    if (m_clienteId == -1) return;
    if (intFactId <= 0) {
        MsgBox(QStringLiteral("Seleccione una factura"), vbCritical);
        return;
    }
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito")) || !f.ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte")))
        return;
    m_acopio->setRemitoFactura(intFactId);
    ui->Frame1->setEnabled(false);
}

void frmVentasRemitoFactura::agregarEmpaque()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboBultos, QStringLiteral("Empaque"))) return;
    int bultos = 0;
    if (!readCountBox(ui->txtCantRem, &bultos)) return;
    if (bultos <= 0) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        ui->txtCantRem->setFocus();
        return;
    }
    const int unidad = f.GetCboValor(ui->cboUnidadEmpaque);
    Currency unidades;
    if (unidad > 0 && (!parseAmount(ui->txtCantUnidad->text(), &unidades) || unidades < Currency())) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        ui->txtCantUnidad->setFocus();
        return;
    }
    m_acopio->addDescripRemito(bultos, QString::number(bultos) + QLatin1Char(' ') + ui->cboBultos->currentText(),
                               f.GetCboValor(ui->cboBultos), unidad > 0 ? unidad : 0, unidad > 0 ? unidades.toDouble() : 0,
                               unidad > 0 ? ui->cboUnidadEmpaque->currentText() : QString());
}

bool frmVentasRemitoFactura::guardar()
{
    intRemitoId = 0;
    if (intFactId <= 0) {
        MsgBox(QStringLiteral("Seleccione una factura"), vbCritical);
        return false;
    }
    if (m_clienteId == -1) return false;
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboDeposito, QStringLiteral("depósito")) || !f.ValidarCbo(ui->cboTransporte, QStringLiteral("Transporte")))
        return false;
    if (m_acopio->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al remito"), vbInformation);
        return false;
    }
    if (vAccion != 1) return false;
    int bultos = 0;
    if (!readCountBox(ui->txtBultos, &bultos)) return false;
    {
        SavingButtons saving{ui->cmdGuardar};
        const WaitCursor espera;
        intRemitoId = m_acopio->addRemitoFactura(m_clienteId, 17, ui->txtNota->text(), Currency(bultos),
                                                 monto(ui->txtValorDeclarado), f.GetCboValor(ui->cboDeposito),
                                                 f.GetCboValor(ui->cboTransporte), 0, m_acopio->tpfTipoFacturaId, intFactId);
    }
    if (intRemitoId <= 0) return false; // the object said why; the form keeps what was typed
    // What was stored, named by its number (unnumbered until printed), whichever button stored it.
    // The stored note leaves the screen before anything else talks to the server (its number is
    // read back): a connection lost there cannot leave it to be stored a second time.
    f.LimpiaCtlForm(this);
    runAfterSave(QStringLiteral("el remito (id %1)").arg(intRemitoId), [&] {
        MsgBox(QStringLiteral("Se ha guardado el %1").arg(nombreRemito(intRemitoId)), vbInformation);
        initForm();
    });
    ui->txtCodigo->setFocus();
    return true;
}

void frmVentasRemitoFactura::guardarEImprimir()
{
    SavingButtons saving{ui->Command1};
    const int tipo = m_acopio->tpfTipoFacturaId;
    if (guardar() && intRemitoId > 0)
        acopio::imprimir(intRemitoId, QStringLiteral("rptVentasRemito.rpt"), QStringLiteral("Remito de Venta"), tipo, 5);
}

} // namespace qv
