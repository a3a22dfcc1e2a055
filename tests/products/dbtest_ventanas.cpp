/*
 * Drives the product maintenance window and its entry dialogs by widget name, against a test
 * database. Helpers find controls, click buttons and read lists, while the Ventanas fixture
 * replaces the modal loop with a per-dialog handler, so a click that opens a dialog returns once
 * the handler has worked it and the registry has closed it. Tests insert rows first, then open a
 * window or dialog, act on it, and compare the widgets, the recorded messages and the stored rows.
 * Handlers must be in place before the click that opens their dialog. The last test also puts a
 * relay between client and server to cut the connection in the middle of a save.
 */
#include "ProductsFixture.h"
#include "Relay.h"
#include "products/ProductsWindows.h"
#include "products/frmHerrCargarCategoria.h"
#include "products/frmHerrCargarClasificacion.h"
#include "products/frmHerrCargarDeposito.h"
#include "products/frmHerrCargarMarca.h"
#include "products/frmHerrCargarRubro.h"
#include "products/frmHerrMantenimiento.h"
#include "products/frmStockCargarBulto.h"
#include "products/frmStockCargarMotivo.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConectErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

using namespace qv;
using qvtest::TestDb;

namespace {

// Searches the whole subtree for a widget with this object name that is also a T. A wrong name or
// a wrong class both throw with the name in the text, so the test fails there instead of
// dereferencing null. The QWidget default suits checks such as isHidden or isEnabled, where the
// concrete class does not matter.
template <class T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) throw std::runtime_error(std::string("no control ") + name);
    return c;
}
// The click is handled synchronously: when it opens a dialog, the modal runner and its handler
// have finished by the time this returns, so the next line can check the outcome.
void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }
// Replaces the whole text in one step. setText emits textChanged but not textEdited, and it cuts
// text longer than the field's maxLength.
void type(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }
QStringList items(QWidget* w, const char* name)
{
    QStringList out;
    auto* lst = child<QListWidget>(w, name);
    for (int i = 0; i < lst->count(); ++i) out << lst->item(i)->text();
    return out;
}
// Folds a list into one string, such as "A|B", so that a single comparison checks the entries,
// their number and their order, and a failure prints readable text.
std::string joined(const QStringList& l) { return l.join(QLatin1Char('|')).toStdString(); }

// Drives the dialogs the window opens: one handler per dialog class, called with the dialog
// shown; the registry closes it afterwards.
class Ventanas : public qvtest::ProductsTest {
protected:
    // The base fixture comes first. The registry is a singleton that outlives a test, so it is
    // emptied before the windows are registered and the runner is installed.
    void SetUp() override
    {
        ProductsTest::SetUp();
        WindowRegistry::instance().clear();
        registerProductsWindows();
        // Looks the handler up when a dialog opens, not when the runner is installed, so a test
        // can add or replace handlers between clicks. A dialog without a handler is still recorded
        // in opened and returns at once, as if the user had closed it without saving.
        WindowRegistry::instance().setModalRunner([this](QWidget* dlg) {
            opened.push_back(dlg->objectName().toStdString());
            // find is used because operator[] would add an empty std::function for an unknown
            // dialog, and calling that throws std::bad_function_call.
            auto it = handlers.find(dlg->objectName().toStdString());
            if (it != handlers.end()) it->second(dlg);
        });
    }
    // The runner captures this fixture, which GoogleTest destroys after the test, so the shared
    // registry is cleared before the base fixture is torn down.
    void TearDown() override
    {
        WindowRegistry::instance().clear();
        ProductsTest::TearDown();
    }
    // Keyed by the dialog's objectName. Assigning to the same key again replaces the earlier
    // handler.
    std::map<std::string, std::function<void(QWidget*)>> handlers;
    // Object names of the dialogs in the order they were opened, including those that had no
    // handler.
    std::vector<std::string> opened;
};

