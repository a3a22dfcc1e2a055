// The amount sweep of the sales invoice (new and edited) and the sales debit note: each call is
// what the business object sends for a document the server stores, then every amount moved.
#include "Barrido.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/RenglonCadena.h"
#include "core/RenglonFactura.h"
#include "core/modConect.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QDate>
#include <functional>
#include <QListWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qv;
using qvsweep::Clase;
using qvsweep::Importe;
using qvtest::TestDb;

namespace {

// Evaluated during static initialisation, ahead of the tests. The four names are the procedures
// handed to barrer below, and the list has to follow when a sweep is added or dropped.
const bool registrado =
    qvsweep::registrarBarridos({"addVentaFacturaVenta", "updateVentaFactura", "addVentaNotaDebito", "addVentaAcopioSinFactura"});

void exec(const QString& sql) { TestDb::admin().executeStatement(sql); }

// Unlike a suite prepared once, this fixture rebuilds the database for each test, so a test may
// use fixed ids and count on the stock below being whole. The price is a slower run.
class BarridoVentas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_barrido"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_barrido"), QStringLiteral("clave"));
        // The settings are shared by the whole process. They are copied before the two changes
        // below and put back in TearDown, so a test that runs afterwards doesn't inherit them.
        saved = SessionSettings();
        // The expected figures, such as 89,78 and 269,34, are in cents and hold only with two
        // decimals.
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MONTO_MIN_PERCEP = Currency();
        // Customer 1 buys as a registered VAT payer (letter A); product 1 carries VAT 21 %, 2 10,5 %.
        exec(QStringLiteral("UPDATE vel_clientes SET civCondIvaId = 1 WHERE cliClienteId = 1"));
        // The tests pass their own prices when they add a line (99,99, 110,50, 80), so these
        // catalogue prices aren't the ones to look for in the figures.
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio) VALUES (1, 1, 100), (1, 2, 50)"));
        // Enough for what the tests take out, so that a refusal comes from an amount and not from
        // a lack of stock.
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100), (2, 1, 100)"));
        // A taxed fixed charge of 2 % (VAT 21 %).
        exec(QStringLiteral("INSERT INTO vel_cargosfijos (carCagoFijoId, carDescripcion, impImpuestoId) VALUES (2, 'SEGURO', 1)"));
        // Ties customer 1 to charge 2, so it has to come after the charge is inserted.
        exec(QStringLiteral("INSERT INTO vel_clientecargosfijos (cliClienteId, carCagoFijoId, cliAlicuota) VALUES (1, 2, 2)"));
    }
    void TearDown() override { SessionSettings() = saved; }

    // An invoice A of two lines (a discount, a bonus, a length), the charge and a perception of
    // 3 %, and the call its save sends (addVentaFacturaVenta's arguments, in order).
    QVariantList factura(clsAppVentasFactura& f, const std::function<void(clsAppVentasFactura&)>& lineas = {})
    {
        // The record sets are created before anything fills them: the taxes, the charges and the
        // lines added below are all kept in them. The object is the caller's, which can go on
        // using it after the call.
        f.IniciaProductosRS();
        f.IniciaImpuestosRS();
        f.IniciaCargosFijosRS();
        f.IniciaDetalleRemitoRS();
        f.tpfTipoFacturaId = 1;
        f.inttipodoc = 1;
        f.fvtPercepAlic = Currency(3);
        f.setGrillaImpuestosFactura(1);
        // The widget is filled here and then read by setCargoFijo, so the two calls can't be
        // swapped.
        f.setGrillaOtrosCargosFactura(1, &cargos);
        f.setCargoFijo(&cargos, 1);
        // A caller may add its own lines in place of the default two. The header, tax, charge and
        // instalment texts are taken afterwards, so they follow whichever lines were added.
        if (lineas) {
            lineas(f);
        } else {
            // EXPECT and not ASSERT, because ASSERT returns without a value and this function
            // returns a list. The line: 99,99 less 7 % and less 3 % is 90,20, twice that 180,40.
            EXPECT_TRUE(f.addProductoCalculado(1, QStringLiteral("C1"), Currency::fromDouble(99.99), Currency(7), Currency(3),
                                               Currency(), 2, 0, 1, 1, 1));
            // 3,5 at 110,50 is 386,75, with no discount, at the other VAT rate; the invoice thus
            // carries two tax rows.
            EXPECT_TRUE(f.addProductoCalculado(2, QStringLiteral("C2"), Currency::fromDouble(110.5), Currency(), Currency(),
                                               Currency(), 3.5, 0, 1, 1, 1));
        }
        auto cur = [](double v) { return QVariant::fromValue(Currency::fromDouble(v)); };
        // The instalments are made from the finished total, so this has to come after the last
        // line is added.
        const QString cuotas = f.getCuotasXMLRs(Currency::fromDouble(f.fvtTotal));
        return {1, QStringLiteral("20250310"), f.getRengXML(1), f.getRengDescpXML(), f.getXMLRenglonesImpuestos(), 1, 1, 1, 1, 0, 0,
                0, QVariant::fromValue(Currency()), f.getXMLRenglonCargoFijo(), cuotas, 1, 1, cur(f.fvtBonif), cur(f.fvtMonto),
                cur(f.fvtExento), cur(f.dblImpuestos), cur(f.fvtSubTotal), cur(f.fvtTotal),
                QVariant::fromValue(f.fvtPercepImporte), QVariant::fromValue(f.fvtPercepAlic), QString(), 0, 0, 0, 1, 0, 0, QString()};
    }

    // Every amount of the invoice's call from `base` (the position of the lines text).
    static QList<Importe> importesFactura(int base, int renglones = 2, int filas = 2)
    {
        // The positions are relative to base, so one list serves the new invoice (base 2) and the
        // edited one (base 3, behind the id). The line and tax row counts must be those of the
        // texts sent, since each path has to exist.
        QList<Importe> r;
        for (int l = 0; l < renglones; ++l) {
            // Paths count lines from 0 and labels from 1: "renglón 1" is File[0].
            const QString f = QStringLiteral("File[%1]/").arg(l);
            const QString n = QStringLiteral("renglón %1 ").arg(l + 1);
            // Only the first tax of a line is moved, Impuesto[0]. The entries with no class take
            // the default one of Importe.
            r << Importe{n + QStringLiteral("Precio"), base, f + QStringLiteral("Precio"), Clase::Precio}
              << Importe{n + QStringLiteral("Dto"), base, f + QStringLiteral("Dto"), Clase::Porcentaje}
              << Importe{n + QStringLiteral("Bon"), base, f + QStringLiteral("Bon"), Clase::Porcentaje}
              << Importe{n + QStringLiteral("Cantidad"), base, f + QStringLiteral("Cantidad")}
              << Importe{n + QStringLiteral("PrecioUConDto"), base, f + QStringLiteral("PrecioUConDto")}
              << Importe{n + QStringLiteral("PrecioUConImp"), base, f + QStringLiteral("PrecioUConImp")}
              << Importe{n + QStringLiteral("rfvPrecioSinIva"), base, f + QStringLiteral("rfvPrecioSinIva")}
              << Importe{n + QStringLiteral("SubTotal"), base, f + QStringLiteral("SubTotal")}
              << Importe{n + QStringLiteral("Total"), base, f + QStringLiteral("Total")}
              << Importe{n + QStringLiteral("impuesto Base"), base, f + QStringLiteral("Impuestos/Impuesto[0]/Base")}
              << Importe{n + QStringLiteral("impuesto Total"), base, f + QStringLiteral("Impuestos/Impuesto[0]/Total")}
              << Importe{n + QStringLiteral("impuesto Alic"), base, f + QStringLiteral("Impuestos/Impuesto[0]/Alic")};
        }
        // The header's tax rows are two lists after the lines: with base 2 they are argument 4.
        // The default of two matches the two VAT rates of the default lines.
        for (int t = 0; t < filas; ++t)
            for (const char* a : {"pAlicuota", "pBase", "pTotal"})
                r << Importe{QStringLiteral("fila de impuestos %1 %2").arg(t + 1).arg(QLatin1String(a)), base + 2,
                             QStringLiteral("File[%1]/%2").arg(t).arg(QLatin1String(a))};
        for (const char* a : {"dblAlic", "dblTotCargo", "TotalImp", "TotalConImp"})
            r << Importe{QStringLiteral("cargo fijo ") + QLatin1String(a), base + 11, QStringLiteral("File[0]/") + QLatin1String(a)};
        // One instalment is moved, the first of the text.
        r << Importe{QStringLiteral("cuota"), base + 12, QStringLiteral("File[0]/Monto")};
        // The six names follow the order of the arguments, because the position is worked out from
        // the index: with base 2, pfvtMonto is 18 and fvtPercepImporte 23. The general bonus, just
        // before them, isn't in the list.
        const char* cabecera[] = {"pfvtMonto", "pfvtExento", "pfvtImpuesto", "pfvtSubTotal", "pfvtTotal", "fvtPercepImporte"};
        for (int i = 0; i < 6; ++i) r << Importe{QLatin1String(cabecera[i]), base + 16 + i};
        r << Importe{QStringLiteral("fvtPercepAlic"), base + 22, QString(), Clase::Porcentaje};
        return r;
    }

    // Filled in SetUp, after the login and before the settings are changed.
    SessionSettingsType saved;
    // A member and not a local of factura, as the invoice object is given its address and lives on
    // in the test. Being a widget, it needs the application object to exist before the fixture is
    // built.
    QListWidget cargos;
};

