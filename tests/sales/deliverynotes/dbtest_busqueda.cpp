// The delivery-note search: the list procedures per kind, action and branch, the table searches,
// the invoice checks before editing or deleting, and the search window offscreen per kind.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "reports/ReportsWindows.h"
#include "sales/deliverynotes/DeliveryNotesWindows.h"
#include "core/Error.h"
#include "core/Session.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/frmVentasBuscarRemito.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Writes go through the admin connection, so preparing rows does not depend on the rights of the
// login the class under test is connected with.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
constexpr int kCliente = 61;
// Owns a single note, so a search that lost its customer filter would show one row too many.
constexpr int kOtro = 62;

// The notes of the fixture, by what the search tells apart.
struct Notas {
    int venta = 0;      // order invoicing, branch 1, not printed
    int impresa = 0;    // order invoicing, branch 1, printed as number 5
    int aFacturar = 0;  // to be invoiced later
    int acopio = 0;     // stockpile delivery, branch 2, invoice type 2
    // Same kind, branch and invoice type as venta, but of customer 62; no expected list holds its
    // id.
    int otroCliente = 0;
    // Its flag is what keeps it out: by customer, kind and branch it would otherwise stand beside
    // venta.
    int anulada = 0;
};
// Filled once in SetUpTestSuite and only read afterwards. Its ids are 0 until then, so expected
// lists have to be built inside the tests, not in static data.
Notas g;

// impresa "" and nro 0: not printed, not numbered.
int nota(int tipo, int cliente, int sucursal, int tpf, const char* creada, const QString& impresa, int nro,
         int anulada = 0)
{
    // The creation moment is bound twice: DATE() of it becomes the note's date and the whole of it
    // the audit stamp. NULLIF turns the empty print date and number 0 into NULL, which is how a
    // note not yet printed is stored.
    exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvFecha, rmvTipo, cliClienteId, tpfTipoFacturaId, sucSucursalId, audFecCrea, "
                        "rmvFechaImpresion, rmvNroFactura, rmvValor, rmvAnulado, audUser) "
                        "VALUES (DATE(?), ?, ?, ?, ?, ?, NULLIF(?, ''), NULLIF(?, 0), 1234.5, ?, 'qvt_rmb')"),
         {QString::fromLatin1(creada), tipo, cliente, tpf, sucursal, QString::fromLatin1(creada), impresa, nro, anulada});
    // The highest id is the row just inserted only while nobody else writes notes between the two
    // statements, so these tests must not share the database with another run.
    return scalar(QStringLiteral("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa")).toInt();
}

// Reads the note ids off the row keys in display order, so comparing the lists checks the sorting
// too. The key is "NP-id-type": from "NP-12-2" section 1 is "12". A key without dashes would give
// 0.
QList<int> ids(const QTreeWidget& l)
{
    QList<int> r;
    for (int i = 0; i < l.topLevelItemCount(); ++i) r << l.topLevelItem(i)->data(0, Qt::UserRole).toString().section('-', 1, 1).toInt();
    return r;
}
// The same for a table, which has the id in a column of its own. It reads by row index, so the
// table's current record does not move.
QList<int> ids(const Recordset& t)
{
    QList<int> r;
    for (int i = 0; i < t.RecordCount(); ++i) r << t.at(i, t.fieldIndex(QStringLiteral("ID"))).toInt();
    return r;
}

