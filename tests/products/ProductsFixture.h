/*
 * Gives each products test a freshly reset database, a logged-in session and a recorder of the
 * messages shown. The row builders write through the admin connection, whatever login the session
 * has, and return the new id, which the next builder takes: rubro into subcat, subcat into clasif,
 * marca into linea, and those into producto. loginWithMenus replaces the session's login for the
 * rest of the test.
 */
#pragma once
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/modConect.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace qvtest {

// A clean database, a session as an administrator, and small builders of stored rows.
class ProductsTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this calls it first, since its own rows need the reset
    // database. The login must exist before connectAs uses it.
    void SetUp() override
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_stock"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_stock"), QStringLiteral("clave"));
        messages = std::make_unique<MessageRecorder>();
    }
    void TearDown() override { messages.reset(); }

    static QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }
    // A null or non-numeric value gives 0: a GROUP_CONCAT of ids 3 and 4 reads as "3,4" and so
    // equals neither id.
    static int count(const QString& sql, const QVariantList& args = {}) { return scalar(sql, args).toInt(); }
    static int insert(const QString& sql, const QVariantList& args = {})
    {
        TestDb::admin().query(sql, args);
        // LAST_INSERT_ID() belongs to the connection, so it has to be read on the one that did the
        // insert, before another insert runs there.
        return scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
    }
    static int rubro(const QString& name)
    {
        return insert(QStringLiteral("INSERT INTO vel_categoria (catDescripcion, catCod) VALUES (?, 'XX')"), {name});
    }
    static int subcat(int rubroId, const QString& name, const QVariant& nomProd = {})
    {
        return insert(QStringLiteral("INSERT INTO vel_subcategoria (catCategoriaId, scaDescripcion, scaNomProd) VALUES (?, ?, ?)"),
                      {rubroId, name, nomProd});
    }
    static int clasif(int subcatId, const QString& name)
    {
        return insert(QStringLiteral("INSERT INTO vel_clasificacion (scaSubCategoriaId, claDescripcion) VALUES (?, ?)"),
                      {subcatId, name});
    }
    static int marca(const QString& name)
    {
        return insert(QStringLiteral("INSERT INTO vel_marcas (marDescripcion) VALUES (?)"), {name});
    }
    static int linea(int marcaId, const QString& name)
    {
        return insert(QStringLiteral("INSERT INTO vel_linea (marMarcaId, lnaDescripcion) VALUES (?, ?)"), {marcaId, name});
    }
    // A product of a family; 0 leaves a level empty.
    static int producto(int subcatId, int clasifId, int marcaId = 0, int lineaId = 0, int unidadId = 1)
    {
        // Counts on for the whole run and is not set back by the reset in SetUp, so prdNroCodigo
        // stays distinct but does not start at 1 in each test.
        static int n = 0;
        return insert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdDesc, scaSubCategoriaId, "
                                     "claClasificacionId, marMarcaId, lnaLineaId, uniUnidadesId) "
                                     "VALUES ('TT', ?, 'Producto', 'desc', NULLIF(?, 0), NULLIF(?, 0), NULLIF(?, 0), NULLIF(?, 0), NULLIF(?, 0))"),
                      {++n, subcatId, clasifId, marcaId, lineaId, unidadId});
    }
    // A sales order line that uses the product.
    static void enOrdenVenta(int productId)
    {
        const int odv = insert(QStringLiteral("INSERT INTO vel_ordenventa (cliClienteId, odvFecha, odvSucCrea) VALUES (1, CURDATE(), 1)"));
        TestDb::admin().query(QStringLiteral("INSERT INTO vel_renglonordventa (odvOrdenVentaId, prdProductoId) VALUES (?, ?)"),
                              {odv, productId});
    }
    // A login whose one role is granted the given menu codes.
    static void loginWithMenus(const QString& login, const QStringList& codes)
    {
        const QString role = QStringLiteral("Rol ") + login;
        TestDb::createLogin(login, QStringLiteral("clave"), {role});
        for (const QString& code : codes) {
            const int men = insert(QStringLiteral("INSERT INTO vel_menu (mdlModuloId, menNombreVisible, menNombreCodigo) VALUES (1, ?, ?)"),
                                   {code, code});
            // The role is found by its name, built from the login; if no role had that name, the
            // SELECT would yield no row and nothing would be granted, without an error.
            TestDb::admin().query(QStringLiteral("INSERT INTO vel_menuroles (menMenuId, rolRolId) "
                                                 "SELECT ?, rolRolId FROM vel_roles WHERE rolNombre = ?"),
                                  {men, role});
        }
        TestDb::connectAs(login, QStringLiteral("clave"));
    }

    std::unique_ptr<MessageRecorder> messages;
    // Valid only between SetUp and TearDown, which destroys the recorder this reference points
    // into.
    const std::vector<qv::MessageRequest>& shown() const { return messages->shown; }
};

} // namespace qvtest
