// The credit note windows offscreen against the real server, driven by their controls' names:
// a note of invoice lines entered, refused without losing the entry, and saved; a concept note
// with a ticked tax; the stored note shown and deleted; the search printing and annulling.
#include "CustomerCodeSearch.h"
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "reports/ReportsWindows.h"
#include "sales/creditnotes/CreditNotesWindows.h"
#include "sales/invoices/InvoicesWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/creditnotes/frmVentasBuscarNotaCredito.h"
#include "sales/creditnotes/frmVentasCargarNotaCredito.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace ncventanas {

QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

template <typename T> T* c(QWidget* w, const char* name)
{
    T* x = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(x) << name;
    return x;
}
void click(QWidget* w, const char* name) { c<QPushButton>(w, name)->click(); }
using Paso = qvtest::TypedStep;

void escribir(QWidget* w, const char* name, const QString& t)
{
    QLineEdit* e = c<QLineEdit>(w, name);
    e->setText(t);
    emit e->editingFinished();
}
void elegir(QComboBox* cbo, int id)
{
    cbo->setCurrentIndex(cbo->findData(id));
    emit cbo->activated(cbo->currentIndex());
}

// A note of customer 2 crediting `cantidad` units of invoice line 5001 (ten invoiced, $ 100 plus
// VAT each), stored through the business object as another workstation would; its id (0 or less
// when refused).
int notaGuardada(int cantidad, const QString& concepto = QStringLiteral("DEVOLUCIÓN"))
{
    clsAppVentasNotaDeCredito nc;
    nc.IniciaGrillaProductosRS();
    nc.IniciaGrillaImpuestosRS();
    nc.setGrillaImpuestosFactura(1);
    nc.addProducto(5001, 10, Currency(100), Currency(), Currency(), Currency(100), Currency(121), Currency(), cantidad,
                   Currency(100 * cantidad), Currency(121 * cantidad), 2, 1, 1, QString());
    return nc.addNotaCredito(2, 1, 0, 1, concepto, false, 1, QString(), Currency(), Currency(), Currency());
}

class Ventanas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerReportsWindows();
        registerInvoicesWindows();
        registerCreditNotesWindows();
    }
    void SetUp() override
    {
        TestDb::reset();
        const int user = TestDb::createLogin(QStringLiteral("qvt_ncv"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_ncv"), QStringLiteral("clave"));
        guardado = SessionSettings();
        sesion = CurrentSession();
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().NumberFormat = QStringLiteral("###,###,##0.00");
        SessionSettings().DefaultDeposit = 1;
        CurrentSession().usuUsuarioId = user;
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuNomUsuario = QStringLiteral("qvt_ncv");
        mensajes = std::make_unique<MessageRecorder>();
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit) VALUES "
                            "(2, 'CLIENTE A', 1, 80, 2, 1, 2, 1, 1, 3, '20-22222222-3')"));
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                            "eprEstadoProductoId, prdIva, prdOcultar) VALUES (10, 'AB', 10, 'TORNILLO', 1, 1, 1, 0)"));
        exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (10, 1)"));
        exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtDepositoId, "
                            "fvtBonif, sucSucursalId) VALUES (500, 2, CURDATE(), 1, 1, 0, 1)"));
        exec(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                            "rfvPrecioUnitario, rfvPRECIODTOBONIVA, rfvSubTotal, rfvTotal) VALUES (5001, 500, 10, 10, 100, 100, 1000, 1210)"));
    }
    void TearDown() override
    {
        WindowRegistry::instance().setModalRunner({});
        mensajes.reset();
        SessionSettings() = guardado;
        CurrentSession() = sesion;
    }
    std::unique_ptr<frmVentasCargarNotaCredito> abrir(int accion = 1, int id = 0)
    {
        auto f = std::make_unique<frmVentasCargarNotaCredito>();
        f->vAccion = accion;
        f->intNotaCreditoId = id;
        f->show();
        return f;
    }
    // Customer 2, letter A, header confirmed.
    void cabecera(QWidget* f, bool sinProductos)
    {
        escribir(f, "txtCodigo", QStringLiteral("2"));
        c<QComboBox>(f, "cboTipoDoc")->setCurrentIndex(c<QComboBox>(f, "cboTipoDoc")->findData(1));
        c<QCheckBox>(f, "chkSinProductos")->setChecked(sinProductos);
        click(f, "Command2");
    }
    bool mostro(const QString& t) const
    {
        for (const auto& m : mensajes->shown)
            if (m.text == t) return true;
        return false;
    }
    static int notas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vel_notacreditoventa")).toInt(); }

    SessionSettingsType guardado;
    SessionIdentity sesion;
    std::unique_ptr<MessageRecorder> mensajes;
};

