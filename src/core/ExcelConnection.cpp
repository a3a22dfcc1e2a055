#include "core/ExcelConnection.h"
#include "core/Error.h"
#include "core/MessageBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <QXmlStreamReader>
#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace qv {

namespace {

// Error numbers of the workbook layer (the numbers of the data-access engine it stands in for).
enum : int {
    errFileNotFound = 3024,
    errCannotOpen = 3051,
    errBadFormat = 3274,
    errPassword = 3031,
    errNoSuchSheet = 3011,
    errSyntax = 3131,
    errNoSuchColumn = 3265,
    errClosed = 3704,
};

// A sheet's cells: row -> column -> value, both 0-based; only cells that hold a value.
using Grid = std::map<int, std::map<int, QVariant>>;

const QDate kDayZero(1899, 12, 30);

[[noreturn]] void fail(int number, const QString& description) { throw Error(number, description); }

QString damaged(const QString& path)
{
    return QStringLiteral("No se puede leer el libro \"%1\": el archivo está dañado o no tiene el formato esperado.")
        .arg(QDir::toNativeSeparators(path));
}

// Sheet name as importers list and query it: "Hoja1$", "'Lista de precios$'". A "." is
// written as "#" and a quote is doubled, as the names have always been listed.
QString listedName(const QString& own)
{
    QString n = own;
    n.replace(QLatin1Char('.'), QLatin1Char('#'));
    bool plain = !n.isEmpty();
    for (QChar c : n)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_')) plain = false;
    if (plain) return n + QLatin1Char('$');
    n.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + n + QStringLiteral("$'");
}

// The form importers turn a listed name back into (remove "$", "#" -> ".", remove "'"),
// folded for comparison.
QString looseKey(QString s)
{
    s.remove(QLatin1Char('$')).replace(QLatin1Char('#'), QLatin1Char('.')).remove(QLatin1Char('\''));
    return s.toCaseFolded();
}

// Text of a number as a caption: whole numbers without decimals.
QString numberText(double d)
{
    return QString::number(d, 'g', 15);
}

// Day serial of a date (day zero 1899-12-30), as the sheet stores dates.
double daySerial(const QDateTime& dt)
{
    return double(kDayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// freexl hands date cells over as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
QVariant serialFromText(const char* text, int type)
{
    const QString s = QString::fromUtf8(text);
    if (type == FREEXL_CELL_TIME) {
        const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        return t.isValid() ? QVariant(t.msecsSinceStartOfDay() / 86400000.0) : QVariant(s);
    }
    const QDateTime dt = type == FREEXL_CELL_DATE
        ? QDateTime(QDate::fromString(s, QStringLiteral("yyyy-MM-dd")), QTime(0, 0))
        : QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt.isValid() ? QVariant(daySerial(dt)) : QVariant(s);
}

// Empty texts read as empty cells, like cells that hold nothing.
QVariant textValue(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// ---------------------------------------------------------------------------------------------
// .xls: the compound file container and the few records that freexl leaves out.

quint16 u16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size()) return 0;
    return quint16(uchar(b[at]) | (uchar(b[at + 1]) << 8));
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size()) return 0;
    return quint32(u16(b, at)) | (quint32(u16(b, at + 2)) << 16);
}

// A stream of the root storage of a compound file, by one of its names (letter case ignored),
// or an empty array when it cannot be found.
QByteArray compoundStream(const QByteArray& f, const QStringList& names)
{
    constexpr quint32 endOfChain = 0xFFFFFFFE;
    if (f.size() < 512) return {};
    const int shift = u16(f, 0x1E);
    const int miniShift = u16(f, 0x20);
    if (shift != 9 && shift != 12) return {};
    const qsizetype sectorSize = qsizetype(1) << shift;
    const qsizetype sectorCount = (f.size() - 1) / sectorSize; // sectors after the header
    const auto sectorAt = [&](quint32 s) { return qsizetype(s + 1) * sectorSize; };

    // The allocation table, gathered from the header's list and the chained extension sectors.
    std::vector<quint32> fatSectors;
    for (int i = 0; i < 109; ++i) fatSectors.push_back(u32(f, 0x4C + i * 4));
    quint32 ext = u32(f, 0x44);
    for (quint32 n = 0; n < u32(f, 0x48) && ext < sectorCount; ++n) {
        const qsizetype at = sectorAt(ext);
        for (qsizetype i = 0; i < sectorSize / 4 - 1; ++i) fatSectors.push_back(u32(f, at + i * 4));
        ext = u32(f, at + sectorSize - 4);
    }
    std::vector<quint32> fat;
    const quint32 fatCount = u32(f, 0x2C);
    for (quint32 i = 0; i < fatCount && i < fatSectors.size(); ++i) {
        const quint32 s = fatSectors[i];
        if (s >= sectorCount) break;
        for (qsizetype j = 0; j < sectorSize / 4; ++j) fat.push_back(u32(f, sectorAt(s) + j * 4));
    }
    const auto chain = [&](quint32 start, const std::vector<quint32>& table, auto&& take) {
        size_t guard = 0;
        for (quint32 s = start; s != endOfChain && s < table.size() && guard <= table.size(); s = table[s], ++guard)
            take(s);
    };
    const auto readChain = [&](quint32 start) {
        QByteArray out;
        chain(start, fat, [&](quint32 s) { if (s < sectorCount) out += f.mid(sectorAt(s), sectorSize); });
        return out;
    };

    const QByteArray dir = readChain(u32(f, 0x30));
    const qsizetype entries = dir.size() / 128;
    if (entries == 0) return {};
    const auto entryName = [&](qsizetype i) {
        const int len = qMin<int>(u16(dir, i * 128 + 0x40), 64);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + i * 128), qMax(0, len / 2 - 1));
    };
    // The stream is a child of the root storage (an embedded workbook deeper down is not it).
    qsizetype found = -1;
    std::vector<quint32> stack{u32(dir, 0x4C)};
    size_t guard = 0;
    while (!stack.empty() && found < 0 && guard++ < size_t(entries) * 2) {
        const quint32 i = stack.back();
        stack.pop_back();
        if (i >= quint32(entries)) continue;
        const QString name = entryName(i);
        if (dir[i * 128 + 0x42] == 2 && names.contains(name, Qt::CaseInsensitive)) found = i;
        stack.push_back(u32(dir, i * 128 + 0x44));
        stack.push_back(u32(dir, i * 128 + 0x48));
    }
    if (found < 0) return {};
    const quint32 start = u32(dir, found * 128 + 0x74);
    const quint32 size = u32(dir, found * 128 + 0x78);
    QByteArray data;
    if (size < u32(f, 0x38)) { // small streams live in the mini stream
        const QByteArray mini = readChain(u32(dir, 0x74));
        const QByteArray miniFatBytes = readChain(u32(f, 0x3C));
        std::vector<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4) miniFat.push_back(u32(miniFatBytes, i));
        const qsizetype miniSize = qsizetype(1) << miniShift;
        chain(start, miniFat, [&](quint32 s) { data += mini.mid(qsizetype(s) * miniSize, miniSize); });
    } else {
        data = readChain(start);
    }
    return data.left(size);
}

