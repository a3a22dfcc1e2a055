/*
 * Saves the adjustment that a counted workbook gives and checks what reaches the database and the
 * printer. leer() opens the window and reads the workbook, so a test begins with rsAjustes filled
 * and either clicks cmdGuardar or calls addAjusteStock() itself. A save stores an in-note for the
 * entries and an out-note for the exits, moves the stock, writes journal rows and then hands the
 * notes to the report opener. Most tests record those reports in a list; the last one clears the
 * opener and lets the real windows number and print the notes.
 */
#include "ToolsFixture.h"
#include "MenuDrive.h"
#include "ReportCheck.h"
#include "Controls.h"
#include "app/AllWindows.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/clsMainFunctions.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "reports/ReportViewer.h"
#include "products/clsAppStock.h"
#include "stock/tools/StockToolsReports.h"
#include "stock/tools/frmStockStockExcelAjustar.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QPrinter>
#include <QTemporaryDir>

using namespace qv;
using namespace toolstest;

namespace {

using qvtest::child;

class AjusteGuardar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerAllWindows();
        ProgressDialog::setShowDelay(0);
    }
    void SetUp() override
    {
        w = makeWorld();
        messages = std::make_unique<qvtest::MessageRecorder>();
        // Catches the reports in place of opening them. The lambda points at this fixture, so
        // TearDown() must clear it before the fixture goes.
        stock::setToolsReportOpener([this](const stock::ToolsReport& r) { reports.push_back(r); });
        libro = dir.filePath(QStringLiteral("conteo.xlsx"));
        // Against the stocks of makeWorld() this gives an entry of 2 for AB1 (12 - 10), an exit of
        // 2.5 for AB2 (1.5 - 4) and an entry of 2 for AB3 (0 - -2), so one save needs both kinds
        // of note.
        ASSERT_TRUE(escribirConteo(libro, QStringLiteral("Hoja1"),
                       {{QStringLiteral("AB1"), 12}, {QStringLiteral("AB2"), 1.5}, {QStringLiteral("AB3"), QVariant()}}));
    }
    void TearDown() override
    {
        stock::setToolsReportOpener({});
        messages.reset();
    }
    // Goes through the same button as the clerk, so the window is returned with its comparison
    // already made. The warehouse, the path and the sheet have to be chosen before that click.
    frmStockStockExcelAjustar* leer()
    {
        auto* f = new frmStockStockExcelAjustar;
        f->show();
        child<QComboBox>(f, "cboDeposito")->setCurrentIndex(child<QComboBox>(f, "cboDeposito")->findData(1));
        child<QLineEdit>(f, "txtFile")->setText(libro);
        MainFunctions().setComboHojasExcel(child<QComboBox>(f, "cboHojas"), libro);
        child<QComboBox>(f, "cboHojas")->setCurrentIndex(0);
        child<QPushButton>(f, "Command5")->click();
        return f;
    }
    int contar(const char* sql) { return scalar(QString::fromLatin1(sql)).toInt(); }
    World w;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::vector<stock::ToolsReport> reports;
    QTemporaryDir dir;
    QString libro;
};

