#include "CobrosFixture.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "cash/clsAppCajaBancos.h"
#include "cash/clsAppCajaBancosCheques.h"
#include "sales/collections/CobrosGridModel.h"
#include "sales/collections/clsAppVentasCobros.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <future>

using namespace qv;
using namespace cobrostest;

namespace {

class Cobros : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world = makeWorld(); }
    void SetUp() override
    {
        loginAs(QStringLiteral("qvt_cajero"), world.cajero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        obj = std::make_unique<clsAppVentasCobros>();
        obj->IniciaGrillaDetalle(nullptr);
        obj->IniciaGrillaRecibos(nullptr);
        obj->IniciaGrillaFacturas(nullptr);
        obj->IniciaGrillaCheques();
        obj->IniciaGrillaDepositos();
    }
    void TearDown() override
    {
        obj.reset();
        messages.reset();
    }
    void cash(const QString& monto, int forma = 1)
    {
        obj->addDetalleCobro(forma, Currency::fromString(monto), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    }
    // A new invoice of `cli` for 100 paid with `efectivo` in cash in the box: the stored collection's id.
    int cobroEnEfectivo(int cli, const QString& efectivo)
    {
        addInvoice(cli, {QStringLiteral("100")});
        obj->setGrillaFacturas(cli, 1);
        cash(efectivo);
        obj->setMontosGrillaFacturas();
        obj->setRecibos();
        return obj->addCobro(cli, world.caja, 1, QDate::currentDate());
    }
    void cheque(const QString& monto, const QString& nro = QStringLiteral("123"), const QString& titular = QStringLiteral("Juan"))
    {
        obj->addDetalleCobro(2, Currency::fromString(monto), world.banco, nro, QStringLiteral("Rosario"), QDate(2026, 12, 1),
                             QDate(2026, 12, 31), titular, 0, QStringLiteral("12"), QStringLiteral("99"), 0,
                             QStringLiteral("20-1-3"), 0);
    }
    void documento(int forma, int id, const QString& monto)
    {
        obj->addDetalleCobro(forma, Currency::fromString(monto), id, {}, {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    }
    QVariant det(int row, const char* field) const { return obj->rsDetalle->at(row, obj->rsDetalle->fieldIndex(QString::fromLatin1(field))); }
    QVariant fac(int row, const char* field) const { return obj->rsProductos->at(row, obj->rsProductos->fieldIndex(QString::fromLatin1(field))); }
    QStringList shown() const
    {
        QStringList s;
        for (const auto& m : messages->shown) s << m.text;
        return s;
    }

    static World world;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::unique_ptr<clsAppVentasCobros> obj;
};
World Cobros::world;

// --- The payment-line engine ----------------------------------------------------------------

TEST_F(Cobros, PlainAmountsMergePerFormAndDocumentsPerFormAndId)
{
    cash(QStringLiteral("100"));
    // The first plain line holds a fixed-point amount and zero city and cheque type.
    EXPECT_EQ(det(0, "Monto").typeId(), QMetaType::fromType<Currency>().id());
    EXPECT_EQ(det(0, "LocalidadId").toInt(), 0);
    cash(QStringLiteral("150"));
    ASSERT_EQ(obj->getDetallesCount(), 1);
    EXPECT_DOUBLE_EQ(obj->dblMontoDetalle, 150.0);

    cash(QStringLiteral("1234.5"), 6); // another plain form: a new line holding the amount text
    ASSERT_EQ(obj->getDetallesCount(), 2);
    EXPECT_EQ(det(1, "Monto").toString(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(det(1, "LocalidadId").isNull());

    const int nc = addCreditNote(world.cliente, QStringLiteral("500"));
    documento(4, nc, QStringLiteral("10"));
    documento(4, nc, QStringLiteral("30"));                     // same credit note: replaced
    documento(5, nc, QStringLiteral("20"));                     // a receipt sharing the id: its own line
    documento(4, nc + 1000, QStringLiteral("5"));               // another credit note
    ASSERT_EQ(obj->getDetallesCount(), 5);
    EXPECT_EQ(Currency::fromVariant(det(2, "Monto")), Currency(30));
    EXPECT_EQ(det(3, "cboTipoCobId").toInt(), 5);
    EXPECT_DOUBLE_EQ(obj->dblMontoDetalle, 150 + 1234.5 + 30 + 20 + 5);

    cheque(QStringLiteral("50"));
    cheque(QStringLiteral("50"));
    EXPECT_EQ(obj->getDetallesCount(), 7);
    EXPECT_EQ(det(6, "Banco").toString(), QStringLiteral("Banco Cobros"));
    EXPECT_EQ(det(6, "FechaEmisionSave").toString(), QStringLiteral("20261201"));

    // Kind 8 records nothing.
    const double antes = obj->dblMontoDetalle;
    cash(QStringLiteral("99"), world.formaOtra);
    EXPECT_EQ(obj->getDetallesCount(), 7);
    EXPECT_DOUBLE_EQ(obj->dblMontoDetalle, antes);
}

TEST_F(Cobros, DepositAndCardLinesNameTheirAccountCardAndBank)
{
    obj->addDetalleCobro(3, Currency(10), 0, QStringLiteral("D1"), QStringLiteral(" "), QDate(2026, 1, 2), QDate(2026, 1, 3),
                         QStringLiteral(" "), 0, {}, {}, 0, {}, 0);
    obj->addDetalleCobro(3, Currency(10), world.cuenta, QStringLiteral("D2"), QStringLiteral(" "), QDate(2026, 1, 2),
                         QDate(2026, 1, 3), QStringLiteral(" "), world.tarjeta, {}, {}, 0, {}, 0);
    obj->addDetalleCobro(7, Currency(10), world.tarjeta, QStringLiteral("C1"), QStringLiteral(" "), QDate(2026, 1, 2),
                         QDate(2026, 1, 3), QStringLiteral(" "), 0, {}, {}, 0, {}, 0);
    obj->addDetalleCobro(7, Currency(10), world.tarjeta, QStringLiteral("C2"), QStringLiteral(" "), QDate(2026, 1, 2),
                         QDate(2026, 1, 3), QStringLiteral(" "), world.tarjeta, {}, {}, 0, {}, 0);
    EXPECT_EQ(det(0, "Banco").toString(), QString());
    EXPECT_EQ(det(1, "Banco").toString(), QStringLiteral("Cuenta Cobros - Visa Cobros"));
    EXPECT_EQ(det(1, "FechadeCobroSave").toString(), QStringLiteral("20260103"));
    EXPECT_TRUE(det(1, "FechaEmisionSave").isNull());
    EXPECT_EQ(det(2, "Banco").toString(), QStringLiteral("Banco Cobros"));
    EXPECT_EQ(det(3, "Banco").toString(), QStringLiteral("Visa Cobros - Banco Cobros"));
    EXPECT_EQ(det(3, "idTarjeta").toInt(), world.tarjeta);
}

TEST_F(Cobros, AmountsAreRoundedOnceSoTheTotalIsWhatIsStored)
{
    cheque(QStringLiteral("10.004"));
    EXPECT_EQ(det(0, "Monto").toString(), QStringLiteral("10,00"));
    EXPECT_DOUBLE_EQ(obj->dblMontoDetalle, 10.0);
    cash(QStringLiteral("0.005"));
    EXPECT_DOUBLE_EQ(obj->dblMontoDetalle, 10.01);

    // Removing lines brings the total back and drops the surplus row.
    obj->dblMontoTotalACancelar = 5;
    obj->setRecibos();
    ASSERT_EQ(obj->rsRecibos->RecordCount(), 1);
    EXPECT_EQ(obj->rsRecibos->at(0, 1).toString(), QStringLiteral("5,01"));
    obj->rsDetalle->Move(1);
    obj->delProducto();
    obj->rsDetalle->Move(0);
    obj->delProducto();
    EXPECT_EQ(obj->getDetallesCount(), 0);
    EXPECT_DOUBLE_EQ(obj->dblMontoDetalle, 0.0);
    EXPECT_EQ(obj->rsRecibos->RecordCount(), 0);
    obj->delProducto(); // nothing to remove
}

TEST_F(Cobros, PaymentLinesTextIsWrittenInOrderWithPointsDroppedAndEscaped)
{
    EXPECT_EQ(obj->getXMLDetalles(), QStringLiteral("<ROOT></ROOT>"));
    cash(QStringLiteral("1234.5"));
    cheque(QStringLiteral("1500.25"), QStringLiteral("00.1"), QStringLiteral("Pérez S.A. & \"Hijos\", <sur>"));
    const QString expected =
        QStringLiteral("<ROOT>"
                       "<File  idTarjeta=\"\" FechadeCobroSave=\"\" FechaEmisionSave=\"\" intBancoId=\"\" intReciboId=\"\" "
                       "Titular=\"\" Localidad=\"\" NroCheDeposito=\"\" cboTipoCobId=\"1\" Monto=\"1234.5\" NroSuc=\"\" NroCta=\"\" "
                       "LocalidadId=\"0\" Cuit=\"\" TipoChequeId=\"0\"/>"
                       "<File  idTarjeta=\"\" FechadeCobroSave=\"20261231\" FechaEmisionSave=\"20261201\" intBancoId=\"%1\" "
                       "intReciboId=\"\" Titular=\"Pérez SA &amp; &quot;Hijos&quot;. &lt;sur&gt;\" Localidad=\"Rosario\" "
                       "NroCheDeposito=\"001\" cboTipoCobId=\"2\" Monto=\"1500.25\" NroSuc=\"12\" NroCta=\"99\" LocalidadId=\"0\" "
                       "Cuit=\"20-1-3\" TipoChequeId=\"0\"/>"
                       "</ROOT>")
            .arg(world.banco);
    EXPECT_EQ(obj->getXMLDetalles(), expected);
    EXPECT_EQ(CollectionPaymentLinesXml(*obj->rsDetalle), expected);
}

TEST_F(Cobros, ALinesDatesAndHolderAreCorrectedInTheGridAndSentAsCorrected)
{
    QTableView grd;
    obj->IniciaGrillaDetalle(&grd);
    cheque(QStringLiteral("100"));
    CobrosGridModel* m = obj->modelDetalle();
    ASSERT_NE(m, nullptr);
    // Of the shown columns only the issue date, the collection date and the holder take an edit.
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(bool(m->flags(m->index(0, col)) & Qt::ItemIsEditable), col >= 4 && col <= 6) << col;
    EXPECT_TRUE(m->setData(m->index(0, 5), QStringLiteral("15/01/2027")));
    EXPECT_TRUE(m->setData(m->index(0, 6), QStringLiteral("Ana Gómez")));
    EXPECT_FALSE(m->setData(m->index(0, 4), QStringLiteral("32/13/2026")));
    EXPECT_EQ(shown(), QStringList{invalidDateMessage()});
    EXPECT_EQ(det(0, "Fec Emision").toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(m->data(m->index(0, 5)).toString(), QStringLiteral("15/01/2027"));
    const QString xml = obj->getXMLDetalles();
    EXPECT_TRUE(xml.contains(QStringLiteral("FechadeCobroSave=\"20270115\" FechaEmisionSave=\"20261201\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("Titular=\"Ana Gómez\""))) << xml.toStdString();
}

// --- Documents, allocation and surplus -------------------------------------------------------

TEST_F(Cobros, AllocationFillsInstalmentsInOrderAndTheRestBecomesASurplusReceipt)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Imputacion')"));
    addInvoice(cli, {QStringLiteral("100"), QStringLiteral("50")});
    obj->setGrillaFacturas(cli, 1);
    ASSERT_EQ(obj->rsProductos->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(obj->dblMontoTotalDeuda, 150.0);
    EXPECT_EQ(fac(0, "Tipo").toString(), QStringLiteral("FV"));

    cash(QStringLiteral("120"));
    obj->setMontosGrillaFacturas();
    EXPECT_EQ(fac(0, "Pago").toString(), QStringLiteral("100,00"));
    EXPECT_EQ(fac(1, "Pago").toString(), QStringLiteral("20,00"));
    EXPECT_DOUBLE_EQ(obj->dblMontoTotalACancelar, 120.0);

    cheque(QStringLiteral("80"));
    obj->setMontosGrillaFacturas();
    EXPECT_EQ(fac(1, "Pago").toString(), QStringLiteral("50,00"));
    EXPECT_DOUBLE_EQ(obj->dblMontoTotalACancelar, 150.0);
    obj->setRecibos();
    ASSERT_EQ(obj->rsRecibos->RecordCount(), 1);
    EXPECT_EQ(obj->rsRecibos->at(0, 0).toString(), QStringLiteral("Por saldo acreedor Cobro"));
    EXPECT_EQ(obj->rsRecibos->at(0, 1).toString(), QStringLiteral("50,00"));
    EXPECT_EQ(obj->getXMLRecibos(), QStringLiteral("<ROOT><File  Monto=\"50.00\"/></ROOT>"));
    EXPECT_EQ(obj->sumaPagos(), Currency(150));

    // Equal amounts leave no surplus row.
    obj->dblMontoTotalACancelar = 200;
    obj->setRecibos();
    EXPECT_EQ(obj->rsRecibos->RecordCount(), 0);
}

TEST(CobrosMensajes, SaveCodesReadAsTheUserSeesThem)
{
    const QString atencion = QStringLiteral("ATENCIÓN!!!  ERROR AL CARGAR EL COBRO!!! ") + QChar(13) + QStringLiteral("INTENTE NUEVAMENTE LA CARGA");
    const struct {
        int code;
        QString cobro;
        QString recibo;
    } cases[] = {
        {-2, QStringLiteral("Error al cargar el cobro: se modificó el importe a cobrar"), {}},
        {-10, QStringLiteral("Error al cargar el cobro: Nota de crédito anulada durante la carga del cobro"), {}},
        {-13, QStringLiteral("Error al cargar el cobro: la factura está retenida o sin autorizar: su cuota no se cobra hasta que "
                             "se autorice"), {}},
        {-14, QStringLiteral("Error al cargar el cobro: Erro no especificado, vuelva a intentar esta operación"), {}},
        {-15, QStringLiteral("Error al cargar el cobro: Cuota cancelada por otro usuario durante la carga del cobro"), {}},
        {-16, atencion, QStringLiteral("Error al cargar el cobro: -16")},
        {-20, atencion, QStringLiteral("Error al cargar el cobro: -20")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cobroResultMessage(c.code), c.cobro) << c.code;
        EXPECT_EQ(reciboResultMessage(c.code), c.recibo.isEmpty() ? c.cobro : c.recibo) << c.code;
    }
    EXPECT_TRUE(cobroResultMessage(5).isEmpty());
}

// --- Storage round trip ------------------------------------------------------------------------

TEST_F(Cobros, CashChequeCreditNoteAndReceiptPayThreeInstalmentsAndDeletionGivesAllBack)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Ida y Vuelta')"));
    const int fac = addInvoice(cli, {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")});
    const QStringList cuotas = cuotaIds(fac).split(QLatin1Char(','));
    const int nc = addCreditNote(cli, QStringLiteral("60"));
    const int rec = addReceipt(cli, QStringLiteral("40"));
    const Currency cajaAntes = saldo(world.caja, 1);

    obj->setGrillaFacturas(cli, 1);
    cash(QStringLiteral("120"));
    cheque(QStringLiteral("100"));
    documento(4, nc, QStringLiteral("60"));
    documento(5, rec, QStringLiteral("40"));
    obj->setMontosGrillaFacturas();
    obj->setRecibos();
    const int id = obj->addCobro(cli, world.caja, 1, QDate::currentDate());
    ASSERT_GT(id, 0) << shown().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages->shown.empty());

    for (const QString& c : cuotas) EXPECT_EQ(pagado(c.toInt()), QStringLiteral("100.0000"));
    EXPECT_EQ(saldo(world.caja, 1), cajaAntes + Currency(120));
    EXPECT_EQ(saldo(world.caja, 2), Currency(100));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT ncvMontoCancelado FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toString(),
              QStringLiteral("60.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT recMontoCancelado FROM vel_recibo WHERE recReciboId = ?"), {rec}).toString(),
              QStringLiteral("40.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques c JOIN vel_detallecobro d ON d.cheChequeId = c.cheChequeId "
                                         "WHERE d.cobCobroId = ? AND c.cheEnCartera = 1 AND c.cajCajaId = ? AND c.cheMonto = 100"),
                          {id, world.caja}).toInt(), 1);
    const int nro = adminScalar(QStringLiteral("SELECT cobNro FROM vel_cobro WHERE cobCobroId = ?"), {id}).toInt();
    EXPECT_GT(nro, 0);
    // The number, taken as the save ends, is on each of the collection's movements too.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT(m.movNroComprobante, '|', m.movDescripcion)) "
                                         "FROM vel_movimientos m JOIN vel_detallecobro d ON d.dtcDetalleCobroId = m.dtcDetalleCobroId "
                                         "WHERE d.cobCobroId = ?"),
                          {id}).toString(),
              QStringLiteral("%1|Cobro Nro %1").arg(nro));
    EXPECT_EQ(obj->checkVerificarCorbro(id), 0);

    // Shown again for deletion.
    clsAppVentasCobros vista;
    vista.IniciaGrillaFacturas(nullptr);
    vista.IniciaGrillaDetalle(nullptr);
    QLineEdit codigo, nombre;
    QComboBox tipo;
    vista.setCobroToEdit(id, &codigo, &nombre, &tipo);
    EXPECT_EQ(codigo.text(), QString::number(cli));
    EXPECT_EQ(nombre.text(), QStringLiteral("Ida y Vuelta"));
    EXPECT_EQ(vista.rsProductos->RecordCount(), 3);
    EXPECT_EQ(vista.getDetallesCount(), 4);
    EXPECT_DOUBLE_EQ(vista.dblMontoDetalle, 320.0);

    EXPECT_EQ(vista.Delete(id), id) << shown().join(QStringLiteral(" | ")).toStdString();
    for (const QString& c : cuotas) EXPECT_EQ(pagado(c.toInt()), QStringLiteral("0.0000"));
    EXPECT_EQ(saldo(world.caja, 1), cajaAntes);
    EXPECT_EQ(saldo(world.caja, 2), Currency(0));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT ncvMontoCancelado + (SELECT recMontoCancelado FROM vel_recibo WHERE recReciboId = ?) "
                                         "FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {rec, nc}).toString(),
              QStringLiteral("0.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cheques WHERE cheClienteId = ?"), {cli}).toInt(), 0);
}

