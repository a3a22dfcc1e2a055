#include "core/InputBoxes.h"

#include "core/CellDelegate.h"
#include "core/FormControls.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WheelGuard.h"
#include "core/WindowAlive.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr const char* kDateBox = "qvDateBox";
constexpr const char* kAmountBox = "qvAmountBox";
constexpr const char* kPrevious = "qvValorPrevio";
constexpr const char* kRules = "qvReglasNumero";
constexpr const char* kCellEditor = "qvEditorCelda";
constexpr const char* kRefusing = kRefusingKeyProperty;
// Set from a refused key until the program has answered it (the event loop has run again): the
// keys typed behind it are dropped.
constexpr const char* kRefusedBurst = "qvRafagaRechazada";
// A percentage box's message for 100 or more, and its icon.
constexpr const char* kPercentMessage = "qvPorcentajeMaximo";
constexpr const char* kPercentIcon = "qvPorcentajeIcono";

// Why a percentage box's number may not be taken: 100 or more (the box's message).
QString percentProblem(const QLineEdit* box, const QString& text)
{
    const QString message = box->property(kPercentMessage).toString();
    double d = 0;
    return !message.isEmpty() && parseNumber(text, &d) && d >= 100 ? message : QString();
}
int messageIcon(const QLineEdit* box)
{
    const QVariant v = box->property(kPercentIcon);
    return v.isValid() ? v.toInt() : int(vbExclamation);
}

// Set while a box left by a mouse press is refusing its value: the press that took the focus
// (on Aceptar, Guardar...) must not go on to act with the old value the box got back.
bool swallowPress = false;

// A box with an input mask shows its separators when empty ("  /  /    ").
bool blankText(const QString& t)
{
    for (QChar c : t)
        if (!c.isSpace() && c != QLatin1Char('/') && c != QLatin1Char('_')) return false;
    return true;
}

void focusBox(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

QString captionOf(const QLabel* l)
{
    QString t = l->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

// The layout item of `w` inside `l` or one of its nested layouts, with the layout that holds it.
QLayout* layoutHolding(QLayout* l, const QWidget* w, int* index)
{
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w) {
            *index = i;
            return l;
        }
        if (QLayout* in = layoutHolding(it->layout(), w, index)) return in;
    }
    return nullptr;
}

const QLabel* labelBeside(const QLineEdit* box)
{
    if (!box->parentWidget()) return nullptr;
    for (const QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box) return l;
    int i = -1;
    QLayout* l = layoutHolding(box->parentWidget()->layout(), box, &i);
    if (!l) return nullptr;
    const auto label = [](QLayoutItem* it) { return it ? qobject_cast<const QLabel*>(it->widget()) : nullptr; };
    if (auto* form = qobject_cast<QFormLayout*>(l)) return qobject_cast<const QLabel*>(form->labelForField(const_cast<QLineEdit*>(box)));
    if (auto* grid = qobject_cast<QGridLayout*>(l)) {
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        if (c > 0)
            if (const QLabel* left = label(grid->itemAtPosition(r, c - 1))) return left;
        return r > 0 ? label(grid->itemAtPosition(r - 1, c)) : nullptr;
    }
    return i > 0 ? label(l->itemAt(i - 1)) : nullptr;
}

// The box's name in its messages: the one it was marked with, else the caption of its label.
QString boxName(const QLineEdit* box)
{
    const QString marked = box->property(kAmountBox).toString();
    if (!marked.isEmpty()) return marked;
    const QLabel* l = labelBeside(box);
    return l ? captionOf(l) : QString();
}