// Checks that a selection in one list refills the lists below it, and that the buttons act on the
// current selection.
TEST_F(Ventanas, ListsCascadeFromTheFirstEntries)
{
    const int a = rubro(QStringLiteral("A"));
    rubro(QStringLiteral("B"));
    const int a1 = subcat(a, QStringLiteral("A1"));
    subcat(a, QStringLiteral("A2"));
    clasif(a1, QStringLiteral("x"));
    clasif(a1, QStringLiteral("y"));
    linea(marca(QStringLiteral("M")), QStringLiteral("L"));
    marca(QStringLiteral("N"));
    // The value 1 files the reason under the outgoing list, where it is expected below; the
    // in-coming dialog in a later test uses 0.
    insert(QStringLiteral("INSERT INTO vel_motivosotrosremitos (motDescrip, motIngresoEgreso) VALUES ('Préstamo', 1)"));

    // Built after the inserts, so the lists it loads already contain these rows.
    frmHerrMantenimiento w;
    w.show();
    EXPECT_EQ(joined(items(&w, "lstRubros")), "A|B");
    // Nothing has been selected by the test yet. A1|A2 and x|y appear because the first row of the
    // parent list is already current: A gives A1|A2, and A1 gives x|y.
    EXPECT_EQ(joined(items(&w, "lstCategorias")), "A1|A2");
    EXPECT_EQ(joined(items(&w, "lstClasificacion")), "x|y");
    EXPECT_EQ(joined(items(&w, "lstUnidades")), "L");
    // A new firm's reasons and the firm's own; the system's reasons are not listed.
    EXPECT_EQ(joined(items(&w, "lstMotivosEgresos")), "AJUSTE DE INVENTARIO|Préstamo|ROTURA O VENCIMIENTO|USO INTERNO");
    EXPECT_EQ(joined(items(&w, "lstMotivosIngresos")), "AJUSTE DE INVENTARIO|DEVOLUCIÓN DE MERCADERÍA");
    EXPECT_EQ(child<QListWidget>(&w, "lstDeposito")->currentRow(), 0);

    // setCurrentRow emits its change signal synchronously, so the dependent list is already
    // refilled on the next line. Row 1 is A2, which has no classifications.
    child<QListWidget>(&w, "lstCategorias")->setCurrentRow(1);
    EXPECT_TRUE(items(&w, "lstClasificacion").isEmpty());
    // Row 1 is B, which has no sub-categories, so the emptiness must carry down two levels: no
    // sub-category leaves no classification either.
    child<QListWidget>(&w, "lstRubros")->setCurrentRow(1);
    EXPECT_TRUE(items(&w, "lstCategorias").isEmpty());
    EXPECT_TRUE(items(&w, "lstClasificacion").isEmpty());

    // A brand without lines: the line buttons say what is missing; a new line is for that brand.
    child<QListWidget>(&w, "lstMarcas")->setCurrentRow(1);
    click(&w, "Command14");
    click(&w, "Command13");
    // A fatal assertion, because the next lines index both messages.
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].text.toStdString(), "Seleccione una linea para modificar");
    EXPECT_EQ(shown()[1].text.toStdString(), "Seleccione una linea para eliminar");
    EXPECT_EQ(shown()[1].icon, vbInformation);
    click(&w, "Command1"); // a rubro is selected: the sub-category dialog opens
    // The brand offered must be N, the one selected in the window, and not the first brand M. The
    // saved line then shows up in the window's list for N.
    handlers["frmHerrCargarUnidad"] = [](QWidget* dlg) {
        EXPECT_EQ(child<QComboBox>(dlg, "cboMarca")->currentText().toStdString(), "N");
        type(dlg, "txtCategoria", QStringLiteral("Nueva"));
        click(dlg, "cmdGuardar");
    };
    click(&w, "Command15");
    EXPECT_EQ(joined(items(&w, "lstUnidades")), "Nueva");
    // Two names exactly: Command14 and Command13 answered with a message and opened no dialog, and
    // the sub-category dialog was recorded although it has no handler.
    EXPECT_EQ((std::vector<std::string>{"frmHerrCargarCategoria", "frmHerrCargarUnidad"}), opened);
}

