// Other delivery notes against the server: a new note takes its goods out of the warehouse, an
// edited one gives the old lines back and takes the new ones, the header comes only from its own
// window fields, rights are checked and an over-long note is refused with nothing stored; a
// stored note shown back in its window.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Runs as admin whatever login the class is connected with, so the tests can prepare data while a
// login without rights is being tried.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
int count(const QString& sql, const QVariantList& a = {}) { return scalar(sql, a).toInt(); }
// Amounts are built from text with a decimal point, not from a double, so the comparisons below
// are exact.
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
// A product with no row in that warehouse counts as 0, so a missing row and an empty one read
// alike.
Currency stock(int prod, int dep)
{
    return CCur(scalar(QStringLiteral("SELECT IFNULL((SELECT stoCantidad FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = ?), 0)"),
                       {prod, dep}));
}
// The column name is put into the text because a placeholder can only stand for a value; callers
// pass literals. The raw QVariant is returned so that a test can tell NULL from 0.
QVariant cabecera(int id, const char* col)
{
    return scalar(QStringLiteral("SELECT %1 FROM vel_remitoventa WHERE rmvRemitoVentaId = ?").arg(QLatin1String(col)), {id});
}
// "product:quantity" of a note's lines, in their order.
QString renglones(int id)
{
    // Zeros are trimmed before the point: "5.00" becomes "5." and then "5", while "1.250" becomes
    // "1.25". This relies on the column having decimals, as a bare "10" would lose its zero. A
    // note without lines gives an empty string.
    return scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM rrvCantidad))) ORDER BY rrvRenglonRemVentaId) "
                                 "FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"),
                  {id}).toString();
}
// Counts the whole table, so comparing it before and after also catches a refused note that was
// stored without its id being returned.
int notas() { return count(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa")); }

constexpr int kCliente = 60;
constexpr int kProveedor = 61;
constexpr int kSinStock = 90;   // a reason that does not move stock

// The stock-out note window's header, named after the note's columns, as the server reads it.
struct VentanaEgreso {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the fields below take its address as their parent. As parent it also deletes them.
    QWidget frm;
    QLineEdit* rmvFecha = new QLineEdit(&frm);
    QComboBox* rmvTipo = new QComboBox(&frm);
    QLineEdit* rmvValor = new QLineEdit(&frm);
    QLineEdit* rmvCantidadBultos = new QLineEdit(&frm);
    QComboBox* rmvTransporteId = new QComboBox(&frm);
    QLineEdit* rmvProveedorId = new QLineEdit(&frm);
    QLineEdit* cliClienteId = new QLineEdit(&frm);
    QComboBox* depDepositoId = new QComboBox(&frm);
    QLineEdit* txtNota = new QLineEdit(&frm);
    QLineEdit* rmvNroFactura = new QLineEdit(&frm);     // not a header field: never read
    QLineEdit* sucSucursalId = new QLineEdit(&frm);
    VentanaEgreso()
    {
        const std::pair<QWidget*, const char*> nombres[] = {
            {rmvFecha, "rmvFecha"}, {rmvTipo, "rmvTipo"}, {rmvValor, "rmvValor"}, {rmvCantidadBultos, "rmvCantidadBultos"},
            {rmvTransporteId, "rmvTransporteId"}, {rmvProveedorId, "rmvProveedorId"}, {cliClienteId, "cliClienteId"},
            {depDepositoId, "depDepositoId"}, {txtNota, "txtNota"}, {rmvNroFactura, "rmvNroFactura"},
            {sucSucursalId, "sucSucursalId"}};
        // The object name is what ties a field to its column, so a field without one could not be
        // matched to anything.
        for (const auto& [w, n] : nombres) w->setObjectName(QLatin1String(n));
        // The id travels as item data. The first item added becomes the current one, so an
        // untouched window stands for reason 24, carrier 1 and warehouse 1, with its text fields
        // empty.
        for (int id : {24, kSinStock}) rmvTipo->addItem(QString::number(id), id);
        for (int id : {1, 2}) rmvTransporteId->addItem(QString::number(id), id);
        for (int id : {1, 2}) depDepositoId->addItem(QString::number(id), id);
    }
};

class OtrosRemitos : public ::testing::Test {
protected:
    // Prepares three logins for the rights test: an administrator, one whose role holds just the
    // menu entry for adding a stock-out note, and one with no role at all.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_orm_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('Egresos alta')"));
        // Menu and role are looked up by name. If either name matched nothing, no row would be
        // inserted and no error raised; it would show only later, as a refusal of the login meant
        // to add notes.
        exec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                            "WHERE m.menNombreCodigo = 'mnStockRemitodeEgresoAgregar' AND r.rolNombre = 'Egresos alta'"));
        TestDb::createLogin(QStringLiteral("qvt_orm_alta"), QStringLiteral("clave"), {QStringLiteral("Egresos alta")});
        TestDb::createLogin(QStringLiteral("qvt_orm_nadie"), QStringLiteral("clave"));
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                            "VALUES (?, 'OBRA NORTE', 1, 80, 2, 1, 2, 1, 1, 3)"),
             {kCliente});
        exec(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre) VALUES (?, 'TALLER SUR')"), {kProveedor});
        exec(QStringLiteral("INSERT INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (2, 'Depósito 2', 1)"));
        // The flag motImpactaStock is 0 here, which is what the test of a note that leaves the
        // warehouse alone depends on.
        exec(QStringLiteral("INSERT INTO vel_motivosotrosremitos (motMotivoOtrosRemitoId, motDescrip, motIngresoEgreso, "
                            "motImpactaStock) VALUES (?, 'MUESTRA SIN STOCK', 1, 0)"),
             {kSinStock});
    }
    void SetUp() override
    {
        // The rights test ends connected as another login, so each test starts by connecting as
        // the administrator again.
        TestDb::connectAs(QStringLiteral("qvt_orm_admin"), QStringLiteral("clave"));
        // The quantities are set, not added, so each test counts from 100 whatever notes earlier
        // ones left behind. Product 3 starts at 0 in warehouse 2, where the edit test takes it
        // below zero.
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 100), (2, 1, 100), "
                            "(1, 2, 100), (2, 2, 100), (3, 2, 0) ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    }
    // A note of product 1 x 5 and product 2 x 1,25 to the customer from warehouse 1.
    int nueva(clsAppVentasRemito& o, int motivo = 24)
    {
        // Both tables have to exist before lines are added to them. The null arguments mean that
        // no grid shows them.
        o.IniciaGrillaProductosOtrosRemitos(nullptr);
        o.IniciaGrillaDetalleRemito(nullptr);
        o.addProducto(1, QStringLiteral("P1"), QStringLiteral("Uno"), 5);
        o.addProducto(2, QStringLiteral("P2"), QStringLiteral("Dos"), 1.25);
        o.addDescripRemito(2, QStringLiteral("2  CAJA"), 0);
        // Returns the new note's id, or the server's negative code when it refuses, so callers
        // check for more than 0 before using it. The 0 near the end stands for no supplier.
        return o.addOtrosRemitos(kCliente, motivo, QStringLiteral("para obra"), Currency(2), C("150.5"), 1, 1, 0, 4);
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(OtrosRemitos, NewNoteStoresHeaderLinesAndPackagesAndTakesItsGoodsOut)
{
    clsAppVentasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    EXPECT_EQ(cabecera(id, "rmvTipo").toInt(), 24);
    EXPECT_EQ(cabecera(id, "cliClienteId").toInt(), kCliente);
    // The supplier was passed as 0, which has to be stored as NULL and not as a reference to a
    // supplier 0.
    EXPECT_TRUE(cabecera(id, "rmvProveedorId").isNull());
    EXPECT_EQ(cabecera(id, "depDepositoId").toInt(), 1);
    EXPECT_EQ(cabecera(id, "tpfTipoFacturaId").toInt(), 4);
    EXPECT_EQ(CCur(cabecera(id, "rmvValor")), C("150.5"));
    EXPECT_EQ(cabecera(id, "rmvNota").toString(), QStringLiteral("para obra"));
    // No date is passed to the class; a new note takes the current day.
    EXPECT_EQ(cabecera(id, "rmvFecha").toDate(), QDate::currentDate());
    EXPECT_TRUE(cabecera(id, "fvtFacturaVentaId").isNull());
    EXPECT_EQ(renglones(id), QStringLiteral("1:5,2:1.25"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglondescripremito WHERE rmvRemitoVentaId = ? AND rdrDescrip = '2  CAJA'"),
                    {id}),
              1);
    // 100 - 5 = 95 here and 100 - 1.25 = 98.75 for the second product. The movements carry a sign,
    // so goods going out add up to -6.25.
    EXPECT_EQ(stock(1, 1), C("95"));
    EXPECT_EQ(stock(2, 1), C("98.75"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(smvCantidad) FROM vel_stockmovimientos WHERE rmvRemitoVentaId = ?"), {id})),
              C("-6.25"));

    // A reason that does not move stock stores the note and leaves the warehouse alone.
    clsAppVentasRemito s;
    // A separate object for each note, because the lines pile up in the object's own tables. A
    // reason that did move stock would leave 90 below instead of 95.
    ASSERT_GT(nueva(s, kSinStock), 0);
    EXPECT_EQ(stock(1, 1), C("95"));

    // An incoming reason (stock adjustment in) brings the goods in, and its deletion takes them out again.
    clsAppVentasRemito ing;
    // The same lines with an incoming reason are added: 95 + 5 = 100 and 98.75 + 1.25 = 100, with
    // movements of +6.25.
    const int entrada = nueva(ing, 26);
    ASSERT_GT(entrada, 0);
    EXPECT_EQ(stock(1, 1), C("100"));
    EXPECT_EQ(stock(2, 1), C("100"));
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(smvCantidad) FROM vel_stockmovimientos WHERE rmvRemitoVentaId = ?"), {entrada})),
              C("6.25"));
    // Returns the id of the deleted note. The deletion has to reverse the direction of this note,
    // so product 1 drops from 100 back to 95 instead of rising to 105.
    EXPECT_EQ(ing.deleteRemito(entrada, 0), entrada);
    EXPECT_EQ(stock(1, 1), C("95"));
}

TEST_F(OtrosRemitos, CallerLinesTextIsSentAsGivenWithoutPackages)
{
    clsAppVentasRemito o;
    o.IniciaGrillaProductosOtrosRemitos(nullptr);
    o.IniciaGrillaDetalleRemito(nullptr);
    o.addProducto(1, QStringLiteral("P1"), QStringLiteral("Uno"), 5);     // not sent: the caller brings its lines
    o.addDescripRemito(1, QStringLiteral("1  BOLSA"), 0);
    // Customer 0 together with a supplier is the mirror of the usual note: this time the customer
    // column has to end up NULL.
    const int id = o.addOtrosRemitos(0, 24, QString(), Currency(), Currency(), 1, 1, kProveedor, 4,
                                     QStringLiteral("<ROOT><File  ProductoID=\"2\" Cant=\"3.5\" /></ROOT>"));
    ASSERT_GT(id, 0);
    // The stored line comes from the text, 2 x 3.5, and not from the table, which holds 1 x 5. The
    // package line typed above is dropped as well.
    EXPECT_EQ(renglones(id), QStringLiteral("2:3.5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglondescripremito WHERE rmvRemitoVentaId = ?"), {id}), 0);
    EXPECT_EQ(cabecera(id, "rmvProveedorId").toInt(), kProveedor);
    EXPECT_TRUE(cabecera(id, "cliClienteId").isNull());
    // Only the line sent moves stock: 100 - 3.5 = 96.5.
    EXPECT_EQ(stock(2, 1), C("96.5"));

    // An empty table without a text of the caller stores a note without lines.
    clsAppVentasRemito vacia;
    // The package table is not created here, so the call also has to work without one.
    vacia.IniciaGrillaProductosOtrosRemitos(nullptr);
    const int sin = vacia.addOtrosRemitos(kCliente, 24, QString(), Currency(), Currency(), 1, 1, 0, 4);
    ASSERT_GT(sin, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {sin}), 0);
}

