#include "sales/fiscal/hasar/frmVentasSetNroFacturaFiscal.h"
#include "ui_frmVentasSetNroFacturaFiscal.h"

#include "core/MessageBox.h"
#include "core/Recordset.h"
#include "core/Skin.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/fiscal/hasar/AppImpresoraHasar.h"
#include "core/OffUiThread.h"
#include "sales/fiscal/hasar/HasarSerial.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QShowEvent>

namespace qv {

using namespace fiscal;

frmVentasSetNroFacturaFiscal::frmVentasSetNroFacturaFiscal(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasSetNroFacturaFiscal>())
{
    ui->setupUi(this);
    m_animacion.setInterval(300);
    connect(&m_animacion, &QTimer::timeout, this, [this] {
        QString t = ui->Skin1->text();
        t = t.count(QLatin1Char('.')) >= 3 ? QStringLiteral("Imprimiendo") : t + QLatin1Char('.');
        ui->Skin1->setText(t);
    });
}

frmVentasSetNroFacturaFiscal::~frmVentasSetNroFacturaFiscal() = default;

void frmVentasSetNroFacturaFiscal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    applyUserSkin(this);
    // Printing starts once the window is on screen; the dialog closes itself when it ends.
    QTimer::singleShot(0, this, [this] {
        cargar();
        accept();
    });
}

HasarFactura frmVentasSetNroFacturaFiscal::datosFactura() const
{
    HasarFactura f;
    const clsAppVentasFactura& o = *objFactura;
    f.fvtFacturaVentaId = o.fvtFacturaVentaId;
    f.tpfTipoFacturaId = o.tpfTipoFacturaId;
    f.cliClienteId = o.cliClienteId;
    f.venNombre = o.venNombre;
    f.fvtPercepImporte = o.fvtPercepImporte;
    f.fvtNota = o.fvtNota;
    if (o.objCliente) {
        f.cliente.cliClienteId = o.objCliente->cliClienteId;
        f.cliente.cliNombre = o.objCliente->cliNombre;
        f.cliente.cliCuit = o.objCliente->cliCuit;
        f.cliente.cliDireccion = o.objCliente->cliDireccion;
        f.cliente.cliIndentConpradorId = o.objCliente->cliIndentConpradorId;
        f.cliente.civCondIvaId = o.objCliente->civCondIvaId;
    }
    f.renglones = renglonesFacturaFiscal();
    if (objCobro) {
        RecordsetPtr rs = objCobro->getRsPagos();
        if (rs && rs->RecordCount() > 0) {
            for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
                f.pagos.push_back({rs->value(QStringLiteral("Forma de Pago")).toString(), rs->value(QStringLiteral("Banco")),
                                   rs->value(QStringLiteral("Nro Cheque")),
                                   Currency::fromVariant(rs->value(QStringLiteral("Monto")))});
        }
    }
    return f;
}

void frmVentasSetNroFacturaFiscal::cargar()
{
    m_vrta = false;
    auto noExiste = [this] {
        MsgBox(QStringLiteral("NO EXISTE LA FACTURA, VERIFIQUE SI FUE ELIMINADA"), vbCritical);
        m_vrta = false;
        m_vNroDoc = QStringLiteral("0");
    };
    const bool impresoraFactura = m_vFacturaTicket == QLatin1String("F");
    switch (m_vDoc) {
    case 1:
        if (!objFactura || !objFactura->vericarFacturaExiste(objFactura->fvtFacturaVentaId)) return noExiste();
        break;
    case 2:
        if (!objNotaDebito || (existeNota && !existeNota(objNotaDebito->ndvNotaDebitoId))) return noExiste();
        break;
    case 3:
        if (!objNotaCredito || (existeNota && !existeNota(objNotaCredito->ncvNotaCreditoId))) return noExiste();
        if (!impresoraFactura) {
            MsgBox(QStringLiteral("FUNCIÓN NO SOPORTADA POR EL MODELO DE IMPRESORA"), vbCritical);
            m_vNroDoc = QStringLiteral("0");
            return;
        }
        break;
    case 5:
        if (!objRemito) return;
        break;
    default:
        return;
    }

    std::unique_ptr<HasarControl> control = crearHasarControl();
    AppImpresoraHasar helper;
    HasarImpresion imp(*control, helper);
    imp.vPuerto = m_vPuerto;
    imp.vPuntoVtaID = m_vPuntoVtaID;
    imp.setEjecutor([this](const std::function<void()>& t) {
        m_animacion.start();
        runOffUiThread(t);
        m_animacion.stop();
    });
    switch (m_vDoc) {
    case 1:
        m_vrta = impresoraFactura ? imp.facturaFiscalHasar(datosFactura()) : imp.ticketFiscalHasar(datosFactura());
        break;
    case 2:
        m_vrta = impresoraFactura ? imp.notadebitoFiscalHasar(*objNotaDebito) : imp.notadebitoTicketFiscalHasar(*objNotaDebito);
        break;
    case 3:
        m_vrta = imp.notacreditoFiscalHasar(*objNotaCredito);
        break;
    case 5:
        m_vrta = imp.remitoHasar(*objRemito);
        break;
    }
    m_vNroDoc = imp.vNroDoc;
}

} // namespace qv
