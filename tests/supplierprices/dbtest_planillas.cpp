// The supplier's list and the framework agreement imported through their windows, opened from the
// menu as a clerk does, from workbooks written by independent spreadsheet writers
// (tests/planillas/generar.py): what is stored matches, to the cent, what the writer stored. A
// text price with a decimal point is read as such, a negative price is named and not stored, the
// agreement names the row where its reading stopped, and a workbook with a password is named so.
#include "BoxTyping.h"
#include "GridTyping.h"
#include "MenuDrive.h"
#include "MessageRecorder.h"
#include "SupplierPricesFixture.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/ShownAmounts.h"
#include "core/WindowRegistry.h"
#include "suppliers/clsAppProveedoresProveedores.h"
#include "suppliers/frmProveedorActualizarPrecios.h"
#include "suppliers/frmProveedorAcuerdoMarcoExcel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Path of a sample workbook. It is built from QV_SOURCE_DIR, which must be set, so the tests don't
// depend on the folder they are started from.
QString planilla(const char* name)
{
    return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/planillas/") + QLatin1String(name);
}

// Finds a control by type and object name. It uses EXPECT and not ASSERT because ASSERT needs a
// function that returns nothing; when the control is absent the failure names it and null is
// returned.
template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The recorded messages in one line, for the text of a failed check.
QString textos(const MessageRecorder& m)
{
    QStringList t;
    for (const auto& s : m.shown) t << s.text;
    return t.join(QStringLiteral(" | "));
}

// The value is compared as the text the server gives, with its four decimals, so "12.5000" is an
// exact match and no floating point comes in.
QString guardado(const char* sql, const QVariantList& args)
{
    return TestDb::scalar(QString::fromUtf8(sql), args).toString();
}

// The supplier codes of the list fixtures, each a product at 100 (no discount, profitability 30 %).
const char* const kCodigos[] = {"L-01", "L-02", "L-03", "L-04", "L-05", "L-06", "L-07", "L-08", "00123", "Ñandú-1"};
// What the writers stored in column B, and the sale price it gives with 30 % (half away from zero).
const char* const kCompra[] = {"12.5000", "0.5000", "1234.0000", "1234.5000", "987.6500", "150.0000", "99.9900",
                               "100.0000", "10.0000", "7.2500"};
// The three arrays go by the same index. Half a cent goes up: 7,25 x 1,3 is 9,425 and gives 9,43;
// 987,65 x 1,3 is 1283,945 and gives 1283,95. L-08 has a negative price in the lists, so it keeps
// its starting values, 100 for the purchase and 150 for the sale.
const char* const kVenta[] = {"16.2500", "0.6500", "1604.2000", "1604.8500", "1283.9500", "195.0000", "129.9900",
                              "150.0000", "13.0000", "9.4300"};

