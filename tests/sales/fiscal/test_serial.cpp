// The shared serial layer against a pseudo-terminal: bytes both ways, read time-outs, and the
// mapping of a point of sale's port number to a device.
#include "PseudoTerminal.h"
#include "core/UserSettings.h"
#include "sales/fiscal/serial/SerialPort.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::fiscal::SerialPort;
using qv::test::PseudoTerminal;

TEST(SerialPort, ExchangesBytesWithTheDeviceAndTimesOutOnSilence)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.isOpen());
    // An echo device that answers every chunk with its bytes, control characters included.
    pty.serve([](PseudoTerminal& p, const QByteArray& chunk) { p.write(chunk); });

    SerialPort port;
    ASSERT_TRUE(port.openDevice(pty.slavePath(), 9600)) << port.errorString().toStdString();
    const QByteArray frame("\x02\x81*\x1c\x03\r\n\x00", 8);
    ASSERT_TRUE(port.write(frame));
    QByteArray back;
    for (int i = 0; i < frame.size(); ++i) {
        const int c = port.readByte(2000);
        ASSERT_GE(c, 0) << "byte " << i;
        back += char(c);
    }
    EXPECT_EQ(back, frame);
    EXPECT_EQ(pty.received(), frame);

    QElapsedTimer t;
    t.start();
    EXPECT_EQ(port.readByte(150), -1);
    EXPECT_GE(t.elapsed(), 140);

    // A second opening of the same device works once the first is closed.
    port.close();
    ASSERT_TRUE(port.openDevice(pty.slavePath(), 19200));
    ASSERT_TRUE(port.write("x"));
    EXPECT_EQ(port.readByte(2000), int('x'));
}

TEST(SerialPort, RefusesWhatCannotBeOpenedWithASpanishMessage)
{
    SerialPort port;
    EXPECT_FALSE(port.openDevice(QStringLiteral("/dev/no-existe-qv"), 9600));
    EXPECT_EQ(port.errorString(), QStringLiteral("No se pudo abrir el puerto /dev/no-existe-qv: el puerto no existe en este equipo "
                                                 "(vea el ajuste \"PuertosSerie\" de la terminal)"));
    EXPECT_FALSE(port.isOpen());

    PseudoTerminal pty;
    EXPECT_FALSE(port.openDevice(pty.slavePath(), 9601));
    EXPECT_TRUE(port.errorString().contains(QStringLiteral("velocidad 9601")));
    EXPECT_FALSE(port.open(0, 9600));
    EXPECT_FALSE(port.write("x"));
    EXPECT_EQ(port.readByte(10), -1);

    // A file that is not a terminal.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("no-tty")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(port.openDevice(f.fileName(), 9600));
    EXPECT_TRUE(port.errorString().contains(QStringLiteral("no es un puerto serie")));
}

TEST(SerialPort, PortNumberMapsToTheWorkstationsDevice)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(qv::fiscal::serialDeviceForPort(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(qv::fiscal::serialDeviceForPort(4), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(qv::fiscal::serialDeviceForPort(0), QString());

    PseudoTerminal pty;
    qv::SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM2"), pty.slavePath());
    EXPECT_EQ(qv::fiscal::serialDeviceForPort(2), pty.slavePath());
    EXPECT_EQ(qv::fiscal::serialDeviceForPort(1), QStringLiteral("/dev/ttyS0"));
    SerialPort port;
    EXPECT_TRUE(port.open(2, 9600)) << port.errorString().toStdString();
    EXPECT_EQ(port.device(), pty.slavePath());
    qv::SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM2"), QString());
}