TEST_F(Cobros, TheServerRefusesWhatTheLinesCannotPay)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Rechazos')"));
    const int fac = addInvoice(cli, {QStringLiteral("100")});
    const int cuota = cuotaIds(fac).toInt();
    const int rec = addReceipt(cli, QStringLiteral("30"));
    const int nc = addCreditNote(cli, QStringLiteral("30"));
    const QString cuotas = QStringLiteral("<ROOT><File  IDDoc=\"%1\" Tipo=\"FV\" NroCuota=\"1\" Pago=\"%2\" CuotaID=\"%3\"/></ROOT>");
    const QString linea = QStringLiteral("<File  cboTipoCobId=\"%1\" Monto=\"%2\" intReciboId=\"%3\"/>");
    auto call = [&](const QString& c, const QString& recibos, const QString& detalle, int caja) {
        return CallProcedureRecordset(QStringLiteral("addVentaCobro"), {cli, c, recibos, detalle, QStringLiteral("20261217"), caja, 1})
            .at(0, 0).toInt();
    };
    const QString sinRecibo = QStringLiteral("<ROOT></ROOT>");
    const struct {
        const char* caso;
        QString cuotas;
        QString detalle;
        int caja;
        int code;
    } cases[] = {
        {"receipt twice in one text", cuotas.arg(fac).arg(40).arg(cuota),
         QStringLiteral("<ROOT>") + linea.arg(5).arg(20).arg(rec) + linea.arg(5).arg(20).arg(rec) + QStringLiteral("</ROOT>"),
         world.caja, -3},
        {"credit note above its balance", cuotas.arg(fac).arg(31).arg(cuota),
         QStringLiteral("<ROOT>") + linea.arg(4).arg(31).arg(nc) + QStringLiteral("</ROOT>"), world.caja, -6},
        {"more than the instalment owes", cuotas.arg(fac).arg(101).arg(cuota),
         QStringLiteral("<ROOT>") + linea.arg(1).arg(101).arg(QString()) + QStringLiteral("</ROOT>"), world.caja, -2},
        {"instalment under another document", cuotas.arg(fac + 1).arg(10).arg(cuota),
         QStringLiteral("<ROOT>") + linea.arg(1).arg(10).arg(QString()) + QStringLiteral("</ROOT>"), world.caja, -2},
        {"lines that do not add up", cuotas.arg(fac).arg(10).arg(cuota),
         QStringLiteral("<ROOT>") + linea.arg(1).arg(15).arg(QString()) + QStringLiteral("</ROOT>"), world.caja, -14},
        {"a box of another user", cuotas.arg(fac).arg(10).arg(cuota),
         QStringLiteral("<ROOT>") + linea.arg(1).arg(10).arg(QString()) + QStringLiteral("</ROOT>"), world.cajaAjena, -16},
        {"no payment lines", cuotas.arg(fac).arg(10).arg(cuota), sinRecibo, world.caja, -4},
        {"a form of kind 8", cuotas.arg(fac).arg(10).arg(cuota),
         QStringLiteral("<ROOT>") + linea.arg(world.formaOtra).arg(10).arg(QString()) + QStringLiteral("</ROOT>"), world.caja, -4},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.cuotas, sinRecibo, c.detalle, c.caja), c.code) << c.caso;
    // Nothing of the refused attempts stayed.
    EXPECT_EQ(pagado(cuota), QStringLiteral("0.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT recMontoCancelado FROM vel_recibo WHERE recReciboId = ?"), {rec}).toString(),
              QStringLiteral("0.0000"));

    // An invoice held by the credit check, held for authorisation or rejected is no debt yet: its
    // instalment is refused in words and nothing is paid; once authorised it is collected.
    const QString diez = QStringLiteral("<ROOT>") + linea.arg(1).arg(10).arg(QString()) + QStringLiteral("</ROOT>");
    for (const char* retencion : {"fvsFacturaVentaEstadoId = 1", "fvtAutorizar = 1", "fvsFacturaVentaEstadoId = 3"}) {
        adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = 0, fvtAutorizar = 0, %1 "
                                 "WHERE fvtFacturaVentaId = ?").arg(QLatin1String(retencion)), {fac});
        EXPECT_EQ(call(cuotas.arg(fac).arg(10).arg(cuota), sinRecibo, diez, world.caja), -13) << retencion;
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getCuotasPendientesCobro"), {cli, 1}).RecordCount(), 0) << retencion;
    }
    EXPECT_EQ(pagado(cuota), QStringLiteral("0.0000"));
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = 2, fvtAutorizar = 0 WHERE fvtFacturaVentaId = ?"), {fac});
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getCuotasPendientesCobro"), {cli, 1}).RecordCount(), 1);

    // Annulled invoice, then without the right.
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvtAnulada = 1 WHERE fvtFacturaVentaId = ?"), {fac});
    EXPECT_EQ(call(cuotas.arg(fac).arg(10).arg(cuota), sinRecibo,
                   QStringLiteral("<ROOT>") + linea.arg(1).arg(10).arg(QString()) + QStringLiteral("</ROOT>"), world.caja),
              -11);
    loginAs(QStringLiteral("qvt_vendedor"), world.vendedor);
    EXPECT_EQ(call(sinRecibo, sinRecibo, QStringLiteral("<ROOT>") + linea.arg(1).arg(10).arg(QString()) + QStringLiteral("</ROOT>"),
                   world.cajaAjena),
              -20);
}

