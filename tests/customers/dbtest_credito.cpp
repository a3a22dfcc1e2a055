// What a sales document asks of its customer, against the server: the header, the account
// figures, the credit check with its verdicts and motives, and the product lookups.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

// Test rows are written through the administrator's connection, while the object under test works
// under the login set in SetUp.
Connection& adm() { return TestDb::admin(); }

// A customer in a state, with a limit and a term; returns its id.
int cliente(const QString& nombre, int estado, const QString& limite, int plazo)
{
    // Only the name, state, limit and term vary; the other values are fixed, and the header test
    // expects exactly these. The limit is passed as text, so an amount such as 1500.25 never goes
    // through binary floating point.
    adm().query(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                               "traTransporteId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima, cliPlazoDias, "
                               "cliBonif, cliCuit, cliTelefono, cliDireccion, perPercepcionId) "
                               "VALUES (?, 1, 80, 1, 1, 1, ?, ?, ?, 7.5, '30-71234567-1', '341-555', 'Mitre 10', 2)"),
                {nombre, estado, limite, plazo});
    // The id is looked up by name, so each name may be used only once in the suite.
    return TestDb::scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = ?"), {nombre}).toInt();
}

// An invoice of the customer dated `dias` days ago with one instalment of `monto`, `pagado` paid.
void factura(int cli, int dias, const QString& monto, const QString& pagado = QStringLiteral("0"), int estado = 0,
             int anulada = 0)
{
    // Only the invoice date is moved back; the instalment below always falls due today. The age of
    // a debt is therefore seen to come from the invoice and not from the due date.
    adm().query(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                               "fvtTotal, fvsFacturaVentaEstadoId, fvtAnulada) "
                               "VALUES (?, CURDATE() - INTERVAL ? DAY, 1, 1, ?, ?, ?)"),
                {cli, dias, monto, estado, anulada});
    // LAST_INSERT_ID() belongs to the connection, so this must run on the same one as the invoice
    // insert, with no other insert between them. Otherwise the instalment would be attached to a
    // different record.
    adm().query(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvFechaVto, cuvMonto, cuvPagado) "
                               "VALUES (LAST_INSERT_ID(), CURDATE(), ?, ?)"),
                {monto, pagado});
}

class Credito : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_cre_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_cre_admin"), QStringLiteral("clave"));
        // With this setting off, the limit and overdue rules do not apply, so the credit tests
        // need it on unless a case says otherwise.
        SessionSettings().BOOL_AUTORIZACION = true;
        SessionSettings().CANT_DECIMALES = 2;
    }
    // The settings outlive the fixture, and one test changes this value inside its loop, so it is
    // switched off again whatever that test left behind.
    void TearDown() override { SessionSettings().BOOL_AUTORIZACION = false; }
};