// Checks a date or number box the user is leaving. A text that is not a valid value is put back
// at once, before the box reports its edit finished, so that nothing reads it; the message comes
// once the focus change is over, and the focus goes back to the box. Answers whether it refused:
// the box's leaving is then no edit at all, and the form hears nothing of it (its own leave
// handling would otherwise act on the value put back, as a quantity's "at least 1" does).
bool checkLeftBox(QLineEdit* box, Qt::FocusReason why)
{
    const QString text = box->text();
    if (blankText(text)) return false;
    QString message;
    if (const int rules = numberRules(box); rules >= 0) {
        // A pasted "2.5" is read as the keys would have written it.
        if (const QString typed = typedNumberText(text, rules); typed != text) {
            box->setText(typed);
            return checkLeftBox(box, why);  // reads the rewritten text
        }
        message = numberProblem(text, rules, boxName(box));
        if (message.isEmpty()) message = percentProblem(box, text);
    } else {
        QDate d;
        if (!parseDate(typedDateText(text), &d)) message = invalidDateMessage();
        // A date typed short ("1/2/26") is written out as every date box shows one.
        else if (box->inputMask().isEmpty() && text != formatDate(d)) box->setText(formatDate(d));
    }
    if (message.isEmpty()) return false;
    const QVariant previo = box->property(kPrevious);
    box->setText(previo.isValid() ? previo.toString() : QString());
    if (why == Qt::MouseFocusReason) swallowPress = true;
    const int icon = percentProblem(box, text) == message ? messageIcon(box) : int(vbExclamation);
    QTimer::singleShot(0, box, [b = QPointer<QLineEdit>(box), message, icon] {
        swallowPress = false;
        MsgBox(message, icon);
        if (b && b->isVisible()) focusBox(b);
    });
    return true;
}

// Every box and cell for decimals reads a typed full stop as the decimal comma, unless what
// follows shows it grouped thousands; a whole-number box has no decimals, so its full stops
// group thousands ("1.000").
bool readsDotAsComma(int rules) { return !(rules & NumberWhole); }

// Where a number box made the decimal comma of a typed full stop (-1 when it made none, or the
// comma is gone since).
constexpr const char* kDotComma = "qvComaDePunto";
int madeComma(const QLineEdit* box)
{
    const QVariant v = box->property(kDotComma);
    const int at = v.isValid() ? v.toInt() : -1;
    const QString t = box->text();
    return at >= 0 && at < t.size() && t.at(at) == QLatin1Char(',') && t.count(QLatin1Char(',')) == 1 ? at : -1;
}
// Whether the digits after a comma the box made are a group of thousands ("1,000" typed as "1.000").
bool groupAfter(const QString& t, int comma)
{
    const QString after = t.mid(comma + 1);
    return after.size() == 3 && std::all_of(after.cbegin(), after.cend(), [](QChar d) { return d.isDigit(); });
}

// A key refused: the entry it ends is refused whole, said at once in words. The box gets back the
// value it held when the entry began (when it was entered), selected so that the next key types
// the entry again: a part of the refused entry is never a value ("12a" typed over 100 leaves 100,
// never 12). The keys typed behind the refused one before the clerk could see the message are
// dropped with it (under a real message box they reach the message, not the box): "2,5" typed in
// one burst into a whole-number box that held 0 leaves 0, never 2 or 25.
void refuseKey(QLineEdit* box, const QString& message)
{
    QPointer<QLineEdit> guard(box);
    box->setProperty(kRefusedBurst, true);
    box->setProperty(kRefusing, true);
    box->setProperty(kDotComma, QVariant());
    const QVariant previo = box->property(kPrevious);
    if (const QString kept = previo.isValid() ? previo.toString() : QString(); box->text() != kept) box->setText(kept);
    box->selectAll();
    MsgBox(message, vbExclamation);
    if (!guard) return;
    guard->setProperty(kRefusing, QVariant());
    QTimer::singleShot(0, guard, [guard] {
        if (guard) guard->setProperty(kRefusedBurst, QVariant());
    });
}

