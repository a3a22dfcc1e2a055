// The amount sweep of the documents priced in a chain: sales orders (new and edited, and those
// made on the server from a workbook or a mobile-module file), notes to be invoiced (new and
// edited) and sales credit notes. Each consistent call is what the business object sends.
#include "Barrido.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/RenglonCadena.h"
#include "core/Session.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/invoices/ImpuestosProducto.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;
using qvsweep::Barrido;
using qvsweep::Clase;
using qvsweep::Importe;

namespace {

// Initialising this constant makes the call during static initialisation, before gtest runs a
// test. Five of the procedures are swept with barrer below; the workbook and mobile ones state no
// amounts, so a table of refused cases covers them instead. A sweep added here needs its procedure
// named in the list too.
const bool registrado = qvsweep::registrarBarridos({"addVentaNotaPedido", "updateVentaNotaPedido", "addVentaNotaPedidoExcel",
                                                    "addVentaNotaPedidoMovil", "addVentaRemitoFacturar",
                                                    "updVentaRemitoFacturar", "addVentaNotaCredito"});

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Goes through the admin connection, apart from the login that SetUp opens for the calls under
// test.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
QString txt(Currency c) { return c.toString(); }

// Turns the rates of a product for a document type from doubles into Currency, the type the chain
// functions take. The list keeps the order of alicuotasProducto.
QList<Currency> tasas(int prod, int tipo)
{
    QList<Currency> r;
    for (double a : alicuotasProducto(prod, tipo)) r << Currency::fromDouble(a);
    return r;
}

// Holds only what a clerk would type. The derived figures are worked out in lineasCadena, so a
// line can't state a net or a total that disagrees with its price. A percentage given as {} is
// zero.
struct Linea {
    int prod;
    Currency cant, precio, dto, bon, rec;
};

// The lines text the order object and the note to be invoiced send (OrderLinesXml), each line's
// figures those of the chain, and the sums of its amounts and totals.
QString lineasCadena(const QList<Linea>& lineas, int tipo, Currency* sub, Currency* total)
{
    // Both output pointers are written without a check, so neither may be null. They are cleared
    // before the loop, and whatever the caller left in them doesn't reach the sums.
    QString xml = QStringLiteral("<ROOT>");
    *sub = *total = Currency();
    for (const Linea& l : lineas) {
        // The unit net is rounded to cents before it is multiplied: 100 less 10 % is 90, less 5 %
        // is 85,50, plus 5 % is 89,775, hence 89,78, and 3 of them make 269,34. Rounding only at
        // the end would give 269,33 and the sums would no longer match.
        const RenglonCadena::Renglon r = RenglonCadena::conRecargo(l.cant, l.precio, l.dto, l.bon, l.rec, tasas(l.prod, tipo));
        *sub += r.subTotal;
        *total += r.total;
        // The product fills %1 alone, then one call fills %2 to %10 with nine strings, the most
        // that overload takes. A further value needs another arg call, and the strings must stay
        // in the order of the markers. The elements with a literal value are the same for every
        // line and aren't swept.
        xml += QStringLiteral("<File><ProductoID>%1</ProductoID><Cantidad>%2</Cantidad><PrecioU>%3</PrecioU><PUCImp>%4</PUCImp>"
                              "<Dto>%5</Dto><Bon>%6</Bon><Rec>%7</Rec><PUCDto>%8</PUCDto><SubTotal>%9</SubTotal>"
                              "<TOTAL>%10</TOTAL><Comision>0</Comision><idRengNP>0</idRengNP><PrecioCompra>50</PrecioCompra>"
                              "<RentDeseada>10</RentDeseada><pofpOfertaProductoId>0</pofpOfertaProductoId>"
                              "<monMonedasId>0</monMonedasId></File>")
                   .arg(l.prod)
                   .arg(txt(l.cant), txt(l.precio), txt(r.netoConImpuestos), txt(l.dto), txt(l.bon), txt(l.rec), txt(r.neto),
                        txt(r.subTotal), txt(r.total));
    }
    // With no lines the result is an empty ROOT element and both sums stay at zero.
    return xml + QStringLiteral("</ROOT>");
}

// Every figure a chain line states, and its price and percentages, for `n` lines.
QList<Importe> importesCadena(int argXml, int n)
{
    // The paths must exist in the text at position argXml, so n may not exceed the lines written
    // there; the callers pass 2 for the two of kLineas.
    QList<Importe> r;
    for (int i = 0; i < n; ++i) {
        // The index in a path counts from 0: the second line's total is File[1]/TOTAL.
        const QString f = QStringLiteral("File[%1]/").arg(i);
        // The same text serves as the label shown for a failure and as the path inside the
        // argument. The class tells the sweep what sort of figure it moves: the typed price is a
        // Precio, the derived figures are Importe. The quantity is left to a variant of the order
        // test.
        r << Importe{f + QStringLiteral("PrecioU"), argXml, f + QStringLiteral("PrecioU"), Clase::Precio}
          << Importe{f + QStringLiteral("PUCDto"), argXml, f + QStringLiteral("PUCDto"), Clase::Importe}
          << Importe{f + QStringLiteral("PUCImp"), argXml, f + QStringLiteral("PUCImp"), Clase::Importe}
          << Importe{f + QStringLiteral("SubTotal"), argXml, f + QStringLiteral("SubTotal"), Clase::Importe}
          << Importe{f + QStringLiteral("TOTAL"), argXml, f + QStringLiteral("TOTAL"), Clase::Importe};
    }
    // The first line's discount and bonus move its net price by a cent at 0,01.
    r << Importe{QStringLiteral("File[0]/Dto"), argXml, QStringLiteral("File[0]/Dto"), Clase::Porcentaje}
      << Importe{QStringLiteral("File[0]/Bon"), argXml, QStringLiteral("File[0]/Bon"), Clase::Porcentaje};
    // The second line's percentages are left out because so small a move doesn't show there: 33,33
    // less 0,01 % is 33,3267, which still rounds to 33,33.
    return r;
}

// A change of one place of the lines text.
qvsweep::Variante enTexto(const QString& nombre, int arg, const QString& ruta, const QString& valor)
{
    // The lambda runs after this function has returned, so it captures by value; capturing the
    // reference parameters by reference would leave them dangling. One path changes and the other
    // figures stay, which is what makes the call inconsistent.
    return {nombre, [=](QVariantList& a) { a[arg] = qvsweep::conValor(a[arg].toString(), ruta, valor); }};
}
qvsweep::Variante enArgumento(const QString& nombre, int arg, const QVariant& valor)
{
    // Replaces the whole argument, whatever type it held. The position must exist in the list,
    // since operator[] doesn't extend it.
    return {nombre, [=](QVariantList& a) { a[arg] = valor; }};
}

// 3 x 100 less 10 %, less 5 %, plus 5 %, and a cable of 2,5 m at 33,33: 269,34 + 83,33.
const QList<Linea> kLineas = {{1, C("3"), C("100"), C("10"), C("5"), C("5")}, {2, C("2.5"), C("33.33"), {}, {}, {}}};

// The database is prepared once for the suite, and the rows one test stores are still there for
// the next. Checks therefore compare counts before and after a call, or look a document up by its
// id, and don't expect empty tables.
class BarridoPedidos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The reset comes first, as the login and the rows below have to be put into the fresh
        // database.
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_sw_ped"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        // Customer 72 is the one that the calls in these tests name, and the credit note's invoice
        // is also his.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit) VALUES "
                            "(72, 'BARRIDO SA', 1, 80, 2, 1, 2, 1, 1, 3, '20-27272727-2')"));
        // Prices for the orders that send only a code and a quantity. The other tests state their
        // own price, which for these two products is the same 100 and 33,33.
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 2, 33.33, 10)"));
    }
    // The login is opened again for each test, while the data stays that of the suite.
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_sw_ped"), QStringLiteral("clave")); }

    // addVentaNotaPedido's arguments as clsAppVentasNotaPedido::addNotaPedido sends them.
    static QVariantList pedido(const QString& xml, Currency sub, Currency total, Currency bonif)
    {
        // The tests address these values by position: the lines text is 4, the total 6, the bonus
        // 7 and the subtotal 8. The parameters of this function come in another order (sub, total,
        // bonif), so a swap here would still compile and send the amounts crossed.
        return {2, 2, 72, QStringLiteral("20261230"), xml, QStringLiteral("barrido"), QVariant::fromValue(total),
                QVariant::fromValue(bonif), QVariant::fromValue(sub), 1, 1, 0, QString(), 0, 0, 0, 0, 0};
    }
};

