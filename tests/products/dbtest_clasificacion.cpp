/*
 * Runs the catalogue, warehouse, packing and remito-reason operations of clsAppStockProducto and
 * clsAppStock against a test database and checks the rows they leave. Each test prepares rows with
 * the fixture's helpers or with direct SQL through TestDb::admin(), calls the object under test,
 * and reads the outcome back with count or scalar. Refusals arrive in two forms: a DbError, whose
 * text the refusal helper turns into a string, or a negative return code. Some tests change the
 * session's login halfway, so the order of preparing, logging in and calling is part of what they
 * check.
 */
#include "ProductsFixture.h"
#include "core/Error.h"
#include "login/clsSistema.h"
#include "products/clsAppStock.h"
#include "products/clsAppStockProducto.h"

#include <QLineEdit>
#include <QWidget>

using namespace qv;
using qvtest::TestDb;

namespace {

// GoogleTest builds a new fixture object for each test, so what one test loads into the public
// members of stock is not seen by the next.
class Clasificacion : public qvtest::ProductsTest {
protected:
    // The message of the server's refusal, or "" when the call went through.
    static std::string refusal(const std::function<void()>& call)
    {
        // Only DbError becomes text; another exception type passes through and fails the test. The
        // empty string stands for success, so a test that expects a refusal compares with the
        // whole message.
        try {
            call();
        } catch (const DbError& e) {
            return e.description().toStdString();
        }
        return {};
    }
    clsAppStockProducto obj;
    clsAppStock stock;
};

// Walks the tree from the top down, because each level is created under the id of the level above:
// r for the sub-category, s for the classification.
TEST_F(Clasificacion, TreeAddChangeAndLoad)
{
    obj.addRubro(QStringLiteral("Iluminación"), QStringLiteral("IL"));
    // The id is read back as the highest one in the table, which is the new rubro as long as
    // nothing else adds a row between the two lines.
    const int r = count(QStringLiteral("SELECT MAX(catCategoriaId) FROM vel_categoria"));
    obj.updateRubro(r, QStringLiteral("  Iluminación LED "), QStringLiteral("LD"));
    QLineEdit cod, nom;
    obj.setRubroToEdit(r, &cod, &nom);
    EXPECT_EQ(cod.text().toStdString(), "LD");
    EXPECT_EQ(nom.text().toStdString(), "Iluminación LED"); // trimmed

    // The id is asserted and not just expected, because the rest of the test works on s and would
    // only report follow-on errors without it.
    const int s = obj.addSubCategoria(QStringLiteral("Lámparas"), QString(), r);
    ASSERT_GT(s, 0);
    // No rubro has this id, and the answer is the code -1, not an exception.
    EXPECT_EQ(obj.addSubCategoria(QStringLiteral("Huérfana"), QString(), 999999), -1);
    QLineEdit scaName, scaNom;
    // The box starts with text so that the check below proves it was overwritten. An untouched
    // empty box would pass the same comparison.
    scaNom.setText(QStringLiteral("sin tocar"));
    obj.setCateToEdit(s, &scaName, &scaNom);
    EXPECT_EQ(scaName.text().toStdString(), "Lámparas");
    EXPECT_EQ(scaNom.text().toStdString(), ""); // an empty name for products is not null

    obj.addClasificacion(QStringLiteral("Dicroicas"), QStringLiteral(" DICRO "), s);
    // The sub-category was created a moment ago and holds one classification, so this query has a
    // single row to give.
    const int c = count(QStringLiteral("SELECT claClasificacionId FROM vel_clasificacion WHERE scaSubCategoriaId = ?"), {s});
    obj.updateClasif(c, QStringLiteral("Dicroicas GU10"), QStringLiteral("DICRO"));
    QLineEdit claName, claNom;
    obj.setClasifToEdit(c, &claName, &claNom);
    EXPECT_EQ(claName.text().toStdString(), "Dicroicas GU10");
    EXPECT_EQ(claNom.text().toStdString(), "DICRO");
}

// The sub-category's products go whole to the server (well beyond 10,000 characters), which
// renames those that carry the sub-category's word.
TEST_F(Clasificacion, SubCategoryChangeRenamesEveryProduct)
{
    // Builds one family of 700 products whose names are made of words: the sub-category's, the
    // classification's, the free description and the brand.
    const int r = rubro(QStringLiteral("Cables"));
    const int s = subcat(r, QStringLiteral("Unipolares"), QStringLiteral("CABLE"));
    const int c = clasif(s, QStringLiteral("1,5 mm"));
    const int m = marca(QStringLiteral("Pirelli"));
    // Sets the classification's own word for product names, which becomes the second word of the
    // composed name.
    TestDb::admin().query(QStringLiteral("UPDATE vel_clasificacion SET claNomProd = 'UNIP' WHERE claClasificacionId = ?"), {c});
    int first = 0, last = 0;
    // With 700 products, 15 characters per entry are enough to take the list past 10,000 (700 x 15
    // = 10,500).
    for (int i = 0; i < 700; ++i) {
        last = producto(s, c, m);
        if (!first) first = last;
    }
    // Turns on the three name parts and sets the description for the whole sub-category. The
    // exception for one product has to come after this statement, which would otherwise switch its
    // flag on again.
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdSubCateInName = 1, prdClasifInName = 1, prdMarcaInName = 1, "
                                         "prdDesc = 'rojo' WHERE scaSubCategoriaId = ?"),
                          {s});
    TestDb::admin().query(QStringLiteral("UPDATE vel_productos SET prdSubCateInName = 0 WHERE prdProductoId = ?"), {first});

    // Success gives back the sub-category's own id. The word is sent with spaces around it, and
    // the names below show it trimmed.
    EXPECT_EQ(obj.updateCategoria(s, QStringLiteral("Unipolares IRAM"), QStringLiteral(" CABLE IRAM ")), s);
    // The last product created is the one to look at: a list cut short on its way would leave it
    // with its old name. The parts join in the order CABLE IRAM, UNIP, rojo, Pirelli.
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdNombre FROM vel_productos WHERE prdProductoId = ?"), {last}).toString().toStdString(),
              "CABLE IRAM UNIP rojo Pirelli");
    // This product still has the classification and brand flags on, yet its name is not composed
    // again, because the flag for the sub-category's word is off.
    EXPECT_EQ(scalar(QStringLiteral("SELECT prdNombre FROM vel_productos WHERE prdProductoId = ?"), {first}).toString().toStdString(),
              "Producto"); // does not carry the word
    EXPECT_EQ(scalar(QStringLiteral("SELECT scaDescripcion FROM vel_subcategoria WHERE scaSubCategoriaId = ?"), {s}).toString().toStdString(),
              "Unipolares IRAM");
    // A sub-category without products sends an empty list and changes all the same.
    const int empty = subcat(r, QStringLiteral("Vacía"));
    EXPECT_EQ(obj.updateCategoria(empty, QStringLiteral("Vacía 2"), QString()), empty);
    EXPECT_EQ(obj.updateCategoria(999999, QStringLiteral("x"), QString()), -1);
}

