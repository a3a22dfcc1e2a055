// Overdue-debt cases and pending ordered products against the server: which documents owe, a
// case opened, answered, closed and refused; reasons and cancellations of order lines; and the
// three windows driven offscreen.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "sales/supervision/clsAppStockProductoPendientes.h"
#include "sales/supervision/clsAppVentasFacturaCasos.h"
#include "sales/supervision/frmVentasInformarPendientes.h"
#include "sales/supervision/frmVentasSeguimientoInfoDeuda.h"
#include "sales/supervision/frmVentasSolicitarInfoDeuda.h"
#include "sales/orders/frmVentasModificarRentabilidad.h"
#include "sales/supervision/clsAppVentasFacturaCostos.h"
#include "core/Recordset.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Rows are planted and checked through this administrative connection, while the classes and
// windows act as the login chosen by connectAs. Test data can therefore be prepared whatever
// rights the current login has, and a result of -20 speaks of that login and not of the setup.
Connection& adm() { return TestDb::admin(); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Reads back the id of a row just inserted by taking the highest one, so it must be called before
// anything else is inserted in that table. It relies on ids that grow. An empty table gives NULL,
// which toInt turns into 0.
int ultimo(const char* tabla, const char* id)
{
    // Identifiers cannot be bound as `?` parameters, so they are spliced into the text; pass
    // literals from the code. The column fills %1 and the table %2, the reverse of the parameter
    // order.
    return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(id), QString::fromLatin1(tabla))).toInt();
}

int nuevoVendedor(const QString& nombre)
{
    adm().query(QStringLiteral("INSERT INTO vel_vendedores (venNombre) VALUES (?)"), {nombre});
    return ultimo("vel_vendedores", "venVendedorId");
}

// A `vendedor` of 0 is stored as NULL through NULLIF, which gives a customer without a salesman.
int nuevoCliente(const QString& nombre, int vendedor)
{
    adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cesClienteEstadoId, venVendedorId) VALUES (?, 1, 2, NULLIF(?, 0))"),
                {nombre, vendedor});
    return ultimo("vel_clientes", "cliClienteId");
}

// A printed invoice of `total` with one instalment due `diasVencida` days ago, `pagado` paid.
int facturaConCuota(int cli, int nro, const char* total, int diasVencida, const char* pagado)
{
    // The total is bound twice, for fvtTotal and fvtSubTotal, so these invoices carry no
    // difference between the two. Issue and print dates lie 90 days back, before the due date of
    // every instalment used here, the oldest being 60 days overdue.
    adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                               "fvtSubTotal, fvtNroFactura, fvtFechaImpresion) VALUES (?, CURDATE() - INTERVAL 90 DAY, 1, 1, ?, ?, ?, "
                               "NOW() - INTERVAL 90 DAY)"),
                {cli, QString::fromLatin1(total), QString::fromLatin1(total), nro});
    const int id = ultimo("vel_facturaventa", "fvtFacturaVentaId");
    // The due date is counted back from the server's own CURDATE(), so "45 days overdue" holds on
    // whatever day the suite runs. Amounts travel as text and reach the decimal columns without
    // passing through a double.
    adm().query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvFechaVto, cuvMonto, cuvPagado) "
                               "VALUES (?, CURDATE() - INTERVAL ? DAY, ?, ?)"),
                {id, diasVencida, QString::fromLatin1(total), QString::fromLatin1(pagado)});
    return id;
}

// Column 8 of the debt lists holds the document's id as text, which is what ties a row to its
// invoice. The nullptr for an absent id is a result in its own right: a test uses it to show that
// a document is not listed.
QTreeWidgetItem* filaDeDocumento(QTreeWidget* lst, int id)
{
    for (int i = 0; i < lst->topLevelItemCount(); ++i)
        if (lst->topLevelItem(i)->text(8) == QString::number(id)) return lst->topLevelItem(i);
    return nullptr;
}

// The values met in these tests are 2 for a case that waits for the salesman (just opened, or
// answered by the office), 1 for one that waits for the office, and 3 for a closed one.
int estado(int caso) { return scalar(QStringLiteral("SELECT casEstado FROM vel_casos WHERE casCasoId = ?"), {caso}).toInt(); }

QStringList textos(const std::vector<MessageRequest>& v)
{
    QStringList r;
    for (const auto& m : v) r << m.text;
    return r;
}