// A key typed into a date or number box: one that cannot make a valid value is refused at once
// with the box's message, alone (refuseKey; answers true: the key is taken). A full stop typed
// where the box reads it as the decimal comma enters the comma; a second full stop, or a comma,
// after it shows it was a thousands point ("1.000,50", "1.000.000"), and the box writes it as one.
bool checkTypedKey(QLineEdit* box, QKeyEvent* k)
{
    if (box->isReadOnly() || !box->isEnabled()) return false;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString typed = k->text();
    if (typed.size() != 1 || !typed.at(0).isPrint()) return false;
    // Typed behind a refused key, before the clerk saw the message: part of the refused entry.
    if (box->property(kRefusedBurst).toBool()) return true;
    if (!box->property(kPrevious).isValid()) box->setProperty(kPrevious, box->text());
    QChar c = typed.at(0);
    const int rules = numberRules(box);
    QString message;
    QString next = box->text();
    int pos = box->cursorPosition();
    int made = -1;
    bool rewritten = false;
    if (rules < 0) {
        // A date: digits and the separators the date reader takes ("/" alone under a mask).
        const bool separador = c == QLatin1Char('/') || (box->inputMask().isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('.')));
        if (!c.isDigit() && !separador) message = invalidDateMessage();
    } else {
        if (box->hasSelectedText()) {
            pos = box->selectionStart();
            next.remove(pos, box->selectedText().size());
        }
        if (readsDotAsComma(rules) && (c == QLatin1Char('.') || c == QLatin1Char(','))) {
            const int before = box->hasSelectedText() ? -1 : madeComma(box);
            if (before >= 0 && pos > before && groupAfter(next, before)) {
                next[before] = QLatin1Char('.'); // the earlier full stop grouped thousands
                rewritten = true;
            } else if (c == QLatin1Char('.') && !next.contains(QLatin1Char(',')) && !next.contains(QLatin1Char('.'))) {
                c = QLatin1Char(',');
                made = pos;
                rewritten = true;
            }
        }
        next.insert(pos, c);
        message = typingProblem(next, rules, boxName(box));
    }
    if (!message.isEmpty()) {
        // A cell's editor stays open while the message has the focus.
        refuseKey(box, message);
        return true;
    }
    if (rewritten) {
        box->setText(next);
        box->setCursorPosition(pos + 1);
        box->setProperty(kDotComma, made >= 0 ? QVariant(made) : QVariant());
        return true;
    }
    // A key typed before the comma the box made moves it on.
    if (const int at = rules >= 0 ? madeComma(box) : -1; at >= 0 && pos <= at && !box->hasSelectedText())
        box->setProperty(kDotComma, at + 1);
    return false;
}

bool isGuardedBox(QObject* o, QLineEdit** box)
{
    *box = qobject_cast<QLineEdit*>(o);
    return *box && (isDateBox(*box) || isAmountBox(*box));
}

