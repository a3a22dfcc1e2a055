#pragma once
#include "core/Currency.h"

#include <QDate>
#include <QString>

class QTreeWidget;

namespace qv {

// What the cheque picker and the deposit-receipt / card-coupon picker need of the document that
// opened them. Each opener implements the one interface of its mode and hands itself to the
// picker before showing it; the picker writes the chosen items into that document only (never
// into a shared window), and the opener refreshes its totals once the picker has closed.

// Mode 2, the cash expense: its line list (keys "CH-" + cheque + "-" + form of payment + "-" +
// movement type + "-" + cost centre), the value type and reason chosen, and its amount box.
class DestinoChequesEgreso {
public:
    virtual ~DestinoChequesEgreso() = default;
    virtual QTreeWidget* ListView1() = 0;
    virtual int fcoFormaCobroId() const = 0;
    virtual int tmoTipoMovimientoId() const = 0;
    virtual QString movDebe() const = 0;
    virtual void setMovDebe(const QString& monto) = 0;
};

// Modes 3 and 6, the batch supplier payment and the purchase receipt: their payment lines.
class DestinoChequesPago {
public:
    virtual ~DestinoChequesPago() = default;
    // 1 when a line of the form of payment already carries the document id, else 0.
    virtual int chekDocEnGrilla(int intRecCheNCId, int cboTipoCobId) = 0;
    virtual void addDetalleCobro(int cboTipoCobId, Currency dblMonto, const QString& strDescrip, int intRecCheNCId, int intOrigen,
                                 int intCtaBco, const QString& NroCheque, const QDate& dtmFechaEmision, const QDate& dtmFechaCobro,
                                 Currency curMontoMoneda, int pTipoChequeId, const QString& pTipoChequeDesc) = 0;
};

// Modes 4 and 8 of the cheque picker and the receipt / coupon picker: the transfer between
// boxes, with the form of payment chosen in it and its lines (cheque or movement id per line).
class DestinoTransferencia {
public:
    virtual ~DestinoTransferencia() = default;
    virtual int fcoFormaCobroId() const = 0;
    virtual QString fcoFormaCobroTexto() const = 0;
    virtual bool checkChequeCargadoTransferencia(int cheChequeId) = 0;
    virtual void addRenglonTransferencia(int fcoFormaCobroId, const QString& fcoDescripcion, const QString& detalle, Currency monto,
                                         int cheChequeId) = 0;
};

// Mode 5, the bank deposit: its value lines.
class DestinoChequesDeposito {
public:
    virtual ~DestinoChequesDeposito() = default;
    virtual bool checkChequeCargadoDeposito(int cheChequeId) = 0;
    virtual void addCajaBancoRenglonDepositoCuenta(int tipoValorId, const QString& tipoValor, const QString& descripcion, Currency monto,
                                                   int cheChequeId, int cajaOrigenId, int centroId) = 0;
};

} // namespace qv
