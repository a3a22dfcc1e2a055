// The sales credit note against the real server: the recompute of taxes and totals (exempt,
// two-tax, foreign-tax products and fixed charges), the save with its refusals, stock back and
// out again, loading for issue and for the entry window, update, deletion, annulment, the
// searches, and two workstations crediting an invoice line's last units.
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "core/RenglonCadena.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/modVentasFactura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QThread>
#include <QTreeWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace nctest {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

class NotaCredito : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_nc"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_nc"), QStringLiteral("clave"));
        guardado = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        mensajes = std::make_unique<MessageRecorder>();
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit, cliDeudaMaxima) VALUES "
                            "(2, 'CLIENTE A', 1, 80, 2, 1, 2, 1, 1, 3, '20-22222222-3', 5000), "
                            "(3, 'CLIENTE B', 1, 80, 2, 1, 2, 1, 1, 3, '20333333334', 0)"));
        // 10 taxed 21 %, 11 exempt, 12 taxed 21 % and 10.5 %, 13 with a tax other than VAT that no
        // invoice type carries, 14 of the seeded VAT "Exento".
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva, prdOcultar) VALUES (10, 'AB', 10, 'TORNILLO', 1, 1, 1, 0), "
                            "(11, 'AB', 11, 'LIBRO', 1, 1, NULL, 0), (12, 'AB', 12, 'VINO', 1, 1, 1, 0), "
                            "(13, 'AB', 13, 'SERVICIO', 1, 1, NULL, 0), (14, 'AB', 14, 'DIARIO', 1, 1, 7, 0)"));
        exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (10, 1), (12, 1), (12, 2), (14, 7)"));
        exec(QStringLiteral("INSERT INTO vel_impuestos (impImpuestoId, impDesc, impAlicuota, impEsIva) VALUES (95, 'TASA AJENA', 3, 0)"));
        exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (13, 95)"));
        exec(QStringLiteral("INSERT INTO vel_cargosfijos (carCagoFijoId, carDescripcion, impImpuestoId) VALUES (1, 'FLETE', 1), (2, 'SEGURO', 1)"));
        // Invoice 500 of customer 2 (deposit 1) with fixed charges of 2 % and 1.5 %.
        factura(500, 2);
        exec(QStringLiteral("INSERT INTO vel_facturaventacargofijo (fvtFacturaVentaId, carCagoFijoId, fcfAlic) VALUES (500, 1, 2), (500, 2, 1.5)"));
        renglon(5001, 500, 10, 10, 100);
        renglon(5002, 500, 11, 2, 50);
        renglon(5003, 500, 12, 4, 50);
        renglon(5004, 500, 13, 1, 50);
        renglon(5005, 500, 14, 1, 40);
    }
    void TearDown() override
    {
        mensajes.reset();
        SessionSettings() = guardado;
    }

    static void factura(int id, int cliente, int anulada = 0, int acopio = 0)
    {
        exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtDepositoId, "
                            "fvtAnulada, fvtTipoAcopio, sucSucursalId) VALUES (?, ?, CURDATE(), 1, 1, ?, ?, 1)"),
             {id, cliente, anulada, acopio});
    }
    static void renglon(int id, int factura, int producto, double cantidad, double precio)
    {
        exec(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                            "rfvPrecioUnitario, rfvPRECIODTOBONIVA, rfvSubTotal, rfvTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, factura, producto, cantidad, precio, precio, cantidad * precio, cantidad * precio * 1.21});
    }
    // Credits `cant` units of an invoice line at the invoice's price, the line's figures as the
    // window computes them for letter A (its lines net of VAT).
    static void credito(clsAppVentasNotaDeCredito& nc, int reng, double cant, double precio, double cantFv = 10)
    {
        const int prod = scalar(QStringLiteral("SELECT prdProductoId FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId = ?"),
                                {reng}).toInt();
        QList<Currency> tasas;
        for (double a : alicuotasProducto(prod, 1)) tasas << Currency::fromDouble(a);
        const Currency p = Currency::fromDouble(precio);
        const RenglonCadena::Renglon r = RenglonCadena::notaCredito(Currency::fromDouble(cant), p, {}, {}, tasas, true);
        nc.addProducto(reng, cantFv, p, Currency(), Currency(), r.neto, r.netoConImpuestos, Currency(), cant, r.subTotal,
                       r.total, 2, 1, 1, QStringLiteral("DEVOLUCIÓN DE MERCADERÍA"));
    }
    static std::unique_ptr<clsAppVentasNotaDeCredito> nueva()
    {
        auto nc = std::make_unique<clsAppVentasNotaDeCredito>();
        nc->IniciaGrillaProductosRS();
        nc->IniciaGrillaImpuestosRS();
        nc->setGrillaImpuestosFactura(1);
        return nc;
    }
    static int guardar(clsAppVentasNotaDeCredito& nc, int cliente = 2)
    {
        return nc.addNotaCredito(cliente, 1, 0, 1, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("nota"), Currency(),
                                 Currency(), Currency());
    }
    static double stock(int prod)
    {
        return scalar(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"),
                      {prod}).toDouble();
    }
    static int notas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditoventa")).toInt(); }
    Currency total(clsAppVentasNotaDeCredito& nc, int fila) { return Currency::fromVariant(nc.rsImpuestos->at(fila, 2)); }

    SessionSettingsType guardado;
    std::unique_ptr<MessageRecorder> mensajes;
};