// The tests share one database, filled once for the suite and not reset between them, so cases
// opened by one test are still there for the next. Counts are therefore taken per case, compared
// with a value read beforehand, or dependent on the order in which the tests are written.
class Casos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The reset comes first because it would otherwise clear the logins and rows created
        // below.
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_cas_adm"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        const int vend = TestDb::createLogin(QStringLiteral("qvt_cas_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        s_vendedor = nuevoVendedor(QStringLiteral("Vendedor Casos"));
        // This link makes qvt_cas_vend the salesman of "Moroso SA" and lets him write in that
        // customer's cases. The login qvt_cas_otro has the same group but gets no link, so the two
        // differ in nothing else when one is accepted and the other refused.
        adm().query(QStringLiteral("UPDATE vel_usuarios SET venVendedorId = ? WHERE usuUsuarioId = ?"), {s_vendedor, vend});
        TestDb::createLogin(QStringLiteral("qvt_cas_otro"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        s_cliente = nuevoCliente(QStringLiteral("Moroso SA"), s_vendedor);
        s_otro = nuevoCliente(QStringLiteral("Ajeno SRL"), nuevoVendedor(QStringLiteral("Otro Vendedor")));
        s_vencida = facturaConCuota(s_cliente, 901, "1000", 45, "250");   // owes 750, 45 days overdue
        s_reciente = facturaConCuota(s_cliente, 902, "500", 10, "0");     // overdue 10 days only
        s_pagada = facturaConCuota(s_cliente, 903, "300", 60, "300");     // paid in full
        // At 60 days overdue this debt passes every day limit used in the suite, so when it is
        // missing from a list the reason is its owner and not its age.
        s_ajena = facturaConCuota(s_otro, 904, "800", 60, "0");
    }
    // Runs before each test because some of them end logged in as a salesman, and the next one
    // would otherwise start without the administrator's rights.
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_cas_adm"), QStringLiteral("clave")); }
    // GoogleTest builds a new fixture object for each test, so the recorder starts empty every
    // time. It collects the texts the application shows, and its `answer` is what a yes/no
    // question receives.
    qvtest::MessageRecorder messages;
    // Static because SetUpTestSuite has no fixture object to write to, and because the ids must
    // outlive the object of each single test.
    static inline int s_vendedor = 0, s_cliente = 0, s_otro = 0, s_vencida = 0, s_reciente = 0, s_pagada = 0, s_ajena = 0;
};

TEST_F(Casos, OverdueDocumentsOfACustomerOrASalesman)
{
    clsAppVentasFacturaCasos f;
    QTreeWidget lst;
    // Prepares the list's columns before rows are loaded; the checks below address cells by column
    // number and depend on that layout.
    f.IniciaListSolicitarDeudaVencida(&lst);
    // With a limit of 30 days the invoice due 45 days ago qualifies and the one due 10 days ago
    // does not. The paid one is 60 days old and still stays out, since 300 less 300 leaves nothing
    // owed.
    f.CargarFacturasAdeudadas(&lst, 30, s_cliente);
    ASSERT_EQ(lst.topLevelItemCount(), 1);  // the recent and the paid invoice are not listed
    const QTreeWidgetItem* it = lst.topLevelItem(0);
    EXPECT_EQ(it->text(0), QStringLiteral("Nombre 000"));
    EXPECT_EQ(it->text(1), QStringLiteral("Moroso SA"));
    // The invoice number 901 is shown padded to eight digits after a four-digit prefix.
    EXPECT_EQ(it->text(3), QStringLiteral("0000-00000901"));
    // Columns 5, 6 and 7 hold total, paid and owed: 1000 - 250 = 750, written with a dot for
    // thousands and a comma for decimals.
    EXPECT_EQ(it->text(5), QStringLiteral("1.000,00"));
    EXPECT_EQ(it->text(6), QStringLiteral("250,00"));
    EXPECT_EQ(it->text(7), QStringLiteral("750,00"));
    EXPECT_EQ(it->text(8), QString::number(s_vencida));
    // Columns 8 and 9 together identify the document for addCaso; CaseRefusals fills the same two
    // by hand.
    EXPECT_EQ(it->text(9), QStringLiteral("1"));
    EXPECT_EQ(it->checkState(0), Qt::Unchecked);

    // Lowering the limit to 5 days lets the 10-day debt in. The count is 2 and not 3, so a new
    // load replaces the previous rows and does not add to them.
    f.CargarFacturasAdeudadas(&lst, 5, s_cliente);
    EXPECT_EQ(lst.topLevelItemCount(), 2);
    // The salesman has a single customer at this point of the suite, so his list equals that
    // customer's. The last Casos test gives him a second debtor, which is why it must stay last.
    f.CargarFacturasAdeudadasByVend(&lst, 5, s_vendedor);
    EXPECT_EQ(lst.topLevelItemCount(), 2);
    EXPECT_EQ(filaDeDocumento(&lst, s_ajena), nullptr);
}

