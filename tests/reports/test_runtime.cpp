// The report definition, its parameters, the renderer and the bar code, without the database.
#include "SalesPerMonthRows.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "core/Error.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "reports/Barcode.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPageView.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportViewer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::reports;
using qv::Currency;
using qv::Recordset;

namespace {

QString dataDir() { return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/reports/data/"); }

// Rows of the two test tables: zones A and B, and two detail lines under every even id.
class FakeSource : public ReportDataSource {
public:
    explicit FakeSource(int rows) : m_rows(rows) {}
    Recordset query(const QString& sql, const QVariantList& binds) override
    {
        queries << sql;
        bindLists << binds;
        Recordset rs;
        if (sql.contains(QLatin1String("vel_pruebadetalle"))) {
            rs.open({QStringLiteral("padre"), QStringLiteral("detalle")}, {QMetaType::fromType<int>(), QMetaType::fromType<QString>()});
            const int padre = binds.value(0).toInt();
            if (padre % 2 == 0)
                for (int k = 1; k <= 2; ++k) rs.appendRow(QVariantList{padre, QStringLiteral("det %1.%2").arg(padre).arg(k)});
            return rs;
        }
        rs.open({QStringLiteral("id"), QStringLiteral("zona"), QStringLiteral("nombre"), QStringLiteral("importe")},
                {QMetaType::fromType<int>(), QMetaType::fromType<QString>(), QMetaType::fromType<QString>(),
                 QMetaType::fromType<Currency>()});
        for (int i = 1; i <= m_rows; ++i)
            rs.appendRow(QVariantList{i, i <= m_rows / 2 ? QStringLiteral("A") : QStringLiteral("B"),
                                      QStringLiteral("Cliente %1").arg(i), QVariant::fromValue(Currency::fromUnits(i * 15000))});
        return rs;
    }
    Recordset procedure(const QString&, const QVariantList&) override { return {}; }
    void prepare(const QString& name, const QVariantList& args) override { prepared << name + QLatin1Char(':') + args.value(0).toString(); }
    bool columnExists(const QString& table, const QString& column) override
    {
        return table == QLatin1String("vel_prueba") || column == QLatin1String("padre");
    }
    QStringList queries;
    QList<QVariantList> bindLists;
    QStringList prepared;

private:
    int m_rows;
};

TEST(ReportDefinition, ParseErrorsNameTheFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"tables vel_x\n[D height=5]\nfield 0 0 10 5 {a}\n", "línea 1: el reporte tiene detalle pero no tiene consulta"},
        {"query\nSELECT 1\n", "línea 1: la consulta no termina con «end»"},
        {"# comentario\nfoo bar\n", "línea 2: instrucción desconocida «foo»"},
        {"query\nSELECT {selection}\nend\n[D height=5]\nfield 0 0 10 {a}\n", "línea 5: se esperan cuatro medidas"},
        {"query\nSELECT 1\nend\n[D]\ntext 0 0 10 5 \"abierto\n", "línea 5: falta cerrar las comillas"},
        {"param fecha fecha\n", "línea 1: param nombre tipo"},
        {"query\nSELECT 1\nend\n[GH1 height=5]\n", "la sección de grupo 1 no tiene su «group»"},
        {"[XX height=5]\n", "línea 1: sección desconocida «XX»"},
        {"query\nSELECT 1\nend\n[D height=5]\nsum 0 0 10 5 reset=semana {a}\n", "línea 5: reset inválido «semana»"},
        {"param d date\nparam h date\nsplit weeks d h\n", "línea 3: split months DESDE HASTA"},
        {"param d text\nparam h date\nquery\nSELECT 1\nend\nsplit months d h\n", "línea 6: split months: d no es un parámetro de fecha"},
        {"param d date\nparam h date\nsplit months d h\n", "split months: el reporte no tiene consulta"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            parseDefinition(QString::fromUtf8(text), QStringLiteral("rptMalo.rpt"));
            ADD_FAILURE() << "parsed";
        } catch (const qv::Error& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("rptMalo.rpt"))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(message))) << e.description().toStdString();
        }
    }
    try {
        loadDefinition(QStringLiteral("/no/existe/rptNada.rpt"));
        ADD_FAILURE();
    } catch (const qv::Error& e) {
        EXPECT_EQ(e.number(), kReportFileNotFound);
        EXPECT_EQ(loadFailureMessage(e.number(), e.description()),
                  QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
    }
}

