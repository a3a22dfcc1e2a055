#pragma once
// A small TCP relay on loopback that stands for a workstation's network: it forwards every
// connection to a server's port until silence() is called, after which the connections open at
// that moment neither forward nor close (a cable pulled, a switch that died); connections made
// later forward again.
#include <atomic>
#include <memory>
#include <mutex>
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

private:
    struct Pair;
    void acceptLoop();
    static void pump(Pair* p, const std::atomic<bool>* stopping);

    int m_target;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Pair>> m_pairs;
    std::vector<std::thread> m_threads;
    std::thread m_accept;
};

} // namespace qvtest