TEST_F(BarridoVentas, FacturaVenta)
{
    clsAppVentasFactura f;
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("addVentaFacturaVenta");
    b.argumentos = factura(f);
    // The delivery note table is among them: the save of an invoice also writes there, and a
    // refused call may leave nothing in it either.
    b.tablas = {QStringLiteral("vel_facturaventa"), QStringLiteral("vel_renglonfacventa"), QStringLiteral("vel_facturaventaimpuesto"),
                QStringLiteral("vel_cuotasventa"), QStringLiteral("vel_remitoventa")};
    b.importes = importesFactura(2);
    // The cases: the bonus of the header and a line's tax taken away or doubled.
    b.variantes = {
        {QStringLiteral("bonificación general 100"), [](QVariantList& a) { a[17] = QVariant::fromValue(Currency(100)); }},
        {QStringLiteral("bonificación general negativa"), [](QVariantList& a) { a[17] = QVariant::fromValue(Currency(-1)); }},
        {QStringLiteral("sin filas de impuestos"), [](QVariantList& a) { a[4] = QStringLiteral("<ROOT></ROOT>"); }},
        {QStringLiteral("sin cuotas"), [](QVariantList& a) { a[14] = QStringLiteral("<ROOT></ROOT>"); }},
        // A tax row repeated with its amount negated, the header's VAT at what is left (0 here).
        {QStringLiteral("fila de IVA repetida en negativo"), [](QVariantList& a) {
             // Cuts the first tax row out of the text. The rows close themselves, so it runs from
             // "<File" to the end of the first "/>"; the 2 added takes in those two characters.
             const QString x = a[4].toString();
             const int i = x.indexOf(QLatin1String("<File")), j = x.indexOf(QLatin1String("/>"), i) + 2;
             const QString fila = x.mid(i, j - i);
             const QString total = qvsweep::valorEn(fila, QStringLiteral("File[0]/pTotal"));
             // The copy goes right behind the row it cancels, so the text stays well formed and
             // the two add up to zero.
             a[4] = QString(x).insert(j, qvsweep::conValor(fila, QStringLiteral("File[0]/pTotal"), QLatin1Char('-') + total));
             // The text writes the decimals with a point, and it is turned into a comma before
             // Currency reads it. The header's VAT (20) and total (22) drop by the same amount, so
             // the sums still agree and only the repeated row is left to object to.
             const Currency iva = a[20].value<Currency>() - Currency::fromString(QString(total).replace(QLatin1Char('.'), QLatin1Char(',')));
             a[20] = QVariant::fromValue(iva);
             a[22] = QVariant::fromValue(a[22].value<Currency>() - Currency::fromString(QString(total).replace(QLatin1Char('.'), QLatin1Char(','))));
         }},
        {QStringLiteral("un renglón sin su IVA"), [](QVariantList& a) {
             // The element is replaced by an empty one and not removed, so the line keeps its
             // shape and only the tax is gone.
             a[2] = qvsweep::conValor(a[2].toString(), QStringLiteral("File[0]/Impuestos"), QStringLiteral("<Impuestos/>"));
         }},
    };
    qvsweep::barrer(b);
    // The consistent call is what the object's own save sends: it stores too.
    QString cuotas, acopio;
    // A second object is filled the same way and its argument list is dropped: what counts is that
    // addFactura builds its own call from the object's state. It comes after the sweep so that
    // this invoice isn't mixed with the sweep's counts.
    clsAppVentasFactura g;
    factura(g);
    EXPECT_GT(g.addFactura(1, QDate(2025, 3, 10), 1, 1, Currency(), 1, 1, 0, 0, 0, Currency(), Currency(), QString(), 1, QString(), 0, 0,
                           acopio, 1, cuotas, 1, g.getXMLRenglonCargoFijo(), QString(), QString(), 0, 0),
              0);
}