TEST_F(Ventanas, InvoiceLinesEnteredRefusedKeptAndSaved)
{
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Quelvorant - Nota de Crédito Venta"));
    EXPECT_FALSE(c<QPushButton>(f.get(), "cmdEliminar")->isVisible());
    EXPECT_EQ(c<QComboBox>(f.get(), "cboDeposito")->currentData().toInt(), 1);
    cabecera(f.get(), false);
    EXPECT_EQ(f->getClienteID(), 2);
    EXPECT_FALSE(c<QWidget>(f.get(), "fraDatosCliente")->isEnabled());
    ASSERT_TRUE(c<QWidget>(f.get(), "frmFactura")->isEnabled());

    // The picker returns invoice 500; its line is chosen and 3 units are credited.
    WindowRegistry::instance().setModalRunner([](QWidget* w) { w->setProperty("intFacturaId", 500); });
    click(f.get(), "cmdBuscarFactura");
    EXPECT_EQ(f->intFacturaId, 500);
    QComboBox* prod = c<QComboBox>(f.get(), "cboProd");
    ASSERT_EQ(prod->count(), 1);
    elegir(prod, 5001);
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtCantFv")->text(), QStringLiteral("10"));
    escribir(f.get(), "TXTCANT", QStringLiteral("3"));
    // Letter A shows a line net of taxes: 100 a unit and 300 for three, beside 121 and 363 with VAT.
    EXPECT_EQ(c<QLineEdit>(f.get(), "TXTPRECIODTOBONIVA")->text(), QStringLiteral("100"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "TXTPRECIOUIVA")->text(), QStringLiteral("121,00"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtSubTotal")->text(), QStringLiteral("300,00"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotal")->text(), QStringLiteral("363,00"));

    // Without a motive nothing is added; a quantity above the invoiced one is refused.
    click(f.get(), "cmdAgrContac");
    EXPECT_TRUE(mostro(QStringLiteral("El campo MOTIVO es obligatorio")));
    c<QComboBox>(f.get(), "cboMotivos")->setCurrentIndex(c<QComboBox>(f.get(), "cboMotivos")->findData(1));
    escribir(f.get(), "TXTCANT", QStringLiteral("11"));
    click(f.get(), "cmdAgrContac");
    EXPECT_TRUE(mostro(QStringLiteral("Debe ingresar una cantidad menor o igual a 10")));
    escribir(f.get(), "TXTCANT", QStringLiteral("3"));
    click(f.get(), "cmdAgrContac");
    ASSERT_EQ(f->nota()->rsProductos->RecordCount(), 1);
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalTotal")->text(), QStringLiteral("363,00"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalImpuestos")->text(), QStringLiteral("63,00"));
    EXPECT_EQ(prod->currentIndex(), -1);
    // The entry strip is cleared for the next line, every amount of the line just loaded with it.
    for (const char* caja : {"txtCantFv", "TXTPRECIOU", "TXTDTO", "TXTBON", "TXTPRECIODTOBONIVA", "TXTCANT", "txtSubTotal", "txtTotal",
                             "txtcomreng", "TXTPRECIOUIVA"})
        EXPECT_EQ(c<QLineEdit>(f.get(), caja)->text(), QStringLiteral("0")) << caja;
    // The grids show amounts right-aligned, quantities and prices in the amount format.
    QTableView* lineas = c<QTableView>(f.get(), "grdProd");
    EXPECT_EQ(lineas->toolTip(), QStringLiteral("PRODUCTOS"));
    const Recordset& rsl = *f->nota()->rsProductos;
    EXPECT_EQ(lineas->model()->index(0, rsl.fieldIndex(QStringLiteral("Cantidad"))).data().toString(), QStringLiteral("3,00"));
    EXPECT_EQ(lineas->model()->index(0, rsl.fieldIndex(QStringLiteral("Sub. Total"))).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(lineas->model()->index(0, rsl.fieldIndex(QStringLiteral("Descripcion"))).data(Qt::TextAlignmentRole).isValid());
    QAbstractItemModel* imp = c<QTableView>(f.get(), "grdImpuesto")->model();
    EXPECT_EQ(imp->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Money in the amount form: the line's subtotal and total, and the tax's amount.
    EXPECT_EQ(lineas->model()->index(0, rsl.fieldIndex(QStringLiteral("Sub. Total"))).data().toString(), QStringLiteral("300,00"));
    EXPECT_EQ(lineas->model()->index(0, rsl.fieldIndex(QStringLiteral("TOTAL"))).data().toString(), QStringLiteral("363,00"));
    EXPECT_EQ(imp->index(0, f->nota()->rsImpuestos->fieldIndex(QStringLiteral("Total"))).data().toString(), QStringLiteral("63,00"));

    // A double click on a line keeps it; the button "B" of its row removes it. Then it is entered again.
    QTableView* grd = c<QTableView>(f.get(), "grdProd");
    emit grd->doubleClicked(grd->model()->index(0, 1));
    ASSERT_EQ(f->nota()->rsProductos->RecordCount(), 1);
    const int boton = grd->model()->columnCount() - 1;
    EXPECT_EQ(grd->model()->headerData(boton, Qt::Horizontal).toString(), QStringLiteral("B"));
    emit grd->clicked(grd->model()->index(0, boton));
    EXPECT_EQ(f->nota()->rsProductos->RecordCount(), 0);
    elegir(prod, 5001);
    escribir(f.get(), "TXTCANT", QStringLiteral("3"));
    click(f.get(), "cmdAgrContac");
    ASSERT_EQ(f->nota()->rsProductos->RecordCount(), 1);

    // Another workstation credits 8 units meanwhile: the save is refused with its reason and
    // the entry stays as it was.
    ASSERT_GT(notaGuardada(8, QString()), 0);
    mensajes->shown.clear();
    WindowRegistry::instance().setModalRunner([](QWidget*) { ADD_FAILURE() << "nothing is printed after a refusal"; });
    click(f.get(), "Command1");
    EXPECT_TRUE(mostro(QStringLiteral("El producto no posee cantidad disponible para agregar a la nota de crédito")));
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(f->nota()->rsProductos->RecordCount(), 1);
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalTotal")->text(), QStringLiteral("363,00"));

    // With the other note gone it is stored, and the window starts a new note.
    exec(QStringLiteral("DELETE FROM vel_stockmovimientos"));
    exec(QStringLiteral("DELETE FROM vel_notacreditoventa"));
    QString informe;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        informe = w->property("strReportName").toString();
        EXPECT_EQ(w->property("strDocumento").toInt(), 3);
    });
    click(f.get(), "Command1");
    EXPECT_EQ(notas(), 1);
    // A type-A note prints on the A layout (its VAT-per-line flag) and its line keeps the net price.
    EXPECT_EQ(informe, QStringLiteral("rptVentasNotaCredito.rpt"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(rnvPrecioConDto, ':', rnvPrecioFinal, ':', rnvSubTotal, ':', rnvTotal) "
                                    "FROM vel_renglonnotacredito")).toString(),
              QStringLiteral("100.0000:121.0000:300.0000:363.0000"));
    EXPECT_EQ(f->intFacturaId, scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt());
    EXPECT_EQ(f->getClienteID(), -1);
    EXPECT_TRUE(c<QWidget>(f.get(), "fraDatosCliente")->isEnabled());
    mensajes->shown.clear();
    click(f.get(), "cmdGuardar");
    EXPECT_TRUE(mostro(QStringLiteral("La nota de credito debe tener un importe")));
}

