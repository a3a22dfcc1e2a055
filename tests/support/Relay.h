#pragma once
// A small TCP relay on loopback that stands for a workstation's network: it forwards every
// connection to a server's port until silence() is called, after which the connections open at
// that moment neither forward nor close (a cable pulled, a switch that died); connections made
// later forward again. loseAnswerTo(text) stands for a network that dies right after a statement
// left: the next packet a client sends that holds `text` reaches the server, which runs it, and
// the client's connection is cut before the answer comes back (a commit whose answer was lost).
// cutBefore(text): the next packet that holds `text` never reaches the server, the client's
// connection is cut as it leaves (the network dies between two calls of the program).
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

class Relay {
public:
    explicit Relay(int targetPort);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    int port() const { return m_port; }
    void silence();
    void loseAnswerTo(const std::string& text);
    void cutBefore(const std::string& text);

private:
    struct Pair;
    void acceptLoop();
    void pump(Pair* p);
    // The text whose next sending is cut (empty: none), taken by the first that sends it: 1 its
    // answer is lost, 2 it is not sent, 0 no cut.
    int takeCut(const char* data, size_t n);

    int m_target;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::string m_cut;
    bool m_cutBefore = false;
    std::vector<std::unique_ptr<Pair>> m_pairs;
    std::vector<std::thread> m_threads;
    std::thread m_accept;
};

// The connection settings of `login` over loopback TCP through `relay` (the workstation's
// network) instead of the test server's socket; connectThrough also opens the sessions.
void setConnectionSettingsThrough(const Relay& relay, const QString& login, const QString& typedPassword);
void connectThrough(const Relay& relay, const QString& login, const QString& typedPassword);

} // namespace qvtest
