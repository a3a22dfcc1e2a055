// The purchasing documents swept: the purchase invoice, credit note, debit note and order (new and
// edited), each from one consistent call as its business object sends it (a line with a discount
// and further discounts, supplier and other discounts, surcharges on a rate and apart, other
// taxes, the untaxed amount, withholdings and perceptions, instalments).
#include "Barrido.h"

#include "../purchasing/PurchasingFixture.h"
#include "TestDb.h"

#include <gtest/gtest.h>

using namespace qvsweep;
using qvtest::TestDb;

namespace {

// Runs at static initialisation, so the names are on the list before the discovery test reads it.
// The bool is there only to give the call a file-scope initialiser. A name that discovery doesn't
// find among the procedures that store lines fails that test.
const bool registrado = registrarBarridos(
    {"addCompraFactura", "addCompraNotaCredito", "addCompraNotaDebito", "addCompraNotaPedido", "updateCompraNotaPedido"});

// A line of product 8001 (21 %): 1.000 less 10 % less a further 5 %, 855,00 a unit.
QString renglonFactura(const char* cant, const char* sub, int idReng = 0)
{
    // 1000 x 0.90 = 900 through Dto1, then x 0.95 = 855 through the "5+" of MasDtos. The two-text
    // arg fills %1 and %2 in one pass and the next arg fills %3. PrecioU and Precio are fixed, so
    // a consistent caller passes `sub` as 855 x `cant`; both are texts so that a case can state a
    // figure such as 1710.005 exactly.
    return QStringLiteral("<File  ProductoID=\"8001\" PrecioU=\"1000\" Cantidad=\"%1\" Dto1=\"10\" Dto2=\"0\" Dto3=\"0\" Dto4=\"0\" "
                          "Dto5=\"0\" MasDtos=\"5+\" Precio=\"855\" SubTotal=\"%2\" idRegRemPedido=\"%3\" />")
        .arg(QString::fromLatin1(cant), QString::fromLatin1(sub))
        .arg(idReng);
}

// A list argument with no rows. The variants also use it to take away every row of a list, such as
// the instalments.
const QString kVacia = QStringLiteral("<ROOT></ROOT>");

// The consistent invoice: 2 x 855,00 = 1.710,00; supplier discount 10 % (171,00) and other 5 %
// (76,95) on the 21 % base, a surcharge of 50 on it (base 1.512,05, VAT 317,53), one of 20 apart,
// other taxes 12,34, untaxed 10, withholdings 3 and 2, other rates 1, perception 4: 1.881,92 in
// two instalments.
QVariantList facturaConsistente(const QString& nro)
{
    // Positions 0 to 5; the sweeps address arguments by position, so an argument added or moved
    // here shifts every index used in the tests below.
    QVariantList a{7001, QStringLiteral("20270301"), 0, 1, nro, QStringLiteral("20270305")};
    // Position 6 is the header bonus and 7 to 20 are the fourteen amounts. The total adds up from
    // 10 on: 1512.05 + 317.53 + 12.34 + 10 + 3 + 2 + 0 + 1 + 20 + 4 = 1881.92. Position 18 holds
    // only the surcharge of 20, because the one of 50 is already inside the net: 1710 - 171 -
    // 76.95 + 50 = 1512.05.
    a << 0 << 1710 << 171 << 76.95 << 1512.05 << 317.53 << 12.34 << 10 << 3 << 2 << 0 << 1 << 20 << 4 << 1881.92;
    // Positions 21 to 28 are the lists: lines, supplier discounts, other discounts, surcharges,
    // tax rows, other taxes, an empty one and the instalments. Each has to agree with its header
    // amount: the surcharge with idIVA 1 is part of the taxed base and the one with idIVA 0 is the
    // 20 apart, and 1000 + 881.92 gives the total.
    a << QStringLiteral("<ROOT>%1</ROOT>").arg(renglonFactura("2", "1710"))
      << QStringLiteral("<ROOT><File  IDDTO=\"71\" Descuento=\"10\" /></ROOT>")
      << QStringLiteral("<ROOT><File  Motivo=\"PAGO\" Descuento=\"5\" /></ROOT>")
      << QStringLiteral("<ROOT><File  Motivo=\"FLETE\" Recargo=\"50\" idIVA=\"1\" /><File  Motivo=\"SEGURO\" Recargo=\"20\" idIVA=\"0\" /></ROOT>")
      << QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"317.53\"/></ROOT>")
      << QStringLiteral("<ROOT><File  Impuesto=\"TASA\" Importe=\"12.34\" /></ROOT>") << kVacia
      << QStringLiteral("<ROOT><File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"1000\" /><File NROCUOTA=\"2\" VTO=\"20270415\" "
                        "Monto=\"881.92\" /></ROOT>")
      << QStringLiteral("obs") << 1;
    return a;
}

