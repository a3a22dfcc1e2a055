// What the sales vouchers and the product labels print, read back by readers we did not write:
// each shipped layout rendered to PDF, its text read by pdftotext (poppler-utils) and its bars
// decoded by zbarimg (zbar-tools), compared with what the documents and the products store.
// The documents are stored through the sales business objects, as the entry windows store them.
#include "ReportCheck.h"
#include "MenuDrive.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "reports/Barcode.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportHooks.h"
#include "reports/ReportViewer.h"
#include "reports/frmAppShowReport.h"
#include "reports/frmAppShowReportById.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

// A tool's standard output; the test fails when it does not run or ends with an error.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " no terminó o no está instalado";
        return {};
    }
    // zbarimg ends with 4 when it found no symbol: that is an answer, not a failure.
    if (p.exitStatus() != QProcess::NormalExit || (p.exitCode() != 0 && !(program == QLatin1String("zbarimg") && p.exitCode() == 4)))
        ADD_FAILURE() << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

using qvtest::pdfText;

// Every symbol zbarimg decodes on the PDF's pages rendered at 300 dpi, as "TYPE:data", sorted.
QStringList pdfSymbols(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-pag");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
    QStringList pages;
    const QFileInfo fi(prefix);
    for (const QString& f : fi.dir().entryList({fi.fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        pages << fi.dir().filePath(f);
    if (pages.isEmpty()) {
        ADD_FAILURE() << "pdftoppm no dio páginas";
        return {};
    }
    // UPC-A is reported as such, not as the EAN-13 with a leading zero it also is.
    QStringList out = run(QStringLiteral("zbarimg"), QStringList{QStringLiteral("-q"), QStringLiteral("-Supca.enable")} + pages).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::sort(out.begin(), out.end());
    return out;
}

// The stored amount as the layouts print it: 1.234,56.
QString amount(const QVariant& stored) { return formatNumber(Currency::fromString(stored.toString()), 2); }

// True when one line of the text holds the pieces in this order, with only spaces between them.
bool hasLine(const QString& text, const QStringList& pieces)
{
    QStringList esc;
    for (const QString& p : pieces) esc << QRegularExpression::escape(p);
    return QRegularExpression(QStringLiteral("(^|\\n)\\s*") + esc.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*(\\n|$)"))
        .match(text)
        .hasMatch();
}

class Impresos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_impresos"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_impresos"), QStringLiteral("clave"));
        s_saved = new SessionSettingsType(SessionSettings());
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        SessionSettings().MONTO_MIN_PERCEP = Currency(1000000);
        SessionSettings().BOOL_AUTORIZACION = true;
        SessionSettings().MinimumProfit = Currency();
        // A registered company (CUIT) and a final consumer identified by DNI.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit, cliDeudaMaxima) VALUES "
                            "(7001, 'FERRETERIA NORTE SA', 1, 80, 2, 1, 2, 1, 1, 3, '30712345679', 0), "
                            "(7002, 'JUAN PEREZ', 5, 96, 2, 1, 2, 1, 1, 3, '28123456', 0)"));
        // Products 1 (VAT 21 %) and 2 (VAT 10,5 %) are seeded; 7005 is exempt.
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, eprEstadoProductoId, "
                            "prdIva, prdOcultar) VALUES (7005, 'EX', 5, 'LIBRO EXENTO', 1, 1, NULL, 0)"));
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 1000), (2, 1, 1000), (7005, 1, 1000)"));
        s_shipped = new qvtest::ShippedReports;
        WindowRegistry::instance().clear();
        registerAllWindows();
        s_messages = new qvtest::MessageRecorder;
    }
    static void TearDownTestSuite()
    {
        delete s_messages;
        delete s_shipped;
        SessionSettings() = *s_saved;
        delete s_saved;
    }

    // Renders a shipped layout with these parameters to a PDF of the temporary folder.
    QString render(const QString& file, const reports::ParameterList& params)
    {
        const QString pdf = m_dir.filePath(QString(file).replace(QStringLiteral(".rpt"), QStringLiteral(".pdf")));
        qvtest::renderShippedReport(file, params, pdf);
        return pdf;
    }

    // An invoice of the type for the customer, lines of (product, quantity, net price), saved.
    static int factura(int tipo, int cliente, const QList<std::tuple<int, double, double>>& lineas)
    {
        clsAppVentasFactura f;
        f.IniciaProductosRS();
        f.IniciaImpuestosRS();
        f.IniciaCargosFijosRS();
        f.IniciaDetalleRemitoRS();
        f.tpfTipoFacturaId = tipo;
        f.inttipodoc = tipo;
        f.setGrillaImpuestosFactura(tipo);
        for (const auto& [prod, cant, precio] : lineas) {
            // Priced as the invoice prices it (the letter, the product's taxes).
            f.addProductoCalculado(prod, QStringLiteral("C%1").arg(prod), Currency::fromDouble(precio), Currency(), Currency(),
                                   Currency(), cant, 0, cliente, tipo, 1, 0);
        }
        QString cuotas, acopio;
        return f.addFactura(cliente, QDate(2026, 12, 10), 1, tipo, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(), QString(), 1,
                            QStringLiteral("nota"), 0, 0, acopio, 1, cuotas, 1, f.getXMLRenglonCargoFijo(), QString(), QString(), 0, 0);
    }

    // The VAT rows a document stores (table, key column, base, tax), by rate, as (description, base, tax).
    static QList<QStringList> ivaGuardado(const QString& tabla, const QString& clave, const QString& base, const QString& total, int id)
    {
        Recordset rs = TestDb::admin().query(
            QStringLiteral("SELECT i.impDesc, x.%3, x.%4 FROM %1 x JOIN vel_impuestos i ON i.impImpuestoId = x.impImpuestoId "
                           "WHERE x.%2 = ? AND i.impEsIva = 1 AND i.aaiCodigo NOT IN (1, 2) ORDER BY i.impAlicuota DESC")
                .arg(tabla, clave, base, total),
            {id});
        QList<QStringList> out;
        for (int r = 0; r < rs.RecordCount(); ++r) out << QStringList{rs.at(r, 0).toString(), amount(rs.at(r, 1)), amount(rs.at(r, 2))};
        return out;
    }

    // Each stored rate prints on one line with its base and its tax.
    static void expectRates(const QString& text, const QList<QStringList>& rates, int expected)
    {
        EXPECT_EQ(rates.size(), expected);
        for (const QStringList& r : rates) EXPECT_TRUE(hasLine(text, r)) << r.join(QLatin1Char(' ')).toStdString() << "\n" << text.toStdString();
    }

    QTemporaryDir m_dir;
    static SessionSettingsType* s_saved;
    static qvtest::ShippedReports* s_shipped;
    static qvtest::MessageRecorder* s_messages;
};
SessionSettingsType* Impresos::s_saved = nullptr;
qvtest::ShippedReports* Impresos::s_shipped = nullptr;
qvtest::MessageRecorder* Impresos::s_messages = nullptr;

