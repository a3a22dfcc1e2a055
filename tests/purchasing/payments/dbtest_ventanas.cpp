// The payment order and purchase receipt windows offscreen: the cheque picker writing into them,
// a payment entered, refused and kept, then saved; a receipt entered and saved.
#include "PagosFixture.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/Numbers.h"
#include "purchasing/payments/PanelPagoCompra.h"
#include "purchasing/payments/clsAppComprasPagos.h"
#include "purchasing/payments/clsAppComprasRecibo.h"
#include "purchasing/payments/frmCompraCargarPagoLote.h"
#include "purchasing/payments/frmCompraBuscarRecibo.h"
#include "purchasing/payments/frmCompraCargarRecibo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace qv;
using namespace pagostest;

namespace {

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton); }
void elegir(QWidget* w, const char* combo, int id)
{
    auto* c = child<QComboBox>(w, combo);
    c->setCurrentIndex(c->findData(id));
    ASSERT_GE(c->currentIndex(), 0) << combo << " " << id;
}

class Ventanas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = makeWorld();
        adminExec(QStringLiteral("INSERT INTO vel_proveedorformacobro (proProveedorId, fcoFormaCobroId) SELECT ?, fcoFormaCobroId "
                                 "FROM vel_formacobro WHERE fcoFormaCobroId IN (1, 2, 3, 4, 5, 6, 8, 10)"),
                  {world.proveedor});
    }
    void SetUp() override
    {
        loginAs(QStringLiteral("qvt_tesorero"), world.cajero);
        messages = std::make_unique<qvtest::MessageRecorder>();
    }
    void TearDown() override { messages.reset(); }
    // The supplier, box and invoice type chosen, and the documents loaded.
    void cargar(QWidget* f)
    {
        elegir(f, "cboCliente", world.proveedor);
        elegir(f, "cboCaja", world.caja);
        auto* tipo = child<QComboBox>(f, "cboTipoDoc");
        tipo->clear();
        tipo->addItem(QStringLiteral("A"), 1);
        tipo->setCurrentIndex(0);
        click(f, "Command1");
    }
    int cheque(const QString& nro, const QString& monto)
    {
        const int id = addPortfolioCheque(world.caja, world.centro, monto);
        adminExec(QStringLiteral("UPDATE vel_cheques SET cheNroCheque = ? WHERE cheChequeId = ?"), {nro, id});
        return id;
    }
    // The picker over the window's box, all cheques numbered from `nro` ticked and imported twice.
    void importar(int modo, DestinoChequesPago* destino, const QString& nro)
    {
        frmCajaBancoBuscarCheque picker;
        picker.vAccion = modo;
        picker.intCajaId = world.caja;
        picker.intEnCartera = 0;
        picker.intCentroID = -1;
        picker.setDestino(destino);
        picker.show();
        child<QLineEdit>(&picker, "txtNroDesde")->setText(nro);
        click(&picker, "cmbBuscar");
        click(&picker, "Command12");
        click(&picker, "cmdImport");
        click(&picker, "cmdImport");
    }
    QStringList shown() const
    {
        QStringList s;
        for (const auto& m : messages->shown) s << m.text;
        return s;
    }
    static World world;
    std::unique_ptr<qvtest::MessageRecorder> messages;
};
World Ventanas::world;

} // namespace

