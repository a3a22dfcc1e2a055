// Documents named by their numbers wherever they show, never by their record ids: stock in-notes
// without a number and goods receipts in the in-note list, the stock journal and their prints;
// the customer's account movements and a collection's print naming unnumbered and numbered
// invoices. Prints are read back with pdftotext; the stock movements print keeps each date on
// its movement's line.
#include "ReportCheck.h"
#include "StockMovFixture.h"
#include "core/Session.h"
#include "purchasing/clsAppComprasRemito.h"

#include <QRegularExpression>

using namespace qv;
using namespace stockmov;

namespace {

class Numeros : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        datosBase();
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (31, 3, 'PREIMPRESO', 1, 1, 1)"));
    }
    void SetUp() override
    {
        comoAdmin();
        CurrentSession().usuSucursal = 1;
        setStock(1, 1, "10");
    }
    // The lines of a print that carry `texto`.
    static QStringList lineas(const QString& impreso, const QString& texto)
    {
        return impreso.split(QLatin1Char('\n')).filter(texto);
    }
    qvtest::MessageRecorder messages;
};

// The same world made afresh for the journal's own documents (their ids and numbers are chosen
// apart from the other tests').
class MovimientosNombrados : public Numeros {};

} // namespace

TEST_F(Numeros, StockInNotesAndGoodsReceiptsAreNamedByTheirNumbers)
{
    // An in-note stored without a number ("0", as the form starts it) is "sin número" in its
    // list, its journal and its print.
    clsAppComprasRemito nota;
    nota.IniciaGrillaProductosOtros(nullptr);
    nota.addProducto(1, QStringLiteral("ZZ0001"), QStringLiteral("Uno"), 2);
    const int sinNumero = nota.addOtrosRemitos(QDate::currentDate(), QString(), kMotivoIngreso, kProveedor, 1, QStringLiteral("0"), 0,
                                               C("0"), kMotivoIngreso);
    ASSERT_GT(sinNumero, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT smvDescripcion) FROM vel_stockmovimientos WHERE rmcRemitoCompraId = ?"),
                     {sinNumero})
                  .toString(),
              QStringLiteral("REMITO INGRESO sin número"));
    clsAppComprasRemito lista;
    lista.IniciaGrillaRemitos(nullptr);
    lista.setGrillaBuscar(kProveedor, 1, false, 1, 0, QDate::currentDate(), QDate::currentDate(), -1);
    ASSERT_EQ(lista.rsRemitos->RecordCount(), 1);
    EXPECT_TRUE(lista.rsRemitos->at(0, 0).toString().startsWith(QStringLiteral("REMITO Nro. sin número - ")))
        << lista.rsRemitos->at(0, 0).toString().toStdString();

    // Two goods receipts of a purchase order, numbered 1001 and 1002 while their ids are small.
    exec(QStringLiteral("INSERT INTO vel_ordencompra (odcOrdenCompraId, proProveedorId, odcFecha, sucSucursalId, odcFechaImpresion) "
                        "VALUES (9301, ?, CURDATE(), 1, NOW())"),
         {kProveedor});
    exec(QStringLiteral("INSERT INTO vel_renglonordcompra (odcOrdenCompraId, prdProductoId, rocCantidad, rocPrecio, rocPrecioConDto) "
                        "VALUES (9301, 1, 10, 5, 5)"));
    std::vector<int> recepciones;
    for (const char* nro : {"1001", "1002"}) {
        clsAppComprasRemito o;
        o.IniciaGrillaProductos(nullptr);
        o.IniciaGrillaProductosLote(nullptr);
        o.setPedido(9301);
        Recordset& t = *o.getRSProductos();
        ASSERT_EQ(t.RecordCount(), 1);
        t.setAt(0, t.fieldIndex(QStringLiteral("Cant. Recibida")), QVariant::fromValue(C("1")));
        Recordset rs = MainConnection().callRecordset(
            QStringLiteral("addCompraRemito"),
            {kProveedor, toYmd(QDate::currentDate()), o.getXMLRenglonesGuardar(t), o.getXMLLotesGuardar(), 1, QString::fromLatin1(nro),
             10, toYmd(QDate::currentDate()), 0, QString(), QStringLiteral("G"), 9301, QString()});
        recepciones.push_back(CLng(rs.at(0, 0)));
        ASSERT_GT(recepciones.back(), 0);
        ASSERT_NE(recepciones.back(), QString::fromLatin1(nro).toInt());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(smvDescripcion ORDER BY smvStockMovimientoId) FROM vel_stockmovimientos "
                                    "WHERE rmcRemitoCompraId IN (?, ?)"),
                     {recepciones[0], recepciones[1]})
                  .toString(),
              QStringLiteral("REMITO COMPRA 1001,REMITO COMPRA 1002"));

    qvtest::ShippedReports shipped;
    const QString remito = qvtest::shippedReportText(QStringLiteral("rptComprasRemito.rpt"), {{QStringLiteral("intPedidoId"), sinNumero}});
    EXPECT_TRUE(remito.contains(QStringLiteral("Nro.: sin número"))) << remito.toStdString();
    EXPECT_FALSE(remito.contains(QStringLiteral("(id"))) << remito.toStdString();
    const QString recepcion =
        qvtest::shippedReportText(QStringLiteral("rptComprasRemito.rpt"), {{QStringLiteral("intPedidoId"), recepciones[1]}});
    EXPECT_TRUE(recepcion.contains(QStringLiteral("Nro.: 1002"))) << recepcion.toStdString();

    // The product's stock movements: each named by its note's number, each with its whole date on
    // its own line beside what it moved.
    const QString hoy = formatDate(QDate::currentDate());
    const QString movimientos = qvtest::shippedReportText(
        QStringLiteral("rptStockMovimientoDeProducto.rpt"),
        {{QStringLiteral("intPedidoId"), 1}, {QStringLiteral("CentroId"), 0}, {QStringLiteral("fechaDesde"), QDate(1899, 12, 30)},
         {QStringLiteral("fechaHasta"), QDate(1899, 12, 30)}});
    for (const QString& detalle : {QStringLiteral("REMITO INGRESO sin número"), QStringLiteral("REMITO COMPRA 1001"),
                                   QStringLiteral("REMITO COMPRA 1002")}) {
        SCOPED_TRACE(detalle.toStdString());
        const QStringList l = lineas(movimientos, detalle);
        ASSERT_EQ(l.size(), 1) << movimientos.toStdString();
        EXPECT_TRUE(l[0].trimmed().startsWith(hoy)) << l[0].toStdString();
    }
    const QString porFechas = qvtest::shippedReportText(QStringLiteral("rptStockMovimientoDeProductosPorFechas.rpt"),
                                                        {{QStringLiteral("fechaDesde"), QDate::currentDate()},
                                                         {QStringLiteral("fechaHasta"), QDate::currentDate()}});
    const QStringList l = lineas(porFechas, QStringLiteral("REMITO COMPRA 1001"));
    ASSERT_EQ(l.size(), 1) << porFechas.toStdString();
    EXPECT_TRUE(l[0].contains(QRegularExpression(QStringLiteral("^\\s*%1 \\d\\d:\\d\\d\\s").arg(QRegularExpression::escape(hoy)))))
        << porFechas.toStdString();
}