// Invoice A: 21 % on 2.000,00, 10,5 % on 1.500,00 and an exempt line of 250,00; each letter A
// layout prints every rate with its base and VAT, the totals and the buyer's CUIT as stored. The
// credit note of part of it and a debit note with two rates do the same.
TEST_F(Impresos, LetterAVouchersPrintEachRateAsStored)
{
    const int fa = factura(1, 7001, {{1, 20, 100}, {2, 30, 50}, {7005, 5, 50}});
    ASSERT_GT(fa, 0) << fa;
    const QList<QStringList> ivaFa = ivaGuardado(QStringLiteral("vel_facturaventaimpuesto"), QStringLiteral("fvtFacturaVentaId"),
                                                 QStringLiteral("ifvBase"), QStringLiteral("ifvTotal"), fa);
    ASSERT_EQ(ivaFa.size(), 2);
    EXPECT_EQ(ivaFa[0], (QStringList{QStringLiteral("IVA 21%"), QStringLiteral("2.000,00"), QStringLiteral("420,00")}));
    EXPECT_EQ(ivaFa[1], (QStringList{QStringLiteral("IVA 10,5%"), QStringLiteral("1.500,00"), QStringLiteral("157,50")}));
    Recordset f = TestDb::admin().query(QStringLiteral("SELECT fvtSubTotal, fvtImpuesto, fvtExento, fvtTotal FROM vel_facturaventa "
                                                       "WHERE fvtFacturaVentaId = ?"), {fa});
    EXPECT_EQ(amount(f.at(0, 3)), QStringLiteral("4.327,50"));
    // The authorised voucher's bars and QR code, as the report window passes them, still read back.
    const QString barras = reports::afipBarcodeText(QStringLiteral("307123456790100577421234567890120261220"));
    const QString qr = QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjF9");
    for (const char* file : {"rptVentasFactura.rpt", "rptVentasFacturaElectronicaA.rpt"}) {
        SCOPED_TRACE(file);
        const bool electronica = QString::fromLatin1(file).contains(QStringLiteral("Electronica"));
        reports::ParameterList params{{QStringLiteral("intPedidoId"), fa}};
        if (electronica) params.insert(params.end(), {{QStringLiteral("barcode"), barras}, {QStringLiteral("qr"), qr}});
        const QString pdf = render(QString::fromLatin1(file), params);
        if (electronica)
            EXPECT_EQ(pdfSymbols(pdf).join(QLatin1Char(' ')).toStdString(),
                      (QStringLiteral("I2/5:") + barras + QStringLiteral(" QR-Code:") + qr).toStdString());
        const QString t = pdfText(pdf);
        expectRates(t, ivaFa, 2);
        EXPECT_TRUE(hasLine(t, {QStringLiteral("Subtotal:"), amount(f.at(0, 0))})) << t.toStdString();
        EXPECT_TRUE(hasLine(t, {QStringLiteral("Total IVA:"), amount(f.at(0, 1))}));
        EXPECT_TRUE(hasLine(t, {QStringLiteral("Exento:"), amount(f.at(0, 2))}));
        EXPECT_TRUE(hasLine(t, {QStringLiteral("TOTAL:"), amount(f.at(0, 3))}));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("CUIT:\\s+30712345679"))));
    }

    // The credit note: 5 of the 21 % line, 10 of the 10,5 % line and 2 exempt units.
    Recordset reng = TestDb::admin().query(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? "
                                                          "ORDER BY rfvRenglonFacVentaId"), {fa});
    ASSERT_EQ(reng.RecordCount(), 3);
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    nc.IniciaGrillaImpuestosRS();
    nc.setGrillaImpuestosFactura(1);
    const QList<std::tuple<int, double, double, double>> creditos = {{reng.at(0, 0).toInt(), 5, 100, 20},
                                                                   {reng.at(1, 0).toInt(), 10, 50, 30},
                                                                   {reng.at(2, 0).toInt(), 2, 50, 5}};
    for (const auto& [r, cant, precio, cantFv] : creditos) {
        const Currency p = Currency::fromDouble(precio);
        const int prod = scalar(QStringLiteral("SELECT prdProductoId FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = ?"), {r}).toInt();
        const auto l = nc.lineaAcreditada(1, prod, Currency::fromDouble(cant), p, {}, {});
        nc.addProducto(r, cantFv, p, Currency(), Currency(), l.neto, l.netoConImpuestos, Currency(), cant, l.subTotal, l.total, 7001,
                       1, 1, QStringLiteral("DEVOLUCIÓN"));
    }
    const int nca = nc.addNotaCredito(7001, 1, 0, 1, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("nota"), Currency(), Currency(),
                                      Currency());
    ASSERT_GT(nca, 0) << nca;
    const QList<QStringList> ivaNc = ivaGuardado(QStringLiteral("vel_notacreditoimpuesto"), QStringLiteral("ncvNotaCreditoId"),
                                                 QStringLiteral("invBase"), QStringLiteral("invTotal"), nca);
    Recordset n = TestDb::admin().query(QStringLiteral("SELECT ncvSubTotal, ncvTotalIva, ncvExento, ncvTotal FROM vel_notacreditoventa "
                                                       "WHERE ncvNotaCreditoId = ?"), {nca});
    // The note names the invoice it credits: kind and letter, point of sale, number and date.
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (7302, 12, 'MOSTRADOR', 1, 1, 1)"));
    exec(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = 7302, fvtNroFactura = 345 WHERE fvtFacturaVentaId = ?"), {fa});
    const QString asociadoA = QStringLiteral("Comprobante asociado: Factura A 0012-00000345 del ") +
                              scalar(QStringLiteral("SELECT DATE_FORMAT(fvtFecha, '%d/%m/%Y') FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fa}).toString();
    for (const char* file : {"rptVentasNotaCredito.rpt", "rptVentasNotaCreditoElectronicaA.rpt"}) {
        SCOPED_TRACE(file);
        const QString t = pdfText(render(QString::fromLatin1(file), {{QStringLiteral("intPedidoId"), nca}}));
        EXPECT_TRUE(t.simplified().contains(asociadoA)) << t.toStdString();
        expectRates(t, ivaNc, 2);
        EXPECT_TRUE(hasLine(t, {QStringLiteral("Subtotal"), amount(n.at(0, 0))})) << t.toStdString();
        EXPECT_TRUE(hasLine(t, {QStringLiteral("Total IVA:"), amount(n.at(0, 1))}));
        EXPECT_TRUE(hasLine(t, {QStringLiteral("Exento"), amount(n.at(0, 2))}));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAL\\s+") + QRegularExpression::escape(amount(n.at(0, 3))))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("CUIT:\\s+30712345679"))));
    }

    // The debit note: 1.000,00 less 10 % and 5 % (855,00) at 21 % and 10,5 %.
    clsAppVentasNotaDeDebito nd;
    const int nda = nd.addNotaDebito(QDate(2026, 12, 11), 7001, 1, 1, clsAppVentasNotaDeDebito::chequesXml({}), 1000, 0, 10, 5,
                                     Currency(855), Currency(21), Currency::fromString(QStringLiteral("1124.33")),
                                     Currency::fromString(QStringLiteral("269.33")), QStringLiteral("Gastos administrativos"),
                                     clsAppVentasNotaDeDebito::impuestosXml({1, 2}));
    ASSERT_GT(nda, 0) << nd.ultimoCodigo;
    const QList<QStringList> ivaNd = ivaGuardado(QStringLiteral("vel_notadebitoimpuesto"), QStringLiteral("ndvNotaDebitoId"),
                                                 QStringLiteral("imdBase"), QStringLiteral("imdTotal"), nda);
    Recordset d = TestDb::admin().query(QStringLiteral("SELECT ndvSubTotal, ndvTotalIva, ndvTotal FROM vel_notadebitoventa "
                                                       "WHERE ndvNotaDebitoId = ?"), {nda});
    for (const char* file : {"rptVentasNotaDebito.rpt", "rptVentasNotaDebitoElectronica.rpt"}) {
        SCOPED_TRACE(file);
        const QString t = pdfText(render(QString::fromLatin1(file), {{QStringLiteral("intPedidoId"), nda}}));
        expectRates(t, ivaNd, 2);
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Total IVA:?\\s+") + QRegularExpression::escape(amount(d.at(0, 1))))))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TOTAL:?\\s+") + QRegularExpression::escape(amount(d.at(0, 2))))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("CUIT:\\s+30712345679"))));
    }
}

