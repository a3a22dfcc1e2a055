// The stock journal stores the sales documents it moved for by record id (its rows are written
// before the document is numbered); every print of the journal names each by its point of sale
// and number, "sin número" while it has none or is gone, never by the id. Prints are read back
// with pdftotext.
#include "ReportCheck.h"
#include "StockMovFixture.h"
#include "core/Session.h"

#include <QRegularExpression>

using namespace qv;
using namespace stockmov;

namespace {

class MovimientosNombrados : public ::testing::Test {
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
    }
};

} // namespace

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

    // What the sales procedures store, and what each movement is shown as.
    const struct {
        const char* guardado;
        const char* mostrado;
    } casos[] = {
        {"FACTURA DE VENTA 9401", "FACTURA DE VENTA sin número"},
        {"FACTURA DE VENTA 9402", "FACTURA DE VENTA 0003-00000045"},
        {"ANULACIÓN FACTURA DE VENTA 9402", "ANULACIÓN FACTURA DE VENTA 0003-00000045"},
        {"MODIFICACIÓN FACTURA DE VENTA 9401", "MODIFICACIÓN FACTURA DE VENTA sin número"},
        {"REMITO 9411", "REMITO 0003-00000012"},                 // an out-note
        {"REMITO DE ACOPIO 9412", "REMITO DE ACOPIO sin número"}, // a stockpile note
        {"ELIMINACIÓN REMITO 9499", "ELIMINACIÓN REMITO sin número"}, // a note no longer stored
        {"REMITO COMPRA 1001", "REMITO COMPRA 1001"},             // already a number: as stored
        {"Ajuste 2024", "Ajuste 2024"},
    };
    for (const auto& c : casos)
        exec(QStringLiteral("INSERT INTO vel_stockmovimientos (prdProductoId, depDepositoId, smvFecha, smvCantidad, smvDescripcion, "
                            "dspDespachoId) VALUES (1, 1, NOW(), -1, ?, 9421)"),
             {QString::fromUtf8(c.guardado)});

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
