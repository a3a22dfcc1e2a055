// The shared helper object on Qt controls: combos, lists, required fields, form clearing,
// type-ahead combos, numeric boxes, discount and code texts, the XML list texts, grid layouts,
// grid sorting and the numbers-only style.
#include "core/Error.h"
#include "core/FormControls.h"
#include "core/GridSort.h"
#include "core/MessageBox.h"
#include "core/UserSettings.h"
#include "core/InputBoxes.h"
#include "core/clsMainFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include "MessageRecorder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace qv;

namespace {

using Messages = qvtest::MessageRecorder;

// Each id is stored as the combo's user data, where itemData() looks by default. Filling an empty
// combo makes Qt select its first item, so a test that needs no selection sets the index to -1
// after this call.
void addItems(QComboBox* cbo, const std::vector<std::pair<QString, int>>& items)
{
    for (const auto& [text, id] : items) cbo->addItem(text, id);
}

// Builds an open recordset whose columns are all text, one type per name. A row may still carry a
// null QVariant, which is how the Null test below gets its empty field.
std::shared_ptr<Recordset> table(const QStringList& names, const std::vector<QVariantList>& rows)
{
    auto rs = std::make_shared<Recordset>();
    std::vector<QMetaType> types(size_t(names.size()), QMetaType::fromType<QString>());
    rs->open(names, types);
    for (const QVariantList& r : rows) rs->appendRow(r);
    return rs;
}

} // namespace

TEST(MainFunctionsCombos, SelectingByItemData)
{
    clsMainFunctions& f = MainFunctions();
    QComboBox cbo;
    addItems(&cbo, {{QStringLiteral("Ninguno"), 0}, {QStringLiteral("Efectivo"), 5}, {QStringLiteral("Cheque"), 7}});
    // The starting choice is made before the spy is attached, so the spy counts just the changes
    // the helpers cause.
    cbo.setCurrentIndex(1);
    QSignalSpy changed(&cbo, &QComboBox::currentIndexChanged);

    f.setComboBox(&cbo, 0); // id 0 leaves the selection alone
    EXPECT_EQ(cbo.currentIndex(), 1);
    f.setComboBox(&cbo, 99); // an id no item carries leaves it too
    EXPECT_EQ(cbo.currentIndex(), 1);
    f.setComboBox(&cbo, 7);
    EXPECT_EQ(cbo.currentIndex(), 2);
    // Of the three calls, the two with 0 and 99 kept index 1 and emitted nothing; just the move
    // from 1 to 2 counts. A helper that cleared the index and put it back would raise this number.
    EXPECT_EQ(changed.count(), 1); // the combo's own selection change runs
    // Here 0 is an id to look for, not "leave it alone" as in setComboBox: the item "Ninguno"
    // carries 0, so the selection goes from index 2 to 0.
    f.setComboBoxConCero(&cbo, 0);
    EXPECT_EQ(cbo.currentIndex(), 0);
    // The value is 0 for a selected item whose id is 0 and, two lines down, also for no selection.
    // A caller that must tell the two apart has to look at currentIndex().
    EXPECT_EQ(f.GetCboValor(&cbo), 0);
    cbo.setCurrentIndex(-1);
    EXPECT_EQ(f.GetCboValor(&cbo), 0);

    // With no items there is nothing to match, and the index stays at -1 instead of being forced
    // to 0.
    QComboBox empty;
    f.setComboBoxConCero(&empty, 0);
    EXPECT_EQ(empty.currentIndex(), -1);

    QListWidget lst;
    // Ids 3 and 4 sit in rows 0 and 1, so the expected row 1 cannot be mistaken for the id that
    // was asked for.
    for (int id : {3, 4}) {
        auto* it = new QListWidgetItem(QString::number(id), &lst);
        it->setData(Qt::UserRole, id);
    }
    f.setListBox(&lst, 4);
    EXPECT_EQ(lst.currentRow(), 1);
}

TEST(MainFunctionsCombos, HowManyToSearch)
{
    QComboBox cbo;
    // The spy watches an empty combo. The five items and the choice of the first must together
    // give one index change, from -1 to 0, so a search hooked to that signal runs once.
    QSignalSpy changed(&cbo, &QComboBox::currentIndexChanged);
    MainFunctions().setComboCantBuscar(&cbo);
    ASSERT_EQ(cbo.count(), 5);
    EXPECT_EQ(cbo.currentText(), QStringLiteral("10"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cbo.itemText(4), QStringLiteral("Mas de 50"));
    // The data matches the number in the text except for the last item: "Mas de 50" carries 300,
    // and that is the figure GetCboValor hands to the caller.
    const int expected[] = {10, 20, 30, 40, 300};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cbo.itemData(i).toInt(), expected[i]);
    cbo.setCurrentIndex(4);
    EXPECT_EQ(MainFunctions().GetCboValor(&cbo), 300);
}

