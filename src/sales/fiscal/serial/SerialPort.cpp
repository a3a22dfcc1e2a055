#include "sales/fiscal/serial/SerialPort.h"

#include "core/UserSettings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qv::fiscal {

namespace {

speed_t speedFor(int baudRate)
{
    switch (baudRate) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

// Why the system refused, in Spanish for what a workstation meets (the C library's text follows
// the machine's language).
QString systemError()
{
    switch (errno) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return QStringLiteral("el puerto no existe en este equipo (vea el ajuste \"PuertosSerie\" de la terminal)");
    case EACCES:
    case EPERM: return QStringLiteral("el usuario no tiene permiso para usar el puerto");
    case EBUSY: return QStringLiteral("el puerto está en uso por otro programa");
    case ENOTTY: return QStringLiteral("no es un puerto serie");
    case EIO: return QStringLiteral("error de entrada o salida en el puerto");
    default: return QString::fromLocal8Bit(std::strerror(errno));
    }
}

} // namespace

QString serialDeviceForPort(int port)
{
    if (port < 1)
        return {};
    const QString fallback = QStringLiteral("/dev/ttyS%1").arg(port - 1);
    const QString device = GetSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM%1").arg(port), fallback).trimmed();
    return device.isEmpty() ? fallback : device;
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::supportedBaudRate(int baudRate)
{
    return speedFor(baudRate) != B0;
}

bool SerialPort::open(int port, int baudRate)
{
    const QString device = serialDeviceForPort(port);
    if (device.isEmpty()) {
        close();
        m_error = QStringLiteral("El puerto %1 no es un puerto serie válido.").arg(port);
        return false;
    }
    return openDevice(device, baudRate);
}

bool SerialPort::openDevice(const QString& device, int baudRate)
{
    close();
    m_device = device;
    const speed_t speed = speedFor(baudRate);
    if (speed == B0) {
        m_error = QStringLiteral("La velocidad %1 no es válida para el puerto %2.").arg(baudRate).arg(device);
        return false;
    }
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = QStringLiteral("No se pudo abrir el puerto %1: %2").arg(device, systemError());
        return false;
    }
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        m_error = QStringLiteral("El dispositivo %1 no es un puerto serie: %2").arg(device, systemError());
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | CS8;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        m_error = QStringLiteral("No se pudo configurar el puerto %1: %2").arg(device, systemError());
        ::close(fd);
        return false;
    }
    ::tcflush(fd, TCIOFLUSH);
    m_fd = fd;
    m_error.clear();
    return true;
}

void SerialPort::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool SerialPort::write(const QByteArray& data)
{
    if (m_fd < 0) {
        m_error = QStringLiteral("El puerto no está abierto.");
        return false;
    }
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_fd, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p { m_fd, POLLOUT, 0 };
            if (::poll(&p, 1, 2000) <= 0) {
                m_error = QStringLiteral("El puerto %1 no acepta datos.").arg(m_device);
                return false;
            }
            continue;
        }
        m_error = QStringLiteral("No se pudo escribir en el puerto %1: %2").arg(m_device, systemError());
        return false;
    }
    return true;
}

int SerialPort::readByte(int timeoutMs)
{
    if (m_fd < 0)
        return -1;
    pollfd p { m_fd, POLLIN, 0 };
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return -1;
        unsigned char c = 0;
        const ssize_t n = ::read(m_fd, &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return -1;
    }
}

void SerialPort::discardInput()
{
    if (m_fd >= 0)
        ::tcflush(m_fd, TCIFLUSH);
}

} // namespace qv::fiscal