// The texts are read in one reading when they are in the writers' form and row by row in any
// other (here an escaped value in every row): both store the same collection and refuse a bad
// value with the code of its list, whichever row holds it (an instalment paying nothing included).
TEST_F(Cobros, EveryFormOfTheTextsStoresTheSameAndRefusesABadValue)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Formas del texto')"));
    const int fac = addInvoice(cli, {QStringLiteral("100"), QStringLiteral("100")});
    const QStringList c = cuotaIds(fac).split(QLatin1Char(','));
    struct Valores {
        QString cuota = {}, doc = {}, pago = QStringLiteral("30.00"), pagoOtra = QStringLiteral("0.00"), forma = QStringLiteral("1"),
                monto = QStringLiteral("30"), sobrante = {};
    };
    // %1 is the form's extra attribute, in every row of every list.
    auto textos = [&](const Valores& v, const QString& extra) {
        const QString cuota = v.cuota.isEmpty() ? c[0] : v.cuota, doc = v.doc.isEmpty() ? QString::number(fac) : v.doc;
        return std::array<QString, 3>{
            QStringLiteral("<ROOT><File  IDDoc=\"%1\" Tipo=\"FV\" NroCuota=\"1\" Pago=\"%2\" CuotaID=\"%3\"%5/>"
                           "<File  IDDoc=\"%1\" Tipo=\"FV\" NroCuota=\"2\" Pago=\"%6\" CuotaID=\"%4\"%5/></ROOT>")
                .arg(doc, v.pago, cuota, c[1], extra, v.pagoOtra),
            v.sobrante.isEmpty() ? QStringLiteral("<ROOT></ROOT>")
                                 : QStringLiteral("<ROOT><File  Monto=\"%1\"%2/></ROOT>").arg(v.sobrante, extra),
            QStringLiteral("<ROOT><File  cboTipoCobId=\"%1\" Monto=\"%2\" intBancoId=\"\"%3/></ROOT>").arg(v.forma, v.monto, extra)};
    };
    auto call = [&](const Valores& v, const QString& extra) {
        const auto t = textos(v, extra);
        return CallProcedureRecordset(QStringLiteral("addVentaCobro"), {cli, t[0], t[1], t[2], QStringLiteral("20261217"), world.caja, 1})
            .at(0, 0).toInt();
    };
    const QString formas[] = {QString(), QStringLiteral(" Nota=\"a &amp; b\"")};
    const struct {
        const char* caso;
        Valores v;
        int code;
    } malos[] = {
        {"an amount with a comma", {.pago = QStringLiteral("30,5")}, -2},
        {"an instalment id that is not a number", {.cuota = QStringLiteral("x")}, -2},
        {"a document id with decimals", {.doc = QStringLiteral("1.5")}, -2},
        {"a bad amount on the instalment that pays nothing", {.pagoOtra = QStringLiteral("cero")}, -2},
        {"a line amount with a comma", {.monto = QStringLiteral("30,5")}, -4},
        {"a form of payment that is not a number", {.forma = QStringLiteral("uno")}, -4},
        {"a surplus that is not a number", {.sobrante = QStringLiteral("diez")}, -8},
    };
    for (const QString& extra : formas)
        for (const auto& m : malos) EXPECT_EQ(call(m.v, extra), m.code) << m.caso << (extra.isEmpty() ? "" : ", row by row");
    EXPECT_EQ(pagado(c[0].toInt()), QStringLiteral("0.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 0);

    // Blanks around the values, and an id padded beyond the 200 characters a number is read in
    // (read row by row, as the shared reader trims it), then the same in the other form.
    const int uno = call({.cuota = QString(201, QLatin1Char(' ')) + c[0], .pago = QStringLiteral(" 60.00 "),
                          .monto = QStringLiteral(" 70 "), .sobrante = QStringLiteral("10")},
                         formas[0]);
    const int dos = call({.pago = QStringLiteral("40"), .monto = QStringLiteral("40")}, formas[1]);
    ASSERT_GT(uno, 0);
    ASSERT_GT(dos, 0);
    EXPECT_EQ(pagado(c[0].toInt()), QStringLiteral("100.0000"));
    EXPECT_EQ(pagado(c[1].toInt()), QStringLiteral("0.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(c.cobMonto, '/', f.cfaMonto, '/', d.dtcMonto, '/', d.cajCajaId, '/', "
                                         "IFNULL(r.recMonto, '-')) ORDER BY c.cobCobroId) "
                                         "FROM vel_cobro c JOIN vel_cobrofactura f ON f.cobCobroId = c.cobCobroId "
                                         "JOIN vel_detallecobro d ON d.cobCobroId = c.cobCobroId "
                                         "LEFT JOIN vel_recibo r ON r.cobCobroId = c.cobCobroId WHERE c.cobCobroId IN (?, ?)"),
                          {uno, dos}).toString(),
              QStringLiteral("70.0000/60.0000/70.0000/%1/10.0000,40.0000/40.0000/40.0000/%1/-").arg(world.caja));
    EXPECT_EQ(obj->checkVerificarCorbro(uno), 0);
    EXPECT_EQ(obj->checkVerificarCorbro(dos), 0);
}