// Covers the three outcomes of a delete: refused because of dependent rows, declined or accepted
// at the question, and refused for lack of a selection.
TEST_F(Ventanas, DeletesAreCheckedAndConfirmed)
{
    const int a = rubro(QStringLiteral("A"));
    rubro(QStringLiteral("B"));
    // The product hangs from sub-category A1, not directly from the rubro, so the check has to
    // reach through the sub-category.
    producto(subcat(a, QStringLiteral("A1")), 0);

    frmHerrMantenimiento w;
    w.show();
    click(&w, "Command7"); // rubro A holds a product
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), "No se puede eliminar el rubro, porque posee articulos cargados");

    child<QListWidget>(&w, "lstRubros")->setCurrentRow(1);
    // The scripted reply to the next question. With vbNo the list must still read A|B; with vbYes
    // the same click removes B.
    messages->answer = vbNo;
    click(&w, "Command7");
    EXPECT_EQ(shown().back().text.toStdString(), "Desea Eliminar este rubro?");
    EXPECT_EQ(shown().back().buttons, vbYesNo);
    EXPECT_EQ(joined(items(&w, "lstRubros")), "A|B");
    messages->answer = vbYes;
    click(&w, "Command7");
    EXPECT_EQ(joined(items(&w, "lstRubros")), "A");
    // Rubros are stored in vel_categoria, while the window's lstCategorias shows rows of
    // vel_subcategoria. Reading the table proves that B is gone from the database and not just
    // from the list.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_categoria WHERE catDescripcion = 'B'")), 0);

    // Nothing selected: the warehouse delete asks for one.
    child<QListWidget>(&w, "lstDeposito")->setCurrentRow(-1);
    click(&w, "Command18");
    EXPECT_EQ(shown().back().text.toStdString(), "Seleccione un depósito para eliminar");
}

// Adds and changes entries through the window's buttons. Dialogs that add stay open for another
// entry, while those that change a row close on saving.
TEST_F(Ventanas, DialogsAddAndChangeFromTheWindow)
{
    const int a = rubro(QStringLiteral("A"));
    subcat(a, QStringLiteral("A1"));
    const int m = marca(QStringLiteral("Marca"));
    const int l = linea(m, QStringLiteral("Línea vieja"));

    frmHerrMantenimiento w;
    w.show();
    // Two rubros in a row, then two sub-categories of the selected rubro.
    handlers["frmHerrCargarRubro"] = [this](QWidget* dlg) {
        type(dlg, "txtCod", QStringLiteral("AB"));
        type(dlg, "txtNombre", QStringLiteral("Bornes"));
        click(dlg, "cmdGuardar");
        // The dialog, emptied for the next one, says what it stored.
        EXPECT_EQ(shown().back().text.toStdString(), "Rubro AB guardado correctamente");
        EXPECT_TRUE(child<QLineEdit>(dlg, "txtNombre")->text().isEmpty());
        type(dlg, "txtCod", QStringLiteral("CD"));
        type(dlg, "txtNombre", QStringLiteral("Cajas"));
        click(dlg, "cmdGuardar");
        EXPECT_TRUE(dlg->isVisible()); // stays open for the next one
    };
    click(&w, "Command4");
    EXPECT_EQ(joined(items(&w, "lstRubros")), "A|Bornes|Cajas");
    handlers["frmHerrCargarCategoria"] = [this](QWidget* dlg) {
        // The rubro is fixed by the window's selection, so the combo is locked. It must still read
        // A after each save, when the rest of the dialog has been emptied.
        EXPECT_FALSE(child<QComboBox>(dlg, "cboRubro")->isEnabled());
        for (const char* name : {"A2", "A3"}) {
            type(dlg, "txtCategoria", QString::fromLatin1(name));
            click(dlg, "cmdGuardar");
            // The row just saved has the highest id, which gives the code the message should
            // quote.
            const int id = count(QStringLiteral("SELECT MAX(scaSubCategoriaId) FROM vel_subcategoria"));
            // Named by what was typed and by its code, never "Nro".
            EXPECT_EQ(shown().back().text,
                      QStringLiteral("Sub categoría «%1» (código %2) guardada correctamente").arg(QString::fromLatin1(name)).arg(id));
            EXPECT_EQ(child<QComboBox>(dlg, "cboRubro")->currentText().toStdString(), "A");
        }
        // A second save of the emptied dialog stores no blank sub-category.
        click(dlg, "cmdGuardar");
        EXPECT_EQ(shown().back().text.toStdString(), "El campo DESCRIPCIÓN es obligatorio");
    };
    click(&w, "Command1");
    // A1 from the setup plus A2 and A3 makes 3; a blank row from the last click would make it 4.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_subcategoria WHERE catCategoriaId = ?"), {a}), 3);
    EXPECT_EQ(joined(items(&w, "lstCategorias")), "A1|A2|A3");

    // A line changed: the dialog shows it as listed, under its fixed brand, and closes on save.
    handlers["frmHerrCargarUnidad"] = [](QWidget* dlg) {
        EXPECT_EQ(child<QLineEdit>(dlg, "txtCategoria")->text().toStdString(), "Línea vieja");
        EXPECT_EQ(child<QComboBox>(dlg, "cboMarca")->currentText().toStdString(), "Marca");
        type(dlg, "txtCategoria", QStringLiteral("Línea nueva"));
        click(dlg, "cmdGuardar");
        EXPECT_FALSE(dlg->isVisible());
    };
    // Acts on the line current in the window, which is the single line of the selected brand.
    click(&w, "Command14");
    EXPECT_EQ(scalar(QStringLiteral("SELECT lnaDescripcion FROM vel_linea WHERE lnaLineaId = ?"), {l}).toString().toStdString(),
              "Línea nueva");
    EXPECT_EQ(joined(items(&w, "lstUnidades")), "Línea nueva");

    // A brand changed shows its stored name trimmed.
    TestDb::admin().query(QStringLiteral("UPDATE vel_marcas SET marDescripcion = '  Marca  ' WHERE marMarcaId = ?"), {m});
    handlers["frmHerrCargarMarca"] = [](QWidget* dlg) {
        EXPECT_EQ(child<QLineEdit>(dlg, "txtCategoria")->text().toStdString(), "Marca");
        click(dlg, "cmdGuardar");
    };
    // The stored name has two blanks on either side. The dialog shows it trimmed, and saving
    // without typing writes the trimmed text back to the row.
    click(&w, "Command11");
    EXPECT_EQ(scalar(QStringLiteral("SELECT marDescripcion FROM vel_marcas WHERE marMarcaId = ?"), {m}).toString().toStdString(),
              "Marca");
}

