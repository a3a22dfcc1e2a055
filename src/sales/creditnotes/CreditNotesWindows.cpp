/*
 * Connects sales credit notes to the window registry, the issuing dialog, the AFIP voucher code
 * and the print hooks. registerCreditNotesWindows installs these links, and the other functions
 * run later through them. One adapter holds a loaded note and answers the issuing dialog from it,
 * while cargarNotaCreditoAfip reads the note afresh and turns it into a DocumentoAfip. The number
 * 3 ties the factory, the loader and the importer to the class written in that document.
 */
#include "sales/creditnotes/CreditNotesWindows.h"

#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/creditnotes/frmVentasBuscarNotaCredito.h"
#include "sales/creditnotes/frmVentasCargarNotaCredito.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/invoices/modVentasFactura.h"
#include "sales/issuing/IssuingNotes.h"
#include "core/WindowRegistry.h"
#include "reports/ReportHooks.h"

namespace qv {

namespace {

// The issuing dialog's view of a credit note, read through the note's own object.
class NotaCreditoEmision : public issuing::IssuingNote {
public:
    // Replaces any note held before, so one adapter can load several notes in turn.
    void load(int id) override
    {
        m_nota = std::make_unique<clsAppVentasNotaDeCredito>();
        if (!m_nota->vericarFacturaExiste(id)) {
            // Dropping the object makes id() and the other getters answer 0 for a note that does
            // not exist, instead of the values of a blank one.
            m_nota.reset();
            return;
        }
        m_nota->load(id);
    }
    int id() const override { return m_nota ? m_nota->ncvNotaCreditoId : 0; }
    int cliClienteId() const override { return m_nota && m_nota->objCliente ? m_nota->objCliente->cliClienteId : 0; }
    Currency cliDeudaMaxima() const override
    {
        return m_nota && m_nota->objCliente ? m_nota->objCliente->cliDeudaMaxima : Currency();
    }
    int tpfTipoFacturaId() const override { return m_nota ? m_nota->tpfTipoFacturaId : 0; }
    QString getCae(int id) override
    {
        // A separate object does the query, so this works before load and leaves the held note
        // untouched.
        clsAppVentasNotaDeCredito nc;
        const QVariant v = nc.getVentasGetCaeByNCId(id);
        const QString t = CStr(v).trimmed();
        // A stored "0" counts as no CAE and comes back as an empty string, as a blank value does.
        return t == QLatin1String("0") ? QString() : t;
    }
    bool vericarFacturaExiste(int id) override { return clsAppVentasNotaDeCredito().vericarFacturaExiste(id); }

private:
    std::unique_ptr<clsAppVentasNotaDeCredito> m_nota;
};

} // namespace

// Returns nothing only when the note does not exist; without a customer or a credited invoice the
// document still comes back, with those fields at their defaults.
std::optional<DocumentoAfip> cargarNotaCreditoAfip(int id)
{
    clsAppVentasNotaDeCredito nc;
    if (!nc.vericarFacturaExiste(id)) return std::nullopt;
    nc.load(id);
    DocumentoAfip d;
    d.clase = 3;
    d.id = id;
    d.tpfTipoFacturaId = nc.tpfTipoFacturaId;
    d.total = nc.ncvTotal.toDouble();
    d.neto = (nc.ncvSubTotal + nc.ncvCargosFijos).toDouble();
    d.iva = nc.dblImpuestos;
    d.exento = nc.ncvExento;
    d.enviado = nc.ncvTransAfip == 1;
    if (nc.objCliente) {
        d.cuit = nc.objCliente->cliCuit;
        d.docTipo = nc.objCliente->cliIndentConpradorId;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getCondIvaByCondID"), {nc.objCliente->civCondIvaId});
        const QVariant codigo = rs.RecordCount() > 0 ? rs.value(QStringLiteral("civCodigoAfip")) : QVariant();
        d.condicionIva = codigo.isNull() ? 0 : CLng(codigo);
    }
    const auto& items = ivaAfipItems();
    // Starts at 1, so the entry at index 0 is never sent as a rate.
    for (size_t i = 1; i < items.size(); ++i) d.alicuotas.push_back({items[i].idAfip, items[i].base, items[i].total});
    // With taxes of 25 and tributes of 4, iva ends as 21. It must already hold the full tax figure
    // here.
    d.iva -= agregarTributos(d);  // the taxes other than VAT go as tributes
    // The credited invoice, when it has been issued, is the voucher the note names.
    if (nc.fvtFacturaVentaId > 0) {
        Recordset f = CallProcedureRecordset(QStringLiteral("getWSFEDocumentoCae"), {nc.fvtFacturaVentaId, 1});
        Recordset t = CallProcedureRecordset(QStringLiteral("getVentasFacturaTipoById"), {nc.fvtFacturaVentaId});
        // The associated voucher is filled only if each lookup finds a row and the invoice has a
        // number; otherwise it stays empty.
        if (f.RecordCount() > 0 && t.RecordCount() > 0 && !f.value(QStringLiteral("nro")).isNull()) {
            Recordset c = CallProcedureRecordset(QStringLiteral("getWSAfipTipoDoc"), {1, CLng(t.at(0, 0))});
            if (c.RecordCount() > 0) {
                d.asociado.tipo = CLng(c.at(0, 0));
                d.asociado.ptoVta = f.value(QStringLiteral("pvtNro")).isNull() ? 0 : CLng(f.value(QStringLiteral("pvtNro")));
                d.asociado.nro = CStr(f.value(QStringLiteral("nro")));
                // The CUIT comes from the session settings, not from the customer as in d.cuit.
                d.asociado.cuit = SessionSettings().CUIT;
                const QVariant fecha = f.value(QStringLiteral("fecha"));
                d.asociado.fecha = fecha.isNull() ? QString() : toYmd(fecha.toDate());
            }
        }
    }
    return d;
}

void registerCreditNotesWindows()
{
    registerWindowClass<frmVentasCargarNotaCredito>(QStringLiteral("frmVentasCargarNotaCredito"));
    registerWindowClass<frmVentasBuscarNotaCredito>(QStringLiteral("frmVentasBuscarNotaCredito"));
    issuing::setNoteFactory(3, [] { return std::make_unique<NotaCreditoEmision>(); });
    setCargadorDocumentoAfip(3, &cargarNotaCreditoAfip);
    setImportadorNotaAfip(3, &clsAppVentasNotaDeCredito::importarFacAfip);
    // The note is stamped printed once its print ran, never when the print was cancelled.
    reports::reportPrintHooks().stampSalesCreditNote = [](int id) {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("setVentasNotaCreditoFechaImpresion"), {id});
        // No row or a negative result reports failure; 0 counts as success.
        return rs.RecordCount() > 0 && rs.at(0, 0).toInt() >= 0;
    };
}

} // namespace qv
