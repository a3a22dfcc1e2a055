#pragma once
#include <QByteArray>
#include <QString>

namespace qv::mobile {

// The largest mobile order file taken (a mobile order is a few kilobytes).
constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;

// The customer id that begins a file name ("77_a_b.xml" -> 77): the digits before the first
// "_"; 0 when the name does not begin with a whole number followed by "_".
int customerFromName(const QString& fileName);

// Empty when the content is a well-formed XML document whose root is ROOT; otherwise the reason,
// in Spanish. A document type declaration (and with it any entity) is refused, so nothing
// outside the file is ever read.
QString checkXml(const QByteArray& content);

// The file's text as handed to the server: its lines each followed by CR LF. UTF-8 when the
// bytes are valid UTF-8, Latin-1 otherwise.
QString fileText(const QByteArray& content);

} // namespace qv::mobile
