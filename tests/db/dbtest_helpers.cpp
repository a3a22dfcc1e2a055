// The shared SQL helpers every procedure uses: reading XML list texts, taking document numbers
// under a lock, and whether a document's line adds up to the cent of its own rounding.
#include "TestDb.h"
#include "core/Error.h"
#include "core/modConect.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <pwd.h>
#include <thread>
#include <unistd.h>

using qvtest::TestDb;

namespace {

QVariant valor(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }

// The message of the error a statement raises ("" when it raises none).
QString errorDe(const QString& sql, const QVariantList& args = {})
{
    try {
        TestDb::admin().query(sql, args);
    } catch (const qv::DbError& e) {
        return e.description();
    }
    return QString();
}

class ListasXml : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestDb::reset(); }
};

TEST_F(ListasXml, CuentaYCortaLasFilas)
{
    // "<Files" is not a row; a ">" inside a quoted value does not end the start tag; a row with
    // child elements ends at its closing tag even when a CDATA value holds "/>".
    const QString xml = QStringLiteral(
        "<ROOT><File a=\"1\"/><File  b=\"x>y\" /><Files/><File><C><![CDATA[a/>b]]></C></File></ROOT>");
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlCantFilas(?, 'File')"), {xml}).toInt(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlFila(?, 'File', 2)"), {xml}).toString(), QStringLiteral("<File  b=\"x>y\" />"));
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlFila(?, 'File', 3)"), {xml}).toString(),
              QStringLiteral("<File><C><![CDATA[a/>b]]></C></File>"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT fnXmlFila(?, 'File', 4)"), {xml}).isNull());
    for (const QString& vacio : {QStringLiteral("<ROOT></ROOT>"), QString()})
        EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlCantFilas(?, 'File')"), {vacio}).toInt(), 0);
    // Lists whose rows are not called File.
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlCantFilas('<Impuestos><Impuesto ImpID=\"1\"/><Impuesto ImpID=\"2\"/></Impuestos>', 'Impuesto')")).toInt(), 2);
    EXPECT_NE(errorDe(QStringLiteral("SELECT fnXmlCantFilas('<ROOT><File a=\"1\"', 'File')")), QString());
}

TEST_F(ListasXml, LeeValoresDeAtributosYDeElementos)
{
    struct Caso {
        const char* fila;
        const char* nombre;
        QVariant esperado;
    };
    const Caso casos[] = {
        // The list writers escape every value; the reader gives it back as it was typed.
        {"<File a=\"O&apos;Brien &amp; &quot;hijos&quot; &lt;S.A.&gt;\"/>", "a", QStringLiteral("O'Brien & \"hijos\" <S.A.>")},
        {"<File a=\"&amp;lt; no es &lt;\"/>", "a", QStringLiteral("&lt; no es <")},
        {"<File a=\"&#233;&#xF1;\"/>", "a", QStringLiteral("éñ")},
        {"<File  idRol = \"3\" />", "idRol", QStringLiteral("3")},
        {"<File a=\"ñandú €\"/>", "a", QStringLiteral("ñandú €")},
        {"<File a=\"\"/>", "a", QString(QLatin1String(""))},
        {"<File a=\"1\"/>", "b", QVariant()},
        // A writer that repeats an attribute: the first one counts.
        {"<File Rent=\"10 5\" x=\"1\" Rent=\"20\"/>", "Rent", QStringLiteral("10 5")},
        // Child elements: CDATA as it stands, plain text unescaped, empty CDATA as "".
        {"<File><RengID><![CDATA[0]]></RengID> <Nota><![CDATA[a &amp; b <c>]]></Nota></File>", "Nota", QStringLiteral("a &amp; b <c>")},
        {"<File><Nota>x &amp; y</Nota></File>", "Nota", QStringLiteral("x & y")},
        {"<File><Impuestos><![CDATA[]]></Impuestos></File>", "Impuestos", QString(QLatin1String(""))},
        {"<File><Cantidad><![CDATA[1]]></Cantidad></File>", "Otro", QVariant()},
    };
    for (const Caso& c : casos) {
        const QVariant v = valor(QStringLiteral("SELECT fnXmlTexto(?, ?)"), {QString::fromUtf8(c.fila), QString::fromUtf8(c.nombre)});
        EXPECT_EQ(v.isNull(), c.esperado.isNull()) << c.fila;
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.fila;
        }
    }
}

