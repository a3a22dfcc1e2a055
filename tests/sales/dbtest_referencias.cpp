// The reference data a new database starts with, read the way the sales documents read it: the
// invoice types' per-line VAT flag, the identification each VAT condition requires, and the
// exempt taxes through the invoice, the VAT book and the electronic request.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }

class Referencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_refs"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_refs"), QStringLiteral("clave"));
        // Customer 1 buys as a registered VAT payer here: the firm issues it the invoices A of these tests.
        TestDb::admin().executeStatement(QStringLiteral("UPDATE vel_clientes SET civCondIvaId = 1 WHERE cliClienteId = 1"));
        saved = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MONTO_MIN_PERCEP = Currency(500);
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().MinimumProfit = Currency();
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    void TearDown() override
    {
        messages.reset();
        SessionSettings() = saved;
    }
    // A new invoice of letter A for customer 1, with its fixed charges and a perception of 3 %.
    static void facturaA(clsAppVentasFactura& f)
    {
        f.IniciaProductosRS();
        f.IniciaImpuestosRS();
        f.IniciaCargosFijosRS();
        f.IniciaDetalleRemitoRS();
        f.tpfTipoFacturaId = 1;
        f.inttipodoc = 1;
        f.setGrillaImpuestosFactura(1);
        QListWidget lista;
        f.setGrillaOtrosCargosFactura(1, &lista);
        f.setCargoFijo(&lista, 1);
        f.fvtPercepAlic = Currency(3);
    }
    static int guardar(clsAppVentasFactura& f)
    {
        QString cuotas = f.getCuotasXMLRs(Currency::fromDouble(f.fvtTotal));
        QString acopio;
        return f.addFactura(1, QDate(2025, 3, 10), 1, 1, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(), QString(), 1,
                            QString(), 0, 0, acopio, 1, cuotas, 1, f.getXMLRenglonCargoFijo(), QString(), QString(), 1, 0);
    }
    SessionSettingsType saved;
    std::unique_ptr<qvtest::MessageRecorder> messages;
};

// The seeded letters A and M are the types whose lines are net of taxes (and print on the A
// layout, VAT discriminated); every other seeded letter shows prices with their taxes. Every
// reader sees the same flag.
TEST_F(Referencias, SeededPerLineVatFlagIsTrueForLettersAAndMOnly)
{
    const int tipos = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_tipofactura WHERE tpfTipoFacturaId BETWEEN 1 AND 6")).toInt();
    ASSERT_EQ(tipos, 6);
    clsAppVentasFactura factura;
    clsAppVentasNotaDeCredito nota;
    for (int id = 1; id <= 6; ++id) {
        const QString letra = scalar(QStringLiteral("SELECT tptLetra FROM vel_tipofactura WHERE tpfTipoFacturaId = ?"), {id}).toString();
        const bool neto = letra == QLatin1String("A") || letra == QLatin1String("M");
        EXPECT_EQ(MainFunctions().getIvaEnFactura(id), neto) << letra.toStdString();
        EXPECT_EQ(factura.getIvaEnRenglonByTipoDoc(id), neto) << letra.toStdString();
        EXPECT_EQ(nota.getIvaEnRenglonByTipoDoc(id), neto) << letra.toStdString();
    }
}

// A customer of a condition that receives letter A (or M) must carry a CUIT: the agency refuses
// such a voucher without one. Checked over the seeded conditions and their letters.
TEST_F(Referencias, EveryConditionOfLetterARequiresACuit)
{
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM vel_condicionivatipofactura ct "
                  "JOIN vel_tipofactura t ON t.tpfTipoFacturaId = ct.tpfTipoFacturaId "
                  "JOIN vel_condicioniva c ON c.civCondIvaId = ct.civCondIvaId "
                  "WHERE t.tptLetra IN ('A', 'M') AND IFNULL(c.icoIndentConpradorId, 0) <> 80")).toInt(), 0);
    for (int cond : {1, 6, 13, 16}) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesTipoDocBYTipoCliId"), {cond});
        ASSERT_EQ(rs.RecordCount(), 1) << cond;
        EXPECT_EQ(rs.at(0, 0).toInt(), 80) << cond;
    }
    // A consumer still needs none.
    EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getClientesTipoDocBYTipoCliId"), {5}).RecordCount(), 0);
}

