// The single-document payment: loading an invoice or a debit note, its type, an account's cheque
// text, the box's funds check, the single payment search; its two windows offscreen.
#include "PagosFixture.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "purchasing/payments/PagosWindows.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "purchasing/payments/frmCompraBuscarPago.h"
#include "purchasing/payments/frmCompraCargarPago.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace qv;
using namespace pagostest;

namespace {

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    // ADD_FAILURE notes the missing name and goes on, because the ASSERT macros cannot be used in
    // a function that returns a value. The caller then receives null.
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}
// The click is delivered before the call returns, so a test can check the result on the next line.
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }
// Chooses the item with that id as the user does (the combo's activation runs its reaction).
void activar(QWidget* w, const char* combo, int id)
{
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand. An id that is not in the list gives index -1 and ends this helper,
    // but not the test that called it.
    auto* c = child<QComboBox>(w, combo);
    c->setCurrentIndex(c->findData(id));
    ASSERT_GE(c->currentIndex(), 0) << combo << " " << id;
    emit c->activated(c->currentIndex());
}
// Takes an amount with a decimal point, as the database writes it; texts read from a window go
// through enCaja instead.
Currency cur(const char* t) { return Currency::fromVariant(QString::fromLatin1(t)); }
// An amount as a box shows it (decimal comma, grouping point).
Currency enCaja(const QLineEdit* t)
{
    Currency c;
    EXPECT_TRUE(parseAmount(t->text(), &c)) << t->objectName().toStdString() << " " << t->text().toStdString();
    return c;
}

// World and product are built once for the suite, while the session, the message recorder and the
// payment object are new for each test. Rows therefore pile up from test to test: tests use a
// supplier of their own where counts matter, and set the box balance again before they depend on
// it.
class PagoDocumento : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = makeWorld();
        // The purchase invoices' own lookup; its observation column is what this road reads.
        if (adminScalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = DATABASE() "
                                       "AND routine_name = 'getComprasFacturasById'")).toInt() == 0)
            adminExec(QStringLiteral("CREATE PROCEDURE getComprasFacturasById(IN pId INT) READS SQL DATA SQL SECURITY DEFINER "
                                     "SELECT fcoFacturaCompraId, fcoObservacion FROM vel_facturacompra WHERE fcoFacturaCompraId = pId"));
        producto = adminInsert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre) VALUES ('PD', 1, 'Tornillo')"));
    }
    // The login comes first so that the payment object starts on the cashier's connection. The
    // recorder is in place before the object, so messages are caught from its construction on.
    void SetUp() override
    {
        loginAs(QStringLiteral("qvt_tesorero"), world.cajero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        obj = std::make_unique<clsAppComprasPagos>();
        obj->IniciaGrillaDetalle();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the recorder outlives the object whose messages it catches.
        obj.reset();
        messages.reset();
    }
    // A fresh supplier has no documents or payments left by other tests, so a test can expect
    // exact counts for it. The counter keeps the names distinct.
    int newSupplier()
    {
        static int n = 0;
        return adminInsert(QStringLiteral("INSERT INTO vel_proveedores (proNombre, trtTipoRetencionId) VALUES (?, 1)"),
                           {QStringLiteral("Proveedor documento %1").arg(++n)});
    }
    // Texts of the recorded messages since the recorder was made or last cleared. contains and
    // count on this list compare whole texts, not parts of them.
    QStringList shown() const
    {
        QStringList s;
        for (const auto& m : messages->shown) s << m.text;
        return s;
    }
    static World world;
    static int producto;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::unique_ptr<clsAppComprasPagos> obj;
};
World PagoDocumento::world;
int PagoDocumento::producto = 0;

} // namespace