// An invoice of a note to be invoiced, as its worksheet builds it: 3 of the note's 100 of product 1
// at 100 less 10 %, less 5 %, plus the note line's 5 % surcharge (89,78 net, the note's chain).
// The note keeps quantity to spare, so that only the amounts refuse.
TEST_F(BarridoVentas, FacturaDeNotaAFacturar)
{
    // 100 less 10 % is 90, less 5 % is 85,50, plus 5 % is 89,775, stored as 89,78. The test
    // expects this net to go unchanged from the note to the invoice.
    const RenglonCadena::Renglon l = RenglonCadena::conRecargo(Currency(100), Currency(100), Currency(10), Currency(5), Currency(5),
                                                               {Currency(21)});
    clsAppVentasRemitoFacturar nota;
    nota.IniciaGrillaProductos(nullptr);
    nota.addProducto(1, QStringLiteral("C1"), Currency(100), Currency(10), Currency(5), Currency(5), l.neto, l.netoConImpuestos, {},
                     100, l.subTotal, l.total, 0);
    // The note has to be stored before the worksheet can load it, and its id is how the worksheet
    // finds it.
    const int notaId = nota.addRemitoFacturar(1, 1, QDate(2025, 3, 10), {}, 2, QStringLiteral("nota"), 1, 0, QString(), 0, 1, 1, 1);
    ASSERT_GT(notaId, 0);
    clsAppVentasRemitoFacturar hoja;
    QListWidget notas, cargosHoja;
    notas.setSelectionMode(QAbstractItemView::MultiSelection);
    // The item gets the list as its parent, which then owns and deletes it. The id travels in the
    // user data; the visible text is only a label.
    auto* it = new QListWidgetItem(QString::number(notaId), &notas);
    it->setData(Qt::UserRole, notaId);
    it->setSelected(true);
    hoja.IniciaGrillaProductosPrevia(nullptr);
    hoja.IniciaGrillaTotales(nullptr);
    // The returned name is that of the column for the quantity to invoice. It is kept, as both the
    // quantity below and getRenglonesQTTy need it.
    const QString letra = hoja.IniciaGrillaProductosFacturar(nullptr, 1, &cargosHoja, 1);
    hoja.setPedido(1, &notas, 1);
    // A reference to the worksheet's own rows and not a copy: what is set here is what the
    // recalculation and the invoice read.
    Recordset& filas = *hoja.rsProductos;
    ASSERT_EQ(filas.RecordCount(), 1);
    // Writing the quantity doesn't update the amounts of the row; the recalculation that follows
    // does, and it has to run before they are read.
    filas.setAt(0, filas.fieldIndex(letra), QVariant::fromValue(Currency(3)));
    hoja.recalcularRenglonFacturar(0);
    // The worksheet shows what the invoice line stores: the note's net, 3 x 89,78.
    EXPECT_EQ(Currency::fromVariant(filas.at(0, filas.fieldIndex(QStringLiteral("Precio C/Dto")))), l.neto);
    EXPECT_EQ(Currency::fromVariant(filas.at(0, filas.fieldIndex(QStringLiteral("Sub Total")))), Currency::fromString(QStringLiteral("269,34")));
    clsAppVentasFactura f;
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("addVentaFacturaVenta");
    // The lambda captures by reference, which holds because factura calls it before returning,
    // while the worksheet is still alive. The 1 it expects is the number of lines passed on.
    b.argumentos = factura(f, [&](clsAppVentasFactura& fac) { EXPECT_EQ(hoja.getRenglonesQTTy(filas, fac, 1, 1, letra), 1); });
    // Stops the test if the invoice line doesn't carry the note's net: a sweep around another
    // price would say nothing about this chain.
    ASSERT_TRUE(b.argumentos[2].toString().contains(QStringLiteral("89.78"))) << b.argumentos[2].toString().toStdString();
    b.tablas = {QStringLiteral("vel_facturaventa"), QStringLiteral("vel_renglonfacventa"), QStringLiteral("vel_facturaventaimpuesto"),
                QStringLiteral("vel_cuotasventa")};
    // One line and so a single tax row; the defaults of two would point at paths that aren't
    // there.
    b.importes = importesFactura(2, 1, 1);
    qvsweep::barrer(b);
    // After the whole sweep the note counts 3 invoiced units, those of the consistent call. A
    // refused call that had still taken its quantity would show here as more than 3.
    EXPECT_EQ(Currency::fromVariant(TestDb::scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {notaId})),
              Currency(3));
}

