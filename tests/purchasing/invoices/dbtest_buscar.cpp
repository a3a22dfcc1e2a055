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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

int factura(const char* nro)
{
    clsAppComprasFacturas f;
    f.IniciaGrillaProductos(nullptr, 7001, QStringLiteral("A"));
    f.strLetraDefault = QStringLiteral("A");
    f.setGrillaImpuestosFactura(1);
    f.addProducto(8001, QStringLiteral("CA1"), QStringLiteral("X"), Currency(100), Currency(1), {}, {}, {}, {}, {},
                  QStringLiteral("0"), Currency(100), 0);
    f.calcularTotales();
    return f.addFactura(7001, QDate(2027, 3, 1), 0, 1, QString::fromLatin1(nro), QDate(2027, 3, 5), {}, Currency(100), {}, {},
                        Currency(100), Currency(21), {}, {}, {}, {}, {}, Currency(121), {}, nullptr, {}, {}, 1);
}

class ComprasBuscarFactura : public ::testing::Test {
protected:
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
    nota.setProperty("intFacturaId", 0);
    QPointer<frmCompraBuscarFactura> f = new frmCompraBuscarFactura;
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
    const int elegida = lst->topLevelItem(1)->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1).toInt();
    EXPECT_TRUE(elegida == a || elegida == b);
    child<QPushButton>(f, "cmdImport")->click();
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
    for (int i = 0; i < 2; ++i)
        if (lst->topLevelItem(i)->text(0) == QLatin1String("0003-00001234")) lst->setCurrentItem(lst->topLevelItem(i));
    child<QPushButton>(&f, "cmdEditar")->click();
    EXPECT_TRUE(child<QWidget>(&f, "Frame5")->isVisibleTo(&f));
    EXPECT_EQ(child<QLineEdit>(&f, "txtPtoVta")->text(), QStringLiteral("0003"));
    EXPECT_EQ(child<QLineEdit>(&f, "txtNro")->text(), QStringLiteral("00001234"));
    EXPECT_EQ(f.intFacturaId, a);
    auto* meses = child<QComboBox>(&f, "cboMeses");
    auto* anos = child<QComboBox>(&f, "cboAnos");
    EXPECT_EQ(meses->currentData().toInt(), 3);
    EXPECT_EQ(anos->currentData().toInt(), 2027);

    meses->setCurrentIndex(meses->findData(2));  // before the invoice's month
    child<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la factura"));

    meses->setCurrentIndex(meses->findData(4));
    child<QLineEdit>(&f, "txtNro")->setText(QStringLiteral("99"));  // 3-99 is another invoice's
    child<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("No se puede cargar esta factura, \rEl número ya existe"));

    child<QLineEdit>(&f, "txtNro")->setText(QStringLiteral("1235"));
    child<QPushButton>(&f, "cmdGuardar")->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Fechas actualizadas"));
    EXPECT_FALSE(child<QWidget>(&f, "Frame5")->isVisibleTo(&f));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(fcoNro, ' ', fcoFechaLibroIva) FROM vel_facturacompra "
                                                 "WHERE fcoFacturaCompraId = ?"), {a})),
              QStringLiteral("0003-1235 2027-04-15"));
}

TEST_F(ComprasBuscarFactura, ProjectedDebtFilterOpensTheChosenPeriodsReport)
{
    frmComprasBuscarFacturasFechaDesdeHasta f;
    f.show();
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecDesde")->text(), formatDate(QDate(hoy.year(), hoy.month(), 1)));
    EXPECT_EQ(child<QLineEdit>(&f, "txtFecHasta")->text(), formatDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth())));
    EXPECT_EQ(f.informeElegido(), QStringLiteral("rptCompraDeudaProyectadaSemanal.rpt"));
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
    const int ventanas = int(QApplication::topLevelWidgets().size());
    child<QPushButton>(&f, "cmdEditar")->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, clsAppComprasFacturas::mensajeModificarNoDisponible());
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), ventanas);

    QPointer<frmCompraCargarFactura> e = new frmCompraCargarFactura;
    e->setAttribute(Qt::WA_DeleteOnClose);
    e->vAccion = 2;
    e->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].text, clsAppComprasFacturas::mensajeModificarNoDisponible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.isNull() || !e->isVisible());
}
