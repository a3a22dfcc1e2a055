// The server's table of refusals for the sales documents: each procedure that stores a document
// with lines refuses, storing nothing, a line (-35) or a header (-36) that does not add up, and
// stores the consistent call beside them. The invoice is the one the entry window writes (its
// texts and totals from the document object); the other documents are sent as their windows send
// them. The purchase documents have theirs in the purchasing tests.
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/modConect.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"

#include <QDate>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using qvtest::TestDb;

namespace {

qvtest::SalesLoadSetup s_setup;
qvtest::SalesLoadInvoice s_factura;
constexpr int kCliente = qvtest::SalesLoadInvoice::kCliente;

int cuenta(const char* tabla) { return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt(); }

// The first value of a line's element in the invoice's text, replaced.
QString conValor(QString xml, const char* elemento, const QString& valor)
{
    const QRegularExpression re(QStringLiteral("<%1><!\\[CDATA\\[[^\\]]*\\]\\]></%1>").arg(QLatin1String(elemento)));
    const QRegularExpressionMatch m = re.match(xml);
    if (m.hasMatch())
        xml.replace(m.capturedStart(), m.capturedLength(),
                    QStringLiteral("<%1><![CDATA[%2]]></%1>").arg(QLatin1String(elemento), valor));
    return xml;
}

struct Caso {
    const char* que;
    std::function<void(QVariantList&)> cambio;
    int codigo;
};

class ImportesDeVentas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        s_setup.loginPrefix = QStringLiteral("qvt_imp");
        qvtest::prepareSalesLoad(TestDb::admin(), s_setup, 1);
        s_factura = qvtest::salesLoadInvoice(s_setup, TestDb::socket());
    }
    void SetUp() override { puesto.open(qvtest::salesLoadSettings(s_setup, 1, TestDb::socket())); }

    int llamar(const char* proc, const QVariantList& a)
    {
        qv::Recordset rs = puesto.callRecordset(QLatin1String(proc), a);
        return rs.RecordCount() ? rs.at(0, 0).toInt() : 0;
    }
    // Each case changes the consistent call and is refused with its code, nothing stored in
    // `tabla`; then the consistent call is stored.
    int tabla(const char* proc, const QVariantList& base, const char* tablaDoc, std::initializer_list<Caso> casos)
    {
        const int antes = cuenta(tablaDoc);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.que);
            QVariantList a = base;
            c.cambio(a);
            EXPECT_EQ(llamar(proc, a), c.codigo);
        }
        EXPECT_EQ(cuenta(tablaDoc), antes);
        const int id = llamar(proc, base);
        EXPECT_GT(id, 0);
        return id;
    }
    qv::Connection puesto;
};