TEST_F(ListasXml, ConvierteNumerosYFechasYRechazaLosInvalidos)
{
    const QString fila = QStringLiteral(
        "<File n=\"-12\" d=\" 1500.5 \" e=\"\" f=\"20240229\" g=\"05/03/2024\" h=\"2024-12-31\" "
        "malo=\"1,5\" fmala=\"20230231\" mes=\"20231301\" texto=\"abc\"/>");
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlEntero(?, 'n')"), {fila}).toInt(), -12);
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlDecimal(?, 'd') = 1500.5"), {fila}).toInt(), 1);
    EXPECT_TRUE(valor(QStringLiteral("SELECT fnXmlDecimal(?, 'e')"), {fila}).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT fnXmlEntero(?, 'falta')"), {fila}).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlFecha(?, 'f')"), {fila}).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlFecha(?, 'g')"), {fila}).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlFecha(?, 'h')"), {fila}).toDate(), QDate(2024, 12, 31));
    // Bad input is an error, never a silent 0 or NULL.
    EXPECT_TRUE(errorDe(QStringLiteral("SELECT fnXmlDecimal(?, 'malo')"), {fila}).contains(QStringLiteral("Valor numérico inválido en malo")));
    EXPECT_TRUE(errorDe(QStringLiteral("SELECT fnXmlEntero(?, 'texto')"), {fila}).contains(QStringLiteral("Valor entero inválido")));
    EXPECT_TRUE(errorDe(QStringLiteral("SELECT fnXmlFecha(?, 'fmala')"), {fila}).contains(QStringLiteral("Fecha inválida")));
    EXPECT_TRUE(errorDe(QStringLiteral("SELECT fnXmlFecha(?, 'mes')"), {fila}).contains(QStringLiteral("Fecha inválida")));
}

// The writers' short lists in one reading: each value as the row-by-row reader gives it, and any
// other form left to that reader.
TEST_F(ListasXml, LeeLasListasDeAtributosDeUnaVez)
{
    // A backslash, a value that reads like another attribute, multi-byte letters, blanks kept,
    // an empty value, a repeated attribute (the first counts), a row without attributes.
    const QString usual = QStringLiteral("<ROOT><File  a=\"x\\\\y b=\" b=\" 2 \" c=\"\" a=\"otro\"/><File c=\"ñandú €\"\t/>"
                                         "<File/><File b=\"{}[],:\" /></ROOT>");
    const QString json = valor(QStringLiteral("SELECT fnXmlAtributosJson(?, 'File')"), {usual}).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT JSON_LENGTH(?)"), {json}).toInt(), 4);
    for (int fila = 1; fila <= 4; ++fila)
        for (const char* nombre : {"a", "b", "c", "d"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(fila).arg(QLatin1String(nombre)).toStdString());
            const QVariant v = valor(QStringLiteral("SELECT JSON_VALUE(?, CONCAT('$[', ? - 1, '].', ?))"),
                                     {json, fila, QString::fromLatin1(nombre)});
            const QVariant esperado = valor(QStringLiteral("SELECT fnXmlTexto(fnXmlFila(?, 'File', ?), ?)"),
                                            {usual, fila, QString::fromLatin1(nombre)});
            EXPECT_EQ(v.isNull(), esperado.isNull());
            EXPECT_EQ(v.toString(), esperado.toString());
        }
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlAtributosJson('<ROOT></ROOT>', 'File')")).toString(), QStringLiteral("[]"));
    for (const char* otro : {"<ROOT/>", "", "<ROOT><File a=\"&amp;\"/></ROOT>", "<ROOT><File a='1'/></ROOT>",
                             "<ROOT><File a=\"1\t2\"/></ROOT>", "<ROOT><File a=\"1>2\"/></ROOT>", "<ROOT> <File a=\"1\"/></ROOT>",
                             "<ROOT><File a=\"1\"></File></ROOT>", "<ROOT><File><a>1</a></File></ROOT>", "<ROOT><File a=\"1\"/></RAIZ>",
                             "<ROOT><Fila a=\"1\"/></ROOT>", "<ROOT><File a-b=\"1\"/></ROOT>", "<ROOT><File a=\"1\"b=\"2\"/></ROOT>",
                             "<ROOT><File a=\"1\"/>"}) {
        SCOPED_TRACE(otro);
        EXPECT_TRUE(valor(QStringLiteral("SELECT fnXmlAtributosJson(?, 'File')"), {QString::fromUtf8(otro)}).isNull());
    }
}