// The "Workbook" stream of an .xls file.
QByteArray workbookStream(const QByteArray& f)
{
    return compoundStream(f, {QStringLiteral("Workbook"), QStringLiteral("Book")});
}

// Whether the globals of a BIFF8 stream hold the file's password record (FILEPASS): the rest of
// the workbook is encrypted.
bool hasFilePass(const QByteArray& s)
{
    if (u16(s, 0) != 0x0809) return false;
    for (qsizetype at = 0; at + 4 <= s.size();) {
        const quint16 id = u16(s, at), len = u16(s, at + 2);
        if (id == 0x002F) return true;
        if (id == 0x000A) return false; // EOF of the globals
        at += 4 + len;
    }
    return false;
}

// An .xlsx saved with a password is no zip package but a compound file that holds the
// encrypted package and the description of its encryption.
bool isEncryptedPackage(const QByteArray& f)
{
    return !compoundStream(f, {QStringLiteral("EncryptionInfo")}).isEmpty()
        || !compoundStream(f, {QStringLiteral("EncryptedPackage")}).isEmpty();
}

QString passwordProtected(const QString& path)
{
    return QStringLiteral("El libro \"%1\" está protegido con contraseña y no puede leerse. Ábralo con su programa de "
                          "planillas, guárdelo sin contraseña y vuelva a elegirlo.")
        .arg(QDir::toNativeSeparators(path));
}

struct BiffSheet {
    QString name;
    quint32 offset = 0;
};

// The worksheets that the global records of a BIFF8 stream list, in workbook order.
std::vector<BiffSheet> listBiffSheets(const QByteArray& s)
{
    std::vector<BiffSheet> out;
    qsizetype at = 0;
    if (u16(s, 0) != 0x0809 || u16(s, 4) != 0x0600) return out; // BIFF8 only
    while (at + 4 <= s.size()) {
        const quint16 id = u16(s, at), len = u16(s, at + 2);
        const qsizetype d = at + 4;
        if (id == 0x002F) return {}; // FILEPASS: encrypted, nothing to read here
        if (id == 0x000A) break;     // EOF of the globals
        if (id == 0x0085 && len >= 8) { // BOUNDSHEET
            const int cch = uchar(s[d + 6]);
            const bool wide = uchar(s[d + 7]) & 1;
            const QByteArray raw = s.mid(d + 8, wide ? cch * 2 : cch);
            BiffSheet b;
            b.offset = u32(s, d);
            b.name = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                          : QString::fromLatin1(raw);
            if (uchar(s[d + 5]) == 0) out.push_back(b); // worksheets only
        }
        at = d + len;
    }
    return out;
}