TEST(MainFunctionsRequired, MessagesAndFocus)
{
    Messages msgs;
    clsMainFunctions& f = MainFunctions();
    QWidget form;
    auto* txt = new QLineEdit(&form);
    auto* other = new QLineEdit(&form);
    auto* cbo = new QComboBox(&form);
    auto* lst = new QListWidget(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    // The focus starts on another control, and goes back there before the later checks, so
    // hasFocus() on the checked control proves that the check moved it. The window must be shown
    // and active for hasFocus() to be true at all.
    other->setFocus();

    // Blanks alone count as empty. Further down " x " passes, so blanks around real text do no
    // harm.
    txt->setText(QStringLiteral("   "));
    EXPECT_FALSE(f.ValidarTxt(txt, QStringLiteral("Apellido")));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El campo APELLIDO es obligatorio"));
    EXPECT_EQ(msgs.shown[0].title, QStringLiteral("Campo Obligatorio"));
    EXPECT_EQ(msgs.shown[0].icon, int(vbCritical));
    EXPECT_TRUE(txt->hasFocus());

    other->setFocus();
    EXPECT_FALSE(f.ValidarCbo(cbo, QStringLiteral("Depósito")));
    // The field name is put in capitals inside the message, accented letters included: "Depósito"
    // becomes "DEPÓSITO".
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("El campo DEPÓSITO es obligatorio"));
    EXPECT_TRUE(cbo->hasFocus());

    other->setFocus();
    EXPECT_FALSE(f.ValidarLst(lst, QStringLiteral("Formas")));
    EXPECT_TRUE(other->hasFocus()); // a list does not take the focus
    EXPECT_EQ(msgs.shown.size(), 3u);

    txt->setText(QStringLiteral(" x "));
    cbo->addItem(QStringLiteral("Uno"), 1);
    cbo->setCurrentIndex(0);
    lst->addItem(QStringLiteral("Uno"));
    lst->setCurrentRow(0);
    EXPECT_TRUE(f.ValidarTxt(txt, QStringLiteral("Apellido")));
    EXPECT_TRUE(f.ValidarCbo(cbo, QStringLiteral("Depósito")));
    EXPECT_TRUE(f.ValidarLst(lst, QStringLiteral("Formas")));
    // Still the three messages of the failed checks: a check that passes returns true and shows
    // nothing.
    EXPECT_EQ(msgs.shown.size(), 3u);
}

