// The shared data model: every migration applies to an empty database, a second run applies
// nothing, and every key, foreign key, index and check the migration files declare exists.
#include "TestDb.h"
#include "core/modConect.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using qvtest::TestDb;

namespace {

const QString kBase = QStringLiteral("qv_esquema_prueba");

QString sourceDir()
{
    const QString s = qEnvironmentVariable("QV_SOURCE_DIR");
    if (s.isEmpty()) throw std::runtime_error("QV_SOURCE_DIR is not set: run the tests through ctest");
    return s;
}

struct Salida {
    int codigo;
    QString texto;
};

Salida migrar()
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QDir(sourceDir()).filePath(QStringLiteral("scripts/migrate")), {TestDb::socket(), kBase});
    if (!p.waitForFinished(300000)) return {-1, QStringLiteral("migrate no terminó")};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

QStringList archivosMigracion()
{
    return QDir(QDir(sourceDir()).filePath(QStringLiteral("db/migrations")))
        .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

// What a migration file declares, keyed "table.name".
struct Declarado {
    QSet<QString> tablas, claves, indices, checks;
};

// Reads the declarations statement by statement: CREATE TABLE / ALTER TABLE name the table that
// the constraints and keys inside the statement belong to.
Declarado leerDeclaraciones()
{
    Declarado d;
    static const QRegularExpression comentario(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression tabla(QStringLiteral("^\\s*(CREATE|ALTER)\\s+TABLE\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fk(QStringLiteral("CONSTRAINT\\s+(\\w+)\\s+FOREIGN\\s+KEY"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ck(QStringLiteral("CONSTRAINT\\s+(\\w+)\\s+CHECK"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression idx(QStringLiteral("\\bKEY\\s+(\\w+)\\s*\\("),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sinIdx(QStringLiteral("\\bDROP\\s+(?:KEY|INDEX)\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QDir dir(QDir(sourceDir()).filePath(QStringLiteral("db/migrations")));
    for (const QString& archivo : archivosMigracion()) {
        QFile f(dir.filePath(archivo));
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no se puede leer una migración");
        QString texto = QString::fromUtf8(f.readAll());
        texto.remove(comentario);
        for (const QString& sentencia : texto.split(QLatin1Char(';'))) {
            const QRegularExpressionMatch m = tabla.match(sentencia);
            if (!m.hasMatch()) continue;
            const QString t = m.captured(2);
            if (m.captured(1).compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0) d.tablas.insert(t);
            for (auto it = fk.globalMatch(sentencia); it.hasNext();) d.claves.insert(t + QLatin1Char('.') + it.next().captured(1));
            for (auto it = ck.globalMatch(sentencia); it.hasNext();) d.checks.insert(t + QLatin1Char('.') + it.next().captured(1));
            // A later migration may drop an index (and add it again in the same statement).
            for (auto it = sinIdx.globalMatch(sentencia); it.hasNext();) d.indices.remove(t + QLatin1Char('.') + it.next().captured(1));
            for (auto it = idx.globalMatch(sentencia); it.hasNext();) d.indices.insert(t + QLatin1Char('.') + it.next().captured(1));
        }
    }
    return d;
}

QSet<QString> pares(const QString& sql)
{
    QSet<QString> s;
    const qv::Recordset rs = TestDb::admin().query(sql, {kBase});
    for (int i = 0; i < rs.RecordCount(); ++i) s.insert(rs.at(i, 0).toString() + QLatin1Char('.') + rs.at(i, 1).toString());
    return s;
}

int entero(const QString& sql) { return TestDb::scalar(sql, {kBase}).toInt(); }

class Esquema : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::admin().executeStatement(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(kBase));
        primera = new Salida(migrar());
    }
    static void TearDownTestSuite()
    {
        TestDb::admin().executeStatement(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(kBase));
        delete primera;
        primera = nullptr;
    }
    static Salida* primera;
};
Salida* Esquema::primera = nullptr;

TEST_F(Esquema, AplicaTodasLasMigracionesYUnaSegundaVezNoHaceNada)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const int archivos = int(archivosMigracion().size());
    EXPECT_TRUE(primera->texto.contains(QStringLiteral("(%1 migraciones nuevas)").arg(archivos))) << primera->texto.toStdString();
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_migraciones").arg(kBase);
    EXPECT_EQ(TestDb::scalar(cuenta).toInt(), archivos);

    const QString columnas = QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = ?");
    const QString filasSemilla = QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_formacobro").arg(kBase);
    const int columnasAntes = entero(columnas);
    const int filasAntes = TestDb::scalar(filasSemilla).toInt();

    const Salida segunda = migrar();
    ASSERT_EQ(segunda.codigo, 0) << segunda.texto.toStdString();
    EXPECT_TRUE(segunda.texto.contains(QStringLiteral("(0 migraciones nuevas)"))) << segunda.texto.toStdString();
    EXPECT_EQ(TestDb::scalar(cuenta).toInt(), archivos);
    EXPECT_EQ(entero(columnas), columnasAntes);
    EXPECT_EQ(TestDb::scalar(filasSemilla).toInt(), filasAntes);
}

TEST_F(Esquema, ExistenLasTablasClavesIndicesYChecksDeclarados)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const Declarado d = leerDeclaraciones();
    ASSERT_GT(d.tablas.size(), 100);
    ASSERT_GT(d.claves.size(), 300);

    QSet<QString> tablas;
    const qv::Recordset rs = TestDb::admin().query(
        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ?"), {kBase});
    for (int i = 0; i < rs.RecordCount(); ++i) tablas.insert(rs.at(i, 0).toString());
    for (const QString& t : d.tablas) EXPECT_TRUE(tablas.contains(t)) << "falta la tabla " << t.toStdString();

    const QSet<QString> claves = pares(QStringLiteral(
        "SELECT table_name, constraint_name FROM information_schema.referential_constraints WHERE constraint_schema = ?"));
    for (const QString& c : d.claves) EXPECT_TRUE(claves.contains(c)) << "falta la clave foránea " << c.toStdString();

    const QSet<QString> indices = pares(QStringLiteral(
        "SELECT DISTINCT table_name, index_name FROM information_schema.statistics WHERE table_schema = ?"));
    for (const QString& i : d.indices) EXPECT_TRUE(indices.contains(i)) << "falta el índice " << i.toStdString();

    const QSet<QString> checks = pares(QStringLiteral(
        "SELECT table_name, constraint_name FROM information_schema.check_constraints WHERE constraint_schema = ?"));
    for (const QString& c : d.checks) EXPECT_TRUE(checks.contains(c)) << "falta el check " << c.toStdString();
}

// Multi-workstation and cluster rules: every table InnoDB, utf8mb4, with a primary key; ids are
// 32-bit or wider; money is DECIMAL(19,4).
TEST_F(Esquema, TodasLasTablasSirvenParaUnCluster)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const qv::Recordset sinClave = TestDb::admin().query(QStringLiteral(
        "SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = ? AND t.table_type = 'BASE TABLE' "
        "AND NOT EXISTS (SELECT 1 FROM information_schema.table_constraints c WHERE c.table_schema = t.table_schema "
        "AND c.table_name = t.table_name AND c.constraint_type = 'PRIMARY KEY')"), {kBase});
    EXPECT_EQ(sinClave.RecordCount(), 0) << "sin clave primaria: " << (sinClave.RecordCount() ? sinClave.at(0, 0).toString().toStdString() : "");

    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ? "
                                     "AND table_type = 'BASE TABLE' AND (engine <> 'InnoDB' OR table_collation NOT LIKE 'utf8mb4%')")),
              0);
    // Ids and references to ids: INT or BIGINT.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = ? "
                                     "AND table_name LIKE 'vel\\_%' AND CAST(column_name AS BINARY) REGEXP '^[a-z]{3}[A-Z].*Id$' "
                                     "AND data_type NOT IN ('int', 'bigint', 'varchar')")),
              0);
    // Money columns of the documents (ofePrecio is an offer's kind, a flag).
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = ? "
                                     "AND CAST(column_name AS BINARY) REGEXP '(Monto|Total|Precio|Importe)$' AND column_name <> 'ofePrecio' "
                                     "AND NOT (data_type = 'decimal' AND numeric_precision = 19 AND numeric_scale = 4)")),
              0);
}

