/*
 * Drives the window that compares a counted workbook with the stock of a warehouse, and checks
 * what a reading leaves on the form. SetUp() rebuilds the database and writes the workbook,
 * abrir() shows the window with warehouse 1, the file and its first sheet chosen, and a click on
 * Command5 starts the reading. The results are then looked up in the text boxes, in the recordset
 * rsAjustes and in the recorded messages. The last two tests leave the window out and call
 * clsAppStock directly.
 */
#include "ToolsFixture.h"
#include "Controls.h"
#include "MenuDrive.h"
#include "app/AllWindows.h"
#include "core/WindowRegistry.h"
#include "core/MessageBox.h"
#include "core/ProgressDialog.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStock.h"
#include "stock/tools/StockToolsReports.h"
#include "stock/tools/frmStockStockExcelAjustar.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using namespace qv;
using namespace toolstest;

namespace {

using qvtest::child;

class AjusteStock : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerAllWindows();
        // A static setting, so it outlives this suite and applies to the progress dialogs opened
        // after it in the same process.
        ProgressDialog::setShowDelay(0);
    }
    void SetUp() override
    {
        w = makeWorld();
        messages = std::make_unique<qvtest::MessageRecorder>();
        // The opener takes the place of the report window and keeps a pointer to this fixture,
        // which is why TearDown() has to take it away again.
        stock::setToolsReportOpener([this](const stock::ToolsReport& r) { reports.push_back(r); });
        libro = dir.filePath(QStringLiteral("conteo.xlsx"));
        // AB1 counted twice (12 + 1 against 10), AB2 short with decimals, AB3 with an empty
        // count against a negative stock, AB4 disabled, a code nobody has, then the end.
        ASSERT_TRUE(escribirConteo(libro, QStringLiteral("Conteo.2024"),
                       {{QStringLiteral("AB0001"), 12}, {QStringLiteral("AB2"), 1.5}, {QStringLiteral("AB3"), QVariant()},
                        {QStringLiteral("AB4"), 7}, {QStringLiteral("XY9"), 1}, {QStringLiteral("ab1"), 1}, {QVariant(), QVariant()},
                        {QStringLiteral("AB2"), 100}}));
    }
    void TearDown() override
    {
        // The lambda from SetUp() points at a fixture about to be destroyed; left in place, a
        // later report would write into freed memory.
        stock::setToolsReportOpener({});
        messages.reset();
    }
    frmStockStockExcelAjustar* abrir()
    {
        auto* f = new frmStockStockExcelAjustar;
        f->show();
        // Chosen by its id, not its position, so the order of the warehouses in the combo does not
        // matter.
        child<QComboBox>(f, "cboDeposito")->setCurrentIndex(child<QComboBox>(f, "cboDeposito")->findData(1));
        child<QLineEdit>(f, "txtFile")->setText(libro);
        auto* hojas = child<QComboBox>(f, "cboHojas");
        // The path was typed straight into its box, without the button that picks a file, so the
        // sheets are listed here by hand. Index 0 is then the one sheet the workbook has.
        MainFunctions().setComboHojasExcel(hojas, libro);
        hojas->setCurrentIndex(0);
        return f;
    }
    int notasCompra() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toInt(); }
    int notasVenta() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitoventa")).toInt(); }
    QString lastMessage() const { return messages->shown.empty() ? QString() : messages->shown.back().text; }
    World w;
    // Held by pointer so that the recorder lives from SetUp() to TearDown() and not as long as the
    // fixture object.
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::vector<stock::ToolsReport> reports;
    QTemporaryDir dir;
    QString libro;
};