// Record dates a form fills itself, never typed.
bool stampedDate(const QLineEdit* box)
{
    static const QRegularExpression names(QStringLiteral("FecCrea|FechaIngreso|FechaImpresion|FecImpresion"),
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(box->objectName()).hasMatch();
}

class InputGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        QLineEdit* box = nullptr;
        switch (e->type()) {
        case QEvent::FocusIn:
            if (o->isWidgetType()) rememberFormClass(static_cast<QWidget*>(o));
            if (isGuardedBox(o, &box)) {
                // Back from a message box or a menu, the box goes on with the entry it had.
                const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
                if ((why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) && box->property(kPrevious).isValid()) break;
                box->setProperty(kPrevious, box->text());
            }
            break;
        case QEvent::FocusOut: {
            // A window being destroyed takes no edit from its boxes and cells.
            if (o->isWidgetType() && formBeingDestroyed(static_cast<QWidget*>(o))) return true;
            // A cell editor's number is read when the grid commits it (CellDelegate).
            if (!isGuardedBox(o, &box) || box->isReadOnly() || box->property(kCellEditor).toBool()) break;
            // A box left as it was entered holds what the form put there; one never entered (its
            // form moves the focus through it) is the form's too.
            if (!box->property(kPrevious).isValid() || box->property(kPrevious).toString() == box->text()) {
                box->setProperty(kPrevious, QVariant());
                break;
            }
            // A message box or a menu taking the focus is not the user leaving the box.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) break;
            const bool refused = checkLeftBox(box, why);
            box->setProperty(kPrevious, QVariant());
            // A refused value leaves the box as it was: the form's leave handling (its totals,
            // its defaults, editingFinished) does not run for a text the box put back.
            if (refused) return true;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The focus moves before the pressed control sees the press.
            if (swallowPress) {
                swallowPress = false;
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (isGuardedBox(o, &box) && checkTypedKey(box, static_cast<QKeyEvent*>(e))) return true;
            break;
        case QEvent::Show:
            if (o->isWidgetType()) rememberFormClass(static_cast<QWidget*>(o));
            // A date box that a calendar beside it fills is typed into as well: the calendar
            // alone left a typed date unread.
            if (isGuardedBox(o, &box) && box->isReadOnly() && isDateBox(box) && !stampedDate(box)
                && !box->property("qvFixedDate").toBool()) {
                if (QWidget* form = formOf(box); form && form->findChild<QCalendarWidget*>()) box->setReadOnly(false);
            }
            break;
        case QEvent::Polish:
            if (auto* cal = qobject_cast<QCalendarWidget*>(o)) {
                // Digits typed into a calendar would pick a date silently (an impossible one
                // became another): dates are typed into the date box.
                cal->setDateEditEnabled(false);
            } else if (auto* grid = qobject_cast<QTableView*>(o)) {
                // An amount never breaks onto a second line in a narrow column.
                grid->setWordWrap(false);
                if (QAbstractItemDelegate* d = grid->itemDelegate(); d && d->metaObject() == &QStyledItemDelegate::staticMetaObject) {
                    grid->setItemDelegate(new CellDelegate(grid));
                    if (d->parent() == grid) d->deleteLater();
                }
            }
            break;
        default:
            break;
        }
        return false;
    }
};

void ensureGuards()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) installInputGuards(*app);
}

} // namespace

QString invalidDateMessage() { return QStringLiteral("Ingrese una fecha válida"); }

QString typedDateText(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6}$|^[0-9]{8}$"));
    if (!digits.match(t).hasMatch()) return text;
    return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
}

QString invalidNumberMessage(const QString& campo)
{
    const QString ejemplo = QStringLiteral("un número, por ejemplo 1.234,56");
    return campo.isEmpty() ? QStringLiteral("Ingrese ") + ejemplo
                           : QStringLiteral("%1: ingrese %2").arg(campo, ejemplo);
}

bool acceptNumber(const QString& text, double* out, const QString& campo, bool blankIsZero)
{
    if (blankIsZero && text.trimmed().isEmpty()) {
        *out = 0;
        return true;
    }
    if (parseNumber(text, out)) return true;
    MsgBox(invalidNumberMessage(campo), vbExclamation);
    return false;
}

bool acceptAmount(const QString& text, Currency* out, const QString& campo, bool blankIsZero)
{
    if (blankIsZero && text.trimmed().isEmpty()) {
        *out = Currency();
        return true;
    }
    if (parseAmount(text, out)) return true;
    MsgBox(invalidNumberMessage(campo), vbExclamation);
    return false;
}

bool readDateBox(QLineEdit* box, QDate* out, bool blankOk)
{
    const QString text = box->text();
    if (blankOk && blankText(text)) {
        *out = QDate();
        return true;
    }
    if (parseDate(typedDateText(text), out)) return true;
    MsgBox(invalidDateMessage(), vbExclamation);
    focusBox(box);
    return false;
}

