// Stock in-notes against the server: a note enters its goods with journal rows naming it, an
// edit gives the old lines back and keeps the header, a delete takes the goods out again and is
// refused for an invoiced note or a used dispatch, a note stored inside the program's transaction
// goes with it, each operation needs its menu code; the note's stored lines as the delete sends
// them, the header loaded back and the search's kinds.
#include "StockMovFixture.h"
#include "purchasing/clsAppComprasRemito.h"

#include <QComboBox>
#include <QLineEdit>

using namespace qv;
using namespace stockmov;

namespace {

// Each test stores notes through the purchasing class and then checks three things against the
// server: the stock on hand, the journal rows and the stored header and lines. Data and logins are
// made once for the whole suite and notes stay between tests, so a test looks its own up by the id
// that nueva returned. Stock is put back to 10 before each test, which is why the expected amounts
// are absolute. Operations answer with the note's id, or with a negative code that tells why they
// were refused.
class RemitosIngreso : public ::testing::Test {
protected:
    // Each login gets a single menu code, so that a permitted or refused operation in the
    // permission test can be traced to that one code.
    static void SetUpTestSuite()
    {
        datosBase();
        loginConMenu(QStringLiteral("qvt_smv_ingalta"), {QStringLiteral("mnStockRemitoIngresoAgregar")});
        loginConMenu(QStringLiteral("qvt_smv_ajuste"), {QStringLiteral("mnStockStockAjuste")});
        loginConMenu(QStringLiteral("qvt_smv_ingmod"), {QStringLiteral("mnStockRemitoIngresoModificar")});
        loginConMenu(QStringLiteral("qvt_smv_ingbaja"), {QStringLiteral("mnStockRemitoIngresoEliminar")});
        loginConMenu(QStringLiteral("qvt_smv_compbaja"), {QStringLiteral("mnComprasRemitoEliminar")});
    }
    // The permission test ends connected as a restricted login and most tests leave stock changed,
    // so both are put back before every test; 10 is the base of all the expected stock figures
    // below.
    void SetUp() override
    {
        comoAdmin();
        setStock(1, 1, "10");
        setStock(2, 1, "10");
    }
    // A supplier note entering product 1 x 5 and product 2 x 2,5 into warehouse 1.
    int nueva(clsAppComprasRemito& o, int proveedor = kProveedor, int cliente = 0)
    {
        // The grid is started before lines are added to it. No lines text is passed to
        // addOtrosRemitos below, so the note's lines are the two held in the grid.
        o.IniciaGrillaProductosOtros(nullptr);
        o.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("Uno"), 5);
        o.addProducto(2, QStringLiteral("ZZ0002"), QStringLiteral("Dos"), 2.5);
        // The note's date is a fixed day rather than today, which lets the tests tell it apart
        // from the day the note was entered. The number 0001-123 is the one later looked for in
        // the journal and in the search list.
        return o.addOtrosRemitos(QDate(2026, 3, 9), QStringLiteral("muestras"), kMotivoIngreso, proveedor, 1,
                                 QStringLiteral("0001-123"), cliente, C("99.5"), kMotivoIngreso);
    }
    // Keeps the messages the class shows, so that a refusal's text can be read and a silent
    // success can be proved by an unchanged count.
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(RemitosIngreso, NewNoteEntersItsGoodsWithJournalRowsNamingIt)
{
    clsAppComprasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    // 10 on hand plus the 5 and the 2.5 of the note.
    EXPECT_EQ(existencia(1, 1), C("15"));
    EXPECT_EQ(existencia(2, 1), C("12.5"));
    // One journal row per line of the note, with incoming goods as positive amounts: 5 + 2.5 =
    // 7.5.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE rmcRemitoCompraId = ?"), {id}), 2);
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(smvCantidad) FROM vel_stockmovimientos WHERE rmcRemitoCompraId = ?"), {id})),
              C("7.5"));

    // A second object reads the note, so the values compared come from the database and not from
    // what the first object still holds.
    clsAppComprasRemito l;
    l.load(id);
    EXPECT_EQ(l.rmcRemitoCompraId, id);
    EXPECT_EQ(l.rmcFecha, QDate(2026, 3, 9));
    EXPECT_EQ(l.proProveedorId, kProveedor);
    EXPECT_EQ(l.cliClienteId, 0);
    EXPECT_EQ(l.rmcNro, QStringLiteral("0001-123"));
    EXPECT_EQ(l.rmcValor, C("99.5"));
    // The entry date is the day of storing, unlike rmcFecha, which keeps the day given for the
    // note.
    EXPECT_EQ(l.rmcFechaImgreso, QDate::currentDate());
    EXPECT_EQ(l.rmcNota, QStringLiteral("muestras"));
}