// An internal tax prints under its own name, apart from the VAT: "Total IVA" is the VAT alone, the
// buyer's tax credit (it printed 31,63 = 23,63 of VAT + 8,00 of internal tax, with no row of its own).
TEST_F(Impresos, AnInternalTaxPrintsUnderItsOwnNameOutsideTheVat)
{
    const int interno = scalar(QStringLiteral("SELECT impImpuestoId FROM vel_impuestos WHERE impDesc = 'IMPUESTOS INTERNOS 8%'")).toInt();
    ASSERT_GT(interno, 0);
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, eprEstadoProductoId, "
                        "prdIva, prdOcultar) VALUES (7006, 'II', 6, 'BEBIDA CON INTERNOS', 1, 1, 1, 0)"));
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden) VALUES (7006, 1, 0), (7006, ?, 1)"),
         {interno});
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (7006, 1, 1000)"));
    const int fa = factura(1, 7001, {{7006, 1, 100}, {2, 1, 25}});
    ASSERT_GT(fa, 0) << fa;
    EXPECT_EQ(amount(scalar(QStringLiteral("SELECT fvtImpuesto FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fa})),
              QStringLiteral("31,63"));
    for (const char* file : {"rptVentasFactura.rpt", "rptVentasFacturaElectronicaA.rpt"}) {
        SCOPED_TRACE(file);
        const QString t = pdfText(render(QString::fromLatin1(file), {{QStringLiteral("intPedidoId"), fa}}));
        for (const QStringList& fila : {QStringList{QStringLiteral("IVA 21%"), QStringLiteral("100,00"), QStringLiteral("21,00")},
                                        QStringList{QStringLiteral("IVA 10,5%"), QStringLiteral("25,00"), QStringLiteral("2,63")},
                                        QStringList{QStringLiteral("IMPUESTOS INTERNOS 8%"), QStringLiteral("100,00"), QStringLiteral("8,00")},
                                        QStringList{QStringLiteral("Total IVA:"), QStringLiteral("23,63")},
                                        QStringList{QStringLiteral("TOTAL:"), QStringLiteral("156,63")}})
            EXPECT_TRUE(hasLine(t, fila)) << fila.join(QLatin1Char(' ')).toStdString() << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("31,63"))) << t.toStdString();
    }
}