// The cells that freexl does not report: formula results (number, text, boolean) and
// boolean constants. Formula errors stay empty, like error constants.
void addFormulaAndBooleanCells(const QByteArray& s, quint32 offset, Grid& grid)
{
    qsizetype at = offset;
    int depth = 0;
    int pendingRow = -1, pendingCol = -1; // a text result follows its formula in a STRING record
    while (at + 4 <= s.size()) {
        const quint16 id = u16(s, at), len = u16(s, at + 2);
        const qsizetype d = at + 4;
        at = d + len;
        if (id == 0x0809) { ++depth; continue; } // BOF, also of a chart embedded in the sheet
        if (id == 0x000A) { if (--depth <= 0) break; continue; }
        if (depth != 1) continue;
        if (id == 0x0006 && len >= 14) { // FORMULA
            const int row = u16(s, d), col = u16(s, d + 2);
            pendingRow = -1;
            if (u16(s, d + 12) != 0xFFFF) {
                double v;
                memcpy(&v, s.constData() + d + 6, 8);
                grid[row][col] = v;
            } else {
                switch (uchar(s[d + 6])) {
                case 0: pendingRow = row; pendingCol = col; break;
                case 1: grid[row][col] = uchar(s[d + 8]) != 0; break;
                default: break; // error or empty text
                }
            }
        } else if (id == 0x0207 && pendingRow >= 0 && len >= 3) { // STRING
            const int cch = u16(s, d);
            const bool wide = uchar(s[d + 2]) & 1;
            const QByteArray raw = s.mid(d + 3, qMin<qsizetype>(len - 3, wide ? cch * 2 : cch));
            const QString text = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                                      : QString::fromLatin1(raw);
            const QVariant v = textValue(text);
            if (v.isValid()) grid[pendingRow][pendingCol] = v;
            pendingRow = -1;
        } else if (id == 0x0205 && len >= 8) { // BOOLERR
            if (uchar(s[d + 7]) == 0) grid[u16(s, d)][u16(s, d + 2)] = uchar(s[d + 6]) != 0;
        }
    }
}

// LibreOffice writes a text cell left empty as an empty text of the shared-string table, which
// freexl refuses as a damaged workbook. Such a workbook is read from a copy whose empty texts
// are a character no sheet holds (kEmptyText), read back as an empty cell.
constexpr char16_t kEmptyText = u'\uE000';

// The records of a BIFF stream from `at`: id, payload offset, payload length.
struct BiffRecord {
    quint16 id = 0;
    qsizetype data = 0;
    quint16 len = 0;
};
std::vector<BiffRecord> biffRecords(const QByteArray& s)
{
    std::vector<BiffRecord> out;
    for (qsizetype at = 0; at + 4 <= s.size();) {
        const BiffRecord r{u16(s, at), at + 4, u16(s, at + 2)};
        if (r.data + r.len > s.size()) break;
        out.push_back(r);
        at = r.data + r.len;
    }
    return out;
}

void putU16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void putU32(QByteArray& b, quint32 v) { putU16(b, quint16(v & 0xFFFF)); putU16(b, quint16(v >> 16)); }
void setU32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The texts of a shared-string table (SST and its CONTINUE payloads, in order); false when the
// table does not read to its end.
bool readSharedStrings(const std::vector<QByteArray>& parts, QStringList* out)
{
    size_t part = 0;
    qsizetype pos = 0;
    const auto byte = [&](uchar* b) {
        while (part < parts.size() && pos >= parts[part].size()) { ++part; pos = 0; }
        if (part >= parts.size()) return false;
        *b = uchar(parts[part][pos++]);
        return true;
    };
    const auto bytes = [&](int n, quint32* v) {
        *v = 0;
        for (int i = 0; i < n; ++i) {
            uchar b;
            if (!byte(&b)) return false;
            *v |= quint32(b) << (8 * i);
        }
        return true;
    };
    quint32 total = 0, unique = 0;
    if (!bytes(4, &total) || !bytes(4, &unique)) return false;
    for (quint32 n = 0; n < unique; ++n) {
        quint32 cch = 0, flags = 0, runs = 0, ext = 0;
        if (!bytes(2, &cch) || !bytes(1, &flags)) return false;
        if ((flags & 0x08) && !bytes(2, &runs)) return false;
        if ((flags & 0x04) && !bytes(4, &ext)) return false;
        bool wide = flags & 0x01;
        QString text;
        for (quint32 c = 0; c < cch; ++c) {
            // Characters that go on in the next record start it with their own width flag.
            if (part < parts.size() && pos >= parts[part].size()) {
                ++part;
                pos = 0;
                uchar f;
                if (!byte(&f)) return false;
                wide = f & 0x01;
            }
            quint32 ch = 0;
            if (!bytes(wide ? 2 : 1, &ch)) return false;
            text += QChar(char16_t(ch));
        }
        quint32 skip = 0;
        for (quint32 i = 0; i < runs * 4 + ext; ++i)
            if (!bytes(1, &skip)) return false;
        *out << text;
    }
    return true;
}

// The shared-string table written anew (all texts as UTF-16), split into an SST record and
// CONTINUE records of at most 8224 bytes; a text's characters that do not fit go on in the
// next record after its width flag.
QByteArray writeSharedStrings(quint32 total, const QStringList& texts)
{
    constexpr qsizetype kMax = 8224;
    std::vector<QByteArray> records(1);
    putU32(records[0], total);
    putU32(records[0], quint32(texts.size()));
    for (const QString& t : texts) {
        if (records.back().size() + 5 > kMax) records.emplace_back();
        putU16(records.back(), quint16(t.size()));
        records.back().append(char(0x01));
        for (QChar c : t) {
            if (records.back().size() + 2 > kMax) {
                records.emplace_back();
                records.back().append(char(0x01));
            }
            putU16(records.back(), c.unicode());
        }
    }
    QByteArray out;
    for (size_t i = 0; i < records.size(); ++i) {
        putU16(out, i == 0 ? 0x00FC : 0x003C);
        putU16(out, quint16(records[i].size()));
        out += records[i];
    }
    return out;
}