TEST_F(Credito, LoadFillsTheHeaderFromTheRecordItsStateAndItsLetters)
{
    const int id = cliente(QStringLiteral("Header SA"), 2, QStringLiteral("1500.25"), 30);
    adm().query(QStringLiteral("INSERT INTO vel_proveedores (proNombre) VALUES ('Prov Acuerdo')"));
    // The agreement runs from yesterday to tomorrow, which keeps it in force even if the date
    // changes during the run.
    adm().query(QStringLiteral("INSERT INTO vel_acuerdomarco (proProveedorId, acuDesc, acuFechaInicio, acuFechaFin) "
                               "SELECT proProveedorId, 'vigente', CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 1 DAY "
                               "FROM vel_proveedores WHERE proNombre = 'Prov Acuerdo'"));
    // The highest id is the agreement just inserted. Linking it to the customer is what makes the
    // agreement flag 1 after the load.
    adm().query(QStringLiteral("INSERT INTO vel_acuerdomarcocliente (acuAcuerdoId, cliClienteId) SELECT MAX(acuAcuerdoId), ? "
                               "FROM vel_acuerdomarco"), {id});
    adm().query(QStringLiteral("UPDATE vel_identcomprador SET icoLetraImpFiscal = 'C' WHERE icoIndentConpradorId = 80"));

    clsAppClientesClientes c;
    c.load(id);
    EXPECT_EQ(c.cliClienteId, id);
    EXPECT_EQ(c.cliNombre, QStringLiteral("Header SA"));
    EXPECT_EQ(c.cliCuit, QStringLiteral("30-71234567-1"));
    EXPECT_EQ(c.venVendedorId, 1);
    EXPECT_EQ(c.civCondIvaId, 1);
    EXPECT_EQ(c.cliIndentConpradorId, 80);
    EXPECT_EQ(c.cliDeudaMaxima, Currency::fromString(QStringLiteral("1500.25")));
    EXPECT_EQ(c.cliBonif, Currency::fromString(QStringLiteral("7.5")));
    // The state is loaded together with what it implies: state 2 enables the account and supplies
    // its description.
    EXPECT_EQ(c.cesClienteEstadoId, 2);
    EXPECT_EQ(c.casHabilitaCueta, 1);
    EXPECT_EQ(c.cesDescrip, QStringLiteral("CUENTA CORRIENTE AUTORIZADA"));
    EXPECT_EQ(c.vTieneAcuerdoMarcos, 1);
    EXPECT_EQ(c.perDescrip, QStringLiteral("INGRESOS BRUTOS"));
    EXPECT_EQ(c.cliPlazoDias, 30);
    EXPECT_EQ(c.civLetraImpFiscal, QStringLiteral("I"));
    EXPECT_EQ(c.icoLetraImpFiscal, QStringLiteral("C"));
    EXPECT_EQ(c.getListaByCliente(id), 1);
}

TEST_F(Credito, NullColumnsTakeTheirDefaultsAndAMissingCustomerClearsEveryField)
{
    const int lleno = cliente(QStringLiteral("Lleno SA"), 2, QStringLiteral("900"), 45);
    // Only the name and the state are given, so the load has to cope with columns that hold no
    // value.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_clientes (cliNombre, cesClienteEstadoId) VALUES ('Nulos SA', 2)"));
    const int nulos = TestDb::scalar(QStringLiteral("SELECT cliClienteId FROM vel_clientes WHERE cliNombre = 'Nulos SA'")).toInt();

    clsAppClientesClientes c;
    c.load(lleno);
    // The same object is loaded twice on purpose: a field that the second load failed to set would
    // still show the first customer's value.
    c.load(nulos);
    EXPECT_EQ(c.venVendedorId, 2);
    // A null document number becomes the text "0", whereas a null telephone or address becomes an
    // empty text.
    EXPECT_EQ(c.cliCuit, QStringLiteral("0"));
    EXPECT_TRUE(c.cliTelefono.isEmpty());
    EXPECT_TRUE(c.cliDireccion.isEmpty());
    EXPECT_EQ(c.perDescrip, QStringLiteral("INGRESOS BRUTOS")); // a null regime keeps the earlier text
    EXPECT_EQ(c.getListaByCliente(nulos), 0);

    // Under "Sin Cliente" nothing of the previous customer survives: its limit and state would
    // otherwise let a sale through on credit.
    c.load(lleno);
    // No customer has this id. The load must then reset the fields and not merely set the
    // placeholder name.
    c.load(999999);
    EXPECT_EQ(c.cliClienteId, 0);
    EXPECT_EQ(c.cliNombre, QStringLiteral("Sin Cliente"));
    EXPECT_TRUE(c.cliDeudaMaxima.isZero());
    EXPECT_EQ(c.casHabilitaCueta, 0);
    EXPECT_EQ(c.cesClienteEstadoId, 0);
    EXPECT_EQ(c.cliPlazoDias, 0);
    EXPECT_TRUE(c.cesDescrip.isEmpty());
    EXPECT_TRUE(c.perDescrip.isEmpty());
    EXPECT_TRUE(c.civLetraImpFiscal.isEmpty());
    QString m;
    int motivo = 0;
    Currency cred;
    // An id of 0 makes the check use the customer already loaded. Here the fields have just been
    // cleared, so the sale is refused.
    EXPECT_FALSE(c.validarClienteHabilitado(m, motivo, 0, cred));
}