TEST(MainFunctionsForms, ClearingAndDisabling)
{
    clsMainFunctions& f = MainFunctions();
    QWidget form;
    auto* txt = new QLineEdit(QStringLiteral("texto"), &form);
    auto* notes = new QPlainTextEdit(QStringLiteral("notas"), &form);
    auto* label = new QLabel(QStringLiteral("Etiqueta"), &form);
    auto* chk = new QCheckBox(&form);
    chk->setChecked(true);
    auto* frame = new QGroupBox(&form);
    // The combo lives inside the group box, not directly on the form, so its index going to -1
    // below shows that clearing reaches nested controls.
    auto* cbo = new QComboBox(frame);
    cbo->addItem(QStringLiteral("A"), 1);
    cbo->setCurrentIndex(0);
    auto* skin = new QLabel(frame);
    skin->setObjectName(QStringLiteral("Skin1"));
    auto* inner = new QGroupBox(frame);
    auto* deep = new QLineEdit(inner);
    auto* grid = new QTableView(&form);
    // A view does not own its model, so the test holds it. Being declared after the form, the
    // model is destroyed before the form and its grid.
    auto model = std::make_unique<QStandardItemModel>(2, 2);
    grid->setModel(model.get());

    f.LimpiaCtlForm(&form);
    EXPECT_TRUE(txt->text().isEmpty());
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    EXPECT_EQ(cbo->currentIndex(), -1);
    EXPECT_EQ(label->text(), QStringLiteral("Etiqueta"));
    EXPECT_TRUE(chk->isChecked());
    // Either way of emptying a grid is accepted: the model taken off the view, or the model left
    // in place without rows. The null test comes first because rowCount() needs a model.
    EXPECT_TRUE(grid->model() == nullptr || grid->model()->rowCount() == 0);

    // Disabling works on the direct children of the given container: the combo and the inner box
    // go off, the Skin1 label is passed over and txt, outside the frame, is untouched. The label
    // still being enabled also shows that the frame itself was not disabled, since a disabled
    // parent disables its children.
    f.DeshabilitarCtlForm(&form, frame);
    EXPECT_FALSE(cbo->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_TRUE(skin->isEnabled());
    // isEnabled() would be false here because the parent is disabled. isEnabledTo(inner) leaves
    // the state of inner out and tells whether the line edit itself was switched off.
    EXPECT_TRUE(deep->isEnabledTo(inner)); // held by the inner frame: not touched itself
    EXPECT_TRUE(txt->isEnabled());
}

TEST(MainFunctionsTypeAhead, LeavingTheComboSelectsOrEmpties)
{
    clsMainFunctions& f = MainFunctions();
    QComboBox cbo;
    cbo.setEditable(true);
    addItems(&cbo, {{QStringLiteral("Efectivo"), 1}, {QStringLiteral("Cheque"), 2}});
    cbo.setCurrentIndex(-1);

    // Setting the edit text does not select an item, so the index is still -1 until the lost-focus
    // routine compares the text with the items, whatever their case.
    cbo.setEditText(QStringLiteral("efectivo"));
    f.setComboFilter_LostFocus(&cbo);
    EXPECT_EQ(cbo.currentIndex(), 0);
    EXPECT_EQ(cbo.currentText(), QStringLiteral("Efectivo"));
    // The search text is kept as it was typed, in lower case, and not as the item that was found.
    EXPECT_EQ(ComboSearchText(), QStringLiteral("efectivo"));

    // The beginning of an item is not a match. The index, still 0 from the step before, goes to -1
    // and the text is emptied, so no half-typed text stays in the combo.
    cbo.setEditText(QStringLiteral("Efec"));
    f.setComboFilter_LostFocus(&cbo);
    EXPECT_EQ(cbo.currentIndex(), -1);
    EXPECT_TRUE(cbo.currentText().isEmpty());
}

TEST(MainFunctionsTypeAhead, KeysDropTheListExceptEnter)
{
    QWidget form;
    auto* cbo = new QComboBox(&form);
    cbo->setEditable(true);
    // Without this, Enter in an editable combo would add the typed text as a new item.
    cbo->setInsertPolicy(QComboBox::NoInsert);
    addItems(cbo, {{QStringLiteral("Efectivo"), 1}, {QStringLiteral("Cheque"), 2}});
    cbo->setCurrentIndex(-1);
    auto* next = new QLineEdit(&form);
    wireComboFilter(cbo);
    form.show();
    QApplication::setActiveWindow(&form);
    cbo->setFocus();

    QTest::keyClick(cbo, Qt::Key_Return);
    EXPECT_FALSE(comboListShown(cbo));
    QTest::keyClicks(cbo, QStringLiteral("che"));
    EXPECT_TRUE(comboListShown(cbo));
    EXPECT_EQ(cbo->currentText(), QStringLiteral("che")); // the typed characters reach the combo
    // Leaving the combo picks the item typed in full, in any case.
    if (QCompleter* c = cbo->completer()) c->popup()->hide();
    // The text is written whole, replacing the "che" typed above; leaving the combo then has a
    // full item to match, in capitals against "Cheque".
    cbo->setEditText(QStringLiteral("CHEQUE"));
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(cbo->currentIndex(), 1);
}

TEST(MainFunctionsNumericBox, KeyRules)
{
    clsMainFunctions& f = MainFunctions();
    QLineEdit txt(QStringLiteral("12"));
    // The key goes in by reference and the routine rewrites it: 0 means refused, another value is
    // the character to enter. So '.' comes back as ',' while '5' comes back unchanged.
    struct Case { int key; int result; };
    const Case cases[] = {
        {'a', 0},   // a letter is refused, in words
        {'5', '5'},
        {'.', ','}, // a full stop enters the comma
        {',', ','},
        {8, 8},     // Backspace always passes
        {'-', 0},
    };
    qvtest::MessageRecorder m;
    for (const Case& c : cases) {
        int key = c.key;
        f.setTxtNumber_KeyPress(&txt, key);
        EXPECT_EQ(key, c.result) << char(c.key);
    }
    // Of the six keys just 'a' and '-' give a message, in that order and with different texts: one
    // for what is not a number, one for a negative.
    ASSERT_EQ(m.shown.size(), 2u);
    EXPECT_EQ(m.shown[0].text, invalidNumberMessage());
    EXPECT_EQ(m.shown[1].text, negativeNumberMessage());
    txt.setText(QStringLiteral("12,5"));
    int comma = ',';
    f.setTxtNumber_KeyPress(&txt, comma);
    EXPECT_EQ(comma, 0); // a second decimal comma
    // The full stop stands for a comma, so in "12,5" it would be a second one and is refused as
    // well.
    int point = '.';
    f.setTxtNumber_KeyPress(&txt, point);
    EXPECT_EQ(point, 0);

    // Leaving the box empty writes "0", so the text read from it later is a number.
    txt.setText(QString());
    f.setTxtNumber_LostFocus(&txt);
    EXPECT_EQ(txt.text(), QStringLiteral("0"));
    // A point for thousands with a decimal comma is a valid number and stays as written; it is not
    // reformatted.
    txt.setText(QStringLiteral("1.234,5"));
    f.setTxtNumber_LostFocus(&txt);
    EXPECT_EQ(txt.text(), QStringLiteral("1.234,5"));
    f.setTxtNumber_GotFocus(&txt);
    EXPECT_EQ(txt.selectedText(), QStringLiteral("1.234,5"));
}

// A wired box says each refused key at once and refuses the entry it ends: the box as it was;
// a text that is not a number when the box is left gives the box its old value back.
TEST(MainFunctionsNumericBox, WiredBoxSaysARefusedKeyAndTypesTheComma)
{
    QWidget form;
    auto* txt = new QLineEdit(&form);
    auto* other = new QLineEdit(&form);
    // From here on the rules run from the box's own key and focus events, not from direct calls as
    // in the test above.
    wireTxtNumber(txt);
    EXPECT_TRUE(isAmountBox(txt));
    form.show();
    QApplication::setActiveWindow(&form);
    txt->setFocus();
    qvtest::MessageRecorder m;
    // The "1" and "2" are accepted, then the "x" is refused and takes the whole entry with it: the
    // box returns to the empty text it had on entering, not to "12".
    QTest::keyClicks(txt, QStringLiteral("12x"));
    EXPECT_EQ(txt->text(), QString()); // "12" is no value of its own: the box as it was entered
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].text, invalidNumberMessage());
    QApplication::processEvents(); // the message seen: what is typed next is a new entry
    txt->clear();
    QTest::keyClicks(txt, QStringLiteral("12.5"));
    EXPECT_EQ(txt->text(), QStringLiteral("12,5"));
    // Leaving and coming back makes "12,5" the value the box falls back to, both for the refused
    // minus sign and for the bad text below.
    other->setFocus();
    txt->setFocus(); // enters the box holding 12,5
    QTest::keyClicks(txt, QStringLiteral("-"));
    EXPECT_EQ(txt->text(), QStringLiteral("12,5"));
    ASSERT_EQ(m.shown.size(), 2u);
    EXPECT_EQ(m.shown[1].text, negativeNumberMessage());
    // setText() sends no key events, so the key rules never see "abc"; the check made on leaving
    // catches it, shows the third message and brings "12,5" back.
    txt->setText(QStringLiteral("abc"));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(txt->text(), QStringLiteral("12,5"));
    EXPECT_EQ(m.shown.size(), 3u);
    txt->setFocus();
    // An empty box is not treated as a bad number: it becomes "0" and the old "12,5" does not
    // return.
    txt->clear();
    other->setFocus();
    EXPECT_EQ(txt->text(), QStringLiteral("0"));
}

