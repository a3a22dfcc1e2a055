// The purchase invoice search driven offscreen: the pick for a credit note writes the chosen
// invoice on its opener and closes; the accounting date change refuses an earlier VAT-book month
// in the window and a number in use on the server, and stores the 15th of the chosen month.
#include "../PurchasingFixture.h"
#include "MessageRecorder.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/invoices/frmCompraBuscarFactura.h"
#include "purchasing/invoices/frmCompraCargarFactura.h"
#include "purchasing/invoices/frmComprasBuscarFacturasFechaDesdeHasta.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

// Finds a descendant of w by its object name, at any depth. EXPECT records a missing one by name
// but does not stop the test, so the caller then gets null; w itself must not be null.
template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Stores an invoice of supplier 7001 through the application class, with no window involved, and
// returns what addFactura gives: the tests take a positive result as the new invoice's id. Both
// dates passed fall in March 2027, which DateChangeFrame relies on when it tries February and then
// April.
int factura(const char* nro)
{
    clsAppComprasFacturas f;
    f.IniciaGrillaProductos(nullptr, 7001, QStringLiteral("A"));
    f.strLetraDefault = QStringLiteral("A");
    f.setGrillaImpuestosFactura(1);
    f.addProducto(8001, QStringLiteral("CA1"), QStringLiteral("X"), Currency(100), Currency(1), {}, {}, {}, {}, {},
                  QStringLiteral("0"), Currency(100), 0);
    // The totals come after the product line, since they are worked out from what the object
    // holds: one unit at 100, and with 21 of tax the 121 passed below.
    f.calcularTotales();
    // The tree is never shown. It only carries the instalment from setListVtoFacturas to
    // addFactura, so it has to live until the second call returns.
    QTreeWidget cuotas;  // the one instalment the window lists
    f.setListVtoFacturas(Currency(121), &cuotas, QDate(2027, 3, 5), 10);
    return f.addFactura(7001, QDate(2027, 3, 1), 0, 1, QString::fromLatin1(nro), QDate(2027, 3, 5), {}, Currency(100), {}, {},
                        Currency(100), Currency(21), {}, {}, {}, {}, {}, Currency(121), {}, &cuotas, {}, {}, 1);
}

class ComprasBuscarFactura : public ::testing::Test {
protected:
    // The session's branch and user name are filled in by hand because no login window runs here;
    // the name matches the user of the connection.
    void SetUp() override
    {
        prepare();
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        CurrentSession().usuNomUsuario = QStringLiteral("qvt_cmp");
    }
};

} // namespace

TEST_F(ComprasBuscarFactura, PickWritesTheInvoiceOnTheOpenerAndCloses)
{
    const int a = factura("1-1");
    const int b = factura("1-2");
    ASSERT_GT(b, 0);
    QWidget nota;
    // A plain widget is enough as opener, because the pick is written to a property looked up by
    // name. It starts at 0, so an id found there later can only come from the pick.
    nota.setProperty("intFacturaId", 0);
    // The window may delete itself once it closes. QPointer turns null in that case, where a raw
    // pointer would dangle in the last check.
    QPointer<frmCompraBuscarFactura> f = new frmCompraBuscarFactura;
    // Mode, supplier and opener are set before show, so the window is already configured when it
    // appears. In mode 7 it offers cmdImport in place of cmdEditar and locks the supplier.
    f->vAccion = 7;
    f->intProveedorId = 7001;
    f->setOpener(&nota);
    f->show();
    EXPECT_TRUE(child<QPushButton>(f, "cmdImport")->isVisibleTo(f));
    EXPECT_FALSE(child<QPushButton>(f, "cmdEditar")->isVisibleTo(f));
    EXPECT_FALSE(child<QComboBox>(f, "cboCliente")->isEnabled());
    child<QCheckBox>(f, "Check1")->setChecked(true);
    child<QPushButton>(f, "cmbBuscar")->click();
    auto* lst = child<QTreeWidget>(f, "ListView1");
    ASSERT_EQ(lst->topLevelItemCount(), 2);
    lst->setCurrentItem(lst->topLevelItem(1));
    // The row's data is text with parts split by a dash, and the id is the second: from "x-57"
    // section 1 gives 57. The test does not depend on the list's order, so either of the two ids
    // is accepted.
    const int elegida = lst->topLevelItem(1)->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1).toInt();
    EXPECT_TRUE(elegida == a || elegida == b);
    child<QPushButton>(f, "cmdImport")->click();
    // A deleteLater waits for an event loop, and none runs here. Sending the posted deletions by
    // hand makes one take effect before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nota.property("intFacturaId").toInt(), elegida);
    EXPECT_TRUE(f.isNull() || !f->isVisible());
}

