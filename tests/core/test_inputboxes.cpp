// What a user types as a date or an amount: refused with a Spanish message and never read as
// something else; boxes checked as the user leaves them; the mouse wheel over an unfocused list;
// lists filled again when opened; Qt's own texts in Spanish.
#include "BoxTyping.h"
#include "MessageRecorder.h"
#include "core/CellDelegate.h"
#include "core/EnterAsTab.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Translations.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLabel>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

using namespace qv;
using qvtest::MessageRecorder;

namespace {

TEST(InputBoxes, DatesThatDoNotExistAreRefusedWithTheMessage)
{
    const struct {
        const char* typed;
        bool ok;
    } cases[] = {{"31/02/2026", false}, {"29/02/2025", false}, {"00/01/2026", false}, {"12/13/2026", false},
                 {"1/1/20260", false},  {"hoy", false},        {"15/08/2026", true},  {"29/02/2024", true},
                 {"1-3-26", true}};
    for (const auto& c : cases) {
        MessageRecorder m;
        QLineEdit box;
        box.setText(QString::fromUtf8(c.typed));
        QDate d(2000, 1, 1);
        EXPECT_EQ(readDateBox(&box, &d), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_TRUE(d.isValid() && d != QDate(2000, 1, 1)) << c.typed;
            EXPECT_TRUE(m.shown.empty()) << c.typed;
        } else {
            EXPECT_EQ(d, QDate(2000, 1, 1)) << c.typed;
            ASSERT_EQ(m.shown.size(), 1u) << c.typed;
            EXPECT_EQ(m.shown[0].text.toStdString(), "Ingrese una fecha válida");
        }
    }
    MessageRecorder m;
    QLineEdit blanco;
    QDate d;
    EXPECT_FALSE(readDateBox(&blanco, &d));
    EXPECT_TRUE(readDateBox(&blanco, &d, true));
    EXPECT_FALSE(d.isValid());
}

TEST(InputBoxes, AmountsThatAreNotNumbersAreRefusedNeverReinterpreted)
{
    const struct {
        const char* typed;
        bool ok;
        double value;
    } cases[] = {{"abc", false, 0},      {"12x5,50", false, 0}, {"1,2,3", false, 0}, {"1.234,56", true, 1234.56},
                 {"-3,5", true, -3.5},   {"0", true, 0},        {"12.5", true, 125}, {"1e3", false, 0}};
    for (const auto& c : cases) {
        MessageRecorder m;
        Currency out = Currency::fromDouble(7);
        EXPECT_EQ(acceptAmount(QString::fromUtf8(c.typed), &out, QStringLiteral("Precio")), c.ok) << c.typed;
        EXPECT_EQ(out, Currency::fromDouble(c.ok ? c.value : 7)) << c.typed;
        EXPECT_EQ(m.shown.size(), c.ok ? 0u : 1u) << c.typed;
        if (!c.ok) EXPECT_TRUE(m.shown[0].text.startsWith(QStringLiteral("Precio: ingrese un número"))) << c.typed;
    }
    // A grid cell of a numeric column: refused text leaves nothing to store; other columns pass.
    MessageRecorder m;
    QVariant v;
    EXPECT_FALSE(acceptNumericCell(QStringLiteral("abc"), QMetaType::fromType<Currency>(), &v));
    EXPECT_FALSE(acceptNumericCell(QStringLiteral("1x"), QMetaType(QMetaType::Int), &v));
    ASSERT_TRUE(acceptNumericCell(QStringLiteral("2,5"), QMetaType(QMetaType::Double), &v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 2.5);
    ASSERT_TRUE(acceptNumericCell(QStringLiteral("abc"), QMetaType(QMetaType::QString), &v));
    EXPECT_EQ(v.toString(), QStringLiteral("abc"));
    EXPECT_EQ(m.shown.size(), 2u);
}

// A form with a date box, an amount box and a box of neither kind.
struct Form {
    QWidget w;
    QLineEdit* fecha = new QLineEdit(&w);
    QLineEdit* precio = new QLineEdit(&w);
    QLineEdit* nombre = new QLineEdit(&w);
    Form()
    {
        fecha->setObjectName(QStringLiteral("txtFecha"));
        precio->setObjectName(QStringLiteral("TXTPRECIOU"));
        markAmountBoxes(&w, {"TXTPRECIOU"});
        auto* l = new QVBoxLayout(&w);
        for (QLineEdit* b : {fecha, precio, nombre}) l->addWidget(b);
    }
    // The user enters the box with the old value, types and leaves it.
    static void typeAndLeave(QLineEdit* box, const QString& old, const QString& typed)
    {
        box->setText(old);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        box->setText(typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }
};

TEST(InputBoxes, LeavingABoxWithABadValuePutsTheOldOneBack)
{
    installInputGuards(*qApp);
    Form f;
    f.w.show();
    EXPECT_TRUE(isDateBox(f.fecha) && !isDateBox(f.precio) && isAmountBox(f.precio) && !isAmountBox(f.nombre));
    MessageRecorder m;
    Form::typeAndLeave(f.fecha, QStringLiteral("01/02/2026"), QStringLiteral("31/02/2026"));
    EXPECT_EQ(f.fecha->text(), QStringLiteral("01/02/2026"));
    Form::typeAndLeave(f.precio, QStringLiteral("10,50"), QStringLiteral("12x5,50"));
    EXPECT_EQ(f.precio->text(), QStringLiteral("10,50"));
    ASSERT_EQ(m.shown.size(), 2u);
    EXPECT_EQ(m.shown[0].text.toStdString(), "Ingrese una fecha válida");
    EXPECT_TRUE(m.shown[1].text.startsWith(QStringLiteral("Ingrese un número")));
    // Good values, a blank date and the boxes of other kinds are left as typed.
    Form::typeAndLeave(f.fecha, QStringLiteral("01/02/2026"), QStringLiteral("28/02/2026"));
    Form::typeAndLeave(f.fecha, QStringLiteral("01/02/2026"), QString());
    Form::typeAndLeave(f.precio, QStringLiteral("10,50"), QStringLiteral("1.250,75"));
    Form::typeAndLeave(f.nombre, QString(), QStringLiteral("31/02/2026"));
    EXPECT_EQ(f.fecha->text(), QString());
    EXPECT_EQ(f.precio->text(), QStringLiteral("1.250,75"));
    EXPECT_EQ(f.nombre->text(), QStringLiteral("31/02/2026"));
    EXPECT_EQ(m.shown.size(), 2u);
}

// A click on a button is what takes the focus from a box holding a refused value: the box gets its
// old value back, and the click must not go on to act with it as if it had been typed.
TEST(InputBoxes, AClickThatLeavesARefusedValueDoesNotAct)
{
    installInputGuards(*qApp);
    Form f;
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &f.w);
    f.w.layout()->addWidget(aceptar);
    int clicks = 0;
    QObject::connect(aceptar, &QPushButton::clicked, [&] { ++clicks; });
    f.fecha->setText(QStringLiteral("19/12/2026"));
    f.w.show();
    f.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));
    MessageRecorder m;
    f.fecha->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    f.fecha->setText(QStringLiteral("31/02/2026"));
    QTest::mouseClick(aceptar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.fecha->text(), QStringLiteral("19/12/2026"));
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].text.toStdString(), "Ingrese una fecha válida");
    // With a good date the same click acts.
    f.fecha->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    f.fecha->setText(QStringLiteral("28/02/2026"));
    QTest::mouseClick(aceptar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.fecha->text(), QStringLiteral("28/02/2026"));
    EXPECT_EQ(m.shown.size(), 1u);
}

