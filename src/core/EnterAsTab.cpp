#include "core/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace qv {

namespace {
constexpr const char* kEnterPropio = "qvEnterPropio";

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
        QWidget* form = qobject_cast<QWidget*>(parent());
        if (!w || !form || (w != form && !form->isAncestorOf(w))) return false;
        // An Enter that the focused list left unused comes up to its container: it moves on from
        // the list, as in every other control (and never reaches a dialog's default button).
        QWidget* foco = QApplication::focusWidget();
        if (foco && foco != w && w->isAncestorOf(foco) && qobject_cast<QListView*>(foco)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(foco, &tab);
            return true;
        }
        if (w == form || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTextEdit*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || tieneEnterPropio(w))
            return false;
        // A list sees its Enter first (a quick-pick list takes its entry with it, a window's own
        // list rule acts on it); what it leaves unused moves on from its container, above.
        if (qobject_cast<QListView*>(w)) return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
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

void enterPropio(QWidget* w)
{
    if (w) w->setProperty(kEnterPropio, true);
}

bool tieneEnterPropio(const QWidget* w)
{
    return w && w->property(kEnterPropio).toBool();
}

void installEnterAsTab(QWidget* form, bool arrowsToo)
{
    auto* filter = new EnterAsTabFilter(form, arrowsToo);
    installOn(form, filter);
}

} // namespace qv
