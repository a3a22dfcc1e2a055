#pragma once
#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace qv::test {

// A pseudo-terminal pair for tests of the serial drivers: the code under test opens slavePath()
// as its serial port; a simulated device serves the master side from a thread of its own.
//
// serve() starts that thread: every chunk of bytes that arrives from the driver is appended to
// received() and handed to the callback, which answers with write(). write() may be called from any
// thread. stop() (and the destructor) ends the thread. The pair keeps a slave descriptor of its own
// open, so the master never reads end-of-file between two openings of the port by the driver.
class PseudoTerminal {
public:
    using Handler = std::function<void(PseudoTerminal& pty, const QByteArray& chunk)>;

    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }

    void serve(Handler handler);
    void stop();

    bool write(const QByteArray& data);
    // Everything the driver sent since the start (or the last clearReceived()).
    QByteArray received() const;
    void clearReceived();

private:
    void run();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    Handler m_handler;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;   // m_received
    std::mutex m_writeMutex;
    QByteArray m_received;
};

} // namespace qv::test