// Keys typed into number and date boxes: a key that cannot make a value is refused at once, in
// words, with the entry it ends: the box gets back what it held before the entry, never a part of
// the entry; the keys typed behind it in the same burst (before the message could be seen) go with it.
TEST(InputBoxes, ARefusedKeyIsSaidAtOnce)
{
    const struct {
        int rules; // -1: a date box
        const char* typed;
        const char* text;
        size_t messages;
        const char* first;
    } cases[] = {
        // The box held "7", selected: the first key typed replaces it.
        {NumberDecimals, "1o", "7", 1, "Ret. IB: ingrese un número, por ejemplo 1.234,56"},
        {NumberDecimals, "1o0", "7", 1, "Ret. IB: ingrese un número, por ejemplo 1.234,56"},
        {NumberDecimals, "12x", "7", 1, "Ret. IB: ingrese un número, por ejemplo 1.234,56"},
        {NumberDecimals, "31/02/2026", "7", 1, "Ret. IB: ingrese un número, por ejemplo 1.234,56"},
        {NumberDecimals, "1.234,5", "1.234,5", 0, ""},
        {NumberDecimals, "-", "7", 1, "Ret. IB: no se admiten números negativos"},
        {NumberNegative, "-5,5", "-5,5", 0, ""},
        {NumberWhole, "2,", "7", 1, "Ret. IB: ingrese un número entero"},
        {NumberWhole, "2,5", "7", 1, "Ret. IB: ingrese un número entero"},
        {NumberWhole, "1a", "7", 1, "Ret. IB: ingrese un número entero"},
        {NumberDecimals, "1,5,", "7", 1, "Ret. IB: ingrese un número, por ejemplo 1.234,56"},
        // A full stop is the decimal comma in every box for decimals, unless what follows shows
        // it grouped thousands; a whole-number box groups thousands with it.
        {NumberDecimals, "2.5", "2,5", 0, ""},
        {NumberDecimals, "1.000,50", "1.000,50", 0, ""},
        {NumberDecimals, "1.000.000", "1.000.000", 0, ""},
        {NumberDecimals, "1.000", "1,000", 0, ""},
        {NumberWhole, "1.000", "1.000", 0, ""},
        {NumberDotIsComma, "2.5", "2,5", 0, ""},
        {NumberDotIsComma, "1.000,50", "1.000,50", 0, ""},
        {NumberDotIsComma, "1.000.000", "1.000.000", 0, ""},
        {NumberDotIsComma, "1.234.567,8", "1.234.567,8", 0, ""},
        {NumberDotIsComma, "12.5,", "7", 1, "Ret. IB: ingrese un número, por ejemplo 1.234,56"},
        {NumberDotIsComma, "12.5x", "7", 1, "Ret. IB: ingrese un número, por ejemplo 1.234,56"},
        {-1, "3a", "7", 1, "Ingrese una fecha válida"},
        {-1, "31/02/2026", "31/02/2026", 0, ""}, // checked when the box is left
    };
    for (const auto& c : cases) {
        QWidget w;
        auto* box = new QLineEdit(QStringLiteral("7"), &w);
        box->selectAll();
        if (c.rules < 0) markDateBox(box);
        else markNumberBox(box, QStringLiteral("Ret. IB"), c.rules);
        MessageRecorder m;
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << c.typed;
        ASSERT_EQ(m.shown.size(), c.messages) << c.typed;
        if (c.messages) EXPECT_EQ(m.shown[0].text, QString::fromUtf8(c.first)) << c.typed;
    }
    // The example the message gives is one every number box takes.
    const QString example = invalidNumberMessage().section(QStringLiteral("por ejemplo "), 1);
    ASSERT_EQ(example, QStringLiteral("1.234,56"));
    for (int rules : {int(NumberDecimals), int(NumberNegative), int(NumberDotIsComma), int(NumberDotIsComma | NumberNegative)}) {
        QWidget w;
        auto* box = new QLineEdit(&w);
        markNumberBox(box, QString(), rules);
        MessageRecorder m;
        QTest::keyClicks(box, example);
        EXPECT_EQ(box->text(), example) << rules;
        EXPECT_TRUE(m.shown.empty()) << rules;
        double d = 0;
        EXPECT_TRUE(parseNumber(box->text(), &d) && d == 1234.56) << rules;
    }
    // A cell reads a lone full stop as the comma, and a grouped number as it is written.
    EXPECT_EQ(dotAsComma(QStringLiteral("12.5")), QStringLiteral("12,5"));
    EXPECT_EQ(dotAsComma(QStringLiteral("1.000,50")), QStringLiteral("1.000,50"));
    EXPECT_EQ(dotAsComma(QStringLiteral("1.000.000")), QStringLiteral("1.000.000"));
    // Full stops that do not group thousands are refused as the box is left, never read as
    // another number ("2.5" in a whole-number box is not 25); a pasted "2.5" in a box for
    // decimals is two and a half.
    const struct {
        int rules;
        const char* left;
        const char* text;
    } leaving[] = {{NumberWhole, "2.5", "7"},           {NumberWhole, "1.000", "1.000"}, {NumberDecimals, "1.00,5", "7"},
                   {NumberDecimals, "1.000.5", "7"},     {NumberDecimals, "2.5", "2,5"},  {NumberDecimals, "12.345.678,9", "12.345.678,9"},
                   {NumberDecimals, "1234.567,8", "7"}};
    for (const auto& c : leaving) {
        QWidget w;
        auto* box = new QLineEdit(QStringLiteral("7"), &w);
        markNumberBox(box, QStringLiteral("Cantidad"), c.rules);
        w.show();
        MessageRecorder m;
        Form::typeAndLeave(box, QStringLiteral("7"), QString::fromUtf8(c.left));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << c.left;
        EXPECT_EQ(m.shown.size(), box->text() == QLatin1String("7") ? 1u : 0u) << c.left;
        if (!m.shown.empty())
            EXPECT_EQ(m.shown[0].text, c.rules == NumberWhole ? QStringLiteral("Cantidad: ingrese un número entero")
                                                               : QStringLiteral("Cantidad: ingrese un número, por ejemplo 1.234,56"))
                << c.left;
    }
    // What is left that is not a value goes back to what the box held.
    for (const char* left : {"-", "-0,5"}) {
        QWidget w;
        auto* box = new QLineEdit(QStringLiteral("7"), &w);
        markAmountBox(box, QStringLiteral("Cantidad"));
        w.show();
        MessageRecorder m;
        Form::typeAndLeave(box, QStringLiteral("7"), QString::fromUtf8(left));
        EXPECT_EQ(box->text(), QStringLiteral("7")) << left;
        EXPECT_EQ(m.shown.size(), 1u) << left;
    }
}