TEST_F(Casos, ACaseIsOpenedAnsweredAndClosed)
{
    clsAppVentasFacturaCasos f;
    QTreeWidget lst;
    f.IniciaListSolicitarDeudaVencida(&lst);
    f.CargarFacturasAdeudadas(&lst, 5, s_cliente);
    // addCaso takes its documents from the ticked rows of the list, so both debts are ticked here
    // to get a case with two documents.
    for (int i = 0; i < lst.topLevelItemCount(); ++i) lst.topLevelItem(i)->setCheckState(0, Qt::Checked);
    const int caso = f.addCaso(QStringLiteral("Consultar por qué no paga"), s_cliente, &lst);
    ASSERT_GT(caso, 0);
    EXPECT_EQ(estado(caso), 2);
    // The amount of the case is what the ticked documents still owe, not their totals: 750 + 500 =
    // 1250, where the totals would add up to 1500.
    EXPECT_EQ(scalar(QStringLiteral("SELECT casImporte FROM vel_casos WHERE casCasoId = ?"), {caso}).toDouble(), 1250.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_casosdocumentos WHERE casCasoId = ?"), {caso}).toInt(), 2);

    QLineEdit fecha, importe, desc;
    // Fills the three fields from the stored case, which shows that amount and description were
    // saved and are formatted for display on the way back.
    f.setCaso(caso, &fecha, &importe, &desc);
    EXPECT_EQ(importe.text(), QStringLiteral("1.250,00"));
    EXPECT_EQ(desc.text(), QStringLiteral("Consultar por qué no paga"));
    QTreeWidget docs;
    f.IniciaListDeudaVencida(&docs);
    f.setCasoDeudasByCasoID(caso, &docs);
    ASSERT_EQ(docs.topLevelItemCount(), 2);
    EXPECT_EQ(docs.topLevelItem(0)->text(6), QStringLiteral("750,00"));  // owed: total minus paid

    // The salesman answers: the case waits for the office; the office replies: back to him.
    TestDb::connectAs(QStringLiteral("qvt_cas_vend"), QStringLiteral("clave"));
    EXPECT_GT(f.addMensaje(caso, QStringLiteral("Paga el lunes")), 0);
    // A message moves the case to the other side: the salesman's sets 1, the office's reply
    // further down sets 2 again. The login that writes decides the direction, since the call
    // itself is the same.
    EXPECT_EQ(estado(caso), 1);
    EXPECT_EQ(f.cerrarCaso(caso), false);  // closing needs the follow-up right
    TestDb::connectAs(QStringLiteral("qvt_cas_otro"), QStringLiteral("clave"));
    EXPECT_EQ(f.addMensaje(caso, QStringLiteral("No es mío")), 0);  // neither the office nor his salesman
    TestDb::connectAs(QStringLiteral("qvt_cas_adm"), QStringLiteral("clave"));
    EXPECT_GT(f.addMensaje(caso, QStringLiteral("Confirmar el lunes")), 0);
    // The refused message of qvt_cas_otro sits between the two accepted ones. It left no row, as
    // the list below has two messages and not three.
    EXPECT_EQ(estado(caso), 2);
    QTreeWidget msjs;
    f.IniciaListDeudaMensajes(&msjs);
    f.setCasoMensajesByCasoID(caso, &msjs);
    ASSERT_EQ(msjs.topLevelItemCount(), 2);
    // Messages come oldest first, with the writer's login in column 1 and the text in column 3.
    EXPECT_EQ(msjs.topLevelItem(0)->text(1), QStringLiteral("qvt_cas_vend"));
    EXPECT_EQ(msjs.topLevelItem(1)->text(3), QStringLiteral("Confirmar el lunes"));

    EXPECT_TRUE(f.cerrarCaso(caso));
    EXPECT_EQ(estado(caso), 3);
    EXPECT_FALSE(f.cerrarCaso(caso));  // already closed: said, not reported as done
    // A closed case takes no more messages, not even from the office. The result 0 is the same as
    // for a missing right, so the number alone does not tell the two refusals apart.
    EXPECT_EQ(f.addMensaje(caso, QStringLiteral("tarde")), 0);
    // The count of 1 holds because no earlier test closes a case of this salesman. The follow-up
    // window test closes another one later, so moving it ahead of this test would change the
    // number.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getVentasCasosCerradosByVendID"), {s_vendedor}).RecordCount(), 1);
    // The two texts are looked up by content and not by position, so other messages recorded along
    // the way do not disturb the check.
    const QStringList dichos = textos(messages.shown);
    EXPECT_TRUE(dichos.contains(QStringLiteral("No tiene permiso para cerrar casos")));
    EXPECT_TRUE(dichos.contains(QStringLiteral("No tiene permiso para escribir en este caso")));
}

TEST_F(Casos, CaseRefusals)
{
    QTreeWidget lst;
    clsAppVentasFacturaCasos f;
    f.IniciaListSolicitarDeudaVencida(&lst);
    // Giving the list as parent inserts the row and makes the list its owner, so it needs no
    // delete. Building it by hand allows combinations that the loading calls would not offer, and
    // the same row is then altered for each refusal.
    auto* foreign = new QTreeWidgetItem(&lst);
    foreign->setText(8, QString::number(s_ajena));
    foreign->setText(9, QStringLiteral("1"));
    foreign->setCheckState(0, Qt::Checked);
    EXPECT_EQ(f.addCaso(QStringLiteral("x"), s_cliente, &lst), -3);  // another customer's invoice
    foreign->setText(8, QString::number(s_pagada));
    EXPECT_EQ(f.addCaso(QStringLiteral("x"), s_cliente, &lst), -3);  // owes nothing
    // The row still names the paid invoice, which gave -3 a moment ago. Unticked it gives -1,
    // because no document reaches the case at all.
    foreign->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(f.addCaso(QStringLiteral("x"), s_cliente, &lst), -1);  // nothing ticked
    TestDb::connectAs(QStringLiteral("qvt_cas_vend"), QStringLiteral("clave"));
    // This invoice belongs to the customer and owes 750, so nothing is wrong with the request
    // itself; the -20 comes from the salesman's login.
    foreign->setText(8, QString::number(s_vencida));
    foreign->setCheckState(0, Qt::Checked);
    EXPECT_EQ(f.addCaso(QStringLiteral("x"), s_cliente, &lst), -20);
}

TEST_F(Casos, RequestWindowStoresOnlyWithTheSelectedRowTicked)
{
    auto* w = new frmVentasSolicitarInfoDeuda;
    w->show();
    auto* cboVend = w->findChild<QComboBox*>(QStringLiteral("cboVendedor"));
    auto* cboCli = w->findChild<QComboBox*>(QStringLiteral("cboCliente"));
    auto* lst = w->findChild<QTreeWidget*>(QStringLiteral("lstPendientes"));
    // The number of days is typed with a decimal comma. At 45 and 10 days overdue, both debts lie
    // well past 2 or 3 days, so the count of 2 does not depend on how the fraction is treated.
    w->findChild<QLineEdit*>(QStringLiteral("txtDias"))->setText(QStringLiteral("2,5"));
    cboVend->setCurrentIndex(cboVend->findData(s_vendedor));
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // signal is sent by hand to make the window react as it would to a click.
    emit cboVend->activated(cboVend->currentIndex());
    // By salesman: listed, but a case needs one customer.
    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(lst->topLevelItemCount(), 2);
    // Filtering by salesman leaves the customer id at 0, and this is what makes the save below ask
    // for a customer.
    EXPECT_EQ(w->intCliID, 0);
    w->findChild<QPlainTextEdit*>(QStringLiteral("txtInfo"))->setPlainText(QStringLiteral("Reclamar"));
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Calling back() on an empty vector is undefined, so the test stops here if no message was
    // shown.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Seleccione un cliente antes de agregar un informe"));

    // No activated signal is needed this time: "Filtrar" reads the customer from the combo when it
    // is clicked and keeps it in intCliID.
    cboCli->setCurrentIndex(cboCli->findData(s_cliente));
    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_EQ(w->intCliID, s_cliente);
    ASSERT_EQ(lst->topLevelItemCount(), 2);
    lst->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // The window looks at the tick of the current row, not at whether some row is ticked. With row
    // 0 ticked and row 1 current it refuses, even though one document is marked.
    lst->setCurrentItem(lst->topLevelItem(1));  // selected but not ticked
    // Earlier tests leave cases in the table, so the refusal is shown by an unchanged count and
    // not by zero.
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_casos")).toInt();
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Seleccione un documento para agregar en el informe"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_casos")).toInt(), antes);

    lst->setCurrentItem(lst->topLevelItem(0));
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("RECLAMO AGREGADO"));
    // The newest case is taken as the highest id. It holds one document because row 0 was the one
    // ticked, although two were listed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_casosdocumentos WHERE casCasoId = ?"),
                     {scalar(QStringLiteral("SELECT MAX(casCasoId) FROM vel_casos"))}).toInt(), 1);
    EXPECT_EQ(lst->topLevelItem(0)->checkState(0), Qt::Unchecked);  // listed again, ticks dropped
    EXPECT_EQ(w->findChild<QPlainTextEdit*>(QStringLiteral("txtInfo"))->toPlainText(), QStringLiteral("Reclamar"));
    w->close();
}