// Every delete of a used record is refused by the server with the window's message, whatever
// the program checked before.
TEST_F(Clasificacion, UsedRecordsAreRefusedOnTheServer)
{
    // Builds one record of each kind around a single product p, so that this one product keeps all
    // of them in use.
    const int r = rubro(QStringLiteral("R"));
    const int s = subcat(r, QStringLiteral("S"));
    const int c = clasif(s, QStringLiteral("C"));
    const int m = marca(QStringLiteral("M"));
    const int l = linea(m, QStringLiteral("L"));
    const int u = insert(QStringLiteral("INSERT INTO vel_unidades (uniDescripcion) VALUES ('U')"));
    const int p = producto(s, c, m, l, u);
    // Puts the product itself in use; checkProductDelete below gives 1 for it.
    enOrdenVenta(p);
    const int d = insert(QStringLiteral("INSERT INTO vel_depositos (depNombre, sucSucursalId) VALUES ('D', 1)"));
    // The warehouse is tied to the product only through this stock row, which is what makes it
    // count as used.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId) VALUES (?, ?)"), {p, d});

    // The check methods answer 1 for a record in use and 0 for a free one. They only inform: the
    // deletes further down are called in spite of them.
    EXPECT_EQ(obj.checkRubroDelete(r), 1);
    EXPECT_EQ(obj.checkSubCateDelete(s), 1);
    EXPECT_EQ(obj.checkClasifDelete(c), 1);
    EXPECT_EQ(obj.checkProductDelete(p), 1);
    EXPECT_EQ(obj.checkMarcaDelete(m), 1);
    EXPECT_EQ(obj.checkLineaDelete(l), 1);
    EXPECT_EQ(obj.checkUnidadDelete(u), 1);
    EXPECT_EQ(obj.checkDepositoDelete(d), 1);

    // Pairs each delete with the exact text expected, accents and commas included. The lambdas
    // hold references to the ids above, so the array must not outlive them.
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { obj.deleteRubro(r); }, "No se puede eliminar el rubro, porque posee articulos cargados"},
        {[&] { obj.deleteCategoria(s); }, "No se puede eliminar la categoría, porque posee articulos cargados"},
        {[&] { obj.deleteClasificacion(c); }, "No se puede eliminar la clasificacion, porque posee articulos cargados"},
        {[&] { obj.deleteMarca(m); }, "No se puede eliminar la marca, porque posee articulos cargados"},
        {[&] { obj.deleteLinea(l); }, "No se puede eliminar la linea porque posee articulos cargados"},
        {[&] { obj.deleteUnidad(u); }, "No se puede eliminar la unidad, porque posee articulos cargados"},
        {[&] { obj.deleteDeposito(d); }, "No se puede eliminar este depósito, posee articulos cargados"},
    };
    // Each refusal must leave its rows in place for the next case. Were the rubro deleted by the
    // first call, the later ones would have nothing left to refuse.
    for (const auto& k : cases) EXPECT_EQ(refusal(k.call), k.message);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE prdProductoId = ?"), {p}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_depositos WHERE depDepositoId = ?"), {d}), 1);

    // A warehouse without products that a user names as default is in use too.
    const int d2 = insert(QStringLiteral("INSERT INTO vel_depositos (depNombre, sucSucursalId) VALUES ('D2', 1)"));
    TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuDeposito = ? WHERE usuUserName = 'qvt_stock'"), {d2});
    // The program's check looks free here (0) while the delete is refused: the use as a user's
    // default warehouse is noticed only by the server.
    EXPECT_EQ(obj.checkDepositoDelete(d2), 0);
    EXPECT_EQ(refusal([&] { obj.deleteDeposito(d2); }), "No se puede eliminar este depósito, posee articulos cargados");
}