TEST_F(ImportesDeVentas, FacturaYNotaDeCredito)
{
    enum { Lineas = 2, Impuestos = 4, Cuotas = 14, Monto = 18, Exento, Impuesto, SubTotal, Total };
    const QVariantList factura = s_factura.argumentos(QStringLiteral("importes"));
    const QString lineas = factura[Lineas].toString();
    const auto linea = [&](const char* el, const char* v) {
        return [=](QVariantList& a) { a[Lineas] = conValor(lineas, el, QString::fromLatin1(v)); };
    };
    const auto suma = [](int i, double d) { return [=](QVariantList& a) { a[i] = a[i].toDouble() + d; }; };
    const int cuotas = cuenta("vel_cuotasventa"), stock = TestDb::scalar(QStringLiteral("SELECT SUM(stoCantidad) FROM vel_stock")).toInt();
    const int id = tabla("addVentaFacturaVenta", factura, "vel_facturaventa",
                         {{"un importe del doble", linea("SubTotal", "200"), -35},
                          {"un importe con IVA del doble", [&](QVariantList& a) {
                               a[Lineas] = conValor(conValor(lineas, "SubTotal", QStringLiteral("200")), "Total", QStringLiteral("242"));
                           }, -35},
                          {"un descuento del 100 %", linea("Dto", "100"), -35},
                          {"un descuento del 150 %", linea("Dto", "150"), -35},
                          {"un precio negativo", [&](QVariantList& a) {
                               QString x = conValor(lineas, "Precio", QStringLiteral("-100"));
                               x = conValor(conValor(x, "rfvPrecioSinIva", QStringLiteral("-100")), "SubTotal", QStringLiteral("-100"));
                               a[Lineas] = conValor(x, "Total", QStringLiteral("-121"));
                           }, -35},
                          {"un neto que no es el precio con descuento", linea("rfvPrecioSinIva", "90"), -35},
                          {"el monto no es la suma de los renglones", suma(Monto, 100), -36},
                          {"el gravado no es el de los renglones", [](QVariantList& a) {
                               a[SubTotal] = a[SubTotal].toDouble() + 100;
                               a[Total] = a[Total].toDouble() + 100;
                           }, -36},
                          {"el IVA no es la suma de sus filas", [](QVariantList& a) {
                               a[Impuesto] = a[Impuesto].toDouble() + 10;
                               a[Total] = a[Total].toDouble() + 10;
                           }, -36},
                          {"el total no es la suma de sus partes", suma(Total, 1), -36},
                          {"una cuota que no suma el total", [](QVariantList& a) {
                               a[Cuotas] = QStringLiteral("<ROOT><File  CuotaID =\"1\" FechaVto =\"20250410\" Monto =\"100\"/></ROOT>");
                           }, -36},
                          {"un IVA negativo", [](QVariantList& a) {
                               a[Impuestos] = QStringLiteral("<ROOT><File  pID=\"1\" pAlicuota=\"21\" pTotal=\"-105\" pBase=\"500\"/></ROOT>");
                               a[Impuesto] = -105;
                           }, -36}});
    // Nothing of the refused invoices: no instalment, no stock moved but the stored one's.
    EXPECT_EQ(cuenta("vel_cuotasventa"), cuotas + 1);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT SUM(stoCantidad) FROM vel_stock")).toInt(), stock - s_setup.productos.size());

    // A credit note of one unit of its first line, at the invoice's price.
    const int reng = TestDb::scalar(QStringLiteral("SELECT MIN(rfvRenglonFacVentaId) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"),
                                    {id}).toInt();
    const auto nota = [&](const char* dto, const char* precio, const char* sub, const char* total) {
        return QStringLiteral("<ROOT><File RengID=\"%1\" ProductoID=\"%2\" Cantidad=\"1\" Precio=\"%3\" Dto=\"%4\" Bon=\"0\" "
                              "PrecioUConDto=\"%3\" PrecioUConImp=\"121\" SubTotal=\"%5\" Total=\"%6\"/></ROOT>")
            .arg(reng)
            .arg(s_setup.productos.first())
            .arg(QString::fromLatin1(precio), QString::fromLatin1(dto), QString::fromLatin1(sub), QString::fromLatin1(total));
    };
    enum { NcLineas = 1, NcImpuestos, NcMonto = 6, NcExento, NcImpuesto, NcSubTotal, NcTotal };
    const QVariantList credito = {kCliente, nota("0", "100", "100", "121"),
                                  QStringLiteral("<ROOT><File pID=\"1\" pAlicuota=\"21\" pTotal=\"21\" pBase=\"100\"/></ROOT>"), 1, 1, 1,
                                  100.0, 0.0, 21.0, 100.0, 121.0, 0.0, QStringLiteral("devolución"), 1, QString()};
    const auto enNota = [&](QString x) { return [=](QVariantList& a) { a[NcLineas] = x; }; };
    const int nc = tabla("addVentaNotaCredito", credito, "vel_notacreditoventa",
                         {{"el doble de lo facturado", enNota(nota("0", "100", "200", "242")), -35},
                          {"un descuento del 100 %", enNota(nota("100", "100", "0", "0")), -35},
                          {"un precio negativo", enNota(nota("0", "-100", "-100", "-121")), -35},
                          {"el monto no es el del renglón", [](QVariantList& a) { a[NcMonto] = 200.0; }, -36},
                          {"el IVA no es el de sus filas", [](QVariantList& a) { a[NcImpuesto] = 10.0; a[NcTotal] = 110.0; }, -36},
                          {"el total no es la suma de sus partes", [](QVariantList& a) { a[NcTotal] = 131.0; }, -36}});
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT ncvTotal FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toDouble(), 121);
}