// Runs ahead of each test of the file: the purchasing data is prepared first and the connection as
// the purchasing user is made after it.
class BarridoCompras : public ::testing::Test {
protected:
    void SetUp() override
    {
        purchasingtest::prepare();
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    }
};

// Every amount a line states, by its place in the list argument.
QList<Importe> importesRenglon(int arg, const QString& fila, bool conDescuentos = true)
{
    // `fila` is the path of the row, such as "File[0]", and each entry adds the attribute's name.
    // Both prices are also tried below 0, while quantity and amount are only moved. The order has
    // its own list, since there PrecioU is the net price and not the list price.
    QList<Importe> r = {
        {QStringLiteral("line quantity"), arg, fila + QStringLiteral("/Cantidad"), Clase::Importe},
        {QStringLiteral("line list price"), arg, fila + QStringLiteral("/PrecioU"), Clase::Precio},
        {QStringLiteral("line net price"), arg, fila + QStringLiteral("/Precio"), Clase::Precio},
        {QStringLiteral("line amount"), arg, fila + QStringLiteral("/SubTotal"), Clase::Importe},
    };
    // Dto1 is also set to 100 and to -1. Passing false leaves it out for a line that doesn't state
    // that attribute; the sweeps here keep the default.
    if (conDescuentos) r << Importe{QStringLiteral("line Dto1"), arg, fila + QStringLiteral("/Dto1"), Clase::Porcentaje};
    return r;
}

} // namespace