TEST(ReportDocument, ParametersMatchByExactName)
{
    ReportDocument doc(loadDefinition(dataDir() + QStringLiteral("rptPrueba.rpt")));
    EXPECT_EQ(doc.parameter(QStringLiteral("strTitulo")), QVariant(QStringLiteral("Sin título"))); // the file's default
    EXPECT_EQ(doc.parameter(QStringLiteral("fechaDesde")).toDate(), QDate(2024, 1, 1));
    EXPECT_FALSE(doc.setParameter(QStringLiteral("FechaDesde"), QDate(2025, 5, 5)));
    EXPECT_FALSE(doc.setParameter(QStringLiteral("strtitulo"), QStringLiteral("x")));
    EXPECT_EQ(doc.parameter(QStringLiteral("fechaDesde")).toDate(), QDate(2024, 1, 1));
    EXPECT_TRUE(doc.setParameter(QStringLiteral("fechaDesde"), qv::dayZero()));
    EXPECT_EQ(doc.parameter(QStringLiteral("fechaDesde")).toDate(), QDate(1899, 12, 30));
    EXPECT_TRUE(doc.setParameter(QStringLiteral("cant_decimales"), QStringLiteral("3")));
    EXPECT_EQ(doc.parameter(QStringLiteral("cant_decimales")), QVariant(3));
}

