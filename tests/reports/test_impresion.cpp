// Where a report is read from, and what a page prints of a value: a branch's own definitions
// over the shipped ones, moments in their layout's pattern, and every product code whole inside
// its field (read back by pdftotext, poppler-utils).
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Recordset.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRuntime.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::reports;
using qv::Recordset;

namespace {

QString shippedRoot() { return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes/"); }

void write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// One row for every query and procedure, with the columns asked for.
class OneRow : public ReportDataSource {
public:
    std::vector<std::pair<QString, QVariant>> values;
    Recordset query(const QString&, const QVariantList&) override { return row(); }
    Recordset procedure(const QString&, const QVariantList&) override { return row(); }
    void prepare(const QString&, const QVariantList&) override {}
    bool columnExists(const QString&, const QString&) override { return true; }

private:
    Recordset row() const
    {
        Recordset rs;
        QStringList names;
        std::vector<QMetaType> types;
        QVariantList v;
        for (const auto& [n, value] : values) {
            names << n;
            types.push_back(value.isValid() ? value.metaType() : QMetaType::fromType<QString>());
            v << value;
        }
        rs.open(names, types);
        rs.appendRow(v);
        return rs;
    }
};

struct ProgramFolder {
    explicit ProgramFolder(const QString& f) { qv::setProgramFolder(f); }
    ~ProgramFolder() { qv::setProgramFolder(QString()); }
};

// A branch's folder holds only what the firm changed: everything else, subreports included, is
// the shipped definition; a name never reaches outside the report folders.
TEST(ReportFiles, ABranchReadsItsOwnDefinitionsAndTheShippedOnesItLacks)
{
    QTemporaryDir dir;
    const QString head = QStringLiteral("page A4 portrait margins=10,10,10,10\n");
    write(dir.filePath(QStringLiteral("reportes/rptDoc.rpt")),
          head + QStringLiteral("[RH height=20]\ntext 0 0 100 5 \"DOCUMENTO DE FABRICA\"\n[RF height=8]\nsubreport 0 0 100 0 file=\"rptPie.rpt\"\n"));
    write(dir.filePath(QStringLiteral("reportes/rptPie.rpt")), head + QStringLiteral("[RH height=6]\ntext 0 0 100 5 \"PIE COMUN\"\n"));
    write(dir.filePath(QStringLiteral("reportes/rptLista.rpt")), head + QStringLiteral("[RH height=6]\ntext 0 0 100 5 \"LISTA\"\n"));
    write(dir.filePath(QStringLiteral("reportes/3/rptModulo.rpt")),
          head + QStringLiteral("[RH height=12]\ntext 0 0 100 5 \"MODULO\"\n[RF height=8]\nsubreport 0 0 100 0 file=\"rptSub.rpt\"\n"));
    write(dir.filePath(QStringLiteral("reportes/3/rptSub.rpt")), head + QStringLiteral("[RH height=6]\ntext 0 0 100 5 \"SUB DEL MODULO\"\n"));
    // Branch 2 changed only its document.
    write(dir.filePath(QStringLiteral("reportes2/rptDoc.rpt")),
          head + QStringLiteral("[RH height=20]\ntext 0 0 100 5 \"DOCUMENTO DE LA SUCURSAL\"\n[RF height=8]\nsubreport 0 0 100 0 file=\"rptPie.rpt\"\n"));
    write(dir.filePath(QStringLiteral("fuera.rpt")), head + QStringLiteral("[RH height=6]\ntext 0 0 100 5 \"FUERA\"\n"));
    const ProgramFolder program(dir.path());

    const struct {
        const char* folder;
        const char* file;
        const char* path; // below the program folder; empty: nothing is opened
    } cases[] = {
        {"reportes2/", "rptDoc.rpt", "reportes2/rptDoc.rpt"},
        {"reportes2/", "rptLista.rpt", "reportes/rptLista.rpt"},
        {"reportes7/", "rptLista.rpt", "reportes/rptLista.rpt"}, // a branch without a folder at all
        {"reportes2/", "3\\rptModulo.rpt", "reportes/3/rptModulo.rpt"},
        {"reportes2", "rptDoc.rpt", "reportes2/rptDoc.rpt"},
        {"reportes2/", "..\\fuera.rpt", ""},
        {"reportes2/", "../fuera.rpt", ""},
        {"reportes2/", "3/../../fuera.rpt", ""},
        {"reportes2/", "/etc/passwd", ""},
        {"reportes2/", "C:\\fuera.rpt", ""},
        {"reportes2/", "", ""},
        {"../", "fuera.rpt", ""},
        {"/tmp/", "fuera.rpt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.file);
        const QString expected = *c.path ? QDir(dir.path()).filePath(QString::fromLatin1(c.path)) : QString();
        EXPECT_EQ(QDir::cleanPath(resolveReportFile(QString::fromLatin1(c.folder), QString::fromLatin1(c.file))).toStdString(),
                  QDir::cleanPath(expected).toStdString());
    }

    auto texts = [](const char* folder, const char* file) {
        ReportRequest r;
        r.folder = QString::fromLatin1(folder);
        r.file = QString::fromLatin1(file);
        OneRow none;
        auto doc = openReport(r, none, QString());
        return doc->pageTexts(0);
    };
    // The branch's own document with the shipped subreport it lacks; another branch the shipped one.
    EXPECT_EQ(texts("reportes2/", "rptDoc.rpt"), (QStringList{QStringLiteral("DOCUMENTO DE LA SUCURSAL"), QStringLiteral("PIE COMUN")}));
    EXPECT_EQ(texts("reportes5/", "rptDoc.rpt"), (QStringList{QStringLiteral("DOCUMENTO DE FABRICA"), QStringLiteral("PIE COMUN")}));
    // A catalogue report's subreport is looked for beside it, in its module folder.
    EXPECT_EQ(texts("reportes2/", "3\\rptModulo.rpt"), (QStringList{QStringLiteral("MODULO"), QStringLiteral("SUB DEL MODULO")}));
    for (const char* outside : {"../fuera.rpt", "/etc/passwd"}) {
        try {
            texts("reportes2/", outside);
            ADD_FAILURE() << outside << " was opened";
        } catch (const qv::Error& e) {
            EXPECT_EQ(e.number(), kReportFileNotFound) << outside;
            EXPECT_EQ(loadFailureMessage(e.number(), e.description()),
                      QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
        }
    }
    // A subreport named outside the folders opens nothing either.
    write(dir.filePath(QStringLiteral("reportes2/rptTrampa.rpt")),
          head + QStringLiteral("[RH height=12]\ntext 0 0 100 5 \"T\"\n[RF height=8]\nsubreport 0 0 100 0 file=\"../fuera.rpt\"\n"));
    EXPECT_THROW(texts("reportes2/", "rptTrampa.rpt"), qv::Error);
}

// A moment prints in its layout's pattern, time included; without one, as a date.
TEST(ReportDocument, MomentsPrintInTheirLayoutsPattern)
{
    ReportDocument doc(parseDefinition(QStringLiteral("query\nSELECT 1\nend\n[D height=5]\n"
                                                      "field 0 0 40 5 {momento} format=\"dd/MM/yyyy HH:mm\"\n"
                                                      "field 40 0 40 5 {momento}\n"
                                                      "field 80 0 40 5 {dia} format=\"dd/MM/yyyy\"\n"),
                                       QStringLiteral("rptMomentos.rpt")));
    OneRow src;
    src.values = {{QStringLiteral("momento"), QDateTime(QDate(2026, 12, 29), QTime(14, 35, 12))},
                  {QStringLiteral("dia"), QDate(2026, 12, 28)}};
    doc.run(src);
    EXPECT_EQ(doc.pageTexts(0), (QStringList{QStringLiteral("29/12/2026 14:35"), QStringLiteral("29/12/2026"), QStringLiteral("28/12/2026")}));
}

// Every reference to a row column in a definition, its subreports' included.
void collectColumns(const QString& path, QSet<QString>& out, QSet<QString>& seen)
{
    if (seen.contains(path)) return;
    seen << path;
    const ReportDefinition def = loadDefinition(path);
    static const QRegularExpression ref(QStringLiteral("\\{([^{}?#@]+)\\}"));
    for (const QString& g : def.groups) out << g;
    for (const ReportSection& s : def.sections)
        for (const ReportObject& o : s.objects) {
            if (!o.source.isEmpty() && !QStringLiteral("?#@").contains(o.source.at(0))) out << o.source;
            QString refs = o.text + QLatin1Char(' ') + o.links.join(QLatin1Char(' '));
            for (auto it = ref.globalMatch(refs); it.hasNext();) out << it.next().captured(1).trimmed();
            if (o.kind == ObjectKind::Subreport) collectColumns(QFileInfo(path).dir().filePath(o.file), out, seen);
        }
}

struct Word {
    QRectF box; // points from the page's top left
    QString text;
};

// pdftotext's words with their boxes, page by page.
std::vector<std::vector<Word>> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext no terminó o no está instalado";
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page [^>]*>(.*?)</page>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Word>> out;
    for (auto pi = page.globalMatch(html); pi.hasNext();) {
        out.emplace_back();
        const QString body = pi.next().captured(1);
        for (auto wi = word.globalMatch(body); wi.hasNext();) {
            const auto m = wi.next();
            out.back().push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                                  m.captured(5)});
        }
    }
    return out;
}

// A product code has up to 20 characters: ten letters and a number of up to ten digits. Every
// shipped layout that prints one, given the longest, prints it whole inside its own field: as
// pdftotext reads the page, the code is one word that starts and ends within the field (a
// text cut at the field's edge, or run into the next column, reads otherwise).
TEST(ShippedLayouts, EveryProductCodePrintsWholeInsideItsField)
{
    const QString letters = QStringLiteral("WMWMWMWMWM"), number = QStringLiteral("8888888888");
    const QString whole = letters + number;
    const QMap<QString, QVariant> codes = {{QStringLiteral("codigo"), whole},     {QStringLiteral("rcacodigo"), whole},
                                           {QStringLiteral("rdccodigo"), whole},  {QStringLiteral("prdcodigo"), letters},
                                           {QStringLiteral("prdnrocodigo"), number.toLongLong()}};
    const ProgramFolder program(qEnvironmentVariable("QV_SOURCE_DIR"));
    QTemporaryDir out;
    int layouts = 0;
    QDirIterator it(shippedRoot(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(shippedRoot()).relativeFilePath(path);
        QSet<QString> columns, seen;
        collectColumns(path, columns, seen);
        bool printsCode = false;
        for (const QString& c : columns) printsCode = printsCode || codes.contains(c.toLower());
        if (!printsCode) continue;
        SCOPED_TRACE(rel.toStdString());
        ++layouts;
        OneRow src;
        for (const QString& c : columns) src.values.push_back({c, codes.value(c.toLower())});
        ReportRequest r;
        r.folder = QStringLiteral("reportes/");
        r.file = rel;
        std::unique_ptr<ReportDocument> doc;
        try {
            doc = openReport(r, src, QString());
        } catch (const qv::Error& e) {
            ADD_FAILURE() << e.description().toStdString();
            continue;
        }
        const QString pdf = out.filePath(QFileInfo(rel).completeBaseName() + QStringLiteral(".pdf"));
        doc->writePdf(pdf);
        const auto words = pdfWords(pdf);
        ASSERT_EQ(int(words.size()), doc->pageCount());
        int placed = 0;
        for (int pg = 0; pg < doc->pageCount(); ++pg)
            for (const PlacedItem& item : doc->page(pg).items) {
                if (item.kind != ObjectKind::Field || !codes.contains(item.object->source.toLower())) continue;
                ++placed;
                const double k = 72.0 / 25.4;
                const QRectF field(item.rect.x() * k, item.rect.y() * k, item.rect.width() * k, item.rect.height() * k);
                const Word* read = nullptr;
                for (const Word& w : words[size_t(pg)]) {
                    const double mid = w.box.center().y();
                    if (mid < field.top() || mid > field.bottom() || w.box.right() < field.left() || w.box.left() > field.right()) continue;
                    read = &w;
                    break;
                }
                if (!read) {
                    ADD_FAILURE() << "{" << item.object->source.toStdString() << "} " << item.text.toStdString() << " not read back";
                    continue;
                }
                EXPECT_TRUE(read->text == item.text && read->box.left() >= field.left() - 0.5 && read->box.right() <= field.right() + 0.5)
                    << "field {" << item.object->source.toStdString() << "} at " << field.left() << ".." << field.right()
                    << " pt reads «" << read->text.toStdString() << "» at " << read->box.left() << ".." << read->box.right();
            }
        EXPECT_GT(placed, 0) << "no product code printed";
    }
    EXPECT_GT(layouts, 50);
}

// A payment's cheque line carries a long detail (bank, number, dates, amount, holder, CUIT): the
// payment order, the payments of an invoice and of a debit note and the supplier receipt print
// it whole inside its column, never running into the cheque number and amount beside it.
TEST(ShippedLayouts, AChequesDetailStaysInsideItsColumn)
{
    const QString detalle = QStringLiteral("BANCO DE LA NACION ARGENTINA - 00012345 - 28/12/2026 - 31/01/2027 - 300,00 - "
                                           "FERRETERIA INDUSTRIAL DEL NORTE SRL - 30-71234567-9");
    const ProgramFolder program(qEnvironmentVariable("QV_SOURCE_DIR"));
    QTemporaryDir out;
    const struct {
        const char* file;
        const char* column;
    } cases[] = {{"rptComprasPagoLoteFactura.rpt", "dpgDescripcion"},
                 {"rptComprasPagoFactura.rpt", "dpgDescripcion"},
                 {"rptComprasPagoNotaDebito.rpt", "dpgDescripcion"},
                 {"rptComprasRecibo.rpt", "drcDescripcion"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = shippedRoot() + QString::fromLatin1(c.file);
        QSet<QString> columns, seen;
        collectColumns(path, columns, seen);
        ASSERT_TRUE(columns.contains(QString::fromLatin1(c.column)));
        OneRow src;
        for (const QString& col : columns)
            src.values.push_back({col, col == QLatin1String(c.column)   ? QVariant(detalle)
                                       : col == QLatin1String("cheNroCheque") ? QVariant(QStringLiteral("00012345"))
                                       : col.endsWith(QLatin1String("Monto")) ? QVariant(300.0)
                                                                              : QVariant()});
        ReportRequest r;
        r.folder = QStringLiteral("reportes/");
        r.file = QString::fromLatin1(c.file);
        auto doc = openReport(r, src, QString());
        const QString pdf = out.filePath(QStringLiteral("pago.pdf"));
        doc->writePdf(pdf);
        const auto words = pdfWords(pdf);
        ASSERT_FALSE(words.empty());
        const PlacedItem* item = nullptr;
        for (const PlacedItem& it : doc->page(0).items)
            if (it.kind == ObjectKind::Field && it.object->source == QLatin1String(c.column)) item = &it;
        ASSERT_NE(item, nullptr);
        const double k = 72.0 / 25.4;
        const QRectF field(item->rect.x() * k, item->rect.y() * k, item->rect.width() * k, item->rect.height() * k);
        // The words of the field's line from its left edge on, up to the end of the detail.
        QStringList read;
        double right = 0;
        for (const Word& w : words[0]) {
            const double mid = w.box.center().y();
            if (mid < field.top() || mid > field.bottom() || w.box.left() < field.left() - 0.5) continue;
            if (read.join(QLatin1Char(' ')).size() >= detalle.size()) break;
            read << w.text;
            right = qMax(right, w.box.right());
        }
        EXPECT_EQ(read.join(QLatin1Char(' ')).toStdString(), detalle.toStdString());
        EXPECT_LE(right, field.right() + 0.5) << "the detail runs past its column (" << field.right() << " pt)";
    }
}

} // namespace