// The counterpart of the test above: with no use by a document the checks give 0, and a delete
// takes the dependent rows along.
TEST_F(Clasificacion, UnusedRecordsGoWithWhatTheyHold)
{
    // A rubro without products goes with its sub-categories and classifications.
    const int r = rubro(QStringLiteral("R"));
    const int s = subcat(r, QStringLiteral("S"));
    clasif(s, QStringLiteral("C"));
    EXPECT_EQ(obj.checkRubroDelete(r), 0);
    obj.deleteRubro(r);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_subcategoria WHERE catCategoriaId = ?"), {r}), 0);

    // A classification whose products no document uses goes with them.
    const int r2 = rubro(QStringLiteral("R2"));
    const int s2 = subcat(r2, QStringLiteral("S2"));
    const int c2 = clasif(s2, QStringLiteral("C2"));
    const int p1 = producto(s2, c2), p2 = producto(s2, c2);
    // A stock row does not count as use of the product: the check still gives 0 and the delete
    // goes through. For a warehouse the same kind of row does block the delete.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId) VALUES (?, 1)"), {p1});
    EXPECT_EQ(obj.checkClasifDelete(c2), 0);
    obj.deleteClasificacion(c2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_productos WHERE prdProductoId IN (?, ?)"), {p1, p2}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_clasificacion WHERE claClasificacionId = ?"), {c2}), 0);

    // A brand goes with its lines; a line, a unit and a warehouse alone.
    const int m = marca(QStringLiteral("M"));
    linea(m, QStringLiteral("L1"));
    // The second line hangs from a brand of its own, so deleting m cannot remove it and
    // deleteLinea is tested by itself.
    const int l2 = linea(marca(QStringLiteral("M2")), QStringLiteral("L2"));
    obj.deleteMarca(m);
    obj.deleteLinea(l2);
    // One count covers both ways out: it is 0 only if L1 went with its brand and L2 through its
    // own delete.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_linea WHERE marMarcaId = ? OR lnaLineaId = ?"), {m, l2}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_marcas WHERE marMarcaId = ?"), {m}), 0);
    const int u = insert(QStringLiteral("INSERT INTO vel_unidades (uniDescripcion) VALUES ('U')"));
    EXPECT_EQ(obj.checkUnidadDelete(u), 0);
    obj.deleteUnidad(u);
    stock.addDeposito(QStringLiteral("Nuevo"), 1);
    // addDeposito's result is not used, so the new warehouse is found by its name.
    const int d = count(QStringLiteral("SELECT depDepositoId FROM vel_depositos WHERE depNombre = 'Nuevo'"));
    obj.deleteDeposito(d);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_depositos WHERE depDepositoId = ?"), {d}), 0);
}