// A product whose VAT is the seeded "Exento" or "No Gravado" is exempt on every document: its
// amount goes to the exempt total, carries no perception, and the VAT book and the electronic
// request show it as exempt beside the taxed net.
TEST_F(Referencias, ExemptTaxesSellAsExemptEverywhere)
{
    const QVariant exento = scalar(QStringLiteral("SELECT impImpuestoId FROM vel_impuestos WHERE impDesc = 'Exento' AND aaiCodigo = 2"));
    const QVariant noGravado = scalar(QStringLiteral("SELECT impImpuestoId FROM vel_impuestos WHERE impDesc = 'No Gravado' AND aaiCodigo = 1"));
    ASSERT_TRUE(exento.isValid() && noGravado.isValid());
    // The family form offers both as VAT rates.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(impEsIva) FROM vel_impuestos WHERE impImpuestoId IN (?, ?)"), {exento, noGravado}).toInt(), 2);
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) VALUES "
                        "(8201, 'EX', 8201, 'LIBRO', ?), (8202, 'NG', 8202, 'SELLADO', ?)"),
         {exento, noGravado});
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (8201, ?), (8202, ?)"),
         {exento, noGravado});
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 10), (8201, 1, 10), (8202, 1, 10)"));

    for (int prod : {8201, 8202}) {
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {prod}).RecordCount(), 0) << prod;
        EXPECT_EQ(CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {prod, 1}).RecordCount(), 0) << prod;
    }

    clsAppVentasFactura f;
    facturaA(f);
    auto linea = [&](int prod, double precio) {
        ASSERT_TRUE(f.addProductoCalculado(prod, QStringLiteral("C%1").arg(prod), Currency::fromDouble(precio), Currency(),
                                           Currency(), Currency(), 1, 0, 1, 1, 1));
    };
    linea(1, 1000);     // VAT 21 %
    linea(8201, 600);   // exempt
    linea(8202, 400);   // not taxed
    EXPECT_DOUBLE_EQ(f.fvtSubTotal, 1000);
    EXPECT_DOUBLE_EQ(f.fvtExento, 1000);
    EXPECT_DOUBLE_EQ(f.dblImpuestos, 210);
    // The perception is on the taxed net only: 3 % of 1000.
    EXPECT_EQ(f.fvtPercepImporte, Currency(30));
    EXPECT_DOUBLE_EQ(f.fvtTotal, 1000 + 210 + 1000 + 30);
    // The exempt lines carry no tax of their own.
    EXPECT_EQ(f.rsProductos->at(1, 14).toString(), QStringLiteral("<Impuestos/>"));

    const int id = guardar(f);
    ASSERT_GT(id, 0) << id;
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtSubTotal, ':', fvtExento, ':', fvtImpuesto, ':', fvtPercepImporte) "
                                    "FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("1000.0000:1000.0000:210.0000:30.0000"));

    // The electronic request: ImpNeto the taxed net, ImpOpEx the exempt amount, adding up to the total.
    const auto doc = cargarDocumentoAfip(1, id);
    ASSERT_TRUE(doc.has_value());
    EXPECT_DOUBLE_EQ(doc->neto, 1000);
    EXPECT_DOUBLE_EQ(doc->exento, 1000);
    EXPECT_DOUBLE_EQ(doc->neto + doc->iva + doc->exento + doc->tributo, doc->total);

    // The VAT book, once the invoice is numbered, and a credit note with an exempt part.
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (8201, 82, 'MOSTRADOR', 1, 1, 1)"));
    exec(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = 8201, fvtNroFactura = 7 WHERE fvtFacturaVentaId = ?"), {id});
    exec(QStringLiteral("INSERT INTO vel_notacreditoventa (cliClienteId, tpfTipoFacturaId, ncvFecha, pvtPuntoVentaId, ncvNroFactura, "
                        "ncvSubTotal, ncvExento, ncvTotalIva, ncvTotal, sucSucursalId) "
                        "VALUES (1, 1, '2025-03-11', 8201, 3, 100, 60, 21, 181, 1)"));
    CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"), {QStringLiteral("20250301"), QStringLiteral("20250331"), 0, 0});
    Recordset libro = CallProcedureRecordset(QStringLiteral("getReportesLibroIva"), {});
    ASSERT_EQ(libro.RecordCount(), 2);
    auto celda = [&](int r, const char* c) { return Currency::fromVariant(libro.at(r, libro.fieldIndex(QString::fromLatin1(c)))); };
    EXPECT_EQ(celda(0, "Neto"), Currency(1000));
    EXPECT_EQ(celda(0, "Exento"), Currency(1000));
    EXPECT_EQ(celda(0, "Iva"), Currency(210));
    EXPECT_EQ(celda(1, "Neto"), Currency(-100));
    EXPECT_EQ(celda(1, "Exento"), Currency(-60));
}