TEST_F(AjusteGuardar, IngresoYEgresoEnUnaTransaccionConSusFilasDeDiario)
{
    auto* f = leer();
    child<QLineEdit>(f, "txtObservacion")->setText(QStringLiteral("Inventario anual"));
    child<QPushButton>(f, "cmdGuardar")->click();
    // After a save the stock equals the count, whichever note moved it; the empty count of AB3
    // brings its -2 up to zero.
    EXPECT_EQ(stockDe(w.p1, 1), QStringLiteral("12.0000"));
    EXPECT_EQ(stockDe(w.p2, 1), QStringLiteral("1.5000"));
    EXPECT_EQ(stockDe(w.p3, 1), QStringLiteral("0.0000"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_remitocompra"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_remitoventa"), 1);
    // One journal row per product adjusted: AB1 and AB3 hang from the in-note, AB2 from the
    // out-note.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_stockmovimientos WHERE rmcRemitoCompraId IS NOT NULL"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_stockmovimientos WHERE rmvRemitoVentaId IS NOT NULL"), 1);
    // The supplier of the out-note comes from a parameter of the database, so the expected id is
    // read from there and not written as a constant.
    const int proveedor = scalar(QStringLiteral("SELECT parValor FROM vel_parametros WHERE parNombre = 'ID_PROVEEDOR_AJUSTE_STOCK'")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvProveedorId FROM vel_remitoventa")).toInt(), proveedor);
    // Printed after the commit, the in-note first; the out-note numbered as a delivery note.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].reportName, QStringLiteral("rptComprasRemito.rpt"));
    EXPECT_EQ(reports[1].reportName, QStringLiteral("rptVentasRemitoProveedor.rpt"));
    EXPECT_EQ(reports[1].strDocumento, 5);
    EXPECT_EQ(reports[1].strTipoDoc, 4);
    EXPECT_EQ(f->stock()->rsAjustes->RecordCount(), 0); // the form starts again
    // The save names the two notes it stored.
    const int ingreso = contar("SELECT MAX(rmcRemitoCompraId) FROM vel_remitocompra");
    const int egreso = contar("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa");
    ASSERT_FALSE(messages->shown.empty());
    // Both are stored unnumbered: neither id is given as a number.
    EXPECT_EQ(messages->shown.back().text,
              QStringLiteral("Ajuste de stock guardado: remito de ingreso sin número (id %1) y remito de egreso sin número (id %2)")
                  .arg(ingreso)
                  .arg(egreso));
    f->close();
}

// A count below zero is no count: its row adjusts nothing. The comparison grid shows stock,
// counts and differences in one grouped form.
TEST_F(AjusteGuardar, UnaCuentaNegativaNoAjustaYLaGrillaMuestraUnaSolaForma)
{
    // Replaces the workbook of SetUp() before leer() opens it.
    ASSERT_TRUE(escribirConteo(libro, QStringLiteral("Hoja1"), {{QStringLiteral("AB1"), -5}, {QStringLiteral("AB2"), 10400}}));
    auto* f = leer();
    const Recordset& t = *f->stock()->rsAjustes;
    ASSERT_EQ(t.RecordCount(), 2);
    // Columns 6 and 7 are the entry and the exit. Taken as a count, -5 against 10 would have been
    // an exit of 15.
    EXPECT_TRUE(CCur(t.at(0, 6)).isZero());
    EXPECT_TRUE(CCur(t.at(0, 7)).isZero());
    QAbstractItemModel* m = child<QTableView>(f, "DataGrid1")->model();
    // Read from the grid's model and not from the recordset, since the grouped form with two
    // decimals is what the grid shows.
    EXPECT_EQ(m->index(0, 4).data().toString(), QStringLiteral("10,00"));
    EXPECT_EQ(m->index(1, 5).data().toString(), QStringLiteral("10.400,00"));
    EXPECT_EQ(m->index(0, 6).data().toString(), QStringLiteral("0,00"));
    child<QPushButton>(f, "cmdGuardar")->click();
    // The save still has work to do for AB2, so the unchanged stock shows that the row of AB1 was
    // passed over, not that nothing was saved.
    EXPECT_EQ(stockDe(w.p1, 1), QStringLiteral("10.0000"));
    f->close();
}

TEST_F(AjusteGuardar, UnEgresoRechazadoNoDejaIngresoNiCambioDeStock)
{
    auto* f = leer();
    // A note longer than the out-note takes (the box holds 512): the out-note refuses it after
    // the in-note was stored, and the whole adjustment goes back.
    const int rta = f->stock()->addAjusteStock(1, QString(600, QLatin1Char('x')));
    // A refusal is below zero; zero means there was nothing to adjust.
    EXPECT_LT(rta, 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_remitocompra"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_remitoventa"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM vel_stockmovimientos"), 0);
    EXPECT_EQ(stockDe(w.p1, 1), QStringLiteral("10.0000"));
    EXPECT_EQ(f->stock()->rsAjustes->RecordCount(), 3); // the reading stays for another try
    f->close();
}

// The adjustment's out-note printed through the report window as the clerk prints it: on a firm
// without a point of sale the numbering says that none exists yet and where one is made, and
// prints nothing; with one, the note prints the number it was given. The in-note, stored without
// a number, prints and moves stock as "sin número", never by its id.
TEST_F(AjusteGuardar, ElEgresoDelAjusteSeNumeraEnUnPuntoDeVentaYSeImprimeConSuNumero)
{
    exec(QStringLiteral("DELETE FROM vel_puntosventa"));
    // Without the recording opener the notes go to the real report windows, which this test drives
    // through the two responders below.
    stock::setToolsReportOpener({});
    qvtest::ShippedReports shipped;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    QTemporaryDir salida;
    QStringList pdfs;
    // Sends each print to a PDF of its own. The number in the name is the length of the list
    // before the append, so the first is impreso0.pdf.
    reports::ReportViewer::setPrintResponder([&](QPrinter& p) {
        pdfs << salida.filePath(QStringLiteral("impreso%1.pdf").arg(pdfs.size()));
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdfs.back());
        return true;
    });
    int numeraciones = 0;
    QString numero = QStringLiteral("4321");
    // Takes the place of the modal loop: it shows the window, does what the clerk would do and
    // returns, so nothing waits for a person. The numbering window gets a number and the viewer a
    // print; another kind of window is just shown.
    WindowRegistry::instance().setModalRunner([&](QWidget* v) {
        v->show();
        qvtest::settle();
        if (v->inherits("qv::frmVentasSetNroRemito")) {
            ++numeraciones;
            auto* pto = child<QComboBox>(v, "cboPuntoVta");
            // On the first save there is no point of sale, so the combo is empty and the number is
            // confirmed without one.
            if (pto->count() > 0) pto->setCurrentIndex(0);
            child<QLineEdit>(v, "txtNro")->setText(numero);
            child<QPushButton>(v, "Command2")->click();
            qvtest::settle();
            // A refused number leaves the window open, so it is left by its exit button; an
            // accepted one has already closed it.
            if (v->isVisible()) child<QPushButton>(v, "cmdSalir")->click();
        } else if (auto* visor = v->findChild<reports::ReportViewer*>(QStringLiteral("crViewer"))) {
            emit visor->printRequested();
            qvtest::settle();
            v->close();
        }
        qvtest::settle();
    });
    auto guardar = [&] {
        auto* f = leer();
        child<QPushButton>(f, "cmdGuardar")->click();
        qvtest::settle();
        f->close();
        qvtest::settle();
    };
    guardar();
    // One numbering window for two notes: the in-note is printed without being asked for a number.
    EXPECT_EQ(numeraciones, 1);
    // Looked for among the whole list, because other messages, such as the one of the save, may
    // come before or after it.
    EXPECT_TRUE(messages->shown.end() != std::find_if(messages->shown.begin(), messages->shown.end(), [](const auto& m) {
        return m.text.contains(QStringLiteral("Todavía no hay ningún punto de venta cargado"))
               && m.text.contains(QStringLiteral("Herramientas > Mantenimiento > Sucursales"));
    }));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT rmvNroFactura FROM vel_remitoventa")).isNull());
    // Its numbering dialog opened with no raw error, and its preview names it "sin número".
    for (const auto& m : messages->shown) EXPECT_FALSE(m.text.contains(QStringLiteral("Uso no válido"))) << m.text.toStdString();
    {
        // The preview is rendered apart from the windows, from the out-note as it is stored, still
        // without a number.
        const QString vista = qvtest::shippedReportText(QStringLiteral("rptVentasRemitoProveedor.rpt"),
                                                        {{QStringLiteral("intPedidoId"), contar("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa")}});
        EXPECT_TRUE(vista.contains(QStringLiteral("sin número"))) << vista.toStdString();
        EXPECT_FALSE(vista.contains(QStringLiteral("00000000"))) << vista.toStdString();
    }
    ASSERT_EQ(pdfs.size(), 1);  // the in-note only: an unnumbered out-note does not print
    const QString ingreso = qvtest::pdfText(pdfs[0]);
    EXPECT_TRUE(ingreso.contains(QStringLiteral("sin número"))) << ingreso.toStdString();
    const int idIngreso = contar("SELECT MAX(rmcRemitoCompraId) FROM vel_remitocompra");
    // DISTINCT joins the different descriptions of the note's journal rows, so an exact match
    // means that they share this one text; a second one would appear after a comma.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT smvDescripcion) FROM vel_stockmovimientos WHERE rmcRemitoCompraId = ?"),
                     {idIngreso})
                  .toString(),
              QStringLiteral("REMITO INGRESO sin número"));

    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (31, 3, 'PREIMPRESO', 1, 1, 1)"));
    // The first save left 12 and 1.5 in stock, equal to the counts, so a second one would find
    // nothing to adjust. With 10 in both, AB1 gives an entry of 2 and AB2 an exit of 8.5, and both
    // notes are made again.
    ponerStock(w.p1, 1, QStringLiteral("10"));
    ponerStock(w.p2, 1, QStringLiteral("10"));
    // The names start again at impreso0.pdf and the new prints replace the old files, so the text
    // of the first print had to be read before this point.
    pdfs.clear();
    guardar();
    // Both responders hold references to locals of this test, so they are removed before the test
    // returns.
    WindowRegistry::instance().setModalRunner({});
    reports::ReportViewer::setPrintResponder({});
    const int idEgreso = contar("SELECT MAX(rmvRemitoVentaId) FROM vel_remitoventa");
    EXPECT_EQ(scalar(QStringLiteral("SELECT rmvNroFactura FROM vel_remitoventa WHERE rmvRemitoVentaId = ?"), {idEgreso}).toInt(), 4321);
    ASSERT_EQ(pdfs.size(), 2);
    // The in-note prints first, so the out-note is the second file.
    const QString egreso = qvtest::pdfText(pdfs[1]);
    // The printed number is padded with zeros to eight digits: 4321 becomes 00004321.
    EXPECT_TRUE(egreso.contains(QStringLiteral("00004321"))) << egreso.toStdString();
    EXPECT_FALSE(egreso.contains(QStringLiteral("00000000"))) << egreso.toStdString();
}

} // namespace