// Rights are the server's: the menu code of the stock tables window, or for additions the
// product family form's; no right, no change.
TEST_F(Clasificacion, MenuCodesGrantTheChanges)
{
    // The brand is made before the logins change and serves twice: its delete is refused to the
    // first user and accepted from the last.
    const int m = marca(QStringLiteral("Existente"));
    loginWithMenus(QStringLiteral("qvt_carga"), {QStringLiteral("mnCargarProducto")});
    obj.addMarca(QStringLiteral("Desde productos"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_marcas WHERE marDescripcion = 'Desde productos'")), 1);
    EXPECT_EQ(refusal([&] { obj.deleteMarca(m); }), "No tiene permiso para modificar las tablas de stock.");
    EXPECT_EQ(refusal([&] { stock.addDeposito(QStringLiteral("X"), 1); }), "No tiene permiso para modificar las tablas de stock.");
    // This operation reports a missing right as the code -20, where the two calls above throw a
    // DbError.
    EXPECT_EQ(stock.addMotivoOtrosRemito(QStringLiteral("X"), 1, 0, 0, 0, QStringLiteral("<ROOT></ROOT>")), -20);

    loginWithMenus(QStringLiteral("qvt_sinmenu"), {});
    // The parent rubro is a real one, so that the answer can only be the missing right (-20) and
    // not a missing parent (-1).
    EXPECT_EQ(obj.addSubCategoria(QStringLiteral("X"), QString(), rubro(QStringLiteral("R"))), -20);
    EXPECT_EQ(refusal([&] { obj.addRubro(QStringLiteral("X"), QStringLiteral("XX")); }),
              "No tiene permiso para modificar las tablas de stock.");

    // The data has not changed since the refused delete of m; the login's menu code alone makes
    // the difference.
    loginWithMenus(QStringLiteral("qvt_tablas"), {QStringLiteral("mnHerrManteniminetoStock")});
    obj.deleteMarca(m);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_marcas WHERE marMarcaId = ?"), {m}), 0);
}

TEST_F(Clasificacion, WarehousesPackagesAndPackingUnits)
{
    stock.addDeposito(QStringLiteral(" Galpón "), 1);
    const int d = count(QStringLiteral("SELECT MAX(depDepositoId) FROM vel_depositos"));
    // Only the name is sent; the branch must stay 1, so the query joins both fields into one text
    // to compare them together.
    stock.updateDeposito(d, QStringLiteral("Galpón 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(depNombre, '|', sucSucursalId) FROM vel_depositos WHERE depDepositoId = ?"), {d})
                  .toString().toStdString(),
              "Galpón 2|1");

    // The generic save writes its two tables and nothing else.
    QWidget form;
    // The save finds the column through the widget's object name and the value through its text.
    // The box is a child of the form, which is on the stack and deletes it at the end of the test.
    auto* bul = new QLineEdit(&form);
    bul->setObjectName(QStringLiteral("bulDescrip"));
    bul->setText(QStringLiteral("Pallet"));
    const int b = stock.addBulto(&form);
    ASSERT_GT(b, 0);
    QLineEdit box;
    stock.setBultoToEdit(b, &box);
    EXPECT_EQ(box.text().toStdString(), "Pallet");
    stock.updateBulto(b, QStringLiteral("Pallet grande"));
    EXPECT_EQ(stock.chekBultoToDelete(b), 0);
    stock.deleteBulto(b);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_bultos WHERE bulBultoId = ?"), {b}), 0);
    clsSistema sistema;
    EXPECT_THROW(sistema.Add(&form, QStringLiteral("vel_marcas")), DbError);
    // Renaming the same box points it at a column of the packing units, so addBulto refuses it and
    // addEmpaque takes it.
    bul->setObjectName(QStringLiteral("uemDescrip"));
    EXPECT_THROW(stock.addBulto(&form), DbError); // a column of another table
    const int e = stock.addEmpaque(&form);
    ASSERT_GT(e, 0);
    stock.updateEmpaque(e, QStringLiteral("Caja x 10"));
    // The box still shows Pallet from the earlier load, so this also proves that the load replaces
    // its text.
    stock.setEmpaqueToEdit(e, &box);
    EXPECT_EQ(box.text().toStdString(), "Caja x 10");
    EXPECT_EQ(stock.chekBultoToEmpaque(e), 0);
    stock.deleteEmpaque(e);
    // Counts the whole table, so it also requires that no packing unit existed before this test.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_unidadempaque")), 0);
}

TEST_F(Clasificacion, ReasonsWithTheirUsers)
{
    const int ana = TestDb::createLogin(QStringLiteral("qvt_ana"), QStringLiteral("x"));
    const int beto = TestDb::createLogin(QStringLiteral("qvt_beto"), QStringLiteral("x"));
    // The users go as XML, one File element per user with the user's id in FormaID. Two elements
    // here give the two rows counted below.
    const QString both = QStringLiteral("<ROOT><File  FormaID =\"%1\" /><File  FormaID =\"%2\" /></ROOT>").arg(ana).arg(beto);
    const int id = stock.addMotivoOtrosRemito(QStringLiteral("Muestras"), 1, 1, 0, 1, both);
    ASSERT_GT(id, 0);
    // The load puts the record into public members of stock, where the checks below read it.
    stock.loadMotivoOtrosRemito(id);
    EXPECT_EQ(stock.motDescrip.toStdString(), "Muestras");
    EXPECT_EQ(stock.motIngresoEgreso, 1);
    EXPECT_EQ(stock.motRetorno, 1);
    EXPECT_EQ(stock.motMotivoSistema, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_motivosremitosusuarios WHERE motMotivoOtrosRemitoId = ?"), {id}), 2);

    // A change replaces the users; the kind must match.
    const QString one = QStringLiteral("<ROOT><File  FormaID =\"%1\" /></ROOT>").arg(beto);
    EXPECT_EQ(stock.updateMotivoOtrosRemito(id, QStringLiteral("Muestras gratis"), 0, 1, 1, 0, one), id);
    // Both users would come back joined by a comma, which toInt turns into 0; so the comparison
    // holds only if beto is the one user left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(usuUsuarioId) FROM vel_motivosremitosusuarios WHERE motMotivoOtrosRemitoId = ?"), {id})
                  .toInt(),
              beto);
    // Compared with the accepted call, the second and third numbers go from 1 to 0, and the change
    // is refused with -1.
    EXPECT_EQ(stock.updateMotivoOtrosRemito(id, QStringLiteral("x"), 0, 0, 0, 0, one), -1);
    // A description of 101 characters is refused as too long with a code of its own, -2. The next
    // call sends a 2 where the others send 0 or 1, and gets -1.
    EXPECT_EQ(stock.addMotivoOtrosRemito(QString(101, QLatin1Char('x')), 0, 0, 0, 0, one), -2);
    EXPECT_EQ(stock.addMotivoOtrosRemito(QStringLiteral("x"), 0, 2, 0, 0, one), -1);

    // In use by a delivery note, or used by the system: -1 and kept.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_remitocompra (rmcTipo, rmcDepositoId, rmcFecha, sucSucursalId, motMotivoOtrosRemitoId) "
                                         "VALUES (1, 1, CURDATE(), 1, ?)"),
                          {id});
    EXPECT_EQ(stock.delMotivoOtrosRemito(id, 1), -1);
    EXPECT_EQ(stock.delMotivoOtrosRemito(24, 1), -1);
    // With the delivery note gone the reason is free, so the -2 that follows comes from the wrong
    // kind and not from its use.
    TestDb::admin().query(QStringLiteral("DELETE FROM vel_remitocompra"));
    EXPECT_EQ(stock.delMotivoOtrosRemito(id, 0), -2); // wrong kind
    EXPECT_EQ(stock.delMotivoOtrosRemito(id, 1), id);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_motivosremitosusuarios WHERE motMotivoOtrosRemitoId = ?"), {id}), 0);
}

