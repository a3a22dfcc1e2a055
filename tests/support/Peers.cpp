/*
 * Starts real servers as child processes on loopback and leaves the caller a port to dial. Both
 * constructors block until the child reports through its output; the port stays 0 when that fails,
 * so a caller checks it before connecting. For sshd, the keys come first, then the configuration,
 * and the known-hosts files once the server listens.
 */
#include "Peers.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <unistd.h>
#include <pwd.h>

namespace qvtest {

namespace {

bool keygen(const QString& path)
{
    // ssh-keygen asks before it overwrites a key and nobody answers here, so both halves of an
    // earlier pair go first.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    QProcess p;
    p.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                           QStringLiteral("-N"), QString(), QStringLiteral("-f"), path});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray leer(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

bool escribir(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(bytes);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// host key's "type base64" as a known-hosts line for 127.0.0.1:port
QByteArray linea(int port, const QByteArray& pub)
{
    const QList<QByteArray> parts = pub.split(' ');
    return "[127.0.0.1]:" + QByteArray::number(port) + ' ' + parts.value(0) + ' ' + parts.value(1) + '\n';
}

} // namespace

Peer::Peer(const QStringList& args)
{
    proc.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(QV_PEERS_SCRIPT)} + args);
    // The first output line is taken as the port; text that is no number gives 0.
    if (proc.waitForStarted() && proc.waitForReadyRead(30000)) port = proc.readLine().trimmed().toInt();
}

Peer::~Peer()
{
    proc.kill();
    proc.waitForFinished();
}

SshPeer::SshPeer(const QString& folder) : m_dir(folder)
{
    const QString sshd = QStringLiteral("/usr/sbin/sshd");
    if (!QFile::exists(sshd)) {
        error = QStringLiteral("sshd no está instalado (paquete openssh-server)");
        return;
    }
    QDir().mkpath(m_dir);
    const QDir d(m_dir);
    if (!keygen(d.filePath(QStringLiteral("host_key"))) || !keygen(d.filePath(QStringLiteral("client_key"))) ||
        !keygen(d.filePath(QStringLiteral("other_key")))) {
        error = QStringLiteral("ssh-keygen falló");
        return;
    }
    escribir(d.filePath(QStringLiteral("authorized_keys")), leer(d.filePath(QStringLiteral("client_key.pub"))) + '\n');
    int libre = 0;
    {
        // Port 0 makes the kernel pick a free one; the block closes this socket so that sshd can
        // bind the same number.
        QTcpServer s;
        if (s.listen(QHostAddress::LocalHost, 0)) libre = s.serverPort();
    }
    const QByteArray config = "Port " + QByteArray::number(libre) + "\nListenAddress 127.0.0.1\nHostKey " +
                              QFile::encodeName(d.filePath(QStringLiteral("host_key"))) + "\nAuthorizedKeysFile " +
                              QFile::encodeName(d.filePath(QStringLiteral("authorized_keys"))) +
                              "\nPidFile none\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                              "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n";
    escribir(d.filePath(QStringLiteral("sshd_config")), config);
    if (geteuid() == 0) QDir().mkpath(QStringLiteral("/run/sshd")); // its privilege-separation folder
    m_proc.setProcessChannelMode(QProcess::MergedChannels);
    // -D keeps sshd in the foreground, so that m_proc is the server itself and kill() reaches it;
    // -e sends its log to stderr, which the loop below reads.
    m_proc.start(sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), d.filePath(QStringLiteral("sshd_config"))});
    QByteArray out;
    // The output is gathered because the awaited words may arrive in pieces. Fifteen seconds
    // without output, or sshd ending, leaves the loop with port still 0.
    while (m_proc.waitForReadyRead(15000)) {
        out += m_proc.readAll();
        if (out.contains("Server listening")) {
            port = libre;
            escribir(d.filePath(QStringLiteral("known_hosts")), linea(port, leer(d.filePath(QStringLiteral("host_key.pub")))));
            escribir(d.filePath(QStringLiteral("wrong_known_hosts")), linea(port, leer(d.filePath(QStringLiteral("other_key.pub")))));
            return;
        }
    }
    error = QStringLiteral("sshd no arrancó: ") + QString::fromLocal8Bit(out);
}

SshPeer::~SshPeer()
{
    m_proc.kill();
    m_proc.waitForFinished();
}

QString SshPeer::clientKey() const { return QDir(m_dir).filePath(QStringLiteral("client_key")); }
QString SshPeer::knownHosts() const { return QDir(m_dir).filePath(QStringLiteral("known_hosts")); }
QString SshPeer::wrongKnownHosts() const { return QDir(m_dir).filePath(QStringLiteral("wrong_known_hosts")); }

QString SshPeer::user() const
{
    // sshd runs under this same account, so this is the login name to use with it.
    const passwd* pw = getpwuid(geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

} // namespace qvtest