// On a cluster a conflict between nodes reaches a procedure as error 1213: a routine that turns
// errors into its failure code must pass that one on (after rolling back) so that the program
// runs the work again. Nothing in db/ may rely on what a cluster does not replicate (a session's
// temporary tables may use any engine: they are never replicated).
TEST_F(Esquema, LosProcedimientosDevuelvenLosConflictosYNoUsanBloqueosLocales)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const qv::Recordset sinReintento = TestDb::admin().query(QStringLiteral(
        "SELECT routine_name FROM information_schema.routines WHERE routine_schema = ? "
        "AND routine_definition LIKE '%HANDLER FOR SQLEXCEPTION%' AND routine_definition NOT LIKE '%HANDLER FOR 1213%'"),
        {kBase});
    QStringList nombres;
    for (int r = 0; r < sinReintento.RecordCount(); ++r) nombres << sinReintento.at(r, 0).toString();
    EXPECT_TRUE(nombres.isEmpty()) << "sin manejador del error 1213: " << nombres.join(QStringLiteral(", ")).toStdString();
    // A lock wait (1205) and a deadlock met waiting for an auto-increment lock (1467) are conflicts
    // too: a routine that passes 1213 on passes them on as well.
    const qv::Recordset sinEsperas = TestDb::admin().query(QStringLiteral(
        "SELECT routine_name FROM information_schema.routines WHERE routine_schema = ? "
        "AND routine_definition LIKE '%HANDLER FOR 1213%' AND NOT (routine_definition LIKE '%HANDLER FOR 1213, 1205, 1467%' "
        "OR routine_definition LIKE '%HANDLER FOR 1213, SQLEXCEPTION%' "
        "OR (routine_definition LIKE '%HANDLER FOR 1213, 1205 %' AND routine_definition LIKE '%HANDLER FOR 1467%'))"),
        {kBase});
    QStringList sinEspera;
    for (int r = 0; r < sinEsperas.RecordCount(); ++r) sinEspera << sinEsperas.at(r, 0).toString();
    EXPECT_TRUE(sinEspera.isEmpty()) << "sin manejador de los errores 1205 y 1467: " << sinEspera.join(QStringLiteral(", ")).toStdString();

    const QRegularExpression prohibido(QStringLiteral("\\b(LOCK\\s+TABLES?|GET_LOCK|RELEASE_LOCK)\\b|CREATE\\s+TABLE[^;]*ENGINE\\s*=\\s*(?!InnoDB\\b)\\w+"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const QString& carpeta : {QStringLiteral("db/migrations"), QStringLiteral("db/procedures")}) {
        QDirIterator it(sourceDir() + QLatin1Char('/') + carpeta, {QStringLiteral("*.sql")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const QString texto = QString::fromUtf8(f.readAll());
            const auto m = prohibido.match(texto);
            EXPECT_FALSE(m.hasMatch()) << f.fileName().toStdString() << ": " << m.captured(0).toStdString();
        }
    }
}

// Rights of the routines that change data. A login holds only EXECUTE, and a routine runs with
// its definer's rights, so every routine that writes a table (other than a temporary table or a
// report's per-session work table) or calls an inner writer must either check the caller's
// menu code or role itself (directly or through a checking helper), or be SQL SECURITY INVOKER
// so that only another routine, which made the check, can run it.
struct Rutina {
    QString nombre;
    bool invoker = false;
    bool funcion = false;
    QString cuerpo;               // without comments and string literals
    QSet<QString> escribe;        // tables written
    QSet<QString> usa;            // other routines named in the body (lower case)
};

QString sinComentariosNiTextos(QString t)
{
    static const QRegularExpression bloque(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression linea(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression texto(QStringLiteral("'(?:[^'\\\\]|\\\\.|'')*'"));
    t.remove(bloque);
    t.remove(linea);
    t.replace(texto, QStringLiteral("''"));
    return t;
}

// Routines of the schema that change data and neither check the caller nor run as the invoker.
QStringList rutinasSinControl(const QString& base)
{
    static const QRegularExpression temporal(
        QStringLiteral("CREATE\\s+(?:OR\\s+REPLACE\\s+)?TEMPORARY\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?`?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression escritura(
        QStringLiteral("(?<!KEY )(?<!OR )\\b(?:INSERT\\s+(?:IGNORE\\s+)?(?:INTO\\s+)?|REPLACE\\s+(?:INTO\\s+)?|UPDATE\\s+(?:IGNORE\\s+)?"
                       "|DELETE\\s+(?:\\w+\\s+)?FROM\\s+|TRUNCATE\\s+(?:TABLE\\s+)?)`?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression control(QStringLiteral("\\bfnSesionTiene(Menu|Rol)\\s*\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression palabra(QStringLiteral("\\b\\w+\\b"));

    QSet<QString> excluidas;  // temporary and per-session report work tables
    const qv::Recordset trabajo = TestDb::admin().query(QStringLiteral("SELECT rttTabla FROM `%1`.vel_rpttablastrabajo").arg(base));
    for (int i = 0; i < trabajo.RecordCount(); ++i) excluidas.insert(trabajo.at(i, 0).toString().toLower());

    QHash<QString, Rutina> rutinas;
    const qv::Recordset rs = TestDb::admin().query(QStringLiteral(
        "SELECT routine_name, routine_type, security_type, routine_definition FROM information_schema.routines "
        "WHERE routine_schema = ?"), {base});
    for (int i = 0; i < rs.RecordCount(); ++i) {
        Rutina r;
        r.nombre = rs.at(i, 0).toString();
        r.funcion = rs.at(i, 1).toString() == QLatin1String("FUNCTION");
        r.invoker = rs.at(i, 2).toString() == QLatin1String("INVOKER");
        r.cuerpo = sinComentariosNiTextos(rs.at(i, 3).toString());
        for (auto it = temporal.globalMatch(r.cuerpo); it.hasNext();) excluidas.insert(it.next().captured(1).toLower());
        rutinas.insert(r.nombre.toLower(), r);
    }
    for (Rutina& r : rutinas) {
        for (auto it = escritura.globalMatch(r.cuerpo); it.hasNext();) {
            const QString t = it.next().captured(1).toLower();
            if (!excluidas.contains(t)) r.escribe.insert(t);
        }
        for (auto it = palabra.globalMatch(r.cuerpo); it.hasNext();) {
            const QString w = it.next().captured(0).toLower();
            if (w != r.nombre.toLower() && rutinas.contains(w)) r.usa.insert(w);
        }
    }

    QHash<QString, bool> cambia;
    std::function<bool(const QString&, QSet<QString>&)> cambiaDatos = [&](const QString& k, QSet<QString>& vistas) {
        if (cambia.contains(k)) return cambia.value(k);
        if (vistas.contains(k)) return false;
        vistas.insert(k);
        const Rutina& r = rutinas[k];
        bool si = !r.escribe.isEmpty();
        for (const QString& u : r.usa) si = si || cambiaDatos(u, vistas);
        vistas.remove(k);
        cambia.insert(k, si);
        return si;
    };
    const auto cambiaK = [&](const QString& k) { QSet<QString> v; return cambiaDatos(k, v); };
    // A check: fnSesionTieneMenu / fnSesionTieneRol, or a helper that changes nothing and checks.
    std::function<bool(const QString&, QSet<QString>&)> controla = [&](const QString& k, QSet<QString>& vistas) {
        const Rutina& r = rutinas[k];
        if (control.match(r.cuerpo).hasMatch()) return true;
        vistas.insert(k);
        for (const QString& u : r.usa)
            if (!vistas.contains(u) && !cambiaK(u) && controla(u, vistas)) return true;
        return false;
    };

    // Routines that change only the caller's own rows or restate stored facts.
    static const QSet<QString> propias = {
        QStringLiteral("audaddlog"),                  // appends to the audit log under the caller's own login
        QStringLiteral("setusuarioskin"),             // the caller's own user row only
        QStringLiteral("updatecajabancosaldoscaja"),  // recomputes a box's stored balances from its movements
        QStringLiteral("setclusterescritor"),         // names the caller's own node, in step, the cluster's writing node
    };
    QStringList sinControl;
    for (auto it = rutinas.cbegin(); it != rutinas.cend(); ++it) {
        const Rutina& r = it.value();
        bool escribe = !r.escribe.isEmpty();
        for (const QString& u : r.usa) escribe = escribe || (rutinas[u].invoker && cambiaK(u));
        if (!escribe || r.invoker || propias.contains(it.key())) continue;
        QSet<QString> v;
        if (!controla(it.key(), v)) sinControl << r.nombre;
    }
    sinControl.sort();
    return sinControl;
}

TEST_F(Esquema, LasRutinasQueCambianDatosControlanAlLlamador)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const QStringList sinControl = rutinasSinControl(kBase);
    EXPECT_TRUE(sinControl.isEmpty()) << "cambian datos sin controlar menú ni rol y sin SQL SECURITY INVOKER: "
                                      << sinControl.join(QStringLiteral(", ")).toStdString();

    // The rule sees a writer that checks nothing, a caller of an unchecked inner writer, and lets
    // through the same writer behind a check or run as the invoker.
    qv::Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("USE `%1`").arg(kBase));
    a.executeStatement(QStringLiteral(
        "CREATE PROCEDURE qvtEscribe() MODIFIES SQL DATA SQL SECURITY INVOKER UPDATE vel_zonas SET zonNombre = zonNombre"));
    a.executeStatement(QStringLiteral("CREATE PROCEDURE qvtLlama() MODIFIES SQL DATA CALL qvtEscribe()"));
    a.executeStatement(QStringLiteral(
        "CREATE PROCEDURE qvtSinControl() MODIFIES SQL DATA DELETE FROM vel_zonas WHERE 0 -- fnSesionTieneMenu('x')"));
    a.executeStatement(QStringLiteral(
        "CREATE PROCEDURE qvtConControl() MODIFIES SQL DATA IF fnSesionTieneMenu('mnX') THEN CALL qvtEscribe(); END IF"));
    a.executeStatement(QStringLiteral(
        "CREATE PROCEDURE qvtTemporal() MODIFIES SQL DATA BEGIN CREATE TEMPORARY TABLE IF NOT EXISTS tmpQvt (x INT); "
        "INSERT INTO tmpQvt VALUES (1); END"));
    const QStringList vistas = rutinasSinControl(kBase);
    for (const char* p : {"qvtEscribe", "qvtLlama", "qvtSinControl", "qvtConControl", "qvtTemporal"})
        a.executeStatement(QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(p)));
    a.executeStatement(QStringLiteral("USE `%1`").arg(TestDb::database()));
    QStringList esperadas = sinControl + QStringList{QStringLiteral("qvtLlama"), QStringLiteral("qvtSinControl")};
    esperadas.sort();
    EXPECT_EQ(vistas, esperadas);
}

// Statements that commit the open transaction. A routine may run inside another's transaction
// (a procedure that calls it, or the program's one action over several calls), so none holds a
// statement that commits implicitly: TRUNCATE (even of a temporary table), DDL other than
// CREATE/DROP TEMPORARY TABLE, LOCK TABLES, account statements (also as dynamic SQL text), and a
// START TRANSACTION or COMMIT that is not the routine's own transaction (`IF vPropia THEN`, with
// vPropia declared as `@@in_transaction = 0`). A routine whose work cannot be undone (accounts, a
// restore) refuses an open transaction first; so does every routine that calls it.
QStringList rutinasQueConfirman(const QString& base)
{
    static const QRegularExpression siempre(
        QStringLiteral("\\bTRUNCATE\\b|\\b(?:CREATE|ALTER|DROP|RENAME)\\s+(?:OR\\s+REPLACE\\s+)?(?:UNIQUE\\s+)?"
                       "(?:TABLE|DATABASE|SCHEMA|VIEW|INDEX|PROCEDURE|FUNCTION|TRIGGER|EVENT|SEQUENCE|USER|ROLE|SERVER)\\b"
                       "|\\b(?:UN)?LOCK\\s+TABLES?\\b|\\bGRANT\\b|\\bREVOKE\\b|\\bSET\\s+PASSWORD\\b"
                       "|\\b(?:ANALYZE|OPTIMIZE|REPAIR|CHECK)\\s+TABLE\\b|\\bFLUSH\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The text of a dynamic statement: a literal that begins with one of those statements.
    static const QRegularExpression dinamico(
        QStringLiteral("'\\s*(?:TRUNCATE|GRANT|REVOKE|(?:UN)?LOCK\\s+TABLES|(?:CREATE|ALTER|DROP|RENAME)\\s+(?:OR\\s+REPLACE\\s+)?"
                       "(?:TABLE|DATABASE|SCHEMA|VIEW|INDEX|PROCEDURE|FUNCTION|TRIGGER|EVENT|SEQUENCE|USER|ROLE))\\b"));
    static const QRegularExpression sqlDinamico(QStringLiteral("\\bPREPARE\\b|\\bEXECUTE\\s+IMMEDIATE\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression transaccion(QStringLiteral("\\b(?:START\\s+TRANSACTION|COMMIT|BEGIN\\s+WORK)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression propia(QStringLiteral("IF\\s+vPropia\\s+THEN\\s+(?:SET\\s+TRANSACTION[^;]*;\\s*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression declaraPropia(
        QStringLiteral("DECLARE\\s+vPropia\\s+TINYINT\\s+DEFAULT\\s*\\(\\s*@@in_transaction\\s*=\\s*0\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rehusa(
        QStringLiteral("IF\\s+@@in_transaction\\s+THEN\\s+(?:SIGNAL|SELECT\\s+-\\d+\\s+AS\\s+Resultado\\s*;\\s*LEAVE)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bloque(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression linea(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression palabra(QStringLiteral("\\b\\w+\\b"));

    struct R {
        QString nombre;
        bool rehusa = false;
        bool confirma = false;  // holds a statement that always commits
        QStringList faltas;
        QSet<QString> usa;
    };
    QHash<QString, R> rutinas;
    const qv::Recordset rs = TestDb::admin().query(QStringLiteral(
        "SELECT routine_name, routine_definition FROM information_schema.routines WHERE routine_schema = ?"), {base});
    for (int i = 0; i < rs.RecordCount(); ++i) {
        R r;
        r.nombre = rs.at(i, 0).toString();
        QString conTextos = rs.at(i, 1).toString();
        conTextos.remove(bloque);
        conTextos.remove(linea);
        const QString cuerpo = sinComentariosNiTextos(rs.at(i, 1).toString());
        r.rehusa = rehusa.match(cuerpo).hasMatch();
        const auto m = siempre.match(cuerpo);
        const auto d = sqlDinamico.match(cuerpo).hasMatch() ? dinamico.match(conTextos) : QRegularExpressionMatch();
        if (m.hasMatch() || d.hasMatch()) {
            r.confirma = true;
            if (!r.rehusa) r.faltas << (m.hasMatch() ? m.captured(0) : d.captured(0).mid(1).trimmed());
        }
        if (!r.rehusa) {
            const bool declarada = declaraPropia.match(cuerpo).hasMatch();
            for (auto it = transaccion.globalMatch(cuerpo); it.hasNext();) {
                const auto t = it.next();
                if (!declarada || !propia.match(cuerpo.left(t.capturedStart()).right(120)).hasMatch()) {
                    r.faltas << t.captured(0);
                    break;
                }
            }
        }
        rutinas.insert(r.nombre.toLower(), r);
    }
    // Who calls a routine that commits must refuse an open transaction as well.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        R& r = rutinas[rs.at(i, 0).toString().toLower()];
        for (auto it = palabra.globalMatch(sinComentariosNiTextos(rs.at(i, 1).toString())); it.hasNext();) {
            const QString w = it.next().captured(0).toLower();
            if (w != r.nombre.toLower() && rutinas.contains(w)) r.usa.insert(w);
        }
    }
    std::function<bool(const QString&, QSet<QString>&)> confirma = [&](const QString& k, QSet<QString>& vistas) {
        const R& r = rutinas[k];
        if (r.confirma) return true;
        vistas.insert(k);
        for (const QString& u : r.usa)
            if (!vistas.contains(u) && confirma(u, vistas)) return true;
        return false;
    };
    QStringList malas;
    for (auto it = rutinas.begin(); it != rutinas.end(); ++it) {
        R& r = it.value();
        if (!r.confirma && !r.rehusa) {
            QSet<QString> v{it.key()};
            for (const QString& u : r.usa)
                if (confirma(u, v)) { r.faltas << QStringLiteral("CALL ") + rutinas[u].nombre; break; }
        }
        if (!r.faltas.isEmpty()) malas << r.nombre + QStringLiteral(" (") + r.faltas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    malas.sort();
    return malas;
}

TEST_F(Esquema, NingunaRutinaConfirmaLaTransaccionDeOtra)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const QStringList malas = rutinasQueConfirman(kBase);
    EXPECT_TRUE(malas.isEmpty()) << "confirman implícitamente una transacción abierta: "
                                 << malas.join(QStringLiteral("; ")).toStdString();

    // The rule sees each kind of implicit commit, and lets through the routine's own transaction,
    // temporary tables emptied with DELETE, and work behind the refusal of an open transaction.
    qv::Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("USE `%1`").arg(kBase));
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("qvtTruncaTemporal"), QStringLiteral("BEGIN CREATE TEMPORARY TABLE IF NOT EXISTS tmpQvt (x INT); TRUNCATE TABLE tmpQvt; END")},
        {QStringLiteral("qvtTablaReal"), QStringLiteral("CREATE TABLE IF NOT EXISTS qvtX (x INT PRIMARY KEY)")},
        {QStringLiteral("qvtAlteraTemporal"), QStringLiteral("ALTER TABLE tmpQvt ADD COLUMN y INT")},
        {QStringLiteral("qvtIniciaSiempre"), QStringLiteral("BEGIN START TRANSACTION; DELETE FROM vel_zonas WHERE 0; COMMIT; END")},
        {QStringLiteral("qvtCuentaDinamica"), QStringLiteral("EXECUTE IMMEDIATE CONCAT('DROP USER ', QUOTE('x'))")},
        {QStringLiteral("qvtLlamaCuenta"), QStringLiteral("CALL qvtCuentaDinamica()")},
        {QStringLiteral("qvtPropia"), QStringLiteral("BEGIN DECLARE vPropia TINYINT DEFAULT (@@in_transaction = 0); "
                                                     "CREATE TEMPORARY TABLE IF NOT EXISTS tmpQvt (x INT); DELETE FROM tmpQvt; "
                                                     "DROP TEMPORARY TABLE IF EXISTS tmpQvt2; "
                                                     "IF vPropia THEN START TRANSACTION; END IF; DELETE FROM vel_zonas WHERE 0; "
                                                     "IF vPropia THEN COMMIT; END IF; END")},
        {QStringLiteral("qvtRehusa"), QStringLiteral("BEGIN IF @@in_transaction THEN SIGNAL SQLSTATE '45000'; END IF; "
                                                     "EXECUTE IMMEDIATE CONCAT('DROP USER ', QUOTE('x')); START TRANSACTION; COMMIT; END")},
    };
    for (const auto& [nombre, cuerpo] : casos)
        a.executeStatement(QStringLiteral("CREATE PROCEDURE %1() MODIFIES SQL DATA SQL SECURITY INVOKER %2").arg(nombre, cuerpo));
    const QStringList vistas = rutinasQueConfirman(kBase);
    for (const auto& caso : casos) a.executeStatement(QStringLiteral("DROP PROCEDURE %1").arg(caso.first));
    a.executeStatement(QStringLiteral("USE `%1`").arg(TestDb::database()));
    QStringList nombres;
    for (const QString& v : vistas) nombres << v.section(QLatin1Char(' '), 0, 0);
    QStringList esperadas = QStringList{QStringLiteral("qvtAlteraTemporal"), QStringLiteral("qvtCuentaDinamica"),
                                        QStringLiteral("qvtIniciaSiempre"), QStringLiteral("qvtLlamaCuenta"),
                                        QStringLiteral("qvtTablaReal"), QStringLiteral("qvtTruncaTemporal")};
    for (const QString& m : malas) esperadas << m.section(QLatin1Char(' '), 0, 0);
    esperadas.sort();
    EXPECT_EQ(nombres, esperadas);
}

// Why a procedure that adds needs no save key; the one place that says it. A master record whose
// table's unique key refuses the same record twice (checked below), a master or set-up record
// (it adds no document, movement or quantity: a repeat is a second entry of its list, seen and
// mended there), or a save that its own rule makes idempotent, each with that rule.
const char* const kUnica = "un registro maestro: la clave única de su tabla rechaza el mismo registro dos veces";
const char* const kMaestro = "un registro maestro o de configuración: no agrega documento, movimiento ni cantidad";
const char* const kPasa = "pasa su llamada a un guardado con clave, que la toma";
const QHash<QString, QString>& sinClave()
{
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const char* n : {"addCajaBancoBanco", "addCliente", "addFliaProductos", "addHerrMoneda", "addHerrRol", "addProveedor",
                              "addProveedorGrupo", "addUser"})
            m.insert(QLatin1String(n), QLatin1String(kUnica));
        for (const char* n : {"addCaja", "addCajaBancoTipoMovimiento", "addCatalogoVend", "addCiudad", "addClasificacion",
                              "addDeposito", "addEditGruposCajas", "addEditGruposMotivos", "addHerrOfertas", "addLinea", "addMarca",
                              "addObject", "addProveedorAcuerdoMarco", "addProveedoresFormaPago", "addRubro",
                              "addStockMotivosOtrosRemitos", "addSubCategoria", "addSucursal", "addTarjeta", "addTipoCliente",
                              "addTransporte", "addUnidad", "addVendedor", "addVentaCondicionVenta", "addVentaPuntoVenta",
                              "addVentasImpresoraFiscal", "addWSFECertificando", "addZonas"})
            m.insert(QLatin1String(n), QLatin1String(kMaestro));
        m.insert(QStringLiteral("addCajaBancoDelMovimiento"), QLatin1String(kPasa));
        m.insert(QStringLiteral("addVentasFacturaLogAutoriza"), QStringLiteral("una observación del registro de autorización de una factura: no agrega documento, movimiento ni cantidad"));
        m.insert(QStringLiteral("addCajaBancoChequesAcreditados"), QStringLiteral("cambia solo los movimientos aún en el otro estado: repetido no cambia nada"));
        m.insert(QStringLiteral("addCajaBancoControlCaja"), QStringLiteral("guarda la marca de cada día de la caja: repetido guarda las mismas"));
        m.insert(QStringLiteral("addCajaBancoTranferenciaCajaRechazo"), QStringLiteral("devuelve solo valores aún pendientes: repetido no encuentra ninguno"));
        m.insert(QStringLiteral("addStockRemitoInternoDescartar"), QStringLiteral("descarta solo un remito en camino: repetido lo encuentra descartado"));
        m.insert(QStringLiteral("addVentaComisionesCliente"), QStringLiteral("rechaza un documento ya liquidado: repetido no guarda nada"));
        m.insert(QStringLiteral("addVentaFacturaAcopioCobrada"), QStringLiteral("ata la factura a su acopio y da sus cuotas por pagadas: repetido guarda lo mismo"));
        m.insert(QStringLiteral("addStockBarcodes"), QStringLiteral("reemplaza los códigos del producto por los enviados: repetido guarda los mismos"));
        m.insert(QStringLiteral("setStockCeroByCategoria"), QStringLiteral("lleva a cero solo el stock que no lo está: repetido no escribe nada"));
        m.insert(QStringLiteral("setStockCeroBySubCategoria"), m.value(QStringLiteral("setStockCeroByCategoria")));
        m.insert(QStringLiteral("setCajaBancoTransferenciaConfirmar"), QStringLiteral("confirma solo los movimientos aún pendientes: repetido no encuentra ninguno"));
        m.insert(QStringLiteral("setVentasNroFactura"), QStringLiteral("numera una vez: repetido con el mismo número no cambia nada y responde como la primera vez"));
        for (const char* n : {"updateCompraNotaCredito", "updateCompraNotaDebito", "updateCompraNotaPedido", "updateComprasOtrosRemitos",
                              "updateStockRemitoInterno", "updateVentaFactura", "updateVentaNotaPedido", "updateVentasOtrosRemitos",
                              "updVentaRemitoFacturar"})
            m.insert(QLatin1String(n), QStringLiteral("una modificación: deshace lo que el documento guardado aplicó y aplica lo enviado, repetida guarda lo mismo"));
        return m;
    }();
    return h;
}

// Every procedure that adds a document, a movement or a quantity takes the call's save key, asks
// what it stored inside its transaction and records what it stores (all three, or a retry after
// a lost answer stores a second time), or is named above with why it needs none. The procedures
// are read from the server, not listed by hand: every "add..." that modifies data, and every
// "set..."/"update..." that adds to a stored quantity or writes a stock or money movement. A
// procedure that only other procedures call (the program's sources never name it) runs inside its
// caller's transaction, whose key decides.
TEST_F(Esquema, LosGuardadosQueAgreganReconocenUnaRepeticion)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const qv::Recordset rs = TestDb::admin().query(QStringLiteral(
        "SELECT routine_name, routine_definition, sql_data_access FROM information_schema.routines WHERE routine_schema = ? "
        "AND routine_type = 'PROCEDURE' ORDER BY routine_name"), {kBase});
    QHash<QString, QString> cuerpos;
    QSet<QString> modifican;
    static const QRegularExpression comentario(QStringLiteral("--[^\\n]*"));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString nombre = rs.at(i, 0).toString();
        cuerpos.insert(nombre, rs.at(i, 1).toString().remove(comentario));
        if (rs.at(i, 2).toString() == QLatin1String("MODIFIES SQL DATA")) modifican << nombre;
    }
    // The names the program and its scripts call.
    QSet<QString> nombrados;
    static const QRegularExpression citado(QStringLiteral("\"([A-Za-z_][A-Za-z0-9_]*)\""));
    for (const char* carpeta : {"src", "scripts"}) {
        QDirIterator it(QDir(sourceDir()).filePath(QLatin1String(carpeta)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString texto = QString::fromUtf8(f.readAll());
            for (auto m = citado.globalMatch(texto); m.hasNext();) nombrados << m.next().captured(1);
            if (QLatin1String(carpeta) == QLatin1String("scripts")) // scripts call them in their SQL text too
                for (auto m = QRegularExpression(QStringLiteral("CALL\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption).globalMatch(texto);
                     m.hasNext();)
                    nombrados << m.next().captured(1);
        }
    }
    const auto conClave = [&](const QString& n) {
        const QString& c = cuerpos[n];
        return c.contains(QLatin1String("fnGuardadoClave")) && c.contains(QLatin1String("getGuardadoPrevio"))
               && c.contains(QLatin1String("setGuardadoHecho"));
    };
    const auto llamadoPorOtro = [&](const QString& n) {
        const QRegularExpression llamada(QStringLiteral("\\bCALL\\s+%1\\b").arg(n), QRegularExpression::CaseInsensitiveOption);
        for (auto it = cuerpos.cbegin(); it != cuerpos.cend(); ++it)
            if (it.key() != n && llamada.match(it.value()).hasMatch()) return true;
        return false;
    };
    static const QRegularExpression suma(QStringLiteral("\\b(?:\\w+\\.)?(\\w+)\\s*=\\s*(?:\\w+\\.)?\\1\\s*[+-]"));
    static const QRegularExpression movimiento(QStringLiteral("INSERT\\s+INTO\\s+vel_(?:stockmovimientos|movimientos)\\b|CALL\\s+setMovimientoCaja\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression local(QStringLiteral("^[vp][A-Z]"));
    static const QRegularExpression llamada(QStringLiteral("\\bCALL\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    // Adds to a quantity or writes a movement, itself or through the procedures it calls.
    std::function<bool(const QString&, QSet<QString>&)> sumaOMueve = [&](const QString& n, QSet<QString>& vistos) {
        if (!cuerpos.contains(n) || vistos.contains(n)) return false;
        vistos << n;
        const QString& c = cuerpos[n];
        if (movimiento.match(c).hasMatch()) return true;
        for (auto m = suma.globalMatch(c); m.hasNext();)
            if (!local.match(m.next().captured(1)).hasMatch()) return true;
        for (auto m = llamada.globalMatch(c); m.hasNext();)
            if (sumaOMueve(m.next().captured(1), vistos)) return true;
        return false;
    };
    const auto agrega = [&](const QString& n) {
        if (n.startsWith(QLatin1String("add"), Qt::CaseInsensitive)) return modifican.contains(n);
        if (!n.startsWith(QLatin1String("set"), Qt::CaseInsensitive) && !n.startsWith(QLatin1String("upd"), Qt::CaseInsensitive))
            return false;
        QSet<QString> vistos;
        return sumaOMueve(n, vistos);
    };

    QStringList conLaClave, exentos;
    for (auto it = cuerpos.cbegin(); it != cuerpos.cend(); ++it) {
        const QString& n = it.key();
        const QString& c = it.value();
        if (c.contains(QLatin1String("fnGuardadoClave")))
            EXPECT_TRUE(conClave(n)) << n.toStdString() << " toma la clave sin preguntar qué guardó o sin registrarlo";
        if (!agrega(n)) continue;
        if (conClave(n)) {
            conLaClave << n;
            continue;
        }
        if (!nombrados.contains(n) && llamadoPorOtro(n)) continue; // inside its caller's keyed transaction
        const auto e = sinClave().constFind(n);
        if (e == sinClave().constEnd()) {
            ADD_FAILURE() << n.toStdString() << " agrega sin clave de guardado: un guardado repetido tras perder la respuesta guarda dos veces";
            continue;
        }
        exentos << n;
        if (*e == QLatin1String(kPasa)) {
            bool pasa = false;
            for (auto m = llamada.globalMatch(c); m.hasNext();) {
                const QString llamado = m.next().captured(1);
                if (cuerpos.contains(llamado) && conClave(llamado)) pasa = true;
            }
            EXPECT_TRUE(pasa) << n.toStdString() << " no llama a ningún guardado con clave";
        } else if (*e == QLatin1String(kUnica)) {
            static const QRegularExpression insercion(QStringLiteral("INSERT\\s+(?:IGNORE\\s+)?INTO\\s+(vel_\\w+)"),
                                                      QRegularExpression::CaseInsensitiveOption);
            const QString tabla = insercion.match(c).captured(1);
            EXPECT_GT(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = ? "
                                                    "AND table_name = ? AND non_unique = 0 AND index_name <> 'PRIMARY'"),
                                     {kBase, tabla}).toInt(),
                      0)
                << n.toStdString() << ": " << tabla.toStdString() << " no tiene clave única";
        }
    }
    // Every exemption names a procedure that still adds without the key.
    for (auto it = sinClave().cbegin(); it != sinClave().cend(); ++it)
        EXPECT_TRUE(exentos.contains(it.key())) << it.key().toStdString() << " ya no necesita su excepción";
    // The saves the clerk presses most are among them, read from the server as the rest.
    for (const char* d : {"addVentaFacturaVenta", "addStockRemitoInternoRecepcion", "addVentaNotaPedidoExcel", "addVentaNotaPedidoMovil",
                          "addStockDespacho", "addCompraRemito", "addVentaCobro"})
        EXPECT_TRUE(conLaClave.contains(QLatin1String(d))) << d;
}

// The seed rows that the program uses by their fixed ids.
TEST_F(Esquema, DatosDeReferencia)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    const auto valor = [](const QString& sql) { return TestDb::scalar(sql.arg(kBase)); };
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_provincias")).toInt(), 24);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_taskboard WHERE tskTaskboardId BETWEEN 0 AND 18")).toInt(), 19);
    EXPECT_EQ(valor(QStringLiteral("SELECT tskNombre FROM `%1`.vel_taskboard WHERE tskTaskboardId = 2")).toString(),
              QStringLiteral("STOCK POR DEBAJO DEL MÍNIMO"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_modulos")).toInt(), 8);
    EXPECT_EQ(valor(QStringLiteral("SELECT aaiAlicuota FROM `%1`.vel_afipalicuotaiva WHERE aaiCodigo = 4")).toDouble(), 10.5);
    EXPECT_EQ(valor(QStringLiteral("SELECT atcDescripcion FROM `%1`.vel_afiptipocomprobante WHERE atcCodigo = 51")).toString(),
              QStringLiteral("Factura M"));
    EXPECT_EQ(valor(QStringLiteral("SELECT atdDescripcion FROM `%1`.vel_afiptipodocumento WHERE atdCodigo = 96")).toString(),
              QStringLiteral("DNI"));
    // Invoice type 1 is letter A, its credit note is voucher 3; type 4 (X) belongs to centre 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT tptLetra FROM `%1`.vel_tipofactura WHERE tpfTipoFacturaId = 1")).toString(),
              QStringLiteral("A"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cafCodigoAfip FROM `%1`.vel_afipcomprobante WHERE cafClase = 3 AND tpfTipoFacturaId = 1")).toInt(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT cenCentroCostoId FROM `%1`.vel_centrocostotipofactura WHERE tpfTipoFacturaId = 4")).toInt(), 2);
    // Tax 1 is VAT 21 % (agency code 5), tax 2 VAT 10,5 % (code 4); products 1 and 2 carry them.
    EXPECT_EQ(valor(QStringLiteral("SELECT aaiCodigo FROM `%1`.vel_impuestos WHERE impImpuestoId = 1")).toInt(), 5);
    EXPECT_EQ(valor(QStringLiteral("SELECT impImpuestoId FROM `%1`.vel_productoimpuesto WHERE prdProductoId = 2")).toInt(), 2);
    // Forms of payment with fixed ids and their kinds.
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(fcoTipoBanco ORDER BY fcoFormaCobroId) FROM `%1`.vel_formacobro "
                                   "WHERE fcoFormaCobroId IN (1, 2, 4, 5, 6, 10)")).toString(),
              QStringLiteral("0,1,2,2,7,5"));
    EXPECT_EQ(valor(QStringLiteral("SELECT monCodigoAfip FROM `%1`.vel_monedas WHERE monMonedasId = 1")).toString(),
              QStringLiteral("DOL"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_motivosotrosremitos WHERE motMotivoSistema = 1 "
                                   "AND motMotivoOtrosRemitoId IN (1, 2, 4, 10, 16, 17, 24, 26)")).toInt(), 8);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_rolestaskboard")).toInt(), 19);
    // The purchase searches' price list exists on a new database.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_catalogo c JOIN `%1`.vel_parametros p "
                                   "ON p.parNombre = 'ID_LISTA_BUSQUEDA_COMPRAS' AND CAST(p.parValor AS UNSIGNED) = c.cloCatalogoId")).toInt(), 1);
}