// The fixture adds ten products with known codes to those of prepareListas and opens the windows
// through the menu, while the recorder collects the messages they show. It takes a workbook name
// as parameter for the TEST_P case; the TEST_F cases share it too, and must not call GetParam, as
// they have no parameter.
class Planillas : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        // Done once for the suite and not for each test. The windows have to be registered before
        // the menu can open them by name.
        registerAllWindows();
        installAmountGrouping(*qApp);  // as the program shows amounts
    }
    void SetUp() override
    {
        f = prepareListas();
        // The ids are appended in the order of kCodigos, so productos[i] is the product of
        // kCodigos[i], kCompra[i] and kVenta[i]. The number of each product is the size of the
        // list before it is added, plus one: 1 to 10.
        for (const char* c : kCodigos) {
            const int id = listaInsert(QStringLiteral("INSERT INTO vel_productos (prdCodigo, prdNroCodigo, prdNombre, prdPrecio, "
                                                      "prdCantVta, prdRenta, prdIva) VALUES ('LP', ?, ?, 150, 1, 30, 2)"),
                                       {productos.size() + 1, QStringLiteral("Lista %1").arg(QString::fromUtf8(c))});
            TestDb::admin().query(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, "
                                                 "prpCodigoProveedor, prpPrecio, prpCantidadCompra, prpPrecioCosto) "
                                                 "VALUES (?, ?, ?, 100, 1, 100)"),
                                  {id, f.proveedor, QString::fromUtf8(c)});
            productos << id;
        }
        TestDb::connectAs(QStringLiteral("qvt_lp_admin"), QStringLiteral("clave"));
        ProgressDialog::setShowDelay(0);
    }
    // The runners hold references to variables of the test that set them. They are taken out here
    // so that a later test can't call one whose variables are gone.
    void TearDown() override { WindowRegistry::instance().setModalRunner({}); }

    // The Excel window from the menu: the supplier, the file through the file button, the sheet,
    // "Leer"; then what `then` does with it.
    void leerLista(const QString& archivo, const QString& hoja, const std::function<void(frmProveedorActualizarPrecios*)>& then)
    {
        ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnProveedorActualizarPrecios"), [&](QWidget* w) {
            auto* v = qobject_cast<frmProveedorActualizarPrecios*>(w);
            // An ASSERT inside the lambda leaves only the lambda. The steps after it are skipped,
            // but the test that called goes on to its own checks.
            ASSERT_NE(v, nullptr);
            auto* cbo = hijo<QComboBox>(w, "cboProveedores");
            cbo->setCurrentIndex(cbo->findData(f.proveedor));
            // Settles the supplier, which has to come before the file: until then the part of the
            // window with the list is disabled.
            hijo<QPushButton>(w, "Command1")->click();
            // Stands in for the file dialog. Instead of showing it, the runner writes the path and
            // the folder into the properties of the window that asked, and it must be in place
            // before Command2 is clicked.
            WindowRegistry::instance().setModalRunner([&](QWidget*) {
                w->setProperty("strpatharchivo", archivo);
                w->setProperty("strdirarchivo", QFileInfo(archivo).absolutePath());
            });
            hijo<QPushButton>(w, "Command2")->click();
            auto* hojas = hijo<QComboBox>(w, "cboHojas");
            // The sheets are in the box only after the file was chosen. The text must match the
            // listed name in full, with its $ and quotes; otherwise the index is -1 and the next
            // line stops the steps.
            hojas->setCurrentIndex(hojas->findText(hoja));
            ASSERT_GE(hojas->currentIndex(), 0) << hoja.toStdString();
            hijo<QPushButton>(w, "Command3")->click();
            // Called while the window is still open, so the callback can use its controls and its
            // tables; they are not to be kept after it returns.
            then(v);
        }));
    }

    ListaFixture f;
    QList<int> productos;
    // Takes the place of the message boxes: it keeps their text and icon in shown and replies with
    // answer, so no box waits for a person.
    MessageRecorder mensajes;
};

} // namespace