TEST_F(ComprasBuscarFactura, DateChangeFrame)
{
    const int a = factura("0003-00001234");
    ASSERT_GT(factura("3-99"), 0);
    qvtest::MessageRecorder msgs;
    frmCompraBuscarFactura f;
    f.vAccion = 10;
    f.show();
    child<QComboBox>(&f, "cboCliente")->setCurrentIndex(child<QComboBox>(&f, "cboCliente")->findData(7001));
    child<QCheckBox>(&f, "Check1")->setChecked(true);
    child<QPushButton>(&f, "cmbBuscar")->click();
    auto* lst = child<QTreeWidget>(&f, "ListView1");
    ASSERT_EQ(lst->topLevelItemCount(), 2);
    // The row is found by its number and not by its position, so the order of the results does not
    // matter.
    for (int i = 0; i < 2; ++i)
        if (lst->topLevelItem(i)->text(0) == QLatin1String("0003-00001234")) lst->setCurrentItem(lst->topLevelItem(i));
    child<QPushButton>(&f, "cmdEditar")->click();
    EXPECT_TRUE(child<QWidget>(&f, "Frame5")->isVisibleTo(&f));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPtoVta")->text(), QStringLiteral("0003"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtNro")->text(), QStringLiteral("00001234"));
    EXPECT_EQ(f.intFacturaId, a);
    auto* meses = child<QComboBox>(&f, "cboMeses");
    auto* anos = child<QComboBox>(&f, "cboAnos");
    // The period proposed is that of the stored invoice, March 2027. The combos are read and set
    // through their item data, so the month names shown play no part.
    EXPECT_EQ(meses->currentData().toInt(), 3);
    EXPECT_EQ(anos->currentData().toInt(), 2027);

    meses->setCurrentIndex(meses->findData(2));  // before the invoice's month
    child<QPushButton>(&f, "cmdGuardar")->click();
    // The recorder is not cleared between the steps, so back() is the message of the latest click.
    // A refusal has to leave the frame open, as the next steps go on in it.
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la factura"));

    // April passes the month check, so the save can get as far as the check on the number.
    meses->setCurrentIndex(meses->findData(4));
    // The point of sale still reads 0003 while the other invoice was stored as "3-99", so the
    // clash has to be found although the texts differ in their leading zeros.
    child<QLineEdit>(&f, "txtNro")->setText(QStringLiteral("99"));  // 3-99 is another invoice's
    child<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("No se puede cargar esta factura, \rEl número ya existe"));

    child<QLineEdit>(&f, "txtNro")->setText(QStringLiteral("1235"));
    child<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Fechas actualizadas"));
    EXPECT_FALSE(child<QWidget>(&f, "Frame5")->isVisibleTo(&f));
    // Number and VAT-book date are read together, so one comparison covers both. The number is
    // stored as typed, 1235 without padding, and April 2027 becomes 2027-04-15.
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(fcoNro, ' ', fcoFechaLibroIva) FROM vel_facturacompra "
                                                 "WHERE fcoFacturaCompraId = ?"), {a})),
              QStringLiteral("0003-1235 2027-04-15"));
}

TEST_F(ComprasBuscarFactura, ProjectedDebtFilterOpensTheChosenPeriodsReport)
{
    frmComprasBuscarFacturasFechaDesdeHasta f;
    f.show();
    // The expected range runs from the first to the last day of the current month, so it follows
    // the day of the run: in February 2027 it would be the 1st to the 28th.
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecDesde")->text(), formatDate(QDate(hoy.year(), hoy.month(), 1)));
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecHasta")->text(), formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
    EXPECT_EQ(f.informeElegido(), QStringLiteral("rptCompraDeudaProyectadaSemanal.rpt"));
    // Only the name of the chosen report is checked; nothing is opened or printed.
    child<QRadioButton>(&f, "Option4")->setChecked(true);
    EXPECT_EQ(f.informeElegido(), QStringLiteral("rptCompraDeudaProyectadaTriMestral.rpt"));
}