TEST_F(PagoDocumento, AnInvoiceOrADebitNoteLoadsItsLinesObservationAndDebt)
{
    const int prov = newSupplier();
    // Two instalments of 300 and 200 with 100 paid on the first: the debt has to be 400 while the
    // document total stays 500.
    const int fc = addDocument(prov, {QStringLiteral("300"), QStringLiteral("200")});
    adminExec(QStringLiteral("UPDATE vel_cuotascompra SET cucPagado = 100 WHERE fcoFacturaCompraId = ? AND cucNroCuota = 1"), {fc});
    adminExec(QStringLiteral("UPDATE vel_facturacompra SET fcoObservacion = 'entrega parcial' WHERE fcoFacturaCompraId = ?"), {fc});
    for (const char* q : {"3", "0.5"})
        adminExec(QStringLiteral("INSERT INTO vel_renglonfaccompra (fcoFacturaCompraId, prdProductoId, rfcCantidad, rfcPrecioU) VALUES (?, ?, ?, 2.5)"),
                  {fc, producto, QString::fromLatin1(q)});
    QLineEdit obs;
    // Old text in the box shows that loading a document overwrites it.
    obs.setText(QStringLiteral("vieja"));
    obj->IniciaGrillaProductos();
    obj->setFactura(fc, &obs);
    ASSERT_EQ(obj->rsProductos->RecordCount(), 2);
    // The code shown is HE followed by the product id, not the prdCodigo stored with the product.
    EXPECT_EQ(obj->rsProductos->at(0, clsAppComprasPagos::pCodigo).toString(), QStringLiteral("HE%1").arg(producto));
    // pPrecio holds the amount of the line, not the unit price: 0.5 units at 2.5 give 1.25.
    EXPECT_EQ(obj->rsProductos->at(1, clsAppComprasPagos::pPrecio).value<Currency>(), cur("1.25")); // not rounded
    EXPECT_EQ(obs.text(), QStringLiteral("entrega parcial"));
    EXPECT_DOUBLE_EQ(obj->dblDeudaTotal, 400);
    EXPECT_EQ(obj->curTotalDocumento, cur("500"));

    // A debit note shows no lines; a document with no instalment owes 0; an empty observation.
    const int nd = addDocument(prov, {QStringLiteral("80")}, true);
    // Loaded straight after an invoice with two lines, so a count of 0 also proves that the
    // earlier lines were cleared.
    obj->setNotaDebito(nd);
    EXPECT_EQ(obj->rsProductos->RecordCount(), 0);
    EXPECT_DOUBLE_EQ(obj->dblDeudaTotal, 80);
    // Inserted by hand because addDocument derives the total from the instalments, and this
    // document has none.
    const int sinCuotas = adminInsert(QStringLiteral("INSERT INTO vel_facturacompra (proProveedorId, tpfTipoFacturaId, fcoNro, fcoFecha, "
                                                     "fcoFechaIngreso, fcoFechaLibroIva, sucSucursalId) VALUES (?, 1, 'SIN-CUOTAS', CURDATE(), "
                                                     "CURDATE(), CURDATE(), 1)"),
                                      {prov});
    obj->setFactura(sinCuotas, &obs);
    EXPECT_EQ(obj->rsProductos->RecordCount(), 0);
    EXPECT_DOUBLE_EQ(obj->dblDeudaTotal, 0);
    EXPECT_EQ(obs.text(), QString());
    // An id with no document behind it is no error and owes 0.
    obj->setNotaDebito(987654);
    EXPECT_DOUBLE_EQ(obj->dblDeudaTotal, 0);
}