TEST_F(RemitosIngreso, EditReplacesTheLinesOnlyAndMovesTheDifference)
{
    clsAppComprasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    // The edit carries one line only, product 1 x 1, so product 2 has to disappear from the note.
    clsAppComprasRemito e;
    e.IniciaGrillaProductosOtros(nullptr);
    e.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("Uno"), 1);
    EXPECT_EQ(e.updOtrosRemitos(nullptr, id), id);
    // Old lines are given back before the new one counts: 15 - 5 + 1 = 11 for product 1, and 12.5
    // - 2.5 = 10 for product 2.
    EXPECT_EQ(existencia(1, 1), C("11"));
    EXPECT_EQ(existencia(2, 1), C("10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_renglonremcompra WHERE rmcRemitoCompraId = ?"), {id}), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmcNro FROM vel_remitocompra WHERE rmcRemitoCompraId = ?"), {id}).toString(),
              QStringLiteral("0001-123"));
    // Stock and journal agree after the change.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(smvCantidad) FROM vel_stockmovimientos WHERE rmcRemitoCompraId = ?"), {id})),
              C("1"));
}

TEST_F(RemitosIngreso, DeleteTakesTheGoodsOutAgainAndRefusesInvoicedOrDispatchedNotes)
{
    clsAppComprasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    // The invoiced quantity is written straight into the line to bring about the refusal without
    // making an invoice.
    exec(QStringLiteral("UPDATE vel_renglonremcompra SET rrcCantidadFacturada = 1 WHERE rmcRemitoCompraId = ? AND prdProductoId = 1"),
         {id});
    EXPECT_EQ(o.deleteRemito(id), -2);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede eliminar este remito, El remito fué facturado"));
    // Cleared again so that the next refusal can come only from the dispatch.
    exec(QStringLiteral("UPDATE vel_renglonremcompra SET rrcCantidadFacturada = 0 WHERE rmcRemitoCompraId = ?"), {id});
    // A dispatch tied to the note with 1 of its 5 units used; any use is enough to hold the note
    // back.
    exec(QStringLiteral("INSERT INTO vel_despachos (prdProductoId, dspNro, dspCantidad, dspUsado, rmcRemitoCompraId) "
                        "VALUES (1, 'D-1', 5, 1, ?)"),
         {id});
    EXPECT_EQ(o.deleteRemito(id), -4);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("No puede eliminar este remito, Uno de los despacho fue utilizado"));
    // Neither refusal moved goods: product 1 still has the 5 of the note.
    EXPECT_EQ(existencia(1, 1), C("15"));
    // An unused dispatch does not block the delete, and the checks below show that it is removed
    // along with the note.
    exec(QStringLiteral("UPDATE vel_despachos SET dspUsado = 0 WHERE rmcRemitoCompraId = ?"), {id});

    // The count is taken after the two refusals, so that the successful delete can be shown to add
    // no message.
    const int antes = int(messages.shown.size());
    EXPECT_EQ(o.deleteRemito(id), id);
    EXPECT_EQ(int(messages.shown.size()), antes);
    EXPECT_EQ(existencia(1, 1), C("10"));
    EXPECT_EQ(existencia(2, 1), C("10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra WHERE rmcRemitoCompraId = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_despachos WHERE dspNro = 'D-1'")), 0);
    // The note is gone by now, so its reversal is found by description, which names the number and
    // not the id. The amounts are negative: -5 - 2.5 = -7.5.
    EXPECT_EQ(CCur(scalar(QStringLiteral("SELECT SUM(smvCantidad) FROM vel_stockmovimientos WHERE smvDescripcion = ?"),
                          {QStringLiteral("ELIMINACIÓN REMITO INGRESO 0001-123")})),
              C("-7.5"));
    // Deleting a note that no longer exists has its own code, -9.
    EXPECT_EQ(o.deleteRemito(id), -9);
}