// The clerk picks, for an A note, an invoice of letter C: refused in words, and the lines offered
// stay those of the A invoice picked before. A quantity left to credit is shown as the clerk
// reads one ("CABLE X METRO (1,5)", "(1.250)").
TEST_F(Ventanas, AnInvoiceOfAnotherLetterIsRefusedAndQuantitiesReadTheArgentineWay)
{
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                        "eprEstadoProductoId, prdIva, prdOcultar) VALUES (11, 'AB', 11, 'CABLE X METRO', 1, 1, 1, 0)"));
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (11, 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                        "rfvPrecioUnitario, rfvPRECIODTOBONIVA, rfvSubTotal, rfvTotal) VALUES "
                        "(5002, 500, 11, 1.5, 100, 100, 150, 181.5), (5003, 500, 11, 1250, 1, 1, 1250, 1512.5)"));
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (9, 3, 'MOSTRADOR', 1, 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, fvtFecha, tpfTipoFacturaId, fvtDepositoId, "
                        "fvtBonif, sucSucursalId, pvtPuntoVentaId, fvtNroFactura) VALUES (510, 2, CURDATE(), 3, 1, 0, 1, 9, 44)"));
    exec(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                        "rfvPrecioUnitario, rfvPRECIODTOBONIVA, rfvSubTotal, rfvTotal) VALUES (5101, 510, 10, 5, 10, 10, 50, 50)"));
    auto f = abrir();
    cabecera(f.get(), false);
    int elegida = 500;
    WindowRegistry::instance().setModalRunner([&](QWidget* w) { w->setProperty("intFacturaId", elegida); });
    click(f.get(), "cmdBuscarFactura");
    QComboBox* prod = c<QComboBox>(f.get(), "cboProd");
    ASSERT_EQ(prod->count(), 3);
    EXPECT_EQ(prod->itemText(1), QStringLiteral("CABLE X METRO (1,5)"));
    EXPECT_EQ(prod->itemText(2), QStringLiteral("CABLE X METRO (1.250)"));
    EXPECT_EQ(prod->itemText(0), QStringLiteral("TORNILLO (10)"));
    elegir(prod, 5002);
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtCantFv")->text(), QStringLiteral("1,5"));

    elegida = 510;
    mensajes->shown.clear();
    click(f.get(), "cmdBuscarFactura");
    ASSERT_EQ(mensajes->shown.size(), 1u);
    EXPECT_TRUE(mensajes->shown[0].text.startsWith(QStringLiteral("La factura C 0003-00000044 no es de la letra de esta nota de crédito")))
        << mensajes->shown[0].text.toStdString();
    EXPECT_EQ(f->intFacturaId, 500);
    EXPECT_EQ(prod->count(), 3);
    EXPECT_EQ(prod->findData(5101), -1);
}

