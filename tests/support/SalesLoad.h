#pragma once
// Several counters selling the same products at once, for the concurrency tests and the
// benchmark: each workstation is a thread with its own login and connection that saves invoices
// ("addVentaFacturaVenta") and numbers each at one shared point of sale ("getVentasNroFactura",
// "setVentasNroFactura"), as the issuing path does; then the checks that must hold afterwards.
#include "core/modConect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace qv { class clsAppVentasFactura; }

namespace qvtest {

// The products, point of sale and logins a load uses, on one server (or through one cluster node).
struct SalesLoadSetup {
    int puntoVenta = 9801;
    int deposito = 1;
    QList<int> productos{98001, 98002, 98003, 98004, 98005};
    double stockInicial = 1000000;
    QString loginPrefix = QStringLiteral("qvt_puesto");
    QString clave = QStringLiteral("Clave.1");
    // With a cash box, each invoice is also collected whole in cash into it as it is numbered, as
    // the issuing dialog does; every login may use the box.
    int cajaCobro = 0;
    // A step of a save that heard the connection was lost is pressed again, as the clerk does
    // after the message (counted as shown); otherwise it counts as an error and is left.
    bool pressAgainWhenLost = false;
};

// The invoice texts and totals, written by the invoice document itself (one line per product,
// quantity 1, VAT from the product's taxes) on a session of the load's first login.
struct SalesLoadInvoice {
    QString lineas, bultos, impuestos, cuotas, cargos;
    double monto = 0, exento = 0, impuesto = 0, subtotal = 0, total = 0;
    // The load's customer: a registered VAT payer, who receives the invoices A the load issues.
    static constexpr int kCliente = 9801;
    // The arguments of "addVentaFacturaVenta"; the note marks the invoices of one run.
    QVariantList argumentos(const QString& nota, const QString& fecha = QStringLiteral("20250310")) const;
};

// Products with price, VAT and stock; the point of sale with its numbering cleared; logins
// <prefix>1..<prefix>W with the administrator's role (each a database account). Through admin, an
// administrator session of the server (the operating-system user).
void prepareSalesLoad(qv::Connection& admin, const SalesLoadSetup& s, int logins);
// Settings of login i's session on the server at socket (or host:port when port is not 0).
qv::ConnectionSettingsType salesLoadSettings(const SalesLoadSetup& s, int i, const QString& server, int port = 0);
SalesLoadInvoice salesLoadInvoice(const SalesLoadSetup& s, const QString& server, int port = 0);
// The same invoice in a document object on MainConnection, as the entry window leaves it.
void fillSalesLoadDocument(qv::clsAppVentasFactura& f, const SalesLoadSetup& s);

// Saves and numbers one invoice on c (with a box, collected in cash into it with its number);
// answers the invoice id (> 0), or throws qv::Error with what failed. A number another
// workstation took in between (-16) is proposed again. With lostPressedAgain, a step whose
// connection was lost is pressed again, as the clerk does after the message (counted there).
int saveAndNumber(qv::Connection& c, const SalesLoadInvoice& f, const QString& nota, int puntoVenta, int caja = 0,
                  int* lostPressedAgain = nullptr);

struct SalesLoadResult {
    int workstations = 0;
    int stored = 0;
    double seconds = 0;
    double perSecond = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    long long conflictsRerun = 0; // calls or transactions the data layer ran again
    long long reproposals = 0;    // numbers proposed again because another workstation stored one first
    int maxReproposals = 0;       // the most one invoice needed
    QStringList errors;           // what reached a workstation as an error
    int lostShown = 0;            // lost-connection messages heard and pressed again (pressAgainWhenLost)
    // What the servers counted meanwhile (summed over the servers given): deadlocks, and on a
    // cluster the commits that lost certification and the local transactions aborted for a
    // replicated one.
    long long deadlocks = 0, certFailures = 0, bfAborts = 0;
    // Each stored invoice, workstation by workstation: when it was started (ms since the epoch), how
    // long it took (ms) and its workstation; for traces that set holds beside the servers' states.
    struct Invoice { qint64 startMs; double ms; int workstation; };
    std::vector<Invoice> invoices;
};

// W workstations, each saving and numbering `each` invoices; workstation i connects to
// servers[i % servers.size()] (a socket path, or "127.0.0.1:port"). Through admins (administrator
// sessions of each server or node) the servers' own counts are read before and after.
SalesLoadResult runSalesLoad(const SalesLoadSetup& s, const SalesLoadInvoice& f, const QString& nota, int workstations,
                             int each, const QStringList& servers, const std::vector<qv::Connection*>& admins = {});

// What must hold after a run whose invoices carry `nota`: the point of sale's numbers are 1..N
// each once, every stored invoice is whole (its lines, their taxes, its taxes, its instalment,
// its delivery note and stock movements, with a box its one collection paying it whole), and each
// product's stock is the start less what the stored invoices took. Answers the faults found
// (empty when none).
QStringList checkSalesLoad(qv::Connection& admin, const SalesLoadSetup& s, const QString& nota, int expected);
// How many invoices of the load carry this note.
int salesLoadStored(qv::Connection& admin, const QString& nota);
// Opens workstation i's connection through a loopback relay's port (tests/support/Relay.h), with
// a read timeout of readSeconds for that connection only, so that a silenced relay is noticed soon.
void openSalesLoadThroughRelay(qv::Connection& c, const SalesLoadSetup& s, int i, int relayPort, int readSeconds);

} // namespace qvtest
