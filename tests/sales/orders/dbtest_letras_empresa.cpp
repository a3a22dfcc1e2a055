// The firm's own VAT condition and the letters every buyer condition receives from it, set by the
// README's command (scripts/afip-config --condicion-iva) through the program's procedure: the
// letters a customer is offered, the refusals, and why a window offers a customer no letter.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/Recordset.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/orders/LetrasCliente.h"

#include <QComboBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

// One customer per buyer condition: registered, consumer, monotributo, abroad, supplier abroad.
const std::map<int, int> kClientes = {{1, 81}, {5, 82}, {6, 83}, {9, 84}, {8, 85}};

QString letras(int cliente)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoFacturaByCliID"), {cliente});
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.at(r, rs.fieldIndex(QStringLiteral("tptLetra"))).toString().trimmed();
    return out.join(QLatin1Char(','));
}
QString tabla()
{
    return scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(civCondIvaId, ':', tpfTipoFacturaId) ORDER BY civCondIvaId, tpfTipoFacturaId) "
                                 "FROM vel_condicionivatipofactura"))
        .toString();
}
int setCondicion(int cond, int m)
{
    return CallProcedureRecordset(QStringLiteral("setCondicionIvaEmpresa"), {cond, m}).at(0, 0).toInt();
}

class LetrasEmpresa : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_le_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::createLogin(QStringLiteral("qvt_le_user"), QStringLiteral("clave"), {QStringLiteral("Vendedor")});
        for (const auto& [cond, id] : kClientes)
            exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                                "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) "
                                "VALUES (?, ?, ?, 80, 1, 1, 2, 1, 1, 2)"),
                 {id, QStringLiteral("CLIENTE %1").arg(id), cond});
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, venVendedorId, zonZonaId, traTransporteId, "
                            "cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId) VALUES (86, 'SIN CONDICION', 1, 1, 2, 1, 1, 2)"));
    }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_le_admin"), QStringLiteral("clave")); }
    // scripts/afip-config as `login`; its exit code, its output in `salida`.
    int comando(const QStringList& args, QString* salida, const QString& login = QStringLiteral("qvt_le_admin"))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUELVORANT_PASSWORD"), QStringLiteral("clave"));
        env.insert(QStringLiteral("QV_MD5"), QStringLiteral(QV_MD5_TOOL));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QV_AFIP_CONFIG), QStringList{TestDb::socket(), TestDb::database(), login} + args);
        p.waitForFinished(60000);
        *salida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    qvtest::MessageRecorder messages;
};

} // namespace

// Each condition a firm states gives every buyer condition its letters; stating the registered
// firm again gives back exactly the letters a new database starts with.
TEST_F(LetrasEmpresa, TheLettersOfEveryBuyerFollowTheFirmsCondition)
{
    const QString semilla = tabla();
    const struct {
        int cond, m;
        const char* inscripto; const char* consumidor; const char* monotributo; const char* exterior;
    } casos[] = {
        {6, 0, "C,X", "C,X", "C,X", "C,X"},  // monotributista: C to every buyer
        {4, 0, "C,X", "C,X", "C,X", "C,X"},  // exempt: C as well
        {1, 1, "X,M", "B,X", "X,M", "X,E"},  // registered with letter M assigned
        {1, 0, "A,X", "B,X", "A,X", "X,E"},  // registered, as seeded
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cond * 10 + k.m);
        EXPECT_EQ(setCondicion(k.cond, k.m), k.cond);
        EXPECT_EQ(letras(kClientes.at(1)), QLatin1String(k.inscripto));
        EXPECT_EQ(letras(kClientes.at(5)), QLatin1String(k.consumidor));
        EXPECT_EQ(letras(kClientes.at(6)), QLatin1String(k.monotributo));
        EXPECT_EQ(letras(kClientes.at(9)), QLatin1String(k.exterior));
        EXPECT_EQ(letras(kClientes.at(8)), QString()); // a supplier abroad is no buyer
        EXPECT_EQ(scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'CONDICION_IVA_EMPRESA'")).toInt(), k.cond);
    }
    EXPECT_EQ(tabla(), semilla);
}