TEST_F(Credito, AccountFigures)
{
    const int id = cliente(QStringLiteral("Cifras SA"), 2, QStringLiteral("1000"), 30);
    factura(id, 10, QStringLiteral("300"), QStringLiteral("100"));      // owes 200 from 10 days ago
    factura(id, 40, QStringLiteral("50"));                              // owes 50 from 40 days ago
    factura(id, 90, QStringLiteral("80"), QStringLiteral("80"));        // paid: no debt, no date
    factura(id, 100, QStringLiteral("999"), QStringLiteral("0"), 1);    // held by the credit control
    factura(id, 100, QStringLiteral("999"), QStringLiteral("0"), 0, 1); // annulled
    // The first receipt has 70 - 20 = 50 left to use and the second has 5. Asking with type 1 must
    // give 50 and not 55, and type 3 gives 0.
    adm().query(QStringLiteral("INSERT INTO vel_recibo (recFecha, cliClienteId, tpfTipoFacturaId, recMonto, recMontoCancelado, "
                               "sucSucursalId) VALUES (CURDATE(), ?, 1, 70, 20, 1), (CURDATE(), ?, 2, 5, 0, 1)"),
                {id, id});

    clsAppClientesClientes c;
    // The debt is (300 - 100) + 50 = 250. Including the held and the annulled invoice would make
    // it 2248.
    EXPECT_EQ(c.getDeudaTotal(id), Currency(250));
    // The date is that of the oldest invoice with something still owing, so the paid one from 90
    // days ago is passed over.
    EXPECT_EQ(c.getFechaDeuda(id), QDate::currentDate().addDays(-40));
    EXPECT_EQ(c.getSaldoAFavorTotal(id, 1), Currency(50));
    EXPECT_EQ(c.getSaldoAFavorTotal(id, 3), Currency(0));
    EXPECT_EQ(c.getBonif(id).toString().toDouble(), 7.5);

    // Nothing owed: no debt, and a date that is never overdue; an unknown customer has no discount.
    EXPECT_EQ(c.getDeudaTotal(999999), Currency(0));
    EXPECT_EQ(c.getFechaDeuda(999999), QDate::currentDate());
    // An unknown customer gives an invalid variant, which a caller can tell apart from a real
    // discount of 0.
    EXPECT_FALSE(c.getBonif(999999).isValid());
    QString d = QStringLiteral("antes");
    // State 77 does not exist: the result is 0 and the description argument keeps its earlier
    // text, so a caller must not take it for a fresh one.
    EXPECT_EQ(c.getCuentaAutorizada(77, d), 0);
    EXPECT_EQ(d, QStringLiteral("antes"));
}

