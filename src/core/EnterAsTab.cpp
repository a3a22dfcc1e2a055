#include "core/EnterAsTab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace qv {

namespace {
class EnterAsTabFilter : public QObject {
public:
    EnterAsTabFilter(QObject* parent, bool arrows) : QObject(parent), m_arrows(arrows) {}
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (m_arrows && (ke->key() == Qt::Key_Right || ke->key() == Qt::Key_Left) && !(ke->modifiers() & ~Qt::KeypadModifier)
            && (qobject_cast<QLineEdit*>(obj) || qobject_cast<QComboBox*>(obj))) {
            auto* w = static_cast<QWidget*>(obj);
            QWidget* form = qobject_cast<QWidget*>(parent());
            if (!form || !form->isAncestorOf(w)) return false;
            QKeyEvent tab(QEvent::KeyPress, ke->key() == Qt::Key_Right ? Qt::Key_Tab : Qt::Key_Backtab,
                          ke->key() == Qt::Key_Right ? Qt::NoModifier : Qt::ShiftModifier);
            QCoreApplication::sendEvent(w, &tab);
            return true;
        }
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) return false;
        if (ke->modifiers() & ~Qt::KeypadModifier) return false;
        QWidget* w = qobject_cast<QWidget*>(obj);
        if (!w || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            return false;
        QWidget* form = qobject_cast<QWidget*>(parent());
        if (form && form->isAncestorOf(w)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &tab);
            return true;
        }
        return false;
    }

private:
    bool m_arrows;
};

void installOn(QWidget* w, QObject* filter)
{
    w->installEventFilter(filter);
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(filter);
}
} // namespace

void installEnterAsTab(QWidget* form, bool arrowsToo)
{
    auto* filter = new EnterAsTabFilter(form, arrowsToo);
    installOn(form, filter);
}

} // namespace qv
