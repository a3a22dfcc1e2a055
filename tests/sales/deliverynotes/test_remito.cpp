// The delivery note's tables without the server: prices and quantities per letter, and the
// package and fixed-charge list texts (the subtotals per invoice type need the product's taxes:
// dbtest_remitos.cpp).
#include "MessageRecorder.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Builds small notes by hand and checks how a line's price and quantity are shared among the
// invoice letters, then the package and charge texts and the cursor's end. preparar lays out both
// tables and agregarLinea adds a line and leaves the cursor on it, because setPreciosPorcent and
// setCantidades work on the current line. The letter tests then set prices, then quantities, and
// read the cells back as text through celda.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }

// A note laid out for the given invoice types (id, letter) with one empty line, as the order
// layout leaves it: fixed fields, then a quantity and a price column per letter.
void preparar(clsAppVentasRemito& o, const std::vector<std::pair<int, QString>>& tipos)
{
    // Lays out InvoiceTypeTotalsTable, so it has to run before the loop appends one row per type
    // to it.
    o.IniciaGrillaTotales(nullptr);
    QStringList names = {QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                         QStringLiteral("Precio"), QStringLiteral("Dto."), QStringLiteral("Bon."), QStringLiteral("Comision")};
    for (const auto& [id, l] : tipos) {
        // Each letter adds a pair after the seven fixed fields: for B and X, B is column 7,
        // precioB 8, X 9 and precioX 10.
        names << l << clsAppVentasRemito::precioCol(l);
        o.InvoiceTypeTotalsTable->appendRow(std::vector<QVariant>{l, 0, 0, 0, 0, id});
    }
    auto rs = std::make_shared<Recordset>();
    // Every column is declared as a plain QVariant, so a cell can hold a Currency or a number
    // alike.
    rs->open(names, std::vector<QMetaType>(size_t(names.size()), QMetaType::fromType<QVariant>()));
    o.DeliveryLinesTable = rs;
}

// Fills the fixed fields by their index in preparar's layout, so the two must change together. The
// letter columns stay null until the prices and quantities are set. Returns the new line's index,
// counted from 0.
int agregarLinea(clsAppVentasRemito& o, Currency precio, Currency comision, Currency dto = {}, Currency bon = {})
{
    Recordset& rs = *o.DeliveryLinesTable;
    std::vector<QVariant> row(size_t(rs.fieldCount()));
    row[0] = 1;
    row[3] = QVariant::fromValue(precio);
    row[4] = QVariant::fromValue(dto);
    row[5] = QVariant::fromValue(bon);
    row[6] = QVariant::fromValue(comision);
    rs.appendRow(std::move(row));
    rs.MoveLast();
    return rs.RecordCount() - 1;
}

// Gives the cell as CStr writes it: a Currency shows two decimals and a comma, as in 30,00, while
// a quantity of 3 is just 3.
QString celda(const clsAppVentasRemito& o, int row, const QString& field)
{
    const Recordset& rs = *o.DeliveryLinesTable;
    return CStr(rs.at(row, rs.fieldIndex(field)));
}

QString total(const clsAppVentasRemito& o, int row, const char* field)
{
    const Recordset& rs = *o.InvoiceTypeTotalsTable;
    return CStr(rs.at(row, rs.fieldIndex(QLatin1String(field))));
}

} // namespace

TEST(RemitoLetras, MixedChoiceSplitsThePriceAndTypeFourTakesTheRest)
{
    struct Caso { const char* precio; const char* comision; const char* b; const char* x; };
    // The commission is the percentage that goes to the first letter: 100 at 30 gives B 30 and
    // leaves 70 for X, the type with id 4. Commissions 0 and 100 are the ends, where one letter
    // gets nothing.
    const Caso casos[] = {
        {"100", "30", "30,00", "70,00"},
        {"100", "0", "0,00", "100,00"},
        {"100", "100", "100,00", "0,00"},
        {"1234.5", "100", "1.234,50", "0,00"},
    };
    for (const Caso& c : casos) {
        clsAppVentasRemito o;
        preparar(o, {{2, QStringLiteral("B")}, {4, QStringLiteral("X")}});
        const int r = agregarLinea(o, C(c.precio), C(c.comision));
        o.setPreciosPorcent(0);
        EXPECT_EQ(celda(o, r, QStringLiteral("precioB")), QLatin1String(c.b)) << c.precio << " " << c.comision;
        EXPECT_EQ(celda(o, r, QStringLiteral("precioX")), QLatin1String(c.x)) << c.precio << " " << c.comision;
    }
}