TEST_F(AjusteStock, LecturaComparaSumaYBloqueaElDeposito)
{
    auto* f = abrir();
    // The sheet "Conteo.2024" is offered under its table name: the dot becomes "#", a "$" closes
    // the name and quotes surround it.
    EXPECT_EQ(child<QComboBox>(f, "cboHojas")->currentText(), QStringLiteral("'Conteo#2024$'"));
    child<QPushButton>(f, "Command5")->click();
    // The boxes count rows read, not products: AB0001, AB2, AB3 and ab1 make 4 found, AB4 is the 1
    // disabled and XY9 the 1 unknown, 6 in total. AB0001 and ab1 are the same product.
    EXPECT_EQ(child<QLineEdit>(f, "txtEncontrados")->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLineEdit>(f, "txtNoFinalizados")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(f, "txtNoEncontrados")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(f, "txtTotal")->text(), QStringLiteral("6"));
    EXPECT_FALSE(child<QComboBox>(f, "cboDeposito")->isEnabled());
    // The count stops at row 7, empty: the row below it is named, not dropped without a word.
    EXPECT_EQ(lastMessage(), QStringLiteral("La lectura terminó en la fila 7, que no tiene código en la columna A: "
                                            "la fila 8 no se leyó."));
    const Recordset& t = *f->stock()->rsAjustes;
    // Six rows read give five here, because the second count of AB0001 is added to its first row.
    ASSERT_EQ(t.RecordCount(), 5);
    struct Fila {
        const char* codigo;
        const char* ingreso;
        const char* egreso;
        const char* estado;
    };
    // Count less stock gives the entry or the exit: 12 + 1 - 10 = 3 in, 1.5 - 4 = 2.5 out, and an
    // empty count taken as 0 against -2 is 2 in. The disabled AB0004 adjusts nothing although 7
    // were counted. The row with 100 for AB2 lies below the empty one; had it been read, AB0002
    // would show an entry.
    const Fila esperadas[] = {{"AB0001", "3", "0", "ENCONTRADO"},
                              {"AB0002", "0", "2,5", "ENCONTRADO"},
                              {"AB0003", "2", "0", "ENCONTRADO"},
                              {"AB0004", "0", "0", "FINALIZADO"},
                              {"XY9", "0", "0", "NO ENCONTRADO"}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(t.at(r, 1).toString(), QString::fromLatin1(esperadas[r].codigo)) << r;
        // Columns 6 and 7 hold the entry and the exit as Currency, so the expected texts, written
        // with a decimal comma, are converted before comparing.
        EXPECT_EQ(t.at(r, 6).value<Currency>(), Currency::fromString(QString::fromLatin1(esperadas[r].ingreso))) << r;
        EXPECT_EQ(t.at(r, 7).value<Currency>(), Currency::fromString(QString::fromLatin1(esperadas[r].egreso))) << r;
        EXPECT_EQ(t.at(r, 8).toString(), QString::fromLatin1(esperadas[r].estado)) << r;
    }
    // "Cancelar" resets the form and frees the warehouse; the workbook stays chosen.
    child<QPushButton>(f, "cmdLimpiar")->click();
    EXPECT_TRUE(child<QComboBox>(f, "cboDeposito")->isEnabled());
    EXPECT_EQ(f->stock()->rsAjustes->RecordCount(), 0);
    EXPECT_EQ(child<QLineEdit>(f, "txtFile")->text(), libro);
    f->close();
}

TEST_F(AjusteStock, UnSegundoClicMientrasLeeNoHaceNada)
{
    auto* f = abrir();
    {
        // The dialog has to stay alive during both attempts; it is destroyed at the end of this
        // block, before the window closes.
        ProgressDialog enCurso(f, QStringLiteral("Leyendo la planilla"));
        ASSERT_TRUE(enCurso.isActive());
        child<QPushButton>(f, "Command5")->click(); // the window is disabled meanwhile
        // A direct call does not pass through the button, so here only the handler's own check can
        // stop the reading.
        f->leer();                                  // and the handler itself refuses to run twice
        EXPECT_EQ(f->stock()->rsAjustes->RecordCount(), 0);
        EXPECT_TRUE(messages->shown.empty());
    }
    f->close();
}

TEST_F(AjusteStock, UnArchivoQueNoEsLibroTerminaLaLecturaConSuMensaje)
{
    auto* f = abrir();
    const QString falso = dir.filePath(QStringLiteral("falso.xls"));
    QFile x(falso);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    // Plain text under an .xls name: the refusal has to come from the content, since the extension
    // looks right.
    x.write("AB1;3\n");
    x.close();
    child<QLineEdit>(f, "txtFile")->setText(falso);
    child<QPushButton>(f, "Command5")->click();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("no es un libro de Excel"))) << lastMessage().toStdString();
    EXPECT_EQ(f->stock()->rsAjustes->RecordCount(), 0);
    f->close();
}