namespace {
// Why a number box's text is not a number under the box's own rules (empty when it is one, or
// when the widget is no number box).
QString boxProblem(const QLineEdit* box, const QString& campo = QString())
{
    const int rules = numberRules(box);
    if (rules < 0) return {};
    const QString typed = typedNumberText(box->text(), rules);
    const QString problem = numberProblem(typed, rules, campo.isEmpty() ? boxName(box) : campo);
    return problem.isEmpty() ? percentProblem(box, typed) : problem;
}
// A number box's text as its rules read it ("2.5" in a box for decimals is 2,5).
QString boxText(const QLineEdit* box)
{
    const int rules = numberRules(box);
    return rules < 0 ? box->text() : typedNumberText(box->text(), rules);
}
bool refuseBox(QLineEdit* box, const QString& campo)
{
    const QString problem = boxProblem(box, campo);
    if (problem.isEmpty()) return false;
    MsgBox(problem, problem == percentProblem(box, boxText(box)) ? messageIcon(box) : int(vbExclamation));
    focusBox(box);
    return true;
}
} // namespace

bool readAmountBox(QLineEdit* box, Currency* out, const QString& campo)
{
    if (refuseBox(box, campo)) return false;
    if (acceptAmount(boxText(box), out, campo.isEmpty() ? boxName(box) : campo, true)) return true;
    focusBox(box);
    return false;
}

bool readNumberBox(QLineEdit* box, double* out, const QString& campo)
{
    if (refuseBox(box, campo)) return false;
    if (acceptNumber(boxText(box), out, campo.isEmpty() ? boxName(box) : campo, true)) return true;
    focusBox(box);
    return false;
}

bool checkNumberBoxes(QWidget* form)
{
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        const int rules = numberRules(box);
        if (rules < 0 || !box->isEnabled() || box->isReadOnly() || box->property(kCellEditor).toBool()) continue;
        if (refuseBox(box, QString())) return false;
    }
    return true;
}

bool acceptNumericCell(const QVariant& typed, QMetaType column, QVariant* out, const QString& campo)
{
    *out = typed;
    if (typed.typeId() != QMetaType::QString) return true;
    const int id = column.id();
    const bool entero = id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Short;
    const bool decimal = id == QMetaType::Double || id == QMetaType::Float || id == qMetaTypeId<Currency>();
    if (!entero && !decimal) return true;
    Currency c;
    if (!acceptAmount(typed.toString(), &c, campo, true)) return false;
    // The table keeps four decimals, an integer column none: a number with more is refused,
    // never rounded without a word.
    const QString t = typed.toString().trimmed();
    const int coma = t.lastIndexOf(QLatin1Char(','));
    QString dec = coma < 0 ? QString() : t.mid(coma + 1);
    while (dec.endsWith(QLatin1Char('0'))) dec.chop(1);
    if (dec.size() > (entero ? 0 : 4)) {
        const QString m = entero ? QStringLiteral("ingrese un número entero") : QStringLiteral("admite hasta 4 decimales");
        MsgBox(campo.isEmpty() ? m.left(1).toUpper() + m.mid(1) : QStringLiteral("%1: %2").arg(campo, m), vbExclamation);
        return false;
    }
    if (entero) *out = CLng(QVariant::fromValue(c));
    else if (id == qMetaTypeId<Currency>()) *out = QVariant::fromValue(c);
    else *out = c.toDouble();
    return true;
}

void markCountBox(QLineEdit* box, const QString& campo) { markNumberBox(box, campo, NumberWhole); }

void markPercentBox(QLineEdit* box, const QString& campo, const QString& message, int icon)
{
    markNumberBox(box, campo, NumberDecimals);
    box->setProperty(kPercentMessage, message);
    box->setProperty(kPercentIcon, icon);
}

bool readCountBox(QLineEdit* box, int* out, const QString& campo)
{
    const int before = box->property(kRules).isValid() ? box->property(kRules).toInt() : -1;
    if (before < 0 || !(before & NumberWhole)) markCountBox(box, campo.isEmpty() ? boxName(box) : campo);
    double d = 0;
    if (!readNumberBox(box, &d, campo)) return false;
    *out = int(d);
    return true;
}

