// Report filters without the database: period arithmetic, the information-regime file written
// from a grid, and the file dialogs on Linux paths.
#include "core/Cp1252.h"
#include "core/Recordset.h"
#include "RememberedFolder.h"
#include "reports/ReportFilters.h"
#include "reports/clsAppExport.h"
#include "reports/frmAppFile.h"
#include "reports/frmAppFileSave.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using namespace qv;

namespace {

TEST(PeriodArithmetic, MonthBoundsAndTheInformationRunsNextMonth)
{
    struct Case {
        int year, month;
        QDate last, next;
    };
    const Case cases[] = {
        {2024, 2, QDate(2024, 2, 29), QDate(2024, 3, 1)},   // leap year
        {2023, 2, QDate(2023, 2, 28), QDate(2023, 3, 1)},
        {2100, 2, QDate(2100, 2, 28), QDate(2100, 3, 1)},   // not a leap year
        {2030, 12, QDate(2030, 12, 31), QDate(2031, 1, 1)}, // December into January
        {2025, 4, QDate(2025, 4, 30), QDate(2025, 5, 1)},
        {2025, 1, QDate(2025, 1, 31), QDate(2025, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.year).arg(c.month).toStdString());
        EXPECT_EQ(firstOfMonth(c.year, c.month), QDate(c.year, c.month, 1));
        EXPECT_EQ(lastOfMonth(c.year, c.month), c.last);
        EXPECT_EQ(firstOfNextMonth(c.year, c.month), c.next);
    }
}

// A grid bound to a table of the given rows (texts; an invalid QVariant is a null field).
struct Grid {
    QTableView view;
    explicit Grid(const QStringList& names, const std::vector<QVariantList>& rows)
    {
        auto rs = std::make_shared<Recordset>();
        rs->open(names, std::vector<QMetaType>(names.size(), QMetaType(QMetaType::QString)));
        for (const QVariantList& r : rows) rs->appendRow(r);
        view.setModel(new RecordsetModel(rs, &view));
    }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(InformationRegimeFile, FieldsJoinedInWindows1252WithCrLfAndNullsLeftOut)
{
    Grid g({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
           {{QStringLiteral("20240215"), QVariant(), QStringLiteral("001")},
            {QStringLiteral("GÓMEZ Ñandú  "), QStringLiteral("000000000000150"), QStringLiteral("€")}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ventas.TXT"));
    clsAppExport ex;
    g.view.setCurrentIndex(g.view.model()->index(1, 2));
    QString error;
    ASSERT_TRUE(ex.exportFile(&g.view, path, &error)) << error.toStdString();
    const QByteArray expected = QByteArray("20240215001\r\n") + "G\xD3MEZ \xD1" "and\xFA  000000000000150\x80\r\n";
    EXPECT_EQ(readAll(path), expected);
    EXPECT_EQ(g.view.currentIndex().row(), 0);
    // A second save under the same name replaces the file: the rows once.
    ASSERT_TRUE(ex.exportFile(&g.view, path));
    EXPECT_EQ(readAll(path), expected);
}

// A name padded to 30 characters on the server with a character the code page lacks (an emoji
// of a web-shop order, two 16-bit units here): one "?" for it, so the line keeps its width.
TEST(InformationRegimeFile, ACharacterOutsideTheCodePageIsOneByte)
{
    const QString nombre = QStringLiteral("TIENDA ") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral(" ÑANDÚ");
    const QString campo = nombre + QString(30 - int(nombre.toUcs4().size()), QLatin1Char(' '));
    ASSERT_EQ(campo.toUcs4().size(), 30);
    Grid g({QStringLiteral("a"), QStringLiteral("b")}, {{campo, QStringLiteral("000000000012100")}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ventas.TXT"));
    clsAppExport ex;
    ASSERT_TRUE(ex.exportFile(&g.view, path));
    const QByteArray linea = readAll(path);
    EXPECT_EQ(linea.size(), 30 + 15 + 2);
    EXPECT_TRUE(linea.startsWith("TIENDA ? \xD1" "AND\xDA ")) << linea.toStdString();
    // Only a pair that makes one character counts once; a lone half is a character of its own.
    EXPECT_EQ(toCp1252(QString(QChar(0xD83D)) + QStringLiteral("a")), QByteArray("?a"));
}

TEST(InformationRegimeFile, AFailedExportKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("compras.TXT"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    Grid g({QStringLiteral("linea")}, {{QString(300, QLatin1Char('9'))}});
    clsAppExport ex;
    // A name at the file system's limit leaves no room for the temporary file beside it: the
    // export fails and the old file stays (this holds for every user, root included).
    const QString longPath = dir.filePath(QString(250, QLatin1Char('v')) + QStringLiteral(".TXT"));
    {
        QFile f(longPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR\r\n");
    }
    QString longError;
    EXPECT_FALSE(ex.exportFile(&g.view, longPath, &longError));
    EXPECT_FALSE(longError.isEmpty());
    EXPECT_EQ(readAll(longPath), QByteArray("ANTERIOR\r\n"));
    QFile::remove(longPath);
    // A folder that is gone: false with the reason, nothing created.
    QString goneError;
    EXPECT_FALSE(ex.exportFile(&g.view, dir.filePath(QStringLiteral("no/existe.TXT")), &goneError));
    EXPECT_FALSE(goneError.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("ANTERIOR\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("compras.TXT")});
}

template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

using qvtest::RememberedFolder;

// "Archivos" opens in the folder a file was last taken from (the home folder when that folder is
// gone), names the folder it shows, and Return on a folder enters it without closing the dialog;
// "Guardar Archivo" opens there too.
TEST(FileDialog, OpensWhereAFileWasLastTakenAndReturnEntersAFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("planillas"));
    QFile(dir.filePath(QStringLiteral("planillas/stock.xls"))).open(QIODevice::WriteOnly);
    const QString planillas = QDir(dir.filePath(QStringLiteral("planillas"))).absolutePath();
    {
        const RememberedFolder gone(dir.filePath(QStringLiteral("no-existe")));
        frmAppFile f;
        EXPECT_EQ(f.folder(), QDir::homePath());
    }
    const RememberedFolder remembered(QDir(dir.path()).absolutePath());
    {
        frmAppFile f;
        f.setProperty("Pattern", QStringLiteral("*.xls"));
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.folder(), QDir(dir.path()).absolutePath());
        EXPECT_EQ(child<QLabel>(&f, "lblCarpeta")->text(), f.folder());
        auto* dirs = child<QListWidget>(&f, "Dir1");
        const auto found = dirs->findItems(QStringLiteral("planillas"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dirs->setFocus();
        dirs->setCurrentItem(found[0]);
        QTest::keyClick(dirs, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "Return on a folder enters it";
        EXPECT_EQ(f.folder(), planillas);
        EXPECT_EQ(child<QLabel>(&f, "lblCarpeta")->text(), planillas);
        auto* files = child<QListWidget>(&f, "File1");
        ASSERT_EQ(files->count(), 1);
        files->setCurrentItem(files->item(0));
        child<QPushButton>(&f, "cmdGuardar")->click();
        EXPECT_EQ(f.vPathFile, planillas + QStringLiteral("/stock.xls"));
    }
    frmAppFile again;
    EXPECT_EQ(again.folder(), planillas) << "the folder of the file last taken";
    frmAppFileSave save;
    EXPECT_EQ(save.folder(), planillas);
}

TEST(FileSaveDialog, ComposesFolderNameAndType)
{
    const RememberedFolder keep;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("datos"));
    struct Case {
        QString folder, name, path;
    };
    const Case cases[] = {
        {QStringLiteral("/"), QStringLiteral("ventas"), QStringLiteral("/ventas.TXT")},
        {dir.filePath(QStringLiteral("datos")), QStringLiteral("ventas"), dir.filePath(QStringLiteral("datos/ventas.TXT"))},
        {dir.filePath(QStringLiteral("datos")), QStringLiteral("ventas.txt"), dir.filePath(QStringLiteral("datos/ventas.txt.TXT"))},
        // A name typed as a path is that path.
        {QStringLiteral("/"), dir.filePath(QStringLiteral("datos/iva")), dir.filePath(QStringLiteral("datos/iva.TXT"))},
        {dir.path(), QStringLiteral("~/iva"), QDir::homePath() + QStringLiteral("/iva.TXT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        frmAppFileSave f;
        f.show();
        f.setFolder(c.folder);
        child<QLineEdit>(&f, "txtNombre")->setText(c.name);
        EXPECT_EQ(child<QLineEdit>(&f, "txtFilePath")->text(), c.path);
        child<QPushButton>(&f, "cmdGuardar")->click();
        EXPECT_EQ(f.vPathFile, c.path);
        EXPECT_EQ(f.vfilename, c.name);
    }
    // A path typed in the path box is the file as typed; a folder alone names no file.
    for (const auto& [typed, path, name] : {std::tuple{dir.filePath(QStringLiteral("datos/iva-ventas.txt")), dir.filePath(QStringLiteral("datos/iva-ventas.txt")),
                                                       QStringLiteral("iva-ventas")},
                                            std::tuple{dir.filePath(QStringLiteral("datos/")), dir.filePath(QStringLiteral("datos/")), QString()},
                                            std::tuple{QStringLiteral("datos/iva.txt"), dir.filePath(QStringLiteral("datos/iva.txt")), QStringLiteral("iva")}}) {
        SCOPED_TRACE(typed.toStdString());
        frmAppFileSave f;
        f.show();
        QApplication::setActiveWindow(&f);
        f.setFolder(dir.path());
        child<QLineEdit>(&f, "txtNombre")->setText(QStringLiteral("otro"));
        auto* box = child<QLineEdit>(&f, "txtFilePath");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        child<QPushButton>(&f, "cmdGuardar")->click();
        EXPECT_EQ(f.vPathFile, path);
        EXPECT_EQ(f.vfilename, name);
    }
    frmAppFileSave cancelled;
    cancelled.show();
    child<QLineEdit>(&cancelled, "txtNombre")->setText(QStringLiteral("ventas"));
    child<QPushButton>(&cancelled, "cmdSalir")->click();
    EXPECT_TRUE(cancelled.vPathFile.isEmpty());
    EXPECT_TRUE(cancelled.vfilename.isEmpty());
}

TEST(FileDialog, PathGoesToTheOpenerByOriginOrStaysInTheDialog)
{
    const RememberedFolder keep;
    QTemporaryDir dir;
    for (const char* n : {"lista.xls", "foto.jpg", "otra.XLS"}) QFile(dir.filePath(QString::fromLatin1(n))).open(QIODevice::WriteOnly);
    auto choose = [](frmAppFile& f, const QString& name) {
        auto* files = child<QListWidget>(&f, "File1");
        const auto found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        files->setCurrentItem(found[0]);
    };
    // Origin 0 with the opener's pattern: both properties hold the path; the pattern ignores case.
    {
        frmAppFile f;
        f.setProperty("Pattern", QStringLiteral("*.xls"));
        f.show();
        f.setFolder(dir.path());
        EXPECT_EQ(child<QListWidget>(&f, "File1")->count(), 2);
        choose(f, QStringLiteral("lista.xls"));
        child<QPushButton>(&f, "cmdGuardar")->click();
        EXPECT_EQ(f.vPathFile, dir.filePath(QStringLiteral("lista.xls")));
        EXPECT_EQ(f.vSqlFile, f.vPathFile);
    }
    // Origin 3: the path and the folder go into the opener; cancel with origin 1 keeps its value.
    {
        QWidget opener;
        opener.setObjectName(QStringLiteral("frmProveedorActualizarPrecios"));
        auto* f = new frmAppFile(&opener);
        f->vOrigenFile = 3;
        f->setProperty("Pattern", QStringLiteral("*.xls"));
        f->show();
        f->setFolder(dir.path());
        choose(*f, QStringLiteral("otra.XLS"));
        child<QPushButton>(f, "cmdGuardar")->click();
        EXPECT_EQ(opener.property("strpatharchivo").toString(), dir.filePath(QStringLiteral("otra.XLS")));
        EXPECT_EQ(opener.property("strdirarchivo").toString(), QDir(dir.path()).absolutePath());
        EXPECT_TRUE(f->vPathFile.isEmpty());
    }
    {
        QWidget opener;
        opener.setObjectName(QStringLiteral("frmStockCargarProducto"));
        opener.setProperty("vPathCurrentFile", QStringLiteral("/antes.jpg"));
        auto* f = new frmAppFile(&opener);
        f->vOrigenFile = 1;
        f->show();
        f->setFolder(dir.path());
        EXPECT_EQ(child<QListWidget>(f, "File1")->count(), 1); // the design pattern "*.jpg"
        choose(*f, QStringLiteral("foto.jpg"));
        child<QPushButton>(f, "cmdSalir")->click();
        EXPECT_EQ(opener.property("vPathCurrentFile").toString(), QStringLiteral("/antes.jpg"));
    }
    // The root: one separator before the name.
    {
        frmAppFile f;
        f.show();
        f.setFolder(QStringLiteral("/"));
        EXPECT_EQ(f.folder(), QStringLiteral("/"));
        child<QPushButton>(&f, "cmdSalir")->click();
        EXPECT_TRUE(f.vPathFile.isEmpty());
        EXPECT_TRUE(f.vSqlFile.isEmpty());
    }
}

} // namespace
