#include "sales/creditnotes/frmVentasBuscarNotaCredito.h"
#include "ui_frmVentasBuscarNotaCredito.h"

#include "core/SelectOnFocus.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "customers/ClientePorCodigo.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "core/WindowRegistry.h"
#include "core/ListaRapida.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include "core/InputBoxes.h"

namespace qv {

// The report file a credit note prints on: letters A (1), B (2) and X (4) on their own layouts;
// another type by its VAT-per-line flag (net prices on the A layout).
QString informeNotaCredito(int tipoFacturaId)
{
    switch (tipoFacturaId) {
    case 1: return QStringLiteral("rptVentasNotaCredito.rpt");
    case 2: return QStringLiteral("rptVentasNotaCreditoB.rpt");
    case 4: return QStringLiteral("rptVentasNotaCreditoX.rpt");
    default:
        return MainFunctions().getIvaEnFactura(tipoFacturaId) ? QStringLiteral("rptVentasNotaCredito.rpt")
                                                               : QStringLiteral("rptVentasNotaCreditoB.rpt");
    }
}

frmVentasBuscarNotaCredito::frmVentasBuscarNotaCredito(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasBuscarNotaCredito>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    const std::pair<QRadioButton*, QWidget*> opciones[] = {{ui->Option3, ui->frmUltimos},
                                                           {ui->Option4, ui->frmMiUsuario},
                                                           {ui->Option6, ui->frmNroPedido},
                                                           {ui->Option1, ui->frmFechaCreacion},
                                                           {ui->Option2, ui->frmFechaCreacion}};
    for (const auto& [opcion, panel] : opciones) {
        QWidget* mio = panel;
        connect(opcion, &QRadioButton::toggled, this, [this, mio](bool on) {
            if (!on) return;
            for (QWidget* p : {ui->frmUltimos, ui->frmMiUsuario, ui->frmNroPedido, ui->frmFechaCreacion})
                p->setVisible(p == mio);
        });
    }
    const std::tuple<QLineEdit*, QPushButton*, QCalendarWidget*> fechas[] = {
        {ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde}, {ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta}};
    for (const auto& [caja, boton, cal] : fechas) {
        QCalendarWidget* c = cal;
        QLineEdit* box = caja;
        connect(boton, &QPushButton::clicked, this, [c] { c->setVisible(!c->isVisible()); });
        connect(c, &QCalendarWidget::clicked, this, [box, c](const QDate& d) {
            box->setText(formatDate(d));
            c->hide();
        });
    }
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { elegirCliente(); }); });
    // Double click or Enter picks and hides; Down from the name box enters the list. The name
    // typed over, no customer, and the list follows.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        const int antes = m_clienteId;
        m_clienteId = it->data(Qt::UserRole).toInt();
        if (m_clienteId != antes) ui->ListView1->clear(); // the list follows the customer shown
        ui->txtCodigo->setText(QString::number(m_clienteId));
        ui->txtCliente->setText(it->text());
    }, [this] {
        m_clienteId = -1;
        ui->ListView1->clear();
    });
    selectTextOnFocus({ui->txtCodigo, ui->txtCliente});
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmbBuscar_Click(); }); });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdAnular})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    // A double click on a row does what the window's button does when it opens or takes the
    // document; deleting and annulling stay on their buttons.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!ui->cmdEliminar->isHidden() || !ui->cmdAnular->isHidden()) return;
        runGuarded([this] { btnAccion(); });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmVentasBuscarNotaCredito::~frmVentasBuscarNotaCredito() = default;

void frmVentasBuscarNotaCredito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado) return;
    m_iniciado = true;
    runGuarded([this] { initForm(); });
}

void frmVentasBuscarNotaCredito::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppVentasNotaDeCredito>();
    m_obj->IniciaListaFacturas(ui->ListView1);
    const QDate hoy = QDate::currentDate();
    const QDate primero(hoy.year(), hoy.month(), 1), ultimo = primero.addMonths(1).addDays(-1);
    ui->calFecDesde->setSelectedDate(primero);
    ui->calFechaHasta->setSelectedDate(ultimo);
    ui->txtFecDesde->setText(formatDate(primero));
    ui->txtFecHasta->setText(formatDate(ultimo));
    ui->calFecDesde->hide();
    ui->calFechaHasta->hide();
    ui->txtNroDesde->setText(QStringLiteral("0"));
    ui->txtNroHasta->setText(QStringLiteral("0"));
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->txtUltimos->setCurrentIndex(0);
    m_clienteId = 0;
    // Only the mode's button; a mode the window does not know leaves the four as designed.
    if (vAccion >= 2 && vAccion <= 6) {
        ui->cmdEditar->setVisible(vAccion == 2);
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdImprimir->setVisible(vAccion == 4 || vAccion == 6);
        ui->cmdAnular->setVisible(vAccion == 5);
    }
}