TEST_F(NotaCredito, RecomputeTaxesExemptTwoTaxesChargesAndForeignTax)
{
    auto nc = nueva();
    credito(*nc, 5001, 10, 100);  // 1000 + charges 35, taxed 21 %
    EXPECT_EQ(Currency::fromVariant(nc->rsProductos->at(0, nc->rsProductos->fieldIndex("Cargos"))), Currency(35));
    EXPECT_EQ(nc->rsProductos->at(0, 1).toString(), QStringLiteral("TORNILLO"));
    credito(*nc, 5002, 2, 50);    // 100 + 3.5 exempt
    credito(*nc, 5003, 4, 50);    // 200 + 7 on both 21 % and 10.5 %
    EXPECT_EQ(total(*nc, 0), cur("260,82"));  // (1035 + 207) x 21 %
    EXPECT_EQ(total(*nc, 1), cur("21,74"));   // 207 x 10.5 % = 21.735, half away from zero
    EXPECT_EQ(nc->ncvSubTotal, Currency(1200));
    EXPECT_EQ(nc->ncvCargosFijos, Currency(42));
    EXPECT_DOUBLE_EQ(nc->ncvExento, 103.5);
    EXPECT_DOUBLE_EQ(nc->dblImpuestos, 282.56);
    EXPECT_EQ(nc->ncvTotal, cur("1628,06"));
    EXPECT_EQ(nc->ncvMonto, Currency(1300));

    // A tax letter A does not carry adds to the net amount and charges, to no base.
    credito(*nc, 5004, 1, 50);
    EXPECT_EQ(nc->ncvSubTotal, Currency(1250));
    EXPECT_EQ(nc->ncvCargosFijos, cur("43,75"));
    EXPECT_DOUBLE_EQ(nc->dblImpuestos, 282.56);
    EXPECT_EQ(nc->ncvTotal, cur("1679,81"));

    // Removing the current (last) line recomputes; removing every line leaves an empty note.
    nc->delProducto();
    EXPECT_EQ(nc->ncvTotal, cur("1628,06"));
    // A product of VAT "Exento" is exempt: 40 and its charges 1,40 go to the exempt amount.
    credito(*nc, 5005, 1, 40);
    EXPECT_EQ(nc->ncvSubTotal, Currency(1200));
    EXPECT_DOUBLE_EQ(nc->ncvExento, 103.5 + 41.4);
    EXPECT_DOUBLE_EQ(nc->dblImpuestos, 282.56);
    nc->delProducto();
    EXPECT_EQ(nc->ncvMonto, Currency(1300));
    while (nc->rsProductos->RecordCount() > 0) {
        nc->rsProductos->MoveFirst();
        nc->delProducto();
    }
    EXPECT_TRUE(nc->ncvMonto.isZero());
    EXPECT_TRUE(nc->ncvTotal.isZero());
    EXPECT_EQ(nc->dblImpuestos, 0);
    EXPECT_EQ(nc->ncvExento, 0);
    EXPECT_TRUE(total(*nc, 0).isZero());
    EXPECT_EQ(nc->getXMLRenglonesImpuestos(), QStringLiteral("<ROOT></ROOT>"));

    // An unknown invoice line adds nothing.
    credito(*nc, 9999, 1, 50);
    EXPECT_EQ(nc->rsProductos->RecordCount(), 0);
}

TEST_F(NotaCredito, PricesWithAndWithoutTaxes)
{
    clsAppVentasNotaDeCredito nc;
    struct Caso { int prod; const char* precio; const char* con; const char* sin; };
    const Caso casos[] = {
        {10, "100", "121", "82,6446"},           // 121 without tax is 100; 100 is 82.6446
        {12, "100", "131,50", "76,0456"},        // each rate on the net (121 + 10,50), and both undone at once
        {11, "100", "100", "100"},               // no tax: unchanged
    };
    for (const Caso& c : casos) {
        Currency p = cur(c.precio);
        EXPECT_EQ(nc.getPrecioConImpProducto(1, c.prod, p), cur(c.con)) << c.prod;
        EXPECT_EQ(p, cur(c.con)) << c.prod;
        EXPECT_EQ(nc.getPrecioCostoProducto(1, c.prod, cur(c.precio)), cur(c.sin)) << c.prod;
    }
    EXPECT_EQ(nc.getPrecioCostoProducto(1, 10, Currency(121)), Currency(100));
    EXPECT_EQ(nc.getPrecioCostoProducto(1, 12, cur("131,50")), Currency(100));
    EXPECT_TRUE(nc.getIvaEnRenglonByTipoDoc(1));
    EXPECT_FALSE(nc.getIvaEnRenglonByTipoDoc(2));
    EXPECT_FALSE(nc.getIvaEnRenglonByTipoDoc(999));
}