// Follows an outgoing reason from creation, with its return flag and users, to deletion, and
// checks that the list ends as it began.
TEST_F(Ventanas, ReasonsFromTheWindow)
{
    const int ana = TestDb::createLogin(QStringLiteral("qvt_ana"), QStringLiteral("x"), {QStringLiteral("Depósito")});
    frmHerrMantenimiento w;
    w.show();
    // Reasons that exist from the start are kept as a baseline, so the later comparisons do not
    // depend on their texts.
    const auto inicioIngresos = items(&w, "lstMotivosIngresos");
    const auto inicioEgresos = items(&w, "lstMotivosEgresos");
    // Closed without saving: the list is not refreshed.
    click(&w, "Command24");
    EXPECT_EQ(items(&w, "lstMotivosIngresos"), inicioIngresos);

    handlers["frmStockCargarMotivo"] = [ana](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle().toStdString(), "Nuevo Motivo de Egreso");
        // isHidden reports whether the widget itself was hidden, whereas isVisible also depends on
        // its ancestors being shown.
        EXPECT_FALSE(child(dlg, "chkRetorno")->isHidden());
        EXPECT_TRUE(child(dlg, "cmdEliminar")->isHidden());
        type(dlg, "txtDescripcion", QStringLiteral("Consignación"));
        child<QCheckBox>(dlg, "chkRetorno")->setChecked(true);
        auto* roles = child<QListWidget>(dlg, "lstRol");
        auto* role = roles->findItems(QStringLiteral("Depósito"), Qt::MatchExactly).value(0);
        // A fatal assertion returns from this lambda, not from the test, so the save below is
        // skipped but the test body goes on.
        ASSERT_TRUE(role);
        role->setSelected(true);
        // setSelected does not emit itemClicked, which normally follows a mouse click. It is
        // emitted by hand, after the selection has changed, so the dialog selects the role's
        // users.
        emit roles->itemClicked(role);
        EXPECT_EQ(child<QListWidget>(dlg, "lstUsuarios")->selectedItems().value(0)->data(Qt::UserRole).toInt(), ana);
        click(dlg, "cmdGuardar");
    };
    click(&w, "Command21");
    EXPECT_EQ(shown().back().text.toStdString(), "Motivo agregado");
    // The new reason becomes the current row, and the delete through Command19 below relies on
    // that.
    EXPECT_EQ(child<QListWidget>(&w, "lstMotivosEgresos")->currentItem()->text().toStdString(), "Consignación");
    // count returns the first value of the query as an integer, so it also reads ids and flags,
    // not just COUNT results.
    const int id = count(QStringLiteral("SELECT motMotivoOtrosRemitoId FROM vel_motivosotrosremitos WHERE motDescrip = 'Consignación'"));
    EXPECT_EQ(count(QStringLiteral("SELECT motRetorno FROM vel_motivosotrosremitos WHERE motMotivoOtrosRemitoId = ?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT usuUsuarioId FROM vel_motivosremitosusuarios WHERE motMotivoOtrosRemitoId = ?"), {id}), ana);

    // Deleted from its own dialog, which shows the reason and only the delete button.
    handlers["frmStockCargarMotivo"] = [](QWidget* dlg) {
        EXPECT_EQ(child<QLineEdit>(dlg, "txtDescripcion")->text().toStdString(), "Consignación");
        EXPECT_FALSE(child(dlg, "Frame1")->isEnabled());
        EXPECT_TRUE(child(dlg, "cmdGuardar")->isHidden());
        EXPECT_EQ(child<QListWidget>(dlg, "lstUsuarios")->selectedItems().size(), 1);
        click(dlg, "cmdEliminar");
    };
    click(&w, "Command19");
    EXPECT_EQ(shown().back().text.toStdString(), "Motivo eliminado");
    EXPECT_EQ(items(&w, "lstMotivosEgresos"), inicioEgresos);
}

