// The task board against the real server: which panels a login sees, each list's rows, columns
// and keys over a small set of documents, the open panel's height, and what a double click opens.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "shell/TaskBoardLists.h"
#include "core/WindowRegistry.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

// The document report window as the board sees it: the values it sets, the buttons it shows
// and the viewer's print button.
class FakeReportViewer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool EnablePrintButton MEMBER printButton)
public:
    using QWidget::QWidget;
    // Starts true, so a false seen by a test was set by the board.
    bool printButton = true;
};

// The properties are bound straight to the fields with MEMBER, so the board writes them by name
// through the meta-object system and a test reads the fields directly, without setters in between.
class FakeReportById : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strReportName MEMBER strReportName)
    Q_PROPERTY(QString strFormCaption MEMBER strFormCaption)
    Q_PROPERTY(int strDocumento MEMBER strDocumento)
    Q_PROPERTY(int strTipoDoc MEMBER strTipoDoc)
public:
    FakeReportById()
    {
        // The three buttons are hidden explicitly, so isHidden() is false later only for those the
        // board chose to show.
        for (const char* name : {"cmdTemp", "cmdImprimir", "cmdNotaCompraCerrar"}) {
            auto* b = new QPushButton(this);
            b->setObjectName(QString::fromLatin1(name));
            b->setVisible(false);
        }
        // A child of the window and deleted with it. The object name is what the board can look it
        // up by, so it must stay as it is.
        viewer = new FakeReportViewer(this);
        viewer->setObjectName(QStringLiteral("crViewer"));
    }
    Q_INVOKABLE void pasarParametros(int intId) { id = intId; }

    QString strReportName, strFormCaption;
    int strDocumento = 0, strTipoDoc = 0, id = 0;
    FakeReportViewer* viewer;
};

// An authorisation window: the values the board sets on it.
class FakeAutorizar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
    Q_PROPERTY(int FacturaId MEMBER FacturaId)
    Q_PROPERTY(QString vDoc MEMBER vDoc)
    Q_PROPERTY(int vDocumentoID MEMBER vDocumentoID)
public:
    int ClienteID = 0, FacturaId = 0, vDocumentoID = 0;
    QString vDoc;
};