TEST_F(Clasificacion, StockNotesOfferTheReasonsGrantedToTheSessionUser)
{
    const int ana = TestDb::createLogin(QStringLiteral("qvt_ana"), QStringLiteral("x"));
    const int beto = TestDb::createLogin(QStringLiteral("qvt_beto"), QStringLiteral("x"));
    auto reason = [](const QString& name, int kind) {
        return insert(QStringLiteral("INSERT INTO vel_motivosotrosremitos (motDescrip, motIngresoEgreso) VALUES (?, ?)"), {name, kind});
    };
    // Of the three reasons just one fits both conditions of the query: incoming has the other
    // kind, and betos is granted to the other user.
    const int mine = reason(QStringLiteral("Muestras"), 1);
    const int incoming = reason(QStringLiteral("Devolución"), 0);
    const int betos = reason(QStringLiteral("Roturas"), 1);
    // The insert names no columns and relies on their order in the table: the reason first, then
    // the user.
    for (const auto& [m, u] : {std::pair{mine, ana}, std::pair{incoming, ana}, std::pair{betos, beto}})
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_motivosremitosusuarios VALUES (?, ?)"), {m, u});

    // The preparation went through the admin connection; from here on the procedure runs in a
    // session of ana's.
    TestDb::connectAs(QStringLiteral("qvt_ana"), QStringLiteral("x"));
    for (int sentUser : {ana, beto}) { // the id sent grants nothing: the session's login decides
        Recordset rs = CallProcedureRecordset(QStringLiteral("getMotivosRemitosByTipoByUser"), {1, sentUser});
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.value(0).toInt(), mine);
    }
}

} // namespace