TEST_F(RemitosIngreso, AStoreInsideTheProgramsTransactionGoesWithIt)
{
    const int notas = count(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra"));
    // Declared outside the lambda so that the id given inside the transaction can still be checked
    // after the rollback.
    int id = 0;
    runInTransaction(MainConnection(), [&] {
        clsAppComprasRemito o;
        // The lines are passed as text in the last argument, so no grid is started on this object.
        id = o.addOtrosRemitos(QDate::currentDate(), QString(), 26, kProveedor, 1, QStringLiteral("0"), 0, Currency(), 26,
                               QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"4\" /></ROOT>"));
        return false;  // the second note of the action failed: everything goes
    });
    // A positive id shows that the store itself succeeded, so the unchanged note count and stock
    // below are the work of the rollback.
    EXPECT_GT(id, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")), notas);
    EXPECT_EQ(existencia(1, 1), C("10"));

    runInTransaction(MainConnection(), [&] {
        clsAppComprasRemito o;
        id = o.addOtrosRemitos(QDate::currentDate(), QString(), 26, kProveedor, 1, QStringLiteral("0"), 0, Currency(), 26,
                               QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"4\" /></ROOT>"));
        // The same store, now kept: returning true commits it, and stock goes from 10 to 14. A
        // refused store would give a negative id and roll back.
        return id > 0;
    });
    EXPECT_EQ(existencia(1, 1), C("14"));
}

TEST_F(RemitosIngreso, RefusalsOfTheServer)
{
    clsAppComprasRemito o;
    // The grid stays empty; each attempt below brings its lines as text.
    o.IniciaGrillaProductosOtros(nullptr);
    // An outgoing reason, an impossible date, a number over ten characters: header.
    EXPECT_EQ(o.addOtrosRemitos(QDate::currentDate(), QString(), kMotivoEgreso, kProveedor, 1, QStringLiteral("1"), 0,
                                Currency(), kMotivoEgreso, QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1\" /></ROOT>")),
              -1);
    EXPECT_EQ(o.addOtrosRemitos(QDate(), QString(), kMotivoIngreso, kProveedor, 1, QStringLiteral("1"), 0, Currency(),
                                kMotivoIngreso, QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1\" /></ROOT>")),
              -1);
    // Eleven characters, one over the limit.
    EXPECT_EQ(o.addOtrosRemitos(QDate::currentDate(), QString(), kMotivoIngreso, kProveedor, 1, QStringLiteral("12345678901"), 0,
                                Currency(), kMotivoIngreso, QStringLiteral("<ROOT><File  ProductoID=\"1\" Cant=\"1\" /></ROOT>")),
              -1);
    // A quantity of 0 or an unknown product: a line.
    for (const char* xml : {"<ROOT><File  ProductoID=\"1\" Cant=\"0\" /></ROOT>", "<ROOT><File  ProductoID=\"99999\" Cant=\"1\" /></ROOT>"})
        EXPECT_EQ(o.addOtrosRemitos(QDate::currentDate(), QString(), kMotivoIngreso, kProveedor, 1, QStringLiteral("1"), 0,
                                    Currency(), kMotivoIngreso, QString::fromLatin1(xml)),
                  -2)
            << xml;
    // None of the refused attempts left goods behind.
    EXPECT_EQ(existencia(1, 1), C("10"));
    // Both line faults share the code -2, so its one message has to name both causes.
    EXPECT_EQ(clsAppComprasRemito::mensajeGuardar(-2),
              QStringLiteral("No se pudo guardar el remito: hay un producto inexistente o una cantidad no válida"));
}

TEST_F(RemitosIngreso, EachOperationNeedsItsMenuCode)
{
    clsAppComprasRemito o;
    // Stored before the logins change; this is the note that each of them tries to edit or delete.
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    struct Caso {
        const char* login;
        bool alta, modifica, elimina;
    };
    // Stock adjustment also opens the entry of new notes, but neither their edit nor their delete.
    const Caso casos[] = {
        {"qvt_smv_ingalta", true, false, false},
        {"qvt_smv_ajuste", true, false, false},
        {"qvt_smv_ingmod", false, true, false},
        {"qvt_smv_ingbaja", false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login);
        TestDb::connectAs(QString::fromLatin1(c.login), QStringLiteral("clave"));
        clsAppComprasRemito x;
        const int alta = nueva(x);
        EXPECT_EQ(alta > 0, c.alta) << alta;
        // -20 is the answer to a login without the needed code, the same for all three operations.
        if (!c.alta) EXPECT_EQ(alta, -20);
        x.IniciaGrillaProductosOtros(nullptr);
        x.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("Uno"), 3);
        const int mod = x.updOtrosRemitos(nullptr, id);
        EXPECT_EQ(mod == id, c.modifica) << mod;
        if (!c.modifica) EXPECT_EQ(mod, -20);
        // Only refused deletes are tried inside the loop, because the note must last until the
        // final delete after it.
        if (!c.elimina) EXPECT_EQ(x.deleteRemito(id), -20);
    }
    TestDb::connectAs(QStringLiteral("qvt_smv_compbaja"), QStringLiteral("clave"));
    clsAppComprasRemito b;
    EXPECT_EQ(b.deleteRemito(id), id);  // the goods-received delete code deletes in-notes too
}