TEST(RemitoLetras, ChosenTypeGetsTheWholePriceAndQuantityOnlyWhenItIsTheFirstRow)
{
    clsAppVentasRemito o;
    preparar(o, {{1, QStringLiteral("A")}});
    // The commission of 30 must have no effect here: with type 1 chosen, A takes the whole 80 and
    // not 24.
    const int r = agregarLinea(o, C("80"), C("30"));
    o.setPreciosPorcent(1);
    o.setCantidades(1, 2.5);
    EXPECT_EQ(celda(o, r, QStringLiteral("precioA")), QStringLiteral("80,00"));
    EXPECT_EQ(CDbl(o.DeliveryLinesTable->at(r, o.DeliveryLinesTable->fieldIndex(QStringLiteral("A")))), 2.5);
    o.setCantidades(2, 7);                     // a type the note does not hold: nothing changes
    EXPECT_EQ(CDbl(o.DeliveryLinesTable->at(r, o.DeliveryLinesTable->fieldIndex(QStringLiteral("A")))), 2.5);

    // "MIXTO": the quantity typed under one letter is the line's, under every letter with a share
    // of its price, 0 under a letter without one.
    clsAppVentasRemito m;
    preparar(m, {{1, QStringLiteral("A")}, {4, QStringLiteral("X")}});
    const int k = agregarLinea(m, C("10"), C("50"));
    // With commission 0 the whole price of 10 falls to X and A's share is 0, which is why A's
    // quantity is expected to be 0 below.
    const int sinComision = agregarLinea(m, C("10"), C("0"));
    for (int fila : {k, sinComision}) {
        // Both lines are already added and the cursor is on the second, so each is made current in
        // turn. Prices go before quantities, since a letter's quantity depends on its share of the
        // price.
        m.DeliveryLinesTable->Move(fila);
        m.setPreciosPorcent(0);
        m.setCantidades(0, 3);
    }
    EXPECT_EQ(celda(m, k, QStringLiteral("A")), QStringLiteral("3"));
    EXPECT_EQ(celda(m, k, QStringLiteral("X")), QStringLiteral("3"));
    EXPECT_EQ(celda(m, sinComision, QStringLiteral("A")), QStringLiteral("0"));
    EXPECT_EQ(celda(m, sinComision, QStringLiteral("X")), QStringLiteral("3"));
}

TEST(RemitoBultos, PackageListTextIsEscapedAndUsesDecimalPoints)
{
    clsAppVentasRemito o;
    o.IniciaGrillaDetalleRemito(nullptr);
    EXPECT_EQ(o.getRengDescpXML(), QStringLiteral("<ROOT></ROOT>"));
    // Without the unit arguments, the unit id and unit quantity are written as 0 and the
    // description is left as given.
    o.addDescripRemito(5, QStringLiteral("5  CAJA <\"A&B'>"), 3);
    // The unit quantity and name are joined to the description, giving 10 KG at its end. The comma
    // in the description stays as typed, while the numeric attribute is written 2.5.
    o.addDescripRemito(2.5, QStringLiteral("2,5  BOLSA"), 4, 7, 10, QStringLiteral("KG"));
    EXPECT_EQ(o.getRengDescpXML(),
              QStringLiteral("<ROOT><File  pbulBultoId=\"3\" pCantidadBulto=\"5\" puemUnidadEmpaqueId=\"0\" pCantidadUnidad=\"0\" "
                             "Descripcion=\"5  CAJA &lt;&quot;A&amp;B'&gt;\" />"
                             "<File  pbulBultoId=\"4\" pCantidadBulto=\"2.5\" puemUnidadEmpaqueId=\"7\" pCantidadUnidad=\"10\" "
                             "Descripcion=\"2,5  BOLSA 10 KG\" /></ROOT>"));
    // deleteDescrip removes the line under the cursor, so the first line is made current before
    // it.
    o.PackageLinesTable->Move(0);
    o.deleteDescrip();
    EXPECT_EQ(o.PackageLinesTable->RecordCount(), 1);
    EXPECT_EQ(CStr(o.PackageLinesTable->at(0, 1)), QStringLiteral("2,5  BOLSA 10 KG"));
}

TEST(RemitoCargos, OtherChargesTextListsTheSelectedItemsInOrder)
{
    clsAppVentasRemito o;
    QListWidget lst;
    lst.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int id : {7, 8, 9}) {
        // The list given as parent owns the item and deletes it.
        auto* it = new QListWidgetItem(QStringLiteral("C%1").arg(id), &lst);
        // The charge id travels in the user role; the visible text, such as C8, does not reach the
        // result.
        it->setData(Qt::UserRole, id);
        it->setCheckState(Qt::Unchecked);
    }
    EXPECT_EQ(o.getXMLOtrosCargos(&lst), QStringLiteral("<ROOT></ROOT>"));
    // The check mark decides what is listed: no item is ever selected in the view, yet 8 and 9
    // come out.
    lst.item(1)->setCheckState(Qt::Checked);
    lst.item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(o.getXMLOtrosCargos(&lst), QStringLiteral("<ROOT><File idcargo=\"8\"/><File idcargo=\"9\"/></ROOT>"));
}

TEST(RemitoLineas, MoveNextStopsPastTheLastLine)
{
    clsAppVentasRemito o;
    preparar(o, {{1, QStringLiteral("A")}});
    agregarLinea(o, C("1"), C("0"));
    o.DeliveryLinesTable->MoveFirst();
    o.movenext();
    EXPECT_TRUE(o.DeliveryLinesTable->eof());
    o.movenext();
    // One line sits at position 0, so 1 is already past the end; the second movenext must leave
    // the cursor there and not go on to 2.
    EXPECT_EQ(o.DeliveryLinesTable->AbsolutePosition(), 1);
}
