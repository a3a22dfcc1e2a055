#pragma once
// Loopback peers for the tests that talk to outside servers: an FTP server and an SMTP sink
// (peers.py, pyftpdlib and aiosmtpd), and OpenSSH's sshd with keys made at run time.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qvtest {

// One loopback peer of peers.py (ftp ROOT USER PASSWORD, or smtp OUTDIR); gone with the object.
struct Peer {
    QProcess proc;
    int port = 0;
    explicit Peer(const QStringList& args);
    ~Peer();
};

// sshd on a free loopback port, as the current account, in `folder`: host key, a client key
// allowed in (clientKey()), and a known-hosts file naming the host key (knownHosts()).
// Remote commands run with `folder` as the home. ok() is false when sshd is not installed.
class SshPeer {
public:
    explicit SshPeer(const QString& folder);
    ~SshPeer();
    bool ok() const { return port > 0; }
    QString clientKey() const;
    QString knownHosts() const;
    // A known-hosts file naming another key for this host (a changed host key).
    QString wrongKnownHosts() const;
    QString user() const;
    int port = 0;
    QString error;

private:
    QString m_dir;
    QProcess m_proc;
};

} // namespace qvtest