// Sweeps the fullest of the documents: the consistent call has a figure in nearly all header
// amounts and a row in all lists but one, so that a moved amount contradicts another one stated in
// the same call.
TEST_F(BarridoCompras, PurchaseInvoice)
{
    Barrido b;
    b.procedimiento = QStringLiteral("addCompraFactura");
    b.argumentos = facturaConsistente(QStringLiteral("7-1"));
    // The invoice's own table goes first because it is the one that must gain a row when the
    // consistent call stores; all five must keep their row counts after a refusal.
    b.tablas = {QStringLiteral("vel_facturacompra"), QStringLiteral("vel_renglonfaccompra"), QStringLiteral("vel_facturacompraimpuesto"),
                QStringLiteral("vel_cuotascompra"), QStringLiteral("vel_compraajuste")};
    // Labels for the failure messages, in the order of arguments 7 to 20. The loop below pairs
    // them by index, so label 0 names argument 7 and label 13 names argument 20; the array and the
    // loop's 14 have to change together.
    const char* cabecera[] = {"subtotal", "supplier discounts", "other discounts", "net", "VAT", "other taxes", "untaxed",
                              "VAT withholding", "gross-income withholding", "internal tax", "other rates", "surcharges",
                              "perception", "total"};
    // An empty path means the argument itself is the amount. Amounts that are 0 in the consistent
    // call are moved too: the internal tax goes from 0 to 0.01 and to 1.
    for (int i = 0; i < 14; ++i) b.importes << Importe{QString::fromLatin1(cabecera[i]), 7 + i, QString(), Clase::Importe};
    b.importes << importesRenglon(21, QStringLiteral("File[0]"));
    // The rows behind the header amounts, by list position. Moving a row while its header amount
    // stays put, or the other way round in the loop above, checks the agreement from both sides.
    // List 27 is empty in this call and so has no entry.
    b.importes << Importe{QStringLiteral("supplier discount row"), 22, QStringLiteral("File[0]/Descuento"), Clase::Porcentaje}
               << Importe{QStringLiteral("other discount row"), 23, QStringLiteral("File[0]/Descuento"), Clase::Porcentaje}
               << Importe{QStringLiteral("surcharge on a rate"), 24, QStringLiteral("File[0]/Recargo"), Clase::Importe}
               << Importe{QStringLiteral("surcharge apart"), 24, QStringLiteral("File[1]/Recargo"), Clase::Importe}
               << Importe{QStringLiteral("tax row"), 25, QStringLiteral("File[0]/Monto"), Clase::Importe}
               << Importe{QStringLiteral("tax row rate"), 25, QStringLiteral("File[0]/Ali"), Clase::Importe}
               << Importe{QStringLiteral("other tax row"), 26, QStringLiteral("File[0]/Importe"), Clase::Importe}
               << Importe{QStringLiteral("first instalment"), 28, QStringLiteral("File[0]/Monto"), Clase::Importe}
               << Importe{QStringLiteral("second instalment"), 28, QStringLiteral("File[1]/Monto"), Clase::Importe};
    // The cases as they were found, each refused.
    b.variantes = {
        {QStringLiteral("header bonus of 100 %"), [](QVariantList& a) { a[6] = 100; }},
        {QStringLiteral("header bonus below 0"), [](QVariantList& a) { a[6] = -1; }},
        {QStringLiteral("no instalment"), [](QVariantList& a) { a[28] = kVacia; }},
        {QStringLiteral("VAT of 500 over a row of 317,53, total and instalments raised alike"), [](QVariantList& a) {
             // Total and instalment rise with the VAT, 1881.92 + 500 - 317.53 = 2064.39, so they
             // still agree with each other. What no longer fits is the tax row of argument 25,
             // left at 317.53.
             a[11] = 500;
             a[20] = 1881.92 + 500 - 317.53;
             a[28] = QStringLiteral("<ROOT><File NROCUOTA=\"1\" VTO=\"20270315\" Monto=\"2064.39\" /></ROOT>");
         }},
        {QStringLiteral("a line stating its Dto1 of 10 % at the full price"), [](QVariantList& a) {
             a[21] = QStringLiteral("<ROOT><File  ProductoID=\"8001\" PrecioU=\"950\" Cantidad=\"2\" Dto1=\"10\" Dto2=\"0\" Dto3=\"0\" "
                                    "Dto4=\"0\" Dto5=\"0\" MasDtos=\"0\" Precio=\"855\" SubTotal=\"1710\" idRegRemPedido=\"0\" /></ROOT>");
         }},
        {QStringLiteral("a line of half a cent more"), [](QVariantList& a) {
             // The line is worth 2 x 855 = 1710, so 1710.005 is off by less than the 0.01 of the
             // usual smallest move.
             a[21] = QStringLiteral("<ROOT>%1</ROOT>").arg(renglonFactura("2", "1710.005"));
         }},
    };
    // The consistent call comes first and stays stored while the moves and variants run after it.
    barrer(b);
}

