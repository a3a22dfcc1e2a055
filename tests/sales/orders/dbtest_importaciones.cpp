// The import windows driven offscreen against the server: the workbook import with its customer
// acceptance (debt and pending-order warnings), sheet choice and blocks; the mobile import with
// its checks, the server's answers and the files moved into "procesados".
#include "MenuDrive.h"
#include "MessageRecorder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "core/Session.h"
#include "core/UserSettings.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "core/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
// Runs on the admin connection, so preparing data does not depend on the rights of the login under
// test.
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

// EXPECT is used because ASSERT cannot appear in a function that returns a value. A wrong name
// therefore records a failure and still returns null, and callers use the pointer at once, so
// names must match the window's object names exactly.
template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Fakes leaving a field, because setting text from code moves no focus and the windows look the
// value up on focus-out. sendEvent delivers synchronously, so the outcome can be checked on the
// next line and the event may live on the stack.
void salir(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut);
    QCoreApplication::sendEvent(w, &e);
}

class Importaciones : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share one database and see each other's orders and
    // customer changes. The product and its list price must exist before any import can resolve
    // the code AB12.
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_imp_admin"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        // Product AB12 (id 12) at 10 in list 1, the customer's list.
        TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, "
                                             "uniUnidadesId, eprEstadoProductoId, prdIva) VALUES (12, 'AB', 12, 'TORNILLO', 1, 1, 1)"));
        TestDb::admin().query(QStringLiteral("INSERT IGNORE INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, "
                                             "cprRecargo) VALUES (1, 12, 10, 0)"));
        registerAllWindows();
    }
    // The session fields are filled by hand because the tests connect directly, without going
    // through a login window.
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_imp_admin"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuNomUsuario = QStringLiteral("qvt_imp_admin");
    }
    // The modal runners capture locals of the test body by reference, so they must not outlive the
    // test. The program folder is reset too, since it may point at a temporary directory that is
    // already deleted.
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        setProgramFolder(QString());
    }
    // Counts the orders of the whole table, so the tests compare it with a count taken beforehand
    // instead of a fixed number.
    static int ordenes() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_ordenventa")).toInt(); }
    qvtest::MessageRecorder messages;
    std::string vistos() const { return messages.said(); }
};

