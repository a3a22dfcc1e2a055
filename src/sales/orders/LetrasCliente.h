#pragma once
// Why a document window offers a customer no invoice type: the customer has no VAT condition,
// its condition receives no letter from a firm of the firm's own condition, or the user may
// issue none of the letters it receives. The letters come from the firm's VAT condition
// ("setCondicionIvaEmpresa") and from the invoice types ticked in the user's window.
#include <QString>

class QComboBox;

namespace qv {

// The reason in words, for the customer (read from the server for the session's user).
QString motivoSinLetra(int clienteId);

// After the window filled its invoice-type combo for the customer: when the combo is empty,
// says why (information) and answers false.
bool avisarSiSinLetra(const QComboBox* cboTipoDoc, int clienteId);

// The words of result -30 of the saves and the numbering: the firm does not issue the document's
// letter to the buyer's VAT condition, and nothing was stored (or numbered).
QString mensajeLetraNoEmitida(bool numeracion = false);
constexpr int kLetraNoEmitida = -30;

} // namespace qv