TEST_F(BarridoPedidos, SalesOrder)
{
    Currency sub, total;
    const QString xml = lineasCadena(kLineas, 1, &sub, &total);
    // Pins the sum of the two lines, 269,34 + 83,33, before anything is sent. If the chain changes
    // its rounding the test stops here, with a clearer message than a refused call would give.
    ASSERT_EQ(sub, C("352.67"));
    Barrido b;
    b.procedimiento = QStringLiteral("addVentaNotaPedido");
    // The total goes in whole although the bonus is 10: the consistent call states both side by
    // side, without taking one from the other.
    b.argumentos = pedido(xml, sub, total, C("10"));
    b.tablas = {QStringLiteral("vel_ordenventa"), QStringLiteral("vel_renglonordventa")};
    b.importes = importesCadena(4, 2);
    // An Importe given only a position stands for the argument itself and not for a path inside a
    // text. The bonus at 7 isn't among the moved amounts; the variants below try its limits.
    b.importes << Importe{QStringLiteral("podvMonto"), 6} << Importe{QStringLiteral("podvSubTotal"), 8};
    // These are changes the cent-by-cent moves don't produce: percentages out of range, a zero
    // quantity and amounts wrong by a whole factor. Each starts from the consistent call and
    // alters one argument.
    b.variantes = {
        // The bonus is kept beside the total: a total stated after it, or a bonus of 100 % or below 0.
        enArgumento(QStringLiteral("total después de la bonificación"), 6, QVariant::fromValue(total - total * C("0.1"))),
        enArgumento(QStringLiteral("bonificación del 100 %"), 7, QVariant::fromValue(C("100"))),
        enArgumento(QStringLiteral("bonificación negativa"), 7, QVariant::fromValue(C("-1"))),
        enTexto(QStringLiteral("recargo negativo"), 4, QStringLiteral("File[0]/Rec"), QStringLiteral("-5")),
        enTexto(QStringLiteral("descuento del -50 %"), 4, QStringLiteral("File[1]/Dto"), QStringLiteral("-50")),
        // The cases: 1000 x 1,00 stated at 1.014, 2 x 100 with a total of 24.200.
        enTexto(QStringLiteral("1000 x 1,00 a 1.014"), 4, QStringLiteral("File[0]/SubTotal"), QStringLiteral("1014")),
        enTexto(QStringLiteral("TOTAL de 24.200"), 4, QStringLiteral("File[1]/TOTAL"), QStringLiteral("24200")),
        enTexto(QStringLiteral("cantidad 0"), 4, QStringLiteral("File[1]/Cantidad"), QStringLiteral("0")),
    };
    qvsweep::barrer(b);
}