// The instalments' checks answer in their order whatever else is wrong, a debit note's included;
// a collection reads only its own texts (a surplus sent before on the same session stores nothing
// again), and a cash line stores no bank, cheque or voucher value that came with it.
TEST_F(Cobros, ChecksAnswerInOrderAndEachCollectionReadsOnlyItsOwnTexts)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Orden de rechazos')"));
    const QString cuotas = QStringLiteral("<ROOT><File  IDDoc=\"%1\" Tipo=\"%2\" NroCuota=\"1\" Pago=\"%3\" CuotaID=\"%4\"/></ROOT>");
    const QString efectivo = QStringLiteral("<ROOT><File  cboTipoCobId=\"1\" Monto=\"%1\" intBancoId=\"%2\" NroCheDeposito=\"777\" "
                                            "FechadeCobroSave=\"20261201\" Titular=\"Otro\" intReciboId=\"5\"/></ROOT>");
    auto call = [&](const QString& c, const QString& recibos, const QString& detalle) {
        return CallProcedureRecordset(QStringLiteral("addVentaCobro"), {cli, c, recibos, detalle, QStringLiteral("20261217"), world.caja, 1})
            .at(0, 0).toInt();
    };
    const QString sinRecibo = QStringLiteral("<ROOT></ROOT>");

    const int anulada = addInvoice(cli, {QStringLiteral("100")});
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvtAnulada = 1 WHERE fvtFacturaVentaId = ?"), {anulada});
    const int nota = adminInsert(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, "
                                                "sucSucursalId, ndvAnulada) VALUES (CURDATE(), ?, 1, 100, 1, 1)"),
                                 {cli});
    const int cuotaNota = adminInsert(QStringLiteral("INSERT INTO vel_cuotasventa (ndvNotaDebitoId, cuvNroCuota, cuvFechaVto, cuvMonto) "
                                                     "VALUES (?, 1, CURDATE(), 100)"),
                                      {nota});
    const int pagada = addInvoice(cli, {QStringLiteral("100")});
    adminExec(QStringLiteral("UPDATE vel_cuotasventa SET cuvPagado = cuvMonto WHERE fvtFacturaVentaId = ?"), {pagada});
    const struct {
        const char* caso;
        QString cuotas;
        QString monto;
        int code;
    } cases[] = {
        {"annulled invoice, paid beyond its instalment", cuotas.arg(anulada).arg(QStringLiteral("FV")).arg(150).arg(cuotaIds(anulada)),
         QStringLiteral("150"), -11},
        {"annulled debit note, paid beyond its instalment", cuotas.arg(nota).arg(QStringLiteral("ND")).arg(150).arg(cuotaNota),
         QStringLiteral("150"), -12},
        {"paid meanwhile, paid beyond", cuotas.arg(pagada).arg(QStringLiteral("FV")).arg(150).arg(cuotaIds(pagada)), QStringLiteral("150"),
         -15},
        {"paid meanwhile, under another document", cuotas.arg(pagada + 1).arg(QStringLiteral("FV")).arg(10).arg(cuotaIds(pagada)),
         QStringLiteral("10"), -2},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.cuotas, sinRecibo, efectivo.arg(c.monto).arg(0)), c.code) << c.caso;

    // A debit note's instalment paid in cash: charged like an invoice's.
    adminExec(QStringLiteral("UPDATE vel_notadebitoventa SET ndvAnulada = 0 WHERE ndvNotaDebitoId = ?"), {nota});
    EXPECT_GT(call(cuotas.arg(nota).arg(QStringLiteral("ND")).arg(40).arg(cuotaNota), sinRecibo, efectivo.arg(40).arg(0)), 0);
    EXPECT_EQ(pagado(cuotaNota), QStringLiteral("40.0000"));

    // 50 for 40 owed: a surplus receipt of 10; then 10 for 10 on the same session: none.
    const int conSobrante = call(cuotas.arg(nota).arg(QStringLiteral("ND")).arg(40).arg(cuotaNota),
                                 QStringLiteral("<ROOT><File  Monto=\"10.00\"/></ROOT>"), efectivo.arg(50).arg(world.banco));
    ASSERT_GT(conSobrante, 0);
    const int sinSobrante = call(cuotas.arg(nota).arg(QStringLiteral("ND")).arg(10).arg(cuotaNota), sinRecibo, efectivo.arg(10).arg(0));
    ASSERT_GT(sinSobrante, 0);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT GROUP_CONCAT(recMonto) FROM vel_recibo WHERE cobCobroId = ?"), {conSobrante}).toString(),
              QStringLiteral("10.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_recibo WHERE cobCobroId = ?"), {sinSobrante}).toInt(), 0);
    EXPECT_EQ(pagado(cuotaNota), QStringLiteral("90.0000"));
    // The cash lines stored neither the bank, the voucher number nor its date.
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_detallecobro WHERE cobCobroId IN (?, ?) AND cheChequeId IS NULL "
                                         "AND dpbDepositoBancoID IS NULL AND dtcNroComprobante IS NULL AND dtcFechaCobro IS NULL "
                                         "AND recReciboId IS NULL AND ncvNotaCreditoId IS NULL AND cajCajaId = ?"),
                          {conSobrante, sinSobrante, world.caja})
                  .toInt(),
              2);
}