TEST_F(Ventanas, ThePickerWritesChequesIntoThePaymentAndTheReceiptOnce)
{
    const int a = cheque(QStringLiteral("77001"), QStringLiteral("120"));
    frmCompraCargarPagoLote pago;
    pago.show();
    cargar(&pago);
    importar(3, &pago, QStringLiteral("77001"));
    ASSERT_EQ(pago.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(pago.objCobro()->chekDocEnGrilla(a, 2), 1);
    EXPECT_EQ(pago.objCobro()->dblMontoDetalle, Currency::fromString(QStringLiteral("120")));

    frmCompraCargarRecibo recibo;
    recibo.show();
    cargar(&recibo);
    importar(6, &recibo, QStringLiteral("77001"));
    EXPECT_EQ(recibo.objRecibo()->rsDetalle->RecordCount(), 1);
    EXPECT_EQ(recibo.objRecibo()->rccMonto, Currency::fromString(QStringLiteral("120")));
}

// "Forma de Pago" lists the supplier's payment forms once the supplier is chosen, before its
// documents are loaded.
TEST_F(Ventanas, TheSuppliersPaymentFormsShowWhenItIsChosen)
{
    frmCompraCargarPagoLote f;
    f.show();
    auto* proveedor = child<QComboBox>(&f, "cboCliente");
    elegir(&f, "cboCliente", world.proveedor);
    emit proveedor->activated(proveedor->currentIndex());
    auto* formas = child<QComboBox>(&f, "cboFormaCobro");
    EXPECT_GT(formas->count(), 0);
    EXPECT_GE(formas->findData(1), 0);
    EXPECT_TRUE(shown().isEmpty()) << shown().join(QLatin1Char('|')).toStdString();
}

TEST_F(Ventanas, APaymentRefusedByTheServerIsKeptThenSaved)
{
    addDocument(world.proveedor, {QStringLiteral("300")});
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    frmCompraCargarPagoLote f;
    f.show();
    cargar(&f);
    ASSERT_EQ(f.objCobro()->rsProductos->RecordCount(), 1);
    child<QCheckBox>(&f, "chkImputar")->setChecked(true);
    elegir(&f, "cboFormaCobro", 1);
    f.panel()->cambioFormaCobro();
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("300"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objCobro()->getDetallesCount(), 1) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.objCobro()->sumaPagos(), Currency(300));

    // Another workstation spends the cash meanwhile: the server refuses, the payment stays.
    fund(world.caja, world.centro, 1, QStringLiteral("100"));
    click(&f, "cmdGuardar");
    EXPECT_TRUE(shown().contains(QStringLiteral("No posee fondos suficientes para hacer el pago")));
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ?"), {world.proveedor}).toInt(), 0);

    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    click(&f, "cmdGuardar");
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_pago WHERE proProveedorId = ? AND pagTotal = 300"), {world.proveedor}).toInt(), 1);
    EXPECT_EQ(f.objCobro()->getDetallesCount(), 0); // a fresh payment after the save
}

TEST_F(Ventanas, AReceiptIsEnteredAndSaved)
{
    fund(world.caja, world.centro, 1, QStringLiteral("1000"));
    frmCompraCargarRecibo f;
    f.show();
    cargar(&f);
    // A receipt offers no credit notes, receipts or withholding.
    auto* formas = child<QComboBox>(&f, "cboFormaCobro");
    EXPECT_LT(formas->findData(4), 0);
    EXPECT_LT(formas->findData(6), 0);
    elegir(&f, "cboFormaCobro", 1);
    f.panel()->cambioFormaCobro();
    child<QLineEdit>(&f, "txtMonto")->setText(QStringLiteral("250"));
    click(&f, "cmdAdd");
    ASSERT_EQ(f.objRecibo()->rccMonto, Currency(250)) << shown().join(QLatin1Char('|')).toStdString();
    const int id = f.guardar(false);
    ASSERT_GT(id, 0) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dec(QStringLiteral("SELECT rccMonto FROM vel_recibocompra WHERE rccReciboCompraId = ?"), {id}), QStringLiteral("250.0000"));

    // Deleting it from the search asks first; "No" keeps it, "Sí" deletes it and the list is read again.
    frmCompraBuscarRecibo b;
    b.vAccion = 3;
    b.show();
    elegir(&b, "cboProveedor", world.proveedor);
    child<QRadioButton>(&b, "Option3")->setChecked(true);
    click(&b, "cmbBuscar");
    auto* lista = child<QTreeWidget>(&b, "ListView1");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    lista->setCurrentItem(lista->topLevelItem(0));
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM vel_recibocompra WHERE rccReciboCompraId = ?");
    messages->shown.clear();
    messages->answer = vbNo;
    click(&b, "cmdEliminar");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("Seguro que desea eliminar este recibo?"));
    EXPECT_EQ(messages->shown[0].buttons & 0xF, vbYesNo);
    EXPECT_EQ(qvtest::TestDb::scalar(cuenta, {id}).toInt(), 1);
    messages->answer = vbYes;
    click(&b, "cmdEliminar");
    EXPECT_EQ(qvtest::TestDb::scalar(cuenta, {id}).toInt(), 0) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lista->topLevelItemCount(), 0);
}