// The credit check, rule by rule. Term 30 days; the debt's invoice is dated `dias` days ago.
TEST_F(Credito, CreditCheckVerdicts)
{
    // Each case gives the state, limit, debt, age and setting, followed by the verdict, message,
    // motive and remaining credit. A motive still at 99 afterwards shows that an accepted sale
    // leaves it alone.
    struct Caso {
        const char* nombre;
        int estado;
        const char* limite;
        const char* deuda; // empty: no debt
        int dias;
        bool autorizacion;
        bool esperado;
        const char* mensaje;
        int motivo; // the motive passed in is 99
        const char* credito;
    };
    // Both limits are inclusive: 500 owed against 500 passes and 500.01 fails with -0.01 left; a
    // debt of 30 days passes and one of 31 fails, still reporting 500 - 100 = 400. A zero limit
    // skips both rules and accepts with the cash-only message. With the setting off, a debt of 900
    // also passes, and the credit is 0 rather than -400. States 1, 3 and 4 are refused even
    // without debt, state 3 with the setting off too.
    const Caso casos[] = {
        {"igual al límite", 2, "500", "500", 30, true, true, "", 99, "0"},
        {"un centavo más", 2, "500", "500.01", 5, true, false, "LÍMITE DE CRÉDITO SUPERADO", 2, "-0.01"},
        {"deuda en el plazo justo", 2, "500", "100", 30, true, true, "", 99, "400"},
        {"deuda un día vencida", 2, "500", "100", 31, true, false, "EL CLIENTE POSEE DEUDAS VENCIDAS", 3, "400"},
        {"límite cero con deuda", 2, "0", "800", 60, true, true, "VENTA SOLO CONTADO", 99, "0"},
        {"sin control de autorización", 2, "500", "900", 60, false, true, "", 99, "0"},
        {"suspendida pasa por las reglas", 5, "500", "", 0, true, true, "", 99, "500"},
        {"pendiente de autorizar", 1, "500", "", 0, true, false, "PENDIENTE DE AUTORIZAR", 1, "0"},
        {"rechazada", 4, "500", "", 0, true, false, "RECHAZADA", 1, "0"},
        {"solo contado", 3, "500", "", 0, false, false, "SOLO CONTADO", 4, "0"},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The running number keeps the customer names distinct, as the lookup by name requires.
        const int id = cliente(QStringLiteral("Caso %1").arg(++n), k.estado, QString::fromLatin1(k.limite), 30);
        if (*k.deuda) factura(id, k.dias, QString::fromLatin1(k.deuda));
        // The setting is assigned in every case, so none inherits the value of the one before.
        SessionSettings().BOOL_AUTORIZACION = k.autorizacion;
        clsAppClientesClientes c;
        QString mensaje;
        int motivo = 99;
        // No case expects 12345, so a match proves that the credit was written, including where
        // the answer is 0.
        Currency credito = Currency(12345);
        // Nothing is loaded beforehand: given a real id, the check fetches the customer itself.
        EXPECT_EQ(c.validarClienteHabilitado(mensaje, motivo, id, credito), k.esperado);
        EXPECT_EQ(mensaje, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(motivo, k.motivo);
        EXPECT_EQ(credito, Currency::fromString(QString::fromLatin1(k.credito)));
    }
}

TEST_F(Credito, AnUnknownStateIsCashOnlyAndLeavesTheMotive)
{
    // State 9 has no rule of its own in the check. With the account disabled the sale is refused,
    // and the message is the state's own description.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_clienteestado (cesClienteEstadoId, cesDescrip, cesHabilitaCuenta) "
                                          "VALUES (9, 'BLOQUEADA', 0)"));
    const int id = cliente(QStringLiteral("Bloqueada SA"), 9, QStringLiteral("500"), 30);
    clsAppClientesClientes c;
    c.load(id);
    QString mensaje;
    int motivo = 0;
    Currency credito;
    EXPECT_FALSE(c.validarClienteHabilitado(mensaje, motivo, 0, credito));
    EXPECT_EQ(mensaje, QStringLiteral("BLOQUEADA"));
    // The motive keeps the 0 passed in, so callers cannot rely on a refusal to set it.
    EXPECT_EQ(motivo, 0);
}