// The one-pass reader a procedure uses: every row of each list in the session's table.
TEST_F(ListasXml, CargaVariasListasEnLaTablaDeLaSesion)
{
    qv::Connection& a = TestDb::admin();
    QString lineas = QStringLiteral("<ROOT>");
    for (int i = 1; i <= 200; ++i)
        lineas += QStringLiteral("<File  ProductoID=\"%1\" Cantidad=\"%1.25\" Nota=\"n&amp;%1\" />").arg(i);
    lineas += QStringLiteral("</ROOT>");
    a.query(QStringLiteral("CALL setXmlFilas('lineas', ?, 'File')"), {lineas});
    a.query(QStringLiteral("CALL setXmlFilas('cuotas', ?, 'File')"),
            {QStringLiteral("<ROOT><File CuotaID=\"1\" FechaVto = \"20260131\" Monto=\"10\"/></ROOT>")});
    const qv::Recordset rs = a.query(QStringLiteral(
        "SELECT COUNT(*), SUM(fnXmlEntero(xfXml, 'ProductoID')), SUM(fnXmlDecimal(xfXml, 'Cantidad')), "
        "MAX(CASE WHEN xfNro = 7 THEN fnXmlTexto(xfXml, 'Nota') END) FROM tmpXmlFilas WHERE xfLista = 'lineas'"));
    EXPECT_EQ(rs.at(0, 0).toInt(), 200);
    EXPECT_EQ(rs.at(0, 1).toInt(), 20100);
    EXPECT_DOUBLE_EQ(rs.at(0, 2).toDouble(), 20100 + 200 * 0.25);
    EXPECT_EQ(rs.at(0, 3).toString(), QStringLiteral("n&7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT fnXmlFecha(xfXml, 'FechaVto') FROM tmpXmlFilas WHERE xfLista = 'cuotas'")).toDate(),
              QDate(2026, 1, 31));
    // Loading a list again replaces its rows only.
    a.query(QStringLiteral("CALL setXmlFilas('lineas', '<ROOT></ROOT>', 'File')"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM tmpXmlFilas WHERE xfLista = 'lineas'")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM tmpXmlFilas WHERE xfLista = 'cuotas'")).toInt(), 1);
}

// Long texts are cut piece by piece: rows with children, quoted ">" and quotes of the other kind,
// multi-byte letters and one row longer than a piece all come out whole, wherever a piece ends.
TEST_F(ListasXml, CortaTextosLargosConFilasAnidadas)
{
    qv::Connection& a = TestDb::admin();
    const QString largo(40000, QLatin1Char('x'));
    QString xml = QStringLiteral("<ROOT>");
    for (int i = 1; i <= 600; ++i) {
        xml += QStringLiteral("<File ProductoID=\"%1\" Nota='a \"b\" > c' Desc=\"Ñandú &lt;%1&gt;\"%2>"
                              "<Impuestos><Impuesto ImpID=\"1\" Total=\"%1\"/><Impuesto ImpID=\"2\" Total=\"1\"/></Impuestos>"
                              "</File>")
                   .arg(i)
                   .arg(i == 300 ? QStringLiteral(" Largo=\"%1\"").arg(largo) : QString());
        if (i % 7 == 0) xml += QStringLiteral("<Files x=\"no es fila\"/>");
    }
    xml += QStringLiteral("</ROOT>");
    a.query(QStringLiteral("CALL setXmlFilas('lineas', ?, 'File')"), {xml});
    const qv::Recordset rs = a.query(QStringLiteral(
        "SELECT COUNT(*), SUM(fnXmlEntero(xfXml, 'ProductoID')), SUM(xfNro = fnXmlEntero(xfXml, 'ProductoID')), "
        "MAX(CASE WHEN xfNro = 599 THEN fnXmlTexto(xfXml, 'Desc') END), "
        "MAX(CASE WHEN xfNro = 42 THEN fnXmlTexto(xfXml, 'Nota') END), "
        "MAX(CASE WHEN xfNro = 300 THEN LENGTH(fnXmlTexto(xfXml, 'Largo')) END) "
        "FROM tmpXmlFilas WHERE xfLista = 'lineas'"));
    EXPECT_EQ(rs.at(0, 0).toInt(), 600);
    EXPECT_EQ(rs.at(0, 1).toInt(), 600 * 601 / 2);
    EXPECT_EQ(rs.at(0, 2).toInt(), 600);
    EXPECT_EQ(rs.at(0, 3).toString(), QStringLiteral("Ñandú <599>"));
    EXPECT_EQ(rs.at(0, 4).toString(), QStringLiteral("a \"b\" > c"));
    EXPECT_EQ(rs.at(0, 5).toInt(), 40000);
    // Each row's children are cut again from its own fragment.
    const QString fila451 = valor(QStringLiteral("SELECT xfXml FROM tmpXmlFilas WHERE xfLista = 'lineas' AND xfNro = 451")).toString();
    a.query(QStringLiteral("CALL setXmlFilas('imp', ?, 'Impuesto')"), {fila451});
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(fnXmlDecimal(xfXml, 'Total')) FROM tmpXmlFilas WHERE xfLista = 'imp'")).toInt(), 452);
    // A row that never closes is refused, also when the text is long.
    EXPECT_TRUE(errorDe(QStringLiteral("CALL setXmlFilas('x', ?, 'File')"), {xml.left(xml.size() - 20)})
                    .contains(QStringLiteral("mal formado")));
}