TEST_F(BarridoVentas, FacturaVentaModificada)
{
    clsAppVentasFactura f;
    QVariantList alta = factura(f);
    // The invoice to edit is stored with the very arguments the edit sends again, so the
    // consistent edit leaves its amounts as they were.
    const Recordset rs = MainConnection().callRecordset(QStringLiteral("addVentaFacturaVenta"), alta);
    const int id = rs.at(0, 0).toInt();
    ASSERT_GT(id, 0);
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("updateVentaFactura");
    alta.removeLast(); // no stockpile text: the stored lines to undo instead
    // The text to undo needs the id of the stored invoice, so it can only be asked for now. With
    // the id in front, every position of the new invoice's call moves up by one.
    b.argumentos = QVariantList{id} + alta + QVariantList{f.getRengToDeleteXML(id)};
    b.tablas = {QStringLiteral("vel_facturaventa"), QStringLiteral("vel_renglonfacventa"), QStringLiteral("vel_cuotasventa")};
    // An edit replaces rows, so the tables needn't grow when it is stored. The sweep is told so
    // and is given the text from estado to compare.
    b.crece = false;
    b.estado = [id] {
        // Joins the total, the tax and each line's subtotal/total into one text, in the shape
        // total|tax|sub/total,sub/total. A change in any of them changes the text.
        return TestDb::scalar(QStringLiteral("SELECT CONCAT(f.fvtTotal, '|', f.fvtImpuesto, '|', "
                                             "(SELECT GROUP_CONCAT(rfvSubTotal, '/', rfvTotal) FROM vel_renglonfacventa "
                                             "WHERE fvtFacturaVentaId = f.fvtFacturaVentaId)) "
                                             "FROM vel_facturaventa f WHERE f.fvtFacturaVentaId = ?"),
                              {id})
            .toString();
    };
    // Base 3: the lines text is one place further on than in the new invoice, behind the id.
    b.importes = importesFactura(3);
    qvsweep::barrer(b);
}

