#pragma once
#include <QString>

namespace qv::fiscal {

// Helper of the Hasar printing routines: the printer's codes of a buyer's identification type and
// VAT condition (database data, read by id), whether a point of sale has a fiscal printer, the
// letters of those codes in raw commands, and the accent cleaning of printed texts. No state.
// The lookups are virtual so that the routines can be exercised without a server.
class AppImpresoraHasar {
public:
    virtual ~AppImpresoraHasar() = default;

    // "icoLetraImpFiscalHasar" of the identification type; 0 when it has no row.
    virtual int getTipoCuit(int icoIndentConpradorId);
    // "civLetraImpFiscalHasar" of the VAT condition; 0 when it has no row.
    virtual int getTipoResponsabilidad(int civCondIvaId);
    // "pvtFactura" of the point of sale's printer settings; empty when it has none.
    virtual QString getLetraFacturaByPuntoId(int pvtPuntoVentaId);

    // The letter of a code in a raw command; empty for a code outside the tables.
    static QString letraTipoDocumento(int codigo);
    static QString letraResponsabilidad(int codigo);
    // Spanish accents and the eñe to plain letters; nothing else changes, the length stays.
    static QString limpiarTexto(const QString& texto);
};

} // namespace qv::fiscal