// A credit note needs a stored invoice line to point to, so the test saves its own invoice, under
// another number than the invoice sweep, and stops if no id comes back.
TEST_F(BarridoCompras, PurchaseCreditNote)
{
    // The invoice it credits: one unit of its line of two.
    ASSERT_GT(qv::MainConnection().callRecordset(QStringLiteral("addCompraFactura"), facturaConsistente(QStringLiteral("7-2"))).at(0, 0).toInt(),
              0);
    // The invoice just saved has a single line, so the highest line id is taken as that line's. It
    // goes into idRegRemPedido and ties the credited unit to the invoiced one.
    const int reng = TestDb::scalar(QStringLiteral("SELECT MAX(rfcRenglonFacCompraId) FROM vel_renglonfaccompra")).toInt();
    // 855,00 less the other discount of 5 % (42,75): 812,25, VAT 170,57, total 982,82.
    QVariantList a{7001, QStringLiteral("20270315"), 1, 1, QStringLiteral("9-1"), QStringLiteral("20270310")};
    // The same layout as the invoice: bonus at 6 and amounts at 7 to 20. 855 - 42.75 = 812.25, its
    // 21 % is 170.5725, rounded to 170.57, and the sum is 982.82; positions 12 to 19 are 0.
    a << 0 << 855 << 0 << 42.75 << 812.25 << 170.57 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 982.82;
    // The lists keep the invoice's positions 21 to 28, which lets the same line helper and label
    // order serve both; only what follows position 29 differs.
    a << QStringLiteral("<ROOT>%1</ROOT>").arg(renglonFactura("1", "855", reng)) << kVacia
      << QStringLiteral("<ROOT><File  Motivo=\"PAGO\" Descuento=\"5\" /></ROOT>") << kVacia
      << QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"170.57\"/></ROOT>") << kVacia << kVacia << kVacia << QString()
      << 0 << kVacia << 1;
    Barrido b;
    b.procedimiento = QStringLiteral("addCompraNotaCredito");
    b.argumentos = a;
    // Header table first, as the one that must grow. The invoice's tables aren't listed, because
    // its rows were stored before the sweep began.
    b.tablas = {QStringLiteral("vel_notacreditocompra"), QStringLiteral("vel_renglonnccompra"), QStringLiteral("vel_notacompraimpuesto")};
    const char* cabecera[] = {"subtotal", "supplier discounts", "other discounts", "net", "VAT", "other taxes", "untaxed",
                              "VAT withholding", "gross-income withholding", "internal tax", "other rates", "surcharges",
                              "perception", "total"};
    for (int i = 0; i < 14; ++i) b.importes << Importe{QString::fromLatin1(cabecera[i]), 7 + i, QString(), Clase::Importe};
    b.importes << importesRenglon(21, QStringLiteral("File[0]"));
    // Only lists 23 and 25 have a row to move besides the line; a path into one of the empty lists
    // would find no place.
    b.importes << Importe{QStringLiteral("other discount row"), 23, QStringLiteral("File[0]/Descuento"), Clase::Porcentaje}
               << Importe{QStringLiteral("tax row"), 25, QStringLiteral("File[0]/Monto"), Clase::Importe};
    b.variantes = {
        {QStringLiteral("header bonus of 100 %"), [](QVariantList& v) { v[6] = 100; }},
        {QStringLiteral("a net ignoring its Dto1"), [](QVariantList& v) {
             // 950 is 1000 less only the further 5 %, where 10 % and 5 % give 855. The replacement
             // works on the exact text written by renglonFactura: if that text changes, nothing is
             // replaced and the call stays consistent.
             v[21] = QString(v[21].toString()).replace(QStringLiteral("Precio=\"855\""), QStringLiteral("Precio=\"950\""));
         }},
        {QStringLiteral("a price above the invoiced one"), [reng](QVariantList& v) {
             // The whole note is worked out again for a price of 5000, and still points to the
             // invoice line through `reng`, so its figures agree and only the price exceeds what
             // was invoiced.
             v[21] = QStringLiteral("<ROOT><File  ProductoID=\"8001\" PrecioU=\"5000\" Cantidad=\"1\" Dto1=\"0\" Dto2=\"0\" Dto3=\"0\" "
                                    "Dto4=\"0\" Dto5=\"0\" MasDtos=\"0\" Precio=\"5000\" SubTotal=\"5000\" idRegRemPedido=\"%1\" /></ROOT>")
                         .arg(reng);
             // 5000 less 5 % (250) is 4750, VAT 997.50, total 5747.50; the tax row below carries
             // the same VAT.
             v[7] = 5000;
             v[9] = 250;
             v[10] = 4750;
             v[11] = 997.5;
             v[20] = 5747.5;
             v[25] = QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"997.5\"/></ROOT>");
         }},
        {QStringLiteral("two units when one is left"), [](QVariantList& v) {
             // The invoice line has two units and the consistent note, stored before the variants
             // run, credits one of them. This case therefore depends on that order of calls.
             v[21] = QString(v[21].toString()).replace(QStringLiteral("Cantidad=\"1\""), QStringLiteral("Cantidad=\"2\""))
                         .replace(QStringLiteral("SubTotal=\"855\""), QStringLiteral("SubTotal=\"1710\""));
             // 1710 less 85.50 is 1624.50; 21 % is 341.145, rounded to 341.15, and the total
             // 1965.65. With the amounts in step, the quantity is what is left to object to.
             v[7] = 1710;
             v[9] = 85.5;
             v[10] = 1624.5;
             v[11] = 341.15;
             v[20] = 1965.65;
             v[25] = QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"341.15\"/></ROOT>");
         }},
    };
    barrer(b);
}