TEST_F(PagoDocumento, TypeCodeAndChequeTextByKindAndAccount)
{
    const int prov = newSupplier();
    const int fc = addDocument(prov, {QStringLiteral("10")});
    const int nd = addDocument(prov, {QStringLiteral("10")}, true);
    // The debit note gets type 2 while the invoice keeps type 1, so the answer shows which table
    // was read even if both documents have the same id.
    adminExec(QStringLiteral("UPDATE vel_notadebitocompra SET tpfTipoFacturaId = 2 WHERE ndcNotaDebitoId = ?"), {nd});
    // FC and ND choose the table. An unknown kind such as XX gives 0 even for an existing id, and
    // so does a known kind with an id that does not exist.
    const struct { int id; const char* kind; int tipo; } casos[] = {
        {fc, "FC", 1}, {nd, "ND", 2}, {fc, "XX", 0}, {fc, "", 0}, {987654, "FC", 0}, {987654, "ND", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(obj->getTipoDoc(c.id, QString::fromLatin1(c.kind)).toInt(), c.tipo) << c.kind << " " << c.id;
    const QDate d(2024, 2, 29);
    // The blanks around the cheque number have to disappear from the text, while its leading zeros
    // stay.
    const QString texto = obj->getDescripCheque(world.cuenta, QStringLiteral(" 00123 "), d, d.addDays(30));
    // Just the start is compared, so the part that follows the cheque number is left open here.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Cuenta Pagos - La Firma SA - 00123 - "))) << texto.toStdString();
    // An unknown account gives a fixed sentence in place of the description, not a failure.
    EXPECT_EQ(obj->getDescripCheque(987654, QStringLiteral("1"), d, d), QStringLiteral("Sin datos de la cuenta"));
}

// Cash lines summed per form against the box; lines using a held cheque, note or receipt never.
TEST_F(PagoDocumento, TheFundsCheckOfTheSave)
{
    // The box holds 300 in form 1. Exactly 300 passes and 300.01 does not, so the limit itself is
    // allowed. Two lines of 200 are refused because their sum of 400 is compared. In the last case
    // 100 is compared and the cheque of 5000 is left out.
    const struct { std::vector<const char*> efectivo; int chequeId; bool pasa; } casos[] = {
        {{}, 0, true},
        {{"300"}, 0, true},
        {{"300.01"}, 0, false},
        {{"200", "200"}, 0, false}, // each below the funds, together above them
        {{"100"}, 77, true},        // plus a portfolio cheque far above the cash
    };
    fund(world.caja, world.centro, 1, QStringLiteral("300"));
    for (const auto& c : casos) {
        // Detail lines and recorded messages are both emptied per case; otherwise amounts would
        // add up across cases and an old refusal would still be found.
        obj->IniciaGrillaDetalle();
        messages->shown.clear();
        for (const char* m : c.efectivo)
            obj->addDetalleCobro(1, cur(m), QStringLiteral(" "), 0, 0, 0, {}, QDate(1899, 12, 30), QDate(1899, 12, 30), {}, 0, {});
        // The cheque id that is not 0 marks the line as using a held cheque, which keeps its 5000
        // out of the comparison with the box.
        if (c.chequeId)
            obj->addDetalleCobro(2, cur("5000"), QStringLiteral("cheque"), c.chequeId, 0, 0, {}, {}, {}, {}, 0, {});
        // Invoice and debit note variants are run on the same detail lines and have to agree. The
        // refusal text must appear exactly when they return false.
        EXPECT_EQ(obj->addCobro(1, world.caja, QDate(1899, 12, 30)), c.pasa) << c.efectivo.size();
        EXPECT_EQ(obj->addCobroND(1, world.caja, QDate::currentDate()), c.pasa);
        EXPECT_EQ(shown().contains(QStringLiteral("No posee fondos suficientes para hacer el pago")), !c.pasa);
    }
    // Three of the cases return true, yet there is no payment row for the box: a true result here
    // means that the check passed, not that something was stored.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE cajCajaId = ?"), {world.caja}).toInt(), 0);
}

TEST_F(PagoDocumento, TheSearchListsPaymentsByKindOfDocumentAndRange)
{
    const int prov = newSupplier();
    // Writes a payment directly with a chosen date. The link to an instalment is what ties it to
    // an invoice or a debit note; with instalment 0 no link is written.
    const auto pago = [&](const char* fecha, int cuota, const char* total) {
        const int id = adminInsert(QStringLiteral("INSERT INTO vel_pago (pagFecha, proProveedorId, tpfTipoFacturaId, pagTotal, sucSucursalId) "
                                                  "VALUES (?, ?, 1, ?, 1)"),
                                   {QString::fromLatin1(fecha), prov, QString::fromLatin1(total)});
        if (cuota) adminExec(QStringLiteral("INSERT INTO vel_pagofactura (pagPagoId, cucCuotasCompra, pfaMonto) VALUES (?, ?, 1)"), {id, cuota});
        return id;
    };
    const int cFc = cuotas(addDocument(prov, {QStringLiteral("10")})).first();
    const int nd = addDocument(prov, {QStringLiteral("10")}, true);
    const int cNd = cuotas(nd, true).first();
    // The dates sit on the edges of the range. Payments of 1 and 31 March are found, so both ends
    // are included, and the one of 1 April is not.
    const int p1 = pago("2024-03-01", cFc, "10");
    const int p2 = pago("2024-03-31", cNd, "20");
    pago("2024-04-01", cFc, "30");
    obj->IniciaGrillaCobros();
    obj->setGrillaBuscar(prov, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(obj->getQttyRows(), 2);
    EXPECT_EQ(obj->rsCobros->at(0, 0).toString(), QStringLiteral("FC"));
    // The payment id is found in column 4 as well as in column 1, which is checked on the next
    // row.
    EXPECT_EQ(obj->rsCobros->at(0, 4).toInt(), p1);
    EXPECT_EQ(obj->rsCobros->at(1, 0).toString(), QStringLiteral("ND"));
    EXPECT_EQ(obj->rsCobros->at(1, 1).toInt(), p2);
    EXPECT_EQ(obj->rsCobros->at(1, 3).value<Currency>(), cur("20"));
    obj->setGrillaBuscar(prov, QDate(2023, 1, 1), QDate(2023, 1, 31)); // each search replaces the list
    EXPECT_EQ(obj->getQttyRows(), 0);

    // The kind in column 0 of the list selects the report; a kind other than FC or ND has no
    // report name.
    EXPECT_EQ(frmCompraBuscarPago::informeDeTipo(QStringLiteral("FC")), QStringLiteral("rptComprasPagoFactura.rpt"));
    EXPECT_EQ(frmCompraBuscarPago::informeDeTipo(QStringLiteral("ND")), QStringLiteral("rptComprasPagoNotaDebito.rpt"));
    EXPECT_EQ(frmCompraBuscarPago::informeDeTipo(QStringLiteral("A")), QString());
}

TEST_F(PagoDocumento, ThePaymentWindowTakesADocumentCapsNotesToTheDebtAndStoresNothing)
{
    registerPagosWindows();
    // The payment window is deliberately absent from the registry, so the test constructs it
    // directly; the search window is registered.
    EXPECT_FALSE(WindowRegistry::instance().isRegistered(QStringLiteral("frmCompraCargarPago")));
    EXPECT_TRUE(WindowRegistry::instance().isRegistered(QStringLiteral("frmCompraBuscarPago")));

    const int prov = world.proveedor;
    const int fc = addDocument(prov, {QStringLiteral("1000")});
    // Amounts chosen to reach the limits: the debt is 1000 less 200, so 800; the credit note of
    // 900 exceeds it; and the box holds 100, less than the 150 in cash paid later.
    adminExec(QStringLiteral("UPDATE vel_cuotascompra SET cucPagado = 200 WHERE fcoFacturaCompraId = ?"), {fc});
    const int nc = addCreditNote(prov, QStringLiteral("900"));
    fund(world.caja, world.centro, 1, QStringLiteral("100"));
    // Has to be set before the window is constructed, because the window opens with this box
    // selected.
    SessionSettings().DefaultCashBox = world.caja;

    frmCompraCargarPago f;
    f.show();
    EXPECT_EQ(child<QComboBox>(&f, "cboFormaCobro")->currentData().toInt(), 1);
    EXPECT_EQ(child<QComboBox>(&f, "cboCaja")->currentData().toInt(), world.caja);
    EXPECT_EQ(child<QLineEdit>(&f, "txtMonto")->text(), QStringLiteral("0"));
    EXPECT_FALSE(child<QGroupBox>(&f, "frmGuardar")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(&f, "frmDetalle")->isEnabled());

    click(&f, "Command1");
    EXPECT_TRUE(shown().contains(QStringLiteral("Seleccione una factura/nota de débito a pagar")));
    activar(&f, "cboCliente", prov);
    auto* docs = child<QComboBox>(&f, "cboNotasPedido");
    // Choosing the document needs no activated signal; it takes effect when Command1 is clicked.
    // The items begin with the kind, so the search goes by prefix.
    docs->setCurrentIndex(docs->findText(QStringLiteral("FC"), Qt::MatchStartsWith));
    ASSERT_GE(docs->currentIndex(), 0);
    click(&f, "Command1");
    EXPECT_EQ(f.strDoc, QStringLiteral("FC"));
    // Once a document is taken, the supplier part is locked and the detail part opened, so the
    // document cannot change under lines already added.
    EXPECT_FALSE(child<QGroupBox>(&f, "frmDatosCliente")->isEnabled());
    EXPECT_TRUE(child<QGroupBox>(&f, "frmDetalle")->isEnabled());
    EXPECT_EQ(enCaja(child<QLineEdit>(&f, "txtDeuda")), cur("800"));

    // Zero and negative amounts are refused before anything else.
    auto* monto = child<QLineEdit>(&f, "txtMonto");
    // Text that is not a number is refused with the same message as 0 and -5, which makes three
    // messages and no detail line.
    for (const char* m : {"0", "-5", "abc"}) {
        monto->setText(QString::fromLatin1(m));
        click(&f, "cmdAdd");
    }
    EXPECT_EQ(shown().count(QStringLiteral("Debe ingresar un valor mayor a 0")), 3);
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0);

    // A credit note: over what it has left refused; within it, capped to the debt; twice refused.
    activar(&f, "cboFormaCobro", 4);
    EXPECT_TRUE(child<QComboBox>(&f, "cboNotaCredito")->isVisibleTo(&f));
    EXPECT_FALSE(child<QComboBox>(&f, "cboRecibos")->isVisibleTo(&f));
    activar(&f, "cboNotaCredito", nc);
    EXPECT_EQ(enCaja(monto), cur("900"));
    // First limit: 901 is more than the 900 the note has left and is refused. The full 900 passes
    // that limit and is then cut to the debt, so the line holds 800.
    monto->setText(QStringLiteral("901"));
    click(&f, "cmdAdd");
    EXPECT_TRUE(shown().contains(QStringLiteral("El importe ingresado supera el disponible en la nota de crédito")));
    monto->setText(QStringLiteral("900"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(f.objCobro()->rsDetalle->at(0, clsAppComprasPagos::dMonto).value<Currency>(), cur("800"));
    EXPECT_EQ(enCaja(child<QLineEdit>(&f, "txtMontoDetalle")), cur("800"));
    // The same note is still selected, and a second line with it is refused.
    click(&f, "cmdAdd");
    EXPECT_TRUE(shown().contains(QStringLiteral("La nota de credito ya se encuentra cargada en el pago")));

    // Cash over the debt and over the box: the confirmation panel, then the funds refusal keeps it all.
    activar(&f, "cboFormaCobro", 1);
    EXPECT_FALSE(child<QComboBox>(&f, "cboNotaCredito")->isVisibleTo(&f));
    // Cash is not cut to the debt the way the credit note is: 800 and 150 make 950 against a debt
    // of 800, and the line is still added.
    monto->setText(QStringLiteral("150"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 2);
    EXPECT_EQ(f.objCobro()->rsDetalle->at(1, clsAppComprasPagos::dDescripcion).toString(), QStringLiteral(" "));
    // Saving takes two steps here: cmdGuardar shows the panel and locks the buttons, then Command3
    // confirms and runs the funds check. After a refusal the panel closes and the two lines stay,
    // so the user can correct them.
    click(&f, "cmdGuardar");
    EXPECT_TRUE(child<QGroupBox>(&f, "frmGuardar")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(&f, "frmBotones")->isEnabled());
    click(&f, "Command3");
    EXPECT_TRUE(shown().contains(QStringLiteral("No posee fondos suficientes para hacer el pago")));
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 2);
    EXPECT_TRUE(child<QGroupBox>(&f, "frmDetalle")->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(&f, "frmGuardar")->isVisible());

    // fund replaces the balance, so the box now holds 1000 and the 150 in cash pass. The same two
    // lines are saved again without being entered anew.
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    click(&f, "cmdGuardar");
    click(&f, "Command3");
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0); // a fresh payment
    EXPECT_EQ(docs->count(), 0);
    EXPECT_TRUE(child<QGroupBox>(&f, "frmDatosCliente")->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(&f, "frmDetalle")->isEnabled());
    // The window resets as after a save, but no payment exists for the supplier and the credit
    // note has nothing cancelled.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {prov}).toInt(), 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT nccMontoCancelado FROM vel_notacreditocompra WHERE nccNotaCreditoCompraId = ?"), {nc}).toDouble(), 0);
}

TEST_F(PagoDocumento, TheSearchWindowDeletesAPaymentAfterTheQuestion)
{
    const int prov = newSupplier();
    addDocument(prov, {QStringLiteral("50")});
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    // This payment is really stored, through the batch road: load the supplier's documents, add
    // the cash line, set the amounts on the documents, then save. The order matters, as the later
    // steps work on what the earlier ones filled. The result is the payment id.
    obj->setGrillaLoteFactura(prov, 1);
    obj->addDetalleCobro(1, cur("50"), QStringLiteral(" "), 0, 1, 0, {}, {}, {}, {}, 0, {});
    obj->setMontosGrillaFacturas();
    const int id = obj->addCobroLote(world.caja, 1, prov, {}, Currency());
    ASSERT_GT(id, 0);

    frmCompraBuscarPago f;
    // The action is set before the window is shown; with 3 the print button is hidden.
    f.vAccion = 3;
    f.show();
    EXPECT_FALSE(child<QAbstractButton>(&f, "cmdImprimir")->isVisibleTo(&f));
    const QDate hoy = QDate::currentDate();
    // The range ends on the last day of the current month, not today: on 10 February 2024 the box
    // would read 29/02/2024.
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecHasta")->text(), QDate(hoy.year(), hoy.month(), hoy.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
    click(&f, "cmbBuscar");
    EXPECT_EQ(f.objCobro()->getQttyRows(), 0); // no supplier: nothing searched
    activar(&f, "cboCliente", prov);
    click(&f, "cmbBuscar");
    ASSERT_EQ(f.objCobro()->getQttyRows(), 1);
    // The list: the amount right-aligned in the amount format, the id hidden.
    auto* grd = child<QTableView>(&f, "grdCobros");
    EXPECT_EQ(grd->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The comma comes from the amount format; the value stored is 50.
    EXPECT_EQ(grd->model()->index(0, 3).data().toString(), QStringLiteral("50,00"));
    EXPECT_TRUE(grd->isColumnHidden(4));

    // The recorder answers the question in place of the user. With No the payment row must
    // survive, and with Yes the same click removes it.
    messages->answer = vbNo;
    click(&f, "cmdEliminar");
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE pagPagoId = ?"), {id}).toInt(), 1);
    messages->answer = vbYes;
    click(&f, "cmdEliminar");
    EXPECT_TRUE(shown().contains(QStringLiteral("El pago se eliminó exitosamente")));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE pagPagoId = ?"), {id}).toInt(), 0);
    // The list is empty after the deletion without a new search.
    EXPECT_EQ(f.objCobro()->getQttyRows(), 0);
    EXPECT_LT(child<QComboBox>(&f, "cboCliente")->currentIndex(), 0); // chosen again before the next search
}

// Cheques come from the chosen box's portfolio (only the user's boxes), whole, and once.
TEST_F(PagoDocumento, ThePaymentWindowTakesAPortfolioChequeWholeAndOnce)
{
    const int prov = newSupplier();
    addDocument(prov, {QStringLiteral("700")}, true);
    // One cheque lies in the cashier's box and one in the other user's account; the combo must
    // offer the first and leave out the second.
    const int propio = addPortfolioCheque(world.caja, world.centro, QStringLiteral("250"));
    const int ajeno = addPortfolioCheque(world.cajaAjena, world.centro, QStringLiteral("90"));
    SessionSettings().DefaultCashBox = world.caja;

    frmCompraCargarPago f;
    f.show();
    activar(&f, "cboCliente", prov);
    auto* docs = child<QComboBox>(&f, "cboNotasPedido");
    ASSERT_EQ(docs->count(), 1);
    docs->setCurrentIndex(0);
    click(&f, "Command1");
    EXPECT_EQ(f.strDoc, QStringLiteral("ND"));
    EXPECT_EQ(enCaja(child<QLineEdit>(&f, "txtDeuda")), cur("700"));
    EXPECT_EQ(f.objCobro()->rsProductos->RecordCount(), 0);

    auto* cheques = child<QComboBox>(&f, "cboCheques");
    EXPECT_GE(cheques->findData(propio), 0);
    EXPECT_LT(cheques->findData(ajeno), 0); // another user's box
    activar(&f, "cboFormaCobro", 2);
    EXPECT_TRUE(cheques->isVisibleTo(&f));
    activar(&f, "cboCheques", propio);
    auto* monto = child<QLineEdit>(&f, "txtMonto");
    EXPECT_EQ(enCaja(monto), cur("250"));
    // A cheque cannot be paid in part, so its amount of 250 is filled in and locked.
    EXPECT_FALSE(monto->isEnabled());
    click(&f, "cmdAdd");
    // The second click tries to add the same cheque again: the count stays at 1 and a message says
    // why.
    click(&f, "cmdAdd");
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 1);
    EXPECT_TRUE(shown().contains(QStringLiteral("El cheque ya se encuentra cargado en el pago")));
    // dRecCheNC carries the id of the cheque used by the line.
    EXPECT_EQ(f.objCobro()->rsDetalle->at(0, clsAppComprasPagos::dRecCheNC).toInt(), propio);

    activar(&f, "cboFormaCobro", 1); // another form of payment frees the amount again
    EXPECT_TRUE(monto->isEnabled());
    EXPECT_EQ(monto->text(), QStringLiteral("0"));
    // Under the debt and the cheque not cash: saved at once without the confirmation panel.
    click(&f, "cmdGuardar");
    // 250 in a cheque is below the debt of 700, so there is nothing to confirm and the empty
    // detail afterwards shows that the save was accepted.
    EXPECT_FALSE(child<QGroupBox>(&f, "frmGuardar")->isVisible());
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0);
    EXPECT_FALSE(child<QGroupBox>(&f, "frmBotones")->isEnabled());
    // The cheque is still in the portfolio after the save, in line with the other checks that this
    // window stores nothing.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cheEnCartera FROM vel_cheques WHERE cheChequeId = ?"), {propio}).toInt(), 1);
}
