#include "sales/issuing/frmVentasSetNroDeFacturas.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportWindowCore.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/WindowRegistry.h"
#include "ui_frmVentasSetNroDeFacturas.h"
#include "core/InputBoxes.h"
#include "core/ListaRapida.h"
#include "core/SelectOnFocus.h"
#include "customers/ClientePorCodigo.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace qv {

namespace {

struct Kind { const char* text; int data; const char* doc; };
const Kind kKinds[] = {
    {"PRESUPUESTO", 1, "PRE"}, {"NOTA DE VENTA", 2, "NV"}, {"FACTURA", 3, "FV"},  {"NOTA DE DÉBITO", 4, "ND"},
    {"NOTA DE CRÉDITO", 5, "NC"}, {"RECIBO", 6, "RV"},     {"COBRO", 7, "CO"},     {"REMITO", 8, "RM"},
};

void agregarTodos(QComboBox* cbo, const QString& texto)
{
    cbo->addItem(texto, 0);
    cbo->setCurrentIndex(cbo->count() - 1);
}

bool leerFecha(const QString& text, QDate* out) { return parseDate(typedDateText(text), out); }

} // namespace

frmVentasSetNroDeFacturas::frmVentasSetNroDeFacturas(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasSetNroDeFacturas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->cboCliente->setVisible(false);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    for (const Kind& k : kKinds) ui->cboDoc->addItem(QString::fromUtf8(k.text), k.data);

    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { reports::runGuarded([this] { cmbBuscar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { reports::runGuarded([this] { ListView1_DblClick(); }); });
    connect(ui->Command13, &QToolButton::clicked, this, [this] { reports::runGuarded([this] { Command13_Click(); }); });
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this,
            [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this,
            [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this,
            [this] { reports::runGuarded([this] { txtCodigo_LostFocus(); }); });
    // The name list takes the customer its selection reaches; Enter and a double click also close
    // it. The name typed over, no customer (the list follows).
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { reports::runGuarded([this] { cboCliente_Click(false); }); }, [this] {
                       m_ClienteID = -1;
                       seguirCliente();
                   });
    selectTextOnFocus({ui->txtCodigo, ui->txtCliente});
    installEnterAsTab(this);
}

frmVentasSetNroDeFacturas::~frmVentasSetNroDeFacturas() = default;

void frmVentasSetNroDeFacturas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    reports::runGuarded([this] { initForm(); });
}

void frmVentasSetNroDeFacturas::initForm()
{
    reports::applyUserSkin(this);
    m_factura = std::make_unique<clsAppVentasFactura>();
    m_factura->IniciaListaDocsTodos(ui->ListView1);
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    agregarTodos(ui->cboVendedor, QStringLiteral("-- TODOS --"));
    MainFunctions().llenacbo(ui->cboUsuario, QStringLiteral("getUserListaAll"));
    agregarTodos(ui->cboUsuario, QStringLiteral("-- TODOS --"));
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFactura"));
    agregarTodos(ui->cboTipoDoc, QStringLiteral("-- TODOS --"));
    agregarTodos(ui->cboDoc, QStringLiteral("-- TODOS --"));
    const QDate hoy = QDate::currentDate();
    const QDate desde(hoy.year(), hoy.month(), 1);
    const QDate hasta = desde.addMonths(1).addDays(-1);
    ui->calFecDesde->setSelectedDate(desde);
    ui->calFechaHasta->setSelectedDate(hasta);
    ui->txtFecDesde->setText(formatDate(desde));
    ui->txtFecHasta->setText(formatDate(hasta));
    m_ClienteID = 0;
}

void frmVentasSetNroDeFacturas::txtCodigo_LostFocus()
{
    const QString code = ui->txtCodigo->text().trimmed();
    double n = 0;
    if (parseNumber(code, &n)) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {CLng(n)});
        if (rs.RecordCount() == 0) {
            m_ClienteID = -1;
        } else {
            rs.MoveFirst();
            ui->txtCliente->setText(CStr(rs.value(QStringLiteral("cliNombre"))).trimmed());
            m_ClienteID = CLng(rs.value(QStringLiteral("cliClienteId")));
        }
    } else {
        m_ClienteID = -1;
    }
    cargarDatosCliente();
}

void frmVentasSetNroDeFacturas::cboCliente_Click(bool ocultar)
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_ClienteID = -1;
        seguirCliente();
        if (ocultar) ui->cboCliente->setVisible(false);
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    ui->txtCodigo->setText(QString::number(id));
    ui->txtCliente->setText(it->text());
    m_ClienteID = id;
    if (ocultar) ui->cboCliente->setVisible(false);
    cargarDatosCliente();
}

void frmVentasSetNroDeFacturas::Command13_Click()
{
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmClientesBuscar"));
    if (!w) return;
    WindowRegistry::applySettings(w, {{"vAccion", 6}});
    WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
    if (!w) return;
    const int elegido = w->property("ClienteID").toInt();
    delete w;
    // A search closed without a choice keeps the earlier customer.
    if (elegido > 0) {
        m_ClienteID = elegido;
        cargarDatosCliente();
    }
}

// The list follows the customer shown: another customer empties it until the next search, so
// that no document of the previous one is opened or printed under the new name.
void frmVentasSetNroDeFacturas::seguirCliente()
{
    if ((m_ClienteID > 0 ? m_ClienteID : 0) != m_clienteListado) ui->ListView1->clear();
}

