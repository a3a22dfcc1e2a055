// Delivery notes to be invoiced against the server: the note object's pricing (taxes, list
// change, back-computation), its lines text, storage with stock, the invoicing worksheet with
// fixed charges, the invoice per type, partial invoicing, the guards against invoicing twice and
// against changing an invoiced note, rights, and the invoicing benchmark.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/deliverynotes/clsAppVentasRemitoFacturar.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>
#include <chrono>
#include <set>
#include <thread>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
Currency C(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
Currency curSql(const QString& sql, const QVariantList& a = {}) { return CCur(scalar(sql, a)); }

constexpr int kClienteA = 60; // registered VAT payer: types 1 (A) and 4 (X)
constexpr int kClienteB = 61; // final consumer: types 2 (B) and 4 (X)

Currency stock(int prod) { return curSql(QStringLiteral("SELECT IFNULL(SUM(stoCantidad), 0) FROM vel_stock WHERE prdProductoId = ? AND depDepositoId = 1"), {prod}); }

// A note of the customer: (product, quantity, unit price net of discounts), priced as the entry
// window prices a line with discount and bonus 0.
int nota(clsAppVentasRemitoFacturar& o, int cliente, int tipo, const std::vector<std::tuple<int, double, const char*>>& lineas)
{
    o.IniciaGrillaProductos(nullptr);
    for (const auto& [prod, cant, precio] : lineas) {
        const Currency p = C(precio);
        const Currency sub = p * Currency::fromDouble(cant);
        // Priced with the taxes of the type the note is priced with, as its window prices it.
        const int t = clsAppVentasRemitoFacturar::tipoDeImpuestos(tipo);
        o.addProducto(prod, QStringLiteral("ZZ%1").arg(prod), p, {}, {}, {}, p, roundAmount(o.getPrecioConImpProducto(t, prod, p), 2), {},
                      cant, sub, roundAmount(o.getPrecioConImpProducto(t, prod, sub), 2), 0);
    }
    return o.addRemitoFacturar(1, cliente, QDate(2026, 12, 10), {}, 2, QStringLiteral("nota"), 1, 0, QString(), 0, 1, 1, tipo);
}

struct Hoja {
    QListWidget notas, cargos;
    QTreeWidget cuotas;
    clsAppVentasRemitoFacturar o;
    QString letra;
    Hoja() { notas.setSelectionMode(QAbstractItemView::MultiSelection); }
    void cargar(int cliente, int tipo, std::initializer_list<int> ids)
    {
        for (int id : ids) {
            auto* it = new QListWidgetItem(QString::number(id), &notas);
            it->setData(Qt::UserRole, id);
            it->setSelected(true);
        }
        o.IniciaGrillaProductosPrevia(nullptr);
        o.IniciaGrillaTotales(nullptr);
        letra = o.IniciaGrillaProductosFacturar(nullptr, cliente, &cargos, tipo);
        o.setPedido(cliente, &notas, tipo);
        o.refrescarTotales(&cargos, cliente);
    }
    int facturar(int cliente, int tipo)
    {
        QString otros = o.getXMLOtrosCargos(&cargos);
        return o.addRemito(cliente, QDate(2026, 12, 15), {}, 1, 2, 0, {}, 1, otros, QStringLiteral("de remitos"), 5, 1, tipo, letra,
                           &cuotas, &cargos);
    }
    Currency cell(int row, const QString& f) const { return Currency::fromVariant(o.rsProductos->at(row, o.rsProductos->fieldIndex(f))); }
    void setCell(int row, const QString& f, Currency v) { o.rsProductos->setAt(row, o.rsProductos->fieldIndex(f), QVariant::fromValue(v)); }
};

class RemitosFacturar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_rf_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        exec(QStringLiteral("INSERT INTO vel_roles (rolNombre) VALUES ('SoloFacturar')"));
        exec(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) SELECT m.menMenuId, r.rolRolId FROM vel_menu m, vel_roles r "
                            "WHERE m.menNombreCodigo = 'mnVentasRemitoAFacturarFacturar' AND r.rolNombre = 'SoloFacturar'"));
        TestDb::createLogin(QStringLiteral("qvt_rf_fact"), QStringLiteral("clave"), {QStringLiteral("SoloFacturar")});
        for (auto [id, cond] : {std::pair{kClienteA, 1}, std::pair{kClienteB, 4}})
            exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                                "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDireccion) "
                                "VALUES (?, ?, ?, 80, 1, 1, 2, 1, 1, 2, 'MITRE 10')"),
                 {id, QStringLiteral("CLIENTE %1 <&>").arg(id), cond});
        exec(QStringLiteral("INSERT INTO vel_catalogo (cloCatalogoId, cloNombre) VALUES (2, 'LISTA 2')"));
        exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES "
                            "(1, 1, 100, 30), (1, 2, 50, 40), (2, 1, 200, 20), (2, 2, 80, 25)"));
        exec(QStringLiteral("UPDATE vel_productos SET prdPrecioCompraConDto = 60 WHERE prdProductoId IN (1, 2)"));
        exec(QStringLiteral("INSERT INTO vel_cargosfijos (carCagoFijoId, carDescripcion) VALUES (1, 'FLETE'), (2, 'SEGURO')"));
        exec(QStringLiteral("INSERT INTO vel_clientecargosfijos (cliClienteId, carCagoFijoId, cliAlicuota) VALUES (?, 1, 3), (?, 2, 2)"),
             {kClienteA, kClienteA});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_rf_admin"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MinimumProfit = Currency();
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (1, 1, 1000), (2, 1, 1000) "
                            "ON DUPLICATE KEY UPDATE stoCantidad = VALUES(stoCantidad)"));
    }
    qvtest::MessageRecorder messages;
};

} // namespace

