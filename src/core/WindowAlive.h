#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace qv {

// Whether the window a helper (a finder panel, a lookup, a list's keys) works for is still whole.
// When a window is destroyed, its own class's destructor destroys the members first (its business
// object, its ui), then Qt's base destructor clears the focus of its boxes: the focus-out reaches
// the event filters of the helpers, which are children destroyed only after that. A helper's
// filter asks this first and does nothing once the window is being destroyed, so no code is
// looked up in members already gone.
// Made when the helper is attached to the window; from the moment the window's class's
// destructor has run, the window is only its Qt base class and this is false.
class WindowAlive {
public:
    WindowAlive() = default;
    explicit WindowAlive(QObject* window) : m_window(window), m_class(window ? window->metaObject() : nullptr) {}
    bool operator()() const { return m_window && m_window->metaObject()->inherits(m_class); }

private:
    QPointer<QObject> m_window;
    const QMetaObject* m_class = nullptr;
};

} // namespace qv