// A refusal lasts no longer than the entry it refused. "2,5" typed into a count box that held "0":
// the box gets its 0 back, selected, and is read as 0, by its leaving and by a save that reads it
// unleft, never refused again. What the clerk types next, once the message is seen, is
// judged afresh: more keys, select-all and keys, Backspace or Delete, a paste. A text refused as
// the box is left gives the box back what it held, and the window hears no leaving.
// A box marked without a name is named in its messages by the label beside it (a grid's left
// cell, a form row's label, the label before it in a row, or its buddy), never left unnamed.
TEST(InputBoxes, ALetterInAnUnnamedAmountBoxIsRefusedNamingTheBoxByItsLabel)
{
    QWidget w;
    auto* grid = new QGridLayout(&w);
    auto* enGrilla = new QLineEdit(&w);
    grid->addWidget(new QLabel(QStringLiteral("Monto:"), &w), 0, 0);
    grid->addWidget(enGrilla, 0, 1);
    auto* fila = new QHBoxLayout;
    auto* enFila = new QLineEdit(&w);
    fila->addWidget(new QLabel(QStringLiteral("&Precio U."), &w));
    fila->addWidget(enFila);
    grid->addLayout(fila, 1, 0, 1, 2);
    auto* form = new QFormLayout;
    auto* enForm = new QLineEdit(&w);
    form->addRow(QStringLiteral("Descuento"), enForm);
    grid->addLayout(form, 2, 0, 1, 2);
    auto* suelta = new QLineEdit(&w);
    auto* compa = new QLabel(QStringLiteral("Recargo"), &w);
    compa->setBuddy(suelta);
    const struct { QLineEdit* box; const char* name; } cases[] = {
        {enGrilla, "Monto"}, {enFila, "Precio U."}, {enForm, "Descuento"}, {suelta, "Recargo"}};
    for (const auto& c : cases) {
        markAmountBox(c.box);
        MessageRecorder m;
        c.box->setFocus();
        QTest::keyClicks(c.box, QStringLiteral("1a"));
        EXPECT_EQ(c.box->text(), QString()) << c.name; // the entry refused whole: the box as it was
        ASSERT_EQ(m.shown.size(), 1u) << c.name;
        EXPECT_EQ(m.shown[0].text, invalidNumberMessage(QString::fromUtf8(c.name)));
    }
}