TEST_F(BarridoPedidos, EditedSalesOrder)
{
    Currency sub, total;
    const QString xml = lineasCadena(kLineas, 1, &sub, &total);
    const QVariantList alta = pedido(xml, sub, total, {});
    // The order to edit is made by the real procedure, whose first row and column carry the new
    // id.
    const int id = MainConnection().callRecordset(QStringLiteral("addVentaNotaPedido"), alta).at(0, 0).toInt();
    // An id of 0 or less means there is no order to edit, and going on would sweep refusals caused
    // by the missing order and not by the amounts.
    ASSERT_GT(id, 0);
    Barrido b;
    b.procedimiento = QStringLiteral("updateVentaNotaPedido");
    // As clsAppVentasNotaPedido::updateNotaPedido sends it; each stored edit writes a log row.
    b.argumentos = {id, xml, QVariant::fromValue(total), QVariant::fromValue(Currency()), QVariant::fromValue(sub),
                    QStringLiteral("barrido"), 0, QStringLiteral("editado"), 1, 0};
    // The log is listed because an edit adds no row to vel_ordenventa itself.
    b.tablas = {QStringLiteral("vel_ordenventalog"), QStringLiteral("vel_renglonordventa")};
    // The id takes position 0 here, so the lines text is at 1, not at 4 as in the new order; the
    // total is at 2, the bonus at 3 and the subtotal at 4.
    b.importes = importesCadena(1, 2);
    b.importes << Importe{QStringLiteral("odvMonto"), 2} << Importe{QStringLiteral("odvSubTotal"), 4};
    b.variantes = {enArgumento(QStringLiteral("bonificación del 100 %"), 3, QVariant::fromValue(C("100")))};
    qvsweep::barrer(b);
}

