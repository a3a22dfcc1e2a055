// The sales VAT books as printed, read back by pdftotext: each amount in its column and every line
// and the totals adding up to the total, whatever the document holds beyond its net, exempt amount,
// VAT and perception (a debit note's rejected cheques, an untaxed charge).
#include "TestDb.h"
#include "ReportCheck.h"
#include "core/modConect.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }
int insert(const QString& sql, const QVariantList& args = {})
{
    // Both statements must run on one connection, as LAST_INSERT_ID() is kept for each connection.
    exec(sql, args);
    return TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

// Three documents of March 2025 are stored once, and the test below only reads them through the
// books.
class LibrosIvaVentas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_libros"), QStringLiteral("clave1"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_libros"), QStringLiteral("clave1"));
        // Created after the login is connected and released in TearDownTestSuite, so the shipped
        // definitions stay available for the whole suite.
        shipped = std::make_unique<qvtest::ShippedReports>();
        const int pto = insert(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                              "VALUES (5, 'Mostrador', 3, 1, 1)"));
        const int cli = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cliCuit) VALUES ('Libros SA', '30-71234567-1')"));
        // An invoice A with 60 of an untaxed charge, a debit note charging 250 of rejected cheques,
        // a credit note with an exempt part.
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, pvtPuntoVentaId, "
                            "fvtNroFactura, fvtSubTotal, fvtExento, fvtImpuesto, fvtPercepImporte, fvtTotal) "
                            "VALUES (?, '2025-03-10', 1, 1, ?, 11, 1000, 500, 210, 30, 1800)"),
             {cli, pto});
        // The 250 of cheques has no column in this insert: it is only what the total holds beyond
        // net and VAT, 371 - 100 - 21.
        exec(QStringLiteral("INSERT INTO vel_notadebitoventa (cliClienteId, ndvFecha, tpfTipoFacturaId, sucSucursalId, pvtPuntoVentaId, "
                            "ndvNroFactura, ndvSubTotal, ndvTotalIva, ndvTotal) VALUES (?, '2025-03-11', 1, 1, ?, 12, 100, 21, 371)"),
             {cli, pto});
        // Here nothing is left over: 100 + 50 + 21 = 171. The books must show it all with a minus
        // sign.
        exec(QStringLiteral("INSERT INTO vel_notacreditoventa (cliClienteId, ncvFecha, tpfTipoFacturaId, sucSucursalId, pvtPuntoVentaId, "
                            "ncvNroFactura, ncvSubTotal, ncvExento, ncvTotalIva, ncvTotal) VALUES (?, '2025-03-12', 1, 1, ?, 13, 100, 50, 21, 171)"),
             {cli, pto});
    }
    static void TearDownTestSuite() { shipped.reset(); }
    static inline std::unique_ptr<qvtest::ShippedReports> shipped;
};

TEST_F(LibrosIvaVentas, EveryLineAndTheTotalsAddUp)
{
    struct Fila { const char* clave; const char* columnas; };
    // The columns are net, exempt, VAT, perception, others and total. The invoice's others are
    // 1800 - 1000 - 500 - 210 - 30 = 60. In the totals the credit note is subtracted: 1000 + 100 -
    // 100 = 1000 net, 60 + 250 = 310 others, 1800 + 371 - 171 = 2000.
    const Fila filas[] = {
        {"10/03/2025", "1.000,00 500,00 210,00 30,00 60,00 1.800,00"},
        {"11/03/2025", "100,00 0,00 21,00 0,00 250,00 371,00"},
        {"12/03/2025", "-100,00 -50,00 -21,00 0,00 0,00 -171,00"},
        {"Total", "1.000,00 450,00 210,00 30,00 310,00 2.000,00"},
    };
    struct Libro { const char* archivo; const char* prepara; };
    const Libro libros[] = {
        {"rptVentaLibroIva.rpt", "setReportesInformeLibroIva"},
        {"rptVentaLibroIvaExcel.rpt", "setReportesInformeLibroIva"},
        {"rptVentaLibroIvaExcelRosario.rpt", "setReportesInformeLibroIvaByCiudad"},
    };
    for (const Libro& l : libros) {
        SCOPED_TRACE(l.archivo);
        // The procedure runs before each book is printed. The one by city takes three arguments
        // and the other four, so the name decides the call.
        const QString prepara = QString::fromLatin1(l.prepara);
        if (prepara.endsWith(QLatin1String("Ciudad")))
            CallProcedureExecute(prepara, {QStringLiteral("20250301"), QStringLiteral("20250331"), 0});
        else
            CallProcedureExecute(prepara, {QStringLiteral("20250301"), QStringLiteral("20250331"), 0, 0});
        const QString texto = qvtest::shippedReportText(
            QString::fromLatin1(l.archivo),
            {{QStringLiteral("fechaDesde"), QDate(2025, 3, 1)}, {QStringLiteral("fechaHasta"), QDate(2025, 3, 31)}});
        // Without the "Others" column the last six words of a line would be different columns, so
        // the test stops here.
        ASSERT_TRUE(texto.contains(QStringLiteral("Otros"))) << texto.toStdString();
        for (const Fila& f : filas) {
            SCOPED_TRACE(f.clave);
            QString hallada;
            for (const QString& linea : texto.split(QLatin1Char('\n'))) {
                // Lines with "Desde" belong to the heading, not to a document. The last matching
                // line is kept, so an earlier one that holds the word "Total", such as a column
                // heading, gives way to the totals.
                if (!linea.contains(QString::fromLatin1(f.clave)) || linea.contains(QLatin1String("Desde"))) continue;
                const QStringList partes = linea.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Counting six words from the end avoids depending on how many words the
                // customer's name takes. A shorter line is taken whole.
                hallada = partes.mid(std::max<qsizetype>(0, partes.size() - 6)).join(QLatin1Char(' '));
            }
            // If no line matched, the text found is empty and the check fails, showing the whole
            // page.
            EXPECT_EQ(hallada, QString::fromLatin1(f.columnas)) << texto.toStdString();
        }
    }
}

} // namespace