TEST_F(BarridoVentas, NotaDebito)
{
    // 1.000 less 10 % less 5 % is 855,00; VAT 21 % 179,55; 100 not taxed: total 1.134,55.
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("addVentaNotaDebito");
    // The net is stated at 9, the VAT rate at 10, the total at 11 and the VAT amount at 12. The
    // price and the percentages appear twice, in the line's text at 4 and on their own at 6, 7 and
    // 8, and both copies have to agree.
    b.argumentos = {QStringLiteral("20261201"), 1, 1, 1, clsAppVentasNotaDeDebito::lineaXml(1000, 10, 5, 2.5), QStringLiteral("Intereses"),
                    QVariant::fromValue(Currency(1000)), QVariant::fromValue(Currency(10)), QVariant::fromValue(Currency(5)),
                    QVariant::fromValue(Currency(855)), QVariant::fromValue(Currency(21)),
                    QVariant::fromValue(Currency::fromString(QStringLiteral("1134,55"))),
                    QVariant::fromValue(Currency::fromString(QStringLiteral("179,55"))), clsAppVentasNotaDeDebito::impuestosXml({1}),
                    QStringLiteral("<ROOT></ROOT>")};
    b.tablas = {QStringLiteral("vel_notadebitoventa"), QStringLiteral("vel_renglonnotadebito"), QStringLiteral("vel_notadebitoimpuesto"),
                QStringLiteral("vel_cuotasventa")};
    // The total at 11 is left out on purpose, for the reason given by the variants; each copy of
    // the price and percentages is moved by itself, against the other.
    b.importes = {
        {QStringLiteral("renglón monto"), 4, QStringLiteral("File[0]/monto"), Clase::Precio},
        {QStringLiteral("renglón dto"), 4, QStringLiteral("File[0]/dto"), Clase::Porcentaje},
        {QStringLiteral("renglón bonificacion"), 4, QStringLiteral("File[0]/bonificacion"), Clase::Porcentaje},
        {QStringLiteral("pndvMonto"), 6, QString(), Clase::Precio},
        {QStringLiteral("pndvDto"), 7, QString(), Clase::Porcentaje},
        {QStringLiteral("pndvBonif"), 8, QString(), Clase::Porcentaje},
        {QStringLiteral("pndvSubTotal"), 9},
        {QStringLiteral("pndvTotalIva"), 12},
    };
    // The total carries the amount not taxed, which the clerk may type: moved alone it is another
    // note; below the subtotal and its tax, or with the tax left out, it is refused.
    b.variantes = {
        {QStringLiteral("IVA 0 con su fila, total 121 de más"), [](QVariantList& a) {
             // Only the VAT amount goes to zero; the tax row at 13 still states its tax, so the
             // two contradict each other.
             a[12] = QVariant::fromValue(Currency());
         }},
        {QStringLiteral("total menor que subtotal más IVA"), [](QVariantList& a) {
             // The lowest total that holds together is 855,00 + 179,55 = 1.034,55, and this is one
             // cent less.
             a[11] = QVariant::fromValue(Currency::fromString(QStringLiteral("1034,54")));
         }},
        {QStringLiteral("comisión negativa"), [](QVariantList& a) { a[4] = clsAppVentasNotaDeDebito::lineaXml(1000, 10, 5, -1); }},
    };
    qvsweep::barrer(b);
}

