// The agreement entry window and the supplier product list driven offscreen through their
// controls, against the server.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "SupplierPricesFixture.h"
#include "core/ProgressDialog.h"
#include "suppliers/clsAppProveedoresProveedores.h"
#include "suppliers/frmProveedorAcuerdoMarco.h"
#include "suppliers/frmProveedorAcuerdoMarcoExcel.h"
#include "suppliers/frmProveedorActualizarPrecios.h"
#include "suppliers/frmProveedorActualizarPreciosDesdeLista.h"
#include "suppliers/frmProveedorBuscar.h"
#include "suppliers/frmProveedorListaProductos.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Plays the user in the supplier windows: it fills boxes, picks combo entries and presses buttons
// by object name, then checks the controls, the messages and the stored rows. The helpers emit the
// signals that Qt leaves out when code sets a value, because the windows do their lookups and sums
// in answer to them. Where messages are checked, a MessageRecorder is made before the window and
// collects them. Order matters: the mode is set before a window is initialised, and the supplier
// is chosen before its products are entered.
template <class T>
T* ctl(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// setText alone does not emit editingFinished, so the signal is sent by hand, as if the user had
// left the box. No focus moves, which is why the last test types in another way.
void tipear(QLineEdit* t, const QString& text)
{
    t->setText(text);
    emit t->editingFinished();
}

// Picks by the id kept as item data, not by position. setCurrentIndex does not emit activated,
// which Qt keeps for a user's choice, so it is emitted here. A missing id fails the test but
// returns from this helper only; the caller goes on.
void elegir(QComboBox* c, int id)
{
    const int i = c->findData(id);
    ASSERT_GE(i, 0);
    c->setCurrentIndex(i);
    emit c->activated(i);
}

class Formularios : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = prepareListas();
        TestDb::connectAs(QStringLiteral("qvt_lp_admin"), QStringLiteral("clave"));
        ProgressDialog::setShowDelay(0);
    }
    ListaFixture f;
};

} // namespace

TEST_F(Formularios, AgreementEnteredByHandIsStoredWithItsComputedPrices)
{
    MessageRecorder mensajes;
    frmProveedorAcuerdoMarco w;
    // Mode 1 enters a new agreement; mode 3, further down, opens one for deleting. It is set
    // before initForm, which prepares the window for it.
    w.vAccion = 1;
    w.initForm();
    // Saving with nothing entered is refused.
    ctl<QLineEdit>(&w, "txtNroLista")->setText(QStringLiteral("Obra"));
    elegir(ctl<QComboBox>(&w, "cboProveedores"), f.proveedor);
    ctl<QPushButton>(&w, "cmdGuardar")->click();
    // An ASSERT and not an EXPECT, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(mensajes.shown.size(), 1u);
    EXPECT_EQ(mensajes.shown[0].text, QStringLiteral("No hay productos a cargar/modificar en el acuerdo"));

    // Confirms the supplier and locks the combo, so products of two suppliers cannot be mixed in
    // one agreement.
    ctl<QPushButton>(&w, "Command1")->click();
    EXPECT_FALSE(ctl<QComboBox>(&w, "cboProveedores")->isEnabled());
    // The customer by its code, then added.
    tipear(ctl<QLineEdit>(&w, "txtCodCli"), QString::number(f.cliente));
    ctl<QPushButton>(&w, "Command3")->click();
    // A product of the supplier's list by its code: gross 100, list discount 10 (the stored one).
    tipear(ctl<QLineEdit>(&w, "txtCod"), QStringLiteral("P0001"));
    EXPECT_EQ(w.ProductoId, f.productos[0]);
    EXPECT_EQ(ctl<QLineEdit>(&w, "txtDtoVta")->text(), QStringLiteral("10+"));
    tipear(ctl<QLineEdit>(&w, "txtDtoVta"), QStringLiteral("10+5"));
    // 100 less 10 % is 90, less 5 % is 85.5. This box shows three decimals, and the one with the
    // surcharge shows two.
    EXPECT_EQ(ctl<QLineEdit>(&w, "PrvPrecioFinal")->text(), QStringLiteral("85,500"));
    tipear(ctl<QLineEdit>(&w, "txtRec"), QStringLiteral("20"));
    EXPECT_EQ(ctl<QLineEdit>(&w, "PrvPrecioFinalFinal")->text(), QStringLiteral("102,60"));
    tipear(ctl<QLineEdit>(&w, "txtDtoCompra"), QStringLiteral("3"));
    // The purchase discount is taken from the price before the surcharge: 85.5 less 3 % is 82.935,
    // where 102.60 would have given 99.522.
    EXPECT_EQ(ctl<QLineEdit>(&w, "txtPrecioCompra")->text(), QStringLiteral("82,935"));
    ctl<QPushButton>(&w, "cmdAgrContac")->click();
    // Adding the line also clears the current product, so the next code typed is loaded from new.
    EXPECT_EQ(w.ProductoId, 0);
    ASSERT_EQ(w.proveedor()->rsProductos->RecordCount(), 1);

    // Drops the earlier refusal, so the count below is of this save alone.
    mensajes.shown.clear();
    ctl<QPushButton>(&w, "cmdGuardar")->click();
    ASSERT_EQ(mensajes.shown.size(), 1u);
    EXPECT_EQ(mensajes.shown[0].text, QStringLiteral("Acuerdo cargado"));
    // The join brings in the customer, so one string checks the line and its customer together.
    // The amounts come back with four decimals, so 82,935 on screen is 82.9350 here.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(r.amrDtosLista, '|', r.amrPrecioVenta, '|', r.amrPrecioCompra, '|', c.cliClienteId) "
                                            "FROM vel_acuerdomarcorenglon r JOIN vel_acuerdomarcocliente c ON c.acuAcuerdoId = r.acuAcuerdoId")).toString(),
              QStringLiteral("10+5+|102.6000|82.9350|%1").arg(f.cliente));

    // A refused delete (no such agreement) answers with its message under the information icon.
    frmProveedorAcuerdoMarco d;
    d.vAccion = 3;
    d.vAcuerdoId = 999999;
    d.initForm();
    mensajes.shown.clear();
    ctl<QPushButton>(&d, "cmdEliminar")->click();
    ASSERT_EQ(mensajes.shown.size(), 1u);
    EXPECT_TRUE(mensajes.shown[0].text.startsWith(QStringLiteral("Error al eliminar el acuerdo")));
    EXPECT_EQ(mensajes.shown[0].icon, vbInformation);
}