// What the windows offer on a new database: more than one product state, a tax other than VAT
// for the family form, and forms of collection that each add a payment line (no kind 8, which
// adds none; the customer's own cheque, kind 5).
TEST_F(Referencias, WindowsHaveSeededChoicesThatWork)
{
    EXPECT_GE(CallProcedureRecordset(QStringLiteral("getStockEstadosProductos"), {}).RecordCount(), 3);
    Recordset otros = CallProcedureRecordset(QStringLiteral("getImpuestoOtrosAll"), {});
    ASSERT_GE(otros.RecordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT impEsIva FROM vel_impuestos WHERE impImpuestoId = ?"), {otros.at(0, 0)}).toInt(), 0);

    Recordset formas = CallProcedureRecordset(QStringLiteral("getClientesFormaPagoByCliId"), {1});
    ASSERT_GT(formas.RecordCount(), 0);
    int chequeCliente = 0;
    for (int r = 0; r < formas.RecordCount(); ++r) {
        const int id = formas.at(r, 0).toInt();
        const int tipo = CallProcedureRecordset(QStringLiteral("getTipoCobro"), {id}).at(0, 0).toInt();
        EXPECT_NE(tipo, 8) << formas.at(r, 1).toString().toStdString();
        if (tipo == 5) chequeCliente = id;
    }
    ASSERT_GT(chequeCliente, 0);
    exec(QStringLiteral("INSERT INTO vel_bancos (banBancoId, banNombre) VALUES (8201, 'BANCO DE PRUEBA')"));
    clsAppVentasCobros cobro;
    cobro.IniciaGrillaDetalle(nullptr);
    cobro.IniciaGrillaRecibos(nullptr);
    cobro.IniciaGrillaFacturas(nullptr);
    cobro.IniciaGrillaCheques();
    cobro.IniciaGrillaDepositos();
    cobro.addDetalleCobro(chequeCliente, Currency(500), 8201, QStringLiteral("123"), QStringLiteral("Rosario"), QDate(2026, 12, 1),
                          QDate(2026, 12, 31), QStringLiteral("SIN CLIENTE"), 0, QStringLiteral("12"), QStringLiteral("99"), 0,
                          QStringLiteral("20-1-3"), 0);
    ASSERT_EQ(cobro.getDetallesCount(), 1);
    EXPECT_EQ(Currency::fromVariant(cobro.rsDetalle->at(0, cobro.rsDetalle->fieldIndex(QStringLiteral("Monto")))), Currency(500));
}

} // namespace

