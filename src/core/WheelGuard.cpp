#include "core/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>

namespace qv {

namespace {

// The box a widget belongs to: itself, or the combo or spin box whose line edit or button it is.
QWidget* guardedBox(QObject* o)
{
    for (QWidget* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return w;
        if (w->isWindow()) break;
        // Only the box's own parts count: a box's children are its editor and buttons.
        if (!qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) break;
    }
    return nullptr;
}

// The box the user clicked last, while the focus has not gone elsewhere since.
QPointer<QWidget> s_clicked;

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            // Qt lets the wheel give a combo or spin box the focus before any filter sees the
            // event, which would make every box under a scrolling wheel "focused".
            if (auto* w = qobject_cast<QWidget*>(o); w && (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
                                                     && w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (QWidget* box = guardedBox(o)) s_clicked = box;
            break;
        case QEvent::FocusIn: {
            // Focus anywhere else ends the click; the box's own list (a popup window) does not.
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason
                || w->window()->windowType() == Qt::Popup)
                break;
            if (guardedBox(w) != s_clicked) s_clicked = nullptr;
            break;
        }
        case QEvent::Wheel:
            if (QWidget* box = guardedBox(o); box && !wheelMayChange(box)) {
                // Not taken here: Qt hands the event on to the box's parents, the form's scroll area.
                e->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

bool wheelMayChange(const QWidget* w)
{
    // A list box changes by the wheel only while the clerk has its list open (the open list
    // takes the wheel itself): a choice just picked stays when the wheel then scrolls the form.
    if (qobject_cast<const QComboBox*>(w)) return false;
    return w && w == s_clicked && w->hasFocus();
}

void installWheelGuard(QApplication& app)
{
    static QPointer<WheelGuard> guard;
    if (guard) return;
    guard = new WheelGuard(&app);
    app.installEventFilter(guard);
}

} // namespace qv