TEST_F(Formularios, AgreementFromExcelRefusedSaveShowsItsMessageWithTheInformationIcon)
{
    MessageRecorder mensajes;
    frmProveedorAcuerdoMarcoExcel w;
    w.initForm();
    // The line is put straight into the window's table, which spares a workbook: this test is
    // about the save and not about the reading.
    w.proveedor()->addProductosAcuerdoMarco(f.productos[0], 0, QStringLiteral("PESOS"), Currency(), Currency(1), Currency(100),
                                            QStringLiteral("0"), Currency(100), Currency(), Currency(100), QStringLiteral("0"),
                                            Currency(100));
    ctl<QLineEdit>(&w, "txtNroLista")->setText(QStringLiteral("Obra"));
    elegir(ctl<QComboBox>(&w, "cboProveedores"), f.proveedor);
    // The user changes after the window is filled, so the save is the step that meets the missing
    // right.
    TestDb::connectAs(QStringLiteral("qvt_lp_nada"), QStringLiteral("clave"));
    mensajes.shown.clear();
    ctl<QPushButton>(&w, "cmdGuardar")->click();
    ASSERT_EQ(mensajes.shown.size(), 1u);
    EXPECT_TRUE(mensajes.shown[0].text.startsWith(QStringLiteral("Error en la carga del acuerdo")));
    EXPECT_EQ(mensajes.shown[0].icon, vbInformation);
    // The refusal must also leave no agreement without lines behind.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_acuerdomarco")).toInt(), 0);
}

