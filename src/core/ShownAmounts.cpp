#include "core/ShownAmounts.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace qv {
namespace {

const char* const kHooked = "qvAmountGrouping";

// A box that holds an amount: marked or named as an amount box (not a whole-number one), or named
// for what amounts a form shows (totals, prices, balances...), not a count or a rate.
bool holdsAmount(const QLineEdit* box)
{
    if (isAmountBox(box)) return !(numberRules(box) & NumberWhole);
    static const QRegularExpression amount(
        QStringLiteral("total|importe|monto|saldo|deuda|pagado|cancelad|pendiente|precio|debe$|haber$|exento|cargosfijos|costo|impuesto|iva"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression other(QStringLiteral("cant|alic|nro|porc|cuota|couta|item|stock|sock|exist"), QRegularExpression::CaseInsensitiveOption);
    const QString name = box->objectName();
    return amount.match(name).hasMatch() && !other.match(name).hasMatch();
}

void group(QLineEdit* box)
{
    if (!box->isReadOnly() && box->isEnabled()) return;
    QString shown = groupedNumberText(box->text());
    // A whole number in an amount's box ("2420", "0") is the amount with its decimals.
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    if (box->isReadOnly() && whole.match(shown).hasMatch() && holdsAmount(box)) shown = groupedNumberText(shown + QStringLiteral(",00"));
    if (shown != box->text()) box->setText(shown);
}

// Hooks each box the first time it shows.
class AmountGrouping : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::ReadOnlyChange && t != QEvent::EnabledChange) return false;
        auto* box = qobject_cast<QLineEdit*>(o);
        if (!box) return false;
        if (t == QEvent::Show && !box->property(kHooked).toBool()) {
            box->setProperty(kHooked, true);
            QObject::connect(box, &QLineEdit::textChanged, box, [box] { group(box); });
        }
        // A box that the clerk can no longer type into shows what it holds in the amounts' form.
        if (box->property(kHooked).toBool()) group(box);
        return false;
    }
};

} // namespace

void installAmountGrouping(QApplication& app)
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    app.installEventFilter(new AmountGrouping(&app));
}

} // namespace qv