TEST(InputBoxes, ARefusalLastsNoLongerThanTheEntryItRefused)
{
    // Typed in one burst and left.
    const struct {
        int rules; // -1: a date box
        const char* typed;
        const char* kept;
        size_t messages;
        int left; // editingFinished heard
    } cases[] = {
        {NumberWhole, "2,5", "7", 1, 1},         {NumberWhole, "25", "25", 0, 1},
        {NumberDecimals, "1o0", "7", 1, 1},      {NumberDecimals, "12,5", "12,5", 0, 1},
        {NumberDecimals, "-3", "7", 1, -1},      {NumberWhole, "2.5", "7", 1, 0}, // refused as left
        {-1, "28a/12/2026", "7", 1, 1},          // the date box gets its 7 back at the letter
    };
    for (const auto& c : cases) {
        QWidget w;
        auto* box = new QLineEdit(&w);
        if (c.rules < 0) markDateBox(box);
        else markNumberBox(box, QStringLiteral("Bultos"), c.rules);
        w.show();
        box->setText(QStringLiteral("7"));
        int left = 0;
        QObject::connect(box, &QLineEdit::editingFinished, [&] { ++left; });
        MessageRecorder m;
        qvtest::typeIntoBox(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(m.shown.size(), c.messages) << c.typed << ": " << m.said();
        if (c.left >= 0) EXPECT_EQ(left, c.left) << c.typed;
    }

    // Each next entry after a refused "2,5", read unleft (a save by its shortcut) and then left.
    const struct {
        const char* how;
        std::function<void(QLineEdit*)> next;
        int read;
    } next[] = {
        {"nothing", [](QLineEdit*) {}, 0},
        {"a key after the message", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("3")); }, 3},
        {"select-all and 4", [](QLineEdit* b) { b->selectAll(); QTest::keyClicks(b, QStringLiteral("4")); }, 4},
        {"Backspace and 3",
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_Backspace);
             QTest::keyClicks(b, QStringLiteral("3"));
         },
         3},
        {"Delete and 6",
         [](QLineEdit* b) {
             QTest::keyClick(b, Qt::Key_Home);
             QTest::keyClick(b, Qt::Key_Delete);
             QTest::keyClicks(b, QStringLiteral("6"));
         },
         6},
        {"a paste", [](QLineEdit* b) { b->selectAll(); b->insert(QStringLiteral("5")); }, 5},
    };
    for (const auto& n : next) {
        QWidget w;
        auto* box = new QLineEdit(&w);
        markCountBox(box, QStringLiteral("Bultos"));
        w.show();
        box->setText(QStringLiteral("0"));
        MessageRecorder m;
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2,5"));
        ASSERT_EQ(m.shown.size(), 1u) << n.how;
        EXPECT_EQ(m.shown[0].text, QStringLiteral("Bultos: ingrese un número entero")) << n.how;
        EXPECT_EQ(box->text(), QStringLiteral("0")) << n.how;
        EXPECT_EQ(box->selectedText(), QStringLiteral("0")) << n.how; // the next key types the entry again
        QApplication::processEvents(); // the message seen
        n.next(box);
        int bultos = -1;
        EXPECT_TRUE(readCountBox(box, &bultos)) << n.how << ": " << m.said();
        EXPECT_EQ(bultos, n.read) << n.how;
        EXPECT_EQ(box->text(), QString::number(n.read)) << n.how;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), QString::number(n.read)) << n.how;
        EXPECT_EQ(m.shown.size(), 1u) << n.how << ": " << m.said();
    }
}