TEST_F(NotaCredito, ThreeLineNoteStoredLoadedDeletedAndAnnulled)
{
    auto nc = nueva();
    credito(*nc, 5001, 3, 100);
    credito(*nc, 5002, 2, 50);
    credito(*nc, 5003, 4, 50);
    const int id = guardar(*nc);
    ASSERT_GT(id, 0) << id;
    // Stock back to the note's deposit, one journal row per line.
    EXPECT_EQ(stock(10), 3);
    EXPECT_EQ(stock(11), 2);
    EXPECT_EQ(stock(12), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE ncvNotaCreditoId = ?"), {id}).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtFacturaVentaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toInt(), 500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ncvTotal FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toString(),
              nc->ncvTotal.toString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(impImpuestoId, ':', invBase, ':', invTotal) ORDER BY impImpuestoId) "
                                    "FROM vel_notacreditoimpuesto WHERE ncvNotaCreditoId = ?"), {id}).toString(),
              QStringLiteral("1:517.5000:108.6800,2:207.0000:21.7400"));

    // What is left to credit on each line, and the annulled-invoice check.
    clsAppVentasNotaDeCredito chk;
    EXPECT_EQ(chk.chkRenglonEnNotaCredito(5001, 7), -1);
    EXPECT_EQ(chk.chkRenglonEnNotaCredito(5001, 8), 7);
    EXPECT_EQ(chk.chkRenglonEnNotaCredito(5001, 7.5), 7);  // half a metre more than is left, not cut to 7
    EXPECT_EQ(chk.chkRenglonEnNotaCredito(9999, 8), -1);
    EXPECT_EQ(chk.chkNotaCreditoAnuladaByRengID(5001), 0);

    // Loaded for issue: sums, VAT breakdown and printable lines; a later smaller note leaves
    // none of these lines behind.
    clsAppVentasNotaDeCredito cargada;
    cargada.load(id);
    EXPECT_EQ(cargada.ncvTotal, nc->ncvTotal);
    EXPECT_EQ(cargada.tpfTipoFacturaId, 1);
    EXPECT_EQ(cargada.tptLetra, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(cargada.dblImpuestos, nc->dblImpuestos);
    EXPECT_EQ(cargada.objCliente->cliDeudaMaxima, Currency(5000));
    ASSERT_EQ(ivaAfipItems().size(), 3u);
    EXPECT_EQ(ivaAfipItems()[1].idAfip, 5);
    EXPECT_DOUBLE_EQ(ivaAfipItems()[2].total, 21.74);
    ASSERT_EQ(renglonesNotaCreditoFiscal().size(), 4u);
    const RenglonNotaCreditoFiscal& r1 = renglonesNotaCreditoFiscal()[1];
    EXPECT_EQ(r1.prdNombre, QStringLiteral("TORNILLO"));
    EXPECT_EQ(r1.prdCodigo, QStringLiteral("AB"));
    EXPECT_EQ(r1.prdNroCodigo, 10);
    EXPECT_EQ(r1.rnvCantidad, Currency(3));
    EXPECT_EQ(r1.rfvRenglonFacVentaId, 5001);
    EXPECT_EQ(r1.rnvNotaCreditoId, id);
    EXPECT_EQ(r1.rnvAlicuota, Currency(21));
    // An exempt product has no rate of its own: the note's VAT rate stands in.
    EXPECT_EQ(renglonesNotaCreditoFiscal()[2].rnvAlicuota, Currency(21));

    auto otra = nueva();
    credito(*otra, 5001, 1, 100);
    const int id2 = guardar(*otra);
    ASSERT_GT(id2, 0);
    cargada.load(id2);
    EXPECT_EQ(renglonesNotaCreditoFiscal().size(), 2u);
    EXPECT_EQ(chk.chkRenglonEnNotaCredito(5001, 7), 6);

    // Deleted: the goods go out again; the journal keeps its rows.
    clsAppVentasNotaDeCredito baja;
    EXPECT_EQ(baja.getXMLRenglonesToDelete(id2),
              QStringLiteral("<ROOT><File DespachoId=\"\" RenglonId=\"%1\" Cant=\"1\" Motivo=\"1\" ProductoId=\"10\" /></ROOT>")
                  .arg(scalar(QStringLiteral("SELECT MAX(rnvRenglonNotaCreditoId) FROM vel_renglonnotacredito")).toInt()));
    EXPECT_EQ(baja.deleteNotaCredito(id2), id2);
    EXPECT_EQ(stock(10), 3);
    EXPECT_EQ(baja.getXMLRenglonesToDelete(id2), QStringLiteral("<ROOT></ROOT>"));

    // Annulled: stock out, quantities free again, a second annulment refused with its message.
    EXPECT_EQ(baja.anular(id), id);
    EXPECT_EQ(stock(10), 0);
    EXPECT_EQ(stock(12), 0);
    EXPECT_EQ(chk.chkRenglonEnNotaCredito(5001, 10), -1);
    EXPECT_TRUE(mensajes->shown.empty());
    EXPECT_EQ(baja.anular(id), 0);
    ASSERT_EQ(mensajes->shown.size(), 1u);
    EXPECT_EQ(mensajes->shown[0].text,
              QStringLiteral("ERROR AL ANULAR LA NOTA DE CREDITO, LA NOTA DE CREDITO FUE ANULADA ANTERIORMENTE"));
}