// "Modificar Factura" has no edit save: the search says so and opens no entry window, so nothing
// typed is lost to a save that stores nothing; the entry form refuses the mode likewise.
TEST_F(ComprasBuscarFactura, ModifyIsRefusedWithItsReason)
{
    ASSERT_GT(factura("5-1"), 0);
    qvtest::MessageRecorder msgs;
    frmCompraBuscarFactura f;
    f.vAccion = 2;
    f.show();
    child<QComboBox>(&f, "cboCliente")->setCurrentIndex(child<QComboBox>(&f, "cboCliente")->findData(7001));
    child<QCheckBox>(&f, "Check1")->setChecked(true);
    child<QPushButton>(&f, "cmbBuscar")->click();
    ASSERT_EQ(child<QTreeWidget>(&f, "ListView1")->topLevelItemCount(), 1);
    // Counted once the search window is up and just before the click, so a difference afterwards
    // could only come from a window that the click opened.
    const int ventanas = int(QApplication::topLevelWidgets().size());
    child<QPushButton>(&f, "cmdEditar")->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, clsAppComprasFacturas::mensajeModificarNoDisponible());
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), ventanas);

    QPointer<frmCompraCargarFactura> e = new frmCompraCargarFactura;
    e->setAttribute(Qt::WA_DeleteOnClose);
    e->vAccion = 2;
    e->show();
    // Lets work queued by show run before the message is looked for.
    QCoreApplication::processEvents();
    // The search's message is still in the recorder, so the form's own refusal is the second.
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].text, clsAppComprasFacturas::mensajeModificarNoDisponible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.isNull() || !e->isVisible());
}

