#include "purchasing/invoices/frmCompraBuscarFactura.h"
#include "ui_frmCompraBuscarFactura.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "core/DocumentGridModel.h"

#include <QLocale>
#include <QTreeWidget>

namespace qv {

frmCompraBuscarFactura::frmCompraBuscarFactura(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraBuscarFactura>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireComboFilter(ui->cboCliente);
    ui->calFecDesde->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->cmdImport->setVisible(false);
    ui->chkPend->setVisible(false);
    ui->Frame5->setVisible(false);
    ui->fcoNro->setVisible(false);
    ui->lblNroHasta->setVisible(false);
    ui->txtNroHasta->setVisible(false);
    ui->lblCodPrv->setVisible(false);
    ui->txtCodPrv->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCod), static_cast<QWidget*>(ui->txtProd),
                       static_cast<QWidget*>(ui->txtFecDesde), static_cast<QWidget*>(ui->txtFecHasta)})
        w->installEventFilter(this);
    for (QRadioButton* r : {ui->Option1, ui->Option2, ui->Option3, ui->Option4, ui->Option5, ui->Option6})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) opcion(); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarFechas(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { ui->Frame5->setVisible(false); });
    connect(ui->cboCliente, &QComboBox::currentIndexChanged, this, [this] {
        ui->txtCodigo->setText(QString::number(MainFunctions().GetCboValor(ui->cboCliente)));
    });
    connect(ui->txtPtoVta, &QLineEdit::textChanged, this, [this] { armarNro(); });
    connect(ui->txtNro, &QLineEdit::textChanged, this, [this] { armarNro(); });
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(!ui->calFecDesde->isVisible()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->setVisible(false);
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    connect(ui->txtProd, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int prov = MainFunctions().GetCboValor(ui->cboCliente);
        if (prov == 0 || t.size() < 3) return;
        runGuarded([&] { MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeAndProvId"), QVariantList{0, t, prov}); });
        ui->cboProd->setVisible(ui->cboProd->count() > 0);
    });
    connect(ui->cboProd, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        ui->txtProd->setText(it->text());
        ProductoId = it->data(Qt::UserRole).toInt();
        ui->cboProd->setVisible(false);
    });
}

frmCompraBuscarFactura::~frmCompraBuscarFactura() = default;

void frmCompraBuscarFactura::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarFactura::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{0});
    ui->cboCliente->setCurrentIndex(-1);
    m_factura = std::make_unique<clsAppComprasFacturas>();
    const QDate hoy = QDate::currentDate();
    ui->txtFecDesde->setText(formatDate(QDate(hoy.year(), hoy.month(), 1)));
    ui->txtFecHasta->setText(formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
    ui->calFecDesde->setSelectedDate(QDate(hoy.year(), hoy.month(), 1));
    ui->calFechaHasta->setSelectedDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    m_factura->IniciaListaFacturaCompra(ui->ListView1);
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->cboAnos->clear();
    for (int y = 2000; y <= 2100; ++y) ui->cboAnos->addItem(QString::number(y), y);
    ui->cboMeses->clear();
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    for (int m = 1; m <= 12; ++m) ui->cboMeses->addItem(es.standaloneMonthName(m), m);
    ui->Option3->setChecked(true);
    opcion();
    ui->cmdEditar->setVisible(vAccion == 2 || vAccion == 10);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdImport->setVisible(vAccion == 7);
    if (vAccion == 7) {
        MainFunctions().setComboBox(ui->cboCliente, intProveedorId);
        ui->cboCliente->setEnabled(false);
        ui->txtCodigo->setEnabled(false);
    }
}

void frmCompraBuscarFactura::opcion()
{
    const bool fechas = ui->Option1->isChecked() || ui->Option2->isChecked();
    const QList<std::pair<QWidget*, bool>> frames = {{ui->frmFechaCreacion, fechas}, {ui->frmUltimos, ui->Option3->isChecked()},
                                                    {ui->frmMiUsuario, ui->Option4->isChecked()},
                                                    {ui->frmProductos, ui->Option5->isChecked()},
                                                    {ui->frmNroPedido, ui->Option6->isChecked()}};
    for (const auto& f : frames) {
        f.first->setVisible(f.second);
        f.first->setEnabled(f.second);
    }
}