TEST_F(NotaCredito, AChargeOnlyLineGivesNoGoodsBack)
{
    // Line 5002 only charged its share of goods another invoice delivered ("MIXTO").
    exec(QStringLiteral("UPDATE vel_renglonfacventa SET rfvSinEntrega = 1 WHERE rfvRenglonFacVentaId = 5002"));
    auto nc = nueva();
    credito(*nc, 5001, 3, 100);
    credito(*nc, 5002, 2, 50);
    const int id = guardar(*nc);
    ASSERT_GT(id, 0) << id;
    EXPECT_EQ(stock(10), 3);
    EXPECT_EQ(stock(11), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE ncvNotaCreditoId = ?"), {id}).toInt(), 1);
}

TEST_F(NotaCredito, SaveRefusalsStoreNothing)
{
    factura(501, 2, 1);
    renglon(5011, 501, 10, 5, 10);
    factura(502, 2, 0, 1);
    renglon(5021, 502, 10, 5, 10);
    factura(503, 3);
    renglon(5031, 503, 10, 5, 10);
    struct Caso { const char* nombre; int reng; double cant; int esperado; };
    const Caso casos[] = {
        {"above the invoiced quantity", 5001, 11, -5},
        {"annulled invoice", 5011, 1, -2},
        {"stockpile invoice", 5021, 1, -3},
        {"another customer's invoice", 5031, 1, -4},
    };
    for (const Caso& c : casos) {
        auto nc = nueva();
        credito(*nc, c.reng, c.cant, 10);
        EXPECT_EQ(guardar(*nc), c.esperado) << c.nombre;
        EXPECT_EQ(notas(), 0) << c.nombre;
        EXPECT_EQ(stock(10), 0) << c.nombre;
    }
    EXPECT_EQ(clsAppVentasNotaDeCredito().chkNotaCreditoAnuladaByRengID(5011), 1);
    EXPECT_EQ(clsAppVentasNotaDeCredito::mensajeGuardar(-5),
              QStringLiteral("El producto no posee cantidad disponible para agregar a la nota de crédito"));

    // A login whose roles lack the menu code is refused on the server.
    TestDb::createLogin(QStringLiteral("qvt_nc_sin"), QStringLiteral("clave"));
    TestDb::connectAs(QStringLiteral("qvt_nc_sin"), QStringLiteral("clave"));
    auto nc = nueva();
    credito(*nc, 5001, 1, 100);
    EXPECT_EQ(guardar(*nc), -20);
    EXPECT_EQ(notas(), 0);
}

// Every credited line's invoice has the note's letter: a note of letter A crediting a line of an
// A invoice and one of a C invoice is refused whichever line comes first, and so is a change of
// the stored note's letter away from its invoices'.
TEST_F(NotaCredito, EveryLinesInvoiceHasTheNotesLetter)
{
    exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtDepositoId, "
                        "sucSucursalId) VALUES (510, 2, CURDATE(), 3, 1, 1)"));
    renglon(5101, 510, 10, 5, 10);
    const struct { const char* nombre; int primero, segundo; } casos[] = {
        {"A line first", 5001, 5101},
        {"C line first", 5101, 5001},
    };
    for (const auto& c : casos) {
        auto nc = nueva();
        credito(*nc, c.primero, 1, 10);
        credito(*nc, c.segundo, 1, 10);
        EXPECT_EQ(guardar(*nc), clsAppVentasNotaDeCredito::kNotaCreditoOtraLetra) << c.nombre;
        EXPECT_EQ(notas(), 0) << c.nombre;
        EXPECT_EQ(stock(10), 0) << c.nombre;
    }
    EXPECT_TRUE(clsAppVentasNotaDeCredito::mensajeGuardar(clsAppVentasNotaDeCredito::kNotaCreditoOtraLetra)
                    .startsWith(QStringLiteral("La nota de crédito no se guardó: acredita facturas de otra letra")));

    // One letter throughout is stored; its letter cannot then be changed to another.
    auto nc = nueva();
    credito(*nc, 5001, 1, 100);
    const int id = guardar(*nc);
    ASSERT_GT(id, 0);
    EXPECT_EQ(clsAppVentasNotaDeCredito().updateNotaCredito(id, QDate(2026, 12, 1), 2, 2, 3, 4, 0, 0, 0, 0, QString(),
                                                             clsAppVentasNotaDeCredito::getTaxIdsXml({})),
              clsAppVentasNotaDeCredito::kNotaCreditoOtraLetra);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toInt(), 1);
}

// A note sent to the agency whose code was not stored is neither changed, deleted nor annulled:
// each refusal says why and what to do, and the note stays as it was.
TEST_F(NotaCredito, SentWithoutItsCodeIsNeitherChangedDeletedNorAnnulled)
{
    auto nc = nueva();
    credito(*nc, 5001, 1, 100);
    const int id = guardar(*nc);
    ASSERT_GT(id, 0);
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET ncvTransAfip = 1 WHERE ncvNotaCreditoId = ?"), {id});
    const QString antes = scalar(QStringLiteral("SELECT CONCAT(ncvAnulada, ':', ncvVendedorId, ':', ncvTotal) FROM vel_notacreditoventa "
                                                "WHERE ncvNotaCreditoId = ?"), {id}).toString();
    clsAppVentasNotaDeCredito u;
    EXPECT_EQ(u.updateNotaCredito(id, QDate(2026, 12, 1), 2, 2, 1, 4, 0, 0, 0, 0, QStringLiteral("CAMBIO"),
                                  clsAppVentasNotaDeCredito::getTaxIdsXml({})),
              kEnviadoAfipSinCae);
    EXPECT_EQ(u.deleteNotaCredito(id), 0);
    EXPECT_EQ(u.anular(id), 0);
    ASSERT_EQ(mensajes->shown.size(), 2u);
    for (const auto& m : mensajes->shown) EXPECT_EQ(m.text, mensajeEnviadoAfipSinCae(3));
    EXPECT_EQ(clsAppVentasNotaDeCredito::mensajeGuardar(kEnviadoAfipSinCae), mensajeEnviadoAfipSinCae(3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ncvAnulada, ':', ncvVendedorId, ':', ncvTotal) FROM vel_notacreditoventa "
                                    "WHERE ncvNotaCreditoId = ?"), {id}).toString(),
              antes);
    EXPECT_DOUBLE_EQ(stock(10), 1);
}