// Works the dialog directly, without the window, so the action and direction are set by hand
// before show().
TEST_F(Ventanas, ReasonDialogRolesAndRefusedSave)
{
    // Ana has R1 and R2, Beto has just R2. Selecting both roles must give 2 users, not 3, since
    // Ana is counted once.
    const int ana = TestDb::createLogin(QStringLiteral("qvt_ana"), QStringLiteral("x"), {QStringLiteral("R1"), QStringLiteral("R2")});
    TestDb::createLogin(QStringLiteral("qvt_beto"), QStringLiteral("x"), {QStringLiteral("R2")});
    frmStockCargarMotivo dlg;
    dlg.vAccion = 1;
    dlg.motIngresoEgreso = 0;
    dlg.show();
    EXPECT_TRUE(child(&dlg, "chkRetorno")->isHidden()); // in-coming
    auto* roles = child<QListWidget>(&dlg, "lstRol");
    auto* users = child<QListWidget>(&dlg, "lstUsuarios");
    auto* r1 = roles->findItems(QStringLiteral("R1"), Qt::MatchExactly).value(0);
    auto* r2 = roles->findItems(QStringLiteral("R2"), Qt::MatchExactly).value(0);
    r1->setSelected(true);
    emit roles->itemClicked(r1);
    r2->setSelected(true);
    emit roles->itemClicked(r2);
    EXPECT_EQ(users->selectedItems().size(), 2);
    // Ana belongs to both roles: clicking R1 off unselects her though R2 stays selected.
    r1->setSelected(false);
    emit roles->itemClicked(r1);
    ASSERT_EQ(users->selectedItems().size(), 1);
    EXPECT_NE(users->selectedItems()[0]->data(Qt::UserRole).toInt(), ana);
    click(&dlg, "Command3");
    // Command3 selects the whole user list, and Command2 clears the users and the roles together.
    EXPECT_EQ(users->selectedItems().size(), users->count());
    click(&dlg, "Command2");
    EXPECT_TRUE(users->selectedItems().isEmpty());
    EXPECT_TRUE(roles->selectedItems().isEmpty());

    // A save the server refuses shows no success, keeps the dialog and its id at 0.
    loginWithMenus(QStringLiteral("qvt_sinmenu"), {});
    type(&dlg, "txtDescripcion", QStringLiteral("Rechazado"));
    click(&dlg, "cmdGuardar");
    // Checked fatally first, because back() on an empty vector is undefined.
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().text.toStdString(), "No tiene permiso para realizar esta operación.");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.motMotivoOtrosRemitoId, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_motivosotrosremitos WHERE motDescrip = 'Rechazado'")), 0);
}