TEST_F(Cobros, TheCollectionAtIssueBuildsItsTextsOnTheServer)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Al Emitir')"));
    const int fac = addInvoice(cli, {QStringLiteral("100"), QStringLiteral("50")});
    const QStringList cuotas = cuotaIds(fac).split(QLatin1Char(','));
    const QString texto = adminScalar(QStringLiteral("SELECT fnVentasCobroCuotasDocumento('FV', ?, 120)"), {fac}).toString();
    EXPECT_EQ(texto, QStringLiteral("<ROOT><File  IDDoc=\"%1\" Tipo=\"FV\" NroCuota=\"1\" Pago=\"100.0000\" CuotaID=\"%2\"/>"
                                    "<File  IDDoc=\"%1\" Tipo=\"FV\" NroCuota=\"2\" Pago=\"20.0000\" CuotaID=\"%3\"/></ROOT>")
                         .arg(fac).arg(cuotas[0], cuotas[1]));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT fnVentasCobroReciboXml(0)")).toString(), QStringLiteral("<ROOT></ROOT>"));
    const QString recibo = adminScalar(QStringLiteral("SELECT fnVentasCobroReciboXml(30)")).toString();
    // The same texts store the collection: 150 in cash, 120 to the invoice, 30 on account.
    const int id = CallProcedureRecordset(QStringLiteral("addVentaCobro"),
                                          {cli, texto, recibo, QStringLiteral("<ROOT><File  cboTipoCobId=\"1\" Monto=\"150\"/></ROOT>"),
                                           QStringLiteral("20261217"), world.caja, 1})
                       .at(0, 0).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(pagado(cuotas[1].toInt()), QStringLiteral("20.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT recMonto FROM vel_recibo WHERE cobCobroId = ?"), {id}).toString(), QStringLiteral("30.0000"));
}