TEST_F(NotaCredito, ConceptNoteTaxRowsAreRoundedAndLoadBack)
{
    auto nc = nueva();
    nc->ncvMonto = cur("100,55");
    nc->ncvSubTotal = cur("100,55");
    nc->ncvTotal = cur("132,23");
    EXPECT_EQ(nc->getXMLImpuestosConcepto({}), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(nc->dblImpuestos, 0);
    // Each row carries its rounded amount, and the note's VAT is their sum.
    EXPECT_EQ(nc->getXMLImpuestosConcepto({1, 2}),
              QStringLiteral("<ROOT><File  pID=\"1\" pAlicuota=\"21.00\" pTotal=\"21.12\" pBase=\"100.55\" />"
                             "<File  pID=\"2\" pAlicuota=\"10.50\" pTotal=\"10.56\" pBase=\"100.55\" /></ROOT>"));
    EXPECT_DOUBLE_EQ(nc->dblImpuestos, 31.68);

    const int id = nc->addNotaCredito(2, 1, 0, 1, QStringLiteral("BONIFICACIÓN  ESPECIAL"), true, 1, QString(300 + 5, QLatin1Char('x')),
                                      Currency(3), Currency(10), Currency(), {1, 2});
    ASSERT_GT(id, 0) << id;
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ncvTieneProductos, ':', ncvTotalIva, ':', LENGTH(ncvNota), ':', ncvDto, ':', ncvComision) "
                                    "FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toString(),
              QStringLiteral("0:31.6800:300:10.0000:3.0000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(invTotal) FROM vel_notacreditoimpuesto WHERE ncvNotaCreditoId = ?"), {id}).toString(),
              QStringLiteral("31.6800"));

    // Issue: one printable line named by the concept.
    clsAppVentasNotaDeCredito cargada;
    cargada.load(id);
    ASSERT_EQ(renglonesNotaCreditoFiscal().size(), 2u);
    EXPECT_EQ(renglonesNotaCreditoFiscal()[1].prdNombre, QStringLiteral("NOTA DE CREDITO: BONIFICACIÓN  ESPECIAL"));
    EXPECT_TRUE(renglonesNotaCreditoFiscal()[1].prdCodigo.isEmpty());
    EXPECT_EQ(renglonesNotaCreditoFiscal()[1].prdNroCodigo, 0);

    // Entry window: taxes ticked, commission, discount and bonus read back from its line.
    QLineEdit cliente, concepto, monto, com, boni, bonif, desc, sub, imp, cargos, tot, fecha, bonNc;
    QComboBox vendedor, tipo;
    vendedor.addItem(QStringLiteral("OFICINA"), 1);
    tipo.addItem(QStringLiteral("A"), 1);
    tipo.setCurrentIndex(-1);
    QCheckBox sin;
    QListWidget lst;
    clsAppVentasNotaDeCredito form;
    form.IniciaGrillaProductosRS();
    form.setFormToEdit(id, &cliente, &vendedor, &tipo, &fecha, &bonNc, &concepto, &sin, &monto, &com, &boni, &bonif, &desc,
                       &lst, &sub, &imp, &cargos, &tot);
    EXPECT_EQ(cliente.text(), QStringLiteral("CLIENTE A"));
    EXPECT_EQ(tipo.currentIndex(), 0);
    EXPECT_TRUE(sin.isChecked());
    EXPECT_EQ(com.text(), QStringLiteral("3"));
    EXPECT_EQ(boni.text(), QStringLiteral("10"));
    EXPECT_EQ(clsAppVentasNotaDeCredito::impuestosTildados(&lst), (QList<int>{1, 2}));
    EXPECT_EQ(imp.text(), QStringLiteral("31,68"));
    EXPECT_EQ(form.rsProductos->RecordCount(), 0);
}

