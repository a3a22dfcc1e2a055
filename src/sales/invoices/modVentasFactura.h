#pragma once
#include "core/Currency.h"
#include <QString>
#include <vector>

// The document in hand for issuing: what loading a sales invoice (and, later, a credit or debit
// note) leaves for the electronic authorisation request and the fiscal printers. Each list
// starts at index 1: index 0 holds nothing and size() - 1 is the upper bound, so a list with
// only index 0 has no rows. A list keeps the last loaded document's rows until the next load
// that fills it.
namespace qv {

struct IvaAfipItem {
    int idAfip = 0;      // the tax agency's code of the VAT rate
    double base = 0;     // taxable base at that rate
    double total = 0;    // VAT at that rate
    double alicuota = 0; // the rate in percent
};

struct RenglonFacturaFiscal {
    int prdProductoId = 0;
    QString prdNombre;
    QString codigo;
    Currency rfvPrecioUnitario;
    Currency rfvCantidad;
    Currency rfvPrecioSinIva;
    Currency rfvPRECIOUIVA;
    Currency rfvPRECIODTOBONIVA;
    Currency rfvSubTotal;
    Currency rfvTotal;
    Currency rfvAlicIva;
};

// A printable credit-note line; the credit notes fill it when they load.
struct RenglonNotaCreditoFiscal {
    int prdProductoId = 0;
    QString prdNombre;
    QString codigo;
    Currency precio;
    Currency cantidad;
    Currency alicuota;
    // The stored line as the fiscal printers read it (precio, cantidad and alicuota above hold
    // rnvPrecioUnitario, rnvCantidad and rnvAlicuota).
    int rnvRenglonNotaCreditoId = 0;
    Currency rnvCantidad;
    int rnvNotaCreditoId = 0;
    int rfvRenglonFacVentaId = 0;
    Currency rnvPrecioUnitario;
    Currency rnvComision;
    Currency rnvDto;
    Currency rnvBonif;
    Currency rnvTotal;
    Currency rnvSubTotal;
    QString prdCodigo;
    int prdNroCodigo = 0;
    Currency rnvPrecioConDto;
    Currency rnvPrecioFinal;
    Currency rnvAlicuota;
};

std::vector<IvaAfipItem>& ivaAfipItems();
std::vector<RenglonFacturaFiscal>& renglonesFacturaFiscal();
std::vector<RenglonNotaCreditoFiscal>& renglonesNotaCreditoFiscal();

} // namespace qv