// A read-only date box that a calendar fills is typed into too, and refuses an impossible date like
// any date box; the calendar takes no typed date of its own; a short date is written out.
TEST(InputBoxes, ADateBoxBesideACalendarIsTypedAndChecked)
{
    installInputGuards(*qApp);
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* guia = new QLineEdit(QStringLiteral("18/12/2026"));
    guia->setObjectName(QStringLiteral("txtFechaGuia"));
    guia->setReadOnly(true);
    auto* alta = new QLineEdit(QStringLiteral("18/12/2026"));
    alta->setObjectName(QStringLiteral("txtFecCrea"));
    alta->setReadOnly(true);
    auto* cal = new QCalendarWidget;
    l->addWidget(guia);
    l->addWidget(alta);
    l->addWidget(cal);
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(guia->isReadOnly());
    EXPECT_TRUE(alta->isReadOnly()); // a record's own date stays the form's
    EXPECT_FALSE(cal->isDateEditEnabled());
    MessageRecorder m;
    Form::typeAndLeave(guia, QStringLiteral("18/12/2026"), QStringLiteral("31/02/2026"));
    EXPECT_EQ(guia->text(), QStringLiteral("18/12/2026"));
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].text, invalidDateMessage());
    Form::typeAndLeave(guia, QStringLiteral("18/12/2026"), QStringLiteral("1/2/26"));
    EXPECT_EQ(guia->text(), QStringLiteral("01/02/2026"));
}