TEST_F(NotaCredito, UpdateRecomputesConceptTaxesAndRefusesIssuedNotes)
{
    auto nc = nueva();
    nc->ncvMonto = Currency(200);
    nc->ncvExento = 200;
    nc->ncvTotal = Currency(200);
    const int id = nc->addNotaCredito(2, 1, 0, 1, QStringLiteral("AJUSTE"), true, 1, QString(), Currency(), Currency(),
                                      Currency(), {});
    ASSERT_GT(id, 0);
    clsAppVentasNotaDeCredito u;
    const QString ids = clsAppVentasNotaDeCredito::getTaxIdsXml({1});
    EXPECT_EQ(u.updateNotaCredito(id, QDate(2026, 12, 1), 2, 2, 1, 4, 0, 0, 0, 0, QStringLiteral("AJUSTE 2"), ids), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ncvSubTotal, ':', ncvExento, ':', ncvTotalIva, ':', ncvTotal, ':', ncvConcepto, ':', ncvFecha) "
                                    "FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toString(),
              QStringLiteral("200.0000:0.0000:42.0000:242.0000:AJUSTE 2:2026-12-01"));
    // Unticking every tax makes it exempt again.
    EXPECT_EQ(u.updateNotaCredito(id, QDate(2026, 12, 1), 2, 2, 1, 4, 0, 0, 0, 0, QStringLiteral("AJUSTE 2"),
                                  clsAppVentasNotaDeCredito::getTaxIdsXml({})), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ncvSubTotal, ':', ncvExento, ':', ncvTotal) FROM vel_notacreditoventa "
                                    "WHERE ncvNotaCreditoId = ?"), {id}).toString(),
              QStringLiteral("0.0000:200.0000:200.0000"));

    // A note with products keeps its customer; numbered or printed notes are not changed.
    auto p = nueva();
    credito(*p, 5001, 1, 100);
    const int idp = guardar(*p);
    EXPECT_EQ(u.updateNotaCredito(idp, QDate(2026, 12, 1), 3, 2, 1, 4, 0, 0, 0, 0, QString(), ids), -4);
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET ncvNroFactura = 7 WHERE ncvNotaCreditoId = ?"), {id});
    EXPECT_EQ(u.updateNotaCredito(id, QDate(2026, 12, 1), 2, 2, 1, 4, 0, 0, 0, 0, QString(), ids), -1);
    EXPECT_EQ(u.deleteNotaCredito(id), 0);
    ASSERT_FALSE(mensajes->shown.empty());
    EXPECT_EQ(mensajes->shown.back().text, QStringLiteral("ERROR AL ELIMINAR LA NOTA DE CRÉDITO, LA NOTA DE CRÉDITO POSEE NÚMERO"));
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET ncvNroFactura = NULL, ncvFechaImpresion = NOW() WHERE ncvNotaCreditoId = ?"), {id});
    EXPECT_EQ(u.updateNotaCredito(id, QDate(2026, 12, 1), 2, 2, 1, 4, 0, 0, 0, 0, QString(), ids), -2);
    EXPECT_EQ(u.deleteNotaCredito(id), 0);
    EXPECT_EQ(mensajes->shown.back().text,
              QStringLiteral("ERROR AL ELIMINAR LA NOTA DE CRÉDITO, LA NOTA DE CRÉDITO POSEE FECHA DE IMPRESIÓN"));
}

TEST_F(NotaCredito, AnnulmentRefusals)
{
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (13, 3, 'FISCAL', 2, 1, 1), (14, 4, 'ELECTRONICO', 3, 1, 1)"));
    struct Caso { const char* nombre; const char* cambio; const char* mensaje; };
    const Caso casos[] = {
        {"electronic", "ncvCae = '71234567890123', pvtPuntoVentaId = 14",
         "ERROR AL ANULAR LA NOTA DE CREDITO, NO SE PUEDE ANULAR UNA NOTA DE CRÉDITO ELECTRÓNICA"},
        {"collected", "ncvMontoCancelado = 10", "ERROR AL ANULAR LA NOTA DE CREDITO, LA NOTA DE CREDITO POSEE UN COBRO"},
        {"fiscal printer", "pvtPuntoVentaId = 13",
         "ERROR AL ANULAR LA NOTA DE CREDITO, NO SE PUEDE ANULAR UNA NOTA DE CRÉDITO DE CONTROLADOR FISCAL"},
    };
    for (const Caso& c : casos) {
        auto nc = nueva();
        credito(*nc, 5001, 1, 100);
        const int id = guardar(*nc);
        ASSERT_GT(id, 0);
        exec(QStringLiteral("UPDATE vel_notacreditoventa SET %1 WHERE ncvNotaCreditoId = ?").arg(QLatin1String(c.cambio)), {id});
        mensajes->shown.clear();
        EXPECT_EQ(nc->anular(id), 0) << c.nombre;
        ASSERT_EQ(mensajes->shown.size(), 1u) << c.nombre;
        EXPECT_EQ(mensajes->shown[0].text, QString::fromUtf8(c.mensaje)) << c.nombre;
        EXPECT_EQ(scalar(QStringLiteral("SELECT ncvAnulada FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toInt(), 0);
    }
}

TEST_F(NotaCredito, SearchesNarrowByActionBranchCustomerAndType)
{
    exec(QStringLiteral("INSERT INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Norte')"));
    int ids[3];
    for (int& id : ids) {
        auto nc = nueva();
        credito(*nc, 5001, 1, 100);
        id = guardar(*nc);
    }
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                        "VALUES (9, 3, 'MOSTRADOR', 1, 1, 1)"));
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET ncvNroFactura = 15, pvtPuntoVentaId = 9, ncvFechaImpresion = '2026-12-10 10:00:00' "
                        "WHERE ncvNotaCreditoId = ?"), {ids[0]});
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET sucSucursalId = 2 WHERE ncvNotaCreditoId = ?"), {ids[2]});
    clsAppVentasNotaDeCredito nc;
    QTreeWidget lst;
    nc.IniciaListaFacturas(&lst);
    auto claves = [&] {
        QStringList k;
        for (int i = 0; i < lst.topLevelItemCount(); ++i) k << lst.topLevelItem(i)->data(0, Qt::UserRole).toString();
        return k.join(QLatin1Char(','));
    };
    auto np = [&](std::initializer_list<int> l) {
        QStringList k;
        for (int i : l) k << QStringLiteral("NP-%1").arg(i);
        return k.join(QLatin1Char(','));
    };
    nc.setGrillaBuscarUltimas(0, 10, 4, 0, &lst);
    EXPECT_EQ(claves(), np({ids[2], ids[1], ids[0]}));
    // Named as the invoices are: letter, point of sale and number, or the letter alone while unnumbered.
    EXPECT_EQ(lst.topLevelItem(2)->text(0), QStringLiteral("A 0003-00000015"));
    EXPECT_EQ(lst.topLevelItem(1)->text(0), QStringLiteral("A sin número"));
    EXPECT_EQ(lst.topLevelItem(2)->text(3), QStringLiteral("125,24"));  // 100 + 3.5 charges + 21.74 VAT
    EXPECT_TRUE(lst.topLevelItem(1)->text(2).isEmpty());
    EXPECT_EQ(lst.topLevelItem(1)->text(5), QStringLiteral("Casa Central"));
    nc.setGrillaBuscarUltimas(0, 10, 3, 1, &lst);  // delete: unnumbered notes of branch 1
    EXPECT_EQ(claves(), np({ids[1]}));
    nc.setGrillaBuscarUltimas(3, 10, 4, 0, &lst);  // another customer
    EXPECT_EQ(claves(), QString());
    nc.setGrillaBuscarNroDesdeHasta(2, 10, 20, 6, 0, &lst);
    EXPECT_EQ(claves(), np({ids[0]}));
    nc.setGrillaBuscar(0, QDate(2026, 12, 10), QDate(2026, 12, 10), 4, 0, 0, &lst);  // printing date
    EXPECT_EQ(claves(), np({ids[0]}));
    nc.setGrillaBuscar(0, QDate::currentDate(), QDate::currentDate(), 4, 1, 0, &lst);  // creation date
    EXPECT_EQ(lst.topLevelItemCount(), 3);
    nc.setGrillaBuscarByUser(0, QStringLiteral(" qvt_nc "), 5, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 3);
    nc.tpfTipoFacturaId = 2;
    nc.setGrillaBuscarUltimas(0, 10, 4, 0, &lst);
    EXPECT_EQ(lst.topLevelItemCount(), 0);
    EXPECT_EQ(nc.getTipoNotaCreditoById(ids[0]), 1);
    EXPECT_EQ(nc.getTipoNotaCreditoById(99999), 0);
}

