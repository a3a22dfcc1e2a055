#pragma once
#include <QApplication>

namespace qv {

// Delivers an event as QApplication does, but an exception that a handler lets escape (a lost
// server met by a refresh no handler of the window guards, say) is shown to the user with its
// number and text, critical icon, instead of ending the program; the window stays as it was.
bool notifyGuarded(QObject* receiver, QEvent* event);

// The program's application object: every event goes through notifyGuarded.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override { return notifyGuarded(receiver, event); }
};

} // namespace qv