namespace {

// The seeded tax other than VAT, given to a product in its family, is charged on the documents
// whose types carry VAT (letters A, B, M) and on no other: in the invoice's taxes and total, and
// in the electronic request as an internal-tax tribute (code 4) inside ImpTrib.
TEST_F(Referencias, SeededOtherTaxIsChargedAndSentAsATribute)
{
    const QVariant interno = scalar(QStringLiteral("SELECT impImpuestoId FROM vel_impuestos WHERE impEsIva = 0 "
                                                   "AND impDesc = 'IMPUESTOS INTERNOS 8%'"));
    ASSERT_TRUE(interno.isValid());
    for (int tipo = 1; tipo <= 6; ++tipo) {
        const QString letra = scalar(QStringLiteral("SELECT tptLetra FROM vel_tipofactura WHERE tpfTipoFacturaId = ?"), {tipo}).toString();
        Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByTipoDocId"), {tipo});
        bool lleva = false;
        for (int r = 0; r < rs.RecordCount(); ++r) lleva = lleva || rs.at(r, 0) == interno;
        EXPECT_EQ(lleva, letra == QLatin1String("A") || letra == QLatin1String("B") || letra == QLatin1String("M"))
            << letra.toStdString();
    }
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) "
                        "VALUES (8301, 'II', 8301, 'CIGARRILLOS', 1)"));
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId, pitOrden) VALUES (8301, 1, 0), (8301, ?, 1)"),
         {interno});
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (8301, 1, 10)"));

    clsAppVentasFactura f;
    // The price with its taxes charges VAT and the internal tax each on the net on an A document,
    // as the invoice bills them; a C document carries neither on the line.
    Currency precio = Currency(100);
    EXPECT_EQ(f.getPrecioConImpProducto(1, 8301, precio), Currency::fromDouble(129));
    facturaA(f);
    ASSERT_TRUE(f.addProductoCalculado(8301, QStringLiteral("II"), Currency(1000), Currency(), Currency(), Currency(), 1, 0, 1, 1, 1));
    EXPECT_DOUBLE_EQ(f.fvtSubTotal, 1000);
    EXPECT_DOUBLE_EQ(f.dblImpuestos, 210 + 80);
    EXPECT_EQ(f.fvtPercepImporte, Currency(30));
    EXPECT_DOUBLE_EQ(f.fvtTotal, 1000 + 210 + 80 + 30);

    const int id = guardar(f);
    ASSERT_GT(id, 0) << id;
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(fvtImpuesto, ':', fvtTotal) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"),
                     {id}).toString(),
              QStringLiteral("290.0000:1320.0000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ifvBase, ':', ifvAlicuota, ':', ifvTotal) FROM vel_facturaventaimpuesto "
                                    "WHERE fvtFacturaVentaId = ? AND impImpuestoId = ?"), {id, interno}).toString(),
              QStringLiteral("1000.0000:8.0000:80.0000"));

    // The electronic request: VAT 210 in ImpIVA, the perception and the internal tax in ImpTrib,
    // each a tribute, adding up to the total.
    const auto doc = cargarDocumentoAfip(1, id);
    ASSERT_TRUE(doc.has_value());
    EXPECT_DOUBLE_EQ(doc->iva, 210);
    EXPECT_DOUBLE_EQ(doc->tributo, 30 + 80);
    EXPECT_DOUBLE_EQ(doc->neto + doc->iva + doc->exento + doc->tributo, doc->total);
    ASSERT_EQ(doc->tributos.size(), 1u);
    EXPECT_EQ(doc->tributos[0].id, 4);
    EXPECT_EQ(doc->tributos[0].desc, QStringLiteral("IMPUESTOS INTERNOS 8%"));
    EXPECT_DOUBLE_EQ(doc->tributos[0].base, 1000);
    EXPECT_DOUBLE_EQ(doc->tributos[0].importe, 80);

    AfipServicios s;
    s.token = QStringLiteral("T");
    s.sign = QStringLiteral("S");
    s.cuit = QStringLiteral("20111111112");
    setAfipServicios(s);
    clsAppWebServicesAFIP afip;
    afip.tributos = doc->tributos;
    const QString pedido = afip.requestWSFEv1(1, 1, 0, 1, 80, QStringLiteral("20222222223"), QStringLiteral("1"), QStringLiteral("1"),
                                              QStringLiteral("20250310"), doc->total, 0, doc->neto, doc->tributo, doc->iva,
                                              doc->exento, QStringLiteral("20250310"), QStringLiteral("PES"), 1, {}, {}, {},
                                              QStringLiteral("PERCEPCION"), doc->neto, 3, 30);
    EXPECT_TRUE(pedido.contains(QStringLiteral("<ar:ImpTrib>110</ar:ImpTrib>"))) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral(
        "<ar:Tributos><ar:Tributo><ar:Id>99</ar:Id><ar:Desc>PERCEPCION</ar:Desc><ar:BaseImp>1000</ar:BaseImp><ar:Alic>3</ar:Alic>"
        "<ar:Importe>30</ar:Importe></ar:Tributo><ar:Tributo><ar:Id>4</ar:Id><ar:Desc>IMPUESTOS INTERNOS 8%</ar:Desc>"
        "<ar:BaseImp>1000</ar:BaseImp><ar:Alic>8</ar:Alic><ar:Importe>80</ar:Importe></ar:Tributo></ar:Tributos>")))
        << pedido.toStdString();

    // The VAT book's information file, once the invoice is numbered, carries it as internal taxes.
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (8301, 83, 'MOSTRADOR', 1, 1, 1)"));
    exec(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = 8301, fvtNroFactura = 9 WHERE fvtFacturaVentaId = ?"), {id});
    CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"), {QStringLiteral("20250301"), QStringLiteral("20250331"), 0, 0});
    Recordset reg = CallProcedureRecordset(QStringLiteral("contaGetRegInformacionVentaShow"), {});
    ASSERT_EQ(reg.RecordCount(), 1);
    EXPECT_EQ(reg.at(0, reg.fieldIndex(QStringLiteral("ImpuestosInternos"))).toString(), QStringLiteral("000000000008000"));
    EXPECT_EQ(reg.at(0, reg.fieldIndex(QStringLiteral("ImporteTotal"))).toString(), QStringLiteral("000000000132000"));
}