// Two workstations crediting the last units of one invoice line: the second waits for the
// first and is then refused; nothing of it is stored.
TEST_F(NotaCredito, TwoWorkstationsCreditingTheLastUnits)
{
    auto nc = nueva();
    credito(*nc, 5001, 5, 100);
    const QString lineas = nc->getRengXML();
    const QString impuestos = nc->getXMLRenglonesImpuestos();
    const QVariantList args = {2, lineas, impuestos, 1, 1, 1, nc->ncvMonto.toDouble(), nc->ncvExento, nc->dblImpuestos,
                               nc->ncvSubTotal.toDouble(), nc->ncvTotal.toDouble(), nc->ncvCargosFijos.toDouble(),
                               QStringLiteral("A"), 1, QString()};
    auto abrir = [](Connection& c) {
        TestDb::setConnectionSettings(QStringLiteral("qvt_nc"), QStringLiteral("clave"));
        c.open(ConnectionSettings());
        c.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
    };
    auto guardarPor = [&](Connection& c) { return c.callRecordset(QStringLiteral("addVentaNotaCredito"), args).at(0, 0).toInt(); };
    Connection a, b;
    abrir(a);
    abrir(b);
    ASSERT_GT(guardarPor(a), 0);  // 5 of 10 credited; 5 left

    a.executeStatement(QStringLiteral("START TRANSACTION"));
    const int primero = guardarPor(a);
    ASSERT_GT(primero, 0);
    std::atomic<bool> listo{false};
    int segundo = 0;
    std::thread otro([&] {
        segundo = guardarPor(b);
        listo = true;
    });
    QThread::msleep(400);
    EXPECT_FALSE(listo.load()) << "the second workstation did not wait for the invoice line";
    a.executeStatement(QStringLiteral("COMMIT"));
    otro.join();
    EXPECT_EQ(segundo, -5);
    EXPECT_EQ(notas(), 2);
    EXPECT_EQ(stock(10), 10);
}

// A conflict the save meets while it writes the note's lines is not a refusal of the note: it
// reaches the data layer as the server's conflict, which calls the save again. Two ways the ten
// workstations' day met one: a lock wait on a row the lines need (1205), and a deadlock lost
// while waiting for the lines table's auto-increment lock, which the server answers 1467. Both
// used to come back as -6 ("a line that does not exist").
class NotaCreditoConflicto : public NotaCredito {
protected:
    void SetUp() override
    {
        NotaCredito::SetUp();
        auto nc = nueva();
        credito(*nc, 5001, 5, 100);
        // The note's own header: the server refuses one that does not add up.
        args = {2, nc->getRengXML(), nc->getXMLRenglonesImpuestos(), 1, 1, 1, nc->ncvMonto.toDouble(), nc->ncvExento,
                nc->dblImpuestos, nc->ncvSubTotal.toDouble(), nc->ncvTotal.toDouble(), nc->ncvCargosFijos.toDouble(),
                QStringLiteral("A"), 1, QString()};
        TestDb::setConnectionSettings(QStringLiteral("qvt_nc"), QStringLiteral("clave"));
        puesto.open(ConnectionSettings());
        puesto.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        TestDb::openAdmin(otro);
    }
    int guardar() { return puesto.callRecordset(QStringLiteral("addVentaNotaCredito"), args).at(0, 0).toInt(); }

