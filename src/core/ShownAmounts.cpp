#include "core/ShownAmounts.h"
#include "core/Numbers.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace qv {
namespace {

const char* const kHooked = "qvAmountGrouping";

void group(QLineEdit* box)
{
    if (!box->isReadOnly() && box->isEnabled()) return;
    const QString shown = groupedNumberText(box->text());
    if (shown != box->text()) box->setText(shown);
}

// Hooks each box the first time it shows.
class AmountGrouping : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QLineEdit*>(o);
        if (!box || box->property(kHooked).toBool()) return false;
        box->setProperty(kHooked, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { group(box); });
        group(box);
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