// Invoice B to a buyer identified by DNI: every B layout names the document by its stored kind.
TEST_F(Impresos, BuyersDocumentIsPrintedByItsKind)
{
    const int fb = factura(2, 7002, {{1, 2, 121}});
    ASSERT_GT(fb, 0) << fb;
    for (const char* file : {"rptVentasFacturaB.rpt", "rptVentasFacturaElectronicaB.rpt"}) {
        SCOPED_TRACE(file);
        const QString t = pdfText(render(QString::fromLatin1(file), {{QStringLiteral("intPedidoId"), fb}}));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("DNI:\\s+28123456")))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("CUIT"))) << t.toStdString();
    }
    // A customer without a stored kind is not called a CUIT either.
    exec(QStringLiteral("UPDATE vel_clientes SET cliIndentConpradorId = NULL WHERE cliClienteId = 7002"));
    const QString t = pdfText(render(QStringLiteral("rptVentasFacturaB.rpt"), {{QStringLiteral("intPedidoId"), fb}}));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Documento:\\s+28123456")))) << t.toStdString();
    exec(QStringLiteral("UPDATE vel_clientes SET cliIndentConpradorId = 96 WHERE cliClienteId = 7002"));

    // An unidentified consumer with no document: no kind is printed with nothing after it (the
    // text is matched up to "identi": pdftotext reads the "fi" after it as one ligature).
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                        "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit, cliDeudaMaxima) VALUES "
                        "(7003, 'CONSUMIDOR FINAL', 5, 99, 2, 1, 2, 1, 1, 3, '', 0)"));
    const int fc = factura(2, 7003, {{1, 1, 121}});
    ASSERT_GT(fc, 0) << fc;
    for (const char* file : {"rptVentasFacturaB.rpt", "rptVentasFacturaElectronicaB.rpt"}) {
        SCOPED_TRACE(file);
        const QString t = pdfText(render(QString::fromLatin1(file), {{QStringLiteral("intPedidoId"), fc}}));
        EXPECT_TRUE(t.contains(QStringLiteral("CONSUMIDOR FINAL"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Sin identi"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Documento"))) << t.toStdString();
    }
    // Its credit and debit notes B neither.
    const int reng = scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fc}).toInt();
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    nc.IniciaGrillaImpuestosRS();
    nc.setGrillaImpuestosFactura(2);
    {
        const int prod = scalar(QStringLiteral("SELECT prdProductoId FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = ?"), {reng}).toInt();
        const auto l = nc.lineaAcreditada(2, prod, Currency(1), Currency(121), {}, {});
        nc.addProducto(reng, 1, Currency(121), Currency(), Currency(), l.neto, l.netoConImpuestos, Currency(), 1, l.subTotal, l.total,
                       7003, 2, 1, QStringLiteral("DEVOLUCIÓN"));
    }
    const int ncb = nc.addNotaCredito(7003, 1, 0, 2, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("nota"), Currency(), Currency(),
                                      Currency());
    ASSERT_GT(ncb, 0) << ncb;
    clsAppVentasNotaDeDebito nd;
    const int ndb = nd.addNotaDebito(QDate(2026, 12, 11), 7003, 1, 2, clsAppVentasNotaDeDebito::chequesXml({}), 100, 0, 0, 0, Currency(100),
                                     Currency(21), Currency(121), Currency(21), QStringLiteral("Gastos"),
                                     clsAppVentasNotaDeDebito::impuestosXml({1}));
    ASSERT_GT(ndb, 0) << nd.ultimoCodigo;
    const struct { const char* file; int id; } notas[] = {{"rptVentasNotaCreditoB.rpt", ncb}, {"rptVentasNotaCreditoElectronicaB.rpt", ncb},
                                                          {"rptVentasNotaDebitoB.rpt", ndb}, {"rptVentasNotaDebitoElectronicaB.rpt", ndb}};
    for (const auto& n : notas) {
        SCOPED_TRACE(n.file);
        const QString t = pdfText(render(QString::fromLatin1(n.file), {{QStringLiteral("intPedidoId"), n.id}}));
        EXPECT_TRUE(t.contains(QStringLiteral("CONSUMIDOR FINAL"))) << t.toStdString();
        // A credit note names the invoice it credits (unnumbered yet: its number prints as zeros).
        if (QLatin1String(n.file).contains(QLatin1String("Credito"))) EXPECT_TRUE(t.contains(QStringLiteral("Comprobante asociado: Factura B 0000-00000000"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Sin identi"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Documento"))) << t.toStdString();
    }
}

