#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>

class QMdiArea;
class QWidget;

namespace qv {

// One value set on a window before it is shown, by name, in order. The name is a Q_PROPERTY of
// the window's class ("vAccion", "rptName"...), or else a public method (Q_INVOKABLE or slot,
// "pasarParametros") called with the value: a method of one argument takes the value itself, a
// method of several takes a QVariantList of as many values, each converted to its parameter's
// type (a 0 for a type without such a conversion, such as an amount, gives that type's default
// value). "caption" sets the window title.
// Two other kinds: AppendCaption adds the value to the window's current title; ShowControl makes
// the child control named `property` visible (a window hides such controls when it is built,
// not when it loads, so that the opener's choice stands).
struct WindowSetting {
    enum Kind { Value, AppendCaption, ShowControl };
    QByteArray property;
    QVariant value;
    Kind kind = Value;
};

// The one way to open a window by its class name. Each module registers its window classes
// here (a factory per class, from the module's registerXxxWindows function); openers ask for a
// new instance or the class's shared instance, set its properties by name and show it in the
// main window's MDI area or modally. A window loads itself when it is first shown.
// Every window (and dialog) it shows stays within the screen's free area, or the work area for
// a window of the MDI area, for as long as it lives: one that grows later (a second step, an
// opened calendar, filled lists) is fitted again, its controls scrolling where they cannot
// shrink that far. Escape closes every window it shows, asking first in an entry window with
// typed data (EscapeGuard).
//
// A shared instance lives until the window releases it: a window that starts afresh at each
// opening calls releaseOnClose in its constructor (its shared instance is released when it
// closes, once its opener has read what it needs, and the next opening builds it anew); one that
// keeps it (and the values of its properties) only hides. New instances are always deleted when
// they close.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;
    enum class Show { Modal, Modeless };

    static WindowRegistry& instance();

    void registerWindow(const QString& className, Factory factory);
    bool isRegistered(const QString& className) const;
    QStringList registeredClasses() const;

    // A fresh window of the class, not shown; nullptr when the class is not registered.
    QWidget* create(const QString& className);
    // The class's shared instance, created at first use; nullptr when not registered.
    QWidget* shared(const QString& className);
    // The shared instance if one is alive, without creating it.
    QWidget* existingShared(const QString& className) const;
    // The window, when it is a class's shared instance, stops being it as it closes, and is
    // deleted once its opener has read it (when control is back in the event loop): the next
    // opening gets a fresh window. A window calls this when it is built. An instance that is
    // not the shared one is left to whoever made it.
    static void releaseOnClose(QWidget* window);

    // Sets each value by property name, in order. An unknown property is a programming error
    // and throws qv::Error naming the class and the property.
    static void applySettings(QWidget* window, const QList<WindowSetting>& settings);

    // New or shared instance, settings applied, shown as asked. A modal window has closed when
    // this returns. Returns the window (it may already be deleted after a modal show: use the
    // QPointer), or nullptr when the class is not registered.
    QPointer<QWidget> open(const QString& className, bool sharedInstance,
                           const QList<WindowSetting>& settings, Show how);
    // Shows an existing window modally (exec for a dialog, a local loop otherwise) or
    // modeless in the MDI area (top-level when there is none).
    void show(QWidget* window, Show how);

    // The main window's MDI area, parent of modeless windows; none in most tests.
    void setMdiArea(QMdiArea* area);
    QMdiArea* mdiArea() const;

    // Tests: who runs a modal window. The default shows it and waits until it closes; a test
    // responder inspects the window, drives it, and returns (the window is closed afterwards).
    using ModalRunner = std::function<void(QWidget*)>;
    void setModalRunner(ModalRunner runner);

    // Forgets every registration and deletes the shared instances (tests).
    void clear();

    // The window is no class's shared instance any more (releaseOnClose); whether it was one.
    bool forgetShared(QWidget* window);

private:
    WindowRegistry() = default;
    void runModal(QWidget* window);

    std::map<QString, Factory> m_factories;
    std::map<QString, QPointer<QWidget>> m_shared;
    QPointer<QMdiArea> m_mdi;
    ModalRunner m_modalRunner;
};

// Registers a window class whose default constructor builds it: registerWindowClass<frmX>("frmX").
template <class T>
void registerWindowClass(const QString& className)
{
    WindowRegistry::instance().registerWindow(className, [] { return static_cast<QWidget*>(new T); });
}

} // namespace qv