TEST_F(Credito, StockAndPriceWithTaxes)
{
    adm().executeStatement(QStringLiteral("INSERT INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Rosario')"));
    adm().executeStatement(QStringLiteral("INSERT INTO vel_depositos (depDepositoId, depNombre, sucSucursalId) VALUES "
                                          "(2, 'Rosario A', 2), (3, 'Rosario B', 2)"));
    // This tax is not VAT and is added to the product's own rate: 21 + 4 gives the factor 1.25.
    // Applying one tax on top of the other would give 1.2584, and 12.95 instead of 12.86.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_impuestos (impImpuestoId, impDesc, impAlicuota, impEsIva) "
                                          "VALUES (50, 'Impuesto interno', 4, 0)"));
    // The second product has no VAT rate, no other tax and no stock, so it covers the fallbacks:
    // its price is only rounded, from 12.3456 to 12.35, and its stock is 0.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) "
                                          "VALUES (7001, 'TS', 1, 'Producto con stock', 1), (7002, 'TS', 2, 'Sin nada', NULL)"));
    adm().executeStatement(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (7001, 50)"));
    // Deposits 2 and 3 belong to branch 2. The totals are 10 + 2.5 + 4 = 16.5 for the product, 2.5
    // + 4 = 6.5 for the branch and 2.5 for deposit 2 alone.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES "
                                          "(7001, 1, 10), (7001, 2, 2.5), (7001, 3, 4)"));
    clsAppClientesClientes c;
    EXPECT_EQ(c.getStockByProdID(7001), Currency::fromString(QStringLiteral("16.5")));
    EXPECT_EQ(c.getStockByProdIdDepId(7001, 2), Currency::fromString(QStringLiteral("2.5")));
    EXPECT_EQ(c.getStockByProdIDSucID(7001, 2), Currency::fromString(QStringLiteral("6.5")));
    EXPECT_EQ(c.getStockByProdIdDepId(7002, 1), Currency(0));
    EXPECT_EQ(c.getStockByProdID(7002), Currency(0));
    // 10.2879 * 1.25 = 12.859875: two decimals.
    EXPECT_EQ(c.getImpuestoProductoById(7001, Currency::fromString(QStringLiteral("10.2879"))),
              Currency::fromString(QStringLiteral("12.86")));
    EXPECT_EQ(c.getImpuestoProductoById(7002, Currency::fromString(QStringLiteral("12.3456"))),
              Currency::fromString(QStringLiteral("12.35")));
    EXPECT_TRUE(c.getLetraImpFiscal(999).isEmpty());
}

} // namespace