// A text that is not a number, typed or pasted into an amount box of the concept panel or into a
// line's price, is refused in words and the box and the totals keep what they had; only a box
// left blank reads 0.
TEST_F(Ventanas, ATextThatIsNotANumberIsRefusedAndTheBoxKeepsItsValue)
{
    auto f = abrir();
    cabecera(f.get(), true);
    escribir(f.get(), "txtMonto", QStringLiteral("100"));
    escribir(f.get(), "txtBoni", QStringLiteral("10"));
    escribir(f.get(), "txtCom", QStringLiteral("3"));
    QLineEdit* total = c<QLineEdit>(f.get(), "txtTotalTotal");
    ASSERT_EQ(total->text(), QStringLiteral("90,00"));
    qvtest::expectEachRefused(f.get(), *mensajes, {
        {"txtMonto", "abc", false, "100"}, {"txtMonto", "abc", true, "100"}, {"txtMonto", "-5", true, "100"},
        {"txtBoni", "abc", false, "10"},   {"txtBoni", "abc", true, "10"},   {"txtBoni", "-5", true, "10"},
        {"txtCom", "abc", true, "3"},
    }, [&] {
        EXPECT_EQ(total->text(), QStringLiteral("90,00"));
    });
    mensajes->shown.clear();
    qvtest::typeIntoBox(c<QLineEdit>(f.get(), "txtBoni"), QString(), true);
    EXPECT_TRUE(mensajes->shown.empty()) << mensajes->said();
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtBoni")->text(), QStringLiteral("0"));
    EXPECT_EQ(total->text(), QStringLiteral("100,00"));

    // A line's price pasted as letters: refused, the line's totals as they were.
    auto g = abrir();
    cabecera(g.get(), false);
    WindowRegistry::instance().setModalRunner([](QWidget* w) { w->setProperty("intFacturaId", 500); });
    click(g.get(), "cmdBuscarFactura");
    elegir(c<QComboBox>(g.get(), "cboProd"), 5001);
    escribir(g.get(), "TXTCANT", QStringLiteral("3"));
    ASSERT_EQ(c<QLineEdit>(g.get(), "txtTotal")->text(), QStringLiteral("363,00"));
    QLineEdit* precio = c<QLineEdit>(g.get(), "TXTPRECIOU");
    const QString antes = precio->text();
    mensajes->shown.clear();
    qvtest::typeIntoBox(precio, QStringLiteral("abc"), true);
    EXPECT_FALSE(mensajes->shown.empty());
    EXPECT_EQ(precio->text(), antes);
    EXPECT_EQ(c<QLineEdit>(g.get(), "txtTotal")->text(), QStringLiteral("363,00"));
}