class BusquedaRemitos : public ::testing::Test {
protected:
    // Runs once for the whole suite. The notes are shared by the tests, so a test that adds notes
    // for customer 61 has to remove them again or the expected lists of the others change.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        const int usuario = TestDb::createLogin(QStringLiteral("qvt_rmb"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        CurrentSession().usuUsuarioId = usuario;
        // IGNORE leaves an existing branch 2 as it is, name included. The list test below expects
        // the name given here in the branch column.
        exec(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Sur')"));
        // The name is built from the id, so customer 61 becomes "CLIENTE 61", the text the table
        // and window tests look for.
        for (int c : {kCliente, kOtro})
            exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                                "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                                "VALUES (?, CONCAT('CLIENTE ', ?), 1, 80, 1, 1, 2, 1, 1, 3)"),
                 {c, c});
        g.venta = nota(1, kCliente, 1, 1, "2026-02-03 10:00:00", QString(), 0);
        // Created on 5 February and printed on the 10th. The two days differ so that a search by
        // print date and one by creation date cannot return this note for the same range.
        g.impresa = nota(1, kCliente, 1, 1, "2026-02-05 10:00:00", QStringLiteral("2026-02-10 09:00:00"), 5);
        g.aFacturar = nota(4, kCliente, 1, 1, "2026-02-06 10:00:00", QString(), 0);
        g.acopio = nota(16, kCliente, 2, 2, "2026-03-01 10:00:00", QString(), 0);
        g.otroCliente = nota(1, kOtro, 1, 1, "2026-02-07 10:00:00", QString(), 0);
        // Created after the other branch 1 notes of this customer, so it would head their lists if
        // annulled notes were let through.
        g.anulada = nota(1, kCliente, 1, 1, "2026-02-08 10:00:00", QString(), 0, 1);
    }
    // Connection, branch and number format are global state, so they are set again before each
    // test. With this format the value 1234.5 is expected in the list as "1.234,50".
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_rmb"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuNomUsuario = QStringLiteral("qvt_rmb");
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
    }
    // An invoice of the note in the state given.
    void factura(int remito, bool impresa, bool anulada)
    {
        // Printed means a print date is present, annulled is a flag of its own; the two are
        // independent, so an invoice can be both at once.
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtTotal, sucSucursalId, "
                            "rmvRemitoVentaId, fvtFechaImpresion, fvtAnulada) VALUES (?, CURDATE(), 1, 10, 1, ?, IF(?, NOW(), NULL), ?)"),
             {kCliente, remito, impresa ? 1 : 0, anulada ? 1 : 0});
    }
    // A new fixture object is made for each test, so messages of one test are not counted in the
    // next.
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(BusquedaRemitos, LastNotesFollowKindActionBranchAndCount)
{
    // The first four fields are passed to the search; esperados holds the ids in the order they
    // have to appear, newest creation first.
    struct Caso {
        int motivo, accion, sucursal, cant;
        QList<int> esperados;
    };
    const Caso casos[] = {
        {0, 3, 1, 10, {g.venta}},                                     // edit/delete: printed notes left out
        {1, 4, 1, 10, {g.impresa, g.venta}},                          // print: newest first, the annulled never
        {1, 4, 1, 1, {g.impresa}},                                    // the count
        {4, 2, 0, 10, {g.aFacturar}},                                 // to be invoiced later
        {16, 4, 1, 10, {}},                                           // the stockpile note is at branch 2
        {16, 4, 0, 10, {g.acopio}},                                   // 0: every branch
        {-1, 4, 0, 300, {g.acopio, g.aFacturar, g.impresa, g.venta}}, // every kind, one customer
    };
    // One object and one list serve all the cases, so each search has to replace the rows of the
    // one before. The empty case after the row of aFacturar would fail if old rows stayed.
    clsAppVentasRemito obj;
    QTreeWidget lista;
    obj.IniciaListaRemitos(&lista);
    ASSERT_EQ(lista.columnCount(), 7);
    EXPECT_EQ(lista.headerItem()->text(2), QStringLiteral("Fecha Impresión"));
    for (const Caso& c : casos) {
        obj.setGrillaBuscarClienteUltimo(kCliente, c.cant, c.motivo, c.accion, c.sucursal, &lista);
        EXPECT_EQ(ids(lista), c.esperados) << "motivo " << c.motivo << " accion " << c.accion << " sucursal " << c.sucursal;
    }
    // The key carries the note and its invoice type; the row its seven columns.
    obj.setGrillaBuscarClienteUltimo(kCliente, 10, 16, 4, 0, &lista);
    // Stops the test here when the row is missing, since topLevelItem(0) would then be null and
    // the checks below read through it.
    ASSERT_EQ(lista.topLevelItemCount(), 1);
    const QTreeWidgetItem* it = lista.topLevelItem(0);
    EXPECT_EQ(it->data(0, Qt::UserRole).toString(), QStringLiteral("NP-%1-2").arg(g.acopio));
    EXPECT_EQ(it->text(0), QStringLiteral("sin número")); // the stockpile note has no number yet: no "0", no blank
    EXPECT_EQ(it->text(1), QStringLiteral("01/03/2026 10:00:00"));
    EXPECT_TRUE(it->text(2).isEmpty());
    EXPECT_EQ(it->text(3), QStringLiteral("1.234,50"));
    EXPECT_EQ(it->text(5), QStringLiteral("Sucursal Sur"));
    EXPECT_EQ(it->text(6), QStringLiteral("ENTREGA DE ACOPIO"));
    // The one-line text of the note for other grids says it has no number, never "Nro 0".
    Recordset rs = TestDb::admin().query(QStringLiteral(
        "CALL getVentasRemitosBusqueda(?, NULL, 16, 0, 4, NULL, NULL, NULL, NULL, NULL, 0, 10)"), {kCliente});
    // This calls the procedure directly, past the class, so the text checked is the server's own
    // and not one made while filling the list.
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_TRUE(rs.value(QStringLiteral("show")).toString().startsWith(QStringLiteral("Sin número - 01/03/2026")))
        << rs.value(QStringLiteral("show")).toString().toStdString();
}

