#pragma once
// A firm's day through the business objects, shared by the single day's test, the ten
// workstations' test and their benchmark: the morning's fixture rows, the day's steps for one
// customer on MainConnection (a delivery note, its invoice, numbered at the point of sale and
// collected with cash and a cheque, the cheque deposited, one unit returned on a credit note),
// the figures worked out by hand and the checks of the evening. Ten workstations are ten
// processes, each its own login and connection running the same steps, as at a firm.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qvtest {

namespace firmday {
constexpr int kCliente = 5701;    // the first customer, a registered VAT payer: invoices of type 1 (A)
constexpr int kPuntoVenta = 5701; // pre-printed point of sale of branch 1, shared by every workstation
constexpr int kCaja = 5701, kBanco = 5701, kCuenta = 5702; // cash box, bank, bank account
constexpr double kStockInicial = 1000; // products 1 and 2 in warehouse 1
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

// The morning's fixture rows: the cash box and bank of branch 1, `clientes` customers
// (kCliente, kCliente + 1, ...), the point of sale, the goods in warehouse 1 (the goods-received
// document itself is stored by its own module), and every user of `usuarios` on the box and the
// account.
void setUpFirmDay(int clientes, const std::vector<int>& usuarios);

enum class FirmDayStep { Remito, Factura, Cobro, Deposito, NotaCredito };

struct FirmDayRun {
    int remito = 0, factura = 0, numero = 0, deposito = 0, notaCredito = 0;
    int numerosRepetidos = 0;     // numbers another workstation took first, proposed again
    // Credit notes the server refused (-6) and stored when saved again a moment later: a conflict
    // answered as a refusal. The day fails on it.
    int notasRechazadas = 0;
    std::vector<double> guardadosMs; // each save's time, in the order of the steps
    QString error;                // the step that failed and why; empty when the day went through
};

// One customer's day through the business objects on MainConnection (the session already open).
// `after` runs after each step that went through, for the checks in between.
FirmDayRun runFirmDay(int cliente, const std::function<void(FirmDayStep, const FirmDayRun&)>& after = {});

// The evening's checks of `clientes` days run on one fixture: the point of sale's numbers are
// 1..clientes each once, each customer's invoice, collection and credit note are the hand
// figures, the box and bank balances and the stock are `clientes` times the single day's.
// Answers the faults found (empty when none).
QStringList checkFirmDays(int clientes);

// Workstations: the logins, and the program (this process's own executable with `args`) that
// runs one workstation's day when QV_DIA_PUESTO names its number (1..n).
QString firmDayLogin(int puesto);
int createFirmDayLogins(int n, std::vector<int>& usuarios); // answers the first login's user id
// The body of one workstation's process: opens its session, runs the day for customer
// kCliente + puesto - 1 and prints one line that runFirmDayWorkstations reads. Answers the exit code.
int firmDayWorkstationMain(int puesto);

struct FirmDayLoad {
    int puestos = 0, completos = 0, numerosRepetidos = 0, notasRechazadas = 0;
    double segundos = 0, p50Ms = 0, p99Ms = 0, maxMs = 0; // over every save of every workstation
    std::vector<double> p99PorPasoMs; // per save of the day, in the order of the steps
    QString porPaso() const;          // "remito 12.3, factura 45.6, ..." (p99 ms)
    QStringList errores;
};
// The steps' names, in the order of their saves.
QStringList firmDaySteps();
// Starts n workstation processes at once and waits for them.
FirmDayLoad runFirmDayWorkstations(int n, const QStringList& args);

} // namespace qvtest
