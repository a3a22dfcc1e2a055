/*
 * Forwards TCP between clients and one target port, and breaks the link on request. One thread
 * accepts; each client that could be joined to the target gets a pump thread that copies both
 * ways. The public calls only set flags or the armed text under the mutex, and the pumps act on
 * them as they run. The loops wait in short steps so that they notice the destructor's stop flag.
 */
#include "Relay.h"
#include "TestDb.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qvtest {

// silent is atomic because silence() sets it from another thread; deaf is touched by the pump
// alone. The descriptors stay open until the Relay's destructor closes them.
struct Relay::Pair {
    int client = -1;
    int server = -1;
    std::atomic<bool> silent{false};
    bool deaf = false; // the client was cut after its last packet: the server's answer is dropped
};

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    return a;
}

} // namespace

Relay::Relay(int targetPort) : m_target(targetPort)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = loopback(0);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 16) != 0)
        throw std::runtime_error("relay: cannot listen on loopback");
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_accept = std::thread([this] { acceptLoop(); });
}

Relay::~Relay()
{
    m_stop = true;
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    // The accept thread is joined first because it adds to m_threads; the sockets are closed after
    // the pumps end, so that none works on a closed descriptor.
    m_accept.join();
    for (std::thread& t : m_threads) t.join();
    for (auto& p : m_pairs) {
        ::close(p->client);
        ::close(p->server);
    }
}

void Relay::silence()
{
    std::lock_guard<std::mutex> g(m_mutex);
    for (auto& p : m_pairs) p->silent = true;
}

void Relay::loseAnswerTo(const std::string& text)
{
    // One slot serves both kinds of cut, so arming a second text replaces the first.
    std::lock_guard<std::mutex> g(m_mutex);
    m_cut = text;
    m_cutBefore = false;
}

void Relay::cutBefore(const std::string& text)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_cut = text;
    m_cutBefore = true;
}

int Relay::takeCut(const char* data, size_t n)
{
    std::lock_guard<std::mutex> g(m_mutex);
    // An empty pattern is found at the start of any data, so the empty test comes first. The text
    // must lie whole within one read, and clearing it makes the cut happen once over all
    // connections.
    if (m_cut.empty() || std::search(data, data + n, m_cut.begin(), m_cut.end()) == data + n) return 0;
    m_cut.clear();
    return m_cutBefore ? 2 : 1;
}

void Relay::acceptLoop()
{
    while (!m_stop) {
        pollfd pf{m_listen, POLLIN, 0};
        if (::poll(&pf, 1, 100) <= 0) continue;
        const int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) continue;
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(m_target);
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(c);
            ::close(s);
            continue;
        }
        auto p = std::make_unique<Pair>();
        p->client = c;
        p->server = s;
        std::lock_guard<std::mutex> g(m_mutex);
        // The pair lives on the heap, so raw stays valid when m_pairs grows.
        Pair* raw = p.get();
        m_pairs.push_back(std::move(p));
        m_threads.emplace_back([raw, this] { pump(raw); });
    }
}

void Relay::pump(Pair* p)
{
    char buf[16384];
    while (!m_stop) {
        if (p->deaf) {
            // The server ran what reached it; its answer (or its end) goes nowhere.
            pollfd pf{p->server, POLLIN, 0};
            if (::poll(&pf, 1, 50) <= 0) continue;
            // Draining the answer lets the server finish writing it instead of blocking on a full
            // socket.
            if (::read(p->server, buf, sizeof buf) > 0) continue;
            ::shutdown(p->server, SHUT_RDWR);
            return;
        }
        if (p->silent) {
            // Holds both ends open and reads nothing: the peers see a network gone quiet.
            ::usleep(20000);
            continue;
        }
        pollfd pf[2] = {{p->client, POLLIN, 0}, {p->server, POLLIN, 0}};
        if (::poll(pf, 2, 50) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (!(pf[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // silence() may have been called while poll waited.
            if (p->silent) break;
            const ssize_t n = ::read(pf[i].fd, buf, sizeof buf);
            if (n <= 0) {
                ::shutdown(p->client, SHUT_RDWR);
                ::shutdown(p->server, SHUT_RDWR);
                return;
            }
            const int cut = i == 0 ? takeCut(buf, size_t(n)) : 0;
            if (cut == 2) {
                ::shutdown(p->client, SHUT_RDWR);
                ::shutdown(p->server, SHUT_RDWR);
                return;
            }
            const int to = i == 0 ? p->server : p->client;
            // write may take only part: if it accepts 600 of 1000 bytes, off points at the other
            // 400. The whole packet goes out before the cut below, so the server can run it.
            for (ssize_t off = 0; off < n;) {
                const ssize_t w = ::write(to, buf + off, size_t(n - off));
                if (w <= 0) return;
                off += w;
            }
            if (cut == 1) {
                ::shutdown(p->client, SHUT_RDWR);
                p->deaf = true;
                break;
            }
        }
    }
}

void setConnectionSettingsThrough(const Relay& relay, const QString& login, const QString& typedPassword)
{
    TestDb::setConnectionSettings(login, typedPassword);
    // These replace the route set by the call above, so they must follow it.
    qv::ConnectionSettings().server = QStringLiteral("127.0.0.1");
    qv::ConnectionSettings().port = QString::number(relay.port());
}

void connectThrough(const Relay& relay, const QString& login, const QString& typedPassword)
{
    setConnectionSettingsThrough(relay, login, typedPassword);
    qv::OpenConnections();
}

} // namespace qvtest
