// Purchase credit and debit notes without a server: the credit note's totals (other discounts
// compounding per rate or each on the subtotal, surcharges with and without a rate, a line
// matching no rate), the further-discount split, the list texts sent to the server, and the
// messages of the answers.
#include "core/Numbers.h"
#include "core/Session.h"
#include "purchasing/notes/clsAppComprasNotaDeCredito.h"
#include "purchasing/notes/clsAppComprasNotaDeDebito.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

Currency cur(const char* t) { return Currency::fromString(QString::fromLatin1(t)); }

// A note whose taxes table holds the given (id, rate, base) rows as a rebuild leaves them, with
// dblMonto the lines' subtotal.
struct Nota {
    clsAppComprasNotaDeCredito o;
    Nota(std::initializer_list<std::tuple<int, const char*, const char*>> tasas, const char* monto)
    {
        o.decimales = 2;
        o.IniciaGrillaProductos();
        o.IniciaGrillaImpuestos();
        o.IniciaGrillaOtrosDescuentos();
        o.IniciaGrillaOtrosRecargos();
        o.IniciaGrillaOtrosImpuestos();
        for (const auto& [id, ali, base] : tasas)
            o.rsImpuestos->appendRow(QVariantList{QStringLiteral("IVA"), QVariant::fromValue(cur(base)),
                                                  QVariant::fromValue(cur(ali)), QVariant::fromValue(Currency()), id});
        o.dblMonto = cur(monto).toDouble();
    }
};

} // namespace