// This procedure has its own layout: the amounts come first, at 0 to 7, the discount is a
// percentage at 1, and the tax rows are at 12. It takes no list of product lines, so the line
// helper isn't used.
TEST_F(BarridoCompras, PurchaseDebitNote)
{
    // 1.000 less 10 %: 900, VAT 189, untaxed 5, withholdings 1 and 2: 1.097.
    QVariantList a{1000, 10, 900, 189, 5, 1, 2, 1097, QStringLiteral("FLETE"), QStringLiteral("20270310"), 7001, 1,
                   QStringLiteral("<ROOT><File  ImpID=\"1\" Ali=\"21\" Monto=\"189\"/></ROOT>"), kVacia, QStringLiteral("3-1"),
                   QStringLiteral("20270315"), kVacia, 0};
    Barrido b;
    b.procedimiento = QStringLiteral("addCompraNotaDebito");
    b.argumentos = a;
    b.tablas = {QStringLiteral("vel_notadebitocompra"), QStringLiteral("vel_renglonndcompra"), QStringLiteral("vel_notacompraimpuesto"),
                QStringLiteral("vel_cuotascompra")};
    // Amount and net are classed as prices so that they are also tried below 0. The total is 900 +
    // 189 + 5 + 1 + 2 = 1097, so moving any one term breaks the sum.
    b.importes = {
        {QStringLiteral("amount"), 0, QString(), Clase::Precio},
        {QStringLiteral("discount"), 1, QString(), Clase::Porcentaje},
        {QStringLiteral("net"), 2, QString(), Clase::Precio},
        {QStringLiteral("VAT"), 3, QString(), Clase::Importe},
        {QStringLiteral("untaxed"), 4, QString(), Clase::Importe},
        {QStringLiteral("VAT withholding"), 5, QString(), Clase::Importe},
        {QStringLiteral("gross-income withholding"), 6, QString(), Clase::Importe},
        {QStringLiteral("total"), 7, QString(), Clase::Importe},
        {QStringLiteral("tax row"), 12, QStringLiteral("File[0]/Monto"), Clase::Importe},
    };
    barrer(b);
}

namespace {

// The consistent order: 2 x 855,00 = 1.710,00, bonus 10 % (subtotal 1.539,00), supplier discount
// 10 % (153,90), other 5 % (69,26): 1.315,84; the 21 % base 1.315,845 (1.315,85 shown), VAT 276,33.
const QString kOrdenRenglones = QStringLiteral(
    "<ROOT><File  ProductoID=\"8001\" Cantidad=\"2\" PrecioU=\"855\" Dto1=\"10\" Dto2=\"0\" Dto3=\"0\" Dto4=\"0\" Dto5=\"0\" "
    "DtoReng=\"5+\" PrecioSinDto=\"1000\" SubTotal=\"1710\" prpoRengPreOrdenCompraId=\"0\" /></ROOT>");
// 10 % of the subtotal after the bonus: 1539 x 0.10 = 153.90.
const QString kOrdenDtoProv = QStringLiteral("<ROOT><File DtoID=\"71\" Dto=\"10\" /></ROOT>");
// 5 % of what the supplier discount leaves: 1385.10 x 0.05 = 69.255, stated as 69.26 in the
// header.
const QString kOrdenDtoOtros = QStringLiteral("<ROOT><File Dto=\"5\" Motivo=\"PAGO\" /></ROOT>");
// The base shown, 1315.85, is a cent above the order's total of 1315.84. The base rounds 1385.10 -
// 69.255 once, while the total subtracts the discount already rounded to 69.26. VAT is 21 % of
// 1315.845, and is not part of the order's total.
const QString kOrdenIva = QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"276.33\" Base=\"1315.85\"/></ROOT>");

// One list serves both procedures, since the edit takes the same arguments one place later.
QList<Importe> importesOrden(int desplazo)
{
    // desplazo: 0 for the new order, 1 for the edit (its first argument is the order's id)
    const int d = desplazo;
    // PrecioU is the net price here and PrecioSinDto the list price, unlike the invoice's lines.
    // The list paths name row 0, so in the edited order its second line and second tax row are not
    // moved.
    return {
        {QStringLiteral("line quantity"), 2 + d, QStringLiteral("File[0]/Cantidad"), Clase::Importe},
        {QStringLiteral("line net price"), 2 + d, QStringLiteral("File[0]/PrecioU"), Clase::Precio},
        {QStringLiteral("line list price"), 2 + d, QStringLiteral("File[0]/PrecioSinDto"), Clase::Precio},
        {QStringLiteral("line Dto1"), 2 + d, QStringLiteral("File[0]/Dto1"), Clase::Porcentaje},
        {QStringLiteral("line amount"), 2 + d, QStringLiteral("File[0]/SubTotal"), Clase::Importe},
        {QStringLiteral("supplier discount row"), 3 + d, QStringLiteral("File[0]/Dto"), Clase::Porcentaje},
        {QStringLiteral("other discount row"), 4 + d, QStringLiteral("File[0]/Dto"), Clase::Porcentaje},
        {QStringLiteral("tax row"), 5 + d, QStringLiteral("File[0]/Monto"), Clase::Importe},
        {QStringLiteral("tax row base"), 5 + d, QStringLiteral("File[0]/Base"), Clase::Importe},
        {QStringLiteral("tax row rate"), 5 + d, QStringLiteral("File[0]/Ali"), Clase::Importe},
        {QStringLiteral("total"), 7 + d, QString(), Clase::Importe},
        {QStringLiteral("subtotal"), 8 + d, QString(), Clase::Importe},
        {QStringLiteral("other discounts"), 9 + d, QString(), Clase::Importe},
        {QStringLiteral("supplier discounts"), 10 + d, QString(), Clase::Importe},
        {QStringLiteral("VAT"), 13 + d, QString(), Clase::Importe},
    };
}