// A clerk's refused entry and the line it leaves: "Cargar" adds what the line's boxes give at that
// moment, through the line's one computation, and the note stores and prints it (letter A, 100,00
// a unit plus 21 %); a concept note stores the amount its box holds.
TEST_F(Ventanas, RefusedEntryThenCargarAddsWhatTheBoxesHold)
{
    const struct {
        const char* caso;
        std::vector<Paso> pasos;
        double cantidad; // the line added; -1: no line at 0,00, whatever is added
        const char* subtotal;
        const char* total;
        int renglon = 5001;
    } casos[] = {
        {"cantidad rechazada", {{"TXTCANT", "2,5"}}, -1, nullptr, nullptr},
        {"rechazada y luego valida", {{"TXTCANT", "2,5"}, {"TXTCANT", "3"}}, 3, "300,00", "363,00"},
        {"cero y luego valida", {{"TXTCANT", "0"}, {"TXTCANT", "-2"}, {"TXTCANT", "4"}}, 4, "400,00", "484,00"},
        {"precio cero", {{"TXTPRECIOU", "0"}}, -1, nullptr, nullptr},
        {"tecleada sin salir", {{"TXTCANT", "2,5"}, {"TXTCANT", "6", true}}, 6, "600,00", "726,00"},
        // A cable sold by the metre: 2,5 m at 11,05 is amounted to the cent (27,625 is 27,63).
        {"metros", {{"TXTCANT", "2x"}, {"TXTCANT", "2,5"}}, 2.5, "27,63", "33,43", 5004},
    };
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, "
                        "eprEstadoProductoId, prdIva, prdOcultar, prdBobina) VALUES (12, 'AB', 12, 'CABLE 2 MM', 1, 1, 1, 0, 1)"));
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (12, 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglonfacventa (rfvRenglonFacVentaId, fvtFacturaVentaId, prdProductoId, rfvCantidad, "
                        "rfvPrecioUnitario, rfvPRECIODTOBONIVA, rfvSubTotal, rfvTotal) VALUES (5004, 500, 12, 7.5, 11.05, 11.05, 82.88, 100.28)"));
    const qvtest::ShippedReports shipped;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        exec(QStringLiteral("DELETE FROM vel_stockmovimientos"));
        exec(QStringLiteral("DELETE FROM vel_notacreditoventa"));
        auto f = abrir();
        cabecera(f.get(), false);
        WindowRegistry::instance().setModalRunner([](QWidget* w) { w->setProperty("intFacturaId", 500); });
        click(f.get(), "cmdBuscarFactura");
        WindowRegistry::instance().setModalRunner({});
        c<QComboBox>(f.get(), "cboMotivos")->setCurrentIndex(c<QComboBox>(f.get(), "cboMotivos")->findData(1));
        elegir(c<QComboBox>(f.get(), "cboProd"), k.renglon);
        qvtest::typeStepsThenPress(f.get(), k.pasos, "cmdAgrContac");
        const Recordset& rs = *f->nota()->rsProductos;
        if (k.cantidad < 0) {
            for (int r = 0; r < rs.RecordCount(); ++r) {
                const double q = CDbl(rs.at(r, rs.fieldIndex(QStringLiteral("Cantidad"))));
                EXPECT_GT(q, 0);
                EXPECT_EQ(CCur(rs.at(r, rs.fieldIndex(QStringLiteral("Sub. Total")))), Currency::fromDouble(q * 100));
            }
            continue;
        }
        ASSERT_EQ(rs.RecordCount(), 1) << mensajes->said();
        QAbstractItemModel* grid = c<QTableView>(f.get(), "grdProd")->model();
        EXPECT_EQ(grid->index(0, rs.fieldIndex(QStringLiteral("Sub. Total"))).data().toString(), QString::fromUtf8(k.subtotal));
        EXPECT_EQ(grid->index(0, rs.fieldIndex(QStringLiteral("TOTAL"))).data().toString(), QString::fromUtf8(k.total));
        EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalTotal")->text(), QString::fromUtf8(k.total));
        click(f.get(), "cmdGuardar");
        const int id = scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
        ASSERT_GT(id, 0) << mensajes->said();
        double sub = 0, tot = 0;
        parseNumber(QString::fromUtf8(k.subtotal), &sub);
        parseNumber(QString::fromUtf8(k.total), &tot);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rnvCantidad FROM vel_renglonnotacredito WHERE ncvNotaCreditoId = ?"), {id}).toDouble(),
                         k.cantidad);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT rnvSubTotal FROM vel_renglonnotacredito WHERE ncvNotaCreditoId = ?"), {id}).toDouble(), sub);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ncvTotal FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toDouble(), tot);
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasNotaCredito.rpt"), {{QStringLiteral("intPedidoId"), id}});
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(k.subtotal))) << impreso.toStdString();
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(k.total))) << impreso.toStdString();
    }

    // By concept: "abc" refused over 100, then 250 typed: 250 is what is stored.
    exec(QStringLiteral("DELETE FROM vel_stockmovimientos"));
    exec(QStringLiteral("DELETE FROM vel_notacreditoventa"));
    auto f = abrir();
    cabecera(f.get(), true);
    qvtest::typeIntoBox(c<QLineEdit>(f.get(), "txtMonto"), QStringLiteral("100"));
    qvtest::typeIntoBox(c<QLineEdit>(f.get(), "txtMonto"), QStringLiteral("abc"));
    qvtest::typeIntoBox(c<QLineEdit>(f.get(), "txtMonto"), QStringLiteral("250"));
    c<QPlainTextEdit>(f.get(), "txtConcepto")->setPlainText(QStringLiteral("Bonificación"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalTotal")->text(), QStringLiteral("250,00"));
    click(f.get(), "cmdGuardar");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MAX(ncvTotal) FROM vel_notacreditoventa")).toDouble(), 250);
}

TEST_F(Ventanas, ConceptNoteWithATickedTax)
{
    auto f = abrir();
    cabecera(f.get(), true);
    EXPECT_TRUE(c<QWidget>(f.get(), "frmProductos")->isEnabled());
    QListWidget* lst = c<QListWidget>(f.get(), "lstOtros");
    ASSERT_GT(lst->count(), 1);
    escribir(f.get(), "txtMonto", QStringLiteral("100"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtExento")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtSubTotalTotal")->text(), QStringLiteral("0,00"));
    lst->item(0)->setCheckState(Qt::Checked);  // IVA 21 %
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtExento")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtSubTotalTotal")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalImpuestos")->text(), QStringLiteral("21,00"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalTotal")->text(), QStringLiteral("121,00"));
    c<QPlainTextEdit>(f.get(), "txtConcepto")->clear();
    click(f.get(), "cmdGuardar");
    EXPECT_TRUE(mostro(QStringLiteral("El campo CONCEPTO es obligatorio")));
    EXPECT_EQ(notas(), 0);
    // The concept takes several lines and keeps its first 100 characters.
    const QString concepto = QStringLiteral("BONIFICACIÓN\n") + QString(120, QLatin1Char('x'));
    c<QPlainTextEdit>(f.get(), "txtConcepto")->setPlainText(concepto);
    EXPECT_EQ(c<QPlainTextEdit>(f.get(), "txtConcepto")->toPlainText(), concepto.left(100));
    click(f.get(), "cmdGuardar");
    ASSERT_EQ(notas(), 1);
    // The save says what it stored: a note without a number yet, named by its id.
    EXPECT_TRUE(mostro(QStringLiteral("Se guardó la nota de crédito sin número (id %1) por $ 121,00: queda en las notas de crédito "
                                      "pendientes de imprimir")
                           .arg(scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt())));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ncvConcepto FROM vel_notacreditoventa")).toString(), concepto.left(100));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(ncvTieneProductos, ':', ncvSubTotal, ':', ncvTotalIva, ':', ncvTotal) FROM vel_notacreditoventa")).toString(),
              QStringLiteral("0:100.0000:21.0000:121.0000"));
}