// ---------------------------------------------------------------------------------------------

QString usuarioSo()
{
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return QStringLiteral("root");
}

qint64 tomarNumero(qv::Connection& c, const QString& tipo, int punto, int tipoFactura)
{
    c.query(QStringLiteral("CALL setNumeracionSiguiente(?, ?, ?, @qvtNumero)"), {tipo, punto, tipoFactura});
    return c.query(QStringLiteral("SELECT @qvtNumero")).at(0, 0).toLongLong();
}

class Numeracion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestDb::reset(); }
};

TEST_F(Numeracion, NumerosConsecutivosPorSerieYDevueltosAlDeshacer)
{
    qv::Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(tomarNumero(a, QStringLiteral("FV"), 7, 1), 1);
    EXPECT_EQ(tomarNumero(a, QStringLiteral("FV"), 7, 1), 2);
    EXPECT_EQ(tomarNumero(a, QStringLiteral("FV"), 7, 2), 1);
    EXPECT_EQ(tomarNumero(a, QStringLiteral("NC"), 7, 1), 1);
    // A number typed for a pre-printed form moves the series on; a lower one does not go back.
    a.query(QStringLiteral("CALL setNumeracionUsado('FV', 7, 1, 500)"));
    a.query(QStringLiteral("CALL setNumeracionUsado('FV', 7, 1, 20)"));
    EXPECT_EQ(tomarNumero(a, QStringLiteral("FV"), 7, 1), 501);
    a.executeStatement(QStringLiteral("COMMIT"));
    EXPECT_EQ(valor(QStringLiteral("SELECT fnNumeracionProxima('FV', 7, 1)")).toLongLong(), 502);

    // A save that fails gives its number back.
    a.executeStatement(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(tomarNumero(a, QStringLiteral("FV"), 7, 1), 502);
    a.executeStatement(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(valor(QStringLiteral("SELECT fnNumeracionProxima('FV', 7, 1)")).toLongLong(), 502);

    // Outside a transaction a number would be lost on failure: refused.
    EXPECT_TRUE(errorDe(QStringLiteral("CALL setNumeracionSiguiente('FV', 7, 1, @x)")).contains(QStringLiteral("transacción")));
}

// Two workstations asking at once: the second waits for the first to commit and gets the next
// number, never the same one.
TEST_F(Numeracion, DosPuestosALaVezNoRepitenNumero)
{
    qv::Connection& a = TestDb::admin();
    qv::Connection b;
    qv::ConnectionSettingsType s;
    s.server = TestDb::socket();
    s.user = usuarioSo();
    s.database = TestDb::database();
    b.open(s);
    b.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));

    a.executeStatement(QStringLiteral("START TRANSACTION"));
    const qint64 primero = tomarNumero(a, QStringLiteral("RM"), 9, 2);

    std::atomic<bool> listo{false};
    qint64 segundo = 0;
    std::thread otro([&] {
        b.executeStatement(QStringLiteral("START TRANSACTION"));
        segundo = tomarNumero(b, QStringLiteral("RM"), 9, 2);
        b.executeStatement(QStringLiteral("COMMIT"));
        listo = true;
    });
    QThread::msleep(500);
    EXPECT_FALSE(listo.load()) << "the second workstation did not wait for the lock";
    a.executeStatement(QStringLiteral("COMMIT"));
    otro.join();
    EXPECT_TRUE(listo.load());
    EXPECT_EQ(segundo, primero + 1);
}

