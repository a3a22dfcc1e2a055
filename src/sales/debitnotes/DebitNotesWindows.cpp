#include "sales/debitnotes/DebitNotesWindows.h"

#include "core/Numbers.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/debitnotes/frmVentasBuscarNotaDebito.h"
#include "sales/debitnotes/frmVentasCargarNotaDebito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/invoices/modVentasFactura.h"
#include "sales/issuing/IssuingNotes.h"
#include "core/WindowRegistry.h"
#include "reports/ReportHooks.h"

#include <cmath>

namespace qv {

namespace {

// The issuing dialog's view of a debit note.
class NotaDebitoEmision : public issuing::IssuingNote {
public:
    void load(int id) override { m_nota.load(id); }
    int id() const override { return m_nota.ndvNotaDebitoId; }
    int cliClienteId() const override { return m_nota.objCliente ? m_nota.objCliente->cliClienteId : 0; }
    Currency cliDeudaMaxima() const override { return m_nota.objCliente ? m_nota.objCliente->cliDeudaMaxima : Currency(); }
    int tpfTipoFacturaId() const override { return m_nota.tpfTipoFacturaId; }
    QString getCae(int id) override
    {
        const QString cae = m_nota.getVentasGetCaeByNDId(id);
        return cae == QLatin1String("0") ? QString() : cae;
    }
    bool vericarFacturaExiste(int id) override { return m_nota.vericarFacturaExiste(id); }

private:
    clsAppVentasNotaDeDebito m_nota;
};

double redondear2(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-7 : -1e-7)) / 100.0; }

} // namespace

std::optional<DocumentoAfip> cargarNotaDebitoAfip(int id)
{
    clsAppVentasNotaDeDebito n;
    n.load(id);
    if (n.ndvNotaDebitoId == 0) return std::nullopt;
    DocumentoAfip d;
    d.clase = 2;
    d.id = id;
    d.tpfTipoFacturaId = n.tpfTipoFacturaId;
    d.total = n.Total;
    d.neto = n.SubTotal;
    d.iva = n.dblImpIvaTotal;
    // What the total holds beyond the net amount and the VAT (the charged cheques) goes as the
    // amount the agency does not tax, so that the voucher adds up.
    // Taxes other than VAT go as tributes.
    const double resto = redondear2(n.Total - redondear2(n.SubTotal) - redondear2(n.dblImpIvaTotal) - agregarTributos(d));
    d.exento = resto > 0 ? resto : 0;
    d.enviado = n.ndvTransAfip == 1;
    if (n.objCliente) {
        d.cuit = n.objCliente->cliCuit;
        d.docTipo = n.objCliente->cliIndentConpradorId;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getCondIvaByCondID"), {n.objCliente->civCondIvaId});
        const QVariant codigo = rs.RecordCount() > 0 ? rs.value(QStringLiteral("civCodigoAfip")) : QVariant();
        d.condicionIva = codigo.isNull() ? 0 : CLng(codigo);
    }
    const auto& items = ivaAfipItems();
    for (size_t i = 1; i < items.size(); ++i) d.alicuotas.push_back({items[i].idAfip, items[i].base, items[i].total});
    return d;
}

void registerDebitNotesWindows()
{
    registerWindowClass<frmVentasCargarNotaDebito>(QStringLiteral("frmVentasCargarNotaDebito"));
    registerWindowClass<frmVentasBuscarNotaDebito>(QStringLiteral("frmVentasBuscarNotaDebito"));
    issuing::setNoteFactory(2, [] { return std::make_unique<NotaDebitoEmision>(); });
    setCargadorDocumentoAfip(2, &cargarNotaDebitoAfip);
    setImportadorNotaAfip(2, [](int cliId, const QString& nro, const QString& answer, int tipo, int ptoVta) {
        clsAppVentasNotaDeDebito n;
        return n.importarFacAfip(cliId, nro, answer, tipo, ptoVta);
    });
    // The note is stamped printed once its print ran, never when the print was cancelled.
    reports::reportPrintHooks().stampSalesDebitNote = [](int id) {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("setVentasNotaDebitoFechaImpresion"), {id});
        return rs.RecordCount() > 0 && rs.at(0, 0).toInt() >= 0;
    };
}

} // namespace qv