TEST_F(Ventanas, StoredNoteShownAndDeleted)
{
    const int id = notaGuardada(2);
    ASSERT_GT(id, 0);
    {
        // Edit mode offers the buttons of a new note, "Cancelar" among them, and no "Eliminar".
        auto e = abrir(2, id);
        for (const char* b : {"Command14", "Command1", "cmdGuardar", "cmdLimpiar", "cmdSalir"})
            EXPECT_TRUE(c<QPushButton>(e.get(), b)->isVisible()) << b;
        EXPECT_FALSE(c<QPushButton>(e.get(), "cmdEliminar")->isVisible());
    }
    auto f = abrir(3, id);
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtCliente")->text(), QStringLiteral("CLIENTE A"));
    EXPECT_EQ(f->nota()->rsProductos->RecordCount(), 1);
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalTotal")->text(), QStringLiteral("242,00"));
    EXPECT_FALSE(c<QPushButton>(f.get(), "cmdGuardar")->isVisible());
    EXPECT_TRUE(c<QPushButton>(f.get(), "cmdEliminar")->isVisible());
    EXPECT_FALSE(c<QWidget>(f.get(), "fraDatosCliente")->isEnabled());
    click(f.get(), "cmdEliminar");
    EXPECT_TRUE(mostro(QStringLiteral("La nota de crédito se ha eliminado")));
    EXPECT_EQ(notas(), 0);
}