// A database whose own cheques repeat a number in a chequebook gets the unique key: the oldest
// cheque keeps the number, the others get their id appended and the audit log says so.
TEST_F(Esquema, LaClaveDeChequesPropiosLimpiaLosRepetidos)
{
    ASSERT_EQ(primera->codigo, 0) << primera->texto.toStdString();
    qv::Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("USE `%1`").arg(kBase));
    a.executeStatement(QStringLiteral("ALTER TABLE vel_cheques DROP KEY uq_che_chequera_nro"));
    a.executeStatement(QStringLiteral("ALTER TABLE vel_chequeras DROP COLUMN chaUltimoNro"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_cajas (cajDescripcion, cajTipo, sucSucursalId) VALUES ('Cuenta', 0, 1)"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_chequeras (cajCajaId, chaNroChequera, chaCantCheques, chaNroInicial, chaFecha) "
                                      "VALUES (LAST_INSERT_ID(), '1', 50, 1001, CURDATE())"));
    a.executeStatement(QStringLiteral("INSERT INTO vel_cheques (cheChequeId, cheNroCheque, cheMonto, chaChequeraId, chePropio) VALUES "
                                      "(71, '1001', 1, LAST_INSERT_ID(), 1), (72, '1001', 2, LAST_INSERT_ID(), 1), "
                                      "(73, '1002', 3, LAST_INSERT_ID(), 1), (74, '1001', 4, NULL, 0), (75, '1001', 5, NULL, 0)"));
    a.executeStatement(QStringLiteral("USE `%1`").arg(TestDb::database()));

    QFile f(QDir(sourceDir()).filePath(QStringLiteral("db/migrations/0451_cheques_propios_numero.sql")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + TestDb::socket(),
                                        QStringLiteral("--default-character-set=utf8mb4"),
                                        QStringLiteral("--user=") + QString::fromLocal8Bit(getpwuid(geteuid())->pw_name), kBase});
    ASSERT_TRUE(p.waitForStarted());
    p.write(f.readAll());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();

    const auto valor = [](const QString& sql) { return TestDb::scalar(sql.arg(kBase)).toString(); };
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(cheNroCheque ORDER BY cheChequeId) FROM `%1`.vel_cheques WHERE cheChequeId > 70")),
              QStringLiteral("1001,1001/72,1002,1001,1001"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.vel_auditoria WHERE audDetalle LIKE 'cheChequeId=72 %'")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT MAX(chaUltimoNro) FROM `%1`.vel_chequeras")), QStringLiteral("1002"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = '%1' "
                                   "AND table_name = 'vel_cheques' AND index_name = 'uq_che_chequera_nro' AND non_unique = 0")),
              QStringLiteral("2"));
}

} // namespace