// Each block has its own dialog, destroyed at the closing brace, so no state carries over to the
// next. The message log is shared, hence the use of back() after the first block.
TEST_F(Ventanas, RequiredFields)
{
    {
        frmHerrCargarRubro dlg;
        dlg.vAccion = 1;
        dlg.show();
        // Blanks count as empty: three spaces must be refused like no text at all.
        type(&dlg, "txtCod", QStringLiteral("   "));
        click(&dlg, "cmdGuardar");
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text.toStdString(), "El campo CODIGO es obligatorio");
        EXPECT_EQ(shown()[0].title.toStdString(), "Campo Obligatorio");
        // focusWidget gives the control that holds the focus within the dialog even if its window
        // is not the active one, which hasFocus would require.
        EXPECT_EQ(dlg.focusWidget(), child(&dlg, "txtCod"));
        // A longer code is typed whole and refused on saving, never cut as it is typed.
        EXPECT_GT(child<QLineEdit>(&dlg, "txtCod")->maxLength(), 2);
    }
    {
        frmHerrCargarDeposito dlg;
        dlg.vAccion = 1;
        dlg.show();
        click(&dlg, "cmdGuardar");
        EXPECT_EQ(shown().back().text.toStdString(), "El campo SUCURSAL es obligatorio");
        // The first branch in the combo is the one with id 1, as the query below confirms.
        child<QComboBox>(&dlg, "cboSucursal")->setCurrentIndex(0);
        type(&dlg, "txtCategoria", QStringLiteral("Anexo"));
        click(&dlg, "cmdGuardar");
        EXPECT_EQ(shown().back().text.toStdString(), "Depósito Anexo guardado correctamente");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_depositos WHERE depNombre = 'Anexo' AND sucSucursalId = 1")), 1);
        EXPECT_EQ(child<QComboBox>(&dlg, "cboSucursal")->currentIndex(), -1); // chosen again for the next one
        type(&dlg, "txtCategoria", QStringLiteral("Otro"));
        click(&dlg, "cmdGuardar");
        EXPECT_EQ(shown().back().text.toStdString(), "El campo SUCURSAL es obligatorio");
    }
    {
        frmHerrCargarClasificacion dlg;
        dlg.vAccion = 1;
        dlg.show();
        type(&dlg, "txtClasif", QStringLiteral("  "));
        // Counted before the save, so the check holds whatever rows the table already has.
        const int antes = count(QStringLiteral("SELECT COUNT(*) FROM vel_clasificacion"));
        click(&dlg, "cmdGuardar");
        EXPECT_EQ(shown().back().text.toStdString(), "El campo DESCRIPCIÓN es obligatorio");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_clasificacion")), antes);
    }
    {
        frmStockCargarBulto dlg;
        dlg.vAccion = 1;
        dlg.show();
        type(&dlg, "bulDescrip", QStringLiteral("  "));
        click(&dlg, "cmdGuardar");
        EXPECT_EQ(shown().back().text.toStdString(), "El campo DESCRIPCIÓN es obligatorio");
        // Two saves in the same dialog: the box must be empty after each, and both rows must be
        // stored.
        for (const char* d : {"Pallet", "Tambor"}) {
            type(&dlg, "bulDescrip", QString::fromLatin1(d));
            click(&dlg, "cmdGuardar");
            EXPECT_TRUE(child<QLineEdit>(&dlg, "bulDescrip")->text().isEmpty());
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM vel_bultos WHERE bulDescrip IN ('Pallet', 'Tambor')")), 2);
    }
}