// The orders made on the server from a workbook block or a mobile-module file state no amount
// (the server prices each code from the list): a discount of 100 % or below 0, a quantity below
// 0 or (the workbook's) a bonus of 100 % or below 0 is refused and nothing is stored; the
// consistent call stores the order with the chain's figures.
TEST_F(BarridoPedidos, OrdersMadeOnTheServerFromCodes)
{
    // One connection is kept for the whole test, as @qvId and @qvTexto are MySQL session
    // variables: the SELECT that reads them has to run on the session that ran the CALL.
    Connection& c = MainConnection();
    auto fila = [](const char* cant, const char* dto) {
        return QStringLiteral("<File><CodProd>ZZ0001</CodProd><Cantidad>%1</Cantidad><Dto>%2</Dto></File>")
            .arg(QLatin1String(cant), QLatin1String(dto));
    };
    // Returns the id the procedure leaves in its output variable: above 0 for a stored order,
    // below 0 for a refused one.
    auto excel = [&](const QString& filas, const char* bonif) {
        c.query(QStringLiteral("CALL addVentaNotaPedidoExcel(2, 2, 72, '20261230', ?, 'barrido', 0, ?, 0, 1, @qvId)"),
                {QStringLiteral("<ROOT>") + filas + QStringLiteral("</ROOT>"), QString::fromLatin1(bonif)});
        return c.query(QStringLiteral("SELECT @qvId")).at(0, 0).toInt();
    };
    // The outcome comes back as text: the digits of an id when the order is stored, a message when
    // it is refused. This call has no bonus argument.
    auto movil = [&](const QString& filas) {
        c.query(QStringLiteral("CALL addVentaNotaPedidoMovil(72, ?, 'barrido.txt', @qvTexto)"),
                {QStringLiteral("<ROOT>") + filas + QStringLiteral("</ROOT>")});
        return c.query(QStringLiteral("SELECT @qvTexto")).at(0, 0).toString();
    };
    auto cuentas = [] {
        // Packs two counts into one number so that a single comparison covers both tables: 3
        // orders with 7 lines give 300007. The two parts stay apart while there are fewer than
        // 100000 lines.
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM vel_ordenventa) * 100000 + (SELECT COUNT(*) FROM vel_renglonordventa)"))
            .toLongLong();
    };
    const int id = excel(fila("3", "10"), "0");
    ASSERT_GT(id, 0);
    // 3 at the list price of 100 less 10 % is 270. The order has one line, so the scalar has one
    // row to read.
    EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT rovSubTotal FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {id})),
              C("270"));
    bool numero = false;
    // The conversion fails on a text that isn't wholly a number, so the flag tells an id from an
    // error message.
    movil(fila("3", "10")).toInt(&numero);
    EXPECT_TRUE(numero);
    // Each case breaks a single figure and keeps the others valid, so a refusal can only be put
    // down to that figure.
    const struct { const char *que, *cant, *dto, *bonif; } casos[] = {
        {"descuento del 100 %", "3", "100", "0"}, {"descuento negativo", "3", "-1", "0"}, {"cantidad negativa", "-3", "0", "0"},
        {"bonificación del 100 %", "3", "0", "100"}, {"bonificación negativa", "3", "0", "-1"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        // Counted afresh for each case, so a case that wrongly stores something doesn't make the
        // following ones fail too.
        const long long antes = cuentas();
        EXPECT_LT(excel(fila(k.cant, k.dto), k.bonif), 0);
        // The two cases with a bonus are skipped for the mobile file, which can't state one;
        // without it their lines are valid and the order would be stored.
        if (QLatin1String(k.bonif) == QLatin1String("0")) {
            const QString dicho = movil(fila(k.cant, k.dto));
            EXPECT_TRUE(dicho.startsWith(QStringLiteral("Error al procesar el archivo"))) << dicho.toStdString();
        }
        // One check after both calls: neither the workbook nor the mobile attempt may leave an
        // order or a line behind.
        EXPECT_EQ(cuentas(), antes);
    }
}