namespace {

// LAST_INSERT_ID() is kept by the server for each connection, so the insert and the query must run
// over the same one, with no other insert between them. It serves only tables whose key the server
// generates.
int insert(const QString& sql)
{
    TestDb::admin().executeStatement(sql);
    return TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

// The documents every list test reads; ids are kept for the expected keys.
struct Docs {
    int c1, c2, ven, prov, prd1;
    // fvHeld is in state 1 and fvOtherBranch belongs to branch 2. Documents that no list may show
    // get no field here, since no expected key names them.
    int fv1, fv2, fvHeld, fvOtherBranch, nd1, nc1;
    int nv1, nv2, nvHeld, ac1;
    int q1, q2;
    int oc1, oc2, oc3;
    int rc1;
    int fc1;
    int po1;
};

// Inserts, for each list, documents that belong in it next to near misses that differ in one
// respect, such as being printed, annulled or settled. Customers, salesman and supplier come first
// because the later rows refer to their ids. It expects a freshly reset database: a second run
// would double the rows and break the expected lists.
Docs makeDocuments()
{
    Docs d{};
    auto& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Norte')"));
    a.executeStatement(QStringLiteral("INSERT IGNORE INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES (2, 'Norte', 2)"));
    // The blanks around the name are deliberate input: the cells are expected to show it trimmed.
    d.c1 = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('  Ferretería Norte ')"));
    d.c2 = insert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Luz Sur')"));
    d.ven = insert(QStringLiteral("INSERT INTO vel_vendedores (venNombre) VALUES ('Gómez')"));
    d.prov = insert(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Cables SA')"));

    // Inserts an invoice of branch 1 made by qvt_tb. extra holds further column names and
    // extraValues their values; both start with a comma and must match in number, or both are
    // empty. The total is passed as text, so 121.50 reaches the server exactly as written.
    auto fv = [&](int cli, int type, const char* total, const char* fecha, const char* extra, const char* extraValues) {
        return insert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, tpfTipoFacturaId, fvtTotal, fvtFecha, "
                                     "sucSucursalId, audUser%1) VALUES (%2, %3, %4, '%5', 1, 'qvt_tb'%6)")
                          .arg(QString::fromLatin1(extra))
                          .arg(cli)
                          .arg(type)
                          .arg(QString::fromLatin1(total), QString::fromLatin1(fecha), QString::fromLatin1(extraValues)));
    };
    d.fv1 = fv(d.c1, 1, "121.50", "2026-03-01", "", "");
    fv(d.c1, 2, "0", "2026-03-01", "", "");                                   // no total: not listed
    d.fv2 = fv(d.c2, 4, "50", "2026-03-04", "", "");
    fv(d.c2, 1, "40", "2026-03-02", ", fvtAnulada", ", 1");                    // annulled
    fv(d.c2, 1, "40", "2026-03-02", ", fvtFechaImpresion", ", NOW()");         // printed
    // State 1 keeps this invoice out of panels 0 and 15 and puts it in panels 5 and 8.
    d.fvHeld = fv(d.c2, 2, "70", "2026-03-02", ", fvsFacturaVentaEstadoId", ", 1");
    d.fvOtherBranch = fv(d.c1, 1, "10", "2026-03-05", "", "");
    // The helper inserts into branch 1, so the invoice is moved afterwards. It was made by qvt_tb,
    // so panel 15 lists it and panel 0 does not.
    a.executeStatement(QStringLiteral("UPDATE vel_facturaventa SET sucSucursalId = 2 WHERE fvtFacturaVentaId = %1").arg(d.fvOtherBranch));
    // Made by another user, so it is in the branch's list but not in the one with the login's own
    // documents.
    d.nd1 = insert(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, "
                                  "sucSucursalId, audUser) VALUES ('2026-03-02', %1, 1, 30, 1, 'otro')").arg(d.c1));
    // Differs from the note above in being internal, which is enough to leave it out.
    insert(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, "
                          "sucSucursalId, ndvInterna) VALUES ('2026-03-02', %1, 1, 30, 1, 1)").arg(d.c1));
    d.nc1 = insert(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, "
                                  "sucSucursalId, audUser) VALUES ('2026-03-03', %1, 2, 20, 1, 'qvt_tb')").arg(d.c2));

    // The user varies here, because panel 3 lists the orders of both users and panel 16 only the
    // login's own.
    auto nv = [&](const char* user, const char* extra, const char* extraValues) {
        return insert(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, venVendedorId, odvFecha, odvMonto, "
                                     "odvSucCrea, audUser%1) VALUES (%2, %3, '2026-03-10', 500, 1, '%4'%5)")
                          .arg(QString::fromLatin1(extra))
                          .arg(d.c1)
                          .arg(d.ven)
                          .arg(QString::fromLatin1(user), QString::fromLatin1(extraValues)));
    };
    d.nv1 = nv("qvt_tb", "", "");
    d.nv2 = nv("otro", "", "");
    // State 2 makes it a held order. Its reason is Null, so the last cell of its row on panel 8
    // must come out empty.
    d.nvHeld = nv("otro", ", odvEstadoId, mavMotivoId", ", 2, NULL");
    nv("qvt_tb", ", odvFechaImpresion", ", NOW()");
    // Type 16 delivery notes are listed among the orders of panel 3, under keys that begin with
    // AC.
    d.ac1 = insert(QStringLiteral("INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, tpfTipoFacturaId, rmvMonto, "
                                  "sucSucursalId, audUser) VALUES ('2026-03-11', 16, %1, 2, 90, 1, 'otro')").arg(d.c2));

    // This quotation names a customer by id, the next one only by a free text. That is why the
    // second one's key on panel 8 ends in a dash with no customer after it.
    d.q1 = insert(QStringLiteral("INSERT INTO vel_presupuesto (prsCliente, prsFecha, prsMonto, prsVendedorId, sucSucursalId, "
                                 "audUser) VALUES (%1, '2026-03-12', 300, %2, 1, 'qvt_tb')").arg(d.c1).arg(d.ven));
    d.q2 = insert(QStringLiteral("INSERT INTO vel_presupuesto (prsNombre, prsFecha, prsMonto, prsEstadoId, sucSucursalId, "
                                 "audUser) VALUES ('Obra Nueva', '2026-03-12', 800, 1, 1, 'otro')"));
    insert(QStringLiteral("INSERT INTO vel_presupuesto (prsCliente, prsFecha, prsMonto, prsEstadoId, sucSucursalId) "
                          "VALUES (%1, '2026-03-12', 100, 4, 1)").arg(d.c1)); // annulled state: not in force

    d.prd1 = insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdStockMinimo, "
                                   "prdStockMaximo) VALUES ('CA', 7, 'Cable 2 mm', 10, 50)"));
    const int prd2 = insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdStockMinimo) "
                                           "VALUES ('CA', 8, 'Cable 4 mm', 5)"));
    // The first product has 3 + 1.5 = 4.5 over both warehouses against a minimum of 10, so panel 2
    // lists it. The second has 8 against 5 and is not listed.
    a.executeStatement(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES "
                                      "(%1, 1, 3), (%1, 2, 1.5), (%2, 1, 8)").arg(d.prd1).arg(prd2));

    // Inserts an order for 10 units with one line. printed is put into the statement as raw SQL,
    // so it must be either NULL or a date that carries its own quotes.
    auto oc = [&](int branch, const char* printed, double received, int annulled) {
        const int id = insert(QStringLiteral("INSERT INTO vel_ordencompra (proProveedorId, odcFecha, odcTotal, odcFechaImpresion, "
                                             "odcAnulada, sucSucursalId, audUser) VALUES (%1, '2026-03-15', 1000, %2, %3, %4, 'compras')")
                                  .arg(d.prov)
                                  .arg(QString::fromLatin1(printed))
                                  .arg(annulled)
                                  .arg(branch));
        a.executeStatement(QStringLiteral("INSERT INTO vel_renglonordcompra (odcOrdenCompraId, prdProductoId, rocCantidad, "
                                          "rocContidadRecibida) VALUES (%1, %2, 10, %3)").arg(id).arg(d.prd1).arg(received));
        return id;
    };
    // oc1 is unprinted, oc2 is printed with 4 of 10 received, and oc3 is printed, has nothing
    // received and belongs to branch 2. Panel 1 lists all three, panel 13 only oc2 and panel 14
    // only oc3.
    d.oc1 = oc(1, "NULL", 0, 0);
    d.oc2 = oc(1, "'2026-03-16 10:30:00'", 4, 0);
    d.oc3 = oc(2, "'2026-03-16'", 0, 0);
    oc(1, "'2026-03-16'", 10, 0); // wholly received
    oc(1, "NULL", 0, 1);          // annulled

    // Inserts a delivery note for 5 units of which the given number is already invoiced. Its
    // waybill number is Null, for the test of empty cells.
    auto rc = [&](double invoiced) {
        const int id = insert(QStringLiteral("INSERT INTO vel_remitocompra (rmcTipo, proProveedorId, rmcDepositoId, rmcNro, rmcFecha, "
                                             "traNroGuia, sucSucursalId, audUser) VALUES (1, %1, 1, '0001-00000077', "
                                             "'2026-03-17', NULL, 1, 'deposito')").arg(d.prov));
        a.executeStatement(QStringLiteral("INSERT INTO vel_renglonremcompra (rmcRemitoCompraId, prdProductoId, rrcCantidad, "
                                          "rrcCantidadFacturada) VALUES (%1, %2, 5, %3)").arg(id).arg(d.prd1).arg(invoiced));
        return id;
    };
    d.rc1 = rc(0);
    rc(5); // wholly invoiced

    // Inserts an invoice of 200 with two instalments of 100, and applies the paid amount to each
    // of them. With 25 paid, each still owes 75 and gives its own row; with 100, neither is
    // listed.
    auto fc = [&](const char* nro, double paid) {
        const int id = insert(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, "
                                             "fcoFechaIngreso, fcoFechaLibroIva, fcoTotal, sucSucursalId) VALUES (%1, 1, '%2', "
                                             "'2026-02-01', '2026-02-01', '2026-02-01', 200, 1)").arg(d.prov).arg(QString::fromLatin1(nro)));
        a.executeStatement(QStringLiteral("INSERT INTO vel_cuotascompra (fcoFacturaCompraId, cucNroCuota, cucFechaVto, cucMonto, "
                                          "cucPagado) VALUES (%1, 1, '2026-02-15', 100, %2), (%1, 2, '2026-03-15', 100, %2)")
                               .arg(id)
                               .arg(paid));
        return id;
    };
    d.fc1 = fc("0001-00000001", 25);
    fc("0001-00000002", 100); // paid

    d.po1 = insert(QStringLiteral("INSERT INTO vel_preordencompra (pocFecha, pocNotaMotivo, sucSucursalId, audUser) "
                                  "VALUES ('2026-03-18', 'Reposición', 1, 'compras')"));
    // Left out of panel 18 because of its state, and the next one because it is annulled.
    insert(QStringLiteral("INSERT INTO vel_preordencompra (pocFecha, epcPreNotaCompraEstadoId, sucSucursalId) VALUES ('2026-03-18', 2, 1)"));
    insert(QStringLiteral("INSERT INTO vel_preordencompra (pocFecha, pocAnulada, sucSucursalId) VALUES ('2026-03-18', 1, 1)"));
    return d;
}

// Gives the keys from top to bottom, so comparing the result also checks the sort order.
QStringList keys(const QTreeWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) out << ListViewItemKey(list.topLevelItem(i));
    return out;
}

