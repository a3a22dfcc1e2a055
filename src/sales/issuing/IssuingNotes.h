#pragma once
#include "core/Currency.h"

#include <QString>
#include <functional>
#include <memory>

namespace qv::issuing {

// What the issuing dialog needs of a sales debit note (strDocumento 2) or credit note (3): load
// it, its customer and invoice type, its stored authorisation code and whether it still exists.
// The note documents' own classes implement it when they land (installed with setNoteFactory);
// until then a small reader of the stored note stands in (makeStoredNote).
class IssuingNote {
public:
    virtual ~IssuingNote() = default;
    virtual void load(int id) = 0;
    virtual int id() const = 0;                 // ndvNotaDebitoId / ncvNotaCreditoId of the loaded note
    virtual int cliClienteId() const = 0;
    virtual Currency cliDeudaMaxima() const = 0; // the customer's credit limit (0: cash only)
    virtual int tpfTipoFacturaId() const = 0;
    // getVentasGetCaeByNDId / getVentasGetCaeByNCId: trimmed, empty when none.
    virtual QString getCae(int id) = 0;
    // False only when the count procedure answers 0.
    virtual bool vericarFacturaExiste(int id) = 0;
};

using NoteFactory = std::function<std::unique_ptr<IssuingNote>(int strDocumento)>;
void setNoteFactory(NoteFactory factory);
// One kind's document class (2 debit, 3 credit), installed by that note's module; the general
// factory, when set (tests), is consulted first.
void setNoteFactory(int strDocumento, std::function<std::unique_ptr<IssuingNote>()> factory);
// The installed factory's note, or the stored-note reader; nullptr for a kind other than 2 or 3.
std::unique_ptr<IssuingNote> makeNote(int strDocumento);
std::unique_ptr<IssuingNote> makeStoredNote(int strDocumento);

} // namespace qv::issuing