TEST_F(OtrosRemitos, BadInputIsRefusedWithItsCodeAndNothingStored)
{
    // Taken before the refused calls and compared after them all; earlier tests may have left
    // notes, so the count need not be 0.
    const int antes = notas();
    struct Caso {
        const char* nombre;
        int motivo;
        int deposito;
        QString nota;
        QString lineas;
        int codigo;
    };
    // Each case breaks one thing and keeps the rest valid, so the code returned can only come from
    // that. Code -2 covers every bad line: unknown product, negative quantity, or a decimal comma
    // where a point is needed.
    const Caso casos[] = {
        {"unknown reason", 999, 1, {}, QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1\" /></ROOT>"), -1},
        {"unknown product", 24, 1, {}, QStringLiteral("<ROOT><File  ProductoID=\"9999\" Cant=\"1\" /></ROOT>"), -2},
        {"negative quantity", 24, 1, {}, QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"-1\" /></ROOT>"), -2},
        {"quantity with a comma", 24, 1, {}, QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1,5\" /></ROOT>"), -2},
        {"stock without warehouse", 24, 0, {}, QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1\" /></ROOT>"), -4},
        {"note over 512", 24, 1, QString(513, QLatin1Char('n')), QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1\" /></ROOT>"), -5},
    };
    for (const Caso& c : casos) {
        clsAppVentasRemito o;
        // The table stays empty because the lines come with the call, but it is created as in
        // normal use.
        o.IniciaGrillaProductosOtrosRemitos(nullptr);
        EXPECT_EQ(o.addOtrosRemitos(kCliente, c.motivo, c.nota, Currency(), Currency(), c.deposito, 1, 0, 4, c.lineas), c.codigo)
            << c.nombre;
    }
    EXPECT_EQ(notas(), antes);
    // An intact stock shows that a refusal comes before any goods are moved, or undoes the move.
    EXPECT_EQ(stock(1, 1), C("100"));
}

