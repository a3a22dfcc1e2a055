#include "sales/orders/frmAppBuscarNotasPedido.h"
#include "ui_frmAppBuscarNotasPedido.h"

#include "core/DateCriterion.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "customers/ClientePorCodigo.h"
#include "core/WindowRegistry.h"
#include "stock/ProductSearch.h"

#include <QKeyEvent>
#include "core/InputBoxes.h"

namespace qv {

namespace {
const QString kReporte = QStringLiteral("rptVentasNotasDeVentaPendientes.rpt");
}

frmAppBuscarNotasPedido::frmAppBuscarNotasPedido(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmAppBuscarNotasPedido>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    for (QLineEdit* t : {ui->txtFecDesde, ui->txtFechaHasta, ui->txtCod}) t->installEventFilter(this);
    wireComboFilter(ui->cboVendedor);
    for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3, ui->Option4})
        connect(o, &QRadioButton::clicked, this, [this] { mostrarFiltro(); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { runGuarded([this] { Command9_Click(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmAppBuscarNotasPedido::~frmAppBuscarNotasPedido() = default;

void frmAppBuscarNotasPedido::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
    ui->txtFecDesde->setFocus();
}

void frmAppBuscarNotasPedido::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    const QString primero = formatDate(QDate(hoy.year(), hoy.month(), 1));
    ui->txtFecDesde->setText(primero);
    ui->txtFechaHasta->setText(primero);
    const QVariant lista = MainFunctions().getFirstValor(QStringLiteral("getSistemaCatalogoDefault"), 1);
    vListaDefault = lista.isNull() ? 0 : lista.toInt();
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    ui->cboVendedor->setCurrentIndex(-1);
    mostrarFiltro();
}

void frmAppBuscarNotasPedido::mostrarFiltro()
{
    ui->frmCliente->setVisible(ui->Option1->isChecked());
    ui->frmProducto->setVisible(ui->Option3->isChecked());
    ui->frmVendedor->setVisible(ui->Option4->isChecked());
}

bool frmAppBuscarNotasPedido::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == ui->txtFecDesde || o == ui->txtFechaHasta) {
            auto* t = static_cast<QLineEdit*>(o);
            QDate d;
            if (!parseDate(typedDateText(t->text()), &d)) t->setText(formatDate(QDate::currentDate()));
        } else if (o == ui->txtCod) {
            runGuarded([this] { setProductoForm(); });
        }
    } else if (e->type() == QEvent::KeyRelease && o == ui->txtCod) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_F1 || key == Qt::Key_F2)
            runGuarded([this] { ui->txtCod->setText(stock::buscarProductoVenta(vListaDefault, 1)); });
    }
    return QWidget::eventFilter(o, e);
}

// A search closed without a choice keeps the customer the filter holds.
void frmAppBuscarNotasPedido::Command9_Click()
{
    buscarClienteDesdeCajas(14, ui->cliClienteComisionId, ui->txtNombreCom, [this](int id) { setClienteComision(id); });
}

void frmAppBuscarNotasPedido::setClienteComision(int id)
{
    const QList<QLineEdit*> cajas{ui->txtNombreCom, ui->txtTipoDocCom, ui->txtNroDocCom,
                                  ui->txtDireccionCom, ui->txtCiudadCom, ui->txtProvinciaCom};
    if (id <= 0) {
        vCliId = 0;
        for (QLineEdit* c : cajas) c->clear();
        ui->cliClienteComisionId->setText(QStringLiteral("0"));
        return;
    }
    vCliId = id;
    ui->cliClienteComisionId->setText(QString::number(id));
    clsAppClientesClientes c;
    c.load(id);
    c.loadAllData(id);
    ui->txtNombreCom->setText(c.cliNombre);
    ui->txtDireccionCom->setText(c.cliDireccion);
    ui->txtNroDocCom->setText(c.cliCuit);
    ui->txtTipoDocCom->setText(c.icoDescrip);
    ui->txtProvinciaCom->setText(c.prvNombre);
    ui->txtCiudadCom->setText(c.cddDesc);
}

void frmAppBuscarNotasPedido::setProductoForm()
{
    if (ui->txtCod->text().trimmed().isEmpty()) return;
    const Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoAllByCod"));
    if (rs.RecordCount() == 0) return; // the previous product stays the filter
    auto v = [&](const char* name) {
        const int c = rs.fieldIndex(QLatin1String(name));
        return c < 0 || rs.at(0, c).isNull() ? QString() : CStr(rs.at(0, c));
    };
    vProdId = rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))).toInt();
    ui->txtNombre->setText(v("prdNombre"));
    ui->txtRubro->setText(v("Rubro"));
    ui->txtSubRubro->setText(v("SubRubro"));
    ui->txtEstado->setText(v("eprDesc"));
    ui->txtCodProv->setText(v("prpCodigoProveedor"));
    ui->txtClasif->setText(v("Clasificacion"));
    ui->txtMarca->setText(v("Marca"));
}

bool frmAppBuscarNotasPedido::formulaSeleccion(QString* formula)
{
    formula->clear();
    if (ui->Option1->isChecked()) {
        if (vCliId < 1) {
            MsgBox(QStringLiteral("Seleccione un cliente"), vbCritical);
            return false;
        }
        *formula = QStringLiteral(" and {vel_ordenventa.cliClienteId} = %1").arg(vCliId);
    } else if (ui->Option3->isChecked()) {
        if (vProdId < 1) {
            MsgBox(QStringLiteral("Seleccione un producto"), vbCritical);
            return false;
        }
        *formula = QStringLiteral(" and {vel_renglonordventa.prdProductoId} = %1").arg(vProdId);
    } else if (ui->Option4->isChecked()) {
        if (!MainFunctions().ValidarCbo(ui->cboVendedor, QStringLiteral("Vendedor"))) {
            ui->cboVendedor->setFocus();
            return false;
        }
        *formula = QStringLiteral(" and {vel_vendedores.venVendedorId} = %1").arg(ui->cboVendedor->currentData().toInt());
    }
    return true;
}

void frmAppBuscarNotasPedido::cmdImprimir_Click()
{
    // A blank box is today, as on leaving it; a text that is no date is refused.
    QDate desde, hasta;
    if (!readDateBoxOr(ui->txtFecDesde, &desde, QDate::currentDate()) || !readDateBoxOr(ui->txtFechaHasta, &hasta, QDate::currentDate()))
        return;
    QString formula;
    if (!formulaSeleccion(&formula)) return;
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmAppShowReportById"));
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, desde), Q_ARG(QDate, hasta));
    WindowRegistry::applySettings(w, {{"strReportName", kReporte}, {"strSelectFormula", formula}});
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv
