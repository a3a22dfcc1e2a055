// The salespeople notice of a goods receipt against a loopback web-service double: one GET with
// its two headers when the service answers, a message otherwise (failure, hang, a certificate of
// another authority, an unreachable address), and the receipt never touched.
#include "MessageRecorder.h"
#include "RecepcionFixture.h"
#include "WebDouble.h"
#include "purchasing/receipts/AvisoVendedores.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::MessageRecorder;
using qvtest::TestDb;
using qvtest::WebDouble;

namespace {

void parametros(const QString& url, const QString& ca)
{
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = 'STR_URL_WEB'"), {url});
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = 'STR_CA_WEB'"), {ca});
}

class AvisoVendedores : public ::testing::Test {
protected:
    WebDouble web;
    void SetUp() override
    {
        prepareRecepcion();
        exec(QStringLiteral("INSERT IGNORE INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('STR_URL_WEB', '', 0)"));
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        ASSERT_TRUE(web.ok());
        parametros(web.baseUrl(), web.caFile());
    }
};

} // namespace

TEST_F(AvisoVendedores, OneGetWithItsHeadersAndSilentSuccess)
{
    MessageRecorder msgs;
    std::vector<bool> marco;
    EXPECT_TRUE(enviarAvisoRecepcionVendedores(321, [&](bool v) { marco.push_back(v); }));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(marco, (std::vector<bool>{true, false}));
    const QStringList p = web.pedidos();
    ASSERT_EQ(p.size(), 1);  // the connection check sends no request
    EXPECT_TRUE(p[0].startsWith(QStringLiteral("GET /exe/cliente/enviarrecepcionvendedores?remitoid=321 HTTP/1.1")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Content-Type: application/x-www-form-urlencoded")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Cache-Control: no-cache")));
}

TEST_F(AvisoVendedores, FailuresAreShownAndNothingElseChanges)
{
    const QString antes = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toString();
    struct Caso {
        WebDouble::Modo modo;
        const char* ca;  // "" the double's authority
        bool alcanzable;
    };
    const Caso casos[] = {
        {WebDouble::Modo::Fallar, "", true},
        {WebDouble::Modo::Colgar, "", true},
        {WebDouble::Modo::OtraCa, "", false},
    };
    for (const Caso& c : casos) {
        web.setModo(c.modo);
        MessageRecorder msgs;
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(enviarAvisoRecepcionVendedores(5, {}, 2));
        EXPECT_LT(t.elapsed(), 8000);  // a hanging service costs the time-out, not forever
        ASSERT_EQ(msgs.shown.size(), 1u);
        if (c.alcanzable)
            EXPECT_TRUE(msgs.shown[0].text.startsWith(QStringLiteral("No se pudo enviar el aviso a los vendedores")));
        else
            EXPECT_EQ(msgs.shown[0].text, QStringLiteral("No se puede acceder a los servicios de Electricidad Tolda SRL. No se "
                                                         "puede enviar el mail al vendendedor"));
    }
    // An unreachable address, and one that is not https: the information message.
    for (const QString& url : {QStringLiteral("https://127.0.0.1:1/"), QStringLiteral("http://127.0.0.1:1/")}) {
        parametros(url, web.caFile());
        MessageRecorder msgs;
        EXPECT_FALSE(enviarAvisoRecepcionVendedores(5, {}, 2));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].icon, vbInformation);
    }
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toString(), antes);
}