// addVentaRemitoFacturar's arguments as clsAppVentasRemitoFacturar::addRemitoFacturar sends them.
QVariantList remito(const QString& xml, Currency sub, Currency total, int tipo)
{
    // Up to position 8 the order is that of pedido: text at 4, total at 6, bonus at 7 (zero here)
    // and subtotal at 8. The document type goes last.
    return {2, 2, 72, QStringLiteral("20261230"), xml, QStringLiteral("barrido"), QVariant::fromValue(total),
            QVariant::fromValue(Currency()), QVariant::fromValue(sub), 1, 1, 0, QString(), 0, 0, 1, tipo};
}

TEST_F(BarridoPedidos, NoteToBeInvoiced)
{
    for (int tipo : {1, 3}) { // priced with the taxes of an A; a C with none
        SCOPED_TRACE(tipo);
        Currency sub, total;
        // The lines are priced for the same type that the call states, otherwise the consistent
        // call would already disagree with its taxes.
        const QString xml = lineasCadena(kLineas, tipo == 1 ? 1 : 3, &sub, &total);
        Barrido b;
        b.procedimiento = QStringLiteral("addVentaRemitoFacturar");
        b.argumentos = remito(xml, sub, total, tipo);
        b.tablas = {QStringLiteral("vel_remitoventa"), QStringLiteral("vel_renglonremventa"), QStringLiteral("vel_stockmovimientos")};
        b.importes = importesCadena(4, 2);
        // For type 3 the two header amounts aren't moved cent by cent; there only the variants
        // below change them.
        if (tipo == 1) b.importes << Importe{QStringLiteral("podvMonto"), 6} << Importe{QStringLiteral("podvSubTotal"), 8};
        b.variantes = {
            // The header of 55.555 / 99.999 over lines of 180, and a bonus of 100 %.
            enArgumento(QStringLiteral("cabecera 55.555 / 99.999"), 8, QVariant::fromValue(C("55555"))),
            enArgumento(QStringLiteral("total 99.999"), 6, QVariant::fromValue(C("99999"))),
            enArgumento(QStringLiteral("bonificación del 100 %"), 7, QVariant::fromValue(C("100"))),
            enTexto(QStringLiteral("recargo negativo"), 4, QStringLiteral("File[0]/Rec"), QStringLiteral("-5")),
        };
        qvsweep::barrer(b);
    }
}

