// The rules of commission payments and the sales report filters' formulas, without the server.
#include "core/Currency.h"
#include "sales/supervision/FiltrosVentas.h"
#include "sales/supervision/clsAppVentasComisiones.h"
#include "sales/supervision/clsAppVentasFacturaCasos.h"
#include "sales/supervision/frmVentasSolicitarInfoDeuda.h"
#include "sales/supervision/clsAppStockCostos.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {
// Expected amounts are written with a decimal point, whatever notation the typed text of a case
// uses.
Currency c(const char* s) { return Currency::fromString(QString::fromLatin1(s)); }
} // namespace

// The second argument of pagoEditado is the amount owed and caps the payment. For a credit note
// the sign of an accepted entry is turned, whichever it was: "50" becomes -50 and "-50" becomes
// 50. An entry above the cap, such as 121 against 120, returns the 120 itself, unturned, with the
// flag set. Text that is no number, or is empty, also returns the amount owed but without the
// flag, while a typed "0" stays 0. Entries are read with a decimal comma, so "1.000" is one
// thousand and exceeds 80.
TEST(Comisiones, ATypedPaymentKeepsWhatIsOwedAndTurnsTheSignOfACreditNote)
{
    struct Caso {
        const char* tipeado;
        const char* verifica;
        bool nc;
        const char* queda;
        bool supera;
    } casos[] = {
        {"50", "120", true, "-50", false},    {"-50", "120", true, "50", false},   {"120", "120", true, "-120", false},
        {"121", "120", true, "120", true},    {"80", "80", false, "80", false},   {"-30", "80", false, "-30", false},
        {"abc", "80", false, "80", false},    {"", "80", false, "80", false},     {"0", "80", false, "0", false},
        {"12,5", "80", false, "12.5", false}, {"1.000", "80", false, "80", true}, {"79,99", "80", false, "79.99", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipeado);
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // the case.
        bool supera = !k.supera;
        EXPECT_EQ(clsAppVentasComisiones::pagoEditado(QString::fromLatin1(k.tipeado), c(k.verifica), k.nc, &supera), c(k.queda));
        EXPECT_EQ(supera, k.supera);
    }
}

TEST(Comisiones, CustomerCommissionIsTheRoundedShareOfTheSubtotalWithTheCreditNoteSign)
{
    // Both results are rounded to two decimals: 333.333 gives 333.33, and 3 % of that, 9.9999,
    // gives 10. A share under half a cent vanishes: 2.5 % of 0.1 is 0.0025, so 0. A credit note
    // makes both the amount and the commission negative.
    struct Caso {
        const char* subtotal;
        const char* tasa;
        bool nc;
        const char* importe;
        const char* comision;
    } casos[] = {
        {"1000", "5", false, "1000", "50"},
        {"200", "5", true, "-200", "-10"},
        {"333.333", "3", false, "333.33", "10"},
        {"24690", "5", false, "24690", "1234.5"},
        {"0.1", "2.5", false, "0.1", "0"},
    };
    for (const Caso& k : casos) {
        Currency i, m;
        clsAppVentasComisiones::importeComision(c(k.subtotal), c(k.tasa), k.nc, &i, &m);
        EXPECT_EQ(i, c(k.importe)) << k.subtotal;
        EXPECT_EQ(m, c(k.comision)) << k.subtotal;
    }
    // numeroPlano writes the decimal point that the XML needs; numeroLista writes the comma shown
    // in the list.
    EXPECT_EQ(clsAppVentasComisiones::numeroPlano(c("1234.5")), QStringLiteral("1234.5"));
    EXPECT_EQ(clsAppVentasComisiones::numeroPlano(c("-10")), QStringLiteral("-10"));
    EXPECT_EQ(clsAppVentasComisiones::numeroLista(c("2.5")), QStringLiteral("2,5"));
}

TEST(Comisiones, OnlyTickedRowsAreSentInListOrderWithAPoint)
{
    QTreeWidget lst;
    clsAppVentasComisiones o;
    o.IniciaListComisionClientes(&lst);
    // Fills just what the XML is built from: the rate in column 10, the commission in column 11,
    // the key under column 0 and its tick.
    auto fila = [&](const QString& clave, const QString& tasa, const QString& com, bool marcada) {
        auto* it = new QTreeWidgetItem(&lst);
        it->setText(10, tasa);
        it->setText(11, com);
        it->setData(0, Qt::UserRole, clave);
        it->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    };
    // The key carries three values of the XML line: COM-FV-10-1 becomes Doc FV, fvtFacturaVentaId
    // 10 and cliComTipoId 1.
    fila(QStringLiteral("COM-FV-10-1"), QStringLiteral("2,5"), QStringLiteral("1234,5"), true);
    fila(QStringLiteral("COM-FV-11-1"), QStringLiteral("5"), QStringLiteral("50"), false);
    fila(QStringLiteral("COM-NC-12-3"), QStringLiteral("5"), QStringLiteral("-10"), true);
    EXPECT_EQ(clsAppVentasComisiones::CustomerCommissionLinesXml(&lst),
              QStringLiteral("<ROOT><File cliComTipoId=\"1\" fvtFacturaVentaId=\"10\" Doc=\"FV\" vccrCom=\"2.5\" Pago=\"1234.5\" />"
                             "<File cliComTipoId=\"3\" fvtFacturaVentaId=\"12\" Doc=\"NC\" vccrCom=\"5\" Pago=\"-10\" /></ROOT>"));
}