// Opened from the product family form (vOrigen 1), the brand dialog refills that form's combo,
// selects the first item whose whole text matches the typed one, letter case ignored, and closes.
TEST_F(Ventanas, QuickAddSelectsTheNewEntryInTheOpener)
{
    marca(QStringLiteral("ACME"));
    // For "acme" the combo must end on ACME, spelled as stored and not as typed.
    const struct {
        const char* typed;
        const char* selected;
    } cases[] = {{"acme", "ACME"}, {"Zeta ", ""}};
    for (const auto& k : cases) {
        // Declared before dlg so that it is destroyed after it. The other way round, the opener's
        // destructor would delete its child dialog, which lives on the stack.
        QWidget opener;
        auto* cbo = new QComboBox(&opener);
        cbo->setObjectName(QStringLiteral("cboMarca"));
        // Stands for "activated was not emitted". It cannot be -1, because that is the index
        // QComboBox uses for no current item.
        int chosen = -2;
        // QComboBox does not emit activated when the index is set from code, so the dialog has to
        // raise it itself for the opener to react as to a user's choice.
        QObject::connect(cbo, &QComboBox::activated, cbo, [&chosen](int i) { chosen = i; });
        frmHerrCargarMarca dlg;
        // Qt::Dialog is passed along because setParent without flags would turn the dialog into an
        // embedded child widget.
        dlg.setParent(&opener, Qt::Dialog);
        dlg.vAccion = 1;
        dlg.vOrigen = 1;
        dlg.show();
        type(&dlg, "txtCategoria", QString::fromLatin1(k.typed));
        click(&dlg, "cmdGuardar");
        EXPECT_FALSE(dlg.isVisible()) << k.typed;
        EXPECT_EQ(cbo->currentText().toStdString(), k.selected) << k.typed;
        EXPECT_EQ(chosen, *k.selected ? cbo->currentIndex() : -2) << k.typed;
        EXPECT_GT(cbo->count(), 1);
    }
}

// A change may rename the warehouse but not move it: the branch is shown, locked, and must be the
// same after saving.
TEST_F(Ventanas, WarehouseChangeKeepsItsBranch)
{
    const int suc = insert(QStringLiteral("INSERT INTO vel_sucursales (sucDescript) VALUES ('Sucursal Norte')"));
    const int d = insert(QStringLiteral("INSERT INTO vel_depositos (depNombre, sucSucursalId) VALUES ('  Norte  ', ?)"), {suc});
    frmHerrCargarDeposito dlg;
    dlg.vAccion = 2;
    dlg.intDepositoId = d;
    dlg.show();
    EXPECT_EQ(child<QLineEdit>(&dlg, "txtCategoria")->text().toStdString(), "Norte");
    EXPECT_EQ(child<QComboBox>(&dlg, "cboSucursal")->currentText().toStdString(), "Sucursal Norte");
    EXPECT_FALSE(child<QComboBox>(&dlg, "cboSucursal")->isEnabled());
    type(&dlg, "txtCategoria", QStringLiteral("Norte 2"));
    click(&dlg, "cmdGuardar");
    EXPECT_FALSE(dlg.isVisible());
    // Joins name and branch id into one value, so one comparison covers both: with branch id 7 it
    // expects "Norte 2|7".
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(depNombre, '|', sucSucursalId) FROM vel_depositos WHERE depDepositoId = ?"), {d})
                  .toString().toStdString(),
              QStringLiteral("Norte 2|%1").arg(suc).toStdString());
}

