/*
 * Exercises the generic form save against the test server: the object name of a child control
 * picks the column and its text gives the value. The database and the administrator session are
 * made once for the suite, and the calls of the test build on each other. The id returned by the
 * first save is the base for the later checks.
 */
#include "TestDb.h"
#include "core/Error.h"
#include "login/clsSistema.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

class Sistema : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        // The generic add needs the right of the stock tables it writes.
        TestDb::createLogin(QStringLiteral("qvt_sistema"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_sistema"), QStringLiteral("clave"));
    }
};

TEST_F(Sistema, GenericSaveWritesOnlyListedTablesAndColumns)
{
    QWidget form;
    auto* txt = new QLineEdit(QStringLiteral("Caja \"grande\" & <chica>, 2"), &form);
    txt->setObjectName(QStringLiteral("bulDescrip"));
    // The form is read at each call, so renaming txt between calls sends the same text to another
    // column.
    auto save = [&](const QString& table) { return clsSistema().Add(&form, table); };
    const int id = save(QStringLiteral("vel_bultos"));
    EXPECT_GT(id, 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT bulDescrip FROM vel_bultos WHERE bulBultoId = ?"), {id}).toString(),
              QStringLiteral("Caja \"grande\" & <chica>, 2"));
    EXPECT_GT(save(QStringLiteral("vel_bultos")), id);

    const qlonglong users = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios")).toLongLong();
    for (const char* table : {"vel_usuarios", "vel_bultos`; DROP TABLE vel_bultos; --", "VEL_BULTOS", ""})
        EXPECT_THROW(save(QString::fromLatin1(table)), DbError) << table;
    txt->setObjectName(QStringLiteral("bulBultoId")); // a column that is not listed
    EXPECT_THROW(save(QStringLiteral("vel_bultos")), DbError);
    txt->setObjectName(QStringLiteral("bulDescrip`) VALUES ('x'); --"));
    EXPECT_THROW(save(QStringLiteral("vel_bultos")), DbError);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_usuarios")).toLongLong(), users);
    // Two rows from id upwards are the two accepted saves; a refused call that still wrote would
    // make it three.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_bultos WHERE bulBultoId >= ?"), {id}).toInt(), 2);

    txt->setObjectName(QStringLiteral("uemDescrip"));
    EXPECT_GT(save(QStringLiteral("vel_unidadempaque")), 0);
}

} // namespace