TEST_F(BarridoPedidos, EditedNoteToBeInvoiced)
{
    Currency sub, total;
    const QString xml = lineasCadena(kLineas, 1, &sub, &total);
    // The note is made first with the same figures, so the consistent edit below states exactly
    // what is already stored.
    const int id = MainConnection().callRecordset(QStringLiteral("addVentaRemitoFacturar"), remito(xml, sub, total, 1)).at(0, 0).toInt();
    ASSERT_GT(id, 0);
    QVariantList args = remito(xml, sub, total, 1);
    // The order of the two prepends matters: the id goes in last and ends at position 0, with the
    // empty text at 1. Everything from remito moves up by two, so the lines text is at 6, the
    // total at 8 and the subtotal at 10.
    args.prepend(QStringLiteral("<ROOT></ROOT>"));
    args.prepend(id);
    Barrido b;
    b.procedimiento = QStringLiteral("updVentaRemitoFacturar");
    b.argumentos = args;
    // Each stored edit returns the goods and takes them out again: journal rows.
    b.tablas = {QStringLiteral("vel_stockmovimientos"), QStringLiteral("vel_renglonremventa")};
    b.importes = importesCadena(6, 2);
    b.importes << Importe{QStringLiteral("podvMonto"), 8} << Importe{QStringLiteral("podvSubTotal"), 10};
    qvsweep::barrer(b);
}

