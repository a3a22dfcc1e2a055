/*
 * Loads one stored pre-order into a grid when the window is first shown and stores it again as
 * confirmed. The opener sets intNotaPedidoId before the show; initForm then builds m_orden, which
 * holds the lines, and fills the boxes from it. Both save buttons go through guardar, which passes
 * the boxes to m_orden and closes the window on success, so a report is printed after a save that
 * went through.
 */
#include "purchasing/orders/frmCompraCargarNotaPedidoConfirmar.h"
#include "ui_frmCompraCargarNotaPedidoConfirmar.h"

#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "purchasing/orders/clsAppComprasNotaPedido.h"
#include "core/InputBoxes.h"

namespace qv {

frmCompraCargarNotaPedidoConfirmar::frmCompraCargarNotaPedidoConfirmar(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraCargarNotaPedidoConfirmar>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdGuardarImprimir, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            // Copied before guardar, which writes intNotaPedidoId and closes a window that deletes
            // itself on close; the report then needs nothing from the window.
            const int id = intNotaPedidoId;
            if (!guardar()) return;
            WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                            {{"pasarParametros", id}, {"strReportName", QStringLiteral("rptCompraPreOrdenDeCompra.rpt")}},
                                            WindowRegistry::Show::Modal);
        });
    });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Qt runs slots in the order they were connected, so the guard is already marked clean when
    // the stored pre-order is loaded again.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCompraCargarNotaPedidoConfirmar::~frmCompraCargarNotaPedidoConfirmar() = default;

void frmCompraCargarNotaPedidoConfirmar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt can send further show events, as after a restore; without the flag they would reload the
    // order over edited quantities. It is set before initForm, so a load that fails is not
    // repeated.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraCargarNotaPedidoConfirmar::initForm()
{
    applyUserSkin(this);
    m_orden = std::make_unique<clsAppComprasNotaPedido>();
    m_orden->IniciaGrillaProductosConfirmar(ui->grdProductos);
    ui->lbSolicitante->setText(QStringLiteral("Usuario: ") + CurrentSession().usuNomUsuario);
    m_orden->loadPreNotaCompra(intNotaPedidoId, true);
    ui->txtMotivo->setText(m_orden->pocNotaMotivo);
    ui->txtNota->setPlainText(m_orden->pocNotaNota);
    ui->txtDate->setText(formatDate(m_orden->pocFecha));
    ui->fraDatosCliente->setEnabled(false);
    ui->frmProductos->setEnabled(true);
}

bool frmCompraCargarNotaPedidoConfirmar::guardar()
{
    if (m_orden->getProductosCount() == 0) {
        MsgBox(QString::fromUtf8("Debe ingresar un artículo al pedido"), vbInformation);
        return false;
    }
    QDate fecha;
    if (!readDateBox(ui->txtDate, &fecha)) return false;
    const int res = m_orden->updPreNotaPedido(intNotaPedidoId, ui->txtMotivo->text(), ui->txtNota->toPlainText(), fecha, true);
    // Zero or less is a refusal code for messageForCode; a positive result is kept as the order
    // id.
    if (res <= 0) {
        MsgBox(QStringLiteral("Error al confirmar la pre nota de compra: ") + clsAppComprasNotaPedido::messageForCode(res), vbCritical);
        return false;
    }
    intNotaPedidoId = res;
    close();
    return true;
}

} // namespace qv