// A Workbook stream whose empty shared texts are kEmptyText, with the offsets that point past
// the table moved along; empty when it holds no empty shared text.
QByteArray withoutEmptySharedTexts(const QByteArray& s)
{
    const std::vector<BiffRecord> recs = biffRecords(s);
    size_t first = 0;
    while (first < recs.size() && recs[first].id != 0x00FC) {
        if (recs[first].id == 0x000A) return {}; // no table in the globals
        ++first;
    }
    if (first >= recs.size()) return {};
    size_t end = first + 1;
    while (end < recs.size() && recs[end].id == 0x003C) ++end;
    std::vector<QByteArray> parts;
    for (size_t i = first; i < end; ++i) parts.push_back(s.mid(recs[i].data, recs[i].len));
    QStringList texts;
    if (!readSharedStrings(parts, &texts) || !texts.contains(QString())) return {};
    for (QString& t : texts)
        if (t.isEmpty()) t = QString(QChar(kEmptyText));
    // The table's index (EXTSST) right after it only speeds up writers' look-ups: left out.
    if (end < recs.size() && recs[end].id == 0x00FF) ++end;
    const qsizetype from = recs[first].data - 4;
    const qsizetype to = end < recs.size() ? recs[end].data - 4 : s.size();
    const QByteArray table = writeSharedStrings(u32(s, recs[first].data), texts);
    const qint64 delta = table.size() - (to - from);
    QByteArray out = s.left(from) + table + s.mid(to);
    // Sheet positions (BOUNDSHEET) and row-block positions (INDEX) past the table move with it.
    for (const BiffRecord& r : biffRecords(out)) {
        if (r.id == 0x0085 && r.len >= 4 && u32(out, r.data) > quint32(from)) setU32(out, r.data, quint32(u32(out, r.data) + delta));
        if (r.id == 0x020B && r.len >= 16)
            for (qsizetype at = r.data + 16; at + 4 <= r.data + r.len; at += 4)
                if (u32(out, at) > quint32(from)) setU32(out, at, quint32(u32(out, at) + delta));
    }
    return out;
}

// A compound file (version 3, 512-byte sectors) holding one stream, "Workbook".
QByteArray compoundFileOf(const QByteArray& stream)
{
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kNone = 0xFFFFFFFF;
    constexpr qsizetype kSector = 512, kMini = 64, kCutoff = 4096;
    const bool small = stream.size() < kCutoff;
    const auto sectorsFor = [](qsizetype bytes, qsizetype unit) { return quint32((bytes + unit - 1) / unit); };
    // Sectors: the data (the stream, or the mini stream holding it), the mini allocation table,
    // the directory, then the allocation table itself.
    const quint32 dataSectors = sectorsFor(small ? sectorsFor(stream.size(), kMini) * kMini : stream.size(), kSector);
    const quint32 miniSectors = small ? sectorsFor(stream.size(), kMini) : 0;
    const quint32 miniFatSectors = small ? sectorsFor(miniSectors * 4, kSector) : 0;
    const quint32 before = dataSectors + miniFatSectors + 1;
    quint32 fatSectors = 1;
    while (fatSectors * (kSector / 4) < before + fatSectors) ++fatSectors;
    if (fatSectors > 109) return {};
    std::vector<quint32> fat(fatSectors * (kSector / 4), kFree);
    const auto chain = [&](quint32 start, quint32 count) {
        for (quint32 i = 0; i < count; ++i) fat[start + i] = i + 1 < count ? start + i + 1 : kEnd;
    };
    chain(0, dataSectors);
    chain(dataSectors, miniFatSectors);
    chain(dataSectors + miniFatSectors, 1);
    for (quint32 i = 0; i < fatSectors; ++i) fat[before + i] = kFatSect;

    QByteArray f;
    f += QByteArray::fromHex("D0CF11E0A1B11AE1");
    f += QByteArray(16, '\0');
    putU16(f, 0x003E);
    putU16(f, 0x0003);
    putU16(f, 0xFFFE);
    putU16(f, 9);
    putU16(f, 6);
    f += QByteArray(6, '\0');
    putU32(f, 0);                                   // directory sectors (none counted in version 3)
    putU32(f, fatSectors);
    putU32(f, dataSectors + miniFatSectors);        // first directory sector
    putU32(f, 0);
    putU32(f, quint32(kCutoff));
    putU32(f, small ? dataSectors : kEnd);          // first mini allocation sector
    putU32(f, miniFatSectors);
    putU32(f, kEnd);                                // no extra allocation list
    putU32(f, 0);
    for (quint32 i = 0; i < 109; ++i) putU32(f, i < fatSectors ? before + i : kFree);
    const auto pad = [&](qsizetype unit) { f += QByteArray((unit - f.size() % unit) % unit, '\0'); };
    // Data.
    f += stream;
    if (small) f += QByteArray(miniSectors * kMini - stream.size(), '\0');
    pad(kSector);
    // Mini allocation table: one chain for the stream.
    if (small) {
        for (quint32 i = 0; i < miniSectors; ++i) putU32(f, i + 1 < miniSectors ? i + 1 : kEnd);
        for (quint32 i = miniSectors; i < miniFatSectors * (kSector / 4); ++i) putU32(f, kFree);
    }
    // Directory: the root (holding the mini stream when there is one) and the Workbook stream.
    const auto entry = [&](const QString& name, int type, quint32 child, quint32 start, quint32 size) {
        QByteArray e(128, '\0');
        for (int i = 0; i < name.size(); ++i) {
            e[i * 2] = char(name[i].unicode() & 0xFF);
            e[i * 2 + 1] = char(name[i].unicode() >> 8);
        }
        e[0x40] = char((name.size() + 1) * 2);
        e[0x42] = char(type);
        e[0x43] = char(1);
        setU32(e, 0x44, kNone);
        setU32(e, 0x48, kNone);
        setU32(e, 0x4C, child);
        setU32(e, 0x74, start);
        setU32(e, 0x78, size);
        f += e;
    };
    entry(QStringLiteral("Root Entry"), 5, 1, small ? 0 : kEnd, small ? miniSectors * kMini : 0);
    entry(QStringLiteral("Workbook"), 2, kNone, 0, quint32(stream.size()));
    for (int i = 0; i < 2; ++i) {
        QByteArray e(128, '\0');
        setU32(e, 0x44, kNone);
        setU32(e, 0x48, kNone);
        setU32(e, 0x4C, kNone);
        f += e;
    }
    for (quint32 v : fat) putU32(f, v);
    return f;
}