TEST_P(Planillas, ASuppliersListIsStoredAsItsWriterStoredIt)
{
    const QString archivo = planilla(GetParam());
    // The two LibreOffice workbooks call their sheet "lista". The other three have a name with
    // spaces, which is listed between apostrophes.
    const QString hoja = archivo.contains(QLatin1String("libreoffice")) ? QStringLiteral("lista$") : QStringLiteral("'Lista de precios$'");
    leerLista(archivo, hoja, [&](frmProveedorActualizarPrecios* w) {
        // The reading names the negative price and leaves its product out.
        ASSERT_EQ(mensajes.shown.size(), 1u) << textos(mensajes).toStdString();
        // L-08 is the eighth code and the heading takes row 1, hence row 9.
        EXPECT_EQ(mensajes.shown[0].text, QStringLiteral("La fila 9 (código L-08) tiene un precio negativo (-5,00): no se guardará."));
        EXPECT_EQ(mensajes.shown[0].icon, vbExclamation);
        // The list's code without a product is a difference; the code with leading zeros matched.
        bool zz = false;
        // The loop looks for both signs at once: ZZ-99 has to be among the differences, and 00123
        // must not be. Read as the number 123, that code would lose its zeros and find no product.
        const MemoryTable& d = *w->proveedor()->rsProductosDiferencias;
        for (int i = 0; i < d.RecordCount(); ++i) {
            if (CStr(d.at(i, QStringLiteral("Cod.Proveedor"))) == QLatin1String("ZZ-99")) zz = true;
            EXPECT_NE(CStr(d.at(i, QStringLiteral("Cod.Proveedor"))), QStringLiteral("00123"));
        }
        EXPECT_TRUE(zz);
        // Emptied here so that the last message checked below can only come from the saving.
        mensajes.shown.clear();
        hijo<QCheckBox>(w, "chkActualiza")->setChecked(true);
        hijo<QPushButton>(w, "cmdGuardar")->click();
        ASSERT_FALSE(mensajes.shown.empty());
        // Only the last message is compared, as others may be shown before it; all of them are
        // printed if it fails.
        EXPECT_EQ(mensajes.shown.back().text, QStringLiteral("Los precios se actualizaron exitosamente")) << textos(mensajes).toStdString();
    });
    // Checked in the database and not in the window, which has done its work by now. The loop
    // includes L-08, whose two prices must be the ones inserted in SetUp.
    for (int i = 0; i < productos.size(); ++i) {
        EXPECT_EQ(guardado("SELECT prpPrecio FROM vel_productoproveedor WHERE prdProductoId = ?", {productos[i]}),
                  QString::fromLatin1(kCompra[i]))
            << kCodigos[i];
        EXPECT_EQ(guardado("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {productos[i]}), QString::fromLatin1(kVenta[i]))
            << kCodigos[i];
    }
}

// One run for each workbook, all against the same expected prices: the program that wrote the file
// and its format must make no difference to what is stored.
INSTANTIATE_TEST_SUITE_P(Escritores, Planillas,
                         ::testing::Values("lista_openpyxl.xlsx", "lista_xlsxwriter.xlsx", "lista_xlwt.xls",
                                           "lista_libreoffice.xlsx", "lista_libreoffice.xls"));

// The Excel window's cell edit: the net column shows the price after its discounts, and the sale
// price stored carries the row's profitability (100 less 10 % is 90, plus 30 % is 117).
TEST_F(Planillas, AnEditedPriceIsShownNetAndStoredWithItsMargin)
{
    leerLista(planilla("formula_libreoffice.xlsx"), QStringLiteral("Lista$"), [&](frmProveedorActualizarPrecios* w) {
        ASSERT_TRUE(mensajes.shown.empty()) << textos(mensajes).toStdString();
        PriceTable* t = w->proveedor()->rsProductos.get();
        int fila = -1;
        // The loop counts positions as the grid shows them, and rowAt gives the table row behind
        // each one. The position is kept because the grid's model takes it as row number, while
        // at() needs rowAt(fila).
        for (int i = 0; i < t->RecordCount(); ++i)
            if (t->at(t->rowAt(i), QStringLiteral("ID")).toInt() == f.productos[0]) fila = i;
        ASSERT_GE(fila, 0);
        // Read from the sheet: 12,50 less 10 %, plus 30 %.
        EXPECT_EQ(CStr(t->at(t->rowAt(fila), QStringLiteral("Nuevo P. Neto"))), QStringLiteral("14,63"));
        QAbstractItemModel* m = hijo<QTableView>(w, "grdProd")->model();
        // The edit goes through the grid's model, as typing in a cell does, so the net price is
        // worked out again. It becomes 90, the price after the discount, without the 30 % that the
        // reading had included.
        ASSERT_TRUE(m->setData(m->index(fila, t->columnIndex(QStringLiteral("Nuevo P."))), QStringLiteral("100")));
        EXPECT_EQ(CStr(t->at(t->rowAt(fila), QStringLiteral("Nuevo P. Neto"))), QStringLiteral("90"));
        // A negative price typed is refused and brings back the stored one.
        const int otra = fila == 0 ? 1 : 0;
        // setData returns true for the refused value as well, so the refusal is seen in the
        // message and in the cell, which is back at 100.
        ASSERT_TRUE(m->setData(m->index(otra, t->columnIndex(QStringLiteral("Nuevo P."))), QStringLiteral("-5")));
        ASSERT_EQ(mensajes.shown.size(), 1u);
        EXPECT_EQ(mensajes.shown[0].text, QStringLiteral("El precio no puede ser negativo"));
        EXPECT_EQ(CStr(t->at(t->rowAt(otra), QStringLiteral("Nuevo P."))), QStringLiteral("100"));
        mensajes.shown.clear();
        hijo<QCheckBox>(w, "chkActualiza")->setChecked(true);
        hijo<QPushButton>(w, "cmdGuardar")->click();
        ASSERT_FALSE(mensajes.shown.empty());
        EXPECT_EQ(mensajes.shown.back().text, QStringLiteral("Los precios se actualizaron exitosamente")) << textos(mensajes).toStdString();
    });
    // The typed price is stored as purchase price and the discounted one as cost; the sale price
    // below comes from the cost, 90 x 1,3 = 117, and not from the 100.
    EXPECT_EQ(guardado("SELECT CONCAT(prpPrecio, '|', prpPrecioCosto) FROM vel_productoproveedor WHERE prdProductoId = ?", {f.productos[0]}),
              QStringLiteral("100.0000|90.0000"));
    EXPECT_EQ(guardado("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {f.productos[0]}), QStringLiteral("117.0000"));
}

// Each opening from the menu starts afresh, as a clerk finds it: no supplier locked in, no rows
// of the last reading. A reading edited and left with "Salir" is not what the next opening
// stores: the supplier typed anew, the list read again and saved store the list's prices.
TEST_F(Planillas, EachOpeningStartsAfreshAndStoresItsOwnReading)
{
    const QString archivo = planilla("lista_openpyxl.xlsx");
    // The steps of leerLista, but with real key and mouse events, since this test is about what a
    // person finds in the window. It is used in both openings, so the two readings are made in the
    // same way.
    const auto elegirYLeer = [&](QWidget* w) {
        qvtest::typeIntoBox(hijo<QLineEdit>(w, "txtCodigo"), QString::number(f.proveedor));
        // Typing the supplier's number must also choose it in the box, as the reading depends on
        // that choice.
        ASSERT_EQ(hijo<QComboBox>(w, "cboProveedores")->currentData().toInt(), f.proveedor);
        QTest::mouseClick(hijo<QPushButton>(w, "Command1"), Qt::LeftButton);
        ASSERT_FALSE(hijo<QWidget>(w, "fraDatosCliente")->isEnabled());
        WindowRegistry::instance().setModalRunner([&](QWidget*) {
            w->setProperty("strpatharchivo", archivo);
            w->setProperty("strdirarchivo", QFileInfo(archivo).absolutePath());
        });
        QTest::mouseClick(hijo<QPushButton>(w, "Command2"), Qt::LeftButton);
        auto* hojas = hijo<QComboBox>(w, "cboHojas");
        hojas->setCurrentIndex(hojas->findText(QStringLiteral("'Lista de precios$'")));
        ASSERT_GE(hojas->currentIndex(), 0);
        QTest::mouseClick(hijo<QPushButton>(w, "Command3"), Qt::LeftButton);
    };
    // Gives the position in the grid and not the table row, so the result can be used for a model
    // index; -1 when the product is not there.
    const auto filaDe = [](frmProveedorActualizarPrecios* w, int producto) {
        PriceTable* t = w->proveedor()->rsProductos.get();
        for (int i = 0; i < t->RecordCount(); ++i)
            if (t->at(t->rowAt(i), QStringLiteral("ID")).toInt() == producto) return i;
        return -1;
    };
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnProveedorActualizarPrecios"), [&](QWidget* w) {
        auto* v = qobject_cast<frmProveedorActualizarPrecios*>(w);
        ASSERT_NE(v, nullptr);
        elegirYLeer(w);
        const int fila = filaDe(v, productos[0]);
        ASSERT_GE(fila, 0) << textos(mensajes).toStdString();
        auto* grid = hijo<QTableView>(w, "grdProd");
        PriceTable* t = v->proveedor()->rsProductos.get();
        // 555 is a price that the list doesn't have for any product, so if it turned up after the
        // second saving it could only come from this abandoned edit.
        ASSERT_TRUE(qvtest::typeIntoCell(grid, grid->model()->index(fila, t->columnIndex(QStringLiteral("Nuevo P."))),
                                         QStringLiteral("555")));
        ASSERT_EQ(CStr(t->at(t->rowAt(fila), QStringLiteral("Nuevo P."))), QStringLiteral("555"));
        // Left without saving: the clerk says so.
        mensajes.answer = vbYes;
        QTest::mouseClick(hijo<QPushButton>(w, "cmdSalir"), Qt::LeftButton);
        mensajes.answer = vbOK;
    }));
    // Control back in the event loop, as between two menu choices.
    qvtest::settle();
    // Qt destroys an object given to deleteLater only when control returns to the event loop,
    // which doesn't happen by itself inside a test. Sending the pending deletions makes sure that
    // the second opening can't meet leftovers of the first window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mensajes.shown.clear();
    ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnProveedorActualizarPrecios"), [&](QWidget* w) {
        auto* v = qobject_cast<frmProveedorActualizarPrecios*>(w);
        ASSERT_NE(v, nullptr);
        // The state of a window nobody has touched: number 0, no supplier chosen, the supplier's
        // part open, the list's part closed and the grid empty. It is checked before anything is
        // typed, as the steps below would change all of it.
        EXPECT_EQ(hijo<QLineEdit>(w, "txtCodigo")->text(), QStringLiteral("0"));
        EXPECT_EQ(hijo<QComboBox>(w, "cboProveedores")->currentIndex(), -1);
        EXPECT_TRUE(hijo<QWidget>(w, "fraDatosCliente")->isEnabled());
        EXPECT_FALSE(hijo<QWidget>(w, "fraLista")->isEnabled());
        EXPECT_EQ(hijo<QTableView>(w, "grdProd")->model()->rowCount(), 0);
        elegirYLeer(w);
        ASSERT_GE(filaDe(v, productos[0]), 0) << textos(mensajes).toStdString();
        // A click reverses the box, so this relies on finding it unticked in the new window.
        QTest::mouseClick(hijo<QCheckBox>(w, "chkActualiza"), Qt::LeftButton);
        mensajes.shown.clear();
        QTest::mouseClick(hijo<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
        ASSERT_FALSE(mensajes.shown.empty());
        EXPECT_EQ(mensajes.shown.back().text, QStringLiteral("Los precios se actualizaron exitosamente")) << textos(mensajes).toStdString();
    }));
    // The list's 12.5000 and its sale price 16.2500, not the 555 typed in the first opening.
    EXPECT_EQ(guardado("SELECT prpPrecio FROM vel_productoproveedor WHERE prdProductoId = ?", {productos[0]}),
              QString::fromLatin1(kCompra[0]));
    EXPECT_EQ(guardado("SELECT prdPrecio FROM vel_productos WHERE prdProductoId = ?", {productos[0]}), QString::fromLatin1(kVenta[0]));
}

