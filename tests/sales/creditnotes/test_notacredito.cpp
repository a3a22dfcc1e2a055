// The credit note's texts without the server: the lines text (CDATA values, point decimals in
// any locale, empty values), the concept line with its blank after </RengID>, the tax ids text,
// the tax rows text of a note with products, and the reading of the agency's answer.
#include "MessageRecorder.h"
#include "core/Session.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class NotaTextos : public ::testing::Test {
protected:
    void SetUp() override
    {
        guardado = SessionSettings();
        SessionSettings().CANT_DECIMALES = 2;
        // The texts do not depend on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        SessionSettings() = guardado;
        QLocale::setDefault(QLocale::c());
    }
    SessionSettingsType guardado;
};

void linea(Recordset& rs, const QVariantList& valores)
{
    std::vector<QVariant> v(rs.fieldCount());
    for (int i = 0; i < valores.size(); i += 2) v[rs.fieldIndex(valores[i].toString())] = valores[i + 1];
    rs.appendRow(std::move(v));
}

} // namespace

TEST_F(NotaTextos, LinesTextWritesEveryColumnAsCdataWithAPoint)
{
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    EXPECT_EQ(nc.getRengXML(), QStringLiteral("<ROOT></ROOT>"));
    linea(*nc.rsProductos, {"ID", 17, "intProdId", 5, "Cantidad", 3.0, "Precio U", QVariant::fromValue(Currency::fromString("1234,5")),
                            "Comision", QVariant::fromValue(Currency()), "Dto.", QVariant::fromValue(Currency(10)),
                            "Bon.", QVariant::fromValue(Currency::fromString("2,5")), "Impuestos", QString(),
                            "PU C/Dto.", QVariant::fromValue(Currency::fromString("1083,2625")),
                            "PU C/Imp", QVariant::fromValue(Currency::fromString("1310,75")),
                            "Sub. Total", QVariant::fromValue(Currency::fromString("3249,79")),
                            "TOTAL", QVariant::fromValue(Currency::fromString("3932,25")), "MotivoId", 1,
                            "Cargos", QVariant::fromValue(Currency(35))});
    linea(*nc.rsProductos, {"ID", 0, "Cantidad", 1.0});
    EXPECT_EQ(nc.getRengXML(),
              QStringLiteral("<ROOT><File><RengID><![CDATA[17]]></RengID><ProductoID><![CDATA[5]]></ProductoID>"
                             "<Cantidad><![CDATA[3]]></Cantidad><Precio><![CDATA[1234.5]]></Precio>"
                             "<Comision><![CDATA[0]]></Comision><Dto><![CDATA[10]]></Dto><Bon><![CDATA[2.5]]></Bon>"
                             "<Impuestos><![CDATA[]]></Impuestos><PrecioUConDto><![CDATA[1083.2625]]></PrecioUConDto>"
                             "<PrecioUConImp><![CDATA[1310.75]]></PrecioUConImp><SubTotal><![CDATA[3249.79]]></SubTotal>"
                             "<Total><![CDATA[3932.25]]></Total><MotivoId><![CDATA[1]]></MotivoId></File>"
                             "<File><RengID><![CDATA[0]]></RengID><ProductoID><![CDATA[]]></ProductoID>"
                             "<Cantidad><![CDATA[1]]></Cantidad><Precio><![CDATA[]]></Precio><Comision><![CDATA[]]></Comision>"
                             "<Dto><![CDATA[]]></Dto><Bon><![CDATA[]]></Bon><Impuestos><![CDATA[]]></Impuestos>"
                             "<PrecioUConDto><![CDATA[]]></PrecioUConDto><PrecioUConImp><![CDATA[]]></PrecioUConImp>"
                             "<SubTotal><![CDATA[]]></SubTotal><Total><![CDATA[]]></Total><MotivoId><![CDATA[]]></MotivoId>"
                             "</File></ROOT>"));
}