// --- Two workstations at once ------------------------------------------------------------------

TEST_F(Cobros, TwoWorkstationsPayingOneInstalmentOrUsingOneReceipt_OneIsRefused)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Carrera')"));
    const int fac = addInvoice(cli, {QStringLiteral("100")});
    const int cuota = cuotaIds(fac).toInt();
    const int rec = addReceipt(cli, QStringLiteral("50"));
    const int fac2 = addInvoice(cli, {QStringLiteral("100")});
    const int cuota2 = cuotaIds(fac2).toInt();
    const QString call = QStringLiteral("CALL addVentaCobro(?, ?, '<ROOT></ROOT>', ?, '20261217', ?, 1)");
    const QString cuotas = QStringLiteral("<ROOT><File  IDDoc=\"%1\" Tipo=\"FV\" NroCuota=\"1\" Pago=\"%2\" CuotaID=\"%3\"/></ROOT>");
    const QString efectivo = QStringLiteral("<ROOT><File  cboTipoCobId=\"1\" Monto=\"%1\"/></ROOT>");
    const QString recibo = QStringLiteral("<ROOT><File  cboTipoCobId=\"5\" Monto=\"50\" intReciboId=\"%1\"/></ROOT>").arg(rec);

    struct Caso {
        const char* nombre;
        QString primero;
        QString segundo;
        int rechazo;
    };
    const Caso casos[] = {
        {"one instalment", efectivo.arg(100), efectivo.arg(100), -15},
        {"one receipt", recibo, recibo, -3},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const int f = n == 0 ? fac : fac2;
        const int q = n == 0 ? cuota : cuota2;
        const QString monto = n == 0 ? QStringLiteral("100") : QStringLiteral("50");
        ++n;
        auto a = otherConnection(QStringLiteral("qvt_cajero"));
        auto b = otherConnection(QStringLiteral("qvt_cajero"));
        a->executeStatement(QStringLiteral("START TRANSACTION"));
        const int first = a->query(call, {cli, cuotas.arg(f).arg(monto).arg(q), c.primero, world.caja}).at(0, 0).toInt();
        ASSERT_GT(first, 0) << c.nombre;
        auto second = std::async(std::launch::async, [&] {
            return b->query(call, {cli, cuotas.arg(f).arg(monto).arg(q), c.segundo, world.caja}).at(0, 0).toInt();
        });
        EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout) << c.nombre;
        a->executeStatement(QStringLiteral("COMMIT"));
        EXPECT_EQ(second.get(), c.rechazo) << c.nombre;
    }
    EXPECT_EQ(pagado(cuota), QStringLiteral("100.0000"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT recMontoCancelado FROM vel_recibo WHERE recReciboId = ?"), {rec}).toString(),
              QStringLiteral("50.0000"));
}

// --- Deletion checks ---------------------------------------------------------------------------

TEST_F(Cobros, DeletionIsRefusedOnceTheSurplusReceiptIsUsed)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Sobrante')"));
    const int id = cobroEnEfectivo(cli, QStringLiteral("130"));
    ASSERT_GT(id, 0);
    const int sobrante = adminScalar(QStringLiteral("SELECT recReciboId FROM vel_recibo WHERE cobCobroId = ?"), {id}).toInt();
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT recMonto FROM vel_recibo WHERE recReciboId = ?"), {sobrante}).toString(),
              QStringLiteral("30.0000"));
    adminExec(QStringLiteral("UPDATE vel_recibo SET recMontoCancelado = 10 WHERE recReciboId = ?"), {sobrante});

    messages->shown.clear();
    EXPECT_EQ(obj->Delete(id), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(messages->shown[0].text.startsWith(QStringLiteral("El cobro no se puede eliminar")));
    EXPECT_EQ(messages->shown[0].icon, vbInformation);
    // The server repeats the check itself.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("deleteVentasCobro"), {id, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>")})
                  .at(0, 0).toInt(),
              -3);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {id}).toInt(), 1);

    // Money taken out of the box meanwhile: the funds check refuses, so does the server.
    adminExec(QStringLiteral("UPDATE vel_recibo SET recMontoCancelado = 0 WHERE recReciboId = ?"), {sobrante});
    adminExec(QStringLiteral("UPDATE vel_saldos SET salSaldoActual = 129 WHERE cajCajaId = ? AND fcoFormaCobroId = 1"), {world.caja});
    messages->shown.clear();
    EXPECT_EQ(obj->Delete(id), 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              QStringLiteral("No dispone de fondos suficientes para eliminar el cobro: el centro FISCAL de la caja tiene $ 129,00 en "
                             "Efectivo (faltan $ 1,00)"));
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("deleteVentasCobro"), {id, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>")})
                  .at(0, 0).toInt(),
              -5);
    // The box's balances rebuilt from its movements for the tests after.
    CallProcedureRecordset(QStringLiteral("updateCajaBancoSaldosCaja"), {world.caja});
}