TEST_F(Planillas, AWorkbookWithAPasswordIsNamedSoAndNothingIsRead)
{
    // The old and the new Excel format are opened in different ways, so each has its own protected
    // workbook. The messages are emptied for each file, so that the single message expected
    // belongs to it.
    for (const char* archivo : {"protegido_libreoffice.xls", "protegido_libreoffice.xlsx"}) {
        mensajes.shown.clear();
        ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnProveedorActualizarPrecios"), [&](QWidget* w) {
            qvtest::typeIntoBox(hijo<QLineEdit>(w, "txtCodigo"), QString::number(f.proveedor));
            ASSERT_EQ(hijo<QComboBox>(w, "cboProveedores")->currentData().toInt(), f.proveedor) << archivo;
            QTest::mouseClick(hijo<QPushButton>(w, "Command1"), Qt::LeftButton);
            ASSERT_TRUE(hijo<QWidget>(w, "fraLista")->isEnabled()) << archivo;
            // The opening fails as soon as the file is chosen: no sheet gets into the box, and
            // there is no reading to start.
            WindowRegistry::instance().setModalRunner([&](QWidget*) { w->setProperty("strpatharchivo", planilla(archivo)); });
            QTest::mouseClick(hijo<QPushButton>(w, "Command2"), Qt::LeftButton);
            EXPECT_EQ(hijo<QComboBox>(w, "cboHojas")->count(), 0) << archivo;
        }));
        ASSERT_EQ(mensajes.shown.size(), 1u) << archivo << ": " << textos(mensajes).toStdString();
        EXPECT_TRUE(mensajes.shown[0].text.contains(QStringLiteral("está protegido con contraseña y no puede leerse")))
            << mensajes.shown[0].text.toStdString();
        // A protected workbook must not be reported as damaged, which would send the clerk looking
        // for another copy and not for the password.
        EXPECT_FALSE(mensajes.shown[0].text.contains(QStringLiteral("dañado")));
    }
}