// A credit note of letter A crediting 2 of 10 units invoiced at 100 (VAT 21 %): its line states
// the net price 100 (121 with taxes), the amount 200 and the total 242; one tax row of 42 on 200.
TEST_F(BarridoPedidos, SalesCreditNote)
{
    // The invoice goes in before its line, which names it by 7200. Both ids are fixed, because the
    // credit note's line has to state 72001 as the one it credits.
    exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtDepositoId, "
                        "fvtAnulada, fvtTipoAcopio, sucSucursalId) VALUES (7200, 72, CURDATE(), 1, 1, 0, 0, 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                        "rfvPrecioUnitario, rfvPRECIODTOBONIVA, rfvSubTotal, rfvTotal) VALUES (72001, 7200, 1, 10, 100, 100, 1000, 1210)"));
    // The figures sent come from the chain and are first checked against the amounts worked by
    // hand: 2 x 100 = 200, and 2 x 121 = 242.
    const RenglonCadena::Renglon r = RenglonCadena::notaCredito(C("2"), C("100"), {}, {}, tasas(1, 1), true);
    ASSERT_EQ(r.total, C("242"));
    ASSERT_EQ(r.subTotal, C("200"));
    auto cd = [](const QString& t) { return QStringLiteral("<![CDATA[") + t + QStringLiteral("]]>"); };
    // There are thirteen markers and the string overload takes nine at most, so the values go in
    // two calls: the first fills %1 to %9, the second the remaining %10 to %13.
    const QString lineas =
        QStringLiteral("<ROOT><File><RengID>%1</RengID><ProductoID>%2</ProductoID><Cantidad>%3</Cantidad><Precio>%4</Precio>"
                       "<Comision>%5</Comision><Dto>%6</Dto><Bon>%7</Bon><Impuestos>%8</Impuestos><PrecioUConDto>%9</PrecioUConDto>"
                       "<PrecioUConImp>%10</PrecioUConImp><SubTotal>%11</SubTotal><Total>%12</Total><MotivoId>%13</MotivoId>"
                       "</File></ROOT>")
            .arg(cd(QStringLiteral("72001")), cd(QStringLiteral("1")), cd(QStringLiteral("2")), cd(QStringLiteral("100")),
                 cd(QStringLiteral("0")), cd(QStringLiteral("0")), cd(QStringLiteral("0")), cd(QString()), cd(txt(r.neto)))
            .arg(cd(txt(r.netoConImpuestos)), cd(txt(r.subTotal)), cd(txt(r.total)), cd(QStringLiteral("1")));
    // The tax row has to agree with the line and the header: 21 % of 200 is 42.
    const QString impuestos = QStringLiteral("<ROOT><File  pID=\"1\" pAlicuota=\"21\" pTotal=\"42\" pBase=\"200\"/></ROOT>");
    auto m = [](const char* t) { return QVariant::fromValue(C(t)); };
    Barrido b;
    b.procedimiento = QStringLiteral("addVentaNotaCredito");
    // As clsAppVentasNotaDeCredito::addNotaCredito sends it.
    b.argumentos = {72, lineas, impuestos, 2, 1, 1, m("200"), m("0"), m("42"), m("200"), m("242"), m("0"), QString(), 1, QString()};
    b.tablas = {QStringLiteral("vel_notacreditoventa"), QStringLiteral("vel_renglonnotacredito"),
                QStringLiteral("vel_notacreditoimpuesto")};
    // The header positions are those of the list above, 6 to 11. The quantity isn't moved here;
    // the variant of 11 units tries it against the 10 invoiced.
    b.importes = {
        {QStringLiteral("Precio"), 1, QStringLiteral("File[0]/Precio"), Clase::Precio},
        {QStringLiteral("Dto"), 1, QStringLiteral("File[0]/Dto"), Clase::Porcentaje},
        {QStringLiteral("Bon"), 1, QStringLiteral("File[0]/Bon"), Clase::Porcentaje},
        {QStringLiteral("PrecioUConDto"), 1, QStringLiteral("File[0]/PrecioUConDto"), Clase::Importe},
        {QStringLiteral("PrecioUConImp"), 1, QStringLiteral("File[0]/PrecioUConImp"), Clase::Importe},
        {QStringLiteral("SubTotal"), 1, QStringLiteral("File[0]/SubTotal"), Clase::Importe},
        {QStringLiteral("Total"), 1, QStringLiteral("File[0]/Total"), Clase::Importe},
        {QStringLiteral("impuesto: base"), 2, QStringLiteral("File[0]/pBase"), Clase::Importe},
        {QStringLiteral("impuesto: total"), 2, QStringLiteral("File[0]/pTotal"), Clase::Importe},
        {QStringLiteral("pncvMonto"), 6},
        {QStringLiteral("pncvExento"), 7},
        {QStringLiteral("pncvImpuesto"), 8},
        {QStringLiteral("pncvSubTotal"), 9},
        {QStringLiteral("pncvTotal"), 10},
        {QStringLiteral("pncvCargosFijos"), 11},
    };
    // The first case: one unit of that line credited at 1.000, every figure the chain's
    // own for that price (1.210): above what was invoiced. And more units than are left.
    const RenglonCadena::Renglon mil = RenglonCadena::notaCredito(C("1"), C("1000"), {}, {}, tasas(1, 1), true);
    // The first variant is consistent in itself, so arithmetic alone can't refuse it: only the
    // comparison with the invoiced line can. The figures of mil are worked out beforehand and
    // copied into the lambda.
    b.variantes = {
        {QStringLiteral("un renglón a 1.000 sobre uno facturado a 100"),
         [=](QVariantList& a) {
             QString x = a[1].toString();
             // The first entry spells out its pair type so that the type of the list can be
             // deduced from it. Each pass works on the text left by the one before, so all six
             // values end up in it.
             for (const auto& [ruta, valor] : {std::pair<const char*, QString>{"File[0]/Cantidad", QStringLiteral("1")},
                                               {"File[0]/Precio", QStringLiteral("1000")},
                                               {"File[0]/PrecioUConDto", txt(mil.neto)},
                                               {"File[0]/PrecioUConImp", txt(mil.netoConImpuestos)},
                                               {"File[0]/SubTotal", txt(mil.subTotal)},
                                               {"File[0]/Total", txt(mil.total)}})
                 x = qvsweep::conValor(x, QLatin1String(ruta), valor);
             a[1] = x;
             a[2] = QStringLiteral("<ROOT><File pID=\"1\" pAlicuota=\"21\" pTotal=\"210\" pBase=\"1000\"/></ROOT>");
             // The tax row and the header follow the line, 1000 + 210 = 1210. Leaving one of them
             // at the old figure would get the call refused for the mismatch and prove nothing
             // about the price.
             a[6] = a[9] = QVariant::fromValue(C("1000"));
             a[8] = QVariant::fromValue(C("210"));
             a[10] = QVariant::fromValue(C("1210"));
         }},
        enTexto(QStringLiteral("11 unidades de las 10 facturadas"), 1, QStringLiteral("File[0]/Cantidad"), QStringLiteral("11")),
        enArgumento(QStringLiteral("sin fila de impuesto"), 2, QStringLiteral("<ROOT></ROOT>")),
    };
    qvsweep::barrer(b);
}

} // namespace