// "Movimientos de Cuenta" and a collection's print name an invoice by its letter, point of sale
// and number, and one not yet numbered "sin número", never by its record id.
TEST_F(Numeros, AccountMovementsAndCollectionsPrintNumbersNeverIds)
{
    auto factura = [](int pto, int nro, const char* total) {
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, fvtTotal, "
                            "pvtPuntoVentaId, fvtNroFactura) VALUES (?, CURDATE(), 1, 1, ?, NULLIF(?, 0), NULLIF(?, 0))"),
             {kCliente, QString::fromLatin1(total), pto, nro});
        return scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    };
    const int sinNumero = factura(0, 0, "121");
    const int numerada = factura(31, 45, "242");
    exec(QStringLiteral("INSERT INTO vel_cobro (cobNro, cobFecha, cliClienteId, tpfTipoFacturaId, cobMonto, sucSucursalId) "
                        "VALUES (NULL, CURDATE(), ?, 1, 363, 1)"),
         {kCliente});
    const int cobro = scalar(QStringLiteral("SELECT MAX(cobCobroId) FROM vel_cobro")).toInt();
    exec(QStringLiteral("INSERT INTO vel_detallecobro (cobCobroId, fcoFormaCobroId, dtcMonto) VALUES (?, 1, 363)"), {cobro});
    exec(QStringLiteral("INSERT INTO vel_cobrofactura (cobCobroId, cfaTipo, fvtFacturaVentaId, cfaMonto) VALUES (?, 'FV', ?, 121), "
                        "(?, 'FV', ?, 242)"),
         {cobro, sinNumero, cobro, numerada});

    qvtest::ShippedReports shipped;
    const QString cuenta = qvtest::shippedReportText(
        QStringLiteral("rptVentasMovimientoCliente.rpt"),
        {{QStringLiteral("intPedidoId"), kCliente}, {QStringLiteral("fechaDesde"), QDate::currentDate().addDays(-1)}});
    EXPECT_EQ(lineas(cuenta, QStringLiteral("FVA sin número")).size(), 1) << cuenta.toStdString();
    EXPECT_EQ(lineas(cuenta, QStringLiteral("FVA 0003-00000045")).size(), 1) << cuenta.toStdString();
    EXPECT_EQ(lineas(cuenta, QStringLiteral("COBRO sin número")).size(), 1) << cuenta.toStdString();
    EXPECT_FALSE(cuenta.contains(QRegularExpression(QStringLiteral("FVA? %1\\b").arg(sinNumero)))) << cuenta.toStdString();
    EXPECT_FALSE(cuenta.contains(QRegularExpression(QStringLiteral("COBRO %1\\b").arg(cobro)))) << cuenta.toStdString();

    const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasCobro.rpt"), {{QStringLiteral("intPedidoId"), cobro}});
    EXPECT_EQ(lineas(impreso, QStringLiteral("FVA sin número")).size(), 1) << impreso.toStdString();
    EXPECT_EQ(lineas(impreso, QStringLiteral("FVA 0003-00000045")).size(), 1) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("s/n"))) << impreso.toStdString();
}