TEST_F(BusquedaRemitos, TableSearchesFillTheNoteTable)
{
    clsAppVentasRemito obj;
    // The searches fill a table that IniciaGrillaRemitos creates. Called before it they throw
    // instead of creating one themselves; passing a null grid is enough to get the table.
    EXPECT_THROW(obj.setGrillaBuscarClienteByUser(kCliente, QStringLiteral("qvt_rmb"), -1, 1), Error);  // no table yet
    obj.IniciaGrillaRemitos(nullptr);
    // Bound once and read after every search below, so the searches have to refill this table
    // rather than put another in its place.
    const Recordset& t = *obj.DeliveryNoteListTable;

    // The blanks around the user name must not matter. With kind -1 the stockpile note of branch 2
    // comes back as well, although the session is at branch 1.
    obj.setGrillaBuscarClienteByUser(kCliente, QStringLiteral("  qvt_rmb "), -1, 1);
    EXPECT_EQ(ids(t), (QList<int>{g.acopio, g.aFacturar, g.impresa, g.venta}));
    EXPECT_EQ(obj.getQttyRows().toInt(), 4);
    EXPECT_TRUE(t.at(0, t.fieldIndex(QStringLiteral("Remito"))).toString().contains(QStringLiteral("CLIENTE 61")));

    // Both ends of the number range count: 5 to 5 finds the note numbered 5. Notes without a
    // number have NULL there and fall outside.
    obj.setGrillaBuscarClienteByNroDesdeHasta(kCliente, 5, 5, 1, 1);
    EXPECT_EQ(ids(t), QList<int>{g.impresa});
    obj.setGrillaBuscarClienteByFecha(kCliente, QDate(2026, 2, 10), QDate(2026, 2, 10), 1, 1, false);  // printed that day
    EXPECT_EQ(ids(t), QList<int>{g.impresa});
    // With true the creation date decides: venta (3 February) and impresa (the 5th at 10:00) are
    // in. Comparing with midnight of the 5th would lose impresa.
    obj.setGrillaBuscarClienteByFecha(kCliente, QDate(2026, 2, 1), QDate(2026, 2, 5), 1, 1, true);  // the last day counts whole
    EXPECT_EQ(ids(t), (QList<int>{g.impresa, g.venta}));
    obj.setGrillaBuscarClienteByFecha(kCliente, QDate(2026, 2, 1), QDate(2026, 2, 28), 1, 0, true);  // 0: a supplier's notes
    EXPECT_EQ(obj.getQttyRows().toInt(), 0);

    // The fourth argument changes what is listed over the same year: 2 leaves the printed note
    // out, 4 includes it, and 5 is refused with an Error. Notes of kinds 4 and 16 appear in
    // neither list.
    obj.setGrillaBuscar(kCliente, QDate(2026, 1, 1), QDate(2026, 12, 31), 2, 0, true);
    EXPECT_EQ(ids(t), QList<int>{g.venta});
    obj.setGrillaBuscar(kCliente, QDate(2026, 1, 1), QDate(2026, 12, 31), 4, 0, true);
    EXPECT_EQ(ids(t), (QList<int>{g.impresa, g.venta}));
    EXPECT_THROW(obj.setGrillaBuscar(kCliente, QDate(2026, 1, 1), QDate(2026, 12, 31), 5, 0, true), Error);

    QTreeWidget lista;
    obj.IniciaListaRemitos(&lista);
    // The refused search above left the table alone, so the list receives the rows of the last one
    // that succeeded.
    obj.setListaBuscada(&lista);
    EXPECT_EQ(ids(lista), (QList<int>{g.impresa, g.venta}));
    EXPECT_EQ(lista.topLevelItem(0)->text(0), QStringLiteral("5"));
}