// The row must exist, since the item is used without a check.
QStringList row(const QTreeWidget& list, int r)
{
    QStringList out;
    const QTreeWidgetItem* item = list.topLevelItem(r);
    for (int c = 0; c < list.columnCount(); ++c) out << item->text(c);
    return out;
}

QStringList headers(const QTreeWidget& list)
{
    QStringList out;
    for (int c = 0; c < list.columnCount(); ++c) out << list.headerItem()->text(c);
    return out;
}

// A role holding the given panels, and a login that holds it.
void loginWithPanels(const QString& login, const QList<int>& panels)
{
    // The role's name is built from the login, and tests that grant menus later find the role by
    // it: "Tablero qvt_filas" for qvt_filas. The role has panels but no menus at first.
    const int rol = insert(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('Tablero %1')").arg(login));
    for (int p : panels)
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_rolestaskboard (rolRolId, tskTaskboardId) VALUES (?, ?)"), {rol, p});
    TestDb::createLogin(login, QStringLiteral("clave"), {QStringLiteral("Tablero %1").arg(login)});
    // On return the application's connection and CurrentUser() belong to this login, replacing
    // whoever was signed in before.
    TestDb::connectAs(login, QStringLiteral("clave"));
    CurrentUser() = clsUsuario();
    CurrentUser().loadByUserPass(login, ConnectionSettings().password);
    publishCurrentUser();
}

QFrame* frame(frmMain& w, int i) { return w.findChild<QFrame*>(QStringLiteral("Frame1_%1").arg(i)); }
QTreeWidget* listOf(frmMain& w, int i) { return w.findChild<QTreeWidget*>(QStringLiteral("ListView1_%1").arg(i)); }

// The documents are made once and shared by the tests of the suite, so a test that alters one must
// put back the values that others expect.
class TaskLists : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        docs = makeDocuments();
        // The name must equal the audUser value in makeDocuments, since the lists of a user's own
        // documents depend on it.
        TestDb::createLogin(QStringLiteral("qvt_tb"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_tb"), QStringLiteral("clave"));
        CurrentUser() = clsUsuario();
        CurrentUser().loadByUserPass(QStringLiteral("qvt_tb"), ConnectionSettings().password);
        publishCurrentUser();
    }
    // The panel's list as the board shows it, refreshed for the user.
    static void fill(QTreeWidget& list, int panel, int user)
    {
        // The columns must exist before the refresh fills them, so setList comes first.
        taskboard::setList(panel, &list);
        // A failed ASSERT only leaves this helper, not the test that called it, and it needs a
        // function that returns void.
        ASSERT_TRUE(taskboard::actualizaLista(panel, user, &list));
    }
    static inline Docs docs;
};

// Compares the complete key list of each panel, so a wrong, missing, extra or misplaced document
// fails.
TEST_F(TaskLists, EachPanelListsItsPendingDocumentsWithTheirKeys)
{
    const Docs& d = docs;
    const int me = CurrentUser().usuUsuarioId;
    auto n = [](int v) { return QString::number(v); };
    // A key starts with the document's kind and its id, and what follows depends on the panel: for
    // the same held invoice, panel 5 adds type and customer while panel 8 adds only the customer.
    // The instalment keys of panel 11 join invoice, supplier and row without a separator, so
    // invoice 4 of supplier 2 in row 0 gives FC-420.
    const struct {
        int panel;
        int user;
        QStringList keys;
    } cases[] = {
        // Printed, annulled, held, zero-total, internal and other-branch documents are left out.
        {0, 1, {"FV-" + n(d.fv1) + "-1", "ND-" + n(d.nd1) + "-1", "NC-" + n(d.nc1) + "-2", "FV-" + n(d.fv2) + "-4"}},
        // The login's own, in every branch.
        {15, 1, {"FV-" + n(d.fv1) + "-1", "NC-" + n(d.nc1) + "-2", "FV-" + n(d.fv2) + "-4", "FV-" + n(d.fvOtherBranch) + "-1"}},
        {1, 1, {"OC-" + n(d.oc1), "OC-" + n(d.oc2), "OC-" + n(d.oc3)}},
        {13, 1, {"OC-" + n(d.oc2)}},
        {14, 1, {"OC-" + n(d.oc3)}},
        {2, 1, {"PR-" + n(d.prd1)}},
        {3, 0, {"NV-" + n(d.nv1) + "-0", "NV-" + n(d.nv2) + "-0", "AC-" + n(d.ac1) + "-2"}},
        {16, me, {"NV-" + n(d.nv1) + "-0"}},
        {5, 1, {"FV-" + n(d.fvHeld) + "-2-" + n(d.c2)}},
        {6, 1, {"PRE-" + n(d.q2)}},
        {8, 1, {"FV-" + n(d.fvHeld) + "-" + n(d.c2), "NV-" + n(d.nvHeld) + "-" + n(d.c1), "PV-" + n(d.q2) + "-"}},
        {9, 0, {"PRE-" + n(d.q1)}},
        {17, me, {"PRE-" + n(d.q1)}},
        {17, 999, {}},
        // Two unpaid instalments of one invoice: the row's position keeps their keys apart.
        {11, 1, {"FC-" + n(d.fc1) + n(d.prov) + "0", "FC-" + n(d.fc1) + n(d.prov) + "1"}},
        {12, 1, {"RC-" + n(d.rc1)}},
        {18, me, {"PRE-" + n(d.po1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        // A new list for each case, so no rows or columns are left from the panel before.
        QTreeWidget list;
        fill(list, c.panel, c.user);
        EXPECT_EQ(keys(list), c.keys);
    }
}

TEST_F(TaskLists, CellsShowTheFieldsInTheirColumnsWithAmountsGrouped)
{
    const Docs& d = docs;
    // Amounts are expected with a decimal comma and points between thousands, dates with the day
    // first. Creation times and days overdue depend on when the test runs, so they are asked from
    // the server in the same format instead of being written out.
    const struct {
        int panel;
        int row;
        QStringList cells;
    } cases[] = {
        {0, 0, {"Ferretería Norte", "FV", "A", "121,50", "01/03/2026", "qvt_tb", "NORMAL"}},
        // Notes have no state: the cell is empty.
        {0, 1, {"Ferretería Norte", "ND", "A", "30,00", "02/03/2026", "otro", ""}},
        // "Fecha" is the order's date, "Fecha Impresión" the day it was printed.
        {1, 1, {QString::number(d.oc2), "Cables SA", "15/03/2026", "16/03/2026 10:30:00", "1.000,00", "Casa Central"}},
        {2, 0, {"CA0007", "Cable 2 mm", "10,00", "50,00", "4,50"}},
        {3, 2, {QString::number(d.ac1), "11/03/2026", "Luz Sur", "90,00", "", "otro"}},
        {6, 0, {QString::number(d.q2), "Obra Nueva", "800,00", TestDb::scalar(QStringLiteral("SELECT DATE_FORMAT(audFecCrea, '%d/%m/%Y %H:%i:%s') FROM vel_presupuesto WHERE prsPresupuestoId = ?"), {d.q2}).toString(), "", "otro"}},
        {11, 0, {"Cables SA", "A0001-00000001", "01/02/2026", "200,00", "75,00", "15/02/2026",
                 TestDb::scalar(QStringLiteral("SELECT DATEDIFF(CURDATE(), '2026-02-15')")).toString()}},
        // A Null waybill or entry date leaves its cell empty.
        {12, 0, {"Cables SA", "17/03/2026", "", "", "0001-00000077", "deposito"}},
        {18, 0, {QString::number(d.po1), TestDb::scalar(QStringLiteral("SELECT DATE_FORMAT(audFecCrea, '%d/%m/%Y %H:%i:%s') FROM vel_preordencompra WHERE pocOrdenCompraId = ?"), {d.po1}).toString(), "compras", "Reposición", "PENDIENTE", "SIN RECIBIR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        QTreeWidget list;
        // Panel 3 is refreshed with user 0 and the others with 1, the same ids that the key test
        // passes for these panels.
        fill(list, c.panel, c.panel == 3 ? 0 : 1);
        ASSERT_GT(list.topLevelItemCount(), c.row);
        EXPECT_EQ(row(list, c.row), c.cells);
    }
    // Panel 8: the held documents with their reason (Null here) and the salesman of the order.
    QTreeWidget desk;
    fill(desk, 8, 1);
    // Row 0 is the held invoice, so the held order is row 1.
    const QStringList order = row(desk, 1);
    // The comparison is split to leave out column 2, Fecha Ingreso, whose value is not fixed by
    // the test.
    EXPECT_EQ(order.mid(0, 2), (QStringList{"Nota de Pedido", QString::number(d.nvHeld)}));
    EXPECT_EQ(order.mid(3), (QStringList{"Ferretería Norte", "500,00", "Gómez", "otro", ""}));
}

// A fifth year's amounts and dates, and every caption, show whole in their columns.
TEST_F(TaskLists, AFifthYearsAmountsAndDatesAreNotCut)
{
    const Docs& d = docs;
    // Larger amounts than the usual test data, to make the columns hold their widest text. They
    // are put back at the end because other tests expect 121,50 and 1.000,00.
    TestDb::admin().query(QStringLiteral("UPDATE vel_facturaventa SET fvtTotal = 4789623.15 WHERE fvtFacturaVentaId = ?"), {d.fv1});
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordencompra SET odcTotal = 1234567.89 WHERE odcOrdenCompraId = ?"), {d.oc2});
    for (int panel : {0, 1, 11, 12, 18}) {
        SCOPED_TRACE(panel);
        QTreeWidget list;
        // The list is given a size and shown so that column widths and font measurements are those
        // of a real layout.
        list.resize(1000, 400);
        list.show();
        fill(list, panel, 1);
        ASSERT_GT(list.topLevelItemCount(), 0);
        const QFontMetrics fm(list.font());
        for (int c = 0; c < list.columnCount(); ++c) {
            // Widths are defined in twips, 15 to a pixel, so 3000 twips are 200 pixels. Columns at
            // least that wide hold long texts and are not held to this rule.
            if (list.columnWidth(c) >= 3000 / 15) continue; // a name or a description
            const QString caption = list.headerItem()->text(c);
            // The size hint is the room the header needs for its caption, so a narrower section
            // would cut it.
            EXPECT_GE(list.header()->sectionSize(c), list.header()->sectionSizeHint(c)) << "caption \"" << caption.toStdString() << "\"";
            for (int r = 0; r < list.topLevelItemCount(); ++r) {
                const QString text = list.topLevelItem(r)->text(c);
                // The text's own width is not enough, because a cell has margins; 6 pixels are
                // allowed for them.
                EXPECT_GE(list.columnWidth(c), fm.horizontalAdvance(text) + 6) << "\"" << text.toStdString() << "\" under " << caption.toStdString();
            }
        }
        if (panel == 0) EXPECT_EQ(row(list, 0).at(3), QStringLiteral("4.789.623,15"));
    }
    TestDb::admin().query(QStringLiteral("UPDATE vel_facturaventa SET fvtTotal = 121.50 WHERE fvtFacturaVentaId = ?"), {d.fv1});
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordencompra SET odcTotal = 1000 WHERE odcOrdenCompraId = ?"), {d.oc2});
}

// A product under its minimum in a warehouse shows its whole name and warehouse: the name column
// widens to its longest value.
TEST_F(TaskLists, AProductUnderItsWarehouseMinimumShowsItsWarehouseWhole)
{
    // The product already has a row for warehouse 1, so the insert turns into an update: 1 in
    // stock against a minimum of 5, under the warehouse's own limit.
    TestDb::admin().query(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad, stoStockMinimo) "
                                         "VALUES (?, 1, 1, 5) ON DUPLICATE KEY UPDATE stoCantidad = 1, stoStockMinimo = 5"),
                          {docs.prd1});
    // One statement serves both to set the long name and to put the usual one back at the end.
    const QString nombre = QStringLiteral("UPDATE vel_productos SET prdNombre = ? WHERE prdProductoId = ?");
    TestDb::admin().query(nombre, {QStringLiteral("Cable unipolar de cobre 2 mm rojo para tableros"), docs.prd1});
    QTreeWidget list;
    list.resize(1000, 400);
    list.show();
    fill(list, 2, 1);
    const QFontMetrics fm(list.font());
    // Counts the rows actually checked, so the test cannot pass merely because no row carried a
    // warehouse.
    int vistos = 0;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        const QString text = list.topLevelItem(r)->text(1);
        // Only rows that name a warehouse matter here; the product can also be listed for its
        // total stock, without that text.
        if (!text.contains(QStringLiteral("(Depósito: "))) continue;
        ++vistos;
        EXPECT_GE(list.columnWidth(1), fm.horizontalAdvance(text) + 6) << text.toStdString();
    }
    EXPECT_GT(vistos, 0);
    TestDb::admin().query(QStringLiteral("UPDATE vel_stock SET stoStockMinimo = 0 WHERE prdProductoId = ? AND depDepositoId = 1"),
                          {docs.prd1});
    TestDb::admin().query(nombre, {QStringLiteral("Cable 2 mm"), docs.prd1});
}

TEST_F(TaskLists, ColumnsFollowThePanelAndAnEmptyResultKeepsThem)
{
    QTreeWidget list;
    taskboard::setList(11, &list);
    EXPECT_EQ(headers(list), (QStringList{"Proveedor", "Doc", "Fecha", "Total", "Deuda", "Fecha Vto.", "Vencimiento"}));
    // Integer division as in the layout: 4000 twips at 15 per pixel give 266 pixels.
    EXPECT_EQ(list.columnWidth(0), 4000 / 15);
    // Amount headers are right-aligned like Total in column 3, while the date in column 2 is not.
    EXPECT_EQ(list.headerItem()->textAlignment(3) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(list.headerItem()->textAlignment(2) & Qt::AlignRight, 0);
    // A second set-up leaves the same columns.
    taskboard::setList(11, &list);
    // Seven and not fourteen: setting up a list replaces its columns instead of adding to them.
    // The next call shows the same when the list changes to another panel.
    EXPECT_EQ(list.columnCount(), 7);

    taskboard::setList(8, &list);
    EXPECT_EQ(headers(list),
              (QStringList{"Documento", "Nro", "Fecha Ingreso", "Cliente", "Monto", "Vendedor", "Usuario", "Motivo"}));

    // Panels 4, 7 and 10 have columns and nothing fills them.
    for (int p : {4, 7, 10}) {
        QTreeWidget empty;
        taskboard::setList(p, &empty);
        EXPECT_GT(empty.columnCount(), 3);
        // False tells that the panel has no query behind it. A query that finds no rows returns
        // true, as the refresh of panel 18 below shows through fill().
        EXPECT_FALSE(taskboard::actualizaLista(p, 1, &empty));
    }
    // A refresh with no rows empties the list and keeps its headers.
    TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_preordencompra SET pocAnulada = 1 WHERE pocOrdenCompraId = %1").arg(docs.po1));
    // The only pre-order that panel 18 would list is annulled for a moment, so its result is
    // empty.
    QTreeWidget pre;
    fill(pre, 18, 1);
    EXPECT_EQ(pre.topLevelItemCount(), 0);
    EXPECT_EQ(headers(pre).first(), "Nro");
    // The document is put back in force, because other tests of the suite expect it in panel 18.
    TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_preordencompra SET pocAnulada = 0 WHERE pocOrdenCompraId = %1").arg(docs.po1));
}

// --- The board in the main window --------------------------------------------------------------

class Board : public ::testing::Test {
protected:
    // Unlike the list tests, these start from a reset database each time, since each creates its
    // own logins and documents.
    void SetUp() override
    {
        TestDb::reset();
        WindowRegistry::instance().clear();
    }
    void TearDown() override { WindowRegistry::instance().clear(); }
};

TEST_F(Board, ShowsThePanelsOfTheLoginsRolesAndLaysOutTheOpenOne)
{
    makeDocuments();
    // The panels are given out of order on purpose; on the board they still follow their numbers.
    loginWithPanels(QStringLiteral("qvt_caja"), {3, 0, 12});
    frmMain w;
    w.resize(1200, 800);
    w.loadSession();
    for (int i = 0; i < taskboard::kPanelCount; ++i) {
        SCOPED_TRACE(i);
        // The window is not shown in this test, so isVisible() would be false for every panel.
        // isHidden() reports what was set on the panel itself.
        EXPECT_EQ(!frame(w, i)->isHidden(), i == 0 || i == 3 || i == 12);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lbTitutloText_%1").arg(i))->text(), taskboard::panelTitle(i));
    }
    // Nothing is filled while loading; the first activation opens panel 0.
    EXPECT_EQ(listOf(w, 0)->topLevelItemCount(), 0);
    w.MDIForm_Activate();
    EXPECT_EQ(listOf(w, 0)->topLevelItemCount(), 4);
    // Three rows listed: the open panel is 6000 - 300 * 4 twips high, in its place; the others 350.
    EXPECT_EQ(frame(w, 0)->geometry(), QRect(4, 0, frame(w, 0)->width(), 4800 / 15));
    // The list is 500 twips lower than its open panel: 4800 - 500 = 4300.
    EXPECT_EQ(listOf(w, 0)->height(), 4300 / 15);
    // Panels are stacked without gaps, hidden ones taking no room: panel 3 starts where panel 0
    // ends, and panel 12 another 350 twips below, at 5150.
    EXPECT_EQ(frame(w, 3)->y(), 4800 / 15);
    EXPECT_EQ(frame(w, 3)->height(), 350 / 15);
    EXPECT_EQ(frame(w, 12)->y(), 5150 / 15);

    // Opening panel 12 collapses panel 0 and fills the delivery notes.
    w.Frame1_DblClick(12);
    EXPECT_EQ(w.intactualtask(), 12);
    EXPECT_EQ(frame(w, 0)->height(), 350 / 15);
    // Two closed panels lie above it now, so it starts at 2 * 350 = 700 twips.
    EXPECT_EQ(frame(w, 12)->y(), 700 / 15);
    EXPECT_EQ(frame(w, 12)->height(), 4800 / 15);
    EXPECT_EQ(listOf(w, 12)->topLevelItemCount(), 1);
    // A hidden panel collapses every shown one and fills nothing.
    w.Frame1_DblClick(5);
    // Panel 12 collapses although the panel asked for is hidden, so every shown panel is closed at
    // this point.
    EXPECT_EQ(frame(w, 12)->height(), 350 / 15);
    EXPECT_EQ(listOf(w, 5)->topLevelItemCount(), 0);
    // One click on a closed band (its title or its frame) opens it as the double click does.
    for (QWidget* banda : {static_cast<QWidget*>(w.findChild<QLabel*>(QStringLiteral("lbTitutloText_3"))),
                           static_cast<QWidget*>(frame(w, 12))}) {
        // The press is built by hand and sent straight to the band, which works without showing
        // the window. Point (2, 2) lies inside even a closed band, 23 pixels high.
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), banda->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(banda, &click);
    }
    // The clicks came in turn, first on the title of panel 3 and then on the frame of panel 12, so
    // 12 ends up open and 3 closed again.
    EXPECT_EQ(w.intactualtask(), 12);
    EXPECT_EQ(frame(w, 3)->height(), 350 / 15);
    EXPECT_EQ(frame(w, 12)->height(), 4800 / 15);

    // The widths follow the window: container = window - Picture1 - 200 twips, lists 300 less.
    w.resize(900, 700);
    // Called directly because the window is never shown in this test, so the layout does not wait
    // for a resize event.
    w.MDIForm_Resize();
    const int picture1 = w.findChild<QWidget*>(QStringLiteral("Picture1"))->width();
    // Worked in twips and turned into pixels only at the end, to round as the board does. If
    // Picture1 were 100 pixels wide, this would be 13500 - 1500 - 200 = 11800 twips, or 786
    // pixels.
    const int container = 900 * 15 - picture1 * 15 - 200;
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Picture2"))->width(), container / 15);
    EXPECT_EQ(frame(w, 3)->width(), (container - 200) / 15);
    EXPECT_EQ(listOf(w, 3)->width(), (container - 300) / 15);
    EXPECT_NE(frame(w, 5)->width(), (container - 200) / 15); // hidden panels are left alone
    // Narrower than Picture1 plus 200 twips: nothing left for the board.
    w.resize(picture1 + 5, 700);
    // Only 5 pixels, or 75 twips, remain beside Picture1. Less the 200 twips the result would be
    // negative, so the widths must stop at a lower limit: 100 twips for a frame and 0 for the
    // container and the list.
    w.MDIForm_Resize();
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Picture2"))->width(), 0);
    EXPECT_EQ(frame(w, 3)->width(), 100 / 15);
    EXPECT_EQ(listOf(w, 3)->width(), 0);
}

// Opens panel 0 for logins with 1 to 19 panels and compares its height with the rule on each side
// of the point where the rule changes.
TEST_F(Board, OpenPanelHeightFollowsTheNumberOfPanelsListed)
{
    // n panels listed: 5700 - 300 n twips; from 18 panels on (the rule leaves no list) the room
    // the closed panels leave in the window (0: computed below).
    const struct {
        int panels;
        // The fixed values follow the rule: 16 panels give 5700 - 4800 = 900 and 17 give 600. At
        // 18 it would give 300, less than the 500 twips taken off for the list.
        int height;
    } cases[] = {{1, 5400}, {16, 900}, {17, 600}, {18, 0}, {19, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panels);
        QList<int> panels;
        for (int i = 0; i < c.panels; ++i) panels << i;
        // The database is reset only before the test, not between cases, so each case needs a
        // login of its own name.
        loginWithPanels(QStringLiteral("qvt_alto%1").arg(c.panels), panels);
        frmMain w;
        w.resize(1000, 900);
        w.loadSession();
        w.show(); // lays the window out
        QApplication::processEvents();
        w.MDIForm_Activate();
        // The parent of Picture2 is the visible part of the board; its height is known only after
        // the window has been laid out.
        const int viewport = w.findChild<QWidget*>(QStringLiteral("Picture2"))->parentWidget()->height();
        // Takes the closed panels, 350 twips each, from the visible height, but leaves at least
        // 600. With 800 visible pixels and 18 panels: 12000 - 17 * 350 = 6050 twips.
        const int height = c.height ? c.height : qMax(600, viewport * 15 - 350 * (c.panels - 1));
        EXPECT_EQ(frame(w, 0)->height(), height / 15);
        EXPECT_EQ(listOf(w, 0)->height(), (height - 500) / 15);
        // Makes sure that the window is tall enough for the computed room to count; at the lower
        // limit of 600 the check would not tell the two rules apart.
        if (!c.height) EXPECT_GT(height, 600);
    }
}

TEST_F(Board, ALoginWithoutPanelsSeesAnEmptyBoardWhateverUserIdItSends)
{
    loginWithPanels(QStringLiteral("qvt_vacio"), {});
    // The id of some other existing user. The procedure must answer for the connected login, which
    // has no panels, and so return nothing.
    const int admin = TestDb::scalar(QStringLiteral("SELECT MIN(usuUsuarioId) FROM vel_usuarios")).toInt();
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getUserTaskBoardByUserId"), {admin}).RecordCount(), 0);
    frmMain w;
    w.loadSession();
    w.MDIForm_Activate();
    for (int i = 0; i < taskboard::kPanelCount; ++i) EXPECT_TRUE(frame(w, i)->isHidden());
}

TEST_F(Board, DoubleClickRemembersThePositionAndReselectsItAfterARefresh)
{
    makeDocuments();
    loginWithPanels(QStringLiteral("qvt_pos"), {0, 1, 2});
    frmMain w;
    w.loadSession();
    w.Frame1_DblClick(1);
    QTreeWidget* list = listOf(w, 1);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Selects the last of three rows, a position that a shorter list does not have.
    list->topLevelItem(2)->setSelected(true);
    w.ListView1_DblClick(1); // panel 1 opens nothing
    // Activation refreshes the open panel and builds its rows anew, so the item selected before is
    // gone and only its position can be found again.
    w.MDIForm_Activate();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(2));
    // The position is one for the whole board: panel 2 has a single row, so nothing is selected.
    w.Frame1_DblClick(2);
    EXPECT_EQ(listOf(w, 2)->topLevelItemCount(), 1);
    // Position 2 does not exist in a list of one row. Nothing becomes current, rather than the
    // nearest row.
    EXPECT_EQ(listOf(w, 2)->currentItem(), nullptr);
}

TEST_F(Board, ARefreshThatFailsIsShownAndLeavesTheBoardUsable)
{
    makeDocuments();
    loginWithPanels(QStringLiteral("qvt_falla"), {0, 2});
    frmMain w;
    w.loadSession();
    // The server goes away while a panel opens.
    MainConnection().close();
    MessageRecorder messages;
    // The panel is opened with the connection closed, so its refresh fails inside the handler. The
    // error must end up in one message and not escape as an exception.
    w.Frame1_DblClick(2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, vbCritical);
    EXPECT_EQ(listOf(w, 2)->topLevelItemCount(), 0);
    // The panel counts as open although it could not be filled.
    EXPECT_EQ(w.intactualtask(), 2);
    // The activation that follows the message does not bring it back at once.
    w.MDIForm_Activate();
    EXPECT_EQ(messages.shown.size(), 1u);
    // Back: the next opening works.
    TestDb::connectAs(QStringLiteral("qvt_falla"), QStringLiteral("clave"));
    w.Frame1_DblClick(0);
    EXPECT_EQ(listOf(w, 0)->topLevelItemCount(), 4);
    EXPECT_EQ(messages.shown.size(), 1u);
    // A panel that failed to refresh keeps the rows it had and says so in its title.
    auto* titulo = w.findChild<QLabel*>(QStringLiteral("lbTitutloText_0"));
    ASSERT_NE(titulo, nullptr);
    // Kept to compare the title while the refresh fails and after one that succeeds.
    const QString antes = titulo->text();
    MainConnection().close();
    w.Frame1_DblClick(0);
    ASSERT_EQ(messages.shown.size(), 2u);
    // The rows of the last good refresh stay, since a failure must not look like a panel with
    // nothing pending.
    EXPECT_EQ(listOf(w, 0)->topLevelItemCount(), 4);
    // Only the start is compared; what follows the parenthesis is left open.
    EXPECT_TRUE(titulo->text().startsWith(antes + QStringLiteral(" - NO SE PUDO ACTUALIZAR ("))) << titulo->text().toStdString();
    TestDb::connectAs(QStringLiteral("qvt_falla"), QStringLiteral("clave"));
    w.Frame1_DblClick(0);
    // The notice goes away with the first successful refresh, and the title is the same as before,
    // with nothing added twice.
    EXPECT_EQ(titulo->text(), antes);
}

// --- Double-click actions (no server needed: the items carry their keys) -------------------------

struct Opened {
    QString className;
    QString report, caption;
    // These start at -1 because 0 is an expected value: the pre-order report is opened with
    // document and type 0.
    int documento = -1, tipo = -1, id = -1;
    bool printButton = true;
    QStringList shownButtons;
    int cliente = 0, factura = 0, docId = 0;
    QString vDoc;
    bool modal = false;
};

// Sends double clicks to the board and records which window opens and with what values. Windows
// run as modal pass through a runner that notes their state in opened and returns at once, so no
// test waits for a user.
class BoardActions : public ::testing::Test {
protected:
    // The board asks the server whether the user's menus open a document: an administrator's.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_tablero"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_tablero"), QStringLiteral("clave"));
        WindowRegistry& reg = WindowRegistry::instance();
        reg.clear();
        // Only the report window is registered for all tests; the authorisation windows are added
        // by the test that needs them, which first checks what happens without them.
        registerWindowClass<FakeReportById>(QStringLiteral("frmAppShowReportById"));
        // Runs at the moment the window would appear, so it sees the values already set. They are
        // copied into an Opened because the window may not outlive the call.
        reg.setModalRunner([this](QWidget* window) {
            Opened o;
            o.modal = true;
            o.className = window->objectName();
            if (auto* r = qobject_cast<FakeReportById*>(window)) {
                o.report = r->strReportName;
                o.caption = r->strFormCaption;
                o.documento = r->strDocumento;
                o.tipo = r->strTipoDoc;
                o.id = r->id;
                o.printButton = r->viewer->printButton;
                // Gives the buttons the board showed, in the order the fake created them; those
                // left untouched are still hidden.
                for (auto* b : r->findChildren<QPushButton*>())
                    if (!b->isHidden()) o.shownButtons << b->objectName();
            } else if (auto* a = qobject_cast<FakeAutorizar*>(window)) {
                o.cliente = a->ClienteID;
                o.factura = a->FacturaId;
            }
            opened.push_back(o);
        });
    }
    void TearDown() override { WindowRegistry::instance().clear(); }

    // Replaces the list's contents with two items and selects the second. The unselected first one
    // carries another key, so a handler that took the first row instead of the selected one would
    // be noticed.
    void doubleClick(frmMain& w, int panel, const QString& key)
    {
        QTreeWidget* list = listOf(w, panel);
        list->clear();
        auto* other = new QTreeWidgetItem(list);
        other->setData(0, Qt::UserRole, QStringLiteral("XX-0-0"));
        auto* item = new QTreeWidgetItem(list);
        item->setData(0, Qt::UserRole, key);
        item->setSelected(true);
        w.ListView1_DblClick(panel);
    }
    std::vector<Opened> opened;
};

TEST_F(BoardActions, DocumentsOpenTheirReportWithItsParameters)
{
    frmMain w;
    // The keys give the id in the second part, 41 in each case, and the type, where there is one,
    // in the third. Kind and type together choose the layout: NC with type 2 or 6 gives the B
    // report, with type 4 the X report. The panel counts too, since PRE-41 opens a quotation from
    // panels 9 and 17 but a pre-order from panel 18.
    const struct {
        int panel;
        const char* key;
        const char* report;
        int documento;
        int tipo;
        const char* caption;
        bool printButton;
        QStringList buttons;
    } cases[] = {
        {0, "FV-41-1", "rptVentasFactura.rpt", 1, 1, "Factura de Venta", false, {"cmdTemp"}},
        {15, "FV-41-2", "rptVentasFacturaB.rpt", 1, 2, "Factura de Venta", false, {"cmdTemp"}},
        {0, "FV-41-4", "rptVentasFacturaX.rpt", 1, 4, "Factura de Venta", false, {"cmdTemp"}},
        // A letter without a layout of its own (C) prints on the one its VAT-per-line flag gives.
        {0, "FV-41-3", "rptVentasFacturaB.rpt", 1, 3, "Factura de Venta", false, {"cmdTemp"}},
        {0, "NC-41-6", "rptVentasNotaCreditoB.rpt", 3, 6, "Factura de Venta", false, {"cmdTemp"}},
        {0, "ND-41-2", "rptVentasNotaDebito.rpt", 2, 2, "Factura de Venta", false, {"cmdTemp"}},
        {15, "NC-41-2", "rptVentasNotaCreditoB.rpt", 3, 2, "Factura de Venta", false, {"cmdTemp"}},
        {0, "NC-41-4", "rptVentasNotaCreditoX.rpt", 3, 4, "Factura de Venta", false, {"cmdTemp"}},
        {3, "NV-41-0", "rptVentasOrdenDeVenta.rpt", 4, 0, "Nota de Pedido", false, {"cmdImprimir"}},
        {16, "AC-41-2", "rptVentasRemitoAcopio.rpt", 21, 2, "Remito Acopio", true, {"cmdNotaCompraCerrar"}},
        {9, "PRE-41", "rptVentasPresupuestoVentaDetallado.rpt", 12, 0, "Presupuesto", true, {}},
        {17, "PRE-41", "rptVentasPresupuestoVentaDetallado.rpt", 12, 0, "Presupuesto", true, {}},
        {18, "PRE-41", "rptCompraPreOrdenDeCompra.rpt", 0, 0, "", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each case, so exactly one new window must be recorded.
        opened.clear();
        doubleClick(w, c.panel, QString::fromLatin1(c.key));
        ASSERT_EQ(opened.size(), 1u);
        const Opened& o = opened[0];
        EXPECT_EQ(o.id, 41);
        EXPECT_EQ(o.report, QString::fromLatin1(c.report));
        EXPECT_EQ(o.documento, c.documento);
        EXPECT_EQ(o.tipo, c.tipo);
        EXPECT_EQ(o.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(o.printButton, c.printButton);
        // Compares all visible buttons, so showing one too many fails as well.
        EXPECT_EQ(o.shownButtons, c.buttons);
    }
}

TEST_F(BoardActions, HeldDocumentsOpenTheAuthorisationWindows)
{
    frmMain w;
    MessageRecorder messages;
    // A class the registry does not know (here, before the stand-ins register): nothing opens.
    doubleClick(w, 5, QStringLiteral("FV-41-1-7"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.shown.empty());

    registerWindowClass<FakeAutorizar>(QStringLiteral("frmVentasCargarFacturaAutorizar"));
    registerWindowClass<FakeAutorizar>(QStringLiteral("frmVentasCargarPresupuestoAutorizar"));
    registerWindowClass<FakeAutorizar>(QStringLiteral("frmVentasAutorizar"));
    // The fourth part of the key, 7, is the customer, which the window receives as ClienteID.
    doubleClick(w, 5, QStringLiteral("FV-41-1-7"));
    doubleClick(w, 6, QStringLiteral("PRE-52"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].cliente, 7);
    // The quotation's number arrives in the property named FacturaId.
    EXPECT_EQ(opened[1].factura, 52);
    // Both are the classes' shared instances.
    EXPECT_NE(WindowRegistry::instance().existingShared(QStringLiteral("frmVentasCargarFacturaAutorizar")), nullptr);

    // The desk opens modeless, a new window each time.
    doubleClick(w, 8, QStringLiteral("NV-63-7"));
    // Still two, because the desk's window is not run as modal and so never reaches the runner.
    EXPECT_EQ(opened.size(), 2u);
    // In the main window's MDI area.
    auto* desk = w.findChild<FakeAutorizar*>(QStringLiteral("frmVentasAutorizar"));
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->vDoc, "NV");
    EXPECT_EQ(desk->vDocumentoID, 63);
    EXPECT_EQ(desk->ClienteID, 7);
    // A modeless window stays open until it is closed, so the test closes it itself.
    desk->close();
}

// A clerk's double click with the mouse on a row of an open panel opens it.
TEST_F(BoardActions, ADoubleClickWithTheMouseOpensTheRow)
{
    frmMain w;
    w.resize(1366, 768);
    // Rows have a place on the screen only once the window is shown and its events are handled;
    // the clicks below need that place.
    w.show();
    QCoreApplication::processEvents();
    for (int panel : {0, 3, 9}) {
        SCOPED_TRACE(panel);
        // No session is loaded here, so the board has laid out no panels. Frame and list are shown
        // and sized by hand to give the rows room.
        frame(w, panel)->show();
        frame(w, panel)->setGeometry(0, 0, 900, 300);
        QTreeWidget* list = listOf(w, panel);
        list->setGeometry(0, 30, 880, 260);
        list->clear();
        auto* item = new QTreeWidgetItem(list, {QStringLiteral("0001"), QStringLiteral("Ferretería")});
        item->setData(0, Qt::UserRole, panel == 0 ? QStringLiteral("FV-41-1") : panel == 3 ? QStringLiteral("NV-41-0") : QStringLiteral("PRE-41"));
        QCoreApplication::processEvents();
        opened.clear();
        const QPoint at = list->visualItemRect(item).center();
        // A real double click is preceded by an ordinary click, so both are sent. The click
        // selects the row, and exactly one window may open from the pair.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].id, 41);
        // All three frames are placed at the same spot, so this one must go before the next can
        // receive the mouse.
        frame(w, panel)->hide();
    }
}

// On the board as the server fills it: a double click with the mouse on a panel's first row
// opens that row's document.
TEST_F(BoardActions, ADoubleClickOnARowTheServerListedOpensItsDocument)
{
    // The documents must exist before the panels are opened below, since their rows come from the
    // server here.
    makeDocuments();
    loginWithPanels(QStringLiteral("qvt_filas"), {0, 3, 9});
    // The role made above has panels only, and the board refuses a document whose printing menu
    // the user lacks. This grants the menus for each kind of document the three panels can list.
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
        "WHERE m.menNombreCodigo IN ('mnVentasFacturaImprimir', 'mnVentasImprimirND', 'mnVentasImprimirNC', "
        "'mnVentasNotaPedidoImprimir', 'mnVentasPresupuestoImprimir') AND r.rolNombre = 'Tablero qvt_filas'"));
    MessageRecorder messages;
    frmMain w;
    w.loadSession();
    w.resize(1366, 768);
    w.show();
    QCoreApplication::processEvents();
    for (int panel : {0, 3, 9}) {
        SCOPED_TRACE(panel);
        w.Frame1_DblClick(panel);
        QCoreApplication::processEvents();
        QTreeWidget* list = listOf(w, panel);
        ASSERT_GT(list->topLevelItemCount(), 0);
        QTreeWidgetItem* item = list->topLevelItem(0);
        list->scrollToItem(item);
        // Takes the second part of the key, counted from 0: "FV-41-1" gives 41.
        const int id = item->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1).toInt();
        opened.clear();
        // The position is worked out once and used for both clicks. It still meets the first row
        // after the rebuild, while the item pointer must not be used any more by then.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // The first click may activate the window, which refreshes the open panel: its rows
        // are rebuilt between the two clicks.
        w.Frame1_DblClick(panel);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].id, id);
    }
    // A refused or failed opening would have left a message here.
    EXPECT_TRUE(messages.shown.empty());
}