// The stock journal stores the sales documents it moved for by record id (its rows are written
// before the document is numbered); every print of the journal names each by its point of sale
// and number, "sin número" while it has none or is gone, never by the id.
TEST_F(MovimientosNombrados, SalesDocumentsInTheStockJournalAreNamedByTheirNumbers)
{
    // Ids chosen apart from every number, so that an id shown as a number is seen.
    exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                        "fvtTotal, pvtPuntoVentaId, fvtNroFactura) VALUES "
                        "(9401, ?, CURDATE(), 1, 1, 10, NULL, NULL), (9402, ?, CURDATE(), 1, 1, 10, 31, 45)"),
         {kCliente, kCliente});
    exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvRemitoVentaId, rmvFecha, rmvTipo, cliClienteId, depDepositoId, "
                        "tpfTipoFacturaId, pvtPuntoVentaId, rmvNroFactura, sucSucursalId) VALUES "
                        "(9411, CURDATE(), ?, ?, 1, 1, 31, 12, 1), (9412, CURDATE(), 16, ?, 1, 1, NULL, NULL, 1)"),
         {kMotivoEgreso, kCliente, kCliente});
    exec(QStringLiteral("INSERT INTO vel_despachos (dspDespachoId, prdProductoId, dspNro) VALUES (9421, 1, 'D-77')"));
    // A goods receipt whose movements were stored naming it by its id, before notes were named by
    // their numbers: the movement's own receipt column names it by its number, 2002.
    exec(QStringLiteral("INSERT INTO vel_remitocompra (rmcRemitoCompraId, rmcTipo, proProveedorId, rmcFecha, rmcNro, rmcDepositoId, "
                        "sucSucursalId) VALUES (9431, 10, ?, CURDATE(), '2002', 1, 1)"),
         {kProveedor});

    // What the sales procedures store, and what each movement is shown as.
    const struct {
        const char* guardado;
        const char* mostrado;
        int recepcion = 0; // the movement's goods receipt, when it has one
    } casos[] = {
        {"FACTURA DE VENTA 9401", "FACTURA DE VENTA sin número"},
        {"FACTURA DE VENTA 9402", "FACTURA DE VENTA 0003-00000045"},
        {"ANULACIÓN FACTURA DE VENTA 9402", "ANULACIÓN FACTURA DE VENTA 0003-00000045"},
        {"MODIFICACIÓN FACTURA DE VENTA 9401", "MODIFICACIÓN FACTURA DE VENTA sin número"},
        {"REMITO 9411", "REMITO 0003-00000012"},                 // an out-note
        {"REMITO DE ACOPIO 9412", "REMITO DE ACOPIO sin número"}, // a stockpile note
        {"ELIMINACIÓN REMITO 9499", "ELIMINACIÓN REMITO sin número"}, // a note no longer stored
        {"REMITO COMPRA 1001", "REMITO COMPRA 1001"},             // already a number: as stored
        {"REMITO COMPRA 9431", "REMITO COMPRA 2002", 9431},       // the receipt's id, stored before
        {"ELIMINACIÓN REMITO INGRESO 9431", "ELIMINACIÓN REMITO INGRESO 2002", 9431},
        {"Ajuste 2024", "Ajuste 2024"},
    };
    for (const auto& c : casos)
        exec(QStringLiteral("INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvFecha, smvCantidad, smvDescripcion, "
                            "dspDespachoId, rmcRemitoCompraId) VALUES (1, 1, NOW(), -1, ?, 9421, NULLIF(?, 0))"),
             {QString::fromUtf8(c.guardado), c.recepcion});

    // The stored rows stay as they were written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_stockmovimientos WHERE smvDescripcion = 'FACTURA DE VENTA 9402'")).toInt(), 1);

    qvtest::ShippedReports shipped;
    const QDate hoy = QDate::currentDate();
    const struct {
        const char* layout;
        reports::ParameterList params;
    } impresos[] = {
        {"rptStockMovimientoDeProductosPorFechas.rpt", {{QStringLiteral("fechaDesde"), hoy}, {QStringLiteral("fechaHasta"), hoy}}},
        {"rptStockMovimientoDeProducto.rpt",
         {{QStringLiteral("intPedidoId"), 1}, {QStringLiteral("CentroId"), 0}, {QStringLiteral("fechaDesde"), QDate(1899, 12, 30)},
          {QStringLiteral("fechaHasta"), QDate(1899, 12, 30)}}},
        {"rptStockUsoDespacho.rpt", {{QStringLiteral("intPedidoId"), 9421}}},
    };
    for (const auto& i : impresos) {
        SCOPED_TRACE(i.layout);
        const QString texto = qvtest::shippedReportText(QString::fromLatin1(i.layout), i.params);
        for (const auto& c : casos)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.mostrado))) << c.mostrado << "\n" << texto.toStdString();
        static const QRegularExpression id(QStringLiteral("\\b94\\d\\d\\b"));
        EXPECT_FALSE(id.match(texto).hasMatch()) << texto.toStdString();
    }
}