// The cash of a collection or receipt came into its type's centre (FISCAL for letter A); its
// deletion needs it back from that centre, whatever the box's other centre holds. The window
// checks the centre the deletion checks and names it, with what it has and what is missing.
TEST_F(Cobros, DeletionNamesTheCentreThatLacksTheCashEvenWhenTheWholeBoxHoldsIt)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Centro Corto')"));
    const int cobro = cobroEnEfectivo(cli, QStringLiteral("100"));
    ASSERT_GT(cobro, 0) << shown().join(QStringLiteral(" | ")).toStdString();
    clsAppVentasCobros otro;
    otro.IniciaGrillaDetalle(nullptr);
    otro.addDetalleCobro(1, Currency(70), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    const int recibo = otro.addReciboVenta(cli, world.caja, 1, QDate::currentDate(), QStringLiteral("Anticipo"));
    ASSERT_GT(recibo, 0) << shown().join(QStringLiteral(" | ")).toStdString();

    // FISCAL keeps 60 of the 170 brought in; INTERNO holds 500, so the whole box has 560.
    adminExec(QStringLiteral("UPDATE vel_saldos SET salSaldoActual = 60 WHERE cajCajaId = ? AND cenCentroCostoId = 1 AND fcoFormaCobroId = 1"),
              {world.caja});
    adminExec(QStringLiteral("INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, salSaldoActual) VALUES (?, 2, 1, 500) "
                             "ON DUPLICATE KEY UPDATE salSaldoActual = 500"),
              {world.caja});
    const struct {
        std::function<int()> borrar;
        const char* dicho;
    } casos[] = {
        {[&] { return obj->Delete(cobro); },
         "No dispone de fondos suficientes para eliminar el cobro: el centro FISCAL de la caja tiene $ 60,00 en Efectivo (faltan $ 40,00)"},
        {[&] { return obj->deleteRecibo(recibo); },
         "No dispone de fondos suficientes para eliminar el recibo: el centro FISCAL de la caja tiene $ 60,00 en Efectivo (faltan $ 10,00)"},
    };
    for (const auto& c : casos) {
        messages->shown.clear();
        EXPECT_EQ(c.borrar(), 0);
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0].text, QString::fromUtf8(c.dicho));
    }
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {cobro}).toInt(), 1);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_recibo WHERE recReciboId = ?"), {recibo}).toInt(), 1);

    // With the centre's cash back, the receipt goes and gives its 70 back to FISCAL alone.
    adminExec(QStringLiteral("UPDATE vel_saldos SET salSaldoActual = 170 WHERE cajCajaId = ? AND cenCentroCostoId = 1 AND fcoFormaCobroId = 1"),
              {world.caja});
    EXPECT_EQ(obj->deleteRecibo(recibo), recibo) << shown().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT CONCAT(salSaldoActual) FROM vel_saldos WHERE cajCajaId = ? AND cenCentroCostoId = 1 AND "
                                         "fcoFormaCobroId = 1"), {world.caja}).toString(),
              QStringLiteral("100.0000"));
    // The box's balances rebuilt from its movements for the tests after.
    CallProcedureRecordset(QStringLiteral("updateCajaBancoSaldosCaja"), {world.caja});
}

TEST_F(Cobros, PostSaveCheckDeletesAWrongCollectionAndLogsIt)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Postcarga')"));
    const int id = cobroEnEfectivo(cli, QStringLiteral("100"));
    ASSERT_GT(id, 0);
    adminExec(QStringLiteral("UPDATE vel_cobro SET cobMonto = 99 WHERE cobCobroId = ?"), {id});
    messages->shown.clear();
    EXPECT_EQ(obj->checkVerificarCorbro(id), -1);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_TRUE(messages->shown.back().text.startsWith(QStringLiteral("ATENCIÓN!!!")));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {id}).toInt(), 0);

    // One that cannot be deleted (its commission is settled) is named by its number, not its id.
    const int otro = cobroEnEfectivo(cli, QStringLiteral("100"));
    ASSERT_GT(otro, 0);
    adminExec(QStringLiteral("UPDATE vel_cobro SET cobMonto = 99, cobNro = ? WHERE cobCobroId = ?"), {otro + 500, otro});
    adminExec(QStringLiteral("UPDATE vel_cobrofactura SET cfaComision = 1, cfaComisionPagada = 1 WHERE cobCobroId = ?"), {otro});
    messages->shown.clear();
    EXPECT_EQ(obj->checkVerificarCorbro(otro), -1);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_TRUE(messages->shown.back().text.startsWith(
        QStringLiteral("El cobro número %1 quedó grabado con diferencias y no pudo eliminarse.").arg(otro + 500)))
        << messages->shown.back().text.toStdString();
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {otro}).toInt(), 1);
}

// --- Receipts ----------------------------------------------------------------------------------

