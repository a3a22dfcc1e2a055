#pragma once
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/issuing/IssuingBranches.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

// The server's answer (-23) when a document sent to the agency without its code stored is to be
// changed, deleted or annulled: the agency may hold a voucher of it as it stands, and the next
// issue looks that voucher up by buyer and amounts.
constexpr int kEnviadoAfipSinCae = -23;
// What the clerk is told, for clase 1 invoice, 2 debit note, 3 credit note.
QString mensajeEnviadoAfipSinCae(int clase);

// What the electronic issue reads of a loaded sales document.
struct DocumentoAfip {
    int clase = 0;              // 1 invoice, 2 debit note, 3 credit note
    int id = 0;
    int tpfTipoFacturaId = 0;
    QString cuit;               // the customer's CUIT as stored (dashes and blanks included)
    int docTipo = 0;            // the buyer's document type at the agency
    int condicionIva = 0;       // the buyer's VAT condition at the agency (0 = unknown)
    double total = 0, neto = 0, iva = 0, exento = 0;
    double tributo = 0, tributoAlic = 0;
    QString tributoDesc;
    bool enviado = false;       // sent to the agency before
    std::vector<AfipAlicIva> alicuotas;
    std::vector<AfipTributo> tributos;  // taxes other than VAT, also counted in tributo
    AfipCbteAsoc asociado;      // the invoice a note names (tipo 0 = none)
};

// Loads a document of a class for issuing; nullopt when it is not found. The invoice's loader
// is built in; the debit and credit notes install theirs when their module registers.
// Adds the document's taxes other than VAT (by clase and id) as internal-tax tributes, counted in
// tributo; returns their sum.
double agregarTributos(DocumentoAfip& d);

using CargadorDocumentoAfip = std::function<std::optional<DocumentoAfip>(int id)>;
void setCargadorDocumentoAfip(int clase, CargadorDocumentoAfip cargador);
std::optional<DocumentoAfip> cargarDocumentoAfip(int clase, int id);

// The electronic issue of one sales document: the issuing dialog's facturaElectronica and
// ConsultarFacturaElectronica with the dialog's number, code and status boxes as fields.
class EmisionElectronica {
public:
    clsAppWebServicesAFIP afip;     // the dialog's own client
    QString txtNro = QStringLiteral("0");
    QString txtCae;
    QString txtTiempo;
    int intTipoComprador = 0;

    // Runs the road for the document; the outcome lands in txtNro, txtCae, txtTiempo and the
    // database (code, due date and number stored and the last number recorded, or the number
    // given back).
    void facturaElectronica(int strDocumento, int intFacID, int ptoVta);
    // The code of the already-sent voucher when the agency holds it with the same total, net
    // amount (to 2 decimals) and buyer (the CUIT's digits); "0" otherwise. Sets txtNro.
    QString ConsultarFacturaElectronica(const QString& nro, int cbteTipo, int ptoVta, const QString& cuit,
                                        const QString& total, const QString& neto);
    // Called when the status text changes (the dialog repaints it).
    std::function<void(const QString&)> onEstado;

private:
    // The store's answer: 1 stored, -16 another document holds the voucher, any other value
    // (-20 no right, -21 a held invoice, -17 a note numbered otherwise) not stored.
    int guardarCae(int strDocumento, int intFacID);
    // An authorised voucher whose code the server did not store: the clerk and the audit log are
    // told its number, CAE and due date, so that it is never left without its code unnoticed.
    void avisarCaeNoGuardado(int strDocumento, int intFacID, int resultado);
};

// Why WSFEv1 cannot take a voucher code at all, as the clerk reads it; "" when it can. Export
// vouchers (letter E, codes 19 to 21) belong to the agency's export service, which the program
// does not use.
QString motivoFueraDeWsfe(int cbteTipo);

// The observations of the last approved voucher as the clerk reads them ("10217 - ...", one a
// line); "" when there were none.
QString textoObservaciones(const std::vector<AfipObservacion>& obs);

// The issuing dialog's electronic branch: the road above behind the dialog's interface.
class EmisorElectronico : public issuing::ElectronicIssuer {
public:
    bool agencyReachable() override;
    QString refusal(const issuing::IssueRequest& request) override;
    issuing::IssueResult authorise(const issuing::IssueRequest& request) override;
};

} // namespace qv