TEST_F(Ventanas, CustomerListPickedFromTheKeyboard)
{
    // Entering the name list selects its first name; Enter picks it and hides the list.
    auto entrada = abrir();
    auto busqueda = std::make_unique<frmVentasBuscarNotaCredito>();
    busqueda->vAccion = 4;
    busqueda->show();
    for (QWidget* f : {static_cast<QWidget*>(entrada.get()), static_cast<QWidget*>(busqueda.get())}) {
        QLineEdit* nombre = c<QLineEdit>(f, "txtCliente");
        nombre->setText(QStringLiteral("CLIENTE"));
        emit nombre->textEdited(nombre->text());
        QListWidget* lista = c<QListWidget>(f, "cboCliente");
        ASSERT_TRUE(lista->isVisible()) << f->objectName().toStdString();
        QFocusEvent foco(QEvent::FocusIn);
        QCoreApplication::sendEvent(lista, &foco);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(lista, &enter);
        EXPECT_EQ(c<QLineEdit>(f, "txtCodigo")->text(), QStringLiteral("2")) << f->objectName().toStdString();
        EXPECT_FALSE(lista->isVisible());
    }
    // The customer boxes of the entry window select their whole text when they get the focus.
    for (const char* caja : {"txtCodigo", "txtCliBarcode", "txtCliente"}) {
        QLineEdit* t = c<QLineEdit>(entrada.get(), caja);
        t->setText(QStringLiteral("123"));
        t->deselect();
        QFocusEvent foco(QEvent::FocusIn);
        QCoreApplication::sendEvent(t, &foco);
        QCoreApplication::processEvents();
        EXPECT_EQ(t->selectedText(), QStringLiteral("123")) << caja;
    }
}

TEST_F(Ventanas, SearchPrintsAndAnnuls)
{
    const int id = notaGuardada(2);
    ASSERT_GT(id, 0);

    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasBuscarNotaCredito"));
    ASSERT_TRUE(w);
    w->setProperty("vAccion", 4);
    w->show();
    EXPECT_TRUE(c<QPushButton>(w, "cmdImprimir")->isVisible());
    EXPECT_FALSE(c<QPushButton>(w, "cmdAnular")->isVisible());
    EXPECT_EQ(c<QComboBox>(w, "txtUltimos")->currentData().toInt(), 10);
    click(w, "cmbBuscar");  // every customer before one is chosen
    QTreeWidget* lst = c<QTreeWidget>(w, "ListView1");
    ASSERT_EQ(lst->topLevelItemCount(), 1);
    lst->setCurrentItem(lst->topLevelItem(0));
    QString informe;
    bool boton = false;
    WindowRegistry::instance().setModalRunner([&](QWidget* r) {
        informe = r->property("strReportName").toString();
        if (auto* b = r->findChild<QPushButton*>(QStringLiteral("cmdTemp"))) boton = !b->isHidden();
    });
    click(w, "cmdImprimir");
    // A note of type 1 (letter A) prints on the A layout, whatever the type's VAT flag says.
    EXPECT_EQ(informe, QStringLiteral("rptVentasNotaCredito.rpt"));
    EXPECT_TRUE(boton);
    EXPECT_EQ(lst->currentItem(), lst->topLevelItem(0));

    // A customer code that names nobody lists nothing.
    escribir(w, "txtCodigo", QStringLiteral("999"));
    lst->clear();
    click(w, "cmbBuscar");
    EXPECT_EQ(lst->topLevelItemCount(), 0);
    delete w.data();

    // Annulment: No annuls nothing; Yes annuls and says so.
    auto anular = std::make_unique<frmVentasBuscarNotaCredito>();
    anular->vAccion = 5;
    anular->show();
    anular->cmbBuscar_Click();
    QTreeWidget* l2 = c<QTreeWidget>(anular.get(), "ListView1");
    ASSERT_EQ(l2->topLevelItemCount(), 1);
    l2->setCurrentItem(l2->topLevelItem(0));
    mensajes->answer = vbNo;
    click(anular.get(), "cmdAnular");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ncvAnulada FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(l2->currentItem(), l2->topLevelItem(0));
    mensajes->answer = vbYes;
    click(anular.get(), "cmdAnular");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ncvAnulada FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toInt(), 1);
    EXPECT_TRUE(mostro(QStringLiteral("La nota de crédito se anuló correctamente")));
    EXPECT_EQ(l2->topLevelItemCount(), 0);

    // A mode the window does not know leaves the four action buttons as designed.
    auto otro = std::make_unique<frmVentasBuscarNotaCredito>();
    otro->vAccion = 0;
    otro->show();
    for (const char* b : {"cmdEditar", "cmdEliminar", "cmdImprimir", "cmdAnular"})
        EXPECT_TRUE(c<QPushButton>(otro.get(), b)->isVisible()) << b;
}