TEST(FiltrosVentas, SelectionFormulas)
{
    // The value for "no filter" differs by function: 0 for zone and salesman, std::nullopt for the
    // salesman's debt, -1 for the customer's income. Most texts open with "and" because they are
    // appended to an existing condition; the debt formula stands alone, hence its neutral "1 = 1".
    // In formulaCtaCte, ids of one list are joined with "or" inside parentheses, and an empty list
    // adds nothing.
    struct Caso {
        QString obtenida, esperada;
    } casos[] = {
        {formulaZona(0), QString()},
        {formulaZona(7), QStringLiteral(" and {vel_clientes.zonZonaId} = 7")},
        {formulaProyeccionVendedor(0), QString()},
        {formulaProyeccionVendedor(4), QStringLiteral(" and {vel_clientes.venVendedorId} = 4")},
        {formulaCtaCte({3, 5}, {1}, 7),
         QStringLiteral(" AND ({vel_clientes.zonZonaId} = 3 or {vel_clientes.zonZonaId} = 5) AND ({vel_clientes.prvProvinciaId} = 1)"
                        " AND {vel_clientes.venVendedorId} = 7")},
        {formulaCtaCte({}, {}, 0), QString()},
        {formulaCtaCte({}, {}, 9), QStringLiteral(" AND {vel_clientes.venVendedorId} = 9")},
        {formulaDeudaVendedor(std::nullopt), QStringLiteral("1 = 1")},
        {formulaDeudaVendedor(2), QStringLiteral("1 = 1 AND {view_ventas_deuda_total_por_cliente.venVendedorId}  = 2")},
        {formulaIngresosCliente(-1), QString()},
        {formulaIngresosCliente(125), QStringLiteral(" AND {view_caja_y_bancos_ingresos.cliClienteId} = 125")},
        {formulaFlete(3), QStringLiteral(" and {view_ventas_fletes_clientes.rmvTransporteId} = 3")},
    };
    for (const Caso& k : casos) EXPECT_EQ(k.obtenida, k.esperada);

    // "Sucursal" goes in before the extension for the first two reports; the third name comes back
    // unchanged.
    EXPECT_EQ(archivoPeriodo(QStringLiteral("rptVentasVentasPorPeriodo.rpt")), QStringLiteral("rptVentasVentasPorPeriodoSucursal.rpt"));
    EXPECT_EQ(archivoPeriodo(QStringLiteral("rptVentasProyeccionDeudaDetallado.rpt")),
              QStringLiteral("rptVentasProyeccionDeudaDetalladoSucursal.rpt"));
    EXPECT_EQ(archivoPeriodo(QStringLiteral("rptCajaBancosIngresos.rpt")), QStringLiteral("rptCajaBancosIngresos.rpt"));
}

TEST(FiltrosVentas, TheSalesmanFilterPlan)
{
    const PlanVendedor resumido = planFiltroVendedor(QStringLiteral("rptVentasComisiones.rpt"), 0, true, false);
    EXPECT_EQ(resumido.reportName, QStringLiteral("rptVentasComisionesResumido.rpt"));
    // value_or(-1) tells a missing id from an id of 0, which is the value expected here.
    EXPECT_EQ(resumido.id.value_or(-1), 0);
    EXPECT_TRUE(resumido.formula.isEmpty());
    EXPECT_EQ(resumido.caption, QStringLiteral("Comisiones"));

    const PlanVendedor siete = planFiltroVendedor(QStringLiteral("rptVentasComisiones.rpt"), 7, true, true);
    EXPECT_EQ(siete.reportName, QStringLiteral("rptVentasComisionesResumido.rpt"));
    // The id is 1 although the salesman is 7: the salesman's number travels in the formula, not in
    // the id.
    EXPECT_EQ(siete.id.value_or(-1), 1);
    EXPECT_EQ(siete.formula, QStringLiteral(" and {vel_vendedores.venVendedorId} = 7"));

    const PlanVendedor cobros = planFiltroVendedor(QStringLiteral("rptCajaBancosIngresosCobros.rpt"), 5, false, false);
    // The field filtered depends on the report: this one uses its own view instead of
    // vel_vendedores, and gets neither id nor caption.
    EXPECT_EQ(cobros.formula, QStringLiteral(" and {view_caja_y_bancos_cobros.venVendedorId} = 5"));
    EXPECT_FALSE(cobros.id.has_value());
    EXPECT_TRUE(cobros.caption.isEmpty());

    const PlanVendedor ventas = planFiltroVendedor(QStringLiteral("rptVentasVentasPorVendedor.rpt"), 0, false, false);
    EXPECT_TRUE(ventas.prepararVentas);
    EXPECT_TRUE(ventas.formula.isEmpty());
    EXPECT_EQ(ventas.caption, QStringLiteral("Ventas Por Vendedores"));
}