// `d` shifts the positions as in importesOrden and `bonif` is the position of the bonus. Callers
// may pick cases by index, as the edit does, so the order of this list matters. The figures of the
// first two cases fit only the new order of 1710.
QList<Variante> variantesOrden(int d, int bonif)
{
    return {
        {QStringLiteral("other discounts of 100 %"), [d](QVariantList& a) {
             // A discount of 100 % takes all of 1539 - 153.90 = 1385.10, so total and VAT are 0
             // and no tax row is left. The figures agree, which leaves the percentage itself as
             // the thing to refuse.
             a[4 + d] = QStringLiteral("<ROOT><File Dto=\"100\" Motivo=\"PAGO\" /></ROOT>");
             a[7 + d] = 0;
             a[9 + d] = 1385.10;
             a[13 + d] = 0;
             a[5 + d] = kVacia;
         }},
        {QStringLiteral("the subtotal before the bonus"), [d](QVariantList& a) {
             // The amounts follow from 1710 without the bonus: 10 % is 171, 5 % of 1539 is 76.95,
             // and 1462.05 remains. The bonus argument still states 10 %, which the subtotal
             // ignores.
             a[8 + d] = 1710;
             a[10 + d] = 171;
             a[9 + d] = 76.95;
             a[7 + d] = 1462.05;
         }},
        {QStringLiteral("a net ignoring its Dto1"), [d](QVariantList& a) {
             // 950 is 1000 less the further 5 % alone; the line's SubTotal stays at 1710, that is
             // 2 x 855. The replacement needs the exact text PrecioU="855" in the line.
             a[2 + d] = QString(a[2 + d].toString()).replace(QStringLiteral("PrecioU=\"855\""), QStringLiteral("PrecioU=\"950\""));
         }},
        {QStringLiteral("bonus of 100 %"), [bonif](QVariantList& a) { a[bonif] = 100; }},
        {QStringLiteral("bonus below 0"), [bonif](QVariantList& a) { a[bonif] = -1; }},
    };
}

// The order's sweep, new (desplazo 0) or edited (1, its first argument the order's id): the
// order's tables with the one that grows on storing first, every amount and the bonus.
Barrido barridoOrden(const char* procedimiento, const QVariantList& argumentos, const char* crece, int desplazo)
{
    // `crece` is a table's name here, not the flag of the same name in Barrido, which keeps its
    // default of true for both orders.
    Barrido b;
    b.procedimiento = QString::fromLatin1(procedimiento);
    b.argumentos = argumentos;
    // The table that must gain rows has to be first. The loop adds the others and compares by
    // text, so that the first one isn't listed twice.
    b.tablas = {QString::fromLatin1(crece)};
    for (const char* t : {"vel_ordencompra", "vel_renglonordcompra", "vel_ordencompraimpuesto", "vel_compraajuste"})
        if (QLatin1String(t) != QLatin1String(crece)) b.tablas << QString::fromLatin1(t);
    b.importes = importesOrden(desplazo);
    // As a plain amount the bonus is only moved, from 10 to 10.01 and 11; the values 100 and -1
    // come from variantesOrden.
    b.importes << Importe{QStringLiteral("bonus"), 17 + desplazo, QString(), Clase::Importe};
    return b;
}

} // namespace