// ---------------------------------------------------------------------------------------------
// .xlsx: parts of the zip package read with QXmlStreamReader.

// Texts of the package escape characters XML cannot hold as "_xHHHH_".
QString unescapeOoxml(QString s)
{
    if (!s.contains(QLatin1String("_x"))) return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = re.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(s).mid(last);
    return out;
}

// Text of the current element (<si> or <is>): its <t> runs, leaving out phonetic runs.
QString readRichText(QXmlStreamReader& x)
{
    QString text;
    int phonetic = 0;
    const QString outer = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh")) ++phonetic;
            else if (x.name() == QLatin1String("t") && phonetic == 0) text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh")) --phonetic;
            else if (x.name() == outer) break;
        }
    }
    return unescapeOoxml(text);
}

// "B3" -> column 1, row 2 (0-based); row -1 when the reference has no row part.
bool parseCellRef(QStringView ref, int* col, int* row)
{
    int c = 0, i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (i == 0 || c <= 0) return false;
    *col = c - 1;
    *row = i < ref.size() ? ref.mid(i).toInt() - 1 : -1;
    return true;
}

QString attr(const QXmlStreamReader& x, QLatin1String name) { return x.attributes().value(name).toString(); }

// A relationships part: id -> (type, target resolved against the folder of its source part).
struct Rel {
    QString type;
    QString target;
};
QHash<QString, Rel> parseRels(const QByteArray& xml, const QString& baseDir)
{
    QHash<QString, Rel> rels;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("Relationship")) continue;
        if (attr(x, QLatin1String("TargetMode")) == QLatin1String("External")) continue;
        QString target = attr(x, QLatin1String("Target"));
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QDir::cleanPath(baseDir + target);
        rels.insert(attr(x, QLatin1String("Id")), {attr(x, QLatin1String("Type")), target});
    }
    return rels;
}

// The r:id attribute of a <sheet>, whatever prefix the package gives its namespace.
QString relId(const QXmlStreamReader& x)
{
    for (const QXmlStreamAttribute& a : x.attributes())
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) return a.value().toString();
    return {};
}

QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// The workbook's cells read into a table: the first row holding a value gives the captions;
// the table spans from the leftmost to the rightmost column and down to the last row that
// hold a value. Rows without values inside the table stay, as rows of empty cells.
Recordset buildTable(const Grid& grid)
{
    int firstRow = -1, lastRow = -1, firstCol = INT_MAX, lastCol = -1;
    for (const auto& [r, cells] : grid) {
        if (cells.empty()) continue;
        if (firstRow < 0) firstRow = r;
        lastRow = r;
        firstCol = qMin(firstCol, cells.begin()->first);
        lastCol = qMax(lastCol, cells.rbegin()->first);
    }
    Recordset rs;
    if (firstRow < 0) { // an empty sheet: one column without caption and no rows
        rs.open({QStringLiteral("F1")}, {QMetaType::fromType<QString>()});
        return rs;
    }
    const int width = lastCol - firstCol + 1;
    QStringList names;
    const auto header = grid.find(firstRow);
    for (int c = 0; c < width; ++c) {
        QString caption;
        const auto it = header->second.find(firstCol + c);
        if (it != header->second.end()) {
            const QVariant& v = it->second;
            if (v.typeId() == QMetaType::Double) caption = numberText(v.toDouble());
            else if (v.typeId() == QMetaType::Bool) caption = v.toBool() ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO");
            else caption = v.toString();
        }
        names << (caption.trimmed().isEmpty() ? QStringLiteral("F%1").arg(c + 1) : caption);
    }
    // Column types: double or bool when every value of the column is one; text otherwise.
    // Each value keeps its own type all the same, so nothing of a mixed column is lost.
    std::vector<int> kinds(width, QMetaType::UnknownType);
    for (auto it = std::next(header); it != grid.end(); ++it)
        for (const auto& [c, v] : it->second) {
            int& k = kinds[c - firstCol];
            k = (k == QMetaType::UnknownType || k == v.typeId()) ? v.typeId() : QMetaType::QString;
        }
    std::vector<QMetaType> types;
    for (int k : kinds)
        types.push_back(k == QMetaType::Double || k == QMetaType::Bool ? QMetaType(k) : QMetaType::fromType<QString>());
    rs.open(names, types);
    rs.reserveRows(lastRow - firstRow);
    auto it = std::next(header);
    for (int r = firstRow + 1; r <= lastRow; ++r) {
        std::vector<QVariant> row(width);
        if (it != grid.end() && it->first == r) {
            for (const auto& [c, v] : it->second) row[c - firstCol] = v;
            ++it;
        }
        rs.appendRow(std::move(row));
    }
    rs.MoveFirst();
    return rs;
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct ExcelWorkbook::Impl {
    QString path;
    bool open = false;
    bool xlsx = false;
    QStringList own;    // sheet names as the workbook holds them, in its order
    QStringList listed; // the same, as importers list them
    // .xls
    const void* xls = nullptr;
    QByteArray biff;               // the Workbook stream, for what freexl leaves out
    std::vector<BiffSheet> biffSheets;
    std::vector<unsigned short> xlsIndex; // freexl's index of each listed sheet
    std::unique_ptr<QTemporaryDir> copy;  // the mended copy freexl reads, when one was needed
    // .xlsx
    std::unique_ptr<QuaZip> zip;
    QStringList parts; // the sheet part of each listed sheet
    QString sstPart;
    std::optional<QStringList> sst;

    ~Impl() { reset(); }
    void reset()
    {
        if (xls) freexl_close(xls);
        xls = nullptr;
        biff.clear();
        biffSheets.clear();
        xlsIndex.clear();
        copy.reset();
        if (zip) zip->close();
        zip.reset();
        parts.clear();
        sstPart.clear();
        sst.reset();
        own.clear();
        listed.clear();
        open = false;
    }

    void openXls(const QByteArray& bytes);
    void openXlsx();
    QByteArray part(const QString& name, bool required);
    int sheetIndex(const QString& sheet) const;
    Grid xlsGrid(int i);
    Grid xlsxGrid(int i);
};

void ExcelWorkbook::Impl::openXls(const QByteArray& bytes)
{
    // A workbook with a password is named as such before the reader sees it: its records past
    // the password record are encrypted and read as damage.
    if (isEncryptedPackage(bytes)) fail(errPassword, passwordProtected(path));
    biff = workbookStream(bytes);
    if (hasFilePass(biff)) fail(errPassword, passwordProtected(path));
    QByteArray native = QFile::encodeName(path);
    int rc = freexl_open(native.constData(), &xls);
    if (rc == FREEXL_OK && !xls) {
        // A workbook with empty shared texts is read from a copy freexl takes (kEmptyText).
        if (const QByteArray mended = withoutEmptySharedTexts(biff); !mended.isEmpty()) {
            const QByteArray file = compoundFileOf(mended);
            copy = std::make_unique<QTemporaryDir>();
            QFile out(copy->filePath(QStringLiteral("libro.xls")));
            if (!file.isEmpty() && copy->isValid() && out.open(QIODevice::WriteOnly) && out.write(file) == file.size()) {
                out.close();
                native = QFile::encodeName(out.fileName());
                rc = freexl_open(native.constData(), &xls);
            }
        }
    }
    if (rc != FREEXL_OK || !xls) {
        // freexl answers success without a handle for workbooks that hold charts.
        const bool charts = rc == FREEXL_OK;
        xls = nullptr;
        fail(errBadFormat, charts ? damaged(path) + QStringLiteral(" Si el libro tiene gráficos, guárdelo sin ellos o en formato .xlsx.")
                                  : damaged(path));
    }
    unsigned int info = 0;
    if (freexl_get_info(xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != FREEXL_BIFF_PLAIN)
        fail(errPassword, passwordProtected(path));
    unsigned int count = 0;
    if (freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) fail(errBadFormat, damaged(path));
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(xls, (unsigned short)i, &name) != FREEXL_OK || !name) continue;
        own << QString::fromUtf8(name);
        xlsIndex.push_back((unsigned short)i);
    }
    biffSheets = listBiffSheets(biff);
}

Grid ExcelWorkbook::Impl::xlsGrid(int i)
{
    Grid grid;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(xls, xlsIndex[i]) != FREEXL_OK
        || freexl_worksheet_dimensions(xls, &rows, &cols) != FREEXL_OK)
        fail(errBadFormat, damaged(path));
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls, r, c, &v) != FREEXL_OK) continue;
            QVariant value;
            switch (v.type) {
            case FREEXL_CELL_INT: value = double(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: value = v.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: {
                const QString text = QString::fromUtf8(v.value.text_value);
                value = text == QChar(kEmptyText) ? QVariant() : textValue(text);
                break;
            }
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: value = serialFromText(v.value.text_value, v.type); break;
            default: break;
            }
            if (value.isValid()) grid[int(r)][c] = value;
        }
    for (const BiffSheet& b : biffSheets)
        if (b.name == own[i]) {
            addFormulaAndBooleanCells(biff, b.offset, grid);
            break;
        }
    return grid;
}

QByteArray ExcelWorkbook::Impl::part(const QString& name, bool required)
{
    if (!zip->setCurrentFile(name, QuaZip::csInsensitive)) {
        if (required) fail(errBadFormat, damaged(path));
        return {};
    }
    QuaZipFile f(zip.get());
    if (!f.open(QIODevice::ReadOnly)) fail(errBadFormat, damaged(path));
    const QByteArray data = f.readAll();
    f.close();
    if (f.getZipError() != UNZ_OK) fail(errBadFormat, damaged(path));
    return data;
}