TEST_F(Formularios, SupplierListLoadsEditsAndStores)
{
    MessageRecorder mensajes;
    // The recorder answers yes to the question asked before saving; with another answer the codes
    // might not be stored.
    mensajes.answer = vbYes;
    frmProveedorListaProductos w;
    w.initForm();
    // The supplier's number typed in the box has to select the same supplier in the combo.
    tipear(ctl<QLineEdit>(&w, "txtCodigo"), QString::number(f.proveedor));
    EXPECT_EQ(ctl<QComboBox>(&w, "cboProveedores")->currentData().toInt(), f.proveedor);
    ctl<QPushButton>(&w, "Command2")->click();
    PriceTable* t = w.proveedor()->rsProductos.get();
    ASSERT_EQ(t->RecordCount(), 5);
    // Letters typed into a discount become 0, into the purchase quantity 1; a barcode stays as typed.
    QAbstractItemModel* m = ctl<QTableView>(&w, "grdProd")->model();
    // The cells are edited through the grid's model, the way an editor in the view would do it, so
    // the column rules for typed text apply. Writing to the table t directly would pass them by.
    m->setData(m->index(0, t->columnIndex(QStringLiteral("Dto 2"))), QStringLiteral("abc"));
    m->setData(m->index(0, t->columnIndex(QStringLiteral("Cant. Compra"))), QStringLiteral("x"));
    m->setData(m->index(0, t->columnIndex(QStringLiteral("Barcode"))), QStringLiteral("AB-77"));
    // Typed with a point, read back with a comma: the discount is normalised as a number, while
    // the barcode above is left alone.
    m->setData(m->index(0, t->columnIndex(QStringLiteral("Dto 3"))), QStringLiteral("2.5"));
    EXPECT_EQ(t->at(0, QStringLiteral("Dto 2")).toString(), QStringLiteral("0"));
    EXPECT_EQ(t->at(0, QStringLiteral("Cant. Compra")).toString(), QStringLiteral("1"));
    EXPECT_EQ(t->at(0, QStringLiteral("Barcode")).toString(), QStringLiteral("AB-77"));
    EXPECT_EQ(t->at(0, QStringLiteral("Dto 3")).toString(), QStringLiteral("2,5"));
    ctl<QPushButton>(&w, "cmdGuardar")->click();
    // Two messages: the question answered by the recorder, then the result, which is why the text
    // is checked at index 1.
    ASSERT_EQ(mensajes.shown.size(), 2u);
    EXPECT_EQ(mensajes.shown[1].text, QStringLiteral("Los códigos se actualizaron correctamente"));
    // The product id is read from the edited row, so the check does not rely on the order in which
    // the list was loaded.
    const int id = t->at(0, QStringLiteral("ID")).toInt();
    // The 2.5000 found in prpDto2 is the value typed under "Dto 3"; "Dto 2" had become 0. Do not
    // pair captions and database columns by their number when changing this check.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(prpBarcode, '|', prpDto2) FROM vel_productoproveedor WHERE prdProductoId = ?"),
                             {id}).toString(),
              QStringLiteral("AB-77|2.5000"));
}