    QVariantList args;
    Connection puesto, otro;
};

TEST_F(NotaCreditoConflicto, ALockWaitOnTheLinesIsRunAgainOrThrownNeverARefusal)
{
    // Another session holds the credited product's row: the lines' insert waits on it (1 s here).
    otro.executeStatement(QStringLiteral("START TRANSACTION"));
    otro.executeStatement(QStringLiteral("SELECT prdProductoId FROM vel_productos WHERE prdProductoId = 10 FOR UPDATE"));
    try {
        const int r = guardar();
        ADD_FAILURE() << "a lock wait answered " << r;
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), 1205) << e.text().toStdString();
    }
    EXPECT_EQ(notas(), 0);

    // Released once the data layer tries again: the note is stored once.
    const long long antes = conflictRetries();
    int r = 0;
    std::thread t([&] { r = guardar(); });
    for (int i = 0; i < 500 && conflictRetries() == antes; ++i) QThread::msleep(20);
    otro.executeStatement(QStringLiteral("COMMIT"));
    t.join();
    EXPECT_GT(r, 0);
    EXPECT_GT(conflictRetries(), antes);
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(stock(10), 5);
}

TEST_F(NotaCreditoConflicto, ADeadlockOnTheLinesAutoIncrementLockIsRunAgain)
{
    puesto.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
    Connection tercero;
    TestDb::openAdmin(tercero);
    exec(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvNotaCreditoId, ncvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId) "
                        "VALUES (900, CURDATE(), 3, 1, 1)"));
    // A third session holds the customer's row, so the note stops at its header, its invoice line
    // already locked.
    tercero.executeStatement(QStringLiteral("START TRANSACTION"));
    tercero.executeStatement(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliClienteId = 2 FOR UPDATE"));
    // Another session with much written (the deadlock's survivor) then inserts note lines in bulk
    // and waits on that invoice line, holding the lines table's auto-increment lock.
    otro.executeStatement(QStringLiteral("START TRANSACTION"));
    otro.executeStatement(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId) "
                                         "WITH RECURSIVE s (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 300) "
                                         "SELECT CURDATE(), 3, 1, 1 FROM s"));
    const long long antes = conflictRetries();
    int r = 0;
    std::thread nota([&] { r = guardar(); });
    TestDb::waitForStatement(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, ncvVendedorId"));
    int perdio = 0;
    std::thread lineas([&] {
        try {
            otro.executeStatement(QStringLiteral("INSERT INTO vel_renglonnotacredito (ncvNotaCreditoId, rfvRenglonFacVentaId, "
                                                 "prdProductoId, rnvCantidad) SELECT 900, rfvRenglonFacVentaId, prdProductoId, 1 "
                                                 "FROM vel_renglonfacventa WHERE rfvRenglonFacVentaId IN (5001, 5002) "
                                                 "ORDER BY rfvRenglonFacVentaId DESC"));
        } catch (const DbError& e) {
            perdio = e.number();
        }
    });
    TestDb::waitForStatement(QStringLiteral("INSERT INTO vel_renglonnotacredito (ncvNotaCreditoId, rfvRenglonFacVentaId, prdProductoId, rnvCantidad)"));
    // The note goes on, waits for the auto-increment lock and closes the cycle: it is the victim.
    tercero.executeStatement(QStringLiteral("COMMIT"));
    lineas.join();
    QThread::msleep(200);
    otro.executeStatement(QStringLiteral("ROLLBACK"));
    nota.join();
    ASSERT_EQ(perdio, 0) << "the other session lost the deadlock: the note was not its victim";
    EXPECT_GT(r, 0) << "the deadlock answered " << r;
    EXPECT_GT(conflictRetries(), antes);
    EXPECT_EQ(notas(), 2);  // this one and the fixture's header 900
    EXPECT_EQ(stock(10), 5);
}

TEST_F(NotaCredito, ReportsOpenForAStoredNote)
{
    auto nc = nueva();
    credito(*nc, 5001, 3, 100);
    credito(*nc, 5003, 4, 50);
    const int id = guardar(*nc);
    ASSERT_GT(id, 0);
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET ncvCae = '71234567890123', ncvFechaVto = CURDATE() WHERE ncvNotaCreditoId = ?"), {id});
    const qvtest::ShippedReports shipped;
    const QString barcode = QStringLiteral("2011111111203000271234567890123202612310");
    const QString qr = QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=eyJ2ZXIiOjF9");
    for (const char* f : {"rptVentasNotaCredito.rpt", "rptVentasNotaCreditoB.rpt", "rptVentasNotaCreditoX.rpt",
                          "rptVentasNotaCreditoElectronicaA.rpt", "rptVentasNotaCreditoElectronicaB.rpt"})
        qvtest::expectReportOpens(QString::fromLatin1(f),
                                  {{QStringLiteral("intPedidoId"), id}, {QStringLiteral("barcode"), barcode},
                                   {QStringLiteral("qr"), qr}},
                                  QString(), 2);
}

} // namespace nctest