TEST(MainFunctionsTexts, DiscountsAndProductCodes)
{
    clsMainFunctions& f = MainFunctions();
    // The text is cut at each plus sign and the piece after the last one is kept even when empty,
    // so "10+5+" gives three pieces.
    EXPECT_EQ(f.explodeDescuentos(QStringLiteral("10+5+")), (QStringList{QStringLiteral("10"), QStringLiteral("5"), QString()}));
    // A piece closed by a plus sign must be a number, or the whole result is empty. The last
    // piece, still being typed, is returned as it stands: "10+5x" gives "10" and "5x".
    EXPECT_TRUE(f.explodeDescuentos(QStringLiteral("10+x+")).isEmpty());
    EXPECT_EQ(f.explodeDescuentos(QStringLiteral("10+5x")), (QStringList{QStringLiteral("10"), QStringLiteral("5x")}));
    EXPECT_TRUE(f.explodeDescuentos(QString()).isEmpty());
    EXPECT_EQ(f.explodeDescuentos(QStringLiteral("12,5+")).size(), 2);

    struct Case { const char* in; const char* out; };
    // The first two characters are the prefix and the number after them is filled with zeros to
    // four digits: "12" becomes "0012". Five digits, no digits or a rest that is not a number
    // leave the code as it was.
    for (const Case& c : {Case{"AB12", "AB0012"}, Case{"AB12345", "AB12345"}, Case{"AB", "AB"}, Case{"ABx9", "ABx9"}})
        EXPECT_EQ(f.getCodProducto(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // A code shorter than the two-character prefix raises an error instead of coming back
    // unchanged.
    EXPECT_THROW(f.getCodProducto(QStringLiteral("A")), Error);
    // The way back drops just the zeros right after the prefix: "0102" becomes "102" with its
    // inner zero kept, and "000" leaves the bare prefix.
    for (const Case& c : {Case{"AB0012", "AB12"}, Case{"AB0102", "AB102"}, Case{"AB000", "AB"}, Case{"AB12", "AB12"}})
        EXPECT_EQ(f.CodigoSinCeros(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(MainFunctionsXml, RecordsetWritersByteForByte)
{
    clsMainFunctions& f = MainFunctions();
    auto rs = std::make_shared<Recordset>();
    rs->open({QStringLiteral("id"), QStringLiteral("desc"), QStringLiteral("monto"), QStringLiteral("texto")},
             {QMetaType::fromType<int>(), QMetaType::fromType<QString>(), QMetaType::fromType<Currency>(),
              QMetaType::fromType<QString>()});
    // Currency counts in ten-thousandths, so 12345000 units are 1234.5. The description holds a
    // comma, an ampersand, angle brackets and quotes, to try both the comma change and the XML
    // escaping.
    rs->appendRow(QVariantList{1, QStringLiteral("Tornillo, 3/8 & <\"x\">"), QVariant::fromValue(Currency::fromUnits(12345000)),
                               QStringLiteral("1.234,50")});
    rs->appendRow(QVariantList{2, QStringLiteral("Tuerca"), 0.5, QStringLiteral("7")});
    const QStringList tags{QStringLiteral("ProdID"), QStringLiteral("Desc"), QStringLiteral("Monto"), QStringLiteral("Txt")};
    // A column may be given by position or by name, and the name's case does not matter: "MONTO"
    // finds "monto".
    const QVariantList cols{0, QStringLiteral("desc"), QStringLiteral("MONTO"), 3};

    // Commas become points in every value, plain text included: "Tornillo, 3/8" turns into
    // "Tornillo. 3/8" and "1.234,50" into "1.234.50". The two blanks after File and the one before
    // the closing slash belong to the expected text.
    EXPECT_EQ(f.GeneraXML(*rs, tags, cols),
              QStringLiteral("<ROOT><File  ProdID=\"1\" Desc=\"Tornillo. 3/8 &amp; &lt;&quot;x&quot;&gt;\" Monto=\"1234.5\" Txt=\"1.234.50\" />"
                             "<File  ProdID=\"2\" Desc=\"Tuerca\" Monto=\"0.5\" Txt=\"7\" /></ROOT>"));
    EXPECT_TRUE(rs->eof()); // left after its last row
    // This writer goes back to the first row by itself, as the recordset was at its end. It
    // differs from GeneraXML in two ways: the thousands point is dropped, so "1.234,50" gives
    // "1234.50", and there is no blank before the closing slash.
    EXPECT_EQ(f.GeneraXMLValores(*rs, tags, cols),
              QStringLiteral("<ROOT><File  ProdID=\"1\" Desc=\"Tornillo. 3/8 &amp; &lt;&quot;x&quot;&gt;\" Monto=\"1234.5\" Txt=\"1234.50\"/>"
                             "<File  ProdID=\"2\" Desc=\"Tuerca\" Monto=\"0.5\" Txt=\"7\"/></ROOT>"));
    // Already walked to its end: no rows.
    EXPECT_EQ(f.GeneraXMLRS(*rs, tags, cols), QStringLiteral("<ROOT></ROOT>"));
    // GeneraXMLRS does not rewind: it writes from the current row on. With the cursor moved to the
    // second row, just id 2 comes out, so the caller must place the cursor first.
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_EQ(f.GeneraXMLRS(*rs, {QStringLiteral("a")}, {0}), QStringLiteral("<ROOT><File  a=\"2\" /></ROOT>"));

    // The text is well-formed and gives the values back.
    QDomDocument doc;
    // The cursor is no longer on the first row here, yet the first element read back is the first
    // row's, because GeneraXML rewinds.
    ASSERT_TRUE(doc.setContent(f.GeneraXML(*rs, tags, cols)));
    // Parsing undoes the escaping but not the change of comma to point, which is lost for good.
    EXPECT_EQ(doc.documentElement().firstChildElement().attribute(QStringLiteral("Desc")),
              QStringLiteral("Tornillo. 3/8 & <\"x\">"));

    Recordset empty;
    empty.open({QStringLiteral("a")}, {QMetaType::fromType<int>()});
    EXPECT_EQ(f.GeneraXML(empty, {QStringLiteral("a")}, {0}), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(f.GeneraXMLValores(empty, {QStringLiteral("a")}, {0}), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(f.GeneraXMLRS(empty, {QStringLiteral("a")}, {0}), QStringLiteral("<ROOT></ROOT>"));
}

TEST(MainFunctionsXml, NullsAndMissingColumns)
{
    clsMainFunctions& f = MainFunctions();
    auto rs = table({QStringLiteral("a"), QStringLiteral("b")}, {{QStringLiteral("x"), QVariant()}});
    // The writers treat Null differently: this one writes it as "0", while GeneraXML below raises
    // an error for the same row.
    EXPECT_EQ(f.GeneraXMLRS(*rs, {QStringLiteral("A"), QStringLiteral("B")}, {0, 1}),
              QStringLiteral("<ROOT><File  A=\"x\" B=\"0\" /></ROOT>"));
    try {
        f.GeneraXML(*rs, {QStringLiteral("A"), QStringLiteral("B")}, {0, 1});
        // Reached just when no error came. FAIL() records the failure and returns from the test,
        // so the catch does not hide it.
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 94);
    }
    // A column name the recordset does not have raises an error; the attribute is not skipped or
    // left empty.
    EXPECT_THROW(f.GeneraXMLValores(*rs, {QStringLiteral("A")}, {QStringLiteral("zz")}), Error);
}

TEST(MainFunctionsXml, SelectedItemsAndFormFields)
{
    clsMainFunctions& f = MainFunctions();
    QListWidget ticked;
    for (int id : {4, 9, 12}) {
        auto* it = new QListWidgetItem(QString::number(id), &ticked);
        it->setData(Qt::UserRole, id);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(id == 4 ? Qt::Unchecked : Qt::Checked);
    }
    // The attribute is FormaID whatever tag name is passed, here "VendedorID", and its value is
    // the item's id. Item 4 is not ticked and is left out.
    EXPECT_EQ(f.GeneraXMLFromLst(&ticked, {QStringLiteral("VendedorID")}, {}),
              QStringLiteral("<ROOT><File  FormaID =\"9\" /><File  FormaID =\"12\" /></ROOT>"));
    QListWidget none;
    none.addItem(QStringLiteral("x"));
    EXPECT_EQ(f.GeneraXMLFromLst(&none), QStringLiteral("<ROOT></ROOT>"));

    QWidget form;
    auto* txt = new QLineEdit(QStringLiteral("Caja \"grande\" & 2,5"), &form);
    txt->setObjectName(QStringLiteral("bulDescrip"));
    auto* label = new QLabel(QStringLiteral("Descripción:"), &form);
    label->setObjectName(QStringLiteral("lblDescrip"));
    auto* box = new QGroupBox(&form);
    auto* cbo = new QComboBox(box);
    cbo->setObjectName(QStringLiteral("cboTipo"));
    cbo->setEditable(true); // its inner line edit is not a control of the form
    cbo->addItem(QStringLiteral("A"), 3);
    cbo->setCurrentIndex(-1);
    auto* chk = new QCheckBox(&form);
    chk->setObjectName(QStringLiteral("chkActivo"));
    // A line edit gives its text and a combo the id of its selected item, or 0 with none selected.
    // The label and the check box are left out, and the combo is found inside its group box. The
    // comma of "2,5" stays a comma, unlike in the recordset writers.
    EXPECT_EQ(f.getXMLForm(&form),
              QStringLiteral("<ROOT><File Nombre = \"bulDescrip\" Valor = \"Caja &quot;grande&quot; &amp; 2,5\"/>"
                             "<File Nombre = \"cboTipo\" Valor = \"0\"/></ROOT>"));
    cbo->setCurrentIndex(0);
    EXPECT_TRUE(f.getXMLForm(&form).contains(QStringLiteral("<File Nombre = \"cboTipo\" Valor = \"3\"/>")));
}

TEST(MainFunctionsGridLayout, RoundTripThroughSettings)
{
    QTemporaryDir dir;
    // Sends the user settings to a temporary folder where Qt keeps them in files, so the test does
    // not mix with real ones. It must come before the first read or write, as it does not affect
    // QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    clsMainFunctions& f = MainFunctions();
    QStandardItemModel model(3, 3);
    // The second title holds an ampersand and quotes: the layout finds its columns by name, so the
    // name must come through the XML unchanged for the width of 250 to be applied.
    model.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción & \"medida\""), QStringLiteral("Precio")});
    QTableView grid;
    grid.setModel(&model);
    grid.setColumnWidth(0, 80);
    grid.setColumnWidth(1, 250);
    grid.setColumnHidden(2, true);
    grid.verticalHeader()->setDefaultSectionSize(22);

    // Sizes are written at 15 units per pixel: the width of 80 gives 1200 and the row height of 22
    // gives 330. Reading the layout back must divide by the same figure.
    const QString xml = f.getDataGridConfig(&grid);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Columns><Colum Name=\"Código\" Width=\"1200\" Visible=\"True\" ColIndex=\"0\"/>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.endsWith(QStringLiteral("<Rows RowHeight=\"330\"/></Columns>"))) << xml.toStdString();
    SaveSetting(QStringLiteral("ConfigGrillas"), QStringLiteral("BuscarProductos"), xml);

    QTableView other;
    other.setModel(&model);
    // Nothing was saved under this name, so there is no layout to apply and the answer is false.
    EXPECT_FALSE(f.setDataGridConfig(&other, GetSetting(QStringLiteral("ConfigGrillas"), QStringLiteral("Otra"))));
    ASSERT_TRUE(f.setDataGridConfig(&other, GetSetting(QStringLiteral("ConfigGrillas"), QStringLiteral("BuscarProductos"))));
    EXPECT_EQ(other.columnWidth(0), 80);
    EXPECT_EQ(other.columnWidth(1), 250);
    EXPECT_FALSE(other.isColumnHidden(1));
    EXPECT_TRUE(other.isColumnHidden(2));
    EXPECT_EQ(other.verticalHeader()->defaultSectionSize(), 22);

    // A layout naming a column the grid no longer has: false, the columns before it applied.
    QTableView third;
    QStandardItemModel fewer(1, 2);
    fewer.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Precio")});
    third.setModel(&fewer);
    // "Código" is applied, then "Descripción" is not found and the work stops. A false result can
    // therefore leave a grid partly changed.
    EXPECT_FALSE(f.setDataGridConfig(&third, xml));
    EXPECT_EQ(third.columnWidth(0), 80);
}