TEST_F(BusquedaRemitos, InvoiceChecksRefusePrintedBeforeAnnulled)
{
    // One note for each combination of printed and annulled. They are new rows because the shared
    // notes have no invoices and must stay so.
    const int libre = nota(1, kCliente, 1, 1, "2026-04-01 10:00:00", QString(), 0);
    const int impresa = nota(1, kCliente, 1, 1, "2026-04-01 10:00:00", QString(), 0);
    const int anulada = nota(1, kCliente, 1, 1, "2026-04-01 10:00:00", QString(), 0);
    const int ambas = nota(1, kCliente, 1, 1, "2026-04-01 10:00:00", QString(), 0);
    factura(libre, false, false);
    factura(impresa, true, false);
    factura(anulada, false, true);
    factura(ambas, true, true);
    // The reason follows a single carriage return without a line feed. The whole text is compared,
    // so another line break would fail the test.
    const QString prefijo = QStringLiteral("Este remito no se puede eliminar ni modificar") + QChar(13);
    clsAppVentasRemito obj;
    EXPECT_TRUE(obj.validateEliminarEditar(libre));
    EXPECT_TRUE(messages.shown.empty());
    // The last row fixes the order of the checks: an invoice both printed and annulled is reported
    // as printed.
    const std::pair<int, QString> casos[] = {{impresa, QStringLiteral("La factura asociada ya fue impresa")},
                                             {anulada, QStringLiteral("La factura asociada fue anulada")},
                                             {ambas, QStringLiteral("La factura asociada ya fue impresa")}};
    for (const auto& [id, motivo] : casos) {
        messages.shown.clear();
        EXPECT_FALSE(obj.validateEliminarEditar(id));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, prefijo + motivo);
    }
    // Left behind, these April notes would be the newest of customer 61 and head the lists the
    // other tests expect. The invoices go first because they refer to the notes.
    exec(QStringLiteral("DELETE FROM vel_facturaventa WHERE rmvRemitoVentaId IN (?, ?, ?, ?)"), {libre, impresa, anulada, ambas});
    exec(QStringLiteral("DELETE FROM vel_remitoventa WHERE rmvRemitoVentaId IN (?, ?, ?, ?)"), {libre, impresa, anulada, ambas});
}

namespace {
// What the window opened modally, with the properties the test reads.
struct Abierta {
    QString cls;
    QString caption;
    QVariantMap props;
};

// Finds a child by type and object name together, so T has to be the control's class or a base of
// it. A missing one is reported by name. The window keeps ownership.
template <class T> T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
} // namespace