// The network dies right after a dialog's save answered, as it reads its lists again for the next
// entry: the row is stored once, the box is empty and the dialog says it was stored (never that
// the typing is kept); Guardar pressed again stores nothing more.
TEST_F(Ventanas, AnEntryStoredAsTheNetworkDiesIsStoredOnce)
{
    const int r = rubro(QStringLiteral("Electricidad"));
    subcat(r, QStringLiteral("Cables"));
    // One row per dialog: open returns it filled in except for the text, box names that text
    // field, cut is the text at which the relay breaks the connection, table is where the row
    // lands, and stored builds the wording expected in the message.
    const struct {
        std::function<std::unique_ptr<QDialog>()> open;
        const char* box;
        const char* cut;
        const char* table;
        // A function and not a string, because the sub-category's code exists only once the row
        // has been saved; it is called after the click.
        std::function<QString()> stored;
    } cases[] = {
        {[] {
             auto d = std::make_unique<frmHerrCargarDeposito>();
             d->vAccion = 1;
             d->show();
             child<QComboBox>(d.get(), "cboSucursal")->setCurrentIndex(0);
             return std::unique_ptr<QDialog>(std::move(d));
         },
         "txtCategoria", "`getHerrSucursales`(", "vel_depositos", [] { return QStringLiteral("el depósito «Red Caída»"); }},
        {[] {
             auto d = std::make_unique<frmHerrCargarCategoria>();
             d->vAccion = 1;
             d->show();
             auto* c = child<QComboBox>(d.get(), "cboRubro");
             c->setCurrentIndex(c->findText(QStringLiteral("Electricidad")));
             return std::unique_ptr<QDialog>(std::move(d));
         },
         "txtCategoria", "`getCategorias`(", "vel_subcategoria",
         [] {
             return QStringLiteral("la sub categoría «Red Caída» (código %1)")
                 .arg(count(QStringLiteral("SELECT MAX(scaSubCategoriaId) FROM vel_subcategoria")));
         }},
        {[] {
             auto d = std::make_unique<frmHerrCargarClasificacion>();
             d->vAccion = 1;
             d->show();
             auto* c = child<QComboBox>(d.get(), "cboRubro");
             c->setCurrentIndex(c->findText(QStringLiteral("Electricidad")));
             // The sub-category combo is loaded here for the chosen rubro, since setCurrentIndex
             // from code does not emit activated as a user's choice would.
             MainFunctions().llenacbo(child<QComboBox>(d.get(), "cboCategoria"), QStringLiteral("getSubCategorias"),
                                      QVariantList{MainFunctions().GetCboValor(c)});
             child<QComboBox>(d.get(), "cboCategoria")->setCurrentIndex(0);
             return std::unique_ptr<QDialog>(std::move(d));
         },
         "txtClasif", "`getCategorias`(", "vel_clasificacion", [] { return QStringLiteral("la clasificación «Red Caída»"); }},
    };
    ASSERT_GT(TestDb::port(), 0);
    // Stands between the client and the real server port, so the test decides at which call the
    // connection breaks.
    qvtest::Relay red(TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_stock"), QStringLiteral("clave"));
    for (const auto& k : cases) {
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(k.table));
        const int before = count(rows);
        std::unique_ptr<QDialog> dlg = k.open();
        type(dlg.get(), k.box, QStringLiteral("Red Caída"));
        // Drops messages from the previous case, so the ones checked below come from this save.
        messages->shown.clear();
        // Every call is prepared again, so that the relay sees the name of the list read after the save.
        MainConnection().setStatementCacheLimit(1);
        // Armed after the dialog is open, so that lists read while opening it pass untouched and
        // the cut falls on the read that follows the save.
        red.cutBefore(k.cut);
        click(dlg.get(), "cmdGuardar");
        MainConnection().setStatementCacheLimit(Connection::DefaultStatementCacheLimit);
        // One row more, although the connection broke: the insert had been answered before the
        // cut.
        EXPECT_EQ(count(rows), before + 1) << k.table;
        ASSERT_FALSE(shown().empty()) << k.table;
        EXPECT_EQ(shown().back().text.toStdString(), connectionLostAfterSaveMessage(k.stored()).toStdString()) << k.table;
        EXPECT_TRUE(child<QLineEdit>(dlg.get(), k.box)->text().isEmpty()) << k.table;
        // The text box is empty by now, so this second click has nothing to store and the count
        // must stay at before + 1.
        click(dlg.get(), "cmdGuardar");
        EXPECT_EQ(count(rows), before + 1) << k.table;
    }
}

} // namespace
