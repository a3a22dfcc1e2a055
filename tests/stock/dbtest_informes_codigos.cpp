// Every layout that prints a product's code prints it whole, letters and number ("TO0123"), as
// the printed page reads it back (pdftotext).
#include "ReportCheck.h"
#include "StockFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace qv;
using namespace stocktest;

namespace {

class CodigosImpresos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { w = makeWorld(); }
    static World w;
    qvtest::ShippedReports shipped;
};
World CodigosImpresos::w;

// No layout prints the letters of a code alone: a field of the letters stands beside the field
// of the number (the catalogues print them so) or the layout prints the whole code.
TEST_F(CodigosImpresos, NoLayoutPrintsTheLettersOfACodeAlone)
{
    const QDir dir(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes"));
    const QStringList layouts = dir.entryList({QStringLiteral("*.rpt")}, QDir::Files);
    ASSERT_GT(layouts.size(), 100);
    static const QRegularExpression letras(QStringLiteral("^field [^\\n]*\\{prdCodigo\\}"), QRegularExpression::MultilineOption);
    for (const QString& name : layouts) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        if (letras.match(text).hasMatch())
            EXPECT_TRUE(text.contains(QStringLiteral("{prdNroCodigo}"))) << name.toStdString() << " prints only the code's letters";
    }
}

// The printed pages of the stock reports: the whole code on each product's row.
TEST_F(CodigosImpresos, StockReportsPrintTheWholeCode)
{
    exec(QStringLiteral("INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvFecha, smvCantidad, smvDescripcion) "
                        "VALUES (?, 1, CURDATE(), 3, 'Ingreso')"),
         {w.acero});
    const QDate hoy = QDate::currentDate();
    const struct {
        const char* layout;
        reports::ParameterList params;
    } casos[] = {
        {"rptStockStockValorizadoProductos.rpt", {{QStringLiteral("strTitulo"), QStringLiteral("Catálogo de Stock Valorizado")}}},
        {"rptProveedoresListaCodigos.rpt", {{QStringLiteral("intPedidoId"), w.proveedor}}},
        {"rptStockMovimientoDeProductosPorFechas.rpt",
         {{QStringLiteral("fechaDesde"), hoy.addDays(-1)}, {QStringLiteral("fechaHasta"), hoy}, {QStringLiteral("intPedidoId"), 0}}},
    };
    for (const auto& c : casos) {
        const QString texto = qvtest::shippedReportText(QString::fromLatin1(c.layout), c.params);
        EXPECT_TRUE(texto.contains(QStringLiteral("TO0123"))) << c.layout << "\n" << texto.toStdString();
        static const QRegularExpression soloLetras(QStringLiteral("(^|\\s)TO\\s"));
        EXPECT_FALSE(soloLetras.match(texto).hasMatch()) << c.layout << "\n" << texto.toStdString();
    }
}

} // namespace