TEST_F(Casos, FollowUpWindowAddsAMessageAndClosesKeepingTheSalesman)
{
    QTreeWidget lst;
    clsAppVentasFacturaCasos f;
    f.IniciaListSolicitarDeudaVencida(&lst);
    // The 30-day limit leaves a single row, the 45-day debt, so row 0 is known without searching
    // for it.
    f.CargarFacturasAdeudadas(&lst, 30, s_cliente);
    lst.topLevelItem(0)->setCheckState(0, Qt::Checked);
    const int caso = f.addCaso(QStringLiteral("Seguir"), s_cliente, &lst);
    ASSERT_GT(caso, 0);

    auto* w = new frmVentasSeguimientoInfoDeuda;
    w->show();
    // In this window the combo named cboCliente holds cases, with the case id as item data.
    auto* cboCasos = w->findChild<QComboBox*>(QStringLiteral("cboCliente"));
    auto* cboVend = w->findChild<QComboBox*>(QStringLiteral("cboVendedor"));
    auto* cboEstado = w->findChild<QComboBox*>(QStringLiteral("cboEstado"));
    EXPECT_EQ(cboCasos->findData(caso), -1);  // sent to the salesman: not among the answered ones
    cboVend->setCurrentIndex(cboVend->findData(s_vendedor));
    cboEstado->setCurrentIndex(1);  // ENVIADOS A VENDEDOR
    // The combo of cases changes with this click: a newly opened case is in state 2 and appears
    // after the status filter has been moved to the cases sent to the salesman.
    w->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    cboCasos->setCurrentIndex(cboCasos->findData(caso));
    w->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    // Choosing a case in the combo is not enough; this click loads it, and CasoID then tells the
    // message and close buttons which case they act on.
    EXPECT_EQ(w->CasoID, caso);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtMsg"))->text(), QStringLiteral("Seguir"));

    auto* txt = w->findChild<QPlainTextEdit*>(QStringLiteral("txtObserva"));
    // The text box is still empty, so the click must store nothing. The count is limited to this
    // case because other cases of the suite have messages.
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();  // blank message
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_casosmensajes WHERE casCasoId = ?"), {caso}).toInt(), 0);
    txt->setPlainText(QStringLiteral("Llamar al cliente"));
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Mesaje cargado correctamente"));
    EXPECT_TRUE(txt->toPlainText().isEmpty());
    // The message list is reloaded after the save, so the new message is seen without opening the
    // case again.
    EXPECT_EQ(w->findChild<QTreeWidget*>(QStringLiteral("lstMensajes"))->topLevelItemCount(), 1);

    // Closing asks for confirmation and the recorder replies with this value. On "no" the case
    // stays at 2, on "yes" it goes to 3.
    messages.answer = vbNo;
    w->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(estado(caso), 2);
    messages.answer = vbYes;
    w->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(estado(caso), 3);
    // After closing, the window lets go of the case: CasoID returns to 0 and the documents are
    // cleared, so a further click has no closed case to act on. The salesman stays chosen for the
    // next case.
    EXPECT_EQ(w->CasoID, 0);
    EXPECT_EQ(w->findChild<QTreeWidget*>(QStringLiteral("lstfacturas"))->topLevelItemCount(), 0);
    EXPECT_EQ(cboVend->currentData().toInt(), s_vendedor);
    w->close();
}