TEST(GridSorting, ClicksAlternateAndShareTheirState)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // Both sort states outlive a single call and are shared by their callers, so they are emptied
    // first; otherwise an earlier sort could turn the first click into a descending one.
    SortRecordsetByColumnState() = {};
    SortGridAndSaveState() = {};
    auto rs = std::make_shared<Recordset>();
    rs->open({QStringLiteral("codigo"), QStringLiteral("precio")}, {QMetaType::fromType<QString>(), QMetaType::fromType<Currency>()});
    // The rows start as b, A, c with prices 10, 2 and Null, so each order checked below differs
    // from this one.
    rs->appendRow(QVariantList{QStringLiteral("b"), QVariant::fromValue(Currency(10))});
    rs->appendRow(QVariantList{QStringLiteral("A"), QVariant::fromValue(Currency(2))});
    rs->appendRow(QVariantList{QStringLiteral("c"), QVariant()});
    QWidget form;
    form.setObjectName(QStringLiteral("frmStockBuscarProductoVenta"));
    auto* grid = new QTableView(&form);
    grid->setObjectName(QStringLiteral("grdProd"));
    RecordsetModel model(rs);
    grid->setModel(&model);
    auto firstCodes = [&] {
        QString s;
        for (int r = 0; r < rs->RecordCount(); ++r) s += rs->at(r, 0).toString();
        return s;
    };

    SortRecordsetByColumn(0, *rs, grid);
    EXPECT_EQ(firstCodes(), QStringLiteral("Abc"));
    SortRecordsetByColumn(0, *rs, grid);
    EXPECT_EQ(firstCodes(), QStringLiteral("cbA"));
    SortRecordsetByColumn(0, *rs, grid);
    EXPECT_EQ(firstCodes(), QStringLiteral("Abc"));
    SortRecordsetByColumn(1, *rs, grid); // another column: ascending, Null first
    // Prices are compared as numbers: Null, 2, 10 gives c, A, b. Compared as text, 10 would come
    // before 2.
    EXPECT_EQ(firstCodes(), QStringLiteral("cAb"));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("10,00"));

    // This routine keeps a state of its own: the price column was just sorted ascending by the
    // other one, and still its first click here is ascending.
    SortGridAndSave(1, *rs, grid);
    // The setting's key is the form's object name followed by the grid's, so renaming either one
    // loses the saved order. The second click below overwrites the same key with Desc.
    EXPECT_EQ(GetSetting(QStringLiteral("OrdenColumnaDatagrids"), QStringLiteral("frmStockBuscarProductoVentagrdProd")),
              QStringLiteral("ORDER BY [precio] Asc"));
    SortGridAndSave(1, *rs, grid);
    EXPECT_EQ(firstCodes(), QStringLiteral("bAc"));
    EXPECT_EQ(GetSetting(QStringLiteral("OrdenColumnaDatagrids"), QStringLiteral("frmStockBuscarProductoVentagrdProd")),
              QStringLiteral("ORDER BY [precio] Desc"));

    // Another form using the same routine after an ascending sort of the same field: descending.
    SortRecordsetByColumnState() = {true, QStringLiteral("codigo")};
    // The state set above says "codigo" is already ascending, so this first call goes descending.
    // It also shows that the recordset can be sorted without a grid.
    SortRecordsetByColumn(0, *rs, nullptr);
    EXPECT_EQ(firstCodes(), QStringLiteral("cbA"));
}

