// Where a report is read from: a branch's own definitions over the shipped ones.
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/Recordset.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRuntime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::reports;
using qv::Recordset;

namespace {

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

} // namespace