TEST_F(ImportesDeVentas, NotaDeDebito)
{
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QVariantList debito = {hoy, kCliente, 1, 1, qv::clsAppVentasNotaDeDebito::lineaXml(100, 0, 0, 0), QStringLiteral("gastos"),
                                 100, 0, 0, 100, 0, 100, 0, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>")};
    const auto lineaDe = [](double monto, double dto, double bon) {
        return [=](QVariantList& a) { a[4] = qv::clsAppVentasNotaDeDebito::lineaXml(monto, dto, bon, 0); };
    };
    const int cuotas = cuenta("vel_cuotasventa");
    tabla("addVentaNotaDebito", debito, "vel_notadebitoventa",
          {{"un descuento del 100 %", lineaDe(100, 100, 0), -35},
           {"una bonificación del 100 %", lineaDe(100, 0, 100), -35},
           {"un importe negativo", lineaDe(-100, 0, 0), -35},
           {"un subtotal que no es el del renglón", [](QVariantList& a) { a[9] = 50; }, -36},
           {"un total menor que el subtotal", [](QVariantList& a) { a[11] = 80; }, -36}});
    EXPECT_EQ(cuenta("vel_cuotasventa"), cuotas + 1);
}

// An order line and a note to be invoiced as the order window writes them: 2 x 100 at 21 %.
QString renglonPedido(const char* dto, const char* neto, const char* conImp, const char* sub, const char* total)
{
    return QStringLiteral("<ROOT><File ProductoID=\"98001\" Cantidad=\"2\" PrecioU=\"100\" Dto=\"%1\" Bon=\"0\" Rec=\"0\" PUCDto=\"%2\" "
                          "PUCImp=\"%3\" SubTotal=\"%4\" TOTAL=\"%5\" Comision=\"0\" idRengNP=\"0\" PrecioCompra=\"0\" monMonedasId=\"0\"/></ROOT>")
        .arg(QString::fromLatin1(dto), QString::fromLatin1(neto), QString::fromLatin1(conImp), QString::fromLatin1(sub),
             QString::fromLatin1(total));
}

TEST_F(ImportesDeVentas, NotaDePedidoYRemitoAFacturar)
{
    const auto con = [](int i, QString x) { return [=](QVariantList& a) { a[i] = x; }; };
    const auto importe = [](int i, double d) { return [=](QVariantList& a) { a[i] = d; }; };
    // The special order's "Dto." 150 and 100 on 2 x 100, as they were found; the header is the
    // sum of the line's amount and of its total with tax, as the order object adds them.
    enum { Lineas = 4, Monto = 6, Bonif, SubTotal };
    const QVariantList pedido = {1, 0, kCliente, QStringLiteral("20261230"), renglonPedido("0", "100", "121", "200", "242"),
                                 QStringLiteral("nota"), 242, 0, 200, 1, 1, 0, QString(), 0, 0, 0, 0, 0};
    const int orden = tabla("addVentaNotaPedido", pedido, "vel_ordenventa",
          {{"Dto. 150: un renglón de -100,00", con(Lineas, renglonPedido("150", "-50", "-60.5", "-100", "-121")), -35},
           {"Dto. 100: un renglón de 0,00", con(Lineas, renglonPedido("100", "0", "0", "0", "0")), -35},
           {"un importe que no es cantidad por precio", con(Lineas, renglonPedido("0", "100", "121", "2000", "2420")), -35},
           {"un total menor que el importe", con(Lineas, renglonPedido("0", "100", "121", "200", "100")), -35},
           {"un subtotal que no es la suma de los renglones", importe(SubTotal, 2000), -36},
           {"un total sin los impuestos de los renglones", importe(Monto, 200), -36},
           {"un total que no es la suma de los renglones", importe(Monto, 2420), -36},
           {"una bonificación del 100 %", importe(Bonif, 100), -36},
           {"un subtotal negativo sobre ningún renglón", [&](QVariantList& a) {
                a[Lineas] = QStringLiteral("<ROOT></ROOT>");
                a[SubTotal] = -0.01;
                a[Monto] = 0;
            }, -36}});
    EXPECT_EQ(cuenta("vel_renglonordventa"), 1);
    // Its edit: a header that does not add up leaves the stored order as it was.
    const auto editar = [&](double monto, double sub) {
        return llamar("updateVentaNotaPedido", {orden, renglonPedido("10", "90", "108.9", "180", "217.8"), monto, 0, sub,
                                                QStringLiteral("nota"), 0, QString(), 1, 0});
    };
    EXPECT_EQ(editar(242, 200), -36);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT SUM(rovSubTotal) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {orden})
                  .toDouble(), 200);
    EXPECT_EQ(editar(217.8, 180), orden);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT odvMonto FROM vel_ordenventa WHERE odvOrdenVentaId = ?"), {orden}).toDouble(), 217.8);

    const QVariantList remito = {1, 0, kCliente, QStringLiteral("20261230"), renglonPedido("10", "90", "108.9", "180", "217.8"),
                                 QStringLiteral("nota"), 180, 0, 180, 1, 1, 0, QString(), 0, 0, 1, 1};
    const int remitos = cuenta("vel_renglonremventa");
    tabla("addVentaRemitoFacturar", remito, "vel_remitoventa",
          {{"Dto. 150", con(4, renglonPedido("150", "-50", "-60.5", "-100", "-121")), -35},
           {"un importe sin su descuento", con(4, renglonPedido("10", "90", "108.9", "200", "242")), -35}});
    EXPECT_EQ(cuenta("vel_renglonremventa"), remitos + 1);
}