// A stored invoice opened to be deleted shows its stored amounts in the amount format, as its
// computed totals are shown ("1.000,00", "52,50", never "1000" or "52,5").
TEST_F(ComprasBuscarFactura, TheDeleteViewShowsTheStoredAmountsGrouped)
{
    const int id = factura("5-3");
    ASSERT_GT(id, 0);
    // Written straight to the row, since factura leaves these amounts empty. The total still adds
    // up: 100 + 21 + 1000 + 52.5 = 1173.5.
    exec(QStringLiteral("UPDATE vel_facturacompra SET fcoNoGrabado = 1000, fcoRetIVA = 52.5, fcoRetIBrutos = 0, fcoTotal = 1173.5 "
                        "WHERE fcoFacturaCompraId = ?"),
         {id});
    qvtest::MessageRecorder msgs;
    frmCompraCargarFactura e;
    e.vAccion = 3;
    e.intFacturaId = id;
    e.show();
    QCoreApplication::processEvents();
    // The values cover three cases of the format: thousands grouped, a single decimal filled up to
    // two, and zero shown as "0,00" instead of an empty box.
    EXPECT_EQ(child<QLineEdit>(&e, "fcoNoGrabado")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(child<QLineEdit>(&e, "fcoRetIVA")->text(), QStringLiteral("52,50"));
    EXPECT_EQ(child<QLineEdit>(&e, "fcoRetIBrutos")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(child<QLineEdit>(&e, "fcoTotal")->text(), QStringLiteral("1.173,50"));
}

namespace {
// Tells a box that it lost the focus by Tab, without depending on which window is active
// offscreen. sendEvent delivers at once and does not take ownership, so the event can live on the
// stack and the box has reacted by the time this returns.
void salir(QWidget* box)
{
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &ev);
}
} // namespace

// The criteria and the date frame take what they should and nothing else: the count of latest
// invoices is a number and falls back to its first entry, the invoice number starts at 0, the
// frame's point of sale and number are whole numbers (a letter refused in words, an emptied box
// reads 0) and it shows either the
// invoice date's calendar or the VAT-book period.
TEST_F(ComprasBuscarFactura, CriteriaAndDateFrameBoxes)
{
    qvtest::MessageRecorder msgs;
    frmCompraBuscarFactura f;
    f.vAccion = 10;
    f.show();
    EXPECT_EQ(child<QLabel>(&f, "lblMiUsuario")->text(), QStringLiteral("Facturas ingresadas por:"));
    EXPECT_EQ(child<QLabel>(&f, "lblNroDesde")->text(), QStringLiteral("Nro. Factura"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtNroDesde")->text(), QStringLiteral("0"));

    auto* ultimos = child<QComboBox>(&f, "txtUltimos");
    ultimos->setEditText(QString());
    // The keys arrive one at a time: the letter is dropped and the digits stay, which leaves 25.
    QTest::keyClicks(ultimos, QStringLiteral("2a5"));
    EXPECT_EQ(ultimos->currentText(), QStringLiteral("25"));
    salir(ultimos);
    // 25 is not an entry of the list, so leaving the box goes back to the first one, 10. The 30
    // typed next is an entry and is kept.
    EXPECT_EQ(ultimos->currentIndex(), 0);
    EXPECT_EQ(ultimos->currentText(), QStringLiteral("10"));
    ultimos->setEditText(QStringLiteral("30"));
    salir(ultimos);
    EXPECT_EQ(ultimos->currentData().toInt(), 30);

    auto* pto = child<QLineEdit>(&f, "txtPtoVta");
    EXPECT_EQ(pto->text(), QStringLiteral("0"));
    pto->setText(QStringLiteral("3"));
    // With the old 3 selected, accepted keys would replace it; finding 3 again shows that the
    // refusal restored the previous value.
    pto->selectAll();
    QTest::keyClicks(pto, QStringLiteral("1a2"));
    EXPECT_EQ(pto->text(), QStringLiteral("3")); // the entry refused whole, in words: never 12
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Pto. Vta.: ingrese un número entero"));
    // Emptied here so that the check at the end proves that none of the later steps shows a
    // message.
    msgs.shown.clear();
    pto->clear();
    salir(pto);
    EXPECT_EQ(pto->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLineEdit>(&f, "fcoNro")->text(), QStringLiteral("0-0"));

    auto* frame = child<QWidget>(&f, "Frame5");
    EXPECT_TRUE(child<QRadioButton>(&f, "Option8")->isChecked());
    // Visibility is asked relative to the frame, so the answer holds whether or not the frame
    // itself is on screen.
    EXPECT_FALSE(child<QCalendarWidget>(&f, "Calendar1")->isVisibleTo(frame));
    EXPECT_TRUE(child<QComboBox>(&f, "cboMeses")->isVisibleTo(frame));
    EXPECT_TRUE(child<QLabel>(&f, "lblFechaIva")->isVisibleTo(frame));
    child<QRadioButton>(&f, "Option7")->setChecked(true);
    EXPECT_TRUE(child<QCalendarWidget>(&f, "Calendar1")->isVisibleTo(frame));
    EXPECT_FALSE(child<QComboBox>(&f, "cboAnos")->isVisibleTo(frame));
    EXPECT_EQ(child<QPushButton>(&f, "Command1")->toolTip(), QStringLiteral("Salir"));
    EXPECT_TRUE(msgs.shown.empty());
}

// The product criterion: a code is looked up without the zeros of its number and fills the
// description and the supplier's code; the supplier's code searches from two characters; a
// double click on a match chooses it with its full code and goes on to "Buscar".
TEST_F(ComprasBuscarFactura, ProductCriterionFindsByCodeAndSupplierCode)
{
    frmCompraBuscarFactura f;
    f.vAccion = 4;
    f.show();
    auto* prov = child<QComboBox>(&f, "cboCliente");
    prov->setCurrentIndex(prov->findData(7001));
    child<QRadioButton>(&f, "Option5")->setChecked(true);

    auto* cod = child<QLineEdit>(&f, "txtCod");
    cod->setText(QStringLiteral("CA0002"));
    salir(cod);
    EXPECT_EQ(f.ProductoId, 8002);
    EXPECT_EQ(cod->text(), QStringLiteral("CA0002"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtProd")->text(), QStringLiteral("CABLE 4 MM"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtCodPrv")->text(), QStringLiteral("C40"));

    auto* codPrv = child<QLineEdit>(&f, "txtCodPrv");
    EXPECT_TRUE(codPrv->isVisibleTo(&f));
    auto* lista = child<QListWidget>(&f, "cboProd");
    // One character opens no list. The second makes "C2", which matches product 8001 alone; the
    // C40 of product 8002 stays out.
    codPrv->clear();
    QTest::keyClicks(codPrv, QStringLiteral("C"));
    EXPECT_FALSE(lista->isVisibleTo(&f));
    QTest::keyClicks(codPrv, QStringLiteral("2"));
    ASSERT_TRUE(lista->isVisibleTo(&f));
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    // Selecting the row is enough to set the product, while the list stays open; the double click
    // is what fills the boxes and closes it.
    EXPECT_EQ(f.ProductoId, 8001);
    // A short code is put in first, so the full "CA0001" read below must have been written by the
    // double click.
    cod->setText(QStringLiteral("CA1"));
    emit lista->itemDoubleClicked(lista->item(0));
    EXPECT_EQ(cod->text(), QStringLiteral("CA0001"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtProd")->text(), lista->item(0)->text());
    EXPECT_FALSE(lista->isVisibleTo(&f));
    // focusWidget gives the child that holds the focus within this window, even when the window is
    // not the active one.
    EXPECT_EQ(f.focusWidget(), child<QPushButton>(&f, "cmbBuscar"));
}

// Salir in the search asks only while the date panel holds an unsaved change: typed criteria are
// no data to lose; a changed VAT-book month is, until it is saved.
TEST_F(ComprasBuscarFactura, SalirAsksOnlyForAnUnsavedDateChange)
{
    factura("0003-00001240");
    qvtest::MessageRecorder msgs;
    // Any question is answered No, which keeps the window open. A needless question on leaving
    // would therefore show twice: as a recorded message and as a window still visible.
    msgs.answer = vbNo;
    {
        QPointer<frmCompraBuscarFactura> f = new frmCompraBuscarFactura;
        f->vAccion = 10;
        f->show();
        auto* nro = child<QLineEdit>(f, "txtNroDesde");
        nro->setFocus();
        QTest::keyClicks(nro, QStringLiteral("12"));
        QTest::mouseClick(child<QPushButton>(f, "cmdSalir"), Qt::LeftButton);
        EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text.toStdString();
        EXPECT_TRUE(!f || !f->isVisible());
        // Does nothing if closing has already deleted the window, as the QPointer is then null.
        delete f.data();
    }
    QPointer<frmCompraBuscarFactura> pf = new frmCompraBuscarFactura;
    // The reference is good only while the window lives. After the last click on cmdSalir the
    // checks go through pf, which notices a deletion.
    frmCompraBuscarFactura& f = *pf;
    f.vAccion = 10;
    f.show();
    child<QComboBox>(&f, "cboCliente")->setCurrentIndex(child<QComboBox>(&f, "cboCliente")->findData(7001));
    child<QCheckBox>(&f, "Check1")->setChecked(true);
    child<QPushButton>(&f, "cmbBuscar")->click();
    auto* lst = child<QTreeWidget>(&f, "ListView1");
    ASSERT_GE(lst->topLevelItemCount(), 1);
    lst->setCurrentItem(lst->topLevelItem(0));
    child<QPushButton>(&f, "cmdEditar")->click();
    ASSERT_TRUE(child<QWidget>(&f, "Frame5")->isVisibleTo(&f));
    auto* meses = child<QComboBox>(&f, "cboMeses");
    // Moves the period from March to April without saving, which is the change that Salir has to
    // ask about.
    meses->setCurrentIndex(meses->findData(4));
    QTest::mouseClick(child<QPushButton>(&f, "cmdSalir"), Qt::LeftButton);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("¿Desea salir sin guardar los datos ingresados?"));
    EXPECT_TRUE(f.isVisible()) << "No keeps the window";
    child<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Fechas actualizadas"));
    msgs.shown.clear();
    // The answer is still No, so the window can close here only if the save ended the pending
    // change and no question is asked.
    QTest::mouseClick(child<QPushButton>(&f, "cmdSalir"), Qt::LeftButton);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(!pf || !pf->isVisible());
    delete pf.data();
}
