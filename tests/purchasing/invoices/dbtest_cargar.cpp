// The purchase invoice entry window driven offscreen: the header's checks in their order and
// the duplicate number (with its lone carriage return), a line priced through the strip's
// discount chain, the total with its VAT, and the save with its one due date.
#include "../PurchasingFixture.h"
#include "MessageRecorder.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/invoices/frmCompraCargarFactura.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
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

class ComprasCargarFactura : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepare();
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        WindowRegistry::instance().clear();
        registerPurchasingWindows();
    }
};

} // namespace

TEST_F(ComprasCargarFactura, HeaderChecksLineStripAndSave)
{
    {
        clsAppComprasFacturas f;
        f.IniciaGrillaProductos(nullptr, 7001, QStringLiteral("A"));
        f.strLetraDefault = QStringLiteral("A");
        f.addProducto(8001, QStringLiteral("CA1"), QStringLiteral("X"), Currency(1), Currency(1), {}, {}, {}, {}, {},
                      QStringLiteral("0"), Currency(1), 0);
        ASSERT_GT(f.addFactura(7001, QDate(2027, 3, 1), 0, 1, QStringLiteral("0003-00001234"), QDate(2027, 3, 5), {}, Currency(1),
                               {}, {}, Currency(1), {}, {}, {}, {}, {}, {}, Currency(1), {}, nullptr, {}, {}, 1),
                  0);
    }
    qvtest::MessageRecorder msgs;
    frmCompraCargarFactura w;
    w.show();
    auto* ok = child<QPushButton>(&w, "Command1");
    auto* prov = child<QComboBox>(&w, "proProveedorId");
    auto* meses = child<QComboBox>(&w, "cboMeses");
    auto* anos = child<QComboBox>(&w, "cboAnos");
    auto* tipoDoc = child<QComboBox>(&w, "cboTipoDoc");
    auto* tipo = child<QComboBox>(&w, "cboTipo");
    auto* pto = child<QLineEdit>(&w, "txtPtoVta");
    auto* nro = child<QLineEdit>(&w, "txtNro");
    EXPECT_EQ(meses->count(), 12);
    EXPECT_EQ(anos->count(), 101);

    auto pide = [&](const char* campo) {
        const size_t antes = msgs.shown.size();
        ok->click();
        ASSERT_EQ(msgs.shown.size(), antes + 1) << campo;
        EXPECT_EQ(msgs.shown.back().text, QStringLiteral("El campo %1 es obligatorio").arg(QString::fromUtf8(campo))) << campo;
        EXPECT_TRUE(child<QGroupBox>(&w, "Frame1")->isEnabled());
    };
    pide("PROVEEDOR");
    prov->setCurrentIndex(prov->findData(7001));
    EXPECT_EQ(child<QLineEdit>(&w, "txtCodigo")->text(), QStringLiteral("7001"));
    const int mes = meses->currentIndex(), ano = anos->currentIndex();
    meses->setCurrentIndex(-1);
    pide("MESES");
    meses->setCurrentIndex(mes);
    anos->setCurrentIndex(-1);
    pide("AÑO");
    anos->setCurrentIndex(ano);
    pide("TIPO DE DOCUMENTO");
    tipoDoc->setCurrentIndex(tipoDoc->findText(QStringLiteral("A")));
    pto->setText(QString());
    pide("PUNTO DE VENTA");
    pto->setText(QStringLiteral("3"));
    nro->setText(QString());
    pide("NÚMERO");
    nro->setText(QStringLiteral("0"));
    const size_t antes = msgs.shown.size();
    ok->click();  // a number of 0: nothing said, nothing confirmed
    EXPECT_EQ(msgs.shown.size(), antes);
    nro->setText(QStringLiteral("1234"));
    EXPECT_EQ(child<QLineEdit>(&w, "fcoNro")->text(), QStringLiteral("3-1234"));
    tipo->setCurrentIndex(-1);
    pide("TIPO DE FACTURA");
    tipo->setCurrentIndex(0);
    ok->click();
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("No se puede cargar esta factura, \rEl número ya existe"));
    EXPECT_TRUE(child<QGroupBox>(&w, "Frame1")->isEnabled());
    nro->setText(QStringLiteral("1235"));
    ok->click();
    ASSERT_FALSE(child<QGroupBox>(&w, "Frame1")->isEnabled());

    // 100 less 10 %, 10 % and a further 5 %: 76,95; three of them 230,85.
    w.ProductoId = 8001;
    child<QLineEdit>(&w, "txtCod")->setText(QStringLiteral("CA0001"));
    child<QLineEdit>(&w, "txtPrecio")->setText(QStringLiteral("100"));
    child<QLineEdit>(&w, "dto1")->setText(QStringLiteral("10"));
    child<QLineEdit>(&w, "dto2")->setText(QStringLiteral("10"));
    child<QLineEdit>(&w, "txtMasDtos")->setText(QStringLiteral("5"));
    child<QLineEdit>(&w, "TXTCANT")->setText(QStringLiteral("3"));
    w.calculaTotalRenglon();
    EXPECT_EQ(child<QLineEdit>(&w, "txtPrecioU")->text(), QStringLiteral("76,95"));
    EXPECT_EQ(child<QLineEdit>(&w, "TXTTOTAL")->text(), QStringLiteral("230,85"));
    EXPECT_EQ(child<QLineEdit>(&w, "txtMasDtos")->text(), QStringLiteral("5+"));
    child<QPushButton>(&w, "cmdAgrContac")->click();
    EXPECT_EQ(w.objFactura()->getProductosCount(), 1);
    // 230,85 and its 21 %: 48,48.
    EXPECT_EQ(Currency::fromString(child<QLineEdit>(&w, "fcoTotal")->text()), Currency::fromString(QStringLiteral("279,33")));

    child<QPushButton>(&w, "cmdGuardar")->click();
    auto* cuotas = child<QTreeWidget>(&w, "lstCuotas");
    ASSERT_EQ(cuotas->topLevelItemCount(), 1);
    EXPECT_EQ(cuotas->topLevelItem(0)->text(2), QStringLiteral("279,33"));
    child<QPushButton>(&w, "Command4")->click();
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', MAX(fcoTotal)) FROM vel_facturacompra WHERE fcoNro = '3-1235'"))),
              QStringLiteral("1 279.3300"));
    EXPECT_TRUE(child<QGroupBox>(&w, "Frame1")->isEnabled());  // ready for the next invoice
}