// "Imprimir Factura" of an electronic document: the bars and the QR carry the code of the
// voucher the agency authorised (its class and its type), whichever ordinary layout the opener
// named, for every letter and document; zbarimg reads them back from the printed page.
TEST_F(Impresos, ElectronicVouchersCarryTheCodeTheAgencyAuthorised)
{
    const QString carpeta = SessionSettings().ReportFolder;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    const AfipServicios antes = afipServicios();
    AfipServicios a = antes;
    a.cuit = QStringLiteral("30712345679");
    a.cargado = true;
    setAfipServicios(a);
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                        "VALUES (7301, 7, 'ELECTRONICO', 3, 1, 1)"));
    auto& hooks = reports::reportPrintHooks();
    const auto emitir = hooks.issueDocument;
    hooks.issueDocument = [](QWidget*, int, int, int, bool* electronic) {
        *electronic = true;
        return true;
    };
    QString salida;
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(salida);
        return true;
    });
    clsAppVentasNotaDeDebito nd;
    const struct {
        int documento; // 1 invoice, 2 debit note, 3 credit note
        int tipo;
        const char* layout; // as the openers name it
        int codigo;
        int tipoVentana = -1; // the window's strTipoDoc; -1: the document's type
    } casos[] = {
        {1, 1, "rptVentasFactura.rpt", 1},      {1, 2, "rptVentasFacturaB.rpt", 6},
        {1, 3, "rptVentasFacturaB.rpt", 11},    {1, 5, "rptVentasFactura.rpt", 51},
        {2, 1, "rptVentasNotaDebito.rpt", 2},   {2, 2, "rptVentasNotaDebitoB.rpt", 7},
        {2, 3, "rptVentasNotaDebito.rpt", 12},  {2, 5, "rptVentasNotaDebitoB.rpt", 52},
        {3, 1, "rptVentasNotaCredito.rpt", 3},  {3, 2, "rptVentasNotaCreditoB.rpt", 8},
        {3, 3, "rptVentasNotaCreditoB.rpt", 13}, {3, 5, "rptVentasNotaCredito.rpt", 53},
        // Opened with no type (the authorised-voucher query does so for credit notes): the stored one.
        {3, 3, "rptVentasNotaCreditoB.rpt", 13, 0}, {3, 5, "rptVentasNotaCredito.rpt", 53, 0},
    };
    // Every letter's layout: the firm's letters table lets it issue C to the consumer and M to the
    // registered company too (the saves refuse a letter the firm does not issue to the buyer).
    exec(QStringLiteral("INSERT IGNORE INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId) VALUES (5, 3), (1, 5)"));
    int nro = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("documento %1 tipo %2").arg(c.documento).arg(c.tipo).toStdString());
        const int cliente = c.tipo == 1 || c.tipo == 5 ? 7001 : 7002;
        int id = 0;
        QString tabla, pre;
        if (c.documento == 1) {
            id = factura(c.tipo, cliente, {{1, 1, 100}});
            tabla = QStringLiteral("vel_facturaventa"), pre = QStringLiteral("fvt");
        } else if (c.documento == 2) {
            id = nd.addNotaDebito(QDate(2026, 12, 11), cliente, 1, c.tipo, clsAppVentasNotaDeDebito::chequesXml({}), 100, 0, 0, 0, Currency(100),
                                  Currency(21), Currency(121), Currency(21), QStringLiteral("Gastos"), clsAppVentasNotaDeDebito::impuestosXml({1}));
            tabla = QStringLiteral("vel_notadebitoventa"), pre = QStringLiteral("ndv");
        } else {
            const int fa = factura(c.tipo, cliente, {{1, 1, 100}});
            ASSERT_GT(fa, 0);
            const int reng = scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fa}).toInt();
            clsAppVentasNotaDeCredito nc;
            nc.IniciaGrillaProductosRS();
            nc.IniciaGrillaImpuestosRS();
            nc.setGrillaImpuestosFactura(c.tipo);
            const auto l = nc.lineaAcreditada(c.tipo, 1, Currency(1), Currency(100), {}, {});
            nc.addProducto(reng, 1, Currency(100), Currency(), Currency(), l.neto, l.netoConImpuestos, Currency(), 1, l.subTotal,
                           l.total, cliente, c.tipo, 1, QStringLiteral("DEVOLUCIÓN"));
            id = nc.addNotaCredito(cliente, 1, 0, c.tipo, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("nota"), Currency(), Currency(),
                                   Currency());
            tabla = QStringLiteral("vel_notacreditoventa"), pre = QStringLiteral("ncv");
        }
        ASSERT_GT(id, 0) << id;
        const QString cae = QStringLiteral("7612345678%1").arg(c.codigo, 4, 10, QLatin1Char('0'));
        ++nro;
        exec(QStringLiteral("UPDATE %1 SET %2Cae = ?, %2FechaVto = '2026-12-31', %2NroFactura = ?, pvtPuntoVentaId = 7301 "
                            "WHERE %2%3 = ?")
                 .arg(tabla, pre, c.documento == 1 ? QStringLiteral("FacturaVentaId") : c.documento == 2 ? QStringLiteral("NotaDebitoId")
                                                                                                         : QStringLiteral("NotaCreditoId")),
             {cae, nro, id});

        salida = m_dir.filePath(QStringLiteral("electronico-%1-%2.pdf").arg(c.documento).arg(c.tipo));
        auto* w = new frmAppShowReportById;
        w->setProperty("strReportName", QString::fromLatin1(c.layout));
        w->setProperty("strFormCaption", QStringLiteral("Factura de Venta"));
        w->setProperty("strDocumento", c.documento);
        w->setProperty("strTipoDoc", c.tipoVentana < 0 ? c.tipo : c.tipoVentana);
        w->pasarParametros(id);
        QPointer<QWidget> guard(w);
        w->show();
        qvtest::settle();
        ASSERT_TRUE(guard && w->loaded()) << (s_messages->shown.empty() ? std::string() : s_messages->shown.back().text.toStdString());
        w->findChild<QAbstractButton*>(QStringLiteral("cmdTemp"))->click();
        w->close();
        ASSERT_TRUE(QFileInfo::exists(salida));

        const QStringList symbols = pdfSymbols(salida);
        ASSERT_EQ(symbols.size(), 2) << symbols.join(QLatin1Char(' ')).toStdString();
        const QString barras = symbols.filter(QStringLiteral("I2/5:")).value(0).mid(5);
        const QString esperado = reports::afipBarcodeText(QStringLiteral("30712345679%1%2%3%4")
                                                               .arg(c.codigo, 2, 10, QLatin1Char('0'))
                                                               .arg(7, 4, 10, QLatin1Char('0'))
                                                               .arg(cae, QStringLiteral("20261231")));
        EXPECT_EQ(barras.toStdString(), esperado.toStdString());
        const QString qr = symbols.filter(QStringLiteral("QR-Code:")).value(0).mid(8);
        ASSERT_TRUE(qr.startsWith(QStringLiteral("https://www.afip.gob.ar/fe/qr/?p="))) << qr.toStdString();
        const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromBase64(qr.section(QStringLiteral("?p="), 1).toLatin1())).object();
        EXPECT_EQ(j.value(QStringLiteral("tipoCmp")).toInt(), c.codigo);
        EXPECT_EQ(j.value(QStringLiteral("ptoVta")).toInt(), 7);
        EXPECT_EQ(j.value(QStringLiteral("nroCmp")).toInt(), nro);
        EXPECT_EQ(j.value(QStringLiteral("codAut")).toVariant().toLongLong(), cae.toLongLong());
    }
    reports::ReportViewer::setPrintResponder({});
    hooks.issueDocument = emitir;
    setAfipServicios(antes);
    SessionSettings().ReportFolder = carpeta;
    exec(QStringLiteral("DELETE FROM vel_condicionivatipofactura WHERE (civCondIvaId, tpfTipoFacturaId) IN ((5, 3), (1, 5))"));
}

