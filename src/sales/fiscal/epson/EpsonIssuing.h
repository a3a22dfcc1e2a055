#pragma once
#include "core/Currency.h"
#include "sales/issuing/IssuingBranches.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace qv::fiscal {

class EpsonPrinter;

// A sales note as the Epson printing needs it: letter, invoice type, the customer's printer data and
// its printable lines (a credit note: code, name, quantity, prices; a debit note: one concept).
struct EpsonNota {
    int tpfTipoFacturaId = 0;
    QString tptLetra;
    QString cliNombre, cliCuit, cliDireccion, civLetraImpFiscal, icoLetraImpFiscal;
    struct Renglon {
        QString prdCodigo, prdNombre;
        Currency rnvCantidad, rnvPrecioConDto, rnvPrecioUnitario;
        Currency rnvAlicuota = Currency(21);
    };
    std::vector<Renglon> renglones;   // credit note
    Currency alicuotaConcepto = Currency(21);   // debit note: the VAT rate of its concept
    QString ndvConcepto;              // debit note
    Currency rdvCantidad = Currency(1);
    Currency SubTotal, Total;
};

// The issuing dialog's printing on an Epson fiscal printer: each routine prints the document in hand
// through AppImpresoraEpson and answers the number the printer gave it (the dialog stores it on its
// second pass), or nothing after telling the user why. Every failure after the document was opened
// ends the printer's document with a close whose text is "ERROR" (the debit note too).

issuing::IssueResult facturaFiscalEpson(EpsonPrinter& pf, const issuing::IssueRequest& req,
                                        const issuing::FiscalPrinterSettings& s);
issuing::IssueResult notacreditoFiscalEpson(EpsonPrinter& pf, const issuing::IssueRequest& req,
                                            const issuing::FiscalPrinterSettings& s, const EpsonNota& nota);
issuing::IssueResult notadebitoFiscalEpson(EpsonPrinter& pf, const issuing::IssueRequest& req,
                                           const issuing::FiscalPrinterSettings& s, const EpsonNota& nota);

// Where the printer object comes from: by default the serial one (SerialEpsonPrinter); tests install
// a recording fake or a serial printer pointed at a simulator. An empty function restores the default.
using EpsonPrinterFactory = std::function<std::unique_ptr<EpsonPrinter>()>;
void setEpsonPrinterFactory(EpsonPrinterFactory factory);
std::unique_ptr<EpsonPrinter> makeEpsonPrinter();

// How a note is read for printing (kind 2 debit, 3 credit); false when it cannot be read.
using EpsonNotaLoader = std::function<bool(int strDocumento, int id, EpsonNota* out)>;
void setEpsonNotaLoader(EpsonNotaLoader loader);
// The stored note ("getVentasNotaFiscalById", "getVentasRenglonesNotaCreditoFiscal"): the default.
bool loadStoredNota(int strDocumento, int id, EpsonNota* out);

// The issuing dialog's fiscal branch for brand 1: the printer object (its port and speed from the
// point of sale), its I/O on a worker thread, and the routine of the document's kind.
class EpsonFiscalPrinter : public issuing::FiscalPrinter {
public:
    issuing::IssueResult print(const issuing::IssueRequest& request,
                               const issuing::FiscalPrinterSettings& settings) override;
};

} // namespace qv::fiscal