void ExcelWorkbook::Impl::openXlsx()
{
    zip = std::make_unique<QuaZip>(path);
    if (!zip->open(QuaZip::mdUnzip)) fail(errBadFormat, damaged(path));

    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Rel& r : parseRels(part(QStringLiteral("_rels/.rels"), false), QString()))
        if (r.type.endsWith(QLatin1String("/officeDocument"))) workbookPart = r.target;
    const QByteArray workbook = part(workbookPart, true);
    const QString dir = folderOf(workbookPart);
    const auto rels = parseRels(part(dir + QStringLiteral("_rels/") + workbookPart.mid(dir.size()) + QStringLiteral(".rels"), true), dir);
    for (const Rel& r : rels)
        if (r.type.endsWith(QLatin1String("/sharedStrings"))) sstPart = r.target;

    QXmlStreamReader x(workbook);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("sheet")) continue;
        const Rel r = rels.value(relId(x));
        if (!r.type.endsWith(QLatin1String("/worksheet"))) continue; // chart and macro sheets are no tables
        own << attr(x, QLatin1String("name"));
        parts << r.target;
    }
    if (x.hasError()) fail(errBadFormat, damaged(path));
}

Grid ExcelWorkbook::Impl::xlsxGrid(int i)
{
    if (!sst) {
        QStringList strings;
        if (!sstPart.isEmpty()) {
            QXmlStreamReader x(part(sstPart, false));
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("si")) strings << readRichText(x);
            }
            if (x.hasError()) fail(errBadFormat, damaged(path));
        }
        sst = strings;
    }
    Grid grid;
    QXmlStreamReader x(part(parts[i], true));
    bool inData = false;
    int row = -1, col = -1; // the last row and cell seen: rows and cells may leave out their reference
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == QLatin1String("sheetData")) inData = false;
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("sheetData")) {
            inData = true;
        } else if (inData && x.name() == QLatin1String("row")) {
            const QString r = attr(x, QLatin1String("r"));
            row = r.isEmpty() ? row + 1 : r.toInt() - 1;
            col = -1;
        } else if (inData && x.name() == QLatin1String("c")) {
            int c = col + 1, r = row;
            int refRow = -1;
            if (parseCellRef(attr(x, QLatin1String("r")), &c, &refRow) && refRow >= 0) r = refRow;
            col = c;
            const QString type = attr(x, QLatin1String("t"));
            QString v, inlineText;
            while (x.readNextStartElement()) {
                if (x.name() == QLatin1String("v")) v = x.readElementText();
                else if (x.name() == QLatin1String("is")) inlineText = readRichText(x);
                else x.skipCurrentElement();
            }
            QVariant value;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int n = v.toInt(&ok);
                if (ok && n >= 0 && n < sst->size()) value = textValue(sst->at(n));
            } else if (type == QLatin1String("str")) {
                value = textValue(unescapeOoxml(v));
            } else if (type == QLatin1String("inlineStr")) {
                value = textValue(inlineText.isEmpty() ? unescapeOoxml(v) : inlineText);
            } else if (type == QLatin1String("b")) {
                value = v.trimmed() == QLatin1String("1") || v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (type == QLatin1String("d")) {
                const QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
                value = dt.isValid() ? QVariant(daySerial(dt)) : textValue(v);
            } else if (type != QLatin1String("e")) { // errors read as empty cells
                bool ok = false;
                const double d = v.trimmed().toDouble(&ok);
                value = ok ? QVariant(d) : textValue(v);
            }
            if (value.isValid() && r >= 0) grid[r][c] = value;
        }
    }
    if (x.hasError()) fail(errBadFormat, damaged(path));
    return grid;
}