TEST_F(OtrosRemitos, EditedNoteTakesHeaderFromItsFieldsAndMovesStockAgain)
{
    clsAppVentasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    ASSERT_EQ(stock(1, 1), C("95"));

    // The window changes warehouse, carrier and lines; it also holds fields that are not the
    // note's header, which the server must not read.
    VentanaEgreso v;
    // Dates are read day first, as the window shows them; the row has to hold 20 December 2026.
    v.rmvFecha->setText(QStringLiteral("20/12/2026"));
    v.rmvTipo->setCurrentIndex(0);
    // Typed as on screen, with a point for thousands and a comma for decimals. It has to be stored
    // as 1234.5, not 1.2345.
    v.rmvValor->setText(QStringLiteral("1.234,5"));
    v.rmvCantidadBultos->setText(QStringLiteral("3"));
    // Index 1 is the item whose data is 2, so carrier 2 is expected in the row; the same goes for
    // the warehouse below.
    v.rmvTransporteId->setCurrentIndex(1);
    v.rmvProveedorId->setText(QString::number(kProveedor));
    // Together with the supplier above, this moves the note from a customer to a supplier. A
    // customer of "0" has to clear the column to NULL.
    v.cliClienteId->setText(QStringLiteral("0"));
    v.depDepositoId->setCurrentIndex(1);
    // Quotes, SQL and markup have to survive the trip as plain text: the note must read back
    // character by character, and the stock rows checked below must still be there.
    v.txtNota->setText(QStringLiteral("x'); DELETE FROM vel_stock; -- \"<b>\""));
    // Both this number and the branch below carry the names of real columns. The row has to keep
    // NULL and branch 1, which shows that the fields are picked from a fixed set and not by
    // whatever name matches.
    v.rmvNroFactura->setText(QStringLiteral("777"));
    v.sucSucursalId->setText(QStringLiteral("9"));

    clsAppVentasRemito e;
    e.IniciaGrillaProductosOtrosRemitos(nullptr);
    e.IniciaGrillaDetalleRemito(nullptr);
    // With null for every control, only the stored lines and packages are loaded into the tables.
    // This has to come before the edit, since the tables are what replaces the old lines.
    e.setFormToEditOtros(id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // deleteProducto takes no product, so the row is looked up first; the line of product 1 is the
    // one that goes.
    ASSERT_TRUE(e.getExistProducById(1));
    e.deleteProducto();
    e.addProducto(3, QStringLiteral("P3"), QStringLiteral("Tres"), 2);
    EXPECT_EQ(e.updOtrosRemitos(&v.frm, id), id);

    EXPECT_EQ(cabecera(id, "rmvFecha").toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(CCur(cabecera(id, "rmvValor")), C("1234.5"));
    EXPECT_EQ(CCur(cabecera(id, "rmvCantidadBultos")), C("3"));
    EXPECT_EQ(cabecera(id, "rmvTransporteId").toInt(), 2);
    EXPECT_EQ(cabecera(id, "rmvProveedorId").toInt(), kProveedor);
    EXPECT_TRUE(cabecera(id, "cliClienteId").isNull());
    EXPECT_EQ(cabecera(id, "depDepositoId").toInt(), 2);
    EXPECT_EQ(cabecera(id, "rmvNota").toString(), QStringLiteral("x'); DELETE FROM vel_stock; -- \"<b>\""));
    EXPECT_TRUE(cabecera(id, "rmvNroFactura").isNull());
    EXPECT_EQ(cabecera(id, "sucSucursalId").toInt(), 1);
    // The line that was kept comes first and the one added follows, in the order of the table.
    EXPECT_EQ(renglones(id), QStringLiteral("2:1.25,3:2"));
    // The package lines went back as they were shown.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglondescripremito WHERE rmvRemitoVentaId = ?"), {id}), 1);

    // Old lines back into warehouse 1, new ones out of warehouse 2.
    EXPECT_EQ(stock(1, 1), C("100"));
    EXPECT_EQ(stock(2, 1), C("100"));
    // Product 2 was not touched in the table, yet its stock moves too because the warehouse
    // changed: 1.25 goes back to warehouse 1 and leaves warehouse 2.
    EXPECT_EQ(stock(2, 2), C("98.75"));
    // Stock may go below zero: 0 - 2 is stored as -2 and the edit is not refused for it.
    EXPECT_EQ(stock(3, 2), C("-2"));
    // Only the present lines remain in the balance of the movements: 1.25 + 2 = 3.25 going out.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(smvCantidad) FROM vel_stockmovimientos WHERE rmvRemitoVentaId = ?"), {id})),
              C("-3.25"));

    // Deleting it afterwards gives back only what the edited note took.
    EXPECT_EQ(e.deleteRemito(id, 0), id);
    EXPECT_EQ(stock(2, 2), C("100"));
    EXPECT_EQ(stock(3, 2), C("0"));
    EXPECT_EQ(stock(1, 1), C("100"));
}

TEST_F(OtrosRemitos, EditRefusesBadFieldsNotesOfOrdersAndMissingNotes)
{
    clsAppVentasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    clsAppVentasRemito e;
    // These lines must never reach the note. If a refused edit replaced them anyway, product 3
    // would turn up in the checks below.
    e.IniciaGrillaProductosOtrosRemitos(nullptr);
    e.addProducto(3, QStringLiteral("P3"), QStringLiteral("Tres"), 2);

    VentanaEgreso malo;
    // The date has the right shape but is no day of the calendar, so it has to be refused and not
    // rolled over into March.
    malo.rmvFecha->setText(QStringLiteral("31/02/2026"));
    EXPECT_EQ(e.updOtrosRemitos(&malo.frm, id), -1);
    VentanaEgreso importe;
    importe.rmvValor->setText(QStringLiteral("12abc"));
    // An amount with letters after it is refused whole; reading it as 12 would store a value
    // nobody typed.
    EXPECT_EQ(e.updOtrosRemitos(&importe.frm, id), -1);
    EXPECT_EQ(renglones(id), QStringLiteral("1:5,2:1.25"));
    EXPECT_EQ(stock(1, 1), C("95"));

    VentanaEgreso v;
    // A note that does not exist gives -9, and further down a note that belongs to an order gives
    // the same code.
    EXPECT_EQ(e.updOtrosRemitos(&v.frm, 987654), -9);
    exec(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvSucCrea) VALUES (?, '2026-12-01', 1)"), {kCliente});
    // The highest order id is the one inserted just above. Tying the note to it is the only change
    // made, so the -9 that follows can only come from the order.
    exec(QStringLiteral("UPDATE vel_remitoventa SET odvOrdenVentaId = (SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa) "
                        "WHERE rmvRemitoVentaId = ?"),
         {id});
    EXPECT_EQ(e.updOtrosRemitos(&v.frm, id), -9);
    EXPECT_EQ(renglones(id), QStringLiteral("1:5,2:1.25"));
}

TEST_F(OtrosRemitos, CallersWithoutTheOperationsRightAreRefused)
{
    clsAppVentasRemito a;
    // Made while still connected as the administrator, so there is a stored note for the other
    // login to try to edit.
    const int id = nueva(a);
    ASSERT_GT(id, 0);
    const int antes = notas();

    TestDb::connectAs(QStringLiteral("qvt_orm_nadie"), QStringLiteral("clave"));
    clsAppVentasRemito n;
    // The login without a role gets -20 in place of an id.
    EXPECT_EQ(nueva(n), -20);

    // Granted the new note only: the edit is refused and the note stays as it was.
    TestDb::connectAs(QStringLiteral("qvt_orm_alta"), QStringLiteral("clave"));
    clsAppVentasRemito al;
    EXPECT_GT(nueva(al), 0);
    VentanaEgreso v;
    v.rmvValor->setText(QStringLiteral("1"));
    clsAppVentasRemito e;
    // Without lines, an edit let through would both empty the note and change its value; the two
    // checks after the refusal cover both.
    e.IniciaGrillaProductosOtrosRemitos(nullptr);
    EXPECT_EQ(e.updOtrosRemitos(&v.frm, id), -20);
    EXPECT_EQ(CCur(cabecera(id, "rmvValor")), C("150.5"));
    EXPECT_EQ(renglones(id), QStringLiteral("1:5,2:1.25"));
    // Exactly one more than before: the note of the login allowed to add. The refused one left no
    // row.
    EXPECT_EQ(notas(), antes + 1);
}

TEST_F(OtrosRemitos, OverLongEditIsRefusedWholeAndNothingStored)
{
    clsAppVentasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);

    // The note box alone takes the window's fields past what the procedure takes.
    VentanaEgreso v;
    // As long as the limit by itself, so anything the fields text adds around it puts it over.
    v.txtNota->setText(QString(clsAppVentasRemito::kMaxTextoOtrosRemitos, QLatin1Char('n')));
    clsAppVentasRemito e;
    e.IniciaGrillaProductosOtrosRemitos(nullptr);
    e.addProducto(3, QStringLiteral("P3"), QStringLiteral("Tres"), 2);
    // This refusal returns 0 and shows a message, unlike the server's negative codes. The message
    // has to name the limit.
    EXPECT_EQ(e.updOtrosRemitos(&v.frm, id), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("10000")));
    EXPECT_EQ(renglones(id), QStringLiteral("1:5,2:1.25"));
    EXPECT_EQ(cabecera(id, "rmvNota").toString(), QStringLiteral("para obra"));

    // Lines past the limit are refused the same way.
    VentanaEgreso corto;
    clsAppVentasRemito muchas;
    muchas.IniciaGrillaProductosOtrosRemitos(nullptr);
    // Repeating a product adds a row each time and does not merge them. A line of this kind takes
    // 33 characters in the text, so 400 make 13200, past the limit of 10000.
    for (int k = 0; k < 400; ++k) muchas.addProducto(1, QStringLiteral("P1"), QStringLiteral("Uno"), 1);
    EXPECT_EQ(muchas.updOtrosRemitos(&corto.frm, id), 0);
    // Counts from the start of the test, as the recorder was not cleared: one message for each of
    // the two refusals.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(renglones(id), QStringLiteral("1:5,2:1.25"));

    // The server refuses such a text too, from any caller, rather than cut it; a note box over
    // the column's 512 characters likewise.
    Command cmd(MainConnection(), QStringLiteral("updateVentasOtrosRemitos"));
    cmd.addParameter(QStringLiteral("CamposXML"), adVarChar, adParamInput, 0, QStringLiteral("<ROOT></ROOT>"));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adVarChar, adParamInput, 0,
                     clsAppVentasRemito::getRenglonesOtrosRemitosXML(*muchas.DeliveryLinesTable));
    cmd.addParameter(QStringLiteral("RengDescripXML"), adVarChar, adParamInput, 0, QStringLiteral("<ROOT></ROOT>"));
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(QStringLiteral("intOutId"), adInteger, adParamOutput, 0);
    cmd.execute();
    // The output parameter has its value only after execute().
    EXPECT_EQ(cmd.outputValue(QStringLiteral("intOutId")).toInt(), -5);
    VentanaEgreso nota;
    // 513 characters are far below the 10000 the class checks, so this text does reach the server
    // and is refused there, one character over the column.
    nota.txtNota->setText(QString(513, QLatin1Char('n')));
    EXPECT_EQ(e.updOtrosRemitos(&nota.frm, id), -5);
    EXPECT_EQ(renglones(id), QStringLiteral("1:5,2:1.25"));
    EXPECT_EQ(stock(1, 1), C("95"));
}

