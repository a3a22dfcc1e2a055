#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qv {

namespace webquote {
// Largest request file fetched or read: a request lists a customer's few products.
constexpr qint64 kMaxRequestBytes = 1024 * 1024;
}

// The two peers of the web quotations, through libcurl. Every call blocks until the peer answers
// or the time-out, so the windows run them off the interface thread (ProgressDialog::run). Neither
// class logs or shows the password it is given.

// The web shop's FTP server (host or host:port): active mode, TLS when the server offers it
// (its certificate then verified against caFile, or the system's authorities), each operation
// on its own logged-in connection. Server folders are as the system parameters give them,
// ending with "/"; a folder that starts with "/" is taken from the server's root.
class WebQuoteFtp {
public:
    explicit WebQuoteFtp(QString host, QString caFile = {}, int timeoutSeconds = 30);

    // Logs in and checks the session; false (lastError) when the server cannot be reached.
    bool open(const QString& user, const QString& password);
    void close();
    bool isOpen() const { return m_open; }
    const QString& host() const { return m_host; }

    void setCurrentDirectory(const QString& folder) { m_folder = folder; }
    const QString& currentDirectory() const { return m_folder; }
    // The names of the current folder (NLST), as the server lists them.
    QStringList list(bool* ok);
    // Current folder's `name` into localPath (written whole or not at all).
    bool getFile(const QString& name, const QString& localPath);
    bool deleteFile(const QString& serverPath);
    bool putFile(const QString& localPath, const QString& serverPath);
    const QString& lastError() const { return m_error; }

    // Whether a listed name may become a local file name: no folder parts, no control
    // characters, not "." or "..".
    static bool isPlainFileName(const QString& name);

private:
    QString m_host, m_caFile, m_user, m_password, m_folder, m_error;
    int m_timeout;
    bool m_open = false;
};

// The mail settings of the workstation: Quelvorant.ini, section [Correo]: SERVIDOR
// (smtp://host:port or smtps://host:port), USUARIO, CLAVE, REMITENTE (the sender's address)
// and CA (optional authority file).
struct MailSettings {
    QString server, user, password, sender, caFile;
    static MailSettings fromIni(const QString& iniFile);
};

// One plain-text message by SMTP. With an account (USUARIO) the session must be under TLS
// (STARTTLS or smtps), otherwise TLS is used when the server offers it.
class QuoteMailer {
public:
    explicit QuoteMailer(MailSettings settings, int timeoutSeconds = 60)
        : m_settings(std::move(settings)), m_timeout(timeoutSeconds) {}
    // Sends; false with an error number and its description. Line ends of the body are CR LF.
    bool send(const QString& to, const QString& subject, const QString& body, int* errorNumber, QString* error) const;
    // The message as it goes on the wire (headers, a blank line, the body in UTF-8).
    QByteArray message(const QString& to, const QString& subject, const QString& body) const;

private:
    MailSettings m_settings;
    int m_timeout;
};

} // namespace qv
