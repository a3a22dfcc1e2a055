#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qv::test {

PseudoTerminal::PseudoTerminal()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ::close(master);
        return;
    }
    char name[128] = {};
    if (::ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return;
    }
    // Raw on both sides: no echo, no line editing, no translation of carriage returns.
    termios tio {};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    m_master = master;
    m_slave = slave;
    m_slavePath = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal()
{
    stop();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

void PseudoTerminal::serve(Handler handler)
{
    stop();
    m_handler = std::move(handler);
    m_stop = false;
    m_thread = std::thread([this] { run(); });
}

void PseudoTerminal::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PseudoTerminal::run()
{
    char buf[512];
    while (!m_stop) {
        pollfd p { m_master, POLLIN, 0 };
        const int r = ::poll(&p, 1, 20);
        if (r <= 0 || !(p.revents & POLLIN)) {
            if (r > 0)
                ::usleep(5000);   // POLLHUP with no reader: wait for the driver to open the port
            continue;
        }
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            continue;
        const QByteArray chunk(buf, n);
        {
            std::lock_guard lock(m_mutex);
            m_received += chunk;
        }
        if (m_handler)
            m_handler(*this, chunk);
    }
}

bool PseudoTerminal::write(const QByteArray& data)
{
    std::lock_guard lock(m_writeMutex);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray PseudoTerminal::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void PseudoTerminal::clearReceived()
{
    std::lock_guard lock(m_mutex);
    m_received.clear();
}

} // namespace qv::test