TEST_F(Cobros, AReceiptIsStoredReloadedUnmergedAndDeleted)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('A Cuenta')"));
    const Currency antes = saldo(world.caja, 1);
    obj->addDetalleCobro(1, Currency(70), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    cheque(QStringLiteral("30"));
    const int id = obj->addReciboVenta(cli, world.caja, 1, QDate::currentDate(), QStringLiteral("Anticipo"));
    ASSERT_GT(id, 0) << shown().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(saldo(world.caja, 1), antes + Currency(70));
    EXPECT_EQ(obj->getReciboMonto(id), 100.0);
    // Two stored lines of one form come back as two lines.
    adminExec(QStringLiteral("INSERT INTO vel_detallerecibosventa (recReciboId, fcoFormaCobroId, drvMonto) VALUES (?, 1, 0)"), {id});

    clsAppVentasCobros vista;
    vista.IniciaGrillaDetalle(nullptr);
    QLineEdit codigo, nombre, total;
    QComboBox tipo;
    vista.setReciboToEdit(id, &codigo, &nombre, &tipo, &total);
    EXPECT_EQ(nombre.text(), QStringLiteral("A Cuenta"));
    EXPECT_EQ(total.text(), QStringLiteral("100"));
    EXPECT_EQ(tipo.currentText(), QStringLiteral("A"));
    EXPECT_EQ(vista.getDetallesCount(), 3);
    adminExec(QStringLiteral("DELETE FROM vel_detallerecibosventa WHERE recReciboId = ? AND drvMonto = 0"), {id});

    // A receipt cannot pay with credit: refused by the server.
    clsAppVentasCobros otro;
    otro.IniciaGrillaDetalle(nullptr);
    otro.addDetalleCobro(5, Currency(10), id, {}, {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    EXPECT_EQ(otro.addReciboVenta(cli, world.caja, 1, QDate::currentDate(), {}), -4);

    messages->shown.clear();
    EXPECT_EQ(vista.deleteRecibo(id), id);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(saldo(world.caja, 1), antes);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_recibo WHERE recReciboId = ?"), {id}).toInt(), 0);
    // A second deletion is reported.
    EXPECT_EQ(vista.deleteRecibo(id), -1);
    EXPECT_EQ(messages->shown.size(), 1u);
}

// --- Crediting of deposited cheques ------------------------------------------------------------

TEST_F(Cobros, CreditingChangesOnlyTheCallersMovementsEachFromItsPresentState)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Acreditar')"));
    cheque(QStringLiteral("300"), QStringLiteral("777"));
    const int rec = obj->addReciboVenta(cli, world.cuenta, 1, QDate::currentDate(), {});
    ASSERT_GT(rec, 0);
    const QString cheque = adminScalar(QStringLiteral("SELECT cheChequeId FROM vel_detallerecibosventa WHERE recReciboId = ?"), {rec}).toString();

    clsAppCajaBancos caja;
    QTreeWidget lista;
    caja.IniciaListViewCheques(&lista);
    // A report list with a fixed single border and grid lines; "Debe" and "Haber" right-aligned.
    EXPECT_EQ(lista.frameShape(), QFrame::Box);
    EXPECT_TRUE(lista.styleSheet().contains(QStringLiteral("border-bottom")));
    EXPECT_TRUE(lista.headerItem()->textAlignment(4) & Qt::AlignRight);
    EXPECT_TRUE(lista.headerItem()->textAlignment(5) & Qt::AlignRight);
    caja.setGrillaChequesAcreditar(world.cuenta, 0, QDate::currentDate().addDays(-1), QDate::currentDate(), &lista);
    ASSERT_EQ(lista.topLevelItemCount(), 1);
    EXPECT_EQ(lista.topLevelItem(0)->checkState(0), Qt::Checked);
    const QString mov = ListViewItemKey(lista.topLevelItem(0)).section(QLatin1Char('-'), 1);
    EXPECT_EQ(clsAppCajaBancos::CreditingMovementsXml(&lista), QStringLiteral("<ROOT><File  MOV=\"%1\"/></ROOT>").arg(mov));

    // Another user's login with the right changes nothing of this account, nor sees it.
    loginAs(QStringLiteral("qvt_vendedor"), world.vendedor);
    clsAppCajaBancos ajena;
    EXPECT_EQ(ajena.addChequesAcreditados(&lista, 0, QDate(2026, 12, 20)), 0);
    QTreeWidget vacia;
    ajena.IniciaListViewCheques(&vacia);
    ajena.setGrillaChequesAcreditar(world.cuenta, 0, QDate::currentDate().addDays(-1), QDate::currentDate(), &vacia);
    EXPECT_EQ(vacia.topLevelItemCount(), 0);

    loginAs(QStringLiteral("qvt_cajero"), world.cajero);
    EXPECT_EQ(caja.addChequesAcreditados(&lista, 0, QDate(2026, 12, 20)), 1);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT CONCAT(movAcreditado, movFechaAcreditado) FROM vel_movimientos WHERE movMovimientosId = ?"),
                          {mov}).toString(),
              QStringLiteral("12026-12-20"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cheAcreditado FROM vel_cheques WHERE cheChequeId = ?"), {cheque}).toInt(), 1);
    // The same list saved again changes nothing; a credited cheque keeps its receipt.
    EXPECT_EQ(caja.addChequesAcreditados(&lista, 0, QDate(2026, 12, 21)), 0);
    messages->shown.clear();
    EXPECT_EQ(obj->deleteRecibo(rec), 0);
    EXPECT_FALSE(messages->shown.empty());

    // Taken back from the list of credited movements.
    caja.setGrillaChequesAcreditar(world.cuenta, 1, QDate::currentDate().addDays(-1), QDate::currentDate(), &lista);
    ASSERT_EQ(lista.topLevelItemCount(), 1);
    EXPECT_EQ(caja.addChequesAcreditados(&lista, 1, QDate(2026, 12, 22)), 1);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT cheAcreditado FROM vel_cheques WHERE cheChequeId = ?"), {cheque}).toInt(), 0);
}

TEST_F(Cobros, ChequeRecordAndSearches)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Librador')"));
    cheque(QStringLiteral("450"), QStringLiteral("98765"), QStringLiteral("Don Cheque"));
    const int rec = obj->addReciboVenta(cli, world.caja, 1, QDate::currentDate(), {});
    ASSERT_GT(rec, 0);
    const int id = adminScalar(QStringLiteral("SELECT cheChequeId FROM vel_detallerecibosventa WHERE recReciboId = ?"), {rec}).toInt();

    clsAppCajaBancosCheques ch;
    ch.loadCheque(id);
    EXPECT_EQ(ch.cheChequeId, id);
    EXPECT_EQ(ch.cheMonto, Currency(450));
    EXPECT_EQ(ch.banNombre, QStringLiteral("Banco Cobros"));
    EXPECT_EQ(ch.cheClienteId, cli);
    EXPECT_EQ(ch.cajCajaId, world.caja);
    ch.loadCheque(id + 100000); // unknown: the record is cleared, not left with the previous cheque
    EXPECT_EQ(ch.cheChequeId, 0);
    EXPECT_TRUE(ch.cheNroCheque.isEmpty());

    QTreeWidget lista;
    ch.IniciaListaCheques(&lista);
    ch.setGrillaBuscarByNro(&lista, QStringLiteral("98765"), 0, 0, -1, 0, 1, 0);
    ASSERT_EQ(lista.topLevelItemCount(), 1);
    EXPECT_EQ(ListViewItemKey(lista.topLevelItem(0)), QStringLiteral("CH-%1").arg(id));
    EXPECT_EQ(lista.topLevelItem(0)->text(7), QStringLiteral("Caja Cobranzas"));
    ch.setGrillaBuscar(cli, &lista, world.caja, 0, 2, 0, 1, 0); // centre 2: filtered out
    EXPECT_EQ(lista.topLevelItemCount(), 0);

    // Rejected cheques come from the calling login's boxes, whatever user id is sent.
    adminExec(QStringLiteral("UPDATE vel_cheques SET cheRechazado = 1 WHERE cheChequeId = ?"), {id});
    ch.setGrillaBuscarByBanco(world.banco, &lista, 0, 0, -1, 0, 8, 0);
    EXPECT_EQ(lista.topLevelItemCount(), 1);
    loginAs(QStringLiteral("qvt_vendedor"), world.vendedor);
    CurrentSession().usuUsuarioId = world.cajero;
    ch.setGrillaBuscarByBanco(world.banco, &lista, 0, 0, -1, 0, 8, 0);
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    loginAs(QStringLiteral("qvt_cajero"), world.cajero);
    adminExec(QStringLiteral("UPDATE vel_cheques SET cheRechazado = 0 WHERE cheChequeId = ?"), {id});
}

} // namespace