TEST_F(Importaciones, WorkbookNeedsAnAcceptedCustomerAndStoresOneOrderPerBlock)
{
    // Opened modeless so that open() returns and the test can press the buttons itself. The
    // QPointer turns null if the window is destroyed.
    QPointer<QWidget> w = WindowRegistry::instance().open(QStringLiteral("frmVentasCargarNotaPedidoExcel"), false, {},
                                                         WindowRegistry::Show::Modeless);
    ASSERT_TRUE(w);
    auto* productos = hijo<QGroupBox>(w, "frmProductos");
    auto* deuda = hijo<QWidget>(w, "frmAvisoDeuda");
    auto* aviso = hijo<QWidget>(w, "frmAviso");
    auto* procesar = hijo<QPushButton>(w, "Command5");
    EXPECT_FALSE(productos->isEnabled());
    EXPECT_FALSE(procesar->isEnabled());

    // A code that names no customer gives "0"; customer 1 fills the header from its record.
    auto* codigo = hijo<QLineEdit>(w, "txtCodigo");
    // Nothing is looked up while the text is set; the replacement by "0" happens in the focus-out
    // that follows.
    codigo->setText(QStringLiteral("abc"));
    salir(codigo);
    EXPECT_EQ(codigo->text(), QStringLiteral("0"));
    codigo->setText(QStringLiteral("1"));
    salir(codigo);
    EXPECT_EQ(hijo<QComboBox>(w, "cboCliente")->currentData().toInt(), 1);
    EXPECT_EQ(hijo<QComboBox>(w, "cboLista")->currentData().toInt(), 1);
    EXPECT_GE(hijo<QComboBox>(w, "cboVendedor")->currentIndex(), 0);

    // A debt above the limit (no debt, limit one cent below it) asks first; "Cargar" passes it
    // and the workbook frame opens even though pending lines then show their panel.
    exec(QStringLiteral("UPDATE vel_clientes SET cliDeudaMaxima = 0 WHERE cliClienteId = 1"));
    // Debt 0 against limit 0 is not above it, so Command4 accepts the customer without a warning.
    // With the limit at -0.01 below, the same zero debt exceeds it.
    hijo<QPushButton>(w, "Command4")->click();
    EXPECT_FALSE(deuda->isVisibleTo(w));
    EXPECT_TRUE(productos->isEnabled()); // no debt, no pending lines
    exec(QStringLiteral("UPDATE vel_clientes SET cliDeudaMaxima = -0.01 WHERE cliClienteId = 1"));
    // Leaving the customer box withdraws the earlier acceptance: the workbook frame closes and
    // Command4 has to be pressed again.
    salir(hijo<QComboBox>(w, "cboCliente"));
    EXPECT_FALSE(productos->isEnabled());
    {
        // Stores an order for customer 1 to give it pending lines. The grid is started without a
        // widget, the product line is added to the object, and addNotaPedido then stores what the
        // object holds; a result above 0 is the success this setup needs.
        clsAppVentasNotaPedido o;
        o.IniciaGrillaProductos(nullptr, 0);
        o.addProducto(1, QStringLiteral("AB12"), Currency(10), {}, {}, {}, Currency(10), Currency::fromString(QStringLiteral("12,10")), {}, 1,
                      Currency(10), Currency::fromString(QStringLiteral("12,10")), 0, 0, 0, 1, 1, 1, {}, {}, 0, QString(), {});
        ASSERT_GT(o.addNotaPedido(2, 1, QDate::currentDate(), {}, {}, 2, QString(), 1, 0, QString(), 0, 1, 0, 0, 0), 0);
    }
    // Both warnings now apply, but the debt comes first and keeps the frame closed. Command3
    // passes it, and only then does the pending-lines panel appear, which informs without
    // blocking.
    hijo<QPushButton>(w, "Command4")->click();
    EXPECT_TRUE(deuda->isVisibleTo(w));
    EXPECT_FALSE(productos->isEnabled());
    hijo<QPushButton>(w, "Command3")->click();
    EXPECT_FALSE(deuda->isVisibleTo(w));
    EXPECT_TRUE(aviso->isVisibleTo(w));
    EXPECT_TRUE(productos->isEnabled());
    // Puts the limit back at 0 so that the later tests do not meet a debt warning caused here.
    exec(QStringLiteral("UPDATE vel_clientes SET cliDeudaMaxima = 0 WHERE cliClienteId = 1"));

    // Cancelling the dialog before any file leaves nothing to process.
    WindowRegistry::instance().setModalRunner([](QWidget*) {});
    hijo<QPushButton>(w, "Command2")->click();
    EXPECT_FALSE(procesar->isEnabled());
    const QString file = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/data/libro.xlsx");
    QStringList patrones;
    // Stands in for the file dialog: it notes the filter offered and leaves the chosen path in the
    // window's strarchivo property, which the Command2 handler picks up once the runner returns.
    // The single entry expected in patrones also proves that the dialog ran once.
    WindowRegistry::instance().setModalRunner([&](QWidget* d) {
        patrones << d->property("Pattern").toString();
        w->setProperty("strarchivo", file);
    });
    hijo<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(patrones, QStringList{QStringLiteral("*.xls;*.xlsx")});
    auto* hojas = hijo<QComboBox>(w, "cboHojas");
    ASSERT_GE(hojas->count(), 1);
    EXPECT_TRUE(procesar->isEnabled());

    // Recorded messages accumulate, so they are cleared before each click to count only what that
    // click shows. The button is enabled as soon as a file is loaded; the missing sheet is
    // reported on pressing it.
    messages.shown.clear();
    procesar->click();
    ASSERT_EQ(messages.shown.size(), 1u) << vistos();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Bebe elegir una hoja del archivo Excel"));

    // One line per order: the first row is stored, the unknown code of the second is refused on
    // its own, and the sheet choice is cleared for the next run.
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '1' WHERE parNombre = 'CANT_RENG_PEDIDO'"));
    const int antes = ordenes();
    hojas->setCurrentIndex(0);
    messages.shown.clear();
    procesar->click();
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the limit at 1. The value 100 is also what puts all the sheet's lines into one block in
    // the last run.
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = '100' WHERE parNombre = 'CANT_RENG_PEDIDO'"));
    ASSERT_EQ(messages.shown.size(), 2u) << vistos();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Error al cargar la nota de pedido"));
    // The order just stored has the highest id, which the closing message must quote.
    const int nueva = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Se cargaron las siguientes notas de pedido: %1").arg(nueva));
    EXPECT_EQ(ordenes(), antes + 1);
    EXPECT_EQ(hojas->currentIndex(), -1);
    EXPECT_TRUE(procesar->isEnabled());

    // With every line in one block the unknown code refuses the whole sheet.
    hojas->setCurrentIndex(0);
    messages.shown.clear();
    procesar->click();
    ASSERT_EQ(messages.shown.size(), 2u) << vistos();
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("No se cargo ninguna nota de pedido \rSeleccione un archivo con "
                                                     "formato Codigo - Cantidad - Descuento"));
    // Still one order more than at the start: the valid AB12 line was not stored either, because a
    // block is kept or refused as a whole.
    EXPECT_EQ(ordenes(), antes + 1);
    w->close();
}

