#include "sales/debitnotes/frmVentasBuscarNotaDebito.h"
#include "ui_frmVentasBuscarNotaDebito.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/WaitCursor.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "core/WindowRegistry.h"

#include <QApplication>

namespace qv {

frmVentasBuscarNotaDebito::frmVentasBuscarNotaDebito(QWidget* parent)
    : BuscarCobrosBase(parent), ui(std::make_unique<Ui::frmVentasBuscarNotaDebito>()),
      m_obj(std::make_unique<clsAppVentasNotaDeDebito>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    conectar();
    m_sinFilaSiFalta = false;
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    // The print date shares the creation date's frame.
    connect(ui->Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        ui->frmFechaCreacion->show();
        ui->frmUltimos->hide();
        ui->frmMiUsuario->hide();
        ui->frmNroPedido->hide();
    });
    connect(ui->cmdAnular, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    // The customer the list highlights is taken by the shared name list (BuscarCobrosBase).
    for (QLineEdit* t : {ui->txtCodigo, ui->txtCliente}) t->installEventFilter(this);
}

bool frmVentasBuscarNotaDebito::eventFilter(QObject* o, QEvent* e)
{
    // Entering a customer box selects its text, however the box was reached.
    if ((o == ui->txtCodigo || o == ui->txtCliente) && e->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(o), &QLineEdit::selectAll, Qt::QueuedConnection);
    return BuscarCobrosBase::eventFilter(o, e);
}

frmVentasBuscarNotaDebito::~frmVentasBuscarNotaDebito() = default;

// The layout with the VAT of each rate for the types that discriminate it (A and M), the one with
// the taxes included for the others.
QString frmVentasBuscarNotaDebito::informeDeTipo(int tipo)
{
    return tipo == 1 || (tipo > 0 && MainFunctions().getIvaEnFactura(tipo)) ? QStringLiteral("rptVentasNotaDebito.rpt")
                                                                            : QStringLiteral("rptVentasNotaDebitoB.rpt");
}

void frmVentasBuscarNotaDebito::iniciaLista()
{
    m_obj = std::make_unique<clsAppVentasNotaDeDebito>();
    m_obj->IniciaListaFacturas(ui->ListView1);
}

void frmVentasBuscarNotaDebito::showEvent(QShowEvent* e)
{
    BuscarCobrosBase::showEvent(e);
    // Only the mode's action button shows.
    ui->cmdEditar->setVisible(vAccion == 2);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4 || vAccion == 6);
    ui->cmdAnular->setVisible(vAccion == 5);
}

void frmVentasBuscarNotaDebito::ultimos(int cantidad)
{
    m_obj->inttipodoc = intTipoDocId;
    m_obj->setGrillaBuscarUltimas(getClienteID(), cantidad, vAccion, sucursal(), ui->ListView1);
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

void frmVentasBuscarNotaDebito::porUsuario(const QString& login)
{
    m_obj->inttipodoc = intTipoDocId;
    m_obj->setGrillaBuscarByUser(getClienteID(), login, vAccion, sucursal(), ui->ListView1);
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

void frmVentasBuscarNotaDebito::porNumero(int desde, int hasta)
{
    m_obj->inttipodoc = intTipoDocId;
    m_obj->setGrillaBuscarNroDesdeHasta(getClienteID(), desde, hasta, vAccion, sucursal(), ui->ListView1);
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

void frmVentasBuscarNotaDebito::porFecha(const QDate& desde, const QDate& hasta)
{
    m_obj->inttipodoc = intTipoDocId;
    m_obj->setGrillaBuscar(getClienteID(), desde, hasta, vAccion, ui->Option2->isChecked() ? 0 : 1, sucursal(), ui->ListView1);
    if (ui->ListView1->topLevelItemCount() > 0) ui->ListView1->setCurrentItem(ui->ListView1->topLevelItem(0));
}

void frmVentasBuscarNotaDebito::accion(int id)
{
    WindowRegistry& reg = WindowRegistry::instance();
    if (vAccion == 2 || vAccion == 3) {
        reg.open(QStringLiteral("frmVentasCargarNotaDebito"), false, {{"vAccion", vAccion}, {"intNotaId", id}},
                 WindowRegistry::Show::Modal);
    } else if (vAccion == 4 || vAccion == 6) {
        const int tipo = m_obj->getTipoNotaDebitoById(id);
        QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
        if (!w) {
            MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
            return;
        }
        WindowRegistry::applySettings(w, {{"strTipoDoc", tipo},
                                          {"strDocumento", 2},
                                          {"pasarParametros", id},
                                          {"strReportName", informeDeTipo(tipo)},
                                          {"strFormCaption", QStringLiteral("Nota de Débito")},
                                          {"cmdTemp", true, WindowSetting::ShowControl}});
        reg.show(w, WindowRegistry::Show::Modal);
    } else if (vAccion == 5) {
        if (MsgBox(QStringLiteral("¿Desea anular esta nota de débito?"), vbYesNo | vbQuestion) != vbYes) return;
        const int r = withWaitCursor([&] { return m_obj->anular(id); });
        if (r > 0) MsgBox(QStringLiteral("La nota de debito se anuló correctamente"), vbInformation);
    }
}

} // namespace qv
