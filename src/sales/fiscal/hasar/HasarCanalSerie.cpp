#include "sales/fiscal/hasar/HasarSerial.h"

#include "core/UserSettings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qv::fiscal {

namespace {

// The serial line of the printer: raw 8N1 at 9600 baud (the Hasar control is never given the
// point of sale's speed), no flow control. The port number maps to a device by the
// workstation's setting "PuertosSerie"/"COM<n>", by default /dev/ttyS<n-1>.
class HasarCanalSerie : public HasarCanal {
public:
    explicit HasarCanalSerie(QString dispositivo) : m_dispositivo(std::move(dispositivo)) {}
    ~HasarCanalSerie() override { cerrar(); }

    void abrir(int puerto) override
    {
        cerrar();
        QString dev = m_dispositivo;
        if (dev.isEmpty()) {
            if (puerto < 1) throw HasarError(QStringLiteral("Puerto serie no válido: %1").arg(puerto));
            dev = GetSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM%1").arg(puerto),
                             QStringLiteral("/dev/ttyS%1").arg(puerto - 1));
        }
        m_fd = ::open(dev.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) throw HasarError(QStringLiteral("No se pudo abrir el puerto %1 (%2): %3").arg(puerto).arg(dev, QString::fromLocal8Bit(std::strerror(errno))));
        termios t{};
        if (::tcgetattr(m_fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::cfsetispeed(&t, B9600);
            ::cfsetospeed(&t, B9600);
            t.c_cflag |= CLOCAL | CREAD;
            t.c_cflag &= ~(CRTSCTS | CSTOPB | PARENB);
            ::tcsetattr(m_fd, TCSANOW, &t);
        }
        ::tcflush(m_fd, TCIFLUSH);
    }
    void cerrar() override
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    void escribir(const QByteArray& b) override
    {
        qsizetype hecho = 0;
        while (hecho < b.size()) {
            const ssize_t n = ::write(m_fd, b.constData() + hecho, size_t(b.size() - hecho));
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd p{m_fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            if (n < 0)
                throw HasarError(QStringLiteral("Error al escribir en el puerto de la impresora fiscal: ")
                                 + QString::fromLocal8Bit(std::strerror(errno)));
            hecho += n;
        }
    }
    QByteArray leer(int ms) override
    {
        QByteArray r;
        pollfd p{m_fd, POLLIN, 0};
        int espera = ms;
        while (::poll(&p, 1, espera) > 0 && (p.revents & POLLIN)) {
            char buf[256];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0) break;
            r.append(buf, n);
            espera = 20;  // the rest of what is arriving
        }
        return r;
    }

private:
    QString m_dispositivo;
    int m_fd = -1;
};

} // namespace

std::unique_ptr<HasarCanal> crearCanalSerie(const QString& dispositivo)
{
    return std::make_unique<HasarCanalSerie>(dispositivo);
}

std::unique_ptr<HasarControl> crearHasarSerial()
{
    return std::make_unique<HasarSerialControl>(crearCanalSerie(QString()));
}

} // namespace qv::fiscal