TEST(NumericOnly, RefusesTypedLetters)
{
    QWidget form;
    auto* txt = new QLineEdit(&form);
    SetNumericOnly(txt);
    SetNumericOnly(txt); // twice is the same
    form.show();
    QApplication::setActiveWindow(&form);
    txt->setFocus();
    // The letters and the minus sign are dropped one by one and the digits around them stay,
    // leaving "455"; the amount box above would undo the whole entry.
    QTest::keyClicks(txt, QStringLiteral("4a5-5b"));
    EXPECT_EQ(txt->text(), QStringLiteral("455"));
}

TEST(MainFunctionsWorkbook, SheetsBecomeNumberedItems)
{
    Messages msgs;
    const QString path = qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/data/libro.xlsx");
    // The workbook is found through an environment variable; without it the test is skipped, not
    // failed.
    if (!QFile::exists(path)) GTEST_SKIP() << "QV_SOURCE_DIR: run through ctest";
    QComboBox cbo;
    MainFunctions().setComboHojasExcel(&cbo, path);
    ASSERT_EQ(cbo.count(), 4);
    EXPECT_EQ(cbo.itemText(0), QStringLiteral("Hoja1$"));
    // Sheets are numbered from 1, so the id is the row plus one and 0 stays free for "no
    // selection" as GetCboValor reports it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cbo.itemData(i).toInt(), i + 1);
    // Filling an empty combo would select its first item, so the routine has to clear the
    // selection for the user to pick a sheet.
    EXPECT_EQ(cbo.currentIndex(), -1);
    EXPECT_TRUE(msgs.shown.empty());

    QTemporaryDir dir;
    const QString notBook = dir.filePath(QStringLiteral("texto.xls"));
    QFile f(notBook);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under a workbook's extension: the name is accepted and the failure comes from the
    // content. The file is closed before the call so that the text is on disk.
    f.write("esto no es un libro");
    f.close();
    QComboBox other;
    // The failure is both shown and thrown: one message has already appeared when the caller gets
    // the error, and the combo stays empty.
    EXPECT_THROW(MainFunctions().setComboHojasExcel(&other, notBook), Error);
    EXPECT_EQ(msgs.shown.size(), 1u); // the workbook connection's own message
    EXPECT_EQ(other.count(), 0);
}

