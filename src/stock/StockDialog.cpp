/*
 * Loads a lookup window when its opener shows it, and reads a result out of a modal window that
 * may be deleted as it closes. The reading relies on an event filter that copies the property
 * while the window still exists.
 */
#include "stock/StockDialog.h"

#include "core/MessageBox.h"
#include "core/Skin.h"

#include <QShowEvent>

namespace qv::stock {

StockDialog::StockDialog(QWidget* parent) : QDialog(parent) {}

void StockDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // loading again there would discard what the user has on screen.
    if (e->spontaneous()) return;
    applyUserSkin(this);
    runGuarded([this] { load(); });
}

} // namespace qv::stock

#include "core/WindowRegistry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace qv::stock {

namespace {
class CloseReader : public QObject {
public:
    CloseReader(QWidget* w, const char* prop, QVariant* out) : QObject(w), m_prop(prop), m_out(out) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Hide is watched as well as Close because a dialog can be hidden without a close event;
        // the later event overwrites the earlier value.
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide) *m_out = o->property(m_prop);
        return false;
    }

private:
    const char* m_prop;
    QVariant* m_out;
};
} // namespace

void sendTab(QWidget* window)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &tab);
}

QVariant showModalReading(QWidget* window, const char* property)
{
    QVariant value;
    auto* reader = new CloseReader(window, property, &value);
    window->installEventFilter(reader);
    QPointer<QWidget> guard(window);
    WindowRegistry::instance().show(window, WindowRegistry::Show::Modal);
    // If the window outlived the show, the reader must go now: it points at the local `value`,
    // which ends with this function. If the window was deleted, its child reader went with it.
    if (guard) {
        value = guard->property(property);
        guard->removeEventFilter(reader);
        delete reader;
    }
    return value;
}

} // namespace qv::stock