TEST_F(BusquedaRemitos, WindowActsPerKind)
{
    registerReportsWindows();
    registerDeliveryNotesWindows();
    QList<Abierta> abiertas;
    // Stands in for running the window modally, so a click on a button returns at once. What the
    // checks need is copied here while the window exists, since they run only after the click is
    // over.
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        // className() includes the namespace, so "qv::frmX" is cut down to its last part, "frmX".
        Abierta a{QString::fromLatin1(win->metaObject()->className()).section(QStringLiteral("::"), -1), win->windowTitle(), {}};
        for (const char* p : {"vAccion", "intRemId", "intRemitoId", "strReportName", "strDocumento", "strTipoDoc", "strFormCaption"})
            if (win->property(p).isValid()) a.props[QString::fromLatin1(p)] = win->property(p);
        // isHidden() tells whether the control itself was hidden. isVisible() would also be false
        // merely because its window is not on screen.
        if (auto* temp = win->findChild<QWidget*>(QStringLiteral("cmdTemp"))) a.props[QStringLiteral("cmdTemp")] = !temp->isHidden();
        if (auto* cerrar = win->findChild<QWidget*>(QStringLiteral("cmdNotaCompraCerrar")))
            a.props[QStringLiteral("cmdNotaCompraCerrar")] = !cerrar->isHidden();
        abiertas << a;
    });
    struct Caso {
        int motivo, accion;
        QString clase;
        QString caption;
        int id;
        QVariantMap esperado;
    };
    // An empty caption means the title is not compared. Only the properties named in a row are
    // checked; the others recorded are ignored.
    const Caso casos[] = {
        {16, 4, QStringLiteral("frmAppShowReportById"), {}, g.acopio,
         {{"strReportName", QStringLiteral("rptVentasRemitoAcopio.rpt")}, {"strDocumento", 21}, {"strTipoDoc", 2}, {"cmdNotaCompraCerrar", true},
          {"strFormCaption", QStringLiteral("Remito de Venta")}}},
        {1, 4, QStringLiteral("frmAppShowReportById"), {}, g.impresa,
         {{"strReportName", QStringLiteral("rptVentasRemito.rpt")}, {"strDocumento", 5}, {"strTipoDoc", 1}}},
        {0, 2, QStringLiteral("frmVentasRemitoVentas"), QStringLiteral("Editar"), g.venta, {{"vAccion", 2}, {"intRemitoId", g.venta}}},
        {0, 3, QStringLiteral("frmVentasRemitoVentas"), QStringLiteral("Eliminar Remito"), g.venta,
         {{"vAccion", 3}, {"intRemitoId", g.venta}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase.toStdString() + " motivo " + std::to_string(c.motivo));
        abiertas.clear();
        // Each case gets its own window, with kind and action set before show(), so nothing chosen
        // in one case carries over to the next.
        frmVentasBuscarRemito w;
        w.setProperty("intmotivo", c.motivo);
        w.setProperty("vAccion", c.accion);
        w.show();
        EXPECT_EQ(w.getClienteID(), -1);
        control<QPushButton>(w, "cmbBuscar")->click();                 // no customer: nothing searched
        EXPECT_EQ(control<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 0);
        control<QLineEdit>(w, "txtCodigo")->setText(QString::number(kCliente));
        // setText() does not emit editingFinished, so the signal a user causes by leaving the
        // field is sent by hand; it makes the window look the customer up.
        emit control<QLineEdit>(w, "txtCodigo")->editingFinished();
        EXPECT_EQ(control<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("CLIENTE 61"));
        control<QCheckBox>(w, "Check1")->setChecked(true);
        control<QPushButton>(w, "cmbBuscar")->click();
        auto* lista = control<QTreeWidget>(w, "ListView1");
        // Guards the next line, which takes the first element of the list and must not do so on an
        // empty one.
        ASSERT_GT(lista->topLevelItemCount(), 0);
        ASSERT_EQ(ids(*lista).first(), c.id);
        const char* boton = c.accion == 2 ? "cmdEditar" : c.accion == 3 ? "cmdEliminar" : "cmdImprimir";
        EXPECT_FALSE(control<QPushButton>(w, "cmdImport")->isVisibleTo(&w));
        // The test picks no row itself, so after a search the buttons have to act on the first
        // one. The note id handed to the edit and delete windows confirms it.
        control<QPushButton>(w, boton)->click();
        ASSERT_EQ(abiertas.size(), 1);
        EXPECT_EQ(abiertas[0].cls, c.clase);
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(abiertas[0].caption, c.caption);
        }
        // A property the opened window lacks is absent from the map and reads as an invalid value,
        // which equals none of the expected ones and fails.
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            EXPECT_EQ(abiertas[0].props.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));        // the same position after the refresh
    }
    // The other criteria fill the same list with the same keys.
    frmVentasBuscarRemito w;
    w.setProperty("intmotivo", 1);
    w.setProperty("vAccion", 4);
    w.show();
    control<QLineEdit>(w, "txtCodigo")->setText(QString::number(kCliente));
    emit control<QLineEdit>(w, "txtCodigo")->editingFinished();
    // Searches by number. The range 1 to 9 can only match the note numbered 5; the unnumbered ones
    // stay out.
    control<QRadioButton>(w, "Option6")->setChecked(true);
    control<QLineEdit>(w, "txtNroDesde")->setText(QStringLiteral("1"));
    control<QLineEdit>(w, "txtNroHasta")->setText(QStringLiteral("9"));
    control<QPushButton>(w, "cmbBuscar")->click();
    EXPECT_EQ(ids(*control<QTreeWidget>(w, "ListView1")), QList<int>{g.impresa});
    control<QRadioButton>(w, "Option4")->setChecked(true);
    control<QPushButton>(w, "cmbBuscar")->click();
    EXPECT_EQ(ids(*control<QTreeWidget>(w, "ListView1")), (QList<int>{g.impresa, g.venta}));
    EXPECT_EQ(control<QTreeWidget>(w, "ListView1")->topLevelItem(0)->data(0, Qt::UserRole).toString(),
              QStringLiteral("NP-%1-1").arg(g.impresa));
    // The runner holds a reference to the local list of opened windows, so it has to be taken out
    // before that list goes away.
    WindowRegistry::instance().setModalRunner({});
}