TEST_F(RemitosIngreso, DeleteTextCarriesTheStoredLinesWithTheirPreOrderLines)
{
    clsAppComprasRemito o;
    const int id = nueva(o);
    ASSERT_GT(id, 0);
    // The lowest line id belongs to product 1, the first line added by nueva. The second line is
    // expected at the next id, r1 + 1.
    const int r1 = scalar(QStringLiteral("SELECT MIN(rrcRenglonRemitoCompraId) FROM vel_renglonremcompra WHERE rmcRemitoCompraId = ?"),
                          {id}).toInt();
    exec(QStringLiteral("INSERT INTO vel_preordencompra (pocOrdenCompraId, pocFecha, sucSucursalId) VALUES (900, CURDATE(), 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglonpreordcompra (rpoRengPreOrdenCompraId, pocOrdenCompraId, prdProductoId) VALUES "
                        "(901, 900, 1), (902, 900, 1)"));
    // The 5 units of the first line are split between two pre-order lines, 2.5 each; the second
    // line gets none, to cover the empty case.
    exec(QStringLiteral("INSERT INTO vel_renglonremcompraprenota (rrcRenglonRemitoCompraId, rpoRengPreOrdenCompraId, rrpCant) "
                        "VALUES (?, 901, 2.5), (?, 902, 2.5)"),
         {r1, r1});
    const QString n1 = QString::number(r1), n2 = QString::number(r1 + 1);
    // Quantities carry no trailing zeros (5, 2.5), a line without a purchase order has 0 as its
    // order line, and the pre-order lines are nested as text inside CDATA, with an empty Renglones
    // element when there are none.
    const QString esperado =
        QStringLiteral("<ROOT><File><RenglonRemitoCompraId><![CDATA[") + n1
        + QStringLiteral("]]></RenglonRemitoCompraId><RenglonOrdenCompraId><![CDATA[0]]></RenglonOrdenCompraId>"
                         "<vrrcCantidad><![CDATA[5]]></vrrcCantidad><vprdProductoId><![CDATA[1]]></vprdProductoId>"
                         "<rrcAnulado><![CDATA[0]]></rrcAnulado><XMLRengPreNota><![CDATA[<Renglones>"
                         "<Renglon RengPreOrdenCompraId=\"901\" Cantidad=\"2.5\"/><Renglon RengPreOrdenCompraId=\"902\" "
                         "Cantidad=\"2.5\"/></Renglones>]]></XMLRengPreNota></File><File><RenglonRemitoCompraId><![CDATA[")
        + n2
        + QStringLiteral("]]></RenglonRemitoCompraId><RenglonOrdenCompraId><![CDATA[0]]></RenglonOrdenCompraId>"
                         "<vrrcCantidad><![CDATA[2.5]]></vrrcCantidad><vprdProductoId><![CDATA[2]]></vprdProductoId>"
                         "<rrcAnulado><![CDATA[0]]></rrcAnulado><XMLRengPreNota><![CDATA[<Renglones/>]]></XMLRengPreNota>"
                         "</File></ROOT>");
    EXPECT_EQ(o.getRenglonesRemitosXML(id).toStdString(), esperado.toStdString());
    // An unknown note gives an empty root, not an error.
    EXPECT_EQ(o.getRenglonesRemitosXML(987654), QStringLiteral("<ROOT/>"));
}