// A customer's own payment forms never offer kind 8 ("Otros") for collection: it adds no line.
TEST_F(Referencias, CustomersOwnFormsNeverOfferOtros)
{
    const QVariant otros = scalar(QStringLiteral("SELECT fcoFormaCobroId FROM vel_formacobro WHERE fcoTipoBanco = 8 LIMIT 1"));
    const QVariant efectivo = scalar(QStringLiteral("SELECT MIN(fcoFormaCobroId) FROM vel_formacobro WHERE fcoTipoBanco <> 8 AND fcoCobro = 1"));
    ASSERT_TRUE(otros.isValid() && efectivo.isValid());
    auto ofrecidas = [] {
        QList<int> ids;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesFormaPagoByCliId"), {1});
        for (int r = 0; r < rs.RecordCount(); ++r) ids << rs.at(r, 0).toInt();
        return ids;
    };
    // Only "Otros" of its own: the general list, without it.
    exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (1, ?)"), {otros});
    QList<int> ids = ofrecidas();
    EXPECT_FALSE(ids.contains(otros.toInt()));
    EXPECT_TRUE(ids.contains(efectivo.toInt()));
    // "Otros" beside another form of its own: that form alone.
    exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (1, ?)"), {efectivo});
    EXPECT_EQ(ofrecidas(), QList<int>{efectivo.toInt()});
}

} // namespace