// Labels of an EAN-13, an EAN-8, a UPC-A, an alphanumeric, a leading-zero and a GTIN-14 code and
// of a product without one, on the three label sizes: each scans back in its own symbology as the
// code, and the same code is printed under the bars; a product without a barcode carries its own
// code.
TEST_F(Impresos, LabelsScanBackAsTheirProductsCode)
{
    const struct {
        int id;
        const char* barcode; // as stored; nullptr: none
        const char* symbol;  // what zbarimg reads
    } casos[] = {
        {7101, "7791234567898", "EAN-13:7791234567898"},
        {7102, "96385074", "EAN-8:96385074"},
        {7103, "036000291452", "UPC-A:036000291452"},
        {7104, "ABC-123", "CODE-128:ABC-123"},
        {7105, "0012345", "CODE-128:0012345"},
        {7106, "17791234567895", "CODE-128:17791234567895"},
        {7107, "7791234567890", "CODE-128:7791234567890"}, // 13 digits whose check digit is not theirs
        {7108, nullptr, "CODE-128:LB0008"},
        {7109, "00", "CODE-128:LB0009"},
    };
    QString xml = QStringLiteral("<ROOT>");
    QStringList esperados;
    for (const auto& c : casos) {
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, eprEstadoProductoId, "
                            "prdIva, prdOcultar, prdBarcode, prdPrecio) VALUES (?, 'LB', ?, ?, 1, 1, 1, 0, ?, 1234.5)"),
             {c.id, c.id - 7100, QStringLiteral("ETIQUETA %1").arg(c.id), c.barcode ? QVariant(QString::fromLatin1(c.barcode)) : QVariant()});
        xml += QStringLiteral("<File ProdID=\"%1\" />").arg(c.id);
        esperados << QString::fromLatin1(c.symbol);
    }
    xml += QStringLiteral("</ROOT>");
    std::sort(esperados.begin(), esperados.end());
    CallProcedureExecute(QStringLiteral("RptEtiquetasProductos"), {xml});
    for (const char* file : {"rptStockEtiquetasChicas.rpt", "rptStockEtiquetasMedianas.rpt", "rptStockEtiquetasGrande.rpt"}) {
        SCOPED_TRACE(file);
        const QString pdf = render(QString::fromLatin1(file), {});
        EXPECT_EQ(pdfSymbols(pdf).join(QLatin1Char(' ')).toStdString(), esperados.join(QLatin1Char(' ')).toStdString());
        // Under the bars, the code the bars carry.
        const QString t = pdfText(pdf);
        for (const auto& c : casos) {
            const QString code = QString::fromLatin1(c.symbol).section(QLatin1Char(':'), 1);
            EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("(^|\\s)") + QRegularExpression::escape(code) + QStringLiteral("(\\s|$)"))))
                << code.toStdString() << "\n" << t.toStdString();
        }
        EXPECT_FALSE(t.contains(QStringLiteral("77912345678908")));
    }
}

