#pragma once
#include <QByteArray>
#include <QString>

namespace qv::fiscal {

// The device a fiscal printer's port number names on this workstation. The points of sale store a
// port number (1 for the first serial port); each workstation maps it to a device in its own
// settings, section "PuertosSerie", key "COM<n>" (e.g. COM1=/dev/ttyUSB0). Without a setting the
// port n is /dev/ttyS<n-1>. An empty text for a port number below 1.
QString serialDeviceForPort(int port);

// One serial line in raw mode (8 data bits, no parity, one stop bit, no flow control), over POSIX
// termios. Not thread-safe: one thread drives one port. Closing happens on destruction too.
class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device the port number maps to (serialDeviceForPort) at the given speed.
    bool open(int port, int baudRate);
    // Opens a device by its path (tests open a pseudo-terminal's slave this way).
    bool openDevice(const QString& device, int baudRate);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString device() const { return m_device; }
    // A Spanish description of the last failure (open, speed, write).
    QString errorString() const { return m_error; }

    // Writes every byte (waits while the line is busy); false on failure.
    bool write(const QByteArray& data);
    // One byte, waiting at most timeoutMs; -1 on time-out, closed port or failure.
    int readByte(int timeoutMs);
    // Drops whatever arrived and was not read yet.
    void discardInput();

    // Whether a speed is one the line can be set to (1200 to 115200 baud).
    static bool supportedBaudRate(int baudRate);

private:
    int m_fd = -1;
    QString m_device;
    QString m_error;
};

} // namespace qv::fiscal