// The framework agreement from Excel, from the menu: prices as texts with a decimal point and in
// the Argentine form, a negative price named and left out, and the reading's stop named.
TEST_F(Planillas, AFrameworkAgreementIsStoredAsItsWriterStoredIt)
{
    // The four files run in one test and share its database, so each agreement is saved under a
    // name that includes its file; the name is also how the stored agreement is found again.
    for (const char* archivo : {"acuerdo_openpyxl.xlsx", "acuerdo_xlwt.xls", "acuerdo_libreoffice.xlsx", "acuerdo_libreoffice.xls"}) {
        const QString hoja = QByteArray(archivo).contains("libreoffice") ? QStringLiteral("acuerdo$") : QStringLiteral("Acuerdo$");
        mensajes.shown.clear();
        const QString nombre = QStringLiteral("Acuerdo %1").arg(QLatin1String(archivo));
        ASSERT_TRUE(qvtest::driveMenu(QStringLiteral("mnProveedorAcuerdoMarcoCargarExcel"), [&](QWidget* w) {
            ASSERT_NE(qobject_cast<frmProveedorAcuerdoMarcoExcel*>(w), nullptr);
            auto* cbo = hijo<QComboBox>(w, "cboProveedores");
            cbo->setCurrentIndex(cbo->findData(f.proveedor));
            // Here the path is set on the dialog that would be shown, in its vPathFile property,
            // and not on the window that opened it as in the price list.
            WindowRegistry::instance().setModalRunner([&](QWidget* d) { d->setProperty("vPathFile", planilla(archivo)); });
            hijo<QPushButton>(w, "Command2")->click();
            auto* hojas = hijo<QComboBox>(w, "cboHojas");
            hojas->setCurrentIndex(hojas->findText(hoja));
            ASSERT_GE(hojas->currentIndex(), 0) << archivo;
            hijo<QPushButton>(w, "Command5")->click();
            ASSERT_EQ(mensajes.shown.size(), 1u) << archivo << ": " << textos(mensajes).toStdString();
            // Both notices come in one message, one per line. The negative price in row 4 only
            // leaves out its own row, while the empty row 6 ends the reading, so rows 7 and 8 are
            // never reached.
            EXPECT_EQ(mensajes.shown[0].text,
                      QStringLiteral("La fila 4 (código ab-10) tiene un precio negativo (-5,00): no se guardará.\n"
                                     "La lectura terminó en la fila 6, que está vacía: las filas 7 a 8 no se leyeron."))
                << archivo;
            // Rows 2 to 5 lie between the heading and the empty row; without row 4 that leaves
            // three.
            EXPECT_EQ(hijo<QLineEdit>(w, "txtEncontrados")->text(), QStringLiteral("3")) << archivo;
            EXPECT_EQ(hijo<QLineEdit>(w, "txtTotal")->text(), QStringLiteral("3")) << archivo;
            hijo<QLineEdit>(w, "txtNroLista")->setText(nombre);
            mensajes.shown.clear();
            hijo<QPushButton>(w, "cmdGuardar")->click();
            // This only asks that the saving said something. Whether it worked is seen below,
            // where the agreement is looked up by name.
            ASSERT_FALSE(mensajes.shown.empty()) << archivo;
        }));
        const int id = TestDb::scalar(QStringLiteral("SELECT acuAcuerdoId FROM vel_acuerdomarco WHERE acuDesc = ?"), {nombre}).toInt();
        // Without a stored agreement the query gives no value and toInt turns that into 0, so the
        // check stops here and prints the messages shown.
        ASSERT_GT(id, 0) << archivo << ": " << textos(mensajes).toStdString();
        // Each line is written as product, currency, price in the currency, sale price and amrRec.
        // The IFNULL is needed because CONCAT with a null gives null, and GROUP_CONCAT would then
        // drop the whole line. The product of the negative price, productos[2], must not appear.
        EXPECT_EQ(guardado("SELECT GROUP_CONCAT(CONCAT(prdProductoId, ':', IFNULL(amrMonedaId, 0), ':', amrPrecioMoneda, ':', "
                           "amrPrecioVenta, ':', amrRec) ORDER BY prdProductoId) FROM vel_acuerdomarcorenglon WHERE acuAcuerdoId = ?",
                           {id}),
                  QStringLiteral("%1:0:12.5000:11.2500:0.0000,%2:1:1234.5000:1100.0000:2.5000,%3:0:20.0000:18.5000:0.0000")
                      .arg(f.productos[0])
                      .arg(f.productos[1])
                      .arg(f.productos[4]))
            << archivo;
    }
}