TEST_F(RemitosIngreso, SearchKindsListTheNotesOfTheParty)
{
    // A supplier of its own, so that the notes of the other cases do not show.
    exec(QStringLiteral("INSERT IGNORE INTO vel_proveedores (proProveedorId, proNombre) VALUES (73, 'SOLO BUSQUEDA')"));
    // Hides the fixture's supplier within this test. The default argument of nueva still means the
    // fixture's one, so the supplier is passed explicitly.
    constexpr int kProveedor = 73;
    clsAppComprasRemito o;
    const int a = nueva(o, kProveedor);
    const int b = nueva(o, kProveedor);
    const int c = nueva(o, 0, kCliente);
    ASSERT_GT(c, 0);
    clsAppComprasRemito s;
    s.IniciaGrillaRemitos(nullptr);
    // Column 1 of the list holds the note's id, column 0 the text shown. The order is kept, as the
    // newest note is expected first.
    auto ids = [&] {
        QList<int> out;
        for (int r = 0; r < s.rsRemitos->RecordCount(); ++r) out << s.rsRemitos->at(r, 1).toInt();
        return out;
    };
    const QDate hoy = QDate::currentDate();
    s.setGrillaBuscar(kProveedor, 1, false, 10, 0, hoy, hoy, -1);
    EXPECT_EQ(ids(), (QList<int>{b, a}));
    // A note is listed by its one number, the one typed for it (never its id beside it).
    EXPECT_EQ(s.rsRemitos->at(0, 0).toString(),
              QStringLiteral("REMITO Nro. 0001-123 - %1 - INGRESO DE MUESTRAS - Depósito Central").arg(formatDate(QDate(2026, 3, 9))));
    // For kind 1 the fourth argument limits the rows: 10 let both notes through, 1 leaves just the
    // latest.
    s.setGrillaBuscar(kProveedor, 1, false, 1, 0, hoy, hoy, -1);
    EXPECT_EQ(ids(), QList<int>{b});
    // With the third argument true, the first is taken as a customer and not as a supplier.
    s.setGrillaBuscar(kCliente, 1, true, 1, 0, hoy, hoy, 0);
    EXPECT_EQ(ids(), QList<int>{c});
    // The range is today only, yet both notes are found although they are dated 9 March 2026, so
    // this kind does not select by the note's own date.
    s.setGrillaBuscar(kProveedor, 2, false, 0, 0, hoy, hoy, 0);
    EXPECT_EQ(ids(), (QList<int>{b, a}));
    // The range starts tomorrow, beyond both the note's date and its entry date, so nothing is
    // listed.
    s.setGrillaBuscar(kProveedor, 3, false, 0, 0, hoy.addDays(1), hoy.addDays(2), 0);
    EXPECT_EQ(s.getQttyRows(), 0);
    s.setGrillaBuscar(kProveedor, 4, false, 0, 0, hoy, hoy, 0);
    EXPECT_EQ(ids(), (QList<int>{b, a}));  // stored by this login
    // For kind 6 the fourth and fifth arguments are the first and last id of a range that includes
    // its ends; a to a leaves out b.
    s.setGrillaBuscar(kProveedor, 6, false, a, a, hoy, hoy, 0);
    EXPECT_EQ(ids(), QList<int>{a});
    s.setGrillaBuscar(kProveedor, 1, false, 10, 0, hoy, hoy, 2);  // stockpile returns only
    EXPECT_EQ(s.getQttyRows(), 0);
}

TEST_F(RemitosIngreso, AStoredNoteShownInItsWindow)
{
    clsAppComprasRemito o;
    const int id = nueva(o, 0, kCliente);
    ASSERT_GT(id, 0);
    // The note's text and number are emptied to see how nulls are shown: the number as 0, the text
    // as blank.
    exec(QStringLiteral("UPDATE vel_remitocompra SET rmcNota = NULL, rmcNro = NULL WHERE rmcRemitoCompraId = ?"), {id});
    QLineEdit cliCod, prvCod, cli, prv, fecha, nota, nro, valor;
    QComboBox dep, mot;
    dep.addItem(QStringLiteral("D1"), 1);
    mot.addItem(QStringLiteral("M"), kMotivoIngreso);
    // Text left from before, which has to be cleared by the null note and not merely left alone.
    nota.setText(QStringLiteral("antes"));
    clsAppComprasRemito v;
    v.IniciaGrillaProductosOtros(nullptr);
    // A line already in the grid, to show that loading does not replace what it holds.
    v.addProducto(3, QStringLiteral("ZZ0003"), QStringLiteral("Tres"), 1);
    v.setFormToEditOtros(id, &cliCod, &prvCod, &cli, &prv, &fecha, &nota, &nro, &valor, &dep, &mot);
    EXPECT_EQ(cliCod.text(), QString::number(kCliente));
    EXPECT_EQ(prvCod.text(), QStringLiteral("0"));
    EXPECT_EQ(cli.text(), QStringLiteral("OBRA NORTE"));
    EXPECT_EQ(nro.text(), QStringLiteral("0"));
    // The value is shown with a decimal comma, though it was stored from 99.5.
    EXPECT_EQ(valor.text(), QStringLiteral("99,5"));
    EXPECT_EQ(fecha.text(), QStringLiteral("09/03/2026"));
    EXPECT_EQ(nota.text(), QString());
    EXPECT_EQ(dep.currentIndex(), 0);
    EXPECT_EQ(mot.currentIndex(), 0);
    // One line held plus the note's two; the first loaded line is therefore at row 1.
    ASSERT_EQ(v.getProductosCount(), 3);  // appended after the line it held
    EXPECT_EQ(v.rsProductos->at(1, 1).toString(), QStringLiteral("ZZ0001"));
}