QString negativeNumberMessage(const QString& campo)
{
    const QString t = QStringLiteral("no se admiten números negativos");
    return campo.isEmpty() ? QStringLiteral("No se admiten números negativos") : QStringLiteral("%1: %2").arg(campo, t);
}

namespace {
QString wholeNumberMessage(const QString& campo)
{
    return campo.isEmpty() ? QStringLiteral("Ingrese un número entero") : QStringLiteral("%1: ingrese un número entero").arg(campo);
}

// Whether the full stops of a numeric text group thousands: one to three digits before the
// first, three between and after them ("1.000,50", "12.345.678"). "2.5" or "1.00,5" would be
// read as another number than the one meant, so they are refused instead.
bool groupsThousands(const QString& numeric)
{
    QString whole = numeric.section(QLatin1Char(','), 0, 0);
    if (whole.startsWith(QLatin1Char('-')) || whole.startsWith(QLatin1Char('+'))) whole.remove(0, 1);
    if (!whole.contains(QLatin1Char('.'))) return true;
    const QStringList groups = whole.split(QLatin1Char('.'));
    if (groups.first().isEmpty() || groups.first().size() > 3) return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3) return false;
    return true;
}
} // namespace

QString typedNumberText(const QString& text, int rules)
{
    return readsDotAsComma(rules) ? dotAsComma(text) : text;
}

QString numberProblem(const QString& text, int rules, const QString& campo)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (!IsNumeric(t) || !groupsThousands(t))
        return (rules & NumberWhole) ? wholeNumberMessage(campo) : invalidNumberMessage(campo);
    if (t.startsWith(QLatin1Char('-')) && !(rules & NumberNegative)) {
        double d = 0;
        if (parseNumber(t, &d) && d != 0) return negativeNumberMessage(campo);
    }
    if ((rules & NumberWhole) && t.contains(QLatin1Char(','))) {
        double d = 0;
        if (parseNumber(t, &d) && d != std::trunc(d)) return wholeNumberMessage(campo);
    }
    return {};
}

QString typingProblem(const QString& text, int rules, const QString& campo)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-'))) {
        if (!(rules & NumberNegative)) return negativeNumberMessage(campo);
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t.remove(0, 1);
    }
    if (t.isEmpty()) return {};
    if (t.startsWith(QLatin1Char(','))) t.prepend(QLatin1Char('0'));
    // A whole-number box asks for a whole number: the amount example (1.234,56) is one it refuses.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) || !IsNumeric(t))
        return (rules & NumberWhole) ? wholeNumberMessage(campo) : invalidNumberMessage(campo);
    if ((rules & NumberWhole) && t.contains(QLatin1Char(','))) return wholeNumberMessage(campo);
    return {};
}

void markDateBox(QLineEdit* box)
{
    box->setProperty(kDateBox, true);
    ensureGuards();
}

void markNumberBox(QLineEdit* box, const QString& campo, int rules)
{
    // A box that reads a typed full stop as the comma keeps doing so when it is marked again.
    const int before = box->property(kRules).isValid() ? box->property(kRules).toInt() : 0;
    box->setProperty(kAmountBox, campo.isNull() ? QStringLiteral("") : campo);
    box->setProperty(kRules, rules | (before & NumberDotIsComma));
    ensureGuards();
}

void markAmountBox(QLineEdit* box, const QString& campo) { markNumberBox(box, campo, NumberDecimals); }

void markCellEditor(QLineEdit* editor, const QString& campo, int rules)
{
    editor->setProperty(kCellEditor, true);
    markNumberBox(editor, campo, rules);
}