// A stockpile sold without invoice: its goods (16 at 80, 10,5 %) paid with 500 of a
// receipt and 300 of a credit note, each with room for more, so that only the amounts refuse.
TEST_F(BarridoVentas, AcopioSinFactura)
{
    // The receipt of 5000 and the credit note of 3000 are far above the 500 and 300 applied, so
    // moving an applied amount doesn't run into what is left of either.
    exec(QStringLiteral("INSERT INTO vel_recibo (recReciboId, recFecha, cliClienteId, tpfTipoFacturaId, recConcepto, recMonto, sucSucursalId) "
                        "VALUES (11, '2025-02-01', 1, 1, 'anticipo', 5000, 1)"));
    exec(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvNotaCreditoId, ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId) "
                        "VALUES (12, '2025-02-02', 1, 1, 3000, 1)"));
    // Owns the table view created below. It is declared before the invoice object, so it is
    // destroyed after it and the view outlives its user.
    QWidget marco;
    clsAppVentasFactura f;
    f.IniciaGrillaProductos(new QTableView(&marco));
    f.IniciaGrillaDetalleRecibosNotasCreditos(nullptr);
    f.tpfTipoFacturaId = 1;
    f.setGrillaDetalleRecibosNotasCreditos(1, 1);
    RenglonFacturaCifras r;
    // Works out the line's figures as the object would: 16 x 80 is 1280 before tax. They are
    // handed to the next call as they come, not typed by hand.
    ASSERT_TRUE(f.cifrasRenglon(1, 2, Currency(80), Currency(), Currency(), 16, &r));
    f.addProductoAcopioSinFactrua(2, QStringLiteral("C2"), Currency(80), Currency(), Currency(), r.precioDtoBonIva, r.precioUIva,
                                  Currency(), 16, r.subTotal, r.total, r.neto, 0, 1, 1, 1);
    Recordset& cobro = *f.rsCobro;
    // One row for the receipt and one for the credit note. Another count would mean that the
    // payments below fall on the wrong documents.
    ASSERT_EQ(cobro.RecordCount(), 2);
    for (int i = 0; i < cobro.RecordCount(); ++i)
        cobro.setAt(i, 8, QVariant::fromValue(Currency(cobro.at(i, 1).toString() == QLatin1String("RV") ? 500 : 300)));
    // Column 1 tells the kind of document and column 8 takes the amount applied. It has to be
    // filled before getRengCobro and the sum are asked for, as both read these rows.
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("addVentaAcopioSinFactura");
    // The lines are at 1, the payments at 2 and the total applied at 4; that total comes from the
    // object, so it agrees with the rows just filled.
    b.argumentos = {1, f.getRengXML(1), f.getRengCobro(), QStringLiteral("obra"), QVariant::fromValue(f.calcularDetalleRecibosNotasCreditos()),
                    1, 0, 1, 1};
    b.tablas = {QStringLiteral("vel_facturaventa"), QStringLiteral("vel_renglonfacventa"), QStringLiteral("vel_acopiodocumento"),
                QStringLiteral("vel_notadebitoventa")};
    const QString l = QStringLiteral("File[0]/");
    for (const char* d : {"Cantidad", "PrecioUConDto", "PrecioUConImp", "rfvPrecioSinIva", "SubTotal", "Total"})
        b.importes << Importe{QLatin1String(d), 1, l + QLatin1String(d)};
    // The two payments are told apart by their place in the text: the receipt is File[0] and the
    // credit note File[1], so the labels depend on the order of the rows.
    b.importes << Importe{QStringLiteral("Precio"), 1, l + QStringLiteral("Precio"), Clase::Precio}
               << Importe{QStringLiteral("Dto"), 1, l + QStringLiteral("Dto"), Clase::Porcentaje}
               << Importe{QStringLiteral("Bon"), 1, l + QStringLiteral("Bon"), Clase::Porcentaje}
               << Importe{QStringLiteral("aplicado del recibo"), 2, QStringLiteral("File[0]/Monto")}
               << Importe{QStringLiteral("aplicado de la nota de crédito"), 2, QStringLiteral("File[1]/Monto")}
               << Importe{QStringLiteral("pacoTotal"), 4};
    qvsweep::barrer(b);
}

} // namespace