TEST(NotaCreditoCompraTotales, DescuentosRecargosEImpuestosPorTasa)
{
    struct Caso {
        const char* nombre;
        std::vector<std::tuple<int, const char*, const char*>> tasas;
        const char* monto;
        std::vector<const char*> dtos;
        std::vector<std::pair<const char*, int>> recargos;
        const char* dtoGeneral, *subConDto, *impuestos, *recargo;
    };
    const Caso casos[] = {
        // The worked example: 10 % then 5 % compound on the 21 % base; 50 at 21 % joins the base.
        {"compuestos", {{1, "21", "1000"}}, "1000", {"10", "5"}, {{"50", 1}, {"20", 0}}, "145", "905", "190.05", "20"},
        // No rates: each discount on the whole subtotal, every surcharge apart.
        {"sin tasas", {}, "1000", {"10", "5"}, {{"50", 1}}, "150", "850", "0", "50"},
        // A surcharge whose rate the type lacks adds to nothing.
        {"recargo sin fila", {{1, "21", "1000"}}, "1000", {}, {{"30", 2}}, "0", "1000", "210", "0"},
        // A rate row no line reached adds nothing (lines without a rate of the type are counted
        // by the rebuild, against the server).
        {"renglon sin tasa", {{1, "21", "1000"}, {2, "10.5", "0"}}, "1300", {}, {}, "0", "1000", "210", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Nota n({}, c.monto);
        for (const auto& [id, ali, base] : c.tasas)
            n.o.rsImpuestos->appendRow(QVariantList{QStringLiteral("IVA"), QVariant::fromValue(cur(base)),
                                                    QVariant::fromValue(cur(ali)), QVariant::fromValue(Currency()), id});
        for (const char* d : c.dtos) n.o.addOtrosDescuentos(QStringLiteral("dto"), cur(d));
        for (const auto& [r, iva] : c.recargos) n.o.addOtrosRecargos(QStringLiteral("rec"), cur(r), QString(), iva);
        n.o.calcularTotales();
        EXPECT_EQ(n.o.nccDtoGeneral, cur(c.dtoGeneral));
        EXPECT_EQ(n.o.nccSubTotalConDto, cur(c.subConDto));
        EXPECT_EQ(Currency::fromDouble(n.o.dblImpuestos), cur(c.impuestos));
        EXPECT_EQ(n.o.nccRecargo, cur(c.recargo));
    }
}

TEST(NotaCreditoCompraTotales, OtrosImpuestosYRecargoQuitado)
{
    Nota n({{1, "21", "1000"}}, "1000");
    n.o.addOtrosImpuestos(QStringLiteral("Percepción"), cur("12.5"));
    n.o.addOtrosImpuestos(QStringLiteral("Tasa"), cur("7.5"));
    n.o.addOtrosRecargos(QStringLiteral("Flete"), cur("40"), QString(), 0);
    n.o.rsOtrosRecargos->MoveFirst();
    n.o.delOtrosRecargos();
    n.o.calcularTotales();
    EXPECT_EQ(n.o.nccOtrosImpuestos, cur("20"));
    EXPECT_EQ(n.o.nccRecargo, cur("0"));
    // The tax row's total is the amount text of the user's form, sent without the thousands point.
    n.o.rsImpuestos->setAt(0, clsAppComprasNotaDeCredito::iBase, QVariant::fromValue(cur("5878.8571")));
    n.o.calcularTotales();
    EXPECT_EQ(CStr(n.o.rsImpuestos->at(0, clsAppComprasNotaDeCredito::iTotal)), QStringLiteral("1.234,56"));
    EXPECT_EQ(n.o.getRengXMLImpuestos(), QStringLiteral("<ROOT><File  ImpID =\"1\" Ali=\"21\" Monto=\"1234.56\"/></ROOT>"));
}

TEST(NotaCreditoCompraTextos, ListasQueRecibeElServidor)
{
    Nota n({{2, "10.5", "0"}, {1, "21", "0"}}, "0");
    // A rate without tax is not sent; 10,5 goes as 10.5.
    n.o.rsImpuestos->setAt(0, clsAppComprasNotaDeCredito::iTotal, QStringLiteral("10,50"));
    EXPECT_EQ(n.o.getRengXMLImpuestos(), QStringLiteral("<ROOT><File  ImpID =\"2\" Ali=\"10.5\" Monto=\"10.50\"/></ROOT>"));
    EXPECT_EQ(n.o.descuentosXml(), QStringLiteral("<ROOT></ROOT>"));
    // A concept's comma becomes a point and a quote can add no attribute.
    n.o.rsProductos->appendRow(QVariantList{0, QString(), QStringLiteral("FLETE 2,5 \"X\" a=\"1"), QVariant::fromValue(cur("100")),
                                            QVariant::fromValue(cur("0")), QVariant::fromValue(cur("0")), QVariant::fromValue(cur("0")),
                                            QVariant::fromValue(cur("0")), QVariant::fromValue(cur("0")), QVariant::fromValue(cur("0")),
                                            QStringLiteral("0"), 100.0, QVariant::fromValue(cur("0")), 0, 1});
    EXPECT_EQ(n.o.lineasXml(),
              QStringLiteral("<ROOT><File  ProductoID=\"0\" PrecioU=\"100\" Cantidad=\"0\" Dto1=\"0\" Dto2=\"0\" Dto3=\"0\" Dto4=\"0\" "
                             "Dto5=\"0\" MasDtos=\"0\" Precio=\"100\" SubTotal=\"0\" idRegRemPedido=\"0\" "
                             "vDescripcion=\"FLETE 2.5 &quot;X&quot; a=&quot;1\" /></ROOT>"));
    EXPECT_EQ(n.o.vinculosFacturaXml(),
              QStringLiteral("<ROOT><File  ProductoID=\"0\" Cantidad=\"0\" idRegNotaPedido=\"0\" /></ROOT>"));
    EXPECT_EQ(clsAppComprasNotaDeCredito::pagosDescuentosXml({{QStringLiteral("PA-7"), QStringLiteral("1.500,00")},
                                                              {QStringLiteral("PA-8"), QStringLiteral("0,5")},
                                                              {QStringLiteral("PA-9"), QStringLiteral("12,345")}}),
              QStringLiteral("<ROOT><File DetallePagoId=\"7\" MontoDetallePago=\"1500.\" /><File DetallePagoId=\"8\" "
                             "MontoDetallePago=\".5\" /><File DetallePagoId=\"9\" MontoDetallePago=\"12.35\" /></ROOT>"));
    EXPECT_EQ(clsAppComprasNotaDeCredito::pagosDescuentosXml({}), QStringLiteral("<ROOT></ROOT>"));
}

TEST(NotaCreditoCompraTextos, DescuentosEncadenados)
{
    const std::pair<const char*, QStringList> casos[] = {
        {"5+10+", {QStringLiteral("5"), QStringLiteral("10"), QString()}},
        {"5+x+", {}},
        {"+", {}},
        {"7", {QStringLiteral("7")}},
        {"2,5+", {QStringLiteral("2,5"), QString()}},
    };
    for (const auto& [texto, partes] : casos)
        EXPECT_EQ(clsAppComprasNotaDeCredito::explodeDescuentos(QString::fromLatin1(texto)), partes) << texto;
}

TEST(NotaDebitoCompraTextos, ImpuestosYCheques)
{
    EXPECT_EQ(clsAppComprasNotaDeDebito::impuestosXml({}, 1000), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(clsAppComprasNotaDeDebito::impuestosXml({{1, 21}}, 1000),
              QStringLiteral("<ROOT><File  ImpID=\"1\" Ali=\"21\" Monto=\"210.00\"/></ROOT>"));
    // Each tax on the sub-total to the cent, as the server works it out (12,96225 is 12,96).
    EXPECT_EQ(clsAppComprasNotaDeDebito::impuestosXml({{2, 10.5}}, 123.45),
              QStringLiteral("<ROOT><File  ImpID=\"2\" Ali=\"10.5\" Monto=\"12.96\"/></ROOT>"));
    EXPECT_EQ(clsAppComprasNotaDeDebito::chequesXml({}), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(clsAppComprasNotaDeDebito::chequesXml({QStringLiteral("CH-15"), QStringLiteral("CH-16")}),
              QStringLiteral("<ROOT><File ChequeId=\"15\"   /><File ChequeId=\"16\"   /></ROOT>"));
}

TEST(NotasCompraMensajes, CadaCodigoSuMensaje)
{
    const std::tuple<int, const char*, const char*> casos[] = {
        {-1, "Error al cargar la nota de crédito", "Error al cargar la nota de débito"},
        {-2, "Error al cargar la nota de crédito: error al cargar un impuesto",
         "Error al cargar la nota de débito: error al cargar un impuesto"},
        {-3, "Error al cargar el cobro: error al cargar un producto", "Error al cargar el cobro: error al cargar un producto"},
        {-4, "Error al cargar el cobro: error al cargar la nota de crédito", "Error al cargar el cobro: error al cargar la nota de débito"},
        {-6, "Fecha de IVA no puede ser inferior a la fecha de la nota de crédito", "La caja elegida no es una de sus cajas"},
        {-9, "Error al cargar la nota de crédito: -9", "Fecha de IVA no puede ser inferior a la fecha de la nota de débito"},
        {57, "", ""},
    };
    for (const auto& [codigo, credito, debito] : casos) {
        EXPECT_EQ(clsAppComprasNotaDeCredito::mensajeError(codigo), QString::fromUtf8(credito)) << codigo;
        EXPECT_EQ(clsAppComprasNotaDeDebito::mensajeError(codigo), QString::fromUtf8(debito)) << codigo;
    }
}