int ExcelWorkbook::Impl::sheetIndex(const QString& sheet) const
{
    QString s = sheet.trimmed();
    if (s.size() >= 2 && ((s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
                          || (s.startsWith(QLatin1Char('`')) && s.endsWith(QLatin1Char('`')))))
        s = s.mid(1, s.size() - 2);
    for (int i = 0; i < listed.size(); ++i)
        if (listed[i].compare(s, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < own.size(); ++i)
        if (own[i].compare(s, Qt::CaseInsensitive) == 0) return i;
    // Names that went through the importers' own clean-up ("'Datos#2024$'" -> "Datos.2024").
    const QString key = looseKey(s);
    for (int i = 0; i < listed.size(); ++i)
        if (looseKey(listed[i]) == key) return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------

ExcelWorkbook::ExcelWorkbook() : d(std::make_unique<Impl>()) {}
ExcelWorkbook::~ExcelWorkbook() = default;

void ExcelWorkbook::open(const QString& path)
{
    close();
    d->path = path;
    const QString shown = QDir::toNativeSeparators(path);
    QFile f(path);
    if (path.isEmpty() || !f.exists())
        fail(errFileNotFound, QStringLiteral("No se encontró el archivo \"%1\".").arg(shown));
    if (!f.open(QIODevice::ReadOnly))
        fail(errCannotOpen, QStringLiteral("No se puede abrir el archivo \"%1\": puede que otro programa lo tenga abierto "
                                           "o que no tenga permiso para leerlo.").arg(shown));
    // The format is told by the content: a zip package or a compound file, whatever the extension.
    const QByteArray head = f.peek(8);
    try {
        if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) {
            d->xlsx = true;
            f.close();
            d->openXlsx();
        } else if (head == QByteArray::fromHex("D0CF11E0A1B11AE1")) {
            d->openXls(f.readAll());
        } else {
            fail(errBadFormat, QStringLiteral("El archivo \"%1\" no es un libro de Excel (.xls o .xlsx).").arg(shown));
        }
    } catch (...) {
        d->reset();
        throw;
    }
    for (const QString& n : std::as_const(d->own)) d->listed << listedName(n);
    d->open = true;
}

void ExcelWorkbook::close()
{
    d->reset();
    d->xlsx = false;
}

bool ExcelWorkbook::isOpen() const { return d->open; }
QString ExcelWorkbook::path() const { return d->path; }

static void requireOpen(bool open)
{
    if (!open) fail(errClosed, QStringLiteral("La operación no está permitida: la conexión con el libro está cerrada."));
}

QStringList ExcelWorkbook::sheetNames() const
{
    requireOpen(d->open);
    return d->listed;
}

Recordset ExcelWorkbook::readSheet(const QString& sheet) const
{
    requireOpen(d->open);
    const int i = d->sheetIndex(sheet);
    if (i < 0) fail(errNoSuchSheet, QStringLiteral("No se encontró la hoja \"%1\" en el libro.").arg(sheet));
    return buildTable(d->xlsx ? d->xlsxGrid(i) : d->xlsGrid(i));
}

ExcelWorkbook::Cells ExcelWorkbook::readCells(const QString& sheet) const
{
    requireOpen(d->open);
    const int i = d->sheetIndex(sheet);
    if (i < 0) fail(errNoSuchSheet, QStringLiteral("No se encontró la hoja \"%1\" en el libro.").arg(sheet));
    Cells c;
    c.m_grid = std::make_shared<const Grid>(d->xlsx ? d->xlsxGrid(i) : d->xlsGrid(i));
    return c;
}

QVariant ExcelWorkbook::Cells::cell(int row, int column) const
{
    if (!m_grid || row < 1 || column < 1) return {};
    const Grid& g = *static_cast<const Grid*>(m_grid.get());
    const auto r = g.find(row - 1);
    if (r == g.end()) return {};
    const auto c = r->second.find(column - 1);
    return c == r->second.end() ? QVariant() : c->second;
}

QString ExcelWorkbook::Cells::text(int row, int column) const
{
    const QVariant v = cell(row, column);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return numberText(v.toDouble());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

int ExcelWorkbook::Cells::lastRow() const
{
    if (!m_grid) return 0;
    const Grid& g = *static_cast<const Grid*>(m_grid.get());
    for (auto r = g.rbegin(); r != g.rend(); ++r)
        if (!r->second.empty()) return r->first + 1;
    return 0;
}

Recordset ExcelWorkbook::execute(const QString& sql) const
{
    requireOpen(d->open);
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*SELECT\s+(.+?)\s+FROM\s+(\[[^\]]*\]|`[^`]*`|'(?:[^']|'')*'|[^\s;]+)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        fail(errSyntax, QStringLiteral("Consulta no admitida sobre el libro: \"%1\". Se admite SELECT * FROM [Hoja1$] "
                                       "o una lista de columnas en lugar de *.").arg(sql.trimmed()));
    Recordset table = readSheet(m.captured(2));
    const QString list = m.captured(1).trimmed();
    if (list == QLatin1String("*")) return table;

    // A column list: captions separated by commas, each one plain or within brackets.
    QStringList wanted;
    QString item;
    int depth = 0;
    for (QChar ch : list) {
        if (ch == QLatin1Char('[')) ++depth;
        else if (ch == QLatin1Char(']')) --depth;
        if (ch == QLatin1Char(',') && depth == 0) {
            wanted << item.trimmed();
            item.clear();
        } else {
            item += ch;
        }
    }
    wanted << item.trimmed();
    std::vector<int> cols;
    QStringList names;
    std::vector<QMetaType> types;
    for (QString w : std::as_const(wanted)) {
        if (w.size() >= 2 && ((w.startsWith(QLatin1Char('[')) && w.endsWith(QLatin1Char(']')))
                              || (w.startsWith(QLatin1Char('`')) && w.endsWith(QLatin1Char('`')))))
            w = w.mid(1, w.size() - 2);
        const int c = table.fieldIndex(w);
        if (c < 0)
            fail(errNoSuchColumn, QStringLiteral("No se encontró la columna \"%1\" en la hoja %2.").arg(w, m.captured(2)));
        cols.push_back(c);
        names << table.fieldName(c);
        types.push_back(table.fieldType(c));
    }
    Recordset rs;
    rs.open(names, types);
    rs.reserveRows(table.RecordCount());
    for (int r = 0; r < table.RecordCount(); ++r) {
        std::vector<QVariant> row;
        row.reserve(cols.size());
        for (int c : cols) row.push_back(table.at(r, c));
        rs.appendRow(std::move(row));
    }
    rs.MoveFirst();
    return rs;
}

// ---------------------------------------------------------------------------------------------

ExcelWorkbook& ExcelConnection()
{
    static ExcelWorkbook connection;
    return connection;
}

void OpenExcelConnection(const QVariant& path)
{
    try {
        ExcelConnection().open(path.toString());
    } catch (const Error& e) {
        MsgBox(e.description(), vbOKOnly);
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly);
    }
}

void CloseExcelConnection() { ExcelConnection().close(); }

} // namespace qv
