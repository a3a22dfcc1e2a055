#include "reports/ReportDefinition.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qv::reports {

const ReportParameter* ReportDefinition::parameter(const QString& name) const
{
    for (const ReportParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

ReportSection* ReportDefinition::section(const QString& name)
{
    for (ReportSection& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

const ReportSection* ReportDefinition::section(const QString& name) const
{
    return const_cast<ReportDefinition*>(this)->section(name);
}

QVariant convertParameter(const QVariant& v, const QString& type)
{
    if (type == QLatin1String("text")) return v.isNull() ? QString() : CStr(v);
    if (type == QLatin1String("date")) {
        if (v.metaType().id() == QMetaType::QDate) return v;
        if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
        const QString t = v.toString().trimmed();
        QDate d = fromYmd(t);
        if (!d.isValid()) parseDate(t, &d);
        return d.isValid() ? d : dayZero();
    }
    if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
        if (type == QLatin1String("bool")) return false;
        if (type == QLatin1String("currency")) return QVariant::fromValue(Currency());
        if (type == QLatin1String("double")) return 0.0;
        return 0;
    }
    if (type == QLatin1String("bool")) {
        const QString t = v.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("si") || t == QLatin1String("sí")) return true;
        if (t == QLatin1String("false") || t == QLatin1String("no")) return false;
        return CDbl(v) != 0;
    }
    if (type == QLatin1String("currency")) return QVariant::fromValue(CCur(v));
    if (type == QLatin1String("double")) return CDbl(v);
    return CLng(v);
}

namespace {

[[noreturn]] void fail(const QString& file, int line, const QString& what)
{
    throw Error(-1, QStringLiteral("Definición de reporte %1, línea %2: %3").arg(file).arg(line).arg(what));
}

// One token of an object line: a bare word, a quoted text, a {reference}, or key=value.
struct Token {
    QString key;   // empty for positional tokens
    QString value;
    bool quoted = false;
    bool reference = false;
};

std::vector<Token> tokenize(const QString& s, const QString& file, int line)
{
    std::vector<Token> out;
    int i = 0;
    const int n = s.size();
    auto readValue = [&](Token& t) {
        if (i < n && s[i] == QLatin1Char('"')) {
            ++i;
            QString v;
            for (;;) {
                if (i >= n) fail(file, line, QStringLiteral("falta cerrar las comillas"));
                if (s[i] == QLatin1Char('"')) {
                    if (i + 1 < n && s[i + 1] == QLatin1Char('"')) { v += QLatin1Char('"'); i += 2; continue; }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            t.value = v;
            t.quoted = true;
        } else if (i < n && s[i] == QLatin1Char('{')) {
            const int end = s.indexOf(QLatin1Char('}'), i);
            if (end < 0) fail(file, line, QStringLiteral("falta cerrar la llave"));
            t.value = s.mid(i + 1, end - i - 1).trimmed();
            t.reference = true;
            i = end + 1;
        } else {
            const int start = i;
            while (i < n && !s[i].isSpace()) ++i;
            t.value = s.mid(start, i - start);
        }
    };
    while (i < n) {
        if (s[i].isSpace()) { ++i; continue; }
        Token t;
        if (s[i] != QLatin1Char('"') && s[i] != QLatin1Char('{')) {
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_'))) ++j;
            if (j > i && j < n && s[j] == QLatin1Char('=')) {
                t.key = s.mid(i, j - i).toLower();
                i = j + 1;
            }
        }
        readValue(t);
        out.push_back(t);
    }
    return out;
}

double number(const Token& t, const QString& file, int line)
{
    bool ok = false;
    const double d = t.value.toDouble(&ok);
    if (!ok) fail(file, line, QStringLiteral("se esperaba un número y se leyó «%1»").arg(t.value));
    return d;
}

// Splits "name(a, b)" into the name and its argument references.
void splitCall(const QString& text, QString* name, QStringList* args, const QString& file, int line)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*(?:\\((.*)\\))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) fail(file, line, QStringLiteral("procedimiento mal escrito: %1").arg(text));
    *name = m.captured(1);
    args->clear();
    const QString inner = m.captured(2).trimmed();
    if (inner.isEmpty()) return;
    for (QString a : inner.split(QLatin1Char(','))) {
        a = a.trimmed();
        if (!a.startsWith(QLatin1Char('{')) || !a.endsWith(QLatin1Char('}')))
            fail(file, line, QStringLiteral("cada argumento es una referencia entre llaves: %1").arg(a));
        args->append(a.mid(1, a.size() - 2).trimmed());
    }
}

bool validSection(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^(RH|PH|D|RF|PF|GH[1-9]|GF[1-9])$"));
    return re.match(name).hasMatch();
}

ReportObject parseObject(const QString& kindWord, const std::vector<Token>& tokens, const QString& file, int line)
{
    ReportObject o;
    o.line = line;
    static const QStringList totals = {QStringLiteral("sum"), QStringLiteral("count"), QStringLiteral("avg"),
                                       QStringLiteral("min"), QStringLiteral("max")};
    if (kindWord == QLatin1String("text")) o.kind = ObjectKind::Text;
    else if (kindWord == QLatin1String("field")) o.kind = ObjectKind::Field;
    else if (totals.contains(kindWord)) {
        o.kind = ObjectKind::Total;
        o.function = TotalFunction(totals.indexOf(kindWord));
    } else if (kindWord == QLatin1String("picture")) o.kind = ObjectKind::Picture;
    else if (kindWord == QLatin1String("line")) o.kind = ObjectKind::Line;
    else if (kindWord == QLatin1String("box")) o.kind = ObjectKind::Box;
    else if (kindWord == QLatin1String("barcode")) o.kind = ObjectKind::Barcode;
    else if (kindWord == QLatin1String("qr")) o.kind = ObjectKind::QrCode;
    else if (kindWord == QLatin1String("subreport")) o.kind = ObjectKind::Subreport;
    else fail(file, line, QStringLiteral("objeto desconocido «%1»").arg(kindWord));

    std::vector<double> coords;
    for (const Token& t : tokens) {
        if (t.key.isEmpty()) {
            if (t.reference) {
                if (!o.source.isEmpty()) fail(file, line, QStringLiteral("el objeto tiene dos referencias"));
                o.source = t.value;
            } else if (t.quoted) {
                o.text = t.value;
            } else if (coords.size() < 4) {
                coords.push_back(number(t, file, line));
            } else if (t.value == QLatin1String("bold")) {
                o.bold = true;
            } else if (t.value == QLatin1String("italic")) {
                o.italic = true;
            } else if (t.value == QLatin1String("fit")) {
                o.fit = true;
            } else {
                fail(file, line, QStringLiteral("no se entiende «%1»").arg(t.value));
            }
            continue;
        }
        if (t.key == QLatin1String("name")) o.name = t.value;
        else if (t.key == QLatin1String("format")) o.format = t.value;
        else if (t.key == QLatin1String("file")) o.file = t.value;
        else if (t.key == QLatin1String("link")) o.links << t.value;
        else if (t.key == QLatin1String("size")) o.fontSize = number(t, file, line);
        else if (t.key == QLatin1String("width")) o.penWidth = number(t, file, line);
        else if (t.key == QLatin1String("fill")) {
            o.fill = QColor(t.value);
            if (!o.fill.isValid()) fail(file, line, QStringLiteral("color inválido «%1»").arg(t.value));
        } else if (t.key == QLatin1String("align")) {
            if (t.value == QLatin1String("left")) o.align = Qt::AlignLeft;
            else if (t.value == QLatin1String("center")) o.align = Qt::AlignHCenter;
            else if (t.value == QLatin1String("right")) o.align = Qt::AlignRight;
            else fail(file, line, QStringLiteral("alineación inválida «%1»").arg(t.value));
        } else if (t.key == QLatin1String("reset")) {
            if (t.value == QLatin1String("report")) o.resetLevel = 0;
            else if (t.value == QLatin1String("page")) o.resetLevel = -1;
            else if (t.value.startsWith(QLatin1String("group")) && t.value.mid(5).toInt() > 0)
                o.resetLevel = t.value.mid(5).toInt();
            else fail(file, line, QStringLiteral("reset inválido «%1»").arg(t.value));
        } else if (t.key == QLatin1String("symbology")) {
            if (o.kind != ObjectKind::Barcode) fail(file, line, QStringLiteral("symbology= es solo de un código de barras"));
            if (t.value == QLatin1String("product")) o.productCode = true;
            else if (t.value != QLatin1String("i2of5")) fail(file, line, QStringLiteral("simbología inválida «%1»").arg(t.value));
        } else if (t.key == QLatin1String("source")) {
            o.source = t.value;
        } else {
            fail(file, line, QStringLiteral("atributo desconocido «%1»").arg(t.key));
        }
    }
    if (coords.size() != 4) fail(file, line, QStringLiteral("se esperan cuatro medidas (x y ancho alto)"));
    o.rect = QRectF(coords[0], coords[1], coords[2], coords[3]);
    switch (o.kind) {
    case ObjectKind::Field:
    case ObjectKind::Total:
    case ObjectKind::Barcode:
    case ObjectKind::QrCode:
        if (o.source.isEmpty()) fail(file, line, QStringLiteral("falta la referencia entre llaves"));
        break;
    case ObjectKind::Subreport:
        if (o.file.isEmpty()) fail(file, line, QStringLiteral("el subinforme necesita file="));
        break;
    default:
        break;
    }
    return o;
}

} // namespace

ReportDefinition parseDefinition(const QString& text, const QString& fileName)
{
    ReportDefinition def;
    def.fileName = fileName;
    const QStringList lines = text.split(QLatin1Char('\n'));
    ReportSection* current = nullptr;
    QString* block = nullptr; // the query being read
    int blockLine = 0;
    int splitLine = 0;
    static const QRegularExpression sectionRe(QStringLiteral("^\\[\\s*([A-Za-z0-9]+)\\s*(.*)\\]$"));
    static const QRegularExpression identRe(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QStringList types = {QStringLiteral("text"), QStringLiteral("int"), QStringLiteral("double"),
                                      QStringLiteral("currency"), QStringLiteral("date"), QStringLiteral("bool")};

    for (int i = 0; i < lines.size(); ++i) {
        const int ln = i + 1;
        QString raw = lines[i];
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        const QString line = raw.trimmed();
        if (block) {
            if (line == QLatin1String("end")) { block = nullptr; continue; }
            *block += raw + QLatin1Char('\n');
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;

        const auto sm = sectionRe.match(line);
        if (sm.hasMatch()) {
            const QString name = sm.captured(1);
            if (!validSection(name)) fail(fileName, ln, QStringLiteral("sección desconocida «%1»").arg(name));
            if (def.section(name)) fail(fileName, ln, QStringLiteral("la sección %1 está dos veces").arg(name));
            ReportSection s;
            s.name = name;
            s.line = ln;
            for (const Token& t : tokenize(sm.captured(2), fileName, ln)) {
                if (t.key == QLatin1String("height")) s.height = number(t, fileName, ln);
                else if (t.key.isEmpty() && t.value == QLatin1String("newpage")) s.newPageBefore = true;
                else fail(fileName, ln, QStringLiteral("no se entiende «%1»").arg(t.key.isEmpty() ? t.value : t.key));
            }
            def.sections.push_back(std::move(s));
            current = &def.sections.back();
            continue;
        }

        const int sp = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString word = sp < 0 ? line : line.left(sp);
        const QString rest = sp < 0 ? QString() : line.mid(sp + 1).trimmed();

        if (current) {
            current->objects.push_back(parseObject(word, tokenize(rest, fileName, ln), fileName, ln));
            continue;
        }
        if (word == QLatin1String("report")) {
            // The report's name, informative only.
        } else if (word == QLatin1String("title")) {
            const auto t = tokenize(rest, fileName, ln);
            def.title = t.empty() ? QString() : t.front().value;
        } else if (word == QLatin1String("page")) {
            for (const Token& t : tokenize(rest, fileName, ln)) {
                if (t.key == QLatin1String("margins")) {
                    const QStringList m = t.value.split(QLatin1Char(','));
                    if (m.size() != 4) fail(fileName, ln, QStringLiteral("margins=izquierdo,arriba,derecho,abajo"));
                    def.marginLeft = m[0].toDouble();
                    def.marginTop = m[1].toDouble();
                    def.marginRight = m[2].toDouble();
                    def.marginBottom = m[3].toDouble();
                } else if (t.value == QLatin1String("landscape")) def.landscape = true;
                else if (t.value == QLatin1String("portrait")) def.landscape = false;
                else if (t.value == QLatin1String("A4") || t.value == QLatin1String("Letter") || t.value == QLatin1String("Legal"))
                    def.pageSize = t.value;
                else fail(fileName, ln, QStringLiteral("página: no se entiende «%1»").arg(t.value));
            }
        } else if (word == QLatin1String("tables")) {
            for (QString t : rest.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts)) {
                if (!identRe.match(t).hasMatch()) fail(fileName, ln, QStringLiteral("nombre de tabla inválido «%1»").arg(t));
                def.tables << t;
            }
        } else if (word == QLatin1String("query")) {
            if (!rest.isEmpty()) fail(fileName, ln, QStringLiteral("la consulta empieza en la línea siguiente y termina con «end»"));
            block = &def.query;
            blockLine = ln;
        } else if (word == QLatin1String("procedure")) {
            splitCall(rest, &def.procedure, &def.procedureArgs, fileName, ln);
        } else if (word == QLatin1String("prepare")) {
            splitCall(rest, &def.prepare, &def.prepareArgs, fileName, ln);
        } else if (word == QLatin1String("split")) {
            const QStringList w = rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (w.size() != 3 || w[0] != QLatin1String("months") || !identRe.match(w[1]).hasMatch() || !identRe.match(w[2]).hasMatch())
                fail(fileName, ln, QStringLiteral("split months DESDE HASTA: dos parámetros de fecha"));
            def.splitFrom = w[1];
            def.splitTo = w[2];
            splitLine = ln;
        } else if (word == QLatin1String("selection")) {
            def.selection = rest;
        } else if (word == QLatin1String("group")) {
            if (!identRe.match(rest).hasMatch()) fail(fileName, ln, QStringLiteral("se agrupa por una columna: «%1»").arg(rest));
            def.groups << rest;
        } else if (word == QLatin1String("param")) {
            const auto t = tokenize(rest, fileName, ln);
            if (t.size() < 2 || t.size() > 3 || !identRe.match(t[0].value).hasMatch() || !types.contains(t[1].value))
                fail(fileName, ln, QStringLiteral("param nombre tipo [valor]; tipos: %1").arg(types.join(QLatin1String(", "))));
            if (def.parameter(t[0].value)) fail(fileName, ln, QStringLiteral("el parámetro %1 está dos veces").arg(t[0].value));
            ReportParameter p;
            p.name = t[0].value;
            p.type = t[1].value;
            p.value = convertParameter(t.size() == 3 ? QVariant(t[2].value) : QVariant(), p.type);
            def.parameters.push_back(p);
        } else {
            fail(fileName, ln, QStringLiteral("instrucción desconocida «%1»").arg(word));
        }
    }
    if (block) fail(fileName, blockLine, QStringLiteral("la consulta no termina con «end»"));
    if (def.query.trimmed().isEmpty() && def.procedure.isEmpty() && def.section(QStringLiteral("D")))
        fail(fileName, 1, QStringLiteral("el reporte tiene detalle pero no tiene consulta ni procedimiento"));
    for (const QString& name : {def.splitFrom, def.splitTo}) {
        if (name.isEmpty()) continue;
        const ReportParameter* p = def.parameter(name);
        if (!p || p->type != QLatin1String("date"))
            fail(fileName, splitLine, QStringLiteral("split months: %1 no es un parámetro de fecha").arg(name));
        if (def.query.trimmed().isEmpty()) fail(fileName, splitLine, QStringLiteral("split months: el reporte no tiene consulta"));
    }
    for (int g = 1; g <= 9; ++g) {
        const bool used = def.section(QStringLiteral("GH%1").arg(g)) || def.section(QStringLiteral("GF%1").arg(g));
        if (used && g > def.groups.size())
            fail(fileName, 1, QStringLiteral("la sección de grupo %1 no tiene su «group»").arg(g));
    }
    return def;
}

QString shippedReportFolder() { return QStringLiteral("reportes/"); }

namespace {
// A relative path of plain steps ("3/rptX.rpt"), or empty when it would climb out or start
// anywhere but below the folder.
QString plainRelative(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'))) return {};
    QStringList steps = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& s : steps)
        if (s == QLatin1String("..") || s == QLatin1String(".")) return {};
    return steps.join(QLatin1Char('/'));
}
} // namespace

QString resolveReportFile(const QString& folder, const QString& file)
{
    const QString name = plainRelative(file);
    if (name.isEmpty()) return {};
    const QString own = plainRelative(folder);
    if (!folder.trimmed().isEmpty() && own.isEmpty()) return {};
    const QString shipped = programPath(shippedReportFolder() + name);
    if (own.isEmpty()) return shipped;
    const QString path = programPath(own + QLatin1Char('/') + name);
    return QFileInfo::exists(path) ? path : shipped;
}

ReportDefinition loadDefinition(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(kReportFileNotFound, QStringLiteral("No se puede abrir el archivo de reporte %1").arg(path));
    return parseDefinition(QString::fromUtf8(f.readAll()), path);
}

} // namespace qv::reports