// A quote line and a switchboard job line as their windows write them (a line that states its VAT).
QString renglonConIva(const char* ident, const char* cant, const char* pu, const char* dto, const char* neto, const char* alic,
                      const char* sub, const char* iva, const char* total)
{
    // The VAT of one unit and the price with it, as the windows state them beside the net price.
    const qv::Currency n = qv::Currency::fromString(QLatin1String(neto));
    const qv::Currency u = qv::percentOf(n, qv::Currency::fromString(QLatin1String(alic)));
    const QString unidad = QStringLiteral("ImpIva=\"%1\" PrecioUConIva=\"%2\"")
                               .arg(qv::formatNumber(u, 2, false).replace(QLatin1Char(','), QLatin1Char('.')),
                                    qv::formatNumber(n + u, 2, false).replace(QLatin1Char(','), QLatin1Char('.')));
    return QStringLiteral("<ROOT><File ProductoID=\"98001\" %1=\"1\" Cantidad=\"%2\" PrecioU=\"%3\" Dto=\"%4\" Rec=\"0\" "
                          "PrecioConDto=\"%5\" IVA=\"%6\" %7 STotalSinIVA=\"%8\" TotalIva=\"%9\" "
                          "TOTAL=\"%10\" PrecioCompra=\"0\"/></ROOT>")
        .arg(QLatin1String(ident), QLatin1String(cant), QLatin1String(pu), QLatin1String(dto), QLatin1String(neto),
             QLatin1String(alic), unidad, QLatin1String(sub), QLatin1String(iva))
        .arg(QLatin1String(total));
}

TEST_F(ImportesDeVentas, PresupuestoYTablero)
{
    const auto con = [](int i, QVariant v) { return [=](QVariantList& a) { a[i] = v; }; };
    // 3 x 101,19 at 10,5 %: 303,57 + 31,87.
    const QString bueno = renglonConIva("NroRec", "3", "101.19", "0", "101.19", "10.5", "303.57", "31.87", "335.44");
    const QVariantList presupuesto = {QString::number(kCliente), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                      QStringLiteral("20261230"), QStringLiteral("nota"), 303.57, 0, 303.57, 31.87, 335.44, 0, 1, 1,
                                      bueno, QString(), QString(), 0, 0, 0, 0};
    tabla("addPresupuesto", presupuesto, "vel_presupuesto",
          {{"un IVA que no es su alícuota", con(12, renglonConIva("NroRec", "3", "101.19", "0", "101.19", "21", "303.57", "31.87", "335.44")), -35},
           {"un subtotal que no es cantidad por precio", con(12, renglonConIva("NroRec", "3", "101.19", "0", "101.19", "10.5", "300", "31.5", "331.5")), -35},
           {"un descuento del 100 %", con(12, renglonConIva("NroRec", "3", "101.19", "100", "0", "10.5", "0", "0", "0")), -35},
           {"un total que no es la suma de sus partes", con(8, 400.0), -36},
           {"un subtotal que no es el de los renglones", [](QVariantList& a) { a[4] = 300.0; a[6] = 300.0; a[8] = 331.87; }, -36}});

    // 2,5 m x 11,05 at 21 %: the line's amount is to the cent, 27,63 (27,625 is refused below).
    const QString tablero = renglonConIva("NroRec", "2.5", "11.05", "0", "11.05", "21", "27.63", "5.8", "33.43");
    const QVariantList trabajo = {kCliente, QStringLiteral("20261230"), QStringLiteral("nota"), 27.63, 0, 100, 5.8, 33.43, 1, 1, 1,
                                  tablero, QStringLiteral("<ROOT><File torDesc=\"Mano de obra\" torImporte=\"100\"/></ROOT>"),
                                  QStringLiteral("Tablero")};
    tabla("addTableroPresupuesto", trabajo, "vel_tablero",
          {{"un importe del doble", con(11, renglonConIva("NroRec", "2.5", "11.05", "0", "11.05", "21", "55.25", "11.6", "66.85")), -35},
           {"un importe sin redondear al centavo", con(11, renglonConIva("NroRec", "2.5", "11.05", "0", "11.05", "21", "27.625", "5.8", "33.425")), -35},
           {"el total antes de la bonificación", [](QVariantList& a) { a[4] = 10.0; a[6] = 5.22; a[7] = 33.43; }, -36},
           {"un descuento del 150 %", con(11, renglonConIva("NroRec", "2.5", "11.05", "150", "-5.53", "21", "-13.81", "-2.9", "-16.71")), -35},
           {"el neto no es la suma de los renglones", con(3, 55.25), -36},
           {"los otros gastos no son los suyos", con(5, 50.0), -36},
           {"el total no es neto más IVA", con(7, 50.0), -36}});
}

} // namespace