// The board opens a document only for a user whose menus print it, and the server refuses the
// numbering to a login without the right, whatever window asks.
TEST_F(BoardActions, ADocumentOpensOnlyForAUserWhoseMenusPrintIt)
{
    MessageRecorder messages;
    frmMain w;
    // Replaces the administrator signed in by SetUp with a login that sees both panels but has no
    // menus.
    loginWithPanels(QStringLiteral("qvt_sinfacturas"), {0, 3});
    doubleClick(w, 0, QStringLiteral("FV-41-1"));
    doubleClick(w, 3, QStringLiteral("NV-41-0"));
    EXPECT_TRUE(opened.empty());
    // One message for each refused document.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Su usuario no tiene permiso para abrir este documento."));

    // A real invoice without a number, so that the procedures below have something they could
    // change.
    const int fv = insert(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, tpfTipoFacturaId, fvtTotal, fvtFecha, sucSucursalId) "
                                         "VALUES (1, 1, 121, CURDATE(), 1)"));
    const Recordset nro = CallProcedureRecordset(QStringLiteral("setVentasNroFactura"),
                                                 {fv, 1, QStringLiteral("FV"), 1, 0, 0, QString(), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_EQ(nro.RecordCount(), 1);
    // The refusal comes back as a normal row whose first field is -20, not as an SQL error, so a
    // caller has to look at the value.
    EXPECT_EQ(nro.at(0, 0).toInt(), -20);
    const Recordset cae = CallProcedureRecordset(QStringLiteral("setFacturaVentasCae"),
                                                 {fv, QStringLiteral("12345678901234"), 7, QStringLiteral("20260101")});
    ASSERT_EQ(cae.RecordCount(), 1);
    EXPECT_EQ(cae.at(0, 0).toInt(), -20);
    // Confirms in the table that the refused call gave the invoice no number.
    EXPECT_TRUE(TestDb::scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = %1").arg(fv)).isNull());

    // Granted the menu that prints invoices, the invoice opens (the order still does not).
    TestDb::admin().executeStatement(QStringLiteral(
        "INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
        "WHERE m.menNombreCodigo = 'mnVentasFacturaImprimir' AND r.rolNombre = 'Tablero qvt_sinfacturas'"));
    doubleClick(w, 0, QStringLiteral("FV-41-1"));
    doubleClick(w, 3, QStringLiteral("NV-41-0"));
    // One window from two double clicks: the right is checked for each kind of document.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].report, QStringLiteral("rptVentasFactura.rpt"));
}

TEST_F(BoardActions, PanelsWithoutAnActionAndEmptyListsOpenNothing)
{
    frmMain w;
    // A row is selected each time and has a well-formed key, so nothing opens because of the panel
    // and not for lack of a selection.
    for (int panel : {1, 2, 4, 7, 10, 11, 12, 13, 14}) doubleClick(w, panel, QStringLiteral("OC-41"));
    EXPECT_TRUE(opened.empty());
    // No item selected, or no items at all.
    QTreeWidget* list = listOf(w, 0);
    list->clear();
    w.ListView1_DblClick(0);
    // An item without a key in a list with no selection, as opposed to the empty list tried just
    // before.
    new QTreeWidgetItem(list);
    list->clearSelection();
    w.ListView1_DblClick(0);
    EXPECT_TRUE(opened.empty());
}

} // namespace

#include "dbtest_taskboard.moc"