TEST_F(LetrasEmpresa, RefusalsLeaveTheLettersAsTheyWere)
{
    const QString antes = tabla();
    for (auto [cond, m] : {std::pair{5, 0}, std::pair{9, 0}, std::pair{6, 1}, std::pair{1, 2}, std::pair{77, 0}})
        EXPECT_EQ(setCondicion(cond, m), -8) << cond << "/" << m;
    TestDb::connectAs(QStringLiteral("qvt_le_user"), QStringLiteral("clave"));
    EXPECT_EQ(setCondicion(6, 0), -20);
    EXPECT_EQ(tabla(), antes);
}

// The README's command, as an administrator and as a clerk; the words of an unknown condition.
TEST_F(LetrasEmpresa, TheSetUpCommandSaysTheFirmsConditionAndPrintsTheLetters)
{
    QString out;
    ASSERT_EQ(comando({QStringLiteral("--condicion-iva"), QStringLiteral("monotributo")}, &out), 0) << out.toStdString();
    EXPECT_EQ(letras(kClientes.at(1)), QStringLiteral("C,X"));
    EXPECT_TRUE(out.contains(QStringLiteral("Responsable Monotributo"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("C, X"))) << out.toStdString();
    EXPECT_NE(comando({QStringLiteral("--condicion-iva"), QStringLiteral("inscripto")}, &out, QStringLiteral("qvt_le_user")), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("no es Administrador"))) << out.toStdString();
    EXPECT_EQ(letras(kClientes.at(1)), QStringLiteral("C,X"));
    EXPECT_EQ(comando({QStringLiteral("--condicion-iva"), QStringLiteral("cualquiera")}, &out), 2);
    EXPECT_TRUE(out.contains(QStringLiteral("Condición de IVA desconocida"))) << out.toStdString();
    ASSERT_EQ(comando({QStringLiteral("--condicion-iva"), QStringLiteral("inscripto")}, &out), 0) << out.toStdString();
    EXPECT_EQ(letras(kClientes.at(1)), QStringLiteral("A,X"));
}

// A window whose customer is offered no letter says which case it is and where it is set.
TEST_F(LetrasEmpresa, AWindowThatOffersNoLetterSaysWhy)
{
    const int admin = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_le_admin'")).toInt();
    exec(QStringLiteral("DELETE FROM vel_usuariotipofactura WHERE usuUsuarioId = ?"), {admin});
    exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 1), (?, 2)"), {admin, admin});
    ASSERT_EQ(setCondicion(6, 0), 6);
    const struct {
        int cliente;
        const char* palabras;
    } casos[] = {
        {kClientes.at(5), "recibe comprobantes C, X, y su usuario no tiene habilitado ninguno"},
        {kClientes.at(8), "Un cliente \"Proveedor del Exterior\" no recibe ningún tipo de comprobante de una empresa \"Responsable Monotributo\""},
        {86, "El cliente no tiene condición de IVA"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cliente);
        QComboBox cbo;
        MainFunctions().llenacbo(&cbo, QStringLiteral("getTipoFacturaByCliIDUsuId"), QVariantList{k.cliente, admin});
        messages.shown.clear();
        EXPECT_FALSE(avisarSiSinLetra(&cbo, k.cliente));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(k.palabras))) << messages.shown[0].text.toStdString();
    }
    // A customer offered a letter: nothing is said.
    exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 3)"), {admin});
    QComboBox cbo;
    MainFunctions().llenacbo(&cbo, QStringLiteral("getTipoFacturaByCliIDUsuId"), QVariantList{kClientes.at(5), admin});
    messages.shown.clear();
    EXPECT_TRUE(avisarSiSinLetra(&cbo, kClientes.at(5)));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(setCondicion(1, 0), 1);
}