TEST(CasosDeuda, DaysRowTextsAndTheCaseDocumentList)
{
    // Halves round to the even number, so "2,5" gives 2 and "3,5" gives 4. The result is kept
    // between 1 and 32767, the largest signed 16-bit value, and text that is no number counts as
    // 1.
    struct {
        const char* texto;
        int dias;
    } dias[] = {{"30", 30}, {"2,5", 2}, {"3,5", 4}, {"0", 1}, {"-5", 1}, {"abc", 1}, {"", 1}, {"99999", 32767}};
    for (const auto& d : dias) EXPECT_EQ(frmVentasSolicitarInfoDeuda::diasDeTexto(QString::fromLatin1(d.texto)), d.dias) << d.texto;

    // The number is padded to three digits at least; a longer one is not cut.
    EXPECT_EQ(clsAppVentasFacturaCasos::textoFilaCaso(0), QStringLiteral("Nombre 000"));
    EXPECT_EQ(clsAppVentasFacturaCasos::textoFilaCaso(1000), QStringLiteral("Nombre 1000"));

    // Ticked rows only, in list order, IntID then Tipo from the two hidden columns.
    QTreeWidget lst;
    lst.setColumnCount(10);
    const char* filas[][2] = {{"11", "1"}, {"12", "2"}, {"13", "1"}};
    for (int i = 0; i < 3; ++i) {
        auto* it = new QTreeWidgetItem(&lst);
        it->setText(8, QString::fromLatin1(filas[i][0]));
        it->setText(9, QString::fromLatin1(filas[i][1]));
        // The unticked row sits in the middle, so the walk must pass over it and still reach the
        // third.
        it->setCheckState(0, i == 1 ? Qt::Unchecked : Qt::Checked);
    }
    EXPECT_EQ(clsAppVentasFacturaCasos::DebtCaseDocumentsXml(&lst),
              QStringLiteral("<ROOT><File IntID=\"11\" Tipo=\"1\" /><File IntID=\"13\" Tipo=\"1\" /></ROOT>"));
}

TEST(CostosLinea, SupplierFinalPriceFromDiscountsAndChainedExtras)
{
    // Despite the name, each part of mas lowers the price further: 85.5 less 2 % is 83.79. The
    // discounts come first, one on top of the other. One bad part discards the whole text, so the
    // 5 in "x+5" is not applied either.
    struct {
        const char* precio;
        QList<const char*> dtos;
        const char* mas;
        const char* final;
        const char* masQueda;
    } casos[] = {
        {"100", {"10", "5", "0", "0", "0"}, "2", "83.79", "2+"},        // the worked example: 90, 85.50, then 2 %
        {"100", {"0", "0", "0", "0", "0"}, "5+10", "85.5", "5+10+"},    // 95, then 85.5
        {"100", {"10", "0", "0", "0", "0"}, "0", "90", "0"},
        {"100", {"10", "0", "0", "0", "0"}, "x+5", "90", "0"},          // a part that is not a number: nothing added
        {"33.33", {"3", "0", "0", "0", "0"}, "1,5", "31.845", "1,5+"},  // 32.33 (two decimals), then 1,5 % to three
    };
    for (const auto& k : casos) {
        QList<Currency> d;
        for (const char* x : k.dtos) d << c(x);
        // precioFinal also rewrites this text: applied parts come back each followed by "+", and
        // "0" comes back when nothing was applied. It therefore needs a fresh copy for each case.
        QString mas = QString::fromLatin1(k.mas);
        EXPECT_EQ(clsAppStockCostos::precioFinal(c(k.precio), d, &mas), c(k.final)) << k.mas;
        EXPECT_EQ(mas, QString::fromLatin1(k.masQueda)) << k.mas;
    }
}
