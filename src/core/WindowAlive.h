#pragma once
#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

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

// The same question for the form that holds a control, asked by the program's input rules as
// the focus moves (core/InputBoxes.cpp): a form's class is remembered the first time one of its
// controls gets the focus, and once that class's destructor has run, the focus leaving its boxes
// and grid cells is no edit: a typed cell is not committed, a box reports no edit finished, into
// a window being destroyed. One guard for every window, its cells and its boxes.
QWidget* formOf(QWidget* w); // core/FormControls.h

inline constexpr const char* kFormClassProperty = "qvClaseDelFormulario";

inline void rememberFormClass(QWidget* control)
{
    QWidget* form = formOf(control);
    if (form && !form->property(kFormClassProperty).isValid())
        form->setProperty(kFormClassProperty, QByteArray(form->metaObject()->className()));
}

inline bool formBeingDestroyed(QWidget* control)
{
    QWidget* form = formOf(control);
    if (!form) return false;
    const QVariant cls = form->property(kFormClassProperty);
    return cls.isValid() && cls.toByteArray() != form->metaObject()->className();
}

} // namespace qv