// The clerk's way: "Etiquetas" opened from the menu, two products found by their codes, small
// labels printed; the report window's document, written as PDF, scans back to both products.
TEST_F(Impresos, LabelsPrintedFromTheLabelWindowScanBack)
{
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, eprEstadoProductoId, "
                        "prdIva, prdOcultar, prdBarcode, prdPrecio) VALUES (7201, 'CL', 1, 'MARTILLO', 1, 1, 1, 0, '7790001000019', 10), "
                        "(7202, 'CL', 2, 'PINZA', 1, 1, 1, 0, NULL, 20)"));
    // The report window reads the branch's folder of the program folder: reportes1.
    QTemporaryDir programa;
    ASSERT_TRUE(QFile::link(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/reportes"), programa.filePath(QStringLiteral("reportes1"))));
    qv::setProgramFolder(programa.path());
    const QString carpeta = SessionSettings().ReportFolder;
    SessionSettings().ReportFolder = QStringLiteral("reportes1/");
    QString pdf;
    const bool opened = qvtest::driveMenu(QStringLiteral("mnStockInformeProductosEtiquetas"), [&](QWidget* f) {
        auto button = [f](const char* name) { return f->findChild<QAbstractButton*>(QString::fromLatin1(name)); };
        ASSERT_TRUE(button("optProd") && button("Command4") && button("Option1") && button("cmdImprimir"));
        button("optProd")->click();
        for (const char* code : {"CL1", "CL2"}) {
            auto* cod = f->findChild<QLineEdit*>(QStringLiteral("txtCod"));
            cod->clear();
            QTest::keyClicks(cod, QString::fromLatin1(code));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(cod, &out);
            auto* copias = f->findChild<QLineEdit*>(QStringLiteral("txtCantProd"));
            copias->clear();
            QTest::keyClicks(copias, QStringLiteral("1"));
            button("Command4")->click();
        }
        ASSERT_EQ(f->findChild<QTreeWidget*>(QStringLiteral("ListView1"))->topLevelItemCount(), 2);
        button("Option1")->click(); // "Chicas"
        WindowRegistry::instance().setModalRunner([&](QWidget* w) {
            QPointer<QWidget> guard(w);
            w->show();
            qvtest::settle();
            ASSERT_TRUE(guard) << "la ventana del informe se cerró: " << (s_messages->shown.empty() ? std::string() : s_messages->shown.back().text.toStdString());
            auto* rep = qobject_cast<frmAppShowReport*>(w);
            ASSERT_TRUE(rep && rep->document()) << "sin informe";
            pdf = m_dir.filePath(QStringLiteral("etiquetas-ventana.pdf"));
            rep->document()->writePdf(pdf);
            w->close();
        });
        button("cmdImprimir")->click();
        f->close();
    });
    qv::setProgramFolder(qEnvironmentVariable("QV_SOURCE_DIR"));
    SessionSettings().ReportFolder = carpeta;
    ASSERT_TRUE(opened);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdfSymbols(pdf).join(QLatin1Char(' ')).toStdString(), std::string("CODE-128:CL0002 EAN-13:7790001000019"));
    const QString t = pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("7790001000019")) && t.contains(QStringLiteral("MARTILLO"))) << t.toStdString();
}

} // namespace
