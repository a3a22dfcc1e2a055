#include "core/InputBoxes.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace qv {

namespace {

constexpr const char* kDateBox = "qvDateBox";
constexpr const char* kAmountBox = "qvAmountBox";
constexpr const char* kPrevious = "qvValorPrevio";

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

// Checks a date or amount box the user is leaving. A text that is not a valid value is put back
// at once, before the box reports its edit finished, so that nothing reads it; the message comes
// once the focus change is over, and the focus goes back to the box.
void checkLeftBox(QLineEdit* box)
{
    const QString text = box->text();
    if (blankText(text)) return;
    QDate d;
    const bool fecha = isDateBox(box);
    if (fecha ? parseDate(text, &d) : IsNumeric(text)) return;
    const QVariant previo = box->property(kPrevious);
    box->setText(previo.isValid() ? previo.toString() : QString());
    const QString message = fecha ? invalidDateMessage() : invalidNumberMessage(box->property(kAmountBox).toString());
    QTimer::singleShot(0, box, [b = QPointer<QLineEdit>(box), message] {
        MsgBox(message, vbExclamation);
        if (b && b->isVisible()) focusBox(b);
    });
}

class InputGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (auto* box = qobject_cast<QLineEdit*>(o); box && (isDateBox(box) || isAmountBox(box)))
                box->setProperty(kPrevious, box->text());
            break;
        case QEvent::FocusOut: {
            auto* box = qobject_cast<QLineEdit*>(o);
            if (!box || box->isReadOnly() || !(isDateBox(box) || isAmountBox(box))) break;
            // A message box or a menu taking the focus is not the user leaving the box.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) break;
            checkLeftBox(box);
            break;
        }
        case QEvent::Wheel: {
            // Scrolling a form over a combo or number box must not change it.
            auto* w = qobject_cast<QWidget*>(o);
            if (w && (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) && !w->hasFocus()) {
                e->ignore();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

QString invalidDateMessage() { return QStringLiteral("Ingrese una fecha válida"); }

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
    if (parseDate(text, out)) return true;
    MsgBox(invalidDateMessage(), vbExclamation);
    focusBox(box);
    return false;
}

bool readAmountBox(QLineEdit* box, Currency* out, const QString& campo)
{
    if (acceptAmount(box->text(), out, campo.isEmpty() ? box->property(kAmountBox).toString() : campo, true)) return true;
    focusBox(box);
    return false;
}

bool readNumberBox(QLineEdit* box, double* out, const QString& campo)
{
    if (acceptNumber(box->text(), out, campo.isEmpty() ? box->property(kAmountBox).toString() : campo, true)) return true;
    focusBox(box);
    return false;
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
    if (entero) *out = CLng(QVariant::fromValue(c));
    else if (id == qMetaTypeId<Currency>()) *out = QVariant::fromValue(c);
    else *out = c.toDouble();
    return true;
}

void markDateBox(QLineEdit* box) { box->setProperty(kDateBox, true); }

void markAmountBox(QLineEdit* box, const QString& campo) { box->setProperty(kAmountBox, campo.isNull() ? QStringLiteral("") : campo); }

void markAmountBoxes(QWidget* form, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (auto* box = form->findChild<QLineEdit*>(QLatin1String(n))) markAmountBox(box);
}

bool isDateBox(const QWidget* w)
{
    if (!qobject_cast<const QLineEdit*>(w)) return false;
    if (w->property(kDateBox).toBool()) return true;
    static const QRegularExpression names(QStringLiteral("^(txt|msk)(fec|date|desde$|hasta$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return names.match(w->objectName()).hasMatch();
}

bool isAmountBox(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) && w->property(kAmountBox).isValid(); }

void installInputGuards(QApplication& app)
{
    static InputGuard* guard = nullptr;
    if (guard) return;
    guard = new InputGuard(&app);
    app.installEventFilter(guard);
}

} // namespace qv