TEST_F(RemitosFacturar, PricesWithAndWithoutTaxesForTwoRates)
{
    clsAppVentasRemitoFacturar o;
    // Product 1 carries 21 %, product 2 10.5 %; the reverse undoes the same rows.
    struct Caso { int prod; const char* neto; const char* bruto; } casos[] = {{1, "100", "121"}, {2, "100", "110.5"}, {1, "81", "98.01"}};
    for (const auto& c : casos) {
        EXPECT_EQ(o.getPrecioConImpProducto(1, c.prod, C(c.neto)), C(c.bruto)) << c.prod;
        EXPECT_EQ(o.getPrecioCostoProducto(1, c.prod, C(c.bruto)), C(c.neto)) << c.prod;
    }
}

TEST_F(RemitosFacturar, ListChangeRepricesLinesAndRebuildsTotals)
{
    clsAppVentasRemitoFacturar o;
    o.IniciaGrillaProductos(nullptr);
    o.addProducto(1, QStringLiteral("ZZ1"), C("100"), C("10"), C("5"), C("3"), C("88.07"), C("106.56"), {}, 2, C("176.14"), C("213.13"), 0);
    o.addProducto(2, QStringLiteral("ZZ2"), C("50"), {}, {}, {}, C("50"), C("55.25"), {}, 1, C("50"), C("55.25"), 0, 0, C("40"), C("40"));
    EXPECT_EQ(o.dblPorcRent, C("20"));
    o.cambiarLista(2);
    const Recordset& rs = *o.rsProductos;
    auto v = [&](int r, const char* f) { return rs.at(r, rs.fieldIndex(QLatin1String(f))); };
    EXPECT_EQ(CCur(v(0, "Precio U")), C("200"));
    // The new price takes the discount and the bonus: 200 less 10 % is 180, less 5 % is 171; the
    // surcharge no longer applies and is shown as 0, so the line's percentages give its price.
    EXPECT_EQ(CCur(v(0, "PU C/Dto.")), C("171"));
    EXPECT_EQ(CCur(v(0, "Rec.")), C("0"));
    EXPECT_EQ(v(0, "Sub. Total").toString(), QStringLiteral("342,00"));
    EXPECT_EQ(CCur(v(0, "TOTAL")), C("413.82"));
    EXPECT_EQ(o.odvSubTotal, C("422"));
    EXPECT_EQ(o.odvMonto, C("413.82") + C("88.4"));
    EXPECT_EQ(o.dblMontoCompra, C("180"));             // 3 units at cost 60
    EXPECT_EQ(o.dblPorcRent, C("22.5"));               // list markups 20 and 25
    // The two-decimal text of the list change is sent as written; other values with their decimals.
    const QString xml = o.getRenglonesToXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("SubTotal=\"342.00\""))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("Cantidad=\"2\" PrecioU=\"200\" PUCImp=\"206.91\""))) << qPrintable(xml);
}