namespace {

TEST_F(Credito, PricesByListAgreementAndOffer)
{
    // A rate of 1.5 makes a conversion visible: a price that comes back unchanged was not
    // converted.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_monedas (monMonedasId, monDescrip, monCotiza) VALUES (20, 'Dólar prueba', 1.5)"));
    // The second product has no currency, so its rate must be 1, the same as for a product that
    // does not exist. A rate of 0 would wipe out any price multiplied by it.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, monMonedasId) "
                                          "VALUES (7101, 'PR', 1, 'Cable', 20), (7102, 'PR', 2, 'Llave', NULL)"));
    adm().executeStatement(QStringLiteral("INSERT INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (31, 'LISTA PRUEBA')"));
    // Only the first product is in the list, so the second has a list price of 0. The commission
    // is rounded from 12.3457 to 12.35, while the price comes back as 120.5, not multiplied by the
    // rate.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, crpComision) "
                                          "VALUES (31, 7101, 120.5, 12.3457)"));
    adm().executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre) VALUES (71, 'Prov Precios')"));
    adm().executeStatement(QStringLiteral("INSERT INTO vel_acuerdomarco (acuAcuerdoId, proProveedorId, acuDesc, acuFechaInicio, acuFechaFin) "
                                          "VALUES (61, 71, 'Acuerdo', CURDATE(), CURDATE())"));
    // The sale price is returned as stored, with the currency and its rate beside it, but the cost
    // is already converted. Multiplying the cost by the rate again would count it twice.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_acuerdomarcorenglon (acuAcuerdoId, prdProductoId, amrMonedaId, amrPrecioVenta, "
                                          "amrPrecioCompra) VALUES (61, 7101, 20, 99.9, 10.333)"));
    adm().executeStatement(QStringLiteral("INSERT INTO vel_ofertas (ofeOfertaId, ofeTitulo, ofeFechaDesde, ofeFechaHasta) VALUES "
                                          "(81, 'Vigente', CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 1 DAY), "
                                          "(82, 'Vencida', CURDATE() - INTERVAL 9 DAY, CURDATE() - INTERVAL 1 DAY)"));
    adm().executeStatement(QStringLiteral("INSERT INTO vel_ofertaproducto (ofpOfertaProductoId, ofeOfertaId, prdProductoId, ofpPrecio) "
                                          "VALUES (91, 81, 7101, 88.25), (92, 82, 7102, 1)"));
    // Seller 1 is linked to both offers, so the expired one can only be left out because of its
    // dates.
    adm().executeStatement(QStringLiteral("INSERT INTO vel_ofertavendedor (ofeOfertaId, venVendedorId) VALUES (81, 1), (82, 1)"));

    clsAppClientesClientes c;
    EXPECT_EQ(c.getPreciosByLista(7101, 31), Currency::fromString(QStringLiteral("120.5")));
    EXPECT_EQ(c.getPreciosByLista(7102, 31), Currency(0));
    EXPECT_EQ(c.getComisionByLista(7101, 31), Currency::fromString(QStringLiteral("12.35")));
    EXPECT_EQ(c.getCotizByProdId(7101), Currency::fromString(QStringLiteral("1.5")));
    EXPECT_EQ(c.getCotizByProdId(7102), Currency(1));
    EXPECT_EQ(c.getCotizByProdId(999999), Currency(1));

    Currency precio, cotiza, costo;
    // The starting values of -1 let a written 0 be told apart from an argument that was not
    // touched.
    int moneda = -1, renglon = -1;
    c.getPreciosByAcuerdo(7101, 61, precio, moneda, cotiza, renglon, costo);
    EXPECT_EQ(precio, Currency::fromString(QStringLiteral("99.9")));
    EXPECT_EQ(moneda, 20);
    EXPECT_EQ(cotiza, Currency::fromString(QStringLiteral("1.5")));
    EXPECT_GT(renglon, 0);
    EXPECT_EQ(costo, Currency::fromString(QStringLiteral("15.50"))); // 1.5 * 10.333 = 15.4995
    // The variables still hold the first product's figures. A product outside the agreement must
    // set all five to zero, or the earlier price would be applied to it.
    c.getPreciosByAcuerdo(7102, 61, precio, moneda, cotiza, renglon, costo);
    EXPECT_TRUE(precio.isZero() && moneda == 0 && cotiza.isZero() && renglon == 0 && costo.isZero());

    // The list starts with a stale 555 to show that loading replaces the contents and does not
    // append. Element 0 is a filler that stays 0, so real products begin at index 1.
    std::vector<int> ofertas{0, 555};
    c.loadOfertas(1, ofertas);
    EXPECT_EQ(ofertas, (std::vector<int>{0, 7101})); // the expired offer is not there
    EXPECT_TRUE(c.existeOfertaByProdId(7101, ofertas));
    EXPECT_FALSE(c.existeOfertaByProdId(7102, ofertas));
    // Seller 2 has no offers, so 7101 from the previous load must disappear and only the filler
    // remains.
    c.loadOfertas(2, ofertas);
    EXPECT_EQ(ofertas, (std::vector<int>{0}));
    int oferta = -1, linea = -1;
    c.getOfertaByVendIdProdId(1, 7101, precio, oferta, linea);
    EXPECT_EQ(precio, Currency::fromString(QStringLiteral("88.25")));
    EXPECT_EQ(oferta, 81);
    EXPECT_EQ(linea, 91);
    // The expired offer has a price of 1 for this seller. The result must be zeros and not that
    // price, nor the values left by the previous call.
    c.getOfertaByVendIdProdId(1, 7102, precio, oferta, linea);
    EXPECT_TRUE(precio.isZero() && oferta == 0 && linea == 0);
}

} // namespace
