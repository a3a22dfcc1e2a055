#pragma once
// How the data layer tells its failures apart, and the limits of its sessions.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace qv {

class Connection;

// A session lost during a call (2013), gone away (2006), killed by the server (1927), its server
// shutting down (1053), or on a cluster node that left its group or has not joined it yet (1047;
// 1180, a commit the node could not replicate; 1317, a statement it interrupted meanwhile). Such
// an error reaches callers
// with its number kept and connectionLostMessage() as its description; the connection opens a
// new session, once, at the next call, on the first listed server that answers and is in step
// (never inside a transaction the program holds, whose work fails with that error instead); after
// a node that left its group (nodeLeftItsGroup) the servers that led to the node that answered it
// are tried last, and that node is not tried as the cluster's writer.
bool isConnectionLost(int number);
bool nodeLeftItsGroup(int number);
// What a clerk reads when a read that waits for the node to hold what the group committed before
// it (a report's, on a cluster) could not be answered within the node's bound of a few seconds
// (the error reaches callers as 1969, a statement's time run out, never run again by itself).
QString causalReadTimeoutMessage();
// What the program needs of the server, checked when it logs in (OpenConnections): sessions in
// utf8mb4 and in the program's strict SQL mode, and the database in utf8mb4. Throws DbError with a
// Spanish text naming what is set otherwise.
void checkServerSettings(Connection& c);
// What a clerk reads when the server is lost before a save answered (or on any other call): what
// was typed is still on screen, to be saved again (a save whose answer was lost answers, sent
// again, what it stored: see the save keys of Connection).
QString connectionLostMessage();
// What a clerk reads when the server is lost after a save answered, while the window reads the
// stored document back, prints it or fills its lists again: `stored` ("el cobro número 12") was
// stored and the window has already reset it, so nothing is to be saved again.
QString connectionLostAfterSaveMessage(const QString& stored);
// The one way a window runs what follows a save that answered, once it has reset the stored
// entry: a lost session (or a failure of the client library) met in `work` reaches the window's
// handler with its number kept and connectionLostAfterSaveMessage(stored) as its description;
// any other error passes as it came.
void runAfterSave(const QString& stored, const std::function<void()>& work);
// How many calls have failed so far because the server could not be reached (a session lost, or
// one lost earlier that could not open again). The window registry tells by it a window whose
// set-up could not read its data.
quint64 serverUnreachableFailures();
// While held (counted), showError (core/MessageBox.h) does not show an error that the server
// could not be reached: the window registry holds it while a window sets itself up, and says
// once that the window did not open, and why.
void holdServerLostErrors(bool hold);

// The description a failure of the server or its client library reaches the user with: the
// Spanish text of the failures whose own text is English (the client library's, the log-in's, a
// lost session's, conflicts that outlasted their tries), else the server's text as it came (the
// sessions ask the server for its Spanish texts; a procedure's refusal is its own text).
QString serverErrorText(int number, const QString& serverText);

// A deadlock or lost certification (1213, or 1467 when it was met waiting for an auto-increment
// lock), or a lock wait that timed out (1205): the work lost a
// conflict with another workstation's and may simply run again from its start.
bool isConflict(int number);

// True while runInTransaction runs work on conn (in the calling thread). A business object that
// catches a database error inside such work passes conflicts and lost sessions on.
bool inProgramTransaction(const Connection& conn);

// What every session opened from now on waits for, in seconds: a silent network fails a call
// after these instead of hanging the workstation. The read timeout is several times the slowest
// call the program expects (a report, a lock wait of the server).
struct ConnectionTimeouts {
    int connectSeconds = 10;
    int readSeconds = 120;
    int writeSeconds = 60;
    // On a cluster, how often a working session checks it is on the node the workstations write
    // through (Connection::followClusterWriter).
    int writerCheckSeconds = 30;
};
ConnectionTimeouts connectionTimeouts();
void setConnectionTimeouts(const ConnectionTimeouts& t);

// The SQL mode of every session of the program: an impossible date, a zero date, a truncated
// value or a division by zero is an error, never a silent zero.
inline constexpr const char* kSqlModePrograma =
    "STRICT_TRANS_TABLES,STRICT_ALL_TABLES,NO_ZERO_DATE,NO_ZERO_IN_DATE,ERROR_FOR_DIVISION_BY_ZERO,"
    "NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";

} // namespace qv