TEST_F(RemitosFacturar, LinesTextsByteForByte)
{
    clsAppVentasRemitoFacturar o;
    o.IniciaGrillaProductos(nullptr);
    EXPECT_EQ(o.getRenglonesToXML(), QStringLiteral("<ROOT></ROOT>"));
    o.addProducto(1, QStringLiteral("ZZ0001"), C("1234.5"), C("0"), C("0"), C("2"), C("1234.5"), C("1493.745"), C("1.5"), 2.5,
                  C("3086.25"), C("3734.3625"), 7, 0, C("900"), C("21"));
    EXPECT_EQ(o.getRenglonesToXML(),
              QStringLiteral("<ROOT><File  ProductoID=\"1\" Cantidad=\"2.5\" PrecioU=\"1234.5\" PUCImp=\"1493.745\" Dto=\"0\" Bon=\"0\" "
                             "Rec=\"2\" PUCDto=\"1234.5\" SubTotal=\"3086.25\" TOTAL=\"3734.3625\" Comision=\"1.5\" idRengNP=\"0\" "
                             "PrecioCompra=\"1020.25\" RentDeseada=\"21\" pofpOfertaProductoId=\"7\"/></ROOT>"));
    EXPECT_EQ(o.getRengDelToXML(),
              QStringLiteral("<ROOT><File  vprdProductoId=\"1\" vrrcCantidad=\"2.5\" vrfvRenglonFacVentaId=\"7\"/></ROOT>"));
    // The stored lines' text comes from the server and is empty for a note without lines.
    EXPECT_EQ(o.getRengDelToXMLBase(999999), QString());
    const int id = nota(o, kClienteA, 1, {{1, 2, "100"}, {2, 1.5, "50"}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(o.getRengDelToXMLBase(id),
              QStringLiteral("<ROOT><File  vprdProductoId=\"1\" vrrcCantidad=\"2\" /><File  vprdProductoId=\"2\" vrrcCantidad=\"1.5\" /></ROOT>"));
}

TEST_F(RemitosFacturar, StoreLoadModifyAndDeleteWithStock)
{
    clsAppVentasRemitoFacturar o;
    o.IniciaGrillaProductos(nullptr);
    o.addProducto(1, QStringLiteral("ZZ1"), C("100"), C("10"), {}, C("5"), C("94.5"), C("114.35"), C("2"), 3, C("283.5"), C("343.04"),
                  0, 0, C("60"), C("30"));
    const int id = o.addRemitoFacturar(1, kClienteA, QDate(2026, 12, 10), C("4"), 2, QStringLiteral("primera"), 1, 0, QString(), 0, 1, 1, 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(stock(1), C("997"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvTipo FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 4);

    // Loaded back with surcharge, commission, cost and wanted profit, so a re-save keeps them.
    clsAppVentasRemitoFacturar e;
    e.IniciaGrillaProductos(nullptr);
    ASSERT_TRUE(e.load(id, true));
    EXPECT_EQ(e.cliClienteId, kClienteA);
    EXPECT_EQ(e.depDepositoId, 1);
    EXPECT_EQ(e.tpfTipoFacturaId, 1);
    EXPECT_EQ(e.venVendedorId, 1);
    EXPECT_EQ(e.rmvListaPreciosId, 1);
    EXPECT_EQ(e.rmvBonif, C("4"));
    EXPECT_EQ(e.rmvNota, QStringLiteral("primera"));
    EXPECT_EQ(e.getProductosCount(), 1);
    EXPECT_EQ(e.odvMonto, C("343.04"));
    EXPECT_EQ(e.dblMontoCompra, C("180"));
    const QString xml = e.getRenglonesToXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("Rec=\"5\""))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("Comision=\"2\""))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("RentDeseada=\"30\""))) << qPrintable(xml);

    // Modified: what the note took goes back, the new lines go out.
    e.addProducto(2, QStringLiteral("ZZ2"), C("50"), {}, {}, {}, C("50"), C("55.25"), {}, 4, C("200"), C("221"), 0);
    ASSERT_EQ(e.updRemitoFacturar(id, 1, kClienteA, e.rmvFecha, e.rmvBonif, 2, QStringLiteral("segunda"), 1, 0, QString(), 0, 1, 1, 1), id);
    EXPECT_EQ(stock(1), C("997"));
    EXPECT_EQ(stock(2), C("996"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rrvRec FROM vel_renglonremventa WHERE rmvRemitoVentaId = ? AND prdProductoId = 1"), {id}).toDouble(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvFecha FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toDate(), QDate(2026, 12, 10));

    // Deleted: every unit back, nothing left of the note.
    clsAppVentasRemitoFacturar d;
    d.IniciaGrillaProductos(nullptr);
    ASSERT_TRUE(d.load(id, true));
    EXPECT_EQ(d.deleteRemito(id), id);
    EXPECT_EQ(stock(1), C("1000"));
    EXPECT_EQ(stock(2), C("1000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {id}).toInt(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RemitosFacturar, WorksheetTotalsWithFixedCharges)
{
    clsAppVentasRemitoFacturar n;
    const int id = nota(n, kClienteA, 1, {{1, 10, "100"}});
    Hoja h;
    h.cargar(kClienteA, 1, {id});
    ASSERT_EQ(h.letra, QStringLiteral("A"));
    ASSERT_EQ(h.cargos.count(), 2);
    const Recordset& t = *h.o.rsTotales;
    auto tot = [&](const char* f) { return Currency::fromVariant(t.at(0, t.fieldIndex(QLatin1String(f)))); };
    // Charges of 3 and 2 % on 1000, refreshed twice with the same result.
    for (int vez = 0; vez < 2; ++vez) {
        h.o.refrescarTotales(&h.cargos, kClienteA);
        EXPECT_EQ(tot("Sub Total"), C("1000"));
        EXPECT_EQ(tot("Cargos Fijos"), C("50"));
        EXPECT_EQ(tot("TOTAL"), C("1050"));
    }
    // Unticking SEGURO (2 %, the second by name, after FLETE) leaves FLETE's 30: an unticked
    // charge adds nothing and keeps what the charges before it added (it does not zero them).
    h.cargos.item(1)->setCheckState(Qt::Unchecked);
    h.o.refrescarTotales(&h.cargos, kClienteA);
    EXPECT_EQ(tot("Cargos Fijos"), C("30"));
    EXPECT_EQ(tot("TOTAL"), C("1030"));
    EXPECT_EQ(h.o.odvSubTotal, C("1000"));
    EXPECT_EQ(h.o.odvMonto, C("1210"));
    EXPECT_EQ(h.o.getXMLOtrosCargos(&h.cargos).count(QStringLiteral("<File idcargo=")), 1);
}

TEST_F(RemitosFacturar, InvoiceLinePerType)
{
    // By the invoice line's rule for each letter: type 1 (A) amounts on net prices, its "PU C/Dto."
    // the net price with its taxes; type 4 (X) no taxes; type 2 (B) the total on the price with
    // taxes, the list price with taxes undoing the bonus and then the discount.
    struct Caso { int cliente; int tipo; const char* precioDto; const char* precioImp; const char* sub; const char* total; };
    const Caso casos[] = {{kClienteA, 1, "121", "121", "200", "242"},
                          {kClienteA, 4, "100", "100", "200", "200"},
                          {kClienteB, 2, "121", "121", "200", "242"}};
    for (const Caso& c : casos) {
        clsAppVentasRemitoFacturar n;
        const int id = nota(n, c.cliente, c.tipo, {{1, 2, "100"}});
        Hoja h;
        h.cargar(c.cliente, c.tipo, {id});
        clsAppVentasFactura fac;
        fac.IniciaProductosRS();
        fac.IniciaImpuestosRS();
        fac.IniciaCargosFijosRS();
        fac.tpfTipoFacturaId = c.tipo;
        EXPECT_EQ(h.o.getRenglonesQTTy(*h.o.rsProductos, fac, c.cliente, c.tipo, h.letra), 1);
        const Recordset& p = *fac.rsProductos;
        ASSERT_EQ(p.RecordCount(), 1) << c.tipo;
        auto v = [&](const char* f) { return CCur(p.at(0, p.fieldIndex(QLatin1String(f)))); };
        EXPECT_EQ(v("PU C/Dto."), C(c.precioDto)) << c.tipo;
        EXPECT_EQ(v("PU C/Imp"), C(c.precioImp)) << c.tipo;
        EXPECT_EQ(v("Sub. Total"), C(c.sub)) << c.tipo;
        EXPECT_EQ(v("TOTAL"), C(c.total)) << c.tipo;
    }
    // Type 2 with discount 10 and bonus 10 typed on a price of 81: the net 65,61 (79,39 with
    // VAT), and the list price with taxes worked back from it, 88,21 and then 98,01.
    clsAppVentasRemitoFacturar n;
    const int id = nota(n, kClienteB, 2, {{1, 1, "81"}});
    Hoja h;
    h.cargar(kClienteB, 2, {id});
    h.setCell(0, QStringLiteral("Dto."), C("10"));
    h.setCell(0, QStringLiteral("Bon."), C("10"));
    clsAppVentasFactura fac;
    fac.IniciaProductosRS();
    fac.IniciaImpuestosRS();
    fac.IniciaCargosFijosRS();
    fac.tpfTipoFacturaId = 2;
    h.o.getRenglonesQTTy(*h.o.rsProductos, fac, kClienteB, 2, h.letra);
    EXPECT_EQ(CCur(fac.rsProductos->at(0, fac.rsProductos->fieldIndex(QStringLiteral("PU C/Dto.")))), C("79.39"));
    EXPECT_EQ(CCur(fac.rsProductos->at(0, fac.rsProductos->fieldIndex(QStringLiteral("PU C/Imp")))), C("98.01"));
}

TEST_F(RemitosFacturar, PartialInvoicingOfTwoNotesLeavesTheRestPending)
{
    clsAppVentasRemitoFacturar n1, n2;
    const int a = nota(n1, kClienteA, 1, {{1, 5, "100"}, {2, 2, "50"}});
    const int b = nota(n2, kClienteA, 1, {{1, 3, "100"}});
    Hoja h;
    h.cargar(kClienteA, 1, {a, b});
    ASSERT_EQ(h.o.getProductosCount(), 3);                       // the same product twice, one row per note line
    h.setCell(0, h.letra, C("2"));                               // 2 of the 5
    h.setCell(1, h.letra, C("0"));                               // not now
    h.o.recalcularRenglonFacturar(0);
    h.o.recalcularRenglonFacturar(1);
    h.o.refrescarTotales(&h.cargos, kClienteA);
    const int fac = h.facturar(kClienteA, 1);
    ASSERT_GT(fac, 0) << (messages.shown.empty() ? std::string() : messages.shown.back().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? AND rrvRenglonRemVentaId IS NOT NULL"), {fac}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtTipoAcopio FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 0);
    // No stock moves again for the invoiced lines.
    EXPECT_EQ(stock(1), C("992"));
    // The instalment is the invoice's own total, charges included.
    EXPECT_EQ(curSql(QStringLiteral("SELECT SUM(cuvMonto) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {fac}),
              curSql(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventacargofijo WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 2);

    // What is left is listed and loaded again.
    auto pendientes = [] {
        std::set<int> ids;
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitosFacturarToAdd"), {kClienteA, 0, 0, 1});
        for (int r = 0; r < rs.RecordCount(); ++r) ids.insert(CLng(rs.at(r, 0)));
        return ids;
    };
    EXPECT_EQ(pendientes().count(a), 1u);
    EXPECT_EQ(pendientes().count(b), 0u);                        // the second note is fully invoiced
    Hoja otra;
    otra.cargar(kClienteA, 1, {a, b});
    ASSERT_EQ(otra.o.getProductosCount(), 2);
    EXPECT_EQ(otra.cell(0, QStringLiteral("Cant.")), C("3"));
    EXPECT_EQ(otra.cell(1, QStringLiteral("Cant.")), C("2"));
    ASSERT_GT(otra.facturar(kClienteA, 1), 0);
    EXPECT_EQ(pendientes().count(a), 0u);

    // An invoice made from notes takes a credit note like any other invoice: one unit of 100 with
    // the invoice's charges of 3 % and 2 % (5,00, taxed with it: 21 % of 105).
    const int reng = scalar(QStringLiteral("SELECT MIN(rfvRenglonFacVentaId) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt();
    const Recordset nc = CallProcedureRecordset(
        QStringLiteral("addVentaNotaCredito"),
        {kClienteA, QStringLiteral("<ROOT><File RengID=\"%1\" ProductoID=\"1\" Cantidad=\"1\" Precio=\"100\" PrecioUConDto=\"100\" "
                                   "PrecioUConImp=\"121\" SubTotal=\"100\" Total=\"121\"/></ROOT>").arg(reng),
         QStringLiteral("<ROOT><File pID=\"1\" pAlicuota=\"21\" pTotal=\"22.05\" pBase=\"105\"/></ROOT>"), 1, 1, 1,
         C("100").toDouble(), 0.0, 22.05, 100.0, 127.05, 5.0, QStringLiteral("devolución"), 1,
         QString()});
    ASSERT_EQ(nc.RecordCount(), 1);
    EXPECT_GT(CLng(nc.at(0, 0)), 0);
}

TEST_F(RemitosFacturar, InvoicedNoteCannotBeDeletedOrModified)
{
    clsAppVentasRemitoFacturar n;
    const int id = nota(n, kClienteA, 1, {{1, 4, "100"}});
    Hoja h;
    h.cargar(kClienteA, 1, {id});
    h.setCell(0, h.letra, C("1"));
    ASSERT_GT(h.facturar(kClienteA, 1), 0);
    clsAppVentasRemitoFacturar e;
    e.IniciaGrillaProductos(nullptr);
    ASSERT_TRUE(e.load(id, true));
    messages.shown.clear();
    EXPECT_EQ(e.updRemitoFacturar(id, 1, kClienteA, e.rmvFecha, {}, 2, QString(), 1, 0, QString(), 0, 1, 1, 1), -2);
    EXPECT_EQ(e.deleteRemito(id), -2);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Error al cargar la nota de pedido"));
    EXPECT_EQ(stock(1), C("996"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toDouble(), 1);
}

// Undoing an annulment takes the note line back with the save's own guard: an invoice whose
// quantity was invoiced elsewhere meanwhile stays annulled.
TEST_F(RemitosFacturar, ReactivatedInvoiceNeverInvoicesANoteLineBeyondItsQuantity)
{
    clsAppVentasRemitoFacturar n;
    const int id = nota(n, kClienteA, 1, {{1, 10, "100"}});
    auto facturar = [&](const char* cant) {
        Hoja h;
        h.cargar(kClienteA, 1, {id});
        h.setCell(0, h.letra, C(cant));
        return h.facturar(kClienteA, 1);
    };
    auto cambio = [](const char* proc, int fac) {
        return CLng(CallProcedureRecordset(QString::fromLatin1(proc), {fac, QStringLiteral("<ROOT></ROOT>")}).at(0, 0));
    };
    auto facturado = [&] {
        return scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toDouble();
    };
    const int a = facturar("6");
    const int b = facturar("4");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_EQ(cambio("anularVentasFactura", a), a);
    const int c = facturar("6");
    ASSERT_GT(c, 0);
    ASSERT_EQ(cambio("anularVentasFactura", b), b);
    ASSERT_EQ(facturado(), 6);
    // A's 6 would make 12 of 10: refused, nothing moves.
    const Currency antes = stock(1);
    EXPECT_EQ(cambio("desAnularVentasFactura", a), -6);
    EXPECT_EQ(facturado(), 6);
    EXPECT_EQ(stock(1), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtAnulada FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {a}).toInt(), 1);
    // B's 4 fit.
    EXPECT_EQ(cambio("desAnularVentasFactura", b), b);
    EXPECT_EQ(facturado(), 10);
}

TEST_F(RemitosFacturar, OneNoteInvoicedFromTwoConnectionsAtOnce)
{
    clsAppVentasRemitoFacturar n;
    const int id = nota(n, kClienteA, 1, {{1, 4, "100"}});
    // Two workstations load the same pending quantity and both send the whole of it: the
    // second save finds the line taken and stores nothing.
    Hoja a, b;
    a.cargar(kClienteA, 1, {id});
    b.cargar(kClienteA, 1, {id});
    const int primera = a.facturar(kClienteA, 1);
    ASSERT_GT(primera, 0);
    messages.shown.clear();
    EXPECT_EQ(b.facturar(kClienteA, 1), 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("ERROR EN LA CARGA DEL RENGLON DE REMITO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toDouble(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa WHERE cliClienteId = ? AND fvtFacturaVentaId > ?"), {kClienteA, primera}).toInt(), 0);
}

TEST_F(RemitosFacturar, ASaveWaitingOnAnotherWorkstationSeesItsQuantity)
{
    clsAppVentasRemitoFacturar n;
    const int id = nota(n, kClienteA, 1, {{1, 4, "100"}});
    Hoja h;
    h.cargar(kClienteA, 1, {id});
    // Another connection is invoicing the whole line and has not committed yet: this save waits
    // for its lock, then finds the line taken and stores nothing.
    exec(QStringLiteral("START TRANSACTION"));
    exec(QStringLiteral("UPDATE vel_renglonremventa SET rrvCantidadIva = rrvCantidad WHERE rmvRemitoVentaId = ?"), {id});
    std::thread otra([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        exec(QStringLiteral("COMMIT"));
    });
    QElapsedTimer t;
    t.start();
    const int fac = h.facturar(kClienteA, 1);
    otra.join();
    EXPECT_EQ(fac, 0);
    EXPECT_GE(t.elapsed(), 500);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("ERROR EN LA CARGA DEL RENGLON DE REMITO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT rrvCantidadIva FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {id}).toDouble(), 4);
}

// A firm that issues only C (a monotributista) invoices its delivery notes under C: the worksheet
// and the stored invoice carry no VAT (the net price is the price), as the invoice window prices a
// C line. A type that does not exist is refused before anything is stored.
TEST_F(RemitosFacturar, AFirmThatIssuesOnlyCInvoicesItsNotesToTheStoredTotals)
{
    ASSERT_EQ(CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {6, 0}).at(0, 0).toInt(), 6);
    clsAppVentasRemitoFacturar n;
    const int nota1 = nota(n, kClienteB, 3, {{1, 2, "100"}, {2, 1, "50"}});
    ASSERT_GT(nota1, 0);
    Hoja h;
    h.cargar(kClienteB, 3, {nota1});
    EXPECT_EQ(h.letra, QStringLiteral("C"));
    ASSERT_EQ(h.o.rsProductos->RecordCount(), 2);
    EXPECT_EQ(h.cell(0, QStringLiteral("PU C/Imp")), C("100"));
    EXPECT_EQ(h.cell(0, QStringLiteral("TOTAL")), C("200"));
    EXPECT_EQ(h.o.odvMonto, C("250"));
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt();
    const int id = h.facturar(kClienteB, 3);
    ASSERT_GT(id, 0) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt(), 3);
    EXPECT_EQ(curSql(QStringLiteral("SELECT fvtTotal FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}), C("250"));
    EXPECT_EQ(curSql(QStringLiteral("SELECT SUM(cuvMonto) FROM vel_cuotasventa WHERE fvtFacturaVentaId = ?"), {id}), C("250"));
    EXPECT_EQ(curSql(QStringLiteral("SELECT IFNULL(SUM(ifvTotal), 0) FROM vel_facturaventaimpuesto WHERE fvtFacturaVentaId = ?"), {id}),
              Currency());
    EXPECT_EQ(h.o.totalGuardado, C("250"));
    // The note is invoiced whole: nothing of it is pending any more.
    EXPECT_EQ(curSql(QStringLiteral("SELECT SUM(rrvCantidad - rrvCantidadIva) FROM vel_renglonremventa WHERE rmvRemitoVentaId = ?"), {nota1}),
              Currency());

    messages.shown.clear();
    QString otros;
    EXPECT_EQ(h.o.addRemito(kClienteB, QDate(2026, 12, 15), {}, 1, 2, 0, {}, 1, otros, QString(), 5, 1, 99, QStringLiteral("Z"),
                            &h.cuotas, &h.cargos),
              0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("El tipo de factura elegido no se puede facturar desde remitos"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturaventa")).toInt(), antes + 1);
    ASSERT_EQ(CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {1, 0}).at(0, 0).toInt(), 1);
}

TEST_F(RemitosFacturar, RightsAreCheckedOnTheServer)
{
    TestDb::connectAs(QStringLiteral("qvt_rf_fact"), QStringLiteral("clave"));
    clsAppVentasRemitoFacturar o;
    o.IniciaGrillaProductos(nullptr);
    o.addProducto(1, QStringLiteral("ZZ1"), C("100"), {}, {}, {}, C("100"), C("121"), {}, 1, C("100"), C("121"), 0);
    EXPECT_EQ(o.addRemitoFacturar(1, kClienteA, QDate(2026, 12, 10), {}, 2, QString(), 1, 0, QString(), 0, 1, 1, 1), -20);
    EXPECT_EQ(o.updRemitoFacturar(1, 1, kClienteA, QDate(2026, 12, 10), {}, 2, QString(), 1, 0, QString(), 0, 1, 1, 1), -20);
    EXPECT_EQ(o.deleteRemito(1), -20);
    EXPECT_EQ(stock(1), C("1000"));
}

TEST_F(RemitosFacturar, BenchmarkTenNotesOfFiftyLinesIntoOneInvoice)
{
    for (int p = 10; p < 60; ++p)
        exec(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva) VALUES (?, 'BN', ?, ?, 1, 1, 1)"),
             {p, p, QStringLiteral("PRODUCTO %1").arg(p)});
    std::vector<int> ids;
    for (int k = 0; k < 10; ++k) {
        clsAppVentasRemitoFacturar n;
        std::vector<std::tuple<int, double, const char*>> lineas;
        for (int p = 10; p < 60; ++p) lineas.emplace_back(p, 1, "10");
        ids.push_back(nota(n, kClienteA, 1, lineas));
        ASSERT_GT(ids.back(), 0);
    }
    Hoja h;
    for (int id : ids) {
        auto* it = new QListWidgetItem(QString::number(id), &h.notas);
        it->setData(Qt::UserRole, id);
        it->setSelected(true);
    }
    h.o.IniciaGrillaProductosPrevia(nullptr);
    h.o.IniciaGrillaTotales(nullptr);
    h.letra = h.o.IniciaGrillaProductosFacturar(nullptr, kClienteA, &h.cargos, 1);
    h.o.setPedido(kClienteA, &h.notas, 1);
    h.o.refrescarTotales(&h.cargos, kClienteA);
    ASSERT_EQ(h.o.getProductosCount(), 500);
    const int fac = h.facturar(kClienteA, 1);
    ASSERT_GT(fac, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(), 500);
    // The lines are written in one statement and learn their ids afterwards: each note line must
    // point back at the invoice line of its own product, and each tax row at its own line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_renglonfacventa r JOIN vel_renglonremventa n "
                                    "ON n.rrvRenglonRemVentaId = r.rrvRenglonRemVentaId AND n.rfvRenglonFacVentaId = r.rfvRenglonFacVentaId "
                                    "AND n.prdProductoId = r.prdProductoId AND n.rrvCantidadIva = n.rrvCantidad "
                                    "JOIN vel_renglonfacventaimpuesto i ON i.rfvRenglonFacVentaId = r.rfvRenglonFacVentaId "
                                    "AND i.rfiBase = r.rfvSubTotal WHERE r.fvtFacturaVentaId = ?"),
                     {fac})
                  .toInt(),
              500);
}