// The request window's customer list, typed into as a clerk does: a name that is none of the
// salesman's customers stays in the list when it is left, and "Filtrar" refuses it in words with
// the list open, instead of listing the salesman's every customer; the whole name in other letter
// case is that customer. (Runs last of its suite: it gives the salesman a second customer.)
TEST_F(Casos, ACustomerTypedThatIsNoneOfTheListIsRefusedNeverReadAsEveryOne)
{
    // This second debt, 50 days old, is listed under the 30-day limit if the filter reads an
    // unknown name as "every customer". The list would then show two rows, where the test expects
    // none.
    facturaConCuota(nuevoCliente(QStringLiteral("Deudor Segundo"), s_vendedor), 905, "400", 50, "0");
    auto* w = new frmVentasSolicitarInfoDeuda;
    // Closing the window also frees it, so `w` and the pointers found inside it must not be used
    // after close().
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // A widget receives keyboard focus when its window is the active one, and nothing activates it
    // in an offscreen run.
    QApplication::setActiveWindow(w);
    auto* cboVend = w->findChild<QComboBox*>(QStringLiteral("cboVendedor"));
    auto* cboCli = w->findChild<QComboBox*>(QStringLiteral("cboCliente"));
    auto* lst = w->findChild<QTreeWidget*>(QStringLiteral("lstPendientes"));
    auto* filtrar = w->findChild<QPushButton*>(QStringLiteral("Command2"));
    w->findChild<QLineEdit*>(QStringLiteral("txtDias"))->setText(QStringLiteral("30"));
    cboVend->setCurrentIndex(cboVend->findData(s_vendedor));
    emit cboVend->activated(cboVend->currentIndex());
    ASSERT_EQ(cboCli->count(), 2);
    // "Moroso XA", a typo: left by Tab, then "Filtrar".
    cboCli->setFocus();
    QTest::keyClicks(cboCli, QStringLiteral("Moroso XA"));
    // The loss of focus is sent as an event of its own, with Tab as the reason, so the combo
    // handles it as if the clerk had moved on to the next field.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(cboCli, &out);
    // Lets work queued by the focus change run before the text is read; otherwise a delayed reset
    // of the typed name could go unnoticed.
    QApplication::processEvents();
    EXPECT_EQ(cboCli->currentText(), QStringLiteral("Moroso XA"));
    messages.shown.clear();
    filtrar->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Cliente: ninguno de la lista se llama \"Moroso XA\". Elija uno de la lista."));
    EXPECT_TRUE(cboCli->view()->isVisible());
    // The open popup is put away before the next name is entered, so the second half starts from a
    // closed list.
    cboCli->hidePopup();
    EXPECT_EQ(lst->topLevelItemCount(), 0);
    EXPECT_EQ(w->intCliID, 0);
    // The whole name, in other letter case: that customer's overdue invoice alone.
    cboCli->setEditText(QStringLiteral("MOROSO SA"));
    messages.shown.clear();
    filtrar->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.said();
    EXPECT_EQ(w->intCliID, s_cliente);
    // The typed capitals are replaced by the list's own spelling, which shows that the entry was
    // matched to an item and not just accepted as text.
    EXPECT_EQ(cboCli->currentText(), QStringLiteral("Moroso SA"));
    // One row remains: the 45-day debt. The same customer's 10-day debt falls under the limit, and
    // "Deudor Segundo" is another customer.
    ASSERT_EQ(lst->topLevelItemCount(), 1);
    EXPECT_EQ(lst->topLevelItem(0)->text(1), QStringLiteral("Moroso SA"));
    w->close();
}

// --- Pending ordered products --------------------------------------------------------------------