TEST_F(BusquedaRemitos, ChooseModeHandsTheNoteBack)
{
    registerReportsWindows();
    registerDeliveryNotesWindows();
    frmVentasBuscarRemito w;
    // Kind, action and customer come from the caller before show(). A customer given this way is
    // looked up on opening and locks the customer frame, with no editingFinished needed.
    w.setProperty("intmotivo", 16);
    w.setProperty("vAccion", 5);
    w.setProperty("ClienteID", kCliente);
    w.show();
    EXPECT_FALSE(control<QWidget>(w, "frmClientes")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("CLIENTE 61"));
    EXPECT_EQ(control<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 0);  // nothing searched on opening
    EXPECT_TRUE(control<QPushButton>(w, "cmdImport")->isVisibleTo(&w));
    EXPECT_FALSE(control<QPushButton>(w, "cmdEditar")->isVisibleTo(&w));
    // The note to be found is at branch 2 while the session is at branch 1; with this box ticked
    // the window finds it.
    control<QCheckBox>(w, "Check1")->setChecked(true);
    control<QPushButton>(w, "cmbBuscar")->click();
    control<QPushButton>(w, "cmdImport")->click();
    // The caller gets its answer in two parts: the note id in the vRemId property and Accepted as
    // the dialog's result.
    EXPECT_EQ(w.property("vRemId").toInt(), g.acopio);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}