TEST_F(Importaciones, MobileFilesAreCheckedSentAndMovedWhateverTheAnswer)
{
    // Both folders are temporary: origen is the one the window lists, and programa receives
    // "procesados", so no real program folder is touched.
    QTemporaryDir programa, origen;
    setProgramFolder(programa.path());
    // Must be set before the window opens, because the files are already listed when it appears.
    exec(QStringLiteral("UPDATE vel_parametros SET parValor = ? WHERE parNombre = 'PATH_IMPORT_XML_MOBILE'"),
         {origen.path()});
    // The file is closed when the lambda returns, so its content is on disk before the window
    // reads it. The ASSERT leaves only the lambda, not the test.
    auto escribir = [&](const char* name, const QByteArray& content) {
        QFile f(QDir(origen.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    escribir("1_ok.xml", "<ROOT>\n<File CodProd=\"AB12\" Cantidad=\"2\"/>\n</ROOT>\n");
    escribir("1_desconocido.xml", "<ROOT><File CodProd=\"QQ9\" Cantidad=\"2\"/></ROOT>");
    // The order line is the same as in the good file, so the refusal can only come from the 99999
    // in the name, which matches no customer. In the same way 1_desconocido.xml has a good name
    // and fails on its product code.
    escribir("99999_x.xml", "<ROOT><File CodProd=\"AB12\" Cantidad=\"2\"/></ROOT>");
    escribir("sin_cliente.xml", "<ROOT/>");
    // Well-formed, yet refused for its document type with an external entity; the next file fails
    // earlier, on tags that are never closed.
    escribir("1_dtd.xml", "<!DOCTYPE ROOT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><ROOT>&x;</ROOT>");
    escribir("1_mal.xml", "<ROOT><File>");
    escribir("nota.txt", "no es un pedido");

    QPointer<QWidget> w = WindowRegistry::instance().open(QStringLiteral("frmVentasCargarNotaPedidoMovil"), false, {},
                                                         WindowRegistry::Show::Modeless);
    ASSERT_TRUE(w);
    auto* archivos = hijo<QListWidget>(w, "File1");
    // Seven files were written and six are listed: nota.txt is left out by its extension.
    EXPECT_EQ(archivos->count(), 6);
    const int antes = ordenes();
    messages.shown.clear();
    hijo<QPushButton>(w, "cmdImport")->click();
    // One closing message covers the whole run; refusals are not shown as messages but written to
    // lstCargados, one entry per file.
    ASSERT_EQ(messages.shown.size(), 1u) << vistos();
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Pedidos Procesados"));
    EXPECT_EQ(ordenes(), antes + 1);

    auto* cargados = hijo<QListWidget>(w, "lstCargados");
    ASSERT_EQ(cargados->count(), 6);
    const int nueva = scalar(QStringLiteral("SELECT MAX(odvOrdenVentaId) FROM vel_ordenventa")).toInt();
    QStringList textos;
    for (int i = 0; i < cargados->count(); ++i) textos << cargados->item(i)->text();
    EXPECT_TRUE(textos.contains(QString::number(nueva))) << textos.join(QStringLiteral(" | ")).toStdString();
    for (const char* f : {"1_desconocido.xml", "99999_x.xml", "sin_cliente.xml", "1_dtd.xml", "1_mal.xml"}) {
        const QString prefijo = QStringLiteral("Error al procesar el archivo: ") + QLatin1String(f);
        // Only the start of the entry is compared, since the reason after the file name differs by
        // case. The count of exactly 1 rules out both a missing and a repeated entry.
        EXPECT_EQ(std::count_if(textos.begin(), textos.end(), [&](const QString& t) { return t.startsWith(prefijo); }), 1)
            << f;
    }
    // Every listed file went to "procesados"; the other file stays; the list is empty.
    EXPECT_EQ(archivos->count(), 0);
    EXPECT_EQ(QDir(programa.filePath(QStringLiteral("procesados"))).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(QDir(origen.path()).entryList(QDir::Files), QStringList{QStringLiteral("nota.txt")});

    // A second run adds below the first; a file of a name already processed keeps both.
    escribir("1_ok.xml", "<ROOT><File CodProd=\"AB12\" Cantidad=\"1\"/></ROOT>");
    // Called by name through the meta-object, so initForm has to stay invokable. It runs directly
    // in this thread, and the new file is listed before the import is pressed.
    QMetaObject::invokeMethod(w, "initForm"); // lists the folder again
    hijo<QPushButton>(w, "cmdImport")->click();
    // Six entries from the first run plus one: the result list is not cleared between runs.
    EXPECT_EQ(cargados->count(), 7);
    EXPECT_EQ(QDir(programa.filePath(QStringLiteral("procesados"))).entryList(QDir::Files).size(), 7);
    w->close();
}

} // namespace

// The workbook import, opened from its menu, offers its file chooser where the clerk last took a
// file (the per-user folder), not in the export folder each time.
TEST_F(Importaciones, WorkbookChooserOpensWhereTheLastFileWasTaken)
{
    // The setting belongs to the user running the tests, so its value is kept here and written
    // back after the menu has been driven.
    const QString antes = GetSetting(QStringLiteral("Archivos"), QStringLiteral("UltimaCarpeta"));
    SaveSetting(QStringLiteral("Archivos"), QStringLiteral("UltimaCarpeta"), QString());
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("pedidos"));
    // Made absolute, as are the folders recorded later, so that the comparison does not fail over
    // two spellings of one path.
    const QString pedidos = QDir(dir.filePath(QStringLiteral("pedidos"))).absolutePath();
    // The copy is alone in its folder, which lets the runner expect one file and take the first
    // item.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/data/libro.xlsx"),
                            pedidos + QStringLiteral("/pedido.xlsx")));
    QStringList carpetas;
    QString tomado;
    const bool abierta = qvtest::driveMenu(QStringLiteral("mnVentasNotaPedidoCargarExcel"), [&](QWidget* w) {
        auto* codigo = hijo<QLineEdit>(w, "txtCodigo");
        codigo->setText(QStringLiteral("1"));
        salir(codigo);
        hijo<QPushButton>(w, "Command4")->click(); // the customer accepted: the workbook frame opens
        // Whether a warning appears depends on what earlier tests left for customer 1, so Command3
        // is pressed only if the frame is still closed. This keeps the test independent of the
        // order of execution.
        if (!hijo<QGroupBox>(w, "frmProductos")->isEnabled()) hijo<QPushButton>(w, "Command3")->click(); // past its warning
        // Called once per press of Command2. The first call moves to the pedidos folder and takes
        // the file; the second only records the folder offered and returns, like a cancelled
        // dialog.
        WindowRegistry::instance().setModalRunner([&](QWidget* d) {
            carpetas << QDir(d->property("Folder").toString()).absolutePath();
            if (carpetas.size() > 1) return;
            // Changing the property must relist File1 at once, since its content is checked and
            // selected straight afterwards.
            d->setProperty("Folder", pedidos);
            auto* files = hijo<QListWidget>(d, "File1");
            ASSERT_EQ(files->count(), 1);
            files->setCurrentItem(files->item(0));
            hijo<QPushButton>(d, "cmdGuardar")->click();
        });
        hijo<QPushButton>(w, "Command2")->click();
        // Read before the second press, so it holds the result of the first choice alone.
        tomado = hijo<QLineEdit>(w, "txtFile")->text();
        hijo<QPushButton>(w, "Command2")->click();
        w->close();
    });
    // Written back before the assertions, so that a failing one cannot leave the user's folder
    // changed.
    SaveSetting(QStringLiteral("Archivos"), QStringLiteral("UltimaCarpeta"), antes);
    ASSERT_TRUE(abierta);
    EXPECT_EQ(tomado, pedidos + QStringLiteral("/pedido.xlsx"));
    // The size is asserted first because the next line indexes the second entry. The first folder
    // is not compared: it depends on the defaults, and only the second shows that the choice was
    // remembered.
    ASSERT_EQ(carpetas.size(), 2);
    EXPECT_EQ(carpetas[1], pedidos);
}
