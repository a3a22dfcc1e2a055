#pragma once
// A firm's day through the business objects, shared by the single day's test, the ten
// workstations' test and their benchmark: the morning's fixture rows, the day's steps for one
// supplier and one customer on MainConnection (a purchase order, its goods received and the
// supplier's invoice; a sales order delivered and invoiced through a delivery note, the invoice
// authorised by the tax agency's stand-in on an electronic point of sale and collected with cash
// and a cheque; the cheque deposited; the supplier paid with a transfer; one unit returned on a
// credit note), the figures worked out by hand and the checks of the evening. Ten workstations
// are ten processes, each its own login and connection running the same steps, as at a firm.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qvtest {

class AfipDouble;

namespace firmday {
constexpr int kCliente = 5701;    // the first customer, a registered VAT payer: invoices of type 1 (A)
constexpr int kProveedor = 5701;  // the first supplier; each workstation buys from its own
constexpr int kPuntoVenta = 5701; // electronic point of sale of branch 1 (number 57 at the agency), shared by every workstation
constexpr int kCaja = 5701, kBanco = 5701, kCuenta = 5702; // cash box, bank, bank account
constexpr double kStockInicial = 0; // products 1 and 2 in warehouse 1: the day's goods come from its purchase
// The bank account's opening balance in transfers, per day (the supplier is paid from it).
inline qv::Currency saldoInicialCuenta() { return qv::Currency(10000); }
// The purchase, by hand. Product 1: 10 units at 60 net, VAT 21% = 126. Product 2: 20 units at
// 30 net, VAT 10.5% = 63. Net 1200, VAT 189, total 1389, paid by transfer.
constexpr double kCompra1 = 10, kCompra2 = 20;
inline qv::Currency netoCompra() { return qv::Currency(1200); }
inline qv::Currency ivaCompra() { return qv::Currency(189); }
inline qv::Currency totalCompra() { return qv::Currency(1389); }
// The figures by hand, for one customer's day. Product 1: 2 units at 100 net, VAT 21% = 42.
// Product 2: 4 units at 50 net, VAT 10.5% = 21. Net 400, taxes 63, total 463; collected as
// 263 in cash and a cheque of 200; one unit of product 1 returned: 100 + 21 = 121.
inline qv::Currency neto() { return qv::Currency(400); }
inline qv::Currency impuestos() { return qv::Currency(63); }
inline qv::Currency total() { return qv::Currency(463); }
inline qv::Currency efectivo() { return qv::Currency(263); }
inline qv::Currency cheque() { return qv::Currency(200); }
inline qv::Currency notaCredito() { return qv::Currency(121); }
} // namespace firmday

// The tax agency's stand-in every day of this process talks to (started on first use).
AfipDouble& firmDayAgency();

// The morning's fixture rows: the cash box and bank account of branch 1 (with the opening
// balance), `clientes` customers (kCliente, kCliente + 1, ...) and as many suppliers
// (kProveedor, ...) selling products 1 and 2, the electronic point of sale with its certificate
// and a fresh ticket of the agency's stand-in (whose numbers start again), no stock of products
// 1 and 2 in warehouse 1, and every user of `usuarios` on the box and the account.
void setUpFirmDay(int clientes, const std::vector<int>& usuarios);

// In the order of the day's saves.
enum class FirmDayStep {
    OrdenCompra,   // the purchase order (closed by its print, as the report window does)
    Recepcion,     // its goods received into warehouse 1
    FacturaCompra, // the supplier's invoice of the received lines
    NotaPedido,    // the customer's sales order
    Remito,        // the order delivered and invoiced through a delivery note (one save)
    Autorizacion,  // the invoice authorised by the agency on the electronic point of sale
    Cobro,         // the authorised number stored with the collection (cash and a cheque)
    Deposito,      // the cheque deposited into the bank account
    PagoProveedor, // the supplier paid with a transfer from the bank account
    NotaCredito,   // one unit of product 1 returned
};

struct FirmDayRun {
    int ordenCompra = 0, recepcion = 0, facturaCompra = 0, pago = 0;
    int notaPedido = 0, remito = 0, factura = 0, numero = 0, deposito = 0, notaCredito = 0;
    QString cae;                  // the agency's authorisation code of the invoice
    int numerosRepetidos = 0;     // numbers another workstation took first (refused by the agency), asked again
    // Credit notes the server refused (-6) and stored when saved again a moment later: a conflict
    // answered as a refusal. The day fails on it.
    int notasRechazadas = 0;
    std::vector<double> guardadosMs; // each save's time, in the order of the steps
    QString error;                // the step that failed and why; empty when the day went through
};

// Day `dia` (1..n: customer kCliente + dia - 1, supplier kProveedor + dia - 1) through the
// business objects on MainConnection (the session already open). `after` runs after each step
// that went through, for the checks in between.
FirmDayRun runFirmDay(int dia, const std::function<void(FirmDayStep, const FirmDayRun&)>& after = {});

// The evening's checks of `clientes` days run on one fixture: the point of sale's numbers are
// 1..clientes each once, each authorised once by the agency with the code stored, and so are the
// payment orders' numbers; each customer's invoice, collection and credit note and each
// supplier's invoice and payment are the hand figures and each supplier's account is settled;
// the box and bank balances and the stock are `clientes` times the single day's.
// Answers the faults found (empty when none).
QStringList checkFirmDays(int clientes);

// Workstations: the logins, and the program (this process's own executable with `args`) that
// runs one workstation's day when QV_DIA_PUESTO names its number (1..n).
QString firmDayLogin(int puesto);
int createFirmDayLogins(int n, std::vector<int>& usuarios); // answers the first login's user id
// The body of one workstation's process: opens its session, runs day number `puesto` and prints
// one line that runFirmDayWorkstations reads. Answers the exit code. With QV_DIA_PREVIO = n the
// workstation first runs day `puesto + n` untimed on the same session (a workstation that has
// been working since the morning: its session has called every procedure of the day once).
int firmDayWorkstationMain(int puesto);

struct FirmDayLoad {
    int puestos = 0, completos = 0, numerosRepetidos = 0, notasRechazadas = 0;
    double segundos = 0, p50Ms = 0, p99Ms = 0, maxMs = 0; // over every save of every workstation
    std::vector<double> p50PorPasoMs, p99PorPasoMs; // per save of the day, in the order of the steps
    QString porPaso() const;          // "remito 5.1/12.3, factura 20.2/45.6, ..." (p50/p99 ms)
    QStringList errores;
};
// The steps' names, in the order of their saves.
QStringList firmDaySteps();
// Starts n workstation processes at once and waits for them. With `diaPrevio` each runs an
// untimed earlier day first (days n+1..2n; the fixture needs 2n customers, checkFirmDays(2n)).
FirmDayLoad runFirmDayWorkstations(int n, const QStringList& args, bool diaPrevio = false);

} // namespace qvtest