// A grid whose model refuses a cell with a message, in a form where Enter moves on, answered by a
// box that runs its own event loop as a real message box does: the refused entry, then a good
// one in the same cell, leave the grid working and the good value stored.
class OneNumberModel : public QAbstractTableModel {
public:
    QString value = QStringLiteral("10");
    int rowCount(const QModelIndex& = {}) const override { return 1; }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex&, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(value) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override { return QAbstractTableModel::flags(i) | Qt::ItemIsEditable; }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (role != Qt::EditRole) return false;
        if (!IsNumeric(v.toString())) {
            MsgBox(invalidNumberMessage(QStringLiteral("Cant. Recibida")), vbExclamation);
            return false;
        }
        value = v.toString();
        emit dataChanged(i, i);
        return true;
    }
};

TEST(InputBoxes, AGridCellRefusedWithAMessageKeepsTheGridWorking)
{
    qvtest::ModalMessageRecorder modal;
    std::vector<QString>& shown = modal.shown;
    QWidget form;
    auto* grid = new QTableView(&form);
    auto* next = new QLineEdit(&form);
    auto* l = new QVBoxLayout(&form);
    l->addWidget(grid);
    l->addWidget(next);
    OneNumberModel model;
    grid->setModel(&model);
    installEnterAsTab(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    const auto type = [&](const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(model.index(0, 0));
        QLineEdit* ed = grid->viewport()->findChild<QLineEdit*>();
        if (!ed) {
            grid->edit(model.index(0, 0));
            ed = grid->viewport()->findChild<QLineEdit*>();
        }
        ASSERT_NE(ed, nullptr);
        ed->setFocus();
        ed->selectAll();
        QTest::keyClicks(ed, text);
        QTest::keyClick(ed, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    type(QStringLiteral("5a"));
    EXPECT_EQ(model.value, QStringLiteral("10"));
    type(QStringLiteral("5"));
    EXPECT_EQ(model.value, QStringLiteral("5"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], invalidNumberMessage(QStringLiteral("Cant. Recibida")));
}

// A number cell of a grid: a refused key is refused alone, while a message box that takes the
// focus is up the editor stays open with what was typed, and the cell holds what the editor
// shows when it is committed.
class RuledModel : public QAbstractTableModel {
public:
    int rule = NumberDecimals;
    QString value = QStringLiteral("0,00");
    int rowCount(const QModelIndex& = {}) const override { return 1; }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex&, int role) const override
    {
        if (role == NumberRuleRole) return rule;
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(value) : QVariant();
    }
    QVariant headerData(int, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QStringLiteral("Precio U")) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override { return QAbstractTableModel::flags(i) | Qt::ItemIsEditable; }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (role != Qt::EditRole) return false;
        value = (rule & NumberDotIsComma) ? dotAsComma(v.toString()) : v.toString();
        emit dataChanged(i, i);
        return true;
    }
};

TEST(InputBoxes, ANumberCellRefusesAKeyAloneAndKeepsItsEditorOpen)
{
    qvtest::ModalMessageRecorder modal;
    std::vector<QString>& shown = modal.shown;
    const struct {
        int rule;
        const char* typed;
        const char* stored;
        size_t messages;
    } cases[] = {
        // A refused key refuses the entry it ends: the editor gets back the cell's value,
        // selected, and the cell takes what its editor shows, never a part of the refused entry.
        {NumberDecimals, "12x", "0,00", 1},
        {NumberDecimals, "1x2,5", "2,5", 1},
        {NumberDotIsComma, "12.5", "12,5", 0},
        {NumberDotIsComma, "1.000,50", "1.000,50", 0},
        {NumberDecimals, "2.5", "2,5", 0},
        {NumberDecimals, "1.000,50", "1.000,50", 0},
        {NumberWhole, "3,5", "5", 1},
        {NumberWhole, "3,", "0,00", 1},
        {NumberWhole, "35", "35", 0},
    };
    for (const auto& c : cases) {
        shown.clear();
        QWidget form;
        auto* grid = new QTableView(&form);
        auto* l = new QVBoxLayout(&form);
        l->addWidget(grid);
        RuledModel model;
        model.rule = c.rule;
        grid->setModel(&model);
        grid->setItemDelegate(new CellDelegate(grid));
        form.show();
        QApplication::setActiveWindow(&form);
        const QModelIndex cell = model.index(0, 0);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* ed = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        ASSERT_NE(ed, nullptr);
        ed->setFocus();
        ed->selectAll();
        QPointer<QLineEdit> guard(ed);
        for (QChar ch : QString::fromUtf8(c.typed)) {
            ASSERT_TRUE(guard && grid->indexWidget(cell) == ed) << c.typed << ": the editor closed";
            QApplication::setActiveWindow(&form);
            ed->setFocus();
            QTest::keyClicks(ed, QString(ch));
            QApplication::processEvents();
        }
        ASSERT_TRUE(guard) << c.typed;
        EXPECT_EQ(model.value, QStringLiteral("0,00")) << c.typed << ": committed before Enter";
        QTest::keyClick(ed, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(model.value, QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(shown.size(), c.messages) << c.typed;
    }
}

// A form whose grid's commit and box's edit reach an object of its own, as the document windows
// do: its destructor drops the object before Qt's base destructor takes the focus away, while the
// grid's model, a child of the form, lives on until then.
class FormConCelda : public QWidget {
    Q_OBJECT
public:
    static inline int intoDestroyed = 0; // commits and edits that reached a destroyed form
    RuledModel& model = *new RuledModel;
    QTableView* grid = new QTableView(this);
    QLineEdit* box = new QLineEdit(this);
    FormConCelda()
    {
        auto* l = new QVBoxLayout(this);
        l->addWidget(grid);
        l->addWidget(box);
        markAmountBox(box, QStringLiteral("Precio"));
        model.setParent(this);
        grid->setModel(&model);
        grid->setItemDelegate(new CellDelegate(grid));
        connect(&model, &QAbstractItemModel::dataChanged, this, [this] { touch(); });
        connect(box, &QLineEdit::editingFinished, this, [this] { touch(); });
    }
    ~FormConCelda() override { m_alive = false; }
    void touch()
    {
        if (!m_alive) ++intoDestroyed;
    }

private:
    bool m_alive = true;
};

// A cell typed into (or a box) whose window is destroyed with the editor open commits nothing into
// the window: the one guard of the input rules, for every window.
TEST(InputBoxes, ATypedCellIsNotCommittedIntoAWindowBeingDestroyed)
{
    installInputGuards(*qApp);
    MessageRecorder m;
    for (bool enCelda : {true, false}) {
        SCOPED_TRACE(enCelda ? "celda" : "caja");
        FormConCelda::intoDestroyed = 0;
        auto* form = new FormConCelda;
        form->show();
        QApplication::setActiveWindow(form);
        QLineEdit* ed = form->box;
        if (enCelda) {
            const QModelIndex cell = form->model.index(0, 0);
            form->grid->setCurrentIndex(cell);
            form->grid->edit(cell);
            ed = qobject_cast<QLineEdit*>(form->grid->indexWidget(cell));
            ASSERT_NE(ed, nullptr);
        }
        ed->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(ed->hasFocus());
        ed->selectAll();
        QTest::keyClicks(ed, QStringLiteral("12"));
        delete form;
        QApplication::processEvents();
        EXPECT_EQ(FormConCelda::intoDestroyed, 0);
    }
    // A live window commits its cell as ever.
    FormConCelda form;
    form.show();
    QApplication::setActiveWindow(&form);
    const QModelIndex cell = form.model.index(0, 0);
    form.grid->setCurrentIndex(cell);
    form.grid->edit(cell);
    auto* ed = qobject_cast<QLineEdit*>(form.grid->indexWidget(cell));
    ASSERT_NE(ed, nullptr);
    ed->setFocus();
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("12"));
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form.model.value, QStringLiteral("12"));
}

// A whole text put into a cell's editor (pasted) is read by the same rule as typed keys: the model
// gets "2,5" for "2.5"; a cell committed as it opened is passed on untouched ("1.000" stays).
TEST(InputBoxes, ACellCommitReadsAPastedNumberAsTypedKeys)
{
    const struct {
        int rule;
        const char* opened;
        const char* put; // nullptr: committed as it opened
        const char* stored;
    } cases[] = {{NumberDecimals, "0,00", "2.5", "2,5"},         {NumberDecimals, "0,00", "1.000,50", "1.000,50"},
                 {NumberDecimals, "1.000", nullptr, "1.000"},     {NumberWhole, "0", "1.000", "1.000"},
                 {NumberDecimals | NumberNegative, "0", "-2.5", "-2,5"}};
    for (const auto& c : cases) {
        QTableView grid;
        RuledModel model;
        model.rule = c.rule;
        model.value = QString::fromUtf8(c.opened);
        grid.setModel(&model);
        CellDelegate d;
        const QModelIndex cell = model.index(0, 0);
        QWidget* ed = d.createEditor(grid.viewport(), QStyleOptionViewItem(), cell);
        auto* line = qobject_cast<QLineEdit*>(ed);
        ASSERT_NE(line, nullptr);
        d.setEditorData(line, cell);
        if (c.put) line->setText(QString::fromUtf8(c.put));
        d.setModelData(line, &model, cell);
        delete ed;
        EXPECT_EQ(model.value, QString::fromUtf8(c.stored)) << (c.put ? c.put : c.opened);
    }
}

TEST(InputBoxes, TheWheelDoesNotChangeAListOrNumberBoxWithoutTheFocus)
{
    installInputGuards(*qApp);
    QWidget w;
    auto* cbo = new QComboBox(&w);
    cbo->addItems({QStringLiteral("Responsable Inscripto"), QStringLiteral("Monotributo"), QStringLiteral("Exento")});
    auto* spin = new QSpinBox(&w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(cbo);
    l->addWidget(spin);
    w.show();
    auto wheel = [](QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    wheel(cbo);
    wheel(spin);
    EXPECT_EQ(cbo->currentIndex(), 0);
    EXPECT_EQ(spin->value(), 0);
    // Focused without a click (reached by Tab): still the form's wheel.
    QApplication::setActiveWindow(&w);
    cbo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(cbo->hasFocus());
    wheel(cbo);
    EXPECT_EQ(cbo->currentIndex(), 0);
    // Clicked and a condition picked: the wheel over the closed list box leaves the choice; a
    // clicked spin box takes the wheel.
    QTest::mouseClick(cbo, Qt::LeftButton);
    cbo->hidePopup();
    cbo->setCurrentIndex(2);
    ASSERT_TRUE(cbo->hasFocus());
    wheel(cbo);
    EXPECT_EQ(cbo->currentIndex(), 2);
    spin->setValue(5);
    QTest::mouseClick(spin, Qt::LeftButton);
    ASSERT_TRUE(spin->hasFocus());
    wheel(spin);
    EXPECT_EQ(spin->value(), 4);
}

TEST(InputBoxes, AListIsFilledAgainWhenOpenedKeepingTheChoice)
{
    QComboBox cbo;
    QList<std::pair<QString, int>> rows = {{QStringLiteral("ALIMENTOS"), 1}, {QStringLiteral("BEBIDAS"), 2}};
    auto fill = [&rows](QComboBox* c) {
        c->clear();
        for (const auto& [name, id] : rows) c->addItem(name, id);
    };
    fill(&cbo);
    refillWhenOpened(&cbo, fill);
    cbo.setCurrentIndex(1);
    rows.prepend({QStringLiteral("ACEITES"), 3}); // added meanwhile in another window
    QTest::mousePress(&cbo, Qt::LeftButton);
    cbo.hidePopup();
    ASSERT_EQ(cbo.count(), 3);
    EXPECT_EQ(cbo.itemText(0), QStringLiteral("ACEITES"));
    EXPECT_EQ(cbo.currentText(), QStringLiteral("BEBIDAS")); // the choice stays
}

TEST(InputBoxes, QtsOwnTextsAreSpanish)
{
    ASSERT_TRUE(installQtSpanish(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST(InputBoxes, FileDialogsOpenInTheHomeFolderWithTheProposedName)
{
    std::vector<FileDialogRequest> asked;
    setFileDialogResponder([&asked](const FileDialogRequest& r) {
        asked.push_back(r);
        return QString();
    });
    getSaveFileName(nullptr, QStringLiteral("Guardar como PDF"), QStringLiteral("Factura de Venta.pdf"), QString());
    getOpenFileName(nullptr, QStringLiteral("Imagen"), QString(), QString());
    getOpenFileName(nullptr, QStringLiteral("Imagen"), QStringLiteral("/tmp"), QString());
    setFileDialogResponder({});
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].directory, QDir::home().filePath(QStringLiteral("Factura de Venta.pdf")));
    EXPECT_EQ(asked[1].directory, QDir::homePath());
    EXPECT_EQ(asked[2].directory, QStringLiteral("/tmp"));
}

} // namespace

#include "test_inputboxes.moc"