void frmVentasBuscarNotaCredito::elegirCliente()
{
    const int antes = m_clienteId;
    m_clienteId = filtroClienteDeCajas(ui->txtCodigo, ui->txtCliente);
    // The list follows the customer shown: another customer empties it until the next search.
    if (m_clienteId != antes) ui->ListView1->clear();
}

void frmVentasBuscarNotaCredito::cmbBuscar_Click()
{
    const int sucursal = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    m_obj->tpfTipoFacturaId = intTipoDocId;
    if (!filtroClienteValido(m_clienteId)) return;
    if (ui->Option3->isChecked()) {
        if (ui->txtUltimos->currentIndex() < 0) return;
        m_obj->setGrillaBuscarUltimas(m_clienteId, ui->txtUltimos->currentData().toInt(), vAccion, sucursal, ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        m_obj->setGrillaBuscarByUser(m_clienteId, CurrentSession().usuNomUsuario, vAccion, sucursal, ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        double d = 0, h = 0;
        if (!parseNumber(ui->txtNroDesde->text(), &d) || !parseNumber(ui->txtNroHasta->text(), &h) ||
            std::max(std::abs(d), std::abs(h)) > 2147483647.0) {
            MsgBox(QStringLiteral("Ingrese números válidos"), vbInformation);
            return;
        }
        m_obj->setGrillaBuscarNroDesdeHasta(m_clienteId, int(d), int(h), vAccion, sucursal, ui->ListView1);
    } else {
        QDate d, h;
        if (!parseDate(typedDateText(ui->txtFecDesde->text()), &d) || !parseDate(typedDateText(ui->txtFecHasta->text()), &h)) {
            MsgBox(QStringLiteral("Ingrese fechas válidas"), vbInformation);
            return;
        }
        m_obj->setGrillaBuscar(m_clienteId, d, h, vAccion, ui->Option1->isChecked() ? 1 : 0, sucursal, ui->ListView1);
    }
}

void frmVentasBuscarNotaCredito::accion(int id)
{
    WindowRegistry& reg = WindowRegistry::instance();
    if (vAccion == 2 || vAccion == 3) {
        reg.open(QStringLiteral("frmVentasCargarNotaCredito"), false, {{"vAccion", vAccion}, {"intNotaCreditoId", id}},
                 WindowRegistry::Show::Modal);
    } else if (vAccion == 4 || vAccion == 6) {
        const int tipo = m_obj->getTipoNotaCreditoById(id);
        QPointer<QWidget> w = reg.isRegistered(QStringLiteral("frmAppShowReportById"))
                                  ? reg.create(QStringLiteral("frmAppShowReportById"))
                                  : nullptr;
        if (!w) {
            MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
            return;
        }
        WindowRegistry::applySettings(w, {{"strTipoDoc", tipo},
                                          {"strDocumento", 3},
                                          {"pasarParametros", id},
                                          {"strReportName", informeNotaCredito(tipo)},
                                          {"strFormCaption", QStringLiteral("Nota de Crédito")},
                                          {"cmdTemp", true, WindowSetting::ShowControl}});
        reg.show(w, WindowRegistry::Show::Modal);
        if (w) delete w.data();
    } else if (vAccion == 5) {
        if (MsgBox(QStringLiteral("¿Desea anular esta nota de crédito?"), vbYesNo | vbQuestion) != vbYes) return;
        const int r = withWaitCursor([&] { return m_obj->anular(id); });
        if (r > 0) MsgBox(QStringLiteral("La nota de crédito se anuló correctamente"), vbInformation);
    }
}

void frmVentasBuscarNotaCredito::btnAccion()
{
    QTreeWidget* lst = ui->ListView1;
    if (lst->topLevelItemCount() == 0 || !lst->currentItem()) return;
    const int id = ListViewItemId(lst->currentItem());
    const int posicion = lst->indexOfTopLevelItem(lst->currentItem()) + 1;
    accion(id);
    cmbBuscar_Click();
    if (posicion > 0 && posicion <= lst->topLevelItemCount()) {
        lst->setCurrentItem(lst->topLevelItem(posicion - 1));
        lst->scrollToItem(lst->currentItem());
    } else {
        lst->setCurrentItem(nullptr);
    }
}

} // namespace qv