// The windows that show a supplier name its city by name, then its province (the supplier keeps
// the city's id, which they showed instead).
TEST_F(Formularios, SupplierWindowsNameTheSuppliersCity)
{
    // Takes a province that is already in the table, since the expected text needs its real name.
    const int prov = TestDb::scalar(QStringLiteral("SELECT MIN(prvProvinciaId) FROM vel_provincias")).toInt();
    const QString provincia = TestDb::scalar(QStringLiteral("SELECT prvNombre FROM vel_provincias WHERE prvProvinciaId = ?"), {prov}).toString();
    const int ciudad = listaInsert(QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES ('Tandil', '7000', ?)"), {prov});
    // proLocalidad receives the id of the new city, so a window that printed the field as it
    // stands would show a number instead of "Tandil".
    TestDb::admin().query(QStringLiteral("UPDATE vel_proveedores SET proLocalidad = ?, proProvinciaId = ? WHERE proProveedorId = ?"),
                          {ciudad, prov, f.proveedor});
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(std::make_unique<frmProveedorActualizarPrecios>());
    windows.emplace_back(std::make_unique<frmProveedorActualizarPreciosDesdeLista>());
    auto acuerdo = std::make_unique<frmProveedorAcuerdoMarco>();
    // The mode is a field of this class, so it is set before the pointer moves into the list,
    // where the window is known as a plain QWidget.
    acuerdo->vAccion = 1;
    windows.emplace_back(std::move(acuerdo));
    for (auto& w : windows) {
        // initForm is not called in this loop, so showing the window has to fill the supplier
        // combo before an entry can be picked.
        w->show();
        elegir(ctl<QComboBox>(w.get(), "cboProveedores"), f.proveedor);
        // The class name is added to the failure text, because the same check runs for three
        // windows.
        EXPECT_EQ(ctl<QLineEdit>(w.get(), "txtLocalidad")->text(), QStringLiteral("Tandil - ") + provincia) << w->metaObject()->className();
        w->close();
    }
}

// The supplier windows' grids are never narrower than their captions ("Cod.Proveedor", "P. Moneda",
// "Cotiz." and "Código" were cut).
TEST_F(Formularios, SupplierGridsShowTheirWholeCaptions)
{
    // Pairs a window with the object name of its grid, so a window whose grid is called something
    // else can be added to the list.
    std::vector<std::pair<std::unique_ptr<QWidget>, const char*>> windows;
    windows.emplace_back(std::make_unique<frmProveedorActualizarPrecios>(), "grdProd");
    windows.emplace_back(std::make_unique<frmProveedorActualizarPreciosDesdeLista>(), "grdProd");
    windows.emplace_back(std::make_unique<frmProveedorBuscar>(), "grdProd");
    windows.emplace_back(std::make_unique<frmProveedorListaProductos>(), "grdProd");
    for (auto& [w, name] : windows) {
        w->show();
        auto* grd = ctl<QTableView>(w.get(), name);
        // Without a grid or a model the loop below would use a null pointer, so the test stops
        // here and names the window.
        ASSERT_TRUE(grd && grd->model()) << w->metaObject()->className();
        for (int c = 0; c < grd->model()->columnCount(); ++c) {
            // Columns that are hidden, or squeezed to a width of one pixel or less, are not meant
            // to be read and have no caption to protect.
            if (grd->isColumnHidden(c) || grd->columnWidth(c) <= 1) continue;
            // sectionSizeHint is the width the header itself asks for, so the check follows the
            // font and style in use and needs no fixed pixel counts.
            EXPECT_GE(grd->columnWidth(c), grd->horizontalHeader()->sectionSizeHint(c))
                << w->metaObject()->className() << " " << grd->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
        w->close();
    }
}

// The discounts typed over the product's own survive its code box left with the same product's
// code (typed again, or entered and left by the click on "Agregar"): the line and the stored
// agreement carry them. After the line the same code loads the product's own afresh.
TEST_F(Formularios, LeavingTheCodeBoxWithTheSameProductKeepsTheTypedDiscounts)
{
    MessageRecorder mensajes;
    frmProveedorAcuerdoMarco w;
    w.vAccion = 1;
    w.initForm();
    // The window is shown because this test depends on real focus changes, which a hidden window
    // does not get.
    w.show();
    ctl<QLineEdit>(&w, "txtNroLista")->setText(QStringLiteral("Obra"));
    elegir(ctl<QComboBox>(&w, "cboProveedores"), f.proveedor);
    ctl<QPushButton>(&w, "Command1")->click();
    tipear(ctl<QLineEdit>(&w, "txtCodCli"), QString::number(f.cliente));
    ctl<QPushButton>(&w, "Command3")->click();
    auto* cod = ctl<QLineEdit>(&w, "txtCod");
    auto* dtos = ctl<QLineEdit>(&w, "txtDtoVta");
    qvtest::typeIntoBox(cod, QStringLiteral("P0001"));
    ASSERT_EQ(w.ProductoId, f.productos[0]);
    qvtest::typeIntoBox(dtos, QStringLiteral("10+5"));
    EXPECT_EQ(ctl<QLineEdit>(&w, "PrvPrecioFinal")->text(), QStringLiteral("85,500"));
    // P001 is a shorter way to write the same product's code. The box is rewritten as P0001, and
    // the typed chain must stay 10+5+ instead of falling back to the product's own 10+.
    qvtest::typeIntoBox(cod, QStringLiteral("P001"));
    EXPECT_EQ(cod->text(), QStringLiteral("P0001"));
    EXPECT_EQ(dtos->text(), QStringLiteral("10+5+"));
    EXPECT_EQ(ctl<QLineEdit>(&w, "PrvPrecioFinal")->text(), QStringLiteral("85,500"));
    // Focus goes to a control only in the active window, and offscreen nothing else makes this one
    // active.
    QApplication::setActiveWindow(&w);
    cod->setFocus();
    // A mouse click and not click(), which would leave the focus in the code box. Here the press
    // moves the focus first, so the box is left with its code unchanged just before the button
    // acts.
    QTest::mouseClick(ctl<QPushButton>(&w, "cmdAgrContac"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(w.proveedor()->rsProductos->RecordCount(), 1) << mensajes.said();
    qvtest::typeIntoBox(cod, QStringLiteral("P0001"));
    // Adding the line ended the current product, so the same code is a fresh start: its own
    // discount is loaded and the typed 5 is gone.
    EXPECT_EQ(dtos->text(), QStringLiteral("10+"));
    cod->clear();
    mensajes.shown.clear();
    ctl<QPushButton>(&w, "cmdGuardar")->click();
    // No surcharge was entered this time, so the sale price equals the discounted one, 85.5. The
    // product loaded again after the line must not have changed the stored chain.
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT CONCAT(r.amrDtosLista, '|', r.amrPrecioVenta) FROM vel_acuerdomarcorenglon r")).toString(),
              QStringLiteral("10+5+|85.5000"))
        << mensajes.said();
}