// "Guardar" opens the closing frame even before a supplier is chosen (one instalment, no days to
// due date); saving then asks for the supplier and stores nothing. An invoice date that is not a
// date opens nothing and says so.
TEST_F(ComprasCargarFactura, ClosingFrameWithoutSupplierAndWithABadDate)
{
    qvtest::MessageRecorder msgs;
    frmCompraCargarFactura w;
    w.show();
    auto* fecha = child<QLineEdit>(&w, "fcoFecha");
    const QString hoy = fecha->text();
    fecha->setText(QStringLiteral("31/02/2026"));
    child<QPushButton>(&w, "cmdGuardar")->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Ingrese una fecha válida"));
    EXPECT_FALSE(child<QGroupBox>(&w, "frmOtrosDatos")->isVisible());

    fecha->setText(hoy);
    child<QPushButton>(&w, "cmdGuardar")->click();
    EXPECT_TRUE(child<QGroupBox>(&w, "frmOtrosDatos")->isVisible());
    EXPECT_EQ(child<QTreeWidget>(&w, "lstCuotas")->topLevelItemCount(), 1);
    const QString antes = CStr(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra")));
    child<QPushButton>(&w, "Command4")->click();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("El campo PROVEEDOR es obligatorio"));
    EXPECT_EQ(CStr(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_facturacompra"))), antes);
}