class Pendientes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_pen_adm"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_pen_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
        // Fixed product ids let the tests name products directly. The blanks around "Tornillo" are
        // deliberate, since the listing is expected to show the name trimmed.
        adm().query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre) "
                                   "VALUES (95501, 'PEN', 1, '  Tornillo  '), (95502, 'PEN', 2, 'Tuerca')"));
        adm().query(QStringLiteral("INSERT INTO vel_motivospendientes (mpeDesc) VALUES ('Sin stock'), ('Demora proveedor')"));
        // Two reasons were inserted and the highest id is the second, so s_motivo stands for
        // "Demora proveedor", the text expected in the list later on.
        s_motivo = ultimo("vel_motivospendientes", "mpeMotivoId");
    }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_pen_adm"), QStringLiteral("clave")); }
    qvtest::MessageRecorder messages;
    static inline int s_motivo = 0;

    // An order with lines of (product, ordered, sent).
    static int pedido(int cli, const QList<std::tuple<int, int, int>>& lineas)
    {
        // The order is inserted first because each of its lines needs its id.
        adm().query(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvSucCrea) VALUES (?, '2026-05-02', 1)"), {cli});
        const int id = ultimo("vel_ordenventa", "odvOrdenVentaId");
        for (const auto& [prd, cant, env] : lineas)
            adm().query(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId, rovCantidad, rovCantidadEnvio) "
                                       "VALUES (?, ?, ?, ?)"),
                        {id, prd, cant, env});
        return id;
    }
    // Finds a line by order and product, which is unambiguous as long as an order has one line per
    // product, as the orders built here do.
    static int lineaDe(int ped, int prd)
    {
        return scalar(QStringLiteral("SELECT rovRenglonOrdVentaId FROM vel_renglonordventa WHERE odvOrdenVentaId = ? AND prdProductoId = ?"),
                      {ped, prd}).toInt();
    }
};