// Leaving the empty code box, or a 0, keeps the search on every customer; a code that finds no
// customer stays as typed and the search says so instead of listing nothing.
TEST_F(Ventanas, LeavingTheEmptyCodeBoxKeepsTheSearchOnEveryCustomer)
{
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
                        "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliCuit) VALUES "
                        "(3, 'CLIENTE B', 1, 80, 2, 1, 2, 1, 1, 3, '20-33333333-3')"));
    const int deA = notaGuardada(1);
    const int deB = notaGuardada(1);
    ASSERT_GT(deA, 0);
    ASSERT_GT(deB, 0);
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET cliClienteId = 3 WHERE ncvNotaCreditoId = ?"), {deB});

    auto w = std::make_unique<frmVentasBuscarNotaCredito>();
    w->vAccion = 4;
    w->show();
    qvtest::expectCustomerCodeFilter(
        {w.get(), qvtest::leaveByEditing,
         [](QTreeWidgetItem* it) { return it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1).toInt(); }, mensajes.get()},
        3, {deB}, {deA, deB});
}

} // namespace ncventanas

namespace ncventanas {

// The strip's two "Cant." boxes: the invoiced quantity is shown, never typed (the clerk's Tab and
// mouse pass it by); the quantity typed is the box "Cargar" credits: "1" of an invoiced 2 credits
// one unit, shown, stored and printed at one unit's amount.
TEST_F(Ventanas, TheQuantityTypedIsTheQuantityCredited)
{
    exec(QStringLiteral("UPDATE vel_renglonfacventa SET rfvCantidad = 2, rfvSubTotal = 200, rfvTotal = 242 WHERE rfvRenglonFacVentaId = 5001"));
    auto f = abrir();
    cabecera(f.get(), false);
    WindowRegistry::instance().setModalRunner([](QWidget* w) { w->setProperty("intFacturaId", 500); });
    click(f.get(), "cmdBuscarFactura");
    WindowRegistry::instance().setModalRunner({});
    c<QComboBox>(f.get(), "cboMotivos")->setCurrentIndex(c<QComboBox>(f.get(), "cboMotivos")->findData(1));
    QComboBox* prod = c<QComboBox>(f.get(), "cboProd");
    elegir(prod, 5001);
    QLineEdit* facturada = c<QLineEdit>(f.get(), "txtCantFv");
    QLineEdit* acreditada = c<QLineEdit>(f.get(), "TXTCANT");
    EXPECT_EQ(facturada->text(), QStringLiteral("2"));
    EXPECT_EQ(acreditada->text(), QStringLiteral("2"));
    QApplication::setActiveWindow(f.get());
    // Tab from the line's product on: the clerk reaches the quantity to credit, never the invoiced one.
    prod->setFocus();
    QApplication::processEvents();
    bool llego = false;
    for (int i = 0; i < 12 && !llego; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), facturada);
        llego = QApplication::focusWidget() == acreditada;
    }
    ASSERT_TRUE(llego);
    QTest::mouseClick(facturada, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), facturada);
    EXPECT_TRUE(facturada->isReadOnly());
    // The clerk types "1" where the quantity to credit is, and loads the line.
    qvtest::typeIntoBox(acreditada, QStringLiteral("1"));
    EXPECT_EQ(facturada->text(), QStringLiteral("2"));
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtSubTotal")->text(), QStringLiteral("100,00"));
    click(f.get(), "cmdAgrContac");
    const Recordset& rs = *f->nota()->rsProductos;
    ASSERT_EQ(rs.RecordCount(), 1) << mensajes->said();
    EXPECT_DOUBLE_EQ(CDbl(rs.at(0, rs.fieldIndex(QStringLiteral("Cantidad")))), 1);
    EXPECT_EQ(c<QLineEdit>(f.get(), "txtTotalTotal")->text(), QStringLiteral("121,00"));
    click(f.get(), "cmdGuardar");
    const int id = scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
    ASSERT_GT(id, 0) << mensajes->said();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(rnvCantidad, ' ', rnvSubTotal) FROM vel_renglonnotacredito WHERE ncvNotaCreditoId = ?"),
                     {id}).toString(),
              QStringLiteral("1.0000 100.0000"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ncvTotal FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {id}).toDouble(), 121);
    const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasNotaCredito.rpt"), {{QStringLiteral("intPedidoId"), id}});
    EXPECT_TRUE(impreso.contains(QStringLiteral("121,00"))) << impreso.toStdString();
}

} // namespace ncventanas