// A document's print names it by its number: one not numbered yet (a held invoice, a credit or
// debit note, a delivery note before its numbering) prints "sin número", never zeros; a numbered
// invoice or note its point of sale and number as every list names it ("0003-00000046"). Every
// layout of invoices, notes and delivery notes.
TEST_F(MovimientosNombrados, UnnumberedDocumentsPrintSinNumero)
{
    exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, sucSucursalId, "
                        "fvtTotal, pvtPuntoVentaId, fvtNroFactura, fvsFacturaVentaEstadoId) VALUES "
                        "(9501, ?, CURDATE(), 1, 1, 10, NULL, NULL, 1), (9502, ?, CURDATE(), 1, 1, 10, 31, 46, 0)"),
         {kCliente, kCliente});
    exec(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId) VALUES (9501, 1), (9502, 1)"));
    exec(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvNotaCreditoId, ncvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, "
                        "pvtPuntoVentaId, ncvNroFactura) VALUES (9511, CURDATE(), ?, 1, 1, NULL, NULL), (9512, CURDATE(), ?, 1, 1, 31, 46)"),
         {kCliente, kCliente});
    exec(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvNotaDebitoId, ndvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, "
                        "pvtPuntoVentaId, ndvNroFactura) VALUES (9521, CURDATE(), ?, 1, 1, NULL, NULL), (9522, CURDATE(), ?, 1, 1, 31, 46)"),
         {kCliente, kCliente});
    exec(QStringLiteral("INSERT INTO vel_remitoventa (rmvRemitoVentaId, rmvFecha, rmvTipo, cliClienteId, depDepositoId, tpfTipoFacturaId, "
                        "pvtPuntoVentaId, rmvNroFactura, sucSucursalId) VALUES (9531, CURDATE(), ?, ?, 1, 1, NULL, NULL, 1), "
                        "(9532, CURDATE(), ?, ?, 1, 1, 31, 46, 1)"),
         {kMotivoEgreso, kCliente, kMotivoEgreso, kCliente});
    exec(QStringLiteral("INSERT INTO vel_renglonremventa (rmvRemitoVentaId, prdProductoId, rrvCantidad) VALUES (9531, 1, 1), (9532, 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglondescripremito (rmvRemitoVentaId, rdrCantidadBulto, rdrDescrip) VALUES "
                        "(9531, 1, '1 CAJA'), (9532, 1, '1 CAJA')"));
    const struct {
        const char* layout;
        int sinNumero, numerado;
        const char* numero; // as the numbered one prints
    } casos[] = {
        {"rptVentasFactura.rpt", 9501, 9502, "0003-00000046"},
        {"rptVentasFacturaB.rpt", 9501, 9502, "0003-00000046"},
        {"rptVentasFacturaX.rpt", 9501, 9502, "0003-00000046"},
        {"rptVentasFacturaElectronicaA.rpt", 9501, 9502, "0003-00000046"},
        {"rptVentasFacturaElectronicaB.rpt", 9501, 9502, "0003-00000046"},
        {"rptVentasNotaCredito.rpt", 9511, 9512, "0003-00000046"},
        {"rptVentasNotaCreditoB.rpt", 9511, 9512, "0003-00000046"},
        {"rptVentasNotaCreditoX.rpt", 9511, 9512, "0003-00000046"},
        {"rptVentasNotaCreditoElectronicaA.rpt", 9511, 9512, "0003-00000046"},
        {"rptVentasNotaCreditoElectronicaB.rpt", 9511, 9512, "0003-00000046"},
        {"rptVentasNotaDebito.rpt", 9521, 9522, "0003-00000046"},
        {"rptVentasNotaDebitoB.rpt", 9521, 9522, "0003-00000046"},
        {"rptVentasNotaDebitoX.rpt", 9521, 9522, "0003-00000046"},
        {"rptVentasNotaDebitoElectronica.rpt", 9521, 9522, "0003-00000046"},
        {"rptVentasNotaDebitoElectronicaB.rpt", 9521, 9522, "0003-00000046"},
        {"rptVentasRemito.rpt", 9531, 9532, "00000046"},
        {"rptVentasRemitoAcopio.rpt", 9531, 9532, "00000046"},
        {"rptVentasRemitoDescrip.rpt", 9531, 9532, "00000046"},
        {"rptVentasRemitoDescripProveedor.rpt", 9531, 9532, "00000046"},
        {"rptVentasRemitoProveedor.rpt", 9531, 9532, "00000046"},
    };
    qvtest::ShippedReports shipped;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        const QString sin = qvtest::shippedReportText(QString::fromLatin1(c.layout), {{QStringLiteral("intPedidoId"), c.sinNumero}});
        EXPECT_TRUE(sin.contains(QStringLiteral("sin número"))) << sin.toStdString();
        EXPECT_FALSE(sin.contains(QStringLiteral("00000000"))) << sin.toStdString();
        const QString con = qvtest::shippedReportText(QString::fromLatin1(c.layout), {{QStringLiteral("intPedidoId"), c.numerado}});
        EXPECT_TRUE(con.contains(QString::fromLatin1(c.numero))) << con.toStdString();
        EXPECT_FALSE(con.contains(QStringLiteral("sin número"))) << con.toStdString();
    }
}