// A report split by months reads a range of two months or more in up to four spans of whole
// months, the first from the range's first day and the last to its last day, every bound copy of
// the two dates replaced, and lays the spans' rows out one after another; a range within one
// month, or reversed, is read once as it is.
TEST(ReportDocument, SplitByMonthsReadsSpansOfWholeMonths)
{
    const QString text = QStringLiteral("param d date\nparam h date\nsplit months d h\nquery\n"
                                        "SELECT id FROM vel_prueba WHERE f BETWEEN {?d} AND {?h} AND g <= {?h}\nend\n"
                                        "[D height=5]\nfield 0 0 40 5 {nombre}\n");
    using Span = std::pair<QDate, QDate>;
    const struct {
        QDate d, h;
        std::vector<Span> spans;
    } cases[] = {
        {QDate(2025, 12, 30), QDate(2026, 12, 29),
         {{QDate(2025, 12, 30), QDate(2026, 3, 31)}, {QDate(2026, 4, 1), QDate(2026, 6, 30)},
          {QDate(2026, 7, 1), QDate(2026, 9, 30)}, {QDate(2026, 10, 1), QDate(2026, 12, 29)}}},
        {QDate(2024, 1, 31), QDate(2024, 3, 1),
         {{QDate(2024, 1, 31), QDate(2024, 1, 31)}, {QDate(2024, 2, 1), QDate(2024, 2, 29)}, {QDate(2024, 3, 1), QDate(2024, 3, 1)}}},
        {QDate(2024, 6, 30), QDate(2024, 7, 1), {{QDate(2024, 6, 30), QDate(2024, 6, 30)}, {QDate(2024, 7, 1), QDate(2024, 7, 1)}}},
        {QDate(2024, 3, 1), QDate(2024, 3, 31), {{QDate(2024, 3, 1), QDate(2024, 3, 31)}}},
        {QDate(2024, 5, 1), QDate(2024, 4, 1), {{QDate(2024, 5, 1), QDate(2024, 4, 1)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d.toString(Qt::ISODate).toStdString() + " " + c.h.toString(Qt::ISODate).toStdString());
        FakeSource source(3);
        ReportDocument doc(parseDefinition(text, QStringLiteral("rptPartido.rpt")));
        doc.setParameter(QStringLiteral("d"), c.d);
        doc.setParameter(QStringLiteral("h"), c.h);
        doc.run(source);
        ASSERT_EQ(source.bindLists.size(), qsizetype(c.spans.size()));
        for (size_t i = 0; i < c.spans.size(); ++i)
            EXPECT_EQ(source.bindLists[qsizetype(i)], (QVariantList{c.spans[i].first, c.spans[i].second, c.spans[i].second})) << i;
        EXPECT_EQ(doc.pageTexts(0).count(QStringLiteral("Cliente 1")), qsizetype(c.spans.size()));
    }
}

TEST(ReportDocument, RendersEverySectionAndObjectToPdf)
{
    QTemporaryDir dir;
    qv::setProgramFolder(dir.path());
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.JPG")), "JPG"));

    ReportDocument doc(loadDefinition(dataDir() + QStringLiteral("rptPrueba.rpt")));
    doc.setParameter(QStringLiteral("strTitulo"), QStringLiteral("de prueba"));
    doc.setParameter(QStringLiteral("barcode"), afipBarcodeText(QStringLiteral("201234567890010001612345678901234202401")));
    doc.setSelectionFragment(QStringLiteral(" and {vel_prueba.id} > 0"));
    doc.decorate(true, dir.filePath(QStringLiteral("logo.JPG")), QStringLiteral("Línea uno\rLínea dos"));
    FakeSource source(60);
    doc.run(source);

    // The fragment reached the query as a bound value; each subreport ran with its link.
    ASSERT_GE(source.queries.size(), 61);
    EXPECT_TRUE(source.queries[0].contains(QStringLiteral("(`vel_prueba`.`id` > ?)")));
    EXPECT_EQ(source.bindLists[0], (QVariantList{1LL, 1LL, 0LL})); // "1=1" before a fragment with no stored formula
    EXPECT_EQ(source.bindLists[1], QVariantList{1});

    // 60 rows of 6 mm, 30 subreport blocks, groups and footers: several pages, each with its
    // page header and "Página n de N".
    const int pages = doc.pageCount();
    ASSERT_GE(pages, 3);
    QStringList all;
    for (int p = 0; p < pages; ++p) {
        const QStringList t = doc.pageTexts(p);
        EXPECT_TRUE(t.contains(QStringLiteral("Encabezado de página"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Línea uno\rLínea dos"))) << p;
        all += t;
    }
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("Informe de prueba")));
    EXPECT_TRUE(doc.pageTexts(0).contains(QStringLiteral("01/01/2024")));
    EXPECT_FALSE(doc.pageTexts(1).contains(QStringLiteral("Informe de prueba"))); // report header once
    // Details, formats, running totals, group and report totals (importe = id * 1,50).
    EXPECT_TRUE(all.contains(QStringLiteral("0007")));
    EXPECT_TRUE(all.contains(QStringLiteral("10,50")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total zona A:")));
    EXPECT_TRUE(all.contains(QStringLiteral("697,50")));   // zone A: 1..30 -> 465 * 1,50
    EXPECT_TRUE(all.contains(QStringLiteral("2.047,50"))); // zone B: 31..60 -> 1365 * 1,50
    EXPECT_TRUE(all.contains(QStringLiteral("2.745,00"))); // report: 1830 * 1,50
    EXPECT_TRUE(all.contains(QStringLiteral("45,75")));    // average
    EXPECT_TRUE(all.contains(QStringLiteral("90,00")));    // maximum
    EXPECT_EQ(all.count(QStringLiteral("30")), 2);         // count per zone
    EXPECT_TRUE(all.contains(QStringLiteral("det 4.2")));  // subreport rows and their total
    EXPECT_TRUE(all.contains(QStringLiteral("hijo de 4")));
    EXPECT_EQ(all.count(QStringLiteral("Renglones:")), 60);

    // The logo went into the page header's picture (the last picture of RH and PH), not the
    // report header's, which keeps its designed (missing) file.
    ASSERT_NE(doc.logoObject(), nullptr);
    EXPECT_EQ(doc.logoObject()->rect, QRectF(0, 0, 20, 8));
    int logos = 0;
    bool barcode = false;
    for (int p = 0; p < pages; ++p)
        for (const PlacedItem& it : doc.page(p).items) {
            if (it.kind == ObjectKind::Picture && !it.image.isNull()) ++logos;
            if (it.kind == ObjectKind::Barcode) barcode = it.text.size() == 40;
        }
    EXPECT_EQ(logos, pages);
    EXPECT_TRUE(barcode);

    const QString pdf = dir.filePath(QStringLiteral("prueba.pdf"));
    doc.writePdf(pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains(QByteArray("/Count ") + QByteArray::number(pages)));
    qv::setProgramFolder(QString());
}

TEST(ReportDocument, EmptyReportStillHasItsPageAndFooter)
{
    ReportDocument doc(loadDefinition(dataDir() + QStringLiteral("rptPrueba.rpt")));
    doc.decorate(true, QStringLiteral("/no/existe/logo.JPG"), QStringLiteral("\rSegunda"));
    FakeSource source(0);
    doc.run(source);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = doc.pageTexts(0);
    EXPECT_TRUE(t.contains(QStringLiteral("\rSegunda")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total general:")));
    for (const PlacedItem& it : doc.page(0).items)
        if (it.kind == ObjectKind::Picture) EXPECT_TRUE(it.image.isNull()); // no logo, no message
    QImage page(800, 1100, QImage::Format_RGB32);
    QPainter p(&page);
    doc.paintPage(p, 0); // paints without data
}

TEST(Barcode, TaxAgencyCheckDigit)
{
    // Odd places (1st, 3rd...) times three plus even places, completed to a multiple of ten.
    EXPECT_EQ(afipCheckDigit(QStringLiteral("0")), 0);
    EXPECT_EQ(afipCheckDigit(QStringLiteral("1")), 7);   // 3 -> 7
    EXPECT_EQ(afipCheckDigit(QStringLiteral("12")), 5);  // 3 + 2 = 5 -> 5
    EXPECT_EQ(afipCheckDigit(QStringLiteral("19")), 8);  // 3 + 9 = 12 -> 8
    // The tax agency's published worked example: 85 -> 5.
    EXPECT_EQ(afipCheckDigit(QStringLiteral("01234567890")), 5);
    EXPECT_EQ(afipCheckDigit(QStringLiteral("12a")), -1);
    EXPECT_EQ(afipCheckDigit(QString()), -1);
    // A document's 39 digits: CUIT, voucher type, point of sale, CAE, due date.
    const QString code = QStringLiteral("201111111120100015512345678901234202401");
    ASSERT_EQ(code.size(), 39);
    int odd = 0, even = 0;
    for (int i = 0; i < code.size(); ++i) (i % 2 ? even : odd) += code[i].digitValue();
    const int expected = (10 - (odd * 3 + even) % 10) % 10;
    EXPECT_EQ(afipBarcodeText(code), code + QString::number(expected));
    // Only the 39 digits of the document get their digit; anything else stays as it came.
    EXPECT_EQ(afipBarcodeText(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(afipBarcodeText(code + QLatin1Char('7')), code + QLatin1Char('7'));

    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    EXPECT_TRUE(drawInterleaved2of5(p, QRectF(0, 0, 400, 100), afipBarcodeText(code)));
    EXPECT_FALSE(drawInterleaved2of5(p, QRectF(0, 0, 400, 100), QStringLiteral("12AB")));
    p.end();
    int dark = 0;
    for (int x = 0; x < 400; ++x) dark += qGray(img.pixel(x, 50)) < 128;
    EXPECT_GT(dark, 100);

    // The QR code fills the largest square of its box; an empty text draws nothing.
    QImage qr(300, 200, QImage::Format_RGB32);
    qr.fill(Qt::white);
    QPainter q(&qr);
    EXPECT_TRUE(drawQrCode(q, QRectF(0, 0, 300, 200), QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjF9")));
    EXPECT_FALSE(drawQrCode(q, QRectF(0, 0, 300, 200), QString()));
    q.end();
    EXPECT_LT(qGray(qr.pixel(3, 3)), 128);      // finder pattern in the corner
    EXPECT_EQ(qGray(qr.pixel(250, 100)), 255);  // nothing past the square
}

} // namespace

namespace {

// Every shipped definition, and the documented example, parse.
TEST(ReportDefinition, ShippedDefinitionsAndTheDocumentedExampleParse)
{
    const QString root = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes");
    QDirIterator it(root, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_NO_THROW(loadDefinition(f)) << f.toStdString();
        ++n;
    }
    EXPECT_GE(n, 7);
    QFile readme(root + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const int start = text.indexOf(QStringLiteral("```\n"), text.indexOf(QStringLiteral("## A complete example"))) + 4;
    const QString example = text.mid(start, text.indexOf(QStringLiteral("```"), start) - start);
    try {
        const ReportDefinition def = parseDefinition(example, QStringLiteral("README.md"));
        EXPECT_EQ(def.sections.size(), 7u);
        EXPECT_EQ(def.groups, QStringList{QStringLiteral("zonNombre")});
    } catch (const qv::Error& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
}

} // namespace

namespace {

// Two months of the sales-per-month report's rows, the second with one product fewer, a NULL
// quantity on row 3.
qvtest::SalesPerMonthRows salesRows(int perMonth)
{
    return qvtest::SalesPerMonthRows(2 * perMonth - 1, [perMonth](int r) {
        const int i = r % perMonth;
        return std::array<QByteArray, 5>{r < perMonth ? "2026-01" : "2026-02", "PR" + QByteArray::number(i),
                                         "PRODUCTO " + QByteArray::number(1000 + i),
                                         r == 3 ? QByteArray() : QByteArray::number(i) + ".2500",
                                         QByteArray::number(1000 + i) + ".5000"};
    });
}

// Each month's header, every row once with its formats, each month's totals, and every page's
// "Página n de N".
TEST(ReportDocument, SalesPerMonthLaysOutEveryRowUnderItsMonthWithItsTotals)
{
    ReportDocument doc(loadDefinition(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes/rptStockEstadisticaVentasPorMes.rpt")));
    doc.setParameter(QStringLiteral("cant_decimales"), 2);
    qvtest::SalesPerMonthRows source = salesRows(120);
    doc.run(source);
    const int pages = doc.pageCount();
    ASSERT_GE(pages, 5);
    QStringList all;
    for (int p = 0; p < pages; ++p) {
        const QStringList t = doc.pageTexts(p);
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages))) << p;
        EXPECT_EQ(t.count(QStringLiteral("Código")), 1) << p; // the page header
        all += t;
    }
    EXPECT_EQ(all.count(QStringLiteral("Mes:")), 2);
    EXPECT_EQ(all.indexOf(QStringLiteral("2026-01")), all.indexOf(QStringLiteral("Mes:")) + 1);
    EXPECT_EQ(all.count(QStringLiteral("PRODUCTO 1007")), 2);
    EXPECT_EQ(all.count(QStringLiteral("PRODUCTO 1119")), 1);
    // Row 3 has no quantity: an empty text, its amount still there.
    const int row3 = all.indexOf(QStringLiteral("PRODUCTO 1003"));
    EXPECT_EQ(all.mid(row3, 3), (QStringList{QStringLiteral("PRODUCTO 1003"), QString(), QStringLiteral("1.003,50")}));
    const int row7 = all.indexOf(QStringLiteral("PRODUCTO 1007"));
    EXPECT_EQ(all.mid(row7 - 1, 4),
              (QStringList{QStringLiteral("PR7"), QStringLiteral("PRODUCTO 1007"), QStringLiteral("7,25"), QStringLiteral("1.007,50")}));
    // January: quantities 0..119 (row 3's missing) + 0,25 each but row 3's; amounts 1000..1119 + 0,50 each.
    const Currency janQty = Currency::fromString(QStringLiteral("7137")) + Currency::fromString(QStringLiteral("29.75"));
    const Currency janTotal = Currency::fromString(QStringLiteral("127140")) + Currency::fromString(QStringLiteral("60"));
    EXPECT_TRUE(all.contains(qv::Format(QVariant::fromValue(janQty), QStringLiteral("#,##0.##"))));
    EXPECT_TRUE(all.contains(qv::Format(QVariant::fromValue(janTotal), QStringLiteral("#,##0.00"))));
    // February: products 0..118.
    EXPECT_TRUE(all.contains(qv::Format(QVariant::fromValue(Currency::fromString(QStringLiteral("7050.75"))), QStringLiteral("#,##0.##"))));
    EXPECT_TRUE(all.contains(QStringLiteral("126.080,50")));
}

// The viewer shows a report of many pages from its first one, knows how many there are, and
// paints whichever page the reader goes to.
TEST(ReportViewer, ShowsAnyPageOfALongReportAndCountsThemAll)
{
    ReportDocument doc(loadDefinition(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes/rptStockEstadisticaVentasPorMes.rpt")));
    qvtest::SalesPerMonthRows source = salesRows(2000);
    doc.run(source);
    const int pages = doc.pageCount();
    ASSERT_GT(pages, 70);
    ReportViewer viewer;
    viewer.resize(1000, 700);
    viewer.setDocument(&doc);
    viewer.show();
    QCoreApplication::processEvents();
    auto* view = viewer.findChild<ReportPageView*>(QStringLiteral("prvPaginas"));
    auto* label = viewer.findChild<QLabel*>(QStringLiteral("lblVisorPagina"));
    ASSERT_TRUE(view && label);
    EXPECT_EQ(view->pageCount(), pages);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(view->zoomMode(), ReportPageView::FitToWidth);
    EXPECT_EQ(label->text().trimmed(), QStringLiteral("Página 1 de %1").arg(pages));
    // What the view shows: the share of dark pixels of its middle band.
    auto ink = [&] {
        QImage shot(view->viewport()->size(), QImage::Format_RGB32);
        view->viewport()->render(&shot);
        int dark = 0;
        for (int y = shot.height() / 3; y < 2 * shot.height() / 3; ++y)
            for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 100;
        return dark;
    };
    const int first = ink();
    EXPECT_GT(first, 500);
    viewer.findChild<QToolButton*>(QStringLiteral("cmdVisorUltima"))->click();
    EXPECT_EQ(view->currentPage(), pages);
    EXPECT_EQ(label->text().trimmed(), QStringLiteral("Página %1 de %1").arg(pages));
    viewer.findChild<QToolButton*>(QStringLiteral("cmdVisorAnterior"))->click();
    EXPECT_EQ(view->currentPage(), pages - 1);
    EXPECT_GT(ink(), 500); // a page from the end, painted when it came into sight
    viewer.findChild<QToolButton*>(QStringLiteral("cmdVisorAcercar"))->click();
    EXPECT_EQ(view->zoomMode(), ReportPageView::CustomZoom);
    EXPECT_EQ(view->currentPage(), pages - 1); // zooming keeps the page
    viewer.findChild<QToolButton*>(QStringLiteral("cmdVisorAncho"))->click();
    EXPECT_EQ(view->zoomMode(), ReportPageView::FitToWidth);
    viewer.setDocument(nullptr);
    EXPECT_EQ(view->pageCount(), 0);
    EXPECT_EQ(ink(), 0); // nothing left to paint
}

} // namespace