// Own cheques: the chequebook gives consecutive numbers past any stored one, under its row lock
// (a second workstation waits and gets the next), a rollback gives the number back, a used-up
// or disabled chequebook refuses, and the key refuses a number stored twice.
TEST_F(Numeracion, ChequeraDaNumerosSinRepetir)
{
    qv::Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Cuenta cheques', 0, 1)"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_chequeras (cajCajaId, chaNroChequera, chaCantCheques, chaNroInicial, chaFecha) "
                                      "VALUES (LAST_INSERT_ID(), 'A', 4, 1001, CURDATE())"));
    const int chequera = valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    // A cheque stored with its number typed: the chequebook goes on after it.
    a.query(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, chaChequeraId, chePropio) VALUES ('1001', 1, ?, 1)"), {chequera});
    const auto tomar = [&](qv::Connection& c) {
        c.query(QStringLiteral("CALL setChequeraNumeroSiguiente(?, @qvtCheque)"), {chequera});
        return c.query(QStringLiteral("SELECT @qvtCheque")).at(0, 0).toLongLong();
    };

    a.executeStatement(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(tomar(a), 1002);
    a.executeStatement(QStringLiteral("ROLLBACK"));

    qv::Connection b;
    qv::ConnectionSettingsType s;
    s.server = TestDb::socket();
    s.user = usuarioSo();
    s.database = TestDb::database();
    b.open(s);
    b.executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
    a.executeStatement(QStringLiteral("START TRANSACTION"));
    const qint64 primero = tomar(a);
    std::atomic<bool> listo{false};
    qint64 segundo = 0;
    std::thread otro([&] {
        b.executeStatement(QStringLiteral("START TRANSACTION"));
        segundo = tomar(b);
        b.executeStatement(QStringLiteral("COMMIT"));
        listo = true;
    });
    QThread::msleep(500);
    EXPECT_FALSE(listo.load()) << "the second workstation did not wait for the chequebook";
    a.executeStatement(QStringLiteral("COMMIT"));
    otro.join();
    EXPECT_EQ(primero, 1002);
    EXPECT_EQ(segundo, 1003);

    a.executeStatement(QStringLiteral("START TRANSACTION"));
    EXPECT_EQ(tomar(a), 1004);
    EXPECT_TRUE(errorDe(QStringLiteral("CALL setChequeraNumeroSiguiente(?, @x)"), {chequera}).contains(QStringLiteral("no le quedan")));
    a.executeStatement(QStringLiteral("ROLLBACK"));
    a.query(QStringLiteral("UPDATE vel_chequeras SET chaDeshabilitada = 1 WHERE chaChequeraId = ?"), {chequera});
    a.executeStatement(QStringLiteral("START TRANSACTION"));
    EXPECT_TRUE(errorDe(QStringLiteral("CALL setChequeraNumeroSiguiente(?, @x)"), {chequera}).contains(QStringLiteral("deshabilitada")));
    a.executeStatement(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(errorDe(QStringLiteral("CALL setChequeraNumeroSiguiente(?, @x)"), {chequera}).contains(QStringLiteral("transacción")));

    EXPECT_NE(errorDe(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto, chaChequeraId, chePropio) VALUES ('1001', 2, ?, 1)"),
                      {chequera}), QString());
    // Received cheques carry no chequebook: their numbers may repeat.
    EXPECT_EQ(errorDe(QStringLiteral("INSERT INTO vel_cheques (cheNroCheque, cheMonto) VALUES ('1001', 3), ('1001', 4)")), QString());
    // The proposal the program shows follows the taken numbers.
    EXPECT_EQ(a.callRecordset(QStringLiteral("getCajaBancoChequesPriximoNroByChequera"), {chequera}).at(0, 0).toLongLong(), 1003);
}

} // namespace