QString dotAsComma(const QString& text)
{
    if (text.contains(QLatin1Char(',')) || text.count(QLatin1Char('.')) != 1) return text;
    QString t = text;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

void markAmountBoxes(QWidget* form, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (auto* box = form->findChild<QLineEdit*>(QLatin1String(n))) markAmountBox(box);
}

bool isDateBox(const QWidget* w)
{
    if (!qobject_cast<const QLineEdit*>(w)) return false;
    if (w->property(kDateBox).toBool()) return true;
    if (w->property(kAmountBox).isValid()) return false;
    static const QRegularExpression names(QStringLiteral("^(txt|msk|fco|rmv)(fec|date|desde$|hasta$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(w->objectName()).hasMatch();
}

namespace {
// The names the forms give their amount, quantity and percentage boxes: such a box is a number
// box even where its form does not mark it.
bool namedNumberBox(const QWidget* w)
{
    static const QSet<QString> names = [] {
        QSet<QString> n;
        for (const char* c :
             {"txtBoni", "TXTPRECIOU", "txtRec", "TXTDTO", "TXTCANT", "txtPrecioU", "txtCant", "TXTBON", "txtTotal", "txtPrecio",
              "txtCotiz", "TXTTOTAL", "TXTSUBTOTAL", "txtDto", "txtCantidad", "txtMonto", "fcoMonto", "txtRecargo", "TXTPRECIOUIVA",
              "TXTPRECIODTOBONIVA", "txtSubTotal", "txtNoGrab", "txtAlicIva", "dto1", "dto2", "dto3", "dto4", "dto5", "PrvPrecioFinal",
              "txtTotalReng", "txtPrecioUConImp", "txtCantCargar", "TXTPRECIOUDTO", "PrvPrecioBruto", "txtValorDeclarado",
              "txtRecFlia", "txtPrecioUOtrosConDto", "txtPrecioUOtros", "txtPrecioCompra", "txtImp", "txtCantidadOtros", "txtPallets",
              "txtOtrosImp", "txtOtrosGastos", "txtOtrasTasas", "txtIngBrutos", "txtImpuestos", "txtImpAcoSinIva", "txtDtoOtros",
              "txtDto1", "txtDto2", "txtDto3", "txtDto4", "txtDto5", "fcoTotal", "fcoSubTotal", "fcoRetIVA", "fcoRetIBrutos",
              "fcoNoGrabado", "fcoDtoProvee", "fcoDtoGeneral", "txtRetIva", "txtRetIngBrut", "txtManoObra", "txtDtoFlia",
              "txtCotiza", "txtComision", "txtComFlia", "txtBultos", "txtBonificacion", "txtAlic", "rmvValor", "rmvCantidadBultos",
              "txtCantUnidad", "txtCantidadEmpaque", "txtCantBulto", "txtCantProd", "txtBoniNC", "txtCotizacion", "txtImporte"})
            n.insert(QString::fromLatin1(c));
        return n;
    }();
    return names.contains(w->objectName());
}
// The names of the boxes that count packages: whole numbers even where a form does not mark them.
bool namedCountBox(const QWidget* w)
{
    static const QSet<QString> names = {QStringLiteral("txtBultos"), QStringLiteral("txtCantBulto"), QStringLiteral("rmvCantidadBultos"),
                                        QStringLiteral("txtCantidadEmpaque")};
    return names.contains(w->objectName());
}
} // namespace

bool isAmountBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) && (w->property(kAmountBox).isValid() || namedNumberBox(w));
}

int numberRules(const QWidget* w)
{
    if (!isAmountBox(w)) return -1;
    const QVariant r = w->property(kRules);
    return r.isValid() ? r.toInt() : namedCountBox(w) ? int(NumberWhole) : int(NumberDecimals);
}

void installInputGuards(QApplication& app)
{
    static QPointer<InputGuard> guard;
    if (guard) return;
    guard = new InputGuard(&app);
    app.installEventFilter(guard);
    installWheelGuard(app);
}

void useArgentineLocale() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

} // namespace qv