// A workbook saved with a password (by LibreOffice, tests/planillas) chosen from the menu's window:
// one message names it as locked, and no sheet is offered.
TEST_F(AjusteStock, UnLibroConContrasenaSeNombraUnaVez)
{
    for (const char* archivo : {"protegido_libreoffice.xls", "protegido_libreoffice.xlsx"}) {
        // Emptied for each file, so that the count of one message below belongs to this file
        // alone.
        messages->shown.clear();
        // QV_SOURCE_DIR has to be set in the environment of the run; without it the path would
        // begin at /tests and miss the workbook.
        const QString ruta = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/planillas/") + QLatin1String(archivo);
        ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnStockStockAjuste"), [&](QWidget* f) {
            // Stands in for running the file dialog: it leaves the chosen path in vPathFile, where
            // the window looks once the dialog is over. It must be set inside the drive and before
            // the click that opens the dialog.
            WindowRegistry::instance().setModalRunner([&](QWidget* d) { d->setProperty("vPathFile", ruta); });
            child<QPushButton>(f, "Command2")->click();
            EXPECT_EQ(child<QComboBox>(f, "cboHojas")->count(), 0) << archivo;
            f->close();
        }));
        ASSERT_EQ(messages->shown.size(), 1u) << archivo << ": " << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("está protegido con contraseña"))) << lastMessage().toStdString();
    }
}

// A sheet whose first row is its heading ("Código", "Cantidad"): the heading is said, not listed
// as a product not found; a first row of a code nobody has with a count stays not found.
TEST_F(AjusteStock, LaFilaDeEncabezadoNoEsUnProductoNoEncontrado)
{
    // Written over the workbook of SetUp(), at the same path, so abrir() picks it up with no
    // change.
    ASSERT_TRUE(escribirConteo(libro, QStringLiteral("Conteo"),
                               {{QStringLiteral("Código"), QStringLiteral("Cantidad")}, {QStringLiteral("AB0001"), 12}}));
    auto* f = abrir();
    child<QPushButton>(f, "Command5")->click();
    EXPECT_EQ(child<QLineEdit>(f, "txtEncontrados")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(f, "txtNoEncontrados")->text(), QStringLiteral("0"));
    ASSERT_EQ(f->stock()->rsAjustes->RecordCount(), 1);
    EXPECT_EQ(f->stock()->rsAjustes->at(0, 1).toString(), QStringLiteral("AB0001"));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("se tomó como encabezado"))) << lastMessage().toStdString();
    f->close();
    // The other side of the rule: the first row is again an unknown code, but its count is a
    // number, so it is reported as not found and not taken as a heading.
    ASSERT_TRUE(escribirConteo(libro, QStringLiteral("Conteo"), {{QStringLiteral("XY9"), 1}, {QStringLiteral("AB0001"), 12}}));
    f = abrir();
    child<QPushButton>(f, "Command5")->click();
    EXPECT_EQ(child<QLineEdit>(f, "txtNoEncontrados")->text(), QStringLiteral("1"));
    f->close();
}

TEST_F(AjusteStock, NadaQueAjustar)
{
    clsAppStock s;
    // The recordset has to be created before addAjusteStock() looks at it. With no rows the answer
    // is 0, which differs from the negative answer of a refused save.
    s.IniciaGrillaProductosAjustes();
    EXPECT_EQ(s.addAjusteStock(1, QString()), 0);
}

TEST_F(AjusteStock, BenchmarkCincoMilFilas)
{
    // The recursive query below takes about 5000 steps, so the limit is raised first. It is a
    // session setting and works only because exec() sends both statements through the same admin
    // connection.
    exec(QStringLiteral("SET SESSION max_recursive_iterations = 10000"));
    exec(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio) "
                        "WITH RECURSIVE n AS (SELECT 1 AS x UNION ALL SELECT x + 1 FROM n WHERE x < 5000) "
                        "SELECT 'BM', x, CONCAT('BENCH ', x), 1 FROM n"));
    // Stocks run from 0 to 6 and the counts below from 0 to 4, so the rows mix entries, exits and
    // no change: BM7 has 0 against 2, BM6 has 6 against 1, BM35 has 0 against 0.
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) "
                        "SELECT prdProductoId, 1, prdNroCodigo MOD 7 FROM vel_productos WHERE prdCodigo = 'BM'"));
    QList<QPair<QVariant, QVariant>> filas;
    for (int i = 1; i <= 5000; ++i) filas.append({QStringLiteral("BM%1").arg(i), i % 5});
    const QString grande = dir.filePath(QStringLiteral("grande.xlsx"));
    ASSERT_TRUE(escribirConteo(grande, QStringLiteral("Hoja1"), filas));
    clsAppStock s;
    s.IniciaGrillaProductosAjustes();
    int enc = 0, fin = 0, no = 0;
    // Called without the window, so the sheet is given by its table name, with the "$". The three
    // counters are filled in by the call.
    s.leerEcxelStockAjuste(QStringLiteral("Hoja1$"), grande, 1, enc, fin, no);
    EXPECT_EQ(enc, 5000);
}

} // namespace