TEST_F(Pendientes, ListingReasonsAndCancellation)
{
    const int cli = nuevoCliente(QStringLiteral("Pendiente SA"), nuevoVendedor(QStringLiteral("V Pend")));
    const int otro = nuevoCliente(QStringLiteral("Otro SA"), 0);
    // Pending means ordered less sent: 10 - 4 = 6 for the first line and 3 - 3 = 0 for the second,
    // which therefore drops out of the listing.
    const int p1 = pedido(cli, {{95501, 10, 4}, {95502, 3, 3}});
    const int p2 = pedido(cli, {{95502, 5, 0}});
    // The order of another customer exists to supply a line id that does not belong to `cli` in
    // the cancellation below.
    const int p3 = pedido(otro, {{95501, 2, 0}});

    clsAppStockProductoPendientes prod;
    QTreeWidget lst;
    prod.IniciaListPendientes(&lst);
    prod.CargarPendientesByCliID(&lst, cli, 0);
    ASSERT_EQ(lst.topLevelItemCount(), 2);  // the fully sent line owes nothing
    const QTreeWidgetItem* it = lst.topLevelItem(0);
    // The order number is shown with at least five digits, so order 7 would read 00007.
    EXPECT_EQ(it->text(1), QStringLiteral("%1").arg(p1, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(it->text(3), QStringLiteral("Tornillo"));
    EXPECT_EQ(it->text(4), QStringLiteral("6"));
    EXPECT_EQ(it->text(5), QString());
    // Column 6 carries the id of the order line. Reasons and cancellations work from it, so
    // overwriting that cell redirects the action, as is done further down.
    EXPECT_EQ(it->text(6), QString::number(lineaDe(p1, 95501)));
    prod.CargarPendientesByPedID(&lst, p2, 0);
    ASSERT_EQ(lst.topLevelItemCount(), 1);

    // A reason on the ticked lines: hidden under flag 0, shown under flag 1.
    prod.CargarPendientesByCliID(&lst, cli, 0);
    lst.topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Just the ticked line goes into the XML, although the list has two rows.
    EXPECT_EQ(clsAppStockProductoPendientes::PendingLineReasonsXml(&lst, s_motivo),
              QStringLiteral("<ROOT><File RengId=\"%1\" MotivoId=\"%2\" /></ROOT>").arg(lineaDe(p1, 95501)).arg(s_motivo));
    EXPECT_EQ(prod.setMotivoProductosPedidosPendientes(&lst, s_motivo, QStringLiteral("Demora proveedor")), 1);
    // The call also writes the reason into the ticked row, so the list is right without loading it
    // again.
    EXPECT_EQ(lst.topLevelItem(0)->text(5), QStringLiteral("Demora proveedor"));
    // The line that now has a reason disappears under flag 0 and leaves the one of the second
    // order. Flag 1 brings both back.
    prod.CargarPendientesByCliID(&lst, cli, 0);
    EXPECT_EQ(lst.topLevelItemCount(), 1);
    prod.CargarPendientesByCliID(&lst, cli, 1);
    ASSERT_EQ(lst.topLevelItemCount(), 2);
    EXPECT_EQ(lst.topLevelItem(0)->text(5), QStringLiteral("Demora proveedor"));

    // Cancelling sends only this customer's lines: a foreign line id in the list is left alone.
    for (int i = 0; i < lst.topLevelItemCount(); ++i) lst.topLevelItem(i)->setCheckState(0, Qt::Checked);
    // Row 1 now points at a line of the other customer while keeping its tick, so both ids are
    // offered under the customer `cli`.
    lst.topLevelItem(1)->setText(6, QString::number(lineaDe(p3, 95501)));
    EXPECT_EQ(prod.anularRenglonesPedidos(&lst, cli), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rovAnulado FROM vel_renglonordventa WHERE rovRenglonOrdVentaId = ?"), {lineaDe(p1, 95501)}).toInt(), 1);
    // The result 1 does not tell that a line was passed over, so the stored flags are read: the
    // own line is cancelled, the foreign one is not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT rovAnulado FROM vel_renglonordventa WHERE rovRenglonOrdVentaId = ?"), {lineaDe(p3, 95501)}).toInt(), 0);

    TestDb::connectAs(QStringLiteral("qvt_pen_vend"), QStringLiteral("clave"));
    // The ticks are still set, so the refusals come from the salesman's login and not from an
    // empty selection.
    EXPECT_EQ(prod.setMotivoProductosPedidosPendientes(&lst, s_motivo, QStringLiteral("x")), -20);
    EXPECT_EQ(prod.anularRenglonesPedidos(&lst, cli), -20);
}

TEST_F(Pendientes, WindowFiltersAppliesAndCancels)
{
    const int cli = nuevoCliente(QStringLiteral("Ventana SA"), 0);
    const int p1 = pedido(cli, {{95501, 4, 0}, {95502, 2, 0}});
    auto* w = new frmVentasInformarPendientes;
    w->show();
    auto* cboCli = w->findChild<QComboBox*>(QStringLiteral("cboCliente"));
    auto* cboPed = w->findChild<QComboBox*>(QStringLiteral("cboPedidos"));
    auto* lst = w->findChild<QTreeWidget*>(QStringLiteral("lstPendientes"));
    auto* anular = w->findChild<QPushButton*>(QStringLiteral("cmdAnular"));
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cboAccion"))->currentIndex(), 0);

    // Nothing chosen: the filter changes nothing and cancelling does nothing.
    w->findChild<QPushButton*>(QStringLiteral("cmdFiltrar"))->click();
    EXPECT_EQ(w->ClienteID, 0);
    anular->click();
    EXPECT_TRUE(messages.shown.empty());

    // Changing the index is enough to load the customer's orders here. The order has two lines and
    // appears once.
    cboCli->setCurrentIndex(cboCli->findData(cli));
    ASSERT_EQ(cboPed->count(), 1);
    w->findChild<QPushButton*>(QStringLiteral("cmdFiltrar"))->click();
    EXPECT_EQ(w->ClienteID, cli);
    ASSERT_EQ(lst->topLevelItemCount(), 2);
    lst->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // As in the request window, the tick of the current row decides: row 0 is ticked but row 1 is
    // current, so both applying and cancelling refuse.
    lst->setCurrentItem(lst->topLevelItem(1));
    w->findChild<QPushButton*>(QStringLiteral("cmdAplicar"))->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Seleccione un renglon para agregar en el informe"));
    anular->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Seleccione un renglon para anular"));

    lst->setCurrentItem(lst->topLevelItem(0));
    anular->click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("PRODUCTOS ACTUALIZADOS"));
    // The order has two lines and the flags add up to 1, so the line without a tick was not
    // cancelled with the other.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(rovAnulado) FROM vel_renglonordventa WHERE odvOrdenVentaId = ?"), {p1}).toInt(), 1);
    // After a cancellation the window returns to its empty start, with no lines, no orders and no
    // customer chosen.
    EXPECT_EQ(lst->topLevelItemCount(), 0);
    EXPECT_EQ(cboPed->count(), 0);
    EXPECT_EQ(cboCli->currentIndex(), -1);
    w->close();
}

// --- Line costs of a held invoice, supplier prices ----------------------------------------------

TEST(CostosFactura, OnlyASupervisorStoresCostsAndOnlyOnUnprintedInvoices)
{
    // A plain TEST has no fixture, so the database and its logins are prepared here; nothing from
    // the suites above can be counted on.
    TestDb::reset();
    TestDb::createLogin(QStringLiteral("qvt_cos_sup"), QStringLiteral("clave"), {QStringLiteral("Supervisor de Ventas")});
    TestDb::createLogin(QStringLiteral("qvt_cos_vend"), QStringLiteral("clave"), {QStringLiteral("Vendedores")});
    adm().query(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre) VALUES (95601, 'CO', 1, 'Caño')"));
    const int cli = nuevoCliente(QStringLiteral("Costos SA"), nuevoVendedor(QStringLiteral("V Costos")));
    adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, fvtSubTotal, "
                               "fvtFechaImpresion) VALUES (?, '2026-05-02', 1, 1, 121, 100, NULL), (?, '2026-05-02', 1, 1, 121, 100, NOW())"),
                {cli, cli});
    // Both invoices come from one INSERT, so the highest id is the second, printed one and the
    // held one lies just below it. This needs consecutive ids within that statement.
    const int retenida = ultimo("vel_facturaventa", "fvtFacturaVentaId") - 1;
    const int impresa = retenida + 1;
    for (int f : {retenida, impresa})
        adm().query(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvSubTotal, "
                                   "rfvPrecioCosto, rfvRentDeseada) VALUES (?, 95601, 4, 100, 30, 10)"),
                    {f});
    const int lr = scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {retenida}).toInt();
    const int li = scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {impresa}).toInt();
    // Both lines are sent in a single request, one of a held invoice and one of a printed one, to
    // see the first changed and the second left alone. The cost uses a decimal point here, unlike
    // the comma shown in the windows.
    const QString xml = QStringLiteral("<ROOT><File RengID=\"%1\" vCosto=\"1234.56\" /><File RengID=\"%2\" vCosto=\"5\" /></ROOT>").arg(lr).arg(li);
    // Reads the cost back as Currency, so amounts such as 1234.56 are compared exactly and not as
    // floating-point numbers.
    auto costo = [](int l) {
        return Currency::fromVariant(scalar(QStringLiteral("SELECT rfvPrecioCosto FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = ?"), {l}));
    };

    TestDb::connectAs(QStringLiteral("qvt_cos_sup"), QStringLiteral("clave"));
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacVentaRenglonRentSinSup"), {retenida});
    ASSERT_EQ(rs.RecordCount(), 1);
    // The limit follows from the line: 4 units at a cost of 30 make 120, and the wanted 10 % on
    // top gives 132. The subtotal of 100 lies below it.
    EXPECT_EQ(Currency::fromVariant(rs.at(0, rs.fieldIndex(QStringLiteral("Limite")))), Currency::fromString(QStringLiteral("132")));
    TestDb::connectAs(QStringLiteral("qvt_cos_vend"), QStringLiteral("clave"));
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("updateVentasFacturaVentaRengCostos"), {xml}).at(0, 0).toInt(), -20);
    // The cost is still the original 30, so the refusal came before any change.
    EXPECT_EQ(costo(lr), Currency::fromString(QStringLiteral("30")));
    TestDb::connectAs(QStringLiteral("qvt_cos_sup"), QStringLiteral("clave"));
    // The answer is 1 although one of the two lines is skipped, so a caller cannot learn from it
    // whether each cost was stored.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("updateVentasFacturaVentaRengCostos"), {xml}).at(0, 0).toInt(), 1);
    EXPECT_EQ(costo(lr), Currency::fromString(QStringLiteral("1234.56")));
    EXPECT_EQ(costo(li), Currency::fromString(QStringLiteral("30")));  // a printed invoice keeps its costs

    // The review window on the held invoice: a typed unit cost recomputes the line and is stored.
    {
        // Without a fixture there is no recorder yet. This one lives as long as the block and
        // catches the window's messages.
        qvtest::MessageRecorder msgs;
        auto* w = new frmVentasModificarRentabilidad;
        // The document's id and type are set before show(), so they are in place when the window
        // loads the invoice.
        w->vDocId = retenida;
        w->vTipoDoc = 1;
        w->show();
        ASSERT_NE(w->factura(), nullptr);
        // A reference into the window's own data, valid until the window is deleted at the end of
        // the block.
        Recordset& t = *w->factura()->rsProductos;
        ASSERT_EQ(t.RecordCount(), 1);
        EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Costo U"))).toString(), QStringLiteral("1.234,56"));
        t.setAt(0, t.fieldIndex(QStringLiteral("Costo U")), QStringLiteral("20"));
        // Changing the cell alone recalculates nothing. The call works out the line cost as 4 x 20
        // = 80 and the margin as the remaining 20 of a subtotal of 100, which is 20,00; measured
        // on the cost it would be 25.
        w->recalcularRenglon(0);
        EXPECT_EQ(Currency::fromVariant(t.at(0, t.fieldIndex(QStringLiteral("Costo")))), Currency::fromString(QStringLiteral("80")));
        EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Rent."))).toString(), QStringLiteral("20,00"));
        w->cmdGuardar_Click();
        // Set once the costs are saved, so whoever opened the window can tell that something
        // changed.
        EXPECT_TRUE(w->vBoolActualizar);
        EXPECT_EQ(costo(lr), Currency::fromString(QStringLiteral("20")));
        ASSERT_FALSE(msgs.shown.empty());
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Costos Actualizados"));
        w->close();
        delete w;
    }

    // Supplier records of the product: "Dto1".."Dto5" come from prpDto..prpDto4.
    adm().query(QStringLiteral("INSERT INTO vel_proveedores (proNombre, proNroLista) VALUES ('Prov Costos', 'L-7')"));
    const int prov = ultimo("vel_proveedores", "proProveedorId");
    // The discounts apply one after another: 100 less 10 % is 90, and 90 less 4 % is 86.4, the
    // cost stored. Filling the first and the last discount shows that the final column is read as
    // well.
    adm().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpPrecio, prpDto, prpDto4, prpPrecioCosto) "
                               "VALUES (95601, ?, 100, 10, 4, 86.4)"),
                {prov});
    rs = CallProcedureRecordset(QStringLiteral("getProductosProveedorByProdId"), {95601});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("proNroLista"))).toString(), QStringLiteral("L-7"));
    EXPECT_EQ(rs.at(0, rs.fieldIndex(QStringLiteral("prpDto4"))).toDouble(), 4.0);
    // The product has supplier data but no purchases, and that gives an empty result rather than a
    // row of blanks.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getProductoUltimasComprasByProdId"), {95601, 3}).RecordCount(), 0);
}

} // namespace