void frmCompraBuscarFactura::buscar()
{
    const int prov = MainFunctions().GetCboValor(ui->cboCliente);
    if (prov == 0) return;
    const int suc = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    if (ui->Option3->isChecked()) {
        const int n = ui->txtUltimos->currentIndex() == ui->txtUltimos->count() - 1 ? 100 : MainFunctions().GetCboValor(ui->txtUltimos);
        m_factura->setGrillaBuscarUltimos(prov, n, vAccion, suc, ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        m_factura->setGrillaBuscarPorUsuario(prov, CurrentSession().usuNomUsuario.trimmed(), vAccion, suc, ui->ListView1);
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        QDate desde, hasta;
        if (!parseDate(ui->txtFecDesde->text(), &desde) || !parseDate(ui->txtFecHasta->text(), &hasta)) return;
        m_factura->setGrillaBuscarPorFecha(prov, desde, hasta, ui->Option2->isChecked() ? 1 : 0, vAccion, suc, ui->ListView1);
    } else if (ui->Option5->isChecked()) {
        if (ProductoId == 0) return;
        m_factura->setGrillaBuscarPorProducto(prov, ProductoId, vAccion, suc, ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        m_factura->setGrillaBuscarPorNro(prov, ui->txtNroDesde->text(), vAccion, suc, ui->ListView1);
    }
}

void frmCompraBuscarFactura::btnAccion()
{
    WaitCursor wait;
    if (ui->ListView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (!it) it = ui->ListView1->topLevelItem(0);
    const int id = ListViewItemKey(it).section(QLatin1Char('-'), 1).toInt();
    const int pos = ui->ListView1->indexOfTopLevelItem(it);
    auto& reg = WindowRegistry::instance();
    switch (vAccion) {
    case 2:
        // A stored invoice has no edit save; opening the entry form would lose what is typed.
        MsgBox(clsAppComprasFacturas::mensajeModificarNoDisponible(), vbExclamation);
        return;
    case 3:
        if (!m_factura->validarEdicion(id)) return;
        reg.open(QStringLiteral("frmCompraCargarFactura"), false,
                 {{"vAccion", vAccion}, {"intFacturaId", id},
                  {"caption", QStringLiteral("Eliminar Factura")}},
                 WindowRegistry::Show::Modal);
        break;
    case 4:
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", id}, {"strDocumento", 1}, {"strReportName", strInforme},
                  {"strFormCaption", QStringLiteral("Factura de Compra")}},
                 WindowRegistry::Show::Modal);
        break;
    case 7:
        if (m_opener) m_opener->setProperty("intFacturaId", id);
        intFacturaId = id;
        emit facturaElegida(id);
        close();
        return;
    case 10: {
        intFacturaId = id;
        m_factura->load(id);
        ui->SkinLabel4->setText(m_factura->proNombre);
        ui->SkinLabel5->setText(m_factura->tptLetra);
        ui->fcoNro->setText(m_factura->fcoNro);
        const QStringList partes = m_factura->fcoNro.split(QLatin1Char('-'));
        if (partes.size() == 2) {
            ui->txtPtoVta->setText(partes[0]);
            ui->txtNro->setText(partes[1]);
        }
        ui->fcoNro->setText(m_factura->fcoNro);
        ui->SkinLabel9->setText(QStringLiteral("IMPORTE: ") + Format(QVariant::fromValue(m_factura->fcoTotal), sessionAmountFormat()));
        if (m_factura->fcoFecha.isValid()) ui->Calendar1->setSelectedDate(m_factura->fcoFecha);
        if (m_factura->fcoFechaLibroIva.isValid()) {
            MainFunctions().setComboBox(ui->cboMeses, m_factura->fcoFechaLibroIva.month());
            MainFunctions().setComboBox(ui->cboAnos, m_factura->fcoFechaLibroIva.year());
        }
        ui->Frame5->setVisible(true);
        break;
    }
    default:
        return;
    }
    buscar();
    if (pos >= 0 && pos < ui->ListView1->topLevelItemCount()) {
        ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(pos));
        ui->ListView1->scrollToItem(ui->ListView1->topLevelItem(pos));
    } else {
        ui->ListView1->setCurrentItem(nullptr);
    }
}

void frmCompraBuscarFactura::armarNro()
{
    ui->fcoNro->setText(ui->txtPtoVta->text() + QLatin1Char('-') + ui->txtNro->text());
}

void frmCompraBuscarFactura::guardarFechas()
{
    if (ui->cboMeses->currentIndex() < 0 || ui->cboAnos->currentIndex() < 0) return;
    const int m = MainFunctions().GetCboValor(ui->cboMeses);
    const int y = MainFunctions().GetCboValor(ui->cboAnos);
    const QDate fecha = ui->Calendar1->selectedDate();
    if (QDate(y, m, 1) < QDate(fecha.year(), fecha.month(), 1)) {
        MsgBox(QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la factura"), vbCritical);
        return;
    }
    const int res = m_factura->setFechasFacturas(intFacturaId, QDate(y, m, 15), fecha, ui->fcoNro->text());
    if (res <= 0) {
        // The server checks the month and the number again (another window may hold the number).
        MsgBox(clsAppComprasFacturas::messageForCode(res), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Fechas actualizadas"), vbInformation);
    ui->Frame5->setVisible(false);
}

void frmCompraBuscarFactura::codigoSalio()
{
    const QString t = ui->txtCodigo->text().trimmed();
    if (!IsNumeric(t)) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {CLng(t)});
    if (rs.RecordCount() == 0) {
        ui->cboCliente->setCurrentIndex(-1);
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    // Chosen by id, not by name: two suppliers may share a name.
    MainFunctions().setComboBox(ui->cboCliente, CLng(t));
}

bool frmCompraBuscarFactura::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        runGuarded([this, o] {
            if (o == ui->txtCodigo && ui->txtCodigo->isEnabled()) codigoSalio();
            QDate d;
            const QDate hoy = QDate::currentDate();
            if (o == ui->txtFecDesde && !parseDate(ui->txtFecDesde->text(), &d))
                ui->txtFecDesde->setText(formatDate(QDate(hoy.year(), hoy.month(), 1)));
            if (o == ui->txtFecHasta && !parseDate(ui->txtFecHasta->text(), &d))
                ui->txtFecHasta->setText(formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
            if (o == ui->txtCod && !ui->txtCod->text().trimmed().isEmpty()) {
                Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoAllByCod"), {ui->txtCod->text().trimmed()});
                if (rs.RecordCount()) {
                    rs.MoveFirst();
                    ui->txtCod->setText(CStr(rs["codigo"]));
                    ProductoId = CLng(rs["prdProductoId"]);
                } else {
                    ProductoId = 0; // a look-up that finds nothing clears the product
                }
            }
        });
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