TEST_F(NotaTextos, ConceptLineCarriesTheNoteSumsWithTheFewestDecimals)
{
    clsAppVentasNotaDeCredito nc;
    nc.ncvMonto = Currency::fromString("100,5");
    nc.ncvSubTotal = Currency::fromString("100,5");
    nc.ncvTotal = Currency::fromString("121,61");
    const QString esperado = QStringLiteral(
        "<ROOT><File><RengID><![CDATA[0]]></RengID> <ProductoID><![CDATA[0]]></ProductoID><Cantidad><![CDATA[1]]></Cantidad>"
        "<Precio><![CDATA[100.5]]></Precio><Comision><![CDATA[3]]></Comision><Dto><![CDATA[10]]></Dto>"
        "<Bon><![CDATA[0]]></Bon><Impuestos><![CDATA[]]></Impuestos><PrecioUConDto><![CDATA[%1]]></PrecioUConDto>"
        "<PrecioUConImp><![CDATA[121.61]]></PrecioUConImp><SubTotal><![CDATA[%2]]></SubTotal>"
        "<rnvCargoFijo><![CDATA[0]]></rnvCargoFijo><Total><![CDATA[121.61]]></Total></File></ROOT>");
    EXPECT_EQ(nc.getRengXMLConcepto(Currency(3), Currency(10), Currency()), esperado.arg("100.5", "100.5"));
    // An exempt note (no net taxed amount) carries its exempt amount as the price.
    nc.ncvSubTotal = Currency();
    nc.ncvExento = 80.25;
    EXPECT_EQ(nc.getRengXMLConcepto(Currency(3), Currency(10), Currency()), esperado.arg("80.25", "0"));
}

TEST_F(NotaTextos, TaxIdsAndTaxRowsTexts)
{
    EXPECT_EQ(clsAppVentasNotaDeCredito::getTaxIdsXml({}), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(clsAppVentasNotaDeCredito::getTaxIdsXml({1, 3}),
              QStringLiteral("<ROOT><File  ImpID=\"1\"  /><File  ImpID=\"3\"  /></ROOT>"));
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaImpuestosRS();
    nc.rsImpuestos->appendRow(QVariantList{QStringLiteral("IVA 21%"), 21.0, QVariant::fromValue(Currency::fromString("259,25")), 1,
                                           QVariant::fromValue(Currency::fromString("1234,5")),
                                           QVariant::fromValue(Currency::fromString("1234,5"))});
    nc.rsImpuestos->appendRow(QVariantList{QStringLiteral("IVA 10,5%"), 10.5, QVariant::fromValue(Currency()), 2, QString(), QString()});
    EXPECT_EQ(nc.getXMLRenglonesImpuestos(),
              QStringLiteral("<ROOT><File  pID=\"1\" pAlicuota=\"21\" pTotal=\"259.25\" pBase=\"1234.5\"/></ROOT>"));
}

TEST_F(NotaTextos, AgencyAnswerValues)
{
    const QString aprobado = QStringLiteral(
        "<r><ResultGet><CbteFch>20261210</CbteFch><CodAutorizacion>76123456789012</CodAutorizacion>"
        "<Resultado>%1</Resultado></ResultGet><Obs><Code>10</Code><Msg>Observado</Msg></Obs>%2</r>");
    struct Caso { const char* nombre; QString answer; QString esperado; QString mensaje; };
    const Caso casos[] = {
        {"approved", aprobado.arg("A", ""), QStringLiteral("76123456789012"), {}},
        {"rejected", aprobado.arg("R", ""), {}, QStringLiteral("10-Observado")},
        {"other result", aprobado.arg("P", ""), {}, {}},
        {"error", aprobado.arg("A", "<Errors><Err><Code>600</Code><Msg>Sin ticket</Msg></Err></Errors>"), {}, QStringLiteral("Observado")},
        {"not xml", QStringLiteral("<r><a>"), {}, {}},
        {"entity", QStringLiteral("<!DOCTYPE r [<!ENTITY x \"A\">]><r><Resultado>&x;</Resultado></r>"), {}, {}},
    };
    for (const Caso& c : casos) {
        qvtest::MessageRecorder m;
        EXPECT_EQ(clsAppVentasNotaDeCredito::getXMLValor(c.answer, QStringLiteral("CodAutorizacion")), c.esperado) << c.nombre;
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(m.shown.empty()) << c.nombre;
        } else {
            ASSERT_EQ(m.shown.size(), 1u) << c.nombre;
            EXPECT_EQ(m.shown[0].text, c.mensaje) << c.nombre;
        }
    }
}