void frmVentasSetNroDeFacturas::cargarDatosCliente()
{
    seguirCliente();
    if (m_ClienteID == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_ClienteID});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliID"), QVariantList{m_ClienteID});
        agregarTodos(ui->cboTipoDoc, QStringLiteral("-- TODOS LOS TIPOS --"));
        ui->txtCliente->setText(CStr(rs.value(QStringLiteral("cliNombre"))).trimmed());
    }
    ui->txtCodigo->setText(QString::number(m_ClienteID));
}

void frmVentasSetNroDeFacturas::cmbBuscar_Click()
{
    const int kind = MainFunctions().GetCboValor(ui->cboDoc);
    QString doc;
    for (const Kind& k : kKinds)
        if (k.data == kind) doc = QLatin1String(k.doc);
    const int cliente = m_ClienteID > 0 ? m_ClienteID : 0;
    QDate desde, hasta;
    if (!leerFecha(ui->txtFecDesde->text(), &desde) || !leerFecha(ui->txtFecHasta->text(), &hasta)) {
        MsgBox(QStringLiteral("Ingrese fechas válidas (dd/mm/aaaa)"), vbCritical);
        return;
    }
    m_clienteListado = cliente;
    m_factura->setListDocsTodos(ui->ListView1, cliente, doc, MainFunctions().GetCboValor(ui->cboTipoDoc),
                                MainFunctions().GetCboValor(ui->cboVendedor), MainFunctions().GetCboValor(ui->cboUsuario),
                                desde, hasta);
}

void frmVentasSetNroDeFacturas::ListView1_DblClick()
{
    if (ui->ListView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (!it) return;
    const QString key = ListViewItemKey(it);
    const QString doc = key.section(QLatin1Char('-'), 0, 0);
    const int id = key.section(QLatin1Char('-'), 1, 1).toInt();
    abrirReporte(doc, id, it->text(2));
}

void frmVentasSetNroDeFacturas::abrirReporte(const QString& doc, int id, const QString& letra)
{
    QString archivo, titulo;
    int documento = -1;
    int tipoDoc = -1;
    // Letters A and M print the net amount and the VAT of each rate.
    const bool discrimina = letra == QLatin1String("A") || letra == QLatin1String("M");
    bool cmdTemp = false, cmdImprimir = false;
    if (doc == QLatin1String("PRE")) {
        archivo = QStringLiteral("rptVentasPresupuestoVentaDetallado.rpt");
        titulo = QStringLiteral("Presupuesto");
        documento = 12;
    } else if (doc == QLatin1String("NV")) {
        archivo = QStringLiteral("rptVentasOrdenDeVenta.rpt");
        titulo = QStringLiteral("Nota de Pedido");
        documento = 4;
        cmdImprimir = true;
    } else if (doc == QLatin1String("FV")) {
        archivo = discrimina ? QStringLiteral("rptVentasFactura.rpt") : QStringLiteral("rptVentasFacturaB.rpt");
        titulo = QStringLiteral("Factura de Venta");
    } else if (doc == QLatin1String("ND") || doc == QLatin1String("NC")) {
        const bool debito = doc == QLatin1String("ND");
        if (debito)
            archivo = discrimina ? QStringLiteral("rptVentasNotaDebito.rpt") : QStringLiteral("rptVentasNotaDebitoB.rpt");
        else if (discrimina)
            archivo = QStringLiteral("rptVentasNotaCredito.rpt");
        else if (letra == QLatin1String("B"))
            archivo = QStringLiteral("rptVentasNotaCreditoB.rpt");
        else if (letra == QLatin1String("X"))
            archivo = QStringLiteral("rptVentasNotaCreditoX.rpt");
        else
            archivo = QStringLiteral("rptVentasNotaCreditoB.rpt"); // C, E: prices with their taxes
        titulo = debito ? QStringLiteral("Nota de Débito") : QStringLiteral("Nota de Crédito");
        documento = debito ? 2 : 3;
        cmdTemp = true;
        // The issuing step needs the note's invoice type to choose its point of sale and series.
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasDocEmisionById"), {id, doc});
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            tipoDoc = rs.value(QStringLiteral("tpfTipoFacturaId")).toInt();
        }
    } else if (doc == QLatin1String("RV")) {
        archivo = QStringLiteral("rptVentasReciboVenta.rpt");
        titulo = QStringLiteral("Recibo Venta");
    } else if (doc == QLatin1String("CO")) {
        archivo = QStringLiteral("rptVentasCobro.rpt");
        titulo = QStringLiteral("Detalle de Cobro");
    } else if (doc == QLatin1String("RM")) {
        archivo = QStringLiteral("rptVentasRemito.rpt");
        titulo = QStringLiteral("Remito de Venta");
        documento = 5;
        tipoDoc = letra == QLatin1String("A") ? 1 : 4;
    } else {
        return;
    }
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmAppShowReportById"));
    if (!w) return;
    QList<WindowSetting> s{{"pasarParametros", id}, {"strReportName", archivo}, {"strFormCaption", titulo}};
    if (documento >= 0) s.append({"strDocumento", documento});
    if (tipoDoc >= 0) s.append({"strTipoDoc", tipoDoc});
    if (cmdTemp) s.append({"cmdTemp", true, WindowSetting::ShowControl});
    if (cmdImprimir) s.append({"cmdImprimir", true, WindowSetting::ShowControl});
    WindowRegistry::applySettings(w, s);
    if (cmdImprimir) {
        if (QObject* viewer = w->findChild<QObject*>(QStringLiteral("crViewer")))
            viewer->setProperty("EnablePrintButton", false);
    }
    WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
    if (w) delete w;
    if (doc == QLatin1String("RM")) unsetCursor();
}

} // namespace qv