TEST(MainFunctionsWorkstation, ComponentsAndFolders)
{
    Messages msgs;
    clsMainFunctions& f = MainFunctions();
    EXPECT_TRUE(f.Comprobar(QStringLiteral("Excel.Application")));
    EXPECT_FALSE(f.Comprobar(QStringLiteral("Hasar.Fiscal.1")));
    // A component is registered with a function that tells whether it is available. The lookup
    // ignores case, as the name in small letters shows.
    registerComponent(QStringLiteral("Prueba.Componente"), [] { return true; });
    EXPECT_TRUE(f.Comprobar(QStringLiteral("prueba.componente")));
    // A check that throws counts as "not available": Comprobar returns false, and neither the
    // error nor a message reaches the caller.
    registerComponent(QStringLiteral("Prueba.Falla"), []() -> bool { throw Error(429, QStringLiteral("no")); });
    EXPECT_FALSE(f.Comprobar(QStringLiteral("Prueba.Falla")));
    EXPECT_TRUE(msgs.shown.empty());

    QTemporaryDir dir;
    // An empty path is answered with false and no message, unlike the real failure at the end of
    // this test.
    EXPECT_FALSE(f.crearDirectorio(QString()));
    EXPECT_TRUE(msgs.shown.empty());
    // The path mixes separators, ends in a backslash and names two folders that do not exist yet.
    // Both are created, and the check with forward slashes shows the backslashes were taken as
    // separators.
    const QString nested = dir.path() + QStringLiteral("\\web\\imagenes\\");
    EXPECT_FALSE(f.getDirExiste(dir.filePath(QStringLiteral("web"))));
    EXPECT_TRUE(f.crearDirectorio(nested));
    EXPECT_TRUE(f.getDirExiste(dir.filePath(QStringLiteral("web/imagenes"))));
    EXPECT_TRUE(f.crearDirectorio(nested)); // already there
    EXPECT_TRUE(msgs.shown.empty());

    // A plain file takes the name, so no folder can be made under it. That forces a real failure,
    // which returns false and shows one message with the error's number and description.
    QFile file(dir.filePath(QStringLiteral("archivo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(f.crearDirectorio(dir.filePath(QStringLiteral("archivo/sub"))));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(msgs.shown[0].text.startsWith(QStringLiteral("Número de error: ")));
    EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("Descripción del error: ")));
    EXPECT_EQ(msgs.shown[0].icon, int(vbCritical));
    EXPECT_EQ(msgs.shown[0].title, programName()); // no title of its own
}