TEST_F(OtrosRemitos, StoredNoteShownInItsWindow)
{
    struct Caso {
        const char* nombre;
        int cliente, proveedor;
        const char* valor;
        int cliProv;                 // item data expected in the customer-or-supplier list
        QString txtCliente, txtProveedor, txtValor;
    };
    // A note with both a customer and a supplier shows both names but selects the supplier, item
    // 1. A value of 0 has to show as "0" and not as an empty box.
    const Caso casos[] = {
        {"customer", kCliente, 0, "150.5", 2, QStringLiteral("OBRA NORTE"), QString(), QStringLiteral("150,5")},
        {"supplier", 0, kProveedor, "20", 1, QString(), QStringLiteral("TALLER SUR"), QStringLiteral("20")},
        {"both", kCliente, kProveedor, "1", 1, QStringLiteral("OBRA NORTE"), QStringLiteral("TALLER SUR"), QStringLiteral("1")},
        {"no declared value", kCliente, 0, "0", 2, QStringLiteral("OBRA NORTE"), QString(), QStringLiteral("0")},
    };
    for (const Caso& c : casos) {
        // The rows are written directly and not through the class, so this test depends only on
        // how a note is loaded. A 0 for customer or supplier becomes NULL.
        exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, rmvProveedorId, depDepositoId, "
                            "rmvTransporteId, rmvValor, sucSucursalId) VALUES ('2026-12-17', 24, NULLIF(?, 0), NULLIF(?, 0), 2, 2, ?, 1)"),
             {c.cliente, c.proveedor, QString::fromLatin1(c.valor)});
        const int id = scalar(QStringLiteral("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa")).toInt();
        // Product 2 is stored before product 1 on purpose: the expected text further down keeps
        // this order, so loading must not sort by product.
        exec(QStringLiteral("INSERT INTO vel_renglonremventa (rmvRemitoVentaId, prdProductoId, rrvCantidad) VALUES (?, 2, 1.5), (?, 1, 4)"),
             {id, id});
        exec(QStringLiteral("INSERT INTO vel_renglondescripremito (rmvRemitoVentaId, rdrCantidadBulto, rdrDescrip) VALUES (?, 3, '3  CAJA')"),
             {id});

        QWidget ventana;
        auto* cabeceraFrm = new QFrame(&ventana);
        QLineEdit txtCliente, txtProveedor, txtFecha, txtValor;
        QComboBox cboDeposito, cboMotivo, cboTransporte, cboCliProv;
        for (int d : {1, 2}) cboDeposito.addItem(QString::number(d), d);
        for (int m : {24, kSinStock}) cboMotivo.addItem(QString::number(m), m);
        for (int t : {1, 2}) cboTransporte.addItem(QString::number(t), t);
        cboCliProv.addItem(QStringLiteral("Proveedor"), 1);
        cboCliProv.addItem(QStringLiteral("Cliente"), 2);
        // Adding the first item selected it, and that is the supplier. Clearing the selection
        // makes sure that what is read afterwards was set by the load.
        cboCliProv.setCurrentIndex(-1);

        clsAppVentasRemito o;
        o.IniciaGrillaProductosOtrosRemitos(nullptr);
        o.IniciaGrillaDetalleRemito(nullptr);
        o.setFormToEditOtros(id, &txtCliente, &txtProveedor, &txtFecha, cabeceraFrm, &txtValor, &cboDeposito, &cboMotivo,
                             &cboTransporte, &cboCliProv);
        EXPECT_EQ(cboCliProv.currentData().toInt(), c.cliProv) << c.nombre;
        EXPECT_EQ(txtCliente.text(), c.txtCliente) << c.nombre;
        EXPECT_EQ(txtProveedor.text(), c.txtProveedor) << c.nombre;
        EXPECT_EQ(txtValor.text(), c.txtValor) << c.nombre;
        // Formatted with the program's own function, so the check follows its date format without
        // fixing one here.
        EXPECT_EQ(txtFecha.text(), formatDate(QDate(2026, 12, 17))) << c.nombre;
        // Warehouse and carrier are both 2, not the first item the combos start on, so these
        // checks fail if the load leaves them alone.
        EXPECT_EQ(cboDeposito.currentData().toInt(), 2) << c.nombre;
        EXPECT_EQ(cboMotivo.currentData().toInt(), 24) << c.nombre;
        EXPECT_EQ(cboTransporte.currentData().toInt(), 2) << c.nombre;
        // The header of a stored note is locked against changes by disabling the frame that holds
        // it.
        EXPECT_FALSE(cabeceraFrm->isEnabled()) << c.nombre;
        // The text for the server keeps a decimal point, 1.5, although the screen shows a comma.
        // Both blanks after File are part of the format and compared too.
        EXPECT_EQ(clsAppVentasRemito::getRenglonesOtrosRemitosXML(*o.DeliveryLinesTable),
                  QStringLiteral("<ROOT><File  ProductoID=\"2\" Cant=\"1.5\" /><File  ProductoID=\"1\" Cant=\"4\" /></ROOT>"))
            << c.nombre;
        // The stored line has only the product's id; its name, in column 2, has to be fetched from
        // the products.
        EXPECT_EQ(o.DeliveryLinesTable->at(0, 2).toString(),
                  scalar(QStringLiteral("SELECT prdNombre FROM vel_productos WHERE prdProductoId = 2")).toString());
        EXPECT_EQ(o.PackageLinesTable->RecordCount(), 1) << c.nombre;
    }

    // A note the server does not know leaves the window as it was.
    clsAppVentasRemito o;
    o.IniciaGrillaProductosOtrosRemitos(nullptr);
    QLineEdit txtValor;
    // A value set beforehand, so that a load that cleared the box or wrote 0 in it would be
    // noticed.
    txtValor.setText(QStringLiteral("7"));
    QFrame cabeceraFrm;
    o.setFormToEditOtros(987654, nullptr, nullptr, nullptr, &cabeceraFrm, &txtValor, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(txtValor.text(), QStringLiteral("7"));
    // The frame must not be locked either, as no note was loaded into the window.
    EXPECT_TRUE(cabeceraFrm.isEnabled());
    EXPECT_EQ(o.DeliveryLinesTable->RecordCount(), 0);
}