TEST_F(BarridoCompras, PurchaseOrder)
{
    // The reason is looked up and not written as a fixed id, so the order refers to one that the
    // table holds.
    const int motivo = TestDb::scalar(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")).toInt();
    QVariantList a{7001, QStringLiteral("20270320"), kOrdenRenglones, kOrdenDtoProv, kOrdenDtoOtros, kOrdenIva, QStringLiteral("nota"),
                   1315.84, 1539, 69.26, 153.9, 0, 1, 276.33, motivo, 1, 0, 10};
    Barrido b = barridoOrden("addCompraNotaPedido", a, "vel_ordencompra", 0);
    // The bonus is the last argument, at 17; all five variants apply because their figures were
    // worked out for this very order.
    b.variantes = variantesOrden(0, 17);
    barrer(b);
}

TEST_F(BarridoCompras, PurchaseOrderEdited)
{
    const int motivo = TestDb::scalar(QStringLiteral("SELECT MIN(mocMotivoId) FROM vel_motivoordencompra")).toInt();
    // The order as first stored: its one line with no discounts or bonus.
    const QVariantList nueva{7001, QStringLiteral("20270320"),
                             QStringLiteral("<ROOT><File  ProductoID=\"8002\" Cantidad=\"1\" PrecioU=\"100\" Dto1=\"0\" Dto2=\"0\" "
                                            "Dto3=\"0\" Dto4=\"0\" Dto5=\"0\" DtoReng=\"0\" PrecioSinDto=\"100\" SubTotal=\"100\" "
                                            "prpoRengPreOrdenCompraId=\"0\" /></ROOT>"),
                             kVacia, kVacia, QStringLiteral("<ROOT><File  ImpID =\"2\" Ali=\"10.5\" Monto=\"10.5\" Base=\"100\"/></ROOT>"),
                             QStringLiteral("nota"), 100, 100, 0, 0, 0, 1, 10.5, motivo, 1, 0, 0};
    // The id is the edit's first argument. The order is saved with one line of 100 and bonus 0, so
    // that the edit changes its figures as well as its lines.
    const int id = qv::MainConnection().callRecordset(QStringLiteral("addCompraNotaPedido"), nueva).at(0, 0).toInt();
    ASSERT_GT(id, 0);
    // Edited into the consistent order plus that line again: its lines gain one on storing.
    QString lineas = kOrdenRenglones;
    // The closing tag occurs once, so replacing it with the new line plus the tag adds a second
    // line at the end. Work is done on a copy, as kOrdenRenglones serves the new order too.
    lineas.replace(QStringLiteral("</ROOT>"),
                   QStringLiteral("<File  ProductoID=\"8002\" Cantidad=\"1\" PrecioU=\"100\" Dto1=\"0\" Dto2=\"0\" Dto3=\"0\" Dto4=\"0\" "
                                  "Dto5=\"0\" DtoReng=\"0\" PrecioSinDto=\"100\" SubTotal=\"100\" prpoRengPreOrdenCompraId=\"0\" /></ROOT>"));
    // 1.810,00 less 10 %: 1.629,00; 162,90 and 73,31 (5 % of 1.466,10): 1.392,79. The 21 % base
    // 1.710 x 1.629 / 1.810 = 1.539 less 153,90 and 69,255: 1.315,845 (VAT 276,33); the 10,5 % base
    // 90 less 9 and 4,05: 76,95 (VAT 8,08).
    QVariantList a{id, 7001, QStringLiteral("20270320"), lineas, kOrdenDtoProv, kOrdenDtoOtros,
                   QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"276.33\" Base=\"1315.85\"/>"
                                  "<File  ImpID =\"2\" Ali=\"10.5\" Monto=\"8.08\" Base=\"76.95\"/></ROOT>"),
                   QStringLiteral("nota"), 1392.79, 1629, 73.31, 162.9, 0, 1, 284.41, motivo, 1, QString(), 10};
    // An edit adds no order row, so the lines table is the one to watch: it goes from one line to
    // two. The VAT argument is the sum of both tax rows, 276.33 + 8.08 = 284.41.
    Barrido b = barridoOrden("updateCompraNotaPedido", a, "vel_renglonordcompra", 1);
    // Only the net that ignores Dto1 and the two bonus cases are taken. The first two variants
    // state amounts for an order of 1710, and this one adds up to 1810, so they would clash for
    // reasons other than the one they name.
    b.variantes = {variantesOrden(1, 18)[2], variantesOrden(1, 18)[3], variantesOrden(1, 18)[4]};
    barrer(b);
}
